/*
 * Lists the used status message records as grid rows, lets numbers and texts be edited in place,
 * and writes the result back to the table. LoadGrid fills the rows, and a hidden fourth column
 * ties each row to its record, so a row position is never taken for a record number. A click opens
 * an editor, CommitCell checks what was typed, and StoreGrid then rewrites the table from the
 * grid. OnAdd and OnDelete keep m_slotUsed in step with the rows, since the next add picks its
 * slot from those flags.
 */
#include "pages/pdt/PdtBaseStatusMsgFrm.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/TrunkingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtBaseMsgRules.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using Form::Lang;
namespace R = PdtBaseMsgRules;

namespace {
constexpr int kRowTwips = 320;
// Width 0 keeps the record number column out of sight, while StoreGrid and OnDelete still read it
// from the cell.
constexpr int kWidths[CPdtBaseStatusMsgFrm::kCols] = {1200, 1600, 3260, 0};

// Null without machine data. LoadGrid, StoreGrid, OnAdd and OnDelete test for that; FillRow does
// not and relies on its callers having done so.
PDT_STATUS_MSG_DATA* Table()
{
    return g_pMachineData != nullptr ? g_pMachineData->m_PdtBaseSettings.status_messages : nullptr;
}
} // namespace

CPdtBaseStatusMsgFrm::CPdtBaseStatusMsgFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CPdtBaseStatusMsgFrm"));
}

void CPdtBaseStatusMsgFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::PdtStatusMsgCaption);
    if (g_pMachineData != nullptr) {
        PDT_BASE_SETTINGS_DATA& base = g_pMachineData->m_PdtBaseSettings;
        AddSnapshotRecord(base.status_messages);
        // A deleted message is sent by no call key or one-key call: those
        // tables change with the page.
        AddSnapshotRecord(base.call_keys);
        AddSnapshotRecord(base.one_key_calls);
    }

    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);

    QPushButton* add = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* del = MakeButton(kIdDelete, TextId::ListTakeOut);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
    QPushButton* ok = MakeCloseButton(kIdClose, TextId::AboutOk);
    // The help button is labelled and does nothing on this page.
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    LayOutGridPage(nullptr, m_grid, {add, del}, {ok, help});

    // The order matters: InitGrid makes the four columns that SetTexts labels, and LoadGrid then
    // adds rows under that header.
    InitGrid();
    SetTexts();
    LoadGrid();
}

void CPdtBaseStatusMsgFrm::InitGrid()
{
    m_grid->SetCols(kCols);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    m_grid->SetRowHeight(0, kRowTwips);
    GridCenterColumns(m_grid, kWidths, kCols);
}

void CPdtBaseStatusMsgFrm::SetTexts()
{
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_grid->SetTextMatrix(0, 1, Lang(TextId::PdtStatusNumberColumn));
    m_grid->SetTextMatrix(0, 2, Lang(TextId::PdtStatusMessage));
}

// Rebuilds the rows from the table. With slots 0, 1 and 4 in use, rows 1, 2 and 3 carry the hidden
// record numbers 1, 2 and 5. The flags and the count are cleared before the null test, so they
// also match the empty grid when there is no data.
void CPdtBaseStatusMsgFrm::LoadGrid()
{
    std::memset(m_slotUsed, 0, sizeof m_slotUsed);
    m_count = 0;
    // An open editor belongs to a cell that the next line removes, so it is closed first.
    m_editors->HideAll();
    m_grid->SetRows(1);
    const PDT_STATUS_MSG_DATA* table = Table();
    if (table == nullptr)
        return;
    m_grid->SetRedraw(false);
    for (int slot = 0; slot < R::kStatusRecords; ++slot) {
        if (!R::IsStatusRecordUsed(table[slot]))
            continue;
        // The row keeps the record by its place in the table: the entry
        // number it holds names that place only in a table in order.
        const int row = m_grid->Rows();
        m_grid->SetRows(row + 1);
        FillRow(row, slot + 1);
        m_slotUsed[slot] = true;
        ++m_count;
    }
    m_grid->SetRedraw(true);
}

// Shows record k, counted from 1, in a row that must already exist: k = 5 reads Table()[4]. The
// values come from the table, so a new record has to be written before this is called.
void CPdtBaseStatusMsgFrm::FillRow(int row, int k)
{
    const PDT_STATUS_MSG_DATA& r = Table()[k - 1];
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, 1, QString::number(r.status_code));
    m_grid->SetTextMatrix(row, 2, R::StatusText(r));
    m_grid->SetTextMatrix(row, 3, QString::number(k));
}

