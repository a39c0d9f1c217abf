// The loader's console scripts against a scripted board, without a window.
#include "repeater/LoaderScript.h"
#include "common/LangText.h"
#include "common/TextIdsRepeater.h"
#include "support/LanguageScope.h"
#include "support/ScriptedUboot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The loader dialog as the scripts see it.
class FakeLoader : public ILoaderScriptHost
{
public:
    explicit FakeLoader(const TempDir& dir) : m_dir(dir)
    {
        for (int box = kBoxUbl; box <= kBoxEnvironment; ++box)
            boxes.insert(box);
        std::filesystem::create_directories(dir / "log");
    }

    bool IsBoxChecked(int box) override { return boxes.count(box) != 0; }
    int SendLine(const std::string& text) override
    {
        sent.push_back(text);
        if (onSend)
            onSend(text);
        return static_cast<int>(text.size());
    }
    bool IsLinkReady() override { return linkReady; }
    void CloseLink() override { ++linkClosed; }
    void StartTimer(int id, int) override { timers.insert(id); }
    void KillTimer(int id) override { timers.erase(id); }
    void ShowText(const std::u16string& text, const std::u16string& caption) override
    {
        messages.push_back(QString::fromStdU16String(text).toStdString());
        captions.push_back(QString::fromStdU16String(caption).toStdString());
        if (duringMessage)
            duringMessage();
    }
    void ShowTextId(int id, const std::u16string& caption) override
    {
        ShowText(u"text " + QString::number(id).toStdU16String(), caption);
    }
    void ShowFetchFailure(const std::u16string& file, const std::u16string& reason) override
    {
        ShowText(u"fetch failed: " + file + u": " + reason, u"");
    }
    bool Ask(const char* key) override
    {
        asked.push_back(key);
        return answers.count(key) ? answers[key] : true;
    }
    void SetStepProgress(int position) override { stepProgress.push_back(position); }
    void ProgressRange(int range, const std::u16string& caption) override
    {
        progressCalls.push_back("range " + std::to_string(range) + " " +
                                QString::fromStdU16String(caption).toStdString());
    }
    void ProgressPos(int position) override { progressCalls.push_back("pos " + std::to_string(position)); }
    void ProgressStep() override { progressCalls.push_back("step"); }
    void ProgressFinish() override { progressCalls.push_back("finish"); }
    void Pause(int) override {}
    std::u16string RowName(int row) override
    {
        const auto p = std::filesystem::path(RowPath(row));
        return p.filename().u16string();
    }
    std::u16string RowPath(int row) override
    {
        if (row == kRowRestartScript)
            return (m_dir / "apprestart.sh").u16string();
        return rows.count(row) ? rows[row] : std::u16string();
    }
    bool RowSent(int row) override { return sentRows.count(row) != 0; }
    bool TftpReady() override { return tftpReady; }
    void UseConfigFile(const std::u16string& path) override
    {
        rows[kRowConfig] = path;
        if (path.empty())
            boxes.erase(kBoxConfig);
        else
            boxes.insert(kBoxConfig);
    }
    std::string RepeaterAddress() override { return "192.168.1.99"; }
    std::string ServerAddress() override { return "192.168.1.5"; }
    std::string Gateway() override { return "192.168.1.1"; }
    std::string Mask() override { return "255.255.255.0"; }
    std::string MacText() override { return "AA:BB:CC:00:00:01"; }
    void ShowMac(const std::array<std::u16string, 6>& pairs) override
    {
        mac.clear();
        for (const auto& p : pairs)
            mac.push_back(QString::fromStdU16String(p).toStdString());
    }
    std::u16string LogFolder() override { return (m_dir / "log").u16string(); }
    void ShowWait(const std::u16string& text) override { waits.push_back(QString::fromStdU16String(text).toStdString()); }

    // A file beside the test as a row.
    void SetRow(int row, const std::string& name, std::size_t bytes = 100)
    {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        rows[row] = path.u16string();
    }
    void OnlyBoxes(std::set<int> checked) { boxes = std::move(checked); }

    const TempDir& m_dir;
    std::set<int> boxes;
    Lines sent;
    std::function<void(const std::string&)> onSend;
    bool linkReady = true;
    int linkClosed = 0;
    std::set<int> timers;
    Lines messages;
    Lines captions;
    std::function<void()> duringMessage;
    std::vector<std::string> asked;
    std::map<std::string, bool> answers;
    std::vector<int> stepProgress;
    Lines progressCalls;
    std::map<int, std::u16string> rows;
    std::set<int> sentRows;
    bool tftpReady = true;
    Lines mac;
    Lines waits;  // every wait shown, in order
};

// The loader's clock and TFTP progress under the test's hand.
struct ClockedHost : FakeLoader
{
    using FakeLoader::FakeLoader;
    std::int64_t NowMs() override { return now; }
    std::uint64_t TransferActivity() override { return transfer; }
    std::int64_t now = 1000;
    std::uint64_t transfer = 0;
};

std::u16string U(const std::string& s)
{
    return QString::fromStdString(s).toStdU16String();
}

// Ticks a timer while it runs, the board answering each tick with answer
// (given the lines sent on that tick); on the U-Boot console the answer
// follows the board's echo of those lines. Stops after limit ticks.
void Tick(CLoaderScript& script, FakeLoader& host, int timer,
         const std::function<std::string(const Lines& sentNow)>& answer, int limit = 200)
{
    for (int i = 0; i < limit && host.timers.count(timer); ++i) {
        const std::size_t before = host.sent.size();
        script.OnTimer(timer);
        const Lines now(host.sent.begin() + static_cast<std::ptrdiff_t>(before), host.sent.end());
        std::string reply;
        if (timer == kSerialTimer)
            for (const std::string& line : now)
                reply += uboot_detail::Echo(line);
        reply += answer(now);
        if (!reply.empty())
            script.OnConsoleText(U(reply));
    }
}

// ---------------------------------------------------------------------------
// Rules.

TEST(LoaderScriptRules, StepTablesAndNumbers)
{
    using namespace loader_script;
    const std::map<int, int> rows = {{31, 2}, {34, 3}, {37, 4}, {54, 5}, {55, 6}, {56, 7}, {61, 8}, {64, 9}};
    for (int step = 0; step < 80; ++step)
        EXPECT_EQ(StepToFileIndex(step), rows.count(step) ? rows.at(step) : -1) << step;
    EXPECT_EQ(StepBox(2), kBoxUbl);
    EXPECT_EQ(StepBox(24), kBoxEnvironment);
    EXPECT_EQ(StepBox(51), kBoxArm);
    EXPECT_EQ(StepBox(62), kBoxTools);
    for (int step : {20, 21, 22, 23, 25, 26, 28, 40, 50, 64, 65, 66, 67})
        EXPECT_EQ(StepBox(step), 0) << step;
    EXPECT_EQ(RoundUp4k(1500001), 0x16f000u);
    EXPECT_EQ(RoundUp4k(4096), 4096u);
    EXPECT_EQ(RoundUp4k(0), 0u);
}

// The step table: each script runs from its first step through every one of
// its steps once, in the order the loader runs them, to where it rests;
// every step a step may go to is in the table; no step needs a file before a
// step of its script fetched it; the time limits are the loader's.
TEST(LoaderScriptRules, TheStepTableRunsEachScriptThroughEveryStepToItsRest)
{
    using namespace loader_script;
    std::vector<int> uboot;
    for (int step = 20; step <= 40; ++step)
        uboot.push_back(step);
    const struct
    {
        LoaderScriptKind script;
        std::vector<int> order;
        int rest;  // where the script goes after its last step
    } scripts[] = {
        {LoaderScriptKind::Uboot, uboot, 41},
        {LoaderScriptKind::Shell, {50, 51, 52, 53, 60, 54, 55, 56, 61, 64, 63, 57, 58, 59, 62, 71, 72, 65, 66}, 67},
        {LoaderScriptKind::Check, {67, 68, 69}, 50},
    };
    // step -> (kind, amount); the steps not named have the silence limit of
    // their script.
    const std::map<int, std::pair<StepLimit::Kind, int>> limits = {
        {40, {StepLimit::None, 0}},   {66, {StepLimit::None, 0}},   {67, {StepLimit::Ticks, 5}},
        {68, {StepLimit::Ticks, 60}}, {69, {StepLimit::None, 0}},
    };

    std::set<int> numbers;
    for (const LoaderStep& row : StepTable())
        EXPECT_TRUE(numbers.insert(row.step).second) << "step " << row.step << " twice";
    std::size_t rows = 0;
    for (const auto& c : scripts) {
        SCOPED_TRACE(c.order.front());
        // The table lists the script in its order...
        std::vector<int> listed;
        for (const LoaderStep& row : StepTable()) {
            if (row.script == c.script)
                listed.push_back(row.step);
        }
        EXPECT_EQ(listed, c.order);
        rows += listed.size();
        // ...and its steps lead from one to the next, to the rest.
        std::vector<int> walked;
        std::set<int> fetched;
        int step = c.order.front();
        for (const LoaderStep* row = FindStep(step); row && row->script == c.script && walked.size() <= listed.size();
             row = FindStep(step)) {
            walked.push_back(step);
            if (row->needs >= 0)
                EXPECT_TRUE(fetched.count(row->needs)) << "step " << step << " needs row " << row->needs;
            if (row->fetches)
                fetched.insert(row->row);
            EXPECT_TRUE(row->orElse == 0 || FindStep(row->orElse)) << "step " << step;
            const auto limit = limits.count(step) ? limits.at(step)
                               : c.script == LoaderScriptKind::Uboot
                                   ? std::pair{StepLimit::Silence, 60000}
                                   : std::pair{StepLimit::Silence, 30000};
            EXPECT_EQ(row->limit.kind, limit.first) << "step " << step;
            EXPECT_EQ(row->limit.amount, limit.second) << "step " << step;
            step = row->next;
        }
        EXPECT_EQ(walked, c.order);
        EXPECT_EQ(step, c.rest);
        EXPECT_TRUE(FindStep(c.rest) == nullptr || FindStep(c.rest)->script != c.script);
    }
    EXPECT_EQ(rows, StepTable().size());
    // Every timer step of the skip table is a step of the table.
    for (int step = 20; step < 80; ++step) {
        if (StepBox(step) != 0)
            EXPECT_TRUE(FindStep(step)) << step;
    }
    // A command's marks are %1, %2, ... without a gap.
    for (const LoaderStep& row : StepTable()) {
        std::set<int> marks;
        for (std::size_t at = row.sends.find('%'); at != std::string_view::npos; at = row.sends.find('%', at + 1)) {
            ASSERT_LT(at + 1, row.sends.size()) << row.step;
            marks.insert(row.sends[at + 1] - '0');
        }
        for (int n = 1; n <= static_cast<int>(marks.size()); ++n)
            EXPECT_TRUE(marks.count(n)) << "step " << row.step << " lacks %" << n;
    }
    EXPECT_EQ(FindStep(41), nullptr);
    EXPECT_EQ(FindStep(0), nullptr);
}

