// The repeater test dialog's rules without widgets: alignment band and
// default frequencies, frequency box validation and spin steps, value
// ranges, ratio scaling and the channel information of a CHECK reply.
#include <gtest/gtest.h>

#include "tuning/RepeaterTestRules.h"

#include <string>
#include <vector>

namespace {

using namespace RepeaterTestRules;

// Gathers the defaults of all points, so that a case compares the whole list at once.
std::vector<std::uint32_t> Defaults(const BAND_DATA& band)
{
    std::vector<std::uint32_t> out;
    for (int k = 0; k < kPoints; ++k)
        out.push_back(DefaultHz(band, k));
    return out;
}

TEST(RepeaterTestRules, BandsAndDefaultFrequencies)
{
    struct Case
    {
        double minMhz, maxMhz;
        std::uint32_t minHz, maxHz, stepHz;
        std::vector<std::uint32_t> defaults;
    };
    // Where a table applies, the step plays no part in the defaults. Without one, 350 to 390 MHz
    // reaches its upper limit at k = 4 and stays there. With the 5.7 MHz step, 136 to 160 MHz
    // gives 158.8 at k = 4, and the 164.5 of k = 5 is cut to 160.
    const Case cases[] = {
        {400, 470, 400000000, 470000000, 10000000,
         {400025000, 411675000, 423325000, 434975000, 435025000, 446675000, 458325000, 469975000}},
        // No table: min + k x step, capped at the upper limit.
        {350, 390, 350000000, 390000000, 10000000,
         {350000000, 360000000, 370000000, 380000000, 390000000, 390000000, 390000000, 390000000}},
        {450, 520, 450000000, 520000000, 10000000,
         {450025000, 461675000, 473325000, 484975000, 485025000, 496675000, 508325000, 519975000}},
        // An upper limit below 136 MHz gives the VHF band with its table.
        {66, 88, 136000000, 174000000, 5700000,
         {136025000, 142345000, 148665000, 154985000, 155025000, 161345000, 167665000, 173985000}},
        // Up to 174 MHz the step is 5.7 MHz.
        {136, 160, 136000000, 160000000, 5700000,
         {136000000, 141700000, 147400000, 153100000, 158800000, 160000000, 160000000, 160000000}},
    };
    for (const Case& c : cases) {
        const BAND_DATA band = BandOf(c.minMhz, c.maxMhz);
        EXPECT_EQ(band.minHz, c.minHz) << c.maxMhz;
        EXPECT_EQ(band.maxHz, c.maxHz) << c.maxMhz;
        EXPECT_EQ(band.stepHz, c.stepHz) << c.maxMhz;
        EXPECT_EQ(Defaults(band), c.defaults) << c.maxMhz;
    }
    // MHz to whole Hz: 0.0000005 added, then cut.
    EXPECT_EQ(MhzToHz(154.98500049), 154985000u);
    // 154.9850005 + 0.0000005 just reaches 154.985001, while the value before it ends at
    // 154.98500099 and loses its last digits.
    EXPECT_EQ(MhzToHz(154.9850005), 154985001u);
    // A negative frequency becomes 0 instead of wrapping round to a huge unsigned number.
    EXPECT_EQ(MhzToHz(-1), 0u);
}

TEST(RepeaterTestRules, FrequencyBoxesKeepTheirHalfOfTheBand)
{
    const BAND_DATA band = BandOf(400, 470);
    // The middle of the band, (400 + 470) / 2, parts the points: k 0 to 3 belong to the lower half
    // and k 4 to 7 to the upper.
    EXPECT_EQ(MidHz(band), 435000000u);
    struct Case
    {
        int k;
        std::int64_t hz;
        std::uint32_t expected;
    };
    // A refused frequency is replaced by the default of its point, not by the nearest limit: 465
    // MHz for k = 1 gives 411.675 MHz, not 435.
    const Case cases[] = {
        {1, 465000000, 411675000},   // F2 above the middle: its default
        {1, 420000000, 420000000},
        {3, 435000000, 435000000},   // the middle belongs to VCO1
        {4, 435000000, 435025000},   // ... not to VCO2
        {4, 436000000, 436000000},
        {0, 399999999, 400025000},   // outside the band
        {7, 470000001, 469975000},
        {7, 0, 469975000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidatedHz(band, c.k, c.hz), c.expected) << c.k << " " << c.hz;
    // The repeater's 0 and out-of-band frequencies take the default; others stay.
    EXPECT_EQ(FixedPointHz(band, 2, 0), 423325000u);
    EXPECT_EQ(FixedPointHz(band, 2, 480000000), 423325000u);
    // A frequency inside the band is kept as it is, though the default of this point is 458.325
    // MHz.
    EXPECT_EQ(FixedPointHz(band, 6, 440000000), 440000000u);

    EXPECT_EQ(BoxTextToHz(u"465"), 465000000);
    EXPECT_EQ(BoxTextToHz(u"435.0125"), 435012500);
    // Text that is no number gives 0, which lies outside the band, so ValidatedHz then puts the
    // default in its place.
    EXPECT_EQ(BoxTextToHz(u"abc"), 0);
    EXPECT_EQ(FrequencyText(400025000), u"400.0250");
    // The brackets state the rule of the cases above: 435.0 MHz is part of VCO1 and not of VCO2.
    EXPECT_EQ(VcoCaption(1, 400, 470), u"VCO1 [400.0MHz~435.0MHz]");
    EXPECT_EQ(VcoCaption(2, 400, 470), u"VCO2 (435.0MHz~470.0MHz]");
}

TEST(RepeaterTestRules, SpinStepsStayInTheBandAndTheHalf)
{
    const BAND_DATA band = BandOf(400, 470);
    struct Case
    {
        int k;
        std::int64_t hz;
        int delta;
        std::uint32_t expected;
    };
    // A positive delta goes down by 12.5 kHz, zero or a negative one goes up. For k = 4, a step
    // down from 435.0125 MHz would land on the middle, which belongs to the lower half, so the
    // value stays where it was.
    const Case cases[] = {
        {4, 435012500, 1, 435012500},    // down from F5's lowest: mid + 12.5 kHz again
        {4, 440000000, 1, 439987500},
        {4, 440000000, -1, 440012500},
        {4, 440000000, 0, 440012500},    // no change counts as up
        {3, 435000000, -1, 435000000},   // up past the middle: the middle
        {0, 400000000, 1, 400000000},    // clamped to the band
        {7, 470000000, -1, 470000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedHz(band, c.k, c.hz, c.delta), c.expected) << c.k << " " << c.hz << " " << c.delta;
}

TEST(RepeaterTestRules, ValueRangesAndScaling)
{
    struct Case
    {
        int code;
        int rangeMax;
        std::int64_t fieldMax;
    };
    // The two limits are independent. Code 0 has a range up to 4095 but a field up to 2147483647,
    // while the range of code 15 goes beyond its field.
    const Case cases[] = {{0, 4095, 2147483647}, {1, 4095, 32767}, {3, 4095, 32767}, {4, 8191, 65535},
                          {14, 8191, 65535},     {9, 65535, 65535}, {10, 65535, 65535}, {15, 16777215, 65535}};
    for (const Case& c : cases) {
        EXPECT_EQ(RangeMax(c.code), c.rangeMax) << c.code;
        EXPECT_EQ(FieldMax(c.code), c.fieldMax) << c.code;
    }
    struct Typed
    {
        int code;
        const char16_t* text;
        // No value means that the text is refused, which is different from a typed 0.
        std::optional<std::int64_t> value;
    };
    // FieldMax decides what may be typed, not RangeMax: code 1 takes 32767 and refuses 32768.
    // Negative numbers, trailing letters and empty text are refused, but spaces around a number
    // are allowed.
    const Typed typed[] = {
        {1, u"70000", std::nullopt}, {1, u"-1", std::nullopt}, {1, u"32767", 32767}, {1, u"32768", std::nullopt},
        {1, u"5000", 5000},          // above the slider's range, within the field
        {9, u"65535", 65535},        {9, u"65536", std::nullopt}, {0, u"70000", 70000}, {1, u"12a", std::nullopt},
        {1, u"", std::nullopt},      {1, u" 7 ", 7},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(TypedValue(t.text, t.code), t.value) << t.code;

    // The value is multiplied by the second argument and divided by the third: 2000 x 5000 / 4000
    // = 2500.
    EXPECT_EQ(ScaledValue(2000, 5000, 4000), std::optional<std::int64_t>(2500));
    // 60000 x 5000 / 1000 would be 300000; the result is capped at 65535.
    EXPECT_EQ(ScaledValue(60000, 5000, 1000), std::optional<std::int64_t>(65535));
    // A zero in either of the last two arguments gives no value: neither a scaled 0 nor a division
    // by zero.
    EXPECT_EQ(ScaledValue(2000, 0, 4000), std::nullopt);
    EXPECT_EQ(ScaledValue(2000, 5000, 0), std::nullopt);
}

// Stands in for the text lookup and hands each key back widened, so the expected lines show the
// keys themselves. It copies char by char, which suits ASCII keys only.
std::u16string Key(const std::string& key)
{
    return std::u16string(key.begin(), key.end());
}

TEST(RepeaterTestRules, ChannelInformationOfACheckReply)
{
    struct Case
    {
        const char* name;
        std::optional<std::string_view> reply;
        std::vector<std::u16string> lines;
        std::array<bool, 7> modes;
    };
    // The number after the name picks the type: 1 digital, 2 analog, 3 mixed. A mixed channel
    // enables every mode that the analog or the digital one does, and the first mode stays enabled
    // in all cases, even without a reply. The digital reply does carry a tone type 1 with 885, yet
    // no line comes of it. In the analog one 885 is tenths of a hertz, 88.5 Hz. The DCS codes 19
    // and 83 arrive as decimal numbers and are shown as 023 and 123.
    const Case cases[] = {
        {"idle", std::nullopt, {u"chninfo"}, {true, false, false, false, false, false, false}},
        {"no channel", "CHECK5,1,Name,2,1,2", {u"nochninfo"}, {true, false, false, false, false, false, false}},
        {"no separators", "CHECK5", {}, {true, false, false, false, false, false, false}},
        {"analog, receive tone type 7 shows as none",
         "CHECK2,0,Repeat,2,435012500,445012500,3,2,0,7,0,0,1,1,885,0,0,0",
         {u"chn_no: 2", u"chn_name: Repeat", u"chn_type: analogchn", u"recv_freq: 435.012500 MHz",
          u"send_freq: 445.012500 MHz", u"send_pow: pow3", u"band_width: 25", u"csstype(RX): csq", u"sql: sql1",
          u"csstype(TX): ctcss", u"ctcssfreq(TX): 88.5 Hz"},
         {true, true, false, false, true, false, true}},
        {"digital, no tone lines", "CHECK0,0,Dig,1,400000000,410000000,0,1,7,1,885,0,0,0,0,0,0",
         {u"chn_no: 0", u"chn_name: Dig", u"chn_type: digitalchn", u"recv_freq: 400.000000 MHz",
          u"send_freq: 410.000000 MHz", u"send_pow: pow0", u"band_width: 20", u"color_code: 7"},
         {true, false, true, true, false, true, false}},
        {"mixed, DCS codes in octal", "CHECK1,0,Mix,3,400000000,400000000,8,5,3,2,0,19,0,3,0,83,0,0",
         {u"chn_no: 1", u"chn_name: Mix", u"chn_type: mixedchn", u"recv_freq: 400.000000 MHz",
          u"send_freq: 400.000000 MHz", u"send_pow: pow8", u"band_width: 12.5", u"color_code: 3",
          u"csstype(RX): cdcss", u"cdcsscode(RX): 023", u"csstype(TX): rcdcss", u"cdcsscode(TX): 123"},
         {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        const CHANNEL_INFO_DATA info = ChannelInfo(c.reply, Key);
        // The lines are compared as a list, so their order counts as well as their text.
        EXPECT_EQ(info.lines, c.lines) << c.name;
        EXPECT_EQ(info.modeEnabled, c.modes) << c.name;
    }
}

} // namespace
