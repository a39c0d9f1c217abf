// The widget-free rules of the 2-tone and 5-tone table pages: new records,
// the references that follow a switch or a delete, display positions, and
// the checks of typed texts.
#include "pages/channels/ChannelPageFixture.h"

#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/TwoToneRules.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstring>
#include <string>
#include <vector>

using namespace channel_test;
namespace Rules = TwoToneRules;

namespace {

// Starts each test with the 2-tone systems, contacts and display positions blank, so a test sees
// just the records it adds. The 5-tone tables and the keys are not blanked here; tests that use
// them prepare them themselves. Numbers passed to the helpers count from 1, while the tables are
// indexed from 0.
class TwoToneRulesTest : public ::testing::Test
{
protected:
    ConfigScope config;
    CMachineData& md() { return config.md(); }

    // Also called by hand from a test that runs several cases in one body, so it must stay
    // repeatable and leave nothing of the earlier 2-tone records behind.
    void SetUp() override
    {
        for (auto& s : md().m_TwoToneSystems)
            FillFF(s);
        for (auto& c : md().m_TwoToneContacts)
            FillFF(c);
        // The positions live in a table of their own beside the contacts, so blanking the contacts
        // alone would leave old positions standing.
        std::fill(std::begin(md().m_TwoToneContactIndex), std::end(md().m_TwoToneContactIndex), Rules::kNoPosition);
    }
    // Takes the system's number, but NewTwoToneSystem takes the index: System(3) fills slot 2 and
    // passes 2, which yields "System 3".
    void System(int n) { NewTwoToneSystem(md().m_TwoToneSystems[n - 1], n - 1); }
    // Contacts {number, system} at positions 1.. in the order given.
    void Contacts(std::initializer_list<std::pair<int, int>> list)
    {
        // Counting restarts with each call, so contacts given in separate calls all get position
        // 1. A test about positions must pass its contacts in one list.
        int position = 0;
        for (auto [n, system] : list) {
            Rules::SetDefaultContact(md(), n - 1, ++position);
            // Must follow SetDefaultContact, which itself writes the first system in use into the
            // record and would overwrite the wanted one.
            md().m_TwoToneContacts[n - 1].systemNumber = static_cast<std::uint8_t>(system);
        }
    }
    // Looks up by contact number and returns the position, not the other way round: after
    // Contacts({{4, 1}, {2, 1}}), Position(2) is 2 and Position(4) is 1.
    int Position(int n) { return md().m_TwoToneContactIndex[n - 1]; }
};

TEST_F(TwoToneRulesTest, NewSystemValues)
{
    TWO_TONE_SYSTEM_DATA s;
    NewTwoToneSystem(s, 2);
    EXPECT_EQ(Rules::SystemName(s), u"System 3");
    // Listed in the same order as the expected numbers below. The comparison walks both arrays by
    // index and takes its length from this one, so a field added here needs its value added at the
    // same place there.
    const int values[] = {s.setting1, s.setting2,    s.setting3,    s.setting4,    s.setting5,
                          s.setting6, s.listChoice,  s.optionFlag1, s.optionFlag2, s.optionFlag3,
                          s.systemNumber, s.unusedFlag};
    // The 3 near the end is the system number derived from index 2; the 0 after it is the unused
    // flag of a record in use.
    const int expected[] = {5, 10, 30, 50, 10, 10, 1, 0, 1, 0, 3, 0};
    EXPECT_TRUE(std::equal(std::begin(values), std::end(values), std::begin(expected)));
}

// A system switched on or off: its contacts go to the first system in use.
TEST_F(TwoToneRulesTest, ContactsFollowTheFirstSystemInUse)
{
    struct Case
    {
        const char* what;
        std::vector<int> inUse;  // systems in use after the switch
        int switched;
        std::vector<int> before;  // systems of contacts 1..n
        std::vector<int> after;
    };
    // In the second row contacts 1 and 3 name system 1, which goes out of use, and move to 3, the
    // lowest left; contact 2 stays on 5. In the fourth row system 4 comes into use, yet its
    // contact moves to 1, because 1 is first. With no system in use there is no target, so nothing
    // moves.
    const Case cases[] = {
        {"2 switched off, 1 in use", {1}, 2, {2, 1, 2}, {1, 1, 1}},
        {"1 switched off, 3 and 5 in use", {3, 5}, 1, {1, 5, 1}, {3, 5, 3}},
        {"the first in use is the one switched on", {2, 4}, 2, {2, 4}, {2, 4}},
        {"4 switched on while 1 is in use", {1, 4}, 4, {4, 1}, {1, 1}},
        {"no system in use: contacts keep theirs", {}, 1, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework ran this once before the body; each further case needs it again, or
        // systems of the previous case would still count as in use.
        SetUp();
        for (int n : c.inUse)
            System(n);
        // One call per contact puts each at position 1, which does no harm here because only the
        // system numbers are compared.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            Contacts({{static_cast<int>(i) + 1, c.before[i]}});
        const TableSet changed = SignallingRefs::TwoToneSystemSwitched(md(), c.switched);
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(md().m_TwoToneContacts[i].systemNumber, c.after[i]) << "contact " << i + 1;
        EXPECT_TRUE(changed.Has(ModelTable::TwoToneSystems));
        // The systems table is reported as changed in each case, the contacts table only when at
        // least one contact moved. The third and fifth rows move none.
        EXPECT_EQ(changed.Has(ModelTable::TwoToneContacts), c.before != c.after);
    }
}

TEST_F(TwoToneRulesTest, DuplicateSystemNamesAmongSystemsInUse)
{
    System(1);
    System(2);
    System(4);
    // -1 means no two systems in use share a name.
    EXPECT_EQ(Rules::DuplicateSystem(md()), -1);
    std::memcpy(md().m_TwoToneSystems[3].name, md().m_TwoToneSystems[1].name, sizeof md().m_TwoToneSystems[1].name);
    // The answer is the index of the later of the two: the name of system 2 was copied to system
    // 4, which sits at index 3.
    EXPECT_EQ(Rules::DuplicateSystem(md()), 3);
    // A system out of use does not count.
    FillFF(md().m_TwoToneSystems[1]);
    EXPECT_EQ(Rules::DuplicateSystem(md()), -1);
}

TEST_F(TwoToneRulesTest, NewContactTakesTheFirstSystemInUse)
{
    System(3);
    System(6);
    // Index 4 and position 2 make contact 5, shown second. Systems 3 and 6 are in use, so the
    // contact takes 3.
    Rules::SetDefaultContact(md(), 4, 2);
    const TWO_TONE_CONTACT_DATA& c = md().m_TwoToneContacts[4];
    EXPECT_EQ(Rules::ContactName(c), u"Call 5");
    // Tones are stored in tenths: 5000 stands for 500.0 and 10000 for 1000.0.
    EXPECT_EQ(c.toneFrequency1, 5000);
    EXPECT_EQ(c.toneFrequency2, 10000);
    EXPECT_EQ(c.toneMode, 0);
    EXPECT_EQ(c.optionFlag, 0);
    EXPECT_EQ(c.systemNumber, 3);
    EXPECT_EQ(c.contactNumber, 5);
    EXPECT_EQ(Position(5), 2);
    // Slot 0 is still blank, so it is the first free one although a later slot is filled. The
    // result is an index, not a contact number.
    EXPECT_EQ(Rules::FirstFreeContactSlot(md()), 0);
}

// Deleting a contact: later positions move up, keys of type 4 on it move to
// the lowest contact in use (or are cleared when none is left), other keys
// stay.
TEST_F(TwoToneRulesTest, DeleteMovesPositionsAndKeys)
{
    System(1);
    Contacts({{4, 1}, {2, 1}, {7, 1}});  // positions: 4 -> 1, 2 -> 2, 7 -> 3
    KEY_SETTINGS_DATA& keys = md().m_Keys;
    // The fixture leaves the keys alone, so they are cleared here; after that only the keys set
    // below can name a contact.
    for (int i = 0; i < KeyUpkeep::kCallKeys; ++i)
        KeyUpkeep::ClearCallKey(keys, i);
    for (int i = 0; i < KeyUpkeep::kShortcutKeys; ++i)
        KeyUpkeep::ClearShortcutKey(keys, i);
    keys.call_type[0] = Rules::kTwoToneKeyTarget;
    keys.call_target[0] = 2;
    keys.call_type[1] = Rules::kTwoToneKeyTarget;
    keys.call_target[1] = 7;
    keys.call_type[2] = 1;  // a digital contact 2: not a 2-tone call
    keys.call_target[2] = 2;
    keys.shortcut_type[3] = Rules::kTwoToneKeyTarget;
    keys.shortcut_target[3] = 2;

    // Contact 2 leaves position 2, so contact 7 moves from 3 to 2 and contact 4 stays at 1. Call
    // key 0 and shortcut key 3 named contact 2 and now name 4; call key 1 already named 7 and is
    // left as it is.
    const TableSet changed = SignallingRefs::DeleteTwoToneContact(md(), 2);
    EXPECT_EQ(changed, (TableSet{ModelTable::TwoToneContacts, ModelTable::SignallingCalls, ModelTable::CallKeys,
                                 ModelTable::ShortcutKeys}));
    EXPECT_FALSE(Rules::ContactInUse(md().m_TwoToneContacts[1]));
    EXPECT_EQ(Position(2), Rules::kNoPosition);
    EXPECT_EQ(Position(4), 1);
    EXPECT_EQ(Position(7), 2);
    EXPECT_EQ(keys.call_target[0], 4) << "the lowest contact in use";
    EXPECT_EQ(keys.call_target[1], 7);
    EXPECT_EQ(keys.call_target[2], 2);
    EXPECT_EQ(keys.shortcut_target[3], 4);

    // The last contact's keys are cleared.
    SignallingRefs::DeleteTwoToneContact(md(), 4);
    // Call key 0 has gone from 2 to 4 and, once 4 was deleted, to 7. Deleting 7 leaves no contact
    // to move to, so the key is cleared and the call keys are reported as changed.
    EXPECT_EQ(SignallingRefs::DeleteTwoToneContact(md(), 7).Has(ModelTable::CallKeys), true);
    // Contact numbers start at 1; 0 names no contact, changes nothing and reports an empty set.
    EXPECT_TRUE(SignallingRefs::DeleteTwoToneContact(md(), 0).Empty());
    EXPECT_EQ(Rules::ContactCount(md()), 0);
    // A cleared key is not all zero: its type is 0, but its target and value hold the marks
    // checked next.
    EXPECT_EQ(keys.call_type[0], 0);
    EXPECT_EQ(keys.call_target[0], 0xFFFF);
    EXPECT_EQ(keys.call_value[0], 0x00FF);
}

TEST_F(TwoToneRulesTest, RenumberFollowsSlotOrder)
{
    System(1);
    // Shown as 9, 3, 5 at first. Renumbering drops that order and counts through the slots, giving
    // 3, 5, 9; blank slots are skipped and keep no position.
    Contacts({{9, 1}, {3, 1}, {5, 1}});
    SignallingRefs::RenumberTwoToneContacts(md());
    EXPECT_EQ(Position(3), 1);
    EXPECT_EQ(Position(5), 2);
    EXPECT_EQ(Position(9), 3);
    EXPECT_EQ(Position(1), Rules::kNoPosition);
}

TEST(TwoToneRulesChecks, ContactNames)
{
    using C = Rules::ContactNameCheck;
    struct Case
    {
        const char16_t* name;
        int contact;
        std::vector<std::u16string> others;
        C expected;
    };
    // The rows also fix which answer wins when two apply: an empty name is Empty even if another
    // contact is empty too, and a taken name is Duplicate even if it ends in digits. Whether a
    // digit tail is refused depends on the contact's number as well as on the text: the same name
    // fails for contact 5 and passes for 120 and 130. One letter among the last characters lifts
    // the refusal. Names are compared with case, so "call 2" and "Call 2" may both exist.
    const Case cases[] = {
        {u"", 5, {}, C::Empty},
        {u"", 5, {u""}, C::Empty},
        {u"Abcdefghijk120", 5, {}, C::DigitTail},
        {u"Abcdefghijk120", 130, {}, C::Ok},
        {u"Abcdefghijk120", 120, {}, C::Ok},
        {u"Abcdefghijk1a0", 5, {}, C::Ok},
        {u"Abcdefghijk1a0", 130, {}, C::Ok},
        {u"Abcdefghij120", 5, {}, C::DigitTail},  // 13 characters: "20" from the 12th on
        {u"Abcdefghij120", 20, {}, C::Ok},
        {u"Call 2", 1, {u"Call 1", u"Call 2"}, C::Duplicate},
        {u"Abcdefghijk120", 5, {u"Abcdefghijk120"}, C::Duplicate},
        {u"call 2", 1, {u"Call 2"}, C::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.name).toStdString() + " on " + std::to_string(c.contact));
        EXPECT_EQ(Rules::CheckContactName(c.name, c.contact, c.others), c.expected);
    }
}

TEST(TwoToneRulesChecks, ToneTexts)
{
    // The default locale holds for the whole process; setting it to C keeps the decimal point in
    // these texts independent of the machine's settings.
    QLocale::setDefault(QLocale::c());
    struct Case
    {
        const char* typed;
        const char* shown;
        int stored;
    };
    // Values are held between 288.5 and 3106, and text that is no number becomes the lower bound.
    // A text within the range stays as typed, so "1000.07" keeps its second decimal on screen
    // while the stored tenths are cut, not rounded: 10000.7 becomes 10000.
    const Case cases[] = {
        {"5000", "3106", 31060}, {"12", "288.5", 2885},  {"", "288.5", 2885},  {"abc", "288.5", 2885},
        {"288.5", "288.5", 2885}, {"500", "500", 5000},  {"1000.07", "1000.07", 10000},
        {"3106", "3106", 31060}, {"3106.1", "3106", 31060}, {"288.4", "288.5", 2885},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString shown = Rules::ClampToneText(c.typed);
        EXPECT_EQ(shown, c.shown);
        // The stored value is taken from the clamped text, not from the typed one, so what is
        // shown and what is stored agree up to the cut decimals.
        EXPECT_EQ(Rules::ToneTenths(shown), c.stored);
    }
    // Going back from tenths writes one decimal even for a whole number, unlike the clamped text,
    // which leaves "500" alone.
    EXPECT_EQ(Rules::ToneText(2885), "288.5");
    EXPECT_EQ(Rules::ToneText(10000), "1000.0");
}

TEST(TwoToneRulesChecks, DelaySnapsToItsList)
{
    const QString off = QStringLiteral("Off");
    struct Case
    {
        const char* typed;
        int ms;
    };
    // A value between two entries goes up to the next one, not to the nearest: 120 becomes 150
    // although 100 is closer. Values past the end become 12750. Zero milliseconds comes only from
    // the word for off; a typed "0" becomes 50, as do empty and unreadable texts.
    const Case cases[] = {{"Off", 0}, {"75", 100}, {"120", 150}, {"50", 50},    {"0", 50},
                          {"", 50},   {"x", 50},   {"12750", 12750}, {"20000", 12750}, {"12749", 12750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Rules::SnapDelay(c.typed, off), c.ms);
    }
}

TEST(TwoToneRulesChecks, AlertToneListAndOption)
{
    ALERT_TONE_DATA alerts;
    std::memset(&alerts, 0, sizeof alerts);
    // The flags are reversed: 1 means the tone is off. All are switched off first, then indexes 1
    // and 4 are switched on, which are tones 2 and 5.
    std::fill(std::begin(alerts.tone_off), std::end(alerts.tone_off), std::uint8_t{1});
    alerts.tone_off[1] = 0;
    alerts.tone_off[4] = 0;
    EXPECT_EQ(Rules::AlertTonesInUse(alerts), (std::vector<int>{2, 5}));
    struct Case
    {
        int alert;
        int list;
        bool on;
    };
    // The option needs both a chosen alert and a suitable list: alert 0 disables it with list 1 as
    // with list 3, and list 2 disables it even with alert 2 chosen.
    const Case cases[] = {{0, 1, false}, {0, 3, false}, {2, 2, false}, {2, 1, true}, {5, 3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::AlertOptionEnabled(c.alert, c.list), c.on) << c.alert << "/" << c.list;
}

TEST_F(TwoToneRulesTest, NewDecodeEntry)
{
    TWO_TONE_DECODE_DATA d;
    // Index 4 gives entry number 5, as with systems and contacts.
    NewTwoToneDecode(d, 4);
    EXPECT_EQ(d.toneFrequency1, 5000);
    EXPECT_EQ(d.toneFrequency2, 10000);
    EXPECT_EQ(d.listChoice, 2);
    EXPECT_EQ(d.toneMode + d.optionFlag1 + d.optionFlag2 + d.optionFlag3 + d.optionFlag4 + d.optionFlag5, 0);
    EXPECT_EQ(d.alertTone, 0);
    EXPECT_EQ(d.scaledSetting, 0);
    EXPECT_EQ(d.entryNumber, 5);
    EXPECT_EQ(d.unusedFlag, 0);
}

TEST_F(TwoToneRulesTest, FiveToneContactsCountFreeSlotAndCodes)
{
    for (auto& c : md().m_FiveToneContacts)
        FillFF(c);
    // Fills slots 0 and 2 and leaves a gap at slot 1, so the count of 2 and the first free slot
    // differ in meaning: the next contact goes into the gap, not after the last one.
    for (int n : {1, 3})
        Rules::SetDefaultFiveToneContact(md(), n - 1, n);
    EXPECT_EQ(Rules::FiveToneContactCount(md()), 2);
    EXPECT_EQ(Rules::FirstFreeFiveToneSlot(md()), 1);
    Rules::SetDefaultFiveToneContact(md(), 1, 3);
    const FIVE_TONE_CONTACT_DATA& c = md().m_FiveToneContacts[1];
    EXPECT_EQ(std::u16string(c.name), u"Contact 2");
    EXPECT_STREQ(c.code, "12345");
    EXPECT_EQ(c.telegram, 1);
    EXPECT_EQ(c.number, 2);
    // Letters are raised to capitals, and a code longer than 8 characters loses its end.
    EXPECT_EQ(Rules::FiveToneCodeText("1a2r"), "1A2R");
    EXPECT_EQ(Rules::FiveToneCodeText("123456789"), "12345678");
}

TEST_F(TwoToneRulesTest, FiveToneEmergencyValuesAndChannels)
{
    EMERGENCY_SYSTEM_DATA e;
    // The second argument is the index, giving number 3; the third is the telegram to use. A third
    // argument of 0 is stored as 0xFF, not as 0.
    NewFiveToneEmergency(e, 2, 3);
    EXPECT_EQ(std::u16string(e.name), u"12345");
    EXPECT_EQ(e.alarmType, 2);
    EXPECT_EQ(e.alarmMode, 0);
    EXPECT_EQ(e.telegram, 3);
    EXPECT_EQ(e.secondsA, 10);
    EXPECT_EQ(e.secondsB, 10);
    EXPECT_EQ(e.optionD, 0);
    EXPECT_EQ(e.optionE, 1);
    EXPECT_EQ(e.optionA, 0) << "as the new configuration's system 1";
    EXPECT_EQ(e.optionH, 1);
    EXPECT_EQ(e.countA, 15);
    EXPECT_EQ(e.countB, 5);
    EXPECT_EQ(e.countC, 1);
    EXPECT_EQ(e.pttId, 1);
    EXPECT_EQ(e.revertChannel, 0);
    EXPECT_EQ(e.number, 3);
    EXPECT_EQ(e.unusedFlag, 0);
    NewFiveToneEmergency(e, 0, 0);
    EXPECT_EQ(e.telegram, 0xFF) << "no telegram in use";

    config.ClearChannels();
    // Channel 1 names the system to be cleared, channel 2 another system, and channel 3 is digital
    // with the same number. Only channel 1 may change, so only the analog table is reported.
    config.PutAnalog(1, u"A1").emergencySystem = 3;
    config.PutAnalog(2, u"A2").emergencySystem = 4;
    config.PutDigital(3, u"D3").emergencySystem = 3;
    g_nSignalRegion = SignallingRefs::kFiveToneSet;
    EXPECT_EQ(SignallingRefs::ClearEmergencySystemReferences(md(), ModelTable::FiveToneEmergency, 3),
              TableSet{ModelTable::AnalogChannels});
    EXPECT_EQ(md().m_Channels[0].emergencySystem, 0);
    EXPECT_EQ(md().m_Channels[1].emergencySystem, 4);
    EXPECT_EQ(md().m_Channels[2].emergencySystem, 3) << "a digital channel names a digital system";

    for (auto& t : md().m_FiveToneTelegrams)
        FillFF(t);
    // The flag alone decides: the rest of the record is still filled with FF, yet the telegram
    // counts as in use. Indexes 2 and 6 are returned as numbers 3 and 7.
    md().m_FiveToneTelegrams[2].unusedFlag = 0;
    md().m_FiveToneTelegrams[6].unusedFlag = 0;
    EXPECT_EQ(Rules::TelegramsInUse(md()), (std::vector<int>{3, 7}));
}

} // namespace

// A contact added on the page is the contact a new configuration starts with:
// same tones, mode, options, code, telegram and name padding; only its
// number and its system (the first in use) differ.
TEST_F(TwoToneRulesTest, AContactAddedOnThePageIsTheNewConfigurationsContact)
{
    CMachineData fresh;
    fresh.SetDefaults();
    const TWO_TONE_CONTACT_DATA& start = fresh.m_TwoToneContacts[0];
    const FIVE_TONE_CONTACT_DATA& start5 = fresh.m_FiveToneContacts[0];
    EXPECT_EQ(std::u16string(start.name), u"Call 1");
    // "Call 1" takes indexes 0 to 5 and its end mark index 6, so index 7 is the first padding
    // unit. For "Contact 1" that is index 10.
    EXPECT_EQ(start.name[7], 0xFFFF);
    EXPECT_EQ(std::u16string(start5.name), u"Contact 1");
    EXPECT_EQ(start5.name[10], 0xFFFF);

    System(1);
    System(2);
    FillFF(md().m_TwoToneSystems[0]);   // the first system in use is 2
    for (int slot : {0, 6}) {
        SCOPED_TRACE(slot);
        Rules::SetDefaultContact(md(), slot, 1);
        const TWO_TONE_CONTACT_DATA& c = md().m_TwoToneContacts[slot];
        const std::u16string name = u"Call " + QString::number(slot + 1).toStdU16String();
        EXPECT_EQ(std::u16string(c.name), name);
        // The name padded past its end mark as in a new configuration.
        EXPECT_EQ(c.name[name.size()], 0);
        for (std::size_t k = name.size() + 1; k < std::size(c.name); ++k)
            EXPECT_EQ(c.name[k], 0xFFFF) << k;
        EXPECT_EQ(c.toneFrequency1, start.toneFrequency1);
        EXPECT_EQ(c.toneFrequency2, start.toneFrequency2);
        EXPECT_EQ(c.toneMode, start.toneMode);
        EXPECT_EQ(c.optionFlag, start.optionFlag);
        EXPECT_EQ(c.systemNumber, 2);
        EXPECT_EQ(c.contactNumber, slot + 1);
        // Every byte after the name is the new configuration's, but for the
        // system and the number.
        TWO_TONE_CONTACT_DATA expected = start;
        // The name is taken from the contact under test, so the byte comparison below says nothing
        // about it; the name checks above cover it.
        std::memcpy(expected.name, c.name, sizeof c.name);
        expected.systemNumber = 2;
        expected.contactNumber = static_cast<std::uint16_t>(slot + 1);
        EXPECT_EQ(std::memcmp(&expected, &c, sizeof c), 0);

        Rules::SetDefaultFiveToneContact(md(), slot, 1);
        const FIVE_TONE_CONTACT_DATA& f = md().m_FiveToneContacts[slot];
        FIVE_TONE_CONTACT_DATA expected5 = start5;
        // Here the name is built from scratch instead: padding first, then the text, then the end
        // mark over the padding. The comparison of whole records therefore checks the 5-tone name
        // and its padding too.
        std::fill(std::begin(expected5.name), std::end(expected5.name), char16_t{0xFFFF});
        const std::u16string name5 = u"Contact " + QString::number(slot + 1).toStdU16String();
        std::copy(name5.begin(), name5.end(), expected5.name);
        expected5.name[name5.size()] = 0;
        expected5.number = static_cast<std::uint16_t>(slot + 1);
        EXPECT_EQ(std::memcmp(&expected5, &f, sizeof f), 0);
        EXPECT_STREQ(f.code, "12345");
        EXPECT_EQ(f.telegram, 1);
    }
}
