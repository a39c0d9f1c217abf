// Saved files kept as fixtures: a configuration of one model of every model
// group, in both signalling regions (and a few trunking sub-types), filled to
// capacity, is saved and compared byte for byte with the file the same
// configuration gave when the fixture was made. Any change to how a section
// is written shows here as the node path and offset of the first difference.
//
// The files are kept in one xz archive, tests/model/fixtures/saved_files.xz.
// To make it again (only when a file format change is intended), run the
// program build/tests/write_saved_fixtures (not part of the test suite).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SavedFileFixtures.h"
#include "model/TreeFile.h"

namespace {

using namespace saved_file_fixtures;

// The first node whose header or data differs, as "path offset n".
std::string FirstDifference(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual)
{
    std::size_t k = 0;
    while (k < expected.size() && k < actual.size() && expected[k] == actual[k])
        ++k;
    std::string where = "byte " + std::to_string(k) + " of the file";
    // Name the node that holds the byte, walking the saved tree.
    CTreeFile image(actual);
    std::string found;
    std::function<void(std::uint32_t, const std::string&)> walk = [&](std::uint32_t h, const std::string& path) {
        const std::uint32_t offset = h == kTreeRootHandle ? 0 : h;
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + offset);
        const std::size_t dataStart = offset + kTreeNodeHeaderSize;
        if (found.empty() && k >= offset && k < dataStart + header.length) {
            found = path + (k < dataStart ? " (header)" : " data offset " + std::to_string(k - dataStart));
        }
        for (std::uint32_t c = TreeFileFirstChild(&image, h, kTreeStateAny); c != 0;
             c = TreeFileNextSibling(&image, c, kTreeStateAny)) {
            const std::uint16_t id = TreeNodeHeaderFromBytes(image.Bytes().data() + c).id;
            walk(c, (path == "/" ? std::string() : path) + "/" + std::to_string(id));
        }
    };
    if (!image.Empty())
        walk(kTreeRootHandle, "/");
    return where + (found.empty() ? std::string() : ": node " + found);
}

const Archive& StoredFiles()
{
    static const Archive files = [] {
        Archive out;
        std::vector<std::uint8_t> plain;
        if (Decompress(ReadAll(ArchivePath()), plain))
            Deserialize(plain, out);
        return out;
    }();
    return files;
}

class SavedFileFixtureTest : public ::testing::TestWithParam<FixtureCase>
{
};

TEST_P(SavedFileFixtureTest, FilledConfigurationSavesTheFixtureBytes)
{
    const FixtureCase c = GetParam();
    const std::vector<std::uint8_t> bytes = SaveFilled(c);
    ASSERT_FALSE(bytes.empty()) << "the filled configuration does not save";

    const auto stored = StoredFiles().find(CaseName(c));
    ASSERT_NE(stored, StoredFiles().end()) << "no fixture for " << CaseName(c) << " in " << ArchivePath();
    const std::vector<std::uint8_t>& expected = stored->second;
    ASSERT_EQ(expected.size(), bytes.size()) << "file length differs; first difference at "
                                             << FirstDifference(expected, bytes);
    EXPECT_TRUE(expected == bytes) << "first difference at " << FirstDifference(expected, bytes);
}

INSTANTIATE_TEST_SUITE_P(Models, SavedFileFixtureTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) { return CaseName(info.param); });

// The archive form gives back what it was given.
TEST(SavedFileFixtures, ArchiveFormRoundTrips)
{
    Archive files;
    files["a"] = {1, 2, 3};
    files["empty"] = {};
    files["long"] = std::vector<std::uint8_t>(70000, 0xFF);
    Archive back;
    std::vector<std::uint8_t> plain;
    ASSERT_TRUE(Decompress(Compress(Serialize(files)), plain));
    ASSERT_TRUE(Deserialize(plain, back));
    EXPECT_EQ(back, files);
    EXPECT_FALSE(Deserialize({5, 'a'}, back));   // cut short
}

} // namespace

