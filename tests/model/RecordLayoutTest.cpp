// The record layout codec: the bytes each kind of row gives, and, over every
// layout of the configuration file, that a record decoded from any bytes and
// encoded again gives back every byte its rows name (and the constant bytes
// and bits the record always holds).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/RecordLayout.h"

namespace {

using namespace record_layout;

// ---------------------------------------------------------------------------
// Each kind of row, on a record made for the test

struct SAMPLE_DATA
{
    std::uint8_t small;
    std::uint16_t word;
    std::uint32_t wide;
    std::uint8_t mode;
    std::uint8_t on;
    std::uint8_t off;
    std::uint16_t count;
    char16_t name[5];
    std::uint16_t list[3];
    std::uint8_t raw[3];
};

RECORD_LAYOUT(kSampleLayout, SAMPLE_DATA, 32,
              RL_NUM(0, 1, small),
              RL_NUM(1, 2, word),
              RL_NUM(3, 4, wide),
              RL_BITS(7, 0, 3, mode),
              RL_FLAG(7, 3, on),
              RL_NOT_FLAG(7, 4, off),
              RL_FILL_BITS(7, 5, 3, 0x05),
              RL_PLUS1(8, 2, count),
              RL_TEXT(10, 4, name),
              RL_NUMS(18, 2, list),
              RL_RAW(24, 3, raw),
              RL_FILL(27, 5, 0xFF));

TEST(RecordLayout, EachKindOfRowGivesItsBytes)
{
    SAMPLE_DATA record;
    std::memset(&record, 0xAA, sizeof record);
    record.small = 0x12;
    record.word = 0x3456;
    record.wide = 0x789ABCDE;
    record.mode = 5;
    record.on = 7;    // any non-zero value is stored as a set bit
    record.off = 0;   // stored inverted
    record.count = 4;
    record.name[0] = u'A';
    record.name[1] = u'b';
    record.name[2] = 0;
    record.name[3] = 0xFFFF;
    record.name[4] = 0xFFFF;
    record.list[0] = 1;
    record.list[1] = 0x0203;
    record.list[2] = 0xFFFF;
    record.raw[0] = 9;
    record.raw[1] = 8;
    record.raw[2] = 7;

    std::uint8_t bytes[32];
    Encode(kSampleLayout, record, bytes);
    const std::vector<std::uint8_t> expected = {
        0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78,
        0xBD,              // 101 11 101: fill 5, off inverted 1, on 1, mode 5
        0x05, 0x00,        // count 4 stored + 1
        'A', 0, 'b', 0, 0, 0, 0xFF, 0xFF,
        1, 0, 3, 2, 0xFF, 0xFF,
        9, 8, 7,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 32), expected);

    SAMPLE_DATA back;
    std::memset(&back, 0x55, sizeof back);
    Decode(kSampleLayout, bytes, back);
    EXPECT_EQ(back.small, 0x12);
    EXPECT_EQ(back.word, 0x3456);
    EXPECT_EQ(back.wide, 0x789ABCDEu);
    EXPECT_EQ(back.mode, 5);
    EXPECT_EQ(back.on, 1);
    EXPECT_EQ(back.off, 0);
    EXPECT_EQ(back.count, 4);
    EXPECT_EQ(std::u16string(back.name), u"Ab");
    EXPECT_EQ(back.name[3], 0xFFFF);   // behind the end mark
    EXPECT_EQ(back.list[1], 0x0203);
    EXPECT_EQ(back.raw[2], 7);

    // A stored count of 0 reads as no elements; a text without end mark is
    // cut to the memory field and ended there.
    bytes[8] = 0;
    bytes[9] = 0;
    for (int k = 0; k < 4; ++k) {
        bytes[10 + 2 * k] = static_cast<std::uint8_t>('w' + k);
        bytes[11 + 2 * k] = 0;
    }
    Decode(kSampleLayout, bytes, back);
    EXPECT_EQ(back.count, 0);
    EXPECT_EQ(std::u16string(back.name), u"wxyz");
}

