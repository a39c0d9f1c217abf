/*
 * Measures the title and the given texts of one grid column in the grid's font, takes the widest
 * in pixels, and widens the column when that comes to more twips than it has; it never narrows it.
 */
#include "common/controls/GridColumnFit.h"

#include "common/controls/MSHFlexGrid.h"

#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVariant>

#include <algorithm>

namespace {

int DpiX(const CMSHFlexGrid& grid)
{
    return grid.logicalDpiX() > 0 ? grid.logicalDpiX() : 96;
}

} // namespace

int GridFitColumnToTexts(CMSHFlexGrid* grid, int col, const QStringList& texts, bool listEntries)
{
    if (grid == nullptr || col < 0 || col >= grid->Cols())
        return 0;
    const int twips = grid->ColWidth(col);
    // Width 0 means hidden; setting a width would make the column appear.
    if (twips == 0)
        return 0;
    const QFontMetrics metrics(grid->font());
    QStyle* style = grid->style();
    // A cell shows its text between a margin each side and its grid line.
    const int margin = grid->CellTextMargin();
    // The last 1 is the grid line: a title of 40 pixels with margins of 3 needs 47.
    int pixels = metrics.horizontalAdvance(grid->TextMatrix(0, col)) + 2 * margin + 1;
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    if (listEntries) {
        // The drop-down list laid over the cell: its frame and arrow too.
        QStyleOptionComboBox option;
        option.initFrom(grid);
        option.editable = false;
        const QSize box =
            style->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), grid);
        pixels = std::max(pixels, box.width() + 2);
    } else {
        pixels = std::max(pixels, widest + 2 * margin + 1);
    }
    const int needed = CMSHFlexGrid::PixelsToTwips(pixels, DpiX(*grid));
    if (needed > twips)
        grid->SetColWidth(col, needed);
    // Read back, so the answer is the width the grid really holds.
    return grid->ColWidth(col);
}
