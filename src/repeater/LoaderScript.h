#pragma once
// The firmware loader's console scripts: named steps run one tick at a time
// by the loader dialog's timers, each sending a command line to the
// repeater board's console and watching the text that comes back.
//
//   timer 1  (1000 ms): the U-Boot serial console script, steps 20..40;
//   timer 2  (500 ms):  the Linux shell script over telnet, steps 50..66
//                       (and 71, 72);
//   timer 21 (500 ms):  the configuration check, steps 67..69, which hands
//                       over to the shell script.
//
// What every step waits for, what it sends and where it goes next is one
// table, loader_script::StepTable() (in LoaderScript.cpp); the code of a
// step fills in the command's values and says what the answer means.
//
// The engine holds the script state and runs the ticks; everything it needs
// of the dialog (check boxes, the console link, timers, message boxes,
// progress displays, the file table, the address controls) is the
// ILoaderScriptHost interface, so the scripts run without a window in tests.
// Every call happens on the window thread.
//
// A step looks at the console text received since its command went out; on
// the U-Boot console, which echoes every line it reads, only at what follows
// that echo (a prompt printed twice, or late, is no answer to a line the
// board has not read, and no line goes out while the board still runs the
// last one). A step that completes consumes that text only up to the end of
// what it matched; the next step starts from the rest (the banner that came with a
// restart's "resetting" is there for the step that waits for it). Every
// step of the U-Boot and shell scripts has a time limit counted from the
// board's last sign of life; when it passes the run stops with a message.
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

// Check boxes of the file rows, and the "Environment" box.
enum : int
{
    kBoxUbl = 3401,
    kBoxUboot = 3402,
    kBoxKernel = 3403,
    kBoxFpga = 3404,
    kBoxJffs2 = 3405,
    kBoxArm = 3406,
    kBoxDsp = 3407,
    kBoxConfig = 3408,
    kBoxTools = 3409,
    kBoxEnvironment = 3410,
};

// Rows of the loader's file table.
enum : int
{
    kRowUbl = 0,
    kRowUboot = 1,
    kRowKernel = 2,
    kRowFpga = 3,
    kRowJffs2 = 4,
    kRowArm = 5,
    kRowDsp = 6,
    kRowConfig = 7,
    kRowTools = 8,
    kRowRestartScript = 9,
    kLoaderRows = 10,
};

enum : int
{
    kSerialTimer = 1,
    kShellTimer = 2,
    kCheckTimer = 21,
    kLogViewTimer = 11,
};

class ILoaderScriptHost
{
public:
    virtual ~ILoaderScriptHost() = default;
    virtual bool IsBoxChecked(int box) = 0;
    // Sends a line on the current console link (serial port or telnet):
    // its length, or 0 when nothing was sent.
    virtual int SendLine(const std::string& text) = 0;
    virtual bool IsLinkReady() = 0;
    virtual void CloseLink() = 0;
    virtual void StartTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    // Modal messages (timer ticks go on while they are open).
    virtual void ShowText(const std::u16string& text, const std::u16string& caption) = 0;
    virtual void ShowTextId(int textId, const std::u16string& caption) = 0;
    // A fetch that failed: the file's name and what the board said (empty
    // when the board said nothing that explains it).
    virtual void ShowFetchFailure(const std::u16string& file, const std::u16string& reason) = 0;
    // A Yes/No question with the text of a language key ("warning" caption).
    virtual bool Ask(const char* key) = 0;
    // The dialog's step bar.
    virtual void SetStepProgress(int position) = 0;
    // The small progress window (shown by its range, hidden by Finish).
    virtual void ProgressRange(int range, const std::u16string& caption) = 0;
    virtual void ProgressPos(int position) = 0;
    virtual void ProgressStep() = 0;
    virtual void ProgressFinish() = 0;
    virtual void Pause(int ms) = 0;
    // The file table.
    virtual std::u16string RowName(int row) = 0;
    virtual std::u16string RowPath(int row) = 0;
    virtual bool RowSent(int row) = 0;
    virtual bool TftpReady() = 0;
    // A converted configuration becomes the configuration row: its path
    // shown, its box checked. An empty path empties the row again.
    virtual void UseConfigFile(const std::u16string& path) = 0;
    // The address controls (dotted text), the server address and the MAC
    // address ("11:22:33:44:55:66"); ShowMac fills the six MAC edits.
    virtual std::string RepeaterAddress() = 0;
    virtual std::string ServerAddress() = 0;
    virtual std::string Gateway() = 0;
    virtual std::string Mask() = 0;
    virtual std::string MacText() = 0;
    virtual void ShowMac(const std::array<std::u16string, 6>& pairs) = 0;
    // The folder of the run logs ("log" in the program folder); the run log
    // makes it when it is missing.
    virtual std::u16string LogFolder() = 0;
    // What the running script waits for and how long is left, updated on
    // every tick (empty once no script runs).
    virtual void ShowWait(const std::u16string& text) = 0;
    // A steady clock in milliseconds, and a count that grows while a TFTP
    // transfer moves (the shell steps' time limit counts from the last sign
    // of life).
    virtual std::int64_t NowMs();
    virtual std::uint64_t TransferActivity() { return 0; }
};

