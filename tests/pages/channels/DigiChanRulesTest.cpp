// The digital channel editor's control rules as one table: a channel state
// in, the enabled and checked states out.
#include "pages/channels/DigiChanRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace DigiChanRules;

namespace {

// Lies outside the enabled flags 0 and 1 and outside the values the table expects, so it can mean
// "not compared". A rule that left a value of -1 could therefore not be expected by a row.
constexpr int kAny = -1;

// What one control must look like after the rules have run. A row lists only the controls it is
// about, so a control missing from the row is not checked at all.
struct Expect
{
    int id;
    // Compared through "enabled == 1", so any number other than 1 and kAny would count as
    // expecting a disabled control.
    int enabled;  // 0, 1 or kAny
    // Checked whether or not the control is enabled, because a disabled control can still hold a
    // value: the repeater row expects kInhibitTalkAround disabled with value 1.
    int value;    // value after the rules, or kAny
};

// One row of the table: setup changes a fresh base state, the rules run once, then expect and
// extra look at the result.
struct RuleCase
{
    std::string name;
    // Writes only what differs from BaseState and from a default context, before the rules run.
    // Rows that leave the context alone take it as an unnamed parameter.
    std::function<void(DIGI_CHAN_STATE&, DIGI_CHAN_CONTEXT&)> setup;
    std::vector<Expect> expect;
    // For state fields that are not controls, such as choice1993HasItem2 and frequencyChanged.
    // Rows that omit it get an empty function, which must not be called.
    std::function<void(const DIGI_CHAN_STATE&)> extra;
};

// A transmit-capable channel with different frequencies and nothing set.
DIGI_CHAN_STATE BaseState()
{
    DIGI_CHAN_STATE s;
    // The two frequencies differ, so a row tests the different-frequency rules unless its setup
    // calls Equal.
    s.rx = 150.0;
    s.tx = 155.0;
    // Every control starts enabled with value 0, so an expected 0 for enabled shows that a rule
    // switched the control off. An expected 1 also passes when no rule touched it. The loop
    // variable must be a reference, or only copies would be set.
    for (auto& c : s.controls)
        c = CTL_STATE{true, 0};
    // Starting at 1 rather than 0 lets a row tell a kept choice from one reset to 0: the equal,
    // TDMA row expects 1 to survive, while the PDT row starts from 2 and expects 0.
    s[kChoice1993].value = 1;
    return s;
}

// Gives both frequencies the value 150.0 by copying rx, so the equality does not hang on rounding.
// It leaves frequencyChanged as it was, so a row about a changed frequency must set that flag
// itself.
void Equal(DIGI_CHAN_STATE& s)
{
    s.tx = s.rx;
}

const std::vector<RuleCase>& Cases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Rows do not depend on their order. kScanRoam holds either kind of list in one number:
    // the rows use 5 for a scan list and 307 for a roam list, and auto scan survives only with 5.
    static const std::vector<RuleCase> cases = {
        {"equal, no TDMA: slot 1 fixed, talk-around forced on",
         [](auto& s, auto&) { Equal(s); s[kTimeSlot].value = 1; s[kOption1353].value = 1; s[kChoice1475].value = 2; s[kOption3556].value = 1; },
         {{kTimeSlot, 0, 0}, {kChoice3665, 0, kAny}, {kTalkAround, 0, 1}, {kInhibitTalkAround, 0, 0},
          {kOption3556, 0, 0}, {kOption3557, 0, 0}, {kTdma, 1, 0}, {kOption1353, 0, 0}, {kChoice1475, 0, 0},
          {kTxFreq, 1, kAny}, {kSfr, 0, kAny}}},
        {"equal, TDMA on: slot and 3665 enabled, repeater off",
         [](auto& s, auto&) { Equal(s); s[kTdma].value = 1; s[kTimeSlot].value = 1; },
         {{kTimeSlot, 1, 1}, {kChoice3665, 1, kAny}, {kSfr, 0, kAny}, {kOption1353, 1, 0},
          {kChoice1475, 0, 0}, {kOption1992, 1, kAny}, {kOption1995, 1, kAny}, {kChoice1993, 1, 1}}},
        {"equal, TDMA, B with C 2: 1475 on, time slot off",
         [](auto& s, auto&) { Equal(s); s[kTdma].value = 1; s[kOption1353].value = 1; s[kChoice1475].value = 2; },
         {{kChoice1475, 1, 2}, {kTimeSlot, 0, kAny}, {kOption1353, 1, 1}, {kSfr, 0, kAny}}},
        {"receive only with 1993 = 2: short list, choice 1",
         [](auto& s, auto& c) { s[kRxOnly].value = 1; c.storedRxOnly = true; s[kChoice1993].value = 2; s[kInhibitTalkAround].value = 1; },
         {{kChoice1993, 0, 1}, {kTxFreq, 0, kAny}, {kContact, 0, kAny}, {kTalkAround, 0, 0},
          {kInhibitTalkAround, 0, 0}, {kVox, 0, 0}, {kSfr, 0, kAny}, {kTdma, 0, 0}, {kOption3556, 1, kAny}},
         [](const DIGI_CHAN_STATE& s) { EXPECT_FALSE(s.choice1993HasItem2); }},
        {"receive only, equal, TDMA: slot and 3665 enabled, 1353 cleared",
         [](auto& s, auto&) { s[kRxOnly].value = 1; Equal(s); s[kTdma].value = 1; s[kOption1353].value = 1; s[kChoice1475].value = 1; },
         {{kTimeSlot, 1, kAny}, {kChoice3665, 1, kAny}, {kOption1353, 0, 0}, {kChoice1475, 0, 0},
          {kOption3556, 0, 0}, {kTdma, 1, 1}}},
        {"receive only, equal, no TDMA: slot reset",
         [](auto& s, auto&) { s[kRxOnly].value = 1; Equal(s); s[kTimeSlot].value = 1; },
         {{kTimeSlot, 0, 0}, {kChoice3665, 0, kAny}, {kOption1353, 0, 0}, {kChoice1475, 0, 0}}},
        {"receive only, different, B with C 2",
         [](auto& s, auto&) { s[kRxOnly].value = 1; s[kOption1353].value = 1; s[kChoice1475].value = 2; s[kTdma].value = 1; },
         {{kChoice1475, 1, 2}, {kTimeSlot, 0, kAny}, {kOption1353, 1, 1}, {kTdma, 0, 0}, {kChoice3665, 0, kAny},
          {kOption3557, 0, 0}}},
        {"different with option1992: 1353 cleared, 1475 reset",
         [](auto& s, auto&) { s[kOption1992].value = 1; s[kOption1353].value = 1; s[kChoice1475].value = 1; },
         {{kOption1353, 0, 0}, {kChoice1475, 0, 0}, {kTalkAround, 1, kAny}, {kInhibitTalkAround, 1, kAny},
          {kSfr, 0, kAny}}},
        {"different with 1993 = 2: 1353 cleared",
         [](auto& s, auto&) { s[kChoice1993].value = 2; s[kOption1353].value = 1; },
         {{kOption1353, 0, 0}, {kChoice1475, 0, 0}, {kChoice1993, 1, 2}}},
        {"different, B set: 1992/1995 off, short list",
         [](auto& s, auto&) { s[kOption1353].value = 1; s[kChoice1475].value = 1; },
         {{kChoice1475, 1, 1}, {kOption1992, 0, 0}, {kOption1995, 0, 0}, {kTimeSlot, 1, kAny}, {kSfr, 0, kAny}},
         [](const DIGI_CHAN_STATE& s) { EXPECT_FALSE(s.choice1993HasItem2); }},
        {"different, frequency changed: talk-around cleared once",
         [](auto& s, auto&) { s.frequencyChanged = true; s[kTalkAround].value = 1; s[kInhibitTalkAround].value = 1; },
         {{kTalkAround, 1, 0}, {kInhibitTalkAround, 1, 0}, {kSfr, 1, kAny}},
         [](const DIGI_CHAN_STATE& s) { EXPECT_FALSE(s.frequencyChanged); }},
        {"different, no frequency change: the user's talk-around stays",
         [](auto& s, auto&) { s[kTalkAround].value = 1; },
         {{kTalkAround, 1, 1}, {kSfr, 0, kAny}}},
        {"different, roaming: 3557 enabled, TDMA cleared",
         [](auto& s, auto&) { s[kOption3556].value = 1; s[kOption3557].value = 1; s[kTdma].value = 1; },
         {{kOption3557, 1, 1}, {kTdma, 0, 0}, {kChoice3665, 0, kAny}, {kSfr, 0, kAny}}},
        {"different, no roaming: 3557 cleared",
         [](auto& s, auto&) { s[kOption3557].value = 1; },
         {{kOption3557, 0, 0}, {kOption3556, 1, 0}}},
        {"key table off: encryption cleared",
         [](auto& s, auto& c) { c.keyTableEnabled = false; s[kEncryption].value = 1; },
         {{kEncryption, 0, 0}, {kChoice1458, 0, kAny}, {kKey, 0, kAny}}},
        {"encryption on, 1458 = 2: key disabled",
         [](auto& s, auto&) { s[kEncryption].value = 1; s[kChoice1458].value = 2; },
         {{kEncryption, 1, 1}, {kChoice1458, 1, 2}, {kKey, 0, kAny}}},
        {"encryption on, 1458 = 1: key enabled",
         [](auto& s, auto&) { s[kEncryption].value = 1; s[kChoice1458].value = 1; },
         {{kChoice1458, 1, 1}, {kKey, 1, kAny}}},
        {"vox switched off in the general settings",
         [](auto& s, auto& c) { c.voxEnabled = false; s[kVox].value = 1; },
         {{kVox, 0, 0}}},
        {"vox on, channel transmits",
         [](auto& s, auto&) { s[kVox].value = 1; },
         {{kVox, 1, 1}}},
        {"alarm indication clear: acknowledge cleared",
         [](auto& s, auto&) { s[kAlarmAck].value = 1; },
         {{kAlarmAck, 0, 0}}},
        {"alarm indication set: acknowledge enabled",
         [](auto& s, auto&) { s[kAlarmIndication].value = 1; s[kAlarmAck].value = 1; },
         {{kAlarmAck, 1, 1}}},
        {"no emergency system: lone work cleared",
         [](auto& s, auto&) { s[kLoneWork].value = 1; },
         {{kLoneWork, 0, 0}}},
        {"emergency system chosen: lone work enabled",
         [](auto& s, auto&) { s[kEmergency].value = 2; s[kLoneWork].value = 1; },
         {{kLoneWork, 1, 1}}},
        {"roam list chosen: auto scan cleared",
         [](auto& s, auto&) { s[kScanRoam].value = 307; s[kAutoScan].value = 1; },
         {{kAutoScan, 0, 0}}},
        {"scan list chosen: auto scan enabled",
         [](auto& s, auto&) { s[kScanRoam].value = 5; s[kAutoScan].value = 1; },
         {{kAutoScan, 1, 1}}},
        {"PDT sub-type, equal, TDMA: full list without item 2",
         [](auto& s, auto& c) { c.pdtSubType = true; Equal(s); s[kTdma].value = 1; s[kChoice1993].value = 2; },
         {{kChoice1993, 1, 0}},
         [](const DIGI_CHAN_STATE& s) { EXPECT_FALSE(s.choice1993HasItem2); }},
        {"repeater, different: every option off, inhibit shown checked",
         [](auto& s, auto&) { s[kSfr].value = 1; s[kTalkAround].value = 1; s[kEncryption].value = 1; },
         {{kTalkAround, 0, 0}, {kInhibitTalkAround, 0, 1}, {kTimeSlot, 0, kAny}, {kRxOnly, 0, kAny},
          {kEncryption, 0, 1}, {kContact, 0, kAny}, {kOption1285, 0, kAny}, {kSfr, 1, 1}, {kTxFreq, 1, kAny}}},
        {"repeater, equal: inhibit stays clear",
         [](auto& s, auto&) { s[kSfr].value = 1; Equal(s); s[kInhibitTalkAround].value = 1; },
         {{kInhibitTalkAround, 0, 0}, {kTalkAround, 0, 0}, {kSfr, 1, 1}}},
        {"repeater kept checked but disabled by B",
         [](auto& s, auto&) { s[kSfr].value = 1; s[kOption1353].value = 1; },
         {{kSfr, 0, 1}}},
    };
    return cases;
}

