// The configuration object as a whole: construction, defaults, the saved
// file's frame, failed saves and loads, and what a load keeps and replaces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "support/ModelSupport.h"
#include "support/RecordBytes.h"

namespace {

namespace fs = std::filesystem;

// The bytes of a record, for poking values a load must keep or replace.
template <typename Record>
std::uint8_t* Bytes(Record& record)
{
    return reinterpret_cast<std::uint8_t*>(&record);
}

// The selection and configuration globals as one comparable value.
struct GlobalsState
{
    std::u16string model;
    int subType, region, freqNo, kind, version, capacity, analog, digital;
    double min, max;
    std::uint32_t infoValue;
    int flagA, flagB, flagC, language;

    static GlobalsState Now()
    {
        // The values are assigned by position, so their order must follow the declarations above.
        // Swapping two int globals would still compile.
        return {g_strRadioModel,     g_byRadioSubType,       g_nSignalRegion,     g_nRadioFreqNo,
                g_nRadioKind,        g_nFileFormatVersion,   g_nChannelCapacity,  g_nAnalogChannelCount,
                g_nDigitalChannelCount, g_dRadioMinRxFreq,   g_dRadioMaxRxFreq,   g_nRadioInfoValue,
                g_nRadioInfoFlagA,   g_nRadioInfoFlagB,      g_nRadioInfoFlagC,   g_byRadioLanguage};
    }
    // The frequencies are compared exactly, which is right here: an untouched double has to be the
    // same value, not a close one.
    bool operator==(const GlobalsState&) const = default;
};

// Looks at the raw storage, padding included, and stops at the first byte that differs. It fits
// plain tables; an object that owns memory, such as a string, has to be checked by other means.
template <class T>
bool AllBytesAre(const T& table, std::uint8_t value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&table);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        if (bytes[i] != value)
            return false;
    return true;
}

// A file that cannot be opened gives an empty vector, the same as an empty file. Tests therefore
// assert that the save succeeded before they compare two results.
std::vector<std::uint8_t> ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Truncation matters because the same name is written again for each damaged file: without it a
// short case would keep the tail of a longer one.
void WriteFileBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Stores the low byte first, the order of the tree file's fields: 200 becomes C8 00 00 00. The
// four bytes at the offset must already exist, as the vector is not grown.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

class MachineDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal. Each test gets a directory of its own and cannot meet
        // files of another run.
        char pattern[] = "/tmp/machinedata-XXXXXX";
        const char* made = mkdtemp(pattern);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its directory.
        ASSERT_NE(made, nullptr);
        m_dir = made;
        g_LangOffset = kLangOffsetChinese;
        // The radio must be selected before SetDefaults, which takes model, band and region from
        // the globals.
        SelectRadio({u"QV465", 0x12, 2, 0, 136.0, 174.0, 0});
        m_config.reset(new CMachineData);
        m_config->SetDefaults();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The model's file functions take UTF-16 paths, while the helpers above work with filesystem
    // paths.
    std::u16string PathOf(const char* name) const { return (m_dir / name).u16string(); }

    // Declared first and so destroyed last: the guard outlives the configuration that works with
    // the globals.
    ConfigGlobalsGuard m_guard;
    fs::path m_dir;
    std::unique_ptr<CMachineData> m_config;
};

TEST_F(MachineDataTest, NewObjectHasEveryTableFreeAndNoTemplatePaths)
{
    // Construction alone, without SetDefaults, is tested here: the tables start as 0xFF, which
    // marks free rows.
    auto fresh = std::make_unique<CMachineData>();
    EXPECT_TRUE(AllBytesAre(fresh->m_Zones, 0xFF));
    EXPECT_TRUE(AllBytesAre(fresh->m_MptSlots, 0xFF));
    EXPECT_TRUE(AllBytesAre(fresh->m_RepeaterKeys, 0xFF));
    EXPECT_EQ(fresh->m_pFile, nullptr);
    // The paths are string objects and not raw bytes, so they start empty, while the count beside
    // them starts with all bits set.
    for (const std::u16string& path : fresh->m_DdaTemplates.template_path)
        EXPECT_TRUE(path.empty());
    EXPECT_EQ(fresh->m_DdaTemplates.template_count, 0xFFFF);
}

