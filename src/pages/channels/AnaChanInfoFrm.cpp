/*
 * Shows the analog channels in a grid and lets the user edit them in the cells or in the row
 * editors. CellText turns a channel record into cell text; OnCellClick opens the editor that suits
 * a column; OnCellCommit checks what was entered and puts it in the cell; CommitGridRow compares
 * the row with the record and writes the differences back. The cells therefore stand between
 * editor and record, and several rules read cell text rather than the record. Rows are tied to
 * channels through NumberOfRow, because a filtered grid's row positions say nothing about the
 * channel. Railway models get an additional column, and their railway rows take frequency group
 * and tone set in place of frequencies and tones.
 */
#include "pages/channels/AnaChanInfoFrm.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/BaseUtil.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/NameChecks.h"
#include "pages/base/RowSelectionBand.h"
#include "pages/base/PageHelpers.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "model/ChannelTable.h"

namespace {

using ChannelTable::Kind;
using Editor = CGridCellEditors::Editor;

constexpr int kRowTwips = 320;

QString NameText(const CHANNEL_DATA& ch) { return PageHelpers::RecordName(ch.name); }

} // namespace

CAnaChanInfoFrm::CAnaChanInfoFrm(QWidget* parent)
    : CChannelListPage({Kind::Analog, true, TextId::AnalogChannelsCaption}, parent)
{
    m_railwayModel = ModelCaps::Current().railway;
    // One on railway models, where SetupGrid inserts the railway column at index 1 and so pushes
    // the columns behind it one place right; zero otherwise.
    m_shift = m_railwayModel ? 1 : 0;
    CacheTexts();
    // CommitGridRow also writes the train records of railway rows, so that table is added here.
    // Without machine data there is no table to add.
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_TrainChannels);
}

CAnaChanInfoFrm::~CAnaChanInfoFrm() = default;

// Looks the texts up once, so that cells and later comparisons use the same strings: CommitGridRow
// rebuilds a railway row's text from m_group and m_toneSet and takes a difference from the cell as
// an edit.
void CAnaChanInfoFrm::CacheTexts()
{
    m_toneSet = Lang(TextId::RailwayToneSet);
    m_group = Lang(TextId::RailwayFreqGroup);
    m_open = QStringLiteral(">>");
}

void CAnaChanInfoFrm::SetupGrid()
{
    // Must match the length of the columns vector below, which the loop indexes up to this count:
    // the row number plus ten fixed entries make 11, and the railway column makes 12.
    const int cols = m_railwayModel ? 12 : 11;
    m_grid->SetRows(2);
    m_grid->SetCols(cols);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    // The maximum keeps a reported dpi of zero from becoming a division by zero. The first
    // column's width falls as dpi rises: 57600 / 96 is 600, 57600 / 144 is 400.
    const int dpiX = std::max(1, m_grid->logicalDpiX());
    struct Column
    {
        int header;  // text id, 0 none, -1 ">>"
        int width;
        int railwayWidth;
    };
    std::vector<Column> columns = {{TextId::GridColRowNumber, 57600 / dpiX, 57600 / dpiX}};
    if (m_railwayModel)
        columns.push_back({TextId::ChanColRailway, 990, 990});
    // The order here is the column order on screen. The last entry has neither header nor width,
    // so that column can hold text without showing it.
    const Column rest[] = {{TextId::CsvChanColRxFrequency, 1100, 990}, {TextId::CsvChanColTxFrequency, 1100, 990},
                           {TextId::ChanColTxPower, 900, 700},        {TextId::CsvChanColRxOnly, 950, 850},
                           {TextId::CsvChanColRxTone, 1800, 1700},    {TextId::CsvChanColTxTone, 1800, 1700},
                           {TextId::ChanColScanList, 1700, 1600},     {TextId::CsvChanColName, 1700, 1550},
                           {-1, 350, 350},                           {0, 0, 0}};
    columns.insert(columns.end(), std::begin(rest), std::end(rest));
    for (int c = 0; c < cols; ++c) {
        const Column& col = columns[static_cast<std::size_t>(c)];
        m_grid->SetColWidth(c, m_railwayModel ? col.railwayWidth : col.width);
        m_grid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_grid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_grid->SetTextMatrix(0, c, col.header > 0 ? Lang(col.header) : col.header < 0 ? m_open : QString());
    }
}