void CPdtBaseStatusMsgFrm::StoreGrid()
{
    PDT_STATUS_MSG_DATA* table = Table();
    if (table == nullptr || m_grid == nullptr || !HasTrunkingTables())
        return;
    // Every store, a visit's included, writes the table from the grid: each
    // listed record k holds its own number k, the status number and the text
    // of its row (an unchanged text keeps its field) and 0xFF in its unused
    // bytes; every record the grid does not list is 0xFF in every byte.
    bool listed[R::kStatusRecords] = {};
    for (int row = 1; row < m_grid->Rows(); ++row) {
        bool ok = false;
        const int k = m_grid->TextMatrix(row, 3).toInt(&ok);
        // A row without a valid record number is passed over; it neither writes a record nor
        // protects one from the clearing below.
        if (!ok || k < 1 || k > R::kStatusRecords)
            continue;
        listed[k - 1] = true;
        PDT_STATUS_MSG_DATA& r = table[k - 1];
        const QString number = m_grid->TextMatrix(row, 1);
        const QString text = m_grid->TextMatrix(row, 2);
        // An unused record has no number or text worth comparing, so it is written whole.
        if (!R::IsStatusRecordUsed(r)) {
            R::WriteStatusRecord(r, k, number.toInt(), text);
            continue;
        }
        r.entry_number = static_cast<std::uint8_t>(k);
        if (number != QString::number(r.status_code))
            r.status_code = static_cast<std::uint8_t>(number.toInt());
        // Compared after the status number is stored, because the call passes r.status_code on and
        // must hand over the new value.
        if (text != R::StatusText(r))
            R::StoreStatusFields(r, k, r.status_code, text);
        std::memset(r.unused, 0xFF, sizeof r.unused);
    }
    for (int slot = 0; slot < R::kStatusRecords; ++slot)
        if (!listed[slot])
            std::memset(&table[slot], 0xFF, sizeof table[slot]);
}

// Leaves out the given row, so that a number typed again in its own cell does not count as taken.
// Cells that hold no number are skipped.
std::vector<int> CPdtBaseStatusMsgFrm::OtherNumbers(int row) const
{
    std::vector<int> numbers;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        bool ok = false;
        const int n = m_grid->TextMatrix(r, 1).toInt(&ok);
        if (r != row && ok)
            numbers.push_back(n);
    }
    return numbers;
}

bool CPdtBaseStatusMsgFrm::IsNumberUsed(int row, int number) const
{
    const std::vector<int> others = OtherNumbers(row);
    return std::find(others.begin(), others.end(), number) != others.end();
}

QString CPdtBaseStatusMsgFrm::NextFreeNumber(int row) const
{
    const int n = R::NextFreeNumber(OtherNumbers(row), IsTierThree());
    return n < 0 ? QString() : QString::number(n);
}

void CPdtBaseStatusMsgFrm::OnGridClick(int row, int col)
{
    if (!TakeClick(row, col))
        return;
    // The row number and the record number are not editable; a click there only closes the
    // editors.
    if (col != 1 && col != 2) {
        m_editors->HideAll();
        return;
    }
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    if (col == 1)
        m_editors->OpenText(row, col, u"0123456789", R::kStatusNumberDigits);
    else
        m_editors->OpenText(row, col, u"", R::kStatusTextChars);
}

// Checks one finished edit. False is returned only when a refused entry has been put back into the
// editor; a cell outside the editable ones returns true and stores nothing.
bool CPdtBaseStatusMsgFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    const int col = commit.col;
    if (row < 1 || row >= m_grid->Rows() || (col != 1 && col != 2))
        return true;
    const bool tierThree = IsTierThree();
    // The shown text goes to the editor only. The cell is untouched, so the StoreGrid calls in
    // here write its earlier value.
    auto refuse = [&](const QString& shown, int textId) {
        if (m_bQuiet) {
            // Leaving the page: the cell keeps its value, no message.
            StoreGrid();
            return true;
        }
        m_grid->SetRow(row);
        m_grid->SetCol(col);
        const bool active = isVisible();
        m_editors->RestoreText(shown, active);
        if (active)
            ShowMessage(Lang(textId));
        StoreGrid();
        return false;
    };
    if (col == 1) {
        const R::STATUS_CHECK check = R::CheckStatusNumber(commit.text, OtherNumbers(row), tierThree);
        switch (check.result) {
        case R::STATUS_CHECK::Result::Empty:
            return refuse(m_grid->TextMatrix(row, 1), TextId::StatusEntryEmpty);
        case R::STATUS_CHECK::Result::OutOfRange:
            return refuse(m_grid->TextMatrix(row, 1),
                          tierThree ? TextId::T3StatusNumberRange : TextId::PdtStatusNumberRange);
        case R::STATUS_CHECK::Result::Used:
            // The editor proposes a free number instead of the old one. With 32, 33 and 40 in the
            // PDT range, typing 33 over 40 offers 34, while the cell stays 40 until that is
            // committed.
            return refuse(NextFreeNumber(row), TextId::StatusNumberTaken);
        case R::STATUS_CHECK::Result::Accepted:
            // Written from the checked number, giving the plain decimal form that StoreGrid
            // compares with the stored one.
            m_grid->SetTextMatrix(row, 1, QString::number(check.number));
            break;
        }
    } else {
        if (commit.text.isEmpty())
            return refuse(m_grid->TextMatrix(row, 2), TextId::StatusEntryEmpty);
        m_grid->SetTextMatrix(row, 2, commit.text);
    }
    StoreGrid();
    return true;
}