TEST(LoaderScriptRules, UbootReleaseChoosesTheLayout)
{
    using namespace loader_script;
    const struct
    {
        const char16_t* banner;
        int release;
        bool layoutB;
    } cases[] = {
        {u"U-Boot 2009.11 R004 (Jan 1 2015)", 4, true},
        {u"U-Boot 2009.11 R003 (Jan 1 2015)", 3, false},
        {u"U-Boot 2009.11 R001 x", 1, false},
        {u"U-Boot 2009.11 R005 x", 5, true},
        {u"U-Boot 2009.11 R010 x", 10, true},
        {u"U-Boot 2009.11 R05 (Jan 1 2015)", -1, false},
        {u"U-Boot 2009.11 R0045 x", -1, false},
        {u"U-Boot 2009.11 (Jan 1 2015)", -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UbootRelease(c.banner), c.release) << QString::fromStdU16String(c.banner).toStdString();
        EXPECT_EQ(IsLayoutB(UbootRelease(c.banner)), c.layoutB);
    }
}

TEST(LoaderScriptRules, NandSizeBootcmdAndEraseProgress)
{
    using namespace loader_script;
    EXPECT_EQ(NandSizeMiB(u"DRAM: 128 MB\r\nNAND:  256 MiB\r\n"), 256);
    EXPECT_EQ(NandSizeMiB(u"NAND: 1 GiB\r\n"), 1024);
    EXPECT_EQ(NandSizeMiB(u"NAND: 512 KiB\r\n"), -1);
    EXPECT_EQ(NandSizeMiB(u"NAND: none\r\n"), -1);

    const std::u16string bootcmd =
        u"bootcmd=nand read.e 0xc0200000 0x6400000 0x1f0000; fpga load 0 0xc0200000 0x1f0000; "
        u"nand read.e 0xc0700000 0x2400000 0x2a1000; bootm 0xc0700000";
    EXPECT_EQ(BootcmdReadSize(bootcmd, 9, 0x180000), 0x2a1000u);  // the second read: the kernel
    EXPECT_EQ(BootcmdReadSize(bootcmd, 0, 0x200000), 0x1f0000u);  // the first read: the FPGA
    EXPECT_EQ(BootcmdReadSize(u"bootcmd=bootm", 9, 0x180000), 0x180000u);
    EXPECT_EQ(BootcmdReadSize(u"bootcmd=x; nand read.e 0xc0700000 2400000 0x5", 9, 0x180000), 0x180000u);

    EXPECT_EQ(ErasePercent(u"Erasing at 0x2a00000 --  45% complete."), 45);
    EXPECT_EQ(ErasePercent(u"Erasing at 0x2a00000 --   5% complete."), 5);
    EXPECT_EQ(ErasePercent(u"Erasing at 0x3fe0000 --100% complete."), -1);  // the bar stays
    EXPECT_EQ(ErasePercent(u"no percent"), -1);
    EXPECT_EQ(ErasePercent(u"5%"), -1);

    const QRegularExpression name(QStringLiteral("^log_app\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\.ini$"));
    EXPECT_TRUE(name.match(QString::fromStdU16String(RunLogName(true, 1700000000))).hasMatch());
    EXPECT_TRUE(QString::fromStdU16String(RunLogName(false, 1700000000)).startsWith(QStringLiteral("log2")));
}

// ---------------------------------------------------------------------------
// The U-Boot serial script.

// The board's U-Boot: answers each command with its prompt, and the first
// tick with the banner. A fetch brings the row's file whole, as the TFTP
// server would mark it.
// After "reset" the banner comes a tick later.
std::string Uboot(const Lines& now, const std::string& banner, const std::string& env, FakeLoader& host)
{
    static bool restarting = false;
    if (now.empty()) {
        if (!restarting)
            return "";
        restarting = false;
        return banner;
    }
    const std::string& line = now.back();
    if (line == "printenv\r")
        return env + "\r\nU-Boot > ";
    if (line == "reset\r") {
        restarting = true;
        return "resetting ...\r\n";
    }
    if (line == "\r")
        return "\r\nU-Boot > ";
    if (line.rfind("nand erase", 0) == 0)
        return "Erasing at 0x2a00000 --  45% complete.\r\nOK\r\nU-Boot > ";
    if (line.rfind("tftp ", 0) == 0) {
        for (int row : {kRowKernel, kRowFpga, kRowJffs2}) {
            const std::filesystem::path path(host.RowPath(row));
            if (!host.rows.count(row) || line.find(path.filename().string()) == std::string::npos)
                continue;
            host.sentRows.insert(row);
            return "\r\nBytes transferred = " + std::to_string(std::filesystem::file_size(path)) + "\r\nU-Boot > ";
        }
    }
    return "\r\nU-Boot > ";
}

const std::string kBannerB =
    "U-Boot 2009.11 R004 (Jan 1 2015)\r\nDRAM:  128 MB\r\nNAND:  256 MiB\r\nHit any key to stop autoboot:  3";

class SerialScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.SetRow(kRowKernel, "Linux_uImage_R1_2_03", 1500001);
        host.SetRow(kRowFpga, "fpga_R1.00.010.rbf", 8192);
        host.SetRow(kRowJffs2, "rootfs_R1_00_01.jffs2", 4097);
    }
    void RunSerial(const std::string& banner, const std::string& env)
    {
        script.StartSerial();
        script.OnConsoleText(U(banner));
        Tick(script, host, kSerialTimer, [&](const Lines& now) { return Uboot(now, banner, env, host); });
    }
    TempDir dir;
    FakeLoader host{dir};
    CLoaderScript script{host};
};

TEST_F(SerialScriptTest, AFullRunInLayoutBSendsTheLinesOfTheLayout)
{
    std::size_t logAtEnd = 0;
    host.duringMessage = [&] { logAtEnd = script.Log().size(); };
    RunSerial(kBannerB, "bootdelay=3\r\nbootcmd=bootm\r\nipaddr=1.2.3.4");
    EXPECT_TRUE(script.LayoutB());
    EXPECT_EQ(script.NandMiB(), 256);
    const Lines expected = {
        "\r",
        "printenv\r",
        "setenv bootargs 'console=ttyS2,115200n8 rw ip=192.168.1.99:192.168.1.1:192.168.1.1:255.255.255.0:: "
        "eth=AA:BB:CC:00:00:01 rootfstype=jffs2 root=/dev/mtdblock5 psplash=false mem=32M@0xc0000000 "
        "mem=96M@0xc2000000'\r",
        "setenv serverip 192.168.1.5\r",
        "setenv\tipaddr 192.168.1.99\r",
        "setenv\tethaddr AA:BB:CC:00:00:01\r",
        "saveenv\r",
        "reset\r",
        "\r",
        "tftp 0xc0700000 \"Linux_uImage_R1_2_03\"\r",
        // The boot command for the new kernel (the board named no FPGA
        // size: the default), saved by the line that writes the kernel.
        "setenv bootcmd 'nand read.e 0xc0200000 0x6400000 0x200000; fpga load 0 0xc0200000 0x200000; "
        "nand read.e 0xc0700000 0x2400000 0x16f000; bootm 0xc0700000'\r",
        "nand erase 0x2400000 0x2000000; nand write.e 0xc0700000 0x2400000 0x16f000; saveenv\r",
        "tftp 0xc0200000 \"fpga_R1.00.010.rbf\"\r",
        "setenv bootcmd 'nand read.e 0xc0200000 0x6400000 0x2000; fpga load 0 0xc0200000 0x2000; "
        "nand read.e 0xc0700000 0x2400000 0x16f000; bootm 0xc0700000'\r",
        "nand erase 0x6400000 0x2000000; nand write.e 0xc0200000 0x6400000 0x2000; saveenv\r",
        "tftp 0xc0000000 \"rootfs_R1_00_01.jffs2\"\r",
        "nand erase clean 0x8400000 0x7c00000; nand write.jffs2 0xc0000000 0x8400000 0x2000\r",
        "reset\r",
    };
    EXPECT_EQ(host.sent, expected);
    EXPECT_EQ(script.Step(), 41);
    EXPECT_EQ(host.messages, (Lines{"text 90031"}));
    EXPECT_EQ(host.linkClosed, 1);
    ASSERT_GE(host.stepProgress.size(), 2u);
    EXPECT_EQ(host.stepProgress[host.stepProgress.size() - 2], 20);
    EXPECT_EQ(host.stepProgress.back(), 0);
    // The erase bars followed the "xx% complete" lines and were hidden again.
    EXPECT_NE(std::find(host.progressCalls.begin(), host.progressCalls.end(), "range 100 Erasing"),
              host.progressCalls.end());
    EXPECT_NE(std::find(host.progressCalls.begin(), host.progressCalls.end(), "pos 45"), host.progressCalls.end())
        << ::testing::PrintToString(host.progressCalls);
    EXPECT_NE(std::find(host.progressCalls.begin(), host.progressCalls.end(), "range 6 Environment"),
              host.progressCalls.end());
    // The run log holds the console text, two bytes a character.
    std::vector<std::filesystem::path> logs;
    for (const auto& e : std::filesystem::directory_iterator(dir / "log"))
        logs.push_back(e.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(logs[0]), logAtEnd * 2);
    EXPECT_GT(logAtEnd, 500u);
    EXPECT_EQ(logs[0].filename().string().rfind("log2", 0), 0u);
}

TEST_F(SerialScriptTest, TheBoardsMacAddressIsKeptAndShown)
{
    RunSerial(kBannerB, "bootcmd=bootm\r\nethaddr=00:11:22:33:44:55\r\nipaddr=1.2.3.4");
    for (const auto& line : host.sent)
        EXPECT_EQ(line.find("ethaddr"), std::string::npos) << line;
    EXPECT_EQ(host.mac, (Lines{"00", "11", "22", "33", "44", "55"}));
    EXPECT_EQ(script.Step(), 41);
}

TEST_F(SerialScriptTest, KeptImagesKeepTheirSizesInTheBootCommand)
{
    const std::string env =
        "bootcmd=nand read.e 0xc0200000 0x6400000 0x1f0000; fpga load 0 0xc0200000 0x1f0000; "
        "nand read.e 0xc0700000 0x2400000 0x2a1000; bootm 0xc0700000\r\nipaddr=1.2.3.4";
    host.boxes.erase(kBoxKernel);
    RunSerial(kBannerB, env);
    const auto bootcmd = std::find_if(host.sent.begin(), host.sent.end(),
                                      [](const std::string& line) { return line.rfind("setenv bootcmd", 0) == 0; });
    ASSERT_NE(bootcmd, host.sent.end());
    EXPECT_EQ(*bootcmd,
              "setenv bootcmd 'nand read.e 0xc0200000 0x6400000 0x2000; fpga load 0 0xc0200000 0x2000; "
              "nand read.e 0xc0700000 0x2400000 0x2a1000; bootm 0xc0700000'\r");
    EXPECT_EQ(*(bootcmd - 1), "tftp 0xc0200000 \"fpga_R1.00.010.rbf\"\r");  // after the fetch it names
    for (const auto& line : host.sent)
        EXPECT_EQ(line.find("0xc0700000 \""), std::string::npos) << line;  // no kernel fetch

    // Neither image: no boot command goes out.
    TempDir dir2;
    FakeLoader host2(dir2);
    CLoaderScript script2(host2);
    host2.boxes.erase(kBoxKernel);
    host2.boxes.erase(kBoxFpga);
    host2.boxes.erase(kBoxEnvironment);
    host2.SetRow(kRowJffs2, "rootfs.jffs2", 10);
    script2.StartSerial();
    script2.OnConsoleText(U(kBannerB));
    Tick(script2, host2, kSerialTimer, [&](const Lines& now) { return Uboot(now, kBannerB, env, host2); });
    EXPECT_EQ(host2.sent, (Lines{"\r", "printenv\r", "setenv serverip 192.168.1.5\r", "setenv\tipaddr 192.168.1.99\r",
                                 "saveenv\r", "tftp 0xc0000000 \"rootfs.jffs2\"\r",
                                 "nand erase clean 0x8400000 0x7c00000; nand write.jffs2 0xc0000000 0x8400000 0x1000\r",
                                 "reset\r"}));
}

