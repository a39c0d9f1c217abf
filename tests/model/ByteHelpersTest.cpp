// The shared byte helpers: numbers in either byte order give exactly the
// bytes of the table whatever the host, the text fields a text may fill, and
// a layout's single numbers looked up by their file offset.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/ByteOrder.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each row gives one value and the exact bytes expected of it, so the result doesn't depend on the
// host's byte order. Every put is followed by a get on the table's bytes, which tests the two
// directions apart from each other.
TEST(ByteOrder, NumbersGiveTheirBytesInTheNamedOrder)
{
    struct Case
    {
        std::uint32_t value;
        Bytes le16, be16, le32;
    };
    const Case cases[] = {
        {0x0000, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00, 0x00, 0x00}},
        {0x03E8, {0xE8, 0x03}, {0x03, 0xE8}, {0xE8, 0x03, 0x00, 0x00}},
        {0xFFFF, {0xFF, 0xFF}, {0xFF, 0xFF}, {0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0x78, 0x56}, {0x56, 0x78}, {0x78, 0x56, 0x34, 0x12}},
        {0xFEDCBA98, {0x98, 0xBA}, {0xBA, 0x98}, {0x98, 0xBA, 0xDC, 0xFE}},
    };
    for (const Case& c : cases) {
        // The 16-bit forms get the low half alone: 0xFEDCBA98 becomes 0xBA98, stored as 98 BA or,
        // big-endian, BA 98.
        const auto low = static_cast<std::uint16_t>(c.value);
        // Two guard bytes either side show that nothing else is touched.
        Bytes out(8, 0xA5);
        byte_order::PutU16(out.data() + 2, low);
        EXPECT_EQ(Bytes(out.begin() + 2, out.begin() + 4), c.le16) << std::hex << c.value;
        EXPECT_EQ(out[1], 0xA5);
        EXPECT_EQ(out[4], 0xA5);
        EXPECT_EQ(byte_order::GetU16(c.le16.data()), low);

        // The guard value is put back before each write. For 0xFFFF both byte orders give FF FF,
        // so without the refill a put that wrote nothing would still pass.
        std::fill(out.begin(), out.end(), 0xA5);
        byte_order::PutBeU16(out.data() + 2, low);
        EXPECT_EQ(Bytes(out.begin() + 2, out.begin() + 4), c.be16) << std::hex << c.value;
        EXPECT_EQ(out[4], 0xA5);
        EXPECT_EQ(byte_order::GetBeU16(c.be16.data()), low);

        std::fill(out.begin(), out.end(), 0xA5);
        byte_order::PutU32(out.data() + 2, c.value);
        EXPECT_EQ(Bytes(out.begin() + 2, out.begin() + 6), c.le32) << std::hex << c.value;
        EXPECT_EQ(out[6], 0xA5);
        EXPECT_EQ(byte_order::GetU32(c.le32.data()), c.value);

        // The width-given forms agree with the fixed ones.
        for (std::size_t width : {1u, 2u, 3u, 4u}) {
            std::fill(out.begin(), out.end(), 0xA5);
            // Here the number starts at the buffer's first byte, so the guard is the byte at
            // out[width]. A narrow write drops the high bytes: 0x12345678 at width 3 gives 78 56
            // 34.
            byte_order::PutUnsigned(out.data(), width, c.value);
            EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(width)),
                      Bytes(c.le32.begin(), c.le32.begin() + static_cast<std::ptrdiff_t>(width)));
            EXPECT_EQ(out[width], 0xA5);
            // Width 4 has its own branch because shifting a 32-bit one by 32 bits is undefined.
            // Width 3 gives the mask 0xFFFFFF.
            const std::uint32_t mask = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1u;
            EXPECT_EQ(byte_order::GetUnsigned(out.data(), width), c.value & mask);
        }
    }
}

