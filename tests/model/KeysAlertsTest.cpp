// Alert tones (/2/2), keys (/2/4) and the radio menu (/2/5): defaults, the
// bytes written, the readers' rules and version thresholds, round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/MachineData.h"
#include "SettingsSectionsSupport.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes out repeated records without spelling each one: Repeat({1, 0xF2, 0, 0, 2, 0}, 6) gives
// the 36 bytes expected for six six-byte key rows. A count of 0 gives an empty vector.
Bytes Repeat(std::initializer_list<std::uint8_t> pattern, int times)
{
    Bytes bytes;
    for (int i = 0; i < times; ++i)
        bytes.insert(bytes.end(), pattern);
    return bytes;
}

// Joins the parts in the order given, so an expected node can be written as its header bytes, its
// table and its filler. The sum of the part sizes must equal the node length, as the tests compare
// whole nodes.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The default user tone 1 as its 32 stored bytes.
const Bytes kDefaultTone1 = {1, 3, 210, 0, 210, 0, 210, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

// Fixture for the three menu subtrees. Defaults depend on the selected radio, so a test that wants
// another model calls SelectRadio again before DefaultConfig; doing it afterwards would leave the
// defaults of the earlier model in the configuration.
class KeysAlertsTest : public ::testing::Test
{
protected:
    // The fields are model, sub-type, region, band number, lower and upper frequency, and kind.
    // QV465 in region 4 is a portable, the base case from which the other models differ.
    void SetUp() override { SelectRadio({u"QV465", 0x04, 4, 0, 136.0, 174.0, 0}); }

    ConfigGlobalsGuard m_guard;
};

// ---------------------------------------------------------------------------
// Defaults and the bytes written

TEST_F(KeysAlertsTest, DefaultAlertBlockAndItsNodes)
{
    auto config = DefaultConfig();
    const ALERT_TONE_DATA& alert = config->m_AlertTones;
    const std::uint8_t settings[] = {alert.alert_flag_a, alert.alert_flag_b, alert.alert_choice,
                                     alert.alert_flag_c, alert.alert_flag_d, alert.alert_value_a,
                                     alert.alert_value_b};
    // The writer packs the first five into one byte: choice 3 shifted by 2 gives 0x0C, flag d
    // gives 0x20 and the two unnamed bits give 0xC0, together 0xEC. The values 0 and 12 follow as
    // bytes of their own, then one 0xFF filler.
    EXPECT_EQ(Bytes(std::begin(settings), std::end(settings)), (Bytes{0, 0, 3, 0, 1, 0, 12}));
    // Zero means the tone is in use; a non-zero value means it is switched off. Only the first of
    // the eight tones is on by default.
    EXPECT_EQ(alert.tone_off[0], 0);
    // In memory a tone is a column, tone_steps[row][k], while the node holds each tone as 32
    // consecutive bytes: 30 steps and two filler bytes. Tone k therefore starts at byte 32 * k of
    // the node.
    for (int k = 1; k < 8; ++k) {
        EXPECT_EQ(alert.tone_off[k], 0xFF);
        for (int row = 0; row < 30; ++row)
            EXPECT_EQ(alert.tone_steps[row][k], 0xFF);
    }

    CTreeFile image = Save(*config);
    const TREE_NODE_HEADER_DATA group = NodeHeader(image, "/2/2");
    EXPECT_EQ(group.length, 0u);
    // The header's child count is not the number of children present: it says 9 here, while the
    // walk below finds two. Code that needs the real children must follow the links.
    EXPECT_EQ(group.childCount, 9);
    EXPECT_EQ(ChildIds(image, "/2/2"), (std::vector<std::uint16_t>{1, 2}));
    // Flags a, b 0; choice 3 in bits 2-3; flag c 0; flag d 1; bits 6-7 unnamed.
    EXPECT_EQ(NodeData(image, "/2/2/1"), (Bytes{0xEC, 0x00, 0x0C, 0xFF}));
    // One used tone and seven free ones make 8 * 32 = 256 bytes.
    EXPECT_EQ(NodeData(image, "/2/2/2"), Concat({kDefaultTone1, Bytes(7 * 32, 0xFF)}));
}

TEST_F(KeysAlertsTest, DefaultKeysAndTheirNodes)
{
    struct Case
    {
        const char16_t* model;
        Bytes functions;
    };
    // The 26 function bytes, in the order of key_functions. With the two press times before them
    // and eight bytes after them they fill the 36 bytes of /2/4/1.
    const Bytes common = {13, 12, 0, 0, 0, 0, 0, 0, 37, 0, 19, 0, 0, 0, 0, 0, 37, 0, 19, 0, 0, 0, 0, 0, 0, 0};
    Bytes qv435 = common;
    // QV435 differs from the common table in three places only, indexes 2, 4 and 6; a change to
    // the common defaults has to hold for both models.
    qv435[2] = 70;
    qv435[4] = 71;
    qv435[6] = 64;
    const Case cases[] = {{u"QV465", common}, {u"QV435", qv435}};
    for (const Case& c : cases) {
        // The iterator constructor narrows each char16_t to a char, which is enough for the ASCII
        // model names and makes the failing model readable in the output.
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)));
        SelectRadio({c.model, 0x04, 4});
        auto config = DefaultConfig();
        const KEY_SETTINGS_DATA& keys = config->m_Keys;
        EXPECT_EQ(Bytes(std::begin(keys.key_spare), std::end(keys.key_spare)), Bytes(4, 0));
        EXPECT_EQ(keys.key_reserved, 0xFF);

        CTreeFile image = Save(*config);
        const TREE_NODE_HEADER_DATA group = NodeHeader(image, "/2/4");
        EXPECT_EQ(group.length, 0u);
        EXPECT_EQ(group.childCount, 2);
        // Here too the header's count, 2, differs from the three children that exist.
        EXPECT_EQ(ChildIds(image, "/2/4"), (std::vector<std::uint16_t>{1, 2, 3}));
        EXPECT_EQ(NodeData(image, "/2/4/1"),
                  Concat({{3, 3}, c.functions, {1, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF}}));
        // Type 1, option 2 in bits 0-3 of a byte whose upper bits are 1,
        // value 0, target 2.
        EXPECT_EQ(NodeData(image, "/2/4/2"), Repeat({1, 0xF2, 0, 0, 2, 0}, 6));
        // Nine rows of six bytes give 54; six bytes of 0xFF fill the node up to 60.
        EXPECT_EQ(NodeData(image, "/2/4/3"), Concat({Repeat({1, 0xF2, 0, 0, 2, 0}, 9), Bytes(6, 0xFF)}));
    }
}

