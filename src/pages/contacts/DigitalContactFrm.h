#pragma once
// CDigitalContactFrm: the DMR contact list. Up to 512 contacts (name, call
// id, call type) in a grid in their display order; name, id and type are
// edited in place, contacts are added and deleted, and the filter row above
// the grid shows the contacts whose texts contain the filters. Every table
// that names a contact follows a deleted contact or a contact whose stored
// type changed, by whatever edit of the row (model/ContactRefs.h), and the
// pages that watch those tables reload.
#include "model/ContactRefs.h"
#include "model/ModelChanges.h"
#include "pages/base/GridListPage.h"
#include "pages/base/GridNamedFields.h"
#include "pages/contacts/ContactRules.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class CDigitalContactFrm : public CGridListPage, public IGridNamedFields
{
    Q_OBJECT

public:
    // Grid columns.
    static constexpr int kColName = 1;
    static constexpr int kColId = 2;
    static constexpr int kColType = 3;
    static constexpr int kColNumber = 4;
    static constexpr int kMaxContacts = 512;

    CDigitalContactFrm();

    int ContactCount() const { return RecordCount(); }

    // Operations of the page.
    void LoadContacts() { ReloadGrid(); }
    void AddContact() { AddRow(); }
    void DeleteContact() { DeleteRow(); }
    virtual void RefreshDependentPages();
    void StoreRow(int row) override;

    void CommitPendingEdit() override;
    // IGridNamedFields: the call type, name and call id columns edit each
    // contact's `call_type`, `name` and `call_id` (model/ContactsFields.h).
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

protected:
    void OnInitialUpdate() override;

    // What a page on this one (the same table in another numbering) changes.
    // The call types of the in-place list include special call (the model's).
    virtual bool OffersSpecialCall() const;
    // Digits the id editor takes (those of the highest id).
    virtual int IdEditLength() const;
    // The call type a type text stores (-1: the stored type stays).
    virtual int CodeOfText(const QString& text) const;
    // The name and id of a contact added as row `row`.
    struct NEW_CONTACT
    {
        std::u16string name;
        std::uint32_t id = 0;
    };
    virtual NEW_CONTACT NewContactValues(int row) const;
    // The check of a typed name or id (column 1 or 2 of row >= 1); true when
    // the text stands. Shows the refusal unless the page is being left.
    virtual bool ValidateCellEdit(int row, int col, const QString& text);
    // A choice in the in-place list.
    virtual void OnCellComboChosen(int row, int col, const QString& text);
    // What a group contact retyped leaves (ContactRefs::ApplyCallTypeChange):
    // this page moves the status contacts naming it.
    virtual ContactRefs::Leave RetypeLeave() const { return ContactRefs::Leave::TypeChanged; }

    int ContactOfRow(int row) const { return RecordOfRow(row); }
    ContactRules::CONTACT_TABLE Table() const;
    QString CallTypeText(int code) const;
    bool OtherGroupCallContact(int k) const;
    // Tells the pages that show the changed tables, and those that show the
    // contact table (the digital channel list, the digital emergency page).
    void AnnounceChanges(TableSet changed);
    bool Leaving() const { return m_bLeaving; }
    void Message(int textId);
    void Message(const std::u16string& text);

    // The grid list's hooks over the contact table.
    bool RecordInUse(int record) const override;
    void ShowRecord(int record, int row) override;
    QString FilterText(int record, int col) const override;
    void OpenCellEditor(int row, int col) override;
    bool CommitEditor(const CGridCellEditors::Commit& commit) override;
    bool CommitCell(int row, int col, const QString& text, bool list) override;
    void WriteNewRecord(int record, int row) override;
    bool CanErase(int record) override;
    void EraseRecord(int record) override;
    void RenumberRecords() override;
    void BeforeAdd() override;
    void AfterAdd(int row) override;
    void AfterLeave() override;

private:
    std::optional<std::uint32_t> BaseIdForRow(int row) const;

    bool m_bLeaving = false;
};
