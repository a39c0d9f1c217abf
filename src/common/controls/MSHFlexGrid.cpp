// The list grid of the grid pages: a table view of its own cells, with fixed
// header cells, sizes in twips and the current-cell model of the pages.
//
// The fixed rows and columns are real cells of the one item model. The main
// view hides them and leaves room for them in its margins (the space of its
// own headers). The grid paints the fixed cells there itself, through the
// same cell painter: the top margin (the main view's column header, which
// scrolls sideways with it) shows the fixed rows, the left margin (its row
// header, scrolling up and down with it) the fixed columns, and a small
// corner area the cells that are both. Under a style sheet the fixed cells
// are drawn as the sheet's header sections, and the pages' plain white cells
// show the sheet's table colour. A cell too narrow for its text shows the
// whole text as a tooltip (GridColumnFit.h).
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/TextCellDelegate.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QScrollBar>
#include <QStyle>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr std::uint32_t kReadOnlyColors[] = {0x808080, 0xC0C0C0, 0xC8D0D4};

std::uint32_t ToBgr(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

QColor FromBgr(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

Qt::Alignment ToQtAlignment(int alignment, const QString& text)
{
    if (alignment < CMSHFlexGrid::flexAlignLeftTop || alignment >= CMSHFlexGrid::flexAlignGeneral) {
        // General: numbers to the right, other texts to the left.
        bool number = false;
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static constexpr Qt::AlignmentFlag kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return kHorizontal[alignment / 3] | kVertical[alignment % 3];
}

// One fixed cell of grid as a section of header, drawn by the header's
// style (a style sheet's section rule), its text cut with "..." where it is
// too wide.
void PaintSection(const CMSHFlexGrid& grid, QPainter& painter, QHeaderView& header, const QRect& rect,
                  const QModelIndex& index)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Raised;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
    option.rect = rect;
    option.orientation = header.orientation();
    option.section = header.orientation() == Qt::Horizontal ? index.column() : index.row();
    option.position = QStyleOptionHeader::Middle;
    option.fontMetrics = QFontMetrics(grid.font());
    const QString text = index.data(Qt::DisplayRole).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int col = index.column();
    const int alignment = grid.FixedAlignment(col) >= 0 ? grid.FixedAlignment(col) : grid.ColAlignment(col);
    option.textAlignment = ToQtAlignment(alignment, text);
    option.text = option.fontMetrics.elidedText(text, Qt::ElideRight,
                                                std::max(0, rect.width() - 2 * grid.CellTextMargin()));
    painter.save();
    painter.setFont(grid.font());
    header.style()->drawControl(QStyle::CE_Header, &option, &painter, &header);
    painter.restore();
}

} // namespace

// The grid's cells: rows of cells, each with its text, its background
// colour and, only where a page keeps one, the values of other roles. A grid
// page writes thousands of texts and colours while it fills; a write here
// stores the value and tells the grid, which announces it (see
// CMSHFlexGrid::CellChanged). The model never announces a cell write itself.
class CFlexGridModel final : public QAbstractTableModel
{
public:
    struct CELL
    {
        QString text;
        std::uint32_t back = 0;  // kHasBack | 0x00BBGGRR, 0: none
        std::unique_ptr<std::map<int, QVariant>> other;
    };
    static constexpr std::uint32_t kHasBack = 0x1000000;

    explicit CFlexGridModel(CMSHFlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_cells.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    // The headers are the grid's margins, sized by the grid: a header's
    // size hint takes this instead of measuring its sections (a measure of a
    // hundred rows a table view would repeat on each layout).
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QSize(0, 0);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const CELL* cell = index.isValid() ? At(index.row(), index.column()) : nullptr;
        return cell != nullptr ? Value(*cell, role) : QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || At(index.row(), index.column()) == nullptr)
            return false;
        m_grid->SetCellData(index.row(), index.column(), role, value);
        return true;
    }

    CELL* At(int row, int col)
    {
        if (row < 0 || col < 0 || row >= rowCount() || col >= m_cols)
            return nullptr;
        return &m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    const CELL* At(int row, int col) const { return const_cast<CFlexGridModel*>(this)->At(row, col); }

    QVariant Value(const CELL& cell, int role) const
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell.text.isNull() ? QVariant() : QVariant(cell.text);
        case Qt::BackgroundRole:
            return cell.back != 0 ? QVariant(Brush(cell.back & 0xFFFFFF)) : QVariant();
        default:
            if (cell.other) {
                const auto found = cell.other->find(role);
                if (found != cell.other->end())
                    return found->second;
            }
            return {};
        }
    }

    void SetRowCount(int rows)
    {
        const int old = rowCount();
        if (rows > old) {
            beginInsertRows({}, old, rows - 1);
            m_cells.resize(static_cast<std::size_t>(rows));
            for (std::size_t r = static_cast<std::size_t>(old); r < m_cells.size(); ++r)
                m_cells[r].resize(static_cast<std::size_t>(m_cols));
            endInsertRows();
        } else if (rows < old) {
            beginRemoveRows({}, rows, old - 1);
            m_cells.resize(static_cast<std::size_t>(rows));
            endRemoveRows();
        }
    }

    void SetColumnCount(int cols)
    {
        const int old = m_cols;
        if (cols == old)
            return;
        if (cols > old)
            beginInsertColumns({}, old, cols - 1);
        else
            beginRemoveColumns({}, cols, old - 1);
        m_cols = cols;
        for (std::vector<CELL>& row : m_cells)
            row.resize(static_cast<std::size_t>(cols));
        if (cols > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    void InsertRow(int row)
    {
        beginInsertRows({}, row, row);
        m_cells.emplace(m_cells.begin() + row, static_cast<std::size_t>(m_cols));
        endInsertRows();
    }

    void RemoveRow(int row)
    {
        beginRemoveRows({}, row, row);
        m_cells.erase(m_cells.begin() + row);
        endRemoveRows();
    }

    void ClearCells()
    {
        for (std::vector<CELL>& row : m_cells)
            for (CELL& cell : row)
                cell = CELL();
    }

    void Announce(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {})
    {
        emit dataChanged(topLeft, bottomRight, roles);
    }

private:
    // The cells share one brush per colour: a page colours thousands of
    // cells with a few colours.
    const QBrush& Brush(std::uint32_t bgr) const
    {
        for (const auto& [colour, brush] : m_brushes)
            if (colour == bgr)
                return brush;
        m_brushes.emplace_back(bgr, QBrush(FromBgr(bgr)));
        return m_brushes.back().second;
    }

    CMSHFlexGrid* m_grid;
    std::vector<std::vector<CELL>> m_cells;
    int m_cols = 0;
    mutable std::deque<std::pair<std::uint32_t, QBrush>> m_brushes;
};

// Paints the cells (CTextCellDelegate): column alignment, fixed cells in the
// button colour and never selected.
class CFlexGridDelegate : public CTextCellDelegate
{
public:
    explicit CFlexGridDelegate(CMSHFlexGrid* grid) : CTextCellDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int col = index.column();
        const bool fixed = index.row() < m_grid->m_fixedRows || col < m_grid->m_fixedCols;
        int alignment = m_grid->ColAlignment(col);
        if (fixed && m_grid->FixedAlignment(col) >= 0)
            alignment = m_grid->FixedAlignment(col);
        option->displayAlignment = ToQtAlignment(alignment, option->text);
        if (fixed) {
            option->state &= ~QStyle::State_Selected;
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = option->palette.button();
        } else if (m_grid->testAttribute(Qt::WA_StyleSheet) && option->backgroundBrush.style() == Qt::SolidPattern &&
                   option->backgroundBrush.color() == QColor(Qt::white)) {
            // White is the pages' plain cell; under a style sheet the plain
            // cells show the sheet's table colour, all alike.
            option->backgroundBrush = QBrush();
        }
    }

private:
    CMSHFlexGrid* m_grid;
};