// Entries are on unless a rule turns them off. The rows separate the rules: the model decides 27,
// 31, 33 and 44, the region decides 48, and 36 to 38 depend on both.
TEST_F(KeysAlertsTest, DefaultMenuEntriesFollowModelAndRegion)
{
    struct Case
    {
        const char16_t* model;
        int region;
        int entry27, entry31, entry33, entry44, entry48;
        int entries36to38;  // under entry 44 on the OBR menu: off with it
    };
    // The last two rows belong together: both models lack entry 44, yet only QV465Id in region 4
    // also loses 36 to 38, while QV462Id in region 2 keeps them. Entry 48 is on in the region 2
    // rows and off in the region 4 rows.
    const Case cases[] = {
        {u"QV465", 4, 1, 1, 1, 1, 0, 1},
        {u"QV465", 2, 1, 1, 1, 1, 1, 1},
        {u"CL685", 4, 0, 0, 0, 1, 0, 1},
        {u"QL665(E)", 2, 0, 0, 0, 1, 1, 1},
        {u"QV465Id", 4, 1, 1, 1, 0, 0, 0},
        {u"QV462Id", 2, 1, 1, 1, 0, 1, 1},
    };
    // Off in each row of the table. None of these numbers has a column of its own, so the order of
    // the overrides below does not matter.
    const int alwaysOff[] = {1, 10, 13, 14, 15, 39, 40, 43, 45, 46, 47, 49, 50, 51, 56};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model))
                     + " region " + std::to_string(c.region));
        SelectRadio({c.model, 0x04, c.region});
        auto config = DefaultConfig();
        const RADIO_MENU_DATA& menu = config->m_RadioMenu;
        EXPECT_EQ(menu.menu_hang_time, 10);
        // Entry numbers count from 1 as in the menu layout, the array from 0; entry 27 is
        // menu_entry[26].
        for (int entry = 1; entry <= 56; ++entry) {
            int expected = 1;
            for (int off : alwaysOff)
                if (off == entry)
                    expected = 0;
            if (entry == 27)
                expected = c.entry27;
            if (entry == 31)
                expected = c.entry31;
            if (entry == 33)
                expected = c.entry33;
            if (entry == 44)
                expected = c.entry44;
            if (entry == 48)
                expected = c.entry48;
            if (entry >= 36 && entry <= 38)
                expected = c.entries36to38;
            EXPECT_EQ(menu.menu_entry[entry - 1], expected) << "entry " << entry;
        }
    }
}