TEST_F(MachineDataTest, SetDefaultsSetsChannelGlobalsAndKeepsNonRadioTables)
{
    // The three counts get values that SetDefaults must replace, so the checks below cannot pass
    // on leftovers.
    g_nChannelCapacity = 0;
    g_nAnalogChannelCount = 9;
    g_nDigitalChannelCount = 9;
    // The marks fall into two groups: the repeater keys and the channel backup must survive
    // SetDefaults, while the zones, channel kinds and template paths must be reset.
    m_config->m_RepeaterKeys.switches[0] = 0x5A;
    Bytes(m_config->m_ChannelsBackup[7])[3] = 0x33;
    Bytes(m_config->m_Zones[4])[0] = 0x12;
    m_config->m_ChannelKinds[100] = 2;
    m_config->m_DdaTemplates.template_path[3] = u"/somewhere/old.dda";

    m_config->SetDefaults();

    EXPECT_EQ(g_nChannelCapacity, 1024);
    EXPECT_EQ(g_nAnalogChannelCount, 1);
    EXPECT_EQ(g_nDigitalChannelCount, 1);
    EXPECT_EQ(g_nFileFormatVersion, 253);
    EXPECT_EQ(m_config->m_ChannelKinds[100], 0);
    EXPECT_EQ(m_config->m_RepeaterKeys.switches[0], 0x5A);
    EXPECT_EQ(Bytes(m_config->m_ChannelsBackup[7])[3], 0x33);
    // A default zone table need not be all 0xFF, so the marked table is compared with that of an
    // object which never held the mark.
    auto reference = std::make_unique<CMachineData>();
    reference->SetDefaults();
    EXPECT_TRUE(SameBytes(m_config->m_Zones, reference->m_Zones));
    EXPECT_TRUE(m_config->m_DdaTemplates.template_path[3].empty());
}

TEST_F(MachineDataTest, SavedFileStartsWithRootAndNodeOne)
{
    ASSERT_TRUE(m_config->SaveFile(PathOf("a.dat")));
    std::vector<std::uint8_t> bytes = ReadFileBytes(m_dir / "a.dat");
    // The root takes 24 header bytes and 4 data bytes, then node /1 has a 24-byte header and 256
    // bytes of data: 308 bytes that must exist before the fixed offsets below may be used.
    ASSERT_GE(bytes.size(), 28u + 24u + 256u);

    const TREE_NODE_HEADER_DATA root = TreeNodeHeaderFromBytes(bytes.data());
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.length, 4u);
    EXPECT_EQ(root.childCount, 35);
    // The link is a byte offset from the start of the file: the first child follows directly after
    // the root's 24 + 4 bytes.
    EXPECT_EQ(root.firstChild, 28u);
    // The OR of the four bytes is zero only if each of them is, so no byte order is needed for
    // this check.
    EXPECT_EQ(bytes[24] | bytes[25] | bytes[26] | bytes[27], 0);  // total length 0 in a saved file

    const TREE_NODE_HEADER_DATA info = TreeNodeHeaderFromBytes(bytes.data() + 28);
    EXPECT_EQ(info.id, 1);
    EXPECT_EQ(info.length, 256u);
    EXPECT_EQ(info.childCount, 0);
    EXPECT_EQ(info.flags & kTreeNodeDataValid, kTreeNodeDataValid);

    CTreeFile image(bytes);
    // A node's handle is the file offset of its header, so the lookup must give the same 28 as the
    // root's link.
    EXPECT_EQ(TreeFileFindNode(&image, "/1"), 28u);
    // /1 was written before anything followed it: its checksum is the
    // transfer sum of its header and data, as the radio write relies on,
    // and the node checksum of the header as it stood then (no sibling yet).
    EXPECT_EQ(CMachineData::ComputeTransferSum(bytes.data() + 28, 280), info.checksum);
    // The sibling link was filled in after the checksum had been stored, and the checksum was not
    // renewed. Checking it therefore needs a copy of the header with the link set back to 0.
    TREE_NODE_HEADER_DATA asWritten = info;
    asWritten.nextSibling = 0;
    // The data of /1 starts at 28 + 24 = 52.
    EXPECT_EQ(CMachineData::ComputeNodeChecksum(bytes.data() + 52, 256, &asWritten), info.checksum);
}

