#pragma once
// Fixed-width UTF-16 text fields: a record's name, alias or message array of
// N units. Where a text ends is the field's own rule (an end mark 0, an end
// mark 0 or a never written 0xFFFF unit, or the whole field), and so is what
// fills the units behind a written text; every reader and writer names its
// rule here instead of looping over the units itself.
//
// A text of the configuration is written by the rule its loader reads it
// with, so that a file saved, opened and saved again keeps its bytes and no
// unit of an older text stays behind a new one: the text, an end mark 0
// where there is room, 0xFFFF in every unit behind (Pad::MarkThenFree; the
// record layouts' text rows), except the texts a load reads into a field of
// zeros (the DMR quick texts and status messages) and the passwords, written
// with zeros behind (Pad::Zeros).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fixed_text {

// Which unit ends the text of a field.
enum class End
{
    Zero,       // the first 0 (a 0xFFFF unit is text)
    ZeroOrFree, // the first 0 or 0xFFFF (a unit never written)
};

// What follows a written text in its field.
enum class Pad
{
    MarkThenFree, // an end mark 0, then 0xFFFF units
    Zeros,        // 0 units (the first is the end mark)
    Free,         // 0xFFFF units, no end mark (the first 0xFFFF ends the text)
};

constexpr char16_t kFree = 0xFFFF;

constexpr bool EndsText(char16_t unit, End end)
{
    return unit == 0 || (end == End::ZeroOrFree && unit == kFree);
}

// The number of text units among the first `units` units of field.
constexpr std::size_t Length(const char16_t* field, std::size_t units, End end)
{
    std::size_t n = 0;
    while (n < units && !EndsText(field[n], end))
        ++n;
    return n;
}

// The text of the first `units` units of field (a view into the field).
constexpr std::u16string_view View(const char16_t* field, std::size_t units, End end)
{
    return std::u16string_view(field, Length(field, units, end));
}

template <std::size_t N>
constexpr std::u16string_view View(const char16_t (&field)[N], End end)
{
    return View(field, N, end);
}

template <std::size_t N>
std::u16string Text(const char16_t (&field)[N], End end)
{
    return std::u16string(View(field, N, end));
}

// The text of a field held as little-endian bytes (a file node, a radio
// reply): byteCount / 2 units, whatever the host's byte order.
std::u16string FromLeBytes(const std::uint8_t* bytes, std::size_t byteCount, End end);

// Writes at most maxUnits units of text (never more than `units`) from the
// field's start; the units behind it are as pad says, where the field has room.
// A longer text is cut.
void Write(char16_t* field, std::size_t units, std::u16string_view text, Pad pad, std::size_t maxUnits);

// At most N - 1 units, so a field padded with a mark always holds one.
template <std::size_t N>
void Write(char16_t (&field)[N], std::u16string_view text, Pad pad)
{
    Write(field, N, text, pad, N - 1);
}

template <std::size_t N>
void Write(char16_t (&field)[N], std::u16string_view text, Pad pad, std::size_t maxUnits)
{
    Write(field, N, text, pad, maxUnits);
}

// Writes the text as Write does unless the field already holds it (read up
// to the first 0 or 0xFFFF): a store of a text left as it was changes no
// unit of its field. True when the field was written.
bool WriteChanged(char16_t* field, std::size_t units, std::u16string_view text, Pad pad, std::size_t maxUnits);

template <std::size_t N>
bool WriteChanged(char16_t (&field)[N], std::u16string_view text, Pad pad, std::size_t maxUnits)
{
    return WriteChanged(field, N, text, pad, maxUnits);
}

} // namespace fixed_text
