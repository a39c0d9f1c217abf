/*
 * Moves member values between the stored group lists and a pair of on-screen lists, candidates on
 * the left and members on the right. LoadList fills the candidates, then takes each stored member
 * out of them, so an entry stands on one side at a time. ShownList condenses the controls into a
 * comparable value, and StoreList writes it back as a whole record. m_Shown and m_nShownList link
 * the two: they tell StoreList whether the controls still show what was loaded. Adding, removing
 * and switching off all end in StoreList; when a list falls empty, ClearReferences then removes
 * its number from whatever uses it.
 */
#include "pages/contacts/DigitalRxGroupListFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsContacts.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "common/PageCommandIds.h"
#include "model/ModelChanges.h"
#include "pages/base/ClosingPager.h"
#include "pages/base/FormHelpers.h"
#include "shell/OpenPages.h"
#include "pages/contacts/GroupListRules.h"
#include "shell/PageCommands.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using Form::Lang;
namespace CU = ContactRefs;
using CU::ListKind;

namespace {

// Marks a whole record as free: its in-use flag turns non-zero, which means unused, and its member
// places read back as kFreePlace. StoreList calls it before writing any field, so places beyond
// the member count need no loop of their own.
template <typename R>
void FillFF(R& record)
{
    // The cast to void* keeps compilers from warning about a bytewise write over a class type.
    std::memset(static_cast<void*>(&record), 0xFF, sizeof record);
}

// DMR is the default branch, matching the constructor, which also falls back to DMR.
int CaptionTextId(ListKind kind)
{
    switch (kind) {
    case ListKind::Pdt:
        return TextId::PdtGroupListCaption;
    case ListKind::Mpt:
        return TextId::NavMptGroups;
    default:
        return TextId::RxGroupListCaption;
    }
}

} // namespace

// The mode global is read once, here. A later change to it does not affect a page that is already
// open. A value other than 1 or 2 gives the DMR lists.
CDigitalRxGroupListFrm::CDigitalRxGroupListFrm()
    : m_Kind(g_byRxGroupPageMode == 1   ? ListKind::Pdt
             : g_byRxGroupPageMode == 2 ? ListKind::Mpt
                                        : ListKind::Dmr)
{
}

CDigitalRxGroupListFrm::~CDigitalRxGroupListFrm() = default;

namespace {
// Compared with the stored member values in LoadList; it equals the two 0xFF bytes that FillFF
// leaves in a place.
constexpr int kFreePlace = 0xFFFF;  // a member place not in use
}

// Asks the current model and band on each call instead of keeping the number, so the limit follows
// a change of either while the page is open.
int CDigitalRxGroupListFrm::MemberLimit() const
{
    return GroupListRules::MemberLimit(m_Kind, ModelCaps::Current(), g_nRadioFreqNo);
}

