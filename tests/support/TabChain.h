#pragma once
// The Tab round of a page or dialog as a keyboard user walks it: every
// shown, enabled control that takes the focus by Tab, each once, in reading
// order (below the last one or to its right in the same row; a layout
// column or group read as a whole counts as one place), the help buttons
// after every other control, back to the first; Shift+Tab the same round
// backwards. A cell editor over a grid counts as its grid.
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/ReadingOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLayout>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QWidget>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tab_chain {

using ReadingOrder::ExclusiveGroup;
using ReadingOrder::FocusTarget;
using ReadingOrder::TakesTab;

inline QRect RectIn(QWidget* top, QWidget* w)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

// A control with parts inside (a spin box's edit, a combo's edit, a list's
// viewport): its parts are no controls of their own. A group box, tab
// widget, tool box or button box only holds controls.
inline bool IsContainer(QWidget* w)
{
    return !TakesTab(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w) || qobject_cast<QToolBox*>(w) ||
           qobject_cast<QDialogButtonBox*>(w);
}

// Every shown, enabled control inside top that takes the focus by Tab,
// except the parts of another control (and an editor over a grid's cell,
// a part of its grid); each focus target once, each radio group once.
inline std::vector<QWidget*> FocusableControls(QWidget* top)
{
    std::vector<QWidget*> controls;
    std::set<QWidget*> targets;
    std::set<const QObject*> groups;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(top) || !w->isEnabled() || !(TakesTab(w) || ExclusiveGroup(w)) ||
            !FocusTarget(w)->isEnabled() || IsInShownCellEditor(w))
            continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up != nullptr && up != top; up = up->parentWidget())
            part = part || !IsContainer(up);
        const QObject* group = ExclusiveGroup(w);
        if (group != nullptr && !groups.insert(group).second)
            continue;
        if (!part && targets.insert(FocusTarget(w)).second)
            controls.push_back(w);
    }
    return controls;
}

// The control that holds w (a cell editor's grid for the editor).
inline QWidget* ControlHolding(const std::vector<QWidget*>& controls, QWidget* w)
{
    if (CMSHFlexGrid* grid = CellEditorGrid(w))
        w = grid;
    for (; w != nullptr; w = w->parentWidget())
        for (QWidget* c : controls)
            if (c == w || FocusTarget(c) == w || (ExclusiveGroup(w) != nullptr && ExclusiveGroup(c) == ExclusiveGroup(w)))
                return c;
    return nullptr;
}

// The places that hold w inside top, outermost first: each widget on the way
// down and, within a widget, each nested layout holding the next one; with
// their rectangles in top's coordinates.
struct PLACE
{
    const void* key;
    QRect rect;
};

inline bool LayoutPath(QLayout* layout, QWidget* w, std::vector<QLayout*>& path)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (QLayout* inner = item->layout()) {
            path.push_back(inner);
            if (LayoutPath(inner, w, path))
                return true;
            path.pop_back();
        }
    }
    return false;
}

inline std::vector<PLACE> PlacesOf(QWidget* top, QWidget* w)
{
    std::vector<QWidget*> chain;
    for (QWidget* x = w; x != nullptr && x != top; x = x->parentWidget())
        chain.insert(chain.begin(), x);
    std::vector<PLACE> places;
    QWidget* parent = top;
    for (QWidget* x : chain) {
        std::vector<QLayout*> layouts;
        if (parent->layout() != nullptr && LayoutPath(parent->layout(), x, layouts))
            for (QLayout* l : layouts)
                places.push_back({l, QRect(parent->mapTo(top, l->geometry().topLeft()), l->geometry().size())});
        places.push_back({x, RectIn(top, x)});
        parent = x;
    }
    return places;
}

// b reads after a: below it, or in the same row to its right, compared at
// the first place where their ways down part.
inline bool ReadsAfter(QWidget* top, QWidget* a, QWidget* b)
{
    const std::vector<PLACE> pa = PlacesOf(top, a);
    const std::vector<PLACE> pb = PlacesOf(top, b);
    std::size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i].key == pb[i].key)
        ++i;
    if (i >= pa.size())
        return true; // b lies inside a (a checkable group's controls)
    if (i >= pb.size())
        return false;
    const QRect ra = pa[i].rect;
    const QRect rb = pb[i].rect;
    constexpr int kSlack = 4;
    if (rb.top() >= ra.bottom() - kSlack)
        return true;
    const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    return sameRow && rb.left() >= ra.right() - kSlack;
}

inline std::string Describe(QWidget* top, QWidget* w)
{
    std::ostringstream out;
    const QRect r = RectIn(top, w);
    out << w->metaObject()->className();
    if (!w->objectName().isEmpty())
        out << " " << w->objectName().toStdString();
    out << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// A button showing one of the texts (whatever its id, however it was made).
inline bool ButtonShows(QWidget* w, std::initializer_list<int> textIds)
{
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button == nullptr)
        return false;
    const QString text = button->text().remove(u'&');
    for (int id : textIds)
        if (text == QString::fromStdU16String(CLangText::GetLangString(id)))
            return true;
    return false;
}

