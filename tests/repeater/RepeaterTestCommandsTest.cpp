// The repeater test command set: lines, reply parsers, and the query and
// CHECK exchanges against the loopback repeater.
#include "repeater/BaseSock.h"
#include "repeater/RepeaterLink.h"
#include "repeater/RepeaterTestCommands.h"
#include "support/RepeaterPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <thread>

using namespace RepeaterTest;

namespace {

TEST(RepeaterTestLines, CommandAndQueryForms)
{
    struct Case
    {
        std::string line;
        const char* expected;
    };
    const Case cases[] = {
        {QueryLine("CLOCK"), "TEST_CHCU_TO_OAM:CLOCK=?\r\n"},
        {CheckLine(63), "TEST_OAM_TO_CHCU:CHECK63;\r\n"},
        {ModeLine(2), "TEST_OAM_TO_CHCU:MODE2;\r\n"},
        {ParamLine(1, 0), "TEST_OAM_TO_CHCU:PARAM1,0;\r\n"},
        {SaveLine(6), "TEST_OAM_TO_CHCU:SAVE6;\r\n"},
        {ClockLine(-5), "TEST_OAM_TO_CHCU:CLOCK-5;\r\n"},
        // The tag goes out as an unsigned 16-bit number.
        {PointLine("BPF", {-1, 400025000, 1234}), "TEST_OAM_TO_CHCU:BPF65535,400025000,1234;\r\n"},
        {SquelchLine({1, 1, static_cast<std::uint32_t>(SquelchLevelFlag(13)), static_cast<std::uint32_t>(SquelchLevelNumber(13)), 2, 411675000, 300}),
         "TEST_OAM_TO_CHCU:SQL1,1,1,9,2,411675000,300;\r\n"},
        {RssiLine({1, 3, 0, 400025000, 77}), "TEST_OAM_TO_CHCU:RSSI1,3,0,400025000,77;\r\n"},
        {DeviationLine(3, 435000000, 2000, 65535), "TEST_OAM_TO_CHCU:DEV_HIGH3,435000000,2000,65535;\r\n"},
        {DeviationLine(3, 435000000, 2000, 1536), "TEST_OAM_TO_CHCU:DEV_LOW3,435000000,2000,1536;\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected);
}

TEST(RepeaterTestLines, ItemCodes)
{
    struct Case
    {
        int code;
        const char* keyword;
        int save;
        int row, flag, number;
    };
    const Case cases[] = {
        {0, "CLOCK", 0, -1, 0, 1},   {1, "BPF", 1, -1, 0, 1},     {3, "POWHIGH", 3, -1, 0, 1},
        {4, "SQL", 4, 0, 1, 1},      {5, "SQL", 5, 1, 0, 1},      {6, "SQL", 6, 2, 1, 9},
        {7, "SQL", 7, 3, 0, 9},      {8, nullptr, 8, -1, 0, 1},   {9, "DEV_LOW", 9, -1, 0, 1},
        {11, nullptr, 4, 4, 1, 1},   {13, nullptr, 6, 6, 1, 9},   {14, nullptr, 7, 7, 0, 9},
        {16, "RSSI", 16, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.keyword == nullptr)
            EXPECT_EQ(QueryKeyword(c.code), nullptr);
        else
            EXPECT_STREQ(QueryKeyword(c.code), c.keyword);
        EXPECT_EQ(SaveNumber(c.code), c.save);
        EXPECT_EQ(SquelchRow(c.code), c.row);
        if (c.row >= 0) {
            EXPECT_EQ(SquelchLevelFlag(c.code), c.flag);
            EXPECT_EQ(SquelchLevelNumber(c.code), c.number);
        }
    }
}

TEST(RepeaterTestParse, ReplyPointsCountsCompleteTriples)
{
    struct Case
    {
        const char* text;
        int count;
    };
    const Case cases[] = {
        {"1,400000000,100;2,410000000,200;", 2},
        {"1,400000000,100", 0},
        {"", 0},
        {"1,2,3;4,5,6;7,8,9;10,11,12;13,14,15;16,17,18;19,20,21;22,23,24;25,26,27;", 8},
    };
    for (const Case& c : cases) {
        PointSet points{};
        EXPECT_EQ(ParseReplyPoints(c.text, points), c.count) << c.text;
    }
    PointSet points{};
    ASSERT_EQ(ParseReplyPoints("-3,400000000,100;2,410000000,-2;", points), 2);
    EXPECT_EQ(points[0].tag, -3);
    EXPECT_EQ(points[1].frequency, 410000000);
    EXPECT_EQ(points[1].value, -2);
}

TEST(RepeaterTestParse, ClockBandPassAndPowerReplies)
{
    ALIGN_VALUES_DATA v;
    ParseTestReply("CLOCK1234;", v);
    EXPECT_EQ(v.clock, 1234);

    for (int k = 0; k < 8; ++k)
        v.points[0][static_cast<std::size_t>(k)] = {9, 999, 9};
    ParseTestReply("BPF0,400000000,10;1,410000000,11;2,420000000,12;3,430000000,13;4,440000000,14;", v);
    for (int k = 0; k < 8; ++k) {
        const TEST_POINT_DATA& p = v.points[0][static_cast<std::size_t>(k)];
        if (k < 5) {
            EXPECT_EQ(p.frequency, 400000000 + 10000000 * k);
            EXPECT_EQ(p.value, 10 + k);
        } else {
            EXPECT_EQ(p.tag, 0) << k;
            EXPECT_EQ(p.frequency, 0) << k;
            EXPECT_EQ(p.value, 0) << k;
        }
    }
    // A power reply keeps the set's frequencies.
    v.points[1][0].frequency = 435000000;
    ParseTestReply("POWLOW7,123,800;", v);
    EXPECT_EQ(v.points[1][0].value, 800);
    EXPECT_EQ(v.points[1][0].tag, 7);
    EXPECT_EQ(v.points[1][0].frequency, 435000000);
}

TEST(RepeaterTestParse, SquelchDeviationAndRssiReplies)
{
    ALIGN_VALUES_DATA v;
    std::string sql = "SQL";
    for (int i = 0; i < 64; ++i)
        sql += (i ? "," : "") + std::to_string(1000 + i);
    ParseTestReply(sql, v);
    EXPECT_EQ(v.squelch[5][0], 1033);
    EXPECT_EQ(v.squelchSaved[5][0], 1033);
    EXPECT_EQ(v.squelch[0][0], 1000);
    EXPECT_EQ(v.squelch[3][7], 1031);
    EXPECT_EQ(v.squelch[7][7], 1063);

    ParseTestReply("DEV_LOW400012500,2100,1536;412012500,2200,1540;", v);
    EXPECT_EQ(v.points[1][1].frequency, 412012500);
    EXPECT_EQ(v.points[2][1].frequency, 412012500);
    EXPECT_EQ(v.deviation[0][1].value, 2200);
    EXPECT_EQ(v.deviation[0][1].dcOffset, 1540);
    EXPECT_EQ(v.deviationSaved[0][0].value, 2100);

    ParseTestReply("DEV_HIGH1,2300,3;", v);
    EXPECT_EQ(v.deviation[1][0].value, 2300);
    EXPECT_EQ(v.deviation[1][0].dcOffset, 0xFFFF);

    const ALIGN_VALUES_DATA before = v;
    ParseTestReply("RSSI=512", v);
    EXPECT_EQ(std::memcmp(&before, &v, sizeof v), 0);
}

TEST(RepeaterTestParse, BerReportsAndWindow)
{
    EXPECT_FALSE(ParseBerReport("BER100,25"));
    EXPECT_FALSE(ParseBerReport("SQL3,4,5"));
    const auto r = ParseBerReport("xxBER100,25,3\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frames, 100);
    EXPECT_EQ(r->sample, 25);
    EXPECT_EQ(r->missed, 3);

    CBerWindow w;
    w.Add(10);
    w.Add(20);
    EXPECT_EQ(w.MeanText(), "1.50");
    for (int i = 0; i < 20; ++i)
        w.Add(100);
    // The two first samples left the window of 20.
    EXPECT_EQ(w.Count(), 20);
    EXPECT_EQ(w.MeanText(), "10.00");
}

TEST(RepeaterTestParse, LevelReports)
{
    struct Case
    {
        const char* text;
        int code;
        int occurrences;
        long value;
    };
    const Case cases[] = {
        {"SQL10\r\nSQL7\r\nSQL12\r\n", 4, 3, 7},
        {"SQL10\r\nSQL7\r\nSQL12\r\n", 13, 3, 7},
        {"SQL10\r\nSQL7\r\nSQL12\r\n", 5, 3, 12},
        {"SQL10\r\nSQL7\r\nSQL12\r\n", 14, 3, 12},
        {"SQL65535\r\n", 4, 1, 0xFFFF},
        {"SQL65535\r\n", 5, 1, 0},
        {"RSSI5 RSSI9\r\n", 15, 2, 9},
        {"nothing", 16, 0, 0},
    };
    for (const Case& c : cases) {
        const LEVEL_POLL_DATA r = ParseLevelReports(c.text, c.code);
        EXPECT_EQ(r.occurrences, c.occurrences) << c.text << " " << c.code;
        EXPECT_EQ(r.value, c.value) << c.text << " " << c.code;
    }
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "SQL" + std::to_string(100 - i) + " ";
    const LEVEL_POLL_DATA r = ParseLevelReports(many, 4);
    EXPECT_EQ(r.occurrences, 30);
    EXPECT_EQ(r.value, 71);   // the 31st and later are not taken
}

TEST(RepeaterTestParse, CheckReplies)
{
    const auto a = ParseCheckReply("CHECK5,0,Site A,2,435000000,436000000,3,1,0,7,885,0,1,0,0,0,0,0");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->channel, 5);
    EXPECT_EQ(a->name, "Site A");
    EXPECT_EQ(a->numbers[0], 2);
    EXPECT_EQ(a->numbers[2], 436000000);
    EXPECT_EQ(a->count, 15);
    EXPECT_EQ(ToneType(a->numbers[6]), 0);   // type 7 counts as none
    const auto none = ParseCheckReply("CHECK5,1");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 1);
    EXPECT_FALSE(ParseCheckReply("CHECK5"));
    EXPECT_FALSE(ParseCheckReply("MODE5,0,x,1"));
}

// The link's own waits for the greeting and for the answers; only the
// hold-back after data is left out, so that a heartbeat goes out whenever one
// is asked for.
BASE_SOCK_TIMING_DATA BeatAtOnce()
{
    BASE_SOCK_TIMING_DATA t;
    t.heartbeatHoldMs = 0;
    return t;
}

// The exchanges' own waits.
constexpr EXCHANGE_TIMING_DATA kExchange{};
// The link worker's connect time-out.
constexpr int kConnectTimeoutMs = REPEATER_LINK_TIMING_DATA{}.connectTimeoutMs;

TEST(RepeaterTestExchange, QueryTakesOnlyItsOwnReply)
{
    RepeaterPeer peer;
    BaseSock link(BeatAtOnce());
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    peer.SetTestClock(1234);
    std::string sent;
    const auto reply = QueryExchange(link, "CLOCK", kExchange, [&](bool out, std::string_view t) {
        if (out)
            sent += t;
    });
    ASSERT_TRUE(reply);
    ALIGN_VALUES_DATA v;
    ParseTestReply(*reply, v);
    EXPECT_EQ(v.clock, 1234);
    EXPECT_EQ(sent, "TEST_CHCU_TO_OAM:CLOCK=?\r\n");

    // Another keyword first: the next receive is tried.
    peer.SetTestAnswer("CLOCK", {"TEST_CHCU_TO_OAM:BPF1,2,3;\r\n", "TEST_CHCU_TO_OAM:CLOCK77;\r\n"}, 60);
    const auto second = QueryExchange(link, "CLOCK", kExchange);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->substr(0, 7), "CLOCK77");

    // Silence: three receives, then nothing.
    peer.SetTestAnswer("CLOCK", {});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(QueryExchange(link, "CLOCK", kExchange));
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kExchange.queryTries * kExchange.queryWaitMs - 20));
}

