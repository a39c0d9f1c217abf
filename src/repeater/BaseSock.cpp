/*
 * Runs one IPv4 socket, either as a stream link to a repeater or for datagrams, with time limits
 * on connecting, on stalled sends and on stream reads. Create makes the socket, and Connect or
 * Listen then puts it to use; Accept hands a new link to another object. A recursive lock keeps an
 * exchange of sends and receives together, and the methods ending in Locked expect it to be held.
 * Host and greeting have a lock of their own, so they can be read while an exchange runs. Arriving
 * data resets the count of silent beats that Heartbeat raises, and a link that stays silent too
 * long is closed.
 */
#include "repeater/BaseSock.h"

#include "common/Ipv4Text.h"
#include "common/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Debug calls the sink with this lock held, and a std::mutex cannot be taken twice by one thread,
// so a sink must not call Debug or SetDebugSink itself.
std::mutex g_DebugSinkLock;
BaseSock::DebugSink g_DebugSink;

// Looked for anywhere in outgoing bytes: whatever contains it is handled as a heartbeat, also when
// it comes through Send or SendText.
constexpr std::string_view kHeartbeatWord = "TEST_CHCU_TO_OAM:HEARTBEAT";
constexpr std::string_view kBusyWord = "Server busy";
constexpr std::size_t kGreetingBytes = 512;
// The longest heartbeat answer read as one line; the rest is drained.
constexpr std::size_t kAnswerLineBytes = 256;

// The text before the first line end (without a CR before it); nullopt when
// the text has no line end.
std::optional<std::string_view> FirstLine(std::string_view text)
{
    // "OK\r\nmore" gives "OK", and a lone "\n" gives an empty line, which differs from nullopt.
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Waits for events on fd up to timeoutMs (negative: 0). Returns poll's
// result; an interrupted wait goes on with the time that is left.
int WaitFor(int fd, short events, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    // A fixed end on the steady clock keeps repeated signals from stretching the wait and ignores
    // changes of the system time. With a timeout of 0 the loop still polls once, which makes it a
    // plain readiness test.
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        pollfd p{fd, events, 0};
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        int r = ::poll(&p, 1, std::max(left, 0));
        if (r < 0 && errno == EINTR)
            continue;
        // An error counts as failure only when the wanted event is absent. If both are reported,
        // the caller goes on, and its own socket call brings out the cause.
        if (r > 0 && (p.revents & (POLLERR | POLLNVAL)) && !(p.revents & events))
            return -1;
        return r;
    }
}

