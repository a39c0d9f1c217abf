// CMachineData::SavesNode, which pages ask whether the file keeps what they
// edit: for every model and sub-type it answers for each node exactly what a
// save of that selection writes, and no for a path the layout lacks or a
// model that is not known.
#include <gtest/gtest.h>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/TreeFile.h"
#include "support/ModelSupport.h"

#include <memory>
#include <string>

namespace {

// Nodes whose gates differ between the selections (model group, region,
// sub-type), and some that every known model writes.
const char* const kNodes[] = {
    "/1",     "/2/3",   "/2/7",   "/3/2",   "/3/3",   "/3/4",   "/5",     "/5/1",    "/6",      "/9/2",
    "/9/3",   "/9/5",   "/12/3",  "/30",    "/20",    "/20/1",  "/20/3/3", "/20/3/6", "/20/4/2", "/20/5/6",
    "/2/1/22", "/21",   "/10",    "/8/10",  "/2/2",
};

TEST(SavesNode, AnswersWhatASaveOfTheSelectionWrites)
{
    ConfigGlobalsGuard globals;
    int agreed = 0;
    for (const MODEL_CAPS_DATA& row : ModelCaps::All()) {
        for (std::uint8_t subType : {2, 4, 18, 20, 50, 52}) {
            const std::string name = std::string(row.name.begin(), row.name.end()) + " " + std::to_string(subType);
            SCOPED_TRACE(name);
            SelectRadio({std::u16string(row.name), subType, (subType & 0x0F) == 2 ? 2 : 4});
            auto data = std::make_unique<CMachineData>();
            data->SetDefaults();
            // The MPT1327 systems are written while system 1 is enabled.
            CTreeFile image;
            ASSERT_TRUE(data->SaveImage(image));
            for (const char* node : kNodes) {
                const bool written = TreeFileFindNode(&image, node) != 0;
                EXPECT_EQ(CMachineData::SavesNode(node), written) << name << " " << node;
                ++agreed;
            }
        }
    }
    EXPECT_GT(agreed, 500);
}

TEST(SavesNode, NoForAPathTheLayoutLacksOrAModelThatIsNotKnown)
{
    ConfigGlobalsGuard globals;
    SelectRadio({u"QL625", 4, 4});
    EXPECT_TRUE(CMachineData::SavesNode("/2/3"));
    EXPECT_FALSE(CMachineData::SavesNode("/2/99"));
    EXPECT_FALSE(CMachineData::SavesNode(""));
    EXPECT_FALSE(CMachineData::SavesNode("/2/3/1")) << "an item under a section";
    SelectRadio({u"QX999", 4, 4});
    EXPECT_FALSE(CMachineData::SavesNode("/1"));
    EXPECT_FALSE(CMachineData::SavesNode("/2/3"));
}

} // namespace
