// The loader's TFTP server against the test client on the loopback address.
#include "repeater/TftpServer.h"
#include "support/SmallFileSystem.h"
#include "support/TempDir.h"
#include "support/TftpTestClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = TftpTestClient::Bytes;

template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 3000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

// The loader side: which names the current step fetches, where an upload
// goes, and what the server reported.
class FakeLoaderFiles : public ITftpFiles
{
public:
    std::string ExpectedFilePath(const std::string& name) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = expected.find(name);
        return it == expected.end() ? std::string() : it->second;
    }
    std::string UploadPath() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return upload;
    }
    void FileSent(const std::string& path) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        sent.push_back(path);
    }
    void TransferStarted(const std::string& path, int blocks) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        startedPath = path;
        startedBlocks = blocks;
    }
    void TransferProgress(int block) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        lastProgress = block;
    }
    void TransferFinished() override { ++finished; }
    void BindFailed(std::uint16_t port) override
    {
        failedPort = port;
        ++bindFailures;
    }
    std::vector<std::string> Sent()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return sent;
    }

    std::mutex m_lock;
    std::map<std::string, std::string> expected;
    std::string upload;
    std::vector<std::string> sent;
    std::string startedPath;
    int startedBlocks = -1;
    int lastProgress = 0;
    std::atomic<int> finished{0};
    std::atomic<int> bindFailures{0};
    std::atomic<int> failedPort{-1};
};

Bytes Pattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>((i * 7 + i / 512) & 0xFF);
    return b;
}

// Bytes that differ between any two blocks, also 65535 or 65536 blocks
// apart, so a block delivered in the wrong place shows.
Bytes MixedPattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t x = (i / 8 + 1) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        for (std::size_t k = 0; k < 8 && i + k < n; ++k)
            b[i + k] = static_cast<std::uint8_t>(x >> (8 * k));
    }
    return b;
}

void WriteFile(const std::filesystem::path& p, const Bytes& b)
{
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                             static_cast<std::streamsize>(b.size()));
}

Bytes ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class TftpServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenLoaderLog((dir / "log.txt").u16string()));
        timing.ackWaitMs = 150;
        timing.rebindWaitMs = 50;
    }
    void TearDown() override
    {
        server.reset();
        CloseLoaderLog();
    }
    CTftpServer& Start()
    {
        server = std::make_unique<CTftpServer>(files, timing);
        EXPECT_TRUE(server->Start(0, true));
        EXPECT_TRUE(WaitUntil([&] { return server->IsReady(); }));
        return *server;
    }
    std::string Log() { return ReadText(dir / "log.txt"); }
    // A file beside the test that the current step fetches under its name.
    std::string Offer(const std::string& name, const Bytes& content)
    {
        const auto path = dir / name;
        WriteFile(path, content);
        files.expected[name] = path.string();
        return path.string();
    }

    TempDir dir;
    FakeLoaderFiles files;
    TFTP_TIMING_DATA timing;
    std::unique_ptr<CTftpServer> server;
};

TEST(TftpPackets, BuildersGiveTheWireBytes)
{
    EXPECT_EQ(tftp::BuildAck(0x1234), (Bytes{0, 4, 0x12, 0x34}));
    const std::uint8_t three[] = {9, 8, 7};
    EXPECT_EQ(tftp::BuildData(0x0102, three, 3), (Bytes{0, 3, 1, 2, 9, 8, 7}));
    EXPECT_EQ(tftp::BuildData(7, nullptr, 0), (Bytes{0, 3, 0, 7}));
    const Bytes error = tftp::BuildError(4, "llegal TFTP operation");
    ASSERT_EQ(error.size(), 5u + 21u);
    EXPECT_EQ(Bytes(error.begin(), error.begin() + 4), (Bytes{0, 5, 0, 4}));
    EXPECT_EQ(std::string(error.begin() + 4, error.end() - 1), "llegal TFTP operation");
    EXPECT_EQ(error.back(), 0);
}

TEST(TftpPackets, BlockNumbersWrapByTheClientsRule)
{
    const struct
    {
        std::uint64_t n;
        std::uint16_t wrapTo0;
        std::uint16_t wrapTo1;
    } cases[] = {
        {1, 1, 1},          {65535, 65535, 65535}, {65536, 0, 1},      {65537, 1, 2},
        {131070, 65534, 65535}, {131071, 65535, 1}, {131072, 0, 2},   {131073, 1, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tftp::WireBlock(c.n, 0), c.wrapTo0) << c.n;
        EXPECT_EQ(tftp::WireBlock(c.n, 1), c.wrapTo1) << c.n;
        EXPECT_EQ(TftpTestClient::WireBlock(c.n, 0), c.wrapTo0) << c.n;
        EXPECT_EQ(TftpTestClient::WireBlock(c.n, 1), c.wrapTo1) << c.n;
    }
}

TEST_F(TftpServerTest, AnythingButARequestAtTheServerPortGetsError4)
{
    Start();
    const std::vector<Bytes> packets = {
        {0, 3, 0, 1, 'x'},     // DATA
        {0, 4, 0, 1},          // ACK
        {0, 5, 0, 1, 0},       // ERROR
        {1, 1, 'a', 0},        // first byte not 0
        {0},                   // one byte
        {0, 9, 'a', 0},        // unknown opcode
    };
    for (const Bytes& p : packets) {
        TftpTestClient client(server->BoundPort());
        client.SendToServer(p);
        Bytes in;
        std::uint16_t from = 0;
        ASSERT_TRUE(client.Receive(in, 1000, &from)) << "packet size " << p.size();
        EXPECT_EQ(from, server->BoundPort());
        EXPECT_EQ(TftpTestClient::Word(in, 0), 5);
        EXPECT_EQ(TftpTestClient::Word(in, 2), 4);
        EXPECT_EQ(std::string(in.begin() + 4, in.end() - 1), "llegal TFTP operation");
    }
}

