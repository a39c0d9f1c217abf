// The PDT numbering rules of the contact table: reading a number by
// character position, the number form's call type, the next group number
// and the typed id check.
#include "pages/contacts/ContactFixture.h"
#include "pages/contacts/PdtContactRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace contact_test;
namespace PR = PdtContactRules;
namespace CU = ContactRefs;

namespace {

// Characters 1-3 are the prefix, 4-5 the fleet and 6-8 the ident. ReadTyped() and ReadBase()
// differ in the ident alone: "8002095" typed pads to 950, while the base takes the last three
// characters, 095, and gets 95.
TEST(PdtContactRules, NumbersAreReadByCharacterPosition)
{
    struct Case
    {
        std::u16string text;
        PR::PDT_NUMBER typed;
        PR::PDT_NUMBER base;
    };
    const Case cases[] = {
        {u"80020900", {800, 20, 900}, {800, 20, 900}},
        {u"32830250", {328, 30, 250}, {328, 30, 250}},
        // Characters beyond the end read 0; the base's ident is its last three.
        {u"8002095", {800, 20, 950}, {800, 20, 95}},
        {u"1234", {123, 40, 0}, {123, 40, 234}},
        {u"12", {120, 0, 0}, {120, 0, 12}},
        // A ninth digit: the typed ident stays at characters 6-8.
        {u"123456789", {123, 45, 678}, {123, 45, 789}},
    };
    for (const Case& c : cases) {
        const PR::PDT_NUMBER typed = PR::ReadTyped(c.text);
        const PR::PDT_NUMBER base = PR::ReadBase(c.text);
        // Narrows the text for the failure message. Copying character by character is enough
        // because the texts are plain digits.
        const std::string what(c.text.begin(), c.text.end());
        EXPECT_EQ(typed.prefix, c.typed.prefix) << what;
        EXPECT_EQ(typed.fleet, c.typed.fleet) << what;
        EXPECT_EQ(typed.ident, c.typed.ident) << what;
        EXPECT_EQ(base.prefix, c.base.prefix) << what;
        EXPECT_EQ(base.fleet, c.base.fleet) << what;
        EXPECT_EQ(base.ident, c.base.ident) << what;
    }
    // The way back from parts to number: 800 * 100000 + 20 * 1000 + 900 = 80020900.
    EXPECT_EQ(PR::ValueOf({800, 20, 900}), 80020900u);
}

// The cases sit on both sides of each limit. With prefix 328, fleets 30 and 65 turn a group call
// into an individual one, while 19 and 66 leave it alone. With prefix 800 and fleet 20, ident 900
// makes a group call and 899 does not. An all call keeps its type even when the number has the
// individual form.
TEST(PdtContactRules, TypedNumberFormSetsTheCallType)
{
    struct Case
    {
        std::u16string text;
        int type;
        int expected;
    };
    const Case cases[] = {
        {u"32830250", CU::kGroupCall, CU::kIndividualCall},
        {u"32865899", CU::kGroupCall, CU::kIndividualCall},
        {u"32866250", CU::kGroupCall, CU::kGroupCall},      // fleet 66 keeps the type
        {u"32819250", CU::kGroupCall, CU::kGroupCall},      // fleet 19
        {u"32830900", CU::kGroupCall, CU::kGroupCall},
        {u"80099950", CU::kIndividualCall, CU::kGroupCall},
        {u"80020900", CU::kIndividualCall, CU::kGroupCall},
        {u"8002095", CU::kIndividualCall, CU::kGroupCall},  // ident 950 by position
        {u"80019950", CU::kIndividualCall, CU::kIndividualCall},
        {u"80020899", CU::kIndividualCall, CU::kIndividualCall},
        {u"32830250", CU::kAllCall, CU::kAllCall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PR::TypeForTypedId(c.text, c.type), c.expected) << std::string(c.text.begin(), c.text.end());
}

// Idents run from 900 to 999, then carry into the fleet, and fleet 99 carries into the prefix with
// the fleet back at 20. So 80099999 leads to 80120900, and prefix 806 is followed by 328. An ident
// below 900 counts as 900 and steps to 901.
TEST(PdtContactRules, NextGroupNumberStepsThroughTheGroupIdents)
{
    struct Case
    {
        const char* what;
        const char16_t* base;  // null: no group row above
        std::set<std::uint64_t> shown;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"next ident", u"80020900", {80020900}, 80020901},
        {"shown ids are stepped over", u"80020900", {80020900, 80020901, 80020902}, 80020903},
        {"ident 999: next fleet", u"80020999", {}, 80021900},
        {"next fleet's 900 shown", u"80020999", {80021900}, 80021901},
        {"fleet 99: fleet 20, next prefix", u"80099999", {}, 80120900},
        {"prefix 806: prefix 328", u"80699999", {}, 32820900},
        {"ident below 900 gives 901", u"80020500", {}, 80020901},
        {"short base read by position", u"1234", {}, 12340901},
        {"no group row", nullptr, {80020901}, 80020900},
    };
    for (const Case& c : cases) {
        const std::u16string base = c.base != nullptr ? std::u16string(c.base) : std::u16string();
        // The rule asks through this predicate whether a number is taken, and goes on until the
        // answer is no: with 901 and 902 shown it ends at 903.
        const auto shown = [&c](std::uint64_t id) { return c.shown.count(id) != 0; };
        // A null base stands for no group row above and gives the starting number 80020900. This
        // differs from a pointer to an empty text.
        EXPECT_EQ(PR::NextGroupNumber(c.base != nullptr ? &base : nullptr, shown), c.expected) << c.what;
    }
}

// The check returns 0 for an acceptable id and otherwise a message number: 80032 for no text, 3603
// for zero or more than nine digits, 3604 for an id already used with the same type. 16777216, one
// above the all call id, is accepted.
TEST(PdtContactRules, TypedIdCheckHasNoUpperBound)
{
    DIGITAL_CONTACT_DATA records[512];
    for (auto& r : records)
        FillFF(r);
    // Starts with every slot unused. Just the three contacts below are marked, so no other record
    // can cause a duplicate.
    std::vector<bool> used(512, false);
    const std::pair<std::uint32_t, int> contacts[] = {
        {80020900, CU::kGroupCall}, {32820200, CU::kIndividualCall}, {CU::kAllCallId, CU::kAllCall}};
    for (std::size_t i = 0; i < std::size(contacts); ++i) {
        records[i].call_id = contacts[i].first;
        records[i].call_type = static_cast<std::uint8_t>(contacts[i].second);
        used[i] = true;
    }
    // The table holds pointers to both containers, so they have to outlive every check made with
    // it.
    const ContactRules::CONTACT_TABLE table{records, &used};
    struct Case
    {
        std::u16string text;
        int k;
        int type;
        int expected;
    };
    // The second field is the one-based row being edited. 32820200 is in row 2 as an individual
    // call: a duplicate for row 1, but not for row 2 itself, nor for row 1 as a group call.
    const Case cases[] = {
        {u"", 1, CU::kGroupCall, 80032},
        {u"0", 1, CU::kGroupCall, 3603},
        {u"000", 1, CU::kGroupCall, 3603},
        {u"1000000000", 1, CU::kGroupCall, 3603},  // a tenth digit
        {u"999999999", 1, CU::kGroupCall, 0},
        {u"16777216", 1, CU::kGroupCall, 0},
        {u"32820200", 1, CU::kIndividualCall, 3604},
        {u"32820200", 1, CU::kGroupCall, 0},
        {u"32820200", 2, CU::kIndividualCall, 0},  // its own id
        {u"16777215", 1, CU::kAllCall, 3604},
        {u"16777215", 1, 3, 3604},  // any other type counts as all call
    };
    for (const Case& c : cases)
        EXPECT_EQ(PR::CheckIdText(table, c.k, c.type, c.text), c.expected)
            << std::string(c.text.begin(), c.text.end()) << " type " << c.type;
}

} // namespace
