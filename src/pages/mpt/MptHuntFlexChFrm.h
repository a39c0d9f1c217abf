#pragma once
// CMptHuntFlexChFrm: the flexible hunt channel table of the MPT1327 system
// in the working set (m_MptWork.flexible_hunt): up to 20 consecutive ranges
// of channel numbers, each with two frequencies, two steps, two bandwidths
// and a tone. The table is written from the grid after every accepted cell,
// Add and Delete and at every store, a visit's included: the whole table
// 0xFF, then each row's record with every field as its cell shows it (a
// frequency in whole 10 Hz, a choice 0 narrow or 1 wide). A new range starts after the last one; the channel numbers
// stop at 1023, so no range follows one that ends there.
#include "model/Records.h"
#include "pages/pdt/TrunkGridPage.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace MptFlexRules {
inline constexpr int kRows = 20;
inline constexpr int kHighestChannel = 1023;
// The 17 steps "5.00" .. "25.00" (5 + 1.25 k kHz).
QString StepText(int index);
// A step text's index (truncated, 8 bits).
std::uint8_t StepIndex(const QString& text);
// A tone in tenths of Hz as "%.1f" Hz, or the off text for 0.
QString ToneText(int tenths, const QString& off);
// A tone text in tenths of Hz (0 for the off text).
std::uint16_t ToneValue(const QString& text, const QString& off);
// A typed tone kept within 67.0 .. 254.1 Hz (a text that is no number reads
// as 0); the off text stays.
QString ClampTone(const QString& text, const QString& off);
// A typed frequency cell: frequency 1 (secondEmpty false) reads an empty text
// as the band's lowest frequency; frequency 2 keeps an empty text empty; any
// other value is kept within the band; shown with six decimals as the
// record keeps it (whole 10 Hz).
QString FrequencyCell(const QString& text, bool keepEmpty, double minMhz, double maxMhz);
// The entries of a row's last-channel list: its first channel up to 1023 on
// the last row, else up to the next row's first channel.
QStringList ChannelEntries(int first, int nextFirst, bool lastRow);
// A new range after a row ending at previousLast (0 for the first row):
// record for grid row n; false when previousLast is already 1023.
bool InitNewRecord(MPT_FLEX_CHANNEL_DATA& record, int n, int previousLast, std::uint32_t lowestHz);
} // namespace MptFlexRules

class CMptHuntFlexChFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdTone = 3738;
    static constexpr int kCols = 10;

    explicit CMptHuntFlexChFrm(QWidget* parent = nullptr);


    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();
    void StoreGrid();
    void StoreControls() override;

protected:
    void OnInitialUpdate() override;

private:
    void SetupGrid();
    void FillGrid();
    // Shows record (the one at slot n - 1 of the table when filled) in a row.
    void FillRow(const MPT_FLEX_CHANNEL_DATA& record, int row);
    // The texts of columns 1..9 for a record, as a row shows them.
    QStringList RowTexts(const MPT_FLEX_CHANNEL_DATA& record) const;
    void SelectRow(int row);
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
    int CellNumber(int row, int col) const;

    int m_nCount = 0;
};