TEST_F(TftpServerTest, RequestsTheStepDoesNotExpectGetNoAnswer)
{
    Offer("u-boot_R004.bin", Pattern(100));
    files.expected["missing.bin"] = (dir / "missing.bin").string();
    Start();
    for (const std::string name : {"other.bin", "", "missing.bin", "../u-boot_R004.bin"}) {
        TftpTestClient client(server->BoundPort());
        const auto r = client.Get(name, {}, 300);
        EXPECT_TRUE(r.blockSizes.empty()) << name;
        EXPECT_EQ(r.errorCode, -1) << name;
        EXPECT_TRUE(server->IsIdle()) << name;
    }
    // No upload is awaited: a write request gets no answer either.
    TftpTestClient client(server->BoundPort());
    EXPECT_FALSE(client.Put("chcu_config.ini", Pattern(10), {}, 300).accepted);
    EXPECT_TRUE(files.Sent().empty());
}

TEST_F(TftpServerTest, AFileGoesOutInBlocksAndIsMarkedSentAfterTheLastAck)
{
    const Bytes content = Pattern(1024);
    const std::string path = Offer("fpga_R1.00.010.rbf", content);
    Start();
    TftpTestClient client(server->BoundPort());
    const auto r = client.Get("fpga_R1.00.010.rbf");
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.blockSizes, (std::vector<std::size_t>{512, 512, 0}));
    EXPECT_EQ(r.blockNumbers, (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(r.data, content);
    EXPECT_NE(r.transferPort, server->BoundPort());  // a socket of its own
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle() && !files.Sent().empty(); }));
    EXPECT_EQ(files.Sent(), (std::vector<std::string>{path}));
    EXPECT_EQ(files.startedPath, path);
    EXPECT_EQ(files.startedBlocks, 2);
    EXPECT_EQ(files.lastProgress, 3);
    EXPECT_EQ(files.finished.load(), 1);
    EXPECT_EQ(Count(Log(), "send " + path + " flen=1024 to 127.0.0.1\r\n"), 1);

    // A file of 1,300 bytes: 512, 512, 276.
    const Bytes odd = Pattern(1300);
    Offer("Linux_uImage_R1_2_03", odd);
    const auto r2 = TftpTestClient(server->BoundPort()).Get("Linux_uImage_R1_2_03");
    ASSERT_TRUE(r2.complete);
    EXPECT_EQ(r2.blockSizes, (std::vector<std::size_t>{512, 512, 276}));
    EXPECT_EQ(r2.data, odd);
}

TEST_F(TftpServerTest, RepeatedAcksAreToleratedTenTimesAndTheEleventhEndsTheTransfer)
{
    const Bytes content = Pattern(3000);  // blocks 1..5 of 512, block 6 of 440
    const std::string path = Offer("rootfs.jffs2", content);
    Start();
    {
        TftpTestClient::GetFaults f;
        f.repeatAckAtBlock = 5;  // ACK 4 again while block 5 is out
        f.repeatAckCount = 10;
        const auto r = TftpTestClient(server->BoundPort()).Get("rootfs.jffs2", f);
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.data, content);
        ASSERT_TRUE(WaitUntil([&] { return files.Sent().size() == 1; }));
        EXPECT_EQ(Count(Log(), "-----------block resend 4\r\n"), 10);
    }
    {
        TftpTestClient::GetFaults f;
        f.repeatAckAtBlock = 5;
        f.repeatAckCount = 11;
        const auto r = TftpTestClient(server->BoundPort()).Get("rootfs.jffs2", f, 500);
        EXPECT_FALSE(r.complete);
        EXPECT_EQ(r.blockNumbers.back(), 5);  // nothing after the eleventh
        ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
        EXPECT_EQ(files.Sent().size(), 1u);  // not marked again
        EXPECT_EQ(Count(Log(), "-----------send error:" + path + "flen= 2560fsize= 3000\r\n"), 1);
    }
}

TEST_F(TftpServerTest, WithoutAnyAckABlockGoesOutFourTimesAndTheTransferEnds)
{
    Offer("ubl_R012.bin", Pattern(2000));
    Start();
    TftpTestClient::GetFaults f;
    f.withholdAcksFrom = 1;
    TftpTestClient client(server->BoundPort());
    const auto started = Clock::now();
    const auto r = client.Get("ubl_R012.bin", f, 700);
    ASSERT_EQ(r.blockNumbers, (std::vector<std::uint16_t>{1, 1, 1, 1}));
    for (std::size_t i = 1; i < r.arrivalMs.size(); ++i)
        EXPECT_GE(r.arrivalMs[i] - r.arrivalMs[i - 1], timing.ackWaitMs - 20) << i;
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    const auto idleAfter = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    EXPECT_GE(idleAfter, 4 * timing.ackWaitMs - 40);
    EXPECT_EQ(Count(Log(), "-----------time out \r\n"), 1);
    EXPECT_TRUE(files.Sent().empty());
}

TEST_F(TftpServerTest, OnlyTheAckOfTheLastBlockMarksTheFileSent)
{
    const Bytes content = Pattern(1024);  // blocks of 512, 512 and 0
    const std::string path = Offer("fpga_R1.00.010.rbf", content);
    Start();
    // A repeated ACK of block 2 while the last block is out is a duplicate.
    TftpTestClient::GetFaults f;
    f.repeatAckAtBlock = 3;
    f.repeatAckCount = 2;
    const auto r = TftpTestClient(server->BoundPort()).Get("fpga_R1.00.010.rbf", f);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.data, content);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle() && files.Sent().size() == 1; }));
    EXPECT_EQ(Count(Log(), "error2"), 0);

    // Every byte read but the last block never ACKed: not sent.
    f = {};
    f.withholdAcksFrom = 3;
    const auto r2 = TftpTestClient(server->BoundPort()).Get("fpga_R1.00.010.rbf", f, 4 * timing.ackWaitMs + 200);
    EXPECT_EQ(r2.data, content);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_EQ(files.Sent().size(), 1u);
    EXPECT_EQ(Count(Log(), "-----------time out \r\n"), 1);
    EXPECT_EQ(Count(Log(), "-----------send error:" + path + "flen= 1024fsize= 1024\r\n"), 1);
}