// Bits stored as the value - n: n = -1 stores the value + 1 (a stored 0
// reads as the member's largest value, which is stored as 0 again), n = 2
// the value - 2; the other bits of the byte are the other rows'.
struct OFFSET_BITS_DATA
{
    std::uint8_t plusOne;
    std::uint8_t lessTwo;
};

RECORD_LAYOUT(kOffsetBitsLayout, OFFSET_BITS_DATA, 1,
              RL_OFFSET_BITS(0, 0, 4, plusOne, -1), RL_OFFSET_BITS(0, 4, 4, lessTwo, 2));

TEST(RecordLayout, OffsetBitsStoreTheValueLessTheirAmount)
{
    OFFSET_BITS_DATA record = {4, 9};
    std::uint8_t byte = 0;
    Encode(kOffsetBitsLayout, record, &byte);
    EXPECT_EQ(byte, 0x75);   // 4 + 1 in bits 0-3, 9 - 2 in bits 4-7

    record = {0xFF, 2};
    Encode(kOffsetBitsLayout, record, &byte);
    EXPECT_EQ(byte, 0x00);

    OFFSET_BITS_DATA back = {0x55, 0x55};
    Decode(kOffsetBitsLayout, &byte, back);
    EXPECT_EQ(back.plusOne, 0xFF);
    EXPECT_EQ(back.lessTwo, 2);

    const std::uint8_t stored = 0x3A;
    Decode(kOffsetBitsLayout, &stored, back);
    EXPECT_EQ(back.plusOne, 9);
    EXPECT_EQ(back.lessTwo, 5);
    Encode(kOffsetBitsLayout, back, &byte);
    EXPECT_EQ(byte, stored);
}

// The compile-time check refuses a layout that leaves a byte out, names one
// twice, or reaches past the record.
struct CHECK_DATA
{
    std::uint8_t a;
    std::uint16_t b;
};
struct CheckRows
{
    using RlRecord = CHECK_DATA;
    static constexpr Row kExact[] = {RL_NUM(0, 1, a), RL_NUM(1, 2, b), RL_FILL_BITS(3, 0, 8, 0)};
    static constexpr Row kGap[] = {RL_NUM(0, 1, a), RL_NUM(2, 2, b)};
    static constexpr Row kOverlap[] = {RL_NUM(0, 2, a), RL_NUM(1, 2, b), RL_FILL(3, 1, 0)};
    static constexpr Row kBeyond[] = {RL_NUM(0, 1, a), RL_NUM(1, 4, b)};
    static constexpr Row kBitsTwice[] = {RL_NUM(0, 1, a), RL_NUM(1, 2, b), RL_BITS(3, 0, 4, a),
                                         RL_FILL_BITS(3, 3, 5, 0)};
};
static_assert(CoversExactly<4>(CheckRows::kExact));
static_assert(!CoversExactly<4>(CheckRows::kGap));
static_assert(!CoversExactly<4>(CheckRows::kOverlap));
static_assert(!CoversExactly<4>(CheckRows::kBeyond));
static_assert(!CoversExactly<4>(CheckRows::kBitsTwice));

// A memory record that is itself an array (an index table): its elements,
// little-endian, or only the first n of them.
using SampleTable = std::uint16_t[4];
RECORD_LAYOUT(kSampleTableLayout, SampleTable, 8, RL_ELEMENTS(0, 2));
RECORD_LAYOUT(kSampleTableHeadLayout, SampleTable, 4, RL_ELEMENTS_N(0, 2, 2));

TEST(RecordLayout, ArrayRecordIsStoredElementByElement)
{
    const SampleTable table = {0x0102, 0x0304, 0xA0B0, 0xFFFF};
    std::uint8_t bytes[8];
    Encode(kSampleTableLayout, table, bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 8),
              (std::vector<std::uint8_t>{0x02, 0x01, 0x04, 0x03, 0xB0, 0xA0, 0xFF, 0xFF}));

    std::uint8_t head[4];
    Encode(kSampleTableHeadLayout, table, head);
    EXPECT_EQ(std::vector<std::uint8_t>(head, head + 4), (std::vector<std::uint8_t>{0x02, 0x01, 0x04, 0x03}));

    // Reading the first two elements leaves the others as they are.
    SampleTable back = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
    const std::uint8_t stored[4] = {0x11, 0x22, 0x33, 0x44};
    Decode(kSampleTableHeadLayout, stored, back);
    EXPECT_EQ(back[0], 0x2211);
    EXPECT_EQ(back[1], 0x4433);
    EXPECT_EQ(back[2], 0xEEEE);
    EXPECT_EQ(back[3], 0xEEEE);
}