bool SetNonBlocking(int fd)
{
    int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

BaseSock::BaseSock() : BaseSock(BASE_SOCK_TIMING_DATA{}) {}

BaseSock::BaseSock(const BASE_SOCK_TIMING_DATA& timing) : m_Timing(timing)
{
    m_dwLastRecvTick = TickCount();
}

BaseSock::~BaseSock()
{
    std::lock_guard lock(m_ExchangeLock);
    CloseLocked();
}

// Milliseconds in 32 bits wrap after about 49.7 days. Elapsed time must be taken as an unsigned
// 32-bit difference, which stays right across the wrap: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
std::uint32_t BaseSock::TickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void BaseSock::SetDebugSink(DebugSink sink)
{
    std::lock_guard lock(g_DebugSinkLock);
    g_DebugSink = std::move(sink);
}

void BaseSock::Debug(std::string_view line)
{
    std::lock_guard lock(g_DebugSinkLock);
    if (g_DebugSink)
        g_DebugSink(line);
}

void BaseSock::SetTiming(const BASE_SOCK_TIMING_DATA& timing)
{
    std::lock_guard lock(m_ExchangeLock);
    m_Timing = timing;
}

BASE_SOCK_TIMING_DATA BaseSock::Timing() const
{
    std::lock_guard lock(m_ExchangeLock);
    return m_Timing;
}

// Holding the returned lock joins several calls into one exchange. The mutex is recursive, so Send
// and Recv can lock it again on the same thread.
std::unique_lock<std::recursive_mutex> BaseSock::LockExchange() const
{
    return std::unique_lock<std::recursive_mutex>(m_ExchangeLock);
}

std::unique_lock<std::recursive_mutex> BaseSock::TryLockExchange() const
{
    return std::unique_lock<std::recursive_mutex>(m_ExchangeLock, std::try_to_lock);
}

bool BaseSock::Create(bool datagram)
{
    std::lock_guard lock(m_ExchangeLock);
    m_bUdp = datagram;
    if (m_socket >= 0)
        return true;
    int fd = ::socket(AF_INET, (datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    m_socket = fd;
    // A datagram socket is usable at once, while a stream socket gets its state from Connect,
    // Listen or Accept.
    if (datagram)
        m_nState = STATE_DATAGRAM;
    return true;
}

// Needs a socket from Create. True means that the link was made and the greeting wait is over, not
// that the peer is willing: a busy one also gives true, and IsConnected is then false. The call
// can last for the name lookup, timeoutMs and the greeting wait together.
bool BaseSock::Connect(std::u16string_view host, std::uint16_t port, int timeoutMs)
{
    std::lock_guard lock(m_ExchangeLock);
    if (m_socket < 0)
        return false;
    {
        std::lock_guard textLock(m_TextLock);
        m_strHost = host;
        m_Greeting.clear();
    }
    m_nPort = port;
    m_bAnswered = false;
    m_bPeerClosed = false;
    m_bGreetingCut = false;
    m_bGreetingNoText = false;
    m_nConnectError = 0;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string narrowHost = WideToAnsi(host);
    if (narrowHost.empty() || ::getaddrinfo(narrowHost.c_str(), nullptr, &hints, &found) != 0 || !found) {
        if (found)
            ::freeaddrinfo(found);
        CloseLocked();
        m_nConnectError = EHOSTUNREACH;
        return false;
    }
    sockaddr_in address{};
    // Only the first address found is tried. The lookup was given no service, so the port is
    // filled in below.
    std::memcpy(&address, found->ai_addr, std::min<std::size_t>(sizeof address, found->ai_addrlen));
    ::freeaddrinfo(found);
    address.sin_family = AF_INET;
    address.sin_port = htons(port);

    const int fd = m_socket;
    // An error of 0 is stored as EIO, since 0 stands for no error in m_nConnectError. The socket
    // is gone afterwards, so another attempt needs Create first.
    auto giveUp = [this, fd](int error) {
        // The state stays as it was; only the socket goes.
        m_nConnectError = error != 0 ? error : EIO;
        ::close(fd);
        m_socket = -1;
        Debug("BaseSock::Connect() failed");
        return false;
    };
    // In non-blocking mode connect returns at once and timeoutMs limits the wait. The mode stays
    // on, which is why later sends and receives handle EAGAIN.
    if (!SetNonBlocking(fd))
        return giveUp(errno);
    int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (r != 0) {
        if (errno != EINPROGRESS && errno != EINTR)
            return giveUp(errno);
        // Writable only means that the attempt has ended; SO_ERROR tells whether it worked. It is
        // checked before the timeout, so a refusal that arrives at the last moment is reported as
        // such and not as ETIMEDOUT.
        const int ready = WaitFor(fd, POLLOUT, timeoutMs);
        int pending = 0;
        socklen_t len = sizeof pending;
        if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &len) != 0)
            return giveUp(errno);
        if (pending != 0)
            return giveUp(pending);
        if (ready == 0)
            return giveUp(ETIMEDOUT);
    }

    int bufferSize = 65535;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize);

    // The greeting is one line, which the peer may send in pieces: it is
    // read to its line end (or 512 bytes, or the peer's end), all within
    // the greeting wait. Whatever came with the line end stays in the
    // greeting, so nothing the peer sent is lost.
    std::string text;
    if (RecvLineLocked(text, kGreetingBytes, m_Timing.greetingWaitMs) < 0)
        return false;  // the read failed and closed the link
    const bool lineEnded = text.find('\n') != std::string::npos;
    {
        std::lock_guard textLock(m_TextLock);
        m_Greeting = text;
    }
    m_nState = (text.find(kBusyWord) != std::string::npos) ? STATE_BUSY : STATE_CONNECTED;
    // A greeting has no set form: a line of text is the repeater's answer.
    // One that began as text but did not reach its line end within the
    // wait, and bytes that are no text, are told to the user while the link
    // is not up; the answer to a heartbeat still brings it up.
    m_bAnswered = m_nState == STATE_CONNECTED && IsGreetingText(text);
    // "HELLO" with no line end when the wait runs out counts as cut. A greeting that filled all
    // 512 bytes or ended because the peer closed does not, and an empty one sets neither flag.
    m_bGreetingCut = !text.empty() && !lineEnded && text.size() < kGreetingBytes && !m_bPeerClosed && IsText(text);
    m_bGreetingNoText = !text.empty() && !IsText(text);
    Debug(m_nState == STATE_BUSY  ? "BaseSock::Connect() busy"
          : m_bGreetingCut        ? "BaseSock::Connect() connected, greeting without its line end"
          : m_bGreetingNoText     ? "BaseSock::Connect() connected, greeting that is no text"
                                  : "BaseSock::Connect() connected");
    return true;
}

