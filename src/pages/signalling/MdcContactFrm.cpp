/*
 * Lists the MDC contacts in a grid and writes each accepted cell edit straight into
 * g_pMachineData. OpenCellEditor picks an editor by column and call type, CommitCell checks or
 * normalises the text and puts it into the grid, and StoreRow reads the whole row back from its
 * texts into the record. The cell texts are therefore working data: what ShowRecord writes must be
 * readable by StoreRow, CallTypeOfRow and OptionOfCell. Record numbers count from 1, while the
 * m_MdcContacts array counts from 0.
 */
#include "pages/signalling/MdcContactFrm.h"

#include "model/ModelChanges.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "model/SignallingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "common/controls/NumberEntry.h"
#include "pages/base/NameChecks.h"
#include "pages/signalling/MdcRules.h"

#include <algorithm>

using Form::Lang;
namespace Rules = MdcRules;

namespace {

// A width of 0 hides a column. Option B is hidden this way, but ShowRecord still fills its cell
// and StoreRow reads it back, so the column must stay.
constexpr int kColTwips[CMdcContactFrm::kCols] = {500, 1650, 900, 1200, 0, 1200, 1100, 1100, 1100, 0};
constexpr int kHeaders[CMdcContactFrm::kCols] = {
    TextId::GridColRowNumber, TextId::MdcColName,   TextId::MdcColSystem, TextId::MdcOptionA, TextId::MdcOptionB,
    TextId::MdcColCallType,   TextId::MdcColCallId, TextId::MdcColCode,   TextId::MdcColDigit, 0};
constexpr CGridListPage::LIST_PAGE kPage{
    {CMdcContactFrm::kIdGrid, CMdcContactFrm::kIdEdit, CMdcContactFrm::kIdList, CMdcContactFrm::kCols, 320, 64},
    kColTwips,
    kHeaders,
    Rules::kContacts,
    CMdcContactFrm::kColDigit,
    false,
    {CMdcContactFrm::kIdAdd, TextId::MptContactAdd, CMdcContactFrm::kIdDelete, TextId::MptContactDelete,
     CMdcContactFrm::kIdOk, CMdcContactFrm::kIdCancel, CMdcContactFrm::kIdFind, TextId::MdcContactFind},
    // The loader keeps the index 1..count; a broken one still shows every
    // contact once.
    []() -> const std::uint16_t* { return g_pMachineData->m_MdcContactIndex; }};
// The position is the stored call type, in the same numbering as CellsOf: 0 private, 1 code, 2
// digit, 3 all call.
constexpr int kCallTypeTexts[4] = {TextId::MdcPrivateCall, TextId::MdcCodeCall, TextId::MdcDigitCall,
                                   TextId::AllCallContact};
constexpr char16_t kHexChars[] = u"0123456789abcdefABCDEF";

QString Hex(int value, int digits)
{
    // Pads but never cuts: 10 with four digits gives "000A", while 0x123 with two digits stays
    // "123".
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// Which identity cells a call type fills: call ID, code, digit.
struct CELLS
{
    bool callId;
    bool code;
    bool digit;
};
CELLS CellsOf(int type)
{
    switch (type) {
    case 0:
        return {true, false, false};
    case 1:
        return {false, true, true};
    case 2:
        return {false, false, true};
    // An all call has no identity cell, and neither has the 0xFF that CallTypeOfRow returns for an
    // unknown type.
    default:
        return {false, false, false};
    }
}

} // namespace

CMdcContactFrm::CMdcContactFrm() : CGridListPage(kPage)
{
    setObjectName(QStringLiteral("CMdcContactFrm"));
}

QString CMdcContactFrm::CallTypeText(int type) const
{
    // A stored type outside 0 to 3 shows as an empty cell, which CallTypeOfRow reads back as 0xFF.
    return type >= 0 && type < 4 ? m_CallTypeTexts[type] : QString();
}

QString CMdcContactFrm::OnOffText(int v) const
{
    // Off comes first because the position in the list is the value: 0 is off, 1 is on.
    return NamedFieldText({m_OffText, m_OnText}, {}, v);
}

std::uint8_t CMdcContactFrm::OptionOfCell(const QString& cell) const
{
    // A kept entry stands for a stored value other than 0 or 1. Taking its number back from the
    // text lets it survive when another cell of the row is edited and the whole row is stored.
    if (IsKeptEntryText(cell))
        return static_cast<std::uint8_t>(NumberText::LeadingInteger(cell));
    return cell == m_OnText ? 1 : 0;
}

std::vector<GRID_NAMED_FIELD> CMdcContactFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    // The column numbers below hold for this page's own grid only.
    if (grid != Grid() || g_pMachineData == nullptr)
        return {};
    const auto contactOfRow = [this](int row) -> const MDC_CONTACT_DATA* {
        const int k = RecordOfRow(row);
        return RecordUsed(k) ? &g_pMachineData->m_MdcContacts[k - 1] : nullptr;
    };
    return {NamedRecordField(kColOptionA, {m_OffText, m_OnText}, contactOfRow, &MDC_CONTACT_DATA::optionA),
            NamedRecordField(kColOptionB, {m_OffText, m_OnText}, contactOfRow, &MDC_CONTACT_DATA::optionB)};
}

