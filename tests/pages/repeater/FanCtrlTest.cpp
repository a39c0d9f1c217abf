// The repeater fan page driven through its controls, and its rules.
#include "pages/base/FormHelpers.h"
#include "pages/repeater/FanCtrl.h"
#include "pages/repeater/FanCtrlRules.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompts.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include "common/controls/SubSpin.h"

#include <QToolButton>
#include <QComboBox>

#include <tuple>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

using namespace FanCtrlRules;

namespace {

constexpr int kFanNode = 4;

TEST(FanCtrlRulesTest, TemperaturesKeepTheirOrder)
{
    struct Case
    {
        FAN_TEMPS in;
        FanField changed;
        FAN_TEMPS out;
    };
    const Case cases[] = {
        // The start temperature passes the amplifier's limit: the limit follows.
        {{90, 30, 85}, FanField::FanOn, {90, 30, 91}},
        // The stop temperature passes the start: the start follows, then the limit.
        {{90, 95, 91}, FanField::FanOff, {96, 95, 97}},
        // The start falls to the stop temperature: the stop follows down.
        {{30, 30, 85}, FanField::FanOn, {30, 29, 85}},
        // The limit falls to the start: the start, then the stop, follow down.
        {{40, 30, 30}, FanField::PowerAmp, {29, 28, 30}},
        // Values outside their ranges are brought into them first.
        {{150, 30, 85}, FanField::FanOn, {99, 30, 100}},
        {{40, 120, 85}, FanField::FanOff, {99, 98, 100}},
        {{40, 30, 0}, FanField::PowerAmp, {1, 0, 2}},
        // In order already: nothing moves.
        {{40, 30, 85}, FanField::FanOn, {40, 30, 85}},
    };
    for (const Case& c : cases) {
        const FAN_TEMPS r = ApplyOrder(c.in, c.changed);
        EXPECT_EQ(r.fantemp, c.out.fantemp) << c.in.fantemp << "/" << c.in.fantempstop << "/" << c.in.powamp;
        EXPECT_EQ(r.fantempstop, c.out.fantempstop) << c.in.fantemp << "/" << c.in.fantempstop << "/" << c.in.powamp;
        EXPECT_EQ(r.powamp, c.out.powamp) << c.in.fantemp << "/" << c.in.fantempstop << "/" << c.in.powamp;
    }
}

TEST(FanCtrlRulesTest, SwrTextUnderPointAndCommaSeparators)
{
    struct Case
    {
        const char* text;
        char16_t decimal;
        bool refused;
        bool outOfRange;
        int tenths;
    };
    const Case cases[] = {
        {"2.3", u'.', false, false, 23},
        {"2,3", u'.', true, false, 30},   // a comma under a "." locale is no separator
        {"2,3", u',', false, false, 23},  // the user's separator is
        {"2.3", u',', false, false, 23},  // and the point still is
        {"150", u'.', false, true, 30},
        {"100", u'.', false, false, 1000},
        {"0", u'.', false, false, 0},
        {"1.25", u'.', false, false, 12},  // the fraction below tenths is dropped
        {"-1", u'.', true, false, 30},
        {"3a", u'.', true, false, 30},
    };
    for (const Case& c : cases) {
        const SWR_CHECK r = CheckSwr(QString::fromUtf8(c.text), QChar(c.decimal));
        EXPECT_EQ(r.refused, c.refused) << c.text;
        EXPECT_EQ(r.outOfRange, c.outOfRange) << c.text;
        if (!r.refused)
            EXPECT_EQ(r.tenths, c.tenths) << c.text;
    }
}

TEST(FanCtrlRulesTest, LoadDefaults)
{
    const REPEATER_FAN_DATA d = FanDefaults();
    EXPECT_EQ(d.fantemp, 40);
    EXPECT_EQ(d.fantempstop, 30);
    EXPECT_EQ(d.powamp, 85);
    EXPECT_EQ(d.swr, 30);
    EXPECT_EQ(d.fanmode, 1);
}

class FanCtrlTest : public RepeaterPageTest
{
protected:
    CFanCtrl* Open()
    {
        MakeChannels({REPEATER_CHANNEL_ANALOG});
        m_Frame->show();
        auto* page = OpenNode<CFanCtrl>(kFanNode);
        EXPECT_NE(page, nullptr);
        if (page)
            page->show();
        QApplication::processEvents();
        return page;
    }
    template <typename T>
    static T* C(CFanCtrl* page, int id)
    {
        return Form::Ctl<T>(page, id);
    }
    // Types a text and leaves the edit.
    static void Enter(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    static REPEATER_FAN_DATA Stored()
    {
        REPEATER_FAN_DATA f{-1, -1, -1, -1, -1};
        g_RepeaterData.GetFanSettings(&f.fantemp, &f.fantempstop, &f.powamp, &f.swr, &f.fanmode);
        return f;
    }
    static QString Invalid() { return QString::fromStdU16String(GetLangTextByKeyStatic("invalid")); }
};

} // namespace

TEST_F(FanCtrlTest, TemperaturesFollowEachOtherIntoTheDocument)
{
    CFanCtrl* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(C<QLineEdit>(page, CFanCtrl::kIdFanTempStop)->text(), "30");
    EXPECT_EQ(C<QLineEdit>(page, CFanCtrl::kIdPowAmp)->text(), "85");

    Enter(C<QLineEdit>(page, CFanCtrl::kIdFanTemp), "90");
    EXPECT_EQ(C<QLineEdit>(page, CFanCtrl::kIdPowAmp)->text(), "91");
    EXPECT_EQ(Stored().fantemp, 90);
    EXPECT_EQ(Stored().powamp, 91);

    Enter(C<QLineEdit>(page, CFanCtrl::kIdFanTempStop), "95");
    EXPECT_EQ(C<QLineEdit>(page, CFanCtrl::kIdFanTemp)->text(), "96");
    EXPECT_EQ(C<QLineEdit>(page, CFanCtrl::kIdPowAmp)->text(), "97");
    const REPEATER_FAN_DATA f = Stored();
    EXPECT_EQ(f.fantempstop, 95);
    EXPECT_EQ(f.fantemp, 96);
    EXPECT_EQ(f.powamp, 97);
    EXPECT_TRUE(m_Prompts.MessageTexts().empty());
}

TEST_F(FanCtrlTest, SwrOutOfRangeAndBadCharacter)
{
    ScopedEnv plain("LC_ALL", "C");
    CFanCtrl* page = Open();
    ASSERT_NE(page, nullptr);
    // The row's label is the text of its language key.
    const QString swrLabel = QString::fromStdU16String(GetLangTextByKeyStatic("swr"));
    ASSERT_FALSE(swrLabel.isEmpty());
    EXPECT_EQ(C<QLabel>(page, CFanCtrl::kIdSwrLabel)->text(), swrLabel);
    auto* swr = C<QLineEdit>(page, CFanCtrl::kIdSwr);
    EXPECT_EQ(swr->text(), "3.0");

    Enter(swr, "2.5");
    EXPECT_EQ(Stored().swr, 25);

    // 150 shows the message, the edit and the document take 3.0.
    Enter(swr, "150");
    ASSERT_FALSE(m_Prompts.MessageTexts().empty());
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Invalid());
    EXPECT_EQ(swr->text(), "3.0");
    EXPECT_EQ(Stored().swr, 30);

