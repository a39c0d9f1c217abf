#pragma once
// The repeater test dialog's rules, without widgets: the alignment band and
// the default frequency of each of the eight points, the frequency boxes'
// validation and spin steps, the value ranges of the alignment items (the
// controls' range and what the value box can hold), the ratio scaling, and
// the channel information a CHECK reply shows.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "repeater/RepeaterTestCommands.h"

namespace RepeaterTestRules {

using RepeaterTest::kPoints;
inline constexpr std::uint32_t kFrequencyStepHz = 12500;

// The alignment band in Hz and the distance between default frequencies.
struct BAND_DATA
{
    std::uint32_t minHz = 0;
    std::uint32_t maxHz = 0;
    std::uint32_t stepHz = 0;
};

// MHz to whole Hz: add 0.0000005, multiply by 1000000, cut (0 for negative
// or non-finite numbers, at most 4294967295).
std::uint32_t MhzToHz(double mhz);
// The band of the radio selection's limits (MHz); an upper limit below
// 136 MHz gives 136..174 MHz. Step 5.7 MHz up to 174 MHz, else 10 MHz.
BAND_DATA BandOf(double minMhz, double maxMhz);
// The middle of the band: points 0..3 at or below it, 4..7 above it.
std::uint32_t MidHz(const BAND_DATA& band);
// The default frequency of point k (0..7): min(min + k x step, max), or the
// fixed table of the bands ending at exactly 470, 174 or 520 MHz.
std::uint32_t DefaultHz(const BAND_DATA& band, int k);
// A frequency the repeater reported for point k: 0 or outside the band gives
// the point's default; one inside stays.
std::uint32_t FixedPointHz(const BAND_DATA& band, int k, std::int64_t hz);
// A typed frequency box of point k: outside the band, or in the wrong VCO
// half, gives the point's default.
std::uint32_t ValidatedHz(const BAND_DATA& band, int k, std::int64_t hz);
// The box's text in MHz as whole Hz, read as every typed decimal is read
// (the user's separator or "."): a text that is no number reads as 0, a
// negative number as -1; empty (refused) when a digit follows the number
// read.
std::optional<std::int64_t> BoxTextToHz(std::u16string_view text);
// The box text of a frequency: "%3.04f" MHz.
std::u16string FrequencyText(std::uint32_t hz);
// One spin click on the box of point k: 12.5 kHz down for a positive delta,
// up otherwise, kept in the band and in the point's VCO half.
std::uint32_t SteppedHz(const BAND_DATA& band, int k, std::int64_t hz, int delta);
// The VCO captions: "VCO1 [%.1fMHz~%.1fMHz]" and "VCO2 (%.1fMHz~%.1fMHz]".
std::u16string VcoCaption(int vco, double minMhz, double maxMhz);

// The upper bound of the value controls (spin, slider, bar) of an item code.
int RangeMax(int code);
// The largest number the value box takes for an item code (its field):
// codes 1..3 the signed 16-bit point value, the clock its signed 32 bits,
// every other item 65535. Negative numbers are never taken.
std::int64_t FieldMax(int code);
// A typed value: the number when it is a whole number within 0..FieldMax.
std::optional<std::int64_t> TypedValue(std::u16string_view text, int code);

// value x target / measured in whole numbers, within 0..65535; empty when
// target or measured is 0.
std::optional<std::int64_t> ScaledValue(std::int64_t value, std::int64_t target, std::int64_t measured);

// ---- channel information of a CHECK reply ----

using KeyTextFn = std::function<std::u16string(const std::string& key)>;
struct CHANNEL_INFO_DATA
{
    std::vector<std::u16string> lines;
    // Test modes 1..6 enabled (mode 0 always is).
    std::array<bool, 7> modeEnabled{true, false, false, false, false, false, false};
    // The frequency labels; empty when the reply has none.
    std::u16string rxText;
    std::u16string txText;
};
// reply: the text after the reply prefix, or none for the idle line.
CHANNEL_INFO_DATA ChannelInfo(std::optional<std::string_view> reply, const KeyTextFn& key);
// "%04f MHz" of a frequency in Hz.
std::u16string CheckFrequencyText(std::int64_t hz);

} // namespace RepeaterTestRules
