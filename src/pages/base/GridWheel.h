#pragma once
// The mouse wheel over a grid page's grid: one row per notch (down for a
// backward turn, up for a forward one). A turn that would move the top row
// out of 1 .. rows - 1 does nothing at all.
class CMSHFlexGrid;

// Installs the rule on grid (the wheel over its fixed cells reaches the same
// place); it lasts as long as the grid.
void InstallGridWheelScroll(CMSHFlexGrid* grid);

// One wheel step on grid: delta is the wheel's angle delta (negative:
// backward). True when the top row moved.
bool ScrollGridByWheel(CMSHFlexGrid& grid, int delta);