// Root file system images past the wrap of the block number, to clients of
// either rule, each with a repeated ACK of block 65535 after the server
// moved on to the block after it. The four transfers run side by side, each
// with a server of its own.
TEST_F(TftpServerTest, ImagesPastTheBlockNumberWrapGoOutWholeToClientsOfEitherRule)
{
    constexpr std::size_t kMiB = 1024 * 1024;
    const Bytes small = MixedPattern(33 * kMiB + 100);
    const Bytes large = MixedPattern(40 * kMiB);
    WriteFile(dir / "jffs2_R1.00.001.img", small);
    WriteFile(dir / "jffs2_R1.00.002.img", large);
    struct Case
    {
        const Bytes* content;
        std::string name;
        int wrapTo;
        FakeLoaderFiles files;
        std::unique_ptr<CTftpServer> server;
        TftpTestClient::GetResult result;
    };
    Case cases[] = {{&small, "jffs2_R1.00.001.img", 0, {}, {}, {}},
                    {&small, "jffs2_R1.00.001.img", 1, {}, {}, {}},
                    {&large, "jffs2_R1.00.002.img", 0, {}, {}, {}},
                    {&large, "jffs2_R1.00.002.img", 1, {}, {}, {}}};
    // A busy machine must not bring a resend, nor a probe with the other wrap
    // number between a client's repeated ACK and its real one.
    timing.ackWaitMs = 10000;
    timing.wrapProbeMs = 1000;
    timing.wrapProbeMinMs = 1000;
    std::vector<std::thread> clients;
    for (Case& c : cases) {
        c.files.expected[c.name] = (dir / c.name).string();
        c.server = std::make_unique<CTftpServer>(c.files, timing);
        ASSERT_TRUE(c.server->Start(0, true));
        ASSERT_TRUE(WaitUntil([&] { return c.server->IsReady(); }));
        clients.emplace_back([&c] {
            TftpTestClient::GetFaults f;
            f.wrapTo = c.wrapTo;
            f.repeatAckAtBlock = 65536;
            f.repeatAckCount = 2;
            c.result = TftpTestClient(c.server->BoundPort()).Get(c.name, f);
        });
    }
    for (std::thread& t : clients)
        t.join();
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.content->size() << " bytes, wrap to " << c.wrapTo);
        const auto& r = c.result;
        ASSERT_TRUE(r.complete);
        EXPECT_TRUE(r.data == *c.content) << r.data.size() << " of " << c.content->size() << " bytes";
        const std::size_t blocks = c.content->size() / 512 + 1;
        // Block 65536 goes out as 0 first; a client wrapping to 1 turns it
        // down and then gets it as 1.
        ASSERT_GE(r.blockNumbers.size(), 65537u);
        EXPECT_EQ(r.blockNumbers[65534], 65535);
        EXPECT_EQ(r.blockNumbers[65535], 0);
        EXPECT_EQ(r.blockNumbers[65536], 1);  // the next block, or the same one as 1
        EXPECT_EQ(r.turnedDown, c.wrapTo);
        EXPECT_EQ(r.blockNumbers.size(), blocks + static_cast<std::size_t>(c.wrapTo));
        EXPECT_EQ(r.blockNumbers.back(), TftpTestClient::WireBlock(blocks, c.wrapTo));
        ASSERT_TRUE(WaitUntil([&] { return c.server->IsIdle(); }));
        EXPECT_EQ(c.files.Sent(), (std::vector<std::string>{(dir / c.name).string()}));
        c.server.reset();
    }
    // Per transfer two repeated ACKs of 65535, and the turn-down of block 0
    // by a client wrapping to 1.
    const std::string log = Log();
    EXPECT_EQ(Count(log, "-----------block resend 65535\r\n"), 4 * 2 + 2);
    for (const int i : {0, 2}) {
        const Case& c = cases[i];
        EXPECT_EQ(Count(log, "send " + (dir / c.name).string() + " flen=" + std::to_string(c.content->size()) +
                                 " to 127.0.0.1\r\n"),
                  2)
            << c.name;
    }
    EXPECT_EQ(Count(log, "error"), 0);
}

