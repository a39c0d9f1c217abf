// The string table image built from a string file.
#include "radiolink/StringImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/TextIdsRadiolink.h"
#include "common/TextTable.h"
#include "support/TempDir.h"

namespace {

// Writes text as a UTF-16LE file with a byte order mark.
std::u16string WriteStringFile(const TempDir& dir, const std::string& name, std::u16string_view text)
{
    // Binary mode keeps the low byte 0x0A of a line feed from being turned into two bytes on
    // Windows, which would shift each later unit by one byte.
    std::ofstream out(dir / name, std::ios::binary);
    out.put('\xFF');
    out.put('\xFE');
    for (char16_t c : text) {
        out.put(static_cast<char>(c & 0xFF));
        out.put(static_cast<char>(c >> 8));
    }
    return (dir / name).u16string();
}

// offset counts bytes while units counts 16-bit characters, low byte first, so "Hello" at 100
// covers bytes 100 to 109. Nothing is bounds checked; the image size has to be asserted before the
// call.
std::u16string WideAt(const std::vector<std::uint8_t>& image, std::size_t offset, std::size_t units)
{
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i)
        text += static_cast<char16_t>(image[offset + 2 * i] | (image[offset + 2 * i + 1] << 8));
    return text;
}

// The range is half open: to is not read, and an empty range passes.
bool AllZero(const std::vector<std::uint8_t>& image, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (image[i] != 0)
            return false;
    return true;
}

class StringImageTest : public testing::Test
{
protected:
    // Each call overwrites the same file and starts with a fresh table, but m_Image and m_Count
    // carry over, so a refused build shows whether it clears what the previous one left.
    int Build(std::u16string_view text)
    {
        CTextTable table;
        return StringImage::BuildFromFile(WriteStringFile(m_Dir, "strings.csv", text), table, m_Image, m_Count);
    }

    TempDir m_Dir;
    std::vector<std::uint8_t> m_Image;
    int m_Count = -1;
};

TEST_F(StringImageTest, LayoutOfHeaderAndRecords)
{
    ASSERT_EQ(Build(u"1\tHello\r\n2\t  Radio one  \r\n3\t\u4E2D\u6587\r\n"), 0);
    EXPECT_EQ(m_Count, 3);
    // One 100-byte header plus three 100-byte records.
    ASSERT_EQ(m_Image.size(), 400u);
    EXPECT_EQ(m_Image[0], 0xFF);
    EXPECT_EQ(m_Image[1], 0xFE);
    // The count is written as text digits from byte 2, with zeros up to byte 10, which leaves room
    // for four digits.
    EXPECT_EQ(WideAt(m_Image, 2, 1), u"3");
    EXPECT_TRUE(AllZero(m_Image, 4, 10));
    EXPECT_EQ(WideAt(m_Image, 10, 2), u"50");
    EXPECT_TRUE(AllZero(m_Image, 14, 100));

    EXPECT_EQ(WideAt(m_Image, 100, 5), u"Hello");
    EXPECT_TRUE(AllZero(m_Image, 110, 200)) << "the CR of the line end is not stored";
    // The two spaces on either side are trimmed, so nine characters end at byte 218.
    EXPECT_EQ(WideAt(m_Image, 200, 9), u"Radio one");
    EXPECT_TRUE(AllZero(m_Image, 218, 300));
    EXPECT_EQ(WideAt(m_Image, 300, 2), u"\u4E2D\u6587");
    EXPECT_TRUE(AllZero(m_Image, 304, 400));
}