void CMdcContactFrm::OnInitialUpdate()
{
    // The texts every row repeats, looked up once.
    for (int t = 0; t < 4; ++t)
        m_CallTypeTexts[t] = Lang(kCallTypeTexts[t]);
    // These texts must be set before BuildGridList, since the rows are made from them. They also
    // serve as keys: OptionOfCell and CallTypeOfRow compare cells with them to get the value back.
    m_OnText = Lang(TextId::FlagOn);
    m_OffText = Lang(TextId::FlagOff);
    SetPageCaption(CLangText::GetLangString(TextId::MdcContactCaption));
    AddSnapshotRecord(g_pMachineData->m_MdcContacts);
    BuildGridList();
    // A system not in use (or a digit past the list) shows as the list's
    // kept entry and stays as stored.
    CellEditors()->SetKeepUnlisted(true);
    Grid()->SetTextMatrix(0, kColNumber, QStringLiteral("Index"));
    WatchTables({ModelTable::MdcContacts});
}

bool CMdcContactFrm::RecordInUse(int record) const
{
    return Rules::ContactInUse(g_pMachineData->m_MdcContacts[record - 1]);
}

void CMdcContactFrm::ShowRecord(int record, int row)
{
    CMSHFlexGrid* grid = Grid();
    const MDC_CONTACT_DATA& c = g_pMachineData->m_MdcContacts[record - 1];
    grid->SetTextMatrix(row, kColName, QString::fromStdU16String(Rules::ContactName(c)));
    grid->SetTextMatrix(row, kColSystem, QString::number(c.systemNumber));
    grid->SetTextMatrix(row, kColOptionA, OnOffText(c.optionA));
    grid->SetTextMatrix(row, kColOptionB, OnOffText(c.optionB));
    grid->SetTextMatrix(row, kColCallType, CallTypeText(c.callType));
    grid->SetTextMatrix(row, kColCallId, Hex(c.callId, 4));
    grid->SetTextMatrix(row, kColCode, Hex(c.code, 2));
    grid->SetTextMatrix(row, kColDigit, Hex(c.digit, 1));
    // Comes last because it empties the cells the call type does not use: a code call with call ID
    // 0x1111 has "1111" written above and cleared here.
    RestyleRow(row);
}

int CMdcContactFrm::CallTypeOfRow(int row) const
{
    const QString text = Grid()->TextMatrix(row, kColCallType);
    for (int t = 0; t < 4; ++t)
        if (!text.isEmpty() && text == CallTypeText(t))
            return t;
    return 0xFF;
}

void CMdcContactFrm::RestyleRow(int row)
{
    const CELLS cells = CellsOf(CallTypeOfRow(row));
    const std::pair<int, bool> cols[3] = {{kColCallId, cells.callId}, {kColCode, cells.code}, {kColDigit, cells.digit}};
    for (const auto& [col, applies] : cols) {
        if (!applies)
            Grid()->SetTextMatrix(row, col, QString());
        // Cells that do not apply turn grey, the others white again, so a row recovers its colours
        // when its call type changes.
        SetGridCellColor(Grid(), row, col, applies ? kGridWhite : kGridGreyLight);
    }
}

void CMdcContactFrm::StoreRow(int row)
{
    const int n = RecordOfRow(row);
    if (!RecordUsed(n))
        return;
    const CMSHFlexGrid* grid = Grid();
    Rules::CONTACT_ROW r;
    r.name = grid->TextMatrix(row, kColName).toStdU16String();
    r.system = grid->TextMatrix(row, kColSystem).toInt();
    r.optionA = OptionOfCell(grid->TextMatrix(row, kColOptionA));
    r.optionB = OptionOfCell(grid->TextMatrix(row, kColOptionB));
    r.callType = CallTypeOfRow(row);
    // The identity cells are hexadecimal: "1A" gives 26. A cell emptied by RestyleRow gives 0.
    r.callId = grid->TextMatrix(row, kColCallId).toInt(nullptr, 16);
    r.code = grid->TextMatrix(row, kColCode).toInt(nullptr, 16);
    r.digit = grid->TextMatrix(row, kColDigit).toInt(nullptr, 16);
    Rules::StoreContactRow(g_pMachineData->m_MdcContacts[n - 1], n - 1, r);
}

