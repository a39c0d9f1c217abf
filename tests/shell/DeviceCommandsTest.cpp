// The device and tool commands driven through the main frame's command
// routing: which dialog each opens and with what, the repeater checks, the
// language switch with its restart, and the side bar toggle.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/Settings.h"
#include "common/TextIdsShell.h"
#include "model/MachineData.h"
#include "repeater/OamTransfer.h"
#include "repeater/RepeaterData.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/LangQString.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "shell/VelkoApp.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Set by New while the model dialog runs (declared with the dialog).
extern std::uint8_t g_bCreatingNew;

namespace {

namespace fs = std::filesystem;

// SetUp registers this name and TearDown unregisters it, so between the two OpenPage can create
// the page and IsPageOpen can ask for it.
constexpr char kPageClass[] = "CDeviceCommandsTestFrm";

// SetUp stores the runner each entry had at the same index in m_Previous, and TearDown puts them
// back by that index. A dialog left out of this list would keep the runner it had, and opening it
// would not reach m_Opened.
constexpr DeviceDialog kAllDialogs[] = {
    DeviceDialog::ReadWrite,      DeviceDialog::RepeaterTest,   DeviceDialog::TestMode,
    DeviceDialog::Tuning,         DeviceDialog::DeveloperTest,  DeviceDialog::RepeaterLoader,
    DeviceDialog::FileLoad,       DeviceDialog::BatchDownload,  DeviceDialog::VoicePrompt,
};

QString Text(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

// The buffer starts zeroed and fromUtf16 reads up to the first zero, so a lookup that writes
// nothing gives an empty string. The 64 passed to the lookup is the buffer's size in char16_t
// units, not bytes, and must change with the array.
QString KeyText(const char* key)
{
    char16_t buffer[64] = {};
    GetLangTextByKey(key, buffer, 64);
    return QString::fromUtf16(buffer);
}

// Adds nothing to the base page, since the tests only ask whether a page is open or closed.
class CPlainPage : public CPageBase
{
};

// One dialog opened, and whether the test page was open at that moment.
struct Opened
{
    DeviceDialog dialog;
    // The number the command hands to the dialog's runner. For the read/write dialog 0 means read
    // and 1 means write.
    int argument;
    // Sampled inside the runner, because a look after the command returns could not tell whether
    // the pages were closed before the dialog or later.
    bool pageOpen;
};

// Stands in for the real program start: it keeps the program path, drops the arguments and reports
// success, so no second process appears while a restart is tested.
class RecordingLauncher final : public IProgramLauncher
{
public:
    bool StartDetached(const QString& program, const QStringList&) override
    {
        programs.push_back(program);
        return true;
    }
    std::vector<QString> programs;
};

class DeviceCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests work on copies in a temporary folder, because the language switch writes
        // settings below g_AppDir and must not touch the resource folder.
        fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", m_Dir / "language(005).sys");
        // copy_file does not create missing folders, so this one has to exist before the loop
        // fills it.
        fs::create_directory(m_Dir / "language");
        for (const char* name : {"lang_info.ini", "lang_en.txt", "lang_ch.txt"})
            fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language" / name, m_Dir / "language" / name);
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        ReleaseModuleDocument();
        // The starting point is a radio; RepeaterMode later overwrites the model, the kind and the
        // signal region. TearDown has no lines of its own for the radio values set here.
        g_strRadioModel = u"QV465";
        g_nRadioKind = 0;
        g_byRadioSubType = 4;
        g_nSignalRegion = 4;
        g_nRadioFreqNo = 1;
        g_dRadioMinRxFreq = 400;
        g_dRadioMaxRxFreq = 470;
        // With no path the configuration counts as never saved, which is why the language test
        // gets the question for a new file and then a file prompt.
        g_CurrentFilePath.clear();
        g_bConfigModified = false;
        g_ReadNotSaved = false;
        g_RestartRequested = 0;
        m_Data = std::make_unique<CMachineData>();
        // The global only borrows the object that m_Data owns. TearDown puts the old pointer back
        // before the fixture's members are destroyed, so it never points at freed data.
        g_pMachineData = m_Data.get();
        m_Data->SetDefaults();
        CPageRegistry::Instance().Register(kPageClass, [] { return new CPlainPage; });

        for (DeviceDialog dialog : kAllDialogs) {
            // The runner captures the dialog by value, as the loop variable is gone by the time a
            // command runs. Each call adds one entry to m_Opened, so its size tells how many
            // dialogs opened and its order tells when.
            m_Previous.push_back(SetDeviceDialog(dialog, [this, dialog](CMainFrame& frame, int argument) {
                m_Opened.push_back({dialog, argument, frame.PageHost()->IsPageOpen(kPageClass)});
            }));
        }
        // Counts the request to quit, which would otherwise end the test program in the middle of
        // the language test.
        DeviceCommandHooks().quitApplication = [this] { ++m_Quits; };

        m_Frame = std::make_unique<CMainFrame>();
        InstallShellCommands(*m_Frame);
        // The hook reads m_LinkConnected at every call, so a test brings the repeater on or off
        // line by setting the member, without installing anything again.
        CMainFrame::Hooks().linkConnected = [this] { return m_LinkConnected; };
    }