// The corner between the two margins: the cells both fixed.
class CFlexGridCorner : public QWidget
{
public:
    explicit CFlexGridCorner(CMSHFlexGrid* grid) : QWidget(grid), m_grid(grid) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_grid->PaintFixedCells(painter, CMSHFlexGrid::FixedArea::Corner, event->rect());
    }

private:
    CMSHFlexGrid* m_grid;
};

CMSHFlexGrid::CMSHFlexGrid(QWidget* parent) : QTableView(parent)
{
    // The view's own headers are the margins: the grid paints them (see
    // eventFilter) and sets their size.
    m_model = new CFlexGridModel(this);
    // A new grid: two rows and two columns, the first of each fixed. The
    // model holds them before the view sees it, and the fixed layout is
    // made once below, not once per count.
    m_model->SetRowCount(2);
    m_model->SetColumnCount(2);
    m_rowTwips.assign(2, -1);
    m_colTwips.assign(2, -1);
    m_colTitlePixels.assign(2, 0);
    m_colAlign.assign(2, flexAlignGeneral);
    m_fixedAlign.assign(2, -1);
    m_fixedRows = 1;
    m_fixedCols = 1;
    setModel(m_model);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionsClickable(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    horizontalHeader()->setDefaultSectionSize(kDefaultColPixels);
    verticalHeader()->setDefaultSectionSize(kDefaultRowPixels);
    setItemDelegate(new CFlexGridDelegate(this));

    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { OnRowsInserted(first, last); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { OnRowsRemoved(first, last); });
    connect(model(), &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { OnColumnsInserted(first, last); });
    connect(model(), &QAbstractItemModel::columnsRemoved, this,
            [this](const QModelIndex&, int first, int last) { OnColumnsRemoved(first, last); });

    // The margins show the fixed cells: they repaint when a fixed cell
    // changes (a header repaints on its own only for its sections).
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&) {
                if (topLeft.row() < m_fixedRows || topLeft.column() < m_fixedCols)
                    UpdateFixedAreas();
            });
    m_corner = new CFlexGridCorner(this);
    for (QWidget* area : FixedAreaWidgets())
        area->installEventFilter(this);
    viewport()->installEventFilter(this);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { EmitScroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { EmitScroll(); });

    ApplyFixedLayout();
    SetCurrentCell(1, 1);
    m_lastTop = TopRow();
    m_lastLeft = LeftCol();
}

CMSHFlexGrid::~CMSHFlexGrid()
{
    // Deleting the parts sends events through this grid's filter and the
    // model's signals, which must never reach a grid already half gone.
    viewport()->removeEventFilter(this);
    for (QWidget* area : FixedAreaWidgets())
        area->removeEventFilter(this);
    disconnect(model(), nullptr, this, nullptr);
    delete std::exchange(m_corner, nullptr);
}

// ---- Units and colours ----

int CMSHFlexGrid::TwipsToPixels(int twips, int dpi)
{
    if (twips <= 0 || dpi <= 0)
        return 0;
    return static_cast<int>((static_cast<long long>(twips) * dpi + kTwipsPerInch / 2) / kTwipsPerInch);
}

int CMSHFlexGrid::PixelsToTwips(int pixels, int dpi)
{
    if (dpi <= 0)
        return 0;
    const long long product = static_cast<long long>(pixels) * kTwipsPerInch;
    // Rounded up (towards plus infinity), so that truncating back gives pixels.
    long long twips = product / dpi;
    if (product % dpi != 0 && product > 0)
        ++twips;
    return static_cast<int>(twips);
}

