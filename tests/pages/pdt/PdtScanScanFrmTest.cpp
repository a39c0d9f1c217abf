// The hunting parameters page driven through its controls: the defaults of a
// new configuration, the dBm clamps, the group switches, the third group of
// each family with its margin written to both bytes, and the bytes the page
// never touches.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <memory>

#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "support/PageByRow.h"
#include "PdtFixture.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
// The page's control ids (its controls' object names); the page is declared
// as data and opened by its catalogue row.
namespace Page {
// Each of the three groups has a switch, a level, a time and a margin. Group A adds a second
// level, group B an extra level with its own switch, and group C a count.
constexpr int kIdChoice = 1911;
constexpr int kIdPlan = 3726;
constexpr int kIdGroupC = 1916;
constexpr int kIdAOn = 1919;
constexpr int kIdALevel = 1906;
constexpr int kIdATime = 1909;
constexpr int kIdAMargin = 1913;
constexpr int kIdASecondLevel = 1921;
constexpr int kIdBOn = 1929;
constexpr int kIdBLevel = 1931;
constexpr int kIdBTime = 1934;
constexpr int kIdBMargin = 1948;
constexpr int kIdBExtraOn = 1943;
constexpr int kIdBExtraLevel = 1945;
constexpr int kIdCOn = 1922;
constexpr int kIdCLevel = 1924;
constexpr int kIdCTime = 1927;
constexpr int kIdCMargin = 1938;
constexpr int kIdCCount = 1941;
} // namespace Page

// Tests plant bytes through Block(), call Reopen to have them shown, act on the controls, then
// call StoreControls and read the block again. There is no SetUp, so each test must call Open
// first.
class PdtScanScanPage : public ::testing::Test
{
protected:
    void Open(std::uint8_t subType = 18)
    {
        page.reset();
        // Released before the next one is built. The assignment alone would keep the old
        // configuration alive until the new one was complete.
        config.reset();
        config = std::make_unique<PdtConfig>(subType);
        Reopen();
    }
    // Keeps the configuration, so whatever a test wrote into the block is what the new page loads.
    void Reopen()
    {
        page.reset();
        page = MakePageByRow<CFormPage>("CPdtScanScanFrm");
        ASSERT_NE(page, nullptr);
        page->InitialUpdate();
    }
    void TearDown() override
    {
        // Done here and not left to the destructor, because language is declared last and would
        // otherwise be destroyed before the page.
        page.reset();
        config.reset();
    }
    template <typename T = QLineEdit>
    T* Ctl(int id)
    {
        return Form::Ctl<T>(page.get(), id);
    }
    // setText does not emit editingFinished, and the page corrects a number on that signal, so it
    // is sent by hand.
    void Type(int id, const QString& text)
    {
        Ctl(id)->setText(text);
        emit Ctl(id)->editingFinished();
    }
    QString Shown(int id) { return Ctl(id)->text(); }
    // The reference points into the current configuration and must not be held across Open, which
    // replaces it.
    PDT_HUNT_PARAM_DATA& Block() { return config->md().m_PdtScanSettings.hunting; }
    const std::uint8_t* Bytes() { return reinterpret_cast<const std::uint8_t*>(&Block()); }

    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<CFormPage> page;
    LanguageScope language;
};

