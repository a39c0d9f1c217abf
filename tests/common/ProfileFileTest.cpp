/*
 * Checks reading and writing of settings files on real files in a temporary folder: tests put down
 * raw bytes, call the profile functions and compare the returned text or the bytes left on disk.
 * Reads take one of two routes, straight from a file that changed recently or through an index of
 * an older one, and AgeFile moves a file's change time back to reach the second. The index
 * outlives a single call, so the order of writing, ageing and reading decides what a test
 * exercises. Writes are checked byte for byte, including that a refused or failed one leaves the
 * old content.
 */
#include "common/ProfileFile.h"

#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class ProfileFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A local array, because mkdtemp replaces the X letters in place.
        char pattern[] = "/tmp/profile-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_file = m_dir + "/system.ini";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::u16string Path() const { return Utf8ToWide(m_file); }

    // Rewrites the file in place rather than replacing it, as another program's edit might. The
    // stream is a temporary, so it is closed, and the bytes are written out, before the next
    // statement runs.
    void WriteBytes(const std::string& bytes) const
    {
        std::ofstream(m_file, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string ReadBytes() const
    {
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The default is a text that no test file holds as a value, so a missing key can be told from
    // a key with an empty value.
    std::u16string Read(std::u16string_view section, std::u16string_view key,
                        std::u16string_view def = u"<none>") const
    {
        return ReadProfileString(Path(), section, key, def);
    }

    std::string m_dir;
    std::string m_file;
};

// Builds little-endian UTF-16 behind its FF FE mark: U+4E2D becomes 2D 4E. Units are written one
// at a time, so a surrogate pair comes out as its two units in order.
std::string Utf16File(std::u16string_view text)
{
    std::string bytes("\xFF\xFE", 2);
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Sets a file's change times into the past, so that reads may index it.
void AgeFile(const std::string& path, int seconds)
{
    // The new time is counted from the file's present change time, not from now. After a fresh
    // write, 60 seconds put it a minute into the past; a second call without a write would add
    // another minute.
    const auto when = fs::last_write_time(path) - std::chrono::seconds(seconds);
    fs::last_write_time(path, when);
}

TEST_F(ProfileFileTest, ReadFindsValuesAsAProgramExpects)
{
    // One text gathers the awkward forms: blanks around names and values, a comment that looks
    // like a key, a line without '=', mixed line ends, a section name repeated in other case and a
    // last line that just stops.
    const std::u16string text = u"; settings\r\n"
                                u"[Radio_Kind]\r\n"
                                u"  Default  =   2   \r\n"
                                u";default=9\r\n"
                                u"not a key line\r\n"
                                u"path=a=b\r\n"
                                u"empty=\r\n"
                                u"Name=\u4E2D\u7EE7\u53F0\r\n"
                                u"[other]\n"
                                u"default=5\n"
                                u"late=1\n"
                                u"[radio_kind]\r\n"
                                u"late=7\r\n"
                                u"[ spaced ]\r\n"
                                u"k=v";
    struct Case
    {
        std::u16string_view section, key, expected;
    } cases[] = {
        {u"radio_kind", u"default", u"2"},     // names case-blind, value trimmed
        {u"RADIO_KIND", u"DEFAULT", u"2"},
        {u" radio_kind ", u"default", u"2"},   // names trimmed
        {u"radio_kind", u"path", u"a=b"},      // the first '=' splits
        {u"radio_kind", u"empty", u""},        // present but empty is not missing
        {u"radio_kind", u"name", u"\u4E2D\u7EE7\u53F0"},
        {u"radio_kind", u";default", u"<none>"},
        {u"radio_kind", u"not a key line", u"<none>"},
        {u"radio_kind", u"late", u"<none>"},   // only the first section of a name counts
        {u"other", u"default", u"5"},          // LF line ends
        {u"OTHER", u"Late", u"1"},
        {u"spaced", u"k", u"v"},               // last line without a line end
        {u"missing", u"default", u"<none>"},
        {u"radio_kind", u"missing", u"<none>"},
        {u"", u"default", u"<none>"},
        {u"radio_kind", u"", u"<none>"},
    };
    // The same text in three encodings, so one table of expected values serves them all and a
    // difference points at the decoding.
    struct Form
    {
        const char* name;
        std::string bytes;
    } forms[] = {
        {"ANSI", WideToAnsi(text)},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + WideToUtf8(text)},
        {"UTF-16", Utf16File(text)},
    };
    for (const Form& form : forms) {
        // The write gives the file a current change time, so every form starts with the fresh pass
        // even though the form before it ended aged.
        WriteBytes(form.bytes);
        // Read afresh while the file is new, then from its index once it is
        // older.
        for (const bool aged : {false, true}) {
            if (aged)
                AgeFile(m_file, 60);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(form.name) + (aged ? " indexed " : " fresh ") + WideToUtf8(c.section) +
                             "/" + WideToUtf8(c.key));
                EXPECT_EQ(Read(c.section, c.key), c.expected);
            }
        }
    }
}

