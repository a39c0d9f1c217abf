// The numbering rules of the PDT contacts and of the own number as tables of
// cases over dial mode, fleet size and own number.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "model/MachineData.h"
#include "pages/pdt/PdtNumberRules.h"

namespace {

namespace R = PdtNumberRules;

// Runs the PDT numbering functions on plain values, with no page and no configuration behind them.
// Plan packs dial mode, fleet size and own number into the PLAN that rules such as IsNumberInPlan
// and CheckBatch read. Each table row holds an input and its expected answer, and SCOPED_TRACE
// names the row in a failure; the checks are EXPECT, so one bad row does not hide the rows after
// it. The default own number is an eight-digit mode 0 number, and cases of other modes that leave
// it in place expect results that do not depend on it.
R::PLAN Plan(int mode, int fleetSize = 1, std::uint32_t own = 80020200)
{
    return R::PLAN{mode, fleetSize, own};
}

// The two expected answers are independent: in mode 0 "32720200" is outside the plan and still
// implies an individual call, so inPlan must not be derived from implied.
struct PLAN_CASE
{
    int mode;
    int fleetSize;
    // Short numbers are judged against the own number: "560" is in the plan for own number
    // 80020200 but not for 80042200.
    std::uint32_t own;
    const char* text;
    bool inPlan;
    R::Implied implied;
};

TEST(PdtNumberRules, NumbersInThePlanAndTheCallTypeTheyImply)
{
    using I = R::Implied;
    // Rows come in pairs around a limit, so moving a limit by one breaks a row: in mode 11
    // 80032767 is in the plan and 80032768 is not, in mode 2 2002001200 is and 2002001199 is not.
    // Mode 2 takes ten digits with fleet size 1 and nine with fleet size 0.
    const PLAN_CASE cases[] = {
        {0, 1, 80020200, "120", true, I::Individual},
        {0, 1, 80020200, "560", true, I::Individual},    // own fleet 20
        {0, 1, 80042200, "560", false, I::None},         // own fleet 42
        {0, 1, 8002020, "560", false, I::None},          // own number of 7 digits
        {0, 1, 80020200, "950", true, I::Group},
        {0, 1, 80020200, "130", false, I::None},
        {0, 1, 80020200, "32820900", true, I::Group},
        {0, 1, 80020200, "32820200", true, I::Individual},
        {0, 1, 80020200, "80042550", false, I::None},    // fleet 42 stops at 549
        {0, 1, 80020200, "80090123", true, I::Group},    // special fleet
        {0, 1, 80020200, "32720200", false, I::Individual},  // area below 328
        {0, 1, 80020200, "20950", true, I::Group},
        {0, 1, 80020200, "800120", true, I::Individual},
        {0, 1, 80020200, "800130", false, I::Individual},
        {11, 1, 57000001, "12", true, I::Individual},
        {11, 1, 57000001, "95001", true, I::Group},
        {11, 1, 57000001, "40000", false, I::None},
        {11, 1, 57000001, "80095123", true, I::Group},
        {11, 1, 57000001, "80032767", true, I::Individual},
        {11, 1, 57000001, "80032768", false, I::None},
        {2, 1, 2002001200, "2005501900", true, I::Group},
        {2, 1, 2002001200, "2002001200", true, I::Individual},
        {2, 1, 2002001200, "2002001199", false, I::Group},
        {2, 1, 2002001200, "9999999999", false, I::Group},  // beyond the 32-bit field
        {2, 0, 200200120, "200235190", true, I::Group},
        {2, 0, 200200120, "200200119", false, I::None},
    };
    for (const PLAN_CASE& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode));
        const R::PLAN plan = Plan(c.mode, c.fleetSize, c.own);
        // The rules get the text and not a parsed value, because a ten-digit entry such as
        // 9999999999 exceeds 4294967295, the largest 32-bit number.
        EXPECT_EQ(R::IsNumberInPlan(plan, c.text), c.inPlan);
        EXPECT_EQ(R::ImpliedCallType(plan, c.text), c.implied);
    }
}

