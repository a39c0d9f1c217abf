/*
 * Runs the editable contact grid over the machine data. A typed name or id passes through
 * CommitCell and ValidateCellEdit to StoreRow, while a pick from a list goes to OnCellComboChosen,
 * which can change type and id together before the same store. StoreRow reads the row's texts back
 * into the record and, when the type changed, updates the tables that refer to the contact.
 * Contact k is stored in slot k - 1, and contact number 0 stands for a row without a contact. The
 * flag m_bLeaving silences Message and lets a refused edit end while a pending edit is committed
 * on leaving.
 */
#include "pages/contacts/DigitalContactFrm.h"


#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsContacts.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ContactsFields.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "common/PageCommandIds.h"
#include "model/ContactRefs.h"
#include "shell/OpenPages.h"
#include "pages/channels/ListPageParts.h"

#include <QComboBox>

#include <algorithm>
#include <cstring>

using Form::Lang;
namespace CU = ContactRefs;
namespace CR = ContactRules;

namespace {

// The fifth column, kColNumber, has zero width and no heading text.
constexpr int kCols = 5;
constexpr int kColTwips[kCols] = {500, 2200, 1600, 1600, 0};
constexpr int kHeaders[kCols] = {TextId::GridColRowNumber, TextId::ContactColName, TextId::ContactColCallId,
                                 TextId::ContactColCallType, 0};
// The index table is reached through a function because g_pMachineData is known only at run time,
// while this description is a compile-time constant.
constexpr CGridListPage::LIST_PAGE kPage{
    {CGridListPage::kIdGrid, CGridListPage::kIdEdit, CGridListPage::kIdList, kCols, 320, 64},
    kColTwips,
    kHeaders,
    CDigitalContactFrm::kMaxContacts,
    CDigitalContactFrm::kColType,
    false,
    {CGridListPage::kIdAdd, TextId::ListAdd, CGridListPage::kIdDelete, TextId::ListTakeOut, CGridListPage::kIdOk,
     CGridListPage::kIdCancel, 0, 0, false},
    []() -> const std::uint16_t* { return g_pMachineData->m_DigitalContactIndex; }};

} // namespace

CDigitalContactFrm::CDigitalContactFrm() : CGridListPage(kPage) {}

void CDigitalContactFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::ContactPageCaption));
    // Contacts and their display index both join the snapshot before the grid is built; StoreRow
    // later asks BlockChangedSinceSnapshot whether to raise the modified flag.
    AddSnapshotRecord(g_pMachineData->m_DigitalContacts);
    AddSnapshotRecord(g_pMachineData->m_DigitalContactIndex);
    BuildGridList();
    // A call type or special id the cell's list does not offer shows as the
    // list's kept entry and stays as stored.
    CellEditors()->SetKeepUnlisted(true);
}

bool CDigitalContactFrm::OffersSpecialCall() const
{
    return ModelCaps::Current().contactSpecialCall;
}

// The result holds pointers to the live contacts and used flags, not copies, so a table taken
// before an edit shows the edited records afterwards.
CR::CONTACT_TABLE CDigitalContactFrm::Table() const
{
    return {g_pMachineData->m_DigitalContacts, &UsedRecords()};
}

namespace {

using R = DIGITAL_CONTACT_DATA;

// The call types with a name, and their names.
const std::vector<std::int64_t>& CallTypeValues()
{
    // Built once on first use. CodeOfText takes a position in CallTypeNames as an index into this
    // list, so both must keep the order of the declared entries.
    static const std::vector<std::int64_t> values = [] {
        std::vector<std::int64_t> v;
        for (const FIELD_ENTRY& e : FieldFacts<&R::call_type>().entries)
            v.push_back(e.value);
        return v;
    }();
    return values;
}

QStringList CallTypeNames()
{
    return DeclaredEntryTexts(FieldFacts<&R::call_type>());
}

} // namespace

QString CDigitalContactFrm::CallTypeText(int code) const
{
    // A code with no name shows its number as a kept entry.
    return NamedFieldText(CallTypeNames(), CallTypeValues(), code);
}

// The limit is the length of the declared maximum written out: a maximum of 16777215 would allow 8
// characters.
int CDigitalContactFrm::IdEditLength() const
{
    const FIELD_FACTS& id = FieldFacts<&R::call_id>();
    return static_cast<int>(DeclaredNumberText(id, id.maximum).size());
}

