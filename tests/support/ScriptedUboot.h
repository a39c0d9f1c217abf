#pragma once
// The repeater board's U-Boot console for tests, on the master side of a
// pseudo-terminal (the loader opens the slave as its serial port).
//
// PowerOn prints the banner (release and NAND size) with the autoboot
// countdown; every line the loader sends is echoed as the board reads it
// and answered as U-Boot would, each of its commands in turn (commands on one line are separated by ";"
// outside quotes): printenv, setenv, saveenv, reset (the banner again), tftp
// (a real fetch from the loader's TFTP server through the test client, with
// faults on request: "Bytes transferred = n (hex)" when the last block came,
// else U-Boot's time-out lines or its client's error), nand erase with "xx%
// complete" lines, nand write.e and nand write.jffs2; an error line on
// request. Everything received is recorded; a hook sees each line before it
// is answered. Its timing is a real board's, within limits the options set:
// the restart after "reset" (the banner in the same write or later), a late
// prompt after a bare Enter, answers in small pieces, a board that hangs, a
// board that prints every prompt twice (the second late), a board that
// loses what comes while a command runs (its serial input overflows).
//
// The board reads without blocking (the loader may open and close the line
// at any moment) and its writes wait while the line is full.
//
// UbootBoard is what the commands change: the environment in RAM and the
// one saved in flash, what each fetch left at its RAM address, and the
// images in NAND flash. Its boot check tells whether the board would boot
// after a power cycle: every read of the saved boot command must cover
// exactly an image in flash (written whole, from its start, with the size
// the read names).
#include "support/TftpTestClient.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace uboot_detail {

// The words of one U-Boot command: split at blanks and tabs, '...' and
// "..." keep what they enclose as one word (without the quotes).
inline std::vector<std::string> Words(const std::string& command)
{
    std::vector<std::string> words;
    std::string word;
    bool any = false;
    char quote = 0;
    for (char c : command) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                word.push_back(c);
        } else if (c == '\'' || c == '"') {
            quote = c;
            any = true;
        } else if (c == ' ' || c == '\t') {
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
    return words;
}

// The commands of a line: split at ';' outside quotes, blanks around them
// dropped.
inline std::vector<std::string> Commands(const std::string& line)
{
    std::vector<std::string> out;
    std::string command;
    char quote = 0;
    auto push = [&] {
        const auto first = command.find_first_not_of(" \t");
        const auto last = command.find_last_not_of(" \t");
        out.push_back(first == std::string::npos ? std::string() : command.substr(first, last - first + 1));
        command.clear();
    };
    for (char c : line) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            push();
            continue;
        }
        command.push_back(c);
    }
    push();
    return out;
}

// What U-Boot's console shows of a line it reads after its prompt: the
// characters as typed, a tab as blanks up to the next tab stop (columns
// counted from the line's start, the prompt "U-Boot > " included).
inline std::string Echo(const std::string& line)
{
    std::string out;
    std::size_t column = 9;
    for (char c : line) {
        if (c == '\r' || c == '\n')
            continue;
        if (c == '\t') {
            const std::size_t blanks = 8 - (column % 8);
            out.append(blanks, ' ');
            column += blanks;
        } else {
            out.push_back(c);
            ++column;
        }
    }
    return out;
}

inline std::uint64_t Number(const std::string& word)
{
    return word.empty() ? 0 : std::strtoull(word.c_str(), nullptr, 16);
}

inline std::string Hex(std::uint64_t v)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace uboot_detail

// The board's flash and environment, as far as the loader changes them.
class UbootBoard
{
public:
    // What a fetch left at a RAM address.
    struct RAM_DATA
    {
        std::string name;
        std::uint64_t bytes = 0;
        bool whole = false;
    };
    // An image in NAND flash: written from RAM at its offset.
    struct IMAGE_DATA
    {
        std::string name;
        std::uint64_t bytes = 0;    // the file's bytes in it
        std::uint64_t written = 0;  // the size the write named
        bool whole = false;         // written from a whole fetch into erased flash
    };

