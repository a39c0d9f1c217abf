// The fixed-width UTF-16 fields, hexadecimal texts and IPv4 texts of
// FixedText.h, HexText.h and Ipv4Text.h.
#include "common/FixedText.h"
#include "common/HexText.h"
#include "common/Ipv4Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fixed_text::End;
using fixed_text::Pad;

// The value of a free unit. The pad rules that leave units free write it behind the text, and
// End::ZeroOrFree stops at it, while End::Zero takes it for an ordinary unit of the text.
constexpr char16_t F = 0xFFFF;

// ---- Fixed-width fields ----

TEST(FixedTextTest, EachEndRuleStopsWhereItSays)
{
    struct Case
    {
        const char* name;
        std::vector<char16_t> field;
        std::u16string zero;       // End::Zero
        std::u16string zeroOrFree; // End::ZeroOrFree
    };
    // Both rules read the same field, so a row shows where they part. For {A, 0xFFFF, 0, B}
    // End::Zero stops at index 2 and keeps the 0xFFFF as text, whereas End::ZeroOrFree stops at
    // index 1 and gives just "A". Whichever mark comes first wins, and units behind it are
    // ignored.
    const Case cases[] = {
        {"end mark 0", {u'A', u'B', 0, u'C'}, u"AB", u"AB"},
        {"never written 0xFFFF", {u'A', F, F, F}, u"A\uFFFF\uFFFF\uFFFF", u"A"},
        {"0xFFFF before a 0", {u'A', F, 0, u'B'}, u"A\uFFFF", u"A"},
        {"full field, no end mark", {u'W', u'X', u'Y', u'Z'}, u"WXYZ", u"WXYZ"},
        {"empty by 0", {0, u'A', u'B', u'C'}, u"", u""},
        {"empty by 0xFFFF", {F, u'A', 0, u'C'}, u"\uFFFF\u0041", u""},
        {"non-ASCII units", {0x4E2D, 0x6587, 0, F}, u"\u4E2D\u6587", u"\u4E2D\u6587"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field size is the only bound when no end mark is present: W, X, Y, Z fill all four
        // units, so the view has to stop by count.
        EXPECT_EQ(fixed_text::View(c.field.data(), c.field.size(), End::Zero), c.zero);
        EXPECT_EQ(fixed_text::View(c.field.data(), c.field.size(), End::ZeroOrFree), c.zeroOrFree);
    }
    // A reader given fewer units than the field holds never looks past them.
    const char16_t name[5] = {u'A', u'B', u'C', u'D', u'E'};
    EXPECT_EQ(fixed_text::View(name, 4, End::ZeroOrFree), u"ABCD");
    // The array form takes the width from the array type, so all five units are read although none
    // of them is an end mark.
    EXPECT_EQ(fixed_text::Text(name, End::Zero), u"ABCDE");
}

TEST(FixedTextTest, LittleEndianBytesReadTheSameWhateverTheHost)
{
    // Four units, low byte first: 41 00 is 'A', 2D 4E is 0x4E2D, FF FF is a free unit and 42 00 is
    // 'B'. There is no zero unit, so End::Zero runs to the end of the bytes and returns the 0xFFFF
    // and the 'B' too.
    const std::uint8_t bytes[] = {'A', 0, 0x2D, 0x4E, 0xFF, 0xFF, 'B', 0};
    EXPECT_EQ(fixed_text::FromLeBytes(bytes, sizeof bytes, End::ZeroOrFree), u"A\u4E2D");
    EXPECT_EQ(fixed_text::FromLeBytes(bytes, sizeof bytes, End::Zero), u"A\u4E2D\uFFFFB");
    // An odd last byte is no unit.
    EXPECT_EQ(fixed_text::FromLeBytes(bytes, 3, End::Zero), u"A");
    EXPECT_EQ(fixed_text::FromLeBytes(bytes, 0, End::Zero), u"");
}

TEST(FixedTextTest, EachPadRuleFillsWhatFollowsTheText)
{
    // It differs from both fill values, 0 and 0xFFFF, so a unit that Write failed to fill stands
    // out in the comparison.
    constexpr char16_t O = 0x7777; // what the field held before
    struct Case
    {
        const char* name;
        std::u16string text;
        Pad pad;
        std::size_t maxUnits;
        std::vector<char16_t> field; // 5 units after the write
    };
    // The text is cut to the smaller of maxUnits and the field width, and a mark is written only
    // if a unit is left for it. "ABCDEFG" with limit 4 in 5 units gives ABCD and a 0; with limit 5
    // the text takes the last unit and no mark follows; limit 9 is held to the 5 units of the
    // field.
    const Case cases[] = {
        {"mark, then free", u"AB", Pad::MarkThenFree, 4, {u'A', u'B', 0, F, F}},
        {"zeros", u"AB", Pad::Zeros, 4, {u'A', u'B', 0, 0, 0}},
        {"free, no mark", u"AB", Pad::Free, 4, {u'A', u'B', F, F, F}},
        {"cut to the limit, mark kept", u"ABCDEFG", Pad::MarkThenFree, 4, {u'A', u'B', u'C', u'D', 0}},
        {"field filled, no room for a mark", u"ABCDEFG", Pad::MarkThenFree, 5, {u'A', u'B', u'C', u'D', u'E'}},
        {"limit above the field", u"ABCDEFG", Pad::Zeros, 9, {u'A', u'B', u'C', u'D', u'E'}},
        {"empty text", u"", Pad::MarkThenFree, 4, {0, F, F, F, F}},
        {"empty text, zeros", u"", Pad::Zeros, 4, {0, 0, 0, 0, 0}},
        {"a shorter text leaves nothing of the longer one", u"A", Pad::MarkThenFree, 4, {u'A', 0, F, F, F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char16_t> field(6, O); // one guard unit behind the 5-unit field
        fixed_text::Write(field.data(), 5, c.text, c.pad, c.maxUnits);
        EXPECT_EQ(std::vector<char16_t>(field.begin(), field.begin() + 5), c.field);
        EXPECT_EQ(field[5], O) << "wrote past the field";
    }
    // The array form keeps room for the end mark.
    char16_t name[4] = {O, O, O, O};
    fixed_text::Write(name, u"WXYZ", Pad::MarkThenFree);
    // The explicit length 4 makes the end mark part of the comparison; a view made from the plain
    // literal would stop in front of the 0 and compare three units.
    EXPECT_EQ(std::u16string_view(name, 4), std::u16string_view(u"WXY\0", 4));
    // A written text reads back under the rule of its padding.
    char16_t freeField[6];
    // The array starts uninitialised, so the read below also relies on Write filling the four
    // units behind "Hi". Pad::Free leaves no 0, which is why the text has to be read with
    // End::ZeroOrFree: End::Zero would return the free units as text.
    fixed_text::Write(freeField, u"Hi", Pad::Free, 6);
    EXPECT_EQ(fixed_text::Text(freeField, End::ZeroOrFree), u"Hi");
}

// ---- Hexadecimal texts ----

// A store of a text left as it was changes no unit (whatever stands behind
// its end); a changed text, a shorter one too, leaves nothing of the old one.
TEST(FixedTextTest, AWriteOfTheSameTextChangesNoUnit)
{
    constexpr char16_t O = 0x7777;
    struct Case
    {
        const char* name;
        std::vector<char16_t> field;  // 5 units before
        std::u16string text;
        bool written;
        std::vector<char16_t> after;
    };
    // The comparison covers the text up to its end, where either 0 or 0xFFFF counts as the end, so
    // the O units behind it survive. Once the text differs, the whole tail is refilled: "ABC" over
    // {A, 0, O, O, O} gives A, B, C, 0, 0xFFFF. The limit is applied before comparing, so "ABCDEF"
    // cut to 4 equals the stored ABCD and nothing is written.
    const Case cases[] = {
        {"same text, other units behind", {u'A', u'B', 0, O, O}, u"AB", false, {u'A', u'B', 0, O, O}},
        {"same text, ended by a free unit", {u'A', u'B', F, O, O}, u"AB", false, {u'A', u'B', F, O, O}},
        {"a shorter text", {u'L', u'i', u's', u't', 0}, u"L", true, {u'L', 0, F, F, F}},
        {"a longer text", {u'A', 0, O, O, O}, u"ABC", true, {u'A', u'B', u'C', 0, F}},
        {"the same text once cut to the limit", {u'A', u'B', u'C', u'D', 0}, u"ABCDEF", false,
         {u'A', u'B', u'C', u'D', 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char16_t> field = c.field;
        // The result says whether the field was written. The field is compared as well, so a wrong
        // result and a wrong write are caught separately.
        EXPECT_EQ(fixed_text::WriteChanged(field.data(), field.size(), c.text, Pad::MarkThenFree, 4), c.written);
        EXPECT_EQ(field, c.after);
    }
}

TEST(HexTextTest, DigitValues)
{
    struct Case
    {
        char16_t c;
        int value;
    };
    // The refused characters are the direct neighbours of the valid ranges: '/' and ':' around 0
    // to 9, '@' and 'G' around A to F, '`' and 'g' around a to f. A range test that is off by one
    // fails here.
    const Case cases[] = {{u'0', 0},  {u'9', 9},  {u'A', 10}, {u'F', 15}, {u'a', 10}, {u'f', 15},
                          {u'G', -1}, {u'g', -1}, {u'/', -1}, {u':', -1}, {u'@', -1}, {u'`', -1},
                          {u' ', -1}, {0, -1},    {0xFF10, -1} /* full-width 0 */};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(hex_text::DigitValue(c.c), c.value);
        EXPECT_EQ(hex_text::IsDigit(c.c), c.value >= 0);
    }
    // A narrow text reads alike; a byte above 0x7F is no digit.
    EXPECT_EQ(hex_text::DigitValue('b'), 11);
    // 0xC1 is negative where char is signed, and its low seven bits are 0x41, the letter 'A'.
    // Neither sign extension nor dropping the top bit may turn it into a digit.
    EXPECT_EQ(hex_text::DigitValue(static_cast<char>(0xC1)), -1);
}

TEST(HexTextTest, NumbersStopAtTheFirstOtherCharacter)
{
    struct Case
    {
        const char* name;
        std::u16string_view text;
        std::size_t from;
        std::uint64_t limit;
        std::optional<std::uint64_t> value;
        std::size_t at; // where the reading stopped
    };
    constexpr std::uint64_t kAny = ~std::uint64_t{0};
    // The limit bounds the value, not the number of digits: 22 digits with leading zeros still
    // give 1 under limit 0xFF. A digit that would pass the limit is not consumed. "100000000"
    // under 0xFFFFFFFF stands at 0x10000000 after eight digits, the ninth would exceed the limit,
    // so reading ends at index 8 without a value. The 17-digit row stops at 16 in the same way,
    // before 64 bits could overflow.
    const Case cases[] = {
        {"digits of both cases", u"1aF", 0, kAny, 0x1AF, 3},
        {"stops at another character", u"ff,12", 0, kAny, 0xFF, 2},
        {"from an offset", u"0x7fff ", 2, kAny, 0x7FFF, 6},
        {"empty text", u"", 0, kAny, std::nullopt, 0},
        {"no digit", u"xyz", 0, kAny, std::nullopt, 0},
        {"offset at the end", u"12", 2, kAny, std::nullopt, 2},
        {"invalid digit first", u"G1", 0, kAny, std::nullopt, 0},
        {"exactly the limit", u"FFFFFFFF", 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 8},
        {"over the limit", u"100000000", 0, 0xFFFFFFFFu, std::nullopt, 8},
        {"64 bits", u"FFFFFFFFFFFFFFFF", 0, kAny, kAny, 16},
        {"overlong for 64 bits", u"10000000000000000", 0, kAny, std::nullopt, 16},
        {"leading zeros cost nothing", u"0000000000000000000001", 0, 0xFF, 1, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes in as the offset to start from and comes back as the index of the first character
        // not consumed, also when no value is returned.
        std::size_t at = c.from;
        EXPECT_EQ(hex_text::ReadNumber(c.text, at, c.limit), c.value);
        EXPECT_EQ(at, c.at);
    }
    std::size_t at = 0;
    EXPECT_EQ(hex_text::ReadNumber(std::string_view("2A,"), at), 0x2Au);
    EXPECT_EQ(at, 2u);
}

TEST(HexTextTest, BytesArePairsUpToTheFirstBadPair)
{
    struct Case
    {
        const char* name;
        std::u16string_view text;
        std::size_t size;
        std::vector<std::uint8_t> bytes;
    };
    // A byte is stored only when both digits of its pair are good. In "12G456" the pair G4 ends
    // the reading, and the valid 56 behind it is not picked up.
    const Case cases[] = {
        {"whole pairs", u"00A1ff7E", 8, {0x00, 0xA1, 0xFF, 0x7E}},
        {"odd last digit ignored", u"12345", 8, {0x12, 0x34}},
        {"a bad digit ends at its pair", u"12G456", 8, {0x12}},
        {"bad second digit", u"1234x6", 8, {0x12, 0x34}},
        {"empty", u"", 8, {}},
        {"no room for more", u"0102030405", 3, {0x01, 0x02, 0x03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out(c.size + 1, 0xEE);
        const std::size_t n = hex_text::ReadBytes(c.text, out.data(), c.size);
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n)), c.bytes);
        // With a full buffer out[n] is the extra byte itself; with fewer bytes it is the next free
        // one, so this also shows that half a pair leaves no trace.
        EXPECT_EQ(out[n], 0xEE) << "wrote past what it counted";
        EXPECT_EQ(out[c.size], 0xEE) << "wrote past the buffer";
    }
}

// ---- IPv4 texts ----

TEST(Ipv4TextTest, EachReadingTakesWhatItSays)
{
    using ipv4_text::Reading;
    constexpr Reading S = Reading::Strict;
    constexpr Reading Z = Reading::BlankFieldsAsZero;
    struct Case
    {
        std::u16string_view text;
        Reading reading;
        std::optional<std::uint32_t> address;
    };
    const Case cases[] = {
        // Strict: four fields of 0..255 and nothing else but blanks around.
        {u"192.168.1.200", S, 0xC0A801C8u},
        {u"0.0.0.0", S, 0u},
        {u"255.255.255.255", S, 0xFFFFFFFFu},
        {u"  10.0.0.1\t", S, 0x0A000001u},        // blanks around the text
        {u"\u300010.0.0.1\u3000", S, 0x0A000001u}, // ideographic spaces too
        {u"010.001.000.009", S, 0x0A010009u},      // leading zeros read as decimal
        {u"256.1.1.1", S, std::nullopt},
        {u"1.2.3.999", S, std::nullopt},
        {u"1.2.3", S, std::nullopt},
        {u"1.2.3.4.5", S, std::nullopt},
        {u"1.2.3.4.", S, std::nullopt},
        {u"1..3.4", S, std::nullopt},
        {u".1.2.3", S, std::nullopt},
        {u"1. 2.3.4", S, std::nullopt}, // no blanks inside
        {u"0001.2.3.4", S, std::nullopt},
        {u"a.b.c.d", S, std::nullopt},
        {u"-1.2.3.4", S, std::nullopt},
        {u"+1.2.3.4", S, std::nullopt},
        {u"0x1.2.3.4", S, std::nullopt},
        {u"", S, std::nullopt},
        // Blank fields as zero: what the radio's IP page takes.
        {u"192.168.1.100", Z, 0xC0A80164u},
        {u"", Z, 0u},
        {u"...", Z, 0u},
        {u"10..3.", Z, 0x0A000300u},
        {u"10", Z, 0x0A000000u},
        {u" 1 0 . 2 . 3 . 4 ", Z, 0x0A020304u}, // spaces anywhere
        {u"010.2.3.4", Z, 0x0A020304u},
        {u"256.1.1.1", Z, std::nullopt},
        {u"1.2.3.4.5", Z, std::nullopt},
        {u"1.2.3.4.", Z, std::nullopt},
        {u"1.a.3.4", Z, std::nullopt},
        {u"0001.2.3.4", Z, std::nullopt},
        {u"1.2.3.4\t", Z, std::nullopt}, // only spaces are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + (c.reading == S ? " strict" : " blank as 0"));
        EXPECT_EQ(ipv4_text::Parse(c.text, c.reading), c.address);
    }
}

TEST(Ipv4TextTest, TextIsTheFieldsInDecimalFirstFieldHigh)
{
    EXPECT_EQ(ipv4_text::Text(0xC0A801C8u), u"192.168.1.200");
    EXPECT_EQ(ipv4_text::Text(0u), u"0.0.0.0");
    EXPECT_EQ(ipv4_text::Text(0xFFFFFFFFu), u"255.255.255.255");
    EXPECT_EQ(ipv4_text::Text(0x0A000009u), u"10.0.0.9");
    // Writing and reading back must agree for addresses with the top bit set too: 0xFE80A00B is
    // 254.128.160.11.
    for (std::uint32_t address : {0x01020304u, 0x7F000001u, 0xFE80A00Bu})
        EXPECT_EQ(ipv4_text::Parse(ipv4_text::Text(address)), address);
}

} // namespace
