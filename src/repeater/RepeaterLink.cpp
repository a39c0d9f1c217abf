#include "repeater/RepeaterLink.h"

#include <chrono>

CRepeaterLink::CRepeaterLink(BaseSock& link, Hooks hooks, std::uint16_t port,
                             const REPEATER_LINK_TIMING_DATA& timing)
    : m_Link(link), m_Hooks(std::move(hooks)), m_nPort(port), m_Timing(timing)
{
}

CRepeaterLink::~CRepeaterLink()
{
    Stop();
}

bool CRepeaterLink::Start()
{
    if (m_Thread.joinable())
        return false;
    {
        std::lock_guard lock(m_StopLock);
        m_bStop = false;
    }
    m_nTicks = 0;
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void CRepeaterLink::Stop()
{
    {
        std::lock_guard lock(m_StopLock);
        m_bStop = true;
    }
    m_StopSignal.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void CRepeaterLink::Run()
{
    for (;;) {
        {
            std::unique_lock lock(m_StopLock);
            if (m_StopSignal.wait_for(lock, std::chrono::milliseconds(m_Timing.periodMs),
                                      [this] { return m_bStop; }))
                return;
        }
        Tick();
        ++m_nTicks;
    }
}

void CRepeaterLink::Tick()
{
    const bool requested = m_Hooks.connectRequested && m_Hooks.connectRequested();
    // While a dialog holds the link for an exchange, this tick leaves it be.
    auto exchange = m_Link.TryLockExchange();
    if (!exchange.owns_lock())
        return;

    if (!requested) {
        m_bBusyHeld = false;
        if (m_Link.GetState() != BaseSock::STATE_CLOSED)
            m_Link.Close();
        return;
    }

    auto address = [this] { return m_Hooks.address ? m_Hooks.address() : std::u16string(); };
    switch (m_Link.GetState()) {
    case BaseSock::STATE_CLOSED:
        if (m_bBusyHeld)
            return;
        if (!m_Link.HasSocket() && !m_Link.Create(false))
            return;
        m_Link.Connect(address(), m_nPort, m_Timing.connectTimeoutMs);
        return;
    case BaseSock::STATE_DATAGRAM:
        if (!m_Link.HasSocket())
            return;
        m_Link.Connect(address(), m_nPort, m_Timing.connectTimeoutMs);
        return;
    case BaseSock::STATE_BUSY:
        // The repeater serves another client: free it at once and tell the
        // user once.
        m_Link.Close();
        if (!m_bBusyHeld) {
            m_bBusyHeld = true;
            if (m_Hooks.busy)
                m_Hooks.busy();
        }
        return;
    case BaseSock::STATE_CONNECTED:
        // A repeater that closed its side is gone: drop the link now (the
        // next tick connects again) rather than after the silent beats.
        if (address() != m_Link.GetHost() || m_Link.CheckPeerClosed())
            m_Link.Close();
        else
            m_Link.Heartbeat();
        return;
    default:
        return;
    }
}
