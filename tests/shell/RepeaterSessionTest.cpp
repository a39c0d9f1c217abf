// The read/write dialog's repeater session against the loopback repeater:
// read replaces the document, write sends it, the restart question, cancel,
// a refusing page, no link and a vanished repeater.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "common/controls/MessageBox.h"
#include "radiolink/RWDlg.h"
#include "repeater/OamTransfer.h"
#include "repeater/RepeaterData.h"
#include "shell/DeviceCommands.h"
#include "shell/EditBar.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterNetLink.h"
#include "shell/RepeaterPages.h"
#include "repeater/RepeaterLink.h"
#include "shell/RepeaterSession.h"
#include "support/ModelSupport.h"
#include "support/RepeaterPeer.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Polls the condition while running the Qt event loop by hand, because sessions and links report
// back through queued calls and timers that a plain sleep would leave undelivered. The condition
// is tested before the deadline, so one that already holds succeeds without handling an event. A
// true result leaves the loop at once; false means the time ran out with the condition still
// unmet.
template <class Pred>
bool WaitGui(Pred pred, int timeoutMs = 6000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        // Handles events for up to 5 ms, then sleeps 2 ms so that the peer and worker threads get
        // processor time instead of competing with a busy loop.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

QString Lang(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

// The program's title is the start of the main window's title, up to the
// band in parentheses.
int ProgramTitleLength()
{
    return static_cast<int>(MessageCaption().size());
}

// Compares whole names, so looking for "write" would not find "write-begin".
bool Has(const std::vector<std::string>& events, const std::string& name)
{
    return std::find(events.begin(), events.end(), name) != events.end();
}

// A repeater page whose store can be refused.
bool g_RefuseStore = false;
// Answers from g_RefuseStore at the moment of the call rather than at construction. A test can
// therefore open the page normally and make it refuse its values later, while it is the active
// page.
class CSessionFakePage : public CPageBase, public IRepeaterPage
{
public:
    bool StoreRepeaterPage() override { return !g_RefuseStore; }
    void ReloadRepeaterPage() override {}
};
// SetUp registers the fake page under these names and TearDown unregisters them from the same
// list, so a name added here is covered at both ends.
const char* const kPageClasses[] = {"CNetSet", "CChnFrq"};

// The frequencies are in hertz, while the globals filled from them are in megahertz: the read test
// expects 400000000 to arrive as 400.0 and 470000000 as 470.0. The same test expects freqno=1 in
// g_nRadioFreqNo.
const std::u16string kModelSection =
    u"[SECTION_MODEL]\ntype=2\nsubtype=0\nfreqno=1\nfreqmin=400000000\nfreqmax=470000000\nmodel=VANTRO_REPEATER\n";

// A complete repeater document as text: defaults, the repeater at 127.0.0.1,
// the SNMP community and the first channel's name given.
std::u16string RepeaterText(std::u16string_view community, std::u16string_view channelName,
                            std::u16string_view model = kModelSection)
{
    // The repeater data functions work on the global document, so a temporary one is put in its
    // place, filled, turned into text and freed, and then the caller's pointer is put back.
    // Restoring it before FreeRepeaterDocument would free the caller's document instead. SetUp
    // calls FillDefaults again once its own document is in place.
    INI_DOCUMENT_DATA* saved = g_pRepeaterIni;
    g_pRepeaterIni = ParseIniText(u"", model);
    g_RepeaterData.FillDefaults();
    const std::u16string ip(u"127.0.0.1");
    SetIniValueA(g_pRepeaterIni, "SECTION_NETSET", "local_ip", ip.c_str(), INI_TYPE_TEXT);
    // A string_view need not end in a zero, so the text is copied into a string first and c_str()
    // is taken from the copy.
    const std::u16string value(community);
    SetIniValueA(g_pRepeaterIni, "SECTION_NETSET", "snmp_community", value.c_str(), INI_TYPE_TEXT);
    // The name as the repeater's document holds it, checked or not.
    const std::u16string name(channelName);
    SetIniValueA(g_pRepeaterIni, "SECTION_CHN0", "chn_name", name.c_str(), INI_TYPE_TEXT);
    std::u16string text = SerializeRepeaterDocument(g_pRepeaterIni);
    FreeRepeaterDocument();
    g_pRepeaterIni = saved;
    return text;
}

// Shrinks the waits, pauses and retry counts of a transfer for a peer on the same machine. The
// failure cases have to sit out several of these waits, and with these values they end inside the
// six seconds that WaitGui allows by default.
OAM_OPTIONS_DATA FastOptions(std::uint16_t port)
{
    OAM_OPTIONS_DATA o;
    o.oamPort = port;
    o.blockWaitMs = 300;
    o.infoWaitMs = 100;
    o.chunkAnswerWaitMs = 20;
    o.writePauseMs = 20;
    o.readBackRetryMs = 10;
    o.snmpPauseMs = 0;
    o.rebootEchoWaitMs = 300;
    o.telnetAttempts = 1;
    o.telnetConnectTimeoutMs = 200;
    o.telnetRetryMs = 10;
    o.reconnectPauseMs = 0;
    o.reconnectTimeoutMs = 1000;
    return o;
}

// Runs a real main frame, navigation, repeater link and session against a peer on the loopback
// address. The program keeps much of its state in globals, so the member initialisers copy the old
// values when the fixture is constructed, SetUp overwrites them, and TearDown puts them back. A
// test usually calls Connect, then Dialog, then Run; the tests without a link leave Connect out.
class RepeaterSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body but still run TearDown, so a
        // peer that could not open its port shows up as this failure and not as a chain of later
        // ones.
        ASSERT_TRUE(m_Peer.IsListening());
        // The program's directory becomes a temporary one holding a copy of the language file, so
        // that a test can drop a marker file beside it without touching the shared resources.
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_strRadioModel = u"ECX6585";
        g_nRadioKind = 2;
        g_nSignalRegion = 0;
        g_nRadioFreqNo = 1;
        g_ReadNotSaved = false;
        g_RefuseStore = false;
        // A path that differs from the empty one a successful read leaves behind. Tests of refused
        // or failed reads check that it is still here afterwards.
        g_CurrentFilePath = u"/nowhere/old.dat";
        // The first channel is called PeerOne in the repeater and LocalOne on screen, so the name
        // tells which document a test is looking at. The community is the same on both sides, so a
        // plain write changes no network setting.
        m_Peer.SetConfigText(RepeaterText(u"peer_community", u"PeerOne"));
        // The document on screen before the session.
        g_pRepeaterIni = ParseIniText(u"", RepeaterText(u"peer_community", u"LocalOne"));
        g_RepeaterData.FillDefaults();
        for (const char* cls : kPageClasses)
            CPageRegistry::Instance().Register(cls, [] { return new CSessionFakePage; });

        m_Frame = std::make_unique<CMainFrame>();
        // A small set of keyed texts with known words. The tests compare messages with "No link",
        // "Restart now?" and "Restarting" literally, while texts with a numeric id still come
        // through Lang.
        m_Texts = ParseIniText(u"", u"[SECTION_LANG]\ncheckcon=No link\nprompt=Question\n"
                                    u"reboot_confirm=Restart now?\nreboot_ok=Restarting\nreboot_fail=No restart\n"
                                    u"telnet_conn_err=No shell\nroot=Repeater\nchnset=Channels\n");
        g_LangTextDoc = m_Texts;
        m_Bar = InstallNavigation(*m_Frame);
        InstallRepeaterPages(*m_Frame);
        REPEATER_NET_LINK_OPTIONS_DATA link;
        link.port = m_Peer.Port();
        link.timing.periodMs = 60000;  // no heartbeat inside a test
        link.timing.connectTimeoutMs = 1000;
        link.sockTiming.greetingWaitMs = 100;
        // The address the link connects to, and the one the messages about a missing repeater
        // quote back.
        m_Frame->IpAddressBox()->setText(QStringLiteral("127.0.0.1"));
        InstallRepeaterLink(*m_Frame, link);
        REPEATER_SESSION_OPTIONS_DATA session;
        // The peer serves the link and the configuration transfer on one port, so both option sets
        // get the same number.
        session.oam = FastOptions(m_Peer.Port());
        InstallRepeaterSession(*m_Frame, session);
    }
    void TearDown() override
    {
        // The dialog was built on the frame, so it goes first. If the frame went first it would
        // delete its child dialog, and m_Dialog would then delete it a second time.
        m_Dialog.reset();
        SetRepeaterSessionHandler({});
        m_Frame.reset();
        // The install functions in SetUp hook into static tables that outlive the frame. They are
        // set back to their defaults so that the next test's frame does not call into objects of
        // this one.
        CMainFrame::Hooks() = MainFrameHooks{};
        FileCommandHooks() = FileCommandHooksDefaults();
        for (const char* cls : kPageClasses)
            CPageRegistry::Instance().Unregister(cls);
        // The global must stop pointing at the test's texts before these are freed. If something
        // else has been loaded in the meantime, the global is left as it is.
        if (g_LangTextDoc == m_Texts)
            g_LangTextDoc = m_SavedLang;
        // FreeIniDocument releases the content, and the structure itself is deleted separately.
        FreeIniDocument(m_Texts);
        delete m_Texts;
        // Frees whichever document is on screen now, which may be one that a read put there,
        // before the pointer from before the test comes back.
        FreeRepeaterDocument();
        g_pRepeaterIni = m_SavedIni;
        std::copy(m_SavedTable.begin(), m_SavedTable.end(), g_RepeaterChannels);
        g_ReadNotSaved = m_SavedReadNotSaved;
        g_AppDir = m_SavedDir;
        g_CurrentFilePath = m_SavedPath;
        g_MainFrameClosing = false;
    }

    // Switches the link on by its menu command and waits until it is usable. It returns void
    // because gtest's ASSERT macros need that.
    void Connect()
    {
        ASSERT_TRUE(m_Frame->OnCommand(CRepeaterNetLink::kIdUseNetwork));
        // A session starts only once the repeater has answered on the link,
        // which under a slow run comes some time after the connection.
        ASSERT_TRUE(WaitGui([] { return RepeaterLinkSock() != nullptr && CRepeaterLink::IsUp(*RepeaterLinkSock()); }));
    }
    // Builds and shows a new dialog for the given direction. The new one is constructed before the
    // assignment destroys the previous one, so a loop that wants the old dialog gone first resets
    // m_Dialog itself. References and session pointers from the earlier dialog are dead after this
    // call.
    CRWDlg& Dialog(int direction)
    {
        m_Dialog = std::make_unique<CRWDlg>(m_Frame.get());
        m_Dialog->SetDirection(direction);
        m_Dialog->show();
        return *m_Dialog;
    }
    // Presses button 1482 and waits for the session's end.
    CRepeaterSession* Run(CRWDlg& dialog)
    {
        // The click creates the session as a child of the dialog, which is why findChild can pick
        // it up straight away. The pointer belongs to the dialog and must not be used after the
        // dialog is reset.
        dialog.RepeaterButton()->click();
        auto* session = dialog.findChild<CRepeaterSession*>();
        if (session == nullptr)
            return nullptr;
        // Both conditions are needed: a session that has not begun is not running either, but its
        // outcome is still None. EXPECT is used because ASSERT cannot appear in a function that
        // returns a value.
        EXPECT_TRUE(WaitGui([&] { return !session->Running() && session->Outcome() != RepeaterSessionOutcome::None; }));
        return session;
    }
    std::u16string DocValue(const char* section, const char* key) const
    {
        const char16_t* value = GetIniStringA(g_pRepeaterIni, section, key);
        // A missing key reads as "(missing)", so a comparison can tell it from a key that is
        // present with an empty value.
        return value ? std::u16string(value) : u"(missing)";
    }

    RepeaterPeer m_Peer;
    ConfigGlobalsGuard m_Globals;
    TempDir m_Dir{"repsess"};
    // These initialisers run while the fixture is constructed, before SetUp touches the globals,
    // so they hold the state from before the test.
    std::u16string m_SavedDir = g_AppDir;
    std::u16string m_SavedPath = g_CurrentFilePath;
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
    INI_DOCUMENT_DATA* m_SavedLang = g_LangTextDoc;
    bool m_SavedReadNotSaved = g_ReadNotSaved;
    // A copy of the whole fixed-size channel table. TearDown copies it back element by element, so
    // the length must stay that of the array.
    std::vector<REPEATER_CHANNEL_DATA> m_SavedTable{std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels)};
    INI_DOCUMENT_DATA* m_Texts = nullptr;
    std::unique_ptr<CMainFrame> m_Frame;
    CEditBar* m_Bar = nullptr;
    // Declared after the frame, so it is destroyed before it even if TearDown has not reset it.
    std::unique_ptr<CRWDlg> m_Dialog;
};

