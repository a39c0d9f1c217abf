// The text search of the list pages.
#include "common/controls/GridFind.h"

#include "common/Base.h"
#include "common/Globals.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {


// Brings a filter into the form Matches expects: lower-case, without outer blanks. A filter of
// blanks alone becomes empty and so lets every cell through.
QString Prepare(const QString& text)
{
    return text.trimmed().toLower();
}

} // namespace

CGridFind::CGridFind(QObject* parent) : QObject(parent)
{
    // The searches write 0 or 1, so 0xFF marks a position that no search has judged yet.
    m_matched.fill(0xFF);
}

CGridFind::~CGridFind()
{
    DeleteOwnEdits();
}

// Undoes an attachment before the next one and at destruction. Only edits made by AttachToGrid are
// deleted; a filter edit handed in by a page is just forgotten. The pointers are QPointers, so
// widgets the view has already destroyed read as null and deleting them does nothing.
void CGridFind::DeleteOwnEdits()
{
    if (m_ownEdits)
        for (QPointer<QLineEdit>& edit : m_pFilterEdits)
            delete edit.data();
    // Cleared before the strip goes, so no slot outlives the edits.
    m_pFilterEdits.fill(nullptr);
    m_ownEdits = false;
    delete m_caption.data();
    m_caption = nullptr;
    delete m_strip.data();
    m_strip = nullptr;
}

void CGridFind::WatchFilter(QLineEdit* edit)
{
    // textChanged, unlike textEdited, also fires when code sets the text, so a filter cleared by
    // the program is announced too.
    connect(edit, &QLineEdit::textChanged, this, &CGridFind::FilterTextChanged);
}

QLineEdit* CGridFind::FilterEdit(int index) const
{
    return index >= 0 && index < kMaxFilters ? m_pFilterEdits[static_cast<std::size_t>(index)].data() : nullptr;
}

CGridFind::FILTER_RECT CGridFind::FilterRect(int index) const
{
    return index >= 0 && index < kMaxFilters ? m_filterRects[static_cast<std::size_t>(index)] : FILTER_RECT{};
}

// Expects filter from Prepare; only the cell is lower-cased here. Filter "ab" finds "XAbc", while
// an unprepared "AB" would find nothing.
bool CGridFind::Matches(const QString& filter, const QString& cell)
{
    return filter.isEmpty() || cell.toLower().contains(filter);
}

QString CGridFind::FilterText(int index) const
{
    const QLineEdit* edit = FilterEdit(index);
    return edit != nullptr ? Prepare(edit->text()) : QString();
}

// Answers 0 for anything that is not a whole number: " 12 " gives 12, "12a" gives 0. The searches
// drop numbers below 1, so 0 serves as the failure value.
int CGridFind::ParseNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Compares numbers, not names, so two entries of the same name stay distinct. Without a member
// list nothing counts as chosen.
bool CGridFind::MemberHas(int value) const
{
    if (m_pMemberList == nullptr)
        return false;
    for (int i = 0; i < m_pMemberList->Count(); ++i)
        if (m_pMemberList->Data(i) == value)
            return true;
    return false;
}

// ---- Attaching ----

