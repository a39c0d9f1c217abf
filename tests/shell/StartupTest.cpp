// Start-up and shut-down of the application over "system.ini" and the last
// configuration file, in a program folder made by each test.
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "model/MachineData.h"
#include "common/controls/UiHelpers.h"
#include "shell/EditBar.h"
#include "shell/MainFrame.h"
#include "common/controls/MessageBox.h"
#include "radiolink/RadioModelDlg.h"
#include "shell/VelkoApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every global the start-up and shut-down touch, put back afterwards.
struct SavedGlobals
{
    // The default member initializers take the snapshot when the object is constructed. A global
    // added here also needs its line in the destructor, or it is saved and never put back.
    std::u16string appDir = g_AppDir;
    int langOffset = g_LangOffset;
    int kind = g_nRadioKind;
    std::u16string model = g_strRadioModel;
    std::uint8_t subType = g_byRadioSubType;
    int region = g_nSignalRegion;
    int freqNo = g_nRadioFreqNo;
    double minFreq = g_dRadioMinRxFreq;
    double maxFreq = g_dRadioMaxRxFreq;
    std::u16string path = g_CurrentFilePath;
    bool modified = g_bConfigModified;
    bool readNotSaved = g_ReadNotSaved;
    std::uint32_t infoValue = g_nRadioInfoValue;
    int flagA = g_nRadioInfoFlagA, flagB = g_nRadioInfoFlagB, flagC = g_nRadioInfoFlagC;
    // Only the pointer is kept; the machine data it names is neither copied nor owned.
    CMachineData* data = g_pMachineData;
    int restart = g_RestartRequested;
    bool air = g_bAirProtocol;
    std::u16string version = g_strVersionNumber;

    ~SavedGlobals()
    {
        g_AppDir = appDir;
        g_LangOffset = langOffset;
        g_nRadioKind = kind;
        g_strRadioModel = model;
        g_byRadioSubType = subType;
        g_nSignalRegion = region;
        g_nRadioFreqNo = freqNo;
        g_dRadioMinRxFreq = minFreq;
        g_dRadioMaxRxFreq = maxFreq;
        g_CurrentFilePath = path;
        g_bConfigModified = modified;
        g_ReadNotSaved = readNotSaved;
        g_nRadioInfoValue = infoValue;
        g_nRadioInfoFlagA = flagA;
        g_nRadioInfoFlagB = flagB;
        g_nRadioInfoFlagC = flagC;
        g_pMachineData = data;
        g_RestartRequested = restart;
        g_bAirProtocol = air;
        g_strVersionNumber = version;
    }
};

// Stands in for the real launcher: it notes each request and starts nothing. Entry i of programs
// belongs with entry i of argumentLists.
class RecordingLauncher final : public IProgramLauncher
{
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        programs.push_back(program);
        argumentLists.push_back(arguments);
        // Reports success, so the caller takes the program as started.
        return true;
    }
    std::vector<QString> programs;
    std::vector<QStringList> argumentLists;
};

std::string Utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