    // The board as it comes: the environment text ("name=value" lines), and
    // in flash the images its boot command reads (named "old kernel" and
    // "old FPGA" after their RAM addresses).
    explicit UbootBoard(const std::string& envText)
    {
        std::size_t from = 0;
        while (from <= envText.size()) {
            auto end = envText.find_first_of("\r\n", from);
            if (end == std::string::npos)
                end = envText.size();
            const std::string line = envText.substr(from, end - from);
            if (const auto eq = line.find('='); eq != std::string::npos && eq > 0)
                m_ram[line.substr(0, eq)] = line.substr(eq + 1);
            from = end + 1;
        }
        m_saved = m_ram;
        for (const READ_DATA& r : Reads()) {
            IMAGE_DATA image;
            image.name = r.ram == 0xc0700000 ? "old kernel" : r.ram == 0xc0200000 ? "old FPGA" : "old image";
            image.bytes = image.written = r.size;
            image.whole = true;
            m_flash[r.offset] = image;
        }
    }

    // printenv: the environment in RAM.
    std::string EnvText() const
    {
        std::string text;
        for (const auto& [name, value] : m_ram)
            text += (text.empty() ? "" : "\r\n") + name + "=" + value;
        return text;
    }
    void Setenv(const std::string& name, const std::string& value)
    {
        if (value.empty())
            m_ram.erase(name);
        else
            m_ram[name] = value;
    }
    void Saveenv() { m_saved = m_ram; }
    // A restart: the saved environment is loaded again; RAM is lost.
    void Reset()
    {
        m_ram = m_saved;
        m_loaded.clear();
    }
    // A fetch of bytes into RAM at address (whole: its last block came).
    // What lay in the bytes it covers is gone.
    void Fetched(std::uint64_t address, const std::string& name, std::uint64_t bytes, bool whole)
    {
        for (auto it = m_loaded.begin(); it != m_loaded.end();) {
            const bool overlaps = it->first < address + std::max<std::uint64_t>(bytes, 1) &&
                                  address < it->first + std::max<std::uint64_t>(it->second.bytes, 1);
            it = overlaps ? m_loaded.erase(it) : std::next(it);
        }
        m_loaded[address] = {name, bytes, whole};
    }
    void Erase(std::uint64_t offset, std::uint64_t length)
    {
        for (auto it = m_flash.begin(); it != m_flash.end();) {
            const bool overlaps = it->first < offset + length && offset < it->first + it->second.written;
            it = overlaps ? m_flash.erase(it) : std::next(it);
        }
    }
    // A write of size bytes from RAM at address to flash at offset: whole
    // only from a whole fetch that fits, into erased flash.
    void Write(std::uint64_t address, std::uint64_t offset, std::uint64_t size)
    {
        IMAGE_DATA image;
        image.written = size;
        const auto loaded = m_loaded.find(address);
        if (loaded != m_loaded.end()) {
            image.name = loaded->second.name;
            image.bytes = loaded->second.bytes;
            image.whole = loaded->second.whole && image.bytes > 0 && image.bytes <= size;
        }
        for (const auto& [at, old] : m_flash) {
            if (at < offset + size && offset < at + old.written)
                image.whole = false;  // NAND is written only after an erase
        }
        Erase(offset, size);
        m_flash[offset] = image;
    }

    // What a fetch brought: its bytes, whether its last block came, and the
    // client's lines when it failed.
    struct FETCH_DATA
    {
        std::uint64_t bytes = 0;
        bool whole = false;
        std::string failure;
    };
    using FetchFn = std::function<FETCH_DATA(const std::string& name)>;

