// The repeater common settings page driven through its controls, and its
// rules.
#include "pages/repeater/CommonSet.h"
#include "pages/repeater/CommonSetRules.h"
#include "pages/repeater/RepeaterFieldRules.h"
#include "common/controls/SubSpin.h"
#include "common/BaseUtil.h"
#include "common/IniDocument.h"
#include "RepeaterSettingsFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace CommonSetRules;

namespace {

// The tests open the page by this node number and find its frame again by the same one, so both
// uses have to agree.
constexpr int kCommonNode = 2;

TEST(CommonSetRulesTest, ZoneValuesAndOrder)
{
    // The value is 1440 minus the offset in minutes: eight hours east is 480 minutes, giving 960,
    // and five hours west gives 1440 + 300 = 1740. A larger value therefore lies further west.
    EXPECT_EQ(ZoneValue(0), 1440);
    EXPECT_EQ(ZoneValue(8 * 3600), 960);
    EXPECT_EQ(ZoneValue(-5 * 3600), 1740);
    EXPECT_EQ(ZoneDisplay(8 * 3600, u"China Standard Time"), u"(UTC+08:00) China Standard Time");
    // The sign belongs to the whole offset. Minus 12600 seconds has to read as -03:30, not as -04
    // with a positive half hour. A zero offset shows no digits at all.
    EXPECT_EQ(ZoneDisplay(-(3 * 3600 + 1800), u"Newfoundland"), u"(UTC-03:30) Newfoundland");
    EXPECT_EQ(ZoneDisplay(0, u"UTC"), u"(UTC) UTC");

    // The entries are deliberately out of order, and two of them share 1440, so the sort and the
    // search for the first 1440 both have something to get wrong.
    std::vector<TIME_ZONE_ENTRY_DATA> zones = {
        {960, u"China", u""}, {1440, u"UTC", u""}, {1740, u"Eastern", u""}, {1440, u"GMT", u""}, {420, u"Tonga", u""},
    };
    SortZones(zones);
    // Neighbours are compared with "not less", because the two entries of 1440 may stand in either
    // order after the sort.
    for (std::size_t i = 1; i < zones.size(); ++i)
        EXPECT_GE(zones[i - 1].value, zones[i].value) << i;
    EXPECT_EQ(zones.front().keyName, u"Eastern");
    EXPECT_EQ(zones.back().keyName, u"Tonga");

    // An empty name: the first zone of value 1440; a name exactly; else none.
    const int utc = FindZone(zones, u"");
    ASSERT_GE(utc, 0);
    EXPECT_EQ(zones[static_cast<std::size_t>(utc)].value, 1440);
    // No entry before the one found may have 1440. This proves that it is the first, whichever of
    // UTC and GMT the sort put in front.
    for (int i = 0; i < utc; ++i)
        EXPECT_NE(zones[static_cast<std::size_t>(i)].value, 1440);
    EXPECT_EQ(zones[static_cast<std::size_t>(FindZone(zones, u"China"))].keyName, u"China");
    // Names are matched with their case, so a different first letter is enough to find nothing.
    EXPECT_EQ(FindZone(zones, u"china"), -1);
    EXPECT_EQ(FindZone(zones, u"Atlantis"), -1);
}

TEST(CommonSetRulesTest, SystemZonesCarryWindowsIds)
{
    const std::vector<TIME_ZONE_ENTRY_DATA> zones = SystemTimeZones();
    // This test reads the zones of the machine it runs on. Without any there is nothing to check,
    // so it is skipped, not failed.
    if (zones.empty())
        GTEST_SKIP() << "no time zone data on this system";
    for (std::size_t i = 1; i < zones.size(); ++i)
        EXPECT_GE(zones[i - 1].value, zones[i].value);
    bool utc = false;
    for (const TIME_ZONE_ENTRY_DATA& z : zones) {
        EXPECT_LE(z.keyName.size(), 31u);
        // The flag stays false both when no entry is named UTC and when that entry has another
        // value, so the one check after the loop covers both.
        if (z.keyName == u"UTC")
            utc = z.value == 1440;
    }
    EXPECT_TRUE(utc);
}

TEST(CommonSetRulesTest, ArrowsWrapAndCoefficientText)
{
    struct Case
    {
        // The three steppers share this signature, so one table can drive them all. The
        // coefficient's stepper is checked separately below.
        std::int64_t (*step)(std::int64_t, bool);
        std::int64_t from;
        bool up;
        std::int64_t to;
    };
    // Hang times move by 500 and wrap when a step leaves the range: 6800 up would be 7300, past
    // 7000, and becomes 0. The call hang time starts at 500, so 500 down goes to 7000. From 300 it
    // still steps to 800, without first being raised to 500. The period moves by 1 between 15 and
    // 240.
    const Case cases[] = {
        {StepHang, 7000, true, 0},       {StepHang, 0, false, 7000},       {StepHang, 6800, true, 0},
        {StepHang, 300, true, 800},      {StepCallHang, 500, false, 7000}, {StepCallHang, 7000, true, 500},
        {StepCallHang, 300, true, 800},  {StepPeriod, 15, false, 240},     {StepPeriod, 240, true, 15},
        {StepPeriod, 60, true, 61},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.step(c.from, c.up), c.to) << c.from << (c.up ? " up" : " down");
    // Coefficients are held in thousandths, from 800 to 1200, and one step is 10. Stepping past
    // either end lands on the other.
    EXPECT_EQ(StepCoef(1200, true), 800u);
    EXPECT_EQ(StepCoef(800, false), 1200u);
    EXPECT_EQ(StepCoef(1050, true), 1060u);
    // The text drops trailing zeros and uses the separator it is given: 1050 becomes 1.05, and 800
    // with a comma becomes 0,8.
    EXPECT_EQ(CoefText(1050, QChar('.')), "1.05");
    EXPECT_EQ(CoefText(800, QChar(',')), "0,8");
    EXPECT_EQ(CoefFromText("1,05", QChar(',')), 1050u);
    // A fourth decimal is rounded, not cut off: 0.9999 gives 1000, where cutting would give 999.
    EXPECT_EQ(CoefFromText("0.9999", QChar('.')), 1000u);
    // The same stored 3 is treated differently by the two functions: on opening it selects entry
    // 1, on a reload it selects nothing. The work mode test further down checks this on the page.
    EXPECT_EQ(OpeningSelection(3), 1);
    EXPECT_EQ(OpeningSelection(0), 0);
    EXPECT_EQ(ReloadSelection(3), -1);
    EXPECT_EQ(ReloadSelection(1), 1);
    // The first flag stands for the vocoder row, worth 40, and the second for the access id rows,
    // worth 80. A hidden row moves what is below it up by its share, so with both hidden the
    // deviation row moves 40 + 80 = 120.
    EXPECT_EQ(LayoutShifts(false, true).accessShift, 40);
    EXPECT_EQ(LayoutShifts(false, true).fskShift, 40);
    EXPECT_EQ(LayoutShifts(true, false).fskShift, 80);
    EXPECT_EQ(LayoutShifts(false, false).fskShift, 120);
    EXPECT_EQ(LayoutShifts(true, true).fskShift, 0);
}

TEST(RepeaterFieldRulesTest, UnsignedReadAndClamp)
{
    using namespace RepeaterFields;
    EXPECT_EQ(ReadUnsigned("").value, 0u);
    EXPECT_EQ(ReadUnsigned("70000").value, 70000u);
    // Reading stops at the first character that is not a digit and keeps what came before it.
    EXPECT_EQ(ReadUnsigned("12ab").value, 12u);
    EXPECT_TRUE(ReadUnsigned("99999999999").tooLarge);
    // 4294967295 is the largest 32-bit unsigned number and still fits. Only a larger one is
    // flagged, unless the caller passes a lower limit, as the next line does.
    EXPECT_FALSE(ReadUnsigned("4294967295").tooLarge);
    EXPECT_TRUE(ReadUnsigned("70000", 65535).tooLarge);
    EXPECT_EQ(ClampValue(80, 1024, 65535), 1024u);
    EXPECT_EQ(ClampValue(70000, 1024, 65535), 65535u);
    EXPECT_EQ(ClampValue(5000, 1024, 65535), 5000u);
    EXPECT_TRUE(DigitsOrSeparator("1,05", QChar(',')));
    // Only the separator passed in is accepted, so a dot fails where the comma is in use.
    EXPECT_FALSE(DigitsOrSeparator("1.05", QChar(',')));
}

// Replaces the machine's time zones with four fixed ones, so that list positions in the tests do
// not depend on the host. The helpers read back from the document, not from the page, to show what
// was really stored.
class CommonSetTest : public RepeaterSettingsTest
{
protected:
    void SetUp() override
    {
        RepeaterSettingsTest::SetUp();
        SetTimeZoneSource([] {
            // The list is already in descending order of value, with two entries of 1440. Index 1
            // is thus the first zone of 1440 and index 3 is China, and the time zone test relies
            // on both.
            std::vector<TIME_ZONE_ENTRY_DATA> z = {
                {1740, u"Eastern Standard Time", u"(UTC-05:00) Eastern"},
                {1440, u"GMT Standard Time", u"(UTC) GMT"},
                {1440, u"UTC", u"(UTC) UTC"},
                {960, u"China Standard Time", u"(UTC+08:00) China"},
            };
            return z;
        });
    }
    void TearDown() override
    {
        // An empty source takes the fixed list away again, so that it does not stay in place for
        // later tests.
        SetTimeZoneSource({});
        RepeaterSettingsTest::TearDown();
    }
    CCommonSet* Open() { return OpenSettings<CCommonSet>(kCommonNode); }
    // Returns one of the five stored hang times: 0 is the group's and 3 is the call's. The index
    // is not checked and must be 0 to 4. The array starts at -1, which is outside the range, so a
    // slot left unfilled cannot pass for a stored time.
    static std::int32_t Hang(int which)
    {
        std::int32_t h[5] = {-1, -1, -1, -1, -1};
        g_RepeaterData.GetHangTimes(&h[0], &h[1], &h[2], &h[3], &h[4]);
        return h[which];
    }
    // Presses the real arrow button. Qt ignores click() on a disabled button, so the field's
    // arrows must be enabled before this is called.
    static void Click(CCommonSet* page, int spinId, bool up)
    {
        auto* spin = C<CSubSpin>(page, spinId);
        (up ? spin->UpButton() : spin->DownButton())->click();
    }
    // Asks only whether the key exists: with no buffer given, a negative answer means it is
    // missing. The getters cannot show this, since a missing key may still read as a default.
    static bool HasCommonKey(const char* section, const char* key)
    {
        return GetIniValueA(g_pRepeaterIni, section, key, nullptr, INI_TYPE_TEXT, 0) >= 0;
    }
};

} // namespace

