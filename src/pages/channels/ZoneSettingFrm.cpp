/*
 * Edits the zones, each a named, ordered list of up to 128 channel numbers. LoadRecord fills the
 * member and available lists from a zone, and StoreRecord rebuilds the zone from them. Adding and
 * moving change just the lists until the next store, while taking out stores at once and then
 * clears choices elsewhere that named the member or zone. In a record in_use is 0 for a zone in
 * use, and an unused zone is all 0xFF bytes. Where the model is not offered zone lists,
 * StoreRecord leaves the zones alone.
 */
#include "pages/channels/ZoneSettingFrm.h"

#include "common/Globals.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/NameChecks.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "pages/channels/ListPageParts.h"
#include "pages/channels/ListPageRules.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

using Form::Lang;
namespace R = ListPageRules;

namespace {

// Valid indexes are 0 to 254. The zone number shown and stored is the index plus one, so 1 to 255.
constexpr int kZones = 255;

} // namespace

// The channel and contact tables are watched next to the zones because the list lines are built
// from machine data outside the zone records.
CZoneSettingFrm::CZoneSettingFrm()
    : CListPairPage(WithRecordTable(
          {.captionTextId = TextId::NavZones,
           .recordsShown = R::kZonesShown, .tabWordTextId = TextId::ZoneName,
           .nameLabelId = kIdNameLabel, .nameId = kIdName, .nameLabelTextId = TextId::ZoneNameLabel,
           .nameBlanks = BlankNames::Trimmed, .nameEmptyTextId = TextId::ZoneNameEmpty,
           .nameWordTextId = TextId::ZoneName, .listIds = kListIds,
           .availableTextId = TextId::ZoneAvailableChannels, .chosenTextId = TextId::ZoneMembers,
           .watched = {ModelTable::Zones, ModelTable::AnalogChannels, ModelTable::DigitalChannels,
                       ModelTable::PdtContacts}},
          &CMachineData::m_Zones))
{
}
CZoneSettingFrm::~CZoneSettingFrm() = default;

void CZoneSettingFrm::OnInitialUpdate()
{
    CListPairPage::OnInitialUpdate();
    // A zone left without members clears the general settings' choices that
    // name it (StoreRecord): they are part of what the page changes.
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_GeneralSettings);
    // The base call above must have built the layout by now; added last, the stretch stays below
    // the whole page body.
    static_cast<QVBoxLayout*>(layout())->addStretch();
}

void CZoneSettingFrm::BuildBody(QVBoxLayout* top)
{
    // Read once, ahead of everything that depends on it: the search, loading, storing and the
    // in-use tick all test this flag.
    m_bOffered = R::ZoneListsOffered(ModelCaps::Current());
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    MakeNameRow(grid, 0);
    MakeLists();
    PlaceListPair(grid, 1, 2, 2);

    auto* buttons = new QVBoxLayout;
    MakeListButtons();
    m_pTakeAll = ListPageParts::MakeButton(this, kIdTakeAllOut, TextId::ListTakeAllOut);
    // The button is not shown, but TakeAllOut is also what clearing the in-use tick runs.
    m_pTakeAll->hide();
    m_pUp = ListPageParts::MakeButton(this, kIdMoveUp, TextId::ZoneMoveUp);
    m_pDown = ListPageParts::MakeButton(this, kIdMoveDown, TextId::ZoneMoveDown);
    for (QPushButton* b : {AddButton(), TakeOutButton(), m_pTakeAll, m_pUp, m_pDown})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 4);

    // The legend: "(A):" analog, "(D):" digital; the trunking legend stays
    // hidden.
    auto* legend = new QHBoxLayout;
    const struct { int id; QString text; } legendLabels[] = {
        {1958, QStringLiteral("(A):")}, {1767, Lang(TextId::NavAnalogChannels)},
        {1959, QStringLiteral("(D):")}, {1768, Lang(TextId::NavDigitalChannels)},
        {5091, QStringLiteral("(T):")}, {5090, QStringLiteral("T3 Group")}};
    for (const auto& l : legendLabels) {
        auto* label = new QLabel(l.text, this);
        label->setObjectName(QString::number(l.id));
        legend->addWidget(label);
        // The two hidden labels stay out of m_Legend, so EnableZoneControls does not handle them.
        if (l.id == 5091 || l.id == 5090)
            label->hide();
        else
            m_Legend.push_back(label);
    }
    legend->addStretch();
    top->addLayout(legend);

    connect(m_pTakeAll, &QPushButton::clicked, this, [this] { TakeAllOut(); });
    connect(m_pUp, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { OnMove(1); });
    // Whether a member can move up or down depends on the selected row, so each change of row
    // works the buttons out again.
    connect(Lists()->Chosen(), &CEntryList::CurrentRowChanged, this, [this] { UpdateButtons(); });
}

