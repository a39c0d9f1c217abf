#pragma once
// The firmware loader's TFTP server (binary transfers only).
//
// While the loader dialog is open the repeater's boot loader and Linux shell
// fetch firmware images from this computer and upload the repeater's
// configuration for the loader's check. The server:
//   - listens on one UDP port of every local address (69 by default; the
//     port is a setting) and keeps trying to bind when the port is taken;
//   - answers anything at that port that is not a read or write request with
//     ERROR 4 "llegal TFTP operation";
//   - runs one transfer at a time, on a socket of its own; requests that
//     arrive meanwhile get no answer;
//   - serves only the file the loader's current step fetches: the loader
//     names the full path of the matched row; no path is ever built from a
//     request, and a name the step does not expect gets no answer;
//   - takes an upload only while the loader waits for one, into the path the
//     loader gives: written beside the file there, created readable by the
//     owner only (never through a symbolic link), it takes that file's place
//     only once every byte is on the disk, and only then is its last block
//     acknowledged; a write that fails (a full disk) is answered at once
//     with ERROR 3 (no room), 2 (no permission) or ERROR 0 and the system's
//     text, and the old file stays as it was; the hidden name it is written
//     under is never longer than the target's;
//   - answers a file it cannot read on with ERROR 0 and the system's text,
//     and every refusal of a transfer with the code and text of its cause
//     (tftp::ErrorFor); a read request whose name is longer than any file
//     name can be is answered with ERROR 0 "File name too long";
//   - talks to the transfer's peer only (the request's address and port):
//     datagrams from another address or port are ignored; only an ACK of
//     the block out now or of the one before restarts the wait for an ACK,
//     and on an upload only the next DATA block restarts the wait for DATA,
//     so a peer sending anything else loses its transfer after the wait; an
//     ERROR from the peer ends the transfer at once;
//   - sends and takes files of any length: the 16-bit block number wraps
//     after 65535, and clients differ in what follows it (0, the common
//     rule, or 1). An upload follows the number the client sends. On a read
//     the block after 65535 goes out as 0; a client that turns it down (ACKs
//     65535 again and nothing else for about a round trip of the transfer)
//     gets it as 1, and the first ACK of that block fixes the rule for the
//     rest of the transfer. A repeated ACK of 65535 on either side of the
//     wrap is a duplicate. A client that takes 0 after the block also went
//     out as 1 may have taken that copy for the next block: the transfer
//     ends with an ERROR rather than deliver a file that may be wrong.
//
// The loader side is the ITftpFiles interface. Its functions are called on
// the server's threads, so an implementation guards what it shares with the
// window thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tftp {

enum : std::uint16_t
{
    OP_RRQ = 1,
    OP_WRQ = 2,
    OP_DATA = 3,
    OP_ACK = 4,
    OP_ERROR = 5,
};

// Error codes of the ERROR packet.
enum : std::uint16_t
{
    ERR_UNDEFINED = 0,       // see the message
    ERR_FILE_NOT_FOUND = 1,
    ERR_ACCESS = 2,
    ERR_DISK_FULL = 3,       // disk full or allocation exceeded
    ERR_ILLEGAL = 4,
    ERR_UNKNOWN_TID = 5,
    ERR_FILE_EXISTS = 6,
};
inline constexpr std::string_view kDiskFullText = "disk full or allocation exceeded";

// The ERROR a refusal or a failed transfer sends for the system's error
// number: access violation (2) for a missing permission, 3 for no room
// (its own text), 6 for a file that exists, 1 for a file or folder that is
// not there; 0 with the system's text for any other cause.
struct TFTP_ERROR_DATA
{
    std::uint16_t code;
    std::string text;
};
TFTP_ERROR_DATA ErrorFor(int err);

// The longest file name a request may carry: a longer name (or one of a
// folder longer than this) is no file and is answered with ERROR 0 "File
// name too long".
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kLongestPath = 4095;
bool IsNameTooLong(std::string_view name);

constexpr std::size_t kBlockSize = 512;

// 00 04, block high, block low.
std::vector<std::uint8_t> BuildAck(std::uint16_t block);
// 00 03, block high, block low, the n bytes.
std::vector<std::uint8_t> BuildData(std::uint16_t block, const std::uint8_t* bytes, std::size_t n);
// 00 05, code high, code low, the message, a zero byte.
std::vector<std::uint8_t> BuildError(std::uint16_t code, std::string_view message);

