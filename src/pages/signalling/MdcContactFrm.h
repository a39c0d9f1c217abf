#pragma once
// CMdcContactFrm: up to 512 MDC1200 contacts in a grid in their display
// order (m_MdcContactIndex), with a filter row above it, in-place editors
// (CGridCellEditors), Add and Delete. The identity cells follow the call
// type: a private call (type 0) has its call ID, a code call (1) its code
// and digit, a digit call (2) its digit; the other cells of the row are
// empty and grey. A row is written back when its editor closes; a type-3
// contact keeps the ID its call sends (the reserved word), which no cell
// shows.
#include "shell/PageBase.h"

#include <QString>

#include <vector>

class CGridCellEditors;
class CGridFilterRow;
class CMSHFlexGrid;
class QPushButton;

class CMdcContactFrm : public CPageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdList = 1049;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdFind = 1006;   // hidden
    static constexpr int kIdOk = 1048;
    static constexpr int kIdCancel = 1005; // hidden
    static constexpr int kIdHelp = 1043;
    static constexpr int kColName = 1;
    static constexpr int kColSystem = 2;
    static constexpr int kColOptionA = 3;
    static constexpr int kColOptionB = 4;
    static constexpr int kColCallType = 5;
    static constexpr int kColCallId = 6;
    static constexpr int kColCode = 7;
    static constexpr int kColDigit = 8;
    static constexpr int kColNumber = 9;
    static constexpr int kCols = 10;

    CMdcContactFrm();
    ~CMdcContactFrm() override;

    // Registers ReloadGrid with ChannelUpkeep.
    static void RegisterOperations();

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }
    CGridFilterRow* Filter() const { return m_pFilter; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* DeleteButton() const { return m_pDelete; }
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
    int CallTypeOfRow(int row) const;
    void FillGridRow(int record, int row);
    void ColourRow(int row);
    void SelectRow(int row);
    bool OnCommit(int row, int col, const QString& text, bool list);
    bool CheckName(int row, const QString& text);
    QString FilterCellText(int record, int col) const;
    void OnFilterCleared();
    QString CallTypeText(int type) const;
    QString OnOffText(int v) const;

    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    CGridFilterRow* m_pFilter = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    QString m_CallTypeTexts[4];
    QString m_OnText;
    QString m_OffText;
    std::vector<bool> m_Used;
    int m_nCount = 0;
    bool m_bActive = true;
};
