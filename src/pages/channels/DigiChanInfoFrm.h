#pragma once
// CDigiChanInfoFrm: the digital channel list page. One grid row per digital
// channel (row r shows the channel whose numberInKind is r), edited in place;
// buttons open the digital channel editor, add and delete channels; the
// row-number band copies and pastes channels; the filter row filters rows.
// Every change is written into the channel records at once; a deletion, a
// contact change and receive-only run the digital channel upkeep.
//
// Columns: 0 row number, 1 receive and 2 transmit frequency, 3 power,
// 4 receive only, 5 contact, 6 RX group list, 7 colour code, 8 a hidden
// option, 9 scan or roam list, 10 time slot, 11 name, 12 ">>" (opens the
// editor), 13 the hidden channel number.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "pages/base/RowEditDialog.h"
#include "shell/PageBase.h"

class CGridCellEditors;
class CGridFilterRow;
class CMSHFlexGrid;
class CRowSelectionBand;
class QPushButton;
struct CHANNEL_DATA;

class CDigiChanInfoFrm : public CPageBase, public IRowListOwner
{
    Q_OBJECT

public:
    enum Column
    {
        ColRowNumber = 0,
        ColRx = 1,
        ColTx = 2,
        ColPower = 3,
        ColRxOnly = 4,
        ColContact = 5,
        ColRxGroup = 6,
        ColColourCode = 7,
        ColOption = 8,
        ColScanRoam = 9,
        ColTimeSlot = 10,
        ColName = 11,
        ColOpen = 12,
        ColNumber = 13,
        ColumnCount = 14,
    };
    static constexpr std::uint32_t kGrey = 0xC0C0C0;
    static constexpr std::uint32_t kWhite = 0xFFFFFF;

    explicit CDigiChanInfoFrm(QWidget* parent = nullptr);
    ~CDigiChanInfoFrm() override;

    CMSHFlexGrid* Grid() const { return m_grid; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* OkButton() const { return m_ok; }
    CGridCellEditors* CellEditors() const { return m_editors; }
    CGridFilterRow* FilterRow() const { return m_filter; }
    CRowSelectionBand* SelectionBand() const { return m_band; }

    void TakeSnapshot() override;
    void StoreControls() override;

    // Recounts the digital channels and fills every row; other pages call it
    // after changing what the grid shows.
    void RefreshGrid();
    void FillGridRow(int number, int row);
    bool CommitGridRow(int row);
    // The colour rules of a row.
    void GreyTransmitCells(int row);
    void UpdateTimeSlotCell(int row);
    void ApplyRowColors(int row);

    void OnCellClick(int row, int col);
    void OpenEditor();
    bool OnAdd();
    bool OnDelete();
    bool OnCopy();
    bool OnPaste();

    void RefreshChannelDependents();
    void RemoveChannelReferences(int number);

    // The entries the in-place list offers in a column for a row.
    QStringList InPlaceItems(int row, int col) const;
    QString CellText(const CHANNEL_DATA& ch, int col) const;
    QString FilterCellText(int slot, int dataCol) const;
    int NumberOfRow(int row) const;
    // The grid row showing channel number; 0 when none.
    int FindRowOfChannel(int number) const;

    // IRowListOwner
    int RowCount() const override;
    int RowRecordNumber(int row) const override;
    void RowStored(int row) override;

    void SetEditorRunner(std::function<int(CRowEditDialog&)> runner) { m_runner = std::move(runner); }
    void SetPageActive(bool active) { m_active = active; }

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupGrid();
    void SelectRow(int row);
    bool OnCellCommit(int row, int col, int editor, const QString& text, bool selectionChange);
    void ApplyFrequencyPair(int row, int number);
    std::optional<double> ParseMHz(const QString& text) const;
    const CHANNEL_DATA* RecordOfRow(int row) const;

    CMSHFlexGrid* m_grid = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_help = nullptr;
    CGridCellEditors* m_editors = nullptr;
    CGridFilterRow* m_filter = nullptr;
    CRowSelectionBand* m_band = nullptr;
    std::function<int(CRowEditDialog&)> m_runner;
    bool m_active = true;
    int m_editRow = 0;
    int m_rowTwips = 330;

    QString m_on, m_off, m_none;
    QString m_power[3];
};
