// The DTMF rules without widgets: start values, digit texts, decode times
// and the decode page's dependent enabling. (The call entries, keys and
// decode entries that follow a switch are the model's:
// tests/model/SignallingRefsTest.cpp.)
#include "pages/channels/ChannelPageFixture.h"

#include "model/MachineData.h"
#include "pages/signalling/DtmfRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

using namespace channel_test;
namespace Rules = DtmfRules;

namespace {

// Shared ground for the tests below: a machine data object from config, and helpers that put its
// system and call tables into a known state before a rule reads them. GoogleTest builds a new
// fixture for each test, so a test that depends on entries being in use has to call the helpers
// itself.
class DtmfRulesTest : public ::testing::Test
{
protected:
    ConfigScope config;
    CMachineData& md() { return config.md(); }

    // Numbers are 1-based, as the entries store them, while the table and StartSystem take the
    // index, hence n - 1. Filling the whole table with 0xFF first marks each entry as not in use,
    // so afterwards only the listed systems count.
    void UseSystems(std::initializer_list<int> numbers)
    {
        for (DTMF_SYSTEM_DATA& s : md().m_DtmfSystem)
            FillFF(s);
        for (int n : numbers)
            Rules::StartSystem(md().m_DtmfSystem[n - 1], n - 1);
    }
    // Works like UseSystems. StartCall also gets the machine data because a new call entry looks
    // up its system there, so run UseSystems first if the test checks systemNumber.
    void UseCalls(std::initializer_list<int> numbers)
    {
        for (DTMF_CALL_DATA& c : md().m_DtmfCallList)
            FillFF(c);
        for (int n : numbers)
            Rules::StartCall(md().m_DtmfCallList[n - 1], n - 1, md());
    }
};

TEST_F(DtmfRulesTest, SwitchOnValuesOfEachTable)
{
    DTMF_SYSTEM_DATA s;
    // The second argument is the zero-based index: 4 yields an entry whose number is 5.
    Rules::StartSystem(s, 4);
    // The fields are widened to int and compared by position, so this list and systemWant must
    // keep the same order and length. std::equal takes its length from the first range only.
    const int system[] = {s.value1, s.value2, s.value3, s.choice1, s.choice2, s.choice3, s.value4, s.flag1,
                          s.flag2,  s.pttIdMode, s.flag3, s.pttIdCode1Length, s.pttIdCode2Length,
                          s.digitChoice, s.value5, s.choice4, s.value6, s.number, s.unusedFlag};
    const int systemWant[] = {30, 30, 100, 1, 1, 4, 1, 1, 0, 0, 0, 0, 0, 0xFF, 10, 1, 15, 5, 0};
    EXPECT_TRUE(std::equal(std::begin(system), std::end(system), std::begin(systemWant)));
    for (std::uint8_t b : s.reservedDigits)
        EXPECT_EQ(b, 0xFF);
    // An empty code is a terminator in the first place, which agrees with the code lengths of 0
    // above.
    EXPECT_EQ(s.pttIdCode1[0], 0);
    EXPECT_EQ(s.pttIdCode2[0], 0);

    // A call entry takes the first system in use.
    UseSystems({3, 6});
    DTMF_CALL_DATA c;
    // Index 6 gives both the name suffix and the number 7. Systems 3 and 6 are in use, so the
    // lowest, 3, is taken.
    Rules::StartCall(c, 6, md());
    EXPECT_EQ(std::u16string(c.name), u"Call List7");
    EXPECT_EQ(Rules::DigitText(c.code), "12345");
    EXPECT_EQ(c.codeLength, 5);
    EXPECT_EQ(c.systemNumber, 3);
    EXPECT_EQ(c.channel, 0);
    EXPECT_EQ(c.flag1, 0);
    EXPECT_EQ(c.number, 7);
    EXPECT_EQ(c.unusedFlag, 0);
    EXPECT_EQ(c.reserved, 0xFF);

    // A decode entry: the alert option stays off while no alert is chosen
    // (the page's alert rule), so the new entry holds what the page shows.
    DTMF_DECODE_DATA d;
    Rules::StartDecode(d);
    EXPECT_EQ(Rules::DigitText(d.code), "12345");
    const int decode[] = {d.codeLength, d.choice1, d.alertTone, d.callEntry, d.time1,
                          d.flag1,      d.flag2,   d.flag3,     d.unusedFlag, d.reserved};
    const int decodeWant[] = {5, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(decode), std::end(decode), std::begin(decodeWant)));
}

