#pragma once
// A grid column widened to its texts: a page widens a column so that its
// title and the entries of its list editor show whole in the grid's font (a
// text its column is too narrow for shows cut, CMSHFlexGrid::CellTextCut).
#include <QStringList>

class CMSHFlexGrid;

// Widens column col so that its title (the text of row 0) and each of texts
// (a list editor's entries, shown in a drop-down over the cell, when
// listEntries is true) show whole in the grid's font; a column already wide
// enough, or hidden (width 0), keeps its width. Answers the width in twips.
int GridFitColumnToTexts(CMSHFlexGrid* grid, int col, const QStringList& texts = {}, bool listEntries = false);
