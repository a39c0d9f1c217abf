#pragma once
// The record number a grid cell refers to, kept in the cell's item data
// beside the text it shows: a reference is stored by this number, never
// found again by the cell's text (two records may share a name).
#include <QTableWidget>
#include <QTableWidgetItem>

#include <optional>

namespace grid_cell_ref {

constexpr int kRole = Qt::UserRole;

// Sets the number, making the cell's item when the cell has none yet.
inline void Set(QTableWidget* grid, int row, int col, int number)
{
    QTableWidgetItem* cell = grid->item(row, col);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        grid->setItem(row, col, cell);
    }
    cell->setData(kRole, number);
}

// Forgets the number, touching (and announcing) only a cell that holds one.
inline void Clear(QTableWidget* grid, int row, int col)
{
    QTableWidgetItem* cell = grid->item(row, col);
    if (cell != nullptr && cell->data(kRole).isValid())
        cell->setData(kRole, QVariant());
}

// The number set on the cell, or none.
inline std::optional<int> Get(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* cell = grid->item(row, col);
    const QVariant ref = cell != nullptr ? cell->data(kRole) : QVariant();
    if (!ref.isValid())
        return std::nullopt;
    return ref.toInt();
}

} // namespace grid_cell_ref
