// The rule of the page headers: a page takes the configuration as const.
// What a page changes beyond its own records (a reference that follows a
// record switched on, off or deleted, a list's own steps) is an operation of
// the model that answers the tables it changed (src/model/*Refs.h); a page's
// own records reach the configuration through its store path
// (StoreControls and the form stores in its .cpp file). So no header under
// src/pages declares a CMachineData reference or pointer that is not const:
// no rule function taking the configuration to change it, no member holding
// it. The one exception is named below with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ALLOWED
{
    const char* header;       // below src/
    const char* declaration;  // the line, trimmed
    const char* reason;
};

const ALLOWED kAllowed[] = {
    {"pages/pdt/PdtPageBase.h", "static CMachineData* TrunkingData();",
     "the trunking pages' store path: a trunking record page (CRecordFormPage) stores its form into the "
     "record it names, which lies in the configuration this answers (none without the trunking tables)"},
};

// The text without its comments (line and block comments become blanks, so
// line numbers stay).
std::string WithoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            if (i < text.size())
                out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (; i < stop; ++i)
                if (text[i] == '\n')
                    out += '\n';
            --i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The lines (trimmed) that declare a CMachineData reference or pointer that
// is not const.
std::vector<std::pair<int, std::string>> NonConstConfigurationLines(const std::string& text)
{
    static const std::regex kUse(R"((\bconst\s+)?\bCMachineData\b\s*(\bconst\b)?\s*[&*])");
    std::vector<std::pair<int, std::string>> found;
    std::istringstream lines(WithoutComments(text));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), kUse); it != std::sregex_iterator(); ++it) {
            if ((*it)[1].matched || (*it)[2].matched)
                continue;
            const std::size_t first = line.find_first_not_of(" \t");
            const std::size_t last = line.find_last_not_of(" \t\r");
            found.emplace_back(number, line.substr(first, last - first + 1));
            break;
        }
    }
    return found;
}

TEST(PageHeadersConstTest, TheScanFindsEveryNonConstFormAndNoConstOne)
{
    const struct
    {
        const char* text;
        bool found;
    } cases[] = {
        {"void Move(CMachineData& md, int n);", true},
        {"void Move(CMachineData &md);", true},
        {"CMachineData* m_pData = nullptr;", true},
        {"static CMachineData* TrunkingData();", true},
        {"CMachineData* const m_pData;", true},
        {"int Count(const CMachineData& md);", false},
        {"int Count(CMachineData const& md);", false},
        {"const CMachineData* Data();", false},
        {"class CMachineData;", false},
        {"void Table(R (CMachineData::*table)[N]);", false},
        {"// Move(CMachineData& md) is the model's", false},
        {"/* CMachineData& md\n   CMachineData* p */", false},
        {"CMachineDataView& view;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!NonConstConfigurationLines(c.text).empty(), c.found) << c.text;
}

TEST(PageHeadersConstTest, PageHeadersTakeTheConfigurationAsConst)
{
    const fs::path src = fs::path(RADIO_RESOURCES_DIR).parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src / "pages"));
    std::set<std::pair<std::string, std::string>> allowedSeen;
    int headers = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src / "pages")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h")
            continue;
        ++headers;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        for (const auto& [line, declaration] : NonConstConfigurationLines(text)) {
            bool allowed = false;
            for (const ALLOWED& a : kAllowed)
                if (relative == a.header && declaration == a.declaration) {
                    allowed = true;
                    allowedSeen.insert({a.header, a.declaration});
                }
            EXPECT_TRUE(allowed) << relative << ":" << line << ": " << declaration
                                 << "\n  a page changes the configuration beyond its own records through a model "
                                    "operation that answers the tables it changed; take it as const here";
        }
    }
    EXPECT_GT(headers, 100) << "the page headers were not found";
    // Every exception still stands where it is named (none kept for nothing).
    for (const ALLOWED& a : kAllowed)
        EXPECT_EQ(allowedSeen.count({a.header, a.declaration}), 1u)
            << a.header << ": " << a.declaration << " (" << a.reason << ")";
}

} // namespace
