#pragma once
// A TFTP client on 127.0.0.1 for tests and benchmarks: read and write
// requests in octet mode with injected faults (ACKs withheld, repeated or
// late, a datagram from a foreign port, a write that stalls, raw packets of
// any opcode). Reads and writes follow either rule for the block number
// after 65535 (0 or 1); a read is strict about it: a DATA with any other
// number than the next block's or the last one's is turned down by ACKing
// the last block taken again.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Faults a read injects.
// Blocks are counted from 1 across the wrap of their numbers.
struct TftpGetFaults
{
    int withholdAcksFrom = 0;   // from this block on, send no ACK (0: always ACK)
    int repeatAckAtBlock = 0;   // when this block is taken, first ACK the one before...
    int repeatAckCount = 0;     // ...this many times
    bool foreignAckFirst = false;  // before each real ACK, a foreign port ACKs a later block
    int wrapTo = 0;             // the client's rule: block number 65535 is followed by 0 or 1
    int delayAckAtBlock = 0;    // when this block is taken, wait...
    int delayAckMs = 0;         // ...this long before its ACK (after any repeated ACKs)
    // Check each block against these bytes instead of keeping it: a long read
    // then grows no copy of the file (whose page faults would weigh on a timing).
    const std::vector<std::uint8_t>* compareWith = nullptr;
};

// Faults a write injects; blocks are counted from 1 across the wrap.
struct TftpPutFaults
{
    int repeatBlock = 0;   // this block goes out twice
    int stallAfter = 0;    // after this many blocks, send nothing more (0: none)
    int wrapTo = 0;        // the client's rule: block number 65535 is followed by 0 or 1
};

