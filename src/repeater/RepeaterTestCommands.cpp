/*
 * Turns test codes and values into the text lines a repeater takes, and picks its replies apart
 * into numbers. The line builders and parsers work on text alone, while the exchanges near the end
 * send a built line over a BaseSock and return the matching reply with its prefix removed, ready
 * for a parser that looks for the keyword. An exchange holds the link's exchange lock from the
 * send to the last receive, which makes CRepeaterLink::Tick skip its turn meanwhile. Parsers
 * tolerate short input: a missing number reads as 0 and a missing separator ends the parse.
 */
#include "repeater/RepeaterTestCommands.h"

#include "repeater/BaseSock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace RepeaterTest {

namespace {

std::string Format(const char* format, auto... args)
{
    // snprintf returns the length the full text would have had, not what it stored. The clamp to
    // 159 keeps a longer text from being read past the buffer, and a negative error result becomes
    // an empty string.
    char text[160];
    const int n = std::snprintf(text, sizeof text, format, args...);
    return std::string(text, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof text) - 1)));
}

// The text from pos on; empty past the end.
std::string_view From(std::string_view text, std::size_t pos)
{
    return pos >= text.size() ? std::string_view{} : text.substr(pos);
}

} // namespace

// Reads an optional sign and the digits after it, and stops at the first other character. Blanks
// are not skipped, so " 5" gives 0, as does text without digits; callers must point at the number
// itself.
std::int64_t ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits beyond this limit are consumed but dropped, so the value stays at or below
        // 999999999999 and a long run of digits cannot overflow.
        if (value < 100000000000LL)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// Reads "tag,frequency,value;" groups and returns how many were complete: "1,4000,55;2,4100,60;"
// gives 2. Fields are stored as they are found, so a group cut short may leave its tag and
// frequency in points[k] although it is not counted.
int ParseReplyPoints(std::string_view text, PointSet& points)
{
    int k = 0;
    std::size_t p = 0;
    while (k < kPoints) {
        const std::size_t c1 = text.find(',', p);
        if (c1 == std::string_view::npos)
            break;
        points[static_cast<std::size_t>(k)].tag = static_cast<std::int16_t>(ReadNumber(From(text, p)));
        p = c1 + 1;
        const std::size_t c2 = text.find(',', p);
        if (c2 == std::string_view::npos)
            continue;   // the next search finds no comma either
        points[static_cast<std::size_t>(k)].frequency = static_cast<std::int32_t>(ReadNumber(From(text, p)));
        p = c2 + 1;
        const std::size_t semi = text.find(';', p);
        // k stays on the same slot, but p has already moved past two commas, so the loop still
        // comes to an end.
        if (semi == std::string_view::npos)
            continue;
        points[static_cast<std::size_t>(k)].value = static_cast<std::int16_t>(ReadNumber(From(text, p)));
        ++k;
        p = semi + 1;
    }
    return k;
}

// Several codes share a keyword because one reply carries the values of them all. Codes without a
// query, such as 8 and 11 to 14, give null, which the caller must test before passing the result
// on as a string_view.
const char* QueryKeyword(int code)
{
    switch (code) {
    case 0: return "CLOCK";
    case 1: return "BPF";
    case 2: return "POWLOW";
    case 3: return "POWHIGH";
    case 4: case 5: case 6: case 7: return "SQL";
    case 9: return "DEV_LOW";
    case 10: return "DEV_HIGH";
    case 15: case 16: return "RSSI";
    default: return nullptr;
    }
}

// Folds squelch codes 11 to 14 onto 4 to 7, so 4 and 11 both save as number 4; other codes pass
// unchanged. SquelchRow, by contrast, keeps the two ranges apart.
int SaveNumber(int code)
{
    return code >= 11 && code <= 14 ? code - 7 : code;
}

bool IsSquelchCode(int code)
{
    return (code >= 4 && code <= 7) || (code >= 11 && code <= 14);
}

