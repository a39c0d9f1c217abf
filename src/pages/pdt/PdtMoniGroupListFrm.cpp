/*
 * Edits the monitor groups, one per pager tab: an in-use box, a name, a member-list switch and two
 * boxes that move contacts in and out of the group. LoadList fills the controls from the model,
 * ShownRecord turns them back into a record, and StoreList writes that record. m_Shown and
 * m_nShownGroup remember what was last loaded or stored, so StoreList can tell an edited group
 * from an untouched one. The handlers change the controls first, then store, then notify, because
 * the record is built from the controls and subscribers read the model.
 */
#include "pages/pdt/PdtMoniGroupListFrm.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"
#include "pages/base/ListPair.h"
#include "pages/pdt/PdtUpkeep.h"
#include "model/TrunkingRefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

using Form::Lang;

namespace {

// A zero marks a used group. A record filled with 0xFF, as ShownRecord returns for an empty group,
// therefore counts as free.
bool InUse(const PDT_GROUP_LIST_DATA& g) { return g.in_use == 0; }

} // namespace

CPdtMoniGroupListFrm::CPdtMoniGroupListFrm(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CPdtMoniGroupListFrm"));
}

CPdtMoniGroupListFrm::~CPdtMoniGroupListFrm()
{
    // The name box is a child widget and is destroyed by the QWidget base, after this class's own
    // members are gone. Removing the filter first keeps late focus events from being routed
    // through this page.
    if (m_pName != nullptr)
        m_pName->removeEventFilter(this);
}

// The boxes are null until OnInitialUpdate has built the pair, and Current falls back to 0 while
// there is no pager.
CEntryList* CPdtMoniGroupListFrm::Available() const { return m_pPair ? m_pPair->Available() : nullptr; }
CEntryList* CPdtMoniGroupListFrm::Members() const { return m_pPair ? m_pPair->Chosen() : nullptr; }
int CPdtMoniGroupListFrm::Current() const { return m_pPager != nullptr ? m_pPager->Current() : 0; }

// Here first is the index of the first tab on the visible page of eight. With 32 records, first 24
// is the last page (24 >= 32 - 8), so Next and Last go off; with 8 records and first 0 all four
// buttons are off.
void CPdtMoniGroupListFrm::UpdateTabPagingButtons(CRecordPager* pager, int first, int count)
{
    const bool atStart = first < 8;
    const bool atEnd = first >= count - 8;
    pager->FirstButton()->setEnabled(!atStart);
    pager->PreviousButton()->setEnabled(!atStart);
    pager->NextButton()->setEnabled(!atEnd);
    pager->LastButton()->setEnabled(!atEnd);
}

