// The shared grid components of the pages: the in-place cell editors, the
// filter row, the row-selection band and the name checks.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/NameChecks.h"
#include "pages/base/RowSelectionBand.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WheelTurn.h"

namespace {

using Editor = CGridCellEditors::Editor;

class LanguageFolder
{
public:
    LanguageFolder()
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_dir / "language(005).sys");
        g_AppDir = m_dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
    }
    ~LanguageFolder()
    {
        g_AppDir = m_appDir;
        g_LangOffset = m_offset;
    }

private:
    std::u16string m_appDir = g_AppDir;
    int m_offset = g_LangOffset;
    TempDir m_dir{"gridparts"};
};

QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }

void Leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// A page-like window with a grid of `rows` data rows and 4 columns; column
// 3 holds the record number (row * 10).
class GridWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        grid = new CMSHFlexGrid(window.get());
        grid->setGeometry(10, 60, 860, 500);
        Fill(30);
        window->show();
    }
    void Fill(int rows)
    {
        grid->SetRows(rows + 1);
        grid->SetCols(4);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        for (int c = 0; c < 4; ++c)
            grid->SetColWidth(c, c == 0 ? 600 : 1500);
        for (int r = 1; r <= rows; ++r) {
            grid->SetRowHeight(r, 330);
            grid->SetTextMatrix(r, 0, QString::number(r));
            grid->SetTextMatrix(r, 1, QString("name %1").arg(r));
            grid->SetTextMatrix(r, 2, r % 2 ? "odd" : "even");
            grid->SetTextMatrix(r, 3, QString::number(r * 10));
        }
    }
    // Keeps every commit of editors in commits and takes it.
    void Record(CGridCellEditors& editors)
    {
        editors.SetCommitHandler([this](const CGridCellEditors::Commit& c) {
            commits.push_back(c);
            return true;
        });
    }
    LanguageFolder language;
    ScriptedPrompts prompts;
    std::unique_ptr<QWidget> window;
    CMSHFlexGrid* grid = nullptr;
    std::vector<CGridCellEditors::Commit> commits;
};

// Where Tab goes from w: the next widget of the focus chain that takes the
// focus by Tab and is shown, not one of w's own parts.
QWidget* NextTabStop(QWidget* w)
{
    QWidget* next = w->nextInFocusChain();
    while (next != w
           && (w->isAncestorOf(next) || (next->focusPolicy() & Qt::TabFocus) == 0 || !next->isVisible()
               || !next->isEnabled()))
        next = next->nextInFocusChain();
    return next;
}

// A page only looked at makes no editor; one made follows the grid in the
// focus chain and starts hidden, and a later opening reuses it.
TEST_F(GridWindow, EditorsAreMadeWhenFirstOpenedAndFollowTheGrid)
{
    auto* after = new QLineEdit(window.get());
    after->show();
    QWidget::setTabOrder(grid, after);
    CGridCellEditors editors(grid, window.get());
    editors.SetEditorIds(501, 502);
    EXPECT_TRUE(window->findChildren<CSubEdit*>().isEmpty());
    EXPECT_TRUE(window->findChildren<QComboBox*>().isEmpty());

    editors.OpenList(3, 2, {"odd", "even"});
    ASSERT_EQ(window->findChildren<QComboBox*>().size(), 1);
    QComboBox* list = editors.ListEditor();
    EXPECT_EQ(list->objectName(), "502");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), "odd");
    EXPECT_EQ(NextTabStop(grid), list);
    EXPECT_EQ(NextTabStop(list), after);
    EXPECT_TRUE(window->findChildren<CSubEdit*>().isEmpty());

    editors.OpenText(2, 1, u"", 0);
    ASSERT_EQ(window->findChildren<CSubEdit*>().size(), 1);
    EXPECT_EQ(editors.TextEditor()->objectName(), "501");
    // Ids given later name the editors made already.
    editors.SetEditorIds(601, 0);
    EXPECT_EQ(editors.TextEditor()->objectName(), "601");
    EXPECT_EQ(list->objectName(), "502");
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(editors.TextEditor()->isVisible());
    editors.HideAll();
    EXPECT_FALSE(editors.TextEditor()->isVisible());
    editors.OpenList(4, 2, {"odd", "even"});
    EXPECT_EQ(editors.ListEditor(), list);
    EXPECT_EQ(list->currentText(), "even");
    EXPECT_EQ(window->findChildren<QComboBox*>().size(), 1);
}

