#include "shell/RepeaterNetLink.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsShell.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "repeater/OamTransfer.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>

#include <cerrno>
#include <chrono>

namespace {

CRepeaterNetLink* g_pNetLink = nullptr;

QString KeyText(const char* key)
{
    char16_t buffer[64] = {};
    GetLangTextByKey(key, buffer, 64);
    return QString::fromUtf16(buffer);
}

} // namespace

REPEATER_NET_LINK_OPTIONS_DATA REPEATER_NET_LINK_OPTIONS_DATA::FromProgramSettings()
{
    REPEATER_NET_LINK_OPTIONS_DATA options;
    options.port = OAM_OPTIONS_DATA::FromProgramSettings().oamPort;
    return options;
}

CRepeaterNetLink::CRepeaterNetLink(CMainFrame& frame, const REPEATER_NET_LINK_OPTIONS_DATA& options,
                                   QObject* parent)
    : QObject(parent),
      m_pFrame(&frame),
      m_Link(options.sockTiming),
      m_Worker(m_Link,
               CRepeaterLink::Hooks{
                   [this] { return SharedConnectWish(); },
                   [this] { return SharedAddress(); },
                   // Worker thread: hand the report to the user-interface thread.
                   [this] { QMetaObject::invokeMethod(this, [this] { OnBusy(); }, Qt::QueuedConnection); },
               },
               options.port, options.timing),
      m_Options(options)
{
    if (QLineEdit* box = frame.IpAddressBox()) {
        connect(box, &QLineEdit::textChanged, this, [this] { CopyAddress(); });
    }
    CopyAddress();
    ShowLinkState();
}

CRepeaterNetLink::~CRepeaterNetLink()
{
    {
        std::lock_guard lock(m_WakeLock);
        m_bStop = true;
    }
    m_WakeSignal.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    m_Link.Close();
    if (g_pNetLink == this)
        g_pNetLink = nullptr;
}

QAction* CRepeaterNetLink::ConnectAction() const
{
    return m_pFrame ? m_pFrame->ToolAction(CMainFrame::kIdRepeaterConnect) : nullptr;
}

void CRepeaterNetLink::CopyAddress()
{
    std::u16string address;
    if (m_pFrame && m_pFrame->IpAddressBox())
        address = m_pFrame->IpAddressBox()->text().trimmed().toStdU16String();
    std::lock_guard lock(m_SharedLock);
    m_SharedAddress = std::move(address);
}

void CRepeaterNetLink::SetConnectWish(bool wish)
{
    // Only the repeater model asks for the link.
    wish = wish && g_nRadioKind == 2;
    std::lock_guard lock(m_SharedLock);
    m_bSharedWish = wish;
}

bool CRepeaterNetLink::IsConnected() const
{
    return CRepeaterLink::IsUp(m_Link);
}

bool CRepeaterNetLink::ShowLinkState()
{
    // The worker may bring the link up between its ticks, so whatever shows
    // the link reads it here, once.
    const bool connected = IsConnected();
    if (QAction* button = ConnectAction()) {
        const bool up = connected && SharedConnectWish();
        if (button->isChecked() != up)
            button->setChecked(up);
    }
    return connected;
}

std::u16string CRepeaterNetLink::SharedAddress() const
{
    std::lock_guard lock(m_SharedLock);
    return m_SharedAddress;
}

bool CRepeaterNetLink::SharedConnectWish() const
{
    std::lock_guard lock(m_SharedLock);
    return m_bSharedWish;
}

void CRepeaterNetLink::Wake()
{
    // The worker starts with the first request: a radio model never asks
    // for the link, so it never runs one.
    if (!m_Thread.joinable() && SharedConnectWish())
        m_Thread = std::thread([this] { Run(); });
    {
        std::lock_guard lock(m_WakeLock);
        m_bWake = true;
    }
    m_WakeSignal.notify_all();
}

void CRepeaterNetLink::Run()
{
    for (;;) {
        {
            std::unique_lock lock(m_WakeLock);
            m_WakeSignal.wait_for(lock, std::chrono::milliseconds(m_Options.timing.periodMs),
                                  [this] { return m_bStop || m_bWake; });
            if (m_bStop)
                return;
            m_bWake = false;
        }
        m_Worker.Tick();
        ++m_nTicks;
        // Connected counts only once the repeater has answered.
        int state = m_Link.GetState();
        if (state == BaseSock::STATE_CONNECTED && !IsConnected())
            state = kStateConnecting;
        if (state != m_nLastState) {
            m_nLastState = state;
            QMetaObject::invokeMethod(this, [this, state] { OnStateChanged(state); }, Qt::QueuedConnection);
        }
    }
}

void CRepeaterNetLink::OnStateChanged(int state)
{
    ShowLinkState();
    if (m_pFrame)
        m_pFrame->SetWindowText();
    emit linkStateChanged(state);
}

void CRepeaterNetLink::OnBusy()
{
    if (m_bBusyShown)
        return;
    m_bBusyShown = true;
    ++m_nBusyPrompts;
    PromptMessage message;
    message.text = KeyText("netbusy");
    message.caption = MessageCaption();
    message.buttons = PromptButtons::Ok;
    message.parent = m_pFrame.data();
    UserPrompts().Message(message);
    // Released: the worker closes what is left of the link and tries again
    // only after the next press.
    SetConnectPressed(false);
    m_bBusyShown = false;
}