std::vector<GRID_NAMED_FIELD> CDigitalContactFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != Grid() || g_pMachineData == nullptr)
        return {};
    // Answers null for a row whose contact is not in use, so that the fields below have no record
    // to edit there.
    const auto recordOfRow = [this](int row) -> const R* {
        const int k = ContactOfRow(row);
        return RecordUsed(k) ? &g_pMachineData->m_DigitalContacts[k - 1] : nullptr;
    };
    // An all-call contact's id is fixed and a special call's is one of the
    // special ids: the id column edits the ids of the other types.
    const auto numberedOfRow = [recordOfRow](int row) -> const R* {
        const R* c = recordOfRow(row);
        return c != nullptr && c->call_type != CU::kAllCall && c->call_type != CU::kSpecialCall ? c : nullptr;
    };
    // The type first: a type chosen gives the row a new id where its own
    // does not fit the type.
    GRID_NAMED_FIELD type = DeclaredGridField<&R::call_type>(kColType, recordOfRow);
    GRID_NAMED_FIELD name = DeclaredGridField<&R::name>(kColName, recordOfRow);
    name.distinct = true;
    GRID_NAMED_FIELD id = DeclaredGridField<&R::call_id>(kColId, numberedOfRow);
    id.distinct = true;
    return {type, name, id};
}

// Reverses CallTypeText for the named codes. A kept entry's text is not among the names and gives
// -1, which makes StoreRow leave the stored type alone.
int CDigitalContactFrm::CodeOfText(const QString& text) const
{
    const QStringList names = CallTypeNames();
    const qsizetype at = names.indexOf(text);
    return at >= 0 ? static_cast<int>(CallTypeValues()[static_cast<std::size_t>(at)]) : -1;
}

bool CDigitalContactFrm::RecordInUse(int record) const
{
    return CU::ContactInUse(*g_pMachineData, record);
}

void CDigitalContactFrm::ShowRecord(int k, int row)
{
    const DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[k - 1];
    Grid()->SetTextMatrix(row, kColName, QString::fromStdU16String(CR::NameOf(c)));
    Grid()->SetTextMatrix(row, kColId, QString::number(c.call_id));
    Grid()->SetTextMatrix(row, kColType, CallTypeText(c.call_type));
}

// Writes name, id and type from the grid, whichever cell was edited, so all three texts must be
// final before the call. A row without a contact in use is ignored.
void CDigitalContactFrm::StoreRow(int row)
{
    const int k = ContactOfRow(row);
    if (!RecordUsed(k))
        return;
    DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[k - 1];
    // Remembered before the record is overwritten, because the upkeep at the end needs the type
    // the contact had.
    const int oldType = c.call_type;
    ListPageParts::SetNameText(c.name, Grid()->TextMatrix(row, kColName));
    c.call_id = Grid()->TextMatrix(row, kColId).toUInt();
    const int code = CodeOfText(Grid()->TextMatrix(row, kColType));
    if (code >= 0)
        c.call_type = static_cast<std::uint8_t>(code);
    c.entry_number = static_cast<std::uint16_t>(k);
    // The flag is only raised here, never cleared, and once it is set the comparison with the
    // snapshot is skipped.
    if (!g_bConfigModified && BlockChangedSinceSnapshot())
        g_bConfigModified = true;
    // A type stored anew, by the type list or by a typed id's number form:
    // every table that names the contact follows, after the store.
    if (c.call_type != oldType)
        AnnounceChanges(TableSet{ModelTable::DigitalContacts}
                        | CU::ApplyCallTypeChange(*g_pMachineData, k, oldType, RetypeLeave()));
}

// Gives the id in the row above as the start for a new number: if that row shows 120, NextFreeId
// tries 121 first. Row 1 has only the heading above it and so has no base.
std::optional<std::uint32_t> CDigitalContactFrm::BaseIdForRow(int row) const
{
    if (row > 1 && row < Grid()->Rows())
        return Grid()->TextMatrix(row - 1, kColId).toUInt();
    return std::nullopt;
}

void CDigitalContactFrm::BeforeAdd()
{
    OpenPages::CloseIfOpen(ID_PAGE_CALL_KEYS);
    OpenPages::CloseIfOpen(ID_PAGE_ONE_TOUCH_OPERATION);
}

