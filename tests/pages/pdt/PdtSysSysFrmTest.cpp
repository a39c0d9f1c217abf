// The trunking system parameters page driven through its controls: the
// tens-of-seconds times with their list spins, the corrected numbers, the
// exclusive option pair, and what each family and model shows and keeps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <cstring>
#include <memory>
#include <string>

#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "pages/pdt/PdtSystemRules.h"
#include "support/PageByRow.h"
#include "PdtFixture.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
// The page's control ids (its controls' object names); the page is declared
// as data and opened by its catalogue row.
namespace Page {
// The first two are the exclusive pair, named for their bits in options1: 0x40 and 0x80.
constexpr int kIdBit6 = 3473;
constexpr int kIdBit7 = 3485;
constexpr int kIdChoice4 = 3524;
constexpr int kIdTime1 = 1998;
constexpr int kIdTime1Spin = 1999;
constexpr int kIdTime2 = 1087;
constexpr int kIdTime3 = 1088;
constexpr int kIdTime4 = 1090;
constexpr int kIdTime5 = 3759;
constexpr int kIdValue1 = 1099;
constexpr int kIdValue2 = 2001;
constexpr int kIdVariant = 3663;
constexpr int kIdVersion = 1104;
} // namespace Page

// Works on one PDT_SYSTEM_DATA block inside a configuration that Open builds anew. The model name
// is a parameter beside the subtype, because some controls depend on it and not on the family
// alone.
class PdtSysSysPage : public ::testing::Test
{
protected:
    void Open(std::uint8_t subType = 18, const char16_t* model = u"QV005")
    {
        page.reset();
        // The page goes before the configuration it was opened on, and the old configuration
        // before the new one is made.
        config.reset();
        config = std::make_unique<PdtConfig>(subType, model);
        Reopen();
    }
    void Reopen()
    {
        page.reset();
        page = MakePageByRow<CFormPage>("CPdtSysSysFrm");
        ASSERT_NE(page, nullptr);
        page->InitialUpdate();
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    template <typename T = QLineEdit>
    T* Ctl(int id)
    {
        return Form::Ctl<T>(page.get(), id);
    }
    void Type(int id, const QString& text)
    {
        Ctl(id)->setText(text);
        // The correction runs on this signal, which setText alone does not send.
        emit Ctl(id)->editingFinished();
    }
    PDT_SYSTEM_DATA& Block() { return config->md().m_PdtSystem; }

    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<CFormPage> page;
    LanguageScope language;
};

TEST_F(PdtSysSysPage, TypedNumbersAreCorrectedAndStored)
{
    Open();
    struct { int id; const char* typed; const char* shown; } cases[] = {
        {Page::kIdTime1, "12345", "12340"}, {Page::kIdTime2, "5", "10"},   {Page::kIdValue2, "700", "600"},
        {Page::kIdValue2, "999", "999"},    {Page::kIdTime3, "5", "10"},   {Page::kIdTime3, "300", "250"},
        {Page::kIdTime4, "11", "10"},       {Page::kIdValue1, "61", "60"}, {Page::kIdTime5, "12", "10"},
    };
    // Fields that appear more than once keep their last entry for the store: value2 ends at 999
    // and time3 at 250.
    for (const auto& c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(Ctl(c.id)->text(), c.shown) << c.id << " " << c.typed;
    }
    page->StoreControls();
    // time1 and time2 are stored in tens, so 12340 becomes 1234 and 10 becomes 1. time3 to time5
    // are stored as shown.
    EXPECT_EQ(Block().time1, 1234);
    EXPECT_EQ(Block().time2, 1);
    EXPECT_EQ(Block().value2, 999);
    EXPECT_EQ(Block().time3, 250);
    EXPECT_EQ(Block().time4, 10);
    EXPECT_EQ(Block().value1, 60);
    EXPECT_EQ(Block().time5, 10);
}

TEST_F(PdtSysSysPage, TheFirstListEntryTurnsTheTimeOff)
{
    Open();
    EXPECT_EQ(Ctl(Page::kIdTime1)->text(), "300");
    auto* spin = Ctl<CSubSpin>(Page::kIdTime1Spin);
    // One entry for off and 4094 times from 10 to 40940 in steps of ten.
    EXPECT_EQ(spin->GetListCount(), 4095);
    // From 300 down 30 entries reaches the first one.
    for (int i = 0; i < 30; ++i)
        spin->DownButton()->click();
    EXPECT_EQ(Ctl(Page::kIdTime1)->text(), Text(TextId::EdTimeoutOff));
    // Leaving the edit must not treat the word as a bad number, which would be corrected to 10.
    emit Ctl(Page::kIdTime1)->editingFinished();
    EXPECT_EQ(Ctl(Page::kIdTime1)->text(), Text(TextId::EdTimeoutOff));
    page->StoreControls();
    EXPECT_EQ(Block().time1, 0);
    Reopen();
    // A loaded 0 is shown with a different text than the spin writes. Both texts have to survive
    // editingFinished and be stored as 0 again.
    EXPECT_EQ(Ctl(Page::kIdTime1)->text(), Text(TextId::PdtSysTimeOff));
    emit Ctl(Page::kIdTime1)->editingFinished();
    page->StoreControls();
    EXPECT_EQ(Block().time1, 0);
}

TEST_F(PdtSysSysPage, TheTwoBusyOptionsExcludeEachOther)
{
    Open();
    // Starts with bit 7 alone, so the click on the other box has something to clear.
    Block().options1 = 0x80;
    Reopen();
    Ctl<QCheckBox>(Page::kIdBit6)->click();
    EXPECT_TRUE(Ctl<QCheckBox>(Page::kIdBit6)->isChecked());
    EXPECT_FALSE(Ctl<QCheckBox>(Page::kIdBit7)->isChecked());
    page->StoreControls();
    EXPECT_EQ(Block().options1, 0x40);
    Ctl<QCheckBox>(Page::kIdBit7)->click();
    EXPECT_FALSE(Ctl<QCheckBox>(Page::kIdBit6)->isChecked());
    Ctl<QCheckBox>(Page::kIdBit7)->click(); // unchecking leaves the other alone
    EXPECT_FALSE(Ctl<QCheckBox>(Page::kIdBit6)->isChecked());
    // Bit 0 of both bytes has no box and is carried through.
    Block().options1 = 0x01;
    Block().options2 = 0x01;
    Reopen();
    Ctl<QCheckBox>(1079)->click();
    Ctl<QCheckBox>(1103)->click();
    page->StoreControls();
    // The first box adds bit 1 to options1, giving 0x01 | 0x02. The second adds bit 7 to options2,
    // giving 0x01 | 0x80.
    EXPECT_EQ(Block().options1, 0x03);
    EXPECT_EQ(Block().options2, 0x81);
}

TEST_F(PdtSysSysPage, FamiliesAndModelsShowTheirFieldsAndKeepTheHiddenOnes)
{
    struct Case
    {
        std::uint8_t subType;
        const char16_t* model;
        // The first three tell whether a control is visible, gb whether the list offers that
        // entry. Subtypes 18 and 20 differ only in variant, and they are opened with different
        // models.
        bool version, time5, variant, gb;
    } cases[] = {
        {18, u"QV005", false, true, true, true},
        {20, u"QV442", false, true, false, true},
        {50, u"QV005", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        Open(c.subType, c.model);
        EXPECT_EQ(Ctl<QWidget>(Page::kIdVersion)->isVisibleTo(page.get()), c.version);
        EXPECT_EQ(Ctl<QWidget>(Page::kIdTime5)->isVisibleTo(page.get()), c.time5);
        EXPECT_EQ(Ctl<QWidget>(Page::kIdVariant)->isVisibleTo(page.get()), c.variant);
        EXPECT_EQ(Ctl<QComboBox>(Page::kIdChoice4)->findText("GB") >= 0, c.gb);
        // A new configuration already holds the letter that suits the model: V where the box is
        // shown, e where it is hidden.
        EXPECT_EQ(Block().protocol_variant, c.variant ? 'V' : 'e');
        // A loaded letter is kept whether the box is shown or not.
        Block().protocol_variant = c.variant ? 'e' : 'V';
        Block().time5 = 7;
        Block().protocol_version = 2;
        for (int i = 18; i < 48; ++i)
            reinterpret_cast<std::uint8_t*>(&Block())[i] = static_cast<std::uint8_t>(i);
        const PDT_SYSTEM_DATA before = Block();
        Reopen();
        page->StoreControls();
        // Nothing was edited, so storing must leave the whole block as it was, hidden fields and
        // bytes 18-47 included.
        EXPECT_EQ(std::memcmp(&before, &Block(), sizeof before), 0);
    }
}

TEST_F(PdtSysSysPage, StrayStoredChoicesShowNoneOrTheFirstItem)
{
    Open(50);
    Block().choice4 = 3;        // "GB" is not offered on Tier III
    Block().protocol_version = 0;
    Reopen();
    EXPECT_EQ(Ctl<QComboBox>(Page::kIdChoice4)->currentIndex(), 0);
    // Unlike choice4, a version with no matching entry selects nothing, and the store then leaves
    // the byte alone.
    EXPECT_EQ(Ctl<QComboBox>(Page::kIdVersion)->currentIndex(), -1);
    page->StoreControls();
    EXPECT_EQ(Block().choice4, 0); // the first entry, as shown
    EXPECT_EQ(Block().protocol_version, 0);
    Ctl<QComboBox>(Page::kIdVersion)->setCurrentIndex(1);
    page->StoreControls();
    // Versions count from 1 and list positions from 0, so index 1 is stored as 2. This is also why
    // a stored 0 matches no entry.
    EXPECT_EQ(Block().protocol_version, 2);
}

// "For a Tier III model, a stored byte 12 of 3 selects the first item (value
// 0) and stores 0 when the page is left": a visit writes the value the list
// shows and sets the modified flag; a second visit changes nothing. PDT
// offers 3 ("GB"). Each row: the family, byte 12 as stored, as left.
TEST_F(PdtSysSysPage, AVisitStoresTheByte12EntryItShows)
{
    struct Case
    {
        std::uint8_t subType, stored, written;
    };
    // The unchanged rows, such as 3 on subtype 18, prove that a visit without a correction leaves
    // the modified flag clear. 4 and 0xFF lie outside both lists and end at 0.
    const Case cases[] = {{50, 3, 0}, {52, 3, 0}, {50, 2, 2}, {50, 0xFF, 0},
                          {18, 3, 3}, {20, 1, 1}, {18, 4, 0}, {18, 0xFF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subType) + ": " + std::to_string(c.stored));
        Open(c.subType);
        // The page made by Open goes before the byte is planted, so only the pages opened in the
        // loop load it.
        page.reset();
        Block().choice4 = c.stored;
        PDT_SYSTEM_DATA expected = Block();
        expected.choice4 = c.written;
        for (int visit = 0; visit < 2; ++visit) {
            // The flag is global and would otherwise carry the first visit's change into the
            // second.
            g_bConfigModified = false;
            Reopen();
            page->PageActivated();
            page->PageDeactivated();
            page->PageClosing();
            page.reset();
            // Compares the whole block, so a visit that corrected byte 12 but disturbed a
            // neighbour fails too.
            EXPECT_EQ(std::memcmp(&expected, &Block(), sizeof expected), 0) << visit;
            EXPECT_EQ(g_bConfigModified, c.stored != c.written && visit == 0) << visit;
        }
    }
}

TEST(PdtSystemRules, TensTextAndValue2)
{
    namespace R = PdtSystemRules;
    // Numbers are cut down to a multiple of ten and held to 10..40940: 12345 gives 12340, word
    // 1234. A typed 0 or a text that is no number gives 10 and does not switch the time off.
    struct { const char* typed; const char* shown; std::uint16_t word; } tens[] = {
        {"12345", "12340", 1234}, {"5", "10", 1}, {"0", "10", 1}, {"99999", "40940", 4094}, {"x", "10", 1}};
    for (const auto& t : tens) {
        const QString shown = R::CheckTensText(t.typed, "Disabled", "Off");
        EXPECT_EQ(shown, t.shown) << t.typed;
        // Reads the word from the corrected text, not the typed one, as the two functions are
        // meant to be chained.
        EXPECT_EQ(R::TensWord(shown), t.word) << t.typed;
    }
    // An off word passes unchanged and becomes word 0, which no number can reach since the
    // smallest is 10.
    EXPECT_EQ(R::CheckTensText("Off", "Disabled", "Off"), "Off");
    EXPECT_EQ(R::TensWord("Off"), 0);
    // The range is 0..600 with 999 as a single value beyond it. Anything between falls back to
    // 600, so even 998 does not round up.
    for (auto [typed, kept] : {std::pair{-3, 0}, {0, 0}, {600, 600}, {601, 600}, {998, 600}, {999, 999}})
        EXPECT_EQ(R::CheckValue2(typed), kept) << typed;
}

} // namespace