// Without machine data only the caption is set and no control is made. m_pPager then stays null,
// which is why Current, StoreList and Refresh test it.
void CPdtMoniGroupListFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::PdtMonitorGroupsCaption);
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(g_pMachineData->m_PdtMonitorGroups);
    // A deleted group leaves the group lists and their order.
    AddSnapshotRecord(g_pMachineData->m_PdtRxGroupLists);
    AddSnapshotRecord(g_pMachineData->m_PdtRxGroupOrder);

    m_pPager = new CRecordPager(this, this, 8);
    m_pPager->SetTexts(Lang(TextId::PagerInUse), Lang(TextId::PagerInUse));
    m_pPager->SetCloseOnEscape(true);
    connect(m_pPager, &CRecordPager::EscapeCommand, this, [this] { CloseParentFrame(); });
    // Only the first page of eight tabs is reachable here.
    for (QWidget* w : {static_cast<QWidget*>(m_pPager->FirstButton()), static_cast<QWidget*>(m_pPager->PreviousButton()),
                       static_cast<QWidget*>(m_pPager->NextButton()), static_cast<QWidget*>(m_pPager->LastButton()),
                       static_cast<QWidget*>(m_pPager->GoToEdit())})
        w->hide();
    if (QWidget* goToLabel = m_pPager->findChild<QWidget*>(QString::number(CRecordPager::kIdGoToLabel)))
        goToLabel->hide();

    CListPair::Ids ids;
    ids.availableLabel = kIdAvailableLabel;
    ids.availableList = kIdAvailable;
    ids.chosenLabel = kIdMembersLabel;
    ids.chosenList = kIdMembers;
    m_pPair = std::make_unique<CListPair>(this, ids);
    m_pPair->SearchLabel()->hide();
    m_pPair->SearchEdit()->hide();
    m_pPair->AvailableLabel()->setText(Lang(TextId::PdtAvailableContacts));
    m_pPair->ChosenLabel()->setText(Lang(TextId::PdtMonitorMembers));

    m_pNameLabel = MakeLabel(kIdNameLabel, TextId::PdtMonitorName);
    auto* name = new CSubEdit(this);
    name->setObjectName(QString::number(kIdName));
    name->setMaxLength(16);
    name->installEventFilter(this);
    m_pName = name;
    m_pSelectLabel = MakeLabel(kIdSelectLabel, TextId::PdtGroupSelect);
    m_pSelect = new QComboBox(this);
    m_pSelect->setObjectName(QString::number(kIdSelect));
    m_pSelect->addItem(Lang(TextId::PdtGroupSelectOff));
    m_pSelect->addItem(Lang(TextId::PdtGroupSelectOn));
    // The activated signal comes from user choices only. Code that calls setCurrentIndex has to
    // bring the boxes into line itself, as LoadList does by calling OnGroupSelectChange.
    connect(m_pSelect, qOverload<int>(&QComboBox::activated), this, [this](int) { OnGroupSelectChange(); });

    m_pAdd = MakeButton(kIdAdd, TextId::ListAdd);
    m_pDelete = MakeButton(kIdDelete, TextId::ListTakeOut);
    m_pClear = MakeButton(kIdClear, TextId::ListTakeAllOut);
    // The button is never shown, but OnClear is still needed: OnEnableBox runs it when a group is
    // switched off.
    m_pClear->hide();
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_pClear, &QPushButton::clicked, this, [this] { OnClear(); });
    const OK_CANCEL_HELP closing = MakeOkCancelHelp(kIdHelpButton);

    auto* fields = new QGridLayout;
    fields->addWidget(m_pNameLabel, 0, 0);
    fields->addWidget(m_pName, 0, 1);
    fields->addWidget(m_pSelectLabel, 0, 2);
    fields->addWidget(m_pSelect, 0, 3);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_pAdd);
    middle->addWidget(m_pDelete);
    middle->addWidget(m_pClear);
    middle->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(m_pPair->AvailableLabel(), 0, 0);
    lists->addWidget(m_pPair->ChosenLabel(), 0, 2);
    lists->addWidget(m_pPair->Available(), 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_pPair->Chosen(), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closing.ok);
    buttons->addWidget(closing.cancel);
    buttons->addWidget(closing.help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPager);
    layout->addLayout(fields);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Comes after the controls are built, because PagerLoadRecord fills the name, the switch and
    // both boxes through LoadList.
    m_pPager->Reset();
    UpdateTabPagingButtons(m_pPager, 0, kGroups);
    // Contacts are watched as well as the groups, since the offered entries and the member names
    // both come from the contact table.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::PdtMonitorGroups, ModelTable::PdtContacts},
                                                        [this](TableSet) { Refresh(); });
}

// Answers from the stored record, not from the in-use box, so a group must be stored before its
// tab state is updated.
bool CPdtMoniGroupListFrm::PagerRecordInUse(int index) const
{
    return g_pMachineData != nullptr && index >= 0 && index < kGroups && InUse(g_pMachineData->m_PdtMonitorGroups[index]);
}

QString CPdtMoniGroupListFrm::PagerTabCaption(int index) const { return Lang(TextId::TabMoni).arg(index + 1); }

void CPdtMoniGroupListFrm::PagerLoadRecord(int index)
{
    LoadList(index);
    m_pPager->UpdateTabStates();
}

// The index is not used: the click applies to the current group, and it is always accepted.
bool CPdtMoniGroupListFrm::PagerInUseClicked(int, bool checked)
{
    OnEnableBox(checked);
    return true;
}

// Offers every used contact with call type 1 whose number form is not 2. Each entry carries the
// contact's slot number as data, which is the value a group stores in its member array. The box is
// filled with the whole offer here; LoadList then takes out the entries its members use.
void CPdtMoniGroupListFrm::FillAvailableContacts()
{
    std::vector<CEntryList::Entry> entries;
    if (g_pMachineData != nullptr) {
        for (const PDT_CONTACT_DATA& c : g_pMachineData->m_PdtContacts) {
            if (!TrunkingRefs::IsUsedContact(c) || c.call_type != 1 || c.number_form == 2)
                continue;
            entries.push_back({PageHelpers::RecordName(c.name), c.slot_number});
        }
    }
    Available()->SetEntries(std::move(entries));
}