TEST(DigiChanRulesTest, TableOfStates)
{
    for (const RuleCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // State and context are made anew for each row, so nothing one row sets or the rules
        // change reaches the next.
        DIGI_CHAN_STATE s = BaseState();
        // Rows rely on the defaults: those expecting encryption or vox to stay on set neither
        // keyTableEnabled nor voxEnabled, and only the rows for the off case clear them.
        DIGI_CHAN_CONTEXT ctx;
        c.setup(s, ctx);
        // Called once, so rules that depend on one another must settle in a single pass: with
        // roaming on and different frequencies, TDMA is cleared and kChoice3665 is already
        // disabled in the same call.
        UpdateControlStates(s, ctx);
        for (const Expect& e : c.expect) {
            // The expectations below are shared by all rows, so a failure needs the control's id
            // as well as the row's name to be found.
            SCOPED_TRACE("control " + std::to_string(e.id));
            if (e.enabled != kAny)
                EXPECT_EQ(s.Enabled(e.id), e.enabled == 1);
            if (e.value != kAny)
                EXPECT_EQ(s.Value(e.id), e.value);
        }
        // An empty std::function tests false; calling it would throw std::bad_function_call.
        if (c.extra)
            c.extra(s);
    }
}

// Runs the rules twice on one state, which the table cannot do: its rows start with all controls
// enabled, so they do not show that a control disabled by an earlier pass comes back.
TEST(DigiChanRulesTest, TurningTdmaOnEnablesTimeSlot)
{
    DIGI_CHAN_STATE s = BaseState();
    Equal(s);
    DIGI_CHAN_CONTEXT ctx;
    UpdateControlStates(s, ctx);
    EXPECT_FALSE(s.Enabled(kTimeSlot));
    EXPECT_FALSE(s.Enabled(kChoice3665));
    // Only the value changes here, as when a user ticks the box. Both controls are still disabled
    // from the first pass, so the second call has to enable them itself.
    s[kTdma].value = 1;
    UpdateControlStates(s, ctx);
    EXPECT_TRUE(s.Enabled(kTimeSlot));
    EXPECT_TRUE(s.Enabled(kChoice3665));
}

TEST(DigiChanRulesTest, SameHzTruncates)
{
    // In Hz these are 150000000.1 and 150000000.9. Both truncate to 150000000, whereas rounding
    // would give 150000000 and 150000001 and make them differ.
    EXPECT_TRUE(SameHz(150.0000001, 150.0000009));
    // One whole Hz apart, the smallest step that must count as a different frequency.
    EXPECT_FALSE(SameHz(150.000001, 150.000002));
    // An id without a control gives -1, so a caller has to test the result before using it as an
    // index.
    EXPECT_EQ(ControlIndex(4242), -1);
}

} // namespace
