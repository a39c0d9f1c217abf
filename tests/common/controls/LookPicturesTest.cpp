// The controls shown from kept pictures of their looks: a scroll bar and a
// group box must look exactly as the plain controls do in every state they
// show from a picture, draw each new look afresh, and the views given the
// bars scroll as before.
#include "common/controls/CachedGroupBox.h"
#include "common/controls/CachedScrollBar.h"
#include "common/controls/EntryList.h"
#include "common/controls/LookPictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// One state of a scroll bar. Arrange sets all of it but the orientation, which has to be handed to
// the bar's constructor from the same case.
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

// The range goes in before the value, because a bar clamps its value to the range it has: on a new
// bar, which runs from 0 to 99, a value of 500 would end as 99.
void Arrange(QScrollBar& bar, const BAR_CASE& c)
{
    bar.setRange(0, c.maximum);
    bar.setPageStep(c.pageStep);
    bar.setValue(c.value);
    bar.setEnabled(c.enabled);
    bar.resize(c.size);
}

// Grabbing paints the widget at once, shown or not, so one call is one painting, which the tests
// count on when they read the counters. Both sides of a comparison get one format, as QImage's ==
// holds images of different formats to be unequal.
QImage Picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// The largest difference of a colour channel between two pictures of one
// size; 256 for pictures of different sizes.
int Difference(const QImage& a, const QImage& b)
{
    // A channel differs by 255 at most, so 256 fails whatever limit a test sets, and the loops
    // below never read outside the smaller picture.
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The worst channel of the worst pixel counts, not a sum: (10, 200, 30) against (12,
            // 199, 30) gives 2, however many pixels differ by less.
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

} // namespace

TEST(CachedScrollBar, LooksAsAPlainBarWhetherItDrawsOrReusesItsPicture)
{
    // The slider takes about page step / (maximum + page step) of the groove: 20/1020 in the long
    // list, where the style's least length matters, 5/15 in the short bar and 10/40 in the wide
    // one.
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

        // The counts belong to no single bar and run on from test to test, so only their growth
        // from here says anything.
        const int made = LookPictures::Made();
        const int reused = LookPictures::Reused();
        EXPECT_EQ(Picture(cached), expected) << "drawn";
        EXPECT_EQ(Picture(cached), expected) << "from its picture";
        // A look is drawn at most once (another case's bar may have made
        // it already) and is shown from its picture after.
        EXPECT_LE(LookPictures::Made() - made, 1);
        // Two pictures were taken and at most one was drawn, so at least one was reused; if an
        // earlier case had left the same look, both were.
        EXPECT_GE(LookPictures::Reused() - reused, 1);

        // Another bar of the same look shows the same picture.
        CCachedScrollBar twin(c.orientation);
        Arrange(twin, c);
        // Read after the first bar has been painted, so its look is already kept and the twin has
        // nothing to draw.
        const int madeBefore = LookPictures::Made();
        EXPECT_EQ(Picture(twin), expected);
        EXPECT_EQ(LookPictures::Made(), madeBefore);
    }
}

