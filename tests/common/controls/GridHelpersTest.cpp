// Combo, list and grid helpers: entries by item data, number and language
// list fills, numbered grid rows, the Tab walk and editor placing.
#include "common/controls/ComboEntries.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// ---- Combo and list boxes ----

class ComboHelpersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/combohelpers_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_savedAppDir = g_AppDir;
        m_savedOffset = g_LangOffset;
        g_AppDir = Wide(m_dir);
        g_LangOffset = 200000;
        ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(
            AppFilePath(u"language(005).sys"),
            u"[language]\r\n"
            u"201000=None\r\n201001=Zone\r\n"
            u"201010=Low|High|\r\n201011=Low|High\r\n201012=0.5|1.0|2.5|\r\n201013=\r\n201014=|x|\r\n"
            u"101000=\u65E0\r\n"));
    }
    void TearDown() override
    {
        g_AppDir = m_savedAppDir;
        g_LangOffset = m_savedOffset;
        const std::string cmd = "rm -rf '" + m_dir + "'";
        [[maybe_unused]] int rc = std::system(cmd.c_str());
    }

    static std::vector<std::pair<QString, int>> EntriesOf(const QComboBox& combo)
    {
        std::vector<std::pair<QString, int>> entries;
        for (int i = 0; i < combo.count(); ++i)
            entries.emplace_back(combo.itemText(i), ComboItemData(&combo, i));
        return entries;
    }

    std::string m_dir;
    std::u16string m_savedAppDir;
    int m_savedOffset = 0;
};

using EntryList = std::vector<std::pair<QString, int>>;

TEST_F(ComboHelpersTest, NumberFills)
{
    QComboBox combo;
    combo.addItem("stale", 99);
    ComboFillNumbers(&combo, 1000, true, 3, 10);
    EXPECT_EQ(EntriesOf(combo), (EntryList{{"None", 0}, {"1", 11}, {"2", 12}, {"3", 13}}));
    ComboFillNumbers(&combo, 1000, false, 3, 10);
    EXPECT_EQ(EntriesOf(combo), (EntryList{{"1", 10}, {"2", 11}, {"3", 12}}));
    ComboFillPrefixedNumbers(&combo, 1000, true, 1001, 2, 0);
    EXPECT_EQ(EntriesOf(combo), (EntryList{{"None", 0}, {"Zone 1", 1}, {"Zone 2", 2}}));
    g_LangOffset = 100000;
    ComboFillNumbers(&combo, 1000, true, 0, 5);
    EXPECT_EQ(EntriesOf(combo), (EntryList{{QString::fromUtf16(u"\u65E0"), 0}}));
}

