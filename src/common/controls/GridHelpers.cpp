// Grid helpers shared by every grid page.
#include "common/controls/GridHelpers.h"

#include "common/controls/MSHFlexGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr int kDataRowPixels = 22;

// Switches the grid's painting off for the life of the object.
class RedrawOff
{
public:
    explicit RedrawOff(CMSHFlexGrid* grid) : m_grid(grid) { m_grid->SetRedraw(false); }
    ~RedrawOff() { m_grid->SetRedraw(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    CMSHFlexGrid* m_grid;
};

// The ancestor named by level: 1 parent, 2 grandparent, other great-grandparent.
const QWidget* Ancestor(const CMSHFlexGrid* grid, int level)
{
    const int steps = level == 1 ? 1 : level == 2 ? 2 : 3;
    const QWidget* ancestor = grid;
    for (int i = 0; i < steps && ancestor->parentWidget() != nullptr; ++i)
        ancestor = ancestor->parentWidget();
    return ancestor;
}

QPoint GridOrigin(const CMSHFlexGrid* grid, int level)
{
    const QWidget* ancestor = Ancestor(grid, level);
    return ancestor == grid ? QPoint(0, 0) : grid->mapTo(ancestor, QPoint(0, 0));
}

// Steps 1 to 3 of an append: a numbered row of 22 pixels at the end. The
// caller has switched the painting off.
bool AddNumberedRow(CMSHFlexGrid* grid, int maxDataRows)
{
    const int n = grid->Rows();
    if (n > maxDataRows)
        return false;
    if (!grid->AddItem(QString(), n))
        return false;
    grid->SetTextMatrix(n, 0, QString::number(n));
    const double twipsPerPixel = static_cast<double>(CMSHFlexGrid::kTwipsPerInch) / grid->logicalDpiY();
    grid->SetRowHeight(n, static_cast<int>(twipsPerPixel * kDataRowPixels));
    return true;
}

// Moves the data texts of rows position..n-1 one row down and blanks row
// position; position 0 (or below) moves nothing.
void OpenRowAt(CMSHFlexGrid* grid, int n, int position)
{
    if (position <= 0)
        return;
    for (int r = n - 1; r >= position; --r)
        for (int c = 1; c < grid->Cols(); ++c)
            grid->SetTextMatrix(r + 1, c, grid->TextMatrix(r, c));
    for (int c = 1; c < grid->Cols(); ++c)
        grid->SetTextMatrix(position, c, QString());
}

// The decimal number a cell holds: optional blanks and sign, then digits.
bool CellNumber(const QString& text, long long& value)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+'))
        negative = trimmed[i++] == u'-';
    const qsizetype digitsStart = i;
    long long number = 0;
    for (; i < trimmed.size() && trimmed[i] >= u'0' && trimmed[i] <= u'9'; ++i) {
        number = number * 10 + (trimmed[i].unicode() - u'0');
        if (number > (1LL << 40))
            break;
    }
    if (i == digitsStart)
        return false;
    value = negative ? -number : number;
    return true;
}

// The mark of a cell editor: a child of the editor, watching its keys (and
// those of an editable list's text box).
class CCellEditorMark final : public QObject
{
public:
    static constexpr const char* kName = "cellEditorMark";

    CCellEditorMark(QWidget* editor, CMSHFlexGrid* grid, std::function<void()> drop)
        : QObject(editor), m_editor(editor), m_grid(grid), m_drop(std::move(drop))
    {
        setObjectName(QLatin1String(kName));
    }

    CMSHFlexGrid* Grid() const { return m_grid.data(); }

    // The editor's own widgets that take its keys: itself and the text box
    // of an editable list (made when the list was made editable).
    void Watch()
    {
        m_editor->installEventFilter(this);
        if (auto* list = qobject_cast<QComboBox*>(m_editor); list != nullptr && list->lineEdit() != nullptr)
            list->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            !m_editor->isVisible())
            return false;
        // No shortcut of the window takes the key from the editor.
        event->accept();
        if (event->type() == QEvent::KeyPress && m_drop)
            m_drop();
        return true;
    }

private:
    QWidget* m_editor;
    QPointer<CMSHFlexGrid> m_grid;
    std::function<void()> m_drop;
};

const CCellEditorMark* MarkOf(const QWidget* w)
{
    return dynamic_cast<const CCellEditorMark*>(
        w->findChild<QObject*>(QLatin1String(CCellEditorMark::kName), Qt::FindDirectChildrenOnly));
}

// True when a cell is shown (its row and column not hidden) and may be
// edited (not grey).
bool EditableCell(const CMSHFlexGrid* grid, int row, int col)
{
    return !grid->isRowHidden(row) && grid->RowHeight(row) != 0 && grid->ColumnPixelWidth(col) > 0 &&
           !CMSHFlexGrid::IsReadOnlyColor(grid->CellBackColorAt(row, col));
}

} // namespace

void MarkCellEditor(QWidget* editor, CMSHFlexGrid* grid, std::function<void()> drop)
{
    if (editor == nullptr || MarkOf(editor) != nullptr)
        return;
    (new CCellEditorMark(editor, grid, std::move(drop)))->Watch();
}

