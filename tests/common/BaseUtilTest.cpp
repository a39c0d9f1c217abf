/*
 * Checks the bit, number, text, file and platform helpers of CBaseUtil, together with
 * TempNameBeside, mostly by walking tables of cases whose trace text names the failing row. Output
 * buffers are often preset with a marker such as 0x77 and made larger than needed, so that a write
 * past the promised end is noticed. The file tests share a fixture that gives each test a new
 * folder, and they prepare and read back files with plain streams, so the class under test does
 * not confirm itself. Several of them finish by listing the folder, which shows a temporary file
 * that was left over. Files with names of the greatest length are tried on a separate small file
 * system.
 */
#include "common/BaseUtil.h"
#include "common/TempName.h"
#include "common/TextCodec.h"

#include "common/Globals.h"
#include "common/UfApp.h"

#include "support/ScopedEnv.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Cuts every unit down to one char, which is right for ASCII only: U+FF11 becomes 0x11. That is
// enough here because the result is used just to label failing cases, never in a comparison.
std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

// ---- Bits ----

TEST(BaseUtilBits, GetBitReadsEachBit)
{
    // Bit 0 is the lowest. 0xA5 is 1010 0101, so bit 2 reads 1 and bit 3 reads 0. Bit numbers
    // outside 0 to 7 read as 0 even when all bits of the value are set.
    struct Case { std::uint8_t value; int bit; int expected; };
    const Case cases[] = {
        {0x01, 0, 1}, {0x01, 1, 0}, {0x80, 7, 1}, {0x7F, 7, 0}, {0xA5, 2, 1}, {0xA5, 3, 0},
        {0xFF, 8, 0}, {0xFF, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value) << " bit " << c.bit);
        EXPECT_EQ(CBaseUtil::GetBit(c.value, c.bit), c.expected);
    }
}

TEST(BaseUtilBits, SetBitSetsAndClearsOnlyThatBit)
{
    // 0x5A is 0101 1010: bit 1 is already set and bit 0 already clear, so those two rows must
    // leave the byte as it is. Bits 8 and -1 are ignored rather than wrapped round into the byte.
    struct Case { std::uint8_t before; int bit; bool on; std::uint8_t after; };
    const Case cases[] = {
        {0x00, 0, true, 0x01}, {0x00, 7, true, 0x80}, {0xFF, 3, false, 0xF7},
        {0x5A, 1, true, 0x5A}, {0x5A, 0, false, 0x5A}, {0x5A, 8, true, 0x5A}, {0x5A, -1, false, 0x5A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "before " << int(c.before) << " bit " << c.bit);
        std::uint8_t b = c.before;
        CBaseUtil::SetBit(&b, c.bit, c.on);
        EXPECT_EQ(b, c.after);
    }
    CBaseUtil::SetBit(nullptr, 0, true); // ignored
}

TEST(BaseUtilBits, GetBitsReadsFields)
{
    // first is the lowest bit of the field and count runs upwards. 0xA5 from bit 4 gives 1010,
    // that is 10; from bit 1 with two bits it gives binary 10, that is 2.
    struct Case { std::uint8_t value; int first; int count; unsigned expected; };
    const Case cases[] = {
        {0xA5, 4, 4, 10}, {0xA5, 0, 1, 1}, {0xFF, 2, 3, 7}, {0xA5, 0, 8, 0xA5}, {0xA5, 1, 2, 2},
        {0x80, 7, 1, 1},
        // Outside the usual limits: cut at bit 7, or nothing.
        {0xF0, 6, 4, 3}, {0xFF, 8, 1, 0}, {0xFF, -1, 2, 0}, {0xFF, 0, 0, 0}, {0xFF, 0, 9, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value) << " first " << c.first
                                        << " count " << c.count);
        EXPECT_EQ(CBaseUtil::GetBits(&c.value, c.first, c.count), c.expected);
    }
    EXPECT_EQ(CBaseUtil::GetBits(nullptr, 0, 1), 0u);
}

