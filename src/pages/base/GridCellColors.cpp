#include "pages/base/GridCellColors.h"

#include <QBrush>
#include <QColor>
#include <QTableWidgetItem>

#include "common/controls/FlexGrid.h"

void SetGridCellColor(CMSHFlexGrid* grid, int row, int col, std::uint32_t bgr)
{
    if (grid == nullptr || row < 0 || col < 0 || row >= grid->Rows() || col >= grid->Cols())
        return;
    QTableWidgetItem* cell = grid->item(row, col);
    if (cell == nullptr) {
        if (bgr == 0)
            return;
        // The grid makes its cells itself (alignment and flags); let it.
        const int oldRow = grid->Row();
        const int oldCol = grid->Col();
        grid->SetRow(row);
        grid->SetCol(col);
        grid->SetCellBackColor(bgr);
        grid->SetRow(oldRow);
        grid->SetCol(oldCol);
        return;
    }
    if (bgr == 0)
        cell->setData(Qt::BackgroundRole, QVariant());
    else
        cell->setBackground(QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                                   static_cast<int>((bgr >> 16) & 0xFF)));
}

std::uint32_t GridCellColor(const CMSHFlexGrid* grid, int row, int col)
{
    if (grid == nullptr)
        return 0;
    const QTableWidgetItem* cell = grid->item(row, col);
    if (cell == nullptr)
        return 0;
    const QVariant value = cell->data(Qt::BackgroundRole);
    if (!value.isValid())
        return 0;
    const QColor c = value.value<QBrush>().color();
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8)
           | (static_cast<std::uint32_t>(c.blue()) << 16);
}
