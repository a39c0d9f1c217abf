// General settings: the record's defaults by model, node /2/1 with items 1 to
// 17 and 20 against bytes worked out from the item layouts, the writer's and
// reader's repairs, missing and short items, and the round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "model/TreeFile.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;

// The item ids of node /2/1 this section writes, in the order of writing.
const int kItemIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 17, 20};

// ---- Byte buffers ----

struct Patch
{
    // Offset of the first byte to overwrite, counted from the start of the item's data rather than
    // from its node header. Item() expects `at` plus the number of bytes to stay within the item's
    // size.
    std::size_t at;
    Bytes bytes;
};

// An item of `size` bytes: 0xFF everywhere but the patches.
Bytes Item(std::size_t size, std::initializer_list<Patch> patches)
{
    // Patches go in one after the other over a ground of 0xFF, so where two overlap the later one
    // wins. Item(4, {{0, {0x9D}}}) gives 9D FF FF FF. Bytes that no patch names are therefore also
    // checked: the writer has to leave them at 0xFF.
    Bytes item(size, 0xFF);
    for (const Patch& p : patches) {
        EXPECT_LE(p.at + p.bytes.size(), size);
        std::copy(p.bytes.begin(), p.bytes.end(), item.begin() + static_cast<std::ptrdiff_t>(p.at));
    }
    return item;
}

// A text as UTF-16 little-endian units, an end mark 00 00 where the room
// allows when endMark is set; the rest of `bytes` 0xFF.
Bytes Utf16(std::u16string_view text, std::size_t bytes, bool endMark)
{
    // Only whole units are stored, because the loop needs room for both bytes of a character.
    // Utf16(u"42", 16, true) gives 34 00 32 00 00 00 and then ten bytes of 0xFF.
    Bytes out(bytes, 0xFF);
    std::size_t i = 0;
    for (; i < text.size() && 2 * i + 1 < bytes; ++i) {
        out[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        out[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    // A text that fills the room gets no end mark: eight characters in 16 bytes leave i at 8, and
    // 17 is not below 16. An empty text still gets its 00 00 at the front.
    if (endMark && 2 * i + 1 < bytes)
        out[2 * i] = out[2 * i + 1] = 0;
    return out;
}


// Sets a record field as if it had held something else before: all units 0xFFFF, then the text,
// then a zero if there is room. The text must not be longer than N units, since the copy itself
// has no limit. The units behind the zero show whether a writer stops at the end of the text.
template <std::size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    if (text.size() < N)
        field[text.size()] = 0;
}

// ---- Images ----

std::uint32_t ItemNode(CTreeFile& image, int id)
{
    // The lookup goes by path, so it depends on the ids in the node headers. The tests take a
    // result of 0 to mean that there is no such item, which is what RemoveItem() brings about by
    // changing the id.
    return TreeFileFindNode(&image, "/2/1/" + std::to_string(id));
}

// Copies an item's data at its recorded length. An absent item gives an empty vector and no
// failure, so a comparison of two images that both lack the item succeeds; a caller that needs the
// item to exist has to check for emptiness itself.
Bytes ItemBytes(CTreeFile& image, int id)
{
    const std::uint32_t node = ItemNode(image, id);
    if (node == 0)
        return {};
    Bytes data(static_cast<std::size_t>(TreeFileNodeLength(&image, node)));
    EXPECT_EQ(TreeFileReadNodeData(&image, node, data.data(), data.size()),
              static_cast<std::int64_t>(data.size()));
    return data;
}

// The data bytes of an item, writable in place.
std::uint8_t* ItemData(CTreeFile& image, int id)
{
    // A missing item is reported with EXPECT because the ASSERT macros only work in functions that
    // return void.
    const std::uint32_t node = ItemNode(image, id);
    EXPECT_NE(node, 0u) << "item " << id;
    // A node number is the byte offset of its header within the image, so the data begins
    // kTreeNodeHeaderSize bytes after it. Writing through this pointer bypasses the writer, which
    // lets a test store values that a save would have settled first.
    return image.MutableData() + node + kTreeNodeHeaderSize;
}

// Renames an item's id so that no lookup finds it.
void RemoveItem(CTreeFile& image, int id)
{
    // Only the two id bytes in the header change, low byte first: E7 03 is 0x03E7, which is 999.
    // The node keeps its place, its length and its data, so the items around it are still found as
    // before.
    const std::uint32_t node = ItemNode(image, id);
    ASSERT_NE(node, 0u) << "item " << id;
    std::uint8_t* header = image.MutableData() + node;
    header[0] = 0xE7;
    header[1] = 0x03;  // id 999
}

// Makes an item's recorded length one byte shorter than its layout.
void ShortenItem(CTreeFile& image, int id)
{
    // The data stays in place and only the low 16 bits of the length in header bytes 4 and 5
    // change. For item 20 the length 256, stored as 00 01, becomes 255, stored as FF 00. The
    // length must be at least 1, or the subtraction wraps.
    const std::uint32_t node = ItemNode(image, id);
    ASSERT_NE(node, 0u) << "item " << id;
    std::uint8_t* header = image.MutableData() + node;
    const std::uint32_t length = header[4] | (header[5] << 8);
    header[4] = static_cast<std::uint8_t>(length - 1);
    header[5] = static_cast<std::uint8_t>((length - 1) >> 8);
}

// Every item this section writes, in order.
std::vector<Bytes> AllItems(CTreeFile& image)
{
    // Items are joined in the order of kItemIds, with an empty entry for an absent one, so
    // position k means the same item in every result and two images can be compared directly.
    std::vector<Bytes> items;
    for (int id : kItemIds)
        items.push_back(ItemBytes(image, id));
    return items;
}

// ---- Fixture ----

class GeneralSettingsTest : public ::testing::Test
{
protected:
    // Gives each test an empty program folder, so that no marker file is found unless the test
    // creates one, and starts it as a QV465 on band 0. Tests that need another model call Select()
    // again before they build a configuration.
    void SetUp() override
    {
        g_AppDir = m_dir.Wide();
        // The reader depends on this version: at 162 the fields from item 14 on keep their
        // defaults, while at 163 all items are taken. The value 253 lets the tests reach every
        // item.
        g_nFileFormatVersion = 253;
        Select(u"QV465", 0x04, 0);
    }

    // Puts back the two globals from the copies taken when the fixture was constructed. This
    // happens before m_dir is destroyed, so g_AppDir does not go on naming the test's folder.
    void TearDown() override
    {
        g_AppDir = m_savedAppDir;
        g_bGpsOn = m_savedGpsOn;
    }

    // Sets the model globals together so that they agree with each other. The region comes from
    // the low four bits of the sub type: 0x02 gives 2 and 0x04 gives 4. Band 0 stands for 136 to
    // 174, any other band for 400 to 470. It must run before the defaults are set, because those
    // depend on the model and the band.
    static void Select(std::u16string model, std::uint8_t subType, int band)
    {
        g_strRadioModel = std::move(model);
        g_byRadioSubType = subType;
        g_nSignalRegion = (subType & 0x0F) == 2 ? 2 : 4;
        g_nRadioFreqNo = band;
        g_dRadioMinRxFreq = band == 0 ? 136.0 : 400.0;
        g_dRadioMaxRxFreq = band == 0 ? 174.0 : 470.0;
        g_nRadioKind = 0;
    }

    // The unnamed stream is closed at the end of the statement, so the file is complete when the
    // next line runs. A marker has to exist before the step that looks for it: before Defaults()
    // for the 50 W marker, before the save or the read for the regional values.
    void CreateMarker(const std::string& name)
    {
        std::ofstream(m_dir / name) << "1";
    }

    // The configuration lives on the heap because of its size. Setting the defaults also clears
    // the program-wide g_bGpsOn, so a test that wants the switch on has to set it after this call
    // and before the save.
    static std::unique_ptr<CMachineData> Defaults()
    {
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        return config;
    }

    // The configuration is not const because saving writes settled values back into the record,
    // such as a raised transmit power or a cleared alarm. Tests therefore look at both the image
    // and the record afterwards.
    static CTreeFile Save(CMachineData& config)
    {
        CTreeFile image;
        EXPECT_TRUE(config.SaveImage(image));
        return image;
    }

    // Runs the general settings reader alone on an image.
    static bool ReadGeneral(CMachineData& config, CTreeFile& image)
    {
        // The reader takes its input from m_pFile. The pointer is only lent for the call and is
        // cleared again, since the image belongs to the caller and may be gone before the
        // configuration is. Nothing is reset beforehand, so a field the reader skips keeps the
        // value the test gave it.
        config.m_pFile = &image;
        const bool ok = config.ReadGeneralSettings();
        config.m_pFile = nullptr;
        return ok;
    }

    ConfigGlobalsGuard m_globals;
    TempDir m_dir{"general-settings"};

private:
    // These initialisers run while the fixture is constructed, which is before SetUp() changes the
    // globals, so they hold the values from outside the test.
    std::u16string m_savedAppDir = g_AppDir;
    std::uint8_t m_savedGpsOn = g_bGpsOn;
};

// ---------------------------------------------------------------------------
// Defaults

TEST_F(GeneralSettingsTest, DefaultsByModelAndBand)
{
    struct Case
    {
        // One row is one model on one band, with or without the marker file. The column gain34 is
        // expected in both mic_gain_3 and mic_gain_4, which share a default.
        const char16_t* model;
        int band;
        bool mobile50w;
        std::uint8_t gain1, gain2, gain34, level1, level2, txHigh, txLow, audioFlagE;
    };
    // The high power depends on model, band and marker together. QL625N on band 0 goes from 45 to
    // 50 with the marker, but on band 1 it gets 40 even with it, and QV065 gets 3 although the
    // marker is there. For ZN395Q the band alone decides between 19 and 15.
    const Case cases[] = {
        {u"QL625", 0, false, 60, 60, 70, 58, 58, 25, 1, 0},
        {u"CL685", 1, false, 60, 60, 70, 58, 58, 25, 1, 0},
        {u"QL625N", 0, false, 60, 60, 70, 58, 58, 45, 25, 0},
        {u"QL625N", 0, true, 60, 60, 70, 58, 58, 50, 25, 0},
        {u"CL685N", 0, true, 60, 60, 70, 58, 58, 50, 25, 0},
        {u"QL625N", 1, true, 60, 60, 70, 58, 58, 40, 25, 0},
        {u"QL665", 0, false, 60, 60, 70, 54, 54, 25, 1, 0},
        {u"QL665(E)", 1, false, 60, 60, 70, 54, 54, 25, 1, 0},
        {u"QV465", 0, false, 37, 47, 32, 60, 60, 3, 1, 0},
        {u"QV462Id", 0, false, 37, 47, 32, 60, 60, 3, 1, 1},
        {u"QV365", 1, false, 37, 47, 32, 60, 60, 3, 1, 0},
        {u"QV445", 0, false, 42, 55, 60, 51, 57, 3, 1, 0},
        {u"QV442", 0, false, 42, 55, 60, 51, 57, 3, 1, 0},
        {u"QV405", 0, false, 45, 55, 60, 51, 57, 3, 1, 0},
        {u"QV402", 0, false, 45, 55, 60, 51, 57, 3, 1, 0},
        {u"QV005", 0, false, 55, 55, 60, 51, 57, 3, 1, 0},
        {u"ZN395Q", 0, false, 47, 55, 60, 51, 51, 19, 3, 0},
        {u"ZN395Q", 1, false, 47, 55, 60, 51, 51, 15, 3, 0},
        {u"QV065", 0, true, 47, 55, 60, 51, 51, 3, 1, 0},
        {u"XY123", 0, false, 47, 55, 60, 51, 51, 3, 1, 0},
    };
    for (const Case& c : cases) {
        // The model name is narrowed one unit at a time through the iterator constructor of
        // std::string, which keeps it readable because the names are plain ASCII.
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)) + " band "
                     + std::to_string(c.band) + (c.mobile50w ? " with mobile50w" : ""));
        // Each row has its own folder. With a shared one, the marker from one row would still be
        // there for the rows after it and change their expected power.
        TempDir dir("general-marker");
        g_AppDir = dir.Wide();
        if (c.mobile50w)
            std::ofstream(dir / "Mobile50W.TXT") << "1";
        Select(c.model, 0x04, c.band);
        auto configOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& config = *configOnHeap;
        config.SetDefaultGeneralSettings();
        const GENERAL_SETTINGS_DATA& g = config.m_GeneralSettings;
        EXPECT_EQ(g.mic_gain_1, c.gain1);
        EXPECT_EQ(g.mic_gain_2, c.gain2);
        EXPECT_EQ(g.mic_gain_3, c.gain34);
        EXPECT_EQ(g.mic_gain_4, c.gain34);
        EXPECT_EQ(g.audio_level_1, c.level1);
        EXPECT_EQ(g.audio_level_2, c.level2);
        EXPECT_EQ(g.tx_power_high, c.txHigh);
        EXPECT_EQ(g.tx_power_low, c.txLow);
        EXPECT_EQ(g.audio_flag_e, c.audioFlagE);
    }
}

