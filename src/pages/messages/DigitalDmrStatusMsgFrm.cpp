/*
 * Runs the status message page as a grid list over parallel arrays in g_pMachineData: texts,
 * codes, in-use numbers and display positions. CGridListPage is set up by kPage and works through
 * the overrides here, which show, store, add, erase and renumber records. Records count from 1, so
 * record k lies at array index k - 1, and RecordOfRow leads from a grid row to its record. A typed
 * value goes from OpenCellEditor to CommitCell, which checks it, puts it into the grid and has
 * StoreRow copy the row into the arrays. Other pages learn of changes through NotifyModelChanges.
 */
#include "pages/messages/DigitalDmrStatusMsgFrm.h"
#include "common/FixedText.h"

#include "common/LangText.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "model/MessagesFields.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "model/ModelChanges.h"
#include "pages/messages/MessageRules.h"

#include <algorithm>
#include <optional>

using Form::Lang;
namespace MR = MessageRules;

namespace {

constexpr int kCols = 4;
// The fourth column, kColEntry, has no width and no heading, so it takes no room on screen.
constexpr int kColTwips[kCols] = {500, 7000, 1700, 0};
constexpr int kHeaders[kCols] = {TextId::GridColRowNumber, TextId::StatusTextColumn, TextId::StatusNumberColumn, 0};
// The display positions are given as a function because this table is a compile-time constant,
// while g_pMachineData has its value only at run time.
constexpr CGridListPage::LIST_PAGE kPage{{CDigitalDmrStatusMsgFrm::kIdGrid, CDigitalDmrStatusMsgFrm::kIdEdit,
                                          CDigitalDmrStatusMsgFrm::kIdList, kCols, 320, 64},
                                         kColTwips,
                                         kHeaders,
                                         MR::kStatusEntries,
                                         CDigitalDmrStatusMsgFrm::kColNumber,
                                         false,
                                         {CDigitalDmrStatusMsgFrm::kIdAdd, TextId::ListAdd,
                                          CDigitalDmrStatusMsgFrm::kIdDelete, TextId::ListTakeOut,
                                          CDigitalDmrStatusMsgFrm::kIdOk, CDigitalDmrStatusMsgFrm::kIdCancel, 0, 0,
                                          false},
                                         []() -> const std::uint16_t* { return g_pMachineData->m_DmrStatusIndex; }};

QString TextOf(const DMR_STATUS_MSG_DATA& record)
{
    return QStringView(fixed_text::View(record.text, fixed_text::End::Zero)).toString();
}

void SetText(DMR_STATUS_MSG_DATA& record, const std::u16string& text)
{
    // The zeros after the text wipe what a longer earlier text left in the record. The callers cut
    // the text to TextLength() first.
    fixed_text::Write(record.text, text, fixed_text::Pad::Zeros);
}

// The longest text a status message takes.
int TextLength()
{
    return FieldFacts<&DMR_STATUS_MSG_DATA::text>().length;
}

// The digits the status number editor takes: those of the highest number.
int NumberDigits()
{
    // The width follows the declared maximum as written out: a maximum of 999 would give 3 digits,
    // one of 1000 would give 4.
    const FIELD_FACTS& number = FieldFacts<&CMachineData::m_DmrStatusCodes>();
    return static_cast<int>(DeclaredNumberText(number, number.maximum).size());
}

} // namespace

CDigitalDmrStatusMsgFrm::CDigitalDmrStatusMsgFrm() : CGridListPage(kPage)
{
}

void CDigitalDmrStatusMsgFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavStatusMessages));
    AddSnapshotRecord(g_pMachineData->m_DmrStatusMessages);
    AddSnapshotRecord(g_pMachineData->m_DmrStatusCodes);
    AddSnapshotRecord(g_pMachineData->m_DmrStatusNumbers);
    BuildGridList();
}

bool CDigitalDmrStatusMsgFrm::RecordInUse(int record) const
{
    // A record is in use when its number lies in 1 to kStatusEntries; 0 or anything larger marks
    // it free. The value need not equal the record's own number, although StoreRow writes it so.
    const int used = g_pMachineData->m_DmrStatusNumbers[record - 1];
    return used >= 1 && used <= MR::kStatusEntries;
}

