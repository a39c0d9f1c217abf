/*
 * Edits a segment plan and the channel records derived from it, in two grids over one table in the
 * machine data. A click opens a cell editor, whose commit handler checks the text, writes it to
 * the grid and then stores the whole grid back to the table. Channel frequencies are looked up in
 * the stored segments, so a segment change has to be stored before the channel records are
 * rebuilt. Two edited flags decide what StoreControls writes again later. The editors exist only
 * after OnInitialUpdate, and the table can be reached only while machine data is loaded.
 */
#include "pages/pdt/PdtScanExFixChFrm.h"

#include "pages/base/GridPageParts.h"

#include "common/Globals.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/PageHelpers.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/pdt/PdtFixChRules.h"
#include "pages/pdt/PdtScanFixChFrm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>
#include <array>
#include <cstring>

using Form::Lang;
using namespace PdtFixChGrid;
namespace Rules = PdtFixChRules;

namespace {

constexpr int kRowTwips = 320;
// Sizes the width and header arrays below as well as the cell arrays that SegmentCells and
// StoreSegments compare. Widths, headers and the SegCol enumerators must keep the same column
// order.
constexpr int kSegmentCols = 8;
constexpr int kSegmentWidths[kSegmentCols] = {800, 1100, 1100, 1850, 1600, 1200, 1850, 1600};
constexpr int kSegmentHeaders[kSegmentCols] = {TextId::GridColRowNumber, TextId::PdtSegColFirst,
                                               TextId::PdtSegColLast,    TextId::PdtSegColRxBase,
                                               TextId::PdtSegColRxStep,  TextId::PdtSegColFlag,
                                               TextId::PdtSegColTxBase,  TextId::PdtSegColTxStep};
// Starts at 1 because column 0 is the fixed column with the row number.
enum SegCol { kSegFirst = 1, kSegLast, kSegRxBase, kSegRxStep, kSegFlag, kSegTxBase, kSegTxStep };

int Number(const CMSHFlexGrid* grid, int row, int col) { return Rules::CellNumber(grid->TextMatrix(row, col)); }

} // namespace

CPdtScanExFixChFrm::CPdtScanExFixChFrm(QWidget* parent) : CPdtFixChPage(parent)
{
    setObjectName(QStringLiteral("CPdtScanExFixChFrm"));
}

// The commit handlers capture this page, so they are cleared before the members are destroyed and
// no late commit can call into a page being torn down. The editors are null if the page goes away
// before OnInitialUpdate ran.
CPdtScanExFixChFrm::~CPdtScanExFixChFrm()
{
    if (m_channelEditors)
        m_channelEditors->SetCommitHandler({});
    if (m_segmentEditors)
        m_segmentEditors->SetCommitHandler({});
}

// Hands the base class the record rows of the enhanced table, so its shared record handling works
// on this page's data.
CPdtFixChPage::RECORDS& CPdtScanExFixChFrm::Records() { return Table().rows; }

// Returns a writable reference even from const methods, because the table belongs to the machine
// data and not to the page. The pointer is not tested here: it must be set before the call.
PDT_ENHANCED_CHANNEL_TABLE& CPdtScanExFixChFrm::Table() const
{
    return g_pMachineData->m_PdtScanSettings.enhanced_fixed;
}

