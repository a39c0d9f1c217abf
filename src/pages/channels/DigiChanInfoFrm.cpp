/*
 * Shows the digital channels in a grid, one channel a row, and lets cells be edited in place. A
 * click goes to OnCellClick, which refuses cells the channel's settings rule out and opens a text
 * or list editor for the rest. OnCellCommit checks what was entered, puts it into the cell and
 * calls CommitGridRow, which writes the differing cells to the record and reports the change. For
 * the contact, receive group and scan/roam columns the text is only for show: the number chosen is
 * kept with the cell through grid_cell_ref, and that number is stored. The last column holds the
 * channel number that ties a row to its record, since a filter can change which row shows which
 * channel.
 */
#include "pages/channels/DigiChanInfoFrm.h"

#include "pages/base/GridCellRef.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridColumnFit.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/NameChecks.h"
#include "pages/base/RowSelectionBand.h"
#include "pages/base/PageHelpers.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "pages/channels/DigiChanEditDlg.h"

namespace {

using ChannelTable::Kind;
using Editor = CGridCellEditors::Editor;

bool RoamListsOffered()
{
    return g_byRadioSubType <= 15 || g_byRadioSubType == 50 || g_byRadioSubType == 52;
}

bool ContactInUse(const CMachineData& md, int k)
{
    // k counts from 1 and its record sits at k - 1. The range of k is tested first, so the table
    // is not read outside its 512 entries.
    return k >= 1 && k <= 512 && md.m_DigitalContacts[k - 1].entry_number >= 1
           && md.m_DigitalContacts[k - 1].entry_number <= 512;
}

} // namespace

CDigiChanInfoFrm::CDigiChanInfoFrm(QWidget* parent)
    : CChannelListPage({Kind::Digital, false, TextId::DigitalChannelsCaption}, parent)
{
}

CDigiChanInfoFrm::~CDigiChanInfoFrm() = default;

void CDigiChanInfoFrm::SetupGrid()
{
    m_grid->SetRows(1);
    m_grid->SetCols(ColumnCount);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    // The resolution is a divisor below, so a reported 0 is raised to 1.
    const int dpiX = std::max(1, m_grid->logicalDpiX());
    const int dpiY = std::max(1, m_grid->logicalDpiY());
    // A height of 22 pixels in twips, of which 1440 make an inch: at 96 dpi it is 15 * 22 = 330.
    // The division is in whole numbers and comes first, so moving the factor would change the
    // result at some resolutions.
    m_rowTwips = 1440 / dpiY * 22;
    // A positive entry is a text id, -1 stands for the ">>" of the open column and 0 leaves the
    // header empty. The entries here and in widths follow the order of the column constants, so a
    // new column has to go into both at the same place.
    const int headers[ColumnCount] = {TextId::GridColRowNumber,
                                      TextId::CsvChanColRxFrequency,
                                      TextId::CsvChanColTxFrequency,
                                      TextId::ChanColTxPower,
                                      TextId::CsvChanColRxOnly,
                                      TextId::ChanColContact,
                                      TextId::ChanColRxGroupList,
                                      TextId::ChanColColourCode,
                                      TextId::ChanColOption1285,
                                      g_byRadioSubType < 16 ? TextId::ChanColScanRoamList : TextId::ChanColScanList,
                                      TextId::ChanColTimeSlot,
                                      TextId::CsvChanColName,
                                      -1,
                                      0};
    // The row number column comes to 40 pixels, which is 600 twips at 96 dpi. The 0 for option
    // 1285 and for the channel number gives those two columns no width, though their cells are
    // filled and read like the others.
    const int widths[ColumnCount] = {57600 / dpiX, 990, 990, 700, 850, 1150, 1400, 500, 0, 1600, 1100, 1550, 350, 0};
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->SetColWidth(c, widths[c]);
        if (c <= 12) {
            m_grid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
            m_grid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        }
        m_grid->SetTextMatrix(0, c, headers[c] > 0 ? Lang(headers[c]) : headers[c] < 0 ? QStringLiteral(">>") : QString());
    }
    // Comes after the header loop, because the headers are among the texts to fit.
    FitColumnsToTexts();
    // The filter brings the grid's font changes to eventFilter, which fits the columns again.
    m_grid->installEventFilter(this);
}

