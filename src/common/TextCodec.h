#pragma once
// Conversions between the program's wide texts (UTF-16, as held in records and
// documents), narrow texts in the system code page (GBK, a superset of ASCII)
// and UTF-8 (file system paths and the terminal).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Narrow text in the system code page to UTF-16. Bytes that do not form a
// valid character become U+FFFD.
std::u16string AnsiToWide(std::string_view text);
// UTF-16 to the system code page. Characters the code page lacks become '?'.
std::string WideToAnsi(std::u16string_view text);

std::u16string Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::u16string_view text);

// 8-bit text whose encoding only its bytes tell: UTF-8 when they are valid
// UTF-8 holding a character outside ASCII; else GBK (the system code page)
// when every byte reads as GBK; else neither. A character cut at the very
// end (the file was cut short) decides nothing: it is left out of the text
// and said by cutAtEnd.
enum class NarrowTextForm : std::uint8_t
{
    Gbk,
    Utf8,
    Neither,
};
struct NarrowTextReading
{
    NarrowTextForm form = NarrowTextForm::Gbk;
    // The text. Neither: the GBK reading, U+FFFD for each byte it cannot
    // read (the ASCII words stand; no value of it may be taken).
    std::u16string text;
    // Neither: the first byte GBK does not read, its offset and its line
    // (from 1).
    std::size_t unreadAt = 0;
    std::size_t unreadLine = 0;
    unsigned char unreadByte = 0;
    bool cutAtEnd = false;
};
// A UTF-8 byte-order mark (EF BB BF) at the start is no part of the text.
NarrowTextReading ReadNarrowText(std::string_view bytes);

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