void CDigitalContactFrm::WriteNewRecord(int k, int row)
{
    DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[k - 1];
    // Name and id are worked out while the table is still untouched, since both depend on the
    // contacts already in it.
    const NEW_CONTACT values = NewContactValues(row);
    // Every byte becomes 0xFF, so members not assigned below hold all ones instead of values left
    // by an earlier contact in this slot.
    std::memset(static_cast<void*>(&c), 0xFF, sizeof c);
    ListPageParts::SetNameText(c.name, QString::fromStdU16String(values.name));
    c.call_type = CU::kGroupCall;
    c.call_id = values.id;
    c.entry_number = static_cast<std::uint16_t>(k);
    // Puts the contact last in the display order: with 12 records counted it gets position 13.
    g_pMachineData->m_DigitalContactIndex[k - 1] = static_cast<std::uint16_t>(RecordCount() + 1);
}

void CDigitalContactFrm::AfterAdd(int row)
{
    // StoreRow announces only a change of type, so the dependent pages are told of the added
    // contact separately, after the store.
    StoreRow(row);
    RefreshDependentPages();
}

CDigitalContactFrm::NEW_CONTACT CDigitalContactFrm::NewContactValues(int row) const
{
    const CR::CONTACT_TABLE table = Table();
    // Passing 0 as the contact to exclude leaves nobody out, because slot + 1 is at least 1.
    return {CR::DefaultName(table), CR::NextFreeId(table, CU::kGroupCall, 0, BaseIdForRow(row))};
}

// Supports the rule that one group call contact must remain: both deleting a group contact and
// giving it another type ask here first.
bool CDigitalContactFrm::OtherGroupCallContact(int k) const
{
    for (int slot = 0; slot < kMaxContacts; ++slot)
        if (UsedRecords()[static_cast<std::size_t>(slot)] && slot + 1 != k
            && g_pMachineData->m_DigitalContacts[slot].call_type == CU::kGroupCall)
            return true;
    return false;
}

// Only group call contacts can be refused. One must be removable from the RX group lists and must
// not be the last group contact; the list rule is tested first, so its message wins when both
// fail.
bool CDigitalContactFrm::CanErase(int k)
{
    if (g_pMachineData->m_DigitalContacts[k - 1].call_type != CU::kGroupCall)
        return true;
    if (!CU::CanRemoveFromRxLists(*g_pMachineData, k)) {
        Message(TextId::ContactLastListMember);
        return false;
    }
    if (!OtherGroupCallContact(k)) {
        Message(TextId::ContactLastGroupCall);
        return false;
    }
    return true;
}

void CDigitalContactFrm::EraseRecord(int k)
{
    // The deletion runs first, as the argument, and returns the tables it changed; the pages are
    // therefore told only after the data is final.
    AnnounceChanges(CU::DeleteContact(*g_pMachineData, k));
}

void CDigitalContactFrm::AnnounceChanges(TableSet changed)
{
    // The digital channel list and the digital emergency page watch the
    // contact table as well as the tables a change names.
    NotifyModelChanges(changed | TableSet{ModelTable::DigitalContacts}, this);
}

void CDigitalContactFrm::OpenCellEditor(int row, int col)
{
    CMSHFlexGrid* grid = Grid();
    CGridCellEditors* editors = CellEditors();
    // A row without a name opens its name editor whichever column was asked for.
    if (grid->TextMatrix(row, kColName).isEmpty())
        col = kColName;
    const int k = ContactOfRow(row);
    const int type = CodeOfText(grid->TextMatrix(row, kColType));
    if (col == kColName) {
        editors->OpenText(row, col, {}, FieldFacts<&R::name>().length);
    } else if (col == kColId && type == CU::kSpecialCall && OffersSpecialCall()) {
        QStringList ids;
        for (int i = 0; i < CU::kSpecialIds; ++i)
            ids << QString::number(CU::kFirstSpecialId + static_cast<std::uint32_t>(i));
        editors->OpenList(row, col, ids);
        if (!ids.contains(grid->TextMatrix(row, col)) && !ShowsKeptEntry(editors->ListEditor()))
            editors->ListEditor()->setCurrentIndex(1);
    } else if (col == kColId) {
        // The all-call id is fixed, so a cell showing it gets no editor; the test looks at the id
        // text, not at the type.
        if (grid->TextMatrix(row, col) == QString::number(CU::kAllCallId))
            editors->HideAll();
        else
            editors->OpenText(row, col, u"0123456789", IdEditLength());
    } else if (col == kColType) {
        QStringList texts;
        for (int code : CR::OfferedCallTypes(Table(), k, OffersSpecialCall()))
            texts << CallTypeText(code);
        editors->OpenList(row, col, texts);
        // OfferedCallTypes starts with individual and group call, so index 1 of these texts is
        // group call.
        if (!texts.contains(grid->TextMatrix(row, col)) && !ShowsKeptEntry(editors->ListEditor()))
            editors->ListEditor()->setCurrentIndex(1);
    } else {
        editors->HideAll();
    }
}