class TftpTestClient
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using GetFaults = TftpGetFaults;
    using PutFaults = TftpPutFaults;

    // A client socket on a free loopback port, talking to serverPort.
    explicit TftpTestClient(std::uint16_t serverPort) : m_serverPort(serverPort)
    {
        m_fd = OpenSocket();
    }
    ~TftpTestClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TftpTestClient(const TftpTestClient&) = delete;
    TftpTestClient& operator=(const TftpTestClient&) = delete;

    static int OpenSocket()
    {
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        return fd;
    }

    // Packets are made at their whole size at once.
    static Bytes Request(std::uint16_t op, const std::string& name)
    {
        const std::string mode = "octet";
        Bytes b(2 + name.size() + 1 + mode.size() + 1, 0);  // name and mode each with its zero
        b[1] = static_cast<std::uint8_t>(op);
        std::copy(name.begin(), name.end(), b.begin() + 2);
        std::copy(mode.begin(), mode.end(), b.begin() + 2 + static_cast<std::ptrdiff_t>(name.size()) + 1);
        return b;
    }
    static Bytes Ack(std::uint16_t block)
    {
        return {0, 4, static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block & 0xFF)};
    }
    static Bytes Data(std::uint16_t block, const std::uint8_t* p, std::size_t n)
    {
        Bytes b(4 + n, 0);
        b[1] = 3;
        b[2] = static_cast<std::uint8_t>(block >> 8);
        b[3] = static_cast<std::uint8_t>(block & 0xFF);
        if (n > 0)
            std::copy(p, p + n, b.begin() + 4);
        return b;
    }
    // The number on the wire of block n (from 1) when 65535 is followed by wrapTo.
    static std::uint16_t WireBlock(std::uint64_t n, int wrapTo)
    {
        if (n <= 0xFFFF)
            return static_cast<std::uint16_t>(n);
        return wrapTo == 0 ? static_cast<std::uint16_t>(n & 0xFFFF)
                           : static_cast<std::uint16_t>((n - 1) % 0xFFFF + 1);
    }
    static std::uint16_t Word(const Bytes& b, std::size_t at)
    {
        return b.size() >= at + 2 ? static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]) : 0;
    }

    static void SendFrom(int fd, const Bytes& b, std::uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        ::sendto(fd, b.data(), b.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    void Send(const Bytes& b, std::uint16_t port) { SendFrom(m_fd, b, port); }
    void SendToServer(const Bytes& b) { Send(b, m_serverPort); }

    // One datagram within timeoutMs; false when none came.
    bool Receive(Bytes& out, int timeoutMs, std::uint16_t* fromPort = nullptr)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        std::uint8_t buf[1024];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(m_fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0)
            return false;
        out.assign(buf, buf + n);
        if (fromPort)
            *fromPort = ntohs(from.sin_port);
        return true;
    }

    struct GetResult
    {
        bool complete = false;          // a block shorter than 512 bytes arrived and was ACKed
        Bytes data;                     // the bytes of the distinct blocks, in order
        std::uint64_t dataBytes = 0;    // how many bytes the distinct blocks held
        bool sameAsCompared = true;     // with compareWith: every block matched it
        std::vector<std::size_t> blockSizes;  // every DATA received, in order (repeats too)
        std::vector<std::uint16_t> blockNumbers;
        int turnedDown = 0;             // DATA with an unexpected number
        std::vector<long long> arrivalMs;     // per DATA, since the request
        int errorCode = -1;             // an ERROR packet's code
        std::string errorText;
        std::uint16_t transferPort = 0;
    };

    // Reads name. Each wait for a datagram lasts at most waitMs; the read ends
    // when nothing comes within it, or, with retries, after that many more
    // waits, each begun by sending the last ACK (or the request) again, as
    // U-Boot's client does.
    GetResult Get(const std::string& name, const GetFaults& faults = {}, int waitMs = 2000, int retries = 0)
    {
        GetResult r;
        const auto start = std::chrono::steady_clock::now();
        SendToServer(Request(1, name));
        std::uint64_t taken = 0;  // blocks taken so far
        int foreign = faults.foreignAckFirst ? OpenSocket() : -1;
        int retriesLeft = retries;
        for (;;) {
            Bytes in;
            std::uint16_t from = 0;
            if (!Receive(in, waitMs, &from)) {
                if (retriesLeft-- <= 0)
                    break;
                if (taken == 0)
                    SendToServer(Request(1, name));
                else if (faults.withholdAcksFrom <= 0 || taken < static_cast<std::uint64_t>(faults.withholdAcksFrom))
                    Send(Ack(WireBlock(taken, faults.wrapTo)), r.transferPort);
                continue;
            }
            const std::uint16_t op = Word(in, 0);
            if (op == 5) {
                r.errorCode = Word(in, 2);
                r.errorText.assign(in.begin() + 4, in.end() - (in.back() == 0 ? 1 : 0));
                break;
            }
            if (op != 3)
                continue;
            r.transferPort = from;
            const std::uint16_t block = Word(in, 2);
            r.blockNumbers.push_back(block);
            r.blockSizes.push_back(in.size() - 4);
            r.arrivalMs.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
            const bool fresh = block == WireBlock(taken + 1, faults.wrapTo);
            if (fresh) {
                if (faults.compareWith) {
                    const Bytes& c = *faults.compareWith;
                    r.sameAsCompared = r.sameAsCompared && r.dataBytes + (in.size() - 4) <= c.size() &&
                                       std::equal(in.begin() + 4, in.end(),
                                                  c.begin() + static_cast<std::ptrdiff_t>(r.dataBytes));
                } else {
                    r.data.insert(r.data.end(), in.begin() + 4, in.end());
                }
                r.dataBytes += in.size() - 4;
                ++taken;
            } else if (taken == 0 || block != WireBlock(taken, faults.wrapTo)) {
                ++r.turnedDown;
                Send(Ack(WireBlock(taken, faults.wrapTo)), from);
                continue;
            }
            // This DATA is block `taken` (new, or again when an ACK was lost).
            if (faults.withholdAcksFrom > 0 && taken >= static_cast<std::uint64_t>(faults.withholdAcksFrom))
                continue;
            if (fresh && faults.repeatAckAtBlock > 0 && taken == static_cast<std::uint64_t>(faults.repeatAckAtBlock)) {
                for (int i = 0; i < faults.repeatAckCount; ++i)
                    Send(Ack(WireBlock(taken - 1, faults.wrapTo)), from);
            }
            if (fresh && faults.delayAckAtBlock > 0 && taken == static_cast<std::uint64_t>(faults.delayAckAtBlock))
                std::this_thread::sleep_for(std::chrono::milliseconds(faults.delayAckMs));
            if (foreign >= 0)
                SendFrom(foreign, Ack(static_cast<std::uint16_t>(block + 5)), from);
            Send(Ack(block), from);
            if (in.size() - 4 < 512) {
                r.complete = true;
                break;
            }
        }
        if (foreign >= 0)
            ::close(foreign);
        return r;
    }

    struct PutResult
    {
        bool accepted = false;     // ACK 0 came
        bool complete = false;     // the last block was ACKed
        int errorCode = -1;
        std::string errorText;     // an ERROR packet's message
        std::vector<std::uint16_t> acks;  // (the first 100,000)
        std::uint16_t transferPort = 0;   // the server's port of the transfer
    };

    PutResult Put(const std::string& name, const Bytes& data, const PutFaults& faults = {},
                  int waitMs = 2000)
    {
        PutResult r;
        SendToServer(Request(2, name));
        Bytes in;
        std::uint16_t port = 0;
        if (!Receive(in, waitMs, &port))
            return r;
        const auto error = [&] {
            r.errorCode = Word(in, 2);
            if (in.size() > 4)
                r.errorText.assign(in.begin() + 4, in.end() - (in.back() == 0 ? 1 : 0));
            return r;
        };
        if (Word(in, 0) == 5)
            return error();
        if (Word(in, 0) != 4 || Word(in, 2) != 0)
            return r;
        r.accepted = true;
        r.transferPort = port;
        std::size_t offset = 0;
        std::uint64_t block = 1;
        for (;;) {
            const std::size_t n = std::min<std::size_t>(512, data.size() - offset);
            const std::uint16_t number = WireBlock(block, faults.wrapTo);
            const Bytes packet = Data(number, data.data() + offset, n);
            if (faults.stallAfter > 0 && block > static_cast<std::uint64_t>(faults.stallAfter))
                return r;
            Send(packet, port);
            const bool repeated = block == static_cast<std::uint64_t>(faults.repeatBlock);
            if (repeated)
                Send(packet, port);
            // Take ACKs until the one for this block (a repeat brings two).
            bool acked = false;
            int acksOfThis = 0;
            while (Receive(in, waitMs)) {
                if (Word(in, 0) == 5)
                    return error();
                if (Word(in, 0) != 4)
                    continue;
                if (r.acks.size() < 100000)
                    r.acks.push_back(Word(in, 2));
                if (Word(in, 2) == number) {
                    acked = true;
                    if (!repeated || ++acksOfThis >= 2)
                        break;
                }
            }
            if (!acked)
                return r;
            offset += n;
            if (n < 512) {
                r.complete = true;
                return r;
            }
            ++block;
        }
    }

private:
    int m_fd = -1;
    std::uint16_t m_serverPort;
};
