// The declared facts of record fields: what a field takes, its fallback, and
// the facts that follow the selection, as the loader and the pages read them.
#include "model/EmergencyFields.h"
#include "model/FieldFacts.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "model/MptFields.h"
#include "model/RadioInfoFields.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// A record made up for the tests that need no radio selection. Its three fields cover the three
// ways a declaration can limit a value: a stepped range, a list of entries, and a range together
// with a list.
struct SAMPLE_DATA
{
    std::uint8_t level;
    std::uint8_t mode;
    std::uint16_t power;
};

// The gap between 1 and 4 matters: it lets the tests try values that no entry names, such as 2 for
// mode and 7 for power.
constexpr FIELD_ENTRY kSampleModes[] = {{1, 0, "one"}, {4, 0, "four"}};

} // namespace

// The initial value 30 and the fallback 20 differ on purpose, so a test can tell a repair from a
// default by the number left in the field.
DECLARE_FIELD(SAMPLE_DATA, level, .minimum = 10, .maximum = 60, .step = 5, .initial = 30, .fallback = 20);
// Without a range of its own, the field is limited by its entries. Without a fallback, a repair
// has to use the initial value 4.
DECLARE_FIELD(SAMPLE_DATA, mode, .initial = 4, .entries = kSampleModes);
// A list of values whose range is its own: a value between entries is taken.
DECLARE_FIELD(SAMPLE_DATA, power, .minimum = 3, .maximum = 9, .initial = 5, .entries = kSampleModes);

namespace {

TEST(FieldFactsTest, AFieldTakesItsRangeOnItsStepOrItsEntries)
{
    struct Case
    {
        const FIELD_FACTS& facts;
        std::int64_t value;
        bool held;
    };
    // Level counts its steps from the minimum: 35 is 10 + 5 * 5 and is held, while 33 lies in the
    // range but off the step. 5 and 65 are on the step but outside 10 to 60. Power refuses 2 and
    // 10 by its range and takes 7, which is no entry.
    const Case cases[] = {
        {FieldFacts<&SAMPLE_DATA::level>(), 10, true},  {FieldFacts<&SAMPLE_DATA::level>(), 60, true},
        {FieldFacts<&SAMPLE_DATA::level>(), 35, true},  {FieldFacts<&SAMPLE_DATA::level>(), 33, false},
        {FieldFacts<&SAMPLE_DATA::level>(), 5, false},  {FieldFacts<&SAMPLE_DATA::level>(), 65, false},
        {FieldFacts<&SAMPLE_DATA::mode>(), 1, true},    {FieldFacts<&SAMPLE_DATA::mode>(), 4, true},
        {FieldFacts<&SAMPLE_DATA::mode>(), 2, false},   {FieldFacts<&SAMPLE_DATA::power>(), 2, false},
        {FieldFacts<&SAMPLE_DATA::power>(), 7, true},   {FieldFacts<&SAMPLE_DATA::power>(), 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field_facts::Holds(c.facts, c.value), c.held) << c.facts.name << " " << c.value;
    EXPECT_STREQ(FieldFacts<&SAMPLE_DATA::level>().name, "SAMPLE_DATA::level");
    EXPECT_TRUE(kIsDeclared<&SAMPLE_DATA::level>);
}

TEST(FieldFactsTest, ARepairPutsTheFallbackAndADefaultTheInitialValue)
{
    // One bad value off the step, one bad value missing from the entries, and one good value, so
    // the three calls below show both repairs and the case where nothing changes.
    SAMPLE_DATA s{33, 2, 7};
    KeepDeclared<&SAMPLE_DATA::level>(s);
    KeepDeclared<&SAMPLE_DATA::mode>(s);
    KeepDeclared<&SAMPLE_DATA::power>(s);
    EXPECT_EQ(s.level, 20);  // its fallback
    EXPECT_EQ(s.mode, 4);    // no fallback of its own: its initial value
    EXPECT_EQ(s.power, 7);   // within its range
    // 45 is 10 + 7 * 5, so the repair must leave it alone. The default afterwards replaces it with
    // 30 although it was valid.
    s = {45, 1, 0};
    KeepDeclared<&SAMPLE_DATA::level>(s);
    EXPECT_EQ(s.level, 45);
    SetDeclaredDefault<&SAMPLE_DATA::level>(s);
    SetDeclaredDefault<&SAMPLE_DATA::mode>(s);
    EXPECT_EQ(s.level, 30);
    EXPECT_EQ(s.mode, 4);
}

TEST(FieldFactsTest, TheTimeZonesCarryEachCodeOnceOutOfOrder)
{
    const FIELD_FACTS& zones = FieldFacts<&GENERAL_SETTINGS_DATA::gps_choice_a>();
    ASSERT_EQ(zones.entries.size(), 34u);
    std::vector<std::int64_t> codes;
    for (const FIELD_ENTRY& e : zones.entries)
        codes.push_back(e.value);
    // The list is not in code order, so an entry's position must not be taken for its code.
    EXPECT_FALSE(std::is_sorted(codes.begin(), codes.end()));
    std::sort(codes.begin(), codes.end());
    // With 34 codes, finding code i at sorted place i shows that 0 to 33 occur without a gap or a
    // repeat.
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(codes[i], static_cast<std::int64_t>(i));
    // The initial value is a code, not a position, so its entry has to be searched for by value.
    const auto initial = std::find_if(zones.entries.begin(), zones.entries.end(),
                                      [&](const FIELD_ENTRY& e) { return e.value == zones.initial; });
    ASSERT_NE(initial, zones.entries.end());
    EXPECT_STREQ(initial->text, "GMT+08:00");
}

// Facts that depend on the selected radio, and for the transmit powers also on a file in the
// application folder. The fixture points that folder at a temporary one, so a marker file can come
// and go without touching a real installation.
class SelectionFactsTest : public ::testing::Test
{
protected:
    void SetUp() override { g_AppDir = m_dir.Wide(); }
    void TearDown() override { g_AppDir = m_savedAppDir; }
    static void Select(std::u16string model, std::uint8_t subType, int band)
    {
        SelectRadio({std::move(model), subType, 4, band, 136.0, 174.0});
    }

    ConfigGlobalsGuard m_globals;
    TempDir m_dir{"field-facts"};
    // Takes the old folder while the fixture is constructed, which is before SetUp replaces it.
    // TearDown puts it back before m_dir is destroyed.
    std::u16string m_savedAppDir = g_AppDir;
};

TEST_F(SelectionFactsTest, TransmitPowersFollowTheModelAndTheBand)
{
    using GS = GENERAL_SETTINGS_DATA;
    struct Case
    {
        const char16_t* model;
        int band;
        bool marker;
        std::int64_t minimum, maximum;
        std::size_t entries;
        std::int64_t highInitial, lowInitial;
    };
    const Case cases[] = {
        {u"QV465", 0, false, 3, 19, 9, 3, 1},   // a portable in band 0: 1.0 W .. 5.0 W
        {u"QV465", 1, false, 3, 15, 7, 3, 1},   // above band 0: up to 4.0 W
        {u"QL625N", 0, false, 1, 45, 0, 45, 25},
        {u"QL625N", 0, true, 1, 50, 0, 50, 25}, // with the marker file
        {u"QL625N", 2, true, 1, 40, 0, 40, 25},
        {u"QL665", 0, false, 1, 25, 0, 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)) + " band "
                     + std::to_string(c.band));
        Select(c.model, 4, c.band);
        // The folder is shared by the rows of the table, so a row without the marker has to delete
        // what an earlier row wrote. The temporary stream closes at the end of its statement, so
        // the file is complete before the facts are asked for.
        const std::filesystem::path marker = m_dir / "mobile50w.txt";
        if (c.marker)
            std::ofstream(marker) << "1";
        else
            std::filesystem::remove(marker);
        // Must come after the selection and the marker file, since both change the answer.
        const FIELD_FACTS high = FieldNow<&GS::tx_power_high>();
        const FIELD_FACTS low = FieldNow<&GS::tx_power_low>();
        EXPECT_EQ(high.minimum, c.minimum);
        EXPECT_EQ(high.maximum, c.maximum);
        EXPECT_EQ(low.maximum, c.maximum);
        EXPECT_EQ(high.entries.size(), c.entries);
        EXPECT_EQ(high.initial, c.highInitial);
        EXPECT_EQ(low.initial, c.lowInitial);
        EXPECT_STREQ(high.name, "GENERAL_SETTINGS_DATA::tx_power_high");
    }
}

