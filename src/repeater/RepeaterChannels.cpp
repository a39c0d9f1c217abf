/*
 * Holds the channel table and the record copied into new entries, and gives the rules for the
 * texts, numbers and frequencies that go into them. A text is first judged by the fault check,
 * which yields one fault code; the reason and refusal functions then turn that code into a message
 * in the interface language. The number readers return no value for bad input instead of a
 * substitute, while the frequency conversion clamps. The band rule works on the radio's global
 * receive limits, converted to whole Hz first.
 */
#include "repeater/RepeaterChannels.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsRepeater.h"
#include "repeater/RepeaterFileWords.h"

#include <algorithm>
#include <string>

namespace {

REPEATER_CHANNEL_DATA MakeTemplate()
{
    // The braces zero every field, so whatever is not set below, both frequencies included, stays
    // 0 until the band rule fills it in.
    REPEATER_CHANNEL_DATA t{};
    fixed_text::Write(t.chn_name, u"Channe l", fixed_text::Pad::Zeros);
    t.type = REPEATER_CHANNEL_DIGITAL;
    t.pow_level = 1;
    t.band_width = 0;
    t.cc = 1;
    t.digital_encrypt_type = 1;
    t.digital_encrypt_key_id = 1;
    t.css_type_rx = 0;
    t.css_type_tx = 0;
    t.ctcss_freq_rx = 670;  // 67.0 Hz, the lowest CTCSS tone
    t.ctcss_freq_tx = 670;
    t.cdcss_code_rx = 19;   // D023, the lowest DCS code
    t.cdcss_code_tx = 19;
    t.analog_type = 2;
    t.n5tone_sys = 1;
    return t;
}

constexpr bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string Digits(std::size_t n)
{
    // std::to_string yields plain ASCII digits, so widening each char to one UTF-16 unit is a
    // correct conversion.
    const std::string d = std::to_string(n);
    return std::u16string(d.begin(), d.end());
}

} // namespace

// Static storage starts zeroed, so every entry has type 0 and counts as free before anything is
// loaded.
REPEATER_CHANNEL_DATA g_RepeaterChannels[kRepeaterChannelCount];
// Filled by a function that is not constexpr, so a static initialiser in another source file must
// not count on finding it ready.
REPEATER_CHANNEL_DATA g_DefaultRepeaterChannel = MakeTemplate();

std::u16string_view CutWholeCharacters(std::u16string_view text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    std::size_t units = maxUnits;
    // text[units] exists here because the text is longer than maxUnits. With a limit of 63 and a
    // surrogate pair at indexes 62 and 63, the cut moves back to 62 units and drops the whole
    // pair.
    if (units > 0 && IsHighSurrogate(text[units - 1]) && IsLowSurrogate(text[units]))
        --units;
    return text.substr(0, units);
}

// The order of the checks decides which fault is reported when a text has several: length first,
// then the characters from left to right, then the edges and the block words. The edge checks call
// front() and back(), which need the early return for empty text.
RepeaterNameFault RepeaterTextFault(std::u16string_view text, const REPEATER_TEXT_RULE_DATA& rule)
{
    if (text.empty())
        return rule.mayBeEmpty ? RepeaterNameFault::None : RepeaterNameFault::Empty;
    if (text.size() > rule.maxUnits)
        return RepeaterNameFault::TooLong;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u';')
            return RepeaterNameFault::Semicolon;
        if (c < 0x20 || c == 0x7F)
            return RepeaterNameFault::ControlCharacter;
        // Only t and r matter after the backslash: "C:\temp" is refused, "C:\data" passes, and so
        // does a backslash at the very end.
        if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u't' || text[i + 1] == u'r'))
            return RepeaterNameFault::BackslashPair;
        const bool pairedHigh = IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
        // Steps over the low half, which would otherwise be taken for a lone surrogate on the next
        // pass.
        if (pairedHigh)
            ++i;
        else if (IsHighSurrogate(c) || IsLowSurrogate(c))
            return RepeaterNameFault::HalfCharacter;
    }
    if (text.front() == u' ' || text.back() == u' ')
        return RepeaterNameFault::EdgeBlank;
    if (text.front() == u'"' || text.back() == u'"')
        return RepeaterNameFault::EdgeQuote;
    // Compares the whole text, so a name that merely contains a block word is not refused for it.
    for (std::u16string_view word : repeater_words::kCsvBlockWords)
        if (text == word)
            return RepeaterNameFault::BlockWord;
    return RepeaterNameFault::None;
}

RepeaterNameFault RepeaterChannelNameFault(std::u16string_view name)
{
    return RepeaterTextFault(name, kRepeaterChannelNameRule);
}