TEST_F(KeysAlertsTest, MenuNodeOfPortableAndMobileModels)
{
    // The expected bytes are written out by hand instead of being built from the entries, so a
    // shifted bit in the writer cannot be hidden by the same shift in the test. Byte 0 is the hang
    // time, 10.
    struct Case
    {
        const char16_t* model;
        Bytes expected;
    };
    // Bit positions from the menu layout; unnamed bytes and bits are 1.
    const Case cases[] = {
        {u"QV465", {10, 0xFE, 0xFF, 0xFE, 0xE3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x51, 0xC0,
                    0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        // Mobile: entries 27, 31 and 33 off.
        {u"CL685", {10, 0xFE, 0xFF, 0xFE, 0xE3, 0xFF, 0xFF, 0xFF, 0xBF, 0xEB, 0x51, 0xC0,
                    0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)));
        SelectRadio({c.model, 0x04, 4});
        auto config = DefaultConfig();
        CTreeFile image = Save(*config);
        // Unlike /2/2 and /2/4, which are empty groups, this node carries its 24 bytes itself. The
        // mobile row differs by three cleared bits: bit 6 of byte 8 (0xBF) and bits 2 and 4 of
        // byte 9 (0xEB).
        EXPECT_EQ(NodeHeader(image, "/2/5").childCount, 0);
        EXPECT_EQ(NodeData(image, "/2/5"), c.expected);
    }
}

// The writer applies the model's fixed entries and keeps them in memory.
TEST_F(KeysAlertsTest, MenuWriterFixesEntriesInMemory)
{
    struct Case
    {
        const char16_t* model;
        int region;
        int entry;
        std::uint8_t set, stored;
    };
    // Each row asks for a value and names the one that must remain. Where the two differ the model
    // or region fixes the entry; the rows where they agree, such as QV465 with 43 or QV005 with 17
    // and with 48 in region 2, show that the rule does not reach further.
    const Case cases[] = {
        {u"CL685", 4, 27, 1, 0}, {u"QL665", 2, 31, 1, 0}, {u"QL625N", 4, 33, 1, 0},
        {u"CL685N", 4, 43, 1, 0}, {u"QV465", 4, 43, 1, 1},  // only mobiles lose 43
        {u"QV465", 4, 17, 0, 1}, {u"QL625", 4, 17, 0, 1}, {u"QV005", 4, 17, 0, 0},
        {u"QV005", 4, 38, 1, 0}, {u"QV005", 2, 51, 1, 0},
        {u"QV005", 4, 48, 1, 0}, {u"QV005", 2, 48, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)) + " entry "
                     + std::to_string(c.entry));
        // The region as a file holds it, by its sub-type: the load reads it so.
        SelectRadio({c.model, static_cast<std::uint8_t>(c.region == 2 ? 0x02 : 0x04), c.region});
        auto config = DefaultConfig();
        config->m_RadioMenu.menu_entry[c.entry - 1] = c.set;
        CTreeFile image = Save(*config);
        // Saving changes the configuration it is given: the forced value replaces the requested
        // one in memory, so that memory and file agree afterwards.
        EXPECT_EQ(config->m_RadioMenu.menu_entry[c.entry - 1], c.stored);

        auto reloadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

        CMachineData& reloaded = *reloadedOnHeap;
        // A load into a second object shows that the forced value also reached the file and is
        // read back unchanged.
        ASSERT_TRUE(reloaded.LoadImage(image));
        EXPECT_EQ(reloaded.m_RadioMenu.menu_entry[c.entry - 1], c.stored);
    }
}

// ---------------------------------------------------------------------------
// Readers