TEST_F(RepeaterSessionTest, ReadReplacesTheDocumentLoadsTheModelAndRebuildsTheWindow)
{
    Connect();
    m_Peer.SetInfoFields({"SN42", "HW1", "LX", "1.2.070", "DSP", "FPGA", "MAC"});
    // Opens a page so that the later count of zero open pages shows that the read closed it.
    ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(3, 0), 0);
    g_strRadioModel = u"ECX6585";
    // The frequency number and the lower limit are set to values the repeater's model record does
    // not hold. When they read 1 and 400.0 after the session, they must have come from that
    // record.
    g_nRadioFreqNo = 16;
    g_dRadioMinRxFreq = 100;
    ScriptedPrompts prompts;
    CRWDlg& dialog = Dialog(CRWDlg::kRead);

    CRepeaterSession* session = Run(dialog);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::ReadDone);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::RwReadDone)});

    // The repeater's document, with the device information stored in it.
    EXPECT_EQ(std::u16string(g_RepeaterData.GetChannel(0)->chn_name), u"PeerOne");
    EXPECT_EQ(DocValue("SECTION_NETSET", "snmp_community"), u"peer_community");
    // The device information arrives as a list and is stored by position: the first entry, SN42,
    // becomes info_sn and the fourth, 1.2.070, becomes info_arm.
    EXPECT_EQ(DocValue("SECTION_COMMON", "info_sn"), u"SN42");
    EXPECT_EQ(DocValue("SECTION_COMMON", "info_arm"), u"1.2.070");
    // Its model record is the selection now.
    EXPECT_EQ(g_strRadioModel, u"ECX6585");
    EXPECT_EQ(g_nRadioKind, 2);
    EXPECT_EQ(g_nRadioFreqNo, 1);
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 470.0);
    // What was just read belongs to no file yet, so it counts as unsaved and the old path is
    // cleared.
    EXPECT_TRUE(g_ReadNotSaved);
    EXPECT_TRUE(g_CurrentFilePath.empty());
    // Pages closed, the device tree shows the new channel.
    EXPECT_EQ(RepeaterPages()->OpenPageCount(), 0);
    QTreeWidgetItem* node = m_Bar->FindItemByData(kRepeaterNodeFirstChannel);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), QStringLiteral("PeerOne"));
    // The text box shows the configuration with its secrets masked.
    const QString shown = dialog.LogBox()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("PeerOne")));
    // The same community was found in the document above, so the masking applies to the text shown
    // and not to the data that was kept.
    EXPECT_FALSE(shown.contains(QStringLiteral("peer_community")));
    // A read counts to 20 steps; the write test expects 35.
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 20);
    EXPECT_TRUE(dialog.RepeaterButton()->isEnabled());
    EXPECT_EQ(dialog.ExitButton()->text(), Lang(TextId::RwExitButton));
}