TEST_F(SerialScriptTest, LayoutAAndTheBannerWithoutNandOrUboot)
{
    // No "U-Boot" yet: the board is reset; no "NAND:": reset again.
    script.StartSerial();
    script.OnConsoleText(u"garbage Hit any key");
    script.OnTimer(kSerialTimer);
    EXPECT_EQ(host.sent, (Lines{"reset\r"}));
    script.OnConsoleText(u"reset\r\nresetting ...\r\nU-Boot 2009.11 R003 x\r\nHit any key");
    script.OnTimer(kSerialTimer);
    EXPECT_EQ(host.sent, (Lines{"reset\r", "\r", "reset\r"}));
    EXPECT_EQ(script.Step(), 20);
    script.OnConsoleText(u"reset\r\nresetting ...\r\nU-Boot 2009.11 R003 x\r\nNAND:  512 MiB\r\nHit any key");
    script.OnTimer(kSerialTimer);
    EXPECT_EQ(script.Step(), 21);
    EXPECT_FALSE(script.LayoutB());
}

TEST_F(SerialScriptTest, AnErrorLineStopsTheRunWithThatLine)
{
    script.StartSerial();
    script.OnConsoleText(U(kBannerB));
    script.OnTimer(kSerialTimer);  // step 21
    script.OnConsoleText(u"U-Boot > ");
    script.OnTimer(kSerialTimer);  // step 22
    script.OnTimer(kSerialTimer);  // printenv out
    script.OnConsoleText(u"printenv\r\njunk\r\nERROR: bad env\r\nmore");
    script.OnTimer(kSerialTimer);
    EXPECT_EQ(host.messages, (Lines{"ERROR: bad env\r\n"}));
    EXPECT_EQ(script.Step(), 0);
    EXPECT_EQ(host.timers.count(kSerialTimer), 0u);
    EXPECT_EQ(host.progressCalls.back(), "finish");
    EXPECT_EQ(host.linkClosed, 0);  // the serial port stays open

    const struct
    {
        const char16_t* text;
        const char* message;
    } cases[] = {
        {u"abc Unknown command 'x'", "Unknown command"},
        {u"T T T timeout", "Timeout"},
        {u"No link ... timeout", "No link"},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        script.StartSerial();
        script.OnConsoleText(c.text);
        script.OnTimer(kSerialTimer);
        EXPECT_EQ(host.messages, (Lines{c.message}));
    }
}

TEST_F(SerialScriptTest, ANandSizeTheLayoutCannotTakeStopsTheRun)
{
    script.StartSerial();
    script.OnConsoleText(u"U-Boot 2009.11 R004 x\r\nNAND:  64 MiB\r\nHit any key");
    script.OnTimer(kSerialTimer);
    EXPECT_EQ(host.messages, (Lines{"NAND:  64 MiB"}));
    EXPECT_EQ(script.Step(), 0);
    EXPECT_TRUE(host.sent.empty());
}

// A serial run of the kernel row alone on the test's clock, started and
// past the board's banner.
struct KernelOnlyRun
{
    explicit KernelOnlyRun(const std::string& kernel)
    {
        host.SetRow(kRowKernel, kernel, 1500001);
        host.boxes.erase(kBoxFpga);
        host.boxes.erase(kBoxJffs2);
        script.StartSerial();
        script.OnConsoleText(U(kBannerB));
    }
    TempDir dir;
    ClockedHost host{dir};
    CLoaderScript script{host};
};

// A fetch that is not known to have arrived whole stops the run before the
// erase: the board's own failure lines, a prompt without "Bytes transferred",
// a count other than the file's size, an error line, and a transfer the TFTP
// server never marked as sent.
TEST_F(SerialScriptTest, AFetchNotKnownWholeStopsTheRunBeforeAnyErase)
{
    LanguageScope language;
    const auto text = [](int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); };
    const std::string name = "Linux_uImage_R1_2_03";
    const struct
    {
        const char* title;
        std::string reply;  // to the kernel's fetch
        bool marked;        // the server marked the row sent
        std::string reason;
    } cases[] = {
        {"time-out", "\r\nT T T T T \r\nRetry count exceeded; starting again\r\nU-Boot > ", false,
         "Retry count exceeded; starting again"},
        {"server error", "\r\nTFTP error: 'File not found' (1)\r\nStarting again\r\n\r\nU-Boot > ", false,
         "TFTP error: 'File not found' (1)"},
        // Each way the fetch falls short is named.
        {"no count", "\r\nU-Boot > ", true, text(TextId::LoaderFetchNoByteCount).toStdString()},
        {"short count", "\r\nBytes transferred = 1000000 (f4240 hex)\r\nU-Boot > ", true,
         text(TextId::LoaderFetchByteCountDiffers).arg(1000000).arg(1500001).toStdString()},
        {"error line", "\r\nERROR: eth0 down\r\nU-Boot > ", false, "ERROR: eth0 down\r\n"},
        {"not marked", "\r\nBytes transferred = 1500001 (16e361 hex)\r\nU-Boot > ", false,
         text(TextId::LoaderFetchNotMarked).toStdString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        KernelOnlyRun run(name);
        ClockedHost& h = run.host;
        CLoaderScript& s = run.script;
        Tick(s, h, kSerialTimer, [&](const Lines& now) {
            h.now += 1000;  // the script's own tick
            if (!now.empty() && now.back().rfind("tftp ", 0) == 0) {
                if (c.marked)
                    h.sentRows.insert(kRowKernel);
                return c.reply;
            }
            return Uboot(now, kBannerB, "bootcmd=bootm\r\nipaddr=1.2.3.4", h);
        });
        EXPECT_EQ(h.messages, (Lines{"fetch failed: " + name + ": " + c.reason}));
        EXPECT_EQ(h.sent.back(), "tftp 0xc0700000 \"" + name + "\"\r");  // nothing after the fetch
        EXPECT_EQ(s.Step(), 0);
        EXPECT_EQ(h.timers.count(kSerialTimer), 0u);
    }
}

// The TFTP server marks a file sent when the board's last ACK reaches it,
// which on a busy machine may be a while after the board's prompt: the fetch
// waits for the mark the same seconds whatever the timer's pace, and stops
// the run only when the mark never comes.
TEST_F(SerialScriptTest, TheServersMarkIsAwaitedForSecondsWhateverTheTick)
{
    LanguageScope language;
    const std::string name = "Linux_uImage_R1_2_03";
    const struct
    {
        const char* title;
        int markAfterMs;  // after the prompt; -1: never
    } cases[] = {
        {"the mark comes two seconds after the prompt", 2000},
        {"the mark never comes", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        KernelOnlyRun run(name);
        ClockedHost& h = run.host;
        CLoaderScript& s = run.script;
        std::int64_t promptAt = -1;
        Tick(s, h, kSerialTimer, [&](const Lines& now) {
            h.now += 40;  // a fast tick
            if (promptAt >= 0 && c.markAfterMs >= 0 && h.now - promptAt >= c.markAfterMs)
                h.sentRows.insert(kRowKernel);
            if (!now.empty() && now.back().rfind("tftp ", 0) == 0) {
                promptAt = h.now;
                return std::string("\r\nBytes transferred = 1500001 (16e361 hex)\r\nU-Boot > ");
            }
            return Uboot(now, kBannerB, "bootcmd=bootm\r\nipaddr=1.2.3.4", h);
        }, 1000);
        ASSERT_GE(promptAt, 0);
        if (c.markAfterMs >= 0) {
            EXPECT_EQ(h.messages, (Lines{"text 90031"}));
            EXPECT_EQ(s.Step(), 41);
            EXPECT_EQ(h.sent[h.sent.size() - 2],
                      "nand erase 0x2400000 0x2000000; nand write.e 0xc0700000 0x2400000 0x16f000; saveenv\r");
        } else {
            EXPECT_EQ(h.messages,
                      (Lines{"fetch failed: " + name + ": " +
                             QString::fromStdU16String(CLangText::GetLangString(TextId::LoaderFetchNotMarked))
                                 .toStdString()}));
            EXPECT_EQ(h.sent.back(), "tftp 0xc0700000 \"" + name + "\"\r");  // nothing after the fetch
            EXPECT_GE(h.now - promptAt, 3000);
            EXPECT_EQ(s.Step(), 0);
        }
    }
}

TEST_F(SerialScriptTest, ABoxTickedAfterItsFetchWasPassedErasesNothing)
{
    host.boxes.erase(kBoxKernel);
    host.boxes.erase(kBoxJffs2);
    script.StartSerial();
    script.OnConsoleText(U(kBannerB));
    Tick(script, host, kSerialTimer, [&](const Lines& now) {
        if (script.Step() == 32)
            host.boxes.insert(kBoxKernel);  // ticked while the script is past the kernel's fetch
        return Uboot(now, kBannerB, "bootcmd=bootm\r\nipaddr=1.2.3.4", host);
    });
    for (const auto& line : host.sent)  // the kernel's flash is left alone
        EXPECT_TRUE(line.rfind("nand ", 0) != 0 || line.find("0x2400000") == std::string::npos) << line;
    EXPECT_EQ(script.Step(), 41);
}

// The board stand-in's model answering the script: each line run command by
// command; a fetch brings the row's file whole (and the server marks it), or
// a file of another size when the file changed.
std::string ModelBoard(const Lines& now, UbootBoard& board, FakeLoader& host, bool& restarting)
{
    if (now.empty()) {
        if (!restarting)
            return "";
        restarting = false;
        return kBannerB;
    }
    std::string out;
    for (const std::string& command : uboot_detail::Commands(now.back().substr(0, now.back().size() - 1))) {
        if (command.empty())
            continue;
        bool restarted = false;
        out += board.Run(command, [&](const std::string& name) {
            for (int row : {kRowKernel, kRowFpga, kRowJffs2}) {
                if (QString::fromStdU16String(host.RowName(row)).toStdString() != name)
                    continue;
                host.sentRows.insert(row);
                return UbootBoard::FETCH_DATA{std::filesystem::file_size(std::filesystem::path(host.RowPath(row))), true, {}};
            }
            return UbootBoard::FETCH_DATA{};
        }, &restarted);
        if (restarted) {
            restarting = true;
            return out;
        }
    }
    return out + "\r\nU-Boot > ";
}

// A run works on the rows ticked and the files' sizes at its start: ticking
// or unticking a row, or a file growing, at any step changes nothing of what
// it installs, and the board's saved boot command reads what its flash holds.
TEST_F(SerialScriptTest, RowsAndSizesAreTakenAtTheStartOfTheRun)
{
    LanguageScope language;
    const std::string env = "bootcmd=nand read.e 0xc0200000 0x6400000 0x1f0000; fpga load 0 0xc0200000 0x1f0000; "
                            "nand read.e 0xc0700000 0x2400000 0x2a1000; bootm 0xc0700000\r\nipaddr=1.2.3.4";
    for (int toggleAt = 20; toggleAt <= 40; ++toggleAt) {
        SCOPED_TRACE(toggleAt);
        TempDir d;
        FakeLoader h(d);
        h.SetRow(kRowKernel, "Linux_uImage_R1_2_03", 1500001);
        h.SetRow(kRowFpga, "fpga_R1.00.010.rbf", 8192);
        h.SetRow(kRowJffs2, "rootfs_R1_00_01.jffs2", 4097);
        h.boxes.erase(kBoxFpga);  // kernel and root file system at the start
        CLoaderScript s(h);
        UbootBoard board(env);
        bool restarting = false;
        bool toggled = false;
        s.StartSerial();
        s.OnConsoleText(U(kBannerB));
        Tick(s, h, kSerialTimer, [&](const Lines& now) {
            if (!toggled && s.Step() == toggleAt) {
                toggled = true;
                h.boxes.erase(kBoxKernel);
                h.boxes.insert(kBoxFpga);
                h.boxes.erase(kBoxJffs2);
            }
            return ModelBoard(now, board, h, restarting);
        });
        EXPECT_EQ(s.Step(), 41);
        EXPECT_EQ(board.BootCheck(), "");
        EXPECT_EQ(board.BootImages(), (std::vector<std::string>{"old FPGA", "Linux_uImage_R1_2_03"}));
        EXPECT_EQ(board.Flash().count(0x8400000), 1u);  // the root file system was written
        EXPECT_EQ(h.messages, (Lines{"text 90031"}));
    }

    // A file that grew after the start is not the file the run took: the
    // run stops at its fetch, before flash changes.
    TempDir d;
    FakeLoader h(d);
    h.SetRow(kRowKernel, "Linux_uImage_R1_2_03", 1500001);
    h.OnlyBoxes({kBoxKernel, kBoxEnvironment});
    CLoaderScript s(h);
    UbootBoard board(env);
    bool restarting = false;
    s.StartSerial();
    h.SetRow(kRowKernel, "Linux_uImage_R1_2_03", 1600000);
    s.OnConsoleText(U(kBannerB));
    Tick(s, h, kSerialTimer, [&](const Lines& now) { return ModelBoard(now, board, h, restarting); });
    EXPECT_EQ(s.Step(), 0);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].rfind("fetch failed: Linux_uImage_R1_2_03: ", 0), 0u);
    EXPECT_GT(h.messages[0].size(), std::string("fetch failed: Linux_uImage_R1_2_03: ").size()) << "the cause is named";
    EXPECT_EQ(board.BootCheck(), "");
    EXPECT_EQ(board.BootImages(), (std::vector<std::string>{"old FPGA", "old kernel"}));
}