TEST_F(DtmfRulesTest, DigitTextsKeepOnlyDigitsWithinTheirLength)
{
    // Digits, * and # are kept and other characters are dropped without ending the text: "1A2b3"
    // becomes "123". What exceeds max is cut from the end.
    struct Case
    {
        const char* typed;
        int max;
        const char* stored;
    };
    const Case cases[] = {
        {"12*#", 8, "12*#"},
        {"1A2b3", 8, "123"},
        {"123456789", 8, "12345678"},
        {"12345678901234567", 16, "1234567890123456"},
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Room for the longest case, 16 digits, plus the terminator.
        char field[17];
        // 0x55 is a nonzero filler, so a terminator that PutDigitText failed to write would show
        // up in the string comparison.
        std::memset(field, 0x55, sizeof field);
        // The result is the number of characters stored, not typed: 9 typed digits with a max of 8
        // return 8.
        const int n = Rules::PutDigitText(field, QString::fromLatin1(c.typed), c.max);
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.stored)));
        EXPECT_STREQ(field, c.stored);
        EXPECT_EQ(Rules::DigitText(field), QString::fromLatin1(c.stored));
    }
    // A field of 0xFF bytes, as in an entry not in use, holds no terminator and must still read as
    // empty text.
    char never[17];
    std::memset(never, 0xFF, sizeof never);
    EXPECT_EQ(Rules::DigitText(never), QString());
}

