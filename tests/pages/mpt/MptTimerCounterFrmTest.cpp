// The MPT1327 timers and counters pages driven through their edits, spins
// and lists: the defaults of a new configuration, the spins' wrap, typed
// values stored as typed or refused, the CLIM lists and the modified flag.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/mpt/MptBlockTables.h"
#include "pages/base/FormPage.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsMpt.h"
#include "support/PageByRow.h"

namespace {

using namespace pdt_test;

// The two pages are declared as data: each is opened by its catalogue row
// and driven by its control ids (its controls' object names).
struct TimerRow
{
    static constexpr const char* kRow = "CMptSetTimerFrm";
    static constexpr int kIdClim = 3500;
    static constexpr int kIdClimLabel = 3499;
    static constexpr int kIdClime = 1068;
    static constexpr int kIdClimeLabel = 3502;
};
struct CounterRow
{
    static constexpr const char* kRow = "CMptSetCounterFrm";
    static constexpr int kIdGroup1 = 3549;
};

// P supplies the row name, so timers and counters share one way to open, type, step and store. The
// configuration belongs to the fixture and outlives the page: a test may call Show again, and the
// new page then reads what the earlier one stored.
template <typename P>
class MptBlockPage : public ::testing::Test
{
protected:
    void Show()
    {
        // Cleared on every opening, so a flag seen later comes from this opening and not from an
        // earlier one.
        g_bConfigModified = false;
        page = MakePageByRow<CFormPage>(P::kRow);
        ASSERT_NE(page, nullptr) << P::kRow;
        page->resize(700, 500);
        page->show();
        page->InitialUpdate();
    }
    void TearDown() override { page.reset(); }
    QLineEdit* Edit(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    // Types as a user would: the old text is removed, the new one goes in key by key, so the edit
    // can drop a key it does not take ("-1" leaves "1"), and Return ends the entry. setText would
    // skip that filtering.
    void Type(int id, const QString& text)
    {
        QLineEdit* e = Edit(id);
        e->setFocus();
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Clicks the real button, so the wrap at the ends of the range is the control's own. The text
    // it changes sits in another control, read through Edit.
    void Step(int spinId, bool up)
    {
        auto* spin = Form::Ctl<CSubSpin>(page.get(), spinId);
        ASSERT_NE(spin, nullptr);
        QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
    }
    const std::uint8_t* Bytes(const void* block) { return static_cast<const std::uint8_t*>(block); }
    PdtConfig config;
    ScriptedPrompts prompts;
    LanguageScope language;
    std::unique_ptr<CFormPage> page;
};

using TimerPage = MptBlockPage<TimerRow>;
using CounterPage = MptBlockPage<CounterRow>;

TEST_F(TimerPage, NewConfigurationShowsTheDefaultsAndLabels)
{
    Show();
    // In the order of MptBlockTables::Timers(), which the loop follows with i; a timer added there
    // needs its value here at the same position.
    const int expected[] = {50, 20, 7, 5, 60, 60, 2, 5, 60, 2};
    int i = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : MptBlockTables::Timers()) {
        EXPECT_EQ(Edit(v.editId)->text(), QString::number(expected[i++])) << v.name;
        auto* label = Form::Ctl<QLabel>(page.get(), v.labelId);
        ASSERT_NE(label, nullptr) << v.name;
        EXPECT_EQ(label->text(), QString::fromLatin1(v.name) + Text(TextId::MptTimerUnit));
    }
    auto* clim = Form::Ctl<QComboBox>(page.get(), TimerRow::kIdClim);
    auto* clime = Form::Ctl<QComboBox>(page.get(), TimerRow::kIdClime);
    // Positions 0 to 253. Position 60 reads "60" because from position 10 on the text is the
    // position itself; the short limits before it count differently.
    ASSERT_EQ(clim->count(), 254);
    ASSERT_EQ(clime->count(), 254);
    EXPECT_EQ(clim->currentIndex(), 60);
    EXPECT_EQ(clime->currentIndex(), 60);
    EXPECT_EQ(clim->currentText(), QStringLiteral("60") + Text(TextId::MptTimeLimitUnit));
    EXPECT_EQ(Form::Ctl<QLabel>(page.get(), TimerRow::kIdClimLabel)->text(), QStringLiteral("CLIM"));
    EXPECT_EQ(Form::Ctl<QLabel>(page.get(), TimerRow::kIdClimeLabel)->text(), QStringLiteral("CLIME"));
}

TEST_F(CounterPage, NewConfigurationShowsTheDefaults)
{
    Show();
    const int expected[] = {40, 30, 1, 10, 10, 1, 2, 103, 4, 4, 3, 3, 2, 4, 1, 1};
    int i = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : MptBlockTables::Counters()) {
        EXPECT_EQ(Edit(v.editId)->text(), QString::number(expected[i++])) << v.name;
        EXPECT_EQ(Form::Ctl<QLabel>(page.get(), v.labelId)->text(), QString::fromLatin1(v.name));
    }
    // The first five counters sit in the first group box.
    auto* group1 = Form::Ctl<QWidget>(page.get(), CounterRow::kIdGroup1);
    ASSERT_NE(group1, nullptr);
    EXPECT_TRUE(group1->isAncestorOf(Edit(3514)));   // NX2
    EXPECT_FALSE(group1->isAncestorOf(Edit(3517)));  // NZ1
}

TEST_F(TimerPage, SpinsWrapAndStepsAreStored)
{
    struct Case { int editId, spinId; const char* start; bool up; const char* shown; int byte; int stored; };
    const Case cases[] = {
        {3471, 3470, "120", true, "10", 0, 10},  // TC wraps up
        {3476, 3477, "1", false, "10", 2, 10},   // TN wraps down
        {3479, 3480, "5", true, "6", 3, 6},      // TS steps
    };
    Show();
    // The edits are changed on one page and stored together afterwards, so a value that landed in
    // the wrong one of the three bytes would show up.
    for (const Case& c : cases) {
        Type(c.editId, QString::fromLatin1(c.start));
        Step(c.spinId, c.up);
        EXPECT_EQ(Edit(c.editId)->text(), QString::fromLatin1(c.shown)) << c.editId;
    }
    page->StoreControls();
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(&config.md().m_MptWork.timers)[c.byte], c.stored) << c.editId;
}

