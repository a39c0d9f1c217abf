#pragma once
// The walk over the cells a user can edit: in every shown grid under a page
// or dialog, each shown, editable cell of its first three rows is made
// current and its editor opened (as F2 or a click opens it), then handed to
// the caller; the caller answers whether to go on.
#include "common/controls/MSHFlexGrid.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

template <typename CellOpened>
inline bool ForEachOpenedGridCell(QWidget& root, CellOpened&& cellOpened)
{
    for (CMSHFlexGrid* grid : root.findChildren<CMSHFlexGrid*>()) {
        if (!grid->isVisible())
            continue;
        const int lastRow = std::min(grid->Rows(), grid->FixedRows() + 3);
        for (int row = grid->FixedRows(); row < lastRow; ++row) {
            if (grid->isRowHidden(row))
                continue;
            for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 0)
                    continue;
                grid->SetRow(row);
                grid->SetCol(col);
                if (!grid->EditCell())
                    continue;
                QCoreApplication::processEvents();
                if (!cellOpened(*grid, row, col))
                    return false;
            }
        }
    }
    return true;
}