bool CMSHFlexGrid::IsReadOnlyColor(std::uint32_t bgr)
{
    return std::find(std::begin(kReadOnlyColors), std::end(kReadOnlyColors), bgr) != std::end(kReadOnlyColors);
}

int CMSHFlexGrid::DpiX() const
{
    return logicalDpiX() > 0 ? logicalDpiX() : 96;
}

int CMSHFlexGrid::DpiY() const
{
    return logicalDpiY() > 0 ? logicalDpiY() : 96;
}

// ---- Counts ----

int CMSHFlexGrid::Rows() const
{
    return m_model->rowCount();
}

void CMSHFlexGrid::SetRows(int rows)
{
    if (rows < 0)
        return;
    const int oldRows = Rows();
    ++m_guard;
    m_model->SetRowCount(rows);
    --m_guard;
    // Rows come and go behind the fixed ones, which change only when the
    // grid had or keeps no more rows than that.
    if (oldRows <= m_fixedRows || rows <= m_fixedRows) {
        m_fixedRows = std::min(m_fixedRows, rows);
        ApplyFixedLayout();
    }
    SyncCurrentCell();
}

int CMSHFlexGrid::Cols() const
{
    return m_model->columnCount();
}

void CMSHFlexGrid::SetCols(int cols)
{
    if (cols < 0)
        return;
    const int oldCols = Cols();
    ++m_guard;
    m_model->SetColumnCount(cols);
    --m_guard;
    if (oldCols <= m_fixedCols || cols <= m_fixedCols) {
        m_fixedCols = std::min(m_fixedCols, cols);
        ApplyFixedLayout();
    }
    SyncCurrentCell();
}

void CMSHFlexGrid::SetFixedRows(int rows)
{
    if (rows < 0 || rows > Rows())
        return;
    // The layout follows every change of counts and sizes, so the same
    // count again has nothing to lay out (pages set it after the new grid's).
    if (rows != m_fixedRows) {
        m_fixedRows = rows;
        ApplyFixedLayout();
        FitTitles();
    }
    SyncCurrentCell();
}

void CMSHFlexGrid::SetFixedCols(int cols)
{
    if (cols < 0 || cols > Cols())
        return;
    // The layout follows every change of counts and sizes, so the same
    // count again has nothing to lay out (pages set it after the new grid's).
    if (cols != m_fixedCols) {
        m_fixedCols = cols;
        ApplyFixedLayout();
    }
    SyncCurrentCell();
}

void CMSHFlexGrid::OnRowsInserted(int first, int last)
{
    m_rowTwips.insert(m_rowTwips.begin() + first, static_cast<std::size_t>(last - first + 1), -1);
    if (m_guard == 0 || first < m_fixedRows)
        ApplyFixedLayout();
}

void CMSHFlexGrid::OnRowsRemoved(int first, int last)
{
    m_rowTwips.erase(m_rowTwips.begin() + first, m_rowTwips.begin() + last + 1);
    if (m_guard == 0 || first < m_fixedRows)
        ApplyFixedLayout();
}

void CMSHFlexGrid::OnColumnsInserted(int first, int last)
{
    const auto count = static_cast<std::size_t>(last - first + 1);
    m_colTwips.insert(m_colTwips.begin() + first, count, -1);
    m_colTitlePixels.insert(m_colTitlePixels.begin() + first, count, 0);
    m_colAlign.insert(m_colAlign.begin() + first, count, flexAlignGeneral);
    m_fixedAlign.insert(m_fixedAlign.begin() + first, count, -1);
    if (m_guard == 0 || first < m_fixedCols)
        ApplyFixedLayout();
}

void CMSHFlexGrid::OnColumnsRemoved(int first, int last)
{
    m_colTwips.erase(m_colTwips.begin() + first, m_colTwips.begin() + last + 1);
    m_colTitlePixels.erase(m_colTitlePixels.begin() + first, m_colTitlePixels.begin() + last + 1);
    m_colAlign.erase(m_colAlign.begin() + first, m_colAlign.begin() + last + 1);
    m_fixedAlign.erase(m_fixedAlign.begin() + first, m_fixedAlign.begin() + last + 1);
    if (m_guard == 0 || first < m_fixedCols)
        ApplyFixedLayout();
}

// ---- Fixed cells ----

// The main view hides the fixed rows and columns (its headers, whose
// sections are its rows and columns, hide them too, so that the margins'
// scrolling parts line up with the main view). Rows and columns are only
// ever added or removed behind the fixed ones, so the first few decide.
void CMSHFlexGrid::ApplyFixedLayout()
{
    const int rowLimit = std::min(Rows(), m_fixedRows + 1);
    for (int r = 0; r < Rows(); ++r) {
        const bool hide = r < m_fixedRows;
        if (r >= rowLimit && !isRowHidden(r))
            break;
        if (isRowHidden(r) != hide)
            setRowHidden(r, hide);
    }
    const int colLimit = std::min(Cols(), m_fixedCols + 1);
    for (int c = 0; c < Cols(); ++c) {
        const bool hide = c < m_fixedCols;
        if (c >= colLimit && !isColumnHidden(c))
            break;
        if (isColumnHidden(c) != hide)
            setColumnHidden(c, hide);
    }

    int fixedHeight = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        fixedHeight += RowPixels(r);
    int fixedWidth = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        fixedWidth += ColPixels(c);
    // The main view keeps room for its headers; that room shows the fixed cells.
    horizontalHeader()->setFixedHeight(fixedHeight);
    horizontalHeader()->setVisible(fixedHeight > 0);
    verticalHeader()->setFixedWidth(fixedWidth);
    verticalHeader()->setVisible(fixedWidth > 0);
    updateGeometries();
    UpdateFixedAreas();
}

