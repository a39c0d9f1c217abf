/*
 * Converts between the radio's little-endian tuning record, the text of the table's cells and the
 * data file, with no widgets and no state of its own. Reading a cell goes from the slot through
 * the row's scaling or sign and then the row's limit to text; writing goes back through
 * ReadInteger and CellToStored. Rows 1 to 27 find their slots in kRowTable, while the two point
 * tables and the frequencies sit at fixed slots. PointLayout decides which point counts are
 * usable, so DecodeDataFile refuses a file by the same test that shapes the grid.
 */
#include "tuning/TuningRules.h"

#include "common/ByteOrder.h"
#include "model/ModelCapabilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace TuningRules {

// Indexed by row - 1 and not in slot order: row 19 lies at slot 300 and rows 22 to 25 start at
// 266, behind the point tables. Slots 106 to 265 are missing here because they belong to those
// tables.
const std::array<TUNING_ROW_DATA, 27> kRowTable = {{
    {0, 1},   {1, 8},   {9, 8},   {17, 8},  {25, 1},  {26, 8},  {34, 8},  {42, 8},  {50, 1},
    {51, 1},  {52, 8},  {60, 8},  {68, 8},  {76, 8},  {84, 8},  {92, 8},  {100, 1}, {102, 1},
    {300, 1}, {104, 1}, {105, 1}, {266, 8}, {274, 8}, {282, 8}, {290, 8}, {298, 1}, {299, 1},
}};

namespace {

// Widens char by char, which is right for plain ASCII such as the digits, sign and point produced
// here.
std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

std::u16string Number(std::int64_t value)
{
    return Ascii(std::to_string(value));
}

// The row's limit over a number read as the cell rule reads it: compared
// as unsigned 32 bits, so a negative entry counts as very large.
std::int64_t ApplyRowLimit(int row, std::int64_t number)
{
    // A negative entry such as -1 becomes 4294967295 here and so ends at the upper limit of rows 1
    // to 4, not at 0.
    const auto asUnsigned = static_cast<std::uint32_t>(number);
    if ((row >= 1 && row <= 4) || row == 11)
        return asUnsigned > 4095 ? 4095 : number;
    // Only the low 16 bits count, read as signed: 65531 is -5 and stays, while 9 is cut to 5.
    if (row == 8) {
        const auto v = static_cast<std::int16_t>(number & 0xFFFF);
        return v < -5 ? -5 : v > 5 ? 5 : v;
    }
    if (row == 12)
        return static_cast<std::int16_t>(number & 0xFFFF);
    if ((row >= 13 && row <= 16) || (row >= 22 && row <= 25))
        return asUnsigned > 512 ? 512 : number;
    // A slot pair still filled with 0xFF reads 4294967295 and shows as 131071.
    if (row >= 17 && row <= 19)
        return asUnsigned > 0x1FFFF ? 0x1FFFF : asUnsigned;
    return number;
}

} // namespace

// Slot s is the 16-bit word at byte 26 + 2 * s, so slot 320 starts at byte 666. The index is not
// checked; callers keep it within 0..351.
std::uint16_t RADIO_TUNING_DATA::Slot(int s) const
{
    const std::size_t at = kDataOffset + 2 * static_cast<std::size_t>(s);
    return byte_order::GetU16(bytes.data() + at);
}

void RADIO_TUNING_DATA::SetSlot(int s, std::uint16_t value)
{
    const std::size_t at = kDataOffset + 2 * static_cast<std::size_t>(s);
    byte_order::PutU16(bytes.data() + at, value);
}

// The low word comes first: 65536 is stored as 0 in slot s and 1 in slot s + 1.
std::uint32_t RADIO_TUNING_DATA::Slot32(int s) const
{
    return Slot(s) | static_cast<std::uint32_t>(Slot(s + 1)) << 16;
}

void RADIO_TUNING_DATA::SetSlot32(int s, std::uint32_t value)
{
    SetSlot(s, static_cast<std::uint16_t>(value & 0xFFFF));
    SetSlot(s + 1, static_cast<std::uint16_t>(value >> 16));
}

// Touches the 26 bytes before the data and no slot, so it can run after the slots are filled.
void RADIO_TUNING_DATA::SetWriteHeader()
{
    std::memset(bytes.data(), 0, kDataOffset);
    byte_order::PutU16(bytes.data() + 4, static_cast<std::uint16_t>(kDataBytes));
    byte_order::PutU16(bytes.data() + 24, static_cast<std::uint16_t>(kRecordBytes));
}