void CRepeaterNetLink::SetConnectPressed(bool pressed)
{
    SetConnectWish(pressed);
    ShowLinkState();
    Wake();
}

bool CRepeaterNetLink::ConnectPressed() const
{
    return SharedConnectWish();
}

void CRepeaterNetLink::OnConnectButton()
{
    // The click has just flipped the box: ticking it asks for the link (and
    // tries at once), unticking it drops the link. The box then goes back to
    // showing the link's real state.
    QAction* button = ConnectAction();
    const bool wish = button != nullptr && button->isChecked();
    CopyAddress();
    SetConnectWish(wish);
    ShowLinkState();
    Wake();
}

void CRepeaterNetLink::OnUseNetwork()
{
    if (!m_pFrame)
        return;
    const bool on = !m_pFrame->UseNetwork();
    m_pFrame->SetUseNetwork(on);
    if (QLineEdit* box = m_pFrame->IpAddressBox())
        box->setEnabled(on);
    if (QAction* button = ConnectAction())
        button->setEnabled(on);
    const QString entryName = QString::number(kIdUseNetwork);
    if (QMenuBar* bar = m_pFrame->menuBar()) {
        for (QAction* entry : bar->findChildren<QAction*>()) {
            if (entry->objectName() == entryName) {
                entry->setCheckable(true);
                entry->setChecked(on);
            }
        }
    }
    SetConnectPressed(on);
    m_pFrame->SetWindowText();
}

void InstallRepeaterLink(CMainFrame& frame)
{
    InstallRepeaterLink(frame, REPEATER_NET_LINK_OPTIONS_DATA::FromProgramSettings());
}

void InstallRepeaterLink(CMainFrame& frame, const REPEATER_NET_LINK_OPTIONS_DATA& options)
{
    delete g_pNetLink;
    g_pNetLink = nullptr;
    auto* link = new CRepeaterNetLink(frame, options, &frame);
    g_pNetLink = link;
    const bool on = frame.UseNetwork();
    // With network use on, the link is asked for (the repeater kind only).
    link->SetConnectPressed(on);
    if (frame.IpAddressBox())
        frame.IpAddressBox()->setEnabled(on);
    if (QAction* button = frame.ToolAction(CMainFrame::kIdRepeaterConnect))
        button->setEnabled(on);
    frame.SetCommandHandler(CRepeaterNetLink::kIdUseNetwork, [] {
        if (g_pNetLink)
            g_pNetLink->OnUseNetwork();
    });
    frame.SetCommandHandler(CRepeaterNetLink::kIdConnect, [] {
        if (g_pNetLink)
            g_pNetLink->OnConnectButton();
    });
    // Every title shows the box in step with it (a title may be composed
    // before the worker's next tick reports the change).
    CMainFrame::Hooks().linkConnected = [] { return g_pNetLink != nullptr && g_pNetLink->ShowLinkState(); };
    frame.SetWindowText();
}

CRepeaterNetLink* RepeaterNetLink()
{
    return g_pNetLink;
}

BaseSock* RepeaterLinkSock()
{
    return g_pNetLink ? &g_pNetLink->Link() : nullptr;
}

QString RepeaterLinkAddressText(int textId, const CMainFrame* frame, const BaseSock* link, unsigned fallbackPort)
{
    QString host;
    if (frame != nullptr && frame->IpAddressBox() != nullptr)
        host = frame->IpAddressBox()->text().trimmed();
    if (host.isEmpty() && link != nullptr)
        host = QString::fromStdU16String(link->GetHost());
    unsigned port = link != nullptr ? link->GetPort() : 0u;
    if (port == 0)
        port = fallbackPort;
    return LangQString(textId).arg(host).arg(port);
}

QString RepeaterNotConnectedText(const CMainFrame* frame, const BaseSock* link, unsigned fallbackPort)
{
    const int textId = (link != nullptr && link->LastConnectError() == ECONNREFUSED) ? TextId::RepeaterRefusedAt
                                                                                   : TextId::RepeaterNoAnswerAt;
    char16_t checkcon[512] = {};
    const QString first = GetLangTextByKey("checkcon", checkcon, 512) ? QString::fromUtf16(checkcon)
                                                                       : QStringLiteral("checkcon");
    QString text = first + QLatin1Char('\n') + RepeaterLinkAddressText(textId, frame, link, fallbackPort);
    // A repeater that began its greeting but did not end it: say so.
    if (link != nullptr && link->GreetingCut() && !CRepeaterLink::IsUp(*link))
        text += QLatin1Char('\n') + LangQString(TextId::RepeaterGreetingCut).arg(link->Timing().greetingWaitMs);
    // Something took the connection and greeted with bytes that are no
    // text: the address may be another device's.
    else if (link != nullptr && link->GreetingNoText() && !CRepeaterLink::IsUp(*link))
        text += QLatin1Char('\n') + LangQString(TextId::RepeaterGreetingNoText);
    return text;
}

QString RepeaterNotConnectedText(const CMainFrame* frame)
{
    const unsigned port = g_pNetLink != nullptr ? g_pNetLink->Port()
                                                : REPEATER_NET_LINK_OPTIONS_DATA::FromProgramSettings().port;
    return RepeaterNotConnectedText(frame, RepeaterLinkSock(), port);
}