void CMSHFlexGrid::PlaceCorner()
{
    if (m_corner == nullptr)
        return;
    const bool shown = horizontalHeader()->isVisible() && verticalHeader()->isVisible();
    if (shown) {
        const QRect area = viewport()->geometry();
        const int width = verticalHeader()->width();
        const int height = horizontalHeader()->height();
        m_corner->setGeometry(area.left() - width, area.top() - height, width, height);
        m_corner->raise();
    }
    m_corner->setVisible(shown);
}

void CMSHFlexGrid::UpdateFixedAreas()
{
    for (QWidget* area : FixedAreaWidgets())
        if (area != nullptr)
            area->update();
}

std::array<QWidget*, 3> CMSHFlexGrid::FixedAreaWidgets() const
{
    return {m_corner, horizontalHeader()->viewport(), verticalHeader()->viewport()};
}

void CMSHFlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    PlaceCorner();
}

void CMSHFlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    UpdateFixedAreas();
}

// The cells of one fixed area: their rows and columns with their places in
// the area. The fixed rows and columns lie from the area's edge on; the
// scrolling ones where the main view shows them.
std::vector<CMSHFlexGrid::FIXED_SPAN> CMSHFlexGrid::FixedSpans(Qt::Orientation orientation, bool fixedPart,
                                                                int extent) const
{
    std::vector<FIXED_SPAN> spans;
    const bool rows = orientation == Qt::Vertical;
    if (fixedPart) {
        int at = 0;
        const int count = rows ? m_fixedRows : m_fixedCols;
        for (int i = 0; i < count && at < extent; ++i) {
            const int size = rows ? RowPixels(i) : ColPixels(i);
            if (size > 0)
                spans.push_back({i, at, size});
            at += size;
        }
        return spans;
    }
    const QHeaderView* header = rows ? verticalHeader() : horizontalHeader();
    for (int visual = header->visualIndexAt(0); visual >= 0 && visual < header->count(); ++visual) {
        const int index = header->logicalIndex(visual);
        if (header->isSectionHidden(index))
            continue;
        const int at = header->sectionViewportPosition(index);
        if (at >= extent)
            break;
        const int size = header->sectionSize(index);
        if (size > 0)
            spans.push_back({index, at, size});
    }
    return spans;
}

void CMSHFlexGrid::PaintFixedCells(QPainter& painter, FixedArea area, const QRect& dirty)
{
    QWidget* widget = area == FixedArea::Corner ? m_corner
                      : area == FixedArea::Top  ? horizontalHeader()->viewport()
                                                : verticalHeader()->viewport();
    const auto rows = FixedSpans(Qt::Vertical, area != FixedArea::Left, widget->height());
    const auto cols = FixedSpans(Qt::Horizontal, area != FixedArea::Top, widget->width());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    const int gridHint = style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this);
    const QPen gridPen(QColor::fromRgba(static_cast<QRgb>(gridHint)), 1, gridStyle());
    QAbstractItemDelegate* const delegate = itemDelegate();
    // Under a style sheet the fixed cells are the grid's headers: they take
    // the sheet's header sections (QHeaderView::section), as any table's
    // headers do.
    QHeaderView* const header = area == FixedArea::Left ? verticalHeader() : horizontalHeader();
    const bool asSections = testAttribute(Qt::WA_StyleSheet);
    // The current cell shows while the grid has the focus, a fixed one too
    // (the row number of a row a page selected whole, a title).
    const bool showsCurrent = hasFocus();
    for (const FIXED_SPAN& row : rows) {
        for (const FIXED_SPAN& col : cols) {
            const QRect cell(col.at, row.at, col.size, row.size);
            if (!cell.intersects(dirty))
                continue;
            // As a table view lays a cell out: the grid lines on its right
            // and bottom edges.
            option.rect = cell.adjusted(0, 0, -1, -1);
            const QModelIndex index = model()->index(row.index, col.index);
            if (asSections)
                PaintSection(*this, painter, *header, option.rect, index);
            else
                delegate->paint(&painter, option, index);
            const QPen before = painter.pen();
            painter.setPen(gridPen);
            painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            painter.setPen(before);
            if (showsCurrent && row.index == m_row && col.index == m_col) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(option);
                focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Item;
                focus.backgroundColor = option.palette.color(QPalette::Button);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
            }
        }
    }
}

void CMSHFlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // A fixed current cell is painted in the margins, which the view does
    // not paint again for the focus.
    if (m_row < m_fixedRows || m_col < m_fixedCols)
        UpdateFixedAreas();
}

void CMSHFlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (m_row < m_fixedRows || m_col < m_fixedCols)
        UpdateFixedAreas();
}

// The cell of a fixed area at a point of it; invalid where no cell lies.
QModelIndex CMSHFlexGrid::FixedCellAt(FixedArea area, QPoint local) const
{
    QWidget* widget = area == FixedArea::Corner ? m_corner
                      : area == FixedArea::Top  ? horizontalHeader()->viewport()
                                                : verticalHeader()->viewport();
    const auto find = [](const std::vector<FIXED_SPAN>& spans, int at) {
        for (const FIXED_SPAN& span : spans)
            if (at >= span.at && at < span.at + span.size)
                return span.index;
        return -1;
    };
    const int row = find(FixedSpans(Qt::Vertical, area != FixedArea::Left, widget->height()), local.y());
    const int col = find(FixedSpans(Qt::Horizontal, area != FixedArea::Top, widget->width()), local.x());
    return row >= 0 && col >= 0 ? model()->index(row, col) : QModelIndex();
}

void CMSHFlexGrid::EnsureLayout()
{
    executeDelayedItemsLayout();
}

