/*
 * Checks a tab control whose tabs can be switched off: the arrow keys pass over such tabs, while
 * the mouse can still select them. The fixture plays the owner. It is asked through SelChanging
 * before a move, may refuse it by its answer, and hears of a completed move through SelChanged.
 * Both are logged in vectors, which tests clear before the step they examine. Further tests cover
 * the search for enabled tabs, the flags when tabs are inserted or moved, and the painted
 * captions, read as pixels or recorded by a subclass.
 */
#include "common/controls/SubTabCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Eight record tabs "1".."8" with tabs 2 and 3 switched off, as a record page
// shows them, in a shown window.
class SubTabCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_tabs = new CSubTabCtrl(&m_window);
        // The object name supplies the id in the notifications: "1189" arrives as 1189 in both
        // handlers.
        m_tabs->setObjectName("1189");
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(m_tabs->InsertTab(i, QString::number(i + 1), i != 2 && i != 3), i);
        // The start tab is set before the handlers are connected, so both logs are empty when a
        // test begins.
        m_tabs->setCurrentIndex(1);
        m_tabs->move(0, 0);
        // The extra 60 by 30 pixels leave bare page background to the right of the tabs and below
        // them, where the colour test samples.
        m_tabs->resize(m_tabs->sizeHint().width() + 60, m_tabs->sizeHint().height() + 30);
        m_window.resize(m_tabs->width() + 10, m_tabs->height() + 10);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));

        // The owner: counts the notifications and answers SelChanging.
        QObject::connect(m_tabs, &CSubTabCtrl::SelChanging,
                         [this](CSubTabCtrl* ctrl, int id, int* result) {
                             EXPECT_EQ(ctrl, m_tabs);
                             EXPECT_EQ(id, 1189);
                             // The current index is still the old tab here; the move follows only
                             // after the answer.
                             m_changing.push_back(ctrl->currentIndex());
                             *result = m_answer;
                         });
        QObject::connect(m_tabs, &CSubTabCtrl::SelChanged, [this](CSubTabCtrl* ctrl, int id) {
            EXPECT_EQ(id, 1189);
            m_changed.push_back(ctrl->currentIndex());
        });
    }

    void ClickTab(int tab)
    {
        QTest::mouseClick(m_tabs, Qt::LeftButton, Qt::NoModifier, m_tabs->tabRect(tab).center());
    }

    QWidget m_window;
    CSubTabCtrl* m_tabs = nullptr;
    // Answer given to SelChanging: a negative value refuses the move, 0 and 1 let it go on.
    int m_answer = 0;
    std::vector<int> m_changing;  // current tab when SelChanging came
    std::vector<int> m_changed;   // current tab when SelChanged came
};

