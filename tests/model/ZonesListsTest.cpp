// Zones (/11), scan lists (/10), roam lists (/13) and the leader priority
// call (/30): defaults, the records written, the readers' repairs, version
// thresholds and count limits, round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/MachineData.h"
#include "support/TempDir.h"
#include "SettingsSectionsSupport.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Expected records are built from pieces in file order, so each test can show a record's layout
// field by field.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Turns 16-bit values into file bytes, low byte first: 8195 is 0x2003 and becomes 0x03, 0x20.
Bytes Words(std::initializer_list<std::uint16_t> words)
{
    Bytes bytes;
    for (std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

// Reads a name up to a 0, a 0xFFFF or the end of the array. The array is passed by reference so
// that N is known; a name that fills all N units has no terminator and must not be read past.
template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    std::u16string text;
    for (char16_t unit : field) {
        if (unit == 0 || unit == 0xFFFF)
            break;
        text += unit;
    }
    return text;
}

// The counterpart of FieldText: unused units are 0xFFFF, and the terminating 0 is written only
// when there is room. The text must not be longer than N, since the copy doesn't check.
template <std::size_t N>
void SetName(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    if (text.size() < N)
        field[text.size()] = 0;
}

// Fills one zone slot the way the loader is expected to leave it, so whole arrays can be compared
// byte for byte. The slot must be the one at number - 1, and members may hold at most 128 values.
void UseZone(ZONE_DATA& zone, int number, std::u16string_view name, std::vector<std::uint16_t> members)
{
    // Presetting 0xFF makes every member place behind the given ones 0xFFFF. It has to come first,
    // as it also marks the slot free until in_use is set to 0.
    std::memset(&zone, 0xFF, sizeof zone);
    zone.in_use = 0;
    SetName(zone.name, name);
    zone.zone_number = static_cast<std::uint16_t>(number);
    zone.member_count = static_cast<std::uint16_t>(members.size());
    std::copy(members.begin(), members.end(), zone.members);
}

// Same scheme as UseZone, with fixed values for the two level bytes and the word behind them; the
// record test expects them as 12, 0 and 60.
void UseRoamList(ROAM_LIST_DATA& list, int number, std::u16string_view name, std::vector<std::uint16_t> members)
{
    std::memset(&list, 0xFF, sizeof list);
    list.in_use = 0;
    list.level_a = 12;
    list.level_b = 0;
    list.value_c = 60;
    SetName(list.name, name);
    list.list_number = static_cast<std::uint16_t>(number);
    list.member_count = static_cast<std::uint16_t>(members.size());
    std::copy(members.begin(), members.end(), list.members);
}

// Channel slots 1..n in use (numbers set), the rest free.
void ChannelsInUse(CMachineData& config, std::initializer_list<int> numbers)
{
    // All slots are freed first, so channels that the default configuration brings along don't
    // count as in use.
    for (CHANNEL_DATA& channel : config.m_Channels)
        channel.number = 0xFFFF;
    for (int n : numbers)
        config.m_Channels[n - 1].number = static_cast<std::uint16_t>(n);
}

// The guard is a member, so it is constructed before SetUp selects the radio and destroyed only
// after the test body has ended. Tests for the other model call SelectRadio again themselves.
class ZonesListsTest : public ::testing::Test
{
protected:
    void SetUp() override { SelectRadio({u"QV465", 0x04, 4, 0, 136.0, 174.0, 0}); }

    ConfigGlobalsGuard m_guard;
};

// ---------------------------------------------------------------------------
// Zones

TEST_F(ZonesListsTest, DefaultZoneNamedFromTheLanguageText)
{
    TempDir dir;
    {
        // The inner block closes the stream, so the text is on disk before a configuration is
        // built from it. Binary mode keeps the bytes from being altered.
        std::ofstream out(dir / "language(005).sys", std::ios::binary);
        // Two entries for the same text, so that switching g_LangOffset alone decides which name
        // the zone gets.
        const std::u16string text = u"\uFEFF[language]\r\n290021=Zone\r\n190021=\u533A\u57DF\r\n";
        // Written as UTF-16 with the low byte first: the mark U+FEFF goes out as FF FE, and U+533A
        // as 3A 53.
        for (char16_t unit : text) {
            out.put(static_cast<char>(unit & 0xFF));
            out.put(static_cast<char>(unit >> 8));
        }
    }
    // Restores the application directory on every way out. It is declared after dir and so
    // destroyed before it, which means g_AppDir no longer names the temporary directory when that
    // object goes. It must also copy the old value before the assignment below.
    struct AppDirGuard
    {
        std::u16string saved = g_AppDir;
        ~AppDirGuard() { g_AppDir = saved; }
    } appDirGuard;
    g_AppDir = dir.Wide();
    g_LangOffset = kLangOffsetEnglish;

    struct Case
    {
        const char16_t* model;
        std::uint16_t member;
    };
    // The models differ in the default zone's only member: channel 1 for QV465, channel 2 for
    // QV435.
    for (const Case& c : {Case{u"QV465", 1}, Case{u"QV435", 2}}) {
        SelectRadio({c.model, 0x04, 4});
        auto config = DefaultConfig();
        const ZONE_DATA& zone = config->m_Zones[0];
        EXPECT_EQ(zone.in_use, 0);
        EXPECT_EQ(FieldText(zone.name), u"Zone 1");
        EXPECT_EQ(zone.zone_number, 1);
        EXPECT_EQ(zone.member_count, 1);
        EXPECT_EQ(zone.members[0], c.member);
        EXPECT_EQ(zone.members[1], 0xFFFF);
        // Slots 1 to 254 are the rest of the 255 zones; a free slot is 0xFF throughout, not just
        // in in_use.
        for (int z = 1; z < 255; ++z)
            EXPECT_TRUE(AllBytesAre(config->m_Zones[z], 0xFF));
    }
    // The name is fixed when the default configuration is built, so a new one is needed after the
    // language changes.
    g_LangOffset = kLangOffsetChinese;
    SelectRadio({u"QV465", 0x04, 4});
    EXPECT_EQ(FieldText(DefaultConfig()->m_Zones[0].name), u"\u533A\u57DF 1");
}

TEST_F(ZonesListsTest, ZoneChildrenAndBitmap)
{
    auto config = DefaultConfig();
    // Removes the default zone, which would otherwise be saved as a third record ahead of these
    // two.
    std::memset(config->m_Zones, 0xFF, sizeof config->m_Zones);
    UseZone(config->m_Zones[2], 3, u"North", {1, 8195});
    // Sixteen characters fill the name field completely, so this record has no terminator in its
    // 32 name bytes.
    UseZone(config->m_Zones[6], 7, u"ABCDEFGHIJKLMNOP", {2});
    CTreeFile image = Save(*config);

    // The two children are the zone list /11/1 and the bitmap /11/2.
    EXPECT_EQ(NodeHeader(image, "/11").childCount, 2);
    const TREE_NODE_HEADER_DATA list = NodeHeader(image, "/11/1");
    EXPECT_EQ(list.length, 0u);
    EXPECT_EQ(list.childCount, 2);
    // Child ids are running positions, not zone numbers: zone 3 is stored as /11/1/1 and zone 7 as
    // /11/1/2. The number inside the record tells the reader which slot to fill.
    EXPECT_EQ(ChildIds(image, "/11/1"), (std::vector<std::uint16_t>{1, 2}));
    // A zone record is 292 bytes: 32 for the name, 2 for the number, 2 for the count and 128
    // member words. With two members used, 126 words stay 0xFF.
    EXPECT_EQ(NodeData(image, "/11/1/1"),
              Concat({WideBytes(u"North", 32), Words({3, 2, 1, 8195}), Bytes(126 * 2, 0xFF)}));
    EXPECT_EQ(NodeData(image, "/11/1/2"),
              Concat({WideBytes(u"ABCDEFGHIJKLMNOP", 32), Words({7, 1, 2}), Bytes(127 * 2, 0xFF)}));
    // One bit per zone slot, lowest bit first: slots 2 and 6 give 0x04 + 0x40 = 0x44 in the first
    // byte.
    Bytes bitmap(32, 0);
    bitmap[0] = 0x44;  // bits 2 and 6
    EXPECT_EQ(NodeData(image, "/11/2"), bitmap);

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    // The comparison covers free slots and unused places too. Members 1 and 2 survive because
    // those channels are in the file; 8195 is kept without such a channel.
    EXPECT_TRUE(SameBytes(loaded.m_Zones, config->m_Zones));
}

// Members naming channels not in use are dropped as the zones are read.
TEST_F(ZonesListsTest, DanglingMembersAreDropped)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint16_t> members;
        std::vector<std::uint16_t> kept;  // empty: the zone is freed
    };
    // The full zone loses its 64th and its last member, leaving 126. That covers both a gap in the
    // middle and a drop at the very end of the array.
    std::vector<std::uint16_t> full, fullKept;
    for (std::uint16_t n = 1; n <= 128; ++n) {
        full.push_back(n);
        if (n != 64 && n != 128)
            fullKept.push_back(n);
    }
    // Two dangling members in a row matter because removing one moves the next into its place: in
    // {1, 5, 6, 2}, a loop that stepped on after dropping 5 would miss 6. Values outside the
    // channel numbers, such as 0 and 2000, must not be looked up as channels at all.
    const Case cases[] = {
        {"every member dangles", {5, 6}, {}},
        {"two dangling members in a row", {1, 5, 6, 2}, {1, 2}},
        {"a trunking member stays", {8195, 5, 9216}, {8195, 9216}},
        {"values that name no channel stay", {0, 2000, 3}, {0, 2000, 3}},
        {"128 members, the 64th and the last dangle", full, fullKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = DefaultConfig();
        std::memset(source->m_Zones, 0xFF, sizeof source->m_Zones);
        UseZone(source->m_Zones[4], 5, u"Z", c.members);
        CTreeFile image = Save(*source);

        auto target = DefaultConfig();
        // The check is made against the target's channels, so they must be set before ReadZones
        // runs. With 1 to 3 in use, members 5 and 6 dangle.
        ChannelsInUse(*target, {1, 2, 3});
        // The full case needs its own channel table, with every slot in use except 64 and 128.
        if (c.members.size() == 128) {
            for (int n = 1; n <= 1024; ++n)
                target->m_Channels[n - 1].number = static_cast<std::uint16_t>(n == 64 || n == 128 ? 0xFFFF : n);
        }
        // ReadZones is called directly rather than through LoadImage, so the file version is set
        // by hand; 253 corresponds to V2.53.
        g_nFileFormatVersion = 253;
        {
            FileScope scope(*target, image);
            ASSERT_TRUE(target->ReadZones());
        }
        const ZONE_DATA& zone = target->m_Zones[4];
        // A zone that loses all its members gives up its slot entirely, name and number included,
        // so there is nothing further to compare.
        if (c.kept.empty()) {
            EXPECT_TRUE(AllBytesAre(zone, 0xFF));
            continue;
        }
        EXPECT_EQ(zone.in_use, 0);
        ASSERT_EQ(zone.member_count, c.kept.size());
        // The members behind a dropped one move up; freed places are 0xFFFF.
        for (std::size_t m = 0; m < 128; ++m)
            EXPECT_EQ(zone.members[m], m < c.kept.size() ? c.kept[m] : 0xFFFF) << "place " << m;
    }

    // Through a whole load: the file's channels 1 and 2 exist, 5 and 6 do not.
    auto config = DefaultConfig();
    UseZone(config->m_Zones[1], 2, u"Mixed", {1, 5, 6, 2});
    // Channel 700 isn't in the default configuration, so this zone's only member dangles and the
    // load must free the slot.
    UseZone(config->m_Zones[2], 3, u"Gone", {700});
    CTreeFile image = Save(*config);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.m_Zones[1].member_count, 2);
    EXPECT_EQ(loaded.m_Zones[1].members[0], 1);
    EXPECT_EQ(loaded.m_Zones[1].members[1], 2);
    EXPECT_EQ(loaded.m_Zones[1].members[2], 0xFFFF);
    EXPECT_TRUE(AllBytesAre(loaded.m_Zones[2], 0xFF));
}