bool IsWideRow(int row)
{
    return row >= 17 && row <= 19;
}

bool IsSignedRow(int row)
{
    return row == 8 || row == 12;
}

std::optional<POINT_LAYOUT_DATA> PointLayout(int pointCount)
{
    if (pointCount < 1 || pointCount > kMaxPoints)
        return std::nullopt;
    // Example for 20 points: 3 table rows, 4 points in the last one and 34 grid rows, with table A
    // in rows 28 to 30 and table B in rows 31 to 33.
    POINT_LAYOUT_DATA layout;
    layout.pointCount = pointCount;
    layout.tableRows = (pointCount + 7) / 8;
    layout.lastRowPoints = pointCount % 8;
    layout.gridRows = kTableRowsFirst + 2 * layout.tableRows;
    return layout;
}

bool CellHoldsValue(const POINT_LAYOUT_DATA& layout, int row, int col)
{
    // Row 0 is the header and column 0 the label, so neither holds a value.
    if (row < 1 || col < 1 || col > 8 || row >= layout.gridRows)
        return false;
    if (row <= 27)
        return col <= kRowTable[static_cast<std::size_t>(row - 1)].count;
    const int lastA = 27 + layout.tableRows;
    const int lastB = 27 + 2 * layout.tableRows;
    // A remainder of 0 means the last row is full, and it must not be taken as a row without
    // cells.
    if (layout.lastRowPoints != 0 && (row == lastA || row == lastB))
        return col <= layout.lastRowPoints;
    return true;
}



// Stores the number without applying the row's limit; a caller that wants it limited does that
// beforehand. The row must be 1 to 27, as it indexes kRowTable directly.
void CellToStored(RADIO_TUNING_DATA& record, int row, int valueIndex, std::int64_t number)
{
    const TUNING_ROW_DATA& r = kRowTable[static_cast<std::size_t>(row - 1)];
    // A wide row has a single value spread over two slots, so valueIndex plays no part.
    if (IsWideRow(row))
        record.SetSlot32(r.firstSlot, static_cast<std::uint32_t>(number));
    else if (row >= 2 && row <= 4)
        record.SetSlot(r.firstSlot + valueIndex, static_cast<std::uint16_t>(number * 16));
    else
        record.SetSlot(r.firstSlot + valueIndex, static_cast<std::uint16_t>(number & 0xFFFF));
}

namespace {

// The value of a slot of row 1..27 before the row's range is applied.
std::int64_t StoredValue(const RADIO_TUNING_DATA& record, int row, int valueIndex)
{
    const TUNING_ROW_DATA& r = kRowTable[static_cast<std::size_t>(row - 1)];
    if (IsWideRow(row))
        return record.Slot32(r.firstSlot);
    // The cast carries the sign over: a slot of 0xFFFB reads as -5, not 65531.
    if (IsSignedRow(row))
        return static_cast<std::int16_t>(record.Slot(r.firstSlot + valueIndex));
    // These rows keep their value in the upper 12 bits: 32768 shows as 2048, and the largest cell
    // value 4095 goes back as 65520.
    if (row >= 2 && row <= 4)
        return record.Slot(r.firstSlot + valueIndex) >> 4;
    return record.Slot(r.firstSlot + valueIndex);
}

} // namespace

std::u16string StoredToCell(const RADIO_TUNING_DATA& record, int row, int valueIndex)
{
    return Number(ApplyRowLimit(row, StoredValue(record, row, valueIndex)));
}

void CellIntoRecord(RADIO_TUNING_DATA& record, int row, int valueIndex, std::u16string_view cell)
{
    // Both tests are needed. A slot beyond its limit shows the same text as the limit itself, so
    // comparing the text alone would leave the value outside the range in place.
    const std::int64_t stored = StoredValue(record, row, valueIndex);
    if (ApplyRowLimit(row, stored) == stored && cell == StoredToCell(record, row, valueIndex))
        return;
    CellToStored(record, row, valueIndex, ReadInteger(cell));
}

void ClearUnusedSlots(RADIO_TUNING_DATA& record)
{
    for (int s = 302; s < kRxFrequencySlot; ++s)
        record.SetSlot(s, 0xFFFF);
}

