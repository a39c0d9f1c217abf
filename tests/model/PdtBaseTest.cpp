// PDT base radio blocks under /20/1: positioning (3), call keys (4), one-key
// calls (10), keys (6), quick texts (7, two layouts chosen by a marker file),
// status messages (8) and security (9): item bytes, defaults, the loaders'
// repairs and version thresholds, and whole-file round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/RecordBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes value low byte first, so 32820200 (0x01F4CBE8) becomes E8 CB F4 01. The vector must
// already reach at + 3, because operator[] neither grows it nor checks the index.
void PutLong(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Copies the object representation, padding included, so a block in memory can be compared byte
// for byte with an item. T has to be trivially copyable for this to be meaningful.
template <class T>
Bytes BytesOf(const T& block)
{
    Bytes bytes(sizeof block);
    std::memcpy(bytes.data(), &block, sizeof block);
    return bytes;
}

// Each test gets its own configuration and program folder. Tests set the globals and fields, then
// either write /20/1 into an image through Written() or feed one reader through ReadItem() or
// Run().
class PdtBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { Select(18); }

    // The globals are set before SetDefaultPdtBase() because the defaults depend on them: sub type
    // 18 and sub type 50 get different status messages. The old configuration is destroyed here,
    // so references into it must not be kept across a call. The marker file is left as it is.
    void Select(std::uint8_t subType)
    {
        g_strRadioModel = u"QV065";
        g_byRadioSubType = subType;
        g_nSignalRegion = 4;
        // 253 lies above the thresholds 163 and 166 of the status and quick text readers, so they
        // take what the item holds unless a test lowers it.
        g_nFileFormatVersion = 253;
        g_bGpsOn = 0;
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaultPdtBase();
    }

    void SetMarker(bool present)
    {
        // The temporary stream is closed at the end of its statement, so the file is on disk when
        // the function returns. Removing a marker that does not exist is no error, so
        // SetMarker(false) may be called at any time.
        const std::filesystem::path marker = m_language.Dir() / "Pellavor1.txt";
        if (present)
            std::ofstream(marker) << "1";
        else
            std::filesystem::remove(marker);
    }

    // /20/1 with its seven items, as the writers make them.
    CTreeFile Written()
    {
        ImageBuilder builder;
        const std::uint32_t pdt = builder.Group(builder.Root(), 20, 8);
        m_config->m_pFile = &builder.Image();
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns an image.
        EXPECT_TRUE(m_config->WritePdtBase(pdt));
        // The image belongs to the local builder, so the configuration must let go of it before
        // the function returns.
        m_config->m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Runs a reader on an image whose /20/1/<id> holds data.
    bool ReadItem(bool (CMachineData::*reader)(), std::uint16_t id, const Bytes& data)
    {
        ImageBuilder builder;
        builder.Data(builder.Group(builder.Group(builder.Root(), 20), 1), id, data);
        return Run(builder.Image(), reader);
    }

    bool Run(CTreeFile& image, bool (CMachineData::*reader)())
    {
        m_config->m_pFile = &image;
        // unique_ptr has no ->* operator, hence get(). The outer parentheses are needed because
        // the call would otherwise bind before ->*.
        const bool ok = (m_config.get()->*reader)();
        m_config->m_pFile = nullptr;
        return ok;
    }

    // Declared first and therefore destroyed last, after the configuration and the folder.
    ConfigGlobalsGuard m_guard;
    // The program folder: numbered texts 6311 .. 6313 and room for the marker.
    class Folder
    {
    public:
        Folder()
            : m_texts({{6311, u"State"}, {6312, u"Call me"}, {6313, u"On my way"}})
        {
        }
        // Reads g_AppDir at each call instead of keeping a path, so the result follows the folder
        // that is current at that moment.
        std::filesystem::path Dir() const { return std::filesystem::path(g_AppDir); }

    private:
        LanguageFolder m_texts;
    } m_language;
    std::unique_ptr<CMachineData> m_config;
};

// ---------------------------------------------------------------------------
// Items on file

TEST_F(PdtBaseTest, ItemsFollowInOrderWithTheirDefaultBytes)
{
    // Has to precede Written(): the writer takes the first GPS byte from this switch, and byte 0
    // is expected to be 1 below.
    g_bGpsOn = 1;
    CTreeFile image = Written();

    // The declared count is 12 although seven items are written, so it cannot serve as the number
    // of children present.
    EXPECT_EQ(DeclaredChildren(image, "/20/1"), 12);
    std::vector<std::uint16_t> ids;
    const std::uint32_t group = TreeFileFindNode(&image, "/20/1");
    // The walk goes by node offset and ends at 0. It shows the order on file, which is not
    // ascending: item 10 stands between 4 and 6.
    for (std::uint32_t c = TreeFileFirstChild(&image, group, kTreeStateWritten); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateWritten))
        ids.push_back(TreeNodeHeaderFromBytes(image.Bytes().data() + c).id);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{3, 4, 10, 6, 7, 8, 9}));

    // Each expected item starts as 0xFF and only the known fields are filled in, so the comparison
    // also proves that the remaining bytes, here 15 to 47, are written as 0xFF.
    Bytes gps(48, 0xFF);
    gps[0] = 1;  // the GPS switch, on
    gps[1] = 20;
    gps[2] = 20;
    gps[3] = 0;
    PutLong(gps, 4, 32820200);
    gps[8] = 0;
    gps[9] = 0;
    Put16(gps, 10, 10);
    Put16(gps, 12, 30);
    gps[14] = 0;
    EXPECT_EQ(NodeData(image, "/20/1/3"), gps);

    Bytes callKeys(240, 0xFF);
    for (std::size_t k = 0; k < 5; ++k)
        std::memset(callKeys.data() + 48 * k, 0, 6);
    EXPECT_EQ(NodeData(image, "/20/1/4"), callKeys);

    // 15 entries of 48 bytes. Bytes 0 to 5 and 8 to 11 of an entry are zero, while bytes 6 and 7
    // between them stay 0xFF.
    Bytes oneKeyCalls(720, 0xFF);
    for (std::size_t k = 0; k < 15; ++k) {
        std::memset(oneKeyCalls.data() + 48 * k, 0, 6);
        std::memset(oneKeyCalls.data() + 48 * k + 8, 0, 4);
    }
    EXPECT_EQ(NodeData(image, "/20/1/10"), oneKeyCalls);

    Bytes keys(48, 0xFF);
    keys[0] = 20;
    keys[1] = 3;
    keys[2] = 4;
    std::memset(keys.data() + 3, 0, 8);
    EXPECT_EQ(NodeData(image, "/20/1/6"), keys);

    // Ten entries of 144 bytes, with the entry number at byte 140. "Call me" takes 7 units, so its
    // end mark is at byte 14; "On my way" takes 9, so its mark is at 144 + 18. The other eight
    // entries are free.
    Bytes quickTexts(1440, 0xFF);
    PutText(quickTexts, 0, u"Call me");
    Put16(quickTexts, 14, 0);
    quickTexts[140] = 1;
    PutText(quickTexts, 144, u"On my way");
    Put16(quickTexts, 144 + 18, 0);
    quickTexts[144 + 140] = 2;
    EXPECT_EQ(NodeData(image, "/20/1/7"), quickTexts);

    Bytes status(6080, 0xFF);
    status[0] = 1;
    status[1] = 32;
    PutText(status, 2, u"State 1");
    Put16(status, 16, 0);
    EXPECT_EQ(NodeData(image, "/20/1/8"), status);

    // Byte 10 is not set below and so is expected as 0xFF, as are bytes 32 to 47 behind the
    // 16-byte key.
    Bytes security(48, 0xFF);
    PutLong(security, 0, 80020900);
    security[4] = 1;
    security[5] = 3;
    security[6] = 0;
    security[7] = 0;
    Put16(security, 8, 20);
    security[11] = 0;
    security[12] = 0xC8;
    security[13] = 1;
    security[14] = 10;
    security[15] = 5;
    Bytes written = NodeData(image, "/20/1/9");
    ASSERT_EQ(written.size(), 48u);
    // The default authentication key: the built-in key, while no setting
    // replaces it.
    const Bytes builtInKey = {0x5E, 0x1C, 0x9A, 0x07, 0xD3, 0xF2, 0xB8, 0x64,
                              0x6C, 0x0E, 0x2A, 0x9F, 0x71, 0xB5, 0xD3, 0x8E};
    std::copy(builtInKey.begin(), builtInKey.end(), security.begin() + 16);
    EXPECT_EQ(written, security);
}