TEST_F(MachineDataTest, UnknownModelSavesNothing)
{
    g_strRadioModel = u"XY100";
    EXPECT_FALSE(m_config->SaveFile(PathOf("new.dat")));
    // The model must be checked before the target is opened for writing; otherwise a refused save
    // would leave an empty file here and wipe the existing one below.
    EXPECT_FALSE(fs::exists(m_dir / "new.dat"));

    // An existing file keeps its content.
    const std::vector<std::uint8_t> old = {1, 2, 3, 4, 5};
    WriteFileBytes(m_dir / "old.dat", old);
    EXPECT_FALSE(m_config->SaveFile(PathOf("old.dat")));
    EXPECT_EQ(ReadFileBytes(m_dir / "old.dat"), old);

    // Model names are compared case-sensitively.
    g_strRadioModel = u"qv465";
    EXPECT_FALSE(m_config->SaveFile(PathOf("new.dat")));
    EXPECT_FALSE(fs::exists(m_dir / "new.dat"));
}

// A file of no bytes counts as a new configuration and loads successfully, unlike a file of a few
// bytes, which fails. As it names no model, the radio selected at that moment stays and its
// defaults are used.
TEST_F(MachineDataTest, LoadingAnEmptyFileGivesTheDefaultsOfTheCurrentModel)
{
    WriteFileBytes(m_dir / "empty.dat", {});
    SelectRadio({u"QL665", 0x14, 4, 1, 400.0, 470.0, 1});
    // These marks and wrong globals stand for a configuration already in use; the load must clear
    // them although the file has nothing to put in their place.
    Bytes(m_config->m_Zones[0])[0] = 0x01;
    m_config->m_RadioInfo.option_3 = 0x77;
    g_nFileFormatVersion = 100;
    g_nChannelCapacity = 0;

    ASSERT_TRUE(m_config->LoadFile(PathOf("empty.dat")));

    EXPECT_EQ(g_strRadioModel, u"QL665");
    EXPECT_EQ(g_byRadioSubType, 0x14);
    EXPECT_EQ(g_nFileFormatVersion, 253);
    EXPECT_EQ(g_nChannelCapacity, 1024);
    auto reference = std::make_unique<CMachineData>();
    reference->SetDefaults();
    EXPECT_TRUE(SameBytes(m_config->m_RadioInfo, reference->m_RadioInfo));
    EXPECT_TRUE(SameBytes(m_config->m_Zones, reference->m_Zones));
}

