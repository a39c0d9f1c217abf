/*
 * Exercises the INI document code from text to memory and back to text, buffers and files. Texts
 * are parsed into a document of linked sections, each with linked keys, and a line that is neither
 * a key nor a section stays in that chain as a nameless key whose comment holds the text. Tests
 * look at the nodes directly or compare Dump, which shows the form the writers produce. Reads and
 * writes by type code, changes of structure and address conversion follow the same pattern. Tests
 * that need a disk share a fixture that gives each one its own temporary folder.
 */
#include "common/IniDocument.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Comparing in UTF-8 lets a failed check print the text itself instead of a row of code units.
std::string U8(std::u16string_view text)
{
    return WideToUtf8(text);
}

// The raw pointer from ParseIniText goes straight into an IniDocumentPtr, so a test that stops at
// a failed ASSERT does not have to release it by hand.
IniDocumentPtr Parse(std::u16string_view text)
{
    return IniDocumentPtr(ParseIniText(u"", text));
}

// The document as WriteIniToBuffer gives it, without the leading U+FEFF.
std::u16string Dump(const INI_DOCUMENT_DATA* doc)
{
    int length = GetIniTextLength(doc);
    // The length counts the leading U+FEFF but not the end mark, which WriteIniToBuffer puts after
    // the units it was allowed. Without the extra unit that mark would land outside the buffer.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    int written = WriteIniToBuffer(doc, buffer.data(), length);
    EXPECT_EQ(written, length);
    EXPECT_EQ(buffer[0], u'\xFEFF');
    // Starts at 1 to drop U+FEFF and takes written - 1 units, so the end mark is left out as well.
    return buffer.substr(1, static_cast<std::size_t>(written) - 1);
}

// Reads through the accessor because key->value does not hold the text of a long value, just two
// U+00FF units at its start; the text itself hangs on key->longValue.
std::u16string Value(const INI_KEY_DATA* key)
{
    return GetIniKeyValueText(key);
}