TEST_F(TftpServerTest, APeerSendingAnythingButTheAcksLosesItsTransferAfterTheWait)
{
    Offer("Linux_uImage_R1_2_03", Pattern(5000));
    Start();
    TftpTestClient client(server->BoundPort());
    const auto started = Clock::now();
    client.SendToServer(TftpTestClient::Request(1, "Linux_uImage_R1_2_03"));
    Bytes in;
    std::uint16_t port = 0;
    ASSERT_TRUE(client.Receive(in, 1000, &port));
    // Junk from the peer's own port every few milliseconds: datagrams that
    // are no ACK, too short, or an ACK with only an opcode.
    const std::vector<Bytes> junk = {{0, 3, 0, 1, 'x'}, {0, 9, 1, 2}, {0}, {0, 4}, {7, 7, 7, 7}};
    std::vector<std::uint16_t> data{TftpTestClient::Word(in, 2)};
    std::size_t next = 0;
    while (!server->IsIdle() && Clock::now() - started < std::chrono::milliseconds(20 * timing.ackWaitMs)) {
        client.Send(junk[next++ % junk.size()], port);
        if (client.Receive(in, 5) && TftpTestClient::Word(in, 0) == 3)
            data.push_back(TftpTestClient::Word(in, 2));
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    ASSERT_TRUE(server->IsIdle());
    EXPECT_GE(ms, 4 * timing.ackWaitMs - 40);
    EXPECT_LE(ms, 4 * timing.ackWaitMs + 400);
    EXPECT_EQ(data, (std::vector<std::uint16_t>{1, 1, 1, 1}));  // block 1 and its three resends
    EXPECT_EQ(Count(Log(), "-----------time out \r\n"), 1);
    EXPECT_TRUE(files.Sent().empty());

    // The slot is free for the next request.
    const auto r = TftpTestClient(server->BoundPort()).Get("Linux_uImage_R1_2_03");
    EXPECT_TRUE(r.complete);
}

TEST_F(TftpServerTest, ASecondRequestDuringATransferIsIgnored)
{
    Offer("arm_app_R1.00.001", Pattern(1500));
    Start();
    TftpTestClient first(server->BoundPort());
    first.SendToServer(TftpTestClient::Request(1, "arm_app_R1.00.001"));
    Bytes in;
    std::uint16_t port = 0;
    ASSERT_TRUE(first.Receive(in, 1000, &port));
    EXPECT_FALSE(server->IsIdle());

    TftpTestClient second(server->BoundPort());
    second.SendToServer(TftpTestClient::Request(1, "arm_app_R1.00.001"));
    EXPECT_FALSE(second.Receive(in, 300));

    // The first transfer goes on to its end.
    // (Block 1 was sent again meanwhile, as nothing ACKed it.)
    first.Send(TftpTestClient::Ack(1), port);
    while (first.Receive(in, 1000) && TftpTestClient::Word(in, 2) == 1) {
    }
    EXPECT_EQ(TftpTestClient::Word(in, 0), 3);
    EXPECT_EQ(TftpTestClient::Word(in, 2), 2);
}

TEST_F(TftpServerTest, DatagramsFromAnotherPortDoNotSteerATransfer)
{
    const Bytes content = Pattern(2100);
    Offer("dsp_R1.00.001.out", content);
    Start();
    TftpTestClient::GetFaults f;
    f.foreignAckFirst = true;  // a foreign port ACKs a block five ahead before each real ACK
    const auto r = TftpTestClient(server->BoundPort()).Get("dsp_R1.00.001.out", f);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.data, content);
    EXPECT_EQ(Count(Log(), "error1"), 0);
}

TEST_F(TftpServerTest, AnUploadIsStoredOnceWhileTheCheckWaitsForIt)
{
    const auto target = dir / "arm_app_R1.00.001_chcu_config.ini";
    files.upload = target.string();
    Start();
    const Bytes content = Pattern(1300);
    TftpTestClient::PutFaults f;
    f.repeatBlock = 2;  // block 2 arrives twice: written once, ACKed again
    const auto r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", content, f);
    ASSERT_TRUE(r.accepted);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.acks, (std::vector<std::uint16_t>{1, 2, 2, 3}));
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_EQ(ReadFile(target), content);
    EXPECT_EQ(Count(Log(), "received " + target.string() + " from 127.0.0.1\r\n"), 1);

    // A short first block ends the upload at once.
    const auto r2 = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", Pattern(20));
    ASSERT_TRUE(r2.complete);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_EQ(ReadFile(target), Pattern(20));
}

TEST_F(TftpServerTest, AStalledUploadRemovesItsPartialFileAndFreesTheServer)
{
    const auto target = dir / "up.ini";
    files.upload = target.string();
    Start();
    TftpTestClient::PutFaults f;
    f.stallAfter = 1;
    const auto started = Clock::now();
    const auto r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", Pattern(1300), f);
    EXPECT_TRUE(r.accepted);
    EXPECT_FALSE(r.complete);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count(),
              4 * timing.ackWaitMs - 40);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(Count(Log(), "received"), 0);
}

// The client that turns the block after the wrap down gets it with the
// other number after about a round trip of the transfer, not after the
// longest probe wait.
TEST_F(TftpServerTest, TheProbeAfterTheWrapWaitsAboutARoundTrip)
{
    const Bytes content = MixedPattern(33 * 1024 * 1024 + 700);
    Offer("jffs2_R1.00.001.img", content);
    timing.ackWaitMs = 20000;
    timing.wrapProbeMs = 5000;  // the most it may wait, before anything is measured
    timing.wrapProbeMinMs = 20;
    Start();
    TftpTestClient::GetFaults f;
    f.wrapTo = 1;
    const auto r = TftpTestClient(server->BoundPort()).Get("jffs2_R1.00.001.img", f);
    ASSERT_TRUE(r.complete);
    EXPECT_TRUE(r.data == content);
    ASSERT_GE(r.arrivalMs.size(), 65537u);
    EXPECT_EQ(r.blockNumbers[65535], 0);
    EXPECT_EQ(r.blockNumbers[65536], 1);
    // About a round trip (a few milliseconds here), far from the longest
    // wait even on a busy machine.
    EXPECT_LT(r.arrivalMs[65536] - r.arrivalMs[65535], 2500);
}

// A client that takes 0 after the block went out as 1 as well (its real ACK
// came later than the probe) may have taken that copy for the next block:
// the transfer ends with an ERROR instead of a file that may be wrong.
TEST_F(TftpServerTest, AClientTakingZeroAfterTheProbeLosesTheTransferNotItsData)
{
    const Bytes content = MixedPattern(33 * 1024 * 1024);
    Offer("jffs2_R1.00.001.img", content);
    timing.ackWaitMs = 10000;
    timing.wrapProbeMs = 50;
    timing.wrapProbeMinMs = 20;
    Start();
    TftpTestClient::GetFaults f;
    f.wrapTo = 0;
    f.repeatAckAtBlock = 65536;
    f.repeatAckCount = 1;
    f.delayAckAtBlock = 65536;
    f.delayAckMs = 400;
    const auto r = TftpTestClient(server->BoundPort()).Get("jffs2_R1.00.001.img", f);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.errorCode, 0);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_TRUE(files.Sent().empty());
    EXPECT_EQ(Count(Log(), "-----------wrap number doubt 0"), 1);
}

