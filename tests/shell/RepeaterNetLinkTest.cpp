// The main frame's repeater link against the loopback repeater: connect and
// title, busy repeater, address change, release, heartbeats, network use.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextIdsShell.h"
#include "common/controls/LangQString.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/RepeaterNetLink.h"
#include "support/ModelSupport.h"
#include "support/RepeaterPeer.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const QString kNetOk = QStringLiteral("[Link up]");
const QString kNetXx = QStringLiteral("[Link down]");
const QString kBusy = QStringLiteral("Repeater serves another client");

long ElapsedMs(Clock::time_point since)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Runs the event loop until pred holds or the time is up.
template <class Pred>
bool WaitGui(Pred pred, int timeoutMs = 4000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void RunEvents(int ms)
{
    WaitGui([] { return false; }, ms);
}

class RepeaterNetLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_nRadioKind = 2;
        g_strRadioModel = u"ECX6585";
        g_CurrentFilePath.clear();
        m_Frame = std::make_unique<CMainFrame>();
        // The keyed texts the link shows, set after the frame loaded its own.
        m_Texts = ParseIniText(u"", u"[SECTION_LANG]\nnetok=" + kNetOk.toStdU16String() + u"\nnetxx=" +
                                        kNetXx.toStdU16String() + u"\nnetbusy=" + kBusy.toStdU16String() + u"\n");
        g_LangTextDoc = m_Texts;
    }
    void TearDown() override
    {
        m_Frame.reset();
        EXPECT_EQ(RepeaterNetLink(), nullptr) << "the link goes with its frame";
        CMainFrame::Hooks() = MainFrameHooks{};
        if (g_LangTextDoc == m_Texts)
            g_LangTextDoc = nullptr;
        FreeIniDocument(m_Texts);
        delete m_Texts;
        g_AppDir = m_SavedDir;
        g_CurrentFilePath = m_SavedPath;
        g_MainFrameClosing = false;
    }

    // Ticks of periodMs; every wait of a tick (connect, greeting, answers)
    // is the link's own.
    static REPEATER_NET_LINK_OPTIONS_DATA Options(std::uint16_t port, int periodMs)
    {
        REPEATER_NET_LINK_OPTIONS_DATA options;
        options.port = port;
        options.timing.periodMs = periodMs;
        return options;
    }
    static REPEATER_NET_LINK_OPTIONS_DATA Options(const RepeaterPeer& peer, int periodMs)
    {
        return Options(peer.Port(), periodMs);
    }

    CRepeaterNetLink& Install(const RepeaterPeer& peer, int periodMs, const QString& address = "127.0.0.1")
    {
        Frame().IpAddressBox()->setText(address);
        InstallRepeaterLink(Frame(), Options(peer, periodMs));
        return *RepeaterNetLink();
    }
    CRepeaterNetLink& Install(const REPEATER_NET_LINK_OPTIONS_DATA& options)
    {
        Frame().IpAddressBox()->setText(QStringLiteral("127.0.0.1"));
        InstallRepeaterLink(Frame(), options);
        return *RepeaterNetLink();
    }

    CMainFrame& Frame() { return *m_Frame; }
    QAction* ConnectButton() { return Frame().ToolAction(CMainFrame::kIdRepeaterConnect); }
    // Network use on through its command: the link is asked for (the
    // button shows it only once the repeater answered).
    void TurnNetworkOn()
    {
        ASSERT_FALSE(Frame().UseNetwork());
        ASSERT_TRUE(Frame().OnCommand(CRepeaterNetLink::kIdUseNetwork));
        ASSERT_TRUE(Frame().UseNetwork());
        ASSERT_TRUE(RepeaterNetLink()->ConnectPressed());
    }
    // What the user sees says "connected": title, status pane and button.
    bool ShowsConnected()
    {
        return Frame().windowTitle().endsWith(kNetOk) && Frame().Pane(2)->text() == kNetOk &&
               ConnectButton()->isChecked();
    }
    // ... and says "not connected", all three.
    bool ShowsNotConnected()
    {
        return Frame().windowTitle().endsWith(kNetXx) && Frame().Pane(2)->text() == kNetXx &&
               !ConnectButton()->isChecked();
    }

    ConfigGlobalsGuard m_Globals;
    std::u16string m_SavedDir = g_AppDir;
    std::u16string m_SavedPath = g_CurrentFilePath;
    TempDir m_Dir{"replink"};
    std::unique_ptr<CMainFrame> m_Frame;
    INI_DOCUMENT_DATA* m_Texts = nullptr;
};

