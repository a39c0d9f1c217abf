#include "shell/PageFrame.h"

#include "shell/PageBase.h"

#include <QCloseEvent>

CPageFrame::CPageFrame(std::function<void(QMdiSubWindow*)> onClosed, bool deleteOnClose)
    : m_OnClosed(std::move(onClosed))
{
    setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
}

void CPageFrame::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (auto* page = qobject_cast<CPageBase*>(widget()))
        page->PageClosing();
    if (m_OnClosed) {
        auto onClosed = std::move(m_OnClosed);
        m_OnClosed = nullptr;
        onClosed(this);
    }
}