// A long list goes in as one insertion and reads as entry-by-entry adding
// would give it: the same texts, item data (none without data), and the first
// entry selected once in an empty combo; after existing entries it appends.
TEST_F(ComboHelpersTest, EntriesGoInInOneStepAsAddItemWouldPutThem)
{
    QStringList texts;
    QList<int> data;
    for (int i = 0; i < 1200; ++i) {
        texts << QString("entry %1").arg(i);
        data << 5000 - i;
    }
    QComboBox bulk;
    QComboBox single;
    QSignalSpy inserted(bulk.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy bulkIndex(&bulk, &QComboBox::currentIndexChanged);
    QSignalSpy singleIndex(&single, &QComboBox::currentIndexChanged);
    ComboAppendEntries(&bulk, texts, data);
    for (qsizetype i = 0; i < texts.size(); ++i)
        single.addItem(texts[i], data[i]);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(EntriesOf(bulk), EntriesOf(single));
    EXPECT_EQ(bulk.currentIndex(), 0);
    EXPECT_EQ(bulkIndex.count(), singleIndex.count());
    ComboSelectByData(&bulk, 4000);
    EXPECT_EQ(bulk.currentIndex(), 1000);

    // Without item data, and appended after the entries there are.
    QComboBox plain;
    plain.addItem("first", 7);
    ComboAppendEntries(&plain, {"a", "b"});
    ASSERT_EQ(plain.count(), 3);
    EXPECT_EQ(plain.itemText(2), "b");
    EXPECT_FALSE(plain.itemData(1, kItemDataRole).isValid());
    EXPECT_EQ(plain.currentIndex(), 0);
    ComboAppendEntries(&plain, {});
    ComboAppendEntries(nullptr, {"x"});
    EXPECT_EQ(plain.count(), 3);
}

// A long list appended in one step is sized as Qt sizes the same entries
// added one by one: at least as wide as its widest entry, wherever that
// entry stands and whatever script it is in; a combo whose page chose its
// sizing keeps it.
TEST_F(ComboHelpersTest, ALongListIsAsWideAsItsWidestEntry)
{
    struct Case
    {
        const char* name;
        QString widest;
        int at;
    };
    const Case cases[] = {
        {"latin at the end", QStringLiteral("Channel 1024 WWWWWWWWWWWWWW"), 299},
        {"latin first", QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMM"), 0},
        {"chinese in the middle", QString::fromUtf16(u"\u4fe1\u9053\u626b\u63cf\u5217\u8868\u4f18\u5148\u7ea7\u8bbe\u7f6e"), 150},
        {"short but wide", QStringLiteral("WWWWWWWWW"), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        for (int i = 0; i < 300; ++i)
            texts << (i == c.at ? c.widest : QString("Channel %1").arg(i + 1));
        QComboBox combo;
        ComboAppendEntries(&combo, texts);
        QComboBox measured;  // the same entries, added one by one
        measured.addItems(texts);
        EXPECT_EQ(combo.sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
        EXPECT_EQ(combo.sizeHint(), measured.sizeHint());
        EXPECT_GT(combo.sizeHint().width(), combo.fontMetrics().horizontalAdvance(c.widest));
    }
    // A short list: its contents, as the combo measures them.
    QComboBox few;
    ComboAppendEntries(&few, {"a", "a much longer entry"});
    EXPECT_EQ(few.sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    // A combo whose page chose its sizing keeps it.
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QString("entry number %1").arg(i);
    QComboBox follows;
    follows.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboAppendEntries(&follows, many);
    EXPECT_EQ(follows.sizeAdjustPolicy(), QComboBox::AdjustToContents);
    QComboBox fixedLength;
    fixedLength.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fixedLength.setMinimumContentsLength(4);
    ComboAppendEntries(&fixedLength, many);
    EXPECT_EQ(fixedLength.minimumContentsLength(), 4);
    QComboBox lengthFirst;  // a length set before its policy
    lengthFirst.setMinimumContentsLength(6);
    ComboAppendEntries(&lengthFirst, many);
    EXPECT_EQ(lengthFirst.minimumContentsLength(), 6);
    EXPECT_EQ(lengthFirst.sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    // A combo refilled with longer entries before it is first shown shows
    // with the width of its new entries.
    QComboBox refilled;
    ComboAppendEntries(&refilled, many);
    const int before = refilled.sizeHint().width();
    refilled.clear();
    QStringList longer = many;
    longer[50] = QString(40, QLatin1Char('W'));
    ComboAppendEntries(&refilled, longer);
    refilled.show();
    QComboBox measured;
    measured.addItems(longer);
    EXPECT_GT(refilled.sizeHint().width(), before);
    EXPECT_EQ(refilled.sizeHint(), measured.sizeHint());
}

TEST_F(ComboHelpersTest, LanguageListFill)
{
    ScopedEnv numeric("LC_ALL", "C");
    struct Case { int id; EntryList expected; };
    const Case cases[] = {
        {1010, {{"Low", 0}, {"High", 1}}},
        {1011, {{"Low", 0}}},                       // text after the last bar is no entry
        {1012, {{"0.5", 0}, {"1.0", 1}, {"2.5", 2}}},
        {1013, {}},
        {1999, {}},                                 // missing text
        {1014, {{"", 0}, {"x", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QComboBox combo;
        combo.addItem("stale", 5);
        ComboFillFromLangList(&combo, c.id);
        EXPECT_EQ(EntriesOf(combo), c.expected);
    }
}

TEST_F(ComboHelpersTest, LanguageListUsesTheDecimalSeparator)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ScopedEnv numeric("LC_ALL", comma);
    QComboBox combo;
    ComboFillFromLangList(&combo, 1012);
    EXPECT_EQ(EntriesOf(combo), (EntryList{{"0,5", 0}, {"1,0", 1}, {"2,5", 2}}));
}

TEST_F(ComboHelpersTest, SelectReadAndDeleteByData)
{
    QComboBox combo;
    for (int data : {7, 3, 9, 3})
        combo.addItem(QString("entry %1").arg(data), data);
    combo.addItem("no data");

    ComboSelectByData(&combo, 3);
    EXPECT_EQ(combo.currentIndex(), 1);  // the first with that data
    EXPECT_EQ(ComboGetSelData(&combo), 3);
    ComboSelectByData(&combo, 0);        // an entry without data counts as 0
    EXPECT_EQ(combo.currentIndex(), 4);
    ComboSelectByData(&combo, 42);       // none: the first entry
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(ComboGetSelData(&combo), 7);

    // The user moves the selection with the keyboard; the data follows.
    combo.show();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(ComboGetSelData(&combo), 3);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(ComboGetSelData(&combo), 9);

    EXPECT_EQ(ComboDeleteByData(&combo, 3), 4);
    EXPECT_EQ(combo.itemText(1), "entry 9");
    EXPECT_EQ(combo.itemText(2), "entry 3");
    EXPECT_EQ(ComboDeleteByData(&combo, 42), 4);  // nothing to delete

    QComboBox empty;
    ComboSelectByData(&empty, 1);
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_EQ(ComboGetSelData(&empty), -1);
    EXPECT_EQ(ComboDeleteByData(&empty, 1), 0);
    EXPECT_EQ(ComboDeleteByData(nullptr, 1), -1);
    EXPECT_EQ(ComboGetSelData(nullptr), -1);
}

// ---- Grid rows ----

class GridRowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_page = std::make_unique<QWidget>();
        m_page->resize(700, 400);
        m_grid = new CMSHFlexGrid(m_page.get());
        m_grid->setGeometry(10, 40, 600, 300);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }

    // Numbered data rows 1..dataRows whose data cells read "r,c".
    void Fill(int dataRows, int cols)
    {
        m_grid->SetCols(cols);
        m_grid->SetRows(dataRows + 1);
        for (int r = 1; r <= dataRows; ++r) {
            m_grid->SetTextMatrix(r, 0, QString::number(r));
            for (int c = 1; c < cols; ++c)
                m_grid->SetTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
        }
    }

    std::unique_ptr<QWidget> m_page;
    CMSHFlexGrid* m_grid = nullptr;
};

TEST_F(GridRowsTest, AppendStopsAtTheMaximum)
{
    Fill(512, 3);
    EXPECT_FALSE(GridAppendRow(m_grid, 512));
    EXPECT_EQ(m_grid->Rows(), 513);
    EXPECT_TRUE(m_grid->Redraw());

    ASSERT_TRUE(m_grid->RemoveItem(512));
    ASSERT_TRUE(GridAppendRow(m_grid, 512));
    ASSERT_EQ(m_grid->Rows(), 513);
    EXPECT_EQ(m_grid->TextMatrix(512, 0), "512");
    EXPECT_EQ(m_grid->TextMatrix(512, 1), "");
    EXPECT_EQ(m_grid->rowHeight(512), 22);
    EXPECT_EQ(m_grid->RowHeight(512), 1440 * 22 / m_grid->logicalDpiY());
    EXPECT_TRUE(m_grid->Redraw());
}

TEST_F(GridRowsTest, InsertMovesTheTextsBelowDownAndSelectsTheBlankRow)
{
    m_grid->resize(600, 100);  // room for two or three rows, so the grid can scroll
    Fill(5, 4);
    ASSERT_TRUE(GridInsertRowAt(m_grid, 512, 3));
    ASSERT_EQ(m_grid->Rows(), 7);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(m_grid->TextMatrix(r, 0), QString::number(r)) << r;
    for (int c = 1; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(m_grid->TextMatrix(1, c), QString("1,%1").arg(c));
        EXPECT_EQ(m_grid->TextMatrix(2, c), QString("2,%1").arg(c));
        EXPECT_EQ(m_grid->TextMatrix(3, c), "");
        for (int r = 4; r <= 6; ++r)
            EXPECT_EQ(m_grid->TextMatrix(r, c), QString("%1,%2").arg(r - 1).arg(c));
    }
    EXPECT_EQ(m_grid->Row(), 3);
    EXPECT_EQ(m_grid->Col(), 0);
    EXPECT_EQ(m_grid->RowSel(), 3);
    EXPECT_EQ(m_grid->ColSel(), 3);
    EXPECT_EQ(m_grid->TopRow(), 3);
    EXPECT_EQ(m_grid->rowHeight(6), 22);
    EXPECT_TRUE(m_grid->Redraw());

    // Full: nothing moves.
    EXPECT_FALSE(GridInsertRowAt(m_grid, 6, 1));
    EXPECT_EQ(m_grid->Rows(), 7);
    EXPECT_EQ(m_grid->TextMatrix(1, 1), "1,1");
}

TEST_F(GridRowsTest, InsertPositionsAtTheEdges)
{
    struct Case { int position; int blankRow; int currentRow; };
    const Case cases[] = {
        {4, 4, 4},    // at the end: an append
        {9, 4, 4},    // past the end: an append
        {0, -1, 0},   // no position: nothing moves
        {1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Fill(3, 3);
        ASSERT_TRUE(GridInsertRowAt(m_grid, 512, c.position));
        ASSERT_EQ(m_grid->Rows(), 5);
        EXPECT_EQ(m_grid->TextMatrix(4, 0), "4");
        for (int r = 1; r <= 4; ++r) {
            const int source = c.blankRow < 0 || r < c.blankRow ? r : r - 1;
            const QString expected = r == c.blankRow || (c.blankRow < 0 && r == 4)
                                         ? QString() : QString("%1,1").arg(source);
            EXPECT_EQ(m_grid->TextMatrix(r, 1), expected) << r;
        }
        EXPECT_EQ(m_grid->Row(), c.currentRow);
    }
}

TEST_F(GridRowsTest, InsertAtCurrentKeepsCurrentCellTopRowAndSelection)
{
    m_grid->resize(600, 100);
    Fill(6, 3);
    m_grid->SetTopRow(2);
    m_grid->SetRow(3);
    m_grid->SetCol(2);
    m_grid->SetRowSel(4);
    const int top = m_grid->TopRow();
    ASSERT_TRUE(GridInsertRowAtCurrent(m_grid, 512));
    ASSERT_EQ(m_grid->Rows(), 8);
    EXPECT_EQ(m_grid->TextMatrix(7, 0), "7");
    EXPECT_EQ(m_grid->TextMatrix(2, 1), "2,1");
    EXPECT_EQ(m_grid->TextMatrix(3, 1), "");
    EXPECT_EQ(m_grid->TextMatrix(4, 1), "3,1");
    EXPECT_EQ(m_grid->TextMatrix(7, 2), "6,2");
    EXPECT_EQ(m_grid->Row(), 3);
    EXPECT_EQ(m_grid->Col(), 2);
    EXPECT_EQ(m_grid->RowSel(), 4);
    EXPECT_EQ(m_grid->TopRow(), top);
    EXPECT_FALSE(GridInsertRowAtCurrent(m_grid, 7));
    EXPECT_EQ(m_grid->Rows(), 8);
}

TEST_F(GridRowsTest, RenumberBeforeRemovingTheCurrentRow)
{
    Fill(5, 2);
    m_grid->SetRow(2);
    GridRenumberRows(m_grid);
    EXPECT_TRUE(m_grid->Redraw());
    ASSERT_TRUE(m_grid->RemoveItem(2));
    for (int r = 1; r < m_grid->Rows(); ++r)
        EXPECT_EQ(m_grid->TextMatrix(r, 0), QString::number(r)) << r;
    EXPECT_EQ(m_grid->TextMatrix(2, 1), "3,1");

    // No current data row: nothing changes.
    m_grid->SetRow(0);
    GridRenumberRows(m_grid);
    for (int r = 1; r < m_grid->Rows(); ++r)
        EXPECT_EQ(m_grid->TextMatrix(r, 0), QString::number(r)) << r;

    // Rows a filter shows (numbers 2, 5, 7, 8 of a longer list): removing
    // number 5, the rows after it move up one place in the list.
    const char* shown[] = {"2", "5", "7", "8"};
    m_grid->SetRows(5);
    for (int r = 1; r <= 4; ++r)
        m_grid->SetTextMatrix(r, 0, QString::fromLatin1(shown[r - 1]));
    m_grid->SetRow(2);
    GridRenumberRows(m_grid);
    ASSERT_TRUE(m_grid->RemoveItem(2));
    const char* after[] = {"2", "6", "7"};
    for (int r = 1; r < m_grid->Rows(); ++r)
        EXPECT_EQ(m_grid->TextMatrix(r, 0), QString::fromLatin1(after[r - 1])) << r;
}

TEST_F(GridRowsTest, FreeNumberIsNeverInUse)
{
    struct Case { std::vector<const char*> cells; int base; int expected; };
    const Case cases[] = {
        {{"1", "2", "4"}, 1, 3},
        {{"1", "2", "3"}, 1, -1},          // every number that could be free is in use
        {{"2", "", "1"}, 1, 3},            // an empty cell does not hide the rows below it
        {{"", "", ""}, 5, 5},
        {{" 7 ", "x", "8"}, 7, 9},
        {{"3", "1", ""}, 1, 2},
        {{"11", "10", "12", ""}, 10, 13},
        {{}, 1, -1},                       // no data rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << ", " << c.cells.size() << " rows");
        m_grid->SetCols(3);
        m_grid->SetRows(static_cast<int>(c.cells.size()) + 1);
        for (int r = 1; r < m_grid->Rows(); ++r)
            m_grid->SetTextMatrix(r, 2, c.cells[static_cast<std::size_t>(r - 1)]);
        EXPECT_EQ(GridFindFreeNumber(m_grid, 2, c.base), c.expected);
    }

    // Over many fillings, the answer is free, and every number below it is used.
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        const int rows = 1 + std::rand() % 8;
        m_grid->SetRows(rows + 1);
        std::set<int> used;
        for (int r = 1; r <= rows; ++r) {
            const int value = std::rand() % 12;
            if (value == 0) {
                m_grid->SetTextMatrix(r, 1, "");
            } else {
                m_grid->SetTextMatrix(r, 1, QString::number(value));
                used.insert(value);
            }
        }
        const int found = GridFindFreeNumber(m_grid, 1, 1);
        if (found == -1) {
            for (int v = 1; v <= rows; ++v)
                ASSERT_TRUE(used.count(v)) << "round " << round;
        } else {
            ASSERT_EQ(used.count(found), 0u) << "round " << round;
            for (int v = 1; v < found; ++v)
                ASSERT_TRUE(used.count(v)) << "round " << round;
        }
    }
}

TEST_F(GridRowsTest, CellPositionsInTheAncestors)
{
    // page > middle > holder > grid
    auto* middle = new QWidget(m_page.get());
    middle->setGeometry(5, 7, 680, 380);
    auto* holder = new QWidget(middle);
    holder->setGeometry(11, 13, 660, 360);
    auto* grid = new CMSHFlexGrid(holder);
    grid->setGeometry(17, 19, 600, 300);
    grid->show();
    middle->show();
    holder->show();
    grid->SetCols(4);
    grid->SetRows(5);
    grid->SetColWidth(0, 600);
    grid->SetColWidth(1, 1500);
    grid->SetRow(2);
    grid->SetCol(2);
    // The cell's top-left corner as the grid draws it.
    const QRect cell = grid->visualRect(grid->model()->index(2, 2));
    const QPoint corner = grid->viewport()->mapTo(grid, cell.topLeft());
    struct Case { int level; QWidget* ancestor; };
    const Case cases[] = {{1, holder}, {2, middle}, {3, m_page.get()}, {0, m_page.get()}, {9, m_page.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const QPoint expected = grid->mapTo(c.ancestor, corner);
        EXPECT_EQ(GridCellLeft(grid, c.level), expected.x());
        EXPECT_EQ(GridCellTop(grid, c.level), expected.y() + 1);
    }
}

// ---- Tab through the grid ----

// A grid page in small: an in-place edit opened over the cell the grid asks
// for (marked as the grid's cell editor), committed into its cell when it
// loses the focus, and the Tab key offered to the grid helper first.
class TabPage : public QWidget
{
public:
    TabPage()
    {
        resize(700, 400);
        grid = new CMSHFlexGrid(this);
        grid->setGeometry(10, 40, 600, 300);
        editor = new QLineEdit(this);
        editor->hide();
        editor->installEventFilter(this);
        MarkCellEditor(editor, grid, [this] {
            editRow = 0;
            editor->hide();
        });
        grid->installEventFilter(this);
        QObject::connect(grid, &CMSHFlexGrid::CellEditRequested, grid, [this](int row, int col) {
            opened.emplace_back(row, col);
            editRow = row;
            editCol = col;
            editor->setGeometry(GridCellLeft(grid, 1), GridCellTop(grid, 1), 80, 18);
            editor->setText(grid->TextMatrix(row, col));
            editor->show();
            editor->setFocus();
            editor->selectAll();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (GridTabToNextCell(watched, event, grid))
            return true;
        if (watched == editor && event->type() == QEvent::FocusOut && editRow > 0) {
            grid->SetTextMatrix(editRow, editCol, editor->text());
            editRow = 0;
            editor->hide();
        }
        return QWidget::eventFilter(watched, event);
    }

    CMSHFlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    int editRow = 0;
    int editCol = 0;
    std::vector<std::pair<int, int>> opened;
};

// Counts the mouse events the application delivers.
class MouseCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            ++count;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    int count = 0;
};

class GridTabTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_page = std::make_unique<TabPage>();
        CMSHFlexGrid* grid = m_page->grid;
        grid->SetCols(5);
        grid->SetRows(5);
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 5; ++c)
                grid->SetTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
        m_page->show();
        m_page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_page.get()));
        grid->setFocus();
    }

    void Grey(int row, int col)
    {
        CMSHFlexGrid* grid = m_page->grid;
        const int oldRow = grid->Row();
        const int oldCol = grid->Col();
        grid->SetRow(row);
        grid->SetCol(col);
        grid->SetCellBackColor(0x808080);
        grid->SetRow(oldRow);
        grid->SetCol(oldCol);
    }

    // Opens the editor on a cell, as a click or F2 does.
    void OpenAt(int row, int col)
    {
        CMSHFlexGrid* grid = m_page->grid;
        grid->setFocus();
        grid->SetRow(row);
        grid->SetCol(col);
        ASSERT_TRUE(grid->EditCell());
        ASSERT_TRUE(m_page->editor->hasFocus());
        m_page->opened.clear();
    }

    void PressTab()
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Tab);
    }

    std::unique_ptr<TabPage> m_page;
};

TEST_F(GridTabTest, TabWalksTheRowAndWrapsFromTheLastCellToTheFirst)
{
    CMSHFlexGrid* grid = m_page->grid;
    OpenAt(1, 3);
    PressTab();
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 4);
    PressTab();  // end of row 1: column 1 of row 2
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    OpenAt(4, 4);
    PressTab();  // last cell of the last row: row 1, column 1
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    const std::vector<std::pair<int, int>> expected{{1, 1}};
    EXPECT_EQ(m_page->opened, expected);
    EXPECT_TRUE(m_page->editor->hasFocus());
}

