#pragma once
// Declared record layouts. A layout is a table of rows; each row names a
// place in the file record (byte offset, width or bit range), the member of
// the memory record it holds, and the transform between the two where there
// is one (a flag stored inverted, a count stored + 1, a text of fixed width,
// an array). One codec encodes and decodes any layout, little-endian
// whatever the host, and the storage shapes on top of it (a single item, a
// packed block of records, numbered children with their in-use bitmap) are
// the ones every section uses. What a layout cannot say (load repairs,
// version thresholds, model-dependent defaults, marker files) stays as code
// beside the layout.
//
// A layout is declared with RECORD_LAYOUT(name, memory record, file size,
// rows...). Its rows must name every bit of the file record exactly once (a
// byte or bit the record fills with a constant is a Fill row); a layout that
// misses a byte, names one twice or reaches past the record does not compile.
//
// Row makers, for use inside RECORD_LAYOUT (RlRecord is the memory record):
//   RL_NUM(offset, width, member)        an unsigned number of width bytes
//   RL_NUMS(offset, width, member)       an array member, element by element
//   RL_NUMS_N(offset, width, member, n)  its first n elements
//   RL_ELEMENTS(offset, width)           the memory record is itself an array:
//                                        each element a number of width bytes
//   RL_ELEMENTS_N(offset, width, n)      its first n elements
//   RL_COLUMN(offset, width, member, n, stride)  n numbers stride bytes apart
//                                        in memory from member (a table column)
//   RL_PLUS1(offset, width, member)      stored as the value + 1 (a stored 0
//                                        reads as 0)
//   RL_OFFSET(offset, width, member, n)  stored as the value - n
//   RL_BITS(offset, first, count, member)  bits of the byte at offset
//   RL_SCALED_BITS(offset, first, count, member, k)  stored as the value / k
//   RL_OFFSET_BITS(offset, first, count, member, n)  stored as the value - n
//                                        (n may be negative), read as the
//                                        stored value + n in the member's width
//   RL_FLAG(offset, bit, member)         one bit; any non-zero value sets it
//   RL_NOT_FLAG(offset, bit, member)     one bit, stored inverted
//   RL_TEXT(offset, units, member)       UTF-16 text of `units` units: the
//                                        units are written as they stand and
//                                        read up to a 0x0000 or 0xFFFF unit
//   RL_ZERO_TEXT(offset, units, member)  the same, read into a field of zeros
//   RL_FULL_TEXT(offset, units, member)  the same, the text may fill the whole
//                                        memory field
//   RL_RAW(offset, count, member)        bytes copied as they stand
//   RL_BYTES(offset, member)             the whole member, bytes as they stand
//   RL_RECORDS(offset, member, layout, record type, file size)
//                                        an array of records of another layout
//   RL_FILL(offset, count, value)        bytes the record always holds
//   RL_FILL_BITS(offset, first, count, value)  bits it always holds
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "common/ByteOrder.h"
#include "model/MachineData.h"
#include "model/SectionFileBytes.h"
#include "model/TreeFile.h"

namespace record_layout {

enum class RowKind : std::uint8_t
{
    Number,   // `count` numbers of `width` bytes
    Bits,     // bits [first, first + bitCount) of the byte at offset
    Text,     // `count` UTF-16 units
    Raw,      // `count` bytes as they stand
    Fill,     // `count` bytes of value `argument`
    FillBits, // bits of value `argument`
    Records,  // `count` records of the layout `nested`, back to back
};

struct Layout;

enum class Transform : std::uint8_t
{
    None,
    Flag,     // any non-zero value is stored as 1
    NotFlag,  // stored as 0 for a non-zero value, 1 for 0; read back as 0 or 1
    PlusOne,  // stored as the value + 1
    ZeroFill, // Text: read into a field of zeros (no 0xFFFF fill)
    FullText, // Text: may fill its whole memory field (an end mark only when shorter)
    Scale,    // stored as the value / argument, read as the stored value x argument
    Offset,   // stored as the value - argument
};

struct Row
{
    RowKind kind = RowKind::Number;
    Transform transform = Transform::None;
    std::uint8_t width = 1;        // Number: bytes per element
    std::uint8_t firstBit = 0;     // Bits, FillBits
    std::uint8_t bitCount = 0;     // Bits, FillBits
    std::uint8_t memberWidth = 1;  // bytes per memory element (Number, Bits); 2 for Text
    std::uint16_t memberStride = 0;  // Number: bytes between memory elements (0: memberWidth)
    std::uint16_t count = 1;       // elements, units or bytes
    std::uint32_t offset = 0;      // in the file record
    std::size_t member = 0;        // in the memory record
    std::size_t memberUnits = 0;   // Text: units of the memory field
    std::uint32_t argument = 0;    // Fill, FillBits: the value; Records: a record's file size
    std::size_t nestedMemory = 0;  // Records: a record's memory size
    const Layout* nested = nullptr;