// Gives rows 0 to 3 for codes 4 to 7 and rows 4 to 7 for codes 11 to 14. The -1 for other codes
// must be caught before it is used as an index.
int SquelchRow(int code)
{
    if (code >= 4 && code <= 7)
        return code - 4;
    if (code >= 11 && code <= 14)
        return code - 7;
    return -1;
}

// ParseLevelReports also relies on this flag: 1 makes it keep the smallest level reported, 0 the
// largest.
int SquelchLevelFlag(int code)
{
    return code == 4 || code == 6 || code == 11 || code == 13 ? 1 : 0;
}

int SquelchLevelNumber(int code)
{
    return code == 6 || code == 7 || code == 13 || code == 14 ? 9 : 1;
}

// A query carries the reply prefix, not the command prefix, and ends without the ";" that
// CommandLine adds.
std::string QueryLine(std::string_view keyword)
{
    return std::string(kReplyPrefix) + std::string(keyword) + "=?\r\n";
}

// No separator goes between keyword and arguments: CheckLine(5) yields the prefix, then "CHECK5;"
// and the line end. The parsers expect the same form, with the number directly after the word.
std::string CommandLine(std::string_view keyword, std::string_view arguments)
{
    return std::string(kCommandPrefix) + std::string(keyword) + std::string(arguments) + ";\r\n";
}

std::string CheckLine(int channel) { return CommandLine("CHECK", Format("%d", channel)); }
std::string ModeLine(int mode) { return CommandLine("MODE", Format("%d", mode)); }
std::string ParamLine(int id, int value) { return CommandLine("PARAM", Format("%d,%d", id, value)); }
std::string SaveLine(int number) { return CommandLine("SAVE", Format("%d", number)); }
std::string ClockLine(std::int32_t value) { return CommandLine("CLOCK", Format("%d", value)); }

// The tag passes through 16 unsigned bits, so a tag of -1 is sent as 65535 rather than with a
// minus sign.
std::string PointLine(std::string_view keyword, const TEST_POINT_DATA& point)
{
    // The point format ends with its own ";": only the line end follows.
    return std::string(kCommandPrefix) + std::string(keyword)
        + Format("%d,%u,%u;", static_cast<int>(static_cast<std::uint16_t>(point.tag)),
                 static_cast<unsigned>(point.frequency), static_cast<unsigned>(point.value))
        + "\r\n";
}

std::string SquelchLine(const std::array<std::uint32_t, 7>& a)
{
    return CommandLine("SQL", Format("%u,%u,%u,%u,%u,%u,%u", a[0], a[1], a[2], a[3], a[4], a[5], a[6]));
}

std::string RssiLine(const std::array<std::uint32_t, 5>& a)
{
    return CommandLine("RSSI", Format("%u,%u,%u,%u,%u", a[0], a[1], a[2], a[3], a[4]));
}

// The offset 0xFFFF selects the high set, matching the mark ParseTestReply stores for DEV_HIGH
// points. It is still sent as the fourth number, 65535.
std::string DeviationLine(std::uint32_t point, std::uint32_t frequency, std::uint16_t value, std::uint16_t dcOffset)
{
    return CommandLine(dcOffset == 0xFFFF ? "DEV_HIGH" : "DEV_LOW",
                       Format("%u,%u,%u,%u", point, frequency, static_cast<unsigned>(value),
                              static_cast<unsigned>(dcOffset)));
}

// The 64 numbers of an SQL reply come in two blocks of 32; within a block the row changes fastest,
// then the point. For i = 37 the row is 1 * 4 + 1 = 5 and, by SquelchNumberPoint, the point is 9 %
// 8 = 1.
int SquelchNumberRow(int i)
{
    return (i / 32) * 4 + i % 4;
}

int SquelchNumberPoint(int i)
{
    return (i / 4) % 8;
}

