#pragma once
// The radio tuning record and the rules of the tuning table, without
// widgets: the 730-byte record, the rows of the table and their slots, the
// point tables, the cell ranges, the frequency conversion, the band defaults
// of the frequency grid and the ".bat" data file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TuningRules {

inline constexpr std::size_t kRecordBytes = 730;
inline constexpr std::size_t kDataOffset = 26;
inline constexpr std::size_t kDataBytes = 704;
inline constexpr std::size_t kSlots = kDataBytes / 2;
inline constexpr std::size_t kFileBytes = 2 + kDataBytes;
inline constexpr int kMaxPoints = 80;
inline constexpr int kTableRowsFirst = 28;   // grid row of point table A's first row
inline constexpr int kPointTableA = 106;
inline constexpr int kPointTableB = 186;
inline constexpr int kRxFrequencySlot = 320;
inline constexpr int kTxFrequencySlot = 336;

// The radio's tuning record as it travels (little-endian).
struct RADIO_TUNING_DATA
{
    std::array<std::uint8_t, kRecordBytes> bytes{};

    std::uint16_t Slot(int s) const;
    void SetSlot(int s, std::uint16_t value);
    std::uint32_t Slot32(int s) const;
    void SetSlot32(int s, std::uint32_t value);
    // The header a written record carries: zeros up to offset 25, data
    // length 704 at 4 and record length 730 at 24.
    void SetWriteHeader();
};

// One row of the table: its first slot and its value count (1 or 8); the
// 32-bit rows 17..19 count as one value.
struct TUNING_ROW_DATA
{
    int firstSlot;
    int count;
};
// Rows 1..27 (index row - 1).
extern const std::array<TUNING_ROW_DATA, 27> kRowTable;
bool IsWideRow(int row);     // rows 17..19: one 32-bit value
bool IsSignedRow(int row);   // rows 8 and 12

// The point tables' place in the grid for a point count (1..80).
struct POINT_LAYOUT_DATA
{
    int pointCount = 0;
    int tableRows = 0;       // grid rows of each table
    int lastRowPoints = 0;   // points in a table's last row; 0: full
    int gridRows = 0;        // rows of the whole tuning grid (header included)
};
// Empty for a count of 0 or above 80.
std::optional<POINT_LAYOUT_DATA> PointLayout(int pointCount);
// The cell (row, col) holds a value: rows 1..27 up to their value count,
// point table rows up to the last row's points.
bool CellHoldsValue(const POINT_LAYOUT_DATA& layout, int row, int col);

// The text of a stored value in row 1..27 (rows 2..4 shifted right by 4,
// rows 8 and 12 signed), limited to the row's range.
std::u16string StoredToCell(const RADIO_TUNING_DATA& record, int row, int valueIndex);
// A cell's number back into the record (rows 2..4 times 16, 17..19 32 bits).
void CellToStored(RADIO_TUNING_DATA& record, int row, int valueIndex, std::int64_t number);
// A cell of row 1..27 as the table writes it into the record: a cell still
// showing what its stored value shows, that value within the row's range,
// leaves the slot as it is (bits the cell does not show, the low four bits of
// rows 2..4, included); any other cell is written (CellToStored), a stored
// value outside the range so as its limit, as the cell shows it.
void CellIntoRecord(RADIO_TUNING_DATA& record, int row, int valueIndex, std::u16string_view cell);
// Slots the table does not use (302..319): 0xFFFF in a record it writes.
void ClearUnusedSlots(RADIO_TUNING_DATA& record);

// The number a cell text reads as: leading blanks, optional sign, digits; 0
// without digits.
std::int64_t ReadInteger(std::u16string_view text);

// A typed value of a row: refused (empty) when its slot cannot hold it
// (0..65535, rows 8 and 12 -32768..32767, rows 17..19 0..4294967295; point
// table rows: pointTableRow); otherwise the row's limit applied ("5000" in
// row 1 gives "4095").
std::optional<std::u16string> TypedCellText(std::u16string_view typed, int row, bool pointTableRow = false);
// The slot range a refusal names.
struct SLOT_RANGE_DATA
{
    std::int64_t minimum;
    std::int64_t maximum;
};
SLOT_RANGE_DATA SlotRange(int row, bool pointTableRow = false);

// A frequency cell's MHz text as stored Hz: truncated to whole Hz, then
// rounded to the nearest 10 Hz (halves up).
std::uint32_t FrequencyHz(std::u16string_view mhzText);
// The cell text of a stored frequency ("%.6f" MHz).
std::u16string FrequencyCellText(std::uint32_t hz);
// A frequency cell as the table writes it into its 32-bit slot: a cell
// showing the slot's frequency, or one never filled (empty), leaves the slot
// as it is; any other is written as FrequencyHz.
void FrequencyCellIntoRecord(RADIO_TUNING_DATA& record, int slot, std::u16string_view cell);

// The frequency grid's band defaults (MHz): [0] receive F1..F8, [1] transmit.
using DefaultFrequencies = std::array<std::array<double, 8>, 2>;
// Fills table for a band index and model (family 0 portable, 1 mobile, 2
// other); false, table unchanged, for an unknown band.
bool FillDefaultFrequencies(int band, int family, std::u16string_view model, DefaultFrequencies& table);

// The defaults of the Default button over the data slots (frequency slots
// left 0xFFFF).
void SetDefaultSlots(RADIO_TUNING_DATA& record);

// The reply payload of a tuning write (0x8048) that says the radio took the
// record: no payload, or a status byte 0 at payload byte 0 whatever follows
// it (radios echo the record or add bytes of their own). A status other
// than 0 is a refusal.
bool TuningWriteAccepted(std::span<const std::uint8_t> reply);

// The ".bat" file: u16 point count, then the 704 data bytes.
std::vector<std::uint8_t> EncodeDataFile(const RADIO_TUNING_DATA& record, int pointCount);
// A file of 2..706 bytes with a point count of 1..80 into record (data from
// offset 26, the rest 0xFF); empty when refused.
std::optional<int> DecodeDataFile(std::span<const std::uint8_t> file, RADIO_TUNING_DATA& record);

} // namespace TuningRules
