// The 16 test channels name encryption keys, personalities, emergency
// systems and roam lists as channels do, and a load puts a test channel
// naming a record out of use right as it does a channel. Every operation
// that frees such a record and puts the channels right puts the test
// channels right by the same rule: a file saved after it reads back and
// saves again to the same bytes (node /15/1 included), and the test channel
// holds what the load would give it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "model/ChannelRefs.h"
#include "model/EncryptionKeyRefs.h"
#include "model/MachineData.h"
#include "model/SignallingRefs.h"
#include "model/TreeFile.h"
#include "model/SavedFileFixtures.h"
#include "support/ModelImage.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct REPAIR_CASE_DATA
{
    const char* what;
    std::uint8_t subType;  // 4: MDC1200 set, 2: 5-tone set
    // Makes test channel `testChannel` name the record the operation frees
    // (the file is saved and read back after it, as a user's file is).
    std::function<void(CMachineData&)> name;
    // The page's steps: the record freed, the model operation run.
    std::function<void(CMachineData&)> free;
    int testChannel;
    // The field of the test channel and what the load makes of it.
    std::function<int(const CHANNEL_DATA&)> field;
    int repaired;
};

void PrintTo(const REPAIR_CASE_DATA& c, std::ostream* os)
{
    *os << c.what;
}

const REPAIR_CASE_DATA kCases[] = {
    {"an encryption key deleted", 4, [](CMachineData&) {},
     [](CMachineData& md) {
         // As the key page deletes key 1: its record and its place freed,
         // the later places one up.
         ENCRYPTION_KEY_TABLE_DATA& table = md.m_EncryptionKeys;
         const int position = table.index[0];
         FillFF(table.keys[0]);
         table.index[0] = 0xFF;
         for (int slot = 1; slot < 128; ++slot)
             if (table.index[slot] != 0xFF && table.index[slot] > position)
                 --table.index[slot];
         EncryptionKeyRefs::DeleteKeyReferences(md, 1);
     },
     1, [](const CHANNEL_DATA& ch) { return int{ch.keyIndex}; }, 2},
    {"a personality switched off", 4,
     [](CMachineData& md) {
         md.m_Personalities[1] = md.m_Personalities[0];
         md.m_Personalities[1].number = 2;
     },
     [](CMachineData& md) {
         FillFF(md.m_Personalities[0]);
         SignallingRefs::MovePersonalityChannels(md, 1, 2);
     },
     9, [](const CHANNEL_DATA& ch) { return int{ch.personality}; }, 0},
    {"a digital emergency system deleted", 4,
     [](CMachineData& md) {
         md.m_DigitalEmergency[2] = md.m_DigitalEmergency[0];
         md.m_DigitalEmergency[2].unusedFlag = 0;
         md.m_DigitalEmergency[2].number = 3;
         md.m_TestFrequencies[0].emergencySystem = 3;
     },
     [](CMachineData& md) { SignallingRefs::DeleteEmergencySystem(md, ModelTable::DigitalEmergency, 3); }, 1,
     [](const CHANNEL_DATA& ch) { return int{ch.emergencySystem}; }, 0},
    {"an MDC1200 emergency system deleted", 4,
     [](CMachineData& md) {
         md.m_MdcEmergency[1] = md.m_MdcEmergency[0];
         md.m_MdcEmergency[1].unusedFlag = 0;
         md.m_MdcEmergency[1].number = 2;
         md.m_TestFrequencies[9].emergencySystem = 2;
     },
     [](CMachineData& md) { SignallingRefs::DeleteEmergencySystem(md, ModelTable::MdcEmergency, 2); }, 10,
     [](const CHANNEL_DATA& ch) { return int{ch.emergencySystem}; }, 0},
    {"a 5-tone emergency system deleted", 2,
     [](CMachineData& md) {
         md.m_FiveToneEmergency[1] = md.m_FiveToneEmergency[0];
         md.m_FiveToneEmergency[1].unusedFlag = 0;
         md.m_FiveToneEmergency[1].number = 2;
         md.m_TestFrequencies[9].emergencySystem = 2;
     },
     [](CMachineData& md) { SignallingRefs::DeleteEmergencySystem(md, ModelTable::FiveToneEmergency, 2); }, 10,
     [](const CHANNEL_DATA& ch) { return int{ch.emergencySystem}; }, 0},
    {"a roam list freed", 4, [](CMachineData& md) { md.m_TestFrequencies[2].roamList = 1; },
     [](CMachineData& md) {
         FillFF(md.m_RoamLists[0]);
         ChannelRefs::ClearRoamListReferences(md, 1);
     },
     3, [](const CHANNEL_DATA& ch) { return int{ch.roamList}; }, 0},
};