// Builds the controls first and resets the pager near the end, because LoadList and UpdateButtons
// use the name watch, both lists and all three buttons without a null check.
void CDigitalRxGroupListFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(CaptionTextId(m_Kind)));
    if (m_Kind == ListKind::Dmr)
        AddSnapshotRecord(g_pMachineData->m_RxGroupLists);
    else if (m_Kind == ListKind::Pdt)
        AddSnapshotRecord(g_pMachineData->m_PdtRxGroupLists);
    else
        AddSnapshotRecord(g_pMachineData->m_MptWork.group_lists);

    auto* top = new QVBoxLayout(this);
    m_pPager = MakeClosingPager(this, this, top);

    auto* grid = new QGridLayout;
    top->addLayout(grid);
    m_pNameLabel = new QLabel(Lang(TextId::GroupListName), this);
    m_pNameLabel->setObjectName(QString::number(kIdNameLabel));
    m_pName = new CSubEdit(this);
    m_pName->setObjectName(QString::number(kIdName));
    m_pName->setMaxLength(16);
    grid->addWidget(m_pNameLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1);
    // The watch gets callbacks, not values, since the selected tab and the stored names change
    // while it lives. Its store callback is StoreList, the same path the pager uses.
    m_pNameWatch = new ListPageParts::CRecordNameWatch(
        m_pName, NameRules(), [this] { return m_pPager->Current(); },
        [this] { return IsInitialized() && !HasClosed(); }, [this](int index) { StoreList(index); });

    m_pLists = new CListPair(this, kListIds);
    m_pLists->SearchLabel()->setText(Lang(TextId::SearchCaption));
    m_pLists->AvailableLabel()->setText(Lang(TextId::GroupListCandidates));
    m_pLists->ChosenLabel()->setText(Lang(TextId::GroupListMembers));
    grid->addWidget(m_pLists->SearchLabel(), 1, 0);
    grid->addWidget(m_pLists->SearchEdit(), 1, 1);
    grid->addWidget(m_pLists->AvailableLabel(), 2, 0);
    grid->addWidget(m_pLists->ChosenLabel(), 2, 3);
    grid->addWidget(m_pLists->Available(), 3, 0, 1, 2);
    grid->addWidget(m_pLists->Chosen(), 3, 3);
    auto* moves = new QVBoxLayout;
    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::ListAdd);
    m_pRemove = ListPageParts::MakeButton(this, kIdRemove, TextId::ListTakeOut);
    m_pClear = ListPageParts::MakeButton(this, kIdClear, TextId::ListTakeAllOut);
    // This button stays hidden, but ClearList is still needed: clearing the in-use box runs it
    // through PagerInUseClicked.
    m_pClear->hide();
    moves->addStretch();
    moves->addWidget(m_pAdd);
    moves->addWidget(m_pRemove);
    moves->addWidget(m_pClear);
    moves->addStretch();
    grid->addLayout(moves, 3, 2);

    auto* bottom = new QHBoxLayout;
    QPushButton* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    QPushButton* cancel = ListPageParts::MakeButton(this, kIdCancel, TextId::ButtonCancel);
    QPushButton* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    // Hidden and also disabled, so that not even a programmatic click() fires it.
    cancel->hide();
    cancel->setEnabled(false);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    bottom->addWidget(help);
    top->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddMember(); });
    connect(m_pRemove, &QPushButton::clicked, this, [this] { RemoveMember(); });
    connect(m_pClear, &QPushButton::clicked, this, [this] { ClearList(); });

    // From here on the page can load records; everything LoadList touches exists by now.
    m_pPager->Reset();
    // The candidates come from the contact tables (and the PDT monitor groups),
    // and other pages change the lists.
    m_tablesWatch = CModelChanges::Instance().Subscribe(
        this, {ModelTable::DigitalContacts, ModelTable::PdtContacts, ModelTable::RxGroupLists, ModelTable::TrunkGroupLists,
         ModelTable::PdtMonitorGroups, ModelTable::MptContacts},
        [this](TableSet) { Refresh(); });
}

// Answers from the stored record, not from the check box. The two differ between ticking the box
// and adding the first member, and StoreControls relies on that difference.
bool CDigitalRxGroupListFrm::PagerRecordInUse(int index) const
{
    return CU::GroupListInUse(*g_pMachineData, m_Kind, index);
}

QString CDigitalRxGroupListFrm::PagerTabCaption(int index) const
{
    // Tabs count from 1 while indexes count from 0: index 0 is captioned with 1.
    return Lang(TextId::ListName) + QStringLiteral(" %1").arg(index + 1);
}

QString CDigitalRxGroupListFrm::ListName(int index) const
{
    if (m_Kind == ListKind::Dmr)
        return ListPageParts::NameText(g_pMachineData->m_RxGroupLists[index].name);
    return ListPageParts::NameText(CU::TrunkLists(*g_pMachineData, m_Kind)[index].name);
}

// Writes the name field alone; the members and the in-use flag stay as they are. The name watch
// uses it through NameRules.
void CDigitalRxGroupListFrm::SetListName(int index, const QString& name)
{
    if (m_Kind == ListKind::Dmr)
        ListPageParts::SetNameText(g_pMachineData->m_RxGroupLists[index].name, name);
    else
        ListPageParts::SetNameText(CU::TrunkLists(*g_pMachineData, m_Kind)[index].name, name);
}

