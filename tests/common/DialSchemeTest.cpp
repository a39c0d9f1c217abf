/*
 * Checks how fleet scheme codes such as 123 turn into lists of dial numbers, and how those lists
 * are searched. A code and a kind, "0s" or "0g", go into the table lookup, the row text that comes
 * back goes through the range parser, and the resulting list of 16-bit numbers is compared with
 * one built by hand. The list searches are tested on small lists of their own. A second rule,
 * written out in ExpectedNumbers, is held against the numeric rows, so a slip in the text table
 * and one in the numbers show up separately.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "common/DialScheme.h"
#include "common/UfApp.h"

namespace {

using NumberList = CDialScheme::NumberList;

// Builds the numbers from `from` to `to`, both included. The counter is an int, so an upper end of
// 65535 does not wrap, and a falling range gives an empty list.
NumberList Range(int from, int to, int step = 1)
{
    NumberList list;
    for (int n = from; n <= to; n += step)
        list.push_back(static_cast<std::uint16_t>(n));
    return list;
}

// Appends the parts in the order given and neither sorts nor removes duplicates, so an expected
// list must be written in the order the parser yields it.
NumberList Join(std::initializer_list<NumberList> parts)
{
    NumberList list;
    for (const NumberList& part : parts)
        list.insert(list.end(), part.begin(), part.end());
    return list;
}

NumberList Parse(const std::u16string& text)
{
    // The seeded 9999 lies outside the results these tests expect, so a parse that appended to the
    // list instead of replacing it would fail the comparisons.
    NumberList list{9999};  // the parse empties the list first
    CDialScheme::ParseRangeList(text, list);
    return list;
}

// Narrows unit by unit, which is enough for the ASCII keys and rows used here and lets a failed
// check print readable text. Characters above 127 would not survive it.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The rows the table's rule gives, both kinds, for schemes that exercise
// each field's condition.
TEST(DialSchemeTest, TableRowsFollowTheRule)
{
    struct CASE_DATA
    {
        const char16_t* key;
        const char16_t* single;   // kind "0s"
        const char16_t* group;    // kind "0g"
    };
    // For 222 the parts are 2, 2 and 2. The first field is 20-23 for a group and the even numbers
    // e20-22 for a single, the two middle fields stay empty because neighbouring parts are equal,
    // and the last starts at 20 + 6 * 2 = 32. Part 1 gives the bare e20, as the even range would
    // hold one number.
    const CASE_DATA cases[] = {
        {u"000", u",,,20-79", u",,,20-79"},
        {u"001", u",,20-22,26-79", u",,20-22,26-79"},
        {u"111", u"e20,,,26-79", u"20-21,,,26-79"},
        {u"122", u"e20,22-23,,32-79", u"20-21,22-23,,32-79"},
        {u"222", u"e20-22,,,32-79", u"20-23,,,32-79"},
        {u"0910", u",20-37,47-49,", u",20-37,47-49,"},
        {u"010", u",20-39,,", u",20-39,,"},
        {u"0010", u",,20-49,", u",,20-49,"},
        {u"10", u"e20-38,,,", u"20-39,,,"},
        {u"910", u"e20-36,38-39,,", u"20-37,38-39,,"},
        {u"123", u"e20,22-23,26-28,38-79", u"20-21,22-23,26-28,38-79"},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(Narrow(c.key));
        EXPECT_EQ(Narrow(CDialScheme::GetDialSchemeTable(c.key, u"0s")), Narrow(c.single));
        EXPECT_EQ(Narrow(CDialScheme::GetDialSchemeTable(c.key, u"0g")), Narrow(c.group));
    }
}

TEST(DialSchemeTest, KeysOutsideTheTableAndUnknownKindsGiveNothing)
{
    // The refused keys include falling parts such as 321, codes that go on after a leading 10 such
    // as 1010, and two-digit codes such as 11 in which neither part is 10.
    for (const char16_t* key : {u"", u"100", u"1010", u"321", u"1000", u"1011", u"00", u"0 00", u"11", u"abc"}) {
        SCOPED_TRACE(Narrow(key));
        EXPECT_EQ(CDialScheme::GetDialSchemeTable(key, u"0s"), u"");
        EXPECT_EQ(CDialScheme::GetDialSchemeTable(key, u"0g"), u"");
    }
    EXPECT_EQ(CDialScheme::GetDialSchemeTable(u"111", u"0x"), u"");
    EXPECT_EQ(CDialScheme::GetDialSchemeTable(u"111", u""), u"");
}

TEST(DialSchemeTest, EverySchemeHasOneRowAndItsListsStayWithinTwentyToSeventyNine)
{
    int rows = 0;
    for (int a = 0; a <= 10; ++a) {
        // Starting each inner loop at the outer value yields the non-falling triples of 0 to 10,
        // which number 13 * 12 * 11 / 6 = 286.
        for (int b = a; b <= 10; ++b) {
            for (int c = b; c <= 10; ++c) {
                std::u16string key;
                auto number = [](int n) {
                    const std::string text = std::to_string(n);
                    return std::u16string(text.begin(), text.end());
                };
                // Once a part is 10 the later ones can only be 10 too, so leaving them out loses
                // nothing: 9, 10, 10 becomes 910 and 10, 10, 10 becomes 10.
                key = a == 10 ? number(a) : b == 10 ? number(a) + number(b) : number(a) + number(b) + number(c);
                SCOPED_TRACE(Narrow(key));
                const NumberList single = Parse(CDialScheme::GetDialSchemeTable(key, u"0s"));
                const NumberList group = Parse(CDialScheme::GetDialSchemeTable(key, u"0g"));
                ASSERT_FALSE(group.empty());
                for (const NumberList* list : {&single, &group}) {
                    // The strict rise from entry to entry also proves that the fields of a row
                    // neither overlap nor repeat a number.
                    for (std::size_t i = 0; i < list->size(); ++i) {
                        EXPECT_GE((*list)[i], 20);
                        EXPECT_LE((*list)[i], 79);
                        if (i > 0)
                            EXPECT_LT((*list)[i - 1], (*list)[i]);
                    }
                }
                ++rows;
            }
        }
    }
    EXPECT_EQ(rows, 286);
}

TEST(DialSchemeTest, ListsOfTheTellingSchemes)
{
    const NumberList s111 = Parse(CDialScheme::GetDialSchemeTable(u"111", u"0s"));
    // One number plus the 54 from 26 to 79 makes the 55 checked next; the group list has 21 as
    // well and so 56.
    EXPECT_EQ(s111, Join({{20}, Range(26, 79)}));
    EXPECT_EQ(s111.size(), 55u);
    const NumberList g111 = Parse(CDialScheme::GetDialSchemeTable(u"111", u"0g"));
    EXPECT_EQ(g111, Join({{20, 21}, Range(26, 79)}));
    EXPECT_EQ(g111.size(), 56u);

    EXPECT_EQ(Parse(CDialScheme::GetDialSchemeTable(u"222", u"0s")), Join({{20, 22}, Range(32, 79)}));

    const NumberList s10 = Parse(CDialScheme::GetDialSchemeTable(u"10", u"0s"));
    // The e prefix keeps the even numbers, so e20-38 yields ten entries where the group row 20-39
    // yields twenty.
    EXPECT_EQ(s10, Range(20, 38, 2));
    EXPECT_EQ(s10.size(), 10u);
    EXPECT_EQ(Parse(CDialScheme::GetDialSchemeTable(u"10", u"0g")), Range(20, 39));

    EXPECT_EQ(Parse(CDialScheme::GetDialSchemeTable(u"000", u"0s")), Range(20, 79));
    EXPECT_EQ(Parse(CDialScheme::GetDialSchemeTable(u"000", u"0g")), Range(20, 79));
}

TEST(DialSchemeTest, ParseRangeListItems)
{
    struct CASE_DATA
    {
        const char16_t* text;
        NumberList expected;
    };
    const CASE_DATA cases[] = {
        {u"", {}},
        {u",,,", {}},
        {u"e21-26", {22, 24, 26}},
        {u"e21", {21}},               // a single number after e is taken as it is
        {u"21", {}},                  // a single number without e adds nothing
        {u"5-3", {}},                 // a falling range adds nothing
        {u"e9-7", {}},
        {u"3-5,e10-12,7-7", {3, 4, 5, 10, 12, 7}},
        {u"x-y,1-,-2,e,3--4,1-2", {1, 2}},
        {u" 4-5 , e6 ", {4, 5, 6}},
        {u"65534-99999999", {65534, 65535}},  // numbers are held at 65535
        {u"e65533-70000", {65534}},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(Parse(c.text), c.expected);
    }
}

TEST(DialSchemeTest, ParseRangeListBoundsEveryRangeToSixteenBits)
{
    // The upper end is 2 to the power 32, which would wrap to 0 in 32 bits. Expecting 65536
    // entries shows it is held at 65535 instead, and that the loop ends there although a 16-bit
    // counter could not step past that value.
    const NumberList list = Parse(u"0-4294967296");
    ASSERT_EQ(list.size(), 65536u);
    EXPECT_EQ(list.front(), 0);
    EXPECT_EQ(list.back(), 65535);
}

TEST(DialSchemeTest, WordListContainsStopsAtTheFirstZero)
{
    // The zero acts as an end mark: 30 stands behind it and is not found, and 0 itself does not
    // count as an entry. The last check adds 65536 to 20, which would match if the value were cut
    // to 16 bits.
    const NumberList list{20, 22, 0, 30};
    EXPECT_TRUE(CDialScheme::WordListContains(20, list));
    EXPECT_TRUE(CDialScheme::WordListContains(22, list));
    EXPECT_FALSE(CDialScheme::WordListContains(30, list));
    EXPECT_FALSE(CDialScheme::WordListContains(21, list));
    EXPECT_FALSE(CDialScheme::WordListContains(0, list));
    EXPECT_FALSE(CDialScheme::WordListContains(20, {}));
    EXPECT_FALSE(CDialScheme::WordListContains(20 + 65536, list));
}

TEST(DialSchemeTest, WordListFloor)
{
    const NumberList list = Join({{20, 22}, Range(32, 79)});
    struct CASE_DATA
    {
        int value;
        int expected;
    };
    // A value equal to an inner entry gives the entry before it, since a pair encloses its upper
    // end: 22 gives 20 and 33 gives 32. Values at or beyond the ends give the end entries, so 10
    // gives 20 and 79 gives 79.
    const CASE_DATA cases[] = {
        {25, 22}, {10, 20}, {90, 79}, {22, 20}, {20, 20}, {79, 79}, {31, 22}, {33, 32}, {-5, 20},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CDialScheme::WordListFloor(c.value, list), c.expected);
    }
    EXPECT_EQ(CDialScheme::WordListFloor(50, {40}), 40);
    // Not sorted: the lower entry of the first pair that encloses the value.
    EXPECT_EQ(CDialScheme::WordListFloor(45, {30, 50, 20, 60}), 30);
    EXPECT_EQ(CDialScheme::WordListFloor(55, {30, 50, 20, 60}), 20);
    // An empty list gives 0 rather than reading past it.
    EXPECT_EQ(CDialScheme::WordListFloor(25, {}), 0);
}

TEST(DialSchemeTest, WordListLastNonZero)
{
    struct CASE_DATA
    {
        NumberList list;
        int expected;
    };
    // The results fit a scan that begins at the second entry and gives the entry before the first
    // zero it meets. In {0, 5, 0, 6, 0} the zero at index 2 gives 5, not 6, and a leading zero
    // does not end the scan.
    const CASE_DATA cases[] = {
        {{}, -1},
        {{0}, 0},
        {{7}, 7},
        {{20, 21, 0, 0}, 21},
        {{0, 0}, 0},
        {{20, 21, 22}, 22},
        {{0, 5, 0, 6, 0}, 5},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CDialScheme::WordListLastNonZero(cases[i].list), cases[i].expected);
    }
}

TEST(DialSchemeTest, ReachedThroughTheHelperObject)
{
    NumberList list;
    g_UfApp.ParseRangeList(g_UfApp.GetDialSchemeTable(u"111", u"0g"), list);
    EXPECT_EQ(list.size(), 56u);
    EXPECT_TRUE(g_UfApp.WordListContains(26, list));
    // The list holds 20, 21 and then 26 upward, so 24 falls in the gap and gives its lower edge.
    EXPECT_EQ(g_UfApp.WordListFloor(24, list), 21);
    EXPECT_EQ(g_UfApp.WordListLastNonZero(list), 79);
}

} // namespace

namespace {

// The numbers of a row by the fleet-unit rule, worked out from the three
// parts independently of the text table: ranges 1 and 2 for large fleets,
// then medium, small and smallest fleets.
std::vector<int> ExpectedNumbers(int l, int m, int s)
{
    // A range is packed as first * 100 + last, so 2022 means 20 to 22. A 0 that stays in place
    // means the row has no such range.
    std::vector<int> n(5, 0);
    if (l >= 1) {
        // For l = 1 the formula would give 2020, a range of one number, so the row holds plain 20.
        // For l = 3 it gives 2024, beside 2025 in the second range.
        n[0] = l == 1 ? 20 : 2018 + 2 * l;
        n[1] = 2019 + 2 * l;
    }
    // Equal neighbouring parts leave no numbers between them, hence the inequality. With l = 3 and
    // m = 10 this gives 26 * 100 + 39 = 2639.
    if (l <= 9 && m != l)
        n[2] = (20 + 2 * l) * 100 + (19 + 2 * m);
    if (l <= 9 && m <= 9 && s != m)
        n[3] = (20 + 3 * m) * 100 + (19 + 3 * s);
    if (l <= 9 && m <= 9 && s <= 9)
        n[4] = (20 + 6 * s) * 100 + 79;
    return n;
}

} // namespace

TEST(DialSchemeTest, NumberRowsFollowTheFleetUnitRuleInNestedOrder)
{
    const auto& rows = CDialScheme::NumberRows();
    ASSERT_EQ(rows.size(), 286u);
    std::size_t i = 0;
    for (int l = 0; l <= 10; ++l) {
        for (int m = l; m <= 10; ++m) {
            for (int s = m; s <= 10; ++s) {
                // Codes stop after the first part that is 10.
                std::u16string key;
                const std::string ls = std::to_string(l), ms = std::to_string(m), ss = std::to_string(s);
                if (l == 10)
                    key = std::u16string(ls.begin(), ls.end());
                else if (m == 10)
                    key = std::u16string(ls.begin(), ls.end()) + std::u16string(ms.begin(), ms.end());
                else
                    key = std::u16string(ls.begin(), ls.end()) + std::u16string(ms.begin(), ms.end())
                          + std::u16string(ss.begin(), ss.end());
                // Stops the test before a row past the end is read, should the table be shorter
                // than the nested loops.
                ASSERT_LT(i, rows.size());
                SCOPED_TRACE(Narrow(key));
                EXPECT_EQ(Narrow(rows[i].key), Narrow(key));
                const std::vector<int> expected = ExpectedNumbers(l, m, s);
                for (int f = 0; f < 5; ++f)
                    EXPECT_EQ(rows[i].ranges[f], expected[static_cast<std::size_t>(f)]) << "range " << f + 1;
                ++i;
            }
        }
    }
    EXPECT_EQ(i, rows.size());
}

TEST(DialSchemeTest, NumberRowTextsHoldTheTellingRows)
{
    const std::vector<std::u16string> texts = CDialScheme::NumberRowTexts();
    ASSERT_EQ(texts.size(), 286u);
    // A row text is the key and its five ranges joined by commas, with a 0 range written as
    // nothing. Key 000 therefore shows four empty fields before 2079.
    EXPECT_EQ(Narrow(texts.front()), "000,,,,,2079");
    EXPECT_EQ(Narrow(texts[1]), "001,,,,2022,2679");
    EXPECT_EQ(Narrow(texts.back()), "10,2038,2039,,,");
    for (const char* row : {"011,,,2021,,2679", "123,20,2021,2223,2628,3879", "310,2024,2025,2639,,",
                            "0010,,,,2049,", "910,2036,2037,3839,,"}) {
        bool found = false;
        for (const std::u16string& t : texts)
            found = found || Narrow(t) == row;
        EXPECT_TRUE(found) << row;
    }
}