TEST_F(ZonesListsTest, ZoneReaderRulesAndVersions)
{
    auto config = DefaultConfig();
    std::memset(config->m_Zones, 0xFF, sizeof config->m_Zones);
    UseZone(config->m_Zones[9], 10, u"Ten", {1, 2});
    UseZone(config->m_Zones[10], 11, u"Eleven", {2});
    // Kept const and copied by each block, so a patch made for one rule can't affect the next.
    const CTreeFile saved = Save(*config);
    const auto defaults = DefaultConfig();

    {
        SCOPED_TRACE("version 164 gives the default zone");
        CTreeFile image = saved;
        SetVersionText(image, u"V1.64");
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_TRUE(SameBytes(loaded.m_Zones, defaults->m_Zones));
        // V1.65 is the first version whose zones are read. The same object is loaded again, so the
        // default zone from the first load must also disappear from slot 0.
        SetVersionText(image, u"V1.65");
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_TRUE(SameBytes(loaded.m_Zones, config->m_Zones));
    }
    {
        SCOPED_TRACE("no /11/1: the default zone; /11/1 without written children: no zones");
        CTreeFile image = saved;
        HideNode(image, "/11/1");
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_TRUE(SameBytes(loaded.m_Zones, defaults->m_Zones));
        image = saved;
        // With both records cleared but /11/1 still present, the list counts as empty. That
        // differs from a hidden /11/1, which brings the default zone back.
        ASSERT_EQ(TreeFileClearNode(&image, TreeFileFindNode(&image, "/11/1/1")), 0);
        ASSERT_EQ(TreeFileClearNode(&image, TreeFileFindNode(&image, "/11/1/2")), 0);
        ASSERT_TRUE(loaded.LoadImage(image));
        for (const ZONE_DATA& zone : loaded.m_Zones)
            EXPECT_TRUE(AllBytesAre(zone, 0xFF));
    }
    {
        SCOPED_TRACE("the later of two records with one number wins");
        CTreeFile image = saved;
        // Offset 32 is the zone number, right behind the name. Both records now claim zone 10, so
        // slot 9 ends up with Eleven's name and single member, and slot 10 stays free.
        PatchU16(image, "/11/1/2", 32, 10);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(FieldText(loaded.m_Zones[9].name), u"Eleven");
        EXPECT_EQ(loaded.m_Zones[9].member_count, 1);
        EXPECT_TRUE(AllBytesAre(loaded.m_Zones[10], 0xFF));
    }
    {
        SCOPED_TRACE("a count beyond the places is kept to 128");
        CTreeFile image = saved;
        // Offset 34 is the member count. After the cut to 128, the places behind the two real
        // members hold 0xFFFF, and these are still counted rather than dropped as dangling.
        PatchU16(image, "/11/1/1", 34, 500);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(loaded.m_Zones[9].member_count, 128);
        EXPECT_EQ(loaded.m_Zones[9].members[1], 2);
    }
    struct Failure
    {
        const char* what;
        std::uint16_t number;
        std::uint32_t length;
    };
    // A full record is 292 bytes, so the first two cases fail on the number alone, and the third,
    // with the valid number 10, on a single missing byte. Each one makes the whole load fail.
    for (const Failure& f : {Failure{"zone number 0", 0, 292}, Failure{"zone number 256", 256, 292},
                             Failure{"a short record", 10, 291}}) {
        SCOPED_TRACE(f.what);
        CTreeFile image = saved;
        PatchU16(image, "/11/1/1", 32, f.number);
        ShortenNode(image, "/11/1/1", f.length);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        EXPECT_FALSE(loaded.LoadImage(image));
    }
}

