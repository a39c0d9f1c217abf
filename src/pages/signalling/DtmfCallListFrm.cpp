/*
 * Edits the DTMF call entries through one form that the base page loads and stores for the
 * selected tab. FormRows ties each control to a record field; the hooks below give a new entry its
 * start values, stamp it after a store and tell other pages what changed. Lists and records are
 * read from g_pMachineData, which must be set before the page is built. A change to the DTMF
 * systems comes back through the table watch and rebuilds the lists.
 */
#include "pages/signalling/DtmfCallListFrm.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "model/ChannelTable.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/DtmfRules.h"

#include <QComboBox>

using Form::Lang;
namespace Rules = DtmfRules;

namespace {

using C = DTMF_CALL_DATA;
using K = FormKind;

// The item data is the system's number, the value the record holds. If systems 1 and 3 are in use
// the list has two items with data 1 and 3, so a list position must not be taken for a system
// number.
void FillSystems(QComboBox* combo)
{
    const CMachineData& md = *g_pMachineData;
    for (int k = 0; k < Rules::kSystems; ++k)
        if (Rules::SystemInUse(md.m_DtmfSystem[k]))
            combo->addItem(Lang(TextId::DtmfCallSystemItem) + QStringLiteral(" %1").arg(k + 1), k + 1);
}

// None, then the analog channels in slot order (item data: slot + 1).
void FillChannels(QComboBox* combo)
{
    combo->addItem(Lang(TextId::TelemetryChannelNone), 0);
    const CMachineData& md = *g_pMachineData;
    // Counting slots from 1 leaves data 0 free for none: the channel in slot 4 carries data 5.
    for (int i = 0; i < kChannelCapacity; ++i) {
        const CHANNEL_DATA& ch = md.m_Channels[i];
        if (!ChannelTable::IsAnalogRecord(ch))
            continue;
        combo->addItem(QStringView(fixed_text::View(ch.name, 16, fixed_text::End::ZeroOrFree)).toString(), i + 1);
    }
}

} // namespace

CDtmfCallListFrm::CDtmfCallListFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("CDtmfCallListFrm"));
}

CDtmfCallListFrm::~CDtmfCallListFrm() = default;

std::vector<FORM_FIELD_DATA> CDtmfCallListFrm::FormRows()
{
    return {
        FormRow(K::Edit, kIdName, TextId::DtmfCallName, FormText(&C::name)).Label(1740).MaxLength(16).At(0),
        FormRow(K::List, kIdSystem, TextId::DtmfSystemCaption, FormMember(&C::systemNumber))
            // A system not in use is written as the first system in use.
            .Label(1615).Fill(FillSystems).RepairUnlisted().At(1),
        FormRow(K::Edit, kIdCode, TextId::DtmfCode,
                FormTextGetSet<C>([](const C& c) { return Rules::DigitText(c.code); },
                                  [](C& c, const QString& t) {
                                      // PutDigitText drops characters outside the digit set and
                                      // answers how many it wrote, so text and length are stored
                                      // together: "12x#" becomes "12#" with length 3.
                                      c.codeLength = static_cast<std::uint8_t>(
                                          Rules::PutDigitText(c.code, t, Rules::kCallCodeDigits));
                                  }))
            .Label(1742).MaxLength(Rules::kCallCodeDigits).Allowed(Rules::kCodeCharacters).At(2),
        FormRow(K::Check, kIdFlag1, TextId::DtmfCallFlag1, FormMember(&C::flag1)).At(3),
        FormRow(K::List, kIdChannel, TextId::DtmfCallChannel, FormMember(&C::channel))
            // A channel that is no analog channel is written as none.
            .Label(1125).Fill(FillChannels).RepairUnlisted().At(4),
    };
}

void CDtmfCallListFrm::OnInitialUpdate()
{
    BuildTablePage(g_pMachineData->m_DtmfCallList, FormRows(), Lang(TextId::ListName) + QStringLiteral(" %1"),
                   TextId::DtmfCallListCaption, kIdGroup, TextId::DtmfCallGroup);
    // The fixed channel fields are kept, never offered.
    m_pForm->SetRowVisible(kIdFlag1, false);
    // Hiding comes after BuildTablePage, which creates the rows.
    m_pForm->SetRowVisible(kIdChannel, false);
    // Three digits are enough for the highest entry, 512.
    Pager()->SetGoToMaxLength(3);
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::DtmfSystems}, [this](TableSet) { RefreshLists(); });
}

void CDtmfCallListFrm::StartRecord(void* record, int index)
{
    // The cast relies on BuildTablePage having been given m_DtmfCallList, whose records are of
    // this type. StartCall gives the entry the first system in use, or 1 when there is none.
    Rules::StartCall(*static_cast<C*>(record), index, *g_pMachineData);
}

void CDtmfCallListFrm::AfterStore(void* record, int index)
{
    C& c = *static_cast<C*>(record);
    Rules::StampCall(c, index);
    // The code's length is counted from the code its box shows, as a store
    // of the box writes it.
    const QString code = Rules::DigitText(c.code);
    // Both conditions matter. A code "123" with a stored length of 5 gets length 3. A code "12A"
    // shows as "12", differs from its stored text and keeps its length, because the box does not
    // show it whole.
    if (Rules::ShownDigitText(c.code, Rules::kCallCodeDigits) == code && c.codeLength != code.size())
        c.codeLength = static_cast<std::uint8_t>(code.size());
}

void CDtmfCallListFrm::AfterSwitch(int index, bool on)
{
    // DtmfCallSwitched adjusts the records that refer to the entry and answers the tables to
    // announce, so it has to run before the notification.
    NotifyModelChanges(SignallingRefs::DtmfCallSwitched(*g_pMachineData, index, on), this);
}

void CDtmfCallListFrm::AfterDeactivate()
{
    NotifyModelChanges({ModelTable::DtmfCalls}, this);
}

void CDtmfCallListFrm::RefreshLists()
{
    // The lists are refilled first, so that the reloaded entry is shown against the new items. The
    // reload does not store the form beforehand.
    RefillList(kIdSystem);
    RefillList(kIdChannel);
    ReloadCurrent();
}