// Returns every place, free ones included, and ignores the stored member count. A gap is therefore
// harmless: places 5, 0xFFFF, 9 still load as the members 5 and 9, because LoadList skips the free
// one.
std::vector<int> CDigitalRxGroupListFrm::StoredMembers(int index) const
{
    std::vector<int> members;
    const int places = GroupListRules::StoredPlaces(m_Kind);
    for (int i = 0; i < places; ++i)
        members.push_back(m_Kind == ListKind::Dmr ? g_pMachineData->m_RxGroupLists[index].members[i]
                                                  : CU::TrunkLists(*g_pMachineData, m_Kind)[index].members[i]);
    return members;
}

// Offers the full candidate set, replacing what the left list held. It must run before members are
// placed, as LoadList finds each member by searching these entries.
void CDigitalRxGroupListFrm::FillCandidates()
{
    // The open monitor group page stores the group it shows first.
    if (m_Kind == ListKind::Pdt)
        if (CPageBase* monitorGroups = OpenPages::Find(ID_PAGE_PDT_MONITOR_GROUPS))
            monitorGroups->StoreControls();
    std::vector<CEntryList::Entry> entries;
    for (const GroupListRules::CANDIDATE& c : GroupListRules::Candidates(*g_pMachineData, m_Kind, g_byRadioSubType))
        entries.push_back({QString::fromStdU16String(c.name), c.value});
    m_pLists->Available()->SetEntries(std::move(entries));
}

// Switching on leaves the three buttons alone, since their state also depends on the entry counts;
// callers follow up with UpdateButtons. Switching off disables them directly.
void CDigitalRxGroupListFrm::EnableListControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_pNameLabel, m_pName, m_pLists->Available(),
                                                      m_pLists->Chosen(), m_pLists->AvailableLabel(),
                                                      m_pLists->ChosenLabel(), m_pLists->SearchEdit(),
                                                      m_pLists->SearchLabel()})
        w->setEnabled(on);
    if (!on) {
        m_pAdd->setEnabled(false);
        m_pRemove->setEnabled(false);
        m_pClear->setEnabled(false);
    }
}

// Needs both lists filled and the in-use box set beforehand. With a limit of 16 and 16 members,
// Add goes off while Remove and Clear stay on.
void CDigitalRxGroupListFrm::UpdateButtons()
{
    const bool on = m_pPager->InUseCheck()->isChecked();
    const int members = m_pLists->Chosen()->Count();
    m_pAdd->setEnabled(on && m_pLists->Available()->Count() > 0 && members < MemberLimit());
    m_pRemove->setEnabled(on && members > 0);
    m_pClear->setEnabled(on && members > 0);
}

// Shows one stored list without writing to the model. An index outside 0..31 is ignored.
void CDigitalRxGroupListFrm::LoadList(int index)
{
    if (index < 0 || index >= kLists)
        return;
    m_pNameWatch->SetRecord(index);
    FillCandidates();
    CEntryList* chosen = m_pLists->Chosen();
    chosen->Clear();
    // While the controls change over from one list to another they stand for neither, so no index
    // is recorded until the end.
    m_nShownList = -1;
    // An unused list still shows its candidates, but disabled. Its empty state is recorded as
    // shown, so a later store sees no edit.
    if (!PagerRecordInUse(index)) {
        m_pPager->SetInUseChecked(false);
        EnableListControls(false);
        m_pName->setText(QString());
        m_pNameWatch->ForgetName();
        UpdateButtons();
        m_Shown = ShownList();
        m_nShownList = index;
        return;
    }
    // Members are matched by their value. A candidate is shown; a member
    // that is no candidate (a value outside the member range, a contact or
    // monitor group not in use, a contact of a call type this list kind does
    // not offer, a repeat) is not shown and leaves the list at its next
    // store, a look's included.
    CEntryList* available = m_pLists->Available();
    // Example: stored members 5, 5, 9 with candidates 5 and 9. The first 5 moves to the right; the
    // second finds no row left and sets dropped; 9 moves. The page shows 5, 9 in stored order.
    bool dropped = false;
    for (int v : StoredMembers(index)) {
        if (v == kFreePlace)
            continue;
        const int row = CListPair::FindData(available, v);
        const std::optional<CListPair::Entry> entry = row >= 0 ? CListPair::TakeRow(available, row) : std::nullopt;
        if (entry)
            chosen->Append(*entry);
        else
            dropped = true;
    }
    available->clearSelection();
    // A list left without members is shown, and stored, out of use.
    const bool inUse = chosen->Count() > 0;
    m_pPager->SetInUseChecked(inUse);
    EnableListControls(inUse);
    m_pName->setText(inUse ? ListName(index) : QString());
    if (inUse)
        m_pNameWatch->RememberName();
    else
        m_pNameWatch->ForgetName();
    UpdateButtons();
    // Taken only after the box, the name and the members are final, because StoreList compares
    // later states with this one.
    m_Shown = ShownList();
    // Members dropped: the next store writes the list as shown (lists the
    // configuration does not save keep their bytes until edited).
    m_nShownList = dropped && GroupListRules::ListsSaved(m_Kind, g_byRadioSubType) ? -1 : index;
}

