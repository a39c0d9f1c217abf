#pragma once
// The main frame's device and tool commands: reading and writing the radio or
// the repeater, test, tuning, the download dialogs, the model selection, the
// interface language, the side bar and the help.
//
// The dialogs these commands open are supplied by the components that own
// them: each registers its runner with SetDeviceDialog. A command whose
// dialog has no runner yet does nothing visible.
#include <functional>

class CMainFrame;
class QAction;

// Command ids of the device and tool commands.
namespace DeviceCommandId {
inline constexpr int kReadRadio = 32775;
inline constexpr int kWriteRadio = 32776;
inline constexpr int kTestMode = 32777;
inline constexpr int kTuning = 1420;
inline constexpr int kDeveloperTest = 32806;
inline constexpr int kFirmwareDownload = 32895;
inline constexpr int kLanguageDownload = 33847;
inline constexpr int kPictureDownload = 33848;
inline constexpr int kMptDownload = 33849;
inline constexpr int kStringDownload = 33978;
inline constexpr int kAlarmToneDownload = 34040;
inline constexpr int kBatchDownload = 33968;
inline constexpr int kVoicePromptTool = 33971;
inline constexpr int kSelectModel = 32889;
inline constexpr int kLanguageEnglish = 32772;
inline constexpr int kLanguageChinese = 32773;
inline constexpr int kLanguageRussian = 34037;
inline constexpr int kToggleSideBar = 32828;
inline constexpr int kHelp = 32781;
// Commands that do nothing.
inline constexpr int kInert[] = {32869, 32870, 32900, 33733};
} // namespace DeviceCommandId

// The dialogs the device commands open.
enum class DeviceDialog
{
    ReadWrite,       // argument: 0 read, 1 write
    RepeaterTest,    // repeater model, link connected
    TestMode,        // radio models
    Tuning,
    DeveloperTest,
    RepeaterLoader,  // repeater firmware
    FileLoad,        // argument: the download mode (1 firmware, 2 language,
                     // 4 picture, 5 MPT1327 data, 6 string table, 7 alarm tone)
    BatchDownload,
    VoicePrompt,
};

// Runs a dialog modally on the frame; argument as listed above (0 when the
// dialog takes none).
using DeviceDialogRunner = std::function<void(CMainFrame& frame, int argument)>;

// Installs (empty: removes) the runner of a dialog; answers the previous one.
DeviceDialogRunner SetDeviceDialog(DeviceDialog dialog, DeviceDialogRunner runner);

// Parts of other components the device commands call; each has a default.
struct DEVICE_COMMAND_HOOKS_DATA
{
    // Ends the event loop after a language switch. Default:
    // QCoreApplication::quit.
    std::function<void()> quitApplication;
};
DEVICE_COMMAND_HOOKS_DATA& DeviceCommandHooks();

class CDeviceCommands
{
public:
    // Installs the commands on frame, and the side bar's action.
    static void Install(CMainFrame& frame);

    static void OnReadRadio(CMainFrame& frame);
    static void OnWriteRadio(CMainFrame& frame);
    static void OnTestMode(CMainFrame& frame);
    static void OnFirmwareDownload(CMainFrame& frame);
    static void OnSelectModel(CMainFrame& frame);
    // Switches the interface language (1 English, 0 Chinese, 3 Russian): asks
    // for the restart, runs the save prompt, writes the language and the
    // network settings, and ends the program so that it starts again.
    static void OnLanguage(CMainFrame& frame, int language);
    static void OnToggleSideBar(CMainFrame& frame);
    static void OnHelp(CMainFrame& frame);

    // The checkable side bar entry (objectName "32828"); null before Install.
    static QAction* SideBarAction(const CMainFrame& frame);
};

// Installs every shell command and hook on the main frame: the file
// commands, the device and tool commands and the close-time save prompt.
void InstallShellCommands(CMainFrame& frame);