TEST_F(DtmfRulesTest, DecodeTimesAndTheirTexts)
{
    const QString off = QStringLiteral("Off");
    struct Case
    {
        const char* text;
        int units;
    };
    // One unit is 50, and halves round up: 125 / 50 = 2.5 gives 3, and 75 gives 2. Results stop at
    // 255 units, which is 12750. Zero units is reserved for the off text, so "0", an empty text
    // and a non-number all give the minimum of 1.
    const Case cases[] = {{"Off", 0},     {"100", 2},   {"125", 3}, {"75", 2},
                        {"12750", 255}, {"12751", 255}, {"99999", 255}, {"abc", 1}, {"", 1}, {"0", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::TimeUnits(QString::fromLatin1(c.text), off), c.units) << c.text;
    EXPECT_EQ(Rules::TimeText(0, off), off);
    EXPECT_EQ(Rules::TimeText(2, off), "100");
    EXPECT_EQ(Rules::TimeText(255, off), "12750");
}

TEST_F(DtmfRulesTest, DecodeDependentControls)
{
    using C = Rules::DECODE_CONTROLS;
    // Each row runs one rule on its own, through the function pointer, so a row shows only what
    // that rule changes. The kind here is a position in the list, not the stored value that the
    // repair test uses.
    struct Case
    {
        const char* name;
        C in;
        void (*rule)(C&);
        C want;
    };
    auto controls = [](int kind, int alert, int call, bool f1, bool f2, bool f3, bool alertOn, bool f1On, bool f2On,
                       bool timeOn) {
        C c;
        c.kindPosition = kind;
        c.alertPosition = alert;
        c.callPosition = call;
        c.flag1 = f1;
        c.flag2 = f2;
        c.flag3 = f3;
        c.alertEnabled = alertOn;
        c.flag1Enabled = f1On;
        c.flag2Enabled = f2On;
        c.callTimeEnabled = timeOn;
        return c;
    };
    // Kind positions 3 and 4 clear and disable the alert and flags 1 and 2. At the other positions
    // flag 2 also needs an alert, and position 1 refuses it even then. Without a call, flag 3 is
    // cleared and the call time disabled. Controls outside a rule's reach keep their state, such
    // as callTimeEnabled in the kind rows.
    const Case cases[] = {
        {"kind 3 clears the alert", controls(3, 1, 0, true, true, false, true, true, true, true), Rules::ApplyKindRule,
         controls(3, 0, 0, false, false, false, false, false, false, true)},
        {"kind 4 as well", controls(4, 1, 0, true, false, false, true, true, true, true), Rules::ApplyKindRule,
         controls(4, 0, 0, false, false, false, false, false, false, true)},
        {"kind 0 with an alert", controls(0, 1, 0, true, true, false, false, false, false, true), Rules::ApplyKindRule,
         controls(0, 1, 0, true, true, false, true, true, true, true)},
        {"kind 1 never allows box 1609", controls(1, 1, 0, false, true, false, true, true, true, true),
         Rules::ApplyKindRule, controls(1, 1, 0, false, false, false, true, true, false, true)},
        {"kind 2 with an alert", controls(2, 1, 0, false, true, false, true, true, false, true), Rules::ApplyAlertRule,
         controls(2, 1, 0, false, true, false, true, true, true, true)},
        {"no alert", controls(2, 0, 0, false, true, false, true, true, true, true), Rules::ApplyAlertRule,
         controls(2, 0, 0, false, false, false, true, true, false, true)},
        {"no call", controls(0, 0, 0, false, false, true, true, true, true, true), Rules::ApplyCallRule,
         controls(0, 0, 0, false, false, false, true, true, true, false)},
        {"a call", controls(0, 0, 3, false, false, true, true, true, true, false), Rules::ApplyCallRule,
         controls(0, 0, 3, false, false, true, true, true, true, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rules change the controls in place, so each works on a copy of the row's input.
        C got = c.in;
        c.rule(got);
        EXPECT_EQ(got.alertPosition, c.want.alertPosition);
        EXPECT_EQ(got.flag1, c.want.flag1);
        EXPECT_EQ(got.flag2, c.want.flag2);
        EXPECT_EQ(got.flag3, c.want.flag3);
        EXPECT_EQ(got.alertEnabled, c.want.alertEnabled);
        EXPECT_EQ(got.flag1Enabled, c.want.flag1Enabled);
        EXPECT_EQ(got.flag2Enabled, c.want.flag2Enabled);
        EXPECT_EQ(got.callTimeEnabled, c.want.callTimeEnabled);
    }
}

TEST_F(DtmfRulesTest, DecodeRepairWritesWhatTheRulesForce)
{
    // Call 3 is the only one in use, so the rows with calls 7 and 600 must both fall back to 0.
    UseCalls({3});
    // The list of the shipped language text: data 1, 2, 3, 5, 8 at 0..4.
    const std::vector<int> kinds = Rules::OfferedDecodeKinds(9);
    // The argument is an exclusive upper limit on the data values: 9 still admits 8, while 8 does
    // not. The rows below rely on this list, so a mismatch ends the test here.
    ASSERT_EQ(kinds, (std::vector<int>{1, 2, 3, 5, 8}));
    EXPECT_EQ(Rules::OfferedDecodeKinds(8), (std::vector<int>{1, 2, 3, 5}));
    struct Case
    {
        const char* name;
        int kind, alert, call, flag1, flag2, flag3;       // stored
        int rKind, rAlert, rCall, rFlag1, rFlag2, rFlag3; // written back
    };
    // Replaced values feed the dependent rules. Kind 7 becomes 1, which is position 0, so with
    // alert 1 flag 2 may stay on. Alert 6 becomes 0, and that in turn clears flag 2. Call 7
    // becomes 0, and that clears flag 3.
    const Case cases[] = {
        {"usable as it is", 1, 1, 3, 1, 1, 1, 1, 1, 3, 1, 1, 1},
        {"kind at position 2 with the alert", 3, 1, 3, 1, 1, 0, 3, 1, 3, 1, 1, 0},
        {"no alert: flag 2 off", 1, 0, 3, 1, 1, 1, 1, 0, 3, 1, 0, 1},
        {"kind at position 1: flag 2 off", 2, 1, 3, 0, 1, 1, 2, 1, 3, 0, 0, 1},
        {"kind at position 3: alert and flags 1, 2 off", 5, 1, 3, 1, 1, 1, 5, 0, 3, 0, 0, 1},
        {"kind at position 4, an alert the list lacks", 8, 6, 3, 1, 0, 0, 8, 0, 3, 0, 0, 0},
        {"an alert the list lacks is written as none", 1, 6, 3, 1, 0, 0, 1, 0, 3, 1, 0, 0},
        {"... and with it flag 2 off", 1, 6, 3, 0, 1, 0, 1, 0, 3, 0, 0, 0},
        {"alert 2 with flag 2 at a kind of position 0", 1, 2, 3, 0, 1, 0, 1, 0, 3, 0, 0, 0},
        {"alert 8", 3, 8, 3, 1, 1, 0, 3, 0, 3, 1, 0, 0},
        {"an alert beyond the tones", 2, 0xFF, 3, 1, 0, 0, 2, 0, 3, 1, 0, 0},
        {"kind 0 is not offered: written as 1", 0, 1, 3, 1, 1, 0, 1, 1, 3, 1, 1, 0},
        {"kind 4 is not offered", 4, 1, 3, 1, 1, 0, 1, 1, 3, 1, 1, 0},
        {"kind 6 is not offered", 6, 0, 3, 1, 0, 0, 1, 0, 3, 1, 0, 0},
        {"kind 7 is not offered", 7, 1, 3, 0, 1, 1, 1, 1, 3, 0, 1, 1},
        {"a kind beyond the list", 9, 1, 3, 1, 1, 0, 1, 1, 3, 1, 1, 0},
        {"a call entry not in use", 1, 1, 7, 0, 0, 1, 1, 1, 0, 0, 0, 0},
        {"a call entry beyond the table", 1, 1, 600, 0, 0, 0, 1, 1, 0, 0, 0, 0},
        {"no call: flag 3 off", 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DTMF_DECODE_DATA d;
        Rules::StartDecode(d);
        // A nonzero time shows that the repair leaves this field alone, even in rows that end with
        // no call.
        d.time1 = 9;
        d.choice1 = static_cast<std::uint8_t>(c.kind);
        d.alertTone = static_cast<std::uint8_t>(c.alert);
        d.callEntry = static_cast<std::uint16_t>(c.call);
        d.flag1 = static_cast<std::uint8_t>(c.flag1);
        d.flag2 = static_cast<std::uint8_t>(c.flag2);
        d.flag3 = static_cast<std::uint8_t>(c.flag3);
        // Starting from a copy means that any field not overwritten below, the code included, must
        // come through the repair unchanged.
        DTMF_DECODE_DATA expected = d;
        expected.choice1 = static_cast<std::uint8_t>(c.rKind);
        expected.alertTone = static_cast<std::uint8_t>(c.rAlert);
        expected.callEntry = static_cast<std::uint16_t>(c.rCall);
        expected.flag1 = static_cast<std::uint8_t>(c.rFlag1);
        expected.flag2 = static_cast<std::uint8_t>(c.rFlag2);
        expected.flag3 = static_cast<std::uint8_t>(c.rFlag3);
        // The return value must report a real change: the row that is usable as it is expects
        // false, the others true.
        const bool changes = std::memcmp(&d, &expected, sizeof d) != 0;
        EXPECT_EQ(Rules::RepairDecode(md(), kinds, d), changes);
        EXPECT_EQ(std::memcmp(&d, &expected, sizeof d), 0);
        // A second run must find nothing to do, so no rule may undo or trigger another after the
        // first pass.
        EXPECT_FALSE(Rules::RepairDecode(md(), kinds, d)) << "nothing left to repair";
    }
    // An entry not in use is left alone.
    DTMF_DECODE_DATA unused;
    // With 0xFF in every byte, the kind, alert and call are all out of range, so only the check
    // for use keeps the repair from rewriting them.
    FillFF(unused);
    const DTMF_DECODE_DATA before = unused;
    EXPECT_FALSE(Rules::RepairDecode(md(), kinds, unused));
    EXPECT_EQ(std::memcmp(&unused, &before, sizeof unused), 0);
}

TEST_F(DtmfRulesTest, PttIdModeEnablesItsCodes)
{
    // Position 1 enables the first code, 2 the second and 3 both. Positions outside 0 to 3,
    // including -1 for no selection, are reported as unknown.
    struct Case
    {
        int position;
        bool known;
        bool code1;
        bool code2;
    };
    const Case cases[] = {{0, true, false, false}, {1, true, true, false}, {2, true, false, true},
                          {3, true, true, true},   {-1, false, false, false}, {4, false, false, false}};
    for (const Case& c : cases) {
        Rules::PTT_CODE_STATE state;
        // A wrong result stops the test before state is read; state is only examined for known
        // positions.
        ASSERT_EQ(Rules::PttCodeState(c.position, &state), c.known) << c.position;
        if (c.known) {
            EXPECT_EQ(state.code1, c.code1) << c.position;
            EXPECT_EQ(state.code2, c.code2) << c.position;
        }
    }
}

} // namespace
