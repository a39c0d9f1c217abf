/*
 * Runs the pages for two tables of 16-byte records, each shown as a grid with one line per record
 * in use. The base class handles the grid, and derived classes supply the table and the conversion
 * between a record and its cell texts. OnInitialUpdate builds the controls, then SetupGrid leaves
 * only the heading line and LoadControls adds the records. Cell edits stay in the grid until
 * StoreControls writes them, whereas OnAdd and OnDelete change the table at once. A record is
 * found by its number, kept in the hidden column and marked in m_inUse, since its grid line can
 * differ.
 */
#include "pages/pdt/PdtDial1343eMapFrm.h"

#include "common/TextIds.h"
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

// Stride for walking either table as bytes, so both row structs have to be exactly this long.
constexpr int kRowBytes = 16;
constexpr int kRowHeight = 320;

// The row number both map rows begin with (a 16-bit member, kept in memory
// only, so in the host's own order like every member of the record).
static_assert(offsetof(PDT_1343E_STRING_MAP_ROW_DATA, row_number) == 0);
static_assert(offsetof(PDT_1343E_ADDRESS_MAP_ROW_DATA, row_number) == 0);

std::uint16_t RowNumber(const std::uint8_t* row)
{
    std::uint16_t n;
    // Copying the bytes spares the pointer any alignment demand and reads the number whatever the
    // record type.
    std::memcpy(&n, row, sizeof n);
    return n;
}

void SetRowNumber(std::uint8_t* row, std::uint16_t n) { std::memcpy(row, &n, sizeof n); }

// The rows of the two tables; `row` points into the table's own array.
PDT_1343E_STRING_MAP_ROW_DATA& StringRow(std::uint8_t* row)
{
    return *reinterpret_cast<PDT_1343E_STRING_MAP_ROW_DATA*>(row);
}

const PDT_1343E_STRING_MAP_ROW_DATA& StringRow(const std::uint8_t* row)
{
    return *reinterpret_cast<const PDT_1343E_STRING_MAP_ROW_DATA*>(row);
}

PDT_1343E_ADDRESS_MAP_ROW_DATA& AddressRow(std::uint8_t* row)
{
    return *reinterpret_cast<PDT_1343E_ADDRESS_MAP_ROW_DATA*>(row);
}

const PDT_1343E_ADDRESS_MAP_ROW_DATA& AddressRow(const std::uint8_t* row)
{
    return *reinterpret_cast<const PDT_1343E_ADDRESS_MAP_ROW_DATA*>(row);
}

// A value cell's number as stored (cells hold only accepted numbers; a text
// that is not a number stores 0).
std::uint16_t CellWord(const QString& cell) { return Rules::CellValue(cell).value_or(0); }

QString ChoiceText(const QStringList& entries, int index)
{
    // A stored byte outside the list, such as 255 from a record filled with 0xFF, shows as a blank
    // cell.
    return index >= 0 && index < entries.size() ? entries[index] : QString();
}

} // namespace

// ---------------------------------------------------------------------------

CPdt1343eMapPage::CPdt1343eMapPage(const SHAPE& shape, QWidget* parent) : CTrunkGridPage(parent), m_shape(shape)
{
    setObjectName(QString::fromLatin1(shape.className));
}

void CPdt1343eMapPage::OnInitialUpdate()
{
    SetCaptionText(m_shape.captionText);
    if (Table() != nullptr)
        AddSnapshotBlock(Table(), static_cast<std::size_t>(Rules::kMapRows * kRowBytes));

    MakePageGrid(kIdGrid, kIdEdit, kIdList);
    m_editors->SetScrollPolicy(m_shape.commitOnScroll ? CGridCellEditors::ScrollPolicy::Commit
                                                      : CGridCellEditors::ScrollPolicy::Hide);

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

    // SetupGrid has to run first: it cuts the grid to its heading line, and LoadControls only
    // appends.
    SetupGrid();
    LoadControls();
    // A grid with just its heading has Rows() == 1 and nothing to select. Setting ColSel to the
    // last column stretches the selection over the whole line.
    if (m_grid->Rows() > 1 && !m_shape.commitOnScroll) {
        m_grid->SetRow(1);
        m_grid->SetCol(0);
        m_grid->SetTopRow(1);
        m_grid->SetColSel(m_grid->Cols() - 1);
    }
}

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
    // The number column and the last column get no entry from headers, so a shape needs two fewer
    // headers than widths: the string map has 8 widths and 6 headers.
    for (int c = 1; c < cols - 1; ++c)
        m_grid->SetTextMatrix(0, c, Lang(m_shape.headers[static_cast<std::size_t>(c - 1)]));
}

