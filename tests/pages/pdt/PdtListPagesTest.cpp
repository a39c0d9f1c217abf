// The group-list order, common contacts and monitor group pages driven
// through their boxes and buttons, checking the tables they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "common/controls/SubTabCtrl.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/ListPair.h"
#include "pages/pdt/PdtContactClusterListFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "pages/pdt/PdtUpkeep.h"
#include "shell/PageCommands.h"
#include "PdtFixture.h"
#include "common/controls/EntryList.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"

namespace {

using namespace pdt_test;

std::vector<int> DataOf(const CEntryList* list)
{
    std::vector<int> data;
    for (int i = 0; i < list->Count(); ++i)
        data.push_back(list->Data(i));
    return data;
}

template <typename Page>
class ListPage : public ::testing::Test
{
protected:
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<Page>();
        page->resize(800, 600);
        page->show();
        page->InitialUpdate();
    }
    void TearDown() override { page.reset(); }
    QPushButton* Button(int id) { return Form::Ctl<QPushButton>(page.get(), id); }
    CMachineData& md() { return config.md(); }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<Page> page;
};

// ---- Group-list order ----

class ClusterPage : public ListPage<CPdtContactClusterListFrm>
{
protected:
    void SetUp() override
    {
        saved = g_PdtListSelector;
        g_PdtListSelector = 1;
        std::memset(md().m_PdtRxGroupLists, 0xFF, sizeof md().m_PdtRxGroupLists);
        std::memset(md().m_PdtRxGroupOrder, 0xFF, sizeof md().m_PdtRxGroupOrder);
    }
    void TearDown() override
    {
        ListPage::TearDown();
        g_PdtListSelector = saved;
    }
    std::uint8_t saved = 0;
};

TEST_F(ClusterPage, ShowsTheOrderAndKeepsTheBoxesInNumberOrder)
{
    PutGroupList(md().m_PdtRxGroupLists[0], 1, u"One", {1});
    PutGroupList(md().m_PdtRxGroupLists[1], 2, u"Two", {1});
    PutGroupList(md().m_PdtRxGroupLists[4], 5, u"Five", {1});
    md().m_PdtRxGroupOrder[0] = 5;
    md().m_PdtRxGroupOrder[1] = 1;
    Show();
    EXPECT_EQ(DataOf(page->Available()), std::vector<int>{2});
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{5, 1}));
    EXPECT_EQ(page->Chosen()->Text(0), "Five");
    // Moves keep number order in the receiving box.
    PutGroupList(md().m_PdtRxGroupLists[2], 3, u"Three", {1});
    md().m_PdtRxGroupOrder[0] = 1;
    md().m_PdtRxGroupOrder[1] = 5;
    page.reset();
    Show();
    page->Available()->SetCurrentRow(1);  // "Three"
    Button(CPdtListSelectPage::kIdAdd)->click();
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{1, 3, 5}));
    // Up and Down reorder; the store writes the order.
    page->Chosen()->SetCurrentRow(2);
    Button(CPdtListSelectPage::kIdUp)->click();
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{1, 5, 3}));
    Button(CPdtListSelectPage::kIdDown)->click();
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{1, 3, 5}));
    page->PageDeactivated();
    EXPECT_EQ(md().m_PdtRxGroupOrder[1], 3);
    EXPECT_EQ(md().m_PdtRxGroupOrder[3], 0xFF);
    // Clear keeps the last chosen list and disables Delete and Clear.
    Button(CPdtListSelectPage::kIdClear)->click();
    EXPECT_EQ(DataOf(page->Chosen()), std::vector<int>{5});
    EXPECT_FALSE(Button(CPdtListSelectPage::kIdDelete)->isEnabled());
    EXPECT_FALSE(Button(CPdtListSelectPage::kIdClear)->isEnabled());
    Button(CPdtListSelectPage::kIdDelete)->click();
    EXPECT_EQ(page->Chosen()->Count(), 1);
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

