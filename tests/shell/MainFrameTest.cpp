// The main frame: title, status panes, toolbar tips, module document and
// closing, in a program folder made by each test.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/Settings.h"
#include "common/TextIdsShell.h"
#include "shell/MainFrame.h"
#include "shell/VelkoApp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Builds main frames in temporary program folders and checks what they show, read and store. A
// test first prepares marker files, settings, globals or hooks, then lets Frame() construct the
// window, and afterwards changes state and calls OnTimer, OnUpdateFilePane or close to have it
// taken up. Expected captions come through Text from the same numbered texts that the frame uses.
// The globals and the static hooks outlive a frame, so the fixture saves or resets them around
// each test.
QString Text(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        // The fraction is deliberate input: titles built from this value are expected to say 136,
        // as in "(136-174MHz)".
        g_dRadioMinRxFreq = 136.0125;
        g_dRadioMaxRxFreq = 174;
        g_CurrentFilePath.clear();
        g_RadioPresent = false;
        g_strVersionNumber = u"2.53";
        // Drops a module document that an earlier test may have left loaded, so that its values do
        // not answer for this test's folder.
        ReleaseModuleDocument();
    }
    void TearDown() override
    {
        m_Frame.reset();
        ReleaseModuleDocument();
        ReleaseLanguageDocuments();
        // Hooks set by tests hold references to locals of the finished test body, so they are
        // emptied before another test builds a frame.
        CMainFrame::Hooks() = MainFrameHooks{};
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
        g_dRadioMinRxFreq = m_SavedMin;
        g_dRadioMaxRxFreq = m_SavedMax;
        g_CurrentFilePath = m_SavedPath;
        g_RadioPresent = false;
        // An accepted close leaves this flag true, so it is cleared here for the next test.
        g_MainFrameClosing = false;
        g_strVersionNumber = m_SavedVersion;
    }
    void Touch(const std::string& name, const std::string& content = "1")
    {
        std::ofstream(m_Dir / name) << content;
    }
    // Creates the frame on the first call, so whatever the constructor reads must be in place by
    // then. After m_Frame.reset() the next call builds a new frame, which reads everything again.
    CMainFrame& Frame()
    {
        if (!m_Frame)
            m_Frame = std::make_unique<CMainFrame>();
        return *m_Frame;
    }

    // These initialisers run before SetUp changes the globals, so they hold the values to put back
    // in TearDown.
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    double m_SavedMin = g_dRadioMinRxFreq, m_SavedMax = g_dRadioMaxRxFreq;
    std::u16string m_SavedPath = g_CurrentFilePath;
    std::u16string m_SavedVersion = g_strVersionNumber;
    TempDir m_Dir{"mainframe"};
    std::unique_ptr<CMainFrame> m_Frame;
};