// Reads raw bytes without skipping white space or changing line ends, so files can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream closes when the function returns, so the bytes are on
// the file before the caller loads it.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Builds the bytes of a UTF-16 file: the mark FF FE, then each unit with its low byte first.
// U+4E2D becomes 2D 4E.
std::string Utf16LeFile(std::u16string_view text)
{
    std::string bytes("\xFF\xFE", 2);
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Gives each test a fresh folder, so tests can count the entries in it to prove that a save left
// no temporary file behind.
class IniDocumentFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, which is why this is a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/ini-doc-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // Entries cannot be removed from a folder without write permission, so the owner's rights
        // are put back before remove_all. The error code forms keep a failure here from throwing
        // out of the teardown.
        for (auto& entry : fs::recursive_directory_iterator(m_dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    std::u16string WidePath(const std::string& name) const
    {
        return Utf8ToWide((m_dir / name).string());
    }
    fs::path m_dir;
};

// ---- key and comment lines ------------------------------------------------------

struct KeyLineCase
{
    // The test puts this line between a "[s]" line and a line end, so it is the one entry of its
    // section.
    const char16_t* line;
    const char16_t* name;
    const char16_t* value;
    const char16_t* comment;
    const char16_t* written;  // the line as the writers give it back
};

TEST(IniDocumentParse, KeyAndCommentLines)
{
    // These strings must outlive the case table, which keeps plain pointers to them. Both are
    // longer than what a key stores: a name is cut to 31 characters and a comment to 63, without
    // the line being refused.
    const std::u16string longName(40, u'n');
    const std::u16string longComment(100, u'c');
    const std::u16string longNameLine = longName + u"=1";
    const std::u16string longCommentLine = u"k=1;" + longComment;
    const std::u16string cutName(31, u'n');
    const std::u16string cutComment(63, u'c');
    const std::u16string cutNameWritten = cutName + u"=1";
    const std::u16string cutCommentWritten = u"k=1;" + cutComment;

    // The ";" splits a line before quotes are dropped, so k="a;b" gives the value a and the
    // comment b". The escapes \t and \r\n turn into characters, while a lone \r and the t after a
    // doubled backslash stay as typed. Quotes are not written back. Lines without a usable name
    // become comment lines, and the writers put a ";" in front, so "[abc] x" comes back as ";[abc]
    // x". A leading ";" does not rule out a key: "; x = 1" is read as one named "; x".
    const KeyLineCase cases[] = {
        {u"key = \"a b\" ;note", u"key", u"a b", u"note", u"key=a b;note"},
        {u"key=", u"key", u"", u"", u"key="},
        {u"key= ;note", u"key", u"", u"note", u"key=;note"},
        {u"k=\"a;b\"", u"k", u"a", u"b\"", u"k=a;b\""},
        {u"p=c:\\\\temp", u"p", u"c:\\\\temp", u"", u"p=c:\\\\temp"},
        {u"v=x\\ty", u"v", u"x\ty", u"", u"v=x\ty"},
        {u"v=a\\r\\nb", u"v", u"a\r\nb", u"", u"v=a\r\nb"},
        {u"v=a\\rb", u"v", u"a\\rb", u"", u"v=a\\rb"},
        {u" \t ", u"", u"", u"", u";"},
        {u"", u"", u"", u"", u";"},
        {u"; hello", u"", u"", u" hello", u"; hello"},
        {u";;x", u"", u"", u";x", u";;x"},
        {u"[abc] x", u"", u"", u"[abc] x", u";[abc] x"},
        {u"=abc", u"", u"", u"=abc", u";=abc"},
        {u"no equals here", u"", u"", u"no equals here", u";no equals here"},
        {u"; x = 1", u"; x", u"1", u"", u"; x=1"},
        {u"  k \t=\t v v  \r", u"k", u"v v", u"", u"k=v v"},
        {u"k=\"\"", u"k", u"", u"", u"k="},
        {u"k=\"x", u"k", u"x", u"", u"k=x"},
        {u"k=  \"x\"  ;c ", u"k", u"x", u"c ", u"k=x;c "},
        {u"k=a=b", u"k", u"a=b", u"", u"k=a=b"},
        {longNameLine.c_str(), cutName.c_str(), u"1", u"", cutNameWritten.c_str()},
        {longCommentLine.c_str(), u"k", u"1", cutComment.c_str(), cutCommentWritten.c_str()},
    };
    for (const KeyLineCase& c : cases) {
        SCOPED_TRACE(U8(c.line));
        auto doc = Parse(u"[s]\n" + std::u16string(c.line) + u"\n");
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(CountIniSections(doc.get()), 1);
        const INI_KEY_DATA* key = doc->firstSection->firstKey;
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->next, nullptr);
        EXPECT_EQ(U8(key->name), U8(c.name));
        EXPECT_EQ(U8(Value(key)), U8(c.value));
        EXPECT_EQ(U8(key->comment), U8(c.comment));
        // Compares the written form too, since it differs from the input wherever spaces, quotes
        // or escapes were taken out.
        EXPECT_EQ(U8(Dump(doc.get())), U8(u"[s]\n" + std::u16string(c.written) + u"\n"));
    }
}

// ---- section lines --------------------------------------------------------------

struct SectionLineCase
{
    const char16_t* line;
    // When false, the line must turn up as a nameless key of the section before it, and the name
    // and comment below are not looked at.
    bool isSection;
    const char16_t* name;
    const char16_t* comment;
};

TEST(IniDocumentParse, SectionLines)
{
    // A section name of 30 characters is kept. One of 31 still opens a section but leaves its name
    // empty, unlike a key name, which is cut.
    const std::u16string name30(30, u'a');
    const std::u16string name31(31, u'a');
    const std::u16string line30 = u"[" + name30 + u"]";
    const std::u16string line31 = u"[" + name31 + u"]";
    const std::u16string longComment = u"[c];" + std::u16string(80, u'x');
    const std::u16string cutComment(63, u'x');

    // Spaces inside the brackets belong to the name, while those around them do not. A ";" inside
    // the brackets leaves the section nameless. Brackets with nothing between them, text after the
    // closing bracket, or text before the opening one make the line an ordinary entry.
    const SectionLineCase cases[] = {
        {u"[abc]", true, u"abc", u""},
        {u"  \t[abc] \t ;c1 ", true, u"abc", u"c1 "},
        {u"[ a ]", true, u" a ", u""},
        {u"[abc];", true, u"abc", u""},
        {line30.c_str(), true, name30.c_str(), u""},
        {line31.c_str(), true, u"", u""},
        {u"[a;b]", true, u"", u""},
        {u"[a]x];y", false, u"", u""},
        {u"[abc] x", false, u"", u""},
        {u"[]", false, u"", u""},
        {u"[]]", false, u"", u""},
        {u"[]  ;c", false, u"", u""},
        {u"[abc", false, u"", u""},
        {u"x[abc]", false, u"", u""},
        {longComment.c_str(), true, u"c", cutComment.c_str()},
    };
    for (const SectionLineCase& c : cases) {
        SCOPED_TRACE(U8(c.line));
        // The k=1 line that follows shows which section was open after the tested line.
        auto doc = Parse(u"[first]\n" + std::u16string(c.line) + u"\nk=1\n");
        ASSERT_NE(doc, nullptr);
        const INI_SECTION_DATA* first = doc->firstSection;
        ASSERT_NE(first, nullptr);
        if (c.isSection) {
            ASSERT_EQ(CountIniSections(doc.get()), 2);
            const INI_SECTION_DATA* second = first->next;
            EXPECT_EQ(U8(second->name), U8(c.name));
            EXPECT_EQ(U8(second->comment), U8(c.comment));
            // The section collects the following lines even with an empty name.
            ASSERT_NE(second->firstKey, nullptr);
            EXPECT_EQ(U8(second->firstKey->name), "k");
        } else {
            ASSERT_EQ(CountIniSections(doc.get()), 1);
            ASSERT_NE(first->firstKey, nullptr);
            // The rejected line is kept whole as the comment of the first key, brackets and ";"
            // included, so it survives a later write.
            EXPECT_EQ(U8(first->firstKey->comment), U8(c.line));
            EXPECT_EQ(U8(first->firstKey->name), "");
        }
    }
}

TEST(IniDocumentParse, HeaderAndLinesBeforeTheFirstSection)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* header;
        const char16_t* dump;
    };
    const Case cases[] = {
        // A "[" after ";" on its line does not end the header.
        {u"; note [x]\nhead\n[s]\nk=1\n", u"; note [x]\nhead\n", u"[s]\nk=1\n"},
        // The header ends at the first "[", and the lines up to the first
        // section line are dropped.
        {u"top [bad] x\nstray=1\n[s]\nk=1", u"top ", u"[s]\nk=1\n"},
        {u"[s]\nk=1\n", u"", u"[s]\nk=1\n"},
        {u"no sections\nk=1\n", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.text));
        auto doc = Parse(c.text);
        ASSERT_NE(doc, nullptr);
        // A document parsed from a text keeps state 0; the states 1 and 2 checked further down
        // come from files that were loaded.
        EXPECT_EQ(doc->state, 0);
        EXPECT_EQ(U8(doc->headerText), U8(c.header));
        // The dump begins at the first section, so the header is available in memory but is not
        // part of what gets written.
        EXPECT_EQ(U8(Dump(doc.get())), U8(c.dump));
    }

    // An end mark inside the text ends it.
    const char16_t withEndMark[] = u"[s]\nk=1\n\0[t]\nx=2\n";
    // The explicit length takes off just the closing end mark of the literal, so the inner one is
    // still inside the view. Built from the pointer alone, the view would stop there by itself and
    // prove nothing.
    auto doc = Parse(std::u16string_view(withEndMark, std::size(withEndMark) - 1));
    EXPECT_EQ(CountIniSections(doc.get()), 1);

    // A header of 512 or more characters is cut to 511.
    doc = Parse(std::u16string(600, u'h') + u"\n[s]\n");
    EXPECT_EQ(std::u16string(doc->headerText), std::u16string(511, u'h'));
    EXPECT_EQ(CountIniSections(doc.get()), 1);
}