// A chosen list is its own entry, by its number: another list of the same
// name (letter case aside) stays offered, and the chosen one is offered no
// more (taking the first entry of its name once left list 2 in both boxes,
// and adding and taking out an entry reordered the chosen box).
TEST_F(ClusterPage, AChosenListIsItsOwnEntryWhateverListsShareItsName)
{
    PutGroupList(md().m_PdtRxGroupLists[0], 1, u"Same", {1});
    PutGroupList(md().m_PdtRxGroupLists[1], 2, u"SAME", {1});
    PutGroupList(md().m_PdtRxGroupLists[2], 3, u"Other", {1});
    md().m_PdtRxGroupOrder[0] = 3;
    md().m_PdtRxGroupOrder[1] = 2;
    Show();
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{3, 2}));
    EXPECT_EQ(DataOf(page->Available()), std::vector<int>{1});
    page->Available()->SetCurrentRow(0);
    Button(CPdtListSelectPage::kIdAdd)->click();
    const int added = CListPair::FindData(page->Chosen(), 1);
    ASSERT_GE(added, 0);
    page->Chosen()->SetCurrentRow(added);
    Button(CPdtListSelectPage::kIdDelete)->click();
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{3, 2}));
}

TEST_F(ClusterPage, AVisitWritesTheOrderAsTheBoxShowsIt)
{
    // Entry 2 names list 7, which is not in use; byte 5 is a stray value.
    PutGroupList(md().m_PdtRxGroupLists[0], 1, u"One", {1});
    PutGroupList(md().m_PdtRxGroupLists[1], 2, u"Two", {1});
    md().m_PdtRxGroupOrder[0] = 1;
    md().m_PdtRxGroupOrder[1] = 7;
    md().m_PdtRxGroupOrder[5] = 200;
    std::uint8_t before[32];
    std::memcpy(before, md().m_PdtRxGroupOrder, sizeof before);
    Show();
    page->PageActivated();
    EXPECT_EQ(DataOf(page->Chosen()), std::vector<int>{1});
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(md().m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(md().m_PdtRxGroupOrder[1], 0xFF);
    EXPECT_EQ(md().m_PdtRxGroupOrder[5], 0xFF);
    EXPECT_TRUE(g_bConfigModified);
    g_bConfigModified = false;
    // An edit writes the order as shown.
    page.reset();
    Show();
    Button(CPdtListSelectPage::kIdAdd)->click();
    page->PageDeactivated();
    EXPECT_EQ(md().m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(md().m_PdtRxGroupOrder[1], 2);
    EXPECT_EQ(md().m_PdtRxGroupOrder[5], 0xFF);
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(ClusterPage, AddStopsAtThirtyTwoOrWhenNothingIsLeft)
{
    for (int k = 0; k < 32; ++k)
        PutGroupList(md().m_PdtRxGroupLists[k], k + 1, u"L" + std::u16string(1, static_cast<char16_t>(u'A' + k)), {1});
    for (int k = 0; k < 31; ++k)
        md().m_PdtRxGroupOrder[k] = static_cast<std::uint8_t>(k + 1);
    Show();
    QPushButton* add = Button(CPdtListSelectPage::kIdAdd);
    EXPECT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(page->Chosen()->Count(), 32);
    EXPECT_FALSE(add->isEnabled());
    // Opening and closing without an edit leaves the flag alone.
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
    page.reset();
    g_bConfigModified = false;
    Show();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(ClusterPage, TheMptCommandStoresThePdtOrderFirst)
{
    PutGroupList(md().m_PdtRxGroupLists[0], 1, u"One", {1});
    PutGroupList(md().m_PdtRxGroupLists[1], 2, u"Two", {1});
    md().m_PdtRxGroupOrder[0] = 1;
    std::memset(md().m_MptWork.group_lists, 0xFF, sizeof md().m_MptWork.group_lists);
    std::memset(md().m_MptWork.group_order, 0xFF, sizeof md().m_MptWork.group_order);
    PutGroupList(md().m_MptWork.group_lists[3], 4, u"Mpt Four", {1});
    md().m_MptWork.group_order[0] = 4;
    Show();
    Button(CPdtListSelectPage::kIdAdd)->click();
    // What the page host does for ID_PAGE_MPT_GROUP_LISTS: store, close, reopen.
    page->SaveShownList();
    page->PageClosing();
    EXPECT_EQ(md().m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(md().m_PdtRxGroupOrder[1], 2);
    page.reset();
    g_PdtListSelector = 2;
    Show();
    EXPECT_FALSE(page->ShowsPdtOrder());
    EXPECT_EQ(DataOf(page->Chosen()), std::vector<int>{4});
    EXPECT_EQ(page->Chosen()->Text(0), "Mpt Four");
    EXPECT_EQ(page->Available()->Count(), 0);
}

// ---- Common contacts ----

using CommonPage = ListPage<CPdtCommonContactFrm>;

TEST_F(CommonPage, EntriesThatAreNoLongerOfferedLeaveTheTable)
{
    ClearContacts(md());
    PutContact(md(), 1, 1, 80020900, 1);
    PutContact(md(), 2, 2, 80020901, 1);
    PutContact(md(), 3, 3, 32820200, 0);
    PutContact(md(), 4, 4, 80020902, 1, 2);
    std::memset(md().m_PdtCommonContacts, 0xFF, sizeof md().m_PdtCommonContacts);
    md().m_PdtCommonContacts[0].contact_slot = 3;
    md().m_PdtCommonContacts[1].contact_slot = 2;
    md().m_PdtCommonContacts[2].contact_slot = 4;
    Show();
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::PdtCommonContactsCaption));
    EXPECT_EQ(DataOf(page->Available()), std::vector<int>{1});
    EXPECT_EQ(DataOf(page->Chosen()), std::vector<int>{2});
    page->PageDeactivated();
    // A visit writes the table as the boxes show it: the individual (3) and
    // the group of number kind 2 (4) leave it.
    EXPECT_EQ(md().m_PdtCommonContacts[0].contact_slot, 2);
    EXPECT_EQ(md().m_PdtCommonContacts[1].contact_slot, 0xFFFF);
    EXPECT_EQ(md().m_PdtCommonContacts[2].contact_slot, 0xFFFF);
    // A second visit finds nothing to write.
    const std::vector<std::uint8_t> written(reinterpret_cast<const std::uint8_t*>(md().m_PdtCommonContacts),
                                            reinterpret_cast<const std::uint8_t*>(md().m_PdtCommonContacts)
                                                + sizeof md().m_PdtCommonContacts);
    page->PageDeactivated();
    EXPECT_TRUE(std::equal(written.begin(), written.end(),
                           reinterpret_cast<const std::uint8_t*>(md().m_PdtCommonContacts)));
    // An edit writes the list as shown: Delete can empty the table (the
    // entries no longer offered leave with it); Clear keeps one entry.
    Button(CPdtListSelectPage::kIdDelete)->click();
    EXPECT_EQ(page->Chosen()->Count(), 0);
    EXPECT_FALSE(Button(CPdtListSelectPage::kIdDelete)->isEnabled());
    page->PageDeactivated();
    EXPECT_TRUE(AllFF(md().m_PdtCommonContacts));
    Button(CPdtListSelectPage::kIdAdd)->click();
    Button(CPdtListSelectPage::kIdAdd)->click();
    Button(CPdtListSelectPage::kIdClear)->click();
    EXPECT_EQ(page->Chosen()->Count(), 1);
}

// The radio's list ends at the first empty place: a visit writes the table
// whole from the box, so that the contacts shown behind a gap are the ones
// the radio reads, and every byte but the slots is 0xFF.
TEST_F(CommonPage, AVisitWritesTheTableWholeAsTheBoxShowsIt)
{
    ClearContacts(md());
    PutContact(md(), 1, 1, 80020900, 1);
    PutContact(md(), 2, 2, 80020901, 1);
    std::memset(md().m_PdtCommonContacts, 0xFF, sizeof md().m_PdtCommonContacts);
    md().m_PdtCommonContacts[0].contact_slot = 2;
    std::memset(md().m_PdtCommonContacts[0].unused, 0, sizeof md().m_PdtCommonContacts[0].unused);
    md().m_PdtCommonContacts[3].contact_slot = 1;
    md().m_PdtCommonContacts[3].unused[5] = 7;
    Show();
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{2, 1}));
    page->PageDeactivated();
    page->PageClosing();
    PDT_COMMON_CONTACT_DATA expected[1024];
    std::memset(expected, 0xFF, sizeof expected);
    expected[0].contact_slot = 2;
    expected[1].contact_slot = 1;
    EXPECT_EQ(0, std::memcmp(expected, md().m_PdtCommonContacts, sizeof expected));
    EXPECT_TRUE(g_bConfigModified);
    // A second look changes nothing.
    page.reset();
    Show();
    EXPECT_EQ(DataOf(page->Chosen()), (std::vector<int>{2, 1}));
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(0, std::memcmp(expected, md().m_PdtCommonContacts, sizeof expected));
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(CommonPage, AddIsDisabledAtTheLimit)
{
    ClearContacts(md());
    for (int n = 1; n <= 1024; ++n)
        PutContact(md(), n, n, 80020900u + static_cast<std::uint32_t>(n), 1);
    std::memset(md().m_PdtCommonContacts, 0xFF, sizeof md().m_PdtCommonContacts);
    for (int n = 1; n <= 1023; ++n)
        md().m_PdtCommonContacts[n - 1].contact_slot = static_cast<std::uint16_t>(n);
    Show();
    QPushButton* add = Button(CPdtListSelectPage::kIdAdd);
    EXPECT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(page->Chosen()->Count(), 1024);
    EXPECT_FALSE(add->isEnabled());
}

// ---- Monitor groups ----

class MonitorPage : public ListPage<CPdtMoniGroupListFrm>
{
protected:
    void SetUp() override
    {
        ClearContacts(md());
        PutContact(md(), 1, 1, 80020900, 1);
        PutContact(md(), 2, 2, 80020901, 1);
        PutContact(md(), 3, 3, 80020902, 1, 2);  // not offered
        PutContact(md(), 4, 4, 32820200, 0);     // not offered
        PutContact(md(), 5, 5, 80020903, 1);
        std::memset(md().m_PdtMonitorGroups, 0xFF, sizeof md().m_PdtMonitorGroups);
        std::memset(md().m_PdtRxGroupLists, 0xFF, sizeof md().m_PdtRxGroupLists);
        std::memset(md().m_PdtRxGroupOrder, 0xFF, sizeof md().m_PdtRxGroupOrder);
    }
    QCheckBox* InUse() { return page->Pager()->InUseCheck(); }
    QLineEdit* Name() { return Form::Ctl<QLineEdit>(page.get(), CPdtMoniGroupListFrm::kIdName); }
    QComboBox* Select() { return Form::Ctl<QComboBox>(page.get(), CPdtMoniGroupListFrm::kIdSelect); }
};

TEST_F(MonitorPage, TabsAndTheContactsOffered)
{
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"Moni 1", {2});
    md().m_PdtMonitorGroups[0].member_list_flag = 1;
    Show();
    CSubTabCtrl* tabs = page->Pager()->Tabs();
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(0), "Moni 1");
    EXPECT_EQ(tabs->tabText(7), "Moni 8");
    EXPECT_FALSE(page->Pager()->NextButton()->isVisible());
    EXPECT_EQ(DataOf(page->Available()), (std::vector<int>{1, 5}));
    EXPECT_EQ(DataOf(page->Members()), std::vector<int>{2});
    EXPECT_TRUE(InUse()->isChecked());
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(MonitorPage, GroupSelectOffStoresNoMembers)
{
    Show();
    InUse()->click();
    EXPECT_EQ(Name()->text(), "Moni 1");
    EXPECT_EQ(Select()->currentIndex(), 1);
    // Group select on without members: still empty.
    EXPECT_TRUE(AllFF(md().m_PdtMonitorGroups[0]));
    Select()->setCurrentIndex(0);
    emit Select()->activated(0);
    page->PageDeactivated();
    const PDT_GROUP_LIST_DATA& g = md().m_PdtMonitorGroups[0];
    EXPECT_EQ(g.in_use, 0);
    EXPECT_EQ(FieldText(g.name), u"Moni 1");
    EXPECT_EQ(g.list_number, 1);
    EXPECT_EQ(g.member_list_flag, 0);
    EXPECT_EQ(g.member_count, 0xFFFF);
    EXPECT_EQ(g.members[0], 0xFFFF);
}

TEST_F(MonitorPage, MemberLimitByModelAndBand)
{
    struct CASE
    {
        const char16_t* model;
        int band;
        int limit;
    } cases[] = {{u"QV465", 0, 16}, {u"QV465Id", 3, 512}, {u"QV465Id", 1, 16}, {u"QV005", 0, 512}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString());
        g_strRadioModel = c.model;
        g_nRadioFreqNo = c.band;
        ClearContacts(md());
        for (int n = 1; n <= 40; ++n)
            PutContact(md(), n, n, 80020900u + static_cast<std::uint32_t>(n), 1);
        std::memset(md().m_PdtMonitorGroups, 0xFF, sizeof md().m_PdtMonitorGroups);
        Show();
        InUse()->click();
        QPushButton* add = Button(CPdtMoniGroupListFrm::kIdAdd);
        for (int k = 0; k < 20; ++k)
            add->click();
        EXPECT_EQ(page->Members()->Count(), std::min(c.limit, 20));
        EXPECT_EQ(md().m_PdtMonitorGroups[0].member_count, std::min(c.limit, 20));
        EXPECT_EQ(add->isEnabled(), c.limit > 20);
        page.reset();
    }
}

