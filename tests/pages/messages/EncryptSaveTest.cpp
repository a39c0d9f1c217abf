// Save through the main frame's command while the encryption page shows a
// new key beside masked ones: the value being typed reaches the key table
// first, and the save is refused without writing a file.
#include "pages/PageCatalog.h"
#include "pages/messages/MessageFixture.h"
#include "common/PageCommandIds.h"

#include "common/Globals.h"
#include "pages/base/EncryptKeyControls.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/messages/MessagePages.h"
#include "pages/messages/MessageRules.h"
#include "radiolink/RadioModelDlg.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/PageHost.h"
#include "common/TextIdsRadiolink.h"

#include <QCoreApplication>

#include <filesystem>

using namespace message_test;

namespace {

TEST(EncryptSave, MixedKeysRefuseSaveAfterThePendingEditIsStored)
{
    LanguageScope language;
    MessageConfig config;
    config.md().m_EncryptionKeys.encryption_on = 1;
    ResetEncryptKeyState();
    // The hooks, the current path and the modified flag are globals that outlive this test, so
    // they are copied before the shell commands are installed and put back once the frame is gone.
    const FILE_COMMAND_HOOKS_DATA hooks = FileCommandHooks();
    const std::u16string path = g_CurrentFilePath;
    const bool modified = g_bConfigModified;
    {
        auto frame = std::make_unique<CMainFrame>();
        InstallShellCommands(*frame);
        CPageRegistry::Instance().Register(kMessagePageLibrary);
        const std::filesystem::path target = language.Dir() / "keys.dat";
        g_CurrentFilePath = target.u16string();
        g_bConfigModified = true;
        ScriptedPrompts prompts;
        ASSERT_TRUE(frame->OnCommand(ID_PAGE_ENCRYPTION));
        auto* page = frame->findChild<CEncryptFrm*>();
        ASSERT_NE(page, nullptr);
        // The default key shows masked; a new key shows its value.
        page->findChild<QPushButton*>(QString::number(EncryptKeyIds::kAdd))->click();
        EXPECT_TRUE(g_KeysMasked);
        const int row = page->Grid()->Rows() - 1;
        // The click goes to the last row, which holds the key just added, and opens its value cell
        // for typing.
        emit page->Grid()->Click(row, CEncryptFrm::kColValue);
        ASSERT_EQ(page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::Text);
        // Setting the text leaves the editor open, so "12" is not yet in the key table when the
        // save command runs; the command itself has to store it.
        page->CellEditors()->TextEditor()->setText("12");
        EXPECT_TRUE(frame->OnCommand(FileCommandId::kSave));
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::RwKeysMasked)});
        EXPECT_FALSE(std::filesystem::exists(target));
        // A grid row is not a table place, so the key's number is read from its own column;
        // numbers count from 1, hence k - 1.
        const int k = page->Grid()->TextMatrix(row, CEncryptFrm::kColKey).toInt();
        // The two typed digits are filled up with F to the ten digits of the key: 12 and eight F.
        EXPECT_EQ(MessageRules::KeyValueText(config.md().m_EncryptionKeys.keys[k - 1]), u"12FFFFFFFF");
        g_MainFrameClosing = true;
        frame.reset();
        g_MainFrameClosing = false;
        // Objects handed to deleteLater stay alive until this event is delivered, and no event
        // loop runs here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FileCommandHooks() = hooks;
    g_CurrentFilePath = path;
    g_bConfigModified = modified;
    ResetEncryptKeyState();
}

} // namespace
