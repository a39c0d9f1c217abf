// The contact page's rules over a small table: default names, free ids,
// the typed id checks and the call types offered.
#include "pages/contacts/ContactFixture.h"
#include "pages/contacts/ContactRules.h"

#include <gtest/gtest.h>

using namespace contact_test;
namespace CR = ContactRules;
namespace CU = ContactRefs;

namespace {

struct C
{
    std::u16string name;
    std::uint32_t id;
    int type;
};

// A contact table of its own, without a ContactConfig, for rules that take a CONTACT_TABLE. The
// contact at vector index i goes to slot i and gets number i + 1. View points into this object, so
// the Table must outlive the view.
class Table
{
public:
    explicit Table(const std::vector<C>& contacts)
        : used(512, false)
    {
        for (auto& c : records)
            FillFF(c);
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            SetName(records[i].name, 17, contacts[i].name);
            records[i].call_id = contacts[i].id;
            records[i].call_type = static_cast<std::uint8_t>(contacts[i].type);
            records[i].entry_number = static_cast<std::uint16_t>(i + 1);
            used[i] = true;
        }
    }
    CR::CONTACT_TABLE View() const { return {records, &used}; }
    DIGITAL_CONTACT_DATA records[512];
    std::vector<bool> used;
};

TEST(ContactRules, DefaultNameTakesTheLowestUnblockedNumber)
{
    struct Case
    {
        std::vector<std::u16string> names;
        std::u16string expected;
    };
    // The number is read as a value, so "Group 02" blocks 2 and, with "Group 1" present, the
    // answer is "Group 3". A name with something other than digits after the prefix, with nothing
    // after it or with another letter case blocks no number.
    const Case cases[] = {
        {{u"Group 1", u"Group 2"}, u"Group 3"},
        {{u"Group 1", u"Group 3"}, u"Group 2"},
        {{u"Group 1", u"Group 02"}, u"Group 3"},
        {{u"Group x", u"Group ", u"Grou1", u"Group 1x"}, u"Group 1"},
        {{u"group 1"}, u"Group 1"},
    };
    for (const Case& c : cases) {
        std::vector<C> contacts;
        for (const auto& n : c.names)
            contacts.push_back({n, static_cast<std::uint32_t>(contacts.size() + 1), CU::kGroupCall});
        Table t(contacts);
        EXPECT_EQ(CR::DefaultName(t.View()), c.expected);
    }
}

TEST(ContactRules, NextFreeId)
{
    struct Case
    {
        const char* what;
        std::vector<C> contacts;
        int type;
        std::optional<std::uint32_t> base;
        std::uint32_t expected;
    };
    // The id after the base is tried first; if it is held or outside the range, the search takes
    // the lowest free one. With base 7 and group id 8 held, id 1 is held too, so the result is 2.
    // A group id is blocked by groups only, but the special id held by a type 0 contact is blocked
    // as well, which is why the last case gives the first special id + 2.
    const Case cases[] = {
        {"base + 1", {{u"a", 1, 1}, {u"b", 2, 1}}, CU::kGroupCall, 2, 3},
        {"highest group id as base", {{u"a", 1, 1}, {u"b", 16776415, 0}}, CU::kGroupCall, 16776415, 2},
        {"all call id as base", {{u"a", 1, 1}, {u"b", CU::kAllCallId, 2}}, CU::kGroupCall, CU::kAllCallId, 2},
        {"special id as base", {{u"a", 1, 1}, {u"b", 16777190, 5}}, CU::kGroupCall, 16777190, 2},
        {"base + 1 held by a group", {{u"a", 1, 1}, {u"c", 8, 1}, {u"b", 7, 1}}, CU::kGroupCall, 7, 2},
        {"an individual id blocks no group", {{u"i", 2, 0}, {u"a", 1, 1}, {u"c", 8, 1}, {u"b", 7, 1}},
         CU::kGroupCall, 7, 2},
        {"no base", {{u"a", 1, 0}}, CU::kIndividualCall, std::nullopt, 2},
        {"first free special id", {{u"s", CU::kFirstSpecialId, 5}, {u"t", CU::kFirstSpecialId + 1, 0}},
         CU::kSpecialCall, std::nullopt, CU::kFirstSpecialId + 2},
    };
    for (const Case& c : cases) {
        Table t(c.contacts);
        EXPECT_EQ(CR::NextFreeId(t.View(), c.type, 0, c.base), c.expected) << c.what;
    }
    // Sixteen contacts hold the sixteen special ids, so a search for no particular contact (0)
    // finds none and returns 0. For contact 4 its own record does not count, and its id, the first
    // + 3, comes back.
    std::vector<C> all;
    for (int i = 0; i < 16; ++i)
        all.push_back({u"s" + ConfigScope::Digits(i), CU::kFirstSpecialId + static_cast<std::uint32_t>(i), 5});
    Table full(all);
    EXPECT_EQ(CR::NextFreeId(full.View(), CU::kSpecialCall, 0, std::nullopt), 0u);
    EXPECT_EQ(CR::NextFreeId(full.View(), CU::kSpecialCall, 4, std::nullopt), CU::kFirstSpecialId + 3)
        << "the edited contact's own id is free for it";
}

TEST(ContactRules, TypedIdChecks)
{
    Table t({{u"a", 100, 0}, {u"b", 200, 1}, {u"c", 300, 1}});
    struct Case
    {
        const char* text;
        int type;
        int expected;
    };
    // The check runs for contact 2 and returns a message's text id, or 0 for an accepted id. "300"
    // is refused because contact 3 is a group too; "100" belongs to an individual contact and
    // "200" to contact 2 itself, so both pass.
    const Case cases[] = {
        {"", 1, 80032},         {"0", 1, 3603},          {"16776416", 1, 3603}, {"16776415", 1, 0},
        {"16777190", 5, 0},     {"300", 1, 3604},        {"100", 1, 0},         {"200", 1, 0},
    };
    for (const Case& c : cases) {
        const std::string s = c.text;
        EXPECT_EQ(CR::CheckIdText(t.View(), 2, c.type, std::u16string(s.begin(), s.end())), c.expected) << c.text;
    }
}

TEST(ContactRules, OfferedCallTypes)
{
    Table t({{u"a", 1, 1}, {u"all", CU::kAllCallId, 2}});
    using V = std::vector<int>;
    // The second argument is the contact being edited and the third adds the special call, type 5.
    // Contact 2 holds the all call, so contact 1 is not offered type 2 while contact 2 still sees
    // its own type.
    EXPECT_EQ(CR::OfferedCallTypes(t.View(), 1, false), (V{0, 1}));
    EXPECT_EQ(CR::OfferedCallTypes(t.View(), 2, false), (V{0, 1, 2})) << "the all-call contact itself";
    EXPECT_EQ(CR::OfferedCallTypes(t.View(), 1, true), (V{0, 1, 5}));
    Table none({{u"a", 1, 1}});
    EXPECT_EQ(CR::OfferedCallTypes(none.View(), 1, true), (V{0, 1, 2, 5}));
}

} // namespace
