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
// after the wait is still there to read. A greeting line of text is the
// repeater's answer; a cut one is not (yet).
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
        {"welcome in two reads", "Welcome to ", "repeater OAM\r\n", 50, BaseSock::STATE_CONNECTED, true, false,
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

// A heartbeat soon after data, the greeting included, is held back: it
// sends nothing, returns 1 and counts a beat. Once the hold has passed it
// goes out, and its answer holds the next one back again.
TEST(BaseSockTest, HeartbeatIsHeldBackSoonAfterData)
{
    RepeaterPeer peer;
    BASE_SOCK_TIMING_DATA timing;  // the link's own timings, with a hold a test can wait out
    timing.heartbeatHoldMs = 600;
    BaseSock sock(timing);
    ASSERT_TRUE(ConnectTo(sock, peer));  // the greeting has just arrived
    const std::uint32_t greeting = sock.GetLastRecvTick();
    EXPECT_EQ(sock.Heartbeat(), 1);
    const std::uint32_t afterBeat = BaseSock::TickCount();
    EXPECT_EQ(sock.GetSilentBeats(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (afterBeat - greeting < timing.heartbeatHoldMs)
        EXPECT_EQ(peer.Heartbeats(), 0) << "a beat just after the greeting went out";
    EXPECT_TRUE(sock.IsConnected());

    std::this_thread::sleep_for(std::chrono::milliseconds(timing.heartbeatHoldMs));
    EXPECT_EQ(sock.Heartbeat(), 1);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() == 1; })) << "the beat after the hold went out";
    EXPECT_EQ(sock.GetSilentBeats(), 1) << "its answer ended the silence, the beat counted";
    const std::uint32_t answer = sock.GetLastRecvTick();
    EXPECT_EQ(sock.Heartbeat(), 1);
    const std::uint32_t afterSecond = BaseSock::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (afterSecond - answer < timing.heartbeatHoldMs)
        EXPECT_EQ(peer.Heartbeats(), 1) << "a beat just after the answer went out";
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

// Connected is not answered: a greeting line of text, or the answer to a
// heartbeat, shows that something answers there; a mute listener never
// does. A peer that closes is seen without taking any data, and a failed
// connect says why.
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
        {"greeting repeater", "Welcome to repeater OAM\r\n", true, true, true},
        {"greeting peer that never answers", "Welcome to repeater OAM\r\n", false, true, true},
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

// What a greeting line of text is: text (no control bytes but tabs and line
// ends; bytes above ASCII are some code page's text) whose first line ends
// and holds more than blanks. A greeting has no set form: any such line is
// an answer, the protocol's words or not.
TEST(BaseSockTest, AGreetingLineOfTextIsAnyLineOfText)
{
    using namespace std::string_literals;
    struct Case
    {
        const char* what;
        std::string received;
        bool text;
        bool greeting;
    } cases[] = {
        {"the loopback repeater's greeting", "Welcome to repeater OAM\r\n", true, true},
        {"a plain word", "WELCOME\r\n", true, true},
        {"LF alone ends the line", "Welcome\n", true, true},
        {"a line of the protocol", "TEST_CHCU_TO_OAM:HEARTBEAT_ACK\r\n", true, true},
        {"the heartbeat sent back", "TEST_CHCU_TO_OAM:HEARTBEAT;\r\n", true, true},
        {"an SSH banner", "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n", true, true},
        {"GBK text", "\xBB\xB6\xD3\xAD\r\n", true, true},
        {"UTF-8 text", "\xE6\xAC\xA2\xE8\xBF\x8E\r\n", true, true},
        {"a tab", "Welcome\tOAM\r\n", true, true},
        {"no line end", "WELCOME", true, false},
        {"an empty line", "\r\n", true, false},
        {"blanks only", " \t \r\n", true, false},
        {"a zero byte", "WELCOME\0\r\n"s, false, false},
        {"a control byte", "Welcome\x07\r\n", false, false},
        {"DEL", "Welcome\x7F\r\n", false, false},
        {"telnet negotiation", "\xFF\xFD\x18\xFF\xFD\x20\r\n", false, false},
        {"random bytes with a line end", "\x8F\x12\xF0\n\x01", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BaseSock::IsText(c.received), c.text);
        EXPECT_EQ(BaseSock::IsGreetingText(c.received), c.greeting);
    }
}

// Whatever answers a heartbeat counts: it is not examined, its arrival alone
// shows that something answers. A greeting that is a line of text counts as
// well; a greeting cut short, or of bytes that are no text, is told as such
// and keeps nothing from coming up once a heartbeat is answered. In every
// sample after that the link is up.
TEST(BaseSockTest, AnyAnswerToAHeartbeatBringsTheLinkUp)
{
    const struct
    {
        const char* what;
        std::string greeting;
        const char* answer;  // the heartbeat's answer; nullptr: an echo, or lines of its own
        bool upByGreeting;
        bool cut;
        bool noText;
    } cases[] = {
        {"greets WELCOME, answers OK", "WELCOME\r\n", "OK\r\n", true, false, false},
        {"no greeting, answers OK", "", "OK\r\n", false, false, false},
        {"answers OK without a line end", "", "OK", false, false, false},
        {"answers one byte that is no text", "", "\x06", false, false, false},
        {"a greeting cut short, answers OK", "WELC", "OK\r\n", false, true, false},
        {"a greeting of bytes that are no text, answers OK", "\x8F\x12\xF0\n\x01", "OK\r\n", false, false, true},
        {"echoes what it is sent", "", nullptr, false, false, false},
        {"an SSH banner and lines of its own", "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n", nullptr, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RepeaterPeer peer;
        peer.SetGreeting(c.greeting);
        if (c.answer)
            peer.SetHeartbeatAnswer(c.answer);
        else if (c.greeting.empty())
            peer.SetEcho(true);
        else
            peer.SetChatter({"Protocol mismatch.\r\n", "NOTICE: hello\r\n"}, 3);
        BASE_SOCK_TIMING_DATA timing = BeatAtOnce();
        timing.maxSilentBeats = 1000;  // the samples keep their connection
        BaseSock sock(timing);
        ASSERT_TRUE(ConnectTo(sock, peer));
        EXPECT_EQ(RepeaterLinkUp(sock), c.upByGreeting) << "greeting " << sock.GetGreeting().size() << " bytes";
        EXPECT_EQ(sock.GreetingCut(), c.cut);
        EXPECT_EQ(sock.GreetingNoText(), c.noText);
        // (An answer without a line end takes the whole reply wait.)
        for (int sample = 0; sample < 10; ++sample) {
            EXPECT_EQ(sock.Heartbeat(), 1) << "sample " << sample;
            ASSERT_TRUE(RepeaterLinkUp(sock)) << "sample " << sample;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Every beat went out (the peers that answer nothing of the protocol
        // only record what came).
        const std::string line = BaseSock::kHeartbeatLine;
        ASSERT_TRUE(peer.WaitFor([&] { return peer.AllReceived().size() >= 10 * line.size(); }));
        const std::string received = peer.AllReceived();
        int beats = 0;
        for (auto at = received.find(line); at != std::string::npos; at = received.find(line, at + 1))
            ++beats;
        EXPECT_EQ(beats, 10);
    }
}

// A peer that sends random bytes (at the greeting, then every few
// milliseconds) greets with no answer, and the link knows what it heard;
// its bytes arriving after a heartbeat are an answer all the same.
TEST(BaseSockTest, APeerSendingRandomBytesIsUpOnlyOnceAHeartbeatIsAnswered)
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
        const std::string greeting = sock.GetGreeting();
        ASSERT_FALSE(greeting.empty());
        EXPECT_EQ(RepeaterLinkUp(sock), BaseSock::IsGreetingText(greeting));
        EXPECT_EQ(sock.GreetingNoText(), !BaseSock::IsText(greeting));
        EXPECT_EQ(sock.Heartbeat(), 1);
        EXPECT_TRUE(RepeaterLinkUp(sock));
        EXPECT_GT(peer.NoiseSent(), 0u);
    }
}

// A peer that greets with bytes that are no text and then answers nothing
// is never up, and the link keeps what it heard for the user.
TEST(BaseSockTest, AGreetingThatIsNoTextWithoutAnyAnswerIsNeverUp)
{
    RepeaterPeer peer;
    peer.SetGreeting("\xFF\xFD\x18\xFF\xFD\x20\r\n");
    peer.SetAnswerHeartbeats(false);
    BASE_SOCK_TIMING_DATA timing = BeatAtOnce();
    timing.maxSilentBeats = 1000;
    BaseSock sock(timing);
    ASSERT_TRUE(ConnectTo(sock, peer));
    for (int beat = 0; beat < 10; ++beat) {
        EXPECT_EQ(sock.Heartbeat(), 1) << "beat " << beat;
        ASSERT_FALSE(RepeaterLinkUp(sock)) << "beat " << beat;
    }
    EXPECT_EQ(peer.Heartbeats(), 10);
    EXPECT_TRUE(sock.GreetingNoText());
    EXPECT_FALSE(sock.HasAnswered());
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

// Driven tick by tick with the link's own timings: the tick that connects
// sends no heartbeat; a repeater that greets with a line of text is up at
// once. No beat goes out while the hold after the greeting runs; the first
// tick after it sends one line, whose answer holds the next one back, so
// the wire carries one heartbeat where a beat at the connect would make
// two.
TEST(RepeaterLinkTest, TheFirstHeartbeatWaitsTheHoldAfterTheGreeting)
{
    constexpr std::uint32_t kHoldMs = BASE_SOCK_TIMING_DATA{}.heartbeatHoldMs;
    constexpr int kPeriodMs = REPEATER_LINK_TIMING_DATA{}.periodMs;
    RepeaterPeer peer;
    peer.SetGreeting("WELCOME\r\n");
    peer.SetHeartbeatAnswer("OK\r\n");
    BaseSock sock;  // the link's own timings
    LinkControl control;
    CRepeaterLink link(sock, control.Hooks(), peer.Port());
    link.Tick();
    ASSERT_TRUE(sock.IsConnected());
    EXPECT_TRUE(RepeaterLinkUp(sock)) << "a greeting line is an answer";
    const std::uint32_t greeting = sock.GetLastRecvTick();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(peer.Heartbeats(), 0) << "the tick that connected sent a heartbeat";

    // The ticks within the hold send nothing.
    int heldTicks = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPeriodMs));
        if (BaseSock::TickCount() - greeting >= kHoldMs)
            break;
        link.Tick();
        const std::uint32_t after = BaseSock::TickCount();
        if (after - greeting < kHoldMs) {
            ++heldTicks;
            EXPECT_EQ(peer.Heartbeats(), 0) << "a tick " << after - greeting << " ms after the greeting";
        }
        EXPECT_TRUE(RepeaterLinkUp(sock));
    }
    EXPECT_GE(heldTicks, 1);
    // The first tick after the hold sends one line; the next tick, within
    // the hold after its answer, none.
    link.Tick();
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Heartbeats() >= 1; }));
    const std::uint32_t answer = sock.GetLastRecvTick();
    EXPECT_NE(answer, greeting) << "the beat was answered";
    link.Tick();
    const std::uint32_t after = BaseSock::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (after - answer < kHoldMs)
        EXPECT_EQ(peer.Heartbeats(), 1);
    EXPECT_TRUE(RepeaterLinkUp(sock));
}

// The worker on its own thread with the link's own timings: a repeater that
// greets with a word and answers its heartbeats with "OK" is up from the
// connect on, in every sample, and stays connected.
TEST(RepeaterLinkTest, ARepeaterThatGreetsAndAnswersWithPlainTextStaysUp)
{
    RepeaterPeer peer;
    peer.SetGreeting("WELCOME\r\n");
    peer.SetHeartbeatAnswer("OK\r\n");
    BaseSock sock;  // the link's own timings
    LinkControl control;
    CRepeaterLink link(sock, control.Hooks(), peer.Port());
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(WaitUntil([&] { return sock.IsConnected(); }, 5000));
    for (int sample = 0; sample < 40; ++sample) {
        ASSERT_TRUE(RepeaterLinkUp(sock)) << "sample " << sample;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    EXPECT_GE(peer.Heartbeats(), 1) << "six seconds of link without a heartbeat";
    EXPECT_EQ(peer.Connections(), 1);
    link.Stop();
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