// A failed load changes neither the configuration nor any global.
TEST_F(MachineDataTest, FailedLoadLeavesConfigurationAndGlobalsUntouched)
{
    // A good file of another model to damage.
    SelectRadio({u"QL665", 0x14, 4, 1, 400.0, 470.0, 1});
    // The good file comes from a separate object and another model, so anything that leaks out of
    // a failed load shows up as QL665 values in a QV465 configuration.
    auto other = std::make_unique<CMachineData>();
    other->SetDefaults();
    ASSERT_TRUE(other->SaveFile(PathOf("good.dat")));
    const std::vector<std::uint8_t> good = ReadFileBytes(m_dir / "good.dat");
    // Guarantees that the offsets patched below, the highest of which is 28 + 16, lie inside the
    // file.
    ASSERT_GE(good.size(), 308u);

    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // In a node header the length is at byte 4, the next sibling at 12 and the first child at 16;
    // node /1 starts at 28. The cases cover lengths that are too small or too large, links that
    // are out of range or misaligned, and links that form a loop, which a walk without a check
    // would follow without end.
    const Case cases[] = {
        {"/1 shorter than its layout", [](auto& b) { PutU32(b, 28 + 4, 200); }},
        {"/1 cut off by the end of the file", [](auto& b) { b.resize(200); }},
        {"root link outside the file", [](auto& b) { PutU32(b, 16, 0x00FFFFF0); }},
        {"root link into the root", [](auto& b) { PutU32(b, 16, 8); }},
        {"root link off a multiple of 4", [](auto& b) { PutU32(b, 16, 30); }},
        {"/1 links back to itself", [](auto& b) { PutU32(b, 28 + 12, 28); }},
        {"/1 has itself as child", [](auto& b) { PutU32(b, 28 + 16, 28); }},
        {"file shorter than a header", [](auto& b) { b.resize(10); }},
        {"/1 length beyond the file", [](auto& b) { PutU32(b, 28 + 4, 0x7FFFFFF0); }},
    };

    SelectRadio({u"QV465", 0x12, 2, 0, 136.0, 174.0, 0});
    g_nRadioInfoValue = 12345;
    g_nRadioInfoFlagB = 1;
    m_config->SetDefaults();
    // The marks and globals are set after SetDefaults, which would overwrite them. Version 171 and
    // capacity 512 are neither the defaults, 253 and 1024, nor what the good file would bring, so
    // a partly applied load cannot go unseen.
    Bytes(m_config->m_Zones[3])[5] = 0x12;
    m_config->m_RadioInfo.option_3 = 0x66;
    m_config->m_DdaTemplates.template_path[0] = u"/kept.dda";
    g_nFileFormatVersion = 171;
    g_nChannelCapacity = 512;
    g_nAnalogChannelCount = 7;
    g_nDigitalChannelCount = 8;
    g_byRadioLanguage = 5;
    const GlobalsState before = GlobalsState::Now();
    const RADIO_INFO_BLOCK_DATA infoBefore = m_config->m_RadioInfo;

    // The configuration is not renewed between cases: each failed load must leave it fit for the
    // next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so the faults do not add up.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        WriteFileBytes(m_dir / "bad.dat", bytes);
        EXPECT_FALSE(m_config->LoadFile(PathOf("bad.dat")));
        EXPECT_TRUE(GlobalsState::Now() == before);
        EXPECT_TRUE(SameBytes(m_config->m_RadioInfo, infoBefore));
        EXPECT_EQ(Bytes(m_config->m_Zones[3])[5], 0x12);
        EXPECT_EQ(m_config->m_DdaTemplates.template_path[0], u"/kept.dda");
    }

    SCOPED_TRACE("missing file");
    // A file that is absent is a failure, whereas one that exists but is empty loads as defaults.
    EXPECT_FALSE(m_config->LoadFile(PathOf("missing.dat")));
    EXPECT_TRUE(GlobalsState::Now() == before);

    // The undamaged file still loads.
    EXPECT_TRUE(m_config->LoadFile(PathOf("good.dat")));
    EXPECT_EQ(g_strRadioModel, u"QL665");
}