TEST_F(MonitorPage, AGroupThatEmptiesLeavesTheGroupLists)
{
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"First", {1});
    md().m_PdtMonitorGroups[0].member_list_flag = 1;
    PutGroupList(md().m_PdtMonitorGroups[2], 3, u"Third", {2});
    md().m_PdtMonitorGroups[2].member_list_flag = 1;
    PutGroupList(md().m_PdtRxGroupLists[0], 1, u"List 1", {1, 1027});
    PutGroupList(md().m_PdtRxGroupLists[1], 2, u"List 2", {1027});
    md().m_PdtRxGroupOrder[0] = 2;
    md().m_PdtRxGroupOrder[1] = 1;
    Show();
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(2));
    ASSERT_EQ(page->Pager()->Current(), 2);
    ASSERT_EQ(DataOf(page->Members()), std::vector<int>{2});
    Button(CPdtMoniGroupListFrm::kIdDelete)->click();
    EXPECT_TRUE(AllFF(md().m_PdtMonitorGroups[2]));
    EXPECT_EQ(md().m_PdtRxGroupLists[0].member_count, 1);
    EXPECT_EQ(md().m_PdtRxGroupLists[0].members[1], 0xFFFF);
    EXPECT_TRUE(AllFF(md().m_PdtRxGroupLists[1]));
    EXPECT_EQ(md().m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(md().m_PdtRxGroupOrder[1], 0xFF);
    EXPECT_FALSE(InUse()->isChecked());
    // The emptied group is off: Add stays closed and adds nothing that the
    // empty group would then drop.
    EXPECT_FALSE(Button(CPdtMoniGroupListFrm::kIdAdd)->isEnabled());
    page->OnAdd();
    EXPECT_EQ(page->Members()->Count(), 0);
    EXPECT_EQ(DataOf(page->Available()), (std::vector<int>{1, 2, 5}));
    EXPECT_TRUE(AllFF(md().m_PdtMonitorGroups[2]));
    // The last member of the only group in use stays.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    Button(CPdtMoniGroupListFrm::kIdDelete)->click();
    EXPECT_EQ(page->Members()->Count(), 1);
    EXPECT_EQ(md().m_PdtMonitorGroups[0].member_count, 1);
}

