// The roam list page driven through its tabs, lists, buttons, level boxes
// and name box, checking the roam list table and the channels' references.
#include "pages/channels/ChannelPageFixture.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "pages/channels/RoamListFrm.h"
#include "common/controls/EntryList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <string>
#include <vector>

using namespace channel_test;

namespace {

// Builds a roam list record in use (in_use 0) on an all-FF base, so the member places past
// member_count stay 0xFFFF. The number is stored as given and need not match the record's place in
// the table, which lets a test plant a wrong one. Neither the name nor the members are checked
// against the size of their arrays, so the caller has to keep them short enough.
void MakeRoam(ROAM_LIST_DATA& r, int number, std::u16string_view name, std::initializer_list<int> members)
{
    FillFF(r);
    r.in_use = 0;
    r.level_a = 12;
    r.level_b = 0;
    r.value_c = 60;
    std::fill(std::begin(r.name), std::end(r.name), char16_t{0});
    std::copy(name.begin(), name.end(), r.name);
    r.list_number = static_cast<std::uint16_t>(number);
    r.member_count = 0;
    for (int m : members)
        r.members[r.member_count++] = static_cast<std::uint16_t>(m);
}

// Reads the numbers behind the rows in the order shown. Row 0 of the chosen list carries 0 and is
// no member, so a list whose one member is channel 6 reads {0, 6}.
std::vector<int> Data(const CEntryList* list)
{
    std::vector<int> v;
    for (int i = 0; i < list->Count(); ++i)
        v.push_back(list->Data(i));
    return v;
}

// Gives no members for a record that is not in use: a freed record is all FF, so its member_count
// is no real count and must not serve as the end of the range.
std::vector<int> Members(const ROAM_LIST_DATA& r)
{
    return std::vector<int>(r.members, r.members + (r.in_use == 0 ? r.member_count : 0));
}

// A test fills the channel and list tables first and calls Open afterwards, because the page loads
// its records there; the test that changes channels under an open page calls Refresh. The page is
// the last member and TearDown drops it explicitly, so it goes away while the config scope still
// stands.
class RoamPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.ClearChannels();
        config.ClearLists();
    }
    // The page offers a digital channel only when option3556 is set, so this makes a channel that
    // can become a member. It returns the record itself, which lets a test set roamList on the
    // same line.
    CHANNEL_DATA& Roaming(int n, std::u16string_view name)
    {
        CHANNEL_DATA& ch = config.PutDigital(n, name);
        ch.option3556 = 1;
        ch.scanList = 0;
        return ch;
    }
    // Clears the modified flag before the page exists, so a later check of it sees what this visit
    // did and not the set-up. If a page is still open, the new one is built before the assignment
    // destroys the old one.
    void Open()
    {
        g_bConfigModified = false;
        page = std::make_unique<CRoamListFrm>();
        page->resize(900, 700);
        page->InitialUpdate();
        page->show();
    }
    void TearDown() override { page.reset(); }
    // Takes the list number counted from 1 and returns the live record, so a check sees the bytes
    // the page wrote. A test that compares before and after must take a copy first.
    ROAM_LIST_DATA& List(int n) { return config.md().m_RoamLists[n - 1]; }
    CEntryList* Available() { return page->Lists()->Available(); }
    CEntryList* Chosen() { return page->Lists()->Chosen(); }
    QCheckBox* InUse() { return page->Pager()->InUseCheck(); }
    QLineEdit* Box(int id) { return page->Ctl<QLineEdit>(id); }
    QPushButton* Button(int id) { return page->Ctl<QPushButton>(id); }
    void Select(CEntryList* list, int row) { list->SetCurrentRow(row); }

    LanguageScope language;
    ScriptedPrompts prompts;
    ConfigScope config;
    std::unique_ptr<CRoamListFrm> page;
};

TEST_F(RoamPageTest, OnlyDigitalChannelsWithRoamingAreOffered)
{
    config.PutDigital(1, u"No roam").option3556 = 0;
    config.PutAnalog(2, u"Analog");
    Open();
    EXPECT_EQ(Available()->Count(), 0);
    // With no channel to offer the tick does not hold, and record 1 stays all FF.
    InUse()->click();
    EXPECT_FALSE(InUse()->isChecked());
    EXPECT_TRUE(AllFF(List(1)));
    page.reset();
    Roaming(3, u"Roam");
    Open();
    EXPECT_EQ(Data(Available()), (std::vector<int>{3}));
}