// Junk from the upload's peer (an unknown opcode, a DATA far ahead, a DATA
// of the wrong block, ACKs) does not keep the only transfer slot: only the
// next DATA block restarts the wait, so the upload ends after its resends.
TEST_F(TftpServerTest, JunkDuringAnUploadFreesTheSlotAfterTheWait)
{
    const auto target = dir / "arm_app_R1.00.001_chcu_config.ini";
    files.upload = target.string();
    Start();
    TftpTestClient client(server->BoundPort());
    client.SendToServer(TftpTestClient::Request(2, "chcu_config.ini"));
    Bytes in;
    std::uint16_t port = 0;
    ASSERT_TRUE(client.Receive(in, 1000, &port));
    ASSERT_EQ(in, TftpTestClient::Ack(0));
    const Bytes block1 = Pattern(512);
    client.Send(TftpTestClient::Data(1, block1.data(), block1.size()), port);
    ASSERT_TRUE(client.Receive(in, 1000));
    ASSERT_EQ(in, TftpTestClient::Ack(1));
    const auto started = Clock::now();
    const std::uint8_t x[3] = {'x', 'y', 'z'};
    const std::vector<Bytes> junk = {{0, 9, 1, 2}, TftpTestClient::Data(50, x, 3), TftpTestClient::Data(5, x, 3),
                                     TftpTestClient::Ack(1), TftpTestClient::Ack(0), {0, 3}};
    std::size_t next = 0;
    while (!server->IsIdle() && Clock::now() - started < std::chrono::milliseconds(20 * timing.ackWaitMs)) {
        client.Send(junk[next++ % junk.size()], port);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    ASSERT_TRUE(server->IsIdle());
    EXPECT_GE(ms, 4 * timing.ackWaitMs - 40);
    EXPECT_LE(ms, 4 * timing.ackWaitMs + 400);
    EXPECT_FALSE(std::filesystem::exists(target));  // nothing of the junk was stored
    // The slot serves the next upload.
    const auto r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", Pattern(700));
    ASSERT_TRUE(r.complete);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_EQ(ReadFile(target), Pattern(700));
}

// The upload's peer is the write request's sender, port included: a DATA 1
// from another port of the same address is never stored nor answered.
TEST_F(TftpServerTest, AnUploadTakesDataOnlyFromTheRequestersPort)
{
    const auto target = dir / "arm_app_R1.00.001_chcu_config.ini";
    files.upload = target.string();
    Start();
    TftpTestClient owner(server->BoundPort());
    TftpTestClient other(server->BoundPort());
    owner.SendToServer(TftpTestClient::Request(2, "chcu_config.ini"));
    Bytes in;
    std::uint16_t port = 0;
    ASSERT_TRUE(owner.Receive(in, 1000, &port));
    ASSERT_EQ(in, TftpTestClient::Ack(0));
    const std::string evil = "[NET]\r\npassword=taken over\r\n";
    other.Send(TftpTestClient::Data(1, reinterpret_cast<const std::uint8_t*>(evil.data()), evil.size()), port);
    EXPECT_FALSE(other.Receive(in, 100));  // no ACK for it
    const Bytes real = Pattern(300);
    owner.Send(TftpTestClient::Data(1, real.data(), real.size()), port);
    ASSERT_TRUE(owner.Receive(in, 1000));
    EXPECT_EQ(in, TftpTestClient::Ack(1));
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_EQ(ReadFile(target), real);

    // Only the other port sends: nothing is stored, the upload runs out, and
    // the file of the upload before stays as it was.
    TftpTestClient owner2(server->BoundPort());
    TftpTestClient other2(server->BoundPort());
    owner2.SendToServer(TftpTestClient::Request(2, "chcu_config.ini"));
    ASSERT_TRUE(owner2.Receive(in, 1000, &port));
    other2.Send(TftpTestClient::Data(1, reinterpret_cast<const std::uint8_t*>(evil.data()), evil.size()), port);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }, 20 * timing.ackWaitMs));
    EXPECT_EQ(ReadFile(target), real);
}

// An ERROR from the transfer's peer ends a read or an upload at once (not
// after the resends), and a retry is served; an ERROR from another port
// changes nothing.
TEST_F(TftpServerTest, AnErrorFromThePeerFreesTheSlotAtOnce)
{
    timing.ackWaitMs = 1500;
    const Bytes content = Pattern(5000);
    Offer("Linux_uImage_R1_2_03", content);
    const auto target = dir / "up.ini";
    files.upload = target.string();
    Start();
    const Bytes error = {0, 5, 0, 0, 'c', 'a', 'n', 'c', 'e', 'l', 0};

    // A read.
    TftpTestClient reader(server->BoundPort());
    TftpTestClient stranger(server->BoundPort());
    reader.SendToServer(TftpTestClient::Request(1, "Linux_uImage_R1_2_03"));
    Bytes in;
    std::uint16_t port = 0;
    ASSERT_TRUE(reader.Receive(in, 1000, &port));
    stranger.Send(error, port);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(server->IsIdle());
    auto sent = Clock::now();
    reader.Send(error, port);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }, 3000));
    EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(300));
    EXPECT_TRUE(files.Sent().empty());
    EXPECT_EQ(Count(Log(), "-----------peer error 0 cancel"), 1);
    const auto again = TftpTestClient(server->BoundPort()).Get("Linux_uImage_R1_2_03");
    EXPECT_TRUE(again.complete);
    EXPECT_EQ(again.data, content);

    // An upload.
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    TftpTestClient writer(server->BoundPort());
    writer.SendToServer(TftpTestClient::Request(2, "chcu_config.ini"));
    ASSERT_TRUE(writer.Receive(in, 1000, &port));
    const Bytes block1 = Pattern(512);
    writer.Send(TftpTestClient::Data(1, block1.data(), block1.size()), port);
    ASSERT_TRUE(writer.Receive(in, 1000));
    sent = Clock::now();
    writer.Send(error, port);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }, 3000));
    EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(target));
    const auto put = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", Pattern(100));
    EXPECT_TRUE(put.complete);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_EQ(ReadFile(target), Pattern(100));
}