TEST(TextFields, AFullTextFieldTakesEveryUnitAndAnEndMarkOnlyWhereOneFits)
{
    struct Case
    {
        std::u16string text;
        std::u16string field;   // the four units after the call
        std::u16string read;    // the text read back
    };
    const std::u16string ff(1, u'\xFFFF');
    // "abc" leaves room for the end mark in the fourth unit, "abcd" fills the field without one,
    // and "abcdef" is cut to four units. Units behind the end mark must read 0xFFFF.
    const Case cases[] = {
        {u"", std::u16string(1, u'\0') + ff + ff + ff, u""},
        {u"ab", std::u16string(u"ab") + u'\0' + ff, u"ab"},
        {u"abc", std::u16string(u"abc") + u'\0', u"abc"},
        {u"abcd", u"abcd", u"abcd"},
        {u"abcdef", u"abcd", u"abcd"},
    };
    for (const Case& c : cases) {
        char16_t field[4] = {u'x', u'x', u'x', u'x'};
        section_bytes::SetFullTextField(field, c.text);
        EXPECT_EQ(std::u16string(field, 4), c.field) << std::string(c.text.begin(), c.text.end());
        // "abcd" has no end mark in its field, so the reader must also stop at the field's fourth
        // unit.
        EXPECT_EQ(section_bytes::TextOfField(field), c.read);
    }
    // A name field always keeps a unit for its end mark.
    char16_t name[4];
    section_bytes::SetNameField(name, u"abcd");
    EXPECT_EQ(std::u16string(name, 4), std::u16string(u"abc") + u'\0');
}

struct FIELDS_DATA
{
    std::uint8_t small;
    std::uint16_t word;
    std::uint32_t wide;
    std::uint16_t list[2];
};

// The offsets are those of the packed file record, 1 + 2 + 4 + 2 * 2 + 1 = 12 bytes. They differ
// from the struct's own, where alignment may put padding before a member.
RECORD_LAYOUT(kFieldsLayout, FIELDS_DATA, 12,
              RL_NUM(0, 1, small),
              RL_NUM(1, 2, word),
              RL_NUM(3, 4, wide),
              RL_NUMS(7, 2, list),
              RL_FILL(11, 1, 0));

TEST(RecordLayout, ASingleNumberIsFoundByItsFileOffset)
{
    FIELDS_DATA record;
    std::memset(&record, 0, sizeof record);
    // Offset, value, the bytes it takes in the file record.
    struct Case
    {
        std::size_t offset;
        std::uint32_t value;
        Bytes file;
    };
    const Case cases[] = {
        {0, 0x7F, {0x7F}},
        {1, 0x03E8, {0xE8, 0x03}},
        {3, 0x01020304, {0x04, 0x03, 0x02, 0x01}},
    };
    // The record isn't reset between rows, so the checks after the loop also show that setting one
    // number left the others alone.
    for (const Case& c : cases) {
        const record_layout::Row* row = record_layout::NumberRowAt(kFieldsLayout, c.offset);
        ASSERT_NE(row, nullptr) << c.offset;
        EXPECT_EQ(row->width, c.file.size());
        record_layout::SetNumberAt(kFieldsLayout, &record, c.offset, c.value);
        EXPECT_EQ(record_layout::NumberAt(kFieldsLayout, &record, c.offset), c.value);
        std::uint8_t out[12];
        record_layout::Encode(kFieldsLayout, record, out);
        EXPECT_EQ(Bytes(out + c.offset, out + c.offset + c.file.size()), c.file) << c.offset;
    }
    EXPECT_EQ(record.small, 0x7F);
    EXPECT_EQ(record.word, 0x03E8);
    EXPECT_EQ(record.wide, 0x01020304u);

    // No single number starts at an array, inside a number or at a fill.
    FIELDS_DATA before;
    // A byte copy takes the padding along, which the memcmp at the end also compares.
    std::memcpy(&before, &record, sizeof record);
    // 2 and 4 lie inside word and wide, 7 and 9 are the array's two elements, 11 is the fill and
    // 12 is just past the record. Reading there gives 0 and writing changes nothing.
    for (std::size_t offset : {2u, 4u, 7u, 9u, 11u, 12u}) {
        EXPECT_EQ(record_layout::NumberRowAt(kFieldsLayout, offset), nullptr) << offset;
        EXPECT_EQ(record_layout::NumberAt(kFieldsLayout, &record, offset), 0u) << offset;
        record_layout::SetNumberAt(kFieldsLayout, &record, offset, 0xFFFF);
    }
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

} // namespace
