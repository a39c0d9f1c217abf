/*
 * Switches a grid into whole-row selection from its row-number band and offers copy and paste of
 * the selected records. A left press sets the mode, a right release over the selection opens the
 * menu, and its two actions call Copy and Paste. The selection is read from the grid each time,
 * while the copied record numbers are kept here until the next successful copy or ClearCopy.
 * Pasting changes no data here: it emits a signal.
 */
#include "pages/base/RowSelectionBand.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"

// The grid is the parent, so this object goes with it; the menu belongs to menuParent instead.
CRowSelectionBand::CRowSelectionBand(CMSHFlexGrid* grid, QWidget* menuParent, RecordOfRow recordOfRow)
    : QObject(grid)
    , m_grid(grid)
    , m_recordOfRow(std::move(recordOfRow))
{
    m_menu = new QMenu(menuParent);
    m_copy = m_menu->addAction(QString::fromStdU16String(CLangText::GetLangString(TextId::MenuCopyRows)));
    m_paste = m_menu->addAction(QString::fromStdU16String(CLangText::GetLangString(TextId::MenuPasteRows)));
    connect(m_copy, &QAction::triggered, this, [this] { Copy(); });
    connect(m_paste, &QAction::triggered, this, [this] { Paste(); });
    if (grid != nullptr) {
        connect(grid, &CMSHFlexGrid::MouseDown, this, &CRowSelectionBand::OnMouseDown);
        connect(grid, &CMSHFlexGrid::MouseUp, this, &CRowSelectionBand::OnMouseUp);
        grid->SetHighLight(false);
    }
}

CRowSelectionBand::~CRowSelectionBand() = default;

void CRowSelectionBand::SetRowSelection(bool on)
{
    m_rowSelection = on;
    if (m_grid != nullptr)
        m_grid->SetHighLight(on);
}

int CRowSelectionBand::FirstSelectedRow() const
{
    if (m_grid == nullptr)
        return 0;
    // Row() is where the selection began and RowSel() where it ends, so dragging up from row 7 to
    // row 3 still gives 3 to 7.
    return std::max(1, std::min(m_grid->Row(), m_grid->RowSel()));
}

int CRowSelectionBand::LastSelectedRow() const
{
    if (m_grid == nullptr)
        return 0;
    // A grid with only its heading gives 0 here and 1 as the first row, so a loop over the range
    // does nothing.
    return std::min(m_grid->Rows() - 1, std::max(m_grid->Row(), m_grid->RowSel()));
}

bool CRowSelectionBand::Copy()
{
    if (!m_rowSelection || m_grid == nullptr || !m_recordOfRow)
        return false;
    std::vector<int> records;
    for (int row = FirstSelectedRow(); row <= LastSelectedRow(); ++row) {
        const int record = m_recordOfRow(row);
        if (record > 0)
            records.push_back(record);
    }
    // Returns before m_records is touched, so an attempt that finds no records keeps the earlier
    // copy.
    if (records.empty())
        return false;
    m_records = std::move(records);
    m_copied = true;
    return true;
}

void CRowSelectionBand::ClearCopy()
{
    m_copied = false;
    m_records.clear();
}

bool CRowSelectionBand::Paste()
{
    if (!m_rowSelection || !m_copied)
        return false;
    // A receiver may call Copy or ClearCopy while it handles the signal; the local list stays
    // unchanged for it.
    const std::vector<int> records = m_records;
    emit PasteRequested(records);
    return true;
}

int CRowSelectionBand::RowAt(QPoint pos) const
{
    if (m_grid == nullptr)
        return -1;
    // The scrolling rows live in the grid's viewport, below the fixed rows;
    // the row-number band beside it shows the same rows at the same heights.
    const QWidget* viewport = m_grid->viewport();
    const int top = viewport->y();
    if (pos.y() < top || pos.y() >= top + viewport->height())
        return -1;
    const int row = m_grid->rowAt(pos.y() - top);
    // The heading rows count as no row, so they give the same -1 as a position outside the
    // viewport.
    return row >= m_grid->FixedRows() ? row : -1;
}

bool CRowSelectionBand::InBand(QPoint pos) const
{
    if (m_grid == nullptr || pos.x() < 0 || pos.x() > kBandPixels)
        return false;
    const int row = RowAt(pos);
    return row >= 0 && row >= FirstSelectedRow() && row <= LastSelectedRow();
}

void CRowSelectionBand::ShowMenu(QPoint globalPos)
{
    m_copy->setEnabled(true);
    m_paste->setEnabled(m_copied);
    m_menu->popup(globalPos);
}

void CRowSelectionBand::OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    if (button == Qt::LeftButton)
        SetRowSelection(pos.x() < kBandPixels);
}

void CRowSelectionBand::OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    if (m_grid == nullptr)
        return;
    if (button == Qt::RightButton && m_rowSelection && InBand(pos))
        ShowMenu(m_grid->mapToGlobal(pos));
}