// A read whose document holds a channel name the document cannot carry as
// the repeater sent it is refused with the channel and why; the document on
// screen stays, with its file.
TEST_F(RepeaterSessionTest, AReadWithANameTheDocumentCannotCarryIsRefused)
{
    Connect();
    // Three different reasons to refuse: a reserved word, a semicolon inside the name and a name
    // of 64 characters.
    const std::u16string refusedNames[] = {u"CHANNEL_END", u"A;B", std::u16string(64, u'n')};
    for (const std::u16string& name : refusedNames) {
        SCOPED_TRACE(WideToUtf8(name));
        m_Peer.SetConfigText(RepeaterText(u"peer_community", name));
        // Because the reads in this loop are refused, this value stays LocalOne from round to
        // round.
        const std::u16string before = DocValue("SECTION_CHN0", "chn_name");
        ScriptedPrompts prompts;
        CRWDlg& dialog = Dialog(CRWDlg::kRead);
        CRepeaterSession* session = Run(dialog);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::ReadFailed);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        const QString message = prompts.MessageTexts().front();
        // Takes the message text up to its first placeholder, so the check does not depend on the
        // reason that is filled in behind it.
        EXPECT_TRUE(message.startsWith(Lang(TextId::RepeaterReadRefused).section(QLatin1Char('%'), 0, 0)))
            << message.toStdString();
        // For "A;B" this looks for "A", the part before the semicolon. In the other two names find
        // returns npos, and substr then yields the whole name.
        EXPECT_TRUE(message.contains(QString::fromStdU16String(name.substr(0, name.find(u';'))))) << message.toStdString();
        EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
        EXPECT_EQ(DocValue("SECTION_CHN0", "chn_name"), before);
        EXPECT_EQ(g_CurrentFilePath, u"/nowhere/old.dat");
        EXPECT_FALSE(g_ReadNotSaved);
        m_Dialog.reset();
    }
}