// ---- long values -----------------------------------------------------------------

TEST(IniDocumentValues, LongAndShortValuesReadBackUnchanged)
{
    // Starts with the same two units that mark a long value inside key->value, yet is short. It
    // shows that readers must go by the longValue pointer and not by those units.
    const std::u16string marker = std::u16string(u"\u00FF\u00FF") + u"short";
    struct Case
    {
        std::u16string value;
        bool isLong;
    };
    // 67 units still fit in the key itself, and 68 is the first length that moves to longValue.
    const Case cases[] = {
        {std::u16string(67, u'v'), false},
        {std::u16string(68, u'w'), true},
        {std::u16string(1000, u'x'), true},
        {marker, false},
        {u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.size());
        // Parsed from a text.
        auto parsed = Parse(u"[s]\nk=" + c.value + u";note\n");
        const INI_KEY_DATA* key = parsed->firstSection->firstKey;
        EXPECT_EQ(key->longValue != nullptr, c.isLong);
        EXPECT_EQ(Value(key), c.value);
        EXPECT_EQ(std::u16string(key->comment), u"note");
        if (c.isLong) {
            EXPECT_EQ(key->value[0], u'\u00FF');
            EXPECT_EQ(key->value[1], u'\u00FF');
        }

        // Written by a typed write into a new key and over an existing one.
        auto doc = Parse(u"[s]\nold=" + std::u16string(100, u'o') + u";kept\n");
        ASSERT_TRUE(SetIniValue(doc.get(), u"s", u"new", c.value.c_str(), INI_TYPE_TEXT));
        ASSERT_TRUE(SetIniValue(doc.get(), u"s", u"old", c.value.c_str(), INI_TYPE_TEXT));
        for (const char16_t* name : {u"new", u"old"}) {
            std::vector<char16_t> buffer(2048, u'#');
            // The result is the number of characters without the end mark. The # filling makes a
            // missing end mark visible in the comparison that follows.
            EXPECT_EQ(GetIniValue(doc.get(), u"s", name, buffer.data(), INI_TYPE_TEXT,
                                  static_cast<int>(buffer.size())),
                      static_cast<int>(c.value.size()));
            EXPECT_EQ(std::u16string(buffer.data()), c.value);
        }
        // The new key is added behind the existing one, so the first key is still the old one.
        const INI_KEY_DATA* old = doc->firstSection->firstKey;
        EXPECT_EQ(old->longValue != nullptr, c.isLong);
        EXPECT_EQ(std::u16string(old->comment), u"kept");
        const char16_t* shared = GetIniString(doc.get(), u"s", u"old");
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(std::u16string(shared), c.value);
    }
}

// ---- typed reads and writes ------------------------------------------------------------

struct TypedCase
{
    int type;
    const char16_t* text;
    int size;              // result of the read
    // Compared as a whole 64-bit number, so this holds on a machine that stores the low byte
    // first, where a 1, 2 or 4 byte store at the start of the variable fills its low end.
    std::uint64_t stored;  // the variable's bytes after the read
    const char16_t* written;
};

// Copies the bytes with memcpy instead of converting the number, as the test compares what is
// stored. 1.5f becomes 0x3FC00000, with the upper half of the result zero.
std::uint64_t FloatBits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(IniDocumentValues, TypedReadAndWriteByCode)
{
    // Codes 3, 4 and 5 keep the low bytes of the number: 300 - 256 = 44 in one byte, 70000 - 65536
    // = 4464 in two, and 40000 reads as -25536 when signed. Code 2 is held at the ends of the
    // 32-bit range. Code 6 is held at 4294967295, but a minus sign within range wraps, so
    // -4294967295 gives 1. Parsing stops at the first character that does not fit. Code 10 stores
    // an address in host order, and a bad one as 0xFFFFFFFF.
    const TypedCase cases[] = {
        {1, u"123", 4, 123, u"123"},
        {2, u"  -42abc", 4, static_cast<std::uint32_t>(-42), u"-42"},
        {2, u"+7", 4, 7, u"7"},
        {2, u"abc", 4, 0, u"0"},
        {2, u"99999999999", 4, 0x7FFFFFFF, u"2147483647"},
        {2, u"-99999999999", 4, 0x80000000u, u"-2147483648"},
        {3, u"300", 1, 44, u"44"},
        {3, u"-1", 1, 255, u"255"},
        {4, u"40000", 2, static_cast<std::uint16_t>(-25536), u"-25536"},
        {4, u"-5", 2, 0xFFFB, u"-5"},
        {5, u"70000", 2, 4464, u"4464"},
        {5, u"-1", 2, 65535, u"65535"},
        {6, u"-1", 4, 4294967295u, u"4294967295"},
        {6, u"4294967295", 4, 4294967295u, u"4294967295"},
        {6, u"4294967296", 4, 4294967295u, u"4294967295"},
        {6, u"-4294967295", 4, 1, u"1"},
        {6, u"-99999999999", 4, 4294967295u, u"4294967295"},
        {6, u" 12x", 4, 12, u"12"},
        {8, u"-2", 4, 4294967294u, u"4294967294"},
        {8, u"3000000000", 4, 3000000000u, u"3000000000"},
        {9, u"1.5", 4, FloatBits(1.5f), u"1.500000"},
        {9, u"-2.25e1x", 4, FloatBits(-22.5f), u"-22.500000"},
        {9, u"abc", 4, FloatBits(0.0f), u"0.000000"},
        {10, u"10.1.2.3", 4, 0x0A010203u, u"10.1.2.3"},
        {10, u"192.168.1.2", 4, 0xC0A80102u, u"192.168.1.2"},
        {10, u"300.1.1.1", 4, 0xFFFFFFFFu, u"255.255.255.255"},
        {10, u"abc", 4, 0xFFFFFFFFu, u"255.255.255.255"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + U8(c.text));
        auto doc = Parse(u"[s]\nk=" + std::u16string(c.text) + u"\n");
        // Starts at zero so that a store wider than the type would leave bits above it and fail
        // the comparison.
        std::uint64_t variable = 0;
        ASSERT_EQ(GetIniValue(doc.get(), u"s", u"k", &variable, c.type), c.size);
        EXPECT_EQ(variable, c.stored);  // nothing beyond the type's size is touched
        // By position, the same conversion.
        std::uint64_t byIndex = 0;
        EXPECT_EQ(GetIniValueByIndex(doc.get(), 0, u"k", &byIndex, c.type), c.size);
        EXPECT_EQ(byIndex, c.stored);

        // Cleared first, so the 1 expected after the write can only come from the write.
        doc->modified = 0;
        ASSERT_TRUE(SetIniValue(doc.get(), u"s", u"out", &variable, c.type));
        EXPECT_EQ(doc->modified, 1);
        const char16_t* text = GetIniString(doc.get(), u"s", u"out");
        ASSERT_NE(text, nullptr);
        // The number is written from the stored bytes, not copied from the source text, so "
        // -42abc" comes back as -42 and 1.5 as 1.500000.
        EXPECT_EQ(U8(text), U8(c.written));
    }
}