// Ticking a list shows the default values, but a roam list without members is not stored as in
// use, so the tick alone must leave the record untouched.
TEST_F(RoamPageTest, ATickedListWithoutChannelsStaysUnused)
{
    Roaming(1, u"R1");
    Open();
    ASSERT_TRUE(page->Pager()->GoToRecord(11));
    InUse()->click();
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_EQ(page->NameEdit()->text(), Text(5904) + " 11");
    // The level boxes show the stored byte less an offset: level A 12 - 120 = -108, level B 0 - 80
    // = -80. Value C is shown as stored.
    EXPECT_EQ(Box(CRoamListFrm::kIdLevelA)->text(), "-108");
    EXPECT_EQ(Box(CRoamListFrm::kIdLevelB)->text(), "-80");
    EXPECT_EQ(Box(CRoamListFrm::kIdValueC)->text(), "60");
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0}));
    EXPECT_TRUE(AllFF(List(11)));
    // Changing the tab stores the list being left; without members that still leaves the record
    // all FF.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(3));
    EXPECT_TRUE(AllFF(List(11)));
    EXPECT_FALSE(page->Pager()->Tabs()->IsTabEnabled(2));
}

// Level A runs from -120 to -80 and is stored plus 120, as 0 to 40; level B runs from -80 to -60
// and is stored plus 80, as 0 to 20. A number beyond an end goes to that end, so -130 becomes -120
// and is stored as 0. The rows share one page, so their order counts: the unreadable "x" leaves
// the -80 and 40 of the row before it.
TEST_F(RoamPageTest, LevelsAreClampedAndStoredWithTheirOffsets)
{
    Roaming(1, u"R1");
    MakeRoam(List(1), 1, u"L1", {1});
    Open();
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        std::uint8_t ROAM_LIST_DATA::*field;
        int stored;
    };
    const Case cases[] = {
        {CRoamListFrm::kIdLevelA, "-130", "-120", &ROAM_LIST_DATA::level_a, 0},
        {CRoamListFrm::kIdLevelA, "-79", "-80", &ROAM_LIST_DATA::level_a, 40},
        {CRoamListFrm::kIdLevelA, "x", "-80", &ROAM_LIST_DATA::level_a, 40},
        {CRoamListFrm::kIdLevelB, "-59", "-60", &ROAM_LIST_DATA::level_b, 20},
        {CRoamListFrm::kIdLevelB, "-95", "-80", &ROAM_LIST_DATA::level_b, 0},
        {CRoamListFrm::kIdLevelB, "-70", "-70", &ROAM_LIST_DATA::level_b, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Box(c.id)->setText(c.typed);
        // setText does not emit editingFinished, which Qt sends on Return or when the focus
        // leaves, so the test emits it to have the page check the text.
        emit Box(c.id)->editingFinished();
        EXPECT_EQ(Box(c.id)->text(), c.shown);
        page->StoreControls();
        EXPECT_EQ(List(1).*c.field, c.stored);
    }
    Box(CRoamListFrm::kIdValueC)->setText("250");
    emit Box(CRoamListFrm::kIdValueC)->editingFinished();
    page->StoreControls();
    EXPECT_EQ(List(1).value_c, 250);
}

TEST_F(RoamPageTest, AtMost127MembersInNumberOrder)
{
    for (int n = 1; n <= 130; ++n)
        Roaming(n, u"R" + ConfigScope::Digits(n));
    Open();
    InUse()->click();
    // Row 4 is channel 5. Adding it ahead of channels 1 to 4 shows that the stored order comes
    // from the numbers and not from the order of adding.
    Select(Available(), 4);
    Button(CRoamListFrm::kIdAdd)->click();
    for (int i = 0; i < 130; ++i) {
        Available()->clearSelection();  // the first entry then
        Button(CRoamListFrm::kIdAdd)->click();
    }
    // 127 members and the entry at row 0. After channel 5 the loop needs 126 clicks to fill the
    // list; the other four meet a disabled button, on which click() does nothing.
    EXPECT_EQ(Chosen()->Count(), 128);
    EXPECT_FALSE(Button(CRoamListFrm::kIdAdd)->isEnabled());
    page->StoreControls();
    EXPECT_EQ(List(1).member_count, 127);
    std::vector<int> expected;
    for (int n = 1; n <= 127; ++n)
        expected.push_back(n);
    EXPECT_EQ(Members(List(1)), expected);
    EXPECT_EQ(List(1).list_number, 1);
}

