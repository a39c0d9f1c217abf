/*
 * Shows a table of 200 fixed-channel records in a grid and keeps the two in step while the user
 * adds, deletes, moves and edits rows. The hidden record cell ties a row to its place in the
 * table, so a row's number and its record position may differ. FillRecordGrid builds the rows
 * together with m_used and m_count; OnAdd, OnDelete and OnMove then change the table directly and
 * mark the page as edited. SetRecordGrid has to run before any of these, because they work on the
 * grid and editors it stores.
 */
#include "pages/pdt/PdtFixChPage.h"

#include "common/Globals.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"
#include "pages/pdt/PdtFixChRules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>

using Form::Lang;
namespace Rules = PdtFixChRules;

namespace {

constexpr int kRowTwips = 320;
// The zero widths hide the type and record columns; their cells still hold text, and StoreRow
// reads the record cell back.
constexpr int kWidths[PdtFixChGrid::kCols] = {1000, 1000, 1400, 1400, 1400, 0, 1400, 2000, 0};
// One entry shorter than the widths, since the record column has no heading; the loop in SetUp
// stops at kCols - 1 to match.
constexpr int kHeaders[PdtFixChGrid::kCols - 1] = {TextId::GridColRowNumber, TextId::EdRowLabel,  TextId::PdtFixColRx,
                                        TextId::PdtFixColTx,      TextId::PdtFixColValue, TextId::PdtFixColType,
                                        TextId::PdtFixColCode,    TextId::PdtFixColName};

} // namespace

namespace PdtFixChGrid {

void SetUp(CMSHFlexGrid* grid, int rows)
{
    grid->SetRows(rows);
    grid->SetCols(kCols);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    GridCenterColumns(grid, kWidths, kCols);
    for (int c = 0; c < kCols - 1; ++c)
        grid->SetTextMatrix(0, c, Lang(kHeaders[c]));
    for (int r = 0; r < rows; ++r) {
        grid->SetRowHeight(r, kRowTwips);
        if (r > 0)
            grid->SetTextMatrix(r, 0, QString::number(r));
    }
}

// Frequencies are held in Hz and shown in MHz, so 351012500 is passed on as 351.0125, and code 7
// shows as 007. The record cell gets the slot number held in the record, which FillRecordGrid then
// replaces with the table position.
void FillRow(CMSHFlexGrid* grid, int row, const PDT_FIXED_CHANNEL_DATA& record)
{
    grid->SetTextMatrix(row, 0, QString::number(row));
    grid->SetTextMatrix(row, kColChannel, QString::number(record.channel_number));
    grid->SetTextMatrix(row, kColRx, PageHelpers::FormatMHz(record.rx_frequency / 1000000.0));
    grid->SetTextMatrix(row, kColTx, PageHelpers::FormatMHz(record.tx_frequency / 1000000.0));
    grid->SetTextMatrix(row, kColValue, QString::number(record.value));
    grid->SetTextMatrix(row, kColType, Lang(TextId::PdtFixTypeControl));
    grid->SetTextMatrix(row, kColCode, QString::asprintf("%03d", record.code));
    grid->SetTextMatrix(row, kColName, Rules::NameText(record.name));
    grid->SetTextMatrix(row, kColRecord, QString::number(record.slot_number));
}

void ClearRow(CMSHFlexGrid* grid, int row)
{
    for (int c = 1; c < kCols; ++c)
        grid->SetTextMatrix(row, c, QString());
}

void SelectRow(CMSHFlexGrid* grid, int row)
{
    grid->SetCol(0);
    grid->SetRow(row);
    grid->SetTopRow(row);
    grid->SetColSel(kCols - 1);
}

void StoreRow(const CMSHFlexGrid* grid, int row, PDT_FIXED_CHANNEL_DATA& record, std::uint8_t flags)
{
    // A byte that no line below sets stays 0xFF, so nothing of the earlier record remains. The
    // type cell is not read back.
    std::memset(&record, 0xFF, sizeof record);
    record.channel_number = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColChannel)));
    record.rx_frequency = Rules::CellHz(grid->TextMatrix(row, kColRx));
    record.tx_frequency = Rules::CellHz(grid->TextMatrix(row, kColTx));
    record.value = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColValue)));
    record.flags = flags;
    record.code = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColCode)));
    Rules::SetName(record.name, grid->TextMatrix(row, kColName));
    // An empty hidden cell gives slot number 0, which FillRecordGrid takes as an unused place.
    record.slot_number = static_cast<std::uint16_t>(Rules::CellNumber(grid->TextMatrix(row, kColRecord)));
}