void CDigiChanInfoFrm::FitColumnsToTexts()
{
    for (int c = ColRx; c <= ColOpen; ++c)
        GridFitColumnToTexts(m_grid, c);
    // The power column is also measured against the three power names, as the grid has no channel
    // rows yet when SetupGrid calls this.
    GridFitColumnToTexts(m_grid, ColPower, {m_power[0], m_power[1], m_power[2]}, true);
}

bool CDigiChanInfoFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::FontChange)
        FitColumnsToTexts();
    // The event goes on to the base class whether or not it was used here, so the grid still gets
    // its own handling of a font change.
    return CChannelListPage::eventFilter(watched, event);
}

void CDigiChanInfoFrm::OnInitialUpdate()
{
    PlaceGrid();
    // Has to come before LoadGrid: it sets up the columns and m_rowTwips, which FillGridRow uses
    // for each row.
    SetupGrid();
    LoadGrid();
    // Row 0 is the header, so more than one row means there is at least one channel to select.
    if (m_grid->Rows() > 1)
        SelectRow(1);
    BuildGridComponents();
    // The scan and roam list columns name the lists.
    // The grid shows the lists' and contacts' names; the signalling and
    // dial-mode pages reset the channels' contacts and lists.
    WatchTables({ModelTable::ScanLists, ModelTable::RoamLists, ModelTable::DigitalChannels, ModelTable::DigitalContacts,
                 ModelTable::RxGroupLists},
                [this] { LoadGrid(); });
}

void CDigiChanInfoFrm::OnFilterCleared()
{
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    KeepListOrder();
    LoadGrid();
}

void CDigiChanInfoFrm::OnFiltered()
{
    // The colours follow from the channel and not from the grid row. After filtering, a row may
    // show another channel, so each one is worked out again.
    for (int row = 1; row < m_grid->Rows(); ++row)
        ApplyRowColors(row);
}

// The page is passed twice, as the dialog's parent and as the owner of the rows it steps through.
int CDigiChanInfoFrm::RunEditors(int row) { return RunDigitalChannelEditor(this, this, row, m_runner); }

// With no channel left the grid shows its header row alone.
void CDigiChanInfoFrm::RemoveGridRow(int row)
{
    if (m_grid->Rows() > 2)
        m_grid->RemoveItem(row);
    else
        m_grid->SetRows(1);
}

// Gives the text that a record shows in a column. FillGridRow writes these texts, and
// CommitGridRow calls this again to find out which cells were edited, so a change of format here
// must be matched wherever OnCellCommit puts a text into a cell. Otherwise an untouched value
// would look edited and be written back.
QString CDigiChanInfoFrm::CellText(const CHANNEL_DATA& ch, int col) const
{
    const CMachineData& md = *g_pMachineData;
    switch (col) {
    case ColRx:
        return MhzText(ch.rxFrequency);
    case ColTx:
        return MhzText(ch.txFrequency);
    case ColPower:
        return PowerText(ch.txLevel);
    case ColRxOnly:
        return FlagText(ch.rxOnly);
    case ColContact:
        // An index outside 1 to 512 reads as none and is not used on the contact table; the
        // receive groups below are handled alike with 1 to 32.
        return ch.contactIndex >= 1 && ch.contactIndex <= 512 ? PageHelpers::RecordName(md.m_DigitalContacts[ch.contactIndex - 1].name)
                                                              : m_none;
    case ColRxGroup:
        return ch.rxGroupListIndex >= 1 && ch.rxGroupListIndex <= 32
                   ? PageHelpers::RecordName(md.m_RxGroupLists[ch.rxGroupListIndex - 1].name)
                   : m_none;
    case ColColourCode:
        return QString::number(ch.colourCode);
    case ColOption:
        return FlagText(ch.option1285);
    case ColScanRoam:
        // The scan list is looked at first, in the same order as in RefOf, so that the name shown
        // and the number behind it belong to the same list. For the roam list, 0 and 0xFF both
        // mean none.
        if (ch.scanList != 0)
            return PageHelpers::RecordName(md.m_ScanLists[ch.scanList - 1].name);
        if (ch.roamList != 0 && ch.roamList != 0xFF)
            return PageHelpers::RecordName(md.m_RoamLists[ch.roamList - 1].name);
        return m_none;
    case ColTimeSlot:
        // Stored from 0 and shown from 1; CommitGridRow takes the 1 off again.
        return QString::number(ch.timeSlot + 1);
    case ColName:
        return PageHelpers::RecordName(ch.name);
    case ColOpen:
        return QStringLiteral(">>");
    case ColNumber:
        return QString::number(ch.number);
    default:
        break;
    }
    return {};
}