// ---- Sizes ----

int CMSHFlexGrid::RowPixels(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rowTwips.size()))
        return 0;
    const int twips = m_rowTwips[static_cast<std::size_t>(row)];
    return twips < 0 ? kDefaultRowPixels : TwipsToPixels(twips, DpiY());
}

int CMSHFlexGrid::CellTextMargin() const
{
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

bool CMSHFlexGrid::CellTextCut(int row, int col) const
{
    const QString text = TextMatrix(row, col);
    const int pixels = TwipsToPixels(ColWidth(col), DpiX());
    if (text.isEmpty() || pixels <= 0)
        return false;
    QFont shown = font();
    const QVariant own = CellData(row, col, Qt::FontRole);
    if (own.canConvert<QFont>())
        shown = qvariant_cast<QFont>(own).resolve(shown);
    // The cell shows its text between a margin each side and its grid line,
    // measured as the cell lays it out.
    return CTextCellDelegate::TextPixels(text, shown) > pixels - 1 - 2 * CellTextMargin();
}

int CMSHFlexGrid::ColPixels(int col) const
{
    if (col < 0 || col >= static_cast<int>(m_colTwips.size()))
        return 0;
    const int twips = m_colTwips[static_cast<std::size_t>(col)];
    const int asked = twips < 0 ? kDefaultColPixels : TwipsToPixels(twips, DpiX());
    // A shown column is never narrower than its title.
    return asked > 0 ? std::max(asked, m_colTitlePixels[static_cast<std::size_t>(col)]) : 0;
}

int CMSHFlexGrid::TitlePixels(int col) const
{
    int widest = 0;
    for (int row = 0; row < m_fixedRows && row < Rows(); ++row) {
        const QString line = TextMatrix(row, col);
        if (line.isEmpty())
            continue;
        QFont shown = font();
        const QVariant own = CellData(row, col, Qt::FontRole);
        if (own.canConvert<QFont>())
            shown = qvariant_cast<QFont>(own).resolve(shown);
        // As CellTextCut measures: the text as a cell lays it out (never a
        // fraction of a pixel short), a margin each side, the grid line.
        widest = std::max(widest, CTextCellDelegate::TextPixels(line, shown) + 1 + 2 * CellTextMargin());
    }
    return widest;
}

void CMSHFlexGrid::FitTitle(int col)
{
    if (col < 0 || col >= static_cast<int>(m_colTitlePixels.size()))
        return;
    const int pixels = TitlePixels(col);
    int& kept = m_colTitlePixels[static_cast<std::size_t>(col)];
    if (kept == pixels)
        return;
    const int before = ColPixels(col);
    kept = pixels;
    if (ColPixels(col) != before)
        ApplyColWidth(col);
}

void CMSHFlexGrid::FitTitles()
{
    for (int col = 0; col < Cols(); ++col)
        FitTitle(col);
}

void CMSHFlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // Another font or style measures the titles anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitTitles();
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_leftDown = false;
        emit SwitchedOff();
    }
}

void CMSHFlexGrid::ApplyRowHeight(int row)
{
    const int pixels = RowPixels(row);
    setRowHeight(row, pixels);
    if (row < m_fixedRows)
        ApplyFixedLayout();
}

void CMSHFlexGrid::ApplyColWidth(int col)
{
    const int pixels = ColPixels(col);
    setColumnWidth(col, pixels);
    if (col < m_fixedCols)
        ApplyFixedLayout();
}

int CMSHFlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    const int twips = m_colTwips[static_cast<std::size_t>(col)];
    const int asked = twips < 0 ? PixelsToTwips(kDefaultColPixels, DpiX()) : twips;
    // Widened to its title: the width it shows.
    const int pixels = ColPixels(col);
    return pixels > TwipsToPixels(asked, DpiX()) ? PixelsToTwips(pixels, DpiX()) : asked;
}

void CMSHFlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols() || twips < -1)
        return;
    m_colTwips[static_cast<std::size_t>(col)] = twips;
    ApplyColWidth(col);
}

int CMSHFlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    const int twips = m_rowTwips[static_cast<std::size_t>(row)];
    return twips < 0 ? PixelsToTwips(kDefaultRowPixels, DpiY()) : twips;
}

void CMSHFlexGrid::SetRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows() || twips < -1)
        return;
    m_rowTwips[static_cast<std::size_t>(row)] = twips;
    ApplyRowHeight(row);
}

// ---- Alignment ----

int CMSHFlexGrid::ColAlignment(int col) const
{
    if (col < 0 || col >= Cols())
        return flexAlignGeneral;
    return m_colAlign[static_cast<std::size_t>(col)];
}

void CMSHFlexGrid::SetColAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols() || alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        return;
    m_colAlign[static_cast<std::size_t>(col)] = alignment;
    viewport()->update();
}

int CMSHFlexGrid::FixedAlignment(int col) const
{
    if (col < 0 || col >= Cols())
        return -1;
    return m_fixedAlign[static_cast<std::size_t>(col)];
}

void CMSHFlexGrid::SetFixedAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols() || alignment < -1 || alignment > flexAlignGeneral)
        return;
    m_fixedAlign[static_cast<std::size_t>(col)] = alignment;
    UpdateFixedAreas();
}

// ---- Texts and cell attributes ----

QString CMSHFlexGrid::TextMatrix(int row, int col) const
{
    const CFlexGridModel::CELL* cell = m_model->At(row, col);
    return cell != nullptr ? cell->text : QString();
}