// Fills the controls from group n, and does nothing when n is out of range. The offer is rebuilt
// first because the members are matched against its rows. Members that are no contact slot, or
// have no offered entry left under their name, are not shown; StoreList later decides whether they
// stay in the record.
void CPdtMoniGroupListFrm::LoadList(int n)
{
    if (g_pMachineData == nullptr || n < 0 || n >= kGroups)
        return;
    FillAvailableContacts();
    CEntryList* available = Available();
    CEntryList* members = Members();
    const PDT_GROUP_LIST_DATA& g = g_pMachineData->m_PdtMonitorGroups[n];
    members->Clear();
    // Cleared before loading, and left at -1 for a group not in use, so StoreList does not compare
    // with the m_Shown of another group.
    m_nShownGroup = -1;
    if (!InUse(g)) {
        m_pPager->SetInUseChecked(false);
        EnableListControls(false);
        m_pName->clear();
        return;
    }
    m_pPager->SetInUseChecked(true);
    EnableListControls(true);
    // Each member is found by its contact's name, ignoring case.
    std::vector<QString> names(1025);
    for (const PDT_CONTACT_DATA& c : g_pMachineData->m_PdtContacts)
        if (TrunkingRefs::IsUsedContact(c))
            names[c.slot_number] = PageHelpers::RecordName(c.name);
    // The offered entries by their folded names, each name's entries in list
    // order: a member takes the first entry of its name still offered.
    std::unordered_map<QString, std::deque<int>> offered;
    for (int i = 0; i < available->Count(); ++i)
        offered[available->Text(i).toCaseFolded()].push_back(i);
    // Rows are marked instead of removed, because the indexes kept in offered must stay valid
    // until every member has been matched.
    std::vector<bool> taken(static_cast<std::size_t>(available->Count()), false);
    std::vector<CEntryList::Entry> shown;
    for (std::uint16_t m : g.members) {
        if (!TrunkingRefs::IsContactSlot(m))
            continue;
        const auto it = offered.find(names[m].toCaseFolded());
        if (it == offered.end() || it->second.empty())
            continue;
        taken[static_cast<std::size_t>(it->second.front())] = true;
        it->second.pop_front();
        shown.push_back({names[m], m});
    }
    members->SetEntries(std::move(shown));
    std::vector<CEntryList::Entry> left;
    for (int i = 0; i < available->Count(); ++i)
        if (!taken[static_cast<std::size_t>(i)])
            left.push_back(available->EntryAt(i));
    available->SetEntries(std::move(left));
    m_pName->setText(PageHelpers::RecordName(g.name).left(32));
    // Only a flag of 1 shows as on; any other value shows as off.
    m_pSelect->setCurrentIndex(g.member_list_flag == 1 ? 1 : 0);
    m_pAdd->setEnabled(available->Count() > 0 && members->Count() < 512);
    m_pDelete->setEnabled(members->Count() > 0);
    m_pClear->setEnabled(members->Count() > 0);
    // Has to follow EnableListControls(true) and the final contents of both boxes: it disables the
    // boxes again when the member list is off, and sets Add and Delete from the counts.
    OnGroupSelectChange();
    // ShownRecord reads the name, the switch and the member box, so this snapshot is right only
    // once all three are filled. Taken earlier, an untouched group would look edited in StoreList.
    m_Shown = ShownRecord(n, g);
    m_nShownGroup = n;
}

