#include "pages/signalling/5TAutoAckFrm.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "pages/base/FormRepair.h"
#include "pages/signalling/FiveToneRules.h"

#include <QComboBox>
#include <QLineEdit>

using Form::Lang;

namespace {

using K = FormKind;

void FillTelegrams(QComboBox* combo)
{
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < FiveToneRules::kTelegrams; ++i)
        if (md.m_FiveToneTelegrams[i].unusedFlag == 0)
            combo->addItem(Lang(TextId::FiveToneAckTelegramItem) + QString::number(i + 1), i + 1);
}

void FillChannels(QComboBox* combo)
{
    combo->addItem(Lang(TextId::TelemetryChannelNone), 0);
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < kChannelCapacity; ++i) {
        const CHANNEL_DATA& ch = md.m_Channels[i];
        if (ChannelTable::IsAnalogRecord(ch)) {
            combo->addItem(QStringView(fixed_text::View(ch.name, 16, fixed_text::End::ZeroOrFree)).toString(), i + 1);
        }
    }
}

// The first entry ("Off", the no-entry text), then 20 .. 5100 ms (item data:
// units of 20 ms).
void FillTimes(QComboBox* combo)
{
    combo->addItem(Lang(TextId::ToneOff), 0);
    for (int v = 1; v <= 255; ++v)
        combo->addItem(QString::number(v * 20), v);
}

} // namespace

C5TAutoAckFrm::C5TAutoAckFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TAutoAckFrm"));
}

C5TAutoAckFrm::~C5TAutoAckFrm() = default;

QString C5TAutoAckFrm::NormalTime(const QString& typed)
{
    bool ok = false;
    const int v = typed.trimmed().toInt(&ok);
    if (ok && v >= 20 && v <= 5100 && v % 20 == 0)
        return QString::number(v);
    return Lang(TextId::ToneOff);
}

std::vector<FORM_FIELD_DATA> C5TAutoAckFrm::FormRows()
{
    using A = FIVE_TONE_AUTO_ACK_DATA;
    return {
        // A telegram not in use is written as the first telegram in use.
        FormRow(K::List, kIdTelegram, TextId::FiveToneAckTelegram, FormMember(&A::telegram))
            .Label(1885)
            .Fill(FillTelegrams)
            .RepairUnlisted()
            .At(0),
        FormRow(K::List, kIdTime, TextId::FiveToneAckTime, FormMember(&A::timeSetting)).Label(1887).Fill(FillTimes).At(1),
        FormRow(K::List, kIdChannel, TextId::CsvScanColDesignatedMode,
                FormGetSet<A>([](const A& a) { return static_cast<std::int64_t>(a.channel); },
                              [](A& a, std::int64_t v) { a.channel = static_cast<std::uint8_t>(v >= 0 && v <= 255 ? v : 0); }))
            // A channel the list does not offer is written as none.
            .Label(1125).Fill(FillChannels).RepairUnlisted().At(2),
        FormRow(K::Check, kIdOption1, TextId::FiveToneAckOption1, FormMember(&A::option1)).At(3),
        FormRow(K::Check, kIdOption2, TextId::FiveToneAckOption2, FormMember(&A::option2)).At(4),
        FormRow(K::Check, kIdOption3, TextId::FiveToneAckOption3, FormMember(&A::option3)).At(5),
    };
}

void C5TAutoAckFrm::OnInitialUpdate()
{
    BuildTablePage(g_pMachineData->m_FiveToneAutoAck, FormRows(), Lang(TextId::TabAck), TextId::FiveToneAckCaption,
                   kIdGroup, TextId::FiveToneAckCaption);
    // The time list also takes a typed time; one that is not an entry
    // becomes the first entry.
    MakeTypedList(Ctl<QComboBox>(kIdTime), &C5TAutoAckFrm::NormalTime);
    ReloadCurrent();
    // The lists name the telegrams and the analog channels.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::FiveToneTelegrams, ModelTable::AnalogChannels},
                                                        [this](TableSet) { RefreshLists(); });
}

void C5TAutoAckFrm::StartRecord(void* record, int index)
{
    (void)index;
    FiveToneRules::StartAutoAck(*static_cast<FIVE_TONE_AUTO_ACK_DATA*>(record), *g_pMachineData);
}

void C5TAutoAckFrm::AfterLoad(int index, bool inUse)
{
    // The channel list is never enabled: one byte cannot name every channel.
    m_pForm->SetRowEnabled(kIdChannel, false);
    // The options are taken from their boxes whenever the entry is stored:
    // a stored value other than 0 or 1 shows ticked and is stored as 1.
    if (inUse && index >= 0 && index < FiveToneRules::kAutoAcks)
        FormRepair::MarkRowsShowingOtherwise(*m_pForm, g_pMachineData->m_FiveToneAutoAck[index],
                                             {kIdOption1, kIdOption2, kIdOption3});
}

void C5TAutoAckFrm::AfterSwitch(int index, bool on)
{
    (void)on;
    NotifyModelChanges(SignallingRefs::FiveToneAutoAckSwitched(*g_pMachineData, index + 1), this);
}

void C5TAutoAckFrm::RefreshLists()
{
    RefillList(kIdTelegram);
    RefillList(kIdChannel);
    ReloadCurrent();
}
