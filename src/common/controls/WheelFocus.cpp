#include "common/controls/WheelFocus.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QSlider>
#include <QWheelEvent>
#include <QWidget>

namespace {

// The boxes whose value the toolkit steps by the wheel.
bool IsWheelBox(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(object) != nullptr ||
           qobject_cast<const QSlider*>(object) != nullptr;
}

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
        case QEvent::Wheel:
            if (IsWheelBox(watched) && !WheelStepsBox(static_cast<QWidget*>(watched))) {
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
    return box->hasFocus() || (focus != nullptr && box->isAncestorOf(focus));
}

void ScrollGridUnderCellList(QComboBox* editor, QAbstractScrollArea* grid)
{
    // Named: the class has no meta-object of its own to be found by.
    if (editor == nullptr ||
        editor->findChild<QObject*>(QLatin1String(CCellListWheel::kName), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    editor->installEventFilter(new CCellListWheel(editor, grid));
}
