// Every language key the repeater code names has a text in both shipped
// language files. The keys come from the code itself: its key tables and the
// literal keys of its text look-ups, read from the sources.
#include "common/IniDocument.h"
#include "common/TextCodec.h"
#include "repeater/RepeaterChannels.h"
#include "repeater/RepeaterCsv.h"
#include "repeater/RepeaterData.h"
#include "shell/RepeaterPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(RADIO_RESOURCES_DIR).parent_path();

// Keys from the repeater code's tables.
std::set<std::string> TableKeys()
{
    std::set<std::string> keys;
    keys.insert(kRepeaterCsvCommonCaptionKeys.begin(), kRepeaterCsvCommonCaptionKeys.end());
    keys.insert(kRepeaterCsvNetCaptionKeys.begin(), kRepeaterCsvNetCaptionKeys.end());
    keys.insert(kRepeaterCsvChannelCaptionKeys.begin(), kRepeaterCsvChannelCaptionKeys.end());
    keys.insert(kRepeaterCssTypeKeys.begin(), kRepeaterCssTypeKeys.end());
    for (int k = 1; k <= kRepeaterChannelCount; ++k)
        keys.insert(RepeaterChannelNameKey(k));
    for (const REPEATER_TREE_NODE_DATA& row : g_RepeaterTreeNodes)
        if (row.id != 0)
            keys.insert(row.text);
    for (int region = 0; region < 3; ++region)
        keys.insert(RepeaterRootKey(region));
    return keys;
}

// The repeater sources: src/repeater, src/shell/Repeater* and the repeater
// pages (src/pages/repeater).
std::vector<fs::path> RepeaterSources()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kRoot / "src" / "repeater"))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            files.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(kRoot / "src" / "shell"))
        if (entry.path().filename().string().rfind("Repeater", 0) == 0)
            files.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(kRoot / "src" / "pages" / "repeater"))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            files.push_back(entry.path());
    return files;
}

// Literal keys of the text look-ups in a source text: KeyText("..."),
// LangText("..."), GetLangTextByKey("...", ...), GetLangTextByKeyStatic("..."),
// Caption("..."), and the keyed result codes the read/write dialog shows
// by key (errorCode = "...", Notice(hooks, "..."), std::string("...")).
std::set<std::string> LiteralKeys(const std::string& text)
{
    static const std::regex call(
        R"re(\b(?:KeyText|LangText|GetLangTextByKey|GetLangTextByKeyStatic|Caption)\(\s*"([^"]+)")re");
    static const std::regex code(
        R"re((?:errorCode\s*=\s*|Notice\(hooks,\s*|std::string\()"([a-z][a-z0-9_.]*)")re");
    std::set<std::string> keys;
    for (const std::regex* pattern : {&call, &code})
        for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1].str());
    return keys;
}

std::map<std::string, std::set<std::string>> SourceKeys()
{
    std::map<std::string, std::set<std::string>> byFile;
    for (const fs::path& file : RepeaterSources()) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::set<std::string> keys = LiteralKeys(text);
        if (!keys.empty())
            byFile[file.filename().string()] = std::move(keys);
    }
    return byFile;
}

std::set<std::string> AllRepeaterKeys()
{
    std::set<std::string> keys = TableKeys();
    for (const auto& [file, found] : SourceKeys())
        keys.insert(found.begin(), found.end());
    return keys;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class RepeaterLanguageKeysTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        m_Path = kRoot / "resources" / "language" / GetParam();
        m_Doc.reset(LoadIniFile(m_Path.u16string()));
        ASSERT_TRUE(m_Doc) << m_Path;
    }
    std::u16string Text(const std::string& key) const
    {
        const char16_t* value = GetIniStringA(m_Doc.get(), "SECTION_LANG", key);
        return value ? std::u16string(value) : std::u16string();
    }

    fs::path m_Path;
    IniDocumentPtr m_Doc;
};

