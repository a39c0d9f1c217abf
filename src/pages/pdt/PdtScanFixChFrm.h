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
#include "pages/pdt/PdtFixChPage.h"

#include <array>
#include <memory>

class QPushButton;


class CPdtScanFixChFrm : public CPdtFixChPage, public IFormPage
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
    void StoreControls() override;
    void CommitPendingEdit() override;
    std::vector<Bound> PageForms() override;

protected:
    void OnInitialUpdate() override;

private:
    void FillTables();
    RECORDS& Records() override;
    void InitNewRecord(PDT_FIXED_CHANNEL_DATA& record, int k) override;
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
};