TEST_F(GridTabTest, TabSkipsGreyCellsAndHiddenRows)
{
    CMSHFlexGrid* grid = m_page->grid;
    Grey(1, 2);
    Grey(1, 3);
    Grey(2, 3);
    Grey(2, 4);
    Grey(3, 1);
    OpenAt(1, 1);
    PressTab();
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 4);
    // The rest of row 2 is grey, and so is column 1 of row 3: the walk goes
    // on to the first cell that is not grey, and opens its editor there.
    OpenAt(2, 2);
    PressTab();
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(m_page->editor->isVisible());
    // A row a filter hides is passed over, as a column shown 0 wide.
    grid->setRowHidden(4, true);
    grid->SetColWidth(1, 0);
    OpenAt(3, 4);
    PressTab();
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 4);
    const std::vector<std::pair<int, int>> expected{{1, 4}};
    EXPECT_EQ(m_page->opened, expected);
}

TEST_F(GridTabTest, TabCommitsTheOpenEditorAndOpensTheNextWithoutThePointer)
{
    CMSHFlexGrid* grid = m_page->grid;
    grid->SetColWidth(0, 600);
    grid->SetColWidth(1, 1200);
    grid->SetRow(1);
    grid->SetCol(1);
    ASSERT_TRUE(grid->EditCell());
    ASSERT_TRUE(m_page->editor->hasFocus());
    QTest::keyClicks(m_page->editor, "abc");

    QSignalSpy clicks(grid, &CMSHFlexGrid::Click);
    QSignalSpy downs(grid, &CMSHFlexGrid::MouseDown);
    MouseCounter counter;
    qApp->installEventFilter(&counter);
    const QPoint savedPointer = QCursor::pos();
    QCursor::setPos(3, 5);
    const QPoint pointer = QCursor::pos();
    QTest::keyClick(m_page->editor, Qt::Key_Tab);
    const QPoint pointerAfter = QCursor::pos();
    qApp->removeEventFilter(&counter);
    QCursor::setPos(savedPointer);

    // The typed text went into its cell; the editor moved to the next cell.
    EXPECT_EQ(grid->TextMatrix(1, 1), "abc");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(m_page->editor->isVisible());
    EXPECT_TRUE(m_page->editor->hasFocus());
    EXPECT_EQ(m_page->editor->text(), "1,2");
    const int frame = grid->frameWidth();
    EXPECT_EQ(m_page->editor->pos(), QPoint(10 + frame + 40 + 80, 40 + frame + 22 + 1));
    // No mouse was involved.
    EXPECT_EQ(pointerAfter, pointer);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(downs.count(), 0);
}

