#pragma once
// CPdtScanFlexChFrm: the flexible control channels of
// m_PdtScanSettings.flexible_channels, up to 200 records of 52 bytes listed
// in their table order. Add takes the first free position and writes its
// defaults at once; Delete clears the current record at once; cell edits
// reach the table when the page stores, which rewrites the whole table from
// the grid (a record with channel number 0 or an index outside 1..200 is not
// listed and so cleared).
// Record fields on the grid: the channel number is slot_number, the first
// frequency tx_frequency (bytes 8-11), the second rx_frequency (bytes 4-7,
// 0 when left empty), the type selection, the hidden column 8 the record's
// index value.
#include "pages/pdt/TrunkGridPage.h"

#include <QString>

#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace FlexChRules {

inline constexpr int kCapacity = 200;
inline constexpr int kMaxChannel = 3360;

// The decimal integer of the text's leading digits (0 when none).
int Number(const QString& text);
// The text a typed cell keeps, for the columns whose rule is not a frequency
// (1, 5, 6 and 7): channel number (0, above 3360 or held by another row:
// the old text), column 5 (above 4095: "4095"), column 6 (0: the old
// number; written "%03d"), name (as typed). otherChannels: the channel
// numbers of the other rows.
QString CheckCell(int col, const QString& typed, const QString& old, const std::vector<int>& otherChannels);
// The type's item for a stored byte (0, 1, 2; any other value the first).
int TypeItem(int stored);
// A frequency cell's MHz as a whole number of Hz (cut, within 32 bits), as
// the table stores it.
std::uint32_t CellHz(const QString& text);

} // namespace FlexChRules

class CPdtScanFlexChFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kCols = 9;
    static constexpr int kIndexCol = 8;

    explicit CPdtScanFlexChFrm(QWidget* parent = nullptr);

    int ListedCount() const { return m_count; }

    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();
    void StoreControls() override;

protected:
    void OnInitialUpdate() override;

private:
    void InitGrid();
    void FillGrid();
    void ShowRecordRow(int index, int row);
    void SetRecordDefaults(int index);
    int CountUsedBefore(int position) const;
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
    QString ValidateCellText(int row, int col, const QString& text) const;
    void SelectRow(int row);

    int m_count = 0;
    std::array<bool, FlexChRules::kCapacity> m_used{};
};
