/*
 * Runs the main window: it builds the toolbar, status bar and MDI area, routes command ids, and
 * keeps the title and status panes current. A toolbar click passes its id to OnCommand, which
 * tries the installed handlers before the page host. Work owned by other components is reached
 * through the shared Hooks(), whose functions may be unset. The constructor has to load the
 * language texts before it builds the bars, and build the bars before it fills them. Closing goes
 * from the pages to the save question, then the settings, and last the language and module
 * documents.
 */
#include "shell/MainFrame.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/Settings.h"
#include "common/TextIdsShell.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiGlobals.h"
#include "common/controls/UiHelpers.h"
#include "shell/PageHost.h"
#include "shell/VelkoApp.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QHostAddress>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <cstdint>

bool g_MainFrameClosing = false;
bool g_RadioPresent = false;

namespace {

// The buffer starts zeroed, so a lookup that writes nothing gives an empty text rather than stray
// characters.
QString KeyText(const char* key)
{
    char16_t buffer[64] = {};
    GetLangTextByKey(key, buffer, 64);
    return QString::fromUtf16(buffer);
}

bool MarkerPresent(std::u16string_view name)
{
    // Only the existence of the marker file counts; its content is not read here.
    return CSettings::FileExists(AppFilePath(name));
}

// A plain 32 x 32 button picture: a coloured tile with a short label.
QIcon MakeIcon(const QColor& colour, const QString& label)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // One or two characters fit the tile at 13 pixels, so "N" and "IP" get the large size; three
    // or more drop to 9.
    font.setPixelSize(label.size() > 2 ? 9 : 13);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, label);
    return QIcon(pixmap);
}

// The repeater's address the box starts with when the setting holds none:
// the address a repeater leaves the factory with (its network settings'
// default "local_ip").
constexpr char16_t kFactoryRepeaterAddress[] = u"192.168.1.100";

// The setting `device_ip` as the box shows it: the dotted form of the
// address it holds (at most its first 29 characters are read); the factory
// address when it holds no IPv4 address.
QString DeviceIpText(const std::u16string& setting)
{
    QHostAddress address;
    const QString text = QString::fromStdU16String(setting.substr(0, 29)).trimmed();
    if (!text.isEmpty() && address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol)
        return address.toString();
    return QString::fromUtf16(kFactoryRepeaterAddress);
}

} // namespace

MainFrameHooks& CMainFrame::Hooks()
{
    // The function-local static is built on the first call, so a component can install its hooks
    // before a frame exists, and they stay when a frame is destroyed.
    static MainFrameHooks hooks;
    return hooks;
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    g_pMainFrame = this;
    g_MainFrameClosing = false;
    m_nLangTextIndex = GetLanguageIndex();
    setObjectName(QStringLiteral("MainFrame"));

    // The texts come before CreateToolBar and CreateStatusBar, which fetch their tips and the
    // version label as they build.
    InitLanguageList();
    LoadLanguageTexts(m_nLangTextIndex);
    if (!IsModuleDocumentLoaded())
        LoadModuleDocument();

    m_pMdiArea = new QMdiArea(this);
    setCentralWidget(m_pMdiArea);
    m_pPageHost = new CPageHost(m_pMdiArea, this);

    // From here on the address box and the four panes exist. The address setting,
    // OnUpdateFilePane, OnTimer and SetWindowText below use these pointers without a null check,
    // so they have to come after both calls.
    CreateToolBar();
    CreateStatusBar();

    m_pClock = new QTimer(this);
    m_pClock->setInterval(1000);
    connect(m_pClock, &QTimer::timeout, this, &CMainFrame::OnTimer);
    m_pClock->start();

    InitLogPixels();
    SetMainMenuBar(menuBar());

    m_pIpAddressBox->setText(DeviceIpText(CSettings::ReadIniString(u"LOCAL_SOFT", u"device_ip")));
    m_bUseNetwork = CSettings::ReadIniInt(u"LOCAL_SOFT", u"use_network");

    // These calls fill the panes and the title at once; otherwise the clock would stay blank for
    // the first second, and without the network no tick would compose the title.
    OnUpdateFilePane();
    OnTimer();
    SetWindowText();
}