// A file of another model brings its model, band and region, and nothing of
// the configuration open before survives, but for the repeater keys and the
// channel editors' backup.
TEST_F(MachineDataTest, LoadingAnotherModelReplacesTheWholeConfiguration)
{
    // The file is written first under its own selection; the globals are then switched to another
    // model, so each value checked after the load must have come from the file.
    SelectRadio({u"QL665", 0x14, 4, 1, 400.0, 470.0, 1});
    g_nRadioInfoValue = 49950000;
    auto other = std::make_unique<CMachineData>();
    other->SetDefaults();
    ASSERT_TRUE(other->SaveFile(PathOf("ql665.dat")));

    SelectRadio({u"QV465", 0x12, 2, 0, 136.0, 174.0, 0});
    m_config->SetDefaults();
    // From here on each part gets a mark. After the load a mark must be gone if the part belongs
    // to a radio file or is reset with it, and still be there if the part is carried over.
    Bytes(m_config->m_Zones[3])[5] = 0x12;
    Bytes(m_config->m_Channels[0])[0] = 0x34;
    m_config->m_MptSlots[5].keys[0] = 0x56;
    const std::u16string description = u"previous";
    std::copy(description.begin(), description.end(), m_config->m_RadioInfo.description);
    m_config->m_DdaTemplates.template_path[2] = u"/previous.dda";
    m_config->m_RepeaterKeys.switches[1] = 0x5A;
    // Indexes 127, 1023 and 31 below are far into their tables, so carrying over only the first
    // rows would be noticed.
    m_config->m_RepeaterKeys.keys[127].raw[10] = 0x11;
    Bytes(m_config->m_ChannelsBackup[1023])[0] = 0x22;
    m_config->m_PdtDialTables.quick_switch_channels[31].channel_number = 77;
    m_config->m_PdtDialTables.dial_rules.values[0] = 0x33;
    m_config->m_PdtDialTables.dial_table[0] = 0x33;

    ASSERT_TRUE(m_config->LoadFile(PathOf("ql665.dat")));

    // The globals are checked before the reference is loaded, because that second load sets the
    // same globals and would hide a mistake of the first.
    EXPECT_EQ(g_strRadioModel, u"QL665");
    EXPECT_EQ(g_byRadioSubType, 0x14);
    EXPECT_EQ(g_nSignalRegion, 4);
    EXPECT_EQ(g_nRadioFreqNo, 1);
    EXPECT_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_EQ(g_dRadioMaxRxFreq, 470.0);
    EXPECT_EQ(g_nRadioKind, 1);
    EXPECT_EQ(g_nChannelCapacity, 1024);

    // Everything else is what the same file gives a configuration that held
    // nothing before.
    auto reference = std::make_unique<CMachineData>();
    ASSERT_TRUE(reference->LoadFile(PathOf("ql665.dat")));
    EXPECT_TRUE(SameBytes(m_config->m_Zones, reference->m_Zones));
    EXPECT_TRUE(SameBytes(m_config->m_Channels, reference->m_Channels));
    EXPECT_TRUE(SameBytes(m_config->m_MptSlots, reference->m_MptSlots));
    EXPECT_EQ(m_config->m_RadioInfo.description[0], 0);
    EXPECT_TRUE(m_config->m_DdaTemplates.template_path[2].empty());

    // Not part of a radio file: carried over.
    EXPECT_EQ(m_config->m_RepeaterKeys.switches[1], 0x5A);
    EXPECT_EQ(m_config->m_RepeaterKeys.keys[127].raw[10], 0x11);
    EXPECT_EQ(Bytes(m_config->m_ChannelsBackup[1023])[0], 0x22);
    // The quick-switch channels and the 1343-E tables live for the run; the
    // dial table comes with the configuration.
    EXPECT_EQ(m_config->m_PdtDialTables.quick_switch_channels[31].channel_number, 77);
    EXPECT_EQ(m_config->m_PdtDialTables.dial_rules.values[0], 0x33);
    EXPECT_EQ(m_config->m_PdtDialTables.dial_table[0], reference->m_PdtDialTables.dial_table[0]);
    // The comparison above would also pass if both objects held 0x33, so the mark itself is ruled
    // out as well.
    EXPECT_NE(m_config->m_PdtDialTables.dial_table[0], 0x33);
}

