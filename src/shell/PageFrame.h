#pragma once
// CPageFrame: the sub-window of a page in the main frame's MDI area. When
// its close goes through, the page runs its close (store, compare with the
// snapshot) and the owner is told once, so the page's slot is free at once.
//
// Every page window carries the program's icon; maximized, it shows no icon
// label in the main menu bar (its buttons stay at the right), so the menus
// keep their places. Restored
// or cascaded, a page window is never smaller than its page's laid-out
// minimum (as far as the MDI area allows).
#include <QMdiSubWindow>

#include <functional>

class QMdiArea;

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

    std::function<void(QMdiSubWindow*)> m_OnClosed;
    bool m_bFitting = false;
};
