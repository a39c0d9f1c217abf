/*
 * Sets up and runs one page for either of two record tables, the table being chosen by m_Kind.
 * OnInitialUpdate picks the record type once, builds the form rows and the pager's record rules
 * for it, and hands both to the pager, which from then on works the same way for either table. A
 * helper shared by both tables fills the list of systems from the systems in use. The page also
 * listens for changes of the systems table, refills that list and shows the current entry again.
 * Switching an entry passes its index to SignallingRefs, and the tables changed there are
 * announced to the other pages.
 */
#include "pages/signalling/MdcMessageFrm.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "model/ModelChanges.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

using Form::Lang;
namespace Rules = MdcRules;
using MsgKind = MdcRules::MessageKind;

namespace {

using K = FormKind;

// The systems in use: text 2807 directly followed by the number, data the
// number.
void FillSystems(QComboBox* combo)
{
    // Emptying and refilling the list would otherwise emit selection signals, as if the user had
    // picked another system.
    const QSignalBlocker block(combo);
    combo->clear();
    // The data holds the system's number because positions shift with the systems in use: with
    // only systems 1 and 3 in use, the second entry sits at position 1 but carries 3.
    for (int k = 0; k < Rules::kSystems; ++k)
        if (Rules::SystemInUse(g_pMachineData->m_MdcSystems[k]))
            combo->addItem(Lang(TextId::FiveToneSystemItem) + QString::number(k + 1), k + 1);
}

// The rows both tables share, over record type R.
template <typename R>
std::vector<FORM_FIELD_DATA> MessageRows(int textId, int labelId, int labelTextId)
{
    // Grid position 2 is left out on purpose: the short messages put their code row there, and the
    // status messages leave it empty. The row type is a template parameter because both records
    // have these members under the same names.
    return {
        FormRow(K::Edit, textId, labelTextId, FormText(&R::text)).Label(labelId).MaxLength(Rules::kNameChars).At(0),
        FormRow(K::List, CMdcMessageFrm::kIdSystem, TextId::MdcColSystem, FormMember(&R::systemNumber))
            .Label(CMdcMessageFrm::kIdSystemLabel)
            .Fill(FillSystems)
            .NoSelection(0xFF)
            .RepairUnlisted()  // a system not in use is written as the first system in use
            .At(1),
        FormRow(K::Check, CMdcMessageFrm::kIdOptionA, TextId::MdcOptionA, FormMember(&R::optionA)).At(3),
        FormRow(K::Check, CMdcMessageFrm::kIdOptionB, TextId::MdcOptionB, FormMember(&R::optionB)).At(4),
    };
}

// The system a new entry belongs to: the first in use (0xFF with none).
std::uint8_t FirstSystem()
{
    // FirstSystemInUse answers 0 when no system is in use. That becomes 0xFF, the same value the
    // system list uses for no selection, so a new entry and an empty list agree.
    const int system = Rules::FirstSystemInUse(*g_pMachineData);
    return static_cast<std::uint8_t>(system != 0 ? system : 0xFF);
}

} // namespace

CMdcMessageFrm::CMdcMessageFrm(MsgKind kind) : m_Kind(kind)
{
    setObjectName(kind == MsgKind::Status ? QStringLiteral("CMdcStatusFrm") : QStringLiteral("CMdcShortFrm"));
}

CMdcMessageFrm::~CMdcMessageFrm() = default;

QComboBox* CMdcMessageFrm::SystemCombo() const
{
    return Form::Ctl<QComboBox>(this, kIdSystem);
}

