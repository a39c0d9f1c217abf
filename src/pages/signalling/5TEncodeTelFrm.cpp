/*
 * Edits the telegram table through form rows alone, each bound to one record field. The sequence
 * lists offer only sequences in use, so they are refilled when a change to the sequences is
 * announced. A switch passes through SignallingRefs, which returns the set of tables to announce;
 * RunTelegramSwitchOff does a switch-off without needing a page object.
 */
#include "pages/signalling/5TEncodeTelFrm.h"
#include "common/TextIdsShared.h"

#include "common/LangText.h"
#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/FiveToneRules.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

using Form::Lang;

namespace {

using K = FormKind;

// Item data is the sequence number from one, which leaves 0 free for the none entry. That entry
// comes first, so a second or third sequence no longer in use is repaired to none, while the first
// sequence, listed without it, falls to the lowest one in use: with 2 and 5 in use, 3 becomes 2.
void FillSequences(QComboBox* combo, bool withNone)
{
    if (withNone)
        combo->addItem(Lang(TextId::FiveToneNone), 0);
    const CMachineData& md = *g_pMachineData;
    const QString prefix = Lang(TextId::FiveToneSeqSequence);
    for (int i = 0; i < FiveToneRules::kSequences; ++i)
        if (md.m_FiveToneEncodeSeqs[i].unusedFlag == 0)
            combo->addItem(QStringLiteral("%1 %2").arg(prefix).arg(i + 1), i + 1);
}

// The DTMF systems in use: "System n", item data n.
void FillDtmfSystems(QComboBox* combo)
{
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < static_cast<int>(std::size(md.m_DtmfSystem)); ++i)
        if (md.m_DtmfSystem[i].unusedFlag == 0)
            combo->addItem(Lang(TextId::FiveToneSystemItem) + QString::number(i + 1), i + 1);
}

} // namespace

C5TEncodeTelFrm::C5TEncodeTelFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TEncodeTelFrm"));
}

C5TEncodeTelFrm::~C5TEncodeTelFrm() = default;

std::vector<FORM_FIELD_DATA> C5TEncodeTelFrm::FormRows()
{
    using T = FIVE_TONE_TELEGRAM_DATA;
    // A sequence or DTMF system not in use, or a choice the list lacks (the
    // never shown extra choice's too), is written as the list's first item
    // (RepairUnlisted).
    return {
        FormRow(K::List, kIdSequence1, TextId::FiveToneTelSequence1, FormMember(&T::sequence1))
            .Label(1605).Fill([](QComboBox* c) { FillSequences(c, false); }).RepairUnlisted().At(0),
        FormRow(K::List, kIdSequence2, TextId::FiveToneTelSequence2, FormMember(&T::sequence2))
            .Label(1606).Fill([](QComboBox* c) { FillSequences(c, true); }).RepairUnlisted().At(1),
        FormRow(K::List, kIdSequence3, TextId::FiveToneTelSequence3, FormMember(&T::sequence3))
            .Label(1607).Fill([](QComboBox* c) { FillSequences(c, true); }).RepairUnlisted().At(2),
        [] {
            // The mode choices come from a language text, so the row names that list instead of a
            // fill function.
            FORM_FIELD_DATA f = FormRow(K::List, kIdMode, TextId::FiveToneTelMode, FormMember(&T::listChoice)).Label(1613).RepairUnlisted().At(3);
            f.listTextId = TextId::FiveToneTelModeList;
            return f;
        }(),
        FormRow(K::Spin, kIdTime, TextId::FiveToneTelTime, FormMember(&T::timeValue))
            .SpinId(1612).Label(1610).Range({0, 2500, 10, 10}).MaxLength(4).Snap().At(4),
        FormRow(K::Check, kIdOption, TextId::FiveToneTelSidetone, FormMember(&T::optionFlag)).At(5),
        FormRow(K::List, kIdExtraChoice, TextId::FiveToneTelExtra, FormMember(&T::extraChoice))
            .Label(1617)
            .Fill([](QComboBox* c) { FillEveryLangItem(c, TextId::FiveToneTelExtraList); })
            .RepairUnlisted()
            .At(6),
        FormRow(K::List, kIdDtmfSystem, TextId::NavDtmfSystem, FormMember(&T::dtmfSystem))
            .Label(1615)
            .Fill(FillDtmfSystems)
            .RepairUnlisted()
            .At(7),
    };
}

void C5TEncodeTelFrm::OnInitialUpdate()
{
    BuildTablePage(g_pMachineData->m_FiveToneTelegrams, FormRows(), Lang(TextId::TabTel), TextId::NavEncodeTelegram,
                   kIdGroup, TextId::FiveToneTelGroup);
    // The rows must be built before they can be hidden.
    for (int id : {kIdExtraChoice, kIdDtmfSystem})
        m_pForm->SetRowVisible(id, false);
    // The sequence page announces this table when it is left, so a sequence switched there shows
    // up in these lists.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::FiveToneSequences}, [this](TableSet) { RefreshSequenceLists(); });
}

void C5TEncodeTelFrm::StartRecord(void* record, int index)
{
    (void)index;
    FiveToneRules::StartTelegram(*static_cast<FIVE_TONE_TELEGRAM_DATA*>(record), *g_pMachineData);
}

void C5TEncodeTelFrm::AfterStore(void* record, int index)
{
    (void)index;
    // An emptied time box, or one with only spaces, counts as 0. This runs after the form's own
    // store, so it has the last word on timeValue.
    auto* time = Ctl<QLineEdit>(kIdTime);
    if (time != nullptr && time->text().trimmed().isEmpty())
        static_cast<FIVE_TONE_TELEGRAM_DATA*>(record)->timeValue = 0;
}

void C5TEncodeTelFrm::AfterSwitch(int index, bool on)
{
    (void)on;
    // Telegrams are named by number from one, so index 0 passes 1.
    NotifyModelChanges(SignallingRefs::FiveToneTelegramSwitched(*g_pMachineData, index + 1));
}

void C5TEncodeTelFrm::AfterDeactivate()
{
    NotifyModelChanges({ModelTable::FiveToneTelegrams, ModelTable::FiveToneEmergency}, this);
}

void C5TEncodeTelFrm::RefreshSequenceLists()
{
    // The fill functions read the in-use marks again, so an entry switched off drops out and one
    // switched on returns in number order.
    for (int id : {kIdSequence1, kIdSequence2, kIdSequence3, kIdDtmfSystem})
        RefillList(id);
}

bool C5TEncodeTelFrm::RunTelegramSwitchOff(int n)
{
    // An empty set means the switch was refused. NotifyModelChanges is called even then, and the
    // return value alone tells the caller.
    const TableSet changed = SignallingRefs::SwitchFiveToneTelegramOff(*g_pMachineData, n);
    NotifyModelChanges(changed);
    return !changed.Empty();
}