void CMdcContactFrm::OpenCellEditor(int row, int col)
{
    CGridCellEditors* editors = CellEditors();
    const CELLS cells = CellsOf(CallTypeOfRow(row));
    // A greyed identity cell opens no editor, so no value can be typed that the call type does not
    // use.
    if ((col == kColCallId && !cells.callId) || (col == kColCode && !cells.code) || (col == kColDigit && !cells.digit))
        return;
    Grid()->SetRow(row);
    Grid()->SetCol(col);
    switch (col) {
    case kColName:
        editors->OpenText(row, col, {}, Rules::kNameChars);
        break;
    case kColCallId:
        editors->OpenText(row, col, kHexChars, 4);
        break;
    case kColCode:
        editors->OpenText(row, col, kHexChars, 2);
        break;
    case kColSystem: {
        // Only systems in use are offered, numbered from 1: with the first and third in use the
        // list is "1", "3".
        QStringList numbers;
        for (int k = 0; k < Rules::kSystems; ++k)
            if (Rules::SystemInUse(g_pMachineData->m_MdcSystems[k]))
                numbers << QString::number(k + 1);
        editors->OpenList(row, col, numbers);
        break;
    }
    case kColOptionA:
    case kColOptionB:
        editors->OpenList(row, col, {m_OnText, m_OffText});
        break;
    case kColCallType:
        editors->OpenList(row, col, {CallTypeText(0), CallTypeText(1), CallTypeText(2), CallTypeText(3)});
        break;
    default: {
        // The digit column ends up here and offers "0" to "F", the same form ShowRecord writes.
        QStringList digits;
        for (int d = 0; d < 16; ++d)
            digits << Hex(d, 1);
        editors->OpenList(row, col, digits);
        break;
    }
    }
}

bool CMdcContactFrm::CheckName(int row, const QString& text)
{
    QString message;
    if (text.isEmpty()) {
        message = Lang(TextId::NameEmpty);
    } else {
        // Every contact in use counts, shown by the filter or not; the
        // message names the last row holding the name (a contact the filter
        // hides by its place in the whole list).
        const int own = RecordOfRow(row);
        const CMachineData& md = *g_pMachineData;
        const CMSHFlexGrid* grid = Grid();
        int duplicateRow = 0;
        // The leading :: picks the free function, not this member. The search skips the contact's
        // own record, so a name can be confirmed unchanged, and it does not stop at the first
        // match: with the name in rows 3 and 7, duplicateRow ends as 7.
        const NameCheck check = ::CheckName(text.toStdU16String(), [&](std::u16string_view name) {
            for (int k = 0; k < Rules::kContacts; ++k) {
                if (!RecordUsed(k + 1) || k + 1 == own || Rules::ContactName(md.m_MdcContacts[k]) != name)
                    continue;
                int at = 0;
                // Row 0 is the header, so at = 0 can mean that no row shows this contact.
                for (int r = 1; r < grid->Rows() && at == 0; ++r)
                    if (RecordOfRow(r) == k + 1)
                        at = r;
                duplicateRow = std::max(duplicateRow, at != 0 ? at : static_cast<int>(md.m_MdcContactIndex[k]));
            }
            return duplicateRow != 0;
        });
        if (check == NameCheck::Ok)
            return true;
        message = QString::fromStdU16String(DuplicateRowMessage(duplicateRow));
    }
    // The grid still holds the old name, because CommitCell writes the new one only after this
    // check has passed.
    ShowRefusal(row, kColName, message, Grid()->TextMatrix(row, kColName));
    return false;
}

