#include "common/controls/DialogFit.h"

#include "common/controls/UiHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr char kFitterName[] = "dialogFit";
constexpr char kAreaName[] = "dialogFitArea";
constexpr char kContentsName[] = "dialogFitContents";

QScreen* ScreenOf(const QWidget* w)
{
    if (w != nullptr) {
        if (const QWidget* parent = w->parentWidget(); parent != nullptr && !w->isVisible())
            if (QScreen* s = parent->screen())
                return s;
        if (QScreen* s = w->screen())
            return s;
    }
    return QGuiApplication::primaryScreen();
}

// The scroll area of a dialog too large for its screen: it asks for what
// its contents ask for, scroll bars included where they will show, and never
// for more than the room of its window.
class CFitScrollArea final : public QScrollArea
{
public:
    explicit CFitScrollArea(QWidget* parent) : QScrollArea(parent) {}

    QSize sizeHint() const override
    {
        const QWidget* contents = widget();
        if (contents == nullptr)
            return QScrollArea::sizeHint();
        const QSize room = Room();
        QSize s = contents->sizeHint().expandedTo(contents->minimumSizeHint());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        bool vertical = s.height() > room.height();
        const bool horizontal = s.width() + (vertical ? bar : 0) > room.width();
        if (horizontal && !vertical && s.height() + bar > room.height())
            vertical = true;
        if (vertical)
            s.rwidth() += bar;
        if (horizontal)
            s.rheight() += bar;
        s += QSize(2 * frameWidth(), 2 * frameWidth());
        return s.boundedTo(room);
    }

    QSize minimumSizeHint() const override
    {
        // What the contents need, as far as the room allows: the scroll bars
        // take over only beyond the room (a box that sizes itself from its
        // layout's minimum, as a message box does, takes all the room).
        const QWidget* contents = widget();
        if (contents == nullptr)
            return QScrollArea::minimumSizeHint().boundedTo(Room());
        const QSize need = contents->minimumSizeHint().expandedTo(contents->minimumSize())
                           + QSize(2 * frameWidth(), 2 * frameWidth());
        return need.boundedTo(Room()).expandedTo(QScrollArea::minimumSizeHint().boundedTo(Room()));
    }

private:
    QSize Room() const { return DialogFit::Room(window()); }
};

