#pragma once
// The checks every grid page with in-place cell editors passes, over a table
// of cases a test program gives (INSTANTIATE_TEST_SUITE_P of OpenCellEditor
// over its CELL_CASE table; one program includes this header once):
//  - a cell typed into (or a list cell's entry chosen by keyboard) and not
//    left is stored, and the configuration marked modified, when the page
//    closes: on its own, and shown in its window of a main window's page
//    host with that window closed as the user closes it; so is a page's box
//    typed into and left pending (a case naming the box's control id in
//    place of a cell); a case marked throughFile also finds the value in
//    the configuration saved and loaded again;
//  - a scroll of the grid while the editor is open stores the cell as well;
//  - a visit that opens the cell's editor, scrolls and opens it again
//    without typing changes no byte of the saved configuration and leaves
//    the flag clear.
// "Stored" is what a page opened afresh shows in the cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/base/GridCellEditors.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "support/ScopedEnv.h"
#include "PdtFixture.h"

namespace open_cell_editor {

template <class PAGE>
std::unique_ptr<CPageBase> Make()
{
    return std::make_unique<PAGE>();
}

// The configuration the saved-file fixtures fill to capacity for the
// model and sub-type selected, as loaded from its saved file.
inline void FilledSavedFile(CMachineData& md)
{
    const std::vector<std::uint8_t> bytes = saved_file_fixtures::SaveFilled({g_strRadioModel, g_byRadioSubType});
    ASSERT_FALSE(bytes.empty());
    CTreeFile image(bytes);
    ASSERT_TRUE(md.LoadImage(image));
}

struct CELL_CASE
{
    const char* what;
    std::uint8_t subType;  // the configuration's model code
    std::unique_ptr<CPageBase> (*make)();
    int gridId;            // the grid's control id; 0 for the page's first grid
    int row;
    int col;
    const char* typed;     // typed over the cell's text (selected when it opens); for a
                           // list cell, the entry chosen by keyboard
    void (*prepare)(CMachineData&) = nullptr;  // data the case needs, before the page opens
    const char16_t* model = u"QV005";
    int boxId = 0;         // a box of the page typed into in place of a cell (no grid)
    bool throughFile = false;  // what the page stores is also checked after a save and a load
};

// The case's own words in test listings, not a dump of its bytes.
inline void PrintTo(const CELL_CASE& c, std::ostream* os)
{
    *os << c.what;
}

inline std::string CaseName(const ::testing::TestParamInfo<CELL_CASE>& info)
{
    std::string name;
    for (const char* p = info.param.what; *p != 0; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

inline std::vector<std::uint8_t> SavedBytes(CMachineData& md)
{
    CTreeFile image;
    if (!md.SaveImage(image))
        return {};
    return image.Bytes();
}

class OpenCellEditor : public ::testing::TestWithParam<CELL_CASE>
{
protected:
    void SetUp() override
    {
        const CELL_CASE& c = GetParam();
        config = std::make_unique<pdt_test::PdtConfig>(c.subType, c.model);
        if (c.prepare != nullptr)
            c.prepare(config->md());
        g_bConfigModified = false;
    }
    void TearDown() override
    {
        owned.reset();
        page = nullptr;
        if (host != nullptr) {
            host->CloseAllPages();
            host.reset();
            frame.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            CPageRegistry::Instance().Unregister(kSlot);
        }
        config.reset();
    }
    // The page's class in the page host, for the window the user closes.
    static constexpr const char* kSlot = "OpenCellEditorCasePage";
    // Makes the page through the page host of a main window (the page shown
    // maximized in its own window of the window area, as the main frame
    // shows it) rather than on its own; Close then closes that window.
    void UsePageWindow()
    {
        windowed = true;
        const auto make = GetParam().make;
        CPageRegistry::Instance().Register(kSlot, [make] { return make().release(); });
        frame = std::make_unique<QMainWindow>();
        frame->menuBar()->addMenu(QStringLiteral("File"));
        auto* area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        host = std::make_unique<CPageHost>(area);
        frame->resize(800, 560);
        frame->show();
        QApplication::setActiveWindow(frame.get());
    }
    void Open()
    {
        grid = nullptr;
        box = nullptr;
        editors = nullptr;
        if (windowed) {
            host->OpenPage(kSlot);
            page = host->FindPage(kSlot);
            ASSERT_NE(page, nullptr);
        } else {
            owned = GetParam().make();
            page = owned.get();
            page->resize(640, 420);
            page->show();
            page->activateWindow();
            page->InitialUpdate();
        }
        QApplication::processEvents();
        if (GetParam().boxId != 0) {
            box = page->findChild<QLineEdit*>(QString::number(GetParam().boxId));
            ASSERT_NE(box, nullptr);
            return;
        }
        grid = GetParam().gridId != 0 ? page->findChild<CMSHFlexGrid*>(QString::number(GetParam().gridId))
                                      : page->findChild<CMSHFlexGrid*>();
        ASSERT_NE(grid, nullptr);
        editors = nullptr;
        for (CGridCellEditors* e : page->findChildren<CGridCellEditors*>())
            if (e->Grid() == grid)
                editors = e;
        ASSERT_NE(editors, nullptr);
    }
    // The widget a user types into for the open editor.
    QWidget* TypedWidget() const
    {
        switch (editors->OpenEditor()) {
        case CGridCellEditors::Editor::Text:
            return editors->TextEditor();
        case CGridCellEditors::Editor::Tone:
            return editors->ToneEditor()->lineEdit();
        case CGridCellEditors::Editor::List:
            return editors->ListEditor();
        default:
            return nullptr;
        }
    }
    QString EditorText() const
    {
        if (editors->OpenEditor() == CGridCellEditors::Editor::Tone)
            return editors->ToneEditor()->currentText();
        if (editors->OpenEditor() == CGridCellEditors::Editor::List)
            return editors->ListEditor()->currentText();
        return editors->TextEditor()->text();
    }
    // Clicks the case's cell and types its text into the editor that opens,
    // without leaving it.
    void TypeWithoutLeaving()
    {
        const CELL_CASE& c = GetParam();
        if (box != nullptr) {
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, Typed());
            ASSERT_EQ(box->text(), Typed());
            return;
        }
        pdt_test::ClickCell(grid, c.row, c.col);
        QWidget* typed = TypedWidget();
        ASSERT_NE(typed, nullptr) << "no editor opened";
        ASSERT_EQ(editors->Row(), c.row);
        ASSERT_EQ(editors->Col(), c.col);
        if (auto* list = qobject_cast<QComboBox*>(typed); list != nullptr && !list->isEditable()) {
            // The entry, by keyboard, from the first.
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < list->count() && list->currentText() != Typed(); ++i)
                QTest::keyClick(list, Qt::Key_Down);
            // A list cell takes each entry chosen as it is chosen.
            ASSERT_EQ(editors->IsOpen() ? EditorText() : grid->TextMatrix(c.row, c.col), Typed());
            return;
        } else {
            if (auto* line = qobject_cast<QLineEdit*>(typed))
                line->selectAll();
            QTest::keyClicks(typed, Typed());
        }
        ASSERT_EQ(EditorText(), Typed());
    }
    // What the case's cell or box shows.
    QString Shown() const
    {
        if (box != nullptr)
            return box->text();
        return grid != nullptr ? grid->TextMatrix(GetParam().row, GetParam().col) : QString();
    }
    // Closes the page as its window closes: the page itself, or the window
    // of the page host as the user closes it (its close button).
    void Close()
    {
        if (windowed) {
            QMdiSubWindow* window = host->PageFrame(kSlot);
            ASSERT_NE(window, nullptr);
            QPointer<CPageBase> closing = page;
            window->close();
            QApplication::processEvents();
            EXPECT_FALSE(host->IsPageOpen(kSlot));
            if (closing != nullptr)
                EXPECT_TRUE(closing->HasClosed());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            page = nullptr;
            return;
        }
        page->close();
        EXPECT_TRUE(page->HasClosed());
        owned.reset();
        page = nullptr;
    }
    // What the case's cell shows on a page opened afresh.
    QString ShownOnReopen()
    {
        Open();
        const QString shown = Shown();
        Close();
        return shown;
    }
    // The configuration saved and loaded again: what its file keeps.
    void SaveAndLoad()
    {
        CTreeFile image;
        ASSERT_TRUE(config->md().SaveImage(image));
        CTreeFile saved(image.Bytes());
        ASSERT_TRUE(config->md().LoadImage(saved));
    }
    QString Typed() const { return QString::fromUtf8(GetParam().typed); }
    // Makes the page, and then the grid itself, smaller until the grid has
    // something to scroll.
    void MakeScrollable()
    {
        const auto scrolls = [this] {
            const QScrollBar* rows = grid->verticalScrollBar();
            const QScrollBar* cols = grid->horizontalScrollBar();
            return rows->maximum() > rows->minimum() || cols->maximum() > cols->minimum();
        };
        for (int i = 0; i < 8 && !scrolls(); ++i) {
            page->resize(page->width() * 3 / 4, page->height() * 3 / 4);
            QApplication::processEvents();
        }
        for (int i = 0; i < 8 && !scrolls(); ++i) {
            grid->resize(grid->width() * 3 / 4, grid->height() * 3 / 4);
            QApplication::processEvents();
        }
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    ScopedEnv plainNumbers{"LC_ALL", "C"};
    std::unique_ptr<pdt_test::PdtConfig> config;
    std::unique_ptr<CPageBase> owned;  // a page shown on its own
    CPageBase* page = nullptr;
    bool windowed = false;
    std::unique_ptr<QMainWindow> frame;  // the page host's main window
    std::unique_ptr<CPageHost> host;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
    QLineEdit* box = nullptr;
};

TEST_P(OpenCellEditor, ClosingThePageStoresTheTypedCellAndMarksTheChange)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NE(Shown(), Typed()) << "the case must change the cell";
    ASSERT_NO_FATAL_FAILURE(TypeWithoutLeaving());
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(ShownOnReopen(), Typed());
    EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join('|').toStdString();
}

TEST_P(OpenCellEditor, ClosingThePageWindowStoresTheTypedCellAndMarksTheChange)
{
    UsePageWindow();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NE(Shown(), Typed()) << "the case must change the cell";
    ASSERT_NO_FATAL_FAILURE(TypeWithoutLeaving());
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(ShownOnReopen(), Typed());
    if (GetParam().throughFile) {
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
        EXPECT_EQ(ShownOnReopen(), Typed()) << "after a save and a load";
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join('|').toStdString();
}

// A store while the page is not shown (its window behind another, as a save
// with other pages in front stores it) takes the typed cell, and the page
// shown again shows the cell and no editor still holding the value. The
// page's window is not the active one, so leaving it sends the editor no
// focus-out: the store is what commits it.
TEST_P(OpenCellEditor, AStoreWhileThePageIsBehindLeavesNoEditorShowing)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NE(Shown(), Typed()) << "the case must change the cell";
    const QPointer<QWidget> active = QApplication::activeWindow();
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(TypeWithoutLeaving());
    page->hide();
    QApplication::processEvents();
    page->StoreShown();
    page->show();
    QApplication::processEvents();
    EXPECT_EQ(Shown(), Typed());
    if (editors != nullptr) {
        EXPECT_FALSE(editors->IsOpen());
        for (auto kind : {CGridCellEditors::Editor::Text, CGridCellEditors::Editor::List,
                          CGridCellEditors::Editor::Tone})
            if (const QWidget* w = editors->EditorWidget(kind))
                EXPECT_FALSE(w->isVisibleTo(page)) << "an editor shows again after the store: "
                                                   << w->objectName().toStdString();
    }
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(ShownOnReopen(), Typed());
    // The active window as the test found it (none when it was the page).
    QApplication::setActiveWindow(active);
}

TEST_P(OpenCellEditor, ScrollingTheGridStoresTheTypedCell)
{
    if (GetParam().boxId != 0)
        GTEST_SKIP() << "a box of the page: no grid to scroll";
    ASSERT_NO_FATAL_FAILURE(Open());
    MakeScrollable();
    ASSERT_NO_FATAL_FAILURE(TypeWithoutLeaving());
    ASSERT_TRUE(pdt_test::ScrollGrid(grid)) << "the grid has nothing to scroll";
    EXPECT_FALSE(editors->IsOpen());
    EXPECT_EQ(grid->TextMatrix(GetParam().row, GetParam().col), Typed());
    // Hidden editors hand nothing over: what the page stores on closing is
    // what the scroll committed.
    editors->HideAll();
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(ShownOnReopen(), Typed());
}

TEST_P(OpenCellEditor, AVisitThatOpensTheEditorWithoutTypingChangesNothing)
{
    const std::vector<std::uint8_t> before = SavedBytes(config->md());
    ASSERT_FALSE(before.empty());
    // The run's own tables (not in the file) as well.
    const PDT_DIAL_TABLES_DATA tables = config->md().m_PdtDialTables;
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString cell = Shown();
    if (box != nullptr) {
        // Into the box and out of it again, then in, and the page closes.
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        page->CommitPendingEdit();
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    } else {
        pdt_test::ClickCell(grid, GetParam().row, GetParam().col);
        EXPECT_NE(TypedWidget(), nullptr);
        pdt_test::ScrollGrid(grid);
        pdt_test::ClickCell(grid, GetParam().row, GetParam().col);
        EXPECT_NE(TypedWidget(), nullptr);
    }
    Close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_TRUE(SavedBytes(config->md()) == before);
    EXPECT_TRUE(SameBytes(tables, config->md().m_PdtDialTables));
    EXPECT_EQ(ShownOnReopen(), cell);
}

} // namespace open_cell_editor
