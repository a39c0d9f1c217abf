/*
 * Edits the phone system records through one form, which is bound to whichever system the pager
 * shows. OnInitialUpdate builds the form from FormRows, wraps it with the record rules in a
 * CFormPagerHost and hands that host to the pager. StoreControls writes back through the pager,
 * while PageForms offers the form with the shown record only if that system is in use. A record is
 * in use when its slotState is 0.
 */
#include "pages/channels/PhoneSystemFrm.h"
#include "common/TextIdsShared.h"

#include "common/FixedText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "model/ChannelRefs.h"
#include "model/MachineData.h"
#include "model/PhoneSystemsFields.h"
#include "model/ModelChanges.h"
#include "pages/base/PageButtonRow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace {

// PageForms clamps the pager's index to 0 to 15 with this, so it must not exceed the length of
// m_PhoneSystems.
constexpr int kSystems = 16;

// The length is deduced from the field itself, so no caller can pass one that does not fit.
template <std::size_t N>
void PutCode(char16_t (&code)[N], const char16_t* text)
{
    fixed_text::Write(code, text, fixed_text::Pad::MarkThenFree);
}

} // namespace

FormPageRows<PHONE_SYSTEM_DATA> CPhoneSystemFrm::FormRows()
{
    using P = PHONE_SYSTEM_DATA;
    using K = FormKind;
    // Each row ties a control id to a field by member pointer, so building, loading and storing
    // need no code per field. The At positions run from 0 to 6 without a repeat, and a new row
    // needs its own.
    return {
        FormRow(K::Spin, kIdGateway, TextId::PhoneGateway, FormField<&P::gatewayId>()).Label(3795).At(0),
        FormRow(K::Edit, kIdVisitCode, TextId::PhoneVisitCode, FormField<&P::visitCode>()).Label(1179).At(1),
        FormRow(K::Edit, kIdBreakCode, TextId::PhoneBreakCode, FormField<&P::breakCode>()).Label(1180).At(2),
        FormRow(K::Spin, kIdInitialDelay, TextId::PhoneInitialDelay, FormField<&P::initialDelayMs>())
            .Label(3799).At(3),
        FormRow(K::Spin, kIdDuration, TextId::PhoneDuration, FormField<&P::transmissionDurationMs>())
            .Label(1176).At(4),
        FormRow(K::Spin, kIdInterval, TextId::PhoneInterval, FormField<&P::transmissionIntervalMs>())
            .Label(3802).At(5),
        FormRow(K::Spin, kIdPause, TextId::PhonePause, FormField<&P::pauseTimeMs>()).Label(1178).At(6),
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
    // Of the callbacks, the first tests the in-use mark, the second puts in the starting values,
    // and the third sets the number and the mark. Numbers count from 1, so index 0 becomes system
    // 1.
    RECORD_PAGER_FORM records = MakeRecordPagerForm<PHONE_SYSTEM_DATA>(
        md.m_PhoneSystems, [](const PHONE_SYSTEM_DATA& p) { return p.slotState == 0; },
        [](PHONE_SYSTEM_DATA& p, int) {
            SetDeclaredDefault<&PHONE_SYSTEM_DATA::gatewayId>(p);
            PutCode(p.visitCode, phone_system_fields::kInitialVisitCode);
            PutCode(p.breakCode, phone_system_fields::kInitialBreakCode);
            p.initialDelayMs = kStartInitialDelay;
            p.transmissionDurationMs = kStartDuration;
            p.transmissionIntervalMs = kStartInterval;
            p.pauseTimeMs = kStartPause;
        },
        [](PHONE_SYSTEM_DATA& p, int index) {
            p.systemNumber = static_cast<std::uint8_t>(index + 1);
            p.slotState = 0;
        });
    records.caption = [](int index) { return Form::Lang(TextId::TabSys).arg(index + 1); };
    records.lastInUseTextId = TextId::PhoneLastInUse;
    // Channels name a system by number, so switching off index 2 clears references to 3. The
    // tables returned are those changed by this; with no reference cleared the set is empty.
    records.switchedOff = [](int index) {
        return ChannelRefs::ClearPhoneSystemReferences(*g_pMachineData, index + 1) > 0
                   ? TableSet{ModelTable::AnalogChannels, ModelTable::DigitalChannels}
                   : TableSet{};
    };
    // The host holds a plain pointer to the form. m_pForm is declared before m_pHost, so the form
    // is destroyed after it.
    m_pHost = std::make_unique<CFormPagerHost>(m_pForm.get(), std::move(records));

    auto* top = new QVBoxLayout(this);
    m_pPager = new CRecordPager(m_pHost.get(), this, 8);
    // Host and pager refer to each other, so the host is made first and learns of the pager here.
    m_pHost->SetPager(m_pPager);
    m_pPager->SetTexts(Lang(TextId::PagerGoTo), Lang(TextId::PagerInUse));
    top->addWidget(m_pPager);

    auto* frame = new QGroupBox(Lang(TextId::EdPhoneSystem), this);
    frame->setObjectName(QString::number(kIdFrame));
    top->addWidget(frame);
    m_pForm->Build(frame, new QGridLayout(frame));

    top->addLayout(PageButtonRow::Make(this, {kIdOk, 0, kIdHelp}));
    top->addStretch();

    // Reset comes after Build, since showing a record needs the form's controls.
    m_pPager->Reset();
}

std::vector<IFormPage::Bound> CPhoneSystemFrm::PageForms()
{
    // Before OnInitialUpdate has run there is neither form nor pager, and so nothing to bind.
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