TEST_F(PdtBaseTest, DefaultAuthenticationKeyComesFromTheSettings)
{
    // A fleet's key set in the program settings replaces the built-in one;
    // a setting that is not 32 hexadecimal digits is ignored.
    struct Case
    {
        const char* setting;
        std::uint8_t first;
        std::uint8_t last;
    };
    // The second setting is too short. The third has the right length but ends in G, so the digits
    // themselves must be checked too. 0x5E and 0x8E are the first and last byte of the built-in
    // key.
    const Case cases[] = {
        {"00112233445566778899AABBCCDDEEFF", 0x00, 0xFF},
        {"00112233", 0x5E, 0x8E},
        {"0011223344556677889900AABBCCDDEG", 0x5E, 0x8E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        {
            // The inner block closes the stream, so the setting is on disk before the default key
            // is asked for. Opening the file again empties it, so each case replaces the one
            // before.
            std::ofstream ini(std::filesystem::path(ToFsPath(g_AppDir)) / "system.ini");
            ini << "[trunking]\r\nauth_key=" << c.setting << "\r\n";
        }
        auto config = std::make_unique<CMachineData>();
        config->SetDefaultPdtSecurity();
        EXPECT_EQ(config->m_PdtBaseSettings.security.auth_key[0], c.first);
        EXPECT_EQ(config->m_PdtBaseSettings.security.auth_key[15], c.last);
    }
    std::filesystem::remove(std::filesystem::path(ToFsPath(g_AppDir)) / "system.ini");
}

TEST_F(PdtBaseTest, TierIIIStatusMessageDefault)
{
    // Comes before the reference is taken, since Select() replaces the configuration. Sub type 18
    // starts with code 32 and "State 1" instead.
    Select(50);
    const PDT_STATUS_MSG_DATA& first = m_config->m_PdtBaseSettings.status_messages[0];
    EXPECT_EQ(first.entry_number, 1);
    EXPECT_EQ(first.status_code, 2);
    EXPECT_EQ(std::u16string(first.text, 7), u"State 2");
    EXPECT_EQ(first.text[7], 0);
    EXPECT_EQ(m_config->m_PdtBaseSettings.status_messages[1].entry_number, 0xFF);
}

TEST_F(PdtBaseTest, GpsWriterTakesTheSwitch)
{
    for (std::uint8_t on : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{7}}) {
        SCOPED_TRACE(int{on});
        g_bGpsOn = on;
        // 0x44 is neither of the two allowed results, so a writer that copied the field instead of
        // the switch would be noticed. Any non-zero switch, such as 7, is written as 1.
        m_config->m_PdtBaseSettings.gps.gps_on = 0x44;
        CTreeFile image = Written();
        EXPECT_EQ(NodeData(image, "/20/1/3").at(0), on != 0 ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Quick texts and the marker file

TEST_F(PdtBaseTest, QuickTextsUseTheLayoutTheMarkerSelects)
{
    // The marker must exist before the defaults are set, because they are laid out by it. The long
    // table has ten entries of 188 bytes: 92 units in bytes 0 to 183 and the number at 184.
    SetMarker(true);
    m_config->SetDefaultPdtQuickTexts();
    // A 92-unit text fills the whole long field, without an end mark.
    std::uint8_t* record = m_config->m_PdtBaseSettings.quick_texts_long + 188 * 9;
    for (std::size_t i = 0; i < 92; ++i) {
        record[2 * i] = static_cast<std::uint8_t>('a' + i % 26);
        record[2 * i + 1] = 0;
    }
    record[184] = 10;
    // A copy, because Select() below destroys the configuration that the table belongs to.
    const Bytes longTable(m_config->m_PdtBaseSettings.quick_texts_long,
                          m_config->m_PdtBaseSettings.quick_texts_long + 1880);
    EXPECT_EQ(longTable[184], 1);
    EXPECT_EQ(longTable[188 + 184], 2);
    CTreeFile image = Written();
    EXPECT_EQ(NodeData(image, "/20/1/7"), longTable);

    Select(18);  // a fresh configuration of the same installation
    ASSERT_TRUE(Run(image, &CMachineData::ReadPdtQuickTexts));
    EXPECT_EQ(Bytes(m_config->m_PdtBaseSettings.quick_texts_long, m_config->m_PdtBaseSettings.quick_texts_long + 1880),
              longTable);

    SetMarker(false);
    CTreeFile standard = Written();
    EXPECT_EQ(NodeData(standard, "/20/1/7").size(), 1440u);
    // Without the marker an 1880-byte item is read as the 1440-byte table.
    ASSERT_TRUE(Run(image, &CMachineData::ReadPdtQuickTexts));
    // The reader takes the first 1440 bytes as they are. It does not convert the 188-byte entries
    // into 144-byte ones.
    EXPECT_EQ(Bytes(m_config->m_PdtBaseSettings.quick_texts, m_config->m_PdtBaseSettings.quick_texts + 1440),
              Bytes(longTable.begin(), longTable.begin() + 1440));

    // With the marker a 1440-byte item is too short.
    SetMarker(true);
    EXPECT_FALSE(Run(standard, &CMachineData::ReadPdtQuickTexts));
}

// A language without a default text leaves that entry free (0xFF in every
// byte), as the short text page stores an empty row; a text's entry has its
// number.
TEST_F(PdtBaseTest, ADefaultTextTheLanguageLacksLeavesItsEntryFree)
{
    // From here to the end of the test the language has text 6313 but not 6312. The folder must
    // exist before the defaults are set again, since the texts are looked up then.
    LanguageFolder partial{{6313, u"On my way"}};
    m_config->SetDefaultPdtQuickTexts();
    const std::uint8_t* table = m_config->m_PdtBaseSettings.quick_texts;
    EXPECT_EQ(Bytes(table, table + 144), Bytes(144, 0xFF));
    // The second text keeps entry 2 and number 2; it does not move up into the free first entry.
    EXPECT_EQ(table[144], u'O');
    EXPECT_EQ(table[144 + 140], 2);
    EXPECT_EQ(Bytes(table + 288, table + 1440), Bytes(1440 - 288, 0xFF));
}

// ---------------------------------------------------------------------------
// Loaders

TEST_F(PdtBaseTest, OlderFilesGetDefaultQuickTextsAndStatusMessages)
{
    struct Case
    {
        bool (CMachineData::*reader)();
        std::uint16_t id;
        std::size_t size;
        int version;
        bool read;
    };
    // Each pair stands on both sides of a threshold: status messages are read from version 163 on,
    // quick texts from 166 on. Below it the reader still succeeds, but sets the defaults and
    // ignores the item.
    const Case cases[] = {
        {&CMachineData::ReadPdtStatusMessages, 8, 6080, 162, false},
        {&CMachineData::ReadPdtStatusMessages, 8, 6080, 163, true},
        {&CMachineData::ReadPdtQuickTexts, 7, 1440, 165, false},
        {&CMachineData::ReadPdtQuickTexts, 7, 1440, 166, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        g_nFileFormatVersion = c.version;
        // 0x11 differs from the stored 0x42 and from the defaults checked below, so a table the
        // reader left alone fails either way.
        std::memset(&m_config->m_PdtBaseSettings, 0x11, sizeof m_config->m_PdtBaseSettings);
        ASSERT_TRUE(ReadItem(c.reader, c.id, Bytes(c.size, 0x42)));
        const std::uint8_t* table = c.id == 8
            ? reinterpret_cast<const std::uint8_t*>(m_config->m_PdtBaseSettings.status_messages)
            : m_config->m_PdtBaseSettings.quick_texts;
        if (c.read) {
            EXPECT_EQ(Bytes(table, table + c.size), Bytes(c.size, 0x42));
        } else {
            EXPECT_EQ(table[0], c.id == 8 ? 1 : u'C');  // the defaults
            EXPECT_EQ(table[c.size - 1], 0xFF);
        }
    }
}

TEST_F(PdtBaseTest, GpsLoaderRepairsItsFields)
{
    struct Case
    {
        std::size_t offset;
        std::vector<std::uint8_t> stored;
        std::vector<std::uint8_t> loaded;
    };
    // Words are low byte first: {0xAC, 0x0D} is 0x0DAC, or 3500, the largest value kept at offset
    // 12; 3501 falls back to 30. At offset 10 the limit is 127 and the fallback 10. An invalid
    // byte 3 becomes 1, while bytes 8, 9 and 14 become 0.
    const Case cases[] = {
        {3, {7}, {1}},          {3, {0}, {0}},
        {8, {2}, {0}},          {8, {1}, {1}},
        {9, {2}, {0}},          {9, {1}, {1}},
        {14, {3}, {0}},         {14, {2}, {2}},
        {10, {128, 0}, {10, 0}}, {10, {127, 0}, {127, 0}},
        {12, {0xA0, 0x0F}, {30, 0}},        // 4000 m
        {12, {0xAD, 0x0D}, {30, 0}},        // 3501 m
        {12, {0xAC, 0x0D}, {0xAC, 0x0D}},   // 3500 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset * 1000 + c.stored[0]);
        Bytes data(48, 0);
        std::copy(c.stored.begin(), c.stored.end(), data.begin() + c.offset);
        ASSERT_TRUE(ReadItem(&CMachineData::ReadPdtGps, 3, data));
        const Bytes loaded = BytesOf(m_config->m_PdtBaseSettings.gps);
        EXPECT_EQ(Bytes(loaded.begin() + c.offset, loaded.begin() + c.offset + c.loaded.size()), c.loaded);
    }
}

TEST_F(PdtBaseTest, GpsByteTurnsTheSwitchOnButNeverOff)
{
    struct Case
    {
        std::uint8_t stored;
        std::uint8_t switchBefore;
        std::uint8_t switchAfter;
    };
    // Only a stored 1 switches on. A stored 0 leaves a switch that is already on, and a stored 2
    // does not count as on.
    const Case cases[] = {{1, 0, 1}, {0, 0, 0}, {0, 1, 1}, {2, 0, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored * 10 + c.switchBefore);
        g_bGpsOn = c.switchBefore;
        // The switch is held in two places, the global and the general settings. Both start equal
        // here and must still agree after the read.
        m_config->m_GeneralSettings.gps_on = c.switchBefore;
        Bytes data(48, 0);
        data[0] = c.stored;
        ASSERT_TRUE(ReadItem(&CMachineData::ReadPdtGps, 3, data));
        EXPECT_EQ(g_bGpsOn, c.switchAfter);
        EXPECT_EQ(m_config->m_GeneralSettings.gps_on, c.switchAfter);
    }
}

TEST_F(PdtBaseTest, MobileKeyFunctionsBeyondTheListAreCleared)
{
    // 0x77 is far above the limit of 25, so the bytes that keep it show that the reader checks
    // offsets 7 to 10 and nothing else in the block.
    Bytes data(48, 0x77);
    data[0] = 15;
    data[6] = 40;   // portable key: kept
    data[7] = 26;
    data[8] = 25;
    data[9] = 0xFF;
    data[10] = 3;
    ASSERT_TRUE(ReadItem(&CMachineData::ReadPdtKeys, 6, data));
    Bytes expected = data;
    expected[7] = 0;
    expected[9] = 0;
    EXPECT_EQ(BytesOf(m_config->m_PdtBaseSettings.keys), expected);
}

TEST_F(PdtBaseTest, SecurityBlockWithAnUnknownWaitTimeIsPartlyReset)
{
    Bytes data(48, 0);
    PutLong(data, 0, 12345678);
    data[4] = 0;
    data[5] = 30;
    data[6] = 9;
    data[7] = 2;
    Put16(data, 8, 510);
    data[10] = 0x66;
    data[11] = 2;
    data[12] = 0x37;
    data[13] = 200;
    data[14] = 60;
    // 61 is one above the limit and is what triggers the reset. The other unusual values, such as
    // 200 at byte 13, do not: the second read below keeps them all.
    data[15] = 61;
    std::memset(data.data() + 16, 0x11, 16);
    ASSERT_TRUE(ReadItem(&CMachineData::ReadPdtSecurity, 9, data));

    const PDT_SECURITY_DATA& security = m_config->m_PdtBaseSettings.security;
    // The number, the lock fields and byte 10 survive the reset, while the check, authentication,
    // retry and wait fields go to fixed values.
    EXPECT_EQ(security.security_number, 12345678u);
    EXPECT_EQ(security.check_selection, 1);
    EXPECT_EQ(security.check_time, 3);
    EXPECT_EQ(security.check_count, 0);
    EXPECT_EQ(security.lock_selection, 2);
    EXPECT_EQ(security.lock_time, 510);
    EXPECT_EQ(security.unused_10, 0x66);
    EXPECT_EQ(security.auth_selection, 0);
    // The stored switches are changed, not replaced by the default 0xC8: 0x37 without bits 4 and 5
    // is 0x07, and with bit 3 set it is 0x0F.
    EXPECT_EQ(security.switches, 0x0F);  // bits 4 and 5 cleared, bit 3 set
    EXPECT_EQ(security.retry_count, 1);
    EXPECT_EQ(security.retry_time, 10);
    EXPECT_EQ(security.wait_time, 5);
    // The default authentication key is stored again.
    std::uint8_t defaultKey[CMachineData::kAuthenticationKeySize];
    CMachineData::DefaultAuthenticationKey(defaultKey);
    EXPECT_EQ(Bytes(security.auth_key, security.auth_key + 16), Bytes(defaultKey, defaultKey + 16));

    // Up to 60 s the block stands as stored.
    data[15] = 60;
    ASSERT_TRUE(ReadItem(&CMachineData::ReadPdtSecurity, 9, data));
    EXPECT_EQ(BytesOf(m_config->m_PdtBaseSettings.security), data);
}

TEST_F(PdtBaseTest, ShortItemsFailAndMissingItemsGiveTheDefaults)
{
    struct Case
    {
        bool (CMachineData::*reader)();
        std::uint16_t id;
        std::size_t size;
    };
    const Case cases[] = {
        {&CMachineData::ReadPdtGps, 3, 48},          {&CMachineData::ReadPdtCallKeys, 4, 240},
        {&CMachineData::ReadPdtOneKeyCalls, 10, 720}, {&CMachineData::ReadPdtKeys, 6, 48},
        {&CMachineData::ReadPdtQuickTexts, 7, 1440},  {&CMachineData::ReadPdtStatusMessages, 8, 6080},
        {&CMachineData::ReadPdtSecurity, 9, 48},
    };
    auto defaults = std::make_unique<CMachineData>();
    defaults->SetDefaultPdtBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(ReadItem(c.reader, c.id, Bytes(c.size - 1, 0)));

        // The fill marks what the reader touches. With an item missing it must set the defaults of
        // its own part only, so bytes still 0x11 afterwards count as untouched.
        std::memset(&m_config->m_PdtBaseSettings, 0x11, sizeof m_config->m_PdtBaseSettings);
        ImageBuilder empty;
        ASSERT_TRUE(Run(empty.Image(), c.reader));
        PDT_BASE_SETTINGS_DATA& got = m_config->m_PdtBaseSettings;
        PDT_BASE_SETTINGS_DATA& want = defaults->m_PdtBaseSettings;
        const Bytes all = BytesOf(got);
        const Bytes wanted = BytesOf(want);
        const std::size_t changed = static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [](std::uint8_t b) { return b != 0x11; }));
        // A lower bound is enough to catch a reader that sets nothing. The loop below then
        // compares each changed byte with a full set of defaults, so a wrong value written into
        // another item's part fails as well.
        EXPECT_GE(changed, c.size / 2) << "the item's defaults were set";
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] != 0x11)
                ASSERT_EQ(all[i], wanted[i]) << i;
    }
}

