/*
 * Keeps a grid of the channels of one kind in step with the channel table, and adds, deletes,
 * pastes, filters and opens channels from it. A row is tied to its record by the number in the
 * number column: NumberOfRow reads it, and channel n lies in slot n - 1, so a filtered grid still
 * reaches the right record. Adding and pasting commit the open cell, take slots, fill rows and
 * then tell the dependents. Rows, the count of the kind and the finder's m_matched marks have to
 * change together. BuildGridComponents makes the editors, filter and band after construction,
 * hence the null tests.
 */
#include "pages/channels/ChannelListPage.h"

#include "pages/base/GridWheel.h"

#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/GridFind.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/RowSelectionBand.h"
#include "model/ChannelRefs.h"

namespace {

using ChannelTable::Kind;

// The buttons reach from 6 down to 32, which leaves 32 pixels free between them and the grid.
constexpr int kGridTop = 64;
constexpr int kButtonTop = 6;

} // namespace


CChannelListPage::CChannelListPage(const PageKind& pageKind, QWidget* parent)
    : CPageBase(parent)
    , m_pageKind(pageKind)
{
    // Read once, because the cell texts are built from them row after row.
    m_on = Lang(TextId::FlagOn);
    m_off = Lang(TextId::FlagOff);
    m_none = Lang(TextId::ToneOff);
    m_power[0] = Lang(TextId::TxPowerLow);
    m_power[1] = Lang(TextId::TxPowerMiddle);
    m_power[2] = Lang(TextId::TxPowerHigh);

    m_grid = new CMSHFlexGrid(this);
    m_grid->setObjectName(QString::number(kIdGrid));
    InstallGridWheelScroll(m_grid);
    auto makeButton = [this](int id, int textId) {
        auto* b = new QPushButton(Lang(textId), this);
        b->setObjectName(QString::number(id));
        return b;
    };
    m_edit = makeButton(1472, TextId::ButtonEditChannel);
    m_add = makeButton(1475, TextId::ButtonAddChannel);
    m_delete = makeButton(1476, TextId::ButtonDeleteChannel);
    m_ok = makeButton(1066, TextId::AboutOk);
    m_help = makeButton(1043, TextId::ButtonHelp);
    int x = 8;
    for (QPushButton* b : {m_edit, m_add, m_delete, m_ok, m_help}) {
        b->setGeometry(x, kButtonTop, 90, 26);
        // A step of 98 with buttons 90 wide leaves gaps of 8: they start at 8, 106, 204, 302 and
        // 400.
        x += 98;
    }
    connect(m_edit, &QPushButton::clicked, this, [this] { OpenEditor(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(m_help);
    SetPageCaption(CLangText::GetLangString(pageKind.captionId));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_Channels);
}

CChannelListPage::~CChannelListPage()
{
    // The editors must not hand text to a page that is going away.
    if (m_editors != nullptr) {
        m_editors->SetCommitHandler({});
        m_editors->HideAll();
    }
}

int& CChannelListPage::KindCount() const
{
    // Returns the global itself and not a copy: OnAdd assigns through it and OnPaste counts in it.
    return m_pageKind.kind == Kind::Analog ? g_nAnalogChannelCount : g_nDigitalChannelCount;
}

int CChannelListPage::OtherKindCount() const
{
    return m_pageKind.kind == Kind::Analog ? g_nDigitalChannelCount : g_nAnalogChannelCount;
}

void CChannelListPage::TakeSnapshot()
{
    // Copies the whole array as raw bytes, so CHANNEL_DATA has to stay trivially copyable, and the
    // backup array has to be at least as large as m_Channels.
    if (g_pMachineData != nullptr)
        std::memcpy(static_cast<void*>(g_pMachineData->m_ChannelsBackup),
                    static_cast<const void*>(g_pMachineData->m_Channels), sizeof g_pMachineData->m_Channels);
    CPageBase::TakeSnapshot();
}

void CChannelListPage::PlaceGrid()
{
    // The lower limit of 200 keeps the size usable on a tiny page. A page of 1000 by 700 gives a
    // grid of 984 by 628.
    m_grid->setGeometry(8, kGridTop, std::max(200, width() - 16), std::max(200, height() - kGridTop - 8));
}

void CChannelListPage::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    // A resize can arrive before the page is set up. The position stays as PlaceGrid set it; the
    // size formula here has to match the one there.
    if (m_grid != nullptr && IsInitialized())
        m_grid->resize(std::max(200, width() - 16), std::max(200, height() - kGridTop - 8));
}

void CChannelListPage::BuildGridComponents()
{
    m_editors = new CGridCellEditors(m_grid, this);
    // The handler holds a pointer to this page, which is why the destructor takes it away again.
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        return OnCellCommit(c.row, c.col, static_cast<int>(c.editor), c.text, c.selectionChange);
    });
    m_filter = new CGridFilterRow(this, m_grid, kChannelCapacity,
                                  [this](int slot, int col) { return FilterCellText(slot, col); });
    // The filtered rows keep their places in the list, and their numbers.
    m_filter->Finder()->SetRowNumbers([this](int slot) {
        if (g_pMachineData == nullptr || slot < 0 || slot >= kChannelCapacity)
            return 0;
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
        return ChannelTable::IsRecordOfKind(ch, m_pageKind.kind) ? static_cast<int>(ch.numberInKind) : 0;
    });
    // The filter rebuilds the rows, so an open cell has to reach its record before that happens.
    m_filter->onChanging = [this] { EndRowEdit(); };
    m_filter->onCleared = [this] { OnFilterCleared(); };
    m_filter->onFiltered = [this] { OnFiltered(); };
    m_band = new CRowSelectionBand(m_grid, this, [this](int row) { return NumberOfRow(row); });
    // The selected rows are ignored, because pasted channels go to the end of the list and replace
    // nothing.
    connect(m_band, &CRowSelectionBand::PasteRequested, this, [this](const std::vector<int>&) { OnPaste(); });

    connect(m_grid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnCellClick(row, col); });
    // Shares the click handler, so a request to edit a cell opens it just as a click does.
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnCellClick(row, col); });
    connect(m_grid, &CMSHFlexGrid::DblClick, this, [this](int, int) { OpenEditor(); });
    SetTabGrid(m_grid);
    m_band->ClearCopy();
}