void CZoneSettingFrm::AttachSearch()
{
    if (m_bOffered)
        Lists()->AttachChannelSearch(kChannelCapacity, kChannelCapacity, 512,
                                     [this](int table, int slot, int column) {
                                         return ChannelText(table, slot, column);
                                     });
}

bool CZoneSettingFrm::ChannelOffered(int) const
{
    // The answer depends on the model alone; the channel asked about plays no part.
    return m_bOffered;
}

QString CZoneSettingFrm::ChannelText(int table, int slot, int column) const
{
    // Just table 1 has text here, taken from m_Channels. Another table, or a slot outside the
    // capacity, gives an empty text instead of an access past the records.
    if (table != 1 || slot < 0 || slot >= kChannelCapacity)
        return {};
    return ListPageParts::ChannelColumnText(g_pMachineData->m_Channels[slot], column);
}

int CZoneSettingFrm::Limit() const
{
    // Asked anew at each call, since the limit depends on the current model and on the global
    // frequency range number.
    return R::ZoneMemberLimit(ModelCaps::Current(), g_nRadioFreqNo);
}

void CZoneSettingFrm::EnableZoneControls(bool on)
{
    for (QWidget* w : RecordControls())
        w->setEnabled(on);
    for (QWidget* w : m_Legend)
        w->setEnabled(on);
    m_pTakeAll->setEnabled(on);
    // Comes last so that the rules for the single buttons have the final word over the blanket
    // state set above. The take-all button is not covered by those rules.
    UpdateButtons();
}

void CZoneSettingFrm::UpdateButtons()
{
    // The state is read live from the tick and the lists, so this has to be called after each
    // change to them. The decision itself is made in ListPageRules, from plain numbers without
    // widgets.
    R::ZONE_BUTTON_STATE s;
    s.inUse = InUseChecked();
    s.members = Lists()->Chosen()->Count();
    s.available = Lists()->Available()->Count();
    s.limit = Limit();
    s.selected = Lists()->Chosen()->CurrentRow();
    const R::ZONE_BUTTONS b = R::ZoneButtons(s);
    AddButton()->setEnabled(b.add);
    TakeOutButton()->setEnabled(b.takeOut);
    m_pUp->setEnabled(b.moveUp);
    m_pDown->setEnabled(b.moveDown);
}

void CZoneSettingFrm::LoadRecord(int index)
{
    CEntryList* chosen = Lists()->Chosen();
    chosen->Clear();
    const ZONE_DATA& z = g_pMachineData->m_Zones[index];
    // Any value but 0 means the zone is unused. All channels are then available, and the name and
    // controls are emptied and disabled.
    if (z.in_use != 0) {
        FillAvailable({});
        Pager()->SetInUseChecked(false);
        NameEdit()->clear();
        NameWatch()->ForgetName();
        EnableZoneControls(false);
        return;
    }
    Pager()->SetInUseChecked(true);
    // Members are matched by number: a channel not in use, or one listed a
    // second time, is not shown (and leaves the zone at the next write-back).
    std::vector<int> shown;
    std::set<int> seen;
    // The cap keeps a bad count from reading past the members: a count of 65535 gives 128.
    const int count = std::min<int>(z.member_count, 128);
    // Where lists are not offered the zone shows no members. They are still in the record, as
    // StoreRecord does not write on such a model.
    for (int i = 0; i < count && m_bOffered; ++i) {
        const int v = z.members[i];
        // Trunking numbers are no channel numbers, so they skip the in-use and duplicate tests and
        // are kept even when repeated.
        if (v >= R::kFirstTrunkingMember && v <= R::kLastTrunkingMember) {
            shown.push_back(v);
            continue;
        }
        // Members 5, 9, 5 with channel 9 not in use come out as a single 5.
        if (!ChannelInUse(v) || seen.count(v) != 0)
            continue;
        seen.insert(v);
        shown.push_back(v);
    }
    FillAvailable(shown);
    std::vector<CEntryList::Entry> lines;
    lines.reserve(shown.size());
    for (int v : shown)
        lines.push_back(
            {QString::fromStdU16String(R::ZoneMemberLine(*g_pMachineData, static_cast<int>(lines.size()) + 1, v)), v});
    chosen->AppendEntries(std::move(lines));
    NameEdit()->setText(shown.empty() ? QString() : ListPageParts::NameText(z.name).left(32));
    NameWatch()->RememberName();
    EnableZoneControls(true);
    chosen->SetCurrentRow(0);
    // EnableZoneControls has already done this, but before row 0 was selected; the move buttons
    // need the new row.
    UpdateButtons();
}