const CHANNEL_DATA* CDigiChanInfoFrm::RecordOfRow(int row) const
{
    const int n = NumberOfRow(row);
    if (n == 0 || g_pMachineData == nullptr)
        return nullptr;
    // Points into the channel table itself, so the caller sees later stores through it. A row
    // without a channel number gives null, which callers have to test.
    return &g_pMachineData->m_Channels[n - 1];
}

void CDigiChanInfoFrm::GreyTransmitCells(int row)
{
    // Goes by the cell's text and not by the record, so that OnCellCommit can colour the row for a
    // new choice before it is stored.
    const bool rxOnly = m_grid->TextMatrix(row, ColRxOnly) == m_on;
    for (int col : {ColTx, ColPower, ColContact, ColOption})
        SetGridCellColor(m_grid, row, col, rxOnly ? kGrey : kWhite);
}

void CDigiChanInfoFrm::UpdateTimeSlotCell(int row)
{
    const CHANNEL_DATA* ch = RecordOfRow(row);
    if (ch == nullptr)
        return;
    // A frequency that cannot be read counts as 0, so a row with both cells empty is treated as
    // having one frequency.
    const auto rx = ParseMHz(m_grid->TextMatrix(row, ColRx));
    const auto tx = ParseMHz(m_grid->TextMatrix(row, ColTx));
    GreyTimeSlotCell(row, *ch, ChannelTable::SameFrequencyToHz(rx.value_or(0), tx.value_or(0)));
}

void CDigiChanInfoFrm::GreyTimeSlotCell(int row, const CHANNEL_DATA& ch, bool sameFrequency)
{
    // On a single frequency the time slot is open only with tdmaOption 1 and a choice1475 other
    // than 2; on two frequencies only choice1475 matters. With tdmaOption 0 and choice1475 0 the
    // cell is therefore grey for equal frequencies and white for different ones.
    bool grey;
    if (sameFrequency)
        grey = !(ch.tdmaOption == 1 && ch.choice1475 != 2);
    else
        grey = ch.choice1475 == 2;
    SetGridCellColor(m_grid, row, ColTimeSlot, grey ? kGrey : kWhite);
}

void CDigiChanInfoFrm::ApplyRowColors(int row)
{
    const CHANNEL_DATA* ch = RecordOfRow(row);
    if (ch == nullptr)
        return;
    UpdateTimeSlotCell(row);
    GreyTransmitCells(row);
    // Has to be last. It greys the contact and time slot cells of a repeater channel, which the
    // two calls before may just have made white; FillGridRow keeps the same order.
    GreySingleFrequencyRepeaterCells(row, *ch);
}

void CDigiChanInfoFrm::GreySingleFrequencyRepeaterCells(int row, const CHANNEL_DATA& ch)
{
    if (ch.singleFrequencyRepeater == 1) {
        for (int col : {ColRxOnly, ColContact, ColScanRoam, ColTimeSlot})
            SetGridCellColor(m_grid, row, col, kGrey);
    } else {
        // Only these two are made white again. The contact and the time slot may be grey for other
        // reasons, and the steps before have already given them the right colour.
        SetGridCellColor(m_grid, row, ColRxOnly, kWhite);
        SetGridCellColor(m_grid, row, ColScanRoam, kWhite);
    }
}