namespace {

// Up to 8 triples "a,b,c;" from text; each complete triple goes to store.
void ForEachTriple(std::string_view text, const std::function<void(int, std::int64_t, std::int64_t, std::int64_t)>& store)
{
    // Unlike ParseReplyPoints, this finds the three separators before storing anything, so a
    // triple cut short at the end leaves its point untouched.
    std::size_t p = 0;
    for (int k = 0; k < kPoints; ++k) {
        const std::size_t c1 = text.find(',', p);
        if (c1 == std::string_view::npos)
            return;
        const std::size_t c2 = text.find(',', c1 + 1);
        if (c2 == std::string_view::npos)
            return;
        const std::size_t semi = text.find(';', c2 + 1);
        if (semi == std::string_view::npos)
            return;
        store(k, ReadNumber(From(text, p)), ReadNumber(From(text, c1 + 1)), ReadNumber(From(text, c2 + 1)));
        p = semi + 1;
    }
}

} // namespace

// The keywords are searched anywhere in the text and in a fixed order, and the first one found
// decides how the rest is read. Text without a known keyword leaves v as it was.
void ParseTestReply(std::string_view text, ALIGN_VALUES_DATA& v)
{
    auto after = [&](std::string_view keyword) -> std::optional<std::string_view> {
        const std::size_t at = text.find(keyword);
        if (at == std::string_view::npos)
            return std::nullopt;
        return From(text, at + keyword.size());
    };
    if (auto rest = after("CLOCK")) {
        std::int64_t value = 0;
        for (char c : *rest) {
            if (c < '0' || c > '9')
                break;
            value = value * 10 + (c - '0');
            // Stopping above 32 bits keeps the sum from overflowing. The low 32 bits are then
            // stored as signed, so 4294967295 becomes -1.
            if (value > 0xFFFFFFFFLL)
                break;
        }
        v.clock = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return;
    }
    static constexpr std::string_view kSets[3] = {"BPF", "POWLOW", "POWHIGH"};
    for (int set = 0; set < 3; ++set) {
        if (auto rest = after(kSets[set])) {
            // Starts at zero because every point is copied below: points the reply does not carry
            // get tag and value 0 instead of keeping their old ones.
            PointSet read{};
            ParseReplyPoints(*rest, read);
            for (int k = 0; k < kPoints; ++k) {
                TEST_POINT_DATA& p = v.points[static_cast<std::size_t>(set)][static_cast<std::size_t>(k)];
                p.tag = read[static_cast<std::size_t>(k)].tag;
                p.value = read[static_cast<std::size_t>(k)].value;
                // Only BPF replies set the frequency here. The frequencies of the two power sets
                // come from the DEV_LOW reply, so these replies must not overwrite them.
                if (set == 0)
                    p.frequency = read[static_cast<std::size_t>(k)].frequency;
            }
            return;
        }
    }
    if (auto rest = after("SQL")) {
        std::string_view p = *rest;
        // The number is stored before the comma is looked for, so the last one needs no comma
        // after it. A shorter reply leaves the remaining cells unchanged.
        for (int i = 0; i < 64; ++i) {
            const auto value = static_cast<std::uint16_t>(ReadNumber(p));
            const auto row = static_cast<std::size_t>(SquelchNumberRow(i));
            const auto point = static_cast<std::size_t>(SquelchNumberPoint(i));
            v.squelch[row][point] = value;
            // What the repeater reports counts as saved too, so both tables agree after a read.
            v.squelchSaved[row][point] = value;
            const std::size_t comma = p.find(',');
            if (comma == std::string_view::npos)
                break;
            p = From(p, comma + 1);
        }
        return;
    }
    if (auto rest = after("DEV_LOW")) {
        ForEachTriple(*rest, [&](int k, std::int64_t frequency, std::int64_t value, std::int64_t dc) {
            const auto kk = static_cast<std::size_t>(k);
            // One DEV_LOW reply supplies the frequencies of both power sets as well as the low
            // deviation values.
            v.points[1][kk].frequency = static_cast<std::int32_t>(frequency);
            v.points[2][kk].frequency = static_cast<std::int32_t>(frequency);
            const DEVIATION_POINT_DATA d{static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(dc)};
            v.deviation[0][kk] = d;
            v.deviationSaved[0][kk] = d;
        });
        return;
    }
    if (auto rest = after("DEV_HIGH")) {
        // The first and third numbers are ignored but must be present for the triple to count. The
        // stored 0xFFFF later makes DeviationLine choose DEV_HIGH.
        ForEachTriple(*rest, [&](int k, std::int64_t, std::int64_t value, std::int64_t) {
            const DEVIATION_POINT_DATA d{static_cast<std::uint16_t>(value), 0xFFFF};
            v.deviation[1][static_cast<std::size_t>(k)] = d;
            v.deviationSaved[1][static_cast<std::size_t>(k)] = d;
        });
    }
}

