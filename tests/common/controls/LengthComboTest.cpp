// The combo that takes its width from a length, and the shared cell painter
// of the grids and lists.
#include "common/controls/ComboEntries.h"
#include "common/controls/LengthCombo.h"
#include "common/controls/TextCellDelegate.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QStandardItemModel>

#include <functional>
#include <vector>

#include <cstdlib>

namespace {

QStringList ManyEntries(int count, int longAt = -1)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << (i == longAt ? QString(60, QLatin1Char('W')) : QString("Contact %1").arg(i + 1));
    return texts;
}

bool HasDropDown(const QComboBox& combo) { return !combo.findChildren<QAbstractItemView*>().isEmpty(); }

// The pixels of about that colour (the painter may round a channel).
int PixelsOf(const QImage& image, QRgb colour)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += near(qRed(p), qRed(colour)) && near(qGreen(p), qGreen(colour)) && near(qBlue(p), qBlue(colour)) ? 1 : 0;
        }
    return n;
}

} // namespace

// Sized by a length, the box is exactly as wide and high as Qt makes a box
// of that length and policy, whatever its entries, and it makes no
// drop-down until it is opened.
TEST(LengthCombo, SizedByALengthAsQtSizesThatPolicyWithoutMakingTheDropDown)
{
    for (const int chars : {4, 16, 30}) {
        SCOPED_TRACE(chars);
        CLengthCombo sized;
        ComboAppendEntries(&sized, ManyEntries(1000, 500));
        sized.SetLengthSized(chars);
        QComboBox reference;
        reference.addItems(ManyEntries(3));
        reference.setMinimumContentsLength(chars);
        reference.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        EXPECT_EQ(sized.sizeHint(), reference.sizeHint());
        EXPECT_EQ(sized.minimumSizeHint(), reference.minimumSizeHint());
        EXPECT_FALSE(HasDropDown(sized));
        EXPECT_TRUE(HasDropDown(reference)) << "the policy makes the drop-down";
    }
}

// The size follows the font; length 0 gives Qt's own sizing back.
TEST(LengthCombo, FollowsTheFontAndGivesBackQtSizingAtLengthZero)
{
    CLengthCombo combo;
    combo.addItems(ManyEntries(3));
    const QSize own = combo.sizeHint();
    combo.SetLengthSized(20);
    const QSize small = combo.sizeHint();
    EXPECT_NE(small, own);
    QFont larger = combo.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    combo.setFont(larger);
    EXPECT_GT(combo.sizeHint().width(), small.width());
    EXPECT_GT(combo.sizeHint().height(), small.height());
    combo.setFont(QFont());
    combo.SetLengthSized(0);
    EXPECT_FALSE(combo.IsLengthSized());
    EXPECT_EQ(combo.sizeHint(), own);
}

// Sized by its entries, the box gives the hints Qt gives a box with the same
// entries and settings: each text measured (once per font), an icon's room,
// the empty box, a contents length, a placeholder, a font change.
TEST(LengthCombo, SizedByItsEntriesAsQtSizesThem)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    struct CASE
    {
        const char* name;
        QStringList texts;
        int iconAt;
        int contentsLength;
        QString placeholder;
        QComboBox::SizeAdjustPolicy policy;
    };
    const QStringList mixed{"Off", "Emergency alarm on", QString::fromUtf8("\xe7\xb4\xa7\xe6\x80\xa5\xe5\x91\xbc\xe5\x8f\xab"),
                            "iiii", "WWWW"};
    const std::vector<CASE> cases{
        {"entries", mixed, -1, 0, {}, QComboBox::AdjustToContentsOnFirstShow},
        {"adjusting", mixed, -1, 0, {}, QComboBox::AdjustToContents},
        {"an icon", mixed, 3, 0, {}, QComboBox::AdjustToContentsOnFirstShow},
        {"empty", {}, -1, 0, {}, QComboBox::AdjustToContentsOnFirstShow},
        {"a contents length", mixed, -1, 30, {}, QComboBox::AdjustToContentsOnFirstShow},
        {"a short contents length with an icon", mixed, 0, 2, {}, QComboBox::AdjustToContentsOnFirstShow},
        {"a placeholder", {"A"}, -1, 0, QString(40, QLatin1Char('M')), QComboBox::AdjustToContentsOnFirstShow},
        {"another policy", mixed, -1, 5, {}, QComboBox::AdjustToMinimumContentsLengthWithIcon},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CLengthCombo combo;
        QComboBox reference;
        for (QComboBox* box : {static_cast<QComboBox*>(&combo), &reference}) {
            box->setSizeAdjustPolicy(c.policy);
            box->setMinimumContentsLength(c.contentsLength);
            box->setPlaceholderText(c.placeholder);
            for (int i = 0; i < c.texts.size(); ++i) {
                if (i == c.iconAt)
                    box->addItem(QIcon(pixmap), c.texts[i]);
                else
                    box->addItem(c.texts[i]);
            }
        }
        EXPECT_EQ(combo.sizeHint(), reference.sizeHint());
        EXPECT_EQ(combo.minimumSizeHint(), reference.minimumSizeHint());
    }

    // The same texts in a larger font are measured again, not taken from the
    // first font's widths; a longer entry added later widens the box.
    CLengthCombo combo;
    combo.addItems(mixed);
    const QSize before = combo.sizeHint();
    EXPECT_FALSE(HasDropDown(combo)) << "measuring makes no drop-down";
    QFont larger = combo.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    combo.setFont(larger);
    QComboBox reference;
    reference.setFont(larger);
    reference.addItems(mixed);
    EXPECT_EQ(combo.sizeHint(), reference.sizeHint());
    EXPECT_GT(combo.sizeHint().width(), before.width());
    combo.setFont(QFont());
    combo.addItem(QString(50, QLatin1Char('W')));
    EXPECT_GT(combo.sizeHint().width(), before.width());
}

