/*
 * Builds the common parts of a grid list page and runs the steps they share: filling rows,
 * selecting them, and closing or storing an open cell edit. The grid has to exist first, because
 * the editors and the filter row are made over it. Row 0 is the fixed row, so data rows count from
 * 1, and RecordOfRow leads from a row back to its record through the number in its cell. No state
 * is kept here between calls; the page passes its grid and editors in each time.
 */
#include "pages/base/GridPageParts.h"

#include "pages/base/FormHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"
#include "shell/PageBase.h"

#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

namespace GridPageParts {

QPushButton* MakeButton(QWidget* parent, int id, int textId)
{
    auto* b = new QPushButton(Form::Lang(textId), parent);
    b->setObjectName(QString::number(id));
    // In a dialog an auto-default button can be pressed by Enter, which here may be meant for a
    // cell or filter text.
    b->setAutoDefault(false);
    return b;
}

void PlaceButtons(std::initializer_list<QPushButton*> buttons)
{
    int x = 8;
    for (QPushButton* b : buttons) {
        b->setGeometry(x, 8, 90, 26);
        // 90 for the button and 8 for the gap, so the buttons start at x 8, 106, 204 and so on.
        x += 98;
    }
}

CMSHFlexGrid* MakeGrid(CPageBase* page, const GRID_PAGE& g)
{
    auto* grid = new CMSHFlexGrid(page);
    grid->setObjectName(QString::number(g.gridId));
    FitGrid(page, grid, g);
    grid->move(8, g.top);
    grid->SetCols(g.cols);
    grid->SetRows(1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetRowHeight(0, g.rowTwips);
    InstallGridWheelScroll(grid);
    page->SetTabGrid(grid);
    return grid;
}

void FitGrid(const QWidget* page, CMSHFlexGrid* grid, const GRID_PAGE& g)
{
    // Below the minimum the grid reaches past the page: a page 150 wide leaves 134, which is
    // raised to 200.
    if (grid != nullptr)
        grid->resize(std::max(200, page->width() - 16), std::max(200, page->height() - g.top - 8));
}

CGridCellEditors* NewCellEditors(QWidget* host, CMSHFlexGrid* grid, int editId, int listId, EditorRules rules)
{
    auto* editors = new CGridCellEditors(grid, host);
    editors->SetEditorIds(editId, listId);
    if (rules == EditorRules::Trunking)
        editors->SetListMatch(true, 1);
    return editors;
}

CGridCellEditors* MakeEditors(CPageBase* page, CMSHFlexGrid* grid, const GRID_PAGE& g,
                              std::function<void(int row, int col)> beginEdit)
{
    // The editors store the open edit on a scroll themselves (connected
    // first); one the page refused is closed after it.
    CGridCellEditors* editors = NewCellEditors(page, grid, g.editId, g.listId);
    QObject::connect(grid, &CMSHFlexGrid::Scroll, page, [editors](int, int) { editors->HideAll(); });
    QObject::connect(grid, &CMSHFlexGrid::Click, page, beginEdit);
    QObject::connect(grid, &CMSHFlexGrid::CellEditRequested, page, beginEdit);
    return editors;
}

void ReleaseEditors(CGridCellEditors* editors)
{
    if (editors != nullptr) {
        // The handler is taken off before the editors close, so that closing them cannot call back
        // into the page.
        editors->SetCommitHandler({});
        editors->HideAll();
    }
}

void CommitOpenEdit(CGridCellEditors* editors)
{
    if (editors != nullptr) {
        // Storing has to come before hiding; an edit that is still open afterwards is closed by
        // HideAll.
        editors->CommitOpen();
        editors->HideAll();
    }
}

void SelectRow(CMSHFlexGrid* grid, int row)
{
    if (row < 1 || row >= grid->Rows())
        return;
    // Row and column set the starting corner of the selection, and the two Sel calls then stretch
    // it to the last column.
    grid->SetRow(row);
    grid->SetCol(1);
    grid->SetRowSel(row);
    grid->SetColSel(grid->Cols() - 1);
}

void SelectRowAtTop(CMSHFlexGrid* grid, int row)
{
    grid->SetRow(row);
    grid->SetCol(0);
    grid->SetTopRow(row);
    grid->SetColSel(grid->Cols() - 1);
}

int RecordOfRow(const CMSHFlexGrid* grid, int row, int recordCol, int count)
{
    if (row < 1 || row >= grid->Rows())
        return 0;
    bool ok = false;
    const int n = grid->TextMatrix(row, recordCol).toInt(&ok);
    // Text that is no number, 0, and anything above count all answer 0; with a count of 100, "100"
    // gives 100 and "101" gives 0.
    return ok && n >= 1 && n <= count ? n : 0;
}

int FillRows(CMSHFlexGrid* grid, CGridCellEditors* editors, int rowTwips, std::vector<std::pair<int, int>> order,
             const std::function<void(int record, int row)>& fill)
{
    const int count = static_cast<int>(order.size());
    // Pairs compare by position, then by record: (2,7), (1,9), (2,3) become (1,9), (2,3), (2,7)
    // and fill rows 1, 2 and 3.
    std::sort(order.begin(), order.end());
    // The earlier redraw setting is put back at the end, so a caller that had already switched
    // redraw off keeps it off.
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    // An editor open over a cell is closed before the rows under it change. The editors pointer is
    // not checked, so it must not be null.
    editors->HideAll();
    grid->SetRows(count + 1);
    for (int row = 1; row <= count; ++row) {
        grid->SetRowHeight(row, rowTwips);
        fill(order[static_cast<std::size_t>(row - 1)].second, row);
    }
    grid->SetRedraw(redraw);
    return count;
}

CGridFilterRow* MakeFilter(CPageBase* page, CMSHFlexGrid* grid, int count, CGridFind::CellCallback cellText,
                           std::function<void()> onCleared, std::function<void()> afterFilter)
{
    auto* filter = new CGridFilterRow(page, grid, count, std::move(cellText));
    filter->onCleared = std::move(onCleared);
    filter->onFiltered = [grid, after = std::move(afterFilter)] {
        if (after)
            after();
        // The row count is read after the callback, which may have changed the rows; with only the
        // fixed row left, nothing is selected.
        if (grid->Rows() > 1)
            SelectRow(grid, 1);
    };
    return filter;
}

} // namespace GridPageParts
