// The repeater socket and the link worker against the loopback repeater.
#include "repeater/BaseSock.h"
#include "repeater/OamTransfer.h"
#include "repeater/RepeaterLink.h"
#include "support/RepeaterPeer.h"

#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The link's own waits for the greeting and for the answers. Only the
// hold-back after data is left out, so that a heartbeat goes out at once (as
// it does once that time has passed); HeartbeatIsHeldBackSoonAfterData tests
// the hold-back with its own value.
BASE_SOCK_TIMING_DATA BeatAtOnce()
{
    BASE_SOCK_TIMING_DATA t;
    t.heartbeatHoldMs = 0;
    return t;
}

// The link worker's connect time-out.
constexpr int kConnectTimeoutMs = REPEATER_LINK_TIMING_DATA{}.connectTimeoutMs;

bool ConnectTo(BaseSock& sock, const RepeaterPeer& peer, int timeoutMs = kConnectTimeoutMs)
{
    return sock.Create(false) && sock.Connect(u"127.0.0.1", peer.Port(), timeoutMs);
}

bool RepeaterLinkUp(const BaseSock& sock)
{
    return CRepeaterLink::IsUp(sock);
}

template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 3000)
{
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(BaseSockTest, GreetingDecidesTheState)
{
    struct Case
    {
        const char* greeting;
        int state;
        bool connected;
    } cases[] = {
        {"Server busy, try later\r\n", BaseSock::STATE_BUSY, false},
        {"Welcome to repeater OAM\r\n", BaseSock::STATE_CONNECTED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.greeting);
        RepeaterPeer peer;
        ASSERT_TRUE(peer.IsListening());
        peer.SetGreeting(c.greeting);
        BaseSock sock;  // the link's own timings
        auto start = Clock::now();
        ASSERT_TRUE(ConnectTo(sock, peer));
        EXPECT_LT(ElapsedMs(start), 900) << "a greeting ends the wait";
        EXPECT_EQ(sock.GetState(), c.state);
        EXPECT_EQ(sock.IsConnected(), c.connected);
        EXPECT_TRUE(sock.HasSocket()) << "a busy link keeps its socket until closed";
        EXPECT_EQ(sock.GetHost(), u"127.0.0.1");
        EXPECT_EQ(sock.GetPort(), peer.Port());
    }
}

// The greeting is read to its line end however many pieces it comes in; a
// greeting whose line does not end within the wait is cut, and what came
// after the wait is still there to read. A text greeting (any service greets
// so) shows no repeater: only the answer to a heartbeat does.
TEST(BaseSockTest, GreetingIsReadToItsLineEnd)
{
    constexpr int kWaitMs = BASE_SOCK_TIMING_DATA{}.greetingWaitMs;
    struct Case
    {
        const char* what;
        const char* first;
        const char* rest;
        int restAfterMs;
        int state;
        bool answered;
        bool cut;
        const char* greeting;
    } cases[] = {
        {"busy in two reads", "Server", " busy\r\n", 50, BaseSock::STATE_BUSY, false, false, "Server busy\r\n"},
        {"welcome in two reads", "Welcome to ", "repeater OAM\r\n", 50, BaseSock::STATE_CONNECTED, false, false,
         "Welcome to repeater OAM\r\n"},
        {"LF alone ends the line", "Server bu", "sy\n", 50, BaseSock::STATE_BUSY, false, false, "Server busy\n"},
        {"the line ends after the wait", "Server", " busy\r\n", 2 * kWaitMs, BaseSock::STATE_CONNECTED, false, true,
         "Server"},
        {"no line end at all", "Welcome", "", 0, BaseSock::STATE_CONNECTED, false, true, "Welcome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RepeaterPeer peer;
        peer.SetGreeting(c.first);
        peer.SetGreetingRest(c.rest, c.restAfterMs);
        BaseSock sock;  // the link's own timings
        const auto start = Clock::now();
        ASSERT_TRUE(ConnectTo(sock, peer));
        EXPECT_LT(ElapsedMs(start), kWaitMs + 500);
        EXPECT_EQ(sock.GetState(), c.state);
        EXPECT_EQ(sock.HasAnswered(), c.answered);
        EXPECT_EQ(sock.GreetingCut(), c.cut);
        EXPECT_EQ(sock.GetGreeting(), c.greeting);
        EXPECT_EQ(RepeaterLinkUp(sock), c.state == BaseSock::STATE_CONNECTED && c.answered);
        if (c.cut && *c.rest != '\0') {
            // The end of the line came later: it was not thrown away.
            char buffer[64] = {};
            ASSERT_GT(sock.Recv(buffer, sizeof buffer - 1, 2 * kWaitMs), 0);
            EXPECT_EQ(std::string(buffer), c.rest);
        }
    }
}

TEST(BaseSockTest, SilenceAfterConnectGivesConnectedAfterTheGreetingWait)
{
    RepeaterPeer peer;
    peer.SetGreeting("");
    BaseSock sock;  // greeting wait 1000 ms
    auto start = Clock::now();
    ASSERT_TRUE(ConnectTo(sock, peer));
    const long elapsed = ElapsedMs(start);
    EXPECT_GE(elapsed, 950);
    EXPECT_LT(elapsed, 2500);
    EXPECT_EQ(sock.GetState(), BaseSock::STATE_CONNECTED);
    EXPECT_TRUE(sock.IsConnected());
}

TEST(BaseSockTest, FailedConnectReturnsWithinTheTimeOutAndLeavesNoSocket)
{
    const std::uint16_t closedPort = repeater_peer_detail::ClosedLoopbackPort();
    struct Case
    {
        const char16_t* host;
        std::uint16_t port;
    } cases[] = {
        {u"127.0.0.1", closedPort},     // refused
        {u"192.0.2.1", 2301},           // documentation network: unreachable or silent
        {u"no-such-host.invalid", 2301},  // does not resolve
    };
    constexpr int kTimeoutMs = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host, c.host + std::char_traits<char16_t>::length(c.host)));
        BaseSock sock;
        ASSERT_TRUE(sock.Create(false));
        auto start = Clock::now();
        EXPECT_FALSE(sock.Connect(c.host, c.port, kTimeoutMs));
        EXPECT_LT(ElapsedMs(start), kTimeoutMs + 700);
        EXPECT_FALSE(sock.HasSocket());
        EXPECT_EQ(sock.GetState(), BaseSock::STATE_CLOSED);
        EXPECT_FALSE(sock.IsConnected());
        EXPECT_FALSE(sock.Connect(c.host, c.port, kTimeoutMs)) << "no connect without a socket";
    }
}