TEST_F(KeysAlertsTest, UserTonesReadByTheirFirstFrequency)
{
    // The default image is patched at node level, because the writer would not produce a
    // switched-off tone that still holds step values.
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    // Tone 2: values everywhere but 0xFF as its first frequency.
    Bytes tone2(32, 0x21);
    // Byte 2 of a tone record is its first frequency, as the 210 in the default tone shows. With
    // 0xFF there the tone counts as off, whatever the other 31 bytes hold.
    tone2[2] = 0xFF;
    // Offset 32 is the second record of the tone node; the third, patched below, starts at 64.
    PatchNode(image, "/2/2/2", 32, tone2);
    // Tone 3: in use, first frequency 50.
    Bytes tone3(30);
    // Steps run from 40 to 69, a different value in each row, so a reader that shifts or swaps
    // rows is noticed.
    for (int row = 0; row < 30; ++row)
        tone3[row] = static_cast<std::uint8_t>(row + 40);
    tone3[2] = 50;
    PatchNode(image, "/2/2/2", 64, tone3);
    // Settings: flag a, flag c, choice 2; flag b, flag d clear.
    PatchNode(image, "/2/2/1", 0, {0xC0 | 0x01 | 0x08 | 0x10, 7, 9});

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    const ALERT_TONE_DATA& alert = loaded.m_AlertTones;
    EXPECT_EQ(alert.alert_flag_a, 1);
    EXPECT_EQ(alert.alert_flag_b, 0);
    // The patched byte is 0xD9; its bits 2 and 3 hold 10 in binary, hence 2. Bits 0 and 4 are set
    // for flags a and c, bits 1 and 5 clear for flags b and d.
    EXPECT_EQ(alert.alert_choice, 2);
    EXPECT_EQ(alert.alert_flag_c, 1);
    EXPECT_EQ(alert.alert_flag_d, 0);
    EXPECT_EQ(alert.alert_value_a, 7);
    EXPECT_EQ(alert.alert_value_b, 9);

    EXPECT_EQ(alert.tone_off[0], 0);
    EXPECT_EQ(alert.tone_steps[2][0], 210);
    // The reader marks an off tone with 1, whereas the defaults use 0xFF. Code must test for
    // non-zero and not for one of the two values.
    EXPECT_EQ(alert.tone_off[1], 1);
    // The 0x21 bytes are dropped on load: an off tone has all 30 steps at 0xFF, just like a tone
    // that was free from the start.
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(alert.tone_steps[row][1], 0xFF) << "row " << row;
    EXPECT_EQ(alert.tone_off[2], 0);
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(alert.tone_steps[row][2], tone3[row]) << "row " << row;
    for (int k = 3; k < 8; ++k)
        EXPECT_NE(alert.tone_off[k], 0);

    // Saved again, the switched-off tone is 32 bytes of 0xFF.
    CTreeFile again = Save(loaded);
    // The stale 0x21 values must not return to the file, so the second record, bytes 32 to 63, is
    // compared in full.
    const Bytes tones = NodeData(again, "/2/2/2");
    EXPECT_EQ(Bytes(tones.begin() + 32, tones.begin() + 64), Bytes(32, 0xFF));
}

