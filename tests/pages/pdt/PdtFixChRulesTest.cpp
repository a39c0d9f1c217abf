// The fixed control-channel rules without widgets: the 12.5 kHz raster, the
// bases as typed, stored and shown on both families, the band clamp of a
// typed base, the cell checks, the 16-unit name and the segment plan.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "pages/pdt/PdtFixChRules.h"
#include "support/ScopedEnv.h"

namespace {

namespace Rules = PdtFixChRules;

TEST(PdtFixChRules, RasterAndBases)
{
    // Channel n sits n steps of 12.5 kHz above the base, so channel 1 is already one step up:
    // 146000000 + 12500. Channel 3360, the highest number CellChecks accepts, lands at 146000000 +
    // 42000000.
    EXPECT_EQ(Rules::ChannelHz(146000000, 1), 146012500u);
    EXPECT_EQ(Rules::ChannelHz(146000000, 3360), 188000000u);
    // A typed base is in MHz and is stored in Hz with the last digit rounded away. With tierThree
    // set, one 12.5 kHz step is taken off, so 146.012500 stores 146000000. A base below one step,
    // such as 0.01, is stored as it is, since the subtraction would wrap an unsigned value.
    struct Case { const char* typed; bool tierThree; std::uint32_t stored; } cases[] = {
        {"146.0123456", false, 146012350}, {"146.0000049", false, 146000000}, {"146.012500", true, 146000000},
        {"0.01", true, 10000},             {"", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::StoredBaseHz(QString::fromLatin1(c.typed), c.tierThree), c.stored) << c.typed;
    // The expected texts have a point as decimal separator, so the locale variable is pinned
    // before they are built.
    ScopedEnv plain("LC_ALL", "C");
    EXPECT_EQ(Rules::ShownBaseText(146000000, false), "146.000000");
    // Showing adds back the step that storing took off.
    EXPECT_EQ(Rules::ShownBaseText(146000000, true), "146.012500");
}

TEST(PdtFixChRules, TypedBaseIsKeptNearTheBand)
{
    // Up to 10 MHz outside the 136 to 174 band is accepted, limits included: 126 and 184 stay.
    // Anything further goes to the band edge, not to the limit, so 184.000001 becomes 174.
    struct Case { double typed, shown; } cases[] = {{190, 174}, {184.000001, 174}, {184, 184}, {180, 180},
                                                    {130, 130}, {126, 126},         {120, 136}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Rules::ClampBaseMhz(c.typed, 136, 174), c.shown) << c.typed;
}

TEST(PdtFixChRules, CellChecks)
{
    for (const char* bad : {"0", "3361", "x", "", "-1"})
        EXPECT_FALSE(Rules::ChannelNumber(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(Rules::ChannelNumber("3360"), 3360);
    EXPECT_EQ(Rules::ValueText("5000"), "4095");
    EXPECT_EQ(Rules::ValueText("4095"), "4095");
    // Zero and empty both give way to the fallback code; other numbers are padded to three digits.
    EXPECT_EQ(Rules::CodeText("0", "012"), "012");
    EXPECT_EQ(Rules::CodeText("", "012"), "012");
    EXPECT_EQ(Rules::CodeText("7", "012"), "007");
    EXPECT_EQ(Rules::CellNumber("12abc"), 12);
    EXPECT_EQ(Rules::CellNumber("abc"), 0);
    EXPECT_EQ(Rules::CellHz("146.012500"), 146012500u);
    // Cell frequencies keep single hertz, unlike a typed base.
    EXPECT_EQ(Rules::CellHz("146.012499"), 146012499u);
    EXPECT_TRUE(Rules::StoresExtraRow("10"));
    EXPECT_FALSE(Rules::StoresExtraRow(""));
    EXPECT_FALSE(Rules::StoresExtraRow("11"));
}

TEST(PdtFixChRules, NameFillsSixteenUnitsWithoutEndMark)
{
    char16_t name[16];
    Rules::SetName(name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(name[15], u'P');
    EXPECT_EQ(Rules::NameText(name), "ABCDEFGHIJKLMNOP");
    // The same buffer is used again on purpose: the shorter name must overwrite the old letters
    // with one zero and then 0xFFFF.
    Rules::SetName(name, "AB");
    EXPECT_EQ(name[2], 0);
    EXPECT_EQ(name[3], 0xFFFF);
    EXPECT_EQ(Rules::NameText(name), "AB");
}

class SegmentPlan : public ::testing::Test
{
protected:
    // An entry of all 0xFF bytes counts as empty, so each test starts with no segments.
    void SetUp() override { std::memset(segments, 0xFF, sizeof segments); }
    // Segment numbers run from 1 to 20 and are not checked here; s - 1 is the array index.
    void Put(int s, int first, int last, std::uint32_t rx, std::uint32_t tx, int rxCode, int txCode)
    {
        PDT_CHANNEL_SEGMENT_DATA& e = segments[s - 1];
        e.entry_number = static_cast<std::uint8_t>(s);
        e.first_channel = static_cast<std::uint16_t>(first);
        e.last_channel = static_cast<std::uint16_t>(last);
        e.rx_frequency = rx;
        e.tx_frequency = tx;
        e.rx_step_code = static_cast<std::uint8_t>(rxCode);
        e.tx_step_code = static_cast<std::uint8_t>(txCode);
        e.flag = 1;
    }
    PDT_CHANNEL_SEGMENT_DATA segments[20];
};

TEST_F(SegmentPlan, FrequenciesFollowTheSegmentThatHoldsTheChannel)
{
    Put(1, 1, 10, 146012500, 136012500, 4, 6);
    Put(2, 11, 20, 150000000, 140000000, 0, 16);
    // Each frequency is the segment's own plus (channel - first) steps. Channel 13 is two steps
    // into segment 2: 2 x 5 kHz on receive (code 0) and 2 x 25 kHz on transmit (code 16). Channel
    // 25 is in no segment and gets the 136.0 MHz fallback both ways.
    struct Case { int channel; std::uint32_t rx, tx; } cases[] = {
        {2, 146022500, 136025000}, {11, 150000000, 140000000}, {13, 150010000, 140050000}, {25, 136000000, 136000000},
    };
    for (const Case& c : cases) {
        const auto f = Rules::FindSegmentFrequencies(segments, c.channel, 136.0);
        EXPECT_EQ(f.rx, c.rx) << c.channel;
        EXPECT_EQ(f.tx, c.tx) << c.channel;
    }
    EXPECT_TRUE(Rules::IsInSegment(segments, 20));
    EXPECT_FALSE(Rules::IsInSegment(segments, 21));
}

TEST_F(SegmentPlan, StepsAndChoices)
{
    EXPECT_EQ(Rules::StepText(4), "10.00");
    EXPECT_EQ(Rules::StepText(6), "12.50");
    for (int code = 0; code <= 16; ++code)
        EXPECT_EQ(Rules::StepCode(Rules::StepText(code)), code);
    EXPECT_EQ(Rules::StepChoices().size(), 17);
    EXPECT_EQ(Rules::StepCode("1e30"), 16);
    EXPECT_EQ(Rules::StepCode("1"), 0);
    // The step is rounded down, not to the nearest: code 5 would be 11.25 kHz, so 11.2 stays at
    // code 4. Values beyond either end take the end code.
    EXPECT_EQ(Rules::StepCode("11.2"), 4);
    EXPECT_EQ(Rules::FirstChannelChoices(10, 13), QStringList({"11", "12", "13"}));
    EXPECT_EQ(Rules::LastChannelChoices(11, 14), QStringList({"11", "12", "13", "14"}));
    // A next-first channel of 0 sets no limit, and the choices run to 1023.
    EXPECT_EQ(Rules::LastChannelChoices(5, 0).last(), "1023");
    // A last channel meeting the next segment's first moves that first
    // channel to the next segment's own last.
    EXPECT_EQ(Rules::NextFirstAfterLastChosen(14, 14, 20), 20);
    EXPECT_EQ(Rules::NextFirstAfterLastChosen(13, 14, 20), 14);
}

TEST_F(SegmentPlan, NewRecordTakesTheFirstFreeChannelInsideASegmentAndEnds)
{
    Put(1, 5, 6, 146012500, 136012500, 4, 4);
    std::set<int> taken;
    // Captured by reference, so the later assignments to taken are seen.
    const auto isTaken = [&](int n) { return taken.count(n) > 0; };
    EXPECT_EQ(Rules::NewRecordChannel(segments, isTaken), 5);
    taken = {5};
    EXPECT_EQ(Rules::NewRecordChannel(segments, isTaken), 6);
    taken = {5, 6};
    // With every channel taken the search ends on the last one, so the result alone does not prove
    // that a channel is free.
    EXPECT_EQ(Rules::NewRecordChannel(segments, isTaken), 6);
    EXPECT_EQ(Rules::CodeForChannel(999), 999);
    EXPECT_EQ(Rules::CodeForChannel(1000), 999);
    // The last plan channel: entry 20, else the last entry before an empty one.
    EXPECT_EQ(Rules::LastPlanChannel(segments), 6);
    Put(20, 900, 950, 0, 0, 0, 0);
    EXPECT_EQ(Rules::LastPlanChannel(segments), 950);
}

TEST_F(SegmentPlan, NewSegmentStartsAfterThePreviousOne)
{
    // The previous segment ends at 40, so the new one covers 41 and 42. Transmit starts 12.5 kHz
    // above 136 MHz and receive 10 MHz above transmit.
    const PDT_CHANNEL_SEGMENT_DATA s = Rules::NewSegment(2, 40, 136.0);
    EXPECT_EQ(s.entry_number, 2);
    EXPECT_EQ(s.first_channel, 41);
    EXPECT_EQ(s.last_channel, 42);
    EXPECT_EQ(s.rx_frequency, 146012500u);
    EXPECT_EQ(s.tx_frequency, 136012500u);
    EXPECT_EQ(s.rx_step_code, 4);
    EXPECT_EQ(s.tx_step_code, 4);
    EXPECT_EQ(s.flag, 1);
}

} // namespace