TEST_F(GridWindow, TextEditorCommitsOnFocusLossAndEnter)
{
    CGridCellEditors editors(grid, window.get());
    std::vector<CGridCellEditors::Commit> commits;
    bool accept = true;
    editors.SetCommitHandler([&](const CGridCellEditors::Commit& c) {
        commits.push_back(c);
        if (accept)
            grid->SetTextMatrix(c.row, c.col, c.text);
        return accept;
    });
    editors.OpenText(2, 1, u"0123456789.", 8);
    ASSERT_EQ(editors.OpenEditor(), Editor::Text);
    CSubEdit* edit = editors.TextEditor();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "name 2");
    EXPECT_EQ(edit->selectedText(), "name 2");
    // The edit covers the cell, two pixels inside it.
    grid->SetRow(2);
    grid->SetCol(1);
    const QRect rect = editors.EditorRect(Editor::Text);
    EXPECT_EQ(edit->geometry(), rect);
    EXPECT_EQ(rect.width(), static_cast<int>(1500 / CGridCellEditors::kTwipsPerPixelX) - 2);
    EXPECT_EQ(rect.height(), static_cast<int>(330 / CGridCellEditors::kTwipsPerPixelY) - 4);

    // Refused characters are dropped; the length is limited.
    edit->clear();
    QTest::keyClicks(edit, "1a2.b345678");
    EXPECT_EQ(edit->text(), "12.34567");

    accept = false;
    Leave(edit);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].text, "12.34567");
    EXPECT_EQ(commits[0].row, 2);
    EXPECT_EQ(commits[0].col, 1);
    EXPECT_FALSE(commits[0].selectionChange);
    EXPECT_TRUE(editors.IsOpen());  // refused: stays
    EXPECT_EQ(grid->TextMatrix(2, 1), "name 2");

    accept = true;
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_FALSE(editors.IsOpen());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(grid->TextMatrix(2, 1), "12.34567");
    // A hidden editor hands nothing over.
    Leave(edit);
    EXPECT_EQ(commits.size(), 2u);
}

// The length limit holds for typing only: a stored text longer than the limit
// opens whole and an untouched cell hands it back unchanged; typing never
// makes a text longer than the limit, or than the text already is.
TEST_F(GridWindow, TextEditorLimitsTypingButNeverCutsTheStoredText)
{
    CGridCellEditors editors(grid, window.get());
    std::vector<QString> commits;
    editors.SetCommitHandler([&](const CGridCellEditors::Commit& c) {
        commits.push_back(c.text);
        grid->SetTextMatrix(c.row, c.col, c.text);
        return true;
    });
    const QString forty = QString("PDT quick text of forty characters, 40!").leftJustified(40, '.');
    ASSERT_EQ(forty.size(), 40);
    const QString seventeen = "Seventeen units!!";
    struct Case
    {
        QString stored;
        int limit;
    };
    for (const Case& c : {Case{forty, 23}, Case{seventeen, 16}, Case{"short", 16}, Case{forty, 0}}) {
        SCOPED_TRACE(c.stored.toStdString());
        grid->SetTextMatrix(3, 1, c.stored);
        const size_t before = commits.size();
        editors.OpenText(3, 1, u"", c.limit);
        CSubEdit* edit = editors.TextEditor();
        EXPECT_EQ(edit->text(), c.stored);
        Leave(edit);
        EXPECT_FALSE(editors.IsOpen());
        EXPECT_EQ(grid->TextMatrix(3, 1), c.stored);
        // A second click leaves it unchanged again; neither hands anything over.
        editors.OpenText(3, 1, u"", c.limit);
        EXPECT_TRUE(editors.CommitOpen());
        EXPECT_EQ(commits.size(), before);
        // An edit that ends on the stored text hands nothing over either.
        editors.OpenText(3, 1, u"", c.limit);
        edit->setText("x");
        edit->setText(c.stored);
        EXPECT_TRUE(editors.CommitOpen());
        EXPECT_EQ(commits.size(), before);
    }

    // Typing at the end of a text over the limit adds nothing; once it is
    // shortened, it grows back only up to the limit.
    grid->SetTextMatrix(3, 1, forty);
    editors.OpenText(3, 1, u"", 23);
    CSubEdit* edit = editors.TextEditor();
    edit->end(false);
    QTest::keyClicks(edit, "xyz");
    EXPECT_EQ(edit->text(), forty);
    edit->clear();
    QTest::keyClicks(edit, QString(30, 'a'));
    EXPECT_EQ(edit->text(), QString(23, 'a'));
    EXPECT_TRUE(editors.CommitOpen());
    EXPECT_EQ(commits.back(), QString(23, 'a'));
    // A short text takes typing up to the limit.
    grid->SetTextMatrix(3, 1, "ab");
    editors.OpenText(3, 1, u"", 4);
    edit->end(false);
    QTest::keyClicks(edit, "cdef");
    EXPECT_EQ(edit->text(), "abcd");
}

