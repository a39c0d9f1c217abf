#pragma once
// CMsgDlg: one line of text with an OK button, captioned with the program's
// version; the read/write dialog reports a transfer's outcome with it.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class CMsgDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kIdText = 1486;
    static constexpr int kIdOk = 1048;
    static constexpr int kIdHidden = 1005;

    explicit CMsgDlg(QWidget* parent = nullptr);

    // Set between construction and showing.
    QString m_strMessage;

    QLabel* TextLabel() const { return m_pText; }
    QPushButton* OkButton() const { return m_pOk; }

    // Fills caption, button and text from the members; called when shown.
    bool OnInitDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_pText = nullptr;
    QPushButton* m_pOk = nullptr;
};