QString TableFullText(int limit)
{
    QString text = Lang(TextId::PdtFixTableFull);
    // Text replacement instead of printf formatting: a translation without the marker simply shows
    // unchanged.
    return text.replace(QStringLiteral("%d"), QString::number(limit));
}

bool OpenCell(CGridCellEditors* editors, int row, int col)
{
    switch (col) {
    case kColChannel:
    case kColValue:
        editors->OpenText(row, col, u"0123456789", 4);
        return true;
    case kColCode:
        editors->OpenText(row, col, u"0123456789", 3);
        return true;
    case kColName:
        // The limit matches the 16 characters of the record's name field.
        editors->OpenText(row, col, u"", 16);
        return true;
    default:
        return false;
    }
}

// The channel column is left to the caller, which learns from false that no cell was written.
bool CommitCommonCell(CMSHFlexGrid* grid, const CGridCellEditors::Commit& c)
{
    switch (c.col) {
    case kColValue:
        grid->SetTextMatrix(c.row, c.col, Rules::ValueText(c.text));
        return true;
    case kColCode:
        // The old cell text goes along because CodeText falls back to it when the typed code is 0.
        grid->SetTextMatrix(c.row, c.col, Rules::CodeText(c.text, grid->TextMatrix(c.row, c.col)));
        return true;
    case kColName:
        grid->SetTextMatrix(c.row, c.col, c.text);
        return true;
    default:
        return false;
    }
}

void SwapRecords(PDT_FIXED_CHANNEL_DATA (&rows)[200], int a, int b)
{
    std::swap(rows[a - 1], rows[b - 1]);
    // The swap carried the slot numbers along, so they are set again: for a = 3 and b = 4, rows[2]
    // gets 3 and rows[3] gets 4.
    rows[a - 1].slot_number = static_cast<std::uint16_t>(a);
    rows[b - 1].slot_number = static_cast<std::uint16_t>(b);
}

} // namespace PdtFixChGrid

using namespace PdtFixChGrid;

CPdtFixChPage::CPdtFixChPage(QWidget* parent) : CPdtPageBase(parent) {}

void CPdtFixChPage::SetRecordGrid(CMSHFlexGrid* grid, CGridCellEditors* editors)
{
    m_pRecordGrid = grid;
    m_pRecordEditors = editors;
}

void CPdtFixChPage::FillRecordGrid()
{
    const RECORDS& rows = Records();
    m_used.fill(false);
    m_count = 0;
    m_pRecordGrid->SetRows(1);
    for (int p = 1; p <= Rules::kRecords; ++p) {
        // A slot number outside 1..200 marks an unused place; a record wiped to 0xFF reads 65535
        // here and is skipped.
        const int k = rows[p - 1].slot_number;
        if (k < 1 || k > Rules::kRecords)
            continue;
        // Room for the heading row, the m_count rows listed so far and the new one.
        m_pRecordGrid->SetRows(m_count + 2);
        m_pRecordGrid->SetRowHeight(m_count + 1, kRowTwips);
        // The row shows and keeps the record of its place: the number a
        // record holds names that place only in a table in order.
        FillRow(m_pRecordGrid, m_count + 1, rows[p - 1]);
        m_pRecordGrid->SetTextMatrix(m_count + 1, kColRecord, QString::number(p));
        m_used[p - 1] = true;
        ++m_count;
    }
}

void CPdtFixChPage::OnAdd()
{
    if (g_pMachineData == nullptr)
        return;
    // The lowest unused place is taken, while the row goes to the grid's end: with places 1 and 3
    // in use, the new record gets place 2 but shows as row 3 until the grid is filled again.
    const auto free = std::find(m_used.begin(), m_used.end(), false);
    if (m_count >= Rules::kRecords || free == m_used.end()) {
        ShowMessage(TableFullText(Rules::kRecords));
        return;
    }
    m_pRecordEditors->HideAll();
    if (!GridAppendRow(m_pRecordGrid, Rules::kRecords)) {
        ShowMessage(TableFullText(Rules::kRecords));
        return;
    }
    const int k = static_cast<int>(free - m_used.begin()) + 1;
    *free = true;
    m_bRecordsEdited = true;
    const int row = m_pRecordGrid->Rows() - 1;
    m_pRecordGrid->SetRowHeight(row, kRowTwips);
    PDT_FIXED_CHANNEL_DATA& record = Records()[k - 1];
    InitNewRecord(record, k);
    m_pRecordGrid->SetRedraw(false);
    FillRow(m_pRecordGrid, row, record);
    SelectRow(m_pRecordGrid, row);
    m_pRecordGrid->SetRedraw(true);
    ++m_count;
}