// Builds the widgets first and touches data last, so without machine data the page still has its
// complete layout and grid headers, only no rows.
void CPdtScanExFixChFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavFixedChannels);
    auto* segmentBox = new QGroupBox(Lang(TextId::PdtSegGroup), this);
    segmentBox->setObjectName(QString::number(kIdSegmentGroup));
    m_segments = new CMSHFlexGrid(segmentBox);
    m_segments->setObjectName(QString::number(kIdSegmentGrid));
    auto* channelBox = new QGroupBox(Lang(TextId::PdtExFixChannelGroup), this);
    channelBox->setObjectName(QString::number(kIdChannelGroup));
    m_channels = new CMSHFlexGrid(channelBox);
    m_channels->setObjectName(QString::number(kIdChannelGrid));

    // The channel grid takes Tab and the wheel.
    m_channelEditors = MakeGridEditors(m_channels, kIdChannelEdit, kIdChannelCombo);
    m_segmentEditors.reset(GridPageParts::NewCellEditors(this, m_segments, kIdSegmentEdit, kIdSegmentCombo));
    m_segmentEditors->SetListMatch(true, 1);
    m_segmentEditors->SetEditorOffsets(QPoint(0, 3), QPoint(0, -1));
    // The handler's result tells the editor whether the commit was accepted. CommitChannel returns
    // false for a channel outside the plan, while CommitSegment returns true on every path.
    m_channelEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitChannel(c); });
    m_segmentEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitSegment(c); });
    // The base class gets plain pointers; m_channelEditors keeps ownership, so this call has to
    // follow its creation.
    SetRecordGrid(m_channels, m_channelEditors.get());
    connect(m_channels, &CMSHFlexGrid::Click, this, &CPdtScanExFixChFrm::OnChannelClick);
    connect(m_channels, &CMSHFlexGrid::CellEditRequested, this, &CPdtScanExFixChFrm::OnChannelClick);
    connect(m_segments, &CMSHFlexGrid::Click, this, &CPdtScanExFixChFrm::OnSegmentClick);

    QPushButton* addSegment = MakeButton(kIdAddSegment, TextId::ListAdd);
    QPushButton* deleteSegment = MakeButton(kIdDeleteSegment, TextId::ListTakeOut);
    connect(addSegment, &QPushButton::clicked, this, &CPdtScanExFixChFrm::OnAddSegment);
    connect(deleteSegment, &QPushButton::clicked, this, &CPdtScanExFixChFrm::OnDeleteSegment);
    auto* segmentLayout = new QVBoxLayout(segmentBox);
    segmentLayout->addWidget(m_segments, 1);
    auto* segmentButtons = new QHBoxLayout;
    segmentButtons->addWidget(addSegment);
    segmentButtons->addWidget(deleteSegment);
    segmentButtons->addStretch(1);
    segmentLayout->addLayout(segmentButtons);

    LayOutRecordBox(channelBox);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::HelpFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(segmentBox, 2);
    layout->addWidget(channelBox, 3);
    layout->addLayout(buttons);

    SetUp(m_channels, 1);
    SetUpSegmentGrid();
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(Table());
    FillTables();
    // Row 0 is the header, so more than one row means there is a record to select.
    if (m_channels->Rows() > 1)
        SelectRow(m_channels, 1);
}

void CPdtScanExFixChFrm::SetUpSegmentGrid()
{
    m_segments->SetRows(1);
    m_segments->SetCols(kSegmentCols);
    m_segments->SetFixedRows(1);
    m_segments->SetFixedCols(1);
    GridCenterColumns(m_segments, kSegmentWidths, kSegmentCols);
    m_segments->SetRowHeight(0, kRowTwips);
    for (int c = 0; c < kSegmentCols; ++c)
        m_segments->SetTextMatrix(0, c, Lang(kSegmentHeaders[c]));
}

namespace {

// The position in the list is the stored flag value: low is 0 and high is 1, matching what
// StoreSegments writes. Reordering the names would change the meaning of stored segments.
QStringList FlagNames() { return {Lang(TextId::PdtSegFlagLow), Lang(TextId::PdtSegFlagHigh)}; }

// The cells a stored segment shows, by column (column 0 left empty). A step
// code or flag the lists do not offer shows as its kept entry.
std::array<QString, kSegmentCols> SegmentCells(const PDT_CHANNEL_SEGMENT_DATA& s)
{
    const QStringList steps = Rules::StepChoices();
    std::array<QString, kSegmentCols> cells;
    cells[kSegFirst] = QString::number(s.first_channel);
    cells[kSegLast] = QString::number(s.last_channel);
    // Frequencies are stored in Hz and shown in MHz: 351012500 is passed on as 351.0125.
    cells[kSegRxBase] = PageHelpers::FormatMHz(s.rx_frequency / 1000000.0);
    cells[kSegRxStep] = NamedFieldText(steps, {}, s.rx_step_code);
    cells[kSegFlag] = NamedFieldText(FlagNames(), {}, s.flag);
    cells[kSegTxBase] = PageHelpers::FormatMHz(s.tx_frequency / 1000000.0);
    cells[kSegTxStep] = NamedFieldText(steps, {}, s.tx_step_code);
    return cells;
}

// What a step or flag cell stores: a kept entry its own value.
std::uint8_t KeptOr(const QString& cell, std::uint8_t named)
{
    // The kept text begins with its stored number, so a kept entry that starts with 9 stores 9
    // whatever named holds. The caller works out named in either case, even when it is then
    // ignored.
    return IsKeptEntryText(cell) ? static_cast<std::uint8_t>(NumberText::LeadingInteger(cell)) : named;
}

} // namespace

