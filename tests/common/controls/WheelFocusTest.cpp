// The mouse wheel over a box that steps with it: without the keyboard focus,
// or with a focus the user did not give it, the box changes nothing and the
// page under it scrolls; with the focus the user gave it the box steps and
// the page stays. A click on the page where nothing takes the focus leaves
// the box.
#include "common/controls/WheelFocus.h"

#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <qtestspontaneevent.h>

#include <functional>
#include <memory>

namespace {

// A list whose click opens no drop-down (here the click is what matters:
// the focus it gives).
class CListWithoutDropDown final : public QComboBox
{
public:
    using QComboBox::QComboBox;
    void showPopup() override {}
};

// One notch as the window system delivers it: spontaneous, so the
// application hands a turn nobody answers on to the parent widgets.
void WheelNotch(QWidget* target, int delta)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// A page in a scroll area, scrolled to the middle: a plain edit holding the
// focus, a number box with its arrows at the top of its range (10 of
// 0..10, where a step up wraps to 0), a list, a spin box and a slider.
class WheelFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallWheelFocusRule();
        m_area = std::make_unique<QScrollArea>();
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addSpacing(300);
        m_other = new QLineEdit(page);
        layout->addWidget(m_other);
        auto* row = new QHBoxLayout;
        m_edit = new CSubEdit(page);
        m_spin = new CSubSpin(page);
        row->addWidget(m_edit);
        row->addWidget(m_spin);
        layout->addLayout(row);
        m_spin->SetBuddy(m_edit);
        m_spin->SetRange(0, 10, 1);
        m_edit->setText(QStringLiteral("10"));
        m_combo = new CListWithoutDropDown(page);
        m_combo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        m_combo->setCurrentIndex(1);
        layout->addWidget(m_combo);
        m_spinBox = new QSpinBox(page);
        m_spinBox->setRange(0, 10);
        m_spinBox->setValue(5);
        layout->addWidget(m_spinBox);
        m_slider = new QSlider(Qt::Horizontal, page);
        m_slider->setRange(0, 10);
        m_slider->setValue(5);
        layout->addWidget(m_slider);
        m_label = new QLabel(QStringLiteral("A label"), page);
        layout->addWidget(m_label);
        TakeFocusOffBoxesOnBareClicks(page);
        m_page = page;
        layout->addSpacing(1500);
        m_area->setWidget(page);
        // As a page in its window: the frame takes no focus from a click
        // that no control takes (a scroll area would, and so hide what the
        // page itself does with such a click).
        m_area->setFocusPolicy(Qt::NoFocus);
        m_area->resize(320, 400);
        m_area->show();
        QApplication::setActiveWindow(m_area.get());
        m_other->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), m_other);
        m_area->verticalScrollBar()->setValue(250);
    }

    void TearDown() override
    {
        m_area.reset();
        QApplication::processEvents();
    }

    // What the boxes show, in one text.
    QString Values() const
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(m_edit->text(), m_combo->currentText())
            .arg(m_spinBox->value())
            .arg(m_slider->value());
    }

    int Scrolled() const { return m_area->verticalScrollBar()->value(); }

    // A point of the page below its widgets.
    QPoint Background() const { return QPoint(20, m_label->geometry().bottom() + 30); }

    // The boxes at their first values, the page scrolled to the middle.
    void Reset()
    {
        m_edit->setText(QStringLiteral("10"));
        m_combo->setCurrentIndex(1);
        m_spinBox->setValue(5);
        m_slider->setValue(5);
        m_area->verticalScrollBar()->setValue(250);
    }

    struct TARGET_DATA
    {
        const char* name;
        QWidget* widget;
    };
    std::vector<TARGET_DATA> Targets() const
    {
        return {{"number box", m_edit},
                {"its up arrow", m_spin->UpButton()},
                {"its down arrow", m_spin->DownButton()},
                {"list", m_combo},
                {"spin box", m_spinBox->findChild<QLineEdit*>()},
                {"slider", m_slider}};
    }

    std::unique_ptr<QScrollArea> m_area;
    QWidget* m_page = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_other = nullptr;
    CSubEdit* m_edit = nullptr;
    CSubSpin* m_spin = nullptr;
    QComboBox* m_combo = nullptr;
    QSpinBox* m_spinBox = nullptr;
    QSlider* m_slider = nullptr;
};

TEST_F(WheelFocusTest, ANotchOverABoxWithoutTheFocusScrollsThePageAndChangesNothing)
{
    const QString before = Values();
    ASSERT_EQ(before, QStringLiteral("10 B 5 5"));
    for (const TARGET_DATA& target : Targets()) {
        ASSERT_NE(target.widget, nullptr) << target.name;
        for (const int delta : {120, -120}) {
            SCOPED_TRACE(std::string(target.name) + (delta > 0 ? ", notch up" : ", notch down"));
            const int scrolled = Scrolled();
            WheelNotch(target.widget, delta);
            EXPECT_EQ(Values(), before) << "no value changes (the number box does not wrap to 0)";
            if (delta > 0)
                EXPECT_LT(Scrolled(), scrolled) << "the page scrolls up";
            else
                EXPECT_GT(Scrolled(), scrolled) << "the page scrolls down";
            EXPECT_EQ(QApplication::focusWidget(), m_other) << "the wheel moves no focus";
        }
    }
}

