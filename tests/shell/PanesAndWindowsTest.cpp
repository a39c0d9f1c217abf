// The main frame's two panes, the side bar and the page, at the keyboard and
// the mouse: a page opened from the tree by the mouse leaves the focus in
// the tree (the next arrow goes on through it), one opened by Return takes
// it; F6 and Shift+F6 move the focus between the tree and the page; the
// Window menu lists the open pages and brings the chosen one to the front;
// the side bar is as wide as its labels need, its edge moves when dragged
// and the width it was given comes back at the next start.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/Settings.h"
#include "common/TextIdsShell.h"
#include "common/controls/LangQString.h"
#include "common/controls/UiGlobals.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "pages/signalling/SignalDigitalFrm.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/PaintedTexts.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using main_frame_test::Settle;

class PanesAndWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_AppDir = m_Folder.Wide();
        g_LangOffset = kLangOffsetEnglish;
        m_Prompts.DismissUnscripted();
        SelectRadio({u"QV465", 4, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV465")});
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        Start();
    }
    void TearDown() override
    {
        m_Frame.Close();
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
    }

    // The program's start: the frame with its side bar, menu and tree.
    void Start()
    {
        m_Frame.Make([this](CMainFrame& frame) { m_Bar = InstallNavigation(frame); });
        m_Frame->resize(1000, 700);
        m_Frame->RebuildMenu();
        m_Frame->RebuildTree();
        Settle();
    }
    // Closes the program and starts it again in the same program folder.
    void Restart()
    {
        m_Frame.Close();
        m_Bar = nullptr;
        Start();
    }

    CEditTree* Tree() const { return m_Bar->Tree(); }
    QTreeWidgetItem* EntryOf(int commandId) const
    {
        for (QTreeWidgetItemIterator it(Tree()); *it != nullptr; ++it)
            if (m_Bar->CommandOfItem(*it) == commandId)
                return *it;
        return nullptr;
    }
    // A click on the entry of a command, as the user makes it.
    void Click(int commandId)
    {
        QTreeWidgetItem* entry = EntryOf(commandId);
        ASSERT_NE(entry, nullptr) << commandId;
        Tree()->scrollToItem(entry);
        Settle();
        const QPoint at = Tree()->visualItemRect(entry).center();
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    // The entry of a command selected by the keyboard, then Return.
    void Return(int commandId)
    {
        QTreeWidgetItem* entry = EntryOf(commandId);
        ASSERT_NE(entry, nullptr) << commandId;
        Tree()->setFocus(Qt::TabFocusReason);
        Tree()->setCurrentItem(entry);
        QTest::keyClick(Tree(), Qt::Key_Return);
        Settle();
    }
    CPageBase* Active() const { return m_Frame->PageHost()->ActivePage(); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    bool FocusInTree() const { return Focus() == Tree(); }
    bool FocusInPage() const { return Active() != nullptr && Focus() != nullptr && Active()->isAncestorOf(Focus()); }
    std::string FocusName() const
    {
        QWidget* f = Focus();
        return f == nullptr ? "(none)" : std::string(f->metaObject()->className()) + " " + f->objectName().toStdString();
    }
    // F6 (or Shift+F6) pressed wherever the focus is.
    void F6(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = Focus() != nullptr ? Focus() : m_Frame.get();
        QTest::keyClick(target, Qt::Key_F6, modifiers);
        Settle();
    }

    ProgramFolder m_Folder{RADIO_RESOURCES_DIR};
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    ConfigGlobalsGuard m_Globals;
    AllPagesScope m_Pages;
    ScriptedPrompts m_Prompts;
    std::unique_ptr<CMachineData> m_Data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope m_Frame;
    CEditBar* m_Bar = nullptr;
};

// Opened by a click, a page leaves the focus in the tree: the next Down
// moves on through the tree and changes nothing on the page (the digital
// signalling page's radio ID keeps its number, no range message comes).
// Opened by Return, the page takes the focus, also when it was open
// already.
TEST_F(PanesAndWindowsTest, AClickLeavesTheFocusInTheTreeAndReturnGivesItToThePage)
{
    for (const int command : {ID_PAGE_SIGNAL_DIGITAL, ID_PAGE_RX_GROUP_LISTS, ID_PAGE_ZONES}) {
        SCOPED_TRACE(command);
        m_Frame->CloseAllPages();
        Settle();
        Click(command);
        ASSERT_NE(Active(), nullptr) << "the click opened no page";
        EXPECT_TRUE(FocusInTree()) << "the focus went to " << FocusName();
        auto* radioId = Active()->findChild<QLineEdit*>(QString::number(CSignalDigitalFrm::kIdRadioId));
        const QString idBefore = radioId != nullptr ? radioId->text() : QString();
        QTreeWidgetItem* before = Tree()->currentItem();
        m_Prompts.Clear();
        QTest::keyClick(Focus() != nullptr ? Focus() : Tree(), Qt::Key_Down);
        Settle();
        EXPECT_NE(Tree()->currentItem(), before) << "the Down did not move through the tree";
        if (radioId != nullptr)
            EXPECT_EQ(radioId->text(), idBefore) << "the Down reached the page";
        EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty()) << m_Prompts.MessageTexts().join(u'|').toStdString();

        // Return on the entry: the page takes the focus, open or not.
        Return(command);
        EXPECT_TRUE(FocusInPage()) << "the focus stayed at " << FocusName();
        m_Frame->CloseAllPages();
        Settle();
        Return(command);
        EXPECT_TRUE(FocusInPage()) << "the focus stayed at " << FocusName();
    }
}

// F6 and Shift+F6 move the focus from the tree to the page and back; in the
// page it comes back to the control that had it.
TEST_F(PanesAndWindowsTest, F6AndShiftF6MoveTheFocusBetweenTheTreeAndThePageBothWays)
{
    Click(ID_PAGE_SIGNAL_DIGITAL);
    ASSERT_TRUE(FocusInTree()) << FocusName();
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                  Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        F6(modifiers);
        EXPECT_TRUE(FocusInPage()) << "F6 left the focus at " << FocusName();
        F6(modifiers);
        EXPECT_TRUE(FocusInTree()) << "F6 left the focus at " << FocusName();
    }
    // A control of the page chosen by Tab comes back after a visit to the tree.
    F6();
    ASSERT_TRUE(FocusInPage());
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    Settle();
    QWidget* chosen = Focus();
    ASSERT_TRUE(FocusInPage());
    F6();
    ASSERT_TRUE(FocusInTree());
    F6();
    EXPECT_EQ(Focus(), chosen) << FocusName();
    // With the side bar hidden, F6 stays in the page.
    ASSERT_TRUE(m_Frame->OnCommand(NavCommand::kToggleSideBar));
    Settle();
    ASSERT_FALSE(m_Bar->isVisible());
    F6();
    EXPECT_TRUE(FocusInPage()) << FocusName();
}