// A read in 8-bit text is taken as UTF-8 where its bytes are UTF-8, else as
// GBK, as a file is; text in neither is refused naming the line and the
// byte neither reads, and the document on screen stays.
TEST_F(RepeaterSessionTest, AReadInEightBitTextIsTakenAsUtf8OrGbkOrRefusedNamingIt)
{
    Connect();
    // The name needs characters outside ASCII, since plain ASCII has the same bytes in both
    // encodings. In GBK the first character is C3 FB, and FB cannot follow C3 in UTF-8, so the
    // second round cannot pass as UTF-8.
    const std::u16string name = u"\u540D\u5B57 \u4E8C";
    const std::u16string text = RepeaterText(u"peer_community", name);
    for (const std::string& bytes : {WideToUtf8(text), WideToAnsi(text)}) {
        m_Peer.SetConfigNarrow(bytes);
        ScriptedPrompts prompts;
        CRWDlg& dialog = Dialog(CRWDlg::kRead);
        CRepeaterSession* session = Run(dialog);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::ReadDone);
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::RwReadDone)});
        EXPECT_EQ(DocValue("SECTION_CHN0", "chn_name"), name);
        m_Dialog.reset();
    }

    // Windows-1252.
    std::string cp1252 = WideToUtf8(RepeaterText(u"peer_community", u"Caf\u00E9"));
    // Locates the name in its UTF-8 form, five bytes with the accented letter as C3 A9, and
    // replaces it with the four-byte form ending in E9. With a line break behind it, E9 is neither
    // a complete UTF-8 sequence nor a complete GBK pair.
    const std::size_t at = cp1252.find("Caf\xC3\xA9");
    ASSERT_NE(at, std::string::npos);
    cp1252.replace(at, 5, "Caf\xE9");
    const long line = 1 + std::count(cp1252.begin(), cp1252.begin() + static_cast<long>(at), '\n');
    m_Peer.SetConfigNarrow(cp1252);
    const std::u16string before = DocValue("SECTION_CHN0", "chn_name");
    // The two successful reads above set this flag. It is cleared here so that the check at the
    // end speaks for the refused read alone.
    g_ReadNotSaved = false;
    ScriptedPrompts prompts;
    CRWDlg& dialog = Dialog(CRWDlg::kRead);
    CRepeaterSession* session = Run(dialog);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::ReadFailed);
    const QString why = Lang(TextId::RepeaterTextNarrowUnread).arg(line).arg(QStringLiteral("0xE9"));
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::RepeaterReadRefused).arg(why)});
    EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
    EXPECT_EQ(DocValue("SECTION_CHN0", "chn_name"), before);
    EXPECT_FALSE(g_ReadNotSaved);
}

// One round of the write test. The first fields set the scene, and asked, rebooted and lastMessage
// are what must follow. The document on screen holds local_community in each round, so the
// repeater's community alone decides whether a network setting changes. In "unchanged" the
// scripted Yes goes unused, because no question is put.
struct WRITE_CASE
{
    const char* name;
    const char16_t* repeaterCommunity;  // what the repeater holds now
    PromptResult answer;                // to the restart question
    bool echo;                          // the repeater confirms a restart
    bool asked;
    bool rebooted;
    const char* lastMessage;            // keyed text after 233, or null
};

TEST_F(RepeaterSessionTest, WriteSendsTheDocumentAndAsksForARestartOnlyWhenNetworkSettingsChange)
{
    const WRITE_CASE cases[] = {
        {"unchanged", u"local_community", PromptResult::Yes, true, false, false, nullptr},
        {"community changed, no", u"peer_community", PromptResult::No, true, true, false, nullptr},
        {"community changed, yes", u"peer_community", PromptResult::Yes, true, true, true, "Restarting"},
    };
    Connect();
    for (const WRITE_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        m_Peer.SetConfigText(RepeaterText(c.repeaterCommunity, u"PeerOne"));
        m_Peer.SetRebootEcho(c.echo);
        // A write stamps the programming time into the document, so a new one is built for each
        // round instead of carrying over what the last round left.
        FreeRepeaterDocument();
        g_pRepeaterIni = ParseIniText(u"", RepeaterText(u"local_community", u"LocalOne"));
        g_RepeaterData.FillDefaults();
        ASSERT_TRUE(RepeaterLinkSock()->IsConnected());
        ScriptedPrompts prompts;
        prompts.AnswerMessage(c.answer);
        // The peer's event list grows across the rounds. Its length is noted here and that many
        // entries are cut off later, so a restart from one round is not credited to the next.
        const std::size_t eventsBefore = m_Peer.Events().size();
        CRWDlg& dialog = Dialog(CRWDlg::kWrite);

        CRepeaterSession* session = Run(dialog);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::WriteDone);
        EXPECT_EQ(session->NetworkChanged(), c.asked);
        // The repeater got the document, programming time included.
        EXPECT_EQ(m_Peer.LastWriteCheck(), "ok");
        // The document is turned into bytes after the session has ended. Equality therefore shows
        // that the stamp was put in before sending and that nothing in the document changed
        // afterwards.
        EXPECT_EQ(m_Peer.WrittenBytes(), OamConfigBytes(SerializeRepeaterDocument(g_pRepeaterIni)));
        const std::u16string stamp = DocValue("SECTION_COMMON", "prog_time");
        ASSERT_EQ(stamp.size(), 19u) << std::string(stamp.begin(), stamp.end());
        EXPECT_EQ(stamp[4], u' ');
        // The peer notes this line on its own side, perhaps a little after the session reports its
        // end, so the test waits for it.
        EXPECT_TRUE(m_Peer.WaitFor([&] { return !m_Peer.ProgramTimeLine().empty(); }));

        QStringList expected{Lang(TextId::RwWriteDone)};
        if (c.lastMessage != nullptr)
            expected << QString::fromLatin1(c.lastMessage);
        // Drops the restart question from the list of messages, since it is checked on its own
        // below. In the third round this leaves the done message and "Restarting", which does not
        // begin with "Restart now" and so passes the filter.
        EXPECT_EQ(prompts.MessageTexts().filter(QRegularExpression(QStringLiteral("^(?!Restart now)"))), expected);
        const bool asked = std::any_of(prompts.Questions().begin(), prompts.Questions().end(), [](const auto& q) {
            return q.message.text == QStringLiteral("Restart now?") && q.message.caption == QStringLiteral("Question");
        });
        EXPECT_EQ(asked, c.asked);
        std::vector<std::string> events = m_Peer.Events();
        events.erase(events.begin(), events.begin() + static_cast<long>(eventsBefore));
        EXPECT_EQ(Has(events, "reboot"), c.rebooted);
        EXPECT_EQ(dialog.ProgressBar()->maximum(), 35);
    }
}

