#pragma once
// A grid's texts that its columns are too narrow for: a cell shows such a
// text cut, with "...", and the pointer resting on the cell (a title or a
// data cell) shows the whole text as a tooltip; a page widens a column so
// that its title and the entries of its list editor show whole in the
// grid's font.
#include <QStringList>

class CMSHFlexGrid;

// True when a cell's text is wider than its column shows.
bool GridCellTextCut(const CMSHFlexGrid& grid, int row, int col);

// Widens column col so that its title (the text of row 0) and each of texts
// (a list editor's entries, shown in a drop-down over the cell, when
// listEntries is true) show whole in the grid's font; a column already wide
// enough, or hidden (width 0), keeps its width. Answers the width in twips.
int GridFitColumnToTexts(CMSHFlexGrid* grid, int col, const QStringList& texts = {}, bool listEntries = false);

// The room a cell leaves each side of its text, in pixels.
int GridCellTextMargin(const CMSHFlexGrid& grid);
