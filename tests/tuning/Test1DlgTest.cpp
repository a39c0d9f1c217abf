// The developer dialog: command 32806 runs it, it ends at once with OK and
// leaves the configuration as it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstring>
#include <memory>
#include <vector>

#include "pages/PageCatalog.h"
#include "shell/DeviceCommands.h"
#include "shell/MainFrame.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "tuning/Test1Dlg.h"
#include "tuning/TuningFixture.h"
#include "tuning/TuningPages.h"

namespace {

using namespace tuning_test;

// Runs two shell commands through a real main frame and checks the dialogs they bring up, using
// the bytes of the test frequencies and radio information to show that the developer command
// changes neither. The frame tests swap the device dialog runners and register the tuning page
// library before the frame exists, and put the runners, the registration and g_MainFrameClosing
// back afterwards, so that later tests are not affected.
std::vector<std::uint8_t> Bytes(const CMachineData& md)
{
    std::vector<std::uint8_t> out(sizeof md.m_TestFrequencies + sizeof md.m_RadioInfo);
    std::memcpy(out.data(), &md.m_TestFrequencies, sizeof md.m_TestFrequencies);
    std::memcpy(out.data() + sizeof md.m_TestFrequencies, &md.m_RadioInfo, sizeof md.m_RadioInfo);
    return out;
}

TEST(Test1Dlg, AcceptsAsSoonAsItOpens)
{
    LanguageScope language;
    // Nothing here closes the dialog, so Run returns only if the dialog accepts itself.
    EXPECT_EQ(CTest1Dlg::Run(nullptr), QDialog::Accepted);
}

TEST(Test1Dlg, Command32806ReturnsAtOnceAndChangesNothing)
{
    LanguageScope language;
    ScriptedPrompts prompts;
    ConfigScope config;
    const bool closing = g_MainFrameClosing;
    const DeviceDialogRunner previous = SetDeviceDialog(DeviceDialog::DeveloperTest, {});
    CPageRegistry::Instance().Register(kTuningPageLibrary);
    const std::vector<std::uint8_t> before = Bytes(config.md());
    {
        CMainFrame frame;
        InstallShellCommands(frame);
        EXPECT_TRUE(frame.OnCommand(DeviceCommandId::kDeveloperTest));
        EXPECT_FALSE(frame.PageHost()->IsPageOpen("CTestFrequencyFrm"));
    }
    // Deferred deletions normally wait for an event loop; sending them here finishes them before
    // the closing flag is put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_MainFrameClosing = closing;
    EXPECT_EQ(Bytes(config.md()), before);
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_TRUE(prompts.Questions().empty());
    SetDeviceDialog(DeviceDialog::DeveloperTest, previous);
    CPageRegistry::Instance().Unregister("CTestFrequencyFrm");
}

TEST(TuningCommand, Command1420RunsTheTuningTable)
{
    LanguageScope language;
    ScriptedPrompts prompts;
    ConfigScope config;
    const bool closing = g_MainFrameClosing;
    const DeviceDialogRunner previousTuning = SetDeviceDialog(DeviceDialog::Tuning, {});
    const DeviceDialogRunner previousDeveloper = SetDeviceDialog(DeviceDialog::DeveloperTest, {});
    CPageRegistry::Instance().Register(kTuningPageLibrary);
    QString opened;
    {
        CMainFrame frame;
        InstallShellCommands(frame);
        // The timer must be set before the command, which blocks while the table is open modally.
        // It fires in the dialog's own event loop, notes the name and rejects the dialog, so
        // OnCommand can return.
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->reject();
            }
        });
        EXPECT_TRUE(frame.OnCommand(DeviceCommandId::kTuning));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_MainFrameClosing = closing;
    // The name stays empty unless a modal dialog was open when the timer fired, so a command that
    // opened nothing fails here.
    EXPECT_EQ(opened, "CTunningGridDlg");
    EXPECT_TRUE(prompts.Questions().empty());
    SetDeviceDialog(DeviceDialog::Tuning, previousTuning);
    SetDeviceDialog(DeviceDialog::DeveloperTest, previousDeveloper);
    CPageRegistry::Instance().Unregister("CTestFrequencyFrm");
}

} // namespace