void CMSHFlexGrid::CellChanged(int row, int col, int role)
{
    if (row < m_fixedRows && (role == Qt::DisplayRole || role == Qt::FontRole))
        FitTitle(col);
    if (!m_redraw) {
        NoteQuietChange(row, col);
        return;
    }
    // The text is both the display and the edit value.
    static const QList<int> kTextRoles{Qt::DisplayRole, Qt::EditRole};
    const QModelIndex index = m_model->index(row, col);
    m_model->Announce(index, index, role == Qt::DisplayRole ? kTextRoles : QList<int>{role});
}

// While painting is off nothing is announced per cell: the changed block is
// announced in one step when painting comes back on (a grid of a thousand
// rows fills in one step instead of one announcement per cell and view).
void CMSHFlexGrid::NoteQuietChange(int row, int col)
{
    if (m_quietRows.first < 0) {
        m_quietRows = {row, row};
        m_quietCols = {col, col};
        return;
    }
    m_quietRows = {std::min(m_quietRows.first, row), std::max(m_quietRows.second, row)};
    m_quietCols = {std::min(m_quietCols.first, col), std::max(m_quietCols.second, col)};
}

void CMSHFlexGrid::AnnounceQuietChanges()
{
    const auto rows = std::exchange(m_quietRows, {-1, -1});
    const auto cols = std::exchange(m_quietCols, {-1, -1});
    // Rows or columns may have gone since: announce what is left of the block.
    const int bottom = std::min(rows.second, Rows() - 1);
    const int right = std::min(cols.second, Cols() - 1);
    if (rows.first < 0 || rows.first > bottom || cols.first > right)
        return;
    m_model->Announce(m_model->index(rows.first, cols.first), m_model->index(bottom, right));
}

void CMSHFlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    CFlexGridModel::CELL* cell = m_model->At(row, col);
    if (cell == nullptr || cell->text == text)
        return;
    cell->text = text;
    CellChanged(row, col, Qt::DisplayRole);
}

QVariant CMSHFlexGrid::CellData(int row, int col, int role) const
{
    const CFlexGridModel::CELL* cell = m_model->At(row, col);
    return cell != nullptr ? m_model->Value(*cell, role) : QVariant();
}

void CMSHFlexGrid::SetCellData(int row, int col, int role, const QVariant& value)
{
    CFlexGridModel::CELL* cell = m_model->At(row, col);
    if (cell == nullptr)
        return;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        SetTextMatrix(row, col, value.isValid() ? value.toString() : QString());
        return;
    case Qt::BackgroundRole: {
        std::uint32_t back = 0;
        if (value.isValid()) {
            const QColor colour = value.canConvert<QBrush>() ? qvariant_cast<QBrush>(value).color()
                                                             : qvariant_cast<QColor>(value);
            back = CFlexGridModel::kHasBack | ToBgr(colour);
        }
        WriteBack(row, col, back);
        return;
    }
    default:
        break;
    }
    if (!value.isValid()) {
        if (!cell->other || cell->other->erase(role) == 0)
            return;
    } else {
        if (!cell->other)
            cell->other = std::make_unique<std::map<int, QVariant>>();
        QVariant& kept = (*cell->other)[role];
        if (kept.isValid() && kept == value)
            return;
        kept = value;
    }
    CellChanged(row, col, role);
}

void CMSHFlexGrid::Clear()
{
    if (Rows() == 0 || Cols() == 0)
        return;
    m_model->ClearCells();
    NoteQuietChange(0, 0);
    NoteQuietChange(Rows() - 1, Cols() - 1);
    if (m_redraw)
        AnnounceQuietChanges();
}

std::uint32_t CMSHFlexGrid::CellBackColor() const
{
    return CellBackColorAt(Row(), Col());
}

void CMSHFlexGrid::SetCellBackColor(std::uint32_t bgr)
{
    SetCellBackColorAt(Row(), Col(), bgr);
}

std::uint32_t CMSHFlexGrid::CellBackColorAt(int row, int col) const
{
    const CFlexGridModel::CELL* cell = m_model->At(row, col);
    return cell != nullptr ? cell->back & 0xFFFFFF : 0;
}

void CMSHFlexGrid::SetCellBackColorAt(int row, int col, std::uint32_t bgr)
{
    WriteBack(row, col, bgr == 0 ? 0 : CFlexGridModel::kHasBack | (bgr & 0xFFFFFF));
}

void CMSHFlexGrid::WriteBack(int row, int col, std::uint32_t back)
{
    CFlexGridModel::CELL* cell = m_model->At(row, col);
    if (cell == nullptr || cell->back == back)
        return;
    cell->back = back;
    CellChanged(row, col, Qt::BackgroundRole);
}

bool CMSHFlexGrid::CellFontBold() const
{
    const QVariant cellFont = CellData(Row(), Col(), Qt::FontRole);
    return cellFont.isValid() && qvariant_cast<QFont>(cellFont).bold();
}

void CMSHFlexGrid::SetCellFontBold(bool bold)
{
    QFont cellFont = font();
    cellFont.setBold(bold);
    SetCellData(Row(), Col(), Qt::FontRole, cellFont);
}

// ---- Current cell and selection ----

int CMSHFlexGrid::Row() const
{
    return std::clamp(m_row, 0, std::max(0, Rows() - 1));
}

int CMSHFlexGrid::Col() const
{
    return std::clamp(m_col, 0, std::max(0, Cols() - 1));
}

int CMSHFlexGrid::RowSel() const
{
    return std::clamp(m_rowSel, 0, std::max(0, Rows() - 1));
}

int CMSHFlexGrid::ColSel() const
{
    return std::clamp(m_colSel, 0, std::max(0, Cols() - 1));
}

void CMSHFlexGrid::SetRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    SetCurrentCell(row, Col());
}

void CMSHFlexGrid::SetCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    SetCurrentCell(Row(), col);
}

