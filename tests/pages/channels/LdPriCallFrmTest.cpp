// The leader priority call page driven through its target combo, reset time
// box and channel lists, checking the block it writes.
#include "pages/channels/ChannelPageFixture.h"

#include "common/controls/ComboHelpers.h"
#include "pages/PageCatalog.h"
#include "pages/channels/LdPriCallFrm.h"
#include "common/controls/EntryList.h"
#include "common/TextIdsChannels.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <vector>

using namespace channel_test;

namespace {

std::vector<int> Data(const CEntryList* list)
{
    std::vector<int> v;
    for (int i = 0; i < list->Count(); ++i)
        v.push_back(list->Data(i));
    return v;
}

class LeaderPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.ClearChannels();
        CMachineData& md = config.md();
        for (DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
            FillFF(c);
        // Entries 1 individual, 2 group, 3 all call, 5 group; slot 3 free.
        const struct { int slot, entry, type; const char16_t* name; } contacts[] = {
            {0, 1, 0, u"Ind"}, {1, 2, 1, u"Grp"}, {2, 3, 2, u"All"}, {4, 5, 1, u"Grp5"}};
        for (const auto& c : contacts) {
            DIGITAL_CONTACT_DATA& d = md.m_DigitalContacts[c.slot];
            d.entry_number = static_cast<std::uint16_t>(c.entry);
            d.call_type = static_cast<std::uint8_t>(c.type);
            std::fill(std::begin(d.name), std::end(d.name), char16_t{0});
            std::u16string name = c.name;
            std::copy(name.begin(), name.end(), d.name);
        }
        LEADER_PRIORITY_CALL_DATA& block = md.m_LeaderPriorityCall;
        block.target = 2;
        block.auto_reset_time = 16;
        block.channel_count = 0;
        std::fill(std::begin(block.channels), std::end(block.channels), std::uint16_t{0xFFFF});
    }
    void Open()
    {
        g_bConfigModified = false;
        page = std::make_unique<CLdPriCallFrm>();
        page->resize(800, 600);
        page->InitialUpdate();
        page->show();
    }
    void TearDown() override { page.reset(); }
    LEADER_PRIORITY_CALL_DATA& Block() { return config.md().m_LeaderPriorityCall; }
    QComboBox* Target() { return page->Ctl<QComboBox>(CLdPriCallFrm::kIdTarget); }
    QLineEdit* Reset() { return page->Ctl<QLineEdit>(CLdPriCallFrm::kIdResetTime); }
    CEntryList* Available() { return page->Lists()->Available(); }
    CEntryList* Chosen() { return page->Lists()->Chosen(); }
    QPushButton* Button(int id) { return page->Ctl<QPushButton>(id); }
    void Select(CEntryList* list, int row) { list->SetCurrentRow(row); }

    LanguageScope language;
    ScriptedPrompts prompts;
    ConfigScope config{RadioChoice{u"QV435"}};
    std::unique_ptr<CLdPriCallFrm> page;
};

