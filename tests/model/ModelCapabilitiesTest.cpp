// The capability rows against the model groups of the file layout: a group
// given twice cannot drift.
#include "common/Globals.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

std::set<std::u16string_view> AsSet(ModelGroup group)
{
    return {group.begin(), group.end()};
}

std::set<std::u16string_view> AsSet(const std::vector<std::u16string_view>& names)
{
    return {names.begin(), names.end()};
}

std::string Names(const std::set<std::u16string_view>& names)
{
    std::string s;
    for (std::u16string_view n : names) {
        for (char16_t c : n)
            s += static_cast<char>(c);
        s += ' ';
    }
    return s;
}

TEST(ModelCapabilitiesTest, EveryFileLayoutGroupIsTheRowsWithItsFlag)
{
    struct Case
    {
        const char* group;
        ModelGroup models;
        bool MODEL_CAPS_DATA::*flag;
    };
    const Case cases[] = {
        {"trunking", kTrunkingModels, &MODEL_CAPS_DATA::trunking},
        {"mpt", kMptModels, &MODEL_CAPS_DATA::mpt},
        {"monitor save", kMonitorGroupSaveModels, &MODEL_CAPS_DATA::monitorGroupSave},
        {"monitor load", kMonitorGroupLoadModels, &MODEL_CAPS_DATA::monitorGroupLoad},
        {"extra settings", kExtraSettingsModels, &MODEL_CAPS_DATA::extraSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const auto fromRows = AsSet(ModelCaps::ModelsWith(c.flag));
        const auto fromGroup = AsSet(c.models);
        EXPECT_EQ(fromRows, fromGroup) << "rows: " << Names(fromRows) << "\ngroup: " << Names(fromGroup);
        EXPECT_EQ(fromGroup.size(), c.models.size()) << "a model named twice";
    }
}

TEST(ModelCapabilitiesTest, KindsAndKnownModelsMatchTheFileLayout)
{
    EXPECT_EQ(AsSet(ModelCaps::ModelsOfKind(ModelKind::Portable)), AsSet(kPortableModels));
    EXPECT_EQ(AsSet(ModelCaps::ModelsOfKind(ModelKind::Mobile)), AsSet(kMobileModels));
    std::vector<std::u16string_view> all;
    for (const MODEL_CAPS_DATA& row : ModelCaps::All())
        all.push_back(row.name);
    EXPECT_TRUE(std::equal(all.begin(), all.end(), std::begin(kKnownModels), std::end(kKnownModels)))
        << "rows follow the known models one for one";
    for (const MODEL_CAPS_DATA& row : ModelCaps::All()) {
        SCOPED_TRACE(std::string(row.name.begin(), row.name.end()));
        EXPECT_EQ(RadioKindForModel(row.name), row.kind == ModelKind::Portable ? 0 : 1);
        EXPECT_EQ(ModelCaps::Find(row.name), &row);
    }
}

TEST(ModelCapabilitiesTest, CurrentFollowsTheSelectedModel)
{
    const std::u16string saved = g_strRadioModel;
    g_strRadioModel = u"QV435";
    EXPECT_TRUE(ModelCaps::Current().railway);
    EXPECT_FALSE(ModelCaps::Current().trunking);
    g_strRadioModel = u"QL625N";
    EXPECT_EQ(ModelCaps::Current().kind, ModelKind::Mobile);
    EXPECT_TRUE(ModelCaps::Current().highPower);
    g_strRadioModel = u"XX100";
    EXPECT_EQ(ModelCaps::Current().kind, ModelKind::Other);
    EXPECT_FALSE(ModelCaps::Current().railway);
    EXPECT_EQ(ModelCaps::Find(u"XX100"), nullptr);
    g_strRadioModel = saved;
}


// Model facts live in the capability rows: outside them, the file layout
// groups and two files named below, no source file names a model in a text
// literal. The model names come from the rows.
TEST(ModelCapabilitiesTest, NoModelNameLiteralOutsideTheRowsAndTheLayoutTables)
{
    namespace fs = std::filesystem;
    const fs::path src = fs::path(RADIO_RESOURCES_DIR).parent_path() / "src";
    const std::set<std::string> allowed = {
        "model/ModelCapabilities.cpp", "model/ModelGroups.h", "model/ModelGroups.cpp",
        // Below the model layer: the identity codes radios report, by name.
        "common/RadioIdentity.cpp",
        // The model dialog's catalogue: the names it offers in its order, with
        // their display names, and its sub-type and band lists, which also
        // name a model that has no row.
        "radiolink/RadioModelDlg.cpp"};
    std::vector<std::string> literals;
    for (const MODEL_CAPS_DATA& row : ModelCaps::All())
        literals.push_back('"' + std::string(row.name.begin(), row.name.end()) + '"');

    int scanned = 0;
    int inAllowed = 0;
    std::vector<std::string> found;
    for (const char* folder : {"pages", "shell", "model", "common", "radiolink", "repeater", "tuning", "loader"}) {
        ASSERT_TRUE(fs::is_directory(src / folder)) << (src / folder).string();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            ++scanned;
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string relative = fs::relative(path, src).generic_string();
            for (const std::string& literal : literals) {
                if (text.find(literal) == std::string::npos)
                    continue;
                if (allowed.contains(relative))
                    ++inAllowed;
                else
                    found.push_back(relative + ": " + literal);
            }
        }
    }
    EXPECT_GT(scanned, 50);
    // The scan sees the names where they belong: it would see them elsewhere.
    EXPECT_GE(inAllowed, static_cast<int>(literals.size()));
    std::string list;
    for (const std::string& f : found)
        list += f + '\n';
    EXPECT_TRUE(found.empty()) << "model names outside the capability rows:\n" << list;
}

} // namespace