TEST_F(RoamPageTest, EmptyingAListFreesItAndItsReferences)
{
    Roaming(1, u"R1").roamList = 1;
    Roaming(2, u"R2").roamList = 1;
    Roaming(3, u"R3").roamList = 2;
    MakeRoam(List(1), 1, u"L1", {1, 2});
    MakeRoam(List(2), 2, u"L2", {3});
    TableNotes notes({ModelTable::RoamLists, ModelTable::DigitalChannels});
    Open();
    // Row 0 is no member, so row 2 is channel 2.
    Select(Chosen(), 2);
    Button(CRoamListFrm::kIdTakeOut)->click();
    EXPECT_EQ(Members(List(1)), (std::vector<int>{1}));
    EXPECT_EQ(config.md().m_Channels[0].roamList, 1);
    Button(CRoamListFrm::kIdTakeOut)->click();
    // Taking out the last member frees the record. The channels are cleared by their roamList
    // value and not by membership: channel 2 had already left the list, yet its reference goes
    // too, while channel 3 keeps its reference to list 2.
    EXPECT_TRUE(AllFF(List(1)));
    EXPECT_EQ(config.md().m_Channels[0].roamList, 0);
    EXPECT_EQ(config.md().m_Channels[1].roamList, 0);
    EXPECT_EQ(config.md().m_Channels[2].roamList, 2);
    EXPECT_FALSE(InUse()->isChecked());
    // One notification: the list and the channels that named it.
    EXPECT_EQ(notes.seen,
              (std::vector<std::uint32_t>{TableNotes::Bits({ModelTable::RoamLists, ModelTable::DigitalChannels})}));

    // The last list in use may be switched off.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    InUse()->click();
    EXPECT_TRUE(AllFF(List(2)));
    EXPECT_EQ(config.md().m_Channels[2].roamList, 0);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(RoamPageTest, MembersTheListDoesNotOfferLeaveItAtTheWriteBack)
{
    config.PutCaseTwins(3, 6);
    config.md().m_Channels[2].option3556 = 1;
    config.md().m_Channels[5].option3556 = 1;
    Roaming(8, u"Eight").roamList = 1;
    config.PutDigital(9, u"Nine").option3556 = 0;
    Roaming(10, u"Ten");
    MakeRoam(List(1), 1, u"L1", {6, 9});
    Open();
    // Member 9 has no roaming, so the page neither shows nor offers it, and the next store drops
    // it from the record.
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0, 6}));
    EXPECT_EQ(Data(Available()), (std::vector<int>{3, 8, 10}));
    page->StoreControls();
    EXPECT_EQ(Members(List(1)), (std::vector<int>{6}));
    // Adding and taking out write the members shown, in number order.
    Select(Available(), 2);
    Button(CRoamListFrm::kIdAdd)->click();
    Select(Available(), 0);
    Button(CRoamListFrm::kIdAdd)->click();
    page->StoreControls();
    EXPECT_EQ(Members(List(1)), (std::vector<int>{3, 6, 10}));
    // The rows are now 0, 3, 6 and 10, so row 2 is channel 6. Taking it out writes the record at
    // once, without a StoreControls call.
    Select(Chosen(), 2);
    Button(CRoamListFrm::kIdTakeOut)->click();
    EXPECT_EQ(Members(List(1)), (std::vector<int>{3, 10}));

    // A list whose members have all lost roaming shows in use without a
    // channel and is written back unused; its channels keep the reference.
    config.md().m_Channels[2].option3556 = 0;
    config.md().m_Channels[9].option3556 = 0;
    page->Refresh();
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0}));
    page->StoreControls();
    EXPECT_TRUE(AllFF(List(1)));
    // Channel 8 keeps its reference here, unlike when the last member is taken out with the
    // button: a write back that frees the list does not touch the channels.
    EXPECT_EQ(config.md().m_Channels[7].roamList, 1);
    EXPECT_FALSE(InUse()->isChecked());
}

