// The trunking positioning page driven through its controls: the defaults,
// the interval edit that stores at every change and whose arrows stop at
// 0 and 127, the number edit, the refused Tier III value, the layouts and
// the PDT bytes a Tier III page gives back; and the interval rules.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtBaseGpsFrm.h"
#include "pages/pdt/PdtBaseGpsRules.h"
#include "PdtFixture.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using P = CPdtBaseGpsFrm;

// Holds one configuration and one page open on it. The page's constructor takes no configuration,
// so a test calls Config first, changes the block if it needs to, and then calls Open. The helpers
// that reach controls need an open page.
class GpsPage : public ::testing::Test
{
protected:
    void Open()
    {
        page = std::make_unique<P>();
        page->resize(700, 500);
        page->show();
        page->InitialUpdate();
        // The controls laid out after the page was shown appear with the
        // next turn of the event loop.
        QCoreApplication::processEvents();
    }
    // The page goes before the configuration, so it never outlives the data it shows and stores
    // to.
    void TearDown() override
    {
        page.reset();
        cfg.reset();
    }
    // A new configuration; the page open on the last one is closed first.
    PdtConfig& Config(std::uint8_t subType = 18, const char16_t* model = u"QV005")
    {
        page.reset();
        // Without this reset, make_unique would build the new configuration while the old one
        // still existed, and the old destructor would run after the new constructor.
        cfg.reset();
        cfg = std::make_unique<PdtConfig>(subType, model);
        return *cfg;
    }
    QLineEdit* Edit(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    QComboBox* Combo(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    // Sends real key presses rather than setText, so the edit's own input limits apply to each
    // character. Return then commits the text as a user would.
    void Type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Gives a reference into the configuration, so it shows later stores by the page and is dead
    // once Config is called again.
    PDT_GPS_DATA& Block(PdtConfig& c) { return c.md().m_PdtBaseSettings.gps; }
    // Declared ahead of the configuration and the page, so both of these are built after it and
    // destroyed before it.
    ScriptedPrompts prompts;
    LanguageScope language;
    std::unique_ptr<PdtConfig> cfg;
    std::unique_ptr<P> page;
};

TEST(GpsRules, ReportIntervalSeconds)
{
    struct Case
    {
        int code;
        int seconds;
    };
    // Both ends of each step are listed. The factor is 1 up to code 30, 2 up to 50, 3 up to 80, 5
    // up to 100, 10 up to 110 and 30 up to 125, so 50 gives 100 but 51 gives 153. Codes 126 and
    // 127 have fixed times, and 128 gives the same as 127.
    const Case cases[] = {{1, 1},     {30, 30},     {31, 62},     {50, 100},    {51, 153},   {80, 240},
                          {81, 405},  {100, 500},   {101, 1010},  {110, 1100},  {111, 3330}, {125, 3750},
                          {126, 7200}, {127, 10800}, {128, 10800}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PdtBaseGpsRules::ReportIntervalSeconds(c.code), c.seconds) << c.code;
    const QString off = QStringLiteral("Off");
    const QString unit = QStringLiteral("s");
    EXPECT_EQ(PdtBaseGpsRules::FormatReportInterval(0, off, unit), off);
    EXPECT_EQ(PdtBaseGpsRules::FormatReportInterval(31, off, unit), QStringLiteral("62s"));
    EXPECT_EQ(PdtBaseGpsRules::ReportIntervalCode(off, off), 0);
    // The text holds the code, not the seconds, and is read as decimal despite the leading zero.
    EXPECT_EQ(PdtBaseGpsRules::ReportIntervalCode(QStringLiteral("045"), off), 45);
    // The offset is the index minus 12: 20 gives +8, and 12 gives plain GMT without a sign or
    // number.
    EXPECT_EQ(PdtBaseGpsRules::TimeZoneText(0), QStringLiteral("GMT-12"));
    EXPECT_EQ(PdtBaseGpsRules::TimeZoneText(12), QStringLiteral("GMT"));
    EXPECT_EQ(PdtBaseGpsRules::TimeZoneText(20), QStringLiteral("GMT+8"));
    EXPECT_EQ(PdtBaseGpsRules::TimeZoneText(25), QStringLiteral("GMT+13"));
}

TEST_F(GpsPage, DefaultsAreShown)
{
    PdtConfig& config = Config(18);
    Open();
    // Indexes 0 to 25, from GMT-12 to GMT+13.
    ASSERT_EQ(Combo(P::kIdTimeZone)->count(), 26);
    EXPECT_EQ(Combo(P::kIdTimeZone)->currentText(), QStringLiteral("GMT+8"));
    EXPECT_EQ(Edit(P::kIdNumber)->text(), QStringLiteral("32820200"));
    EXPECT_EQ(page->IntervalEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(page->IntervalText()->text(), QStringLiteral("10") + Text(TextId::TrunkGpsSecondsUnit));
    EXPECT_EQ(Combo(P::kIdDistance)->currentText(), QStringLiteral("30"));
    // The PDT layout.
    EXPECT_TRUE(page->IntervalEdit()->isVisibleTo(page.get()));
    EXPECT_FALSE(Edit(P::kIdValue)->isVisibleTo(page.get()));
    EXPECT_FALSE(Combo(P::kIdFormat)->isVisibleTo(page.get()));
    EXPECT_EQ(Form::Ctl<QLabel>(page.get(), P::kIdNumberLabel)->text(), Text(TextId::TrunkGpsReportNumberPdt));
    // A copy, since a reference would compare the block with itself. It is taken after opening, so
    // the comparison covers what leaving the page stores.
    const PDT_GPS_DATA before = Block(config);
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&before, &Block(config), sizeof before), 0);
}

TEST_F(GpsPage, IntervalCodesShowTheirSecondsAndStoreAtOnce)
{
    PdtConfig& config = Config(18);
    struct Case
    {
        int code;
        const char* seconds; // empty: off
    };
    const Case cases[] = {{30, "30"}, {31, "62"}, {126, "7200"}, {127, "10800"}, {0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Written before Open, because the page picks the code up when it opens.
        Block(config).report_interval = static_cast<std::uint16_t>(c.code);
        Open();
        const QString expected = c.seconds[0] == 0 ? Text(TextId::TrunkGpsReportOff)
                                                   : QString::fromLatin1(c.seconds) + Text(TextId::TrunkGpsSecondsUnit);
        EXPECT_EQ(page->IntervalText()->text(), expected);
        page.reset();
    }
    Open();
    QLineEdit* edit = page->IntervalEdit();
    // The Type helper is not used here: its closing Return could do the storing and hide a missing
    // store during typing.
    edit->setFocus();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, QStringLiteral("45"));
    // Stored while typing, before the edit is left.
    EXPECT_EQ(Block(config).report_interval, 45);
    // Code 45 lies between 31 and 50, where each step counts two seconds: 45 * 2 = 90.
    EXPECT_EQ(page->IntervalText()->text(), QStringLiteral("90") + Text(TextId::TrunkGpsSecondsUnit));
}

TEST_F(GpsPage, ArrowsStopAtTheEnds)
{
    PdtConfig& config = Config(18);
    Block(config).report_interval = 126;
    Open();
    QToolButton* up = page->IntervalSpin()->UpButton();
    QToolButton* down = page->IntervalSpin()->DownButton();
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(page->IntervalEdit()->text(), QStringLiteral("127"));
    // A second click at 127 must neither wrap to 0 nor reach 128.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(page->IntervalEdit()->text(), QStringLiteral("127"));
    EXPECT_EQ(Block(config).report_interval, 127);
    page.reset();
    Block(config).report_interval = 1;
    Open();
    // The earlier pointer belongs to the page just closed, so the button is fetched from the new
    // one.
    down = page->IntervalSpin()->DownButton();
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(Block(config).report_interval, 0);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(page->IntervalEdit()->text(), Text(TextId::TrunkGpsReportOff));
    EXPECT_EQ(Block(config).report_interval, 0);
}

TEST_F(GpsPage, TypedIntervalAboveTheRangeIsRefused)
{
    PdtConfig& config = Config(18);
    Open();
    // The beginnings 2 and 20 are in range, yet the edit and the block must both end at 10, the
    // value from before the typing, not at 20.
    Type(page->IntervalEdit(), QStringLiteral("200"));
    EXPECT_EQ(page->IntervalEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(Block(config).report_interval, 10);
    // Stops the test here if no message came, as front on an empty list is undefined.
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().front(), Text(TextId::TrunkGpsIntervalRange));
}

TEST_F(GpsPage, NumberEditTakesEightDigits)
{
    PdtConfig& config = Config(18);
    Open();
    QLineEdit* number = Edit(P::kIdNumber);
    EXPECT_EQ(number->maxLength(), 8);
    // The letter is dropped without using up a place: the digits 1234567890 are cut to the first
    // eight. Had it counted, only seven digits would remain.
    Type(number, QStringLiteral("12a34567890"));
    EXPECT_EQ(number->text(), QStringLiteral("12345678"));
    // Leading zeros vanish once Return commits the number.
    Type(number, QStringLiteral("007"));
    EXPECT_EQ(number->text(), QStringLiteral("7"));
    page->PageDeactivated();
    EXPECT_EQ(Block(config).report_number, 7u);
}

TEST_F(GpsPage, TierThreeValueRefusedAboveTwoFiftyAndPdtBytesGoBack)
{
    PdtConfig& config = Config(50);
    PDT_GPS_DATA& b = Block(config);
    // The condition, interval and mode set here must come back unchanged after the store, although
    // this layout hides the interval edit.
    b.report_condition = 1;
    b.report_interval = 77;
    b.report_distance = 45; // not in the list
    b.gps_mode = 2;
    Open();
    EXPECT_TRUE(Edit(P::kIdValue)->isVisibleTo(page.get()));
    EXPECT_TRUE(Combo(P::kIdFormat)->isVisibleTo(page.get()));
    EXPECT_FALSE(page->IntervalEdit()->isVisibleTo(page.get()));
    EXPECT_FALSE(Combo(P::kIdDistance)->isVisibleTo(page.get()));
    EXPECT_EQ(Form::Ctl<QLabel>(page.get(), P::kIdNumberLabel)->text(), Text(TextId::TrunkGpsReportNumberT3));
    Type(Edit(P::kIdValue), QStringLiteral("300"));
    EXPECT_EQ(Edit(P::kIdValue)->text(), QStringLiteral("20"));
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().front(), Text(TextId::TrunkGpsThresholdRange));
    // The highest accepted value, following the refused 300 that put the edit back to 20.
    Type(Edit(P::kIdValue), QStringLiteral("250"));
    Combo(P::kIdFormat)->setCurrentIndex(1);
    page->PageDeactivated();
    EXPECT_EQ(b.gps_value, 250);
    EXPECT_EQ(b.report_format, 1);
    EXPECT_EQ(b.report_condition, 1);
    EXPECT_EQ(b.report_interval, 77);
    // The hidden distance list takes part in the store: a distance that is
    // none of its values comes back as its first entry's, 0.
    EXPECT_EQ(b.report_distance, 0);
    EXPECT_EQ(b.gps_mode, 2);
}

} // namespace