class CDialogFitter final : public QObject
{
public:
    explicit CDialogFitter(QDialog* dialog) : QObject(dialog), m_pDialog(dialog)
    {
        setObjectName(QString::fromLatin1(kFitterName));
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pDialog) {
            if (event->type() == QEvent::Show) {
                Fit();
            } else if (event->type() == QEvent::LayoutRequest) {
                // The layout has just sized the dialog (a fixed-size layout
                // to what its contents ask): the title gets its room again.
                KeepTitleWhole();
                if (m_pDialog->isVisible())
                    FitLater();
            } else if (event->type() == QEvent::WindowTitleChange) {
                KeepTitleWhole();
            }
        } else if (watched == m_pContents && event->type() == QEvent::LayoutRequest && m_pArea != nullptr) {
            // The contents changed: the area asks again for what they need.
            m_pArea->updateGeometry();
            if (m_pDialog->isVisible())
                FitLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void FitLater()
    {
        if (m_bPending)
            return;
        m_bPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_bPending = false;
                if (m_pDialog->isVisible())
                    Fit();
            },
            Qt::QueuedConnection);
    }

    static bool Exceeds(QSize need, QSize room) { return need.width() > room.width() || need.height() > room.height(); }

    // The dialog no narrower than its title needs, within the room.
    void KeepTitleWhole()
    {
        // Only a dialog on show: its layout has sized it by then (asking a
        // layout for its sizes before the dialog is polished would fix them
        // in the font it has then).
        if (qobject_cast<QMessageBox*>(m_pDialog) != nullptr || !m_pDialog->isVisible())
            return;
        const int need = std::min(DialogFit::TitleWidth(m_pDialog), DialogFit::Room(m_pDialog).width());
        if (need <= 0)
            return;
        // The width the dialog takes of itself: what its layout asks (a
        // fixed-size layout its hint, any other its minimum), or its own
        // minimum and width without a layout.
        const QLayout* top = m_pDialog->layout();
        const bool fixed = top != nullptr && top->sizeConstraint() == QLayout::SetFixedSize;
        const int own = top == nullptr ? std::min(m_pDialog->minimumWidth(), m_pDialog->width())
                        : fixed        ? top->totalSizeHint().width()
                                       : top->totalMinimumSize().width();
        if (!m_bTitleMinimum && own >= need)
            return;
        // A minimum set here stands for the layout's: it takes the layout's
        // width too whenever that is the wider, each time the layout asks
        // again; a fixed-size dialog stays fixed.
        const int least = std::max(need, own);
        m_bTitleMinimum = true;
        if (m_pDialog->minimumWidth() != least)
            m_pDialog->setMinimumWidth(least);
        if (fixed && m_pDialog->maximumWidth() != least)
            m_pDialog->setMaximumWidth(least);
        else if (m_pDialog->maximumWidth() < least)
            m_pDialog->setMaximumWidth(least);
        if (m_pDialog->width() < least)
            m_pDialog->resize(least, m_pDialog->height());
    }

    void Fit()
    {
        // The controls a dialog made (also those made as it is shown):
        // their labels look as they do.
        LabelsFollowTheirControls(m_pDialog);
        const QSize room = DialogFit::Room(m_pDialog);
        // A message box sizes itself from its text; a long text is kept to
        // the room where the box is made (MakeMessageBox).
        if (qobject_cast<QMessageBox*>(m_pDialog) != nullptr)
            return;
        // Whatever follows, the title shows whole.
        struct TitleAfter
        {
            CDialogFitter* fitter;
            ~TitleAfter() { fitter->KeepTitleWhole(); }
        } titleAfter{this};
        if (m_pArea == nullptr) {
            QLayout* top = m_pDialog->layout();
            if (top == nullptr) {
                BoundToRoom(room);
                return;
            }
            top->activate();
            const bool fixed = top->sizeConstraint() == QLayout::SetFixedSize;
            const QSize need = fixed ? top->totalSizeHint() : top->totalMinimumSize();
            if (!Exceeds(need, room)) {
                BoundToRoom(room);
                return;
            }
            Wrap(top, fixed);
        }
        QLayout* outer = m_pDialog->layout();
        outer->invalidate();
        outer->activate();
        if (outer->sizeConstraint() != QLayout::SetFixedSize) {
            // A resizable dialog opens at what its contents ask for (up to
            // the room); the user may resize it afterwards.
            const QSize wanted = m_pDialog->sizeHint().boundedTo(room);
            if (!m_bSized || Exceeds(m_pDialog->size(), room)) {
                m_pDialog->resize(wanted);
                m_bSized = true;
            }
        }
    }

    void BoundToRoom(QSize room)
    {
        const QSize size = m_pDialog->size();
        if (!Exceeds(size, room))
            return;
        const QSize bounded = size.boundedTo(room).expandedTo(m_pDialog->minimumSize());
        m_pDialog->resize(bounded.boundedTo(m_pDialog->maximumSize()));
    }

    void Wrap(QLayout* top, bool fixed)
    {
        m_pContents = new QWidget;
        m_pContents->setObjectName(QString::fromLatin1(kContentsName));
        // Takes the layout off the dialog; its widgets move along.
        m_pContents->setLayout(top);
        m_pArea = new CFitScrollArea(m_pDialog);
        m_pArea->setObjectName(QString::fromLatin1(kAreaName));
        m_pArea->setFrameShape(QFrame::NoFrame);
        m_pArea->setWidgetResizable(true);
        m_pArea->setWidget(m_pContents);
        // The dialog's minimum size came from the layout it had.
        m_pDialog->setMinimumSize(0, 0);
        auto* outer = new QVBoxLayout(m_pDialog);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(m_pArea);
        if (fixed)
            outer->setSizeConstraint(QLayout::SetFixedSize);
        // Shown now, not on the next round: the size taken below counts
        // the contents.
        if (m_pDialog->isVisible())
            m_pArea->show();
        m_pContents->installEventFilter(this);
        // A control that takes the focus comes into view.
        QPointer<QScrollArea> area = m_pArea;
        connect(qApp, &QApplication::focusChanged, this, [area](QWidget*, QWidget* now) {
            if (area.isNull() || now == nullptr || area->widget() == nullptr)
                return;
            if (area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now, 8, 8);
        });
    }

    QDialog* m_pDialog;
    QScrollArea* m_pArea = nullptr;
    QWidget* m_pContents = nullptr;
    bool m_bPending = false;
    bool m_bSized = false;
    // The dialog's minimum width was set for its title.
    bool m_bTitleMinimum = false;
};

} // namespace

namespace DialogFit {

void Install(QDialog* dialog)
{
    if (dialog == nullptr
        || dialog->findChild<QObject*>(QString::fromLatin1(kFitterName), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    new CDialogFitter(dialog);
}

QSize Room(const QWidget* w)
{
    const QScreen* screen = ScreenOf(w);
    if (screen == nullptr)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QMargins frame = kFrameAllowance;
    if (w != nullptr && w->isWindow() && w->windowHandle() != nullptr) {
        const QMargins told = w->windowHandle()->frameMargins();
        frame = QMargins(std::max(told.left(), frame.left()), std::max(told.top(), frame.top()),
                         std::max(told.right(), frame.right()), std::max(told.bottom(), frame.bottom()));
    }
    const QRect available = screen->availableGeometry().marginsRemoved(frame);
    return available.size().expandedTo(QSize(1, 1));
}

int TitleWidth(const QWidget* window)
{
    if (window == nullptr || window->windowTitle().isEmpty())
        return 0;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    // A window system's title bar is rarely lower than 24 pixels.
    const int bar = std::max({window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window),
                              metrics.height() + 8, 24});
    // The icon and the three buttons, a bar's height each, and a margin at
    // both ends of the text.
    return metrics.horizontalAdvance(window->windowTitle()) + 4 * bar + 2 * metrics.averageCharWidth();
}

QScrollArea* ScrollAreaOf(const QDialog* dialog)
{
    return dialog != nullptr
               ? dialog->findChild<QScrollArea*>(QString::fromLatin1(kAreaName), Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace DialogFit
