#pragma once
// CPageHost: the page windows inside the main frame's MDI area. One slot per
// page class (the slot key is the class's name); a page is created through
// the page registry, shown maximized in its own sub-window, and a second
// command for an open page only brings it to the front.
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CPageBase;
#include <QMdiArea>
#include <QMdiSubWindow>

class CPageHost : public QObject
{
    Q_OBJECT
public:
    // The host works on area (owned by the caller, normally the main frame).
    explicit CPageHost(QMdiArea* area, QObject* parent = nullptr);
    ~CPageHost() override;

    QMdiArea* MdiArea() const { return m_pArea; }

    // A page command: opens (or re-activates) the page of the command's class
    // as the table and its variant rules say; list-mode commands store the
    // shown list, close the page and re-create it in their mode. True when
    // the id is a page command (whether or not a page could be made).
    bool RunPageCommand(unsigned commandId);

    // Opens the page of a class in its slot, or brings the open one to the
    // front. Nothing happens when the class has no factory or the factory
    // makes no page.
    void OpenPage(std::string_view pageClass);

    // Closes every open page, the active one first, each by its normal close
    // (store, compare with the snapshot), then the repeater pages through the
    // repeater close handler. g_MainFrameClosing is left cleared.
    void CloseAllPages();

    // Every open page takes a new snapshot of its block, except the call list.
    void RefreshOpenPageSnapshots();

    // Every open page stores everything it shows (CPageBase::StoreForCommand),
    // whatever has the keyboard focus, which stays where it was; a page whose
    // block then differs from its snapshot sets g_bConfigModified and takes
    // its snapshot again. Run before every command that reads the
    // configuration (save, template copy, CSV export, write to a radio,
    // batch download). For the repeater model the repeater commit handler
    // runs (if set). False when a page refused something it shows: refused
    // then names the first such page (the active one first) and the control
    // to mend, and the command must stop.
    struct STORE_REFUSAL_DATA
    {
        QPointer<QMdiSubWindow> frame;
        QPointer<QWidget> control;
        QString caption;
    };
    bool StoreOpenPages(STORE_REFUSAL_DATA* refused = nullptr);
    // After a refused store has been told: the refusing page becomes the
    // active one and its control takes the focus.
    void ShowRefusedControl(const STORE_REFUSAL_DATA& refused);
    void SetRepeaterCommitHandler(std::function<void()> handler) { m_RepeaterCommit = std::move(handler); }
    // Closes the repeater pages the same way (each stores first); run by
    // CloseAllPages after the radio pages.
    void SetRepeaterCloseHandler(std::function<void()> handler) { m_RepeaterClose = std::move(handler); }

    // The open page of a class and its sub-window; null while it is closed.
    CPageBase* FindPage(std::string_view pageClass) const;
    QMdiSubWindow* PageFrame(std::string_view pageClass) const;
    bool IsPageOpen(std::string_view pageClass) const { return PageFrame(pageClass) != nullptr; }
    // Classes of the open pages.
    std::vector<std::string> OpenPageClasses() const;
    // The page of the active sub-window; null when none is active.
    CPageBase* ActivePage() const;

    // Gives the keyboard focus to the page of the active window (of any
    // page window of the area, the repeater's too): to the control that had
    // it last there, else to the page's first Tab stop. False when no window
    // is active.
    bool FocusActivePage();
    // Brings a window of the area to the front (a minimized one restored)
    // and gives its page the focus, as the Window menu's entries do.
    void ActivateWindow(QMdiSubWindow* frame);

signals:
    void pageOpened(const QString& pageClass);
    void pageClosed(const QString& pageClass);

private:
    void ClosePageFrame(const std::string& pageClass);
    void OnFrameClosed(QMdiSubWindow* frame);
    void OnSubWindowActivated(QMdiSubWindow* frame);

    QPointer<QMdiArea> m_pArea;
    std::map<std::string, QPointer<QMdiSubWindow>, std::less<>> m_Slots;
    QPointer<QMdiSubWindow> m_pLastActive;
    std::function<void()> m_RepeaterCommit;
    std::function<void()> m_RepeaterClose;
};
