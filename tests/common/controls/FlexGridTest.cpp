// The list grid: addressing from (0, 0) with fixed header cells, twips,
// cell colours and editing, rows, and the mouse events it reports.
#include "common/controls/EntryList.h"
#include "common/controls/MSHFlexGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "support/PaintedTexts.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

class FlexGridTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_page = std::make_unique<QWidget>();
        m_page->resize(700, 400);
        m_grid = new CMSHFlexGrid(m_page.get());
        m_grid->setGeometry(10, 40, 600, 300);
        m_page->show();
        m_page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }

    // Fills rows x cols with "r,c" texts in the data cells, the header "Hc"
    // and the row numbers.
    void Fill(int rows, int cols)
    {
        m_grid->SetRows(rows);
        m_grid->SetCols(cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m_grid->SetTextMatrix(r, c, r == 0 ? QString("H%1").arg(c)
                                          : c == 0 ? QString::number(r)
                                                   : QString("%1,%2").arg(r).arg(c));
    }

    // Centre of a cell in the grid's coordinates, found through the cell
    // position the grid reports; the current cell is restored.
    QPoint CellCentre(int row, int col)
    {
        const int oldRow = m_grid->Row();
        const int oldCol = m_grid->Col();
        m_grid->SetRow(row);
        m_grid->SetCol(col);
        const int x = m_grid->CellLeft() * m_grid->logicalDpiX() / 1440;
        const int y = m_grid->CellTop() * m_grid->logicalDpiY() / 1440;
        const int w = CMSHFlexGrid::TwipsToPixels(m_grid->ColWidth(col), m_grid->logicalDpiX());
        const int h = CMSHFlexGrid::TwipsToPixels(m_grid->RowHeight(row), m_grid->logicalDpiY());
        m_grid->SetRow(oldRow);
        m_grid->SetCol(oldCol);
        return QPoint(x + w / 2, y + h / 2);
    }

    // Mouse events at a point of the grid go to the part of it that lies there.
    void ClickAt(QPoint gridPos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {},
                 bool twice = false)
    {
        QWidget* target = m_grid->childAt(gridPos);
        ASSERT_NE(target, nullptr);
        const QPoint local = target->mapFrom(m_grid, gridPos);
        if (twice)
            QTest::mouseDClick(target, button, modifiers, local);
        else
            QTest::mouseClick(target, button, modifiers, local);
    }

    // A cell's area in the page, inset by a pixel from its grid lines.
    QRect CellArea(int row, int col)
    {
        const QPoint centre = CellCentre(row, col) + m_grid->pos();
        const int w = CMSHFlexGrid::TwipsToPixels(m_grid->ColWidth(col), m_grid->logicalDpiX());
        const int h = CMSHFlexGrid::TwipsToPixels(m_grid->RowHeight(row), m_grid->logicalDpiY());
        return QRect(centre.x() - w / 2 + 1, centre.y() - h / 2 + 1, w - 3, h - 3);
    }

    std::unique_ptr<QWidget> m_page;
    CMSHFlexGrid* m_grid = nullptr;
};

// The pixels of an area painted in a text colour over a background colour
// that differ in one channel only: how many are neither of them nor a blend
// of the two, and how many are nearer the text colour.
struct INK_COUNT
{
    int foreign = 0;
    int text = 0;
};

INK_COUNT CountInk(const QImage& image, const QRect& area, QRgb text, QRgb background)
{
    const auto channels = [](QRgb c) { return std::array<int, 3>{qRed(c), qGreen(c), qBlue(c)}; };
    const auto t = channels(text);
    const auto b = channels(background);
    INK_COUNT count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const auto p = channels(image.pixel(x, y));
            bool blend = true;
            bool nearText = false;
            for (std::size_t i = 0; i < 3; ++i) {
                if (t[i] == b[i])
                    blend = blend && std::abs(p[i] - t[i]) <= 16;
                else
                    nearText = std::abs(p[i] - t[i]) < std::abs(p[i] - b[i]);
            }
            count.foreign += blend ? 0 : 1;
            count.text += blend && nearText ? 1 : 0;
        }
    return count;
}

TEST_F(FlexGridTest, NewGridHasOneFixedRowAndColumn)
{
    EXPECT_EQ(m_grid->Rows(), 2);
    EXPECT_EQ(m_grid->Cols(), 2);
    EXPECT_EQ(m_grid->FixedRows(), 1);
    EXPECT_EQ(m_grid->FixedCols(), 1);
    EXPECT_EQ(m_grid->Row(), 1);
    EXPECT_EQ(m_grid->Col(), 1);
    EXPECT_EQ(m_grid->TopRow(), 1);
    EXPECT_TRUE(m_grid->Redraw());
}

TEST_F(FlexGridTest, CellsAreAddressedFromZeroIncludingTheFixedOnes)
{
    Fill(6, 4);
    EXPECT_EQ(m_grid->TextMatrix(0, 0), "H0");
    EXPECT_EQ(m_grid->TextMatrix(0, 3), "H3");
    EXPECT_EQ(m_grid->TextMatrix(5, 0), "5");
    EXPECT_EQ(m_grid->TextMatrix(3, 2), "3,2");
    // Outside the grid: empty, and writing changes nothing.
    for (const QPoint cell : {QPoint(6, 1), QPoint(1, 4), QPoint(-1, 0), QPoint(0, -1)}) {
        SCOPED_TRACE(testing::Message() << cell.x() << "," << cell.y());
        m_grid->SetTextMatrix(cell.x(), cell.y(), "x");
        EXPECT_EQ(m_grid->TextMatrix(cell.x(), cell.y()), "");
    }
    EXPECT_EQ(m_grid->Rows(), 6);
    EXPECT_EQ(m_grid->Cols(), 4);

    // The current cell may be a fixed one; setting it collapses the selection.
    m_grid->SetRow(4);
    m_grid->SetCol(0);
    m_grid->SetColSel(3);
    m_grid->SetRowSel(5);
    EXPECT_EQ(m_grid->RowSel(), 5);
    EXPECT_EQ(m_grid->ColSel(), 3);
    m_grid->SetRow(2);
    EXPECT_EQ(m_grid->Row(), 2);
    EXPECT_EQ(m_grid->Col(), 0);
    EXPECT_EQ(m_grid->RowSel(), 2);
    EXPECT_EQ(m_grid->ColSel(), 0);
    m_grid->SetRow(9);  // outside: ignored
    m_grid->SetCol(-1);
    EXPECT_EQ(m_grid->Row(), 2);
    EXPECT_EQ(m_grid->Col(), 0);

    // Fewer rows: the texts of the rows kept stay, the current row follows.
    m_grid->SetRow(5);
    m_grid->SetRows(3);
    EXPECT_EQ(m_grid->Row(), 2);
    EXPECT_EQ(m_grid->TextMatrix(2, 1), "2,1");
    m_grid->SetRows(5);
    EXPECT_EQ(m_grid->TextMatrix(4, 1), "");
}