QString CChannelListPage::PowerText(int level) const
{
    return NamedFieldText({m_power[0], m_power[1], m_power[2]}, {}, level);
}

QString CChannelListPage::FlagText(int value) const
{
    return NamedFieldText({m_off, m_on}, {}, value);
}

std::vector<GRID_NAMED_FIELD> CChannelListPage::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != m_grid)
        return {};
    const auto channelOfRow = [this](int row) -> const CHANNEL_DATA* {
        const int n = NumberOfRow(row);
        // The number is looked up when a field is used, not when the list is built, so the fields
        // stay right after rows move. A row without a channel gives null.
        return n != 0 && g_pMachineData != nullptr ? &g_pMachineData->m_Channels[n - 1] : nullptr;
    };
    std::vector<GRID_NAMED_FIELD> fields{
        NamedRecordField(PowerColumn(), {m_power[0], m_power[1], m_power[2]}, channelOfRow, &CHANNEL_DATA::txLevel)};
    for (const FLAG_COLUMN& c : FlagColumns())
        fields.push_back(NamedRecordField(c.col, {m_off, m_on}, channelOfRow, c.flag));
    return fields;
}

int CChannelListPage::NumberOfRow(int row) const
{
    // Row 0 is the heading. It gives 0, as do a row outside the grid and the empty placeholder
    // row, whose text does not convert. Callers take 0 as "no channel here".
    if (row < 1 || row >= m_grid->Rows())
        return 0;
    bool ok = false;
    const int n = m_grid->TextMatrix(row, NumberColumn()).toInt(&ok);
    return ok && ChannelTable::IsChannelNumber(n) ? n : 0;
}

void CChannelListPage::SelectRow(int row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    // Sets the current cell first and then stretches the selection from it to the last column, so
    // that the whole row is marked.
    m_grid->SetRow(row);
    m_grid->SetCol(0);
    m_grid->SetTopRow(row);
    m_grid->SetRowSel(row);
    m_grid->SetColSel(m_grid->Cols() - 1);
}

std::optional<double> CChannelListPage::ParseMHz(const QString& text)
{
    return NumberText::TypedDecimal(text, QChar(CBaseUtil::GetDecimalSeparator()), true);
}