// ---------------------------------------------------------------------------
// The U-Boot script against a real board's timing.

// The board's model answering tick by tick as a real board may: its restart
// after "reset", the prompt after a bare Enter or the answer to one line
// come some ticks later (-1: never); its text reaches the loader in pieces,
// or gathered over several ticks into one; a line may hang it.
struct TimedUboot
{
    TimedUboot(ClockedHost& h, const std::string& env) : host(h), board(env) {}

    int restartTicks = 1;        // 0: the banner in the same piece as "resetting ..."
    int enterPromptTicks = 0;
    std::string slowLine;        // a line whose answer comes slowTicks late, the transfer moving
    int slowTicks = 0;
    std::string hangOn;          // a line never run nor answered, nor anything after it
    std::size_t piece = 0;       // characters a piece (0: whole)
    int gatherTicks = 1;         // text reaches the loader every so many ticks
    int promptAgainTicks = -1;   // every prompt comes again this many ticks later (-1: once)
    bool loseWhileBusy = false;  // a line that comes while a command runs is lost
    std::string loseLine;        // a line lost on its way (never read)

    // The lines the script sent on this tick are read, and what is due is
    // delivered; one tick of the loader's clock passes.
    void Tick(CLoaderScript& s, const Lines& now)
    {
        for (const std::string& sent : now)
            Read(sent.substr(0, sent.size() - 1));
        if (tick < slowUntil)
            ++host.transfer;
        if (tick % gatherTicks == 0) {
            std::string due;
            for (auto it = pending.begin(); it != pending.end();) {
                if (it->first <= tick) {
                    due += it->second;
                    it = pending.erase(it);
                } else {
                    ++it;
                }
            }
            const std::size_t step = piece > 0 ? piece : std::max<std::size_t>(due.size(), 1);
            for (std::size_t at = 0; at < due.size(); at += step)
                s.OnConsoleText(U(due.substr(at, step)));
        }
        ++tick;
        host.now += 1000;
    }
    // The board answers its lines in turn: nothing it says comes before
    // what it said earlier.
    void Say(int ticksLater, const std::string& text)
    {
        if (ticksLater < 0) {
            hung = true;  // nothing more from it
            return;
        }
        lastDue = std::max(lastDue, tick + ticksLater);
        pending.emplace_back(lastDue, text);
    }
    void Prompt(int ticksLater)
    {
        Say(ticksLater, "\r\nU-Boot > ");
        if (promptAgainTicks >= 0 && ticksLater >= 0)
            Say(ticksLater + promptAgainTicks, "\r\nU-Boot > ");
    }
    void Read(const std::string& line)
    {
        if (hung)
            return;
        if ((loseWhileBusy && tick < busyUntil) || (!loseLine.empty() && line.rfind(loseLine, 0) == 0)) {
            lost.push_back(line);
            return;
        }
        // The board echoes the line as it reads it (after what it said
        // before).
        Say(0, uboot_detail::Echo(line));
        if (!hangOn.empty() && line.rfind(hangOn, 0) == 0) {
            hung = true;
            return;
        }
        if (line.empty()) {
            Prompt(enterPromptTicks);
            return;
        }
        const int later = !slowLine.empty() && line.rfind(slowLine, 0) == 0 ? slowTicks : 0;
        if (later > 0)
            slowUntil = tick + later;
        busyUntil = tick + later;
        std::string out;
        for (const std::string& command : uboot_detail::Commands(line)) {
            if (command.empty())
                continue;
            bool restarted = false;
            out += board.Run(command, [&](const std::string& name) {
                for (int row : {kRowKernel, kRowFpga, kRowJffs2}) {
                    if (QString::fromStdU16String(host.RowName(row)).toStdString() != name)
                        continue;
                    host.sentRows.insert(row);
                    return UbootBoard::FETCH_DATA{std::filesystem::file_size(std::filesystem::path(host.RowPath(row))),
                                                  true, {}};
                }
                return UbootBoard::FETCH_DATA{};
            }, &restarted);
            if (restarted) {
                if (restartTicks == 0) {
                    Say(later, out + kBannerB);
                } else {
                    Say(later, out);
                    if (restartTicks > 0)
                        Say(later + restartTicks, kBannerB);
                }
                return;
            }
        }
        Say(later, out);
        Prompt(later);
    }

    ClockedHost& host;
    UbootBoard board;
    std::vector<std::pair<int, std::string>> pending;
    int tick = 0;
    int slowUntil = 0;
    int busyUntil = 0;
    int lastDue = 0;
    bool hung = false;
    Lines lost;
};

const std::string kTimedEnv = "bootcmd=nand read.e 0xc0200000 0x6400000 0x1f0000; fpga load 0 0xc0200000 0x1f0000; "
                              "nand read.e 0xc0700000 0x2400000 0x2a1000; bootm 0xc0700000\r\nipaddr=1.2.3.4";

// Runs the U-Boot script with every row against the timed board (the banner
// already shown unless noBanner) until the script's timer stops.
void RunTimed(CLoaderScript& s, ClockedHost& h, TimedUboot& b, bool noBanner = false)
{
    h.SetRow(kRowKernel, "Linux_uImage_R1_2_03", 1500001);
    h.SetRow(kRowFpga, "fpga_R1.00.010.rbf", 8192);
    h.SetRow(kRowJffs2, "rootfs_R1_00_01.jffs2", 4097);
    s.StartSerial();
    if (!noBanner)
        s.OnConsoleText(U(kBannerB));
    for (int i = 0; i < 400 && h.timers.count(kSerialTimer); ++i) {
        const std::size_t before = h.sent.size();
        s.OnTimer(kSerialTimer);
        b.Tick(s, Lines(h.sent.begin() + static_cast<std::ptrdiff_t>(before), h.sent.end()));
    }
}