void CDigitalDmrStatusMsgFrm::ShowRecord(int record, int row)
{
    const CMachineData& md = *g_pMachineData;
    Grid()->SetTextMatrix(row, kColText, TextOf(md.m_DmrStatusMessages[record - 1]));
    Grid()->SetTextMatrix(row, kColNumber, QString::number(md.m_DmrStatusCodes[record - 1]));
}

void CDigitalDmrStatusMsgFrm::StoreRow(int row)
{
    // The grid is the source here, so a new cell value must be in the grid before this is called.
    // A row without a used record stores nothing.
    const int k = RecordOfRow(row);
    if (!RecordUsed(k))
        return;
    CMachineData& md = *g_pMachineData;
    SetText(md.m_DmrStatusMessages[k - 1], Grid()->TextMatrix(row, kColText).left(TextLength()).toStdU16String());
    // toUInt gives 0 for a cell that holds no number, so an empty cell is stored as 0.
    md.m_DmrStatusCodes[k - 1] = static_cast<std::uint16_t>(Grid()->TextMatrix(row, kColNumber).toUInt());
    md.m_DmrStatusNumbers[k - 1] = static_cast<std::uint16_t>(k);
}

int CDigitalDmrStatusMsgFrm::FindFreeStatusNumber(int row, int exclude) const
{
    // Stays empty for row 1, which has just the heading above it. A row one past the end is
    // accepted: with Rows() at 5, row 5 still reads its candidate from row 4.
    std::optional<int> above;
    if (row >= 2 && row - 1 < Grid()->Rows()) {
        bool ok = false;
        const int n = Grid()->TextMatrix(row - 1, kColNumber).toInt(&ok);
        if (ok)
            above = n;
    }
    // The table points at the live flags and the stored codes, so the search judges by the model
    // and takes just the candidate from the grid.
    const MR::STATUS_TABLE table{&UsedRecords(), g_pMachineData->m_DmrStatusCodes};
    return MR::FindFreeStatusNumber(table, above, exclude);
}

void CDigitalDmrStatusMsgFrm::OpenCellEditor(int row, int col)
{
    // An empty cell sends the edit to the text column, whichever column was asked for.
    if (Grid()->TextMatrix(row, col).isEmpty())
        col = kColText;
    Grid()->SetRow(row);
    Grid()->SetCol(col);
    if (col == kColText)
        CellEditors()->OpenText(row, col, {}, TextLength());
    else
        CellEditors()->OpenText(row, col, u"0123456789", NumberDigits());
}

bool CDigitalDmrStatusMsgFrm::CommitCell(int row, int col, const QString& text, bool list)
{
    // The result tells whether the editor may close. Commits from the list editor, rows without a
    // record and other columns are let through without storing anything.
    const int k = RecordOfRow(row);
    if (list || k == 0 || (col != kColText && col != kColNumber))
        return true;
    // A cell left as it was changes nothing: its record stays as stored.
    if (text == Grid()->TextMatrix(row, col))
        return true;
    const MR::STATUS_TABLE table{&UsedRecords(), g_pMachineData->m_DmrStatusCodes};
    const MR::STATUS_CHECK check = col == kColText ? MR::CheckStatusText(text.toStdU16String())
                                                   : MR::CheckStatusNumberText(table, text.toStdU16String(), k);
    // A refusal is the text id of the message to show, and 0 means accepted.
    if (check.refusal == 0) {
        Grid()->SetTextMatrix(row, col, text);
        StoreRow(row);
        return true;
    }
    // Refused: the cell keeps its value. Left with the page (closed, saved),
    // the editor closes and the user is told once the edit ended.
    StoreRow(row);
    // The editor is offered a free number where the check asks for one, leaving entry k's own
    // number out of account; otherwise it gets back the value still in the cell.
    const QString proposal =
        check.proposeFree ? QString::number(FindFreeStatusNumber(row, k)) : Grid()->TextMatrix(row, col);
    ShowRefusal(row, col, QString::fromStdU16String(CLangText::GetLangString(check.refusal)), proposal);
    return !IsActiveView();
}

void CDigitalDmrStatusMsgFrm::TableFull()
{
    // A full table takes no entry, without a message.
}

