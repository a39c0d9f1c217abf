// The download files (firmware and MPT1327 images, the power-on picture,
// language and alarm tone files, string tables, voice prompts) take a
// folder, a file the disk fails to read, a pipe no one writes to, an empty
// and a missing file each as a file they cannot send: they answer at once
// with the text to show, and what they fill stays empty.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/TextIdsRadiolink.h"
#include "common/TextTable.h"
#include "radiolink/Download.h"
#include "radiolink/FirmwareFile.h"
#include "radiolink/PowerOnPicture.h"
#include "radiolink/StringImage.h"
#include "radiolink/VoicePrompt.h"
#include "support/TempDir.h"

namespace {

TEST(DownloadFileReadersTest, EveryUnusablePathIsRefusedAtOnce)
{
    TempDir dir("downloads");
    std::filesystem::create_directory(dir / "folder");
    std::ofstream(dir / "empty", std::ios::binary).close();
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::pair<const char*, std::u16string> paths[] = {
        {"a folder", (dir / "folder").u16string()},
        {"a file the disk fails to read", u"/proc/self/mem"},
        {"a pipe no one writes to", (dir / "pipe").u16string()},
        {"a missing file", (dir / "none").u16string()},
        {"an empty file", (dir / "empty").u16string()},
    };
    // Each reader: the text it answers (0: taken) and whether it filled
    // anything.
    struct Reader
    {
        const char* what;
        std::function<std::pair<int, bool>(const std::u16string&)> read;
    } readers[] = {
        {"firmware image", [](const std::u16string& path) {
             FIRMWARE_TRAILER_DATA trailer{};
             std::vector<std::uint8_t> image{1};
             const int text = FirmwareFile::LoadImageFile(path, TextId::DownloadFileOpenFailed, trailer, image);
             return std::pair(text, !image.empty());
         }},
        {"power-on picture", [](const std::u16string& path) {
             std::vector<std::uint8_t> picture;
             const int text = PowerOnPicture::ConvertFile(path, picture);
             return std::pair(text, !picture.empty());
         }},
        {"data file", [](const std::u16string& path) {
             std::vector<std::uint8_t> data{1};
             const int text = RadioDownload::LoadDataFile(path, 250000, data);
             return std::pair(text, !data.empty());
         }},
        {"language file", [](const std::u16string& path) {
             std::vector<std::uint8_t> data{1};
             const int text = RadioDownload::LoadDataFile(path, static_cast<std::size_t>(-1), data);
             return std::pair(text, !data.empty());
         }},
        {"string table", [](const std::u16string& path) {
             CTextTable table;
             std::vector<std::uint8_t> image{1};
             int count = 5;
             const int text = StringImage::BuildFromFile(path, table, image, count);
             return std::pair(text, !image.empty() || count != 0);
         }},
        {"voice prompt", [](const std::u16string& path) {
             std::int64_t length = 7;
             const int text = VoicePrompt::CheckWavFile(path, length);
             return std::pair(text, length != 0);
         }},
        {"voice prompt audio", [](const std::u16string& path) {
             std::vector<std::uint8_t> slot(16, 0xAA);
             const bool loaded = VoicePrompt::LoadPromptAudio(path, slot);
             return std::pair(loaded ? 0 : -1, slot != std::vector<std::uint8_t>(16, 0));
         }},
    };
    for (const Reader& reader : readers) {
        for (const auto& [what, path] : paths) {
            SCOPED_TRACE(std::string(reader.what) + ", " + what);
            const auto start = std::chrono::steady_clock::now();
            const auto [text, filled] = reader.read(path);
            EXPECT_NE(text, 0);
            EXPECT_FALSE(filled);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        }
    }
}

} // namespace