bool CGridFind::AttachToGrid(QWidget* view, CMSHFlexGrid* grid, int mode, int recordCount, CellCallback getCell)
{
    if (view == nullptr || grid == nullptr)
        return false;
    DeleteOwnEdits();
    m_pView = view;
    m_pGridObject = grid;
    m_nMode = mode;
    // Positions below this count index m_matched, so it must not exceed kMaxRecords.
    m_nRecordCount = std::clamp(recordCount, 0, kMaxRecords);
    m_pfnGetCell = std::move(getCell);

    // Column 0 holds the row number and has no filter, so filter i - 1 belongs to column i: a grid
    // of 5 columns gets 4 filters.
    m_nColumns = std::min(grid->Cols(), kMaxFilters + 1);
    m_nFilters = std::max(0, m_nColumns - 1);
    // The edits of the scrolling columns lie in a strip as wide as the part
    // of the grid that shows those columns: an edit whose column the grid
    // scrolled away lies outside the strip and shows nothing of itself, one
    // half scrolled away shows its half.
    m_strip = new QWidget(view);
    m_strip->setObjectName(QStringLiteral("filterStrip"));
    m_strip->show();
    for (int i = 1; i < m_nColumns; ++i) {
        // Fixed columns do not scroll, so their edits sit on the view itself. A widget made under
        // a visible parent stays hidden until PlaceFilterEdits shows it.
        auto* edit = new QLineEdit(i < grid->FixedCols() ? view : m_strip.data());
        edit->setObjectName(QString::number(kFilterEditId + i - 1));
        edit->setFrame(true);
        // For the FocusIn that makes eventFilter scroll the grid to this edit's column.
        edit->installEventFilter(this);
        m_pFilterEdits[static_cast<std::size_t>(i - 1)] = edit;
        WatchFilter(edit);
    }
    // Must be set before PlaceFilterEdits, which does nothing while the edits are not the object's
    // own.
    m_ownEdits = true;

    if (m_nFilters > 0) {
        m_caption = new QLabel(view);
        m_caption->setObjectName(QString::number(kCaptionId));
        m_caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_caption->setText(QString::fromStdU16String(CBase::GetLangString(TextId::SearchCaption)));
        m_caption->show();
    }
    PlaceFilterEdits();
    // The edits follow their columns: the grid scrolled sideways, a column
    // widened, the grid moved or resized (its scroll bar coming or going).
    if (m_watchedGrid != grid) {
        // Attaching the same grid again keeps its connections, so none is made twice; only a
        // different grid has the old ones taken off.
        if (m_watchedGrid != nullptr) {
            m_watchedGrid->horizontalScrollBar()->disconnect(this);
            m_watchedGrid->horizontalHeader()->disconnect(this);
            m_watchedGrid->removeEventFilter(this);
            m_watchedGrid->viewport()->removeEventFilter(this);
        }
        m_watchedGrid = grid;
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CGridFind::PlaceFilterEdits);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &CGridFind::PlaceFilterEdits);
        connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, &CGridFind::PlaceFilterEdits);
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
    return true;
}

CMSHFlexGrid* CGridFind::Grid() const
{
    // Null after an attachment to lists and once the grid is destroyed; OnFilterTextChanged relies
    // on this to choose its search.
    return qobject_cast<CMSHFlexGrid*>(m_pGridObject.data());
}

bool CGridFind::eventFilter(QObject* watched, QEvent* event)
{
    CMSHFlexGrid* grid = Grid();
    if (event->type() == QEvent::FocusIn && grid != nullptr) {
        // An edit taken by Tab whose column the grid scrolled away: the
        // grid scrolls to it.
        for (int i = 0; i < m_nFilters; ++i)
            if (watched == m_pFilterEdits[static_cast<std::size_t>(i)])
                ShowColumn(i + 1);
    }
    if (grid != nullptr && (watched == grid || watched == grid->viewport())) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            PlaceFilterEdits();
            break;
        default:
            break;
        }
    }
    // The events are only observed here; the base class lets them go on to their widget.
    return QObject::eventFilter(watched, event);
}