TEST(BaseUtilBits, SetBitsReplacesOnlyTheField)
{
    // Bits of value above the field's width are dropped: 7 written to two bits stores 3. In the
    // row with 5 at bit 5, binary 101 moves up to 1010 0000, which is 0xA0.
    struct Case { std::uint8_t before; int first; int count; unsigned value; std::uint8_t after; };
    const Case cases[] = {
        {0x0F, 4, 2, 3, 0x3F}, {0xFF, 0, 2, 0, 0xFC}, {0x00, 0, 2, 7, 0x03}, {0x00, 5, 3, 5, 0xA0},
        {0xAA, 0, 8, 0x55, 0x55}, {0xFF, 3, 1, 0, 0xF7},
        // A field running past bit 7 is cut there; invalid fields change nothing.
        {0x00, 6, 4, 0xF, 0xC0}, {0x5A, 8, 1, 1, 0x5A}, {0x5A, -1, 2, 3, 0x5A}, {0x5A, 2, 0, 3, 0x5A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "before " << int(c.before) << " first " << c.first
                                        << " count " << c.count << " value " << c.value);
        std::uint8_t b = c.before;
        CBaseUtil::SetBits(&b, c.first, c.count, c.value);
        EXPECT_EQ(b, c.after);
        // The read-back holds only for fields that lie wholly in the byte. With first 6 and count
        // 4 just two bits are stored, so 0xF would come back as 3 and not match the four-bit mask.
        if (c.count >= 1 && c.first >= 0 && c.first + c.count <= 8)
            EXPECT_EQ(CBaseUtil::GetBits(&b, c.first, c.count), c.value & ((1u << c.count) - 1));
    }
}

// ---- Numbers and texts ----

TEST(BaseUtilNumbers, HexAndBinaryTextsReadLikeStrtoul)
{
    // Each text is read in both bases up to the first character that does not fit: "12G4" is 0x12
    // as hex, but 1 as binary because 2 is no binary digit. Leading blanks, a sign and, for hex, a
    // 0x prefix are accepted, and text without digits gives 0.
    struct Case { const char16_t* text; std::uint32_t hex; std::uint32_t binary; };
    // Results are limited to 32 bits even where unsigned long is wider: hex "100000000" is 2 to
    // the power 32 and gives 0xFFFFFFFF, while the same text in binary is just 256. A minus sign
    // wraps, so "-1" gives 0xFFFFFFFF too.
    const Case cases[] = {
        {u"", 0, 0},
        {u"zz", 0, 0},
        {u"  ff", 0xFF, 0},
        {u"0x1A", 0x1A, 0},
        {u"0X1a", 0x1A, 0},
        {u"0x", 0, 0},
        {u"12G4", 0x12, 1},
        {u"101", 0x101, 5},
        {u"\t110x", 0x110, 6},
        {u"+10", 0x10, 2},
        {u"-1", 0xFFFFFFFF, 0xFFFFFFFF},
        {u"FFFFFFFF", 0xFFFFFFFF, 0},
        {u"100000000", 0xFFFFFFFF, 256},
        {u"11111111111111111111111111111111", 0xFFFFFFFF, 0xFFFFFFFF},
        {u"111111111111111111111111111111111", 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(CBaseUtil::HexToInt(c.text), c.hex);
        EXPECT_EQ(CBaseUtil::BinaryTextToInt(c.text), c.binary);
    }
}

TEST(BaseUtilNumbers, IntToHexTextHasExactlyTwoDigitsPerByte)
{
    // n counts bytes, not digits. A value too large for them gives an empty text instead of a cut
    // one: 256 needs two bytes, so with n 1 nothing is returned. More than four bytes are filled
    // with leading zeros, and n of 0 or less gives an empty text.
    struct Case { std::uint32_t value; int n; const char16_t* expected; };
    const Case cases[] = {
        {255, 1, u"FF"}, {256, 1, u""}, {10, 2, u"000A"}, {0, 1, u"00"}, {0xDEADBEEF, 4, u"DEADBEEF"},
        {0xDEADBEEF, 3, u""}, {1, 5, u"0000000001"}, {0, 0, u""}, {5, -1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " n " << c.n);
        EXPECT_EQ(CBaseUtil::IntToHexText(c.value, c.n), std::u16string(c.expected));
    }
}

TEST(BaseUtilNumbers, IntToBinaryTextPadsToWidth)
{
    // A width of -1 means as many digits as the value needs. With a fixed width the text is padded
    // with zeros, or empty if the value does not fit: 5 is 101 and needs three digits, so width 2
    // fails. Negative values also give an empty text.
    struct Case { std::int64_t value; int width; const char16_t* expected; };
    const Case cases[] = {
        {5, 8, u"00000101"}, {5, 2, u""}, {5, -1, u"101"}, {0, -1, u"0"}, {0, 3, u"000"},
        {5, 3, u"101"}, {-1, 8, u""}, {255, 8, u"11111111"}, {256, 8, u""}, {0, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " width " << c.width);
        EXPECT_EQ(CBaseUtil::IntToBinaryText(c.value, c.width), std::u16string(c.expected));
    }
}

TEST(BaseUtilNumbers, HexAndBinaryTextConversions)
{
    struct Case { const char16_t* hex; const char16_t* binary; };
    // Each hex digit becomes four binary digits with its leading zeros kept, so "0F" gives eight
    // digits. One wrong character, even a blank, empties the whole result.
    const Case hexToBinary[] = {
        {u"A5", u"10100101"}, {u"a5", u"10100101"}, {u"5G", u""}, {u"", u""}, {u"0F", u"00001111"},
        {u"1 2", u""},
    };
    for (const Case& c : hexToBinary) {
        SCOPED_TRACE(Narrow(c.hex));
        EXPECT_EQ(CBaseUtil::HexTextToBinaryText(c.hex), std::u16string(c.binary));
    }
    // Here the second column is the input and the first the expected text. Digits are grouped from
    // the right and no width is kept: the nine digits of "100000000" give "100", and "101" gives
    // "5". A character other than 0 or 1 empties the result.
    const Case binaryToHex[] = {
        {u"5", u"101"}, {u"100", u"100000000"}, {u"A5", u"10100101"}, {u"", u""}, {u"", u"102"},
        {u"", u"1x01"}, {u"0", u"0"}, {u"F", u"1111"},
    };
    for (const Case& c : binaryToHex) {
        SCOPED_TRACE(Narrow(c.binary));
        EXPECT_EQ(CBaseUtil::BinaryTextToHexText(c.binary), std::u16string(c.hex));
    }
}

TEST(BaseUtilNumbers, HexTextToBytesWithCountReadsPairs)
{
    // Wrong characters do not stop this form; each pair is read up to the first one. "1G"
    // therefore stores 0x01 and "G1" stores 0x00, and both still count as one byte.
    struct Case { const char16_t* hex; int count; Bytes bytes; };
    const Case cases[] = {
        {u"1234AB", 3, {0x12, 0x34, 0xAB}},
        {u"1G", 1, {0x01}},
        {u"G1", 1, {0x00}},
        {u"abC", 1, {0xAB}},  // the odd last character is ignored
        {u"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.hex));
        Bytes buf(8, 0x77);
        // A start value that no case expects shows whether the count is really set, also for the
        // empty text.
        int count = -5;
        CBaseUtil::HexTextToBytes(std::u16string_view(c.hex), buf.data(), &count);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + c.count), c.bytes);
        EXPECT_EQ(buf[c.count], 0x77) << "wrote past the pairs";
    }
}

