// Test frequencies: the 16 test channels (/15/1) and the fixed tone block
// (/15/2): the bytes written for the defaults, the frequency plans by radio
// kind and band, the loader's checks and repairs, and the round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/TempDir.h"
#include "SettingsSectionsSupport.h"
#include "support/RecordBytes.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The file record of a default test channel, from the record tables: the
// name, both frequencies in Hz, and for test channels 9 to 16 the analog
// layout with personality `personality`.
Bytes DefaultTestRecord(int k, std::uint32_t rxHz, std::uint32_t txHz, std::uint8_t personality = 1)
{
    Bytes r(72, 0xFF);
    const std::string name = "Channel " + std::to_string(k);
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint16_t unit = i < name.size() ? name[i] : (i == name.size() ? 0 : 0xFFFF);
        Put16(r, 2 * i, unit);
    }
    const bool digital = k <= 8;
    r[32] = digital ? 0 : 1;
    // Options A, B (2 on analog), C and the common flag; bit 7 never stored.
    r[33] = digital ? 0x80 : 0x88;
    Put32(r, 36, rxHz);
    Put32(r, 40, txHz);
    r[44] = 12;
    r[45] = r[46] = r[47] = 0;
    if (digital) {
        Put16(r, 48, 0);     // contact
        Put16(r, 50, 0);     // RX group list
        r[52] = 0xC1;        // colour code 1; D5 and D6 unset (1)
        r[53] = 0xFF;        // D7 unset
        r[54] = r[55] = r[56] = 0;
        r[57] = 0xF8;        // F1-F3 0; D15 never stored
        r[58] = 0;
        r[59] = 0xC0;        // F5-F10 0; D13 0 stored inverted
        r[60] = 0xFA;        // encryption 0, D4 1; D16 never stored
        r[61] = 1;           // key 1
        r[62] = 0xF0;        // D3, D9, D10, D11 0
        r[63] = r[64] = r[65] = 0;
    } else {
        r[48] = r[49] = 0;   // A1, A2
        r[52] = 0;           // emergency system
        r[53] = 0xF8;        // F1-F3 0
        r[54] = 0;           // scan list
        r[55] = 0x40;        // F5-F10 0, A3 1, A4 0
        r[56] = 0xE0;        // A5, A6, A8, A7 0
        r[57] = personality;
        // 58-61: both tones none (0xFFFF)
        r[62] = r[63] = r[64] = r[65] = 0;
    }
    // 66-67: kind number never stored
    Put16(r, 68, 0);
    Put16(r, 70, static_cast<std::uint16_t>(k));
    return r;
}

Bytes Record(const Bytes& node, int index)
{
    return Bytes(node.begin() + 72 * index, node.begin() + 72 * (index + 1));
}

// A program folder of the test's own (no marker files unless a test adds
// them).
class AppDirGuard
{
public:
    AppDirGuard() { g_AppDir = m_dir.Wide(); }
    ~AppDirGuard() { g_AppDir = m_saved; }
    const TempDir& Dir() const { return m_dir; }

private:
    std::u16string m_saved = g_AppDir;
    TempDir m_dir{"testfreq"};
};

class TestFrequenciesTest : public ::testing::Test
{
protected:
    void SetUp() override { SelectRadio({u"QV465", 0x04, 4, 0, 136.0, 174.0, 0}); }

    ConfigGlobalsGuard m_guard;
    AppDirGuard m_appDir;
};

// ---------------------------------------------------------------------------
// Writing

TEST_F(TestFrequenciesTest, DefaultsWriteSixteenRecordsOfThePortableBand0Plan)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);

    const TREE_NODE_HEADER_DATA group = NodeHeader(image, "/15");
    EXPECT_EQ(group.length, 0u);
    EXPECT_EQ(group.childCount, 2);
    EXPECT_EQ(ChildIds(image, "/15"), (std::vector<std::uint16_t>{1, 2}));

    const Bytes node = NodeData(image, "/15/1");
    ASSERT_EQ(node.size(), 1152u);
    const std::uint32_t rx[8] = {136050000, 140050000, 146050000, 152050000,
                                 158050000, 164050000, 170050000, 173950000};
    const std::uint32_t tx[8] = {136000000, 140000000, 146000000, 152000000,
                                 158000000, 164000000, 170000000, 174000000};
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Record(node, k - 1), DefaultTestRecord(k, rx[(k - 1) % 8], tx[(k - 1) % 8]));
    }
}