TEST_F(SubTabCtrlTest, ArrowKeysSkipDisabledTabsAndStopAtTheEnds)
{
    // disabledToo names one more tab to switch off besides 2 and 3; -1 matches no index and so
    // adds none.
    struct Case { int from; Qt::Key key; int disabledToo; int to; };
    const Case cases[] = {
        {1, Qt::Key_Right, -1, 4},
        {4, Qt::Key_Left, -1, 1},
        {4, Qt::Key_Right, -1, 5},
        {0, Qt::Key_Left, -1, 0},   // first tab: no wrap
        {7, Qt::Key_Right, -1, 7},  // last tab: no wrap
        {6, Qt::Key_Right, 7, 6},   // last enabled tab
        {1, Qt::Key_Left, 0, 1},    // first enabled tab
        {2, Qt::Key_Right, -1, 4},  // from a disabled tab
        {3, Qt::Key_Left, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        // All flags are set again for each case, or the extra tab switched off by one case would
        // stay off in the next.
        for (int i = 0; i < 8; ++i)
            m_tabs->EnableTab(i, i != 2 && i != 3 && i != c.disabledToo);
        // Also places the selection on a disabled tab, which the cases starting from 2 and 3 need.
        m_tabs->setCurrentIndex(c.from);
        // Cleared after setCurrentIndex, so that only what the key press causes is counted.
        m_changing.clear();
        m_changed.clear();
        QTest::keyClick(m_tabs, c.key);
        EXPECT_EQ(m_tabs->currentIndex(), c.to);
        // A key that finds no enabled tab in its direction does not even ask the owner.
        if (c.to == c.from) {
            EXPECT_TRUE(m_changing.empty());
            EXPECT_TRUE(m_changed.empty());
        } else {
            // Right from tab 1 logs 1 in SelChanging and 4 in SelChanged: the first sees the old
            // tab, the second the new one.
            EXPECT_EQ(m_changing, std::vector<int>{c.from});
            EXPECT_EQ(m_changed, std::vector<int>{c.to});
        }
    }
}

TEST_F(SubTabCtrlTest, OwnerAnswerDecidesWhetherTheSelectionMoves)
{
    struct Case { int answer; bool byMouse; int to; };
    // The key goes from 1 to 4 because 2 and 3 are off; the mouse goes straight to 5. Both ways
    // ask the owner under the same rule.
    const Case cases[] = {
        {-1, false, 1}, {1, false, 4}, {0, false, 4},
        {-1, true, 1}, {1, true, 5}, {0, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << " mouse " << c.byMouse);
        m_tabs->setCurrentIndex(1);
        m_answer = c.answer;
        m_changing.clear();
        m_changed.clear();
        if (c.byMouse)
            ClickTab(5);
        else
            QTest::keyClick(m_tabs, Qt::Key_Right);
        EXPECT_EQ(m_tabs->currentIndex(), c.to);
        // The owner is asked exactly once per attempt, and a refused attempt brings no SelChanged.
        EXPECT_EQ(m_changing.size(), 1u);
        EXPECT_EQ(m_changed.size(), c.answer < 0 ? 0u : 1u);
    }
    m_answer = -1;
    // setCurrentIndex is not subject to the owner's answer: it moves from 5 to 1 although the
    // answer is already -1. SelectTab is the call that asks.
    m_tabs->setCurrentIndex(1);
    EXPECT_FALSE(m_tabs->SelectTab(6));
    EXPECT_EQ(m_tabs->currentIndex(), 1);
    m_answer = 0;
    EXPECT_TRUE(m_tabs->SelectTab(6));
    EXPECT_EQ(m_tabs->currentIndex(), 6);
    // Not a tab: refused without asking the owner.
    m_changing.clear();
    EXPECT_FALSE(m_tabs->SelectTab(8));
    EXPECT_FALSE(m_tabs->SelectTab(-1));
    EXPECT_TRUE(m_changing.empty());
    EXPECT_EQ(m_tabs->currentIndex(), 6);
}

TEST_F(SubTabCtrlTest, MouseSelectsADisabledTabAndArrowsGoOnFromThere)
{
    ClickTab(2);
    EXPECT_EQ(m_tabs->currentIndex(), 2);
    EXPECT_FALSE(m_tabs->IsTabEnabled(2));
    EXPECT_EQ(m_changed, std::vector<int>{2});
    // Clicking the current tab asks nothing.
    ClickTab(2);
    // The one entry comes from the first click; the second click on the same tab added none.
    EXPECT_EQ(m_changing.size(), 1u);

    // The search starts at the disabled tab 2 itself, passes 3, which is off too, and ends at 4.
    // In the same way, left from 3 passes 2 and ends at 1.
    QTest::keyClick(m_tabs, Qt::Key_Right);
    EXPECT_EQ(m_tabs->currentIndex(), 4);
    ClickTab(3);
    QTest::keyClick(m_tabs, Qt::Key_Left);
    EXPECT_EQ(m_tabs->currentIndex(), 1);
}

TEST_F(SubTabCtrlTest, OtherKeysAndTheWheelLeaveTheSelection)
{
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_A}) {
        QTest::keyClick(m_tabs, key);
        EXPECT_EQ(m_tabs->currentIndex(), 1) << key;
    }
    const QPoint at = m_tabs->tabRect(1).center();
    // An angle delta of -120 is one wheel notch downwards, which a plain QTabBar can answer by
    // changing tabs. The event is sent directly to the control, so no real pointer is needed.
    QWheelEvent wheel(at, m_tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_tabs, &wheel);
    EXPECT_EQ(m_tabs->currentIndex(), 1);
    EXPECT_TRUE(m_changing.empty());
}