QString CChannelListPage::MhzText(double mhz)
{
    // The frequency in millionths, rounded to the nearest, written digit by
    // digit: Qt's general conversion costs more than the rest of a row. The
    // product is exact to far better than 1e-4 below 1e11, so only a value
    // lying almost halfway between two millionths (which the product's own
    // rounding could tip), zero, a negative and a huge value go to Qt.
    const double scaled = mhz * 1e6;
    // Written as a negated test so that a NaN, which fails both comparisons, takes this way out
    // too.
    if (!(scaled > 0 && scaled < 1e11))
        return QString::number(mhz, 'f', 6);
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-4)
        return QString::number(mhz, 'f', 6);
    // Rounding on the whole number lets a carry run through all digits: 145.9999997 scales to
    // 145999999.7, becomes 146000000 and reads "146.000000".
    auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    char16_t digits[24];
    // The digits are filled in from the end. Below 1e11 the text has at most 13 characters, so 24
    // are plenty.
    int at = 24;
    for (int i = 0; i < 6; ++i) {
        digits[--at] = static_cast<char16_t>(u'0' + units % 10);
        units /= 10;
    }
    digits[--at] = u'.';
    // Runs at least once, which gives a value below 1 its leading zero: 0.0125 scales to 12500 and
    // reads "0.012500".
    do {
        digits[--at] = static_cast<char16_t>(u'0' + units % 10);
        units /= 10;
    } while (units != 0);
    return QString::fromUtf16(digits + at, 24 - at);
}

void CChannelListPage::OpenEditor()
{
    // Nothing to open: the placeholder row holds no channel, and a grid of fewer than two rows has
    // a heading at most.
    if ((m_pageKind.placeholderRow && KindCount() == 0) || m_grid->Rows() < 2)
        return;
    int row = m_grid->Row();
    if (row < 1 || row >= m_grid->Rows())
        row = 1;
    // The open cell is committed before the editor starts; the editor would otherwise show the
    // record without the text just typed.
    if (m_editors != nullptr) {
        m_editors->CommitOpen();
        m_editors->HideAll();
    }
    const bool analog = m_pageKind.kind == Kind::Analog;
    // A reference to the global of this kind, so setting currentRow also changes what other code
    // sees as the current row.
    int& currentRow = analog ? g_nCurAnalogChannel : g_nCurDigitalChannel;
    (analog ? g_nCurAnalogChannelSlot : g_nCurDigitalChannelSlot) = NumberOfRow(row) - 1;
    currentRow = row;
    const int last = RunEditors(row);
    // Whatever way the editor ended (OK, Escape, its close box), every row
    // shows what its channel holds now.
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (const int n = NumberOfRow(r); n != 0)
            FillGridRow(n, r);
    // The editor may end on another row than it began with. Opened on row 3 and ended on row 7, it
    // leaves row 7 selected; a result outside the grid is ignored.
    if (last >= 1 && last < m_grid->Rows())
        currentRow = last;
    m_grid->SetRow(currentRow);
    m_grid->SetCol(0);
    m_grid->SetRowSel(currentRow);
    m_grid->SetColSel(m_grid->Cols() - 1);
    RefreshChannelDependents();
}

bool CChannelListPage::OnAdd()
{
    if (g_pMachineData == nullptr)
        return false;
    CMachineData& md = *g_pMachineData;
    // Tested before the open cell is committed, so a full table turns the request down without
    // touching the grid.
    if (!ChannelTable::HasRoomForOne(md)) {
        ShowMessage(Lang(ChannelTable::kTableFullTextId));
        return false;
    }
    if (m_editors != nullptr)
        m_editors->CommitOpen();
    const int countBefore = KindCount();
    // The new channel follows the last channel of the list, whether or not a
    // filter shows it.
    const std::optional<ChannelTable::FrequencyPair> previous =
        ChannelTable::LastRowFrequencies(md, m_pageKind.kind);
    // The frequencies of the last row are read before this call, so the new slot cannot be taken
    // for the last channel.
    const int n = ChannelTable::AllocateSlot(md, m_pageKind.kind);
    if (n == 0) {
        ShowMessage(Lang(ChannelTable::kTableFullTextId));
        return false;
    }
    int row = 1;  // the placeholder row of an empty analog page
    if (!m_pageKind.placeholderRow || countBefore > 0) {
        if (!GridAppendRow(m_grid, kChannelCapacity - OtherKindCount())) {
            // Without a row the channel could not be reached from the list, so its slot is given
            // back.
            ChannelTable::ReleaseSlot(md, n);
            ShowMessage(Lang(ChannelTable::kTableFullTextId));
            return false;
        }
        row = m_grid->Rows() - 1;
    }
    ChannelTable::InitNewChannel(md, m_pageKind.kind, n, countBefore, previous);
    // Marks the new channel as shown, even if a filter is set that its values would not pass,
    // since its row is in the grid.
    if (m_filter != nullptr)
        m_filter->Finder()->m_matched[static_cast<std::size_t>(n - 1)] = 1;
    FillGridRow(n, row);
    SelectRow(row);
    // Assigned from the earlier count and not incremented, so the result does not depend on what
    // the calls above did to the global.
    KindCount() = countBefore + 1;
    UpholdChannelRules();
    RefreshChannelDependents();
    return true;
}

