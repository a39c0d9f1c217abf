#pragma once
// CPageFrame: the sub-window of a page in the main frame's MDI area. When
// its close goes through, the page runs its close (store, compare with the
// snapshot) and the owner is told once, so the page's slot is free at once.
#include <QMdiSubWindow>

#include <functional>

class CPageFrame : public QMdiSubWindow
{
public:
    // deleteOnClose: the window deletes itself once closed; otherwise its
    // owner deletes it.
    CPageFrame(std::function<void(QMdiSubWindow*)> onClosed, bool deleteOnClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(QMdiSubWindow*)> m_OnClosed;
};
