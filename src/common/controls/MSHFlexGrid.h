#pragma once
// CMSHFlexGrid: the list grid of the grid pages.
//
// Cells are addressed from (0, 0). The first FixedRows rows (the header row)
// and the first FixedCols columns (the row numbers) are fixed: they are real
// cells of the grid, read and written like any other, but they stay in place
// while the other rows and columns scroll, are painted in the button colour
// and never show the selection.
//
// Sizes are in twips (1440 per inch), converted with the grid's logical DPI.
// Colours are 0x00BBGGRR values. The grid does not edit cells itself: a page
// lays its own editor over the current cell when the grid asks for it
// (CellEditRequested) or when the user clicks a cell (Click). While the grid
// has the focus its current cell shows a focus frame, a fixed cell too.
#include <QBrush>
#include <QTableView>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QMouseEvent;
class QPainter;
class CFlexGridCorner;
class CFlexGridModel;

class CMSHFlexGrid : public QTableView
{
    Q_OBJECT

public:
    // Values of ColAlignment and FixedAlignment.
    enum Alignment
    {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9,
    };

    static constexpr int kTwipsPerInch = 1440;
    // Height of a row the grid adds (the data row height of every page).
    static constexpr int kDefaultRowPixels = 22;
    static constexpr int kDefaultColPixels = 64;

    explicit CMSHFlexGrid(QWidget* parent = nullptr);
    ~CMSHFlexGrid() override;

    // Twips to pixels at dpi, rounded to the nearest pixel; pixels to twips,
    // rounded up, so that trunc(PixelsToTwips(p) * dpi / 1440) == p.
    static int TwipsToPixels(int twips, int dpi);
    static int PixelsToTwips(int pixels, int dpi);
    // True for the background colours of cells that cannot be edited:
    // 0x808080, 0xC0C0C0 and 0xC8D0D4.
    static bool IsReadOnlyColor(std::uint32_t bgr);

    // Row and column counts, fixed rows and columns included.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int cols);

    // Sizes in twips. -1 restores the default size; 0 hides the column/row.
    // A shown column is never narrower than its title (the texts of its
    // fixed rows, in the grid's font): ColWidth answers the width it shows,
    // the width set or wider.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    // Alignment of the scrolling cells of a column, and of its fixed cells
    // (-1: as the column's alignment). Out-of-range values are ignored.
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int alignment);

    // Text of a cell; empty outside the grid, where setting does nothing.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // True when a cell's text is wider than its column shows (the cell then
    // shows it cut, with "...", and the whole text as a tooltip).
    bool CellTextCut(int row, int col) const;
    // The room a cell leaves each side of its text, in pixels.
    int CellTextMargin() const;
    // Any value of a cell by item role: the text (display and edit role),
    // the background (a brush), or whatever else a page keeps with the cell
    // (a record number, an icon). Invalid outside the grid or when unset;
    // an invalid value unsets it.
    QVariant CellData(int row, int col, int role) const;
    void SetCellData(int row, int col, int role, const QVariant& value);
    // Empties every cell (texts, colours and other values); the rows and
    // columns stay.
    void Clear();

    // The current cell. Setting Row or Col also collapses the selection to
    // the new current cell; values outside the grid are ignored.
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);
    // The other corner of the selection, which runs from the current cell.
    int RowSel() const;
    void SetRowSel(int row);
    int ColSel() const;
    void SetColSel(int col);
    // First scrolling row and column shown. Setting TopRow scrolls as far as
    // the grid can towards that row.
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;

    // Where a column shows across the grid now, in the grid's pixels: its
    // left edge (a scrolling column where the grid has scrolled it to, left
    // of the shown part when scrolled away) and its width (0 hidden).
    int ColumnPixelLeft(int col) const;
    int ColumnPixelWidth(int col) const { return ColPixels(col); }
    // The part of the grid, left and right edge (exclusive) in the grid's
    // pixels, where the scrolling columns show: between the fixed columns
    // and the vertical scroll bar.
    std::pair<int, int> ScrollingColumnsShown() const;

    // Position of the current cell in twips, from the grid's top-left corner.
    int CellLeft() const;
    int CellTop() const;
    // Background colour of the current cell; 0 for the normal colour.
    // Setting 0 restores the normal colour.
    std::uint32_t CellBackColor() const;
    void SetCellBackColor(std::uint32_t bgr);
    // The same for any cell, without moving the current cell.
    std::uint32_t CellBackColorAt(int row, int col) const;
    void SetCellBackColorAt(int row, int col, std::uint32_t bgr);
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);

    // Painting on or off (off while many cells change). While it is off,
    // cell writes are announced by the model in one step when it comes back
    // on.
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool on);
    // Whether a selection of more than one cell is shown highlighted.
    bool HighLight() const { return m_highLight; }
    void SetHighLight(bool on);

    // Inserts a row at index (-1: at the end), its cells filled from the
    // tab-separated texts of item from column 0 on. False for an index inside
    // the fixed rows or beyond the end.
    bool AddItem(const QString& item, int index = -1);
    // Removes a scrolling row; false for a fixed row or an index outside.
    bool RemoveItem(int index);

    // Asks the page to open its editor on the current cell: brings the cell
    // into view and emits CellEditRequested (a page that opens its editors
    // only on a click gets Click instead). Refused (false, no signal) for a
    // fixed cell and for a cell whose background marks it as not editable.
    // F2, Return and Enter on the grid ask so, as Tab does from a cell
    // editor of a grid page. A grid switched off (itself or a parent) asks
    // nothing, by no route: EditCell refuses, and it takes no click, double
    // click or turn of the wheel.
    bool EditCell();

    // The parts of the grid that show the fixed cells (None: the main view).
    enum class FixedArea { None, Corner, Top, Left };
    // Paints the fixed cells of an area that lie in dirty (the area's own
    // pixels); the margins and the corner call it.
    void PaintFixedCells(QPainter& painter, FixedArea area, const QRect& dirty);

