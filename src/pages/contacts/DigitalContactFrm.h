#pragma once
// CDigitalContactFrm: the DMR contact list. Up to 512 contacts (name, call
// id, call type) in a grid in their display order; name, id and type are
// edited in place, contacts are added and deleted, and the filter row above
// the grid shows the contacts whose texts contain the filters. Every table
// that names a contact follows a deleted contact or a group-call contact
// that changes its type (model/ContactRefs.h), and the pages that watch
// those tables reload.
#include "model/ModelChanges.h"
#include "pages/contacts/ContactRules.h"
#include "shell/PageBase.h"

#include <QString>

#include <vector>

class CGridCellEditors;
class CGridFilterRow;
class CMSHFlexGrid;
class QPushButton;

class CDigitalContactFrm : public CPageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdList = 1049;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;
    // Grid columns.
    static constexpr int kColName = 1;
    static constexpr int kColId = 2;
    static constexpr int kColType = 3;
    static constexpr int kColNumber = 4;
    static constexpr int kMaxContacts = 512;

    CDigitalContactFrm();
    ~CDigitalContactFrm() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }
    CGridFilterRow* Filter() const { return m_pFilter; }
    int ContactCount() const { return m_nCount; }

    // Operations of the page.
    void LoadContacts();
    void AddContact();
    void DeleteContact();
    void BeginCellEdit(int row, int col);
    virtual void RefreshDependentPages();
    void StoreRow(int row);

    void StoreControls() override;
    void CommitPendingEdit() override;

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;

    // What a page on this one (the same table in another numbering) changes.
    // The page's help topic.
    virtual std::u16string PageHelpTopic() const;
    // The filter row above the grid.
    virtual bool HasFilterRow() const { return true; }
    // The call types of the in-place list include special call (the model's).
    virtual bool OffersSpecialCall() const;
    // Digits the id editor takes.
    virtual int IdEditLength() const { return 8; }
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

    int ContactOfRow(int row) const;
    ContactRules::CONTACT_TABLE Table() const;
    QString CallTypeText(int code) const;
    bool OtherGroupCallContact(int k) const;
    // Tells the pages that show the changed tables. The digital channel list
    // and the digital emergency page are reached by class: the channel list
    // when `channelList` holds or a channel changed, the emergency page
    // unless a table it watches changed.
    void AnnounceChanges(TableSet changed, bool channelList);
    bool Leaving() const { return m_bLeaving; }
    void Message(int textId);
    void Message(const std::u16string& text);

private:
    void BuildGrid();
    void ShowContactRow(int k, int row);
    bool OnCommit(int editor, int row, int col, const QString& text, bool selectionChange);
    std::optional<std::uint32_t> BaseIdForRow(int row) const;
    QString FilterCellText(int slot, int col) const;
    void OnFilterCleared();
    void SelectRow(int row);

    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    CGridFilterRow* m_pFilter = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    std::vector<bool> m_Used;
    int m_nCount = 0;
    int m_nEditRow = 0;
    int m_nEditCol = 0;
    bool m_bLeaving = false;
};