// The Window menu keeps its commands (side bar, cascade, close all) and
// lists the open pages after them, in the order they were opened, the
// active one checked; choosing an entry brings its page to the front with
// the focus in it.
TEST_F(PanesAndWindowsTest, TheWindowMenuListsTheOpenPagesAndBringsTheChosenOneToTheFront)
{
    const int commands[] = {ID_PAGE_ZONES, ID_PAGE_DIGITAL_CHANNELS, ID_PAGE_GEN_AUDIO};
    for (const int command : commands)
        ASSERT_TRUE(m_Frame->OnCommand(command));
    Settle();
    std::vector<QString> titles;
    for (QMdiSubWindow* window : m_Frame->MdiArea()->subWindowList(QMdiArea::CreationOrder))
        titles.push_back(window->windowTitle());
    ASSERT_EQ(titles.size(), 3u);
    Tree()->setFocus(Qt::TabFocusReason);

    QMenu* menu = FindMenuPopup(*m_Frame->menuBar(), TextId::MenuWindow);
    ASSERT_NE(menu, nullptr);
    auto open = [&] {
        menu->popup(m_Frame->mapToGlobal(QPoint(40, 40)));
        Settle();
    };
    // The entries after the menu's commands.
    auto entries = [&] {
        std::vector<QAction*> list;
        bool after = false;
        for (QAction* action : menu->actions()) {
            if (after && !action->isSeparator())
                list.push_back(action);
            after = after || action->objectName() == QString::number(NavCommand::kCloseAllWindows);
        }
        return list;
    };
    open();
    const QList<QAction*> actions = menu->actions();
    for (const int command : {NavCommand::kToggleSideBar, NavCommand::kCascade, NavCommand::kCloseAllWindows})
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                                [&](QAction* a) { return a->objectName() == QString::number(command); }))
            << command;
    std::vector<QAction*> listed = entries();
    ASSERT_EQ(listed.size(), 3u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i]->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(titles[i]));
        EXPECT_EQ(listed[i]->isChecked(), i == 2) << "only the active page is checked";
    }
    // The first page chosen by a click on its entry.
    const QRect first = menu->actionGeometry(listed[0]);
    QTest::mouseClick(menu, Qt::LeftButton, {}, first.center());
    Settle();
    EXPECT_FALSE(menu->isVisible());
    ASSERT_NE(m_Frame->MdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(m_Frame->MdiArea()->activeSubWindow()->windowTitle(), titles[0]);
    EXPECT_TRUE(m_Frame->MdiArea()->activeSubWindow()->isMaximized());
    EXPECT_TRUE(FocusInPage()) << FocusName();
    // Listed again: the same three, the chosen one checked; a closed page
    // leaves the list.
    open();
    listed = entries();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_TRUE(listed[0]->isChecked());
    EXPECT_FALSE(listed[2]->isChecked());
    menu->hide();
    m_Frame->MdiArea()->activeSubWindow()->close();
    Settle();
    open();
    listed = entries();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0]->text().endsWith(titles[1]));
    menu->hide();
    m_Frame->CloseAllPages();
    Settle();
    open();
    EXPECT_TRUE(entries().empty());
    menu->hide();
}

