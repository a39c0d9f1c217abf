#pragma once
// Grid helpers shared by every grid page: numbered rows of 22 pixels, row
// append, insert and renumbering, the Tab walk through the editable cells and
// the placing of in-place editors over the current cell.
//
// Grid conventions: row 0 is the header, data rows are 1..Rows-1; column 0
// holds the row's number ("%d" of the row index), data columns are
// 1..Cols-1. A cell whose background is 0x808080, 0xC0C0C0 or 0xC8D0D4 cannot
// be edited. Twips convert with the grid's logical pixels per inch.
#include <functional>

class CMSHFlexGrid;
class QEvent;
class QObject;
class QWidget;

// A widget a page lays over a cell of grid to edit it (a text box, a list,
// a tone box, a page's own). Marked, it counts as a part of the grid: the
// Tab walk goes on from it (GridTabToNextCell), the reading order of the
// Tab key takes it for the grid's stop (ReadingOrder), and Escape in it (or
// in its text box) calls drop, which ends the edit without handing its
// text over, so the cell and its record keep their value. While it is
// shown, a page's own meaning of Escape waits (IsInShownCellEditor).
void MarkCellEditor(QWidget* editor, CMSHFlexGrid* grid, std::function<void()> drop);
// The grid of the shown cell editor that is w or holds w; null for any
// other widget (a hidden editor included).
CMSHFlexGrid* CellEditorGrid(const QWidget* w);
inline bool IsInShownCellEditor(const QWidget* w) { return CellEditorGrid(w) != nullptr; }

// Offered every key press of a grid page (receiver and event, from the
// page's event filter). True when it took a Tab key press in a cell editor
// of grid (CellEditorGrid), which the caller then drops: the editor loses
// the focus (and so commits), the current cell moves to the next shown cell
// that is not grey, along the row and then from column 1 of the rows below
// (row 1 after the last row), and the grid is asked to open the page's
// editor there (CMSHFlexGrid::EditCell). Tab anywhere else, on the grid
// itself too, is left to the page's Tab order. False for any other event,
// and for a grid switched off or without data cells.
bool GridTabToNextCell(QObject* receiver, QEvent* event, CMSHFlexGrid* grid);

// Left (x) and top (y) edge of the current cell, in pixels, in the
// coordinates of the grid's parent (level 1), grandparent (level 2) or
// great-grandparent (any other level; the highest existing ancestor when the
// chain is shorter). The top is one pixel below the cell's edge.
int GridCellLeft(const CMSHFlexGrid* grid, int level);
int GridCellTop(const CMSHFlexGrid* grid, int level);

// Appends a row numbered with its index, 22 pixels high. False (grid
// unchanged) when the grid already holds maxDataRows data rows.
bool GridAppendRow(CMSHFlexGrid* grid, int maxDataRows);
// Appends a row as GridAppendRow, then moves the texts of the data columns
// of rows position.. one row down (numbers stay), blanks row position and
// selects it whole, scrolled to the top. A position of 0 or below moves and
// selects nothing; a position past the end is an append.
bool GridInsertRowAt(CMSHFlexGrid* grid, int maxDataRows, int position);
// The same at the current row, leaving the current cell, the top row and the
// selection as they were.
bool GridInsertRowAtCurrent(CMSHFlexGrid* grid, int maxDataRows);
// Renumbers the rows below the current row as they will be once the current
// row is removed (the caller removes it next): each shows its number less one
// (the row index less one where column 0 holds no number). Nothing for no
// current data row.
void GridRenumberRows(CMSHFlexGrid* grid);

// Gives the first count columns their widths (twips) and centres their cells
// and fixed cells; answers the sum of the widths.
int GridCenterColumns(CMSHFlexGrid* grid, const int* widths, int count);
// The smallest number from base on that no data row holds in column col
// (cells read as decimal numbers; empty and non-number cells hold none),
// trying at most Rows-1 numbers; -1 when all of them are in use or the grid
// has no data rows.
int GridFindFreeNumber(const CMSHFlexGrid* grid, int col, int base);