void CDigitalDmrStatusMsgFrm::WriteNewRecord(int k, int row)
{
    CMachineData& md = *g_pMachineData;
    // Records count from 1, so excluding 0 excludes no entry: the new one has no number of its own
    // yet.
    const int number = FindFreeStatusNumber(row, 0);
    // The suffix is one below the record number: record 5 is named with 4. The cut comes after the
    // suffix is added, so a long translated name can lose its digits.
    SetText(md.m_DmrStatusMessages[k - 1], (Lang(TextId::NewStatusMessage) + QStringLiteral(" %1").arg(k - 1))
                                               .left(TextLength())
                                               .toStdU16String());
    md.m_DmrStatusCodes[k - 1] = static_cast<std::uint16_t>(number);
    md.m_DmrStatusNumbers[k - 1] = static_cast<std::uint16_t>(k);
    // Puts the entry at the end of the display order: with 7 records counted it gets position 8.
    md.m_DmrStatusIndex[k - 1] = static_cast<std::uint16_t>(RecordCount() + 1);
}

void CDigitalDmrStatusMsgFrm::EraseRecord(int k)
{
    CMachineData& md = *g_pMachineData;
    // The keys and both status settings are passed along because they can name entry k and must
    // not be left pointing at it.
    const MR::STATUS_DELETE deleted =
        MR::DeleteStatusEntry(md.m_DmrStatusMessages, md.m_DmrStatusCodes, md.m_DmrStatusNumbers, md.m_DmrStatusIndex,
                              md.m_Keys, md.m_GeneralSettings.status_msg_a, md.m_GeneralSettings.status_msg_b,
                              UsedRecords(), k);
    // Reports the status table together with the tables of the keys the deletion changed, so their
    // pages can follow.
    NotifyModelChanges(TableSet{ModelTable::StatusMessages} | deleted.keys.Tables(), this);
}

void CDigitalDmrStatusMsgFrm::RenumberRecords()
{
    MR::RenumberStatusRows(g_pMachineData->m_DmrStatusIndex, UsedRecords());
}

QString CDigitalDmrStatusMsgFrm::FilterText(int k, int col) const
{
    const CMachineData& md = *g_pMachineData;
    // These columns are the filter's own, counted from 0 for the text, and not the grid's, where
    // the text is column 1.
    switch (col) {
    case 0:
        return TextOf(md.m_DmrStatusMessages[k - 1]);
    case 1: {
        const int n = md.m_DmrStatusCodes[k - 1];
        // A stored number outside the valid range shows as empty in the filter, though the grid
        // shows it as it is.
        return n >= 1 && n <= MR::HighestStatusNumber() ? QString::number(n) : QString();
    }
    case 2:
        return QString::number(k);
    default:
        return {};
    }
}

std::vector<GRID_NAMED_FIELD> CDigitalDmrStatusMsgFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != Grid() || g_pMachineData == nullptr)
        return {};
    // Gives 0 for a row without a used record; both fields below turn that into "no value". The
    // functions capture this page, so the fields must not be used after it is gone.
    const auto entryOfRow = [this](int row) {
        const int k = RecordOfRow(row);
        return RecordUsed(k) ? k : 0;
    };
    const auto recordOfRow = [entryOfRow](int row) -> const DMR_STATUS_MSG_DATA* {
        const int k = entryOfRow(row);
        return k != 0 ? &g_pMachineData->m_DmrStatusMessages[k - 1] : nullptr;
    };
    // The status numbers are a table of their own beside the texts; each
    // entry's number differs from every other's.
    GRID_NAMED_FIELD number;
    number.col = kColNumber;
    number.declared = &FieldFacts<&CMachineData::m_DmrStatusCodes>();
    number.distinct = true;
    // The number has no record structure to be read from, so it is fetched from the codes array by
    // entry.
    number.valueOfRow = [entryOfRow](int row) -> std::optional<std::int64_t> {
        const int k = entryOfRow(row);
        return k != 0 ? std::optional<std::int64_t>(g_pMachineData->m_DmrStatusCodes[k - 1]) : std::nullopt;
    };
    return {DeclaredGridField<&DMR_STATUS_MSG_DATA::text>(kColText, recordOfRow), number};
}

void CDigitalDmrStatusMsgFrm::AfterLeave()
{
    // A page that has already closed sends no notice.
    if (!HasClosed())
        NotifyModelChanges({ModelTable::StatusMessages}, this);
}
