#include "pages/channels/PhoneSystemFrm.h"

#include "common/TextIds.h"
#include "model/MachineData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace {

constexpr int kSystems = 16;

// The dial strings a system switched on starts with (the same as the
// configuration defaults of system 1).
constexpr char16_t kStartVisitCode[] = u"*";
constexpr char16_t kStartBreakCode[] = u"*9";

template <std::size_t N>
void PutCode(char16_t (&code)[N], const char16_t* text)
{
    std::size_t i = 0;
    for (; text[i] != 0 && i + 1 < N; ++i)
        code[i] = text[i];
    code[i] = 0;
}

FORM_FIELD_DATA NumberRow(int id, int labelId, int textId, std::uint16_t PHONE_SYSTEM_DATA::*member, int row,
                          double minimum, double maximum, double step)
{
    FORM_FIELD_DATA f;
    f.id = id;
    f.labelId = labelId;
    f.textId = textId;
    f.kind = FormKind::Spin;
    f.bind = FormMember(member);
    f.number = {minimum, maximum, step};
    f.maxLength = 4;
    f.row = row;
    return f;
}

FORM_FIELD_DATA DialRow(int id, int labelId, int textId, char16_t (PHONE_SYSTEM_DATA::*member)[9], int row)
{
    FORM_FIELD_DATA f;
    f.id = id;
    f.labelId = labelId;
    f.textId = textId;
    f.kind = FormKind::Edit;
    f.bind = FormText(member);
    f.maxLength = 8;
    f.allowed = u"0123456789*#";
    f.row = row;
    return f;
}

} // namespace

std::vector<FORM_FIELD_DATA> CPhoneSystemFrm::FormRows()
{
    using P = PHONE_SYSTEM_DATA;
    return {
        NumberRow(kIdGateway, 3795, TextId::PhoneGateway, &P::gatewayId, 0, 1, 1024, 1),
        DialRow(kIdVisitCode, 1179, TextId::PhoneVisitCode, &P::visitCode, 1),
        DialRow(kIdBreakCode, 1180, TextId::PhoneBreakCode, &P::breakCode, 2),
        NumberRow(kIdInitialDelay, 3799, TextId::PhoneInitialDelay, &P::initialDelayMs, 3, 120, 1200, 60),
        NumberRow(kIdDuration, 1176, TextId::PhoneDuration, &P::transmissionDurationMs, 4, 60, 6000, 60),
        NumberRow(kIdInterval, 3802, TextId::PhoneInterval, &P::transmissionIntervalMs, 5, 60, 6000, 60),
        NumberRow(kIdPause, 1178, TextId::PhonePause, &P::pauseTimeMs, 6, 60, 6000, 60),
    };
}

CPhoneSystemFrm::CPhoneSystemFrm() = default;
CPhoneSystemFrm::~CPhoneSystemFrm() = default;

void CPhoneSystemFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::EdPhoneSystem));
    CMachineData& md = *g_pMachineData;
    AddSnapshotRecord(md.m_PhoneSystems);

    m_pForm = std::make_unique<CPageForm<PHONE_SYSTEM_DATA>>(FormRows());
    RECORD_PAGER_FORM spec = MakeRecordPagerForm<PHONE_SYSTEM_DATA>(
        md.m_PhoneSystems, [](const PHONE_SYSTEM_DATA& p) { return p.slotState == 0; },
        [](PHONE_SYSTEM_DATA& p, int) {
            p.gatewayId = kStartGateway;
            PutCode(p.visitCode, kStartVisitCode);
            PutCode(p.breakCode, kStartBreakCode);
            p.initialDelayMs = kStartInitialDelay;
            p.transmissionDurationMs = kStartDuration;
            p.transmissionIntervalMs = kStartInterval;
            p.pauseTimeMs = kStartPause;
        },
        [](PHONE_SYSTEM_DATA& p, int index) {
            p.systemNumber = static_cast<std::uint8_t>(index + 1);
            p.slotState = 0;
        });
    spec.caption = [](int index) { return QStringLiteral("Sys %1").arg(index + 1); };
    spec.lastInUseTextId = TextId::PhoneLastInUse;
    spec.switchedOff = [](int index) {
        for (CHANNEL_DATA& ch : g_pMachineData->m_Channels)
            if (ch.number >= 1 && ch.number <= kChannelCapacity && ch.phoneSystem == index + 1)
                ch.phoneSystem = 0;
    };
    m_pHost = std::make_unique<CFormPagerHost>(m_pForm.get(), std::move(spec));

    auto* top = new QVBoxLayout(this);
    m_pPager = new CRecordPager(m_pHost.get(), this, 8);
    m_pHost->SetPager(m_pPager);
    m_pPager->SetTexts(Lang(TextId::PagerGoTo), Lang(TextId::PagerInUse));
    top->addWidget(m_pPager);

    auto* frame = new QGroupBox(Lang(TextId::EdPhoneSystem), this);
    frame->setObjectName(QString::number(kIdFrame));
    top->addWidget(frame);
    m_pForm->Build(frame, new QGridLayout(frame));

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    top->addStretch();
    auto* ok = new QPushButton(Lang(TextId::AboutOk), this);
    ok->setObjectName(QString::number(kIdOk));
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });

    m_pPager->Reset();
}

std::vector<IFormPage::Bound> CPhoneSystemFrm::PageForms()
{
    if (!m_pForm || !m_pPager)
        return {};
    // A system out of use is cleared, never stored through the form.
    const int current = std::clamp(m_pPager->Current(), 0, kSystems - 1);
    if (g_pMachineData->m_PhoneSystems[current].slotState != 0)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_PhoneSystems[current]}};
}

void CPhoneSystemFrm::StoreControls()
{
    if (m_pPager)
        m_pPager->StoreCurrent();
}