// The columns are laid out before LoadGrid, so that the rows have somewhere to put their text.
void CAnaChanInfoFrm::OnInitialUpdate()
{
    PlaceGrid();
    SetupGrid();
    LoadGrid();
    // SetupGrid leaves one body row even when the list is empty, so the row count alone does not
    // prove that there is a channel to select.
    if (m_grid->Rows() > 1 && g_nAnalogChannelCount > 0)
        SelectRow(1);
    BuildGridComponents();
    // The scan list column names the lists.
    WatchTables({ModelTable::ScanLists}, [this] { LoadGrid(); });
}

void CAnaChanInfoFrm::OnFilterCleared()
{
    KeepListOrder();
    LoadGrid();
}

void CAnaChanInfoFrm::OnFiltered()
{
    // The rebuilt rows carry no colours: give each row its greys again.
    for (int row = 1; row < m_grid->Rows(); ++row) {
        // Zero means that the row has no channel. It is tested before the lookup because n - 1
        // would then point in front of the array.
        const int n = NumberOfRow(row);
        const bool railwayRow = m_railwayModel && n != 0 && g_pMachineData->m_Channels[n - 1].railway == 1;
        SetGridCellColor(m_grid, row, ColScan(), railwayRow ? kGridGreyDark : 0);
        UpdateTransmitGrey(row);
    }
}

// The page is both the dialogs' parent and the owner of the row list they step through. An empty
// m_runner leaves the editors to exec().
int CAnaChanInfoFrm::RunEditors(int row) { return RunAnalogChannelEditors(this, this, row, m_runner); }

void CAnaChanInfoFrm::changeEvent(QEvent* event)
{
    // Qt sends ActivationChange on losing activation as well as on gaining it; the second test
    // picks the gain. A loss does not clear m_active here. OnCellCommit reads it to decide whether
    // a refused name is reported.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_active = true;
    CPageBase::changeEvent(event);
}

// List numbers start at 1, so 1 reads entry 0 and 256 reads entry 255; a number outside that range
// gives the "none" text. The in_use field is not consulted, so a channel pointing at an unused
// list still shows that list's stored name.
QString CAnaChanInfoFrm::ScanListName(int number) const
{
    if (g_pMachineData == nullptr || number < 1 || number > 256)
        return m_none;
    const SCAN_LIST_DATA& list = g_pMachineData->m_ScanLists[number - 1];
    return QStringView(fixed_text::View(list.name, fixed_text::End::ZeroOrFree)).toString();
}

// Stores the number of the chosen list on the cell, where setScan in CommitGridRow picks it up.
// Box entry and m_scanRefs run in step: with refs 0, 3, 7, choosing entry 2 stores 7. If the box
// has no valid entry, the cell keeps what it had.
void CAnaChanInfoFrm::KeepChosenScanList(int row)
{
    const int index = m_editors->ListEditor()->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_scanRefs.size()))
        return;
    m_grid->SetCellData(row, ColScan(), kScanRole, m_scanRefs[static_cast<std::size_t>(index)]);
}