TEST_F(TestFrequenciesTest, ToneBlockHoldsTheFixedTestTones)
{
    // 67.0 = 670, 151.4 = 1514, 254.1 = 2541, 114.8 = 1148, 186.2 = 1862;
    // D023N = 0x8013, D454N = 0x812C, D754I = 0xC1EC.
    struct Case
    {
        const char16_t* model;
        std::uint16_t tone2;
        std::uint16_t tone3;
    };
    const Case cases[] = {{u"QV465", 1514, 2541}, {u"QV435", 1148, 1862}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + 5));
        SelectRadio({c.model, 0x04, 4, 0, 136.0, 174.0, 0});
        auto config = DefaultConfig();
        CTreeFile image = Save(*config);

        Bytes expected(64, 0xFF);
        Put16(expected, 2, 670);
        Put16(expected, 4, c.tone2);
        Put16(expected, 6, c.tone3);
        Put16(expected, 8, 0x8013);
        Put16(expected, 10, 0x812C);
        Put16(expected, 12, 0xC1EC);
        Put16(expected, 14, 1000);
        expected[16] = 0x01;
        expected[17] = 0x05;
        expected[18] = 0x09;
        expected[19] = 0x0D;
        for (int i = 0; i < 18; ++i)
            expected[34 + i] = expected[2 + i];
        Put16(expected, 56, 0x5555);
        EXPECT_EQ(NodeData(image, "/15/2"), expected);
    }
}

TEST_F(TestFrequenciesTest, EditedChannelsStoreTheirFieldsButNotTheFieldsTestChannelsLack)
{
    auto config = DefaultConfig();
    CHANNEL_DATA& digital = config->m_TestFrequencies[2];
    digital.vox = 1;                       // F4: never stored
    digital.jobInterruptionEmergency = 1;  // D15: never stored
    digital.phoneSystem = 3;               // D16: never stored
    digital.numberInKind = 7;              // never stored
    digital.colourCode = 9;
    digital.rxFrequency = 145.000004;      // whole Hz, then to 10 Hz
    CHANNEL_DATA& analog = config->m_TestFrequencies[12];
    std::strcpy(analog.rxTone, "67.0");
    std::strcpy(analog.txTone, "D023N");
    analog.railway = 1;                    // QV435 only: never used here
    analog.railwayTone = 0x1234;
    analog.number = 40;                    // the slot's own number is stored

    CTreeFile image = Save(*config);
    const Bytes node = NodeData(image, "/15/1");
    const Bytes d = Record(node, 2);
    EXPECT_EQ(d[33], 0x80);
    EXPECT_EQ(d[57], 0xF8);
    EXPECT_EQ(d[60], 0xFA);
    EXPECT_EQ(d[66], 0xFF);
    EXPECT_EQ(d[67], 0xFF);
    EXPECT_EQ(d[52], 0xC9);
    EXPECT_EQ(Get32(d, 36), 145000000u);
    const Bytes a = Record(node, 12);
    EXPECT_EQ(a[34], 0xFF);
    EXPECT_EQ(a[58], 0x9E);  // 670
    EXPECT_EQ(a[59], 0x02);
    EXPECT_EQ(a[60], 0x13);  // 0x8013
    EXPECT_EQ(a[61], 0x80);
    EXPECT_EQ(a[70], 13);
    EXPECT_EQ(a[71], 0);
}

TEST_F(TestFrequenciesTest, NorthAmericaMarkerStoresOptionBAsZero)
{
    std::ofstream(m_appDir.Dir() / "NAmerica.txt") << "1";
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    EXPECT_EQ(Record(NodeData(image, "/15/1"), 8)[33], 0x80);  // option B 2 stored as 0
}

// ---------------------------------------------------------------------------
// Frequency plans

TEST_F(TestFrequenciesTest, FrequencyPlansFollowRadioKindBandAndModel)
{
    struct Case
    {
        const char16_t* model;
        int kind;
        int band;
        int channel;           // 1..16
        std::uint32_t rxHz;
        std::uint32_t txHz;
    };
    const Case cases[] = {
        {u"QL665", 1, 0, 4, 154985000, 154987500},   // mobile: RX below TX
        {u"QL665", 1, 0, 12, 154985000, 154987500},
        {u"QL665", 1, 0, 8, 173987500, 174000000},
        {u"QL665", 1, 3, 4, 374975000, 374950000},
        {u"QL665", 1, 2, 5, 485050000, 485000000},
        {u"QV005", 0, 0, 8, 173975000, 174000000},   // portable QV005 / QV065
        {u"QV065", 0, 0, 16, 173975000, 174000000},
        {u"QV065", 0, 0, 7, 170050000, 170000000},
        {u"QV465", 0, 0, 8, 173950000, 174000000},
        {u"QV005", 2, 0, 8, 173950000, 174000000},   // kind 2: whatever the model
        {u"QV065", 2, 0, 16, 173950000, 174000000},
        {u"QV465", 0, 1, 3, 421050000, 420000000},   // 421.05 / 420
        {u"QV465", 0, 1, 11, 421050000, 420000000},
        {u"QV465", 2, 2, 8, 519950000, 520000000},
        {u"QV465", 0, 3, 7, 400000000, 400000000},
        {u"QV465", 0, 3, 5, 389950000, 390000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " band " << c.band << " channel "
                                          << c.channel);
        SelectRadio({c.model, 0x04, 4, 0, 136.0, 174.0, c.kind});
        g_nRadioFreqNo = c.band;
        auto config = DefaultConfig();
        CTreeFile image = Save(*config);
        const Bytes rec = Record(NodeData(image, "/15/1"), c.channel - 1);
        EXPECT_EQ(Get32(rec, 36), c.rxHz);
        EXPECT_EQ(Get32(rec, 40), c.txHz);
    }
}

