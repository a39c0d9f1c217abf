// The text search of the list pages: filter layout, matching, the grid
// rebuild, the row filter and the list and channel-table searches.
#include "common/controls/GridFind.h"

#include "common/controls/EntryList.h"

#include "common/BaseUtil.h"
#include "common/Globals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

struct RECORD
{
    QString name;
    QString alias;
    QString number;  // empty: the slot is not in use
};

// Six slots; slot 1 is not in use, slots 3 and 4 carry numbers the search
// must ignore, slot 5 the highest number that counts.
const std::vector<RECORD> kRecords = {
    {"Alpha", "xABy", "1"},
    {"Bravo", "cab", ""},
    {"Charlie", "ab", "3"},
    {"Delta", "zab", "0"},
    {"Echo", "AB", "99"},
    {"Foxtrot", "b a", "6"},
};

class GridFindTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/gridfind_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_savedAppDir = g_AppDir;
        m_savedOffset = g_LangOffset;
        m_savedSubType = g_byRadioSubType;
        g_AppDir = Wide(m_dir);
        g_LangOffset = 200000;
        ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(AppFilePath(u"language(005).sys"),
                                                    u"[language]\r\n290053=Search\r\n190053=\u641C\u7D22\r\n"));

        m_page = std::make_unique<QWidget>();
        m_page->resize(800, 500);
        m_grid = new CMSHFlexGrid(m_page.get());
        m_grid->setGeometry(30, 80, 700, 300);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void TearDown() override
    {
        m_page.reset();
        g_AppDir = m_savedAppDir;
        g_LangOffset = m_savedOffset;
        g_byRadioSubType = m_savedSubType;
        const std::string cmd = "rm -rf '" + m_dir + "'";
        [[maybe_unused]] int rc = std::system(cmd.c_str());
    }

    // Grid columns: row number, name, alias, a narrow column, the hidden
    // record number.
    // The height a page gives its rows (not the grid's own).
    static constexpr int kPageRowTwips = 345;

    void LayOutGrid()
    {
        m_grid->SetCols(5);
        m_grid->SetRows(1);
        const int widths[] = {600, 1500, 6750, 300, 0};
        for (int c = 0; c < 5; ++c)
            m_grid->SetColWidth(c, widths[c]);
    }

    // Data columns 0 name, 1 alias, 2 narrow, 3 number.
    static QString GridCell(int record, int column)
    {
        const RECORD& rec = kRecords.at(static_cast<std::size_t>(record));
        switch (column) {
        case 0: return rec.name;
        case 1: return rec.alias;
        case 2: return "-";
        default: return rec.number;
        }
    }

    // Data columns 0 name, 1 number.
    static QString ListCell(int record, int column)
    {
        const RECORD& rec = kRecords.at(static_cast<std::size_t>(record));
        return column == 0 ? rec.name : rec.number;
    }

    void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    std::vector<QString> GridColumn(int col) const
    {
        std::vector<QString> texts;
        for (int r = 1; r < m_grid->Rows(); ++r)
            texts.push_back(m_grid->TextMatrix(r, col));
        return texts;
    }

    std::vector<std::pair<QString, int>> ListEntries(const CEntryList& list) const
    {
        std::vector<std::pair<QString, int>> entries;
        for (int i = 0; i < list.Count(); ++i)
            entries.emplace_back(list.Text(i), list.Data(i));
        return entries;
    }

    std::string m_dir;
    std::u16string m_savedAppDir;
    int m_savedOffset = 0;
    std::uint8_t m_savedSubType = 0;
    std::unique_ptr<QWidget> m_page;
    CMSHFlexGrid* m_grid = nullptr;
};

using Texts = std::vector<QString>;
using ListEntryList = std::vector<std::pair<QString, int>>;

