#include "repeater/TftpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLoggingCategory>

#include "common/ByteOrder.h"
#include "common/Ipv4Text.h"
#include "common/TempName.h"
#include "common/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

Q_LOGGING_CATEGORY(lcTftp, "radio.tftp")

namespace tftp {

namespace {

// A packet of the opcode, the block number or error code, and the bytes
// after them, made at its whole size at once.
std::vector<std::uint8_t> Packet(std::uint16_t opcode, std::uint16_t number, const std::uint8_t* bytes, std::size_t n,
                                 std::size_t zeros = 0)
{
    std::vector<std::uint8_t> out(4 + n + zeros, 0);
    byte_order::PutBeU16(out.data(), opcode);
    byte_order::PutBeU16(out.data() + 2, number);
    if (n > 0)
        std::memcpy(out.data() + 4, bytes, n);
    return out;
}

} // namespace

std::vector<std::uint8_t> BuildAck(std::uint16_t block)
{
    return Packet(OP_ACK, block, nullptr, 0);
}

std::vector<std::uint8_t> BuildData(std::uint16_t block, const std::uint8_t* bytes, std::size_t n)
{
    return Packet(OP_DATA, block, bytes, n);
}

std::vector<std::uint8_t> BuildError(std::uint16_t code, std::string_view message)
{
    // The message ends with its zero byte.
    return Packet(OP_ERROR, code, reinterpret_cast<const std::uint8_t*>(message.data()), message.size(), 1);
}

std::uint16_t WireBlock(std::uint64_t n, int wrapTo)
{
    if (n <= 0xFFFF)
        return static_cast<std::uint16_t>(n);
    if (wrapTo == 0)
        return static_cast<std::uint16_t>(n & 0xFFFF);
    return static_cast<std::uint16_t>((n - 1) % 0xFFFF + 1);
}

TFTP_ERROR_DATA ErrorFor(int err)
{
    if (err == 0)
        err = EIO;
    switch (err) {
    case EACCES:
    case EPERM:
        return {ERR_ACCESS, std::strerror(err)};
    case ENOSPC:  // the disk, a quota or the file size the process may write
    case EDQUOT:
    case EFBIG:
        return {ERR_DISK_FULL, std::string(kDiskFullText)};
    case EEXIST:
        return {ERR_FILE_EXISTS, std::strerror(err)};
    case ENOENT:
        return {ERR_FILE_NOT_FOUND, std::strerror(err)};
    default:
        return {ERR_UNDEFINED, std::strerror(err)};
    }
}

bool IsNameTooLong(std::string_view name)
{
    if (name.size() > kLongestPath)
        return true;
    for (std::size_t from = 0; from <= name.size();) {
        const std::size_t end = std::min(name.find('/', from), name.size());
        if (end - from > kLongestName)
            return true;
        from = end + 1;
    }
    return false;
}

namespace {

// Writes all n bytes (a write the disk cuts short goes on with the rest and
// then tells its error). False with errno set when a write failed.
bool WriteWhole(int fd, const std::uint8_t* bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t written = ::write(fd, bytes, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

}  // namespace tftp

// ---------------------------------------------------------------------------
// The trace log.

namespace {

std::mutex g_loaderLogLock;
std::FILE* g_LoaderLog = nullptr;

}  // namespace

bool OpenLoaderLog(const std::u16string& path)
{
    std::lock_guard<std::mutex> lock(g_loaderLogLock);
    if (g_LoaderLog)
        std::fclose(g_LoaderLog);
    g_LoaderLog = std::fopen(std::filesystem::path(path).c_str(), "ab");
    return g_LoaderLog != nullptr;
}

void CloseLoaderLog()
{
    std::lock_guard<std::mutex> lock(g_loaderLogLock);
    if (g_LoaderLog)
        std::fclose(g_LoaderLog);
    g_LoaderLog = nullptr;
}

void LoaderLogLine(std::string_view text)
{
    std::lock_guard<std::mutex> lock(g_loaderLogLock);
    if (!g_LoaderLog)
        return;
    std::fwrite(text.data(), 1, text.size(), g_LoaderLog);
    if (text.empty() || text.back() != '\n')
        std::fwrite("\r\n", 1, 2, g_LoaderLog);
    std::fflush(g_LoaderLog);
}

// ---------------------------------------------------------------------------
// The server.

namespace {

std::string DottedAddress(const sockaddr_in& a)
{
    return WideToUtf8(ipv4_text::Text(ntohl(a.sin_addr.s_addr)));
}

bool SamePeer(const sockaddr_in& a, const sockaddr_in& b)
{
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

void SendTo(int fd, const std::vector<std::uint8_t>& packet, const sockaddr_in& to)
{
    ::sendto(fd, packet.data(), packet.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
             sizeof to);
}

// A UDP socket bound to port (0: a free one) of every local address or of the
// loopback address; -1 on failure.
int BoundUdpSocket(std::uint16_t port, bool loopbackOnly)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
    a.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

using Clock = std::chrono::steady_clock;

// A peer's ERROR packet as a log text: its code and message.
std::string PeerErrorText(const std::uint8_t* packet, std::size_t n)
{
    std::string text = std::to_string(byte_order::GetBeU16(packet + 2));
    if (n > 4) {
        const char* message = reinterpret_cast<const char*>(packet + 4);
        const void* end = std::memchr(message, 0, n - 4);
        text += " " + std::string(message, end ? static_cast<const char*>(end) : message + (n - 4));
    }
    return text;
}

// A transfer's measured round trip, smoothed as TCP smooths it: how long the
// client may take to answer a block before it counts as having turned it
// down.
struct ROUND_TRIP_DATA
{
    double smoothedMs = 0;
    double deviationMs = 0;
    bool any = false;

    void Add(double ms)
    {
        if (!any) {
            smoothedMs = ms;
            deviationMs = ms / 2;
            any = true;
            return;
        }
        deviationMs = 0.75 * deviationMs + 0.25 * std::fabs(smoothedMs - ms);
        smoothedMs = 0.875 * smoothedMs + 0.125 * ms;
    }
    // The round trip with four times its deviation, within minimum..maximum;
    // the maximum before anything was measured.
    double ProbeWaitMs(int minimumMs, int maximumMs) const
    {
        if (!any)
            return maximumMs;
        return std::clamp(smoothedMs + 4 * deviationMs, static_cast<double>(std::min(minimumMs, maximumMs)),
                          static_cast<double>(maximumMs));
    }
};

}  // namespace

struct CTftpServer::Transfer
{
    int fd = -1;
    std::string path;
    sockaddr_in peer{};
    std::string peerText;  // the peer's dotted address, a copy of its own
};

CTftpServer::CTftpServer(ITftpFiles& files, const TFTP_TIMING_DATA& timing)
    : m_files(files), m_timing(timing)
{
}

CTftpServer::~CTftpServer()
{
    Stop();
}

bool CTftpServer::Start(std::uint16_t port, bool loopbackOnly)
{
    if (m_server.joinable())
        return false;
    m_port = port;
    m_loopbackOnly = loopbackOnly;
    m_stop = false;
    m_bTftpReady = false;
    m_bTftpIdle = true;
    if (::pipe2(m_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_server = std::thread([this] { ServerThread(); });
    return true;
}

void CTftpServer::Stop()
{
    if (!m_server.joinable())
        return;
    m_stop = true;
    const char one = 1;
    [[maybe_unused]] auto written = ::write(m_stopPipe[1], &one, 1);
    m_server.join();
    {
        std::lock_guard<std::mutex> lock(m_transferLock);
        if (m_transfer.joinable())
            m_transfer.join();
    }
    if (m_serverFd >= 0)
        ::close(m_serverFd);
    m_serverFd = -1;
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
    m_stopPipe[0] = m_stopPipe[1] = -1;
    m_bTftpReady = false;
    m_bTftpIdle = true;
}

bool CTftpServer::WaitReadable(int fd, int timeoutMs)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    const int n = ::poll(fds, 2, timeoutMs < 0 ? 0 : timeoutMs);
    if (n <= 0 || m_stop)
        return false;
    return (fds[0].revents & (POLLIN | POLLERR)) != 0;
}

bool CTftpServer::BindServer(bool report)
{
    m_serverFd = BoundUdpSocket(m_port, m_loopbackOnly);
    if (m_serverFd < 0) {
        if (report)
            qCWarning(lcTftp, "bind: %s", std::strerror(errno));
        return false;
    }
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(m_serverFd, reinterpret_cast<sockaddr*>(&a), &len);
    m_boundPort = ntohs(a.sin_port);
    m_bTftpReady = true;
    return true;
}

void CTftpServer::ServerThread()
{
    bool bindReported = false;
    // As large as a datagram can be: a request is never cut, however long
    // its name.
    std::vector<std::uint8_t> buffer(65536);
    while (!m_stop) {
        if (m_serverFd < 0 && !BindServer(!bindReported)) {
            if (!bindReported)
                m_files.BindFailed(m_port);
            bindReported = true;
            WaitReadable(-1, m_timing.rebindWaitMs);
            continue;
        }
        if (!WaitReadable(m_serverFd, 1000))
            continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(m_serverFd, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0)
            continue;
        HandleRequest(buffer.data(), static_cast<std::size_t>(n), from);
    }
}

void CTftpServer::HandleRequest(const std::uint8_t* data, std::size_t n, const sockaddr_in& from)
{
    const std::uint16_t op = n >= 2 ? byte_order::GetBeU16(data) : 0;
    if (n < 2 || data[0] != 0 || (op != tftp::OP_RRQ && op != tftp::OP_WRQ)) {
        SendTo(m_serverFd, tftp::BuildError(4, "llegal TFTP operation"), from);
        return;
    }
    const char* nameStart = reinterpret_cast<const char*>(data + 2);
    const void* end = std::memchr(nameStart, 0, n - 2);
    if (!end)
        return;  // no terminated name: no request at all
    const std::string name(nameStart, static_cast<const char*>(end));
    if (op == tftp::OP_RRQ && tftp::IsNameTooLong(name)) {
        // No file has such a name: the board is told so at once.
        qCInfo(lcTftp, "read request of a name of %zu bytes refused", name.size());
        SendTo(m_serverFd, tftp::BuildError(tftp::ERR_UNDEFINED, std::strerror(ENAMETOOLONG)), from);
        return;
    }
    if (!m_bTftpIdle || name.empty())
        return;

    std::string path;
    if (op == tftp::OP_RRQ) {
        path = m_files.ExpectedFilePath(name);
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec))
            return;
    } else {
        path = m_files.UploadPath();
        if (path.empty())
            return;
    }

    auto t = std::make_shared<Transfer>();
    t->fd = BoundUdpSocket(0, m_loopbackOnly);
    if (t->fd < 0) {
        qCWarning(lcTftp, "bind: %s", std::strerror(errno));
        return;
    }
    t->path = path;
    t->peer = from;
    t->peerText = DottedAddress(from);
    m_bTftpIdle = false;

    std::lock_guard<std::mutex> lock(m_transferLock);
    if (m_transfer.joinable())
        m_transfer.join();  // the last transfer has ended (the server was idle)
    if (op == tftp::OP_RRQ) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        const int blocks = ec ? 0 : static_cast<int>((size + tftp::kBlockSize - 1) / tftp::kBlockSize);
        m_files.TransferStarted(path, blocks);
        m_transfer = std::thread([this, t] { SendThread(t); });
    } else {
        m_transfer = std::thread([this, t] { ReceiveThread(t); });
    }
}

namespace {

enum class AckKind
{
    Current,   // the block out now
    Previous,  // the block before it: a repeated ACK
    Earlier,   // an older block: a late repeated ACK
    Other,     // no block of this transfer: a protocol error
};

}  // namespace

void CTftpServer::SendThread(std::shared_ptr<Transfer> t)
{
    std::uint64_t total = 0;
    std::uint64_t size = 0;
    bool acknowledged = false;  // the client ACKed the last block
    std::uint8_t bytes[tftp::kBlockSize];
    std::uint8_t in[1024];
    std::FILE* file = std::fopen(t->path.c_str(), "rb");
    const int openError = file ? 0 : errno;
    auto lastReport = Clock::now();
    // A file that cannot be read on ends the transfer with the system's
    // text, so the board stops at once and says why.
    const auto readFailed = [&](int err, const std::string& logLine) {
        const tftp::TFTP_ERROR_DATA error = tftp::ErrorFor(err);
        LoaderLogLine(logLine + " " + std::strerror(err != 0 ? err : EIO));
        SendTo(t->fd, tftp::BuildError(error.code, error.text), t->peer);
    };

    [&] {
        if (!file) {
            // Gone since the request, or not to be read: told as what it is.
            const int err = openError;
            qCInfo(lcTftp, "file %s cannot be opened: %s", t->path.c_str(), std::strerror(err));
            if (err == ENOENT) {
                SendTo(t->fd, tftp::BuildError(tftp::ERR_FILE_NOT_FOUND, "file not found"), t->peer);
            } else {
                const tftp::TFTP_ERROR_DATA error = tftp::ErrorFor(err);
                LoaderLogLine("-----------cannot read " + t->path + ": " + std::strerror(err));
                SendTo(t->fd, tftp::BuildError(error.code, error.text), t->peer);
            }
            return;
        }
        std::error_code ec;
        size = std::filesystem::file_size(t->path, ec);
        std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
        if (std::ferror(file)) {
            const int err = errno;
            readFailed(err, "----------- error:read file");
            return;
        }
        bool last = got < tftp::kBlockSize;
        total += got;

        // The block out now, counted from 1 whatever its number on the wire.
        std::uint64_t block = 1;
        // What follows block number 65535 for this client: -1 until it ACKs
        // the first block after the wrap; sentAs tells which numbers that
        // block went out with, wrapNumber the last one.
        int wrapTo = -1;
        bool sentAs[2] = {false, false};
        std::uint16_t wrapNumber = 0;
        const auto numberOf = [&](std::uint64_t n) { return tftp::WireBlock(n, wrapTo < 0 ? 0 : wrapTo); };
        const auto wrapOpen = [&] { return block > 0xFFFF && wrapTo < 0; };
        const auto classify = [&](std::uint16_t ack) {
            if (wrapOpen() ? (ack <= 1 && sentAs[ack]) : ack == numberOf(block))
                return AckKind::Current;
            if (block >= 2 && ack == numberOf(block - 1))
                return AckKind::Previous;
            // Older blocks, up to half the number space back.
            std::uint64_t behind = 0;
            if (wrapTo == 1 && block > 0xFFFF) {
                if (ack == 0)
                    return AckKind::Other;
                behind = (numberOf(block) + 0xFFFFu - ack) % 0xFFFFu;
            } else {
                behind = static_cast<std::uint16_t>(numberOf(block) - ack);
            }
            return behind >= 1 && behind <= 0x7FFF && behind <= block ? AckKind::Earlier : AckKind::Other;
        };

        std::vector<std::uint8_t> packet = tftp::BuildData(numberOf(block), bytes, got);
        SendTo(t->fd, packet, t->peer);
        m_files.TransferProgress(static_cast<int>(block));

        const auto wait = std::chrono::milliseconds(m_timing.ackWaitMs);
        auto deadline = Clock::now() + wait;
        auto probeAt = Clock::time_point::max();
        int resends = 0;
        int repeated = 0;
        // The round trip of this transfer's own blocks (a DATA to its ACK,
        // never across a resend): how long a client takes to answer.
        ROUND_TRIP_DATA roundTrip;
        auto sentAt = Clock::now();
        bool sentOnce = true;  // the block out now went out once only
        while (!m_stop) {
            auto now = Clock::now();
            if (now >= probeAt) {
                // The client turned the block after the wrap down: the other number.
                wrapNumber = wrapNumber == 0 ? 1 : 0;
                sentAs[wrapNumber] = true;
                packet = tftp::BuildData(wrapNumber, bytes, got);
                SendTo(t->fd, packet, t->peer);
                probeAt = Clock::time_point::max();
                deadline = now + wait;
                sentOnce = false;
                continue;
            }
            if (now >= deadline) {
                if (resends < m_timing.resends) {
                    ++resends;
                    SendTo(t->fd, packet, t->peer);
                    deadline = now + wait;
                    sentOnce = false;
                    continue;
                }
                LoaderLogLine("-----------time out ");
                return;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(std::min(deadline, probeAt) - now);
            if (!WaitReadable(t->fd, static_cast<int>(std::max<long long>(1, left.count()))))
                continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(t->fd, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n > 0 && !SamePeer(from, t->peer)) {
                qCInfo(lcTftp, "datagram from %s:%u ignored", DottedAddress(from).c_str(),
                       static_cast<unsigned>(ntohs(from.sin_port)));
                continue;
            }
            if (n <= 0)
                return;
            if (n >= 4 && byte_order::GetBeU16(in) == tftp::OP_ERROR) {
                // The client gave the transfer up: it ends now.
                LoaderLogLine("-----------peer error " + PeerErrorText(in, static_cast<std::size_t>(n)));
                return;
            }
            if (n < 4 || byte_order::GetBeU16(in) != tftp::OP_ACK)
                continue;  // no ACK: the wait goes on
            const std::uint16_t ack = byte_order::GetBeU16(in + 2);
            now = Clock::now();
            switch (classify(ack)) {
            case AckKind::Current:
                if (wrapOpen()) {
                    wrapTo = ack;
                    if (wrapTo == 0 && sentAs[1]) {
                        // The block went out as 1 as well, and this client
                        // takes 1 as the block after it: it may have taken
                        // that copy in the next block's place. The transfer
                        // cannot be trusted any more.
                        SendTo(t->fd, tftp::BuildError(0, "transfer restarted"), t->peer);
                        LoaderLogLine("-----------wrap number doubt " + std::to_string(ack));
                        return;
                    }
                }
                if (sentOnce)
                    roundTrip.Add(std::chrono::duration<double, std::milli>(now - sentAt).count());
                if (last) {
                    acknowledged = true;
                    qCInfo(lcTftp, "totle %llu byte send to %s", static_cast<unsigned long long>(total),
                           t->peerText.c_str());
                    LoaderLogLine("send " + t->path + " flen=" + std::to_string(total) + " to " + t->peerText);
                    return;
                }
                repeated = 0;
                resends = 0;
                probeAt = Clock::time_point::max();
                got = std::fread(bytes, 1, sizeof bytes, file);
                if (std::ferror(file)) {
                    const int err = errno;
                    readFailed(err, "-----------error read file " + std::to_string(ack));
                    return;
                }
                last = got < tftp::kBlockSize;
                total += got;
                ++block;
                if (wrapOpen()) {
                    wrapNumber = 0;  // the common rule first
                    sentAs[0] = true;
                }
                packet = tftp::BuildData(numberOf(block), bytes, got);
                SendTo(t->fd, packet, t->peer);
                sentAt = now;
                sentOnce = true;
                deadline = now + wait;
                if (last || now - lastReport >= std::chrono::milliseconds(m_timing.progressEveryMs)) {
                    m_files.TransferProgress(static_cast<int>(block));
                    lastReport = now;
                }
                break;
            case AckKind::Previous:
            case AckKind::Earlier:
                if (++repeated > m_timing.repeatedAckLimit)
                    return;
                LoaderLogLine("-----------block resend " + std::to_string(ack));
                if (classify(ack) == AckKind::Previous) {
                    resends = 0;
                    deadline = now + wait;
                    if (wrapOpen() && probeAt == Clock::time_point::max())
                        probeAt = now + std::chrono::microseconds(static_cast<long long>(
                                            1000.0 * roundTrip.ProbeWaitMs(m_timing.wrapProbeMinMs,
                                                                           m_timing.wrapProbeMs)));
                }
                break;
            case AckKind::Other:
                if (last) {
                    LoaderLogLine("-----------error2 ack number " + std::to_string(ack));
                    qCInfo(lcTftp, "error ack number");
                } else {
                    LoaderLogLine("-----------error1 ack number " + std::to_string(ack));
                }
                return;
            }
        }
    }();

    if (file)
        std::fclose(file);
    ::close(t->fd);
    m_files.TransferFinished();
    if (file && acknowledged && total == size)
        m_files.FileSent(t->path);
    else if (file)
        LoaderLogLine("-----------send error:" + t->path + "flen= " + std::to_string(total) +
                      "fsize= " + std::to_string(size));
    m_bTftpIdle = true;
}

void CTftpServer::ReceiveThread(std::shared_ptr<Transfer> t)
{
    // The upload holds the repeater's keys and passwords. It is written
    // beside the file it replaces, into a new file readable by the owner
    // only from the moment it exists (never through a symbolic link), and
    // takes that file's place only once every byte is on the disk: an upload
    // that fails leaves the old file as it was. The last block is
    // acknowledged only then; a write that fails is answered with an ERROR
    // at once and logged with its cause.
    // (A hidden name no loader row takes, should it ever be left behind, and
    // no longer than the target's, so that it fits wherever that fits.)
    const std::filesystem::path target(t->path);
    std::string temp = (target.parent_path() / TempNameBeside(target.filename().string(), "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        const int err = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
        }
        qCWarning(lcTftp, "cannot write %s: %s", t->path.c_str(), std::strerror(err));
        LoaderLogLine("-----------cannot write " + t->path + ": " + std::strerror(err));
        // The board is told the cause: no permission, no room, or the
        // system's words for any other.
        const tftp::TFTP_ERROR_DATA error = tftp::ErrorFor(err);
        SendTo(t->fd, tftp::BuildError(error.code, error.text), t->peer);
        ::close(t->fd);
        m_bTftpIdle = true;
        return;
    }
    // The peer is the request's sender, port included: datagrams from any
    // other address or port are no part of this transfer.
    std::vector<std::uint8_t> lastAck = tftp::BuildAck(0);
    SendTo(t->fd, lastAck, t->peer);

    std::uint8_t in[1024];
    constexpr std::size_t kWriteRun = 128 * tftp::kBlockSize;
    std::vector<std::uint8_t> pending;
    pending.reserve(kWriteRun + tftp::kBlockSize);
    bool done = false;
    bool fileOpen = true;
    int writeError = 0;         // the system's error of a failed write (0: none)
    std::uint64_t blocks = 0;   // blocks written, counted from 1 across the wrap
    int wrapTo = -1;            // what follows block number 65535 for this client (0 or 1), once seen
    std::uint64_t total = 0;
    int resends = 0;
    const auto wait = std::chrono::milliseconds(m_timing.ackWaitMs);
    auto deadline = Clock::now() + wait;
    // The number the next block carries: after 65535 either rule until the
    // client shows its own.
    auto expected = [&](std::uint16_t number) {
        const std::uint64_t next = blocks + 1;
        if (next <= 0xFFFF)
            return number == next;
        if (wrapTo < 0)
            return number <= 1;
        return number == tftp::WireBlock(next, wrapTo);
    };
    while (!m_stop && !done) {
        const auto now = Clock::now();
        if (now >= deadline) {
            // Only the next block restarts this wait: anything else the
            // peer sends lets it run out.
            if (resends < m_timing.resends) {
                ++resends;
                SendTo(t->fd, lastAck, t->peer);
                deadline = now + wait;
                continue;
            }
            qCInfo(lcTftp, "upload from %s stalled", t->peerText.c_str());
            break;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (!WaitReadable(t->fd, static_cast<int>(std::max<long long>(1, left.count()))))
            continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(t->fd, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n > 0 && !SamePeer(from, t->peer)) {
            qCInfo(lcTftp, "datagram from %s:%u ignored", DottedAddress(from).c_str(),
                   static_cast<unsigned>(ntohs(from.sin_port)));
            continue;
        }
        if (n < 4)
            continue;
        const std::uint16_t op = byte_order::GetBeU16(in);
        if (op == tftp::OP_ERROR) {
            LoaderLogLine("-----------peer error " + PeerErrorText(in, static_cast<std::size_t>(n)));
            break;
        }
        if (op != tftp::OP_DATA)
            continue;
        const std::uint16_t block = byte_order::GetBeU16(in + 2);
        if (blocks > 0 && block == tftp::WireBlock(blocks, wrapTo < 0 ? 0 : wrapTo)) {
            SendTo(t->fd, lastAck, t->peer);  // our ACK was lost; written once already
            continue;
        }
        if (!expected(block))
            continue;
        const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n) - 4, tftp::kBlockSize);
        const bool last = count < tftp::kBlockSize;
        // Written in runs of blocks; a run that cannot be written ends the
        // upload with its cause at once, and the last block's bytes are on
        // the disk before it is acknowledged.
        pending.insert(pending.end(), in + 4, in + 4 + count);
        if ((last || pending.size() >= kWriteRun) && !pending.empty()) {
            if (!tftp::WriteWhole(fd, pending.data(), pending.size())) {
                writeError = errno != 0 ? errno : EIO;
                break;
            }
            pending.clear();
        }
        if (last) {
            // Whole on the disk, closed, and in the old file's place: only
            // then is the upload complete.
            int err = ::fsync(fd) == 0 ? 0 : errno;
            fileOpen = false;
            if (::close(fd) != 0 && err == 0)
                err = errno;
            if (err == 0 && ::rename(temp.c_str(), t->path.c_str()) != 0)
                err = errno;
            if (err != 0) {
                writeError = err;
                break;
            }
            temp.clear();  // it is the file now
        }
        if (++blocks == 0x10000)
            wrapTo = block;
        total += count;
        lastAck = tftp::BuildAck(block);
        SendTo(t->fd, lastAck, t->peer);
        resends = 0;
        deadline = Clock::now() + wait;
        done = last;
    }

    if (fileOpen)
        ::close(fd);
    if (!temp.empty())
        ::unlink(temp.c_str());  // no partial upload is left; the old file stays
    if (writeError != 0) {
        // The board learns at once that its upload is lost, and why.
        const std::string cause = std::strerror(writeError);
        qCWarning(lcTftp, "write %s failed: %s", t->path.c_str(), cause.c_str());
        LoaderLogLine("-----------write error " + t->path + ": " + cause);
        const tftp::TFTP_ERROR_DATA error = tftp::ErrorFor(writeError);
        SendTo(t->fd, tftp::BuildError(error.code, error.text), t->peer);
    }
    ::close(t->fd);
    if (done) {
        qCInfo(lcTftp, "total %llu byte received from %s", static_cast<unsigned long long>(total),
               t->peerText.c_str());
        LoaderLogLine("received " + t->path + " from " + t->peerText + "\r\n");
    }
    m_bTftpIdle = true;
}