void CZoneSettingFrm::StoreRecord(int index)
{
    // A model whose lists are not offered never writes a zone: what the file
    // holds survives a visit.
    if (!m_bOffered || index < 0 || index >= kZones)
        return;
    ZONE_DATA& z = g_pMachineData->m_Zones[index];
    // Both this flag and the copy below must be taken before the record is overwritten.
    const bool wasInUse = z.in_use == 0;
    // A zone in use keeps its name field unless the name changed (then the
    // name is written by the text rule: nothing of the old one stays).
    const ZONE_DATA old = z;
    // This alone marks the zone unused, since in_use becomes nonzero. The early return below
    // relies on it, and no old member can survive behind a shorter list.
    std::memset(static_cast<void*>(&z), 0xFF, sizeof z);
    CEntryList* chosen = Lists()->Chosen();
    if (!InUseChecked() || chosen->Count() == 0) {
        // A zone that was in use and is left without a member (its members
        // taken out, or none of them a channel in use any more): no power-on
        // choice or audio zone may name it.
        if (wasInUse)
            ChannelRefs::ClearZoneChoices(*g_pMachineData, index + 1, 0);
        return;
    }
    if (wasInUse)
        std::copy(std::begin(old.name), std::end(old.name), z.name);
    ListPageParts::SetNameText(z.name, NameEdit()->text());
    z.zone_number = static_cast<std::uint16_t>(index + 1);
    z.member_count = static_cast<std::uint16_t>(std::min(chosen->Count(), 128));
    z.in_use = 0;
    // Runs to the capped count, so a list of 130 lines stores its first 128. Entries behind the
    // last member keep 0xFF.
    for (int i = 0; i < z.member_count; ++i)
        z.members[i] = static_cast<std::uint16_t>(chosen->Data(i));
}

bool CZoneSettingFrm::PagerInUseClicked(int index, bool checked)
{
    // Without channel lists the page can neither fill nor empty a zone.
    if (!m_bOffered)
        return false;
    // Ticking alone does not put the zone into use: as long as the member list is empty,
    // StoreRecord leaves the record unused. The first stored member changes that.
    if (checked) {
        EnableZoneControls(true);
        StoreRecord(index);
        Lists()->Chosen()->SetCurrentRow(0);
        UpdateButtons();
        return true;
    }
    // At least one zone has to stay in use, so clearing the tick of the last one is refused with a
    // message.
    if (!R::AnotherZoneInUse(*g_pMachineData, index)) {
        ShowMessage(CLangText::GetLangString(TextId::LastInUse));
        return false;
    }
    TakeAllOut();
    return true;
}

// Each member line carries its position number, so after a removal or a move all lines from the
// first one affected must be written again. A negative row counts as 0.
void CZoneSettingFrm::Relabel(int fromRow)
{
    CEntryList* chosen = Lists()->Chosen();
    for (int row = std::max(0, fromRow); row < chosen->Count(); ++row)
        chosen->SetText(row, QString::fromStdU16String(R::ZoneMemberLine(*g_pMachineData, row + 1, chosen->Data(row))));
}

int CZoneSettingFrm::TakeOutLine(int row)
{
    CEntryList* chosen = Lists()->Chosen();
    const CListPair::Entry entry = chosen->Take(row).value_or(CListPair::Entry{});
    Relabel(row);
    // Just real channel numbers go back to the available list; any other member simply leaves the
    // zone. The text put back is the bare name, without the position number of a member line.
    if (entry.data >= 1 && entry.data <= kChannelCapacity)
        Lists()->ReturnToAvailable(
            {QString::fromStdU16String(R::ZoneMemberName(*g_pMachineData, entry.data)), entry.data});
    // Selects the line that moved up into the gap, or the new last one: taking row 2 of three
    // selects row 1. An emptied list gets -1, no selection.
    chosen->SetCurrentRow(std::min(row, chosen->Count() - 1));
    return entry.data;
}

