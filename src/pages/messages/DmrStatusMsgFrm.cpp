/*
 * Builds and runs the status message page itself: buttons, grid, cell editors and filter row.
 * FillGrid derives m_Used and m_nCount from the model and lays out the rows in display order;
 * adding and deleting must then keep flags, count, grid and arrays in step. Entry k lies at index
 * k - 1, and a hidden grid column holds k so that EntryOfRow can find it. An edit passes from
 * BeginCellEdit to OnCommit and, through the grid, to StoreRow. m_bActive decides whether a
 * refused edit shows a message or is dropped silently.
 */
#include "pages/messages/DmrStatusMsgFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/FlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridPageParts.h"
#include "pages/channels/ChannelUpkeep.h"
#include "pages/channels/ListPageParts.h"
#include "pages/messages/MessageRules.h"
#include "common/TextIds.h"

#include <QComboBox>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

using Form::Lang;
namespace MR = MessageRules;

namespace {

constexpr int kGridTop = 64;
// The fourth column has no width: it holds the entry number that EntryOfRow reads back.
constexpr int kColTwips[4] = {500, 7000, 1700, 0};
constexpr int kRowTwips = 320;
constexpr GridPageParts::GRID_PAGE kGrid{CDigitalDmrStatusMsgFrm::kIdGrid, CDigitalDmrStatusMsgFrm::kIdEdit,
                                         CDigitalDmrStatusMsgFrm::kIdList, 4, kRowTwips, kGridTop, 400};

QString TextOf(const DMR_STATUS_MSG_DATA& record)
{
    // A text that fills the whole array has no ending zero; find then gives the array's end and
    // the full length is taken.
    const char16_t* end = std::find(std::begin(record.text), std::end(record.text), u'\0');
    return QString::fromStdU16String(std::u16string(record.text, end));
}

} // namespace

CDigitalDmrStatusMsgFrm::CDigitalDmrStatusMsgFrm()
    : m_Used(MR::kStatusEntries, false)
{
}

CDigitalDmrStatusMsgFrm::~CDigitalDmrStatusMsgFrm()
{
    GridPageParts::ReleaseEditors(m_pEditors);
}

void CDigitalDmrStatusMsgFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavStatusMessages));
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicStatusMessages));
    AddSnapshotRecord(g_pMachineData->m_DmrStatusMessages);
    AddSnapshotRecord(g_pMachineData->m_DmrStatusCodes);
    AddSnapshotRecord(g_pMachineData->m_DmrStatusNumbers);

    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::ListAdd);
    m_pDelete = ListPageParts::MakeButton(this, kIdDelete, TextId::ListTakeOut);
    QPushButton* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    QPushButton* cancel = ListPageParts::MakeButton(this, kIdCancel, TextId::ButtonCancel);
    QPushButton* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    cancel->hide();
    cancel->setEnabled(false);
    GridPageParts::PlaceButtons({m_pAdd, m_pDelete, ok, help});
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddEntry(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteEntry(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    m_pGrid = GridPageParts::MakeGrid(this, kGrid);
    const int headers[3] = {TextId::GridColRowNumber, TextId::StatusTextColumn, TextId::StatusNumberColumn};
    // There are three headings for four columns, so the hidden one gets an empty string and the
    // array is not read past its end.
    for (int c = 0; c < 4; ++c) {
        m_pGrid->SetColWidth(c, kColTwips[c]);
        m_pGrid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_pGrid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_pGrid->SetTextMatrix(0, c, c < 3 ? Lang(headers[c]) : QString());
    }

    m_pEditors = GridPageParts::MakeEditors(this, m_pGrid, kGrid, [this](int row, int col) { BeginCellEdit(row, col); });
    // Edits from the list editor are accepted without being stored; text edits are decided by
    // OnCommit.
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        if (c.editor != CGridCellEditors::Editor::Text)
            return true;
        return OnCommit(c.row, c.col, c.text);
    });
    // A scroll ends the editor through the commit handler (the editors'
    // own connection comes first); whatever the checks said, the editor then
    // closes (MakeEditors).

    FillGrid();
    SelectRow(1);
    // The filter counts slots from 0, whereas the rest of the page counts entries from 1.
    m_pFilter = GridPageParts::MakeFilter(this, m_pGrid, MR::kStatusEntries,
                                          [this](int slot, int col) { return FilterCellText(slot, col); },
                                          [this] { OnFilterCleared(); });
    // Set once the page is complete. Before this a refused edit would close without a message.
    m_bActive = true;
}

void CDigitalDmrStatusMsgFrm::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    GridPageParts::FitGrid(this, m_pGrid, kGrid);
}

