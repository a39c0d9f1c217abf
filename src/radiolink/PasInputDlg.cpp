#include "radiolink/PasInputDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/controls/DialogFit.h"
#include "common/controls/LangQString.h"
#include "common/controls/UiHelpers.h"

std::u16string g_PasswordPromptText;
std::u16string g_RadioPassword;
std::uint8_t g_PasswordEntered = 0;

void WipeText(std::u16string& text)
{
    // Written through a volatile pointer so the stores are not dropped.
    volatile char16_t* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = u'\0';
    text.clear();
}

void ClearRadioPassword()
{
    WipeText(g_RadioPassword);
}

namespace {

// Overwrites the edit's text before emptying it.
void WipeEdit(QLineEdit* edit)
{
    const int length = edit->text().size();
    edit->setText(QString(length, QChar(u'\0')));
    edit->clear();
}

} // namespace

CPasInputDlg::CPasInputDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
    m_Label = new QLabel(this);
    m_Label->setObjectName(QString::number(IDC_LABEL));
    m_Edit = new QLineEdit(this);
    m_Edit->setObjectName(QString::number(IDC_PASSWORD));
    m_Edit->setEchoMode(QLineEdit::Password);
    m_OkButton = new QPushButton(this);
    m_OkButton->setObjectName(QString::number(IDC_OK));
    m_CancelButton = new QPushButton(this);
    m_CancelButton->setObjectName(QString::number(IDC_CANCEL));
    // Enter is the dialog's own key: no button takes it.
    m_OkButton->setAutoDefault(false);
    m_CancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    // Nothing in it could use more room: the window keeps its size.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_Label, 0, 0);
    grid->addWidget(m_Edit, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_OkButton);
    buttons->addWidget(m_CancelButton);
    grid->addLayout(buttons, 1, 0, 1, 2);
    DialogFit::Install(this);

    connect(m_OkButton, &QPushButton::clicked, this, &CPasInputDlg::OnOK);
    connect(m_CancelButton, &QPushButton::clicked, this, &CPasInputDlg::OnCancel);
    OnInitDialog();
}

CPasInputDlg::~CPasInputDlg()
{
    WipeEdit(m_Edit);
}

bool CPasInputDlg::OnInitDialog()
{
    m_Label->setText(LangQString(TextId::PasLabel));
    setWindowTitle(QString::fromStdU16String(g_PasswordPromptText));
    m_OkButton->setText(LangQString(TextId::ButtonOk));
    m_CancelButton->setText(LangQString(TextId::ButtonCancel));
    m_Edit->setMaxLength(kMaxPasswordChars);
    SetFontForChildren(this);
    ClearRadioPassword();
    g_PasswordEntered = 0;
    m_Edit->setFocus();
    return true;
}

void CPasInputDlg::OnOK()
{
    g_PasswordEntered = 1;
    ClearRadioPassword();
    QString typed = m_Edit->text();
    g_RadioPassword = typed.left(kMaxPasswordChars).toStdU16String();
    WipeEdit(m_Edit);
    // The edit holds its own buffer now: overwrite the copy taken above.
    typed.fill(QChar(u'\0'));
    m_Closing = true;
    QDialog::accept();
}

void CPasInputDlg::OnCancel()
{
    g_PasswordEntered = 0;
    WipeEdit(m_Edit);
    m_Closing = true;
    QDialog::reject();
}

void CPasInputDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        OnOK();
        return;
    case Qt::Key_Escape:
        // The dialog has no close box: Escape is its Cancel button.
        event->accept();
        OnCancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CPasInputDlg::reject()
{
    // The window system's close request ends up here; the dialog is left by
    // its two buttons, Enter (OK) and Escape (Cancel).
    if (m_Closing)
        QDialog::reject();
}