TEST_F(TestFrequenciesTest, CustomBandGivesZeroAndUnknownBandsKeepFreeBytes)
{
    g_nRadioFreqNo = 16;
    auto config = DefaultConfig();
    for (const CHANNEL_DATA& ch : config->m_TestFrequencies) {
        EXPECT_EQ(ch.rxFrequency, 0.0);
        EXPECT_EQ(ch.txFrequency, 0.0);
    }
    CTreeFile image = Save(*config);
    const Bytes node = NodeData(image, "/15/1");
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Get32(Record(node, k), 36), 0u);
        EXPECT_EQ(Get32(Record(node, k), 40), 0u);
    }

    g_nRadioFreqNo = 5;
    config->SetDefaultTestFrequencies();
    for (const CHANNEL_DATA& ch : config->m_TestFrequencies) {
        std::uint8_t bytes[sizeof(double)];
        std::memcpy(bytes, &ch.rxFrequency, sizeof bytes);
        EXPECT_EQ(Bytes(bytes, bytes + sizeof bytes), Bytes(sizeof(double), 0xFF));
    }
}

// ---------------------------------------------------------------------------
// Loading

TEST_F(TestFrequenciesTest, LoaderRefusesTestChannelNumbersOutsideOneToSixteen)
{
    auto config = DefaultConfig();
    const CTreeFile good = Save(*config);
    for (std::uint16_t number : {std::uint16_t{17}, std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        SCOPED_TRACE(number);
        CTreeFile image = good;
        PatchU16(image, "/15/1", 72 * 2 + 70, number);  // the third record
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        EXPECT_FALSE(loaded.LoadImage(image));
    }
    CTreeFile image = good;
    PatchU16(image, "/15/1", 72 * 2 + 70, 16);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    EXPECT_TRUE(loaded.LoadImage(image));
}

TEST_F(TestFrequenciesTest, ShortNodeFailsAndMissingNodeGivesDefaults)
{
    auto config = DefaultConfig();
    {
        CTreeFile image = Save(*config);
        ShortenNode(image, "/15/1", 1151);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        EXPECT_FALSE(loaded.LoadImage(image));
    }
    {
        CTreeFile image = Save(*config);
        HideNode(image, "/15/1");
        HideNode(image, "/15/2");
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(std::memcmp(loaded.m_TestFrequencies, config->m_TestFrequencies,
                              sizeof config->m_TestFrequencies),
                  0);
    }
}

// A later record with a number another record holds takes its slot; the
// slot no record names is read as the record of unset bytes a save writes
// for it, so that the file saved from it reads back as saved (it once stayed
// unset in memory, and the next load repaired what the save wrote).
TEST_F(TestFrequenciesTest, LaterRecordWithTheSameNumberTakesTheSlot)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    PatchU16(image, "/15/1", 72 * 1 + 70, 5);   // record 2 claims test channel 5
    PatchU16(image, "/15/1", 72 * 4 + 0, u'X');  // record 5 (later) renamed "Xhannel 5"
    PatchU16(image, "/15/1", 72 * 1 + 0, u'Y');
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(std::u16string(loaded.m_TestFrequencies[4].name, 9), u"Xhannel 5");
    CTreeFile saved = Save(loaded);
    auto reloaded = std::make_unique<CMachineData>();
    ASSERT_TRUE(reloaded->LoadImage(saved));
    EXPECT_EQ(std::memcmp(&reloaded->m_TestFrequencies[1], &loaded.m_TestFrequencies[1], sizeof(CHANNEL_DATA)), 0)
        << "the slot no record named is read otherwise once saved";
    ExpectRoundTrip(loaded, {"/15/1"});
}