// The quick-switch channels are never part of a file: New keeps them, and a
// saved file has the same bytes whatever they hold.
TEST_F(MachineDataTest, QuickSwitchChannelsSurviveNewAndStayOutOfTheFile)
{
    // These rows start as 0xFF, the free value, unlike the run blocks in the next test, which
    // start at zero.
    auto fresh = std::make_unique<CMachineData>();
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtDialTables.quick_switch_channels, 0xFF));

    ASSERT_TRUE(m_config->SaveFile(PathOf("empty.dat")));
    // The reference stays valid to the end of the test, since SetDefaults works on the same object
    // and only the contents can change.
    PDT_QUICK_SWITCH_CHANNEL_DATA& row = m_config->m_PdtDialTables.quick_switch_channels[0];
    row.channel_number = 7;
    row.code = 7;
    row.value = 4095;
    row.name[0] = u'7';
    row.name[1] = 0;
    // The dial table is marked too. It stays out of the file like the quick-switch rows, but New
    // resets it to 0xFF while the rows are kept; the last check shows the difference.
    m_config->m_PdtDialTables.dial_table[3] = 0x44;
    ASSERT_TRUE(m_config->SaveFile(PathOf("held.dat")));
    // Comparing the two files byte by byte also covers lengths, links and checksums, so held
    // values cannot have an indirect effect on the file.
    EXPECT_EQ(ReadFileBytes(m_dir / "empty.dat"), ReadFileBytes(m_dir / "held.dat"));

    m_config->SetDefaults();
    EXPECT_EQ(row.channel_number, 7);
    EXPECT_EQ(row.value, 4095);
    EXPECT_EQ(row.name[0], u'7');
    EXPECT_EQ(m_config->m_PdtDialTables.dial_table[3], 0xFF);
}

// The run's own blocks: the 1343-E tables and the indication, GPIO and menu
// blocks are zero at program start, survive New, Open and a load of another
// model, and a saved file has the same bytes whatever they hold.
TEST_F(MachineDataTest, RunBlocksStartAtZeroSurviveNewAndOpenAndStayOutOfTheFile)
{
    auto fresh = std::make_unique<CMachineData>();
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtDialTables.dial_rules, 0x00));
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtDialTables.string_map, 0x00));
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtDialTables.address_map, 0x00));
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtUiIndication, 0x00));
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtGpio, 0x00));
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtMenuEnable, 0x00));
    // The dial table is no run block: it starts free as every table.
    EXPECT_TRUE(AllBytesAre(fresh->m_PdtDialTables.dial_table, 0xFF));

    SelectRadio({u"QV005", 18, 2, 0, 400.0, 470.0, 0});
    m_config->SetDefaults();
    ASSERT_TRUE(m_config->SaveFile(PathOf("plain.dat")));

    // Fills the whole block as raw storage, padding included, which matches the way AllBytesAre
    // reads it back. It may be used only on plain data blocks.
    auto fill = [](auto& block, std::uint8_t value) {
        std::memset(static_cast<void*>(&block), value, sizeof block);
    };
    // The three dial blocks get different values, so one copied over another would be noticed.
    fill(m_config->m_PdtDialTables.dial_rules, 0x11);
    fill(m_config->m_PdtDialTables.string_map, 0x22);
    fill(m_config->m_PdtDialTables.address_map, 0x33);
    fill(m_config->m_PdtUiIndication, 0x01);
    fill(m_config->m_PdtGpio, 0x05);
    fill(m_config->m_PdtMenuEnable, 0x01);
    ASSERT_TRUE(m_config->SaveFile(PathOf("held.dat")));
    EXPECT_EQ(ReadFileBytes(m_dir / "plain.dat"), ReadFileBytes(m_dir / "held.dat"));

    // Run after each step with the step's name in the trace. The blocks are filled just once, so a
    // loss in an early step also shows in the later ones.
    auto expectKept = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(AllBytesAre(m_config->m_PdtDialTables.dial_rules, 0x11));
        EXPECT_TRUE(AllBytesAre(m_config->m_PdtDialTables.string_map, 0x22));
        EXPECT_TRUE(AllBytesAre(m_config->m_PdtDialTables.address_map, 0x33));
        EXPECT_TRUE(AllBytesAre(m_config->m_PdtUiIndication, 0x01));
        EXPECT_TRUE(AllBytesAre(m_config->m_PdtGpio, 0x05));
        EXPECT_TRUE(AllBytesAre(m_config->m_PdtMenuEnable, 0x01));
    };
    m_config->SetDefaults();
    expectKept("New");
    ASSERT_TRUE(m_config->LoadFile(PathOf("plain.dat")));
    expectKept("Open");

    // The second file is made by another object under another model, which makes the load replace
    // the radio as well; the blocks must outlast that too.
    SelectRadio({u"QL665", 0x14, 4, 1, 400.0, 470.0, 1});
    auto other = std::make_unique<CMachineData>();
    other->SetDefaults();
    ASSERT_TRUE(other->SaveFile(PathOf("other.dat")));
    ASSERT_TRUE(m_config->LoadFile(PathOf("other.dat")));
    expectKept("Open of another model");
}