// An information page that shows what the document holds on each reload.
class CSessionInfoPage : public CPageBase, public IRepeaterPage
{
public:
    bool StoreRepeaterPage() override { return true; }
    void ReloadRepeaterPage() override
    {
        const char16_t* value = GetIniStringA(g_pRepeaterIni, "SECTION_COMMON", "info_sn");
        shownSn = value ? std::u16string(value) : std::u16string();
    }
    std::u16string shownSn;
};

TEST_F(RepeaterSessionTest, WriteShowsTheNewReportOnTheOpenInformationPage)
{
    // Ties the registration to the scope, so the class is unregistered even when an ASSERT leaves
    // the test early.
    struct Registration
    {
        Registration() { CPageRegistry::Instance().Register("CRepeaterInfo", [] { return new CSessionInfoPage; }); }
        ~Registration() { CPageRegistry::Instance().Unregister("CRepeaterInfo"); }
    } registration;
    Connect();
    m_Peer.SetInfoFields({"SN77", "HW", "Linux", "ARM", "DSP", "FPGA", "MAC"});
    ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(kRepeaterNodeInformation, 0), 0);
    auto* info = dynamic_cast<CSessionInfoPage*>(RepeaterPages()->FindPage(kRepeaterNodeInformation));
    ASSERT_NE(info, nullptr);
    // Nothing is shown before the write, so SN77 at the end can only come from a reload that
    // followed the new report.
    EXPECT_TRUE(info->shownSn.empty());
    ScriptedPrompts prompts;
    prompts.AnswerMessage(PromptResult::No);
    CRepeaterSession* session = Run(Dialog(CRWDlg::kWrite));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::WriteDone);
    EXPECT_EQ(DocValue("SECTION_COMMON", "info_sn"), u"SN77");
    EXPECT_EQ(info->shownSn, u"SN77");
}

// The band widths that went to the repeater, channel by channel, from the
// bytes it received (FF FE and UTF-16LE).
std::vector<std::u16string> SentBandWidths(const std::string& bytes, int channels)
{
    std::u16string text;
    // Starts behind the two marker bytes, and the i + 1 test leaves out an odd last byte. The low
    // byte comes first, so 31 00 gives "1". The casts to unsigned char matter for bytes from 80
    // up, which a signed char would extend into the high half: E9 would become FFE9.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    IniDocumentPtr doc(ParseIniText(u"", text));
    std::vector<std::u16string> widths;
    for (int n = 0; n < channels && doc; ++n) {
        const char16_t* value = GetIniStringA(doc.get(), "SECTION_CHN" + std::to_string(n), "band_width");
        widths.push_back(value ? std::u16string(value) : u"(missing)");
    }
    return widths;
}

TEST_F(RepeaterSessionTest, NorthAmericaMarkerWritesEveryChannelWithBandWidthZero)
{
    Connect();
    for (const bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "with the marker" : "without the marker");
        m_Peer.SetConfigText(RepeaterText(u"local_community", u"PeerOne"));
        FreeRepeaterDocument();
        // Removing a file that is not there is no error, so the first round passes through here as
        // well.
        std::filesystem::remove(m_Dir / "namerica.TXT");
        g_pRepeaterIni = ParseIniText(u"", RepeaterText(u"local_community", u"LocalOne"));
        g_RepeaterData.FillDefaults();
        // The defaults supply channel 0, so the two added channels must get the numbers 1 and 2,
        // which the widths below rely on.
        ASSERT_EQ(g_RepeaterData.AddChannel(REPEATER_CHANNEL_ANALOG), 1);
        ASSERT_EQ(g_RepeaterData.AddChannel(REPEATER_CHANNEL_MIXED), 2);
        const std::uint8_t widths[] = {1, 0, 2};
        for (int n = 0; n < 3; ++n) {
            // Works on a copy of the record and hands the whole of it back, so that SetChannel
            // updates the table and the section together and the other fields keep their values.
            REPEATER_CHANNEL_DATA channel = *g_RepeaterData.GetChannel(n);
            channel.band_width = widths[n];
            g_RepeaterData.SetChannel(channel, n);
        }
        if (marker) {
            // The temporary stream closes at the end of this statement, so the file is complete
            // when the channels are read again on the next one.
            std::ofstream(m_Dir / "namerica.TXT") << "1";  // the name is matched without regard to case
            // Re-reading the table under the marker shows 0 while the sections still hold 1 and 2.
            ASSERT_TRUE(g_RepeaterData.ReadAllChannels());
            ASSERT_EQ(g_RepeaterData.GetChannel(0)->band_width, 0);
            ASSERT_EQ(DocValue("SECTION_CHN2", "band_width"), u"2");
        }
        ScriptedPrompts prompts;
        CRWDlg& dialog = Dialog(CRWDlg::kWrite);
        CRepeaterSession* session = Run(dialog);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::WriteDone);
        EXPECT_EQ(m_Peer.LastWriteCheck(), "ok");

        // With the marker, the sections still held 1, 0 and 2 just before the session. Sending
        // them as they stood would give those widths, so three zeros show that the session brought
        // the sections into line before it sent them.
        const std::vector<std::u16string> expected =
            marker ? std::vector<std::u16string>{u"0", u"0", u"0"} : std::vector<std::u16string>{u"1", u"0", u"2"};
        EXPECT_EQ(SentBandWidths(m_Peer.WrittenBytes(), 3), expected);
        // The document and the table keep what went out.
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(DocValue(("SECTION_CHN" + std::to_string(n)).c_str(), "band_width"), expected[n]);
            EXPECT_EQ(g_RepeaterData.GetChannel(n)->band_width, marker ? 0 : widths[n]);
        }
        EXPECT_EQ(m_Peer.WrittenBytes(), OamConfigBytes(SerializeRepeaterDocument(g_pRepeaterIni)));
    }
}

