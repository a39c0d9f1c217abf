#include "shell/PageFrame.h"

#include "common/controls/UiHelpers.h"
#include "shell/PageBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include <algorithm>

namespace {

// The scroll area of a page window. It holds the page at the window's size,
// or at the page's minimum where the window is smaller (the scroll bars then
// reach the rest); it takes no focus of its own.
class CPageScrollArea final : public QScrollArea
{
public:
    explicit CPageScrollArea(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("pageScrollArea"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
    }

    // Restored or cascaded, the window first opens at the page's own size.
    QSize sizeHint() const override
    {
        const QWidget* page = widget();
        if (page == nullptr)
            return QScrollArea::sizeHint();
        return page->sizeHint().expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
    }

protected:
    // The window's close reaches the page, which may refuse it.
    void closeEvent(QCloseEvent* event) override
    {
        QWidget* page = widget();
        event->setAccepted(page == nullptr || page->close());
    }
};

// The scroll position along one axis that shows the span [start, start +
// length) of a viewport's contents, with a margin where it fits, from the
// position value: a span longer than the viewport shows its start.
int ScrollToShow(int start, int length, int viewLength, int value)
{
    const int margin = length + 16 <= viewLength ? 8 : 0;
    if (start - margin < value)
        return start - margin;
    if (start + length + margin > value + viewLength)
        return std::min(start - margin, start + length + margin - viewLength);
    return value;
}

// Scrolls area so that w, inside its contents, shows whole as far as it fits.
void ShowWhole(QScrollArea& area, const QWidget& w)
{
    if (area.widget() == nullptr || !area.widget()->isAncestorOf(&w))
        return;
    const QRect r(w.mapTo(area.widget(), QPoint(0, 0)), w.size());
    const QSize view = area.viewport()->size();
    QScrollBar* h = area.horizontalScrollBar();
    QScrollBar* v = area.verticalScrollBar();
    h->setValue(ScrollToShow(r.x(), r.width(), view.width(), h->value()));
    v->setValue(ScrollToShow(r.y(), r.height(), view.height(), v->value()));
}

} // namespace

QWidget* PageOfWindow(const QMdiSubWindow* window)
{
    if (window == nullptr)
        return nullptr;
    if (const auto* frame = dynamic_cast<const CPageFrame*>(window))
        return frame->Page();
    return window->widget();
}

CPageFrame::CPageFrame(std::function<void(QMdiSubWindow*)> onClosed, bool deleteOnClose)
    : m_OnClosed(std::move(onClosed))
{
    setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    const QIcon icon = QApplication::windowIcon().isNull() ? AppIcon() : QApplication::windowIcon();
    if (!icon.isNull())
        setWindowIcon(icon);
}

void CPageFrame::SetPage(QWidget* page)
{
    if (m_pScrollArea == nullptr) {
        m_pScrollArea = new CPageScrollArea(this);
        setWidget(m_pScrollArea);
        // A control that takes the focus comes into view whole, as far as
        // it fits: in every scroll area that holds it (a page's own
        // too), the innermost first.
        QPointer<QScrollArea> area = m_pScrollArea;
        connect(qApp, &QApplication::focusChanged, m_pScrollArea, [area](QWidget*, QWidget* now) {
            if (area.isNull() || now == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(now))
                return;
            for (QWidget* p = now->parentWidget(); p != nullptr && p != area->parentWidget(); p = p->parentWidget())
                if (auto* holder = qobject_cast<QScrollArea*>(p))
                    ShowWhole(*holder, *now);
        });
    }
    if (m_pPage != nullptr)
        m_pPage->removeEventFilter(this);
    m_pPage = page;
    m_pScrollArea->setWidget(page);
    if (page != nullptr) {
        page->installEventFilter(this);
        if (!page->windowTitle().isEmpty())
            setWindowTitle(page->windowTitle());
    }
}

void CPageFrame::TakePageExtent()
{
    QWidget* page = Page();
    if (page == nullptr || page->layout() != nullptr)
        return;
    const QRect controls = page->childrenRect();
    if (controls.isEmpty())
        return;
    page->setMinimumSize(page->minimumSize().expandedTo(QSize(controls.right() + 1, controls.bottom() + 1)));
}

bool CPageFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPage && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(m_pPage->windowTitle());
    return QMdiSubWindow::eventFilter(watched, event);
}