TEST(IniDocumentValues, TextReadsAndMissingEntries)
{
    auto doc = Parse(u"[s]\nk=abcdef\nn=12\n");
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // Cut to the capacity less one unit, with its end mark.
    EXPECT_EQ(GetIniValue(doc.get(), u"s", u"k", buffer, INI_TYPE_TEXT, 4), 3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // With a capacity of 4 the read may touch units 0 to 3, three characters and the end mark, so
    // unit 4 must still hold its filling.
    EXPECT_EQ(buffer[4], u'#');
    // Codes outside 1..10 read as text.
    for (int type : {0, 11, -3}) {
        SCOPED_TRACE(type);
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(GetIniValue(doc.get(), u"s", u"k", buffer, type, 8), 6);
        EXPECT_EQ(std::u16string(buffer), u"abcdef");
    }

    // The 99 shows afterwards that failed reads leave the caller's variable alone, so a default
    // set beforehand survives.
    std::int32_t value = 99;
    EXPECT_EQ(GetIniValue(nullptr, u"s", u"k", &value, INI_TYPE_INT), -1);
    EXPECT_EQ(GetIniValue(doc.get(), u"x", u"k", &value, INI_TYPE_INT), -1);
    EXPECT_EQ(GetIniValue(doc.get(), u"s", u"x", &value, INI_TYPE_INT), -1);
    EXPECT_EQ(GetIniValue(doc.get(), u"s", u"", &value, INI_TYPE_INT), -1);
    EXPECT_EQ(value, 99);
    // GetIniInt answers 0 for a missing key, which looks the same as a stored 0. Callers who must
    // tell them apart need GetIniValue and its -1.
    EXPECT_EQ(GetIniInt(doc.get(), u"s", u"n"), 12);
    EXPECT_EQ(GetIniInt(doc.get(), u"s", u"missing"), 0);
    EXPECT_EQ(GetIniString(doc.get(), u"s", u"missing"), nullptr);
    EXPECT_EQ(GetIniString(nullptr, u"s", u"k"), nullptr);
    // A null variable stores nothing but still answers.
    EXPECT_EQ(GetIniValue(doc.get(), u"s", u"n", nullptr, INI_TYPE_INT), 4);
}

TEST(IniDocumentValues, ByIndexTakesTheLastKeyByNameTheFirst)
{
    // Section b holds k twice with a comment line between. Lookup by section name stops at the
    // first, lookup by section position ends at the last, so the two families can answer
    // differently for the same document.
    auto doc = Parse(u"[a]\nk=0\n[b]\nk=first\n;c\nk=second\nj=7\n");
    char16_t text[16];
    EXPECT_EQ(GetIniValue(doc.get(), u"b", u"k", text, INI_TYPE_TEXT, 16), 5);
    EXPECT_EQ(std::u16string(text), u"first");
    EXPECT_EQ(GetIniValueByIndex(doc.get(), 1, u"k", text, INI_TYPE_TEXT, 16), 6);
    EXPECT_EQ(std::u16string(text), u"second");
    EXPECT_EQ(GetIniValueByIndexW(doc.get(), 1, u"k", text, INI_TYPE_TEXT, 16), 6);
    EXPECT_EQ(GetIniValueByIndexA(doc.get(), 1, "k", text, INI_TYPE_TEXT, 16), 6);
    std::int32_t n = 0;
    EXPECT_EQ(GetIniValueByIndex(doc.get(), 1, u"j", &n, INI_TYPE_INT), 4);
    EXPECT_EQ(n, 7);
    // A failed read by position answers 65535 where the reads by name answer -1, so a test for a
    // negative result does not catch it. Missing key, position out of range and null document give
    // the same answer.
    EXPECT_EQ(GetIniValueByIndex(doc.get(), 0, u"j", &n, INI_TYPE_INT), 65535);
    EXPECT_EQ(GetIniValueByIndex(doc.get(), 2, u"k", &n, INI_TYPE_INT), 65535);
    EXPECT_EQ(GetIniValueByIndex(doc.get(), -1, u"k", &n, INI_TYPE_INT), 65535);
    EXPECT_EQ(GetIniValueByIndex(nullptr, 0, u"k", &n, INI_TYPE_INT), 65535);
}

TEST(IniDocumentValues, SetAddsSectionsAndKeysAndKeepsComments)
{
    auto doc = Parse(u"[a]\nk=1 ;keep\n;line\n[a]\nk=9\n");
    std::int32_t v = 5;
    ASSERT_TRUE(SetIniValue(doc.get(), u"a", u"k", &v, INI_TYPE_INT));
    v = 6;
    ASSERT_TRUE(SetIniValue(doc.get(), u"a", u"m", &v, INI_TYPE_INT));
    v = 7;
    ASSERT_TRUE(SetIniValue(doc.get(), u"z", u"n", &v, INI_TYPE_INT));
    // The write goes to the first [a] and leaves the later one as it was. A new key is put at the
    // end of its section, after the comment line, and a new section at the end of the document.
    EXPECT_EQ(U8(Dump(doc.get())), "[a]\nk=5;keep\n;line\nm=6\n[a]\nk=9\n[z]\nn=7\n");
    EXPECT_EQ(doc->modified, 1);
}

TEST(IniDocumentValues, SetRefusesBadArguments)
{
    auto doc = Parse(u"[s]\nk=1\n");
    const std::u16string name31(31, u'k');
    const std::u16string name32(32, u'k');
    std::int32_t v = 3;
    struct Case
    {
        const char* what;
        INI_DOCUMENT_DATA* doc;
        std::u16string section;
        std::u16string key;
        const void* value;
        int type;
    };
    // Apart from its one bad argument, a case is a valid call, so a refusal can be traced to that
    // argument.
    const Case cases[] = {
        {"null document", nullptr, u"s", u"k", &v, 2},
        {"empty section", doc.get(), u"", u"k", &v, 2},
        {"empty key", doc.get(), u"s", u"", &v, 2},
        {"key of 32", doc.get(), u"s", name32, &v, 2},
        {"section of 32", doc.get(), name32, u"k", &v, 2},
        {"code 0", doc.get(), u"s", u"k", &v, 0},
        {"code 11", doc.get(), u"s", u"k", &v, 11},
        {"null value", doc.get(), u"s", u"k", nullptr, 2},
    };
    // Taken before the loop so that a refused call which still added an empty section or key would
    // show up in the comparison.
    const std::u16string before = Dump(doc.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->modified = 0;
        EXPECT_FALSE(SetIniValue(c.doc, c.section, c.key, c.value, c.type));
        EXPECT_EQ(doc->modified, 0);
        EXPECT_EQ(Dump(doc.get()), before);
    }
    // 31 characters are accepted; the W form cuts longer names to 31.
    EXPECT_TRUE(SetIniValue(doc.get(), u"s", name31, &v, 2));
    v = 4;
    // The 35 characters are cut to 31 and then equal name31, so this overwrites the key added just
    // before instead of making a second one. The 4 read back through name31 proves it.
    EXPECT_TRUE(SetIniValueW(doc.get(), u"s", name32 + u"xyz", &v, 2));
    EXPECT_EQ(GetIniInt(doc.get(), u"s", name31), 4);
    EXPECT_EQ(CountIniSections(doc.get()), 1);
}

TEST(IniDocumentValues, AnsiNamesAndAddIfAbsent)
{
    // "中文" in the system code page.
    const std::string gbk = "\xD6\xD0\xCE\xC4";
    const std::u16string wide = u"\u4E2D\u6587";
    auto doc = Parse(u"[s]\nk=1\n");
    std::int32_t v = 8;
    // Names go in as code page bytes and are found again by their wide form, so the conversion
    // happens before the name is stored.
    ASSERT_TRUE(SetIniValueA(doc.get(), gbk, gbk, &v, INI_TYPE_INT));
    EXPECT_EQ(GetIniInt(doc.get(), wide, wide), 8);
    std::int32_t read = 0;
    EXPECT_EQ(GetIniValueA(doc.get(), gbk, gbk, &read, INI_TYPE_INT), 4);
    EXPECT_EQ(read, 8);
    v = 9;
    // Here the section name is wide and just the key name is in the code page.
    ASSERT_TRUE(SetIniValueByWideSection(doc.get(), u"s", gbk, &v, INI_TYPE_INT));
    EXPECT_EQ(GetIniValueByWideSection(doc.get(), u"s", gbk, &read, INI_TYPE_INT), 4);
    EXPECT_EQ(read, 9);

    // Present: nothing changes, the caller's variable is not overwritten.
    std::int32_t add = 50;
    doc->modified = 0;
    EXPECT_FALSE(AddIniValueIfAbsent(doc.get(), u"s", u"k", &add, INI_TYPE_INT));
    EXPECT_EQ(add, 50);
    EXPECT_EQ(GetIniInt(doc.get(), u"s", u"k"), 1);
    EXPECT_EQ(doc->modified, 0);
    ASSERT_TRUE(SetIniValue(doc.get(), u"s", u"empty", u"", INI_TYPE_TEXT));
    EXPECT_FALSE(AddIniValueIfAbsent(doc.get(), u"s", u"empty", u"filled", INI_TYPE_TEXT));
    EXPECT_EQ(std::u16string(GetIniString(doc.get(), u"s", u"empty")), u"");
    // Absent key, absent section, over-long name.
    EXPECT_TRUE(AddIniValueIfAbsent(doc.get(), u"s", u"new", &add, INI_TYPE_INT));
    EXPECT_EQ(GetIniInt(doc.get(), u"s", u"new"), 50);
    EXPECT_TRUE(AddIniValueIfAbsent(doc.get(), u"t", u"k", u"text", INI_TYPE_TEXT));
    EXPECT_EQ(std::u16string(GetIniString(doc.get(), u"t", u"k")), u"text");
    EXPECT_FALSE(AddIniValueIfAbsent(doc.get(), u"s", std::u16string(32, u'x'), &add, INI_TYPE_INT));

    // ANSI text values are converted and cut to 255 characters.
    const std::string longAnsi(300, 'a');
    AddIniValueIfAbsentA(doc.get(), "u", "a", (gbk + "x").c_str(), INI_TYPE_TEXT);
    AddIniValueIfAbsentA(doc.get(), "u", "long", longAnsi.c_str(), INI_TYPE_TEXT);
    // The key exists since the first of these calls, so "other" must be ignored.
    AddIniValueIfAbsentA(doc.get(), "u", "a", "other", INI_TYPE_TEXT);
    EXPECT_EQ(std::u16string(GetIniStringA(doc.get(), "u", "a")), wide + u"x");
    EXPECT_EQ(std::u16string(GetIniStringA(doc.get(), "u", "long")), std::u16string(255, u'a'));
}

// ---- structure changes ------------------------------------------------------------

TEST(IniDocumentStructure, InsertFirstShadowsALaterSectionOfTheSameName)
{
    auto doc = Parse(u"[a]\nk=1\n[b]\nk=2\n");
    InsertIniSectionFirst(doc.get(), u"b");
    ASSERT_EQ(CountIniSections(doc.get()), 3);
    EXPECT_EQ(std::u16string(doc->firstSection->name), u"b");
    EXPECT_EQ(doc->firstSection->firstKey, nullptr);
    std::int32_t v = -7;
    // Lookup takes the first section of that name, which is now the empty one, so k is not found
    // although the later [b] still holds it.
    EXPECT_EQ(GetIniValue(doc.get(), u"b", u"k", &v, INI_TYPE_INT), -1);
    EXPECT_EQ(GetIniInt(doc.get(), u"b", u"k"), 0);
    // Only the first section is compared.
    InsertIniSectionFirst(doc.get(), u"b");
    EXPECT_EQ(CountIniSections(doc.get()), 3);
    InsertIniSectionFirst(doc.get(), u"a");
    // A later [a] does not count because just the head is compared, so the name now appears twice.
    EXPECT_EQ(CountIniSections(doc.get()), 4);
    EXPECT_EQ(U8(Dump(doc.get())), "[a]\n[b]\n[a]\nk=1\n[b]\nk=2\n");
}

TEST(IniDocumentStructure, InsertAfterAndDelete)
{
    // The entries of [a] sit at positions 0 to 3: k, the comment line, m and n. The 80 units of m
    // make it a long value, so deleting it also covers that storage.
    auto doc = Parse(u"[a]\nk=1\n;c\nm=" + std::u16string(80, u'l') + u"\nn=3\n[b]\nx=1\n[c]\n");
    EXPECT_TRUE(InsertIniSectionAfter(doc.get(), u"new", u"a"));
    EXPECT_FALSE(InsertIniSectionAfter(doc.get(), u"new", u"b"));   // exists
    EXPECT_FALSE(InsertIniSectionAfter(doc.get(), u"other", u"zz")); // not found
    EXPECT_FALSE(InsertIniSectionAfter(nullptr, u"x", u"a"));
    EXPECT_EQ(CountIniSections(doc.get()), 4);

    EXPECT_FALSE(DeleteIniKey(doc.get(), u"a", 4));
    EXPECT_FALSE(DeleteIniKey(doc.get(), u"a", -1));
    EXPECT_FALSE(DeleteIniKey(doc.get(), u"zz", 0));
    // Positions shift down after a deletion. Taking 2 before 0 keeps both numbers as they are in
    // the source text; the other way round, m would have moved to 1.
    EXPECT_TRUE(DeleteIniKey(doc.get(), u"a", 2));  // the long value, comment line counted
    EXPECT_TRUE(DeleteIniKey(doc.get(), u"a", 0));
    EXPECT_EQ(U8(Dump(doc.get())), "[a]\n;c\nn=3\n[new]\n[b]\nx=1\n[c]\n");

    // The deletions take the head, then a middle section, then the tail of the chain, which relink
    // it in different ways. The last one further down empties it.
    EXPECT_TRUE(DeleteIniSection(doc.get(), u"a"));
    EXPECT_TRUE(DeleteIniSection(doc.get(), u"b"));
    EXPECT_TRUE(DeleteIniSection(doc.get(), u"c"));
    EXPECT_FALSE(DeleteIniSection(doc.get(), u"c"));
    EXPECT_FALSE(DeleteIniSection(nullptr, u"c"));
    EXPECT_EQ(U8(Dump(doc.get())), "[new]\n");
    EXPECT_TRUE(DeleteIniSection(doc.get(), u"new"));
    EXPECT_EQ(doc->firstSection, nullptr);
}

// ---- buffer output -------------------------------------------------------------------

TEST(IniDocumentOutput, WriteToBufferWholeAndCut)
{
    auto doc = Parse(u"[a];sc\nk=v;kc\nn=w\n;note\n[b]\n");
    const std::u16string expected = u"\xFEFF[a];sc\nk=v;kc\nn=w\n;note\n[b]\n";
    const int length = GetIniTextLength(doc.get());
    // The expected text starts with U+FEFF, so that unit is part of the length while the end mark
    // is not.
    ASSERT_EQ(length, static_cast<int>(expected.size()));

    struct Case
    {
        int size;
        int result;
    };
    // At size 12 the mark takes 1 unit, the section line with its line end 7, and "k=v;" the last
    // 4. The result is the number of units written, not the number the whole text needs.
    const Case cases[] = {
        {length, length},
        {length + 10, length},
        {12, 12},  // cut inside "k=v;kc"
        {1, 1},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The spare 20 units filled with # reveal a write beyond the allowed size, even in the
        // case that offers 10 more units than needed.
        std::u16string buffer(static_cast<std::size_t>(length) + 20, u'#');
        EXPECT_EQ(WriteIniToBuffer(doc.get(), buffer.data(), c.size), c.result);
        std::size_t shown = static_cast<std::size_t>(std::min(c.size, length));
        EXPECT_EQ(U8(buffer.substr(0, shown)), U8(expected.substr(0, shown)));
        EXPECT_EQ(buffer[shown], u'\0');  // terminated within size + 1 units
        // A buffer therefore needs size + 1 units, one more than the number passed in.
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.size) + 1], u'#');
    }

    EXPECT_EQ(WriteIniToBuffer(nullptr, std::u16string(4, u'#').data(), 3), 0);
    EXPECT_EQ(WriteIniToBuffer(doc.get(), nullptr, 3), 0);
    EXPECT_EQ(GetIniTextLength(nullptr), 0);
    auto empty = Parse(u"");
    EXPECT_EQ(GetIniTextLength(empty.get()), 1);
    EXPECT_EQ(CountIniSections(nullptr), 0);
}