TEST_F(GeneralSettingsTest, PowerOnTextDependsOnSubType)
{
    // The whole sub type decides, not its low four bits: 0x04 and 20 (0x14) both end in 4, yet the
    // first gives Welcome and the second My Radio.
    const struct
    {
        std::uint8_t subType;
        const char16_t* text;
    } cases[] = {{0x04, u"Welcome"}, {17, u"Welcome"}, {18, u"My Radio"}, {19, u"Welcome"}, {20, u"My Radio"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subType);
        g_byRadioSubType = c.subType;
        auto configOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& config = *configOnHeap;
        config.SetDefaultDisplaySettings();
        EXPECT_EQ(FieldText(config.m_GeneralSettings.power_on_text), c.text);
    }
}

TEST_F(GeneralSettingsTest, ValidityPeriodEndsOneMonthLater)
{
    // The end is the start with the month raised by one and the other parts carried over
    // unchanged. December turns into January of the next year, as in 2024-12-15 to 2025-01-15, and
    // the day is not adapted to the new month.
    const struct
    {
        GENERAL_DATE_TIME_DATA start;
        GENERAL_DATE_TIME_DATA end;
    } cases[] = {
        {{2024, 12, 15, 10, 30}, {2025, 1, 15, 10, 30}},
        {{2024, 1, 31, 0, 0}, {2024, 2, 31, 0, 0}},
        {{2030, 11, 1, 23, 59}, {2030, 12, 1, 23, 59}},
    };
    auto configOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& config = *configOnHeap;
    GENERAL_SETTINGS_DATA& g = config.m_GeneralSettings;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.year) + "-" + std::to_string(c.start.month));
        // Both flags start at 1 so that the zeros checked below can only come from the call.
        g.period_flag_a = g.period_flag_b = 1;
        config.SetValidityPeriodFrom(&c.start);
        EXPECT_EQ(std::memcmp(&g.period_start, &c.start, sizeof c.start), 0);
        EXPECT_EQ(g.period_end.year, c.end.year);
        EXPECT_EQ(g.period_end.month, c.end.month);
        EXPECT_EQ(g.period_end.day, c.end.day);
        EXPECT_EQ(g.period_end.hour, c.end.hour);
        EXPECT_EQ(g.period_end.minute, c.end.minute);
        EXPECT_EQ(g.period_flag_a, 0);
        EXPECT_EQ(g.period_flag_b, 0);
    }

    // A null start stands for no period at all. Hour and minute become 255 rather than 0, because
    // 0 is a real time (midnight) and could not be told from a set one.
    config.SetValidityPeriodFrom(nullptr);
    for (const GENERAL_DATE_TIME_DATA& t : {g.period_start, g.period_end}) {
        EXPECT_EQ(t.year, 0);
        EXPECT_EQ(t.month, 0);
        EXPECT_EQ(t.hour, 255);
        EXPECT_EQ(t.minute, 255);
    }
}