// A NAND layout of the board (RAM addresses are the same in both).
struct NAND_LAYOUT_DATA
{
    std::uint32_t kernelOffset;
    std::uint32_t fpgaOffset;
    std::uint32_t rootfsOffset;
    std::uint32_t kernelErase;
    std::uint32_t fpgaErase;
};

namespace loader_script {

// The steps, by their numbers (the skip table, the progress bars and the
// run's idle state name them so).
enum StepNumber : int
{
    // Not timer steps: the boot loader page's flasher choices.
    kStepFlashUbl = 2,
    kStepFlashUboot = 3,
    // The U-Boot serial console script.
    kStepCatchBoot = 20,
    kStepUbootPrompt = 21,
    kStepPrintEnv = 22,
    kStepBootcmdLater = 23,
    kStepSetBootargs = 24,
    kStepSetServerIp = 25,
    kStepSetIpAddr = 26,
    kStepSetEthAddr = 27,
    kStepSaveEnv = 28,
    kStepResetForEnv = 29,
    kStepStopAutoboot = 30,
    kStepFetchKernel = 31,
    kStepKernelBootcmd = 32,
    kStepWriteKernel = 33,
    kStepFetchFpga = 34,
    kStepFpgaBootcmd = 35,
    kStepWriteFpga = 36,
    kStepFetchRootfs = 37,
    kStepWriteRootfs = 38,
    kStepRootfsWritten = 39,
    kStepUbootEnd = 40,
    kStepUbootDone = 41,  // a finished U-Boot run rests here
    // The shell script.
    kStepEnterAutostart = 50,
    kStepRemoveArm = 51,
    kStepRemoveDsp = 52,
    kStepRemoveConfig = 53,
    kStepFetchArm = 54,
    kStepFetchDsp = 55,
    kStepFetchConfig = 56,
    kStepInstallArm = 57,
    kStepInstallDsp = 58,
    kStepInstallConfig = 59,
    kStepRemoveTools = 60,
    kStepFetchTools = 61,
    kStepUnpackTools = 62,
    kStepArmExecutable = 63,
    kStepFetchRestartScript = 64,
    kStepRunRestartScript = 65,
    kStepShellEnd = 66,
    kStepShellDone = 67,  // a finished shell run rests here (no shell step)
    kStepRestartScriptExecutable = 71,
    kStepInstallRestartScript = 72,
    // The configuration check.
    kStepCheckAutostart = 67,
    kStepCheckUpload = 68,
    kStepCheckConvert = 69,
};

enum class LoaderScriptKind : std::uint8_t
{
    Uboot,  // timer 1
    Shell,  // timer 2
    Check,  // timer 21
};

// How long a step may wait for its answer.
struct StepLimit
{
    enum Kind : std::uint8_t
    {
        None,     // no limit (the step completes or ends the run on its first tick)
        Silence,  // ms without a sign of life from the board (the script's own limit, which the dialog may set)
        Ticks,    // ticks of the step's timer; one more stops the step
    };
    Kind kind;
    int amount;
};

// The default silence limits of a U-Boot and a shell step.
constexpr int kUbootSilenceMs = 60000;
constexpr int kShellSilenceMs = 30000;
// How long the shell and the check wait for the telnet link to log in (the
// shell's prompt after the login) before the run stops.
constexpr int kLoginLimitMs = 30000;
// The period of the timers of the shell script and the configuration check.
constexpr int kShellTickMs = 500;

// One step of a script.
struct LoaderStep
{
    int step;
    LoaderScriptKind script;
    // A text that must come before the step sends its command (empty: the
    // command goes out on the step's first tick).
    std::u16string_view cue;
    // The answer that completes the step, or either of two (empty: the step
    // completes once its command went out, or on its own rule).
    std::u16string_view awaits;
    std::u16string_view orAwaits;
    // The command: %1, %2, ... are the values the step's code fills in;
    // "\n" separates lines that go out one by one (it is never sent).
    std::string_view sends;
    // The file-table row the command names (-1: none), and whether the step
    // fetches that row's file by TFTP.
    int row;
    bool fetches;
    // The row whose file must have arrived whole in this run for the step to
    // act (-1: none); without it the step does nothing.
    int needs;
    // Where the step goes when it completes, and where else it may go
    // (a failed check on to the shell script; 0: nowhere else).
    int next;
    int orElse;
    StepLimit limit;
};

// Every step of the three scripts, each script in the order it runs (a
// number belongs to one script only).
std::span<const LoaderStep> StepTable();
// The step's row of the table; nullptr for a number no script has.
const LoaderStep* FindStep(int step);

constexpr std::uint32_t kKernelRam = 0xc0700000;
constexpr std::uint32_t kFpgaRam = 0xc0200000;
constexpr std::uint32_t kRootfsRam = 0xc0000000;
extern const NAND_LAYOUT_DATA kLayoutA;
extern const NAND_LAYOUT_DATA kLayoutB;

// The file-table row whose file a step fetches; -1 for none.
int StepToFileIndex(int step);
// The row box of a step in the skip table; 0 when the step has none.
int StepBox(int step);
// Bytes rounded up to a multiple of 4096.
std::uint32_t RoundUp4k(std::uint64_t bytes);
// The U-Boot release of a banner (" R" and three digits, then a blank); -1
// when the banner has none.
int UbootRelease(std::u16string_view banner);
// Layout B for a release above 4 or even, A for an odd one up to 4 or none.
bool IsLayoutB(int release);
// The NAND size of the banner's "NAND:" line in MiB ("GiB" counts 1024 MiB);
// -1 when the line gives another unit or no number.
int NandSizeMiB(std::u16string_view banner);
// The size of a bootcmd's "nand read.e" (its third number, hexadecimal),
// searched from position from on; fallback when any of it is missing.
std::uint32_t BootcmdReadSize(std::u16string_view bootcmd, std::size_t from, std::uint32_t fallback);
// The erase progress of U-Boot's "xx% complete" lines; -1 when none.
int ErasePercent(std::u16string_view text);
// The run log's file name: "log" or "log_app", the local time, ".ini".
std::u16string RunLogName(bool shell, std::int64_t unixTime);
// The byte count of U-Boot's "Bytes transferred = N" line; -1 when the text
// has none.
long long BytesTransferred(std::u16string_view text);

}  // namespace loader_script

