// The rules of the language, character string, miscellaneous and password
// pages, without widgets.
#include "pages/general/GeneralRules2.h"

#include "common/TextIdsGeneral.h"
#include "common/TextTable.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Writes text as UTF-16LE with a byte order mark and reads it as a table.
CTextTable TableOf(const TempDir& dir, const std::u16string& text, const std::string& name = "t.csv")
{
    // Opening the stream truncates the file, so a second call with the same directory and name
    // replaces the earlier content; each table is therefore loaded before the function returns.
    // Binary mode matters because text mode on Windows would add a byte before each 0x0A and shift
    // the two-byte units that follow.
    std::ofstream out(dir / name, std::ios::binary);
    out.write("\xFF\xFE", 2);
    for (char16_t c : text) {
        // The low byte goes out first to agree with the mark FF FE: u'A', 0x0041, is written as 41
        // 00.
        const char bytes[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        out.write(bytes, 2);
    }
    // Closing flushes the buffered bytes. Load opens the file by its name and could otherwise find
    // it short.
    out.close();
    CTextTable table;
    // gtest's ASSERT macros need a function that returns void, so a failed load is recorded here
    // and the caller still gets the table.
    EXPECT_TRUE(table.Load((dir / name).u16string()));
    return table;
}

// Builds count rows numbered upwards from the second argument, with the number modulo 20 in the
// second cell: Lines(2, 19) gives S19 with 19 and S20 with 0. The number in the text lets a test
// tell which row a string came from.
std::u16string Lines(int count, int from = 1)
{
    std::u16string text;
    for (int i = from; i < from + count; ++i) {
        const std::string line = "S" + std::to_string(i) + "\t" + std::to_string(i % 20) + "\n";
        // Appending through iterators widens each char to one 16-bit unit, which is enough because
        // the rows are plain ASCII.
        text.append(line.begin(), line.end());
    }
    return text;
}

// Reference rows are numbered from 1 and shown strings are indexed from 0. Rows 20, 145, 146 and
// 460 are left out, so the two numberings drift apart by one more at each skipped row, and code
// that needs the reference row must take it from the entry, not from its index.
TEST(CharStringRules, ShownStringsSkipFourRowsAndStopAtTheFirstEmptyOne)
{
    TempDir dir;
    const auto shown = CharStrings::ShownStrings(TableOf(dir, Lines(470)));
    // 470 rows less the 4 skipped ones. The check is fatal because the lines below index into the
    // list.
    ASSERT_EQ(shown.size(), 466u);
    EXPECT_EQ(shown[18].text, u"S19");
    EXPECT_EQ(shown[19].text, u"S21");  // grid row 20 holds reference row 21
    EXPECT_EQ(shown[19].referenceRow, 21);
    for (const auto& s : shown)
        for (int skipped : {20, 145, 146, 460})
            ASSERT_NE(s.referenceRow, skipped);
    EXPECT_EQ(shown.back().text, u"S470");

    // An empty line, or a line of blanks, ends the list; at most 1000 strings.
    const auto cut = CharStrings::ShownStrings(TableOf(dir, Lines(5) + u"\n" + Lines(5, 7)));
    // The rows after the empty line, S7 to S11, are well formed, so a reader that merely passed
    // over the gap would return ten strings.
    EXPECT_EQ(cut.size(), 5u);
    // The blank first cell ends the list although the second cell holds a valid length of 8.
    const auto blank = CharStrings::ShownStrings(TableOf(dir, Lines(3) + u"  \t8\n" + Lines(5, 5)));
    EXPECT_EQ(blank.size(), 3u);
    // The limit counts shown strings, not rows read: 1200 rows less 4 skipped leave 1196, cut to
    // 1000. Counting rows would have given 996.
    EXPECT_EQ(CharStrings::ShownStrings(TableOf(dir, Lines(1200))).size(), 1000u);
}

TEST(CharStringRules, LengthsAndEditorLimits)
{
    TempDir dir;
    // Each row holds one form of the length cell: a plain number, zero, no cell at all, text with
    // a digit, a number between blanks, and a number far too large.
    const auto shown = CharStrings::ShownStrings(
        TableOf(dir, u" Alpha \t8\nBeta\t0\nGamma\nDelta\tx9\nEps\t 12 \nZeta\t99999999\n"));
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].text, u"Alpha");
    // Where the cell gives no usable length the editor falls back to 30, so 0, a missing cell,
    // "x9" and 99999999 end there, while 8 and the padded 12 are kept.
    const int limits[] = {8, 30, 30, 30, 12, 30};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(CharStrings::EditorLimit(shown[i].maxLength), limits[i]) << i;
}

