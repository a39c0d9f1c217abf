// The main frame by the keyboard, and its help window: Return, Enter and
// Space on a navigation tree entry open its page; F2 and Return in the
// opened page's grid open the current cell's editor and F1 there opens the
// page's topic; the channel editor's Help (a modal dialog) brings the help
// window up above the dialog, usable while the dialog runs and within the
// screen; Escape closes it; once the dialog ends the window stands above the
// main window.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/HelpWindow.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "pages/AllPages.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using main_frame_test::Settle;

class KeyboardAndHelpTest : public ::testing::Test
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
        InstallHelpKey();
        m_Frame.Make([this](CMainFrame& frame) { m_Bar = InstallNavigation(frame); });
        m_Frame->resize(1000, 700);
        m_Frame->RebuildTree();
        Settle();
    }
    void TearDown() override
    {
        if (CHelpWindow* help = CHelpWindow::Existing())
            help->close();
        m_Frame.Close();
        SetHelpOpener(m_PreviousOpener);
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
    }

    // Records the help pages opened instead of showing them.
    void RecordHelp()
    {
        SetHelpOpener([this](const QUrl& url) {
            m_Opened.push_back(url.toLocalFile());
            return true;
        });
    }
    // The tree entry that opens command id.
    QTreeWidgetItem* EntryOf(int commandId)
    {
        QTreeWidgetItemIterator it(m_Bar->Tree());
        for (; *it != nullptr; ++it)
            if (m_Bar->CommandOfItem(*it) == commandId)
                return *it;
        return nullptr;
    }
    CPageBase* Active() const { return m_Frame->PageHost()->ActivePage(); }
    std::string ActiveClass() const { return Active() != nullptr ? Active()->metaObject()->className() : "(none)"; }

    ProgramFolder m_Folder{RADIO_RESOURCES_DIR};
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    ConfigGlobalsGuard m_Globals;
    AllPagesScope m_Pages;
    ScriptedPrompts m_Prompts;
    std::unique_ptr<CMachineData> m_Data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope m_Frame;
    CEditBar* m_Bar = nullptr;
    HelpOpener m_PreviousOpener = SetHelpOpener({});
    std::vector<QString> m_Opened;
};