TEST_F(CommonSetTest, BaseStationIdAndCallHangTime)
{
    CCommonSet* page = Open();
    ASSERT_NE(page, nullptr);
    // The rows' labels are the texts of their language keys.
    for (const auto& [id, key] : {std::pair{CCommonSet::kIdVocoderLabel, "type_of_vocoder"},
                                  std::pair{CCommonSet::kIdFskLabel, "fskfmdev"}}) {
        const QString text = QString::fromStdU16String(GetLangTextByKeyStatic(key));
        ASSERT_FALSE(text.isEmpty()) << key;
        EXPECT_EQ(C<QLabel>(page, id)->text(), text) << key;
    }
    EXPECT_EQ(C<QLineEdit>(page, CCommonSet::kIdBsId)->text(), "123456");
    // An emptied id reads 1, in the box and the document.
    C<QLineEdit>(page, CCommonSet::kIdBsId)->setText("");
    EXPECT_EQ(C<QLineEdit>(page, CCommonSet::kIdBsId)->text(), "1");
    EXPECT_EQ(g_RepeaterData.GetBaseStationId(), 1u);

    // 300 is raised to 500 when the field is left.
    Enter(C<QLineEdit>(page, CCommonSet::kIdCallHang), "300");
    EXPECT_EQ(C<QLineEdit>(page, CCommonSet::kIdCallHang)->text(), "500");
    EXPECT_EQ(Hang(3), 500);
    // A main-frame store with 300 still in the box writes 500.
    C<QLineEdit>(page, CCommonSet::kIdCallHang)->setText("300");
    // setText alone does not leave the field, so the document briefly holds a value below the
    // minimum. The store has to correct it.
    EXPECT_EQ(Hang(3), 300);
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Hang(3), 500);
    EXPECT_EQ(C<QLineEdit>(page, CCommonSet::kIdCallHang)->text(), "500");

    // Outside the range: brought to the bound; too large for the key: refused.
    C<QLineEdit>(page, CCommonSet::kIdGroupHang)->setText("9000");
    // Unlike the lower bound of the call hang time, the upper bound applies as soon as the text
    // changes: 9000 becomes 7000 without the field being left.
    EXPECT_EQ(Hang(0), 7000);
    // Bringing a value to its bound shows no message. This also makes sure that the single message
    // counted below comes from the id field.
    ASSERT_TRUE(m_Prompts.MessageTexts().empty());
    C<QLineEdit>(page, CCommonSet::kIdMaxMsid)->setText("99999999999");
    ASSERT_EQ(m_Prompts.MessageTexts().size(), 1u);
    EXPECT_TRUE(m_Prompts.MessageTexts().front().startsWith("99999999999"));
    // After the refusal the box falls back to the highest id, 16777215, which is 2^24 - 1.
    EXPECT_EQ(C<QLineEdit>(page, CCommonSet::kIdMaxMsid)->text(), "16777215");
    // The upper end starts at 0, so the check below can pass only if the call filled it in.
    std::uint32_t lo = 1, hi = 0;
    g_RepeaterData.GetAccessIdRange(lo, hi);
    EXPECT_EQ(hi, 16777215u);
}

