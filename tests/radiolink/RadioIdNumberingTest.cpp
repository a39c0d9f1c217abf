// Radio ID numbering for consecutive writes: the numbering plans and the
// increment, as tables.
#include "radiolink/RadioIdNumbering.h"

#include <gtest/gtest.h>

#include <string>

#include "model/Records.h"
#include "model/RecordsTrunking.h"

namespace {

// Checks radio ID validation, the step to the next number and the reading of typed text through
// tables of cases. A validation row pairs a number with the dial mode and flag that select its
// plan; an increment row starts from fresh records, runs one step and compares the returned result
// as well as the two stored numbers. The wrap range test links both sides, since the ends of a
// range must satisfy the same validator as a stepped number. Rows share no state, so they can be
// added or reordered freely.
struct ValidateCase
{
    std::uint32_t number;
    std::uint8_t dialMode;
    std::uint8_t flag;
    bool valid;
};

TEST(RadioIdNumberingTest, ValidateFollowsEachPlan)
{
    // The digits are split by position: 327605089 in mode 2 with flag 0 is a 327, b 6050, c 89,
    // the last number of that plan, and 327605090 fails because c becomes 90.
    const ValidateCase cases[] = {
        // MPT 1343, two-digit idents: 9 digits, a 200..327, b 2001..6050, c 20..89.
        {200200120u, 2, 0, true},
        {200200119u, 2, 0, false},
        {327605089u, 2, 0, true},
        {327605090u, 2, 0, false},
        {199200120u, 2, 0, false},
        {200200020u, 2, 0, false},
        {200200120u, 2, 1, false},  // nine digits where ten are needed
        // MPT 1343, three-digit idents: 10 digits, numbers beyond 2^31 too.
        {3276050899u, 2, 1, true},
        {2002001200u, 2, 1, true},
        {2002001199u, 2, 1, false},
        {2002001900u, 2, 1, false},
        // Regional plan 11.
        {57029999u, 11, 0, true},
        {57030000u, 11, 0, true},
        {57030019u, 11, 0, true},
        {57030020u, 11, 0, false},
        {57031000u, 11, 0, false},
        {57089999u, 11, 0, false},
        {57090000u, 11, 0, true},
        {57095123u, 11, 0, true},
        {57096000u, 11, 0, false},
        {58299999u, 11, 0, false},
        {5700001u, 11, 0, false},
        // Every other plan: a 328..806, b 20..89, c 200..549 from b 42 on, else 200..899.
        {32820200u, 4, 0, true},
        {32819999u, 4, 0, false},
        {32841899u, 3, 0, true},
        {32842549u, 0, 0, true},
        {32842550u, 0, 0, false},
        {80689549u, 7, 0, true},
        {80789549u, 7, 0, false},
        {32820199u, 4, 0, false},
        {328202001u, 4, 0, false},
    };
    for (const ValidateCase& c : cases) {
        // std::to_string promotes the 8-bit mode and flag to int, so the trace shows digits
        // instead of raw characters.
        SCOPED_TRACE(std::to_string(c.number) + " mode " + std::to_string(c.dialMode) + " flag "
                     + std::to_string(c.flag));
        EXPECT_EQ(ValidateRadioId(c.number, c.dialMode, c.flag), c.valid);
    }
}

struct IncrementCase
{
    const char* name;
    // In this table, rows with 18 or 20 also write own_number; the rows with other values must
    // leave it alone.
    std::uint8_t subType;
    std::uint8_t dialMode;
    std::uint8_t flag;
    std::uint8_t protocol;    // 0 DMR, 1 PDT
    const char16_t* box;
    bool addOne;
    // With protocol 0 and sub-type 18 this ID steps by itself, 77 to 78, while the box drives
    // own_number. In the other applied rows the new ID comes from the box.
    std::uint32_t radioIdBefore;
    bool applied;
    // Compared only where applied is true, so the 0 in the Tier III row is never checked.
    std::uint32_t shown;
    std::uint32_t ownNumberAfter;
    std::uint32_t radioIdAfter;
    bool changed;
};

TEST(RadioIdNumberingTest, IncrementEdgeCases)
{
    // No row yields this value as a new number, so an unwanted write to own_number shows up as a
    // mismatch.
    constexpr std::uint32_t kOwnBefore = 11111111u;
    // Gaps inside a plan are skipped as well as its end: 32842549 is b 42, c 549, the last c
    // allowed there, so the next number is b 43, c 200, which is 32843200.
    const IncrementCase cases[] = {
        {"mpt2 wraps after the last", 18, 2, 0, 1, u"327605089", true, 5, true, 200200120u, 200200120u, 200200120u, true},
        {"mpt2 invalid moves to the next valid", 18, 2, 0, 1, u"200200119", false, 5, true, 200200120u, 200200120u, 200200120u, true},
        {"mpt3 wraps beyond 2^31", 20, 2, 1, 1, u"3276050899", true, 5, true, 2002001200u, 2002001200u, 2002001200u, true},
        {"regional next is b=30", 18, 11, 0, 1, u"57029999", true, 5, true, 57030000u, 57030000u, 57030000u, true},
        {"regional skips b 31..89", 18, 11, 0, 1, u"57030019", true, 5, true, 57090000u, 57090000u, 57090000u, true},
        {"other plan skips c 550..899 at b 42", 20, 0, 0, 1, u"32842549", true, 5, true, 32843200u, 32843200u, 32843200u, true},
        {"below the range wraps to its start", 18, 4, 0, 1, u"0", true, 5, true, 32820200u, 32820200u, 32820200u, true},
        {"PDT radio on DMR protocol: radio ID by one", 18, 2, 0, 0, u"200200120", true, 77, true, 200200121u, 200200121u, 78u, true},
        {"PDT radio on DMR protocol: radio ID wraps to 1", 18, 2, 0, 0, u"200200120", true, 16776415u, true, 200200121u, 200200121u, 1u, true},
        {"DMR ID wraps to 1 past the default bound", 2, 0, 0, 0, u"16776415", true, 5, true, 1u, kOwnBefore, 1u, true},
        {"DMR Air allows up to 2^24-1", 4, 4, 0, 0, u"16776415", true, 5, true, 16776416u, kOwnBefore, 16776416u, true},
        {"DMR Flat bound", 2, 3, 0, 0, u"9999999", true, 5, true, 1u, kOwnBefore, 1u, true},
        {"zero becomes 1", 4, 0, 0, 0, u"0", false, 5, true, 1u, kOwnBefore, 1u, true},
        {"blanks around the text", 4, 0, 0, 0, u"  41 ", true, 5, true, 42u, kOwnBefore, 42u, true},
        {"unchanged number changes nothing", 2, 0, 0, 0, u"5", false, 5, true, 5u, kOwnBefore, 5u, false},
        {"Tier III has no numbering", 50, 0, 0, 0, u"123", true, 5, false, 0u, kOwnBefore, 5u, false},
    };
    for (const IncrementCase& c : cases) {
        SCOPED_TRACE(c.name);
        PDT_DIAL_MODE_DATA dial{};
        dial.own_number = kOwnBefore;
        dial.dial_mode = c.dialMode;
        DIGITAL_SIGNAL_DATA digital{};
        digital.radioId = c.radioIdBefore;
        digital.digitalProtocol = c.protocol;
        const RADIO_ID_STEP_DATA step = IncrementRadioIdRecords(c.box, c.addOne, c.subType, c.flag, dial, digital);
        EXPECT_EQ(step.applied, c.applied);
        if (c.applied)
            EXPECT_EQ(step.shown, c.shown);
        EXPECT_EQ(dial.own_number, c.ownNumberAfter);
        EXPECT_EQ(digital.radioId, c.radioIdAfter);
        EXPECT_EQ(step.changed, c.changed);
        if (c.applied && (c.subType == 18 || c.subType == 20))
            EXPECT_TRUE(ValidateRadioId(step.shown, c.dialMode, c.flag));
    }
}

TEST(RadioIdNumberingTest, EveryWrapRangeStartsAndEndsValid)
{
    const std::pair<std::uint8_t, std::uint8_t> plans[] = {{2, 0}, {2, 1}, {11, 0}, {0, 0}, {4, 0}};
    for (const auto& [mode, flag] : plans) {
        SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(flag));
        const RADIO_ID_RANGE_DATA range = RadioIdWrapRange(mode, flag);
        EXPECT_TRUE(ValidateRadioId(range.first, mode, flag));
        EXPECT_TRUE(ValidateRadioId(range.last, mode, flag));
        // Pins last as the real upper end: in mode 2 with flag 0 it would be 327605089, and
        // 327605090 must fail.
        EXPECT_FALSE(ValidateRadioId(range.last + 1, mode, flag));
    }
}

// Leading blanks are skipped and reading stops at the first character that is no digit. Text
// without leading digits gives 0, so a caller cannot tell it from a typed zero.
TEST(RadioIdNumberingTest, ParseReadsLeadingDigits)
{
    EXPECT_EQ(ParseRadioIdText(u""), 0u);
    EXPECT_EQ(ParseRadioIdText(u"  123abc"), 123u);
    // The largest 32-bit value must survive, so the sum cannot pass through a signed 32-bit
    // integer.
    EXPECT_EQ(ParseRadioIdText(u"4294967295"), 4294967295u);
    EXPECT_EQ(ParseRadioIdText(u"x5"), 0u);
}

} // namespace