TEST_F(ProfileFileTest, MissingFileGivesTheDefault)
{
    // A read of a missing file returns the default unchanged and, as the next check shows, does
    // not create the file.
    EXPECT_EQ(Read(u"a", u"b", u"dflt"), u"dflt");
    EXPECT_FALSE(fs::exists(m_file));
}

TEST_F(ProfileFileTest, ReadCutsAtTheBufferSize)
{
    std::string longValue;
    for (int i = 0; i < 600; ++i)
        longValue += static_cast<char>('a' + i % 26);
    // U+10400 as a surrogate pair at units 510 and 511.
    std::u16string pairValue = std::u16string(510, u'x') + u"\U00010400" + u"yz";
    // Written as UTF-16 so that the character beyond U+FFFF is stored as the surrogate pair whose
    // cutting is tested.
    WriteBytes(Utf16File(u"[s]\r\nlong=" + AsciiToWide(longValue) + u"\r\npair=" + pairValue +
                         u"\r\n"));

    struct Case
    {
        const char* name;
        std::u16string_view key;
        std::size_t bufferSize;
        std::u16string expected;
    } cases[] = {
        {"600 units read into 512", u"long", 512, AsciiToWide(longValue.substr(0, 511))},
        {"buffer of one unit", u"long", 1, u""},
        {"buffer of none", u"long", 0, u""},
        {"pair not split", u"pair", 512, std::u16string(510, u'x')},
        {"pair kept whole", u"pair", 513, pairValue.substr(0, 512)},
        {"default is cut too", u"missing", 4, u"<no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadProfileString(Path(), u"s", c.key, u"<none>", c.bufferSize), c.expected);
    }
}

TEST_F(ProfileFileTest, WriteChangesOnlyItsLine)
{
    // Each case gives the file's whole content before and after, so a stray change anywhere fails.
    // Added lines take over the line end the file uses, and a new file gets CR LF. A replaced line
    // is written anew without its blanks ("  Key = old " becomes "Key=new"), but an equal value
    // writes nothing, so "k = 1 " keeps its blanks.
    struct Case
    {
        const char* name;
        const char* before; // nullptr: no file
        std::u16string_view section, key, value;
        std::string after;
    } cases[] = {
        {"new file", nullptr, u"radio_kind", u"default", u"1", "[radio_kind]\r\ndefault=1\r\n"},
        {"replace, case-blind, keeps the file's spelling and everything else",
         "; keep me\r\n[Radio]\r\n  Key = old \r\nother=1\r\n\r\n[x]\r\ny=2\r\n",
         u"radio", u"KEY", u"new",
         "; keep me\r\n[Radio]\r\nKey=new\r\nother=1\r\n\r\n[x]\r\ny=2\r\n"},
        {"new key goes after the section's last entry, LF kept", "[a]\nk=1\n; c\n\n[b]\nz=2\n",
         u"A", u"new", u"5", "[a]\nk=1\n; c\nnew=5\n\n[b]\nz=2\n"},
        {"new section after a last line without line end", "[a]\nk=1", u"b", u"x", u"y",
         "[a]\nk=1\n[b]\nx=y\n"},
        {"key in a header-only last section", "[a]\nk=1\n[b]", u"b", u"x", u"y",
         "[a]\nk=1\n[b]\nx=y\n"},
        {"only the first section of a name is written", "[a]\n[b]\n[a]\nk=1\n", u"a", u"k", u"2",
         "[a]\nk=2\n[b]\n[a]\nk=1\n"},
        {"other lines keep their bytes, even invalid ones", "[a]\r\n;\x81\x20x\r\nk=\xd6\xd0\r\n",
         u"a", u"j", u"\u6587", "[a]\r\n;\x81\x20x\r\nk=\xd6\xd0\r\nj=\xce\xc4\r\n"},
        {"same value leaves the file alone", "[a]\nk = 1 \n", u"a", u"k", u"1", "[a]\nk = 1 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Clears the file of the case before; a case without a before text then tests creation.
        fs::remove(m_file, ec);
        if (c.before)
            WriteBytes(c.before);
        EXPECT_TRUE(WriteProfileString(Path(), c.section, c.key, c.value));
        EXPECT_EQ(ReadBytes(), c.after);
        // Reading back confirms that the reader finds the new line, also where the section was
        // written in other case than in the file.
        EXPECT_EQ(Read(c.section, c.key), c.value);
    }
}

TEST_F(ProfileFileTest, Utf16FileStaysUtf16)
{
    WriteBytes(Utf16File(u"[\u8bed\u8a00]\r\nlanguage=\u4e2d\u6587\r\n[b]\r\nk=1\r\n"));
    EXPECT_EQ(Read(u"\u8bed\u8a00", u"language"), u"\u4e2d\u6587");
    // U+00F6 has no GBK form, but a UTF-16 file can hold it, so the value changes and the encoding
    // stays.
    ASSERT_TRUE(WriteProfileString(Path(), u"b", u"k", u"\u00f6"));
    EXPECT_EQ(ReadBytes(),
              Utf16File(u"[\u8bed\u8a00]\r\nlanguage=\u4e2d\u6587\r\n[b]\r\nk=\u00f6\r\n"));
}

TEST_F(ProfileFileTest, Utf8FileWithMarkStaysUtf8)
{
    WriteBytes("\xEF\xBB\xBF[language]\nlanguage=english\n");
    EXPECT_EQ(Read(u"language", u"language"), u"english");
    // In the added line the same letter becomes the two bytes C3 B6, and the line ends stay LF
    // like those already there.
    ASSERT_TRUE(WriteProfileString(Path(), u"file_path", u"file", u"/home/j\u00f6rg/a.dat"));
    EXPECT_EQ(ReadBytes(),
              "\xEF\xBB\xBF[language]\nlanguage=english\n[file_path]\nfile=/home/j\xC3\xB6rg/a.dat\n");
}

TEST_F(ProfileFileTest, NarrowFileBecomesUtf16RatherThanLoseAText)
{
    // U+00F6 has no GBK form; writing it as '?' would lose the path.
    WriteBytes("[a]\r\nk=\xd6\xd0\r\n");
    // The whole file is converted, not just the added line: the GBK bytes D6 D0 become the unit
    // U+4E2D behind an FF FE mark, and the CR LF line ends remain.
    ASSERT_TRUE(WriteProfileString(Path(), u"file_path", u"file", u"/home/j\u00f6rg/a.dat"));
    EXPECT_EQ(ReadBytes(),
              Utf16File(u"[a]\r\nk=\u4e2d\r\n[file_path]\r\nfile=/home/j\u00f6rg/a.dat\r\n"));
    EXPECT_EQ(Read(u"file_path", u"file"), u"/home/j\u00f6rg/a.dat");
}

TEST_F(ProfileFileTest, TextsThatWouldBreakTheLineStructureAreRefused)
{
    const std::string before = "[a]\r\nk=1\r\n";
    WriteBytes(before);
    // Written as they stand, these texts would read back as something else: the first value would
    // add a real [language] section, and "k=z" would split at its first '='. The NUL case passes
    // its length, since a view made from the bare literal would end before the NUL. The section of
    // two blanks counts as empty because names are trimmed.
    struct Case
    {
        const char* name;
        std::u16string_view section, key, value;
    } cases[] = {
        {"line break in value forging a section", u"a", u"k", u"x\r\n[language]\r\nlanguage=1"},
        {"line feed in key", u"a", u"k\nz", u"1"},
        {"NUL in value", u"a", u"k", std::u16string_view(u"a\0b", 3)},
        {"'=' in key", u"a", u"k=z", u"1"},
        {"key opening a section", u"a", u"[b", u"1"},
        {"key opening a comment", u"a", u";k", u"1"},
        {"']' in section", u"a]x", u"k", u"1"},
        {"empty section", u"  ", u"k", u"1"},
        {"empty key", u"a", u"", u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteProfileString(Path(), c.section, c.key, c.value));
        EXPECT_EQ(ReadBytes(), before);
    }
}

TEST_F(ProfileFileTest, WriteReplacesTheFileWholeAndKeepsItsPermissions)
{
    WriteBytes("[a]\nk=1\n");
    // 0640 differs both from the 0600 that mkstemp gives and from the common default 0644, so a
    // new file that did not take over the old mode would show.
    ASSERT_EQ(::chmod(m_file.c_str(), 0640), 0);
    ASSERT_TRUE(WriteProfileString(Path(), u"a", u"k", u"2"));

    struct stat st{};
    ASSERT_EQ(::stat(m_file.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Only the settings file is left in the folder: no temporary file.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"system.ini"});
}

TEST_F(ProfileFileTest, WriteThroughALinkKeepsTheLink)
{
    const std::string real = m_dir + "/real.ini";
    std::ofstream(real, std::ios::binary) << "[a]\nk=1\n";
    // The settings path is now a link, and the data lives in real.ini beside it.
    fs::create_symlink(real, m_file);
    ASSERT_TRUE(WriteProfileString(Path(), u"a", u"k", u"2"));
    // Renaming a new file onto the link's own path would have left a plain file here. ReadBytes
    // follows the link, so the next check sees the target's content.
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(ReadBytes(), "[a]\nk=2\n");
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheOldFile)
{
    // A file size limit makes the write of the new file fail as a full disk
    // would; unlike folder permissions it also holds for a privileged user.
    const std::string before = "[a]\nk=1\n";
    WriteBytes(before);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails with an error instead, so this must come before the limit is
    // set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Four bytes are fewer than the new content needs. Just the soft limit is lowered; the hard
    // one stays, so the process may raise the limit again.
    tight.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is kept and checked after the limit and handler are restored, so the tight limit
    // does not reach any other file output of the test program.
    bool written = WriteProfileString(Path(), u"a", u"k", u"a longer value");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(), before);
    // The failed attempt must not leave a partly written temporary file either.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"system.ini"});
}

TEST_F(ProfileFileTest, UnreadableFileIsNotOverwritten)
{
    // A folder in place of the file cannot be read: the write must not
    // replace it with a file holding only the new value.
    fs::create_directory(m_file);
    // Something exists at the path but its content cannot be had, which is unlike a missing file:
    // there a write creates the file, here it must fail.
    EXPECT_FALSE(WriteProfileString(Path(), u"a", u"k", u"1"));
    EXPECT_TRUE(fs::is_directory(m_file));
    EXPECT_EQ(Read(u"a", u"k"), u"<none>");
}

} // namespace