TEST_F(CommonSetTest, ArrowsWrapAndStore)
{
    // Modules are set before the page is opened, because which rows are shown and enabled depends
    // on them.
    SetModules({"timesync"});
    CCommonSet* page = Open();
    ASSERT_NE(page, nullptr);
    C<QLineEdit>(page, CCommonSet::kIdGroupHang)->setText("7000");
    Click(page, CCommonSet::kIdGroupHangSpin, true);
    EXPECT_EQ(C<QLineEdit>(page, CCommonSet::kIdGroupHang)->text(), "0");
    EXPECT_EQ(Hang(0), 0);
    C<QLineEdit>(page, CCommonSet::kIdCallHang)->setText("500");
    Click(page, CCommonSet::kIdCallHangSpin, false);
    EXPECT_EQ(Hang(3), 7000);

    // The period: 15 down gives 240; typing 1, 12, 120 stores only at 120.
    // Its arrows work while the synchronisation is on.
    C<QCheckBox>(page, CCommonSet::kIdTimeSync)->click();
    C<QLineEdit>(page, CCommonSet::kIdPeriod)->setText("15");
    Click(page, CCommonSet::kIdPeriodSpin, false);
    // The getter hands back all four synchronisation values at once; only the period matters here.
    auto period = [] {
        std::int32_t e = 0;
        std::uint32_t p = 0, z = 0;
        std::u16string n;
        g_RepeaterData.GetTimeSync(e, p, z, n);
        return p;
    };
    EXPECT_EQ(period(), 240u);
    QLineEdit* box = C<QLineEdit>(page, CCommonSet::kIdPeriod);
    box->setText("");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_1);
    // 1 and 12 are below the minimum of 15, so the document keeps the 240 from the arrow until the
    // text reaches 120. Storing each keystroke would put values outside the range into the
    // document.
    EXPECT_EQ(period(), 240u);
    QTest::keyClick(box, Qt::Key_2);
    EXPECT_EQ(period(), 240u);
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(period(), 120u);
}