TEST_F(FlexGridTest, TwipsConvertWithTheLogicalDpi)
{
    struct Case { int twips; int dpi; int pixels; };
    const Case cases[] = {
        {1440, 96, 96}, {330, 96, 22}, {320, 96, 21}, {600, 96, 40}, {0, 96, 0},
        {264, 120, 22}, {220, 144, 22}, {7, 96, 0}, {8, 96, 1}, {-1, 96, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.twips << " twips at " << c.dpi);
        EXPECT_EQ(CMSHFlexGrid::TwipsToPixels(c.twips, c.dpi), c.pixels);
    }
    // Pixels to twips and back by truncation gives the pixels again, for
    // every common and uncommon DPI.
    for (int dpi : {72, 96, 97, 110, 120, 144, 192}) {
        for (int pixels = 0; pixels <= 600; ++pixels) {
            const int twips = CMSHFlexGrid::PixelsToTwips(pixels, dpi);
            ASSERT_EQ(twips * dpi / 1440, pixels) << pixels << " px at " << dpi;
            ASSERT_EQ(CMSHFlexGrid::TwipsToPixels(twips, dpi), pixels) << pixels << " px at " << dpi;
        }
    }

    // The grid sizes its cells with its own DPI and answers the twips it was given.
    const int dpiX = m_grid->logicalDpiX();
    const int dpiY = m_grid->logicalDpiY();
    Fill(5, 4);
    m_grid->SetColWidth(0, 600);
    m_grid->SetColWidth(1, 1500);
    m_grid->SetColWidth(3, 0);
    m_grid->SetRowHeight(2, 450);
    EXPECT_EQ(m_grid->ColWidth(1), 1500);
    EXPECT_EQ(m_grid->RowHeight(2), 450);
    EXPECT_EQ(m_grid->columnWidth(1), CMSHFlexGrid::TwipsToPixels(1500, dpiX));
    EXPECT_EQ(m_grid->columnWidth(3), 0);
    EXPECT_EQ(m_grid->rowHeight(2), CMSHFlexGrid::TwipsToPixels(450, dpiY));
    // Rows the grid adds are 22 pixels high.
    EXPECT_EQ(m_grid->rowHeight(3), 22);
    EXPECT_EQ(m_grid->RowHeight(3) * dpiY / 1440, 22);
    m_grid->SetRowHeight(2, -1);
    EXPECT_EQ(m_grid->rowHeight(2), 22);

    // Cell positions: column 2 starts after the frame and columns 0 and 1;
    // row 3 after the frame, the header row and rows 1 and 2.
    const int frame = m_grid->frameWidth();
    m_grid->SetRow(3);
    m_grid->SetCol(2);
    EXPECT_EQ(m_grid->CellLeft() * dpiX / 1440,
              frame + CMSHFlexGrid::TwipsToPixels(600, dpiX) + CMSHFlexGrid::TwipsToPixels(1500, dpiX));
    EXPECT_EQ(m_grid->CellTop() * dpiY / 1440, frame + 3 * 22);
    // A fixed cell lies where it is drawn too.
    m_grid->SetRow(0);
    m_grid->SetCol(0);
    EXPECT_EQ(m_grid->CellLeft() * dpiX / 1440, frame);
    EXPECT_EQ(m_grid->CellTop() * dpiY / 1440, frame);
}

// Cells coloured one after another, with colours repeating and alternating,
// each keep the colour written to them; a later colour never shows through.
TEST_F(FlexGridTest, CellColoursStayWithTheirCells)
{
    Fill(5, 5);
    const std::uint32_t colours[] = {0xFFFFFF, 0xFFFFFF, 0x808080, 0xFFFFFF, 0x0000FF, 0x0000FF, 0x808080, 0};
    int i = 0;
    for (int row = 1; row < 5; ++row)
        for (int col = 1; col < 3; ++col)
            m_grid->SetCellBackColorAt(row, col, colours[i++]);
    i = 0;
    for (int row = 1; row < 5; ++row)
        for (int col = 1; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            const std::uint32_t expected = colours[i++];
            EXPECT_EQ(m_grid->CellBackColorAt(row, col), expected);
            const QVariant brush = m_grid->CellData(row, col, Qt::BackgroundRole);
            EXPECT_EQ(brush.isValid(), expected != 0);
            if (expected != 0)
                EXPECT_EQ(brush.value<QBrush>().style(), Qt::SolidPattern);
        }
    // Recolouring one cell leaves the cells that shared its colour alone.
    m_grid->SetCellBackColorAt(1, 1, 0xC0C0C0);
    EXPECT_EQ(m_grid->CellBackColorAt(1, 1), 0xC0C0C0u);
    EXPECT_EQ(m_grid->CellBackColorAt(1, 2), 0xFFFFFFu);
    EXPECT_EQ(m_grid->CellBackColorAt(2, 2), 0xFFFFFFu);
    // Only the colour bits count; a value with nothing in them but a high
    // byte is still a colour (black), not the normal colour.
    m_grid->SetCellBackColorAt(3, 3, 0x01000000);
    EXPECT_TRUE(m_grid->CellData(3, 3, Qt::BackgroundRole).isValid());
    EXPECT_EQ(m_grid->CellBackColorAt(3, 3), 0u);
}