void CMdcMessageFrm::OnInitialUpdate()
{
    // This one test selects the table, the record type, the text control and the frame, so the two
    // branches below must stay parallel.
    const bool status = m_Kind == MsgKind::Status;
    SetPageCaption(CLangText::GetLangString(status ? TextId::MdcStatusCaption : TextId::MdcShortCaption));
    CMachineData& md = *g_pMachineData;

    std::unique_ptr<CPageFormBase> form;
    RECORD_PAGER_FORM records;
    if (status) {
        AddSnapshotRecord(md.m_MdcStatus);
        form = std::make_unique<CPageForm<MDC_STATUS_DATA>>(
            MessageRows<MDC_STATUS_DATA>(kIdStatusText, 1007, TextId::MdcStatusText));
        records = MakeRecordPagerForm<MDC_STATUS_DATA>(
            md.m_MdcStatus, [](const MDC_STATUS_DATA& m) { return Rules::StatusInUse(m); },
            [](MDC_STATUS_DATA& m, int index) { NewMdcStatus(m, index, FirstSystem()); },
            [](MDC_STATUS_DATA& m, int index) {
                // Numbers count from 1, so the entry at index 0 gets 1. The flag set to 0 is what
                // StatusInUse tests, so the entry counts as in use afterwards.
                m.number = static_cast<std::uint8_t>(index + 1);
                m.unusedFlag = 0;
            });
    } else {
        AddSnapshotRecord(md.m_MdcShortCalls);
        std::vector<FORM_FIELD_DATA> rows =
            MessageRows<MDC_SHORT_CALL_DATA>(kIdShortText, 1044, TextId::DigitalChoice2B);
        // The codes 1..8, entry n - 1 for code n. A code outside them
        // selects none, which a store writes as 0 (no entry's position + 1).
        std::vector<FORM_OPTION> codes;
        static const char* const kCodes[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
        // The data equals the code itself, so choosing "3" stores 3 and not its position 2.
        for (int n = 1; n <= static_cast<int>(std::size(kCodes)); ++n)
            codes.push_back({.text = kCodes[n - 1], .data = n});
        // Takes grid position 2, which MessageRows leaves free, so the code stands between the
        // system and the options.
        rows.push_back(FormRow(K::List, kIdCode, TextId::MdcMessageCode, FormMember(&MDC_SHORT_CALL_DATA::messageCode))
                           .Label(1010)
                           .Entries(std::move(codes))
                           .NoneWhenMissing()
                           .NoSelection(0)
                           .RepairUnlisted()
                           .At(2));
        form = std::make_unique<CPageForm<MDC_SHORT_CALL_DATA>>(std::move(rows));
        records = MakeRecordPagerForm<MDC_SHORT_CALL_DATA>(
            md.m_MdcShortCalls, [](const MDC_SHORT_CALL_DATA& m) { return Rules::ShortInUse(m); },
            [](MDC_SHORT_CALL_DATA& m, int index) { NewMdcShortCall(m, index, FirstSystem()); },
            [](MDC_SHORT_CALL_DATA& m, int index) {
                // Same rule as for the status messages: a number counted from 1, and the flag that
                // ShortInUse tests.
                m.number = static_cast<std::uint8_t>(index + 1);
                m.unusedFlag = 0;
            });
    }
    PAGER_PAGE page;
    page.goToDigits = 2;
    page.closeOnEscape = true;
    page.tabFormat = "MDC %1";
    page.frameId = status ? 1924 : 1923;
    page.frameTextId = status ? TextId::MdcStatusText : TextId::KeyTargetMdcShortCall;
    // The form and the record rules are moved into the pager, so neither local may be used after
    // this call.
    BuildPager(std::move(form), std::move(records), page);
    Pager()->Reset();
    // Subscribed last, when the pager and the system list that RefreshSystems works on exist.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::MdcSystems}, [this](TableSet) { RefreshSystems(); });
}

void CMdcMessageFrm::AfterSwitch(int index, bool)
{
    // The index counts from 0 here. SignallingRefs does the changes to the model and answers what
    // has to be announced.
    NotifyModelChanges(SignallingRefs::MdcMessageSwitched(*g_pMachineData, m_Kind, index), this);
}

void CMdcMessageFrm::RefreshSystems()
{
    QComboBox* combo = SystemCombo();
    // Without the list or the pager there is nothing to refill or to load.
    if (combo == nullptr || Pager() == nullptr)
        return;
    FillSystems(combo);
    // Must follow the refill: clearing the list dropped its selection, and loading the entry
    // selects its system again.
    LoadCurrent();
}
