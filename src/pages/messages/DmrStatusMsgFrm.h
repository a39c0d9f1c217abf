#pragma once
// CDigitalDmrStatusMsgFrm: up to 1,024 DMR status messages, each a text of
// up to 35 characters and a status number 0..1023 unique among them, in a
// grid in their display order with a filter row above it. Deleting an entry
// frees the keys that send it and moves the miscellaneous settings' status
// choices that name it.
#include "shell/PageBase.h"

#include <QString>

#include <optional>
#include <vector>

class CGridCellEditors;
class CGridFilterRow;
class CMSHFlexGrid;
class QPushButton;

class CDigitalDmrStatusMsgFrm : public CPageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGrid = 1899;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdList = 1049;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;
    static constexpr int kColText = 1;
    static constexpr int kColNumber = 2;
    static constexpr int kColEntry = 3;

    CDigitalDmrStatusMsgFrm();
    ~CDigitalDmrStatusMsgFrm() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }
    CGridFilterRow* Filter() const { return m_pFilter; }
    int EntryCount() const { return m_nCount; }
    bool IsActiveView() const { return m_bActive; }

    void FillGrid();
    void AddEntry();
    void DeleteEntry();
    void BeginCellEdit(int row, int col);
    void StoreRow(int row);
    // The next free status number for a grid row (the row above gives the
    // candidate); `exclude` is an entry whose own number does not count.
    int FindFreeStatusNumber(int row, int exclude) const;

    void StoreControls() override;
    void CommitPendingEdit() override;

protected:
    void OnInitialUpdate() override;
    void OnPageActivated() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int EntryOfRow(int row) const;
    void ShowEntryRow(int k, int row);
    void SelectRow(int row);
    bool OnCommit(int row, int col, const QString& text);
    QString FilterCellText(int slot, int col) const;
    void OnFilterCleared();
    void RefreshDependentPages(bool targetLists);

    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    CGridFilterRow* m_pFilter = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    std::vector<bool> m_Used;
    int m_nCount = 0;
    bool m_bActive = true;
    bool m_bScrolling = false;
};