TEST_F(WheelFocusTest, ANotchOverTheFocusedBoxStepsItAndThePageStays)
{
    struct STEP_DATA
    {
        const char* name;
        QWidget* focus;
        QWidget* target;
        int delta;
        const char* shown;
    };
    const STEP_DATA steps[] = {
        {"number box, up at its maximum wraps", m_edit, m_edit, 120, "0 B 5 5"},
        {"number box, down", m_edit, m_edit, -120, "10 B 5 5"},
        {"down arrow of the focused box", m_edit, m_spin->DownButton(), -120, "9 B 5 5"},
        {"list", m_combo, m_combo, -120, "9 C 5 5"},
        {"spin box", m_spinBox, m_spinBox->findChild<QLineEdit*>(), 120, "9 C 6 5"},
        {"slider (three lines a notch)", m_slider, m_slider, 120, "9 C 6 8"},
    };
    for (const STEP_DATA& s : steps) {
        SCOPED_TRACE(s.name);
        // As the user gives it: by Tab.
        s.focus->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int scrolled = Scrolled();
        WheelNotch(s.target, s.delta);
        EXPECT_EQ(Values(), QString::fromLatin1(s.shown));
        EXPECT_EQ(Scrolled(), scrolled) << "the page does not scroll";
    }
}

// A focus the page gave (its first box as it opens, the focus put back after
// a message) is no choice of the user's: the wheel scrolls the page. A click,
// Tab, Shift+Tab or a key typed into the box makes it the user's.
TEST_F(WheelFocusTest, ABoxTheUserDidNotChooseStepsNothingUntilTheUserChoosesIt)
{
    struct CHOICE_DATA
    {
        const char* how;
        std::function<void(QWidget*)> choose;
    };
    const CHOICE_DATA choices[] = {
        {"Tab", [this](QWidget* w) {
             m_other->setFocus(Qt::OtherFocusReason);
             w->setFocus(Qt::TabFocusReason);
         }},
        {"Shift+Tab", [this](QWidget* w) {
             m_other->setFocus(Qt::OtherFocusReason);
             w->setFocus(Qt::BacktabFocusReason);
         }},
        {"a key typed", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Shift); }},
        {"a click on it", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }},
    };
    const TARGET_DATA boxes[] = {{"number box", m_edit},
                                 {"list", m_combo},
                                 {"spin box", m_spinBox},
                                 {"slider", m_slider}};
    for (const TARGET_DATA& box : boxes) {
        for (const CHOICE_DATA& choice : choices) {
            SCOPED_TRACE(std::string(box.name) + ", chosen by " + choice.how);
            Reset();
            const QString before = Values();
            box.widget->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(box.widget->hasFocus());
            const int scrolled = Scrolled();
            WheelNotch(box.widget, 120);
            EXPECT_EQ(Values(), before) << "the focus the page gave steps nothing";
            EXPECT_LT(Scrolled(), scrolled) << "the page scrolls";
            choice.choose(box.widget);
            const QString chosen = Values();
            WheelNotch(box.widget, 120);
            EXPECT_NE(Values(), chosen) << "the box the user chose steps";
            m_other->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        }
    }
}

// A click on the page where nothing takes the focus (a label, the page's
// background) leaves the box the user was in, and the wheel then scrolls the
// page; a click on the arrows of the number box keeps its focus.
TEST_F(WheelFocusTest, AClickOnALabelOrTheBackgroundLeavesTheBox)
{
    const TARGET_DATA boxes[] = {{"number box", m_edit},
                                 {"list", m_combo},
                                 {"spin box", m_spinBox},
                                 {"slider", m_slider}};
    struct PLACE_DATA
    {
        const char* what;
        std::function<void()> click;
    };
    const PLACE_DATA places[] = {
        {"a label", [this] { QTest::mouseClick(m_label, Qt::LeftButton); }},
        {"the background", [this] { QTest::mouseClick(m_page, Qt::LeftButton, {}, Background()); }},
    };
    ASSERT_EQ(m_page->childAt(Background()), nullptr) << "the background has no widget";
    for (const TARGET_DATA& box : boxes) {
        for (const PLACE_DATA& place : places) {
            SCOPED_TRACE(std::string(box.name) + ", click on " + place.what);
            Reset();
            box.widget->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QString before = Values();
            place.click();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == nullptr || (focus != box.widget && !box.widget->isAncestorOf(focus)))
                << "the focus stays in the box";
            const int scrolled = Scrolled();
            WheelNotch(box.widget, -120);
            EXPECT_EQ(Values(), before);
            EXPECT_GT(Scrolled(), scrolled) << "the page scrolls";
        }
    }
}

// The arrows beside a number box are the box's own: a click on one steps the
// box and leaves the focus in it, where the wheel steps on; a click on the
// label beside them leaves the box. (On a page not in a scroll area, which
// takes the focus of a click no control takes.)
TEST(WheelFocusParts, AClickOnTheArrowsOfANumberBoxKeepsItsFocus)
{
    InstallWheelFocusRule();
    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    auto* label = new QLabel(QStringLiteral("Value"), &page);
    auto* edit = new CSubEdit(&page);
    auto* spin = new CSubSpin(&page);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(spin);
    spin->SetBuddy(edit);
    spin->SetRange(0, 10, 1);
    edit->setText(QStringLiteral("5"));
    TakeFocusOffBoxesOnBareClicks(&page);
    page.show();
    QApplication::setActiveWindow(&page);
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    EXPECT_TRUE(edit->hasFocus());
    WheelNotch(edit, -120);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(edit->hasFocus());
    WheelNotch(edit, -120);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
}

TEST_F(WheelFocusTest, ADisabledOrReadOnlyBoxNeverStepsEvenWithTheFocus)
{
    m_edit->setFocus(Qt::TabFocusReason);
    m_edit->setReadOnly(true);
    WheelNotch(m_edit, 120);
    EXPECT_EQ(m_edit->text(), QStringLiteral("10"));
    m_edit->setReadOnly(false);
    m_spin->setEnabled(false);
    WheelNotch(m_spin->UpButton(), 120);
    WheelNotch(m_edit, 120);
    EXPECT_EQ(m_edit->text(), QStringLiteral("10"));
}

} // namespace