TEST_F(SelectionFactsTest, TextsLevelsAndLanguagesFollowTheSelection)
{
    using GS = GENERAL_SETTINGS_DATA;
    Select(u"QV005", 18, 0);
    EXPECT_EQ(FieldNow<&GS::power_on_text>().length, 8);
    EXPECT_EQ(FieldNow<&RADIO_INFO_BLOCK_DATA::radio_language>().entries.size(), 2u);
    Select(u"QV005", 4, 0);
    EXPECT_EQ(FieldNow<&GS::power_on_text>().length, 16);
    EXPECT_EQ(FieldNow<&RADIO_INFO_BLOCK_DATA::radio_language>().entries.size(), 9u);
    // The sub-type is the same as in the step before, yet the list shrinks from nine languages to
    // two: the model counts as well.
    Select(u"QV435", 4, 0);
    EXPECT_EQ(FieldNow<&RADIO_INFO_BLOCK_DATA::radio_language>().entries.size(), 2u);
    // A portable shows a level as the byte - 42; a mobile model in half steps.
    EXPECT_EQ(FieldNow<&GS::mic_gain_1>().offset, -42);
    EXPECT_EQ(FieldNow<&GS::mic_gain_1>().decimals, 0);
    EXPECT_EQ(FieldNow<&GS::audio_choice_e>().entries.size(), 2u);
    Select(u"CL685", 4, 0);
    const FIELD_FACTS mobile = FieldNow<&GS::mic_gain_1>();
    EXPECT_EQ(mobile.minimum, 42);
    EXPECT_EQ(mobile.maximum * mobile.scale + mobile.offset, 310);  // 31.0 shown
    EXPECT_EQ(mobile.decimals, 1);
    EXPECT_EQ(FieldNow<&GS::audio_choice_e>().entries.size(), 4u);
}

TEST_F(SelectionFactsTest, AControlChannelTakesNoNumberAboveTheHighestChannel)
{
    auto data = std::make_unique<CMachineData>();
    CMachineData* const saved = g_pMachineData;
    g_pMachineData = data.get();
    data->m_MptWork.parameters.highest_channel = 949;
    EXPECT_EQ(FieldNow<&MPT_CTRL_CHANNEL_DATA::channel>().maximum, 949);
    // A highest channel above the field's own limit of 1023 does not widen the range.
    data->m_MptWork.parameters.highest_channel = 0xFFFF;
    EXPECT_EQ(FieldNow<&MPT_CTRL_CHANNEL_DATA::channel>().maximum, 1023);
    // Without a configuration the field's own limit applies, so the facts can be asked for before
    // one exists.
    g_pMachineData = nullptr;
    EXPECT_EQ(FieldNow<&MPT_CTRL_CHANNEL_DATA::channel>().maximum, 1023);
    // The global outlives this test, so it must not keep pointing at the local object.
    g_pMachineData = saved;
}

} // namespace