TEST_F(GridFindTest, MatchingIgnoresCaseAndOuterBlanks)
{
    struct Case { const char* filter; const char* cell; bool match; };
    const Case cases[] = {
        {"ab", "xABy", true}, {"  ab  ", "xABy", true}, {"\tAB\t", "xaby", true},
        {"a b", "xABy", false}, {"", "anything", true}, {"   ", "", true},
        {"abc", "xABy", false}, {"xaby", "xABy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.filter << "' in '" << c.cell << "'");
        EXPECT_EQ(CGridFind::Matches(QString(c.filter).trimmed().toLower(), c.cell), c.match);
    }
}

TEST_F(GridFindTest, NewFinderHasNothingAttached)
{
    CGridFind finder;
    for (std::uint8_t flag : finder.m_matched)
        ASSERT_EQ(flag, 0xFF);
    EXPECT_EQ(finder.FilterCount(), 0);
    EXPECT_EQ(finder.FilterEdit(0), nullptr);
    EXPECT_EQ(finder.Caption(), nullptr);
    finder.OnFilterTextChanged();  // nothing attached: nothing happens
    EXPECT_FALSE(finder.AttachToGrid(nullptr, m_grid, 2, 6, GridCell));
    EXPECT_FALSE(finder.AttachToGrid(m_page.get(), nullptr, 2, 6, GridCell));
}

// Where the grid shows column col, left and right edge (exclusive) in the
// page's coordinates, as its header lays it out; clipped to the part of the
// grid that shows the scrolling columns.
std::pair<int, int> ShownColumn(const CMSHFlexGrid* grid, const QWidget* page, int col)
{
    const QHeaderView* header = grid->horizontalHeader();
    const int left = header->viewport()->mapTo(page, QPoint(header->sectionViewportPosition(col), 0)).x();
    const int shownLeft = grid->viewport()->mapTo(page, QPoint(0, 0)).x();
    const int shownRight = shownLeft + grid->viewport()->width();
    return {std::max(left, shownLeft), std::min(left + header->sectionSize(col), shownRight)};
}

// Each edit lies 26 pixels above the grid, 20 high, over the part of its
// column the grid shows, a margin of 1% of the column's width (1..5 pixels)
// inside it; a column of 25 pixels or less has its edit hidden. The edits
// follow their columns as the grid scrolls sideways, a column widens and
// the grid moves.
TEST_F(GridFindTest, FilterEditsLieAboveTheirColumns)
{
    LayOutGrid();
    CGridFind finder;
    ASSERT_TRUE(finder.AttachToGrid(m_page.get(), m_grid, 2, 6, GridCell));
    EXPECT_EQ(finder.Columns(), 5);
    ASSERT_EQ(finder.FilterCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = finder.FilterEdit(i);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(m_page->isAncestorOf(edit));
        EXPECT_EQ(edit->objectName(), QString::number(30000 + i));
    }
    // What the page shows of each edit (the strip its parent clips it to):
    // over the part of its column the grid shows, inside the margins;
    // nothing of it when its column scrolled away or is too narrow.
    const auto check = [&](const char* when, std::vector<bool> seenWanted) {
        SCOPED_TRACE(when);
        const int top = m_grid->y() - 26;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            QLineEdit* edit = finder.FilterEdit(i);
            const QRect box(edit->mapTo(m_page.get(), QPoint(0, 0)), edit->size());
            QWidget* holder = edit->parentWidget();
            const QRect clip = holder == m_page.get() ? box : QRect(holder->mapTo(m_page.get(), QPoint(0, 0)), holder->size());
            const QRect seen = edit->isVisible() ? box.intersected(clip) : QRect();
            EXPECT_EQ(!seen.isEmpty(), seenWanted[static_cast<std::size_t>(i)]);
            if (seen.isEmpty())
                continue;
            const CGridFind::FILTER_RECT rect = finder.FilterRect(i);
            EXPECT_EQ(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), box);
            const int width = m_grid->horizontalHeader()->sectionSize(i + 1);
            const int margin = std::clamp(width / 100, 1, 5);
            const auto [left, right] = ShownColumn(m_grid, m_page.get(), i + 1);
            EXPECT_EQ(seen.top(), top);
            EXPECT_EQ(seen.height(), 20);
            EXPECT_GE(seen.left(), left);
            EXPECT_LE(seen.right() + 1, right);
            EXPECT_LE(seen.left(), left + margin);
            EXPECT_GE(seen.right() + 1, right - margin);
        }
    };
    check("as attached", {true, true, false, false});
    QLabel* caption = finder.Caption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->objectName(), "65535");
    EXPECT_EQ(caption->text(), "Search");
    EXPECT_EQ(caption->geometry(),
              QRect(finder.FilterEdit(0)->mapTo(m_page.get(), QPoint(0, 0)).x() - 52, m_grid->y() - 21, 50, 20));
    EXPECT_TRUE(caption->alignment() & Qt::AlignRight);
    EXPECT_TRUE(caption->isVisible());

    // Narrower than its columns, the grid scrolls one column sideways: the
    // first edit goes with its column, the second follows its own.
    m_grid->resize(300, 300);
    QApplication::processEvents();
    check("narrow", {true, true, false, false});
    ASSERT_GT(m_grid->horizontalScrollBar()->maximum(), 0);
    m_grid->horizontalScrollBar()->setValue(1);
    QApplication::processEvents();
    check("scrolled", {false, true, false, false});
    // Tab into the first edit: the grid scrolls back to its column.
    finder.FilterEdit(0)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(m_grid->horizontalScrollBar()->value(), 0);
    check("its edit taken by Tab", {true, true, false, false});
    m_grid->horizontalScrollBar()->setValue(1);
    QApplication::processEvents();
    EXPECT_EQ(caption->geometry(),
              QRect(m_grid->viewport()->mapTo(m_page.get(), QPoint(0, 0)).x() + 1 - 52, m_grid->y() - 21, 50, 20))
        << "the caption stays where the first edit starts unscrolled";
    m_grid->horizontalScrollBar()->setValue(0);
    // A column widened, the grid moved and made wide again.
    m_grid->SetColWidth(1, 3000);
    m_grid->setGeometry(60, 120, 700, 300);
    QApplication::processEvents();
    check("widened and moved", {true, true, false, false});
    EXPECT_GT(finder.FilterEdit(1)->mapTo(m_page.get(), QPoint(0, 0)).x(), 60 + 200) << "the second edit moved right";
}

