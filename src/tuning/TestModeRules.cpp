/*
 * Makes the test mode's decisions without touching a window or the radio: it turns the channel and
 * tone blocks into list entries, picks the channel list and parameter settings that apply, and
 * does the arithmetic on entered values. The functions keep no state between calls, so the caller
 * passes mode, pattern and index each time. Entry codes and parameter ids, not list rows, link the
 * lists to the rules. ParseNumber may return a number outside a parameter's range; ClampValue and
 * StepValue take it at 64 bits and return one inside.
 */
#include "tuning/TestModeRules.h"

#include "common/TextIdsTuning.h"
#include "common/UfApp.h"
#include "model/ModelCapabilities.h"

#include <algorithm>

namespace TestModeRules {

namespace {

// Widens char by char, which is right for plain ASCII text only.
std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

// Records are placed by their own number, not their position: a first record numbered 3 fills slot
// 2, and a repeated number overwrites the earlier one. The first number outside 1 to 16 ends the
// list, and slots not filled keep their default.
std::array<TEST_CHANNEL, 16> ConvertTestChannels(const TEST_MODE_CHANNEL_DATA& block)
{
    std::array<TEST_CHANNEL, 16> channels{};
    for (int k = 0; k < 16; ++k) {
        const int number = block.ChannelNumber(k);
        if (number < 1 || number > 16)
            break;
        channels[static_cast<std::size_t>(number - 1)] = {block.RxHz(k) / 1000000.0, block.TxHz(k) / 1000000.0};
    }
    return channels;
}

const std::array<const char16_t*, kPresetCount>& Presets()
{
    // Fewer strings than kPresetCount would still compile and leave null pointers at the end, so
    // change both together.
    static const std::array<const char16_t*, kPresetCount> presets{
        u"457.500 MHz", u"457.550 MHz", u"457.700 MHz", u"457.825 MHz", u"457.925 MHz", u"458.000 MHz",
        u"458.200 MHz", u"458.250 MHz", u"467.450 MHz", u"467.500 MHz", u"467.550 MHz", u"467.600 MHz",
        u"467.650 MHz", u"467.700 MHz", u"467.750 MHz", u"467.775 MHz", u"467.825 MHz", u"467.875 MHz",
        u"467.925 MHz", u"467.950 MHz", u"467.975 MHz", u"468.000 MHz", u"468.050 MHz", u"468.150 MHz",
        u"468.200 MHz", u"468.250 MHz", u"468.300 MHz"};
    return presets;
}

bool PresetsApply(bool presetModel, int mode, int patternCode)
{
    return presetModel && mode == 1 && (patternCode == 2 || patternCode == 3 || patternCode == kPatternDual);
}

std::vector<PATTERN_ENTRY> PatternEntries(int mode, const TEST_MODE_TONE_DATA& tones, bool presetModel,
                                          const std::u16string& offText)
{
    if (mode == 0)
        return {{u"R:Silence  T:Silence", 0}, {u"R:1031Hz T:1031Hz", 1}, {u"R:o.153 T:o.153", 2},
                {u"R:None T:FSK sin", 3}};
    std::vector<PATTERN_ENTRY> entries;
    auto toneText = [&](std::uint16_t code) {
        const std::u16string text = Ascii(g_UfApp.ToneCodeToText(code));
        return text.empty() ? offText : text;
    };
    // The code is the tone index, but the dual entry goes in before index 4. With a preset model
    // row 4 is therefore the dual pattern and row 5 carries code 4, so a row must not be used as a
    // code.
    for (int i = 0; i <= 6; ++i) {
        if (presetModel && i == 4)
            entries.push_back({u"R:114.8 + 186.2", kPatternDual});
        entries.push_back({u"R:" + toneText(tones.rxTone[i]) + u"   " + u"T:" + toneText(tones.txTone[i]), i});
    }
    entries.push_back({u"RSSI", kPatternRssi});
    return entries;
}

CHANNEL_LIST_RESULT ChannelListRule(bool presetModel, int mode, int patternCode, bool fromModeHandler, int index)
{
    // The dual pattern selects the presets only when the call does not come from the mode handler.
    const bool presets = fromModeHandler ? presetModel && mode == 1 && (patternCode == 2 || patternCode == 3)
                                         : PresetsApply(presetModel, mode, patternCode);
    if (presets)
        return {kPresetCount, index, false};
    // A row left over from the longer preset list falls back to 0, and the true reports that
    // change. A negative index passes through as it is.
    if (index > kNormalChannelCount - 1)
        return {kNormalChannelCount, 0, true};
    return {kNormalChannelCount, index, false};
}

bool BerCondition(int mode, int patternCode, int selector1Data)
{
    return mode == 0 && patternCode == kPatternBer && selector1Data == kSelector1Ber;
}

// The order here is the display order, not the numeric one. Id 2 is for mobiles, 18 for the other
// kinds, 25 to 30 for models with test mode presets; 7 and 11 are not listed.
std::vector<PARAMETER_ENTRY> ParameterList(const MODEL_CAPS_DATA& caps)
{
    const bool mobile = caps.kind == ModelKind::Mobile;
    std::vector<PARAMETER_ENTRY> list{{0, TextId::TuningRow1}, {1, TextId::TuningRow2}};
    if (mobile)
        list.push_back({2, TextId::TuningRow3});
    list.insert(list.end(), {{3, TextId::TuningRow4}, {4, TextId::TuningRow5}, {5, TextId::TuningRow6},
                             {6, TextId::TuningRow7}});
    if (caps.testModePresets)
        list.insert(list.end(), {{25, TextId::TuningRow26Qv435}, {26, TextId::TuningRow27Qv435},
                                 {27, TextId::TestModeItem27}, {28, TextId::TuningRow26},
                                 {29, TextId::TestModeItem29}, {30, TextId::TuningRow27}});
    list.insert(list.end(), {{8, TextId::TuningRow9}, {9, TextId::TuningRow10}, {10, TextId::TuningRow11},
                             {21, TextId::TuningRow22}, {22, TextId::TuningRow23}, {23, TextId::TuningRow24},
                             {24, TextId::TuningRow25}, {12, TextId::TuningRow13}, {13, TextId::TuningRow14},
                             {14, TextId::TuningRow15}, {15, TextId::TuningRow16}, {16, TextId::TuningRow17},
                             {17, TextId::TuningRow18}});
    if (!mobile)
        list.push_back({18, TextId::TuningRow20});
    list.insert(list.end(), {{19, TextId::TuningRow21}, {20, TextId::TuningPointTables}});
    return list;
}

PARAMETER_INFO ParameterInfo(int id)
{
    PARAMETER_INFO info;
    const bool perChannel = id == 1 || id == 2 || id == 3 || id == 5 || id == 6 || id == 10
        || (id >= 12 && id <= 15) || (id >= 21 && id <= 24);
    info.perChannel = perChannel;
    info.autoPttOnChoose = (id >= 0 && id <= 6) || (id >= 25 && id <= 30);
    info.autoPttOnTab = id >= 0 && id <= 6;
    info.fixedFrequency = id >= 25 && id <= 30;
    // The order of the branches matters: id <= 6 means 4 to 6 only because 0 to 3 were taken here.
    // Ids that no branch names end in the last one with the default range and polling.
    if (id <= 3 || id == 10) {
        info.max = 4095;
        info.valueEnabled = true;
    } else if (id <= 6) {
        info.valueEnabled = true;
        if (id >= 5) {
            info.scaling = true;
            info.scalePreset = u"5000";
        }
    } else if ((id >= 12 && id <= 15) || (id >= 21 && id <= 24)) {
        info.max = 512;
        info.extra = ParameterExtra::Poll;
    } else if (id == 16 || id == 17) {
        info.max = 131071;
        info.wide = true;
        info.extra = ParameterExtra::Poll;
    } else if (id == 20) {
        info.hasRange = false;
        info.extra = ParameterExtra::LongRead;
    } else if (id == 25 || id == 26) {
        info.valueEnabled = true;
        info.scaling = true;
        info.scalePreset = u"500";
    } else if (id >= 27 && id <= 30) {
        info.scalePreset = u"500";
    } else {
        // 8, 9, 18, 19
        info.extra = ParameterExtra::Poll;
    }
    return info;
}

std::u16string MaxLabel(int id, std::int32_t max)
{
    // The wide maximum 131071 is 2^17 - 1 and is shown in that form; the max passed in is then
    // ignored.
    if (ParameterInfo(id).wide)
        return u"2^17-1";
    return Ascii(std::to_string(max));
}

// Reads an optional sign and digits up to the first other character, so " -25x" gives -25. Text
// without digits gives 0, the same as a typed 0.
std::int64_t ParseNumber(const std::u16string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Capping after each digit keeps the next multiplication by 10 far from 64-bit overflow,
        // however many digits follow.
        if (value > 0xFFFFFFFFLL)
            value = 0xFFFFFFFFLL + 1;   // stays beyond every range
    }
    return negative ? -value : value;
}

std::int32_t ClampValue(std::int64_t value, std::int32_t min, std::int32_t max)
{
    // Clamping comes before the narrowing: 4294967296 with a maximum of 4095 gives 4095, while
    // narrowing first would give 0. min must not exceed max.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, min, max));
}

std::int32_t StepValue(std::int64_t value, int delta, std::int32_t min, std::int32_t max)
{
    // Only the sign of delta counts, and 0 steps down. The ends wrap: in 0 to 4095, up from 4095
    // gives 0 and down from 0 gives 4095.
    const std::int64_t next = value + (delta > 0 ? 1 : -1);
    if (next > max)
        return min;
    if (next < min)
        return max;
    return static_cast<std::int32_t>(next);
}

bool ScaleValue(std::int64_t v, std::int64_t a, std::int64_t b, std::int64_t& result)
{
    // The zero test follows the cast to 32 bits, so 4294967296, ParseNumber's cap, is refused as
    // well; result is then left untouched.
    const auto divisor = static_cast<std::uint32_t>(b);
    if (divisor == 0)
        return false;
    const std::uint32_t product = static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(v);
    // The division drops the remainder: a = 5000, v = 7, b = 3000 gives 35000 / 3000 = 11.
    result = product / divisor;
    return true;
}

std::int64_t LogRoom(std::int64_t used, std::int64_t length, std::int64_t limit)
{
    // With 9999990 used, a length of 20 and a limit of 9999999, 9 characters still fit. The inner
    // max keeps the upper bound from falling below 0, which std::clamp requires.
    return std::clamp<std::int64_t>(limit - used, 0, std::max<std::int64_t>(length, 0));
}

} // namespace TestModeRules
