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

class CAnaChanInfoFrm : public CPageBase, public IRowListOwner
{
    Q_OBJECT

public:
    explicit CAnaChanInfoFrm(QWidget* parent = nullptr);
    ~CAnaChanInfoFrm() override;

    // Controls.
    CMSHFlexGrid* Grid() const { return m_grid; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* OkButton() const { return m_ok; }
    CGridCellEditors* CellEditors() const { return m_editors; }
    CGridFilterRow* FilterRow() const { return m_filter; }
    CRowSelectionBand* SelectionBand() const { return m_band; }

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

    // The channel snapshot (m_ChannelsBackup) and the page's own snapshot.
    void TakeSnapshot() override;
    // Deactivation: the open editor ends, the in-place row is written, the
    // pages that show channels reload.
    void StoreControls() override;

    // Recounts the analog channels and fills every row.
    void LoadGrid();
    // Writes channel `number` into grid row `row`.
    void FillGridRow(int number, int row);
    // Writes grid row `row` back into its channel record. False when
    // nothing was written.
    bool CommitGridRow(int row);
    // Greys or restores a row's transmit cells by the row's receive-only cell.
    void UpdateTransmitGrey(int row);

    // A click on a cell: the in-place editing of that cell.
    void OnCellClick(int row, int col);
    // The buttons and menu commands.
    void OpenEditor();
    bool OnAdd();
    bool OnDelete();
    bool OnCopy();
    bool OnPaste();

    // The channel upkeep for this page.
    void RefreshChannelDependents();
    void RemoveChannelReferences(int number);

    // The text the grid shows in column gridCol for a channel; the filter's
    // cell callback answers it per slot (empty for a slot that holds no
    // analog channel).
    QString CellText(const CHANNEL_DATA& ch, int gridCol) const;
    QString FilterCellText(int slot, int dataCol) const;

    // The channel number in a row's hidden column; 0 when none.
    int NumberOfRow(int row) const;

    // IRowListOwner: the editors step through this list.
    int RowCount() const override;
    int RowRecordNumber(int row) const override;
    void RowStored(int row) override;
    bool IsRailwayRow(int row) const override;

    // How the editors run (tests replace it; empty: modal).
    using EditorRunner = std::function<int(CRowEditDialog&)>;
    void SetEditorRunner(EditorRunner runner) { m_runner = std::move(runner); }

    // Page-active flag: a refused name shows its message only while active.
    void SetPageActive(bool active) { m_active = active; }

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetupGrid();
    void CacheTexts();
    void SelectRow(int row);
    bool OnCellCommit(int row, int col, int editor, const QString& text, bool selectionChange);
    QString FrequencyCellText(const QString& typed, bool receive) const;
    QString ScanListName(int number) const;
    int ScanListByName(const QString& name) const;
    std::optional<double> ParseMHz(const QString& text) const;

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

    bool m_railwayModel = false;
    int m_shift = 0;
    bool m_active = true;
    int m_editRow = 0;   // the in-place cell's row (0: none)

    // Texts read once.
    QString m_on, m_off, m_none, m_toneSet, m_group, m_open;
    QString m_power[3];
};