// The side bar's edge moves when dragged, both ways; the width it was given
// is kept in "system.ini" ([window] side_bar_width) and comes back at the
// next start, also when the tree is built for another model.
TEST_F(PanesAndWindowsTest, TheSideBarsEdgeMovesAndItsWidthComesBackAtTheNextStart)
{
    ASSERT_TRUE(m_Frame->OnCommand(ID_PAGE_ZONES));
    Settle();
    const int start = m_Bar->width();
    main_frame_test::DragSideBarEdge(*m_Frame, *m_Bar, 90);
    EXPECT_NEAR(m_Bar->width(), start + 90, 6);
    main_frame_test::DragSideBarEdge(*m_Frame, *m_Bar, -40);
    const int given = m_Bar->width();
    EXPECT_NEAR(given, start + 50, 8);
    EXPECT_EQ(CSettings::ReadIniInt(u"window", u"side_bar_width"), given);

    Restart();
    EXPECT_EQ(m_Bar->width(), given) << "the width given is lost at the next start";
    SelectRadio({u"QV005", 20, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV005")});
    m_Data->SetDefaults();
    m_Frame->RebuildTree();
    Settle();
    EXPECT_EQ(m_Bar->width(), given) << "a rebuilt tree changes the width given";
}

// Without a width given, the side bar is as wide as its labels need, the
// same at every start, at the normal font and half as large again, also
// after the tree of a model with wider labels: no label is cut, and no more
// than a little room is left beside the widest.
TEST_F(PanesAndWindowsTest, WithoutAWidthGivenTheSideBarIsAsWideAsItsLabelsNeedAtEveryStart)
{
    // The room beside the widest label of the tree shown.
    auto spareBesideTheWidestLabel = [this] {
        for (QTreeWidgetItemIterator it(Tree()); *it != nullptr; ++it)
            (*it)->setExpanded(true);
        Settle();
        int widest = 0;
        for (QTreeWidgetItemIterator it(Tree()); *it != nullptr; ++it) {
            Tree()->scrollToItem(*it);
            Settle();
            const QRect row = Tree()->visualItemRect(*it);
            for (const painted_texts::PAINTED_TEXT& t : painted_texts::TextsPainted(Tree()->viewport()))
                if (t.at.y() > row.top() && t.at.y() <= row.bottom() + 1)
                    widest = std::max(widest, static_cast<int>(t.Right() + 0.5) + Tree()->horizontalScrollBar()->value());
        }
        EXPECT_GT(widest, 50);
        return Tree()->viewport()->width() - widest;
    };
    const QFont savedFont = g_UiFont;
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = savedFont.family().isEmpty() ? QApplication::font() : savedFont;
        font.setPointSizeF((font.pointSizeF() > 0 ? font.pointSizeF() : 9.0) * scale);
        g_UiFont = font;
        const int allowance =
            Tree()->verticalScrollBar()->sizeHint().width() + 4 * QFontMetrics(g_UiFont).averageCharWidth();
        // A start on a trunking radio, whose tree has longer labels.
        SelectRadio({u"QV005", 20, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV005")});
        m_Data->SetDefaults();
        Restart();
        const int trunking = m_Bar->width();
        EXPECT_GE(spareBesideTheWidestLabel(), 0) << "a label is cut";
        // The conventional radio again: the bar follows its labels.
        SelectRadio({u"QV465", 4, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV465")});
        m_Data->SetDefaults();
        m_Frame->RebuildTree();
        Settle();
        EXPECT_LT(m_Bar->width(), trunking) << "the bar kept the trunking tree's width";
        int spare = spareBesideTheWidestLabel();
        EXPECT_GE(spare, 0) << "a label is cut";
        EXPECT_LE(spare, allowance) << "the bar leaves " << spare << " pixels beside its widest label";
        // Two starts give the same width.
        Restart();
        const int first = m_Bar->width();
        Restart();
        EXPECT_EQ(m_Bar->width(), first) << "the width changes between starts";
        spare = spareBesideTheWidestLabel();
        EXPECT_GE(spare, 0) << "a label is cut";
        EXPECT_LE(spare, allowance) << "the bar leaves " << spare << " pixels beside its widest label";
    }
    g_UiFont = savedFont;
}

} // namespace
