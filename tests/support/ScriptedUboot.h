#pragma once
// The repeater board's U-Boot console for tests, on the master side of a
// pseudo-terminal (the loader opens the slave as its serial port).
//
// PowerOn prints the banner (release and NAND size) with the autoboot
// countdown; every line the loader sends is answered as U-Boot would:
// printenv (bootcmd and an optional ethaddr), setenv, saveenv, reset (the
// banner again), tftp (a real fetch from the loader's TFTP server through the
// test client, with faults on request: "Bytes transferred = n (hex)" when the
// last block came, else U-Boot's time-out lines), nand erase with "xx%
// complete" lines, nand write; an error line on request. Everything received
// is recorded; a hook sees each line before it is answered.
#include "support/TftpTestClient.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedUboot
{
public:
    struct Options
    {
        std::string release = "R004";     // the banner's U-Boot release
        std::string nand = "256 MiB";     // the banner's NAND size
        std::string env = "bootdelay=3\r\nbootcmd=nand read.e 0xc0200000 0x6400000 0x1f0000; fpga load 0 0xc0200000 "
                          "0x1f0000; nand read.e 0xc0700000 0x2400000 0x2a1000; bootm 0xc0700000\r\nipaddr=192.168.1.99";
        std::string errorOn;              // a command starting so is answered with errorLine
        std::string errorLine = "ERROR: something failed\r\n";
        TftpGetFaults fetchFaults;        // faults of the board's TFTP client
        int fetchWaitMs = 5000;           // its wait for a datagram
        std::function<void(const std::string&)> beforeAnswer;  // on the board's thread
    };

    ScriptedUboot() : ScriptedUboot(Options()) {}
    explicit ScriptedUboot(Options options) : m_options(std::move(options))
    {
        int slave = -1;
        char name[128] = {};
        // A board's serial line never echoes. The pair starts raw, so the
        // settings the port restores when the loader closes it are raw too:
        // with the default settings the line discipline would echo the
        // board's own prompts back to it once the loader let go of the line.
        termios raw{};
        ::cfmakeraw(&raw);
        ::cfsetispeed(&raw, B115200);
        ::cfsetospeed(&raw, B115200);
        if (::openpty(&m_master, &slave, name, &raw, nullptr) != 0)
            return;
        ::close(slave);
        m_slavePath = name;
        m_thread = std::thread([this] { Run(); });
    }
    ~ScriptedUboot()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_master >= 0)
            ::close(m_master);
    }
    ScriptedUboot(const ScriptedUboot&) = delete;
    ScriptedUboot& operator=(const ScriptedUboot&) = delete;

    const std::string& SlavePath() const { return m_slavePath; }
    // The TFTP server the board fetches from.
    void SetTftpPort(std::uint16_t port) { m_tftpPort = port; }
    // The board is switched on: banner and countdown.
    void PowerOn() { m_powerOn = true; }
    // The serial adapter is pulled: the board's side of the line closes.
    void Unplug() { m_unplug = true; }
    // The commands read so far (bare Enters left out).
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> out;
        for (const std::string& line : Lines())
            if (!line.empty())
                out.push_back(line);
        return out;
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lines;
    }
    std::vector<std::string> Fetched() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_fetched;
    }

private:
    void Write(const std::string& text)
    {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(m_master, text.data() + done, text.size() - done);
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    }
    void Banner()
    {
        Write("\r\n\r\nU-Boot 2009.11 " + m_options.release + " (Jan 01 2015 - 10:00:00)\r\n\r\nI2C:   ready\r\nDRAM:  "
              "128 MB\r\nNAND:  " + m_options.nand + "\r\nNet:   Ethernet PHY\r\nHit any key to stop autoboot:  3 ");
    }
    void Answer(const std::string& line)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_lines.push_back(line);
        }
        if (m_options.beforeAnswer)
            m_options.beforeAnswer(line);
        const std::string prompt = "\r\nU-Boot > ";
        if (!m_options.errorOn.empty() && line.rfind(m_options.errorOn, 0) == 0) {
            Write("\r\n" + m_options.errorLine + prompt);
        } else if (line == "printenv") {
            Write("\r\n" + m_options.env + "\r\n\r\nEnvironment size: 512/131068 bytes" + prompt);
        } else if (line == "reset") {
            Write("\r\nresetting ...\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Banner();
        } else if (line.rfind("tftp ", 0) == 0) {
            const auto q1 = line.find('"');
            const auto q2 = line.find('"', q1 + 1);
            const std::string name = q1 == std::string::npos || q2 == std::string::npos ? std::string()
                                                                                          : line.substr(q1 + 1, q2 - q1 - 1);
            TftpTestClient client(m_tftpPort);
            const auto got = client.Get(name, m_options.fetchFaults, m_options.fetchWaitMs);
            if (got.complete) {
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_fetched.push_back(name);
                }
                char hex[32];
                std::snprintf(hex, sizeof hex, " (%zx hex)", got.data.size());
                Write("\r\nBytes transferred = " + std::to_string(got.data.size()) + hex + prompt);
            } else {
                Write("\r\nT T T T T \r\nRetry count exceeded; starting again" + prompt);
            }
        } else if (line.rfind("nand erase", 0) == 0) {
            Write("\r\nNAND erase: device 0 offset\r\nErasing at 0x2400000 --  30% complete.");
            Write("\rErasing at 0x3000000 --  70% complete.\r\nOK" + prompt);
        } else if (line.empty()) {
            Write(prompt);
        } else {
            Write(prompt);
        }
    }
    void Run()
    {
        std::string line;
        bool bannerShown = false;
        while (!m_stop) {
            if (m_unplug && m_master >= 0) {
                ::close(m_master);
                m_master = -1;
            }
            if (m_master < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            if (m_powerOn && !bannerShown) {
                bannerShown = true;
                Banner();
            }
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            char buf[512];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] == '\r') {
                    Answer(line);
                    line.clear();
                } else if (buf[i] != '\n') {
                    line.push_back(buf[i]);
                }
            }
        }
    }

    Options m_options;
    int m_master = -1;
    std::string m_slavePath;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_powerOn{false};
    std::atomic<bool> m_unplug{false};
    std::atomic<std::uint16_t> m_tftpPort{0};
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_fetched;
};
