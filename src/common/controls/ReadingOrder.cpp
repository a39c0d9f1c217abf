/*
 * Works out the Tab order from the layouts and positions on screen and moves the focus along it.
 * TabStops lets Collect walk the widget tree, with OrderedChildren sorting each container's
 * children, and then moves the marked stops to the end. FocusNextStop builds this list anew at
 * each call, finds the current place with StopHolding and focuses the neighbour. Nothing is
 * cached; the only lasting state is the property PutLast sets on a widget.
 */
#include "common/controls/ReadingOrder.h"

#include "common/controls/GridHelpers.h"
#include "common/controls/MSHFlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVariant>
#include <QToolBox>
#include <QWidget>

#include <algorithm>
#include <set>

namespace ReadingOrder {

QWidget* FocusTarget(QWidget* w)
{
    // w must not be null. Comparing the ends of proxy chains is how the other functions recognise
    // two widgets that share one focus.
    while (w->focusProxy() != nullptr)
        w = w->focusProxy();
    return w;
}

bool TakesTab(QWidget* w)
{
    if (qobject_cast<QScrollBar*>(w) || qobject_cast<QScrollArea*>(w))
        return false;
    // All bits of TabFocus are compared, so StrongFocus and WheelFocus pass while ClickFocus does
    // not.
    return (FocusTarget(w)->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

const QObject* ExclusiveGroup(QWidget* w)
{
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button == nullptr || !button->isCheckable())
        return nullptr;
    // The button group goes before autoExclusive: a member of a non-exclusive group gets null even
    // when it is auto-exclusive. The result serves only as an identity to compare.
    if (button->group() != nullptr)
        return button->group()->exclusive() ? button->group() : nullptr;
    return button->autoExclusive() ? button->parentWidget() : nullptr;
}

namespace {

// The property PutLast sets: a LastStop value (none: 0).
constexpr char kPutLastProperty[] = "readingOrderLast";

// Containers whose own controls are read in their place.
bool ReadThrough(QWidget* w)
{
    return qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w) || qobject_cast<QScrollArea*>(w) ||
           qobject_cast<QToolBox*>(w);
}

void WalkLayout(QLayout* layout, std::vector<QWidget*>& out);

void WalkItem(QLayoutItem* item, std::vector<QWidget*>& out)
{
    if (item == nullptr)
        return;
    // Spacers have neither a widget nor a layout and drop out here.
    if (QWidget* w = item->widget())
        out.push_back(w);
    else if (QLayout* inner = item->layout())
        WalkLayout(inner, out);
}

void WalkLayout(QLayout* layout, std::vector<QWidget*>& out)
{
    // Each item gets a row and column to sort by, and keeps its index because itemAt needs the
    // layout's own numbering.
    struct Placed
    {
        int row;
        int col;
        int index;
    };
    std::vector<Placed> placed;
    const int count = layout->count();
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < count; ++i) {
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
            placed.push_back({row, col, i});
        }
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int i = 0; i < count; ++i) {
            int row = 0;
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &row, &role);
            // LabelRole has a lower value than FieldRole, so the role serves as the column.
            placed.push_back({row, static_cast<int>(role), i});
        }
    } else {
        auto* box = qobject_cast<QBoxLayout*>(layout);
        const bool reversed = box != nullptr && (box->direction() == QBoxLayout::RightToLeft ||
                                                 box->direction() == QBoxLayout::BottomToTop);
        for (int i = 0; i < count; ++i)
            placed.push_back({0, reversed ? count - 1 - i : i, i});
    }
    // The stable sort keeps items that share a cell in the order they were added.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    for (const Placed& p : placed)
        WalkItem(layout->itemAt(p.index), out);
}

// True when a comes before b on screen: a's row is above b's, or they share
// a row and a is further left.
bool BeforeOnScreen(const QRect& a, const QRect& b)
{
    // A small overlap still counts as two rows. With both 20 high and a at top 0, a b at top 10
    // lies below (19 < 20 and 9 < 10), while a b at top 8 shares the row and the left edges
    // decide.
    if (a.bottom() < b.top() + std::min(a.height(), b.height()) / 2 && a.center().y() < b.top())
        return true;
    if (b.bottom() < a.top() + std::min(a.height(), b.height()) / 2 && b.center().y() < a.top())
        return false;
    return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
}