// The row's cells in one pass: its texts, then its colours from the same
// texts (two frequency texts of one format name the same frequency exactly
// when they are the same text).
void CDigiChanInfoFrm::FillGridRow(int number, int row)
{
    // A row or number that no longer fits is passed over silently, the header row included.
    if (g_pMachineData == nullptr || !ChannelTable::IsChannelNumber(number) || row < 1 || row >= m_grid->Rows())
        return;
    const CHANNEL_DATA& ch = g_pMachineData->m_Channels[number - 1];
    m_grid->SetTextMatrix(row, ColNumber, QString::number(number));
    m_grid->SetRowHeight(row, m_rowTwips);
    // The channel's place in the list, in whichever row a filter shows it.
    m_grid->SetTextMatrix(row, 0, QString::number(ch.numberInKind));
    // Index 0 stays unused, so that texts[col] matches the column constants; column 0 was written
    // separately above.
    QString texts[ColNumber];
    for (int col = 1; col < ColNumber; ++col) {
        texts[col] = CellText(ch, col);
        m_grid->SetTextMatrix(row, col, texts[col]);
    }
    // The row now shows what the record holds. A number left over from an earlier choice would be
    // written to the channel by the next CommitGridRow.
    for (int col : {ColContact, ColRxGroup, ColScanRoam})
        grid_cell_ref::Clear(m_grid, row, col);
    GreyTimeSlotCell(row, ch, texts[ColRx] == texts[ColTx]);
    // The same test and the same four columns as in GreyTransmitCells, made on the texts at hand
    // instead of reading the cells back. A column added to one belongs in the other as well.
    const bool rxOnly = texts[ColRxOnly] == m_on;
    for (int col : {ColTx, ColPower, ColContact, ColOption})
        SetGridCellColor(m_grid, row, col, rxOnly ? kGrey : kWhite);
    GreySingleFrequencyRepeaterCells(row, ch);
}

int CDigiChanInfoFrm::FindRowOfChannel(int number) const
{
    for (int row = 1; row < m_grid->Rows(); ++row)
        if (NumberOfRow(row) == number)
            return row;
    // 0 is the header row and so can stand for "not found", as for a channel that a filter hides.
    return 0;
}

// Gives the number of the record behind a cell, or 0 for none. Scan and roam lists share one
// number range: a roam list is moved up by kRoamRef, and CommitGridRow takes that off again.
int CDigiChanInfoFrm::RefOf(const CHANNEL_DATA& ch, int col)
{
    switch (col) {
    case ColContact:
        return ch.contactIndex;
    case ColRxGroup:
        return ch.rxGroupListIndex;
    case ColScanRoam:
        if (ch.scanList != 0)
            return ch.scanList;
        if (ch.roamList != 0 && ch.roamList != 0xFF)
            return kRoamRef + ch.roamList;
        return 0;
    default:
        break;
    }
    return 0;
}

int CDigiChanInfoFrm::CellRef(int row, int col) const
{
    // A number chosen in the cell goes before the one in the record until FillGridRow clears it.
    if (const std::optional<int> chosen = grid_cell_ref::Get(m_grid, row, col))
        return *chosen;
    const CHANNEL_DATA* ch = RecordOfRow(row);
    return ch != nullptr ? RefOf(*ch, col) : 0;
}

void CDigiChanInfoFrm::SetCellRef(int row, int col, int ref)
{
    grid_cell_ref::Set(m_grid, row, col, ref);
}

