/*
 * Binds the device and tool command ids to handlers on the main frame and decides, per command,
 * what has to hold before a dialog opens. Install does the wiring; a handler then looks at whether
 * the program works on a repeater or a radio, checks the link or stores the open pages where
 * needed, and mostly ends in RunDialog. That looks the dialog up in a program-wide map which
 * SetDeviceDialog fills, at the moment of the command, so runners may be registered before or
 * after Install.
 */
#include "shell/DeviceCommands.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsShell.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/MessageBox.h"
#include "repeater/RepeaterData.h"
#include "shell/EditBar.h"
#include "shell/FileCommands.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/MainFrame.h"
#include "shell/RepeaterNetLink.h"
#include "shell/VelkoApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMenuBar>

#include <map>

namespace {

// The FileLoad argument for firmware. It has no row in the route table because OnFirmwareDownload
// first chooses between the repeater's loader and this one.
constexpr int kFileLoadFirmware = 1;

// One command and the dialog call it stands for: choosing kPictureDownload runs FileLoad with 4.
// Five rows share FileLoad and differ only in the argument.
struct DEVICE_DIALOG_ROUTE_DATA
{
    int commandId;
    DeviceDialog dialog;
    int argument;
};

// Commands that only open their dialog (with its argument).
constexpr DEVICE_DIALOG_ROUTE_DATA kDialogRoutes[] = {
    {DeviceCommandId::kTuning, DeviceDialog::Tuning, 0},
    {DeviceCommandId::kDeveloperTest, DeviceDialog::DeveloperTest, 0},
    {DeviceCommandId::kLanguageDownload, DeviceDialog::FileLoad, 2},
    {DeviceCommandId::kPictureDownload, DeviceDialog::FileLoad, 4},
    {DeviceCommandId::kMptDownload, DeviceDialog::FileLoad, 5},
    {DeviceCommandId::kStringDownload, DeviceDialog::FileLoad, 6},
    {DeviceCommandId::kAlarmToneDownload, DeviceDialog::FileLoad, 7},
    {DeviceCommandId::kBatchDownload, DeviceDialog::BatchDownload, 0},
    {DeviceCommandId::kVoicePromptTool, DeviceDialog::VoicePrompt, 0},
};

struct LANGUAGE_ROUTE_DATA
{
    int commandId;
    int language;
};

constexpr LANGUAGE_ROUTE_DATA kLanguageRoutes[] = {
    {DeviceCommandId::kLanguageEnglish, 1},
    {DeviceCommandId::kLanguageChinese, 0},
    {DeviceCommandId::kLanguageRussian, 3},
};

// The map is built on the first call, so a component can register a runner even from a static
// initialiser, whatever order the translation units start in.
std::map<DeviceDialog, DeviceDialogRunner>& DialogRunners()
{
    static std::map<DeviceDialog, DeviceDialogRunner> runners;
    return runners;
}

void RunDialog(CMainFrame& frame, DeviceDialog dialog, int argument = 0)
{
    const auto it = DialogRunners().find(dialog);
    if (it == DialogRunners().end() || !it->second)
        return;
    // A copy: the runner may replace itself.
    const DeviceDialogRunner runner = it->second;
    runner(frame, argument);
}

bool RepeaterMode()
{
    return CFileCommands::IsRepeaterMode();
}

// An unset hook counts as no link, so the repeater write and test then end in the not-connected
// box.
bool LinkConnected()
{
    const MainFrameHooks& hooks = CMainFrame::Hooks();
    return hooks.linkConnected && hooks.linkConnected();
}

// The same box a repeater read shows without a link: what is missing, where
// the link goes and why it is down.
void ShowNotConnected(CMainFrame& frame)
{
    ShowFailure(RepeaterNotConnectedText(&frame), &frame);
}

// FindEditBar accepts only a CEditBar directly under the frame; the fallback takes a dock widget
// of that name at any depth. The result can still be null, which callers check.
QDockWidget* SideBar(const CMainFrame& frame)
{
    if (CEditBar* bar = FindEditBar(frame))
        return bar;
    return frame.findChild<QDockWidget*>(QStringLiteral("EditBar"));
}

} // namespace