// Widgets in rows (top to bottom: a widget whose middle lies within the first
// widget of a row joins that row), each row left to right.
std::vector<QWidget*> ByPosition(std::vector<QWidget*> widgets)
{
    // Sorting by top first makes the first widget of each row its highest one, against which the
    // others are measured.
    std::stable_sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) {
        return a->geometry().top() < b->geometry().top();
    });
    std::vector<QWidget*> ordered;
    std::size_t i = 0;
    while (i < widgets.size()) {
        const QRect first = widgets[i]->geometry();
        std::size_t end = i + 1;
        // If the first widget covers 0 to 19, one of height 20 at top 8 has its middle at 17 and
        // joins; at top 12 the middle is 21 and a new row starts.
        while (end < widgets.size() && widgets[end]->geometry().center().y() <= first.bottom())
            ++end;
        std::stable_sort(widgets.begin() + static_cast<std::ptrdiff_t>(i),
                         widgets.begin() + static_cast<std::ptrdiff_t>(end),
                         [](QWidget* a, QWidget* b) { return a->geometry().left() < b->geometry().left(); });
        ordered.insert(ordered.end(), widgets.begin() + static_cast<std::ptrdiff_t>(i),
                       widgets.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return ordered;
}

// The child widgets of container in reading order.
std::vector<QWidget*> OrderedChildren(QWidget* container)
{
    std::vector<QWidget*> laidOut;
    if (QLayout* layout = container->layout())
        WalkLayout(layout, laidOut);
    // A layout holds the container's own children only.
    laidOut.erase(std::remove_if(laidOut.begin(), laidOut.end(),
                                 [container](QWidget* w) { return w->parentWidget() != container; }),
                  laidOut.end());
    const std::set<QWidget*> inLayout(laidOut.begin(), laidOut.end());
    std::vector<QWidget*> loose;
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child dialogs and other windows of their own do not belong to this container's order.
        if (w != nullptr && !w->isWindow() && !inLayout.count(w))
            loose.push_back(w);
    }
    if (laidOut.empty())
        return ByPosition(loose);
    // A widget no layout places goes before the first laid-out widget it
    // precedes on screen.
    std::vector<QWidget*> ordered = laidOut;
    // The search resumes behind the widget inserted last, so loose widgets keep their order among
    // themselves whatever the screen test says.
    std::size_t from = 0;
    for (QWidget* w : ByPosition(loose)) {
        std::size_t at = from;
        while (at < ordered.size() && !BeforeOnScreen(w->geometry(), ordered[at]->geometry()))
            ++at;
        ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at), w);
        from = at + 1;
    }
    return ordered;
}

void Collect(QWidget* container, QWidget* top, std::vector<QWidget*>& out, std::set<QWidget*>& targets)
{
    // Only the content widget is entered; the viewport and scroll bars are passed by. Visibility
    // is asked relative to top, so this also works while top itself is not shown.
    if (auto* scroll = qobject_cast<QScrollArea*>(container)) {
        if (QWidget* inner = scroll->widget(); inner != nullptr && inner->isVisibleTo(top))
            Collect(inner, top, out, targets);
        return;
    }
    for (QWidget* child : OrderedChildren(container)) {
        // A cell editor over a grid is part of the grid's stop.
        if (!child->isVisibleTo(top) || IsInShownCellEditor(child))
            continue;
        // A radio button's focus policy changes as Qt passes the focus
        // within its group, so group members count as taking Tab.
        const QObject* group = ExclusiveGroup(child);
        const bool takesTab = TakesTab(child) || group != nullptr;
        // The insert is tested last, so only enabled widgets claim a target. A second widget
        // leading to the same target is dropped, which keeps each focus a single stop.
        if (takesTab && child->isEnabled() && FocusTarget(child)->isEnabled() &&
            targets.insert(FocusTarget(child)).second) {
            // A group keeps the place of its first accepted button. With A, B, C and B checked, A
            // opens the place, B replaces it there and C changes nothing.
            auto member = std::find_if(out.begin(), out.end(), [group](QWidget* w) {
                return group != nullptr && ExclusiveGroup(w) == group;
            });
            if (member == out.end())
                out.push_back(child);
            else if (static_cast<QAbstractButton*>(child)->isChecked())
                *member = child;
        }
        // A plain panel is searched for stops, but the inner parts of a control that takes Tab are
        // not. A checkable group box can be a stop itself and still have its contents read.
        if (!takesTab || ReadThrough(child))
            Collect(child, top, out, targets);
    }
}

} // namespace

void PutLast(QWidget* w, LastStop place)
{
    if (w != nullptr)
        w->setProperty(kPutLastProperty, static_cast<int>(place));
}

bool IsPutLast(const QWidget* w)
{
    return w != nullptr && w->property(kPutLastProperty).toInt() > 0;
}

std::vector<QWidget*> TabStops(QWidget* top)
{
    std::vector<QWidget*> stops;
    if (top == nullptr)
        return stops;
    std::set<QWidget*> targets;
    Collect(top, top, stops, targets);
    // Unmarked widgets read as 0, closing buttons as 1 and help buttons as 2. Stability keeps the
    // reading order within each of the three.
    std::stable_sort(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) {
        return a->property(kPutLastProperty).toInt() < b->property(kPutLastProperty).toInt();
    });
    return stops;
}

QWidget* StopHolding(const std::vector<QWidget*>& stops, QWidget* w)
{
    if (CMSHFlexGrid* grid = CellEditorGrid(w))
        w = grid;
    // Climbing from the inside out finds the nearest stop first: the edit inside a spin box leads
    // to the spin box. The group test is needed because the focused radio button may not be the
    // one listed.
    for (; w != nullptr; w = w->parentWidget()) {
        const QObject* group = ExclusiveGroup(w);
        for (QWidget* stop : stops)
            if (stop == w || FocusTarget(stop) == w || (group != nullptr && ExclusiveGroup(stop) == group))
                return stop;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool FocusNextStop(QWidget* top, bool next)
{
    const std::vector<QWidget*> stops = TabStops(top);
    if (stops.empty())
        return false;
    QWidget* focus = QApplication::focusWidget();
    // When the focus is elsewhere, the widget top last remembered as its focus is the starting
    // point.
    if (focus == nullptr || (focus != top && !top->isAncestorOf(focus)))
        focus = top->focusWidget();
    QWidget* holding = StopHolding(stops, focus);
    const int n = static_cast<int>(stops.size());
    int at = next ? 0 : n - 1;
    if (holding != nullptr) {
        const int i = static_cast<int>(std::find(stops.begin(), stops.end(), holding) - stops.begin());
        // Adding n - 1 steps back without going negative: with four stops, going back from 0 gives
        // 3 % 4 = 3, the last stop.
        at = (i + (next ? 1 : n - 1)) % n;
    }
    stops[static_cast<std::size_t>(at)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace ReadingOrder