// Tests write settings, and a configuration file where they need one, call Start, then inspect the
// globals and m_Data. SetUp stores no settings itself, so a test that writes none starts without
// any.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_AppDir = m_Dir.Wide();
        m_Data = std::make_unique<CMachineData>();
        g_pMachineData = m_Data.get();
        // The selection is emptied so that what a test finds after Start does not stem from an
        // earlier test.
        g_nRadioKind = 0;
        g_strRadioModel.clear();
        g_byRadioSubType = 0;
        g_nSignalRegion = 0;
        g_nRadioFreqNo = 0;
        g_dRadioMinRxFreq = 0;
        g_dRadioMaxRxFreq = 0;
        g_CurrentFilePath.clear();
        // Set to true on purpose: a start that leaves the mark alone would otherwise pass the
        // check that it is cleared.
        g_bConfigModified = true;
        // The module document is shared state outside this fixture, so it is released both before
        // and after each test.
        ReleaseModuleDocument();
    }
    void TearDown() override { ReleaseModuleDocument(); }

    void Ini(std::u16string_view section, std::u16string_view key, std::u16string_view value)
    {
        ASSERT_TRUE(CSettings::WriteIniString(section, key, value));
    }
    // Writes kind and model only. Sub-type, frequency number and limits keep what the same test
    // stored earlier.
    void Selection(std::u16string_view kind, std::u16string_view model)
    {
        Ini(u"radio_kind", u"default", kind);
        Ini(u"radio_model", u"default", model);
    }
    // Settings come first, because the restore falls back on the selection they give when the last
    // file cannot be used.
    static void Start()
    {
        CVelkoApp::ReadStartupSettings();
        CVelkoApp::RestoreLastConfiguration();
    }
    // The stream closes when the function returns, so the caller gets the path of a complete file.
    // Binary mode keeps every byte value unchanged.
    std::u16string WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const auto path = m_Dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.u16string();
    }
    // Reads the model from the machine data and not from g_strRadioModel, so a test can check that
    // the two agree.
    std::u16string RadioInfoModel() const { return std::u16string(m_Data->m_RadioInfo.model_name); }

    // Declared first, so it is constructed before the other members and before SetUp, and
    // destroyed after them. The globals therefore go back once the test's data and folder are
    // gone.
    SavedGlobals m_Saved;
    TempDir m_Dir{"startup"};
    std::unique_ptr<CMachineData> m_Data;
};

TEST_F(StartupTest, NoSettingsFileStartsChineseWithTheDefaultsOfKindZero)
{
    Start();
    EXPECT_EQ(g_LangOffset, kLangOffsetChinese);
    EXPECT_EQ(g_nRadioKind, 0);
    EXPECT_EQ(Utf8(g_strRadioModel), Utf8(std::u16string(CRadioIdentity::DefaultModelOfKind(0))));
    EXPECT_TRUE(g_CurrentFilePath.empty());
    EXPECT_FALSE(g_bConfigModified);
    // The configuration holds the defaults of that model.
    EXPECT_EQ(Utf8(RadioInfoModel()), Utf8(g_strRadioModel));
    EXPECT_EQ(g_nRadioInfoValue, 49950000u);
    // The limit is cut to a whole number before the comparison: 136.5 would be compared as 136.
    EXPECT_EQ(m_Data->m_RadioInfo.band_lower, static_cast<std::uint16_t>(g_dRadioMinRxFreq));
}

// The two English spellings are "1" and "english"; the other numbers tried, "3" and "0", both end
// in Chinese.
TEST_F(StartupTest, LanguageKeySelectsTheTextOffset)
{
    const struct
    {
        std::u16string value;
        int offset;
    } cases[] = {
        {u"1", kLangOffsetEnglish},
        {u"english", kLangOffsetEnglish},
        {u"3", kLangOffsetChinese},
        {u"0", kLangOffsetChinese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.value));
        Ini(u"language", u"language", c.value);
        // Cleared in each round, so the offset checked is the one this round's Start has set and
        // not the previous round's.
        g_LangOffset = 0;
        Start();
        EXPECT_EQ(g_LangOffset, c.offset);
    }
}

TEST_F(StartupTest, RadioSelectionIsReadAndCheckedAgainstItsKind)
{
    Selection(u"0", u"QV465");
    // 20 is 16 + 4, so its low four bits give the region 4 expected below, while the sub-type
    // itself stays 20.
    Ini(u"radio_SubType", u"default", u"20");
    Ini(u"radio_FreqNo", u"default", u"1");
    Ini(u"radio_MinRxFreq", u"default", u"136.5");
    Ini(u"radio_MaxRxFreq", u"default", u"174");
    Start();
    EXPECT_EQ(Utf8(g_strRadioModel), "QV465");
    EXPECT_EQ(g_byRadioSubType, 20);
    EXPECT_EQ(g_nSignalRegion, 4);  // low four bits of 20
    EXPECT_EQ(g_nRadioFreqNo, 1);
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 136.5);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 174.0);

    // A kind outside 0..2 is kind 0; a mobile model does not belong to it.
    Selection(u"7", u"QL625");
    // Only kind and model were rewritten; the sub-type and frequency keys from above are still
    // stored. QL625 is kept under kind 1 in another test, so its replacement here comes from the
    // kind falling back to 0.
    Start();
    EXPECT_EQ(g_nRadioKind, 0);
    EXPECT_EQ(Utf8(g_strRadioModel), Utf8(std::u16string(CRadioIdentity::DefaultModelOfKind(0))));
}

