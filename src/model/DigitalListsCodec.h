#pragma once
// Byte helpers shared by the loaders and writers of the digital lists and
// the signalling blocks: little-endian numbers, UTF-16 text fields and
// in-use bitmaps of file records, and the index repair of the contact and
// status message lists. Internal to src/model.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/BaseUtil.h"
#include "model/SectionFileBytes.h"

namespace digital_lists {

// Numbers and texts of file records: the helpers every section shares.
using section_bytes::GetU16;
using section_bytes::GetU32;
using section_bytes::PutU16;
using section_bytes::PutU32;

// The first `units` units of a memory text field as they stand, little-endian.
inline void PutUnits(std::uint8_t* bytes, const char16_t* field, std::size_t units)
{
    section_bytes::FieldUnitsToBytes(bytes, field, units);
}

// The text of `units` little-endian units of a file record, up to the first
// 0x0000 or 0xFFFF unit.
inline std::u16string TextOfUnits(const std::uint8_t* bytes, std::size_t units)
{
    return section_bytes::TextFromBytes(bytes, units * 2);
}

// A memory text field of N units: every unit 0xFFFF, then the text (at most
// N - 1 units) and an end mark 0.
template <std::size_t N>
void SetTextField(char16_t (&field)[N], std::u16string_view text)
{
    section_bytes::SetNameField(field, text);
}

// Sets bit k mod 8 of byte k / 8 of an in-use bitmap.
inline void SetMapBit(std::uint8_t* map, std::size_t k)
{
    map[k / 8] = static_cast<std::uint8_t>(map[k / 8] | (1u << (k % 8)));
}

using byte_order::BitsOf;
using byte_order::WithBits;

// The display index of a list whose entries are in use or free: index[k] is
// the position 1..n of entry k among the n entries in use, kFree for a free
// entry. Kept when, from format version 169 on, every entry whose index value
// is 1..capacity is in use, there are as many such values as entries in use,
// no value occurs twice and none exceeds the count in use; otherwise (and
// always below version 169) the entries in use are numbered 1, 2, 3 ... in
// table order.
template <class InUse>
void RepairDisplayIndex(std::uint16_t* index, std::size_t capacity, InUse inUse, int fileVersion)
{
    constexpr std::uint16_t kFree = 0xFFFF;
    std::size_t usedCount = 0;
    for (std::size_t k = 0; k < capacity; ++k)
        if (inUse(k))
            ++usedCount;

    bool keep = fileVersion >= 169;
    if (keep) {
        std::vector<bool> seen(capacity + 1, false);
        std::size_t valueCount = 0;
        for (std::size_t k = 0; k < capacity && keep; ++k) {
            const std::uint16_t value = index[k];
            if (value < 1 || value > capacity)
                continue;
            ++valueCount;
            if (!inUse(k) || value > usedCount || seen[value])
                keep = false;
            else
                seen[value] = true;
        }
        keep = keep && valueCount == usedCount;
    }
    if (keep)
        return;

    std::uint16_t position = 0;
    for (std::size_t k = 0; k < capacity; ++k)
        index[k] = inUse(k) ? ++position : kFree;
}

} // namespace digital_lists