CMainFrame::~CMainFrame()
{
    // Set here as well as in closeEvent, because a frame can be deleted without ever receiving a
    // close event.
    g_MainFrameClosing = true;
    // Pages go before the frame's other parts, while the flag is set.
    delete m_pPageHost;
    m_pPageHost = nullptr;
    delete m_pMdiArea;
    m_pMdiArea = nullptr;
    SetMainMenuBar(nullptr);
    // A frame created later has put itself in g_pMainFrame, so the pointer is cleared only while
    // it still names this one.
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

void CMainFrame::CreateToolBar()
{
    m_pToolBar = addToolBar(QStringLiteral("Standard"));
    m_pToolBar->setObjectName(QString::number(kIdToolBar));
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setMovable(true);

    struct Button
    {
        int id;
        int tip;
        QColor colour;
        const char* label;
        bool checkable;
    };
    // The radio kind is read once, while the toolbar is built; a later change of kind does not
    // alter this tip.
    const int ipTip = g_nRadioKind == 2 ? TextId::ToolRepeaterAddressRepeater : TextId::ToolRepeaterAddress;
    const Button buttons[] = {
        {kIdFileNew, TextId::ToolNew, QColor(0x3a, 0x7b, 0xd5), "N", false},
        {kIdFileOpen, TextId::ToolOpen, QColor(0xd9, 0x9a, 0x25), "O", false},
        {kIdFileSave, TextId::ToolSave, QColor(0x2e, 0x8b, 0x57), "S", false},
        {kIdReadData, TextId::ToolReadRadio, QColor(0x6a, 0x5a, 0xcd), "R", false},
        {kIdWriteData, TextId::ToolWriteRadio, QColor(0xc0, 0x39, 0x2b), "W", false},
        {kIdHelpContents, TextId::ToolHelp, QColor(0x7f, 0x8c, 0x8d), "?", false},
    };
    for (const Button& b : buttons) {
        QAction* action = m_pToolBar->addAction(MakeIcon(b.colour, QString::fromLatin1(b.label)), QString());
        // ToolAction finds an action by this name, the command id in decimal, so the two have to
        // keep the same form.
        action->setObjectName(QString::number(b.id));
        action->setToolTip(LangQString(b.tip));
        action->setCheckable(b.checkable);
        // The id is copied into the lambda because the button array ends with this function, long
        // before a click arrives.
        connect(action, &QAction::triggered, this, [this, id = b.id] { OnCommand(id); });
    }

    // The repeater's address box takes the place of button 33733.
    m_pIpAddressBox = new QLineEdit(m_pToolBar);
    m_pIpAddressBox->setObjectName(QString::number(kIdIpAddressBox));
    m_pIpAddressBox->setFixedWidth(150);
    m_pIpAddressBox->setToolTip(LangQString(ipTip));
    // In a toolbar the visibility of an embedded widget is governed by the action addWidget
    // returns. It gets its own id so that ToolAction can find it and hide or show the box.
    QAction* ipPlace = m_pToolBar->addWidget(m_pIpAddressBox);
    ipPlace->setObjectName(QString::number(kIdIpPlace));
    ipPlace->setToolTip(LangQString(ipTip));

    QAction* connectAction =
        m_pToolBar->addAction(MakeIcon(QColor(0x16, 0xa0, 0x85), QStringLiteral("IP")), QString());
    connectAction->setObjectName(QString::number(kIdRepeaterConnect));
    connectAction->setToolTip(LangQString(TextId::ToolRepeaterConnect));
    connectAction->setCheckable(true);
    connect(connectAction, &QAction::triggered, this, [this] { OnCommand(kIdRepeaterConnect); });

    // The toolbar holds no button without a command: the three places the
    // network group keeps for none (33972 to 33974) are left out.
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::number(kIdStatusBar));
    const struct
    {
        int id;
        int width;
    } panes[4] = {{kIdPaneFile, 0}, {kIdPaneVersion, 80}, {kIdPaneState, 80}, {kIdPaneClock, 120}};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString::number(panes[i].id));
        // Width 0 marks the file pane, which stretches over the free space. The others have a
        // minimum width and are permanent widgets, so they sit at the right and temporary messages
        // do not cover them.
        if (panes[i].width == 0) {
            bar->addWidget(label, 1);
        } else {
            label->setMinimumWidth(panes[i].width);
            bar->addPermanentWidget(label);
        }
        m_Panes[i] = label;
    }
    m_Panes[1]->setText(LangQString(TextId::StatusVersionLabel) + QString::fromStdU16String(g_strVersionNumber));
}