// Before the repeater answered, a heartbeat goes out at once, also just
// after the greeting (no transfer can run on a link that is not up); once it
// answered, a heartbeat soon after data is held back, so it never lands in a
// transfer's answers.
TEST(BaseSockTest, HeartbeatIsHeldBackSoonAfterData)
{
    RepeaterPeer peer;
    BaseSock sock;  // hold-back 3000 ms; the greeting has just arrived
    ASSERT_TRUE(ConnectTo(sock, peer));
    EXPECT_FALSE(sock.HasAnswered());
    EXPECT_EQ(sock.Heartbeat(), 1);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() == 1; })) << "the first beat went out at once";
    EXPECT_TRUE(sock.HasAnswered());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int beats = sock.GetSilentBeats();
    EXPECT_EQ(sock.Heartbeat(), 1);
    EXPECT_EQ(sock.GetSilentBeats(), beats + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(peer.Heartbeats(), 1) << "nothing more went out";
    EXPECT_TRUE(sock.IsConnected());
}

TEST(BaseSockTest, AnsweredHeartbeatKeepsTheLinkUp)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(sock.Heartbeat(), 1) << "beat " << i;
    EXPECT_EQ(peer.Heartbeats(), 15);
    EXPECT_EQ(sock.GetSilentBeats(), 1) << "each answer resets the count";
    EXPECT_TRUE(sock.IsConnected());
}

