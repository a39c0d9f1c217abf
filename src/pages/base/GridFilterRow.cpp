/*
 * Turns the change signal of a CGridFind into the page's callbacks. A change first lets the page
 * end its open edit, then either has the finder rebuild the rows and runs onFiltered, or, with
 * every filter blank, leaves the reload to onCleared. m_silent shuts that path off while code
 * empties the filters.
 */
#include "pages/base/GridFilterRow.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "common/controls/MSHFlexGrid.h"

CGridFilterRow::CGridFilterRow(QWidget* view, CMSHFlexGrid* grid, int capacity, CGridFind::CellCallback cell)
    : QObject(view)
    , m_finder(new CGridFind(this))
{
    constexpr int kGridSearchMode = 2;
    m_finder->AttachToGrid(view, grid, kGridSearchMode, capacity, std::move(cell));
    connect(m_finder, &CGridFind::FilterTextChanged, this, &CGridFilterRow::OnChanged);
}

CGridFilterRow::~CGridFilterRow() = default;

QLineEdit* CGridFilterRow::FilterEdit(int col) const
{
    if (col < 1 || col > m_finder->FilterCount())
        return nullptr;
    // Grid column 1 is the finder's filter 0; column 0 has no filter.
    return m_finder->FilterEdit(col - 1);
}

bool CGridFilterRow::AnyFilterActive() const
{
    for (int i = 0; i < m_finder->FilterCount(); ++i) {
        const QLineEdit* edit = m_finder->FilterEdit(i);
        if (edit != nullptr && !edit->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

void CGridFilterRow::SetFilterText(int col, const QString& text)
{
    if (QLineEdit* edit = FilterEdit(col))
        edit->setText(text);
}

void CGridFilterRow::ClearSilently()
{
    // Without the flag, emptying the first of two filled filters would already filter the rows by
    // the second.
    m_silent = true;
    for (int i = 0; i < m_finder->FilterCount(); ++i)
        if (QLineEdit* edit = m_finder->FilterEdit(i))
            edit->clear();
    m_silent = false;
}

void CGridFilterRow::OnChanged()
{
    if (m_silent)
        return;
    if (onChanging)
        onChanging();
    if (AnyFilterActive()) {
        m_finder->OnFilterTextChanged();
        if (onFiltered)
            onFiltered();
    } else if (onCleared) {
        onCleared();
    }
}