// The upload holds the repeater's keys: whenever the file exists it is
// readable by the owner only, also when a second write request follows a
// stalled one (which removed its partial file), when a file readable by all
// stood there before, and when a symbolic link stood there (the link is
// replaced, what it points to is left alone).
TEST_F(TftpServerTest, TheUploadIsOwnerOnlyWheneverItExists)
{
    namespace fs = std::filesystem;
    const auto target = dir / "arm_app_R1.00.001_chcu_config.ini";
    const auto victim = dir / "victim.txt";
    files.upload = target.string();
    Start();
    std::atomic<bool> watching{true};
    std::mutex seenLock;
    std::set<int> seen;
    std::thread watcher([&] {
        while (watching) {
            struct stat st{};
            if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                std::lock_guard<std::mutex> lock(seenLock);
                seen.insert(static_cast<int>(st.st_mode & 07777));
            }
            std::this_thread::yield();
        }
    });
    auto uploaded = [&](const Bytes& content) {
        const auto r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", content);
        EXPECT_TRUE(r.complete);
        EXPECT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
        EXPECT_EQ(ReadFile(target), content);
        // The file as the upload left it, whatever the watcher caught.
        struct stat st{};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    };
    // A stalled upload, then a second request in the same check.
    TftpTestClient::PutFaults stall;
    stall.stallAfter = 2;
    EXPECT_FALSE(TftpTestClient(server->BoundPort()).Put("chcu_config.ini", Pattern(3000), stall).complete);
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }, 20 * timing.ackWaitMs));
    EXPECT_FALSE(fs::exists(target));
    uploaded(Pattern(2000));
    // A file readable by all left at the path (put there whole, by a rename).
    const auto left = dir / "left.tmp";
    std::ofstream(left) << "left behind";
    fs::permissions(left, fs::perms::all);
    fs::rename(left, target);
    uploaded(Pattern(1200));
    // A symbolic link at the path.
    fs::remove(target);
    std::ofstream(victim) << "not for the repeater";
    fs::create_symlink(victim, target);
    uploaded(Pattern(900));
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(ReadText(victim), "not for the repeater");
    watching = false;
    watcher.join();
    // Whenever the watcher caught the file it was owner-only (the file left
    // readable by all was the test's own, before the upload). A watcher
    // starved on a busy machine may have caught none; each upload's own
    // check above holds then.
    std::lock_guard<std::mutex> lock(seenLock);
    seen.erase(0777);
    seen.erase(0600);
    EXPECT_TRUE(seen.empty()) << "the upload was seen with mode " << std::oct << *seen.begin();
}

// Uploads past the block number wrap arrive byte for byte from clients of
// either rule (the block after 65535 numbered 0 or 1).
TEST_F(TftpServerTest, UploadsPastTheWrapArriveWholeFromEitherConvention)
{
    const Bytes content = MixedPattern(33 * 1024 * 1024 + 300);
    timing.ackWaitMs = 10000;  // a busy machine must not bring resends
    for (int wrapTo : {0, 1}) {
        SCOPED_TRACE(wrapTo);
        const auto target = dir / ("upload" + std::to_string(wrapTo) + ".ini");
        files.upload = target.string();
        server.reset();
        Start();
        TftpTestClient::PutFaults f;
        f.wrapTo = wrapTo;
        const auto r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", content, f, 10000);
        ASSERT_TRUE(r.complete);
        ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
        EXPECT_TRUE(ReadFile(target) == content);
        EXPECT_EQ(Count(Log(), "received " + target.string() + " from 127.0.0.1\r\n"), 1);
    }
}

// A disk that takes only so many bytes of a file: the process's file size
// limit (RLIMIT_FSIZE) lowered for the scope, with SIGXFSZ ignored, so a
// write past it fails with EFBIG as a write onto a full disk fails. Needs no
// root and no mount; the limit and the signal are put back as found.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_bSet = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_bSet = m_bSet && ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_bSet)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_old{};
    bool m_bSet = false;
    void (*m_oldSignal)(int) = SIG_DFL;
};

