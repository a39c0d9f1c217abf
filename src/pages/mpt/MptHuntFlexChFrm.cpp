/*
 * Shows the flexible hunt table in a grid, one row per range, and writes it back from the cell
 * texts. FillGrid turns the used records into rows through RowTexts; a click opens an editor, and
 * CommitCell tidies the entry before StoreGrid rewrites the table. A store reads the cells and not
 * the old records, so step and tone texts have to read back to the values they came from. OnAdd
 * starts a range from the row above it, and OnDelete moves the following range up to close the
 * gap. MakePageGrid, SetupGrid and FillGrid have to run in that order.
 */
#include "pages/mpt/MptHuntFlexChFrm.h"

#include "common/Globals.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/QtCombox.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

using Form::Lang;

namespace MptFlexRules {

namespace {
// The leading decimal number of a text, either separator; 0 when none.
double ReadDecimal(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.' || (end == 0 && (t[end] == u'-' || t[end] == u'+'))))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

// The index is not limited to the listed steps: a byte of 20 still gets a text, 30.00, which
// StepIndex reads back as 20.
QString StepText(int index) { return QString::number(5.0 + 1.25 * index, 'f', 2); }

// Multiples of 1.25 are exact in binary, so truncating loses nothing for a text from StepText:
// "10.00" gives 5 / 1.25 = 4.
std::uint8_t StepIndex(const QString& text)
{
    const double steps = (ReadDecimal(text) - 5.0) / 1.25;
    return static_cast<std::uint8_t>(static_cast<int>(steps) & 0xFF);
}

QString ToneText(int tenths, const QString& off)
{
    return tenths == 0 ? off : QString::number(tenths / 10.0, 'f', 1);
}

// Rounding is needed because a tenth has no exact binary form; cutting off could lose one. "67.0"
// gives 670, and the clamp keeps the result within 16 bits.
std::uint16_t ToneValue(const QString& text, const QString& off)
{
    if (text == off)
        return 0;
    const double tenths = std::round(ReadDecimal(text) * 10.0);
    return static_cast<std::uint16_t>(std::clamp(tenths, 0.0, 65535.0));
}

// The off text has to be caught before the limits, because a word reads as 0 and would become
// 67.0. "300" gives "254.1" and "88,54" gives "88.5".
QString ClampTone(const QString& text, const QString& off)
{
    if (text == off)
        return text;
    const double hz = ReadDecimal(text);
    if (hz > 254.1)
        return QStringLiteral("254.1");
    if (hz < 67.0)
        return QStringLiteral("67.0");
    return QString::number(hz, 'f', 1);
}

// minMhz must not exceed maxMhz, as std::clamp requires. With a band of 136 to 174, "200" gives
// 174 MHz, and a text without a number reads as 0 and gives 136 MHz.
QString FrequencyCell(const QString& text, bool keepEmpty, double minMhz, double maxMhz)
{
    if (text.trimmed().isEmpty())
        return keepEmpty ? QString() : PageHelpers::FormatMHz(minMhz);
    // The frequency the record keeps (whole 10 Hz), so the cell shows what
    // is stored.
    const std::uint32_t hz = PageHelpers::MhzToHz10(std::clamp(ReadDecimal(text), minMhz, maxMhz));
    return PageHelpers::FormatMHz(hz / 1000000.0);
}

// Both ends are included. With first 1 and nextFirst 3 the list is 1, 2, 3; choosing the 3 takes
// that channel from the next row, which CommitCell then adjusts. On the last row nextFirst is
// ignored.
QStringList ChannelEntries(int first, int nextFirst, bool lastRow)
{
    const int last = lastRow ? kHighestChannel : nextFirst;
    QStringList entries;
    for (int c = first; c <= last; ++c)
        entries << QString::number(c);
    return entries;
}

// After a range ending at 20 the new one is 21 to 22, and previousLast 0 gives 1 to 2. The record
// is left untouched when the result is false.
bool InitNewRecord(MPT_FLEX_CHANNEL_DATA& record, int n, int previousLast, std::uint32_t lowestHz)
{
    if (previousLast >= kHighestChannel)
        return false;
    // Fills the record as StoreGrid fills the table, so that a byte not assigned below is 0xFF in
    // both.
    std::memset(&record, 0xFF, sizeof record);
    record.row_number = static_cast<std::uint8_t>(n);
    record.first_channel = static_cast<std::uint16_t>(previousLast + 1);
    record.last_channel = static_cast<std::uint16_t>(previousLast + 2);
    record.frequency1 = lowestHz;
    record.frequency2 = lowestHz;
    // Index 4 is the step 10.00; the flags of 1 mean wide and the tone of 670 is 67.0 Hz.
    record.step1 = 4;
    record.step2 = 4;
    record.flag1 = 1;
    record.flag2 = 1;
    record.tone = 670;
    return true;
}

} // namespace MptFlexRules

namespace {
namespace R = MptFlexRules;
constexpr int kRowTwips = 320;
constexpr int kWidths[CMptHuntFlexChFrm::kCols] = {800, 1100, 1100, 1400, 1600, 1200, 1400, 1600, 1200, 1400};
// Column 0 holds the row number. These positions serve the grid, RowTexts and StoreGrid alike, and
// kWidths and the header text ids follow the same order.
constexpr int kColFirst = 1;
constexpr int kColLast = 2;
constexpr int kColFreq1 = 3;
constexpr int kColStep1 = 4;
constexpr int kColBand1 = 5;
constexpr int kColFreq2 = 6;
constexpr int kColStep2 = 7;
constexpr int kColBand2 = 8;
constexpr int kColTone = 9;

// Null while there is no machine data, so callers test the result before using it.
MPT_FLEX_CHANNEL_DATA* Table()
{
    return g_pMachineData != nullptr ? g_pMachineData->m_MptWork.flexible_hunt : nullptr;
}

// A record filled with 0xFF has row number 255 and therefore counts as unused.
bool IsUsed(const MPT_FLEX_CHANNEL_DATA& r) { return r.row_number >= 1 && r.row_number <= R::kRows; }
} // namespace

CMptHuntFlexChFrm::CMptHuntFlexChFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CMptHuntFlexChFrm"));
}

void CMptHuntFlexChFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavFlexibleChannels);
    if (Table() != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.flexible_hunt);
    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);
    m_editors->ToneEditor()->setObjectName(QString::number(kIdTone));
    m_editors->SetEditorOffsets(QPoint(0, 4), QPoint(0, -1));
    // A list shows the entry of its cell, none for a value it lacks (a step
    // or a last channel from a file), so that leaving it as shown keeps it.
    m_editors->SetListMatch(true, -1);

    QPushButton* add = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* del = MakeButton(kIdDelete, TextId::ListTakeOut);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
    QPushButton* close = MakeCloseButton(kIdClose, TextId::AboutOk);
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    LayOutGridPage(nullptr, m_grid, {add, del}, {close, help});

    // The columns have to exist before FillGrid writes cells. Row 0 is the header, so more than
    // one row means there is a range to select.
    SetupGrid();
    FillGrid();
    if (m_grid->Rows() > 1)
        SelectRow(1);
}

