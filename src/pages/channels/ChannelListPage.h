#pragma once
// CChannelListPage: what the analog and the digital channel list pages have in
// common. One grid row per channel of the page's kind, with the button row
// (edit, add, delete, OK, help), the in-place cell editors, the filter row and
// the row-number band. The base runs the flows that are the same for both
// kinds (opening the editor, adding, deleting, copying and pasting channels,
// the deactivation commit); each page supplies its columns, its cell texts and
// its in-place rules.
//
// An analog page keeps one hidden placeholder row while it has no channel; a
// digital page shows the header row alone.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "pages/base/GridNamedFields.h"
#include "pages/base/RowEditDialog.h"
#include "model/ChannelTable.h"
#include "model/ModelChanges.h"
#include "pages/base/FormHelpers.h"
#include "shell/PageBase.h"

class CGridCellEditors;
class CGridFilterRow;
class CMSHFlexGrid;
class CRowSelectionBand;
class QPushButton;
class QResizeEvent;
class CMachineData;

class CChannelListPage : public CPageBase, public IRowListOwner, public IGridNamedFields
{
public:
    // The control id of the list's grid.
    static constexpr int kIdGrid = 1189;

    ~CChannelListPage() override;

    // A frequency with six decimals, exactly as QString::number(mhz, 'f', 6)
    // writes it (a grid shows two per row).
    static QString MhzText(double mhz);

    // Controls.
    CMSHFlexGrid* Grid() const { return m_grid; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* OkButton() const { return m_ok; }
    CGridCellEditors* CellEditors() const { return m_editors; }
    CGridFilterRow* FilterRow() const { return m_filter; }
    CRowSelectionBand* SelectionBand() const { return m_band; }

    // The channel snapshot (m_ChannelsBackup) and the page's own snapshot.
    void TakeSnapshot() override;
    // Deactivation: the open editor ends, the in-place row is written, the
    // pages that show channels reload.
    void StoreControls() override;

    // Writes channel `number` into grid row `row`.
    virtual void FillGridRow(int number, int row) = 0;
    // Writes grid row `row` back into its channel record. False when
    // nothing was written.
    virtual bool CommitGridRow(int row) = 0;
    // Recounts the channels of the page's kind and fills every row (an
    // analog page with none keeps its hidden placeholder row); other pages
    // call it after changing what the grid shows.
    void LoadGrid();
    // A click on a cell: the in-place editing of that cell.
    virtual void OnCellClick(int row, int col) = 0;
    // The filter's cell callback: FilterText of column dataCol + 1 for a
    // slot (empty for a slot that holds no channel of this kind).
    QString FilterCellText(int slot, int dataCol) const;
    // The text the grid shows in column gridCol for a channel.
    virtual QString CellText(const CHANNEL_DATA& ch, int gridCol) const = 0;
    // What the filter matches in column gridCol of a channel: the cell's text
    // unless a page matches otherwise.
    virtual QString FilterText(const CHANNEL_DATA& ch, int gridCol) const { return CellText(ch, gridCol); }
    // The power column's text of a level: its name (low, middle, high), or
    // the kept entry of a level without one, which stays as stored.
    QString PowerText(int level) const;
    // An on/off column's text of a flag byte: off for 0, on for 1, else the
    // kept entry, which stays as stored until the cell is edited.
    QString FlagText(int value) const;
    // IGridNamedFields: the power column names each row's `txLevel`, and the
    // page's own columns (FlagFields) their flags.
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

    // The buttons and menu commands.
    void OpenEditor();
    bool OnAdd();
    bool OnDelete();
    bool OnCopy();
    bool OnPaste();

    // Tells the pages that show this page's kind of channels to reload.
    void RefreshChannelDependents();

    // The channel number in a row's hidden column; 0 when none.
    int NumberOfRow(int row) const;

    // IRowListOwner: the editors step through this list.
    int RowCount() const override;
    int RowRecordNumber(int row) const override;
    // The channel's place in the list (the number column), whatever rows a
    // filter shows.
    int RowNumber(int row) const override;
    void RowStored(int row) override;
    // The rules a channel added applies to the tables that name channels
    // (ChannelRefs::ChannelAdded).
    void UpholdChannelRules();

    // How the editors run (tests replace it; empty: modal).
    using EditorRunner = std::function<int(CRowEditDialog&)>;
    void SetEditorRunner(EditorRunner runner) { m_runner = std::move(runner); }

    // Page-active flag: a refused name shows its message only while active.
    void SetPageActive(bool active) { m_active = active; }

protected:
    struct PageKind
    {
        ChannelTable::Kind kind;
        bool placeholderRow;  // a hidden row stands in while the kind has no channel
        int captionId;
    };
    CChannelListPage(const PageKind& pageKind, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;

    // OnInitialUpdate's shared steps: the grid's place, then (after the grid
    // is laid out and filled) the cell editors, the filter row, the band and
    // the grid's signals.
    void PlaceGrid();
    void BuildGridComponents();
    // Opens a cell's list; a cell showing a text the list does not offer (a
    // value the grid keeps: a power level, a frequency group) gets it as an
    // entry of its own, so that choosing again what the cell shows is no edit.
    void OpenCellList(int row, int col, QStringList items);
    // Commits and closes an open cell editor and forgets the in-place row,
    // before the grid's rows are rebuilt.
    void EndRowEdit();
    // Gives the kind's channels the positions 1..count in the order the list
    // shows them (the filter's clearing): whole positions stay as they are.
    void KeepListOrder();
    // Reloads the page when another page or operation changes one of the
    // tables (kept until the page closes).
    void WatchTables(TableSet tables, std::function<void()> reload);
    void SelectRow(int row);
    static std::optional<double> ParseMHz(const QString& text);

    // The page's own parts.
    virtual int NumberColumn() const = 0;
    virtual int PowerColumn() const = 0;
    // The page's on/off columns: each column with the flag of a channel it
    // shows (FlagText).
    struct FLAG_COLUMN
    {
        int col;
        std::uint8_t CHANNEL_DATA::*flag;
    };
    virtual std::vector<FLAG_COLUMN> FlagColumns() const { return {}; }
    virtual int RunEditors(int row) = 0;
    virtual bool OnCellCommit(int row, int col, int editor, const QString& text, bool selectionChange) = 0;
    virtual void OnFilterCleared() = 0;
    virtual void OnFiltered() = 0;
    // Takes a deleted channel's row out of the grid.
    virtual void RemoveGridRow(int row);

    // The running counters of this kind and of the other kind, and the
    // current-channel globals of this kind.
    int& KindCount() const;
    int OtherKindCount() const;

    static QString Lang(int id) { return Form::Lang(id); }

    CMSHFlexGrid* m_grid = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_help = nullptr;
    CGridCellEditors* m_editors = nullptr;
    CGridFilterRow* m_filter = nullptr;
    CRowSelectionBand* m_band = nullptr;
    EditorRunner m_runner;

    bool m_active = true;
    int m_editRow = 0;  // the in-place cell's row (0: none)

    // Texts read once.
    QString m_on, m_off, m_none;
    QString m_power[3];

private:
    const PageKind m_pageKind;
    CModelChanges::Watch m_watch;  // last: ends first
};