class CLoaderScript
{
public:
    explicit CLoaderScript(ILoaderScriptHost& host) : m_host(host) {}

    // Starts a script at its first step (20, 50 or 67) on its timer.
    void StartSerial();
    void StartShell();
    void StartCheck();
    // One tick of timer 1, 2 or 21.
    void OnTimer(int id);
    // Console text arrived.
    void OnConsoleText(std::u16string_view text);
    // The file the current step fetches by TFTP has this name.
    bool IsExpectedTftpFile(std::u16string_view name);
    // The configuration check waits for the board's upload.
    bool AwaitsUpload() const { return m_bCheckRunning && m_nStep == loader_script::kStepCheckUpload; }
    bool IsStepSkipped(int step);

    int Step() const { return m_nStep; }
    int LastStep() const { return m_nLastStep; }
    const std::u16string& Received() const { return m_strReceived; }
    const std::u16string& Log() const { return m_strLog; }
    void ClearLog() { m_strLog.clear(); }
    bool LayoutB() const { return m_bUbootLayoutB; }
    int NandMiB() const { return m_nNandSizeMiB; }
    // The uploaded configuration's path (the ARM row's path and a suffix).
    std::u16string UploadPath();
    // Removes the uploaded configuration when the check created it and it is
    // still on disk (it holds the repeater's keys and passwords); a converted
    // one that became the configuration row leaves the row too, unless
    // keepRow (the dialog is closing).
    void DropUpload(bool keepRow = false);
    // The serial console went away: a U-Boot run stops (message text given).
    void SerialLinkLost(const std::u16string& message);
    // The telnet link could not be made: the shell script and the check stop
    // (the host tells the user why).
    void TelnetFailed();
    // How long a shell step may go without a sign of life from the board
    // (console text or TFTP progress) before the run stops; 0: no limit.
    void SetShellStepLimit(int ms) { m_nShellStepLimitMs = ms; }
    // The same for a U-Boot step; the run then stops with a message naming
    // the text the step waited for.
    void SetSerialStepLimit(int ms) { m_nSerialStepLimitMs = ms; }
    // How long the shell and the check wait for the telnet link's login.
    void SetLoginLimit(int ms) { m_nLoginLimitMs = ms; }
    // What the script waits for now and how long is left (empty when no
    // script runs or nothing is awaited), as the host is shown it.
    std::u16string WaitText();

private:
    int Send(const std::string& text);
    int Send(const std::u16string& text);
    // Whether the board's answer to the last line sent holds the text.
    bool Contains(std::u16string_view what);
    // Where in the received text the answer to the last line sent begins:
    // after the board's echo of it on the U-Boot console (at 0 elsewhere, and
    // after a bare Enter); npos while the echo has not come, so that a
    // prompt printed twice or a late piece of an earlier answer never
    // stands for the answer of this line.
    std::size_t AnswerFrom();
    // That answer (empty while the echo has not come).
    std::u16string_view Answer();
    // The text a step waits for: true when it is in the received text, which
    // the step, once complete, consumes up to the end of that text.
    bool Awaits(std::u16string_view what);
    // A step completed: the received text it matched goes, the rest is the
    // next step's.
    void ConsumeMatched();
    // True when the board gave no sign of life (console text, TFTP
    // progress, a command sent) for longer than limitMs (0: no limit).
    bool LimitPassed(int limitMs);
    bool SerialTimedOut();