// Column 0 gets the grid row and not the segment's entry_number; the loop starts at 1 because
// SegmentCells leaves its first cell empty.
void CPdtScanExFixChFrm::FillSegmentRow(int row, const PDT_CHANNEL_SEGMENT_DATA& s)
{
    const std::array<QString, kSegmentCols> cells = SegmentCells(s);
    m_segments->SetTextMatrix(row, 0, QString::number(row));
    for (int c = 1; c < kSegmentCols; ++c)
        m_segments->SetTextMatrix(row, c, cells[static_cast<std::size_t>(c)]);
}

void CPdtScanExFixChFrm::FillTables()
{
    FillRecordGrid();
    const PDT_ENHANCED_CHANNEL_TABLE& t = Table();
    // Counts the data rows as they are added, so it ends up one less than Rows().
    m_segmentCount = 0;
    m_segments->SetRows(1);
    for (const PDT_CHANNEL_SEGMENT_DATA& entry : t.segments) {
        const int s = entry.entry_number;
        // Unused entries are filled with 0xFF, so their number reads 255 and they are skipped.
        // Gaps close up in the grid: if only places 1 and 3 are in use, they appear in rows 1 and
        // 2.
        if (s < 1 || s > Rules::kSegments)
            continue;
        // One row for the header and one for the new entry: with a count of 0 the grid grows to 2
        // rows and the entry goes to row 1.
        m_segments->SetRows(m_segmentCount + 2);
        m_segments->SetRowHeight(m_segmentCount + 1, kRowTwips);
        // The row shows the entry itself: the number it holds names its own
        // place only in a table in order.
        FillSegmentRow(m_segmentCount + 1, entry);
        ++m_segmentCount;
    }
}

// Makes column 0 of the row the current cell and scrolls to it, then stretches the selection to
// the last column, so that the whole row is marked.
void CPdtScanExFixChFrm::SelectSegmentRow(int row)
{
    m_segments->SetCol(0);
    m_segments->SetRow(row);
    m_segments->SetTopRow(row);
    m_segments->SetColSel(kSegmentCols - 1);
}

// ---------------------------------------------------------------------------
// Channel grid

void CPdtScanExFixChFrm::OnChannelClick(int row, int col)
{
    OpenClickedCell(m_channels, m_channelEditors.get(), m_channelEditors.get(), m_segmentEditors.get(), row, col);
}