// The entries are measured once until they change: after a hint, each change
// of the entries (added, renamed, given an icon, removed, cleared, a model
// put in place of another) gives the hints Qt gives a box with the same
// entries.
TEST(LengthCombo, HintsFollowEveryChangeOfTheEntriesAfterTheFirstMeasure)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::red);
    CLengthCombo combo;
    QComboBox reference;
    // The policy by which Qt measures a box again when its entries change.
    combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    reference.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* const otherModel = new QStandardItemModel(&combo);
    auto* const otherReference = new QStandardItemModel(&reference);
    for (QStandardItemModel* m : {otherModel, otherReference})
        for (const char* text : {"One", "A far longer entry of the other model"})
            m->appendRow(new QStandardItem(QString::fromLatin1(text)));
    struct STEP
    {
        const char* name;
        std::function<void(QComboBox&)> change;
    };
    const std::vector<STEP> steps{
        {"first entries", [](QComboBox& b) { b.addItems({"Off", "Channel 1", "Channel 2"}); }},
        {"a longer entry added", [](QComboBox& b) { b.addItem(QString(40, QLatin1Char('W'))); }},
        {"an entry renamed longer", [](QComboBox& b) { b.setItemText(0, QString(60, QLatin1Char('M'))); }},
        {"an icon given", [&](QComboBox& b) { b.setItemIcon(1, QIcon(pixmap)); }},
        {"the longest removed", [](QComboBox& b) { b.removeItem(0); }},
        {"the icon taken", [](QComboBox& b) { b.setItemIcon(1, QIcon()); }},
        {"cleared", [](QComboBox& b) { b.clear(); }},
        {"another model", [&](QComboBox& b) { b.setModel(&b == &combo ? otherModel : otherReference); }},
        {"the other model's entry renamed",
         [&](QComboBox& b) {
             (&b == &combo ? otherModel : otherReference)->item(0)->setText(QString(70, QLatin1Char('X')));
         }},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(combo);
        step.change(reference);
        // Qt keeps a box's first minimum hint: a fresh box over the same
        // entries gives the one it would give now.
        QComboBox fresh;
        fresh.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        fresh.setModel(reference.model());
        EXPECT_EQ(combo.sizeHint(), reference.sizeHint());
        EXPECT_EQ(combo.sizeHint(), fresh.sizeHint());
        EXPECT_EQ(combo.minimumSizeHint(), fresh.minimumSizeHint());
    }
}

