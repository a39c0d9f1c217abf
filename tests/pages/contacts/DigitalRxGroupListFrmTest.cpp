// The group list page in its three modes, driven through its pager, list
// pair, buttons, in-use box and name box, checking the lists, the channels
// and the order lists.
#include "pages/contacts/ContactFixture.h"
#include "common/PageCommandIds.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "pages/PageCatalog.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "pages/contacts/GroupListRules.h"
#include "shell/PageCommands.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"
#include "common/controls/EntryList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest/QTest>

using namespace contact_test;
namespace CU = ContactRefs;
using CU::ListKind;

namespace {

// Reads the item data row by row from the top, so a comparison with an expected vector checks the
// order of the list as well as its content.
std::vector<int> Data(const CEntryList* list)
{
    std::vector<int> v;
    for (int i = 0; i < list->Count(); ++i)
        v.push_back(list->Data(i));
    return v;
}

// Holds one configuration and one page at a time. The members are declared so that destruction in
// reverse order also drops the page before the configuration it shows, and both before the prompts
// and the language scope.
class GroupListPage : public ::testing::Test
{
protected:
    // Can be called again in the middle of a test to start a case on a fresh configuration.
    // Opening a page is left to Open(), so a test can fill the tables first.
    void Configure(const RadioChoice& radio = {})
    {
        page.reset();
        // Drops the old configuration before the new one is built. A plain assignment from
        // make_unique would construct the second while the first still exists.
        config.reset();
        config = std::make_unique<ContactConfig>(radio);
    }
    void SetUp() override { Configure(); }
    void TearDown() override
    {
        page.reset();
        config.reset();
        // The mode is a global and outlives the fixture, so it goes back to 0 for whatever test
        // runs next.
        g_byRxGroupPageMode = 0;
    }
    // Mode 0 shows the DMR lists, 1 the PDT lists and 2 the MPT lists. The mode has to be set
    // before the page is constructed. The modified flag is cleared here too, so a later check of
    // it sees what this page did and not the test's own setup. Tests that open a second page reset
    // the first one beforehand.
    void Open(int mode)
    {
        g_bConfigModified = false;
        g_byRxGroupPageMode = static_cast<std::uint8_t>(mode);
        page = std::make_unique<CDigitalRxGroupListFrm>();
        page->resize(900, 700);
        page->show();
        page->InitialUpdate();
    }
    // Group contacts 1..n named "G<k>", id k.
    void Groups(int n)
    {
        for (int k = 1; k <= n; ++k)
            config->Contact(k, u"G" + ConfigScope::Digits(k), static_cast<std::uint32_t>(k), CU::kGroupCall, k);
    }
    CMachineData& md() { return config->md(); }
    CEntryList* Available() { return page->Lists()->Available(); }
    CEntryList* Members() { return page->Lists()->Chosen(); }
    QCheckBox* InUse() { return page->Pager()->InUseCheck(); }
    // Finds the row by its item data, because row positions shift as entries move between the two
    // lists.
    void Select(CEntryList* list, int value) { list->SetCurrentRow(CListPair::FindData(list, value)); }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ContactConfig> config;
    std::unique_ptr<CDigitalRxGroupListFrm> page;
};

// Fills the DMR, PDT and MPT tables once with entries that should pass and entries that should
// fail, then asks GroupListRules for the candidates of each kind. The expected values are compared
// in order, so sorting is checked along with filtering.
TEST_F(GroupListPage, CandidatesByMode)
{
    struct Case
    {
        const char* what;
        ListKind kind;
        int subType;
        int scheme;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"DMR: group and special calls in slot order", ListKind::Dmr, 0, 0, {2, 4}},
        {"PDT: group contacts not of number form 2, then monitor groups 1..8", ListKind::Pdt, 0, 0, {1, 1025, 1027}},
        {"PDT sub-type 50: individual numbers too", ListKind::Pdt, 50, 0, {1, 3, 1025, 1027}},
        {"PDT sub-type 52: individual numbers too", ListKind::Pdt, 52, 0, {1, 3, 1025, 1027}},
        {"MPT: call types 0 and 1 under the dial scheme", ListKind::Mpt, 0, 0, {1, 2}},
        {"MPT: the same under MPT1343", ListKind::Mpt, 0, 1, {1, 2}},
    };
    CMachineData& m = md();
    config->Contact(1, u"I", 1, CU::kIndividualCall, 1);
    config->Contact(2, u"G", 2, CU::kGroupCall, 2);
    config->Contact(3, u"A", CU::kAllCallId, CU::kAllCall, 3);
    config->Contact(4, u"S", CU::kFirstSpecialId, CU::kSpecialCall, 4);
    // Row 1 is a group contact that passes, row 2 fails on number form 2. Rows 3 and 4 have call
    // type 0: sub-types 50 and 52 let row 3 in with form 0, while row 4 with form 1 stays out.
    const struct { int type, form; } pdt[] = {{1, 0}, {1, 2}, {0, 0}, {0, 1}};
    // Every record is set to FF first, so the four rows written below are the ones in use and no
    // default contact can slip into the expected lists.
    for (auto& c : m.m_PdtContacts)
        FillFF(c);
    for (int i = 0; i < 4; ++i) {
        SetName(m.m_PdtContacts[i].name, 18, u"P" + ConfigScope::Digits(i + 1));
        m.m_PdtContacts[i].call_type = static_cast<std::uint8_t>(pdt[i].type);
        m.m_PdtContacts[i].number_form = static_cast<std::uint8_t>(pdt[i].form);
        m.m_PdtContacts[i].slot_number = static_cast<std::uint16_t>(i + 1);
    }
    for (auto& g : m.m_PdtMonitorGroups)
        FillFF(g);
    // A monitor group's candidate value is 1024 plus its number: groups 1 and 3 give 1025 and
    // 1027. Group 9 is in use too but lies past the eighth, so it must not appear.
    for (int g : {1, 3, 9})
        config->TrunkList(m.m_PdtMonitorGroups, g, u"M" + ConfigScope::Digits(g), {1});
    for (auto& c : m.m_MptWork.contacts)
        FillFF(c);
    // Each of the last two rows fails for one reason: row 3 has call type 2, and row 4 has an
    // accepted type but gets entry number 0xFFFF below. That leaves 1 and 2.
    const int mptTypes[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        SetName(m.m_MptWork.contacts[i].name, 16, u"T");
        m.m_MptWork.contacts[i].call_type = static_cast<std::uint8_t>(mptTypes[i]);
        m.m_MptWork.contacts[i].entry_number = static_cast<std::uint16_t>(i == 3 ? 0xFFFF : i + 1);
    }
    for (const Case& c : cases) {
        m.m_MptWork.numbering.scheme_selector = static_cast<std::uint8_t>(c.scheme);
        std::vector<int> got;
        for (const auto& candidate : GroupListRules::Candidates(m, c.kind, c.subType))
            got.push_back(candidate.value);
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // The page must offer what the rule returned for DMR. No list was set up, so no candidate is
    // held back as a member.
    Open(0);
    EXPECT_EQ(Data(Available()), (std::vector<int>{2, 4}));
}

// The limit depends on kind, model and band together. DMR stays at 16 even on QV465Id at band 3,
// where PDT and MPT rise to 512; the same model at band 0 or 1 falls back to 16, and so does QV465
// at band 3. QV442 gives 512 for MPT but 16 for PDT.
TEST_F(GroupListPage, MemberLimits)
{
    struct Case
    {
        ListKind kind;
        const char16_t* model;
        int band;
        int expected;
    };
    const Case cases[] = {
        {ListKind::Dmr, u"QV465", 0, 16},   {ListKind::Dmr, u"QV465Id", 3, 16},
        {ListKind::Pdt, u"QV442", 0, 16},   {ListKind::Mpt, u"QV442", 0, 512},
        {ListKind::Pdt, u"QV465Id", 3, 512}, {ListKind::Mpt, u"QV465Id", 3, 512},
        {ListKind::Pdt, u"QV465Id", 1, 16}, {ListKind::Mpt, u"QV465Id", 0, 16},
        {ListKind::Pdt, u"QV465", 3, 16},   {ListKind::Mpt, u"QV405", 0, 16},
        {ListKind::Pdt, u"ZN395Q", 0, 512},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupListRules::MemberLimit(c.kind, ModelCaps::Of(c.model), c.band), c.expected)
            << static_cast<int>(c.kind) << " " << QString::fromUtf16(c.model).toStdString() << " " << c.band;
    }
}