TEST_F(GridWindow, ListToneAndScrollCommit)
{
    CGridCellEditors editors(grid, window.get());
    std::vector<CGridCellEditors::Commit> commits;
    editors.SetCommitHandler([&](const CGridCellEditors::Commit& c) {
        commits.push_back(c);
        grid->SetTextMatrix(c.row, c.col, c.text);
        return true;
    });
    // The entry equal to the cell is selected, else the first.
    editors.OpenList(3, 2, {"even", "odd", "other"});
    EXPECT_EQ(editors.ListEditor()->currentText(), "odd");
    editors.ListEditor()->setCurrentIndex(2);
    editors.OpenList(4, 1, {"x", "y"});
    EXPECT_EQ(editors.ListEditor()->currentText(), "x");
    // Opening another editor first ended the open one.
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].row, 3);
    EXPECT_EQ(commits[0].text, "other");
    editors.ListEditor()->setCurrentIndex(1);
    emit editors.ListEditor()->activated(1);
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_TRUE(commits[1].selectionChange);
    EXPECT_EQ(grid->TextMatrix(4, 1), "y");
    EXPECT_FALSE(editors.IsOpen());

    // The tone box normalises before handing over.
    editors.OpenTone(5, 2, 9);
    ASSERT_EQ(editors.OpenEditor(), Editor::Tone);
    EXPECT_EQ(editors.ToneEditor()->itemText(0), Text(90025));
    editors.ToneEditor()->setEditText("d23");
    Leave(editors.ToneEditor());
    ASSERT_EQ(commits.size(), 3u);
    EXPECT_EQ(commits[2].text.toUpper(), "D230N");

    // Scrolling the grid ends the open editor.
    editors.OpenText(1, 1, u"", 16);
    editors.TextEditor()->setText("typed");
    grid->SetTopRow(20);
    QApplication::processEvents();
    EXPECT_EQ(commits.size(), 4u);
    EXPECT_FALSE(editors.IsOpen());
    // HideAll hands nothing over.
    editors.OpenText(1, 1, u"", 16);
    editors.TextEditor()->setText("typed again");
    editors.HideAll();
    EXPECT_EQ(commits.size(), 4u);
}

// A click into a cell and out again commits nothing, whatever the editor,
// even where the cell's text is none of the list's entries and the list
// shows its fallback entry; picking that entry on purpose commits it.
TEST_F(GridWindow, UntouchedCellsCommitNothing)
{
    CGridCellEditors editors(grid, window.get());
    std::vector<CGridCellEditors::Commit> commits;
    editors.SetCommitHandler([&](const CGridCellEditors::Commit& c) {
        commits.push_back(c);
        grid->SetTextMatrix(c.row, c.col, c.text);
        return true;
    });
    grid->SetTextMatrix(6, 2, "stored 255");
    grid->SetTextMatrix(7, 2, "D023N");
    for (int fallback : {0, 1}) {
        SCOPED_TRACE(fallback);
        editors.SetListMatch(fallback == 1, fallback);
        struct Leaving
        {
            const char* how;
            std::function<void()> leave;
        };
        const Leaving ways[] = {
            {"focus", [&] { Leave(editors.EditorWidget(editors.OpenEditor())); }},
            {"commit", [&] { EXPECT_TRUE(editors.CommitOpen()); }},
            {"scroll", [&] { grid->SetTopRow(grid->TopRow() == 1 ? 2 : 1); QApplication::processEvents(); }},
            {"next cell", [&] { editors.OpenText(1, 1, u"", 16); editors.HideAll(); }},
        };
        for (const Leaving& way : ways) {
            SCOPED_TRACE(way.how);
            editors.OpenList(6, 2, {"odd", "even", "other"});
            EXPECT_EQ(editors.ListEditor()->currentText(), fallback == 1 ? "even" : "odd");
            way.leave();
            EXPECT_FALSE(editors.IsOpen());
            editors.OpenList(5, 2, {"even", "odd"});
            way.leave();
            editors.OpenTone(7, 2, 9);
            way.leave();
            editors.OpenText(8, 1, u"", 4);
            way.leave();
            EXPECT_TRUE(commits.empty());
            EXPECT_EQ(grid->TextMatrix(6, 2), "stored 255");
            EXPECT_EQ(grid->TextMatrix(5, 2), "odd");
            EXPECT_EQ(grid->TextMatrix(7, 2), "D023N");
            EXPECT_EQ(grid->TextMatrix(8, 1), "name 8");
        }
    }
    // The fallback entry picked on purpose is a choice.
    editors.SetListMatch(false, 0);
    editors.OpenList(6, 2, {"odd", "even"});
    emit editors.ListEditor()->activated(0);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(grid->TextMatrix(6, 2), "odd");
    // Moving to another entry and leaving commits it.
    grid->SetTextMatrix(6, 2, "stored 255");
    editors.OpenList(6, 2, {"odd", "even"});
    editors.ListEditor()->setCurrentIndex(1);
    EXPECT_TRUE(editors.CommitOpen());
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_EQ(commits[1].text, "even");
}