namespace {

TEST_F(ProfileFileTest, ReadsSeeEveryChangeOfTheFile)
{
    // Same size, same file: only the content differs. A recent file is read
    // afresh on every read.
    WriteBytes("[a]\nk=1\n");
    EXPECT_EQ(Read(u"a", u"k"), u"1");
    WriteBytes("[a]\nk=2\n");
    EXPECT_EQ(Read(u"a", u"k"), u"2");

    // An older file is indexed; an edit in place by another program still
    // shows (the change time moves), and so does a file replaced whole.
    AgeFile(m_file, 60);
    // The first read after ageing may build the index; the next one asks in other case and must
    // get the same answer from it.
    EXPECT_EQ(Read(u"a", u"k"), u"2");
    EXPECT_EQ(Read(u"A", u"K"), u"2");
    // This write sets the change time to now, so the index made from "k=2" no longer matches the
    // file.
    WriteBytes("[a]\nk=3\n");
    EXPECT_EQ(Read(u"a", u"k"), u"3");
    AgeFile(m_file, 60);
    EXPECT_EQ(Read(u"a", u"k"), u"3");
    ASSERT_TRUE(WriteProfileString(Path(), u"a", u"k", u"4"));
    EXPECT_EQ(Read(u"a", u"k"), u"4");
    AgeFile(m_file, 60);
    EXPECT_EQ(Read(u"a", u"k"), u"4");
    // An index of the file exists at this point; once the file is gone its values must not be
    // served any more.
    fs::remove(m_file);
    EXPECT_EQ(Read(u"a", u"k"), u"<none>");
}

TEST_F(ProfileFileTest, CheckedReadsLookAtTheFileOnlyOncePerWindow)
{
    // The last argument is the window in milliseconds. 60000 is far longer than the test runs, so
    // a window does not run out by itself here; 0 means no window.
    const auto checked = [this](int recheckMs) {
        return ReadProfileStringChecked(Path(), u"a", u"k", u"<none>", 512, recheckMs);
    };
    // A recent file is read afresh even inside a window.
    WriteBytes("[a]\nk=1\n");
    EXPECT_EQ(checked(60000), u"1");
    WriteBytes("[a]\nk=2\n");
    EXPECT_EQ(checked(60000), u"2");

    // An older file, once indexed, is not looked at again inside the window:
    // a change by another program shows once the versions are forgotten,
    // and at once to a read without a window.
    AgeFile(m_file, 60);
    // This read indexes the aged file and opens the window that the following checks rely on.
    EXPECT_EQ(checked(60000), u"2");
    WriteBytes("[a]\nk=3\n");
    // Ageing the changed file as well rules out that it is reread for being recent; what keeps the
    // old 2 below is the window alone.
    AgeFile(m_file, 60);
    EXPECT_EQ(checked(60000), u"2");
    // The read without a window looks at the file and renews the index, so later reads inside a
    // window give 3, not 2.
    EXPECT_EQ(checked(0), u"3");
    EXPECT_EQ(Read(u"a", u"k"), u"3");

    WriteBytes("[a]\nk=4\n");
    AgeFile(m_file, 60);
    // The file already holds 4, but the index made for 3 is still inside its window. Forgetting
    // the versions forces the next read to look.
    EXPECT_EQ(checked(60000), u"3");
    ForgetProfileFileVersions();
    EXPECT_EQ(checked(60000), u"4");

    // A write through this program is seen inside the window.
    ASSERT_TRUE(WriteProfileString(Path(), u"a", u"k", u"5"));
    AgeFile(m_file, 60);
    EXPECT_EQ(checked(60000), u"5");
}

// [S] is the same name as [s], so it is a repeat and its keys are not merged in: "new" stays
// missing although the file has it.
TEST_F(ProfileFileTest, IndexedReadsKeepTheFirstSectionAndKeyOfAName)
{
    WriteBytes("[s]\nk=first\nk=second\n[t]\nk=other\n[S]\nk=later\nnew=x\n");
    AgeFile(m_file, 60);
    // The second pass repeats the reads on an unchanged file, so answers from a finished index
    // must equal those given while it was first made.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Read(u"s", u"k"), u"first");
        EXPECT_EQ(Read(u"s", u"new"), u"<none>");
        EXPECT_EQ(Read(u" t ", u" k "), u"other");
    }
}

} // namespace