TEST_F(CommonSetTest, FskDeviationOnlyWithItsModule)
{
    struct Case
    {
        bool module;
    };
    // The pass without the module has to come first: it relies on the fixture's own modules, and
    // nothing takes the module away again after the second pass.
    for (const Case c : {Case{false}, Case{true}}) {
        if (c.module)
            SetModules({"fsk_fm_dev"});
        CCommonSet* page = Open();
        ASSERT_NE(page, nullptr);
        QLineEdit* fsk = C<QLineEdit>(page, CCommonSet::kIdFsk);
        // isVisibleTo asks whether the field would show if the page did, so the answer does not
        // depend on the windows around the page.
        EXPECT_EQ(fsk->isVisibleTo(page), c.module);
        // Opening the page must not write the key. The 1.05 in the box is what is shown when the
        // document has none.
        EXPECT_FALSE(HasCommonKey("SECTION_CHN", "digital_mod_coef"));
        EXPECT_EQ(fsk->text(), QString("1") + QChar(CBaseUtil::GetDecimalSeparator()) + "05");
        fsk->setText(CoefText(1200, QChar(CBaseUtil::GetDecimalSeparator())));
        // 1200 is the top of the range, so one step up wraps to 800. The box follows in both
        // passes, but the key is written only when the module is present.
        Click(page, CCommonSet::kIdFskSpin, true);
        EXPECT_EQ(CoefFromText(fsk->text(), QChar(CBaseUtil::GetDecimalSeparator())), 800u);
        EXPECT_EQ(HasCommonKey("SECTION_CHN", "digital_mod_coef"), c.module);
        if (c.module)
            EXPECT_EQ(g_RepeaterData.GetDigitalModCoef(), 800u);
        // A character that is neither a digit nor the decimal separator is
        // reported, and the stored deviation stays.
        const auto before = m_Prompts.MessageTexts().size();
        fsk->setText("1;05");
        ASSERT_EQ(m_Prompts.MessageTexts().size(), before + 1);
        EXPECT_EQ(m_Prompts.MessageTexts().back(), QString::fromStdU16String(GetLangTextByKeyStatic("invalid")));
        if (c.module)
            EXPECT_EQ(g_RepeaterData.GetDigitalModCoef(), 800u);
        RepeaterPages()->CloseAllRepeaterPages();
    }
}

