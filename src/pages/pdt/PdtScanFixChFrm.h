#pragma once
// CPdtScanFixChFrm: the fixed control channels of a trunking radio
// (m_PdtScanSettings.fixed_channels, fixed_extension and the hunting block's
// channel limits). The upper grid lists up to 200 records of the fixed table
// by their table position; the lower grid the 10 extra records (PDT only).
// Every record's frequencies follow from its channel number on the 12.5 kHz
// raster above the header's two bases (PdtFixChRules). The grids are the
// page's working copy: a store (deactivation, before a move) writes them
// back; adding and deleting a record change the table at once.
#include "model/RecordsTrunking.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <array>
#include <memory>

class QPushButton;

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

class CPdtScanFixChFrm : public CPdtPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdUpperGrid = 1189;
    static constexpr int kIdLowerGrid = 1190;
    static constexpr int kIdUpperEdit = 1047;
    static constexpr int kIdLowerEdit = 1048;
    static constexpr int kIdUpperCombo = 1049;
    static constexpr int kIdLowerCombo = 1050;
    static constexpr int kIdRxBase = 1926;
    static constexpr int kIdTxBase = 1927;
    static constexpr int kIdHeaderValue = 1922;
    static constexpr int kIdListVersion = 1928;
    static constexpr int kIdFirstChannel = 1899;
    static constexpr int kIdLastChannel = 1902;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdUp = 1764;
    static constexpr int kIdDown = 1765;
    static constexpr int kIdHelp = 1043;
    static constexpr int kIdUpperGroup = 3576;
    static constexpr int kIdLowerGroup = 3575;

    explicit CPdtScanFixChFrm(QWidget* parent = nullptr);
    ~CPdtScanFixChFrm() override;

    CMSHFlexGrid* UpperGrid() const { return m_upper; }
    CMSHFlexGrid* LowerGrid() const { return m_lower; }
    CGridCellEditors* UpperEditors() const { return m_upperEditors.get(); }
    CGridCellEditors* LowerEditors() const { return m_lowerEditors.get(); }
    CPageFormBase* HeaderForm() const { return m_pForm.get(); }

    void OnUpperClick(int row, int col);
    void OnLowerClick(int row, int col);
    void OnAdd();
    void OnDelete();
    void OnMove(bool up);

    void StoreControls() override;
    void CommitPendingEdit() override;
    std::vector<Bound> PageForms() override;

protected:
    void OnInitialUpdate() override;

private:
    void FillTables();
    void InitNewRecord(PDT_FIXED_CHANNEL_DATA& record, int k);
    void StoreTables();
    void RecomputeRow(CMSHFlexGrid* grid, int row, int channel);
    void OnBaseLeft(int id);
    std::uint32_t BaseHz(int id) const;
    bool CommitUpper(const CGridCellEditors::Commit& c);
    bool CommitLower(const CGridCellEditors::Commit& c);
    PDT_SCAN_SETTINGS_DATA& Settings() const;

    CMSHFlexGrid* m_upper = nullptr;
    CMSHFlexGrid* m_lower = nullptr;
    std::unique_ptr<CGridCellEditors> m_upperEditors;
    std::unique_ptr<CGridCellEditors> m_lowerEditors;
    std::unique_ptr<CPageForm<PDT_SCAN_SETTINGS_DATA>> m_pForm;
    // A base as typed (rounded from the typed digits, not from the six
    // decimals shown) while its edit still shows the text it was given.
    struct TYPED_BASE
    {
        QString shown;
        std::uint32_t storedHz = 0;
    };
    TYPED_BASE m_typedBase[2];
    std::array<bool, 200> m_used{};
    int m_count = 0;
    // The grids were edited since they were filled: only then does a store
    // write them (a visit without an edit leaves the tables' bytes as they are).
    bool m_bGridsEdited = false;
};
