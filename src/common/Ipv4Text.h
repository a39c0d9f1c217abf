#pragma once
// IPv4 addresses as dotted texts ("192.168.1.100") and as 32-bit numbers in
// host order, the first field in the high byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ipv4_text {

// How a text is read.
enum class Reading
{
    // White space around the text; exactly four fields of one to three
    // decimal digits (leading zeros read as decimal: "010" is 10), each 0..255.
    Strict,
    // Spaces anywhere are ignored; at most four fields of up to three digits,
    // each 0..255, where a blank or missing field reads as 0 ("10..3" is
    // 10.0.3.0, "" is 0.0.0.0).
    BlankFieldsAsZero,
};

// The address the text spells, or nothing when it spells none.
std::optional<std::uint32_t> Parse(std::u16string_view text, Reading reading = Reading::Strict);

// The four fields in decimal without leading zeros.
std::u16string Text(std::uint32_t address);

} // namespace ipv4_text