    // A comma under a "." locale: the store is refused and writes nothing.
    Enter(swr, "4.0");
    EXPECT_EQ(Stored().swr, 40);
    Enter(C<QLineEdit>(page, CFanCtrl::kIdFanTemp), "50");
    EXPECT_EQ(Stored().fantemp, 50);
    const std::size_t before = m_Prompts.MessageTexts().size();
    swr->setText("2,5");
    C<QLineEdit>(page, CFanCtrl::kIdFanTemp)->setText("60");
    EXPECT_FALSE(page->StoreRepeaterPage());
    ASSERT_EQ(m_Prompts.MessageTexts().size(), before + 1);
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Invalid());
    EXPECT_EQ(swr->text(), "3.0");
    EXPECT_EQ(Stored().swr, 40);
    EXPECT_EQ(Stored().fantemp, 50);
}

TEST_F(FanCtrlTest, StoredSwrOutOfRangeShowsTheFallbackWhenThePageLoads)
{
    ScopedEnv plain("LC_ALL", "C");
    CFanCtrl* page = Open();
    ASSERT_NE(page, nullptr);
    auto* swr = C<QLineEdit>(page, CFanCtrl::kIdSwr);
    struct Case
    {
        int stored;
        const char* shown;
        int written;
        bool message;
    };
    // 150.0 and the largest number a file holds are out of range; 100.0 is
    // the top of the range and stays.
    const Case cases[] = {{1500, "3.0", 30, true}, {2147483647, "3.0", 30, true}, {1000, "100.0", 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        REPEATER_FAN_DATA f = Stored();
        f.swr = c.stored;
        g_RepeaterData.SetFanSettings(f);
        const std::size_t before = m_Prompts.MessageTexts().size();
        page->ReloadRepeaterPage();
        EXPECT_EQ(swr->text(), c.shown);
        ASSERT_EQ(m_Prompts.MessageTexts().size(), before + (c.message ? 1 : 0));
        if (c.message)
            EXPECT_EQ(m_Prompts.MessageTexts().back(), Invalid());
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(Stored().swr, c.written);
        // The store finds nothing more to correct.
        EXPECT_EQ(m_Prompts.MessageTexts().size(), before + (c.message ? 1 : 0));
    }
}

TEST_F(FanCtrlTest, SwrTakesTheUsersDecimalComma)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ScopedEnv user("LC_ALL", comma);
    CFanCtrl* page = Open();
    ASSERT_NE(page, nullptr);
    auto* swr = C<QLineEdit>(page, CFanCtrl::kIdSwr);
    // The arrows step the value by 0.1 and store it.
    auto* spin = page->findChild<CSubSpin*>(QStringLiteral("3493"));
    ASSERT_NE(spin, nullptr);
    spin->UpButton()->click();
    EXPECT_EQ(Stored().swr, 31);
    // A value typed with the user's comma is stored, not refused.
    swr->setText("2,5");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Stored().swr, 25);
    EXPECT_TRUE(m_Prompts.MessageTexts().empty());
}

