// The wheel over a grid page's grid moves the top row one row per notch.
#include "pages/base/GridWheel.h"

#include "common/controls/MSHFlexGrid.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWheelEvent>

namespace {

void Turn(CMSHFlexGrid& grid, int delta)
{
    const QPointF at(20, 20);
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
}

TEST(GridWheelTest, OneRowPerNotchAndNothingPastTheEnds)
{
    CMSHFlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(40);
    grid.resize(300, 200);
    grid.show();
    InstallGridWheelScroll(&grid);
    ASSERT_EQ(grid.TopRow(), 1);

    Turn(grid, -120);  // backward: down one row
    EXPECT_EQ(grid.TopRow(), 2);
    Turn(grid, -120);
    EXPECT_EQ(grid.TopRow(), 3);
    Turn(grid, 120);  // forward: up one row
    EXPECT_EQ(grid.TopRow(), 2);
    Turn(grid, 120);
    EXPECT_EQ(grid.TopRow(), 1);
    Turn(grid, 120);  // would leave row 1: nothing happens
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_FALSE(ScrollGridByWheel(grid, 120));
}

TEST(GridWheelTest, GridWithOnlyItsHeaderRowNeverScrolls)
{
    CMSHFlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(1);
    EXPECT_FALSE(ScrollGridByWheel(grid, -120));
    EXPECT_FALSE(ScrollGridByWheel(grid, 120));
    EXPECT_FALSE(ScrollGridByWheel(grid, 0));
}

} // namespace