std::u16string RepeaterTextFaultReason(RepeaterNameFault fault, std::u16string_view text,
                                       const REPEATER_TEXT_RULE_DATA& rule)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // fault added without a reason text.
    switch (fault) {
    case RepeaterNameFault::None:
        return {};
    case RepeaterNameFault::Empty:
        return CLangText::GetLangString(TextId::RepeaterNameReasonEmpty);
    case RepeaterNameFault::TooLong:
        return PlacedText(CLangText::GetLangString(TextId::RepeaterNameReasonTooLong),
                      {Digits(text.size()), Digits(rule.maxUnits)});
    case RepeaterNameFault::Semicolon:
        return CLangText::GetLangString(TextId::RepeaterNameReasonSemicolon);
    case RepeaterNameFault::ControlCharacter:
        return CLangText::GetLangString(TextId::RepeaterNameReasonControl);
    case RepeaterNameFault::BackslashPair:
        return CLangText::GetLangString(TextId::RepeaterNameReasonBackslash);
    case RepeaterNameFault::EdgeBlank:
        return CLangText::GetLangString(TextId::RepeaterNameReasonEdgeBlank);
    case RepeaterNameFault::EdgeQuote:
        return CLangText::GetLangString(TextId::RepeaterNameReasonEdgeQuote);
    case RepeaterNameFault::BlockWord:
        return PlacedText(CLangText::GetLangString(TextId::RepeaterNameReasonBlockWord), {std::u16string(text)});
    case RepeaterNameFault::HalfCharacter:
        return CLangText::GetLangString(TextId::RepeaterNameReasonHalfCharacter);
    case RepeaterNameFault::Taken:
        return CLangText::GetLangString(TextId::RepeaterNameReasonTaken);
    }
    return {};
}

std::optional<std::uint32_t> RepeaterNumberText(std::u16string_view text, std::uint32_t max)
{
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // Ten digits are enough for any 32-bit value and cannot overflow the 64-bit sum. Leading zeros
    // count too, so an eleven-digit "00000000001" gives nothing.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    if (value > max)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> RepeaterSignedText(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // sign is applied in 64 bits because that magnitude does not fit a signed 32-bit value.
    const auto magnitude = RepeaterNumberText(text, negative ? 2147483648u : 2147483647u);
    if (!magnitude)
        return std::nullopt;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude) : *magnitude;
    return static_cast<std::int32_t>(value);
}

std::u16string RepeaterChannelNameRefusal(int index, std::u16string_view name, RepeaterNameFault fault)
{
    // Handled first because this message stands alone, without the channel number, name or reason
    // that the general text takes.
    if (fault == RepeaterNameFault::Taken) {
        char16_t text[256] = {};
        GetLangTextByKey("chnexist", text, std::size(text));
        return text;
    }
    // The index counts from 0 and the message from 1, so entry 0 is shown as channel 1.
    return PlacedText(CLangText::GetLangString(TextId::RepeaterChannelNameRefused),
                  {Digits(static_cast<std::size_t>(index + 1)), std::u16string(name),
                   RepeaterTextFaultReason(fault, name)});
}

std::string RepeaterChannelNameKey(int k)
{
    return "chnset" + std::to_string(k);
}

std::uint32_t RepeaterMhzToHz(double mhz)
{
    // The added 0.0000005 MHz is half a hertz, so the truncating cast below rounds to the nearest
    // Hz; a product just under 136000000 still becomes exactly that.
    const double hz = (mhz + 0.0000005) * 1000000.0;
    // Written as a negated comparison so that NaN also ends here as 0; converting NaN or an
    // out-of-range double to an integer is undefined.
    if (!(hz >= 0.0))
        return 0;
    if (hz >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(hz);
}

void GetRepeaterBandFrequencies(std::uint32_t& receiveHz, std::uint32_t& sendHz)
{
    const std::uint32_t lowHz = RepeaterMhzToHz(g_dRadioMinRxFreq);
    const std::uint32_t highHz = RepeaterMhzToHz(g_dRadioMaxRxFreq);
    // Exact comparison works because the limits are already rounded to whole Hz.
    if (lowHz == 136000000u) {
        receiveHz = 136012500u;
        sendHz = 142712500u;
    } else if (lowHz == 400000000u) {
        receiveHz = 400012500u;
        sendHz = 410012500u;
    } else {
        receiveHz = lowHz + 12500u;
        // For a band of 350 to 400 MHz this gives 500 steps, so receive is 350.0125 MHz and send
        // lies 6.25 MHz higher at 356.2625 MHz. The 64-bit type keeps the sum from wrapping before
        // it is clamped.
        const std::uint64_t steps = highHz > lowHz ? (highHz - lowHz) / 100000u : 0;
        const std::uint64_t send = receiveHz + 12500u * steps;
        sendHz = send > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(send);
    }
}