TEST_F(RepeaterNetLinkTest, PressWithListeningRepeaterConnectsAndTitleShowsNetOkWithinTwoTicks)
{
    // The repeater starts only once network use is on: until then nothing
    // can answer, whenever the worker's first ticks run.
    repeater_peer_detail::HeldLoopbackPort held;
    const std::uint16_t port = held.Port();
    const int period = 300;
    CRepeaterNetLink& link = Install(Options(port, period));
    EXPECT_FALSE(ConnectButton()->isEnabled()) << "network use is off at the start";
    EXPECT_FALSE(Frame().IpAddressBox()->isEnabled());

    TurnNetworkOn();
    EXPECT_TRUE(Frame().IpAddressBox()->isEnabled());
    EXPECT_TRUE(ConnectButton()->isEnabled());
    EXPECT_TRUE(Frame().windowTitle().endsWith(kNetXx));
    const auto start = Clock::now();
    held.Release();
    RepeaterPeer peer(port);
    ASSERT_TRUE(peer.IsListening());
    ASSERT_TRUE(WaitGui([&] { return Frame().windowTitle().endsWith(kNetOk); }));
    EXPECT_LE(ElapsedMs(start), 2 * period + 300);
    EXPECT_EQ(link.Link().GetState(), BaseSock::STATE_CONNECTED);
    EXPECT_EQ(Frame().Pane(2)->text(), kNetOk);
    EXPECT_EQ(link.Link().GetHost(), u"127.0.0.1");
    EXPECT_EQ(RepeaterLinkSock(), &link.Link());
    EXPECT_EQ(peer.Connections(), 1);
}

TEST_F(RepeaterNetLinkTest, BusyGreetingGivesOnePromptThenReleasedButtonAndClosedLink)
{
    RepeaterPeer peer;
    peer.SetGreeting("Server busy, try later\r\n");
    ScriptedPrompts prompts;
    CRepeaterNetLink& link = Install(peer, 40);
    TurnNetworkOn();
    ASSERT_TRUE(WaitGui([&] { return !ConnectButton()->isChecked(); }));
    RunEvents(400);  // many ticks after the release
    EXPECT_EQ(prompts.MessageTexts(), QStringList{kBusy});
    EXPECT_EQ(link.BusyPrompts(), 1);
    EXPECT_FALSE(link.SharedConnectWish());
    EXPECT_EQ(link.Link().GetState(), BaseSock::STATE_CLOSED);
    EXPECT_FALSE(link.Link().HasSocket());
    EXPECT_EQ(peer.Connections(), 1) << "no new attempt while the button is up";
    EXPECT_TRUE(Frame().windowTitle().endsWith(kNetXx));
}

TEST_F(RepeaterNetLinkTest, AddressChangeClosesTheLinkAndConnectsToTheNewAddress)
{
    RepeaterPeer peer;
    CRepeaterNetLink& link = Install(peer, 100);
    TurnNetworkOn();
    ASSERT_TRUE(WaitGui([&] { return link.IsConnected(); }));

    Frame().IpAddressBox()->setText(QStringLiteral("localhost"));
    EXPECT_EQ(link.SharedAddress(), u"localhost") << "the worker reads a copy made at once";
    ASSERT_TRUE(WaitGui([&] { return link.IsConnected() && link.Link().GetHost() == u"localhost"; }));
    ASSERT_TRUE(peer.WaitFor([&] { return peer.Connections() == 2; }));
    const std::vector<std::string> events = peer.Events();
    const auto first = std::find(events.begin(), events.end(), "connect");
    const auto drop = std::find(first, events.end(), "disconnect");
    EXPECT_NE(drop, events.end()) << "the old connection is closed first";
    EXPECT_NE(std::find(drop, events.end(), "connect"), events.end());
}