void CChannelListPage::RemoveGridRow(int row) { m_grid->RemoveItem(row); }

bool CChannelListPage::OnDelete()
{
    // The last channel of a kind cannot be deleted.
    if (g_pMachineData == nullptr || KindCount() <= 1)
        return false;
    const int row = m_grid->Row();
    // Read while the row still exists, because the number goes with it.
    const int n = NumberOfRow(row);
    if (n == 0)
        return false;
    if (m_editors != nullptr) {
        m_editors->CommitOpen();
        m_editors->HideAll();
    }
    GridRenumberRows(m_grid);
    RemoveGridRow(row);
    // The selection stays at the same place, which is now the next channel. Deleting row 5 of five
    // channels leaves rows 1 to 4, so row 4 is selected.
    SelectRow(std::min(row, m_grid->Rows() - 1));
    const ChannelRefs::CHANNEL_DELETE deleted = ChannelRefs::DeleteChannel(*g_pMachineData, m_pageKind.kind, n);
    if (deleted.row == 0)
        return false;
    if (m_filter != nullptr)
        m_filter->Finder()->m_matched[static_cast<std::size_t>(n - 1)] = 0;
    NotifyModelChanges(deleted.changed, this);
    return true;
}

bool CChannelListPage::OnCopy()
{
    return m_band != nullptr && m_band->Copy();
}

bool CChannelListPage::OnPaste()
{
    if (g_pMachineData == nullptr || m_band == nullptr || !m_band->RowSelection() || !m_band->HasCopy())
        return false;
    CMachineData& md = *g_pMachineData;
    // Committed first, so that text still in an open cell is in its record before the table
    // changes.
    if (m_editors != nullptr)
        m_editors->CommitOpen();
    const ChannelTable::AddResult result =
        ChannelTable::PasteChannels(md, m_pageKind.kind, m_band->CopiedRecords());
    if (!result.ok()) {
        ShowMessage(Lang(result.messageTextId));
        return false;
    }
    // PasteChannels counted the copies in; the count follows the rows added.
    int& count = KindCount();
    // With ten channels and three copies the count goes from 13 back to 10, and the loop brings it
    // up to 13 row by row.
    count -= static_cast<int>(result.numbers.size());
    for (std::size_t i = 0; i < result.numbers.size(); ++i) {
        const int t = result.numbers[i];
        // Rows count from 0 with the heading, so the present number of rows is the index of the
        // row about to be appended.
        int row = m_grid->Rows();
        // Can hold for the first copy only, as the count is above 0 after it; the others are
        // appended.
        if (m_pageKind.placeholderRow && count == 0 && NumberOfRow(1) == 0) {
            row = 1;  // the placeholder row
        } else if (!GridAppendRow(m_grid, kChannelCapacity - OtherKindCount())) {
            // The channels that found no row are given back.
            for (std::size_t j = i; j < result.numbers.size(); ++j)
                ChannelTable::ReleaseSlot(md, result.numbers[j]);
            ShowMessage(Lang(ChannelTable::kTableFullTextId));
            break;
        }
        // The copy keeps the list position PasteChannels gave it (after the
        // last channel of the list): a filtered grid's row is no position.
        if (m_filter != nullptr)
            m_filter->Finder()->m_matched[static_cast<std::size_t>(t - 1)] = 1;
        FillGridRow(t, row);
        ++count;
    }
    UpholdChannelRules();
    RefreshChannelDependents();
    return true;
}

void CChannelListPage::RefreshChannelDependents()
{
    NotifyModelChanges({ChannelRefs::ChannelsOf(m_pageKind.kind)}, this);
}

void CChannelListPage::WatchTables(TableSet tables, std::function<void()> reload)
{
    // The callback drops the set of changed tables, so reload runs in the same way whichever
    // watched table changed.
    m_watch = CModelChanges::Instance().Subscribe(this, tables, [reload = std::move(reload)](TableSet) { reload(); });
}

void CChannelListPage::StoreControls()
{
    // The open cell goes first, then the row being edited as a whole, and the dependents hear of
    // it last, when the records are complete.
    if (m_editors != nullptr && m_editors->IsOpen())
        m_editors->CommitOpen();
    if (m_editRow > 0 && m_editRow < m_grid->Rows() && NumberOfRow(m_editRow) != 0)
        CommitGridRow(m_editRow);
    RefreshChannelDependents();
}