// An upload onto a disk without room for it is never acknowledged as
// complete: the write that fails (in mid-transfer, or the flush of the last
// bytes) is answered at once with ERROR 3, the file the upload would
// replace is left as it was, and the log names the cause. An upload that
// fits arrives byte for byte in the old file's place.
TEST_F(TftpServerTest, AnUploadOntoAFullDiskEndsWithError3AndLeavesTheOldFile)
{
    const auto target = dir / "arm_app_R1.00.001_chcu_config.ini";
    files.upload = target.string();
    timing.ackWaitMs = 2000;  // an ERROR comes at once, long before a wait runs out
    Start();
    const Bytes old = Pattern(700);
    const struct
    {
        std::size_t bytes;
        bool fits;
    } cases[] = {
        {6000, false},    // fits in the writer's buffer: fails only as the file is completed
        {10000, false},   // fails in mid-transfer
        {400000, false},  // fails early in a long upload
        {3000, true},     // fits
        {4096, true},     // exactly the room there is (and a last block of no bytes)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteFile(target, old);
        ::chmod(target.c_str(), 0600);
        const std::string logBefore = Log();
        const Bytes content = MixedPattern(c.bytes);
        TftpTestClient::PutResult r;
        Clock::time_point sent;
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.IsSet());
            sent = Clock::now();
            r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", content, {}, 3000);
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
        ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
        ASSERT_TRUE(r.accepted);
        const std::string log = Log().substr(logBefore.size());
        if (c.fits) {
            EXPECT_TRUE(r.complete);
            EXPECT_EQ(r.errorCode, -1);
            EXPECT_TRUE(ReadFile(target) == content);
            EXPECT_EQ(Count(log, "received " + target.string() + " from 127.0.0.1\r\n"), 1);
        } else {
            EXPECT_FALSE(r.complete);
            EXPECT_EQ(r.errorCode, tftp::ERR_DISK_FULL);
            EXPECT_LT(ms, timing.ackWaitMs) << "the ERROR comes at once, not after a wait";
            EXPECT_TRUE(ReadFile(target) == old) << "the file the upload would replace is as it was";
            EXPECT_EQ(Count(log, "received"), 0);
            EXPECT_EQ(Count(log, "-----------write error " + target.string() + ": " + std::strerror(EFBIG)), 1)
                << log;
        }
        // Nothing is left beside the file.
        std::set<std::string> entries;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            entries.insert(e.path().filename().string());
        EXPECT_EQ(entries, (std::set<std::string>{"log.txt", target.filename().string()}));
    }
}

// A file that cannot be read on is answered with an ERROR that names the
// cause, so the board stops at once instead of waiting out its retries.
// (/proc/self/mem is a regular file whose first bytes no read can give.)
TEST_F(TftpServerTest, AReadThatFailsEndsWithAnErrorNamingTheCause)
{
    files.expected["Linux_uImage_R1_2_03"] = "/proc/self/mem";
    Start();
    const auto started = Clock::now();
    const auto r = TftpTestClient(server->BoundPort()).Get("Linux_uImage_R1_2_03", {}, 2000);
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_TRUE(r.blockSizes.empty());
    EXPECT_EQ(r.errorCode, tftp::ERR_UNDEFINED);
    EXPECT_EQ(r.errorText, std::strerror(EIO));
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_TRUE(files.Sent().empty());
    EXPECT_EQ(Count(Log(), std::string("----------- error:read file ") + std::strerror(EIO)), 1) << Log();
}

