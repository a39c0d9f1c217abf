#pragma once
// CRepeaterLink: the worker that keeps the main frame's repeater link up.
//
// Once a period (1 s) while the user asks for the link (the toolbar's
// connect button is down) it connects the link to the address of the
// toolbar's IP box, sends a heartbeat on it while it is connected, closes it
// when the address changes or the repeater closed its side, and reports a
// repeater that answered "Server busy". With the button up it closes the
// link.
//
// A connected link is not yet a repeater: whatever takes the connection at
// that address may stay mute. The link counts as up for the user only once
// the repeater has answered on it (BaseSock::HasAnswered: a greeting that is
// a line of text, or any answer to a heartbeat; see CRepeaterLink::IsUp); a
// mute peer is dropped after its silent heartbeats. A heartbeat goes out
// only once the hold after the last data (the greeting included) has passed.
//
// A tick leaves the link alone while another thread holds it for an exchange
// (BaseSock::TryLockExchange), so the worker never writes into a transfer.
//
// The hooks run on the worker thread: they must not touch widgets directly
// (the shell answers them with queued calls or thread-safe copies).
#include "repeater/BaseSock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct REPEATER_LINK_TIMING_DATA
{
    int periodMs = 1000;          // one tick per period
    int connectTimeoutMs = 3000;  // time-out of each connect
};

class CRepeaterLink
{
public:
    struct Hooks
    {
        // True while the connect button is down.
        std::function<bool()> connectRequested;
        // The IP box's address as dotted text.
        std::function<std::u16string()> address;
        // The repeater answered busy: tell the user ("netbusy") and release
        // the connect button. Called once per busy answer; the link is closed
        // already and is not connected again until the button was released.
        std::function<void()> busy;
    };

    CRepeaterLink(BaseSock& link, Hooks hooks, std::uint16_t port = BaseSock::kDefaultOamPort,
                  const REPEATER_LINK_TIMING_DATA& timing = {});
    ~CRepeaterLink();
    CRepeaterLink(const CRepeaterLink&) = delete;
    CRepeaterLink& operator=(const CRepeaterLink&) = delete;

    // Starts the worker; false when it runs already.
    bool Start();
    // Asks the worker to stop and joins it. Returns within one tick (at most
    // a connect time-out plus the greeting wait).
    void Stop();
    bool IsRunning() const { return m_Thread.joinable(); }

    // One pass of the worker (public so that callers and tests can drive the
    // link without the thread).
    void Tick();
    // The link is connected and the repeater has answered on it (its
    // greeting or a heartbeat's answer, see BaseSock::HasAnswered) and not
    // closed its side.
    static bool IsUp(const BaseSock& link)
    {
        return link.IsConnected() && link.HasAnswered() && !link.PeerClosed();
    }
    // Ticks done by the worker since Start.
    unsigned GetTickCount() const { return m_nTicks.load(); }

private:
    void Run();

    BaseSock& m_Link;
    Hooks m_Hooks;
    std::uint16_t m_nPort;
    REPEATER_LINK_TIMING_DATA m_Timing;
    bool m_bBusyHeld = false;  // busy reported; wait for the button's release

    std::thread m_Thread;
    std::mutex m_StopLock;
    std::condition_variable m_StopSignal;
    bool m_bStop = false;
    std::atomic<unsigned> m_nTicks{0};
};