void CMptHuntFlexChFrm::SetupGrid()
{
    m_grid->SetCols(kCols);
    m_grid->SetFixedRows(1);
    // The row number and the first channel are fixed columns: a first channel is never typed but
    // follows from the neighbouring ranges.
    m_grid->SetFixedCols(2);
    m_grid->SetRowHeight(0, kRowTwips);
    GridCenterColumns(m_grid, kWidths, kCols);
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    // Column 1 takes MptFlexColFirst itself, so the header text ids must be consecutive and in
    // column order.
    for (int c = 1; c < kCols; ++c)
        m_grid->SetTextMatrix(0, c, Lang(TextId::MptFlexColFirst + c - 1));
}

// Unused records are skipped and the rest move together: with slots 0 and 2 in use, they become
// rows 1 and 2. The next StoreGrid then writes them to slots 0 and 1.
void CMptHuntFlexChFrm::FillGrid()
{
    const MPT_FLEX_CHANNEL_DATA* table = Table();
    if (table == nullptr)
        return;
    m_grid->SetRows(1);
    m_nCount = 0;
    for (int k = 0; k < R::kRows; ++k) {
        if (!IsUsed(table[k]))
            continue;
        // The record in use itself: its row number names its place only
        // when the table is in order.
        m_grid->SetRows(m_nCount + 2);
        FillRow(table[k], m_nCount + 1);
        ++m_nCount;
    }
}