bool BaseSock::IsConnected() const
{
    // A peer that has closed does not show here until this side closes the link; CheckPeerClosed
    // looks for that.
    return m_socket >= 0 && m_nState == STATE_CONNECTED;
}

bool BaseSock::IsUdp() const
{
    return m_bUdp;
}

bool BaseSock::Listen(std::uint16_t port)
{
    std::lock_guard lock(m_ExchangeLock);
    const int fd = m_socket;
    if (fd < 0)
        return false;
    // Has to be set before bind, so that the port can be taken again while old connections on it
    // are still timing out.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    if (!m_bUdp && ::listen(fd, 1024) != 0)
        return false;
    // With port 0 the system picks a free one; reading the address back puts the real number into
    // m_nPort.
    socklen_t len = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &len) == 0)
        m_nPort = ntohs(address.sin_port);
    // A listening stream socket takes this state too, which keeps IsConnected false for it.
    m_nState = STATE_DATAGRAM;
    return true;
}

bool BaseSock::Accept(BaseSock& other)
{
    std::lock_guard lock(m_ExchangeLock);
    const int fd = m_socket;
    if (fd < 0)
        return false;
    int accepted = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0)
        return false;
    std::lock_guard otherLock(other.m_ExchangeLock);
    // The other object may still hold a link; closing it first keeps its descriptor from leaking
    // and resets its state.
    other.CloseLocked();
    other.m_socket = accepted;
    other.m_bUdp = false;
    other.m_bAnswered = false;
    other.m_bPeerClosed = false;
    other.m_nState = STATE_CONNECTED;
    return true;
}

void BaseSock::Close()
{
    std::lock_guard lock(m_ExchangeLock);
    CloseLocked();
}

void BaseSock::CloseLocked()
{
    // Taking the descriptor and storing -1 in one step means it is closed once, and code that
    // reads m_socket without the lock sees -1 before the number can be reused. A repeated call
    // only resets the state.
    const int fd = m_socket.exchange(-1);
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    m_nState = STATE_CLOSED;
    m_dwLastRecvTick = 0;
    m_bAnswered = false;
    m_bPeerClosed = false;
    Debug("BaseSock::Close()");
}

// The length argument is ignored. Text ends at its first NUL, so a padded buffer holding "AB"
// sends just that text, and the result counts narrow bytes, not UTF-16 units.
int BaseSock::SendText(std::u16string_view text, int /*length*/)
{
    const std::size_t end = text.find(u'\0');
    if (end != std::u16string_view::npos)
        text = text.substr(0, end);
    const std::string narrow = WideToAnsi(text);
    return Send(narrow.data(), static_cast<int>(narrow.size()));
}

int BaseSock::Send(const void* data, int length)
{
    std::lock_guard lock(m_ExchangeLock);
    return SendLocked(static_cast<const char*>(data), length);
}

