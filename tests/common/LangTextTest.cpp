// Numbered and keyed interface texts, the language list and the language
// offset, against language files that each test writes into a fresh program
// folder.
#include "common/Base.h"
#include "common/PageCommandIds.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Turns UTF-16 text into a narrow string, so that a failed comparison can print it directly as
// text.
std::string Utf8(std::u16string_view text)
{
    return WideToUtf8(text);
}

// Writes text as UTF-16LE with FF FE, the form of the shipped language files.
void WriteUtf16File(const fs::path& path, std::u16string_view text)
{
    // Creates the language subfolder on first use; when the folder already exists this does
    // nothing.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(0xFF));
    out.put(static_cast<char>(0xFE));
    // Each 16-bit unit goes out low byte first, to match the FF FE mark: U+6587 becomes the bytes
    // 87 65.
    for (char16_t c : text) {
        out.put(static_cast<char>(c & 0xFF));
        out.put(static_cast<char>(c >> 8));
    }
    // ASSERT_TRUE needs a function returning void. It leaves this helper only, so a failed write
    // is recorded but the calling test runs on.
    ASSERT_TRUE(out.good()) << path;
}

void WriteBytesFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Returns the raw bytes, so a before and after comparison also notices changes of encoding or line
// ends. A file that cannot be opened gives an empty string.
std::string ReadBytesFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Follows the linked sections in document order, which is also the order of the language indexes.
// A null document gives an empty list, and sections of equal name stay separate entries.
std::vector<std::u16string> SectionNames(const INI_DOCUMENT_DATA* doc)
{
    std::vector<std::u16string> names;
    for (const INI_SECTION_DATA* s = doc ? doc->firstSection : nullptr; s; s = s->next)
        names.emplace_back(s->name);
    return names;
}

// A value of the loaded language list; "<missing>" when it is not there.
std::u16string ListValue(std::u16string_view section, std::u16string_view key)
{
    const char16_t* text = GetIniString(g_LangInfoDoc, section, key);
    // The marker keeps an absent key apart from a key whose value is empty.
    return text ? std::u16string(text) : u"<missing>";
}

// A fresh program folder; g_AppDir, g_LangOffset and the language documents
// are restored afterwards.
class LangTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "langtext-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The old values must be saved before the next lines replace them, as TearDown writes them
        // back.
        m_savedAppDir = g_AppDir;
        m_savedOffset = g_LangOffset;
        g_AppDir = Utf8ToWide(m_dir.string());
        // Documents left by an earlier test would hide the files of this one; some tests also rely
        // on starting with no list loaded.
        ReleaseLanguageDocuments();
    }

    void TearDown() override
    {
        ReleaseLanguageDocuments();
        g_AppDir = m_savedAppDir;
        g_LangOffset = m_savedOffset;
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be deleted does not fail the
        // test.
        fs::remove_all(m_dir, ec);
    }

    // Only builds the path below the test folder; nothing is created until one of the write
    // helpers runs.
    fs::path File(std::string_view name) const { return m_dir / fs::path(std::string(name)); }

    void WriteList(std::u16string_view text) { WriteUtf16File(File("language/lang_info.ini"), text); }

    // The two default languages' text files, each with a few keys.
    void WriteDefaultTextFiles()
    {
        WriteUtf16File(File("language/lang_ch.txt"),
                       u"[SECTION_LANG]\r\nfile=\u6587\u4EF6\r\nwho=ch\r\n");
        WriteUtf16File(File("language/lang_en.txt"), u"[SECTION_LANG]\r\nfile=File\r\nwho=en\r\n");
    }

    // Copies the looked-up text out, so results of several calls can be compared independently.
    // The marker tells a failed lookup from a key with empty text, and the buffer leaves room for
    // 63 characters.
    std::u16string KeyText(const char* key)
    {
        char16_t buffer[64] = {};
        if (!GetLangTextByKey(key, buffer, std::size(buffer)))
            return u"<missing>";
        return buffer;
    }

    fs::path m_dir;
    std::u16string m_savedAppDir;
    int m_savedOffset = 0;
};

// ---- Numbered texts --------------------------------------------------------