QStringList CMptHuntFlexChFrm::RowTexts(const MPT_FLEX_CHANNEL_DATA& r) const
{
    const QString wide = Lang(TextId::TestModeWide);
    const QString narrow = Lang(TextId::TestModeNarrow);
    // Entry 0 stays empty, since FillRow writes the row number itself.
    QStringList texts(kCols);
    texts[kColFirst] = QString::number(r.first_channel);
    texts[kColLast] = QString::number(r.last_channel);
    // A frequency shows in whole 10 Hz, as the store writes it.
    const auto mhz = [](std::uint32_t hz) { return PageHelpers::FormatMHz(PageHelpers::MhzToHz10(hz / 1e6) / 1e6); };
    texts[kColFreq1] = mhz(r.frequency1);
    texts[kColFreq2] = mhz(r.frequency2);
    texts[kColStep1] = R::StepText(r.step1);
    texts[kColStep2] = R::StepText(r.step2);
    // Any flag other than 0 shows as wide, and StoreGrid then writes it as 1.
    texts[kColBand1] = r.flag1 == 0 ? narrow : wide;
    texts[kColBand2] = r.flag2 == 0 ? narrow : wide;
    texts[kColTone] = R::ToneText(r.tone, Lang(TextId::ToneOff));
    return texts;
}

void CMptHuntFlexChFrm::FillRow(const MPT_FLEX_CHANNEL_DATA& r, int row)
{
    m_grid->SetRowHeight(row, kRowTwips);
    // The number comes from the place in the grid and not from the record's row_number, which may
    // differ in a table that is out of order.
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    const QStringList texts = RowTexts(r);
    for (int c = kColFirst; c < kCols; ++c)
        m_grid->SetTextMatrix(row, c, texts[c]);
}

// A text that is no number reads as 0.
int CMptHuntFlexChFrm::CellNumber(int row, int col) const
{
    // The header row reads as 0, so that the first row starts at 1.
    return row <= 0 ? 0 : m_grid->TextMatrix(row, col).toInt();
}

// Selects from the first column that is not fixed to the last one; a row outside the data rows is
// ignored.
void CMptHuntFlexChFrm::SelectRow(int row)
{
    if (row <= 0 || row >= m_grid->Rows())
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(m_grid->FixedCols());
    m_grid->SetTopRow(row);
    m_grid->SetColSel(kCols - 1);
}

void CMptHuntFlexChFrm::OnGridClick(int row, int col)
{
    if (HideOnFixedCell(m_editors.get(), row, col) || row >= m_grid->Rows() || col < kColLast)
        return;
    // The open editor is committed before anything is read for the new one, because a committed
    // last channel can change the first channel of the next row, and the list below is built from
    // such cells. A refused commit ends the click.
    if (!m_editors->CommitOpen())
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    switch (col) {
    case kColFreq1:
    case kColFreq2:
        m_editors->OpenText(row, col, u"", 10);
        break;
    case kColLast: {
        const bool last = row == m_grid->Rows() - 1;
        m_editors->OpenList(row, col,
                            R::ChannelEntries(CellNumber(row, kColFirst), last ? 0 : CellNumber(row + 1, kColFirst),
                                              last));
        break;
    }
    case kColTone:
        m_editors->OpenTone(row, col, 0);
        break;
    case kColStep1:
    case kColStep2: {
        QStringList steps;
        for (int k = 0; k <= 16; ++k)
            steps << R::StepText(k);
        m_editors->OpenList(row, col, steps);
        break;
    }
    // What remains are the two bandwidth columns.
    default:
        m_editors->OpenList(row, col, {Lang(TextId::TestModeNarrow), Lang(TextId::TestModeWide)});
        break;
    }
}

bool CMptHuntFlexChFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    const int col = commit.col;
    m_editors->HideAll();
    if (row < 1 || row >= m_grid->Rows())
        return true;
    QString text;
    switch (commit.editor) {
    case CGridCellEditors::Editor::Text:
        text = R::FrequencyCell(commit.text, col == kColFreq2, g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
        break;
    case CGridCellEditors::Editor::Tone:
        text = R::ClampTone(commit.text, Lang(TextId::ToneOff));
        break;
    case CGridCellEditors::Editor::List:
        text = commit.text;
        break;
    default:
        return true;
    }
    // A cell entered again as it shows is no edit: nothing is written now
    // (the next store writes the table as its rows show it).
    if (text == m_grid->TextMatrix(row, col))
        return true;
    switch (commit.editor) {
    case CGridCellEditors::Editor::Text:
    case CGridCellEditors::Editor::Tone:
        m_grid->SetTextMatrix(row, col, text);
        break;
    case CGridCellEditors::Editor::List:
        m_grid->SetTextMatrix(row, col, commit.text);
        // A last channel at the next range's first channel shrinks the next
        // range to its last channel.
        if (col == kColLast && row < m_grid->Rows() - 1
            && m_grid->TextMatrix(row + 1, kColFirst) == commit.text)
            m_grid->SetTextMatrix(row + 1, kColFirst, m_grid->TextMatrix(row + 1, kColLast));
        break;
    default:
        return true;
    }
    StoreGrid();
    return true;
}

