// The analog channel editor's enable rules as one table: a state in, the
// enabled and checked boxes out, without widgets.
#include "pages/channels/AnaChanRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace AnaChanRules;

namespace {

// Every box on and checked, the transmit side on: a rule that leaves a box
// alone leaves it so.
ANA_CHAN_STATE AllOn()
{
    // rxOnly, sameRxTx and transmitSideEnabled are not set here, so the table relies on their
    // defaults: a sending channel, different ways, the transmit side on. A changed default would
    // shift the starting point of every case.
    ANA_CHAN_STATE s;
    for (BOX_STATE* b : {&s.vox, &s.talkAround, &s.inhibitTalkAround, &s.alarmAck, &s.autoScan, &s.loneWork})
        *b = BOX_STATE{true, true};
    s.alarmIndication = true;
    s.scanListChosen = true;
    s.emergencyChosen = true;
    return s;
}

// The outcome a case expects. The table fills it by position, and the six boxes share one type, so
// swapping two members would still compile and silently check the wrong boxes.
struct BOXES
{
    BOX_STATE vox, talkAround, inhibitTalkAround, alarmAck, autoScan, loneWork;
    bool transmitSide;
};

constexpr BOX_STATE kOnChecked{true, true};
// Appears only where the setup has cleared the tick itself, as no rule in the table is expected to
// untick a box and leave it enabled.
constexpr BOX_STATE kOnClear{true, false};
constexpr BOX_STATE kOffClear{false, false};
// A locked box that still shows its tick, the mark of a rule that locks without clearing:
// TalkAroundRule on a receive-only channel, and AfterLoad.
constexpr BOX_STATE kOffChecked{false, true};

struct RuleCase
{
    const char* name;
    // Changes the AllOn() state and a default context before the rule runs, and names only what
    // differs from them.
    std::function<void(ANA_CHAN_STATE&, ANA_CHAN_CONTEXT&)> setup;
    // Takes the context as const, since a rule may only read it. VoxRule and AfterLoad fit this
    // signature as they stand; the rules that need the state alone are wrapped in a lambda.
    std::function<void(ANA_CHAN_STATE&, const ANA_CHAN_CONTEXT&)> rule;
    BOXES expect;
};

// Enabled and checked are compared separately and without stopping the test, so one run reports
// every wrong half of every box, each with its case name.
void ExpectBox(const char* name, const char* box, const BOX_STATE& got, const BOX_STATE& want)
{
    EXPECT_EQ(got.enabled, want.enabled) << name << ": " << box << " enabled";
    EXPECT_EQ(got.checked, want.checked) << name << ": " << box << " checked";
}

TEST(AnaChanRulesTest, EachRuleOverATableOfStates)
{
    const auto rxOnly = [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) { s.rxOnly = true; };
    const auto nothing = [](ANA_CHAN_STATE&, ANA_CHAN_CONTEXT&) {};
    // Each case runs one rule alone, so the effects of the others must be absent. VoxRule on a
    // receive-only channel, for example, expects VOX off and clear but the transmit side still
    // true, because that flag falls only in the RxOnlyLock and AfterLoad cases.
    const std::vector<RuleCase> cases = {
        {"receive only locks the transmit side and clears its boxes", rxOnly,
         [](ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT&) { RxOnlyLock(s); },
         {kOffClear, kOffClear, kOffClear, kOnChecked, kOnChecked, kOnChecked, false}},
        {"sending again offers the boxes and keeps their values", nothing,
         [](ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT&) { RxOnlyLock(s); },
         {kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, true}},
        {"VOX off in the general settings clears and locks VOX",
         [](ANA_CHAN_STATE&, ANA_CHAN_CONTEXT& c) { c.voxEnabled = false; }, VoxRule,
         {kOffClear, kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, true}},
        {"VOX on a receive-only channel is cleared and locked", rxOnly, VoxRule,
         {kOffClear, kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, true}},
        {"VOX allowed on a sending channel stays", nothing, VoxRule,
         {kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, true}},
        {"both ways the same: talk-around and inhibit cleared and locked",
         [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) { s.sameRxTx = true; },
         [](ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT&) { TalkAroundRule(s); },
         {kOnChecked, kOffClear, kOffClear, kOnChecked, kOnChecked, kOnChecked, true}},
        {"different ways on a receive-only channel: locked, values kept", rxOnly,
         [](ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT&) { TalkAroundRule(s); },
         {kOnChecked, {false, true}, {false, true}, kOnChecked, kOnChecked, kOnChecked, true}},
        {"no alarm indication: acknowledgement cleared and locked",
         [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) { s.alarmIndication = false; },
         [](ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT&) { AlarmIndicationRule(s); },
         {kOnChecked, kOnChecked, kOnChecked, kOffClear, kOnChecked, kOnChecked, true}},
        {"no scan list: auto scan cleared and locked",
         [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) { s.scanListChosen = false; },
         [](ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT&) { ScanListRule(s); },
         {kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOffClear, kOnChecked, true}},
        {"no emergency system: lone work cleared and locked",
         [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) { s.emergencyChosen = false; },
         [](ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT&) { EmergencyRule(s); },
         {kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOffClear, true}},
        // After a load the rules only lock boxes: each shows the tick the
        // record gives it, so that a store writes the record back as it was.
        {"after a load, receive only with the same ways locks everything and keeps the ticks",
         [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) { s.rxOnly = true; s.sameRxTx = true; }, AfterLoad,
         {kOffChecked, kOffChecked, kOffChecked, kOnChecked, kOnChecked, kOnChecked, false}},
        {"after a load without choices: pairing and scan locked ticked, the hidden lone-work box kept",
         [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) {
             s.alarmIndication = false;
             s.scanListChosen = false;
             // Here AfterLoad differs from EmergencyRule: the same missing choice leaves lone work
             // enabled and ticked, where EmergencyRule alone gives off and clear.
             s.emergencyChosen = false;
         },
         AfterLoad, {kOnChecked, kOnChecked, kOnChecked, kOffChecked, kOffChecked, kOnChecked, true}},
        {"after a load of a sending channel with VOX off in the settings",
         [](ANA_CHAN_STATE&, ANA_CHAN_CONTEXT& c) { c.voxEnabled = false; }, AfterLoad,
         {kOffChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, kOnChecked, true}},
        {"after a load, clear boxes stay clear, offered as the rules say",
         [](ANA_CHAN_STATE& s, ANA_CHAN_CONTEXT&) {
             // Lone work is left out of this list and so is expected on and ticked. The five
             // cleared boxes show that AfterLoad never adds a tick.
             for (BOX_STATE* b : {&s.vox, &s.talkAround, &s.inhibitTalkAround, &s.alarmAck, &s.autoScan})
                 b->checked = false;
             // Locks only the talk-around pair, which ends off and clear; VOX, acknowledgement and
             // auto scan end on and clear.
             s.sameRxTx = true;
         },
         AfterLoad, {kOnClear, kOffClear, kOffClear, kOnClear, kOnClear, kOnChecked, true}},
    };
    for (const RuleCase& c : cases) {
        // State and context are built anew for each case, so no case sees what an earlier one
        // changed and the order of the table does not matter.
        ANA_CHAN_STATE s = AllOn();
        ANA_CHAN_CONTEXT ctx;
        c.setup(s, ctx);
        c.rule(s, ctx);
        ExpectBox(c.name, "VOX", s.vox, c.expect.vox);
        ExpectBox(c.name, "talk-around", s.talkAround, c.expect.talkAround);
        ExpectBox(c.name, "inhibit talk-around", s.inhibitTalkAround, c.expect.inhibitTalkAround);
        ExpectBox(c.name, "alarm acknowledgement", s.alarmAck, c.expect.alarmAck);
        ExpectBox(c.name, "auto scan", s.autoScan, c.expect.autoScan);
        ExpectBox(c.name, "lone work", s.loneWork, c.expect.loneWork);
        EXPECT_EQ(s.transmitSideEnabled, c.expect.transmitSide) << c.name << ": transmit side";
    }
}

// Needs two calls on one state, which the table cannot express, as it applies each rule once to a
// fresh state.
TEST(AnaChanRulesTest, AChoiceMadeAgainOffersTheBoxClearedUntilTicked)
{
    ANA_CHAN_STATE s = AllOn();
    s.scanListChosen = false;
    ScanListRule(s);
    // The first call left auto scan off and clear. The second must only enable it, giving on and
    // clear: the earlier tick is not remembered.
    s.scanListChosen = true;
    ScanListRule(s);
    EXPECT_TRUE(s.autoScan.enabled);
    EXPECT_FALSE(s.autoScan.checked) << "a box cleared by its rule stays cleared";
}

} // namespace