TEST(BaseUtilNumbers, HexTextToBytesIntoSizedBufferFillsWithFF)
{
    // A missing digit counts as F in this form: "ABC" gives 0xAB, then 0xCF from C and the filler,
    // then 0xFF to the end of the buffer. A wrong character still ends its pair, so "1G" is 0x01
    // and not filled.
    struct Case { const char* hex; int size; Bytes bytes; };
    const Case cases[] = {
        {"ABC", 4, {0xAB, 0xCF, 0xFF, 0xFF}},
        {"123456", 2, {0x12, 0x34}},  // never past the buffer
        {"", 3, {0xFF, 0xFF, 0xFF}},
        {"1G", 2, {0x01, 0xFF}},
        {"0102030405060708", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        // The two extra bytes keep their 0x77 marker. The later comparisons of whole buffers
        // therefore also check that the other forms stay within size.
        Bytes narrowBuf(c.size + 2, 0x77);
        CBaseUtil::HexTextToBytes(std::string_view(c.hex), narrowBuf.data(), c.size);
        EXPECT_EQ(Bytes(narrowBuf.begin(), narrowBuf.begin() + c.size), c.bytes);
        EXPECT_EQ(narrowBuf[c.size], 0x77);

        // The wide form, and the call through the helper object, agree.
        Bytes wideBuf(c.size + 2, 0x77);
        // Widening char by char is correct because the hex texts are plain ASCII.
        std::u16string wide(c.hex, c.hex + std::char_traits<char>::length(c.hex));
        CBaseUtil::HexTextToBytes(std::u16string_view(wide), wideBuf.data(), c.size);
        EXPECT_EQ(wideBuf, narrowBuf);
        Bytes appBuf(c.size + 2, 0x77);
        g_UfApp.HexTextToBytes(c.hex, appBuf.data(), c.size);
        EXPECT_EQ(appBuf, narrowBuf);
    }
}

TEST(BaseUtilNumbers, HexTextToBytesAtStoresAtOffset)
{
    // In this form an odd last digit becomes a byte of its own: "ABC" stores 0xAB and 0x0C, where
    // the form with a count ignores the C and the sized one makes 0xCF of it. Nothing is filled,
    // so bytes before the offset and after the text keep 0x77.
    struct Case { const char16_t* hex; int offset; Bytes expected; };
    const Case cases[] = {
        {u"ABC", 2, {0x77, 0x77, 0xAB, 0x0C, 0x77, 0x77}},
        {u"1G2", 0, {0x01, 0x02, 0x77, 0x77, 0x77, 0x77}},
        {u"", 1, {0x77, 0x77, 0x77, 0x77, 0x77, 0x77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.hex));
        Bytes buf(6, 0x77);
        CBaseUtil::HexTextToBytesAt(buf.data(), c.offset, c.hex);
        EXPECT_EQ(buf, c.expected);
    }
}

TEST(BaseUtilNumbers, BytesToHexTexts)
{
    const Bytes bytes = {0x12, 0x34, 0xFF, 0x56, 0x0A};
    EXPECT_EQ(CBaseUtil::BytesToHexText(bytes.data(), 5), u"1234FF560A");
    EXPECT_EQ(CBaseUtil::BytesToHexText(bytes.data(), 0), u"");
    struct Case { int offset; int count; const char16_t* expected; };
    // The text ends before the first 0xFF or after count bytes, whichever comes first. From offset
    // 0 the 0xFF at index 2 ends it after "1234"; starting on that byte gives an empty text, and
    // starting behind it gives "560A".
    const Case untilFF[] = {
        {0, 5, u"1234"}, {0, 1, u"12"}, {2, 3, u""}, {3, 2, u"560A"}, {0, 0, u""},
    };
    for (const Case& c : untilFF) {
        SCOPED_TRACE(testing::Message() << c.offset << "/" << c.count);
        EXPECT_EQ(CBaseUtil::BytesToHexTextUntilFF(bytes.data() + c.offset, c.count),
                  std::u16string(c.expected));
    }
}

// ---- Texts ----

TEST(BaseUtilTexts, WideFieldToStringStopsAtEndMarks)
{
    // sizeBytes counts bytes while the field holds units of two bytes. A size of 9 covers four
    // whole units, so the text is "ABCD" and the ninth byte is not used.
    struct Case { const char* name; std::vector<char16_t> units; int sizeBytes; const char16_t* expected; };
    std::vector<char16_t> abThenFF(16, 0xFFFF);
    abThenFF[0] = u'A';
    abThenFF[1] = u'B';
    std::vector<char16_t> sixteen(u"ABCDEFGHIJKLMNOP", u"ABCDEFGHIJKLMNOP" + 16);
    // A zero unit ends the text just as 0xFFFF does, so the Y and Z behind it must not appear.
    std::vector<char16_t> zeroEnd = {u'X', 0, u'Y', u'Z'};
    std::vector<char16_t> allFF(4, 0xFFFF);
    std::vector<char16_t> chinese = {0x4E2D, 0x6587, 0xFFFF};
    const Case cases[] = {
        {"AB then 0xFFFF", abThenFF, 32, u"AB"},
        {"16 letters without end mark", sixteen, 32, u"ABCDEFGHIJKLMNOP"},
        {"size cuts the field", sixteen, 9, u"ABCD"},
        {"0x0000 end mark", zeroEnd, 8, u"X"},
        {"empty field", allFF, 8, u""},
        {"size 0", sixteen, 0, u""},
        {"non-ASCII units", chinese, 6, u"\u4E2D\u6587"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CBaseUtil::WideFieldToString(c.units.data(), c.sizeBytes), std::u16string(c.expected));
    }
}

TEST(BaseUtilTexts, AnsiToWideFieldFillsWithFFFF)
{
    // The input is read as GBK, where the byte pair D6 D0 is the single unit 0x4E2D. A text that
    // fills the field exactly or is cut leaves no end mark, so a reader has to rely on the size.
    struct Case { const char* name; std::string text; int sizeBytes; std::vector<char16_t> units; };
    const Case cases[] = {
        {"AB into 32 bytes", "AB", 32,
         {u'A', u'B', 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
          0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
        {"longer text is cut, no end mark", "ABCDEF", 8, {u'A', u'B', u'C', u'D'}},
        {"empty text", "", 4, {0xFFFF, 0xFFFF}},
        {"GBK text", "\xD6\xD0\xCE\xC4", 6, {0x4E2D, 0x6587, 0xFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two marker units follow the field; the first of them is checked below to catch a write
        // one unit too far.
        std::vector<char16_t> field(c.sizeBytes / 2 + 2, 0x7777);
        CBaseUtil::AnsiToWideField(field.data(), c.sizeBytes, c.text);
        EXPECT_EQ(std::vector<char16_t>(field.begin(), field.begin() + c.sizeBytes / 2), c.units);
        EXPECT_EQ(field[c.sizeBytes / 2], 0x7777) << "wrote past the field";
    }
    // An odd size fills its last byte too, but never writes half a unit of text.
    unsigned char odd[6];
    std::fill(std::begin(odd), std::end(odd), 0x11);
    // Five bytes have room for A and B only. The C is dropped, the fifth byte gets the 0xFF filler
    // and the sixth keeps its 0x11.
    CBaseUtil::AnsiToWideField(odd, 5, "ABC");
    EXPECT_EQ(CBaseUtil::WideFieldToString(odd, 5), u"AB");
    EXPECT_EQ(odd[4], 0xFF);
    EXPECT_EQ(odd[5], 0x11);
}

TEST(BaseUtilTexts, SimpleTextTests)
{
    EXPECT_EQ(CBaseUtil::Trim(u" \t ab c \r\n"), u"ab c");
    // U+3000 is the wide blank of Chinese and Japanese text, so trimming has to cover more than
    // ASCII white space.
    EXPECT_EQ(CBaseUtil::Trim(u"\u3000x\u3000"), u"x");
    EXPECT_EQ(CBaseUtil::Trim(u"   "), u"");

    // The two checks differ for the empty text only: it is no number, but it contains nothing that
    // is not a digit. Signs and blanks are refused by both.
    struct Case { const char16_t* text; bool number; bool digits; };
    const Case cases[] = {
        {u"", false, true}, {u"0123", true, true}, {u"12a", false, false}, {u"-1", false, false},
        {u" 1", false, false}, {u"\uFF11", false, false},  // a full-width digit is no digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(CBaseUtil::IsNumber(c.text), c.number);
        EXPECT_EQ(CBaseUtil::IsDigitText(c.text), c.digits);
    }
}

TEST(BaseUtilTexts, RepeatToLength)
{
    // The last repetition is cut to reach the length exactly: "ab" to 3 gives "aba". An empty
    // pattern can never reach a length and must give an empty text instead of looping, and lengths
    // of 0 or less do the same.
    struct Case { const char16_t* pattern; int n; const char16_t* expected; };
    const Case cases[] = {
        {u"0", 3, u"000"}, {u"ab", 3, u"aba"}, {u"abc", 2, u"ab"}, {u"ab", 0, u""}, {u"ab", -2, u""},
        {u"", 5, u""}, {u"xy", 4, u"xyxy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Narrow(c.pattern) << " x " << c.n);
        EXPECT_EQ(CBaseUtil::RepeatToLength(c.pattern, c.n), std::u16string(c.expected));
    }
}

TEST(BaseUtilTexts, GetCommaFieldCountsEmptyFields)
{
    // Fields are counted from 1 and neighbouring commas enclose empty fields, so the five commas
    // of "000,,,,,20-79" make "20-79" field 6. A field that does not exist also gives an empty
    // text, so the result alone does not tell the two apart.
    struct Case { const char16_t* text; int n; const char16_t* expected; };
    const Case cases[] = {
        {u"000,,,,,20-79", 1, u"000"}, {u"000,,,,,20-79", 2, u""}, {u"000,,,,,20-79", 6, u"20-79"},
        {u"000,,,,,20-79", 7, u""},    {u"000,,,,,20-79", 0, u""}, {u"000,,,,,20-79", -1, u""},
        {u"a,b,", 3, u""},             {u"a,b,", 4, u""},          {u"", 1, u""},
        {u"only", 1, u"only"},         {u"only", 2, u""},          {u",x", 2, u"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Narrow(c.text) << " field " << c.n);
        EXPECT_EQ(CBaseUtil::GetCommaField(c.text, c.n), std::u16string(c.expected));
    }
}

TEST(BaseUtilTexts, UniqueCharsKeepsFirstOccurrences)
{
    EXPECT_EQ(CBaseUtil::UniqueChars(u"abcab"), u"abc");
    // Upper and lower case count as different characters, and the order of first appearance is
    // kept.
    EXPECT_EQ(CBaseUtil::UniqueChars(u"aAaA"), u"aA");
    EXPECT_EQ(CBaseUtil::UniqueChars(u""), u"");
    EXPECT_EQ(CBaseUtil::UniqueChars(u"\u4E2D1\u4E2D1"), u"\u4E2D1");
}

// ---- Files ----

class BaseUtilFiles : public testing::Test
{
protected:
    // Each test gets a new folder, so Entries lists nothing but what that test has made.
    void SetUp() override
    {
        // mkdtemp writes the final name into this text, so it must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/baseutil_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + m_dir + "'";
        [[maybe_unused]] int rc = std::system(cmd.c_str());
    }

    // Copies byte by byte into wide units, which is correct for ASCII names only. The test of long
    // names with accented letters converts with Utf8ToWide instead.
    std::u16string Path(const std::string& name) const
    {
        std::string p = m_dir + "/" + name;
        return std::u16string(p.begin(), p.end());
    }
    std::string FsPath(const std::string& name) const { return m_dir + "/" + name; }

    void WriteRaw(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream f(FsPath(name), std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened also reads as empty, so a test that expects an empty file needs
    // Entries as well to prove that the file exists.
    Bytes ReadRaw(const std::string& name) const
    {
        std::ifstream f(FsPath(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // readdir returns names in no fixed order, so they are sorted to be comparable with a fixed
    // list. Hidden names are kept, since a temporary file may start with a dot.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        DIR* d = opendir(m_dir.c_str());
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The i / 256 term makes successive blocks of 256 bytes differ: byte 0 is 0, byte 256 is 1.
    // With i * 7 alone every such block would be equal, and a block read twice or in the wrong
    // place would go unnoticed.
    static Bytes Pattern(size_t n)
    {
        Bytes b(n);
        for (size_t i = 0; i < n; ++i)
            b[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
        return b;
    }

    std::string m_dir;
};

TEST_F(BaseUtilFiles, WriteBufferToFileCreatesAndReplaces)
{
    const Bytes first = Pattern(100);
    EXPECT_EQ(CBaseUtil::WriteBufferToFile(Path("data.bin"), first.data(), 100), 100);
    EXPECT_EQ(ReadRaw("data.bin"), first);

    // The second content is shorter on purpose: if the old file were only overwritten from the
    // start, 97 old bytes would remain after these three.
    const Bytes second = {1, 2, 3};
    EXPECT_EQ(CBaseUtil::WriteBufferToFile(Path("data.bin"), second.data(), 3), 3);
    EXPECT_EQ(ReadRaw("data.bin"), second);
    // A null buffer is allowed with size 0 and empties the existing file.
    EXPECT_EQ(CBaseUtil::WriteBufferToFile(Path("data.bin"), nullptr, 0), 0);
    EXPECT_TRUE(ReadRaw("data.bin").empty());
    EXPECT_EQ(Entries(), std::vector<std::string>{"data.bin"}) << "a temporary file was left";
}

TEST_F(BaseUtilFiles, WriteBufferToFileKeepsPermissionsOfReplacedFile)
{
    WriteRaw("keep.bin", {9});
    // The mode is set with chmod because the umask does not alter it there. 0640 differs from the
    // usual mode of a new file, so a replacement that forgets to carry the old mode over is
    // noticed.
    ASSERT_EQ(chmod(FsPath("keep.bin").c_str(), 0640), 0);
    const Bytes data = {1, 2};
    ASSERT_EQ(CBaseUtil::WriteBufferToFile(Path("keep.bin"), data.data(), 2), 2);
    struct stat st {};
    ASSERT_EQ(stat(FsPath("keep.bin").c_str(), &st), 0);
    // The mask removes the file type from st_mode and leaves the permission and special bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(BaseUtilFiles, FailedWritesReportAndLeaveNothingBehind)
{
    const Bytes data = {1, 2, 3};
    ASSERT_EQ(mkdir(FsPath("sub").c_str(), 0755), 0);
    // The folder used as a target holds a file, so the end of the test can show that the failed
    // write neither removed the folder nor changed its content.
    WriteRaw("sub/inner.txt", {42});
    struct Case { const char* name; std::u16string path; };
    const Case cases[] = {
        {"missing folder", Path("nofolder/x.bin")},
        {"target is a folder", Path("sub")},
        {"empty path", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CBaseUtil::WriteBufferToFile(c.path, data.data(), 3), -1);
        EXPECT_FALSE(CBaseUtil::WriteUnicodeTextFile(c.path, u"text"));
    }
    // A negative size fails before a file appears: the list below must not contain neg.bin.
    EXPECT_EQ(CBaseUtil::WriteBufferToFile(Path("neg.bin"), data.data(), -1), -1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});
    EXPECT_EQ(ReadRaw("sub/inner.txt"), Bytes{42});
}

// A temporary name beside a target: hidden, no longer than the target's
// name once that has room for the dot and the tag, never cut inside a
// character, and the same for the same tag.
TEST(TempName, ATemporaryNameIsNoLongerThanItsTarget)
{
    // A character of two bytes, needed to see whether a cut at a byte count falls inside a
    // character.
    const std::string twoBytes = "\xC3\xA9";  // e with an accent
    std::string names255;
    // Stops at 127 characters, that is 254 bytes, since one more would make 256.
    while (names255.size() + 2 <= 255)
        names255 += twoBytes;
    const struct
    {
        const char* what;
        std::string target;
        std::string tag;
        std::string expected;
    } cases[] = {
        {"a short name", "config.dat", "~12-3", ".conf~12-3"},
        {"a name with room for the tag only", "abcdefg", "~12-3", ".a~12-3"},
        {"a name shorter than the tag", "a.d", "~12-3", ".~12-3"},
        {"mkstemp's tag", "arm_app_R1.00.001_chcu_config.ini", "XXXXXX", ".arm_app_R1.00.001_chcu_conXXXXXX"},
        {"a cut before a character of two bytes", "ab" + twoBytes + "cd", "~1", ".ab~1"},
        {"a cut after it", "ab" + twoBytes + "cde", "~1", ".ab" + twoBytes + "~1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TempNameBeside(c.target, c.tag), c.expected);
    }
    const std::string tag = "~4194304_4294967295";
    for (const std::string& target : {std::string(250, 'a'), std::string(255, 'b'), names255}) {
        const std::string name = TempNameBeside(target, tag);
        EXPECT_LE(name.size(), target.size());
        // Backing off from the middle of a two-byte character costs at most one byte, so a shorter
        // name than that means too much was cut.
        EXPECT_GE(name.size(), target.size() - 1) << "more was cut than a character";
        EXPECT_EQ(name.front(), '.');
        const std::size_t kept = name.size() - 1 - tag.size();
        EXPECT_EQ(name.substr(1, kept), target.substr(0, kept));
        // In UTF-8 the bytes after a character's first have 10 as their top bits. If the first
        // byte left out is not of that kind, the cut lies between two characters.
        EXPECT_NE(static_cast<unsigned char>(target[kept]) & 0xC0, 0x80) << "a character was cut";
    }
}

// Files whose names take all the room a name has are written whole, on a
// small file system of the test's own, and nothing is left beside them.
TEST(BaseUtilLongNames, FilesWithTheLongestNamesAreWrittenWhole)
{
    SmallFileSystem fs;
    std::string twoByteName;
    while (twoByteName.size() + 2 <= 255)
        twoByteName += "\xC3\xA9";
    // The loop ends at 254 bytes; this letter brings the name to the full 255.
    twoByteName += "x";
    const Bytes data(3000, 0x5A);
    for (const std::string& name : {std::string(250, 'a'), std::string(255, 'b'), twoByteName}) {
        SCOPED_TRACE(name.size());
        const std::string path = (fs.Path() / name).string();
        // The name may hold characters of two bytes, so it is decoded as UTF-8 and not widened
        // byte by byte.
        const std::u16string wide = Utf8ToWide(path);
        ASSERT_EQ(CBaseUtil::WriteBufferToFile(wide, data.data(), static_cast<int>(data.size())),
                  static_cast<int>(data.size()));
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), data);
        // Replaces the 3000 bytes just written, so the name is tried both for a new file and for
        // one that exists. The four bytes expected are the byte order mark and the letter A.
        ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(wide, u"A"));
        std::ifstream text(path, std::ios::binary);
        EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>()),
                  (Bytes{0xFF, 0xFE, 0x41, 0x00}));
        // With the target itself removed, the folder must be empty; what is still there would be a
        // left-over temporary file.
        std::filesystem::remove(path);
        EXPECT_TRUE(std::filesystem::is_empty(fs.Path())) << "a temporary file was left";
    }
}

TEST_F(BaseUtilFiles, WriteUnicodeTextFileOverLongerFile)
{
    WriteRaw("text.txt", Pattern(500));
    ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(Path("text.txt"), u"A\u4E2D"));
    // The text is stored as UTF-16 with the low byte first, after the mark FF FE: U+4E2D becomes
    // 2D 4E. No closing zero is written, and nothing of the 500 old bytes may remain.
    EXPECT_EQ(ReadRaw("text.txt"), (Bytes{0xFF, 0xFE, 0x41, 0x00, 0x2D, 0x4E}));

    // An empty text still writes the mark, so the file has two bytes and not none.
    ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(Path("text.txt"), u""));
    EXPECT_EQ(ReadRaw("text.txt"), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"text.txt"});
}

TEST_F(BaseUtilFiles, ReadFileToBufferHonoursMaximum)
{
    const Bytes content = Pattern(20000);  // more than two read blocks
    WriteRaw("in.bin", content);
    struct Case { int maximum; int expected; };
    const Case cases[] = {{3, 3}, {0, 0}, {8192, 8192}, {10000, 10000}, {20000, 20000}, {30000, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "maximum " << c.maximum);
        // One byte more than the largest maximum, so there is a marker behind the data in every
        // case, also when the maximum exceeds the file's 20000 bytes.
        Bytes buf(30001, 0x77);
        EXPECT_EQ(CBaseUtil::ReadFileToBuffer(Path("in.bin"), buf.data(), c.maximum), c.expected);
        EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + c.expected, content.begin()));
        EXPECT_EQ(buf[c.expected], 0x77) << "stored past the bytes read";
    }
    Bytes buf(16);
    EXPECT_EQ(CBaseUtil::ReadFileToBuffer(Path("missing.bin"), buf.data(), 16), -1);
    // Path("") is the test folder with a slash at its end, so this call and the next both name a
    // folder, not an empty path. A folder must give -1 and not 0, which would mean an empty file.
    EXPECT_EQ(CBaseUtil::ReadFileToBuffer(Path(""), buf.data(), 16), -1);
    EXPECT_EQ(CBaseUtil::ReadFileToBuffer(Path("."), buf.data(), 16), -1);
}

TEST_F(BaseUtilFiles, FileToHexTextSpellsEveryByte)
{
    const Bytes content = Pattern(5000);  // crosses a 4096-byte block
    WriteRaw("hex.bin", content);
    std::u16string text;
    EXPECT_EQ(CBaseUtil::FileToHexText(Path("hex.bin"), text), 5000);
    ASSERT_EQ(text.size(), 10000u);
    // Uses BytesToHexText as the reference, which has its own test with fixed texts above.
    EXPECT_EQ(text, CBaseUtil::BytesToHexText(content.data(), 5000));

    WriteRaw("empty.bin", {});
    // The old text shows that the result is replaced and not appended to, also when there is
    // nothing to read. Only the return value tells an empty file, 0, from a missing one, -1.
    text = u"old";
    EXPECT_EQ(CBaseUtil::FileToHexText(Path("empty.bin"), text), 0);
    EXPECT_EQ(text, u"");

    text = u"old";
    EXPECT_EQ(CBaseUtil::FileToHexText(Path("missing.bin"), text), -1);
    EXPECT_EQ(text, u"");
}

// ---- Platform facts ----

TEST(BaseUtilPlatform, NoWindowsVersion)
{
    EXPECT_EQ(CBaseUtil::GetWindowsVersion(), 0);
}

TEST(BaseUtilPlatform, DecimalSeparatorFollowsLocale)
{
    {
        // LC_ALL takes precedence over LC_NUMERIC and LANG, so the result does not depend on how
        // the machine running the test is set up.
        ScopedEnv plain("LC_ALL", "C");
        EXPECT_EQ(CBaseUtil::GetDecimalSeparator(), u'.');
    }
    // Which locales are installed differs between machines. Without a suitable one the test is
    // skipped and not failed, after the decimal point has already been checked.
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // The user's locale counts, not the locale the process has set.
    ScopedEnv user("LC_ALL", comma);
    EXPECT_EQ(CBaseUtil::GetDecimalSeparator(), u',');
}

} // namespace