// ---- files ------------------------------------------------------------------------------

TEST_F(IniDocumentFiles, SaveNormalisesAndReloadGivesTheSameDocument)
{
    // Mixes line ends, blank lines, quotes, an escape and lines ahead of the first section, so one
    // save shows how they are normalised.
    const std::u16string source =
        u"; header line [not a section]\r\n"
        u"intro\r\n"
        u"[bad] junk\r\n"
        u"stray = 1\r\n"
        u"  [main] ;main comment\r\n"
        u"  name  =  \"quoted value\"   ;  note\r\n"
        u"\r\n"
        u"   \r\n"
        u"; hello\r\n"
        u"[abc] x\r\n"
        u"esc = a\\tb\r\n"
        u"semi = a;b\r\n"
        u"[ second ]\n"
        u"k=\n"
        u"\u4E2D=\u6587\n";
    const fs::path input = m_dir / "in.ini";
    WriteBytes(input, Utf16LeFile(source));

    IniDocumentPtr doc(LoadIniFile(Utf8ToWide(input.string())));
    ASSERT_NE(doc, nullptr);
    // State 2 goes with a file whose content was parsed; the next test shows 1 for files of two
    // bytes or fewer and 0 for a missing one.
    EXPECT_EQ(doc->state, 2);
    EXPECT_EQ(U8(doc->headerText), "; header line [not a section]\r\nintro\r\n");
    EXPECT_EQ(WideToUtf8(doc->fileName), input.string());

    const std::u16string saved = m_dir.u16string() + u"/out.ini";
    // Saving goes to fileName, so changing it here leaves in.ini alone and makes a second file.
    doc->fileName = saved;
    doc->modified = 1;
    ASSERT_TRUE(SaveIniFile(doc.get()));
    EXPECT_EQ(doc->modified, 0);

    // The header, the junk line and the stray key are gone, blank lines have become a lone ";",
    // and lines that ended in \n now end in \r\n. The comment "  note" keeps its leading spaces,
    // unlike names and values.
    const std::u16string expected =
        u"[main];main comment\r\n"
        u"name=quoted value;  note\r\n"
        u";\r\n"
        u";\r\n"
        u"; hello\r\n"
        u";[abc] x\r\n"
        u"esc=a\tb\r\n"
        u"semi=a;b\r\n"
        u"[ second ]\r\n"
        u"k=\r\n"
        u"\u4E2D=\u6587\r\n";
    EXPECT_EQ(ReadBytes(m_dir / "out.ini"), Utf16LeFile(expected));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);

    // Reloading gives the same document (its value "a;b" was already split).
    IniDocumentPtr again(LoadIniFile(saved));
    // The first load had already split "a;b" into a value and a comment and turned the escape into
    // a real tab, so a second pass has nothing left to change.
    EXPECT_EQ(Dump(again.get()), Dump(doc.get()));
    EXPECT_EQ(U8(again->headerText), "");
    char16_t semi[8];
    EXPECT_EQ(GetIniValue(again.get(), u"main", u"semi", semi, INI_TYPE_TEXT, 8), 1);
    EXPECT_EQ(std::u16string(semi), u"a");
}