    void TearDown() override
    {
        // The frame goes first, while the hooks, the machine data and the page's registration it
        // was built with are still in place.
        m_Frame.reset();
        // Objects released with deleteLater wait for an event loop that does not run here.
        // Delivering their deletion now destroys them before the globals and hooks below change
        // back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (std::size_t i = 0; i < std::size(kAllDialogs); ++i)
            SetDeviceDialog(kAllDialogs[i], m_Previous[i]);
        // Each of these three assignments restores a whole set of hooks, so a hook that a single
        // test replaced, such as the model dialog, needs no clean-up in that test.
        DeviceCommandHooks() = m_DeviceHooks;
        FileCommandHooks() = m_FileHooks;
        CMainFrame::Hooks() = m_FrameHooks;
        CPageRegistry::Instance().Unregister(kPageClass);
        FreeRepeaterDocument();
        ReleaseModuleDocument();
        ReleaseLanguageDocuments();
        g_AppDir = m_AppDir;
        g_LangOffset = m_LangOffset;
        g_pMachineData = m_SavedData;
        g_CurrentFilePath = m_Path;
        g_bConfigModified = m_Modified;
        g_ReadNotSaved = m_ReadNotSaved;
        g_RestartRequested = m_Restart;
        g_MainFrameClosing = m_Closing;
    }

    // Turns the fixture's radio into a repeater. It changes only globals, so it has to run before
    // the command whose behaviour depends on them.
    void RepeaterMode()
    {
        g_strRadioModel = u"ECX6585";
        g_nRadioKind = 2;
        g_nSignalRegion = 0;
    }

    void OpenPage() { m_Frame->PageHost()->OpenPage(kPageClass); }

    ConfigGlobalsGuard m_Globals;
    // These initializers run when the fixture object is built, which is before SetUp. They
    // therefore hold the values from before the test; filling them after SetUp's assignments would
    // save the test's own values instead.
    std::u16string m_AppDir = g_AppDir;
    int m_LangOffset = g_LangOffset;
    CMachineData* m_SavedData = g_pMachineData;
    std::u16string m_Path = g_CurrentFilePath;
    bool m_Modified = g_bConfigModified;
    bool m_ReadNotSaved = g_ReadNotSaved;
    int m_Restart = g_RestartRequested;
    bool m_Closing = g_MainFrameClosing;
    DEVICE_COMMAND_HOOKS_DATA m_DeviceHooks = DeviceCommandHooks();
    FILE_COMMAND_HOOKS_DATA m_FileHooks = FileCommandHooks();
    MainFrameHooks m_FrameHooks = CMainFrame::Hooks();
    // Entry i is the runner that kAllDialogs[i] had before SetUp replaced it.
    std::vector<DeviceDialogRunner> m_Previous;

    // Declared before m_Data and m_Frame, and members are destroyed in reverse order, so the
    // folder outlives both.
    TempDir m_Dir{"devcmd"};
    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<CMainFrame> m_Frame;
    std::vector<Opened> m_Opened;
    bool m_LinkConnected = false;
    int m_Quits = 0;
};

