#include "repeater/LoaderScript.h"

#include "common/BaseUtil.h"
#include "common/HexText.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "common/TextIdsRepeater.h"
#include "model/CsvText.h"
#include "platform/FileRead.h"

#include <QLoggingCategory>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <utility>

Q_LOGGING_CATEGORY(lcLoaderScript, "radio.loader")

namespace {

// The line that restarts the board.
constexpr std::string_view kResetLine = "reset\r";
// The message at the end of a run (the loader's text, in its own list).
constexpr int kRunFinishedText = 90031;

// The largest configuration upload a board sends: far more than any
// repeater configuration holds.
constexpr std::size_t kLargestUpload = std::size_t{16} << 20;

// A text with its marks %1, %2, ... replaced by the values, in one pass.
std::u16string FillText(const std::u16string& text, std::initializer_list<std::u16string> values)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' &&
            static_cast<std::size_t>(text[i + 1] - u'1') < values.size()) {
            out += *(values.begin() + (text[i + 1] - u'1'));
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A command with its marks %1, %2, ... replaced by the values, in one pass.
std::string FillCommand(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            static_cast<std::size_t>(pattern[i + 1] - '1') < values.size()) {
            out += *(values.begin() + (pattern[i + 1] - '1'));
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

// A command line without its line end.
std::string LineText(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

// Milliseconds as whole seconds, rounded up.
std::u16string Seconds(int ms)
{
    const std::string text = std::to_string((ms + 999) / 1000);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

namespace loader_script {

const NAND_LAYOUT_DATA kLayoutA = {0x6000000, 0x16000000, 0x1e000000, 0x8000000, 0x8000000};
const NAND_LAYOUT_DATA kLayoutB = {0x2400000, 0x6400000, 0x8400000, 0x2000000, 0x2000000};

namespace {

// The skip table: (box, step), in its stored order.
constexpr int kSkipTable[28][2] = {
    {kBoxUbl, kStepFlashUbl},
    {kBoxUboot, kStepFlashUboot},
    {kBoxKernel, kStepFetchKernel},
    {kBoxKernel, kStepKernelBootcmd},
    {kBoxKernel, kStepWriteKernel},
    {kBoxFpga, kStepFetchFpga},
    {kBoxFpga, kStepFpgaBootcmd},
    {kBoxFpga, kStepWriteFpga},
    {kBoxJffs2, kStepFetchRootfs},
    {kBoxJffs2, kStepWriteRootfs},
    {kBoxJffs2, kStepRootfsWritten},
    {kBoxArm, kStepFetchArm},
    {kBoxDsp, kStepFetchDsp},
    {kBoxDsp, kStepInstallDsp},
    {kBoxConfig, kStepFetchConfig},
    {kBoxConfig, kStepInstallConfig},
    {kBoxArm, kStepInstallArm},
    {kBoxArm, kStepArmExecutable},
    {kBoxArm, kStepRemoveArm},
    {kBoxDsp, kStepRemoveDsp},
    {kBoxConfig, kStepRemoveConfig},
    {kBoxTools, kStepFetchTools},
    {kBoxTools, kStepRemoveTools},
    {kBoxTools, kStepUnpackTools},
    {kBoxEnvironment, kStepResetForEnv},
    {kBoxEnvironment, kStepStopAutoboot},
    {kBoxEnvironment, kStepSetBootargs},
    {kBoxEnvironment, kStepSetEthAddr},
};

constexpr auto kUboot = LoaderScriptKind::Uboot;
constexpr auto kShell = LoaderScriptKind::Shell;
constexpr auto kCheck = LoaderScriptKind::Check;
constexpr StepLimit kUbootLimit{StepLimit::Silence, kUbootSilenceMs};
constexpr StepLimit kShellLimit{StepLimit::Silence, kShellSilenceMs};
constexpr StepLimit kNoLimit{StepLimit::None, 0};
constexpr std::u16string_view kUbootPrompt = u"U-Boot >";
constexpr std::u16string_view kShellPrompt = u"#";
constexpr std::u16string_view kHitAnyKey = u"Hit any key";
constexpr std::u16string_view kAtOnce = u"";

// The scripts. A U-Boot step with an image's row in "needs" completes at
// once when that image did not arrive in this run; a shell step with one is
// passed over. The commands' values are filled in by CLoaderScript's step
// code (SerialStep, ShellStep, CheckStep).
constexpr LoaderStep kSteps[] = {
    // step, script, cue, awaits, or awaits, sends, row, fetches, needs, next, or else, limit

    // U-Boot: catch the boot (the banner must name U-Boot and its NAND, else
    // the board is reset and the next banner awaited), set the environment,
    // then fetch, erase and write each image.
    {kStepCatchBoot, kUboot, kHitAnyKey, kAtOnce, kAtOnce, "\r", -1, false, -1, kStepUbootPrompt, 0, kUbootLimit},
    {kStepUbootPrompt, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "", -1, false, -1, kStepPrintEnv, 0, kUbootLimit},
    {kStepPrintEnv, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "printenv\r", -1, false, -1, kStepBootcmdLater, 0,
     kUbootLimit},
    // The boot command is saved by the line that writes an image (33, 36).
    {kStepBootcmdLater, kUboot, kAtOnce, kAtOnce, kAtOnce, "", -1, false, -1, kStepSetBootargs, 0, kUbootLimit},
    // %1 repeater address, %2 gateway, %3 mask, %4 MAC address.
    {kStepSetBootargs, kUboot, kAtOnce, kUbootPrompt, kAtOnce,
     "setenv bootargs 'console=ttyS2,115200n8 rw ip=%1:%2:%2:%3:: eth=%4 rootfstype=jffs2 root=/dev/mtdblock5 "
     "psplash=false mem=32M@0xc0000000 mem=96M@0xc2000000'\r",
     -1, false, -1, kStepSetServerIp, 0, kUbootLimit},
    {kStepSetServerIp, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "setenv serverip %1\r", -1, false, -1,
     kStepSetIpAddr, 0, kUbootLimit},
    {kStepSetIpAddr, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "setenv\tipaddr %1\r", -1, false, -1, kStepSetEthAddr,
     0, kUbootLimit},
    // Sent only when the environment has no MAC address (else at once).
    {kStepSetEthAddr, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "setenv\tethaddr %1\r", -1, false, -1, kStepSaveEnv,
     0, kUbootLimit},
    {kStepSaveEnv, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "saveenv\r", -1, false, -1, kStepResetForEnv, 0,
     kUbootLimit},
    {kStepResetForEnv, kUboot, kAtOnce, u"resetting", kAtOnce, kResetLine, -1, false, -1, kStepStopAutoboot, 0,
     kUbootLimit},
    {kStepStopAutoboot, kUboot, kHitAnyKey, kUbootPrompt, kAtOnce, "\r", -1, false, -1, kStepFetchKernel, 0,
     kUbootLimit},
    // %1 RAM address, %2 file name; the board's byte count and the TFTP
    // server's mark must say the file arrived whole.
    {kStepFetchKernel, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "tftp 0x%1 \"%2\"\r", kRowKernel, true, -1,
     kStepKernelBootcmd, 0, kUbootLimit},
    // %1 FPGA offset, %2 FPGA size, %3 kernel offset, %4 kernel size.
    {kStepKernelBootcmd, kUboot, kAtOnce, kUbootPrompt, kAtOnce,
     "setenv bootcmd 'nand read.e 0xc0200000 0x%1 0x%2; fpga load 0 0xc0200000 0x%2; nand read.e 0xc0700000 0x%3 "
     "0x%4; bootm 0xc0700000'\r",
     -1, false, kRowKernel, kStepWriteKernel, 0, kUbootLimit},
    // %1 offset, %2 erase length, %3 RAM address, %4 size.
    {kStepWriteKernel, kUboot, kAtOnce, kUbootPrompt, kAtOnce,
     "nand erase 0x%1 0x%2; nand write.e 0x%3 0x%1 0x%4; saveenv\r", -1, false, kRowKernel, kStepFetchFpga, 0,
     kUbootLimit},
    {kStepFetchFpga, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "tftp 0x%1 \"%2\"\r", kRowFpga, true, -1,
     kStepFpgaBootcmd, 0, kUbootLimit},
    {kStepFpgaBootcmd, kUboot, kAtOnce, kUbootPrompt, kAtOnce,
     "setenv bootcmd 'nand read.e 0xc0200000 0x%1 0x%2; fpga load 0 0xc0200000 0x%2; nand read.e 0xc0700000 0x%3 "
     "0x%4; bootm 0xc0700000'\r",
     -1, false, kRowFpga, kStepWriteFpga, 0, kUbootLimit},
    {kStepWriteFpga, kUboot, kAtOnce, kUbootPrompt, kAtOnce,
     "nand erase 0x%1 0x%2; nand write.e 0x%3 0x%1 0x%4; saveenv\r", -1, false, kRowFpga, kStepFetchRootfs, 0,
     kUbootLimit},
    {kStepFetchRootfs, kUboot, kAtOnce, kUbootPrompt, kAtOnce, "tftp 0x%1 \"%2\"\r", kRowJffs2, true, -1,
     kStepWriteRootfs, 0, kUbootLimit},
    // %1 offset, %2 erase length (to the end of the NAND), %3 RAM address, %4 size.
    {kStepWriteRootfs, kUboot, kAtOnce, kUbootPrompt, kAtOnce,
     "nand erase clean 0x%1 0x%2; nand write.jffs2 0x%3 0x%1 0x%4\r", -1, false, kRowJffs2, kStepRootfsWritten, 0,
     kUbootLimit},
    // Step 38's line wrote it.
    {kStepRootfsWritten, kUboot, kAtOnce, kAtOnce, kAtOnce, "", -1, false, -1, kStepUbootEnd, 0, kUbootLimit},
    // The board restarts into what it now holds; the run ends.
    {kStepUbootEnd, kUboot, kAtOnce, kAtOnce, kAtOnce, kResetLine, -1, false, -1, kStepUbootDone, 0, kNoLimit},

    // The shell: enter /autostart (the lines go again on every tick until
    // the prompt comes), remove leftovers, fetch every file, and only then
    // install (modes, moves, unpacking), so that a fetch that fails leaves
    // the board's installation as it was.
    {kStepEnterAutostart, kShell, kAtOnce, u"autostart#", u"File exists",
     "\x03\nmkdir /autostart\r\ncd /autostart\r\ncd /autostart\r", -1, false, -1, kStepRemoveArm, 0, kShellLimit},
    {kStepRemoveArm, kShell, kAtOnce, kShellPrompt, kAtOnce, "rm \"%1\"\r", kRowArm, false, -1, kStepRemoveDsp, 0,
     kShellLimit},
    {kStepRemoveDsp, kShell, kAtOnce, kShellPrompt, kAtOnce, "rm \"%1\"\r", kRowDsp, false, -1, kStepRemoveConfig, 0,
     kShellLimit},
    {kStepRemoveConfig, kShell, kAtOnce, kShellPrompt, kAtOnce, "rm \"%1\"\r", kRowConfig, false, -1,
     kStepRemoveTools, 0, kShellLimit},
    {kStepRemoveTools, kShell, kAtOnce, kShellPrompt, kAtOnce, "rm \"%1\"\r", kRowTools, false, -1, kStepFetchArm, 0,
     kShellLimit},
    // %1 file name, %2 server address; the TFTP server's mark must say the
    // file went whole (a fetch goes again up to three times).
    {kStepFetchArm, kShell, kAtOnce, kShellPrompt, kAtOnce, "tftp -g -r \"%1\" %2\r", kRowArm, true, -1,
     kStepFetchDsp, 0, kShellLimit},
    {kStepFetchDsp, kShell, kAtOnce, kShellPrompt, kAtOnce, "tftp -g -r \"%1\" %2\r", kRowDsp, true, -1,
     kStepFetchConfig, 0, kShellLimit},
    {kStepFetchConfig, kShell, kAtOnce, kShellPrompt, kAtOnce, "tftp -g -r \"%1\" %2\r", kRowConfig, true, -1,
     kStepFetchTools, 0, kShellLimit},
    {kStepFetchTools, kShell, kAtOnce, kShellPrompt, kAtOnce, "tftp -g -r \"%1\" %2\r", kRowTools, true, -1,
     kStepFetchRestartScript, 0, kShellLimit},
    // Only when the program folder has the restart script (else at once);
    // %1 server address.
    {kStepFetchRestartScript, kShell, kAtOnce, kShellPrompt, kAtOnce,
     "tftp -g -r \"apprestart.sh\" -l \"apprestart.sh.new\" %1\r", kRowRestartScript, true, -1,
     kStepArmExecutable, 0, kShellLimit},
    // The new application gets its execute bit before it replaces the old
    // one, so the installed application is runnable at every moment.
    {kStepArmExecutable, kShell, kAtOnce, kShellPrompt, kAtOnce, "chmod +x ./\"%1\"\r", kRowArm, false, kRowArm,
     kStepInstallArm, 0, kShellLimit},
    {kStepInstallArm, kShell, kAtOnce, kShellPrompt, kAtOnce, "mv -f ./\"%1\" ./vantro-repeater\r", kRowArm, false,
     kRowArm, kStepInstallDsp, 0, kShellLimit},
    {kStepInstallDsp, kShell, kAtOnce, kShellPrompt, kAtOnce, "mv -f ./\"%1\" ./Loop1.out\r", kRowDsp, false,
     kRowDsp, kStepInstallConfig, 0, kShellLimit},
    {kStepInstallConfig, kShell, kAtOnce, kShellPrompt, kAtOnce, "mv -f ./\"%1\" ./chcu_config.ini\r", kRowConfig,
     false, kRowConfig, kStepUnpackTools, 0, kShellLimit},
    {kStepUnpackTools, kShell, kAtOnce, kShellPrompt, kAtOnce, "tar -xvf \"%1\"\r", kRowTools, false, kRowTools,
     kStepRestartScriptExecutable, 0, kShellLimit},
    {kStepRestartScriptExecutable, kShell, kAtOnce, kShellPrompt, kAtOnce, "chmod +x ./\"apprestart.sh.new\"\r", -1,
     false, kRowRestartScript, kStepInstallRestartScript, 0, kShellLimit},
    {kStepInstallRestartScript, kShell, kAtOnce, kShellPrompt, kAtOnce,
     "mv -f ./\"apprestart.sh.new\" ./apprestart.sh\r", -1, false, kRowRestartScript, kStepRunRestartScript, 0,
     kShellLimit},
    // Completes once sent: the board restarts its application.
    {kStepRunRestartScript, kShell, kAtOnce, kAtOnce, kAtOnce, "/autostart/apprestart.sh\r", -1, false, -1,
     kStepShellEnd, 0, kShellLimit},
    {kStepShellEnd, kShell, kAtOnce, kAtOnce, kAtOnce, "", -1, false, -1, kStepShellDone, 0, kNoLimit},

    // The configuration check: reach /autostart, have the board upload its
    // configuration, convert it; then on to the shell script (also after a
    // failed step, when the user says so).
    {kStepCheckAutostart, kCheck, kAtOnce, u"autostart#", kAtOnce, "\x03\ncd /autostart\r", -1, false, -1,
     kStepCheckUpload, kStepEnterAutostart, StepLimit{StepLimit::Ticks, 5}},
    {kStepCheckUpload, kCheck, kAtOnce, kShellPrompt, kAtOnce, "tftp -pl \"chcu_config.ini\" %1\r", -1, false, -1,
     kStepCheckConvert, kStepEnterAutostart, StepLimit{StepLimit::Ticks, 60}},
    {kStepCheckConvert, kCheck, kAtOnce, kAtOnce, kAtOnce, "", -1, false, -1, kStepEnterAutostart, 0, kNoLimit},
};

std::string Hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", v);
    return buf;
}

}  // namespace

std::span<const LoaderStep> StepTable()
{
    return kSteps;
}

const LoaderStep* FindStep(int step)
{
    for (const LoaderStep& row : kSteps) {
        if (row.step == step)
            return &row;
    }
    return nullptr;
}

int StepToFileIndex(int step)
{
    const LoaderStep* row = FindStep(step);
    return row && row->fetches ? row->row : -1;
}

int StepBox(int step)
{
    for (const auto& row : kSkipTable) {
        if (row[1] == step)
            return row[0];
    }
    return 0;
}

std::uint32_t RoundUp4k(std::uint64_t bytes)
{
    return static_cast<std::uint32_t>((bytes + 4095) / 4096 * 4096);
}

int UbootRelease(std::u16string_view banner)
{
    const auto at = banner.find(u" R");
    if (at == std::u16string_view::npos || at + 6 > banner.size())
        return -1;
    int n = 0;
    for (std::size_t i = at + 2; i < at + 5; ++i) {
        if (banner[i] < u'0' || banner[i] > u'9')
            return -1;
        n = n * 10 + (banner[i] - u'0');
    }
    return banner[at + 5] == u' ' ? n : -1;
}

bool IsLayoutB(int release)
{
    return release >= 0 && (release > 4 || release % 2 == 0);
}

int NandSizeMiB(std::u16string_view banner)
{
    auto at = banner.find(u"NAND:");
    if (at == std::u16string_view::npos)
        return -1;
    at += 5;
    const std::size_t end = std::min(banner.size(), at + 8);
    while (at < end && banner[at] == u' ')
        ++at;
    long n = 0;
    bool any = false;
    while (at < banner.size() && banner[at] >= u'0' && banner[at] <= u'9' && n < 1000000) {
        n = n * 10 + (banner[at++] - u'0');
        any = true;
    }
    if (!any)
        return -1;
    while (at < banner.size() && banner[at] == u' ')
        ++at;
    const std::u16string_view unit = banner.substr(at, 3);
    if (unit == u"MiB")
        return static_cast<int>(n);
    if (unit == u"GiB")
        return static_cast<int>(n * 1024);
    return -1;
}

std::uint32_t BootcmdReadSize(std::u16string_view bootcmd, std::size_t from, std::uint32_t fallback)
{
    if (from > bootcmd.size())
        return fallback;
    auto at = bootcmd.find(u"nand read.e", from);
    if (at == std::u16string_view::npos)
        return fallback;
    at += 11;
    std::uint32_t value = 0;
    for (int n = 0; n < 3; ++n) {
        while (at < bootcmd.size() && bootcmd[at] == u' ')
            ++at;
        if (bootcmd.substr(at, 2) != u"0x")
            return fallback;
        at += 2;
        const auto v = hex_text::ReadNumber(bootcmd, at, 0xFFFFFFFFu);
        if (!v)
            return fallback;
        value = static_cast<std::uint32_t>(*v);
    }
    return value;
}

int ErasePercent(std::u16string_view text)
{
    const auto at = text.rfind(u'%');
    if (at == std::u16string_view::npos || at < 4)
        return -1;
    const std::u16string_view four = text.substr(at - 4, 4);
    const auto blank = four.find(u' ');
    if (blank == std::u16string_view::npos)
        return -1;
    int n = 0;
    bool any = false;
    std::size_t i = blank + 1;
    while (i < four.size() && four[i] == u' ')
        ++i;
    for (; i < four.size() && four[i] >= u'0' && four[i] <= u'9'; ++i) {
        n = n * 10 + (four[i] - u'0');
        any = true;
    }
    return any ? n : -1;
}

std::u16string RunLogName(bool shell, std::int64_t unixTime)
{
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    const std::string name = std::string(shell ? "log_app" : "log") + stamp + ".ini";
    return std::u16string(name.begin(), name.end());
}

long long BytesTransferred(std::u16string_view text)
{
    constexpr std::u16string_view kLine = u"Bytes transferred = ";
    const auto at = text.find(kLine);
    if (at == std::u16string_view::npos)
        return -1;
    long long n = 0;
    bool any = false;
    for (std::size_t i = at + kLine.size(); i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (n > 0xFFFFFFFFll)
            return -1;
        n = n * 10 + (text[i] - u'0');
        any = true;
    }
    return any ? n : -1;
}

}  // namespace loader_script

using namespace loader_script;

std::int64_t ILoaderScriptHost::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---------------------------------------------------------------------------
// Starting and the console text.

void CLoaderScript::StartSerial()
{
    m_nStep = m_nLastStep = kStepCatchBoot;
    m_bSerialTickFree = true;
    m_fetchedBytes.fill(0);
    // The run works on the rows ticked now, with the files' sizes now: a box
    // ticked or unticked during the run changes nothing of it.
    m_serialBoxes.clear();
    for (int box : {kBoxKernel, kBoxFpga, kBoxJffs2, kBoxEnvironment}) {
        if (m_host.IsBoxChecked(box))
            m_serialBoxes.insert(box);
    }
    for (int row : {kRowKernel, kRowFpga, kRowJffs2}) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(std::filesystem::path(m_host.RowPath(row)), ec);
        m_startSize[static_cast<std::size_t>(row)] = ec ? -1 : static_cast<long long>(size);
    }
    m_bootKernelSize = 0;
    m_bootFpgaSize = 0;
    m_nMatchEnd = 0;
    m_awaited.clear();
    m_bAutobootStopped = false;
    m_lastActivityMs = m_host.NowMs();  // the step limit counts from the start
    m_lastTransfer = m_host.TransferActivity();
    m_lastSent.clear();
    m_bEchoAwaited = false;
    m_nAnswerFrom = 0;
    Start(kSerialTimer, 1000);
}

void CLoaderScript::StartShell()
{
    m_nStep = kStepEnterAutostart;
    m_bShellTickFree = true;
    m_nShellRetries = 0;
    BeginShell();
    Start(kShellTimer, kShellTickMs);
}

// A shell run starts at its first step: nothing fetched yet, and the step's first
// tick (once the link is up, which has a limit of its own) is still to come.
void CLoaderScript::BeginShell()
{
    m_nLastStep = 0;
    m_loginWaitSince = -1;
    m_shellFetched.clear();
    m_nMatchEnd = 0;
    m_awaited.clear();
    m_lastActivityMs = m_host.NowMs();
    m_lastTransfer = m_host.TransferActivity();
    m_lastSent.clear();
    m_bEchoAwaited = false;
    m_nAnswerFrom = 0;
}

void CLoaderScript::StartCheck()
{
    m_nStep = m_nLastStep = kStepCheckAutostart;
    m_bCheckTickFree = true;
    m_nCheckTicks = 0;
    m_bCheckRunning = true;
    m_bEchoAwaited = false;
    m_nAnswerFrom = 0;
    m_lastActivityMs = m_host.NowMs();
    m_loginWaitSince = -1;
    Start(kCheckTimer, kShellTickMs);
}

void CLoaderScript::Start(int timer, int periodMs)
{
    m_running.insert(timer);
    m_host.StartTimer(timer, periodMs);
    ShowWaiting();
}

void CLoaderScript::Kill(int timer)
{
    if (timer == kCheckTimer)
        m_bCheckRunning = false;
    m_running.erase(timer);
    m_host.KillTimer(timer);
    if (m_running.empty())
        m_host.ShowWait(u"");
}

void CLoaderScript::TelnetFailed()
{
    m_nShellRetries = 0;
    m_nCheckTicks = 0;
    Kill(kShellTimer);
    Kill(kCheckTimer);
    DropUpload();
}

void CLoaderScript::ShowWaiting()
{
    m_host.ShowWait(WaitText());
}

std::u16string CLoaderScript::WaitText()
{
    const LoaderStep* row = FindStep(m_nStep);
    if (!row)
        return {};
    const int timer = row->script == LoaderScriptKind::Uboot   ? kSerialTimer
                      : row->script == LoaderScriptKind::Shell ? kShellTimer
                                                               : kCheckTimer;
    if (m_running.count(timer) == 0)
        return {};
    const std::int64_t now = m_host.NowMs();
    const auto left = [](std::int64_t ms) { return Seconds(static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1 << 30))); };
    if (row->script != LoaderScriptKind::Uboot && m_loginWaitSince >= 0)
        return FillText(CLangText::GetLangString(TextId::LoaderWaitLogin),
                        {AnsiToWide(m_host.RepeaterAddress()), left(m_nLoginLimitMs - (now - m_loginWaitSince))});
    std::int64_t leftMs = 0;
    if (row->limit.kind == StepLimit::Silence && SilenceLimitMs() > 0) {
        // Transfer progress since the last tick is a sign of life too.
        const std::int64_t last = m_host.TransferActivity() != m_lastTransfer ? now : m_lastActivityMs;
        leftMs = SilenceLimitMs() - (now - last);
    } else if (row->limit.kind == StepLimit::Ticks) {
        // The tick after the limit's last one looks once more, then stops.
        leftMs = static_cast<std::int64_t>(row->limit.amount + 2 - m_nCheckTicks) * kShellTickMs;
    } else {
        return {};
    }
    if (row->script == LoaderScriptKind::Uboot && row->fetches && m_fetchMarkWaitSince >= 0)
        return FillText(CLangText::GetLangString(TextId::LoaderWaitMark),
                        {m_host.RowName(row->row), left(kFetchMarkGraceMs - (now - m_fetchMarkWaitSince))});
    const bool cue = !row->cue.empty() && (row->step == kStepCatchBoot || !m_bAutobootStopped);
    const std::u16string awaited(cue ? row->cue : row->awaits);
    if (awaited.empty())
        return {};
    if (row->step == kStepCatchBoot)
        return FillText(CLangText::GetLangString(TextId::LoaderWaitBoot), {awaited, left(leftMs)});
    const bool started = row->script == LoaderScriptKind::Shell ? ShellPosition(m_nLastStep) >= ShellPosition(m_nStep)
                                                                : m_nLastStep >= m_nStep;
    const std::u16string sent = AnsiToWide(LineText(m_lastSent));
    if (started && !sent.empty() && !cue)
        return FillText(CLangText::GetLangString(TextId::LoaderWaitAnswer), {sent, awaited, left(leftMs)});
    return FillText(CLangText::GetLangString(TextId::LoaderWaitText), {awaited, left(leftMs)});
}

