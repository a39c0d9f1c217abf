#pragma once
// The repeater's side of the tuning table, without widgets: the 292-byte
// alignment record, its rows in the grid and their limits, the reply parser
// that fills it, the three default records, and the write: the lines and
// pauses that store the record in the repeater, run on a worker over a
// BaseSock.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseSock;

namespace RepeaterTuning {

inline constexpr std::size_t kRecordBytes = 292;
inline constexpr int kGridRows = 18;   // header row and rows 1..17
inline constexpr int kProgressRange = 14;

// The record as it is kept and filed (little-endian).
struct REPEATER_TUNING_DATA
{
    std::array<std::uint8_t, kRecordBytes> bytes{};

    std::uint32_t Clock() const;
    void SetClock(std::uint32_t value);
    // point 0..7
    std::uint32_t RxHz(int point) const;
    void SetRxHz(int point, std::uint32_t hz);
    std::uint32_t TxHz(int point) const;
    void SetTxHz(int point, std::uint32_t hz);
    // row 4..17, point 0..7
    std::uint16_t Value(int row, int point) const;
    void SetValue(int row, int point, std::uint16_t value);
};

// The item code of each read query, in the order of a read.
inline constexpr std::array<int, 7> kReadCodes = {0, 1, 2, 3, 4, 9, 10};

// Stores a reply (the text after the reply prefix) into the record: the
// first of CLOCK, BPF, POWLOW, POWHIGH, SQL, DEV_LOW, DEV_HIGH present.
void ParseRepeaterReply(std::string_view text, REPEATER_TUNING_DATA& record);

// Values in a row: 1 for row 1, 8 for rows 2..17, 0 otherwise.
int RowValueCount(int row);
// The grid text of a record value (row 1..17, column 1..8), through the
// row's limit.
std::u16string CellText(const REPEATER_TUNING_DATA& record, int row, int col);
// A cell's text back into the record.
void StoreCell(REPEATER_TUNING_DATA& record, int row, int col, std::u16string_view text);
// The row's limit over a number's text (rows 2 and 3 unchanged).
std::u16string ClampCellText(std::u16string_view text, int row);
// A typed cell: refused (empty) when its field cannot hold it: a negative
// number in any row, above 65535 in rows 4..17, above 4294967295 in row 1, a
// frequency whose Hz 32 bits cannot hold; otherwise the clamped text (a
// frequency as typed).
std::optional<std::u16string> TypedCellText(std::u16string_view typed, int row);
struct FIELD_RANGE_DATA
{
    std::int64_t minimum;
    std::int64_t maximum;   // rows 2 and 3: MHz
};
FIELD_RANGE_DATA FieldRange(int row);

// A frequency text in MHz as the nearest whole Hz (half up); empty when it
// is not a non-negative number or does not fit in 32 bits.
std::optional<std::uint32_t> MhzTextToHz(std::u16string_view text);

// The default record for a band's upper limit (MHz).
REPEATER_TUNING_DATA DefaultRecord(double maxMhz);

// ---- the write ----

struct WRITE_TIMING_DATA
{
    // Every pause of the write is multiplied by this (tests shorten it).
    double pauseScale = 1.0;
};
// LinkDown: a line found the link closed (the dialog says so); Stopped: a
// send failed.
enum class WriteEnd { Done, Stopped, Cancelled, LinkDown };
struct WRITE_HOOKS_DATA
{
    std::function<void(int position)> progress;
    const std::atomic<bool>* cancel = nullptr;
};
// Sends the record to the repeater: clock, band-pass, power low and high,
// deviation low and high, squelch, each followed by its SAVE, then MODE 0.
// Stops at the first line of a step that cannot be sent (and when cancelled
// between lines); every exchange holds the link's exchange lock.
WriteEnd WriteRecord(BaseSock& link, const REPEATER_TUNING_DATA& record, const WRITE_TIMING_DATA& timing,
                     const WRITE_HOOKS_DATA& hooks);

// ---- the read ----

// Runs the seven read queries into record (unanswered ones leave their part
// unchanged). Returns the queries answered; -1 when the link was down at
// the start.
int ReadRecord(BaseSock& link, REPEATER_TUNING_DATA& record, int queryWaitMs = 800);

} // namespace RepeaterTuning