// A new channel number must lie in a segment; its two frequency cells are then worked out again
// from the plan. The other columns go through the base class. An accepted change rewrites all
// records from the grid.
bool CPdtScanExFixChFrm::CommitChannel(const CGridCellEditors::Commit& c)
{
    // Set before any check, so even a refused number makes StoreControls write the records from
    // the grid again.
    m_bRecordsEdited = true;
    if (g_pMachineData == nullptr || c.row < 1 || c.row >= m_channels->Rows())
        return true;
    if (c.col == kColChannel) {
        const QString previous = m_channels->TextMatrix(c.row, kColChannel);
        const int typed = Rules::CellNumber(c.text);
        if (!Rules::IsInSegment(Table().segments, typed)) {
            // Outside every segment: the old number again, the edit stays.
            m_channelEditors->RestoreText(previous, true);
            return false;
        }
        const std::optional<int> n = Rules::ChannelNumber(c.text);
        // If the text yields no channel number, the row keeps its previous one and the frequencies
        // are looked up for that.
        const int channel = n ? *n : Rules::CellNumber(previous);
        if (n)
            m_channels->SetTextMatrix(c.row, kColChannel, QString::number(*n));
        const Rules::FREQUENCY_PAIR_DATA f =
            Rules::FindSegmentFrequencies(Table().segments, channel, g_dRadioMinRxFreq);
        m_channels->SetTextMatrix(c.row, kColRx, PageHelpers::HzFrequencyText(f.rx));
        m_channels->SetTextMatrix(c.row, kColTx, PageHelpers::HzFrequencyText(f.tx));
    } else if (!CommitCommonCell(m_channels, c)) {
        // The base class reported nothing to store for this cell, so the edit closes without
        // rewriting the records.
        return true;
    }
    StoreChannelRecords();
    return true;
}

// Fills one record for a channel, with k as its number counted from 1. Both frequencies come from
// the segments in the table, so those must already be stored.
void CPdtScanExFixChFrm::SetRecord(PDT_FIXED_CHANNEL_DATA& record, int k, int channel)
{
    // Bytes that no assignment below reaches keep the 0xFF pattern of an unused record.
    std::memset(&record, 0xFF, sizeof record);
    const Rules::FREQUENCY_PAIR_DATA f = Rules::FindSegmentFrequencies(Table().segments, channel, g_dRadioMinRxFreq);
    record.slot_number = static_cast<std::uint16_t>(k);
    record.channel_number = static_cast<std::uint16_t>(channel);
    record.rx_frequency = f.rx;
    record.tx_frequency = f.tx;
    record.value = static_cast<std::uint16_t>(channel);
    record.code = static_cast<std::uint16_t>(Rules::CodeForChannel(channel));
    record.flags = 0x00;
    Rules::SetName(record.name, QString());
}

// Lets the rules pick a channel and supplies a test that tells them whether a candidate already
// stands in the grid. Blank cells are skipped before conversion, so an empty row never claims a
// number.
void CPdtScanExFixChFrm::InitNewRecord(PDT_FIXED_CHANNEL_DATA& record, int k)
{
    const int n = Rules::NewRecordChannel(Table().segments, [this](int candidate) {
        for (int r = 1; r < m_channels->Rows(); ++r)
            if (!m_channels->TextMatrix(r, kColChannel).isEmpty() && Number(m_channels, r, kColChannel) == candidate)
                return true;
        return false;
    });
    SetRecord(record, k, n);
}

// Rebuilds all records from the grid. Each row goes to the place named by its record column and
// not by its grid position: record 5 shown in row 2 lands in rows[4]. Places without a row stay
// 0xFF, which is how a removed record disappears, and a row whose number is out of range is not
// stored.
void CPdtScanExFixChFrm::StoreChannelRecords()
{
    if (g_pMachineData == nullptr || !HasTrunkingTables())
        return;
    PDT_ENHANCED_CHANNEL_TABLE& t = Table();
    std::memset(t.rows, 0xFF, sizeof t.rows);
    for (int r = 1; r < m_channels->Rows(); ++r) {
        const int k = Number(m_channels, r, kColRecord);
        if (k >= 1 && k <= Rules::kRecords)
            StoreRow(m_channels, r, t.rows[k - 1], 0x00);
    }
}

// Call it after StoreSegments: both the first channel and its frequencies are read from the stored
// segments, and earlier values would give a record for the old plan.
void CPdtScanExFixChFrm::ResetChannelRecords()
{
    if (g_pMachineData == nullptr || !HasTrunkingTables())
        return;
    PDT_ENHANCED_CHANNEL_TABLE& t = Table();
    std::memset(t.rows, 0xFF, sizeof t.rows);
    SetRecord(t.rows[0], 1, t.segments[0].first_channel);
    // Hidden without a commit, because the row under an open editor is about to be replaced.
    m_channelEditors->HideAll();
    FillRecordGrid();
    SelectRow(m_channels, 1);
}

