/*
 * Edits a table of fixed-size rows in a grid, while the derived page supplies the table and
 * converts between row bytes and cell texts. Opening the page builds the controls and then lists
 * the rows that carry a valid number. From then on the hidden last column ties a grid line to its
 * table row, wherever the line stands. Add and Delete change the table at once, but edited cells
 * stay in the grid until StoreControls writes them back. m_inUse mirrors the row numbers the grid
 * holds, so it has to change together with the lines.
 */
#include "pages/pdt/Pdt1343eMapPage.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <cstring>

using Form::Lang;
namespace Rules = MemoryOnlyRules;

namespace {

constexpr int kRowBytes = 16;
constexpr int kRowHeight = 320;

// The row number both map rows begin with (a 16-bit member, kept in memory
// only, so in the host's own order like every member of the record).
static_assert(offsetof(PDT_1343E_STRING_MAP_ROW_DATA, row_number) == 0);
static_assert(offsetof(PDT_1343E_ADDRESS_MAP_ROW_DATA, row_number) == 0);

// Copied with memcpy because a byte pointer promises no alignment for a 16-bit read. A row cleared
// to 0xFF reads as 65535, which lies outside 1..32 and so counts as unused.
std::uint16_t RowNumber(const std::uint8_t* row)
{
    std::uint16_t n;
    std::memcpy(&n, row, sizeof n);
    return n;
}

void SetRowNumber(std::uint8_t* row, std::uint16_t n) { std::memcpy(row, &n, sizeof n); }

} // namespace

// ---------------------------------------------------------------------------

std::uint16_t CPdt1343eMapPage::CellWord(const QString& cell) { return Rules::CellValue(cell).value_or(0); }

// An index outside the entries, such as -1 or the list's own size, gives an empty text instead of
// a read past the list.
QString CPdt1343eMapPage::ChoiceText(const QStringList& entries, int index)
{
    return index >= 0 && index < entries.size() ? entries[index] : QString();
}

CPdt1343eMapPage::CPdt1343eMapPage(const SHAPE& shape, QWidget* parent) : CTrunkGridPage(parent), m_shape(shape)
{
    setObjectName(QString::fromLatin1(shape.className));
}

void CPdt1343eMapPage::OnInitialUpdate()
{
    SetCaptionText(m_shape.captionText);
    // The whole table, 32 x 16 = 512 bytes, is registered before any control exists, so it comes
    // ahead of whatever the page writes.
    if (Table() != nullptr)
        AddSnapshotBlock(Table(), static_cast<std::size_t>(Rules::kMapRows * kRowBytes));

    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);

    m_check = new QCheckBox(Lang(m_shape.checkText), this);
    m_check->setObjectName(QString::number(m_shape.checkId));

    QPushButton* add = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* del = MakeButton(kIdDelete, TextId::ListTakeOut);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);

    auto* top = new QHBoxLayout;
    top->addWidget(m_check);
    top->addStretch(1);
    top->addWidget(add);
    top->addWidget(del);
    LayOutGridPage(top, m_grid, {PageHelpers::MakeMemoryOnlyNotice(this)},
                   {MakeCloseButton(kIdClose, TextId::AboutOk), help});

    // Both calls need the grid and the check box made above, and LoadControls appends its lines
    // below the heading that SetupGrid leaves.
    SetupGrid();
    LoadControls();
    if (m_grid->Rows() > 1 && m_shape.selectsFirstRow) {
        m_grid->SetRow(1);
        m_grid->SetCol(0);
        m_grid->SetTopRow(1);
        m_grid->SetColSel(m_grid->Cols() - 1);
    }
}

// Starts again from the heading line alone. The shape must give a header for each column between
// the first and the hidden one: with 7 widths, columns 1..5 read headers[0..4], and the index is
// not checked.
void CPdt1343eMapPage::SetupGrid()
{
    const int cols = static_cast<int>(m_shape.widths.size());
    m_grid->SetRows(1);
    m_grid->SetCols(cols);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, m_shape.widths.data(), cols);
    m_grid->SetRowHeight(0, kRowHeight);
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    for (int c = 1; c < cols - 1; ++c)
        m_grid->SetTextMatrix(0, c, Lang(m_shape.headers[static_cast<std::size_t>(c - 1)]));
}

