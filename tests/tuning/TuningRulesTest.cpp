// The tuning table's rules without widgets: the record, the point layout,
// the cell clamps and refusals, the frequency conversion, the band defaults
// and the data file.
#include <gtest/gtest.h>

#include <optional>

#include "tuning/TuningRules.h"

namespace {

using namespace TuningRules;

// The 0xAB fill makes any header byte that SetWriteHeader fails to set show up. Read low byte
// first, bytes 4 and 5 give 0x02C0 = 704, the size of the slots after the header, and bytes 24 and
// 25 give 0x02DA = 730, the size of the whole record.
TEST(TuningRules, WrittenRecordHeader)
{
    RADIO_TUNING_DATA record;
    record.bytes.fill(0xAB);
    record.SetWriteHeader();
    for (std::size_t i = 0; i < kDataOffset; ++i) {
        const int expected = i == 4 ? 0xC0 : i == 5 ? 0x02 : i == 24 ? 0xDA : i == 25 ? 0x02 : 0;
        EXPECT_EQ(record.bytes[i], expected) << i;
    }
    // The first slot byte keeps its fill, so writing the header does not touch the tuning values.
    EXPECT_EQ(record.bytes[26], 0xAB);
    SetDefaultSlots(record);
    for (int s = 302; s <= 319; ++s)
        EXPECT_EQ(record.Slot(s), 0xFFFF) << s;
    EXPECT_EQ(record.Slot32(kRxFrequencySlot), 0xFFFFFFFFu);
    EXPECT_EQ(record.Slot(0), 2048);
    EXPECT_EQ(record.Slot(41), 32768);
    EXPECT_EQ(record.Slot(49), 0);
    // A Slot32 value spans two 16-bit slots, here 300 and 301, so 65536 fits and the next separate
    // slot is 302.
    EXPECT_EQ(record.Slot32(300), 65536u);
    EXPECT_EQ(record.Slot(265), 32768);
    EXPECT_EQ(record.Slot(297), 60);
}

TEST(TuningRules, PointLayouts)
{
    // A point table has eight values to a row, and the grid has 28 other rows plus two such
    // tables: 39 points need 5 rows with 7 in the last, so 28 + 2 * 5 = 38 rows. With 80 points
    // the last row is full and its count is the remainder 0, not 8.
    const struct
    {
        int points;
        int tableRows;
        int lastRow;
        int gridRows;
    } cases[] = {{39, 5, 7, 38}, {71, 9, 7, 46}, {51, 7, 3, 42}, {80, 10, 0, 48}, {1, 1, 1, 30}};
    for (const auto& c : cases) {
        const auto layout = PointLayout(c.points);
        ASSERT_TRUE(layout) << c.points;
        EXPECT_EQ(layout->tableRows, c.tableRows) << c.points;
        EXPECT_EQ(layout->lastRowPoints, c.lastRow) << c.points;
        EXPECT_EQ(layout->gridRows, c.gridRows) << c.points;
    }
    // The count must lie in 1..80. Outside that the result is empty, so it has to be tested before
    // it is dereferenced.
    EXPECT_FALSE(PointLayout(0));
    EXPECT_FALSE(PointLayout(81));
    EXPECT_FALSE(PointLayout(-3));
}

TEST(TuningRules, CellsThatHoldValues)
{
    // With 39 points the two point tables take rows 28..32 and 33..37, so rows 32 and 37 stop
    // after seven values while row 31 has eight. Row 0 and column 0 hold no values, and row 38 is
    // just past the grid.
    const POINT_LAYOUT_DATA layout = *PointLayout(39);
    EXPECT_TRUE(CellHoldsValue(layout, 32, 7));
    EXPECT_FALSE(CellHoldsValue(layout, 32, 8));
    EXPECT_TRUE(CellHoldsValue(layout, 37, 7));
    EXPECT_FALSE(CellHoldsValue(layout, 37, 8));
    EXPECT_TRUE(CellHoldsValue(layout, 31, 8));
    EXPECT_TRUE(CellHoldsValue(layout, 5, 1));
    EXPECT_FALSE(CellHoldsValue(layout, 5, 2));   // one-value row
    EXPECT_TRUE(CellHoldsValue(layout, 2, 8));
    EXPECT_FALSE(CellHoldsValue(layout, 0, 1));
    EXPECT_FALSE(CellHoldsValue(layout, 3, 0));
    EXPECT_FALSE(CellHoldsValue(layout, 38, 1));
}

TEST(TuningRules, TypedValuesAndStoredValues)
{
    // Typed: refused outside the slot, else the row's limit.
    const struct
    {
        int row;
        const char16_t* typed;
        // Empty means the text is refused; otherwise this is the text the cell keeps. Row 8 is
        // signed: 7 fits its 16-bit slot and is cut to the row's limit 5, but 40000 is above 32767
        // and is refused.
        std::optional<std::u16string> kept;
    } typed[] = {
        {1, u"5000", u"4095"}, {1, u"-1", std::nullopt},  {1, u"4095", u"4095"},
        {8, u"7", u"5"},       {8, u"-9", u"-5"},         {8, u"40000", std::nullopt},
        {12, u"-32768", u"-32768"}, {12, u"32768", std::nullopt},
        {13, u"600", u"512"},  {22, u"513", u"512"},
        {5, u"70000", std::nullopt}, {5, u"-1", std::nullopt}, {5, u"65535", u"65535"},
        {17, u"200000", u"131071"}, {17, u"4294967296", std::nullopt}, {19, u"-1", std::nullopt},
        {2, u"100", u"100"},   {2, u" +12abc", u"12"},    {2, u"", u"0"},
    };
    for (const auto& c : typed)
        EXPECT_EQ(TypedCellText(c.typed, c.row), c.kept) << c.row << " " << std::u16string(c.typed).size();
    // Row 30 lies in a point table, where the full range of a 16-bit slot is kept: 65535 stays and
    // 70000 is refused.
    EXPECT_EQ(TypedCellText(u"70000", 30, true), std::nullopt);
    EXPECT_EQ(TypedCellText(u"65535", 30, true), u"65535");
    EXPECT_EQ(SlotRange(8).minimum, -32768);
    EXPECT_EQ(SlotRange(18).maximum, 4294967295LL);

    // From the radio: the row's limit, and written back at the limit.
    RADIO_TUNING_DATA record;
    record.SetSlot(0, 5000);
    // StoredToCell and CellToStored count columns from 0, while CellHoldsValue counts them from 1.
    EXPECT_EQ(StoredToCell(record, 1, 0), u"4095");
    CellToStored(record, 1, 0, ReadInteger(StoredToCell(record, 1, 0)));
    EXPECT_EQ(record.Slot(0), 4095);
    CellToStored(record, 2, 3, 100);
    // Row 2 starts at slot 1 and keeps its value in the upper twelve bits: 100 is stored as 100 *
    // 16 = 1600.
    EXPECT_EQ(record.Slot(1 + 3), 1600);
    EXPECT_EQ(StoredToCell(record, 2, 3), u"100");
    record.SetSlot(42, static_cast<std::uint16_t>(-9));
    EXPECT_EQ(StoredToCell(record, 8, 0), u"-5");
    record.SetSlot(68, 600);
    EXPECT_EQ(StoredToCell(record, 13, 0), u"512");
    // 70000 does not fit in 16 bits, so it survives only if both slots, 300 and 301, are written
    // and read.
    CellToStored(record, 19, 0, 70000);
    EXPECT_EQ(record.Slot32(300), 70000u);
    EXPECT_EQ(StoredToCell(record, 19, 0), u"70000");
}

TEST(TuningRules, FrequenciesToTensOfHertz)
{
    // The result is rounded to the nearest 10 Hz, a final 5 going up: 345 at the end becomes 350
    // and 344 becomes 340.
    EXPECT_EQ(FrequencyHz(u"136.012345"), 136012350u);
    EXPECT_EQ(FrequencyHz(u"136.012344"), 136012340u);
    EXPECT_EQ(FrequencyHz(u"400.000000"), 400000000u);
    EXPECT_EQ(FrequencyHz(u""), 0u);
    EXPECT_EQ(FrequencyHz(u"469.95"), 469950000u);
}

TEST(TuningRules, DefaultFrequenciesByGroupAndBand)
{
    const struct
    {
        int family;
        const char16_t* model;
        int band;
        // The number in a name is the column index into table[0] (rx) or table[1] (tx). The same
        // band can differ by model: in band 1 with family 0, column 2 is 420.05 for QV065 and
        // 421.05 for QV465.
        double rx0, rx2, rx3, rx7, tx3, tx7;
    } cases[] = {
        {0, u"QV005", 0, 136.05, 146.05, 152.05, 173.975, 152, 174},
        {0, u"QV065", 1, 400.05, 420.05, 430.05, 469.95, 430, 470},
        {0, u"QV465", 0, 136.05, 146.05, 152.05, 173.95, 152, 174},
        {0, u"QV465", 1, 400.05, 421.05, 430.05, 469.95, 430, 470},
        {2, u"QV005", 1, 400.05, 421.05, 430.05, 469.95, 430, 470},
        {0, u"QV465", 2, 450.05, 470.05, 480.05, 519.95, 480, 520},
        {2, u"XX", 3, 350.05, 370.05, 380.05, 400, 380, 400},
        {1, u"QL625", 0, 136.0125, 148.0125, 154.985, 173.9875, 154.9875, 174},
        {1, u"QL625", 1, 400.05, 424.05, 434.95, 469.95, 434.9, 470},
        {1, u"QL625", 2, 450.05, 474.05, 484.95, 519.95, 484.9, 520},
        {1, u"QL625", 3, 350.05, 370.05, 374.975, 399.95, 374.95, 400},
    };
    for (const auto& c : cases) {
        DefaultFrequencies table{};
        ASSERT_TRUE(FillDefaultFrequencies(c.band, c.family, c.model, table)) << c.band;
        EXPECT_DOUBLE_EQ(table[0][0], c.rx0) << c.family << c.band;
        EXPECT_DOUBLE_EQ(table[0][2], c.rx2) << c.family << c.band;
        EXPECT_DOUBLE_EQ(table[0][3], c.rx3) << c.family << c.band;
        EXPECT_DOUBLE_EQ(table[0][7], c.rx7) << c.family << c.band;
        EXPECT_DOUBLE_EQ(table[1][3], c.tx3) << c.family << c.band;
        EXPECT_DOUBLE_EQ(table[1][7], c.tx7) << c.family << c.band;
    }
    DefaultFrequencies table{};
    // The 1.5 is a marker. Band 7 is refused and must leave it in place, while band 16 is accepted
    // and must overwrite it with 0.
    table[0][0] = 1.5;
    EXPECT_FALSE(FillDefaultFrequencies(7, 0, u"QV465", table));
    EXPECT_DOUBLE_EQ(table[0][0], 1.5);
    EXPECT_TRUE(FillDefaultFrequencies(16, 1, u"QL625", table));
    EXPECT_DOUBLE_EQ(table[0][0], 0.0);
    EXPECT_DOUBLE_EQ(table[1][7], 0.0);
}

TEST(TuningRules, DataFileRoundTripAndRefusals)
{
    RADIO_TUNING_DATA record;
    SetDefaultSlots(record);
    record.SetSlot(7, 1234);
    const std::vector<std::uint8_t> file = EncodeDataFile(record, 39);
    ASSERT_EQ(file.size(), 706u);
    // The point count comes first in two bytes, low byte first. The 704 slot bytes after it make
    // up the 706.
    EXPECT_EQ(file[0], 39);
    EXPECT_EQ(file[1], 0);

    RADIO_TUNING_DATA back;
    EXPECT_EQ(DecodeDataFile(file, back), 39);
    // The file does not carry the 26 header bytes, so the comparison starts at the slots.
    EXPECT_TRUE(std::equal(back.bytes.begin() + kDataOffset, back.bytes.end(), record.bytes.begin() + kDataOffset));

    std::vector<std::uint8_t> longer = file;
    longer.push_back(0);
    EXPECT_FALSE(DecodeDataFile(longer, back));
    // One byte cannot hold the two-byte count, so there is nothing to decode.
    EXPECT_FALSE(DecodeDataFile(std::vector<std::uint8_t>{39}, back));
    std::vector<std::uint8_t> zero = file;
    zero[0] = 0;
    EXPECT_FALSE(DecodeDataFile(zero, back));
    std::vector<std::uint8_t> many = file;
    many[0] = 81;
    EXPECT_FALSE(DecodeDataFile(many, back));
    // A short file fills what it has; the rest stays 0xFF.
    EXPECT_EQ(DecodeDataFile(std::vector<std::uint8_t>{10, 0, 0x34, 0x12}, back), 10);
    // The bytes 0x34, 0x12 are one slot, low byte first. The record was filled by an earlier
    // decode, so 0xFFFF in slot 1 also shows that old slots do not survive a short file.
    EXPECT_EQ(back.Slot(0), 0x1234);
    EXPECT_EQ(back.Slot(1), 0xFFFF);
}

} // namespace