TEST_F(IniDocumentFiles, DecodesUtf16AndSystemCodePageFiles)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int state;
        int sections;
    };
    // Both encodings must give the same two characters: a file starting with FF FE is read as
    // UTF-16, and one without the mark through the system code page.
    const Case cases[] = {
        {"utf16", Utf16LeFile(u"[s]\r\nk=\u4E2D\u6587\r\n") + "x", 2, 1},  // odd last byte ignored
        {"gbk", "[s]\r\nk=\xD6\xD0\xCE\xC4\r\n", 2, 1},
        {"two bytes", "[]", 1, 0},
        {"empty", "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = m_dir / (std::string(c.what) + ".ini");
        WriteBytes(path, c.bytes);
        IniDocumentPtr doc(LoadIniFile(Utf8ToWide(path.string())));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->state, c.state);
        EXPECT_EQ(CountIniSections(doc.get()), c.sections);
        if (c.sections) {
            const char16_t* value = GetIniString(doc.get(), u"s", u"k");
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(std::u16string(value), u"\u4E2D\u6587");
        }
    }

    IniDocumentPtr missing(LoadIniFile(WidePath("missing.ini")));
    // A missing file still gives a document that remembers its path, so callers can fill and save
    // it. They have to look at state, not at the pointer, to learn that nothing was read.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->state, 0);
    EXPECT_EQ(missing->firstSection, nullptr);
    EXPECT_EQ(missing->fileName, WidePath("missing.ini"));

    IniDocumentPtr none(LoadIniFile(u""));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->fileName.empty());

    // A long path is kept whole, so a later save goes back to the same file.
    const std::u16string longPath = WidePath(std::string(150, 'p'));
    IniDocumentPtr whole(LoadIniFile(longPath));
    EXPECT_EQ(whole->fileName, longPath);
}

