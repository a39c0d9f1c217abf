#pragma once
// BaseSock: one IPv4 stream (TCP) or datagram (UDP) socket with a connect
// time-out, the repeater's greeting check, receives that wait a bounded time
// and the OAM heartbeat.
//
// One BaseSock owns one connection. Several threads may use the same object:
// every operation that touches the socket takes the object's exchange lock,
// and a caller that needs several sends and receives in a row (one exchange
// with the repeater) holds that lock for the whole exchange through
// LockExchange(). Heartbeat() only tries the lock: while another thread runs
// an exchange it sends nothing, so a heartbeat never lands inside a transfer.
//
// Nothing sent or received is written to the diagnostics channel: only
// operation names and byte counts go there (passwords and configuration
// texts travel on these sockets).
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

struct sockaddr_in;

// Timings of a BaseSock. The defaults are the repeater link's; tests shorten
// them.
struct BASE_SOCK_TIMING_DATA
{
    int greetingWaitMs = 1000;        // wait for the greeting after a connect
    std::uint32_t heartbeatHoldMs = 3000;  // no heartbeat this soon after data came
    int heartbeatReplyWaitMs = 200;   // wait for the answer to a heartbeat
    int maxSilentBeats = 10;          // the beat after this many silent ones drops the link
    int sendStallMs = 5000;           // a send that cannot go on this long fails
};

class BaseSock
{
public:
    // Link states (m_nState).
    enum : int
    {
        STATE_CLOSED = 0,
        STATE_DATAGRAM = 1,   // datagram socket created, or listening
        STATE_CONNECTED = 2,
        STATE_BUSY = 99,      // the peer greeted with "Server busy"
    };

    static constexpr std::uint16_t kDefaultOamPort = 2301;
    static constexpr std::uint16_t kDefaultTelnetPort = 23;
    static constexpr const char* kHeartbeatLine = "TEST_CHCU_TO_OAM:HEARTBEAT;\r\n";

    BaseSock();
    explicit BaseSock(const BASE_SOCK_TIMING_DATA& timing);
    virtual ~BaseSock();
    BaseSock(const BaseSock&) = delete;
    BaseSock& operator=(const BaseSock&) = delete;

    // Creates an IPv4 datagram socket (state 1) or stream socket (state
    // unchanged). True when a socket exists afterwards. Callers create only
    // when there is no socket; an existing socket is kept.
    bool Create(bool datagram = false);

    // Resolves host, connects within timeoutMs, then takes the greeting: one
    // line, read to its line end (at most 512 bytes) within the greeting wait
    // however many pieces it comes in. "Server busy" in it gives state 99,
    // anything else (also no greeting) state 2; true in both cases. A
    // greeting that is a line of text (IsGreetingText) is the repeater's
    // answer; any other leaves the answer to a heartbeat. A greeting that
    // did not reach its line end in time sets GreetingCut, and bytes that are
    // no text set GreetingNoText.
    // False without a socket, when the host does not resolve (the link is
    // closed), when the connection fails or times out (no socket afterwards,
    // state unchanged), or when the greeting read fails (link closed).
    virtual bool Connect(std::u16string_view host, std::uint16_t port, int timeoutMs);
    // A socket exists and the state is 2.
    virtual bool IsConnected() const;
    // The peer has answered on this connection: its greeting was a line of
    // text, or a heartbeat was answered. What answers a heartbeat is not
    // examined; its arrival alone counts. A mute peer (an address that only
    // took the connection) has not answered. Cleared by Connect and Close.
    bool HasAnswered() const { return m_bAnswered.load(); }
    // The greeting held bytes that are no text (control bytes other than
    // tabs and line ends): whatever took the connection may be no repeater.
    // It tells the user why a link is not up yet; an answered heartbeat
    // still brings the link up. Cleared by Connect.
    bool GreetingNoText() const { return m_bGreetingNoText.load(); }