// A list left open on a cell does not step by the wheel: the turn scrolls
// the grid, which ends the edit without a commit; the value stays as the
// user left it.
TEST_F(GridWindow, TheWheelOverAClosedCellListScrollsTheGridAndChangesNothing)
{
    CGridCellEditors editors(grid, window.get());
    Record(editors);
    struct Case
    {
        const char* what;
        int row;
        std::function<QComboBox*()> open;
    } cases[] = {
        {"list", 5, [&] {
             editors.OpenList(5, 2, {"even", "odd", "other"});
             return editors.ListEditor();
         }},
        {"tone box", 7, [&] {
             editors.OpenTone(7, 2, 9);
             return static_cast<QComboBox*>(editors.ToneEditor());
         }},
    };
    for (const Case& c : cases) {
        for (const int delta : {-120, 120}) {
            SCOPED_TRACE(testing::Message() << c.what << " " << delta);
            grid->SetTopRow(delta < 0 ? 1 : 10);
            QApplication::processEvents();
            QComboBox* box = c.open();
            ASSERT_TRUE(editors.IsOpen());
            // The list's entry does not move; the tone box puts its text
            // right as it loses the focus, which commits nothing either.
            QSignalSpy stepped(box, &QComboBox::currentIndexChanged);
            const int top = grid->TopRow();
            TurnWheel(box, delta);
            EXPECT_FALSE(editors.IsOpen()) << "the grid's scroll ended the edit";
            if (box == editors.ListEditor())
                EXPECT_EQ(stepped.count(), 0);
            QApplication::processEvents();
            EXPECT_NE(grid->TopRow(), top) << "the turn scrolls the grid";
            EXPECT_TRUE(commits.empty());
            EXPECT_EQ(grid->TextMatrix(c.row, 2), "odd");
        }
    }
}

