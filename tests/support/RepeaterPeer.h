#pragma once
// A stand-in for the repeater on the loopback interface, for tests.
//
// RepeaterPeer is the OAM server: greeting (or "Server busy"), heartbeat
// answers (the acknowledgement line, or any bytes given), the INFO answer, the configuration frame on a read (whole or in
// chosen fragments, with injected length, checksum and silence faults), a
// configuration write checked as the repeater checks it (announced length
// and XOR) and answered with "ERR_CHCU_TO_OAM" and a code, read-backs that
// can be made to differ, the SNMP text, the programming time line and the
// restart echo. The test command set: read-out queries answered from the
// peer's alignment state (or a raw answer, split into blocks on request),
// commands recorded in order and applied, CHECK answered with a channel
// (or late, after the next CHECK; whole or cut into pieces),
// MODE 2 starting BER reports and SQL/RSSI tests with on = 1 starting level
// reports. On request it is no repeater at all: a source of random bytes
// (SetNoise), sent in place of the greeting and every few milliseconds
// after, answering nothing; a peer that echoes what it is sent (SetEcho); or
// one that sends lines of text of its own in turn (SetChatter), after a
// banner of its own (SetGreeting), answering nothing. It serves one client at a time; a new connection replaces
// the old one once what the old one sent has been taken. Everything it
// receives is recorded for the test to check.
//
// FakeTelnetShell is the board's telnet shell for the restart: "login:",
// "Password", "#" and "reboot" handling. With EnableLoaderShell it is also
// the shell the firmware loader installs through: the "/autostart# " prompt,
// "File exists" for mkdir, rm, mv, chmod, tar, the restart script, and
// "tftp -g -r [-l local]" fetches and "tftp -pl" uploads through the test
// TFTP client against the loader's server, with "tftp: timeout" or "tftp:
// server error" on request (for every fetch or for one file), and the
// server's own ERROR told as "tftp: server error: (code) message". It keeps the
// files of "/autostart" (content and execute bit) as those commands change
// them: a fetch writes its local file from the start (a failed one leaves
// what came), mv renames, chmod +x sets the bit, tar unpacks an archive as
// the one file "tools.bin". On request it stops answering for good when a
// command arrives.
//
// Both listen on 127.0.0.1 only (port 0 picks a free port), run one thread
// with short bounded waits, and stop by themselves after their lifetime or
// when destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TftpTestClient.h"

namespace repeater_peer_detail {

// A listening TCP socket on 127.0.0.1; -1 on failure.
inline int ListenLoopback(std::uint16_t port, std::uint16_t& boundPort)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        return -1;
    }
    boundPort = ntohs(a.sin_port);
    return fd;
}

// A loopback TCP port held bound, never listening: a connect there is
// refused at once, and no other test can take the port while it is held.
// Release() gives it back just before a peer of the test binds it. (A port
// taken and given back at once could be handed by the kernel to another
// test's listener or outgoing connection while tests run in parallel, and a
// connect meant to be refused would reach a stranger.)
class HeldLoopbackPort
{
public:
    HeldLoopbackPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            Release();
            return;
        }
        m_port = ntohs(a.sin_port);
    }
    ~HeldLoopbackPort() { Release(); }
    HeldLoopbackPort(const HeldLoopbackPort&) = delete;
    HeldLoopbackPort& operator=(const HeldLoopbackPort&) = delete;

    std::uint16_t Port() const { return m_port; }
    void Release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// A loopback TCP port on which nothing listens, and nothing will: held for
// the rest of the test process.
inline std::uint16_t ClosedLoopbackPort()
{
    static std::vector<std::unique_ptr<HeldLoopbackPort>> held;
    held.push_back(std::make_unique<HeldLoopbackPort>());
    return held.back()->Port();
}

inline bool SendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

inline void CloseFd(int& fd)
{
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        fd = -1;
    }
}

inline std::string XorHex(std::string_view bytes, int width)
{
    unsigned x = 0;
    for (unsigned char c : bytes)
        x ^= c;
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", width, x);
    return text;
}

inline unsigned XorOf(std::string_view bytes)
{
    unsigned x = 0;
    for (unsigned char c : bytes)
        x ^= c;
    return x;
}

inline std::string Utf16Bytes(std::u16string_view text)
{
    std::string bytes("\xFF\xFE", 2);
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

using Clock = std::chrono::steady_clock;

}  // namespace repeater_peer_detail

class RepeaterPeer
{
public:
    // What the peer answers to the end word of a configuration write.
    enum class WriteAnswer
    {
        Code,          // "ERR_CHCU_TO_OAM" + writeCode (after the repeater's own checks)
        None,          // nothing
        WithoutWord,   // "CFG_OAM_TO_CHCU_END OK\r\n" (no error word)
        Raw,           // the text given to SetWriteAnswerText
    };

    explicit RepeaterPeer(std::uint16_t port = 0, int lifetimeMs = 30000)
    {
        m_Listen = repeater_peer_detail::ListenLoopback(port, m_Port);
        m_Deadline = repeater_peer_detail::Clock::now() + std::chrono::milliseconds(lifetimeMs);
        SetConfigText(u"[SECTION_MODEL]\ntype=2\nmodel=VANTRO_REPEATER\nfreqno=1\n");
        if (m_Listen >= 0)
            m_Thread = std::thread([this] { Run(); });
    }
    ~RepeaterPeer() { Stop(); }
    RepeaterPeer(const RepeaterPeer&) = delete;
    RepeaterPeer& operator=(const RepeaterPeer&) = delete;