TEST_F(FlexGridTest, GreyCellsRefuseEditing)
{
    Fill(5, 5);
    QSignalSpy requests(m_grid, &CMSHFlexGrid::CellEditRequested);
    struct Case { std::uint32_t colour; bool editable; };
    const Case cases[] = {
        {0x808080, false}, {0xC0C0C0, false}, {0xC8D0D4, false},
        {0xFFFFFF, true}, {0x0000FF, true}, {0xC0C0C1, true}, {0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        requests.clear();
        m_grid->SetRow(2);
        m_grid->SetCol(3);
        m_grid->SetCellBackColor(c.colour);
        EXPECT_EQ(m_grid->CellBackColor(), c.colour);
        EXPECT_EQ(CMSHFlexGrid::IsReadOnlyColor(c.colour), !c.editable);
        EXPECT_EQ(m_grid->EditCell(), c.editable);
        ASSERT_EQ(requests.count(), c.editable ? 1 : 0);
        if (c.editable) {
            EXPECT_EQ(requests[0][0].toInt(), 2);
            EXPECT_EQ(requests[0][1].toInt(), 3);
        }
        // The colour belongs to that cell alone.
        m_grid->SetCol(2);
        EXPECT_EQ(m_grid->CellBackColor(), 0u);
    }
    // Fixed cells are never edited.
    requests.clear();
    for (const QPoint cell : {QPoint(0, 2), QPoint(2, 0), QPoint(0, 0)}) {
        m_grid->SetRow(cell.x());
        m_grid->SetCol(cell.y());
        EXPECT_FALSE(m_grid->EditCell());
    }
    EXPECT_EQ(requests.count(), 0);
}

TEST_F(FlexGridTest, EditingACellOutOfViewScrollsItIn)
{
    Fill(60, 3);
    m_grid->SetRow(55);
    m_grid->SetCol(1);
    ASSERT_EQ(m_grid->TopRow(), 1);
    ASSERT_TRUE(m_grid->EditCell());
    const int top = m_grid->TopRow();
    EXPECT_GT(top, 1);
    EXPECT_LE(top, 55);
    // The cell now lies inside the grid.
    const int y = m_grid->CellTop() * m_grid->logicalDpiY() / 1440;
    EXPECT_GE(y, 22);
    EXPECT_LE(y + 22, m_grid->height());
}

TEST_F(FlexGridTest, ClickAndDoubleClickReportTheCell)
{
    Fill(8, 4);
    QSignalSpy clicks(m_grid, &CMSHFlexGrid::Click);
    QSignalSpy doubles(m_grid, &CMSHFlexGrid::DblClick);
    QSignalSpy downs(m_grid, &CMSHFlexGrid::MouseDown);
    QSignalSpy ups(m_grid, &CMSHFlexGrid::MouseUp);

    const QPoint target = CellCentre(3, 2);
    ClickAt(target);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 3);
    EXPECT_EQ(clicks[0][1].toInt(), 2);
    EXPECT_EQ(m_grid->Row(), 3);
    EXPECT_EQ(m_grid->Col(), 2);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(downs[0][2].toPoint(), target);
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups[0][2].toPoint(), target);
    EXPECT_TRUE(m_grid->hasFocus());

    clicks.clear();
    const QPoint other = CellCentre(5, 1);
    ClickAt(other, Qt::LeftButton, {}, true);
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles[0][0].toInt(), 5);
    EXPECT_EQ(doubles[0][1].toInt(), 1);

    // The right button reports its press and release but keeps the current cell.
    downs.clear();
    ups.clear();
    clicks.clear();
    ClickAt(CellCentre(2, 3), Qt::RightButton);
    EXPECT_EQ(m_grid->Row(), 5);
    EXPECT_EQ(m_grid->Col(), 1);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0);

    // Clicks on the fixed cells report them too, at the place the grid gives
    // for them (CellLeft, CellTop): the header row, the corner and a row
    // number, after scrolling.
    Fill(40, 4);
    m_grid->SetTopRow(20);
    ASSERT_EQ(m_grid->TopRow(), 20);
    struct Cell
    {
        int row;
        int col;
    };
    for (const Cell cell : {Cell{0, 2}, Cell{0, 0}, Cell{22, 0}}) {
        clicks.clear();
        downs.clear();
        const QPoint at = CellCentre(cell.row, cell.col);
        ClickAt(at);
        ASSERT_EQ(clicks.count(), 1) << cell.row << "," << cell.col;
        EXPECT_EQ(clicks[0][0].toInt(), cell.row);
        EXPECT_EQ(clicks[0][1].toInt(), cell.col);
        EXPECT_EQ(downs[0][2].toPoint(), at);
    }
}

TEST_F(FlexGridTest, ArrowKeysMoveTheCurrentCellAndCollapseTheSelection)
{
    Fill(6, 4);
    m_grid->setFocus();
    m_grid->SetRow(2);
    m_grid->SetCol(1);
    m_grid->SetRowSel(4);
    QTest::keyClick(m_grid, Qt::Key_Down);
    EXPECT_EQ(m_grid->Row(), 3);
    EXPECT_EQ(m_grid->Col(), 1);
    EXPECT_EQ(m_grid->RowSel(), 3);
    QTest::keyClick(m_grid, Qt::Key_Right);
    EXPECT_EQ(m_grid->Col(), 2);
    // The keys stay out of the fixed cells.
    m_grid->SetRow(1);
    QTest::keyClick(m_grid, Qt::Key_Up);
    EXPECT_EQ(m_grid->Row(), 1);
    m_grid->SetCol(1);
    QTest::keyClick(m_grid, Qt::Key_Left);
    EXPECT_EQ(m_grid->Col(), 1);
}

TEST_F(FlexGridTest, RowNumberClicksSelectWholeRowsAndStayFixedWhileScrolling)
{
    Fill(60, 4);
    m_grid->SetColWidth(0, 600);
    m_grid->SetTopRow(20);
    ASSERT_EQ(m_grid->TopRow(), 20);
    QSignalSpy clicks(m_grid, &CMSHFlexGrid::Click);
    QSignalSpy downs(m_grid, &CMSHFlexGrid::MouseDown);

    // The header row still shows at the top, the row numbers at the left.
    const int frame = m_grid->frameWidth();
    ClickAt(QPoint(frame + 60, frame + 10));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    EXPECT_EQ(clicks[0][1].toInt(), 1);

    // A press on a row number (x below 40) selects that row across all columns.
    clicks.clear();
    ClickAt(QPoint(frame + 20, frame + 22 + 22 + 10));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 21);
    EXPECT_EQ(clicks[0][1].toInt(), 0);
    EXPECT_LT(downs.last()[2].toPoint().x(), 40);
    EXPECT_EQ(m_grid->RowSel(), 21);
    EXPECT_EQ(m_grid->ColSel(), 3);
    // Shift and a second row number extend the selection over the rows between.
    ClickAt(QPoint(frame + 20, frame + 4 * 22 + 10), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(m_grid->Row(), 21);
    EXPECT_EQ(m_grid->RowSel(), 23);
    EXPECT_EQ(m_grid->ColSel(), 3);
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 3 * 4);
}