// Return, Enter and Space on an entry open its page, as a click does; the
// arrows only move the selection, and a Space that continues a typed search
// belongs to the search.
TEST_F(KeyboardAndHelpTest, ReturnEnterAndSpaceOnATreeEntryOpenItsPage)
{
    CEditTree* tree = m_Bar->Tree();
    struct Case
    {
        int command;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* pageClass;
    };
    const Case cases[] = {
        {ID_PAGE_DIGITAL_CHANNELS, Qt::Key_Return, Qt::NoModifier, "CDigiChanInfoFrm"},
        {ID_PAGE_ANALOG_CHANNELS, Qt::Key_Enter, Qt::KeypadModifier, "CAnaChanInfoFrm"},
        {ID_PAGE_ZONES, Qt::Key_Space, Qt::NoModifier, "CZoneSettingFrm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageClass);
        QTreeWidgetItem* entry = EntryOf(c.command);
        ASSERT_NE(entry, nullptr);
        m_Frame->CloseAllPages();
        Settle();
        tree->setFocus(Qt::TabFocusReason);
        tree->setCurrentItem(entry);
        Settle();
        ASSERT_EQ(Active(), nullptr) << "the selection alone opened " << ActiveClass();
        QTest::keyClick(tree, c.key, c.modifiers);
        Settle();
        EXPECT_EQ(ActiveClass(), c.pageClass);
    }
    // A typed search: the letters move the selection, a Space among them
    // searches on and opens nothing.
    m_Frame->CloseAllPages();
    Settle();
    tree->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(tree, "Zone");
    QTest::keyClick(tree, Qt::Key_Space);
    Settle();
    EXPECT_EQ(Active(), nullptr) << ActiveClass();
}

// In the digital channel page opened by the tree: F2 and Return open the
// current cell's editor, and F1 there opens the page's topic.
TEST_F(KeyboardAndHelpTest, F2AndReturnOpenTheCellEditorAndF1ThereOpensThePagesTopic)
{
    RecordHelp();
    ASSERT_TRUE(m_Frame->OnCommand(ID_PAGE_DIGITAL_CHANNELS));
    Settle();
    auto* page = qobject_cast<CDigiChanInfoFrm*>(Active());
    ASSERT_NE(page, nullptr);
    CMSHFlexGrid* grid = page->Grid();
    ASSERT_GE(grid->Rows(), 2);
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        grid->setFocus(Qt::TabFocusReason);
        grid->SetRow(1);
        grid->SetCol(CDigiChanInfoFrm::ColName);
        QTest::keyClick(grid, key);
        Settle();
        QWidget* editor = page->CellEditors()->TextEditor();
        ASSERT_TRUE(editor->isVisible()) << "no editor opened";
        ASSERT_EQ(QApplication::focusWidget(), editor);
        m_Opened.clear();
        QTest::keyClick(editor, Qt::Key_F1);
        ASSERT_EQ(m_Opened.size(), 1u);
        EXPECT_TRUE(m_Opened[0].endsWith(QStringLiteral("/HelpEn/digital_channels.htm"))) << m_Opened[0].toStdString();
        // Return in the editor ends it, the grid keeps the focus.
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}

// The help of a modal dialog: the digital channel editor's Help opens the
// help window above the dialog (its transient child, so the dialog's
// modality does not lock it), within the screen; Escape in it closes it
// while the dialog still runs; opened again, it stands above the main window
// once the dialog has ended.
TEST_F(KeyboardAndHelpTest, TheHelpWindowOfAModalDialogStandsAboveItOnTheScreenAndEscapeClosesIt)
{
    ASSERT_TRUE(m_Frame->OnCommand(ID_PAGE_DIGITAL_CHANNELS));
    Settle();
    auto* page = qobject_cast<CDigiChanInfoFrm*>(Active());
    ASSERT_NE(page, nullptr);
    // The main window at the bottom right of the screen: a help window put
    // over it would leave the screen.
    const QRect screen = m_Frame->screen()->availableGeometry();
    m_Frame->setGeometry(screen.right() - 500, screen.bottom() - 400, 480, 380);
    Settle();
    // The help window was last left mostly off the screen.
    ASSERT_TRUE(ShowHelpTopic(u"index.htm"));
    ASSERT_NE(CHelpWindow::Existing(), nullptr);
    CHelpWindow::Existing()->move(screen.right() - 120, screen.bottom() - 90);
    CHelpWindow::Existing()->close();

    bool shownAbove = false;
    bool escapeClosed = false;
    QPointer<CHelpWindow> help;
    page->SetEditorRunner([&](CRowEditDialog& dlg) {
        QTimer::singleShot(0, &dlg, [&] {
            QApplication::setActiveWindow(&dlg);
            auto* button = dlg.findChild<QPushButton*>(QStringLiteral("1043"));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            help = CHelpWindow::Existing();
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->isVisible());
            ASSERT_NE(help->windowHandle(), nullptr);
            shownAbove = help->windowHandle()->transientParent() == dlg.windowHandle();
            EXPECT_TRUE(screen.contains(help->frameGeometry())) << "the help window leaves the screen";
            EXPECT_TRUE(help->frameGeometry().intersects(dlg.frameGeometry())) << "the help window is not over the dialog";
            EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith(QStringLiteral("digital_channels.htm")));
            // Keys reach it while the dialog runs: Escape closes it (the
            // toolkit delivers nothing to a window the dialog locks).
            help->activateWindow();
            help->Browser()->setFocus();
            QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
            Settle();
            escapeClosed = !help->isVisible();
            // Opened again; then the dialog ends.
            QTest::mouseClick(button, Qt::LeftButton);
            dlg.close();
        });
        return dlg.exec();
    });
    QTest::mouseClick(page->EditButton(), Qt::LeftButton);
    page->SetEditorRunner({});
    Settle();
    EXPECT_TRUE(shownAbove) << "the help window is no transient child of the dialog";
    EXPECT_TRUE(escapeClosed) << "Escape did not close the help window";
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    ASSERT_NE(help->windowHandle(), nullptr);
    EXPECT_EQ(help->windowHandle()->transientParent(), m_Frame->windowHandle())
        << "after the dialog the help window does not stand above the main window";
    EXPECT_TRUE(screen.contains(help->frameGeometry()));
}

} // namespace
