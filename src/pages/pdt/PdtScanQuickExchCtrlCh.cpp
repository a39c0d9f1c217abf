/*
 * Edits a fixed table of channel records through a grid in which row r stands for record r - 1.
 * Show turns a record into four cell texts when the page loads, Commit works out the whole row
 * after one cell is typed, and Store turns the texts back into record fields. Between loading and
 * storing, the grid texts alone hold the edits: CommitCell changes the grid and leaves the table
 * untouched until StoreControls runs. The rules work on plain values without the grid, and the
 * page methods move texts between grid and table.
 */
#include "pages/pdt/PdtScanQuickExchCtrlCh.h"

#include "common/FixedText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/pdt/PdtScanFlexChFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <cstring>

using Form::Lang;

namespace QuickSwitchRules {

// Text without leading digits gives 0, which the clamps in Commit turn into 1.
int Number(const QString& text) { return FlexChRules::Number(text); }

// Takes the row by value and returns the changed copy, since one typed cell can alter its
// neighbours. Emptying column 1 clears the row; emptying another column leaves the row as it was.
ROW_CELLS Commit(ROW_CELLS cells, int col, const QString& text)
{
    if (text.isEmpty()) {
        if (col == 1)
            cells = {};
        return cells;
    }
    switch (col) {
    case 1: {
        // Out-of-range input is pulled to the nearest limit: "0" becomes 1 and "5000" becomes
        // 3200.
        const QString v = QString::number(std::clamp(Number(text), 1, 3200));
        cells[0] = v;
        // Only empty cells get defaults, so renumbering a filled row keeps its code, value and
        // name. Typing 12 into an empty row gives "12", "012", "12", "12".
        if (cells[1].isEmpty())
            cells[1] = QString::asprintf("%03d", v.toInt());
        if (cells[2].isEmpty())
            cells[2] = v;
        if (cells[3].isEmpty())
            cells[3] = v;
        break;
    }
    case 2: cells[1] = QString::asprintf("%03d", std::clamp(Number(text), 1, 999)); break;
    case 3: {
        int v = Number(text);
        // An out-of-range value falls back to the row's channel number instead of a limit: on
        // channel 12, "5000" gives "12".
        if (v < 1 || v > 4095)
            v = Number(cells[0]);
        cells[2] = QString::number(v);
        break;
    }
    case 4: cells[3] = text; break;
    default: break;
    }
    return cells;
}

ROW_CELLS Show(const PDT_QUICK_SWITCH_CHANNEL_DATA& record)
{
    ROW_CELLS cells;
    if (record.channel_number == 0xFFFF)
        return cells;
    const QString channel = QString::number(record.channel_number);
    cells[0] = channel;
    // Without a code, the value and name stay empty too, so the next Store writes 0xFFFF and 0xFF
    // bytes over them.
    if (record.code == 0xFFFF)
        return cells;
    cells[1] = QString::asprintf("%03d", record.code);
    // The substitutes shown here and for an empty name become real data at the next Store.
    cells[2] = record.value <= 4095 ? QString::number(record.value) : channel;
    const QString name = QStringView(fixed_text::View(record.name, fixed_text::End::ZeroOrFree)).toString();
    cells[3] = name.isEmpty() ? channel : name;
    return cells;
}

void Store(const ROW_CELLS& cells, PDT_QUICK_SWITCH_CHANNEL_DATA& record)
{
    // An empty cell is stored as 0xFFFF, the mark that Show reads back as empty.
    const auto word = [](const QString& cell) {
        return cell.isEmpty() ? std::uint16_t{0xFFFF} : static_cast<std::uint16_t>(Number(cell));
    };
    record.channel_number = word(cells[0]);
    record.code = word(cells[1]);
    record.value = word(cells[2]);
    // The name is addressed through the whole record because a full name's terminator lies beyond
    // the name field.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    constexpr std::size_t kName = offsetof(PDT_QUICK_SWITCH_CHANNEL_DATA, name);
    if (cells[3].isEmpty()) {
        std::memset(bytes + kName, 0xFF, sizeof record.name);
        return;
    }
    // The name and its terminator from byte 6; five units put it on bytes 16-17.
    std::u16string units = cells[3].left(5).toStdU16String();
    units.push_back(0);
    // Copies only the units in use: "AB" writes 6 bytes, and the bytes behind its terminator keep
    // their old content.
    std::memcpy(bytes + kName, units.data(), units.size() * sizeof(char16_t));
}

} // namespace QuickSwitchRules