TEST(CachedScrollBar, EveryChangeOfLookIsDrawnAfresh)
{
    CCachedScrollBar cached(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    const BAR_CASE start{"start", Qt::Vertical, {16, 400}, 777, 13, 0, true};
    Arrange(cached, start);
    Arrange(plain, start);
    // Painted once before the first change, so that there is a kept picture which a missed change
    // would wrongly show again.
    Picture(cached);

    // Each change, made to both bars in turn: the cached one must show it.
    const struct
    {
        // The changes add up, as the bars are never set back: after "range" the value is still
        // 321, now of 5000, and the last step is inverted with the new palette and size too. Their
        // order is therefore part of the test.
        const char* what;
        std::function<void(QScrollBar&)> change;
    } changes[] = {
        {"moved", [](QScrollBar& bar) { bar.setValue(321); }},
        {"range", [](QScrollBar& bar) { bar.setRange(0, 5000); }},
        {"page step", [](QScrollBar& bar) { bar.setPageStep(400); }},
        {"resized", [](QScrollBar& bar) { bar.resize(16, 200); }},
        {"palette",
         [](QScrollBar& bar) {
             QPalette palette = bar.palette();
             palette.setColor(QPalette::Button, QColor(200, 30, 30));
             palette.setColor(QPalette::Window, QColor(30, 200, 30));
             bar.setPalette(palette);
         }},
        {"inverted", [](QScrollBar& bar) { bar.setInvertedAppearance(true); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change(cached);
        c.change(plain);
        EXPECT_EQ(Picture(cached), Picture(plain));
    }
}

TEST(CachedScrollBar, APressedBarIsDrawnAsAPlainBarDrawsIt)
{
    CCachedScrollBar cached(Qt::Vertical);
    Arrange(cached, {"pressed", Qt::Vertical, {16, 300}, 100, 10, 50, true});
    cached.show();
    // Well below the slider, which at value 50 of 100 stands around the middle of the 300 pixels.
    const QPoint onGroove(8, 280);
    QMouseEvent press(QEvent::MouseButtonPress, onGroove, cached.mapToGlobal(onGroove), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cached, &press);
    // Taken while the button is held: painting a pressed bar may neither make a picture nor reuse
    // one.
    const int made = LookPictures::Made();
    const int reused = LookPictures::Reused();
    Picture(cached);
    EXPECT_EQ(LookPictures::Made(), made);
    EXPECT_EQ(LookPictures::Reused(), reused);
    QMouseEvent release(QEvent::MouseButtonRelease, onGroove, cached.mapToGlobal(onGroove), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&cached, &release);
    Picture(cached);
    // The sum is compared because the look at rest may be new or already kept; either way one
    // painting adds exactly one to the two counts together.
    EXPECT_EQ(LookPictures::Made() + LookPictures::Reused(), made + reused + 1)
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
    QApplication::processEvents();
    // The test installs no bars itself; the list must come with them.
    ASSERT_NE(dynamic_cast<CCachedScrollBar*>(list.verticalScrollBar()), nullptr);
    ASSERT_NE(dynamic_cast<CCachedScrollBar*>(list.horizontalScrollBar()), nullptr);
    // The list scrolls by whole rows, so the maximum is 500 less the rows that fit in the view,
    // and the value is the row at the top.
    EXPECT_GT(list.verticalScrollBar()->maximum(), 400);

    // The bar moves the list ...
    list.verticalScrollBar()->setValue(250);
    EXPECT_EQ(list.indexAt(QPoint(5, 2)).row(), 250);
    // ... and the list moves the bar.
    list.SetCurrentRow(10);
    // Puts row 10 at the very top, so that the bar's value can be compared with the row number.
    list.scrollTo(list.model()->index(10, 0), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(list.verticalScrollBar()->value(), 10);
    EXPECT_EQ(list.indexAt(QPoint(5, 2)).row(), 10);
}

namespace {

// One state of a group box; a point size of 0 keeps the font the box already has.
struct BOX_CASE
{
    const char* name;
    QString title;
    QSize size;
    Qt::Alignment alignment;
    bool flat;
    bool enabled;
    int pointSize;
};

// Call it once for each box: it gives the box a layout, and Qt refuses a second one. The box owns
// the layout and the label.
template <typename Box>
void ArrangeBox(Box& box, const BOX_CASE& c)
{
    box.setTitle(c.title);
    box.setAlignment(c.alignment);
    box.setFlat(c.flat);
    box.setEnabled(c.enabled);
    if (c.pointSize > 0) {
        QFont font = box.font();
        font.setPointSize(c.pointSize);
        box.setFont(font);
    }
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(QStringLiteral("A label inside"), &box));
    box.resize(c.size);
}

} // namespace

TEST(CachedGroupBox, LooksAsAPlainBoxWhetherItDrawsOrReusesItsPicture)
{
    const BOX_CASE cases[] = {
        {"titled", QStringLiteral("Fixed channels"), {600, 300}, Qt::AlignLeft, false, true, 0},
        {"untitled", QString(), {600, 300}, Qt::AlignLeft, false, true, 0},
        {"Chinese title", QStringLiteral("固定信道"), {420, 260}, Qt::AlignLeft, false, true, 0},
        {"centred", QStringLiteral("Extra records"), {500, 200}, Qt::AlignHCenter, false, true, 0},
        {"flat", QStringLiteral("Flat"), {300, 120}, Qt::AlignLeft, true, true, 0},
        {"disabled", QStringLiteral("Disabled"), {300, 120}, Qt::AlignLeft, false, false, 0},
        {"large font", QStringLiteral("Large"), {300, 160}, Qt::AlignLeft, false, true, 16},
    };
    for (const BOX_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        QGroupBox plain;
        ArrangeBox(plain, c);
        CCachedGroupBox cached;
        ArrangeBox(cached, c);
        const QImage expected = Picture(plain);
        const int reused = LookPictures::Reused();
        // The frame's half-transparent edge is laid on the picture and the
        // picture on the page: a channel may round one step apart.
        EXPECT_LE(Difference(Picture(cached), expected), 1) << "drawn";
        EXPECT_LE(Difference(Picture(cached), expected), 1) << "from its picture";
        // The second painting at least must come from a picture; the first may be drawn or reused.
        EXPECT_GE(LookPictures::Reused() - reused, 1);
    }
}

TEST(CachedGroupBox, ATitleOrSizeChangeIsDrawnAfreshAndATickBoxIsDrawnPlain)
{
    CCachedGroupBox cached(QStringLiteral("Before"));
    QGroupBox plain(QStringLiteral("Before"));
    cached.resize(400, 200);
    plain.resize(400, 200);
    EXPECT_LE(Difference(Picture(cached), Picture(plain)), 1);
    cached.setTitle(QStringLiteral("After"));
    plain.setTitle(QStringLiteral("After"));
    EXPECT_LE(Difference(Picture(cached), Picture(plain)), 1) << "retitled";
    cached.resize(380, 220);
    plain.resize(380, 220);
    EXPECT_LE(Difference(Picture(cached), Picture(plain)), 1) << "resized";

    cached.setCheckable(true);
    plain.setCheckable(true);
    // Read once the box is checkable; both paintings below, ticked and unticked, must leave the
    // counts alone. With no picture laid between, the match is exact here, not within one step.
    const int made = LookPictures::Made();
    const int reused = LookPictures::Reused();
    EXPECT_EQ(Picture(cached), Picture(plain)) << "checkable";
    cached.setChecked(false);
    plain.setChecked(false);
    EXPECT_EQ(Picture(cached), Picture(plain)) << "unticked";
    EXPECT_EQ(LookPictures::Made(), made);
    EXPECT_EQ(LookPictures::Reused(), reused);
}

TEST(CachedGroupBox, ABoxAStyleSheetStylesIsDrawnPlain)
{
    // Two boxes alike in all the style is given, told apart only by the
    // rules of one style sheet: each must show its own.
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QGroupBox#red { border: 3px solid red; }"
                                       "QGroupBox#blue { border: 3px solid blue; }"));
    {
        CCachedGroupBox red(QStringLiteral("Styled"));
        red.setObjectName(QStringLiteral("red"));
        CCachedGroupBox blue(QStringLiteral("Styled"));
        blue.setObjectName(QStringLiteral("blue"));
        QGroupBox plainBlue(QStringLiteral("Styled"));
        plainBlue.setObjectName(QStringLiteral("blue"));
        for (QGroupBox* box : {static_cast<QGroupBox*>(&red), static_cast<QGroupBox*>(&blue), &plainBlue}) {
            // The names are set before this, since the sheet's rules are matched by object name
            // when the box is polished.
            box->ensurePolished();
            box->resize(300, 120);
        }
        const QImage first = Picture(red);
        const QImage second = Picture(blue);
        // Title, size and font are the same, so a picture shared between the two would show the
        // red border on the blue box.
        EXPECT_NE(first, second);
        EXPECT_EQ(second, Picture(plainBlue));
    }
    // The sheet holds for the whole application and would restyle the widgets of later tests. The
    // checks above are EXPECTs, which do not leave the test, so this line is reached even when one
    // fails.
    qApp->setStyleSheet(before);
}