TEST_F(GridFindTest, TheEditsGoWithTheFinder)
{
    LayOutGrid();
    auto finder = std::make_unique<CGridFind>();
    ASSERT_TRUE(finder->AttachToGrid(m_page.get(), m_grid, 2, 6, GridCell));
    // Attaching again replaces the edits.
    ASSERT_TRUE(finder->AttachToGrid(m_page.get(), m_grid, 2, 6, GridCell));
    EXPECT_EQ(m_page->findChildren<QLineEdit*>().size(), 4);
    EXPECT_EQ(m_page->findChildren<QLabel*>().size(), 1);
    finder.reset();
    EXPECT_TRUE(m_page->findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(m_page->findChildren<QLabel*>().isEmpty());
}

// A filter hides rows and changes no number: each row found keeps the
// number it has in the whole list (the record's place among the records
// listed, in slot order: Alpha 1, Charlie 2, Foxtrot 3).
TEST_F(GridFindTest, GridSearchListsTheMatchingRecordsWithTheirNumbers)
{
    LayOutGrid();
    CGridFind finder;
    ASSERT_TRUE(finder.AttachToGrid(m_page.get(), m_grid, 2, 6, GridCell));
    QObject::connect(&finder, &CGridFind::FilterTextChanged, &finder, &CGridFind::OnFilterTextChanged);
    QLineEdit* name = finder.FilterEdit(0);
    QLineEdit* alias = finder.FilterEdit(1);

    // The page lists its rows first, at its own row height.
    m_grid->SetRows(3);
    for (int r = 1; r < 3; ++r)
        m_grid->SetRowHeight(r, kPageRowTwips);
    std::vector<int> widthsShown;
    for (int c = 0; c < 5; ++c)
        widthsShown.push_back(m_grid->ColumnPixelWidth(c));
    // All filters empty: every record whose number counts, in slot order.
    finder.OnFilterTextChanged();
    EXPECT_EQ(GridColumn(1), (Texts{"Alpha", "Charlie", "Foxtrot"}));
    EXPECT_EQ(GridColumn(0), (Texts{"1", "2", "3"}));
    EXPECT_EQ(GridColumn(4), (Texts{"1", "3", "6"}));
    const std::uint8_t expectedFlags[] = {1, 0, 1, 0, 0, 1};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(finder.m_matched[static_cast<std::size_t>(r)], expectedFlags[r]) << r;

    struct Case { const char* name; const char* alias; Texts names; Texts numbers; };
    const Case cases[] = {
        {"", "ab", {"Alpha", "Charlie"}, {"1", "2"}},
        {"", "  ab  ", {"Alpha", "Charlie"}, {"1", "2"}},
        {"", "a b", {}, {}},
        {"", "b a", {"Foxtrot"}, {"3"}},
        {"O", "", {"Foxtrot"}, {"3"}},
        {"ch", "AB", {"Charlie"}, {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.name << "', '" << c.alias << "'");
        Type(name, c.name);
        Type(alias, c.alias);
        EXPECT_EQ(GridColumn(1), c.names);
        EXPECT_EQ(GridColumn(0), c.numbers);
        EXPECT_EQ(m_grid->Rows(), static_cast<int>(c.names.size()) + 1);
        // The rows found are as high as the page's rows were, also after a
        // search that found none.
        for (int r = 1; r < m_grid->Rows(); ++r)
            EXPECT_EQ(m_grid->RowHeight(r), kPageRowTwips);
    }
    // A page whose list has its own order answers the numbers: the rows come
    // in that order, each with its number.
    finder.SetRowNumbers([](int slot) { return slot == 0 ? 3 : slot == 2 ? 1 : slot == 5 ? 2 : 0; });
    Type(name, "");
    Type(alias, "b");
    EXPECT_EQ(GridColumn(1), (Texts{"Charlie", "Foxtrot", "Alpha"}));
    EXPECT_EQ(GridColumn(0), (Texts{"1", "2", "3"}));
    Type(alias, "ab");
    EXPECT_EQ(GridColumn(1), (Texts{"Charlie", "Alpha"}));
    EXPECT_EQ(GridColumn(0), (Texts{"1", "3"}));
    finder.SetRowNumbers({});
    // The cells keep their case; the header row keeps its look: no font
    // of its own, no colour, the columns their widths.
    Type(name, "");
    Type(alias, "XAB");
    ASSERT_EQ(m_grid->Rows(), 2);
    EXPECT_EQ(m_grid->TextMatrix(1, 2), "xABy");
    EXPECT_EQ(m_grid->TopRow(), 1);
    for (int c = 0; c < 5; ++c) {
        EXPECT_FALSE(m_grid->CellData(0, c, Qt::FontRole).isValid()) << c;
        EXPECT_EQ(m_grid->CellBackColorAt(0, c), 0u) << c;
        EXPECT_EQ(m_grid->ColumnPixelWidth(c), widthsShown[static_cast<std::size_t>(c)]) << c;
    }
    EXPECT_EQ(m_grid->RowHeight(1), kPageRowTwips);
}

TEST_F(GridFindTest, RowFilterRemovesTheRowsThatDoNotMatch)
{
    LayOutGrid();
    CGridFind finder;
    ASSERT_TRUE(finder.AttachToGridSimple(m_page.get(), m_grid, 2));
    QObject::connect(&finder, &CGridFind::FilterTextChanged, &finder, &CGridFind::FilterGridRows);
    auto fill = [this] {
        m_grid->SetRows(static_cast<int>(kRecords.size()) + 1);
        for (int r = 1; r < m_grid->Rows(); ++r) {
            m_grid->SetTextMatrix(r, 0, QString::number(r));
            m_grid->SetTextMatrix(r, 1, kRecords[static_cast<std::size_t>(r - 1)].name);
            m_grid->SetTextMatrix(r, 2, kRecords[static_cast<std::size_t>(r - 1)].alias);
        }
    };
    struct Case { const char* alias; Texts names; };
    const Case cases[] = {
        {"", {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}},
        {"ab", {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {" A B ", {}},
        {"b a", {"Foxtrot"}},
        {"zab", {"Delta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        fill();
        Type(finder.FilterEdit(1), c.alias);
        if (std::string(c.alias).empty())
            finder.FilterGridRows();
        EXPECT_EQ(GridColumn(1), c.names);
    }
}

TEST_F(GridFindTest, ListSearchLeavesOutMembersAndUncountedNumbers)
{
    QLineEdit filter(m_page.get());
    CEntryList results(m_page.get());
    CEntryList members(m_page.get());
    members.Append({"Charlie", 3});

    CGridFind finder;
    ASSERT_TRUE(finder.AttachToLists(m_page.get(), &filter, &results, &members, 2, 6, ListCell));
    EXPECT_EQ(finder.FilterCount(), 1);
    EXPECT_EQ(finder.FilterEdit(0), &filter);
    QObject::connect(&finder, &CGridFind::FilterTextChanged, &finder, &CGridFind::OnFilterTextChanged);

    filter.show();
    Type(&filter, "a");
    // Charlie is a member already; Delta (0) and Echo (99) do not count.
    EXPECT_EQ(ListEntries(results), (ListEntryList{{"Alpha", 1}}));
    const std::uint8_t expectedFlags[] = {1, 0xFF, 0, 0xFF, 0xFF, 0};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(finder.m_matched[static_cast<std::size_t>(r)], expectedFlags[r]) << r;

    Type(&filter, "  OX ");
    EXPECT_EQ(ListEntries(results), (ListEntryList{{"Foxtrot", 6}}));
    Type(&filter, "");
    EXPECT_EQ(ListEntries(results), (ListEntryList{{"Alpha", 1}, {"Foxtrot", 6}}));

    // The page's own edit stays when the finder goes.
    {
        CGridFind other;
        ASSERT_TRUE(other.AttachToLists(m_page.get(), &filter, &results, nullptr, 2, 6, ListCell));
        other.SearchList();
        EXPECT_EQ(ListEntries(results), (ListEntryList{{"Alpha", 1}, {"Charlie", 3}, {"Foxtrot", 6}}));
    }
    EXPECT_EQ(filter.parentWidget(), m_page.get());
}

TEST_F(GridFindTest, ChannelTableSearchCoversTheSecondTableOnTrunkingModels)
{
    // Table 1: Alpha, Bravo, Charlie (numbers 1..3); table 2: Delta, Echo (1, 2).
    const std::vector<std::vector<RECORD>> tables = {
        {{"Alpha", "", "1"}, {"Bravo", "", "2"}, {"Charlie", "", "3"}},
        {{"Delta", "", "1"}, {"Echo", "", "2"}, {"Unused", "", "7"}},
    };
    auto cell = [&tables](int table, int record, int column) -> QString {
        if (table < 1 || table > 2)
            return QString();
        const RECORD& rec = tables[static_cast<std::size_t>(table - 1)].at(static_cast<std::size_t>(record));
        return column == 0 ? rec.name : rec.number;
    };
    QLineEdit filter(m_page.get());
    CEntryList results(m_page.get());
    CEntryList members(m_page.get());
    members.Append({"Delta", 1 + 8192});

    CGridFind finder;
    ASSERT_TRUE(finder.AttachToChannelLists(m_page.get(), &filter, &results, &members, 3, 3, 0, cell));
    QObject::connect(&finder, &CGridFind::FilterTextChanged, &finder, &CGridFind::OnFilterTextChanged);
    filter.show();

    struct Case { std::uint8_t subType; const char* text; ListEntryList expected; };
    const Case cases[] = {
        {5, "", {{"Alpha", 1}, {"Bravo", 2}, {"Charlie", 3}}},
        {18, "", {{"Alpha", 1}, {"Bravo", 2}, {"Charlie", 3}, {"Echo", 2 + 8192}}},
        {52, "", {{"Alpha", 1}, {"Bravo", 2}, {"Charlie", 3}, {"Echo", 2 + 8192}}},
        {20, "ECH", {{"Echo", 2 + 8192}}},
        {50, "a", {{"Alpha", 1}, {"Bravo", 2}, {"Charlie", 3}}},
        {19, "e", {{"Charlie", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-type " << int(c.subType) << " '" << c.text << "'");
        g_byRadioSubType = c.subType;
        Type(&filter, "x");
        Type(&filter, c.text);
        EXPECT_EQ(ListEntries(results), c.expected);
    }
}

} // namespace