TEST_F(MachineDataTest, ImageWithRootOnlyLoadsAsDefaults)
{
    CTreeFile image;
    // Builds the same root as a saved file has, with id 0, 4 data bytes and a child count of 35,
    // but without the children it announces.
    const std::uint32_t root = TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
    ASSERT_EQ(root, kTreeRootHandle);
    // With no node /1 in the image the model and band come from this selection, hence the lower
    // band limit of 350 below.
    SelectRadio({u"CL685", 0x04, 4, 2, 350.0, 400.0, 1});
    EXPECT_TRUE(m_config->LoadImage(image));
    EXPECT_EQ(g_strRadioModel, u"CL685");
    EXPECT_EQ(g_nFileFormatVersion, 253);
    EXPECT_EQ(m_config->m_RadioInfo.band_lower, 350);
    // The configuration must not keep a pointer to the image, which belongs to the caller and ends
    // with the test.
    EXPECT_EQ(m_config->m_pFile, nullptr);
}

// Uses no fixture, as the group functions work on the name passed in and not on the selected
// radio.
TEST(ModelGroupsTest, GroupsHoldTheirModels)
{
    struct Case
    {
        std::u16string_view model;
        bool known, mobile, trunking, mpt, monitorSave, monitorLoad, extra;
        int kind;
    };
    // The rows are picked where groups part: QL665(E) is in the load group for monitor groups but
    // not in the save group, QV065 is an MPT model without the extra settings, and ZN395Q is
    // trunking without MPT. The kind is 0 for portables, 1 for mobiles and 2 for unknown names,
    // which include the lower-case and the empty one.
    const Case cases[] = {
        {u"QV465", true, false, true, true, true, true, true, 0},
        {u"QL665", true, true, true, true, true, true, true, 1},
        {u"QL665(E)", true, true, true, true, false, true, true, 1},
        {u"QV435", true, false, false, false, false, false, false, 0},
        {u"ZN395Q", true, false, true, false, false, false, false, 0},
        {u"QV065", true, false, true, true, true, true, false, 0},
        {u"CL685N", true, true, true, true, false, false, true, 1},
        {u"QV005", true, false, true, true, false, false, true, 0},
        {u"ql665", false, false, false, false, false, false, false, 2},
        {u"", false, false, false, false, false, false, false, 2},
    };
    for (const Case& c : cases) {
        // The UTF-16 name is not written to the message; its length and the kind serve to find the
        // row.
        SCOPED_TRACE(testing::Message() << "model of " << c.model.size() << " units, kind " << c.kind);
        EXPECT_EQ(IsKnownModel(c.model), c.known);
        EXPECT_EQ(IsMobileModel(c.model), c.mobile);
        EXPECT_EQ(IsTrunkingModel(c.model), c.trunking);
        EXPECT_EQ(IsMptModel(c.model), c.mpt);
        EXPECT_EQ(IsMonitorGroupSaveModel(c.model), c.monitorSave);
        EXPECT_EQ(IsMonitorGroupLoadModel(c.model), c.monitorLoad);
        EXPECT_EQ(IsExtraSettingsModel(c.model), c.extra);
        EXPECT_EQ(RadioKindForModel(c.model), c.kind);
    }
    // The count guards the list itself: a model added or dropped fails here, as a reminder to look
    // at its groups too.
    EXPECT_EQ(std::size(kKnownModels), 19u);
}

} // namespace