// No console text is lost to a step that did not look at it: the banner that
// comes with "resetting", a prompt that answers the autoboot's Enter late,
// text in small pieces or gathered over ticks, a slow restart. Every timing
// gives the lines of the board with prompt answers, and a board that boots
// the new images.
TEST(UbootTiming, EveryTimingOfTheBoardGivesTheSameRun)
{
    TempDir refDir;
    ClockedHost refHost(refDir);
    CLoaderScript refScript(refHost);
    TimedUboot ref(refHost, kTimedEnv);
    RunTimed(refScript, refHost, ref);
    ASSERT_EQ(refScript.Step(), 41);
    ASSERT_EQ(refHost.messages, (Lines{"text 90031"}));
    ASSERT_EQ(std::count(refHost.sent.begin(), refHost.sent.end(), "reset\r"), 2);

    const struct
    {
        const char* title;
        std::function<void(TimedUboot&)> set;
    } cases[] = {
        {"the banner in the same piece as resetting", [](TimedUboot& b) { b.restartTicks = 0; }},
        {"a restart slower than three ticks", [](TimedUboot& b) { b.restartTicks = 4; }},
        // (The kernel's fetch takes its time: the late prompt comes alone.)
        {"the prompt after the autoboot's Enter three ticks late",
         [](TimedUboot& b) {
             b.enterPromptTicks = 3;
             b.slowLine = "tftp 0xc0700000";
             b.slowTicks = 3;
         }},
        {"the banner with resetting and a late prompt after the Enter",
         [](TimedUboot& b) {
             b.restartTicks = 0;
             b.enterPromptTicks = 2;
             b.slowLine = "tftp 0xc0700000";
             b.slowTicks = 2;
         }},
        {"text a character at a time", [](TimedUboot& b) { b.piece = 1; }},
        {"text gathered over three ticks", [](TimedUboot& b) { b.gatherTicks = 3; }},
        {"a fetch that takes 20 ticks while the transfer moves",
         [](TimedUboot& b) {
             b.slowLine = "tftp 0xc0700000";
             b.slowTicks = 20;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir d;
        ClockedHost h(d);
        CLoaderScript s(h);
        s.SetSerialStepLimit(5000);
        TimedUboot b(h, kTimedEnv);
        c.set(b);
        RunTimed(s, h, b);
        EXPECT_EQ(s.Step(), 41);
        EXPECT_EQ(h.messages, (Lines{"text 90031"}));
        EXPECT_EQ(h.sent, refHost.sent);
        EXPECT_EQ(b.board.BootCheck(), "");
        EXPECT_EQ(b.board.BootImages(), (std::vector<std::string>{"fpga_R1.00.010.rbf", "Linux_uImage_R1_2_03"}));
    }
}

// A board that prints its prompt twice, the second time late (after the
// loader's next line went out, even after the line after it), answers each
// line in turn: the answer to a line is what follows the board's echo of
// it, so a repeated prompt never stands for the answer of a line the board
// has not read yet, no line goes out while the board runs a command (a
// board that loses what comes meanwhile loses nothing), and the run is the
// same as with a board that prompts once.
TEST(UbootTiming, APromptPrintedTwiceNeverStandsForTheNextLinesAnswer)
{
    TempDir refDir;
    ClockedHost refHost(refDir);
    CLoaderScript refScript(refHost);
    TimedUboot ref(refHost, kTimedEnv);
    RunTimed(refScript, refHost, ref);
    ASSERT_EQ(refScript.Step(), 41);

    const struct
    {
        int againTicks;
        int fetchTicks;  // how long each fetch runs
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {2, 3}, {3, 0}, {3, 4}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "again after " << c.againTicks << " ticks, fetches of "
                                          << c.fetchTicks << " ticks");
        TempDir d;
        ClockedHost h(d);
        CLoaderScript s(h);
        s.SetSerialStepLimit(20000);
        TimedUboot b(h, kTimedEnv);
        b.promptAgainTicks = c.againTicks;
        b.loseWhileBusy = true;
        b.slowLine = "tftp";
        b.slowTicks = c.fetchTicks;
        RunTimed(s, h, b);
        EXPECT_EQ(h.messages, (Lines{"text 90031"}));
        EXPECT_EQ(s.Step(), 41);
        EXPECT_EQ(h.sent, refHost.sent);
        EXPECT_EQ(b.lost, Lines{});
        EXPECT_EQ(b.board.BootCheck(), "");
        EXPECT_EQ(b.board.BootImages(), (std::vector<std::string>{"fpga_R1.00.010.rbf", "Linux_uImage_R1_2_03"}));
    }
}

// Every U-Boot step has a time limit counted from the board's last sign of
// life: past it the run stops with one message naming the text the step
// waited for (and the command it answers, when one went out), nothing more
// is sent, and the board still boots what its saved boot command names.
TEST(UbootTiming, AStepWhoseAnswerNeverComesStopsTheRunNamingWhatItAwaited)
{
    LanguageScope language;
    const auto answer = [](const char* command, const char* awaited) {
        return QString::fromStdU16String(CLangText::GetLangString(TextId::LoaderUbootNoAnswer))
            .arg(QString::fromUtf8(command))
            .arg(5)
            .arg(QString::fromUtf8(awaited))
            .toStdString();
    };
    const auto missing = [](const char* awaited) {
        return QString::fromStdU16String(CLangText::GetLangString(TextId::LoaderUbootTextMissing))
            .arg(QString::fromUtf8(awaited))
            .arg(5)
            .toStdString();
    };
    const auto notTaken = [](const char* command) {
        return QString::fromStdU16String(CLangText::GetLangString(TextId::LoaderUbootLineNotTaken))
            .arg(QString::fromUtf8(command))
            .arg(5)
            .toStdString();
    };
    const std::vector<std::string> oldImages = {"old FPGA", "old kernel"};
    const std::vector<std::string> newKernel = {"old FPGA", "Linux_uImage_R1_2_03"};
    const struct
    {
        const char* title;
        std::function<void(TimedUboot&)> set;
        bool noBanner;
        std::string message;
        std::string lastSent;
        std::vector<std::string> images;
    } cases[] = {
        {"the board never shows its banner", [](TimedUboot&) {}, true, missing("Hit any key"), "", oldImages},
        {"printenv unanswered", [](TimedUboot& b) { b.hangOn = "printenv"; }, false,
         answer("printenv", "U-Boot >"), "printenv\r", oldImages},
        {"the board does not restart", [](TimedUboot& b) { b.hangOn = "reset"; }, false,
         answer("reset", "resetting"), "reset\r", oldImages},
        {"no banner after the restart", [](TimedUboot& b) { b.restartTicks = -1; }, false,
         answer("reset", "Hit any key"), "reset\r", oldImages},
        {"no prompt after the autoboot's Enter", [](TimedUboot& b) { b.enterPromptTicks = -1; }, false,
         missing("U-Boot >"), "\r", oldImages},
        {"the FPGA fetch unanswered", [](TimedUboot& b) { b.hangOn = "tftp 0xc0200000"; }, false,
         answer("tftp 0xc0200000 \"fpga_R1.00.010.rbf\"", "U-Boot >"), "tftp 0xc0200000 \"fpga_R1.00.010.rbf\"\r",
         newKernel},
        // A line the board never echoed was never read.
        {"the server address line lost", [](TimedUboot& b) { b.loseLine = "setenv serverip"; }, false,
         notTaken("setenv serverip 192.168.1.5"), "setenv serverip 192.168.1.5\r", oldImages},
        {"the FPGA fetch line lost", [](TimedUboot& b) { b.loseLine = "tftp 0xc0200000"; }, false,
         notTaken("tftp 0xc0200000 \"fpga_R1.00.010.rbf\""), "tftp 0xc0200000 \"fpga_R1.00.010.rbf\"\r",
         newKernel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir d;
        ClockedHost h(d);
        CLoaderScript s(h);
        s.SetSerialStepLimit(5000);
        TimedUboot b(h, kTimedEnv);
        c.set(b);
        std::int64_t lastSentAt = h.now;
        h.onSend = [&](const std::string&) { lastSentAt = h.now; };
        std::int64_t shownAt = 0;
        h.duringMessage = [&] { shownAt = h.now; };
        RunTimed(s, h, b, c.noBanner);
        EXPECT_EQ(h.messages, (Lines{c.message}));
        EXPECT_EQ(h.sent.empty() ? std::string() : h.sent.back(), c.lastSent);
        EXPECT_EQ(s.Step(), 0);
        EXPECT_EQ(h.timers.count(kSerialTimer), 0u);
        // Past the limit by at most a tick (the last sign of life was the
        // command itself or text shortly after it).
        EXPECT_GT(shownAt - lastSentAt, 5000);
        EXPECT_LE(shownAt - lastSentAt, 5000 + 3000);
        EXPECT_EQ(b.board.BootCheck(), "");
        EXPECT_EQ(b.board.BootImages(), c.images);
    }
}

// ---------------------------------------------------------------------------
// The shell script.

// The board's shell in /autostart; fetches mark their rows sent as the TFTP
// server would.
class ShellScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.SetRow(kRowArm, "arm_app_R1.00.001");
        host.SetRow(kRowDsp, "dsp_R1.00.001.out");
        host.SetRow(kRowConfig, "chcu_config_R1.ini");
        host.SetRow(kRowTools, "tools.tar");
        host.OnlyBoxes({kBoxArm});
    }
    std::string Shell(const Lines& now)
    {
        if (now.empty())
            return "";
        const std::string& line = now.back();
        if (line.rfind("tftp -g -r", 0) == 0 && markFetches) {
            for (int row : {kRowArm, kRowDsp, kRowConfig, kRowTools, kRowRestartScript})
                if (line.find(QString::fromStdU16String(host.RowName(row)).toStdString()) != std::string::npos)
                    host.sentRows.insert(row);
        }
        return "\r\n/autostart# ";
    }
    void RunShell()
    {
        script.StartShell();
        Tick(script, host, kShellTimer, [&](const Lines& now) { return Shell(now); });
    }
    TempDir dir;
    FakeLoader host{dir};
    CLoaderScript script{host};
    bool markFetches = true;
};

TEST_F(ShellScriptTest, OnlyTheArmApplicationGivesTheseLinesInOrder)
{
    std::ofstream(dir / "apprestart.sh") << "#!/bin/sh\n";
    RunShell();
    const Lines expected = {
        "\x03",
        "mkdir /autostart\r",
        "cd /autostart\r",
        "cd /autostart\r",
        "rm \"arm_app_R1.00.001\"\r",
        // Every file is fetched before anything is installed; the restart
        // script beside the installed one.
        "tftp -g -r \"arm_app_R1.00.001\" 192.168.1.5\r",
        "tftp -g -r \"apprestart.sh\" -l \"apprestart.sh.new\" 192.168.1.5\r",
        // The new application is runnable before it replaces the old one.
        "chmod +x ./\"arm_app_R1.00.001\"\r",
        "mv -f ./\"arm_app_R1.00.001\" ./vantro-repeater\r",
        "chmod +x ./\"apprestart.sh.new\"\r",
        "mv -f ./\"apprestart.sh.new\" ./apprestart.sh\r",
        "/autostart/apprestart.sh\r",
    };
    EXPECT_EQ(host.sent, expected);
    EXPECT_EQ(script.Step(), 67);
    EXPECT_EQ(host.messages, (Lines{"text 90031"}));
    EXPECT_EQ(host.linkClosed, 1);
    std::vector<std::string> logs;
    for (const auto& e : std::filesystem::directory_iterator(dir / "log"))
        logs.push_back(e.path().filename().string());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].rfind("log_app", 0), 0u);
}

TEST_F(ShellScriptTest, AMissingRestartScriptIsNotFetchedButStillStarted)
{
    RunShell();
    for (const auto& line : host.sent)
        EXPECT_EQ(line.find("apprestart.sh\" "), std::string::npos) << line;
    EXPECT_EQ(host.sent.back(), "/autostart/apprestart.sh\r");
}

TEST_F(ShellScriptTest, SkippedStepsAdvanceOnePerTickAndSendNothing)
{
    script.StartShell();
    script.OnConsoleText(u"/autostart# ");
    script.OnTimer(kShellTimer);  // step 50 completes
    EXPECT_EQ(script.Step(), 51);
    script.OnTimer(kShellTimer);  // 51 sends rm
    script.OnConsoleText(u"\r\n/autostart# ");
    script.OnTimer(kShellTimer);  // 51 completes
    const std::size_t sentBefore = host.sent.size();
    for (int step : {52, 53, 60}) {  // the leftovers' removal, before the fetches
        EXPECT_EQ(script.Step(), step);
        script.OnTimer(kShellTimer);
    }
    EXPECT_EQ(script.Step(), 54);
    EXPECT_EQ(host.sent.size(), sentBefore);
    for (int step : {52, 53, 55, 56, 58, 59, 60, 61, 62})
        EXPECT_TRUE(script.IsStepSkipped(step)) << step;
    for (int step : {50, 51, 54, 57, 63, 64, 65, 66})
        EXPECT_FALSE(script.IsStepSkipped(step)) << step;
}

TEST_F(ShellScriptTest, AFetchTheServerDidNotDeliverGoesOutFourTimesThenStops)
{
    markFetches = false;
    RunShell();
    int fetches = 0;
    for (const auto& line : host.sent)
        fetches += line == "tftp -g -r \"arm_app_R1.00.001\" 192.168.1.5\r";
    EXPECT_EQ(fetches, 4);
    EXPECT_EQ(host.messages, (Lines{"fetch failed: arm_app_R1.00.001: "}));
    EXPECT_EQ(host.linkClosed, 1);
    EXPECT_EQ(host.timers.count(kShellTimer), 0u);
    EXPECT_EQ(script.Step(), 54);
    EXPECT_EQ(host.sent.back(), "tftp -g -r \"arm_app_R1.00.001\" 192.168.1.5\r");  // nothing after it

    // Without a listening TFTP server nothing can have arrived: the prompt
    // alone completes no fetch and nothing is installed.
    TempDir dir2;
    FakeLoader host2(dir2);
    host2.SetRow(kRowArm, "arm_app_R1.00.001");
    host2.OnlyBoxes({kBoxArm});
    host2.tftpReady = false;
    CLoaderScript script2(host2);
    script2.StartShell();
    Tick(script2, host2, kShellTimer, [](const Lines&) { return std::string("\r\n/autostart# "); });
    EXPECT_EQ(script2.Step(), 54);
    EXPECT_EQ(host2.messages, (Lines{"fetch failed: arm_app_R1.00.001: "}));
    for (const auto& line : host2.sent)
        EXPECT_EQ(line.rfind("mv ", 0), std::string::npos) << line;
}