// A member naming a channel no longer in use, a channel the page does not
// offer or a member listed again leaves the list when the list is written
// back, a visit's store included; a list left without members is written
// back unused (the channels naming it keep their reference).
TEST_F(RoamPageTest, MembersNamingNoChannelInUseLeaveTheListAtTheWriteBack)
{
    Roaming(1, u"R1");
    Roaming(2, u"R2");
    config.PutDigital(3, u"Plain").option3556 = 0;
    Roaming(4, u"R4").roamList = 2;
    // Of the six entries only the first 1 and the 2 survive: 5 and 3000 name no channel set up
    // here, 3 has no roaming, and the last 1 repeats a member.
    MakeRoam(List(1), 1, u"L1", {1, 5, 3, 3000, 2, 1});
    MakeRoam(List(2), 2, u"L2", {6, 7});
    const ROAM_LIST_DATA third = List(3);
    // The expected record starts as a copy of the stored one, so the comparison also proves that
    // name, levels and number are kept, and that the places given up are filled with 0xFFFF.
    ROAM_LIST_DATA want = List(1);
    want.member_count = 2;
    std::fill(std::begin(want.members), std::end(want.members), std::uint16_t{0xFFFF});
    want.members[0] = 1;
    want.members[1] = 2;
    Open();
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0, 1, 2}));
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&want, &List(1), sizeof want), 0);

    // List 2 names only channels not in use: shown in use without members,
    // written back unused when it is left.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0}));
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    EXPECT_TRUE(AllFF(List(2)));
    // The freed list's tab is disabled, but channel 4 still names list 2, because this too is a
    // write back and not a take-out.
    EXPECT_FALSE(page->Pager()->Tabs()->IsTabEnabled(1));
    EXPECT_EQ(config.md().m_Channels[3].roamList, 2);
    EXPECT_EQ(std::memcmp(&third, &List(3), sizeof third), 0);
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);

    // Nothing is left to repair: a second visit changes nothing.
    std::vector<ROAM_LIST_DATA> before(std::begin(config.md().m_RoamLists), std::end(config.md().m_RoamLists));
    Open();
    for (int tab : {1, 0})
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(tab));
    page->PageDeactivated();
    page->PageClosing();
    for (int k = 0; k < 255; ++k)
        EXPECT_EQ(std::memcmp(&before[k], &List(k + 1), sizeof(ROAM_LIST_DATA)), 0) << "list " << k + 1;
    EXPECT_FALSE(g_bConfigModified);

    // Shown and stored as the deactivation store: the page shows it unused.
    MakeRoam(List(1), 1, u"L1", {9});
    Open();
    page->PageDeactivated();
    EXPECT_TRUE(AllFF(List(1)));
    EXPECT_FALSE(InUse()->isChecked());
    EXPECT_TRUE(Box(CRoamListFrm::kIdName)->text().isEmpty());
}

// Channels 1 and 2 are members without roaming, so only 3 is shown and 126 more fit: 4 to 129. If
// the two hidden ones still counted, the list would be full at channel 127.
TEST_F(RoamPageTest, MembersNotOfferedLeaveAndFreeTheirPlaces)
{
    for (int n = 1; n <= 130; ++n)
        Roaming(n, u"R" + ConfigScope::Digits(n));
    config.md().m_Channels[0].option3556 = 0;
    config.md().m_Channels[1].option3556 = 0;
    MakeRoam(List(1), 1, u"L1", {1, 2, 3});
    Open();
    for (int i = 0; i < 130; ++i) {
        Available()->clearSelection();
        Button(CRoamListFrm::kIdAdd)->click();
    }
    EXPECT_EQ(Chosen()->Count(), 128);
    EXPECT_FALSE(Button(CRoamListFrm::kIdAdd)->isEnabled());
    page->StoreControls();
    EXPECT_EQ(List(1).member_count, 127);
    EXPECT_EQ(Members(List(1)).front(), 3);
    EXPECT_EQ(Members(List(1)).back(), 129);
}

