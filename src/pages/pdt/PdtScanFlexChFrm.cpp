/*
 * Shows the flexible channel table of the scan settings as a grid, one row per listed record, and
 * writes the grid back. A kept edit passes from CommitCell through ValidateCellText and
 * FlexChRules::CheckCell into the cell and stays in the grid until StoreControls rebuilds the
 * table from it. Adding and deleting a record change the table at once. The index column ties each
 * row to its record's 1-based place, while m_used and m_count track which places are listed; these
 * three must change together.
 */
#include "pages/pdt/PdtScanFlexChFrm.h"
#include "common/FixedText.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"
#include "pages/channels/AnaChanEditDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <iterator>

using Form::Lang;

namespace FlexChRules {

// Reads the leading digits only and stops at the first other character: "12a" gives 12, while "",
// "-5" and " 5" give 0. Callers therefore treat 0 as "no number".
int Number(const QString& text)
{
    std::int64_t v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Capping at 1000000000 on every digit keeps the next multiplication far inside 64 bits
        // and the result inside int, however long the text is.
        v = std::min<std::int64_t>(v * 10 + (c.unicode() - u'0'), 1000000000);
    }
    return static_cast<int>(v);
}

// Returns the text the cell ends with, never an error: a refused entry comes back as the old text
// or as a limited value. The column numbers are those of the grid.
QString CheckCell(int col, const QString& typed, const QString& old, const std::vector<int>& otherChannels)
{
    switch (col) {
    case 1: {
        const int v = Number(typed);
        // Zero, a number above kMaxChannel or one that another row already holds leaves the cell
        // as it was.
        if (v == 0 || v > kMaxChannel || std::find(otherChannels.begin(), otherChannels.end(), v) != otherChannels.end())
            return old;
        return typed;
    }
    case 5:
        // Too large a value is limited, not refused: "5000" becomes "4095", while "4095" stays as
        // typed.
        return Number(typed) > 4095 ? QStringLiteral("4095") : typed;
    case 6: {
        // An entry that reads as 0 falls back to the old number. The result is padded to three
        // digits, so "7" is shown as "007".
        const int v = Number(typed) == 0 ? Number(old) : Number(typed);
        return QString::asprintf("%03d", v);
    }
    default:
        return typed;
    }
}

// The result indexes kTypeTexts, so it has to stay within 0 to 2. A stored 3 shows as item 0, and
// the next store then writes 0.
int TypeItem(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }

// Turns a cell's MHz text into Hz: "145.0125" times 1000000 gives 145012500. The clamp keeps the
// cast to 32 bits from wrapping.
std::uint32_t CellHz(const QString& text)
{
    const std::int64_t hz = NumberText::ScaleToUnits(NumberText::LeadingDecimal(text), 1000000);
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(hz, 0, 0xFFFFFFFFLL));
}

} // namespace FlexChRules

namespace {

constexpr int kRowTwips = 320;
// Column 8 has width 0: it carries the record's place for the code and is not meant to be seen.
constexpr int kWidths[CPdtScanFlexChFrm::kCols] = {500, 1100, 1400, 1400, 1600, 1400, 1600, 1800, 0};
constexpr int kTypeTexts[3] = {TextId::PdtFlexType0, TextId::PdtFlexType1, TextId::PdtFlexType2};

// Gives the first record of the table, or null without machine data. ShowRecordRow and
// SetRecordDefaults use the pointer unchecked, so their callers must have tested it.
PDT_FLEX_CHANNEL_DATA* Table()
{
    return g_pMachineData != nullptr ? g_pMachineData->m_PdtScanSettings.flexible_channels : nullptr;
}

QStringList TypeItems()
{
    return {Lang(kTypeTexts[0]), Lang(kTypeTexts[1]), Lang(kTypeTexts[2])};
}

// A frequency cell: the channel editors' rule (empty gives the band minimum,
// else clamped to the band, six decimals). A number cut short by its reading
// is refused: the message, and the cell keeps its text (old).
QString ClampFrequency(const QString& text, const QString& old)
{
    if (!NumberText::TypedDecimal(text)) {
        ShowMessage(NumberText::TypedDecimalRefusal(text, TextId::TypedFrequencyUnreadable));
        return old;
    }
    // The clamping rule works on a line edit, so a temporary one carries the text through it and
    // is never shown.
    QLineEdit box(text);
    ChanEdit::ClampFrequencyText(&box);
    return box.text();
}

} // namespace

