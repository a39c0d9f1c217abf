// File > Save As in the main frame, radio and repeater: cancelled or failed,
// it keeps the open file: the status bar still names it, the settings keep
// it for the next start, and Ctrl+S saves to it without asking; written, the
// new file takes its place in all three.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/Settings.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "repeater/RepeaterData.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "support/AllPagesScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using main_frame_test::Settle;

struct SAVE_AS_CASE
{
    const char* name;
    bool repeater;
};

class SaveAsTest : public ::testing::TestWithParam<SAVE_AS_CASE>
{
protected:
    void SetUp() override
    {
        g_AppDir = m_Folder.Wide();
        g_LangOffset = kLangOffsetEnglish;
        if (GetParam().repeater) {
            SelectRadio({u"ECX6585", 0, 0, 0, 400.0, 470.0, RadioKindForModel(u"ECX6585")});
            std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        } else {
            SelectRadio({u"QV465", 4, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV465")});
            m_Data->SetDefaults();
            g_pMachineData = m_Data.get();
        }
        m_Frame.Make([](CMainFrame& frame) { InstallNavigation(frame); });
        if (GetParam().repeater) {
            g_CurrentFilePath.clear();
            m_Frame->LoadRepeaterConfig();
            ASSERT_NE(g_pRepeaterIni, nullptr);
        }
        m_Frame->RebuildMenu();
        Settle();
        // The open file, saved by the menu's Save As.
        m_Open = (m_Folder.Path() / "open.dat").u16string();
        m_Prompts.AnswerFile(QString::fromStdU16String(m_Open));
        ASSERT_TRUE(m_Frame->OnCommand(FileCommandId::kSaveAs));
        ASSERT_EQ(g_CurrentFilePath, m_Open);
        ASSERT_TRUE(fs::exists(m_Open));
    }
    void TearDown() override
    {
        m_Frame.Close();
        if (GetParam().repeater) {
            FreeRepeaterDocument();
            g_pRepeaterIni = m_SavedIni;
            std::copy(m_SavedTable.begin(), m_SavedTable.end(), g_RepeaterChannels);
        }
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
    }

    // A change of the configuration, so that a save has something to write.
    void Change()
    {
        if (GetParam().repeater)
            g_pRepeaterIni->modified = 1;
        g_bConfigModified = true;
    }
    // The menu's Save As with the file chooser's answer (empty: cancelled).
    void SaveAs(const std::u16string& answer)
    {
        m_Prompts.AnswerFile(QString::fromStdU16String(answer));
        QAction* action = FindMenuAction(*m_Frame->menuBar(), FileCommandId::kSaveAs);
        ASSERT_NE(action, nullptr);
        action->trigger();
        Settle();
    }
    // What the open file is, by its three marks.
    void ExpectOpenFile(const std::u16string& path)
    {
        EXPECT_EQ(QString::fromStdU16String(g_CurrentFilePath), QString::fromStdU16String(path));
        m_Frame->OnUpdateFilePane();
        EXPECT_TRUE(m_Frame->Pane(0)->text().endsWith(QString::fromStdU16String(path)))
            << "the status bar says " << m_Frame->Pane(0)->text().toStdString();
        EXPECT_EQ(QString::fromStdU16String(CSettings::ReadIniString(u"file_path", u"file")),
                  QString::fromStdU16String(path))
            << "the next start opens another file";
    }
    // Ctrl+S saves to path without a chooser.
    void ExpectCtrlSSavesTo(const std::u16string& path)
    {
        Change();
        fs::remove(path);
        const std::size_t asked = m_Prompts.Questions().size();
        QTest::keyClick(m_Frame.get(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(m_Prompts.Questions().size(), asked) << "Ctrl+S asked for a name";
        EXPECT_TRUE(fs::exists(path)) << "Ctrl+S did not write the open file";
        EXPECT_FALSE(g_bConfigModified);
    }

    ProgramFolder m_Folder{RADIO_RESOURCES_DIR};
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    ConfigGlobalsGuard m_Globals;
    AllPagesScope m_Pages;
    ScriptedPrompts m_Prompts;
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
    std::vector<REPEATER_CHANNEL_DATA> m_SavedTable{std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels)};
    std::unique_ptr<CMachineData> m_Data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope m_Frame;
    std::u16string m_Open;
};

TEST_P(SaveAsTest, CancelledOrFailedItKeepsTheOpenFileWrittenTheNewOneTakesItsPlace)
{
    // Cancelled.
    Change();
    SaveAs(u"");
    ExpectOpenFile(m_Open);
    EXPECT_TRUE(g_bConfigModified) << "nothing was saved";
    ExpectCtrlSSavesTo(m_Open);

    // Failed: a folder that does not exist.
    Change();
    const std::u16string unwritable = (m_Folder.Path() / "missing" / "folder" / "x.dat").u16string();
    SaveAs(unwritable);
    ExpectOpenFile(m_Open);
    EXPECT_TRUE(g_bConfigModified) << "nothing was saved";
    EXPECT_FALSE(fs::exists(unwritable));
    ExpectCtrlSSavesTo(m_Open);

    // Written: the new file is the open one.
    Change();
    const std::u16string other = (m_Folder.Path() / "other.dat").u16string();
    SaveAs(other);
    EXPECT_TRUE(fs::exists(other));
    ExpectOpenFile(other);
    ExpectCtrlSSavesTo(other);
}

INSTANTIATE_TEST_SUITE_P(RadioAndRepeater, SaveAsTest,
                         ::testing::Values(SAVE_AS_CASE{"Radio", false}, SAVE_AS_CASE{"Repeater", true}),
                         [](const ::testing::TestParamInfo<SAVE_AS_CASE>& info) { return info.param.name; });

} // namespace
