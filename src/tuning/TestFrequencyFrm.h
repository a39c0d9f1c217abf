#pragma once
// CTestFrequencyFrm: the configuration's test frequencies, eight rows of
// receive and transmit MHz in a grid. Row k (1..8) stands for test channel
// records k-1 and k+7: when the page is left both get the row's two
// frequencies. A typed frequency more than 10 MHz outside the selected band
// is pulled to the band's edge; an empty or unreadable text is 0.
#include "shell/PageBase.h"

#include <QString>

#include <array>
#include <memory>

class CGridCellEditors;
class CMSHFlexGrid;
class QPushButton;

class CTestFrequencyFrm : public CPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdList = 1049;
    static constexpr int kIdOk = 1048;
    static constexpr int kIdCancel = 1005;
    static constexpr int kIdHelp = 1043;
    static constexpr int kRows = 8;

    explicit CTestFrequencyFrm(QWidget* parent = nullptr);
    ~CTestFrequencyFrm() override;

    CMSHFlexGrid* Grid() const { return m_grid; }
    CGridCellEditors* CellEditors() const { return m_editors.get(); }

    // A click on a cell: the header row and column close the editor; a row
    // without a receive frequency edits its receive cell.
    void OnGridClick(int row, int col);
    // Rows 1..8 into records 0..7 and 8..15.
    void StoreGrid();
    void StoreControls() override { StoreGrid(); }
    void CommitPendingEdit() override;

protected:
    void OnInitialUpdate() override;

private:
    void LayoutGrid();
    void FillGrid();
    bool CommitCell(int row, int col, const QString& text);

    CMSHFlexGrid* m_grid = nullptr;
    std::unique_ptr<CGridCellEditors> m_editors;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pHelp = nullptr;
};
