#pragma once
// The record number a grid cell refers to, kept with the cell beside the text
// it shows: a reference is stored by this number, never found again by the
// cell's text (two records may share a name).
#include "common/controls/MSHFlexGrid.h"

#include <optional>

namespace grid_cell_ref {

constexpr int kRole = Qt::UserRole;

inline void Set(CMSHFlexGrid* grid, int row, int col, int number)
{
    grid->SetCellData(row, col, kRole, number);
}

// Forgets the number (a cell that holds none is not touched).
inline void Clear(CMSHFlexGrid* grid, int row, int col)
{
    grid->SetCellData(row, col, kRole, QVariant());
}

// The number set on the cell, or none.
inline std::optional<int> Get(const CMSHFlexGrid* grid, int row, int col)
{
    const QVariant ref = grid->CellData(row, col, kRole);
    if (!ref.isValid())
        return std::nullopt;
    return ref.toInt();
}

} // namespace grid_cell_ref