// Checks the limit of 16 twice: through the state of the button, and through AddMember() itself,
// which can be called while the button is disabled.
TEST_F(GroupListPage, FullListMovesNothingAndDisablesAdd)
{
    Groups(17);
    config->RxList(1, u"Full", {});
    // Appends straight to the record, with memberCount as both write index and running count. It
    // starts at 0 and ends at 15, one short of the limit, with contacts 16 and 17 left to add.
    for (int k = 1; k <= 15; ++k)
        md().m_RxGroupLists[0].members[md().m_RxGroupLists[0].memberCount++] = static_cast<std::uint16_t>(k);
    Open(0);
    ASSERT_EQ(Members()->Count(), 15);
    EXPECT_TRUE(page->AddButton()->isEnabled());
    // Nothing is selected first, so the test counts on the page having a current row among the
    // available contacts.
    page->AddButton()->click();
    EXPECT_EQ(Members()->Count(), 16);
    EXPECT_FALSE(page->AddButton()->isEnabled());
    // A direct call goes past the disabled button. The seventeenth contact must stay available and
    // the stored count must stay at 16.
    page->AddMember();
    EXPECT_EQ(Members()->Count(), 16);
    EXPECT_EQ(Available()->Count(), 1);
    EXPECT_EQ(md().m_RxGroupLists[0].memberCount, 16);
}