// The cell editors answer clicks alike, whatever came before: one click on
// a cell opens its editor, the next (on the editor) drops its list down and
// leaves the editor open, also after a wheel notch closed an editor; the
// editor that closes gives the focus back to the grid, never to the box
// after it (a filter box); an entry picked in the list ends the edit.
TEST_F(GridWindow, OneClickOpensACellsEditorAndTheNextItsListAlways)
{
    auto* search = new QLineEdit(window.get());
    search->setGeometry(10, 10, 200, 24);
    search->show();
    QWidget::setTabOrder(grid, search);
    CGridCellEditors editors(grid, window.get());
    std::vector<CGridCellEditors::Commit> got;
    editors.SetCommitHandler([&](const CGridCellEditors::Commit& c) {
        got.push_back(c);
        grid->SetTextMatrix(c.row, c.col, c.text);
        return true;
    });
    // Column 1 opens the tone box, column 2 the list.
    QObject::connect(grid, &CMSHFlexGrid::Click, window.get(), [&](int row, int col) {
        if (col == 2)
            editors.OpenList(row, col, {"even", "odd", "other"});
        else if (col == 1)
            editors.OpenTone(row, col, 9);
    });
    QApplication::setActiveWindow(window.get());
    const auto cellPoint = [this](int row, int col) {
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        return grid->visualRect(index).center();
    };
    const auto clickCell = [&](int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(row, col));
    };
    struct EDITOR_CASE
    {
        const char* what;
        int col;
        std::function<QComboBox*()> box;
        // Where a click on the editor drops its list down (a tone box's
        // text part takes typing).
        std::function<QPoint(QComboBox*)> at;
    };
    const EDITOR_CASE cases[] = {
        {"list", 2, [&] { return editors.ListEditor(); }, [](QComboBox* b) { return b->rect().center(); }},
        {"tone box", 1, [&] { return static_cast<QComboBox*>(editors.ToneEditor()); },
         [](QComboBox* b) { return QPoint(b->width() - 6, b->height() / 2); }},
    };
    for (const EDITOR_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        got.clear();
        grid->SetTopRow(1);
        for (const bool afterWheel : {false, true}) {
            SCOPED_TRACE(afterWheel ? "after a wheel notch closed an editor" : "first");
            if (afterWheel) {
                const int top = grid->TopRow();
                TurnWheel(c.box(), -120);
                QApplication::processEvents();
                EXPECT_GT(grid->TopRow(), top);
                EXPECT_FALSE(editors.IsOpen());
                EXPECT_EQ(window->focusWidget(), grid) << "the focus goes back to the grid, not the search box";
            }
            const int row = grid->TopRow() + 2;
            clickCell(row, c.col);
            ASSERT_TRUE(editors.IsOpen()) << "one click opens the cell's editor";
            QComboBox* box = c.box();
            EXPECT_EQ(window->focusWidget(), box);
            QTest::mouseClick(box, Qt::LeftButton, {}, c.at(box));
            EXPECT_TRUE(box->view()->isVisible()) << "the next click drops the list down";
            EXPECT_TRUE(editors.IsOpen()) << "and leaves the editor open";
            box->hidePopup();
            QApplication::processEvents();
            EXPECT_TRUE(editors.IsOpen()) << "the list closed without a choice ends nothing";
        }
        EXPECT_TRUE(got.empty()) << "nothing was chosen";
    }
    // An entry picked ends the edit; the grid has the focus again.
    const int row = grid->TopRow() + 1;
    clickCell(row, 2);
    QComboBox* list = editors.ListEditor();
    QTest::mouseClick(list, Qt::LeftButton);
    ASSERT_TRUE(list->view()->isVisible());
    // "other", two entries down from "even".
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(editors.IsOpen());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "other");
    EXPECT_EQ(grid->TextMatrix(row, 2), "other");
    EXPECT_EQ(window->focusWidget(), grid);
}

// A click elsewhere in the window ends the edit as leaving it does, also
// where the click takes no focus (a label, the window's background); a
// click inside the editor does not.
TEST_F(GridWindow, AClickElsewhereEndsTheEdit)
{
    auto* label = new QLabel(QStringLiteral("label"), window.get());
    label->setGeometry(10, 10, 200, 30);
    label->show();
    CGridCellEditors editors(grid, window.get());
    Record(editors);
    struct Case
    {
        const char* what;
        std::function<void()> click;
    } cases[] = {
        {"a label", [&] { QTest::mouseClick(label, Qt::LeftButton); }},
        {"the background", [&] { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(600, 30)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commits.clear();
        editors.OpenText(3, 1, u"", 20);
        editors.TextEditor()->setText("typed");
        QTest::mouseClick(editors.TextEditor(), Qt::LeftButton);
        EXPECT_TRUE(editors.IsOpen()) << "a click inside the editor";
        c.click();
        EXPECT_FALSE(editors.IsOpen());
        ASSERT_EQ(commits.size(), 1u);
        EXPECT_EQ(commits[0].text, "typed");
        // A list moved to another entry, then left by the click.
        commits.clear();
        editors.OpenList(4, 2, {"even", "odd"});
        editors.ListEditor()->setCurrentIndex(1);
        c.click();
        EXPECT_FALSE(editors.IsOpen());
        ASSERT_EQ(commits.size(), 1u);
        EXPECT_EQ(commits[0].text, "odd");
        // An untouched list commits nothing.
        commits.clear();
        editors.OpenList(4, 2, {"even", "odd"});
        c.click();
        EXPECT_FALSE(editors.IsOpen());
        EXPECT_TRUE(commits.empty());
    }
}

TEST_F(GridWindow, TrunkingOptionsMatchListsIgnoringCaseAndShiftEditorsAndAScrollCommits)
{
    CGridCellEditors editors(grid, window.get());
    std::vector<CGridCellEditors::Commit> commits;
    editors.SetCommitHandler([&](const CGridCellEditors::Commit& c) {
        commits.push_back(c);
        return true;
    });
    editors.SetListMatch(true, 1);
    // The cell "odd" finds "ODD"; a text no entry has selects entry 1.
    editors.OpenList(3, 2, {"EVEN", "ODD", "other"});
    EXPECT_EQ(editors.ListEditor()->currentText(), "ODD");
    editors.HideAll();
    editors.OpenList(4, 1, {"x", "y", "z"});
    EXPECT_EQ(editors.ListEditor()->currentText(), "y");
    editors.HideAll();
    // Offsets move the editors off the cell's place.
    editors.OpenText(2, 1, u"", 16);
    const QRect plain = editors.TextEditor()->geometry();
    editors.HideAll();
    editors.SetEditorOffsets(QPoint(0, 2), QPoint(0, -1));
    editors.OpenText(2, 1, u"", 16);
    EXPECT_EQ(editors.TextEditor()->geometry().top(), plain.top() + 2);
    // A scroll hands what was typed over, as leaving the editor does, and
    // closes it.
    editors.TextEditor()->setText("typed");
    grid->SetTopRow(20);
    QApplication::processEvents();
    EXPECT_FALSE(editors.IsOpen());
    EXPECT_FALSE(editors.TextEditor()->isVisible());
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].row, 2);
    EXPECT_EQ(commits[0].col, 1);
    EXPECT_EQ(commits[0].text, "typed");
}