    // Bytes between memory elements.
    constexpr std::size_t MemberStep() const { return memberStride != 0 ? memberStride : memberWidth; }

    // Bytes of the file record the row spans.
    constexpr std::size_t FileBytes() const
    {
        switch (kind) {
        case RowKind::Number: return std::size_t{width} * count;
        case RowKind::Text: return std::size_t{2} * count;
        case RowKind::Raw:
        case RowKind::Fill: return count;
        case RowKind::Bits:
        case RowKind::FillBits: return 1;
        case RowKind::Records: return std::size_t{argument} * count;
        }
        return 0;
    }
};

constexpr Row MakeNumber(std::uint32_t offset, std::uint8_t width, std::size_t member, std::size_t memberSize,
                         std::size_t elementSize, Transform transform = Transform::None, std::uint32_t argument = 0)
{
    Row row;
    row.argument = argument;
    row.kind = RowKind::Number;
    row.transform = transform;
    row.width = width;
    row.offset = offset;
    row.member = member;
    row.memberWidth = static_cast<std::uint8_t>(elementSize);
    row.count = static_cast<std::uint16_t>(memberSize / elementSize);
    return row;
}

// `count` numbers `stride` bytes apart in memory (a column of a table).
constexpr Row MakeColumn(std::uint32_t offset, std::uint8_t width, std::size_t member, std::size_t elementSize,
                         std::uint16_t count, std::uint16_t stride)
{
    Row row = MakeNumber(offset, width, member, elementSize * count, elementSize);
    row.memberStride = stride;
    return row;
}

constexpr Row MakeBits(std::uint32_t offset, std::uint8_t first, std::uint8_t count, std::size_t member,
                       std::size_t memberSize, Transform transform = Transform::None, std::uint32_t argument = 0)
{
    Row row;
    row.argument = argument;
    row.kind = RowKind::Bits;
    row.transform = transform;
    row.offset = offset;
    row.firstBit = first;
    row.bitCount = count;
    row.member = member;
    row.memberWidth = static_cast<std::uint8_t>(memberSize);
    return row;
}

constexpr Row MakeText(std::uint32_t offset, std::uint16_t units, std::size_t member, std::size_t memberSize,
                       Transform transform = Transform::None)
{
    Row row;
    row.transform = transform;
    row.kind = RowKind::Text;
    row.offset = offset;
    row.count = units;
    row.member = member;
    row.memberWidth = 2;
    row.memberUnits = memberSize / 2;
    return row;
}

constexpr Row MakeRaw(std::uint32_t offset, std::uint16_t count, std::size_t member)
{
    Row row;
    row.kind = RowKind::Raw;
    row.offset = offset;
    row.count = count;
    row.member = member;
    return row;
}

constexpr Row MakeFill(std::uint32_t offset, std::uint16_t count, std::uint8_t value)
{
    Row row;
    row.kind = RowKind::Fill;
    row.offset = offset;
    row.count = count;
    row.argument = value;
    return row;
}

constexpr Row MakeFillBits(std::uint32_t offset, std::uint8_t first, std::uint8_t count, std::uint8_t value)
{
    Row row;
    row.kind = RowKind::FillBits;
    row.offset = offset;
    row.firstBit = first;
    row.bitCount = count;
    row.argument = value;
    return row;
}

// Records of a nested layout; its file and memory sizes are given with it so
// that the coverage check can run at compile time.
constexpr Row MakeRecords(std::uint32_t offset, std::size_t member, std::size_t memberSize, const Layout& nested,
                          std::size_t nestedFile, std::size_t nestedMemory)
{
    Row row;
    row.kind = RowKind::Records;
    row.offset = offset;
    row.member = member;
    row.count = static_cast<std::uint16_t>(memberSize / nestedMemory);
    row.argument = static_cast<std::uint32_t>(nestedFile);
    row.nestedMemory = nestedMemory;
    row.nested = &nested;
    return row;
}

#define RL_NUM(offset, width, m) \
    ::record_layout::MakeNumber(offset, width, offsetof(RlRecord, m), sizeof(RlRecord::m), sizeof(RlRecord::m))
#define RL_NUMS(offset, width, m)                                                                 \
    ::record_layout::MakeNumber(offset, width, offsetof(RlRecord, m), sizeof(RlRecord::m), \
                                sizeof(RlRecord::m[0]))
#define RL_NUMS_N(offset, width, m, n)                                                                  \
    ::record_layout::MakeNumber(offset, width, offsetof(RlRecord, m), (n) * sizeof(RlRecord::m[0]), \
                                sizeof(RlRecord::m[0]))
#define RL_ELEMENTS(offset, width)                                                               \
    ::record_layout::MakeNumber(offset, width, 0, sizeof(RlRecord), sizeof(std::remove_all_extents_t<RlRecord>))
#define RL_ELEMENTS_N(offset, width, n)                                                          \
    ::record_layout::MakeNumber(offset, width, 0, (n) * sizeof(std::remove_all_extents_t<RlRecord>), \
                                sizeof(std::remove_all_extents_t<RlRecord>))
#define RL_COLUMN(offset, width, m, n, stride)                                                       \
    ::record_layout::MakeColumn(offset, width, offsetof(RlRecord, m), sizeof(RlRecord::m), n, stride)
#define RL_PLUS1(offset, width, m)                                                                \
    ::record_layout::MakeNumber(offset, width, offsetof(RlRecord, m), sizeof(RlRecord::m), sizeof(RlRecord::m), \
                                ::record_layout::Transform::PlusOne)
#define RL_OFFSET(offset, width, m, amount)                                                          \
    ::record_layout::MakeNumber(offset, width, offsetof(RlRecord, m), sizeof(RlRecord::m), sizeof(RlRecord::m), \
                                ::record_layout::Transform::Offset, amount)
#define RL_OFFSET_BITS(offset, first, count, m, amount)                                              \
    ::record_layout::MakeBits(offset, first, count, offsetof(RlRecord, m), sizeof(RlRecord::m),     \
                              ::record_layout::Transform::Offset, static_cast<std::uint32_t>(amount))
#define RL_SCALED_BITS(offset, first, count, m, factor)                                              \
    ::record_layout::MakeBits(offset, first, count, offsetof(RlRecord, m), sizeof(RlRecord::m),     \
                              ::record_layout::Transform::Scale, factor)
#define RL_BITS(offset, first, count, m) \
    ::record_layout::MakeBits(offset, first, count, offsetof(RlRecord, m), sizeof(RlRecord::m))
#define RL_FLAG(offset, bit, m) \
    ::record_layout::MakeBits(offset, bit, 1, offsetof(RlRecord, m), sizeof(RlRecord::m), \
                              ::record_layout::Transform::Flag)
#define RL_NOT_FLAG(offset, bit, m) \
    ::record_layout::MakeBits(offset, bit, 1, offsetof(RlRecord, m), sizeof(RlRecord::m), \
                              ::record_layout::Transform::NotFlag)
#define RL_TEXT(offset, units, m) \
    ::record_layout::MakeText(offset, units, offsetof(RlRecord, m), sizeof(RlRecord::m))
#define RL_ZERO_TEXT(offset, units, m) \
    ::record_layout::MakeText(offset, units, offsetof(RlRecord, m), sizeof(RlRecord::m), \
                              ::record_layout::Transform::ZeroFill)
#define RL_FULL_TEXT(offset, units, m) \
    ::record_layout::MakeText(offset, units, offsetof(RlRecord, m), sizeof(RlRecord::m), \
                              ::record_layout::Transform::FullText)
#define RL_RAW(offset, count, m) ::record_layout::MakeRaw(offset, count, offsetof(RlRecord, m))
#define RL_RECORDS(offset, m, layout, Nested, nestedFileSize)                                   \
    ::record_layout::MakeRecords(offset, offsetof(RlRecord, m), sizeof(RlRecord::m), layout, nestedFileSize, \
                                 sizeof(Nested))
#define RL_BYTES(offset, m) \
    ::record_layout::MakeRaw(offset, static_cast<std::uint16_t>(sizeof(RlRecord::m)), offsetof(RlRecord, m))
#define RL_FILL(offset, count, value) ::record_layout::MakeFill(offset, count, value)
#define RL_FILL_BITS(offset, first, count, value) ::record_layout::MakeFillBits(offset, first, count, value)

// A declared layout: its rows, the file record's size and the memory
// record's size.
struct Layout
{
    const char* name;
    const Row* rows;
    std::size_t rowCount;
    std::size_t fileSize;
    std::size_t memorySize;