// ---------------------------------------------------------------------------
// Scan lists

TEST_F(ZonesListsTest, DefaultScanListRecord)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    const TREE_NODE_HEADER_DATA list = NodeHeader(image, "/10");
    EXPECT_EQ(list.length, 0u);
    EXPECT_EQ(list.childCount, 1);
    EXPECT_EQ(ChildIds(image, "/10"), (std::vector<std::uint16_t>{1}));
    // The record is 314 bytes. The count word is one higher than the number of members because the
    // 0 word behind it takes the first place; 127 member words follow. The second flag byte holds
    // only flags 9 and 10 in its low bits, the other six being set, hence 0xFC.
    const Bytes expected = Concat({
        WideBytes(u"Scan 1", 32),
        {0xF0, 0},                       // modes 0, QT/DQT option 3, second option 3; designated mode 0
        Words({0xFFFF, 0xFFFF, 0xFFFF}), // designated and priority channels
        {8, 20, 6, 0},                   // times
        {0x86, 0xFC},                    // flags 2, 3 and 8
        Bytes(8, 0xFF),
        Words({1, 1, 0}),                // list 1, no members (count + 1), 0
        Bytes(254, 0xFF),
    });
    EXPECT_EQ(NodeData(image, "/10/1"), expected);
    for (int l = 1; l < 256; ++l)
        EXPECT_TRUE(AllBytesAre(config->m_ScanLists[l], 0xFF));
}