// Values outside the boxes' ranges are shown as they are (level A 50 as -70, value C 5) and must
// survive loading, focus changes, tab changes and closing. The second list also has its members
// out of order, {2, 1}, and a visit must not sort them.
TEST_F(RoamPageTest, AVisitChangesNoByteOfWhatThePageCannotShow)
{
    Roaming(1, u"R1");
    Roaming(2, u"R2");
    config.PutDigital(3, u"Plain").option3556 = 0;
    struct Odd
    {
        std::uint8_t levelA, levelB;
        std::uint16_t valueC, listNumber;
        std::initializer_list<int> members;
    };
    // Levels and value out of range, a wrong list number (the members all
    // offered, each once: the members' own repairs are the test above).
    const Odd odd[] = {{50, 30, 5, 1, {1}}, {0, 20, 700, 9, {2, 1}}, {200, 255, 60, 3, {1, 2}}};
    for (int k = 0; k < 3; ++k) {
        MakeRoam(List(k + 1), odd[k].listNumber, u"L" + ConfigScope::Digits(k + 1), odd[k].members);
        List(k + 1).level_a = odd[k].levelA;
        List(k + 1).level_b = odd[k].levelB;
        List(k + 1).value_c = odd[k].valueC;
        List(k + 1).name[5] = u'x';  // a byte after the end mark
    }
    std::vector<ROAM_LIST_DATA> before(std::begin(config.md().m_RoamLists), std::end(config.md().m_RoamLists));
    Open();
    page->PageActivated();
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0, 1}));
    EXPECT_EQ(Box(CRoamListFrm::kIdLevelA)->text(), "-70");
    EXPECT_EQ(Box(CRoamListFrm::kIdValueC)->text(), "5");
    // Into each box and out again, without typing.
    for (int id : {CRoamListFrm::kIdLevelA, CRoamListFrm::kIdLevelB, CRoamListFrm::kIdValueC}) {
        Box(id)->setFocus();
        channel_test::Leave(Box(id));
    }
    // The page starts on list 1, so this order loads and leaves each of the three odd lists once.
    for (int tab : {1, 2, 0})
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(tab));
    page->PageDeactivated();
    page->PageClosing();
    for (int k = 0; k < 255; ++k)
        EXPECT_EQ(std::memcmp(&before[k], &List(k + 1), sizeof(ROAM_LIST_DATA)), 0) << "list " << k + 1;
    EXPECT_FALSE(g_bConfigModified);
}

// The rows build on each other: a column not edited in a row repeats what the row before left.
// Value C is held between 10 and 600, so 700 gives 600 and 3 gives 10. The wrong list number 7
// stays through all the edits.
TEST_F(RoamPageTest, OnlyTheEditedFieldIsWrittenAndValueCSnaps)
{
    Roaming(1, u"R1");
    MakeRoam(List(1), 7, u"L1", {1});
    List(1).level_a = 50;
    List(1).level_b = 30;
    List(1).value_c = 5;
    Open();
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        std::uint8_t levelA, levelB;
        std::uint16_t valueC;
    };
    // Each edit writes its own field; the others keep their odd values.
    const Case cases[] = {
        {CRoamListFrm::kIdValueC, "700", "600", 50, 30, 600},
        {CRoamListFrm::kIdValueC, "3", "10", 50, 30, 10},
        {CRoamListFrm::kIdLevelB, "-59", "-60", 50, 20, 10},
        {CRoamListFrm::kIdLevelA, "-130", "-120", 0, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Box(c.id)->setText(c.typed);
        emit Box(c.id)->editingFinished();
        EXPECT_EQ(Box(c.id)->text(), c.shown);
        page->StoreControls();
        EXPECT_EQ(List(1).level_a, c.levelA);
        EXPECT_EQ(List(1).level_b, c.levelB);
        EXPECT_EQ(List(1).value_c, c.valueC);
        EXPECT_EQ(List(1).list_number, 7);
    }
}

// Two visits to the same list: one without an edit leaves the flag clear, one with a rename sets
// it. The second Open clears the flag again, so the visits do not mix.
TEST_F(RoamPageTest, TheModifiedFlagOnlyAfterAChange)
{
    Roaming(1, u"R1");
    MakeRoam(List(1), 1, u"Alpha", {1});
    Open();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    page.reset();
    Open();
    page->NameEdit()->setText("Gamma");
    channel_test::Leave(page->NameEdit());
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

// A list in use whose stored name is empty keeps it: adding a channel and
// taking it out again gives it no default name and leaves the list as stored.
TEST_F(RoamPageTest, AnEmptyNameOfAListInUseStaysEmptyThroughAddAndTakeOut)
{
    Roaming(1, u"R1").roamList = 1;
    Roaming(2, u"R2");
    MakeRoam(List(1), 1, u"", {1});
    const ROAM_LIST_DATA stored = List(1);
    Open();
    EXPECT_TRUE(page->NameEdit()->text().isEmpty());
    Select(Available(), 0);
    Button(CRoamListFrm::kIdAdd)->click();
    EXPECT_TRUE(page->NameEdit()->text().isEmpty());
    // The last row is channel 2, just added. Channel 1 stays a member throughout, so the list is
    // not emptied and freed on the way, and the place channel 2 held must be 0xFFFF again for the
    // bytes to match.
    Select(Chosen(), Chosen()->Count() - 1);
    Button(CRoamListFrm::kIdTakeOut)->click();
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&List(1), &stored, sizeof stored), 0);
}

} // namespace