// ---------------------------------------------------------------------------
// Every layout of the file

// What the encoder must give back for a file record `in` after a decode:
// the bytes of every row (texts up to their end mark, then the end mark and
// 0xFFFF), and the constants of the fill rows.
void ApplyExpected(const Layout& layout, std::uint8_t* record)
{
    for (const Row& row : layout.Rows()) {
        std::uint8_t* at = record + row.offset;
        switch (row.kind) {
        case RowKind::Number:
            if (row.transform == Transform::PlusOne)
                for (std::size_t k = 0; k < row.count; ++k) {
                    std::uint8_t* element = at + k * row.width;
                    if (byte_order::GetUnsigned(element, row.width) == 0)
                        byte_order::PutUnsigned(element, row.width, 1);   // 0 reads as no elements
                }
            break;
        case RowKind::Text: {
            std::size_t n = 0;
            while (n < row.count && byte_order::GetU16(at + 2 * n) != 0 && byte_order::GetU16(at + 2 * n) != 0xFFFF)
                ++n;
            const bool zeros = row.transform == Transform::ZeroFill;
            for (std::size_t k = n; k < row.count; ++k)
                byte_order::PutU16(at + 2 * k, k == n || zeros ? 0 : 0xFFFF);
            break;
        }
        case RowKind::Fill:
            std::memset(at, static_cast<int>(row.argument), row.count);
            break;
        case RowKind::FillBits:
            *at = byte_order::WithBits(*at, row.firstBit, row.bitCount, row.argument);
            break;
        case RowKind::Records:
            for (std::size_t k = 0; k < row.count; ++k)
                ApplyExpected(*row.nested, at + k * row.argument);
            break;
        case RowKind::Bits:
        case RowKind::Raw:
            break;
        }
    }
}

std::vector<std::uint8_t> Expected(const Layout& layout, const std::vector<std::uint8_t>& in)
{
    std::vector<std::uint8_t> out(in);
    ApplyExpected(layout, out.data());
    return out;
}

TEST(RecordLayout, EveryLayoutGivesBackTheBytesItsRowsName)
{
    const std::vector<const Layout*> layouts = AllLayouts();
    ASSERT_FALSE(layouts.empty());
    std::set<std::string> names;
    std::mt19937 random(20260314);
    for (const Layout* layout : layouts) {
        SCOPED_TRACE(layout->name);
        EXPECT_TRUE(names.insert(layout->name).second) << "listed twice";
        for (int round = 0; round < 50; ++round) {
            std::vector<std::uint8_t> in(layout->fileSize);
            for (auto& byte : in)
                byte = static_cast<std::uint8_t>(random());
            if (round == 1)
                std::fill(in.begin(), in.end(), std::uint8_t{0xFF});
            if (round == 2)
                std::fill(in.begin(), in.end(), std::uint8_t{0x00});
            std::vector<std::uint8_t> memory(layout->memorySize, 0xFF);
            DecodeRecord(*layout, in.data(), memory.data());
            std::vector<std::uint8_t> out(layout->fileSize);
            EncodeRecord(*layout, memory.data(), out.data());
            const std::vector<std::uint8_t> expected = Expected(*layout, in);
            for (std::size_t k = 0; k < out.size(); ++k)
                if (out[k] != expected[k]) {
                    ADD_FAILURE() << "round " << round << ": byte " << k << " is 0x" << std::hex << int(out[k])
                                  << ", expected 0x" << int(expected[k]) << " (read 0x" << int(in[k]) << ")";
                    break;
                }
        }
    }
}

} // namespace