TEST_F(TestFrequenciesTest, LoaderAppliesTheChannelChecks)
{
    struct Case
    {
        const char* what;
        std::size_t offset;  // in the record of test channel `channel`
        int channel;
        std::uint8_t value;
        std::uint8_t CHANNEL_DATA::*field;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"analog personality beyond 64", 57, 9, 70, &CHANNEL_DATA::personality, 0},
        {"analog personality in use", 57, 9, 1, &CHANNEL_DATA::personality, 1},
        {"digital emergency system not in use", 56, 1, 5, &CHANNEL_DATA::emergencySystem, 0},
        {"digital byte D12 above 3", 54, 2, 9, &CHANNEL_DATA::choice3665, 0},
        {"digital byte D14 above 2", 55, 3, 3, &CHANNEL_DATA::callType, 0},
        {"digital byte D14 kept", 55, 3, 2, &CHANNEL_DATA::callType, 2},
        {"digital roam list not in use", 64, 4, 31, &CHANNEL_DATA::roamList, 0},
        {"digital key beyond 128", 61, 5, 200, &CHANNEL_DATA::keyIndex, 1},
        // D7 above 2 becomes 1, as for channels (the defaults leave it 0xFF).
        {"digital byte D7 unset", 53, 6, 0xFF, &CHANNEL_DATA::choice1993, 1},
        {"digital byte D7 set", 53, 6, 2, &CHANNEL_DATA::choice1993, 2},
    };
    auto config = DefaultConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeFile image = Save(*config);
        PatchNode(image, "/15/1", 72 * (c.channel - 1) + c.offset, {c.value});
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(loaded.m_TestFrequencies[c.channel - 1].*c.field, c.expected);
    }
}

TEST_F(TestFrequenciesTest, FieldsTestChannelsDoNotStoreLoadUnset)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k + 1);
        const CHANNEL_DATA& ch = loaded.m_TestFrequencies[k];
        EXPECT_EQ(ch.number, k + 1);
        EXPECT_EQ(ch.vox, 0xFF);
        EXPECT_EQ(ch.numberInKind, 0xFFFF);
        EXPECT_EQ(ch.phoneSystem, 0xFF);
        EXPECT_EQ(ch.mode, k < 8 ? 0 : 1);
        EXPECT_NEAR(ch.rxFrequency, config->m_TestFrequencies[k].rxFrequency, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Round trip

TEST_F(TestFrequenciesTest, SaveLoadSaveIsByteIdentical)
{
    struct Case
    {
        const char16_t* model;
        std::uint8_t subType;
        int region;
        int kind;
        int band;
    };
    const Case cases[] = {
        {u"QV465", 0x04, 4, 0, 0}, {u"QV435", 0x04, 4, 0, 1}, {u"QV005", 0x04, 2, 0, 0},
        {u"QL665", 0x04, 4, 1, 3}, {u"QV465", 0x12, 4, 0, 2},  // PDT sub-type 18
        {u"QV465", 0x04, 4, 0, 16}, {u"QV465", 0x04, 4, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sub-type " << int{c.subType} << " region " << c.region
                                          << " band " << c.band);
        SelectRadio({c.model, c.subType, c.region, 0, 136.0, 174.0, c.kind});
        g_nRadioFreqNo = c.band;
        // The first load repairs what the defaults leave unset (D7 of the
        // digital test channels); from then on the nodes come back unchanged.
        auto defaults = DefaultConfig();
        auto config = std::make_unique<CMachineData>();
        {
            CTreeFile image = Save(*defaults);
            ASSERT_TRUE(config->LoadImage(image));
        }
        ExpectRoundTrip(*config, {"/15/1", "/15/2"});

        // Edited channels too.
        CHANNEL_DATA& analog = config->m_TestFrequencies[9];
        std::strcpy(analog.rxTone, "D754I");
        std::strcpy(analog.txTone, "151.4");
        analog.autoResetType = 3;
        analog.scrambler = 1;
        CHANNEL_DATA& digital = config->m_TestFrequencies[0];
        digital.timeSlot = 1;
        digital.colourCode = 15;
        digital.choice1993 = 2;
        digital.rxFrequency = 150.123456;
        auto edited = std::make_unique<CMachineData>();
        {
            CTreeFile image = Save(*config);
            ASSERT_TRUE(edited->LoadImage(image));
        }
        EXPECT_EQ(edited->m_TestFrequencies[0].colourCode, 15);
        EXPECT_EQ(edited->m_TestFrequencies[9].autoResetType, 3);
        ExpectRoundTrip(*edited, {"/15/1", "/15/2"});
    }
}

} // namespace