TEST(BaseSockTest, EleventhSilentHeartbeatDropsTheLink)
{
    RepeaterPeer peer;
    peer.SetAnswerHeartbeats(false);
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    for (int beat = 1; beat <= 10; ++beat)
        ASSERT_EQ(sock.Heartbeat(), 1) << "beat " << beat;
    EXPECT_EQ(sock.GetSilentBeats(), 10);
    EXPECT_EQ(sock.Heartbeat(), 0);
    EXPECT_EQ(sock.GetState(), BaseSock::STATE_CLOSED);
    EXPECT_FALSE(sock.HasSocket());
    EXPECT_EQ(sock.Heartbeat(), 0) << "nothing is sent on a closed link";
    EXPECT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() == 11; }));
}

TEST(BaseSockTest, SendThrowsAwayInputThatCameUnasked)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    const std::string query = "TEST_CHCU_TO_OAM:INFO=?\r\n";
    ASSERT_EQ(sock.Send(query.data(), static_cast<int>(query.size())), static_cast<int>(query.size()));
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Events().back() == "info"; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the answer waits unread

    const std::string read = "CFG_CHCU_TO_OAM_BG";
    ASSERT_EQ(sock.Send(read.data(), static_cast<int>(read.size())), static_cast<int>(read.size()));
    char buffer[1025] = {};
    ASSERT_GT(sock.Recv(buffer, 1024, 1000), 0);
    EXPECT_EQ(std::string(buffer).rfind("CFG_CHCU_TO_OAM_BG,", 0), 0u) << buffer;
}

TEST(BaseSockTest, ReceiveTimesOutAndPeerCloseKeepsTheLink)
{
    RepeaterPeer peer;
    peer.SetSilent(true);
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    char buffer[64];
    auto start = Clock::now();
    EXPECT_EQ(sock.Recv(buffer, sizeof buffer, 120), 0);
    EXPECT_GE(ElapsedMs(start), 100);
    EXPECT_TRUE(sock.IsConnected());

    EXPECT_FALSE(sock.PeerClosed());
    EXPECT_FALSE(sock.CheckPeerClosed()) << "a mute peer has not closed";

    peer.Stop();
    EXPECT_EQ(sock.Recv(buffer, sizeof buffer, 500), 0) << "an orderly close reads as nothing";
    EXPECT_TRUE(sock.HasSocket());
    EXPECT_TRUE(sock.PeerClosed()) << "but the link knows the peer is gone";
}