TEST_F(IniDocumentFiles, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    const std::string oldBytes = Utf16LeFile(u"[old]\r\nk=1\r\n");
    fs::create_directory(m_dir / "target-dir");
    // The file inside lets the later count show that a refused save did not disturb the folder's
    // content.
    WriteBytes(m_dir / "target-dir" / "inside", "x");
    fs::create_directory(m_dir / "ro");
    WriteBytes(m_dir / "ro" / "keep.ini", oldBytes);

    struct Case
    {
        const char* what;
        std::string target;
        bool needsNonRoot;
    };
    const Case cases[] = {
        {"missing folder", (m_dir / "no-such-dir" / "x.ini").string(), false},
        {"target is a folder", (m_dir / "target-dir").string(), false},
        {"read-only folder", (m_dir / "ro" / "keep.ini").string(), true},
    };
    ::chmod((m_dir / "ro").c_str(), 0555);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && ::geteuid() == 0)
            continue;  // the superuser writes into read-only folders
        IniDocumentPtr doc(ParseIniText(Utf8ToWide(c.target), u"[new]\nk=2\n"));
        doc->modified = 1;
        // SaveIniFile reports failures on standard output, so the text is captured to check that
        // it names the target.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(SaveIniFile(doc.get()));
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.target), std::string::npos) << out;
        // The flag must stay set, or a later save that goes by it would drop the unsaved changes.
        EXPECT_EQ(doc->modified, 1);
    }
    ::chmod((m_dir / "ro").c_str(), 0755);
    EXPECT_EQ(ReadBytes(m_dir / "ro" / "keep.ini"), oldBytes);
    EXPECT_TRUE(fs::is_directory(m_dir / "target-dir"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "target-dir"), fs::directory_iterator()), 1);
    // Just the two folders made above remain, so the failed saves left no temporary file beside
    // them.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);

    // A write that fails part way (file size limit) leaves the old file.
    const fs::path target = m_dir / "big.ini";
    WriteBytes(target, oldBytes);
    // 2000 characters take 4000 bytes in UTF-16, far beyond the limit of 64 set below, so the
    // write starts and then fails.
    IniDocumentPtr doc(ParseIniText(Utf8ToWide(target.string()),
                                    u"[s]\nk=" + std::u16string(2000, u'v') + u"\n"));
    doc->modified = 1;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that
    // SaveIniFile can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers just the soft limit, because an ordinary process may raise that again but not a
    // lowered hard limit.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Captured output goes to a temporary file that is under the same limit. The message expected
    // below takes 50 bytes, so a longer target name could push it past 64 and cut it.
    testing::internal::CaptureStdout();
    bool result = SaveIniFile(doc.get());
    std::string out = testing::internal::GetCapturedStdout();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are put back before the checks, so that the output of a failed one is not
    // cut and later tests run as usual.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result);
    EXPECT_NE(out.find("can't write file :" + target.string()), std::string::npos) << out;
    EXPECT_EQ(doc->modified, 1);
    EXPECT_EQ(ReadBytes(target), oldBytes);
    // The two folders and big.ini, with no partly written file left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 3);
}

