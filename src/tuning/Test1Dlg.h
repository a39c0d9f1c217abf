#pragma once
// CTest1Dlg: the developer dialog of command 32806. It carries its controls
// (buttons 1, 2, 1004, 1149, 1490, edit 1005, static 1489, grid 1899) but
// accepts as soon as it has opened: nothing is sent, stored or changed.
#include <QDialog>

class QLineEdit;

class CTest1Dlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdButton1 = 1004;
    static constexpr int kIdEdit = 1005;
    static constexpr int kIdStart = 1149;
    static constexpr int kIdStop = 1490;
    static constexpr int kIdCount = 1489;
    static constexpr int kIdGrid = 1899;

    explicit CTest1Dlg(QWidget* parent = nullptr);
    ~CTest1Dlg() override;

    // The edit's text, as the dialog's data exchange leaves it.
    const QString& EditText() const { return m_EditText; }

    // Runs the dialog modally; answers its result (QDialog::Accepted).
    static int Run(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_pEdit = nullptr;
    QString m_EditText;
};