// The link worker looks once a tick whether the repeater closed its side. A
// repeater that answered (an answer nobody has read yet) and then closed has
// closed all the same, and what it sent stays readable.
TEST(BaseSockTest, APeerCloseIsSeenBehindDataNotReadYet)
{
    constexpr int kTickMs = REPEATER_LINK_TIMING_DATA{}.periodMs;
    const std::string query = "TEST_CHCU_TO_OAM:INFO=?\r\n";
    const std::string answer = "TEST_CHCU_TO_OAM:INFOSN0001,\r\n";
    struct Case
    {
        const char* what;
        bool peerCloses;
    } cases[] = {
        {"the answer, then the close", true},
        {"the answer, the peer stays", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RepeaterPeer peer;
        peer.SetInfoFields({"SN0001"});
        BaseSock sock;  // the link's own timings
        ASSERT_TRUE(ConnectTo(sock, peer));
        ASSERT_EQ(sock.Heartbeat(), 1);  // the repeater answers: the link is up
        ASSERT_TRUE(sock.HasAnswered());
        ASSERT_EQ(sock.Send(query.data(), static_cast<int>(query.size())), static_cast<int>(query.size()));
        // One byte of the answer is taken (within the wait of an INFO
        // query): the rest has arrived and waits.
        char first = 0;
        ASSERT_EQ(sock.Recv(&first, 1, OAM_OPTIONS_DATA{}.infoWaitMs), 1);
        EXPECT_EQ(first, answer[0]);
        if (c.peerCloses) {
            peer.Stop();
            EXPECT_TRUE(WaitUntil([&] { return sock.CheckPeerClosed(); }, kTickMs))
                << "the close behind the unread answer was not seen within a tick of the link";
        } else {
            EXPECT_FALSE(sock.CheckPeerClosed()) << "unread data is no close";
        }
        EXPECT_EQ(sock.PeerClosed(), c.peerCloses);
        EXPECT_EQ(RepeaterLinkUp(sock), !c.peerCloses);
        EXPECT_TRUE(sock.IsConnected()) << "the look closes nothing by itself";

        // Nothing of the answer was taken by the look.
        std::string rest(answer.size(), '\0');
        ASSERT_EQ(sock.Recv(rest.data(), static_cast<int>(rest.size()), kTickMs),
                  static_cast<int>(answer.size() - 1));
        rest.resize(answer.size() - 1);
        EXPECT_EQ(rest, answer.substr(1));
    }
}

// Connected is not answered: only the answer to a heartbeat shows that a
// repeater is there; a text greeting is what any service sends. A peer that closes
// is seen without taking any data, and a failed connect says why.
TEST(BaseSockTest, AnsweredOnlyAfterThePeerSentSomething)
{
    struct Case
    {
        const char* name;
        const char* greeting;
        bool answersHeartbeats;
        bool answeredAfterConnect;
        bool answeredAfterHeartbeat;
    } cases[] = {
        {"greeting repeater", "Welcome to repeater OAM\r\n", true, false, true},
        {"greeting peer that never answers", "Welcome to repeater OAM\r\n", false, false, false},
        {"repeater without greeting", "", true, false, true},
        {"mute listener", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepeaterPeer peer;
        peer.SetGreeting(c.greeting);
        peer.SetAnswerHeartbeats(c.answersHeartbeats);
        BaseSock sock(BeatAtOnce());
        ASSERT_TRUE(ConnectTo(sock, peer));
        EXPECT_TRUE(sock.IsConnected());
        EXPECT_EQ(sock.HasAnswered(), c.answeredAfterConnect);
        EXPECT_EQ(sock.Heartbeat(), 1);
        EXPECT_EQ(sock.HasAnswered(), c.answeredAfterHeartbeat);
        EXPECT_EQ(RepeaterLinkUp(sock), c.answeredAfterHeartbeat);

        peer.Stop();
        EXPECT_TRUE(WaitUntil([&] { return sock.CheckPeerClosed(); }));
        EXPECT_FALSE(RepeaterLinkUp(sock));
        EXPECT_EQ(sock.Heartbeat(), 0) << "a heartbeat on a closed peer drops the link";
        EXPECT_EQ(sock.GetState(), BaseSock::STATE_CLOSED);
        EXPECT_FALSE(sock.HasAnswered());
    }

    BaseSock refused;
    ASSERT_TRUE(refused.Create(false));
    EXPECT_FALSE(refused.Connect(u"127.0.0.1", repeater_peer_detail::ClosedLoopbackPort(), 500));
    EXPECT_EQ(refused.LastConnectError(), ECONNREFUSED);
}

// What counts as a repeater's answer: a line a repeater sends, as the
// protocol words it (its first word one of the repeater's, repeater to
// program, in its form); never the program's own lines, nor text that only
// holds such a word. A greeting line of text is only told apart from bytes
// that are no text.
TEST(BaseSockTest, OnlyLinesOfTextAndOfTheProtocolAreAnswers)
{
    using namespace std::string_literals;
    struct Case
    {
        const char* what;
        std::string received;
        bool greeting;
        bool protocolLine;
    } cases[] = {
        {"the loopback repeater's greeting", "Welcome to repeater OAM\r\n", true, false},
        {"LF alone ends the line", "Welcome\n", true, false},
        {"a heartbeat answer", "TEST_CHCU_TO_OAM:HEARTBEAT_ACK\r\n", true, true},
        {"an INFO answer", "TEST_CHCU_TO_OAM:INFOSN0001,HW1,\r\n", true, true},
        {"a test reply", "TEST_CHCU_TO_OAM:CLOCK12;\r\n", true, true},
        {"an error word with its code", "ERR_CHCU_TO_OAM0\r\n", true, true},
        {"a configuration frame's head", "CFG_CHCU_TO_OAM_BG,0000012a,0045\r\n", true, true},
        // The program's own lines, as a peer that echoes sends them back.
        {"the heartbeat sent back", "TEST_CHCU_TO_OAM:HEARTBEAT;\r\n", true, false},
        {"the heartbeat, then a reply", "TEST_CHCU_TO_OAM:HEARTBEAT;\r\nTEST_CHCU_TO_OAM:INFO", true, false},
        {"a query sent back", "TEST_CHCU_TO_OAM:INFO=?\r\n", true, false},
        {"a test command sent back", "TEST_OAM_TO_CHCU:MODE2;\r\n", true, false},
        {"the reboot line sent back", "CFG_OAM_TO_CHCU_REBOOT:[reboot] OK\r\n", true, false},
        {"the read request sent back", "CFG_CHCU_TO_OAM_BG\r\n", true, false},
        // Words that only look like the repeater's.
        {"the word inside another", "XTEST_CHCU_TO_OAM:HEARTBEAT_ACK\r\n", true, false},
        {"the direction word alone", "CHCU_TO_OAM:OK\r\n", true, false},
        {"no keyword", "TEST_CHCU_TO_OAM:\r\n", true, false},
        {"a keyword that is no word", "TEST_CHCU_TO_OAM: hello\r\n", true, false},
        {"an error word without its code", "ERR_CHCU_TO_OAM\r\n", true, false},
        {"an error word with text", "ERR_CHCU_TO_OAM: none\r\n", true, false},
        {"a frame head without its fields", "CFG_CHCU_TO_OAM_BG,,\r\n", true, false},
        {"a frame head with words", "CFG_CHCU_TO_OAM_BG,long,text\r\n", true, false},
        {"an SSH banner", "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n", true, false},
        {"no line end", "TEST_CHCU_TO_OAM:HEARTBEAT", false, false},
        {"an empty line", "\r\n", false, false},
        {"blanks only", " \t \r\n", false, false},
        {"text without a direction word", "OK\r\n", true, false},
        {"a direction word not first", "HELLO TEST_CHCU_TO_OAM\r\n", true, false},
        {"lower-case first word", "test_chcu_to_oam:x\r\n", true, false},
        {"a zero byte", "TEST_CHCU_TO_OAM:\0x\r\n"s, false, false},
        {"a control byte", "Welcome\x07\r\n", false, false},
        {"bytes above ASCII", "Welcome \xC4\xE3\r\n", false, false},
        {"random bytes with a line end", "\x8F\x12\xF0\n\x01", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BaseSock::IsGreetingText(c.received), c.greeting);
        EXPECT_EQ(BaseSock::IsProtocolLine(c.received), c.protocolLine);
    }
}

// A peer that sends only random bytes (at the greeting, in answer to every
// heartbeat, and in between) has answered nothing: the link is never up, in
// any sample, and the link knows it heard bytes that are no answer.
TEST(BaseSockTest, APeerSendingRandomBytesIsNeverUp)
{
    struct Case
    {
        std::uint32_t seed;
        std::size_t maxChunk;
    } cases[] = {{1, 64}, {2, 4}, {3, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RepeaterPeer peer;
        peer.SetNoise(c.seed, c.maxChunk);
        BaseSock sock(BeatAtOnce());
        ASSERT_TRUE(ConnectTo(sock, peer));
        EXPECT_TRUE(sock.IsConnected());
        EXPECT_FALSE(RepeaterLinkUp(sock)) << "greeting " << sock.GetGreeting().size() << " bytes";
        for (int beat = 0; beat < 10; ++beat) {
            EXPECT_EQ(sock.Heartbeat(), 1) << "beat " << beat;
            ASSERT_FALSE(RepeaterLinkUp(sock)) << "beat " << beat;
        }
        EXPECT_FALSE(sock.HasAnswered());
        EXPECT_TRUE(sock.SpokeNoProtocol());
        EXPECT_GT(peer.NoiseSent(), 0u);
    }
    // A repeater on the same terms is up once it answered, and spoke the
    // protocol.
    RepeaterPeer repeater;
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, repeater));
    EXPECT_FALSE(RepeaterLinkUp(sock));
    EXPECT_EQ(sock.Heartbeat(), 1);
    EXPECT_TRUE(RepeaterLinkUp(sock));
    EXPECT_FALSE(sock.SpokeNoProtocol());
}

// Peers that are no repeater but talk: one that echoes what it is sent
// (its echo of the heartbeat holds the protocol's words), one that greets
// with an SSH banner and sends lines of text, some holding the protocol's
// words in another place. In every sample, over the link's own timings and
// over a beat on every call, the link is never up and knows that what
// answered speaks no protocol of the repeater's.
TEST(BaseSockTest, APeerThatEchoesOrTalksTextIsNeverUp)
{
    struct Case
    {
        const char* what;
        std::function<void(RepeaterPeer&)> set;
    } cases[] = {
        {"an echo", [](RepeaterPeer& p) { p.SetEcho(true); }},
        {"an echo after a greeting", [](RepeaterPeer& p) {
             p.SetGreeting("Welcome to repeater OAM\r\n");
             p.SetEcho(true);
         }},
        {"an SSH banner and text lines", [](RepeaterPeer& p) {
             p.SetGreeting("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n");
             p.SetChatter({"Protocol mismatch.\r\n", "NOTICE: TEST_CHCU_TO_OAM:HEARTBEAT_ACK\r\n",
                           "XTEST_CHCU_TO_OAM:INFO1,\r\n", "TEST_CHCU_TO_OAM:HEARTBEAT;\r\n",
                           "TEST_OAM_TO_CHCU:MODE2;\r\n", "CFG_OAM_TO_CHCU_REBOOT:[reboot]\r\n"},
                          3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool ownTimings : {false, true}) {
            SCOPED_TRACE(ownTimings ? "the link's own timings" : "a beat on every call");
            RepeaterPeer peer;
            c.set(peer);
            BASE_SOCK_TIMING_DATA timing = ownTimings ? BASE_SOCK_TIMING_DATA{} : BeatAtOnce();
            timing.maxSilentBeats = 1000;  // the samples keep their connection
            BaseSock sock(timing);
            ASSERT_TRUE(ConnectTo(sock, peer));
            for (int sample = 0; sample < 40; ++sample) {
                EXPECT_EQ(sock.Heartbeat(), 1) << "sample " << sample;
                ASSERT_FALSE(RepeaterLinkUp(sock)) << "sample " << sample;
                std::this_thread::sleep_for(std::chrono::milliseconds(ownTimings ? 20 : 2));
            }
            EXPECT_FALSE(sock.HasAnswered());
            EXPECT_TRUE(sock.SpokeNoProtocol());
            EXPECT_GT(peer.EchoSent() + peer.ChatterSent(), 0u);
        }
    }
}

TEST(BaseSockTest, SendAfterThePeerWentAwayFailsAndCloses)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    peer.Stop();
    const std::string line = "TEST_OAM_TO_CHCU:PING;\r\n";
    int result = 0;
    for (int i = 0; i < 20 && result >= 0; ++i) {
        result = sock.Send(line.data(), static_cast<int>(line.size()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LT(result, 0);
    EXPECT_EQ(sock.GetState(), BaseSock::STATE_CLOSED);
    EXPECT_FALSE(sock.HasSocket());
    EXPECT_EQ(sock.Send(line.data(), static_cast<int>(line.size())), -1);
}

TEST(BaseSockTest, CloseTwiceIsHarmless)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    sock.Close();
    sock.Close();
    EXPECT_EQ(sock.GetState(), BaseSock::STATE_CLOSED);
    EXPECT_EQ(sock.GetLastRecvTick(), 0u);
    EXPECT_FALSE(sock.IsConnected());
    char buffer[8];
    EXPECT_EQ(sock.Recv(buffer, sizeof buffer, 10), -1);
}

TEST(BaseSockTest, SendTextStopsAtTheFirstZero)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    const std::u16string text(u"TEST_CHCU_TO_OAM:INFO=?\r\n\0JUNK", 30);
    EXPECT_EQ(sock.SendText(text), 25);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.AllReceived().size() >= 25; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(peer.AllReceived(), "TEST_CHCU_TO_OAM:INFO=?\r\n");
}

TEST(BaseSockTest, ListenAndAcceptMakeAConnectedPair)
{
    BaseSock server(BeatAtOnce());
    ASSERT_TRUE(server.Create(false));
    ASSERT_TRUE(server.Listen(0));
    ASSERT_NE(server.GetPort(), 0);
    EXPECT_EQ(server.GetState(), BaseSock::STATE_DATAGRAM);

    BaseSock client(BeatAtOnce());
    ASSERT_TRUE(client.Create(false));
    std::thread connecting([&] { client.Connect(u"127.0.0.1", server.GetPort(), kConnectTimeoutMs); });
    BaseSock accepted(BeatAtOnce());
    ASSERT_TRUE(server.Accept(accepted));
    connecting.join();
    EXPECT_TRUE(accepted.IsConnected());
    EXPECT_TRUE(client.IsConnected());

    std::u16string address;
    std::uint16_t port = 0;
    ASSERT_TRUE(client.GetPeer(address, port));
    EXPECT_EQ(address, u"127.0.0.1");
    EXPECT_EQ(port, server.GetPort());

    ASSERT_EQ(accepted.Send("hello", 5), 5);
    char buffer[16] = {};
    EXPECT_EQ(client.Recv(buffer, sizeof buffer, 1000), 5);
    EXPECT_STREQ(buffer, "hello");
}

// ---- the link worker ----

struct LinkControl
{
    std::mutex lock;
    bool requested = true;
    std::u16string address = u"127.0.0.1";
    std::atomic<int> busyCalls{0};

    CRepeaterLink::Hooks Hooks()
    {
        CRepeaterLink::Hooks hooks;
        hooks.connectRequested = [this] {
            std::lock_guard g(lock);
            return requested;
        };
        hooks.address = [this] {
            std::lock_guard g(lock);
            return address;
        };
        hooks.busy = [this] { ++busyCalls; };
        return hooks;
    }
    void Request(bool on)
    {
        std::lock_guard g(lock);
        requested = on;
    }
    void SetAddress(std::u16string a)
    {
        std::lock_guard g(lock);
        address = std::move(a);
    }
};

// The worker ticks often so that a test sees many ticks; each tick waits
// as long as the link's own ticks do (connect time-out, greeting, answers).
REPEATER_LINK_TIMING_DATA QuickTicks()
{
    REPEATER_LINK_TIMING_DATA t;
    t.periodMs = 10;
    return t;
}

TEST(RepeaterLinkTest, ConnectsSendsHeartbeatsAndClosesWhenReleased)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    LinkControl control;
    CRepeaterLink link(sock, control.Hooks(), peer.Port(), QuickTicks());
    ASSERT_TRUE(link.Start());
    EXPECT_FALSE(link.Start());
    ASSERT_TRUE(WaitUntil([&] { return sock.IsConnected(); }));
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() >= 3; }));
    EXPECT_TRUE(sock.IsConnected());

    control.Request(false);
    ASSERT_TRUE(WaitUntil([&] { return sock.GetState() == BaseSock::STATE_CLOSED; }));
    EXPECT_FALSE(sock.HasSocket());
    auto start = Clock::now();
    link.Stop();
    EXPECT_FALSE(link.IsRunning());
    EXPECT_LT(ElapsedMs(start), 1000);
    EXPECT_EQ(peer.Connections(), 1);
}