// Gives the text a record shows in a column. FillGridRow writes it and CommitGridRow compares
// against it, so a change of format here must hold for both, or untouched cells would count as
// edited. Column 0 gets empty text, since FillGridRow sets the list position there itself.
QString CAnaChanInfoFrm::CellText(const CHANNEL_DATA& ch, int col) const
{
    const bool railwayRow = m_railwayModel && ch.railway == 1;
    if (col == ColRailway())
        return FlagText(ch.railway);
    if (col == ColRx() || col == ColTx()) {
        // A railway row shows its frequency group in both frequency columns; group 3 gives the
        // group text followed by " 3". The train record has the same index as the channel, number
        // - 1.
        if (railwayRow) {
            const TRAIN_CHANNEL_DATA& tr = g_pMachineData->m_TrainChannels[ch.number - 1];
            return m_group + QString::asprintf(" %d", tr.frequencyGroup);
        }
        return MhzText(col == ColRx() ? ch.rxFrequency : ch.txFrequency);
    }
    if (col == ColPower())
        return PowerText(ch.txLevel);
    if (col == ColRxOnly())
        return FlagText(ch.rxOnly);
    if (col == ColRxTone()) {
        if (railwayRow)
            return ch.railwayTone != 0 ? m_toneSet : m_none;
        const std::string tone = ChannelTable::ToneText(ch.rxTone);
        return tone.empty() ? m_none : QString::fromStdString(tone);
    }
    if (col == ColTxTone()) {
        // The transmit tone of a railway row is a fixed text, whatever the record's txTone holds.
        if (railwayRow)
            return m_toneSet;
        const std::string tone = ChannelTable::ToneText(ch.txTone);
        return tone.empty() ? m_none : QString::fromStdString(tone);
    }
    if (col == ColScan())
        return ch.scanList == 0 ? m_none : ScanListName(ch.scanList);
    if (col == ColName())
        return NameText(ch);
    if (col == ColOpen())
        return m_open;
    if (col == ColNumber())
        return QString::number(ch.number);
    return {};
}

// Pairs the on/off columns with the record members behind them. The railway flag is listed only on
// models whose grid has that column.
std::vector<CChannelListPage::FLAG_COLUMN> CAnaChanInfoFrm::FlagColumns() const
{
    std::vector<FLAG_COLUMN> columns{{ColRxOnly(), &CHANNEL_DATA::rxOnly}};
    if (m_railwayModel)
        columns.push_back({ColRailway(), &CHANNEL_DATA::railway});
    return columns;
}

QString CAnaChanInfoFrm::FilterText(const CHANNEL_DATA& ch, int col) const
{
    // The filter matches a railway row's receive tone as "none".
    if (col == ColRxTone() && m_railwayModel && ch.railway == 1)
        return m_none;
    return CellText(ch, col);
}

void CAnaChanInfoFrm::FillGridRow(int number, int row)
{
    if (g_pMachineData == nullptr || !ChannelTable::IsChannelNumber(number) || row < 1 || row >= m_grid->Rows())
        return;
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[number - 1];
    // The channel's place in the list, in whichever row a filter shows it.
    m_grid->SetTextMatrix(row, 0, QString::number(ch.numberInKind));
    m_grid->SetRowHeight(row, kRowTwips);
    for (int col = 1; col < m_grid->Cols(); ++col)
        m_grid->SetTextMatrix(row, col, CellText(ch, col));
    // Drops a scan list choice left on the cell. Otherwise the next CommitGridRow would write that
    // old choice into the channel now shown in this row.
    m_grid->SetCellData(row, ColScan(), kScanRole, QVariant());
    const bool railwayRow = m_railwayModel && ch.railway == 1;
    SetGridCellColor(m_grid, row, ColScan(), railwayRow ? kGridGreyDark : 0);
    // Runs after the cells are filled, because it reads the receive-only text from the row.
    UpdateTransmitGrey(row);
}

// Greys the transmit cells of a receive-only row and removes the grey from others. It goes by the
// cell, not the record, so OnCellCommit can call it before the row has been written back.
void CAnaChanInfoFrm::UpdateTransmitGrey(int row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    const bool rxOnly = m_grid->TextMatrix(row, ColRxOnly()) == m_on;
    for (int col : {ColTx(), ColPower(), ColTxTone()})
        SetGridCellColor(m_grid, row, col, rxOnly ? kGridGreyDark : 0);
}

// Text that does not parse becomes the lowest receive frequency in a receive cell and a blank in a
// transmit cell. OnCellCommit refuses unreadable text beforehand, so of those texts only blank
// ones arrive here.
QString CAnaChanInfoFrm::FrequencyCellText(const QString& typed, bool receive) const
{
    const std::optional<double> value = ParseMHz(typed);
    if (!value)
        return receive ? MhzText(g_dRadioMinRxFreq) : QString();
    return MhzText(ChannelTable::KeptFrequency(*value));
}