CPdtScanFlexChFrm::CPdtScanFlexChFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CPdtScanFlexChFrm"));
}

void CPdtScanFlexChFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavFlexibleChannels);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_PdtScanSettings.flexible_channels);
    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);

    QPushButton* add = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* remove = MakeButton(kIdDelete, TextId::ListTakeOut);
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    LayOutGridPage(nullptr, m_grid, {add, remove}, {help, MakeCloseButton(kIdClose, TextId::AboutOk)});

    // InitGrid has to come first: FillGrid relies on the two rows it sets and only adds rows from
    // there.
    InitGrid();
    FillGrid();
    SelectRow(1);
}

void CPdtScanFlexChFrm::InitGrid()
{
    m_grid->SetRows(2);
    m_grid->SetCols(kCols);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, kWidths, kCols);
    m_grid->SetRowHeight(0, kRowTwips);
    m_grid->SetRowHeight(1, kRowTwips);
    const int headers[kCols - 1] = {TextId::GridColRowNumber, TextId::EdRowLabel,      TextId::PdtColRxFrequency,
                                    TextId::PdtColTxFrequency, TextId::PdtFlexColType, TextId::PdtFlexColValue,
                                    TextId::PdtFlexColCode,    TextId::PdtFlexColName};
    for (int c = 0; c < kCols - 1; ++c)
        m_grid->SetTextMatrix(0, c, Lang(headers[c]));
}

// Lists records in table order without gaps. With places 1 and 3 in use, they fill rows 1 and 2,
// m_used is set at 0 and 2, and m_count ends at 2.
void CPdtScanFlexChFrm::FillGrid()
{
    m_count = 0;
    m_used.fill(false);
    const PDT_FLEX_CHANNEL_DATA* table = Table();
    if (table == nullptr)
        return;
    for (int p = 1; p <= FlexChRules::kCapacity; ++p) {
        const PDT_FLEX_CHANNEL_DATA& rec = table[p - 1];
        if (rec.value < 1 || rec.value > FlexChRules::kCapacity || rec.slot_number == 0)
            continue;
        const int row = m_count + 1;
        if (row >= m_grid->Rows())
            m_grid->SetRows(row + 1);
        // The row shows and keeps the record of its place: the index a
        // record holds names that place only in a table in order.
        ShowRecordRow(p, row);
        ++m_count;
        m_used[static_cast<std::size_t>(p - 1)] = true;
    }
}

// Copies the record at the 1-based place index into the given row, which must already exist.
// StoreControls reads the same columns back, tx_frequency from 2 and rx_frequency from 3, so a
// change of column has to be made in both.
void CPdtScanFlexChFrm::ShowRecordRow(int index, int row)
{
    const PDT_FLEX_CHANNEL_DATA& rec = Table()[index - 1];
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, 1, QString::number(rec.slot_number));
    m_grid->SetTextMatrix(row, 2, PageHelpers::HzFrequencyText(rec.tx_frequency));
    m_grid->SetTextMatrix(row, 3, PageHelpers::HzFrequencyText(rec.rx_frequency));
    m_grid->SetTextMatrix(row, 4, Lang(kTypeTexts[FlexChRules::TypeItem(rec.selection)]));
    m_grid->SetTextMatrix(row, 5, QString::number(rec.number1));
    m_grid->SetTextMatrix(row, 6, QString::asprintf("%03d", rec.number2));
    m_grid->SetTextMatrix(row, 7, PageHelpers::RecordName(rec.name));
    m_grid->SetTextMatrix(row, kIndexCol, QString::number(index));
}

void CPdtScanFlexChFrm::SelectRow(int row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(0);
    m_grid->SetColSel(kCols - 1);
}

// Gives the grid row for a record at this place: the used places before it plus one. This keeps
// the rows in table order.
int CPdtScanFlexChFrm::CountUsedBefore(int position) const
{
    int n = 0;
    for (int p = 1; p < position; ++p)
        n += m_used[static_cast<std::size_t>(p - 1)] ? 1 : 0;
    return n + 1;
}

