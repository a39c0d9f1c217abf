/*
 * Adapts the contact page to ids whose written form carries meaning: a typed id can set the call
 * type, and a chosen type brings a new id and name. Both paths place their texts in the grid and
 * leave writing the record to the inherited StoreRow. A group contact must pass CanLeaveGroupCall
 * before its type changes. New numbers are sought among the ids the grid shows, not in the contact
 * table.
 */
#include "pages/contacts/DigitalPdtContactFrm.h"

#include "common/LangText.h"
#include "common/TextIdsContacts.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/GridCellEditors.h"
#include "model/ContactRefs.h"
#include "pages/contacts/PdtContactRules.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace CU = ContactRefs;
namespace PR = PdtContactRules;

namespace {

constexpr char16_t kAllCallName[] = u"All Call";

} // namespace

int CDigitalPdtContactFrm::IdEditLength() const
{
    return PR::kIdDigits;
}

// Compares the text with what CallTypeText shows for codes 0 to 4, so a code without a declared
// name is also recognised by the number shown for it.
int CDigitalPdtContactFrm::CodeOfText(const QString& text) const
{
    for (int code = 0; code <= 4; ++code)
        if (text == CallTypeText(code))
            return code;
    return -1;
}

bool CDigitalPdtContactFrm::IdShown(std::uint64_t id) const
{
    const QString text = QString::number(id);
    for (int row = 1; row < Grid()->Rows(); ++row)
        if (Grid()->TextMatrix(row, kColId) == text)
            return true;
    return false;
}

std::uint32_t CDigitalPdtContactFrm::NextGroupNumber(int row) const
{
    const QString group = CallTypeText(CU::kGroupCall);
    std::u16string base;
    bool found = false;
    // Looks upward for the nearest group contact: for row 5 it tries 4, 3, 2 and 1. The minimum
    // keeps the start inside the grid when the new row's index lies past its end.
    for (int r = std::min(row, Grid()->Rows()) - 1; r >= 1 && !found; --r) {
        if (Grid()->TextMatrix(r, kColType) == group) {
            base = Grid()->TextMatrix(r, kColId).toStdU16String();
            found = true;
        }
    }
    // The ids the grid shows, gathered once for the steps over them.
    std::unordered_set<std::uint64_t> shown;
    for (int r = 1; r < Grid()->Rows(); ++r) {
        bool ok = false;
        const qulonglong id = Grid()->TextMatrix(r, kColId).toULongLong(&ok);
        if (ok)
            shown.insert(id);
    }
    // A null base tells the rule that no group contact stands above the row, which an empty text
    // would not make distinct.
    const std::uint64_t id =
        PR::NextGroupNumber(found ? &base : nullptr, [&shown](std::uint64_t v) { return shown.count(v) != 0; });
    return static_cast<std::uint32_t>(id);
}

CDigitalContactFrm::NEW_CONTACT CDigitalPdtContactFrm::NewContactValues(int row) const
{
    const std::uint32_t id = NextGroupNumber(row);
    // The new contact is named after its own number, so name and id start out with the same
    // digits.
    return {QString::number(id).toStdU16String(), id};
}

int CDigitalPdtContactFrm::ApplyNumberForm(int row, const QString& idText) const
{
    const int type = CodeOfText(Grid()->TextMatrix(row, kColType));
    return PR::TypeForTypedId(idText.toStdU16String(), type);
}

