// What a save settles in the configuration before it writes (a field the
// radio never keeps, written as one value whatever the record holds), the
// load reads so from any file: a file holding another value loads as the
// save would write it, so no page shows a value the file saved from it will
// not hold (each once came back from a file as it stood there, and the next
// save wrote another value).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "SettingsSectionsSupport.h"

using namespace settings_sections;

namespace {

struct SETTLED_CASE
{
    const char* what;
    const char16_t* model;
    std::uint8_t subType;
    const char* path;            // the node holding the field
    std::size_t offset;          // its byte
    std::uint8_t bits;           // the bits set in the file
    std::function<int(const CMachineData&)> field;
    int settled;                 // what a save writes
};

class SettledOnLoadTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard m_guard;
};

TEST_F(SettledOnLoadTest, AFieldTheSaveSettlesLoadsAsTheSaveWritesIt)
{
    const SETTLED_CASE cases[] = {
        {"GPS report type", u"QV465", 4, "/2/1/14", 18, 0x01,
         [](const CMachineData& md) { return md.m_GeneralSettings.gps_choice_d; }, 0},
        {"alarm 2 on", u"QV005", 4, "/2/1/2", 2 + 38 * 1, 0x01,
         [](const CMachineData& md) { return md.m_GeneralSettings.timed_texts[1].enabled; }, 0},
        {"alarm 4 on", u"QV005", 4, "/2/1/2", 2 + 38 * 3, 0x01,
         [](const CMachineData& md) { return md.m_GeneralSettings.timed_texts[3].enabled; }, 0},
        {"menu entry 38", u"QV005", 4, "/2/5", 10, 0x02,
         [](const CMachineData& md) { return md.m_RadioMenu.menu_entry[37]; }, 0},
        {"menu entry 51", u"QL625", 4, "/2/5", 11, 0x08,
         [](const CMachineData& md) { return md.m_RadioMenu.menu_entry[50]; }, 0},
        {"2-tone system flag 2", u"QV005", 4, "/5/1/1", 39, 0x02,
         [](const CMachineData& md) { return md.m_TwoToneSystems[0].optionFlag2; }, 0},
        {"DTMF system flag 2", u"QV005", 4, "/17/1/1", 8, 0x02,
         [](const CMachineData& md) { return md.m_DtmfSystem[0].flag2; }, 0},
    };
    for (const SETTLED_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SelectRadio({c.model, c.subType, 4, 0, 136.0, 174.0});
        auto config = DefaultConfig();
        CTreeFile image = Save(*config);
        std::vector<std::uint8_t> node = NodeData(image, c.path);
        ASSERT_GT(node.size(), c.offset) << c.path;
        PatchNode(image, c.path, c.offset, {static_cast<std::uint8_t>(node[c.offset] | c.bits)});
        auto loaded = std::make_unique<CMachineData>();
        ASSERT_TRUE(loaded->LoadImage(image));
        EXPECT_EQ(c.field(*loaded), c.settled) << "the load keeps what the next save writes otherwise";
        CTreeFile saved = Save(*loaded);
        EXPECT_EQ(c.field(*loaded), c.settled);
        EXPECT_EQ(NodeData(saved, c.path)[c.offset] & c.bits, c.settled != 0 ? c.bits : 0);
    }
}

} // namespace
