#pragma once
// The mouse wheel over a box that steps with it (a number box's edit or
// arrows, a drop-down list, a spin box, a slider) changes the box only while
// the box has the keyboard focus. Otherwise the wheel goes on to what holds
// the box (a page's scroll area, the grid it sits on), so turning the wheel
// to scroll a page over its boxes changes no value; the user clicks or Tabs
// into a box first to step it with the wheel.
//
// CSubSpin keeps the rule for the boxes it steps. The rule for the toolkit's
// own boxes (QComboBox, QAbstractSpinBox, QSlider) is one filter on the
// application, installed once for the application's life: the boxes it
// polishes stop taking the focus from the wheel, and a wheel turn over such
// a box without the focus is passed on to the box's parent.
//
// A list that edits a grid's cell over the grid (a cell editor) has the focus
// from the moment it opens, so the rule above does not hold it back: it
// steps by the wheel only while its list is open. A turn over it while its
// list is closed scrolls the grid beneath it instead, and the grid's scroll
// ends the edit as any scroll does (an editor left untouched commits
// nothing).
class QAbstractScrollArea;
class QComboBox;
class QWidget;

// Installs the rule on the application; later calls do nothing.
void InstallWheelFocusRule();

// Gives editor, a list box placed over a cell of grid, the cell editor's
// wheel rule above. The rule lives as long as the editor.
void ScrollGridUnderCellList(QComboBox* editor, QAbstractScrollArea* grid);

// True when the wheel may step box: box, or a widget inside it, has the
// keyboard focus.
bool WheelStepsBox(const QWidget* box);
