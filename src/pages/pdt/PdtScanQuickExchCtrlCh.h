#pragma once
// CPdtScanQuickExchCtrlCh: the 32 quick-switch control channels
// (m_PdtDialTables.quick_switch_channels), one grid row per record. A record
// is made by typing its channel number and removed by clearing it. The table
// lives in memory for the whole run and is never part of a configuration
// file; the page says so in one line.
#include "model/RecordsTrunking.h"
#include "pages/pdt/TrunkGridPage.h"

#include <QString>

#include <array>
#include <memory>

namespace QuickSwitchRules {

inline constexpr int kRows = 32;

// The four cells of a row: channel number, code ("%03d"), value, name.
using ROW_CELLS = std::array<QString, 4>;

// The decimal integer of the text's leading digits (0 when none).
int Number(const QString& text);
// The row after text was typed into column col (1..4) of it.
ROW_CELLS Commit(ROW_CELLS cells, int col, const QString& text);
// A record's cells (all empty for an empty record).
ROW_CELLS Show(const PDT_QUICK_SWITCH_CHANNEL_DATA& record);
// Writes a row's cells into its record; bytes 16-47 are kept, but for the
// terminator of a five-unit name.
void Store(const ROW_CELLS& cells, PDT_QUICK_SWITCH_CHANNEL_DATA& record);

} // namespace QuickSwitchRules

class CPdtScanQuickExchCtrlCh : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdEdit = 1005;

    explicit CPdtScanQuickExchCtrlCh(QWidget* parent = nullptr);


    void OnGridClick(int row, int col) override;
    void StoreControls() override;

protected:
    void OnInitialUpdate() override;

private:
    void InitGrid();
    void LoadControls();
    bool CommitCell(const CGridCellEditors::Commit& commit) override;

};
