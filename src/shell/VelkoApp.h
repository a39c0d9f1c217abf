#pragma once
// CVelkoApp: the program's life. Start-up restores the radio selection and
// the last configuration file from "system.ini", creates the main frame and
// shows it; shut-down writes the radio selection back and, after a change of
// language, starts the program again.
#include "common/LargeBlock.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CMainFrame;
class CMachineData;

// The program's version text; g_strVersionNumber holds it without its letter.
inline constexpr char16_t kVersionText[] = u"V2.53";

// The version without its leading letter ("2.53"); set at start-up.
extern std::u16string g_strVersionNumber;
// True when the marker "AirProtocol.txt" (or its module entry) is present.
extern bool g_bAirProtocol;
// Set by the language commands; read at exit to start the program again.
extern int g_RestartRequested;
// Background colour of every page and dialog (0xRRGGBB).
extern std::uint32_t g_BkColor;

// Starts a program. The restart after a change of language goes through it,
// so tests record the start instead of running anything.
class IProgramLauncher
{
public:
    virtual ~IProgramLauncher() = default;
    // Starts program (an absolute path) with arguments, detached; false when
    // it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

class CVelkoApp
{
public:
    CVelkoApp();
    ~CVelkoApp();
    CVelkoApp(const CVelkoApp&) = delete;
    CVelkoApp& operator=(const CVelkoApp&) = delete;

    // Start-up; true when the main window is up. Needs a QApplication.
    bool InitInstance();
    // Shut-down after the event loop ended; answers exitCode.
    int ExitInstance(int exitCode = 0);
    // InitInstance, the event loop, ExitInstance: main()'s whole work.
    int Run();

    // The About box, modal.
    void OnAppAbout();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    // The launcher of the restart (null: the one that starts processes). The
    // caller keeps ownership.
    void SetLauncher(IProgramLauncher* launcher) { m_pLauncher = launcher; }

    // Start-up steps on "system.ini" in g_AppDir: language offset, air
    // protocol marker, radio selection (checked against its kind).
    static void ReadStartupSettings();
    // Start-up step on the last configuration file of "system.ini": loads it
    // into g_pMachineData, or the defaults of the selected model when it
    // cannot be used; sets g_CurrentFilePath.
    static void RestoreLastConfiguration();

private:
    LargeBlockPtr<CMachineData> m_pOwnedData;  // when start-up created it
    std::unique_ptr<CMainFrame> m_pMainFrame;
    IProgramLauncher* m_pLauncher = nullptr;
};