TEST_F(TftpServerTest, APortInUseIsReportedOnceAndTheServerKeepsTrying)
{
    int blocker = TftpTestClient::OpenSocket();
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(blocker, reinterpret_cast<sockaddr*>(&a), &len);
    const std::uint16_t port = ntohs(a.sin_port);

    CTftpServer busy(files, timing);
    ASSERT_TRUE(busy.Start(port, true));
    ASSERT_TRUE(WaitUntil([&] { return files.bindFailures.load() > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * timing.rebindWaitMs));
    EXPECT_EQ(files.bindFailures.load(), 1);
    EXPECT_EQ(files.failedPort.load(), port);
    EXPECT_FALSE(busy.IsReady());

    ::close(blocker);
    ASSERT_TRUE(WaitUntil([&] { return busy.IsReady(); }));
    EXPECT_EQ(busy.BoundPort(), port);
    busy.Stop();
    EXPECT_FALSE(busy.IsReady());
}

// The folder's entries, by name.
std::set<std::string> Entries(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Uploads on a small file system of the test's own, the server meeting
// file permissions as an ordinary user. A target whose name takes all the
// room a name has arrives whole (the hidden name it is written under fits
// where the target fits); each refusal is told to the board with the code
// and text of its real cause, which the log names too; the file the upload
// would replace stays as it was and nothing is left beside it.
TEST_F(TftpServerTest, EachRefusedUploadSaysItsCauseAndNamesThatFitArriveWhole)
{
    SmallFileSystem fs(std::size_t{256} << 10);
    namespace fsys = std::filesystem;
    const auto open = fs / "open";
    const auto closed = fs / "closed";
    const auto full = fs / "full";
    fsys::create_directories(open);
    fsys::create_directories(closed);
    fsys::create_directories(full);
    fsys::permissions(open, fsys::perms::all);
    fsys::permissions(full, fsys::perms::all);
    WriteFile(fs / "plain", Pattern(10));
    const Bytes old = Pattern(700);
    WriteFile(closed / "chcu_config.ini", old);
    fsys::permissions(closed / "chcu_config.ini", fsys::perms(0666));
    fsys::permissions(closed, fsys::perms(0555));  // the folder may not be written, its file may
    timing.ackWaitMs = 2000;  // an ERROR comes at once, long before a wait runs out
    {
        ThreadsWithoutFileRights nobody;
        Start();
    }
    std::string twoByteName;
    while (twoByteName.size() + 2 <= 255)
        twoByteName += "\xC3\xA9";  // e with an accent
    twoByteName += "x";
    const struct
    {
        const char* what;
        fsys::path target;
        int code;  // -1: arrives whole
        std::string text;
    } cases[] = {
        {"a name of 250 characters", open / std::string(250, 'a'), -1, ""},
        {"a name of 255 characters", open / std::string(255, 'b'), -1, ""},
        {"a name of 255 bytes of two-byte characters", open / twoByteName, -1, ""},
        {"a folder that may not be written holding a file that may", closed / "chcu_config.ini", tftp::ERR_ACCESS,
         std::strerror(EACCES)},
        {"a folder that is not there", fs / "gone" / "chcu_config.ini", tftp::ERR_FILE_NOT_FOUND,
         std::strerror(ENOENT)},
        {"a folder that is a file", fs / "plain" / "chcu_config.ini", tftp::ERR_UNDEFINED, std::strerror(ENOTDIR)},
        {"a name longer than a name may be", open / std::string(256, 'c'), tftp::ERR_UNDEFINED,
         std::strerror(ENAMETOOLONG)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files.upload = c.target.string();
        const auto folder = c.target.parent_path();
        std::error_code ec;
        const bool folderThere = fsys::is_directory(folder, ec);
        const auto before = folderThere ? Entries(folder) : std::set<std::string>{};
        const std::string logBefore = Log();
        const Bytes content = MixedPattern(3000);
        const auto r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", content, {}, 3000);
        ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
        const std::string log = Log().substr(logBefore.size());
        if (c.code < 0) {
            EXPECT_TRUE(r.complete);
            EXPECT_EQ(r.errorCode, -1) << r.errorText;
            EXPECT_TRUE(ReadFile(c.target) == content);
            auto after = before;
            after.insert(c.target.filename().string());
            EXPECT_EQ(Entries(folder), after);
            EXPECT_EQ(Count(log, "received " + c.target.string()), 1);
        } else {
            EXPECT_FALSE(r.accepted);
            EXPECT_EQ(r.errorCode, c.code);
            EXPECT_EQ(r.errorText, c.text);
            EXPECT_EQ(Count(log, "-----------cannot write " + c.target.string() + ": " + c.text), 1) << log;
            if (folderThere)
                EXPECT_EQ(Entries(folder), before);
        }
    }
    EXPECT_TRUE(ReadFile(closed / "chcu_config.ini") == old);

    // A disk without room: no room, its own code (on the small file system,
    // whose room the filler took; else the file size the process may write).
    SCOPED_TRACE("a disk without room");
    const auto target = full / "chcu_config.ini";
    WriteFile(target, Bytes{});
    if (fs.Mounted()) {
        std::ofstream filler(fs / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    files.upload = target.string();
    TftpTestClient::PutResult r;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (!fs.Mounted())
            limit = std::make_unique<FileSizeLimit>(4096);
        r = TftpTestClient(server->BoundPort()).Put("chcu_config.ini", MixedPattern(20000), {}, 3000);
    }
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.errorCode, tftp::ERR_DISK_FULL);
    EXPECT_EQ(r.errorText, tftp::kDiskFullText);
    EXPECT_TRUE(ReadFile(target).empty());
    EXPECT_EQ(Entries(full), (std::set<std::string>{"chcu_config.ini"}));
}

// A read request whose name is longer than any file name can be is
// answered at once with ERROR 0 "File name too long", also a name longer
// than a datagram of the old size and one sent while a transfer runs; a name
// that fits but is not the one the step fetches still gets no answer.
TEST_F(TftpServerTest, AReadRequestOfANameLongerThanAnyFileIsAnswered)
{
    const Bytes content = Pattern(200000);
    Offer("jffs2_R1.00.001.img", content);
    timing.ackWaitMs = 3000;  // the slow client below keeps its transfer
    Start();
    const std::string names[] = {std::string(256, 'a'), std::string(300, 'n'), "fw/" + std::string(300, 'd'),
                                 std::string(1500, 'l'), std::string(5000, 'p')};
    const auto askAll = [&](const char* when) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(when) + ", " + std::to_string(name.size()) + " bytes");
            const auto r = TftpTestClient(server->BoundPort()).Get(name, {}, 1000);
            EXPECT_EQ(r.errorCode, tftp::ERR_UNDEFINED);
            EXPECT_EQ(r.errorText, std::strerror(ENAMETOOLONG));
            EXPECT_TRUE(r.blockSizes.empty());
        }
    };
    askAll("the server idle");
    const auto fits = TftpTestClient(server->BoundPort()).Get(std::string(255, 'a'), {}, 300);
    EXPECT_EQ(fits.errorCode, -1);
    EXPECT_TRUE(fits.blockSizes.empty());

    // During a transfer (its client takes its time).
    std::thread reader([&] {
        TftpTestClient::GetFaults slow;
        slow.delayAckAtBlock = 2;
        slow.delayAckMs = 1500;
        const auto r = TftpTestClient(server->BoundPort()).Get("jffs2_R1.00.001.img", slow, 3000);
        EXPECT_TRUE(r.complete);
        EXPECT_TRUE(r.data == content);
    });
    ASSERT_TRUE(WaitUntil([&] { return !server->IsIdle(); }));
    askAll("during a transfer");
    reader.join();
}

// A file the server may not read is refused as such: access violation with
// the system's words, not a file that is not there.
TEST_F(TftpServerTest, AFileThatMayNotBeReadIsRefusedAsSuch)
{
    SmallFileSystem fs;
    const auto path = fs / "fpga_R1.00.010.rbf";
    WriteFile(path, Pattern(3000));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    files.expected["fpga_R1.00.010.rbf"] = path.string();
    {
        ThreadsWithoutFileRights nobody;
        Start();
    }
    const auto r = TftpTestClient(server->BoundPort()).Get("fpga_R1.00.010.rbf", {}, 2000);
    EXPECT_TRUE(r.blockSizes.empty());
    EXPECT_EQ(r.errorCode, tftp::ERR_ACCESS);
    EXPECT_EQ(r.errorText, std::strerror(EACCES));
    ASSERT_TRUE(WaitUntil([&] { return server->IsIdle(); }));
    EXPECT_TRUE(files.Sent().empty());
    EXPECT_EQ(Count(Log(), "-----------cannot read " + path.string() + ": " + std::strerror(EACCES)), 1) << Log();
}

TEST(LoaderLog, LinesAreAppendedWithOneLineEnd)
{
    TempDir dir;
    const auto path = dir / "log.txt";
    WriteFile(path, Bytes{'o', 'l', 'd', '\r', '\n'});
    ASSERT_TRUE(OpenLoaderLog(path.u16string()));
    LoaderLogLine("-----------time out ");
    LoaderLogLine("received a from b\r\n");
    CloseLoaderLog();
    LoaderLogLine("after close");  // nothing: the log is closed
    EXPECT_EQ(ReadText(path), "old\r\n-----------time out \r\nreceived a from b\r\n");
}

}  // namespace
