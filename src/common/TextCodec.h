#pragma once
// Conversions between the program's wide texts (UTF-16, as held in records and
// documents), narrow texts in the system code page (GBK, a superset of ASCII)
// and UTF-8 (file system paths and the terminal).
#include <algorithm>
#include <string>
#include <string_view>

// Narrow text in the system code page to UTF-16. Bytes that do not form a
// valid character become U+FFFD.
std::u16string AnsiToWide(std::string_view text);
// UTF-16 to the system code page. Characters the code page lacks become '?'.
std::string WideToAnsi(std::u16string_view text);

std::u16string Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::u16string_view text);

// Convenience for literals and ASCII-only texts.
inline std::u16string AsciiToWide(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

// An ASCII capital letter lowered; every other unit as it is.
template <class Ch>
constexpr Ch AsciiLower(Ch c)
{
    return (c >= Ch('A') && c <= Ch('Z')) ? static_cast<Ch>(c - Ch('A') + Ch('a')) : c;
}

// Two texts equal but for the case of ASCII letters (names of files, sections
// and keys).
inline bool AsciiEqualNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, AsciiLower<char>, AsciiLower<char>);
}
inline bool AsciiEqualNoCase(std::u16string_view a, std::u16string_view b)
{
    return std::ranges::equal(a, b, {}, AsciiLower<char16_t>, AsciiLower<char16_t>);
}