// CheckNumberLength may rewrite the text it is given. Modes 3 and 4 pad an accepted number with
// zeros, "12" to "0000012" and "5" to "00000005", while a refused text such as "0" stays as typed.
TEST(PdtNumberRules, LengthCheckAndPadding)
{
    struct CASE
    {
        int mode;
        int fleetSize;
        const char* text;
        // Lets a longer number through: thirteen digits pass in mode 0 with this set, while four
        // digits without it fail.
        bool pstn;
        bool ok;
        const char* after;
    } cases[] = {
        {0, 1, "120", false, true, "120"},
        {0, 1, "1200", false, false, "1200"},
        {0, 1, "1234567890123", true, true, "1234567890123"},
        {11, 1, "1", false, true, "1"},
        {11, 1, "123456", false, false, "123456"},
        {2, 1, "200200120", false, false, "200200120"},
        {2, 0, "200200120", false, true, "200200120"},
        {3, 1, "12", false, true, "0000012"},
        {3, 1, "0", false, false, "0"},
        {4, 1, "16777215", false, true, "16777215"},
        {4, 1, "16777216", false, false, "16777216"},
        {4, 1, "5", false, true, "00000005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, since the check can pad it in place and the result is
        // compared below.
        std::string t = c.text;
        EXPECT_EQ(R::CheckNumberLength(Plan(c.mode, c.fleetSize), t, c.pstn), c.ok);
        EXPECT_EQ(t, c.after);
    }
}

// Stepping past ident 999 moves to the next fleet and restarts at 900, so 80020999 gives 80021900.
// An individual number such as 80020200 goes to the group idents of its own fleet, 80020901. With
// fleet size 0 the last two digits run from 90 to 99, so 200235199 gives 200235290. Modes 3 and 4
// count plainly and wrap to 1 after 9999999 and 16777215.
TEST(PdtNumberRules, ProposalsWalkTheGroupIdents)
{
    struct CASE
    {
        int mode;
        int fleetSize;
        const char* from;
        std::uint32_t next;
    } cases[] = {
        {0, 1, "80020901", 80020902},
        {0, 1, "80020999", 80021900},
        {0, 1, "80020200", 80020901},
        {0, 1, "80698999", 80699900},
        {0, 1, "80699999", 32820900},  // past fleet 99 of area 806: area 328, fleet 20
        {0, 1, "12", 32820901},
        {2, 1, "2005501900", 2005501901},
        {2, 1, "3276050999", 2002001900},
        {2, 0, "200235199", 200235290},
        {3, 1, "0000999", 1000},
        {3, 1, "9999999", 1},
        {4, 1, "16777215", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(R::NextCandidate(Plan(c.mode, c.fleetSize), c.from), c.next);
    }
    // A taken candidate is passed over.
    const std::set<std::string> taken{"80020902", "80020903"};
    // The search starts after the given number: 902 and 903 are taken, so 904 is the answer.
    EXPECT_EQ(R::NextFreeCandidate(Plan(0), "80020901", [&](const std::string& t) { return taken.count(t) > 0; }),
              80020904u);
    // The first free number of a call type starts at its default.
    const std::set<std::uint64_t> numbers{32820200, 32820201};
    // Unlike NextFreeCandidate, this search may return its starting value; 32820200 and 32820201
    // are taken here, which leaves 32820202.
    EXPECT_EQ(R::FirstFreeNumber(Plan(0), R::CallType::Individual, [&](std::uint64_t v) { return numbers.count(v) > 0; }),
              32820202u);
    EXPECT_EQ(R::FirstFreeNumber(Plan(2, 0), R::CallType::Group, [](std::uint64_t) { return false; }), 200235190u);
}

// Message 0 means the batch is accepted. Ten group numbers from 80020990 end at 80020999 and fit,
// while an eleventh leaves the fleet's idents and gives 6661. A start that is itself unusable
// gives 6660, and one of the wrong length 6657.
TEST(PdtNumberRules, BatchChecksInTheirOrder)
{
    using T = R::CallType;
    struct CASE
    {
        int mode;
        int fleetSize;
        const char* start;
        int count;
        T type;
        // Contacts already present count against the room left: 1000 of them plus a batch of 100
        // gives 6662.
        int contacts;
        int message;
    } cases[] = {
        {0, 1, "80020990", 10, T::Group, 1, 0},
        {0, 1, "80020990", 11, T::Group, 1, 6661},
        {0, 1, "80042540", 11, T::Individual, 1, 6661},
        {0, 1, "80042540", 10, T::Individual, 1, 0},
        {0, 1, "80019900", 1, T::Group, 1, 6660},
        {0, 1, "80020990", 0, T::Group, 1, 6663},
        {0, 1, "8002099", 1, T::Group, 1, 6657},
        {0, 1, "80020900", 100, T::Group, 1000, 6662},
        {11, 1, "80095900", 1, T::Group, 1, 6660},
        {11, 1, "80032760", 8, T::Individual, 1, 0},
        {11, 1, "80032760", 9, T::Individual, 1, 6661},
        {2, 0, "2002001200", 1, T::Individual, 1, 6657},
        {2, 1, "2002001890", 10, T::Individual, 1, 0},
        {2, 1, "2002001890", 11, T::Individual, 1, 6661},
        {3, 1, "0000000", 1, T::Individual, 1, 6660},
        {3, 1, "0000990", 10, T::Group, 1, 0},
        {4, 1, "16777216", 1, T::Group, 1, 6660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " x" + std::to_string(c.count));
        EXPECT_EQ(R::CheckBatch(Plan(c.mode, c.fleetSize), c.start, c.count, c.type, c.contacts).message, c.message);
    }
    // The run includes its start number, so a count of 2 from 80020998 ends at 80020999.
    EXPECT_EQ(R::BatchCandidates(Plan(0), "80020998", 2), (std::vector<std::string>{"80020998", "80020999"}));
    EXPECT_EQ(R::BatchCandidates(Plan(2, 0), "200235198", 2), (std::vector<std::string>{"200235198", "200235199"}));
    EXPECT_EQ(R::PadStartNumber(3, "12"), "0000012");
    EXPECT_EQ(R::PadStartNumber(4, "12"), "00000012");
    EXPECT_EQ(R::PadStartNumber(0, "12"), "12");
}

TEST(PdtNumberRules, BatchRunAgainstTheContacts)
{
    // Static storage keeps the 1024 records off the stack.
    static PDT_CONTACT_DATA contacts[1024];
    // Bytes of 0xFF stand for unused records, so only the one filled in below can match.
    std::memset(contacts, 0xFF, sizeof contacts);
    contacts[4].slot_number = 5;
    contacts[4].number = 80020995;
    contacts[4].call_type = 1;
    // The name is cleared first so that zeros, not 0xFF bytes, follow the copied text and end it.
    std::memset(contacts[4].name, 0, sizeof contacts[4].name);
    const std::u16string name = u"80021903";
    std::copy(name.begin(), name.end(), contacts[4].name);
    const auto run = R::BatchCandidates(Plan(0), "80020990", 10);
    // Number 80020995 lies within 80020990 to 80020999, but it clashes only for the contact's own
    // call type; the individual check on the same run finds nothing.
    EXPECT_TRUE(R::BatchNumberTaken(contacts, run, R::CallType::Group));
    EXPECT_FALSE(R::BatchNumberTaken(contacts, run, R::CallType::Individual));
    EXPECT_FALSE(R::BatchNameTaken(contacts, run));
    // Names are compared with the numbers as text: the run 80021900 to 80021904 contains the name
    // "80021903", although no contact has that number.
    EXPECT_TRUE(R::BatchNameTaken(contacts, R::BatchCandidates(Plan(0), "80021900", 5)));
}

// An own number must be a full individual number of its mode, so the rows test both ends of a
// range: 57030019 is valid and 57030020 is not.
TEST(PdtNumberRules, OwnNumbers)
{
    struct CASE
    {
        int mode;
        int fleetSize;
        const char* text;
        bool valid;
    } cases[] = {
        {0, 1, "80020200", true},   {0, 1, "80020199", false}, {0, 1, "80019200", false},
        {0, 1, "80042550", false},  {0, 1, "32720200", false}, {11, 1, "57030019", true},
        {11, 1, "57030020", false}, {11, 1, "58200200", false}, {11, 1, "57095999", true},
        {11, 1, "57050000", false}, {2, 1, "3276050899", true}, {2, 0, "200200120", true},
        {2, 0, "200200119", false}, {2, 1, "200200120", false}, {0, 1, "8002020", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(R::IsOwnNumberValid(Plan(c.mode, c.fleetSize), c.text), c.valid);
    }
    EXPECT_TRUE(R::IsOwnRadioIdInRange(16776415));
    EXPECT_FALSE(R::IsOwnRadioIdInRange(16776416));
    EXPECT_FALSE(R::IsOwnRadioIdInRange(0));
    EXPECT_EQ(R::OwnNumberForMode(3, 1).text, "0000001");
    EXPECT_EQ(R::OwnNumberForMode(2, 1).number, 2002001200u);
    // The length limit follows the fleet size as well as the mode: nine digits for mode 2 with
    // fleet size 0.
    EXPECT_EQ(R::OwnNumberForMode(2, 0).limit, 9);
}

} // namespace