// Rebuilds m_inUse and m_count from the table but does not clear the grid, so it expects only the
// heading line to be there.
void CPdt1343eMapPage::LoadControls()
{
    m_inUse.fill(false);
    m_count = 0;
    const std::uint8_t* table = Table();
    if (table == nullptr)
        return;
    m_check->setChecked(table[2] == 1);
    for (int i = 0; i < Rules::kMapRows; ++i) {
        const int n = RowNumber(table + i * kRowBytes);
        // Empty records and a number already shown are passed over; a record filled with 0xFF
        // reads as 65535 and counts as empty.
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
    // An empty list means no choice column, so the value columns are tested only after it.
    const QStringList choices = Choices(col);
    if (!choices.isEmpty())
        m_editors->OpenList(row, col, choices);
    else if (IsValueCol(col))
        m_editors->OpenText(row, col, u"", 10);
    else
        m_editors->HideAll();
}

// Writes an accepted editor text to the grid only; the table waits for StoreControls. A commit
// aimed at the heading, the number column or a line that is gone is dropped, and dropped and
// refused commits return true as well.
bool CPdt1343eMapPage::CommitCell(const CGridCellEditors::Commit& commit)
{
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

// Creates the record in the table and its line in the grid. The table and m_inUse stay untouched
// until the grid has accepted the new line, so a refusal leaves nothing half done.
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
    m_inUse[static_cast<std::size_t>(n - 1)] = true;
    // Every other line counts, wherever it stands.
    const int freeNumber = std::max(1, GridFindFreeNumber(m_grid, m_shape.newRowFreeCol, 1));
    std::uint8_t* row = table + (n - 1) * kRowBytes;
    // The order matters: the fill would wipe the number and defaults if it came later, and
    // ShowMapRow below reads the finished record. Bytes NewRow does not set, such as check, stay
    // 0xFF until StoreControls.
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

// Removes the selected line and empties its record; the other records keep their places and
// numbers. The last remaining record cannot be deleted.
void CPdt1343eMapPage::OnDelete()
{
    std::uint8_t* table = Table();
    if (table == nullptr || RowsInUse() <= 1)
        return;
    const int line = m_grid->Row();
    if (line < 1 || line >= m_grid->Rows())
        return;
    // Read before RemoveItem, after which this line may hold another record.
    const int n = m_grid->TextMatrix(line, HiddenCol()).toInt();
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(line);
    const int current = std::min(line, m_grid->Rows() - 1);
    m_grid->SetRow(current);
    m_grid->SetCol(0);
    m_grid->SetColSel(m_grid->Cols() - 1);
    if (n >= 1 && n <= Rules::kMapRows) {
        std::memset(table + (n - 1) * kRowBytes, 0xFF, kRowBytes);
        m_inUse[static_cast<std::size_t>(n - 1)] = false;
    }
    --m_count;
}

// Writes the grid back in two passes: first records are emptied, then each shown line fills its
// own record. The test of m_grid covers a call before OnInitialUpdate made it.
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
        if (shown[static_cast<std::size_t>(i)] || (n >= 1 && n <= Rules::kMapRows))
            std::memset(row, 0xFF, kRowBytes);
    }
    const bool check = m_check->isChecked();
    for (int line = 1; line < m_grid->Rows(); ++line) {
        const int n = m_grid->TextMatrix(line, HiddenCol()).toInt();
        if (n < 1 || n > Rules::kMapRows)
            continue;
        std::uint8_t* row = table + (n - 1) * kRowBytes;
        // The first pass wiped the number, so it has to be set again before the next load can find
        // the record.
        SetRowNumber(row, static_cast<std::uint16_t>(n));
        QStringList cells;
        for (int c = 1; c < HiddenCol(); ++c)
            cells << m_grid->TextMatrix(line, c);
        StoreRow(cells, check, row);
    }
}

// ---------------------------------------------------------------------------
// String map: choice, values A..E.

CPdtDial1343eStrMapFrm::CPdtDial1343eStrMapFrm(QWidget* parent)
    : CPdt1343eMapPage({"CPdtDial1343eStrMapFrm", TextId::Dial1343eStringMap, kIdCheck, TextId::Dial1343eStringMap,
                        {1000, 1400, 1200, 1200, 1200, 1200, 1800, 0},
                        {TextId::Dial1343eColChoice, TextId::Dial1343eColValueA, TextId::Dial1343eColValueB,
                         TextId::Dial1343eColValueC, TextId::Dial1343eColValueD, TextId::Dial1343eColValueE},
                        {2, 3, 4, 5, 6},
                        5,
                        false},
                       parent)
{
}

// Null without machine data, on which the base page shows no records and stores nothing.
std::uint8_t* CPdtDial1343eStrMapFrm::Table() const
{
    return g_pMachineData != nullptr ? reinterpret_cast<std::uint8_t*>(g_pMachineData->m_PdtDialTables.string_map)
                                     : nullptr;
}

