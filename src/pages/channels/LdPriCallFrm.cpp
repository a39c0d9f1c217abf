/*
 * Shows the single leader priority call block as a small form above a pair of channel lists and
 * writes both back. BuildBody first settles whether the selected model saves the block, and
 * loading, storing, button states and PageForms all follow that flag. A load copies the block into
 * the controls and remembers the channel numbers the list could show. A store writes the form,
 * lets the ListPageRules repairs run on the block, and rewrites the channels only if the list
 * differs from what was remembered.
 */
#include "pages/channels/LdPriCallFrm.h"

#include "common/FixedText.h"
#include "common/controls/ComboEntries.h"

#include "common/Globals.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "model/MachineData.h"
#include "model/ChannelTable.h"
#include "model/ZonesListsFields.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/base/PageHelpers.h"
#include "pages/channels/ListPageParts.h"
#include "pages/channels/ListPageRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;
namespace R = ListPageRules;

namespace {

// The number test comes with the mode test because a slot numbered 0 or 0xFFFF is no channel, even
// if its mode reads 0.
bool IsDigital(const CHANNEL_DATA& ch)
{
    return ch.number >= 1 && ch.number <= kChannelCapacity && ch.mode == 0;
}

// Reads 17 units at most and stops at a 0 or a never written 0xFFFF, so a name lacking both marks
// cannot run on.
QString ContactName(const DIGITAL_CONTACT_DATA& c)
{
    return QStringView(fixed_text::View(c.name, 17, fixed_text::End::ZeroOrFree)).toString();
}

} // namespace

// Static, since FormRows hands it to the target row as its fill callback and LoadRecord calls it
// again. Each entry's data is the contact's entry number, not its position, because that number is
// what the block stores.
void CLdPriCallFrm::FillTargets(QComboBox* combo)
{
    combo->clear();
    // Data 0 is also the stored value for no target. The entry goes in before the data test, so
    // the combo has it even with no machine data.
    combo->addItem(Lang(TextId::ToneOff), 0);
    if (g_pMachineData == nullptr)
        return;
    // Both lists grow in step: text i belongs to number i.
    QStringList texts;
    QList<int> numbers;
    for (const DIGITAL_CONTACT_DATA& c : g_pMachineData->m_DigitalContacts) {
        // RepairLeaderTarget applies the same test, so a contact offered here is not reset to 0 by
        // the store that follows.
        if (R::LeaderTargetOffered(c)) {
            texts << ContactName(c);
            numbers << static_cast<int>(c.entry_number);
        }
    }
    ComboAppendEntries(combo, texts, numbers);
}

FormPageRows<LEADER_PRIORITY_CALL_DATA> CLdPriCallFrm::FormRows()
{
    using L = LEADER_PRIORITY_CALL_DATA;
    FORM_ROW<L> reset = FormRow(FormKind::Spin, kIdResetTime, TextId::LeaderResetTime, FormField<&L::auto_reset_time>())
                            .Label(1027)
                            .SpinId(1029)
                            .At(1);
    reset.messageId = TextId::LeaderResetTimeRange;
    return {FormRow(FormKind::List, kIdTarget, TextId::LeaderTargetContact, FormField<&L::target>())
                .Label(1958)
                .Fill(FillTargets)
                .NoSelection(0)
                .At(0),
            reset};
}

CLdPriCallFrm::CLdPriCallFrm()
    : CListPairPage({.captionTextId = TextId::NavLeaderPriorityCall,
                     .listIds = kListIds, .availableTextId = TextId::ListAvailableChannels,
                     .chosenTextId = TextId::ListChosenChannels, .entryLimit = R::kLeaderChannels,
                     .watched = {ModelTable::LeaderPriority, ModelTable::DigitalChannels},
                     .block = [] {
                         // The address is taken at each call, not when the page is built, so it
                         // follows g_pMachineData if that pointer changes.
                         return std::pair<const void*, std::size_t>{&g_pMachineData->m_LeaderPriorityCall,
                                                                    sizeof(LEADER_PRIORITY_CALL_DATA)};
                     }})
{
}
CLdPriCallFrm::~CLdPriCallFrm() = default;

// Sets the read-only flag before any control is made, as later loads, stores and button updates
// depend on it. The widgets are added from top to bottom: notice, form, lists.
void CLdPriCallFrm::BuildBody(QVBoxLayout* top)
{
    // Only the railway model's file keeps the block: elsewhere the page shows
    // it without taking an edit.
    m_bReadOnly = !CMachineData::SavesNode("/30");
    if (m_bReadOnly)
        top->addWidget(PageHelpers::MakeMemoryOnlyNotice(this));
    auto* formBox = new QWidget(this);
    auto* formGrid = new QGridLayout(formBox);
    formGrid->setContentsMargins(0, 0, 0, 0);
    // m_pForm is null until this point, which is why PageForms tests it.
    m_pForm = std::make_unique<CPageForm<LEADER_PRIORITY_CALL_DATA>>(FormRows());
    m_pForm->Build(formBox, formGrid);
    top->addWidget(formBox);

    auto* grid = new QGridLayout;
    top->addLayout(grid);
    MakeLists();
    MakeListButtons();
    PlaceListPair(grid, 0, 3);
    grid->addLayout(CentredListButtons(), 2, 2);
}

