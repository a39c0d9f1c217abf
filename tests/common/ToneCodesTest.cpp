/*
 * Checks the conversions between stored code values and their texts: CTCSS and DCS tones,
 * signalling symbols, DTMF digits and packed dial digits. The tone conversions depend on the
 * decimal separator held in a CToneCodes object, so most tone tests set it explicitly; the other
 * conversions are called as static functions. Buffers are prefilled with 0x77 to show which bytes
 * a call wrote and which it left alone. The final test goes through the shared g_UfApp object and
 * has to put its separator back.
 */
#include "common/ToneCodes.h"

#include "common/UfApp.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <optional>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A new object takes its separator from the locale, so setting it here keeps the expected texts
// independent of the machine the tests run on.
CToneCodes WithSeparator(char16_t separator)
{
    CToneCodes codes;
    codes.SetToneDecimalSeparator(separator);
    return codes;
}

// ---- Tone codes ----

TEST(ToneCodes, CodeToText)
{
    struct Case { std::uint16_t code; char16_t separator; const char* text; };
    const Case cases[] = {
        {0xFFFF, u'.', ""},       {670, u'.', "67.0"},      {2541, u'.', "254.1"},
        {1000, u'.', "100.0"},    {0x8013, u'.', "D023N"},  {0xC1EC, u'.', "D754I"},
        {0x81EC, u'.', "D754N"},  {0x9E13, u'.', "D023N"},  // stray bits 9-13 are ignored
        {0xFE13, u'.', "D023I"},  {5, u'.', "5."},          {67, u'.', "67."},
        {12345, u'.', "123.4"},   {0, u'.', "0."},          {670, u',', "67,0"},
        {2541, u',', "254,1"},    {0x8013, u',', "D023N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " separator " << char(c.separator));
        EXPECT_EQ(WithSeparator(c.separator).ToneCodeToText(c.code), c.text);
    }
}

TEST(ToneCodes, ValidTextsGiveTheirCode)
{
    struct Case { const char* text; char16_t separator; std::uint16_t code; };
    // The separator is optional and the digits are taken together: "67.0" and "670" both give 670,
    // but "67." gives 67. That is what lets the short texts of small codes read back. A DCS text
    // without a final letter counts as N, and a blank text is valid and means no tone.
    const Case cases[] = {
        {"", u'.', 0xFFFF},       {"   ", u'.', 0xFFFF},     {"67.0", u'.', 670},
        {"254.1", u'.', 2541},    {"100.0", u'.', 1000},     {"D023N", u'.', 0x8013},
        {"D754I", u'.', 0xC1EC},  {"D754N", u'.', 0x81EC},   {"d023n", u'.', 0x8013},
        {"D023", u'.', 0x8013},   {"d754i", u'.', 0xC1EC},   {" 88.5 ", u'.', 885},
        {"670", u'.', 670},       {"67.", u'.', 67},         {"5.", u'.', 5},
        {"67,0", u',', 670},      {"254,1", u',', 2541},
        // Files and defaults carry ".", which stays readable under a "," locale.
        {"67.0", u',', 670},
        {"3276.7", u'.', 0x7FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' separator " << char(c.separator));
        // A start value that no row expects, so a call that returns true without storing a code
        // fails.
        std::uint16_t code = 0x1234;
        EXPECT_TRUE(WithSeparator(c.separator).ToneTextToCode(c.text, code));
        EXPECT_EQ(code, c.code);
    }
}

TEST(ToneCodes, InvalidTextsGiveNoTone)
{
    struct Case { const char* text; char16_t separator; };
    // "3276.8" would be 0x8000 and "6553.5" would be 0xFFFF, which already mean a DCS code and no
    // tone, so CTCSS texts end at "3276.7". D089N fails because 8 and 9 are not octal digits. A
    // comma is refused under "." although "." is accepted under a comma.
    const Case cases[] = {
        {"D", u'.'},       {"D0", u'.'},        {"D02", u'.'},      {"D0234", u'.'},
        {"D023X", u'.'},   {"D089N", u'.'},     {"D023NN", u'.'},   {"DD023", u'.'},
        {"67.0N", u'.'},   {"N", u'.'},         {"I", u'.'},        {"Off", u'.'},
        {"\xB9\xD8", u'.'},  // a GBK Chinese character
        {"67,0", u'.'},    {"67.00", u'.'},     {"6.7.0", u'.'},    {".5", u'.'},
        {"12345.6", u'.'}, {"123456", u'.'},    {"3276.8", u'.'},   {"6553.5", u'.'},
        {"-67.0", u'.'},   {"67 .0", u'.'},     {"(", u'.'},        {"67,0,", u','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' separator " << char(c.separator));
        std::uint16_t code = 0x1234;
        EXPECT_FALSE(WithSeparator(c.separator).ToneTextToCode(c.text, code));
        // A refused text still sets the code, to no tone, so the caller's earlier value does not
        // survive a failure.
        EXPECT_EQ(code, 0xFFFF);
    }
}

// Every text the tone conversion writes is read back to the same code, so a
// loaded file saves unchanged, under either separator.
TEST(ToneCodes, EveryWrittenTextReadsBack)
{
    for (char16_t separator : {u'.', u','}) {
        SCOPED_TRACE(testing::Message() << "separator " << char(separator));
        const CToneCodes codes = WithSeparator(separator);
        auto roundTrip = [&](std::uint16_t code) {
            std::uint16_t back = 0x1234;
            const std::string text = codes.ToneCodeToText(code);
            EXPECT_TRUE(codes.ToneTextToCode(text, back)) << text;
            EXPECT_EQ(back, code) << text;
        };
        for (std::uint16_t tone : CToneCodes::StandardCtcssTones())
            roundTrip(tone);
        for (std::uint16_t dcs : CToneCodes::StandardDcsCodes()) {
            // The standard list holds bare nine-bit codes; 0x8000 marks a normal DCS code and
            // 0xC000 an inverted one.
            roundTrip(static_cast<std::uint16_t>(0x8000 | dcs));
            roundTrip(static_cast<std::uint16_t>(0xC000 | dcs));
        }
        roundTrip(0xFFFF);
        // Every CTCSS value below 1000.0 Hz and every DCS code.
        for (unsigned code = 0; code < 10000; ++code)
            roundTrip(static_cast<std::uint16_t>(code));
        // 0x200 values cover all nine-bit codes, octal 000 to 777, and not just the standard ones.
        for (unsigned v = 0; v < 0x200; ++v) {
            roundTrip(static_cast<std::uint16_t>(0x8000 | v));
            roundTrip(static_cast<std::uint16_t>(0xC000 | v));
        }
        // Larger CTCSS values lose their last digit in the 5-character text,
        // but the text stays valid.
        for (unsigned code = 10000; code < 0x8000; code += 7) {
            std::uint16_t back = 0;
            EXPECT_TRUE(codes.ToneTextToCode(codes.ToneCodeToText(static_cast<std::uint16_t>(code)), back));
            // 12345 is written as "123.4" and read back as 1234, which is the code without its
            // last digit.
            EXPECT_EQ(back, code / 10);
        }
    }
}

TEST(ToneCodes, ComboTextsListTonesInOrder)
{
    const CToneCodes dot = WithSeparator(u'.');
    const std::vector<std::string> ctcss = dot.ToneComboTexts(0);
    ASSERT_EQ(ctcss.size(), 51u);
    EXPECT_EQ(ctcss.front(), "67.0");
    EXPECT_EQ(ctcss[1], "69.3");
    EXPECT_EQ(ctcss[12], "100.0");
    EXPECT_EQ(ctcss.back(), "254.1");
    // Arguments 0 and 1 both give the CTCSS tones alone; 9 adds the DCS codes behind them.
    EXPECT_EQ(dot.ToneComboTexts(1), ctcss);

    const std::vector<std::string> all = dot.ToneComboTexts(9);
    ASSERT_EQ(all.size(), 51u + 166u);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 51), ctcss);
    EXPECT_EQ(all[51], "D023N");
    EXPECT_EQ(all[52], "D025N");
    EXPECT_EQ(all[51 + 82], "D754N");
    EXPECT_EQ(all[51 + 83], "D023I");
    EXPECT_EQ(all.back(), "D754I");
    // Strictly rising values also rule out duplicates in the list.
    for (size_t i = 1; i < 51; ++i)
        EXPECT_LT(CToneCodes::StandardCtcssTones()[i - 1], CToneCodes::StandardCtcssTones()[i]);
    for (size_t i = 1; i < 83; ++i)
        EXPECT_LT(CToneCodes::StandardDcsCodes()[i - 1], CToneCodes::StandardDcsCodes()[i]);

    EXPECT_EQ(WithSeparator(u',').ToneComboTexts(0).front(), "67,0");
}

TEST(ToneCodes, SeparatorIsReadOnceAtConstruction)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // The optional allows this setting to end in the middle of the test. It ends before the "C"
    // setting begins, so that the two do not overlap and the end of the first cannot disturb the
    // second.
    std::optional<ScopedEnv> user(std::in_place, "LC_ALL", comma);
    CToneCodes german;
    user.reset();
    ScopedEnv plain("LC_ALL", "C");
    EXPECT_EQ(german.ToneDecimalSeparator(), u',');
    EXPECT_EQ(german.ToneCodeToText(670), "67,0");  // the locale changed back; the object did not
    // An object made now sees the "C" locale and gets a dot, while the earlier one keeps the comma
    // it read when it was built.
    EXPECT_EQ(CToneCodes().ToneDecimalSeparator(), u'.');
}

