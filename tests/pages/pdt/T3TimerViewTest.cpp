// The Tier III timers page driven through its edits and up-down pairs: the
// clamps and steps of whole, scaled and tenths fields, the "Infinity" code,
// wrapping, the hidden fields and the flag byte.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QToolButton>

#include <cstring>
#include <memory>
#include <vector>

#include "common/controls/SpanEdit.h"
#include "pages/base/FormHelpers.h"
#include "model/TrunkingLayouts.h"
#include "pages/pdt/T3TimerView.h"
#include "PdtFixture.h"

namespace {

using namespace pdt_test;
using Page = CT3TimerView;

constexpr int kTrand = 5003;
constexpr int kPacket = 5012;
constexpr int kEmerg = 5009;
constexpr int kAwake = 5030;
constexpr int kTvInactive = 5039;
constexpr int kDereg = 5051;
constexpr int kLowComp = 5075;

class T3TimerPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<PdtConfig>(50);
        Reopen();
    }
    void Reopen()
    {
        page.reset();
        page = std::make_unique<Page>();
        page->InitialUpdate();
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    CSpanEdit* Edit(int id) { return Form::Ctl<CSpanEdit>(page.get(), id); }
    QString Shown(int id) { return Edit(id)->text(); }
    void Type(int id, const QString& text)
    {
        Edit(id)->setText(text);
        Leave(Edit(id));
    }
    void Click(int id, bool up)
    {
        QWidget* pair = Form::Ctl<QWidget>(page.get(), id + 1);
        pair->findChild<QToolButton*>(up ? "up" : "down")->click();
    }
    T3_TIMER_DATA& Block() { return config->md().m_T3Timers; }
    std::uint8_t Byte(int i) { return reinterpret_cast<const std::uint8_t*>(&Block())[i]; }

    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<Page> page;
    LanguageScope language;
};

TEST_F(T3TimerPage, TypedValuesAreBroughtIntoRangeAndStep)
{
    struct { int id; const char* typed; const char* shown; } cases[] = {
        {kTrand, "37", "37"},  {kTrand, "99", "60"},    {kTrand, "1", "2"},    {kPacket, "62", "60"},
        {kAwake, ".25", "0.3"}, {kAwake, "0", "0.1"},   {kAwake, "75", "60.0"}, {kDereg, "1.04", "1.0"},
        {kDereg, "5", "2.0"},  {kTvInactive, "x", "0"},
    };
    for (const auto& c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(Shown(c.id), c.shown) << c.id << " " << c.typed;
    }
    Type(kPacket, "62");
    Type(kAwake, ".25");
    page->StoreControls();
    EXPECT_EQ(Block().t_packet_timer, 12);
    EXPECT_EQ(Block().t_awake, 3);
    EXPECT_EQ(Block().t_dereg, 20);
    EXPECT_EQ(Block().tv_inactive, 0);
}

TEST_F(T3TimerPage, InfinityIsItsOwnStepAndCode)
{
    Type(kPacket, "150");
    Click(kPacket, true);
    EXPECT_EQ(Shown(kPacket), "Infinity");
    page->StoreControls();
    EXPECT_EQ(Block().t_packet_timer, 31);
    Reopen();
    EXPECT_EQ(Shown(kPacket), "Infinity");
    Click(kPacket, true);
    EXPECT_EQ(Shown(kPacket), "5");
    Click(kPacket, false);
    EXPECT_EQ(Shown(kPacket), "Infinity");
    Click(kPacket, false);
    EXPECT_EQ(Shown(kPacket), "150");
    // An emptied edit counts as "Infinity".
    Type(kPacket, "");
    EXPECT_EQ(Shown(kPacket), "Infinity");
    // Plain fields wrap at both ends.
    Type(kTvInactive, "0");
    Click(kTvInactive, false);
    EXPECT_EQ(Shown(kTvInactive), "20");
    Click(kTvInactive, true);
    EXPECT_EQ(Shown(kTvInactive), "0");
    Click(kAwake, true);
    EXPECT_EQ(Shown(kAwake), "10.1");
}