TEST_F(ZonesListsTest, ScanListFieldsAndMemberCounts)
{
    auto config = DefaultConfig();
    SCAN_LIST_DATA& list = config->m_ScanLists[5];
    // Starts from the default list, so fields not set below keep valid values.
    list = config->m_ScanLists[0];
    SetName(list.name, u"Six");
    list.list_number = 6;
    list.priority_mode_1 = 2;
    list.priority_mode_2 = 1;
    list.qt_option = 1;
    list.second_option = 2;
    list.designated_mode = 1;
    list.designated_channel = 9;
    list.priority_channel_1 = 5;
    // Sets indexes 0, 3, 6 and 9, which are flags 1, 4, 7 and 10.
    for (int f = 0; f < 10; ++f)
        list.option_flags[f] = static_cast<std::uint8_t>(f % 3 == 0);
    list.member_count = 3;
    list.members[0] = 5;
    list.members[1] = 9;
    list.members[2] = 1024;
    CTreeFile image = Save(*config);

    // List 6 is stored as child 2, since ids count the records written.
    EXPECT_EQ(ChildIds(image, "/10"), (std::vector<std::uint16_t>{1, 2}));
    const Bytes record = NodeData(image, "/10/2");
    // Four two-bit fields share this byte: mode 1 in bits 0-1 (2), mode 2 in bits 2-3 (1 gives
    // 0x04), the QT option in bits 4-5 (1 gives 0x10) and the second option in bits 6-7 (2 gives
    // 0x80).
    EXPECT_EQ(record[32], 0x02 | 0x04 | 0x10 | 0x80);
    EXPECT_EQ(record[44], 0x49);  // flags 1, 4, 7
    EXPECT_EQ(record[45], 0xFE);  // flag 10 in bit 1, flag 9 clear
    // Offset 54 holds list number 6, offset 56 the count word 3 + 1 = 4, offset 58 the fixed 0;
    // members start at offset 60.
    EXPECT_EQ(Bytes(record.begin() + 54, record.begin() + 66), Words({6, 4, 0, 5, 9, 1024}));
    EXPECT_EQ(record[66], 0xFF);

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    // Member 5 comes back although the default configuration has no such channel: scan lists
    // aren't cleared of dangling members the way zones are.
    EXPECT_TRUE(SameBytes(loaded.m_ScanLists, config->m_ScanLists));

    struct Case
    {
        const char* what;
        std::uint16_t word;
        std::uint16_t count;
    };
    // The reader takes one off the count word. Word 0 must give 0 and not wrap round to 65535, and
    // 300 is limited to the 127 places of the record.
    for (const Case& c : {Case{"count word 0", 0, 0}, Case{"count word 1", 1, 0}, Case{"count word 300", 300, 127}}) {
        SCOPED_TRACE(c.what);
        CTreeFile patched = image;
        PatchU16(patched, "/10/2", 56, c.word);
        ASSERT_TRUE(loaded.LoadImage(patched));
        EXPECT_EQ(loaded.m_ScanLists[5].member_count, c.count);
        EXPECT_EQ(loaded.m_ScanLists[5].members[127], 0xFFFF);
        EXPECT_EQ(loaded.m_ScanLists[5].in_use, 0);
    }

    // 128 members in memory: the file holds 127.
    list.member_count = 128;
    for (int m = 0; m < 128; ++m)
        list.members[m] = static_cast<std::uint16_t>(m + 1);
    image = Save(*config);
    const Bytes full = NodeData(image, "/10/2");
    // The count word is 127 + 1 = 128, and the last member word is 127; member 128 is lost in
    // saving, so the reload gives 127 members.
    EXPECT_EQ(Bytes(full.begin() + 56, full.begin() + 58), Words({128}));
    EXPECT_EQ(Bytes(full.end() - 2, full.end()), Words({127}));
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.m_ScanLists[5].member_count, 127);
    EXPECT_EQ(loaded.m_ScanLists[5].members[126], 127);
    EXPECT_EQ(loaded.m_ScanLists[5].members[127], 0xFFFF);
}