TEST_F(GridWindow, FilterRowRebuildsOrHandsBack)
{
    // Records are the rows: slot s holds record s + 1 shown with cells
    // "name", "parity", number.
    std::vector<QString> names = {"alpha", "beta", "gamma", "alphabet", "delta"};
    auto cell = [&](int slot, int col) -> QString {
        if (slot >= static_cast<int>(names.size()))
            return {};
        if (col == 0)
            return names[static_cast<std::size_t>(slot)];
        if (col == 1)
            return slot % 2 ? "odd" : "even";
        return QString::number(slot + 1);
    };
    CGridFilterRow filter(window.get(), grid, 64, cell);
    int cleared = 0;
    int filtered = 0;
    filter.onCleared = [&] { ++cleared; };
    filter.onFiltered = [&] { ++filtered; };
    ASSERT_NE(filter.FilterEdit(1), nullptr);
    EXPECT_EQ(filter.FilterEdit(4), nullptr);
    EXPECT_LT(filter.FilterEdit(1)->geometry().bottom(), grid->geometry().top());

    filter.SetFilterText(1, "ALPHA");
    EXPECT_EQ(filtered, 1);
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), "alpha");
    EXPECT_EQ(grid->TextMatrix(2, 1), "alphabet");
    EXPECT_EQ(grid->TextMatrix(2, 3), "4");
    EXPECT_TRUE(filter.AnyFilterActive());

    filter.SetFilterText(2, "even");  // both filters must match
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), "alpha");

    filter.SetFilterText(1, " ");
    EXPECT_EQ(cleared, 0);  // the parity filter is still set
    filter.SetFilterText(2, "");
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(filter.AnyFilterActive());
    filter.SetFilterText(1, "x");
    filter.ClearSilently();
    EXPECT_EQ(cleared, 1);
}