// Each row sets the mode, opens a page, sends one command and compares the dialog, its argument
// and the messages. For example "write, repeater offline" expects no dialog and one box, while
// "write, radio on the network" expects neither.
TEST_F(DeviceCommandsTest, EachCommandOpensItsDialog)
{
    using namespace DeviceCommandId;
    // RadioOnNetwork sets the frame's network flag, RepeaterOnline sets the link. The two repeater
    // modes differ in the link alone.
    enum Mode
    {
        Radio,
        RadioOnNetwork,
        RepeaterOffline,
        RepeaterOnline,
    };
    const struct
    {
        const char* name;
        int command;
        Mode mode;
        // When false, the dialog and argument columns are not compared; their {} and 0 are only
        // fillers.
        bool opens;
        DeviceDialog dialog;
        // One file-load dialog serves several commands and this number tells them apart: firmware
        // passes 1, language data 2, the picture 4.
        int argument;
        bool notConnected;  // the "checkcon" box
    } cases[] = {
        {"read, radio", kReadRadio, Radio, true, DeviceDialog::ReadWrite, 0, false},
        {"read, repeater", kReadRadio, RepeaterOffline, true, DeviceDialog::ReadWrite, 0, false},
        {"write, radio", kWriteRadio, Radio, true, DeviceDialog::ReadWrite, 1, false},
        {"write, radio on the network", kWriteRadio, RadioOnNetwork, false, {}, 0, false},
        {"write, repeater offline", kWriteRadio, RepeaterOffline, false, {}, 0, true},
        {"write, repeater online", kWriteRadio, RepeaterOnline, true, DeviceDialog::ReadWrite, 1, false},
        {"test, radio", kTestMode, Radio, true, DeviceDialog::TestMode, 0, false},
        {"test, repeater offline", kTestMode, RepeaterOffline, false, {}, 0, true},
        {"test, repeater online", kTestMode, RepeaterOnline, true, DeviceDialog::RepeaterTest, 0, false},
        {"tuning", kTuning, Radio, true, DeviceDialog::Tuning, 0, false},
        {"developer test", kDeveloperTest, Radio, true, DeviceDialog::DeveloperTest, 0, false},
        {"firmware, radio", kFirmwareDownload, Radio, true, DeviceDialog::FileLoad, 1, false},
        {"firmware, repeater", kFirmwareDownload, RepeaterOffline, true, DeviceDialog::RepeaterLoader, 0, false},
        {"language data", kLanguageDownload, Radio, true, DeviceDialog::FileLoad, 2, false},
        {"picture", kPictureDownload, Radio, true, DeviceDialog::FileLoad, 4, false},
        {"MPT1327 data", kMptDownload, Radio, true, DeviceDialog::FileLoad, 5, false},
        {"string table", kStringDownload, Radio, true, DeviceDialog::FileLoad, 6, false},
        {"alarm tone", kAlarmToneDownload, Radio, true, DeviceDialog::FileLoad, 7, false},
        {"batch download", kBatchDownload, Radio, true, DeviceDialog::BatchDownload, 0, false},
        {"voice prompts", kVoicePromptTool, Radio, true, DeviceDialog::VoicePrompt, 0, false},
        {"inert 32869", 32869, Radio, false, {}, 0, false},
        {"inert 32870", 32870, Radio, false, {}, 0, false},
        {"inert 32900", 32900, RepeaterOnline, false, {}, 0, false},
        {"inert 33733", 33733, Radio, false, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A repeater row before this one leaves its model and kind behind, so both go back to the
        // radio before the row's own mode is applied.
        g_strRadioModel = u"QV465";
        g_nRadioKind = 0;
        if (c.mode == RepeaterOffline || c.mode == RepeaterOnline)
            RepeaterMode();
        m_LinkConnected = c.mode == RepeaterOnline;
        m_Frame->SetUseNetwork(c.mode == RadioOnNetwork);
        // The runners only append, so without this the size check below would count the dialogs of
        // earlier rows too.
        m_Opened.clear();
        OpenPage();
        ScriptedPrompts prompts;

        // True is expected for the rows that open nothing as well: a refused or inert command
        // still counts as handled.
        EXPECT_TRUE(m_Frame->OnCommand(c.command));

        // Fatal on purpose, since m_Opened[0] is read next and must exist.
        ASSERT_EQ(m_Opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(m_Opened[0].dialog, c.dialog);
            EXPECT_EQ(m_Opened[0].argument, c.argument);
        }
        if (c.notConnected) {
            // Without a link the box says what is missing and why: nobody
            // answered at the toolbar's address on the configured OAM port.
            const QString why = Text(TextId::RepeaterNoAnswerAt)
                                    .arg(m_Frame->IpAddressBox()->text().trimmed())
                                    .arg(OAM_OPTIONS_DATA::FromProgramSettings().oamPort);
            // The expected text is built from the same address box and port setting as the message
            // should use: the key's text, a line break, then the reason with address and port
            // filled in. Comparing the whole list also rules out a second box.
            EXPECT_EQ(prompts.MessageTexts(), QStringList{KeyText("checkcon") + QLatin1Char('\n') + why});
            ASSERT_EQ(prompts.Questions().size(), 1u);
            // A repeater that does not answer is a failure: the error icon.
            EXPECT_EQ(prompts.Questions()[0].message.icon, PromptIcon::Critical);
            EXPECT_EQ(prompts.Questions()[0].message.caption, MessageCaption());
        } else {
            EXPECT_EQ(prompts.MessageTexts(), QStringList{});
        }
        // A command may leave the page open, as a radio read does, so it is closed here for the
        // next row.
        m_Frame->CloseAllPages();
    }
    // Were the text missing, both sides of the comparison above would lack it and still match;
    // this check catches that.
    EXPECT_FALSE(KeyText("checkcon").isEmpty());
}

TEST_F(DeviceCommandsTest, ReadClosesThePagesFirstOnlyForTheRepeater)
{
    OpenPage();
    m_Frame->OnCommand(DeviceCommandId::kReadRadio);
    RepeaterMode();
    OpenPage();
    m_Frame->OnCommand(DeviceCommandId::kReadRadio);
    ASSERT_EQ(m_Opened.size(), 2u);
    // A radio's read/write dialog closes them itself.
    EXPECT_TRUE(m_Opened[0].pageOpen);
    EXPECT_FALSE(m_Opened[1].pageOpen);
}

// Walks the write through its checks in order: first a document without channels, then a page that
// refuses, then one that accepts. Only the last opens the dialog.
TEST_F(DeviceCommandsTest, RepeaterWriteNeedsChannelsAndTheActivePagesValues)
{
    RepeaterMode();
    m_LinkConnected = true;
    // The hook captures this by reference, so clearing it later changes the page's answer without
    // a new hook.
    bool refuse = true;
    int commits = 0;
    FileCommandHooks().commitActiveRepeaterPage = [&](CMainFrame&) {
        ++commits;
        return !refuse;
    };
    // A document without channels: nothing happens.
    ReplaceRepeaterDocument(ParseIniText(u"", u""));
    // The channel list is read again because the document under it was just replaced; the next
    // line makes sure that it really is empty.
    g_RepeaterData.ReadAllChannels();
    ASSERT_EQ(g_RepeaterData.GetChannelCount(), 0);
    m_Frame->OnCommand(DeviceCommandId::kWriteRadio);
    EXPECT_TRUE(m_Opened.empty());
    // The channels are checked first: without any, the page is not even asked for its values.
    EXPECT_EQ(commits, 0);

    // With a channel, a page that refuses its values stops the write, and
    // the user is told that nothing was written.
    ScriptedPrompts prompts;
    m_Frame->LoadRepeaterConfig();
    ASSERT_GT(g_RepeaterData.GetChannelCount(), 0);
    m_Frame->OnCommand(DeviceCommandId::kWriteRadio);
    EXPECT_TRUE(m_Opened.empty());
    EXPECT_EQ(commits, 1);
    ASSERT_EQ(prompts.Questions().size(), 1u);
    // Only the part before the first % is compared, as the shown message has values in place of
    // the markers. A text "Not stored: %1" would be compared as "Not stored: ".
    EXPECT_TRUE(prompts.Questions()[0].message.text.startsWith(
        LangQString(TextId::StoreRefusedNothingDone).section(QLatin1Char('%'), 0, 0)));
    refuse = false;
    // Drops the refusal recorded above, so the final check sees only what the accepted write asks.
    prompts.Clear();
    m_Frame->OnCommand(DeviceCommandId::kWriteRadio);
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0].argument, 1);
    EXPECT_TRUE(prompts.Questions().empty());
}