TEST_F(RepeaterSessionTest, WriteStopsBeforeSendingWhenThePageRefusesOrTheModelDiffers)
{
    Connect();
    ScriptedPrompts prompts;
    // The active repeater page refuses its values: nothing goes out.
    ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(3, 0), 0);
    // Set after the page has been opened, so that the refusal meets the write and not the opening.
    g_RefuseStore = true;
    CRWDlg& dialog = Dialog(CRWDlg::kWrite);
    // Pressed directly instead of through Run, because the refusal must be settled before the
    // click returns: the checks follow without any wait.
    dialog.RepeaterButton()->click();
    auto* session = dialog.findChild<CRepeaterSession*>();
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->Running());
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::PageRefused);
    // Lets queued work run first, so a read started by mistake would have its chance to reach the
    // peer before the check that none did.
    QApplication::processEvents();
    EXPECT_FALSE(Has(m_Peer.Events(), "read"));

    // Another repeater model: refused after the read, nothing written.
    g_RefuseStore = false;
    // Type, subtype and model name match the document on screen; the frequency number and the
    // limits differ (136 to 174 MHz against 400 to 470). That alone must be enough for a refusal.
    m_Peer.SetConfigText(RepeaterText(u"c", u"P",
                                      u"[SECTION_MODEL]\ntype=2\nsubtype=0\nfreqno=0\nfreqmin=136000000\n"
                                      u"freqmax=174000000\nmodel=VANTRO_REPEATER\n"));
    // The second press is made on the same dialog, so a refused write leaves it usable. The read
    // in the events is part of the write, which fetches the repeater's document to compare models
    // before it sends.
    session = Run(dialog);
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::ModelRefused);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::RwModelMismatch)});
    EXPECT_TRUE(Has(m_Peer.Events(), "read"));
    EXPECT_FALSE(Has(m_Peer.Events(), "write-begin"));
}

TEST_F(RepeaterSessionTest, WithoutLinkNothingIsSentAndTheUserIsTold)
{
    ScriptedPrompts prompts;
    CRWDlg& dialog = Dialog(CRWDlg::kRead);
    // Connect was not called, so the answer comes at once and there is nothing to wait for.
    dialog.RepeaterButton()->click();
    auto* session = dialog.findChild<CRepeaterSession*>();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::NotConnected);
    // The message says where nobody answered: the configured address and
    // the link's port, under the program's title.
    const QString expected = QStringLiteral("No link\n") +
                             Lang(TextId::RepeaterNoAnswerAt).arg(QStringLiteral("127.0.0.1")).arg(m_Peer.Port());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{expected});
    ASSERT_EQ(prompts.Questions().size(), 1u);
    EXPECT_EQ(prompts.Questions()[0].message.caption, m_Frame->windowTitle().left(ProgramTitleLength()));
    // Pressing the button reports the missing link but does not try to set one up.
    EXPECT_EQ(m_Peer.Connections(), 0);
}