TEST(CharStringRules, ExportWritesReferenceReplacementAndLengthPerLine)
{
    // The second string has length 0, so the export has to write the limit 30 for it instead of
    // the stored number.
    const std::vector<CharStrings::SHOWN_STRING> strings = {{1, u"On", 8}, {2, u"Off", 0}, {3, u"Low", 5}};
    EXPECT_EQ(CharStrings::ExportText(strings, {}), u"On\tOn\t8\nOff\tOff\t30\nLow\tLow\t5\n");
    // Replacements are matched by index and trimmed: " Ein " becomes "Ein", while one made of
    // blanks counts as missing and the reference text is written in its place, just as with the
    // empty replacement list above.
    EXPECT_EQ(CharStrings::ExportText(strings, {u" Ein ", u"   ", u"Nie"}), u"On\tEin\t8\nOff\tOff\t30\nLow\tNie\t5\n");
    EXPECT_EQ(CharStrings::ExportText({}, {}), u"");
}

// Merging works row by row on numbers that start at 1. A later file wins where it has a row, and
// what it lacks stays from the earlier file.
TEST(CharStringRules, OpenedFilesMergeByRowNumber)
{
    TempDir dir;
    CharStrings::ImportedRows imported;
    CharStrings::MergeRows(imported, TableOf(dir, u"a\tA1\t8\nb\tB1\t8\nc\tC1\t8\n", "one.csv"));
    // Row 1 replaces A1 with A2. Row 2 is empty and leaves B1 alone. Row 3 has text but no second
    // cell, so it does count as a row and overwrites C1 with an empty replacement.
    CharStrings::MergeRows(imported, TableOf(dir, u"a\tA2\t8\n\nx\n", "two.csv"));
    EXPECT_EQ(CharStrings::ImportedReplacement(imported, 1), u"A2");
    EXPECT_EQ(CharStrings::ImportedReplacement(imported, 2), u"B1"); // an empty line holds no row
    EXPECT_EQ(CharStrings::ImportedReplacement(imported, 3), u"");   // a row without a second cell
    EXPECT_EQ(CharStrings::ImportedReplacement(imported, 4), u"");
    // Tab, carriage return and line feed are dropped without a blank in their place. They separate
    // cells and rows in the exported text, so one left inside a string would split it.
    EXPECT_EQ(CharStrings::WithoutBreaks(u"a\tb\r\nc"), u"abc");
}