void CZoneSettingFrm::OnAdd()
{
    CEntryList* chosen = Lists()->Chosen();
    if (Lists()->Available()->Count() == 0 || !InUseChecked())
        return;
    const int zone = Current() + 1;
    // A zone being filled gets the default name; one in use keeps the name
    // it holds, an empty one too (adding and taking out again changes nothing).
    if (NameEdit()->text().isEmpty() && g_pMachineData->m_Zones[zone - 1].in_use != 0) {
        // Done before the limit test and before the member is added. For index 4 the name becomes
        // the zone word followed by 5.
        NameEdit()->setText(Lang(TextId::ZoneName) + QStringLiteral(" %1").arg(zone));
        NameWatch()->RememberName();
    }
    if (chosen->Count() < Limit()) {
        const std::optional<CListPair::Entry> entry = Lists()->TakeAvailable();
        // Taking from the available list can yield nothing, and then no line is added. Otherwise
        // the channel has left that list and is appended with the next position number.
        if (entry) {
            const int row = chosen->Append(
                {QString::fromStdU16String(R::ZoneMemberLine(*g_pMachineData, chosen->Count() + 1, entry->data)),
                 entry->data});
            chosen->SetCurrentRow(row);
        }
    }
    UpdateButtons();
}

void CZoneSettingFrm::OnTakeOut()
{
    CEntryList* chosen = Lists()->Chosen();
    const int index = Current();
    const int zone = index + 1;
    if (chosen->Count() == 0)
        return;
    // The last member of the last zone in use cannot be taken out, as that would leave no zone in
    // use.
    if (!R::AnotherZoneInUse(*g_pMachineData, index) && chosen->Count() == 1)
        return;
    const int removed = TakeOutLine(CListPair::ActingRow(chosen));
    // Must follow the removal, because the record is rebuilt from the list. If that was the last
    // member, the zone becomes unused here.
    StoreRecord(index);
    // First the choices naming the removed member are cleared; a last argument of 0, as used
    // below, stands for the zone as a whole.
    ChannelRefs::ClearZoneChoices(*g_pMachineData, zone, removed);
    if (chosen->Count() == 0) {
        ChannelRefs::ClearZoneChoices(*g_pMachineData, zone, 0);
        NameEdit()->clear();
        Pager()->SetInUseChecked(false);
        EnableZoneControls(false);
    }
    // Sent when the zone and the choices are both settled, so listeners read the final state.
    NotifyModelChanges({ModelTable::Zones, ModelTable::ZoneChoices}, this);
    Lists()->Available()->SetCurrentRow(0);
    Pager()->UpdateTabStates();
    UpdateButtons();
}

void CZoneSettingFrm::TakeAllOut()
{
    CEntryList* chosen = Lists()->Chosen();
    const int index = Current();
    AddButton()->setEnabled(true);
    // Each pass removes row 0 and puts a channel back into the available list, until no member is
    // left.
    while (chosen->Count() > 0)
        TakeOutLine(0);
    Pager()->SetInUseChecked(false);
    // With the tick cleared and the list empty, this writes the zone as unused.
    StoreRecord(index);
    NameEdit()->clear();
    EnableZoneControls(false);
    // StoreRecord clears the choices just for a zone whose record was in use; this call does it
    // whatever the record held.
    ChannelRefs::ClearZoneChoices(*g_pMachineData, index + 1, 0);
    NotifyModelChanges({ModelTable::Zones, ModelTable::ZoneChoices}, this);
    Pager()->UpdateTabStates();
}

void CZoneSettingFrm::OnMove(int delta)
{
    CEntryList* chosen = Lists()->Chosen();
    const int row = chosen->CurrentRow();
    const int other = row + delta;
    // Without a selection the row is -1, and nothing happens; the same goes for moving the first
    // line up or the last one down.
    if (row < 0 || other < 0 || other >= chosen->Count())
        return;
    chosen->Move(row, other);
    // Starts at the upper of the two rows: moving row 3 up renumbers from row 2.
    Relabel(std::min(row, other));
    // The selection follows the moved member, so repeated clicks carry the same one further.
    chosen->SetCurrentRow(other);
    UpdateButtons();
}

void CZoneSettingFrm::AfterStoreControls()
{
    // Storing a zone left without members also clears choices that name it, so both tables are
    // announced as changed.
    NotifyModelChanges({ModelTable::Zones, ModelTable::ZoneChoices}, this);
}