TEST_F(MainFrameTest, TitleIsComposedFromMarkersVersionBandAndLinkState)
{
    const struct
    {
        const char* name;
        const char* marker;       // marker file made in the program folder
        const char* moduleEntry;  // MODULE key of "module.ini"
        // Band edges in MHz. The title drops the fraction and does not round: 400.9 is shown as
        // 400.
        double low, high;
        // Picks the last words of the title: "USB OK" or "USB XX", or "Net ok" or "Net xx" when
        // the folder holds IPconfig.txt.
        bool present;
        QString title;
    } cases[] = {
        {"plain", nullptr, nullptr, 136.0125, 174, false, "Velko_V2.53(136-174MHz) [USB XX]"},
        {"radio present", nullptr, nullptr, 400.9, 470, true, "Velko_V2.53(400-470MHz) [USB OK]"},
        {"north america file", "NAmerica.txt", nullptr, 136, 174, false, "Velko(NA)_V2.53(136-174MHz) [USB XX]"},
        {"north america module key", nullptr, "namerica", 350, 400, false, "Velko(NA)_V2.53(350-400MHz) [USB XX]"},
        {"network marker", "IPconfig.txt", nullptr, 450, 520, true, "Velko_V2.53(450-520MHz) [Net ok]"},
        {"network marker, no radio", "IPconfig.txt", nullptr, 450, 520, false, "Velko_V2.53(450-520MHz) [Net xx]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so a marker file from one case cannot change the title of
        // the next.
        TempDir dir("title");
        g_AppDir = dir.Wide();
        if (c.marker != nullptr)
            std::ofstream(dir / c.marker) << "1";
        // Released before module.ini is written, so that the new frame cannot be answered from the
        // document of the case before.
        ReleaseModuleDocument();
        if (c.moduleEntry != nullptr)
            std::ofstream(dir / "module.ini") << "[MODULE]\r\n" << c.moduleEntry << "=1\r\n";
        g_dRadioMinRxFreq = c.low;
        g_dRadioMaxRxFreq = c.high;
        g_RadioPresent = c.present;
        // A local frame instead of Frame(): it ends with the iteration, and each title is composed
        // by a new window.
        CMainFrame frame;
        EXPECT_EQ(frame.windowTitle(), c.title);
        // Any text set on the frame becomes the composed title.
        frame.setWindowTitle(QStringLiteral("something else"));
        EXPECT_EQ(frame.windowTitle(), c.title);
        EXPECT_TRUE(c.title.endsWith(frame.Pane(2)->text()));
        ReleaseModuleDocument();
    }
}

// With the repeater's network link in use the title names the link's state
// after a blank, as it names the radio's ("(136-174MHz) [Net XX]"); the
// status pane shows the state's text as it is.
TEST_F(MainFrameTest, TheRepeaterLinkStateStandsApartFromTheBandInTheTitle)
{
    // Has to precede Frame(), since the network setting is read when the frame is created.
    ASSERT_TRUE(CSettings::WriteIniString(u"LOCAL_SOFT", u"use_network", u"1"));
    bool connected = false;
    // The hook reads the local by reference, so changing connected in the loop is enough to change
    // the link state that the next OnTimer sees.
    CMainFrame::Hooks().linkConnected = [&] { return connected; };
    // Built before the texts are swapped, so that the test's own document is the one in force when
    // OnTimer runs below.
    Frame();
    INI_DOCUMENT_DATA* const texts = ParseIniText(u"", u"[SECTION_LANG]\nnetok=[Net OK]\nnetxx=[Net XX]\n");
    INI_DOCUMENT_DATA* const savedTexts = g_LangTextDoc;
    g_LangTextDoc = texts;
    for (const bool up : {false, true}) {
        connected = up;
        Frame().OnTimer();
        const QString state = up ? QStringLiteral("[Net OK]") : QStringLiteral("[Net XX]");
        EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Velko_V2.53(136-174MHz) ") + state);
        EXPECT_EQ(Frame().Pane(2)->text(), state);
    }
    // The order matters: the frame goes while the test's texts are still valid, then the global
    // gets its old pointer back, and only then is the document freed. Otherwise g_LangTextDoc
    // would point to freed memory when TearDown releases the language documents.
    m_Frame.reset();
    g_LangTextDoc = savedTexts;
    FreeIniDocument(texts);
    delete texts;
}

TEST_F(MainFrameTest, FilePaneShowsThePathOrNoFile)
{
    // Both sides of the comparisons below use the same lookup, so a missing caption would match
    // itself as empty text; this rules that out.
    ASSERT_FALSE(Text(TextId::StatusFileCaption).isEmpty());
    Frame().OnUpdateFilePane();
    EXPECT_EQ(Frame().Pane(0)->text(),
              Text(TextId::StatusFileCaption) + QStringLiteral(": ") + Text(TextId::StatusNoFile));
    g_CurrentFilePath = u"/data/radio one.dat";
    Frame().OnUpdateFilePane();
    EXPECT_EQ(Frame().Pane(0)->text(), Text(TextId::StatusFileCaption) + QStringLiteral(": /data/radio one.dat"));
    EXPECT_EQ(Frame().Pane(0)->objectName(), QStringLiteral("137"));
    EXPECT_EQ(Frame().Pane(1)->text(), QStringLiteral("Version:2.53"));
    // Brings the clock pane up to date. Only the shape of date and time is matched, because the
    // value changes from run to run.
    Frame().OnTimer();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(Frame().Pane(3)->text())
                    .hasMatch())
        << Frame().Pane(3)->text().toStdString();
}

