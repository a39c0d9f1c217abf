#pragma once
// CRowSelectionBand: the row-number band of a grid page and its copy/paste
// context menu.
//  - A left press on the grid switches row selection on when it lands in
//    the band (x below 40 pixels, the row-number column), off elsewhere; the
//    grid highlights its selection only while row selection is on.
//  - A right release inside the band of the selected rows, while row
//    selection is on, pops up the menu: Copy (text 7962) and Paste (text
//    7963, enabled only after a copy).
//  - Copy remembers the record numbers of the selected rows (through the
//    page's row-to-record callback), not the rows: deleting or filtering
//    rows afterwards cannot change what a later paste copies.
//  - Paste hands the remembered numbers to the page (PasteRequested).
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <vector>

class CMSHFlexGrid;
class QAction;
class QMenu;
class QWidget;

class CRowSelectionBand : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBandPixels = 40;

    // The record number shown on a grid row; 0 for none.
    using RecordOfRow = std::function<int(int row)>;

    CRowSelectionBand(CMSHFlexGrid* grid, QWidget* menuParent, RecordOfRow recordOfRow);
    ~CRowSelectionBand() override;

    bool RowSelection() const { return m_rowSelection; }
    void SetRowSelection(bool on);

    // The first and last selected data rows (the current row and the
    // selection's end row, in order).
    int FirstSelectedRow() const;
    int LastSelectedRow() const;

    // Remembers the records of the selected rows; only while row selection
    // is on. True when something was copied.
    bool Copy();
    bool HasCopy() const { return m_copied; }
    const std::vector<int>& CopiedRecords() const { return m_records; }
    void ClearCopy();
    // Asks the page to paste (PasteRequested); only while row selection is on
    // and something was copied. True when asked.
    bool Paste();

    // True when pos (grid pixels) lies in the band of the selected rows.
    bool InBand(QPoint pos) const;
    // The data row under pos (grid pixels), whatever the column; -1 over the
    // fixed rows or outside the rows.
    int RowAt(QPoint pos) const;

    QMenu* Menu() const { return m_menu; }
    QAction* CopyAction() const { return m_copy; }
    QAction* PasteAction() const { return m_paste; }
    // Pops the menu up (not modal) at a global position, paste enabled only
    // after a copy.
    void ShowMenu(QPoint globalPos);

signals:
    void PasteRequested(const std::vector<int>& records);

private:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

    QPointer<CMSHFlexGrid> m_grid;
    RecordOfRow m_recordOfRow;
    QMenu* m_menu = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    bool m_rowSelection = false;
    bool m_copied = false;
    std::vector<int> m_records;
};
