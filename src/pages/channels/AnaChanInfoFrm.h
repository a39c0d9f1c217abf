#pragma once
// CAnaChanInfoFrm: the analog channel list page. One grid row per analog
// channel (row r shows the channel whose numberInKind is r), edited in place;
// buttons open the channel editor, add and delete channels; the row-number
// band copies and pastes channels; the filter row above the grid filters
// rows. Every change is written into the channel records at once.
//
// Columns (model QV435 inserts the railway flag as column 1 and shifts the
// others one to the right): 0 row number, receive and transmit frequency,
// power, receive only, receive and transmit tone, scan list, name, ">>"
// (opens the editor) and the hidden channel number.
#include <QString>

#include <optional>
#include <vector>

#include "pages/channels/ChannelListPage.h"

struct CHANNEL_DATA;

class CAnaChanInfoFrm : public CChannelListPage
{
    Q_OBJECT

public:
    explicit CAnaChanInfoFrm(QWidget* parent = nullptr);
    ~CAnaChanInfoFrm() override;

    // Column layout of the selected model.
    bool IsRailwayModel() const { return m_railwayModel; }
    int ColRailway() const { return m_railwayModel ? 1 : -1; }
    int ColRx() const { return 1 + m_shift; }
    int ColTx() const { return 2 + m_shift; }
    int ColPower() const { return 3 + m_shift; }
    int ColRxOnly() const { return 4 + m_shift; }
    int ColRxTone() const { return 5 + m_shift; }
    int ColTxTone() const { return 6 + m_shift; }
    int ColScan() const { return 7 + m_shift; }
    int ColName() const { return 8 + m_shift; }
    int ColOpen() const { return 9 + m_shift; }
    int ColNumber() const { return 10 + m_shift; }

    void FillGridRow(int number, int row) override;
    bool CommitGridRow(int row) override;
    // Greys or restores a row's transmit cells by the row's receive-only cell.
    void UpdateTransmitGrey(int row);

    void OnCellClick(int row, int col) override;

    QString CellText(const CHANNEL_DATA& ch, int gridCol) const override;
    // A railway row's receive tone matches as "none".
    QString FilterText(const CHANNEL_DATA& ch, int gridCol) const override;

    bool IsRailwayRow(int row) const override;

protected:
    void OnInitialUpdate() override;
    void changeEvent(QEvent* event) override;

    int NumberColumn() const override { return ColNumber(); }
    int PowerColumn() const override { return ColPower(); }
    std::vector<FLAG_COLUMN> FlagColumns() const override;
    int RunEditors(int row) override;
    bool OnCellCommit(int row, int col, int editor, const QString& text, bool selectionChange) override;
    void OnFilterCleared() override;
    void OnFiltered() override;

private:
    void SetupGrid();
    void CacheTexts();
    QString FrequencyCellText(const QString& typed, bool receive) const;
    QString ScanListName(int number) const;
    // The scan list chosen in the open list, kept by number in the cell.
    void KeepChosenScanList(int row);
    static constexpr int kScanRole = Qt::UserRole;
    std::vector<int> m_scanRefs;  // the scan list numbers of the open list's entries

    bool m_railwayModel = false;
    int m_shift = 0;

    // Texts read once.
    QString m_toneSet, m_group, m_open;
};