    std::span<const Row> Rows() const { return {rows, rowCount}; }
};

// True when the rows name every bit of a record of FileSize bytes exactly
// once and no row reaches past it.
template <std::size_t FileSize, std::size_t N>
constexpr bool CoversExactly(const Row (&rows)[N])
{
    std::uint8_t named[FileSize] = {};
    for (const Row& row : rows) {
        const std::size_t bytes = row.FileBytes();
        if (bytes == 0 || row.offset + bytes > FileSize)
            return false;
        if (row.kind == RowKind::Bits || row.kind == RowKind::FillBits) {
            if (row.bitCount == 0 || row.firstBit + row.bitCount > 8)
                return false;
            const auto mask = static_cast<std::uint8_t>(((1u << row.bitCount) - 1u) << row.firstBit);
            if (named[row.offset] & mask)
                return false;
            named[row.offset] = static_cast<std::uint8_t>(named[row.offset] | mask);
            continue;
        }
        for (std::size_t k = 0; k < bytes; ++k) {
            if (named[row.offset + k] != 0)
                return false;
            named[row.offset + k] = 0xFF;
        }
    }
    for (std::uint8_t byte : named)
        if (byte != 0xFF)
            return false;
    return true;
}

// RECORD_LAYOUT(name, memory record, file size, rows...) declares the layout
// `name` and checks at compile time that its rows cover the file record.
#define RECORD_LAYOUT(Name, Record, FileSize, ...)                                                     \
    struct Name##Rows                                                                                  \
    {                                                                                                  \
        using RlRecord = Record;                                                                       \
        static constexpr ::record_layout::Row rows[] = {__VA_ARGS__};                                  \
    };                                                                                                 \
    static_assert(::record_layout::CoversExactly<FileSize>(Name##Rows::rows),                          \
                  #Name ": the rows must name every byte of the " #FileSize "-byte record once");     \
    inline constexpr ::record_layout::Layout Name                                                      \
    {                                                                                                  \
        #Name, Name##Rows::rows, std::size(Name##Rows::rows), FileSize, sizeof(Record)                 \
    }

// ---------------------------------------------------------------------------
// The codec

namespace detail {

inline std::uint32_t LoadMember(const std::uint8_t* at, std::size_t width)
{
    switch (width) {
    case 1: return at[0];
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    case 4: {
        std::uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    }
    default: return 0;
    }
}

inline void StoreMember(std::uint8_t* at, std::size_t width, std::uint32_t value)
{
    switch (width) {
    case 1: at[0] = static_cast<std::uint8_t>(value); break;
    case 2: {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(at, &v, 2);
        break;
    }
    case 4: std::memcpy(at, &value, 4); break;
    default: break;
    }
}

// Numbers whose memory and file widths agree, without a transform: byte
// copies on a little-endian host, element by element otherwise.
inline void PutSame(std::uint8_t* out, const std::uint8_t* memory, std::size_t width, std::size_t count)
{
    if (width == 1 || std::endian::native == std::endian::little) {
        std::memcpy(out, memory, width * count);
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        byte_order::PutUnsigned(out + k * width, width, LoadMember(memory + k * width, width));
}

inline void GetSame(std::uint8_t* memory, const std::uint8_t* in, std::size_t width, std::size_t count)
{
    if (width == 1 || std::endian::native == std::endian::little) {
        std::memcpy(memory, in, width * count);
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        StoreMember(memory + k * width, width, byte_order::GetUnsigned(in + k * width, width));
}

inline std::uint32_t ToFile(Transform transform, std::uint32_t value, std::uint32_t argument)
{
    switch (transform) {
    case Transform::Scale: return argument != 0 ? value / argument : value;
    case Transform::Offset: return value - argument;
    case Transform::None: return value;
    case Transform::Flag: return value != 0 ? 1u : 0u;
    case Transform::NotFlag: return value != 0 ? 0u : 1u;
    case Transform::PlusOne: return value + 1u;
    case Transform::ZeroFill:
    case Transform::FullText: return value;
    }
    return value;
}

inline std::uint32_t FromFile(Transform transform, std::uint32_t value, std::uint32_t argument)
{
    switch (transform) {
    case Transform::Scale: return value * argument;
    case Transform::Offset: return value + argument;
    case Transform::None:
    case Transform::Flag: return value;
    case Transform::NotFlag: return value ^ 1u;
    case Transform::PlusOne: return value == 0 ? 0u : value - 1u;   // 0 is taken as 1
    case Transform::ZeroFill:
    case Transform::FullText: return value;
    }
    return value;
}

} // namespace detail

// Memory record -> file record (layout.fileSize bytes).
inline void EncodeRecord(const Layout& layout, const void* record, std::uint8_t* out)
{
    const auto* memory = static_cast<const std::uint8_t*>(record);
    std::memset(out, 0, layout.fileSize);
    for (const Row& row : layout.Rows()) {
        std::uint8_t* at = out + row.offset;
        const std::uint8_t* from = memory + row.member;
        switch (row.kind) {
        case RowKind::Number:
            if (row.transform == Transform::None && row.width == row.memberWidth && row.memberStride == 0) {
                detail::PutSame(at, from, row.width, row.count);
                break;
            }
            for (std::size_t k = 0; k < row.count; ++k)
                byte_order::PutUnsigned(at + k * row.width, row.width,
                                        detail::ToFile(row.transform,
                                                       detail::LoadMember(from + k * row.MemberStep(), row.memberWidth),
                                                       row.argument));
            break;
        case RowKind::Bits: {
            const std::uint32_t value =
                detail::ToFile(row.transform, detail::LoadMember(from, row.memberWidth), row.argument);
            *at = byte_order::WithBits(*at, row.firstBit, row.bitCount, value);
            break;
        }
        case RowKind::Text:
            if (std::endian::native == std::endian::little && row.memberUnits >= row.count) {
                std::memcpy(at, from, 2 * std::size_t{row.count});
                break;
            }
            for (std::size_t k = 0; k < row.count; ++k) {
                std::uint16_t unit = 0xFFFF;
                if (k < row.memberUnits)
                    std::memcpy(&unit, from + 2 * k, 2);
                byte_order::PutU16(at + 2 * k, unit);
            }
            break;
        case RowKind::Raw:
            std::memcpy(at, from, row.count);
            break;
        case RowKind::Fill:
            std::memset(at, static_cast<int>(row.argument), row.count);
            break;
        case RowKind::FillBits:
            *at = byte_order::WithBits(*at, row.firstBit, row.bitCount, row.argument);
            break;
        case RowKind::Records:
            for (std::size_t k = 0; k < row.count; ++k)
                EncodeRecord(*row.nested, from + k * row.nestedMemory, at + k * row.argument);
            break;
        }
    }
}

// File record -> memory record. Memory bytes no row names stay as they are.
inline void DecodeRecord(const Layout& layout, const std::uint8_t* in, void* record)
{
    auto* memory = static_cast<std::uint8_t*>(record);
    for (const Row& row : layout.Rows()) {
        const std::uint8_t* at = in + row.offset;
        std::uint8_t* to = memory + row.member;
        switch (row.kind) {
        case RowKind::Number:
            if (row.transform == Transform::None && row.width == row.memberWidth && row.memberStride == 0) {
                detail::GetSame(to, at, row.width, row.count);
                break;
            }
            for (std::size_t k = 0; k < row.count; ++k)
                detail::StoreMember(to + k * row.MemberStep(), row.memberWidth,
                                    detail::FromFile(row.transform, byte_order::GetUnsigned(at + k * row.width, row.width),
                                                     row.argument));
            break;
        case RowKind::Bits:
            detail::StoreMember(to, row.memberWidth,
                                detail::FromFile(row.transform, byte_order::BitsOf(*at, row.firstBit, row.bitCount),
                                                 row.argument));
            break;
        case RowKind::Text: {
            // Every unit 0xFFFF (or 0), then the text (up to its end mark,
            // at most one unit less than the field) and an end mark 0.
            std::memset(to, row.transform == Transform::ZeroFill ? 0 : 0xFF, 2 * row.memberUnits);
            const std::size_t room = row.transform == Transform::FullText ? row.memberUnits : row.memberUnits - 1;
            std::size_t n = 0;
            while (n < row.count && n < room) {
                const std::uint16_t unit = byte_order::GetU16(at + 2 * n);
                if (unit == 0 || unit == 0xFFFF)
                    break;
                std::memcpy(to + 2 * n, &unit, 2);
                ++n;
            }
            if (n < row.memberUnits) {
                const std::uint16_t end = 0;
                std::memcpy(to + 2 * n, &end, 2);
            }
            break;
        }
        case RowKind::Raw:
            std::memcpy(to, at, row.count);
            break;
        case RowKind::Fill:
        case RowKind::FillBits:
            break;
        case RowKind::Records:
            for (std::size_t k = 0; k < row.count; ++k)
                DecodeRecord(*row.nested, at + k * row.argument, to + k * row.nestedMemory);
            break;
        }
    }
}

template <class Record>
void Encode(const Layout& layout, const Record& record, std::uint8_t* out)
{
    EncodeRecord(layout, &record, out);
}

template <class Record>
void Decode(const Layout& layout, const std::uint8_t* in, Record& record)
{
    DecodeRecord(layout, in, &record);
}

// The single number a layout stores at file offset `offset` (a Number row
// of one element starting there); nullptr when there is none.
inline const Row* NumberRowAt(const Layout& layout, std::size_t offset)
{
    for (const Row& row : layout.Rows())
        if (row.kind == RowKind::Number && row.count == 1 && row.offset == offset)
            return &row;
    return nullptr;
}

// The memory value of that number, as the record holds it (0 when the
// layout stores no single number there).
inline std::uint32_t NumberAt(const Layout& layout, const void* record, std::size_t offset)
{
    const Row* row = NumberRowAt(layout, offset);
    if (row == nullptr)
        return 0;
    return detail::LoadMember(static_cast<const std::uint8_t*>(record) + row->member, row->memberWidth);
}

// Sets the memory value of that number (nothing when there is none).
inline void SetNumberAt(const Layout& layout, void* record, std::size_t offset, std::uint32_t value)
{
    const Row* row = NumberRowAt(layout, offset);
    if (row != nullptr)
        detail::StoreMember(static_cast<std::uint8_t*>(record) + row->member, row->memberWidth, value);
}

// ---------------------------------------------------------------------------
// Storage shapes

// A single item: one data node holding one record.
template <class Record>
bool WriteItem(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const Layout& layout, const Record& record)
{
    std::uint8_t stack[1024];
    std::unique_ptr<std::uint8_t[]> heap;
    std::uint8_t* bytes = stack;
    if (layout.fileSize > sizeof stack) {
        heap.reset(new std::uint8_t[layout.fileSize]);
        bytes = heap.get();
    }
    Encode(layout, record, bytes);
    return section_bytes::WriteDataNode(file, parent, id, bytes, layout.fileSize);
}

// Reads the record of a node; the record is decoded only when the node holds
// all of its bytes.
template <class Record>
section_bytes::ItemRead ReadItem(CTreeFile* file, std::uint32_t node, const Layout& layout, Record& record)
{
    std::uint8_t stack[1024];
    std::unique_ptr<std::uint8_t[]> heap;
    std::uint8_t* bytes = stack;
    if (layout.fileSize > sizeof stack) {
        heap.reset(new std::uint8_t[layout.fileSize]);
        bytes = heap.get();
    }
    const section_bytes::ItemRead result = section_bytes::ReadItem(file, node, bytes, layout.fileSize);
    if (result == section_bytes::ItemRead::Complete)
        Decode(layout, bytes, record);
    return result;
}

// A packed block: `count` records back to back from `out`.
template <class Record>
void EncodeBlock(const Layout& layout, const Record* records, std::size_t count, std::uint8_t* out)
{
    for (std::size_t k = 0; k < count; ++k)
        Encode(layout, records[k], out + k * layout.fileSize);
}

template <class Record>
void DecodeBlock(const Layout& layout, const std::uint8_t* in, Record* records, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k)
        Decode(layout, in + k * layout.fileSize, records[k]);
}

// Numbered children: one child per table entry in use under a new list node
// with ids 1, 2, 3 ... in table order and the count in use declared;
// `record(entry, index)` gives the record of the layout written for an entry.
template <class Entry, std::size_t N, class InUse, class MakeRecord>
bool WriteNumberedRecords(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const Layout& layout,
                          const Entry (&table)[N], InUse inUse, MakeRecord record)
{
    std::uint16_t used = 0;
    for (const Entry& entry : table)
        if (inUse(entry))
            ++used;
    const std::uint32_t list = section_bytes::CreateGroupNode(file, parent, id, used);
    if (list == 0)
        return false;
    std::uint16_t childId = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (!inUse(table[i]))
            continue;
        if (!WriteItem(file, list, ++childId, layout, record(table[i], i)))
            return false;
    }
    return true;
}

// Numbered children of the entries themselves: `prepare(copy, index)` makes
// the writer's changes (the entry's number, a count kept within its places)
// in a copy of the entry before it is encoded.
template <class Record, std::size_t N, class InUse, class Prepare>
bool WriteNumberedChildren(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const Layout& layout,
                           const Record (&table)[N], InUse inUse, Prepare prepare)
{
    return WriteNumberedRecords(file, parent, id, layout, table, inUse, [&prepare](const Record& entry, std::size_t i) {
        Record copy = entry;
        prepare(copy, i);
        return copy;
    });
}

// Slot children: one child per table entry under a new list node declaring
// `count` children, id k + 1 for entry k; a free entry's child is created
// and then cleared. `prepare(copy, index)` as above.
template <class Record, class InUse, class Prepare>
bool WriteSlotChildren(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const Layout& layout,
                       const Record* table, std::size_t count, InUse inUse, Prepare prepare)
{
    const std::uint32_t list =
        TreeFileCreateNode(file, parent, kTreeModeChild, id, 0, static_cast<std::uint16_t>(count));
    if (list == 0)
        return false;
    std::vector<std::uint8_t> bytes(layout.fileSize);
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t child = TreeFileCreateNode(file, list, kTreeModeChild, static_cast<std::uint16_t>(k + 1),
                                                       static_cast<std::uint32_t>(layout.fileSize), 0);
        if (child == 0)
            return false;
        if (!inUse(table[k])) {
            if (TreeFileClearNode(file, child) != 0)
                return false;
            continue;
        }
        Record copy = table[k];
        prepare(copy, k);
        Encode(layout, copy, bytes.data());
        if (CMachineData::WriteNodeData(file, child, bytes.data(), bytes.size()) != static_cast<int>(bytes.size()))
            return false;
    }
    return true;
}

inline constexpr auto kAsItStands = [](auto&, std::size_t) {};

// The written children of a list node, in order, at most `limit` of them.
template <class Visit>
bool ForEachWrittenChild(CTreeFile* file, std::uint32_t list, int limit, Visit visit)
{
    int taken = 0;
    for (std::uint32_t child = TreeFileFirstChild(file, list, kTreeStateWritten); child != 0 && taken < limit;
         child = TreeFileNextSibling(file, child, kTreeStateWritten), ++taken) {
        if (!visit(child))
            return false;
    }
    return true;
}

// Reads the written children of a list node (at most `limit`) through a
// layout: each child is decoded into a record that starts 0xFF throughout,
// and `place(record)` checks it and stores it; a child shorter than the
// layout, or a record `place` refuses, fails the read.
template <class Record, class Place>
bool ReadNumberedChildren(CTreeFile* file, std::uint32_t list, int limit, const Layout& layout, Place place)
{
    return ForEachWrittenChild(file, list, limit, [&](std::uint32_t child) {
        Record record;
        std::memset(static_cast<void*>(&record), 0xFF, sizeof record);
        return ReadItem(file, child, layout, record) == section_bytes::ItemRead::Complete && place(record);
    });
}

// The in-use bitmap of a table: bit k % 8 of byte k / 8 set for entry k in use.
template <class Record, class InUse>
void InUseBitmap(const Record* table, std::size_t count, InUse inUse, std::uint8_t* bitmap, std::size_t bitmapSize)
{
    std::memset(bitmap, 0, bitmapSize);
    for (std::size_t k = 0; k < count && k / 8 < bitmapSize; ++k)
        if (inUse(table[k]))
            bitmap[k / 8] = static_cast<std::uint8_t>(bitmap[k / 8] | (1u << (k % 8)));
}

// ---------------------------------------------------------------------------
// Tables of entries that may be free

// How a table's entries become the file records of a layout and back, and
// which of them are free. File is the layout's record: the entry itself, or
// a record carrying the entry beside what the file holds in another form (a
// code text kept as symbol bytes). An entry not in use is no record: all
// 0xFF in a block, no child in a list. A block's record whose byte at
// `freeMark` is above `lastInUse` reads back as a free entry (`markFree`); a
// list's child names its entry's 1-based slot (`slotOf`).
template <class Entry, class File>
struct TABLE_CODEC_DATA
{
    const Layout* layout = nullptr;
    bool (*inUse)(const Entry& entry) = nullptr;
    // The file record of an entry in use, table index `index`.
    void (*toFile)(const Entry& entry, std::size_t index, File& file) = nullptr;
    // The entry of a file record (decoded into a record of 0xFF bytes).
    void (*fromFile)(const File& file, Entry& entry) = nullptr;
    // Blocks.
    std::uint32_t freeMark = 0;
    std::uint8_t lastInUse = 0xFE;
    void (*markFree)(Entry& entry) = nullptr;
    // Lists: the slot a child's record names (outside 1..count fails a read).
    int (*slotOf)(const File& file) = nullptr;
};

// The whole table as one block node of records back to back.
template <class Entry, class File, std::size_t N>
bool WriteTableBlock(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const TABLE_CODEC_DATA<Entry, File>& codec,
                     const Entry (&table)[N])
{
    const std::size_t size = codec.layout->fileSize;
    std::vector<std::uint8_t> bytes(N * size, 0xFF);
    for (std::size_t k = 0; k < N; ++k) {
        if (!codec.inUse(table[k]))
            continue;
        File record;
        codec.toFile(table[k], k, record);
        Encode(*codec.layout, record, bytes.data() + k * size);
    }
    return section_bytes::WriteDataNode(file, parent, id, bytes.data(), bytes.size());
}

// Reads a block node back into the table: a missing node leaves the table to
// the caller (Missing: its defaults), a short one changes nothing (Short), a
// complete one is read record by record.
template <class Entry, class File, std::size_t N>
section_bytes::ItemRead ReadTableBlock(CTreeFile* file, const char* path, const TABLE_CODEC_DATA<Entry, File>& codec,
                                       Entry (&table)[N])
{
    const std::size_t size = codec.layout->fileSize;
    std::vector<std::uint8_t> bytes(N * size);
    const section_bytes::ItemRead read = section_bytes::ReadItem(file, path, bytes.data(), bytes.size());
    if (read != section_bytes::ItemRead::Complete)
        return read;
    for (std::size_t k = 0; k < N; ++k) {
        const std::uint8_t* at = bytes.data() + k * size;
        if (at[codec.freeMark] > codec.lastInUse) {
            codec.markFree(table[k]);
            continue;
        }
        File record;
        std::memset(static_cast<void*>(&record), 0xFF, sizeof record);
        Decode(*codec.layout, at, record);
        codec.fromFile(record, table[k]);
    }
    return read;
}

// The entries in use as numbered children (WriteNumberedRecords), each the
// file record its codec makes.
template <class Entry, class File, std::size_t N>
bool WriteTableChildren(CTreeFile* file, std::uint32_t parent, std::uint16_t id,
                        const TABLE_CODEC_DATA<Entry, File>& codec, const Entry (&table)[N])
{
    return WriteNumberedRecords(file, parent, id, *codec.layout, table, codec.inUse,
                                [&codec](const Entry& entry, std::size_t k) {
                                    File record;
                                    codec.toFile(entry, k, record);
                                    return record;
                                });
}

// What a list node of a table held.
enum class TableRead
{
    Missing,  // no list node: the table is left to the caller
    Empty,    // a list node without a written child: the table is left as it was
    Loaded,   // the table emptied (`clear`), then every child read into its slot
    Failed,   // a short child or a slot outside the table
};

// Reads the written children of the list at path (at most N) into the slots
// they name.
template <class Entry, class File, std::size_t N, class Clear>
TableRead ReadTableChildren(CTreeFile* file, const char* path, const TABLE_CODEC_DATA<Entry, File>& codec,
                            Entry (&table)[N], Clear clear)
{
    const std::uint32_t list = TreeFileFindNode(file, path);
    if (list == 0)
        return TableRead::Missing;
    if (TreeFileFirstChild(file, list, kTreeStateWritten) == 0)
        return TableRead::Empty;
    clear();
    const bool read = ReadNumberedChildren<File>(file, list, static_cast<int>(N), *codec.layout, [&](const File& record) {
        const int slot = codec.slotOf(record);
        if (slot < 1 || slot > static_cast<int>(N))
            return false;
        codec.fromFile(record, table[slot - 1]);
        return true;
    });
    return read ? TableRead::Loaded : TableRead::Failed;
}

// ---------------------------------------------------------------------------
// Every layout of the configuration file, for the tests that run over all of
// them. Each section file that declares layouts lists them here.

std::span<const Layout* const> ZonesListsLayouts();
std::span<const Layout* const> ContactsLayouts();
std::span<const Layout* const> RxGroupsLayouts();
std::span<const Layout* const> MptLayouts();
std::span<const Layout* const> PdtNetworkLayouts();
std::span<const Layout* const> TrunkingLayouts();
std::span<const Layout* const> PdtContactsLayouts();
std::span<const Layout* const> EncryptionLayouts();
std::span<const Layout* const> MessagesLayouts();
std::span<const Layout* const> PhoneSystemsLayouts();
std::span<const Layout* const> SmallSettingsLayouts();
std::span<const Layout* const> PdtSystemLayouts();
std::span<const Layout* const> PdtBaseLayouts();
std::span<const Layout* const> TwoToneLayouts();
std::span<const Layout* const> Mdc1200Layouts();
std::span<const Layout* const> EmergencyLayouts();
std::span<const Layout* const> SignallingLayouts();
std::span<const Layout* const> DtmfLayouts();
std::span<const Layout* const> ChannelsLayouts();
std::span<const Layout* const> GeneralSettingsLayouts();
std::span<const Layout* const> KeysAlertsLayouts();
std::span<const Layout* const> FiveToneLayouts();
std::span<const Layout* const> RadioInfoLayouts();
std::span<const Layout* const> IndexTablesLayouts();
std::span<const Layout* const> DdaLayouts();
std::span<const Layout* const> TestFrequenciesLayouts();

// All of the lists above, one after the other.
std::vector<const Layout*> AllLayouts();

} // namespace record_layout