bool CDigitalContactFrm::CommitEditor(const CGridCellEditors::Commit& commit)
{
    // The list stores only a picked entry.
    if (commit.editor == CGridCellEditors::Editor::List && !commit.selectionChange)
        return true;
    return CGridListPage::CommitEditor(commit);
}

bool CDigitalContactFrm::CommitCell(int row, int col, const QString& text, bool list)
{
    if (list) {
        OnCellComboChosen(row, col, text);
        return true;
    }
    if (row < 1 || row >= Grid()->Rows() || (col != kColName && col != kColId))
        return true;
    if (!ValidateCellEdit(row, col, text))
        return m_bLeaving; // left: the cell and the record keep their text, and the user is told
    // The text must be in the grid before StoreRow, which reads the cells and not the editor.
    // Because validation came earlier, a refused text never reaches the cell.
    Grid()->SetTextMatrix(row, col, text);
    StoreRow(row);
    return true;
}

bool CDigitalContactFrm::ValidateCellEdit(int row, int col, const QString& text)
{
    const int k = ContactOfRow(row);
    if (k == 0)
        return false;
    std::u16string message;
    if (col == kColName) {
        message = CR::CheckName(Table(), k, row, text.toStdU16String());
    } else {
        // The type in the row decides which ids count as duplicates: an individual contact and a
        // group contact may both have id 100.
        const int type = CodeOfText(Grid()->TextMatrix(row, kColType));
        if (const int refusal = CR::CheckIdText(Table(), k, type, text.toStdU16String()); refusal != 0)
            message = CLangText::GetLangString(refusal);
    }
    if (message.empty())
        return true;
    // Shown with the cell's text put back, or told once a left edit ended.
    ShowRefusal(row, col, QString::fromStdU16String(message), Grid()->TextMatrix(row, col));
    return false;
}