TEST_F(GeneralSettingsTest, DefaultsClearGpsSwitchAndSetTheSmallBlocks)
{
    // The switch and the extra block begin with values that are not the defaults, so the checks
    // show that the call really wrote them and did not just find zeros.
    g_bGpsOn = 1;
    auto configOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& config = *configOnHeap;
    std::memset(config.m_GeneralExtra, 0x33, sizeof config.m_GeneralExtra);
    config.SetDefaultGeneralSettings();
    EXPECT_EQ(g_bGpsOn, 0);
    EXPECT_EQ(config.m_GeneralSettings.gps_on, 0);
    // QV465 carries the extra settings block: all 0 by default.
    EXPECT_EQ(std::count(std::begin(config.m_GeneralExtra), std::end(config.m_GeneralExtra), 0),
              static_cast<std::ptrdiff_t>(sizeof config.m_GeneralExtra));
    // The IP settings start with 192.168.1.100.
    const std::uint8_t* ip = config.m_IpConfig.ip_address;
    // The parentheses around the braced list are needed: the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    EXPECT_EQ(Bytes(ip, ip + 4), (Bytes{192, 168, 1, 100}));

    const GENERAL_SETTINGS_DATA& g = config.m_GeneralSettings;
    EXPECT_STREQ(g.data_ip_text, "192.168.10.1");
    EXPECT_STREQ(g.data_mask_text, "255.255.255.0");
    EXPECT_EQ(g.data_value, 192);
    EXPECT_EQ(g.data_port, 6064);
    EXPECT_EQ(g.misc_flag_c, 1);
    // Nine bytes, then 1000 as two bytes low first whatever the host's own
    // order (E8 03); the last two bytes are left as they were.
    std::memset(config.m_GeneralSettings.reserved_block, 0x5A, sizeof g.reserved_block);
    config.SetDefaultGeneralSettings();
    const std::uint8_t* reserved = g.reserved_block;
    EXPECT_EQ(Bytes(reserved, reserved + 13), (Bytes{0, 0, 0, 0, 0, 3, 60, 1, 1, 0xE8, 0x03, 0x5A, 0x5A}));
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(GeneralSettingsTest, DefaultItemsMatchTheLayouts)
{
    auto config = Defaults();
    const GENERAL_DATE_TIME_DATA start{2024, 12, 15, 10, 30};
    // A fixed start makes the ten date bytes of item 7 predictable. Years are stored as their
    // distance from 2000, so 2024-12-15 10:30 becomes 24 12 15 10 30, and the end a month later
    // becomes 25 1 15 10 30.
    config->SetValidityPeriodFrom(&start);
    CTreeFile image = Save(*config);

    const std::uint32_t group = TreeFileFindNode(&image, "/2/1");
    ASSERT_NE(group, 0u);
    const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + group);
    EXPECT_EQ(header.length, 0u);
    // The header's count is not a tally of what this section writes: the walk at the end of the
    // test expects fifteen children besides those with id 19, 21 or 22.
    EXPECT_EQ(header.childCount, 25);

    const Bytes timedTextEmpty = Utf16(u"", 32, true);

    // Each row spells out an entire item, with 0xFF for bytes no field uses. Numbers wider than a
    // byte are stored low byte first, so the destination 999 at offset 102 of item 20 reads E7 03.
    // The first two bytes of item 20 are 3 and 3 although the default low power is 1, because the
    // writer raises it for this model.
    const struct
    {
        int id;
        Bytes expected;
    } items[] = {
        {1, Item(40, {{0, {0x00, 0x1A, 0x65, 0x1E, 0xFC}}, {8, Utf16(u"Welcome", 32, true)}})},
        {2, Item(154, {{0, {0x39}},
                       {2, {0xFC, 0, 0, 0, 0}}, {8, timedTextEmpty},
                       {40, {0xFC, 0, 0, 0, 0}}, {46, timedTextEmpty},
                       {78, {0xFC, 0, 0, 0, 0}}, {84, timedTextEmpty},
                       {116, {0xFC, 0, 0, 0, 0}}, {122, timedTextEmpty}})},
        {3, Item(8, {{0, {0xF2, 37, 47, 32, 32}}})},
        {4, Item(52, {{0, {0xF8}}})},
        {5, Item(10, {{0, {0xF8, 0x02}}})},
        {6, Item(4, {})},
        {7, Item(12, {{0, {0xFC}}, {2, {24, 12, 15, 10, 30, 25, 1, 15, 10, 30}}})},
        {8, Item(4, {{0, {0x9D}}})},
        {10, Item(8, {{0, {60, 60, 4, 9, 1, 0xFD, 2}}})},
        {11, Item(2, {{0, {0x00, 0xFE}}})},
        {12, Item(4, {{0, {0xF8, 5, 5}}})},
        {14, Item(32, {{0, {0x02, 0xF8, 20, 1, 123, 0, 0, 0, 123, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 35}},
                       {21, {0, 2, 0}}})},
        {15, Item(8, {{0, {0xE0}}})},
        {17, Item(16, {{0, {3, 10, 10, 0x94}}, {10, {0x21, 0x02, 0xFF, 0x00, 0xFF, 0x00}}})},
        {20, Item(256, {{0, {3, 3, 0, 0x02, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x5A, 0x5A}},
                        {49, {60, 0, 37, 0, 0, 2, 0, 2, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
                        {88, {16, 0x01, 5, 3}},
                        {94, {1, 0, 0, 0, 0xFE, 0x03, 0xFF, 0x03, 0xE7, 0x03, 0, 0, 15}}})},
    };
    for (const auto& item : items) {
        SCOPED_TRACE("item " + std::to_string(item.id));
        EXPECT_EQ(ItemBytes(image, item.id), item.expected);
    }
    // backlight_time 30 is 6 in the upper half of item 1's byte 2.
    EXPECT_EQ(ItemBytes(image, 1)[2] >> 4, 6);
    for (int never : {9, 13, 16, 18})
        EXPECT_EQ(ItemNode(image, never), 0u) << "item " << never;

    // Items 1 to 17 in order, then item 20 after them.
    std::vector<int> order;
    // The walk takes children of any state, so an item created but not filled would also show up
    // in the order and fail the comparison.
    for (std::uint32_t child = TreeFileFirstChild(&image, group, kTreeStateAny); child != 0;
         child = TreeFileNextSibling(&image, child, kTreeStateAny)) {
        const int id = TreeNodeHeaderFromBytes(image.Bytes().data() + child).id;
        // Items 19, 21 and 22 may stand under the same node but are not in kItemIds, so they are
        // left out wherever they occur.
        if (id != 19 && id != 21 && id != 22)
            order.push_back(id);
    }
    EXPECT_EQ(order, std::vector<int>(std::begin(kItemIds), std::end(kItemIds)));
}

TEST_F(GeneralSettingsTest, EditedValuesMatchTheLayouts)
{
    // The marker has to exist before the save, since without it the writer leaves the regional
    // bytes of item 17 at 0xFF. Its name is in lower case here and in upper case in another test;
    // both are found.
    CreateMarker("obrdata.txt");
    auto config = Defaults();
    GENERAL_SETTINGS_DATA& g = config->m_GeneralSettings;
    g.display_option_a = 3;
    g.display_option_b = 1;
    g.display_option_c = 15;
    g.display_option_d = 9;
    g.backlight_time = 60;
    g.custom_power_on_screen = 1;
    g.power_on_char = 1;
    SetField(g.power_on_text, u"ABCDEFGHIJKLMNOP");
    g.time_choice_a = 5;
    g.time_choice_b = 2;
    // The alarm is filled in completely and switched on so that the checks below can show what the
    // writer clears. Of these values only the repeat flag survives, as bit 1 of the alarm's first
    // byte: FC becomes FE.
    g.timed_texts[1].enabled = 1;
    g.timed_texts[1].repeat = 1;
    g.timed_texts[1].day = 4;
    g.timed_texts[1].kind = 7;
    SetField(g.timed_texts[1].text, u"Hi");
    g.password1_on = 1;
    SetField(g.password1, u"12345678");
    g.password2_on = 0;
    // This password has a text but is switched off, so none of it may reach the file: bytes 20 to
    // 35 of item 4 are expected to stay 0xFF.
    SetField(g.password2, u"9999");
    g.password4_on = 1;
    SetField(g.password4, u"42");
    g.chan_choice = 3;
    g.zone_a = 7;
    g.channel_a = 0x0203;
    g.auto_audio_adjust = 1;
    g.environment = 1;
    g.voice_recognition = 1;
    g.key_lock_auto = 1;
    g.key_lock_time = 60;
    g.regional_flag = 0;
    g.regional_value_a = 0x11;
    g.regional_value_b = 0x22;
    g.regional_value_c = 0x3344;
    g.regional_value_d = 0x5566;
    g.power_save_mode = 14;
    g.power_save_ratio = 15;
    g.digital_choice_a = 3;
    g.home_zone_a = 12;
    g.dispatcher = 1;
    g.misc_flag_a = 1;
    g.shortcut_channel_change = 0;
    g_bGpsOn = 1;
    g.gps_flag_6 = 1;
    g.gps_flag_8 = 1;
    g.gps_choice_b = 9;
    g.gps_choice_d = 9;
    CTreeFile image = Save(*config);

    const Bytes item1 = ItemBytes(image, 1);
    EXPECT_EQ(item1[1], 0xF7);  // 3 | 1 << 2 | 15 << 4
    EXPECT_EQ(item1[2], 0xC9);  // 9 | 12 << 4
    EXPECT_EQ(item1[4], 0xF5);  // custom screen and flag c set, power_on_char set (bit 3 clear)
    EXPECT_EQ(Bytes(item1.begin() + 8, item1.end()), Utf16(u"ABCDEFGHIJKLMNOP", 32, false));

    const Bytes item2 = ItemBytes(image, 2);
    EXPECT_EQ(item2[0], 0xBB);  // time_choice_a stored as one bit, time_choice_b 2 in bits 6-7
    // Timed texts are never stored as enabled, and an alarm written off holds
    // what the time page writes for one that is off (mode, hour, minute and
    // period 0, no name; the repeat flag as it was), so that a look at the
    // page finds nothing to clear in the file saved.
    EXPECT_EQ(Bytes(item2.begin() + 40, item2.begin() + 46), (Bytes{0xFE, 0, 0, 0, 0, 0xFF}));
    EXPECT_EQ(Bytes(item2.begin() + 46, item2.begin() + 78), Utf16(u"", 32, true));
    // The alarm is cleared in the record as well as in the image, so the open configuration agrees
    // with the file that was just saved.
    EXPECT_EQ(g.timed_texts[1].enabled, 0);
    EXPECT_EQ(g.timed_texts[1].hour, 0);

    // A password of 8 characters fills its 16 bytes; one that is off is 0xFF.
    EXPECT_EQ(ItemBytes(image, 4), Item(52, {{0, {0xF9}}, {4, Utf16(u"12345678", 16, false)}}));
    EXPECT_EQ(ItemBytes(image, 5), Item(10, {{0, {0xFE, 0x02, 0x07}}, {4, {0x03, 0x02}}}));
    // Some flags are stored inverted: environment is bit 2 of this byte and 1 is stored as a clear
    // bit, which is why switching it on turns FD into a value without that bit. The reader test
    // takes FB as 1 by the same rule.
    EXPECT_EQ(ItemBytes(image, 10)[5], 0xFA);

    const Bytes item14 = ItemBytes(image, 14);
    EXPECT_EQ(item14[0], 0x83);  // gps_on from the program switch, flag 6 in bit 7, bit 1 kept
    EXPECT_EQ(item14[1], 0xFA);
    EXPECT_EQ(item14[12], 0);
    EXPECT_EQ(item14[18], 0);
    EXPECT_EQ(g.gps_on, 1);
    // Choices b and d were set to 9, but a save forces both to 0, in bytes 12 and 18 of the item
    // and in the record too. The reader likewise takes a stored 7 in either place as 0.
    EXPECT_EQ(g.gps_choice_b, 0);
    EXPECT_EQ(g.gps_choice_d, 0);

    // Byte 3 is 0x79: the automatic lock 1 in the low bits, 60 / 2 = 30 shifted left by 2, and bit
    // 7 clear for regional_flag 0. Byte 10 holds the save mode plus one in its low half and the
    // ratio in its upper half, so 14 and 15 give FF. Byte 11 is 3 << 2 with 2 in the low bits, 0E.
    EXPECT_EQ(ItemBytes(image, 17),
              Item(16, {{0, {3, 10, 10, 0x79, 0x11, 0x22, 0x44, 0x33, 0x66, 0x55, 0xFF, 0x0E, 12, 0, 0xFF, 0}}}));

    const Bytes item20 = ItemBytes(image, 20);
    EXPECT_EQ(item20[3], 0x01);
    EXPECT_EQ(item20[71], 1);
    // A password is stored without an end mark: the units after 42 are 0xFF even though the record
    // has a zero there. The power-on text differs, as it gets 00 00 whenever there is room.
    EXPECT_EQ(Bytes(item20.begin() + 72, item20.begin() + 88), Utf16(u"42", 16, false));
    EXPECT_EQ(item20[89], 0x00);
}

TEST_F(GeneralSettingsTest, RegionalValuesNeedTheMarkerFile)
{
    auto config = Defaults();
    // The flag asks for regional values, but no marker file exists, so the writer has to ignore
    // both settings: bit 7 stays set and the six value bytes stay 0xFF.
    config->m_GeneralSettings.regional_flag = 0;
    config->m_GeneralSettings.regional_value_a = 9;
    CTreeFile image = Save(*config);
    const Bytes item17 = ItemBytes(image, 17);
    EXPECT_EQ(item17[3] & 0x80, 0x80);
    EXPECT_EQ(Bytes(item17.begin() + 4, item17.begin() + 10), Bytes(6, 0xFF));

    // Reading without the marker leaves the fields alone, with it takes them.
    std::uint8_t* data = ItemData(image, 17);
    // Clears bit 7 and stores a value by hand, as a file written with the marker present would
    // have them. The reader can then be tried on the same image without the marker and with it.
    data[3] &= 0x7F;
    data[4] = 0x21;
    auto reader = Defaults();
    // The value differs from the 0x21 in the file, so the check tells whether the field was left
    // alone or read.
    reader->m_GeneralSettings.regional_value_a = 0x44;
    ASSERT_TRUE(ReadGeneral(*reader, image));
    EXPECT_EQ(reader->m_GeneralSettings.regional_value_a, 0x44);
    EXPECT_EQ(reader->m_GeneralSettings.regional_flag, 0);

    CreateMarker("OBRDATA.txt");
    // Set to 1 first, so that the 0 expected after this read can only have come from the file. The
    // bytes of value c are still FF FF and are read as 0xFFFF without repair.
    reader->m_GeneralSettings.regional_flag = 1;
    ASSERT_TRUE(ReadGeneral(*reader, image));
    EXPECT_EQ(reader->m_GeneralSettings.regional_value_a, 0x21);
    EXPECT_EQ(reader->m_GeneralSettings.regional_flag, 0);
    EXPECT_EQ(reader->m_GeneralSettings.regional_value_c, 0xFFFF);
}

TEST_F(GeneralSettingsTest, WriterSettlesValuesInTheRecord)
{
    struct Case
    {
        const char16_t* model;
        std::uint8_t high, low;          // in the record before the save
        std::uint8_t savedHigh, savedLow;
    };
    // The floor depends on the model: 3 for QV465 and ZN395Q, 1 for QL625N and CL685N, none for
    // QL625 and QL665. It applies to each power on its own, so 19/1 becomes 19/3 while 0/0 becomes
    // 3/3. It belongs to the writer; the reader keeps a stored 1 on a QV465.
    const Case cases[] = {
        {u"QV465", 19, 1, 19, 3},   // a portable's low power is at least 3
        {u"QV465", 0, 0, 3, 3},
        {u"ZN395Q", 2, 2, 3, 3},
        {u"QL625N", 0, 0, 1, 1},    // these two mobiles keep at least 1 W
        {u"CL685N", 45, 0, 45, 1},
        {u"QL625", 0, 0, 0, 0},     // the other mobiles as they are
        {u"QL665", 25, 1, 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)) + " "
                     + std::to_string(c.high) + "/" + std::to_string(c.low));
        Select(c.model, 0x04, 0);
        auto config = Defaults();
        GENERAL_SETTINGS_DATA& g = config->m_GeneralSettings;
        g.tx_power_high = c.high;
        g.tx_power_low = c.low;
        // A VOX level of 0 is settled to 1 for every model in the table, in byte 1 of item 12 and
        // in the record.
        g.vox_level = 0;
        CTreeFile image = Save(*config);
        const Bytes item20 = ItemBytes(image, 20);
        EXPECT_EQ(item20[0], c.savedHigh);
        EXPECT_EQ(item20[1], c.savedLow);
        EXPECT_EQ(g.tx_power_high, c.savedHigh);
        EXPECT_EQ(g.tx_power_low, c.savedLow);
        EXPECT_EQ(ItemBytes(image, 12)[1], 1);
        EXPECT_EQ(g.vox_level, 1);
    }
}

