// The device commands open the radio link's dialogs in the right mode.
#include "common/Globals.h"
#include "radiolink/CVBTDlg.h"
#include "radiolink/FileLoadDlg.h"
#include "radiolink/MulProgramDlg.h"
#include "radiolink/RWDlg.h"
#include "shell/DeviceCommands.h"
#include "shell/LinkDialogs.h"
#include "shell/MainFrame.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <string>

namespace {

// Sends device commands to a real CMainFrame and checks which modal dialog each one brings up. A
// test calls OpenedBy, which queues an inspection, issues the command and then hands back the
// dialog that the inspection found. The inspection runs while the dialog is still open and copies
// its class, direction or mode into locals of the test, which are compared once the command has
// returned. SetUp has to install the commands and the link dialogs on the frame before a test
// sends anything.
class LinkDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_AppDir = m_Dir.Wide();
        g_nRadioKind = 0;
        g_strRadioModel = u"QV465";
        m_Frame = std::make_unique<CMainFrame>();
        CDeviceCommands::Install(*m_Frame);
        InstallLinkDialogs(*m_Frame);
    }
    void TearDown() override
    {
        m_Frame.reset();
        g_AppDir = m_SavedDir;
    }

    // Runs command id and answers what the modal dialog it opened is, then
    // closes that dialog.
    QDialog* OpenedBy(int commandId, const std::function<void(QDialog*)>& check)
    {
        QDialog* seen = nullptr;
        // Queued before the command because a modal dialog keeps OnCommand from returning; the
        // zero delay lets the inspection run in the dialog's own event loop. It captures locals by
        // reference, so it must run before OpenedBy returns.
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (seen != nullptr) {
                check(seen);
                // Ends the dialog's loop so that OnCommand can return; without it the test would
                // hang. The check comes first, while the dialog is still up.
                seen->reject();
            }
        });
        m_Frame->OnCommand(commandId);
        // Compare this only with null: the command has finished and the dialog may be destroyed,
        // so callers read its properties inside check.
        return seen;
    }

    ConfigGlobalsGuard m_Globals;
    std::u16string m_SavedDir = g_AppDir;
    TempDir m_Dir{"linkdlg"};
    ScriptedPrompts m_Prompts;
    std::unique_ptr<CMainFrame> m_Frame;
};

TEST_F(LinkDialogsTest, ReadAndWriteOpenTheReadWriteDialogInTheirDirection)
{
    const struct
    {
        int command;
        int direction;
    } cases[] = {{DeviceCommandId::kReadRadio, CRWDlg::kRead}, {DeviceCommandId::kWriteRadio, CRWDlg::kWrite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Stays -1 when the dialog is no CRWDlg, since it is written only after a successful cast.
        int direction = -1;
        QDialog* dialog = OpenedBy(c.command, [&](QDialog* d) {
            if (auto* rw = qobject_cast<CRWDlg*>(d))
                direction = rw->Direction();
        });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(direction, c.direction);
    }
}

TEST_F(LinkDialogsTest, DownloadCommandsOpenTheFileDialogInTheirMode)
{
    const struct
    {
        int command;
        int mode;
    } cases[] = {
        {DeviceCommandId::kFirmwareDownload, CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE},
        {DeviceCommandId::kLanguageDownload, CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE},
        {DeviceCommandId::kPictureDownload, CFileLoadDlg::DOWNLOAD_MODE_PICTURE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        int mode = -1;
        QDialog* dialog = OpenedBy(c.command, [&](QDialog* d) {
            if (auto* load = qobject_cast<CFileLoadDlg*>(d))
                mode = load->Mode();
        });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(mode, c.mode);
    }
}

TEST_F(LinkDialogsTest, BatchAndVoiceCommandsOpenTheirTools)
{
    bool batch = false;
    ASSERT_NE(OpenedBy(DeviceCommandId::kBatchDownload,
                       [&](QDialog* d) { batch = qobject_cast<CMulProgramDlg*>(d) != nullptr; }),
              nullptr);
    EXPECT_TRUE(batch);
    bool voice = false;
    ASSERT_NE(OpenedBy(DeviceCommandId::kVoicePromptTool,
                       [&](QDialog* d) { voice = qobject_cast<CCVBTDlg*>(d) != nullptr; }),
              nullptr);
    EXPECT_TRUE(voice);
}

} // namespace
