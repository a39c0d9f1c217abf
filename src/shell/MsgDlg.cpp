#include "shell/MsgDlg.h"

#include "common/LangText.h"
#include "common/TextIdsShell.h"
#include "common/controls/DialogFit.h"
#include "common/controls/MessageBox.h"
#include "shell/VelkoApp.h"

#include <QLabel>
#include <QPushButton>

// Dialog units of the layout at 1.5 x 1.625 pixels each.
namespace {
int Dx(int units) { return units * 3 / 2; }
int Dy(int units) { return units * 13 / 8; }
} // namespace

CMsgDlg::CMsgDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("467"));
    setFixedSize(Dx(116), Dy(44));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The text is cut at the control's edge: no wrapping, fixed size.
    m_pText = new QLabel(this);
    m_pText->setObjectName(QString::number(kIdText));
    m_pText->setGeometry(Dx(10), Dy(5), Dx(93), Dy(13));
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setWordWrap(false);

    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QString::number(kIdOk));
    m_pOk->setGeometry(Dx(35), Dy(24), Dx(39), Dy(15));
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* hidden = new QPushButton(this);
    hidden->setObjectName(QString::number(kIdHidden));
    hidden->hide();
}

bool CMsgDlg::OnInitDialog()
{
    // The caption of every message of the program: its title.
    setWindowTitle(MessageCaption().isEmpty() ? QString::fromUtf16(kVersionText) : MessageCaption());
    m_pOk->setText(QString::fromStdU16String(CLangText::GetLangString(TextId::MsgDlgOk)));
    m_pText->setText(m_strMessage);
    return true;
}

void CMsgDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}