// Handles a pick in the id list or the type list. The tests that can reject the choice come before
// the grid is written, so a rejected pick leaves both row and record unchanged.
void CDigitalContactFrm::OnCellComboChosen(int row, int col, const QString& text)
{
    const int k = ContactOfRow(row);
    if (k == 0 || text == Grid()->TextMatrix(row, col))
        return;
    CMachineData& md = *g_pMachineData;
    if (col == kColId) {
        const std::uint32_t id = text.toUInt();
        // An id held by another contact in use is rejected whatever that contact's type, the same
        // rule NextFreeId follows for special ids.
        for (int slot = 0; slot < kMaxContacts; ++slot)
            if (UsedRecords()[static_cast<std::size_t>(slot)] && slot + 1 != k && md.m_DigitalContacts[slot].call_id == id)
                return;
        Grid()->SetTextMatrix(row, col, text);
        StoreRow(row);
        // The contact is taken out of the RX group lists while the argument is evaluated, so pages
        // reload after that change and learn which tables it touched.
        AnnounceChanges(TableSet{ModelTable::DigitalContacts} | CU::RemoveFromRxLists(md, k));
        CellEditors()->HideAll();
        return;
    }
    if (col != kColType)
        return;
    const int oldType = CodeOfText(Grid()->TextMatrix(row, kColType));
    const int newType = CodeOfText(text);
    if (newType < 0)
        return;
    const CR::CONTACT_TABLE table = Table();
    // NextFreeId answers 0 when all special ids are held; the pick is then dropped, as the contact
    // could not be given an id.
    if (newType == CU::kSpecialCall && CR::NextFreeId(table, CU::kSpecialCall, k, std::nullopt) == 0)
        return;
    // Changing a group contact's type has the same two conditions as deleting it in CanErase.
    // Picking group call again has already returned above, since the text was equal.
    if (oldType == CU::kGroupCall) {
        if (!CU::CanRemoveFromRxLists(md, k)) {
            CellEditors()->HideAll();
            Message(TextId::ContactLastListMember);
            return;
        }
        if (!OtherGroupCallContact(k)) {
            CellEditors()->HideAll();
            Message(TextId::ContactLastGroupCall);
            return;
        }
    }
    // Kept so that the message at the end can name both numbers after the cell has been
    // overwritten.
    const std::uint32_t oldId = Grid()->TextMatrix(row, kColId).toUInt();
    std::uint32_t id = oldId;
    if (newType == CU::kAllCall) {
        id = CU::kAllCallId;
    } else if (newType == CU::kSpecialCall) {
        // This id was shown to exist by the check above, which ran over the same table with the
        // same contact excluded.
        id = CR::NextFreeId(table, CU::kSpecialCall, k, std::nullopt);
    } else if ((id > CU::kHighestGroupId && id <= CU::kAllCallId) || CR::IsDuplicateId(table, id, newType, k)) {
        // An individual or group contact keeps its number unless it lies in the reserved range or
        // another contact of the new type has it. An all-call contact with 16777215 that becomes a
        // group contact below a row with id 200 gets 201, if that is free.
        id = CR::NextFreeId(table, newType, 0, BaseIdForRow(row));
    }
    Grid()->SetTextMatrix(row, kColType, text);
    Grid()->SetTextMatrix(row, kColId, QString::number(id));
    // The store runs the retype's upkeep (ContactRefs::ApplyCallTypeChange).
    StoreRow(row);
    CellEditors()->HideAll();
    // A type whose numbers the old one does not fit takes a new one: the
    // user sees it said, not only in the changed row.
    if (id != oldId)
        AppMessageBox(Lang(TextId::GridRecordRenumbered).arg(QString::number(row), text, QString::number(oldId),
                                                             QString::number(id)),
                      PromptButtons::Ok, PromptIcon::Information, this);
}

// The column here counts the filters from 0, not the grid columns: filter 0 matches grid column
// kColName, and filter 3 is the contact number.
QString CDigitalContactFrm::FilterText(int k, int col) const
{
    const DIGITAL_CONTACT_DATA& c = g_pMachineData->m_DigitalContacts[k - 1];
    switch (col) {
    case 0:
        return QString::fromStdU16String(CR::NameOf(c));
    case 1:
        return QString::number(c.call_id);
    case 2:
        return CallTypeText(c.call_type);
    case 3:
        return QString::number(k);
    default:
        return {};
    }
}

// Closes gaps in the display index by numbering the used slots in slot order: used slots 0, 2 and
// 5 get positions 1, 2 and 3. Unused slots get 0xFFFF.
void CDigitalContactFrm::RenumberRecords()
{
    std::uint16_t position = 0;
    for (int slot = 0; slot < kMaxContacts; ++slot)
        g_pMachineData->m_DigitalContactIndex[slot] =
            UsedRecords()[static_cast<std::size_t>(slot)] ? ++position : std::uint16_t{0xFFFF};
}

void CDigitalContactFrm::RefreshDependentPages()
{
    AnnounceChanges({ModelTable::DigitalContacts});
}

void CDigitalContactFrm::Message(int textId)
{
    Message(CLangText::GetLangString(textId));
}

void CDigitalContactFrm::Message(const std::u16string& text)
{
    // While a pending edit is committed on leaving, the text is dropped and no box opens.
    if (!m_bLeaving)
        ::ShowRefusal(text);
}

void CDigitalContactFrm::CommitPendingEdit()
{
    // The flag covers just the base class's commit. During it CommitCell reports a refused edit as
    // finished, so leaving is not held up; afterwards refusals keep the editor's row again.
    m_bLeaving = true;
    CGridListPage::CommitPendingEdit();
    m_bLeaving = false;
}

void CDigitalContactFrm::AfterLeave()
{
    // The current row is stored before other pages are told, so that they reload the final values.
    // StoreRow itself skips a row without a contact.
    StoreRow(Grid()->Row());
    if (!HasClosed())
        RefreshDependentPages();
}