// The source scan itself still finds the look-ups it is meant to find.
TEST(RepeaterLanguageKeysScan, FindsTheLookUpsOfEachRepeaterFile)
{
    const std::map<std::string, std::set<std::string>> found = SourceKeys();
    const std::vector<std::pair<std::string, std::string>> samples = {
        {"RepeaterPages.cpp", "pactive"},   {"RepeaterSession.cpp", "reboot_confirm"},
        {"RepeaterNetLink.cpp", "netbusy"}, {"RepeaterNetLink.cpp", "checkcon"},
        {"OamTransfer.cpp", "telnet_conn_err"},
        {"RepeaterChnInfo.cpp", "txctcsscdcssmode."},
    };
    for (const auto& [file, key] : samples) {
        ASSERT_TRUE(found.count(file)) << file;
        EXPECT_TRUE(found.at(file).count(key)) << file << " " << key;
    }
    EXPECT_EQ(LiteralKeys(R"(x = KeyText("a_b"); Caption("c."); errorCode = "232"; Notice(hooks, "d_e");)"),
              (std::set<std::string>{"a_b", "c.", "d_e"}));
}

TEST_P(RepeaterLanguageKeysTest, EveryKeyTheRepeaterCodeNamesHasAText)
{
    const std::set<std::string> keys = AllRepeaterKeys();
    ASSERT_GT(keys.size(), 100u);
    for (const std::string& key : keys)
        EXPECT_FALSE(Text(key).empty()) << "no text for key \"" << key << "\"";
}

// The file stays what the program reads: UTF-16LE with its byte-order mark,
// every line ended by CR LF.
TEST_P(RepeaterLanguageKeysTest, FileIsUtf16WithCrLfLines)
{
    const std::string bytes = ReadBytes(m_Path);
    ASSERT_GE(bytes.size(), 4u);
    ASSERT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    ASSERT_EQ(bytes.size() % 2, 0u);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\n' && bytes[i + 1] == 0) {
            ASSERT_GE(i, 4u);
            EXPECT_TRUE(bytes[i - 2] == '\r' && bytes[i - 1] == 0) << "a line feed without carriage return at " << i;
        }
    }
}

// What the CSV and the channel table need of the texts: captions that stay
// one field each and a channel caption line the import skips, default channel
// names that are all different and fit a channel name.
TEST_P(RepeaterLanguageKeysTest, CaptionsAndChannelNamesFitTheirUse)
{
    std::vector<const char*> captions(kRepeaterCsvCommonCaptionKeys.begin(), kRepeaterCsvCommonCaptionKeys.end());
    captions.insert(captions.end(), kRepeaterCsvNetCaptionKeys.begin(), kRepeaterCsvNetCaptionKeys.end());
    captions.insert(captions.end(), kRepeaterCsvChannelCaptionKeys.begin(), kRepeaterCsvChannelCaptionKeys.end());
    for (const char* key : captions)
        EXPECT_EQ(Text(key).find_first_of(u",\r\n"), std::u16string::npos) << key;
    const std::u16string typeCaption = Text(kRepeaterCsvChannelCaptionKeys[1]);
    ASSERT_FALSE(typeCaption.empty());
    EXPECT_FALSE(typeCaption[0] >= u'0' && typeCaption[0] <= u'9') << "the caption line would read as a channel";

    std::set<std::u16string> names;
    for (int k = 1; k <= kRepeaterChannelCount; ++k) {
        const std::u16string name = Text(RepeaterChannelNameKey(k));
        EXPECT_LE(name.size(), 16u) << k;
        EXPECT_TRUE(names.insert(name).second) << "channel name " << k << " repeats an earlier one";
    }
}

// ---- One word for the repeater ----------------------------------------------

// A text pair (English, Chinese) under its key ("root", "#633").
struct TEXT_PAIR_DATA
{
    std::string key;
    std::u16string english;
    std::u16string chinese;
};

