#pragma once
// The rules of the radio test mode dialog as pure functions: the test
// channels taken from the radio's block, the frequency presets, the pattern
// list, the length of the channel list, which display a pattern or selector
// change starts, the alignment parameters offered for a model and how each
// one is shown, and the value edit's number rules.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tuning/TestModeLink.h"

struct MODEL_CAPS_DATA;

namespace TestModeRules {

// Pattern codes the rules name.
inline constexpr int kPatternBer = 2;      // "R:o.153 T:o.153"
inline constexpr int kPatternRssi = 7;     // "RSSI"
inline constexpr int kPatternDual = 8;     // "R:114.8 + 186.2" (preset models)
inline constexpr int kSelector1Ber = 2;    // selector 1 entry that the BER display needs
inline constexpr int kPresetCount = 27;
inline constexpr int kNormalChannelCount = 8;

struct TEST_CHANNEL
{
    double rxMhz = 0;
    double txMhz = 0;
};

// Records in order (at most 16); one whose channel number is not 1..16 ends
// the scan. Channel n goes to entry n-1; entries no record names stay 0.
std::array<TEST_CHANNEL, 16> ConvertTestChannels(const TEST_MODE_CHANNEL_DATA& block);

// The preset frequency texts ("457.500 MHz" ... "468.300 MHz").
const std::array<const char16_t*, kPresetCount>& Presets();

// The presets show instead of the test channel's frequencies: a preset model
// in mode 1 with pattern 2, 3 or 8.
bool PresetsApply(bool presetModel, int mode, int patternCode);

struct PATTERN_ENTRY
{
    std::u16string text;
    int code = 0;
};
// The pattern list of a mode. Mode 1 names the tones of entries 0..6 of the
// tone block (offText for an empty tone text) and ends with "RSSI"; a preset
// model has code 8 before code 4.
std::vector<PATTERN_ENTRY> PatternEntries(int mode, const TEST_MODE_TONE_DATA& tones, bool presetModel,
                                          const std::u16string& offText);

// The channel list's length rule, run by the mode and pattern handlers before
// their command. The mode handler passes the new mode with the pattern
// selected before the change and tests codes 2 and 3 only.
struct CHANNEL_LIST_RESULT
{
    int count = kNormalChannelCount;
    int index = 0;
    bool resetToChannel1 = false;   // 0x0104 [1] is sent before the refill
};
CHANNEL_LIST_RESULT ChannelListRule(bool presetModel, int mode, int patternCode, bool fromModeHandler, int index);

// The BER display needs mode 0, pattern 2 and selector 1 entry 2.
bool BerCondition(int mode, int patternCode, int selector1Data);

// --- alignment page -------------------------------------------------------

struct PARAMETER_ENTRY
{
    int id = 0;
    int textId = 0;
};
// The parameters a model offers, in list order.
std::vector<PARAMETER_ENTRY> ParameterList(const MODEL_CAPS_DATA& caps);

enum class ParameterExtra
{
    None,
    Poll,        // poll button 15057
    LongRead,    // long-read button 1516 (id 20)
};

struct PARAMETER_INFO
{
    bool hasRange = true;           // id 20 sets none
    std::int32_t min = 0;
    std::int32_t max = 65535;
    bool perChannel = false;        // tabs F1..F8
    bool valueEnabled = false;      // edit, slider and level bar enabled
    ParameterExtra extra = ParameterExtra::None;
    bool scaling = false;           // the Hz scaling group shows
    const char16_t* scalePreset = nullptr;   // edit 1386's preset
    bool autoPttOnChoose = false;   // auto PTT keys when chosen
    bool autoPttOnTab = false;      // auto PTT keys after a tab change
    bool fixedFrequency = false;    // "458.000000" in both frequency texts
    bool wide = false;              // 4-byte values, maximum label "2^17-1"
};
PARAMETER_INFO ParameterInfo(int id);

// The maximum label of a parameter.
std::u16string MaxLabel(int id, std::int32_t max);

// The value edit's text as a decimal number: blanks, a sign, digits as far
// as they go; no number gives 0.
std::int64_t ParseNumber(const std::u16string& text);
std::int32_t ClampValue(std::int64_t value, std::int32_t min, std::int32_t max);
// One spin step: +1 or -1, past max to min and below min to max.
std::int32_t StepValue(std::int64_t value, int delta, std::int32_t min, std::int32_t max);
// The scaling button: (a * v) / b as unsigned 32-bit numbers; false when b
// is 0 (nothing happens).
bool ScaleValue(std::int64_t v, std::int64_t a, std::int64_t b, std::int64_t& result);

// The traffic log box holds at most limit characters (a line end counts
// two): how many characters of a line of length characters still fit after
// used ones.
std::int64_t LogRoom(std::int64_t used, std::int64_t length, std::int64_t limit);

} // namespace TestModeRules
