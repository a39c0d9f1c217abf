// On every list-pair page (zones, scan lists, roam lists, the leader
// priority call) the buttons follow the lists at every change: a search
// that leaves no channel disables Add, clearing it (by the keyboard) gives
// it back, and a selection, an Add and a Take out are followed at once.
#include "pages/channels/ChannelPageFixture.h"

#include "common/controls/EntryList.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/LdPriCallFrm.h"
#include "pages/channels/ListPairPage.h"
#include "pages/channels/RoamListFrm.h"
#include "pages/channels/ScanListFrm.h"
#include "pages/channels/ZoneSettingFrm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using namespace channel_test;

namespace {

template <std::size_t N>
void SetName(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy(text.begin(), text.end(), field);
}

struct LIST_PAIR_CASE
{
    const char* name;
    const char16_t* model;
    // Fills the configuration: channels offered and the first record in use
    // with the member channel 1 (or none).
    std::function<void(ConfigScope&)> fill;
    std::function<std::unique_ptr<CListPairPage>()> make;
};

void PrintTo(const LIST_PAIR_CASE& c, std::ostream* os) { *os << c.name; }

// Digital channels 1..5 with roaming (the roam list offers only those).
void RoamingChannels(ConfigScope& config)
{
    for (int n = 1; n <= 5; ++n) {
        CHANNEL_DATA& ch = config.PutDigital(n, u"Site " + ConfigScope::Digits(n));
        ch.option3556 = 1;
        ch.scanList = 0;
    }
}

const LIST_PAIR_CASE kCases[] = {
    {"Zones", u"QV465",
     [](ConfigScope& config) {
         RoamingChannels(config);
         ZONE_DATA& z = config.md().m_Zones[0];
         FillFF(z);
         z.in_use = 0;
         SetName(z.name, u"Zone 1");
         z.zone_number = 1;
         z.member_count = 1;
         z.members[0] = 1;
     },
     [] { return std::make_unique<CZoneSettingFrm>(); }},
    {"ScanLists", u"QV465",
     [](ConfigScope& config) {
         RoamingChannels(config);
         SCAN_LIST_DATA& s = config.md().m_ScanLists[0];
         CMachineData::NewScanList(s, 1, u"Scan 1");
         s.members[s.member_count++] = 1;
     },
     [] { return std::make_unique<CScanListFrm>(); }},
    {"RoamLists", u"QV465",
     [](ConfigScope& config) {
         RoamingChannels(config);
         ROAM_LIST_DATA& r = config.md().m_RoamLists[0];
         FillFF(r);
         r.in_use = 0;
         r.level_a = 12;
         r.level_b = 0;
         r.value_c = 60;
         SetName(r.name, u"Roam 1");
         r.list_number = 1;
         r.member_count = 1;
         r.members[0] = 1;
     },
     [] { return std::make_unique<CRoamListFrm>(); }},
    {"LeaderPriorityCall", u"QV435",
     [](ConfigScope& config) {
         RoamingChannels(config);
         LEADER_PRIORITY_CALL_DATA& block = config.md().m_LeaderPriorityCall;
         block.target = 0;
         block.auto_reset_time = 16;
         block.channel_count = 1;
         std::fill(std::begin(block.channels), std::end(block.channels), std::uint16_t{0xFFFF});
         block.channels[0] = 1;
     },
     [] { return std::make_unique<CLdPriCallFrm>(); }},
};

class ListPairButtons : public testing::TestWithParam<LIST_PAIR_CASE>
{
protected:
    void SetUp() override
    {
        RadioChoice radio;
        radio.model = GetParam().model;
        config = std::make_unique<ConfigScope>(radio);
        config->ClearChannels();
        config->ClearLists();
        GetParam().fill(*config);
        g_bConfigModified = false;
        page = GetParam().make();
        page->resize(1000, 700);
        page->InitialUpdate();
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    CEntryList* Available() { return page->Lists()->Available(); }
    CEntryList* Chosen() { return page->Lists()->Chosen(); }
    QLineEdit* Search() { return page->Lists()->SearchEdit(); }
    // Clicks an entry of a list, as the user selects it.
    static void ClickEntry(CEntryList* list, int row)
    {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ConfigScope> config;
    std::unique_ptr<CListPairPage> page;
};

TEST_P(ListPairButtons, FollowTheSearchAndTheSelectionAtEveryChange)
{
    // The members list may lead with a line of its own (the scan list's
    // selected channel): counts are taken from here.
    const int members = Chosen()->Count();
    ASSERT_GE(members, 1);
    ASSERT_EQ(Available()->Count(), 4);
    ASSERT_TRUE(page->AddButton()->isEnabled());

    // A search that leaves no channel: nothing to add.
    Search()->setFocus();
    QTest::keyClicks(Search(), "zzz");
    ASSERT_EQ(Available()->Count(), 0);
    EXPECT_FALSE(page->AddButton()->isEnabled());

    // The search cleared by the keyboard: every channel is back, and Add.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Search(), Qt::Key_Backspace);
    ASSERT_EQ(Available()->Count(), 4);
    EXPECT_TRUE(page->AddButton()->isEnabled());

    // A channel selected and added; the buttons follow each step.
    ClickEntry(Available(), 2);
    EXPECT_TRUE(page->AddButton()->isEnabled());
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    ASSERT_EQ(Chosen()->Count(), members + 1);
    EXPECT_TRUE(page->TakeOutButton()->isEnabled());

    // A search naming one channel only, which is then added: nothing is left
    // to add until the search is cleared.
    QTest::keyClicks(Search(), "Site 5");
    ASSERT_EQ(Available()->Count(), 1);
    EXPECT_TRUE(page->AddButton()->isEnabled());
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    ASSERT_EQ(Available()->Count(), 0);
    EXPECT_FALSE(page->AddButton()->isEnabled());
    Search()->selectAll();
    QTest::keyClick(Search(), Qt::Key_Delete);
    EXPECT_EQ(Available()->Count(), 2);
    EXPECT_TRUE(page->AddButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EveryListPairPage, ListPairButtons, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LIST_PAIR_CASE>& info) { return std::string(info.param.name); });

} // namespace