bool CMdcContactFrm::CommitCell(int row, int col, const QString& text, bool list)
{
    // A row without a contact has nothing to store, and the edit counts as finished.
    if (RecordOfRow(row) == 0)
        return true;
    CMSHFlexGrid* grid = Grid();
    if (!list) {
        if (col == kColName) {
            if (!CheckName(row, text))
                // Left while refused: the contact keeps its name.
                return !IsActiveView();
            grid->SetTextMatrix(row, col, text);
        } else if (col == kColCallId) {
            grid->SetTextMatrix(row, col, Rules::NormaliseCallIdText(text));
        } else if (col == kColCode) {
            // An empty text becomes "00" and "a" becomes "0A". Hex does not shorten, so right(2)
            // holds the cell to two digits.
            grid->SetTextMatrix(row, col, Hex(text.toInt(nullptr, 16), 2).right(2));
        }
        StoreRow(row);
        return true;
    }
    // Nothing was picked from the list, so the cell and the record stay as they are.
    if (text.isEmpty())
        return true;
    if (col == kColCallType) {
        // Has to be read before the cell is overwritten, since the grid text is the only source of
        // the row's type here.
        const int before = CallTypeOfRow(row);
        grid->SetTextMatrix(row, col, text);
        const int type = CallTypeOfRow(row);
        const bool ownCellFilled = (type == 0 && !grid->TextMatrix(row, kColCallId).isEmpty())
                                   || (type == 1 && !grid->TextMatrix(row, kColCode).isEmpty())
                                   || (type == 2 && !grid->TextMatrix(row, kColDigit).isEmpty());
        // Picking the same type again keeps the identity already entered. An all call never counts
        // as filled, but going on only empties cells that are empty for it anyway.
        if (type == before && ownCellFilled)
            return true;
        // The identity cells start again for the new type.
        grid->SetTextMatrix(row, kColCallId, type == 0 ? QStringLiteral("1111") : QString());
        grid->SetTextMatrix(row, kColCode, type == 1 ? QStringLiteral("00") : QString());
        grid->SetTextMatrix(row, kColDigit, type == 1 || type == 2 ? QStringLiteral("0") : QString());
        // Must follow the new type text, from which it works out the cells to grey.
        RestyleRow(row);
    } else {
        grid->SetTextMatrix(row, col, text);
    }
    StoreRow(row);
    return true;
}

void CMdcContactFrm::BeforeAdd()
{
    // A cell still being edited is committed first, so the new contact's call ID is chosen with
    // that edit counted.
    GridPageParts::CommitOpenEdit(CellEditors());
}

void CMdcContactFrm::WriteNewRecord(int record, int)
{
    // The next free identity after the last contact of the list, among the
    // identities of every contact in use: a filter hides none of them.
    const CMachineData& md = *g_pMachineData;
    std::vector<std::pair<int, int>> order;  // (position, record)
    for (int k = 1; k <= Rules::kContacts; ++k)
        if (k != record && RecordUsed(k))
            order.emplace_back(md.m_MdcContactIndex[k - 1], k);
    // The pairs sort by list position first, so the last entry is the contact at the end of the
    // list, whatever slot it occupies.
    std::sort(order.begin(), order.end());
    std::vector<int> ids;
    ids.reserve(order.size());
    for (const auto& [position, k] : order) {
        const MDC_CONTACT_DATA& c = md.m_MdcContacts[k - 1];
        // Contacts of other types keep their place as -1, so the size of ids is still the number
        // of contacts in use besides the new one.
        ids.push_back(c.callType == 0 ? c.callId : -1);
    }
    const int count = static_cast<int>(ids.size());
    const int above = ids.empty() ? -1 : ids.back();
    // With 0x1111, a code call and 0x1113 in the list, ids is {4369, -1, 4371}, above is 4371 and
    // count is 3, so the last two arguments are 4 and 5.
    const int callId = Rules::NextCallId(ids, above, count + 1, count + 2);
    SignallingRefs::AddMdcContact(*g_pMachineData, record - 1, RecordCount() + 1, callId);
}

void CMdcContactFrm::EraseRecord(int record)
{
    // The deletion runs first and returns the tables to announce, so pages that react to the
    // notice read the data as it is afterwards.
    NotifyModelChanges(SignallingRefs::DeleteMdcContact(*g_pMachineData, record - 1), this);
}

void CMdcContactFrm::RenumberRecords()
{
    SignallingRefs::RenumberMdcContacts(*g_pMachineData);
}

QString CMdcContactFrm::FilterText(int record, int col) const
{
    const MDC_CONTACT_DATA& c = g_pMachineData->m_MdcContacts[record - 1];
    // These columns are numbered without the grid's row number column: 0 is the name here, while
    // the grid has it in column 1. The texts come from the record, so a contact without a visible
    // row can be tested too.
    switch (col) {
    case 0:
        return QString::fromStdU16String(Rules::ContactName(c));
    case 1:
        return QString::number(c.systemNumber);
    case 2:
        return OnOffText(c.optionA);
    case 3:
        return OnOffText(c.optionB);
    case 4:
        return CallTypeText(c.callType);
    case 5:
        return Hex(c.callId, 4);
    case 6:
        return Hex(c.code, 2);
    case 7:
        return QString::number(c.digit);
    case 8:
        return QString::number(c.number);
    default:
        return {};
    }
}

void CMdcContactFrm::AfterLeave()
{
    // The current row is stored before the notice goes out, so its readers find the latest values.
    // No notice is sent once the page has closed.
    StoreRow(Grid()->Row());
    if (!HasClosed())
        NotifyModelChanges({ModelTable::MdcContacts}, this);
}
