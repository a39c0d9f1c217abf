#pragma once
// Which control a label names, as the eye pairs them (whatever layout or
// coordinates placed them): the tests of the labels of disabled controls.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace label_checks {

// A control a label names: a box the user types into or picks from.
inline bool IsLabelledControl(const QWidget* w)
{
    return w != nullptr && w->isVisibleTo(w->window())
           && (qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr
               || qobject_cast<const QAbstractSpinBox*>(w) != nullptr);
}

// The box of the same parent as w that starts nearest right of w on the same
// line, at most maxGap pixels from it; null when none does.
inline QWidget* BoxRightOf(const QWidget* w, const QList<QWidget*>& boxes, QWidget* top, int maxGap)
{
    const QRect l = w->geometry();
    QWidget* nearest = nullptr;
    int gap = 0;
    for (QWidget* b : boxes) {
        if (b == w || b->parentWidget() != w->parentWidget() || !IsLabelledControl(b) || !b->isVisibleTo(top))
            continue;
        const QRect c = b->geometry();
        const int dx = c.left() - l.right();
        const int overlap = std::min(l.bottom(), c.bottom()) - std::max(l.top(), c.top());
        if (dx < -2 || dx > maxGap || overlap * 2 < std::min(l.height(), c.height()))
            continue;
        if (nearest == nullptr || dx < gap) {
            nearest = b;
            gap = dx;
        }
    }
    return nearest;
}

// The labels inside top and the controls they name, as the eye pairs them:
// a label and the nearest box of the same parent that starts just right of
// it on the same line (however the page places them), and a label's buddy.
// A label before a row of boxes side by side (a grid's search boxes)
// captions the row, not one box.
inline std::vector<std::pair<QLabel*, QWidget*>> LabelledControls(QWidget* top)
{
    std::vector<std::pair<QLabel*, QWidget*>> pairs;
    const QList<QWidget*> boxes = top->findChildren<QWidget*>();
    for (QLabel* label : top->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(top) || label->text().trimmed().isEmpty())
            continue;
        if (label->buddy() != nullptr && IsLabelledControl(label->buddy())) {
            pairs.emplace_back(label, label->buddy());
            continue;
        }
        QWidget* box = BoxRightOf(label, boxes, top, 60);
        if (box != nullptr && BoxRightOf(box, boxes, top, 8) == nullptr)
            pairs.emplace_back(label, box);
    }
    return pairs;
}

// The labels inside top that do not look as the control they name does:
// now, and after the control's state changed (the state is put back).
// pairs counts the pairs looked at.
inline std::vector<std::string> LabelStateFaults(const std::string& name, QWidget* top, int& pairs)
{
    std::vector<std::string> faults;
    for (const auto& [label, control] : LabelledControls(top)) {
        ++pairs;
        const std::string what =
            name + ": label \"" + label->text().toStdString() + "\" of " + control->objectName().toStdString();
        if (label->isEnabled() != control->isEnabled())
            faults.push_back(what + (control->isEnabled() ? " looks disabled" : " looks enabled"));
        const bool was = control->isEnabled();
        control->setEnabled(!was);
        if (label->isEnabled() != control->isEnabled())
            faults.push_back(what + " does not follow its control");
        control->setEnabled(was);
    }
    return faults;
}

} // namespace label_checks
