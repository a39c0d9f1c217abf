// A root file system image through the loader's TFTP server: a 40 MiB file
// (81,920 blocks of 512 bytes and an empty last one, past the wrap of the
// 16-bit block number) read by the test client on 127.0.0.1, once by a
// client whose block numbers wrap to 0 and once by one wrapping to 1, and in
// the same run a bare lock-step exchange of as many 512-byte datagrams and
// ACKs between two UDP sockets (no file, no server), five rounds of the
// three in turn. Prints the median times in milliseconds, tftp_ratio, the time of the client wrapping to 0 over the
// bare exchange, and tftp_ratio_wrap1, the same for the client wrapping to 1
// (goal <= 1.2 for both). The client wrapping to 1 turns the first block
// after the wrap down once, which costs the server's probe wait: about a
// round trip of the transfer's own blocks. The received bytes are checked
// against the file for both.
#include "BenchMode.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "repeater/TftpServer.h"
#include "support/TftpTestClient.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = TftpTestClient::Bytes;

constexpr std::size_t kBlocks = 81920;

class OneFile : public ITftpFiles
{
public:
    explicit OneFile(std::string path) : m_path(std::move(path)) {}
    std::string ExpectedFilePath(const std::string& name) override
    {
        return name == "rootfs.jffs2" ? m_path : std::string();
    }
    std::string UploadPath() override { return {}; }
    void FileSent(const std::string&) override { sent = true; }
    std::atomic<bool> sent{false};

private:
    std::string m_path;
};

int SocketPort(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// The same number of 512-byte datagrams, each answered by a 4-byte ACK
// before the next goes out.
double BareLockStepMs()
{
    const int sender = TftpTestClient::OpenSocket();
    const int receiver = TftpTestClient::OpenSocket();
    const auto senderPort = static_cast<std::uint16_t>(SocketPort(sender));
    const auto receiverPort = static_cast<std::uint16_t>(SocketPort(receiver));
    std::thread echo([&] {
        std::uint8_t buf[1024];
        for (std::size_t i = 0; i <= kBlocks; ++i) {
            pollfd p{receiver, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                return;
            const ssize_t n = ::recv(receiver, buf, sizeof buf, 0);
            if (n < 4)
                return;
            TftpTestClient::SendFrom(receiver, TftpTestClient::Ack(static_cast<std::uint16_t>(i + 1)), senderPort);
        }
    });
    Bytes block(512, 0x5A);
    const auto start = Clock::now();
    std::uint8_t buf[64];
    for (std::size_t i = 0; i <= kBlocks; ++i) {
        const Bytes packet = TftpTestClient::Data(static_cast<std::uint16_t>(i + 1), block.data(),
                                                  i == kBlocks ? 0 : block.size());
        TftpTestClient::SendFrom(sender, packet, receiverPort);
        pollfd p{sender, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            break;
        ::recv(sender, buf, sizeof buf, 0);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    echo.join();
    ::close(sender);
    ::close(receiver);
    return ms;
}

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench_tftp_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "rootfs.jffs2";
    Bytes content(kBlocks * 512);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(
            (i * 131 + ((static_cast<std::uint32_t>(i / 512) * 2654435761u) >> 24)) & 0xFF);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));

    OneFile files(file.string());
    CTftpServer server(files);
    server.Start(0, true);
    while (!server.IsReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Five rounds, each of the two reads and the bare exchange in turn, so
    // that a busy moment of the machine or a cold first pass weighs on no one
    // side alone; each side's median round is the one compared.
    const int kRounds = BenchRuns(5);
    std::vector<double> wrapMs[2];
    std::vector<double> bareRuns;
    bool matches[2] = {true, true};
    for (int round = 0; round < kRounds; ++round) {
        for (int wrapTo = 0; wrapTo <= 1; ++wrapTo) {
            files.sent = false;
            TftpTestClient client(server.BoundPort());
            TftpTestClient::GetFaults f;
            f.wrapTo = wrapTo;
            f.compareWith = &content;
            const auto start = Clock::now();
            const auto result = client.Get("rootfs.jffs2", f);
            wrapMs[wrapTo].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            while (!server.IsIdle())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            matches[wrapTo] = matches[wrapTo] && result.complete && result.sameAsCompared &&
                              result.dataBytes == content.size() &&
                              result.blockSizes.size() == kBlocks + 1 + static_cast<std::size_t>(wrapTo) &&
                              files.sent;
        }
        bareRuns.push_back(BareLockStepMs());
    }
    server.Stop();
    const bool match = matches[0] && matches[1];
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double serverMs[2] = {median(wrapMs[0]), median(wrapMs[1])};
    const double bareMs = median(bareRuns);
    fs::remove_all(dir);

    std::cout << "tftp_server_40mib_wrap0_ms: " << serverMs[0] << "\n";
    std::cout << "tftp_server_40mib_wrap1_ms: " << serverMs[1] << "\n";
    std::cout << "tftp_bare_lockstep_ms: " << bareMs << "\n";
    std::cout << "tftp_matches_wrap0: " << (matches[0] ? 1 : 0) << "\n";
    std::cout << "tftp_matches_wrap1: " << (matches[1] ? 1 : 0) << "\n";
    std::cout << "tftp_matches: " << (match ? 1 : 0) << "\n";
    std::cout << "tftp_ratio: " << (bareMs > 0 ? serverMs[0] / bareMs : 0.0) << "\n";
    std::cout << "tftp_ratio_wrap1: " << (bareMs > 0 ? serverMs[1] / bareMs : 0.0) << "\n";
    return match ? 0 : 1;
}
