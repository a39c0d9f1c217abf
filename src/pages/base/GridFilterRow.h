#pragma once
// CGridFilterRow: the filter row of a grid page. One filter edit per data
// column sits above the grid (made by CGridFind::AttachToGrid); on every
// change of a filter
//  - when some filter holds a non-blank text, the finder rebuilds the grid
//    from the records that match every filter, then onFiltered runs;
//  - when every filter is blank, onCleared runs: the page reloads the whole
//    grid itself.
// Before either, onChanging runs: the page ends an edit of the rows about to
// be rebuilt. A filter only chooses the rows shown; it never changes a record.
// The page answers the cell texts of a record through the cell callback
// (record slot, data column counted from grid column 1); the last data
// column holds the record's number, empty for a slot the page does not list.
#include <QObject>
#include <QString>

#include <functional>

#include "common/controls/GridFind.h"

class CMSHFlexGrid;
class QLineEdit;
class QWidget;

class CGridFilterRow : public QObject
{
    Q_OBJECT

public:
    // Attaches the finder in grid mode 2 to grid, its edits children of view.
    CGridFilterRow(QWidget* view, CMSHFlexGrid* grid, int capacity, CGridFind::CellCallback cell);
    ~CGridFilterRow() override;

    CGridFind* Finder() const { return m_finder; }
    // The filter edit above grid column col (1..); null outside.
    QLineEdit* FilterEdit(int col) const;
    // True when some filter holds a non-blank text.
    bool AnyFilterActive() const;
    // Sets a filter's text as the user would (runs the change handling).
    void SetFilterText(int col, const QString& text);
    // Empties every filter without running the change handling.
    void ClearSilently();

    std::function<void()> onChanging;
    std::function<void()> onFiltered;
    std::function<void()> onCleared;

private:
    void OnChanged();

    CGridFind* m_finder = nullptr;
    bool m_silent = false;
};