TEST_F(LeaderPageTest, TargetsAreIndividualAndGroupContacts)
{
    struct Case
    {
        std::uint32_t stored;
        int shownData;
        std::uint32_t written;
    };
    // "A target contact that no longer exists, or whose call type is other
    // than 0 and 1, shows the off entry and is written back as 0": an all
    // call, a free entry, a number out of range.
    const Case cases[] = {{2, 2, 2}, {5, 5, 5}, {1, 1, 1}, {3, 0, 0}, {4, 0, 0}, {0, 0, 0}, {600, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Block().target = c.stored;
        Open();
        std::vector<int> offered;
        for (int i = 0; i < Target()->count(); ++i)
            offered.push_back(ComboItemData(Target(), i));
        EXPECT_EQ(offered, (std::vector<int>{0, 1, 2, 5}));
        EXPECT_EQ(Target()->itemText(0), Text(90025));
        EXPECT_EQ(ComboGetSelData(Target()), c.shownData);
        page->StoreControls();
        EXPECT_EQ(Block().target, c.written);
        page.reset();
    }
    // Choosing an entry stores it.
    Block().target = 3;
    Open();
    Target()->setCurrentIndex(2);
    page->StoreControls();
    EXPECT_EQ(Block().target, 2u);
}

// A visit writes back a target the list cannot offer as 0 and sets the
// modified flag; a second visit changes nothing. Each row: the block's
// target as stored and the contact it names, and the block a visit leaves.
TEST_F(LeaderPageTest, AVisitWritesATargetTheListCannotOfferAsNone)
{
    struct Case
    {
        const char* name;
        std::uint32_t target;
        int contactType;  // of entry 5; -1: entry 5 not in use
        std::uint32_t written;
    };
    const Case cases[] = {
        {"a group contact", 5, 1, 5},
        {"an individual contact", 5, 0, 5},
        {"an all call", 5, 2, 0},
        {"a call type beyond the list", 5, 7, 0},
        {"a contact gone", 5, -1, 0},
        {"no target", 0, -1, 0},
    };
    config.PutDigital(1, u"D1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DIGITAL_CONTACT_DATA& contact = config.md().m_DigitalContacts[4];
        contact.entry_number = c.contactType < 0 ? 0xFFFF : 5;
        contact.call_type = static_cast<std::uint8_t>(c.contactType < 0 ? 0xFF : c.contactType);
        Block().target = c.target;
        Block().auto_reset_time = 7;
        Block().channel_count = 1;
        Block().channels[0] = 1;
        LEADER_PRIORITY_CALL_DATA expected = Block();
        expected.target = c.written;
        for (int visit = 0; visit < 2; ++visit) {
            Open();
            page->PageActivated();
            page->PageDeactivated();
            page->PageClosing();
            page.reset();
            EXPECT_EQ(std::memcmp(&expected, &Block(), sizeof expected), 0) << visit;
            EXPECT_EQ(g_bConfigModified, c.target != c.written && visit == 0) << visit;
        }
    }
}

// On a damaged or foreign block a visit without an edit keeps every byte:
// channel numbers the list cannot show, a count above 16 and a tail that is
// not 0xFFFF. Adding a channel writes the list as shown.
// Places holding no channel number (and a count above 16) are not shown and
// leave the list at a visit's store, with the modified flag; a second visit
// changes nothing.
TEST_F(LeaderPageTest, AVisitDropsChannelNumbersTheListCannotShow)
{
    config.PutDigital(1, u"D1");
    config.PutDigital(2, u"D2");
    LEADER_PRIORITY_CALL_DATA& block = Block();
    block.target = 2;
    block.channel_count = 18;
    for (int i = 0; i < 16; ++i)
        block.channels[i] = static_cast<std::uint16_t>(i == 0 ? 2 : 3000 + i);
    Open();
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{2}));
    page->PageActivated();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(block.channel_count, 1);
    EXPECT_EQ(std::vector<int>(block.channels, block.channels + 16),
              (std::vector<int>{2, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(block.target, 2u);
    EXPECT_TRUE(g_bConfigModified);
    page.reset();
    const LEADER_PRIORITY_CALL_DATA before = block;
    Open();
    page->PageActivated();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(std::memcmp(&before, &block, sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
    page.reset();
    Open();
    Button(CLdPriCallFrm::kIdAdd)->click();
    page->PageClosing();
    EXPECT_EQ(block.channel_count, 2);
    EXPECT_EQ(std::vector<int>(block.channels, block.channels + 3), (std::vector<int>{1, 2, 0xFFFF}));
    EXPECT_EQ(block.target, 2u);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(LeaderPageTest, ResetTimeShownInSecondsAndRefusedOutsideItsRange)
{
    Open();
    EXPECT_EQ(Reset()->text(), "8.0");
    struct Case
    {
        const char* typed;
        const char* shown;
        int stored;
        bool refused;
    };
    const Case cases[] = {{"2.5", "2.5", 5, false}, {"200", "2.5", 5, true},  {"0.2", "2.5", 5, true},
                          {"abc", "2.5", 5, true},  {"30", "30.0", 60, false}, {"0.5", "0.5", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.Clear();
        Reset()->setText(c.typed);
        emit Reset()->editingFinished();
        EXPECT_EQ(Reset()->text(), c.shown);
        EXPECT_EQ(prompts.MessageTexts(), c.refused ? QStringList{Text(TextId::LeaderResetTimeRange)} : QStringList{});
        page->StoreControls();
        EXPECT_EQ(Block().auto_reset_time, c.stored);
    }
}

// A stored reset time outside the range shows whole, as the store keeps it:
// a visit, the box left untyped and the box typed again as shown keep the
// byte; a time typed in the range is stored, and the old text typed back is
// refused as any number outside the range is.
TEST_F(LeaderPageTest, AStoredResetTimeOutsideTheRangeShowsWholeAndIsKept)
{
    struct Case
    {
        int kept;           // the stored value outside the range
        const char* shown;  // what the box shows for it
    };
    const Case cases[] = {{0xFF, "127.5"}, {0, "0.0"}, {61, "30.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        page.reset();
        prompts.Clear();
        g_bConfigModified = false;
        Block().auto_reset_time = static_cast<std::uint8_t>(c.kept);
        Open();
        ASSERT_EQ(Reset()->text(), c.shown);
        emit Reset()->editingFinished();
        page->StoreControls();
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
        EXPECT_EQ(Block().auto_reset_time, c.kept);
        // Typed again as shown: refused, the box and the byte as they were.
        Reset()->setFocus();
        Reset()->selectAll();
        QTest::keyClicks(Reset(), c.shown);
        emit Reset()->editingFinished();
        page->StoreControls();
        EXPECT_EQ(Reset()->text(), c.shown);
        EXPECT_EQ(Block().auto_reset_time, c.kept);
        Reset()->setText("4");
        emit Reset()->editingFinished();
        page->StoreControls();
        EXPECT_EQ(Block().auto_reset_time, 8);
        prompts.Clear();
        Reset()->setText(c.shown);
        emit Reset()->editingFinished();
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::LeaderResetTimeRange)});
        page->StoreControls();
        EXPECT_EQ(Reset()->text(), "4.0");
        EXPECT_EQ(Block().auto_reset_time, 8);
        page.reset();
        Open();
        EXPECT_EQ(Reset()->text(), "4.0");
    }
}

TEST_F(LeaderPageTest, ChannelsInNumberOrderAtMostSixteen)
{
    for (int n = 1; n <= 20; ++n)
        config.PutDigital(n, u"D" + ConfigScope::Digits(n));
    config.PutAnalog(21, u"Analog");
    Open();
    EXPECT_EQ(Available()->Count(), 20);
    // Add 9, 3, 12 in that order: the list keeps number order.
    for (int n : {9, 3, 12}) {
        Select(Available(), CListPair::FindData(Available(), n));
        Button(CLdPriCallFrm::kIdAdd)->click();
    }
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{3, 9, 12}));
    for (int i = 0; i < 20; ++i) {
        Available()->clearSelection();
        Button(CLdPriCallFrm::kIdAdd)->click();
    }
    EXPECT_EQ(Chosen()->Count(), 16);
    EXPECT_FALSE(Button(CLdPriCallFrm::kIdAdd)->isEnabled());
    page->StoreControls();
    EXPECT_EQ(Block().channel_count, 16);
    EXPECT_EQ(std::vector<int>(Block().channels, Block().channels + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(std::is_sorted(Block().channels, Block().channels + 16));
    // Take out returns the channel in number order.
    Select(Chosen(), 1);
    Button(CLdPriCallFrm::kIdTakeOut)->click();
    EXPECT_EQ(Data(Available()).front(), 2);
    EXPECT_TRUE(Button(CLdPriCallFrm::kIdAdd)->isEnabled());
}

TEST_F(LeaderPageTest, ADeletedDigitalChannelIsNoLongerOffered)
{
    config.PutDigital(1, u"D1");
    config.PutDigital(2, u"D2");
    Open();
    EXPECT_EQ(Data(Available()), (std::vector<int>{1, 2}));
    NotifyModelChanges(ChannelRefs::DeleteChannel(config.md(), ChannelTable::Kind::Digital, 2).changed);
    EXPECT_EQ(Data(Available()), (std::vector<int>{1}));
}

TEST_F(LeaderPageTest, ModifiedFlagOnlyAfterAChange)
{
    config.PutDigital(1, u"D1");
    Open();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    page.reset();
    Open();
    Button(CLdPriCallFrm::kIdAdd)->click();
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Block().channel_count, 1);
    EXPECT_EQ(Block().channels[0], 1);

    // Another model has no leader priority call: the page writes nothing.
    page.reset();
    g_strRadioModel = u"QV005";
    const LEADER_PRIORITY_CALL_DATA before = Block();
    Open();
    Button(CLdPriCallFrm::kIdTakeOut)->click();
    page->PageClosing();
    EXPECT_EQ(std::memcmp(&before, &Block(), sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
}

} // namespace