std::int64_t ReadInteger(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Stopping just past 2^40 keeps the product far inside 64 bits however many digits follow,
        // and the number is still too large for the slot ranges.
        value = value * 10 + (text[i] - u'0');
        if (value > (std::int64_t{1} << 40))
            break;   // far outside every slot already
    }
    return negative ? -value : value;
}

SLOT_RANGE_DATA SlotRange(int row, bool pointTableRow)
{
    if (!pointTableRow && IsSignedRow(row))
        return {-32768, 32767};
    if (!pointTableRow && IsWideRow(row))
        return {0, 4294967295LL};
    return {0, 65535};
}

std::optional<std::u16string> TypedCellText(std::u16string_view typed, int row, bool pointTableRow)
{
    // The range is tested before the limit because ApplyRowLimit may look at the low bits alone:
    // in row 8 the text 65531 would pass as -5, but here it is refused as above 32767.
    const std::int64_t number = ReadInteger(typed);
    const SLOT_RANGE_DATA range = SlotRange(row, pointTableRow);
    if (number < range.minimum || number > range.maximum)
        return std::nullopt;
    if (pointTableRow)
        return Number(number);
    return Number(ApplyRowLimit(row, number));
}

std::uint32_t FrequencyHz(std::u16string_view mhzText)
{
    std::string narrow;
    // A character outside ASCII becomes a question mark, which ends the number at that place.
    for (char16_t c : mhzText)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    double mhz = 0.0;
    std::size_t start = narrow.find_first_not_of(" \t");
    // from_chars skips no blanks and takes no plus sign, so both are stepped over first. If it
    // finds no number, mhz stays 0.
    if (start != std::string::npos) {
        if (narrow[start] == '+')
            ++start;
        // Read without the locale: "." whatever the system uses.
        std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), mhz, std::chars_format::fixed);
    }
    const double product = mhz * 1000000.0;
    // Written as a negated comparison so that a NaN also gives 0, along with zero and negative
    // input.
    if (!(product > 0))
        return 0;
    // The cap keeps the conversion within range, and the 64-bit type keeps the added 5 from
    // wrapping. The largest result is 4294967290, the last multiple of 10 that fits 32 bits.
    const auto hz = static_cast<std::uint64_t>(std::min(product, 4294967295.0));
    const std::uint64_t rounded = (hz + 5) / 10 * 10;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(rounded, 4294967290ULL));
}

std::u16string FrequencyCellText(std::uint32_t hz)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", hz / 1e6);
    return Ascii(buffer);
}

void FrequencyCellIntoRecord(RADIO_TUNING_DATA& record, int slot, std::u16string_view cell)
{
    // Comparing the text keeps the exact Hz of an untouched cell, which FrequencyHz would
    // otherwise round to a multiple of 10.
    if (cell.empty() || cell == FrequencyCellText(record.Slot32(slot)))
        return;
    record.SetSlot32(slot, FrequencyHz(cell));
}

namespace {

// The default receive and transmit frequencies (MHz) of a band's eight points.
struct BAND_DEFAULTS_DATA
{
    std::array<double, 8> rx;
    std::array<double, 8> tx;
};

// Bands 0..3 of family 1.
constexpr BAND_DEFAULTS_DATA kFamily1Bands[] = {
    {{136.0125, 142.0125, 148.0125, 154.985, 155.025, 161.0125, 167.0125, 173.9875},
     {136, 142, 148, 154.9875, 155.0125, 161, 167, 174}},
    {{400.05, 412.05, 424.05, 434.95, 435.05, 447.05, 459.05, 469.95}, {400, 412, 424, 434.9, 435, 447, 459, 470}},
    {{450.05, 462.05, 474.05, 484.95, 485.05, 497.05, 509.05, 519.95}, {450, 462, 474, 484.9, 485, 497, 509, 520}},
    {{350.05, 360.05, 370.05, 374.975, 375.05, 380.05, 390.05, 399.95}, {350, 360, 370, 374.95, 375, 380, 390, 400}},
};

// Bands 0..3 of the other families.
constexpr BAND_DEFAULTS_DATA kOtherBands[] = {
    {{136.05, 140.05, 146.05, 152.05, 158.05, 164.05, 170.05, 173.95}, {136, 140, 146, 152, 158, 164, 170, 174}},
    {{400.05, 410.05, 421.05, 430.05, 440.05, 450.05, 460.05, 469.95}, {400, 410, 420, 430, 440, 450, 460, 470}},
    {{450.05, 460.05, 470.05, 480.05, 490.05, 500.05, 510.05, 519.95}, {450, 460, 470, 480, 490, 500, 510, 520}},
    {{350.05, 360.05, 370.05, 380.05, 389.95, 399.95, 400, 400}, {350, 360, 370, 380, 390, 400, 400, 400}},
};

} // namespace