TEST_F(MainFrameTest, ToolbarButtonsCarryTheirTips)
{
    const struct
    {
        int command;
        int text;
    } tips[] = {
        {CMainFrame::kIdFileNew, TextId::ToolNew},
        {CMainFrame::kIdFileOpen, TextId::ToolOpen},
        {CMainFrame::kIdFileSave, TextId::ToolSave},
        {CMainFrame::kIdReadData, TextId::ToolReadRadio},
        {CMainFrame::kIdWriteData, TextId::ToolWriteRadio},
        {CMainFrame::kIdHelpContents, TextId::ToolHelp},
        {CMainFrame::kIdRepeaterConnect, TextId::ToolRepeaterConnect},
        {CMainFrame::kIdIpPlace, TextId::ToolRepeaterAddress},
    };
    for (const auto& t : tips) {
        SCOPED_TRACE(t.command);
        QAction* action = Frame().ToolAction(t.command);
        ASSERT_NE(action, nullptr);
        // Checked apart from the equality, which would also hold if the tip and the looked-up text
        // were both empty.
        EXPECT_FALSE(action->toolTip().isEmpty());
        EXPECT_EQ(action->toolTip(), Text(t.text));
    }
    EXPECT_TRUE(Frame().ToolAction(CMainFrame::kIdRepeaterConnect)->isCheckable());
    EXPECT_EQ(Frame().IpAddressBox()->toolTip(), Text(TextId::ToolRepeaterAddress));
    // An id that belongs to no button gives null, so callers must test the result before using it.
    EXPECT_EQ(Frame().ToolAction(12345), nullptr);
}

// Every toolbar button does something and shows it: a picture that is no
// blank square, a tooltip; no button stands there without a command (three
// empty, disabled places said "Spare button: no function is assigned to it").
TEST_F(MainFrameTest, EveryToolbarButtonHasAPictureAndATooltip)
{
    for (QAction* action : Frame().ToolBar()->actions()) {
        // The address place is exempt from the picture check; its tooltip is compared in
        // ToolbarButtonsCarryTheirTips.
        if (action->isSeparator() || action->objectName() == QString::number(CMainFrame::kIdIpPlace))
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->toolTip().isEmpty());
        // The picture is not one plain colour.
        const QImage picture = action->icon().pixmap(32, 32).toImage();
        // Every pixel is compared with the top left one until one differs. An icon that yields an
        // empty image never enters the loops, so it fails as well.
        bool varies = false;
        for (int y = 0; y < picture.height() && !varies; ++y)
            for (int x = 0; x < picture.width() && !varies; ++x)
                varies = picture.pixel(x, y) != picture.pixel(0, 0);
        EXPECT_TRUE(varies);
    }
    for (int id : {33972, 33973, 33974})
        EXPECT_EQ(Frame().ToolAction(id), nullptr) << id;
    // A second pass, because the address place, skipped above, is included here: it is the one
    // entry that may be disabled.
    for (QAction* action : Frame().ToolBar()->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(action->isEnabled() || action->objectName() == QString::number(CMainFrame::kIdIpPlace));
    }
}