// Writes what the controls show to group n. The controls hold one group at a time, so n has to be
// the group they show; the callers pass Current() or a copy of it.
void CPdtMoniGroupListFrm::StoreList(int n)
{
    if (!HasTrunkingTables())
        return;
    if (g_pMachineData == nullptr || n < 0 || n >= kGroups || m_pPager == nullptr)
        return;
    PDT_GROUP_LIST_DATA& g = g_pMachineData->m_PdtMonitorGroups[n];
    // ShownRecord starts with 0xFF in every byte, so fields the page does not set are equal on
    // both sides of the comparison below.
    const PDT_GROUP_LIST_DATA shown = ShownRecord(n, g);
    // Nothing edited since the group was loaded or stored: it keeps its bytes
    // but its members, which are stored as shown: none for a group in use
    // with its member list off (0), count and members 0xFF; for one with its
    // list on (1) the members it shows (a member left out, a contact not
    // offered, a repeat, a value that is no contact, leaves it). A group none
    // of whose members shows keeps them all (as shown it would be empty).
    if (n == m_nShownGroup && std::memcmp(&shown, &m_Shown, sizeof shown) == 0) {
        const bool listOff = g.member_list_flag == 0;
        const bool listShown = g.member_list_flag == 1 && Members()->Count() > 0;
        // Nothing is written when either record is out of use, when the flag is neither 0 nor 1,
        // when a list that is on shows no member, or when count and members already match.
        // Otherwise only those two fields change: a group storing three members of which two are
        // shown gets a count of 2 and those two slots, and its name bytes stay.
        if (shown.in_use != 0 || g.in_use != 0 || !(listOff || listShown)
            || (g.member_count == shown.member_count
                && std::memcmp(g.members, shown.members, sizeof g.members) == 0))
            return;
        g.member_count = shown.member_count;
        std::memcpy(g.members, shown.members, sizeof g.members);
        return;
    }
    // An edited group is replaced as a whole. The new record also becomes the comparison base, so
    // storing again without a further edit takes the path above.
    g = shown;
    m_Shown = shown;
    m_nShownGroup = n;
}

// Builds the record the controls stand for, without changing the model. The argument before is the
// stored record, from which the name bytes or the members may be kept. An unchecked in-use box
// gives a record of 0xFF throughout, whatever the other controls hold, so unchecking the box and
// storing is how a group is deleted.
PDT_GROUP_LIST_DATA CPdtMoniGroupListFrm::ShownRecord(int n, const PDT_GROUP_LIST_DATA& before) const
{
    PDT_GROUP_LIST_DATA g;
    std::memset(&g, 0xFF, sizeof g);
    if (!m_pPager->InUseCheck()->isChecked())
        return g;
    CEntryList* members = Members();
    const bool select = m_pSelect->currentIndex() == 1;
    // A group in use with its member list on whose members are none of them
    // an offered group contact shows no member: it keeps the members it has,
    // and what the page shows (its name) is stored over them. Any other
    // group with its member list on and none shown stays empty.
    const bool keepMembers = select && members->Count() == 0 && InUse(before) && before.member_list_flag == 1;
    // A group just switched on therefore stays empty in the model until its first member is added.
    if (select && members->Count() == 0 && !keepMembers)
        return g;
    // A group in use keeps its name field while the box shows its name.
    if (InUse(before) && m_pName->text() == PageHelpers::RecordName(before.name))
        std::memcpy(g.name, before.name, sizeof g.name);
    else
        digital_lists::SetTextField(g.name, m_pName->text().left(16).toStdU16String());
    g.in_use = 0;
    // List numbers count from 1 while n counts from 0; NotifyMonitorGroupGone takes the same
    // 1-based number.
    g.list_number = static_cast<std::uint16_t>(n + 1);
    g.member_list_flag = select ? 1 : 0;
    if (keepMembers) {
        g.member_count = before.member_count;
        std::memcpy(g.members, before.members, sizeof g.members);
    } else if (select) {
        g.member_count = static_cast<std::uint16_t>(members->Count());
        // The bound of 512 keeps the loop inside the member array. Entries after the last member
        // keep 0xFF: with three members, indexes 3 and up stay 0xFFFF. With the member list off
        // neither branch runs, so count and members stay 0xFF.
        for (int i = 0; i < members->Count() && i < 512; ++i)
            g.members[i] = static_cast<std::uint16_t>(members->Data(i));
    }
    return g;
}

void CPdtMoniGroupListFrm::StoreCurrentList() { StoreList(Current()); }

// Reloads the current group after a table change. Whatever the controls hold that has not been
// stored is replaced by the model's record.
void CPdtMoniGroupListFrm::Refresh()
{
    if (m_pPager == nullptr)
        return;
    LoadList(Current());
    m_pPager->UpdateTabStates();
}

// Disabling also switches off Add, Delete and Clear. Enabling leaves those three alone, because
// they depend on how many entries each box holds, so the caller sets them afterwards.
void CPdtMoniGroupListFrm::EnableListControls(bool enable)
{
    for (QWidget* w : {static_cast<QWidget*>(m_pNameLabel), static_cast<QWidget*>(m_pName),
                       static_cast<QWidget*>(m_pPair->Available()), static_cast<QWidget*>(m_pPair->Chosen()),
                       static_cast<QWidget*>(m_pPair->AvailableLabel()), static_cast<QWidget*>(m_pPair->ChosenLabel()),
                       static_cast<QWidget*>(m_pSelectLabel), static_cast<QWidget*>(m_pSelect),
                       static_cast<QWidget*>(m_pPair->SearchLabel()), static_cast<QWidget*>(m_pPair->SearchEdit())})
        w->setEnabled(enable);
    if (!enable) {
        m_pAdd->setEnabled(false);
        m_pDelete->setEnabled(false);
        m_pClear->setEnabled(false);
    }
}

