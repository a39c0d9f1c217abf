// The one whole-file reader: every kind of path ends in an answer (a folder,
// a pipe, a read error the disk reports, a file over the reader's limit),
// nothing is waited on and nothing throws.
#include "platform/FileRead.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

void PrintTo(FileReadFault fault, std::ostream* os)
{
    *os << "fault " << static_cast<int>(fault);
}

TEST(FileReadTest, EveryKindOfPathEndsInAnAnswer)
{
    TempDir dir("fileread");
    const std::string content = "0123456789";
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before it is read.
    std::ofstream(dir / "ten.bin", std::ios::binary) << content;
    std::ofstream(dir / "empty.bin", std::ios::binary).close();
    std::filesystem::create_directory(dir / "folder");
    // With no writer, an ordinary blocking open of this pipe for reading would wait forever. If it
    // could not be made, the pipe row would only test a missing path, so the test stops here.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);

    struct Case
    {
        const char* what;
        std::string path;
        // For a whole file this is a limit, for the start of one a length: ten bytes with 9
        // allowed give TooLarge and no bytes, while a start of 4 gives "0123" and a start of 40
        // gives all ten.
        std::size_t maxBytes;
        FileReadPart part;
        FileReadFault fault;
        std::string bytes;
    } cases[] = {
        {"a file", (dir / "ten.bin").string(), 10, FileReadPart::Whole, FileReadFault::None, content},
        {"an empty file", (dir / "empty.bin").string(), 10, FileReadPart::Whole, FileReadFault::None, ""},
        {"a file over the limit", (dir / "ten.bin").string(), 9, FileReadPart::Whole, FileReadFault::TooLarge, ""},
        {"the start of a file", (dir / "ten.bin").string(), 4, FileReadPart::Start, FileReadFault::None, "0123"},
        {"the start of a shorter file", (dir / "ten.bin").string(), 40, FileReadPart::Start, FileReadFault::None,
         content},
        {"a folder", (dir / "folder").string(), 10, FileReadPart::Whole, FileReadFault::Folder, ""},
        {"a pipe no one writes to", (dir / "pipe").string(), 10, FileReadPart::Whole, FileReadFault::NotAFile, ""},
        {"a device", "/dev/zero", 10, FileReadPart::Start, FileReadFault::NotAFile, ""},
        {"a file the disk fails to read", "/proc/self/mem", 10, FileReadPart::Whole, FileReadFault::ReadError, ""},
        {"a missing file", (dir / "none.bin").string(), 10, FileReadPart::Whole, FileReadFault::CannotOpen, ""},
        {"no path", "", 10, FileReadPart::Whole, FileReadFault::CannotOpen, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand to show that old content is replaced on success and emptied on a
        // fault.
        std::string bytes = "left over";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(PlatformReadFile(c.path, bytes, c.maxBytes, c.part), c.fault);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // The same answers are expected when the bytes go into a vector, which also starts out
        // filled.
        std::vector<std::uint8_t> vector{1, 2};
        EXPECT_EQ(PlatformReadFile(c.path, vector, c.maxBytes, c.part), c.fault);
        EXPECT_EQ(std::string(vector.begin(), vector.end()), c.bytes);
    }
}

// A file whose size the system does not know is read to its end.
TEST(FileReadTest, AFileOfUnknownSizeIsReadToItsEnd)
{
    std::string status;
    // Files under /proc report a size of 0 although they have content, so trusting the size would
    // give an empty result.
    ASSERT_EQ(PlatformReadFile("/proc/self/status", status, 1 << 20), FileReadFault::None);
    EXPECT_NE(status.find("Name:"), std::string::npos);
    std::string cut;
    // The limit must also hold while reading, since the reported size gives no warning; the part
    // already read is not handed out.
    EXPECT_EQ(PlatformReadFile("/proc/self/status", cut, 8), FileReadFault::TooLarge);
    EXPECT_TRUE(cut.empty());
}

} // namespace