// For the three reference columns the numbers run in step with the texts, so refs[i] is the record
// behind entry i. The columns with a fixed choice return early and leave refs untouched, which is
// why OnCellClick clears its list first.
QStringList CDigiChanInfoFrm::InPlaceItems(int row, int col, std::vector<int>* refs) const
{
    const CMachineData& md = *g_pMachineData;
    QStringList items;
    std::vector<int> numbers;
    switch (col) {
    case ColPower:
        // Only the first and the last power name are offered, the ones that CommitGridRow stores
        // as 0 and 2.
        return {m_power[0], m_power[2]};
    case ColRxOnly:
    case ColOption:
        return {m_on, m_off};
    case ColContact:
        items << m_none;
        numbers.push_back(0);
        for (int i = 0; i < 512; ++i)
            if (ContactInUse(md, i + 1)) {
                items << PageHelpers::RecordName(md.m_DigitalContacts[i].name);
                numbers.push_back(i + 1);
            }
        break;
    case ColRxGroup:
        items << m_none;
        numbers.push_back(0);
        for (int i = 0; i < 32; ++i)
            if (md.m_RxGroupLists[i].unusedFlag == 0) {
                items << PageHelpers::RecordName(md.m_RxGroupLists[i].name);
                numbers.push_back(i + 1);
            }
        break;
    case ColColourCode:
        for (int i = 0; i <= 15; ++i)
            items << QString::number(i);
        return items;
    case ColScanRoam: {
        items << m_none;
        numbers.push_back(0);
        for (int i = 0; i < 256; ++i)
            if (md.m_ScanLists[i].in_use == 0) {
                items << PageHelpers::RecordName(md.m_ScanLists[i].name);
                numbers.push_back(i + 1);
            }
        const CHANNEL_DATA* ch = RecordOfRow(row);
        // Roam lists are offered only when the sub-type has them and the channel's option3556 is
        // 1. A channel that holds one without this still keeps it, because OnCellClick adds the
        // cell's own number as an extra entry.
        if (RoamListsOffered() && ch != nullptr && ch->option3556 == 1)
            for (int i = 0; i < 255; ++i)
                if (md.m_RoamLists[i].in_use == 0) {
                    items << PageHelpers::RecordName(md.m_RoamLists[i].name);
                    numbers.push_back(kRoamRef + i + 1);
                }
        break;
    }
    case ColTimeSlot:
        return {QStringLiteral("1"), QStringLiteral("2")};
    default:
        break;
    }
    if (refs != nullptr)
        *refs = std::move(numbers);
    return items;
}

void CDigiChanInfoFrm::OnCellClick(int row, int col)
{
    if (m_editors == nullptr || g_pMachineData == nullptr)
        return;
    // A click on the header, the row number or the channel number column opens nothing, but it
    // ends the edit in progress. The commit comes before the hiding, so that the entry is taken
    // over first.
    if (row < 1 || row >= m_grid->Rows() || col == 0 || col == ColNumber) {
        m_editors->CommitOpen();
        m_editors->HideAll();
        return;
    }
    if (col == ColOpen) {
        OpenEditor();
        return;
    }
    const CHANNEL_DATA* ch = RecordOfRow(row);
    if (ch == nullptr)
        return;
    // The refusals follow the grey cells: first the columns a single frequency repeater fixes,
    // then the transmit columns of a receive-only channel, then the time slot. A column greyed
    // above but missing here could still be edited.
    if (ch->singleFrequencyRepeater == 1
        && (col == ColRxOnly || col == ColContact || col == ColScanRoam || col == ColTimeSlot))
        return;
    if (m_grid->TextMatrix(row, ColRxOnly) == m_on
        && (col == ColTx || col == ColPower || col == ColContact || col == ColOption))
        return;
    if (col == ColTimeSlot) {
        const auto rx = ParseMHz(m_grid->TextMatrix(row, ColRx));
        const auto tx = ParseMHz(m_grid->TextMatrix(row, ColTx));
        if (ChannelTable::SameFrequencyToHz(rx.value_or(0), tx.value_or(0)) ? ch->tdmaOption != 1
                                                                           : ch->choice1475 == 2)
            return;
    }
    // A row without a receive frequency opens that cell whichever open cell was clicked. The
    // refusals come first, so a click on a refused cell still does nothing.
    if (m_grid->TextMatrix(row, ColRx).isEmpty())
        col = ColRx;
    m_editRow = row;
    if (col == ColRx || col == ColTx) {
        const std::u16string allowed = std::u16string(u"0123456789.,") + CBaseUtil::GetDecimalSeparator();  // the reader decides
        m_editors->OpenText(row, col, allowed, 10);
    } else if (col == ColName) {
        m_editors->OpenText(row, col, u"", 16);
    } else if (col >= ColPower && col <= ColTimeSlot) {
        // This branch depends on the column order: everything from ColPower to ColTimeSlot is
        // edited with a list. A new column between the two would get a list as well.
        m_listRefs.clear();
        QStringList items = InPlaceItems(row, col, &m_listRefs);
        // A record the cell's list cannot offer (not in use, out of range)
        // is kept as an entry of its own, by number.
        const int own = CellRef(row, col);
        if (IsRefColumn(col) && std::find(m_listRefs.begin(), m_listRefs.end(), own) == m_listRefs.end()) {
            // The extra entry and its number are added together, so positions still match: with
            // contact 7 no longer in use, the last entry names 7 and m_listRefs ends in 7.
            items << Form::Lang(TextId::FormKeptEntry).arg(own);
            m_listRefs.push_back(own);
        }
        if (IsRefColumn(col))
            m_editors->OpenList(row, col, items);
        else
            OpenCellList(row, col, items);
        QComboBox* list = m_editors->ListEditor();
        if (IsRefColumn(col)) {
            // The entry of the record the cell stands for, by number: two
            // records may share a name.
            const auto at = std::find(m_listRefs.begin(), m_listRefs.end(), CellRef(row, col));
            if (at != m_listRefs.end()) {
                // Selecting the present entry is not a choice by the user; without the blocker the
                // list's signal could start a commit.
                const QSignalBlocker block(list);
                list->setCurrentIndex(static_cast<int>(at - m_listRefs.begin()));
            }
        }
        // Read after the selection above is final. OnCellCommit compares with it to tell a list
        // merely opened and left from one where another entry was taken.
        m_listOpenIndex = list->currentIndex();
    }
}

