// The test mode's rules without widgets: the test channels taken from the
// radio's block, the pattern lists, the channel list's length, the BER
// condition, the parameters per model and the value edit's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/ModelCapabilities.h"
#include "support/RadioSimulator.h"
#include "tuning/TestModeRules.h"

namespace {

using namespace TestModeRules;

// The tests call the rule functions directly with plain values and compare what they return,
// mostly through tables of cases. Block lets the simulator's builder lay out the channel records,
// so that ConvertTestChannels gets the same layout the simulated radio uses; bytes the builder
// does not supply stay 0xFF. Ids and TextIds reduce a model's parameter list to numbers, keeping
// its order, so that whole lists can be compared.
TEST_MODE_CHANNEL_DATA Block(const std::vector<std::uint32_t>& rx, const std::vector<std::uint32_t>& tx,
                             const std::vector<std::uint16_t>& numbers)
{
    const std::vector<std::uint8_t> bytes = CSimulatedRadio::MakeTestChannels(rx, tx, numbers);
    TEST_MODE_CHANNEL_DATA block;
    std::memset(&block, 0xFF, sizeof block);
    // The smaller of the two sizes is copied, so a longer builder result cannot write past the
    // block and a shorter one is not read past its end.
    std::memcpy(&block, bytes.data(), std::min(bytes.size(), sizeof block));
    return block;
}

TEST(TestModeRules, TestChannelsByTheirNumberUntilABadNumber)
{
    // Records name channels 3, 1, then 0: the scan ends there, so the fourth
    // record (channel 5) is never taken.
    const auto channels = ConvertTestChannels(
        Block({403000000, 401000000, 409000000, 405000000}, {453000000, 451500000, 459000000, 455000000},
              {3, 1, 0, 5}));
    // Channel n lands at index n - 1 whatever its record's position, and Hz become MHz: the first
    // record names channel 3, so 403000000 is found as 403.0 at index 2. Channels that no accepted
    // record names stay 0.0.
    EXPECT_DOUBLE_EQ(channels[2].rxMhz, 403.0);
    EXPECT_DOUBLE_EQ(channels[2].txMhz, 453.0);
    EXPECT_DOUBLE_EQ(channels[0].txMhz, 451.5);
    EXPECT_DOUBLE_EQ(channels[4].rxMhz, 0.0);
    EXPECT_DOUBLE_EQ(channels[1].rxMhz, 0.0);

    // 17 is not a channel either; an unsigned frequency beyond 2^31 stays
    // positive.
    const auto high = ConvertTestChannels(Block({4000000000u, 1}, {4000000000u, 1}, {16, 17}));
    // 16 is the highest number accepted and fills the last index, 15.
    EXPECT_DOUBLE_EQ(high[15].rxMhz, 4000.0);
    EXPECT_DOUBLE_EQ(high[0].rxMhz, 0.0);
}

TEST(TestModeRules, PatternLists)
{
    TEST_MODE_TONE_DATA tones;
    // Entries left at 0xFFFF count as no tone and appear under the "Off" text passed in.
    std::memset(&tones, 0xFF, sizeof tones);
    tones.rxTone[0] = 885;    // 88.5
    // Bit 15 marks the value as a DCS code, shown with a leading D instead of as a frequency.
    tones.txTone[1] = 0x13 | 0x8000;   // a DCS code
    auto texts = [](const std::vector<PATTERN_ENTRY>& list) {
        std::vector<std::pair<std::u16string, int>> out;
        for (const auto& e : list)
            out.emplace_back(e.text, e.code);
        return out;
    };

    const auto mode0 = texts(PatternEntries(0, tones, true, u"Off"));
    ASSERT_EQ(mode0.size(), 4u);
    EXPECT_EQ(mode0[2], (std::pair<std::u16string, int>{u"R:o.153 T:o.153", 2}));

    const auto mode1 = texts(PatternEntries(1, tones, false, u"Off"));
    ASSERT_EQ(mode1.size(), 8u);
    EXPECT_EQ(mode1[0].first, u"R:88.5   T:Off");
    EXPECT_EQ(mode1[6].first, u"R:Off   T:Off");
    EXPECT_EQ(mode1[7], (std::pair<std::u16string, int>{u"RSSI", 7}));
    EXPECT_EQ(mode1[1].first.substr(0, 11), u"R:Off   T:D");

    // A preset model has code 8 before code 4.
    const auto preset = texts(PatternEntries(1, tones, true, u"Off"));
    ASSERT_EQ(preset.size(), 9u);
    EXPECT_EQ(preset[4], (std::pair<std::u16string, int>{u"R:114.8 + 186.2", 8}));
    EXPECT_EQ(preset[5].second, 4);
}

// The list has either 27 preset entries or 8 channels. An index that fits is kept; index 20 in a
// list of 8 becomes 0 and raises the reset flag.
TEST(TestModeRules, ChannelListLength)
{
    const struct
    {
        bool preset;
        int mode;
        int code;
        bool fromMode;
        int index;
        CHANNEL_LIST_RESULT expected;
    } cases[] = {
        {true, 1, 2, false, 20, {27, 20, false}},
        {true, 1, 3, false, 5, {27, 5, false}},
        {true, 1, 8, false, 5, {27, 5, false}},
        {true, 1, 8, true, 5, {8, 5, false}},     // the mode handler tests 2 and 3 only
        {true, 1, 2, true, 12, {27, 12, false}},
        {true, 0, 2, false, 20, {8, 0, true}},    // above 8: back to channel 1
        {true, 1, 1, false, 7, {8, 7, false}},
        {false, 1, 2, false, 3, {8, 3, false}},
    };
    for (const auto& c : cases) {
        const CHANNEL_LIST_RESULT r = ChannelListRule(c.preset, c.mode, c.code, c.fromMode, c.index);
        EXPECT_EQ(r.count, c.expected.count) << c.mode << " " << c.code << " " << c.index;
        EXPECT_EQ(r.index, c.expected.index) << c.mode << " " << c.code << " " << c.index;
        EXPECT_EQ(r.resetToChannel1, c.expected.resetToChannel1) << c.mode << " " << c.code << " " << c.index;
    }
    EXPECT_TRUE(PresetsApply(true, 1, 8));
    EXPECT_FALSE(PresetsApply(true, 0, 2));
    EXPECT_FALSE(PresetsApply(false, 1, 2));
    EXPECT_EQ(std::u16string(Presets()[0]), u"457.500 MHz");
    // Index 26 is the last of the 27 presets, which matches the longer count in the table above.
    EXPECT_EQ(std::u16string(Presets()[26]), u"468.300 MHz");
}

// The first line is the one combination that holds; each of the others changes a single argument
// and must fail.
TEST(TestModeRules, BerCondition)
{
    EXPECT_TRUE(BerCondition(0, 2, 2));
    EXPECT_FALSE(BerCondition(1, 2, 2));
    EXPECT_FALSE(BerCondition(0, 1, 2));
    EXPECT_FALSE(BerCondition(0, 2, 0));
}

// The model has to be one that ModelCaps::Find knows, since its result is dereferenced at once.
std::vector<int> Ids(std::u16string_view model)
{
    std::vector<int> ids;
    for (const PARAMETER_ENTRY& e : ParameterList(*ModelCaps::Find(model)))
        ids.push_back(e.id);
    return ids;
}

std::vector<int> TextIds(std::u16string_view model)
{
    std::vector<int> ids;
    for (const PARAMETER_ENTRY& e : ParameterList(*ModelCaps::Find(model)))
        ids.push_back(e.textId);
    return ids;
}

bool Has(const std::vector<int>& v, int x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(TestModeRules, ParametersByModel)
{
    // Order counts as well as content, because the vectors are compared element by element: 21 to
    // 24 come between 10 and 12.
    const std::vector<int> portable{0, 1, 3, 4, 5, 6, 8, 9, 10, 21, 22, 23, 24, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(Ids(u"QV465"), portable);
    // Compared with QV465 this list gains 2 and loses 18. The text ids checked below differ in the
    // same way, 5203 being present and 5219 absent.
    const std::vector<int> mobile{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 21, 22, 23, 24, 12, 13, 14, 15, 16, 17, 19, 20};
    for (std::u16string_view model : ModelCaps::ModelsOfKind(ModelKind::Mobile)) {
        EXPECT_EQ(Ids(model), mobile);
        EXPECT_TRUE(Has(TextIds(model), 5203));
        EXPECT_FALSE(Has(TextIds(model), 5219));
    }
    EXPECT_FALSE(Has(TextIds(u"QV465"), 5203));
    EXPECT_TRUE(Has(TextIds(u"QV465"), 5219));

    const std::vector<int> qv435{0, 1, 3, 4, 5, 6, 25, 26, 27, 28, 29, 30, 8, 9, 10, 21, 22, 23, 24,
                                 12, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(Ids(u"QV435"), qv435);
    const std::vector<int> texts = TextIds(u"QV435");
    // The six ids 25 to 30 follow the first six entries, so their texts occupy indexes 6 to 11.
    // These text ids do not rise with the parameter ids, so each has to be checked in its place.
    EXPECT_EQ(std::vector<int>(texts.begin() + 6, texts.begin() + 12),
              (std::vector<int>{7585, 7586, 5230, 5228, 5231, 5229}));
    EXPECT_EQ(texts.back(), 5221);
}

// In these rows a parameter with a Poll or LongRead extra has its value edit disabled. The reverse
// does not hold: 29 is disabled without any extra.
TEST(TestModeRules, ParameterBehaviour)
{
    const struct
    {
        int id;
        std::int32_t max;
        bool perChannel;
        bool enabled;
        ParameterExtra extra;
        bool scaling;
        bool autoPtt;
        bool fixed;
    } cases[] = {
        {0, 4095, false, true, ParameterExtra::None, false, true, false},
        {3, 4095, true, true, ParameterExtra::None, false, true, false},
        {4, 65535, false, true, ParameterExtra::None, false, true, false},
        {6, 65535, true, true, ParameterExtra::None, true, true, false},
        {9, 65535, false, false, ParameterExtra::Poll, false, false, false},
        {10, 4095, true, true, ParameterExtra::None, false, false, false},
        {14, 512, true, false, ParameterExtra::Poll, false, false, false},
        {23, 512, true, false, ParameterExtra::Poll, false, false, false},
        {17, 131071, false, false, ParameterExtra::Poll, false, false, false},
        {19, 65535, false, false, ParameterExtra::Poll, false, false, false},
        {20, 65535, false, false, ParameterExtra::LongRead, false, false, false},
        {26, 65535, false, true, ParameterExtra::None, true, true, true},
        {29, 65535, false, false, ParameterExtra::None, false, true, true},
    };
    for (const auto& c : cases) {
        const PARAMETER_INFO info = ParameterInfo(c.id);
        SCOPED_TRACE(c.id);
        EXPECT_EQ(info.min, 0);
        EXPECT_EQ(info.max, c.max);
        EXPECT_EQ(info.perChannel, c.perChannel);
        EXPECT_EQ(info.valueEnabled, c.enabled);
        EXPECT_EQ(info.extra, c.extra);
        EXPECT_EQ(info.scaling, c.scaling);
        EXPECT_EQ(info.autoPttOnChoose, c.autoPtt);
        EXPECT_EQ(info.fixedFrequency, c.fixed);
    }
    // The table gives 20 a maximum of 65535, yet it has no range, so the maximum alone does not
    // tell whether there is one.
    EXPECT_FALSE(ParameterInfo(20).hasRange);
    EXPECT_EQ(std::u16string(ParameterInfo(5).scalePreset), u"5000");
    EXPECT_EQ(std::u16string(ParameterInfo(28).scalePreset), u"500");
    // 131071 is labelled as a power of two, while 512 is written out as it is.
    EXPECT_EQ(MaxLabel(16, 131071), u"2^17-1");
    EXPECT_EQ(MaxLabel(12, 512), u"512");
}

TEST(TestModeRules, ValueNumbers)
{
    const struct
    {
        const char16_t* text;
        std::int64_t parsed;
    } parses[] = {{u"", 0}, {u"abc", 0}, {u"  42x", 42}, {u"-7", -7}, {u"+5", 5}, {u"99999999999", 0x100000000LL}};
    for (const auto& p : parses)
        EXPECT_EQ(ParseNumber(p.text), p.parsed) << std::string(p.text, p.text + std::char_traits<char16_t>::length(p.text));

    EXPECT_EQ(ClampValue(5000, 0, 4095), 4095);
    EXPECT_EQ(ClampValue(-3, 0, 4095), 0);
    EXPECT_EQ(ClampValue(0x100000000LL, 0, 131071), 131071);
    // Stepping wraps at both ends instead of stopping: 65535 + 1 gives 0, and 0 - 1 gives 65535.
    EXPECT_EQ(StepValue(65535, 1, 0, 65535), 0);
    EXPECT_EQ(StepValue(0, -1, 0, 65535), 65535);
    EXPECT_EQ(StepValue(7, 1, 0, 512), 8);

    // A third argument of 0 is refused before any division, and the result variable keeps its old
    // value; -1 makes that visible.
    std::int64_t r = -1;
    EXPECT_FALSE(ScaleValue(100, 5000, 0, r));
    EXPECT_EQ(r, -1);
    // The value is multiplied first and divided afterwards: 100 * 5000 / 2500 = 200.
    ASSERT_TRUE(ScaleValue(100, 5000, 2500, r));
    EXPECT_EQ(r, 200);
    // Unsigned 32-bit arithmetic: the product wraps.
    ASSERT_TRUE(ScaleValue(65536, 65536, 1, r));
    EXPECT_EQ(r, 0);
}

// The room is what remains below the limit of 9999999, at most the length asked for and at least
// 0. With 9999989 used, 10 of 20 characters fit; with 10000005 used the difference is -6 and the
// answer is 0.
TEST(TestModeRules, TrafficLogRoom)
{
    const struct
    {
        std::int64_t used, length, room;
    } cases[] = {{0, 20, 20}, {9999979, 20, 20}, {9999989, 20, 10}, {9999999, 20, 0}, {10000005, 20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LogRoom(c.used, c.length, 9999999), c.room) << c.used;
}

} // namespace