// Replaces the recording runners with empty ones. The commands must still be handled, but with no
// dialog to run they may not show a message in its place.
TEST_F(DeviceCommandsTest, CommandsWithoutTheirDialogDoNothingVisible)
{
    for (DeviceDialog dialog : kAllDialogs)
        SetDeviceDialog(dialog, {});
    ScriptedPrompts prompts;
    for (int id : {32775, 32776, 32777, 1420, 32806, 32895, 33847, 33848, 33849, 33978, 34040, 33968, 33971}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m_Frame->HasCommandHandler(id));
        EXPECT_TRUE(m_Frame->OnCommand(id));
    }
    EXPECT_TRUE(prompts.Questions().empty());
    EXPECT_TRUE(m_Opened.empty());
}

TEST_F(DeviceCommandsTest, SelectModelRunsTheModelDialogOutsideNew)
{
    int runs = 0;
    // Starts at a value the flag is not expected to have, so the 0 checked below can only come
    // from the hook reading the flag while it ran.
    int creatingNew = -1;
    FileCommandHooks().runModelDialog = [&](CMainFrame&) {
        ++runs;
        creatingNew = g_bCreatingNew;
        return false;
    };
    EXPECT_TRUE(m_Frame->OnCommand(DeviceCommandId::kSelectModel));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(creatingNew, 0);
}

