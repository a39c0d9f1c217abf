/*
 * Makes the mouse wheel step a grid by single rows. An event filter on the grid's viewport passes
 * the vertical delta of each wheel event to ScrollGridByWheel, which moves the top row if the new
 * one is in range.
 */
#include "pages/base/GridWheel.h"

#include "common/controls/MSHFlexGrid.h"

#include <QEvent>
#include <QObject>
#include <QWheelEvent>

namespace {

class CGridWheelFilter final : public QObject
{
public:
    CGridWheelFilter(CMSHFlexGrid* grid) : QObject(grid), m_pGrid(grid) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        // A grid switched off does not scroll (the toolkit drops the turn).
        if (!m_pGrid->isEnabled())
            return false;
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            ScrollGridByWheel(*m_pGrid, delta);
        // The event is consumed even when no row moved, so the viewport does not scroll by its own
        // rule as well.
        return true;
    }

private:
    CMSHFlexGrid* m_pGrid;
};

} // namespace

bool ScrollGridByWheel(CMSHFlexGrid& grid, int delta)
{
    if (delta == 0)
        return false;
    // Only the sign of delta counts: -120 and -360 both move down one row.
    const int top = grid.TopRow() + (delta < 0 ? 1 : -1);
    if (top < 1 || top > grid.Rows() - 1)
        return false;
    grid.SetTopRow(top);
    // Reads the top row back, since the answer depends on where the grid really stands.
    return grid.TopRow() == top;
}

void InstallGridWheelScroll(CMSHFlexGrid* grid)
{
    if (grid == nullptr)
        return;
    // The filter is a child of the grid, which deletes it.
    grid->viewport()->installEventFilter(new CGridWheelFilter(grid));
}