// The old entry is erased before the new one goes in, so an empty runner leaves no entry behind. A
// caller can replace a runner for a while and pass the returned one back to restore it.
DeviceDialogRunner SetDeviceDialog(DeviceDialog dialog, DeviceDialogRunner runner)
{
    DeviceDialogRunner previous;
    auto it = DialogRunners().find(dialog);
    if (it != DialogRunners().end()) {
        previous = std::move(it->second);
        DialogRunners().erase(it);
    }
    if (runner)
        DialogRunners()[dialog] = std::move(runner);
    return previous;
}

DEVICE_COMMAND_HOOKS_DATA& DeviceCommandHooks()
{
    static DEVICE_COMMAND_HOOKS_DATA hooks{[] { QCoreApplication::quit(); }};
    return hooks;
}

// The handlers keep only the frame's address, so they must not run after the frame is gone. A
// repeated call adds no second side bar action, because the first is found by its name.
void CDeviceCommands::Install(CMainFrame& frame)
{
    using namespace DeviceCommandId;
    CMainFrame* f = &frame;
    frame.SetCommandHandler(kReadRadio, [f] { OnReadRadio(*f); });
    frame.SetCommandHandler(kWriteRadio, [f] { OnWriteRadio(*f); });
    frame.SetCommandHandler(kTestMode, [f] { OnTestMode(*f); });
    frame.SetCommandHandler(kFirmwareDownload, [f] { OnFirmwareDownload(*f); });
    for (const DEVICE_DIALOG_ROUTE_DATA& route : kDialogRoutes)
        frame.SetCommandHandler(route.commandId, [f, route] {
            // Open pages store before radios are written to, as before a
            // write of the configuration; a refused entry stops it.
            if (route.dialog == DeviceDialog::BatchDownload && !CFileCommands::StoreOpenPages(*f))
                return;
            RunDialog(*f, route.dialog, route.argument);
        });
    frame.SetCommandHandler(kSelectModel, [f] { OnSelectModel(*f); });
    for (const LANGUAGE_ROUTE_DATA& route : kLanguageRoutes)
        frame.SetCommandHandler(route.commandId, [f, language = route.language] { OnLanguage(*f, language); });
    frame.SetCommandHandler(kToggleSideBar, [f] { OnToggleSideBar(*f); });
    frame.SetCommandHandler(kHelp, [f] { OnHelp(*f); });
    for (int id : kInert)
        frame.SetCommandHandler(id, [] {});

    if (SideBarAction(frame) == nullptr) {
        auto* action = new QAction(&frame);
        action->setObjectName(QString::number(kToggleSideBar));
        action->setCheckable(true);
        const QDockWidget* bar = SideBar(frame);
        // isHidden rather than !isVisible: while the frame is not shown yet, its bar is not
        // visible but not hidden either, and the mark has to start on. Without a bar it starts on
        // too.
        action->setChecked(bar == nullptr || !bar->isHidden());
        frame.addAction(action);
        // Triggering flips the mark first; the command decides from the
        // state the mark had before.
        QObject::connect(action, &QAction::triggered, &frame, [f, action](bool checked) {
            // With the bar shown and the mark on, a click turns the mark off and arrives with
            // checked false; this line puts it back on, and the command then hides the bar and
            // clears the mark. setChecked does not emit triggered, so the slot is not entered
            // again.
            action->setChecked(!checked);
            f->OnCommand(kToggleSideBar);
        });
    }
}

