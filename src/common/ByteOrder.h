#pragma once
// The byte order of the configuration file: every number is little-endian,
// whatever the host. These are the program's only byte and bit helpers: the
// record layouts (RecordLayout.h), the few sections that still build bytes by
// hand, the pages that read a byte area, and the radio, repeater and tuning
// links with their file formats use them. A few wire formats put the high
// byte first (the TFTP header, the radio message frame): the "Be" helpers.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_order {

inline std::uint16_t GetU16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t GetU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline void PutU16(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutU32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// High byte first.
inline std::uint16_t GetBeU16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

inline void PutBeU16(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}

// An unsigned number of `width` bytes (1 to 4), little-endian.
inline std::uint32_t GetUnsigned(const std::uint8_t* bytes, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

inline void PutUnsigned(std::uint8_t* bytes, std::size_t width, std::uint32_t value)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Bit `bit` of a byte, as 0 or 1.
inline std::uint8_t BitOf(std::uint8_t byte, int bit)
{
    return static_cast<std::uint8_t>((byte >> bit) & 0x01);
}

// The `count` bits of a byte from bit `first`.
inline unsigned BitsOf(std::uint8_t byte, int first, int count)
{
    return (static_cast<unsigned>(byte) >> first) & ((1u << count) - 1u);
}

// A byte with the `count` bits from `first` replaced by value.
inline std::uint8_t WithBits(std::uint8_t byte, int first, int count, unsigned value)
{
    const unsigned mask = ((1u << count) - 1u) << first;
    return static_cast<std::uint8_t>((byte & ~mask) | ((value << first) & mask));
}

// A byte with bit `bit` set when flag is non-zero, cleared otherwise.
inline std::uint8_t WithFlag(std::uint8_t byte, int bit, unsigned flag)
{
    return WithBits(byte, bit, 1, flag != 0 ? 1u : 0u);
}

// Every byte of a plain record (or table) set to 0xFF: a free record.
template <typename T>
void FillFF(T& value)
{
    std::memset(static_cast<void*>(&value), 0xFF, sizeof value);
}

} // namespace byte_order