// Returns the full length once all is sent, 0 when there was nothing to send or a heartbeat was
// held back, and -1 when the link is closed or fails. A partial count is not returned.
int BaseSock::SendLocked(const char* data, int length)
{
    if (m_socket < 0)
        return -1;
    if (length < 1 || data == nullptr)
        return 0;
    const std::string_view bytes(data, static_cast<std::size_t>(length));
    const bool heartbeat = bytes.find(kHeartbeatWord) != std::string_view::npos;
    // No heartbeat this soon after data (the greeting included): a link that
    // carries data is alive, and a beat never lands among a transfer's
    // answers.
    if (heartbeat && static_cast<std::uint32_t>(TickCount() - m_dwLastRecvTick) < m_Timing.heartbeatHoldMs)
        return 0;

    // Leftover input is dropped so that the next receive does not take an old answer for the reply
    // to this message. Callers must read what they still need before sending.
    DrainLocked();

    int sent = 0;
    while (sent < length) {
        const int fd = m_socket;
        if (fd < 0)
            return -1;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the process.
        ssize_t n = ::send(fd, data + sent, static_cast<std::size_t>(length - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The limit applies to each stall, not to the whole message, so a slow transfer that
            // keeps moving is not cut off.
            if (WaitFor(fd, POLLOUT, m_Timing.sendStallMs) > 0)
                continue;
        }
        // Part of the message may already be out, and the peer could not tell where the next one
        // starts, so the link is closed.
        CloseLocked();
        Debug("BaseSock::Send() failed");
        return -1;
    }
    Debug(heartbeat ? "BaseSock::Send() heartbeat" : "BaseSock::Send() " + std::to_string(sent) + " bytes");

    if (heartbeat) {
        // The answer is awaited to its line end. What comes is not examined:
        // its arrival alone counts.
        std::string answer;
        if (RecvLineLocked(answer, kAnswerLineBytes, m_Timing.heartbeatReplyWaitMs) > 0) {
            m_bAnswered = true;
            DrainLocked();  // the rest of a longer answer
        }
    }
    return sent;
}

// Returns the bytes collected, or the negative result of a failed read. waitMs covers the whole
// line however many pieces it comes in, and text may hold bytes beyond the line end.
int BaseSock::RecvLineLocked(std::string& text, std::size_t size, int waitMs)
{
    text.clear();
    const std::uint32_t start = TickCount();
    for (;;) {
        // The signed 64-bit type lets an overrun go negative: a wait of 500 ms with 520 elapsed
        // gives -20 and ends the loop.
        const std::int64_t left =
            static_cast<std::int64_t>(waitMs) - static_cast<std::uint32_t>(TickCount() - start);
        if (left <= 0 || text.size() >= size)
            break;
        char chunk[kGreetingBytes];
        // Keeps the total within size: with 500 of 512 bytes held, at most 12 more are read.
        const std::size_t room = std::min(sizeof chunk, size - text.size());
        const int got = RecvLocked(chunk, static_cast<int>(room), static_cast<int>(left));
        if (got < 0)
            return got;
        if (got == 0)
            break;  // the wait ran out, or the peer closed
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.find('\n') != std::string::npos)
            break;
    }
    return static_cast<int>(text.size());
}

bool BaseSock::IsText(std::string_view received)
{
    // Bytes from 0x80 up pass, so text in a non-ASCII code page is accepted. Empty input passes
    // too, which is why Connect tests for it separately.
    return std::all_of(received.begin(), received.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 0x20 && u != 0x7F) || u == '\t' || u == '\r' || u == '\n';
    });
}

bool BaseSock::IsGreetingText(std::string_view received)
{
    if (!IsText(received))
        return false;
    const std::optional<std::string_view> line = FirstLine(received);
    // "READY\r\n" qualifies; "READY" without its line end and a line of blanks do not.
    return line.has_value() && line->find_first_not_of(" \t") != std::string_view::npos;
}

int BaseSock::Recv(void* buffer, int size, int timeoutMs)
{
    std::lock_guard lock(m_ExchangeLock);
    return RecvLocked(buffer, size, timeoutMs);
}

// A result of 0 can mean a timeout, an unusable buffer or the end of the peer's stream;
// m_bPeerClosed marks the last case. When recv itself fails, the link is closed and -1 returned.
int BaseSock::RecvLocked(void* buffer, int size, int timeoutMs)
{
    const int fd = m_socket;
    if (fd < 0)
        return -1;
    if (buffer == nullptr || size < 1)
        return 0;
    int ready = WaitFor(fd, POLLIN, timeoutMs);
    if (ready <= 0)
        return ready;
    ssize_t n;
    do
        n = ::recv(fd, buffer, static_cast<std::size_t>(size), 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        CloseLocked();
        Debug("BaseSock::Recv() failed");
        return -1;
    }
    if (n == 0) {
        // End of the peer's stream: nothing more will come on this link.
        m_bPeerClosed = true;
        return 0;
    }
    Debug("BaseSock::Recv() " + std::to_string(n) + " bytes");
    m_nSilentBeats = 0;
    // Starts the hold time during which SendLocked keeps heartbeats back.
    m_dwLastRecvTick = TickCount();
    return static_cast<int>(n);
}

int BaseSock::SendTo(const void* data, int length, const sockaddr_in* address, unsigned addressLength)
{
    std::lock_guard lock(m_ExchangeLock);
    if (m_socket < 0)
        return -1;
    // A negative length would turn into a huge size_t; it is taken as 0 instead.
    return static_cast<int>(::sendto(m_socket, data, static_cast<std::size_t>(std::max(length, 0)),
                                     MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(address),
                                     addressLength));
}