void CMptHuntFlexChFrm::OnAdd()
{
    MPT_FLEX_CHANNEL_DATA* table = Table();
    if (table == nullptr || !m_editors->CommitOpen())
        return;
    // The header counts as a row, so n is both the index of the new row and one more than the
    // number of ranges.
    const int n = m_grid->Rows();
    if (n - 1 >= R::kRows) {
        ShowMessage(Lang(TextId::MptFlexTableFull).replace(QStringLiteral("%d"), QString::number(R::kRows)));
        return;
    }
    MPT_FLEX_CHANNEL_DATA record;
    // The record is prepared before a row is inserted, so that a refusal leaves the grid as it
    // was. For the first range, row 0 reads as 0 and the channels start at 1.
    if (!R::InitNewRecord(record, n, CellNumber(n - 1, kColLast), PageHelpers::MhzToHz10(g_dRadioMinRxFreq))) {
        ShowMessage(Lang(TextId::MptFlexNoChannelLeft));
        return;
    }
    m_editors->HideAll();
    if (!GridInsertRowAt(m_grid, R::kRows, n)) {
        ShowMessage(Lang(TextId::MptFlexTableFull).replace(QStringLiteral("%d"), QString::number(R::kRows)));
        return;
    }
    if (HasTrunkingTables())
        table[n - 1] = record;
    else
        return;
    m_grid->SetRedraw(false);
    FillRow(record, n);
    SelectRow(n);
    m_grid->SetRedraw(true);
    ++m_nCount;
}

// An open editor is hidden here, not committed as in OnAdd. The last remaining range cannot be
// deleted, as the header and one row make two.
void CMptHuntFlexChFrm::OnDelete()
{
    if (m_grid->Rows() <= 2)
        return;
    int row = m_grid->Row();
    if (row <= 0 || row >= m_grid->Rows())
        return;
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(row);
    // After the removal, row names the range that followed. It is extended down to the end of the
    // one before: from 1 to 10, 11 to 20 and 21 to 30, deleting the second leaves 1 to 10 and 11
    // to 30. Without a following range, the selection moves up one row.
    if (row < m_grid->Rows())
        m_grid->SetTextMatrix(row, kColFirst, QString::number((CellNumber(row - 1, kColLast) + 1) & 0xFFFF));
    else
        row -= 1;
    SelectRow(row);
    StoreGrid();
    --m_nCount;
}

void CMptHuntFlexChFrm::StoreGrid()
{
    MPT_FLEX_CHANNEL_DATA* table = Table();
    if (table == nullptr || m_grid == nullptr || !HasTrunkingTables())
        return;
    // Every store, a visit's included, writes the table from the grid: all
    // 400 bytes 0xFF first, then each row into its record, every field read
    // from its cell (a frequency in whole 10 Hz; a choice 0 for narrow and 1
    // for wide), so that the records hold what the rows show.
    const QString narrow = Lang(TextId::TestModeNarrow);
    const QString off = Lang(TextId::ToneOff);
    // Clearing comes first so that slots past the last row read as unused; after a deletion the
    // old last record would otherwise show up again in FillGrid.
    std::memset(table, 0xFF, sizeof(MPT_FLEX_CHANNEL_DATA) * R::kRows);
    for (int i = 1; i < m_grid->Rows() && i <= R::kRows; ++i) {
        MPT_FLEX_CHANNEL_DATA& r = table[i - 1];
        r.row_number = static_cast<std::uint8_t>(i);
        r.first_channel = static_cast<std::uint16_t>(CellNumber(i, kColFirst));
        r.last_channel = static_cast<std::uint16_t>(CellNumber(i, kColLast));
        r.frequency1 = PageHelpers::MhzTextToHz10(m_grid->TextMatrix(i, kColFreq1));
        r.frequency2 = PageHelpers::MhzTextToHz10(m_grid->TextMatrix(i, kColFreq2));
        r.step1 = R::StepIndex(m_grid->TextMatrix(i, kColStep1));
        r.step2 = R::StepIndex(m_grid->TextMatrix(i, kColStep2));
        // The comparison uses the same translated text that RowTexts put in the cell; any other
        // text counts as wide.
        r.flag1 = m_grid->TextMatrix(i, kColBand1) == narrow ? 0 : 1;
        r.flag2 = m_grid->TextMatrix(i, kColBand2) == narrow ? 0 : 1;
        r.tone = R::ToneValue(m_grid->TextMatrix(i, kColTone), off);
    }
}

void CMptHuntFlexChFrm::StoreControls() { StoreGrid(); }
