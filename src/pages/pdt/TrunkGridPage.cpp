/*
 * Gives pages with one editable grid their shared click and commit path. MakePageGrid must run
 * first, as the click helpers use grid and editors unchecked. A click closes the open edit through
 * CommitCell before anything new may open.
 */
#include "pages/pdt/TrunkGridPage.h"

#include "common/controls/MSHFlexGrid.h"
#include "pages/base/GridPageParts.h"

CTrunkGridPage::CTrunkGridPage(QWidget* parent) : CPdtPageBase(parent) {}

CTrunkGridPage::~CTrunkGridPage()
{
    // The handler calls the virtual CommitCell, whose derived part is already gone here.
    if (m_editors)
        m_editors->SetCommitHandler({});
}

void CTrunkGridPage::MakePageGrid(int gridId, int editId, int listId)
{
    m_grid = new CMSHFlexGrid(this);
    m_grid->setObjectName(QString::number(gridId));
    m_editors = MakeGridEditors(m_grid, editId, listId);
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitCell(c); });
    const auto click = [this](int row, int col) { OnGridClick(row, col); };
    connect(m_grid, &CMSHFlexGrid::Click, this, click);
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, click);
}

bool CTrunkGridPage::TakeClick(int row, int col)
{
    if (HideOnFixedCell(m_editors.get(), row, col) || row >= m_grid->Rows())
        return false;
    return m_editors->CommitOpen();
}

int CTrunkGridPage::TakeFirstCellClick(int row, int col)
{
    if (!TakeClick(row, col))
        return 0;
    // A click on column 4 of a row still empty in column 1 lands on column 1.
    if (m_grid->TextMatrix(row, 1).isEmpty())
        col = 1;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    return col;
}

void CTrunkGridPage::CommitPendingEdit()
{
    if (m_editors)
        m_editors->CommitOpen();
    CPageBase::CommitPendingEdit();
}

void CTrunkGridPage::SelectRow(int row)
{
    GridPageParts::SelectRowAtTop(m_grid, row);
}