void CDigitalDmrStatusMsgFrm::OnPageActivated()
{
    m_bActive = true;
}

void CDigitalDmrStatusMsgFrm::FillGrid()
{
    const CMachineData& md = *g_pMachineData;
    // Flags and count are rebuilt from nothing, so a repeated call does not carry over entries
    // that have since been freed.
    std::fill(m_Used.begin(), m_Used.end(), false);
    m_nCount = 0;
    std::vector<std::pair<int, int>> order;
    order.reserve(MR::kStatusEntries);
    for (int k = 1; k <= MR::kStatusEntries; ++k) {
        const int used = md.m_DmrStatusNumbers[k - 1];
        // Only numbers from 1 to kStatusEntries mark an entry as used; 0 and larger values mean it
        // is free.
        if (used < 1 || used > MR::kStatusEntries)
            continue;
        m_Used[static_cast<std::size_t>(k - 1)] = true;
        ++m_nCount;
        // The position comes first in the pair, so pairs compare by position and then by entry:
        // (3,1), (1,2) and (3,4) sort to entries 2, 1, 4.
        order.emplace_back(md.m_DmrStatusIndex[k - 1], k);
    }
    // The display order; positions the file left broken keep entry order.
    m_nCount = GridPageParts::FillRows(m_pGrid, m_pEditors, kRowTwips, std::move(order),
                                       [this](int k, int row) { ShowEntryRow(k, row); });
    m_pAdd->setEnabled(m_nCount < MR::kStatusEntries);
}

void CDigitalDmrStatusMsgFrm::ShowEntryRow(int k, int row)
{
    const CMachineData& md = *g_pMachineData;
    m_pGrid->SetTextMatrix(row, 0, QString::number(row));
    m_pGrid->SetTextMatrix(row, kColText, TextOf(md.m_DmrStatusMessages[k - 1]));
    m_pGrid->SetTextMatrix(row, kColNumber, QString::number(md.m_DmrStatusCodes[k - 1]));
    // This hidden cell is the row's link to its entry. Rows move when others are removed, so the
    // row number cannot serve for that.
    m_pGrid->SetTextMatrix(row, kColEntry, QString::number(k));
}

int CDigitalDmrStatusMsgFrm::EntryOfRow(int row) const
{
    // Gives 0 for a row that has no entry; callers test for it before they index with k - 1.
    return GridPageParts::RecordOfRow(m_pGrid, row, kColEntry, MR::kStatusEntries);
}

void CDigitalDmrStatusMsgFrm::SelectRow(int row)
{
    GridPageParts::SelectRow(m_pGrid, row);
}

void CDigitalDmrStatusMsgFrm::StoreRow(int row)
{
    // Copies from the grid to the model, so the row's cells, the hidden one included, must be
    // filled before the call.
    const int k = EntryOfRow(row);
    if (k == 0 || !m_Used[static_cast<std::size_t>(k - 1)])
        return;
    CMachineData& md = *g_pMachineData;
    DMR_STATUS_MSG_DATA& record = md.m_DmrStatusMessages[k - 1];
    // The copy below checks no bounds, so this cut is what limits how much is written to the
    // record.
    const std::u16string text = m_pGrid->TextMatrix(row, kColText).left(MR::kStatusTextChars).toStdU16String();
    // Clearing the whole array first ends the new text and removes the old tail: "XY" over "ABCDE"
    // leaves "XY" and zeros.
    std::fill(std::begin(record.text), std::end(record.text), char16_t{0});
    std::copy(text.begin(), text.end(), record.text);
    // A cell that holds no number is stored as 0, which is what toUInt gives on failure.
    md.m_DmrStatusCodes[k - 1] = static_cast<std::uint16_t>(m_pGrid->TextMatrix(row, kColNumber).toUInt());
    md.m_DmrStatusNumbers[k - 1] = static_cast<std::uint16_t>(k);
}

int CDigitalDmrStatusMsgFrm::FindFreeStatusNumber(int row, int exclude) const
{
    // Row 1 has just the heading above it and gets no candidate. Row - 1 is what must exist, so a
    // row just past the end works too.
    std::optional<int> above;
    if (row >= 2 && row - 1 < m_pGrid->Rows()) {
        bool ok = false;
        const int n = m_pGrid->TextMatrix(row - 1, kColNumber).toInt(&ok);
        if (ok)
            above = n;
    }
    const MR::STATUS_TABLE table{&m_Used, g_pMachineData->m_DmrStatusCodes};
    return MR::FindFreeStatusNumber(table, above, exclude);
}

