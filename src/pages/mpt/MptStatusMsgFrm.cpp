/*
 * Shows the used slots of the status message block as grid rows and writes each accepted cell edit
 * back into its slot. A click opens an editor, CommitCell checks what was typed against the codes
 * of the other messages, and StoreMessageRow then copies the whole row into the block. The hidden
 * column 3 ties a row to its slot, since rows are packed and slots may have gaps. m_MptStatusRows
 * holds the reverse map, slot to row, so adding or deleting a message has to shift its entries
 * along with the grid.
 */
#include "pages/mpt/MptStatusMsgFrm.h"

#include "common/FixedText.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/mpt/MptStatusRules.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using Form::Lang;
namespace R = MptStatusRules;

namespace {
constexpr int kRowTwips = 320;
// Width 0 hides column 3, which holds the message number that StoreMessageRow and OnDelete read
// back.
constexpr int kWidths[CMptStatusMsgFrm::kCols] = {500, 7000, 1700, 0};

MPT_STATUS_BLOCK_DATA* StatusBlock()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.status_messages : nullptr;
}

// A slot counts as used by the range of its number, so both 0 and the 0xFF that OnDelete writes
// read as free.
bool InUse(const MPT_STATUS_BLOCK_DATA& b, int slot)
{
    return b.numbers[slot] >= 1 && b.numbers[slot] <= R::kMessages;
}

QString SlotText(const MPT_STATUS_BLOCK_DATA& b, int slot)
{
    const char16_t* t = b.texts[slot];
    return QStringView(fixed_text::View(t, R::kTextUnits, fixed_text::End::ZeroOrFree)).toString();
}
} // namespace

CMptStatusMsgFrm::CMptStatusMsgFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CMptStatusMsgFrm"));
}

void CMptStatusMsgFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavMptStatusMessages);
    if (StatusBlock() != nullptr)
        AddSnapshotRecord(*StatusBlock());

    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);

    m_pAdd = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* del = MakeButton(kIdDelete, TextId::ListTakeOut);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
    const OK_CANCEL_HELP closing = MakeOkCancelHelp(kIdHelp);

    LayOutGridPage(nullptr, m_grid, {m_pAdd, del}, {closing.ok, closing.cancel, closing.help});

    m_grid->SetCols(kCols);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    m_grid->SetRowHeight(0, kRowTwips);
    GridCenterColumns(m_grid, kWidths, kCols);
    InitStatusMsgPageTexts();
    FillGrid();
}

void CMptStatusMsgFrm::InitStatusMsgPageTexts()
{
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_grid->SetTextMatrix(0, 1, Lang(TextId::MptStatusTextHeader));
    m_grid->SetTextMatrix(0, 2, Lang(TextId::MptStatusCodeHeader));
}

int CMptStatusMsgFrm::MessageCount() const { return m_grid->Rows() - 1; }

// Packs the used slots into rows without gaps: with slots 0 and 2 used, slot 0 gets row 1, slot 2
// gets row 2 and slot 1 maps to 0xFFFF.
void CMptStatusMsgFrm::FillGrid()
{
    MPT_STATUS_BLOCK_DATA* b = StatusBlock();
    if (b == nullptr)
        return;
    m_editors->HideAll();
    int count = 0;
    for (int slot = 0; slot < R::kMessages; ++slot)
        count += InUse(*b, slot) ? 1 : 0;
    m_grid->SetRedraw(false);
    m_grid->SetRows(count + 1);
    int row = 1;
    for (int slot = 0; slot < R::kMessages; ++slot) {
        if (InUse(*b, slot)) {
            g_pMachineData->m_MptStatusRows[slot] = static_cast<std::uint16_t>(row);
            FillRow(slot + 1, row);
            ++row;
        } else {
            g_pMachineData->m_MptStatusRows[slot] = 0xFFFF;
        }
    }
    if (count == 0) {
        const QColor face = QApplication::palette().color(QPalette::Button);
        // The cell colour is packed with red in the low byte: red 240, green 200 and blue 16 give
        // 0x10C8F0.
        const std::uint32_t bgr = static_cast<std::uint32_t>(face.red()) | (static_cast<std::uint32_t>(face.green()) << 8)
                                  | (static_cast<std::uint32_t>(face.blue()) << 16);
        for (int c = 0; c < kCols; ++c)
            SetGridCellColor(m_grid, 0, c, bgr);
    }
    m_grid->SetRedraw(true);
    // Rows counts the header too, so this holds up to 31 messages and turns false at 32, when Rows
    // is 33.
    m_pAdd->setEnabled(m_grid->Rows() <= R::kMessages);
}