// Follows list 3 from unused to named and filled. Members keep the order in which they were added,
// while the available side keeps candidate order whatever the order of the moves.
TEST_F(GroupListPage, AddingNamesAnEmptyListAndRemovingReturnsInOrder)
{
    Groups(6);
    config->RxList(1, u"One", {1});
    Open(0);
    page->Pager()->GoToRecord(3);
    InUse()->click();
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_TRUE(AllFF(md().m_RxGroupLists[2])) << "a list switched on stays unused until a member comes";
    for (int v : {5, 2, 4}) {
        Select(Available(), v);
        page->AddButton()->click();
    }
    // The first member turns the unused record into a real list, which then gets the default name
    // made of the list word and its number.
    EXPECT_EQ(page->NameEdit()->text(), Text(90020) + " 3");
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[2]), (std::vector<int>{5, 2, 4}));
    Select(Members(), 2);
    page->RemoveButton()->click();
    EXPECT_EQ(Data(Members()), (std::vector<int>{5, 4}));
    // Contact 2 goes back between 1 and 3 instead of to the end. Contacts 5 and 4 are still
    // members and so are missing here.
    EXPECT_EQ(Data(Available()), (std::vector<int>{1, 2, 3, 6}));
    // Removing a member while others remain does not write the record by itself, so the test
    // stores the list explicitly before reading it.
    page->SaveCurrentList();
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[2]), (std::vector<int>{5, 4}));
    EXPECT_EQ(md().m_RxGroupLists[2].memberCount, 2);
}