void CMSHFlexGrid::SetRowSel(int row)
{
    if (row < 0 || row >= Rows())
        return;
    m_rowSel = row;
    UpdateSelection();
}

void CMSHFlexGrid::SetColSel(int col)
{
    if (col < 0 || col >= Cols())
        return;
    m_colSel = col;
    UpdateSelection();
}

void CMSHFlexGrid::SetCurrentCell(int row, int col)
{
    m_row = row;
    m_col = col;
    m_rowSel = row;
    m_colSel = col;
    SyncCurrentCell();
}

// Points the view's current index at the current cell, without scrolling.
void CMSHFlexGrid::SyncCurrentCell()
{
    m_row = Row();
    m_col = Col();
    m_rowSel = RowSel();
    m_colSel = ColSel();
    ++m_guard;
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    const QModelIndex index = model()->index(m_row, m_col);
    if (selectionModel()->currentIndex() != index)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
    --m_guard;
    UpdateSelection();
    // A fixed current cell (or the one it leaves) is drawn in the margins.
    if (hasFocus())
        UpdateFixedAreas();
}

void CMSHFlexGrid::UpdateSelection()
{
    QItemSelection selection;
    const bool single = m_rowSel == m_row && m_colSel == m_col;
    if (m_highLight && !single && Rows() > 0 && Cols() > 0) {
        const QModelIndex first = model()->index(std::min(Row(), RowSel()), std::min(Col(), ColSel()));
        const QModelIndex last = model()->index(std::max(Row(), RowSel()), std::max(Col(), ColSel()));
        selection.select(first, last);
    }
    if (selectionModel()->selection() != selection)
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CMSHFlexGrid::SetHighLight(bool on)
{
    m_highLight = on;
    UpdateSelection();
}

void CMSHFlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moves made by the keyboard; the grid's own moves are already recorded.
    if (m_guard == 0 && current.isValid()) {
        m_row = m_rowSel = current.row();
        m_col = m_colSel = current.column();
        UpdateSelection();
        if (hasFocus())
            UpdateFixedAreas();
    }
}

// ---- Scrolling ----

int CMSHFlexGrid::TopRow() const
{
    const_cast<CMSHFlexGrid*>(this)->EnsureLayout();
    return std::min(m_fixedRows + verticalScrollBar()->value(), std::max(m_fixedRows, Rows() - 1));
}

void CMSHFlexGrid::SetTopRow(int row)
{
    EnsureLayout();
    verticalScrollBar()->setValue(std::max(0, row - m_fixedRows));
}

int CMSHFlexGrid::LeftCol() const
{
    const_cast<CMSHFlexGrid*>(this)->EnsureLayout();
    return std::min(m_fixedCols + horizontalScrollBar()->value(), std::max(m_fixedCols, Cols() - 1));
}

void CMSHFlexGrid::EmitScroll()
{
    const int top = m_fixedRows + verticalScrollBar()->value();
    const int left = m_fixedCols + horizontalScrollBar()->value();
    if (top == m_lastTop && left == m_lastLeft)
        return;
    m_lastTop = top;
    m_lastLeft = left;
    emit Scroll(top, left);
}

// ---- Positions ----

// A cell's top-left corner in the grid's pixels: a fixed row or column from
// its margin's edge, a scrolling one where the main view shows it.
QPoint CMSHFlexGrid::CellOrigin(int row, int col) const
{
    int x = 0;
    if (col < m_fixedCols) {
        x = verticalHeader()->x();
        for (int c = 0; c < col; ++c)
            x += ColPixels(c);
    } else {
        x = viewport()->x() + columnViewportPosition(col);
    }
    int y = 0;
    if (row < m_fixedRows) {
        y = horizontalHeader()->y();
        for (int r = 0; r < row; ++r)
            y += RowPixels(r);
    } else {
        y = viewport()->y() + rowViewportPosition(row);
    }
    return {x, y};
}

int CMSHFlexGrid::ColumnPixelLeft(int col) const
{
    // Laid out or not (a grid not yet shown): the fixed columns from the
    // frame's inner edge, the scrolling ones after them, less the scroll.
    int x = frameWidth();
    for (int c = 0; c < std::min(col, m_fixedCols); ++c)
        x += ColPixels(c);
    if (col < m_fixedCols)
        return x;
    const QHeaderView* header = horizontalHeader();
    return x + header->sectionPosition(col) - header->offset();
}

std::pair<int, int> CMSHFlexGrid::ScrollingColumnsShown() const
{
    int left = frameWidth();
    for (int c = 0; c < m_fixedCols; ++c)
        left += ColPixels(c);
    int right = width() - frameWidth();
    if (isVisible())
        right = std::min(right, viewport()->geometry().right() + 1);
    else if (verticalScrollBar()->isVisibleTo(this))
        right -= verticalScrollBar()->sizeHint().width();
    return {left, std::max(left, right)};
}

int CMSHFlexGrid::CellLeft() const
{
    const_cast<CMSHFlexGrid*>(this)->EnsureLayout();
    return PixelsToTwips(CellOrigin(Row(), Col()).x(), DpiX());
}

int CMSHFlexGrid::CellTop() const
{
    const_cast<CMSHFlexGrid*>(this)->EnsureLayout();
    return PixelsToTwips(CellOrigin(Row(), Col()).y(), DpiY());
}

// ---- Painting ----

void CMSHFlexGrid::SetRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    if (on)
        AnnounceQuietChanges();
    setUpdatesEnabled(on);
    if (on) {
        viewport()->update();
        UpdateFixedAreas();
    }
}

// ---- Rows ----

