#pragma once
// CRepeaterNetLink: the main frame's network link to the repeater.
//
// The toolbar's address box and connect button say where and whether the
// link should be up; a worker thread (CRepeaterLink ticks) connects, keeps
// the connection alive with heartbeats, drops it when the address changes or
// the button is released, and reports a repeater that answered "Server busy".
//
// Threads: the worker never touches a widget. The user-interface thread
// copies the address box's text and the button's pressed state into shared
// state (under a lock) whenever they change, and the worker reads only that
// copy. The worker reports back with queued calls: "busy" (the prompt with
// the "netbusy" text, shown once, then the button is released, which closes
// the link) and "state changed" (the title is composed anew). A press or a
// release wakes the worker at once, so a release closes the link well within
// a tick; an address change is followed on the next tick.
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
    // Command ids it answers.
    static constexpr int kIdUseNetwork = 33735;
    static constexpr int kIdConnect = 33846;  // CMainFrame::kIdRepeaterConnect

    // Works on frame's address box and connect button; the worker starts at
    // once. The object is normally a child of the frame (InstallRepeaterLink).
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
    bool IsConnected() const { return m_Link.IsConnected(); }

    // ---- user-interface thread ----

    // The use-network command (33735): network use flips; on enables the
    // address box and the connect button, checks the menu entry and presses
    // the button; off does the opposite and releases it. The title is
    // composed anew.
    void OnUseNetwork();
    // The connect button's command (33846): the button's own pressed state
    // is the request; it acts only for the repeater kind (g_nRadioKind 2).
    void OnConnectButton();
    // Presses or releases the connect button (as the user would).
    void SetConnectPressed(bool pressed);
    bool ConnectPressed() const;

    // What the worker sees (the copies of the widgets).
    std::u16string SharedAddress() const;
    bool SharedConnectWish() const;
    // Ticks done by the worker.
    unsigned TickCount() const { return m_nTicks.load(); }
    // "netbusy" prompts shown so far.
    int BusyPrompts() const { return m_nBusyPrompts; }

signals:
    // The link state changed (emitted on the user-interface thread).
    void linkStateChanged(int state);

private:
    void CopyAddress();
    void CopyConnectWish();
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
    int m_nLastState = BaseSock::STATE_CLOSED;  // worker thread only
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