// Scrolls sideways until column col shows as fully as the grid allows. Fixed columns are left out
// because scrolling does not move them.
void CGridFind::ShowColumn(int col)
{
    CMSHFlexGrid* grid = Grid();
    if (grid == nullptr || col < grid->FixedCols() || col >= grid->Cols())
        return;
    QScrollBar* bar = grid->horizontalScrollBar();
    const auto [shownLeft, shownRight] = grid->ScrollingColumnsShown();
    // A column wider than the scrolling area can never show whole, so the goal is capped at that
    // area; otherwise the loops would run on to the end of the bar.
    const int want = std::min(grid->ColumnPixelWidth(col), shownRight - shownLeft);
    // The visible part of the column, zero or negative when it lies wholly outside. With the area
    // at 100 to 400, a column at 350 of width 80 shows 400 - 350 = 50.
    const auto shown = [&] {
        const int left = grid->ColumnPixelLeft(col);
        return std::min(left + grid->ColumnPixelWidth(col), shownRight) - std::max(left, shownLeft);
    };
    // The grid scrolls a column at a time: towards the column until it
    // shows as much of it as it can.
    while (shown() < want && grid->ColumnPixelLeft(col) < shownLeft && bar->value() > bar->minimum())
        bar->setValue(bar->value() - 1);
    // Stops as soon as the column's left edge passes the left of the area, since scrolling further
    // would hide more of it.
    while (shown() < want && grid->ColumnPixelLeft(col) >= shownLeft && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
}

// Lays each edit over its column, just above the grid. It runs again on every scroll, resize and
// move, so it works everything out from the grid's present state and keeps nothing from the last
// run.
void CGridFind::PlaceFilterEdits()
{
    CMSHFlexGrid* grid = Grid();
    QWidget* view = m_pView;
    if (grid == nullptr || view == nullptr || !m_ownEdits)
        return;
    // The grid's pixels in the view's coordinates.
    const QPoint origin = view->isAncestorOf(grid) ? grid->mapTo(view, QPoint(0, 0)) : grid->geometry().topLeft();
    // The edits are 20 high, which leaves 6 pixels between them and the grid.
    const int top = origin.y() - 26;
    const auto [shownLeft, shownRight] = grid->ScrollingColumnsShown();
    if (m_strip != nullptr)
        m_strip->setGeometry(origin.x() + shownLeft, top, shownRight - shownLeft, 20);
    for (int i = 1; i < m_nColumns; ++i) {
        QLineEdit* edit = m_pFilterEdits[static_cast<std::size_t>(i - 1)];
        if (edit == nullptr)
            continue;
        int width = grid->ColumnPixelWidth(i);
        // A column of 25 pixels or less has no room for an edit. With width 0 the right edge falls
        // left of the left edge, and the edit is hidden below.
        if (width <= 25)
            width = 0;
        // One percent of the width, cut to whole pixels: 80 gives 0 and so 1, 300 gives 3, 900
        // gives 9 and so 5.
        const int margin = std::clamp(static_cast<int>(width * 0.01), 1, 5);
        const int x = grid->ColumnPixelLeft(i);
        FILTER_RECT& rect = m_filterRects[static_cast<std::size_t>(i - 1)];
        // Kept in the view's coordinates for all columns, also for edits that lie in the strip.
        rect = {origin.x() + x + margin, top, origin.x() + x + width - margin, top + 20};
        // In the strip's coordinates for a scrolling column.
        const QPoint at = edit->parentWidget() == m_strip ? QPoint(x + margin - shownLeft, 0) : QPoint(rect.left, top);
        edit->setGeometry(at.x(), at.y(), std::max(0, rect.right - rect.left), 20);
        edit->setVisible(rect.right > rect.left);
    }
    // The caption at the left of the first column's edit, where it stands
    // while the grid is not scrolled sideways.
    if (m_caption != nullptr && m_nColumns > 1) {
        const int margin = std::clamp(static_cast<int>(grid->ColumnPixelWidth(1) * 0.01), 1, 5);
        // When column 1 scrolls, its left edge already has the scroll offset taken off; adding the
        // offset back keeps the caption still.
        const int unscrolled = grid->ColumnPixelLeft(1) + (grid->FixedCols() <= 1 ? grid->horizontalHeader()->offset() : 0);
        const int firstLeft = origin.x() + unscrolled + margin;
        // 50 wide from 52 to the left, so the caption ends 2 pixels before the edit.
        m_caption->setGeometry(firstLeft - 52, top + 5, 50, 20);
    }
}

bool CGridFind::AttachToGridSimple(QWidget* view, CMSHFlexGrid* grid, int mode)
{
    // Without a cell callback RebuildGrid returns at once; FilterGridRows is the search for this
    // case, as it reads the grid's own texts.
    return AttachToGrid(view, grid, mode, 0, nullptr);
}

bool CGridFind::AttachToLists(QWidget* view, QLineEdit* filter, CEntryList* resultList, CEntryList* memberList,
                              int mode, int recordCount, CellCallback getCell)
{
    if (view == nullptr || filter == nullptr || resultList == nullptr)
        return false;
    DeleteOwnEdits();
    m_pView = view;
    // With no grid object, Grid() answers null and a filter change goes to the list searches.
    m_pGridObject = nullptr;
    m_pResultList = resultList;
    m_pMemberList = memberList;
    m_nMode = mode;
    m_nRecordCount = std::clamp(recordCount, 0, kMaxRecords);
    m_pfnGetCell = std::move(getCell);
    m_nColumns = 1;
    m_nFilters = 1;
    // The page's own edit: m_ownEdits stays false after DeleteOwnEdits, so it is never deleted
    // here.
    m_pFilterEdits[0] = filter;
    WatchFilter(filter);
    return true;
}

bool CGridFind::AttachToChannelLists(QWidget* view, QLineEdit* filter, CEntryList* resultList,
                                     CEntryList* memberList, int tableSize1, int tableSize2, int tableSize3,
                                     ChannelCellCallback getChannelCell)
{
    if (view == nullptr || filter == nullptr || resultList == nullptr)
        return false;
    DeleteOwnEdits();
    m_pView = view;
    m_pGridObject = nullptr;
    m_pResultList = resultList;
    m_pMemberList = memberList;
    // Each table keeps its own size, which bounds both the walk and the numbers accepted from it.
    m_nTableSize = {std::clamp(tableSize1, 0, kMaxRecords), std::clamp(tableSize2, 0, kMaxRecords),
                    std::clamp(tableSize3, 0, kMaxRecords)};
    m_pfnGetChannelCell = std::move(getChannelCell);
    m_nColumns = 1;
    m_nFilters = 1;
    m_pFilterEdits[0] = filter;
    WatchFilter(filter);
    return true;
}

// ---- Searches ----

void CGridFind::OnFilterTextChanged()
{
    // The order decides: a live grid comes first, then the channel tables when their callback is
    // set, then the plain list.
    if (Grid() != nullptr)
        RebuildGrid();
    else if (m_pfnGetChannelCell)
        SearchChannelTables();
    else if (m_pResultList != nullptr)
        SearchList();
}

// Fills the grid anew from the cell callback. Position r supplies a record number in the last
// filter column, and that number less one is the record whose cells are read and matched: a 5 at
// position 0 lists record index 4.
void CGridFind::RebuildGrid()
{
    CMSHFlexGrid* grid = Grid();
    if (grid == nullptr || !m_pfnGetCell || m_nFilters <= 0)
        return;
    std::vector<QString> filters;
    for (int j = 0; j < m_nFilters; ++j)
        filters.push_back(FilterText(j));

    // The former state is put back at the end, so a caller that had already switched redrawing off
    // keeps it off.
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    // A search chooses rows and nothing else: the titles keep their look
    // and the rows found the height the page gave its rows (the last one
    // seen, when a search left none).
    if (grid->Rows() > 1)
        m_nRowTwips = grid->RowHeight(1);
    const int rowTwips = m_nRowTwips;

    m_matched.fill(0);
    grid->SetRows(1);
    // The rows found: their number in the whole list and their cells.
    struct FOUND_DATA
    {
        int number;
        std::vector<QString> cells;
    };
    std::vector<FOUND_DATA> found;
    int listed = 0;
    for (int r = 0; r < m_nRecordCount; ++r) {
        const QString numberText = m_pfnGetCell(r, m_nFilters - 1);
        if (numberText.trimmed().isEmpty())
            continue;
        const int n = ParseNumber(numberText);
        // n - 1 goes back to the callback as an index, so it must lie within the records.
        if (n < 1 || n > m_nRecordCount)
            continue;
        // Counted before the filter is applied, so a row keeps its number: if only the third
        // listed record matches, it shows 3.
        ++listed;
        std::vector<QString> cells(static_cast<std::size_t>(m_nFilters));
        bool match = true;
        // Ends at the first cell that fails. The remaining cells stay empty, which does no harm as
        // the row is then dropped.
        for (int j = 0; j < m_nFilters && match; ++j) {
            cells[static_cast<std::size_t>(j)] = m_pfnGetCell(n - 1, j);
            match = Matches(filters[static_cast<std::size_t>(j)], cells[static_cast<std::size_t>(j)]);
        }
        if (!match)
            continue;
        // Marked by position r, not by record number n.
        m_matched[static_cast<std::size_t>(r)] = 1;
        found.push_back({m_pfnRowNumber ? m_pfnRowNumber(r) : listed, std::move(cells)});
    }
    // In the order of the whole list: a filter leaves out rows, it moves none.
    std::stable_sort(found.begin(), found.end(),
                     [](const FOUND_DATA& a, const FOUND_DATA& b) { return a.number < b.number; });
    grid->SetRows(static_cast<int>(found.size()) + 1);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid->SetRowHeight(row, rowTwips);
        // A row number of 0 or less, which m_pfnRowNumber may give, shows as blank.
        grid->SetTextMatrix(row, 0, found[i].number > 0 ? QString::number(found[i].number) : QString());
        for (int j = 0; j < m_nFilters && j + 1 < grid->Cols(); ++j)
            grid->SetTextMatrix(row, j + 1, found[i].cells[static_cast<std::size_t>(j)]);
    }
    if (grid->Rows() >= 2)
        grid->SetTopRow(1);

    grid->SetRedraw(redraw);
}