// A link whose receives take a moment to start, as a busy machine's do: the
// gap between the query and its receive is where a heartbeat could slip in.
class SlowStartSock : public BaseSock
{
public:
    using BaseSock::BaseSock;
    int Recv(void* buffer, int size, int timeoutMs) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return BaseSock::Recv(buffer, size, timeoutMs);
    }
};

TEST(RepeaterTestExchange, HeartbeatStaysOutOfAQuery)
{
    RepeaterPeer peer;
    SlowStartSock link(BeatAtOnce());
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    peer.SetTestClock(1470);
    std::atomic<bool> inside{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> idle{true};
    std::atomic<int> attempts{0};
    std::thread beats([&] {
        while (!stop) {
            if (inside) {
                idle = false;
                ++attempts;
                link.Heartbeat();
            } else {
                idle = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int before = peer.Heartbeats();
    int answered = 0;
    for (int round = 0; round < 5; ++round) {
        inside = true;
        const auto reply = QueryExchange(link, "CLOCK", kExchange);
        inside = false;
        if (reply && reply->starts_with("CLOCK1470"))
            ++answered;
    }
    while (!idle)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    beats.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GT(attempts.load(), 10);
    EXPECT_EQ(answered, 5);
    // Heartbeats went out between the exchanges, none took an answer away.
    EXPECT_GE(peer.Heartbeats(), before);
    EXPECT_TRUE(link.IsConnected());

    // An answer split across blocks is no answer: each receive stands alone.
    peer.SetTestAnswer("SQL", {"TEST_CHCU_TO_OAM:SQ", "L1,2,3\r\n"}, 40);
    EXPECT_FALSE(QueryExchange(link, "SQL", kExchange));
}

TEST(RepeaterTestExchange, CheckCollectsItsReply)
{
    RepeaterPeer peer;
    BaseSock link(BeatAtOnce());
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    peer.SetCheckAnswer("0,North,1,450000000,455000000,2,1,3,0,0,0,0,0,0,0,0,0");
    const auto reply = CheckExchange(link, 63, kExchange);
    ASSERT_TRUE(reply);
    const auto check = ParseCheckReply(*reply);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->channel, 63);
    EXPECT_EQ(check->name, "North");
    EXPECT_EQ(peer.TestCommands().back(), "CHECK63;");
    // Channel 64 (the close) gets no answer.
    EXPECT_FALSE(CheckExchange(link, 64, kExchange));
}

// The network may cut a CHECK reply anywhere, also inside its fields: the
// reply is taken once its line end came, and parses to the whole channel.
TEST(RepeaterTestExchange, CheckTakesAReplyCutIntoPiecesWhole)
{
    RepeaterPeer peer;
    BaseSock link(BeatAtOnce());
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    const std::string fields = "0,Asked,1,450000000,455000000,2,1,3,0,0,0,0,0,0,0,0,0";
    const std::string line = "TEST_CHCU_TO_OAM:CHECK5," + fields + "\r\n";
    const std::size_t inName = line.find("Aske") + 4;          // "...CHECK5,0,Aske" | "d,..."
    const std::size_t inNumber = line.find("455000000") + 3;  // inside the transmit frequency
    const std::size_t beforeEnd = line.size() - 2;            // every field | "\r\n"
    const struct
    {
        const char* title;
        std::vector<std::size_t> cuts;
    } cases[] = {
        {"two pieces, inside the name", {inName}},
        {"two pieces, inside a number", {inNumber}},
        {"two pieces, the line end alone in the second", {beforeEnd}},
        {"three pieces", {inName, inNumber}},
        {"three pieces, the prefix cut too", {8, inName}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        peer.SetCheckAnswer(fields);
        peer.SetCheckPieces(c.cuts, 60);  // each pause longer than nothing at all
        int blocks = 0;
        const auto reply = CheckExchange(link, 5, kExchange, [&](bool sent, std::string_view) { blocks += !sent; });
        ASSERT_TRUE(reply);
        EXPECT_GE(blocks, 2);
        const auto check = ParseCheckReply(*reply);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->channel, 5);
        EXPECT_EQ(check->status, 0);
        EXPECT_EQ(check->name, "Asked");
        EXPECT_EQ(check->count, 15);
        EXPECT_EQ(check->numbers[0], 1);
        EXPECT_EQ(check->numbers[1], 450000000);
        EXPECT_EQ(check->numbers[2], 455000000);
        EXPECT_EQ(check->numbers[3], 2);
    }
}

// The answer to an earlier CHECK that comes late, while the next CHECK waits
// for its own, is passed over: only the asked channel's answer is taken.
TEST(RepeaterTestExchange, CheckPassesOverALateAnswerForAnotherChannel)
{
    RepeaterPeer peer;
    BaseSock link(BeatAtOnce());
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    struct Case
    {
        int late;    // the channel whose answer comes late
        int asked;
        int pauseMs;   // between the late answer and the asked one; 0: one block
    };
    const Case cases[] = {{3, 5, 40}, {3, 5, 0}, {30, 3, 0}, {3, 30, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.late) + " then " + std::to_string(c.asked) + " pause " + std::to_string(c.pauseMs));
        peer.SetCheckAnswer("0,Late,2,435000000,435000000,1,2,1,1,885,0,1,0,0,0,0,0");
        peer.HoldNextCheckAnswer(c.pauseMs);
        EXPECT_FALSE(CheckExchange(link, c.late, kExchange));
        peer.SetCheckAnswer("0,Asked,1,450000000,455000000,2,1,3,0,0,0,0,0,0,0,0,0");
        std::string received;
        const auto reply = CheckExchange(link, c.asked, kExchange, [&](bool sent, std::string_view text) {
            if (!sent)
                received += text;
        });
        // The late answer did arrive inside this exchange.
        EXPECT_NE(received.find("CHECK" + std::to_string(c.late) + ",0,Late"), std::string::npos) << received;
        ASSERT_TRUE(reply);
        const auto check = ParseCheckReply(*reply);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->channel, c.asked);
        EXPECT_EQ(check->name, "Asked");
        EXPECT_EQ(check->numbers[1], 450000000);
    }

    // A late answer with none of its own after it is no answer, and the
    // exchange still waits its whole time for the asked one.
    peer.HoldNextCheckAnswer(0);
    EXPECT_FALSE(CheckExchange(link, 3, kExchange));
    const auto start = std::chrono::steady_clock::now();
    std::string received;
    EXPECT_FALSE(CheckExchange(link, 64, kExchange, [&](bool sent, std::string_view text) {
        if (!sent)
            received += text;
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kExchange.checkTries * kExchange.checkWaitMs - 20));
    EXPECT_NE(received.find("CHECK3,"), std::string::npos) << received;
}

// A repeater that closes its side while a CHECK waits for its reply: no
// reply can come, and the exchange ends then, not after its whole time of
// receives that each bring nothing at once.
TEST(RepeaterTestExchange, CheckEndsWhenTheRepeaterCloses)
{
    RepeaterPeer peer;
    peer.HoldNextCheckAnswer(0);  // the reply is held back, never sent
    BaseSock link(BeatAtOnce());
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    std::thread closer([&] {
        if (peer.WaitFor([&] {
                const std::vector<std::string> commands = peer.TestCommands();
                return !commands.empty() && commands.back() == "CHECK7;";
            }))
            peer.Stop();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CheckExchange(link, 7, kExchange));
    const auto took = std::chrono::steady_clock::now() - start;
    closer.join();
    EXPECT_LT(took, std::chrono::milliseconds(kExchange.checkWaitMs))
        << "the exchange waited on a link the repeater had closed";
    EXPECT_TRUE(link.PeerClosed());
}

TEST(RepeaterTestExchange, ReportsOfRunningTests)
{
    RepeaterPeer peer;
    peer.SetReportPeriodMs(60);
    BaseSock link(BeatAtOnce());
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    // MODE 2 starts BER reports; the poll reads them as they come.
    ASSERT_GT(SendLine(link, ModeLine(2)), 0);
    CBerWindow window;
    for (int i = 0; i < 30 && window.Count() < 3; ++i) {
        char buffer[128] = {};
        const int n = link.Recv(buffer, 127, 100);
        ASSERT_GE(n, 0);
        if (const auto r = ParseBerReport(std::string_view(buffer, static_cast<std::size_t>(n))))
            window.Add(r->sample);
    }
    EXPECT_EQ(window.Count(), 3);
    EXPECT_EQ(window.MeanText(), "2.50");
    ASSERT_GT(SendLine(link, ModeLine(0)), 0);

    // A squelch test with on = 1 starts level reports; off stops them.
    peer.SetLevelReport("SQL410\r\nSQL390\r\n");
    ASSERT_GT(SendLine(link, SquelchLine({1, 0, 1, 1, 0, 400025000, 300})), 0);
    LEVEL_POLL_DATA level;
    for (int i = 0; i < 20 && level.occurrences == 0; ++i) {
        char buffer[1024] = {};
        const int n = link.Recv(buffer, 1023, 100);
        ASSERT_GE(n, 0);
        level = ParseLevelReports(std::string_view(buffer, static_cast<std::size_t>(n)), 4);
    }
    EXPECT_GE(level.occurrences, 2);
    EXPECT_EQ(level.value, 390);
    const std::string off = SquelchLine({0, 0, 1, 1, 0, 400025000, 300});
    ASSERT_GT(SendLine(link, off), 0);
    // Once the repeater has taken the off command it sends no more reports;
    // those it sent before are thrown away.
    ASSERT_TRUE(peer.WaitFor([&] {
        const std::vector<std::string> commands = peer.TestCommands();
        return !commands.empty() && "TEST_OAM_TO_CHCU:" + commands.back() + "\r\n" == off;
    })) << off;
    EXPECT_EQ(peer.TestSquelch()[0], 300);
    link.DrainInput();
    char buffer[256];
    EXPECT_EQ(link.Recv(buffer, 256, 200), 0);
}

} // namespace
