#pragma once
// CPdtFixChPage: what the two fixed control-channel pages (PDT and DMR
// Tier III) share: a grid of up to 200 channel records listed by their table
// position, its last hidden column each row's record number. Add, Delete and
// the moves change the table at once; a move stores the page first.
#include "model/RecordsTrunking.h"
#include "pages/pdt/PdtPageBase.h"

#include <array>

#include <QString>

// The channel grid both fixed control-channel pages share: 9 columns (row
// number, channel, receive and transmit MHz, value, type, code, name and the
// hidden record number), a record shown in a row and a row stored back.
namespace PdtFixChGrid {
enum Col { kColChannel = 1, kColRx, kColTx, kColValue, kColType, kColCode, kColName, kColRecord };
constexpr int kCols = 9;
void SetUp(CMSHFlexGrid* grid, int rows);
void FillRow(CMSHFlexGrid* grid, int row, const PDT_FIXED_CHANNEL_DATA& record);
void ClearRow(CMSHFlexGrid* grid, int row);
// Record of a row: every byte 0xFF, then the cells and the flags byte.
void StoreRow(const CMSHFlexGrid* grid, int row, PDT_FIXED_CHANNEL_DATA& record, std::uint8_t flags);
// Selects the whole row, scrolled to the top.
void SelectRow(CMSHFlexGrid* grid, int row);
// Opens the cell's text edit by column (channel, value, code, name); false
// for a column that is not typed.
bool OpenCell(CGridCellEditors* editors, int row, int col);
// The value, code and name cells as committed; false for other columns.
bool CommitCommonCell(CMSHFlexGrid* grid, const CGridCellEditors::Commit& c);
// The two records at positions a and b (1..200) change places, each keeping
// its own position number.
void SwapRecords(PDT_FIXED_CHANNEL_DATA (&rows)[200], int a, int b);
QString TableFullText(int limit);
} // namespace PdtFixChGrid

class QGroupBox;
class QHBoxLayout;

class CPdtFixChPage : public CPdtPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdUp = 1764;
    static constexpr int kIdDown = 1765;
    static constexpr int kIdHelp = 1043;

    void OnAdd();
    void OnDelete();
    void OnMove(bool up);

protected:
    explicit CPdtFixChPage(QWidget* parent = nullptr);

    // The page's record grid and its editors, once made.
    void SetRecordGrid(CMSHFlexGrid* grid, CGridCellEditors* editors);
    // The table the grid lists (the configuration is loaded).
    using RECORDS = PDT_FIXED_CHANNEL_DATA[200];
    virtual RECORDS& Records() = 0;
    // The values of a new record at position k.
    virtual void InitNewRecord(PDT_FIXED_CHANNEL_DATA& record, int k) = 0;
    // The grid's rows again from the table, in position order.
    void FillRecordGrid();
    // The record grid's box: the grid over the buttons Add, Delete, Up and
    // Down (made now).
    void LayOutRecordBox(QGroupBox* box);
    // A click on a cell of a channel grid: a fixed cell hides the editors;
    // else the open edits are stored (first's, then second's; a refused one
    // ends the click) and the cell's editor opens, on the channel column
    // while the row has no channel.
    void OpenClickedCell(CMSHFlexGrid* grid, CGridCellEditors* editors, CGridCellEditors* first,
                         CGridCellEditors* second, int row, int col);

    std::array<bool, 200> m_used{};
    int m_count = 0;
    // The record grids were edited since they were filled: only then does a
    // store write them (a visit without an edit leaves the tables' bytes as
    // they are).
    bool m_bRecordsEdited = false;

private:
    CMSHFlexGrid* m_pRecordGrid = nullptr;
    CGridCellEditors* m_pRecordEditors = nullptr;
};
