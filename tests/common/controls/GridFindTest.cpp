// The text search of the list pages: filter layout, matching, the grid
// rebuild, the row filter and the list and channel-table searches.
#include "common/controls/GridFind.h"

#include "common/controls/EntryList.h"

#include "common/BaseUtil.h"
#include "common/Globals.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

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

TEST_F(GridFindTest, FilterEditsLieAboveTheirColumns)
{
    LayOutGrid();
    CGridFind finder;
    ASSERT_TRUE(finder.AttachToGrid(m_page.get(), m_grid, 2, 6, GridCell));
    EXPECT_EQ(finder.Columns(), 5);
    ASSERT_EQ(finder.FilterCount(), 4);

    // top = 80 - 26; a column of 25 pixels or less gets an empty edit.
    struct Case { int left; int right; bool visible; };
    const Case cases[] = {{71, 169, true}, {174, 617, true}, {624, 622, false}, {644, 642, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CGridFind::FILTER_RECT rect = finder.FilterRect(i);
        EXPECT_EQ(rect.left, cases[i].left);
        EXPECT_EQ(rect.right, cases[i].right);
        EXPECT_EQ(rect.top, 54);
        EXPECT_EQ(rect.bottom, 74);
        QLineEdit* edit = finder.FilterEdit(i);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->parentWidget(), m_page.get());
        EXPECT_EQ(edit->objectName(), QString::number(30000 + i));
        EXPECT_EQ(edit->isVisible(), cases[i].visible);
        if (cases[i].visible)
            EXPECT_EQ(edit->geometry(), QRect(cases[i].left, 54, cases[i].right - cases[i].left, 20));
    }
    QLabel* caption = finder.Caption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->objectName(), "65535");
    EXPECT_EQ(caption->text(), "Search");
    EXPECT_EQ(caption->geometry(), QRect(71 - 52, 59, 50, 20));
    EXPECT_TRUE(caption->alignment() & Qt::AlignRight);
    EXPECT_TRUE(caption->isVisible());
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

TEST_F(GridFindTest, GridSearchListsTheMatchingRecordsRenumbered)
{
    LayOutGrid();
    CGridFind finder;
    ASSERT_TRUE(finder.AttachToGrid(m_page.get(), m_grid, 2, 6, GridCell));
    QObject::connect(&finder, &CGridFind::FilterTextChanged, &finder, &CGridFind::OnFilterTextChanged);
    QLineEdit* name = finder.FilterEdit(0);
    QLineEdit* alias = finder.FilterEdit(1);

    // All filters empty: every record whose number counts, in slot order.
    finder.OnFilterTextChanged();
    EXPECT_EQ(GridColumn(1), (Texts{"Alpha", "Charlie", "Foxtrot"}));
    EXPECT_EQ(GridColumn(0), (Texts{"1", "2", "3"}));
    EXPECT_EQ(GridColumn(4), (Texts{"1", "3", "6"}));
    const std::uint8_t expectedFlags[] = {1, 0, 1, 0, 0, 1};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(finder.m_matched[static_cast<std::size_t>(r)], expectedFlags[r]) << r;

    struct Case { const char* name; const char* alias; Texts names; };
    const Case cases[] = {
        {"", "ab", {"Alpha", "Charlie"}},
        {"", "  ab  ", {"Alpha", "Charlie"}},
        {"", "a b", {}},
        {"", "b a", {"Foxtrot"}},
        {"O", "", {"Foxtrot"}},
        {"ch", "AB", {"Charlie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.name << "', '" << c.alias << "'");
        Type(name, c.name);
        Type(alias, c.alias);
        EXPECT_EQ(GridColumn(1), c.names);
        EXPECT_EQ(m_grid->Rows(), static_cast<int>(c.names.size()) + 1);
        for (int r = 1; r < m_grid->Rows(); ++r) {
            EXPECT_EQ(m_grid->TextMatrix(r, 0), QString::number(r));
            EXPECT_EQ(m_grid->RowHeight(r), 320);
        }
    }
    // The cells keep their case; the header row is bold on the button colour.
    Type(name, "");
    Type(alias, "XAB");
    ASSERT_EQ(m_grid->Rows(), 2);
    EXPECT_EQ(m_grid->TextMatrix(1, 2), "xABy");
    EXPECT_EQ(m_grid->TopRow(), 1);
    const QColor face = m_grid->palette().color(QPalette::Button);
    const std::uint32_t faceBgr = static_cast<std::uint32_t>(face.red() | (face.green() << 8) | (face.blue() << 16));
    for (int c = 0; c < 5; ++c) {
        m_grid->SetRow(0);
        m_grid->SetCol(c);
        EXPECT_TRUE(m_grid->CellFontBold()) << c;
        EXPECT_EQ(m_grid->CellBackColor(), faceBgr) << c;
    }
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
