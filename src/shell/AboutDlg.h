/*
 * Declares a dialog that hands out its version label, product label and OK button through const
 * getters; the three pointers start null, so a getter answers null until its pointer has been
 * assigned.
 */
#pragma once
// CAboutDlg: the About box with the product name and version.
#include <QDialog>

class QLabel;
class QPushButton;

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kIdIcon = 1941;
    static constexpr int kIdVersion = 1761;
    static constexpr int kIdProduct = 1762;
    static constexpr int kIdOk = 1;
    static constexpr int kIdSecond = 101;

    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return m_pVersion; }
    QLabel* ProductLabel() const { return m_pProduct; }
    QPushButton* OkButton() const { return m_pOk; }

private:
    QLabel* m_pVersion = nullptr;
    QLabel* m_pProduct = nullptr;
    QPushButton* m_pOk = nullptr;
};