// Reads the controls only. The box alone does not keep a list: a ticked box without members gives
// keep = false.
CDigitalRxGroupListFrm::SHOWN_LIST CDigitalRxGroupListFrm::ShownList() const
{
    SHOWN_LIST shown;
    const CEntryList* chosen = m_pLists->Chosen();
    shown.keep = m_pPager->InUseCheck()->isChecked() && chosen->Count() > 0;
    // Name and members stay empty here, so any two unused states compare equal whatever text is
    // left in the name edit.
    if (!shown.keep)
        return shown;
    shown.name = m_pName->text();
    const int count = std::min(chosen->Count(), GroupListRules::StoredPlaces(m_Kind));
    for (int i = 0; i < count; ++i)
        shown.members.push_back(chosen->Data(i));
    return shown;
}

// Rewrites the record from the controls, so the controls must be showing list `index` when it is
// called. The null check lets a store arrive before the lists are built.
void CDigitalRxGroupListFrm::StoreList(int index)
{
    if (index < 0 || index >= kLists || m_pLists == nullptr)
        return;
    // A list is written whole as it shows, nothing edited too (the places
    // past its member count 0xFF), except a list the configuration does not
    // save, which keeps its bytes until edited.
    const SHOWN_LIST shown = ShownList();
    if (index == m_nShownList && shown == m_Shown && !GroupListRules::ListsSaved(m_Kind, g_byRadioSubType))
        return;
    // A store by the page's own rule (members dropped on a look) that leaves
    // the list out of use takes it out of the channels or the order list.
    const bool repair = m_nShownList == -1 && index == m_pPager->Current() && !shown.keep
                        && PagerRecordInUse(index);
    // The repair test above needs the previous m_nShownList and the record as it was stored, so
    // both are replaced only after it.
    m_Shown = shown;
    m_nShownList = index;
    CEntryList* chosen = m_pLists->Chosen();
    const bool keep = shown.keep;
    const int count = std::min(chosen->Count(), GroupListRules::StoredPlaces(m_Kind));
    if (m_Kind == ListKind::Dmr) {
        RX_GROUP_LIST_DATA& r = g_pMachineData->m_RxGroupLists[index];
        // A list in use keeps its name field unless the name changed.
        const RX_GROUP_LIST_DATA old = r;
        // For a list that is not kept this is the entire store: the 0xFF flag alone marks it
        // unused.
        FillFF(r);
        if (!keep) {
            if (repair)
                ClearReferences(index + 1);
            return;
        }
        if (old.unusedFlag == 0)
            std::copy(std::begin(old.name), std::end(old.name), r.name);
        ListPageParts::SetNameText(r.name, m_pName->text());
        r.unusedFlag = 0;
        // List numbers count from 1, so index 4 is stored as list 5; ClearReferences expects the
        // same numbering. With three members memberCount is 3 and the places from the fourth on
        // keep their 0xFF.
        r.listNumber = static_cast<std::uint16_t>(index + 1);
        r.memberCount = static_cast<std::uint16_t>(count);
        for (int i = 0; i < count; ++i)
            r.members[i] = static_cast<std::uint16_t>(chosen->Data(i));
        return;
    }
    PDT_GROUP_LIST_DATA& r = CU::TrunkLists(*g_pMachineData, m_Kind)[index];
    // Both the old flag and the old record have to be read before FillFF overwrites them.
    const bool wasInUse = r.in_use == 0;
    const PDT_GROUP_LIST_DATA old = r;
    FillFF(r);
    if (!keep) {
        if (repair)
            ClearReferences(index + 1);
        return;
    }
    if (wasInUse) {
        // This page has no control for the flag, so the old value is carried over. A list newly
        // taken into use has the 0xFF fill there.
        r.member_list_flag = old.member_list_flag;
        std::copy(std::begin(old.name), std::end(old.name), r.name);
    }
    ListPageParts::SetNameText(r.name, m_pName->text());
    r.in_use = 0;
    r.list_number = static_cast<std::uint16_t>(index + 1);
    r.member_count = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i)
        r.members[i] = static_cast<std::uint16_t>(chosen->Data(i));
}