TEST_F(T3TimerPage, HiddenFieldsAndUnusedBytesPassThrough)
{
    for (int id : {kEmerg, kLowComp, 5015, 5018, 5036, 5078, 5084})
        EXPECT_FALSE(Edit(id)->isVisibleTo(page.get())) << id;
    EXPECT_FALSE(Form::Ctl<QCheckBox>(page.get(), Page::kIdCompFlag)->isVisibleTo(page.get()));
    auto* raw = reinterpret_cast<std::uint8_t*>(&Block());
    for (int i : {5, 21})
        raw[i] = 0x5A;
    for (int i = 28; i < 64; ++i)
        raw[i] = static_cast<std::uint8_t>(i);
    for (int i = 78; i < 128; ++i)
        raw[i] = static_cast<std::uint8_t>(i);
    Block().t_emerg_timer = 511;  // "Infinity"
    Block().low_comp_ch = 1234;
    Block().t_ms_ms_timer = 7;
    Block().comp_flag = 0xFF;
    const T3_TIMER_DATA before = Block();
    Reopen();
    EXPECT_EQ(Shown(kEmerg), "Infinity");
    EXPECT_EQ(Shown(5015), "70");
    page->StoreControls();
    // A visit keeps every byte but the flag, which its box shows clear:
    // "a stored Comp_Flag of 0xFF is stored back as 0".
    T3_TIMER_DATA expected = before;
    expected.comp_flag = 0;
    EXPECT_EQ(std::memcmp(&expected, &Block(), sizeof expected), 0);
    EXPECT_EQ(Byte(74), 0);
    EXPECT_EQ(Byte(21), 0x5A);
}

// "Comp_Flag" is written back 0 or 1 as its box shows the stored byte, by a
// visit that sets the modified flag; a second visit changes nothing. Each
// row: byte 74 as stored, as the visit leaves it.
TEST_F(T3TimerPage, AVisitStoresTheCompFlagAsItsBoxShowsIt)
{
    struct Case
    {
        std::uint8_t stored, written;
    };
    const Case cases[] = {{0xFF, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.stored});
        page.reset();
        Block().comp_flag = c.stored;
        T3_TIMER_DATA expected = Block();
        expected.comp_flag = c.written;
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            Reopen();
            EXPECT_EQ(Form::Ctl<QCheckBox>(page.get(), Page::kIdCompFlag)->isChecked(), c.written == 1);
            page->PageActivated();
            page->PageDeactivated();
            page->PageClosing();
            page.reset();
            EXPECT_EQ(std::memcmp(&expected, &Block(), sizeof expected), 0) << visit;
            EXPECT_EQ(g_bConfigModified, c.stored != c.written && visit == 0) << visit;
        }
    }
}

// Every field, a hidden one too, is brought into its range when the page
// stores, a visit without an edit included: shown so from the start, written
// so by the visit, which sets the modified flag; a second visit changes
// nothing. Each row: the field's first byte, its stored value, what its box
// shows and the stored value the visit leaves.
TEST_F(T3TimerPage, EveryFieldIsShownAndStoredInItsRange)
{
    struct Case
    {
        int offset;
        int stored;
        const char* shown;
        int written;
    };
    const Case cases[] = {
        {0, 0, "2", 2},              // Trand_TC 2..60
        {1, 200, "15", 15},          // T_Nosig 1..15
        {2, 600, "15300", 510},      // T_EMERG_TIMER, hidden: 18000 s above 15300
        {2, 511, "Infinity", 511},   // its "Infinity" code stays
        {4, 40, "150", 30},          // T_PACKET_TIMER 5..150 in fives
        {6, 0, "10", 1},             // T_MS-MS_TIMER, hidden
        {12, 0, "0.1", 1},           // T_Awake 0.1..60.0
        {12, 700, "60.0", 600},
        {15, 5, "10", 10},           // TV_Item, hidden
        {20, 30, "2.0", 20},         // T_dereg 0.2..2.0
        {24, 5000, "1000", 1000},    // T_DENREG 0..1000
        {72, 0, "1", 1},             // High_Comp_Ch, hidden
        {76, 50, "10", 10},          // DMRLA, hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << c.offset << " stored " << c.stored);
        page.reset();
        const T3_TIMER_FIELD_DATA* field = nullptr;
        for (const T3_TIMER_FIELD_DATA& f : T3Timers::Fields())
            if (f.offset == c.offset)
                field = &f;
        ASSERT_NE(field, nullptr);
        const T3_TIMER_DATA defaults = Block();
        T3Timers::Store(Block(), *field, c.stored);
        T3_TIMER_DATA expected = Block();
        T3Timers::Store(expected, *field, c.written);
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            Reopen();
            EXPECT_EQ(Shown(field->editId), c.shown) << visit;
            page->PageActivated();
            page->PageDeactivated();
            page->PageClosing();
            page.reset();
            EXPECT_EQ(std::memcmp(&expected, &Block(), sizeof expected), 0) << visit;
            EXPECT_EQ(T3Timers::Stored(Block(), *field), c.written) << visit;
            EXPECT_EQ(g_bConfigModified, c.stored != c.written && visit == 0) << visit;
        }
        Block() = defaults;
    }
    Reopen();
}

