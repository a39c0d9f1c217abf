#pragma once
// CMainFrame: the one main window. Pages live as sub-windows of its MDI
// area; it carries the toolbar, the status bar with the open file, version,
// link state and clock, composes the window title and writes the network
// settings when it closes.
#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <string_view>

class QLabel;
class QLineEdit;
class QMdiArea;
class QTimer;
class QToolBar;
class QAction;
class CPageHost;

// Set when the main frame window goes; pages closed after that do not write
// their controls back into the configuration.
extern bool g_MainFrameClosing;
// A radio is attached (kept by the radio scan).
extern bool g_RadioPresent;

// Parts of other shell components the frame calls. Each is empty until the
// component that owns it installs its function; an empty hook does nothing
// (ConfirmSaveOnClose: the close goes on; LinkConnected: not connected).
struct MainFrameHooks
{
    std::function<void(class CMainFrame&)> closeAllPages;
    std::function<bool(class CMainFrame&)> confirmSaveOnClose;
    std::function<void(class CMainFrame&)> rebuildMenu;
    std::function<void(class CMainFrame&)> rebuildTree;
    std::function<bool()> linkConnected;
    // Repeater mode: reloads the repeater document from g_CurrentFilePath
    // (or the defaults without a path), and reads its model record into the
    // selection (true when the document has one).
    std::function<void(class CMainFrame&)> loadRepeaterConfig;
    std::function<bool(class CMainFrame&)> loadRepeaterModelInfo;
};

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Command ids of the toolbar buttons and control ids of the frame.
    static constexpr int kIdFileNew = 57600;
    static constexpr int kIdFileOpen = 57601;
    static constexpr int kIdFileSave = 57603;
    static constexpr int kIdReadData = 32775;
    static constexpr int kIdWriteData = 32776;
    static constexpr int kIdHelpContents = 32781;
    static constexpr int kIdIpPlace = 33733;
    static constexpr int kIdRepeaterConnect = 33846;
    static constexpr int kIdIpAddressBox = 31002;
    static constexpr int kIdPaneFile = 137;
    static constexpr int kIdPaneVersion = 55557;
    static constexpr int kIdPaneState = 136;
    static constexpr int kIdPaneClock = 55556;
    static constexpr int kIdToolBar = 59392;
    static constexpr int kIdStatusBar = 59393;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Hooks shared by every frame.
    static MainFrameHooks& Hooks();

    QMdiArea* MdiArea() const { return m_pMdiArea; }
    // The page windows of the MDI area.
    CPageHost* PageHost() const { return m_pPageHost; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    QLineEdit* IpAddressBox() const { return m_pIpAddressBox; }
    // The toolbar action of a command id; null when there is none.
    QAction* ToolAction(int commandId) const;
    // The status bar pane 0..3.
    QLabel* Pane(int index) const;

    // The composed window title (prefix, version, band, link state).
    QString ComposeTitle() const;
    // The link-state words of the title and pane 2.
    QString LinkStateText() const;
    // The text of pane 0: the open file, or "no file".
    static QString FilePaneText();
    // Any window text asked for becomes the composed title; an empty text
    // only refreshes it.
    void SetWindowText(const QString& ignored = QString());
    // Refreshes pane 0 from g_CurrentFilePath.
    void OnUpdateFilePane();
    // One clock tick: pane 3, and the link state when the network is used.
    void OnTimer();

    // Integer of key in section MODULE of "module.ini"; 0 when missing.
    int GetModuleValue(std::u16string_view key) const;

    // Command routing. Menus, the toolbar and the navigation tree send command
    // ids here. A handler installed for an id runs; otherwise a page command
    // opens its page. True when something handled the id.
    bool OnCommand(int commandId);
    // Installs (or, with an empty handler, removes) the handler of an id.
    void SetCommandHandler(int commandId, std::function<void()> handler);
    bool HasCommandHandler(int commandId) const;

    void CloseAllPages();
    // Repeater mode's document (see MainFrameHooks); without a hook nothing
    // happens and LoadRepeaterModelInfo answers false.
    void LoadRepeaterConfig();
    bool LoadRepeaterModelInfo();
    void RebuildMenu();
    void RebuildTree();

    // Writes the repeater address and the network switch to "system.ini"
    // (section LOCAL_SOFT), as closing the frame does.
    void WriteNetworkSettings();

    bool UseNetwork() const { return m_bUseNetwork != 0; }
    void SetUseNetwork(bool use) { m_bUseNetwork = use ? 1 : 0; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateToolBar();
    void CreateStatusBar();

    std::map<int, std::function<void()>> m_CommandHandlers;
    QMdiArea* m_pMdiArea = nullptr;
    CPageHost* m_pPageHost = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QLineEdit* m_pIpAddressBox = nullptr;
    QLabel* m_Panes[4] = {};
    QTimer* m_pClock = nullptr;
    int m_bUseNetwork = 0;
    unsigned short m_nLangTextIndex = 0;
    bool m_bComposingTitle = false;
};
