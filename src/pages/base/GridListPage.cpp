/*
 * Runs a grid whose rows stand for numbered records: it builds the controls, lays out the rows by
 * display position, and carries edits, additions and deletions to the page's hooks. BuildGridList
 * must come first, as the other methods use the grid and editors it makes. m_Used and m_nCount
 * mirror the table as last loaded; ReloadGrid rebuilds both, while AddRow and DeleteRow adjust
 * them in step. An ended edit passes through CommitEditor to CommitCell, and a refusal comes back
 * through ShowRefusal, which m_bActive steers to a message now or one kept for later.
 */
#include "pages/base/GridListPage.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"

#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

using Form::Lang;

// The page description is copied, but its width and heading arrays are only pointed to, so they
// must live until BuildGridList has read them.
CGridListPage::CGridListPage(const LIST_PAGE& page)
    : m_Page(page), m_Used(static_cast<std::size_t>(page.records), false)
{
}

CGridListPage::~CGridListPage()
{
    // The commit handler calls back into this object, and Qt deletes child widgets only in the
    // base destructors, when these members are gone; so the editors are dealt with first.
    GridPageParts::ReleaseEditors(m_pEditors);
}

void CGridListPage::BuildGridList()
{
    const BUTTONS& b = m_Page.buttons;
    m_pAdd = GridPageParts::MakeButton(this, b.addId, b.addText);
    m_pDelete = GridPageParts::MakeButton(this, b.deleteId, b.deleteText);
    if (b.findId != 0)
        GridPageParts::MakeButton(this, b.findId, b.findText)->hide();
    QPushButton* ok = GridPageParts::MakeButton(this, b.okId, TextId::AboutOk);
    QPushButton* cancel = GridPageParts::MakeButton(this, b.cancelId, TextId::ButtonCancel);
    QPushButton* help = GridPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    cancel->hide();
    cancel->setEnabled(b.cancelEnabled);
    GridPageParts::PlaceButtons({m_pAdd, m_pDelete, ok, help});
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteRow(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    const int cols = m_Page.grid.cols;
    m_pGrid = GridPageParts::MakeGrid(this, m_Page.grid);
    GridCenterColumns(m_pGrid, m_Page.colTwips, cols);
    for (int c = 0; c < cols; ++c)
        m_pGrid->SetTextMatrix(0, c, m_Page.headers[c] != 0 ? Lang(m_Page.headers[c]) : QString());

    m_pEditors = GridPageParts::MakeEditors(this, m_pGrid, m_Page.grid,
                                            [this](int row, int col) { BeginCellEdit(row, col); });
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitEditor(c); });

    // The rows are filled before the filter row exists, so a page without one is complete at the
    // return below.
    ReloadGrid();
    SelectRow(1);
    m_bActive = true;
    if (!HasFilterRow())
        return;
    // The finder counts slots from 0 and records count from 1, so slot 4 asks for record 5. A slot
    // not in use answers with empty text and never reaches FilterText.
    m_pFilter = GridPageParts::MakeFilter(
        this, m_pGrid, m_Page.records,
        [this](int slot, int col) {
            return slot >= 0 && slot < m_Page.records && m_Used[static_cast<std::size_t>(slot)]
                       ? FilterText(slot + 1, col)
                       : QString();
        },
        [this] { OnFilterCleared(); },
        [this] {
            m_pEditors->HideAll();
            for (int row = 1; row < m_pGrid->Rows(); ++row)
                RestyleRow(row);
        });
    // The rows a filter shows keep their numbers and their order.
    m_pFilter->Finder()->SetRowNumbers([this](int slot) { return ListNumber(slot + 1); });
    // An edit of the rows about to be rebuilt is stored first.
    m_pFilter->onChanging = [this] { GridPageParts::CommitOpenEdit(m_pEditors); };
}

void CGridListPage::WatchTables(TableSet tables)
{
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, tables, [this](TableSet) { ReloadGrid(); });
}

bool CGridListPage::CommitEditor(const CGridCellEditors::Commit& c)
{
    // Kept before CommitCell runs, because ShowRefusal may need the typed text and is not given
    // it.
    m_CommitText = c.text;
    m_bCommitRefused = false;
    if (c.editor != CGridCellEditors::Editor::Text && c.editor != CGridCellEditors::Editor::List)
        return true;
    const bool closes = CommitCell(c.row, c.col, c.text, c.editor == CGridCellEditors::Editor::List);
    // The row shows what its record now holds, in the columns' own forms (a
    // number typed as "012" shows as "12"), unless the edit was refused.
    const int record = RecordOfRow(c.row);
    // A page may refuse an edit and still let the editor close; the flag set by ShowRefusal then
    // keeps ShowRecord from running.
    if (closes && !m_bCommitRefused && RecordUsed(record))
        ShowRecord(record, c.row);
    return closes;
}