QStringList CPdtDial1343eStrMapFrm::Choices(int col) const
{
    if (col != 1)
        return {};
    return {Lang(TextId::Dial1343eChoice0), Lang(TextId::Dial1343eChoice1), Lang(TextId::Dial1343eChoice2)};
}

QStringList CPdtDial1343eStrMapFrm::ShowRow(const std::uint8_t* row) const
{
    const PDT_1343E_STRING_MAP_ROW_DATA& r = StringRow(row);
    QStringList cells{ChoiceText(Choices(1), r.choice)};
    for (std::uint16_t value : r.values)
        cells << QString::number(value);
    return cells;
}

void CPdtDial1343eStrMapFrm::StoreRow(const QStringList& cells, bool check, std::uint8_t* row) const
{
    PDT_1343E_STRING_MAP_ROW_DATA& r = StringRow(row);
    r.check = check ? 1 : 0;
    // A blank cell gives index -1, and -1 & 0xFF = 255, which ChoiceText shows as blank again.
    r.choice = static_cast<std::uint8_t>(Choices(1).indexOf(cells.value(0)) & 0xFF);
    // cells[0] is the choice, so values[3] comes from cells[4], which is grid column 5.
    for (int v = 0; v < 5; ++v)
        r.values[v] = CellWord(cells.value(1 + v));
}

void CPdtDial1343eStrMapFrm::NewRow(std::uint8_t* row, int freeNumber) const
{
    PDT_1343E_STRING_MAP_ROW_DATA& r = StringRow(row);
    r.choice = 1;
    r.values[0] = 1;
    r.values[1] = 1;
    r.values[2] = 1;
    // The free number goes to column 5, the column OnAdd searched; the other values start at 1.
    r.values[3] = static_cast<std::uint16_t>(freeNumber);
    r.values[4] = 1;
}

// ---------------------------------------------------------------------------
// Address map: two choices, values A..C.

CPdtDial1343eCodeMapFrm::CPdtDial1343eCodeMapFrm(QWidget* parent)
    : CPdt1343eMapPage({"CPdtDial1343eCodeMapFrm", TextId::Dial1343eAddressMap, kIdCheck, TextId::Dial1343eAddressMap,
                        {1000, 1400, 1400, 1400, 1600, 1400, 0},
                        {TextId::Dial1343eColChoice, TextId::Dial1343eColAddressKind, TextId::Dial1343eColValue1,
                         TextId::Dial1343eColValue2, TextId::Dial1343eColValue3},
                        {3, 4, 5},
                        5,
                        true},
                       parent)
{
}

std::uint8_t* CPdtDial1343eCodeMapFrm::Table() const
{
    return g_pMachineData != nullptr ? reinterpret_cast<std::uint8_t*>(g_pMachineData->m_PdtDialTables.address_map)
                                     : nullptr;
}

// Entry order is the stored number: ShowRow looks up by index, while StoreRow compares with the
// second entry's text, so a reorder has to touch both.
QStringList CPdtDial1343eCodeMapFrm::Choices(int col) const
{
    if (col == 1)
        return {Lang(TextId::Dial1343eAddressIndividual), Lang(TextId::Dial1343eAddressGroup)};
    if (col == 2)
        return {Lang(TextId::Dial1343eSecondOff), Lang(TextId::Dial1343eSecondOn)};
    return {};
}

QStringList CPdtDial1343eCodeMapFrm::ShowRow(const std::uint8_t* row) const
{
    const PDT_1343E_ADDRESS_MAP_ROW_DATA& r = AddressRow(row);
    QStringList cells{ChoiceText(Choices(1), r.first_choice), ChoiceText(Choices(2), r.second_choice)};
    for (std::uint16_t value : r.values)
        cells << QString::number(value);
    return cells;
}

void CPdtDial1343eCodeMapFrm::StoreRow(const QStringList& cells, bool check, std::uint8_t* row) const
{
    PDT_1343E_ADDRESS_MAP_ROW_DATA& r = AddressRow(row);
    r.check = check ? 1 : 0;
    r.first_choice = cells.value(0) == Lang(TextId::Dial1343eAddressGroup) ? 1 : 0;
    r.second_choice = cells.value(1) == Lang(TextId::Dial1343eSecondOn) ? 1 : 0;
    for (int v = 0; v < 3; ++v)
        r.values[v] = CellWord(cells.value(2 + v));
}

// Both choices start at 1, the second list entry, and the free number lands in values[2], grid
// column 5. check and row_number are left alone: OnAdd has set the number and StoreRow sets check.
void CPdtDial1343eCodeMapFrm::NewRow(std::uint8_t* row, int freeNumber) const
{
    PDT_1343E_ADDRESS_MAP_ROW_DATA& r = AddressRow(row);
    r.first_choice = 1;
    r.second_choice = 1;
    r.values[0] = 1;
    r.values[1] = 1;
    r.values[2] = static_cast<std::uint16_t>(freeNumber);
}
