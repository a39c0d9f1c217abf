#pragma once
// CTrunkGridPage: a trunking page built around one grid with in-place
// editors (the control channel, flexible channel, quick-switch, status and
// short message, contact, call entry, numbering scheme and 1343-E map pages).
// The grid is made with the trunking editor rules (MakeGridEditors); an
// ending editor goes to CommitCell, a click or an edit request to
// OnGridClick; a pending edit is stored when the page is left, and the
// editors are unhooked when the page goes.
#include "pages/pdt/PdtPageBase.h"

#include <memory>

class CTrunkGridPage : public CPdtPageBase
{
    Q_OBJECT
public:
    // The controls the trunking grid pages share: the grid, its text and
    // list editors, Add, Delete and Help. A page whose control has another
    // id declares its own.
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdCombo = 1049;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdHelp = 1043;

    ~CTrunkGridPage() override;

    CMSHFlexGrid* Grid() const { return m_grid; }
    CGridCellEditors* CellEditors() const { return m_editors.get(); }

    // A click or an edit request on a cell of the grid.
    virtual void OnGridClick(int row, int col) = 0;
    void CommitPendingEdit() override;

protected:
    explicit CTrunkGridPage(QWidget* parent = nullptr);

    // Makes the page's grid (named gridId) and its editors (the text editor
    // named editId, the list editor listId).
    void MakePageGrid(int gridId, int editId, int listId);
    // An editor ended on a cell; false keeps it open.
    virtual bool CommitCell(const CGridCellEditors::Commit& commit) = 0;
    // What every click does first: false (the editors hidden) on the header
    // row, on column 0 or below the last row, and false when the open edit
    // is refused; true when the click may open an editor.
    bool TakeClick(int row, int col);
    // TakeClick on a grid whose rows are made through their first cell: the
    // clicked cell made current, on column 1 while the row's column 1 is
    // empty. Answers the column, 0 when the click is not taken.
    int TakeFirstCellClick(int row, int col);
    // Makes row the current one, selected whole, at the top of the grid.
    void SelectRow(int row);

    CMSHFlexGrid* m_grid = nullptr;
    std::unique_ptr<CGridCellEditors> m_editors;
};