TEST_F(ShellScriptTest, ARestartScriptThatDidNotArriveIsNeitherMadeRunnableNorStarted)
{
    std::ofstream(dir / "apprestart.sh") << "#!/bin/sh\n";
    script.StartShell();
    Tick(script, host, kShellTimer, [&](const Lines& now) {
        const std::string reply = Shell(now);
        host.sentRows.erase(kRowRestartScript);  // the server never marks it
        return reply;
    });
    EXPECT_EQ(host.sent.back(), "tftp -g -r \"apprestart.sh\" -l \"apprestart.sh.new\" 192.168.1.5\r");
    EXPECT_EQ(host.messages, (Lines{"fetch failed: apprestart.sh: "}));
    for (const auto& line : host.sent) {  // the application fetched before it is not installed either
        EXPECT_EQ(line.rfind("mv ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("chmod ", 0), std::string::npos) << line;
    }
    EXPECT_EQ(host.timers.count(kShellTimer), 0u);
    EXPECT_EQ(host.linkClosed, 1);
}

TEST_F(ShellScriptTest, ATickDuringAMessageBoxOfItsTimerOnlySkips)
{
    markFetches = false;
    int nested = 0;
    host.duringMessage = [&] {
        // The box of the failed fetch is open at step 54.
        const std::size_t sentBefore = host.sent.size();
        script.OnTimer(kShellTimer);  // step 54's box is checked: nothing happens
        EXPECT_EQ(script.Step(), 54);
        host.boxes.erase(kBoxArm);
        script.OnTimer(kShellTimer);  // a skipped step still advances
        EXPECT_EQ(script.Step(), 55);
        EXPECT_EQ(host.sent.size(), sentBefore);
        ++nested;
    };
    RunShell();
    EXPECT_EQ(nested, 1);
}

TEST_F(ShellScriptTest, ATftpClientErrorStopsTheRunWithItsText)
{
    script.StartShell();
    script.OnConsoleText(u"/autostart# ");
    script.OnTimer(kShellTimer);
    script.OnTimer(kShellTimer);
    script.OnConsoleText(u"rm: can't remove\r\ntftp: timeout\r\n/autostart# ");
    script.OnTimer(kShellTimer);
    EXPECT_EQ(host.messages, (Lines{"tftp: timeout"}));
    EXPECT_EQ(host.linkClosed, 1);
    EXPECT_EQ(host.timers.count(kShellTimer), 0u);
    EXPECT_TRUE(script.Received().empty());

    // During a fetch the message names the file.
    TempDir dir2;
    FakeLoader host2(dir2);
    host2.SetRow(kRowArm, "arm_app_R1.00.001");
    host2.OnlyBoxes({kBoxArm});
    CLoaderScript script2(host2);
    script2.StartShell();
    Tick(script2, host2, kShellTimer, [](const Lines& now) {
        return !now.empty() && now.back().rfind("tftp ", 0) == 0 ? std::string("\r\ntftp: timeout\r\n/autostart# ")
                                                                 : std::string("\r\n/autostart# ");
    });
    EXPECT_EQ(host2.messages, (Lines{"fetch failed: arm_app_R1.00.001: tftp: timeout"}));
    EXPECT_EQ(host2.sent.back(), "tftp -g -r \"arm_app_R1.00.001\" 192.168.1.5\r");
}

// Whichever fetch fails, nothing is installed: every file is fetched before
// the first mode change, move or unpacking.
TEST_F(ShellScriptTest, AFailingFetchComesBeforeAnyInstallation)
{
    std::ofstream(dir / "apprestart.sh") << "#!/bin/sh\n";
    for (int failing : {kRowArm, kRowDsp, kRowConfig, kRowTools, kRowRestartScript}) {
        SCOPED_TRACE(failing);
        TempDir d;
        FakeLoader h(d);
        std::ofstream(d / "apprestart.sh") << "#!/bin/sh\n";
        h.SetRow(kRowArm, "arm_app_R1.00.001");
        h.SetRow(kRowDsp, "dsp_R1.00.001.out");
        h.SetRow(kRowConfig, "chcu_config_R1.ini");
        h.SetRow(kRowTools, "tools.tar");
        h.OnlyBoxes({kBoxArm, kBoxDsp, kBoxConfig, kBoxTools});
        CLoaderScript s(h);
        s.StartShell();
        Tick(s, h, kShellTimer, [&](const Lines& now) {
            if (!now.empty() && now.back().rfind("tftp -g -r", 0) == 0) {
                for (int row : {kRowArm, kRowDsp, kRowConfig, kRowTools, kRowRestartScript}) {
                    const std::string name = QString::fromStdU16String(h.RowName(row)).toStdString();
                    if (row != failing && now.back().find("\"" + name + "\"") != std::string::npos)
                        h.sentRows.insert(row);
                }
            }
            return std::string("\r\n/autostart# ");
        });
        ASSERT_EQ(h.messages.size(), 1u);
        EXPECT_EQ(h.messages[0].rfind("fetch failed: " + QString::fromStdU16String(h.RowName(failing)).toStdString(), 0),
                  0u);
        for (const auto& line : h.sent) {
            for (const char* install : {"mv ", "chmod ", "tar ", "/autostart/apprestart.sh"})
                EXPECT_NE(line.rfind(install, 0), 0u) << line;
        }
    }
}

// A loader whose clock and transfer activity the test sets.
struct ClockedLoader : FakeLoader
{
    using FakeLoader::FakeLoader;
    std::int64_t NowMs() override { return now; }
    std::uint64_t TransferActivity() override { return transfer; }
    std::int64_t now = 1000;
    std::uint64_t transfer = 0;
};

// A clocked loader with the ARM application's row alone ticked.
struct ClockedArmLoader : ClockedLoader
{
    explicit ClockedArmLoader(const TempDir& dir) : ClockedLoader(dir)
    {
        SetRow(kRowArm, "arm_app_R1.00.001");
        OnlyBoxes({kBoxArm});
    }
};

// A shell run up to the answer of the "rm" before the fetch.
void RunToTheRemovalsAnswer(CLoaderScript& s)
{
    s.StartShell();
    s.OnConsoleText(u"/autostart# ");
    s.OnTimer(kShellTimer);  // 50 done
    s.OnTimer(kShellTimer);  // rm out
    s.OnConsoleText(u"\r\n/autostart# ");
    s.OnTimer(kShellTimer);  // rm done
}

// A board that stops answering ends the run with a message after the step's
// time limit; console text and a moving transfer count as answers.
TEST_F(ShellScriptTest, ABoardThatStopsAnsweringEndsTheRunAfterTheStepLimit)
{
    ClockedArmLoader h(dir);
    CLoaderScript s(h);
    s.SetShellStepLimit(5000);
    RunToTheRemovalsAnswer(s);
    for (int skipped = 0; skipped < 3; ++skipped)  // 52, 53 and 60
        s.OnTimer(kShellTimer);
    s.OnTimer(kShellTimer);  // the fetch goes out; the board answers nothing from now on
    ASSERT_EQ(s.Step(), 54);
    ASSERT_EQ(h.sent.back(), "tftp -g -r \"arm_app_R1.00.001\" 192.168.1.5\r");
    // The transfer moves for a while: no limit.
    for (int i = 0; i < 4; ++i) {
        h.now += 4000;
        ++h.transfer;
        s.OnTimer(kShellTimer);
    }
    // Text on the console is a sign of life too.
    h.now += 4000;
    s.OnConsoleText(u"x");
    s.OnTimer(kShellTimer);
    EXPECT_TRUE(h.messages.empty());
    EXPECT_TRUE(h.timers.count(kShellTimer));
    h.now += 5000;
    s.OnTimer(kShellTimer);
    EXPECT_TRUE(h.messages.empty());  // at the limit, not past it
    h.now += 1;
    s.OnTimer(kShellTimer);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_FALSE(h.timers.count(kShellTimer));
    EXPECT_EQ(h.linkClosed, 1);
    EXPECT_EQ(h.sent.back(), "tftp -g -r \"arm_app_R1.00.001\" 192.168.1.5\r");  // nothing after it
}

// However long the link takes to come up, the first step has its whole
// limit after it: the run neither stops at once nor names a command it never
// sent.
TEST_F(ShellScriptTest, TheStepLimitCountsFromWhenTheLinkIsUp)
{
    LanguageScope language;
    ClockedArmLoader h(dir);
    h.linkReady = false;
    CLoaderScript s(h);
    s.SetShellStepLimit(1500);
    s.StartShell();
    for (int i = 0; i < 8; ++i) {  // 4 s of connecting
        h.now += 500;
        s.OnTimer(kShellTimer);
    }
    h.linkReady = true;
    h.now += 500;
    s.OnTimer(kShellTimer);
    EXPECT_TRUE(h.messages.empty());
    ASSERT_FALSE(h.sent.empty());
    EXPECT_EQ(h.sent.front(), "\x03");
    EXPECT_EQ(s.Step(), 50);
    // The step sends its lines again on every tick; silence from its first
    // lines on still ends the run after the limit, naming the last line sent.
    const std::size_t firstLines = h.sent.size();
    for (int i = 0; i < 3; ++i) {
        h.now += 500;
        s.OnTimer(kShellTimer);
    }
    EXPECT_TRUE(h.messages.empty());  // at the limit, not past it
    EXPECT_GT(h.sent.size(), firstLines);
    h.now += 500;
    s.OnTimer(kShellTimer);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages.front(), QString::fromStdU16String(CLangText::GetLangString(TextId::LoaderStepTimedOut))
                                      .arg(2)
                                      .arg(QStringLiteral("cd /autostart"))
                                      .toStdString());
    EXPECT_NE(h.messages.front().find("\"cd /autostart\""), std::string::npos) << h.messages.front();
    EXPECT_FALSE(h.timers.count(kShellTimer));
    EXPECT_EQ(h.linkClosed, 1);
}

// Steps skipped between an answered step and the next one take a tick each;
// those ticks are no silence of the board: the next step still sends its
// line, however late the ticks come.
TEST_F(ShellScriptTest, SkippedStepsDoNotCountAgainstTheNextStepsLimit)
{
    ClockedArmLoader h(dir);
    CLoaderScript s(h);
    s.SetShellStepLimit(1500);
    RunToTheRemovalsAnswer(s);
    for (int i = 0; i < 4; ++i) {  // 52, 53 and 60 skipped, then the fetch: 2.4 s after the answer
        h.now += 600;
        s.OnTimer(kShellTimer);
    }
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(s.Step(), 54);
    EXPECT_EQ(h.sent.back(), "tftp -g -r \"arm_app_R1.00.001\" 192.168.1.5\r");
}

// Without a limit from the dialog, a U-Boot step waits a minute of silence
// and a shell step half a minute.
// The last wait shown (empty when none was).
std::string Last(const Lines& waits)
{
    return waits.empty() ? std::string() : waits.back();
}

// A language text with its marks filled in, as the loader shows it.
std::string LangText(int id, std::initializer_list<QString> values)
{
    QString text = QString::fromStdU16String(CLangText::GetLangString(id));
    for (const QString& v : values)
        text = text.arg(v);
    return text.toStdString();
}

// Every wait of a U-Boot run is shown from the moment the run starts and
// on every tick: what it waits for (the text, and the line it answers once
// that went out) and how long is left, counted down; the run's end clears it.
// A U-Boot run of the kernel alone on the loader's clock.
class LoaderWaits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.SetRow(kRowKernel, "Linux_uImage_R1_2_03", 5000);
        h.OnlyBoxes({kBoxKernel});
        s.StartSerial();
    }
    LanguageScope language;
    TempDir d;
    ClockedHost h{d};
    CLoaderScript s{h};
};

