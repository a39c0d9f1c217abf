#pragma once
// Cell background colours of a grid page, set and read by cell without
// moving the grid's current cell (which a page's load of many rows must not
// do row by row). 0 is the grid's normal colour; colours are 0x00BBGGRR.
#include <cstdint>

class CMSHFlexGrid;

// The greys of cells that cannot be edited.
constexpr std::uint32_t kGridGreyDark = 0x808080;
constexpr std::uint32_t kGridGreyLight = 0xC0C0C0;
constexpr std::uint32_t kGridWhite = 0xFFFFFF;

void SetGridCellColor(CMSHFlexGrid* grid, int row, int col, std::uint32_t bgr);
std::uint32_t GridCellColor(const CMSHFlexGrid* grid, int row, int col);