TEST_F(GeneralSettingsTest, QL625NOnTheLowBandStores45Or50Watts)
{
    // The pass without the marker has to come first, because both passes share the fixture's
    // folder and the file stays there once created. It is created before Defaults(), since the 50
    // W comes from the defaults and not from the save.
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "with mobile50w.txt" : "without the marker");
        if (marker)
            CreateMarker("mobile50w.txt");
        Select(u"QL625N", 0x04, 0);
        auto config = Defaults();
        CTreeFile image = Save(*config);
        const Bytes item20 = ItemBytes(image, 20);
        EXPECT_EQ(item20[0], marker ? 50 : 45);
        EXPECT_EQ(item20[1], 25);
    }
}

// ---------------------------------------------------------------------------
// Reading

TEST_F(GeneralSettingsTest, ReaderConvertsAndRepairsFields)
{
    using GS = GENERAL_SETTINGS_DATA;
    struct Case
    {
        const char* what;
        const char16_t* model;
        int item;
        // Offset into the item's data where the bytes are placed; the field function then picks
        // the one value to compare. It may look at another field than the one patched, as in the
        // rows for gains 3 and 4.
        std::size_t at;
        Bytes bytes;
        std::function<std::uint32_t(const GS&)> field;
        std::uint32_t expected;
    };
    // A stored half byte 2 is a backlight time of 2 * 5 = 10. A gain 3 or 4 of 0xFF replaces both,
    // so patching one on a QV465 changes the other from 32 to 51. In item 17, 0x35 is mode 5 - 1 =
    // 4 and ratio 3, and a stored mode of 0 wraps to 255. Lock byte 0x3D holds 15 in bits 2 to 6,
    // doubled to 30. Home zones up to 248 and the value 255 are kept, while 249 to 254 and 256
    // become 1.
    const Case cases[] = {
        {"backlight from the upper half", u"QV465", 1, 2, {0x25}, [](const GS& g) { return g.backlight_time; }, 10},
        {"power_on_char inverted", u"QV465", 1, 4, {0xF7}, [](const GS& g) { return g.power_on_char; }, 1},
        {"mobile gain 1 below 42", u"QL625", 3, 1, {10}, [](const GS& g) { return g.mic_gain_1; }, 42},
        {"mobile gain 2 below 42", u"QL665", 3, 2, {41}, [](const GS& g) { return g.mic_gain_2; }, 42},
        {"mobile gain 1 kept", u"QL625", 3, 1, {42}, [](const GS& g) { return g.mic_gain_1; }, 42},
        {"mobile gain 3 missing", u"QL625", 3, 3, {0xFF}, [](const GS& g) { return g.mic_gain_4; }, 70},
        {"portable gain 4 missing", u"QV465", 3, 4, {0xFF}, [](const GS& g) { return g.mic_gain_3; }, 51},
        {"portable gain 3 missing", u"QV445", 3, 3, {0xFF}, [](const GS& g) { return g.mic_gain_4; }, 60},
        {"portable gain 1 low kept", u"QV445", 3, 1, {10}, [](const GS& g) { return g.mic_gain_1; }, 10},
        {"audio mode 0", u"QV465", 10, 6, {0}, [](const GS& g) { return g.audio_mode; }, 2},
        {"audio mode 4", u"QV465", 10, 6, {4}, [](const GS& g) { return g.audio_mode; }, 2},
        {"audio mode 3", u"QV465", 10, 6, {3}, [](const GS& g) { return g.audio_mode; }, 3},
        {"environment inverted", u"QV465", 10, 5, {0xFB}, [](const GS& g) { return g.environment; }, 1},
        {"VOX level 0", u"QV465", 12, 1, {0}, [](const GS& g) { return g.vox_level; }, 1},
        {"GPS choice g 2", u"QV465", 14, 21, {2}, [](const GS& g) { return g.gps_choice_g; }, 0},
        {"GPS value c 121", u"QV465", 14, 22, {121, 0}, [](const GS& g) { return g.gps_value_c; }, 2},
        {"GPS value c 120", u"QV465", 14, 22, {120, 0}, [](const GS& g) { return g.gps_value_c; }, 120},
        {"GPS choice b read as 0", u"QV465", 14, 12, {7}, [](const GS& g) { return g.gps_choice_b; }, 0},
        {"year", u"QV465", 7, 2, {30}, [](const GS& g) { return g.period_start.year; }, 2030},
        {"power save mode", u"QV465", 17, 10, {0x35}, [](const GS& g) { return g.power_save_mode; }, 4},
        {"power save ratio", u"QV465", 17, 10, {0x35}, [](const GS& g) { return g.power_save_ratio; }, 3},
        {"power save mode stored 0", u"QV465", 17, 10, {0x30}, [](const GS& g) { return g.power_save_mode; }, 255},
        {"GPS choice d read as 0", u"QV465", 14, 18, {7}, [](const GS& g) { return g.gps_choice_d; }, 0},
        {"an alarm read as off", u"QV465", 2, 40, {0xFF}, [](const GS& g) { return g.timed_texts[1].enabled; }, 0},
        {"digital choice a 4", u"QV465", 17, 11, {0x12}, [](const GS& g) { return g.digital_choice_a; }, 0},
        {"digital choice a 3", u"QV465", 17, 11, {0x0E}, [](const GS& g) { return g.digital_choice_a; }, 3},
        {"key lock time", u"QV465", 17, 3, {0x3D}, [](const GS& g) { return g.key_lock_time; }, 30},
        {"home zone 248 kept", u"QV465", 17, 12, {248, 0}, [](const GS& g) { return g.home_zone_a; }, 248},
        {"home zone 249", u"QV465", 17, 12, {249, 0}, [](const GS& g) { return g.home_zone_a; }, 1},
        {"home zone 254", u"QV465", 17, 14, {254, 0}, [](const GS& g) { return g.home_zone_b; }, 1},
        {"home zone 256", u"QV465", 17, 14, {0, 1}, [](const GS& g) { return g.home_zone_b; }, 1},
        {"home zone none kept", u"QV465", 17, 12, {255, 0}, [](const GS& g) { return g.home_zone_a; }, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.model, 0x04, 0);
        auto config = Defaults();
        CTreeFile image = Save(*config);
        // The bytes are changed after the save, straight in the image, because the writer would
        // settle some of these values itself and the reader's own repair would go untested.
        std::memcpy(ItemData(image, c.item) + c.at, c.bytes.data(), c.bytes.size());
        auto reader = Defaults();
        ASSERT_TRUE(ReadGeneral(*reader, image));
        EXPECT_EQ(c.field(reader->m_GeneralSettings), c.expected);
    }
}

