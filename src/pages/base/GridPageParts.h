#pragma once
// What the grid list pages share (the 2-tone and 5-tone contact pages, the
// DMR status message page): a row of buttons above one grid whose first
// column numbers the rows and whose last, hidden column holds each row's
// record number; the cell editors over it, opened by a click or an edit
// request, stored and closed by a scroll; the rows rebuilt from (position,
// record) pairs in position order; the filter row under the grid.
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "pages/base/GridFilterRow.h"

class CGridCellEditors;
class CMSHFlexGrid;
class CPageBase;
class QPushButton;
class QWidget;

namespace GridPageParts {

// The page's grid: control ids, columns, heights and place.
struct GRID_PAGE
{
    int gridId = 0;
    int editId = 0;      // the text editor
    int listId = 0;      // the list editor
    int cols = 0;        // with the row number column and the record column
    int rowTwips = 0;    // every row's height
    int top = 0;         // the grid's top, below the buttons
};

// A push button with its control id and language text.
QPushButton* MakeButton(QWidget* parent, int id, int textId);

// Places the buttons in one row at the top of the page, 90 pixels wide, 8
// apart.
void PlaceButtons(std::initializer_list<QPushButton*> buttons);

// The grid: one fixed row (its height set) and one fixed column, the wheel
// scrolling it, Tab moving through it; sized to the page.
CMSHFlexGrid* MakeGrid(CPageBase* page, const GRID_PAGE& g);
// After the page was resized: the grid fills the page (at least 200 pixels
// each way); it scrolls to the columns the page has no room for.
void FitGrid(const QWidget* page, CMSHFlexGrid* grid, const GRID_PAGE& g);

// How a grid's cell editors open their list: as on the channel and contact
// pages, or by the trunking rules (a list selects the entry of the cell's
// text ignoring case, else entry 1). On every grid a scroll stores the open
// edit as leaving it does.
enum class EditorRules
{
    Standard,
    Trunking,
};
// The cell editors of a grid, hidden children of host, the text editor
// named editId and the list editor listId. Every grid page makes its editors
// here.
CGridCellEditors* NewCellEditors(QWidget* host, CMSHFlexGrid* grid, int editId, int listId,
                                 EditorRules rules = EditorRules::Standard);

// The cell editors over the grid: a click or an edit request calls
// beginEdit(row, col), a scroll stores the open edit and closes them.
CGridCellEditors* MakeEditors(CPageBase* page, CMSHFlexGrid* grid, const GRID_PAGE& g,
                              std::function<void(int row, int col)> beginEdit);
// Unhooks the commit handler and closes the editors (the page going).
void ReleaseEditors(CGridCellEditors* editors);
// Stores or drops a pending edit and closes the editors.
void CommitOpenEdit(CGridCellEditors* editors);

// Selects a whole row (from column 1); rows outside the grid are ignored.
void SelectRow(CMSHFlexGrid* grid, int row);
// Makes a row current from column 0, selected across every column, and
// scrolls it to the top (the trunking pages).
void SelectRowAtTop(CMSHFlexGrid* grid, int row);
// The record number (1..count) a row's record column holds; 0 for none.
int RecordOfRow(const CMSHFlexGrid* grid, int row, int recordCol, int count);

// Rebuilds the rows from (position, record number) pairs, in position order
// (pairs of equal positions in record order); fill(record, row) writes a
// row's cells. Answers the number of rows below the fixed one.
int FillRows(CMSHFlexGrid* grid, CGridCellEditors* editors, int rowTwips, std::vector<std::pair<int, int>> order,
             const std::function<void(int record, int row)>& fill);

// The filter row under the grid over a table of count records: after a
// filter afterFilter runs (when given), then the first row is selected; with
// every filter blank, onCleared runs.
CGridFilterRow* MakeFilter(CPageBase* page, CMSHFlexGrid* grid, int count, CGridFind::CellCallback cellText,
                           std::function<void()> onCleared, std::function<void()> afterFilter = {});

} // namespace GridPageParts
