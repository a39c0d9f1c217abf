// The MPT1327 hunt parameters page driven through its controls: the new
// configuration, the band limits and 10 Hz rounding of the frequencies, the
// highest channel against the control channels, range refusals, the system
// identity code per model and the controls each model shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "model/TreeFile.h"
#include "pages/base/FormHelpers.h"
#include "pages/mpt/MptHuntFrm.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"

namespace {

using namespace pdt_test;
using F = CMptHuntFrm;

// Checks the clamping and search rules first as plain functions, then the same limits through a
// live page. The fixture owns a configuration; Show opens a page on it, Type plays a finished
// edit, and StoreControls writes the boxes into the record that Sys returns. The tests compare
// both ends, the text left in a box and the number in the record. What a test puts into the record
// before Show is what the page opens with, so a new record state needs a new page.
TEST(MptHuntRules, FrequenciesCodesAndChannels)
{
    // The band 400 to 470 has a margin of 10 on each side: 390 and 480 pass unchanged. Beyond the
    // margin the value goes to the band's own edge, not to the margin's, so 481 gives 470 and 389
    // gives 400.
    struct Freq { double typed; double kept; } freqs[] = {
        {480, 480}, {390, 390}, {481, 470}, {389, 400}, {0, 400}, {435.5, 435.5},
    };
    for (const Freq& f : freqs)
        EXPECT_DOUBLE_EQ(MptHuntRules::ClampFrequency(f.typed, 400, 470), f.kept) << f.typed;
    // The code is limited to 15 bits, or to 12 bits with tier3. It is clamped, not masked: 1000
    // hex with tier3 gives 0FFF, where a mask would give 0.
    struct Code { const char* hex; bool tier3; int value; } codes[] = {
        {"FFFF", false, 0x7FFF}, {"FFFF", true, 0x0FFF}, {"0abc", false, 0x0ABC}, {"1000", true, 0x0FFF},
    };
    for (const Code& c : codes)
        EXPECT_EQ(MptHuntRules::ClampSystemCode(QString::fromLatin1(c.hex), c.tier3), c.value) << c.hex;
    MPT_CTRL_CHANNEL_DATA list[128];
    // Entries filled with 0xFF count as unused, so the untouched list gives 0.
    std::memset(list, 0xFF, sizeof list);
    EXPECT_EQ(MptHuntRules::HighestControlChannel(list), 0);
    list[0].channel = 1;
    // The highest number stands before a lower one, so taking the last used entry would give 200
    // and fail.
    list[5].channel = 950;
    list[9].channel = 200;
    list[10].channel = 1024;  // not a channel number
    EXPECT_EQ(MptHuntRules::HighestControlChannel(list), 950);
}

class MptHuntPage : public ::testing::Test
{
protected:
    // Assigning page builds the new page before the old one is destroyed; tests that reopen
    // therefore reset page first.
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<CMptHuntFrm>();
        page->resize(900, 700);
        page->show();
        page->InitialUpdate();
        QApplication::processEvents();
    }
    void TearDown() override { page.reset(); }
    QLineEdit* Edit(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    QComboBox* Combo(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    // setText does not emit editingFinished, so the signal that ends a user's edit is sent by
    // hand. A failed ASSERT here leaves only this helper, not the calling test.
    void Type(int id, const QString& text)
    {
        QLineEdit* e = Edit(id);
        ASSERT_NE(e, nullptr) << id;
        e->setText(text);
        emit e->editingFinished();
    }
    // Looks the record up through config on each call; a reference kept across config.reset()
    // would dangle.
    MPT_SYSTEM_DATA& Sys() { return config->md().m_MptWork; }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<PdtConfig> config = std::make_unique<PdtConfig>();
    // Declared after config, so the page is destroyed first even without TearDown.
    std::unique_ptr<CMptHuntFrm> page;
};

TEST_F(MptHuntPage, NewConfigurationOnEachFamily)
{
    struct Case { std::uint8_t subType; const char* code; bool ctrlType; bool flexible; } cases[] = {
        {18, "7FFF", false, false},
        {50, "0FFF", true, true},
    };
    for (const Case& c : cases) {
        // The page goes before the configuration it works on, and the old configuration goes
        // before the next is built, so two never exist at once.
        page.reset();
        config.reset();
        config = std::make_unique<PdtConfig>(c.subType);
        Show();
        struct Shown { int id; const char* text; } shown[] = {
            {F::kIdFrequency1, "400.000000"}, {F::kIdFrequency2, "410.000000"}, {F::kIdHighestChannel, "1023"},
            {F::kIdLowestChannel, "1"},       {F::kIdSystemCode, c.code},       {F::kIdLevel, "-90"},
            {F::kIdValue, "300"},             {F::kIdLMVote, "18"},             {F::kIdNVote, "3"},
            {F::kIdTVote, "5"},               {F::kIdLevel2, "0"},
        };
        for (const Shown& s : shown)
            EXPECT_EQ(Edit(s.id)->text(), QString::fromLatin1(s.text)) << s.id << " on " << int(c.subType);
        EXPECT_EQ(Combo(F::kIdSpacing)->currentText(), "12.5");
        EXPECT_EQ(Combo(F::kIdCtrlType)->isVisibleTo(page.get()), c.ctrlType);
        EXPECT_EQ(Combo(F::kIdCtrlType)->currentText(), "A");
        EXPECT_EQ(Form::Ctl<QCheckBox>(page.get(), F::kIdFlexible)->isVisibleTo(page.get()), c.flexible);
        // FFFF is kept at the family's limit.
        Type(F::kIdSystemCode, "ffff");
        EXPECT_EQ(Edit(F::kIdSystemCode)->text(), QString::fromLatin1(c.code));
        page->StoreControls();
        // The box holds hexadecimal text, the record the number: 7FFF is stored as 32767, 0FFF as
        // 4095.
        EXPECT_EQ(Sys().parameters.system_code, QString::fromLatin1(c.code).toInt(nullptr, 16));
    }
}

TEST_F(MptHuntPage, FrequenciesStayNearTheBandAndRoundTo10Hz)
{
    Show();
    struct Case { const char* typed; const char* shown; } cases[] = {
        {"480", "480.000000"}, {"390", "390.000000"}, {"481", "470.000000"}, {"389", "400.000000"},
        {"", "400.000000"},
    };
    for (const Case& c : cases) {
        Type(F::kIdFrequency2, QString::fromLatin1(c.typed));
        EXPECT_EQ(Edit(F::kIdFrequency2)->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    Type(F::kIdFrequency1, "410.000016");
    Type(F::kIdFrequency2, "410.000014");
    // The boxes show what the record keeps.
    EXPECT_EQ(Edit(F::kIdFrequency1)->text(), QStringLiteral("410.000020"));
    EXPECT_EQ(Edit(F::kIdFrequency2)->text(), QStringLiteral("410.000010"));
    page->StoreControls();
    // The box is in MHz and the record in Hz: 410.000016 rounds to 410.000020 and is stored as
    // 410000020.
    EXPECT_EQ(Sys().parameters.frequency1, 410000020u);
    EXPECT_EQ(Sys().parameters.frequency2, 410000010u);
}

// A frequency from a file that is no multiple of 10 Hz is shown as the page
// keeps it, to 10 Hz, and a plain visit stores it so; after a save and a load
// the page shows the same and a second visit changes nothing.
TEST_F(MptHuntPage, AStoredFrequencyIsShownAndStoredTo10Hz)
{
    // A half rounds up, so 410000015 becomes 410000020. 0xFFFFFFFF is 4294967295, and rounding
    // that up would give 4294967300, which 32 bits cannot hold; it is kept at 4294967290. That row
    // also shows that the band limits are not applied to a loaded value.
    struct Case { std::uint32_t stored; const char* shown; std::uint32_t kept; } cases[] = {
        {410000015, "410.000020", 410000020}, {410000014, "410.000010", 410000010},
        {410000020, "410.000020", 410000020}, {0xFFFFFFFF, "4294.967290", 4294967290u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        page.reset();
        Sys().parameters.frequency1 = c.stored;
        Sys().parameters.frequency2 = c.stored;
        Show();
        EXPECT_EQ(Edit(F::kIdFrequency1)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(Edit(F::kIdFrequency2)->text(), QString::fromLatin1(c.shown));
        // Passing through the box without typing keeps what it shows.
        Edit(F::kIdFrequency1)->setFocus();
        // Ending an edit with the text unchanged must not clamp: 4294.967290 is far outside the
        // band and still has to stay.
        emit Edit(F::kIdFrequency1)->editingFinished();
        page->StoreControls();
        EXPECT_EQ(Sys().parameters.frequency1, c.kept);
        EXPECT_EQ(Sys().parameters.frequency2, c.kept);
        const std::uint32_t hz = Sys().parameters.frequency1;
        page.reset();
        CTreeFile image;
        ASSERT_TRUE(config->md().SaveImage(image));
        // The load reads from a second tree built from the saved bytes, so the value has to
        // survive in the image itself.
        CTreeFile saved(image.Bytes());
        ASSERT_TRUE(config->md().LoadImage(saved));
        EXPECT_EQ(Sys().parameters.frequency1, hz);
        Show();
        EXPECT_EQ(Edit(F::kIdFrequency1)->text(), QString::fromLatin1(c.shown));
        const MPT_PARAM_DATA before = Sys().parameters;
        page->StoreControls();
        // Compares the whole parameter block, so a change to any other field during the second
        // visit fails too.
        EXPECT_EQ(std::memcmp(&before, &Sys().parameters, sizeof before), 0);
    }
}

TEST_F(MptHuntPage, HighestChannelAgainstTheControlChannels)
{
    std::memset(Sys().control_channels, 0xFF, sizeof Sys().control_channels);
    Show();
    // With an empty list, 0 is accepted and written at once.
    Type(F::kIdHighestChannel, "0");
    EXPECT_EQ(Sys().parameters.highest_channel, 0);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    // The list changes while the page is open, so the check has to use the list as it is when the
    // edit ends, not as it was at opening.
    Sys().control_channels[0].channel = 1;
    Sys().control_channels[1].channel = 200;
    Sys().control_channels[2].channel = 950;
    Type(F::kIdHighestChannel, "949");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::MptHuntBelowCtrlChannel)});
    EXPECT_EQ(Edit(F::kIdHighestChannel)->text(), "0");
    EXPECT_EQ(Sys().parameters.highest_channel, 0);
    prompts.Clear();
    // The limit is inclusive: 950 equals the highest control channel and passes, while 949 was
    // refused.
    Type(F::kIdHighestChannel, "950");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(Sys().parameters.highest_channel, 950);
}

TEST_F(MptHuntPage, NumbersOutsideTheirRangeAreRefused)
{
    Show();
    const QString range = Text(TextId::FormValueOutOfRange);
    // A refused number brings back the box's previous value, here the new configuration's. The
    // accepted rows come last because they change what their boxes hold.
    struct Case { int id; const char* typed; const char* kept; QString message; } cases[] = {
        {F::kIdLowestChannel, "70000", "1", range.arg("0", "65535")},
        {F::kIdHighestChannel, "70000", "1023", range.arg("0", "65535")},
        {F::kIdLevel2, "200", "0", range.arg("-120", "135")},
        {F::kIdLevel2, "-121", "0", range.arg("-120", "135")},
        {F::kIdLowestChannel, "65535", "65535", QString()},
        {F::kIdLevel2, "135", "135", QString()},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        Type(c.id, QString::fromLatin1(c.typed));
        EXPECT_EQ(Edit(c.id)->text(), QString::fromLatin1(c.kept)) << c.id << " " << c.typed;
        EXPECT_EQ(prompts.MessageTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.typed;
    }
    page->StoreControls();
    EXPECT_EQ(Sys().parameters.lowest_channel, 65535);
    EXPECT_EQ(Sys().parameters.highest_channel, 1023);
    // The level is stored with 120 added, so -120 to 135 fills one byte from 0 to 255.
    EXPECT_EQ(Sys().options.level, 255);
}

TEST_F(MptHuntPage, LevelFollowsTheLevelMode)
{
    Show();
    QComboBox* mode = Combo(F::kIdLevelMode);
    // Entry 2 comes last on purpose: it leaves the level box enabled for the edits below.
    for (int entry : {0, 1, 2}) {
        mode->setCurrentIndex(entry);
        emit mode->activated(entry);
        EXPECT_EQ(Edit(F::kIdLevel)->isEnabled(), entry == 2) << entry;
    }
    // The range is -130 to 0 with both ends accepted. The refused rows run first, while the box
    // still holds -90 to fall back to.
    struct Case { const char* typed; const char* kept; } cases[] = {
        {"-131", "-90"}, {"1", "-90"}, {"-130", "-130"}, {"0", "0"},
    };
    for (const Case& c : cases) {
        Type(F::kIdLevel, QString::fromLatin1(c.typed));
        EXPECT_EQ(Edit(F::kIdLevel)->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    page->StoreControls();
    // Stored with 130 added: the last accepted level, 0, becomes 130.
    EXPECT_EQ(Sys().parameters.signal_level, 130);
    // The level mode sits in bits 1 and 2 of option_bits, so the shift and mask give back entry 2.
    EXPECT_EQ((Sys().parameters.option_bits >> 1) & 3, 2);
    // Voting off: LMVote cannot be edited.
    auto* voting = Form::Ctl<QCheckBox>(page.get(), F::kIdVoting);
    EXPECT_FALSE(Edit(F::kIdLMVote)->isEnabled());
    voting->click();
    EXPECT_TRUE(Edit(F::kIdLMVote)->isEnabled());
}

TEST_F(MptHuntPage, PdtModelsKeepTheFlexibleByteAsLoaded)
{
    // 7 is neither 0 nor 1, so a store that wrote a check box state here would change it.
    Sys().options.flexible_channel = 7;
    Show();
    page->StoreControls();
    EXPECT_EQ(Sys().options.flexible_channel, 7);
    // The personality bits 5-7 of byte 8 stay.
    Sys().parameters.option_bits = 0xA0;
    page.reset();
    Show();
    page->StoreControls();
    // 0xA0 sets bits 7 and 5 and clears bit 6, so a lost bit and an added one both show. The lower
    // bits are masked out because the page stores its own settings there, such as the level mode.
    EXPECT_EQ(Sys().parameters.option_bits & 0xE0, 0xA0);
}

} // namespace