TEST_F(GeneralSettingsTest, Item20Repairs)
{
    using GS = GENERAL_SETTINGS_DATA;
    // An own ID different from 1, so that a fallback to the radio's ID (ids a and b) can be told
    // from a fallback to the fixed 1 (id c and the reported ID).
    constexpr std::uint32_t kOwnId = 4321;
    struct Case
    {
        const char* what;
        const char16_t* model;
        std::size_t at;
        Bytes bytes;
        std::function<std::uint32_t(const GS&)> field;
        std::uint32_t expected;
    };
    // Spells an ID as four bytes, low byte first. 16776416 is 0xFFFCE0 and becomes E0 FC FF 00; it
    // is the first value above the range, whose top is 16776415.
    auto u32 = [](std::uint32_t v) {
        return Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                     static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    };
    // Rows come in pairs around a limit where a range applies: bytes 11 0E are 3601 and fall back
    // to 60, while 10 0E are 3600 and stay. A value out of range is replaced by a default, not
    // moved to the nearest limit, so 13 and 71 minutes both become 37. Zero is treated field by
    // field: id a keeps it, id c turns it into 1.
    const Case cases[] = {
        {"QL625N high power 0", u"QL625N", 0, {0}, [](const GS& g) { return g.tx_power_high; }, 1},
        {"CL685N low power 0", u"CL685N", 1, {0}, [](const GS& g) { return g.tx_power_low; }, 1},
        {"QL625 low power 0 kept", u"QL625", 1, {0}, [](const GS& g) { return g.tx_power_low; }, 0},
        {"portable low power 1 kept", u"QV465", 1, {1}, [](const GS& g) { return g.tx_power_low; }, 1},
        {"id a above the range", u"QV465", 4, u32(16776416), [](const GS& g) { return g.id_a; }, kOwnId},
        {"id a at the top", u"QV465", 4, u32(16776415), [](const GS& g) { return g.id_a; }, 16776415},
        {"id a 0 kept", u"QV465", 4, u32(0), [](const GS& g) { return g.id_a; }, 0},
        {"id b above the range", u"QV465", 8, u32(0xFFFFFFFF), [](const GS& g) { return g.id_b; }, kOwnId},
        {"audio choice e 4", u"QV465", 12, {4}, [](const GS& g) { return g.audio_choice_e; }, 0},
        {"audio choice e 3", u"QV465", 12, {3}, [](const GS& g) { return g.audio_choice_e; }, 3},
        {"mic choice c 3", u"QV465", 13, {3}, [](const GS& g) { return g.mic_choice_c; }, 0},
        {"misc value a 3601", u"QV465", 49, {0x11, 0x0E}, [](const GS& g) { return g.misc_value_a; }, 60},
        {"misc value a 3600", u"QV465", 49, {0x10, 0x0E}, [](const GS& g) { return g.misc_value_a; }, 3600},
        // The seconds take 1..3600: a 0 is no value the field takes.
        {"misc value a 0", u"QV465", 49, {0, 0}, [](const GS& g) { return g.misc_value_a; }, 60},
        {"misc value a 1", u"QV465", 49, {1, 0}, [](const GS& g) { return g.misc_value_a; }, 1},
        {"digital minutes 13", u"QV465", 51, {13}, [](const GS& g) { return g.digital_minutes; }, 37},
        {"digital minutes 71", u"QV465", 51, {71}, [](const GS& g) { return g.digital_minutes; }, 37},
        {"digital minutes 14", u"QV465", 51, {14}, [](const GS& g) { return g.digital_minutes; }, 14},
        {"misc choice b 3", u"QV465", 52, {3}, [](const GS& g) { return g.misc_choice_b; }, 0},
        {"misc choice c 3", u"QV465", 53, {3}, [](const GS& g) { return g.misc_choice_c; }, 0},
        {"status contact a", u"QV465", 54, {9, 1}, [](const GS& g) { return g.status_contact_a; }, 265},
        {"status message b", u"QV465", 60, {7, 0}, [](const GS& g) { return g.status_msg_b; }, 7},
        {"digital choice b 2", u"QV465", 62, {2}, [](const GS& g) { return g.digital_choice_b; }, 0},
        {"keyboard dial 2", u"QV465", 63, {2}, [](const GS& g) { return g.keyboard_dial; }, 0},
        {"id c 0", u"QV465", 64, u32(0), [](const GS& g) { return g.id_c; }, 1},
        {"id c above the range", u"QV465", 64, u32(16776416), [](const GS& g) { return g.id_c; }, 1},
        {"misc choice d 4", u"QV465", 69, {4}, [](const GS& g) { return g.misc_choice_d; }, 0},
        {"misc choice e 4", u"QV465", 70, {4}, [](const GS& g) { return g.misc_choice_e; }, 0},
        {"user kind 15", u"QV465", 88, {15}, [](const GS& g) { return g.user_kind; }, 16},
        {"user kind 18", u"QV465", 88, {18}, [](const GS& g) { return g.user_kind; }, 18},
        {"user kind 19", u"QV465", 88, {19}, [](const GS& g) { return g.user_kind; }, 16},
        {"dispatcher inverted", u"QV465", 89, {0xFE}, [](const GS& g) { return g.dispatcher; }, 1},
        {"emergency period 4", u"QV465", 90, {4}, [](const GS& g) { return g.emergency_period; }, 5},
        {"emergency period 121", u"QV465", 90, {121}, [](const GS& g) { return g.emergency_period; }, 5},
        {"emergency period 120", u"QV465", 90, {120}, [](const GS& g) { return g.emergency_period; }, 120},
        {"pre-emergency 2", u"QV465", 91, {2}, [](const GS& g) { return g.pre_emergency_time; }, 3},
        {"pre-emergency 119", u"QV465", 91, {119}, [](const GS& g) { return g.pre_emergency_time; }, 3},
        {"id reported up 0", u"QV465", 94, u32(0), [](const GS& g) { return g.id_reported_up; }, 1},
        {"id reported up above", u"QV465", 94, u32(16776416), [](const GS& g) { return g.id_reported_up; }, 1},
        {"online code", u"QV465", 98, {0x34, 0x12}, [](const GS& g) { return g.online_code; }, 0x1234},
        {"destination 1025", u"QV465", 102, {0x01, 0x04}, [](const GS& g) { return g.destination_id; }, 999},
        {"destination 1024", u"QV465", 102, {0x00, 0x04}, [](const GS& g) { return g.destination_id; }, 1024},
        // The destination takes 1..1024: a 0 is no value the field takes.
        {"destination 0", u"QV465", 102, {0, 0}, [](const GS& g) { return g.destination_id; }, 999},
        {"destination 1", u"QV465", 102, {1, 0}, [](const GS& g) { return g.destination_id; }, 1},
        {"alert value 3601", u"QV465", 104, {0x11, 0x0E}, [](const GS& g) { return g.alert_value; }, 0},
        {"misc value b 16", u"QV465", 106, {16}, [](const GS& g) { return g.misc_value_b; }, 15},
        {"misc value b 0", u"QV465", 106, {0}, [](const GS& g) { return g.misc_value_b; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.model, 0x04, 0);
        auto config = Defaults();
        CTreeFile image = Save(*config);
        std::memcpy(ItemData(image, 20) + c.at, c.bytes.data(), c.bytes.size());
        auto reader = Defaults();
        // Set after the defaults and before the read, because the reader looks up the fallback for
        // ids a and b in this record during the call.
        reader->m_DigitalSignalling.radioId = kOwnId;
        ASSERT_TRUE(ReadGeneral(*reader, image));
        EXPECT_EQ(c.field(reader->m_GeneralSettings), c.expected);
    }
}

// An ID out of range falls back to the radio's own ID only while that is in
// range; else to 1, which a load keeps: the file saved from what was read
// reads back as saved (the fallback once copied an own ID out of range, which
// the next load replaced).
TEST_F(GeneralSettingsTest, Item20IdsOutOfRangeFallBackToAnIdTheLoadKeeps)
{
    Select(u"QV465", 0x04, 0);
    for (const std::uint32_t ownId : {std::uint32_t{4321}, std::uint32_t{16776416}, std::uint32_t{0xFFFFFFFF}}) {
        SCOPED_TRACE(ownId);
        auto config = Defaults();
        CTreeFile image = Save(*config);
        // Offsets 4 and 8 of item 20 hold ids a and b. Four bytes of 0xFF make each of them
        // 0xFFFFFFFF, far out of range, so both need the fallback.
        for (std::size_t at : {std::size_t{4}, std::size_t{8}})
            for (std::size_t k = 0; k < 4; ++k)
                ItemData(image, 20)[at + k] = 0xFF;
        auto reader = Defaults();
        reader->m_DigitalSignalling.radioId = ownId;
        ASSERT_TRUE(ReadGeneral(*reader, image));
        const std::uint32_t expected = ownId == 4321 ? 4321 : 1;
        EXPECT_EQ(reader->m_GeneralSettings.id_a, expected);
        EXPECT_EQ(reader->m_GeneralSettings.id_b, expected);
        CTreeFile saved = Save(*reader);
        auto again = Defaults();
        // The second reader has a valid own ID. Had the first load left an ID out of range, this
        // read would replace it with 4321; a 1 that stays 1 shows that the first result was
        // already in range.
        again->m_DigitalSignalling.radioId = 4321;
        ASSERT_TRUE(ReadGeneral(*again, saved));
        EXPECT_EQ(again->m_GeneralSettings.id_a, expected);
        EXPECT_EQ(again->m_GeneralSettings.id_b, expected);
    }
}

TEST_F(GeneralSettingsTest, DigitalSwitchesFollowOrSetTheirOptions)
{
    struct Case
    {
        std::uint8_t stored;
        std::uint8_t optionBefore;
        std::uint8_t expectedSwitch;
        std::uint8_t expectedOption;
    };
    // Only 0xA5 and 0x5A are taken as on and off, and these two overwrite the option in the
    // signalling record. With any other byte the direction turns round and the switch is set from
    // the option.
    const Case cases[] = {
        {0x00, 1, 0xA5, 1},  // any other byte follows the option, which stays
        {0x00, 0, 0x5A, 0},
        {0xFF, 1, 0xA5, 1},
        {0xA5, 0, 0xA5, 1},  // on switches the option on
        {0xA5, 1, 0xA5, 1},
        {0x5A, 1, 0x5A, 0},  // off switches it off
        {0x5A, 0, 0x5A, 0},
    };
    auto config = Defaults();
    CTreeFile image = Save(*config);
    for (const Case& c : cases) {
        for (int which : {0, 1}) {
            SCOPED_TRACE("switch " + std::to_string(which) + " byte " + std::to_string(c.stored)
                         + " option " + std::to_string(c.optionBefore));
            std::uint8_t* data = ItemData(image, 20);
            // The byte 0x77 is neither on nor off. Both bytes are written anew in each pass, so
            // the one image can serve all cases without leftovers from the pass before.
            data[14] = data[15] = 0x77;  // the other switch: whatever its option says
            data[14 + which] = c.stored;
            auto reader = Defaults();
            DIGITAL_SIGNAL_DATA& signalling = reader->m_DigitalSignalling;
            // Switch a at offset 14 belongs to optionFlag3 and switch b at offset 15 to
            // killDecodeEnabled. The references let one body test both pairs and check that
            // neither read disturbs the other pair.
            std::uint8_t& option = which == 0 ? signalling.optionFlag3 : signalling.killDecodeEnabled;
            std::uint8_t& other = which == 0 ? signalling.killDecodeEnabled : signalling.optionFlag3;
            // The options must be set before the read, which uses them for a byte that is neither
            // on nor off and changes them for one that is.
            option = c.optionBefore;
            other = 1;
            ASSERT_TRUE(ReadGeneral(*reader, image));
            const GENERAL_SETTINGS_DATA& g = reader->m_GeneralSettings;
            EXPECT_EQ(which == 0 ? g.digital_switch_a : g.digital_switch_b, c.expectedSwitch);
            EXPECT_EQ(option, c.expectedOption);
            EXPECT_EQ(which == 0 ? g.digital_switch_b : g.digital_switch_a, 0xA5);
            EXPECT_EQ(other, 1);
        }
    }
}

TEST_F(GeneralSettingsTest, TextsAndPasswordsStopAtTheirEnd)
{
    auto config = Defaults();
    CTreeFile image = Save(*config);
    std::uint8_t* item4 = ItemData(image, 4);
    item4[0] = 0xF8;  // every password off: the texts are taken all the same
    // Eight characters fill the 16 bytes with no end mark, so the reader has to stop at the item's
    // own field width and add the zero itself; otherwise it would run on into the next password at
    // offset 20.
    const Bytes eight = Utf16(u"87654321", 16, false);
    std::copy(eight.begin(), eight.end(), item4 + 4);
    const Bytes shortText = Utf16(u"77", 16, true);
    std::copy(shortText.begin(), shortText.end(), item4 + 20);
    const Bytes sixteen = Utf16(u"0123456789abcdef", 32, false);
    std::copy(sixteen.begin(), sixteen.end(), ItemData(image, 1) + 8);

    auto reader = Defaults();
    ASSERT_TRUE(ReadGeneral(*reader, image));
    const GENERAL_SETTINGS_DATA& g = reader->m_GeneralSettings;
    EXPECT_EQ(FieldText(g.password1), u"87654321");
    EXPECT_EQ(g.password1[8], 0);
    EXPECT_EQ(FieldText(g.password2), u"77");
    // The third password was never written and its bytes are all 0xFF, so a unit of 0xFFFF ends a
    // text just as a zero does.
    EXPECT_EQ(FieldText(g.password3), u"");
    EXPECT_EQ(g.password1_on, 0);
    EXPECT_EQ(FieldText(g.power_on_text), u"0123456789abcdef");
    EXPECT_EQ(g.power_on_text[16], 0);
}

TEST_F(GeneralSettingsTest, GpsSwitchFollowsTheGpsItem)
{
    for (std::uint8_t on : {0, 1}) {
        SCOPED_TRACE(on);
        g_bGpsOn = on;
        auto config = Defaults();
        // Has to follow Defaults(), and the save takes the GPS state from this global rather than
        // from the record's gps_on.
        g_bGpsOn = on;  // the defaults cleared it
        CTreeFile image = Save(*config);
        EXPECT_EQ(ItemBytes(image, 14)[0] & 1, on);
        g_bGpsOn = on ? 0 : 1;
        auto reader = Defaults();
        // The switch is set to the opposite of what the file holds, so the value found after the
        // read can only come from the file.
        g_bGpsOn = on ? 0 : 1;
        ASSERT_TRUE(ReadGeneral(*reader, image));
        EXPECT_EQ(g_bGpsOn, on);
        EXPECT_EQ(reader->m_GeneralSettings.gps_on, on);
    }
}

// A configuration whose general settings differ from the defaults in one
// field of every item (and in the extra settings block), with a value per
// configuration.
struct MARK_DATA
{
    // The members follow the order of the items, with the extra block last, and the two tables
    // below fill them by position. A member added or moved here must be moved in both tables, in
    // Mark() and in Marks() as well.
    std::uint8_t display_option_d, time_choice_b, mic_gain_1;
    const char16_t* password2;
    std::uint8_t chan_value, zone_c;
    std::uint16_t year;
    std::uint8_t option_set_b, audio_choice_c, option_value_e, vox_delay, gps_choice_a, vibrate;
    std::uint8_t audio_choice_d;
    std::uint16_t misc_value_a;
    std::uint8_t extra;
};
// The two sets differ in every member, so after a load a leftover from the earlier configuration
// cannot be mistaken for a value from the file.
const MARK_DATA kFileMark = {9, 2, 50, u"1234", 7, 3, 2099, 1, 5, 7, 20, 3, 0x15, 6, 1234, 0x11};
const MARK_DATA kPreviousMark = {12, 3, 44, u"9999", 9, 4, 2088, 2, 6, 8, 30, 4, 0x0E, 7, 2345, 0x22};

void Mark(CMachineData& config, const MARK_DATA& m)
{
    GENERAL_SETTINGS_DATA& g = config.m_GeneralSettings;
    g.display_option_d = m.display_option_d;
    g.time_choice_b = m.time_choice_b;
    g.mic_gain_1 = m.mic_gain_1;
    // The password has to be on, because the writer stores one that is off as 0xFF and the mark
    // would not reach the file.
    g.password2_on = 1;
    SetField(g.password2, m.password2);
    g.chan_value = m.chan_value;
    g.zone_c = m.zone_c;
    g.period_start.year = m.year;
    g.option_set_b = m.option_set_b;
    g.audio_choice_c = m.audio_choice_c;
    g.option_value_e = m.option_value_e;
    g.vox_delay = m.vox_delay;
    g.gps_choice_a = m.gps_choice_a;
    // Bit i of the mark goes to flag i + 1. The value 0x15 sets flags 1, 3 and 5, and 0x0E sets
    // flags 2, 3 and 4.
    std::uint8_t* vibrate[5] = {&g.vibrate_flag_1, &g.vibrate_flag_2, &g.vibrate_flag_3, &g.vibrate_flag_4,
                                &g.vibrate_flag_5};
    for (int i = 0; i < 5; ++i)
        *vibrate[i] = (m.vibrate >> i) & 1;
    g.audio_choice_d = m.audio_choice_d;
    g.misc_value_a = m.misc_value_a;
    std::memset(config.m_GeneralExtra, m.extra, sizeof config.m_GeneralExtra);
}

// The marked field of each item, in item order, and the extra block's first byte.
std::vector<std::uint32_t> Marks(const CMachineData& config)
{
    const GENERAL_SETTINGS_DATA& g = config.m_GeneralSettings;
    // The password is reduced to its first character so that all marks fit one vector of numbers:
    // 1234 gives 49, 9999 gives 57 and an empty password gives 0.
    const std::u16string password = FieldText(g.password2);
    const std::uint8_t vibrate = static_cast<std::uint8_t>(g.vibrate_flag_1 | g.vibrate_flag_2 << 1
                                                           | g.vibrate_flag_3 << 2 | g.vibrate_flag_4 << 3
                                                           | g.vibrate_flag_5 << 4);
    return {g.display_option_d, g.time_choice_b, g.mic_gain_1,
            password.empty() ? 0u : static_cast<std::uint32_t>(password[0]),
            g.chan_value, g.zone_c, g.period_start.year, g.option_set_b, g.audio_choice_c,
            g.option_value_e, g.vox_delay, g.gps_choice_a, vibrate, g.audio_choice_d, g.misc_value_a,
            config.m_GeneralExtra[0]};
}

TEST_F(GeneralSettingsTest, ItemsAfterAMissingOneKeepTheFreshDefaults)
{
    // Positions in Marks() of the items 1 .. 20 in reading order; the extra
    // block is the last position.
    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 17, 20};
    const std::size_t extraAt = std::size(ids);

    auto fresh = Defaults();
    const std::vector<std::uint32_t> defaults = Marks(*fresh);

    auto source = Defaults();
    Mark(*source, kFileMark);
    // Switched on after Defaults() cleared it, so that item 14 is saved with GPS on and differs
    // from its default.
    g_bGpsOn = 1;
    CTreeFile saved = Save(*source);
    if (ItemNode(saved, 22) == 0) {
        // The extra block's item, in case its writer is not part of the save.
        const std::uint32_t node = TreeFileCreateNode(&saved, TreeFileFindNode(&saved, "/2/1"), kTreeModeChild,
                                                      22, 660, 0);
        ASSERT_NE(node, 0u);
        ASSERT_EQ(CMachineData::WriteNodeData(&saved, node, source->m_GeneralExtra, 660), 660);
    }

    struct Case
    {
        int missing;      // 0: every item present
        int version;
        std::size_t firstDefault;  // position in Marks() from which the defaults hold
    };
    // With fifteen items the extra block is at position 15, so a firstDefault of 16 means that
    // everything comes from the file. Version 162 stops short of item 14, which is position 11.
    std::vector<Case> cases = {{0, 253, extraAt + 1}, {0, 163, extraAt + 1}, {0, 162, 11}};
    // The reader stops at the first item it cannot find, so leaving out the item at position i is
    // expected to turn position i and all later ones into defaults, even though the later items
    // are still in the file.
    for (std::size_t i = 0; i < std::size(ids); ++i)
        cases.push_back({ids[i], 253, i});
    for (const Case& c : cases) {
        SCOPED_TRACE("missing item " + std::to_string(c.missing) + " version " + std::to_string(c.version));
        CTreeFile image = saved;
        if (c.missing != 0)
            RemoveItem(image, c.missing);
        auto target = Defaults();
        // The target starts with marks of its own. A position that the load neither read nor reset
        // would show these values, which match neither the file nor the defaults.
        Mark(*target, kPreviousMark);
        g_bGpsOn = 1;
        if (c.version == 253) {
            // A whole load: the configuration starts over from the defaults.
            ASSERT_TRUE(target->LoadImage(image));
        } else {
            // Older layouts of the other sections aside: the reader alone on
            // a fresh configuration.
            target = Defaults();
            // Defaults() has just cleared the switch. It is set again so that a 0 at the end shows
            // the reader reset it when it skipped item 14.
            g_bGpsOn = 1;
            g_nFileFormatVersion = c.version;
            ASSERT_TRUE(ReadGeneral(*target, image));
        }

        const std::vector<std::uint32_t> file = Marks(*source);
        const std::vector<std::uint32_t> loaded = Marks(*target);
        std::size_t firstDefault = c.firstDefault;
        // A missing item 20 also resets the item-17 fields just read.
        if (c.missing == 20)
            firstDefault = 13;
        for (std::size_t k = 0; k < loaded.size(); ++k) {
            SCOPED_TRACE("position " + std::to_string(k));
            EXPECT_EQ(loaded[k], k < firstDefault ? file[k] : defaults[k]);
        }
        // The program-wide GPS switch comes from item 14 or from its defaults.
        EXPECT_EQ(g_bGpsOn, firstDefault > 11 ? 1 : 0);
    }
}