void CPdtFixChPage::OnDelete()
{
    // The last remaining record cannot be deleted.
    if (g_pMachineData == nullptr || m_count <= 1 || m_pRecordGrid->Rows() <= 2)
        return;
    const int row = m_pRecordGrid->Row();
    if (row < 1 || row >= m_pRecordGrid->Rows())
        return;
    // Read before the row goes, since afterwards this row index names another record or none.
    const int k = Rules::CellNumber(m_pRecordGrid->TextMatrix(row, kColRecord));
    m_pRecordEditors->HideAll();
    m_bRecordsEdited = true;
    GridRenumberRows(m_pRecordGrid);
    m_pRecordGrid->RemoveItem(row);
    // The row that moved up is selected, or the new last row: deleting row 5 of 5 leaves Rows() at
    // 5, so row 4 is selected.
    SelectRow(m_pRecordGrid, std::min(row, m_pRecordGrid->Rows() - 1));
    if (k >= 1 && k <= Rules::kRecords) {
        // The wipe makes the slot number 65535, so a later fill skips the place, and the cleared
        // m_used entry lets OnAdd give it out again.
        std::memset(&Records()[k - 1], 0xFF, sizeof(PDT_FIXED_CHANNEL_DATA));
        m_used[k - 1] = false;
    }
    --m_count;
}

void CPdtFixChPage::OnMove(bool up)
{
    if (g_pMachineData == nullptr)
        return;
    const int row = m_pRecordGrid->Row();
    const int other = up ? row - 1 : row + 1;
    if (row < 1 || other < 1 || other >= m_pRecordGrid->Rows())
        return;
    // The order matters: the open edit reaches the grid, the flag lets the store write the grid,
    // and the store brings the table up to date. Otherwise the FillRow calls below would put older
    // table values over the user's edits.
    m_pRecordEditors->CommitOpen();
    m_bRecordsEdited = true;
    StoreControls();
    // The positions come from the hidden cells, not from the row numbers: rows 2 and 3 may well
    // hold records 5 and 9.
    const int a = Rules::CellNumber(m_pRecordGrid->TextMatrix(row, kColRecord));
    const int b = Rules::CellNumber(m_pRecordGrid->TextMatrix(other, kColRecord));
    if (a < 1 || a > Rules::kRecords || b < 1 || b > Rules::kRecords)
        return;
    // The two records change places in the table, each keeping its own
    // position number, so the new order is what the next store and every
    // later opening of the page show.
    RECORDS& rows = Records();
    SwapRecords(rows, a, b);
    m_pRecordGrid->SetRedraw(false);
    // SwapRecords has put a and b back as slot numbers, so both rows keep their hidden record cell
    // while the other contents change places.
    FillRow(m_pRecordGrid, row, rows[a - 1]);
    FillRow(m_pRecordGrid, other, rows[b - 1]);
    SelectRow(m_pRecordGrid, other);
    m_pRecordGrid->SetRedraw(true);
}

void CPdtFixChPage::LayOutRecordBox(QGroupBox* box)
{
    QPushButton* add = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* del = MakeButton(kIdDelete, TextId::ListTakeOut);
    QPushButton* up = MakeButton(kIdUp, TextId::ZoneMoveUp);
    QPushButton* down = MakeButton(kIdDown, TextId::ZoneMoveDown);
    connect(add, &QPushButton::clicked, this, &CPdtFixChPage::OnAdd);
    connect(del, &QPushButton::clicked, this, &CPdtFixChPage::OnDelete);
    connect(up, &QPushButton::clicked, this, [this] { OnMove(true); });
    connect(down, &QPushButton::clicked, this, [this] { OnMove(false); });
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_pRecordGrid, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, del, up, down})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void CPdtFixChPage::OpenClickedCell(CMSHFlexGrid* grid, CGridCellEditors* editors, CGridCellEditors* first,
                                    CGridCellEditors* second, int row, int col)
{
    if (HideOnFixedCell(editors, row, col) || row >= grid->Rows())
        return;
    if (!first->CommitOpen() || !second->CommitOpen())
        return;
    // Tested after the commits, because one of them may just have filled this channel cell.
    if (grid->TextMatrix(row, kColChannel).isEmpty())
        col = kColChannel;
    grid->SetRow(row);
    grid->SetCol(col);
    // The result is not needed: for a column without a text edit the cell is just made current.
    OpenCell(editors, row, col);
}