QAction* CMainFrame::ToolAction(int commandId) const
{
    const QString name = QString::number(commandId);
    for (QAction* action : m_pToolBar->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QLabel* CMainFrame::Pane(int index) const
{
    return index >= 0 && index < 4 ? m_Panes[index] : nullptr;
}

// With the network in use the words come from the language texts and the linkConnected hook.
// Otherwise the IPconfig.txt marker picks the "Net" or "USB" wording and g_RadioPresent picks the
// state. The fixed words begin with a blank, which ComposeTitle trims.
QString CMainFrame::LinkStateText() const
{
    if (m_bUseNetwork != 0) {
        const bool connected = Hooks().linkConnected && Hooks().linkConnected();
        return KeyText(connected ? "netok" : "netxx");
    }
    const bool net = MarkerPresent(u"IPconfig.txt");
    if (g_RadioPresent)
        return net ? QStringLiteral(" [Net ok]") : QStringLiteral(" [USB OK]");
    return net ? QStringLiteral(" [Net xx]") : QStringLiteral(" [USB XX]");
}

QString CMainFrame::ComposeTitle() const
{
    QString title = MarkerPresent(u"NAmerica.txt") ? QStringLiteral("Velko(NA)_") : QStringLiteral("Velko_");
    title += QString::fromUtf16(kVersionText);
    // Message boxes carry the program's title (without band and link state).
    SetMessageCaption(title);
    // The limits as whole numbers, truncated toward zero, low 16 bits.
    const auto lower = static_cast<std::uint16_t>(static_cast<std::int64_t>(g_dRadioMinRxFreq));
    // The step through a 64-bit integer cuts the fraction and keeps the narrowing defined, as a
    // double too large for 16 bits could not be converted directly. So 174.9 gives 174, and 70000
    // wraps to 4464.
    const auto upper = static_cast<std::uint16_t>(static_cast<std::int64_t>(g_dRadioMaxRxFreq));
    title += QStringLiteral("(%1-%2MHz)").arg(lower).arg(upper);
    // The link state stands apart from the band: " [Net XX]" whatever
    // blank its text begins with.
    const QString state = LinkStateText().trimmed();
    if (!state.isEmpty())
        title += QLatin1Char(' ') + state;
    return title;
}

QString CMainFrame::FilePaneText()
{
    QString text = LangQString(TextId::StatusFileCaption) + QStringLiteral(": ");
    if (g_CurrentFilePath.empty())
        return text + LangQString(TextId::StatusNoFile);
    return text + QString::fromStdU16String(g_CurrentFilePath);
}

// The argument is ignored. The flag breaks a loop: setWindowTitle raises a WindowTitleChange
// event, changeEvent would call this method again, and the flag makes both of them stop.
void CMainFrame::SetWindowText(const QString&)
{
    if (m_bComposingTitle)
        return;
    m_bComposingTitle = true;
    const QString title = ComposeTitle();
    m_Panes[2]->setText(LinkStateText());
    // The comparison spares a title change event on every tick while nothing has changed.
    if (windowTitle() != title)
        setWindowTitle(title);
    m_bComposingTitle = false;
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Whatever text is set on the frame, it shows the composed title.
    if (event->type() == QEvent::WindowTitleChange && !m_bComposingTitle)
        SetWindowText();
}

void CMainFrame::OnUpdateFilePane()
{
    m_Panes[0]->setText(FilePaneText());
}

void CMainFrame::OnTimer()
{
    m_Panes[3]->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The file pane is refreshed each second, so a change of g_CurrentFilePath shows up even when
    // nobody calls OnUpdateFilePane.
    OnUpdateFilePane();
    if (m_bUseNetwork != 0) {
        m_Panes[2]->setText(LinkStateText());
        SetWindowText();
    }
}

int CMainFrame::GetModuleValue(std::u16string_view key) const
{
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    return ::GetModuleValue(key);
}

bool CMainFrame::OnCommand(int commandId)
{
    const auto it = m_CommandHandlers.find(commandId);
    if (it != m_CommandHandlers.end()) {
        // A copy: the handler may replace itself.
        const std::function<void()> handler = it->second;
        handler();
        return true;
    }
    // The page host takes an unsigned id, so zero and negative ids stop here instead of turning
    // into large positive ones.
    return commandId > 0 && m_pPageHost->RunPageCommand(static_cast<unsigned>(commandId));
}

void CMainFrame::SetCommandHandler(int commandId, std::function<void()> handler)
{
    // Removing a handler gives the id back to the page host in OnCommand, since handlers are
    // looked up first.
    if (handler)
        m_CommandHandlers[commandId] = std::move(handler);
    else
        m_CommandHandlers.erase(commandId);
}

bool CMainFrame::HasCommandHandler(int commandId) const
{
    return m_CommandHandlers.count(commandId) != 0;
}

void CMainFrame::CloseAllPages()
{
    // An installed hook replaces the page host's own closing; it does not run in addition to it.
    if (Hooks().closeAllPages)
        Hooks().closeAllPages(*this);
    else
        m_pPageHost->CloseAllPages();
}

void CMainFrame::LoadRepeaterConfig()
{
    if (Hooks().loadRepeaterConfig)
        Hooks().loadRepeaterConfig(*this);
}

bool CMainFrame::LoadRepeaterModelInfo()
{
    return Hooks().loadRepeaterModelInfo && Hooks().loadRepeaterModelInfo(*this);
}

void CMainFrame::RebuildMenu()
{
    if (Hooks().rebuildMenu)
        Hooks().rebuildMenu(*this);
}

void CMainFrame::RebuildTree()
{
    if (Hooks().rebuildTree)
        Hooks().rebuildTree(*this);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The pages close while g_MainFrameClosing is still false, since pages closed after it is set
    // do not write their controls back. The save question comes next, so it sees what they wrote.
    // If it is refused, the frame stays open with its pages already closed and nothing released.
    CloseAllPages();
    if (Hooks().confirmSaveOnClose && !Hooks().confirmSaveOnClose(*this)) {
        event->ignore();
        return;
    }
    WriteNetworkSettings();

    ReleaseLanguageDocuments();
    ReleaseModuleDocument();
    // The clock stops along with the release of the texts, because each tick asks for language
    // texts again through FilePaneText.
    m_pClock->stop();
    g_MainFrameClosing = true;
    event->accept();
}

void CMainFrame::WriteNetworkSettings()
{
    // The address is written as dotted text; what is no address is written
    // empty, so a later start shows an empty box.
    QHostAddress address;
    const QString typed = m_pIpAddressBox->text().trimmed();
    const bool valid = address.setAddress(typed) && address.protocol() == QAbstractSocket::IPv4Protocol;
    // DeviceIpText turns an empty value into the factory address when the setting is read again.
    CSettings::WriteIniString(u"LOCAL_SOFT", u"device_ip", valid ? address.toString().toStdU16String() : u"");
    CSettings::WriteIniInt(u"LOCAL_SOFT", u"use_network", m_bUseNetwork);
}