TEST_F(CommonSetTest, WorkModeSelectionOnOpeningAndReload)
{
    g_RepeaterData.FillDefaults();
    g_RepeaterData.SetWorkMode(3);
    CCommonSet* page = Open();
    ASSERT_NE(page, nullptr);
    auto* mode = C<QComboBox>(page, CCommonSet::kIdWorkMode);
    // The stored 3 shows as entry 1 on opening, but the reload below leaves the box with no
    // selection. The store has to come after the reload: with entry 1 still selected it would
    // write 1 over the 3.
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_FALSE(mode->isEnabled());  // neither t3 nor addpdt
    page->ReloadRepeaterPage();
    EXPECT_EQ(mode->currentIndex(), -1);
    // Nothing selected writes no work mode.
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(g_RepeaterData.GetWorkMode(), 3);
}

TEST_F(CommonSetTest, TimeZoneSelectionAndStore)
{
    SetModules({"timesync"});
    CCommonSet* page = Open();
    ASSERT_NE(page, nullptr);
    auto* zone = C<QComboBox>(page, CCommonSet::kIdTimeZone);
    ASSERT_EQ(zone->count(), 4);
    // An empty name: the first zone of value 1440.
    EXPECT_EQ(zone->currentIndex(), 1);
    EXPECT_FALSE(zone->isEnabled());
    C<QCheckBox>(page, CCommonSet::kIdTimeSync)->click();
    EXPECT_TRUE(zone->isEnabled());
    // Choosing an entry writes its value and name to the document at once; no store is called
    // before they are read back.
    zone->setCurrentIndex(3);
    std::int32_t enable = 0;
    std::uint32_t period = 0, value = 0;
    std::u16string name;
    g_RepeaterData.GetTimeSync(enable, period, value, name);
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(value, 960u);
    EXPECT_EQ(name, u"China Standard Time");

    // A name the list lacks selects nothing when the page opens.
    RepeaterPages()->CloseAllRepeaterPages();
    g_RepeaterData.SetTimeSync(1, 60, 1440, u"Atlantis");
    auto* again = OpenNode<CCommonSet>(kCommonNode);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(C<QComboBox>(again, CCommonSet::kIdTimeZone)->currentIndex(), -1);
    // With no zone selected the store leaves the zone alone, so a name unknown to this list is not
    // lost.
    EXPECT_TRUE(again->StoreRepeaterPage());
    g_RepeaterData.GetTimeSync(enable, period, value, name);
    EXPECT_EQ(name, u"Atlantis");
}

