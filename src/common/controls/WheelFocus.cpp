#include "common/controls/WheelFocus.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>

namespace {

// The property marking a page where a bare click takes the focus off a box,
// and the one naming the box a part belongs to.
constexpr const char* kBareClickPage = "bareClickTakesFocus";
constexpr const char* kPartOfBox = "focusStaysInBox";

// The boxes whose value the toolkit steps by the wheel.
bool IsWheelBox(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(object) != nullptr ||
           qobject_cast<const QSlider*>(object) != nullptr;
}

// The widget that last took the focus from the user (a click, Tab, a
// shortcut, a key typed into it). It counts only while it still holds the
// focus.
QPointer<QWidget>& ChosenFocus()
{
    static QPointer<QWidget> chosen;
    return chosen;
}

bool FocusGivenByUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// True when ancestor is widget or holds it (compared by address only: a
// part may outlive the box it names).
bool Holds(const QObject* ancestor, const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// The place whose bare clicks take the focus off focus: the nearest marked
// page holding it, else its dialog; none in other windows (the main
// window's tool bars and trees leave a page's focus alone).
const QWidget* BareClickScope(const QWidget* focus)
{
    for (const QWidget* w = focus; w != nullptr; w = w->parentWidget()) {
        if (w->property(kBareClickPage).toBool())
            return w;
        if (w->isWindow())
            return qobject_cast<const QDialog*>(w) != nullptr ? w : nullptr;
    }
    return nullptr;
}

// A press on pressed (the focus already given by the toolkit's click rule)
// that leaves the focus where it was: on the focus widget or inside it, on a
// marked part of it, in another window (its drop-down list, a message).
bool PressKeepsFocus(const QWidget* pressed, const QWidget* focus)
{
    if (pressed->window() != focus->window())
        return true;
    for (const QWidget* w = pressed; w != nullptr; w = w->parentWidget()) {
        if (w == focus)
            return true;
        if (const auto* box = w->property(kPartOfBox).value<QObject*>(); box != nullptr && Holds(box, focus))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// A press, once the toolkit gave the focus by it: a press on the focus
// widget (or a part of it) makes it the user's choice, also where the focus
// was there already; a bare click (one that gave no widget the focus) on a
// page leaves the box holding the focus.
void FollowPress(QWidget* pressed)
{
    QWidget* focus = QApplication::focusWidget();
    if (pressed == nullptr || focus == nullptr)
        return;
    if (PressKeepsFocus(pressed, focus)) {
        if (pressed->window() == focus->window())
            ChosenFocus() = focus;
        return;
    }
    const QWidget* scope = BareClickScope(focus);
    if (scope == nullptr || !Holds(scope, pressed))
        return;
    ChosenFocus() = nullptr;
    focus->clearFocus();
}

// A press goes from the widget under the pointer on to its parents while
// they leave it unanswered: only the first of them is the widget clicked.
bool FirstDeliveryOf(const QMouseEvent* press)
{
    struct PRESS_DATA
    {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF global;
        Qt::MouseButton button = Qt::NoButton;
    };
    static PRESS_DATA last;
    const PRESS_DATA now{press->type(), press->timestamp(), press->globalPosition(), press->button()};
    if (now.type == last.type && now.timestamp == last.timestamp && now.global == last.global &&
        now.button == last.button)
        return false;
    last = now;
    return true;
}

bool HasCellListRule(const QObject* box);

class CWheelFocusRule final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // The wheel would give such a box the focus before the box sees
            // the turn; it takes the focus by click and Tab only.
            if (IsWheelBox(watched)) {
                auto* box = static_cast<QWidget*>(watched);
                if (box->focusPolicy() == Qt::WheelFocus)
                    box->setFocusPolicy(Qt::StrongFocus);
            }
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType() && FocusGivenByUser(static_cast<QFocusEvent*>(event)->reason()))
                ChosenFocus() = static_cast<QWidget*>(watched);
            break;
        case QEvent::FocusOut: {
            // Left for good (not for its own list or another window for a
            // while): a focus given back later is no choice of the user's.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const QWidget* next = QApplication::focusWidget();
            const bool intoPopup = next != nullptr && next->window()->windowType() == Qt::Popup;
            if (watched == ChosenFocus() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                !intoPopup)
                ChosenFocus() = nullptr;
            break;
        }
        case QEvent::KeyPress:
            // A key typed into the focus widget: the user works in it.
            if (event->spontaneous() && watched->isWidgetType()) {
                QWidget* focus = QApplication::focusWidget();
                if (focus != nullptr && (focus == watched || static_cast<QWidget*>(watched)->isAncestorOf(focus)))
                    ChosenFocus() = focus;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The toolkit has given the focus by the click already (to the
            // widget under the pointer or the nearest one holding it that
            // takes the focus by click); a click none of them took leaves
            // the box that held the focus.
            if (event->spontaneous() && watched->isWidgetType() && FirstDeliveryOf(static_cast<QMouseEvent*>(event)))
                FollowPress(static_cast<QWidget*>(watched));
            break;
        case QEvent::Wheel:
            if (IsWheelBox(watched) && !HasCellListRule(watched) && !WheelStepsBox(static_cast<QWidget*>(watched))) {
                // Unanswered: the application hands the turn to the parent.
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

// The cell editor's rule: a turn over the editor while its list is closed
// goes to the grid's viewport, where the grid scrolls by it.
class CCellListWheel final : public QObject
{
public:
    static constexpr const char* kName = "cellListWheel";

    CCellListWheel(QComboBox* editor, QAbstractScrollArea* grid) : QObject(editor), m_Editor(editor), m_Grid(grid)
    {
        setObjectName(QLatin1String(kName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || watched != m_Editor || m_Grid == nullptr)
            return false;
        if (m_Editor->view() != nullptr && m_Editor->view()->isVisible())
            return false;
        auto* turn = static_cast<QWheelEvent*>(event);
        QWidget* viewport = m_Grid->viewport();
        QWheelEvent passed(viewport->mapFromGlobal(turn->globalPosition()), turn->globalPosition(),
                           turn->pixelDelta(), turn->angleDelta(), turn->buttons(), turn->modifiers(), turn->phase(),
                           turn->inverted(), turn->source());
        QCoreApplication::sendEvent(viewport, &passed);
        return true;
    }

private:
    QComboBox* m_Editor;
    QPointer<QAbstractScrollArea> m_Grid;
};

// A cell editor's list keeps the rule of its own above.
bool HasCellListRule(const QObject* box)
{
    return qobject_cast<const QComboBox*>(box) != nullptr &&
           box->findChild<QObject*>(QLatin1String(CCellListWheel::kName), Qt::FindDirectChildrenOnly) != nullptr;
}

QPointer<CWheelFocusRule>& InstalledRule()
{
    static QPointer<CWheelFocusRule> rule;
    return rule;
}

} // namespace

void InstallWheelFocusRule()
{
    if (qApp == nullptr || InstalledRule())
        return;
    auto* rule = new CWheelFocusRule(qApp);
    rule->setObjectName(QStringLiteral("wheelFocusRule"));
    qApp->installEventFilter(rule);
    InstalledRule() = rule;
}

bool WheelStepsBox(const QWidget* box)
{
    if (box == nullptr)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != box && !box->isAncestorOf(focus)))
        return false;
    return ChosenFocus() == focus;
}

void TakeFocusOffBoxesOnBareClicks(QWidget* page)
{
    if (page != nullptr)
        page->setProperty(kBareClickPage, true);
}

void KeepFocusOnClicksOf(QWidget* part, QWidget* box)
{
    if (part != nullptr && box != nullptr)
        part->setProperty(kPartOfBox, QVariant::fromValue(static_cast<QObject*>(box)));
}

void ScrollGridUnderCellList(QComboBox* editor, QAbstractScrollArea* grid)
{
    // Named: the class has no meta-object of its own to be found by.
    if (editor == nullptr || HasCellListRule(editor))
        return;
    editor->installEventFilter(new CCellListWheel(editor, grid));
}