// The null check allows a call before OnInitialUpdate has created the pager.
void CDigitalRxGroupListFrm::SaveCurrentList()
{
    if (m_pPager != nullptr)
        StoreList(m_pPager->Current());
}

// Guards the rule that the last list in use may not be emptied; RemoveMember and PagerInUseClicked
// ask it first.
bool CDigitalRxGroupListFrm::OtherListInUse(int index) const
{
    for (int i = 0; i < kLists; ++i)
        if (i != index && PagerRecordInUse(i))
            return true;
    return false;
}

// Takes the list number, which is the index plus 1. The table that refers to the lists is added to
// the notification whether or not a reference was found.
void CDigitalRxGroupListFrm::ClearReferences(int listNumber)
{
    const TableSet listUsers{m_Kind == ListKind::Dmr ? ModelTable::DigitalChannels : ModelTable::TrunkGroupLists};
    NotifyModelChanges(CU::ClearListReferences(*g_pMachineData, m_Kind, listNumber) | listUsers, this);
}

// Moves the selected candidate over and stores at once. It does nothing unless the in-use box is
// ticked, so a new list is switched on first and becomes used with its first member.
void CDigitalRxGroupListFrm::AddMember()
{
    CEntryList* chosen = m_pLists->Chosen();
    if (m_pLists->Available()->Count() == 0 || !m_pPager->InUseCheck()->isChecked())
        return;
    chosen->clearSelection();
    const int limit = MemberLimit();
    // A list being filled gets the default name; one in use keeps the name
    // it holds, an empty one too (adding and taking out again changes nothing).
    if (m_pName->text().isEmpty() && !PagerRecordInUse(m_pPager->Current()))
        m_pName->setText(Lang(TextId::ListName) + QStringLiteral(" %1").arg(m_pPager->Current() + 1));
    if (chosen->Count() < limit) {
        if (const std::optional<CListPair::Entry> entry = m_pLists->TakeAvailable())
            chosen->SetCurrentRow(chosen->Append(*entry));
    }
    // The list is stored before the tabs are updated, as PagerRecordInUse looks at the stored
    // record.
    UpdateButtons();
    SaveCurrentList();
    m_pPager->UpdateTabStates();
    if (m_Kind != ListKind::Dmr)
        NotifyModelChanges({ModelTable::TrunkGroupLists}, this);
}