signals:
    // Left button released after a press on the grid (not after a double
    // click); row and col are the current cell.
    void Click(int row, int col);
    void DblClick(int row, int col);
    // The first shown scrolling row or column changed.
    void Scroll(int topRow, int leftCol);
    // Any button; pos in pixels from the grid's top-left corner.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // Open the page's editor on this cell (see EditCell).
    void CellEditRequested(int row, int col);
    // The grid was switched off (itself or a parent): an editor over one of
    // its cells ends.
    void SwitchedOff();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class CFlexGridDelegate;

    // One row or column of a fixed area: its index and its place in pixels.
    struct FIXED_SPAN
    {
        int index;
        int at;
        int size;
    };

    int RowPixels(int row) const;
    int ColPixels(int col) const;
    // The pixels a column's title needs; the titles measured again.
    int TitlePixels(int col) const;
    void FitTitle(int col);
    void FitTitles();
    int DpiX() const;
    int DpiY() const;
    void ApplyRowHeight(int row);
    void ApplyColWidth(int col);
    void ApplyFixedLayout();
    void PlaceCorner();
    void UpdateFixedAreas();
    std::array<QWidget*, 3> FixedAreaWidgets() const;
    std::vector<FIXED_SPAN> FixedSpans(Qt::Orientation orientation, bool fixedPart, int extent) const;
    QModelIndex FixedCellAt(FixedArea area, QPoint local) const;
    QPoint CellOrigin(int row, int col) const;
    void SyncCurrentCell();
    void UpdateSelection();
    void SetCurrentCell(int row, int col);
    void EnsureLayout();
    std::optional<FixedArea> AreaOf(QObject* object) const;
    QModelIndex CellAt(FixedArea area, QPoint local) const;
    void HandlePress(FixedArea area, QWidget* widget, QMouseEvent* event);
    void HandleMove(FixedArea area, QMouseEvent* event);
    void HandleRelease(QWidget* widget, QMouseEvent* event);
    void HandleDoubleClick(FixedArea area, QWidget* widget, QMouseEvent* event);
    void OnRowsInserted(int first, int last);
    void OnRowsRemoved(int first, int last);
    void OnColumnsInserted(int first, int last);
    void OnColumnsRemoved(int first, int last);
    void EmitScroll();
    // A cell's value of role changed (DisplayRole: its text): announced at
    // once, or noted while painting is off and announced in one step when it
    // comes back on.
    void CellChanged(int row, int col, int role);
    void NoteQuietChange(int row, int col);
    void AnnounceQuietChanges();
    // Sets a cell's background as the model keeps it (kHasBack | 0x00BBGGRR,
    // 0: none).
    void WriteBack(int row, int col, std::uint32_t back);

    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    bool m_redraw = true;
    bool m_highLight = true;
    int m_guard = 0;             // structural change or own current-cell change running
    bool m_leftDown = false;     // a left press on the grid awaits its release
    bool m_afterDoubleClick = false;
    int m_lastTop = -1;
    int m_lastLeft = -1;
    // The block of cells written while painting was off (-1: none).
    std::pair<int, int> m_quietRows{-1, -1};
    std::pair<int, int> m_quietCols{-1, -1};
    std::vector<int> m_rowTwips;  // -1: default height
    std::vector<int> m_colTwips;  // -1: default width
    std::vector<int> m_colTitlePixels;  // what each column's title needs
    std::vector<int> m_colAlign;
    std::vector<int> m_fixedAlign;
    CFlexGridModel* m_model = nullptr;    // the cells
    CFlexGridCorner* m_corner = nullptr;  // the corner between the margins
};
