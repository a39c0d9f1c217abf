#pragma once
// CGridFind: the text search of the list pages. It never reads the
// configuration itself: the page answers the texts of a record's cells
// through a callback, and the finder shows the records whose texts contain
// what the user typed.
//
// - Grid search: a row of filter edits above the page's grid, one per data
//   column, with a caption at their left; the grid is rebuilt from the
//   records whose cells contain every non-empty filter text. A search
//   changes the rows and nothing of the grid's look: the titles keep their
//   font and colour, the columns their widths, the rows found the height
//   of the page's rows.
// - Row filter: the same edits; grid rows that do not match are removed.
// - List search: one filter edit; a result list box receives the records
//   whose name contains the filter text and that the member list box lacks.
// - Channel-table search: the list search over the channel tables.
//
// A filter matches a cell when the cell, lower-cased, contains the filter
// trimmed of white space and lower-cased; an empty filter matches every cell.
//
// A filter hides rows and nothing else: every row the grid search lists
// keeps the number (grid column 0) and the place it has in the whole list.
// A page whose list is not in slot order answers each record's number in
// the whole list (SetRowNumbers); otherwise a record's number is its place
// among the records the page lists, in slot order.
//
// Records are reached through their number: the callback numbers the data
// columns from 0 (grid column 1 is data column 0); one of them holds the
// record's number n (1-based, decimal) or is empty for a slot not in use -
// the last data column for the grid search, column 1 for the list searches
// (column 0 being the name). The finder asks for the number of slot r and
// takes the cells of record n - 1.
#include "common/controls/EntryList.h"
#include "common/controls/MSHFlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class CGridFind : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRecords = 2048;
    static constexpr int kMaxFilters = 32;
    // Control ids: filter edit i is kFilterEditId + i; the caption.
    static constexpr int kFilterEditId = 30000;
    static constexpr int kCaptionId = 65535;
    // Added to the record number of the second channel table in result values.
    static constexpr int kSecondTableOffset = 8192;

    // (record, column): the text of one cell of a record.
    using CellCallback = std::function<QString(int record, int column)>;
    // (record slot): the number the whole list shows for the record of the
    // slot (1..), by which the rows are ordered; 0 for none.
    using RowNumberCallback = std::function<int(int slot)>;
    // (table 1..3, record, column): the same for the channel tables.
    using ChannelCellCallback = std::function<QString(int table, int record, int column)>;

    // Window-style rectangle: right and bottom lie just outside. A filter
    // edit's in the view's coordinates, where its column lies (scrolled away
    // or not).
    struct FILTER_RECT
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    explicit CGridFind(QObject* parent = nullptr);
    ~CGridFind() override;

    CGridFind(const CGridFind&) = delete;
    CGridFind& operator=(const CGridFind&) = delete;

    // Stores the arguments and lays the filter edits and the caption out
    // above the grid, in view: edit i above grid column i + 1, 26 pixels
    // above the grid and 20 high, within a margin of 1% of the column's width
    // (1..5 pixels) each side; a column of 25 pixels or less has its edit
    // hidden. The edits of the scrolling columns lie in a strip over the
    // part of the grid that shows them, so an edit shows only as much of
    // itself as the grid shows of its column (nothing once it scrolled
    // away), and they follow their columns as the grid scrolls sideways, a
    // column's width changes or the grid moves; an edit taken by Tab scrolls
    // its column into view. False without a view or a grid.
    bool AttachToGrid(QWidget* view, CMSHFlexGrid* grid, int mode, int recordCount, CellCallback getCell);
    // The numbers of the rows of the grid search (see above).
    void SetRowNumbers(RowNumberCallback rowNumber) { m_pfnRowNumber = std::move(rowNumber); }
    // AttachToGrid with no records and no callback, for the row filter.
    bool AttachToGridSimple(QWidget* view, CMSHFlexGrid* grid, int mode);
    // The page's filter edit is the one filter. False without view, edit or
    // result list.
    bool AttachToLists(QWidget* view, QLineEdit* filter, CEntryList* resultList, CEntryList* memberList,
                       int mode, int recordCount, CellCallback getCell);
    bool AttachToChannelLists(QWidget* view, QLineEdit* filter, CEntryList* resultList,
                              CEntryList* memberList, int tableSize1, int tableSize2, int tableSize3,
                              ChannelCellCallback getChannelCell);

    // Runs the search that fits what is attached: the grid search with a
    // grid, else the channel-table search with a channel callback, else the
    // list search with a result list box.
    void OnFilterTextChanged();
    void RebuildGrid();
    void SearchList();
    void SearchChannelTables();
    void FilterGridRows();

    // Places the filter edits over their columns as the grid shows them now.
    void PlaceFilterEdits();
    // Scrolls the grid sideways until it shows grid column col as far as it
    // can.
    void ShowColumn(int col);

    // filter: already trimmed and lower-cased.
    static bool Matches(const QString& filter, const QString& cell);

    // The grid of the grid search and the row filter; null for the lists.
    CMSHFlexGrid* Grid() const;
    int Columns() const { return m_nColumns; }
    int FilterCount() const { return m_nFilters; }
    QLineEdit* FilterEdit(int index) const;
    FILTER_RECT FilterRect(int index) const;
    QLabel* Caption() const { return m_caption; }

    // One flag per record slot: 1 when the last search listed the record
    // (pages set it when they list or add a record themselves).
    std::array<std::uint8_t, kMaxRecords> m_matched;

signals:
    // The text of a filter edit changed; the page decides what to run.
    void FilterTextChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeleteOwnEdits();
    void WatchFilter(QLineEdit* edit);
    QString FilterText(int index) const;
    bool MemberHas(int value) const;
    static int ParseNumber(const QString& text);

    int m_nRecordCount = 0;
    // The height of the page's rows, for the rows a search lists (-1: the
    // grid's own).
    int m_nRowTwips = -1;
    std::array<int, 3> m_nTableSize{};
    CellCallback m_pfnGetCell;
    RowNumberCallback m_pfnRowNumber;
    ChannelCellCallback m_pfnGetChannelCell;
    int m_nMode = 0;
    std::array<FILTER_RECT, kMaxFilters> m_filterRects{};
    int m_nColumns = 0;
    int m_nFilters = 0;
    QPointer<QWidget> m_pView;
    QPointer<CEntryList> m_pResultList;
    QPointer<CEntryList> m_pMemberList;
    // The grid as a plain object: its events reach the filter while it is
    // being destroyed, when it is a CMSHFlexGrid no more; Grid() then
    // answers null.
    QPointer<QObject> m_pGridObject;
    std::array<QPointer<QLineEdit>, kMaxFilters> m_pFilterEdits{};
    bool m_ownEdits = false;
    QPointer<CMSHFlexGrid> m_watchedGrid;
    QPointer<QLabel> m_caption;
    QPointer<QWidget> m_strip;  // holds the edits of the scrolling columns
};