TEST_F(CommonSetTest, HiddenRowsCloseUp)
{
    SetModules({"addpdt", "idlimit", "fsk_fm_dev"});
    CCommonSet* full = Open();
    ASSERT_NE(full, nullptr);
    // With all three modules every row is shown, so these positions are the baseline for the two
    // smaller layouts below.
    const int minY = C<QWidget>(full, CCommonSet::kIdMinMsid)->y();
    const int fskY = C<QWidget>(full, CCommonSet::kIdFsk)->y();
    EXPECT_TRUE(C<QComboBox>(full, CCommonSet::kIdWorkMode)->isEnabled());
    EXPECT_EQ(C<QComboBox>(full, CCommonSet::kIdWorkMode)->itemText(1),
              QString::fromStdU16String(GetLangTextByKeyStatic("pdt")));
    RepeaterPages()->CloseAllRepeaterPages();

    // SetModules replaces the earlier set instead of adding to it, so the vocoder row disappears
    // here.
    SetModules({"idlimit", "fsk_fm_dev"});
    auto* noVocoder = OpenNode<CCommonSet>(kCommonNode);
    ASSERT_NE(noVocoder, nullptr);
    EXPECT_FALSE(C<QWidget>(noVocoder, CCommonSet::kIdVocoder)->isVisibleTo(noVocoder));
    EXPECT_EQ(minY - C<QWidget>(noVocoder, CCommonSet::kIdMinMsid)->y(), 40);
    EXPECT_EQ(fskY - C<QWidget>(noVocoder, CCommonSet::kIdFsk)->y(), 40);
    RepeaterPages()->CloseAllRepeaterPages();

    SetModules({"fsk_fm_dev"});
    auto* bare = OpenNode<CCommonSet>(kCommonNode);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(C<QWidget>(bare, CCommonSet::kIdMinMsid)->isVisibleTo(bare));
    // The vocoder row's 40 and the id rows' 80 add up, which matches LayoutShifts with both flags
    // false.
    EXPECT_EQ(fskY - C<QWidget>(bare, CCommonSet::kIdFsk)->y(), 120);
}

TEST_F(CommonSetTest, StoreWhileInvisibleAnswersFalse)
{
    CCommonSet* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->StoreRepeaterPage());
    page->hide();
    // The new alias must not reach the document: setting the text does not write it, and the store
    // of a hidden page gives up before doing so.
    C<QLineEdit>(page, CCommonSet::kIdAlias)->setText("Hidden");
    EXPECT_FALSE(page->StoreRepeaterPage());
    std::u16string alias;
    g_RepeaterData.GetAlias(alias);
    EXPECT_EQ(alias, u"Bultavon");
}

