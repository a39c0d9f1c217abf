#pragma once
// CPageFrame: the sub-window of a page in the main frame's MDI area. When
// its close goes through, the page runs its close (store, compare with the
// snapshot) and the owner is told once, so the page's slot is free at once.
//
// The page stands in a scroll area that fills the window: where the window's
// room is narrower or lower than the page needs (a large interface scale, a
// small screen, a wide side bar), the page scrolls, and a control that takes
// the focus is scrolled into view. The window asks its MDI area for no more
// than the scroll area's minimum, so the side bar beside the area can be
// moved whatever the page needs.
//
// Every page window carries the program's icon; maximized, it shows no icon
// label in the main menu bar (its buttons stay at the right), so the menus
// keep their places. Restored
// or cascaded, a page window is never smaller than its page's laid-out
// minimum (as far as the MDI area allows).
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

class QMdiArea;
class QScrollArea;

// The page a sub-window shows: a page window's page (inside its scroll
// area), another sub-window's widget.
QWidget* PageOfWindow(const QMdiSubWindow* window);

// Window > Cascade: the area's windows, in the order they were last active
// (the active window last, on top), each restored at its size hint (a page
// window's usable size) as far as the area allows, offset one title bar
// down and right from the one before; the offsets shrink where needed so
// that every window, its bottom buttons included, stays inside the area.
void CascadePageWindows(QMdiArea* area);

class CPageFrame : public QMdiSubWindow
{
public:
    // deleteOnClose: the window deletes itself once closed; otherwise its
    // owner deletes it.
    CPageFrame(std::function<void(QMdiSubWindow*)> onClosed, bool deleteOnClose);

    // Puts the page into the window's scroll area (the window owns it); the
    // window's title follows the page's.
    void SetPage(QWidget* page);
    QWidget* Page() const { return m_pPage.data(); }
    // The scroll area the page stands in.
    QScrollArea* PageScrollArea() const { return m_pScrollArea; }
    // A page placed by hand (no layout) asks for the extent of its controls
    // as its minimum; run once the page is built (and whenever it places its
    // controls anew).
    void TakePageExtent();

    // The smallest usable size of the window: the page's minimum (its
    // layout's minimum, or the extent of its controls for a page placed by
    // hand) with the window's frame and title bar.
    QSize PageMinimum() const;

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Grows a restored window to PageMinimum(), within the MDI area.
    void KeepUsableSize();
    // Takes the icon a maximized window shows in the menu bar away.
    void HideMenuBarIcon();

    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<void(QMdiSubWindow*)> m_OnClosed;
    QPointer<QWidget> m_pPage;
    QScrollArea* m_pScrollArea = nullptr;
    bool m_bFitting = false;
};