TEST_F(TimerPage, TypedValuesFitTheByteOrAreRefused)
{
    // The order of the cases matters: 300 is refused and leaves the value of the case before it,
    // which is why 255 is both shown and stored there. A refusal means exactly one message.
    struct Case { const char* typed; const char* shown; int stored; bool refused; };
    const Case cases[] = {
        {"55", "55", 55, false},    // outside the spin's steps, stored as typed
        {"0", "0", 0, false},
        {"255", "255", 255, false},
        {"300", "255", 255, true},  // refused: the box keeps its last value
        {"-1", "1", 1, false},      // a minus cannot be typed in a range without negatives
    };
    Show();
    for (const Case& c : cases) {
        prompts.Clear();
        Type(3471, QString::fromLatin1(c.typed));
        EXPECT_EQ(Edit(3471)->text(), QString::fromLatin1(c.shown)) << c.typed;
        page->StoreControls();
        EXPECT_EQ(config.md().m_MptWork.timers.tc, c.stored) << c.typed;
        ASSERT_EQ(prompts.MessageTexts().size(), c.refused ? 1 : 0) << c.typed;
        if (c.refused)
            EXPECT_TRUE(prompts.MessageTexts().front().contains(QStringLiteral("255"))) << c.typed;
    }
}

TEST_F(CounterPage, NtSpinOffersTheValuesTheByteHolds)
{
    Show();
    const char* const expected[] = {"206", "103", "206"};
    // Two values take turns, 103 and 206, so a step either way from one leads to the other. Adding
    // 103 once more would give 309, which a byte cannot hold.
    Step(3524, true);
    EXPECT_EQ(Edit(3523)->text(), QStringLiteral("206"));
    Step(3524, true);
    EXPECT_EQ(Edit(3523)->text(), QStringLiteral("103"));
    Step(3524, false);
    EXPECT_EQ(Edit(3523)->text(), QString::fromLatin1(expected[2]));
    page->StoreControls();
    EXPECT_EQ(config.md().m_MptWork.counters.nt, 206);
    Type(3523, QStringLiteral("300"));
    page->StoreControls();
    EXPECT_EQ(config.md().m_MptWork.counters.nt, 206);
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
}