// The block number on the wire of the n-th block of a file (n from 1) for a
// client whose numbers wrap from 65535 to wrapTo (0 or 1).
std::uint16_t WireBlock(std::uint64_t n, int wrapTo);

}  // namespace tftp

// What the loader gives the server. Called on the server's threads.
class ITftpFiles
{
public:
    virtual ~ITftpFiles() = default;
    // The full path of the loader row that the current step fetches under this
    // name; empty when the step does not expect the name.
    virtual std::string ExpectedFilePath(const std::string& name) = 0;
    // Where an upload goes while the loader waits for one (the configuration
    // check); empty otherwise, and the write request then gets no answer.
    virtual std::string UploadPath() = 0;
    // A file went out whole (the client ACKed its last block): the first row
    // with this full path is marked sent.
    virtual void FileSent(const std::string& path) = 0;
    // Progress of a read transfer: its 512-byte blocks, then the block out
    // now (reported at most every few tens of milliseconds, and the last one
    // always), then the end.
    virtual void TransferStarted(const std::string& /*path*/, int /*blocks*/) {}
    virtual void TransferProgress(int /*block*/) {}
    virtual void TransferFinished() {}
    // The server port could not be bound (the server keeps trying).
    virtual void BindFailed(std::uint16_t /*port*/) {}
};

// Waits and limits of the transfers. Tests shorten them.
struct TFTP_TIMING_DATA
{
    int ackWaitMs = 5000;        // wait for an ACK (send side) or DATA (receive side)
    int resends = 3;             // the last DATA or ACK sent again this many times
    int repeatedAckLimit = 10;   // repeated ACKs tolerated; the next one ends the transfer
    int rebindWaitMs = 1000;     // after a failed bind
    int progressEveryMs = 50;    // progress reports at most this often
    // After the block number wrapped and the client ACKed 65535 again, how
    // long an ACK of the new block may take before the block goes out with
    // the other wrap number: the transfer's measured round trip (with four
    // times its deviation), kept within wrapProbeMinMs..wrapProbeMs; the
    // maximum before anything was measured.
    int wrapProbeMs = 500;
    int wrapProbeMinMs = 20;
};

class CTftpServer
{
public:
    explicit CTftpServer(ITftpFiles& files, const TFTP_TIMING_DATA& timing = {});
    ~CTftpServer();  // stops and joins every thread
    CTftpServer(const CTftpServer&) = delete;
    CTftpServer& operator=(const CTftpServer&) = delete;

    // Starts the server thread for a port of every local address (or of the
    // loopback address when loopbackOnly is set, for tests). Port 0 takes a
    // free port (BoundPort tells which). False when the server already runs.
    bool Start(std::uint16_t port, bool loopbackOnly = false);
    // Stops the server and any transfer; joins their threads.
    void Stop();

    // The server listens (the loader's m_bTftpReady).
    bool IsReady() const { return m_bTftpReady.load(); }
    // No transfer runs (g_bTftpIdle of the loader's scripts).
    bool IsIdle() const { return m_bTftpIdle.load(); }
    std::uint16_t BoundPort() const { return m_boundPort.load(); }

private:
    struct Transfer;
    void ServerThread();
    bool BindServer(bool report);
    void HandleRequest(const std::uint8_t* data, std::size_t n, const struct sockaddr_in& from);
    void SendThread(std::shared_ptr<Transfer> t);
    void ReceiveThread(std::shared_ptr<Transfer> t);
    bool WaitReadable(int fd, int timeoutMs);

    ITftpFiles& m_files;
    TFTP_TIMING_DATA m_timing;
    std::uint16_t m_port = 0;
    bool m_loopbackOnly = false;
    int m_serverFd = -1;
    int m_stopPipe[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_bTftpReady{false};
    std::atomic<bool> m_bTftpIdle{true};
    std::atomic<std::uint16_t> m_boundPort{0};
    std::thread m_server;
    std::mutex m_transferLock;   // guards m_transfer (the thread object)
    std::thread m_transfer;
};

// The loader's TFTP trace "log.txt" (g_LoaderLog): opened for appending at
// start-up, written only by the TFTP server, one flushed line per entry.
bool OpenLoaderLog(const std::u16string& path);
void CloseLoaderLog();
// Appends text and a line end (none added when text already ends with one).
void LoaderLogLine(std::string_view text);