// The tick that connects asks at once, with a heartbeat, whether a
// repeater took the connection: a repeater is up after that one tick, with
// the link's own timings (the next beat is then held back after its
// answer); a peer that greets but does not answer, or echoes the heartbeat,
// is not.
TEST(RepeaterLinkTest, TheTickThatConnectsAsksAtOnceWhetherARepeaterAnswers)
{
    const struct
    {
        const char* what;
        std::function<void(RepeaterPeer&)> set;
        bool up;
        bool spokeNoProtocol;
    } cases[] = {
        {"a repeater", [](RepeaterPeer&) {}, true, false},
        {"a repeater without a greeting", [](RepeaterPeer& p) { p.SetGreeting(""); }, true, false},
        {"a greeting, no answer", [](RepeaterPeer& p) { p.SetAnswerHeartbeats(false); }, false, false},
        {"an echo", [](RepeaterPeer& p) { p.SetEcho(true); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RepeaterPeer peer;
        c.set(peer);
        BaseSock sock;  // the link's own timings
        LinkControl control;
        CRepeaterLink link(sock, control.Hooks(), peer.Port());
        link.Tick();
        EXPECT_TRUE(sock.IsConnected());
        EXPECT_EQ(RepeaterLinkUp(sock), c.up);
        EXPECT_EQ(sock.SpokeNoProtocol(), c.spokeNoProtocol);
        ASSERT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() == 1 || peer.EchoSent() > 0; }));
        if (c.up) {
            link.Tick();  // within the hold after the answer
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(peer.Heartbeats(), 1);
            EXPECT_TRUE(RepeaterLinkUp(sock));
        }
    }
}