// Brings the fields that depend on the two frequencies being equal into line after one of them was
// edited. It reads the new values from the cells, as the record still has the old ones, and writes
// the dependent fields to the record. The frequencies themselves are left to the CommitGridRow
// that follows.
void CDigiChanInfoFrm::ApplyFrequencyPair(int row, int number)
{
    CHANNEL_DATA& ch = g_pMachineData->m_Channels[number - 1];
    const auto rx = ParseMHz(m_grid->TextMatrix(row, ColRx));
    const auto tx = ParseMHz(m_grid->TextMatrix(row, ColTx));
    if (ChannelTable::SameFrequencyToHz(rx.value_or(0), tx.value_or(0))) {
        ch.talkAround = 1;
        ch.inhibitTalkAround = 0;
        // With tdmaOption 1 the slot stays as it is. Otherwise it goes back to 1, but only in the
        // cell: a record with timeSlot 1 shows "2", so CommitGridRow then finds a difference and
        // stores 0. The call to it must therefore come after this method.
        if (ch.tdmaOption != 1) {
            ch.option1353 = 0;
            ch.choice1475 = 0;
            m_grid->SetTextMatrix(row, ColTimeSlot, QStringLiteral("1"));
        }
    } else {
        ch.talkAround = 0;
        ch.inhibitTalkAround = 0;
        ch.tdmaOption = 0;
    }
    // Done after the fields are set, because the colour is worked out from tdmaOption and
    // choice1475 in the record.
    UpdateTimeSlotCell(row);
}

