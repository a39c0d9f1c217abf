// The numbered text ids are listed by family, one header per library: every id
// is in exactly one list, and every program source includes the family headers
// whose names it uses and no other (so a new text rebuilds only its family).
#include "common/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot()
{
    return fs::path(RADIO_RESOURCES_DIR).parent_path() / "src";
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its comments blanked (string and character literals kept, so
// that a "//" inside one starts no comment).
std::string WithoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
        } else if (c == '/' && next == '*') {
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'))
                ++i;
            ++i;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            out += c;
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (text[i] == '\\' && i + 1 < text.size())
                    out += text[i++];
                out += text[i];
            }
            if (i < text.size())
                out += c;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Every name written after "<prefix>::" in the code.
void NamesAfter(const std::string& code, const std::string& prefix, std::set<std::string>& names)
{
    for (std::size_t at = code.find(prefix); at != std::string::npos; at = code.find(prefix, at + 1)) {
        if (at > 0 && IsNameChar(code[at - 1]))
            continue;
        std::size_t end = at + prefix.size();
        while (end < code.size() && IsNameChar(code[end]))
            ++end;
        names.insert(code.substr(at + prefix.size(), end - at - prefix.size()));
    }
}

// The names of the namespace's texts the code may use: written after
// "TextId::" or after a namespace alias of it ("namespace T = TextId;"), and,
// under "using namespace TextId;", every word.
std::set<std::string> UsedNames(const std::string& code)
{
    std::set<std::string> names;
    NamesAfter(code, "TextId::", names);
    static const std::string alias = "namespace ";
    for (std::size_t at = code.find(alias); at != std::string::npos; at = code.find(alias, at + 1)) {
        std::size_t end = at + alias.size();
        while (end < code.size() && IsNameChar(code[end]))
            ++end;
        const std::string name = code.substr(at + alias.size(), end - at - alias.size());
        std::string rest = code.substr(end, 16);
        rest.erase(std::remove(rest.begin(), rest.end(), ' '), rest.end());
        if (name == "TextId" && at >= 6 && code.compare(at - 6, 6, "using ") == 0 && rest.rfind(";", 0) == 0) {
            for (std::size_t i = 0; i < code.size();) {
                std::size_t j = i;
                while (j < code.size() && IsNameChar(code[j]))
                    ++j;
                if (j > i)
                    names.insert(code.substr(i, j - i));
                i = j + 1;
            }
        } else if (!name.empty() && (rest.rfind("=TextId;", 0) == 0 || rest.rfind("=::TextId;", 0) == 0)) {
            NamesAfter(code, name + "::", names);
        }
    }
    return names;
}

// The names a list file defines: its listed ids and its second names.
std::set<std::string> DefinedNames(const std::string& header)
{
    std::set<std::string> names;
    const std::string code = WithoutComments(header);
    for (const std::string& marker : {std::string("X("), std::string("SECOND(")}) {
        for (std::size_t at = code.find(marker); at != std::string::npos; at = code.find(marker, at + 1)) {
            if (at > 0 && IsNameChar(code[at - 1]))
                continue;
            std::size_t end = at + marker.size();
            while (end < code.size() && IsNameChar(code[end]))
                ++end;
            if (end > at + marker.size())
                names.insert(code.substr(at + marker.size(), end - at - marker.size()));
        }
    }
    names.erase("name"); // the X(name, id) of the list's own comment
    return names;
}

// The lines of the code that hold more than white space, trimmed.
std::vector<std::string> CodeLines(const std::string& code)
{
    std::vector<std::string> lines;
    std::istringstream in(code);
    for (std::string line; std::getline(in, line);) {
        const std::size_t begin = line.find_first_not_of(" \t\r");
        if (begin != std::string::npos)
            lines.push_back(line.substr(begin, line.find_last_not_of(" \t\r") + 1 - begin));
    }
    return lines;
}

// The quoted includes of a file.
std::vector<std::string> Includes(const std::string& code)
{
    std::vector<std::string> found;
    static const std::string marker = "#include \"";
    for (std::size_t at = code.find(marker); at != std::string::npos; at = code.find(marker, at + 1)) {
        const std::size_t begin = at + marker.size();
        const std::size_t end = code.find('"', begin);
        if (end != std::string::npos)
            found.push_back(code.substr(begin, end - begin));
    }
    return found;
}

TEST(TextIdFamiliesTest, EveryIdIsListedInExactlyOneFamilyOnce)
{
    std::map<int, std::vector<std::string>> whereId;
    std::map<std::string, std::vector<std::string>> whereName;
    std::vector<TextId::Entry> concatenated;
    std::set<std::string> familyNames;
    for (const TextId::Family& family : TextId::kFamilies) {
        EXPECT_TRUE(familyNames.insert(family.name).second) << family.name;
        EXPECT_GT(family.count, 0u) << family.name;
        for (std::size_t i = 0; i < family.count; ++i) {
            whereId[family.entries[i].id].push_back(family.name);
            whereName[family.entries[i].name].push_back(family.name);
            concatenated.push_back(family.entries[i]);
        }
    }
    EXPECT_GT(familyNames.size(), 10u);
    for (const auto& [id, families] : whereId) {
        std::string list;
        for (const std::string& name : families)
            list += name + " ";
        EXPECT_EQ(families.size(), 1u) << "id " << id << " is listed in: " << list;
    }
    for (const auto& [name, families] : whereName)
        EXPECT_EQ(families.size(), 1u) << name << " is listed " << families.size() << " times";

    // The table of every id is the family lists, one after the other.
    ASSERT_EQ(concatenated.size(), std::size(TextId::kAll));
    for (std::size_t i = 0; i < concatenated.size(); ++i) {
        EXPECT_EQ(concatenated[i].id, TextId::kAll[i].id) << i;
        EXPECT_STREQ(concatenated[i].name, TextId::kAll[i].name) << i;
    }
}

TEST(TextIdFamiliesTest, EverySourceIncludesTheFamilyHeadersOfTheNamesItUsesAndNoOther)
{
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;

    // The family headers (common/TextIds<Family>.h) and the names each defines.
    std::map<std::string, std::set<std::string>> headerNames;
    std::map<std::string, std::string> definedIn;
    for (const auto& entry : fs::directory_iterator(root / "common")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("TextIds", 0) != 0 || file == "TextIds.h" || entry.path().extension() != ".h")
            continue;
        const std::string include = "common/" + file;
        // A family header makes the constants of its own list file with the
        // body every family header shares, and nothing else: it defines the
        // names of that list.
        fs::path list = entry.path();
        list.replace_extension(".def");
        EXPECT_TRUE(fs::is_regular_file(list)) << include << " has no list file";
        const std::vector<std::string> header = CodeLines(WithoutComments(ReadAll(entry.path())));
        const std::vector<std::string> expected = {
            "#pragma once", "#define RADIO_TEXT_ID_LIST \"common/" + list.filename().string() + "\"",
            "#include \"common/TextIdConstants.inc\""};
        EXPECT_EQ(header, expected) << include;
        headerNames[include] = DefinedNames(ReadAll(list));
        EXPECT_FALSE(headerNames[include].empty()) << include;
        for (const std::string& name : headerNames[include]) {
            const auto [it, fresh] = definedIn.emplace(name, include);
            EXPECT_TRUE(fresh) << name << " is defined in " << it->second << " and " << include;
        }
    }
    ASSERT_EQ(headerNames.size(), std::size(TextId::kFamilies));
    for (const TextId::Entry& entry : TextId::kAll)
        EXPECT_EQ(definedIn.count(entry.name), 1u) << entry.name;

    int sourcesNamingTexts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
            continue;
        const std::string rel = fs::relative(path, root).generic_string();
        if (headerNames.count(rel) != 0 || rel == "common/TextIds.h")
            continue;
        SCOPED_TRACE(rel);
        const std::string code = WithoutComments(ReadAll(path));
        std::set<std::string> included;
        for (const std::string& include : Includes(code)) {
            EXPECT_NE(include, "common/TextIds.h") << "a program source includes the list of every id";
            if (headerNames.count(include) != 0)
                included.insert(include);
        }
        std::set<std::string> needed;
        for (const std::string& name : UsedNames(code)) {
            const auto it = definedIn.find(name);
            if (it == definedIn.end())
                continue; // another member of the namespace
            needed.insert(it->second);
            EXPECT_EQ(included.count(it->second), 1u) << "TextId::" << name << " needs " << it->second;
        }
        for (const std::string& include : included)
            EXPECT_EQ(needed.count(include), 1u) << include << " is included but none of its names is used";
        if (!needed.empty())
            ++sourcesNamingTexts;
    }
    EXPECT_GT(sourcesNamingTexts, 200);
}

} // namespace