    // Text: no control bytes but tabs and line ends (bytes above ASCII are
    // text of some code page).
    static bool IsText(std::string_view received);
    // A greeting line of text: everything received is text, its first line
    // ends in a line end and holds something besides blanks.
    static bool IsGreetingText(std::string_view received);
    // A receive found the end of the peer's stream (the peer closed or went
    // away); the connection can carry nothing more. Cleared by Connect and
    // Close.
    bool PeerClosed() const { return m_bPeerClosed.load(); }
    // The last Connect's greeting began but did not reach its line end within
    // the greeting wait. Cleared by Connect.
    bool GreetingCut() const { return m_bGreetingCut.load(); }
    // Looks, without waiting and without taking data, whether the peer has
    // closed its side, also while data it sent before closing waits unread;
    // true when it has (PeerClosed is then set). That data stays readable.
    bool CheckPeerClosed();
    // Why the last Connect failed: the system's error number (ECONNREFUSED,
    // ETIMEDOUT, EHOSTUNREACH, ...), EHOSTUNREACH for a host that does not
    // resolve; 0 after a connect that succeeded.
    int LastConnectError() const { return m_nConnectError.load(); }
    virtual bool IsUdp() const;
    // Binds to every local address at port (0: any free port) and listens;
    // state 1. False without a socket or when the bind fails.
    virtual bool Listen(std::uint16_t port);
    // Accepts one connection into other (state 2 there). False without a
    // socket or when nothing could be accepted.
    virtual bool Accept(BaseSock& other);
    // Shuts the socket down both ways and closes it; state 0, last receive
    // tick 0. Harmless when already closed.
    virtual void Close();
    // Sends text up to its first zero character, converted to the system
    // code page. length is not used. Result as Send.
    virtual int SendText(std::u16string_view text, int length = -1);
    // Sends all bytes. Input already waiting is thrown away first. A
    // heartbeat line is held back (0) while less than the hold time has
    // passed since data was last received (the greeting included; a cleared
    // tick holds nothing back); after a heartbeat went out its answer is
    // awaited (read to its line end within the reply wait). Returns length,
    // 0 when held back or length < 1, -1 without a socket, or the negative
    // result of a failed send (the link is then closed).
    virtual int Send(const void* data, int length);
    // Waits up to timeoutMs for data and reads once, at most size bytes.
    // Returns the count, 0 on time-out or when the peer closed, a negative
    // value on error (a failed read closes the link), -1 without a socket.
    virtual int Recv(void* buffer, int size, int timeoutMs);
    virtual int SendTo(const void* data, int length, const sockaddr_in* address, unsigned addressLength);
    virtual int RecvFrom(void* buffer, int size, sockaddr_in* address, unsigned* addressLength);
    // Dotted address and host-order port of the connected peer.
    virtual bool GetPeer(std::u16string& address, std::uint16_t& port) const;

    // Reads and discards what is already waiting; returns the bytes dropped.
    int DrainInput();
    // Sends the heartbeat line. 1 while the link stays up, 0 when the link
    // is closed or was closed now (send error, the peer closed its side, or
    // the beat after maxSilentBeats silent ones). While another thread holds the exchange
    // lock nothing is sent or counted and the result is 1.
    int Heartbeat();
    std::u16string GetHost() const;

    int GetState() const { return m_nState.load(); }
    bool HasSocket() const { return m_socket.load() >= 0; }
    // The port given to the last Connect, or bound by Listen.
    std::uint16_t GetPort() const { return m_nPort.load(); }
    // The greeting received by the last Connect (empty when none came).
    std::string GetGreeting() const;
    int GetSilentBeats() const { return m_nSilentBeats.load(); }
    std::uint32_t GetLastRecvTick() const { return m_dwLastRecvTick.load(); }

    BASE_SOCK_TIMING_DATA Timing() const;
    void SetTiming(const BASE_SOCK_TIMING_DATA& timing);

    // Holds the connection for one exchange (several sends and receives that
    // belong together). Recursive: operations called inside take it again.
    std::unique_lock<std::recursive_mutex> LockExchange() const;
    // As LockExchange, but returns an unowned lock at once when another
    // thread holds it.
    std::unique_lock<std::recursive_mutex> TryLockExchange() const;

    // Milliseconds of a steady clock, wrapping at 2^32.
    static std::uint32_t TickCount();

    // Diagnostics sink (names and byte counts only); none by default.
    using DebugSink = std::function<void(std::string_view line)>;
    static void SetDebugSink(DebugSink sink);

private:
    void CloseLocked();
    int SendLocked(const char* data, int length);
    int RecvLocked(void* buffer, int size, int timeoutMs);
    // Reads one line (to its line end, at most size bytes) within waitMs,
    // however many pieces it comes in. Negative when a read failed.
    int RecvLineLocked(std::string& text, std::size_t size, int waitMs);
    int DrainLocked();
    static void Debug(std::string_view line);

    std::atomic<int> m_socket{-1};
    std::atomic<bool> m_bUdp{false};
    std::atomic<int> m_nState{STATE_CLOSED};
    std::u16string m_strHost;
    std::string m_Greeting;
    std::atomic<std::uint16_t> m_nPort{0};
    std::atomic<std::uint32_t> m_dwLastRecvTick{0};
    std::atomic<int> m_nSilentBeats{0};
    std::atomic<bool> m_bAnswered{false};
    std::atomic<bool> m_bGreetingNoText{false};
    std::atomic<bool> m_bPeerClosed{false};
    std::atomic<bool> m_bGreetingCut{false};
    std::atomic<int> m_nConnectError{0};
    BASE_SOCK_TIMING_DATA m_Timing;

    mutable std::recursive_mutex m_ExchangeLock;
    mutable std::mutex m_TextLock;  // m_strHost, m_Greeting
};