TEST_F(GridWindow, SelectionBandCopiesRecordsAndPastes)
{
    CRowSelectionBand band(grid, window.get(), [&](int row) { return grid->TextMatrix(row, 3).toInt(); });
    QSignalSpy pasted(&band, &CRowSelectionBand::PasteRequested);
    EXPECT_EQ(band.CopyAction()->text(), Text(7962));
    EXPECT_EQ(band.PasteAction()->text(), Text(7963));

    // Left press in the row-number band switches row selection on, elsewhere off.
    emit grid->MouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_FALSE(band.RowSelection());
    EXPECT_FALSE(band.Copy());
    emit grid->MouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(10, 40));
    EXPECT_TRUE(band.RowSelection());
    EXPECT_TRUE(grid->HighLight());

    grid->SetRow(6);
    grid->SetRowSel(4);
    EXPECT_EQ(band.FirstSelectedRow(), 4);
    EXPECT_EQ(band.LastSelectedRow(), 6);
    EXPECT_FALSE(band.Paste());
    ASSERT_TRUE(band.Copy());
    EXPECT_EQ(band.CopiedRecords(), (std::vector<int>{40, 50, 60}));

    // The rows change; the copy does not.
    Fill(3);
    ASSERT_TRUE(band.Paste());
    ASSERT_EQ(pasted.count(), 1);
    EXPECT_EQ(pasted[0][0].value<std::vector<int>>(), (std::vector<int>{40, 50, 60}));

    // The band of the selected rows, 40 pixels wide.
    Fill(30);
    grid->SetTopRow(1);
    grid->SetRow(2);
    grid->SetRowSel(3);
    // The first scrolling row starts right below the fixed row.
    const int rowPx = CMSHFlexGrid::TwipsToPixels(330, grid->logicalDpiY());
    const int top = grid->viewport()->y();
    EXPECT_TRUE(band.InBand(QPoint(5, top + rowPx + 2)));         // row 2
    EXPECT_TRUE(band.InBand(QPoint(5, top + 2 * rowPx + 2)));     // row 3
    EXPECT_FALSE(band.InBand(QPoint(5, top + 2)));                // row 1
    EXPECT_FALSE(band.InBand(QPoint(5, top - 2)));                // the fixed row
    EXPECT_FALSE(band.InBand(QPoint(60, top + rowPx + 2)));       // outside the band
    EXPECT_FALSE(band.InBand(QPoint(5, top + 3 * rowPx + 2)));    // row 4

    band.ClearCopy();
    band.ShowMenu(QPoint(0, 0));
    EXPECT_FALSE(band.PasteAction()->isEnabled());
    band.Menu()->hide();
    band.CopyAction()->trigger();
    EXPECT_TRUE(band.HasCopy());
    band.ShowMenu(QPoint(0, 0));
    EXPECT_TRUE(band.PasteAction()->isEnabled());
    band.Menu()->hide();
}