TEST(MiscRules, PowerRepairs)
{
    // A portable's powers as the fields declare them in band 0 and above it.
    const FIELD_FACTS band0High{.minimum = 3, .maximum = 19, .fallback = 15};
    const FIELD_FACTS band0Low{.minimum = 3, .maximum = 19, .fallback = 3};
    // Outside band 0 the maximum drops from 19 to 15, which is what makes a stored 19 invalid
    // there.
    const FIELD_FACTS band1High{.minimum = 3, .maximum = 15, .fallback = 15};
    const FIELD_FACTS band1Low{.minimum = 3, .maximum = 15, .fallback = 3};
    const FIELD_FACTS mobile{.minimum = 1, .maximum = 25};
    struct RepairCase { bool mobile; bool highPower; int band; int high, low; int wantHigh, wantLow; };
    // A portable value out of range takes the fallback of its field, not the nearest limit: 25 in
    // band 0 becomes 15, not 19. A low power above the high one is brought down to it, as 7/11
    // becomes 7/7 and the mobile's 20/30 becomes 20/20.
    const RepairCase cases[] = {
        {false, false, 1, 19, 3, 15, 3},  // 5.0 W is not offered outside band 0
        {false, false, 0, 19, 3, 19, 3},
        {false, false, 1, 7, 11, 7, 7},   // low above high
        {false, false, 0, 2, 1, 15, 3},   // below 1.0 W
        {false, false, 0, 25, 30, 15, 3},
        {false, false, 0, 4, 3, 4, 3},    // between two entries: kept
        {true, true, 0, 0, 0, 1, 1},      // high power mobiles take at least 1 W
        {true, false, 0, 0, 0, 0, 0},
        {true, false, 0, 20, 30, 20, 20},
    };
    for (const RepairCase& c : cases) {
        const bool band0 = c.band == 0;
        // High and low have separate facts on a portable because their fallbacks differ, 15 and 3.
        // A mobile passes the same facts for both.
        const MiscRules::POWER p = MiscRules::RepairPower(c.mobile, c.highPower, c.mobile ? mobile : band0 ? band0High : band1High,
                                                          c.mobile ? mobile : band0 ? band0Low : band1Low, {c.high, c.low});
        EXPECT_EQ(p.high, c.wantHigh) << c.high << "/" << c.low;
        EXPECT_EQ(p.low, c.wantLow) << c.high << "/" << c.low;
    }
}

TEST(MiscRules, SendUserAndModelRules)
{
    struct SendCase { int index; bool status, contact; };
    // Index -1 gives the same result as 1 and 3: the status list without the contact list. Index 2
    // is the one that enables both, and 0 enables neither.
    for (const SendCase& c : {SendCase{0, false, false}, SendCase{1, true, false}, SendCase{2, true, true},
                              SendCase{3, true, false}, SendCase{-1, true, false}}) {
        const auto e = MiscRules::SendListRule(c.index);
        EXPECT_EQ(e.statusList, c.status) << c.index;
        EXPECT_EQ(e.contactList, c.contact) << c.index;
    }
    // Index 0 enables nothing. Both other entries enable the period, and they differ in the second
    // field: 1 adds the reported id, 2 the pre-emergency.
    const auto none = MiscRules::UserListRule(0);
    EXPECT_FALSE(none.period || none.preEmergency || none.reportedId);
    const auto one = MiscRules::UserListRule(1);
    EXPECT_TRUE(one.period && one.reportedId && !one.preEmergency);
    const auto two = MiscRules::UserListRule(2);
    EXPECT_TRUE(two.period && two.preEmergency && !two.reportedId);

    struct ModelCase { const char16_t* model; int subType; bool shortcut, status; };
    // Neither model nor sub-type decides alone: QV465 shows both items with sub-type 4 and neither
    // with 18, while QV445 with 18 still shows the shortcut switch.
    const ModelCase models[] = {
        {u"QV005", 4, true, true},   {u"QV445", 18, true, false}, {u"QV465", 4, true, true},
        {u"QV465", 18, false, false}, {u"QV467", 20, false, false}, {u"QV442", 4, false, false},
        {u"CL685", 2, false, true},  {u"QL665", 2, false, false}, {u"QV065", 4, false, false},
    };
    for (const ModelCase& c : models) {
        const MODEL_CAPS_DATA& caps = ModelCaps::Of(c.model);
        EXPECT_EQ(MiscRules::ShowsShortcutSwitch(caps, c.subType), c.shortcut) << c.subType;
        EXPECT_EQ(MiscRules::ShowsStatusGroup(caps, c.subType), c.status) << c.subType;
    }
}