bool CLoaderScript::AwaitingLogin(int timer, bool& tickFree)
{
    if (m_host.IsLinkReady()) {
        m_loginWaitSince = -1;
        return false;
    }
    tickFree = false;  // its message box lets later ticks pass by
    LoginTimedOut(timer);
    tickFree = true;
    return true;
}

bool CLoaderScript::LoginTimedOut(int timer)
{
    const std::int64_t now = m_host.NowMs();
    if (m_loginWaitSince < 0)
        m_loginWaitSince = now;
    if (m_nLoginLimitMs <= 0 || now - m_loginWaitSince <= m_nLoginLimitMs)
        return false;
    const std::u16string text = FillText(CLangText::GetLangString(TextId::LoaderLoginTimedOut),
                                         {AnsiToWide(m_host.RepeaterAddress()), Seconds(m_nLoginLimitMs)});
    m_loginWaitSince = -1;
    m_nShellRetries = 0;
    m_nCheckTicks = 0;
    Kill(timer);
    m_host.CloseLink();
    m_host.SetStepProgress(0);
    m_strReceived.clear();
    m_host.ShowText(text, u"");
    DropUpload();
    return true;
}

void CLoaderScript::OnConsoleText(std::u16string_view text)
{
    m_strLog += text;
    m_strReceived += text;
    if (!text.empty())
        m_lastActivityMs = m_host.NowMs();
}

