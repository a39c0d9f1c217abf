// The repeater's alignment record: reply parsing, cell rules, defaults, and
// the write's lines and their order against the loopback repeater.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "repeater/BaseSock.h"
#include "repeater/RepeaterLink.h"
#include "repeater/RepeaterTestCommands.h"
#include "support/RepeaterPeer.h"
#include "tuning/RepeaterTuningRules.h"

namespace {

using namespace RepeaterTuning;

TEST(RepeaterTuningRecord, RepliesFillTheirRows)
{
    REPEATER_TUNING_DATA r;
    ParseRepeaterReply("CLOCK1470;", r);
    EXPECT_EQ(r.Clock(), 1470u);

    // Row 4 starts full of 999, so the zeros expected for points 5 to 7 show that a short reply
    // clears the points it leaves out.
    for (int k = 0; k < 8; ++k)
        r.SetValue(4, k, 999);
    ParseRepeaterReply("BPF0,400000000,10;1,410000000,11;2,420000000,12;3,430000000,13;4,440000000,14;", r);
    EXPECT_EQ(r.Value(4, 4), 14);
    EXPECT_EQ(r.RxHz(4), 440000000u);
    for (int k = 5; k < 8; ++k) {
        EXPECT_EQ(r.Value(4, k), 0) << k;
        EXPECT_EQ(r.RxHz(k), 0u) << k;
    }
    // POWLOW sets the transmit frequencies; a later DEV_LOW overwrites them.
    ParseRepeaterReply("POWLOW0,450000000,1200;", r);
    EXPECT_EQ(r.TxHz(0), 450000000u);
    EXPECT_EQ(r.Value(5, 0), 1200);
    // These fields carry no point number: the first frequency belongs to point 0, and the next two
    // numbers go to rows 15 and 16.
    ParseRepeaterReply("DEV_LOW451000000,2100,1536;", r);
    EXPECT_EQ(r.TxHz(0), 451000000u);
    EXPECT_EQ(r.Value(15, 0), 2100);
    EXPECT_EQ(r.Value(16, 0), 1536);
    // The frequency in a high-power reply is not stored, so the 1 must not replace 451000000.
    ParseRepeaterReply("POWHIGH0,1,2800;", r);
    EXPECT_EQ(r.TxHz(0), 451000000u);
    ParseRepeaterReply("DEV_HIGH7,2300,9;", r);
    EXPECT_EQ(r.Value(17, 0), 2300);

    // The 64 numbers do not fill rows 7 to 14 row by row: that would put number 33, counted from
    // 0, at row 7 + 33 / 8 = 11, point 1, but it belongs at row 12, point 0.
    std::string sql = "SQL";
    for (int i = 0; i < 64; ++i)
        sql += (i ? "," : "") + std::to_string(500 + i);
    ParseRepeaterReply(sql, r);
    EXPECT_EQ(r.Value(12, 0), 533);   // number 33: grid row 12, column 1
    EXPECT_EQ(r.Value(7, 0), 500);
    EXPECT_EQ(r.Value(14, 7), 563);

    const REPEATER_TUNING_DATA before = r;
    ParseRepeaterReply("RSSI=5", r);
    EXPECT_EQ(r.bytes, before.bytes);
}

TEST(RepeaterTuningRecord, CellRules)
{
    struct Case
    {
        int row;
        const char16_t* typed;
        const char16_t* kept;   // null: refused
    };
    // Rows 1, 4 and 16 pull a number above their limit down to it, while rows 9 and 17 refuse one
    // above 65535. Negative input is refused. Frequency rows refuse what exceeds 32 bits of hertz:
    // 4295 MHz is 4295000000, above 4294967295.
    const Case cases[] = {
        {1, u"70000", u"65535"},  {1, u"-1", nullptr},      {4, u"5000", u"4095"},    {16, u"4096", u"4095"},
        {9, u"-3", nullptr},      {9, u"70000", nullptr},   {9, u"65535", u"65535"},  {15, u"65535", u"65535"},
        {17, u"65536", nullptr},  {2, u"154.98500049", u"154.98500049"}, {3, u"4295", nullptr}, {2, u"-1", nullptr},
    };
    for (const Case& c : cases) {
        const auto kept = TypedCellText(c.typed, c.row);
        if (c.kept == nullptr)
            EXPECT_FALSE(kept) << c.row;
        else
            EXPECT_EQ(kept.value_or(u"?"), c.kept) << c.row;
    }
    // Hertz are rounded to the nearest whole number with halves going up: 154985000.49 gives
    // 154985000 and 154985000.5 gives 154985001. By the same rule 4294967295.5 would become
    // 4294967296, which no longer fits, so it is refused.
    EXPECT_EQ(MhzTextToHz(u"154.98500049"), 154985000u);
    EXPECT_EQ(MhzTextToHz(u"154.9850005"), 154985001u);
    EXPECT_EQ(MhzTextToHz(u"4294.967295"), 4294967295u);
    EXPECT_FALSE(MhzTextToHz(u"4294.9672955"));

    REPEATER_TUNING_DATA r;
    StoreCell(r, 2, 3, u"154.9850005");
    EXPECT_EQ(r.RxHz(2), 154985001u);
    StoreCell(r, 9, 1, u"123");
    EXPECT_EQ(r.Value(9, 0), 123);
    r.SetValue(4, 0, 5000);   // a reply is taken as it came; the grid shows the limit
    EXPECT_EQ(CellText(r, 4, 1), u"4095");
    r.SetClock(70000);
    EXPECT_EQ(CellText(r, 1, 1), u"65535");
}

TEST(RepeaterTuningRecord, DefaultsByBand)
{
    struct Case
    {
        double maxMhz;
        std::uint32_t clock;
        std::uint32_t rx0;
        std::uint16_t row4point0;
        std::uint16_t row16point7;
    };
    // The 450 MHz set belongs to an upper limit of 520 alone among these cases; both 519.9 and 900
    // take the 400 MHz set, so the choice is no simple threshold.
    const Case cases[] = {
        {174.0, 1470, 136025000, 880, 1488},
        {470.0, 1424, 400080000, 925, 1536},
        {520.0, 1424, 450080000, 925, 1536},
        {519.9, 1424, 400080000, 925, 1536},
        {900.0, 1424, 400080000, 925, 1536},
    };
    for (const Case& c : cases) {
        const REPEATER_TUNING_DATA r = DefaultRecord(c.maxMhz);
        EXPECT_EQ(r.Clock(), c.clock) << c.maxMhz;
        EXPECT_EQ(r.RxHz(0), c.rx0) << c.maxMhz;
        EXPECT_EQ(r.Value(4, 0), c.row4point0) << c.maxMhz;
        EXPECT_EQ(r.Value(16, 7), c.row16point7) << c.maxMhz;
        // Every value lies within its row's limit.
        for (int row = 4; row <= 17; ++row)
            for (int col = 1; col <= 8; ++col)
                EXPECT_EQ(ClampCellText(CellText(r, row, col), row), CellText(r, row, col));
    }
    EXPECT_EQ(DefaultRecord(174).TxHz(2), 148665000u);
    EXPECT_EQ(DefaultRecord(174).Value(16, 0), 1472);
    EXPECT_EQ(DefaultRecord(470).Value(4, 7), 1255);
    EXPECT_EQ(DefaultRecord(520).TxHz(7), 520000000u);
}

// The link worker's connect time-out.
constexpr int kConnectTimeoutMs = REPEATER_LINK_TIMING_DATA{}.connectTimeoutMs;

std::vector<std::string> WithoutHeartbeats(std::vector<std::string> lines)
{
    std::erase_if(lines, [](const std::string& s) { return s.starts_with("HEARTBEAT"); });
    return lines;
}

TEST(RepeaterTuningWrite, LinesInOrder)
{
    RepeaterPeer peer;
    BaseSock link;  // the link's own timings
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    REPEATER_TUNING_DATA r = DefaultRecord(470);
    r.SetValue(16, 2, 1600);
    std::vector<int> positions;
    WRITE_HOOKS_DATA hooks;
    hooks.progress = [&](int p) { positions.push_back(p); };
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(WriteRecord(link, r, {.pauseScale = 0.05}, hooks), WriteEnd::Done);
    // About 16 s of pauses at full length; a twentieth here.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700));
    // WriteRecord can return before the peer has read the last line, so the test waits for MODE0.
    // The empty check comes first because back() needs an element.
    ASSERT_TRUE(peer.WaitFor([&] { return !peer.TestCommands().empty() && peer.TestCommands().back() == "MODE0;"; }));
    const std::vector<std::string> lines = peer.TestCommands();
    // The clock and SAVE0 make 2 lines, three blocks of 8 points plus a save 27, two deviation
    // blocks 18, squelch 64, then SAVE4 and MODE0: 113 in all.
    ASSERT_EQ(lines.size(), 2u + 3 * 9 + 2 * 9 + 64 + 1 + 1);
    EXPECT_EQ(lines[0], "CLOCK1424;");
    EXPECT_EQ(lines[1], "SAVE0;");
    EXPECT_EQ(lines[2], "BPF0,400080000,925;");
    EXPECT_EQ(lines[10], "SAVE1;");
    EXPECT_EQ(lines[11].substr(0, 17), "POWLOW0,400012500");
    EXPECT_EQ(lines[19], "SAVE2;");
    EXPECT_EQ(lines[28], "SAVE3;");
    // Seventeen characters stop one digit short of the full 400012500.
    EXPECT_EQ(lines[29].substr(0, 17), "DEV_LOW0,40001250");
    EXPECT_EQ(lines[37], "SAVE9;");
    // The deviation-high lines carry the row-16 DC offset.
    EXPECT_EQ(lines[40], "DEV_HIGH2,424012500,2400,1600;");
    EXPECT_EQ(lines[46], "SAVE10;");
    // Squelch: first number 0, group, level flag and number, point, Rx.
    EXPECT_EQ(lines[47], "SQL0,0,1,1,0,400080000,430;");
    // Six full runs of eight points precede this line, so it is point 2 of the seventh.
    EXPECT_EQ(lines[47 + 8 * 6 + 2], "SQL0,1,1,9,2,424080000,295;");
    for (int i = 47; i < 47 + 64; ++i)
        EXPECT_TRUE(lines[static_cast<std::size_t>(i)].starts_with("SQL0,")) << i;
    EXPECT_EQ(lines[111], "SAVE4;");
    EXPECT_EQ(lines[112], "MODE0;");
    std::vector<int> expected;
    for (int p = 1; p <= 14; ++p)
        expected.push_back(p);
    EXPECT_EQ(positions, expected);
}

TEST(RepeaterTuningWrite, StopsWhereTheLinkFails)
{
    RepeaterPeer peer;
    BaseSock link;  // the link's own timings
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    WRITE_HOOKS_DATA hooks;
    std::atomic<bool> cancel{false};
    hooks.cancel = &cancel;
    // The link drops as the deviation-high lines begin.
    hooks.progress = [&](int p) {
        // Closing from inside the hook takes the link away while WriteRecord is still running; the
        // next lines then have nowhere to go.
        if (p == 5)
            link.Close();
    };
    const WriteEnd end = WriteRecord(link, DefaultRecord(470), {.pauseScale = 0.05}, hooks);
    EXPECT_EQ(end, WriteEnd::LinkDown);
    // Once the peer has seen the close, no sent line is still on its way, which the checks for
    // absent lines depend on.
    ASSERT_TRUE(peer.WaitForClientClose());
    const std::vector<std::string> lines = WithoutHeartbeats(peer.TestCommands());
    for (const char* save : {"SAVE0;", "SAVE1;", "SAVE2;", "SAVE3;", "SAVE9;"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), save), lines.end()) << save;
    for (const std::string& l : lines) {
        EXPECT_FALSE(l.starts_with("SQL")) << l;
        EXPECT_FALSE(l.starts_with("MODE")) << l;
        EXPECT_NE(l, "SAVE10;");
    }

    // A cancel stops between two lines the same way.
    RepeaterPeer second;
    BaseSock link2;
    ASSERT_TRUE(link2.Create());
    ASSERT_TRUE(link2.Connect(u"127.0.0.1", second.Port(), kConnectTimeoutMs));
    std::atomic<bool> cancel2{false};
    WRITE_HOOKS_DATA hooks2;
    hooks2.cancel = &cancel2;
    hooks2.progress = [&](int p) {
        // Position 2 is reported after SAVE1, and the flag is seen before another line goes out,
        // so SAVE1 stays the last.
        if (p == 2)
            cancel2 = true;
    };
    EXPECT_EQ(WriteRecord(link2, DefaultRecord(470), {.pauseScale = 0.05}, hooks2), WriteEnd::Cancelled);
    link2.Close();
    ASSERT_TRUE(second.WaitForClientClose());
    const std::vector<std::string> lines2 = second.TestCommands();
    ASSERT_FALSE(lines2.empty());
    EXPECT_EQ(lines2.back(), "SAVE1;");
}

} // namespace