// Real mouse events at the centre of a row's number cell: a left click there
// selects the row, and a right click on the same cell opens the menu, which
// copies that row; a right click on another row opens nothing. Rows 1, 2
// and the last visible one, with the grid unscrolled and scrolled.
TEST_F(GridWindow, SelectionBandMenuActsOnTheRowUnderThePointer)
{
    CRowSelectionBand band(grid, window.get(), [&](int row) { return grid->TextMatrix(row, 3).toInt(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The centre of a row's number cell, in grid pixels.
    auto numberCell = [&](int row) {
        const QRect rect = grid->visualRect(grid->model()->index(row, 1));
        const QPoint inViewport(0, rect.center().y());
        return QPoint(CRowSelectionBand::kBandPixels / 2, grid->viewport()->mapTo(grid, inViewport).y());
    };
    // Sends a press and release to the widget that shows the grid point.
    auto click = [&](Qt::MouseButton button, QPoint gridPoint) {
        QWidget* target = grid->childAt(gridPoint);
        ASSERT_NE(target, nullptr);
        const QPoint at = target->mapFrom(grid, gridPoint);
        QTest::mousePress(target, button, {}, at);
        QTest::mouseRelease(target, button, {}, at);
        QApplication::processEvents();
    };
    auto lastVisibleRow = [&] {
        return grid->rowAt(grid->viewport()->height() - 1) >= 0 ? grid->rowAt(grid->viewport()->height() - 1) - 1
                                                                 : grid->Rows() - 1;
    };
    for (int topRow : {1, 9}) {
        grid->SetTopRow(topRow);
        QApplication::processEvents();
        ASSERT_EQ(grid->TopRow(), topRow);
        for (int row : {topRow, topRow + 1, lastVisibleRow()}) {
            SCOPED_TRACE(testing::Message() << "top " << topRow << " row " << row);
            band.ClearCopy();
            const QPoint cell = numberCell(row);
            ASSERT_EQ(band.RowAt(cell), row);
            click(Qt::LeftButton, cell);
            EXPECT_TRUE(band.RowSelection());
            EXPECT_EQ(band.FirstSelectedRow(), row);
            EXPECT_EQ(band.LastSelectedRow(), row);

            // Right click on the row below: not the selected row, no menu.
            click(Qt::RightButton, numberCell(row == topRow ? row + 1 : row - 1));
            EXPECT_FALSE(band.Menu()->isVisible());

            click(Qt::RightButton, cell);
            ASSERT_TRUE(band.Menu()->isVisible());
            band.CopyAction()->trigger();
            band.Menu()->hide();
            EXPECT_EQ(band.CopiedRecords(), std::vector<int>{row * 10});
        }
    }
}

TEST_F(GridWindow, CellColorsWithoutMovingTheCurrentCell)
{
    grid->SetRow(2);
    grid->SetCol(1);
    SetGridCellColor(grid, 5, 2, kGridGreyDark);
    SetGridCellColor(grid, 7, 1, kGridGreyLight);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(GridCellColor(grid, 5, 2), kGridGreyDark);
    grid->SetRow(7);
    EXPECT_EQ(grid->CellBackColor(), kGridGreyLight);
    SetGridCellColor(grid, 7, 1, 0);
    EXPECT_EQ(grid->CellBackColor(), 0u);
    SetGridCellColor(grid, 99, 1, kGridGreyDark);  // outside: ignored
}

TEST(NameChecks, ResultsAndMessages)
{
    LanguageFolder language;
    ScriptedPrompts prompts;
    const auto usedNames = [](std::u16string_view n) { return n == u"Taken"; };
    struct Case
    {
        std::u16string name;
        NameCheck expect;
    };
    const Case cases[] = {{u"", NameCheck::Empty}, {u"Taken", NameCheck::Duplicate}, {u"taken", NameCheck::Ok},
                          {u"Free", NameCheck::Ok}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckName(c.name, usedNames), c.expect);
    EXPECT_EQ(NameCheckMessage(NameCheck::Empty), CLangText::GetLangString(80029));
    EXPECT_EQ(NameCheckMessage(NameCheck::Duplicate), CLangText::GetLangString(80020));
    EXPECT_TRUE(NameCheckMessage(NameCheck::Ok).empty());
    EXPECT_EQ(QString::fromStdU16String(DuplicateRowMessage(12)), Text(90018) + " 12 " + Text(80020));
    EXPECT_EQ(QString::fromStdU16String(DuplicateRowsMessage(2, 7)),
              " 2 " + Text(90018) + Text(90019) + " 7 " + Text(90018) + Text(80022));
    EXPECT_EQ(QString::fromStdU16String(DuplicateRowsMessage(0, 7)), Text(90018) + " 7 " + Text(80022));

    EXPECT_TRUE(ReportNameCheck(NameCheck::Ok));
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_FALSE(ReportNameCheck(NameCheck::Empty));
    EXPECT_FALSE(ReportNameCheck(NameCheck::Duplicate, u"special"));
    EXPECT_FALSE(ReportNameCheck(NameCheck::Duplicate));
    EXPECT_EQ(prompts.MessageTexts(), (QStringList{Text(80029), "special", Text(80020)}));
}

TEST(NameChecks, RecordPagesChooseBlanksAndTheirMessages)
{
    LanguageFolder language;
    ScriptedPrompts prompts;
    struct Case
    {
        std::u16string name;
        BlankNames blanks;
        NameCheck expect;
    };
    const Case cases[] = {{u"", BlankNames::Trimmed, NameCheck::Empty},
                          {u"   ", BlankNames::Trimmed, NameCheck::Empty},
                          {u" a ", BlankNames::Trimmed, NameCheck::Ok},
                          {u"", BlankNames::CountAsText, NameCheck::Empty},
                          {u"   ", BlankNames::CountAsText, NameCheck::Ok}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckRecordNameEmpty(c.name, c.blanks), c.expect) << QString::fromStdU16String(c.name).size();

    EXPECT_FALSE(ReportNameCheck(NameCheck::Empty, {}, TextId::ZoneNameEmpty));
    EXPECT_FALSE(ReportNameCheck(NameCheck::Duplicate, DuplicateRecordMessage(12, TextId::ZoneName)));
    EXPECT_EQ(prompts.MessageTexts(), (QStringList{Text(90029), "12 " + Text(90021) + Text(80020)}));

    // The first equal pair in table order among the records in use; letter
    // case counts; records not in use never pair.
    const std::vector<std::u16string> names = {u"A", u"b", u"B", u"x", u"b", u"B"};
    const std::vector<bool> used = {true, true, false, true, true, true};
    const DuplicateNamePair pair = FindDuplicateNames(
        6, [&](int i) { return used[static_cast<std::size_t>(i)]; },
        [&](int i) { return names[static_cast<std::size_t>(i)]; });
    EXPECT_EQ(pair.first, 1);
    EXPECT_EQ(pair.later, 4);
    const DuplicateNamePair none = FindDuplicateNames(
        4, [&](int i) { return used[static_cast<std::size_t>(i)]; },
        [&](int i) { return names[static_cast<std::size_t>(i)]; });
    EXPECT_FALSE(none.Found());
}

} // namespace
