/*
 * Checks how CTextTable loads tab-separated UTF-16 files and how its cells are read. The tests
 * write small files into a temporary directory, load them by path and compare the whole table
 * through Dump. A failed Load has two outcomes that must stay apart: a file that cannot be opened
 * leaves the earlier rows and path alone, while one that opens but holds no complete line empties
 * both. The last test covers SplitFields, which appends to the caller's list.
 */
#include "common/TextTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Writes bytes as a file and returns its wide path.
std::u16string WriteBytes(const TempDir& dir, const std::string& name, const std::string& bytes)
{
    const auto path = dir / name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so the bytes are in the file before its path goes to Load.
    out.close();
    return path.u16string();
}

// Two leading bytes, then the text as UTF-16 little-endian.
std::string Utf16File(const std::u16string& text, const std::string& lead = "\xFF\xFE")
{
    std::string bytes = lead;
    for (char16_t unit : text) {
        // The low byte goes first by arithmetic, not by copying memory, so the files are the same
        // on a host of either byte order.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The rows of a table as row number -> cells in column order, to compare whole.
std::vector<std::pair<int, std::vector<std::u16string>>> Dump(const CTextTable& table)
{
    std::vector<std::pair<int, std::vector<std::u16string>>> rows;
    for (const auto& [number, row] : table.Rows()) {
        std::vector<std::u16string> cells;
        int expected = 1;
        for (const auto& [column, text] : row) {
            // Dump drops the column numbers and keeps only the order of the cells. This check
            // makes that harmless: a gap in the numbering would otherwise vanish from the compared
            // rows.
            EXPECT_EQ(column, expected++) << "columns run 1, 2, 3 without gaps";
            EXPECT_FALSE(text.empty()) << "a stored cell is never empty";
            cells.push_back(text);
        }
        rows.emplace_back(number, cells);
    }
    return rows;
}

using Rows = std::vector<std::pair<int, std::vector<std::u16string>>>;

TEST(TextTableTest, LoadCutsLinesIntoRowsAndCells)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        Rows rows;
    };
    // Lines are counted even if they give no row, so in the first case 'c' is row 3 and row 2 does
    // not exist. Tabs in a run or at an edge make no empty cells: in "\ta\t\tb\t" the 'b' is
    // column 2, not 4. A line counts only once its LF is there.
    const Case cases[] = {
        {"empty line keeps its number", u"a\tb\n\nc\n", {{1, {u"a", u"b"}}, {3, {u"c"}}}},
        {"runs and edge tabs", u"\ta\t\tb\t\n", {{1, {u"a", u"b"}}}},
        {"CR stays on the last cell", u"a\tb\r\nc\r\n", {{1, {u"a", u"b\r"}}, {2, {u"c\r"}}}},
        {"text after the last LF is no line", u"x\ny", {{1, {u"x"}}}},
        {"line of tabs makes no row", u"\t\t\nz\n", {{2, {u"z"}}}},
        {"non-ASCII text", u"\u4E2D\u6587\t\u00E9\n", {{1, {u"\u4E2D\u6587", u"\u00E9"}}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string path = WriteBytes(dir, "t.csv", Utf16File(c.text));
        CTextTable table;
        ASSERT_TRUE(table.Load(path));
        EXPECT_EQ(Dump(table), c.rows);
        EXPECT_EQ(table.Path(), path);
    }
}

TEST(TextTableTest, LeadingTwoBytesAreDroppedWhateverTheyHold)
{
    TempDir dir;
    // "AB" is no byte order mark; it is dropped all the same, and an odd
    // last byte is ignored.
    const std::u16string path = WriteBytes(dir, "t.csv", Utf16File(u"q\tr\n", "AB") + "Z");
    CTextTable table;
    ASSERT_TRUE(table.Load(path));
    EXPECT_EQ(Dump(table), (Rows{{1, {u"q", u"r"}}}));
}

TEST(TextTableTest, TextWithoutLineEndGivesFalseEmptyTableAndPath)
{
    TempDir dir;
    const std::u16string good = WriteBytes(dir, "good.csv", Utf16File(u"a\nb\n"));
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"no LF", Utf16File(u"a\tb")},
        {"empty file", ""},
        {"one byte", "\xFF"},
        {"only the byte order mark", "\xFF\xFE"},
        {"LF inside the first two bytes", "\n\0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextTable table;
        // A good file goes in first, so the empty table and path afterwards prove that the failed
        // Load cleared them and did not merely leave a new object empty.
        ASSERT_TRUE(table.Load(good));
        ASSERT_EQ(table.RowCount(), 2u);
        EXPECT_FALSE(table.Load(WriteBytes(dir, "bad.csv", c.bytes)));
        EXPECT_EQ(table.RowCount(), 0u);
        EXPECT_TRUE(table.Path().empty());
    }
}

TEST(TextTableTest, UnopenableFileLeavesTableAsItIs)
{
    TempDir dir;
    const std::u16string good = WriteBytes(dir, "good.csv", Utf16File(u"a\nb\n"));
    CTextTable table;
    ASSERT_TRUE(table.Load(good));
    EXPECT_FALSE(table.Load((dir / "missing.csv").u16string()));
    EXPECT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(table.Path(), good);
    EXPECT_FALSE(table.Load(u""));
    EXPECT_EQ(table.GetCell(2, 1), u"b");
}

TEST(TextTableTest, ReloadReplacesEveryRow)
{
    TempDir dir;
    std::u16string ten;
    // The remainder keeps the last character a digit: row 10 is "r0", where '0' + 10 would be ':'.
    for (int i = 1; i <= 10; ++i)
        ten += u"r" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\tx\ty\n";
    const std::u16string first = WriteBytes(dir, "ten.csv", Utf16File(ten));
    const std::u16string second = WriteBytes(dir, "three.csv", Utf16File(u"a\nb\tc\nd\n"));
    CTextTable table;
    ASSERT_TRUE(table.Load(first));
    ASSERT_EQ(table.RowCount(), 10u);
    ASSERT_TRUE(table.Load(second));
    EXPECT_EQ(Dump(table), (Rows{{1, {u"a"}}, {2, {u"b", u"c"}}, {3, {u"d"}}}));
    // Row 2 had three cells in the first file and has two in the second, so a load that only
    // overwrote matching cells would still show "y" here.
    EXPECT_EQ(table.GetCell(2, 3), u"") << "column 3 of the earlier file is gone";
    EXPECT_EQ(table.Path(), second);
}

TEST(TextTableTest, GetCellOutsideTheTableIsEmpty)
{
    TempDir dir;
    CTextTable table;
    ASSERT_TRUE(table.Load(WriteBytes(dir, "t.csv", Utf16File(u"a\tb\n"))));
    // Rows and columns count from 1, so 0 and negative numbers lie outside just like numbers
    // beyond the last cell.
    const struct
    {
        int row, column;
        const char16_t* text;
    } cases[] = {{1, 1, u"a"}, {1, 2, u"b"}, {0, 1, u""}, {1, -1, u""}, {1, 0, u""},
                 {1, 3, u""}, {2, 1, u""}, {-5, 2, u""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(table.GetCell(c.row, c.column), c.text);
        // GetCell gives an empty text for a missing cell, FindCell a null pointer. Stored cells
        // are never empty, so the two answers have to agree.
        EXPECT_EQ(table.FindCell(c.row, c.column) != nullptr, *c.text != 0);
    }
    table.Clear();
    EXPECT_EQ(table.RowCount(), 0u);
    EXPECT_FALSE(table.Path().empty()) << "Clear keeps the path";
}

TEST(TextTableTest, SplitFieldsAppendsNonEmptyPieces)
{
    std::vector<std::u16string> fields{u"old"};
    // Each character of the second argument is a separator by itself, and runs of them yield no
    // pieces. The result is the size of the whole list, not the number added: "old" plus a, b, c
    // makes 4, and the two calls below add nothing and still return 4.
    EXPECT_EQ(CTextTable::SplitFields(u",,a;b,,;c;", u",;", fields), 4u);
    EXPECT_EQ(fields, (std::vector<std::u16string>{u"old", u"a", u"b", u"c"}));
    EXPECT_EQ(CTextTable::SplitFields(u"\t\t", u"\t", fields), 4u);
    EXPECT_EQ(CTextTable::SplitFields(u"", u"\t", fields), 4u);
}

} // namespace