// A long list appended to a form box is sized by all its entries as Qt
// sizes a box, however wide the glyphs of an entry that is not among the
// longest in characters; sized through the helper, a form box answers the
// length without a drop-down and a plain box takes Qt's policy.
TEST(LengthCombo, LongListsAreSizedByEveryEntryAndTheHelperSizesByLength)
{
    QStringList texts = ManyEntries(300);
    // Shorter in characters than "Contact 300", wider in pixels.
    texts[150] = QString(10, QLatin1Char('W'));
    CLengthCombo listed;
    ComboAppendEntries(&listed, texts);
    QComboBox reference;
    reference.addItems(texts);
    EXPECT_FALSE(listed.IsLengthSized());
    EXPECT_EQ(listed.sizeHint(), reference.sizeHint());
    EXPECT_GT(listed.fontMetrics().horizontalAdvance(texts[150]), listed.fontMetrics().horizontalAdvance(texts[299]));
    EXPECT_GE(listed.sizeHint().width(), listed.fontMetrics().horizontalAdvance(texts[150]));

    CLengthCombo helped;
    QComboBox helpedPlain;
    SizeComboByLength(&helped, 12);
    SizeComboByLength(&helpedPlain, 12);
    SizeComboByLength(nullptr, 12);
    EXPECT_TRUE(helped.IsLengthSized());
    EXPECT_FALSE(HasDropDown(helped));
    EXPECT_EQ(helpedPlain.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EXPECT_EQ(helped.sizeHint(), helpedPlain.sizeHint());
}

// A list painted by the cell painter shows its texts, the selected entry in
// the highlight colours, and an entry with an icon as the style draws it.
TEST(TextCellDelegate, PaintsTextsSelectionAndLeavesIconsToTheStyle)
{
    QListWidget list;
    list.setItemDelegate(new CTextCellDelegate(&list));
    list.resize(200, 120);
    list.addItems({"Alpha", "Bravo", "Charlie"});
    QPalette palette = list.palette();
    palette.setColor(QPalette::Highlight, QColor(10, 200, 30));
    palette.setColor(QPalette::Text, QColor(200, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(10, 200, 30));
    palette.setColor(QPalette::Inactive, QPalette::Text, QColor(200, 0, 0));
    list.setPalette(palette);
    list.show();
    QApplication::processEvents();

    const QImage none = list.viewport()->grab().toImage();
    EXPECT_EQ(PixelsOf(none, qRgb(10, 200, 30)), 0);
    const int textPixels = PixelsOf(none, qRgb(200, 0, 0));
    EXPECT_GT(textPixels, 0) << "the texts are drawn in the text colour";

    list.setCurrentRow(1);
    QApplication::processEvents();
    const QImage selected = list.viewport()->grab().toImage();
    const QRect row = list.visualItemRect(list.item(1));
    EXPECT_GT(PixelsOf(selected.copy(row), qRgb(10, 200, 30)), row.width() * row.height() / 2)
        << "the selected entry is filled with the highlight";
    const int redWhileSelected = PixelsOf(selected, qRgb(200, 0, 0));
    EXPECT_LT(redWhileSelected, textPixels) << "its text is no longer in the text colour";

    // Unselected again, its text is drawn in the text colour as before.
    list.clearSelection();
    list.setCurrentRow(-1);
    QApplication::processEvents();
    EXPECT_GT(PixelsOf(list.viewport()->grab().toImage(), qRgb(200, 0, 0)), redWhileSelected);

    // An entry with an icon: the icon's colour appears.
    QPixmap icon(16, 16);
    icon.fill(QColor(0, 0, 250));
    list.item(2)->setIcon(QIcon(icon));
    QApplication::processEvents();
    EXPECT_GT(PixelsOf(list.viewport()->grab().toImage(), qRgb(0, 0, 250)), 50);
}

// Without a style sheet the cell painter paints what the style paints for a
// text cell placed at the left: plain, of a colour of its own, selected, and
// cut short; pixel for pixel, on a screen of one or one and a half device
// pixels per pixel.
TEST(TextCellDelegate, PaintsLeftAlignedCellsAsTheStyleDoes)
{
    for (const qreal ratio : {1.0, 1.5}) {
        SCOPED_TRACE(ratio);
        QImage pictures[2];
        for (int own = 0; own < 2; ++own) {
            QListWidget list;
            if (own == 1)
                list.setItemDelegate(new CTextCellDelegate(&list));
            list.setFocusPolicy(Qt::NoFocus);
            list.resize(200, 120);
            list.addItems({"Alpha", "401.125 MHz", "Charlie delta echo foxtrot golf hotel", "Delta"});
            list.item(1)->setBackground(QColor(255, 200, 0));
            list.item(3)->setSelected(true);
            list.show();
            QApplication::processEvents();
            QWidget* viewport = list.viewport();
            QImage picture(viewport->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::white);
            viewport->render(&picture);
            pictures[own] = picture;
        }
        const QImage& style = pictures[0];
        const QImage& own = pictures[1];
        ASSERT_EQ(own.size(), style.size());
        EXPECT_GT(PixelsOf(own, qRgb(255, 200, 0)), 0);
        int differing = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                differing += own.pixel(x, y) != style.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}