// The call and shortcut keys are taken from a file only from V1.72 on; V1.71 is the last version
// for which they stay at their defaults. The rows lie directly on both sides of that limit and
// further away from it.
TEST_F(KeysAlertsTest, CallAndShortcutKeysByFileVersion)
{
    struct Case
    {
        const char16_t* version;
        bool keysRead;
    };
    const Case cases[] = {{u"V1.55", false}, {u"V1.71", false}, {u"V1.72", true}, {u"V2.53", true}};
    auto config = DefaultConfig();
    KEY_SETTINGS_DATA& keys = config->m_Keys;
    keys.long_press_a = 7;
    keys.key_functions[3] = 44;
    // The two bytes differ, so a reader with the wrong byte order would give 0x0302. The values
    // 0x1234 and 512 below serve the same purpose, and 512 also needs more than one byte.
    keys.key_choice_b = 0x0203;
    keys.key_option = 5;
    keys.call_type[0] = 4;
    keys.call_option[0] = 0x0B;
    keys.call_value[0] = 0x1234;
    keys.call_target[0] = 0xFFFF;
    keys.shortcut_type[8] = 5;
    keys.shortcut_target[8] = 512;
    // One image serves all versions. Each case copies it and changes nothing but the version text,
    // so a difference in the result can come only from the version rule.
    const CTreeFile saved = Save(*config);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version, c.version + 5));
        CTreeFile image = saved;
        SetVersionText(image, c.version);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        const KEY_SETTINGS_DATA& got = loaded.m_Keys;
        // The programmable keys are read whatever the version.
        EXPECT_EQ(got.long_press_a, 7);
        EXPECT_EQ(got.key_functions[3], 44);
        EXPECT_EQ(got.key_choice_b, 0x0203);
        EXPECT_EQ(got.key_option, 5);
        if (c.keysRead) {
            EXPECT_EQ(got.call_type[0], 4);
            EXPECT_EQ(got.call_option[0], 0x0B);
            EXPECT_EQ(got.call_value[0], 0x1234);
            EXPECT_EQ(got.call_target[0], 0xFFFF);
            EXPECT_EQ(got.shortcut_type[8], 5);
            EXPECT_EQ(got.shortcut_target[8], 512);
        } else {
            // The file does hold other values here; the reader ignores them and the defaults 1, 2,
            // 0 and 2 remain.
            EXPECT_EQ(got.call_type[0], 1);
            EXPECT_EQ(got.call_option[0], 2);
            EXPECT_EQ(got.call_value[0], 0);
            EXPECT_EQ(got.call_target[0], 2);
            EXPECT_EQ(got.shortcut_type[8], 1);
            EXPECT_EQ(got.shortcut_target[8], 2);
        }
    }
}

// On mobile models the first two functions come back as 13 and 12, their defaults, whatever was
// set before the save. The portable row keeps 40 and 41, and index 8 is kept on each model, so the
// rule covers just those two.
TEST_F(KeysAlertsTest, MobileRadioKeepsItsTkFunctions)
{
    struct Case
    {
        const char16_t* model;
        std::uint8_t tk1, tk2;
    };
    const Case cases[] = {{u"CL685", 13, 12}, {u"QL665(E)", 13, 12}, {u"QV465", 40, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)));
        SelectRadio({c.model, 0x04, 4});
        auto config = DefaultConfig();
        config->m_Keys.key_functions[0] = 40;
        config->m_Keys.key_functions[1] = 41;
        config->m_Keys.key_functions[8] = 42;
        CTreeFile image = Save(*config);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(loaded.m_Keys.key_functions[0], c.tk1);
        EXPECT_EQ(loaded.m_Keys.key_functions[1], c.tk2);
        EXPECT_EQ(loaded.m_Keys.key_functions[8], 42);
    }
}