TEST_F(PdtScanScanPage, NewConfigurationShowsTheDefaultsOfBothFamilies)
{
    for (std::uint8_t subType : {18, 50}) {
        SCOPED_TRACE(subType);
        Open(subType);
        EXPECT_EQ(Ctl<QComboBox>(Page::kIdChoice)->currentText(), Text(TextId::PdtHuntChoice0));
        struct { int id; const char* text; } shown[] = {
            {Page::kIdALevel, "-95"}, {Page::kIdATime, "3"}, {Page::kIdAMargin, "6"}, {Page::kIdASecondLevel, "-105"},
            {Page::kIdBLevel, "-100"}, {Page::kIdBTime, "3"}, {Page::kIdBMargin, "10"}, {Page::kIdBExtraLevel, "-115"},
            {Page::kIdCLevel, "-100"}, {Page::kIdCTime, "5"}, {Page::kIdCMargin, "6"}, {Page::kIdCCount, "2"},
        };
        for (const auto& s : shown)
            EXPECT_EQ(Shown(s.id), s.text) << s.id;
        for (int id : {Page::kIdAOn, Page::kIdBOn, Page::kIdBExtraOn, Page::kIdCOn})
            EXPECT_FALSE(Ctl<QCheckBox>(id)->isChecked()) << id;
        QComboBox* plan = Ctl<QComboBox>(Page::kIdPlan);
        const bool tier3 = subType == 50;
        // The page itself is never shown, so isVisible would be false throughout. isVisibleTo
        // tells whether the control would appear along with the page.
        EXPECT_EQ(plan->isVisibleTo(page.get()), tier3);
        // Tier III offers one channel plan more than PDT.
        EXPECT_EQ(plan->count(), tier3 ? 3 : 2);
        EXPECT_EQ(plan->currentText(), Text(TextId::PdtPlanFixed));
        // Tier III: group C is its margin alone, enabled with its box off.
        for (int id : {Page::kIdCOn, Page::kIdCLevel, Page::kIdCTime, Page::kIdCCount})
            EXPECT_EQ(Ctl<QWidget>(id)->isVisibleTo(page.get()), !tier3) << id;
        // On PDT the margin follows the group's box, which is off by default. Tier III hides that
        // box, so the margin must not depend on it.
        EXPECT_EQ(Ctl(Page::kIdCMargin)->isEnabled(), tier3);
        EXPECT_EQ(Ctl<QWidget>(Page::kIdGroupC)->property("title").toString(),
                  Text(tier3 ? TextId::PdtHuntGroupCTierThree : TextId::PdtHuntGroupC));
    }
}

TEST_F(PdtScanScanPage, TypedNumbersAreBroughtIntoTheirRanges)
{
    Open();
    // Turns on all four switches, so the fields under test are enabled.
    Block().switches = 0x0F;
    // A level is stored as dBm plus 150: 20 - 150 = -130.
    Block().b_level = 20; // -130 dBm
    Reopen();
    EXPECT_EQ(Shown(Page::kIdBLevel), "-130");
    struct { int id; const char* typed; const char* shown; } cases[] = {
        {Page::kIdALevel, "-140", "-130"}, {Page::kIdALevel, "-50", "-60"}, {Page::kIdALevel, "x", "-60"},
        {Page::kIdCLevel, "-77", "-77"},   {Page::kIdCMargin, "40", "30"},  {Page::kIdBMargin, "3", "5"},
        {Page::kIdCTime, "601", "600"},    {Page::kIdCCount, "9", "7"},     {Page::kIdATime, "0", "1"},
    };
    // The cases run in order on one page. The "x" follows -50, which was brought to -60, and the
    // last entry for each field is what gets stored below.
    for (const auto& c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(Shown(c.id), c.shown) << c.id << " " << c.typed;
    }
    page->StoreControls();
    // -60 + 150 = 90, and likewise -77 + 150 = 73 for group C.
    EXPECT_EQ(Block().a_level, 90);
    EXPECT_EQ(Block().c_level, 73);
    EXPECT_EQ(Block().b_margin, 5);
    EXPECT_EQ(Block().c_time, 600);
    EXPECT_EQ(Block().c_count, 7);
    EXPECT_EQ(Block().a_time, 1);
}

