#pragma once
// CPasInputDlg: the small modal prompt in which the user types the radio's
// password when a radio asks for one. It only collects the text; the session
// builds the password message, sends it and decides what a wrong password
// means. The result is handed over in three globals shared with the session.
#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// The prompt's caption; the session sets it before each prompt.
extern std::u16string g_PasswordPromptText;
// The password typed (at most 8 characters). Whoever uses it wipes it with
// ClearRadioPassword as soon as it is no longer needed.
extern std::u16string g_RadioPassword;
// 1 when the prompt was confirmed with OK or Enter, 0 when cancelled.
extern std::uint8_t g_PasswordEntered;

// Overwrites the characters of g_RadioPassword and empties it.
void ClearRadioPassword();
// Overwrites the characters of a password text and empties it.
void WipeText(std::u16string& text);

class CPasInputDlg : public QDialog
{
    Q_OBJECT

public:
    // Control ids; each control's objectName is its id.
    enum : int
    {
        IDC_PASSWORD = 1980,
        IDC_LABEL = 1978,
        IDC_OK = 1048,
        IDC_CANCEL = 1088,
    };
    static constexpr int kMaxPasswordChars = 8;

    // Builds and initialises the dialog (OnInitDialog runs here); the caller
    // runs it modally with exec().
    explicit CPasInputDlg(QWidget* parent = nullptr);
    ~CPasInputDlg() override;

    QLineEdit* PasswordEdit() const { return m_Edit; }
    QPushButton* OkButton() const { return m_OkButton; }
    QPushButton* CancelButton() const { return m_CancelButton; }

public slots:
    void OnOK();
    void OnCancel();

protected:
    // Enter confirms like OK; Escape cancels like the Cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    // The dialog is left only through its two buttons, Enter or Escape.
    void reject() override;

private:
    bool OnInitDialog();

    QLabel* m_Label = nullptr;
    QLineEdit* m_Edit = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
    bool m_Closing = false;
};