// The address box starts with the address of the setting, in dotted form;
// a setting that holds no address gives the repeater's factory address, so
// the box is never empty.
TEST_F(MainFrameTest, AddressBoxStartsWithTheSettingsAddress)
{
    struct Case
    {
        const char16_t* setting;  // null: no key at all
        const char* shown;
    };
    const Case cases[] = {
        {nullptr, "192.168.1.100"},
        {u"", "192.168.1.100"},
        {u"10.0.0.7", "10.0.0.7"},
        {u" 172.16.5.20 ", "172.16.5.20"},
        {u"not an address", "192.168.1.100"},
        {u"300.1.1.1", "192.168.1.100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The box is filled at creation, so each case needs a new frame. Removing system.ini
        // clears the setting of the case before, and a null setting then leaves the key absent.
        m_Frame.reset();
        std::filesystem::remove(m_Dir / "system.ini");
        if (c.setting != nullptr)
            ASSERT_TRUE(CSettings::WriteIniString(u"LOCAL_SOFT", u"device_ip", c.setting));
        EXPECT_EQ(Frame().IpAddressBox()->text().toStdString(), c.shown);
    }
}

TEST_F(MainFrameTest, ModuleDocumentLivesFromCreationToClose)
{
    Touch("module.ini", "[MODULE]\r\nadjustmode=1\r\ntestfreq=0\r\n");
    // The macro takes g_pMainFrame by reference and compares it after Frame() has run, so the
    // pointer set during creation is the one seen.
    EXPECT_EQ(g_pMainFrame, &Frame());
    EXPECT_EQ(Frame().GetModuleValue(u"adjustmode"), 1);
    EXPECT_EQ(Frame().GetModuleValue(u"testfreq"), 0);
    // A missing key reads as 0, the same as testfreq, which is stored as 0; the value alone does
    // not tell the two apart.
    EXPECT_EQ(Frame().GetModuleValue(u"missing"), 0);
    // The test never makes this file: it appears in the program folder once a frame has been
    // created with adjustmode=1.
    EXPECT_TRUE(CSettings::FileExists(AppFilePath(u"adjustmode.txt")));
    ASSERT_TRUE(Frame().close());
    // The key gave 1 before, so 0 shows that close released the module document although the frame
    // object still exists. g_pMainFrame is cleared only when the object is destroyed, as checked
    // last.
    EXPECT_EQ(Frame().GetModuleValue(u"adjustmode"), 0);
    EXPECT_EQ(g_LangTextDoc, nullptr);
    EXPECT_EQ(g_LangInfoDoc, nullptr);
    m_Frame.reset();
    EXPECT_EQ(g_pMainFrame, nullptr);
}

TEST_F(MainFrameTest, RefusedSavePromptKeepsTheWindowAndWritesNothing)
{
    int pagesClosed = 0;
    int prompts = 0;
    CMainFrame::Hooks().closeAllPages = [&](CMainFrame&) { ++pagesClosed; };
    // Refuses the first close, where prompts becomes 1, and accepts the second, where it becomes
    // 2.
    CMainFrame::Hooks().confirmSaveOnClose = [&](CMainFrame&) { return ++prompts > 1; };
    Frame().show();
    Frame().IpAddressBox()->setText(QStringLiteral("192.168.1.20"));
    Frame().SetUseNetwork(true);

    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
    // The pages are closed even when the prompt is then refused, so the hook must cope with being
    // called again on the next attempt.
    EXPECT_EQ(pagesClosed, 1);
    EXPECT_FALSE(g_MainFrameClosing);
    // The address typed into the box is not stored yet; the settings are written only by a close
    // that goes through.
    EXPECT_TRUE(CSettings::ReadIniString(u"LOCAL_SOFT", u"device_ip").empty());

    EXPECT_TRUE(Frame().close());
    EXPECT_EQ(pagesClosed, 2);
    EXPECT_TRUE(g_MainFrameClosing);
    EXPECT_EQ(CSettings::ReadIniString(u"LOCAL_SOFT", u"device_ip"), u"192.168.1.20");
    EXPECT_EQ(CSettings::ReadIniString(u"LOCAL_SOFT", u"use_network"), u"1");
}

TEST_F(MainFrameTest, NetworkSettingsAreReadAtCreation)
{
    ASSERT_TRUE(CSettings::WriteIniString(u"LOCAL_SOFT", u"device_ip", u"10.0.0.7"));
    ASSERT_TRUE(CSettings::WriteIniString(u"LOCAL_SOFT", u"use_network", u"1"));
    bool connected = true;
    CMainFrame::Hooks().linkConnected = [&] { return connected; };
    EXPECT_EQ(Frame().IpAddressBox()->text(), QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(Frame().UseNetwork());
    char16_t ok[64] = {}, xx[64] = {};
    // The keyed texts need not be loaded here. If a key is not found, the frame is expected to
    // show an empty state text, so the test holds with or without them.
    const bool haveOk = GetLangTextByKey("netok", ok, 64);
    const bool haveXx = GetLangTextByKey("netxx", xx, 64);
    EXPECT_EQ(Frame().LinkStateText(), haveOk ? QString::fromUtf16(ok) : QString());
    connected = false;
    // The pane follows the changed link state only after a timer tick, so the tick is made by
    // hand.
    Frame().OnTimer();
    EXPECT_EQ(Frame().Pane(2)->text(), haveXx ? QString::fromUtf16(xx) : QString());
    // Nothing of the USB words while the network link is in use.
    EXPECT_FALSE(Frame().windowTitle().contains(QStringLiteral("[USB")));
}

} // namespace