// Every language goes through three rounds on one frame: a refusal, a cancelled save and a
// completed switch. The order matters, because the first two must leave the frame open and the
// settings unwritten for the third.
TEST_F(DeviceCommandsTest, LanguageSwitchAsksSavesWritesAndRestartsTheProgramItself)
{
    using namespace DeviceCommandId;
    const struct
    {
        int command;
        int value;
    } cases[] = {{kLanguageEnglish, 1}, {kLanguageChinese, 0}, {kLanguageRussian, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The language written for the previous case would otherwise still be there, and the
        // checks for an empty setting would fail.
        fs::remove(m_Dir / "system.ini");
        // Each case needs a frame of its own, since a completed switch takes it off the screen;
        // the fixture's frame stays out of it.
        auto frame = std::make_unique<CMainFrame>();
        InstallShellCommands(*frame);
        // Shown for real, so that the later visibility checks tell a frame that stayed from one
        // that went.
        frame->show();
        frame->PageHost()->OpenPage(kPageClass);
        g_RestartRequested = 0;
        g_bConfigModified = false;
        g_ReadNotSaved = false;
        m_Quits = 0;

        // No: nothing happens.
        {
            ScriptedPrompts prompts;
            prompts.AnswerMessage(PromptResult::No);
            EXPECT_TRUE(frame->OnCommand(c.command));
            EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::LanguageRestartConfirm)});
        }
        EXPECT_EQ(g_RestartRequested, 0);
        EXPECT_TRUE(CSettings::ReadIniString(u"language", u"language").empty());
        EXPECT_TRUE(frame->PageHost()->IsPageOpen(kPageClass));

        // Yes with a modified configuration, Yes to save, and the save
        // cancelled: the program stays, in its language.
        g_bConfigModified = true;
        {
            ScriptedPrompts prompts;
            prompts.AnswerMessage(PromptResult::Yes);
            prompts.AnswerMessage(PromptResult::Yes);
            // The answers are used up in the order given: yes to the restart, yes to saving, and
            // an empty file name, which stands for a cancelled file dialog.
            prompts.AnswerFile(QString());
            frame->OnCommand(c.command);
            EXPECT_EQ(prompts.MessageTexts(),
                      (QStringList{Text(TextId::LanguageRestartConfirm), Text(TextId::SavePromptModifiedNew)}));
        }
        EXPECT_EQ(g_RestartRequested, 0);
        EXPECT_EQ(m_Quits, 0);
        EXPECT_TRUE(CSettings::ReadIniString(u"language", u"language").empty());
        EXPECT_TRUE(frame->isVisible());

        // Yes, and No to saving: language and network settings written, the
        // frame gone from the screen, the restart asked for.
        frame->PageHost()->OpenPage(kPageClass);
        {
            ScriptedPrompts prompts;
            prompts.AnswerMessage(PromptResult::Yes);
            // The configuration is still marked as modified from the round before, so the question
            // about saving comes again and this answers it.
            prompts.AnswerMessage(PromptResult::No);
            frame->OnCommand(c.command);
            // Nothing left over means that both questions were really asked.
            EXPECT_EQ(prompts.Pending(), 0);
        }
        EXPECT_EQ(CSettings::ReadIniInt(u"language", u"language"), c.value);
        EXPECT_EQ(CSettings::ReadIniString(u"LOCAL_SOFT", u"use_network"), u"0");
        EXPECT_FALSE(frame->PageHost()->IsPageOpen(kPageClass));
        EXPECT_EQ(g_RestartRequested, 1);
        EXPECT_EQ(m_Quits, 1);
        EXPECT_FALSE(frame->isVisible());
        frame.reset();
        // Cleared by hand so that the flag does not carry over into the next case's frame.
        g_MainFrameClosing = false;

        // Exit starts the program's own file by its absolute path.
        RecordingLauncher launcher;
        CVelkoApp app;
        app.SetLauncher(&launcher);
        // g_RestartRequested is still 1 from the switch, and this is what makes the exit start
        // exactly one program.
        app.ExitInstance(0);
        ASSERT_EQ(launcher.programs.size(), 1u);
        EXPECT_EQ(launcher.programs[0], QCoreApplication::applicationFilePath());
        EXPECT_TRUE(QFileInfo(launcher.programs[0]).isAbsolute());
    }
}

