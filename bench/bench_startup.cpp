// Start-up time of the program under the offscreen platform: a process is
// started and runs CVelkoApp::InitInstance (default configuration, a program
// folder without settings) until the main frame is shown and the event queue
// is idle; it then reports and ends. Beside it, processes started the same
// way (same binary, same libraries) show a window maximized and bring it to
// idle: a bare QMainWindow, and a QMainWindow showing one line of text in
// the program's interface font. The first text drawn starts the font system
// (the fonts found, a face loaded, its glyphs made), which the program pays
// as any window with text does. The time is the parent's wall time from the
// start of the process to the report. The three are started in turn within
// each round, in an order that changes from round to round; the figures are
// medians. In the same run the in-process times (start-up after the
// application object exists) are printed too. One "name: value" line per
// figure: startup_ratio (the program against the bare window) and
// startup_ratio_text (against the window with text, the goal figure).
#include "BenchMode.h"

#include "common/Globals.h"
#include "common/controls/UiGlobals.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "shell/MainFrame.h"
#include "shell/VelkoApp.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const int kRounds = BenchRuns(15);

// Runs the event loop until it has nothing left to do: a zero timer fires
// only once the queue has been worked off.
void RunUntilIdle()
{
    QCoreApplication::sendPostedEvents();
    bool idle = false;
    QTimer::singleShot(0, [&idle] { idle = true; });
    while (!idle)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents();
}

void Dispose()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double TimeProgram()
{
    QElapsedTimer timer;
    timer.start();
    double elapsed = 0;
    {
        CVelkoApp app;
        if (!app.InitInstance()) {
            std::fprintf(stderr, "start-up failed\n");
            std::exit(1);
        }
        RunUntilIdle();
        elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        g_bConfigModified = false;
        g_ReadNotSaved = false;
        app.MainFrame()->close();
        app.ExitInstance(0);
    }
    g_pMachineData = nullptr;
    Dispose();
    return elapsed;
}

// The window of the baselines, shown maximized: bare, or showing one line
// of text in the interface font the program gives its pages.
void ShowWindow(QMainWindow& window, bool withText)
{
    if (withText) {
        InitUiFont();
        auto* line = new QLabel(QStringLiteral("Channel 1  438.5000 MHz"), &window);
        line->setFont(g_UiFont);
        window.setCentralWidget(line);
    }
    window.resize(1024, 740);
    window.showMaximized();
}

double TimeWindow(bool withText)
{
    QElapsedTimer timer;
    timer.start();
    double elapsed = 0;
    {
        QMainWindow window;
        ShowWindow(window, withText);
        RunUntilIdle();
        elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    Dispose();
    return elapsed;
}

// Child mode: start, bring to idle, report on stdout, end without the
// shut-down (which is not part of the figure).
int RunChild(int argc, char** argv, const char* mode)
{
    QApplication application(argc, argv);
    if (std::strcmp(mode, "program") == 0) {
        RegisterAllPages();
        auto* app = new CVelkoApp;
        if (!app->InitInstance())
            return 1;
        RunUntilIdle();
    } else {
        auto* window = new QMainWindow;
        ShowWindow(*window, std::strcmp(mode, "text") == 0);
        RunUntilIdle();
    }
    std::fputs("idle\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}

// Milliseconds from starting self in child mode until it reports idle.
double TimeProcess(const char* self, const char* mode)
{
    int fds[2];
    if (::pipe(fds) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(mode), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", self);
        std::exit(1);
    }
    ::close(fds[1]);
    std::string reply;
    char buffer[64];
    ssize_t n = 0;
    while (reply.find('\n') == std::string::npos && (n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        reply.append(buffer, static_cast<std::size_t>(n));
    const auto end = std::chrono::steady_clock::now();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (reply.rfind("idle", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s start did not come up\n", mode);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, argv[2]);

    // The children start in the program folder made here. Its language file
    // is dated back: an installed file is not one changed a moment ago (such
    // a file is read afresh on every text, which no user's file is).
    ProgramFolder folder(RADIO_RESOURCES_DIR);
    {
        std::error_code ec;
        const auto language = folder.Path() / "language(005).sys";
        std::filesystem::last_write_time(
            language, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1), ec);
    }
    std::string selfPath = argv[0];
    {
        char resolved[4096] = {};
        const ssize_t n = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
        if (n > 0)
            selfPath.assign(resolved, static_cast<std::size_t>(n));
    }

    // One of each first: the libraries come into the page cache.
    const char* const modes[] = {"program", "bare", "text"};
    for (const char* mode : modes)
        TimeProcess(selfPath.c_str(), mode);
    std::vector<double> process[3];
    for (int round = 0; round < kRounds; ++round) {
        // Each start goes first, second and third in turn.
        for (int i = 0; i < 3; ++i) {
            const int which = (round + i) % 3;
            process[which].push_back(TimeProcess(selfPath.c_str(), modes[which]));
        }
    }

    // In-process: after the application object exists.
    QApplication application(argc, argv);
    RegisterAllPages();
    TimeWindow(false);
    TimeWindow(true);
    TimeProgram();
    std::vector<double> programIn;
    std::vector<double> bareIn;
    std::vector<double> textIn;
    for (int round = 0; round < kRounds; ++round) {
        programIn.push_back(TimeProgram());
        bareIn.push_back(TimeWindow(false));
        textIn.push_back(TimeWindow(true));
    }

    const double programMs = Median(process[0]);
    const double bareMs = Median(process[1]);
    const double textMs = Median(process[2]);
    std::printf("startup_program_process_ms: %.3f\n", programMs);
    std::printf("startup_bare_window_process_ms: %.3f\n", bareMs);
    std::printf("startup_text_window_process_ms: %.3f\n", textMs);
    std::printf("startup_program_in_process_ms: %.3f\n", Median(programIn));
    std::printf("startup_bare_window_in_process_ms: %.3f\n", Median(bareIn));
    std::printf("startup_text_window_in_process_ms: %.3f\n", Median(textIn));
    std::printf("startup_ratio: %.2f\n", programMs / bareMs);
    std::printf("startup_ratio_text: %.2f\n", programMs / textMs);
    return 0;
}
