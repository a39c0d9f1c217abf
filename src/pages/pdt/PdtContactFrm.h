#pragma once
// CPdtContactFrm: the 1,024 PDT contacts of a trunking radio in a grid, in
// the row order of m_PdtContactRows. The page edits a working copy and
// copies it whole into the configuration after every stored row. Numbers
// follow the dial mode's numbering plan (PdtNumberRules); a deleted contact
// leaves every list, zone and key that named it (PdtUpkeep).
#include "model/ModelChanges.h"
#include "pages/base/LeftEditRefusals.h"
#include "pages/pdt/TrunkGridPage.h"
#include "pages/pdt/PdtNumberRules.h"

#include "model/MachineData.h"

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

class CPdtContactFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdStartLabel = 3574;
    static constexpr int kIdStart = 3568;
    static constexpr int kIdCountLabel = 3570;
    static constexpr int kIdCount = 1386;
    static constexpr int kIdTypeLabel = 3571;
    static constexpr int kIdType = 3572;
    static constexpr int kIdBatchAdd = 3573;
    static constexpr int kCols = 10;
    static constexpr int kColNumber = 1;
    static constexpr int kColType = 2;
    static constexpr int kColKind = 3;
    static constexpr int kColAttr = 4;
    static constexpr int kColName = 5;
    static constexpr int kColSlot = 9;

    explicit CPdtContactFrm(QWidget* parent = nullptr);


    void ReloadGrid();
    void TakeSnapshot() override;
    void StoreControls() override;
    void CommitPendingEdit() override;

    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();
    void OnBatchAdd();
    void OnStartNumberKillFocus();

protected:
    void OnInitialUpdate() override;

private:
    PdtNumberRules::PLAN Plan() const;
    QString FormatNumber(std::uint32_t number) const;
    // The kind's text for the call type; a kind or call type with no name
    // shows as the list's kept entry (KeptEntry.h), and so the call type.
    QString SubKindText(int callType, int kind) const;
    QString CallTypeText(int callType) const;
    // The call type and kind row `row` stands for: as its cells read, or as
    // stored where a cell shows its kept entry; whether the row's number is
    // a digit string (an individual of kind PSTN or PABX).
    int RowCallType(int row) const;
    int RowKind(int row) const;
    bool RowHoldsDigits(int row) const;
    int SubKindFromText(int row, const QString& text) const;
    QStringList CellComboItems(int row, int col) const;
    // m_Work from the contacts of the configuration, with the repairs of
    // what the rows show and store.
    void LoadWorkingCopy();
    // The open cell editor's value handed over as leaving it does; a
    // refusal keeps the cell and is told once the edit ended.
    void CommitOpenCellLeaving();
    void SetupGrid();
    void SetPageTexts();
    void FillRow(int slot, int row);
    void StoreRow(int row);
    void CopyWorkingCopy();
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
    bool OnCellEditCommit(int row, int col, QString text);
    void OnCellComboChange(int row, int col, const QString& text, int index);
    bool RowClashes(int row) const;
    bool IsOnlyGroupRow(int row) const;
    // Tier III: the key cell of a key number (its name, or none), the key
    // numbers of the key list's entries (0 for none first), and a key chosen
    // in the list (kept by number in the cell's item data).
    QString KeyCellText(int keyNumber) const;
    std::vector<int> KeyNumbersOfList() const;
    void OnKeyChosen(int row, const QString& text, int index);
    static constexpr int kKeyRole = Qt::UserRole;
    int m_nOpenIndex = -1;  // the entry the open list showed when it opened
    // True when a contact in use other than slot ownSlot has that name.
    bool IsNameUsedElsewhere(const QString& name, int ownSlot) const;
    bool IsDuplicateNumber(const QString& text, int type, int ownSlot) const;
    // The first free number of the row's new call type as its number and
    // name (RenumberRow), told to the user when they changed.
    void RenewNumberAndName(int row, PdtNumberRules::CallType type);
    void RenumberRow(int row, PdtNumberRules::CallType type);
    std::uint32_t NextContactNumber(bool byName, const QString& text) const;
    // A refusal of the edit being ended: shown with a warning while the page
    // is the active view, else kept for the message after the edit.
    void Refuse(int textId);
    void Refuse(const QString& why);
    int SlotOfRow(int row) const;
    void UpdateAddButton();

    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    QLineEdit* m_pStart = nullptr;
    QLineEdit* m_pCount = nullptr;
    QComboBox* m_pType = nullptr;
    std::vector<PDT_CONTACT_DATA> m_Work;
    std::vector<std::uint8_t> m_Used;
    int m_nCount = 0;
    // False while a pending edit is stored as the page is left or saved:
    // a refusal then keeps the cell and is told after the edit.
    bool m_bActive = true;
    int m_CommitRow = 0;       // the row and text of the editor being ended
    QString m_CommitText;
    CLeftEditRefusals m_LeftRefusals;
    QString m_Renumbered;      // what a list choice renumbered, said after it
    struct TEXTS
    {
        QString individual, group, groupNormal, groupEmergency, groupBroadcast, groupNoList;
        QString attrDefault, attrOn, attrOff, none, flagOn, flagOff;
    } m_T;

private:
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
