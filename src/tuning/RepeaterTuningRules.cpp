/*
 * Keeps a repeater's alignment data as one block of bytes and moves it between the repeater, the
 * cells of a table and a set of starting values. ReadRecord queries item after item and lets
 * ParseRepeaterReply store each answer; WriteRecord sends the record back in blocks, with a SAVE
 * after each block. Between the two, CellText shows a field, TypedCellText judges what was typed
 * and StoreCell puts it into the record. Rows tie all this together: 1 is the clock, 2 and 3 the
 * receive and transmit frequencies, 4..17 the 16-bit values, each row but the first with eight
 * points.
 */
#include "tuning/RepeaterTuningRules.h"

#include "common/controls/NumberEntry.h"
#include "common/ByteOrder.h"
#include "repeater/BaseSock.h"
#include "repeater/RepeaterTestCommands.h"

#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

using namespace RepeaterTest;

namespace RepeaterTuning {

namespace {

// Byte layout: the clock at 0, eight 32-bit receive frequencies from 4, eight transmit frequencies
// from 36, then from 68 the rows 4..17 with eight 16-bit values each. Moving one offset shifts
// what follows it.
constexpr std::size_t kRxOffset = 4;
constexpr std::size_t kTxOffset = 36;
constexpr std::size_t kValuesOffset = 68;

std::uint32_t Get32(const REPEATER_TUNING_DATA& r, std::size_t at)
{
    return byte_order::GetU32(r.bytes.data() + at);
}

void Set32(REPEATER_TUNING_DATA& r, std::size_t at, std::uint32_t v)
{
    byte_order::PutU32(r.bytes.data() + at, v);
}

// Row must be 4..17 and point 0..7. Row 7, point 2 lies at 68 + 16 x 3 + 2 x 2 = 120.
std::size_t ValueAt(int row, int point)
{
    return kValuesOffset + 16 * static_cast<std::size_t>(row - 4) + 2 * static_cast<std::size_t>(point);
}

std::u16string Ascii(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

std::string Narrow(std::u16string_view s)
{
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A decimal integer as a cell holds it: leading blanks, optional sign,
// digits (0 without digits); saturates far beyond 32 bits.
std::int64_t CellNumber(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return ReadNumber(Narrow(text.substr(i)));
}

// The 64 bytes cover the longest use here, four numbers of up to ten digits with three commas (43
// characters); longer text would be cut off.
std::string Printf(const char* format, auto... args)
{
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

// The accessors decode from and encode into the bytes on each call, so there is no second copy to
// keep in step. RxHz(3) reads at 4 + 12 = 16 and TxHz(3) at 36 + 12 = 48.
std::uint32_t REPEATER_TUNING_DATA::Clock() const { return Get32(*this, 0); }
void REPEATER_TUNING_DATA::SetClock(std::uint32_t value) { Set32(*this, 0, value); }
std::uint32_t REPEATER_TUNING_DATA::RxHz(int point) const { return Get32(*this, kRxOffset + 4 * static_cast<std::size_t>(point)); }
void REPEATER_TUNING_DATA::SetRxHz(int point, std::uint32_t hz) { Set32(*this, kRxOffset + 4 * static_cast<std::size_t>(point), hz); }
std::uint32_t REPEATER_TUNING_DATA::TxHz(int point) const { return Get32(*this, kTxOffset + 4 * static_cast<std::size_t>(point)); }
void REPEATER_TUNING_DATA::SetTxHz(int point, std::uint32_t hz) { Set32(*this, kTxOffset + 4 * static_cast<std::size_t>(point), hz); }

std::uint16_t REPEATER_TUNING_DATA::Value(int row, int point) const
{
    const std::size_t at = ValueAt(row, point);
    return byte_order::GetU16(bytes.data() + at);
}

void REPEATER_TUNING_DATA::SetValue(int row, int point, std::uint16_t value)
{
    const std::size_t at = ValueAt(row, point);
    byte_order::PutU16(bytes.data() + at, value);
}

// The first keyword found, in the order tested below, decides which fields are stored; the others
// keep what they held. A text without a known keyword changes nothing, so one record can be filled
// reply by reply.
void ParseRepeaterReply(std::string_view text, REPEATER_TUNING_DATA& record)
{
    auto after = [&](std::string_view keyword) -> std::optional<std::string_view> {
        const std::size_t at = text.find(keyword);
        if (at == std::string_view::npos)
            return std::nullopt;
        return text.substr(at + keyword.size());
    };
    if (auto rest = after("CLOCK")) {
        std::uint32_t value = 0;
        // Stops at the first character that is no digit; without digits the clock becomes 0.
        for (char c : *rest) {
            if (c < '0' || c > '9')
                break;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        record.SetClock(value);
        return;
    }
    static constexpr std::string_view kSets[3] = {"BPF", "POWLOW", "POWHIGH"};
    for (int set = 0; set < 3; ++set) {
        if (auto rest = after(kSets[set])) {
            PointSet points{};
            ParseReplyPoints(*rest, points);
            for (int k = 0; k < kPoints; ++k) {
                const TEST_POINT_DATA& p = points[static_cast<std::size_t>(k)];
                // The set's index picks the row: BPF goes to 4, POWLOW to 5 and POWHIGH to 6.
                // Receive frequencies come from BPF and transmit frequencies from POWLOW; those
                // sent with POWHIGH are not stored.
                record.SetValue(4 + set, k, static_cast<std::uint16_t>(p.value));
                if (set == 0)
                    record.SetRxHz(k, static_cast<std::uint32_t>(p.frequency));
                else if (set == 1)
                    record.SetTxHz(k, static_cast<std::uint32_t>(p.frequency));
            }
            return;
        }
    }
    if (auto rest = after("SQL")) {
        std::string_view p = *rest;
        // The number's position in the list, not anything in the text, decides its row and point.
        // Each number is stored before the next comma is looked for, so a list of three fills
        // entries 0..2 and leaves the rest as they were.
        for (int i = 0; i < 64; ++i) {
            record.SetValue(7 + SquelchNumberRow(i), SquelchNumberPoint(i), static_cast<std::uint16_t>(ReadNumber(p)));
            const std::size_t comma = p.find(',');
            if (comma == std::string_view::npos)
                break;
            p = p.substr(comma + 1);
        }
        return;
    }
    const bool low = after("DEV_LOW").has_value();
    std::optional<std::string_view> rest = low ? after("DEV_LOW") : after("DEV_HIGH");
    if (!rest)
        return;
    std::string_view p = *rest;
    // Each point is a group "a,b,c;". A group missing a comma or its semicolon ends the parsing
    // before anything of it is stored, while the points before it stay stored.
    for (int k = 0; k < kPoints; ++k) {
        const std::size_t c1 = p.find(',');
        if (c1 == std::string_view::npos)
            return;
        const std::size_t c2 = p.find(',', c1 + 1);
        if (c2 == std::string_view::npos)
            return;
        const std::size_t semi = p.find(';', c2 + 1);
        if (semi == std::string_view::npos)
            return;
        const std::int64_t a = ReadNumber(p);
        const std::int64_t b = ReadNumber(p.substr(c1 + 1));
        const std::int64_t c = ReadNumber(p.substr(c2 + 1));
        // The low reply supplies the transmit frequency, row 15 and the DC offset in row 16. From
        // the high reply only row 17 is taken.
        if (low) {
            record.SetTxHz(k, static_cast<std::uint32_t>(a));
            record.SetValue(15, k, static_cast<std::uint16_t>(b));
            record.SetValue(16, k, static_cast<std::uint16_t>(c));
        } else {
            record.SetValue(17, k, static_cast<std::uint16_t>(b));
        }
        p = p.substr(semi + 1);
    }
}

int RowValueCount(int row)
{
    if (row == 1)
        return 1;
    return row >= 2 && row <= 17 ? 8 : 0;
}

// Limits the text of a cell, not the record. Row 5 turns 5000 into 4095 and row 1 turns 70000 into
// 65535, while frequency rows pass through untouched.
std::u16string ClampCellText(std::u16string_view text, int row)
{
    if (row == 2 || row == 3)
        return std::u16string(text);
    // Compared as an unsigned 32-bit number, as the record keeps it.
    const auto n = static_cast<std::uint32_t>(CellNumber(text));
    // Stays in force for rows 7..14, which therefore have no limit of their own here.
    std::uint32_t limit = 0xFFFFFFFFu;
    if (row == 1 || row == 15 || row == 17)
        limit = 65535;
    else if ((row >= 4 && row <= 6) || row == 16)
        limit = 4095;
    const std::uint32_t kept = n > limit ? limit : n;
    return Ascii(Printf("%d", static_cast<int>(kept)));
}

// Columns count from 1, so column 1 shows point 0; the clock row ignores the column. Frequencies
// get four decimals: 400012500 Hz shows as 400.0125.
std::u16string CellText(const REPEATER_TUNING_DATA& record, int row, int col)
{
    const int point = col - 1;
    if (row == 1)
        return ClampCellText(Ascii(Printf("%u", record.Clock())), row);
    if (row == 2 || row == 3) {
        const std::uint32_t hz = row == 2 ? record.RxHz(point) : record.TxHz(point);
        return Ascii(Printf("%.4f", hz / 1000000.0));
    }
    return ClampCellText(Ascii(Printf("%u", static_cast<unsigned>(record.Value(row, point)))), row);
}

std::optional<std::uint32_t> MhzTextToHz(std::u16string_view text)
{
    // Read as every typed decimal is read (the user's separator or "."),
    // then turned into Hz digit by digit, without binary fractions.
    const QString typed = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const std::optional<std::string> number = NumberText::TypedDecimalText(typed);
    // Negative numbers are refused here, so the digit loops below need not deal with a minus sign.
    if (!number || number->empty() || (*number)[0] == '-')
        return std::nullopt;
    // An exponent can't be read digit by digit, so this form alone goes through a double, rounded
    // to the nearest hertz.
    if (number->find('e') != std::string::npos) {
        const double hz = std::floor(NumberText::TypedDecimal(typed).value_or(-1) * 1000000.0 + 0.5);
        if (!(hz >= 0 && hz <= 4294967295.0))
            return std::nullopt;
        return static_cast<std::uint32_t>(hz);
    }
    const std::string& s = *number;
    std::size_t i = 0;
    std::uint64_t whole = 0;
    bool digits = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        digits = true;
        whole = whole * 10 + static_cast<unsigned>(s[i] - '0');
        // Keeps a long row of digits from overflowing the sum; the exact 32-bit limit is tested at
        // the end.
        if (whole > 5000)
            return std::nullopt;
    }
    std::uint64_t micro = 0;   // the first six fraction digits: Hz
    int place = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++place) {
            digits = true;
            // Six decimals of a megahertz are whole hertz. The seventh only decides the rounding,
            // and later ones are skipped.
            if (place < 6)
                micro = micro * 10 + static_cast<unsigned>(s[i] - '0');
            else if (place == 6)
                roundUp = s[i] >= '5';   // half a Hz or more rounds up
        }
    }
    if (!digits)
        return std::nullopt;
    // Pads the fraction to six places: "435.0125" leaves micro at 125 after four digits, and two
    // more zeros make it 12500 Hz.
    for (; place < 6; ++place)
        micro *= 10;
    // The rounding carries into the megahertz by plain addition: 434.9999995 gives 434000000 +
    // 999999 + 1 = 435000000.
    const std::uint64_t hz = whole * 1000000 + micro + (roundUp ? 1 : 0);
    if (hz > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(hz);
}

// Stores without refusing: an unreadable frequency becomes 0, and a value keeps its low 16 bits,
// so 65537 would become 1. Ranges are judged in TypedCellText. Rows outside 1..17 are ignored.
void StoreCell(REPEATER_TUNING_DATA& record, int row, int col, std::u16string_view text)
{
    const int point = col - 1;
    if (row == 1) {
        record.SetClock(static_cast<std::uint32_t>(CellNumber(text)));
    } else if (row == 2 || row == 3) {
        const std::uint32_t hz = MhzTextToHz(text).value_or(0);
        if (row == 2)
            record.SetRxHz(point, hz);
        else
            record.SetTxHz(point, hz);
    } else if (row >= 4 && row <= 17) {
        record.SetValue(row, point, static_cast<std::uint16_t>(CellNumber(text) & 0xFFFF));
    }
}

FIELD_RANGE_DATA FieldRange(int row)
{
    if (row == 1)
        return {0, 4294967295LL};
    // Whole megahertz: 4294967295 Hz, the largest a 32-bit field holds, is just under 4295 MHz.
    // TypedCellText judges these rows by MhzTextToHz instead, so 4294.9 passes there.
    if (row == 2 || row == 3)
        return {0, 4294};
    return {0, 65535};
}

std::optional<std::u16string> TypedCellText(std::u16string_view typed, int row)
{
    if (row == 2 || row == 3) {
        const std::optional<std::uint32_t> hz = MhzTextToHz(typed);
        if (!hz)
            return std::nullopt;
        return std::u16string(typed);   // kept as typed: the record takes the nearest Hz
    }
    const std::int64_t n = CellNumber(typed);
    const FIELD_RANGE_DATA range = FieldRange(row);
    // Refusing comes before clamping. In row 5, 70000 is refused, while 5000 is accepted and comes
    // back as 4095.
    if (n < range.minimum || n > range.maximum)
        return std::nullopt;
    return ClampCellText(typed, row);
}

REPEATER_TUNING_DATA DefaultRecord(double maxMhz)
{
    struct Band
    {
        std::uint32_t clock;
        std::array<std::uint32_t, 8> rx;
        std::array<std::uint32_t, 8> tx;
    };
    static constexpr Band kVhf{1470,
                               {136025000, 142345000, 147665000, 154985000, 155025000, 161345000, 167665000, 173985000},
                               {136025000, 142345000, 148665000, 154985000, 155025000, 161345000, 167665000, 173985000}};
    static constexpr Band kUhf400{1424,
                                  {400080000, 412080000, 424080000, 434985000, 435080000, 447080000, 459080000, 469985000},
                                  {400012500, 412012500, 424012500, 434999000, 435001000, 447012500, 459012500, 470000000}};
    // The 400 MHz table moved up by 50 MHz, point by point, with the same clock.
    static constexpr Band kUhf450{1424,
                                  {450080000, 462080000, 474080000, 484985000, 485080000, 497080000, 509080000, 519985000},
                                  {450012500, 462012500, 474012500, 484999000, 485001000, 497012500, 509012500, 520000000}};
    // Rows 4..17 of the factory starting values.
    using Rows = std::array<std::array<std::uint16_t, 8>, 14>;
    // Indexed by row - 4, then by point. Both UHF bands share the second table, so a change there
    // affects both.
    static constexpr Rows kVhfRows{{
        {880, 930, 980, 1050, 1055, 1105, 1155, 1205},          // 4 band-pass
        {1150, 1160, 1170, 1180, 1180, 1190, 1200, 1210},       // 5 power low
        {2650, 2670, 2690, 2710, 2710, 2730, 2750, 2770},       // 6 power high
        {420, 420, 425, 425, 430, 430, 435, 435},               // 7..10 squelch group 0
        {460, 460, 465, 465, 470, 470, 475, 475},
        {300, 300, 305, 305, 310, 310, 315, 315},
        {340, 340, 345, 345, 350, 350, 355, 355},
        {400, 400, 405, 405, 410, 410, 415, 415},               // 11..14 squelch group 1
        {440, 440, 445, 445, 450, 450, 455, 455},
        {280, 280, 285, 285, 290, 290, 295, 295},
        {320, 320, 325, 325, 330, 330, 335, 335},
        {2100, 2100, 2100, 2100, 2100, 2100, 2100, 2100},       // 15 deviation low
        {1472, 1472, 1472, 1472, 1472, 1472, 1472, 1488},       // 16 DC offset
        {2300, 2300, 2300, 2300, 2300, 2300, 2300, 2300},       // 17 deviation high
    }};
    static constexpr Rows kUhfRows{{
        {925, 975, 1025, 1100, 1105, 1155, 1205, 1255},
        {1250, 1260, 1270, 1280, 1280, 1290, 1300, 1310},
        {2800, 2820, 2840, 2860, 2860, 2880, 2900, 2920},
        {430, 430, 435, 435, 440, 440, 445, 445},
        {470, 470, 475, 475, 480, 480, 485, 485},
        {310, 310, 315, 315, 320, 320, 325, 325},
        {350, 350, 355, 355, 360, 360, 365, 365},
        {410, 410, 415, 415, 420, 420, 425, 425},
        {450, 450, 455, 455, 460, 460, 465, 465},
        {290, 290, 295, 295, 300, 300, 305, 305},
        {330, 330, 335, 335, 340, 340, 345, 345},
        {2200, 2200, 2200, 2200, 2200, 2200, 2200, 2200},
        {1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536},
        {2400, 2400, 2400, 2400, 2400, 2400, 2400, 2400},
    }};
    // Half a hertz is added before the cut so that a limit of 520 MHz compares equal to 520000000.
    // Up to 174 MHz gives the VHF set, exactly 520 MHz the 450 MHz set, and other limits above 174
    // MHz the 400 MHz set.
    const auto f = static_cast<std::uint64_t>((maxMhz + 0.0000005) * 1000000.0);
    const bool vhf = f <= 174000000;
    const Band& band = vhf ? kVhf : (f == 520000000 ? kUhf450 : kUhf400);
    const Rows& rows = vhf ? kVhfRows : kUhfRows;
    REPEATER_TUNING_DATA r;
    r.SetClock(band.clock);
    for (int k = 0; k < 8; ++k) {
        r.SetRxHz(k, band.rx[static_cast<std::size_t>(k)]);
        r.SetTxHz(k, band.tx[static_cast<std::size_t>(k)]);
        for (int row = 4; row <= 17; ++row)
            r.SetValue(row, k, rows[static_cast<std::size_t>(row - 4)][static_cast<std::size_t>(k)]);
    }
    return r;
}

// ---------------------------------------------------------------------------

namespace {

// Carries one WriteRecord call: it borrows the link, which must outlive it, and copies the timing
// and hooks. A failed Line leaves its reason in m_end, which the caller returns at once.
class CWriter
{
public:
    CWriter(BaseSock& link, const WRITE_TIMING_DATA& timing, const WRITE_HOOKS_DATA& hooks)
        : m_link(link), m_timing(timing), m_hooks(hooks)
    {
    }

    bool Cancelled() const { return m_hooks.cancel != nullptr && m_hooks.cancel->load(); }
    // A checked line: false (the write stops) when the link is down, the
    // send failed or the write was cancelled.
    bool Line(const std::string& line)
    {
        // Cancellation is tested before the link, so a cancelled write reports Cancelled even if
        // the link has dropped as well.
        if (Cancelled()) {
            m_end = WriteEnd::Cancelled;
            return false;
        }
        if (!m_link.IsConnected()) {
            m_end = WriteEnd::LinkDown;
            return false;
        }
        if (SendLine(m_link, line) <= 0) {
            m_end = WriteEnd::Stopped;
            return false;
        }
        return true;
    }
    // A line whose result is not examined.
    void Unchecked(const std::string& line)
    {
        // Cancellation is not looked at here, so the SAVE of a finished block still goes out after
        // a cancel; the next Line then stops the write.
        if (m_link.IsConnected())
            SendLine(m_link, line);
    }
    void Pause(int ms)
    {
        // The scale stretches or shortens the waits: 100 ms at a scale of 0.5 sleeps 50000
        // microseconds, and a scale of 0 doesn't wait.
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(ms * 1000 * m_timing.pauseScale)));
    }
    void Discard(int waitMs)
    {
        // Holds the exchange lock while it reads, so it can't take bytes out of another exchange
        // that uses the same lock. One receive of up to 256 bytes is made and its content dropped.
        auto lock = m_link.LockExchange();
        char buffer[256];
        // The added 1 keeps the wait above zero when the scale is 0.
        m_link.Recv(buffer, static_cast<int>(sizeof buffer), static_cast<int>(waitMs * m_timing.pauseScale) + 1);
    }
    void Progress(int position)
    {
        if (m_hooks.progress)
            m_hooks.progress(position);
    }

    WriteEnd m_end = WriteEnd::Done;

private:
    BaseSock& m_link;
    WRITE_TIMING_DATA m_timing;
    WRITE_HOOKS_DATA m_hooks;
};

} // namespace

// Sends the clock, the three point sets, both deviations and the squelch rows, in that order. A
// write that ends early leaves the repeater with the blocks sent so far. Progress runs from 1
// after the clock over 2..4 for the sets and 5..6 for the deviations to 7..14 for the squelch
// rows.
WriteEnd WriteRecord(BaseSock& link, const REPEATER_TUNING_DATA& r, const WRITE_TIMING_DATA& timing,
                     const WRITE_HOOKS_DATA& hooks)
{
    CWriter w(link, timing, hooks);
    if (!w.Line(CommandLine("CLOCK", Printf("%u", r.Clock()))))
        return w.m_end;
    w.Pause(100);
    w.Unchecked(SaveLine(0));
    w.Pause(100);
    w.Progress(1);
    static constexpr const char* kSets[3] = {"BPF", "POWLOW", "POWHIGH"};
    for (int set = 0; set < 3; ++set) {
        for (int k = 0; k < 8; ++k) {
            // Mirrors the parser: band-pass points carry the receive frequency, both power sets
            // the transmit frequency.
            const std::uint32_t hz = set == 0 ? r.RxHz(k) : r.TxHz(k);
            // The point number follows the keyword directly. For the first point of the 400 MHz
            // starting values the part after the prefix is "BPF0,400080000,925;".
            const std::string line = std::string(kCommandPrefix) + kSets[set]
                + Printf("%d,%u,%u;", k, hz, static_cast<unsigned>(r.Value(4 + set, k))) + "\r\n";
            if (!w.Line(line))
                return w.m_end;
            w.Pause(100);
        }
        w.Unchecked(SaveLine(set + 1));
        w.Pause(set == 0 ? 100 : 300);
        w.Progress(2 + set);
    }
    // Clears input that has arrived during the sets before the deviation lines start.
    w.Discard(300);
    for (int high = 0; high < 2; ++high) {
        for (int k = 0; k < 8; ++k) {
            // Row 15 or 17 supplies the value, but the DC offset of row 16 goes out with both, so
            // each point's offset is sent twice.
            const unsigned value = r.Value(high ? 17 : 15, k);
            const std::string line = CommandLine(high ? "DEV_HIGH" : "DEV_LOW",
                                                 Printf("%u,%u,%u,%u", static_cast<unsigned>(k), r.TxHz(k), value,
                                                        static_cast<unsigned>(r.Value(16, k))));
            if (!w.Line(line))
                return w.m_end;
            w.Pause(400);
        }
        w.Unchecked(SaveLine(high ? 10 : 9));
        w.Progress(5 + high);
        w.Discard(200);
    }
    for (int i = 0; i < 8; ++i) {
        const int row = 7 + i;
        for (int k = 0; k < 8; ++k) {
            // Tested here because Unchecked neither looks at the cancel flag nor sets m_end.
            if (w.Cancelled())
                return WriteEnd::Cancelled;
            // The second to fourth arguments are derived from the row: row 7 gives 0, 1, 1, row 8
            // gives 0, 0, 1, row 9 gives 0, 1, 9 and row 13 gives 1, 1, 9. The order of the rows
            // is thus part of the protocol.
            const std::array<std::uint32_t, 7> args = {
                0u, row >= 11 ? 1u : 0u, row % 2 == 1 ? 1u : 0u, (row - 7) % 4 < 2 ? 1u : 9u,
                static_cast<std::uint32_t>(k), r.RxHz(k), r.Value(row, k)};
            w.Unchecked(SquelchLine(args));
            w.Pause(100);
        }
        w.Progress(7 + i);
    }
    w.Discard(200);
    // One SAVE covers all 64 squelch points, so it must follow the last row.
    w.Unchecked(SaveLine(4));
    w.Pause(300);
    w.Unchecked(ModeLine(0));
    return WriteEnd::Done;
}

// Returns -1 without a link, otherwise the number of items answered, 0 included. An unanswered
// item is skipped and its fields keep what the caller's record held, so a complete read shows only
// in a count equal to the number of read codes.
int ReadRecord(BaseSock& link, REPEATER_TUNING_DATA& record, int queryWaitMs)
{
    if (!link.IsConnected())
        return -1;
    EXCHANGE_TIMING_DATA timing;
    timing.queryWaitMs = queryWaitMs;
    int answered = 0;
    for (int code : kReadCodes) {
        const std::optional<std::string> reply = QueryExchange(link, QueryKeyword(code), timing);
        if (!reply)
            continue;
        ParseRepeaterReply(*reply, record);
        ++answered;
    }
    return answered;
}

} // namespace RepeaterTuning