bool CLdPriCallFrm::ChannelOffered(int slot) const
{
    return IsDigital(g_pMachineData->m_Channels[slot]);
}

void CLdPriCallFrm::LoadRecord(int)
{
    const LEADER_PRIORITY_CALL_DATA& block = g_pMachineData->m_LeaderPriorityCall;
    // The contacts may have changed since the last load, and the form can select the stored target
    // only if its entry is already in the combo.
    FillTargets(Ctl<QComboBox>(kIdTarget));
    m_pForm->Load(block);
    // Members are kept by number; one whose channel is gone shows no name.
    CEntryList* chosen = Lists()->Chosen();
    chosen->Clear();
    // The stored count is a byte and may exceed the list: 255 gives 16 turns of the loop.
    const int count = std::min<int>(block.channel_count, R::kLeaderChannels);
    for (int i = 0; i < count; ++i) {
        // Numbers start at 1 and slots at 0, so member 5 takes its name from slot 4. A number
        // outside the table is skipped, which can leave the list shorter than the stored count.
        const int n = block.channels[i];
        if (n < 1 || n > kChannelCapacity)
            continue;
        const QString name = ChannelInUse(n)
                                 ? PageHelpers::RecordName(g_pMachineData->m_Channels[n - 1].name)
                                 : QString();
        chosen->Append({name, n});
    }
    // Taken from the list and not from the block, so that StoreRecord compares like with like and
    // skipped places do not look like an edit.
    m_LoadedChannels = ChosenData();
    FillAvailable(m_LoadedChannels);
    chosen->SetCurrentRow(0);
    // UpdateButtons below tests the same flag, so it does not switch the list buttons on again.
    if (m_bReadOnly) {
        m_pForm->SetAllEnabled(false);
        for (QWidget* control : RecordControls())
            if (control != nullptr)  // the page has no name box
                control->setEnabled(false);
    }
    UpdateButtons();
}

void CLdPriCallFrm::StoreRecord(int)
{
    // A model whose file does not carry the block: nothing could be typed
    // and nothing is written.
    if (m_bReadOnly)
        return;
    LEADER_PRIORITY_CALL_DATA& block = g_pMachineData->m_LeaderPriorityCall;
    // The form writes first, so the target repair judges the value just stored.
    m_pForm->Store(block);
    // A target the list cannot offer shows the off entry and is written so.
    R::RepairLeaderTarget(*g_pMachineData, block);
    // A place holding no channel number is not shown and leaves the list.
    R::RepairLeaderChannels(block);
    CEntryList* chosen = Lists()->Chosen();
    const std::vector<int> shown = ChosenData();
    // An untouched list ends here, leaving the channels as the repair left them.
    if (shown == m_LoadedChannels)
        return;
    m_LoadedChannels = shown;
    const int count = std::min(chosen->Count(), R::kLeaderChannels);
    block.channel_count = static_cast<std::uint8_t>(count);
    // Every place is blanked before the copy, so a shortened list leaves no old numbers behind:
    // with 3 lines, the places from index 3 on hold 0xFFFF.
    std::fill(std::begin(block.channels), std::end(block.channels), std::uint16_t{0xFFFF});
    for (int i = 0; i < count; ++i)
        block.channels[i] = static_cast<std::uint16_t>(chosen->Data(i));
}

// Has to run after each change of either list, as both counts decide. At 16 lines adding goes off
// even while channels are still available.
void CLdPriCallFrm::UpdateButtons()
{
    const int lines = Lists()->Chosen()->Count();
    TakeOutButton()->setEnabled(!m_bReadOnly && lines > 0);
    AddButton()->setEnabled(!m_bReadOnly && Lists()->Available()->Count() > 0 && lines < R::kLeaderChannels);
}

void CLdPriCallFrm::OnTakeOut()
{
    // When no row was taken, the selection and the buttons stay as they are.
    if (!Lists()->TakeChosen(CListPair::ActingRow(Lists()->Chosen())))
        return;
    Lists()->Available()->SetCurrentRow(0);
    UpdateButtons();
}

std::vector<IFormPage::Bound> CLdPriCallFrm::PageForms()
{
    // Only the railway model's block is shown for editing.
    if (!m_pForm || m_bReadOnly)
        return {};
    // The bound address points into g_pMachineData and is good only as long as that object lives.
    return {{m_pForm.get(), &g_pMachineData->m_LeaderPriorityCall}};
}