void CPdt1343eMapPage::LoadControls()
{
    m_inUse.fill(false);
    m_count = 0;
    const std::uint8_t* table = Table();
    if (table == nullptr)
        return;
    // Byte 2 follows the 16-bit row number. Any value but 1, the 0xFF of a cleared row included,
    // leaves the box unchecked.
    m_check->setChecked(table[2] == 1);
    for (int i = 0; i < Rules::kMapRows; ++i) {
        const int n = RowNumber(table + i * kRowBytes);
        // A number outside 1..32 marks an unused row. A number met before is skipped too, so no
        // two lines lead to the same table row.
        if (n < 1 || n > Rules::kMapRows || m_inUse[static_cast<std::size_t>(n - 1)])
            continue;
        m_grid->SetRows(m_grid->Rows() + 1);
        ShowMapRow(n, m_grid->Rows() - 1);
        m_inUse[static_cast<std::size_t>(n - 1)] = true;
        ++m_count;
    }
}

void CPdt1343eMapPage::ShowMapRow(int n, int line)
{
    const std::uint8_t* table = Table();
    if (table == nullptr)
        return;
    m_grid->SetRowHeight(line, kRowHeight);
    m_grid->SetTextMatrix(line, 0, QString::number(line));
    const QStringList cells = ShowRow(table + (n - 1) * kRowBytes);
    // value() gives an empty text past the end of the list, so a page may return fewer cells than
    // there are columns.
    for (int c = 1; c < HiddenCol(); ++c)
        m_grid->SetTextMatrix(line, c, cells.value(c - 1));
    m_grid->SetTextMatrix(line, HiddenCol(), QString::number(n));
}

bool CPdt1343eMapPage::IsValueCol(int col) const
{
    return std::find(m_shape.valueCols.begin(), m_shape.valueCols.end(), col) != m_shape.valueCols.end();
}

int CPdt1343eMapPage::RowsInUse() const { return m_grid->Rows() - 1; }

void CPdt1343eMapPage::OnGridClick(int row, int col)
{
    col = TakeFirstCellClick(row, col);
    if (col == 0)
        return;
    // The choices are asked first, so a column that offers some opens as a list even if it is also
    // named as a value column. A column that is neither just closes the open editor.
    const QStringList choices = Choices(col);
    if (!choices.isEmpty())
        m_editors->OpenList(row, col, choices);
    else if (IsValueCol(col))
        m_editors->OpenText(row, col, u"", 10);
    else
        m_editors->HideAll();
}

// Changes the grid only; the table follows in StoreControls. The result is true on every path, for
// dropped and refused commits as well.
bool CPdt1343eMapPage::CommitCell(const CGridCellEditors::Commit& commit)
{
    // Column 0 and the hidden column are not editable. A text written into the hidden one would
    // tie the line to another table row.
    if (commit.row < 1 || commit.row >= m_grid->Rows() || commit.col < 1 || commit.col >= HiddenCol())
        return true;
    if (IsValueCol(commit.col) && !Rules::CellValue(commit.text)) {
        // Above the 16-bit field: refused, the cell keeps its number.
        ShowMessage(Lang(TextId::Dial1343eValueRange));
        return true;
    }
    m_grid->SetTextMatrix(commit.row, commit.col, commit.text);
    return true;
}