TEST_F(LoaderWaits, EveryWaitOfAUbootRunSaysWhatItAwaitsAndHowLongIsLeft)
{
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitBoot, {"Hit any key", "60"}));
    h.now += 15000;
    s.OnTimer(kSerialTimer);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitBoot, {"Hit any key", "45"}));
    // The banner: the Enter that stops the autoboot goes out, the prompt is
    // awaited.
    s.OnConsoleText(U(kBannerB));
    s.OnTimer(kSerialTimer);
    ASSERT_EQ(s.Step(), 21);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitText, {"U-Boot >", "60"}));
    s.OnConsoleText(u"\r\nU-Boot > ");
    h.now += 1000;
    s.OnTimer(kSerialTimer);
    ASSERT_EQ(s.Step(), 22);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitText, {"U-Boot >", "59"}));
    // printenv goes out: its answer is awaited, then the time runs out.
    h.now += 1000;
    s.OnTimer(kSerialTimer);
    ASSERT_EQ(h.sent.back(), "printenv\r");
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitAnswer, {"printenv", "U-Boot >", "60"}));
    h.now += 20500;
    s.OnTimer(kSerialTimer);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitAnswer, {"printenv", "U-Boot >", "40"}));
    EXPECT_TRUE(h.messages.empty());
    h.now += 40000;
    s.OnTimer(kSerialTimer);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(Last(h.waits), "") << "a run that stopped waits for nothing";
}

// A U-Boot fetch that the board ended with its byte count waits for the
// TFTP server's mark of the file sent, and says so with the time left.
TEST_F(LoaderWaits, AFetchWaitingForTheServersMarkSaysSo)
{
    s.OnConsoleText(U(kBannerB));
    // The board answers everything; the fetch brings the file, but the
    // server never marks it sent. The clock stands still.
    Tick(s, h, kSerialTimer, [](const Lines& now) -> std::string {
        if (now.empty())
            return "";
        if (now.back() == "printenv\r")
            return "bootcmd=bootm\r\nU-Boot > ";
        if (now.back().rfind("tftp ", 0) == 0)
            return "\r\nBytes transferred = 5000\r\nU-Boot > ";
        return "\r\nU-Boot > ";
    });
    ASSERT_EQ(s.Step(), loader_script::kStepFetchKernel);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitMark, {"Linux_uImage_R1_2_03", "3"}));
    h.now += 2100;
    s.OnTimer(kSerialTimer);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitMark, {"Linux_uImage_R1_2_03", "1"}));
    h.now += 1000;
    s.OnTimer(kSerialTimer);
    EXPECT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(Last(h.waits), "");
}

TEST(LoaderStepLimits, TheDefaultLimitsAreAMinuteOnUbootAndHalfAMinuteOnTheShell)
{
    const struct
    {
        const char* title;
        bool shell;
        std::int64_t limitMs;
    } cases[] = {
        {"U-Boot, waiting for the banner", false, 60000},
        {"the shell, waiting for /autostart", true, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir d;
        ClockedArmLoader h(d);
        CLoaderScript s(h);
        const int timer = c.shell ? kShellTimer : kSerialTimer;
        c.shell ? s.StartShell() : s.StartSerial();
        s.OnTimer(timer);  // the step's first tick
        ASSERT_EQ(h.sent.empty(), !c.shell);
        h.now += c.limitMs;
        s.OnTimer(timer);
        EXPECT_TRUE(h.messages.empty());  // at the limit, not past it
        EXPECT_TRUE(h.timers.count(timer));
        h.now += 1;
        s.OnTimer(timer);
        EXPECT_EQ(h.messages.size(), 1u);
        EXPECT_FALSE(h.timers.count(timer));
        EXPECT_EQ(s.Step(), c.shell ? 50 : 0);
    }
}

// Every wait of a shell run says what it awaits and how long is left: the
// telnet login, then the answer to each step's line, counted down from the
// board's last sign of life; a login that never ends stops the run after
// its own limit, with the shell's address.
TEST_F(ShellScriptTest, EveryWaitOfAShellRunSaysWhatItAwaitsAndHowLongIsLeft)
{
    LanguageScope language;
    ClockedArmLoader h(dir);
    h.linkReady = false;
    CLoaderScript s(h);
    s.StartShell();
    s.OnTimer(kShellTimer);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitLogin, {"192.168.1.99", "30"}));
    h.now += 10000;
    s.OnTimer(kShellTimer);
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitLogin, {"192.168.1.99", "20"}));
    h.linkReady = true;
    h.now += 500;
    s.OnTimer(kShellTimer);
    ASSERT_EQ(h.sent.back(), "cd /autostart\r");
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitAnswer, {"cd /autostart", "autostart#", "30"}));
    h.now += 12000;
    s.OnTimer(kShellTimer);  // the lines go again; the limit runs from the first of them
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitAnswer, {"cd /autostart", "autostart#", "18"}));
    s.OnConsoleText(u"\r\n/autostart# ");
    s.OnTimer(kShellTimer);  // 50 done
    s.OnTimer(kShellTimer);  // rm out
    ASSERT_EQ(h.sent.back(), "rm \"arm_app_R1.00.001\"\r");
    EXPECT_EQ(Last(h.waits), LangText(TextId::LoaderWaitAnswer, {"rm \"arm_app_R1.00.001\"", "#", "30"}));
    EXPECT_TRUE(h.messages.empty());
}

TEST_F(ShellScriptTest, ALoginThatNeverEndsStopsTheRunAfterItsLimit)
{
    LanguageScope language;
    for (const int timer : {kShellTimer, kCheckTimer}) {
        SCOPED_TRACE(timer);
        TempDir d;
        ClockedArmLoader h(d);
        h.linkReady = false;
        CLoaderScript s(h);
        timer == kShellTimer ? s.StartShell() : s.StartCheck();
        s.OnTimer(timer);
        h.now += loader_script::kLoginLimitMs;
        s.OnTimer(timer);
        EXPECT_TRUE(h.messages.empty());  // at the limit, not past it
        EXPECT_TRUE(h.timers.count(timer));
        h.now += 1;
        s.OnTimer(timer);
        EXPECT_EQ(h.messages, (Lines{LangText(TextId::LoaderLoginTimedOut, {"192.168.1.99", "30"})}));
        EXPECT_FALSE(h.timers.count(timer));
        EXPECT_EQ(h.linkClosed, 1);
        EXPECT_TRUE(h.sent.empty());
        EXPECT_EQ(Last(h.waits), "");
        EXPECT_TRUE(h.asked.empty()) << "the check does not offer to go on without a shell";
    }
}

// The run log: the whole console text as UTF-16 little-endian without a
// mark, in the "log" folder, which the run makes when it is missing. A log
// that cannot be written is said in the end-of-run message, with its path
// and the cause.
TEST_F(ShellScriptTest, TheRunLogIsWrittenIntoTheLogFolderItMakes)
{
    LanguageScope language;
    std::filesystem::remove_all(dir / "log");
    RunShell();
    ASSERT_TRUE(std::filesystem::is_directory(dir / "log"));
    std::vector<std::filesystem::path> logs;
    for (const auto& e : std::filesystem::directory_iterator(dir / "log"))
        logs.push_back(e.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].filename().string().rfind("log_app", 0), 0u);
    std::ifstream in(logs[0], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected;
    for (char16_t c : script.Log()) {
        expected.push_back(static_cast<char>(c & 0xFF));
        expected.push_back(static_cast<char>(c >> 8));
    }
    EXPECT_FALSE(script.Log().empty());
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(host.messages, (Lines{"text 90031"}));

    // "log" is a file: no folder can be made.
    std::filesystem::remove_all(dir / "log");
    std::ofstream(dir / "log") << "x";
    host.messages.clear();
    host.sentRows.clear();
    CLoaderScript again(host);
    again.StartShell();
    Tick(again, host, kShellTimer, [&](const Lines& now) { return Shell(now); });
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string finished = LangText(90031, {});
    EXPECT_EQ(host.messages[0].rfind(finished + "\n", 0), 0u) << host.messages[0];
    EXPECT_NE(host.messages[0].find((dir / "log").string()), std::string::npos) << host.messages[0];
    EXPECT_EQ(again.Step(), 67) << "the run itself ended as it should";
}

TEST_F(ShellScriptTest, NothingRunsWhileTheLinkIsNotReady)
{
    host.linkReady = false;
    script.StartShell();
    for (int i = 0; i < 5; ++i)
        script.OnTimer(kShellTimer);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(script.Step(), 50);
}

// ---------------------------------------------------------------------------
// The configuration check.

class CheckScriptTest : public ShellScriptTest
{
protected:
    // The board answers; the upload (step 68) writes content as the TFTP
    // server would.
    void RunCheck(const std::string& content, bool upload = true)
    {
        script.StartCheck();
        Tick(script, host, kCheckTimer, [&](const Lines& now) -> std::string {
            if (!now.empty() && now.back().rfind("tftp -pl", 0) == 0) {
                EXPECT_TRUE(script.AwaitsUpload());
                if (upload)
                    std::ofstream(std::filesystem::path(script.UploadPath()), std::ios::binary) << content;
            }
            return "\r\n/autostart# ";
        });
    }
};

TEST_F(CheckScriptTest, AnUploadInUtf16IsConvertedAndInstalled)
{
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("[NET]\r\nip=1\r\n")) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    RunCheck(utf16);
    EXPECT_NE(std::find(host.sent.begin(), host.sent.end(), "tftp -pl \"chcu_config.ini\" 192.168.1.5\r"),
              host.sent.end());
    EXPECT_EQ(host.asked, (std::vector<std::string>{"warnconv"}));
    const std::string converted = (dir / "arm_app_R1.00.001_chcu_config.ini").string();
    std::ifstream in(converted, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "[NET]\r\nip=1\r\n");
    EXPECT_EQ(QString::fromStdU16String(host.rows[kRowConfig]).toStdString(), converted);
    EXPECT_TRUE(host.boxes.count(kBoxConfig));
    ASSERT_TRUE(host.timers.count(kShellTimer));
    EXPECT_EQ(script.Step(), 50);
    EXPECT_FALSE(script.AwaitsUpload());

    // The installation removes, fetches and renames the converted file.
    host.sent.clear();
    Tick(script, host, kShellTimer, [&](const Lines& now) { return Shell(now); });
    const std::string name = "arm_app_R1.00.001_chcu_config.ini";
    for (const std::string& line :
         {"rm \"" + name + "\"\r", "tftp -g -r \"" + name + "\" 192.168.1.5\r", "mv -f ./\"" + name + "\" ./chcu_config.ini\r"})
        EXPECT_NE(std::find(host.sent.begin(), host.sent.end(), line), host.sent.end()) << line;
}

TEST_F(CheckScriptTest, ANarrowUploadGoesStraightToTheInstallation)
{
    RunCheck("[NET]\r\n");
    EXPECT_TRUE(host.asked.empty());
    EXPECT_TRUE(host.timers.count(kShellTimer));
    EXPECT_EQ(script.Step(), 50);

    // A Utf-16 upload refused: nothing more.
    TempDir dir2;
    FakeLoader host2(dir2);
    host2.SetRow(kRowArm, "arm_app_R1.00.001");
    host2.answers["warnconv"] = false;
    CLoaderScript script2(host2);
    script2.StartCheck();
    Tick(script2, host2, kCheckTimer, [&](const Lines& now) -> std::string {
        if (!now.empty() && now.back().rfind("tftp -pl", 0) == 0)
            std::ofstream(std::filesystem::path(script2.UploadPath()), std::ios::binary) << std::string("\xFF\xFEx\0", 4);
        return "\r\n/autostart# ";
    });
    EXPECT_EQ(host2.asked, (std::vector<std::string>{"warnconv"}));
    EXPECT_TRUE(host2.timers.empty());
}

