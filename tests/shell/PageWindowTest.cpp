// Page windows in a shown main frame: the program's icon, nothing added to
// the menu bar by a maximized page, and a usable size when cascaded or
// restored.
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/controls/UiHelpers.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageFrame.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// A page whose layout needs 520 x 340 pixels.
class CLaidOutPage : public CPageBase
{
public:
    // The label's minimum size reaches the page through the layout, which adds its own margins.
    // The page's minimum is therefore at least 520 x 340, and the tests compare with that as a
    // lower bound.
    CLaidOutPage()
    {
        auto* layout = new QVBoxLayout(this);
        auto* body = new QLabel(QStringLiteral("laid out"), this);
        body->setMinimumSize(520, 340);
        layout->addWidget(body);
    }
};

// A page whose controls are placed by hand, up to 610 x 290 pixels.
class CPlacedPage : public CPageBase
{
public:
    // No layout is set, so the page's needed size can only come from where its child stands: 480 +
    // 130 = 610 across and 260 + 30 = 290 down.
    CPlacedPage()
    {
        auto* field = new QLabel(QStringLiteral("placed"), this);
        field->setGeometry(480, 260, 130, 30);
    }
};

// A page whose layout needs most of the area's height.
class CTallPage : public CPageBase
{
public:
    CTallPage()
    {
        auto* layout = new QVBoxLayout(this);
        auto* body = new QLabel(QStringLiteral("tall"), this);
        body->setMinimumSize(480, 560);
        layout->addWidget(body);
        // The button is added after the 560 pixel label, so it sits at the very bottom of the page
        // and is the first thing cut off when a window is too short. The cascade test finds it by
        // its object name.
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        layout->addWidget(ok, 0, Qt::AlignRight);
    }
};

// One class registered under eight names, so that eight separate windows can be opened. The
// cascade test expects exactly 8 windows, so its count must change with this list.
const char* const kTallPages[] = {"CTallPage1", "CTallPage2", "CTallPage3", "CTallPage4",
                                  "CTallPage5", "CTallPage6", "CTallPage7", "CTallPage8"};

// Gives each test a shown main frame with a menu bar and the test pages registered. The globals,
// the resource files and the registry entries are set up before the frame is made, and the frame
// goes first on the way down.
class PageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", m_Dir / "language(005).sys");
        fs::create_directories(m_Dir / "pic");
        for (const char* name : {"radiotool.svg", "radiotool.png"})
            fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "pic" / name, m_Dir / "pic" / name);
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        g_strRadioModel = u"QV005";
        g_byRadioSubType = 4;
        ReleaseModuleDocument();
        CPageRegistry::Instance().Register("CLaidOutPage", [] { return new CLaidOutPage; });
        CPageRegistry::Instance().Register("CPlacedPage", [] { return new CPlacedPage; });
        for (const char* tall : kTallPages)
            CPageRegistry::Instance().Register(tall, [] { return new CTallPage; });
        m_Frame = std::make_unique<CMainFrame>();
        CMainFrame* frame = m_Frame.get();
        // The callback holds a copy of the raw frame pointer, so it stays valid after SetUp
        // returns, for as long as the frame lives.
        BuildMainMenu(*frame->menuBar(), CurrentNavContext(), [frame](int id) { frame->OnCommand(id); }, true);
        frame->resize(1100, 800);
        frame->show();
        // The tests read visibility and geometry, which mean little until the window is really on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    void TearDown() override
    {
        // The frame is destroyed while the page classes and documents are still there. No event
        // loop runs here, so objects queued with deleteLater are deleted by hand on the next line,
        // before anything they may use is released.
        m_Frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CPageRegistry::Instance().Unregister("CLaidOutPage");
        CPageRegistry::Instance().Unregister("CPlacedPage");
        for (const char* tall : kTallPages)
            CPageRegistry::Instance().Unregister(tall);
        ReleaseModuleDocument();
        ReleaseLanguageDocuments();
    }

    // Opens a page by its registered name and lets the pending events run, so that activation and
    // layout are settled. The result is whichever window is then active and can be null, so
    // callers check it.
    QMdiSubWindow* Open(const char* pageClass)
    {
        m_Frame->PageHost()->OpenPage(pageClass);
        QApplication::processEvents();
        return m_Frame->MdiArea()->activeSubWindow();
    }

    // Both icons are drawn at one size and in one pixel format, so comparing the images compares
    // what is seen and not whether the icon objects are the same.
    static QImage Picture(const QIcon& icon) { return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }

    ConfigGlobalsGuard m_Globals;
    TempDir m_Dir{"pagewindow"};
    std::unique_ptr<CMainFrame> m_Frame;
};