TEST(RepeaterLinkTest, AddressChangeReconnectsToTheNewAddress)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    LinkControl control;
    CRepeaterLink link(sock, control.Hooks(), peer.Port(), QuickTicks());
    link.Start();
    ASSERT_TRUE(WaitUntil([&] { return sock.IsConnected(); }));
    control.SetAddress(u"localhost");
    ASSERT_TRUE(WaitUntil([&] { return sock.IsConnected() && sock.GetHost() == u"localhost"; }));
    EXPECT_EQ(peer.Connections(), 2);
}

TEST(RepeaterLinkTest, BusyRepeaterIsReportedOnceAndLeftAlone)
{
    RepeaterPeer peer;
    peer.SetGreeting("Server busy\r\n");
    BaseSock sock(BeatAtOnce());
    LinkControl control;
    CRepeaterLink link(sock, control.Hooks(), peer.Port(), QuickTicks());
    link.Start();
    ASSERT_TRUE(WaitUntil([&] { return control.busyCalls.load() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // many ticks, button still down
    EXPECT_EQ(control.busyCalls.load(), 1);
    EXPECT_EQ(peer.Connections(), 1);
    EXPECT_EQ(sock.GetState(), BaseSock::STATE_CLOSED);
    EXPECT_FALSE(sock.HasSocket());

    // Released and pressed again: a new attempt.
    control.Request(false);
    ASSERT_TRUE(WaitUntil([&] { return link.GetTickCount() > 20; }));
    const unsigned ticks = link.GetTickCount();
    ASSERT_TRUE(WaitUntil([&] { return link.GetTickCount() > ticks + 2; }));
    control.Request(true);
    ASSERT_TRUE(WaitUntil([&] { return peer.Connections() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return control.busyCalls.load() == 2; }));
}

TEST(RepeaterLinkTest, ABusyGreetingInTwoPiecesIsReportedBusy)
{
    RepeaterPeer peer;
    peer.SetGreeting("Server");
    peer.SetGreetingRest(" busy\r\n", 50);
    BaseSock sock(BeatAtOnce());
    LinkControl control;
    CRepeaterLink link(sock, control.Hooks(), peer.Port(), QuickTicks());
    link.Tick();
    EXPECT_EQ(sock.GetState(), BaseSock::STATE_BUSY);
    EXPECT_FALSE(RepeaterLinkUp(sock));
    link.Tick();
    EXPECT_EQ(control.busyCalls.load(), 1);
    EXPECT_EQ(sock.GetState(), BaseSock::STATE_CLOSED);
}

TEST(RepeaterLinkTest, TickLeavesTheLinkAloneWhileAnExchangeHoldsIt)
{
    RepeaterPeer peer;
    BaseSock sock(BeatAtOnce());
    ASSERT_TRUE(ConnectTo(sock, peer));
    LinkControl control;
    CRepeaterLink link(sock, control.Hooks(), peer.Port(), QuickTicks());
    {
        std::thread holder;
        std::atomic<bool> held{false};
        std::atomic<bool> release{false};
        holder = std::thread([&] {
            auto exchange = sock.LockExchange();
            held = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_TRUE(WaitUntil([&] { return held.load(); }));
        link.Start();
        ASSERT_TRUE(WaitUntil([&] { return link.GetTickCount() >= 10; }));
        EXPECT_EQ(sock.Heartbeat(), 1) << "a beat from another thread is skipped";
        control.Request(false);  // even a release waits for the exchange
        ASSERT_TRUE(WaitUntil([&] { return link.GetTickCount() >= 20; }));
        EXPECT_EQ(peer.Heartbeats(), 0);
        EXPECT_TRUE(sock.IsConnected());
        release = true;
        holder.join();
    }
    ASSERT_TRUE(WaitUntil([&] { return sock.GetState() == BaseSock::STATE_CLOSED; }));
}

}  // namespace