void CDigitalDmrStatusMsgFrm::BeginCellEdit(int row, int col)
{
    // Stores what is being typed before the editor moves or closes, even when the new cell cannot
    // be edited.
    m_pEditors->CommitOpen();
    // Leaves out the heading, the row number column and the hidden entry column.
    if (row < 1 || col < 1 || col > kColNumber || row >= m_pGrid->Rows()) {
        m_pEditors->HideAll();
        return;
    }
    // An empty cell leads to the text column, even if the number column was clicked.
    if (m_pGrid->TextMatrix(row, col).isEmpty())
        col = kColText;
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    if (col == kColText)
        m_pEditors->OpenText(row, col, {}, MR::kStatusTextChars);
    else
        m_pEditors->OpenText(row, col, u"0123456789", 4);
}

bool CDigitalDmrStatusMsgFrm::OnCommit(int row, int col, const QString& text)
{
    const int k = EntryOfRow(row);
    if (k == 0 || (col != kColText && col != kColNumber))
        return true;
    // A cell left as it was changes nothing: its record stays as stored.
    if (text == m_pGrid->TextMatrix(row, col))
        return true;
    // Points at the page's own flags and the stored codes, so the check sees the numbers of the
    // model.
    const MR::STATUS_TABLE table{&m_Used, g_pMachineData->m_DmrStatusCodes};
    const MR::STATUS_CHECK check = col == kColText ? MR::CheckStatusText(text.toStdU16String())
                                                   : MR::CheckStatusNumberText(table, text.toStdU16String(), k);
    // The refusal is the message's text id, and 0 means none. The cell is set before StoreRow
    // because StoreRow reads it from the grid.
    if (check.refusal == 0) {
        m_pGrid->SetTextMatrix(row, col, text);
        StoreRow(row);
        return true;
    }
    // Refused: the cell keeps its value.
    StoreRow(row);
    // Returning true lets the editor close without a message; CommitPendingEdit clears m_bActive
    // for this purpose.
    if (!m_bActive)
        return true;
    // Brings the selection back to the refused cell before the message appears, as the user may
    // have clicked elsewhere.
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    ShowMessage(CLangText::GetLangString(check.refusal));
    // A free number is proposed where the check asks for one; otherwise the cell's old value comes
    // back. The false below keeps the editor open with it.
    const QString proposal =
        check.proposeFree ? QString::number(FindFreeStatusNumber(row, k)) : m_pGrid->TextMatrix(row, col);
    m_pEditors->RestoreText(proposal, m_pEditors->TextEditor()->isVisible());
    return false;
}

void CDigitalDmrStatusMsgFrm::AddEntry()
{
    if (m_nCount >= MR::kStatusEntries)
        return;
    // Takes the lowest free slot: with entries 1, 2 and 4 in use the search stops at slot 2, which
    // is entry 3.
    int slot = 0;
    while (slot < MR::kStatusEntries && m_Used[static_cast<std::size_t>(slot)])
        ++slot;
    if (slot >= MR::kStatusEntries)
        return;
    m_pEditors->HideAll();
    const int row = m_pGrid->Rows();
    // The row is inserted before the model is touched, so a failure here leaves the records as
    // they were.
    if (!GridInsertRowAt(m_pGrid, MR::kStatusEntries, row))
        return;
    const int k = slot + 1;
    CMachineData& md = *g_pMachineData;
    // Must come before the slot is marked as used, so that the code left in it from earlier is not
    // presented as taken. The 0 excludes no entry.
    const int number = FindFreeStatusNumber(row, 0);
    m_Used[static_cast<std::size_t>(slot)] = true;
    // The suffix is k - 1, so entry 3 is named with 2. The cut includes the suffix and keeps the
    // copy below within kStatusTextChars.
    const std::u16string text =
        (Lang(TextId::NewStatusMessage) + QStringLiteral(" %1").arg(k - 1)).left(MR::kStatusTextChars).toStdU16String();
    DMR_STATUS_MSG_DATA& record = md.m_DmrStatusMessages[slot];
    std::fill(std::begin(record.text), std::end(record.text), char16_t{0});
    std::copy(text.begin(), text.end(), record.text);
    md.m_DmrStatusCodes[slot] = static_cast<std::uint16_t>(number);
    md.m_DmrStatusNumbers[slot] = static_cast<std::uint16_t>(k);
    // The count is raised only at the end, so it still leaves out the new entry: with 7 entries
    // this gives position 8, the last.
    md.m_DmrStatusIndex[slot] = static_cast<std::uint16_t>(m_nCount + 1);
    m_pGrid->SetRowHeight(row, kRowTwips);
    // The row must be shown before it is stored, because StoreRow finds the entry through the
    // hidden cell filled here.
    ShowEntryRow(k, row);
    StoreRow(row);
    m_pGrid->SetTopRow(row);
    SelectRow(row);
    ++m_nCount;
    m_pAdd->setEnabled(m_nCount < MR::kStatusEntries);
}

