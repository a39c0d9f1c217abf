// The scroll bar that keeps the pictures of its looks: it must look exactly
// as a plain scroll bar does in every state it draws from a picture, make a
// new picture for each new look, and leave the views it is given scrolling
// as before.
#include "common/controls/CachedScrollBar.h"
#include "common/controls/EntryList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include <vector>

namespace {

// One look of a scroll bar. Arrange applies all of it except the name, which labels a failure, and
// the orientation, which each bar gets in its constructor.
struct BAR_CASE
{
    const char* name;
    Qt::Orientation orientation;
    QSize size;
    int maximum;
    int pageStep;
    int value;
    bool enabled;
};

// Range before value: a slider clamps its value into the range it has at that moment, so on a new
// bar, whose range ends at 99, a value of 500 set first would become 99.
void Arrange(QScrollBar& bar, const BAR_CASE& c)
{
    bar.setRange(0, c.maximum);
    bar.setPageStep(c.pageStep);
    bar.setValue(c.value);
    bar.setEnabled(c.enabled);
    bar.resize(c.size);
}

// grab() paints a widget even if it was never shown. The fixed format matters because images of
// different formats do not compare equal.
QImage Picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

TEST(CachedScrollBar, LooksAsAPlainBarWhetherItDrawsOrReusesItsPicture)
{
    const BAR_CASE cases[] = {
        {"long list at its top", Qt::Vertical, {16, 450}, 1000, 20, 0, true},
        {"long list half way", Qt::Vertical, {16, 450}, 1000, 20, 500, true},
        {"long list at its end", Qt::Vertical, {16, 450}, 1000, 20, 1000, true},
        {"short bar", Qt::Vertical, {16, 60}, 10, 5, 3, true},
        {"disabled", Qt::Vertical, {16, 300}, 100, 10, 40, false},
        {"wide", Qt::Horizontal, {700, 16}, 30, 10, 12, true},
    };
    for (const BAR_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollBar plain(c.orientation);
        Arrange(plain, c);
        CCachedScrollBar cached(c.orientation);
        Arrange(cached, c);
        const QImage expected = Picture(plain);

        // The counters belong to the class and run on across bars and tests, so the checks use
        // differences from here.
        const int made = CCachedScrollBar::PicturesMade();
        const int reused = CCachedScrollBar::PicturesReused();
        EXPECT_EQ(Picture(cached), expected) << "drawn";
        EXPECT_EQ(Picture(cached), expected) << "from its picture";
        // A look is drawn at most once (another case's bar may have made
        // it already) and is shown from its picture after.
        EXPECT_LE(CCachedScrollBar::PicturesMade() - made, 1);
        // Of two grabs at most one was drawn, so at least the second came from a picture.
        EXPECT_GE(CCachedScrollBar::PicturesReused() - reused, 1);

        // Another bar of the same look shows the same picture.
        CCachedScrollBar twin(c.orientation);
        Arrange(twin, c);
        // Read before the twin's first grab: no new picture after it means that a bar which never
        // painted before found the one already kept.
        const int madeBefore = CCachedScrollBar::PicturesMade();
        EXPECT_EQ(Picture(twin), expected);
        EXPECT_EQ(CCachedScrollBar::PicturesMade(), madeBefore);
    }
}

TEST(CachedScrollBar, EveryChangeOfLookIsDrawnAfresh)
{
    CCachedScrollBar cached(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    const BAR_CASE start{"start", Qt::Vertical, {16, 400}, 777, 13, 0, true};
    Arrange(cached, start);
    Arrange(plain, start);
    // Puts the start look among the kept pictures, so a bar that went on showing it after a change
    // would differ from the plain one.
    Picture(cached);

    // Compares the bars after both got the same change. The changes add up: the last comparison
    // has value 321, maximum 5000, page step 400, height 200, the new palette and the inverted
    // direction together.
    const auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Picture(cached), Picture(plain));
    };
    cached.setValue(321);
    plain.setValue(321);
    same("moved");
    cached.setRange(0, 5000);
    plain.setRange(0, 5000);
    same("range");
    cached.setPageStep(400);
    plain.setPageStep(400);
    same("page step");
    cached.resize(16, 200);
    plain.resize(16, 200);
    same("resized");
    QPalette palette = cached.palette();
    palette.setColor(QPalette::Button, QColor(200, 30, 30));
    palette.setColor(QPalette::Window, QColor(30, 200, 30));
    cached.setPalette(palette);
    plain.setPalette(palette);
    same("palette");
    cached.setInvertedAppearance(true);
    plain.setInvertedAppearance(true);
    same("inverted");
}

// While it is pressed the bar goes around its pictures: a grab then moves neither counter. After
// the release a grab counts again.
TEST(CachedScrollBar, APressedBarIsDrawnAsAPlainBarDrawsIt)
{
    CCachedScrollBar cached(Qt::Vertical);
    Arrange(cached, {"pressed", Qt::Vertical, {16, 300}, 100, 10, 50, true});
    cached.show();
    // At value 50 of 0 to 100 the slider lies around the middle of the 300 pixels, well above this
    // point.
    const QPoint onGroove(8, 280);
    QMouseEvent press(QEvent::MouseButtonPress, onGroove, cached.mapToGlobal(onGroove), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the bar has handled the press, so the next grab sees it
    // pressed.
    QApplication::sendEvent(&cached, &press);
    const int made = CCachedScrollBar::PicturesMade();
    const int reused = CCachedScrollBar::PicturesReused();
    Picture(cached);
    EXPECT_EQ(CCachedScrollBar::PicturesMade(), made);
    EXPECT_EQ(CCachedScrollBar::PicturesReused(), reused);
    QMouseEvent release(QEvent::MouseButtonRelease, onGroove, cached.mapToGlobal(onGroove), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&cached, &release);
    Picture(cached);
    // The press may have moved the value, so the look at rest can be new or known. Only the sum of
    // made and reused is certain: one more for one grab.
    EXPECT_EQ(CCachedScrollBar::PicturesMade() + CCachedScrollBar::PicturesReused(), made + reused + 1)
        << "at rest again";
}

TEST(CachedScrollBar, AListGivenTheBarsScrollsBothWays)
{
    CEntryList list;
    std::vector<CEntryList::Entry> entries;
    for (int i = 0; i < 500; ++i)
        entries.push_back({QString("Channel %1").arg(i + 1), i + 1});
    list.SetEntries(std::move(entries));
    list.resize(200, 300);
    list.show();
    // Lets the events queued by showing and resizing run, so the bar's range fits the rows before
    // it is read.
    QApplication::processEvents();
    ASSERT_NE(dynamic_cast<CCachedScrollBar*>(list.verticalScrollBar()), nullptr);
    ASSERT_NE(dynamic_cast<CCachedScrollBar*>(list.horizontalScrollBar()), nullptr);
    // The bar counts in rows, as value 250 putting row 250 at the top shows below. Its maximum is
    // thus about 500 less the rows that fit into 300 pixels.
    EXPECT_GT(list.verticalScrollBar()->maximum(), 400);

    // The bar moves the list ...
    list.verticalScrollBar()->setValue(250);
    EXPECT_EQ(list.indexAt(QPoint(5, 2)).row(), 250);
    // ... and the list moves the bar.
    list.SetCurrentRow(10);
    // Making a row current need not bring it to the top. PositionAtTop does, which is why the bar
    // must then stand at exactly 10.
    list.scrollTo(list.model()->index(10, 0), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(list.verticalScrollBar()->value(), 10);
    EXPECT_EQ(list.indexAt(QPoint(5, 2)).row(), 10);
}
