#pragma once
// C5TContactFrm: up to 512 5-tone contacts (name and call code) in a grid in
// their display order, with a filter row, in-place editors, Add and Delete.
// Each edit is written into its contact when its editor closes; a contact
// keeps its telegram (a new one gets telegram 1). A code is stored in upper
// case. The telegram page reaches RefreshGrid through ChannelUpkeep.
#include "shell/PageBase.h"

#include <QString>

#include <vector>

class CGridCellEditors;
class CGridFilterRow;
class CMSHFlexGrid;
class QPushButton;

class C5TContactFrm : public CPageBase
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
    static constexpr int kColCode = 2;
    static constexpr int kColNumber = 3;

    C5TContactFrm();
    ~C5TContactFrm() override;

    // Registers RefreshGrid with ChannelUpkeep.
    static void RegisterOperations();

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }
    CGridFilterRow* Filter() const { return m_pFilter; }
    QPushButton* AddButton() const { return m_pAdd; }
    int ContactCount() const { return m_nCount; }

    void RefreshGrid();
    void AddContact();
    void DeleteContact();
    void BeginCellEdit(int row, int col);
    void StoreRow(int row);

    void StoreControls() override;
    void CommitPendingEdit() override;

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int ContactOfRow(int row) const;
    void FillGridRow(int n, int row);
    void SelectRow(int row);
    QString FilterCellText(int slot, int col) const;

    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    CGridFilterRow* m_pFilter = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    std::vector<bool> m_Used;
    int m_nCount = 0;
};