TEST(ToneCodes, UnusableSeparatorsFallBackToDot)
{
    // A digit or a letter such as D or N could not be told from the characters of a tone text, and
    // a zero would act as its end.
    for (char16_t bad : {u'\0', u'5', u'D', u'n'}) {
        CToneCodes codes;
        codes.SetToneDecimalSeparator(bad);
        EXPECT_EQ(codes.ToneDecimalSeparator(), u'.') << int(bad);
    }
    CToneCodes codes;
    codes.SetToneDecimalSeparator(u'\u066B');  // Arabic decimal separator: kept
    EXPECT_EQ(codes.ToneDecimalSeparator(), u'\u066B');
}

// ---- Signalling codes ----

struct SignalCase
{
    const char* text;
    int count;
    // The number of symbols converted, which can be less than count, or -1 for a refused text.
    int result;
    Bytes field;  // the count bytes at the index after the conversion
};

TEST(SignalCodes, TextToBytes)
{
    // A group in parentheses is one symbol and takes one byte. "12(A1)R" gives 1, 2, 20 and 17, so
    // the result is 4, and the rest of the 8 bytes is filled with 0xFF. Digits and the letters A
    // to G and R have the values 0 to 17, followed by T1 and T2, A1 to A8 and S1 to S3 up to 30.
    const SignalCase cases[] = {
        {"12(A1)R", 8, 4, {1, 2, 20, 17, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"", 3, 0, {0xFF, 0xFF, 0xFF}},
        {"0123456789ABCDEFGR", 18, 18, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"(T1)(T2)(A8)(S1)(S3)", 5, 5, {18, 19, 27, 28, 30}},
        {"123456", 4, 4, {1, 2, 3, 4}},  // only the first count symbols
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The index is an offset into the buffer. Running each text at 0 and at 3 shows that the
        // bytes in front of the field stay as they were.
        for (int index : {0, 3}) {
            Bytes buf(index + c.count + 2, 0x77);
            std::string text = c.text;
            EXPECT_EQ(CToneCodes::ConvertSignalCode(buf.data(), true, index, text, c.count), c.result);
            EXPECT_EQ(Bytes(buf.begin() + index, buf.begin() + index + c.count), c.field);
            EXPECT_EQ(Bytes(buf.begin(), buf.begin() + index), Bytes(index, 0x77));
            EXPECT_EQ(buf[index + c.count], 0x77) << "wrote past the field";
        }
    }
}

TEST(SignalCodes, InvalidTextIsRefusedWithEmptyCode)
{
    const char* cases[] = {
        "12(A9)", "1(A", "(T1", "(", "12x", "a", "(a1)", "(S4)", "(T3)", "1 2", "(A1",
    };
    for (const char* t : cases) {
        SCOPED_TRACE(t);
        // The field starts with 5, a valid symbol, so leftovers would read as digits. The whole
        // field must become 0xFF, even for "12(A9)", where two good symbols come before the bad
        // one.
        Bytes buf = {0x77, 5, 5, 5, 5, 5, 5, 0x77};
        std::string text = t;
        EXPECT_EQ(CToneCodes::ConvertSignalCode(buf.data(), true, 1, text, 6), -1);
        EXPECT_EQ(buf, (Bytes{0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x77}));
    }
    // Symbols beyond the count are not stored and not judged.
    Bytes buf(2, 0x77);
    std::string text = "12(X";
    EXPECT_EQ(CToneCodes::ConvertSignalCode(buf.data(), true, 0, text, 2), 2);
    EXPECT_EQ(buf, (Bytes{1, 2}));
}

TEST(SignalCodes, BytesToText)
{
    struct Case { Bytes bytes; int count; const char* text; int result; };
    // The text ends at the first byte that is no symbol, not just at 0xFF: in {5, 31, 6} the 31
    // ends it and the 6 behind it is not read. The result counts symbols, not characters, so
    // "12(A1)R" gives 4.
    const Case cases[] = {
        {{1, 2, 20, 17, 0xFF, 0xFF, 0xFF, 0xFF}, 8, "12(A1)R", 4},
        {{5, 31, 6}, 3, "5", 1},
        {{1, 2, 3}, 2, "12", 2},
        {{0xFF, 1}, 2, "", 0},
        {{18, 19, 28, 29, 30, 16}, 6, "(T1)(T2)(S1)(S2)(S3)G", 6},
        {{1, 2}, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Bytes buf = c.bytes;
        // The old content must be replaced even if the result is empty; the text is not appended
        // to.
        std::string text = "old";
        EXPECT_EQ(CToneCodes::ConvertSignalCode(buf.data(), false, 0, text, c.count), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(buf, c.bytes);
    }
}

TEST(SignalCodes, EverySymbolRoundTrips)
{
    // The symbols are the values 0 to 30. Their text has 70 characters, 18 single ones and 13
    // groups of four, yet the count passed both ways stays 31 because it counts symbols.
    Bytes all(31);
    for (int i = 0; i < 31; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    std::string text;
    ASSERT_EQ(CToneCodes::ConvertSignalCode(all.data(), false, 0, text, 31), 31);
    Bytes back(31, 0x77);
    EXPECT_EQ(CToneCodes::ConvertSignalCode(back.data(), true, 0, text, 31), 31);
    EXPECT_EQ(back, all);
}

// ---- DTMF digit codes ----

TEST(DigitCodes, TextToCodes)
{
    struct Case { const char* text; int size; bool ok; Bytes buffer; };
    // '*' is stored as 0xA0 and '#' as 0xA1. Unused places are filled with 0, which is also the
    // code of the digit 0, so the buffer alone does not tell how long the text was. An unknown
    // character keeps its place: the 3 of "12x3" lands at index 3.
    const Case cases[] = {
        {"*12#", 8, true, {0xA0, 1, 2, 0xA1, 0, 0, 0, 0}},
        {"0987", 4, true, {0, 9, 8, 7}},
        {"12x3", 5, true, {1, 2, 0, 3, 0}},          // unknown characters leave 0
        {"123456", 3, true, {1, 2, 3}},              // never past the buffer
        {"", 4, false, {0x77, 0x77, 0x77, 0x77}},    // buffer untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Bytes buf(c.size + 1, 0x77);
        EXPECT_EQ(CToneCodes::TextToDigitCodes(c.text, buf.data(), c.size), c.ok);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + c.size), c.buffer);
        EXPECT_EQ(buf[c.size], 0x77);
    }
}

TEST(DigitCodes, CodesToText)
{
    struct Case { Bytes codes; int n; bool ok; const char* text; };
    // Here the caller gives the number of codes. A code that is neither a digit nor '*' or '#' is
    // skipped and does not end the text, so {1, 0xFF, 2} gives "12". With no codes the call
    // returns false but still empties the text.
    const Case cases[] = {
        {{0xA0, 1, 2, 0xA1, 0}, 4, true, "*12#"},
        {{1, 0xFF, 2}, 3, true, "12"},
        {{0, 9, 10, 0xA2}, 4, true, "09"},
        {{1, 2}, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = "old";
        EXPECT_EQ(CToneCodes::DigitCodesToText(c.codes.data(), text, c.n), c.ok);
        EXPECT_EQ(text, c.text);
    }
}

// ---- Packed dial digits ----

TEST(BcdDigits, TextToBcd)
{
    struct Case { const char* text; int maxDigits; bool ok; bool invalid; Bytes buffer; };
    // The first digit of each pair goes into the low half of the byte: "1234" is 0x21, 0x43. An
    // odd last digit leaves the high half 0, so "12345" ends in 0x05. Bytes behind the text are
    // left alone, and so is the whole buffer when the call returns false.
    const Case cases[] = {
        {"1234", 10, true, false, {0x21, 0x43, 0x77, 0x77}},
        {"12345", 10, true, false, {0x21, 0x43, 0x05, 0x77}},
        {"abCD", 4, true, false, {0xBA, 0xDC, 0x77, 0x77}},
        {"12345", 4, true, false, {0x21, 0x43, 0x77, 0x77}},
        {"12G", 2, true, false, {0x21, 0x77, 0x77, 0x77}},  // only the kept characters count
        {"", 4, false, false, {0x77, 0x77, 0x77, 0x77}},
        {"12G4", 4, false, true, {0x77, 0x77, 0x77, 0x77}},
        {"12*", 4, false, true, {0x77, 0x77, 0x77, 0x77}},
        {"1 2", 4, false, true, {0x77, 0x77, 0x77, 0x77}},
        {"9\xB9\xD8", 4, false, true, {0x77, 0x77, 0x77, 0x77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' max " << c.maxDigits);
        Bytes buf(4, 0x77);
        // Starts as the opposite of the expected value, so the call has to set it in both
        // directions. It separates the two reasons for false: an empty text is not invalid, a bad
        // character is.
        bool invalid = !c.invalid;
        EXPECT_EQ(CToneCodes::TextToBcd(c.text, buf.data(), c.maxDigits, &invalid), c.ok);
        EXPECT_EQ(invalid, c.invalid);
        EXPECT_EQ(buf, c.buffer);
    }
}

TEST(BcdDigits, DialStringToBcd)
{
    struct Case { const char* text; int maxDigits; bool ok; Bytes buffer; };
    // Unlike TextToBcd, this fills the whole field: maxDigits rounded up to whole bytes, with 0xFF
    // behind the digits. '*' is 0xE and '#' is 0xF, so "*1" becomes 0x1E. An empty text succeeds
    // here and gives a field of 0xFF; a refused one leaves the same bytes but returns false.
    const Case cases[] = {
        {"1234", 4, true, {0x21, 0x43, 0x77}},
        {"12345", 5, true, {0x21, 0x43, 0x05}},
        {"*1", 2, true, {0x1E, 0x77, 0x77}},
        {"#", 3, true, {0x0F, 0xFF, 0x77}},
        {"12", 6, true, {0x21, 0xFF, 0xFF}},
        {"", 4, true, {0xFF, 0xFF, 0x77}},
        {"12345", 4, true, {0x21, 0x43, 0x77}},
        {"12X4", 4, false, {0xFF, 0xFF, 0x77}},  // refused: left all 0xFF
        {"1-2", 5, false, {0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' max " << c.maxDigits);
        Bytes buf(3, 0x77);
        bool invalid = c.ok;
        EXPECT_EQ(CToneCodes::DialStringToBcd(c.text, buf.data(), c.maxDigits, &invalid), c.ok);
        EXPECT_EQ(invalid, !c.ok);
        EXPECT_EQ(buf, c.buffer);
    }
}

// The helper object reaches every conversion under its usual names.
TEST(ToneCodes, ReachedThroughTheHelperObject)
{
    // g_UfApp is shared with the rest of the program, so a comma left behind would change tone
    // texts in tests that run later. The checks before the restore are EXPECTs, which let the test
    // go on to it after a failure.
    const char16_t saved = g_UfApp.ToneDecimalSeparator();
    g_UfApp.SetToneDecimalSeparator(u',');
    std::uint16_t code = 0;
    EXPECT_TRUE(g_UfApp.ToneTextToCode("88,5", code));
    EXPECT_EQ(code, 885);
    EXPECT_EQ(g_UfApp.ToneCodeToText(885), "88,5");
    g_UfApp.SetToneDecimalSeparator(saved);

    std::uint8_t bcd[2];
    EXPECT_TRUE(g_UfApp.DialStringToBcd("1234", bcd, 4));
    // The hexadecimal text shows each byte high half first, so the packed digits of "1234" appear
    // swapped in pairs as 2143.
    EXPECT_EQ(g_UfApp.BytesToHexTextUntilFF(bcd, 2), u"2143");
    std::uint8_t hex[3];
    // Three digits do not fill three bytes: the missing ones come out as F, giving AB, CF, FF.
    g_UfApp.HexTextToBytes("ABC", hex, 3);
    EXPECT_EQ(g_UfApp.BytesToHexText(hex, 3), u"ABCFFF");
    std::uint8_t opt = 0x0F;
    // Puts the value 3 into the two bits starting at bit 4 and keeps the others: 0x0F with 0x30
    // added is 0x3F.
    g_UfApp.SetBits(&opt, 4, 2, 3);
    EXPECT_EQ(opt, 0x3F);
}

} // namespace