TEST_F(PageWindowTest, PageWindowsCarryTheProgramsIconAndAddNothingToTheMenuBar)
{
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(64, 64).isNull());

    QMenuBar* bar = m_Frame->menuBar();
    ASSERT_FALSE(bar->actions().isEmpty());
    // Measured before any page is open, as the position the menus must keep. A maximized MDI
    // window can put its system menu in the left corner of the menu bar, which would push the
    // first menu to the right.
    const int firstMenuX = bar->actionGeometry(bar->actions().front()).x();
    for (const char* pageClass : {"CLaidOutPage", "CPlacedPage"}) {
        SCOPED_TRACE(pageClass);
        QMdiSubWindow* window = Open(pageClass);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(Picture(window->windowIcon()), Picture(icon));
        // Nothing sits at the left of the menus, and they stay where they were.
        const QWidget* left = bar->cornerWidget(Qt::TopLeftCorner);
        EXPECT_TRUE(left == nullptr || !left->isVisible());
        EXPECT_EQ(bar->actionGeometry(bar->actions().front()).x(), firstMenuX);
        // The window's buttons stay at the right of the menu bar.
        const QWidget* right = bar->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(right, nullptr);
        EXPECT_TRUE(right->isVisible());
        // Switching between pages keeps the menus in place too.
        m_Frame->MdiArea()->activatePreviousSubWindow();
        // On the first pass there is only one window to activate; on the second the switch goes
        // between two maximized pages.
        QApplication::processEvents();
        left = bar->cornerWidget(Qt::TopLeftCorner);
        EXPECT_TRUE(left == nullptr || !left->isVisible());
        EXPECT_EQ(bar->actionGeometry(bar->actions().front()).x(), firstMenuX);
    }
}

TEST_F(PageWindowTest, CascadedAndRestoredWindowsKeepThePagesMinimum)
{
    for (const char* pageClass : {"CLaidOutPage", "CPlacedPage"}) {
        SCOPED_TRACE(pageClass);
        // A null window and a window of another type both give null here, so the one assertion
        // covers both.
        auto* window = dynamic_cast<CPageFrame*>(Open(pageClass));
        ASSERT_NE(window, nullptr);
        const QSize minimum = window->PageMinimum();
        // The class name is made a std::string so that the text is compared and not the pointers.
        EXPECT_GE(minimum.width(), std::string(pageClass) == "CLaidOutPage" ? 520 : 610);
        EXPECT_GE(minimum.height(), std::string(pageClass) == "CLaidOutPage" ? 340 : 290);

        // One window alone, cascaded.
        m_Frame->MdiArea()->cascadeSubWindows();
        QApplication::processEvents();
        EXPECT_FALSE(window->isMaximized());
        EXPECT_GE(window->width(), minimum.width());
        EXPECT_GE(window->height(), minimum.height());
        // The page inside shows all of its controls.
        EXPECT_GE(PageOfWindow(window)->width(), minimum.width() - 30);

        // Maximized again and restored.
        window->showMaximized();
        QApplication::processEvents();
        window->showNormal();
        QApplication::processEvents();
        EXPECT_GE(window->width(), minimum.width());
        EXPECT_GE(window->height(), minimum.height());
        // Left maximized, so the next cascade again has to bring the window out of that state.
        window->showMaximized();
    }
    // Both windows cascaded.
    m_Frame->MdiArea()->cascadeSubWindows();
    QApplication::processEvents();
    for (QMdiSubWindow* sub : m_Frame->MdiArea()->subWindowList()) {
        auto* window = dynamic_cast<CPageFrame*>(sub);
        ASSERT_NE(window, nullptr);
        EXPECT_GE(window->width(), window->PageMinimum().width());
        EXPECT_GE(window->height(), window->PageMinimum().height());
    }
}

// Window > Cascade keeps every window, its bottom buttons included, inside
// the area, each at its usable size and each title in view below the one
// before.
TEST_F(PageWindowTest, CascadeKeepsEveryWindowAndItsButtonsInsideTheArea)
{
    for (const char* tall : kTallPages)
        ASSERT_NE(Open(tall), nullptr) << tall;
    QMdiArea* area = m_Frame->MdiArea();
    // Subwindow geometry is relative to the viewport, so a rectangle of this size at 0, 0 is the
    // visible area.
    const QSize room = area->viewport()->size();
    ASSERT_GT(room.height(), 0);
    // Window > Cascade, as the menu sends it.
    InstallNavigation(*m_Frame);
    m_Frame->OnCommand(NavCommand::kCascade);
    QApplication::processEvents();
    // In this order the most recently active window comes last, which the position checks and the
    // final check rely on.
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    ASSERT_EQ(windows.size(), 8);
    // Starts below zero so that a first window at y = 0 passes.
    int lastTop = -1;
    for (QMdiSubWindow* sub : windows) {
        auto* window = dynamic_cast<CPageFrame*>(sub);
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(PageOfWindow(window)->metaObject()->className());
        EXPECT_FALSE(window->isMaximized());
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(window->geometry()))
            << window->x() << "," << window->y() << " " << window->width() << " x " << window->height() << " in "
            << room.width() << " x " << room.height();
        // A window cannot be asked to be higher than the area: a minimum of 620 is required in
        // full in a room of 700, but only 600 in a room of 600.
        EXPECT_GE(window->height(), std::min(window->PageMinimum().height(), room.height()));
        // The page's OK button lies inside the area.
        auto* ok = PageOfWindow(window)->findChild<QPushButton*>(QStringLiteral("ok"));
        ASSERT_NE(ok, nullptr);
        // The button's corner is carried up through its parents into viewport coordinates, the
        // same ones the area's rectangle uses.
        const QRect okInArea(ok->mapTo(area->viewport(), QPoint(0, 0)), ok->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(okInArea));
        // Each window lies below the one active before it.
        EXPECT_GT(window->y(), lastTop);
        lastTop = window->y();
    }
    EXPECT_EQ(area->activeSubWindow(), windows.back());
}

} // namespace
