// The small progress window, offscreen.
#include "radiolink/CommProgress.h"

#include <QApplication>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The second pass picks up events that were posted while the first was being handled.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(CommProgressTest, SingleBlankRules)
{
    CCommProgress dlg(nullptr, 0, 14, 1, QString());
    dlg.show();
    Settle();
    EXPECT_EQ(dlg.Bar()->minimum(), 0);
    EXPECT_EQ(dlg.Bar()->maximum(), 14);

    dlg.SetPos(3, QStringLiteral("Sending"));
    EXPECT_EQ(dlg.Bar()->value(), 3);
    EXPECT_EQ(dlg.Caption(), QStringLiteral("Sending"));
    // Repaints are compared with this count, as showing the window and the first SetPos may
    // already have asked for some.
    const int repaints = dlg.RepaintRequests();

    // A single blank means "keep the caption", so progress can be reported without a repaint of
    // the text.
    dlg.SetPos(7, QStringLiteral(" "));
    EXPECT_EQ(dlg.Bar()->value(), 7) << "a single blank still moves the bar";
    EXPECT_EQ(dlg.Caption(), QStringLiteral("Sending")) << "and keeps the caption";
    EXPECT_EQ(dlg.RepaintRequests(), repaints);

    dlg.SetPos(8, QStringLiteral("  "));
    EXPECT_EQ(dlg.Caption(), QStringLiteral("  ")) << "only a single blank is special";
    EXPECT_EQ(dlg.RepaintRequests(), repaints + 1);

    // The blank works differently here: SetRange stores it as the caption and merely leaves out
    // the repaint.
    dlg.SetRange(20, QStringLiteral(" "));
    EXPECT_EQ(dlg.Bar()->maximum(), 20);
    EXPECT_EQ(dlg.Caption(), QStringLiteral(" ")) << "SetRange takes the blank as the caption";
    EXPECT_EQ(dlg.RepaintRequests(), repaints + 1) << "without a repaint";

    dlg.SetRange(30, QStringLiteral("Erasing"));
    EXPECT_EQ(dlg.Bar()->maximum(), 30);
    EXPECT_EQ(dlg.Caption(), QStringLiteral("Erasing"));
    EXPECT_EQ(dlg.RepaintRequests(), repaints + 2);
}

// The fourth argument switches the text band on. The bar stays 48 high but moves down by 24, so
// the window grows to 72 and the caption takes its upper third.
TEST(CommProgressTest, LayoutWithAndWithoutTheTextBand)
{
    CCommProgress plain(nullptr, 0, 14, 0, QString());
    EXPECT_EQ(plain.height(), 48);
    EXPECT_EQ(plain.Bar()->geometry(), QRect(0, 0, plain.width(), 48));
    EXPECT_EQ(plain.Bar()->objectName(), QStringLiteral("1481"));

    CCommProgress banded(nullptr, 0, 14, 1, QStringLiteral("Loading"));
    EXPECT_EQ(banded.Bar()->geometry(), QRect(0, 24, banded.width(), 48));
    EXPECT_EQ(banded.height(), 72);
    EXPECT_EQ(banded.CaptionRect(), QRect(0, 0, banded.width(), 24)) << "upper third";
    EXPECT_EQ(banded.Caption(), QStringLiteral("Loading"));
}

// The second argument chooses what Finish does: 0 hides the window at once, 1 posts a close that
// takes effect when events are next handled.
TEST(CommProgressTest, FinishHidesOrClosesAndTheBarStillMoves)
{
    CCommProgress hiding(nullptr, 0, 14, 0, QString());
    hiding.show();
    Settle();
    hiding.Finish();
    EXPECT_FALSE(hiding.isVisible());
    // A late position after Finish must still be accepted, with the window already hidden.
    hiding.SetPos(9, QStringLiteral(" "));
    EXPECT_EQ(hiding.Bar()->value(), 9);

    CCommProgress closing(nullptr, 1, 14, 0, QString());
    closing.show();
    Settle();
    closing.Finish();
    EXPECT_TRUE(closing.isVisible()) << "the close is posted";
    Settle();
    EXPECT_FALSE(closing.isVisible());
}

TEST(CommProgressTest, WorkerCallsAreQueuedToTheWindow)
{
    CCommProgress dlg(nullptr, 0, 14, 1, QString());
    dlg.show();
    Settle();
    std::thread worker([&dlg] {
        dlg.SetRange(40, QStringLiteral("Start"));
        for (int i = 1; i <= 40; ++i)
            dlg.SetPos(i, i == 40 ? QStringLiteral("Done") : QStringLiteral(" "));
        dlg.Finish();
    });
    // The join proves that the worker's calls return without waiting for the window's thread,
    // which handles no events meanwhile.
    worker.join();
    EXPECT_EQ(dlg.Bar()->maximum(), 14) << "nothing changes off the window's thread";
    EXPECT_TRUE(dlg.isVisible());
    // The queued calls now run in the order they were made. The blanks keep "Start" until the last
    // position brings "Done", and the hide comes after that.
    Settle();
    EXPECT_EQ(dlg.Bar()->maximum(), 40);
    EXPECT_EQ(dlg.Bar()->value(), 40);
    EXPECT_EQ(dlg.Caption(), QStringLiteral("Done"));
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