// ---------------------------------------------------------------------------
// Whole files

TEST_F(PdtBaseTest, SaveLoadSaveKeepsTheBaseRadioItems)
{
    for (bool marker : {false, true}) {
        for (std::uint8_t subType : {std::uint8_t{18}, std::uint8_t{50}}) {
            SCOPED_TRACE(subType * 10 + marker);
            SetMarker(marker);
            g_strRadioModel = u"QV065";
            g_byRadioSubType = subType;
            g_nSignalRegion = 4;
            g_bGpsOn = 0;
            auto config = std::make_unique<CMachineData>();
            config->SetDefaults();
            // Set after the defaults and before saving, so that the file carries a switch that is
            // on.
            g_bGpsOn = 1;
            PDT_BASE_SETTINGS_DATA& base = config->m_PdtBaseSettings;
            base.gps.report_distance = 700;
            base.call_keys[2].contact = 1;
            base.call_keys[2].call_mode = 2;
            base.call_keys[2].message = 2;
            // Entry 15 is the last one of this table, so a loop that stops early loses it.
            base.one_key_calls[14].number = 12345678;
            base.keys.sk_functions[7] = 25;
            base.status_messages[94].entry_number = 95;
            base.status_messages[94].status_code = 126;
            base.security.switches = 0xE9;

            CTreeFile first;
            ASSERT_TRUE(config->SaveImage(first));
            // Turned off again so that only loading the file can bring it back to 1.
            g_bGpsOn = 0;
            auto loaded = std::make_unique<CMachineData>();
            ASSERT_TRUE(loaded->LoadImage(first));
            EXPECT_EQ(g_bGpsOn, 1);
            CTreeFile second;
            ASSERT_TRUE(loaded->SaveImage(second));

            const std::vector<Bytes> items = ChildData(first, "/20/1");
            // Stops here on a wrong count, because items[4] is indexed next. That is item 7, fifth
            // in the order 3, 4, 10, 6, 7.
            ASSERT_EQ(items.size(), 7u);
            EXPECT_EQ(items[4].size(), marker ? 1880u : 1440u);
            EXPECT_EQ(ChildData(second, "/20/1"), items);
        }
    }
}

} // namespace