TEST_F(GeneralSettingsTest, ShortItemsFailTheRead)
{
    auto config = Defaults();
    const CTreeFile saved = Save(*config);
    for (int id : kItemIds) {
        SCOPED_TRACE("item " + std::to_string(id));
        CTreeFile image = saved;
        // An item that is too short is an error and makes the read return false, whereas an absent
        // one ends the read with success and defaults.
        ShortenItem(image, id);
        auto reader = Defaults();
        EXPECT_FALSE(ReadGeneral(*reader, image));
    }

    // Through a load: the open configuration stays as it was.
    CTreeFile image = saved;
    ShortenItem(image, 20);
    auto target = Defaults();
    // 77 is not the default of 60, so finding it after the failed load shows that the open
    // configuration was neither read into nor reset.
    target->m_GeneralSettings.misc_value_a = 77;
    EXPECT_FALSE(target->LoadImage(image));
    EXPECT_EQ(target->m_GeneralSettings.misc_value_a, 77);
}

TEST_F(GeneralSettingsTest, UnwrittenItemCountsAsMissing)
{
    auto config = Defaults();
    config->m_GeneralSettings.vox_delay = 40;
    config->m_GeneralSettings.gps_choice_a = 9;
    CTreeFile image = Save(*config);
    // The node keeps its place in the tree but loses its written state. The reader then treats
    // item 12 as absent: it gives that item's fields their defaults, stops and still returns true.
    ASSERT_EQ(TreeFileClearNode(&image, ItemNode(image, 12)), 0);
    auto reader = Defaults();
    reader->m_GeneralSettings.gps_choice_a = 4;
    ASSERT_TRUE(ReadGeneral(*reader, image));
    EXPECT_EQ(reader->m_GeneralSettings.vox_delay, 5);     // item 12's defaults
    // The reader on its own does not reset the items behind the one that stopped it. The 4 is what
    // the test put there, not the 9 in the file; in a whole load such fields hold defaults because
    // the load starts from them.
    EXPECT_EQ(reader->m_GeneralSettings.gps_choice_a, 4);  // item 14 not read
}

