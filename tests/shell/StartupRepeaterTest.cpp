// Start-up with a repeater configuration or a radio file as the last file:
// which model the program starts with, which path it keeps, and which
// repeater-mode reloads run.
#include "common/Globals.h"
#include "common/Settings.h"
#include "model/MachineData.h"
#include "repeater/RepeaterData.h"
#include "shell/MainFrame.h"
#include "shell/VelkoApp.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QString>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Comparisons go through UTF-8 so that a failed check prints plain text.
std::string Utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

class StartupRepeaterTest : public ::testing::Test
{
protected:
    // Both reload hooks become counters, so the tests see how often start-up asks for a reload
    // without running one.
    void SetUp() override
    {
        g_AppDir = m_Dir.Wide();
        m_Data = std::make_unique<CMachineData>();
        g_pMachineData = m_Data.get();
        g_CurrentFilePath.clear();
        // Has to be copied before the two assignments below; TearDown would otherwise put back
        // lambdas that hold the this pointer of a finished fixture.
        m_Hooks = CMainFrame::Hooks();
        CMainFrame::Hooks().loadRepeaterConfig = [this](CMainFrame&) { ++m_ConfigLoads; };
        CMainFrame::Hooks().loadRepeaterModelInfo = [this](CMainFrame&) {
            ++m_ModelLoads;
            return true;
        };
    }
    // Runs before the members are destroyed, so g_pMachineData no longer points at m_Data when
    // that is freed.
    void TearDown() override
    {
        CMainFrame::Hooks() = m_Hooks;
        g_pMainFrame = m_SavedFrame;
        g_AppDir = m_SavedDir;
        g_pMachineData = m_SavedData;
        g_CurrentFilePath = m_SavedPath;
    }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when the path is returned. Binary mode keeps the line ends as written.
    std::u16string WriteText(const std::string& name, const std::string& text)
    {
        const auto path = m_Dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.u16string();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void LastFile(std::u16string_view path, std::u16string_view model, std::u16string_view kind = u"0")
    {
        ASSERT_TRUE(CSettings::WriteIniString(u"file_path", u"file", path));
        ASSERT_TRUE(CSettings::WriteIniString(u"radio_kind", u"default", kind));
        ASSERT_TRUE(CSettings::WriteIniString(u"radio_model", u"default", model));
    }

    ConfigGlobalsGuard m_Globals;
    // These initializers run when the fixture is constructed, before SetUp changes the globals, so
    // they hold the values from before the test.
    CMainFrame* m_SavedFrame = g_pMainFrame;
    std::u16string m_SavedDir = g_AppDir;
    CMachineData* m_SavedData = g_pMachineData;
    std::u16string m_SavedPath = g_CurrentFilePath;
    MainFrameHooks m_Hooks;
    TempDir m_Dir{"startrep"};
    std::unique_ptr<CMachineData> m_Data;
    int m_ConfigLoads = 0;
    int m_ModelLoads = 0;
};

constexpr char kRepeaterIni[] =
    "[SECTION_MODEL]\ntype=2\nsubtype=20\nmodel=ECX6585\nfreqno=1\nfreqmin=400000000\nfreqmax=470000000\n";

TEST_F(StartupRepeaterTest, RepeaterFileSelectsTheRepeaterAndKeepsItsPath)
{
    // The stored selection is QV465 of kind 0, so ECX6585 can only come from the file.
    const std::u16string path = WriteText("site.ini", kRepeaterIni);
    LastFile(path, u"QV465");
    CMainFrame frame;
    CVelkoApp::ReadStartupSettings();
    CVelkoApp::RestoreLastConfiguration();
    EXPECT_EQ(Utf8(g_strRadioModel), "ECX6585");
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(path));
    EXPECT_EQ(m_ConfigLoads, 1);
    EXPECT_EQ(m_ModelLoads, 1);
}

// The repeater kind with a stored sub-type above 1 fails the selection
// check, which forgets the last file; a repeater configuration that is still
// there is opened all the same, so a restart comes back with it. A last file
// that is gone stays forgotten.
TEST_F(StartupRepeaterTest, RepeaterFileIsKeptWhenTheSelectionFailsItsKindCheck)
{
    const std::u16string path = WriteText("site.ini", kRepeaterIni);
    LastFile(path, u"ECX6585", u"2");
    ASSERT_TRUE(CSettings::WriteIniString(u"radio_SubType", u"default", u"4"));
    CMainFrame frame;
    CVelkoApp::ReadStartupSettings();
    CVelkoApp::RestoreLastConfiguration();
    EXPECT_EQ(Utf8(g_strRadioModel), "ECX6585");
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(path));
    // The settings are checked as well as the global, because the next start takes its last file
    // from there.
    EXPECT_EQ(Utf8(CSettings::ReadIniString(u"file_path", u"file")), Utf8(path));

    // The sub-type 4 stored above still stands, since LastFile does not write it, so the check
    // fails again. No file with this name was made. g_CurrentFilePath still holds the first half's
    // path, so start-up has to clear it.
    LastFile(path + u".gone", u"ECX6585", u"2");
    CVelkoApp::ReadStartupSettings();
    CVelkoApp::RestoreLastConfiguration();
    EXPECT_TRUE(CSettings::ReadIniString(u"file_path", u"file").empty());
    EXPECT_TRUE(g_CurrentFilePath.empty());
}

TEST_F(StartupRepeaterTest, RadioFileWhileTheRepeaterIsSelectedSwitchesToQV465)
{
    // Not a repeater document (no model section): the radio path is taken.
    const std::u16string path = WriteText("radio.dat", "not a configuration");
    // Kind and model both name the repeater here; the content of the file overrules them.
    LastFile(path, u"ECX6585", u"2");
    CMainFrame frame;
    CVelkoApp::ReadStartupSettings();
    CVelkoApp::RestoreLastConfiguration();
    EXPECT_EQ(Utf8(g_strRadioModel), "QV465");
    EXPECT_EQ(m_ConfigLoads, 0);
    EXPECT_TRUE(g_CurrentFilePath.empty());
}

TEST_F(StartupRepeaterTest, RepeaterWithoutAFileReloadsDefaultsWithNoPath)
{
    // No sub-type is stored in this test, so the kind check does not reject the repeater. Both
    // reloads run once, just as they do for a repeater file.
    LastFile(u"", u"ECX6585", u"2");
    CMainFrame frame;
    CVelkoApp::ReadStartupSettings();
    CVelkoApp::RestoreLastConfiguration();
    EXPECT_EQ(Utf8(g_strRadioModel), "ECX6585");
    EXPECT_TRUE(g_CurrentFilePath.empty());
    EXPECT_EQ(m_ConfigLoads, 1);
    EXPECT_EQ(m_ModelLoads, 1);
}

} // namespace
