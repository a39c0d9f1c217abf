/*
 * Passes cell colours straight to the grid; with a null grid, setting does nothing and reading
 * answers 0.
 */
#include "pages/base/GridCellColors.h"

#include "common/controls/MSHFlexGrid.h"

void SetGridCellColor(CMSHFlexGrid* grid, int row, int col, std::uint32_t bgr)
{
    if (grid != nullptr)
        grid->SetCellBackColorAt(row, col, bgr);
}

std::uint32_t GridCellColor(const CMSHFlexGrid* grid, int row, int col)
{
    return grid != nullptr ? grid->CellBackColorAt(row, col) : 0;
}