bool CLoaderScript::IsExpectedTftpFile(std::u16string_view name)
{
    const int row = StepToFileIndex(m_nStep);
    return row >= 0 && !name.empty() && m_host.RowName(row) == name;
}

bool CLoaderScript::IsStepSkipped(int step)
{
    const int box = StepBox(step);
    return box != 0 && !m_host.IsBoxChecked(box);
}

bool CLoaderScript::SerialSkipped(int step) const
{
    const int box = StepBox(step);
    return box != 0 && m_serialBoxes.count(box) == 0;
}

std::u16string CLoaderScript::UploadPath()
{
    return m_host.RowPath(kRowArm) + u"_chcu_config.ini";
}

int CLoaderScript::Send(const std::string& text)
{
    // What came before the command was looked at on this tick (the error
    // scan runs first); the step waits for its own command's answer.
    m_strReceived.clear();
    m_nMatchEnd = 0;
    m_lastActivityMs = m_host.NowMs();
    m_lastSent = text;
    // U-Boot echoes a line as it reads it: its answer is what follows the
    // echo. A bare Enter echoes nothing that could be told apart.
    m_bEchoAwaited = IsStepOf(m_nStep, LoaderScriptKind::Uboot) && !LineText(text).empty();
    m_nAnswerFrom = m_bEchoAwaited ? std::u16string::npos : 0;
    return m_host.SendLine(text);
}