// "BER100,25,3" gives frames 100, sample 25 and missed 3. Both commas are required, but the last
// number needs no end mark, so a report cut inside it yields the digits that came.
std::optional<BER_REPORT_DATA> ParseBerReport(std::string_view text)
{
    const std::size_t at = text.find("BER");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t c1 = text.find(',', at + 3);
    if (c1 == std::string_view::npos)
        return std::nullopt;
    const std::size_t c2 = text.find(',', c1 + 1);
    if (c2 == std::string_view::npos)
        return std::nullopt;
    BER_REPORT_DATA r;
    r.frames = ReadNumber(From(text, at + 3));
    r.sample = static_cast<std::uint16_t>(ReadNumber(From(text, c1 + 1)));
    r.missed = ReadNumber(From(text, c2 + 1));
    return r;
}

void CBerWindow::Add(std::uint16_t sample)
{
    if (m_nCount < kCapacity) {
        m_Samples[static_cast<std::size_t>(m_nCount++)] = sample;
        return;
    }
    // A full window drops its oldest sample by shifting the others down, which keeps the samples
    // in order of arrival.
    std::move(m_Samples.begin() + 1, m_Samples.end(), m_Samples.begin());
    m_Samples[kCapacity - 1] = sample;
}

std::string CBerWindow::MeanText() const
{
    double sum = 0;
    for (int i = 0; i < m_nCount; ++i)
        sum += m_Samples[static_cast<std::size_t>(i)];
    // An empty window gives "0.00" instead of dividing by zero. Samples count in tenths: 25 and 30
    // have the mean 27.5 and show as "2.75".
    const double mean = m_nCount > 0 ? sum / m_nCount : 0.0;
    return Format("%2.2f", mean / 10.0);
}

// Scans the text for up to 30 reports. For RSSI the last one wins; for squelch the smallest or
// largest does, so "SQL120 SQL90" gives 90 for code 4 and 120 for code 5.
LEVEL_POLL_DATA ParseLevelReports(std::string_view text, int code)
{
    LEVEL_POLL_DATA r;
    const bool rssi = code == 15 || code == 16;
    const std::string_view word = rssi ? "RSSI" : "SQL";
    const bool smallest = !rssi && SquelchLevelFlag(code) == 1;
    // The start value is the far end of the range, so the first valid level replaces it. It is
    // also the result when no valid level came, so callers should look at occurrences too.
    std::int64_t best = smallest ? 0xFFFF : 0;
    std::size_t p = 0;
    while (r.occurrences < 30) {
        const std::size_t at = text.find(word, p);
        if (at == std::string_view::npos)
            break;
        const std::int64_t n = ReadNumber(From(text, at + word.size()));
        // Counted before the range test: a squelch report outside 0 to 0xFFFE still raises the
        // count although it does not affect the value.
        ++r.occurrences;
        p = at + word.size();
        if (rssi) {
            best = n;
        } else if (n >= 0 && n < 0xFFFF) {
            best = smallest ? std::min(best, n) : std::max(best, n);
        }
    }
    r.value = best;
    return r;
}

