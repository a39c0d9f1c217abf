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
            if (event->type() == QEvent::Show)
                Fit();
            else if (event->type() == QEvent::LayoutRequest && m_pDialog->isVisible())
                FitLater();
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

QScrollArea* ScrollAreaOf(const QDialog* dialog)
{
    return dialog != nullptr
               ? dialog->findChild<QScrollArea*>(QString::fromLatin1(kAreaName), Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace DialogFit