QString CChannelListPage::FilterCellText(int slot, int dataCol) const
{
    if (g_pMachineData == nullptr || slot < 0 || slot >= kChannelCapacity)
        return {};
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    if (!ChannelTable::IsRecordOfKind(ch, m_pageKind.kind))
        return {};
    // Filter columns count from 0 without the row-number column, so filter column 0 is grid column
    // 1.
    return FilterText(ch, dataCol + 1);
}

void CChannelListPage::EndRowEdit()
{
    if (m_editors != nullptr && m_editors->IsOpen()) {
        m_editors->CommitOpen();
        m_editors->HideAll();
    }
    // The rows are about to be rebuilt: the remembered row would name
    // another channel afterwards.
    m_editRow = 0;
}

void CChannelListPage::KeepListOrder()
{
    if (g_pMachineData == nullptr)
        return;
    // The positions 1..count in the order the list shows: unchanged while
    // they are whole, positions a file left doubled or missing closed up.
    std::uint16_t position = 1;
    // Positions 1, 2, 4, 7 become 1, 2, 3, 4. LoadGrid takes the position as the row, so a gap
    // would point past the last row and a doubled one would put two channels into one row.
    for (const int n : ChannelTable::NumbersInRowOrder(*g_pMachineData, m_pageKind.kind))
        g_pMachineData->m_Channels[n - 1].numberInKind = position++;
}

void CChannelListPage::LoadGrid()
{
    if (g_pMachineData == nullptr)
        return;
    // Has to come before the rows are rebuilt, so that typed text reaches its record and is then
    // read back from there.
    EndRowEdit();
    // The former state is put back at the end, so a caller that had switched drawing off does not
    // find it on again.
    const bool redraw = m_grid->Redraw();
    m_grid->SetRedraw(false);
    const int count = ChannelTable::RecountKind(*g_pMachineData, m_pageKind.kind);
    CGridFind* finder = m_filter != nullptr ? m_filter->Finder() : nullptr;
    // All marks are cleared first and set again below for the channels of this kind, which leaves
    // the list unfiltered and no mark on freed slots.
    if (finder != nullptr)
        finder->m_matched.fill(0);
    // One row more than channels, for the heading.
    m_grid->SetRows(count + 1);
    if (m_pageKind.placeholderRow && count == 0) {
        m_grid->SetRows(2);
        for (int col = 0; col < m_grid->Cols(); ++col)
            m_grid->SetTextMatrix(1, col, QString());
        // The empty row stays in the grid but takes no height. OnAdd and OnPaste use it for the
        // first channel.
        m_grid->SetRowHeight(1, 0);
    }
    for (int slot = 0; slot < kChannelCapacity; ++slot) {
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
        if (!ChannelTable::IsRecordOfKind(ch, m_pageKind.kind))
            continue;
        if (finder != nullptr)
            finder->m_matched[static_cast<std::size_t>(slot)] = 1;
        // The loop runs in slot order while the row comes from the list position: slot 0 with
        // position 5 fills row 5.
        FillGridRow(ch.number, ch.numberInKind);
    }
    m_grid->SetRedraw(redraw);
}

int CChannelListPage::RowCount() const
{
    // The placeholder row is no channel and is not counted.
    if (m_pageKind.placeholderRow && KindCount() == 0)
        return 0;
    return m_grid->Rows() - 1;
}

int CChannelListPage::RowRecordNumber(int row) const { return NumberOfRow(row); }

int CChannelListPage::RowNumber(int row) const
{
    bool ok = false;
    // Takes the number shown in column 0, which under a filter is the list position: the second
    // visible row may show 17, and 17 is returned. Without a readable number the row itself
    // serves.
    const int shown = row >= 1 && row < m_grid->Rows() ? m_grid->TextMatrix(row, 0).toInt(&ok) : 0;
    return ok && shown > 0 ? shown : row;
}

void CChannelListPage::RowStored(int row)
{
    // The row editor ran the upkeep of its store (ChannelRefs::DigitalChannelStored).
    const int n = NumberOfRow(row);
    if (n != 0)
        FillGridRow(n, row);
}

void CChannelListPage::UpholdChannelRules()
{
    // A channel added may leave a digital emergency system on a channel the
    // emergency page no longer offers: it follows at once.
    if (g_pMachineData != nullptr)
        NotifyModelChanges(ChannelRefs::ChannelAdded(*g_pMachineData), this);
}

void CChannelListPage::OpenCellList(int row, int col, QStringList items)
{
    const QString cell = m_grid->TextMatrix(row, col);
    // A cell value the list does not offer is added at its end, so that opening the list does not
    // lose it. An empty cell adds nothing.
    if (!cell.isEmpty() && !items.contains(cell))
        items << cell;
    m_editors->OpenList(row, col, items);
}
