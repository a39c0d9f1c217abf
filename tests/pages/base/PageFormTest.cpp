// The page form driven through its controls: what a row shows, what it
// stores, the numbers it refuses, and the checks every page form passes.
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "support/FormChecks.h"
#include "support/LanguageScope.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

struct TEST_RECORD
{
    std::uint16_t gateway;  // 1..1024
    std::uint8_t flags;     // bit 0 on, bits 2-4 level 0..5, bit 7 "off" flag
    std::uint8_t quarters;  // a time in 0.25 s: 1..40 (0.25 .. 10.00 s)
    char16_t name[9];
    std::uint8_t power;     // item data 0 / 2
    std::uint8_t slot;      // position 0 / 1
    std::uint8_t mode;      // radio group 0..2
};

enum : int
{
    kGateway = 5001,
    kOn = 5002,
    kLevel = 5003,
    kOffFlag = 5004,
    kTime = 5005,
    kName = 5006,
    kPower = 5007,
    kSlot = 5008,
    kMode = 5009,
    kTimeMessage = TextId::PhoneLastInUse,  // any text of the file: the time row's own refusal
};

std::vector<FORM_FIELD_DATA> Rows()
{
    using R = TEST_RECORD;
    std::vector<FORM_FIELD_DATA> rows(9);
    rows[0] = {.id = kGateway, .textId = TextId::PhoneGateway, .kind = FormKind::Number,
               .bind = FormMember(&R::gateway), .number = {1, 1024, 1}, .maxLength = 4};
    rows[1] = {.id = kOn, .textId = TextId::ToneOff, .kind = FormKind::Check, .bind = FormBits(&R::flags, 0, 1)};
    rows[2] = {.id = kLevel, .kind = FormKind::Spin, .bind = FormBits(&R::flags, 2, 3), .number = {0, 5, 1}};
    rows[3] = {.id = kOffFlag, .kind = FormKind::Check, .bind = FormBits(&R::flags, 7, 1), .invert = true};
    rows[4] = {.id = kTime, .kind = FormKind::Spin, .bind = FormMember(&R::quarters),
               .number = {.minimum = 0.25, .maximum = 10, .step = 0.25, .scale = 25, .decimals = 2},
               .messageId = kTimeMessage};
    rows[5] = {.id = kName, .kind = FormKind::Edit, .bind = FormText(&R::name), .maxLength = 8,
               .allowed = u"0123456789*#"};
    rows[6] = {.id = kPower, .kind = FormKind::List, .bind = FormMember(&R::power),
               .options = {{TextId::TxPowerLow, "", 0}, {TextId::TxPowerHigh, "", 2}}};
    rows[7] = {.id = kSlot, .kind = FormKind::List, .bind = FormMember(&R::slot), .byIndex = true,
               .options = {{0, "1"}, {0, "2"}}};
    rows[8] = {.id = kMode, .kind = FormKind::RadioGroup, .bind = FormMember(&R::mode),
               .options = {{0, "A", 5101}, {0, "B", 5102}, {0, "C", 5103}}};
    return rows;
}

TEST_RECORD Sample()
{
    TEST_RECORD r;
    std::memset(&r, 0xFF, sizeof r);
    r.gateway = 999;
    r.flags = 0b0000'1001;  // on, level 2, "off" flag clear
    r.quarters = 5;         // 1.25 s
    const char16_t name[] = u"*9";
    std::memcpy(r.name, name, sizeof name);
    r.power = 2;
    r.slot = 1;
    r.mode = 2;
    return r;
}

class PageFormTest : public ::testing::Test
{
protected:
    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    CPageForm<TEST_RECORD> form{Rows()};
    TEST_RECORD record = Sample();
    std::vector<int> changed;