// Write Data and the test command without a link say what a read says: no
// link, where it goes and why (nobody answered there, or the repeater
// refused the connection), under the program's title with the warning icon.
TEST_F(RepeaterSessionTest, WriteAndTestWithoutLinkSayWhyAsReadDoes)
{
    // A port nobody listens on: connecting there is refused.
    const std::uint16_t closedPort = repeater_peer_detail::ClosedLoopbackPort();
    // The refused case stands last because the link it installs on the closed port stays in place
    // for the rest of the test.
    struct Case
    {
        const char* name;
        bool refused;
    } cases[] = {{"nobody asked to connect", false}, {"connection refused", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint16_t port = m_Peer.Port();
        if (c.refused) {
            REPEATER_NET_LINK_OPTIONS_DATA link;
            link.port = closedPort;
            link.timing.periodMs = 60000;
            link.timing.connectTimeoutMs = 1000;
            InstallRepeaterLink(*m_Frame, link);
            ASSERT_TRUE(m_Frame->OnCommand(CRepeaterNetLink::kIdUseNetwork));
            // The connection attempt runs in the background. The message can name a refusal only
            // after the attempt has failed, so the test waits for that error before it presses
            // anything.
            ASSERT_TRUE(WaitGui([] { return RepeaterLinkSock()->LastConnectError() == ECONNREFUSED; }));
            port = closedPort;
        }
        const QString expected =
            QStringLiteral("No link\n") +
            Lang(c.refused ? TextId::RepeaterRefusedAt : TextId::RepeaterNoAnswerAt).arg(QStringLiteral("127.0.0.1")).arg(port);
        {
            ScriptedPrompts prompts;
            CRWDlg& dialog = Dialog(CRWDlg::kRead);
            dialog.RepeaterButton()->click();
            EXPECT_EQ(prompts.MessageTexts(), QStringList{expected}) << "the read";
            m_Dialog.reset();
        }
        // Calls the two commands directly on the frame, each with its own prompt recorder, so the
        // count of one message holds for each command separately.
        for (void (*command)(CMainFrame&) : {&CDeviceCommands::OnWriteRadio, &CDeviceCommands::OnTestMode}) {
            ScriptedPrompts prompts;
            command(*m_Frame);
            EXPECT_EQ(prompts.MessageTexts(), QStringList{expected});
            ASSERT_EQ(prompts.Questions().size(), 1u);
            EXPECT_EQ(prompts.Questions()[0].message.icon, PromptIcon::Warning);
            EXPECT_EQ(prompts.Questions()[0].message.caption, m_Frame->windowTitle().left(ProgramTitleLength()));
        }
        EXPECT_EQ(m_Peer.Connections(), 0);
    }
}

// A failed read or write says why in words: nobody answered (with the
// address and port), the repeater refused the connection or the
// configuration, the link was cut, the checksum was bad. The box carries the
// program's title, not the bare version.
TEST_F(RepeaterSessionTest, FailuresSayWhatHappenedUnderTheProgramsTitle)
{
    const std::uint16_t port = m_Peer.Port();
    // One failure: the fault to set on the peer, the direction of the session and the reason it
    // must give. An empty argument means that the reason has no placeholder to fill.
    struct Case
    {
        const char* name;
        int direction;
        std::function<void(RepeaterPeer&)> fault;
        int reasonId;
        QString arg1;
        QString arg2;
    } cases[] = {
        {"mute repeater", CRWDlg::kRead, [](RepeaterPeer& p) { p.SetSilent(true); }, TextId::RepeaterNoAnswerAt,
         QStringLiteral("127.0.0.1"), QString::number(port)},
        {"bad checksum", CRWDlg::kRead, [](RepeaterPeer& p) { p.SetReadChecksumFlip(0x11); },
         TextId::RepeaterBadChecksum, {}, {}},
        {"bad length", CRWDlg::kRead, [](RepeaterPeer& p) { p.SetReadLengthDelta(6); }, TextId::RepeaterBadLength,
         {}, {}},
        {"configuration refused", CRWDlg::kWrite, [](RepeaterPeer& p) { p.SetWriteAnswer(RepeaterPeer::WriteAnswer::Code, 5); },
         TextId::RepeaterRefusedConfig, QStringLiteral("5"), {}},
        {"no confirmation", CRWDlg::kWrite,
         [](RepeaterPeer& p) { p.SetWriteAnswer(RepeaterPeer::WriteAnswer::WithoutWord); },
         TextId::RepeaterNotConfirmed, {}, {}},
        // The write's first read takes one: the three read-backs all differ.
        {"read-back differs", CRWDlg::kWrite, [](RepeaterPeer& p) { p.SetReadBackCorruptions(4); },
         TextId::RepeaterReadBackDiffers, {}, {}},
    };
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the faults of the earlier cases before setting the new one. A peer left mute by
        // the first case would otherwise make the later ones fail for the wrong reason.
        m_Peer.SetSilent(false);
        m_Peer.SetReadChecksumFlip(0);
        m_Peer.SetReadLengthDelta(0);
        m_Peer.SetWriteAnswer(RepeaterPeer::WriteAnswer::Code, 0);
        m_Peer.SetReadBackCorruptions(0);
        c.fault(m_Peer);
        ScriptedPrompts prompts;
        CRWDlg& dialog = Dialog(c.direction);
        CRepeaterSession* session = Run(dialog);
        ASSERT_NE(session, nullptr);
        QString reason = Lang(c.reasonId);
        // Calling arg on a text without a placeholder makes Qt print a warning, so only given
        // values are filled in.
        if (!c.arg1.isEmpty())
            reason = reason.arg(c.arg1);
        if (!c.arg2.isEmpty())
            reason = reason.arg(c.arg2);
        const int failed = c.direction == CRWDlg::kRead ? TextId::RwReadFailed : TextId::RwWriteFailed;
        ASSERT_FALSE(prompts.Questions().empty());
        const PromptMessage& shown = prompts.Questions().back().message;
        EXPECT_EQ(shown.text, Lang(failed) + QLatin1Char('\n') + reason);
        EXPECT_EQ(shown.caption, m_Frame->windowTitle().left(ProgramTitleLength()));
        EXPECT_TRUE(shown.caption.startsWith(QStringLiteral("Velko"))) << shown.caption.toStdString();
        m_Dialog.reset();
        // The next case starts on a link that is up again.
        ASSERT_TRUE(WaitGui([] { return RepeaterNetLink()->IsConnected(); }));
    }
}

