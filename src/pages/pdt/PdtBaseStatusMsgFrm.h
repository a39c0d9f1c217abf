#pragma once
// CPdtBaseStatusMsgFrm: the trunking status messages of m_PdtBaseSettings
// (up to 95 records of a status number and a text) in a grid of row number,
// status number, text and the hidden record number, in slot order. New
// records take the first free slot and the lowest free status number; the
// last record stays. A typed number must lie in the family's range (PDT
// 32..126, Tier III 2..96) and differ from every other row's; a refused
// number or an emptied text keeps the cell's value.
#include "pages/pdt/TrunkGridPage.h"

#include <memory>
#include <vector>

class QPushButton;

class CPdtBaseStatusMsgFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kCols = 4;

    explicit CPdtBaseStatusMsgFrm(QWidget* parent = nullptr);


    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();
    void LoadGrid();
    void StoreGrid();
    void StoreControls() override { StoreGrid(); }
    void CommitPendingEdit() override;
    // The first number of the range that no row other than `row` holds;
    // empty when none is free.
    QString NextFreeNumber(int row) const;
    bool IsNumberUsed(int row, int number) const;

protected:
    void OnInitialUpdate() override;

private:
    void InitGrid();
    void SetTexts();
    void FillRow(int row, int k);
    std::vector<int> OtherNumbers(int row) const;
    bool CommitCell(const CGridCellEditors::Commit& commit) override;

    bool m_slotUsed[95] = {};
    int m_count = 0;
    bool m_bQuiet = false;
};