    void SetUp() override
    {
        form.Build(page.get(), new QGridLayout(page.get()));
        form.SetChangeHandler([this](int id) { changed.push_back(id); });
        form.Load(record);
        page->show();
    }
    QLineEdit* Edit(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    // Types text into a box as the user does and leaves it with Enter.
    void Type(int id, const QString& text)
    {
        QLineEdit* edit = Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(PageFormTest, ControlsShowTheRecordThroughTheirRows)
{
    EXPECT_EQ(Edit(kGateway)->text(), "999");
    EXPECT_EQ(Edit(kLevel)->text(), "2");
    EXPECT_EQ(Edit(kTime)->text(), "1.25");
    EXPECT_EQ(Edit(kName)->text(), "*9");
    EXPECT_TRUE(Form::Ctl<QCheckBox>(page.get(), kOn)->isChecked());
    EXPECT_TRUE(Form::Ctl<QCheckBox>(page.get(), kOffFlag)->isChecked());  // inverted: bit 7 clear
    EXPECT_EQ(Form::Ctl<QComboBox>(page.get(), kPower)->currentText(), Form::Lang(TextId::TxPowerHigh));
    EXPECT_EQ(Form::Ctl<QComboBox>(page.get(), kSlot)->currentIndex(), 1);
    EXPECT_TRUE(Form::Ctl<QRadioButton>(page.get(), 5103)->isChecked());
    ASSERT_NE(Form::Ctl<CSubSpin>(page.get(), kTime + 1), nullptr);
    EXPECT_EQ(Form::Ctl<CSubSpin>(page.get(), kTime + 1)->GetStep(), 0.25);
    EXPECT_TRUE(changed.empty()) << "loading is no change";
}

TEST_F(PageFormTest, ANumberOutsideItsRangeIsRefusedWithItsMessageAndTheRecordKeepsItsValue)
{
    const QString common1024 = Form::Lang(TextId::FormValueOutOfRange).arg("1", "1024");
    const QString commonLevel = Form::Lang(TextId::FormValueOutOfRange).arg("0", "5");
    struct Case
    {
        int id;
        const char* typed;
        QString message;
        const char* shownAfter;
    };
    const Case cases[] = {
        {kGateway, "0", common1024, "999"},
        {kGateway, "1025", common1024, "999"},
        {kTime, "10.25", Form::Lang(kTimeMessage), "1.25"},  // a scaled row: 41 quarters
        {kTime, "0", Form::Lang(kTimeMessage), "1.25"},
        {kLevel, "6", commonLevel, "2"},                      // a bit range of three bits
        {kLevel, "9", commonLevel, "2"},                      // would spill into bit 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.Clear();
        changed.clear();
        Type(c.id, c.typed);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        EXPECT_EQ(prompts.MessageTexts().front(), c.message);
        EXPECT_EQ(Edit(c.id)->text(), c.shownAfter) << "never wrapped, never clamped";
        EXPECT_TRUE(changed.empty());
        TEST_RECORD stored = Sample();
        form.Store(stored);
        EXPECT_EQ(std::memcmp(&stored, &record, sizeof stored), 0);
    }
    // A refused text that never left its box is not stored either.
    Edit(kTime)->setText("12");
    TEST_RECORD stored = Sample();
    form.Store(stored);
    EXPECT_EQ(stored.quarters, 5);
}

TEST_F(PageFormTest, NumbersInsideTheRangeAreRoundedToTheStepAndStoredThroughTheTransform)
{
    Type(kTime, "1.30");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(Edit(kTime)->text(), "1.25");
    Type(kTime, "7.5");
    EXPECT_EQ(Edit(kTime)->text(), "7.50");
    Type(kLevel, "5");
    Type(kGateway, "1024");
    EXPECT_EQ(changed, (std::vector<int>{kTime, kTime, kLevel, kGateway}));
    TEST_RECORD stored = Sample();
    stored.flags = 0b0110'0011;  // bits outside the level's range keep what they hold
    form.Store(stored);
    EXPECT_EQ(stored.quarters, 30);
    EXPECT_EQ(stored.gateway, 1024);
    EXPECT_EQ(stored.flags, 0b0111'0111);  // level 5 in bits 2-4, bit 0 from the check, bit 7 from the inverted check
}

TEST(PageFormSnapTest, ASnappedRowWithAScalePullsATypedNumberIntoItsRangeWithoutAMessage)
{
    LanguageScope language;
    ScriptedPrompts prompts;
    QWidget page;
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(FormKind::Spin, kTime, 0, FormMember(&TEST_RECORD::quarters))
            .Range({.minimum = 20, .maximum = 5100, .step = 20, .scale = 20})
            .Snap(),
    };
    CPageForm<TEST_RECORD> form(std::move(rows));
    form.Build(&page, new QGridLayout(&page));
    TEST_RECORD record = Sample();
    record.quarters = 25;
    form.Load(record);
    page.show();
    EXPECT_EQ(Form::Ctl<QLineEdit>(&page, kTime)->text(), "500");
    struct Case
    {
        const char* typed;
        const char* shown;
        int stored;
    };
    for (const Case& c : {Case{"510", "500", 25}, Case{"5200", "5100", 255}, Case{"0", "20", 1}, Case{"39", "20", 1}}) {
        SCOPED_TRACE(c.typed);
        QLineEdit* edit = Form::Ctl<QLineEdit>(&page, kTime);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->text(), c.shown);
        TEST_RECORD stored = Sample();
        form.Store(stored);
        EXPECT_EQ(stored.quarters, c.stored);
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    // A text set without leaving the box is settled by the store as leaving
    // the box settles it: snapped into the range, the box and the record
    // holding the same number, without a message.
    Form::Ctl<QLineEdit>(&page, kTime)->setText("9000");
    TEST_RECORD stored = Sample();
    form.Store(stored);
    EXPECT_EQ(Form::Ctl<QLineEdit>(&page, kTime)->text(), "5100");
    EXPECT_EQ(stored.quarters, 255);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(PageFormTest, SpinArrowsStepTheShownNumber)
{
    auto* spin = Form::Ctl<CSubSpin>(page.get(), kTime + 1);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(kTime)->text(), "1.50");
    EXPECT_EQ(changed, std::vector<int>{kTime});
    TEST_RECORD stored = Sample();
    form.Store(stored);
    EXPECT_EQ(stored.quarters, 6);
}

// A number box refuses, as they are typed, characters that cannot make a
// number of its row: letters always, a minus where the range has no
// negative values, a second separator. A range given later brings its own
// rule.
TEST_F(PageFormTest, NumberBoxesTakeOnlyWhatCanMakeANumberOfTheirRow)
{
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;  // before leaving the box
    };
    const Case cases[] = {
        {kGateway, "12a3", "123"},  {kGateway, "-5", "5"},  {kGateway, "1.5", "1.5"},
        {kLevel, "x4", "4"},        {kTime, "2.5", "2.5"},  {kTime, "2.5.", "2.5"},
        {kTime, "-1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        QLineEdit* edit = Edit(c.id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        form.Load(record);
    }
    form.SetRowRange(kLevel, {.minimum = -5, .maximum = 5, .step = 1});
    Edit(kLevel)->selectAll();
    QTest::keyClicks(Edit(kLevel), QStringLiteral("-3"));
    EXPECT_EQ(Edit(kLevel)->text(), QStringLiteral("-3"));
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(PageFormTest, TextsKeepTheUnitsAfterTheirEndMark)
{
    Type(kName, "12a#");
    EXPECT_EQ(Edit(kName)->text(), "12#");
    TEST_RECORD stored = Sample();
    form.Store(stored);
    EXPECT_EQ(stored.name[3], 0);
    EXPECT_EQ(stored.name[4], 0xFFFF);
    EXPECT_EQ(QString::fromUtf16(stored.name, 3), "12#");
}

// A record holding values no control can show: a number out of its range, a
// bit range above its maximum, a list value without its entry, a position
// past the list, a radio value without its button.
TEST_RECORD Unshowable()
{
    TEST_RECORD r = Sample();
    r.gateway = 2000;
    r.flags = 0b1001'1101;  // on, level 7, "off" flag set
    r.quarters = 200;       // 50.00 s
    r.power = 1;
    r.slot = 5;
    r.mode = 9;
    return r;
}

TEST_F(PageFormTest, AVisitKeepsValuesTheControlsCannotShow)
{
    record = Unshowable();
    form.Load(record);
    changed.clear();
    // Entering and leaving every box without typing checks nothing.
    for (int id : {kGateway, kLevel, kTime, kName}) {
        Edit(id)->setFocus();
        QTest::keyClick(Edit(id), Qt::Key_Tab);
        Edit(id)->clearFocus();
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(Edit(kGateway)->text(), "2000") << "never snapped or clamped by leaving the box";
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(form.Validate()) << "a value as loaded passes the check";
    TEST_RECORD stored = record;
    form.Store(stored);
    EXPECT_EQ(std::memcmp(&stored, &record, sizeof stored), 0);
    // The same over a record of any bytes: nothing is written.
    TEST_RECORD other;
    std::memset(&other, 0x5A, sizeof other);
    const TEST_RECORD before = other;
    form.Store(other);
    EXPECT_EQ(std::memcmp(&other, &before, sizeof other), 0);
}

TEST_F(PageFormTest, AnEditedRowStoresWhatItShowsAndTheOthersKeepTheirValues)
{
    struct Case
    {
        const char* what;
        std::function<void()> edit;
        std::function<void(const TEST_RECORD&)> expect;
    };
    const Case cases[] = {
        {"check clicked", [this] { Form::Ctl<QCheckBox>(page.get(), kOn)->click(); },
         [](const TEST_RECORD& r) { EXPECT_EQ(r.flags, 0b1001'1100) << "the level's bits stay 7"; }},
        {"check clicked twice", [this] {
             for (int k = 0; k < 2; ++k)
                 Form::Ctl<QCheckBox>(page.get(), kOffFlag)->click();
         },
         [](const TEST_RECORD& r) { EXPECT_EQ(r.flags, 0b1001'1101); }},
        {"number typed", [this] { Type(kGateway, "12"); },
         [](const TEST_RECORD& r) { EXPECT_EQ(r.gateway, 12); }},
        {"level typed", [this] { Type(kLevel, "3"); },
         [](const TEST_RECORD& r) { EXPECT_EQ(r.flags, 0b1000'1101); }},
        {"list entry picked", [this] { Form::Ctl<QComboBox>(page.get(), kPower)->setCurrentIndex(1); },
         [](const TEST_RECORD& r) { EXPECT_EQ(r.power, 2); }},
        {"position picked", [this] { Form::Ctl<QComboBox>(page.get(), kSlot)->setCurrentIndex(0); },
         [](const TEST_RECORD& r) { EXPECT_EQ(r.slot, 0); }},
        {"radio clicked", [this] { Form::Ctl<QRadioButton>(page.get(), 5102)->click(); },
         [](const TEST_RECORD& r) { EXPECT_EQ(r.mode, 1); }},
        {"spin arrow clicked", [this] {
             QTest::mouseClick(Form::Ctl<CSubSpin>(page.get(), kTime + 1)->DownButton(), Qt::LeftButton);
         },
         [this](const TEST_RECORD& r) {
             // The record takes what the box shows after the click, or keeps
             // its value when the box still shows a number out of range.
             std::int64_t shown = 0;
             if (form.ReadNumber(*form.Row(kTime), &shown))
                 EXPECT_EQ(r.quarters, shown);
             else
                 EXPECT_EQ(r.quarters, 200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record = Unshowable();
        form.Load(record);
        c.edit();
        TEST_RECORD stored = record;
        form.Store(stored);
        c.expect(stored);
        // Only the edited row's field moved.
        const TEST_RECORD base = record;
        int differing = 0;
        const auto* a = reinterpret_cast<const unsigned char*>(&stored);
        const auto* b = reinterpret_cast<const unsigned char*>(&base);
        for (std::size_t i = 0; i < sizeof stored; ++i)
            differing += a[i] != b[i] ? 1 : 0;
        EXPECT_LE(differing, 2) << "one field at most";
        // A change taken back after a store is stored again.
        form.Load(stored);
        Form::Ctl<QComboBox>(page.get(), kSlot)->setCurrentIndex(1);
        form.Store(stored);
        Form::Ctl<QComboBox>(page.get(), kSlot)->setCurrentIndex(0);
        form.Store(stored);
        EXPECT_EQ(stored.slot, 0);
    }
}

TEST_F(PageFormTest, TheRoundTripCheckPassesAWellBoundForm)
{
    EXPECT_EQ(form_checks::CheckFormRoundTrip(form, &record), "");
    const TEST_RECORD sample = Sample();
    EXPECT_EQ(std::memcmp(&record, &sample, sizeof record), 0);
}

TEST_F(PageFormTest, TheRoundTripCheckFindsARowBoundToTheWrongMember)
{
    struct Case
    {
        const char* what;
        int row;
        FORM_BINDING bind;
    };
    using R = TEST_RECORD;
    const Case cases[] = {
        {"slot bound to power", 7, FormMember(&R::power)},
        {"level bound over the on bit", 2, FormBits(&R::flags, 0, 3)},
        {"reads one member, writes another",
         7, FormGetSet<R>([](const R& r) { return r.slot; }, [](R& r, std::int64_t v) { r.mode = static_cast<std::uint8_t>(v); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FORM_FIELD_DATA> rows = Rows();
        rows[static_cast<std::size_t>(c.row)].bind = c.bind;
        CPageForm<TEST_RECORD> wrong(rows);
        QWidget host;
        wrong.Build(&host, new QGridLayout(&host));
        TEST_RECORD r = Sample();
        EXPECT_NE(form_checks::CheckFormRoundTrip(wrong, &r), "");
        EXPECT_EQ(std::memcmp(&r, &record, sizeof r), 0) << "the check restores the record";
    }
}

} // namespace

namespace {

// A snapped row brings a typed number into its range and down to its step,
// with no message, where a plain row refuses it.
TEST_F(PageFormTest, ASnappedRowBringsTypedNumbersIntoItsRangeWithoutAMessage)
{
    using R = TEST_RECORD;
    constexpr int kSnapped = 5101;
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(FormKind::Spin, kSnapped, 0, FormMember(&R::quarters))
            .Range({.minimum = 0.25, .maximum = 10, .step = 0.25, .scale = 25, .decimals = 2})
            .Snap()};
    QWidget host;
    CPageForm<TEST_RECORD> snapped(std::move(rows));
    snapped.Build(&host, new QGridLayout(&host));
    snapped.Load(record);
    host.show();
    struct Case
    {
        const char* typed;
        const char* shown;
        std::uint8_t stored;
    };
    for (const Case c : {Case{"12", "10.00", 40}, Case{"0", "0.25", 1}, Case{"1.30", "1.25", 5}, Case{"-3", "0.25", 1}}) {
        SCOPED_TRACE(c.typed);
        prompts.Clear();
        QLineEdit* edit = Form::Ctl<QLineEdit>(&host, kSnapped);
        edit->setText(QString::fromLatin1(c.typed));
        emit edit->editingFinished();
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        TEST_RECORD stored = Sample();
        snapped.Store(stored);
        EXPECT_EQ(stored.quarters, c.stored);
    }
}

} // namespace

// An address row shows its record's host-order number in the address box,
// stores what the user types at every keystroke and passes the form checks.
TEST(PageFormAddressTest, AnAddressRowShowsAndStoresTheHostOrderNumber)
{
    struct ADDRESS_RECORD
    {
        std::uint32_t server;
        std::uint32_t mask;
    };
    using R = ADDRESS_RECORD;
    LanguageScope language;
    QWidget page;
    CPageForm<R> form{{FormRow(FormKind::Address, 6001, 0, FormMember(&R::server)).Label(6002),
                       FormRow(FormKind::Address, 6003, 0, FormMember(&R::mask))}};
    form.Build(&page, new QGridLayout(&page));
    std::vector<int> changed;
    form.SetChangeHandler([&](int id) { changed.push_back(id); });
    R record{0xC0A801C8u, 0xFFFFFF00u};
    form.Load(record);
    auto* server = Form::Ctl<CIpAddressCtrl>(&page, 6001);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(form.Label(6001), nullptr);
    EXPECT_EQ(form.Label(6001)->objectName(), "6002");
    EXPECT_EQ(server->Text(), "192.168.1.200");
    EXPECT_EQ(Form::Ctl<CIpAddressCtrl>(&page, 6003)->Text(), "255.255.255.0");
    EXPECT_TRUE(changed.empty()) << "loading is no change";

    QLineEdit* first = server->Field(0);
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, "10");
    EXPECT_EQ(changed, (std::vector<int>{6001, 6001}));
    form.Store(record);
    EXPECT_EQ(record.server, 0x0AA801C8u);
    EXPECT_EQ(record.mask, 0xFFFFFF00u);

    EXPECT_EQ(form_checks::CheckFormRoundTrip(form, &record), "");
}

// Fixed placement: rows at their pixel rows (gaps included), a live edit
// reporting each keystroke, arrows the page steps itself, and a row moved up
// by the amount the page asks while a hidden row keeps the page shown.
TEST(PageFormFixedTest, RowsSitAtTheirPixelsAndMoveByTheAskedAmount)
{
    struct FIXED_RECORD
    {
        char16_t name[9];
        char16_t hang[5];
        std::uint8_t on;
    };
    using R = FIXED_RECORD;
    LanguageScope language;
    QWidget page;
    CPageForm<R> form{{FormRow(FormKind::Edit, 7001, 0, FormText(&R::name)).Label(7101).MaxLength(8),
                       FormRow(FormKind::Edit, 7002, 0, FormText(&R::hang)).Label(7102).MaxLength(4).Live().Arrows(7003),
                       FormRow(FormKind::Check, 7004, TextId::ToneOff, FormMember(&R::on)).GapAbove(10)}};
    const FORM_PIXELS pixels{.labelX = 10, .fieldX = 200, .top = 30, .rowHeight = 40};
    form.BuildFixed(&page, pixels);
    std::vector<int> changed;
    form.SetChangeHandler([&](int id) { changed.push_back(id); });
    R record{u"A", u"500", 1};
    form.Load(record);
    page.show();

    auto* name = Form::Ctl<QLineEdit>(&page, 7001);
    auto* hang = Form::Ctl<QLineEdit>(&page, 7002);
    auto* arrows = Form::Ctl<CSubSpin>(&page, 7003);
    auto* on = Form::Ctl<QCheckBox>(&page, 7004);
    ASSERT_TRUE(name && hang && arrows && on);
    EXPECT_EQ(name->pos(), QPoint(200, 30));
    EXPECT_EQ(form.Label(7001)->pos(), QPoint(10, 33));
    EXPECT_EQ(hang->pos(), QPoint(200, 70));
    EXPECT_EQ(hang->parentWidget(), &page);
    EXPECT_EQ(arrows->y(), 70);
    EXPECT_EQ(arrows->x(), hang->geometry().right() + 1); // touching the box
    EXPECT_EQ(on->pos(), QPoint(10, 120));  // two rows down and the 10-pixel gap

    // A live edit reports each keystroke; the other edit only when it is left.
    hang->setFocus();
    hang->selectAll();
    QTest::keyClicks(hang, "70");
    EXPECT_EQ(changed, (std::vector<int>{7002, 7002}));
    changed.clear();
    emit hang->editingFinished();
    EXPECT_TRUE(changed.empty()) << "a live edit reported its changes already";
    name->setText("B");
    EXPECT_TRUE(changed.empty());
    emit name->editingFinished();
    EXPECT_EQ(changed, std::vector<int>{7001});
    // The arrows change nothing by themselves.
    changed.clear();
    arrows->UpButton()->click();
    EXPECT_EQ(hang->text(), "70");
    EXPECT_TRUE(changed.empty());

    // The first row hidden, the others moved up 40 pixels.
    form.SetRowVisible(7001, false);
    form.ShiftRow(7002, -40);
    form.ShiftRow(7004, -40);
    EXPECT_TRUE(page.isVisible());
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(hang->y(), 30);
    EXPECT_EQ(arrows->y(), 30);
    EXPECT_EQ(form.Label(7002)->y(), 33);
    EXPECT_EQ(on->y(), 80);
    form.SetRowVisible(7002, false);
    EXPECT_FALSE(arrows->isVisible());
    EXPECT_TRUE(page.isVisible());
}

// ---- Rules of a page and the record pager ----

namespace {

// The test rows with a slot list that shows its first entry for a position
// past the list.
std::vector<FORM_FIELD_DATA> RowsFirstWhenMissing()
{
    std::vector<FORM_FIELD_DATA> rows = Rows();
    for (FORM_FIELD_DATA& r : rows)
        if (r.id == kSlot)
            r.entryWhenMissing = 0;
    return rows;
}

TEST(PageFormRuleTest, ARowSetByARuleInAnswerToAnEditIsStoredEvenWhenItShowsWhatItShowedAtLoading)
{
    LanguageScope language;
    for (bool marks : {true, false}) {
        SCOPED_TRACE(marks ? "the rule marks the row" : "the rule does not mark the row");
        auto page = std::make_unique<QWidget>();
        CPageForm<TEST_RECORD> form{RowsFirstWhenMissing()};
        form.Build(page.get(), new QGridLayout(page.get()));
        // The rule: switching the row off puts the slot back to its first entry.
        form.SetChangeHandler([&](int id) {
            if (id != kOn)
                return;
            Form::Ctl<QComboBox>(page.get(), kSlot)->setCurrentIndex(0);
            if (marks)
                form.MarkRowChanged(kSlot);
        });
        TEST_RECORD record = Sample();
        record.slot = 5; // no such entry: the list shows the first one
        form.Load(record);
        ASSERT_EQ(Form::Ctl<QComboBox>(page.get(), kSlot)->currentIndex(), 0);
        TEST_RECORD stored = record;
        form.Store(stored);
        EXPECT_EQ(std::memcmp(&stored, &record, sizeof stored), 0) << "nothing edited, nothing stored";
        EXPECT_FALSE(form.IsAnyRowChanged());

        Form::Ctl<QCheckBox>(page.get(), kOn)->click();
        EXPECT_TRUE(form.IsAnyRowChanged());
        EXPECT_EQ(form.IsRowChanged(kSlot), marks);
        form.Store(stored);
        EXPECT_EQ(stored.flags & 1, 0);
        EXPECT_EQ(stored.slot, marks ? 0 : 5);
    }
}

TEST(PageFormRuleTest, WhatOpeningRulesSetAfterLoadingIsNoEdit)
{
    LanguageScope language;
    auto page = std::make_unique<QWidget>();
    CPageForm<TEST_RECORD> form{Rows()};
    form.Build(page.get(), new QGridLayout(page.get()));
    TEST_RECORD record = Unshowable();
    form.Load(record);
    // An opening rule clears the name and picks the first power entry.
    Form::Ctl<QLineEdit>(page.get(), kName)->setText(QString());
    Form::Ctl<QComboBox>(page.get(), kPower)->setCurrentIndex(0);
    form.MarkAllLoaded();
    EXPECT_FALSE(form.IsAnyRowChanged());
    TEST_RECORD stored = record;
    form.Store(stored);
    EXPECT_EQ(std::memcmp(&stored, &record, sizeof stored), 0);
    // A later edit of the same row is stored byte-exact.
    Form::Ctl<QLineEdit>(page.get(), kName)->setText(QStringLiteral("12#"));
    form.Store(stored);
    EXPECT_EQ(std::u16string(stored.name, 4), std::u16string(u"12#\0", 4));
    EXPECT_EQ(stored.name[4], record.name[4]);
    EXPECT_EQ(stored.power, record.power);
}

// A box a rule filled in answer to another row's edit, left later without
// typing (a focus-out arriving after the user moved on, after a store, after
// a save), is no edit of its own: its rule does not run again over what the
// user set since, and the form stores what it shows. Typing into it still is
// an edit, even of the text the rule wrote.
TEST(PageFormRuleTest, LeavingABoxARuleFilledWithoutTypingRunsNoRuleAgain)
{
    LanguageScope language;
    ScriptedPrompts prompts;
    auto page = std::make_unique<QWidget>();
    CPageForm<TEST_RECORD> form{Rows()};
    form.Build(page.get(), new QGridLayout(page.get()));
    std::vector<int> handled;
    // The rules: another power entry starts the gateway again at 512; a
    // gateway of the user's starts the name again at "0".
    form.SetChangeHandler([&](int id) {
        handled.push_back(id);
        if (id == kPower) {
            form.SuspendChanges(true);
            Form::Ctl<QLineEdit>(page.get(), kGateway)->setText(QStringLiteral("512"));
            form.SuspendChanges(false);
        } else if (id == kGateway) {
            Form::Ctl<QLineEdit>(page.get(), kName)->setText(QStringLiteral("0"));
        }
    });
    TEST_RECORD record = Sample();
    form.Load(record);
    page->show();
    QLineEdit* gateway = Form::Ctl<QLineEdit>(page.get(), kGateway);
    QLineEdit* name = Form::Ctl<QLineEdit>(page.get(), kName);
    auto leave = [](QLineEdit* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    };

    Form::Ctl<QComboBox>(page.get(), kPower)->setCurrentIndex(0);
    ASSERT_EQ(gateway->text(), "512");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("12#"));
    leave(name);
    TEST_RECORD stored = record;
    form.Store(stored);
    ASSERT_EQ(stored.gateway, 512);
    handled.clear();

    // Late focus-outs, once and twice, of the box the rule filled.
    for (int round = 0; round < 2; ++round) {
        leave(gateway);
        EXPECT_TRUE(handled.empty()) << "round " << round;
        EXPECT_EQ(name->text(), "12#") << "round " << round;
        TEST_RECORD again = stored;
        form.Store(again);
        EXPECT_EQ(std::memcmp(&again, &stored, sizeof again), 0) << "round " << round;
    }
    EXPECT_EQ(std::u16string(stored.name, 3), u"12#");

    // Typing the rule's text again is the user's edit: its rule runs.
    gateway->setFocus();
    gateway->selectAll();
    QTest::keyClicks(gateway, QStringLiteral("512"));
    leave(gateway);
    EXPECT_EQ(handled, std::vector<int>{kGateway});
    EXPECT_EQ(name->text(), "0");
}

// A pager over three records: the first two in use, the third not (and not
// cleared: its bytes are whatever the file held). The stamp marks a stored
// record with its number.
class FormPagerTest : public ::testing::Test
{
protected:
    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    CPageForm<TEST_RECORD> form{Rows()};
    TEST_RECORD records[3] = {Unshowable(), Sample(), {}};
    int stamps = 0;
    std::unique_ptr<CFormPagerHost> host;
    std::unique_ptr<CRecordPager> pager;

    void SetUp() override
    {
        records[0].mode = 0x70;  // the stamp's place, left as the file held it
        records[1].mode = 0x71;
        std::memset(&records[2], 0x5A, sizeof records[2]);
        form.Build(page.get(), new QGridLayout(page.get()));
        RECORD_PAGER_FORM setup = MakeRecordPagerForm<TEST_RECORD>(
            records, [](const TEST_RECORD& r) { return r.gateway != 0x5A5A && r.gateway != 0xFFFF; },
            [](TEST_RECORD& r, int) { r = Sample(); },
            [this](TEST_RECORD& r, int index) {
                r.mode = static_cast<std::uint8_t>(index);
                ++stamps;
            });
        host = std::make_unique<CFormPagerHost>(&form, std::move(setup));
        pager = std::make_unique<CRecordPager>(host.get(), page.get());
        host->SetPager(pager.get());
        pager->Reset();
        page->show();
    }
    std::vector<unsigned char> Bytes() const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(records);
        return {p, p + sizeof records};
    }
};

TEST_F(FormPagerTest, PagingWithoutAnEditWritesNoRecordNorItsMarks)
{
    const std::vector<unsigned char> before = Bytes();
    for (int tab : {1, 2, 0, 1, 0})
        ASSERT_TRUE(pager->GoToRecord(tab + 1)) << tab;
    pager->StoreCurrent();
    EXPECT_EQ(stamps, 0);
    EXPECT_TRUE(Bytes() == before) << "an unedited record in use or not keeps every byte";
}

TEST_F(FormPagerTest, AnEditedRecordIsStoredWithItsMarkAndTheOthersKeepTheirs)
{
    ASSERT_TRUE(pager->GoToRecord(2));
    QLineEdit* gateway = Form::Ctl<QLineEdit>(page.get(), kGateway);
    gateway->setFocus();
    gateway->selectAll();
    QTest::keyClicks(gateway, "12");
    QTest::keyClick(gateway, Qt::Key_Return);
    ASSERT_TRUE(pager->GoToRecord(1));
    EXPECT_EQ(records[1].gateway, 12);
    EXPECT_EQ(records[1].mode, 1) << "the stored record takes its mark";
    EXPECT_EQ(records[0].mode, 0x70);
    EXPECT_EQ(stamps, 1);
    // Switching the third record on gives it its start values and its mark;
    // switching it off clears it.
    ASSERT_TRUE(pager->GoToRecord(3));
    pager->InUseCheck()->click();
    EXPECT_EQ(records[2].gateway, Sample().gateway);
    EXPECT_EQ(records[2].mode, 2);
    pager->InUseCheck()->click();
    TEST_RECORD cleared;
    std::memset(&cleared, 0xFF, sizeof cleared);
    EXPECT_EQ(std::memcmp(&records[2], &cleared, sizeof cleared), 0);
}

} // namespace