// A visit keeps the group-select byte 255 of a trunking file. A group with
// its member list on stores the members it shows, a look's store included
// (with the modified flag), and a member added and taken out again stores
// the same.
TEST_F(MonitorPage, AVisitStoresTheMembersShownAndKeepsTheGroupSelectByte)
{
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"Moni 1", {});
    md().m_PdtMonitorGroups[0].member_count = 0xFFFF;  // no member list
    // Contact 3 is a broadcast group and 4 an individual: neither is
    // offered; the second 1 is a repeat.
    PutGroupList(md().m_PdtMonitorGroups[1], 2, u"Second", {1, 3, 4, 1});
    md().m_PdtMonitorGroups[1].member_list_flag = 1;
    PDT_GROUP_LIST_DATA before[32];
    std::memcpy(before, md().m_PdtMonitorGroups, sizeof before);
    Show();
    page->PageActivated();
    EXPECT_EQ(Select()->currentIndex(), 0);
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(before, md().m_PdtMonitorGroups, sizeof before), 0);
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    EXPECT_EQ(DataOf(page->Members()), std::vector<int>{1});
    page->PageDeactivated();
    const PDT_GROUP_LIST_DATA looked = md().m_PdtMonitorGroups[1];
    EXPECT_EQ(looked.member_count, 1);
    EXPECT_EQ(looked.members[0], 1);
    EXPECT_EQ(looked.members[1], 0xFFFF);
    EXPECT_EQ(std::memcmp(looked.name, before[1].name, sizeof looked.name), 0);
    EXPECT_EQ(std::memcmp(&before[0], &md().m_PdtMonitorGroups[0], sizeof before[0]), 0);
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
    // Shown again on the same groups: a member added and taken out again.
    page.reset();
    std::memcpy(md().m_PdtMonitorGroups, before, sizeof before);
    Show();
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    page->Available()->SetCurrentRow(0);
    Button(CPdtMoniGroupListFrm::kIdAdd)->click();
    ASSERT_EQ(DataOf(page->Members()), (std::vector<int>{1, 2}));
    EXPECT_EQ(md().m_PdtMonitorGroups[1].member_count, 2);
    page->Members()->SetCurrentRow(1);
    Button(CPdtMoniGroupListFrm::kIdDelete)->click();
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&looked, &md().m_PdtMonitorGroups[1], sizeof looked), 0);
    EXPECT_EQ(md().m_PdtMonitorGroups[0].member_list_flag, 0xFF);
}