    void SerialTick();
    void ShellTick();
    void CheckTick();
    bool SerialError();
    bool CheckTftpError(int timer);
    bool SerialStep(const loader_script::LoaderStep& step, bool first);
    bool CatchBoot(const loader_script::LoaderStep& step);
    bool SerialSkipped(int step) const;
    void TakeBootSizes();
    std::string BootcmdLine(const loader_script::LoaderStep& step, std::uint32_t kernelSize,
                            std::uint32_t fpgaSize) const;
    bool ShellStep(const loader_script::LoaderStep& step, bool first);
    void BeginShell();
    static int ShellPosition(int step);
    static int ShellStepCount();
    // Where a step goes when it completes or is skipped.
    static int NextStep(int step);
    static bool IsStepOf(int step, loader_script::LoaderScriptKind script);
    int SilenceLimitMs() const;
    bool AwaitsAnswer(const loader_script::LoaderStep& step);
    void SendLines(std::string_view lines);
    bool ShellInstallReady(int step) const;
    bool ShellTimedOut();
    bool FetchRetry();
    int SerialFetch(const loader_script::LoaderStep& step);
    void StopSerial(const std::u16string& file, const std::u16string& reason);
    void EndSerialRun();
    void StopShell(int row, const std::u16string& reason);
    bool ShellFetchSent(int row);
    void PrepareUpload();
    bool CheckStep(const loader_script::LoaderStep& step, bool first);
    void CheckFailed(int timer);
    void GoOnToShell();
    void ConvertUpload();
    void EraseProgress();
    void EndRun(const loader_script::LoaderStep& step);
    void Start(int timer, int periodMs);
    void Kill(int timer);
    void ShowWaiting();
    // The telnet link is not logged in: the tick ends here (true), and the
    // script stops, saying so, once the login has been waited for longer
    // than its limit (LoginTimedOut).
    bool AwaitingLogin(int timer, bool& tickFree);
    bool LoginTimedOut(int timer);
    // The run log of the whole console text; false (and why) when it could
    // not be written.
    bool WriteRunLog(bool shell, std::u16string& why);
    void ShowRunEnd(bool shell);
    std::string RowNameNarrow(int row);
    std::uint32_t RowSize(int row);
    // The size to erase and write for the image of an erase or write step:
    // what its fetch step brought in this run, rounded up; 0 for nothing.
    std::uint32_t Fetched(const loader_script::LoaderStep& step) const;
    const NAND_LAYOUT_DATA& Layout() const;