TEST_F(StartupTest, FileOfAnUnknownModelGivesDefaultsAndNoPath)
{
    Selection(u"1", u"QL625");
    // Every 16-bit unit read from this file is 0x4141, so no model name can be found in it.
    const std::u16string path = WriteBytes("unknown.dat", std::vector<unsigned char>(400, 0x41));
    Ini(u"file_path", u"file", path);
    // Makes sure the file is turned down for its unknown model, which is the case meant here, and
    // not for damaged content.
    ASSERT_EQ(CRadioIdentity::GetFileModelCode(path), 0);
    Start();
    EXPECT_TRUE(g_CurrentFilePath.empty());
    // The stored QL625 is not kept: an unknown model in the file leads to QV465. Compare the next
    // test, where the model is known and the selection stays.
    EXPECT_EQ(Utf8(g_strRadioModel), "QV465");
    EXPECT_EQ(Utf8(RadioInfoModel()), "QV465");
}

TEST_F(StartupTest, FileThatFailsToLoadGivesTheCurrentModelsDefaults)
{
    Selection(u"1", u"QL625");
    // The model name is readable at offset 52, the rest is no configuration.
    std::vector<unsigned char> bytes(400, 0xEE);
    const std::u16string name = u"QL625";
    // Writes 16 units, low byte first, into bytes 52 to 83. 'Q' is 0x51, so byte 52 becomes 0x51
    // and byte 53 becomes 0. The name has five letters, so units 5 to 15, bytes 62 to 83, are zero
    // and end it.
    for (std::size_t i = 0; i < 16; ++i) {
        const char16_t unit = i < name.size() ? name[i] : 0;
        bytes[52 + 2 * i] = static_cast<unsigned char>(unit & 0xFF);
        bytes[53 + 2 * i] = static_cast<unsigned char>(unit >> 8);
    }
    const std::u16string path = WriteBytes("broken.dat", bytes);
    // The model must be recognised, otherwise the test would only repeat the unknown-model case
    // and never reach the failing load.
    ASSERT_NE(CRadioIdentity::GetFileModelCode(path), 0);
    Ini(u"file_path", u"file", path);
    Start();
    EXPECT_TRUE(g_CurrentFilePath.empty());
    EXPECT_EQ(Utf8(g_strRadioModel), "QL625");
    EXPECT_EQ(Utf8(RadioInfoModel()), "QL625");
    EXPECT_EQ(g_nRadioInfoValue, 49950000u);
}

TEST_F(StartupTest, UsableFileIsLoadedAndItsBandBecomesTheSelection)
{
    // These globals are set before SetDefaults, which builds the configuration from them; that is
    // how the band 400 to 470 gets into the saved file.
    g_nRadioKind = 0;
    g_strRadioModel = u"QV465";
    g_byRadioSubType = 2;
    g_nSignalRegion = 4;
    g_nRadioFreqNo = 1;
    g_dRadioMinRxFreq = 400;
    g_dRadioMaxRxFreq = 470;
    g_nRadioInfoValue = 49950000;
    m_Data->SetDefaults();
    const std::u16string path = (m_Dir / "saved.dat").u16string();
    ASSERT_TRUE(m_Data->SaveFile(path));

    // The stored frequency number, sub-type and limits all differ from those in the file, so the
    // checks below show which side won.
    Selection(u"0", u"QV465");
    Ini(u"radio_FreqNo", u"default", u"0");
    Ini(u"radio_SubType", u"default", u"20");
    Ini(u"radio_MinRxFreq", u"default", u"136");
    Ini(u"radio_MaxRxFreq", u"default", u"174");
    // The blanks around the stored path must not reach g_CurrentFilePath, which is compared with
    // the bare path.
    Ini(u"file_path", u"file", u"  " + path + u" ");
    Start();
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(path));
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 470.0);
    // The settings say 0 and the file was saved with 1, so this value too follows the file.
    EXPECT_EQ(g_nRadioFreqNo, 1);
    // The file's sub-type 2 selects the 5-tone family over the setting's 20.
    EXPECT_EQ(g_nSignalRegion, 2);
}