TEST_F(TimerPage, TimeLimitEntriesShowAndStoreTheirPosition)
{
    // The index is both the list position and the byte stored. Positions 1 to 9 read as the
    // position plus 4 (1 gives 5, 9 gives 13) in the short unit; from 10 on the text is the
    // position itself in the other unit, so "10" follows "13". The cases sit on both sides of that
    // change.
    struct Case { int index; QString text; };
    const Case cases[] = {
        {0, Text(TextId::MptTimeLimitNone)},
        {1, QStringLiteral("5") + Text(TextId::MptTimeLimitShortUnit)},
        {9, QStringLiteral("13") + Text(TextId::MptTimeLimitShortUnit)},
        {10, QStringLiteral("10") + Text(TextId::MptTimeLimitUnit)},
        {253, QStringLiteral("253") + Text(TextId::MptTimeLimitUnit)},
    };
    Show();
    auto* clim = Form::Ctl<QComboBox>(page.get(), TimerRow::kIdClim);
    auto* clime = Form::Ctl<QComboBox>(page.get(), TimerRow::kIdClime);
    for (const Case& c : cases) {
        clim->setCurrentIndex(c.index);
        // The other list gets the mirrored position, 253 for 0 and 244 for 9, so storing one
        // list's value in the other's byte cannot pass unnoticed.
        clime->setCurrentIndex(253 - c.index);
        EXPECT_EQ(clim->currentText(), c.text) << c.index;
        page->StoreControls();
        EXPECT_EQ(config.md().m_MptWork.timers.clim, c.index);
        EXPECT_EQ(config.md().m_MptWork.timers.clime, 253 - c.index);
        // The unused bytes keep what they hold.
        for (std::uint8_t b : config.md().m_MptWork.timers.unused)
            EXPECT_EQ(b, 0xFF);
    }
}

TEST_F(TimerPage, TimeLimitPastTheListShowsNoneAndIsStoredAsNone)
{
    // The stored byte, the entry both lists show, the byte after a look and
    // whether the look marks the configuration modified.
    struct Case { std::uint8_t stored; int shown; std::uint8_t after; bool modified; };
    // 253 is the last position and stays as it is. 254 lies past the list: no entry is chosen,
    // leaving the page writes 0xFF, and that change sets the flag. 255 shows no entry either but
    // already is 0xFF, so nothing changes.
    const Case cases[] = {{253, 253, 253, false}, {254, -1, 0xFF, true}, {255, -1, 0xFF, false}};
    for (const Case& c : cases) {
        config.md().m_MptWork.timers.clim = c.stored;
        config.md().m_MptWork.timers.clime = c.stored;
        // A second look finds the byte as the first left it.
        for (int look = 0; look < 2; ++look) {
            Show();
            for (int id : {TimerRow::kIdClim, TimerRow::kIdClime})
                EXPECT_EQ(Form::Ctl<QComboBox>(page.get(), id)->currentIndex(), c.shown) << int(c.stored) << " " << id;
            page->PageDeactivated();
            page->PageClosing();
            EXPECT_EQ(config.md().m_MptWork.timers.clim, c.after) << int(c.stored) << " look " << look;
            EXPECT_EQ(config.md().m_MptWork.timers.clime, c.after) << int(c.stored) << " look " << look;
            // Only the first look at 254 has something to change; by the second the byte is 0xFF
            // and Show has cleared the flag.
            EXPECT_EQ(g_bConfigModified, c.modified && look == 0) << int(c.stored) << " look " << look;
        }
    }
}

TEST_F(TimerPage, ChangeAndChangeBackLeavesTheModifiedFlag)
{
    Show();
    // Up to 6 and back to 5 leaves the value equal to the stored one, so the flag has to stay
    // clear: it goes by the content and not by the clicks.
    Step(3480, true);
    EXPECT_EQ(Edit(3479)->text(), QStringLiteral("6"));
    Step(3480, false);
    EXPECT_EQ(Edit(3479)->text(), QStringLiteral("5"));
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);

    // The same step without the way back, on a new page with the flag cleared again: 6 differs
    // from the stored 5, so the flag is set.
    Show();
    Step(3480, true);
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(config.md().m_MptWork.timers.ts, 6);
}

TEST_F(CounterPage, StoredSystemBlockIsShownAndWrittenBack)
{
    MPT_COUNTER_DATA c{};
    // The sixteen bytes get different values, 200 to 215, so a counter shown from another's byte
    // cannot match. Entry i of the table has to show byte i, which ties the order of Counters() to
    // the layout of the block.
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<std::uint8_t*>(&c)[i] = static_cast<std::uint8_t>(200 + i);
    config.md().m_MptWork.counters = c;
    Show();
    int i = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : MptBlockTables::Counters())
        EXPECT_EQ(Edit(v.editId)->text(), QString::number(200 + i++)) << v.name;
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&config.md().m_MptWork.counters, &c, sizeof c), 0);
}

} // namespace
