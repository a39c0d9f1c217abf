#include "pages/base/GridCellColors.h"

#include "common/controls/MSHFlexGrid.h"

void SetGridCellColor(CMSHFlexGrid* grid, int row, int col, std::uint32_t bgr)
{
    if (grid == nullptr || row < 0 || col < 0 || row >= grid->Rows() || col >= grid->Cols())
        return;
    // The normal colour on a cell that does not exist yet needs no cell.
    if (bgr == 0 && grid->item(row, col) == nullptr)
        return;
    grid->SetCellBackColorAt(row, col, bgr);
}

std::uint32_t GridCellColor(const CMSHFlexGrid* grid, int row, int col)
{
    return grid != nullptr ? grid->CellBackColorAt(row, col) : 0;
}
