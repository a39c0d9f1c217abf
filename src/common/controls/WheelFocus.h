#pragma once
// The mouse wheel over a box that steps with it (a number box's edit or
// arrows, a drop-down list, a spin box, a slider) changes the box only while
// the user has chosen it: the box has the keyboard focus, and it took that
// focus from the user (a click on it, Tab or Shift+Tab, a shortcut, or a key
// typed into it). A focus a page or the window gave (the first box of a page
// as it opens, the focus put back after a message) steps nothing. Otherwise
// the wheel goes on to what holds the box (a page's scroll area, the grid it
// sits on), so turning the wheel to scroll a page over its boxes changes no
// value; the user clicks or Tabs into a box first to step it with the wheel.
//
// A click on a page (or a dialog) where nothing takes the focus (a label,
// the background, a group box's frame, a scroll bar) takes the focus off the
// box that held it: the box was left, as a click on another control leaves
// it, and the next notch scrolls the page. A click on a part of the box (the
// arrows beside a number box, the separators of an address box) keeps it.
//
// CSubSpin keeps the rule for the boxes it steps. The rule for the toolkit's
// own boxes (QComboBox, QAbstractSpinBox, QSlider) is one filter on the
// application, installed once for the application's life: the boxes it
// polishes stop taking the focus from the wheel, and a wheel turn over such
// a box the user has not chosen is passed on to the box's parent.
//
// A list that edits a grid's cell over the grid (a cell editor) has the focus
// from the moment it opens: it steps by the wheel only while its list is
// open. A turn over it while its list is closed scrolls the grid beneath it
// instead, and the grid's scroll ends the edit as any scroll does (an editor
// left untouched commits nothing).
class QAbstractScrollArea;
class QComboBox;
class QWidget;

// Installs the rule on the application; later calls do nothing.
void InstallWheelFocusRule();

// Gives editor, a list box placed over a cell of grid, the cell editor's
// wheel rule above. The rule lives as long as the editor.
void ScrollGridUnderCellList(QComboBox* editor, QAbstractScrollArea* grid);

// True when the wheel may step box: box, or a widget inside it, has the
// keyboard focus, and the user gave it that focus.
bool WheelStepsBox(const QWidget* box);

// Marks widget (a page) as a place where a click that takes no focus takes
// it off the box holding it, for the boxes inside the widget. Dialogs are
// such places without a mark.
void TakeFocusOffBoxesOnBareClicks(QWidget* page);

// Marks part as a part of box: a click on part (or inside it) leaves the
// focus in box. part may be box itself (a box made of several controls).
void KeepFocusOnClicksOf(QWidget* part, QWidget* box);
