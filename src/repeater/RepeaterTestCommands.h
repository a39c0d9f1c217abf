#pragma once
// The repeater's test command set, without widgets: the command and query
// lines, the reply parsers (alignment values, CHECK, BER and level reports)
// and the exchanges on a BaseSock that the repeater test dialog and the
// tuning table share.
//
// Every exchange holds the link's exchange lock while it sends and reads its
// answer, so the link worker's heartbeat can neither land between a query
// and its reply nor take the reply away.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class BaseSock;

namespace RepeaterTest {

inline constexpr std::string_view kCommandPrefix = "TEST_OAM_TO_CHCU:";
inline constexpr std::string_view kReplyPrefix = "TEST_CHCU_TO_OAM:";
inline constexpr int kPoints = 8;

// One alignment point of a repeater reply or command.
struct TEST_POINT_DATA
{
    std::int16_t tag = 0;
    std::int32_t frequency = 0;   // Hz
    std::int16_t value = 0;
};
using PointSet = std::array<TEST_POINT_DATA, kPoints>;

// A number as the repeater writes it: optional sign and decimal digits;
// reading stops at the first other character, no digits read as 0.
std::int64_t ReadNumber(std::string_view text);

// Reads up to 8 triples "tag,frequency,value;" into points (entries after
// the last complete triple keep what they held; an incomplete last triple may
// already have written into its entry). Returns the complete triples read.
int ParseReplyPoints(std::string_view text, PointSet& points);

// The read-out keyword of an item code; null for codes without a query.
const char* QueryKeyword(int code);
// The SAVE number of an item code (codes 11..14: code - 7).
int SaveNumber(int code);
// Squelch items: the row of m_aSquelch (codes 4..7: 0..3, 11..14: 4..7;
// -1 otherwise), the level flag and the level number the command carries.
int SquelchRow(int code);
bool IsSquelchCode(int code);
int SquelchLevelFlag(int code);
int SquelchLevelNumber(int code);

// Lines.
std::string QueryLine(std::string_view keyword);
std::string CommandLine(std::string_view keyword, std::string_view arguments);
std::string CheckLine(int channel);
std::string ModeLine(int mode);
std::string ParamLine(int id, int value);
std::string SaveLine(int number);
std::string ClockLine(std::int32_t value);
// "BPF", "POWLOW" or "POWHIGH" with "%d,%u,%u;" (the tag as an unsigned
// 16-bit number).
std::string PointLine(std::string_view keyword, const TEST_POINT_DATA& point);
std::string SquelchLine(const std::array<std::uint32_t, 7>& arguments);
std::string RssiLine(const std::array<std::uint32_t, 5>& arguments);
// "DEV_HIGH" exactly when dcOffset is 0xFFFF, else "DEV_LOW".
std::string DeviationLine(std::uint32_t point, std::uint32_t frequency, std::uint16_t value, std::uint16_t dcOffset);

// The alignment values the test dialog keeps (current and saved).
struct DEVIATION_POINT_DATA
{
    std::uint16_t value = 0;
    std::uint16_t dcOffset = 0;
};
struct ALIGN_VALUES_DATA
{
    std::int32_t clock = 0;
    std::int32_t clockSaved = 0;
    std::array<PointSet, 3> points{};   // band-pass, power low, power high
    std::array<std::array<std::uint16_t, kPoints>, 3> pointSaved{};
    std::array<std::array<std::uint16_t, kPoints>, 8> squelch{};
    std::array<std::array<std::uint16_t, kPoints>, 8> squelchSaved{};
    std::array<std::array<DEVIATION_POINT_DATA, kPoints>, 2> deviation{};
    std::array<std::array<DEVIATION_POINT_DATA, kPoints>, 2> deviationSaved{};
    std::array<std::uint16_t, 2> rssi{};
    std::array<std::uint16_t, 2> rssiSaved{};
};

// Stores a reply (the text after the reply prefix) into values: the first of
// CLOCK, BPF, POWLOW, POWHIGH, SQL, DEV_LOW, DEV_HIGH present is handled; an
// RSSI reply changes nothing.
void ParseTestReply(std::string_view text, ALIGN_VALUES_DATA& values);

// The first number after each "SQL" (and "DEV_LOW" triple) of a reply, as
// the tuning table stores them: the i-th squelch number's row (0..7) and
// point (0..7).
int SquelchNumberRow(int i);
int SquelchNumberPoint(int i);

// A BER report "BER<frames>,<sample>,<missed>"; empty without "BER" or a
// separator.
struct BER_REPORT_DATA
{
    std::int64_t frames = 0;
    std::uint16_t sample = 0;
    std::int64_t missed = 0;
};
std::optional<BER_REPORT_DATA> ParseBerReport(std::string_view text);

// The running window of the last 20 BER samples.
class CBerWindow
{
public:
    static constexpr int kCapacity = 20;
    void Clear() { m_nCount = 0; }
    void Add(std::uint16_t sample);
    int Count() const { return m_nCount; }
    // The mean of the window divided by 10 ("%2.2f").
    std::string MeanText() const;

private:
    std::array<std::uint16_t, kCapacity> m_Samples{};
    int m_nCount = 0;
};

// The level poll over one received block: for codes 15 and 16 the number
// after the last "RSSI"; for squelch codes the smallest (level flag 1) or
// largest (other levels) number after "SQL" within 0..0xFFFE. At most 30
// occurrences are taken; occurrences is 0 when none was found.
struct LEVEL_POLL_DATA
{
    int occurrences = 0;
    std::int64_t value = 0;
};
LEVEL_POLL_DATA ParseLevelReports(std::string_view text, int code);

// A CHECK reply (the text after the prefix).
struct CHECK_REPLY_DATA
{
    int channel = 0;
    int status = 0;
    std::string name;          // narrow text, at most 63 characters
    std::array<std::int64_t, 15> numbers{};
    int count = 0;             // numbers present
};
std::optional<CHECK_REPLY_DATA> ParseCheckReply(std::string_view text);
// A tone type outside 0..3 counts as 0.
int ToneType(std::int64_t type);

// ---- exchanges on the link ----

// Traffic observer: sent (true) or received (false) text.
using TrafficSink = std::function<void(bool sent, std::string_view text)>;

struct EXCHANGE_TIMING_DATA
{
    int queryTries = 3;
    int queryWaitMs = 800;
    int checkTries = 3;
    int checkWaitMs = 1000;
};

// One read-out exchange: sends the query of keyword and receives up to
// `tries` times until a reply whose prefix is followed by the keyword came.
// Returns the text after the prefix; empty when nothing matched or the link
// failed (failed is then set).
std::optional<std::string> QueryExchange(BaseSock& link, std::string_view keyword,
                                         const EXCHANGE_TIMING_DATA& timing = {},
                                         const TrafficSink& traffic = {}, bool* failed = nullptr);
// The CHECK exchange: sends CHECK<channel> and receives (appending) until
// the reply for that channel ("CHECK<channel>," after the reply prefix) and
// its line end are in what came, however the network cut it. Replies for
// another channel, such as the late answer to an earlier CHECK, and other
// replies are passed over; the receives go on until checkTries x
// checkWaitMs have passed since the send. The text after the prefix up to
// the line end (what came of it when no line end came in that time), or
// empty.
std::optional<std::string> CheckExchange(BaseSock& link, int channel, const EXCHANGE_TIMING_DATA& timing = {},
                                         const TrafficSink& traffic = {});
// Sends one line under the exchange lock; the send result.
int SendLine(BaseSock& link, std::string_view line, const TrafficSink& traffic = {});

} // namespace RepeaterTest