// Adjusts the controls only and stores nothing. With the switch off the members stay visible but
// disabled, and ShownRecord leaves them out of the record the next time the group is stored.
void CPdtMoniGroupListFrm::OnGroupSelectChange()
{
    const bool on = m_pSelect->currentIndex() == 1;
    for (QWidget* w : {static_cast<QWidget*>(m_pPair->Available()), static_cast<QWidget*>(m_pPair->Chosen()),
                       static_cast<QWidget*>(m_pPair->AvailableLabel()), static_cast<QWidget*>(m_pPair->ChosenLabel())})
        w->setEnabled(on);
    m_pAdd->setEnabled(on && Available()->Count() > 0);
    m_pDelete->setEnabled(on && Members()->Count() > 0);
}

// Looks at the stored groups and leaves n out, so edits of group n that are only in the controls
// do not matter.
bool CPdtMoniGroupListFrm::OtherGroupInUse(int n) const
{
    if (g_pMachineData == nullptr)
        return false;
    for (int k = 0; k < kGroups; ++k)
        if (k != n && InUse(g_pMachineData->m_PdtMonitorGroups[k]))
            return true;
    return false;
}

void CPdtMoniGroupListFrm::OnAdd()
{
    CEntryList* available = Available();
    CEntryList* members = Members();
    // A member added while the in-use box is off would be lost, because ShownRecord gives an empty
    // record then.
    if (available->Count() == 0 || g_pMachineData == nullptr || !m_pPager->InUseCheck()->isChecked())
        return;
    const int limit = PdtUpkeep::MonitorGroupMemberLimit();
    members->clearSelection();
    // With no current row the first offered contact is taken.
    const int i = std::max(available->CurrentRow(), 0);
    if (members->Count() < limit) {
        if (const std::optional<CListPair::Entry> entry = CListPair::TakeRow(available, i))
            CListPair::InsertInOrder(members, *entry);
    }
    m_pAdd->setEnabled(available->Count() > 0 && members->Count() < limit);
    m_pDelete->setEnabled(true);
    m_pClear->setEnabled(true);
    // Stored before the notice goes out, so that subscribers read the new member list.
    StoreCurrentList();
    NotifyModelChanges({ModelTable::PdtMonitorGroups}, this);
}

// Moves one member back to the offer. While members remain only the boxes change here; when the
// last one goes, the group itself is switched off, stored as empty and dropped from the group
// lists.
void CPdtMoniGroupListFrm::OnRemove()
{
    CEntryList* available = Available();
    CEntryList* members = Members();
    if (members->Count() == 0 || g_pMachineData == nullptr)
        return;
    available->clearSelection();
    const int n = Current();
    // The last member of the only monitor group in use stays.
    if (!OtherGroupInUse(n) && members->Count() == 1)
        return;
    const int i = std::max(members->CurrentRow(), 0);
    if (const std::optional<CListPair::Entry> entry = CListPair::TakeRow(members, i))
        CListPair::InsertInOrder(available, *entry);
    if (members->Count() == 0) {
        m_pName->clear();
        // The box must be off before StoreList runs, since ShownRecord reads it to decide that the
        // record is empty.
        m_pPager->SetInUseChecked(false);
        EnableListControls(false);
        m_pDelete->setEnabled(false);
        m_pClear->setEnabled(false);
        StoreList(n);
        NotifyMonitorGroupGone(n + 1);
        m_pPager->UpdateTabStates();
    }
    // A group switched off takes no members: Add waits for the enable box
    // (a member added now would be lost with the empty group).
    m_pAdd->setEnabled(available->Count() > 0 && m_pPager->InUseCheck()->isChecked());
}