// A group in use whose members are none of them offered shows no member;
// renaming it stores the new name over the members it keeps.
TEST_F(MonitorPage, RenamingAGroupWhoseMembersAreAllUnavailableStoresTheName)
{
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"First", {3, 4});
    md().m_PdtMonitorGroups[0].member_list_flag = 1;
    PutGroupList(md().m_PdtMonitorGroups[1], 2, u"Second", {1});
    md().m_PdtMonitorGroups[1].member_list_flag = 1;
    PDT_GROUP_LIST_DATA want = md().m_PdtMonitorGroups[0];
    Show();
    ASSERT_TRUE(InUse()->isChecked());
    EXPECT_EQ(page->Members()->Count(), 0);
    EXPECT_EQ(Select()->currentIndex(), 1);
    // A visit keeps the group as it is.
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&want, &md().m_PdtMonitorGroups[0], sizeof want), 0);
    // Renamed: the name box is left, then the page is left.
    Name()->setFocus();
    QApplication::processEvents();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Name(), &in);
    Name()->setText("Renamed");
    Leave(Name());
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(FieldText(md().m_PdtMonitorGroups[0].name), u"Renamed");
    EXPECT_EQ(md().m_PdtMonitorGroups[0].member_count, 2);
    EXPECT_EQ(md().m_PdtMonitorGroups[0].members[0], 3);
    EXPECT_EQ(md().m_PdtMonitorGroups[0].members[1], 4);
    EXPECT_EQ(md().m_PdtMonitorGroups[0].in_use, 0);
    // Typed while the box keeps the focus, the deactivation store takes it.
    Name()->setText("Typed");
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(FieldText(md().m_PdtMonitorGroups[0].name), u"Typed");
    EXPECT_EQ(md().m_PdtMonitorGroups[0].members[1], 4);
    EXPECT_TRUE(g_bConfigModified);
    // Shown again, the page shows the new name.
    page.reset();
    Show();
    EXPECT_EQ(Name()->text(), "Typed");
    EXPECT_TRUE(InUse()->isChecked());
}