TEST_F(PdtScanScanPage, GroupSwitchesEnableTheirFieldsAndGroupBTakesItsExtraLevelAlong)
{
    Open();
    // The low four bits check the boxes. The high four have no box and are set to show that
    // storing keeps them.
    Block().switches = 0xF0 | 0x0F;
    Reopen();
    for (int id : {Page::kIdALevel, Page::kIdBLevel, Page::kIdBExtraLevel, Page::kIdCLevel})
        EXPECT_TRUE(Ctl(id)->isEnabled()) << id;
    // Turning group B off must also clear and disable the extra level's box, which is not clicked
    // here.
    Ctl<QCheckBox>(Page::kIdBOn)->click();
    EXPECT_FALSE(Ctl<QCheckBox>(Page::kIdBExtraOn)->isChecked());
    EXPECT_FALSE(Ctl<QCheckBox>(Page::kIdBExtraOn)->isEnabled());
    for (int id : {Page::kIdBLevel, Page::kIdBTime, Page::kIdBMargin, Page::kIdBExtraLevel})
        EXPECT_FALSE(Ctl(id)->isEnabled()) << id;
    Ctl<QCheckBox>(Page::kIdAOn)->click();
    EXPECT_FALSE(Ctl(Page::kIdAMargin)->isEnabled());
    Ctl<QCheckBox>(Page::kIdCOn)->click();
    EXPECT_FALSE(Ctl(Page::kIdCCount)->isEnabled());
    page->StoreControls();
    // Bits 0-3 follow the boxes, bits 4-7 are kept.
    EXPECT_EQ(Block().switches, 0xF0);
    // Group B back on: its extra level stays off until asked for.
    Ctl<QCheckBox>(Page::kIdBOn)->click();
    EXPECT_TRUE(Ctl<QCheckBox>(Page::kIdBExtraOn)->isEnabled());
    // The extra level needs both boxes: group B's to make its own box usable, and its own to
    // enable the edit.
    EXPECT_FALSE(Ctl(Page::kIdBExtraLevel)->isEnabled());
    Ctl<QCheckBox>(Page::kIdBExtraOn)->click();
    EXPECT_TRUE(Ctl(Page::kIdBExtraLevel)->isEnabled());
}

TEST_F(PdtScanScanPage, GroupCMarginIsWrittenToBothBytesAndUntouchedBytesStay)
{
    for (std::uint8_t subType : {18, 20, 50, 52}) {
        SCOPED_TRACE(subType);
        Open(subType);
        std::uint8_t* raw = reinterpret_cast<std::uint8_t*>(&Block());
        // Distinct marks in bytes the page does not edit, so a stray write is reported with its
        // index. They are planted before the named fields are set.
        for (int i : {1, 2, 3, 4, 5, 15, 17, 18, 19})
            raw[i] = static_cast<std::uint8_t>(0x30 + i);
        for (int i = 26; i < 48; ++i)
            raw[i] = static_cast<std::uint8_t>(i);
        Block().switches = 0x02; // group C on (a Tier III page keeps the bit)
        // The two margins differ on purpose: the number shown tells which byte the family reads, 9
        // on Tier III and 11 on PDT.
        Block().c_margin_tier3 = 9;
        Block().c_margin = 11;
        // A copy, not a reference, since the store below changes the block itself.
        PDT_HUNT_PARAM_DATA before = Block();
        Reopen();
        const bool tier3 = subType >= 50;
        EXPECT_EQ(Shown(Page::kIdCMargin), tier3 ? "9" : "11");
        Type(Page::kIdCMargin, "12");
        page->StoreControls();
        // Bytes 14 and 21 are the two margins. Both take the typed 12 in either family, whichever
        // one was shown.
        EXPECT_EQ(Bytes()[14], 12);
        EXPECT_EQ(Bytes()[21], 12);
        EXPECT_EQ(Block().switches, 0x02);
        for (int i : {1, 2, 3, 4, 5, 15, 17, 18, 19})
            EXPECT_EQ(Bytes()[i], reinterpret_cast<const std::uint8_t*>(&before)[i]) << i;
        // Bytes 26 to 47, the 22 that end the 48-byte block.
        EXPECT_EQ(std::memcmp(Bytes() + 26, reinterpret_cast<const std::uint8_t*>(&before) + 26, 22), 0);
    }
}

TEST_F(PdtScanScanPage, ChoiceAndChannelPlanAreStoredByPosition)
{
    // Position 2 exists only on Tier III, as PDT lists two plans.
    Open(52);
    Ctl<QComboBox>(Page::kIdChoice)->setCurrentIndex(1);
    Ctl<QComboBox>(Page::kIdPlan)->setCurrentIndex(2);
    page->StoreControls();
    EXPECT_EQ(Block().choice, 1);
    EXPECT_EQ(Block().channel_plan, 2);
    Reopen();
    EXPECT_EQ(Ctl<QComboBox>(Page::kIdPlan)->currentText(), Text(TextId::NavEnhancedFixedChannels));
}

} // namespace