TEST_F(FlexGridTest, ScrollReportsTheTopRowAndLeftColumn)
{
    Fill(60, 12);
    for (int c = 1; c < 12; ++c)
        m_grid->SetColWidth(c, 1500);
    QSignalSpy scrolls(m_grid, &CMSHFlexGrid::Scroll);

    m_grid->SetTopRow(10);
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls[0][0].toInt(), 10);
    EXPECT_EQ(scrolls[0][1].toInt(), 1);
    EXPECT_EQ(m_grid->TopRow(), 10);

    m_grid->horizontalScrollBar()->setValue(2);
    ASSERT_EQ(scrolls.count(), 2);
    EXPECT_EQ(scrolls[1][0].toInt(), 10);
    EXPECT_EQ(scrolls[1][1].toInt(), 3);
    EXPECT_EQ(m_grid->LeftCol(), 3);

    // The wheel over the header row scrolls the grid as well.
    const int frame = m_grid->frameWidth();
    QWheelEvent wheel(QPointF(frame + 100, frame + 10), m_grid->mapToGlobal(QPointF(frame + 100, frame + 10)),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QWidget* header = m_grid->childAt(frame + 100, frame + 10);
    ASSERT_NE(header, nullptr);
    QApplication::sendEvent(header, &wheel);
    ASSERT_EQ(scrolls.count(), 3);
    EXPECT_GT(scrolls[2][0].toInt(), 10);

    // A click after scrolling still finds the cell under the pointer.
    QSignalSpy clicks(m_grid, &CMSHFlexGrid::Click);
    m_grid->SetTopRow(10);
    ClickAt(CellCentre(12, 4));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 12);
    EXPECT_EQ(clicks[0][1].toInt(), 4);
}

TEST_F(FlexGridTest, AddItemAndRemoveItem)
{
    Fill(4, 3);
    m_grid->SetRowHeight(2, 600);
    EXPECT_TRUE(m_grid->AddItem("9\ta\tb\tignored", 2));
    ASSERT_EQ(m_grid->Rows(), 5);
    EXPECT_EQ(m_grid->TextMatrix(2, 0), "9");
    EXPECT_EQ(m_grid->TextMatrix(2, 1), "a");
    EXPECT_EQ(m_grid->TextMatrix(2, 2), "b");
    EXPECT_EQ(m_grid->TextMatrix(3, 1), "2,1");
    // Row heights move with their rows.
    EXPECT_EQ(m_grid->RowHeight(3), 600);
    EXPECT_EQ(m_grid->rowHeight(2), 22);
    EXPECT_TRUE(m_grid->AddItem("", -1));
    EXPECT_EQ(m_grid->Rows(), 6);
    EXPECT_EQ(m_grid->TextMatrix(5, 1), "");

    // Not into the fixed row, not beyond the end.
    EXPECT_FALSE(m_grid->AddItem("x", 0));
    EXPECT_FALSE(m_grid->AddItem("x", 7));
    EXPECT_EQ(m_grid->Rows(), 6);
    EXPECT_EQ(m_grid->TextMatrix(0, 0), "H0");

    m_grid->SetRow(5);
    EXPECT_TRUE(m_grid->RemoveItem(2));
    EXPECT_EQ(m_grid->Rows(), 5);
    EXPECT_EQ(m_grid->TextMatrix(2, 1), "2,1");
    EXPECT_EQ(m_grid->RowHeight(2), 600);
    EXPECT_EQ(m_grid->Row(), 4);  // the last row went: the row above is current
    EXPECT_FALSE(m_grid->RemoveItem(0));
    EXPECT_FALSE(m_grid->RemoveItem(5));
    // Every data row may go; the header row stays.
    while (m_grid->Rows() > 1)
        ASSERT_TRUE(m_grid->RemoveItem(1));
    EXPECT_EQ(m_grid->TextMatrix(0, 1), "H1");
    EXPECT_EQ(m_grid->Row(), 0);
}