// n is the message number, slot + 1. The block is not checked for null here, so the caller must
// have done it, as FillGrid does.
void CMptStatusMsgFrm::FillRow(int n, int row)
{
    const MPT_STATUS_BLOCK_DATA& b = *StatusBlock();
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, 1, SlotText(b, n - 1));
    m_grid->SetTextMatrix(row, 2, QString::number(b.codes[n - 1]));
    m_grid->SetTextMatrix(row, 3, QString::number(n));
}

// Takes the row from the grid, so a cell must hold its accepted value before this is called.
// Without trunking tables nothing is written.
void CMptStatusMsgFrm::StoreMessageRow(int row)
{
    MPT_STATUS_BLOCK_DATA* b = StatusBlock();
    if (b == nullptr || !HasTrunkingTables() || row <= 0 || row >= m_grid->Rows())
        return;
    const int n = m_grid->TextMatrix(row, 3).toInt();
    if (n < 1 || n > R::kMessages)
        return;
    const std::u16string text = R::CutText(m_grid->TextMatrix(row, 1)).toStdU16String();
    char16_t* field = b->texts[n - 1];
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = 0;
    b->codes[n - 1] = static_cast<std::uint8_t>(m_grid->TextMatrix(row, 2).toInt());
    // Writing the number is what makes a new slot count as used; until then InUse reports it as
    // free.
    b->numbers[n - 1] = static_cast<std::uint8_t>(n);
}

std::vector<int> CMptStatusMsgFrm::OtherCodes(int skipN) const
{
    std::vector<int> codes;
    const MPT_STATUS_BLOCK_DATA* b = StatusBlock();
    if (b == nullptr)
        return codes;
    for (int slot = 0; slot < R::kMessages; ++slot)
        if (InUse(*b, slot) && slot + 1 != skipN)
            codes.push_back(b->codes[slot]);
    return codes;
}

int CMptStatusMsgFrm::PreviousCode(int row) const
{
    if (row <= 1 || row >= m_grid->Rows())
        return -1;
    bool ok = false;
    const int code = m_grid->TextMatrix(row - 1, 2).toInt(&ok);
    return ok ? code : -1;
}

void CMptStatusMsgFrm::OnGridClick(int row, int col)
{
    if (!TakeClick(row, col))
        return;
    if (m_grid->TextMatrix(row, col).isEmpty())
        col = 1;
    if (col != 1 && col != 2) {
        m_editors->HideAll();
        return;
    }
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    if (col == 1)
        m_editors->OpenText(row, col, u"", R::kTextUnits);
    else
        m_editors->OpenText(row, col, u"0123456789", 2);
}

bool CMptStatusMsgFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    const int col = commit.col;
    if (row < 1 || row >= m_grid->Rows())
        return true;
    const bool active = isVisible();
    // A refusal leaves the cell and the block as they were; it moves the grid back to the cell,
    // puts the given text in the editor and only then shows the message.
    auto refuse = [&](const QString& shown, int textId) {
        m_grid->SetRow(row);
        m_grid->SetCol(col);
        m_editors->RestoreText(shown, active);
        ShowMessage(Lang(textId));
        return false;
    };
    if (col == 2) {
        const int n = m_grid->TextMatrix(row, 3).toInt();
        // The message's own code is left out of the list, so retyping it is accepted and not
        // reported as used.
        const R::CODE_CHECK check = R::CheckCode(commit.text, OtherCodes(n), PreviousCode(row));
        if (check.result == R::CODE_CHECK::Result::Empty)
            return refuse(m_grid->TextMatrix(row, 2), TextId::MptStatusEmpty);
        // The editor then offers the free code CheckCode chose, not the one typed; the cell
        // changes only if that is committed.
        if (check.result == R::CODE_CHECK::Result::Used)
            return refuse(QString::number(check.code), TextId::MptStatusCodeUsed);
        m_grid->SetTextMatrix(row, 2, QString::number(check.code));
    } else if (col == 1) {
        if (commit.text.isEmpty())
            return refuse(m_grid->TextMatrix(row, 1), TextId::MptStatusEmpty);
        m_grid->SetTextMatrix(row, 1, R::CutText(commit.text));
    } else {
        m_grid->SetTextMatrix(row, col, commit.text);
    }
    StoreMessageRow(row);
    return true;
}