TEST_F(RepeaterNetLinkTest, ReleaseClosesWithinOneSecondWithTheLinksOwnTiming)
{
    RepeaterPeer peer;
    REPEATER_NET_LINK_OPTIONS_DATA options;  // 1000 ms ticks, 3000 ms connect
    options.port = peer.Port();
    CRepeaterNetLink& link = Install(options);
    TurnNetworkOn();
    ASSERT_TRUE(WaitGui([&] { return link.IsConnected(); }, 5000));
    ASSERT_TRUE(WaitGui([&] { return Frame().windowTitle().endsWith(kNetOk); }));

    const auto start = Clock::now();
    ASSERT_TRUE(ConnectButton()->isChecked()) << "the box shows the link that is up";
    ConnectButton()->trigger();  // the user releases the button
    ASSERT_FALSE(ConnectButton()->isChecked());
    EXPECT_FALSE(link.ConnectPressed());
    ASSERT_TRUE(WaitGui([&] { return link.Link().GetState() == BaseSock::STATE_CLOSED; }, 3000));
    EXPECT_LT(ElapsedMs(start), 1000);
    EXPECT_TRUE(peer.WaitFor([&] {
        const auto events = peer.Events();
        return std::find(events.begin(), events.end(), "disconnect") != events.end();
    }));
    ASSERT_TRUE(WaitGui([&] { return Frame().windowTitle().endsWith(kNetXx); }));
}

// The worker may bring the link up between its ticks, and a title is
// composed at other times too (the frame's timers): whenever it is, the
// title and the box tell the same state.
TEST_F(RepeaterNetLinkTest, TheTitleAndTheBoxTellOneStateBeforeTheWorkerReportsIt)
{
    // The repeater starts once network use is on: until then nothing can
    // answer, and the box is not checked.
    repeater_peer_detail::HeldLoopbackPort held;
    const std::uint16_t port = held.Port();
    REPEATER_NET_LINK_OPTIONS_DATA options;  // 1000 ms ticks, 3000 ms connect
    options.port = port;
    CRepeaterNetLink& link = Install(options);
    TurnNetworkOn();
    EXPECT_FALSE(ConnectButton()->isChecked());
    held.Release();
    RepeaterPeer peer(port);
    ASSERT_TRUE(peer.IsListening());
    // No events run here: the worker's report of the new state waits.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!link.IsConnected() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(link.IsConnected());
    Frame().SetWindowText();
    EXPECT_TRUE(Frame().windowTitle().endsWith(kNetOk));
    EXPECT_TRUE(ConnectButton()->isChecked()) << "the title says connected: the box must too";
    ASSERT_TRUE(WaitGui([&] { return ShowsConnected(); }));
}