TEST_F(SubTabCtrlTest, FindEnabledTabsWithAndWithoutWrap)
{
    // Enabled: 0 1 4 5 6 7 of eight.
    struct Case { int tab; bool next; bool wrap; int found; };
    // The start tab may be disabled or lie just outside the tabs: next from -1 begins at 0, and
    // previous from 8 begins at 7. Without wrap, a search that runs off the end gives -1; with
    // wrap, next from 7 goes on to 0.
    const Case cases[] = {
        {1, true, false, 4}, {4, false, false, 1}, {7, true, false, -1}, {0, false, false, -1},
        {7, true, true, 0},  {0, false, true, 7},  {2, true, false, 4},  {3, false, false, 1},
        {-1, true, false, 0}, {8, false, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << (c.next ? " next" : " prev") << " wrap " << c.wrap);
        EXPECT_EQ(c.next ? m_tabs->FindNextEnabledTab(c.tab, c.wrap)
                         : m_tabs->FindPrevEnabledTab(c.tab, c.wrap),
                  c.found);
    }
    // Only tab 5 enabled: never the given tab itself, even with wrap.
    for (int i = 0; i < 8; ++i)
        m_tabs->EnableTab(i, i == 5);
    // A wrapping search ends before it returns to its start, so the result is -1 and not 5. From
    // tab 6 it passes 7 and then 0 to 4 before it finds 5.
    EXPECT_EQ(m_tabs->FindNextEnabledTab(5, true), -1);
    EXPECT_EQ(m_tabs->FindPrevEnabledTab(5, true), -1);
    EXPECT_EQ(m_tabs->FindNextEnabledTab(6, true), 5);
    EXPECT_EQ(m_tabs->FindPrevEnabledTab(4, true), 5);
    EXPECT_EQ(m_tabs->FindNextEnabledTab(6, false), -1);
    EXPECT_EQ(m_tabs->FindNextEnabledTab(-1, true), 5);
}

TEST_F(SubTabCtrlTest, FlagsStayWithTheirTabs)
{
    EXPECT_FALSE(m_tabs->IsTabEnabled(8));
    EXPECT_FALSE(m_tabs->IsTabEnabled(-1));
    m_tabs->EnableTab(8, true);  // not a tab: ignored
    EXPECT_EQ(m_tabs->count(), 8);

    // A disabled tab put in front shifts the flags with the tabs.
    EXPECT_EQ(m_tabs->InsertTab(0, "new", false), 0);
    // The new flag goes in front and the old ones move up by one, so the two disabled tabs are now
    // at 3 and 4.
    std::vector<bool> flags;
    for (int i = 0; i < m_tabs->count(); ++i)
        flags.push_back(m_tabs->IsTabEnabled(i));
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true, false, false, true, true, true, true}));
    m_tabs->removeTab(0);
    // Tabs behind position 2 close the gap: "4", also disabled, moves to 2, and "3" arrives at 7
    // with its own flag.
    m_tabs->moveTab(2, 7);  // "3" (disabled) to the end
    flags.clear();
    for (int i = 0; i < m_tabs->count(); ++i)
        flags.push_back(m_tabs->IsTabEnabled(i));
    EXPECT_EQ(flags, (std::vector<bool>{true, true, false, true, true, true, true, false}));
    EXPECT_EQ(m_tabs->tabText(7), "3");
    // Out-of-range positions append.
    EXPECT_EQ(m_tabs->InsertTab(-1, "9", true), 8);
    // The result is the position actually taken, not the one asked for: 99 gives 9 because nine
    // tabs were there.
    EXPECT_EQ(m_tabs->InsertTab(99, "10", false), 9);
    EXPECT_FALSE(m_tabs->IsTabEnabled(9));
}

// What a tab's caption is drawn with: the number of pixels of the current
// tab's blue (0xFC0513 is RGB 13 05 FC) and the darkest grey pixel.
struct CaptionColours
{
    int blue = 0;
    // Starts at white, so a tab without any neutral pixel is reported as having nothing dark.
    int darkest = 255;
};

CaptionColours CountColours(const QImage& image, const QRect& tab)
{
    CaptionColours counts;
    // Leaving out the frame keeps its lines from being counted as the darkest grey.
    const QRect inner = tab.adjusted(3, 3, -3, -3);  // inside the tab's frame
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits are loose because smoothed letter edges mix the blue with the background.
            if (c.blue() > 200 && c.red() < 90 && c.green() < 90)
                ++counts.blue;
            // Nearly equal channels mean black, grey or white. The blue caption's own colour is
            // left out, so darkest tells a black caption from a grey one.
            const bool neutral = std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8;
            if (neutral)
                counts.darkest = std::min(counts.darkest, c.red());
        }
    }
    return counts;
}

