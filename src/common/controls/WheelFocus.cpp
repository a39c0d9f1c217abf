#include "common/controls/WheelFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QSlider>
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
