// The test mode's command link against the simulated radio: the traffic
// lines, the reply checks, the failure stop of alignment mode, the start with
// its block checks and the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextIdsShared.h"
#include "radiolink/RadioComm.h"
#include "shell/MainFrame.h"
#include "support/RadioSimulator.h"
#include "tuning/TestModeLink.h"
#include "tuning/TuningFixture.h"

namespace {

using namespace tuning_test;
using Bytes = std::vector<std::uint8_t>;

// Each test drives a CTestModeLink against the simulated radio and judges it from three sides: the
// traffic lines caught by the log sink, the message texts recorded by the scripted prompts, and
// the requests the simulator received. SetUp connects the sink and the stop counter before a test
// sends anything. Tests that call Transact or ExitTestMode directly open the volume first, while
// the StartTestMode tests leave it closed because starting opens it.
class TestModeLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_RadioPresent = true;
        link.SetLogSink([this](const std::string& line) { lines.push_back(line); });
        link.SetAlignmentStopped([this] { ++stops; });
    }
    void TearDown() override { g_RadioPresent = m_present; }

    // The texts of the message boxes shown so far.
    std::vector<QString> Messages() const
    {
        std::vector<QString> out;
        for (const auto& q : prompts.Questions())
            out.push_back(q.message.text);
        return out;
    }
    void OpenVolume() { ASSERT_TRUE(OpenRadioDevice(sim.Radio().Path())); }

    // Taken while the fixture is constructed, before SetUp overwrites the global, so TearDown can
    // put back the earlier value.
    bool m_present = g_RadioPresent;
    LanguageScope language;
    ScriptedPrompts prompts;
    CScopedRadioSimulator sim{"/dev/sdb", 0};
    CTestModeLink link;
    std::vector<std::string> lines;
    int stops = 0;
};

TEST_F(TestModeLinkTest, TrafficLinesOfBothDirections)
{
    OpenVolume();
    // The first payload byte is the status, and 0 means success; the remaining 299 bytes only make
    // the reply long.
    sim.Radio().SetCommandHandler(TestCommand::kMeasure, [](std::span<const std::uint8_t>) {
        Bytes reply(300, 0xAB);
        reply[0] = 0;
        return reply;
    });
    ASSERT_TRUE(link.Transact(TestCommand::kChannel, {3}));
    ASSERT_EQ(lines.size(), 2u);
    // A line holds direction, code, payload length and payload in hex, ended by CR LF. The reply
    // code is the request code with bit 15 set, so 0x0104 is answered by 0x8104.
    EXPECT_EQ(lines[0], "S:0x0104  0x01  03\r\n");
    EXPECT_EQ(lines[1], "R:0x8104  0x01  00\r\n");

    lines.clear();
    const Bytes big(300, 0x5A);
    ASSERT_TRUE(link.Transact(TestCommand::kWriteValue, std::span<const std::uint8_t>(big)));
    ASSERT_EQ(lines.size(), 2u);
    // A sent length of 300 is written as 0x12C, three digits, which makes the prefix 17
    // characters. The payload adds two digits for each byte, and CR LF adds two more characters.
    EXPECT_EQ(lines[0].substr(0, 17), "S:0x010E  0x12C  ");
    EXPECT_EQ(lines[0].size(), 17u + 600 + 2);

    lines.clear();
    CTestModeLink::Reply reply;
    ASSERT_TRUE(link.Transact(TestCommand::kMeasure, {2}, &reply));
    ASSERT_EQ(lines.size(), 2u);
    // A received length is padded to whole bytes, 0x012C instead of 0x12C, so this prefix is one
    // character longer than the sent one.
    EXPECT_EQ(lines[1].substr(0, 18), "R:0x8113  0x012C  ");
    // The status byte stays in the payload handed back: all 300 bytes arrive, not 299.
    EXPECT_EQ(reply.payload.size(), 300u);
    EXPECT_TRUE(Messages().empty());
}

// The volume is open here, so it is the presence flag alone that stops the command before anything
// reaches the wire or the log.
TEST_F(TestModeLinkTest, NoRadioSendsAndLogsNothing)
{
    OpenVolume();
    g_RadioPresent = false;
    EXPECT_FALSE(link.Transact(TestCommand::kPattern, {1}));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(sim.Radio().Requests().empty());
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
}

