// The widget-free rules of the MDC1200 pages: new records, the references a
// system or message switch moves, the contact index, the typed identities
// and the next free call ID.
#include "pages/channels/ChannelPageFixture.h"

#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/MdcRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace channel_test;
namespace Rules = MdcRules;
using Kind = MdcRules::MessageKind;

namespace {

// Test fixture that gives every MDC1200 rule test its own configuration and the helpers that put
// the system, message and contact tables into a known state. A test first calls the helpers to
// describe the tables as they stand after a switch, then calls the rule, then reads the same
// tables back through md(). The helpers take 1-based numbers while the tables are indexed from 0.
class MdcRulesTest : public ::testing::Test
{
protected:
    ConfigScope config;
    CMachineData& md() { return config.md(); }

    // Puts system n (1-based) in or out of use. A record filled with 0xFF counts as not in use;
    // one built by NewMdcSystem has its unusedFlag at 0.
    void System(int n, bool on)
    {
        if (on)
            NewMdcSystem(md().m_MdcSystems[n - 1], n - 1);
        else
            FillFF(md().m_MdcSystems[n - 1]);
    }
    // Rewrites every system record, so nothing from an earlier case of a loop survives. An empty
    // list leaves no system in use.
    void OnlySystems(std::initializer_list<int> numbers)
    {
        for (int n = 1; n <= Rules::kSystems; ++n)
            System(n, std::find(numbers.begin(), numbers.end(), n) != numbers.end());
    }
    // Rewrites one message table so that just the listed entries are in use. An entry in use gets
    // unusedFlag 0 and nothing else: its other bytes stay 0xFF, so a test that needs a system
    // number must set it afterwards.
    void OnlyMessages(Kind kind, std::initializer_list<int> numbers)
    {
        for (int n = 1; n <= Rules::kMessages; ++n) {
            const bool on = std::find(numbers.begin(), numbers.end(), n) != numbers.end();
            if (kind == Kind::Status) {
                FillFF(md().m_MdcStatus[n - 1]);
                if (on)
                    md().m_MdcStatus[n - 1].unusedFlag = 0;
            } else {
                FillFF(md().m_MdcShortCalls[n - 1]);
                if (on)
                    md().m_MdcShortCalls[n - 1].unusedFlag = 0;
            }
        }
    }
    // Contacts in records 0..count-1, index in record order.
    void Contacts(int count)
    {
        for (auto& c : md().m_MdcContacts)
            FillFF(c);
        // The index is cleared along with the records, otherwise positions of contacts from an
        // earlier call would remain for records beyond count.
        std::fill(std::begin(md().m_MdcContactIndex), std::end(md().m_MdcContactIndex), Rules::kNoIndex);
        for (int k = 0; k < count; ++k)
            Rules::SetNewContact(md(), k, k + 1, k + 1);
    }
};

TEST_F(MdcRulesTest, NewSystemIsTheNewConfigurationsSystem)
{
    MDC_SYSTEM_DATA s;
    // Starting from 0xFF makes a field that NewMdcSystem leaves alone show up as 255 in the
    // comparison below.
    std::memset(&s, 0xFF, sizeof s);
    // The second argument is the 0-based position: 2 gives the record number 3, the last but one
    // value in the wanted list.
    NewMdcSystem(s, 2);
    const int got[] = {s.primaryId, s.secondaryId, s.pttIdMode, s.pttFlag, s.toneFlag, s.idFlag, s.pttFlag2,
                       s.identityFlag1, s.identityFlag2, s.choiceA, s.choiceB, s.optionFlag1, s.extraFlag4,
                       s.hiddenFlag1, s.hiddenChoice, s.delay1, s.count1, s.hiddenDelay, s.delay2, s.delay3,
                       s.durationTenths, s.choiceC, s.optionFlag4, s.toneFrequencyMode, s.hiddenFlag2,
                       s.period1, s.period2, s.dosDelay, s.dosCoastDuration, s.rttDelay, s.rttValue, s.number,
                       s.unusedFlag};
    // The new configuration's system 1: identity flag 1 on, choice A 2.
    const int want[] = {1, 1, 0, 0, 1, 1, 1, 1, 0, 2, 0, 0, 0, 0, 0, 20, 5, 20, 20, 20,
                        0, 0, 0, 0, 0, 1, 1, 8, 20, 0, 10, 3, 0};
    // Stops the test when the two lists differ in length, because the loop would then read past
    // the end of the shorter one. A field added to one list needs its value at the same place in
    // the other.
    ASSERT_EQ(std::size(got), std::size(want));
    for (std::size_t i = 0; i < std::size(got); ++i)
        EXPECT_EQ(got[i], want[i]) << "field " << i;
}

TEST_F(MdcRulesTest, SystemSwitchMovesContactsAndMessagesToTheFirstSystemInUse)
{
    struct Case
    {
        const char* what;
        std::initializer_list<int> inUse;  // after the switch
        int switched;
        int expected;  // system the references end on
    };
    // The third case shows that switching a system on moves references too: 4 is in use
    // afterwards, yet its references go to 1, the lowest number in use. With nothing in use there
    // is no target, so 5 stays 5.
    const Case cases[] = {
        {"5 off with 2 in use", {2}, 5, 2},
        {"5 off with 3 and 7 in use", {3, 7}, 5, 3},
        {"4 switched on, 1 in use first", {1, 4}, 4, 1},
        {"no system in use moves nothing", {}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables must already hold the state after the switch, since the rule looks for its
        // target among the systems in use at the time of the call.
        OnlySystems(c.inUse);
        Contacts(3);
        md().m_MdcContacts[0].systemNumber = static_cast<std::uint8_t>(c.switched);
        md().m_MdcContacts[1].systemNumber = 6;  // another system: untouched
        md().m_MdcShortCalls[10].systemNumber = static_cast<std::uint8_t>(c.switched);
        md().m_MdcStatus[20].systemNumber = static_cast<std::uint8_t>(c.switched);
        md().m_MdcStatus[21].systemNumber = 6;
        // The 2-tone contacts carry system numbers too, of another family.
        md().m_TwoToneContacts[0].systemNumber = static_cast<std::uint8_t>(c.switched);

        // Takes the 1-based system number, unlike MdcMessageSwitched, which takes a 0-based entry.
        const TableSet changed = SignallingRefs::MdcSystemSwitched(md(), c.switched);
        EXPECT_EQ(md().m_MdcContacts[0].systemNumber, c.expected);
        EXPECT_EQ(md().m_MdcContacts[1].systemNumber, 6);
        EXPECT_EQ(md().m_MdcShortCalls[10].systemNumber, c.expected);
        EXPECT_EQ(md().m_MdcStatus[20].systemNumber, c.expected);
        EXPECT_EQ(md().m_MdcStatus[21].systemNumber, 6);
        EXPECT_EQ(md().m_TwoToneContacts[0].systemNumber, c.switched);
        // The system table is reported as changed in each case, the contact table just when a
        // contact really moved.
        EXPECT_TRUE(changed.Has(ModelTable::MdcSystems));
        EXPECT_EQ(changed.Has(ModelTable::MdcContacts), c.expected != c.switched);
    }
}

TEST_F(MdcRulesTest, IdentitiesArePaddedAndClamped)
{
    struct Case
    {
        const char* typed;
        int digits;
        int maximum;
        const char* shown;
    };
    // Empty and zero input both become 1, and a value above the maximum becomes the maximum: DEEF
    // is one above DEEE and ends there. Input with too many digits keeps its last ones, so 12345
    // in four digits gives 2345.
    const Case cases[] = {
        {"1", 4, 0xDEEE, "0001"},   {"", 4, 0xDEEE, "0001"},   {"0", 4, 0xDEEE, "0001"},
        {"b", 4, 0xDEEE, "000B"},   {"DEEF", 4, 0xDEEE, "DEEE"}, {"1234", 4, 0xDEEE, "1234"},
        {"", 3, 0xEEE, "001"},      {"EEF", 3, 0xEEE, "EEE"},    {"ABC", 3, 0xEEE, "ABC"},
        {"12345", 4, 0xDEEE, "2345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Rules::IdentityText(Rules::NormaliseIdentity(c.typed, c.digits, c.maximum), c.digits), c.shown);
    }
}

TEST_F(MdcRulesTest, MessageSwitchMovesOrClearsTheKeysOfItsTable)
{
    struct Case
    {
        const char* what;
        Kind kind;
        std::initializer_list<int> inUse;  // after the switch
        int entry;                         // 1-based
        int keyTarget;                     // the key's target before
        int expected;                      // after; 0xFFFF cleared
    };
    // Both message kinds share one range of key targets: status message n is stored as n, short
    // message n as 128 + n. Short message 2 is thus 130, and moving it to short message 40 gives
    // 168. The last case shows that the switched entry is not its own replacement: with no other
    // short message in use the key is cleared.
    const Case cases[] = {
        {"status 2 off, 1 in use", Kind::Status, {1}, 2, 2, 1},
        {"status 2 off, 7 in use", Kind::Status, {7}, 2, 2, 7},
        {"status 2 switched on, 1 and 2 in use", Kind::Status, {1, 2}, 2, 2, 1},
        {"status switch never touches a short message key", Kind::Status, {1}, 2, 130, 130},
        {"short 2 off, 1 in use", Kind::Short, {1}, 2, 130, 129},
        {"short 2 off, 40 in use", Kind::Short, {40}, 2, 130, 168},
        {"short switch never touches a status key", Kind::Short, {1}, 2, 2, 2},
        {"short 2 switched on as the only one", Kind::Short, {2}, 2, 130, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table of the other kind has message 1 in use, so a search in the wrong table would
        // give a different target. In the case with short message 40 it would find 1 and give 129
        // instead of 168.
        OnlyMessages(Kind::Status, c.kind == Kind::Status ? c.inUse : std::initializer_list<int>{1});
        OnlyMessages(Kind::Short, c.kind == Kind::Short ? c.inUse : std::initializer_list<int>{1});
        KEY_SETTINGS_DATA& keys = md().m_Keys;
        // All keys are cleared first, so the keys set below are the ones that can refer to a
        // message.
        for (int i = 0; i < KeyUpkeep::kCallKeys; ++i)
            KeyUpkeep::ClearCallKey(keys, i);
        for (int i = 0; i < KeyUpkeep::kShortcutKeys; ++i)
            KeyUpkeep::ClearShortcutKey(keys, i);
        keys.call_type[0] = Rules::kMessageKeyType;
        keys.call_target[0] = static_cast<std::uint16_t>(c.keyTarget);
        keys.shortcut_type[4] = Rules::kMessageKeyType;
        keys.shortcut_target[4] = static_cast<std::uint16_t>(c.keyTarget);
        // A key of another type with the same target stays.
        keys.call_type[1] = 5;
        keys.call_target[1] = static_cast<std::uint16_t>(c.keyTarget);

        // The entry is passed 0-based, hence the minus 1, while the targets in the keys count from
        // 1.
        const TableSet changed = SignallingRefs::MdcMessageSwitched(md(), c.kind, c.entry - 1);
        EXPECT_TRUE(changed.Has(ModelTable::SignallingCalls));
        EXPECT_EQ(changed.Has(ModelTable::CallKeys), c.expected != c.keyTarget);
        EXPECT_EQ(keys.call_target[0], c.expected);
        EXPECT_EQ(keys.shortcut_target[4], c.expected);
        // Clearing a key resets its type to 0 together with its target; a moved key keeps the
        // message type.
        EXPECT_EQ(keys.call_type[0], c.expected == 0xFFFF ? 0 : Rules::kMessageKeyType);
        EXPECT_EQ(keys.call_target[1], c.keyTarget);
    }
}

TEST_F(MdcRulesTest, NewContactNames)
{
    Contacts(2);  // "Call 1", "Call 2"
    // The proposed name starts from the record's own number: record 2 is the third contact, so it
    // gives "Call 3".
    EXPECT_EQ(Rules::NewContactName(md(), 2), u"Call 3");
    SignallingRefs::DeleteMdcContact(md(), 0);
    EXPECT_EQ(Rules::FirstFreeContact(md()), 0);
    EXPECT_EQ(Rules::NewContactName(md(), 0), u"Call 1");
    // A name taken by another contact is skipped.
    Contacts(3);
    const std::u16string name = u"Call 1";
    // The name is zeroed before the copy because std::copy writes no terminator.
    std::fill(std::begin(md().m_MdcContacts[2].name), std::end(md().m_MdcContacts[2].name), char16_t{0});
    std::copy(name.begin(), name.end(), md().m_MdcContacts[2].name);
    SignallingRefs::DeleteMdcContact(md(), 0);
    // "Call 1" is taken by record 2, record 1 is "Call 2": record 2 gives 3.
    EXPECT_EQ(Rules::NewContactName(md(), 0), u"Call 3");
}

// The rule first tries the ID above plus 1. When that is taken, beyond DFFF, or the cell above is
// empty (-1), it looks for the lowest free number from 1 that is below gridRows and is not newRow.
// If none is found, it returns newRow.
TEST_F(MdcRulesTest, NextCallId)
{
    struct Case
    {
        const char* what;
        std::vector<int> ids;
        int above;
        int newRow;
        int gridRows;
        int expected;
    };
    // In the sixth case 1 to 3 are taken and 4 is the new row's own number, so 5 is returned,
    // still below 6 rows. In the last case the limit is 5, which leaves 5 out, and the result
    // falls back to row number 4.
    const Case cases[] = {
        {"after 00FF", {0x11, 0xFF}, 0xFF, 3, 4, 0x100},
        {"after DFFF, 1 and 2 taken", {1, 2, 0xDFFF}, 0xDFFF, 4, 5, 3},
        {"above + 1 taken", {5, 4}, 4, 3, 4, 1},
        {"empty cell above", {1, -1}, -1, 3, 4, 2},
        {"the first gap", {1, 2, 3, 0xDFFF}, 0xDFFF, 5, 6, 4},
        {"the new row's own number is skipped", {1, 2, 3, 0xDFFF}, 0xDFFF, 4, 6, 5},
        {"none free: the new row's number", {1, 2, 3, 4, 0xDFFF}, 0xDFFF, 5, 6, 5},
        {"none below the row count", {1, 2, 3, 0xDFFF}, 0xDFFF, 4, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Rules::NextCallId(c.ids, c.above, c.newRow, c.gridRows), c.expected);
    }
}

TEST_F(MdcRulesTest, DeleteKeepsTheIndexDenseAndRenumberRestoresRecordOrder)
{
    Contacts(4);
    // Display order: record 3, 0, 2, 1.
    const std::uint16_t order[] = {2, 4, 3, 1};
    std::copy(std::begin(order), std::end(order), md().m_MdcContactIndex);
    // Positions behind the deleted one move up by one: record 1 goes from 4 to 3 and record 2 from
    // 3 to 2, while record 3 stays at 1.
    EXPECT_EQ(SignallingRefs::DeleteMdcContact(md(), 0), TableSet{ModelTable::MdcContacts});  // shown at 2
    EXPECT_FALSE(Rules::ContactInUse(md().m_MdcContacts[0]));
    EXPECT_EQ(md().m_MdcContactIndex[0], Rules::kNoIndex);
    EXPECT_EQ(md().m_MdcContactIndex[1], 3);
    EXPECT_EQ(md().m_MdcContactIndex[2], 2);
    EXPECT_EQ(md().m_MdcContactIndex[3], 1);
    EXPECT_EQ(Rules::ContactCount(md()), 3);
    SignallingRefs::RenumberMdcContacts(md());
    EXPECT_EQ(md().m_MdcContactIndex[1], 1);
    EXPECT_EQ(md().m_MdcContactIndex[2], 2);
    EXPECT_EQ(md().m_MdcContactIndex[3], 3);
}

TEST_F(MdcRulesTest, StoredRowFollowsTheCallTypeAndKeepsATypeThreeId)
{
    struct Case
    {
        int type;
        int callId, code, digit, reserved;
    };
    // Each call type takes over just its own fields of the row: the call ID for type 0, code and
    // digit for 1, the digit for 2. The others get fixed values, 0x1111 for the call ID and 0 for
    // code and digit. The reserved word survives for type 3 and becomes 0xFFFF for the rest.
    const Case cases[] = {
        {0, 0x1234, 0, 0, 0xFFFF},
        {1, 0x1111, 0xAB, 7, 0xFFFF},
        {2, 0x1111, 0, 7, 0xFFFF},
        {3, 0x1111, 0, 0, 0x2468},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MDC_CONTACT_DATA contact;
        std::memset(&contact, 0, sizeof contact);
        contact.reservedWord = 0x2468;  // as loaded
        // The row carries a value for every typed field whatever the call type, so a field stored
        // for the wrong type is noticed.
        Rules::CONTACT_ROW row;
        row.name = u"Base";
        row.system = 2;
        row.optionA = true;
        row.callType = c.type;
        row.callId = 0x1234;
        row.code = 0xAB;
        row.digit = 7;
        Rules::StoreContactRow(contact, 4, row);
        EXPECT_EQ(Rules::ContactName(contact), u"Base");
        EXPECT_EQ(contact.systemNumber, 2);
        EXPECT_EQ(contact.optionA, 1);
        EXPECT_EQ(contact.optionB, 0);
        EXPECT_EQ(contact.callType, c.type);
        EXPECT_EQ(contact.callId, c.callId);
        EXPECT_EQ(contact.code, c.code);
        EXPECT_EQ(contact.digit, c.digit);
        EXPECT_EQ(contact.reservedWord, c.reserved);
        // The record number comes from the 0-based position passed in, 4 + 1, and not from the
        // row.
        EXPECT_EQ(contact.number, 5);
    }
    // An unknown type: the rest of the record stays 0xFF.
    MDC_CONTACT_DATA contact;
    // The record starts as zeros, so the 0xFFFF expected below proves that the store wrote the
    // bytes itself.
    std::memset(&contact, 0, sizeof contact);
    Rules::CONTACT_ROW row;
    row.name = u"X";
    row.callType = 0xFF;
    Rules::StoreContactRow(contact, 0, row);
    EXPECT_EQ(contact.callType, 0xFF);
    EXPECT_EQ(contact.callId, 0xFFFF);
    EXPECT_EQ(contact.number, 1);
}

TEST_F(MdcRulesTest, TypedCallIds)
{
    // The upper limit is DFFF, and empty or zero input becomes 0001. Unlike the identities above,
    // other input is upper-cased but not padded: "ab" stays two characters long.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0001"}, {"E000", "DFFF"}, {"ab", "AB"}, {"FFFF", "DFFF"}, {"", "0001"}, {"DFFF", "DFFF"}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(Rules::NormaliseCallIdText(typed), shown) << typed;
}

} // namespace