std::size_t CLoaderScript::AnswerFrom()
{
    if (m_nAnswerFrom != std::u16string::npos)
        return std::min(m_nAnswerFrom, m_strReceived.size());
    // The line's pieces between tabs, in their order (U-Boot echoes a tab
    // as blanks up to the next tab stop).
    const std::string line = LineText(m_lastSent);
    std::size_t at = 0;
    std::size_t from = 0;
    while (from <= line.size()) {
        const std::size_t tab = std::min(line.find('\t', from), line.size());
        if (tab > from) {
            const std::u16string piece = AnsiToWide(std::string_view(line).substr(from, tab - from));
            const std::size_t found = m_strReceived.find(piece, at);
            if (found == std::u16string::npos)
                return std::u16string::npos;
            at = found + piece.size();
        }
        from = tab + 1;
    }
    m_nAnswerFrom = at;
    return at;
}

std::u16string_view CLoaderScript::Answer()
{
    const std::size_t from = AnswerFrom();
    if (from == std::u16string::npos)
        return {};
    return std::u16string_view(m_strReceived).substr(from);
}

int CLoaderScript::Send(const std::u16string& text)
{
    return Send(WideToAnsi(text));
}

bool CLoaderScript::Contains(std::u16string_view what)
{
    return Answer().find(what) != std::u16string_view::npos;
}

bool CLoaderScript::Awaits(std::u16string_view what)
{
    m_awaited = what;
    const std::size_t from = AnswerFrom();
    if (from == std::u16string::npos)
        return false;
    const auto at = m_strReceived.find(what, from);
    if (at == std::u16string::npos)
        return false;
    m_nMatchEnd = at + what.size();
    return true;
}

void CLoaderScript::ConsumeMatched()
{
    m_strReceived.erase(0, std::min(m_nMatchEnd, m_strReceived.size()));
    m_nMatchEnd = 0;
    // What follows the match is the next step's, after the line it answered.
    m_nAnswerFrom = 0;
}

std::string CLoaderScript::RowNameNarrow(int row)
{
    return WideToAnsi(m_host.RowName(row));
}

std::uint32_t CLoaderScript::RowSize(int row)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(m_host.RowPath(row)), ec);
    return ec ? 0 : RoundUp4k(size);
}

std::uint32_t CLoaderScript::Fetched(const LoaderStep& step) const
{
    if (step.needs < 0)
        return 0;
    const long long bytes = m_fetchedBytes[static_cast<std::size_t>(step.needs)];
    return bytes > 0 ? RoundUp4k(static_cast<std::uint64_t>(bytes)) : 0;
}

bool CLoaderScript::AwaitsAnswer(const LoaderStep& step)
{
    return Awaits(step.awaits) || (!step.orAwaits.empty() && Awaits(step.orAwaits));
}

// The lines of a command that has more than one, each followed by a pause.
void CLoaderScript::SendLines(std::string_view lines)
{
    std::size_t from = 0;
    while (from <= lines.size()) {
        const auto end = std::min(lines.find('\n', from), lines.size());
        Send(std::string(lines.substr(from, end - from)));
        m_host.Pause(10);
        from = end + 1;
    }
}

int CLoaderScript::NextStep(int step)
{
    const LoaderStep* row = FindStep(step);
    return row ? row->next : step + 1;
}

bool CLoaderScript::IsStepOf(int step, LoaderScriptKind script)
{
    const LoaderStep* row = FindStep(step);
    return row && row->script == script;
}

// The silence limit of the current step (0: none).
int CLoaderScript::SilenceLimitMs() const
{
    const LoaderStep* row = FindStep(m_nStep);
    if (!row || row->limit.kind != StepLimit::Silence)
        return 0;
    return row->script == LoaderScriptKind::Uboot ? m_nSerialStepLimitMs : m_nShellStepLimitMs;
}