int BaseSock::RecvFrom(void* buffer, int size, sockaddr_in* address, unsigned* addressLength)
{
    std::lock_guard lock(m_ExchangeLock);
    if (m_socket < 0)
        return -1;
    // The caller sets addressLength to the room in address beforehand and gets the length the
    // system reported.
    socklen_t len = addressLength ? *addressLength : 0;
    int n = static_cast<int>(::recvfrom(m_socket, buffer, static_cast<std::size_t>(std::max(size, 0)), 0,
                                        reinterpret_cast<sockaddr*>(address), addressLength ? &len : nullptr));
    if (addressLength)
        *addressLength = len;
    return n;
}

bool BaseSock::GetPeer(std::u16string& address, std::uint16_t& port) const
{
    const int fd = m_socket;
    if (fd < 0)
        return false;
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    // Fails on a socket that has no peer, and the output arguments then keep their values.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.sin_family != AF_INET)
        return false;
    address = ipv4_text::Text(ntohl(peer.sin_addr.s_addr));
    port = ntohs(peer.sin_port);
    return true;
}

int BaseSock::DrainInput()
{
    std::lock_guard lock(m_ExchangeLock);
    return DrainLocked();
}

// Reads and drops what has already arrived, without waiting, and returns the byte count. Dropped
// data ends the silence count but leaves the last-receive tick alone, so it does not delay a
// heartbeat.
int BaseSock::DrainLocked()
{
    int dropped = 0;
    char buffer[1024];
    for (;;) {
        const int fd = m_socket;
        if (fd < 0 || WaitFor(fd, POLLIN, 0) <= 0)
            break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            m_bPeerClosed = true;  // readable with nothing to read: the peer closed
        if (n <= 0)
            break;
        dropped += static_cast<int>(n);
        m_nSilentBeats = 0;
    }
    return dropped;
}

// Returns 1 while the link is kept and 0 when it is closed, whether it was so before or this call
// closed it.
int BaseSock::Heartbeat()
{
    if (m_nState == STATE_CLOSED)
        return 0;
    auto lock = TryLockExchange();
    if (!lock.owns_lock())
        return 1;  // an exchange holds the link; it is not silent
    // Tested again under the lock, because another thread may have closed the link since the first
    // test.
    if (m_nState == STATE_CLOSED)
        return 0;
    const std::string line(kHeartbeatLine);
    const int r = SendLocked(line.data(), static_cast<int>(line.size()));
    if (r < 0 || m_bPeerClosed) {
        m_nSilentBeats = 0;
        CloseLocked();
        return 0;
    }
    // The count goes up after the send, and an answer read during the send has set it to 0 by
    // then. With a limit of 3, an answered beat leaves 1, and the third silent beat after it
    // reaches 4 and drops the link.
    if (++m_nSilentBeats > m_Timing.maxSilentBeats) {
        m_nSilentBeats = 0;
        CloseLocked();
        Debug("BaseSock::Heartbeat() silent peer dropped");
        return 0;
    }
    return 1;
}

// Only reports: the socket stays open, so data still waiting can be read. Once seen, the end is
// remembered until the link is closed or made anew. Datagram sockets are not polled and give the
// stored flag.
bool BaseSock::CheckPeerClosed()
{
    std::lock_guard lock(m_ExchangeLock);
    const int fd = m_socket;
    if (fd < 0 || m_bUdp)
        return m_bPeerClosed;
    if (m_bPeerClosed)
        return true;
#ifdef POLLRDHUP
    // The peer's end of stream is seen even while data it sent before it
    // still waits unread: a peek would find only that data.
    pollfd p{fd, static_cast<short>(POLLIN | POLLRDHUP), 0};
    int r;
    do
        r = ::poll(&p, 1, 0);
    while (r < 0 && errno == EINTR);
    if (r > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)))
        m_bPeerClosed = true;
#else
    if (WaitFor(fd, POLLIN, 0) > 0) {
        char probe;
        ssize_t n;
        // Peeking leaves the byte in place for the next receive. A result of 0 is the end of the
        // stream, while EAGAIN only means that nothing is there yet.
        do
            n = ::recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
        while (n < 0 && errno == EINTR);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            m_bPeerClosed = true;
    }
#endif
    return m_bPeerClosed;
}

std::u16string BaseSock::GetHost() const
{
    // The copy is made under the text lock alone, so the caller does not wait for a running
    // exchange.
    std::lock_guard lock(m_TextLock);
    return m_strHost;
}

std::string BaseSock::GetGreeting() const
{
    std::lock_guard lock(m_TextLock);
    return m_Greeting;
}