TEST(T3TimerTable, FieldsCoverDistinctBytesAndTheirDefaultsLieInRange)
{
    PdtConfig config(50);
    const T3_TIMER_DATA& block = config.md().m_T3Timers;
    std::uint8_t used[128] = {};
    for (const T3_TIMER_FIELD_DATA& f : T3Timers::Fields()) {
        const int width = T3Timers::Width(f);
        EXPECT_TRUE(width == 1 || width == 2) << f.label;
        for (int b = 0; b < width; ++b)
            EXPECT_EQ(used[f.offset + b]++, 0) << f.label;
        const int stored = T3Timers::Stored(block, f);
        const int shown = T3Timers::ShownOf(f, stored);
        EXPECT_TRUE((shown >= f.minimum && shown <= f.maximum) || stored == f.infinity) << f.label << " " << stored;
        EXPECT_EQ(T3Timers::StoredOf(f, shown), stored) << f.label;
    }
    EXPECT_EQ(T3Timers::Fields().size(), 30u);
}

// A value typed into a box reaches the file record as its layout's bytes,
// low byte first whatever the host's own order, in the field's place only.
TEST_F(T3TimerPage, TypedValuesAreWrittenLowByteFirstInTheirPlace)
{
    struct { int id; const char* typed; std::size_t offset; std::vector<std::uint8_t> bytes; } cases[] = {
        {kTrand, "37", 0, {37}},
        {kAwake, "25.6", 12, {0x00, 0x01}},         // 256 tenths
        {5054, "300", 22, {0x2C, 0x01}},             // T_BS_Inactive
        {5057, "1000", 24, {0xE8, 0x03}},            // T_DENREG
        {5072, "500", 68, {0xF4, 0x01}},             // Nmax_Ch
    };
    std::uint8_t before[128];
    record_layout::Encode(trunking_layouts::kT3TimersLayout, Block(), before);
    for (const auto& c : cases)
        Type(c.id, c.typed);
    page->StoreControls();
    std::uint8_t after[128];
    record_layout::Encode(trunking_layouts::kT3TimersLayout, Block(), after);
    std::vector<std::uint8_t> expected(before, before + 128);
    for (const auto& c : cases)
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.offset));
    EXPECT_EQ(std::vector<std::uint8_t>(after, after + 128), expected);
    EXPECT_EQ(Block().t_awake, 256);
    EXPECT_EQ(Block().t_denreg, 1000);

    // And back: file bytes read through the layout show as the same values.
    after[68] = 0x2C;  // Nmax_Ch 300
    after[69] = 0x01;
    record_layout::Decode(trunking_layouts::kT3TimersLayout, after, Block());
    Reopen();
    EXPECT_EQ(Shown(5072), "300");
    EXPECT_EQ(Shown(kAwake), "25.6");
}

} // namespace