bool CGridListPage::CanErase(int)
{
    return true;
}

void CGridListPage::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    GridPageParts::FitGrid(this, m_pGrid, m_Page.grid);
}

void CGridListPage::OnPageActivated()
{
    m_bActive = true;
}

int CGridListPage::RecordOfRow(int row) const
{
    return GridPageParts::RecordOfRow(m_pGrid, row, m_Page.grid.cols - 1, m_Page.records);
}

bool CGridListPage::RecordUsed(int record) const
{
    // The range check comes first, so the 0 that RecordOfRow gives for no record is answered with
    // false instead of indexing m_Used.
    return record >= 1 && record <= m_Page.records && m_Used[static_cast<std::size_t>(record - 1)];
}

void CGridListPage::SelectRow(int row)
{
    GridPageParts::SelectRow(m_pGrid, row);
}

void CGridListPage::ReloadGrid()
{
    if (m_pGrid == nullptr)
        return;
    // The flags must be complete before FillRows runs: FillRow asks ListNumber, which counts the
    // used records ahead of each one.
    std::fill(m_Used.begin(), m_Used.end(), false);
    std::vector<std::pair<int, int>> order;
    order.reserve(static_cast<std::size_t>(m_Page.records));
    for (int record = 1; record <= m_Page.records; ++record)
        if (RecordInUse(record)) {
            m_Used[static_cast<std::size_t>(record - 1)] = true;
            order.emplace_back(m_Page.positions()[record - 1], record);
        }
    // The display order; positions a file left broken keep record order.
    m_nCount = GridPageParts::FillRows(m_pGrid, m_pEditors, m_Page.grid.rowTwips, std::move(order),
                                       [this](int record, int row) { FillRow(record, row); });
    UpdateAddButton();
}

int CGridListPage::FreeRecord() const
{
    // Asks the table itself through RecordInUse, not the m_Used copy, so the answer holds even if
    // the table changed since the last load.
    for (int record = 1; record <= m_Page.records; ++record)
        if (!RecordInUse(record))
            return record;
    return 0;
}

int CGridListPage::ListNumber(int record) const
{
    if (!RecordUsed(record))
        return 0;
    // The row of the record in the whole list: the display order, records
    // of one position in record order (as ReloadGrid lays them out).
    const std::uint16_t* positions = m_Page.positions();
    const auto before = [positions](int a, int b) {
        return positions[a - 1] != positions[b - 1] ? positions[a - 1] < positions[b - 1] : a < b;
    };
    // Counts the used records ahead of this one. With positions 3, 1, 1 for records 1 to 3, record
    // 2 gets number 1, record 3 gets 2 (same position, higher record) and record 1 gets 3.
    int number = 1;
    for (int other = 1; other <= m_Page.records; ++other)
        if (other != record && m_Used[static_cast<std::size_t>(other - 1)] && before(other, record))
            ++number;
    return number;
}

void CGridListPage::FillRow(int record, int row)
{
    // The record's number in the list, in whichever row a filter shows it.
    const int number = ListNumber(record);
    // ListNumber gives 0 for a record not flagged in m_Used; the grid row then stands in as the
    // number.
    m_pGrid->SetTextMatrix(row, 0, QString::number(number > 0 ? number : row));
    // RecordOfRow reads the record back from this last column, so each row needs it before it can
    // be edited or deleted.
    m_pGrid->SetTextMatrix(row, m_Page.grid.cols - 1, QString::number(record));
    ShowRecord(record, row);
}

void CGridListPage::UpdateAddButton()
{
    m_pAdd->setEnabled(m_Page.addAlwaysOffered || m_nCount < m_Page.records);
}

void CGridListPage::BeginCellEdit(int row, int col)
{
    m_pEditors->CommitOpen();
    // Row 0 holds the headings and column 0 the row number. Neither opens an editor, nor do the
    // columns past lastEditCol.
    if (row < 1 || col < 1 || col > m_Page.lastEditCol || row >= m_pGrid->Rows()) {
        m_pEditors->HideAll();
        return;
    }
    OpenCellEditor(row, col);
}

void CGridListPage::ShowRefusal(int row, int col, const QString& message, const QString& restoreText)
{
    // Set on both paths, so that CommitEditor sees the refusal also when the message is only kept
    // for later.
    m_bCommitRefused = true;
    if (!m_bActive) {
        m_LeftRefusals.Keep(row, m_CommitText, message);
        return;
    }
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    ::ShowRefusal(message);
    // The focus goes back only if the text edit is still showing; a refused list entry gets its
    // text restored without it.
    m_pEditors->RestoreText(restoreText, m_pEditors->TextEditor()->isVisible());
}