// An upload whose text would come out wrong is neither converted nor
// installed, and the user is told why: UTF-32 (its mark starts with the
// UTF-16 one) and a UTF-16 text cut inside a character.
TEST_F(CheckScriptTest, AnUploadThatWouldConvertWronglyIsNotInstalledAndSaysWhy)
{
    LanguageScope language;
    std::string utf32("\xFF\xFE\0\0", 4);
    for (char c : std::string("[NET]\r\nip=1\r\n"))
        utf32 += c + std::string("\0\0\0", 3);
    std::string cut = "\xFF\xFE";
    for (char c : std::string("[NET]\r\n"))
        cut += c + std::string(1, '\0');
    cut += 'x';
    const struct
    {
        const char* what;
        std::string content;
        int textId;
    } cases[] = {
        {"UTF-32", utf32, TextId::LoaderUploadUtf32},
        {"UTF-16 cut inside a character", cut, TextId::LoaderUploadCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        FakeLoader h(d);
        h.SetRow(kRowArm, "arm_app_R1.00.001");
        h.answers["checkconffail"] = false;
        CLoaderScript s(h);
        s.StartCheck();
        Tick(s, h, kCheckTimer, [&](const Lines& now) -> std::string {
            if (!now.empty() && now.back().rfind("tftp -pl", 0) == 0)
                std::ofstream(std::filesystem::path(s.UploadPath()), std::ios::binary) << c.content;
            return "\r\n/autostart# ";
        });
        EXPECT_EQ(h.messages,
                  (Lines{QString::fromStdU16String(CLangText::GetLangString(c.textId)).toStdString()}));
        EXPECT_EQ(h.asked, (std::vector<std::string>{"checkconffail"}));
        EXPECT_TRUE(h.rows[kRowConfig].empty()) << "nothing became the configuration row";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(s.UploadPath())));
        EXPECT_TRUE(h.timers.empty());
    }
}

// The board's TFTP client tells the server's ERROR in one line (a full disk
// on this computer): the check stops showing that whole line, its code and
// reason with it, and the upload it made ready is gone.
TEST_F(CheckScriptTest, AServerErrorOfTheUploadIsShownWithItsCause)
{
    script.StartCheck();
    Tick(script, host, kCheckTimer, [&](const Lines& now) -> std::string {
        if (!now.empty() && now.back().rfind("tftp -pl", 0) == 0)
            return "\r\ntftp: server error: (3) disk full or allocation exceeded\r\n/autostart# ";
        return "\r\n/autostart# ";
    });
    EXPECT_EQ(host.messages, (Lines{"tftp: server error: (3) disk full or allocation exceeded"}));
    EXPECT_TRUE(host.timers.empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(script.UploadPath())));
}

// An answer that came by the tick on which a check step's limit ends still
// counts: the check goes on rather than give up on an answer it has.
TEST_F(CheckScriptTest, AnAnswerThatCameByTheLastTickOfAStepCounts)
{
    script.StartCheck();
    for (int tick = 0; tick < 6; ++tick)
        script.OnTimer(kCheckTimer);  // nothing answers
    ASSERT_EQ(script.Step(), 67);
    script.OnConsoleText(u"\r\n/autostart# ");
    script.OnTimer(kCheckTimer);
    EXPECT_TRUE(host.asked.empty());
    ASSERT_EQ(script.Step(), 68);
    for (int tick = 0; tick < 61; ++tick)
        script.OnTimer(kCheckTimer);  // the upload goes out; nothing answers
    ASSERT_EQ(script.Step(), 68);
    ASSERT_TRUE(host.asked.empty());
    std::ofstream(std::filesystem::path(script.UploadPath()), std::ios::binary) << "[NET]\r\n";
    script.OnConsoleText(u"\r\n/autostart# ");
    script.OnTimer(kCheckTimer);
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(script.Step(), 69);
    script.OnTimer(kCheckTimer);  // the upload is looked at: narrow text
    EXPECT_EQ(script.Step(), 50) << "on to the installation";
    EXPECT_TRUE(host.timers.count(kShellTimer));
}

TEST_F(CheckScriptTest, TheCheckGivesUpAfterItsTickLimits)
{
    // Never reaching /autostart: more than 5 ticks at step 67.
    host.answers["checkconffail"] = false;
    script.StartCheck();
    int ticks = 0;
    while (host.timers.count(kCheckTimer) && ticks < 100) {
        script.OnTimer(kCheckTimer);
        script.OnConsoleText(u"\r\n~ # ");
        ++ticks;
    }
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(host.asked, (std::vector<std::string>{"checkconffail"}));
    EXPECT_TRUE(host.timers.empty());

    // The upload never ends: more than 60 ticks at step 68; Yes goes on.
    TempDir dir2;
    FakeLoader host2(dir2);
    host2.SetRow(kRowArm, "arm_app_R1.00.001");
    CLoaderScript script2(host2);
    script2.StartCheck();
    script2.OnConsoleText(u"/autostart# ");
    script2.OnTimer(kCheckTimer);
    ASSERT_EQ(script2.Step(), 68);
    ticks = 0;
    while (host2.timers.count(kCheckTimer) && ticks < 100) {
        script2.OnTimer(kCheckTimer);
        ++ticks;
    }
    EXPECT_EQ(ticks, 62);
    EXPECT_EQ(host2.asked, (std::vector<std::string>{"checkconffail"}));
    EXPECT_TRUE(host2.timers.count(kShellTimer));
    EXPECT_EQ(script2.Step(), 50);

    // A missing upload counts as a failed check.
    TempDir dir3;
    FakeLoader host3(dir3);
    host3.SetRow(kRowArm, "arm_app_R1.00.001");
    host3.answers["checkconffail"] = false;
    CLoaderScript script3(host3);
    script3.StartCheck();
    Tick(script3, host3, kCheckTimer, [](const Lines&) { return std::string("\r\n/autostart# "); });
    EXPECT_EQ(host3.asked, (std::vector<std::string>{"checkconffail"}));
    EXPECT_FALSE(script3.AwaitsUpload());
}

// The uploaded configuration holds the repeater's keys and passwords: it is
// readable by the owner only while it exists and gone when the check ends,
// whatever the outcome; a converted one lives until its installation ends.
// An upload that ends as a folder or a file the disk fails to read counts
// as a failed check: asked about, nothing installed, nothing left behind.
TEST(CheckUpload, AnUnreadableUploadIsAFailedCheck)
{
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "a read error");
        TempDir dir;
        FakeLoader host(dir);
        host.SetRow(kRowArm, "arm_app_R1.00.001");
        host.answers["checkconffail"] = false;
        CLoaderScript script(host);
        script.StartCheck();
        const std::filesystem::path upload(script.UploadPath());
        Tick(script, host, kCheckTimer, [&](const Lines& now) -> std::string {
            if (!now.empty() && now.back().rfind("tftp -pl", 0) == 0) {
                std::filesystem::remove(upload);
                if (folder)
                    std::filesystem::create_directory(upload);
                else
                    std::filesystem::create_symlink("/proc/self/mem", upload);
            }
            return "\r\n/autostart# ";
        });
        EXPECT_EQ(host.asked, (std::vector<std::string>{"checkconffail"}));
        EXPECT_TRUE(host.rows[kRowConfig].empty());
        EXPECT_FALSE(script.AwaitsUpload());
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(upload)));
    }
}

TEST(CheckUpload, IsOwnerOnlyWhileItExistsAndGoneWhenTheCheckEnds)
{
    namespace fs = std::filesystem;
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("[NET]\r\npassword=secret\r\n")) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    enum class End { Narrow, ConvertedRun, ConvertedFetchFails, RefusedConversion, NothingUploaded, UploadNeverEnds,
                     ClientError, DialogClosed };
    const struct
    {
        const char* title;
        End end;
        std::string content;
    } cases[] = {
        {"narrow upload, installation goes on", End::Narrow, "[NET]\r\n"},
        {"converted and installed", End::ConvertedRun, utf16},
        {"converted, its fetch fails", End::ConvertedFetchFails, utf16},
        {"conversion refused", End::RefusedConversion, utf16},
        {"nothing uploaded", End::NothingUploaded, ""},
        {"upload never ends", End::UploadNeverEnds, ""},
        {"tftp client error", End::ClientError, ""},
        {"dialog closed during the check", End::DialogClosed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir d;
        FakeLoader h(d);
        h.SetRow(kRowArm, "arm_app_R1.00.001");
        h.OnlyBoxes({kBoxArm});
        h.answers["checkconffail"] = false;
        h.answers["warnconv"] = c.end != End::RefusedConversion;
        CLoaderScript s(h);
        const fs::path upload(s.UploadPath());
        std::ofstream(upload) << "left by an earlier run";  // world-readable: replaced
        fs::permissions(upload, fs::perms::all);
        std::vector<fs::perms> seen;
        bool prepared = false;  // from the upload's command on, the file is the check's
        auto look = [&] {
            if (!prepared)
                return;
            std::error_code ec;
            const auto st = fs::status(upload, ec);
            if (!ec && fs::exists(st))
                seen.push_back(st.permissions() & fs::perms::mask);
        };
        h.duringMessage = look;
        s.StartCheck();
        int ticks = 0;
        while (h.timers.count(kCheckTimer) && ticks++ < 100) {
            const std::size_t before = h.sent.size();
            s.OnTimer(kCheckTimer);
            look();
            const bool uploadSent = h.sent.size() > before && h.sent.back().rfind("tftp -pl", 0) == 0;
            if (uploadSent) {
                prepared = true;
                look();
            }
            if (uploadSent && c.end == End::DialogClosed) {
                s.DropUpload(true);
                break;
            }
            if (uploadSent && c.end == End::ClientError) {
                s.OnConsoleText(u"\r\ntftp: timeout\r\n/autostart# ");
                continue;
            }
            if (uploadSent && c.end == End::UploadNeverEnds)
                continue;  // no prompt comes back
            if (uploadSent && !c.content.empty())
                std::ofstream(upload, std::ios::binary | std::ios::trunc) << c.content;  // as the server writes
            if (c.end != End::UploadNeverEnds || !s.AwaitsUpload())
                s.OnConsoleText(u"\r\n/autostart# ");
            look();
        }
        if (c.end == End::ConvertedRun || c.end == End::ConvertedFetchFails) {
            ASSERT_TRUE(fs::exists(upload));
            EXPECT_EQ(fs::status(upload).permissions() & fs::perms::mask, ownerOnly);
            EXPECT_EQ(QString::fromStdU16String(h.rows[kRowConfig]).toStdString(), upload.string());
            h.sentRows = {kRowArm};
            Tick(s, h, kShellTimer, [&](const Lines& now) {
                if (c.end == End::ConvertedRun && !now.empty() && now.back().rfind("tftp -g -r", 0) == 0)
                    h.sentRows.insert(kRowConfig);
                return std::string("\r\n/autostart# ");
            });
            EXPECT_TRUE(h.rows[kRowConfig].empty());  // the row no longer names it
            EXPECT_FALSE(h.boxes.count(kBoxConfig));
        }
        EXPECT_FALSE(fs::exists(upload));
        ASSERT_FALSE(seen.empty());
        for (fs::perms p : seen)
            EXPECT_EQ(p, ownerOnly);
    }
}

}  // namespace