TEST_F(IniDocumentFiles, SaveWithoutDocumentOrNameAndPathExists)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SaveIniFile(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cfg point is null\r\n");

    IniDocumentPtr doc(ParseIniText(u"", u"[s]\n"));
    doc->modified = 1;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SaveIniFile(doc.get()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "file name is null str\r\n");
    EXPECT_EQ(doc->modified, 1);

    WriteBytes(m_dir / "f.ini", "x");
    EXPECT_TRUE(PathExists(WidePath("f.ini")));
    // A folder counts as existing too, so a true answer does not mean the path can be loaded as a
    // file.
    EXPECT_TRUE(PathExists(Utf8ToWide(m_dir.string())));
    EXPECT_FALSE(PathExists(WidePath("nope")));
    EXPECT_FALSE(PathExists(u""));
}

// ---- addresses ---------------------------------------------------------------------------

TEST(IniDocumentAddress, TextAndNetworkOrder)
{
    struct Case
    {
        const char16_t* text;
        std::uint32_t hostOrder;
    };
    const Case cases[] = {
        {u"192.168.1.2", 0xC0A80102u},
        {u"10.1.2.3", 0x0A010203u},
        {u"0.0.0.0", 0},
        {u"1.2.3.256", 0xFFFFFFFFu},
        {u"bad", 0xFFFFFFFFu},
        {u"", 0xFFFFFFFFu},
        // Only the first 31 characters count: here the cut leaves 1.2.3.0.
        {u"1.2.3.00000000000000000000000004", 0x01020300u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.text));
        // The result is in network order, so the readable host order numbers of the table pass
        // through htonl first. The typed read with code 10 stores host order instead, so the two
        // results must not be mixed.
        EXPECT_EQ(IpTextToAddress(c.text), htonl(c.hostOrder));
    }
    EXPECT_EQ(U8(AddressToIpText(htonl(0x0A010203u))), "10.1.2.3");
    EXPECT_EQ(U8(AddressToIpText(htonl(0xC0A80102u))), "192.168.1.2");
}

TEST(IniDocumentLifetime, FreeReleasesEverything)
{
    // 100 characters are more than a key holds itself, so the document also owns a separate long
    // text that has to be released.
    INI_DOCUMENT_DATA* doc = ParseIniText(u"name.ini", u"[a]\nk=" + std::u16string(100, u'x') + u"\n[b]\n");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->fileName, u"name.ini");
    FreeIniDocument(doc);
    // FreeIniDocument releases the content but not the document object, which is why it can still
    // be read here and must be deleted at the end.
    EXPECT_EQ(doc->firstSection, nullptr);
    EXPECT_EQ(CountIniSections(doc), 0);
    // The first call left an empty document behind, so a second one finds nothing to release.
    FreeIniDocument(doc);
    FreeIniDocument(nullptr);
    delete doc;
}

} // namespace