namespace {

constexpr int kWidths[5] = {500, 1800, 1800, 1200, 1800};

// Points into the global machine data, or is null when there is none; loading and storing then do
// nothing.
PDT_QUICK_SWITCH_CHANNEL_DATA* Table()
{
    return g_pMachineData != nullptr ? g_pMachineData->m_PdtDialTables.quick_switch_channels : nullptr;
}

} // namespace

CPdtScanQuickExchCtrlCh::CPdtScanQuickExchCtrlCh(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CPdtScanQuickExchCtrlCh"));
}

void CPdtScanQuickExchCtrlCh::OnInitialUpdate()
{
    SetCaptionText(TextId::PdtQuickCaption);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_PdtDialTables.quick_switch_channels);
    MakePageGrid(kIdGrid, kIdEdit, 0);

    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    LayOutGridPage(nullptr, m_grid, {PageHelpers::MakeMemoryOnlyNotice(this)},
                   {MakeCloseButton(kIdClose, TextId::AboutOk), help});

    // InitGrid must come first, as it creates the rows and columns that LoadControls fills.
    InitGrid();
    LoadControls();
}

void CPdtScanQuickExchCtrlCh::InitGrid()
{
    m_grid->SetRows(QuickSwitchRules::kRows + 1);
    m_grid->SetCols(5);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, kWidths, 5);
    m_grid->SetRowHeight(0, 320);
    for (int r = 1; r <= QuickSwitchRules::kRows; ++r) {
        m_grid->SetRowHeight(r, 300);
        m_grid->SetTextMatrix(r, 0, QString::number(r));
    }
    const int headers[5] = {TextId::PdtQuickColNumber, TextId::PdtQuickColChannel, TextId::PdtQuickColCode,
                            TextId::PdtNetSystemCode, TextId::CsvChanColName};
    for (int c = 0; c < 5; ++c)
        m_grid->SetTextMatrix(0, c, Lang(headers[c]));
}

void CPdtScanQuickExchCtrlCh::LoadControls()
{
    const PDT_QUICK_SWITCH_CHANNEL_DATA* table = Table();
    if (table == nullptr)
        return;
    for (int r = 1; r <= QuickSwitchRules::kRows; ++r) {
        const QuickSwitchRules::ROW_CELLS cells = QuickSwitchRules::Show(table[r - 1]);
        for (int c = 0; c < 4; ++c)
            m_grid->SetTextMatrix(r, c + 1, cells[static_cast<std::size_t>(c)]);
    }
}

void CPdtScanQuickExchCtrlCh::OnGridClick(int row, int col)
{
    // A record is made through its channel number first.
    col = TakeFirstCellClick(row, col);
    if (col == 0)
        return;
    if (col >= 1 && col <= 3)
        m_editors->OpenText(row, col, u"0123456789", 4);
    else if (col == 4)
        m_editors->OpenText(row, col, u"", 5);
}

bool CPdtScanQuickExchCtrlCh::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    if (row < 1 || row > QuickSwitchRules::kRows || commit.col < 1 || commit.col > 4)
        return true;
    QuickSwitchRules::ROW_CELLS cells;
    for (int c = 0; c < 4; ++c)
        cells[static_cast<std::size_t>(c)] = m_grid->TextMatrix(row, c + 1);
    // The rules need the whole row, and all four cells are written back because a channel number
    // can fill or clear the others.
    cells = QuickSwitchRules::Commit(cells, commit.col, commit.text);
    for (int c = 0; c < 4; ++c)
        m_grid->SetTextMatrix(row, c + 1, cells[static_cast<std::size_t>(c)]);
    return true;
}

// Rewrites all 32 records, edited or not, so an empty row marks its record as empty.
void CPdtScanQuickExchCtrlCh::StoreControls()
{
    PDT_QUICK_SWITCH_CHANNEL_DATA* table = Table();
    if (table == nullptr || m_grid == nullptr)
        return;
    for (int r = 1; r <= QuickSwitchRules::kRows; ++r) {
        QuickSwitchRules::ROW_CELLS cells;
        for (int c = 0; c < 4; ++c)
            cells[static_cast<std::size_t>(c)] = m_grid->TextMatrix(r, c + 1);
        QuickSwitchRules::Store(cells, table[r - 1]);
    }
}