void CPdtBaseStatusMsgFrm::CommitPendingEdit()
{
    // Set only around CommitOpen, so that a refusal in CommitCell neither shows a message nor
    // holds up leaving the page.
    m_bQuiet = true;
    if (m_editors)
        m_editors->CommitOpen();
    m_bQuiet = false;
    CPageBase::CommitPendingEdit();
}

// Adds a message in the first free slot and inserts its row so that the grid stays in slot order.
// An open edit is committed first, and a refused one stops the add.
void CPdtBaseStatusMsgFrm::OnAdd()
{
    PDT_STATUS_MSG_DATA* table = Table();
    if (table == nullptr || !m_editors->CommitOpen())
        return;
    const QString full = Lang(TextId::PdtRecordsFull).replace(QStringLiteral("%d"), QString::number(R::kStatusRecords));
    // Rows() counts the header too, so a full table of 95 records gives 96.
    if (m_grid->Rows() > R::kStatusRecords) {
        ShowMessage(full);
        return;
    }
    // Finds the first free slot and counts the used ones before it. With slots 0, 1 and 3 in use,
    // slot is 2 and before is 2, so record 3 goes into row 3, ahead of record 4.
    int slot = -1;
    int before = 0;
    for (int s = 0; s < R::kStatusRecords && slot < 0; ++s) {
        if (!m_slotUsed[s])
            slot = s;
        else
            ++before;
    }
    if (slot < 0) {
        ShowMessage(full);
        return;
    }
    const int position = 1 + before;
    m_editors->HideAll();
    if (!GridInsertRowAt(m_grid, R::kStatusRecords, position)) {
        ShowMessage(full);
        return;
    }
    // Marked only once the row exists; a failed insert leaves the slot free.
    m_slotUsed[slot] = true;
    const int k = slot + 1;
    const bool tierThree = IsTierThree();
    int number = GridFindFreeNumber(m_grid, 1, R::StatusNumberRange(tierThree).low);
    if (number < 0)
        number = R::NextFreeNumber(OtherNumbers(position), tierThree);
    // Comes before FillRow, which reads the number and text back from this record.
    if (HasTrunkingTables())
        R::WriteStatusRecord(table[slot], k, number, R::NewStatusText(Lang(TextId::PdtStatusMessage), k, tierThree));
    m_grid->SetRedraw(false);
    FillRow(position, k);
    StoreGrid();
    SelectRow(m_grid->Rows() - 1);
    m_grid->SetRedraw(true);
    ++m_count;
}

void CPdtBaseStatusMsgFrm::OnDelete()
{
    PDT_STATUS_MSG_DATA* table = Table();
    const int row = m_grid->Row();
    // Two rows are the header and one message, and that last message is not deleted.
    if (table == nullptr || m_grid->Rows() <= 2 || row <= 0 || row >= m_grid->Rows())
        return;
    bool ok = false;
    // Read before the row is removed; afterwards the same row index would name the following
    // message or none.
    const int k = m_grid->TextMatrix(row, 3).toInt(&ok);
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(row);
    // The following row moves up and is selected. Deleting row 3 of 3 leaves Rows() at 3, header
    // included, so row 2 is selected.
    SelectRow(row < m_grid->Rows() ? row : m_grid->Rows() - 1);
    if (!ok || k < 1 || k > R::kStatusRecords)
        return;
    m_slotUsed[k - 1] = false;
    --m_count;
    if (HasTrunkingTables()) {
        // Gives the record the same all-0xFF form StoreGrid gives unlisted ones, without waiting
        // for the next store.
        std::memset(&table[k - 1], 0xFF, sizeof table[k - 1]);
        // The entries sending it send none, so that a message added later
        // in its place is not sent by them unseen.
        NotifyModelChanges(TrunkingRefs::ClearEntriesSendingMessage(*g_pMachineData, TrunkingRefs::kStatusCallMode, k),
                           this);
    }
}