TEST_F(ZonesListsTest, ScanListReaderRules)
{
    auto config = DefaultConfig();
    // Makes list 1 differ from the default, whose option is 3. Otherwise the fallback checks below
    // couldn't tell a restored default from the saved list.
    config->m_ScanLists[0].qt_option = 0;
    // The last slot, number 256, is saved as /10/2 behind list 1.
    config->m_ScanLists[255] = config->m_ScanLists[0];
    config->m_ScanLists[255].list_number = 256;
    const CTreeFile saved = Save(*config);
    const auto defaults = DefaultConfig();

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    {
        SCOPED_TRACE("list 256 is read");
        CTreeFile image = saved;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(loaded.m_ScanLists[255].in_use, 0);
        EXPECT_EQ(loaded.m_ScanLists[255].list_number, 256);
    }
    // Either way the default list comes back. Zones behave differently: there, a list without
    // records means no zones.
    for (const char* what : {"hidden", "no written child"}) {
        SCOPED_TRACE(what);
        CTreeFile image = saved;
        if (std::string(what) == "hidden") {
            HideNode(image, "/10");
        } else {
            ASSERT_EQ(TreeFileClearNode(&image, TreeFileFindNode(&image, "/10/1")), 0);
            ASSERT_EQ(TreeFileClearNode(&image, TreeFileFindNode(&image, "/10/2")), 0);
        }
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_TRUE(SameBytes(loaded.m_ScanLists, defaults->m_ScanLists));
    }
    struct Failure
    {
        const char* what;
        std::uint16_t number;
        std::uint32_t length;
    };
    // The number is at offsets 54 and 55, so a length of 55 cuts it in half and the load fails.
    // With 256 slots, 257 is the first number too high.
    for (const Failure& f : {Failure{"list number 0", 0, 314}, Failure{"list number 257", 257, 314},
                             Failure{"a record that ends inside the list number", 1, 55}}) {
        SCOPED_TRACE(f.what);
        CTreeFile image = saved;
        PatchU16(image, "/10/1", 54, f.number);
        ShortenNode(image, "/10/1", f.length);
        EXPECT_FALSE(loaded.LoadImage(image));
    }
}