    // How long a U-Boot fetch that ended at the prompt waits for the TFTP
    // server's mark of the file sent.
    static constexpr std::int64_t kFetchMarkGraceMs = 3000;

    ILoaderScriptHost& m_host;
    int m_nStep = 0;
    int m_nLastStep = 0;
    // The console text since the last command sent, less what completed
    // steps matched: text that follows a step's match is the next step's.
    std::u16string m_strReceived;
    std::size_t m_nMatchEnd = 0;         // the end of the current step's match (0: none)
    std::u16string m_awaited;            // what the current step waits for
    std::u16string m_strLog;
    bool m_bSerialTickFree = true;
    bool m_bShellTickFree = true;
    bool m_bCheckTickFree = true;
    bool m_bCheckRunning = false;  // timer 21 runs
    int m_nShellRetries = 0;
    int m_nCheckTicks = 0;
    bool m_bUbootLayoutB = false;
    int m_nNandSizeMiB = 0;
    std::u16string m_strUbootEnv;
    std::int64_t m_fetchMarkWaitSince = -1;  // a finished U-Boot fetch waits for the server's mark since (-1: not)
    std::array<long long, kLoaderRows> m_fetchedBytes{};  // bytes U-Boot fetched, per row
    std::set<int> m_serialBoxes;                          // a U-Boot run's boxes, taken at its start
    std::array<long long, kLoaderRows> m_startSize{};     // ...and its files' sizes (-1: none)
    std::uint32_t m_bootKernelSize = 0;  // the sizes the board's saved boot command reads
    std::uint32_t m_bootFpgaSize = 0;
    std::set<int> m_shellFetched;        // rows a shell run fetched whole
    int m_nShellStepLimitMs = loader_script::kShellSilenceMs;   // a shell step's time without a sign of life
    int m_nSerialStepLimitMs = loader_script::kUbootSilenceMs;  // ...and a U-Boot step's
    bool m_bAutobootStopped = false;     // stopping the autoboot sent its Enter and waits for the prompt
    std::int64_t m_lastActivityMs = 0;   // the last command sent, console text or transfer progress
    std::uint64_t m_lastTransfer = 0;
    std::string m_lastSent;              // the last line sent
    bool m_bEchoAwaited = false;         // ...went to U-Boot, which echoes it
    std::size_t m_nAnswerFrom = 0;       // where its answer begins in m_strReceived (npos: no echo yet)
    std::u16string m_uploadFile;         // the upload the check created, while it is on disk
    bool m_bUploadIsConfigRow = false;   // ...and it became the configuration row
    std::set<int> m_running;             // the script timers started and not killed
    int m_nLoginLimitMs = loader_script::kLoginLimitMs;
    std::int64_t m_loginWaitSince = -1;  // a tick found the telnet link not logged in since (-1: it is)
};