// Empties and deletes the current group: all members go back to the offer, the box goes off, the
// record is stored as 0xFF, and references to the group are removed. The name can be cleared after
// the store because an unchecked group's record does not include it.
void CPdtMoniGroupListFrm::OnClear()
{
    if (g_pMachineData == nullptr)
        return;
    CEntryList* members = Members();
    m_pAdd->setEnabled(true);
    while (members->Count() > 0)
        if (const std::optional<CListPair::Entry> entry = members->Take(0))
            CListPair::InsertInOrder(Available(), *entry);
    m_pPager->SetInUseChecked(false);
    StoreList(Current());
    NotifyMonitorGroupGone(Current() + 1);
    m_pName->clear();
    m_pDelete->setEnabled(false);
    m_pClear->setEnabled(false);
    EnableListControls(false);
    m_pPager->UpdateTabStates();
}

// Switching off runs OnClear. Switching on prepares an empty group with its member list on and, if
// the name box is empty, a name such as "Moni 3" for index 2. No record in use results yet,
// because ShownRecord returns an empty one until OnAdd brings the first member.
void CPdtMoniGroupListFrm::OnEnableBox(bool checked)
{
    if (g_pMachineData == nullptr)
        return;
    if (!checked)
        OnClear();
    EnableListControls(checked);
    if (checked) {
        m_pPager->SetInUseChecked(true);
        // Set from code, this does not run OnGroupSelectChange; the boxes are already enabled by
        // EnableListControls(true), which matches the switch being on.
        m_pSelect->setCurrentIndex(1);
        if (m_pName->text().isEmpty())
            m_pName->setText(QStringLiteral("Moni %1").arg(Current() + 1));
        // LoadList cleared the member box of an unused group and OnClear empties it too, so there
        // is nothing to delete yet.
        m_pDelete->setEnabled(false);
        m_pClear->setEnabled(false);
        m_pAdd->setEnabled(Available()->Count() > 0);
    }
    StoreList(Current());
    NotifyMonitorGroupGone(Current() + 1);
    m_pPager->UpdateTabStates();
}

bool CPdtMoniGroupListFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pName) {
        if (event->type() == QEvent::FocusIn) {
            // The group is remembered along with its name because the pager may show another group
            // by the time the focus leaves. OnNameKillFocus needs both to put the old name back in
            // the right record.
            m_nNameGroup = Current();
            m_strNameBefore = m_pName->text();
        } else if (event->type() == QEvent::FocusOut) {
            OnNameKillFocus();
        }
    }
    // The event is passed on in each case, so the edit box still handles its own focus changes.
    return CPdtPageBase::eventFilter(watched, event);
}

// Checks the name once its box loses focus. An empty name is replaced by the one from before the
// edit, and nothing is stored.
void CPdtMoniGroupListFrm::OnNameKillFocus()
{
    if (g_pMachineData == nullptr || m_nNameGroup < 0)
        return;
    if (m_pName->text().isEmpty()) {
        m_pName->setText(m_strNameBefore);
        ShowMessage(Lang(TextId::NameEmpty));
        return;
    }
    // After a change of tab the controls belong to another group, so they are stored only while
    // the edited group is still the current one. The store comes before the search below, which
    // compares the names in the model.
    if (Current() == m_nNameGroup)
        StoreCurrentList();
    PDT_GROUP_LIST_DATA (&groups)[kGroups] = g_pMachineData->m_PdtMonitorGroups;
    for (int i = 0; i < kGroups; ++i) {
        if (!InUse(groups[i]))
            continue;
        // Starting after i compares each pair once and no group with itself. If groups 1 and 3
        // share a name, i is 0 and j is 2, and the message names 3.
        for (int j = i + 1; j < kGroups; ++j) {
            if (!InUse(groups[j]) || PageHelpers::RecordName(groups[i].name) != PageHelpers::RecordName(groups[j].name))
                continue;
            digital_lists::SetTextField(groups[m_nNameGroup].name, m_strNameBefore.toStdU16String());
            // The box is left alone when it already shows another group's name.
            if (Current() == m_nNameGroup)
                m_pName->setText(m_strNameBefore);
            ShowMessage(QString::number(j + 1) + QStringLiteral(" ") + Lang(TextId::ListName)
                        + Lang(TextId::NameAlreadyUsed));
            return;
        }
    }
}

// Takes the 1-based list number and needs machine data, which its callers check first. The
// references are removed while the table set is being built, so subscribers are told only after
// the group lists have been changed.
void CPdtMoniGroupListFrm::NotifyMonitorGroupGone(int n)
{
    // The group lists offer the monitor groups in use, so they reload even
    // when no list named the group.
    NotifyModelChanges(TableSet{ModelTable::PdtMonitorGroups} |
                           TrunkingRefs::RemoveMonitorGroupReferences(*g_pMachineData, n),
                       this);
}
