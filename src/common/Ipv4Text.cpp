/*
 * Converts IPv4 addresses between dotted text and a 32-bit number whose high byte is the first
 * field. Parse hands the text to one of two readers, which both build the address by shifting it
 * left eight bits per field and give nothing for text they reject. Text goes the other way.
 */
#include "common/Ipv4Text.h"

#include "common/BaseUtil.h"

namespace ipv4_text {

namespace {

std::optional<std::uint32_t> ParseStrict(std::u16string_view text)
{
    const std::u16string trimmed = CBaseUtil::Trim(text);
    std::u16string_view rest = trimmed;
    std::uint32_t address = 0;
    for (int field = 0; field < 4; ++field) {
        const std::size_t dot = rest.find(u'.');
        // The first three fields must end in a dot and the fourth must not, so "1.2.3" fails at
        // its third field and "1.2.3.4.5" at its fourth.
        if ((field == 3) != (dot == std::u16string_view::npos))
            return std::nullopt;
        const std::u16string_view digits = rest.substr(0, dot);
        if (digits.empty() || digits.size() > 3)
            return std::nullopt;
        unsigned value = 0;
        for (char16_t c : digits) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - u'0');
        }
        if (value > 255)
            return std::nullopt;
        address = (address << 8) | value;
        if (dot != std::u16string_view::npos)
            rest.remove_prefix(dot + 1);
    }
    return address;
}

std::optional<std::uint32_t> ParseBlankAsZero(std::u16string_view text)
{
    std::uint32_t address = 0;
    int field = 0;
    unsigned value = 0;
    int digits = 0;
    // Runs one step past the end, where a supplied dot closes the last field through the same
    // branch as a real one.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : u'.';
        if (c == u' ')
            continue;
        if (c == u'.') {
            if (field >= 4)
                return std::nullopt;
            address = (address << 8) | value;
            ++field;
            value = 0;
            digits = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || ++digits > 3)
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - u'0');
        if (value > 255)
            return std::nullopt;
    }
    // Moves up the fields read when fewer than four were closed: "10..3" closes three, giving
    // 0x0A0003, shifted by 8 to 0x0A000300. The supplied dot closes at least one field, so the
    // shift never exceeds 24.
    return address << (8 * (4 - field));
}

} // namespace

std::optional<std::uint32_t> Parse(std::u16string_view text, Reading reading)
{
    return reading == Reading::Strict ? ParseStrict(text) : ParseBlankAsZero(text);
}

std::u16string Text(std::uint32_t address)
{
    std::u16string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift != 24)
            text += u'.';
        const std::string digits = std::to_string((address >> shift) & 0xFFu);
        text.append(digits.begin(), digits.end());
    }
    return text;
}

} // namespace ipv4_text