// ---------------------------------------------------------------------------
// Segment grid

void CPdtScanExFixChFrm::OnSegmentClick(int row, int col)
{
    if (HideOnFixedCell(m_segmentEditors.get(), row, col) || row >= m_segments->Rows())
        return;
    // Open edits are finished before the current cell moves. If one is refused, such as a channel
    // outside the plan, the click is dropped and that editor stays. The channel editor goes first
    // because a segment commit can reset the records and hide it.
    if (!m_channelEditors->CommitOpen() || !m_segmentEditors->CommitOpen())
        return;
    m_segments->SetRow(row);
    m_segments->SetCol(col);
    switch (col) {
    case kSegRxBase:
    case kSegTxBase:
        m_segmentEditors->OpenText(row, col, u"", 10);
        return;
    case kSegRxStep:
    case kSegTxStep:
    case kSegFlag: {
        // A kept value is offered as the entry of its own.
        QStringList items = col == kSegFlag ? FlagNames() : Rules::StepChoices();
        const QString cell = m_segments->TextMatrix(row, col);
        if (IsKeptEntryText(cell))
            items << cell;
        m_segmentEditors->OpenList(row, col, items);
        return;
    }
    case kSegFirst:
    case kSegLast: {
        // The choices depend on the neighbouring rows: a first channel on the last of the row
        // above, a last channel on the first of the row below. A 0 stands for no neighbour, so in
        // row 1 the upper row's last is passed as 0, while in row 2 below a segment ending at 100
        // it is 100.
        QStringList items =
            col == kSegFirst
                ? Rules::FirstChannelChoices(row > 1 ? Number(m_segments, row - 1, kSegLast) : 0,
                                             Number(m_segments, row, kSegLast))
                : Rules::LastChannelChoices(Number(m_segments, row, kSegFirst),
                                            row + 1 < m_segments->Rows() ? Number(m_segments, row + 1, kSegFirst) : 0);
        // The number the cell shows is offered too: opening the list and
        // choosing nothing else keeps it.
        const QString cell = m_segments->TextMatrix(row, col);
        if (!cell.isEmpty() && !items.contains(cell))
            items << cell;
        m_segmentEditors->OpenList(row, col, items);
        return;
    }
    default:
        return;
    }
}

// Takes base frequencies from the text editor and everything else from the list. Each accepted
// change goes into the grid first, then the whole plan is stored, and the channel records are
// reset last because they are derived from it.
bool CPdtScanExFixChFrm::CommitSegment(const CGridCellEditors::Commit& c)
{
    if (g_pMachineData == nullptr || c.row < 1 || c.row >= m_segments->Rows())
        return true;
    if (c.editor == CGridCellEditors::Editor::Text) {
        // The receive base: empty gives the band minimum; the transmit base
        // may stay empty (0 Hz). Both are kept inside the band.
        if (!NumberText::TypedDecimal(c.text)) {  // a number cut short: refused, the cell keeps its text
            ShowMessage(NumberText::TypedDecimalRefusal(c.text, TextId::TypedFrequencyUnreadable));
            return true;
        }
        // The clamp works on an edit control, so the text goes through the editor itself and the
        // cell takes what is left there.
        CSubEdit* edit = m_segmentEditors->TextEditor();
        edit->setText(c.text);
        if (c.col == kSegRxBase || !c.text.trimmed().isEmpty())
            ChanEdit::ClampFrequencyText(edit);
        else
            edit->clear();
        m_segments->SetTextMatrix(c.row, c.col, edit->text());
        StoreSegments();
        ResetChannelRecords();
        return true;
    }
    if (c.editor != CGridCellEditors::Editor::List || c.text.isEmpty())
        return true;
    // The entry the cell shows chosen again is no edit: the segments and the
    // channel records stay as they are.
    if (c.text == m_segments->TextMatrix(c.row, c.col))
        return true;
    m_segments->SetTextMatrix(c.row, c.col, c.text);
    // Moving the end of a segment can affect the start of the one below. That row is corrected
    // before the store, so both go to the table together; rows further down are not touched.
    if (c.col == kSegLast && c.row + 1 < m_segments->Rows()) {
        const int next = Rules::NextFirstAfterLastChosen(Rules::CellNumber(c.text),
                                                         Number(m_segments, c.row + 1, kSegFirst),
                                                         Number(m_segments, c.row + 1, kSegLast));
        m_segments->SetTextMatrix(c.row + 1, kSegFirst, QString::number(next));
    }
    StoreSegments();
    if (c.col != kSegFlag)
        ResetChannelRecords();
    return true;
}