// Chooses the editor for the clicked cell. The tests run from general to special: clicks outside
// the editable cells, the ">>" column, rows without a channel, greyed cells, railway rows, and
// then the columns by kind. Returning without opening anything marks the cell as not editable.
void CAnaChanInfoFrm::OnCellClick(int row, int col)
{
    if (m_editors == nullptr)
        return;
    if (row < 1 || row >= m_grid->Rows() || col == 0 || col == ColNumber()) {
        // The open editor is committed before it is hidden, so that its text can still reach the
        // cell.
        m_editors->CommitOpen();
        m_editors->HideAll();
        return;
    }
    if (col == ColOpen()) {
        OpenEditor();
        return;
    }
    if (NumberOfRow(row) == 0)
        return;
    const bool rxOnly = m_grid->TextMatrix(row, ColRxOnly()) == m_on;
    if (rxOnly && (col == ColTx() || col == ColPower() || col == ColTxTone()))
        return;
    const bool railwayRow = m_railwayModel && m_grid->TextMatrix(row, ColRailway()) == m_on;
    // While the receive frequency is blank, a click on another editable column opens the receive
    // frequency instead, so that it is filled in first.
    if (!m_railwayModel && m_grid->TextMatrix(row, ColRx()).isEmpty())
        col = ColRx();
    m_editRow = row;

    if (m_railwayModel && col == ColRailway()) {
        OpenCellList(row, col, {m_on, m_off});
        return;
    }
    if (railwayRow) {
        if (col == ColRx()) {
            QStringList groups;
            // The entries must end in a single digit, since CommitGridRow reads the group back
            // from the last character of the cell.
            for (int g = 1; g <= 8; ++g)
                groups << m_group + QString::asprintf(" %d", g);
            OpenCellList(row, col, groups);
            return;
        }
        if (col == ColRxTone()) {
            OpenCellList(row, col, {m_none, m_toneSet});
            return;
        }
        // These cells have no editor on a railway row: the transmit group follows the receive
        // group, and the transmit tone is fixed. Power, receive only and name go on to the common
        // branches below.
        if (col == ColTx() || col == ColTxTone() || col == ColScan())
            return;
    }
    if (col == ColRx() || col == ColTx()) {
        const std::u16string allowed = std::u16string(u"0123456789.,") + CBaseUtil::GetDecimalSeparator();  // the reader decides
        m_editors->OpenText(row, col, allowed, 10);
    } else if (col == ColName()) {
        m_editors->OpenText(row, col, u"", 16);
    } else if (col == ColRxTone() || col == ColTxTone()) {
        m_editors->OpenTone(row, col, 9);
    } else if (col == ColPower()) {
        // Offers levels 0 and 2 only. txLevelOf still recognises the text of level 1, and a stored
        // level stays as it is until this cell is edited.
        OpenCellList(row, col, {m_power[0], m_power[2]});
    } else if (col == ColRxOnly()) {
        OpenCellList(row, col, {m_on, m_off});
    } else if (col == ColScan()) {
        QStringList lists{m_none};
        // Restarts the numbers with 0 for the "none" entry. Each list added to the box must add
        // its number here too: if lists 2 and 5 qualify, the box holds none, 2, 5 and the refs 0,
        // 2, 5.
        m_scanRefs.assign(1, 0);
        for (int k = 1; k <= 256; ++k)
            if (g_pMachineData != nullptr && g_pMachineData->m_ScanLists[k - 1].in_use == 0) {
                lists << ScanListName(k);
                m_scanRefs.push_back(k);
            }
        // The entry of the row's own list, by number; a list the cell cannot
        // offer (not in use, out of range) is kept as an entry of its own.
        const int n = NumberOfRow(row);
        const QVariant chosen = m_grid->CellData(row, col, kScanRole);
        // A choice already stored on the cell goes before the record's list. If the record holds 9
        // and list 9 is not offered, a kept entry for 9 is appended and selected below. The
        // fallback -1 adds no entry and matches none.
        const int own = chosen.isValid() ? chosen.toInt() : n != 0 ? g_pMachineData->m_Channels[n - 1].scanList : -1;
        if (own >= 0 && std::find(m_scanRefs.begin(), m_scanRefs.end(), own) == m_scanRefs.end()) {
            lists << Form::Lang(TextId::FormKeptEntry).arg(own);
            m_scanRefs.push_back(own);
        }
        m_editors->OpenList(row, col, lists);
        const auto at = std::find(m_scanRefs.begin(), m_scanRefs.end(), own);
        if (at != m_scanRefs.end()) {
            QComboBox* list = m_editors->ListEditor();
            // Without the blocker, setCurrentIndex would signal a change as if the user had picked
            // the entry.
            const QSignalBlocker block(list);
            list->setCurrentIndex(static_cast<int>(at - m_scanRefs.begin()));
        }
    }
}