void CDigitalDmrStatusMsgFrm::DeleteEntry()
{
    const int row = m_pGrid->Row();
    const int k = EntryOfRow(row);
    // The last remaining entry cannot be deleted. The test for 0 must come before the flag is read
    // at k - 1.
    if (m_nCount <= 1 || k == 0 || !m_Used[static_cast<std::size_t>(k - 1)])
        return;
    m_pEditors->HideAll();
    GridRenumberRows(m_pGrid);
    m_pGrid->RemoveItem(row);
    m_pAdd->setEnabled(true);
    // Selects the row that moved up, or the new last one: after deleting row 8 of 8, Rows() is 8
    // with the heading, and row 7 is selected.
    SelectRow(std::min(row, m_pGrid->Rows() - 1));

    CMachineData& md = *g_pMachineData;
    // Uses the k read before RemoveItem, since the row that held it is gone by now. The keys and
    // both settings go along because they can name the entry.
    MR::DeleteStatusEntry(md.m_DmrStatusMessages, md.m_DmrStatusCodes, md.m_DmrStatusNumbers, md.m_DmrStatusIndex,
                          md.m_Keys, md.m_GeneralSettings.status_msg_a, md.m_GeneralSettings.status_msg_b, m_Used,
                          k);
    --m_nCount;
    RefreshDependentPages(true);
}

QString CDigitalDmrStatusMsgFrm::FilterCellText(int slot, int col) const
{
    if (slot < 0 || slot >= MR::kStatusEntries || !m_Used[static_cast<std::size_t>(slot)])
        return {};
    const CMachineData& md = *g_pMachineData;
    // Filter columns count from 0 for the text and differ from the grid's own column numbers.
    switch (col) {
    case 0:
        return TextOf(md.m_DmrStatusMessages[slot]);
    case 1: {
        const int n = md.m_DmrStatusCodes[slot];
        // A stored number outside the valid range is given to the filter as empty.
        return n >= 1 && n <= MR::kHighestStatusNumber ? QString::number(n) : QString();
    }
    case 2:
        return QString::number(slot + 1);
    default:
        return {};
    }
}

void CDigitalDmrStatusMsgFrm::OnFilterCleared()
{
    m_pEditors->HideAll();
    // The positions are renewed before FillGrid, which orders the rows by them.
    MR::RenumberStatusRows(g_pMachineData->m_DmrStatusIndex, m_Used);
    FillGrid();
    // Row 0 is the heading, so more than one row means there is an entry to select.
    if (m_pGrid->Rows() > 1)
        SelectRow(1);
}

void CDigitalDmrStatusMsgFrm::RefreshDependentPages(bool targetLists)
{
    // The keys' target lists are refreshed after a deletion, and just the previews when the page
    // is left. The miscellaneous page refills its choices in both cases.
    const char* operation = targetLists ? ChannelUpkeep::kRefreshTargetLists : ChannelUpkeep::kUpdateMessagePreviews;
    ChannelUpkeep::RunIfOpen(ChannelUpkeep::kCallKeyPage, operation);
    ChannelUpkeep::RunIfOpen(ChannelUpkeep::kShortcutKeyPage, operation);
    ChannelUpkeep::RunIfOpen(ChannelUpkeep::kMiscellaneousPage, ChannelUpkeep::kRefillContactCombos);
}

void CDigitalDmrStatusMsgFrm::CommitPendingEdit()
{
    // The page is being left (or saved): a pending edit is stored, or
    // dropped without a message when its checks refuse it.
    const bool active = m_bActive;
    // OnCommit reads this flag during the commit below, so it must be cleared first. The earlier
    // value is put back at the end, because saving does not have to mean the page is left.
    m_bActive = false;
    GridPageParts::CommitOpenEdit(m_pEditors);
    CPageBase::CommitPendingEdit();
    m_bActive = active;
}

void CDigitalDmrStatusMsgFrm::StoreControls()
{
    if (m_pGrid == nullptr)
        return;
    // Leaving the page: a pending edit is stored or silently dropped.
    m_bActive = false;
    // CommitPendingEdit restores the flag it found, which is false here, so the page stays
    // inactive until OnPageActivated sets it again.
    CommitPendingEdit();
    if (!HasClosed())
        RefreshDependentPages(false);
}