// Members are shown by their contacts' names, ignoring case: each member
// takes the first offered entry of its name still in the offered list, and a
// member whose name is not offered is left out.
TEST_F(MonitorPage, MembersTakeTheFirstOfferedEntryOfTheirName)
{
    ClearContacts(md());
    PutContact(md(), 1, 1, 80020900, 1, 0, u"Alpha");
    PutContact(md(), 2, 2, 80020901, 1, 0, u"ALPHA");
    PutContact(md(), 3, 3, 80020902, 1, 2, u"Hidden");  // not offered
    PutContact(md(), 5, 5, 80020903, 1, 0, u"Beta");
    PutContact(md(), 6, 6, 80020904, 1, 0, u"alpha");
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"Moni 1", {2, 3, 5, 1});
    md().m_PdtMonitorGroups[0].member_list_flag = 1;
    Show();
    EXPECT_EQ(DataOf(page->Members()), (std::vector<int>{2, 5, 1}));
    // "ALPHA" took contact 1's entry, "Alpha" contact 2's; contact 6 stays offered.
    EXPECT_EQ(DataOf(page->Available()), std::vector<int>{6});
    EXPECT_EQ(page->Available()->Text(0), "alpha");
}

TEST_F(MonitorPage, NamesAndEscape)
{
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"First", {1});
    md().m_PdtMonitorGroups[0].member_list_flag = 1;
    PutGroupList(md().m_PdtMonitorGroups[1], 2, u"Second", {2});
    md().m_PdtMonitorGroups[1].member_list_flag = 1;
    Show();
    Name()->setFocus();
    QApplication::processEvents();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Name(), &in);
    Name()->setText("Second");
    Leave(Name());
    EXPECT_EQ(prompts.MessageTexts(),
              QStringList{"2 " + Text(TextId::ListName) + Text(TextId::NameAlreadyUsed)});
    EXPECT_EQ(Name()->text(), "First");
    EXPECT_EQ(FieldText(md().m_PdtMonitorGroups[0].name), u"First");
    prompts.Clear();
    QApplication::sendEvent(Name(), &in);
    Name()->setText("");
    Leave(Name());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::NameEmpty)});
    EXPECT_EQ(Name()->text(), "First");
    // Escape closes the page.
    bool closed = false;
    QObject::connect(page.get(), &QObject::destroyed, [&] { closed = true; });
    QTest::keyClick(Name(), Qt::Key_Escape);
    EXPECT_TRUE(page->HasClosed() || closed);
}

} // namespace