TEST_F(StartupTest, ExitWritesTheSelectionAndRestartsOnlyWhenAsked)
{
    g_nRadioKind = 1;
    g_strRadioModel = u"QL625";
    g_byRadioSubType = 4;
    g_nRadioFreqNo = 0;
    g_dRadioMinRxFreq = 136.5;
    g_dRadioMaxRxFreq = 174;

    // Declared outside the block, so it outlives the application that holds a pointer to it and
    // can still be inspected afterwards.
    RecordingLauncher launcher;
    {
        CVelkoApp app;
        app.SetLauncher(&launcher);
        g_RestartRequested = 0;
        // The exit code is handed through unchanged. With no restart requested, nothing may be
        // launched.
        EXPECT_EQ(app.ExitInstance(3), 3);
        EXPECT_TRUE(launcher.programs.empty());
        g_RestartRequested = 1;
        app.ExitInstance(0);
    }
    EXPECT_EQ(CSettings::ReadIniInt(u"radio_kind", u"default"), 1);
    EXPECT_EQ(Utf8(CSettings::ReadIniString(u"radio_model", u"default")), "QL625");
    EXPECT_EQ(CSettings::ReadIniInt(u"radio_SubType", u"default"), 4);
    EXPECT_EQ(CSettings::ReadIniInt(u"radio_FreqNo", u"default"), 0);
    const std::string minText = Utf8(CSettings::ReadIniString(u"radio_MinRxFreq", u"default"));
    // Only the start of the text is compared, so the number of decimals written is left open:
    // "136.5" and "136.500000" both pass.
    EXPECT_EQ(minText.rfind("136.5", 0), 0u) << minText;
    EXPECT_DOUBLE_EQ(CSettings::ReadIniDouble(u"radio_MaxRxFreq", u"default"), 174.0);

    // One launch for two exits: the first, without a request, added none. The assertion also
    // guards the index 0 used below.
    ASSERT_EQ(launcher.programs.size(), 1u);
    EXPECT_EQ(launcher.programs[0], QCoreApplication::applicationFilePath());
    // An absolute path starts the same program whatever the working folder is at that moment.
    EXPECT_TRUE(std::filesystem::path(launcher.programs[0].toStdString()).is_absolute());
}

// The whole start-up in a program folder of its own: the frame comes up
// maximized with the composed title, and closes cleanly.
TEST_F(StartupTest, StartsShowsAndClosesInAProgramFolder)
{
    std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                               m_Dir / "language(005).sys");
    Ini(u"language", u"language", u"english");
    // The working folder belongs to the whole process, so it is noted here and put back at the
    // end.
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(m_Dir.Path());
    // Emptied so that InitInstance has to find the program folder itself; the check below shows
    // that it takes the working folder.
    g_AppDir.clear();
    {
        CVelkoApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(g_pMainFrame, frame);
        EXPECT_EQ(std::filesystem::path(g_AppDir), m_Dir.Path());
        EXPECT_EQ(Utf8(g_strVersionNumber), "2.53");
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Velko_V2.53(")));
        ASSERT_NE(frame->MdiArea(), nullptr);
        // Lets the events queued by showing the frame be handled before it is asked to close.
        QApplication::processEvents();
        EXPECT_TRUE(frame->close());
        EXPECT_TRUE(g_MainFrameClosing);
        app.ExitInstance(0);
    }
    // Checked after the block, because the application has to be destroyed first; no pointer to
    // its frame may remain.
    EXPECT_EQ(g_pMainFrame, nullptr);
    // The test must leave the folder before m_Dir removes it: Windows refuses to delete a folder
    // that is a process's working folder.
    std::filesystem::current_path(oldCwd);
    EXPECT_EQ(CSettings::ReadIniString(u"LOCAL_SOFT", u"use_network"), u"0");
}