void CMptStatusMsgFrm::OnAdd()
{
    MPT_STATUS_BLOCK_DATA* b = StatusBlock();
    // An open editor is committed first, so that its code is in the block before a free one is
    // searched; a refused edit stops the add.
    if (b == nullptr || !m_editors->CommitOpen())
        return;
    int slot = -1;
    for (int s = 0; s < R::kMessages && slot < 0; ++s)
        if (!InUse(*b, s))
            slot = s;
    // The new message takes the row its slot gives it among the others (the
    // rows stand in slot order, as the file keeps the messages and as the
    // page shows them when opened again) and the code after the code of the
    // row above it: a message added where one was deleted takes the code
    // that ran on there, so the codes keep running as the rows do.
    int row = 1;
    // With slots 0, 1 and 3 used, slot is 2 and two used slots precede it, so the new message goes
    // to row 3 and the old row 3 moves to 4.
    for (int s = 0; s < slot; ++s)
        row += InUse(*b, s) ? 1 : 0;
    int above = -1;
    if (row > 1) {
        bool ok = false;
        above = m_grid->TextMatrix(row - 1, 2).toInt(&ok);
        if (!ok)
            above = -1;
    }
    const int code = R::NextFreeCode(OtherCodes(0), above);
    if (slot < 0 || !GridInsertRowAt(m_grid, R::kMessages, row)) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    m_editors->HideAll();
    m_pAdd->setEnabled(m_grid->Rows() <= R::kMessages);
    const int n = slot + 1;
    m_grid->SetRedraw(false);
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, 1, R::DefaultText(Lang(TextId::MptStatusNewText), n));
    m_grid->SetTextMatrix(row, 2, QString::number(code));
    m_grid->SetTextMatrix(row, 3, QString::number(n));
    std::uint16_t* rows = g_pMachineData->m_MptStatusRows;
    // The new slot is still free in the block here, so the loop moves only the entries of the
    // older messages.
    for (int s = 0; s < R::kMessages; ++s)
        if (InUse(*b, s) && rows[s] != 0xFFFF && rows[s] >= row)
            ++rows[s];
    rows[slot] = static_cast<std::uint16_t>(row);
    StoreMessageRow(row);
    SelectRow(row);
    m_grid->SetRedraw(true);
}

void CMptStatusMsgFrm::OnDelete()
{
    MPT_STATUS_BLOCK_DATA* b = StatusBlock();
    const int row = m_grid->Row();
    if (b == nullptr || MessageCount() <= 1 || row <= 0 || row >= m_grid->Rows())
        return;
    // The number is read before RemoveItem, after which this row index belongs to the next
    // message.
    const int n = m_grid->TextMatrix(row, 3).toInt();
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(row);
    m_pAdd->setEnabled(m_grid->Rows() <= R::kMessages);
    // Selects the row that moved up, or the new last one: deleting row 5 of 5 selects row 4.
    SelectRow(row < m_grid->Rows() ? row : m_grid->Rows() - 1);
    if (n < 1 || n > R::kMessages || !HasTrunkingTables())
        return;
    std::memset(b->texts[n - 1], 0, sizeof b->texts[n - 1]);
    b->codes[n - 1] = 0xFF;
    b->numbers[n - 1] = 0xFF;
    std::uint16_t* rows = g_pMachineData->m_MptStatusRows;
    rows[n - 1] = 0xFFFF;
    // The deleted slot is skipped because its number is already 0xFF; with row 3 deleted, an entry
    // of 4 becomes 3.
    for (int s = 0; s < R::kMessages; ++s)
        if (InUse(*b, s) && rows[s] != 0xFFFF && rows[s] > row)
            --rows[s];
}