// The "key=value" lines of a UTF-16LE language file, in file order.
std::vector<std::pair<std::string, std::u16string>> FileEntries(const fs::path& path)
{
    const std::string bytes = ReadBytes(path);
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    std::vector<std::pair<std::string, std::u16string>> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        const std::size_t equals = line.find(u'=');
        if (line.empty() || line[0] == u'[' || equals == std::u16string::npos)
            continue;
        entries.emplace_back(WideToUtf8(line.substr(0, equals)), line.substr(equals + 1));
    }
    return entries;
}

// Every key of the keyed files, and every numbered text of the language
// file (as "#id"), with both languages.
std::vector<TEXT_PAIR_DATA> AllTextPairs()
{
    std::vector<TEXT_PAIR_DATA> pairs;
    std::map<std::string, std::u16string> chinese;
    for (auto& [key, value] : FileEntries(kRoot / "resources" / "language" / "lang_ch.txt"))
        chinese[key] = value;
    for (auto& [key, value] : FileEntries(kRoot / "resources" / "language" / "lang_en.txt"))
        pairs.push_back({key, value, chinese[key]});
    std::map<long, std::u16string> numbered;
    for (auto& [key, value] : FileEntries(kRoot / "resources" / "language(005).sys"))
        numbered[std::strtol(key.c_str(), nullptr, 10)] = value;
    for (const auto& [id, value] : numbered) {
        if (id <= 200000)
            continue;
        const auto other = numbered.find(id - 100000);
        pairs.push_back({"#" + std::to_string(id - 200000), value,
                         other != numbered.end() ? other->second : std::u16string()});
    }
    return pairs;
}

bool NamesTheRepeaterInEnglish(const std::u16string& text)
{
    std::u16string lower;
    for (char16_t c : text)
        lower += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    return lower.find(u"repeater") != std::u16string::npos;
}

// The repeater has one name in each language: "repeater" in English and
// 中继 (the device: 中继台) in Chinese, in the device tree's root, the page
// titles, the messages and the numbered texts alike. A text that names it in
// one language names it with that word in the other, and the other Chinese
// word for it (中转) appears nowhere.
TEST(RepeaterWording, EveryTextThatNamesTheRepeaterUsesTheSameWord)
{
    const std::vector<TEXT_PAIR_DATA> pairs = AllTextPairs();
    ASSERT_GT(pairs.size(), 1000u);
    std::vector<std::string> naming;
    for (const TEXT_PAIR_DATA& p : pairs) {
        if (p.english == p.chinese)
            continue;  // file names and other texts that are not translated
        const bool english = NamesTheRepeaterInEnglish(p.english);
        const bool chinese = p.chinese.find(u"中继") != std::u16string::npos;
        if (english || chinese)
            naming.push_back(p.key);
        EXPECT_EQ(p.chinese.find(u"中转"), std::u16string::npos) << p.key << ": " << WideToUtf8(p.chinese);
        EXPECT_EQ(english, chinese) << p.key << ": " << WideToUtf8(p.english) << " / " << WideToUtf8(p.chinese);
    }
    // The texts a technician meets first are among them: the root of each
    // signalling family, the tree's information page, the messages.
    for (const char* key : {"root", "qx325", "cx625", "qx355", "repinfo", "checkcon", "netbusy", "#633", "#98"})
        EXPECT_NE(std::find(naming.begin(), naming.end(), key), naming.end()) << key;
    // The device tree's root (whichever family chose it) and the information
    // page under it say the same word.
    IniDocumentPtr ch(LoadIniFile((kRoot / "resources" / "language" / "lang_ch.txt").u16string()));
    ASSERT_TRUE(ch);
    for (int region = 0; region < 3; ++region) {
        const char16_t* root = GetIniStringA(ch.get(), "SECTION_LANG", RepeaterRootKey(region));
        ASSERT_NE(root, nullptr) << region;
        EXPECT_NE(std::u16string(root).find(u"中继台"), std::u16string::npos) << region;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, RepeaterLanguageKeysTest, ::testing::Values("lang_en.txt", "lang_ch.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(5, 2);
                         });

} // namespace