// Titles are exactly the program's own: the platform appends the toolkit's
// application display name to every window title when one is set, so the
// version must not be it. Message boxes without a caption of their own show
// the version.
TEST_F(StartupTest, WindowTitlesAndMessageCaptionsCarryNothingAppended)
{
    std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                               m_Dir / "language(005).sys");
    Ini(u"language", u"language", u"english");
    Selection(u"0", u"QV465");
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(m_Dir.Path());
    g_AppDir.clear();
    // The application title is also process-wide and is not part of SavedGlobals, so this test
    // saves and restores it itself.
    const QString savedTitle = AppTitle();
    {
        CVelkoApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        // No display name of our own: nothing is appended to a title.
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        // The limits are cut to whole MHz as in the title: 136.5 and 174 would give
        // "(136-174MHz)".
        const QString bands = QStringLiteral("(%1-%2MHz)")
                                  .arg(static_cast<int>(g_dRadioMinRxFreq))
                                  .arg(static_cast<int>(g_dRadioMaxRxFreq));
        // Compared as a whole, so anything added at the end fails. Qt returns the application name
        // as display name when none is set, which is why the two are compared above.
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Velko_V2.53") + bands + QStringLiteral(" [USB XX]"));

        CRadioModelDlg model(frame);
        EXPECT_EQ(model.windowTitle(), QStringLiteral("Radio Model"));

        // Has to exist before the message box is raised, so that the question is recorded and the
        // test does not wait for a click.
        ScriptedPrompts prompts;
        AppMessageBox(QStringLiteral("Hello"));
        ASSERT_EQ(prompts.Questions().size(), 1u);
        // Message boxes carry the program's title, without band or link state.
        EXPECT_EQ(prompts.Questions()[0].message.caption, QStringLiteral("Velko_V2.53"));
        EXPECT_TRUE(frame->close());
        app.ExitInstance(0);
    }
    SetAppTitle(savedTitle);
    std::filesystem::current_path(oldCwd);
}

// In Chinese every caption of the frame and the toolkit's own buttons speak
// Chinese: the side bar's title, the version pane and a message box's Yes/No.
TEST_F(StartupTest, ChineseInterfaceTranslatesTheFrameAndTheToolkitButtons)
{
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", m_Dir / "language(005).sys");
    // The Chinese round also needs the language folder with its subfolders; the tests that run in
    // English copy the single file only.
    fs::copy(fs::path(RADIO_RESOURCES_DIR) / "language", m_Dir / "language", fs::copy_options::recursive);
    const auto oldCwd = fs::current_path();
    fs::current_path(m_Dir.Path());
    g_AppDir.clear();
    const QString savedTitle = AppTitle();
    struct Case
    {
        const char16_t* setting;
        const char16_t* sideBar;
        const char16_t* version;
        const char16_t* yes;
        const char16_t* no;
    };
    const Case cases[] = {
        {u"chinese", u"侧边菜单", u"版本:2.53", u"是", u"否"},
        {u"english", u"Side Menu", u"Version:2.53", u"Yes", u"No"},
    };
    // Each round builds its own application, which is destroyed at the end of the loop body,
    // before the next language is stored. The language is thus read by a fresh InitInstance each
    // time.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.setting));
        Ini(u"language", u"language", c.setting);
        CVelkoApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        CEditBar* bar = FindEditBar(*frame);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->windowTitle(), QString::fromUtf16(c.sideBar));
        EXPECT_EQ(frame->Pane(1)->text(), QString::fromUtf16(c.version));

        // The box is never shown. Its standard buttons get their texts when they are added, so it
        // must be made after InitInstance has chosen the language.
        QMessageBox box;
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        // The toolkit marks a mnemonic: "是(&Y)", "&Yes".
        EXPECT_TRUE(QString(yes->text()).remove(u'&').startsWith(QString::fromUtf16(c.yes))) << yes->text().toStdString();
        // The copy is needed because remove changes the string in place. "否(&N)" becomes "否(N)"
        // and "&No" becomes "No", so a prefix check fits both languages.
        EXPECT_TRUE(QString(no->text()).remove(u'&').startsWith(QString::fromUtf16(c.no))) << no->text().toStdString();
        EXPECT_TRUE(frame->close());
        app.ExitInstance(0);
    }
    // Qt keeps translators on its own application object, which outlives each CVelkoApp, so they
    // are switched off here for the tests that follow.
    InstallToolkitTranslations(false);
    SetAppTitle(savedTitle);
    fs::current_path(oldCwd);
}

} // namespace
