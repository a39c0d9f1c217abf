// The main menu's entries in English and Chinese, radio and repeater: an
// entry whose command opens a dialog or a file chooser ends in "...", and
// no other does. Each entry is chosen in turn, its dialog noted and closed.
#include "common/Globals.h"
#include "common/controls/HelpTopic.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "repeater/RepeaterData.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/RepeaterPages.h"
#include "shell/SaveAssistDlg.h"
#include "support/AllPagesScope.h"
#include "support/MainFrameScope.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QMessageBox>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using main_frame_test::Settle;

// One parameter set for the fixture: SetUp copies language into g_LangOffset and hands the other
// values to SelectRadio. The name becomes the suffix of the test's name, so it must be unique and
// hold only letters and digits.
struct MENU_CASE
{
    const char* name;
    const char16_t* model;
    std::uint8_t subType;
    // Also picks the frequency range in SetUp: 0, as in the repeater rows, gives 400 to 470, any
    // other value 136 to 174.
    int region;
    int language;
};

// The PDT row differs from PortableEnglish only in its sub-type: 20 is 0x14, whose low nibble is
// still region 4.
const MENU_CASE kCases[] = {
    {"PortableEnglish", u"QV005", 4, 4, kLangOffsetEnglish},
    {"PortableChinese", u"QV005", 4, 4, kLangOffsetChinese},
    {"PdtEnglish", u"QV005", 20, 4, kLangOffsetEnglish},
    {"MobileChinese", u"QL625", 4, 4, kLangOffsetChinese},
    {"RepeaterEnglish", u"ECX6585", 0, 0, kLangOffsetEnglish},
    {"RepeaterChinese", u"ECX6585", 0, 0, kLangOffsetChinese},
};

// Counts the dialogs shown (message boxes and the invisible save-assist
// dialog aside).
class DialogsShown : public QObject
{
public:
    // A filter on the application object sees the events of all widgets, so a dialog is counted
    // without the command that opens it taking part.
    DialogsShown() { qApp->installEventFilter(this); }
    ~DialogsShown() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // QMessageBox derives from QDialog, so the first cast alone would count it too.
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr
            && qobject_cast<QMessageBox*>(watched) == nullptr && qobject_cast<CSaveAssistDlg*>(watched) == nullptr)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

class MenuEllipsisTest : public ::testing::TestWithParam<MENU_CASE>
{
protected:
    void SetUp() override
    {
        const MENU_CASE& c = GetParam();
        g_AppDir = m_Folder.Wide();
        g_LangOffset = c.language;
        m_Prompts.DismissUnscripted();
        SelectRadio({c.model, c.subType, c.region, 0, c.region == 0 ? 400.0 : 136.0, c.region == 0 ? 470.0 : 174.0,
                     RadioKindForModel(c.model)});
        // The table is a global array and would otherwise carry rows from an earlier test into
        // this one; m_SavedTable holds the copy that TearDown puts back.
        if (Repeater())
            std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        m_Frame.Make([this](CMainFrame& frame) {
            InstallNavigation(frame);
            InstallRepeaterPages(frame);
        });
        // Every dialog a command asks for is noted instead of run.
        for (const DeviceDialog dialog :
             {DeviceDialog::ReadWrite, DeviceDialog::RepeaterTest, DeviceDialog::TestMode, DeviceDialog::Tuning,
              DeviceDialog::DeveloperTest, DeviceDialog::RepeaterLoader, DeviceDialog::FileLoad,
              DeviceDialog::BatchDownload, DeviceDialog::VoicePrompt})
            m_SavedRunners[dialog] = SetDeviceDialog(dialog, [this](CMainFrame&, int) { ++m_DialogsAsked; });
        FileCommandHooks().runModelDialog = [this](CMainFrame&) {
            ++m_DialogsAsked;
            return false;
        };
        // The repeater answers on its link.
        CMainFrame::Hooks().linkConnected = [] { return true; };
        // A failed assertion here ends SetUp, and gtest then skips the test body but still runs
        // TearDown.
        if (Repeater()) {
            g_CurrentFilePath.clear();
            m_Frame->LoadRepeaterConfig();
            ASSERT_NE(g_pRepeaterIni, nullptr);
            ASSERT_GT(g_RepeaterData.GetChannelCount(), 0);
        }
        // A configuration with a file: Save writes it without a chooser.
        g_CurrentFilePath = (m_Folder.Path() / "open.dat").u16string();
        // Menu and tree are rebuilt last, once the model, language, data and file path are all
        // set.
        m_Frame->RebuildMenu();
        m_Frame->RebuildTree();
        Settle();
    }
    void TearDown() override
    {
        // The frame goes first, while the data and globals it was built on are still in place.
        m_Frame.Close();
        SetHelpOpener(m_SavedOpener);
        for (auto& [dialog, runner] : m_SavedRunners)
            SetDeviceDialog(dialog, runner);
        // The document loaded for this case is released before the saved pointer returns, so the
        // release cannot touch the earlier one.
        if (Repeater()) {
            FreeRepeaterDocument();
            g_pRepeaterIni = m_SavedIni;
            std::copy(m_SavedTable.begin(), m_SavedTable.end(), g_RepeaterChannels);
        }
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
    }
    bool Repeater() const { return std::u16string_view(GetParam().model) == u"ECX6585"; }