TEST_F(RepeaterSessionTest, CancelStopsTheReadKeepsTheDocumentAndTheDialogStaysOpenMeanwhile)
{
    Connect();
    // A long configuration sent slowly.
    m_Peer.SetConfigText(RepeaterText(u"peer_community", u"PeerOne"));
    // Small pieces with a pause between them stretch the transfer, so that it is still under way
    // when the checks below run and Cancel is pressed.
    m_Peer.SetReadFragments(std::vector<std::size_t>(400, 64), 100);
    const std::u16string before = SerializeRepeaterDocument(g_pRepeaterIni);
    ScriptedPrompts prompts;
    CRWDlg& dialog = Dialog(CRWDlg::kRead);
    dialog.RepeaterButton()->click();
    auto* session = dialog.findChild<CRepeaterSession*>();
    ASSERT_NE(session, nullptr);
    // The click returns while the session is running. Run would wait for its end, so it is not
    // used here.
    ASSERT_TRUE(session->Running());
    // Waits until the peer has seen the read, so that Cancel interrupts a transfer in progress and
    // not merely its start.
    ASSERT_TRUE(m_Peer.WaitFor([&] { return m_Peer.Reads() >= 1 || Has(m_Peer.Events(), "read"); }));

    // Neither the close box nor Escape closes the dialog while it runs.
    dialog.close();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ExitButton()->text(), Lang(TextId::RwCancelButton));

    const auto pressed = Clock::now();
    dialog.ExitButton()->click();
    // Waits up to 3 seconds although 2 are allowed, so a slow stop fails below with its measured
    // time and a hanging one fails here.
    ASSERT_TRUE(WaitGui([&] { return !session->Running(); }, 3000));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed).count(), 2000);
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::Cancelled);
    EXPECT_TRUE(dialog.isVisible());
    // The user asked for the stop, so no box reports it.
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(SerializeRepeaterDocument(g_pRepeaterIni), before);
    EXPECT_FALSE(g_ReadNotSaved);

    // Exit closes the dialog again once nothing runs.
    EXPECT_EQ(dialog.ExitButton()->text(), Lang(TextId::RwExitButton));
    dialog.ExitButton()->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(RepeaterSessionTest, DialogDestroyedWhileReadingStopsTheWorkerAndKeepsTheDocument)
{
    Connect();
    m_Peer.SetReadFragments(std::vector<std::size_t>(400, 64), 100);
    const std::u16string before = SerializeRepeaterDocument(g_pRepeaterIni);
    ScriptedPrompts prompts;
    CRWDlg& dialog = Dialog(CRWDlg::kRead);
    dialog.RepeaterButton()->click();
    ASSERT_TRUE(m_Peer.WaitFor([&] { return Has(m_Peer.Events(), "read"); }));
    const auto start = Clock::now();
    // Destroys the dialog, and the session with it, in the middle of the transfer. The destructor
    // has to stop the worker and return within the 2 seconds checked below.
    m_Dialog.reset();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 2000);
    QApplication::processEvents();  // queued calls of the gone session are dropped
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(SerializeRepeaterDocument(g_pRepeaterIni), before);
}

// The dialog as the user meets it, offscreen: no empty band and no box
// without a word. The band above the bar says what the dialog is doing
// (ready, reading, done) and the bar shows how far it has come.
TEST_F(RepeaterSessionTest, DialogShowsItsStateAboveTheBarAndNoEmptyBand)
{
    Connect();
    for (int direction : {CRWDlg::kRead, CRWDlg::kWrite}) {
        SCOPED_TRACE(direction == CRWDlg::kRead ? "read" : "write");
        CRWDlg& dialog = Dialog(direction);
        ASSERT_TRUE(WaitGui([&] { return dialog.isVisible(); }));
        QLabel* band = dialog.StatusBand();
        QProgressBar* bar = dialog.ProgressBar();
        // Every visible label and check box has its words.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible())
                EXPECT_FALSE(label->text().trimmed().isEmpty()) << label->objectName().toStdString();
        EXPECT_EQ(band->text(), Lang(TextId::RwStatusReady));
        // The band sits right above the bar, as its caption.
        EXPECT_LE(band->geometry().bottom(), bar->geometry().top());
        // Qt's bottom() is the top plus the height minus 1, so two touching widgets differ by 1
        // here. A gap of up to 12 is accepted as belonging together.
        EXPECT_LE(bar->geometry().top() - band->geometry().bottom(), 12);
        EXPECT_TRUE(bar->isTextVisible());
        EXPECT_FALSE(bar->text().isEmpty()) << "the bar reads as a bar, not as an empty box";

        ScriptedPrompts prompts;
        // Slows both directions, since a write begins with a read too. The text for work in
        // progress can then be checked right after the click, before any event is handled.
        m_Peer.SetReadFragments({200, 200, 200}, 40);  // a read that takes a moment
        dialog.RepeaterButton()->click();
        auto* session = dialog.findChild<CRepeaterSession*>();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(band->text(), Lang(direction == CRWDlg::kRead ? TextId::RwStatusReadingRepeater
                                                                : TextId::RwStatusWritingRepeater));
        ASSERT_TRUE(WaitGui([&] { return !session->Running() && session->Outcome() != RepeaterSessionOutcome::None; }));
        EXPECT_EQ(band->text(), Lang(TextId::RwStatusDone));
        m_Peer.SetReadFragments({});
        m_Dialog.reset();
        // The next direction needs a working link before its button is pressed.
        ASSERT_TRUE(WaitGui([] { return RepeaterNetLink()->IsConnected(); }));
    }
}

class RepeaterSessionGoneTest : public RepeaterSessionTest, public ::testing::WithParamInterface<int>
{
};

// The same test in both directions. A write fetches the repeater's document first, so a repeater
// that is gone makes it end as a failed read as well, with the read's message.
TEST_P(RepeaterSessionGoneTest, VanishedRepeaterGivesReadFailedAndKeepsTheDocument)
{
    Connect();
    const std::u16string before = SerializeRepeaterDocument(g_pRepeaterIni);
    // Stopped only after the link was up, so the session does start and meets the failure itself.
    // Without a link it would have ended as NotConnected, which is another test's subject.
    m_Peer.Stop();
    ScriptedPrompts prompts;
    CRWDlg& dialog = Dialog(GetParam());
    CRepeaterSession* session = Run(dialog);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Outcome(), RepeaterSessionOutcome::ReadFailed);
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_TRUE(prompts.MessageTexts().front().startsWith(Lang(TextId::RwReadFailed)));
    EXPECT_EQ(SerializeRepeaterDocument(g_pRepeaterIni), before);
    EXPECT_FALSE(g_ReadNotSaved);
    EXPECT_EQ(g_CurrentFilePath, u"/nowhere/old.dat");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, RepeaterSessionGoneTest, ::testing::Values(CRWDlg::kRead, CRWDlg::kWrite));

}  // namespace