TEST_F(FanCtrlTest, AFanModeOtherThanZeroOrOneShowsEntryOneAndEveryStoreWritesIt)
{
    CFanCtrl* page = Open();
    ASSERT_NE(page, nullptr);
    auto* mode = C<QComboBox>(page, CFanCtrl::kIdFanMode);
    const QString second = QString::fromStdU16String(GetLangTextByKeyStatic("tmper_ctrl"));
    // stored, shown entry, stored after a store with no edit
    const struct {
        int stored;
        int shown;
        int written;
    } cases[] = {{5, 1, 1}, {-1, 1, 1}, {2, 1, 1}, {0, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        REPEATER_FAN_DATA f = Stored();
        f.fanmode = c.stored;
        g_RepeaterData.SetFanSettings(f);
        page->ReloadRepeaterPage();
        EXPECT_EQ(mode->currentIndex(), c.shown);
        if (c.shown == 1)
            EXPECT_EQ(mode->currentText(), second);
        // Nothing edited: the store writes what the list shows.
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(Stored().fanmode, c.written);
        // Once written, a reload and another store change nothing.
        const REPEATER_FAN_DATA after = Stored();
        page->ReloadRepeaterPage();
        EXPECT_TRUE(page->StoreRepeaterPage());
        const REPEATER_FAN_DATA again = Stored();
        EXPECT_EQ(std::tie(again.fantemp, again.fantempstop, again.powamp, again.swr, again.fanmode),
                  std::tie(after.fantemp, after.fantempstop, after.powamp, after.swr, after.fanmode));
    }
    // A choice is stored at once.
    mode->setCurrentIndex(0);
    emit mode->activated(0);
    EXPECT_EQ(Stored().fanmode, 0);
}

TEST_F(FanCtrlTest, StoreWhileTheKeyControlIsHiddenAnswersFalse)
{
    CFanCtrl* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->StoreRepeaterPage());
    C<QLineEdit>(page, CFanCtrl::kIdFanTemp)->setText("70");
    page->hide();
    EXPECT_FALSE(page->StoreRepeaterPage());
    EXPECT_NE(Stored().fantemp, 70);
}