TEST_F(TestModeLinkTest, WrongRepliesFail)
{
    OpenVolume();
    const struct
    {
        const char* name;
        std::function<void(CSimulatedRadio&)> arrange;
        // The least number of payload bytes the caller needs. The last case leaves the radio's
        // normal reply alone and fails only because 4 bytes are asked for.
        std::size_t minReply;
    } cases[] = {
        {"code without bit 15", [](CSimulatedRadio& r) { r.SetReplyCode(TestCommand::kMode, TestCommand::kMode); }, 1},
        {"other reply code", [](CSimulatedRadio& r) { r.SetReplyCode(TestCommand::kMode, 0x8105); }, 1},
        {"empty reply",
         [](CSimulatedRadio& r) { r.SetCommandHandler(TestCommand::kMode, [](auto) { return Bytes{}; }); }, 1},
        {"status 1", [](CSimulatedRadio& r) { r.SetTestStatus(TestCommand::kMode, 1); }, 1},
        {"status 2", [](CSimulatedRadio& r) { r.SetTestStatus(TestCommand::kMode, 2); }, 1},
        {"shorter than read", [](CSimulatedRadio&) {}, 4},
    };
    for (const auto& c : cases) {
        CSimulatedRadio& radio = sim.Radio();
        // The cases share one simulator, so the reply code, handler and status set by earlier
        // cases are undone first. Otherwise a case could fail for its predecessor's reason and
        // prove nothing.
        radio.SetReplyCode(TestCommand::kMode, -1);
        radio.SetCommandHandler(TestCommand::kMode, {});
        radio.SetTestStatus(TestCommand::kMode, 0);
        c.arrange(radio);
        prompts.Clear();
        EXPECT_FALSE(link.Transact(TestCommand::kMode, {1}, nullptr, true, c.minReply)) << c.name;
        EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)}) << c.name;
    }
    // Without the error display nothing is shown.
    prompts.Clear();
    EXPECT_FALSE(link.Transact(TestCommand::kMode, {1}, nullptr, false, 4));
    EXPECT_TRUE(Messages().empty());
    // None of these failures happened in alignment mode, so the stop callback must not have run.
    EXPECT_EQ(stops, 0);
}

TEST_F(TestModeLinkTest, FailureInAlignmentModeLeavesItOnce)
{
    OpenVolume();
    sim.Radio().SetTestStatus(TestCommand::kWriteValue, 1);
    // The leave command fails too: still one stop, one message.
    sim.Radio().SetTestStatus(TestCommand::kLeaveAlignment, 1);
    link.SetAlignmentMode(true);
    EXPECT_FALSE(link.Transact(TestCommand::kWriteValue, {0x10, 0x00}));
    EXPECT_FALSE(link.AlignmentMode());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    // The refused write is followed by the leave command, which the link sends by itself. A third
    // request, or a second stop, would mean that the refused leave command was treated as another
    // failure in alignment mode.
    EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x010E, 0x0112}));
    EXPECT_EQ(sim.Radio().RequestPayloads(TestCommand::kLeaveAlignment), (std::vector<Bytes>{{1}}));

    // Out of alignment mode a failure sends nothing more.
    EXPECT_FALSE(link.Transact(TestCommand::kWriteValue, {0x10, 0x00}, nullptr, false));
    // The two earlier requests plus this write; no leave command follows it.
    EXPECT_EQ(sim.Radio().Requests().size(), 3u);
    EXPECT_EQ(stops, 1);
}