void CPdtScanFlexChFrm::OnAdd()
{
    if (Table() == nullptr)
        return;
    const QString full = Lang(TextId::PdtRecordsFull).replace(QStringLiteral("%d"), QString::number(FlexChRules::kCapacity));
    if (m_count >= FlexChRules::kCapacity) {
        ShowMessage(full);
        return;
    }
    // The lowest free place is taken, so a deleted record's gap is filled first. With places 1, 2
    // and 4 used, p becomes 3 and the new row goes in at 3, ahead of place 4.
    int p = 1;
    while (p <= FlexChRules::kCapacity && m_used[static_cast<std::size_t>(p - 1)])
        ++p;
    const int row = CountUsedBefore(p);
    // An open editor belongs to a row number that the insertion may shift, so it is closed first.
    m_editors->HideAll();
    // With no record listed the grid's one empty row takes the record.
    if (m_count > 0 && !GridInsertRowAt(m_grid, FlexChRules::kCapacity, row)) {
        ShowMessage(full);
        return;
    }
    // Set only after the row exists: a failed insertion returns above with m_used, m_count and the
    // table untouched.
    m_used[static_cast<std::size_t>(p - 1)] = true;
    // The record must be filled before ShowRecordRow, which reads it back from the table.
    SetRecordDefaults(p);
    m_grid->SetRedraw(false);
    ShowRecordRow(p, row);
    const int last = m_grid->Rows() - 1;
    SelectRow(last);
    m_grid->SetTopRow(last);
    m_grid->SetRedraw(true);
    ++m_count;
}

void CPdtScanFlexChFrm::SetRecordDefaults(int index)
{
    PDT_FLEX_CHANNEL_DATA& rec = Table()[index - 1];
    std::memset(&rec, 0xFF, sizeof rec);
    // Free numbers are searched in the grid, not in the table, so numbers typed but not yet stored
    // count as taken.
    const int n = std::max(1, GridFindFreeNumber(m_grid, 1, 1));
    // Each channel number moves both frequencies by 12.5 kHz. Number 1 gives a step of 25000 Hz,
    // so rx_frequency lies 25 kHz above the radio's minimum and tx_frequency 10 MHz above that.
    const std::uint32_t step = 12500u * static_cast<std::uint32_t>(n + 1);
    rec.slot_number = static_cast<std::uint16_t>(n);
    // FillGrid lists a record only when this is within 1 to kCapacity; the 0xFF fill alone would
    // leave it unlisted.
    rec.value = static_cast<std::uint16_t>(index);
    rec.tx_frequency = PageHelpers::MhzToHz10(g_dRadioMinRxFreq + 10) + step;
    rec.rx_frequency = PageHelpers::MhzToHz10(g_dRadioMinRxFreq) + step;
    rec.selection = 0;
    rec.number1 = static_cast<std::uint16_t>(std::max(1, GridFindFreeNumber(m_grid, 5, 1)));
    rec.number2 = static_cast<std::uint16_t>(std::max(1, GridFindFreeNumber(m_grid, 6, 1)));
    fixed_text::Write(rec.name, u"", fixed_text::Pad::MarkThenFree);
}

void CPdtScanFlexChFrm::OnDelete()
{
    const int row = m_grid->Row();
    // The last remaining record cannot be deleted, so at least one record row is left to select
    // afterwards.
    if (m_count < 2 || row < 1 || row >= m_grid->Rows())
        return;
    // The place has to be read before RemoveItem takes the row and its index cell away.
    const int index = FlexChRules::Number(m_grid->TextMatrix(row, kIndexCol));
    if (index < 1 || index > FlexChRules::kCapacity)
        return;
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(row);
    // The row that moves up is selected, or the new last row if the last one was deleted: removing
    // row 5 of 5 selects row 4.
    SelectRow(std::min(row, m_grid->Rows() - 1));
    m_grid->SetTopRow(std::min(row, m_grid->Rows() - 1));
    PDT_FLEX_CHANNEL_DATA* table = Table();
    std::memset(&table[index - 1], 0xFF, sizeof table[index - 1]);
    // The record's position is free again.
    m_used[static_cast<std::size_t>(index - 1)] = false;
    --m_count;
}

void CPdtScanFlexChFrm::OnGridClick(int row, int col)
{
    col = TakeFirstCellClick(row, col);
    if (col == 0)
        return;
    // The last argument of OpenText limits the typed length. The 16 for the name matches the 16
    // characters StoreControls keeps.
    switch (col) {
    case 1:
    case 5: m_editors->OpenText(row, col, u"", 4); break;
    case 2:
    case 3: m_editors->OpenText(row, col, u"", 10); break;
    case 6: m_editors->OpenText(row, col, u"", 3); break;
    case 7: m_editors->OpenText(row, col, u"", 16); break;
    case 4: m_editors->OpenList(row, col, TypeItems()); break;
    default: m_editors->HideAll(); break;
    }
}