// Returns false only when the entry is refused and the editor is to stay open. True means that the
// editor is finished with, not that something was stored: an entry without a change and a row
// without a channel number give true as well.
bool CDigiChanInfoFrm::OnCellCommit(int row, int col, int editorKind, const QString& text, bool selectionChange)
{
    const auto editor = static_cast<Editor>(editorKind);
    if (g_pMachineData == nullptr || row < 1 || row >= m_grid->Rows())
        return true;
    CMachineData& md = *g_pMachineData;
    const int n = NumberOfRow(row);

    if (editor == Editor::Text && (col == ColRx || col == ColTx)) {
        if (!text.trimmed().isEmpty() && !ParseMHz(text)) {
            // Refused: the cell keeps its text, and the editor stays open
            // with what was typed for the user to mend (a save stops there).
            ShowMessage(NumberText::TypedDecimalRefusal(text, TextId::TypedFrequencyUnreadable));
            return false;
        }
        const auto value = ParseMHz(text);
        // An emptied receive cell falls back to the lowest receive frequency, an emptied transmit
        // cell stays empty and is stored as 0. The text is made with MhzText as in CellText, so
        // comparing it with the cell tells whether the frequency changed.
        const QString shown = value ? MhzText(ChannelTable::KeptFrequency(*value))
                                    : (col == ColRx ? MhzText(g_dRadioMinRxFreq) : QString());
        // A frequency left as it was changes nothing (the pair rules run on
        // a change only).
        if (shown == m_grid->TextMatrix(row, col))
            return true;
        m_grid->SetTextMatrix(row, col, shown);
        if (n == 0) {
            ShowMessage(Lang(ChannelTable::kNumberOutOfRangeTextId));
            return true;
        }
        ApplyFrequencyPair(row, n);
        CommitGridRow(row);
        return true;
    }
    if (editor == Editor::Text && col == ColName) {
        const QString old = m_grid->TextMatrix(row, col);
        int duplicate = 0;
        // CheckName returns only a verdict, so the lambda also leaves the number of the channel it
        // found in duplicate, for the message further down.
        const NameCheck check = CheckName(text.toStdU16String(), [&](std::u16string_view candidate) {
            duplicate = ChannelTable::FindChannelByName(md, candidate, n);
            return duplicate != 0;
        });
        if (check != NameCheck::Ok) {
            // While the page is not active, the refused name is dropped without a message and the
            // editor is not held open; cell and record keep the old name.
            if (!m_active)
                return true;
            m_editors->RestoreText(old, true);
            // The rows by their numbers in the list, shown or not under a
            // filter.
            const int other = duplicate != 0 && ChannelTable::IsDigitalRecord(md.m_Channels[duplicate - 1])
                                  ? md.m_Channels[duplicate - 1].numberInKind
                                  : 0;
            // other is 0 when the name belongs to a channel that is not digital, as such a channel
            // has no number in this list.
            ReportNameCheck(check, DuplicateRowsMessage(other, RowNumber(row)));
            m_editors->RestoreText(old, true);
            return false;
        }
        m_grid->SetTextMatrix(row, col, text);
        CommitGridRow(row);
        return true;
    }
    const QString previous = m_grid->TextMatrix(row, col);
    if (editor == Editor::List) {
        const int index = m_editors->ListEditor()->currentIndex();
        // Left without choosing an entry: the cell and the record stay as
        // they are (a value the list cannot show included).
        if (!selectionChange && index == m_listOpenIndex)
            return true;
        // The new choice becomes the starting point, so that the same entry reported again when
        // the editor closes is not handled a second time.
        m_listOpenIndex = index;
        if (IsRefColumn(col)) {
            const int oldRef = CellRef(row, col);
            // An index outside m_listRefs, such as -1 with nothing selected, keeps the old number
            // and so ends as no change.
            const int newRef = index >= 0 && index < static_cast<int>(m_listRefs.size())
                                   ? m_listRefs[static_cast<std::size_t>(index)]
                                   : oldRef;
            // Compared by number and not by text, so going from one list to another of the same
            // name counts as a change.
            if (newRef == oldRef)
                return true;
            m_grid->SetTextMatrix(row, col, text);
            // Must be set before the commit, because RefToStore reads the number from here; the
            // text alone would change nothing in the record.
            SetCellRef(row, col, newRef);
            CommitGridRow(row);
            return true;
        }
    }
    if (editor == Editor::List && selectionChange) {
        if (text == previous)
            return true;
        m_grid->SetTextMatrix(row, col, text);
        if (col == ColRxOnly && n != 0)
            GreyTransmitCells(row);
        CommitGridRow(row);
        return true;
    }
    // Reached, for example, by a plain list that is left on another entry than it opened with,
    // without a selection change having been reported.
    m_grid->SetTextMatrix(row, col, text);
    if (col == ColRxOnly)
        GreyTransmitCells(row);
    CommitGridRow(row);
    return true;
}

std::optional<int> CDigiChanInfoFrm::RefToStore(int row, int col, const CHANNEL_DATA&) const
{
    // Only a record the user chose in the cell is stored, by its number; a
    // cell showing a name is never looked up again by it (a list renamed
    // since the grid was filled, or two lists of one name, would move the
    // channel to another list).
    return grid_cell_ref::Get(m_grid, row, col);
}