CMSHFlexGrid* CellEditorGrid(const QWidget* w)
{
    for (; w != nullptr; w = w->parentWidget()) {
        if (const CCellEditorMark* mark = MarkOf(w))
            return w->isHidden() ? nullptr : mark->Grid();
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool GridTabToNextCell(QObject* receiver, QEvent* event, CMSHFlexGrid* grid)
{
    if (receiver == nullptr || !receiver->isWidgetType() || event == nullptr || grid == nullptr ||
        event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (grid->Rows() < 2 || grid->Cols() < 2 || !grid->isEnabled() ||
        CellEditorGrid(static_cast<QWidget*>(receiver)) != grid)
        return false;

    // The open editor loses the focus first and commits into its own cell.
    grid->setFocus(Qt::TabFocusReason);

    // The next editable cell after the current one, row by row, wrapping
    // from the last cell to the first; the current cell itself when it is
    // the only one.
    const int first = grid->FixedRows() > 0 ? grid->FixedRows() : 1;
    const int firstCol = grid->FixedCols() > 0 ? grid->FixedCols() : 1;
    const int rows = grid->Rows() - first;
    const int cols = grid->Cols() - firstCol;
    int row = grid->Row();
    int col = grid->Col();
    if (rows > 0 && cols > 0) {
        const long long cells = static_cast<long long>(rows) * cols;
        long long at = static_cast<long long>(std::max(row - first, 0)) * cols + std::max(col - firstCol, 0);
        for (long long step = 0; step < cells; ++step) {
            at = (at + 1) % cells;
            const int r = first + static_cast<int>(at / cols);
            const int c = firstCol + static_cast<int>(at % cols);
            if (EditableCell(grid, r, c)) {
                row = r;
                col = c;
                break;
            }
        }
    }
    grid->SetRow(row);
    grid->SetCol(col);
    // The page opens its editor on the cell.
    grid->EditCell();
    return true;
}

int GridCellLeft(const CMSHFlexGrid* grid, int level)
{
    if (grid == nullptr)
        return 0;
    const long long pixels = static_cast<long long>(grid->CellLeft()) * grid->logicalDpiX() /
                             CMSHFlexGrid::kTwipsPerInch;
    return GridOrigin(grid, level).x() + static_cast<int>(pixels);
}

int GridCellTop(const CMSHFlexGrid* grid, int level)
{
    if (grid == nullptr)
        return 0;
    const double pixels = static_cast<double>(grid->CellTop()) * grid->logicalDpiY() /
                              CMSHFlexGrid::kTwipsPerInch + 1;
    return GridOrigin(grid, level).y() + static_cast<int>(pixels);
}

namespace {

// Adds a numbered row at the end with the redraw off, then calls
// then(n), n the row count before the new row, while the redraw is still off.
// False when no row could be added.
template <class Then>
bool WithAddedRow(CMSHFlexGrid* grid, int maxDataRows, Then then)
{
    if (grid == nullptr)
        return false;
    RedrawOff redraw(grid);
    const int n = grid->Rows();
    if (!AddNumberedRow(grid, maxDataRows))
        return false;
    then(n);
    return true;
}

} // namespace

bool GridAppendRow(CMSHFlexGrid* grid, int maxDataRows)
{
    return WithAddedRow(grid, maxDataRows, [](int) {});
}

bool GridInsertRowAt(CMSHFlexGrid* grid, int maxDataRows, int position)
{
    return WithAddedRow(grid, maxDataRows, [grid, position](int n) {
        const int at = position > n ? n : position;
        OpenRowAt(grid, n, at);
        grid->SetRow(at < 0 ? 0 : at);
        grid->SetCol(0);
        grid->SetTopRow(at);
        grid->SetColSel(grid->Cols() - 1);
    });
}

bool GridInsertRowAtCurrent(CMSHFlexGrid* grid, int maxDataRows)
{
    return WithAddedRow(grid, maxDataRows, [grid](int n) { OpenRowAt(grid, n, grid->Row()); });
}

void GridRenumberRows(CMSHFlexGrid* grid)
{
    if (grid == nullptr)
        return;
    RedrawOff redraw(grid);
    const int current = grid->Row();
    if (current == 0 || grid->Rows() <= 1)
        return;
    // Each row below shows the number it had, less one: in a whole list its
    // row index less one; in a filtered one, the place it moves up to.
    for (int r = current + 1; r < grid->Rows(); ++r) {
        bool ok = false;
        const int shown = grid->TextMatrix(r, 0).toInt(&ok);
        grid->SetTextMatrix(r, 0, QString::number(ok && shown > 1 ? shown - 1 : r - 1));
    }
}

int GridFindFreeNumber(const CMSHFlexGrid* grid, int col, int base)
{
    if (grid == nullptr || grid->Rows() <= 1 || col < 0 || col >= grid->Cols())
        return -1;
    // Every row counts: an empty cell in between does not end the list.
    std::set<long long> used;
    for (int r = 1; r < grid->Rows(); ++r) {
        long long value = 0;
        if (CellNumber(grid->TextMatrix(r, col), value))
            used.insert(value);
    }
    for (long long candidate = base; candidate < static_cast<long long>(base) + grid->Rows() - 1; ++candidate)
        if (used.count(candidate) == 0)
            return static_cast<int>(candidate);
    return -1;
}

int GridCenterColumns(CMSHFlexGrid* grid, const int* widths, int count)
{
    int total = 0;
    for (int c = 0; c < count; ++c) {
        grid->SetColWidth(c, widths[c]);
        grid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        grid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        total += widths[c];
    }
    return total;
}