TEST(MiscRules, ContactAndStatusItemsComeFromTheirTables)
{
    auto md = std::make_unique<CMachineData>();
    // Filling both tables with 0xFF gives slots that yield no items, so what the lists return
    // comes from the entries set below.
    std::memset(md->m_DigitalContacts, 0xFF, sizeof md->m_DigitalContacts);
    std::memset(md->m_DmrStatusNumbers, 0xFF, sizeof md->m_DmrStatusNumbers);
    auto contact = [&](int slot, std::uint16_t number, const char16_t* name) {
        DIGITAL_CONTACT_DATA& c = md->m_DigitalContacts[slot];
        // The copy below does not write a terminator, so the zeros put here end the name.
        std::memset(c.name, 0, sizeof c.name);
        std::char_traits<char16_t>::copy(c.name, name, std::char_traits<char16_t>::length(name));
        c.entry_number = number;
    };
    // The numbers 7, 0, 513 and 512 lie inside and just outside the accepted range 1 to 512. The
    // gaps between the slots show that the scan goes on past unused ones.
    contact(0, 7, u"Base");
    contact(1, 0, u"Unused");
    contact(4, 513, u"Beyond");
    contact(9, 512, u"Last");
    const auto contacts = MiscRules::ContactItems(*md);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].text, u"Base");
    // The item carries the entry number of the contact, 7, and not its slot, 0.
    EXPECT_EQ(contacts[0].data, 7);
    EXPECT_EQ(contacts[1].data, 512);

    md->m_DmrStatusNumbers[2] = 3;
    md->m_DmrStatusNumbers[5] = 9;   // position 6 holds message 9
    md->m_DmrStatusNumbers[6] = 1025;
    // Message numbers start at 1, so message 9 lies at index 8.
    std::memset(md->m_DmrStatusMessages[8].text, 0, sizeof md->m_DmrStatusMessages[8].text);
    md->m_DmrStatusMessages[8].text[0] = u'O';
    md->m_DmrStatusMessages[8].text[1] = u'K';
    const auto status = MiscRules::StatusItems(*md, u"Status");
    ASSERT_EQ(status.size(), 2u);
    // The label counts positions and the data holds the message number. Index 2 gives "Status 3"
    // and index 5 gives "Status 6" with data 9. The 1025 at index 6 yields no item.
    EXPECT_EQ(status[0].text, u"Status 3");
    EXPECT_EQ(status[1].text, u"Status 6");
    EXPECT_EQ(status[1].data, 9);
    EXPECT_EQ(MiscRules::StatusText(*md, 9), u"OK");
    // Number 0 has no message and gives an empty text; taken as number minus one it would index
    // before the table.
    EXPECT_EQ(MiscRules::StatusText(*md, 0), u"");
}

