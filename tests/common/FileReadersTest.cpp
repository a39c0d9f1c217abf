// The readers of the common services take a folder, a file the disk fails
// to read, a pipe no one writes to, an empty and a cut file each as a file
// they cannot use: they answer at once, and what they fill stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "common/BaseUtil.h"
#include "common/IniDocument.h"
#include "common/ProfileFile.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "common/TextTable.h"
#include "support/TempDir.h"

namespace {

struct UnreadablePaths
{
    UnreadablePaths()
    {
        std::filesystem::create_directory(dir / "folder");
        std::ofstream(dir / "empty", std::ios::binary).close();
        ::mkfifo((dir / "pipe").c_str(), 0600);
    }
    std::u16string Of(const char* name) const { return (dir / name).u16string(); }

    TempDir dir{"readers"};
};

// Runs read on every path that holds nothing a reader can use; read answers
// whether it took the path, and must answer within a few seconds.
void ExpectEveryPathRefused(const UnreadablePaths& paths, const std::function<bool(const std::u16string&)>& read,
                            bool emptyRefused = true)
{
    const std::pair<const char*, std::u16string> cases[] = {
        {"a folder", paths.Of("folder")},
        {"a file the disk fails to read", u"/proc/self/mem"},
        {"a pipe no one writes to", paths.Of("pipe")},
        {"a missing file", paths.Of("none")},
        {"an empty file", paths.Of("empty")},
    };
    for (const auto& [what, path] : cases) {
        if (!emptyRefused && path == paths.Of("empty"))
            continue;
        SCOPED_TRACE(what);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(read(path));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(CommonFileReadersTest, TextTable)
{
    UnreadablePaths paths;
    std::ofstream(paths.dir / "cut", std::ios::binary) << std::string("\xFF\xFE" "a\0\t\0b", 6);
    CTextTable table;
    std::ofstream(paths.dir / "good", std::ios::binary) << std::string("\xFF\xFE" "a\0\t\0b\0\n\0", 10);
    ASSERT_TRUE(table.Load(paths.Of("good")));
    ExpectEveryPathRefused(paths, [&](const std::u16string& path) {
        EXPECT_TRUE(table.Load(paths.Of("good")));
        const bool loaded = table.Load(path);
        // A file it cannot read leaves the table as it was; a file read
        // whole that holds no line leaves it empty.
        EXPECT_EQ(table.RowCount(), path == paths.Of("empty") ? 0u : 1u);
        return loaded;
    });
    // A text cut before its first line end holds no row.
    EXPECT_FALSE(table.Load(paths.Of("cut")));
}

TEST(CommonFileReadersTest, IniDocument)
{
    UnreadablePaths paths;
    ExpectEveryPathRefused(paths, [](const std::u16string& path) {
        IniDocumentPtr doc(LoadIniFile(path));
        return doc != nullptr && doc->firstSection != nullptr;
    });
}

TEST(CommonFileReadersTest, FileBuffersAndHexText)
{
    UnreadablePaths paths;
    ExpectEveryPathRefused(
        paths,
        [](const std::u16string& path) {
            char buffer[8] = "keep";
            const int got = CBaseUtil::ReadFileToBuffer(path, buffer, sizeof buffer);
            EXPECT_STREQ(buffer, "keep");
            return got >= 0;
        },
        false);
    ExpectEveryPathRefused(
        paths,
        [](const std::u16string& path) {
            std::u16string text = u"old";
            return CBaseUtil::FileToHexText(path, text) >= 0 || !text.empty();
        },
        false);
    // An empty file is read as nothing at all.
    char buffer[4] = {};
    EXPECT_EQ(CBaseUtil::ReadFileToBuffer(paths.Of("empty"), buffer, sizeof buffer), 0);
}

TEST(CommonFileReadersTest, ModelCodeOfAFile)
{
    UnreadablePaths paths;
    std::ofstream(paths.dir / "cut", std::ios::binary) << std::string(40, '\0');
    ExpectEveryPathRefused(paths, [](const std::u16string& path) { return CRadioIdentity::GetFileModelCode(path) != 0; });
    EXPECT_EQ(CRadioIdentity::GetFileModelCode(paths.Of("cut")), 0);
}

// The profile layer (settings, numbered language texts) reads the default
// from a path that holds no profile, and writes nothing to it; a pipe is
// not waited on.
TEST(CommonFileReadersTest, ProfileFile)
{
    UnreadablePaths paths;
    std::ofstream(paths.dir / "good.ini", std::ios::binary) << "[s]\r\nk=v\r\n";
    std::ofstream(paths.dir / "good16.ini", std::ios::binary)
        << std::string("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0w\0\r\0\n\0", 22);
    EXPECT_EQ(ReadProfileString(paths.Of("good.ini"), u"s", u"k", u"dflt"), u"v");
    EXPECT_EQ(ReadProfileStringChecked(paths.Of("good16.ini"), u"s", u"k", u"dflt", 512, 1000), u"w");
    ExpectEveryPathRefused(paths, [](const std::u16string& path) {
        const bool read = ReadProfileString(path, u"s", u"k", u"dflt") != u"dflt" ||
                          ReadProfileStringChecked(path, u"s", u"k", u"dflt", 512, 0) != u"dflt";
        if (path.find(u"none") != std::u16string::npos || path.find(u"empty") != std::u16string::npos)
            return read;
        // Nothing is written where no profile can be read.
        return read || WriteProfileString(path, u"s", u"k", u"x");
    });
    ForgetProfileFileVersions();
}

// A marker or last file that is a pipe is looked at without waiting.
TEST(CommonFileReadersTest, FileExistsDoesNotWaitOnAPipe)
{
    UnreadablePaths paths;
    const auto start = std::chrono::steady_clock::now();
    CSettings::FileExists(paths.Of("pipe"));
    EXPECT_FALSE(CSettings::FileExists(paths.Of("folder")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
