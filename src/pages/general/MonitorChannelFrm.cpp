#include "pages/general/MonitorEmbedFrm.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;

namespace {

// OK and help buttons under the page's content.
QHBoxLayout* Buttons(CPageBase* page, int okId)
{
    auto* ok = new QPushButton(Lang(TextId::AboutOk), page);
    ok->setObjectName(QString::number(okId));
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), page);
    help->setObjectName(QString::number(CPageBase::kIdHelpButton));
    QObject::connect(ok, &QPushButton::clicked, page, [page] { page->CloseParentFrame(); });
    page->BindHelpButton(help);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    return buttons;
}

// Embedded message field i: up to its first 0 or 0xFFFF; written as at most
// 8 characters and a 0, the units after the 0 keeping what they held.
FORM_BINDING MessageField(int i)
{
    return FormTextGetSet<EMBEDDED_MSG_DATA>(
        [i](const EMBEDDED_MSG_DATA& m) {
            const char16_t* f = m.texts[i];
            int n = 0;
            while (n < 9 && f[n] != 0 && f[n] != 0xFFFF)
                ++n;
            return QString::fromUtf16(f, n);
        },
        [i](EMBEDDED_MSG_DATA& m, const QString& text) {
            const std::u16string t = text.left(CEmbedMsgFrm::kFieldChars).toStdU16String();
            char16_t* f = m.texts[i];
            for (std::size_t k = 0; k < t.size(); ++k)
                f[k] = t[k];
            f[t.size()] = 0;
        });
}

} // namespace

// ---- CMonitorChannelFrm ----

CMonitorChannelFrm::CMonitorChannelFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CMonitorChannelFrm"));
}

CMonitorChannelFrm::~CMonitorChannelFrm() = default;

void CMonitorChannelFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavMonitorChannel));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MonitorChannel);
    using V = std::uint16_t;
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(FormKind::List, kIdChoice, TextId::MonitorChannelLabel,
                FormGetSet<V>([](const V& v) { return static_cast<std::int64_t>(v >> 8); },
                              [](V& v, std::int64_t choice) {
                                  v = static_cast<V>((v & 0x00FF) | ((choice & 0xFF) << 8));
                              }))
            .Label(kIdChoiceLabel),
    };
    rows[0].listTextId = TextId::MonitorChannelChoices;
    m_pForm = std::make_unique<CPageForm<V>>(std::move(rows));
    auto* grid = new QGridLayout;
    m_pForm->Build(this, grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(Buttons(this, kIdOk));
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_MonitorChannel);
}

void CMonitorChannelFrm::StoreControls()
{
    if (g_pMachineData != nullptr && m_pForm)
        m_pForm->Store(g_pMachineData->m_MonitorChannel);
}

std::vector<IFormPage::Bound> CMonitorChannelFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_MonitorChannel}};
}

// ---- CEmbedMsgFrm ----

CEmbedMsgFrm::CEmbedMsgFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CEmbedMsgFrm"));
}

CEmbedMsgFrm::~CEmbedMsgFrm() = default;

void CEmbedMsgFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::EmbedMsgCaption));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_EmbeddedMessages);
    std::vector<FORM_FIELD_DATA> rows;
    for (int i = 0; i < 6; ++i) {
        FORM_FIELD_DATA row = FormRow(FormKind::Edit, kIdFields[i], TextId::EmbedMsgField1 + i, MessageField(i))
                                  .Label(kIdLabels[i]).MaxLength(kFieldChars);
        if (i < 2)
            row.Allowed(u"0123456789");
        rows.push_back(std::move(row));
    }
    m_pForm = std::make_unique<CPageForm<EMBEDDED_MSG_DATA>>(std::move(rows));
    auto* group = new QGroupBox(Lang(TextId::EmbedMsgCaption), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    m_pForm->Build(group, grid);
    for (int i = 0; i < 2; ++i)
        if (auto* edit = Form::Ctl<QLineEdit>(this, kIdFields[i]))
            edit->setEchoMode(QLineEdit::Password);
    // Field 1 is kept but never shown.
    m_pForm->SetRowVisible(kIdFields[1], false);
    m_pForm->SetRowEnabled(kIdFields[1], false);

    auto* note = new QLabel(Lang(TextId::EmbedMsgNotSaved), this);
    note->setObjectName(QString::number(kIdNote));
    note->setWordWrap(true);
    auto* cancel = new QPushButton(Lang(TextId::ButtonCancel), this);
    cancel->setObjectName(QString::number(kIdCancel));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addLayout(Buttons(this, kIdOk));
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_EmbeddedMessages);
}

void CEmbedMsgFrm::StoreControls()
{
    if (g_pMachineData != nullptr && m_pForm)
        m_pForm->Store(g_pMachineData->m_EmbeddedMessages);
}

std::vector<IFormPage::Bound> CEmbedMsgFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_EmbeddedMessages}};
}