// Takes over an editor's result. True means the entry is dealt with; false keeps the editor open
// because the entry was refused. selectionChange tells a pick in a list box from leaving the box,
// which is handled at the end together with tones.
bool CAnaChanInfoFrm::OnCellCommit(int row, int col, int editorKind, const QString& text, bool selectionChange)
{
    const auto editor = static_cast<Editor>(editorKind);
    if (g_pMachineData == nullptr || row < 1 || row >= m_grid->Rows())
        return true;
    CMachineData& md = *g_pMachineData;

    if (editor == Editor::Text && (col == ColRx() || col == ColTx())) {
        // A cell left with the text it showed is no edit: the talk-around
        // rule runs on what was typed only.
        if (text == m_grid->TextMatrix(row, col))
            return true;
        if (!text.trimmed().isEmpty() && !ParseMHz(text)) {
            // Refused: the cell keeps its text, and the editor stays open
            // with what was typed for the user to mend (a save stops there).
            ShowMessage(NumberText::TypedDecimalRefusal(text, TextId::TypedFrequencyUnreadable));
            return false;
        }
        // The cell is normalised first, and the frequencies below are read back from the cells, so
        // the talk-around comparison sees the fallback values and not the raw text.
        m_grid->SetTextMatrix(row, col, FrequencyCellText(text, col == ColRx()));
        const int n = NumberOfRow(row);
        if (n == 0) {
            ShowMessage(Lang(ChannelTable::kNumberOutOfRangeTextId));
            return true;
        }
        const auto rx = ParseMHz(m_grid->TextMatrix(row, ColRx()));
        const auto tx = ParseMHz(m_grid->TextMatrix(row, ColTx()));
        CHANNEL_DATA& ch = md.m_Channels[n - 1];
        // No grid column shows the talk-around fields, so they are written straight to the record
        // here. Equal frequencies set the flag to 1; a blank transmit cell counts as 0, so 400
        // against blank gives 0.
        ch.talkAround = ChannelTable::SameFrequencyToHz(rx.value_or(0), tx.value_or(0)) ? 1 : 0;
        ch.inhibitTalkAround = 0;
        CommitGridRow(row);
        return true;
    }
    if (editor == Editor::Text && col == ColName()) {
        const QString old = m_grid->TextMatrix(row, col);
        const int n = NumberOfRow(row);
        const std::u16string name = text.toStdU16String();
        // Any result but Ok leaves both the cell and the record unchanged. When the page has been
        // active, the editor goes back to the old name and stays open.
        const NameCheck check = CheckName(name, [&](std::u16string_view candidate) {
            return ChannelTable::FindChannelByName(md, candidate, n) != 0;
        });
        if (check != NameCheck::Ok) {
            if (!m_active) {
                // Not shown: the old name stays and the editor goes.
                return true;
            }
            m_editors->RestoreText(old, true);
            ReportNameCheck(check, DuplicateRowMessage(RowNumber(row)));
            m_editors->RestoreText(old, true);
            return false;
        }
        m_grid->SetTextMatrix(row, col, text);
        CommitGridRow(row);
        return true;
    }
    if (editor == Editor::List && selectionChange) {
        const QString shown = m_grid->TextMatrix(row, col);
        if (m_railwayModel && col == ColRailway()) {
            // Picking the value already shown must stop here, because the code below reinitialises
            // the channel and would discard its settings.
            if (text == shown)
                return true;
            const int n = NumberOfRow(row);
            if (n == 0)
                return true;
            m_grid->SetTextMatrix(row, col, text);
            // The channel starts again as a new one but keeps its place in the list.
            const std::uint16_t position = md.m_Channels[n - 1].numberInKind;
            ChannelTable::InitNewAnalogChannel(md, n, g_nAnalogChannelCount, text == m_on, std::nullopt);
            md.m_Channels[n - 1].numberInKind = position;
            // Refilling the row makes the cells agree with the new record and clears the pending
            // scan list, so the commit that follows does not write the old cells back.
            FillGridRow(n, row);
            CommitGridRow(row);
            return true;
        }
        // The transmit cell of a railway row cannot be edited, so it is given the receive cell's
        // group to keep the two alike.
        if (m_railwayModel && col == ColRx() && m_grid->TextMatrix(row, ColRailway()) == m_on)
            m_grid->SetTextMatrix(row, ColTx(), text);
        m_grid->SetTextMatrix(row, col, text);
        // The number must be on the cell before CommitGridRow runs, as the scan list is taken from
        // there and not from the name.
        if (col == ColScan())
            KeepChosenScanList(row);
        if (col == ColRxOnly())
            UpdateTransmitGrey(row);
        CommitGridRow(row);
        return true;
    }
    // A list or tone box left: the cell takes its text.
    m_grid->SetTextMatrix(row, col, text);
    if (editor == Editor::List && col == ColScan())
        KeepChosenScanList(row);
    if (col == ColRxOnly())
        UpdateTransmitGrey(row);
    CommitGridRow(row);
    return true;
}

