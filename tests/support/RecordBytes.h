#pragma once
// Byte helpers of the record and file tests: filling a record with 0xFF (as
// an unused record stands), comparing records byte for byte and writing little-endian words and UTF-16 texts into a byte image.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Fills a record with 0xFF.
template <class T>
void FillFF(T& value)
{
    std::memset(static_cast<void*>(&value), 0xFF, sizeof value);
}

// True when every byte of the record is 0xFF.
template <class T>
bool AllFF(const T& value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i)
        if (bytes[i] != 0xFF)
            return false;
    return true;
}

// True when the two records hold the same bytes.
template <class T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A little-endian 16-bit word at offset at (checked against the size).
inline void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

// The UTF-16LE units of text from offset at, without an end mark.
inline void PutText(std::vector<std::uint8_t>& bytes, std::size_t at, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        Put16(bytes, at + 2 * i, text[i]);
}