// A scan list record shorter than 314 bytes is read as far as it goes; what
// it lacks stays 0xFF, and the file opens.
TEST_F(ZonesListsTest, ShortScanListRecordReadsTheBytesPresent)
{
    auto config = DefaultConfig();
    SCAN_LIST_DATA& list = config->m_ScanLists[0];
    list.member_count = 5;
    for (int m = 0; m < 5; ++m)
        list.members[m] = static_cast<std::uint16_t>(10 + m);
    const CTreeFile saved = Save(*config);
    auto loadedOnHeap = std::make_unique<CMachineData>();
    CMachineData& loaded = *loadedOnHeap;

    struct Case
    {
        std::uint32_t length;
        int membersPresent;   // whole member words within the record
    };
    // Members start at offset 60, so 66 bytes hold (66 - 60) / 2 = 3 of them, while 65 bytes hold
    // two and a half, of which two count. At 313 only an unused byte is missing; at 56 the record
    // ends before the count word, which leaves no members.
    for (const Case& c : {Case{313, 5}, Case{66, 3}, Case{65, 2}, Case{56, 0}}) {
        SCOPED_TRACE(c.length);
        CTreeFile image = saved;
        ShortenNode(image, "/10/1", c.length);
        ASSERT_TRUE(loaded.LoadImage(image));
        const SCAN_LIST_DATA& read = loaded.m_ScanLists[0];
        EXPECT_EQ(read.in_use, 0);
        EXPECT_EQ(read.list_number, 1);
        EXPECT_EQ(std::u16string(read.name), u"Scan 1");
        EXPECT_EQ(read.first_time, list.first_time);
        // Flag 2 is set in the default list and must still be read from a shortened record.
        EXPECT_EQ(read.option_flags[1], 1);
        // The list holds the members the record holds; the places behind
        // them stay free.
        EXPECT_EQ(read.member_count, c.membersPresent);
        for (int m = 0; m < c.membersPresent; ++m)
            EXPECT_EQ(read.members[m], 10 + m);
        for (int m = c.membersPresent; m < 128; ++m)
            EXPECT_EQ(read.members[m], 0xFFFF) << "member " << m;
    }
}

