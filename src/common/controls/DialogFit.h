#pragma once
// Dialogs that stay on their screen. Every dialog of the program calls
// DialogFit::Install(this) once it has its layout (its constructor, or the
// step that builds its controls). From then on, whenever the dialog is shown
// or its contents change while it is shown:
//   - a dialog whose layout fits the room its screen offers (the available
//     area less a window frame) is left as laid out, only made no larger
//     than the room;
//   - a dialog whose layout needs more room gets its contents in a scroll
//     area (once; it stays), and the dialog takes what its contents ask for
//     up to the room. Every control stays reachable: by the scroll bars, and
//     a control that takes the focus (Tab, a click, a rule) is scrolled into
//     view.
// A layout with a fixed-size constraint keeps following its contents (up to
// the room); any other dialog stays resizable by the user.
// A dialog without a layout (placed by coordinates) is only kept no larger
// than the room; a message box sizes itself (MakeMessageBox keeps a long
// text to the room).
// Each time, too, the labels of the dialog's controls follow them
// (LabelsFollowTheirControls): the label of a disabled field looks disabled,
// and a dialog is at least as wide as its title bar needs to show its title
// whole (TitleWidth; as far as the room allows), whatever its layout asks.
// A message box sizes itself for its title.
#include <QMargins>
#include <QSize>

class QDialog;
class QScrollArea;
class QWidget;

namespace DialogFit {

// Installs the fit on the dialog (a second call does nothing).
void Install(QDialog* dialog);

// The room for a window on the screen w is on (or would open on): the
// screen's available area less the window's frame (its own where the window
// system told it, else kFrameAllowance).
QSize Room(const QWidget* w);

// The frame assumed around a window whose frame the window system has not
// told yet: a title bar and thin borders.
inline constexpr QMargins kFrameAllowance{8, 32, 8, 8};

// The width a window's title bar needs to show the window's title whole:
// the title in the title bar's font, bold, with room for the window's icon
// and its three buttons (a title bar's height each, at least 24 pixels) and
// the bar's margins.
// 0 for a window without a title.
int TitleWidth(const QWidget* window);

// The scroll area the fit put the dialog's contents in; null while its
// contents fit.
QScrollArea* ScrollAreaOf(const QDialog* dialog);

} // namespace DialogFit