TEST_F(GridTabTest, OtherKeysAndEventsAreNotTaken)
{
    CMSHFlexGrid* grid = m_page->grid;
    grid->SetRow(2);
    grid->SetCol(2);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent backTab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QObject notAWindow;
    EXPECT_FALSE(GridTabToNextCell(grid, &letter, grid));
    EXPECT_FALSE(GridTabToNextCell(grid, &backTab, grid));
    EXPECT_FALSE(GridTabToNextCell(grid, &release, grid));
    EXPECT_FALSE(GridTabToNextCell(&notAWindow, &tab, grid));
    EXPECT_FALSE(GridTabToNextCell(grid, &tab, nullptr));
    // Tab on the page or on the grid itself is the page's Tab order.
    EXPECT_FALSE(GridTabToNextCell(m_page.get(), &tab, grid));
    EXPECT_FALSE(GridTabToNextCell(grid, &tab, grid));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);
    // Tab in the grid's cell editor walks on; not for another grid, nor with
    // Control held (the window's own keys).
    ASSERT_TRUE(grid->EditCell());
    CMSHFlexGrid other(m_page.get());
    other.SetRows(3);
    other.SetCols(3);
    QKeyEvent controlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(GridTabToNextCell(m_page->editor, &tab, &other));
    EXPECT_FALSE(GridTabToNextCell(m_page->editor, &controlTab, grid));
    EXPECT_TRUE(GridTabToNextCell(m_page->editor, &tab, grid));
    EXPECT_EQ(grid->Col(), 3);
    // A grid switched off, or without data cells, takes nothing.
    grid->setEnabled(false);
    EXPECT_FALSE(GridTabToNextCell(m_page->editor, &tab, grid));
    grid->setEnabled(true);
    grid->SetRows(1);
    EXPECT_FALSE(GridTabToNextCell(m_page->editor, &tab, grid));
}

} // namespace

TEST(GridHelpers, CenterColumnsSetsWidthsAndAlignmentOfTheFirstColumnsOnly)
{
    CMSHFlexGrid grid;
    grid.SetCols(4);
    grid.SetColAlignment(3, CMSHFlexGrid::flexAlignLeftCenter);
    const int widths[] = {500, 1200, 800};
    EXPECT_EQ(GridCenterColumns(&grid, widths, 3), 2500);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid.ColWidth(c), widths[c]) << c;
        EXPECT_EQ(grid.ColAlignment(c), CMSHFlexGrid::flexAlignCenterCenter) << c;
        EXPECT_EQ(grid.FixedAlignment(c), CMSHFlexGrid::flexAlignCenterCenter) << c;
    }
    EXPECT_EQ(grid.ColAlignment(3), CMSHFlexGrid::flexAlignLeftCenter);
}