TEST(PasswordRules, ValidationOrderRestoresAndSwitchesOff)
{
    using PasswordRules::ROW;
    struct Case
    {
        const char* name;
        PasswordRules::ROWS rows;
        // One message is returned however many rows are bad. The cases fit the order 2, 3, 1, 4:
        // row 2 is reported before 3, row 3 before 1, and row 1 before 4.
        int message;
        std::array<bool, 4> checked;
    };
    const ROW ok{true, u"1234", u"1234", false, u""};
    // Text and confirmation differ, but the row is unticked, so it is neither reported nor
    // restored and keeps "ab".
    const ROW off{false, u"ab", u"zz", true, u"old"};
    const ROW bad{true, u"abc", u"abd", true, u"kept"};
    const ROW empty{true, u"", u"", true, u"x"};
    // The empty text differs from "q", so this is a mismatch: the message appears and "s" is
    // restored. The row is unticked all the same.
    const ROW halfEmpty{true, u"", u"q", false, u"s"};
    const Case cases[] = {
        {"all good", {ok, ok, ok, ok}, 0, {true, true, true, true}},
        {"2 and 3 bad", {ok, bad, bad, ok}, TextId::PasswordMismatchTwo, {true, true, true, true}},
        {"3 and 1 bad", {bad, ok, bad, bad}, TextId::PasswordMismatchThree, {true, true, true, true}},
        {"1 and 4 bad", {bad, off, ok, bad}, TextId::PasswordMismatchOne, {true, false, true, true}},
        {"4 bad", {ok, ok, ok, bad}, TextId::PasswordMismatchFour, {true, true, true, true}},
        {"unticked mismatch is not checked", {off, off, off, off}, 0, {false, false, false, false}},
        {"empty is switched off", {empty, ok, empty, ok}, 0, {false, true, false, true}},
        {"empty against a confirmation", {halfEmpty, ok, ok, ok}, TextId::PasswordMismatchOne,
         {false, true, true, true}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // Validate changes the rows in place, and after it a restored row no longer shows its
        // mismatch. The copy keeps the state that decides which result to expect.
        const PasswordRules::ROWS before = c.rows;
        EXPECT_EQ(PasswordRules::Validate(c.rows), c.message);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(c.rows[i].checked, c.checked[i]) << i;
            if (before[i].checked && before[i].text != before[i].confirm) {
                // Restored from the record.
                EXPECT_EQ(c.rows[i].text, before[i].stored);
                EXPECT_EQ(c.rows[i].confirm, before[i].stored);
            } else {
                // A ticked row with both boxes empty also comes here: it is switched off and its
                // text stays empty, without bringing back the stored "x".
                EXPECT_EQ(c.rows[i].text, before[i].text);
            }
        }
    }
}

// A password switched off keeps its text, edited or not: unticking keeps the
// text in the boxes and in the record (only the file, which writes no text
// for a password that is off, drops it).
TEST(PasswordRules, APasswordLeftOffKeepsItsText)
{
    using PasswordRules::ROW;
    // The stored password is empty here, so a wrong restore would lose the typed "7". In the next
    // row text and record agree.
    const ROW typedOff{false, u"7", u"7", false, u""};
    const ROW untouchedOff{false, u"old", u"old", false, u"old"};
    const ROW ok{true, u"1234", u"1234", false, u""};
    const ROW bad{true, u"abc", u"abd", true, u"kept"};
    struct Case
    {
        const char* name;
        PasswordRules::ROWS rows;
        std::array<const char16_t*, 4> texts;
    };
    const Case cases[] = {
        {"typed and off", {ok, typedOff, untouchedOff, ok}, {u"1234", u"7", u"old", u"1234"}},
        {"every one typed and off", {typedOff, typedOff, typedOff, typedOff}, {u"7", u"7", u"7", u"7"}},
        {"a mismatch restores only its own", {ok, typedOff, bad, ok}, {u"1234", u"7", u"kept", u"1234"}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // The message is left aside because this test looks at the texts; the last case does
        // contain a mismatch, in row 3.
        PasswordRules::Validate(c.rows);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(c.rows[i].text, c.texts[i]) << i;
            EXPECT_EQ(c.rows[i].confirm, c.rows[i].text) << i << ": both boxes show the same";
        }
    }
}

TEST(PasswordRules, FieldsAreReadToEightUnitsAndWrittenOverZeros)
{
    char16_t field[9];
    // Nine units without a terminator show that the reader stops at eight by itself.
    std::fill(std::begin(field), std::end(field), u'Z');
    EXPECT_EQ(PasswordRules::FieldText(field), u"ZZZZZZZZ");
    PasswordRules::WriteField(field, u"12");
    EXPECT_EQ(field[0], u'1');
    EXPECT_EQ(field[1], u'2');
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(field[i], 0) << i;
    // Nine units are cut to eight, so the last unit of the field stays zero as terminator.
    PasswordRules::WriteField(field, u"123456789");
    EXPECT_EQ(PasswordRules::FieldText(field), u"12345678");
    EXPECT_EQ(field[8], 0);
    // 0xFFFF ends the text as a zero does, although the units for 5 to 8 still follow it.
    field[3] = 0xFFFF;
    EXPECT_EQ(PasswordRules::FieldText(field), u"123");
}

} // namespace