// Taking out the sole member of list 2 must free the record and clear what refers to it: the
// channel's index for DMR, the order list for PDT and MPT. List 1 stays in use throughout, which
// is what allows list 2 to go.
TEST_F(GroupListPage, RemovingTheLastMemberFreesTheList)
{
    struct Case
    {
        int mode;
        std::vector<int> orderBefore;
        std::vector<int> orderAfter;
    };
    // Every occurrence of the freed list leaves the order, so {2, 1, 2} becomes {1}. An order of
    // just {2} would end up empty, and list 1, still in use, takes its place.
    const Case cases[] = {{0, {}, {}}, {1, {2, 1, 2}, {1}}, {1, {2}, {1}}, {2, {2, 1}, {1}}};
    for (const Case& c : cases) {
        Configure();
        CMachineData& m = md();
        Groups(3);
        // Contacts 1 to 3 are made valid candidates in the PDT and MPT tables as well, so the same
        // member numbers work in all three modes.
        for (int i = 0; i < 3; ++i) {
            FillFF(m.m_PdtContacts[i]);
            SetName(m.m_PdtContacts[i].name, 18, u"P" + ConfigScope::Digits(i + 1));
            m.m_PdtContacts[i].call_type = 1;
            m.m_PdtContacts[i].number_form = 0;
            m.m_PdtContacts[i].slot_number = static_cast<std::uint16_t>(i + 1);
            FillFF(m.m_MptWork.contacts[i]);
            SetName(m.m_MptWork.contacts[i].name, 16, u"T" + ConfigScope::Digits(i + 1));
            m.m_MptWork.contacts[i].call_type = 0;
            m.m_MptWork.contacts[i].entry_number = static_cast<std::uint16_t>(i + 1);
        }
        std::uint8_t* order = c.mode == 2 ? m.m_MptWork.group_order : m.m_PdtRxGroupOrder;
        if (c.mode == 0) {
            config->RxList(1, u"A", {1});
            config->RxList(2, u"B", {2});
        } else {
            // PDT and MPT lists share one record type, so a pointer to the right table lets both
            // modes run through the same code.
            PDT_GROUP_LIST_DATA* lists = c.mode == 1 ? m.m_PdtRxGroupLists : m.m_MptWork.group_lists;
            config->TrunkList(lists, 1, u"A", {1});
            config->TrunkList(lists, 2, u"B", {2});
        }
        for (std::size_t i = 0; i < c.orderBefore.size(); ++i)
            order[i] = static_cast<std::uint8_t>(c.orderBefore[i]);
        // Channel 7 refers to list 2, the one about to be freed. It is read back below as
        // m_Channels[6].
        config->Channel(7, 1, 2);
        Open(c.mode);
        page->Pager()->GoToRecord(2);
        page->RemoveButton()->click();
        EXPECT_FALSE(InUse()->isChecked());
        EXPECT_TRUE(page->NameEdit()->text().isEmpty());
        if (c.mode == 0) {
            EXPECT_TRUE(AllFF(m.m_RxGroupLists[1]));
            EXPECT_EQ(m.m_Channels[6].rxGroupListIndex, 0);
        } else {
            const PDT_GROUP_LIST_DATA* lists = c.mode == 1 ? m.m_PdtRxGroupLists : m.m_MptWork.group_lists;
            EXPECT_TRUE(AllFF(lists[1])) << c.mode;
            std::vector<int> got;
            // The order has 32 entries with 0xFF marking an empty one. Skipping these compares the
            // sequence of lists without depending on where the gaps are.
            for (int i = 0; i < 32; ++i)
                if (order[i] != 0xFF)
                    got.push_back(order[i]);
            EXPECT_EQ(got, c.orderAfter) << c.mode;
            EXPECT_EQ(m.m_Channels[6].rxGroupListIndex, 2) << "channels name DMR lists only";
        }
        // The last member of the only list in use stays.
        page->Pager()->GoToRecord(1);
        // List 1 is now the only one left, so the same click that freed list 2 must change nothing
        // here.
        page->RemoveButton()->click();
        EXPECT_EQ(Members()->Count(), 1);
        EXPECT_TRUE(InUse()->isChecked());
        page.reset();
    }
}