// Offers the records whose name holds the filter and that are not yet members. The callback gives
// the name in column 0 and the number in column 1.
void CGridFind::SearchList()
{
    if (m_pResultList == nullptr || !m_pfnGetCell)
        return;
    const QString filter = FilterText(0);
    std::vector<CEntryList::Entry> found;
    for (int b = 0; b < m_nRecordCount; ++b) {
        const QString numberText = m_pfnGetCell(b, 1);
        if (numberText.trimmed().isEmpty())
            continue;
        const int n = ParseNumber(numberText);
        if (n < 1 || n > m_nRecordCount)
            continue;
        // Written only for valid positions; skipped ones keep the mark they had.
        m_matched[static_cast<std::size_t>(b)] = 0;
        const QString name = m_pfnGetCell(n - 1, 0);
        if (!Matches(filter, name) || MemberHas(n))
            continue;
        m_matched[static_cast<std::size_t>(b)] = 1;
        found.push_back({name, n});
    }
    // One replacement of the whole list, also when nothing was found, which empties it.
    m_pResultList->SetEntries(std::move(found));
}

// Like SearchList, but over one or two tables whose finds go into the same result list, the first
// table's before the second's.
void CGridFind::SearchChannelTables()
{
    if (m_pResultList == nullptr || !m_pfnGetChannelCell)
        return;
    const QString filter = FilterText(0);
    std::vector<CEntryList::Entry> found;
    // The second table only on the PDT and DMR Tier III trunking models.
    const std::uint8_t subType = g_byRadioSubType;
    const bool secondTable = subType == 18 || subType == 20 || subType == 50 || subType == 52;
    const int tables = secondTable ? 2 : 1;
    for (int t = 1; t <= tables; ++t) {
        const int size = m_nTableSize[static_cast<std::size_t>(t - 1)];
        for (int b = 0; b < size; ++b) {
            const QString numberText = m_pfnGetChannelCell(t, b, 1);
            if (numberText.trimmed().isEmpty())
                continue;
            const int n = ParseNumber(numberText);
            if (n < 1 || n > size)
                continue;
            m_matched[static_cast<std::size_t>(b)] = 0;
            const QString name = m_pfnGetChannelCell(t, n - 1, 0);
            if (!Matches(filter, name))
                continue;
            // Both tables number from 1, so the offset tells them apart in one list: channel 3 is
            // 3 from the first table and 3 + kSecondTableOffset from the second. The member list
            // must carry the same values for MemberHas to find them.
            const int value = t == 1 ? n : n + kSecondTableOffset;
            if (MemberHas(value))
                continue;
            m_matched[static_cast<std::size_t>(b)] = 1;
            found.push_back({name, value});
        }
    }
    m_pResultList->SetEntries(std::move(found));
}

// Removes the rows that do not match from the grid itself. Removed rows do not come back, so the
// grid has to be filled again before a wider filter can show them.
void CGridFind::FilterGridRows()
{
    CMSHFlexGrid* grid = Grid();
    if (grid == nullptr)
        return;
    std::vector<QString> filters;
    for (int j = 0; j < m_nFilters; ++j)
        filters.push_back(FilterText(j));

    // Taken once before any removal, as Rows() shrinks during the loop; it bounds the visits even
    // if a removal left the row in place.
    const int visits = grid->Rows();
    int row = 1;
    for (int visit = 0; visit < visits && row < grid->Rows(); ++visit) {
        bool match = true;
        for (int j = 0; j < m_nFilters && match; ++j)
            match = Matches(filters[static_cast<std::size_t>(j)], grid->TextMatrix(row, j + 1));
        // After a removal the next row moves up into this index, so row advances only past a row
        // that stays. If row 2 goes, the former row 3 is tested as row 2.
        if (match)
            ++row;
        else
            grid->RemoveItem(row);
    }
    // With the title row alone there is no row 1 to scroll to.
    if (grid->Rows() >= 2)
        grid->SetTopRow(1);
}