// A stub page in the temporary help folder is the expected target; the replaced opener collects
// the URL and no browser starts.
TEST_F(DeviceCommandsTest, HelpOpensTheStartPageOfTheBook)
{
    fs::create_directories(m_Dir / "help" / "HelpEn");
    const std::string topic = "index.htm";
    std::ofstream(m_Dir / "help" / "HelpEn" / topic) << "<html></html>";
    std::vector<QUrl> opened;
    HelpOpener previous = SetHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    ScriptedPrompts prompts;
    EXPECT_TRUE(m_Frame->OnCommand(DeviceCommandId::kHelp));
    // Restored before the checks, because a failing ASSERT leaves the test at once and the opener
    // would then keep references to local variables that are gone.
    SetHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(opened[0].toLocalFile().toStdString()), m_Dir / "help" / "HelpEn" / topic);
    EXPECT_TRUE(prompts.Questions().empty());
}

TEST_F(DeviceCommandsTest, SideBarToggleTwiceRestoresBarAndMark)
{
    // The frame is the parent and deletes the bar, so the test does not.
    auto* bar = new QDockWidget(m_Frame.get());
    bar->setObjectName(QStringLiteral("EditBar"));
    m_Frame->addDockWidget(Qt::LeftDockWidgetArea, bar);
    QAction* mark = CDeviceCommands::SideBarAction(*m_Frame);
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->isCheckable());
    mark->setChecked(true);

    m_Frame->OnCommand(DeviceCommandId::kToggleSideBar);
    // isHidden is asked because the frame itself is never shown: isVisible would be false for the
    // bar in either state.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(mark->isChecked());
    m_Frame->OnCommand(DeviceCommandId::kToggleSideBar);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(mark->isChecked());

    // Triggering the entry runs the same toggle.
    mark->trigger();
    EXPECT_TRUE(bar->isHidden());
    // Triggering a checkable action flips its mark before the handler runs. The mark has to end up
    // matching the bar, so a handler that simply inverted it once more would fail here.
    EXPECT_FALSE(mark->isChecked());
    mark->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(mark->isChecked());
}

} // namespace