TEST_F(TestModeLinkTest, StartReadsChannelsAndTones)
{
    // The block holds 16 receive tones and then 16 transmit tones, two bytes each with the low
    // byte first. Transmit tone 3 therefore sits at 32 + 2 * 3 = 38, and untouched entries read
    // 0xFFFF.
    Bytes tones(64, 0xFF);
    tones[0] = 0x34;
    tones[1] = 0x12;   // receive tone 0
    tones[32 + 6] = 0x78;
    tones[32 + 7] = 0x56;   // transmit tone 3
    sim.Radio().SetTestTones(tones);
    ASSERT_TRUE(link.StartTestMode());
    EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x0101, 0x0102, 0x0103}));
    EXPECT_NE(g_hRadioDevice.load(), kInvalidRadioHandle);
    EXPECT_EQ(link.Channels().RxHz(0), 401000000u);
    EXPECT_EQ(link.Channels().TxHz(15), 466000000u);
    EXPECT_EQ(link.Channels().ChannelNumber(7), 8);
    EXPECT_EQ(link.Tones().rxTone[0], 0x1234);
    EXPECT_EQ(link.Tones().txTone[3], 0x5678);
    EXPECT_EQ(link.Tones().rxTone[1], 0xFFFF);
    EXPECT_TRUE(Messages().empty());
    // Three commands, each logged once as sent and once as received.
    EXPECT_EQ(lines.size(), 6u);

    link.ExitTestMode();
    EXPECT_EQ(sim.Radio().Requests().back(), TestCommand::kExit);
    EXPECT_EQ(g_hRadioDevice.load(), kInvalidRadioHandle);
}

// A cleared presence flag and a volume that cannot be opened end alike: the no-radio message
// instead of the communication one, and not a byte on the wire.
TEST_F(TestModeLinkTest, StartWithoutARadio)
{
    g_RadioPresent = false;
    EXPECT_FALSE(link.StartTestMode());
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwNoRadio)});
    EXPECT_TRUE(sim.Radio().Wire().empty());

    // Present, but the volume cannot be opened.
    prompts.Clear();
    g_RadioPresent = true;
    sim.Radio().Unplug();
    EXPECT_FALSE(link.StartTestMode());
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwNoRadio)});
    EXPECT_TRUE(sim.Radio().Wire().empty());
}

TEST_F(TestModeLinkTest, StartRefusesWrongBlocks)
{
    const struct
    {
        const char* name;
        std::function<void(CSimulatedRadio&)> arrange;
        // The requests expected before the start gives up. It stops at the first bad reply, so a
        // wrong channel block means that the tones are not requested.
        std::vector<std::uint16_t> sent;
    } cases[] = {
        {"channel length field", [](CSimulatedRadio& r) { r.SetTestLengthField(0x0102, 1154); },
         {0x0101, 0x0102}},
        {"tone length field", [](CSimulatedRadio& r) { r.SetTestLengthField(0x0103, 66); },
         {0x0101, 0x0102, 0x0103}},
        {"channel block short of its length field",
         [](CSimulatedRadio& r) {
             // After the status come the length bytes 0x83 0x04, low byte first 0x0483 or 1155,
             // but only three data bytes follow.
             r.SetCommandHandler(0x0102, [](auto) { return Bytes{0, 0x83, 0x04, 1, 2, 3}; });
         },
         {0x0101, 0x0102}},
        {"tone reply without a length field",
         [](CSimulatedRadio& r) { r.SetCommandHandler(0x0103, [](auto) { return Bytes{0, 67}; }); },
         {0x0101, 0x0102, 0x0103}},
        {"status 2 on entering", [](CSimulatedRadio& r) { r.SetTestStatus(0x0101, 2); }, {0x0101}},
    };
    for (const auto& c : cases) {
        // A separate simulator and link for each case keep the request list and link state free of
        // earlier cases; only the prompts are shared, hence the Clear.
        CScopedRadioSimulator own{"/dev/sdc", 0};
        c.arrange(own.Radio());
        prompts.Clear();
        CTestModeLink fresh;
        EXPECT_FALSE(fresh.StartTestMode()) << c.name;
        EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)}) << c.name;
        EXPECT_EQ(own.Radio().Requests(), c.sent) << c.name;
    }
}

// A refused exit still closes the device handle, and unlike a failed start it shows no message.
TEST_F(TestModeLinkTest, ExitClosesEvenWhenItFails)
{
    OpenVolume();
    sim.Radio().SetTestStatus(TestCommand::kExit, 1);
    link.ExitTestMode();
    EXPECT_EQ(sim.Radio().Requests(), std::vector<std::uint16_t>{TestCommand::kExit});
    EXPECT_EQ(g_hRadioDevice.load(), kInvalidRadioHandle);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