bool CMSHFlexGrid::AddItem(const QString& itemText, int index)
{
    if (index == -1)
        index = Rows();
    if (index < m_fixedRows || index > Rows())
        return false;
    ++m_guard;
    m_model->InsertRow(index);
    --m_guard;
    const QStringList texts = itemText.split(u'\t');
    for (int c = 0; c < Cols() && c < texts.size(); ++c)
        SetTextMatrix(index, c, texts[c]);
    SyncCurrentCell();
    return true;
}

bool CMSHFlexGrid::RemoveItem(int index)
{
    if (index < m_fixedRows || index >= Rows())
        return false;
    ++m_guard;
    m_model->RemoveRow(index);
    --m_guard;
    SyncCurrentCell();
    return true;
}

// ---- Editing ----

bool CMSHFlexGrid::EditCell()
{
    const int row = Row();
    const int col = Col();
    if (!isEnabled())
        return false;
    if (row < m_fixedRows || col < m_fixedCols || row >= Rows() || col >= Cols())
        return false;
    if (IsReadOnlyColor(CellBackColor()))
        return false;
    EnsureLayout();
    scrollTo(model()->index(row, col), QAbstractItemView::EnsureVisible);
    static const QMetaMethod requested = QMetaMethod::fromSignal(&CMSHFlexGrid::CellEditRequested);
    if (isSignalConnected(requested))
        emit CellEditRequested(row, col);
    else
        emit Click(row, col);  // the page opens its editors on a click only
    return true;
}

void CMSHFlexGrid::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier && (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The current cell's editor, as a click on the cell opens it.
        if (EditCell()) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// ---- Mouse ----

// The part of the grid an event went to: the main view's cells or one of the
// fixed areas; nullopt for anything else.
std::optional<CMSHFlexGrid::FixedArea> CMSHFlexGrid::AreaOf(QObject* object) const
{
    if (object == viewport())
        return FixedArea::None;
    if (object == m_corner && m_corner != nullptr)
        return FixedArea::Corner;
    if (object == horizontalHeader()->viewport())
        return FixedArea::Top;
    if (object == verticalHeader()->viewport())
        return FixedArea::Left;
    return std::nullopt;
}

QModelIndex CMSHFlexGrid::CellAt(FixedArea area, QPoint local) const
{
    return area == FixedArea::None ? indexAt(local) : FixedCellAt(area, local);
}

bool CMSHFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    const std::optional<FixedArea> part = AreaOf(watched);
    if (!part)
        return QTableView::eventFilter(watched, event);
    const FixedArea area = *part;
    QWidget* widget = static_cast<QWidget*>(watched);
    // A grid switched off takes no click, no double click and no turn of
    // the wheel (its parts see them before the toolkit drops them).
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            m_leftDown = false;
            event->ignore();
            return true;
        default:
            break;
        }
    }
    switch (event->type()) {
    case QEvent::Paint:
        // The margins show the fixed cells in place of the headers' sections.
        if (area == FixedArea::Top || area == FixedArea::Left) {
            QPainter painter(widget);
            PaintFixedCells(painter, area, static_cast<QPaintEvent*>(event)->rect());
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        HandlePress(area, widget, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        HandleDoubleClick(area, widget, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        if (!m_leftDown)
            break;
        HandleMove(area, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        HandleRelease(widget, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::ToolTip: {
        // A cell whose text is cut shows it whole as a tooltip.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = CellAt(area, help->pos());
        if (index.isValid() && CellTextCut(index.row(), index.column())) {
            QToolTip::showText(help->globalPos(), TextMatrix(index.row(), index.column()), widget);
            return true;
        }
        if (area != FixedArea::None) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::Wheel:
        if (area != FixedArea::None) {
            // The wheel over the fixed cells scrolls the grid as anywhere else.
            const auto* wheel = static_cast<QWheelEvent*>(event);
            QWheelEvent copy(viewport()->mapFrom(this, widget->mapTo(this, wheel->position().toPoint())),
                             wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                             wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(viewport(), &copy);
            return true;
        }
        break;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

void CMSHFlexGrid::HandlePress(FixedArea area, QWidget* widget, QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    const QModelIndex index = CellAt(area, local);
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        m_afterDoubleClick = false;
        if (index.isValid()) {
            if ((event->modifiers() & Qt::ShiftModifier) != 0) {
                HandleMove(area, event);
            } else {
                SetCurrentCell(index.row(), index.column());
                // A press on a row number selects the whole row.
                if (index.column() < m_fixedCols && index.row() >= m_fixedRows) {
                    m_colSel = Cols() - 1;
                    UpdateSelection();
                }
            }
        }
    }
    emit MouseDown(event->button(), event->modifiers(), widget->mapTo(this, local));
}

// Extends the selection from the current cell to the cell under the pointer.
void CMSHFlexGrid::HandleMove(FixedArea area, QMouseEvent* event)
{
    const QModelIndex index = CellAt(area, event->position().toPoint());
    if (!index.isValid())
        return;
    m_rowSel = index.row();
    m_colSel = Col() < m_fixedCols ? Cols() - 1 : index.column();
    UpdateSelection();
}

void CMSHFlexGrid::HandleRelease(QWidget* area, QMouseEvent* event)
{
    emit MouseUp(event->button(), event->modifiers(), area->mapTo(this, event->position().toPoint()));
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = m_leftDown && !m_afterDoubleClick;
    m_leftDown = false;
    m_afterDoubleClick = false;
    if (click)
        emit Click(Row(), Col());
}

void CMSHFlexGrid::HandleDoubleClick(FixedArea area, QWidget* widget, QMouseEvent* event)
{
    // The second press of a double click: a press first, then the double click.
    HandlePress(area, widget, event);
    if (event->button() != Qt::LeftButton)
        return;
    m_afterDoubleClick = true;
    emit DblClick(Row(), Col());
}