// Covers two refusals that put the old state back and show a message: switching off the only list
// in use, and leaving the name box without a name.
TEST_F(GroupListPage, InUseBoxKeepsTheLastListAndNamesAreChecked)
{
    Groups(4);
    config->RxList(1, u"One", {1});
    Open(0);
    InUse()->click();
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    // An unusedFlag of 0 means in use, so the record has to agree with the box that stayed
    // checked.
    EXPECT_EQ(md().m_RxGroupLists[0].unusedFlag, 0);
    // An empty name gives the old one back.
    QFocusEvent in(QEvent::FocusIn);
    // The focus event is sent by hand because setText() does not move the focus. It marks the
    // start of the edit, before the text changes, as a user entering the box would.
    QApplication::sendEvent(page->NameEdit(), &in);
    // Two blanks count as an empty name, so checking for a zero-length text would not be enough.
    page->NameEdit()->setText("  ");
    Leave(page->NameEdit());
    EXPECT_EQ(page->NameEdit()->text(), "One");
    EXPECT_EQ(prompts.MessageTexts().back(), Text(80029));
}

// Leaving the name box checks the whole table for equal names, not just the typed one. On a clash
// the edited list gets its old name back and the message gives the number of the later list of the
// pair.
TEST_F(GroupListPage, DuplicateNamesRestoreTheOldNameAndNameTheLaterList)
{
    struct Case
    {
        const char* what;
        bool pairBefore;  // lists 5 and 9 share a name
        int edited;
        QString typed;
        int named;
    };
    // In the second case "Fresh" clashes with nothing, yet lists 5 and 9 already share "L5". The
    // rename of list 3 is still refused, and the message names 9.
    const Case cases[] = {
        {"rename 3 to list 7's name", false, 3, "Seven", 7},
        {"a pair already in the file", true, 3, "Fresh", 9},
    };
    for (const Case& c : cases) {
        Configure();
        Groups(10);
        // Each list gets the contact of its own number as member, so all four are in use and their
        // names take part in the check.
        for (int n : {3, 5, 7, 9})
            config->RxList(n, n == 7 ? u"Seven" : u"L" + ConfigScope::Digits(n), {n});
        if (c.pairBefore)
            SetName(md().m_RxGroupLists[8].name, 17, u"L5");
        Open(0);
        page->Pager()->GoToRecord(c.edited);
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(page->NameEdit(), &in);
        page->NameEdit()->setText(c.typed);
        Leave(page->NameEdit());
        EXPECT_EQ(std::u16string(md().m_RxGroupLists[c.edited - 1].name), u"L3") << c.what;
        EXPECT_EQ(page->NameEdit()->text(), "L3") << c.what;
        EXPECT_EQ(prompts.MessageTexts().back(), QString::number(c.named) + " " + Text(90020) + Text(80020))
            << c.what;
        page.reset();
    }
}

// There are 32 lists, shown eight tabs at a time. The go-to box takes numbers from 1, while
// FirstShown() and Current() count from 0.
TEST_F(GroupListPage, PagingAndJumping)
{
    Groups(2);
    config->RxList(1, u"One", {1});
    Open(0);
    CRecordPager* pager = page->Pager();
    EXPECT_FALSE(pager->FirstButton()->isEnabled());
    EXPECT_FALSE(pager->PreviousButton()->isEnabled());
    EXPECT_TRUE(pager->NextButton()->isEnabled());
    pager->GoToEdit()->setText("20");
    QTest::keyClick(pager->GoToEdit(), Qt::Key_Return);
    // Number 20 is index 19. Its page starts at 16, the multiple of eight below it, so the tabs
    // read 17 to 24 and the current one is 19 - 16 = 3.
    EXPECT_EQ(pager->FirstShown(), 16);
    EXPECT_EQ(pager->Current(), 19);
    EXPECT_EQ(pager->Tabs()->tabText(0), Text(90020) + " 17");
    EXPECT_EQ(pager->Tabs()->tabText(7), Text(90020) + " 24");
    EXPECT_EQ(pager->Tabs()->currentIndex(), 3);
    // These are the nearest values outside 1 to 32. Both must leave the current list where it was.
    for (const char* bad : {"0", "33"}) {
        pager->GoToEdit()->setText(bad);
        QTest::keyClick(pager->GoToEdit(), Qt::Key_Return);
        EXPECT_EQ(pager->Current(), 19) << bad;
    }
    pager->LastButton()->click();
    // The last page starts at 32 - 8 = 24, and from there nothing leads further forward.
    EXPECT_EQ(pager->FirstShown(), 24);
    EXPECT_FALSE(pager->NextButton()->isEnabled());
    EXPECT_FALSE(pager->LastButton()->isEnabled());
    EXPECT_TRUE(pager->PreviousButton()->isEnabled());
}

