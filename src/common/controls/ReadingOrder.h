#pragma once
// The Tab key of pages and dialogs follows the reading order of what they
// show, whatever order their controls were made in and whatever a page shows
// or hides later: the order is worked out from the layouts each time Tab is
// pressed.
//
// Reading order of a widget's children: the items of its layout in layout
// order (a grid by row, then column; a box layout in its order; a form
// layout by row, label before field; nested layouts in their place), and
// children no layout places by their position (rows top to bottom, left to
// right within a row), each put before the first laid-out child that comes
// after it on screen. A group box, tab widget or scroll area is read through
// (its own controls in their order, in its place); any other control that
// takes the focus is one stop (its inner parts, such as a spin box's edit,
// are not).
//
// A stop is a shown, enabled widget that takes the focus by Tab; a widget
// whose focus goes to a proxy counts as that proxy. An exclusive group of
// radio buttons is one stop, its checked button (the arrow keys move
// within the group). An editor shown over a grid's cell (MarkCellEditor) is
// no stop: it stands for its grid.
//
// The help buttons come after every other stop (in their reading order),
// wherever they stand: a Help button at a page's top right is no stop
// between its first boxes. PutLast marks one (CPageBase::BindHelpButton and
// the dialogs' help buttons do); a closing button placed beside it (a page's
// OK at the top right) is marked to come just before the help buttons.
#include <vector>

class QObject;
class QWidget;

namespace ReadingOrder {

// The widget the focus of w goes to (w, or the end of its focus proxies).
QWidget* FocusTarget(QWidget* w);

// w takes the focus by Tab (enabled or not); scroll bars and scroll areas
// never do.
bool TakesTab(QWidget* w);

// The exclusive group of a radio button (its button group, or its parent
// for auto-exclusive buttons); null for any other widget. A group is one
// stop: Tab enters it at its checked button, the arrow keys move within.
const QObject* ExclusiveGroup(QWidget* w);

// Where a marked stop goes: after the others, the help buttons the very last.
enum class LastStop
{
    Closing = 1,  // an OK / Close button beside the help button
    Help = 2,
};
// Marks a stop to come after every other (see above).
void PutLast(QWidget* w, LastStop place = LastStop::Help);
// Whether w was marked by PutLast.
bool IsPutLast(const QWidget* w);

// The Tab stops inside top, in reading order, each once, the stops put
// last at the end.
std::vector<QWidget*> TabStops(QWidget* top);

// The stop inside top that holds w (w itself, its focus proxy's owner or an
// ancestor among the stops; the grid of a cell editor); null when none does.
QWidget* StopHolding(const std::vector<QWidget*>& stops, QWidget* w);

// Tab (next) or Shift+Tab inside top: the focus moves from the stop that
// holds top's focus widget to the next (previous) stop, wrapping at the end;
// with no stop holding the focus it goes to the first (last) stop. False
// when top has no stop.
bool FocusNextStop(QWidget* top, bool next);

} // namespace ReadingOrder