QAction* CDeviceCommands::SideBarAction(const CMainFrame& frame)
{
    const QString name = QString::number(DeviceCommandId::kToggleSideBar);
    for (QAction* action : frame.actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void CDeviceCommands::OnReadRadio(CMainFrame& frame)
{
    // For a radio the read/write dialog closes the pages itself.
    if (RepeaterMode())
        frame.CloseAllPages();
    RunDialog(frame, DeviceDialog::ReadWrite, 0);
}

// For a repeater the link comes first; then, if g_pRepeaterIni is set, at least one channel and
// stored pages are needed. With a channel count of 0 the command ends without a message. If
// g_pRepeaterIni is null, both checks are skipped and the dialog opens.
void CDeviceCommands::OnWriteRadio(CMainFrame& frame)
{
    if (RepeaterMode()) {
        if (!LinkConnected()) {
            ShowNotConnected(frame);
            return;
        }
        if (g_pRepeaterIni != nullptr) {
            if (g_RepeaterData.GetChannelCount() <= 0)
                return;
            if (!CFileCommands::StoreOpenPages(frame))
                return;
        }
    } else if (frame.UseNetwork()) {
        // While the frame uses the network, a radio write ends here, with no pages stored and no
        // dialog.
        return;
    } else if (!CFileCommands::StoreOpenPages(frame)) {
        // The write reads the configuration: every open page stores first,
        // and a refused entry stops the write before the dialog opens.
        return;
    }
    RunDialog(frame, DeviceDialog::ReadWrite, 1);
}

void CDeviceCommands::OnTestMode(CMainFrame& frame)
{
    if (!RepeaterMode()) {
        RunDialog(frame, DeviceDialog::TestMode);
        return;
    }
    if (!LinkConnected()) {
        ShowNotConnected(frame);
        return;
    }
    RunDialog(frame, DeviceDialog::RepeaterTest);
}

void CDeviceCommands::OnFirmwareDownload(CMainFrame& frame)
{
    if (RepeaterMode())
        RunDialog(frame, DeviceDialog::RepeaterLoader);
    else
        RunDialog(frame, DeviceDialog::FileLoad, kFileLoadFirmware);
}

void CDeviceCommands::OnSelectModel(CMainFrame& frame)
{
    if (FileCommandHooks().runModelDialog)
        FileCommandHooks().runModelDialog(frame);
}

// Both questions come before the first write, so answering No or breaking off the save prompt
// leaves the settings and the running program as they were.
void CDeviceCommands::OnLanguage(CMainFrame& frame, int language)
{
    PromptMessage question;
    question.text = QString::fromStdU16String(CLangText::GetLangString(TextId::LanguageRestartConfirm));
    question.caption = MessageCaption();
    question.buttons = PromptButtons::YesNo;
    question.icon = PromptIcon::Question;
    question.parent = &frame;
    if (UserPrompts().Message(question) != PromptResult::Yes)
        return;
    // The restart must not lose an unsaved configuration: the same prompt as
    // New and Open; a save chosen and not done keeps the program running.
    if (!CFileCommands::RunSavePrompt(frame))
        return;
    CSettings::WriteIniInt(u"language", u"language", language);
    CFileCommands::WriteLastFilePath();
    frame.WriteNetworkSettings();
    // Set before the event loop is told to quit, so the request already stands when the loop
    // returns.
    g_RestartRequested = 1;
    // The frame goes without its close handling: its questions were asked.
    g_MainFrameClosing = true;
    frame.hide();
    if (DeviceCommandHooks().quitApplication)
        DeviceCommandHooks().quitApplication();
}

// One value read at the start drives the bar, the action and the menu entries, so all of them end
// in the same state even if their marks differed before.
void CDeviceCommands::OnToggleSideBar(CMainFrame& frame)
{
    QAction* action = SideBarAction(frame);
    QDockWidget* bar = SideBar(frame);
    // The bar's own state decides; without a bar, the mark.
    const bool shown = bar != nullptr ? !bar->isHidden() : (action != nullptr && action->isChecked());
    if (bar != nullptr)
        bar->setVisible(!shown);
    if (action != nullptr)
        action->setChecked(!shown);
    // The menu's entry carries the same mark.
    for (QAction* entry : FindMenuActions(*frame.menuBar(), DeviceCommandId::kToggleSideBar)) {
        if (entry->isCheckable())
            entry->setChecked(!shown);
    }
}

void CDeviceCommands::OnHelp(CMainFrame&)
{
    ShowHelpTopic(HelpTopicOfClass("CMainFrame"));
}

void InstallShellCommands(CMainFrame& frame)
{
    CFileCommands::Install(frame);
    CDeviceCommands::Install(frame);
}