// A stored work mode or vocoder other than 0 and 1 shows entry 1 when the
// page opens; the store that follows writes 1, so the page shows what the
// document holds; 0 and 1 are left as they are.
TEST_F(CommonSetTest, AWorkModeOrVocoderOtherThanZeroAndOneIsStoredAsTheEntryOneItShows)
{
    const struct {
        // Decides which key the work value goes to: the repeater type when set, otherwise the work
        // mode. The two written columns also serve as the indexes expected in the boxes.
        bool addPdt;
        std::int32_t work;
        std::int32_t vocoder;
        std::int32_t workWritten;
        std::int32_t vocoderWritten;
    } cases[] = {
        {false, 3, 7, 1, 1},
        {false, -2, 1, 1, 1},
        {false, 0, 2, 0, 1},
        {true, 5, 0, 1, 0},
        {true, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.addPdt << " " << c.work << " " << c.vocoder);
        if (c.addPdt)
            SetModules({"addpdt"});
        else
            SetModules({});
        g_RepeaterData.FillDefaults();
        if (c.addPdt)
            g_RepeaterData.SetRepeaterType(c.work);
        else
            g_RepeaterData.SetWorkMode(c.work);
        g_RepeaterData.SetVocoderType(c.vocoder);
        CCommonSet* page = Open();
        ASSERT_NE(page, nullptr);
        // Cleared after opening, so that the flag afterwards speaks only for the store.
        g_pRepeaterIni->modified = 0;
        EXPECT_EQ(C<QComboBox>(page, CCommonSet::kIdWorkMode)->currentIndex(), c.workWritten);
        EXPECT_EQ(C<QComboBox>(page, CCommonSet::kIdVocoder)->currentIndex(), c.vocoderWritten);
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(c.addPdt ? g_RepeaterData.GetRepeaterType() : g_RepeaterData.GetWorkMode(), c.workWritten);
        EXPECT_EQ(g_RepeaterData.GetVocoderType(), c.vocoderWritten);
        // One differing value is enough to mark the document: work 0 with vocoder 2 leaves the
        // work mode alone but writes the vocoder as 1. The row with 1 and 1 must leave the flag at
        // 0.
        const bool repaired = c.work != c.workWritten || c.vocoder != c.vocoderWritten;
        EXPECT_EQ(g_pRepeaterIni->modified != 0, repaired);
        // A second store changes nothing.
        g_pRepeaterIni->modified = 0;
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
        RepeaterPages()->FindPageFrame(kCommonNode)->close();
        // Lets the events queued by the close run before the next row opens the page on the same
        // node.
        QApplication::processEvents();
    }
}

// The synchronisation box stands for 1 when checked: a stored value other
// than 0 and 1 shows checked, and the store writes 1.
TEST_F(CommonSetTest, TheSynchronisationBoxOverAnotherValueIsStoredAsOne)
{
    SetModules({"timesync"});
    for (const std::int32_t stored : {5, -1, 1, 0}) {
        SCOPED_TRACE(stored);
        g_RepeaterData.FillDefaults();
        // A zone name the list lacks, so that the page opens with no zone
        // chosen and the store keeps the zone.
        g_RepeaterData.SetTimeSync(stored, 60, 1440, u"Nowhere");
        CCommonSet* page = Open();
        ASSERT_NE(page, nullptr);
        g_pRepeaterIni->modified = 0;
        EXPECT_EQ(C<QCheckBox>(page, CCommonSet::kIdTimeSync)->isChecked(), stored != 0);
        EXPECT_TRUE(page->StoreRepeaterPage());
        std::int32_t enable = 0;
        std::uint32_t period = 0;
        std::uint32_t zone = 0;
        std::u16string name;
        g_RepeaterData.GetTimeSync(enable, period, zone, name);
        EXPECT_EQ(enable, stored != 0 ? 1 : 0);
        // Correcting the switch must not disturb the period, the zone value or the name, although
        // all four are read and set together.
        EXPECT_EQ(period, 60u);
        EXPECT_EQ(zone, 1440u);
        EXPECT_EQ(name, u"Nowhere");
        // Only 5 and -1 are rewritten. 1 and 0 already match what the box stands for, so storing
        // them must not mark the document as changed.
        EXPECT_EQ(g_pRepeaterIni->modified != 0, stored != 0 && stored != 1);
        g_pRepeaterIni->modified = 0;
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
        RepeaterPages()->FindPageFrame(kCommonNode)->close();
        QApplication::processEvents();
    }
}