// A row counts as long as its first cell holds more than blanks, whether or not a string follows.
// The first blank cell ends the count, and later rows are dropped even if they are filled.
TEST_F(StringImageTest, CountingStopsAtTheFirstEmptyFirstColumn)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        int count;
    };
    const Case cases[] = {
        {"blank first cell in row 3", u"1\ta\r\n2\tb\r\n \tc\r\n4\td\r\n", 2},
        {"empty line 3", u"1\ta\r\n2\tb\r\n\r\n4\td\r\n", 2},
        {"empty first line", u"\r\n2\tb\r\n", 0},
        {"row without a string", u"1\r\n2\tb\r\n", 2},
        {"no rows at all", u"\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Build(c.text), 0);
        EXPECT_EQ(m_Count, c.count);
        // The header remains when nothing is counted: 0 strings give 100 bytes, 2 give 300.
        EXPECT_EQ(m_Image.size(), (c.count + 1) * 100u);
        EXPECT_EQ(WideAt(m_Image, 2, 1), std::u16string(1, static_cast<char16_t>(u'0' + c.count)));
    }
    // Built again because the last case of the loop has replaced the image.
    ASSERT_EQ(Build(u"1\r\n2\tb\r\n"), 0);
    EXPECT_TRUE(AllZero(m_Image, 100, 200)) << "row 1 has no string";
    EXPECT_EQ(WideAt(m_Image, 200, 1), u"b");
}

TEST_F(StringImageTest, FiftyCharactersFillTheRecordFiftyOneAreRefused)
{
    // Fifty characters of two bytes take exactly the 100 bytes of a record, leaving no room for a
    // terminator.
    const std::u16string fifty(50, u'x');
    ASSERT_EQ(Build(u"1\t" + fifty + u"\r\n2\tend\r\n"), 0);
    EXPECT_EQ(WideAt(m_Image, 100, 50), fifty);
    EXPECT_EQ(WideAt(m_Image, 200, 3), u"end") << "no terminator spills into the next record";

    // One string that is too long refuses the whole file, including the valid row before it, and
    // empties the image of the previous build.
    EXPECT_EQ(Build(u"1\tok\r\n2\t" + fifty + u"y\r\n"), TextId::DownloadStringFileRejected);
    EXPECT_TRUE(m_Image.empty());
    EXPECT_EQ(m_Count, 0);
}

TEST_F(StringImageTest, AtMostNineThousandNineHundredNinetyNineStrings)
{
    std::u16string text;
    // The first cell is "1" in each row, so this also shows that rows are counted and repeated
    // numbers are accepted.
    for (int i = 1; i <= 9999; ++i)
        text += u"1\ts\r\n";
    ASSERT_EQ(Build(text), 0);
    EXPECT_EQ(m_Count, 9999);
    // (9999 + 1) * 100 bytes; 9999 is also the largest count that fits the four digits of the
    // header.
    EXPECT_EQ(m_Image.size(), 1000000u);
    EXPECT_EQ(WideAt(m_Image, 2, 4), u"9999");
    EXPECT_EQ(WideAt(m_Image, 10, 2), u"50");

    text += u"1\ts\r\n";
    EXPECT_EQ(Build(text), TextId::DownloadStringFileRejected);
    EXPECT_TRUE(m_Image.empty());
}

TEST_F(StringImageTest, UnreadableFileIsRefused)
{
    // Called directly because Build would create the file first.
    CTextTable table;
    EXPECT_EQ(StringImage::BuildFromFile((m_Dir / "none.csv").u16string(), table, m_Image, m_Count),
              TextId::DownloadStringFileRejected);
    EXPECT_EQ(Build(u"1\tno line end"), TextId::DownloadStringFileRejected);
}

TEST(StringImagePayloadTest, StartPayloadAndRadioCount)
{
    // The size goes out as four bytes, low byte first: 300 is 0x012C, so 2C 01 00 00.
    EXPECT_EQ(StringImage::StartPayload(300), (std::vector<std::uint8_t>{0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(StringImage::StartPayload(1000000), (std::vector<std::uint8_t>{0x40, 0x42, 0x0F, 0x00}));

    int count = -1;
    // The count is read from bytes 3 and 4, low byte first: 0xC8 + 0x01 * 256 = 456.
    const std::uint8_t reply[] = {0, 9, 9, 0xC8, 0x01};
    ASSERT_TRUE(StringImage::RadioStringCount(reply, count));
    EXPECT_EQ(count, 456);
    count = -1;
    // Four bytes lack the high byte of the count; the call fails and leaves the caller's value as
    // it was.
    EXPECT_FALSE(StringImage::RadioStringCount(std::span(reply, 4), count));
    EXPECT_EQ(count, -1);
}

} // namespace