// Writes the edited cells of a row into its channel record. False means that nothing was written:
// there is no data, the row is invalid, or the number does not belong to an analog channel.
bool CAnaChanInfoFrm::CommitGridRow(int row)
{
    if (g_pMachineData == nullptr || row < 1 || row >= m_grid->Rows())
        return false;
    // An editor still open is committed first, so that its text is in the cell when the row is
    // compared.
    if (m_editors != nullptr && m_editors->IsOpen())
        m_editors->CommitOpen();
    CMachineData& md = *g_pMachineData;
    // An empty list can still have one blank row; that case ends quietly instead of raising the
    // number message.
    if (g_nAnalogChannelCount == 0 && m_grid->Rows() <= 2 && NumberOfRow(row) == 0)
        return false;
    const int n = NumberOfRow(row);
    if (n == 0 || !ChannelTable::IsAnalogRecord(md.m_Channels[n - 1])) {
        ShowMessage(Lang(ChannelTable::kNumberOutOfRangeTextId));
        return false;
    }
    // The row's position in the grid is not written: a filtered grid's rows
    // are not the list's positions.
    CHANNEL_DATA& ch = md.m_Channels[n - 1];

    // Keeps squelch settings consistent with the receive tone. Without a tone, decodeCondition may
    // be 0 or 2 and admitCriteria may not be 2: decode 1 with admit 2 becomes 0 and 0. With a
    // tone, decode 1 with admit 2 stays, but decode 0 or 2 still turns admit 2 into 0.
    auto fixSquelch = [&ch](bool toneEmpty) {
        if (toneEmpty) {
            if (ch.decodeCondition != 0 && ch.decodeCondition != 2)
                ch.decodeCondition = 0;
            if (ch.admitCriteria == 2)
                ch.admitCriteria = 0;
        }
        if ((ch.decodeCondition == 0 || ch.decodeCondition == 2) && ch.admitCriteria == 2)
            ch.admitCriteria = 0;
    };
    // A text that is neither of the first two levels counts as level 2.
    auto txLevelOf = [this](const QString& t) -> std::uint8_t {
        return t == m_power[0] ? 0 : t == m_power[1] ? 1 : 2;
    };
    // Turns a tone cell into the form SetToneText is given: "none" in any letter case becomes
    // empty, and the local decimal separator becomes a point, so "67,0" turns into "67.0" where
    // the separator is a comma.
    auto toneOf = [this](const QString& t) {
        if (t.compare(m_none, Qt::CaseInsensitive) == 0)
            return std::string();
        QString tone = t.trimmed();
        tone.replace(QChar(CBaseUtil::GetDecimalSeparator()), QChar('.'));
        return tone.toStdString();
    };
    auto setScan = [&]() {
        // By number, and only the list the user chose in the cell: a name is
        // never looked up again (the list may have been renamed since the
        // grid was filled, or two lists may share a name).
        const QVariant chosen = m_grid->CellData(row, ColScan(), kScanRole);
        if (chosen.isValid())
            ch.scanList = static_cast<std::uint8_t>(chosen.toInt());
    };

    // A field is written only when its cell differs from what the record
    // shows: a value the grid cannot show (a frequency group or power level
    // beyond its list) stays as stored until its cell is edited.
    QStringList shown;
    // Must be collected before the first write to the record. CellText depends on the railway flag
    // and the fields, so texts taken later would already reflect the new values and hide edits.
    for (int col = 0; col < m_grid->Cols(); ++col)
        shown << CellText(ch, col);
    // Column 0 is ruled out because its cell holds the list position while CellText gives empty
    // text for it, which would look like an edit.
    auto edited = [&](int col) { return col > 0 && m_grid->TextMatrix(row, col) != shown[col]; };

    // The flag is written first, since its new value decides which of the two branches handles the
    // remaining cells.
    if (m_railwayModel && edited(ColRailway()))
        ch.railway = m_grid->TextMatrix(row, ColRailway()) == m_on ? 1 : 0;
    if (m_railwayModel && ch.railway == 1) {
        TRAIN_CHANNEL_DATA& tr = md.m_TrainChannels[n - 1];
        const QString group = m_grid->TextMatrix(row, ColRx());
        if (edited(ColRx()) && !group.isEmpty() && group.back().isDigit()) {
            // A railway channel whose file holds no train record for it (the
            // grid shows the empty record's group) gets a new one first: a
            // record without the channel's number is not saved.
            if (tr.channelNumber != n)
                ChannelTable::InitNewTrainChannel(md, n);
            // The last character is the group: a cell ending in " 3" stores 3.
            tr.frequencyGroup = static_cast<std::uint8_t>(group.back().digitValue());
        }
        if (edited(ColPower()))
            ch.txLevel = txLevelOf(m_grid->TextMatrix(row, ColPower()));
        if (edited(ColRxOnly()))
            ch.rxOnly = m_grid->TextMatrix(row, ColRxOnly()) == m_on ? 1 : 0;
        if (edited(ColRxTone()))
            ch.railwayTone = m_grid->TextMatrix(row, ColRxTone()) == m_none ? 0 : 1;
        if (edited(ColRailway()) || edited(ColRxTone())) {
            // Whatever the receive tone cell says, a railway channel keeps no transmit tone text,
            // and the squelch rules run as for a channel without a tone.
            ChannelTable::SetToneText(ch.txTone, "");
            fixSquelch(true);
        }
    } else {
        // A blank or unreadable cell is stored as frequency 0.
        if (edited(ColRx()))
            ch.rxFrequency = ParseMHz(m_grid->TextMatrix(row, ColRx())).value_or(0);
        if (edited(ColTx()))
            ch.txFrequency = ParseMHz(m_grid->TextMatrix(row, ColTx())).value_or(0);
        if (edited(ColPower()))
            ch.txLevel = txLevelOf(m_grid->TextMatrix(row, ColPower()));
        if (edited(ColRxOnly()))
            ch.rxOnly = m_grid->TextMatrix(row, ColRxOnly()) == m_on ? 1 : 0;
        if (edited(ColRxTone())) {
            const std::string rxTone = toneOf(m_grid->TextMatrix(row, ColRxTone()));
            ChannelTable::SetToneText(ch.rxTone, rxTone);
            // Only the receive tone affects the squelch settings; an edited transmit tone leaves
            // them alone.
            fixSquelch(rxTone.empty());
        }
        if (edited(ColTxTone()))
            ChannelTable::SetToneText(ch.txTone, toneOf(m_grid->TextMatrix(row, ColTxTone())));
    }
    // Runs for both kinds of row, but changes nothing unless a list was chosen in the cell.
    setScan();
    if (edited(ColName()))
        ChannelTable::SetRecordName(ch, m_grid->TextMatrix(row, ColName()).toStdU16String());
    return true;
}

// Goes by the cell text. The model is tested first because the railway column exists only there,
// and a row outside the grid gives false.
bool CAnaChanInfoFrm::IsRailwayRow(int row) const
{
    return m_railwayModel && row >= 1 && row < m_grid->Rows() && m_grid->TextMatrix(row, ColRailway()) == m_on;
}
