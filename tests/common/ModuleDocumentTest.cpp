// The main frame's module document "module.ini": loading, typed reads of
// section MODULE and release, in a fresh program folder per test.
#include "common/Globals.h"
#include "common/ModuleDocument.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The document lives in process-wide state and is found through g_AppDir, so the fixture points
// that global at its own folder and releases any document both before and after a test. Without
// this, one test's values would answer the reads of the next.
class ModuleDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the real name over the X letters, so it needs a writable string;
        // afterwards pattern holds the path of the new folder.
        std::string pattern = (fs::temp_directory_path() / "moduledoc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_savedAppDir = g_AppDir;
        g_AppDir = Utf8ToWide(m_dir.string());
        // A load keeps a document that is already there, so one left over from elsewhere would
        // hide this test's file.
        ReleaseModuleDocument();
    }

    void TearDown() override
    {
        ReleaseModuleDocument();
        g_AppDir = m_savedAppDir;
        // The error_code form reports a failed removal instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    void WriteModuleIni(std::string_view bytes)
    {
        // Binary mode keeps line ends and UTF-16 bytes as given, and trunc lets a test replace an
        // earlier file.
        std::ofstream out(m_dir / "module.ini", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    fs::path m_dir;
    std::u16string m_savedAppDir;
};

TEST_F(ModuleDocumentTest, ValueIsZeroBeforeLoadingAndAfterRelease)
{
    WriteModuleIni("[MODULE]\r\nnamerica=1\r\n");
    // The file is on disk already, but a read does not load it by itself: the value stays 0 until
    // LoadModuleDocument runs.
    EXPECT_FALSE(IsModuleDocumentLoaded());
    EXPECT_EQ(GetModuleValue(u"namerica"), 0);

    LoadModuleDocument();
    EXPECT_TRUE(IsModuleDocumentLoaded());
    EXPECT_EQ(GetModuleValue(u"namerica"), 1);

    ReleaseModuleDocument();
    EXPECT_FALSE(IsModuleDocumentLoaded());
    EXPECT_EQ(GetModuleValue(u"namerica"), 0);
    ReleaseModuleDocument(); // a second release is harmless
}

TEST_F(ModuleDocumentTest, ReadsSectionModuleAsSignedIntegers)
{
    WriteModuleIni("; switches\r\n"
                   "[OTHER]\r\n"
                   "pellavor=7\r\n"
                   "[MODULE]\r\n"
                   "namerica = 1 ; on\r\n"
                   "obrdata=0\r\n"
                   "minus=-3\r\n"
                   "words=abc\r\n"
                   "lead=12abc\r\n"
                   "empty=\r\n"
                   "twice=4\r\n"
                   "twice=5\r\n"
                   "abcdefghijklmnopqrstuvwxyz01234=9\r\n"
                   "[MODULE]\r\n"
                   "second=8\r\n");
    LoadModuleDocument();
    struct Case
    {
        const char16_t* key;
        int expected;
    };
    const Case cases[] = {
        {u"namerica", 1},
        {u"NAmerica", 0}, // names are compared exactly
        {u"obrdata", 0},
        {u"minus", -3},
        {u"words", 0},
        {u"lead", 12},
        {u"empty", 0},
        {u"twice", 4},    // the first key of the name
        {u"pellavor", 0}, // in another section
        {u"second", 0},   // only the first MODULE section counts
        {u"missing", 0},
        {u"", 0},
        {u"abcdefghijklmnopqrstuvwxyz01234", 9},
        {u"abcdefghijklmnopqrstuvwxyz012345", 0}, // longer than any key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.key));
        EXPECT_EQ(GetModuleValue(c.key), c.expected);
    }
}

TEST_F(ModuleDocumentTest, MissingFileGivesAnEmptyLoadedDocument)
{
    // No module.ini was written. The load still counts as done, which tells this state apart from
    // the one before loading, although both read as 0.
    LoadModuleDocument();
    EXPECT_TRUE(IsModuleDocumentLoaded());
    EXPECT_EQ(GetModuleValue(u"namerica"), 0);
}

TEST_F(ModuleDocumentTest, LoadKeepsADocumentThatIsLoadedAlready)
{
    WriteModuleIni("[MODULE]\r\nnamerica=1\r\n");
    LoadModuleDocument();
    // The new content differs from the loaded one, so the 1 read below shows that the second load
    // did not take up the file. After a release the same call does, and gives 0.
    WriteModuleIni("[MODULE]\r\nnamerica=0\r\n");
    LoadModuleDocument();
    EXPECT_EQ(GetModuleValue(u"namerica"), 1);

    ReleaseModuleDocument();
    LoadModuleDocument();
    EXPECT_EQ(GetModuleValue(u"namerica"), 0);
}

TEST_F(ModuleDocumentTest, ReadsUtf16File)
{
    const std::u16string text = u"[MODULE]\r\nsupermode=2\r\n";
    std::string bytes("\xFF\xFE", 2);
    for (char16_t c : text) {
        // The low byte goes first, to agree with the FF FE mark: 'M' (0x4D) becomes 4D 00.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    WriteModuleIni(bytes);
    LoadModuleDocument();
    EXPECT_EQ(GetModuleValue(u"supermode"), 2);
}

} // namespace