const NAND_LAYOUT_DATA& CLoaderScript::Layout() const
{
    return m_bUbootLayoutB ? kLayoutB : kLayoutA;
}

// ---------------------------------------------------------------------------
// The ticks.

void CLoaderScript::OnTimer(int id)
{
    if (id == kSerialTimer)
        SerialTick();
    else if (id == kShellTimer)
        ShellTick();
    else if (id == kCheckTimer)
        CheckTick();
    else
        return;
    ShowWaiting();
}

void CLoaderScript::SerialTick()
{
    if (SerialSkipped(m_nStep)) {
        qCDebug(lcLoaderScript, "SkipStep %d", m_nStep);
        m_nStep = NextStep(m_nStep);
        return;
    }
    if (!m_bSerialTickFree)
        return;
    m_bSerialTickFree = false;
    const LoaderStep* row = FindStep(m_nStep);
    if (!row || row->script != LoaderScriptKind::Uboot) {
        Kill(kSerialTimer);
        m_bSerialTickFree = true;
        return;
    }
    if (SerialError())
        return;
    m_host.SetStepProgress(m_nStep - kStepCatchBoot);
    const bool first = m_nLastStep < m_nStep;
    const int step = m_nStep;
    m_nMatchEnd = 0;
    if (SerialStep(*row, first)) {
        if (m_nStep == step) {  // (catching the boot and the end of the run count on their own)
            m_nStep = row->next;
            ConsumeMatched();
        }
    } else if (m_nStep == step) {
        m_nLastStep = m_nStep;
        SerialTimedOut();
    }
    m_bSerialTickFree = true;
}

void CLoaderScript::ShellTick()
{
    if (IsStepSkipped(m_nStep) || !ShellInstallReady(m_nStep)) {
        m_nStep = NextStep(m_nStep);
        return;
    }
    if (!m_bShellTickFree || AwaitingLogin(kShellTimer, m_bShellTickFree))
        return;
    m_bShellTickFree = false;
    if (ShellPosition(m_nStep) < 0) {
        Kill(kShellTimer);
        m_nShellRetries = 0;
        m_bShellTickFree = true;
        return;
    }
    if (CheckTftpError(kShellTimer)) {
        m_nShellRetries = 0;
        m_bShellTickFree = true;
        return;
    }
    // A step's first tick waits for nothing yet (the step before it had its
    // answer, skipped steps took ticks of their own, and before the first
    // step the link was coming up): its limit counts from its own line.
    const bool starts = ShellPosition(m_nLastStep) < ShellPosition(m_nStep);
    if (!starts && ShellTimedOut()) {
        m_bShellTickFree = true;
        return;
    }
    m_host.SetStepProgress(ShellPosition(m_nStep) * 16 / (ShellStepCount() - 1));
    const int step = m_nStep;
    if (FetchRetry()) {
        m_bShellTickFree = true;
        return;  // the fetch failed for good: the script stopped
    }
    const bool first = ShellPosition(m_nLastStep) < ShellPosition(m_nStep);
    m_nMatchEnd = 0;
    if (ShellStep(*FindStep(step), first)) {
        if (m_nStep == step) {
            m_nStep = NextStep(m_nStep);
            ConsumeMatched();
            m_nShellRetries = 0;
        }
    } else if (m_nStep == step) {
        m_nLastStep = m_nStep;
    }
    m_bShellTickFree = true;
}

// A board that stops answering ends the run: nothing came on the console
// and no TFTP transfer moved for the step's time limit.
bool CLoaderScript::LimitPassed(int limitMs)
{
    const std::uint64_t transfer = m_host.TransferActivity();
    const std::int64_t now = m_host.NowMs();
    if (transfer != m_lastTransfer) {
        m_lastTransfer = transfer;
        m_lastActivityMs = now;
    }
    return limitMs > 0 && now - m_lastActivityMs > limitMs;
}

bool CLoaderScript::ShellTimedOut()
{
    const int limitMs = SilenceLimitMs();
    if (!LimitPassed(limitMs))
        return false;
    const std::u16string text = FillText(CLangText::GetLangString(TextId::LoaderStepTimedOut),
                                         {Seconds(limitMs), AnsiToWide(LineText(m_lastSent))});
    Kill(kShellTimer);
    m_nShellRetries = 0;
    m_host.CloseLink();
    m_host.SetStepProgress(0);
    m_strReceived.clear();
    m_host.ShowText(text, u"");
    DropUpload();
    return true;
}

// A U-Boot step whose answer does not come ends the run where it stands:
// nothing more goes to the board, whose saved boot command still reads what
// its flash holds (an image's boot command is saved only by the line that
// writes it). The message names the text the step waited for.
bool CLoaderScript::SerialTimedOut()
{
    const int limitMs = SilenceLimitMs();
    if (!LimitPassed(limitMs))
        return false;
    const std::u16string command = AnsiToWide(LineText(m_lastSent));
    const std::u16string seconds = Seconds(limitMs);
    // A line the board never echoed was never read: the board was busy or
    // lost it, which the message says rather than a missing answer.
    const std::u16string text =
        command.empty()
            ? FillText(CLangText::GetLangString(TextId::LoaderUbootTextMissing), {m_awaited, seconds})
        : AnswerFrom() == std::u16string::npos
            ? FillText(CLangText::GetLangString(TextId::LoaderUbootLineNotTaken), {command, seconds})
            : FillText(CLangText::GetLangString(TextId::LoaderUbootNoAnswer), {command, seconds, m_awaited});
    qCWarning(lcLoaderScript, "U-Boot step %d timed out", m_nStep);
    EndSerialRun();
    m_host.ShowText(text, u"");
    return true;
}

void CLoaderScript::CheckTick()
{
    if (!m_bCheckTickFree || AwaitingLogin(kCheckTimer, m_bCheckTickFree))
        return;
    m_bCheckTickFree = false;
    const LoaderStep* row = FindStep(m_nStep);
    if (!row || row->script != LoaderScriptKind::Check) {
        Kill(kCheckTimer);
        m_nCheckTicks = 0;
        m_bCheckTickFree = true;
        return;
    }
    if (CheckTftpError(kCheckTimer)) {
        m_nCheckTicks = 0;
        m_bCheckTickFree = true;
        return;
    }
    const bool first = m_nLastStep < m_nStep;
    const int step = m_nStep;
    m_nMatchEnd = 0;
    if (CheckStep(*row, first)) {
        if (m_nStep == step) {
            m_nStep = row->next;
            ConsumeMatched();
            m_nCheckTicks = 0;
        }
    } else if (m_nStep == step) {
        m_nLastStep = m_nStep;
    }
    m_bCheckTickFree = true;
}

bool CLoaderScript::CheckTftpError(int timer)
{
    // The board's whole line: a server error carries the server's code and
    // reason ("tftp: server error: (3) disk full or allocation exceeded").
    std::u16string text;
    for (const char16_t* word : {u"tftp: timeout", u"tftp: server error"}) {
        const std::u16string_view answer = Answer();
        const auto at = answer.find(word);
        if (at == std::u16string_view::npos)
            continue;
        const auto end = answer.find_first_of(u"\r\n", at);
        text = answer.substr(at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at);
        break;
    }
    if (text.empty())
        return false;
    if (const int row = StepToFileIndex(m_nStep); timer == kShellTimer && row >= 0) {
        StopShell(row, text);  // a failed fetch names its file
        return true;
    }
    Kill(timer);
    m_host.ShowText(text, u"");
    m_host.CloseLink();
    m_host.SetStepProgress(0);
    m_strReceived.clear();
    DropUpload();
    return true;
}

// ---------------------------------------------------------------------------
// The U-Boot serial console script.