std::optional<CHECK_REPLY_DATA> ParseCheckReply(std::string_view text)
{
    const std::size_t at = text.find("CHECK");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t c1 = text.find(',', at + 5);
    if (c1 == std::string_view::npos)
        return std::nullopt;
    CHECK_REPLY_DATA r;
    r.channel = static_cast<int>(ReadNumber(From(text, at + 5)));
    r.status = static_cast<int>(ReadNumber(From(text, c1 + 1)));
    // A positive status ends the reply early: only channel and status are filled. Otherwise the
    // name and the comma after it are required.
    if (r.status > 0)
        return r;
    const std::size_t c2 = text.find(',', c1 + 1);
    if (c2 == std::string_view::npos)
        return std::nullopt;
    const std::size_t c3 = text.find(',', c2 + 1);
    if (c3 == std::string_view::npos)
        return std::nullopt;
    // The name is cut to 63 characters, but the numbers are still read from behind its real end at
    // c3.
    r.name = std::string(text.substr(c2 + 1, std::min<std::size_t>(c3 - c2 - 1, 63)));
    std::size_t p = c3 + 1;
    // p may equal the text's size, so an empty field after the last comma counts as a number 0.
    // "CHECK3,0,abc,7,8" gives the numbers 7 and 8 and a count of 2.
    for (int i = 0; i < 15 && p <= text.size(); ++i) {
        r.numbers[static_cast<std::size_t>(i)] = ReadNumber(From(text, p));
        r.count = i + 1;
        const std::size_t comma = text.find(',', p);
        if (comma == std::string_view::npos)
            break;
        p = comma + 1;
    }
    return r;
}

int ToneType(std::int64_t type)
{
    return type >= 0 && type <= 3 ? static_cast<int>(type) : 0;
}

// ---------------------------------------------------------------------------

int SendLine(BaseSock& link, std::string_view line, const TrafficSink& traffic)
{
    // The exchanges call this while already holding the lock, so LockExchange must let the same
    // thread take it again.
    auto lock = link.LockExchange();
    if (traffic)
        traffic(true, line);
    return link.Send(line.data(), static_cast<int>(line.size()));
}

// Returns the reply from its keyword on. Both a broken link and a silent repeater give nullopt;
// only failed tells them apart, being set when the link is down or a send or receive fails.
std::optional<std::string> QueryExchange(BaseSock& link, std::string_view keyword, const EXCHANGE_TIMING_DATA& timing,
                                         const TrafficSink& traffic, bool* failed)
{
    if (failed != nullptr)
        *failed = false;
    auto lock = link.LockExchange();
    if (!link.IsConnected() || SendLine(link, QueryLine(keyword), traffic) <= 0) {
        if (failed != nullptr)
            *failed = true;
        return std::nullopt;
    }
    // Each receive uses up one try, even if it brings unrelated text, and is judged by itself:
    // only the first reply prefix in it is compared with the keyword.
    for (int t = 0; t < timing.queryTries; ++t) {
        char buffer[1024] = {};
        const int n = link.Recv(buffer, static_cast<int>(sizeof buffer) - 1, timing.queryWaitMs);
        if (n < 0) {
            if (failed != nullptr)
                *failed = true;
            return std::nullopt;
        }
        if (n == 0)
            continue;
        const std::string_view got(buffer, static_cast<std::size_t>(n));
        if (traffic)
            traffic(false, got);
        const std::size_t at = got.find(kReplyPrefix);
        if (at == std::string_view::npos)
            continue;
        const std::string_view rest = From(got, at + kReplyPrefix.size());
        if (rest.starts_with(keyword))
            return std::string(rest);
    }
    return std::nullopt;
}