// Appends a segment that starts from the last channel of the row above, or from 0 for the first
// row. Only the new place in the table is written, so m_bSegmentsEdited stays as it was.
void CPdtScanExFixChFrm::OnAddSegment()
{
    if (g_pMachineData == nullptr)
        return;
    if (m_segmentCount >= Rules::kSegments) {
        ShowMessage(TableFullText(Rules::kSegments));
        return;
    }
    m_segmentEditors->HideAll();
    if (!GridAppendRow(m_segments, Rules::kSegments)) {
        ShowMessage(TableFullText(Rules::kSegments));
        return;
    }
    const int s = m_segments->Rows() - 1;
    m_segments->SetRowHeight(s, kRowTwips);
    const int previousLast = s > 1 ? Number(m_segments, s - 1, kSegLast) : 0;
    if (HasTrunkingTables())
        Table().segments[s - 1] = Rules::NewSegment(s, previousLast, g_dRadioMinRxFreq);
    m_segments->SetRedraw(false);
    // Built from the same arguments as the stored segment, so grid and table agree. Without
    // trunking tables only the grid shows it.
    FillSegmentRow(s, Rules::NewSegment(s, previousLast, g_dRadioMinRxFreq));
    SelectSegmentRow(s);
    m_segments->SetRedraw(true);
    ++m_segmentCount;
}

void CPdtScanExFixChFrm::OnDeleteSegment()
{
    // At least one segment always remains, since ResetChannelRecords takes its channel from the
    // first one. Two rows are the header and that last segment.
    if (g_pMachineData == nullptr || m_segmentCount <= 1 || m_segments->Rows() <= 2)
        return;
    const int row = m_segments->Row();
    if (row < 1 || row >= m_segments->Rows())
        return;
    m_segmentEditors->HideAll();
    GridRenumberRows(m_segments);
    m_segments->RemoveItem(row);
    if (row < m_segments->Rows()) {
        // The row that moved up starts after the row above it.
        const int previousLast = row > 1 ? Number(m_segments, row - 1, kSegLast) : 0;
        // Closes the gap by extending the following segment downwards. With 1-100, 101-200 and
        // 201-300, deleting row 2 leaves 201-300 in its place, and its first channel becomes 100 +
        // 1, giving 101-300. Deleting row 1 makes the next segment start at 1.
        m_segments->SetTextMatrix(row, kSegFirst, QString::number(previousLast + 1));
    }
    // After the bottom row is deleted, its old index is past the end, so the new last row is
    // selected.
    SelectSegmentRow(std::min(row, m_segments->Rows() - 1));
    --m_segmentCount;
    StoreSegments();
    ResetChannelRecords();
}