// A missing item stops its reader; what was not read keeps the defaults the
// load started from.
TEST_F(KeysAlertsTest, MissingItemsLeaveTheRestAtDefaults)
{
    auto config = DefaultConfig();
    ALERT_TONE_DATA& alert = config->m_AlertTones;
    // Each value differs from its default (99 against 12, 9 against 3, 3 against 1), so the checks
    // can tell a value that was read from one that was left alone.
    alert.alert_value_b = 99;
    alert.tone_steps[0][0] = 5;
    alert.tone_off[4] = 0;
    for (int row = 0; row < 30; ++row)
        alert.tone_steps[row][4] = 77;
    KEY_SETTINGS_DATA& keys = config->m_Keys;
    keys.long_press_b = 9;
    keys.call_type[2] = 3;
    keys.shortcut_type[2] = 3;
    const CTreeFile saved = Save(*config);

    auto defaults = DefaultConfig();

    struct Case
    {
        const char* hidden;
        bool settingsRead, tonesRead, programmableRead, callRead, shortcutRead;
    };
    // The readers work in node order and stop at the first gap. Without /2/2/1 the tones are not
    // read either, though their node is there, and without /2/4/1 neither key table is read.
    // Alerts and keys have separate readers, so a gap in one group does not touch the other.
    const Case cases[] = {
        {"/2/2/1", false, false, true, true, true},
        {"/2/2/2", true, false, true, true, true},
        {"/2/4/1", true, true, false, false, false},
        {"/2/4/2", true, true, true, false, false},
        {"/2/4/3", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        CTreeFile image = saved;
        HideNode(image, c.hidden);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        // A missing node is no error: the load succeeds. A node that is present but too short
        // fails it, as the next test shows.
        ASSERT_TRUE(loaded.LoadImage(image));
        const ALERT_TONE_DATA& a = loaded.m_AlertTones;
        const KEY_SETTINGS_DATA& k = loaded.m_Keys;
        EXPECT_EQ(a.alert_value_b, c.settingsRead ? 99 : 12);
        if (c.tonesRead) {
            EXPECT_EQ(a.tone_steps[0][0], 5);
            EXPECT_EQ(a.tone_off[4], 0);
            EXPECT_EQ(a.tone_steps[7][4], 77);
        } else {
            // Whole arrays are compared with a fresh default configuration, since tone 1 has
            // values of its own and a check for 0xFF would not fit.
            EXPECT_TRUE(std::memcmp(a.tone_off, defaults->m_AlertTones.tone_off, sizeof a.tone_off) == 0);
            EXPECT_TRUE(std::memcmp(a.tone_steps, defaults->m_AlertTones.tone_steps, sizeof a.tone_steps) == 0);
        }
        EXPECT_EQ(k.long_press_b, c.programmableRead ? 9 : 3);
        EXPECT_EQ(k.call_type[2], c.callRead ? 3 : 1);
        EXPECT_EQ(k.shortcut_type[2], c.shortcutRead ? 3 : 1);
        EXPECT_EQ(k.key_spare[0], 0);
    }
}

TEST_F(KeysAlertsTest, ShortItemsFailTheLoad)
{
    auto config = DefaultConfig();
    const CTreeFile saved = Save(*config);
    struct Case
    {
        const char* path;
        std::uint32_t length;
    };
    // Each length is one byte below the full size: 4, 256, 36, 36, 60 and 24 bytes. Accepting one
    // of them would mean reading past the node's data.
    const Case cases[] = {{"/2/2/1", 3}, {"/2/2/2", 255}, {"/2/4/1", 35},
                          {"/2/4/2", 35}, {"/2/4/3", 59}, {"/2/5", 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTreeFile image = saved;
        ShortenNode(image, c.path, c.length);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        EXPECT_FALSE(loaded.LoadImage(image));
    }
}

TEST_F(KeysAlertsTest, MissingMenuGivesDefaultsAndMenuBitsReadBack)
{
    auto config = DefaultConfig();
    config->m_RadioMenu.menu_hang_time = 33;
    // Each of the three entries is flipped against its default: 41 and 52 are normally on, 56 is
    // normally off. None of them is fixed by the writer for this model.
    config->m_RadioMenu.menu_entry[41 - 1] = 0;
    config->m_RadioMenu.menu_entry[52 - 1] = 0;
    config->m_RadioMenu.menu_entry[56 - 1] = 1;
    CTreeFile image = Save(*config);

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    // The whole record can be compared because the save has already put the fixed entries into
    // config as well.
    EXPECT_TRUE(SameBytes(loaded.m_RadioMenu, config->m_RadioMenu));

    HideNode(image, "/2/5");
    // The same object is loaded again on purpose: the hang time 33 from the first load must give
    // way to the default and not linger.
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_TRUE(SameBytes(loaded.m_RadioMenu, DefaultConfig()->m_RadioMenu));
}

TEST_F(KeysAlertsTest, SaveLoadSaveKeepsEveryByte)
{
    // A portable, a mobile and the model with its own key defaults, so the fixed entries and the
    // differing tables all go through the round trip.
    const char16_t* models[] = {u"QV465", u"CL685", u"QV435"};
    for (const char16_t* model : models) {
        SCOPED_TRACE(std::string(model, model + std::char_traits<char16_t>::length(model)));
        SelectRadio({model, 0x04, 4});
        auto config = DefaultConfig();
        config->m_AlertTones.alert_flag_b = 1;
        // Switching the tone on is not enough; its first frequency in row 2 must not be 0xFF
        // either. Here it is 2 * 3 = 6, and the largest step is 29 * 3 = 87.
        config->m_AlertTones.tone_off[6] = 0;
        for (int row = 0; row < 30; ++row)
            config->m_AlertTones.tone_steps[row][6] = static_cast<std::uint8_t>(row * 3);
        // Index 25 is the last of the 26 functions, so a table cut short by one would be caught.
        config->m_Keys.key_functions[25] = 61;
        config->m_Keys.shortcut_value[4] = 130;
        config->m_RadioMenu.menu_entry[20] = 0;
        ExpectRoundTrip(*config, {"/2/2", "/2/4", "/2/5"});
    }
}

} // namespace