class TestChannelRepairTest : public ::testing::TestWithParam<REPAIR_CASE_DATA>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    TempDir dir{"testchannels"};

    Bytes Save(CMachineData& md, const char* name)
    {
        const auto path = dir / name;
        EXPECT_TRUE(md.SaveFile(path.u16string()));
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<CMachineData> Load(const Bytes& file)
    {
        auto md = std::make_unique<CMachineData>();
        CTreeFile image(file);
        EXPECT_TRUE(md->LoadImage(image));
        return md;
    }
};

TEST_P(TestChannelRepairTest, TheFileSavedAfterTheOperationReadsBackTheSame)
{
    const REPAIR_CASE_DATA& c = GetParam();
    // The filled configuration as a file with the reference in it.
    std::unique_ptr<CMachineData> md = Load(saved_file_fixtures::SaveFilled({u"QV005", c.subType}));
    c.name(*md);
    md = Load(Save(*md, "named.dat"));
    const CHANNEL_DATA& test = md->m_TestFrequencies[c.testChannel - 1];
    ASSERT_NE(c.field(test), c.repaired) << "the test channel does not name the record";

    c.free(*md);
    EXPECT_EQ(c.field(test), c.repaired) << "the operation left the test channel as it was";
    const Bytes saved = Save(*md, "saved.dat");
    std::unique_ptr<CMachineData> again = Load(saved);
    EXPECT_EQ(c.field(again->m_TestFrequencies[c.testChannel - 1]), c.repaired);
    const Bytes resaved = Save(*again, "resaved.dat");
    CTreeFile first(saved);
    CTreeFile second(resaved);
    EXPECT_EQ(NodeData(first, "/15/1"), NodeData(second, "/15/1")) << "open and save change the test channels";
    EXPECT_TRUE(saved == resaved) << "open and save change the file";
}

INSTANTIATE_TEST_SUITE_P(Operations, TestChannelRepairTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<REPAIR_CASE_DATA>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.what; *p != 0; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                                     upper = false;
                                 } else {
                                     upper = true;
                                 }
                             }
                             return name;
                         });

} // namespace

// Putting the references right touches nothing else of a test channel: a
// field the defaults leave unset (D7 all bits set, as a new configuration
// holds it) stays, and a slot no test channel record filled stays as it is.
TEST_F(TestChannelRepairTest, SwitchingEncryptionOffLeavesTheTestChannelsOwnFields)
{
    std::unique_ptr<CMachineData> md = Load(saved_file_fixtures::SaveFilled({u"QV005", 4}));
    ASSERT_EQ(md->m_TestFrequencies[0].mode, 0) << "test channel 1 is not digital";
    md->m_TestFrequencies[0].choice1993 = 0xFF;
    FillFF(md->m_TestFrequencies[15]);
    CHANNEL_DATA before[16];  // the 16 test channels
    static_assert(sizeof before == sizeof CMachineData::m_TestFrequencies);
    std::memcpy(static_cast<void*>(before), md->m_TestFrequencies, sizeof before);
    EncryptionKeyRefs::SwitchOffReferences(*md);
    for (std::size_t k = 0; k < std::size(before); ++k)
        EXPECT_TRUE(SameBytes(md->m_TestFrequencies[k], before[k])) << "test channel slot " << k + 1 << " changed";
}