// A repeater that answers its heartbeats stays up; one that greets but
// answers no heartbeat is up by its greeting and dropped after its silent
// beats; a peer that says nothing at all is never up.
TEST_F(RepeaterNetLinkTest, IdleLinkStaysUpWhileTheRepeaterAnswersHeartbeats)
{
    struct Case
    {
        const char* what;
        const char* greeting;
        bool answers;
        bool up;
        bool staysUp;
    } cases[] = {
        {"answering repeater", "Welcome to repeater OAM\r\n", true, true, true},
        {"greets, answers no heartbeat", "Welcome to repeater OAM\r\n", false, true, false},
        {"says nothing", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RepeaterPeer peer;
        peer.SetGreeting(c.greeting);
        peer.SetAnswerHeartbeats(c.answers);
        REPEATER_NET_LINK_OPTIONS_DATA options = Options(peer, 20);
        options.sockTiming.heartbeatHoldMs = 0;  // a beat on every tick
        CRepeaterNetLink& link = Install(options);
        if (!Frame().UseNetwork())
            TurnNetworkOn();
        ASSERT_TRUE(WaitGui([&] { return c.up ? link.IsConnected() : link.Link().IsConnected(); }));
        EXPECT_EQ(link.IsConnected(), c.up);
        if (c.staysUp) {
            // Well beyond the silent beats after which a link is dropped.
            ASSERT_TRUE(WaitGui([&] { return peer.Heartbeats() >= 30; }, 8000));
            EXPECT_EQ(peer.Connections(), 1);
            EXPECT_TRUE(link.IsConnected());
        } else {
            ASSERT_TRUE(WaitGui([&] { return peer.Connections() >= 2; }, 8000));
            EXPECT_GE(peer.Heartbeats(), 11);
            if (!c.up)
                EXPECT_FALSE(link.IsConnected());
        }
    }
}

TEST_F(RepeaterNetLinkTest, UseNetworkCommandSwitchesBoxButtonMenuMarkAndLink)
{
    RepeaterPeer peer;
    QMenu* menu = Frame().menuBar()->addMenu(QStringLiteral("Settings"));
    QAction* entry = menu->addAction(QStringLiteral("Use network"));
    entry->setObjectName(QString::number(CRepeaterNetLink::kIdUseNetwork));
    CRepeaterNetLink& link = Install(peer, 50);

    TurnNetworkOn();
    EXPECT_TRUE(entry->isChecked());
    ASSERT_TRUE(WaitGui([&] { return link.IsConnected(); }));

    ASSERT_TRUE(Frame().OnCommand(CRepeaterNetLink::kIdUseNetwork));
    EXPECT_FALSE(Frame().UseNetwork());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(ConnectButton()->isChecked());
    EXPECT_FALSE(ConnectButton()->isEnabled());
    EXPECT_FALSE(Frame().IpAddressBox()->isEnabled());
    ASSERT_TRUE(WaitGui([&] { return link.Link().GetState() == BaseSock::STATE_CLOSED; }, 1000));
    EXPECT_FALSE(Frame().windowTitle().contains(kNetOk));
}

TEST_F(RepeaterNetLinkTest, RadioModelsNeverConnectEvenWithThePressedButton)
{
    RepeaterPeer peer;
    g_nRadioKind = 0;
    CRepeaterNetLink& link = Install(peer, 20);
    ConnectButton()->setEnabled(true);
    ConnectButton()->trigger();
    EXPECT_FALSE(ConnectButton()->isChecked()) << "a radio never asks for the link";
    RunEvents(300);  // fifteen ticks of a running worker
    EXPECT_FALSE(link.WorkerStarted()) << "a radio runs no link worker";
    EXPECT_EQ(link.TickCount(), 0u);
    EXPECT_FALSE(link.SharedConnectWish());
    EXPECT_EQ(peer.Connections(), 0);
    EXPECT_EQ(link.Link().GetState(), BaseSock::STATE_CLOSED);
}

// Start-up with a radio model runs no link worker; choosing the repeater
// model (the menu rebuild turns network use on) starts it, and it connects
// and keeps the link up with heartbeats. Back to a radio, the link closes.
TEST_F(RepeaterNetLinkTest, RepeaterModelStartsTheWorkerAndItsHeartbeatsRadioModelsRunNone)
{
    RepeaterPeer peer;
    g_nRadioKind = 0;
    g_strRadioModel = u"QV005";
    g_byRadioSubType = 4;
    g_nSignalRegion = 4;
    InstallNavigation(Frame());
    REPEATER_NET_LINK_OPTIONS_DATA options = Options(peer, 20);
    options.sockTiming.heartbeatHoldMs = 0;
    CRepeaterNetLink& link = Install(options);
    Frame().RebuildMenu();
    RunEvents(300);
    EXPECT_FALSE(Frame().UseNetwork());
    EXPECT_FALSE(link.WorkerStarted());
    EXPECT_EQ(link.TickCount(), 0u);
    EXPECT_EQ(peer.Connections(), 0);

    g_nRadioKind = 2;
    g_strRadioModel = u"ECX6585";
    g_byRadioSubType = 1;
    g_nSignalRegion = 1;
    Frame().RebuildMenu();
    EXPECT_TRUE(Frame().UseNetwork());
    EXPECT_TRUE(link.WorkerStarted());
    ASSERT_TRUE(WaitGui([&] { return ShowsConnected(); }));
    ASSERT_TRUE(WaitGui([&] { return peer.Heartbeats() >= 5; }));
    EXPECT_EQ(peer.Connections(), 1);

    g_nRadioKind = 0;
    g_strRadioModel = u"QV005";
    g_byRadioSubType = 4;
    g_nSignalRegion = 4;
    Frame().RebuildMenu();
    EXPECT_FALSE(Frame().UseNetwork());
    ASSERT_TRUE(WaitGui([&] { return link.Link().GetState() == BaseSock::STATE_CLOSED; }));
}

// The title, the status pane and the connect box follow the link's real
// state: connected only once a repeater has answered, back to not connected
// within the heartbeat's time-out once it stops, and not connected after a
// restart with no repeater - whatever network use and the button ask for.
TEST_F(RepeaterNetLinkTest, TitleAndBoxShowConnectedOnlyWhileARepeaterAnswers)
{
    const int period = 40;
    auto options = [&](std::uint16_t port) {
        REPEATER_NET_LINK_OPTIONS_DATA o;
        o.port = port;
        o.timing.periodMs = period;
        o.sockTiming.heartbeatHoldMs = 0;  // a beat on every tick
        return o;
    };
    // The time after which a silent repeater is dropped: its silent beats,
    // each a tick plus the link's wait for an answer, and some slack for a
    // busy machine.
    const BASE_SOCK_TIMING_DATA own;
    const int heartbeatTimeOutMs = (own.maxSilentBeats + 1) * (period + own.heartbeatReplyWaitMs) + 1500;

    // No repeater: nothing listens at the address.
    const std::uint16_t nobody = repeater_peer_detail::ClosedLoopbackPort();
    CRepeaterNetLink* link = &Install(options(nobody));
    TurnNetworkOn();
    ASSERT_TRUE(WaitGui([&] { return link->TickCount() >= 10; }));
    EXPECT_TRUE(ShowsNotConnected()) << Frame().windowTitle().toStdString();
    EXPECT_TRUE(link->ConnectPressed()) << "still asked for: the link keeps trying";

    // A repeater answers: connected.
    auto peer = std::make_unique<RepeaterPeer>();
    ASSERT_TRUE(peer->IsListening());
    link = &Install(options(peer->Port()));
    Frame().SetUseNetwork(false);
    TurnNetworkOn();
    ASSERT_TRUE(WaitGui([&] { return ShowsConnected(); }));

    // It hangs: it keeps the connection and takes new ones, but says nothing
    // (no greeting, no answers). Not connected within the heartbeat's
    // time-out, and not again while it stays mute.
    peer->SetGreeting("");
    peer->SetSilent(true);
    auto start = Clock::now();
    ASSERT_TRUE(WaitGui([&] { return ShowsNotConnected(); }, heartbeatTimeOutMs + 1000));
    EXPECT_LE(ElapsedMs(start), heartbeatTimeOutMs);
    const int connections = peer->Connections();
    ASSERT_TRUE(WaitGui([&] { return peer->Connections() > connections; }, heartbeatTimeOutMs + 1000))
        << "the link connects again";
    RunEvents(20 * period);
    EXPECT_TRUE(ShowsNotConnected()) << "a connection on which nothing answers is not shown as connected";

    // It answers again, then goes away altogether.
    peer->SetSilent(false);
    peer->SetGreeting("Welcome to repeater OAM\r\n");
    ASSERT_TRUE(WaitGui([&] { return ShowsConnected(); }, heartbeatTimeOutMs + 1000));
    peer.reset();
    start = Clock::now();
    ASSERT_TRUE(WaitGui([&] { return ShowsNotConnected(); }, heartbeatTimeOutMs + 1000));
    EXPECT_LE(ElapsedMs(start), heartbeatTimeOutMs);

    // Restart with no repeater: a new frame and link, network use on.
    m_Frame.reset();
    g_LangTextDoc = nullptr;  // the frame replaces (and frees) what it finds
    m_Frame = std::make_unique<CMainFrame>();
    g_LangTextDoc = m_Texts;
    link = &Install(options(nobody));
    TurnNetworkOn();
    ASSERT_TRUE(WaitGui([&] { return link->TickCount() >= 10; }));
    EXPECT_TRUE(ShowsNotConnected()) << Frame().windowTitle().toStdString();
}

// Something at the address takes the connection but never says a word (a
// firewall or another service): the link is not shown as connected, and a
// read or write refuses to start, as with no repeater at all.
TEST_F(RepeaterNetLinkTest, MuteListenerIsNeverShownAsConnected)
{
    RepeaterPeer mute;
    mute.SetGreeting("");
    mute.SetSilent(true);
    REPEATER_NET_LINK_OPTIONS_DATA options = Options(mute, 30);
    options.sockTiming.heartbeatHoldMs = 0;  // a beat on every tick
    CRepeaterNetLink& link = Install(options);
    TurnNetworkOn();
    ASSERT_TRUE(WaitGui([&] { return mute.Connections() >= 2; }, 8000)) << "connected, dropped, connected again";
    ASSERT_TRUE(mute.WaitFor([&] { return mute.Heartbeats() >= 3; }));
    for (int i = 0; i < 20; ++i) {
        RunEvents(30);
        ASSERT_TRUE(ShowsNotConnected()) << i;
        ASSERT_FALSE(link.IsConnected());
        ASSERT_FALSE(CMainFrame::Hooks().linkConnected());
    }
}

// Something at the address greets with bytes that are no text and answers
// no heartbeat: the link is never shown as connected, and the message for a
// link that is not up says what it heard. Once the same peer answers its
// heartbeats (with plain text, or bytes of any kind), it is shown connected.
TEST_F(RepeaterNetLinkTest, AGreetingThatIsNoTextIsToldUntilAHeartbeatIsAnswered)
{
    const char* const answers[] = {"OK\r\n", "\x06"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        RepeaterPeer peer;
        peer.SetGreeting("\xFF\xFD\x18\xFF\xFD\x20\r\n");
        peer.SetAnswerHeartbeats(false);
        peer.SetHeartbeatAnswer(answer);
        REPEATER_NET_LINK_OPTIONS_DATA options = Options(peer, 40);
        options.sockTiming.heartbeatHoldMs = 0;  // a beat on every tick
        options.sockTiming.maxSilentBeats = 1000;  // the samples keep their connection
        CRepeaterNetLink& link = Install(options);
        if (!Frame().UseNetwork())
            TurnNetworkOn();
        ASSERT_TRUE(WaitGui([&] { return link.Link().IsConnected(); }, 5000)) << "the connection was taken";
        for (int i = 0; i < 10; ++i) {
            const unsigned ticks = link.TickCount();
            ASSERT_TRUE(WaitGui([&] { return link.TickCount() > ticks; }, 3000));
            RunEvents(10);
            ASSERT_TRUE(ShowsNotConnected()) << "sample " << i << ": " << Frame().windowTitle().toStdString();
        }
        EXPECT_TRUE(link.Link().GreetingNoText());
        const QString why = RepeaterNotConnectedText(&Frame(), &link.Link(), peer.Port());
        EXPECT_TRUE(why.endsWith(QLatin1Char('\n') + LangQString(TextId::RepeaterGreetingNoText)))
            << why.toStdString();

        peer.SetAnswerHeartbeats(true);
        ASSERT_TRUE(WaitGui([&] { return ShowsConnected(); }, 3000));
        EXPECT_TRUE(link.IsConnected());
        EXPECT_EQ(peer.Connections(), 1);
    }
}

// A repeater whose greeting and heartbeat answers are plain text of its own
// ("WELCOME", "OK"), or one that sends back what it is sent, or greets with
// some other service's banner and talks lines of its own: the link's
// timings are the program's own (a heartbeat only after the hold), and the
// link is shown connected in every sample once it connected.
TEST_F(RepeaterNetLinkTest, APeerThatAnswersWithAnyTextIsShownConnected)
{
    const struct
    {
        const char* what;
        std::function<void(RepeaterPeer&)> set;
    } cases[] = {
        {"greets WELCOME, answers OK", [](RepeaterPeer& p) {
             p.SetGreeting("WELCOME\r\n");
             p.SetHeartbeatAnswer("OK\r\n");
         }},
        {"greets, echoes", [](RepeaterPeer& p) {
             p.SetGreeting("WELCOME\r\n");
             p.SetEcho(true);
         }},
        {"an SSH banner and text lines", [](RepeaterPeer& p) {
             p.SetGreeting("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n");
             p.SetChatter({"Protocol mismatch.\r\n", "NOTICE hello\r\n"}, 5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RepeaterPeer peer;
        c.set(peer);
        // The link's own period and the socket's own timings.
        CRepeaterNetLink& link = Install(peer, REPEATER_LINK_TIMING_DATA{}.periodMs);
        if (!Frame().UseNetwork())
            TurnNetworkOn();
        ASSERT_TRUE(WaitGui([&] { return ShowsConnected(); }, 5000)) << Frame().windowTitle().toStdString();
        // Fifty samples over five seconds (past the first heartbeats).
        for (int i = 0; i < 50; ++i) {
            RunEvents(100);
            ASSERT_TRUE(ShowsConnected()) << "sample " << i << ": " << Frame().windowTitle().toStdString();
            ASSERT_TRUE(link.IsConnected()) << "sample " << i;
        }
        EXPECT_EQ(peer.Connections(), 1);
    }
}

} // namespace
