#pragma once
// Frames of the general settings pages that hold more than one group: a
// framed group drawn behind a run of rows of the page's form grid, as a
// dialog's group box stands behind its controls. The frame takes no input
// (its controls stay on top of it); its title sits in the first row of the
// run, which the page leaves free. The frame is placed around the run's
// cells with a margin beside and below them, so its border never crosses a
// control or label.
#include <QString>

class QGridLayout;
class QGroupBox;
class QWidget;

// The form grid of a page built without a frame (its first layout item).
QGridLayout* PageFormGrid(QWidget* page);

// Adds frame id with the title over rows firstRow..lastRow of grid, over
// `pairs` label and control column pairs.
QGroupBox* AddFrameBehind(QWidget* parent, QGridLayout* grid, int id, const QString& title, int firstRow,
                          int lastRow, int pairs);
