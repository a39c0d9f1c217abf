#pragma once
// CDigitalPdtContactFrm: the digital contact table in PDT numbering, opened
// instead of the DMR contact page while the digital protocol is PDT. It is
// the DMR page (same grid, records, display order, add / delete and the
// reference upkeep) with PDT ids: an id is prefix (3 digits), fleet (2) and
// ident (3); new group ids step through the group idents, a typed id makes
// the call type follow its number form, and a new call type takes the
// lowest free id of its kind. There is no filter row and no special call.
#include "pages/contacts/DigitalContactFrm.h"

class CDigitalPdtContactFrm : public CDigitalContactFrm
{
    Q_OBJECT

public:
    static constexpr char kClassName[] = "CDigitalPdtContactFrm";

    // The call type of row `row` follows the id text typed into it; answers
    // the type the row then has (not yet shown).
    int ApplyNumberForm(int row, const QString& idText) const;
    // A new choice in the call-type list of row `row`.
    void OnTypeChosen(int row, const QString& text);
    // The id of a contact added as row `row`: after the group id of the
    // nearest group row above it.
    std::uint32_t NextGroupNumber(int row) const;
    // Stores the grid's current row, hides both editors and refreshes the
    // pages that list contacts.
    void CommitCurrentRow();

    void RefreshDependentPages() override;
    void StoreControls() override;

protected:
    bool HasFilterRow() const override { return false; }
    bool OffersSpecialCall() const override { return false; }
    int IdEditLength() const override;
    int CodeOfText(const QString& text) const override;
    NEW_CONTACT NewContactValues(int row) const override;
    bool ValidateCellEdit(int row, int col, const QString& text) override;
    void OnCellComboChosen(int row, int col, const QString& text) override;
    // A type change keeps the status contacts: only a deleted contact
    // leaves them.
    ContactRefs::Leave RetypeLeave() const override { return ContactRefs::Leave::KeepStatus; }

private:
    // Whether a grid row shows the id in its id column.
    bool IdShown(std::uint64_t id) const;
    // The guards of a group contact k turning into another type (messages
    // 3606 and 80051): false, with the message, when it may not.
    bool CanLeaveGroupCall(int k);
};
