#pragma once
// Small helpers the section readers and writers share: the little-endian
// numbers of ByteOrder.h, UTF-16 texts in node buffers, tone fields,
// whole-item reads by path, node creation with its data and the scope that
// points a configuration at an image.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "common/ByteOrder.h"
#include "common/FixedText.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"

namespace section_bytes {

using byte_order::GetU16;
using byte_order::GetU32;
using byte_order::PutU16;
using byte_order::PutU32;

// The first `units` units of a memory text field, as they stand, little-endian.
inline void FieldUnitsToBytes(std::uint8_t* bytes, const char16_t* field, std::size_t units)
{
    for (std::size_t i = 0; i < units; ++i)
        PutU16(bytes + 2 * i, static_cast<std::uint16_t>(field[i]));
}

// A UTF-16 little-endian text of a node buffer, up to the first 0x0000 or
// 0xFFFF unit or the end of byteCount bytes.
inline std::u16string TextFromBytes(const std::uint8_t* bytes, std::size_t byteCount)
{
    return fixed_text::FromLeBytes(bytes, byteCount, fixed_text::End::ZeroOrFree);
}

// A tone field: zeros, then at most five characters of the text.
void SetToneField(char (&field)[6], std::string_view text);
// The tone code of a tone field: its text ends at a 0 or 0xFF byte or at the
// end of the field, and "," serves as well as "." as decimal separator. An
// empty text gives no tone (0xFFFF); false (and no tone) for a text that is
// no tone.
bool ToneFieldCode(const char (&field)[6], std::uint16_t& code);
// Brings a tone field to the canonical text ("67.0", "D023N", "" for none)
// with its terminator; false, field untouched, for a text that is no tone.
bool CanonicalToneField(char (&field)[6]);

// The section files' text fields: read up to the first 0x0000 or 0xFFFF
// unit; a name is written as at most N - 1 units and an end mark, a full
// text as at most N units and an end mark where one fits, 0xFFFF behind.
template <std::size_t N>
void SetNameField(char16_t (&field)[N], std::u16string_view text)
{
    fixed_text::Write(field, text, fixed_text::Pad::MarkThenFree);
}

template <std::size_t N>
void SetFullTextField(char16_t (&field)[N], std::u16string_view text)
{
    fixed_text::Write(field, text, fixed_text::Pad::MarkThenFree, N);
}

template <std::size_t N>
std::u16string TextOfField(const char16_t (&field)[N])
{
    return fixed_text::Text(field, fixed_text::End::ZeroOrFree);
}

// The result of reading one fixed-size item.
enum class ItemRead
{
    Missing,  // no such node
    Short,    // the node holds fewer bytes than its layout (or cannot be read)
    Complete, // all bytes read
};

inline ItemRead ReadItem(CTreeFile* file, std::uint32_t node, void* buffer, std::size_t size)
{
    if (node == 0)
        return ItemRead::Missing;
    const std::int64_t got = TreeFileReadNodeData(file, node, buffer, size);
    return got == static_cast<std::int64_t>(size) ? ItemRead::Complete : ItemRead::Short;
}

inline ItemRead ReadItem(CTreeFile* file, const char* path, void* buffer, std::size_t size)
{
    return ReadItem(file, TreeFileFindNode(file, path), buffer, size);
}

// Creates a data node (no children) as the last child of parent and writes
// all of its data; false when either step fails.
inline bool WriteDataNode(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const void* data,
                          std::size_t size)
{
    const std::uint32_t node = TreeFileCreateNode(file, parent, kTreeModeChild, id,
                                                  static_cast<std::uint32_t>(size), 0);
    if (node == 0)
        return false;
    return CMachineData::WriteNodeData(file, node, data, size) == static_cast<int>(size);
}

// Creates a node that only holds children; its handle, 0 on failure.
inline std::uint32_t CreateGroupNode(CTreeFile* file, std::uint32_t parent, std::uint16_t id,
                                     std::uint16_t declaredChildren)
{
    return TreeFileCreateNode(file, parent, kTreeModeChild, id, 0, declaredChildren);
}

// Points a configuration's file slot (its m_pFile) at an image for the time
// of one save or load.
class ImageScope
{
public:
    ImageScope(CTreeFile*& slot, CTreeFile& image) : m_slot(slot) { m_slot = &image; }
    ~ImageScope() { m_slot = nullptr; }
    ImageScope(const ImageScope&) = delete;
    ImageScope& operator=(const ImageScope&) = delete;

private:
    CTreeFile*& m_slot;
};

} // namespace section_bytes