TEST_F(SubTabCtrlTest, CaptionsAreBlueBlackOrGreyAndBodyTakesTheBackColour)
{
    const int grey = m_tabs->palette().color(QPalette::Disabled, QPalette::WindowText).red();
    // Black is tested as below 0x40 and grey as near the palette's value, so the test has meaning
    // only if that grey is clearly lighter than black.
    ASSERT_GT(grey, 0x60);
    QImage shown = m_tabs->grab().toImage();
    const CaptionColours current = CountColours(shown, m_tabs->tabRect(1));
    const CaptionColours plain = CountColours(shown, m_tabs->tabRect(0));
    const CaptionColours off = CountColours(shown, m_tabs->tabRect(2));
    EXPECT_GT(current.blue, 0);
    EXPECT_GT(current.darkest, 0x60);  // no black
    EXPECT_LT(plain.darkest, 0x40);
    EXPECT_EQ(plain.blue, 0);
    EXPECT_NEAR(off.darkest, grey, 0x10);
    EXPECT_EQ(off.blue, 0);

    // Below the tabs and right of the last tab: the page background.
    const QRect last = m_tabs->tabRect(7);
    // Two pixels above the lower edge lies in the spare strip under the tabs; 20 pixels right of
    // the last tab lies in the spare width.
    EXPECT_EQ(shown.pixelColor(m_tabs->width() / 2, m_tabs->height() - 2), QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(shown.pixelColor(last.right() + 20, last.center().y()), QColor(0xF1, 0xF1, 0xF1));
    m_tabs->SetBackColor(QColor(0x20, 0x80, 0x40));
    shown = m_tabs->grab().toImage();
    EXPECT_EQ(shown.pixelColor(m_tabs->width() / 2, m_tabs->height() - 2), QColor(0x20, 0x80, 0x40));
    EXPECT_EQ(shown.pixelColor(last.right() + 20, last.center().y()), QColor(0x20, 0x80, 0x40));

    // Switching a tab on makes its caption black, switching one off grey.
    m_tabs->EnableTab(2, true);
    m_tabs->EnableTab(0, false);
    // grab() renders the control anew, so the changed flags show without running the event loop.
    shown = m_tabs->grab().toImage();
    EXPECT_LT(CountColours(shown, m_tabs->tabRect(2)).darkest, 0x40);
    EXPECT_NEAR(CountColours(shown, m_tabs->tabRect(0)).darkest, grey, 0x10);

    // The current tab of a record not in use still shows as the current
    // one: blue, not the grey of the other tabs off (it looked like them).
    m_tabs->EnableTab(1, false);
    // Tabs 0 and 1 are both off now; only the current one, 1, may still have blue in it.
    shown = m_tabs->grab().toImage();
    EXPECT_GT(CountColours(shown, m_tabs->tabRect(1)).blue, 0);
    EXPECT_EQ(CountColours(shown, m_tabs->tabRect(0)).blue, 0);
}

// Runs the event loop until done() or a second has passed.
template <typename Done>
bool WaitUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    // Waiting has to run the event loop, since paint events are delivered there. The 10 ms steps
    // end the wait soon after the condition holds.
    while (!done() && timer.elapsed() < 1000)
        QTest::qWait(10);
    // Asked once more, so a condition that became true during the last step still counts.
    return done();
}

// Records what the control draws, to see when it draws.
class RecordingTabCtrl : public CSubTabCtrl
{
public:
    using CSubTabCtrl::CSubTabCtrl;
    std::vector<std::pair<int, bool>> drawn;  // tab, disabled

protected:
    void DrawTabText(QPainter& painter, const QRect& rect, const QString& caption, bool disabled,
                     int tab) override
    {
        // Logged before the base class draws, so the vector holds the captions in drawing order
        // while the control looks as usual.
        drawn.emplace_back(tab, disabled);
        CSubTabCtrl::DrawTabText(painter, rect, caption, disabled, tab);
    }
};

TEST(SubTabCtrlDrawing, EnableTabRedrawsAtOnce)
{
    QWidget window;
    auto* tabs = new RecordingTabCtrl(&window);
    for (int i = 0; i < 4; ++i)
        tabs->InsertTab(i, QString::number(i + 1), i != 2);
    tabs->resize(tabs->sizeHint());
    window.resize(tabs->width() + 20, tabs->height() + 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Paint events left over from showing the window are handled before the log is cleared.
    // Otherwise one of them could fill the log and end the wait below without any redraw by
    // EnableTab.
    QCoreApplication::processEvents();
    tabs->drawn.clear();

    tabs->EnableTab(2, true);
    ASSERT_TRUE(WaitUntil([&] { return !tabs->drawn.empty(); }));
    // One changed flag redraws all four captions once, from left to right, and tab 2 already comes
    // with disabled as false.
    const std::vector<std::pair<int, bool>> expected{{0, false}, {1, false}, {2, false}, {3, false}};
    EXPECT_EQ(tabs->drawn, expected);

    tabs->drawn.clear();
    tabs->EnableTab(0, false);
    ASSERT_TRUE(WaitUntil([&] { return !tabs->drawn.empty(); }));
    // Checking the first entry is enough here: tab 0 is drawn first and must carry its new flag.
    EXPECT_EQ(tabs->drawn.front(), std::make_pair(0, true));
}

}  // namespace
