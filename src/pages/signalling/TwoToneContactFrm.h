#pragma once
// C2TContactFrm: up to 512 2-tone contacts in a grid in their display order,
// with a filter row above it, in-place editors (CGridCellEditors), Add and
// Delete. A row keeps its contact's system by number: the system list's
// entries carry the system numbers, and a store never looks a system up by
// name (names are shown afresh at the next reload). Deleting a contact
// moves the keys that call it to the lowest contact still in use.
#include "shell/PageBase.h"

#include <QString>

#include <vector>

class CGridCellEditors;
class CGridFilterRow;
class CMSHFlexGrid;
class QPushButton;

class C2TContactFrm : public CPageBase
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
    static constexpr int kColName = 1;
    static constexpr int kColTone1 = 2;
    static constexpr int kColTone2 = 3;
    static constexpr int kColMode = 4;
    static constexpr int kColOption = 5;
    static constexpr int kColSystem = 6;
    static constexpr int kColNumber = 7;

    C2TContactFrm();
    ~C2TContactFrm() override;

    // Registers ReloadGrid with ChannelUpkeep.
    static void RegisterOperations();

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }
    CGridFilterRow* Filter() const { return m_pFilter; }
    QPushButton* AddButton() const { return m_pAdd; }
    int ContactCount() const { return m_nCount; }

    void ReloadGrid();
    void AddContact();
    void DeleteContact();
    void BeginCellEdit(int row, int col);
    void StoreRow(int row);

    void StoreControls() override;
    void CommitPendingEdit() override;

protected:
    void OnInitialUpdate() override;
    void OnPageActivated() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int ContactOfRow(int row) const;
    void FillGridRow(int n, int row);
    void GreyRow(int row);
    void SelectRow(int row);
    bool OnCommit(int row, int col, const QString& text, bool list);
    bool CheckName(int row, const QString& text);
    QString FilterCellText(int slot, int col) const;
    QString SystemText(int number) const;
    void OnFilterCleared();
    void RefreshDependentPages();

    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    CGridFilterRow* m_pFilter = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    std::vector<bool> m_Used;
    int m_nCount = 0;
    bool m_bActive = true;
};