void CGridListPage::AddRow()
{
    BeforeAdd();
    const int record = FreeRecord();
    // Add can be clicked with a full table when addAlwaysOffered is set, so the limit is tested
    // here as well as on the button.
    if (m_nCount >= m_Page.records || record == 0) {
        TableFull();
        return;
    }
    m_pEditors->HideAll();
    // The row count includes the heading row, so it is also the index of the appended row: four
    // records make five rows, and the new one is row 5.
    const int row = m_pGrid->Rows();
    if (!GridInsertRowAt(m_pGrid, m_Page.records, row)) {
        TableFull();
        return;
    }
    // The record is written and flagged before FillRow, which reads its position for the list
    // number and its values for the cells. RecordCount still leaves the new record out while
    // WriteNewRecord runs.
    WriteNewRecord(record, row);
    m_Used[static_cast<std::size_t>(record - 1)] = true;
    m_pGrid->SetRowHeight(row, m_Page.grid.rowTwips);
    FillRow(record, row);
    m_pGrid->SetTopRow(row);
    SelectRow(row);
    ++m_nCount;
    UpdateAddButton();
    AfterAdd(row);
}

void CGridListPage::DeleteRow()
{
    const int row = m_pGrid->Row();
    const int record = RecordOfRow(row);
    // A row without a used record ends here before CanErase is asked, so that hook only sees
    // records in use and its message appears only for a real delete.
    if (m_nCount <= 1 || !RecordUsed(record) || !CanErase(record))
        return;
    m_pEditors->HideAll();
    GridRenumberRows(m_pGrid);
    m_pGrid->RemoveItem(row);
    // The next row moves up into the selection; after the last row was removed, the one above is
    // taken. Removing row 4 of 4 leaves Rows() at 4, so row 3 is selected.
    SelectRow(std::min(row, m_pGrid->Rows() - 1));
    // The row has already left the grid, but m_Used and m_nCount still include the record while
    // the page's hook runs.
    EraseRecord(record);
    m_Used[static_cast<std::size_t>(record - 1)] = false;
    --m_nCount;
    UpdateAddButton();
}

bool CGridListPage::PositionsWhole() const
{
    // Every record in use holds its own position 1..count.
    std::vector<bool> taken(static_cast<std::size_t>(m_nCount) + 1, false);
    const std::uint16_t* positions = m_Page.positions();
    for (int record = 1; record <= m_Page.records; ++record) {
        if (!m_Used[static_cast<std::size_t>(record - 1)])
            continue;
        const int p = positions[record - 1];
        // With a count of 3, positions 1, 3, 3 fail at the second 3 and 1, 2, 4 fail at the 4. As
        // many distinct values as there are records, all within 1..count, leave no gap.
        if (p < 1 || p > m_nCount || taken[static_cast<std::size_t>(p)])
            return false;
        taken[static_cast<std::size_t>(p)] = true;
    }
    return true;
}

void CGridListPage::OnFilterCleared()
{
    m_pEditors->HideAll();
    // The list shows every record again in the order it had: a filter only
    // chose rows. Positions a file left doubled or missing are renumbered.
    if (!PositionsWhole())
        RenumberRecords();
    // Comes after any renumbering, since the row order is taken from the positions.
    ReloadGrid();
    SelectRow(1);
}

void CGridListPage::CommitPendingEdit()
{
    // The page is being left (or saved): a pending edit is stored, or kept
    // out when its checks refuse it, which the user is told once it ended.
    const bool active = m_bActive;
    // While this is false, ShowRefusal keeps the message instead of showing it and reopening the
    // editor. The former value is put back afterwards, so a page that was already inactive stays
    // so.
    m_bActive = false;
    GridPageParts::CommitOpenEdit(m_pEditors);
    CPageBase::CommitPendingEdit();
    m_bActive = active;
    // Told last, when the edit has ended and the active state is restored.
    m_LeftRefusals.Tell(this);
}

void CGridListPage::StoreControls()
{
    // A store may arrive before BuildGridList has run; there is then no edit to end.
    if (m_pGrid == nullptr)
        return;
    // The page stays what it was: a store (Save, a write) leaves it open.
    CommitPendingEdit();
    AfterLeave();
}

void CGridListPage::RestyleRow(int)
{
}

void CGridListPage::TableFull()
{
    ::ShowRefusal(Lang(TextId::ContactTableFull));
}

void CGridListPage::BeforeAdd()
{
}

void CGridListPage::AfterAdd(int)
{
}

void CGridListPage::AfterLeave()
{
}