bool CDigiChanInfoFrm::CommitGridRow(int row)
{
    if (g_pMachineData == nullptr || row < 1 || row >= m_grid->Rows())
        return false;
    // An editor still open is committed first, so that its entry is in the cell before the cells
    // are compared with the record.
    if (m_editors != nullptr && m_editors->IsOpen())
        m_editors->CommitOpen();
    CMachineData& md = *g_pMachineData;
    const int n = NumberOfRow(row);
    // The record is checked again at this point: a row whose channel is gone or no longer digital
    // must not write its cells over whatever holds that number now.
    if (n == 0 || !ChannelTable::IsDigitalRecord(md.m_Channels[n - 1])) {
        ShowMessage(Lang(ChannelTable::kNumberOutOfRangeTextId));
        return false;
    }
    // The row's position in the grid is not written: a filtered grid's rows
    // are not the list's positions.
    CHANNEL_DATA& ch = md.m_Channels[n - 1];
    const CHANNEL_DATA before = ch;
    // Only the cells whose text differs from what the record gives are
    // written: a value the grid cannot show (a frequency finer than the
    // shown Hz, a power or flag byte out of range) stays as it is.
    const auto changed = [&](int col) { return m_grid->TextMatrix(row, col) != CellText(ch, col); };
    // Each test reads only the fields of its own column, so the writes made on the way down do not
    // upset the later tests. A changed frequency cell that is empty or cannot be read is stored as
    // 0.
    if (changed(ColRx))
        ch.rxFrequency = ParseMHz(m_grid->TextMatrix(row, ColRx)).value_or(0);
    if (changed(ColTx))
        ch.txFrequency = ParseMHz(m_grid->TextMatrix(row, ColTx)).value_or(0);
    if (changed(ColPower)) {
        // Any text other than the first two power names is stored as 2.
        const QString power = m_grid->TextMatrix(row, ColPower);
        ch.txLevel = power == m_power[0] ? 0 : power == m_power[1] ? 1 : 2;
    }
    if (changed(ColRxOnly))
        ch.rxOnly = m_grid->TextMatrix(row, ColRxOnly) == m_on ? 1 : 0;
    // The reference columns do not go by changed(). RefToStore has a value only for a cell in
    // which the user chose an entry, so an untouched cell leaves the index in the record alone.
    if (const auto contact = RefToStore(row, ColContact, ch))
        ch.contactIndex = static_cast<std::uint16_t>(*contact);
    if (const auto group = RefToStore(row, ColRxGroup, ch))
        ch.rxGroupListIndex = static_cast<std::uint16_t>(*group);
    bool ok = false;
    // A text that is not a whole number from 0 to 15 leaves the colour code as it was.
    if (changed(ColColourCode)) {
        const int colour = m_grid->TextMatrix(row, ColColourCode).toInt(&ok);
        if (ok && colour >= 0 && colour <= 15)
            ch.colourCode = static_cast<std::uint8_t>(colour);
    }
    if (changed(ColOption))
        ch.option1285 = m_grid->TextMatrix(row, ColOption) == m_on ? 1 : 0;
    if (const auto list = RefToStore(row, ColScanRoam, ch)) {
        // The number decides which field is written: 0 clears both, one above kRoamRef is a roam
        // list, the rest are scan lists. The other field is set to 0 each time, so the channel
        // does not keep its former list beside the new one.
        if (*list == 0) {
            ch.scanList = 0;
            ch.roamList = 0;
        } else if (*list > kRoamRef) {
            ch.roamList = static_cast<std::uint8_t>(*list - kRoamRef);
            ch.scanList = 0;
        } else {
            ch.scanList = static_cast<std::uint8_t>(*list);
            ch.roamList = 0;
        }
    }
    // The cell counts from 1 and the record from 0, so "2" is stored as 1; any text other than 1
    // or 2 is ignored.
    if (changed(ColTimeSlot)) {
        const int slot = m_grid->TextMatrix(row, ColTimeSlot).toInt(&ok);
        if (ok && (slot == 1 || slot == 2))
            ch.timeSlot = static_cast<std::uint8_t>(slot - 1);
    }
    if (changed(ColName))
        ChannelTable::SetRecordName(ch, m_grid->TextMatrix(row, ColName).toStdU16String());
    // What the store changed reaches the tables that name the channel: the
    // roam lists, the emergency systems.
    if (std::memcmp(&before, &ch, sizeof ch) != 0)
        NotifyModelChanges(ChannelRefs::DigitalChannelStored(md, n, before), this);
    // True also when no cell differed: it says that the row stands for a digital channel, not that
    // something was written.
    return true;
}