    // Runs one command as U-Boot does and gives its output (without the
    // prompt); reset sets restarted (the banner follows, no prompt).
    std::string Run(const std::string& command, const FetchFn& fetch, bool* restarted = nullptr)
    {
        const std::vector<std::string> w = uboot_detail::Words(command);
        if (restarted)
            *restarted = false;
        if (command == "printenv")
            return "\r\n" + EnvText() + "\r\n\r\nEnvironment size: 512/131068 bytes";
        if (!w.empty() && w[0] == "setenv") {
            std::string value;
            for (std::size_t i = 2; i < w.size(); ++i)
                value += (i > 2 ? " " : "") + w[i];
            Setenv(w.size() >= 2 ? w[1] : std::string(), value);
            return {};
        }
        if (command == "saveenv") {
            Saveenv();
            return "\r\nSaving Environment to NAND...\r\nErasing Nand...\r\nWriting to Nand... done";
        }
        if (command == "reset") {
            Reset();
            if (restarted)
                *restarted = true;
            return "\r\nresetting ...\r\n";
        }
        if (!w.empty() && w[0] == "tftp") {
            const std::string name = w.size() >= 3 ? w[2] : std::string();
            const std::uint64_t address = w.size() >= 2 ? uboot_detail::Number(w[1]) : 0;
            const FETCH_DATA got = fetch ? fetch(name) : FETCH_DATA{};
            if (!got.failure.empty() && got.bytes == 0 && !got.whole && got.failure.rfind("TFTP error", 0) == 0)
                return "\r\n" + got.failure;  // the client's error: RAM untouched
            Fetched(address, name, got.bytes, got.whole);
            if (!got.whole)
                return "\r\n" + (got.failure.empty() ? std::string("T T T T T \r\nRetry count exceeded; starting again")
                                                     : got.failure);
            char hex[32];
            std::snprintf(hex, sizeof hex, " (%llx hex)", static_cast<unsigned long long>(got.bytes));
            return "\r\nBytes transferred = " + std::to_string(got.bytes) + hex;
        }
        if (w.size() >= 4 && w[0] == "nand" && w[1] == "erase") {
            const std::size_t at = w[2] == "clean" ? 3 : 2;
            Erase(uboot_detail::Number(w[at]), uboot_detail::Number(at + 1 < w.size() ? w[at + 1] : "0"));
            return "\r\nNAND erase: device 0 offset\r\nErasing at 0x2400000 --  30% complete."
                   "\rErasing at 0x3000000 --  70% complete.\r\nOK";
        }
        if (w.size() >= 5 && w[0] == "nand" && (w[1] == "write.e" || w[1] == "write.jffs2")) {
            const std::uint64_t size = uboot_detail::Number(w[4]);
            Write(uboot_detail::Number(w[2]), uboot_detail::Number(w[3]), size);
            return "\r\nNAND write: device 0 offset " + w[3] + ", size " + w[4] + "\r\n " + std::to_string(size) +
                   " bytes written: OK";
        }
        return {};
    }

    // Empty when the board boots after a power cycle: the saved environment
    // has a boot command, and each of its "nand read.e" covers exactly a
    // whole image in flash (from its start, the size it was written with)
    // and "fpga load" takes the size just read to its address. Otherwise
    // what fails.
    std::string BootCheck() const
    {
        if (!m_saved.count("bootcmd"))
            return "the saved environment has no boot command";
        const std::vector<READ_DATA> reads = Reads();
        if (reads.empty())
            return "the boot command reads nothing";
        std::map<std::uint64_t, std::uint64_t> readInto;  // RAM address -> bytes read
        for (const std::string& command : uboot_detail::Commands(m_saved.at("bootcmd"))) {
            const std::vector<std::string> w = uboot_detail::Words(command);
            if (w.size() >= 5 && w[0] == "nand" && w[1] == "read.e") {
                const std::uint64_t ram = uboot_detail::Number(w[2]);
                const std::uint64_t offset = uboot_detail::Number(w[3]);
                const std::uint64_t size = uboot_detail::Number(w[4]);
                const auto image = m_flash.find(offset);
                if (image == m_flash.end())
                    return "nothing in flash at " + uboot_detail::Hex(offset);
                if (!image->second.whole)
                    return image->second.name + " at " + uboot_detail::Hex(offset) + " was not written whole";
                if (image->second.written != size)
                    return "the read of " + uboot_detail::Hex(size) + " bytes at " + uboot_detail::Hex(offset) +
                           " does not cover " + image->second.name + " of " +
                           uboot_detail::Hex(image->second.written) + " bytes";
                readInto[ram] = size;
            } else if (w.size() >= 5 && w[0] == "fpga" && w[1] == "load") {
                const auto read = readInto.find(uboot_detail::Number(w[3]));
                if (read == readInto.end() || read->second != uboot_detail::Number(w[4]))
                    return "the FPGA load does not take the image read";
            }
        }
        return {};
    }
    // The names of the images the saved boot command reads, in its order.
    std::vector<std::string> BootImages() const
    {
        std::vector<std::string> names;
        for (const READ_DATA& r : Reads()) {
            const auto image = m_flash.find(r.offset);
            names.push_back(image == m_flash.end() ? std::string() : image->second.name);
        }
        return names;
    }
    const std::map<std::uint64_t, IMAGE_DATA>& Flash() const { return m_flash; }
    std::string SavedEnv(const std::string& name) const
    {
        const auto it = m_saved.find(name);
        return it == m_saved.end() ? std::string() : it->second;
    }

private:
    struct READ_DATA
    {
        std::uint64_t ram = 0;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };
    // The "nand read.e" commands of the saved boot command.
    std::vector<READ_DATA> Reads() const
    {
        std::vector<READ_DATA> reads;
        const auto bootcmd = m_saved.find("bootcmd");
        if (bootcmd == m_saved.end())
            return reads;
        for (const std::string& command : uboot_detail::Commands(bootcmd->second)) {
            const std::vector<std::string> w = uboot_detail::Words(command);
            if (w.size() >= 5 && w[0] == "nand" && w[1] == "read.e")
                reads.push_back({uboot_detail::Number(w[2]), uboot_detail::Number(w[3]), uboot_detail::Number(w[4])});
        }
        return reads;
    }