    ProgramFolder m_Folder{RADIO_RESOURCES_DIR};
    // Member initializers run before SetUp, so this and the other saved values hold the state from
    // before the test.
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    ConfigGlobalsGuard m_Globals;
    AllPagesScope m_Pages;
    ScriptedPrompts m_Prompts;
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
    std::vector<REPEATER_CHANNEL_DATA> m_SavedTable{std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels)};
    std::unique_ptr<CMachineData> m_Data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope m_Frame;
    std::map<DeviceDialog, DeviceDialogRunner> m_SavedRunners;
    // Setting an opener returns the previous one. The stub only reports success, so a help entry
    // counts as opening no dialog.
    HelpOpener m_SavedOpener = SetHelpOpener([](const QUrl&) { return true; });
    int m_DialogsAsked = 0;
};

TEST_P(MenuEllipsisTest, AnEntryEndsInAnEllipsisExactlyWhenItOpensADialog)
{
    // A modal dialog would block inside trigger(), so the closer has to exist before the first
    // command runs.
    ModalCloser closer;
    DialogsShown shown;
    int dialogs = 0;
    int checked = 0;
    for (const int id : MenuCommandIds(*m_Frame->menuBar())) {
        if (id == NavCommand::kExit)
            continue;  // ends the program
        QAction* action = FindMenuAction(*m_Frame->menuBar(), id);
        ASSERT_NE(action, nullptr) << id;
        // Copied before the trigger, so the check uses the caption as it was chosen even if the
        // command changes the menu.
        const QString caption = action->text();
        SCOPED_TRACE(caption.toStdString() + " (" + std::to_string(id) + ")");
        // The three counters only grow over the loop, so each entry is judged by the difference
        // from here. With 3 questions before and 5 after, only indexes 3 and 4 are examined.
        const std::size_t choosersBefore = m_Prompts.Questions().size();
        const int askedBefore = m_DialogsAsked;
        const int shownBefore = shown.count;
        action->trigger();
        Settle();
        bool chooser = false;
        // A plain message is not a chooser; a question of any other kind is.
        for (std::size_t i = choosersBefore; i < m_Prompts.Questions().size(); ++i)
            chooser = chooser || m_Prompts.Questions()[i].kind != ScriptedPrompts::Kind::Message;
        const bool opensDialog = chooser || m_DialogsAsked > askedBefore || shown.count > shownBefore;
        // Comparing the two booleans catches both errors: a missing ellipsis and a needless one.
        EXPECT_EQ(caption.endsWith(QStringLiteral("...")), opensDialog)
            << (opensDialog ? "opens a dialog and lacks the \"...\"" : "opens no dialog but ends in \"...\"");
        dialogs += opensDialog ? 1 : 0;
        ++checked;
        // Pages opened by this entry are closed so that the next one starts with none open.
        m_Frame->CloseAllPages();
        Settle();
    }
    // Without these minimums an empty or nearly empty menu would pass, since the loop would have
    // little to compare. At least 11 entries must be tried, exit not counted, and 8 must open a
    // dialog.
    EXPECT_GT(checked, 10);
    EXPECT_GE(dialogs, 8);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuEllipsisTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MENU_CASE>& info) { return info.param.name; });

} // namespace