bool CDigitalPdtContactFrm::ValidateCellEdit(int row, int col, const QString& text)
{
    if (col != kColId)
        return CDigitalContactFrm::ValidateCellEdit(row, col, text);
    const int k = ContactOfRow(row);
    if (k == 0)
        return false;
    // The check below uses the type this text leads to, not the one shown, so duplicates are
    // judged against the type the contact would get.
    const int type = ApplyNumberForm(row, text);
    const int refusal = PR::CheckIdText(Table(), k, type, text.toStdU16String());
    if (refusal != 0) {
        Message(refusal);
        return false;
    }
    // The number form's type takes effect with the accepted id. A group
    // contact becomes individual only where the type list would let it: it
    // may not be the last member of the RX group lists nor the last group
    // contact; the row's store then takes it out of what only a group
    // contact may hold (ContactRefs::ApplyCallTypeChange).
    const int oldType = CodeOfText(Grid()->TextMatrix(row, kColType));
    if (type != oldType) {
        if (oldType == CU::kGroupCall && !CanLeaveGroupCall(k))
            return false;
        // Only the type cell changes here. CommitCell then writes the id and calls StoreRow, which
        // finds the stored type different and runs the upkeep.
        Grid()->SetTextMatrix(row, kColType, CallTypeText(type));
    }
    return true;
}

// Tells the user why a group contact must stay one; callers ask before they touch the grid, so a
// refusal needs no undoing.
bool CDigitalPdtContactFrm::CanLeaveGroupCall(int k)
{
    if (!CU::CanRemoveFromRxLists(*g_pMachineData, k)) {
        Message(TextId::PdtOnlyListedChange);
        return false;
    }
    if (!OtherGroupCallContact(k)) {
        Message(TextId::ContactLastGroupCall);
        return false;
    }
    return true;
}

void CDigitalPdtContactFrm::OnCellComboChosen(int row, int col, const QString& text)
{
    // Picks in any other column are ignored, unlike on the base page, where the id column can have
    // a list.
    if (col == kColType)
        OnTypeChosen(row, text);
}

void CDigitalPdtContactFrm::OnTypeChosen(int row, const QString& text)
{
    const int k = ContactOfRow(row);
    if (k == 0 || text == Grid()->TextMatrix(row, kColType))
        return;
    const int oldType = CodeOfText(Grid()->TextMatrix(row, kColType));
    const int newType = CodeOfText(text);
    // Special call and unknown texts stop here, before any cell changes.
    if (newType != CU::kIndividualCall && newType != CU::kGroupCall && newType != CU::kAllCall)
        return;
    if (oldType == CU::kGroupCall) {
        // The list closes before the test, so it is gone even when the change is refused.
        CellEditors()->HideAll();
        if (!CanLeaveGroupCall(k))
            return;
    }
    QString id;
    QString name;
    if (newType == CU::kAllCall) {
        id = QString::number(CU::kAllCallId);
        name = QString::fromUtf16(kAllCallName);
    } else {
        // The search starts at the first number for the new type and takes the lowest one not
        // shown in the grid. The old id and name are both replaced, even if the old id was free
        // for the new type.
        const std::uint64_t start =
            newType == CU::kIndividualCall ? PR::kFirstIndividualNumber : PR::kFirstGroupNumber;
        id = QString::number(PR::LowestFreeId(start, [this](std::uint64_t v) { return IdShown(v); }));
        name = id;
    }
    // All three cells are set before StoreRow because it reads the whole row; an earlier store
    // would save a mix of old and new values.
    Grid()->SetTextMatrix(row, kColId, id);
    Grid()->SetTextMatrix(row, kColName, name);
    Grid()->SetTextMatrix(row, kColType, text);
    // The store runs the retype's upkeep (ContactRefs::ApplyCallTypeChange).
    StoreRow(row);
    CellEditors()->HideAll();
}

void CDigitalPdtContactFrm::RefreshDependentPages()
{
    AnnounceChanges({ModelTable::DigitalContacts});
}

void CDigitalPdtContactFrm::CommitCurrentRow()
{
    // Without a grid there is no row to store and no editor to hide.
    if (Grid() == nullptr)
        return;
    StoreRow(Grid()->Row());
    CellEditors()->HideAll();
    if (!HasClosed())
        RefreshDependentPages();
}

void CDigitalPdtContactFrm::StoreControls()
{
    if (Grid() == nullptr)
        return;
    // The pending edit goes first so that its text reaches the grid; CommitCurrentRow then stores
    // the row and hides the editors.
    CommitPendingEdit();
    CommitCurrentRow();
}