bool FillDefaultFrequencies(int band, int family, std::u16string_view model, DefaultFrequencies& table)
{
    // A model that is not found counts as one without the early defaults.
    const MODEL_CAPS_DATA* caps = ModelCaps::Find(model);
    const bool early = caps != nullptr && caps->tuningEarlyDefaults;
    // Band 16 is accepted but has no frequencies of its own: the table becomes zeros and the
    // result is still true.
    if (band == 16) {
        table = DefaultFrequencies{};
        return true;
    }
    if (band < 0 || band > 3)
        return false;
    // Works on a copy, so the changes for early models never reach the constant tables.
    BAND_DEFAULTS_DATA row = (family == 1 ? kFamily1Bands : kOtherBands)[band];
    // The early models of family 0 keep two points of their own.
    if (early && family == 0) {
        // Receive F8 becomes 173.975 in place of 173.95; in band 1 receive F3 becomes 420.05 in
        // place of 421.05.
        if (band == 0)
            row.rx[7] = 173.975;
        else if (band == 1)
            row.rx[2] = 420.05;
    }
    table[0] = row.rx;
    table[1] = row.tx;
    return true;
}

void SetDefaultSlots(RADIO_TUNING_DATA& record)
{
    // What the fills below do not reach stays 0xFFFF: the unused slots 302 to 319 and the
    // frequencies from 320 on. The header is left alone.
    std::memset(record.bytes.data() + kDataOffset, 0xFF, kDataBytes);
    auto fill = [&](int first, int last, std::uint16_t value) {
        for (int s = first; s <= last; ++s)
            record.SetSlot(s, value);
    };
    fill(0, 0, 2048);
    fill(1, 41, 32768);
    fill(42, 49, 0);
    fill(50, 51, 32768);
    fill(52, 59, 2048);
    fill(60, 67, 0);
    fill(68, 99, 60);
    // The wide rows 17 to 19 need the 32-bit setter, as 65536 does not fit one slot.
    record.SetSlot32(100, 65536);
    record.SetSlot32(102, 65536);
    record.SetSlot32(300, 65536);
    // One run covers rows 20 and 21 and both point tables with their full 80 points, whatever the
    // point count in use.
    fill(104, 265, 32768);
    fill(266, 297, 60);
    fill(298, 299, 32768);
}

bool TuningWriteAccepted(std::span<const std::uint8_t> reply)
{
    // The emptiness test must come first, since reply[0] does not exist in an empty reply.
    return reply.empty() || reply[0] == 0;
}

// The record's 26 header bytes are not saved; the point count takes their place so that the reader
// can rebuild the grid.
std::vector<std::uint8_t> EncodeDataFile(const RADIO_TUNING_DATA& record, int pointCount)
{
    std::vector<std::uint8_t> file(kFileBytes);
    byte_order::PutU16(file.data(), static_cast<std::uint16_t>(pointCount));
    std::memcpy(file.data() + 2, record.bytes.data() + kDataOffset, kDataBytes);
    return file;
}

std::optional<int> DecodeDataFile(std::span<const std::uint8_t> file, RADIO_TUNING_DATA& record)
{
    if (file.size() < 2 || file.size() > kFileBytes)
        return std::nullopt;
    const int points = byte_order::GetU16(file.data());
    // Both refusals come before the first write to record, so a refused file leaves it unchanged.
    if (!PointLayout(points))
        return std::nullopt;
    // A short file fills only its own part, and the 0xFF beneath marks the rest as unset, the
    // frequencies included.
    std::memset(record.bytes.data() + kDataOffset, 0xFF, kDataBytes);
    std::memcpy(record.bytes.data() + kDataOffset, file.data() + 2, file.size() - 2);
    return points;
}

} // namespace TuningRules