void CDigitalRxGroupListFrm::RemoveMember()
{
    CEntryList* chosen = m_pLists->Chosen();
    const int index = m_pPager->Current();
    if (chosen->Count() == 0)
        return;
    // The last member of the only list in use stays, without a message. With two members the first
    // removal passes and the second is refused.
    if (!OtherListInUse(index) && chosen->Count() == 1)
        return;
    const int row = CListPair::ActingRow(chosen, 0);
    if (row < 0)
        return;
    if (const std::optional<CListPair::Entry> entry = CListPair::TakeRow(chosen, row))
        m_pLists->ReturnToAvailable(*entry);
    // The list has just become empty: the box is cleared before the store, the record is then
    // wiped, and only after that is its number taken out of the places that refer to it.
    if (chosen->Count() == 0) {
        m_pName->setText(QString());
        m_pNameWatch->ForgetName();
        m_pPager->SetInUseChecked(false);
        EnableListControls(false);
        StoreList(index);
        ClearReferences(index + 1);
        m_pPager->UpdateTabStates();
    }
    UpdateButtons();
    if (chosen->Count() > 0)
        m_pAdd->setEnabled(m_pLists->Available()->Count() > 0 && chosen->Count() < MemberLimit());
    m_pLists->Available()->SetCurrentRow(0);
}

// Does not check for another list in use itself; PagerInUseClicked does that before calling it.
// The entries go back to the candidates one by one, so they can be chosen again.
void CDigitalRxGroupListFrm::ClearList()
{
    CEntryList* chosen = m_pLists->Chosen();
    const int index = m_pPager->Current();
    while (chosen->Count() > 0)
        if (const std::optional<CListPair::Entry> entry = CListPair::TakeRow(chosen, 0))
            m_pLists->ReturnToAvailable(*entry);
    m_pPager->SetInUseChecked(false);
    StoreList(index);
    ClearReferences(index + 1);
    m_pName->setText(QString());
    m_pNameWatch->ForgetName();
    EnableListControls(false);
}

// Returning false refuses the click, which happens only when the last list in use would be
// switched off.
bool CDigitalRxGroupListFrm::PagerInUseClicked(int index, bool checked)
{
    if (!checked) {
        if (!OtherListInUse(index)) {
            ShowMessage(CLangText::GetLangString(TextId::PhoneLastInUse));
            return false;
        }
        ClearList();
    }
    EnableListControls(checked);
    UpdateButtons();
    // After ticking, the list has no members yet, so this store still writes an unused record, and
    // clearing the references makes sure nothing points to it. AddMember later brings it into use.
    StoreList(index);
    ClearReferences(index + 1);
    if (checked)
        m_pNameWatch->RememberName();
    return true;
}

// The callbacks capture this and read the model when called, so they must not outlive the page.
// Indexes count from 0 here.
ListPageParts::RECORD_NAMES CDigitalRxGroupListFrm::NameRules()
{
    ListPageParts::RECORD_NAMES names;
    names.blanks = BlankNames::Trimmed;
    names.emptyTextId = TextId::NameEmpty;
    names.wordTextId = TextId::ListName;
    names.count = kLists;
    names.inUse = [this](int i) { return PagerRecordInUse(i); };
    names.nameOf = [this](int i) { return ListName(i); };
    names.setName = [this](int i, const QString& name) { SetListName(i, name); };
    return names;
}

// Loads from the model without storing first, so unstored edits on the page are replaced. A caller
// that wants to keep them calls StoreControls beforehand.
void CDigitalRxGroupListFrm::Refresh()
{
    if (m_pPager == nullptr)
        return;
    LoadList(m_pPager->Current());
    m_pPager->UpdateTabStates();
}

void CDigitalRxGroupListFrm::StoreControls()
{
    if (m_pPager == nullptr)
        return;
    // A name still being typed has to be committed before StoreList reads the edit.
    CommitPendingEdit();
    const int index = m_pPager->Current();
    StoreList(index);
    // A list switched on without a member stays unused: the page shows so
    // now and says so, so that it never shows a list in use it did not store.
    if (m_pPager->InUseCheck()->isChecked() && !PagerRecordInUse(index)
        && GroupListRules::ListsSaved(m_Kind, g_byRadioSubType)) {
        LoadList(index);
        ShowMessage(Lang(TextId::ListStaysUnused).arg(Lang(TextId::ListName) + QStringLiteral(" %1").arg(index + 1)));
    }
    m_pPager->UpdateTabStates();
}