void CPdtScanExFixChFrm::StoreSegments()
{
    if (g_pMachineData == nullptr || !HasTrunkingTables())
        return;
    PDT_ENHANCED_CHANNEL_TABLE& t = Table();
    m_bSegmentsEdited = true;
    // Copied before the wipe, because the loop compares each row with the bytes that stood in its
    // place.
    const std::vector<PDT_CHANNEL_SEGMENT_DATA> old(std::begin(t.segments), std::end(t.segments));
    std::memset(t.segments, 0xFF, sizeof t.segments);
    const QString low = Lang(TextId::PdtSegFlagLow);
    for (int r = 1; r < m_segments->Rows() && r <= Rules::kSegments; ++r) {
        PDT_CHANNEL_SEGMENT_DATA& s = t.segments[r - 1];
        // A segment whose row still shows what it holds keeps its bytes.
        const PDT_CHANNEL_SEGMENT_DATA& before = old[static_cast<std::size_t>(r - 1)];
        std::array<QString, kSegmentCols> cells;
        for (int c = 1; c < kSegmentCols; ++c)
            cells[static_cast<std::size_t>(c)] = m_segments->TextMatrix(r, c);
        // The entry must hold this row's number as well as show the same text. After row 2 is
        // deleted, the former segment 3 is compared with the old segment 2, so it is normally
        // rebuilt from its cells.
        if (before.entry_number == r && SegmentCells(before) == cells) {
            s = before;
            continue;
        }
        s.entry_number = static_cast<std::uint8_t>(r);
        s.first_channel = static_cast<std::uint16_t>(Number(m_segments, r, kSegFirst));
        s.last_channel = static_cast<std::uint16_t>(Number(m_segments, r, kSegLast));
        s.rx_frequency = PageHelpers::MhzTextToHz10(m_segments->TextMatrix(r, kSegRxBase));
        s.tx_frequency = PageHelpers::MhzTextToHz10(m_segments->TextMatrix(r, kSegTxBase));
        const QString rxStep = m_segments->TextMatrix(r, kSegRxStep);
        const QString txStep = m_segments->TextMatrix(r, kSegTxStep);
        const QString flag = m_segments->TextMatrix(r, kSegFlag);
        s.rx_step_code = KeptOr(rxStep, static_cast<std::uint8_t>(Rules::StepCode(rxStep)));
        s.tx_step_code = KeptOr(txStep, static_cast<std::uint8_t>(Rules::StepCode(txStep)));
        // For a flag that is not a kept entry, any text other than the low name is stored as 1.
        s.flag = KeptOr(flag, flag == low ? 0 : 1);
    }
}

// Describes the step and flag columns through the field each one shows, and only for the segment
// grid; other grids, or no machine data, give an empty list.
std::vector<GRID_NAMED_FIELD> CPdtScanExFixChFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != m_segments || g_pMachineData == nullptr)
        return {};
    // Row k shows the k-th entry in use, as FillTables fills them.
    const auto segmentOfRow = [this](int row) -> const PDT_CHANNEL_SEGMENT_DATA* {
        // Counts entries with the same range test as FillTables, and the two must stay alike or a
        // row would point to the wrong segment. The result points into the live table. The header
        // row and rows past the last segment give null, since k starts at 1 on the first match.
        const PDT_ENHANCED_CHANNEL_TABLE& t = Table();
        int k = 0;
        for (const PDT_CHANNEL_SEGMENT_DATA& entry : t.segments)
            if (entry.entry_number >= 1 && entry.entry_number <= Rules::kSegments && ++k == row)
                return &entry;
        return nullptr;
    };
    return {NamedRecordField(kSegRxStep, Rules::StepChoices(), segmentOfRow, &PDT_CHANNEL_SEGMENT_DATA::rx_step_code),
            NamedRecordField(kSegTxStep, Rules::StepChoices(), segmentOfRow, &PDT_CHANNEL_SEGMENT_DATA::tx_step_code),
            NamedRecordField(kSegFlag, FlagNames(), segmentOfRow, &PDT_CHANNEL_SEGMENT_DATA::flag)};
}

// Parts that were not edited are left alone, so their stored bytes stay as they were loaded.
void CPdtScanExFixChFrm::StoreControls()
{
    if (m_bSegmentsEdited)
        StoreSegments();
    if (m_bRecordsEdited)
        StoreChannelRecords();
}

// The channel editor is committed first: a segment commit can end in ResetChannelRecords, which
// hides that editor and would lose its text. The results are ignored, so a refused channel does
// not hold back the segment edit or the base class.
void CPdtScanExFixChFrm::CommitPendingEdit()
{
    if (m_channelEditors)
        m_channelEditors->CommitOpen();
    if (m_segmentEditors)
        m_segmentEditors->CommitOpen();
    CPageBase::CommitPendingEdit();
}