QSize CPageFrame::PageMinimum() const
{
    const QWidget* page = Page();
    if (page == nullptr)
        return {};
    QSize inner = page->minimumSize();
    const QSize hint = page->minimumSizeHint();
    if (hint.isValid())
        inner = inner.expandedTo(hint);
    // A page placed by hand has no layout minimum: its controls' extent.
    const QRect controls = page->layout() == nullptr ? page->childrenRect() : QRect();
    if (!controls.isEmpty())
        inner = inner.expandedTo(QSize(controls.right() + 1, controls.bottom() + 1));
    if (inner.isEmpty())
        return {};

    QStyleOptionTitleBar option;
    option.initFrom(this);
    const int frame = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    const QMargins margins = contentsMargins();
    return inner + QSize(2 * frame + margins.left() + margins.right(), title + frame + margins.top() + margins.bottom());
}

QSize CPageFrame::sizeHint() const
{
    // The MDI area cascades and first shows a window at its size hint.
    return QMdiSubWindow::sizeHint().expandedTo(PageMinimum());
}

void CPageFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMaximized() && !isMinimized())
        KeepUsableSize();
}

bool CPageFrame::event(QEvent* event)
{
    const bool result = QMdiSubWindow::event(event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::WindowIconChange:
        HideMenuBarIcon();
        break;
    default:
        break;
    }
    return result;
}

void CPageFrame::HideMenuBarIcon()
{
    // A maximized sub-window puts its icon at the left of the menu bar,
    // which shifts every menu; the window's buttons at the right stay.
    QWidget* label = maximizedSystemMenuIconWidget();
    if (label == nullptr)
        return;
    if (auto* bar = qobject_cast<QMenuBar*>(label->parentWidget())) {
        if (bar->cornerWidget(Qt::TopLeftCorner) == label)
            bar->setCornerWidget(nullptr, Qt::TopLeftCorner);
    }
    label->hide();
}

void CPageFrame::KeepUsableSize()
{
    if (m_bFitting)
        return;
    QSize wanted = size().expandedTo(PageMinimum());
    if (QMdiArea* area = mdiArea())
        wanted = wanted.boundedTo(area->viewport()->size());
    if (wanted == size())
        return;
    m_bFitting = true;
    resize(wanted);
    m_bFitting = false;
}

void CPageFrame::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (auto* page = qobject_cast<CPageBase*>(Page()))
        page->PageClosing();
    if (m_OnClosed) {
        auto onClosed = std::move(m_OnClosed);
        m_OnClosed = nullptr;
        onClosed(this);
    }
}

void CascadePageWindows(QMdiArea* area)
{
    if (area == nullptr)
        return;
    // The area's own cascade restores maximized windows its way (the area
    // stops showing its active window maximized); the places are ours.
    area->cascadeSubWindows();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (window->isVisible() && !window->isMinimized())
            windows.push_back(window);
    if (windows.isEmpty())
        return;
    const QSize room = area->viewport()->size();
    QStyleOptionTitleBar option;
    option.initFrom(windows.front());
    const int step =
        std::max(1, windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.front()));
    std::vector<QSize> sizes;
    QSize largest(0, 0);
    for (QMdiSubWindow* window : windows) {
        const QSize size = window->sizeHint().expandedTo(window->minimumSizeHint()).boundedTo(room);
        sizes.push_back(size);
        largest = largest.expandedTo(size);
    }
    // The offsets that keep the last window inside the area.
    const int count = static_cast<int>(windows.size());
    const int stepX = count > 1 ? std::clamp((room.width() - largest.width()) / (count - 1), 0, step) : 0;
    const int stepY = count > 1 ? std::clamp((room.height() - largest.height()) / (count - 1), 0, step) : 0;
    for (int i = 0; i < count; ++i) {
        const QSize size = sizes[static_cast<std::size_t>(i)];
        const int x = std::clamp(i * stepX, 0, std::max(0, room.width() - size.width()));
        const int y = std::clamp(i * stepY, 0, std::max(0, room.height() - size.height()));
        windows[i]->setGeometry(QRect(QPoint(x, y), size));
        windows[i]->raise();
    }
}