TEST_F(FlexGridTest, RedrawAlignmentAndBoldCells)
{
    Fill(3, 3);
    m_grid->SetRedraw(false);
    EXPECT_FALSE(m_grid->Redraw());
    EXPECT_FALSE(m_grid->updatesEnabled());
    m_grid->SetTextMatrix(1, 1, "while hidden");
    m_grid->SetRedraw(true);
    EXPECT_TRUE(m_grid->updatesEnabled());
    EXPECT_EQ(m_grid->TextMatrix(1, 1), "while hidden");

    m_grid->SetColAlignment(1, CMSHFlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(m_grid->ColAlignment(1), CMSHFlexGrid::flexAlignCenterCenter);
    m_grid->SetColAlignment(1, 12);  // no such alignment
    EXPECT_EQ(m_grid->ColAlignment(1), CMSHFlexGrid::flexAlignCenterCenter);
    EXPECT_EQ(m_grid->FixedAlignment(1), -1);
    m_grid->SetFixedAlignment(1, CMSHFlexGrid::flexAlignRightCenter);
    EXPECT_EQ(m_grid->FixedAlignment(1), CMSHFlexGrid::flexAlignRightCenter);

    m_grid->SetRow(0);
    m_grid->SetCol(2);
    EXPECT_FALSE(m_grid->CellFontBold());
    m_grid->SetCellFontBold(true);
    EXPECT_TRUE(m_grid->CellFontBold());
    m_grid->SetCol(1);
    EXPECT_FALSE(m_grid->CellFontBold());
}

// What the grid paints, cell by cell: a cell's own colour, the button colour
// of the fixed cells, the selection's colour over a block of cells, texts
// placed by the column's alignment, and a text too long for its cell kept
// inside it (shortened), never drawn over its neighbour. The same text in
// several cells and grids paints the same.
TEST_F(FlexGridTest, CellsPaintTheirColoursAndTextsInsideTheirBounds)
{
    Fill(5, 4);
    for (int c = 1; c < 4; ++c)
        m_grid->SetColWidth(c, 1200);  // 80 px at 96 dpi
    m_grid->SetColAlignment(1, CMSHFlexGrid::flexAlignLeftCenter);
    m_grid->SetColAlignment(2, CMSHFlexGrid::flexAlignRightCenter);
    m_grid->SetCellBackColorAt(1, 3, 0x0000FF);  // red, as 0x00BBGGRR
    m_grid->SetTextMatrix(1, 3, QString());
    m_grid->SetTextMatrix(2, 1, "ab");
    m_grid->SetTextMatrix(2, 2, "ab");
    m_grid->SetTextMatrix(3, 1, QString(60, QLatin1Char('W')));
    m_grid->SetTextMatrix(3, 2, QString());
    m_grid->SetRow(4);
    m_grid->SetCol(1);
    m_grid->SetColSel(3);  // the selected block: row 4, columns 1 to 3
    m_grid->clearFocus();
    QApplication::processEvents();
    const QImage image = m_page->grab().toImage();

    // A cell's area in the page, inset by a pixel from its grid lines.
    const auto cellRect = [&](int row, int col) {
        const QPoint centre = CellCentre(row, col) + m_grid->pos();
        const int w = CMSHFlexGrid::TwipsToPixels(m_grid->ColWidth(col), m_grid->logicalDpiX());
        const int h = CMSHFlexGrid::TwipsToPixels(m_grid->RowHeight(row), m_grid->logicalDpiY());
        return QRect(centre.x() - w / 2 + 1, centre.y() - h / 2 + 1, w - 3, h - 3);
    };
    // The pixels of a cell that differ from its colour at its left edge.
    const auto inked = [&](const QRect& r, QColor* background = nullptr) {
        const QRgb base = image.pixel(r.left(), r.center().y());
        if (background != nullptr)
            *background = QColor(base);
        std::vector<QPoint> points;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) != base)
                    points.push_back({x, y});
        return points;
    };

    QColor colour;
    // The fixed cells (corner, header row, number column): their texts on
    // the button colour.
    for (const QPoint cell : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 2)}) {
        EXPECT_FALSE(inked(cellRect(cell.y(), cell.x()), &colour).empty()) << cell.x() << "," << cell.y();
        EXPECT_EQ(colour, m_grid->palette().color(QPalette::Button)) << cell.x() << "," << cell.y();
    }
    EXPECT_TRUE(inked(cellRect(1, 3), &colour).empty());
    EXPECT_EQ(colour, QColor(255, 0, 0));
    const QColor highlight = m_grid->palette().color(QPalette::Inactive, QPalette::Highlight);
    for (int c = 1; c < 4; ++c) {
        inked(cellRect(4, c), &colour);
        EXPECT_EQ(colour, highlight) << "column " << c;
    }
    EXPECT_FALSE(inked(cellRect(4, 1)).empty());  // its text, in the highlighted text colour

    // Left and right alignment of the same text.
    const auto left = inked(cellRect(2, 1));
    const auto right = inked(cellRect(2, 2));
    ASSERT_FALSE(left.empty());
    ASSERT_EQ(left.size(), right.size());
    const auto minX = [](const std::vector<QPoint>& points) {
        return std::min_element(points.begin(), points.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); })->x();
    };
    EXPECT_LT(minX(left) - cellRect(2, 1).left(), 8);
    EXPECT_GT(minX(right) - cellRect(2, 2).left(), cellRect(2, 2).width() / 2);

    // The long text fills its cell up to the margin and leaves its empty
    // neighbour untouched.
    const auto longText = inked(cellRect(3, 1));
    ASSERT_FALSE(longText.empty());
    EXPECT_TRUE(inked(cellRect(3, 2)).empty());

    // The same texts in a second grid paint the same pixels.
    CMSHFlexGrid second(m_page.get());
    second.setGeometry(m_grid->geometry());
    second.SetRows(5);
    second.SetCols(4);
    for (int c = 1; c < 4; ++c)
        second.SetColWidth(c, 1200);
    second.SetColAlignment(2, CMSHFlexGrid::flexAlignRightCenter);
    second.SetTextMatrix(2, 2, "ab");
    second.show();
    QApplication::processEvents();
    const QImage again = m_page->grab().toImage();
    const QRect cell = cellRect(2, 2);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ASSERT_EQ(again.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

// While painting is off, cell writes (texts, new cells, colours, bold) are
// kept and readable at once, but the model announces them in one step, for
// the block they cover, when painting comes back on; with painting on, each
// write is announced once, a new cell included.
TEST_F(FlexGridTest, WritesWhilePaintingIsOffAreAnnouncedInOneStep)
{
    Fill(8, 5);
    QSignalSpy changed(m_grid->model(), &QAbstractItemModel::dataChanged);
    m_grid->SetRedraw(false);
    m_grid->SetTextMatrix(2, 3, "a");
    m_grid->SetTextMatrix(6, 1, "b");
    m_grid->SetTextMatrix(4, 4, "");  // an existing cell emptied
    m_grid->SetCellBackColorAt(5, 2, 0x00FF00);
    m_grid->SetRow(3);
    m_grid->SetCol(2);
    m_grid->SetCellFontBold(true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_grid->TextMatrix(2, 3), "a");
    EXPECT_EQ(m_grid->TextMatrix(6, 1), "b");
    EXPECT_EQ(m_grid->TextMatrix(4, 4), "");
    EXPECT_EQ(m_grid->CellBackColorAt(5, 2), 0x00FF00u);
    EXPECT_TRUE(m_grid->CellFontBold());
    m_grid->SetRedraw(true);
    ASSERT_EQ(changed.count(), 1);
    const auto first = changed.at(0).at(0).value<QModelIndex>();
    const auto last = changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(first.row(), 2);
    EXPECT_EQ(first.column(), 1);
    EXPECT_EQ(last.row(), 6);
    EXPECT_EQ(last.column(), 4);
    // Nothing more is pending: painting off and on again announces nothing.
    m_grid->SetRedraw(false);
    m_grid->SetRedraw(true);
    EXPECT_EQ(changed.count(), 1);

    changed.clear();
    m_grid->SetTextMatrix(7, 4, "new text");
    m_grid->SetTextMatrix(7, 4, "new text");  // the same text: nothing changes
    m_grid->SetCellBackColorAt(1, 1, 0x0000FF);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), m_grid->model()->index(7, 4));
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>(), m_grid->model()->index(1, 1));
    EXPECT_EQ(m_grid->CellBackColorAt(1, 1), 0x0000FFu);
    m_grid->SetCellBackColorAt(1, 1, 0);
    EXPECT_EQ(m_grid->CellBackColorAt(1, 1), 0u);
    // A row without cells yet: its first text makes the cell, announced once.
    m_grid->SetRows(9);
    changed.clear();
    m_grid->SetTextMatrix(8, 2, "fresh");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), m_grid->model()->index(8, 2));
    EXPECT_EQ(m_grid->TextMatrix(8, 2), "fresh");
    // Outside the grid nothing is written or announced.
    changed.clear();
    m_grid->SetTextMatrix(9, 0, "x");
    m_grid->SetCellBackColorAt(0, 5, 0x00FF00);
    EXPECT_EQ(changed.count(), 0);
}