TEST_F(LangTextTest, NumberedTextIsReadUnderIdPlusLanguageOffset)
{
    // The key is the id plus g_LangOffset: id 90025 with offset 100000 reads 190025, with offset
    // 200000 it reads 290025, and with offset 0 the bare 90025. Key 190026 stands outside
    // [language], so id 90026 must come back empty.
    WriteUtf16File(File("language(005).sys"),
                   u"[language]\r\n"
                   u"90025=plain id\r\n"
                   u"190025=\u5173\r\n"
                   u"290025=Off\r\n"
                   u"100002=\u4E8C\r\n"
                   u"200002=Two\r\n"
                   u"[other]\r\n"
                   u"190026=wrong section\r\n");
    struct Case
    {
        int offset;
        int id;
        std::u16string expected;
    };
    const Case cases[] = {
        {100000, 90025, u"\u5173"},
        {200000, 90025, u"Off"},
        {100000, 2, u"\u4E8C"},
        {200000, 2, u"Two"},
        {100000, 90026, u""}, // only in another section
        {200000, 12345, u""}, // no key at all
        {0, 90025, u"plain id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " id " << c.id);
        // The offset is set directly and takes effect at the next call; no reload is needed
        // between the cases.
        g_LangOffset = c.offset;
        EXPECT_EQ(Utf8(CBase::GetLangString(c.id)), Utf8(c.expected));
    }
}

TEST_F(LangTextTest, NumberedTextIsEmptyWithoutFileAndCutTo2047Characters)
{
    g_LangOffset = kLangOffsetEnglish;
    // No file exists yet. The same call has to succeed once the file is written below, so the
    // earlier miss must not be remembered.
    EXPECT_EQ(CBase::GetLangString(90025), u"");

    const std::u16string longText(3000, u'x');
    // Key 200777 is id 777 under the English offset. Of the 3000 characters written, the first
    // 2047 are expected back.
    WriteUtf16File(File("language(005).sys"), u"[language]\r\n200777=" + longText + u"\r\n");
    EXPECT_EQ(CBase::GetLangString(777), longText.substr(0, 2047));
}

TEST_F(LangTextTest, LanguageOffsetFollowsSystemIni)
{
    struct Case
    {
        const char* fileText; // null: no system.ini
        int expected;
    };
    // Exactly "english" in lower case and "1" select English. Other spellings, an empty value, the
    // key in another section and a missing file all end at Chinese.
    const Case cases[] = {
        {"[language]\r\nlanguage=english\r\n", kLangOffsetEnglish},
        {"[language]\r\nlanguage=1\r\n", kLangOffsetEnglish},
        {"[language]\r\nlanguage=English\r\n", kLangOffsetChinese},
        {"[language]\r\nlanguage=ENGLISH\r\n", kLangOffsetChinese},
        {"[language]\r\nlanguage=0\r\n", kLangOffsetChinese},
        {"[language]\r\nlanguage=englishx\r\n", kLangOffsetChinese},
        {"[language]\r\nlanguage=\r\n", kLangOffsetChinese},
        {"[other]\r\nlanguage=english\r\n", kLangOffsetChinese},
        {nullptr, kLangOffsetChinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileText ? c.fileText : "(no file)");
        std::error_code ec;
        // Removes the file of the previous case, so that the null case really runs without one. In
        // the first round there is nothing to remove, which the error_code form tolerates.
        fs::remove(File("system.ini"), ec);
        if (c.fileText)
            WriteBytesFile(File("system.ini"), c.fileText);
        // A value that no case expects, so the result of the previous case cannot pass for a new
        // one. InitLanguageOffset has to store an offset even when there is no file.
        g_LangOffset = -1;
        InitLanguageOffset();
        EXPECT_EQ(g_LangOffset, c.expected);
        EXPECT_EQ(GetLanguageIndex(), c.expected == kLangOffsetChinese ? 0 : 1);
    }
}

// ---- Language list -----------------------------------------------------------

TEST_F(LangTextTest, ListWithForeignSectionGetsDefaultsAppendedInMemoryOnly)
{
    const std::u16string listText =
        u"[GERMAN]\r\nlang=Deutsch\r\nfile=./language/lang_de.txt\r\n";
    WriteList(listText);
    // Read before InitLanguageList runs, so that the check at the end can show the added defaults
    // stayed in memory.
    const std::string before = ReadBytesFile(File("language/lang_info.ini"));

    InitLanguageList();

    ASSERT_NE(g_LangInfoDoc, nullptr);
    EXPECT_EQ(GetLanguageCount(), 3);
    // The defaults go behind the sections from the file, so those keep their indexes: GERMAN stays
    // 0, and the two defaults become 1 and 2.
    const std::vector<std::u16string> expectedNames = {u"GERMAN", u"LANGUAGE1", u"LANGUAGE2"};
    EXPECT_EQ(SectionNames(g_LangInfoDoc), expectedNames);

    const std::u16string expectedLang[] = {u"Deutsch", u"\u4E2D\u6587", u"English"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        char16_t name[32] = {};
        // The return value is the length of the name: 7 for Deutsch, 2 for the Chinese name and 7
        // for English.
        EXPECT_EQ(GetLanguageName(static_cast<std::uint16_t>(i), name, std::size(name)),
                  static_cast<int>(expectedLang[i].size()));
        EXPECT_EQ(Utf8(name), Utf8(expectedLang[i]));
    }
    EXPECT_EQ(ListValue(u"LANGUAGE1", u"file"),
              u"./language/lang_ch.txt");
    EXPECT_EQ(ListValue(u"LANGUAGE2", u"file"),
              u"./language/lang_en.txt");
    EXPECT_EQ(ReadBytesFile(File("language/lang_info.ini")), before) << "the list file is not rewritten";
}

TEST_F(LangTextTest, ListDefaultsFillOnlyMissingKeys)
{
    // Both default sections exist, in reverse order and with one key each. The missing key is
    // added to each, while the given values and the section order stay.
    WriteList(u"[LANGUAGE2]\r\nlang=British\r\n[LANGUAGE1]\r\nfile=./zh.txt\r\n");
    InitLanguageList();

    ASSERT_NE(g_LangInfoDoc, nullptr);
    const std::vector<std::u16string> expectedNames = {u"LANGUAGE2", u"LANGUAGE1"};
    EXPECT_EQ(SectionNames(g_LangInfoDoc), expectedNames);
    EXPECT_EQ(ListValue(u"LANGUAGE2", u"lang"), u"British");
    EXPECT_EQ(ListValue(u"LANGUAGE2", u"file"), u"./language/lang_en.txt");
    EXPECT_EQ(ListValue(u"LANGUAGE1", u"lang"), u"\u4E2D\u6587");
    EXPECT_EQ(ListValue(u"LANGUAGE1", u"file"), u"./zh.txt");
}

TEST_F(LangTextTest, InitLanguageListReloadsTheList)
{
    WriteList(u"[A]\r\nlang=a\r\n");
    InitLanguageList();
    // One section from the file plus two defaults. The second list already holds both default
    // sections, so a count of 2 shows that section A from the first load is gone.
    EXPECT_EQ(GetLanguageCount(), 3);
    WriteList(u"[LANGUAGE1]\r\n[LANGUAGE2]\r\n");
    InitLanguageList();
    EXPECT_EQ(GetLanguageCount(), 2);
}

TEST_F(LangTextTest, MissingListGivesTwoDefaultLanguagesButNoTexts)
{
    WriteDefaultTextFiles(); // the text files alone do not make a list
    InitLanguageList();

    EXPECT_EQ(GetLanguageCount(), 2);
    char16_t name[32] = {};
    EXPECT_EQ(GetLanguageName(0, name, std::size(name)), 2);
    EXPECT_EQ(Utf8(name), Utf8(u"\u4E2D\u6587"));
    EXPECT_EQ(GetLanguageName(1, name, std::size(name)), 7);
    EXPECT_EQ(Utf8(name), "English");

    for (std::uint16_t index : {0, 1}) {
        SCOPED_TRACE(index);
        // Both text files are on disk and the list has two entries in memory, yet loading fails as
        // long as lang_info.ini itself does not exist.
        EXPECT_FALSE(LoadLanguageTexts(index));
        EXPECT_EQ(g_LangTextDoc, nullptr);
    }
    // The question mark shows that failed lookups leave the buffer alone. The static variant
    // returns an empty string instead of null.
    char16_t buffer[64] = {u'?', 0};
    EXPECT_FALSE(GetLangTextByKey("file", buffer, std::size(buffer)));
    EXPECT_FALSE(GetLangTextById(12, buffer, std::size(buffer)));
    EXPECT_EQ(std::u16string(buffer), u"?");
    EXPECT_EQ(std::u16string(GetLangTextByKeyStatic("file")), u"");
}

TEST_F(LangTextTest, GetLanguageNameBoundaries)
{
    // The capacity of 8 gives room for 7 characters and the terminator. The word already in the
    // buffer shows which calls leave it untouched.
    char16_t name[8] = {u'k', u'e', u'e', u'p', 0};
    EXPECT_EQ(GetLanguageCount(), 0);
    EXPECT_EQ(GetLanguageName(0, name, std::size(name)), 0) << "no list loaded";

    WriteList(u"[NONAME]\r\nfile=x.txt\r\n[LONG]\r\nlang=Abcdefghijkl\r\n[TWICE]\r\nlang=one\r\nlang=two\r\n");
    InitLanguageList();
    // Three sections from the file plus the two defaults, so 5 is the first index past the end.
    ASSERT_EQ(GetLanguageCount(), 5);

    EXPECT_EQ(GetLanguageName(0, nullptr, 8), 0);
    EXPECT_EQ(GetLanguageName(5, name, std::size(name)), 0);
    EXPECT_EQ(std::u16string(name), u"keep");

    // An entry without a name gives 65535, which differs from the 0 for a bad index or a null
    // buffer. A caller that uses the result as a length has to check for it.
    EXPECT_EQ(GetLanguageName(0, name, std::size(name)), 65535) << "section without a name";
    EXPECT_EQ(std::u16string(name), u"keep");

    EXPECT_EQ(GetLanguageName(1, name, std::size(name)), 7) << "cut to the capacity less one";
    EXPECT_EQ(std::u16string(name), u"Abcdefg");

    // The list differs here from the keyed texts, where the first of two equal keys is taken.
    EXPECT_EQ(GetLanguageName(2, name, std::size(name)), 3);
    EXPECT_EQ(std::u16string(name), u"two") << "the last key of the name wins";
}

// ---- Loading the texts -------------------------------------------------------

TEST_F(LangTextTest, LoadLanguageTextsPicksTheEntryAndFallsBackToTheFirst)
{
    WriteList(u"[LANGUAGE1]\r\nlang=x\r\nfile=./language/lang_ch.txt\r\n"
              u"[LANGUAGE2]\r\nlang=y\r\nfile=./language/lang_en.txt\r\n");
    WriteDefaultTextFiles();
    InitLanguageList();

    struct Case
    {
        std::uint16_t index;
        const char16_t* who;
    };
    // Indexes 5 and 65535 lie past the two entries and fall back to entry 0. The order matters:
    // English is loaded just before 65535, so "ch" there proves a real load and not texts left
    // from before.
    const Case cases[] = {{1, u"en"}, {0, u"ch"}, {5, u"ch"}, {1, u"en"}, {65535, u"ch"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(LoadLanguageTexts(c.index));
        EXPECT_EQ(KeyText("who"), c.who);
    }
}

TEST_F(LangTextTest, LoadLanguageTextsLoadsTheListWhenNeeded)
{
    // A single section makes the difference visible: InitLanguageList would have raised the count
    // to 3.
    WriteList(u"[ONLY]\r\nfile=./language/lang_en.txt\r\n");
    WriteDefaultTextFiles();
    ASSERT_EQ(g_LangInfoDoc, nullptr);
    EXPECT_TRUE(LoadLanguageTexts(0));
    ASSERT_NE(g_LangInfoDoc, nullptr);
    EXPECT_EQ(GetLanguageCount(), 1) << "loaded as it is, without the defaults";
    EXPECT_EQ(KeyText("who"), u"en");
}

TEST_F(LangTextTest, FailedLoadsKeepOrDropTheTextsAsDocumented)
{
    // The indexes used below follow this order: GOOD is 0, GONE 1, NOFILE 2, EMPTY 3 and FOLDER 4.
    // The defaults come after them.
    WriteList(u"[GOOD]\r\nfile=./language/lang_en.txt\r\n"
              u"[GONE]\r\nfile=./language/none.txt\r\n"
              u"[NOFILE]\r\nlang=n\r\n"
              u"[EMPTY]\r\nfile=./language/empty.txt\r\n"
              u"[FOLDER]\r\nfile=./language\r\n");
    WriteDefaultTextFiles();
    WriteUtf16File(File("language/empty.txt"), u"no sections here\r\n");
    InitLanguageList();

    ASSERT_TRUE(LoadLanguageTexts(0));
    // A load that finds no file leaves the current texts in place. Once the path is found, the old
    // texts are dropped, even if the new content turns out to be unusable, as the cases for
    // indexes 3 and 4 show.
    EXPECT_FALSE(LoadLanguageTexts(1)) << "missing file";
    EXPECT_EQ(KeyText("who"), u"en") << "the texts loaded before stay";
    EXPECT_FALSE(LoadLanguageTexts(2)) << "entry without a file";
    EXPECT_EQ(KeyText("who"), u"en");

    EXPECT_FALSE(LoadLanguageTexts(3)) << "file without sections";
    EXPECT_EQ(KeyText("who"), u"<missing>");

    // Loaded again because the failure before dropped the texts; otherwise the next check would
    // pass without proving anything.
    ASSERT_TRUE(LoadLanguageTexts(0));
    EXPECT_FALSE(LoadLanguageTexts(4)) << "a folder is found but holds no text";
    EXPECT_EQ(KeyText("who"), u"<missing>");
}

TEST_F(LangTextTest, EmptyListFileGivesNoTexts)
{
    // Here the list file exists but has no entries, so the fallback to the first entry finds
    // nothing to load either.
    WriteBytesFile(File("language/lang_info.ini"), "");
    WriteDefaultTextFiles();
    // Without InitLanguageList the list is loaded as it is: no sections.
    EXPECT_FALSE(LoadLanguageTexts(0));
    EXPECT_EQ(g_LangTextDoc, nullptr);
}

// ---- Keyed lookups -------------------------------------------------------------

class KeyedTextTest : public LangTextTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first: it creates the folder that File and the write helpers
        // need.
        LangTextTest::SetUp();
        WriteList(u"[LANGUAGE1]\r\nlang=t\r\nfile=./language/t.txt\r\n");
        // The keys cover the edge cases: an empty value, a key ending in a full stop, one of 31
        // characters, a duplicate, and a second section of the same name. In "lines" the doubled
        // backslashes put the written escapes \r, \n and \t into the file, not the control
        // characters.
        WriteUtf16File(File("language/t.txt"),
                       u"[OTHER]\r\nhelp=not this one\r\n"
                       u"[SECTION_LANG]\r\n"
                       u"file=File\r\n"
                       u"edit=\r\n"
                       u"genset=General\r\n"
                       u"ctcsscdcssgroup.=Tone groups\r\n"
                       u"abcdefghijklmnopqrstuvwxyz01234=thirty-one\r\n"
                       u"lines=one\\r\\ntwo\\tthree\r\n"
                       u"long=0123456789\r\n"
                       u"twice=first\r\n"
                       u"twice=second\r\n"
                       u"[SECTION_LANG]\r\nlater=second section\r\n");
        InitLanguageList();
        // A failure here stops the test body from running, so the tests below can rely on loaded
        // texts.
        ASSERT_TRUE(LoadLanguageTexts(0));
    }
};

