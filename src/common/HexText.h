#pragma once
// Hexadecimal texts: the value of a digit, a number read from a text and the
// bytes a text of digit pairs spells. Digits are 0-9, A-F and a-f; narrow
// (char) and wide (char16_t) texts read alike.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace hex_text {

// 0..15 for a hexadecimal digit, -1 for any other character.
template <class Ch>
constexpr int DigitValue(Ch c)
{
    if (c >= Ch('0') && c <= Ch('9'))
        return static_cast<int>(c - Ch('0'));
    if (c >= Ch('A') && c <= Ch('F'))
        return static_cast<int>(c - Ch('A')) + 10;
    if (c >= Ch('a') && c <= Ch('f'))
        return static_cast<int>(c - Ch('a')) + 10;
    return -1;
}

template <class Ch>
constexpr bool IsDigit(Ch c)
{
    return DigitValue(c) >= 0;
}

// The number the digits of text from `at` spell, reading up to the first
// other character; `at` is left behind the digits read. Nothing (and `at`
// where the reading stopped) when there is no digit or the value exceeds limit.
template <class Ch>
constexpr std::optional<std::uint64_t> ReadNumber(std::basic_string_view<Ch> text, std::size_t& at,
                                                  std::uint64_t limit = std::numeric_limits<std::uint64_t>::max())
{
    const std::size_t start = at;
    std::uint64_t value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        const auto digit = static_cast<std::uint64_t>(DigitValue(text[at]));
        if (value > (limit - digit) / 16)
            return std::nullopt;
        value = value * 16 + digit;
        ++at;
    }
    if (at == start)
        return std::nullopt;
    return value;
}

// Byte i is the i-th pair of digits of text; the reading stops at the first
// pair holding another character, at an odd last character or after size
// bytes. The number of bytes written.
template <class Ch>
constexpr std::size_t ReadBytes(std::basic_string_view<Ch> text, std::uint8_t* bytes, std::size_t size)
{
    std::size_t n = 0;
    for (std::size_t i = 0; n < size && i + 1 < text.size(); i += 2) {
        const int high = DigitValue(text[i]);
        const int low = DigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes[n++] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return n;
}

} // namespace hex_text