// Separates the changes written at once (an added member, a list that becomes unused) from the one
// that waits (a removal that leaves members). Contact 2 is in both lists, since membership in one
// does not bar it from another.
TEST_F(GroupListPage, ShownListIsStoredOnEveryChange)
{
    Groups(3);
    config->RxList(1, u"One", {1});
    config->RxList(2, u"Two", {2});
    Open(0);
    // A removal that leaves members is stored when the tab is left.
    Select(Members(), 1);
    page->AddButton()->click();  // adds 2 -> stored at once
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{1, 2}));
    Select(Members(), 1);
    page->RemoveButton()->click();
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{1, 2}));
    // Tab indexes start at 0, so this shows list 2. Leaving list 1 is what writes the pending
    // removal.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{2}));
    Select(Members(), 2);
    page->RemoveButton()->click();  // list 2 becomes unused at once
    EXPECT_TRUE(AllFF(md().m_RxGroupLists[1]));
    // The records have already changed, but the modified flag is raised when the page closes, not
    // at each store.
    EXPECT_FALSE(g_bConfigModified);
    page->close();
    EXPECT_TRUE(g_bConfigModified);
}

// Paging away and back leaves the shown list and returns to it without altering it. Looking around
// must therefore not mark the configuration as modified.
TEST_F(GroupListPage, CloseWithoutChangeLeavesTheFlag)
{
    Groups(2);
    config->RxList(1, u"One", {1, 2});
    Open(0);
    page->Pager()->ShowNextPage();
    page->Pager()->ShowFirstPage();
    page->close();
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(GroupListPage, ContactChangedToIndividualIsNoLongerOffered)
{
    Groups(3);
    config->RxList(1, u"One", {1, 2});
    StandInPages pages({});
    Open(0);
    // The record gets its new type first. ApplyCallTypeChange() is then given the one-based
    // contact number and the previous type, and the tables it returns join the contact table in
    // the notification.
    md().m_DigitalContacts[1].call_type = CU::kIndividualCall;
    // The page watches the contact and list tables: the notification reloads it.
    NotifyModelChanges(TableSet{ModelTable::DigitalContacts} | CU::ApplyCallTypeChange(md(), 2, CU::kGroupCall));
    EXPECT_EQ(Data(Members()), (std::vector<int>{1}));
    // Contact 2 has left the members but must not turn up here either, since an individual call is
    // no candidate for a DMR list.
    EXPECT_EQ(Data(Available()), (std::vector<int>{3}));
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{1}));
}