QString CPdtScanFlexChFrm::ValidateCellText(int row, int col, const QString& text) const
{
    const QString old = m_grid->TextMatrix(row, col);
    switch (col) {
    case 2: return ClampFrequency(text, old);
    // Column 3 may be left empty, which StoreControls writes as frequency 0. An empty column 2
    // gets the band minimum instead.
    case 3: return text.trimmed().isEmpty() ? QString() : ClampFrequency(text, old);
    default: break;
    }
    std::vector<int> others;
    if (col == 1) {
        // The row's own number is left out, so only other rows can make an entry a duplicate. Rows
        // without a number are skipped.
        for (int r = 1; r < m_grid->Rows(); ++r)
            if (r != row && !m_grid->TextMatrix(r, 1).isEmpty())
                others.push_back(FlexChRules::Number(m_grid->TextMatrix(r, 1)));
    }
    return FlexChRules::CheckCell(col, text, old, others);
}

// Returns true even for refused text, because ValidateCellText has already put the old or a
// limited value in its place. Column 0 and the index column are never written here.
bool CPdtScanFlexChFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    if (row < 1 || row >= m_grid->Rows() || commit.col < 1 || commit.col >= kIndexCol)
        return true;
    if (commit.editor == CGridCellEditors::Editor::List) {
        m_grid->SetTextMatrix(row, commit.col, commit.text);
        m_editors->HideAll();
        return true;
    }
    m_grid->SetTextMatrix(row, commit.col, ValidateCellText(row, commit.col, commit.text));
    return true;
}

void CPdtScanFlexChFrm::StoreControls()
{
    PDT_FLEX_CHANNEL_DATA* table = Table();
    if (table == nullptr || m_grid == nullptr || !HasTrunkingTables())
        return;
    // The whole table is written from the grid at every store, a visit's
    // included: every record 0xFF, then each listed row into the record of
    // its place, with that place as its index, the frequencies cut to whole
    // Hz as the cells show them and the type the cell's text names (a type
    // no text names shows as the first). A record the grid does not list
    // (channel number 0, an index outside the table) is so cleared: the
    // radio cannot use it and the page cannot show it.
    PDT_FLEX_CHANNEL_DATA shown[FlexChRules::kCapacity];
    std::memset(shown, 0xFF, sizeof shown);
    const QString type0 = Lang(kTypeTexts[0]);
    const QString type1 = Lang(kTypeTexts[1]);
    for (int r = 1; r < m_grid->Rows(); ++r) {
        const int k = FlexChRules::Number(m_grid->TextMatrix(r, kIndexCol));
        // The empty row of a grid without records has no index text, which reads as 0, so it is
        // skipped.
        if (k < 1 || k > FlexChRules::kCapacity)
            continue;
        PDT_FLEX_CHANNEL_DATA& rec = shown[k - 1];
        rec.slot_number = static_cast<std::uint16_t>(FlexChRules::Number(m_grid->TextMatrix(r, 1)));
        rec.tx_frequency = FlexChRules::CellHz(m_grid->TextMatrix(r, 2));
        const QString second = m_grid->TextMatrix(r, 3);
        rec.rx_frequency = second.trimmed().isEmpty() ? 0u : FlexChRules::CellHz(second);
        const QString type = m_grid->TextMatrix(r, 4);
        // Any text other than the first two is stored as 2. This relies on ShowRecordRow and the
        // list offering only the three type texts.
        rec.selection = type == type0 ? 0 : type == type1 ? 1 : 2;
        rec.number1 = static_cast<std::uint16_t>(FlexChRules::Number(m_grid->TextMatrix(r, 5)));
        rec.number2 = static_cast<std::uint16_t>(FlexChRules::Number(m_grid->TextMatrix(r, 6)));
        fixed_text::Write(rec.name, m_grid->TextMatrix(r, 7).left(16).toStdU16String(), fixed_text::Pad::MarkThenFree,
                          16);
        rec.value = static_cast<std::uint16_t>(k);
    }
    static_assert(sizeof shown == sizeof(PDT_SCAN_SETTINGS_DATA::flexible_channels), "the flexible channel table");
    // The table is written only when a byte differs, so a visit without changes leaves it alone.
    if (std::memcmp(shown, table, sizeof shown) != 0)
        std::memcpy(table, shown, sizeof shown);
}