// ---------------------------------------------------------------------------
// Round trip

TEST_F(GeneralSettingsTest, SaveLoadSaveIsByteIdentical)
{
    struct Case
    {
        const char16_t* model;
        std::uint8_t subType;
        bool edited;
        bool obrMarker;
    };
    const Case cases[] = {
        {u"QV465", 0x04, false, false}, {u"QL625N", 0x04, false, false}, {u"ZN395Q", 0x02, false, false},
        {u"QV445", 0x04, false, false}, {u"QV462Id", 0x04, false, false}, {u"QV465", 0x04, true, false},
        {u"QL665", 0x04, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model))
                     + (c.edited ? " edited" : " defaults") + (c.obrMarker ? " with obrdata" : ""));
        TempDir dir("general-roundtrip");
        g_AppDir = dir.Wide();
        if (c.obrMarker)
            std::ofstream(dir / "obrdata.txt") << "1";
        Select(c.model, c.subType, 0);
        auto config = Defaults();
        if (c.edited) {
            // The marks change a field in every item, and the settings after them add the cases a
            // reload could easily alter: texts that fill their room, an alarm name, a password in
            // item 20 and the GPS switch.
            Mark(*config, kFileMark);
            GENERAL_SETTINGS_DATA& g = config->m_GeneralSettings;
            SetField(g.power_on_text, u"0123456789ABCDEF");
            g.timed_texts[3].repeat = 1;
            SetField(g.timed_texts[3].text, u"Alarm");
            g.password1_on = 1;
            SetField(g.password1, u"12345678");
            g.password4_on = 1;
            SetField(g.password4, u"4444");
            g.regional_flag = 1;
            g.regional_value_d = 0x1234;
            g.home_zone_a = 17;
            g.dispatcher = 1;
            g.digital_switch_a = 0xA5;
            g_bGpsOn = 1;
        }
        CTreeFile first = Save(*config);
        auto loaded = Defaults();
        ASSERT_TRUE(loaded->LoadImage(first));
        // The first save settles what needs settling, such as a low power of 1 raised to 3, so the
        // second has nothing left to change and must match byte for byte.
        CTreeFile second = Save(*loaded);
        EXPECT_EQ(AllItems(second), AllItems(first));
        // Guards the comparison above: an item absent from both images would give two empty
        // entries and count as equal.
        for (const Bytes& item : AllItems(first))
            EXPECT_FALSE(item.empty());
    }
}

TEST_F(GeneralSettingsTest, HomeZoneNoneSurvivesAReload)
{
    auto config = Defaults();
    // 249 lies just past the highest zone a load keeps. The writer stores it unchanged as F9 00,
    // while the default of zone a, 255, is stored as FF 00.
    config->m_GeneralSettings.home_zone_b = 249;
    CTreeFile first = Save(*config);
    const Bytes item17 = ItemBytes(first, 17);
    EXPECT_EQ(Bytes(item17.begin() + 12, item17.end()), (Bytes{0xFF, 0x00, 0xF9, 0x00}));

    auto loaded = Defaults();
    ASSERT_TRUE(loaded->LoadImage(first));
    EXPECT_EQ(loaded->m_GeneralSettings.home_zone_a, 255);
    // The load replaces 249 with 1 and keeps 255, which stands for none. The second save therefore
    // differs from the first in zone b only, with 01 00 in place of F9 00.
    EXPECT_EQ(loaded->m_GeneralSettings.home_zone_b, 1);
    CTreeFile second = Save(*loaded);
    const Bytes again = ItemBytes(second, 17);
    EXPECT_EQ(Bytes(again.begin() + 12, again.end()), (Bytes{0xFF, 0x00, 0x01, 0x00}));
}

} // namespace