// A cell's values may be written by role, through the grid or its model: each
// is announced with its roles (or, painting off, with the quiet block), and a
// value written again is not announced. The view reads what was written.
TEST_F(FlexGridTest, WritesByRoleAreAnnouncedWithTheirRoles)
{
    Fill(4, 4);
    QAbstractItemModel* model = m_grid->model();
    const QModelIndex index = model->index(2, 2);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model->setData(index, QStringLiteral("through the model"), Qt::EditRole));
    m_grid->SetCellData(2, 2, Qt::DisplayRole, QStringLiteral("through the model"));
    m_grid->SetCellData(2, 2, Qt::BackgroundRole, QBrush(QColor(0, 0, 255)));
    m_grid->SetCellData(2, 2, Qt::UserRole, 7);
    m_grid->SetCellData(2, 2, Qt::UserRole, 7);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), m_grid->model()->index(2, 2));
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), (QList<int>{Qt::DisplayRole, Qt::EditRole}));
    EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(), (QList<int>{Qt::BackgroundRole}));
    EXPECT_EQ(changed.at(2).at(2).value<QList<int>>(), (QList<int>{Qt::UserRole}));
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), "through the model");
    EXPECT_EQ(index.data(Qt::EditRole).toString(), "through the model");
    EXPECT_EQ(m_grid->TextMatrix(2, 2), "through the model");
    EXPECT_EQ(m_grid->CellBackColorAt(2, 2), 0xFF0000u);
    EXPECT_EQ(index.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(index.data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(m_grid->CellData(2, 2, Qt::UserRole).toInt(), 7);
    // An invalid value unsets a role; outside the grid nothing is kept.
    changed.clear();
    m_grid->SetCellData(2, 2, Qt::UserRole, QVariant());
    m_grid->SetCellData(2, 2, Qt::UserRole, QVariant());
    m_grid->SetCellData(9, 9, Qt::UserRole, 1);
    EXPECT_FALSE(index.data(Qt::UserRole).isValid());
    EXPECT_FALSE(m_grid->CellData(9, 9, Qt::UserRole).isValid());
    EXPECT_FALSE(model->setData(model->index(9, 9), 1, Qt::UserRole));
    EXPECT_EQ(changed.count(), 1);

    changed.clear();
    m_grid->SetRedraw(false);
    model->setData(model->index(1, 3), QStringLiteral("quiet"), Qt::DisplayRole);
    m_grid->SetCellData(3, 1, Qt::BackgroundRole, QColor(0, 255, 0));
    EXPECT_EQ(changed.count(), 0);
    m_grid->SetRedraw(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), m_grid->model()->index(1, 1));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), m_grid->model()->index(3, 3));
    EXPECT_EQ(m_grid->TextMatrix(1, 3), "quiet");
    EXPECT_EQ(m_grid->CellBackColorAt(3, 1), 0x00FF00u);
}

// Clear empties every cell's values and keeps the grid's shape; the view
// hears of it in one step.
TEST_F(FlexGridTest, ClearEmptiesTheCellsAndKeepsRowsColumnsAndSizes)
{
    Fill(5, 4);
    m_grid->SetCellBackColorAt(2, 2, 0x808080);
    m_grid->SetCellData(3, 1, Qt::UserRole, 12);
    m_grid->SetColWidth(2, 2000);
    QSignalSpy changed(m_grid->model(), &QAbstractItemModel::dataChanged);
    m_grid->Clear();
    EXPECT_EQ(m_grid->Rows(), 5);
    EXPECT_EQ(m_grid->Cols(), 4);
    EXPECT_EQ(m_grid->ColWidth(2), 2000);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            EXPECT_TRUE(m_grid->TextMatrix(row, col).isEmpty());
            EXPECT_EQ(m_grid->CellBackColorAt(row, col), 0u);
            EXPECT_FALSE(m_grid->CellData(row, col, Qt::UserRole).isValid());
        }
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), m_grid->model()->index(0, 0));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), m_grid->model()->index(4, 3));
    // A cleared grid takes new values as before.
    m_grid->SetTextMatrix(1, 1, "again");
    EXPECT_EQ(m_grid->TextMatrix(1, 1), "again");
}

// Rows removed while painting is off shrink the announced block to the rows
// left; a grid emptied meanwhile announces nothing.
TEST_F(FlexGridTest, QuietBlockFollowsRowsRemovedMeanwhile)
{
    Fill(10, 4);
    QSignalSpy changed(m_grid->model(), &QAbstractItemModel::dataChanged);
    m_grid->SetRedraw(false);
    m_grid->SetTextMatrix(3, 1, "p");
    m_grid->SetTextMatrix(9, 3, "q");
    m_grid->SetRows(6);
    m_grid->SetRedraw(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), m_grid->model()->index(3, 1));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), m_grid->model()->index(5, 3));

    changed.clear();
    m_grid->SetRedraw(false);
    m_grid->SetTextMatrix(4, 2, "r");
    m_grid->SetRows(2);
    m_grid->SetRedraw(true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_grid->Rows(), 2);
}

