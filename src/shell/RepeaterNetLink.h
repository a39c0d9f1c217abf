#pragma once
// CRepeaterNetLink: the main frame's network link to the repeater.
//
// The toolbar's address box says where the link goes; network use and the
// connect button say whether it should be up (the request). A worker thread
// (CRepeaterLink ticks) connects, keeps the connection alive with
// heartbeats, drops it when the address changes, the repeater closes its
// side or the request is withdrawn, and reports a repeater that answered
// "Server busy".
//
// What the user sees is the link's real state: the title, the status pane
// and the connect button's tick show "connected" only once the repeater has
// answered on the link (its greeting or a heartbeat's answer), and go back
// when the link is dropped. A click on the button is the request: a click
// that ticks it asks for the link (and tries at once), a click that unticks
// it drops the link; the tick then follows the link again.
//
// Threads: the worker never touches a widget. The user-interface thread
// copies the address box's text and the request into shared state (under a
// lock) whenever they change, and the worker reads only that copy. The
// worker reports back with queued calls: "busy" (the prompt with the
// "netbusy" text, shown once, then the request is withdrawn, which closes
// the link) and "state changed" (button and title follow). A request or its
// withdrawal wakes the worker at once, so a release closes the link well
// within a tick; an address change is followed on the next tick.
//
// The heartbeat's answers are read (BaseSock reads the answer to every
// heartbeat it sends), so an idle link to a repeater that answers stays up;
// a repeater that stays silent is dropped after its silent beats and
// connected again on a later tick.
#include "repeater/BaseSock.h"
#include "repeater/RepeaterLink.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class CMainFrame;
class QAction;

// Port and timings of the link. The defaults are the repeater's; the program
// takes the OAM port from its settings (FromProgramSettings); tests shorten
// the timings.
struct REPEATER_NET_LINK_OPTIONS_DATA
{
    std::uint16_t port = BaseSock::kDefaultOamPort;
    REPEATER_LINK_TIMING_DATA timing;     // tick period, connect time-out
    BASE_SOCK_TIMING_DATA sockTiming;     // greeting wait, heartbeat hold, ...

    // Defaults with the OAM port of "system.ini" (section REPEATER_LINK).
    static REPEATER_NET_LINK_OPTIONS_DATA FromProgramSettings();
};

class CRepeaterNetLink : public QObject
{
    Q_OBJECT
public:
    // The state linkStateChanged reports for a connection on which the
    // repeater has not answered yet.
    static constexpr int kStateConnecting = 3;
    // Command ids it answers.
    static constexpr int kIdUseNetwork = 33735;
    static constexpr int kIdConnect = 33846;  // CMainFrame::kIdRepeaterConnect

    // Works on frame's address box and connect button; the worker starts
    // with the first request for the link (only the repeater model asks) and
    // then runs until the object goes. The object is normally a child of the
    // frame (InstallRepeaterLink).
    CRepeaterNetLink(CMainFrame& frame, const REPEATER_NET_LINK_OPTIONS_DATA& options,
                     QObject* parent = nullptr);
    // Stops and joins the worker (at most one connect time-out plus the
    // greeting wait when a connect is under way); the link is closed.
    ~CRepeaterNetLink() override;
    CRepeaterNetLink(const CRepeaterNetLink&) = delete;
    CRepeaterNetLink& operator=(const CRepeaterNetLink&) = delete;

    // The link's socket: the repeater dialogs exchange on it, holding
    // BaseSock::LockExchange() for each exchange.
    BaseSock& Link() { return m_Link; }
    // The link is up: connected, and the repeater has answered on it.
    bool IsConnected() const;
    // The OAM port the link connects to.
    std::uint16_t Port() const { return m_Options.port; }

    // ---- user-interface thread ----

    // The use-network command (33735): network use flips; on enables the
    // address box and the connect button, checks the menu entry and asks for
    // the link; off does the opposite and withdraws the request. The title
    // is composed anew.
    void OnUseNetwork();
    // The connect button's command (33846), after the click flipped the
    // box: ticked asks for the link, unticked withdraws the request; only
    // the repeater kind (g_nRadioKind 2) asks. The box then shows the link.
    void OnConnectButton();
    // Asks for the link or withdraws the request (network use, busy).
    void SetConnectPressed(bool pressed);
    // The link is asked for.
    bool ConnectPressed() const;

    // What the worker sees (the copies of the widgets).
    std::u16string SharedAddress() const;
    bool SharedConnectWish() const;
    // Ticks done by the worker.
    unsigned TickCount() const { return m_nTicks.load(); }
    // The worker has been started.
    bool WorkerStarted() const { return m_Thread.joinable(); }
    // "netbusy" prompts shown so far.
    int BusyPrompts() const { return m_nBusyPrompts; }

    // Reads the link once and shows that reading on the box (ticked while
    // the link is up and still asked for); returns whether it is up, for
    // the title, so the title and the box never tell two readings.
    bool ShowLinkState();

signals:
    // The link state changed (emitted on the user-interface thread).
    void linkStateChanged(int state);

private:
    void CopyAddress();
    void SetConnectWish(bool wish);
    void Wake();
    void Run();
    void OnBusy();
    void OnStateChanged(int state);
    QAction* ConnectAction() const;

    QPointer<CMainFrame> m_pFrame;
    BaseSock m_Link;
    CRepeaterLink m_Worker;
    REPEATER_NET_LINK_OPTIONS_DATA m_Options;

    mutable std::mutex m_SharedLock;  // m_SharedAddress, m_bSharedWish
    std::u16string m_SharedAddress;
    bool m_bSharedWish = false;

    std::mutex m_WakeLock;
    std::condition_variable m_WakeSignal;
    bool m_bWake = false;
    bool m_bStop = false;
    std::thread m_Thread;
    std::atomic<unsigned> m_nTicks{0};
    int m_nLastState = BaseSock::STATE_CLOSED;  // worker thread only (kStateConnecting too)
    int m_nBusyPrompts = 0;
    bool m_bBusyShown = false;  // a busy prompt is open or queued
};

// Creates the frame's link (a child of the frame), installs the commands
// 33735 and 33846 and the frame's linkConnected hook. A second call replaces
// the first link.
void InstallRepeaterLink(CMainFrame& frame);
void InstallRepeaterLink(CMainFrame& frame, const REPEATER_NET_LINK_OPTIONS_DATA& options);
// The installed link; null when none exists.
CRepeaterNetLink* RepeaterNetLink();
// Its socket; null when no link exists.
BaseSock* RepeaterLinkSock();

// The line that says where the link goes, from the language text textId
// (%1 the address, %2 the port): the address is the toolbar box's (the
// link's host when the box is empty), the port the link's (fallbackPort
// while the link has none).
QString RepeaterLinkAddressText(int textId, const CMainFrame* frame, const BaseSock* link, unsigned fallbackPort);
// The message for a link that is not up: the "checkcon" line, then why:
// the repeater at the address refused the connection, or nobody answered
// there; then a greeting left unfinished, or a greeting of bytes that are
// no text.
QString RepeaterNotConnectedText(const CMainFrame* frame, const BaseSock* link, unsigned fallbackPort);
// The same for the frame's own link (RepeaterLinkSock and its port).
QString RepeaterNotConnectedText(const CMainFrame* frame);