TEST_F(KeyedTextTest, KeyLookupIsExactAndCaseSensitive)
{
    struct Case
    {
        const char* key;
        const char16_t* expected; // null: not found
    };
    // The 32-character key starts with the 31 characters of the stored one, so a lookup that cut
    // long keys to 31 would wrongly find it. The text of "lines" must come back with real control
    // characters.
    const Case cases[] = {
        {"file", u"File"},
        {"File", nullptr},
        {"FILE", nullptr},
        {"edit", u""},
        {"help", nullptr},               // only in another section
        {"later", nullptr},              // only in the second SECTION_LANG
        {"twice", u"first"},             // the first key of the name
        {"ctcsscdcssgroup.", u"Tone groups"},
        {"ctcsscdcssgroup", nullptr},
        {"abcdefghijklmnopqrstuvwxyz01234", u"thirty-one"},
        {"abcdefghijklmnopqrstuvwxyz012345", nullptr}, // 32 characters
        {"lines", u"one\r\ntwo\tthree"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // With the question mark in place, an empty text that was found, as for "edit", differs
        // from a lookup that failed.
        char16_t buffer[64] = {u'?', 0};
        const bool found = GetLangTextByKey(c.key, buffer, std::size(buffer));
        EXPECT_EQ(found, c.expected != nullptr);
        EXPECT_EQ(Utf8(buffer), Utf8(c.expected ? c.expected : u"?"));
        // The static variant returns an empty string both for a missing key and for an empty text,
        // so it cannot tell the two apart.
        EXPECT_EQ(Utf8(GetLangTextByKeyStatic(c.key)), Utf8(c.expected ? c.expected : u""));
    }
}

TEST_F(KeyedTextTest, KeyLookupCutsToTheBufferAndRefusesNoBuffer)
{
    // Five units hold four characters and the terminator. Cutting still counts as success, whereas
    // a null buffer or a null key is refused.
    char16_t buffer[5] = {};
    EXPECT_TRUE(GetLangTextByKey("long", buffer, std::size(buffer)));
    EXPECT_EQ(std::u16string(buffer), u"0123");
    EXPECT_FALSE(GetLangTextByKey("long", nullptr, 64));
    EXPECT_FALSE(GetLangTextByKey(nullptr, buffer, std::size(buffer)));
}

TEST_F(KeyedTextTest, StaticBufferIsSharedAndOverwritten)
{
    const char16_t* first = GetLangTextByKeyStatic("genset");
    EXPECT_EQ(std::u16string(first), u"General");
    const char16_t* second = GetLangTextByKeyStatic("file");
    // Both calls return the same address, so the second one changes what the first pointer shows.
    // A caller must copy the text before the next lookup.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::u16string(first), u"File") << "no tail of the longer text remains";
    // A failed lookup also empties the result, so the text of the call before does not show
    // through.
    EXPECT_EQ(std::u16string(GetLangTextByKeyStatic("nothing")), u"");
}

TEST_F(KeyedTextTest, IdLookupGoesThroughTheIdTable)
{
    struct Case
    {
        int id;
        const char16_t* expected; // null: false and the buffer untouched
    };
    // Several ids may lead to one key: 3 and ID_PAGE_RPT_COMMON both give the text of "genset". A
    // lookup fails in the same way whether the id has no row or its key has no text in the file.
    const Case cases[] = {
        {12, u"File"},                // top-level menu
        {3, u"General"},              // tree entry
        {ID_PAGE_RPT_COMMON, u"General"},          // command with the same key
        {ID_PAGE_RPT_TONE_GROUPS, u"Tone groups"},      // the key ends with a full stop
        {57616, nullptr},             // a command without a row
        {0, nullptr},                 // the end row
        {57600, nullptr},             // has a row, but no text in the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        char16_t buffer[64] = {u'u', u'n', u't', u'o', u'u', u'c', u'h', u'e', u'd', 0};
        EXPECT_EQ(GetLangTextById(c.id, buffer, std::size(buffer)), c.expected != nullptr);
        EXPECT_EQ(Utf8(buffer), Utf8(c.expected ? c.expected : u"untouched"));
    }
}

TEST_F(KeyedTextTest, EmptyTextIsFoundByKeyButNotById)
{
    char16_t buffer[64] = {u'x', 0};
    EXPECT_TRUE(GetLangTextByKey("edit", buffer, std::size(buffer)));
    EXPECT_EQ(std::u16string(buffer), u"");
    buffer[0] = u'x';
    // The same empty text counts as a failure when asked for by id, so a caller of GetLangTextById
    // does not receive an empty label as a success.
    EXPECT_FALSE(GetLangTextById(14, buffer, std::size(buffer))); // row 14 -> "edit"
}

TEST_F(KeyedTextTest, ReleaseDropsBothDocuments)
{
    // Both documents must be loaded first, or the null checks after the release would prove
    // nothing.
    ASSERT_NE(g_LangInfoDoc, nullptr);
    ASSERT_NE(g_LangTextDoc, nullptr);
    ReleaseLanguageDocuments();
    EXPECT_EQ(g_LangInfoDoc, nullptr);
    EXPECT_EQ(g_LangTextDoc, nullptr);
    EXPECT_EQ(GetLanguageCount(), 0);
    char16_t buffer[64] = {};
    EXPECT_FALSE(GetLangTextByKey("file", buffer, std::size(buffer)));
    EXPECT_FALSE(GetLangTextById(12, buffer, std::size(buffer)));
    ReleaseLanguageDocuments(); // a second release is harmless
}

// Needs no fixture, because it reads only the table and no language files.
TEST(LangTextIdTable, EveryRowNamesTheTextSectionAndTheTableEnds)
{
    int rows = 0;
    // The walk stops at the first id of 0, so a row with that id in the middle would hide all rows
    // behind it and the count below would come out too small.
    for (const LANG_TEXT_ID_DATA* row = g_LangTextIdTable; row->id != 0; ++row, ++rows) {
        SCOPED_TRACE(row->id);
        EXPECT_STREQ(row->section, "SECTION_LANG");
        EXPECT_GT(std::strlen(row->key), 0u);
    }
    // Has to be changed together with the table whenever a row is added or removed; the end row is
    // not counted.
    EXPECT_EQ(rows, 59);
    // The counter moved along with the row pointer, so it now indexes the end row, whose key must
    // be an empty string and not null.
    EXPECT_STREQ(g_LangTextIdTable[rows].key, "");
}

} // namespace