inline bool IsHelpButton(QWidget* w) { return ButtonShows(w, {TextId::ButtonHelp}); }

// A button of the closing row: Help, OK or Cancel. Those placed by the page
// beside the help button may stand anywhere in the round; help buttons last.
inline bool IsClosingButton(QWidget* w) { return ButtonShows(w, {TextId::ButtonHelp, TextId::ButtonOk, TextId::AboutOk, TextId::ButtonCancel}); }

// Walks top's Tab chain round from one of its controls; the failures, empty
// when Tab visits every control once and the round reads in order, the help
// buttons last: exactly one step (from the last control back to the first,
// the OK, Cancel and Help buttons aside) goes backwards, from a help button
// Tab goes (through closing buttons only) back to the first control, and
// with no control in focus Tab goes to the first control.
inline std::vector<std::string> WalkTabChain(QWidget* top)
{
    std::vector<std::string> failures;
    const std::vector<QWidget*> controls = FocusableControls(top);
    if (controls.empty())
        return failures;
    QWidget* start = controls.front();
    start->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (ControlHolding(controls, QApplication::focusWidget()) != start) {
        failures.push_back(Describe(top, start) + " takes no focus");
        return failures;
    }
    std::vector<QWidget*> round{start};
    std::set<QWidget*> seen{start};
    for (std::size_t step = 0; step <= controls.size() + 1; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            failures.push_back("the focus was lost after " + Describe(top, round.back()));
            return failures;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* now = ControlHolding(controls, QApplication::focusWidget());
        if (now == nullptr) {
            failures.push_back("Tab from " + Describe(top, round.back()) + " leaves the controls (to " +
                               (QApplication::focusWidget() ? Describe(top, QApplication::focusWidget()) : "nothing") +
                               ")");
            return failures;
        }
        if (now == start)
            break;
        if (!seen.insert(now).second) {
            failures.push_back("Tab visits " + Describe(top, now) + " twice");
            return failures;
        }
        round.push_back(now);
    }
    for (QWidget* c : controls)
        if (!seen.count(c))
            failures.push_back("Tab never reaches " + Describe(top, c));
    if (round.size() < 2)
        return failures;
    // The round reads the controls in order, the help buttons after them
    // (the closing buttons, OK and Cancel, are read where the page put them),
    // then goes back to the first control.
    std::vector<QWidget*> content;
    for (QWidget* w : round)
        if (!IsClosingButton(w))
            content.push_back(w);
    if (content.size() < 2)
        return failures;
    std::vector<std::string> backwards;
    std::size_t wrap = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        QWidget* from = content[i];
        QWidget* to = content[(i + 1) % content.size()];
        if (!ReadsAfter(top, from, to)) {
            backwards.push_back("Tab goes from " + Describe(top, from) + " back to " + Describe(top, to));
            wrap = (i + 1) % content.size();
        }
    }
    if (backwards.size() != 1)
        failures.insert(failures.end(), backwards.begin(), backwards.end());
    if (backwards.empty())
        failures.push_back("the Tab round never goes back to the first control");
    if (backwards.size() != 1)
        return failures;
    QWidget* first = content[wrap];
    // From each help button Tab goes on through the closing buttons back to
    // the first control: no other control comes after a help button.
    for (std::size_t i = 0; i < round.size(); ++i) {
        if (!IsHelpButton(round[i]))
            continue;
        std::size_t j = (i + 1) % round.size();
        while (j != i && IsClosingButton(round[j]))
            j = (j + 1) % round.size();
        if (round[j] != first)
            failures.push_back("Tab reaches the help button " + Describe(top, round[i]) + " before " +
                               Describe(top, round[j]) + ": the help buttons come after every other control");
    }
    // With no control holding the focus (the page just opened), Tab goes to
    // the first control, not to a help button.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QTest::keyClick(top, Qt::Key_Tab);
    if (ControlHolding(controls, QApplication::focusWidget()) != first)
        failures.push_back("Tab with no control in focus goes to " +
                           (QApplication::focusWidget() ? Describe(top, QApplication::focusWidget()) : std::string("nothing")) +
                           ", not to the first control " + Describe(top, first));
    // Shift+Tab walks the same round backwards: from the first control to
    // the last, and on, control by control, back to the first.
    const std::size_t firstAt = static_cast<std::size_t>(std::find(round.begin(), round.end(), first) - round.begin());
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (std::size_t step = 1; step <= round.size(); ++step) {
        QWidget* from = ControlHolding(controls, QApplication::focusWidget());
        QWidget* expected = round[(firstAt + round.size() - step % round.size()) % round.size()];
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : top, Qt::Key_Backtab,
                        Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QWidget* now = ControlHolding(controls, QApplication::focusWidget());
        if (now != expected) {
            failures.push_back("Shift+Tab from " + (from != nullptr ? Describe(top, from) : std::string("nothing")) +
                               " goes to " + (now != nullptr ? Describe(top, now) : std::string("nothing")) +
                               ", where Tab comes from " + Describe(top, expected));
            break;
        }
    }
    return failures;
}

} // namespace tab_chain