// ---------------------------------------------------------------------------
// Roam lists

TEST_F(ZonesListsTest, RoamListRecordsAndVersions)
{
    auto config = DefaultConfig();
    for (const ROAM_LIST_DATA& list : config->m_RoamLists)
        EXPECT_TRUE(AllBytesAre(list, 0xFF));
    UseRoamList(config->m_RoamLists[3], 4, u"Roam", {3, 7});
    // Slot 254 is the last one, so the highest list number, 255, is covered as well.
    UseRoamList(config->m_RoamLists[254], 255, u"Last", {1});
    CTreeFile image = Save(*config);
    EXPECT_EQ(NodeHeader(image, "/13").childCount, 2);
    EXPECT_EQ(ChildIds(image, "/13"), (std::vector<std::uint16_t>{1, 2}));
    // A roam record is 296 bytes: name, two level bytes, a word, the list number at offset 36, the
    // count at offset 38 and 128 member words.
    EXPECT_EQ(NodeData(image, "/13/1"),
              Concat({WideBytes(u"Roam", 32), {12, 0}, Words({60, 4, 2, 3, 7}), Bytes(126 * 2, 0xFF)}));

    struct Case
    {
        const char16_t* version;
        bool read;
    };
    // V1.96 is the first version whose roam lists are read; before that the slots stay free, and
    // the load still succeeds.
    for (const Case& c : {Case{u"V1.95", false}, Case{u"V1.96", true}, Case{u"V2.53", true}}) {
        SCOPED_TRACE(std::string(c.version, c.version + 5));
        CTreeFile file = image;
        SetVersionText(file, c.version);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(file));
        if (c.read) {
            // Member 7 names no channel of the default configuration and is still kept, unlike in
            // a zone.
            EXPECT_TRUE(SameBytes(loaded.m_RoamLists, config->m_RoamLists));
        } else {
            for (const ROAM_LIST_DATA& list : loaded.m_RoamLists)
                EXPECT_TRUE(AllBytesAre(list, 0xFF));
        }
    }

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    CTreeFile patched = image;
    // Offset 38 is the count; 1000 is limited to the 128 places.
    PatchU16(patched, "/13/1", 38, 1000);
    ASSERT_TRUE(loaded.LoadImage(patched));
    EXPECT_EQ(loaded.m_RoamLists[3].member_count, 128);

    struct Failure
    {
        const char* what;
        std::uint16_t number;
        std::uint32_t length;
    };
    // As with zones, a number outside 1 to 255 or one missing byte makes the load fail.
    for (const Failure& f : {Failure{"list number 0", 0, 296}, Failure{"list number 256", 256, 296},
                             Failure{"a short record", 4, 295}}) {
        SCOPED_TRACE(f.what);
        CTreeFile file = image;
        PatchU16(file, "/13/1", 36, f.number);
        ShortenNode(file, "/13/1", f.length);
        EXPECT_FALSE(loaded.LoadImage(file));
    }
}

// ---------------------------------------------------------------------------
// Leader priority call