namespace {

// Steers the scan in CheckExchange: Asked ends it or waits for the line end, Other moves on to the
// next prefix, and Partial keeps the text until more arrives.
enum class CheckReplyFit
{
    Asked,     // the answer to the CHECK that was sent
    Other,     // another channel's answer (a late one) or another reply
    Partial,   // cut before its channel number ends: more must come
};

// What the text after a reply prefix is for the CHECK of channel.
CheckReplyFit FitOfCheckReply(std::string_view rest, int channel)
{
    constexpr std::string_view kWord = "CHECK";
    if (rest.size() < kWord.size())
        return kWord.starts_with(rest) ? CheckReplyFit::Partial : CheckReplyFit::Other;
    if (!rest.starts_with(kWord))
        return CheckReplyFit::Other;
    std::size_t i = kWord.size();
    if (i < rest.size() && (rest[i] == '-' || rest[i] == '+'))
        ++i;
    const std::size_t digits = i;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9')
        ++i;
    // Digits that reach the end of the text may go on in the next receive: "CHECK1" could still
    // become "CHECK12", so the channel is compared only once another character follows.
    if (i == rest.size())
        return CheckReplyFit::Partial;
    if (i == digits)
        return CheckReplyFit::Other;
    return ReadNumber(From(rest, kWord.size())) == channel ? CheckReplyFit::Asked : CheckReplyFit::Other;
}

} // namespace

std::optional<std::string> CheckExchange(BaseSock& link, int channel, const EXCHANGE_TIMING_DATA& timing,
                                         const TrafficSink& traffic)
{
    auto lock = link.LockExchange();
    if (!link.IsConnected() || SendLine(link, CheckLine(channel), traffic) <= 0)
        return std::nullopt;
    // A reply naming another channel (the late answer to an earlier CHECK)
    // is passed over, and the receives go on within the same time.
    using Clock = std::chrono::steady_clock;
    // Tries and wait make one total budget, so 3 tries of 500 ms allow 1500 ms however many
    // receives that takes. Late replies from other channels therefore cannot prolong the wait.
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long long>(timing.checkTries) * timing.checkWaitMs);
    std::string received;
    std::string pending;  // the asked reply so far, while its line end is awaited
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        char buffer[1024];
        // The room shrinks by the text already kept, which bounds the collected text to the
        // buffer's size. A reply that fills it without a line end stops the loop.
        const int room = static_cast<int>(sizeof buffer) - 3 - static_cast<int>(received.size());
        if (room <= 0)
            break;
        const int n = link.Recv(buffer, room, static_cast<int>(std::min<long long>(left, timing.checkWaitMs)));
        // Leaves the loop instead of returning, so that an asked reply received in part is still
        // handed back below.
        if (n < 0)
            break;
        // A repeater that closed its side answers every receive at once with
        // nothing: no reply can come, and the wait ends now.
        if (n == 0 && link.PeerClosed())
            break;
        if (n == 0)
            continue;
        if (traffic)
            traffic(false, std::string_view(buffer, static_cast<std::size_t>(n)));
        received.append(buffer, static_cast<std::size_t>(n));
        // Rebuilt after each receive, because the kept text begins at the reply's prefix and is
        // scanned again as a whole.
        pending.clear();
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = received.find(kReplyPrefix, from);
            if (at == std::string::npos) {
                // What was passed over goes; a prefix cut at the end stays.
                const std::size_t tail = received.size() >= kReplyPrefix.size()
                    ? received.size() - (kReplyPrefix.size() - 1) : 0;
                // With a prefix of 4 characters and 100 received, the last 3 stay, since they may
                // begin a prefix that the next receive completes. Taking the larger position keeps
                // text already passed over from returning.
                received.erase(0, std::max(from, tail));
                break;
            }
            const std::string_view rest = From(received, at + kReplyPrefix.size());
            const CheckReplyFit fit = FitOfCheckReply(rest, channel);
            if (fit == CheckReplyFit::Asked) {
                // The network may cut the reply anywhere, also inside its
                // fields: it is taken once its line end came.
                const std::size_t end = rest.find_first_of("\r\n");
                if (end != std::string_view::npos)
                    return std::string(rest.substr(0, end));
                // rest is a view into received, so it must be copied before the erase below moves
                // the text.
                pending = std::string(rest);
                received.erase(0, at);
                break;
            }
            if (fit == CheckReplyFit::Partial) {
                received.erase(0, at);
                break;
            }
            from = at + kReplyPrefix.size();
        }
    }
    // A repeater that never ends its line: what came of the asked reply.
    if (!pending.empty())
        return pending;
    return std::nullopt;
}

} // namespace RepeaterTest