    std::map<std::string, std::string> m_ram;
    std::map<std::string, std::string> m_saved;
    std::map<std::uint64_t, RAM_DATA> m_loaded;
    std::map<std::uint64_t, IMAGE_DATA> m_flash;
};

class ScriptedUboot
{
public:
    // A fault of the board's fetch of one file.
    enum class FetchFault
    {
        None,
        NoAnswer,    // the client hears nothing: U-Boot's time-out lines
        BoardError,  // the client's error line
        Cut,         // the client stops acknowledging after two blocks
    };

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
        int fetchRetries = 3;             // its waits after that, each after its last ACK again
        std::string faultFile;            // the file whose fetch meets fileFault
        FetchFault fileFault = FetchFault::None;
        // The wait for a datagram in a fetch that meets fileFault (a cut
        // transfer ends this soon after its last block; the other fetches
        // keep fetchWaitMs, whatever the machine's load).
        int faultFetchWaitMs = 5000;
        // A line starting so is never answered: the adapter is pulled as it
        // arrives (the board does not run it).
        std::string unplugBefore;
        // A line starting so is read and neither run nor answered, nor is
        // anything after it: the board hangs.
        std::string hangOn;
        // The restart after "reset": the banner comes this long after
        // "resetting ..." (0: in the same write).
        int restartMs = 50;
        // The prompt that answers a bare Enter comes this long after it.
        int enterPromptMs = 0;
        // Every answer goes out in pieces of this many bytes, a moment apart
        // (0: in one write).
        std::size_t pieceBytes = 0;
        // Every prompt comes twice, the second this long after the first;
        // the board reads on only after it (-1: once).
        int promptAgainMs = -1;
        // What arrives while a command runs is lost, as a real board's
        // serial input overflows while it is busy.
        bool loseInputWhileBusy = false;
        std::function<void(const std::string&)> beforeAnswer;  // on the board's thread, per command
    };

    ScriptedUboot() : ScriptedUboot(Options()) {}
    explicit ScriptedUboot(Options options) : m_options(std::move(options)), m_board(m_options.env)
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
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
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
    bool Unplugged() const { return m_unplug; }
    // The commands read so far (bare Enters left out), each command of a
    // line on its own.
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
    // The board's flash and environment (a copy), and its boot check.
    UbootBoard Board() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_board;
    }
    std::string BootCheck() const { return Board().BootCheck(); }
    // The board has answered every line it read.
    bool Idle() const { return !m_busy; }
    // What the board lost while it was busy (loseInputWhileBusy).
    std::string LostInput() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lost;
    }