void CPdt1343eMapPage::OnAdd()
{
    std::uint8_t* table = Table();
    if (table == nullptr)
        return;
    const QString full = Lang(TextId::PdtRecordsFull).replace(QStringLiteral("%d"), QString::number(Rules::kMapRows));
    const int n = Rules::FirstFreeRow(m_inUse);
    if (RowsInUse() >= Rules::kMapRows || n == 0) {
        ShowMessage(full);
        return;
    }
    const int line = Rules::LineOfNewRow(m_inUse, n);
    m_editors->HideAll();
    if (!GridInsertRowAt(m_grid, Rules::kMapRows, line)) {
        ShowMessage(full);
        return;
    }
    // Set only after the insert has succeeded, so a refused one leaves the flags in step with the
    // grid.
    m_inUse[static_cast<std::size_t>(n - 1)] = true;
    // Every other line counts, wherever it stands.
    const int freeNumber = std::max(1, GridFindFreeNumber(m_grid, m_shape.newRowFreeCol, 1));
    std::uint8_t* row = table + (n - 1) * kRowBytes;
    // The order matters: NewRow expects a row of 0xFF with its number already set, and ShowMapRow
    // below reads the finished bytes back from the table.
    std::memset(row, 0xFF, kRowBytes);
    SetRowNumber(row, static_cast<std::uint16_t>(n));
    NewRow(row, freeNumber);
    m_grid->SetRedraw(false);
    ShowMapRow(n, line);
    const int last = m_grid->Rows() - 1;
    m_grid->SetRow(last);
    m_grid->SetTopRow(last);
    m_grid->SetCol(0);
    m_grid->SetColSel(m_grid->Cols() - 1);
    m_grid->SetRedraw(true);
    ++m_count;
}

void CPdt1343eMapPage::OnDelete()
{
    std::uint8_t* table = Table();
    // The last remaining row cannot be deleted.
    if (table == nullptr || RowsInUse() <= 1)
        return;
    const int line = m_grid->Row();
    if (line < 1 || line >= m_grid->Rows())
        return;
    // Read before RemoveItem, because the line takes its hidden number with it.
    const int n = m_grid->TextMatrix(line, HiddenCol()).toInt();
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(line);
    const int current = std::min(line, m_grid->Rows() - 1);
    m_grid->SetRow(current);
    m_grid->SetCol(0);
    m_grid->SetColSel(m_grid->Cols() - 1);
    if (n >= 1 && n <= Rules::kMapRows) {
        // With 0xFF in its number the row is skipped at the next load, and the cleared flag lets
        // the next Add use n again.
        std::memset(table + (n - 1) * kRowBytes, 0xFF, kRowBytes);
        m_inUse[static_cast<std::size_t>(n - 1)] = false;
    }
    --m_count;
}

// Works in two passes: the first clears rows, the second writes the grid's lines into them. A null
// grid means the page was never built, so there is nothing to store.
void CPdt1343eMapPage::StoreControls()
{
    std::uint8_t* table = Table();
    if (table == nullptr || m_grid == nullptr)
        return;
    // Every row the grid does not show is empty (0xFF); a row that never
    // held a row number keeps its bytes, so opening and leaving the page
    // changes nothing in a table no page has written yet.
    std::array<bool, Rules::kMapRows> shown{};
    for (int line = 1; line < m_grid->Rows(); ++line) {
        const int n = m_grid->TextMatrix(line, HiddenCol()).toInt();
        if (n >= 1 && n <= Rules::kMapRows)
            shown[static_cast<std::size_t>(n - 1)] = true;
    }
    for (int i = 0; i < Rules::kMapRows; ++i) {
        std::uint8_t* row = table + i * kRowBytes;
        const int n = RowNumber(row);
        // Shown rows are cleared as well, since StoreRow expects 0xFF in all bytes but the row
        // number.
        if (shown[static_cast<std::size_t>(i)] || (n >= 1 && n <= Rules::kMapRows))
            std::memset(row, 0xFF, kRowBytes);
    }
    const bool check = m_check->isChecked();
    for (int line = 1; line < m_grid->Rows(); ++line) {
        const int n = m_grid->TextMatrix(line, HiddenCol()).toInt();
        if (n < 1 || n > Rules::kMapRows)
            continue;
        std::uint8_t* row = table + (n - 1) * kRowBytes;
        SetRowNumber(row, static_cast<std::uint16_t>(n));
        QStringList cells;
        // The list starts at column 1, so cells[0] is column 1. The line number and the hidden row
        // number are left out.
        for (int c = 1; c < HiddenCol(); ++c)
            cells << m_grid->TextMatrix(line, c);
        StoreRow(cells, check, row);
    }
}
