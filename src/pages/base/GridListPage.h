#pragma once
// CGridListPage: a table of records shown as one grid list (the 2-tone,
// 5-tone and MDC1200 contact pages, the DMR status message page). The
// buttons Add, Delete, OK and Help above the grid; a row per record in use,
// in display order, its first column the row number and its last, hidden
// column the record number (1..records); the cell editors over it; the
// filter row under it. The base owns the flow every such page has: rows
// rebuilt from the table, a click opening a cell's editor, an edit stored
// into its record when the editor closes, Add and Delete with the row
// numbers following, the filter choosing rows without changing a record,
// the rows rebuilt when a table the page shows changed elsewhere, and a
// pending edit stored (or dropped without a message) when the page is
// left. A page says what its records hold through the hooks below; a row
// always names its record by number, never by a cell's text.
#include "pages/base/GridCellEditors.h"
#include "pages/base/LeftEditRefusals.h"
#include "pages/base/GridPageParts.h"
#include "model/ModelChanges.h"
#include "shell/PageBase.h"

#include <QString>

#include <cstdint>
#include <vector>

class CGridFilterRow;
class CMSHFlexGrid;
class QPushButton;

class CGridListPage : public CPageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdList = 1049;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;

    // The page's buttons: control ids and text ids. A find button (hidden)
    // is made when findId is not 0; the cancel button is always hidden.
    struct BUTTONS
    {
        int addId = kIdAdd;
        int addText = 0;
        int deleteId = kIdDelete;
        int deleteText = 0;
        int okId = kIdOk;
        int cancelId = kIdCancel;
        int findId = 0;
        int findText = 0;
        bool cancelEnabled = true;
    };

    // What the page is: its grid, columns and table.
    struct LIST_PAGE
    {
        GridPageParts::GRID_PAGE grid;
        const int* colTwips = nullptr; // grid.cols widths
        const int* headers = nullptr;  // grid.cols text ids; 0 leaves a header blank
        int records = 0;               // the table's size
        int lastEditCol = 1;           // columns 1..lastEditCol have editors
        bool addAlwaysOffered = false; // Add stays enabled with a full table (and then says so)
        BUTTONS buttons;
        // The table's display positions, by record number - 1, in the
        // configuration shown.
        const std::uint16_t* (*positions)() = nullptr;
    };

    explicit CGridListPage(const LIST_PAGE& page);
    ~CGridListPage() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }
    CGridFilterRow* Filter() const { return m_pFilter; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    // The records in use (the rows of an unfiltered grid).
    int RecordCount() const { return m_nCount; }
    bool IsActiveView() const { return m_bActive; }
    // The record number (1..records) a row shows; 0 for none.
    int RecordOfRow(int row) const;
    bool RecordUsed(int record) const;
    // The number of a record in use in the whole list (its row when no
    // filter is set: display order); 0 for a record not in use.
    int ListNumber(int record) const;

    // The rows again from the table, in display order.
    void ReloadGrid();
    // A new record in the first free slot, its row appended and selected.
    void AddRow();
    // The selected row's record erased (the last record in use stays).
    void DeleteRow();
    // Opens the editor of a cell (a pending edit is stored first).
    void BeginCellEdit(int row, int col);
    // Writes a row's cells into its record.
    virtual void StoreRow(int row) = 0;

    void StoreControls() override;
    void CommitPendingEdit() override;

protected:
    // Builds the buttons, the grid, its editors and the filter and shows the
    // rows; the page calls it from OnInitialUpdate after its caption, help
    // topic and snapshot records.
    void BuildGridList();
    // Builds the rows again whenever one of these tables changed elsewhere;
    // the page calls it once, after BuildGridList.
    void WatchTables(TableSet tables);
    void OnPageActivated() override;
    void resizeEvent(QResizeEvent* event) override;
    void SelectRow(int row);
    // Which records are in use, by record number - 1 (a record's delete may
    // update it with the table).
    std::vector<bool>& UsedRecords() { return m_Used; }
    const std::vector<bool>& UsedRecords() const { return m_Used; }
    // A refused edit: the cell is selected, the message shown (a warning)
    // and the editor opened again with restoreText. While the page is left
    // or stored (not the active view) the cell keeps its text and the
    // refusal is told, with the typed text, once the pending edit is ended.
    void ShowRefusal(int row, int col, const QString& message, const QString& restoreText);

    // What the table holds (records are numbered 1..records).
    virtual bool RecordInUse(int record) const = 0;
    // Writes the cells of a record's row other than the row number and the
    // record number.
    virtual void ShowRecord(int record, int row) = 0;
    // The text the filter matches in a column (0 = the first after the row
    // number) of a record in use.
    virtual QString FilterText(int record, int col) const = 0;
    // Opens the editor of a cell of an existing row inside the edit columns.
    virtual void OpenCellEditor(int row, int col) = 0;
    // An editor closed with text (list: from the list editor); answers
    // false to keep the editor open.
    virtual bool CommitCell(int row, int col, const QString& text, bool list) = 0;
    // The values of a new record, its row already in the grid.
    virtual void WriteNewRecord(int record, int row) = 0;
    // The record's delete with the references that follow it.
    virtual void EraseRecord(int record) = 0;
    // The display positions 1..count again, when the filter was cleared
    // while the positions were not whole (a file left some doubled or
    // missing).
    virtual void RenumberRecords() = 0;

    // An editor closed: the text editor's and the list editor's text go to
    // CommitCell (the tone box stores nothing here), and the row then shows
    // its record again (ShowRecord) unless the edit was refused. A page that
    // treats the end of an editor otherwise overrides it.
    virtual bool CommitEditor(const CGridCellEditors::Commit& commit);
    // Whether Delete may erase a record in use (with the page's message when
    // not); true by default.
    virtual bool CanErase(int record);
    // Whether the page has the filter row (true by default).
    virtual bool HasFilterRow() const { return true; }

    // Colours of a row after a filter (nothing by default).
    virtual void RestyleRow(int row);
    // Add with the table full (the "table full" message by default).
    virtual void TableFull();
    // Before Add looks for a free record (nothing by default).
    virtual void BeforeAdd();
    // After a row was added (nothing by default).
    virtual void AfterAdd(int row);
    // The page left with its pending edit stored (nothing by default).
    virtual void AfterLeave();

private:
    // The first record of the table not in use; 0 when it is full.
    int FreeRecord() const;
    void FillRow(int record, int row);
    void UpdateAddButton();
    void OnFilterCleared();
    // True when every record in use holds its own position 1..count.
    bool PositionsWhole() const;

    LIST_PAGE m_Page;
    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    CGridFilterRow* m_pFilter = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    std::vector<bool> m_Used;
    int m_nCount = 0;
    bool m_bActive = true;
    QString m_CommitText;                // the text of the editor being ended
    bool m_bCommitRefused = false;       // the editor being ended was refused
    CLeftEditRefusals m_LeftRefusals;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