bool CLoaderScript::SerialError()
{
    std::u16string message;
    bool error = false;
    if (Contains(u"Unknown command")) {
        message = u"Unknown command";
        error = true;
    } else if (const std::u16string_view answer = Answer(); answer.find(u"ERROR") != std::u16string_view::npos) {
        const auto at = answer.find(u"ERROR");
        const auto end = answer.find(u'\n', at);
        message = answer.substr(at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at + 1);
        error = true;
    } else if (Contains(u"timeout")) {
        message = u"Timeout";
        error = true;
    }
    if (!error)
        return false;
    if (Contains(u"No link"))
        message = u"No link";
    if (const int row = StepToFileIndex(m_nStep); row >= 0) {
        StopSerial(m_host.RowName(row), message);  // a failed fetch names its file
        return true;
    }
    Kill(kSerialTimer);
    m_bSerialTickFree = true;
    m_nStep = 0;
    m_strReceived.clear();
    m_host.ShowText(message, u"");
    m_host.SetStepProgress(0);
    m_host.ProgressFinish();
    return true;
}

// A run stopped by a failed fetch: nothing more goes to the board.
void CLoaderScript::StopSerial(const std::u16string& file, const std::u16string& reason)
{
    EndSerialRun();
    m_host.ShowFetchFailure(file, reason);
}

// Ends a U-Boot run where it stands: the timer stops and nothing more is sent.
void CLoaderScript::EndSerialRun()
{
    Kill(kSerialTimer);
    m_bSerialTickFree = true;
    m_nStep = 0;
    m_strReceived.clear();
    m_host.SetStepProgress(0);
    m_host.ProgressFinish();
}

void CLoaderScript::SerialLinkLost(const std::u16string& message)
{
    if (!IsStepOf(m_nStep, LoaderScriptKind::Uboot))
        return;  // no U-Boot run
    EndSerialRun();
    m_host.ShowText(message, u"");
}

// A U-Boot fetch of a row: 1 when it is known to have arrived whole (the
// board's "Bytes transferred" line gives the file's size and the TFTP server
// marked the row sent), 0 while it runs, -1 when it failed (the run stopped).
int CLoaderScript::SerialFetch(const LoaderStep& step)
{
    const int row = step.row;
    const std::u16string name = m_host.RowName(row);
    const std::u16string_view answer = Answer();
    for (const char16_t* failure : {u"Retry count exceeded", u"TFTP error"}) {
        if (const auto at = answer.find(failure); at != std::u16string_view::npos) {
            const auto end = answer.find_first_of(u"\r\n", at);
            StopSerial(name, std::u16string(answer.substr(
                                 at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at)));
            return -1;
        }
    }
    if (!AwaitsAnswer(step))
        return 0;
    // The board must have the file as it was when the run started (the
    // sizes the boot command will name are the sizes written).
    const long long bytes = BytesTransferred(Answer());
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(m_host.RowPath(row)), ec);
    const long long atStart = m_startSize[static_cast<std::size_t>(row)];
    const auto number = [](long long n) { return AsciiToWide(std::to_string(n)); };
    // Each way a fetch can fall short is named.
    std::u16string why;
    if (ec || size == 0)
        why = CLangText::GetLangString(TextId::LoaderFileGone);
    else if (static_cast<long long>(size) != atStart)
        why = FillText(CLangText::GetLangString(TextId::LoaderFetchFileChanged),
                       {number(atStart), number(static_cast<long long>(size))});
    else if (bytes <= 0)
        why = CLangText::GetLangString(TextId::LoaderFetchNoByteCount);
    else if (static_cast<unsigned long long>(bytes) != size)
        why = FillText(CLangText::GetLangString(TextId::LoaderFetchByteCountDiffers),
                       {number(bytes), number(static_cast<long long>(size))});
    if (!why.empty()) {
        StopSerial(name, why);
        return -1;
    }
    if (!m_host.RowSent(row)) {
        // The server marks the row when the board's last ACK arrives, which
        // may come a moment after the prompt: it is awaited for
        // kFetchMarkGraceMs, however fast the script's timer runs.
        const std::int64_t now = m_host.NowMs();
        if (m_fetchMarkWaitSince < 0)
            m_fetchMarkWaitSince = now;
        if (now - m_fetchMarkWaitSince <= kFetchMarkGraceMs)
            return 0;
        StopSerial(name, CLangText::GetLangString(TextId::LoaderFetchNotMarked));
        return -1;
    }
    m_fetchedBytes[static_cast<std::size_t>(row)] = bytes;
    return 1;
}

// Catching the boot. True when the banner was taken (the next step set).
bool CLoaderScript::CatchBoot(const LoaderStep& step)
{
    if (!Awaits(step.cue))
        return false;
    if (!Contains(u"U-Boot")) {
        Send(std::string(kResetLine));  // the board restarts; the next banner is awaited
        return false;
    }
    const std::u16string banner(Answer());
    m_bUbootLayoutB = IsLayoutB(UbootRelease(banner));
    if (Contains(u"NAND:")) {
        const int mib = NandSizeMiB(banner);
        const std::uint64_t bytes = mib > 0 ? static_cast<std::uint64_t>(mib) * 1048576u : 0;
        if (mib <= 0 || bytes <= Layout().rootfsOffset || bytes > 0xFFFFFFFFull) {
            // A size the layouts cannot take stops the run as a console error.
            const auto at = banner.find(u"NAND:");
            const auto end = banner.find_first_of(u"\r\n", at);
            const std::u16string line =
                banner.substr(at, end == std::u16string::npos ? std::u16string::npos : end - at);
            Kill(kSerialTimer);
            m_nStep = 0;
            m_strReceived.clear();
            m_host.ShowText(line, u"");
            m_host.SetStepProgress(0);
            m_host.ProgressFinish();
            return false;
        }
        m_nNandSizeMiB = mib;
        m_nStep = step.next;
        m_strReceived.clear();
        Send(std::string(step.sends));
        return true;
    }
    m_strReceived.clear();
    Send(std::string(step.sends));
    m_host.Pause(300);
    Send(std::string(kResetLine));
    return false;
}

// The sizes the board's saved boot command reads: from the environment
// printed by "printenv" (0x180000 and 0x200000 where it names none).
void CLoaderScript::TakeBootSizes()
{
    std::u16string bootcmd;
    if (const auto at = m_strUbootEnv.find(u"bootcmd="); at != std::u16string::npos) {
        const auto end = m_strUbootEnv.find(u'\r', at);
        bootcmd = m_strUbootEnv.substr(at, end == std::u16string::npos ? std::u16string::npos : end - at);
    }
    m_bootKernelSize = BootcmdReadSize(bootcmd, 9, 0x180000);
    m_bootFpgaSize = BootcmdReadSize(bootcmd, 0, 0x200000);
}

// The boot command that reads the images as flash holds them once the
// image of this install step is written: its new size, the other image's
// size as the saved boot command reads it now.
std::string CLoaderScript::BootcmdLine(const LoaderStep& step, std::uint32_t kernelSize, std::uint32_t fpgaSize) const
{
    const NAND_LAYOUT_DATA& l = Layout();
    return FillCommand(step.sends, {Hex(l.fpgaOffset), Hex(fpgaSize), Hex(l.kernelOffset), Hex(kernelSize)});
}

void CLoaderScript::EraseProgress()
{
    const int percent = ErasePercent(Answer());
    if (percent >= 0)
        m_host.ProgressPos(percent);
}