// A file whose list holds the all call (contact 1, in use but neither a group
// nor a special call) beside a group contact: the page shows only the group
// contact, and the all call, no longer a candidate, is dropped at the next
// store (a look's deactivation), announced by the modified flag and gone
// from the saved file; a second look changes nothing.
TEST_F(GroupListPage, AMemberNoLongerACandidateIsDroppedAtTheNextStore)
{
    ConfigGlobalsGuard globals;
    config->Contact(1, u"All", CU::kAllCallId, CU::kAllCall, 1);
    config->Contact(2, u"G2", 2, CU::kGroupCall, 2);
    config->Contact(3, u"G3", 3, CU::kGroupCall, 3);
    config->RxList(1, u"One", {1, 2});
    config->Channel(5, 2, 1);
    TempDir dir("grouplistdrop");
    const std::u16string file = (dir.Path() / "lists.dat").u16string();
    // The list goes through a file before the page opens, so the assertion after the load shows
    // that it is the page, and not loading, that drops the all call.
    ASSERT_TRUE(md().SaveFile(file));
    ASSERT_TRUE(md().LoadFile(file));
    ASSERT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{1, 2})) << "the load keeps the list";

    Open(0);
    EXPECT_EQ(Data(Members()), (std::vector<int>{2}));
    EXPECT_EQ(Data(Available()), (std::vector<int>{3}));
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_EQ(page->NameEdit()->text(), "One");
    page->PageActivated();
    page->PageDeactivated();
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{2}));
    EXPECT_EQ(md().m_RxGroupLists[0].memberCount, 1);
    page->close();
    EXPECT_TRUE(g_bConfigModified) << "the drop is not announced";
    page.reset();

    ASSERT_TRUE(md().SaveFile(file));
    // Wipes the model, so the values checked after the load can only have come from the file.
    md().SetDefaults();
    ASSERT_TRUE(md().LoadFile(file));
    const RX_GROUP_LIST_DATA& list = md().m_RxGroupLists[0];
    EXPECT_EQ(list.unusedFlag, 0);
    EXPECT_EQ(std::u16string(list.name), u"One");
    EXPECT_EQ(contact_test::Members(list), (std::vector<int>{2}));
    EXPECT_EQ(list.memberCount, 1);
    EXPECT_EQ(md().m_DigitalContacts[0].call_type, CU::kAllCall) << "the contact itself stays";
    EXPECT_EQ(md().m_Channels[4].rxGroupListIndex, 1) << "the list stays in use and named";

    // A second look finds nothing to drop.
    const RX_GROUP_LIST_DATA before = list;
    Open(0);
    page->PageActivated();
    page->PageDeactivated();
    page->close();
    EXPECT_EQ(std::memcmp(&before, &list, sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
}

// One page class serves three commands, so switching modes must not lose an edit still waiting on
// the shown page. Each command is followed by a check of the kind and the caption.
TEST_F(GroupListPage, ListModeCommandStoresTheShownListBeforeTheNewPage)
{
    CPageRegistry::Instance().Register(kContactPageLibrary);
    Groups(3);
    config->RxList(1, u"One", {1, 3});
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    CPageHost host(&area);
    ASSERT_TRUE(host.RunPageCommand(ID_PAGE_RX_GROUP_LISTS));
    auto* shown = dynamic_cast<CDigitalRxGroupListFrm*>(host.FindPage("CDigitalRxGroupListFrm"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Kind(), ListKind::Dmr);
    EXPECT_EQ(QString::fromStdU16String(shown->PageCaption()), Text(3601));
    // A removal that leaves members waits for the next store of the list.
    CEntryList* members = shown->Lists()->Chosen();
    members->SetCurrentRow(CListPair::FindData(members, 3));
    shown->RemoveButton()->click();
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{1, 3}));
    // Switching to the PDT lists must first write the pending removal to the DMR record, which
    // turns {1, 3} into {1}.
    ASSERT_TRUE(host.RunPageCommand(ID_PAGE_PDT_GROUPS));
    EXPECT_EQ(contact_test::Members(md().m_RxGroupLists[0]), (std::vector<int>{1}));
    // The page is looked up again after each command instead of using the earlier pointer, which
    // belongs to the page shown before.
    auto* reopened = dynamic_cast<CDigitalRxGroupListFrm*>(host.FindPage("CDigitalRxGroupListFrm"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Kind(), ListKind::Pdt);
    EXPECT_EQ(QString::fromStdU16String(reopened->PageCaption()), Text(6530));
    ASSERT_TRUE(host.RunPageCommand(ID_PAGE_MPT_GROUPS));
    auto* mpt = dynamic_cast<CDigitalRxGroupListFrm*>(host.FindPage("CDigitalRxGroupListFrm"));
    ASSERT_NE(mpt, nullptr);
    EXPECT_EQ(mpt->Kind(), ListKind::Mpt);
    EXPECT_EQ(QString::fromStdU16String(mpt->PageCaption()), Text(7172));
    host.CloseAllPages();
}

} // namespace