// A grid goes with all its parts (its margins, the corner, the cell editor
// open on it), in every state it may be in. Its parts are unhooked from the
// grid's event filter first: deleting one sends events through that filter,
// which must never reach a grid half gone (the sanitizer run and a perturbed
// allocator, MALLOC_PERTURB_, catch that; the parts left behind are checked
// here).
TEST(FlexGridLifetime, DestroyedGridsTakeTheirPartsWithThem)
{
    struct Case
    {
        const char* what;
        int fixedRows;
        int fixedCols;
        bool shown;
        bool editing;
    };
    const Case cases[] = {
        {"never shown", 1, 1, false, false},
        {"shown, focused, mouse over the corner", 1, 1, true, false},
        {"shown with a cell editor open", 1, 1, true, true},
        {"header row only", 1, 0, true, false},
        {"no fixed cells", 0, 0, true, false},
        {"two fixed rows and columns, scrolled", 2, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget page;
        page.resize(400, 240);
        auto* grid = new CMSHFlexGrid(&page);
        grid->setGeometry(0, 0, 380, 220);
        grid->SetRows(40);
        grid->SetCols(12);
        grid->SetFixedRows(c.fixedRows);
        grid->SetFixedCols(c.fixedCols);
        if (c.shown) {
            page.show();
            page.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            grid->setFocus();
            grid->SetRow(std::min(3, grid->Rows() - 1));
            grid->SetCol(std::min(2, grid->Cols() - 1));
            if (c.fixedRows == 2)
                grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            QTest::mouseMove(grid->viewport(), QPoint(2, 2));
            if (c.editing) {
                grid->SetTextMatrix(3, 2, QStringLiteral("x"));
                grid->edit(grid->model()->index(3, 2));
            }
            QApplication::processEvents();
        }
        std::vector<QPointer<QWidget>> parts;
        for (QWidget* part : grid->findChildren<QWidget*>())
            parts.emplace_back(part);
        ASSERT_FALSE(parts.empty());
        QPointer<CMSHFlexGrid> alive(grid);
        delete grid;
        QApplication::processEvents();
        EXPECT_TRUE(alive.isNull());
        for (const QPointer<QWidget>& part : parts)
            EXPECT_TRUE(part.isNull()) << "a part outlived its grid";
        EXPECT_TRUE(page.findChildren<QWidget*>().isEmpty());
    }
}

// A grid cell with an icon shows it, as a plain table view does.
TEST_F(FlexGridTest, ACellWithAnIconShowsIt)
{
    Fill(3, 3);
    QPixmap icon(16, 16);
    icon.fill(QColor(0, 0, 250));
    m_grid->SetCellData(1, 1, Qt::DecorationRole, QIcon(icon));
    QApplication::processEvents();
    const QImage image = m_page->grab().toImage();
    int blue = 0;
    const QRect cell = CellArea(1, 1);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            blue += image.pixel(x, y) == qRgb(0, 0, 250) ? 1 : 0;
    EXPECT_GT(blue, 50);
}

// A style sheet that colours the cells of item views colours every data
// cell of the grid (plain, of a colour of their own, selected) and every
// entry of a list, whether it is the application's or the page's; without
// it the cells are painted in their own colours again. (The fixed cells are
// the grid's headers: see the next test.)
TEST_F(FlexGridTest, AStyleSheetColoursEveryCell)
{
    const QRgb text = qRgb(255, 0, 0);
    const QRgb background = qRgb(255, 255, 0);
    const QString sheet = QStringLiteral("QTableView::item, QListView::item { color: rgb(255, 0, 0); "
                                         "background-color: rgb(255, 255, 0); }");
    Fill(6, 4);
    for (int c = 1; c < 4; ++c)
        m_grid->SetColWidth(c, 1200);
    m_grid->SetColAlignment(2, CMSHFlexGrid::flexAlignRightCenter);
    m_grid->SetCellBackColorAt(1, 1, 0xFFFFFF);
    m_grid->SetCellBackColorAt(2, 2, 0x0000FF);
    m_grid->SetTextMatrix(3, 1, QString(60, QLatin1Char('W')));
    m_grid->SetRow(5);
    m_grid->SetCol(1);
    m_grid->SetColSel(3);
    auto* list = new CEntryList(m_page.get());
    list->setGeometry(620, 40, 75, 200);
    list->SetEntries({{"One", 1}, {"Two", 2}, {"Three", 3}});
    list->SetCurrentRow(1);
    list->show();

    enum class Owner { Application, Page };
    for (const Owner owner : {Owner::Application, Owner::Page}) {
        SCOPED_TRACE(owner == Owner::Application ? "the application's sheet" : "the page's sheet");
        if (owner == Owner::Application)
            qApp->setStyleSheet(sheet);
        else
            m_page->setStyleSheet(sheet);
        m_grid->clearFocus();
        list->clearFocus();
        QApplication::processEvents();
        const QImage image = m_page->grab().toImage();
        for (int row = 1; row < 6; ++row)
            for (int col = 1; col < 4; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
                const INK_COUNT ink = CountInk(image, CellArea(row, col), text, background);
                EXPECT_EQ(ink.foreign, 0);
                EXPECT_GT(ink.text, 0);
            }
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(testing::Message() << "list entry " << row);
            const QRect entry = list->visualRect(list->model()->index(row, 0));
            const QRect area(list->viewport()->mapTo(m_page.get(), entry.topLeft()), entry.size());
            const INK_COUNT ink = CountInk(image, area, text, background);
            EXPECT_EQ(ink.foreign, 0);
            EXPECT_GT(ink.text, 0);
        }
        qApp->setStyleSheet(QString());
        m_page->setStyleSheet(QString());
    }

    // Without a sheet: a cell's own colour and the palette's text colour.
    QApplication::processEvents();
    const QImage image = m_page->grab().toImage();
    const QRgb ownText = m_grid->palette().color(QPalette::Inactive, QPalette::Text).rgb();
    ASSERT_EQ(ownText, qRgb(0, 0, 0));
    const INK_COUNT red = CountInk(image, CellArea(2, 2), ownText, qRgb(255, 0, 0));
    EXPECT_EQ(red.foreign, 0);
    EXPECT_GT(red.text, 0);
    EXPECT_GT(CountInk(image, CellArea(3, 2), text, background).foreign, 0);
}

// Under an application style sheet that colours tables and their headers,
// the fixed cells (the title row, the number column and their corner) are
// drawn as the sheet's header sections and every data cell in the table's
// colour, a cell a page made plain white included; a grey cell (one that
// cannot be edited) keeps its grey. So at the normal font size and half as
// large again.
TEST_F(FlexGridTest, UnderAStyleSheetFixedCellsTakeTheHeaderColourAndDataCellsOneColour)
{
    const QRgb table = qRgb(0xff, 0xff, 0xee);
    const QRgb grey = qRgb(0xc0, 0xc0, 0xc0);
    Fill(5, 4);
    for (int c = 1; c < 4; ++c)
        m_grid->SetColWidth(c, 1400);
    m_grid->SetCellBackColorAt(1, 1, 0xFFFFFF);
    m_grid->SetCellBackColorAt(2, 3, 0xFFFFFF);
    m_grid->SetCellBackColorAt(3, 2, 0xC0C0C0);
    const QFont normal = m_grid->font();
    // The share of an area's pixels of a colour; the header colour counts
    // in the shades the style draws a section with (the sheet's blue, lighter
    // towards the top).
    const auto share = [](const QImage& image, const QRect& area, std::optional<QRgb> colour) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                count += (colour ? p == *colour
                                 : qBlue(p) >= qRed(p) + 10 && qBlue(p) > qGreen(p) && qRed(p) < 250) ? 1 : 0;
            }
        return static_cast<double>(count) / std::max(1, area.width() * area.height());
    };
    qApp->setStyleSheet(QStringLiteral("QTableView { background: #ffe; } QHeaderView::section { background: #cdf; }"));
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "font x" << scale);
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        m_grid->setFont(font);
        m_grid->clearFocus();
        QApplication::processEvents();
        const QImage image = m_page->grab().toImage();
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 4; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
                const bool fixed = row == 0 || col == 0;
                const std::optional<QRgb> expected = fixed                    ? std::nullopt
                                                     : row == 3 && col == 2 ? std::optional(grey)
                                                                            : std::optional(table);
                EXPECT_GT(share(image, CellArea(row, col), expected), 0.5);
                if (!fixed)
                    EXPECT_EQ(share(image, CellArea(row, col), qRgb(255, 255, 255)), 0.0) << "no plain white";
            }
    }
    qApp->setStyleSheet(QString());
    m_grid->setFont(normal);
    QApplication::processEvents();
}