private:
    // Writes the text whole (in pieces when asked); while the line is full
    // it waits for room, until the board stops or the adapter is pulled.
    void Write(const std::string& text)
    {
        const std::size_t piece = m_options.pieceBytes > 0 ? m_options.pieceBytes : text.size();
        for (std::size_t from = 0; from < text.size(); from += piece) {
            if (from > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (!WriteAll(text.substr(from, piece)))
                return;
        }
    }
    bool WriteAll(const std::string& text)
    {
        std::size_t done = 0;
        while (done < text.size()) {
            if (m_master < 0 || m_unplug || m_stop)
                return false;  // the adapter is gone: the board goes on alone
            const ssize_t n = ::write(m_master, text.data() + done, text.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                pollfd p{m_master, POLLOUT, 0};
                ::poll(&p, 1, 10);
            } else {
                return false;
            }
        }
        return true;
    }
    std::string BannerText() const
    {
        return "\r\n\r\nU-Boot 2009.11 " + m_options.release + " (Jan 01 2015 - 10:00:00)\r\n\r\nI2C:   ready\r\nDRAM:  "
               "128 MB\r\nNAND:  " + m_options.nand + "\r\nNet:   Ethernet PHY\r\nHit any key to stop autoboot:  3 ";
    }
    void Banner() { Write(BannerText()); }
    // The board's client fetches name from the loader's server.
    UbootBoard::FETCH_DATA Fetch(const std::string& name)
    {
        const bool faulty = !m_options.faultFile.empty() && name == m_options.faultFile;
        const FetchFault fault = faulty ? m_options.fileFault : FetchFault::None;
        if (fault == FetchFault::BoardError)
            return {0, false, "TFTP error: 'Access violation' (2)\r\nStarting again\r\n"};
        if (fault == FetchFault::NoAnswer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return {};
        }
        TftpGetFaults faults = m_options.fetchFaults;
        if (fault == FetchFault::Cut)
            faults.withholdAcksFrom = 3;
        TftpTestClient client(m_tftpPort);
        // A fetch without a fault keeps asking, as the board's client does,
        // however long the machine keeps the server from answering.
        const auto got = fault != FetchFault::None
                             ? client.Get(name, faults, m_options.faultFetchWaitMs)
                             : client.Get(name, faults, m_options.fetchWaitMs, m_options.fetchRetries);
        if (got.complete) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_fetched.push_back(name);
        }
        return {got.data.size(), got.complete, {}};
    }
    // One command; false when it restarted the board (nothing follows).
    bool Execute(const std::string& command)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_lines.push_back(command);
        }
        if (m_options.beforeAnswer)
            m_options.beforeAnswer(command);
        if (!m_options.errorOn.empty() && command.rfind(m_options.errorOn, 0) == 0) {
            Write("\r\n" + m_options.errorLine);
            return true;
        }
        // A fetch runs outside the lock (it takes a while); its result goes
        // to the board with the command.
        UbootBoard::FETCH_DATA fetched;
        const bool fetch = command.rfind("tftp", 0) == 0;
        if (fetch)
            fetched = Fetch(uboot_detail::Words(command).size() >= 3 ? uboot_detail::Words(command)[2] : std::string());
        bool restarted = false;
        std::string output;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            output = m_board.Run(command, [&](const std::string&) { return fetched; }, &restarted);
        }
        if (restarted && m_options.restartMs <= 0) {
            Write(output + BannerText());
            return false;
        }
        Write(output);
        if (restarted) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.restartMs));
            Banner();
            return false;
        }
        return true;
    }
    void Answer(const std::string& line)
    {
        if (m_hung)
            return;
        if (!m_options.hangOn.empty() && line.rfind(m_options.hangOn, 0) == 0) {
            Write(uboot_detail::Echo(line));  // read, then nothing more
            std::lock_guard<std::mutex> lock(m_lock);
            m_lines.push_back(line);
            m_hung = true;
            return;
        }
        if (!m_options.unplugBefore.empty() && line.rfind(m_options.unplugBefore, 0) == 0) {
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_lines.push_back(line);
            }
            m_unplug = true;
            return;
        }
        Write(uboot_detail::Echo(line));
        if (line.empty()) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_lines.push_back(line);
        }
        for (const std::string& command : uboot_detail::Commands(line)) {
            if (command.empty())
                continue;
            const bool goesOn = Execute(command);
            if (m_options.loseInputWhileBusy)
                LoseWaitingInput();
            if (!goesOn)
                return;
        }
        if (line.empty() && m_options.enterPromptMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.enterPromptMs));
        Write("\r\nU-Boot > ");
        if (m_options.promptAgainMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.promptAgainMs));
            Write("\r\nU-Boot > ");
        }
    }
    // Whatever came while the board ran a command is gone.
    void LoseWaitingInput()
    {
        char buf[512];
        for (;;) {
            if (m_master < 0)
                return;
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                return;
            std::lock_guard<std::mutex> lock(m_lock);
            m_lost.append(buf, static_cast<std::size_t>(n));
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
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (n <= 0) {  // no slave side open (yet or any more)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] == '\r') {
                    m_busy = true;
                    Answer(line);
                    m_busy = false;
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
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_hung{false};
    std::atomic<std::uint16_t> m_tftpPort{0};
    mutable std::mutex m_lock;
    UbootBoard m_board;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_fetched;
    std::string m_lost;
};