bool CLoaderScript::SerialStep(const LoaderStep& step, bool first)
{
    const NAND_LAYOUT_DATA& l = Layout();
    // Looked at after the step's command went out (which empties the text).
    auto answered = [&] { return AwaitsAnswer(step); };
    auto position = [&] { m_host.ProgressPos(m_nStep + 1 - 23); };
    auto command = [&](std::initializer_list<std::string> values) { return FillCommand(step.sends, values); };
    switch (step.step) {
    case kStepCatchBoot:
        CatchBoot(step);
        return false;  // CatchBoot counts the step on its own
    case kStepUbootPrompt:
        return answered();
    case kStepPrintEnv:
        if (first)
            Send(command({}));
        if (!answered())
            return false;
        m_strUbootEnv = Answer();
        TakeBootSizes();
        position();
        return true;
    case kStepBootcmdLater:
        // The boot command changes only with the images it reads: each image
        // saves it when it is written, so that the saved command never names
        // an image flash does not hold.
        return true;
    case kStepSetBootargs:
        if (first) {
            const std::string gw = m_host.Gateway();
            Send(command({m_host.RepeaterAddress(), gw, m_host.Mask(), m_host.MacText()}));
        }
        if (!answered())
            return false;
        m_host.ProgressRange(6, u"Environment");
        position();
        return true;
    case kStepSetServerIp:
    case kStepSetIpAddr:
    case kStepSaveEnv:
        if (first) {
            Send(step.step == kStepSetServerIp ? command({m_host.ServerAddress()})
                 : step.step == kStepSetIpAddr ? command({m_host.RepeaterAddress()})
                                               : command({}));
        }
        if (!answered())
            return false;
        position();
        return true;
    case kStepSetEthAddr: {
        const auto at = m_strUbootEnv.find(u"ethaddr=");
        if (at != std::u16string::npos && at > 0) {
            const auto end = m_strUbootEnv.find(u'\r', at);
            if (end != std::u16string::npos) {
                const std::u16string mac = m_strUbootEnv.substr(at + 8, end - at - 8);
                std::array<std::u16string, 6> pairs;
                std::size_t from = 0;
                for (int i = 0; i < 6; ++i) {
                    if (i > 0) {
                        from = mac.find(u':', from);
                        if (from == std::u16string::npos)
                            break;
                        ++from;
                    }
                    pairs[static_cast<std::size_t>(i)] = mac.substr(from, 2);
                }
                m_host.ShowMac(pairs);
            }
            return true;
        }
        if (first)
            Send(command({m_host.MacText()}));
        return answered();
    }
    case kStepResetForEnv:
        if (first)
            Send(command({}));
        if (answered()) {  // the banner may follow in the same piece
            position();
            return true;
        }
        return false;
    case kStepStopAutoboot:
        // The Enter that stops the autoboot is answered by a prompt; the step
        // waits for it, so that no later step takes it for its own answer.
        if (first)
            m_bAutobootStopped = false;
        if (!m_bAutobootStopped) {
            if (!Awaits(step.cue))
                return false;
            Send(command({}));
            m_bAutobootStopped = true;
        }
        if (!answered())
            return false;
        m_host.ProgressFinish();
        return true;
    case kStepFetchKernel:
    case kStepFetchFpga:
    case kStepFetchRootfs: {
        const int row = step.row;
        if (first && RowSize(row) == 0) {
            StopSerial(m_host.RowName(row), CLangText::GetLangString(TextId::LoaderFileGone));
            return false;
        }
        if (first) {
            const std::uint32_t ram = row == kRowKernel ? kKernelRam : row == kRowFpga ? kFpgaRam : kRootfsRam;
            m_fetchMarkWaitSince = -1;
            m_fetchedBytes[static_cast<std::size_t>(row)] = 0;
            Send(command({Hex(ram), RowNameNarrow(row)}));
        }
        return SerialFetch(step) > 0;
    }
    case kStepKernelBootcmd:
    case kStepFpgaBootcmd: {
        // The boot command for flash as it will be once this image is
        // written, set now but saved only by the install line that writes
        // the image: a run that stops before it leaves the saved command as
        // it was, naming what flash still holds.
        const std::uint32_t size = Fetched(step);
        if (size == 0)
            return true;
        if (first) {
            Send(step.needs == kRowKernel ? BootcmdLine(step, size, m_bootFpgaSize)
                                          : BootcmdLine(step, m_bootKernelSize, size));
        }
        return answered();
    }
    case kStepWriteKernel:
    case kStepWriteFpga:
    case kStepWriteRootfs: {
        // Erase, write and (for the images the boot command reads) the
        // environment save go to the board as one line: once the board has
        // it, nothing on this side (a closed dialog, a pulled adapter) can
        // leave the region erased but unwritten, or written but not named by
        // the saved boot command. Flash is erased and written only for an
        // image that arrived whole in this run.
        const std::uint32_t size = Fetched(step);
        if (size == 0)
            return true;
        if (first) {
            if (step.step == kStepWriteKernel)
                Send(command({Hex(l.kernelOffset), Hex(l.kernelErase), Hex(kKernelRam), Hex(size)}));
            else if (step.step == kStepWriteFpga)
                Send(command({Hex(l.fpgaOffset), Hex(l.fpgaErase), Hex(kFpgaRam), Hex(size)}));
            else
                Send(command({Hex(l.rootfsOffset),
                              Hex(RoundUp4k(static_cast<std::uint64_t>(m_nNandSizeMiB) * 1048576u - l.rootfsOffset)),
                              Hex(kRootfsRam), Hex(size)}));
            m_host.ProgressRange(100, u"Erasing");
            m_host.ProgressPos(0);
        }
        EraseProgress();
        if (!answered())
            return false;
        m_host.ProgressFinish();
        if (step.step == kStepWriteKernel)
            m_bootKernelSize = size;
        else if (step.step == kStepWriteFpga)
            m_bootFpgaSize = size;
        return true;
    }
    case kStepRootfsWritten:
        return true;  // the root file system was written by the line before
    case kStepUbootEnd:
        EndRun(step);
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// The shell script.

// A shell step's place in the order the shell script runs (the table's
// order); -1 for a step of no shell script.
int CLoaderScript::ShellPosition(int step)
{
    int at = 0;
    for (const LoaderStep& row : StepTable()) {
        if (row.script != LoaderScriptKind::Shell)
            continue;
        if (row.step == step)
            return at;
        ++at;
    }
    return -1;
}

int CLoaderScript::ShellStepCount()
{
    int count = 0;
    for (const LoaderStep& row : StepTable())
        count += row.script == LoaderScriptKind::Shell ? 1 : 0;
    return count;
}

// An install step runs only for a file fetched whole in this run.
bool CLoaderScript::ShellInstallReady(int step) const
{
    const LoaderStep* row = FindStep(step);
    if (!row || row->needs < 0)
        return true;
    return m_shellFetched.count(row->needs) != 0;
}

// The fetch retry rule. True when the fetch failed for good (the script
// stopped); a resend sets the last step back so the fetch goes out again.
bool CLoaderScript::FetchRetry()
{
    const int row = StepToFileIndex(m_nStep);
    if (row < 0 || m_nStep == kStepFetchRestartScript)
        return false;
    // Only the TFTP server's mark tells that the file arrived whole; without
    // a listening server nothing can arrive, so the prompt alone is no proof.
    const bool prompt = m_strReceived.find(u'#', 1) != std::u16string::npos;
    if (!prompt || ShellFetchSent(row))
        return false;
    if (m_nShellRetries >= 3) {
        StopShell(row, u"");
        return true;
    }
    ++m_nShellRetries;
    m_nLastStep = m_nStep - 1;
    return false;
}

bool CLoaderScript::ShellFetchSent(int row)
{
    if (m_host.RowSent(row))
        return true;
    m_host.Pause(100);
    return m_host.RowSent(row);
}

// A shell run stopped by a failed fetch: nothing more goes to the board.
void CLoaderScript::StopShell(int row, const std::u16string& reason)
{
    Kill(kShellTimer);
    m_nShellRetries = 0;
    m_host.CloseLink();
    m_host.SetStepProgress(0);
    m_strReceived.clear();
    m_host.ShowFetchFailure(m_host.RowName(row), reason);
    DropUpload();
}

bool CLoaderScript::ShellStep(const LoaderStep& step, bool first)
{
    const std::string server = m_host.ServerAddress();
    auto answered = [&] { return AwaitsAnswer(step); };
    auto command = [&](std::initializer_list<std::string> values) { return FillCommand(step.sends, values); };
    // A fetch counts when the shell prompt is back and the server marked the
    // file sent; only a row fetched whole in this run is installed.
    auto fetched = [&](int row) {
        if (!answered() || !m_host.RowSent(row))
            return false;
        m_shellFetched.insert(row);
        return true;
    };
    switch (step.step) {
    case kStepEnterAutostart:
        if (answered())
            return true;
        {
            // The lines go out again on every tick until the prompt comes;
            // a repeat is no sign of life, so the step limit runs from the
            // first of them.
            const std::int64_t since = m_lastActivityMs;
            SendLines(step.sends);
            if (!first)
                m_lastActivityMs = since;
        }
        return false;
    case kStepRemoveArm:
    case kStepRemoveDsp:
    case kStepRemoveConfig:
    case kStepRemoveTools:
    case kStepInstallArm:
    case kStepInstallDsp:
    case kStepInstallConfig:
    case kStepArmExecutable:
        if (first)
            Send(command({RowNameNarrow(step.row)}));
        return answered();
    case kStepFetchArm:
    case kStepFetchDsp:
    case kStepFetchConfig:
    case kStepFetchTools:
        if (first) {
            Send(command({RowNameNarrow(step.row), server}));
            if (step.step == kStepFetchTools)
                m_host.Pause(200);
        }
        return fetched(step.row);
    case kStepUnpackTools:
        if (first) {
            Send(command({RowNameNarrow(step.row)}));
            m_host.ProgressRange(100, u"Decompress");
            m_host.ProgressPos(0);
        }
        m_host.ProgressStep();
        if (!answered())
            return false;
        m_host.ProgressFinish();
        return true;
    case kStepFetchRestartScript: {
        // The restart script is fetched beside the installed one and takes
        // its place only once it is whole.
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(m_host.RowPath(step.row)), ec))
            return true;
        if (first) {
            Send(command({server}));
            return false;
        }
        if (!answered())
            return false;
        if (!ShellFetchSent(step.row)) {
            StopShell(step.row, u"");
            return false;
        }
        m_shellFetched.insert(step.row);
        return true;
    }
    case kStepRestartScriptExecutable:
    case kStepInstallRestartScript:
        if (first)
            Send(command({}));
        return answered();
    case kStepRunRestartScript:
        Send(command({}));
        return true;
    case kStepShellEnd:
        EndRun(step);
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// The configuration check.

void CLoaderScript::GoOnToShell()
{
    m_nStep = kStepEnterAutostart;
    m_nShellRetries = 0;
    m_bShellTickFree = true;
    BeginShell();
    Start(kShellTimer, kShellTickMs);
}

void CLoaderScript::CheckFailed(int timer)
{
    Kill(timer);
    m_nCheckTicks = 0;
    DropUpload();
    if (m_host.Ask("checkconffail"))
        GoOnToShell();
}

bool CLoaderScript::CheckStep(const LoaderStep& step, bool first)
{
    auto answered = [&] { return AwaitsAnswer(step); };
    switch (step.step) {
    // An answer that came by the tick on which the limit ends still counts:
    // only a step whose answer is not there has run out.
    case kStepCheckAutostart:
        if (answered())
            return true;
        if (m_nCheckTicks > step.limit.amount) {
            CheckFailed(kCheckTimer);
            return false;
        }
        ++m_nCheckTicks;
        SendLines(step.sends);
        return false;
    case kStepCheckUpload:
        if (!first && answered())
            return true;
        if (m_nCheckTicks > step.limit.amount) {
            CheckFailed(kCheckTimer);
            return false;
        }
        ++m_nCheckTicks;
        if (first) {
            PrepareUpload();
            Send(FillCommand(step.sends, {m_host.ServerAddress()}));
        }
        return answered();
    case kStepCheckConvert:
        Kill(kCheckTimer);
        m_nCheckTicks = 0;
        ConvertUpload();
        return false;
    default:
        return false;
    }
}

// The board's upload holds the repeater's keys and passwords: it is created
// readable by the owner only before the board sends it (the server writes
// into it and keeps its mode) and removed when the check ends, or, when it
// became the configuration to install, when that run ends.
void CLoaderScript::PrepareUpload()
{
    DropUpload();
    const std::filesystem::path file(UploadPath());
    std::error_code ec;
    std::filesystem::remove(file, ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else
        qCWarning(lcLoaderScript, "cannot create %s", file.string().c_str());
    m_uploadFile = file.u16string();
}

void CLoaderScript::DropUpload(bool keepRow)
{
    if (m_uploadFile.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(m_uploadFile), ec);
    const bool wasRow = m_bUploadIsConfigRow;
    m_uploadFile.clear();
    m_bUploadIsConfigRow = false;
    if (wasRow && !keepRow)
        m_host.UseConfigFile(u"");
}

void CLoaderScript::ConvertUpload()
{
    const std::filesystem::path path(UploadPath());
    std::string bytes;
    if (PlatformReadFile(path.string(), bytes, kLargestUpload) != FileReadFault::None || bytes.empty()) {
        // Nothing arrived (the file made ready for the upload is still
        // empty), or what arrived cannot be read back.
        DropUpload();
        if (m_host.Ask("checkconffail"))
            GoOnToShell();
        return;
    }
    // A UTF-32 mark starts with the UTF-16 one, and a UTF-16 text of an odd
    // byte count was cut: neither is converted (its text would come out
    // wrong) nor installed, and the user is told why.
    const TextFileEncoding encoding = SniffTextFileEncoding(bytes);
    if (encoding == TextFileEncoding::Utf32LittleEndian ||
        (encoding == TextFileEncoding::Utf16LittleEndian && bytes.size() % 2 != 0)) {
        DropUpload();
        m_host.ShowText(CLangText::GetLangString(encoding == TextFileEncoding::Utf32LittleEndian
                                                     ? TextId::LoaderUploadUtf32
                                                     : TextId::LoaderUploadCut),
                        u"");
        if (m_host.Ask("checkconffail"))
            GoOnToShell();
        return;
    }
    if (encoding != TextFileEncoding::Utf16LittleEndian) {
        DropUpload();  // looked at; not installed
        GoOnToShell();
        return;
    }
    if (!m_host.Ask("warnconv")) {
        DropUpload();
        return;
    }
    std::u16string wide;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    const std::string narrow = WideToAnsi(wide);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(narrow.data(), static_cast<std::streamsize>(narrow.size()));
    out.close();
    if (!out) {
        DropUpload();
        if (m_host.Ask("checkconffail"))
            GoOnToShell();
        return;
    }
    m_host.UseConfigFile(path.u16string());
    m_bUploadIsConfigRow = true;
    GoOnToShell();
}

// ---------------------------------------------------------------------------
// The end of a run.

// The run log, then the end-of-run message; a log that could not be
// written is said in it.
void CLoaderScript::ShowRunEnd(bool shell)
{
    std::u16string why;
    if (WriteRunLog(shell, why))
        m_host.ShowTextId(kRunFinishedText, u"");
    else
        m_host.ShowText(CLangText::GetLangString(kRunFinishedText) + u"\n" + why, u"");
}

void CLoaderScript::EndRun(const LoaderStep& step)
{
    if (step.script == LoaderScriptKind::Uboot) {
        Send(std::string(step.sends));
        Kill(kSerialTimer);
        m_nStep = step.next;
        m_strReceived.clear();
        m_host.SetStepProgress(20);
        m_host.CloseLink();
        ShowRunEnd(false);
    } else {
        Kill(kShellTimer);
        m_nStep = step.next;
        m_strReceived.clear();
        m_host.SetStepProgress(16);
        m_nShellRetries = 0;
        ShowRunEnd(true);
        m_host.CloseLink();
        DropUpload();
    }
    m_host.SetStepProgress(0);
}

bool CLoaderScript::WriteRunLog(bool shell, std::u16string& why)
{
    // The folder is made when it is missing (the help promises the log).
    const std::filesystem::path folder(m_host.LogFolder());
    const std::filesystem::path file = folder / std::filesystem::path(RunLogName(shell, std::time(nullptr)));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = FillText(CLangText::GetLangString(TextId::LoaderRunLogFailed),
                       {file.u16string(), AsciiToWide(ec.message())});
        return false;
    }
    std::string bytes;
    bytes.reserve(m_strLog.size() * 2);
    for (char16_t c : m_strLog) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    // Whole or not at all, then read back.
    errno = 0;
    std::string back;
    if (CBaseUtil::WriteBufferToFile(file.u16string(), bytes.data(), static_cast<int>(bytes.size())) !=
            static_cast<int>(bytes.size()) ||
        PlatformReadFile(file.string(), back, bytes.size() + 1) != FileReadFault::None || back != bytes) {
        const int err = errno != 0 ? errno : EIO;
        why = FillText(CLangText::GetLangString(TextId::LoaderRunLogFailed),
                       {file.u16string(), AsciiToWide(std::strerror(err))});
        return false;
    }
    return true;
}