    bool IsListening() const { return m_Listen >= 0; }
    std::uint16_t Port() const { return m_Port; }
    void Stop()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        repeater_peer_detail::CloseFd(m_Client);
        repeater_peer_detail::CloseFd(m_Listen);
    }

    // ---- behaviour (may be changed while running) ----
    void SetGreeting(std::string text) { Set([&] { m_Greeting = std::move(text); }); }
    // Sends the greeting in two writes: the greeting, then rest afterMs later
    // (a repeater whose greeting line comes in pieces).
    void SetGreetingRest(std::string rest, int afterMs)
    {
        Set([&] {
            m_GreetingRest = std::move(rest);
            m_GreetingRestMs = afterMs;
        });
    }
    void SetAnswerHeartbeats(bool on) { Set([&] { m_AnswerHeartbeats = on; }); }
    // What a heartbeat is answered with (any bytes; a repeater's answer has
    // no set form).
    void SetHeartbeatAnswer(std::string bytes) { Set([&] { m_HeartbeatAnswer = std::move(bytes); }); }
    // Random bytes from the generator seeded with seed: a chunk of 1 to
    // maxChunk bytes in place of the greeting, then one every periodMs; no
    // answer to anything. seed 0 switches it off.
    void SetNoise(std::uint32_t seed, std::size_t maxChunk = 64, int periodMs = 5)
    {
        Set([&] {
            m_NoiseSeed = seed;
            m_NoiseRandom.seed(seed);
            m_NoiseMaxChunk = std::max<std::size_t>(1, maxChunk);
            m_NoisePeriodMs = periodMs;
        });
    }
    // Bytes of noise sent so far.
    std::size_t NoiseSent() const { return Get([&] { return m_NoiseSent; }); }
    // Sends back every byte it receives, at once, and answers nothing else.
    void SetEcho(bool on) { Set([&] { m_Echo = on; }); }
    // Sends these lines in turn, one every periodMs, and answers nothing
    // (an empty list switches it off).
    void SetChatter(std::vector<std::string> lines, int periodMs = 20)
    {
        Set([&] {
            m_Chatter = std::move(lines);
            m_ChatterPeriodMs = periodMs;
            m_NextChatterLine = 0;
        });
    }
    // Bytes echoed and chatter lines sent so far.
    std::size_t EchoSent() const { return Get([&] { return m_EchoSent; }); }
    std::size_t ChatterSent() const { return Get([&] { return m_ChatterSent; }); }
    // Answer nothing at all (the greeting still goes out when set).
    void SetSilent(bool on) { Set([&] { m_Silent = on; }); }
    void SetInfoFields(std::vector<std::string> fields) { Set([&] { m_InfoFields = std::move(fields); }); }
    // Answer the INFO query with this exact block instead.
    void SetInfoAnswer(std::string raw) { Set([&] { m_InfoRaw = std::move(raw); }); }
    // The configuration the repeater holds: UTF-16 (FF FE + text) or narrow.
    void SetConfigText(std::u16string_view text)
    {
        Set([&] { m_Config = repeater_peer_detail::Utf16Bytes(text); });
    }
    void SetConfigNarrow(std::string text) { Set([&] { m_Config = std::move(text); }); }
    // Faults of the read frame: added to the announced length, XORed into
    // the announced checksum.
    void SetReadLengthDelta(long delta) { Set([&] { m_LengthDelta = delta; }); }
    void SetReadChecksumFlip(unsigned mask) { Set([&] { m_ChecksumFlip = mask; }); }
    // The frame goes out in blocks of these sizes (the rest in a last one),
    // with a pause between them; empty: in one send.
    void SetReadFragments(std::vector<std::size_t> sizes, int pauseMs = 15)
    {
        Set([&] {
            m_Fragments = std::move(sizes);
            m_FragmentPauseMs = pauseMs;
        });
    }
    // Answer a read with exactly these bytes (empty: the normal frame).
    void SetReadFrameRaw(std::string frame) { Set([&] { m_FrameRaw = std::move(frame); }); }
    // Send the header and this many text bytes, then nothing.
    void SetReadStopsAfter(long textBytes) { Set([&] { m_StopAfter = textBytes; }); }
    void SetWriteAnswer(WriteAnswer answer, int code = 0)
    {
        Set([&] {
            m_WriteAnswer = answer;
            m_WriteCode = code;
        });
    }
    void SetWriteAnswerText(std::string text)
    {
        Set([&] {
            m_WriteAnswer = WriteAnswer::Raw;
            m_WriteRaw = std::move(text);
        });
    }
    // Answer each written chunk with a short line (keeps chunk boundaries).
    void SetAckChunks(bool on) { Set([&] { m_AckChunks = on; }); }
    // The next n reads after an accepted write return a text that differs.
    void SetReadBackCorruptions(int n) { Set([&] { m_Corruptions = n; }); }
    void SetRebootEcho(bool on) { Set([&] { m_RebootEcho = on; }); }

    // ---- test command set (may be changed while running) ----
    struct TestTriple
    {
        long a = 0, b = 0, c = 0;
    };
    void SetTestClock(long clock) { Set([&] { m_TestClock = clock; }); }
    // set 0 BPF, 1 POWLOW, 2 POWHIGH: the (tag, frequency, value) triples.
    void SetTestPoints(int set, std::vector<TestTriple> points) { Set([&] { m_TestPoints[set] = std::move(points); }); }
    void SetTestSquelch(std::vector<long> numbers) { Set([&] { m_TestSquelch = std::move(numbers); }); }
    // 0 DEV_LOW (frequency, value, DC offset), 1 DEV_HIGH.
    void SetTestDeviation(int high, std::vector<TestTriple> points) { Set([&] { m_TestDeviation[high] = std::move(points); }); }
    // Answer the query of keyword with exactly these blocks (a pause between
    // them); an empty list: silence for that keyword.
    void SetTestAnswer(std::string keyword, std::vector<std::string> blocks, int pauseMs = 30)
    {
        Set([&] {
            m_TestRaw[keyword] = std::move(blocks);
            m_TestRawPauseMs = pauseMs;
        });
    }
    // The CHECK answer after the prefix for channel n: "CHECK<n>," + this.
    void SetCheckAnswer(std::string fields) { Set([&] { m_CheckFields = std::move(fields); }); }
    // The answer to the next CHECK is held back: it goes out late, right
    // after the CHECK that follows arrives, and that CHECK's own answer
    // pauseMs later (in the same block when 0).
    void HoldNextCheckAnswer(int pauseMs = 30)
    {
        Set([&] {
            m_HoldCheck = true;
            m_LatePauseMs = pauseMs;
        });
    }
    // Every CHECK answer goes out in pieces: cut at these offsets of the
    // whole line (prefix included), pauseMs between the pieces; an empty
    // list sends it whole.
    void SetCheckPieces(std::vector<std::size_t> cuts, int pauseMs = 40)
    {
        Set([&] {
            m_CheckCuts = std::move(cuts);
            m_CheckPiecePauseMs = pauseMs;
        });
    }
    void SetReportPeriodMs(int ms) { Set([&] { m_ReportPeriodMs = ms; }); }
    void SetBerReport(std::string text) { Set([&] { m_BerReport = std::move(text); }); }
    void SetLevelReport(std::string text) { Set([&] { m_LevelReport = std::move(text); }); }
    // The test commands received, in order, without prefix and line end.
    std::vector<std::string> TestCommands() const { return Get([&] { return m_TestCommands; }); }
    std::vector<std::string> TestQueries() const { return Get([&] { return m_TestQueries; }); }
    long TestClock() const { return Get([&] { return m_TestClock; }); }
    std::vector<TestTriple> TestPoints(int set) const { return Get([&] { return m_TestPoints[set]; }); }
    std::vector<long> TestSquelch() const { return Get([&] { return m_TestSquelch; }); }
    int TestMode() const { return Get([&] { return m_TestMode; }); }
    void ClearTestRecords() { Set([&] { m_TestCommands.clear(); m_TestQueries.clear(); m_Events.clear(); }); }

    // ---- records ----
    std::vector<std::string> Events() const { return Get([&] { return m_Events; }); }
    int Connections() const { return Get([&] { return m_Connections; }); }
    int Heartbeats() const { return Get([&] { return m_Heartbeats; }); }
    // Heartbeat lines that arrived inside a configuration transfer.
    int HeartbeatsInTransfer() const { return Get([&] { return m_HeartbeatsInTransfer; }); }
    std::string WriteHeader() const { return Get([&] { return m_WriteHeader; }); }
    // Sizes of the blocks in which the written text arrived.
    std::vector<std::size_t> WriteChunks() const { return Get([&] { return m_WriteChunks; }); }
    std::string WrittenBytes() const { return Get([&] { return m_Written; }); }
    std::string Config() const { return Get([&] { return m_Config; }); }
    // The repeater's own checks of the last write: "ok", "length", "checksum".
    std::string LastWriteCheck() const { return Get([&] { return m_WriteCheck; }); }
    std::string SnmpHeader() const { return Get([&] { return m_SnmpHeader; }); }
    std::string SnmpText() const { return Get([&] { return m_SnmpText; }); }
    std::string ProgramTimeLine() const { return Get([&] { return m_TimeLine; }); }
    std::string AllReceived() const { return Get([&] { return m_AllReceived; }); }
    int Reads() const { return Get([&] { return m_Reads; }); }

    // Waits (bounded) until the client has closed its side, and so until
    // every byte it sent before has been taken; true when it did.
    bool WaitForClientClose(int timeoutMs = 3000) const
    {
        return WaitFor(
            [&] {
                const std::vector<std::string> events = Events();
                return std::find(events.begin(), events.end(), "disconnect") != events.end();
            },
            timeoutMs);
    }

    // Waits (bounded) until pred() holds; true when it did.
    template <class Pred>
    bool WaitFor(Pred pred, int timeoutMs = 3000) const
    {
        auto end = repeater_peer_detail::Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (repeater_peer_detail::Clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    enum class State { Idle, WriteBody, SnmpBody };

    template <class F>
    void Set(F f)
    {
        std::lock_guard lock(m_Lock);
        f();
    }
    template <class F>
    auto Get(F f) const -> decltype(f())
    {
        std::lock_guard lock(m_Lock);
        return f();
    }
    void Event(std::string name)
    {
        std::lock_guard lock(m_Lock);
        m_Events.push_back(std::move(name));
    }

    void Run()
    {
        using namespace repeater_peer_detail;
        while (!m_Stop && Clock::now() < m_Deadline) {
            pollfd fds[2] = {{m_Listen, POLLIN, 0}, {m_Client, POLLIN, 0}};
            int r = ::poll(fds, m_Client >= 0 ? 2 : 1, 10);
            Report();
            Noise();
            Chatter();
            if (r <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                int fd = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    // What the old connection carried before it was replaced
                    // is taken first, as the repeater takes it.
                    TakeWaiting();
                    CloseFd(m_Client);
                    m_Client = fd;
                    m_In.clear();
                    m_State = State::Idle;
                    std::string greeting;
                    std::string rest;
                    int restMs = 0;
                    {
                        std::lock_guard lock(m_Lock);
                        ++m_Connections;
                        m_Events.push_back("connect");
                        greeting = m_Greeting;
                        rest = m_GreetingRest;
                        restMs = m_GreetingRestMs;
                    }
                    if (Get([&] { return m_NoiseSeed != 0; }))
                        greeting = NoiseChunk();
                    if (!greeting.empty())
                        SendAll(m_Client, greeting);
                    if (!rest.empty()) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(restMs));
                        SendAll(m_Client, rest);
                    }
                }
            }
            if (m_Client >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[4096];
                ssize_t n = ::recv(m_Client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    CloseFd(m_Client);
                    Event("disconnect");
                    continue;
                }
                Take(std::string_view(buffer, static_cast<std::size_t>(n)));
            }
        }
        CloseFd(m_Client);
    }

    // Takes what the current client sent and has not been read yet.
    void TakeWaiting()
    {
        char buffer[4096];
        for (;;) {
            if (m_Client < 0)
                return;
            const ssize_t n = ::recv(m_Client, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0)
                return;
            Take(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    }

    // New bytes from the client.
    void Take(std::string_view bytes)
    {
        {
            std::lock_guard lock(m_Lock);
            m_AllReceived.append(bytes);
            if (m_State == State::WriteBody)
                m_WriteChunks.push_back(std::min(bytes.size(), m_Left));
        }
        if (Get([&] { return m_Echo; })) {
            repeater_peer_detail::SendAll(m_Client, std::string(bytes));
            Set([&] { m_EchoSent += bytes.size(); });
            return;
        }
        if (Get([&] { return !m_Chatter.empty(); }))
            return;
        m_In.append(bytes);
        if (m_State == State::WriteBody) {
            bool ack = Get([&] { return m_AckChunks; });
            if (ack && bytes.size() <= m_Left)
                repeater_peer_detail::SendAll(m_Client, "CHUNK_OK\r\n");
        }
        Parse();
    }

    void Parse()
    {
        static constexpr std::string_view kWords[] = {
            "CFG_OAM_TO_CHCU_BG,", "CFG_OAM_TO_CHCU_END", "CFG_CHCU_TO_OAM_BG",
            "CFG_OAM_TO_CHCU_REBOOT:[reboot]\r\n", "TEST_CHCU_TO_OAM:", "SNMP_OAM_TO_CHCU:",
            "OAM_TO_CHCU_PROGRAM_TIME:", "TEST_OAM_TO_CHCU:",
        };
        for (int guard = 0; guard < 100000 && !m_In.empty(); ++guard) {
            if (m_State == State::WriteBody) {
                std::size_t take = std::min(m_Left, m_In.size());
                m_Body.append(m_In, 0, take);
                m_In.erase(0, take);
                m_Left -= take;
                if (m_Left > 0)
                    return;
                if (m_Body.find("HEARTBEAT") != std::string::npos)
                    Set([&] { ++m_HeartbeatsInTransfer; });
                m_State = State::Idle;
                continue;
            }
            if (m_State == State::SnmpBody) {
                std::size_t take = std::min(m_Left, m_In.size());
                Set([&] { m_SnmpText.append(m_In, 0, take); });
                m_In.erase(0, take);
                m_Left -= take;
                if (m_Left > 0)
                    return;
                m_State = State::Idle;
                Event("snmp");
                continue;
            }
            bool waiting = false;
            bool handled = false;
            for (std::string_view word : kWords) {
                if (m_In.size() < word.size()) {
                    if (word.starts_with(m_In))
                        waiting = true;
                    continue;
                }
                if (!m_In.starts_with(word))
                    continue;
                std::size_t used = Handle(word);
                if (used == 0) {
                    waiting = true;  // a line not yet whole
                    break;
                }
                m_In.erase(0, used);
                handled = true;
                break;
            }
            if (handled)
                continue;
            if (waiting)
                return;
            m_In.erase(0, 1);  // a byte that starts nothing known
        }
    }

    // Handles the word at the start of m_In; returns the bytes used, 0 when
    // more must come first.
    std::size_t Handle(std::string_view word)
    {
        using namespace repeater_peer_detail;
        auto lineEnd = [this](std::size_t from) { return m_In.find("\r\n", from); };
        const bool silent = Get([&] { return m_Silent || m_NoiseSeed != 0; });
        if (word == "CFG_OAM_TO_CHCU_BG,") {
            std::size_t end = lineEnd(word.size());
            if (end == std::string::npos)
                return 0;
            std::string fields = m_In.substr(word.size(), end - word.size());
            unsigned long length = std::strtoul(fields.c_str(), nullptr, 16);
            std::size_t comma = fields.find(',');
            m_WriteXor = comma == std::string::npos ? 0 : std::strtoul(fields.c_str() + comma + 1, nullptr, 16);
            m_WriteLength = length;
            Set([&] {
                m_WriteHeader = m_In.substr(0, end + 2);
                m_WriteChunks.clear();
                m_InWrite = true;
            });
            Event("write-begin");
            m_Body.clear();
            m_Left = length;
            m_State = State::WriteBody;
            return end + 2;
        }
        if (word == "CFG_OAM_TO_CHCU_END") {
            FinishWrite(silent);
            return word.size();
        }
        if (word == "CFG_CHCU_TO_OAM_BG") {
            Event("read");
            if (!silent)
                SendFrame();
            return word.size();
        }
        if (word == "CFG_OAM_TO_CHCU_REBOOT:[reboot]\r\n") {
            Event("reboot");
            if (!silent && Get([&] { return m_RebootEcho; }))
                SendAll(m_Client, "CFG_OAM_TO_CHCU_REBOOT:[reboot] OK\r\n");
            return word.size();
        }
        if (word == "TEST_CHCU_TO_OAM:") {
            std::size_t end = lineEnd(word.size());
            if (end == std::string::npos)
                return 0;
            std::string line = m_In.substr(word.size(), end - word.size());
            if (line.starts_with("HEARTBEAT")) {
                bool answer = false;
                std::string bytes;
                Set([&] {
                    ++m_Heartbeats;
                    if (m_InWrite)
                        ++m_HeartbeatsInTransfer;
                    answer = m_AnswerHeartbeats && !m_Silent && m_NoiseSeed == 0;
                    bytes = m_HeartbeatAnswer;
                });
                Event("heartbeat");
                if (answer && !bytes.empty())
                    SendAll(m_Client, bytes);
            } else if (line == "INFO=?") {
                Event("info");
                if (!silent)
                    SendAll(m_Client, InfoAnswer());
            } else {
                Event("query:" + line);
                if (line.ends_with("=?")) {
                    std::string keyword = line.substr(0, line.size() - 2);
                    Set([&] { m_TestQueries.push_back(keyword); });
                    if (!silent)
                        AnswerQuery(keyword);
                }
            }
            return end + 2;
        }
        if (word == "SNMP_OAM_TO_CHCU:") {
            std::size_t end = lineEnd(word.size());
            if (end == std::string::npos)
                return 0;
            Set([&] {
                m_SnmpHeader = m_In.substr(0, end + 2);
                m_SnmpText.clear();
            });
            m_Left = std::strtoul(m_In.c_str() + word.size(), nullptr, 16);
            m_State = m_Left > 0 ? State::SnmpBody : State::Idle;
            return end + 2;
        }
        if (word == "OAM_TO_CHCU_PROGRAM_TIME:") {
            std::size_t end = lineEnd(word.size());
            if (end == std::string::npos)
                return 0;
            Set([&] { m_TimeLine = m_In.substr(0, end + 2); });
            Event("time");
            return end + 2;
        }
        if (word == "TEST_OAM_TO_CHCU:") {
            std::size_t end = lineEnd(word.size());
            if (end == std::string::npos)
                return 0;
            std::string line = m_In.substr(word.size(), end - word.size());
            Event("command:" + line);
            ApplyCommand(line, silent);
            return end + 2;
        }
        return word.size();
    }

    static long Num(const std::string& s, std::size_t at)
    {
        return at < s.size() ? std::strtol(s.c_str() + at, nullptr, 10) : 0;
    }
    // The numbers of a command's arguments ("," and ";" separate them).
    static std::vector<long> Numbers(const std::string& s, std::size_t from)
    {
        std::vector<long> out;
        std::size_t p = from;
        while (p < s.size()) {
            out.push_back(Num(s, p));
            std::size_t next = s.find_first_of(",;", p);
            if (next == std::string::npos)
                break;
            p = next + 1;
        }
        return out;
    }

    void AnswerQuery(const std::string& keyword)
    {
        using namespace repeater_peer_detail;
        std::vector<std::string> blocks;
        int pauseMs = 0;
        bool raw = false;
        std::string text = "TEST_CHCU_TO_OAM:" + keyword;
        {
            std::lock_guard lock(m_Lock);
            auto it = m_TestRaw.find(keyword);
            if (it != m_TestRaw.end()) {
                raw = true;
                blocks = it->second;
                pauseMs = m_TestRawPauseMs;
            }
            auto triples = [&](const std::vector<TestTriple>& list) {
                for (const TestTriple& p : list)
                    text += std::to_string(p.a) + "," + std::to_string(p.b) + "," + std::to_string(p.c) + ";";
            };
            if (keyword == "CLOCK")
                text += std::to_string(m_TestClock) + ";";
            else if (keyword == "BPF")
                triples(m_TestPoints[0]);
            else if (keyword == "POWLOW")
                triples(m_TestPoints[1]);
            else if (keyword == "POWHIGH")
                triples(m_TestPoints[2]);
            else if (keyword == "DEV_LOW")
                triples(m_TestDeviation[0]);
            else if (keyword == "DEV_HIGH")
                triples(m_TestDeviation[1]);
            else if (keyword == "SQL") {
                for (std::size_t i = 0; i < m_TestSquelch.size(); ++i)
                    text += (i ? "," : "") + std::to_string(m_TestSquelch[i]);
            } else if (keyword == "RSSI")
                text += "=512";
            else
                return;
        }
        if (!raw) {
            SendAll(m_Client, text + "\r\n");
            return;
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            SendAll(m_Client, blocks[i]);
        }
    }

    void ApplyCommand(const std::string& line, bool silent)
    {
        using namespace repeater_peer_detail;
        std::string reply;
        std::string late;
        int latePauseMs = 0;
        {
            std::lock_guard lock(m_Lock);
            m_TestCommands.push_back(line);
            auto starts = [&](std::string_view w) { return line.starts_with(w); };
            auto setTriple = [&](std::vector<TestTriple>& list, std::size_t k, TestTriple v) {
                if (list.size() <= k)
                    list.resize(k + 1);
                list[k] = v;
            };
            if (starts("CHECK")) {
                long channel = Num(line, 5);
                if (channel < 64)
                    reply = "TEST_CHCU_TO_OAM:CHECK" + std::to_string(channel) + "," + m_CheckFields + "\r\n";
                late = std::move(m_LateCheck);
                m_LateCheck.clear();
                latePauseMs = m_LatePauseMs;
                if (m_HoldCheck) {
                    m_HoldCheck = false;
                    m_LateCheck = std::move(reply);
                    reply.clear();
                }
            } else if (starts("MODE")) {
                m_TestMode = static_cast<int>(Num(line, 4));
                m_NextReport = Clock::now();
            } else if (starts("CLOCK")) {
                m_TestClock = Num(line, 5);
            } else if (starts("SAVE") || starts("PARAM")) {
            } else if (starts("BPF") || starts("POWLOW") || starts("POWHIGH")) {
                const int set = starts("BPF") ? 0 : (starts("POWLOW") ? 1 : 2);
                const std::vector<long> n = Numbers(line, set == 0 ? 3 : (set == 1 ? 6 : 7));
                if (n.size() >= 3 && n[0] >= 0 && n[0] < 8)
                    setTriple(m_TestPoints[set], static_cast<std::size_t>(n[0]), {n[0], n[1], n[2]});
            } else if (starts("DEV_LOW") || starts("DEV_HIGH")) {
                const int high = starts("DEV_HIGH") ? 1 : 0;
                const std::vector<long> n = Numbers(line, high ? 8 : 7);
                if (n.size() >= 4 && n[0] >= 0 && n[0] < 8)
                    setTriple(m_TestDeviation[high], static_cast<std::size_t>(n[0]), {n[1], n[2], n[3]});
            } else if (starts("SQL")) {
                const std::vector<long> n = Numbers(line, 3);
                if (n.size() >= 7) {
                    m_LevelOn = n[0] == 1;
                    m_LevelWord = "SQL";
                    m_NextReport = Clock::now();
                    // Stored at the number a SQL read-out lists it at.
                    // Levels 0..3: flag 1 number 1, flag 0 number 1, flag 1
                    // number 9, flag 0 number 9.
                    const long level = (n[2] == 1 ? 0 : 1) + (n[3] == 9 ? 2 : 0);
                    const std::size_t i = static_cast<std::size_t>(n[1] * 32 + n[4] * 4 + level);
                    if (m_TestSquelch.size() < 64)
                        m_TestSquelch.resize(64);
                    if (i < 64)
                        m_TestSquelch[i] = n[6];
                }
            } else if (starts("RSSI")) {
                const std::vector<long> n = Numbers(line, 4);
                m_LevelOn = !n.empty() && n[0] == 1;
                m_LevelWord = "RSSI";
                m_NextReport = Clock::now();
            }
        }
        if (silent)
            return;
        if (!late.empty() && !reply.empty() && latePauseMs == 0) {
            SendAll(m_Client, late + reply);
            return;
        }
        if (!late.empty()) {
            SendAll(m_Client, late);
            if (!reply.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(latePauseMs));
        }
        if (!reply.empty())
            SendPieces(reply);
    }

    // A CHECK answer whole, or in the pieces SetCheckPieces asks for.
    void SendPieces(const std::string& reply)
    {
        using namespace repeater_peer_detail;
        std::vector<std::size_t> cuts;
        int pauseMs = 0;
        {
            std::lock_guard lock(m_Lock);
            cuts = m_CheckCuts;
            pauseMs = m_CheckPiecePauseMs;
        }
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            if (cut <= from || cut >= reply.size())
                continue;
            SendAll(m_Client, std::string_view(reply).substr(from, cut - from));
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            from = cut;
        }
        SendAll(m_Client, std::string_view(reply).substr(from));
    }

    // A chunk of random bytes (peer thread).
    std::string NoiseChunk()
    {
        std::lock_guard lock(m_Lock);
        std::uniform_int_distribution<std::size_t> size(1, m_NoiseMaxChunk);
        std::uniform_int_distribution<int> byte(0, 255);
        std::string chunk(size(m_NoiseRandom), '\0');
        for (char& c : chunk)
            c = static_cast<char>(byte(m_NoiseRandom));
        m_NoiseSent += chunk.size();
        m_NextNoise = repeater_peer_detail::Clock::now() + std::chrono::milliseconds(m_NoisePeriodMs);
        return chunk;
    }

    // The random bytes of a peer that is no repeater (peer thread).
    void Noise()
    {
        if (m_Client < 0 || Get([&] { return m_NoiseSeed == 0 || repeater_peer_detail::Clock::now() < m_NextNoise; }))
            return;
        // Never blocks: a client that reads nothing only loses noise.
        const std::string chunk = NoiseChunk();
        [[maybe_unused]] const ssize_t n = ::send(m_Client, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // The lines of a peer that talks of its own (peer thread).
    void Chatter()
    {
        std::string line;
        {
            std::lock_guard lock(m_Lock);
            if (m_Client < 0 || m_Chatter.empty() || repeater_peer_detail::Clock::now() < m_NextChatter)
                return;
            line = m_Chatter[m_NextChatterLine++ % m_Chatter.size()];
            m_NextChatter = repeater_peer_detail::Clock::now() + std::chrono::milliseconds(m_ChatterPeriodMs);
            ++m_ChatterSent;
        }
        [[maybe_unused]] const ssize_t n = ::send(m_Client, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // Periodic reports of a running BER or level test (peer thread).
    void Report()
    {
        using namespace repeater_peer_detail;
        std::string text;
        {
            std::lock_guard lock(m_Lock);
            if (m_Client < 0 || m_Silent || (m_TestMode != 2 && !m_LevelOn) || Clock::now() < m_NextReport)
                return;
            m_NextReport = Clock::now() + std::chrono::milliseconds(m_ReportPeriodMs);
            if (m_TestMode == 2)
                text += m_BerReport.empty() ? "BER" + std::to_string(100 + m_ReportCount) + ",25,1\r\n" : m_BerReport;
            if (m_LevelOn)
                text += m_LevelReport.empty() ? m_LevelWord + "300\r\n" : m_LevelReport;
            ++m_ReportCount;
        }
        SendAll(m_Client, text);
    }

    std::string InfoAnswer()
    {
        std::lock_guard lock(m_Lock);
        if (!m_InfoRaw.empty())
            return m_InfoRaw;
        std::string out = "TEST_CHCU_TO_OAM:INFO";
        for (const std::string& f : m_InfoFields)
            out += f + ",";
        return out + "\r\n";
    }

    // The repeater's checks of a written configuration, then its answer.
    void FinishWrite(bool silent)
    {
        using namespace repeater_peer_detail;
        std::string check = "ok";
        if (m_Body.size() != m_WriteLength)
            check = "length";
        else if (XorOf(m_Body) != m_WriteXor)
            check = "checksum";
        WriteAnswer answer;
        int code;
        std::string raw;
        {
            std::lock_guard lock(m_Lock);
            m_InWrite = false;
            m_WriteCheck = check;
            m_Written = m_Body;
            answer = m_WriteAnswer;
            raw = m_WriteRaw;
            code = check == "ok" ? m_WriteCode : (check == "length" ? 1 : 3);
            const bool accepted = answer == WriteAnswer::Code ? (code == 0 || code == 2)
                                                              : answer == WriteAnswer::Raw;
            if (check == "ok" && accepted)
                m_Config = m_Body;
        }
        Event("write-end");
        if (silent || answer == WriteAnswer::None)
            return;
        if (answer == WriteAnswer::WithoutWord)
            SendAll(m_Client, "CFG_OAM_TO_CHCU_END OK\r\n");
        else if (answer == WriteAnswer::Raw)
            SendAll(m_Client, raw);
        else
            SendAll(m_Client, "ERR_CHCU_TO_OAM" + std::to_string(code) + "\r\n");
    }

    void SendFrame()
    {
        using namespace repeater_peer_detail;
        std::string text;
        long lengthDelta;
        unsigned flip;
        std::vector<std::size_t> fragments;
        int pauseMs;
        long stopAfter;
        std::string raw;
        {
            std::lock_guard lock(m_Lock);
            ++m_Reads;
            text = m_Config;
            if (m_Corruptions > 0 && text.size() > 4) {
                --m_Corruptions;
                text[text.size() - 2] = static_cast<char>(text[text.size() - 2] ^ 0x01);
            }
            lengthDelta = m_LengthDelta;
            flip = m_ChecksumFlip;
            fragments = m_Fragments;
            pauseMs = m_FragmentPauseMs;
            stopAfter = m_StopAfter;
            raw = m_FrameRaw;
        }
        char header[64];
        std::snprintf(header, sizeof header, "CFG_CHCU_TO_OAM_BG,%08lx,%04x\r\n",
                      static_cast<unsigned long>(static_cast<long>(text.size()) + lengthDelta),
                      XorOf(text) ^ flip);
        std::string frame = header;
        if (!raw.empty()) {
            frame = raw;
        } else if (stopAfter >= 0) {
            frame += text.substr(0, static_cast<std::size_t>(stopAfter));
            SendAll(m_Client, frame);
            return;
        } else {
            frame += text;
            frame += "CFG_CHCU_TO_OAM_END";
        }
        std::size_t at = 0;
        for (std::size_t size : fragments) {
            if (at >= frame.size())
                break;
            size = std::min(size, frame.size() - at);
            if (!SendAll(m_Client, std::string_view(frame).substr(at, size)))
                return;
            at += size;
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            NoteInputDuringFrame();
        }
        if (at < frame.size())
            SendAll(m_Client, std::string_view(frame).substr(at));
    }

    // A heartbeat that comes while a frame is going out lands inside the
    // client's read.
    void NoteInputDuringFrame()
    {
        char buffer[1024];
        ssize_t n = ::recv(m_Client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            return;
        std::string_view bytes(buffer, static_cast<std::size_t>(n));
        Set([&] {
            m_AllReceived.append(bytes);
            if (bytes.find("HEARTBEAT") != std::string_view::npos)
                ++m_HeartbeatsInTransfer;
        });
        m_In.append(bytes);
    }

    mutable std::mutex m_Lock;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    repeater_peer_detail::Clock::time_point m_Deadline;
    int m_Listen = -1;
    int m_Client = -1;
    std::uint16_t m_Port = 0;

    // Parser state (peer thread only).
    std::string m_In;
    State m_State = State::Idle;
    std::size_t m_Left = 0;
    std::string m_Body;
    std::size_t m_WriteLength = 0;
    unsigned long m_WriteXor = 0;

    // Behaviour (m_Lock).
    std::string m_Greeting = "Welcome to repeater OAM\r\n";
    std::string m_GreetingRest;
    int m_GreetingRestMs = 0;
    bool m_AnswerHeartbeats = true;
    std::string m_HeartbeatAnswer = "TEST_CHCU_TO_OAM:HEARTBEAT_ACK\r\n";
    bool m_Silent = false;
    std::vector<std::string> m_InfoFields = {"SN0001", "HW1.0", "Linux2.6.37", "1.2.065",
                                             "DSP3.1", "FPGA2.0", "00:11:22:33:44:55"};
    std::string m_InfoRaw;
    std::string m_Config;
    long m_LengthDelta = 0;
    unsigned m_ChecksumFlip = 0;
    std::vector<std::size_t> m_Fragments;
    int m_FragmentPauseMs = 15;
    long m_StopAfter = -1;
    std::string m_FrameRaw;
    WriteAnswer m_WriteAnswer = WriteAnswer::Code;
    int m_WriteCode = 0;
    std::string m_WriteRaw;
    bool m_AckChunks = false;
    int m_Corruptions = 0;
    bool m_RebootEcho = true;

    // Records (m_Lock).
    std::vector<std::string> m_Events;
    int m_Connections = 0;
    int m_Heartbeats = 0;
    int m_HeartbeatsInTransfer = 0;
    bool m_InWrite = false;
    std::string m_WriteHeader;
    std::vector<std::size_t> m_WriteChunks;
    std::string m_Written;
    std::string m_WriteCheck;
    std::string m_SnmpHeader;
    std::string m_SnmpText;
    std::string m_TimeLine;
    std::string m_AllReceived;
    int m_Reads = 0;

    // Test command set (m_Lock).
    long m_TestClock = 0;
    std::vector<TestTriple> m_TestPoints[3];
    std::vector<long> m_TestSquelch;
    std::vector<TestTriple> m_TestDeviation[2];
    std::map<std::string, std::vector<std::string>> m_TestRaw;
    int m_TestRawPauseMs = 30;
    std::string m_CheckFields = "0,CH1,2,435000000,435000000,1,2,1,1,885,0,1,0,0,0,0,0";
    bool m_HoldCheck = false;
    std::string m_LateCheck;
    std::vector<std::size_t> m_CheckCuts;
    int m_CheckPiecePauseMs = 40;
    int m_LatePauseMs = 30;
    std::vector<std::string> m_TestCommands;
    std::vector<std::string> m_TestQueries;
    int m_TestMode = 0;
    bool m_LevelOn = false;
    std::string m_LevelWord = "SQL";
    int m_ReportPeriodMs = 300;
    int m_ReportCount = 0;
    std::string m_BerReport;
    std::string m_LevelReport;
    repeater_peer_detail::Clock::time_point m_NextReport{};

    // Noise (m_Lock).
    bool m_Echo = false;
    std::size_t m_EchoSent = 0;
    std::vector<std::string> m_Chatter;
    int m_ChatterPeriodMs = 20;
    std::size_t m_NextChatterLine = 0;
    std::size_t m_ChatterSent = 0;
    repeater_peer_detail::Clock::time_point m_NextChatter{};
    std::uint32_t m_NoiseSeed = 0;
    std::mt19937 m_NoiseRandom;
    std::size_t m_NoiseMaxChunk = 64;
    int m_NoisePeriodMs = 5;
    std::size_t m_NoiseSent = 0;
    repeater_peer_detail::Clock::time_point m_NextNoise{};
};

// The board's telnet shell, as far as the restart uses it.
class FakeTelnetShell
{
public:
    enum class RebootMode
    {
        Echo,        // "reboot" is echoed with the prompt: restarted
        KillNeeded,  // only a prompt; the kill line makes it print "reboot -f"
        Ignore,      // only a prompt; nothing restarts
    };

    explicit FakeTelnetShell(std::string password, RebootMode mode = RebootMode::Echo, int lifetimeMs = 30000)
        : m_Password(std::move(password)), m_Mode(mode)
    {
        m_Listen = repeater_peer_detail::ListenLoopback(0, m_Port);
        m_Deadline = repeater_peer_detail::Clock::now() + std::chrono::milliseconds(lifetimeMs);
        if (m_Listen >= 0)
            m_Thread = std::thread([this] { Run(); });
    }
    ~FakeTelnetShell()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        repeater_peer_detail::CloseFd(m_Client);
        repeater_peer_detail::CloseFd(m_Listen);
    }
    FakeTelnetShell(const FakeTelnetShell&) = delete;
    FakeTelnetShell& operator=(const FakeTelnetShell&) = delete;

    std::uint16_t Port() const { return m_Port; }
    bool LoggedIn() const { return m_LoggedIn; }
    bool RebootRequested() const { return m_Reboot; }
    bool KillReceived() const { return m_Kill; }
    int FailedLogins() const { return m_FailedLogins; }
    // Connections accepted so far.
    int Connections() const { return m_Connections; }

    // The loader's shell: fetches and uploads go to the TFTP server on
    // tftpPort of 127.0.0.1; an upload sends uploadContent.
    void EnableLoaderShell(std::uint16_t tftpPort, std::string uploadContent)
    {
        std::lock_guard lock(m_Lock);
        m_LoaderShell = true;
        m_TftpPort = tftpPort;
        m_UploadContent = std::move(uploadContent);
    }
    // The answer of every "tftp" command: "" (the transfer decides), "tftp:
    // timeout" or "tftp: server error".
    void SetTftpError(std::string error)
    {
        std::lock_guard lock(m_Lock);
        m_TftpError = std::move(error);
    }
    // Faults of the board's TFTP client on fetches, and its wait for a
    // datagram; a hook that sees each command before it is answered (on the
    // shell's thread).
    void SetFetchFaults(TftpGetFaults faults, int waitMs)
    {
        std::lock_guard lock(m_Lock);
        m_FetchFaults = faults;
        m_FetchWaitMs = waitMs;
    }
    void SetBeforeCommand(std::function<void(const std::string&)> hook)
    {
        std::lock_guard lock(m_Lock);
        m_BeforeCommand = std::move(hook);
    }
    // The fetch of this file fails: with the client's error text, or cut
    // after two blocks when the text is empty.
    void SetFailingFetch(std::string name, std::string error)
    {
        std::lock_guard lock(m_Lock);
        m_FailingFetch = std::move(name);
        m_FailingError = std::move(error);
    }
    // From the first command starting so, the shell answers nothing more.
    void SetSilentFrom(std::string prefix)
    {
        std::lock_guard lock(m_Lock);
        m_SilentFrom = std::move(prefix);
    }
    // A file of "/autostart": its content and execute bit.
    struct FILE_DATA
    {
        std::string content;
        bool executable = false;
        bool operator==(const FILE_DATA&) const = default;
    };
    using Files = std::map<std::string, FILE_DATA>;
    void SetFiles(Files files)
    {
        std::lock_guard lock(m_Lock);
        m_Files = std::move(files);
    }
    Files AutostartFiles() const
    {
        std::lock_guard lock(m_Lock);
        return m_Files;
    }
    // The installed part of "/autostart": the application, the DSP program,
    // the configuration, the restart script and what the tools archive
    // brought.
    Files Installation() const
    {
        std::lock_guard lock(m_Lock);
        Files out;
        for (const char* name : {"vantro-repeater", "Loop1.out", "chcu_config.ini", "apprestart.sh", "tools.bin"}) {
            if (auto it = m_Files.find(name); it != m_Files.end())
                out[name] = it->second;
        }
        return out;
    }
    // The shell has read and answered every command so far.
    bool Idle() const { return !m_Busy; }
    // The files fetched completely, by name, and the commands in order.
    std::vector<std::string> Fetched() const
    {
        std::lock_guard lock(m_Lock);
        return m_Fetched;
    }
    std::vector<std::string> Commands() const
    {
        std::lock_guard lock(m_Lock);
        return m_Commands;
    }
    std::string Received() const
    {
        std::lock_guard lock(m_Lock);
        return m_Received;
    }

private:
    enum class Step { User, Password, Shell };

    void Run()
    {
        using namespace repeater_peer_detail;
        std::string line;
        Step step = Step::User;
        while (!m_Stop && Clock::now() < m_Deadline) {
            pollfd fds[2] = {{m_Listen, POLLIN, 0}, {m_Client, POLLIN, 0}};
            if (::poll(fds, m_Client >= 0 ? 2 : 1, 10) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                int fd = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    CloseFd(m_Client);
                    m_Client = fd;
                    ++m_Connections;
                    line.clear();
                    step = Step::User;
                    SendAll(m_Client, "\r\nrepeater login: ");
                }
            }
            if (m_Client < 0 || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[1024];
            ssize_t n = ::recv(m_Client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                CloseFd(m_Client);
                continue;
            }
            {
                std::lock_guard lock(m_Lock);
                m_Received.append(buffer, static_cast<std::size_t>(n));
            }
            line.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; m_Client >= 0 && (end = line.find_first_of("\r\n")) != std::string::npos;) {
                std::string command = line.substr(0, end);
                line.erase(0, end + 1);
                m_Busy = true;
                step = Answer(step, command);
                m_Busy = false;
            }
        }
        CloseFd(m_Client);
    }

    Step Answer(Step step, const std::string& command)
    {
        using namespace repeater_peer_detail;
        switch (step) {
        case Step::User:
            if (command.empty())
                return step;
            SendAll(m_Client, "Password: ");
            m_User = command;
            return Step::Password;
        case Step::Password:
            if (m_User == "root" && command == m_Password) {
                m_LoggedIn = true;
                SendAll(m_Client, "\r\n~ # ");
                return Step::Shell;
            }
            ++m_FailedLogins;
            SendAll(m_Client, "\r\nLogin incorrect\r\nrepeater login: ");
            return Step::User;
        case Step::Shell:
            if (m_LoaderShell)
                return LoaderCommand(command);
            if (command == "reboot") {
                m_Reboot = true;
                if (m_Mode == RebootMode::Echo) {
                    SendAll(m_Client, "reboot\r\n~ # ");
                    CloseFd(m_Client);
                } else {
                    SendAll(m_Client, "\r\n~ # ");
                }
            } else if (command.find("xargs kill") != std::string::npos) {
                m_Kill = true;
                if (m_Mode == RebootMode::KillNeeded) {
                    SendAll(m_Client, "reboot -f\r\n");
                }
            } else if (!command.empty()) {
                SendAll(m_Client, "\r\n~ # ");
            }
            return step;
        }
        return step;
    }

    // The quoted words of a command ("..." kept together, quotes dropped);
    // a leading "./" or "/autostart/" names the same file.
    static std::vector<std::string> ShellWords(const std::string& command)
    {
        std::vector<std::string> words;
        std::string word;
        bool quoted = false;
        bool any = false;
        for (char c : command) {
            if (c == '"') {
                quoted = !quoted;
                any = true;
            } else if (c == ' ' && !quoted) {
                if (any || !word.empty())
                    words.push_back(word);
                word.clear();
                any = false;
            } else {
                word.push_back(c);
            }
        }
        if (any || !word.empty())
            words.push_back(word);
        for (std::string& w : words) {
            for (const char* folder : {"./", "/autostart/"}) {
                if (w.rfind(folder, 0) == 0)
                    w.erase(0, std::strlen(folder));
            }
        }
        return words;
    }

    // One line of the loader's shell session.
    Step LoaderCommand(std::string command)
    {
        using namespace repeater_peer_detail;
        command.erase(0, command.find_first_not_of('\x03'));
        if (command.empty())
            return Step::Shell;
        std::string error;
        std::function<void(const std::string&)> hook;
        TftpGetFaults faults;
        int waitMs = 5000;
        std::string failing;
        std::string failingError;
        {
            std::lock_guard lock(m_Lock);
            m_Commands.push_back(command);
            error = m_TftpError;
            hook = m_BeforeCommand;
            faults = m_FetchFaults;
            waitMs = m_FetchWaitMs;
            failing = m_FailingFetch;
            failingError = m_FailingError;
            if (!m_SilentFrom.empty() && command.rfind(m_SilentFrom, 0) == 0)
                m_Silent = true;
            if (m_Silent)
                return Step::Shell;
        }
        if (hook)
            hook(command);
        const std::string prompt = m_InAutostart ? "\r\n/autostart# " : "\r\n~ # ";
        const std::vector<std::string> w = ShellWords(command);
        auto files = [&](auto f) {
            std::lock_guard lock(m_Lock);
            return f(m_Files);
        };
        if (command == "mkdir /autostart") {
            SendAll(m_Client, "\r\nmkdir: can't create directory '/autostart': File exists" + prompt);
        } else if (command == "cd /autostart") {
            m_InAutostart = true;
            SendAll(m_Client, "\r\n/autostart# ");
        } else if (command.rfind("tftp ", 0) == 0) {
            std::string name;
            std::string local;
            for (std::size_t i = 1; i + 1 < w.size(); ++i) {
                if (w[i] == "-r" || w[i] == "-pl")
                    name = w[i + 1];
                else if (w[i] == "-l")
                    local = w[i + 1];
            }
            if (local.empty())
                local = name;
            const bool fails = !failing.empty() && name == failing;
            if (fails && !failingError.empty())
                error = failingError;
            if (!error.empty()) {
                SendAll(m_Client, "\r\n" + error + prompt);
                return Step::Shell;
            }
            if (fails)
                faults.withholdAcksFrom = 2;
            std::uint16_t port = 0;
            std::string upload;
            {
                std::lock_guard lock(m_Lock);
                port = m_TftpPort;
                upload = m_UploadContent;
            }
            TftpTestClient client(port);
            if (command.rfind("tftp -g", 0) == 0) {
                const auto got = client.Get(name, faults, waitMs);
                {
                    std::lock_guard lock(m_Lock);
                    // The client writes its local file from the start, also
                    // when the transfer breaks off.
                    if (!got.data.empty() || got.complete)
                        m_Files[local] = {std::string(got.data.begin(), got.data.end()), false};
                    if (got.complete)
                        m_Fetched.push_back(name);
                }
                // The client's last ACK reaches the server before the prompt
                // reaches the loader.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            } else if (command.rfind("tftp -pl", 0) == 0) {
                const auto put = client.Put(name, TftpTestClient::Bytes(upload.begin(), upload.end()), {}, 1500);
                // The client tells the server's ERROR as BusyBox's does.
                if (put.errorCode >= 0) {
                    SendAll(m_Client, "\r\ntftp: server error: (" + std::to_string(put.errorCode) + ") " +
                                          put.errorText + prompt);
                    return Step::Shell;
                }
            }
            SendAll(m_Client, prompt);
        } else if (w.size() >= 2 && w[0] == "rm") {
            files([&](Files& f) { return f.erase(w[1]); });
            SendAll(m_Client, prompt);
        } else if (w.size() >= 4 && w[0] == "mv" && w[1] == "-f") {
            const bool moved = files([&](Files& f) {
                auto it = f.find(w[2]);
                if (it == f.end())
                    return false;
                FILE_DATA file = it->second;
                f.erase(it);
                f[w[3]] = file;
                return true;
            });
            SendAll(m_Client, (moved ? std::string() : "\r\nmv: can't rename '" + w[2] + "'") + prompt);
        } else if (w.size() >= 3 && w[0] == "chmod" && w[1] == "+x") {
            files([&](Files& f) {
                if (auto it = f.find(w[2]); it != f.end())
                    it->second.executable = true;
                return 0;
            });
            SendAll(m_Client, prompt);
        } else if (w.size() >= 3 && w[0] == "tar" && w[1] == "-xvf") {
            const bool unpacked = files([&](Files& f) {
                auto it = f.find(w[2]);
                if (it == f.end())
                    return false;
                f["tools.bin"] = {it->second.content, true};
                return true;
            });
            SendAll(m_Client, (unpacked ? "\r\ntools.bin" : "\r\ntar: can't open '" + w[2] + "'") + prompt);
        } else {
            SendAll(m_Client, prompt);
        }
        return Step::Shell;
    }

    mutable std::mutex m_Lock;
    std::atomic<bool> m_LoaderShell{false};
    std::atomic<bool> m_Busy{false};
    bool m_Silent = false;
    std::string m_SilentFrom;
    std::string m_FailingFetch;
    std::string m_FailingError;
    Files m_Files;
    bool m_InAutostart = false;
    std::uint16_t m_TftpPort = 0;
    std::string m_UploadContent;
    std::string m_TftpError;
    TftpGetFaults m_FetchFaults;
    int m_FetchWaitMs = 5000;
    std::function<void(const std::string&)> m_BeforeCommand;
    std::vector<std::string> m_Fetched;
    std::vector<std::string> m_Commands;
    std::string m_Password;
    RebootMode m_Mode;
    std::string m_User;
    std::string m_Received;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    repeater_peer_detail::Clock::time_point m_Deadline;
    int m_Listen = -1;
    int m_Client = -1;
    std::uint16_t m_Port = 0;
    std::atomic<bool> m_LoggedIn{false};
    std::atomic<int> m_Connections{0};
    std::atomic<bool> m_Reboot{false};
    std::atomic<bool> m_Kill{false};
    std::atomic<int> m_FailedLogins{0};
};