// A shown column is never narrower than its title, whatever width the page
// gives it, in the grid's font and the title's own (a bold title); it keeps
// the width it was given where that is enough, and a hidden column stays
// hidden.
TEST_F(FlexGridTest, AColumnIsNeverNarrowerThanItsTitle)
{
    Fill(3, 4);
    for (int c = 1; c <= 3; ++c)
        m_grid->SetColWidth(c, 400);
    m_grid->SetColWidth(3, 0);
    const QString longTitle = QStringLiteral("Receive Frequency (MHz)");
    m_grid->SetTextMatrix(0, 1, longTitle);
    m_grid->SetTextMatrix(0, 2, QStringLiteral("No"));
    m_grid->SetTextMatrix(0, 3, longTitle);
    QApplication::processEvents();
    const auto needed = [this](const QFont& font, const QString& text) {
        return QFontMetrics(font).horizontalAdvance(text) + 1 + 2 * m_grid->CellTextMargin();
    };
    const auto shown = [this](int col) { return m_grid->horizontalHeader()->sectionSize(col); };
    EXPECT_FALSE(m_grid->CellTextCut(0, 1));
    EXPECT_GE(shown(1), needed(m_grid->font(), longTitle));
    EXPECT_EQ(CMSHFlexGrid::TwipsToPixels(m_grid->ColWidth(1), m_grid->logicalDpiX()), shown(1))
        << "the width answered is the width shown";
    EXPECT_EQ(m_grid->ColWidth(2), 400) << "a title that fits keeps the width given";
    EXPECT_EQ(m_grid->ColWidth(3), 0) << "a hidden column stays hidden";
    // A larger font, a bold title: wider again; a shorter title: the width
    // given.
    const int before = shown(1);
    const QFont normal = m_grid->font();
    QFont large = normal;
    large.setPointSizeF(large.pointSizeF() * 2);
    m_grid->setFont(large);
    EXPECT_GE(shown(1), needed(large, longTitle));
    EXPECT_GT(shown(1), before);
    m_grid->setFont(normal);
    m_grid->SetRow(0);
    m_grid->SetCol(2);
    m_grid->SetTextMatrix(0, 2, QStringLiteral("Transmit"));
    m_grid->SetCellFontBold(true);
    QFont bold = m_grid->font();
    bold.setBold(true);
    EXPECT_FALSE(m_grid->CellTextCut(0, 2));
    EXPECT_GE(shown(2), std::max(needed(bold, QStringLiteral("Transmit")), CMSHFlexGrid::TwipsToPixels(400, m_grid->logicalDpiX())));
    m_grid->SetTextMatrix(0, 1, QStringLiteral("Rx"));
    EXPECT_EQ(m_grid->ColWidth(1), 400);
    EXPECT_EQ(shown(1), CMSHFlexGrid::TwipsToPixels(400, m_grid->logicalDpiX()));
}

// A data cell too narrow for its text shows the whole text as a tooltip; a
// cell that shows its text whole has none.
TEST_F(FlexGridTest, ACellCutShortShowsItsWholeTextAsATooltip)
{
    Fill(3, 3);
    m_grid->SetColWidth(1, 400);
    m_grid->SetColWidth(2, 2400);
    m_grid->SetTextMatrix(0, 1, QStringLiteral("Rx"));
    m_grid->SetTextMatrix(0, 2, QStringLiteral("Name"));
    m_grid->SetTextMatrix(1, 1, QStringLiteral("A long channel name"));
    QApplication::processEvents();
    EXPECT_FALSE(m_grid->CellTextCut(0, 1));
    EXPECT_FALSE(m_grid->CellTextCut(0, 2));
    EXPECT_TRUE(m_grid->CellTextCut(1, 1));
    EXPECT_FALSE(m_grid->CellTextCut(1, 2));
    const auto tipAt = [&](int row, int col) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
        const QPoint at = CellCentre(row, col);
        QWidget* target = m_grid->childAt(at);
        if (target == nullptr)
            return QString();
        const QPoint local = target->mapFrom(m_grid, at);
        QHelpEvent event(QEvent::ToolTip, local, target->mapToGlobal(local));
        QApplication::sendEvent(target, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(0, 1), QString());
    EXPECT_EQ(tipAt(1, 1), QStringLiteral("A long channel name"));
    EXPECT_EQ(tipAt(0, 2), QString());
    EXPECT_EQ(tipAt(1, 2), QString());
    QToolTip::hideText();
}

// A column widened to its title paints the title whole, in the font it is
// measured in, with and without a style sheet, at fractional font sizes too:
// the grid measures a title as its cell lays it out, so it is never a
// fraction of a pixel short of what the painter needs (which would end it
// in "...").
TEST_F(FlexGridTest, ATitleWidenedToItsColumnIsPaintedWhole)
{
    const QStringList titles = {QStringLiteral("Rx Frequency"), QStringLiteral("Channel Name"),
                                QStringLiteral("TX CTCSS Frequency"), QStringLiteral("Rx Only"),
                                QStringLiteral("Time Slot"), QStringLiteral("信道名称"), QStringLiteral("No.")};
    Fill(3, static_cast<int>(titles.size()) + 1);
    for (int c = 1; c <= titles.size(); ++c) {
        m_grid->SetTextMatrix(0, c, titles[c - 1]);
        m_grid->SetColWidth(c, 100);  // narrower than any title: the title decides
    }
    m_grid->resize(2400, 300);
    const QFont normal = m_grid->font();
    for (const bool sheet : {false, true}) {
        m_page->setStyleSheet(sheet ? QStringLiteral("QHeaderView::section { background: #cdf; }") : QString());
        for (const double points : {8.0, 9.0, 10.5, 11.25, 13.5, 15.75}) {
            SCOPED_TRACE(testing::Message() << (sheet ? "style sheet, " : "") << points << " pt");
            QFont font = normal;
            font.setPointSizeF(points);
            m_grid->setFont(font);
            QApplication::processEvents();
            const auto texts = painted_texts::TextsPainted(m_grid);
            for (int c = 1; c <= titles.size(); ++c) {
                const int left = m_grid->ColumnPixelLeft(c);
                const int right = left + m_grid->ColumnPixelWidth(c);
                QString shown;
                double end = 0;
                for (const painted_texts::PAINTED_TEXT& t : texts)
                    if (t.at.x() >= left && t.at.x() < right && t.at.y() < m_grid->horizontalHeader()->height()) {
                        shown += t.text;
                        end = std::max(end, t.Right());
                    }
                EXPECT_EQ(shown, titles[c - 1]);
                EXPECT_LE(end, right - 1 + 0.5) << titles[c - 1].toStdString() << " runs past its column";
                EXPECT_FALSE(m_grid->CellTextCut(0, c));
            }
        }
    }
    m_page->setStyleSheet(QString());
    m_grid->setFont(normal);
}

} // namespace
