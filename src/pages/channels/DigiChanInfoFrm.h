#pragma once
// CDigiChanInfoFrm: the digital channel list page. One grid row per digital
// channel (row r shows the channel whose numberInKind is r), edited in place;
// buttons open the digital channel editor, add and delete channels; the
// row-number band copies and pastes channels; the filter row filters rows.
// Every change is written into the channel records at once; a deletion, a
// contact change and receive-only run the digital channel upkeep. A row is
// written back cell by cell: a cell still showing what its record holds
// leaves that field alone. Contacts, RX group lists and scan/roam lists are
// kept by number (the entry chosen in the list), never found again by the
// name a cell shows.
//
// Columns: 0 row number, 1 receive and 2 transmit frequency, 3 power,
// 4 receive only, 5 contact, 6 RX group list, 7 colour code, 8 a hidden
// option, 9 scan or roam list, 10 time slot, 11 name, 12 ">>" (opens the
// editor), 13 the hidden channel number.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "pages/channels/ChannelListPage.h"

struct CHANNEL_DATA;

class CDigiChanInfoFrm : public CChannelListPage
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

    void FillGridRow(int number, int row) override;
    bool CommitGridRow(int row) override;
    // The colour rules of a row.
    void GreyTransmitCells(int row);
    void UpdateTimeSlotCell(int row);
    void GreyTimeSlotCell(int row, const CHANNEL_DATA& ch, bool sameFrequency);
    void GreySingleFrequencyRepeaterCells(int row, const CHANNEL_DATA& ch);
    void ApplyRowColors(int row);

    void OnCellClick(int row, int col) override;

    // The entries the in-place list offers in a column for a row; refs, when
    // given, takes the record each entry stands for (RefOf).
    QStringList InPlaceItems(int row, int col, std::vector<int>* refs = nullptr) const;
    // The record a reference cell (contact, RX group list, scan or roam
    // list) stands for: the contact or list number, a roam list as
    // kRoamRef + its number, 0 for none.
    static constexpr int kRoamRef = 0x1000;
    static bool IsRefColumn(int col) { return col == ColContact || col == ColRxGroup || col == ColScanRoam; }
    static int RefOf(const CHANNEL_DATA& ch, int col);
    // The record the cell of a row stands for: the entry the user chose in
    // it, else the record the channel holds.
    int CellRef(int row, int col) const;
    QString CellText(const CHANNEL_DATA& ch, int col) const override;
    // The grid row showing channel number; 0 when none.
    int FindRowOfChannel(int number) const;

protected:
    void OnInitialUpdate() override;

    int NumberColumn() const override { return ColNumber; }
    int PowerColumn() const override { return ColPower; }
    std::vector<FLAG_COLUMN> FlagColumns() const override
    {
        return {{ColRxOnly, &CHANNEL_DATA::rxOnly}, {ColOption, &CHANNEL_DATA::option1285}};
    }
    int RunEditors(int row) override;
    bool OnCellCommit(int row, int col, int editor, const QString& text, bool selectionChange) override;
    void OnFilterCleared() override;
    void OnFiltered() override;
    void RemoveGridRow(int row) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupGrid();
    // Widens the columns whose titles, or the power list's entries, the
    // grid's font would cut (again whenever that font changes).
    void FitColumnsToTexts();
    void ApplyFrequencyPair(int row, int number);
    const CHANNEL_DATA* RecordOfRow(int row) const;
    void SetCellRef(int row, int col, int ref);
    // What CommitGridRow writes into a reference field: nullopt keeps the
    // record's number.
    std::optional<int> RefToStore(int row, int col, const CHANNEL_DATA& ch) const;

    int m_rowTwips = 330;
    std::vector<int> m_listRefs;  // the records of the open in-place list's entries
    int m_listOpenIndex = -1;     // the entry the open list showed when it opened
};