TEST_F(ZonesListsTest, LeaderPriorityCallOfQV435)
{
    SelectRadio({u"QV435", 0x04, 4});
    auto config = DefaultConfig();
    LEADER_PRIORITY_CALL_DATA& call = config->m_LeaderPriorityCall;
    // No target: the new configuration's contact 1 is the all call.
    EXPECT_EQ(config->m_DigitalContacts[0].call_type, 2);
    EXPECT_EQ(call.target, 0u);
    EXPECT_EQ(call.auto_reset_time, 16);
    EXPECT_EQ(call.channel_count, 0);
    for (std::uint16_t channel : call.channels)
        EXPECT_EQ(channel, 0xFFFF);

    call.target = 300;
    call.auto_reset_time = 20;
    call.channel_count = 3;
    call.channels[0] = 5;
    call.channels[1] = 3;
    call.channels[2] = 9;
    CTreeFile image = Save(*config);
    // The record is 48 bytes: the target as a word, the count, the reset time, 12 bytes of 0xFF
    // and 16 channel words. The channels keep the order given, 5, 3, 9, and aren't sorted.
    EXPECT_EQ(NodeData(image, "/30"),
              Concat({Words({300}), {3, 20}, Bytes(12, 0xFF), Words({5, 3, 9}), Bytes(26, 0xFF)}));

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_TRUE(SameBytes(loaded.m_LeaderPriorityCall, call));

    // A stored count beyond the 16 places.
    CTreeFile patched = image;
    // Offset 2 is the count byte; 40 is cut to 16, and the unused places it now covers still hold
    // 0xFFFF.
    PatchNode(patched, "/30", 2, {40});
    ASSERT_TRUE(loaded.LoadImage(patched));
    EXPECT_EQ(loaded.m_LeaderPriorityCall.channel_count, 16);
    EXPECT_EQ(loaded.m_LeaderPriorityCall.channels[2], 9);
    EXPECT_EQ(loaded.m_LeaderPriorityCall.channels[15], 0xFFFF);

    // Missing or short: the defaults.
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "missing" : "short");
        CTreeFile file = image;
        if (hide)
            HideNode(file, "/30");
        else
            ShortenNode(file, "/30", 47);
        ASSERT_TRUE(loaded.LoadImage(file));
        EXPECT_EQ(loaded.m_LeaderPriorityCall.target, 0u);
        EXPECT_EQ(loaded.m_LeaderPriorityCall.channel_count, 0);
    }

    // Other models have no /30.
    SelectRadio({u"QV465", 0x04, 4});
    auto other = DefaultConfig();
    CTreeFile otherImage = Save(*other);
    EXPECT_EQ(TreeFileFindNode(&otherImage, "/30"), 0u);
}

TEST_F(ZonesListsTest, SaveLoadSaveKeepsEveryByte)
{
    for (const char16_t* model : {u"QV465", u"QV435"}) {
        SCOPED_TRACE(std::string(model, model + 5));
        SelectRadio({model, 0x04, 4});
        auto config = DefaultConfig();
        // Channels 1 and 2 exist in the default configuration and 8200 is kept without a lookup,
        // so no member is dropped on loading, which would change the second save.
        UseZone(config->m_Zones[1], 2, u"Two", {2, 1, 8200});
        config->m_ScanLists[3] = config->m_ScanLists[0];
        config->m_ScanLists[3].list_number = 4;
        config->m_ScanLists[3].member_count = 2;
        config->m_ScanLists[3].members[0] = 1;
        config->m_ScanLists[3].members[1] = 2;
        UseRoamList(config->m_RoamLists[7], 8, u"Eight", {1, 2});
        config->m_LeaderPriorityCall.channel_count = 1;
        config->m_LeaderPriorityCall.channels[0] = 2;
        std::vector<const char*> paths = {"/11", "/11/1", "/10", "/13"};
        // Only QV435 writes /30, so the leader call set above is compared for that model alone.
        // The u16string makes this a comparison of text and not of pointers.
        if (std::u16string(model) == u"QV435")
            paths.push_back("/30");
        ExpectRoundTrip(*config, paths);
    }
}

} // namespace
