// Quick texts (/8/6 with bitmap /8/13) and DMR status messages (/8/14 with
// bitmap /8/15): defaults, file records, the readers' checks, version
// thresholds and the status index repair.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

namespace {

using namespace model_test;







// `units` UTF-16 units of text, little-endian, padded with 0 units.
std::vector<std::uint8_t> TextBytes(std::u16string_view text, std::size_t units)
{
    // The zero fill serves as padding and end mark. A text that takes up all the units has no end
    // mark, and a longer one is cut off.
    std::vector<std::uint8_t> bytes(2 * units, 0);
    for (std::size_t i = 0; i < text.size() && i < units; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return bytes;
}

// The record has 144 bytes: 140 of text, the number at offset 140, then three 0xFF bytes.
std::vector<std::uint8_t> QuickTextRecord(std::u16string_view text, std::uint8_t number)
{
    std::vector<std::uint8_t> data = TextBytes(text, 70);
    data.push_back(number);
    data.insert(data.end(), 3, 0xFF);
    return data;
}

// The record has 76 bytes: 70 of text, the code at offsets 70-71, the number at 72-73, both low
// byte first, then two 0xFF bytes.
std::vector<std::uint8_t> StatusRecord(std::u16string_view text, std::uint16_t code, std::uint16_t number)
{
    std::vector<std::uint8_t> data = TextBytes(text, 35);
    const std::uint8_t tail[] = {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8),
                                 static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                 0xFF, 0xFF};
    data.insert(data.end(), std::begin(tail), std::end(tail));
    return data;
}

// These are the longest texts a status message (35 units) and a quick text (70 units) can hold on
// file. The second is built from the first, which works because objects in one source file are
// initialised in the order they are defined.
const std::u16string kText35 = u"12345678901234567890123456789012345";
const std::u16string kText70 = kText35 + u"abcdefghijabcdefghijabcdefghijabcde";

// The helpers write or read the message nodes alone, without the rest of a configuration file.
// Written takes the configuration as an argument, so a loaded copy can be written and compared
// with the image it came from.
class MessagesTest : public ::testing::Test
{
protected:
    // The members are constructed before SetUp runs, so the language texts are in place when the
    // defaults are taken from them. Other sections are not filled here, and a test that saves a
    // whole file must call SetDefaults first.
    void SetUp() override
    {
        g_strRadioModel = u"QV005";
        g_byRadioSubType = 0x04;
        g_nSignalRegion = 4;
        g_nFileFormatVersion = 253;
        m_config.reset(new CMachineData);
        m_config->SetDefaultQuickTexts();
        m_config->SetDefaultStatusMessages();
    }

    CTreeFile Written(CMachineData& config)
    {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Root(), 8, 30);
        config.m_pFile = &builder.Image();
        EXPECT_TRUE(config.WriteQuickTexts(group));
        EXPECT_TRUE(config.WriteStatusMessages(group));
        // The pointer into the local builder is cleared before the image is moved out, so the
        // configuration does not keep a dangling pointer.
        config.m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Reads hand-built /8/6 children (and /8/13 when map is not empty).
    bool ReadQuick(const std::vector<std::vector<std::uint8_t>>& records, std::vector<std::uint8_t> map)
    {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Root(), 8);
        const std::uint32_t list = builder.Group(group, 6);
        std::uint16_t id = 0;
        for (const auto& record : records)
            builder.Data(list, ++id, record);
        // An empty map leaves out the node /8/13 altogether, which the reader rejects when /8/6 is
        // present. An empty node is therefore not something this helper can build.
        if (!map.empty())
            builder.Data(group, 13, map);
        m_config->m_pFile = &builder.Image();
        const bool ok = m_config->ReadQuickTexts();
        m_config->m_pFile = nullptr;
        return ok;
    }

    bool ReadStatus(const std::vector<std::vector<std::uint8_t>>& records)
    {
        ImageBuilder builder;
        // No /8/15 is added, and the status reader succeeds without it. This differs from the
        // quick texts, which need their bitmap.
        const std::uint32_t list = builder.Group(builder.Group(builder.Root(), 8), 14);
        std::uint16_t id = 0;
        for (const auto& record : records)
            builder.Data(list, ++id, record);
        m_config->m_pFile = &builder.Image();
        const bool ok = m_config->ReadStatusMessages();
        m_config->m_pFile = nullptr;
        return ok;
    }

    ConfigGlobalsGuard m_guard;
    // The texts 3902 to 3906 become quick texts 1 to 5, and 3907 becomes the text of status
    // message 1.
    LanguageFolder m_language{{3902, u"QT one"}, {3903, u"QT two"}, {3904, u"QT three"},
                              {3905, u"QT four"}, {3906, u"QT five"}, {3907, u"Status one"}};
    std::unique_ptr<CMachineData> m_config;
};

TEST_F(MessagesTest, Defaults)
{
    const char16_t* names[] = {u"QT one", u"QT two", u"QT three", u"QT four", u"QT five"};
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        const QUICK_TEXT_DATA& q = m_config->m_QuickTexts[slot];
        if (slot < 5) {
            EXPECT_EQ(FieldText(q.text), names[slot]);
            EXPECT_EQ(m_config->m_QuickTextNumbers[slot], slot + 1);
        } else {
            EXPECT_EQ(m_config->m_QuickTextNumbers[slot], 0xFF);
        }
        const std::size_t length = FieldText(q.text).size();
        // The field has 71 units, 70 for text and one for the end mark. Units after a text must be
        // zero, because later tests compare these arrays byte by byte.
        for (std::size_t i = length; i < 71; ++i)
            ASSERT_EQ(q.text[i], 0) << i;  // zero after the text
    }

    EXPECT_EQ(FieldText(m_config->m_DmrStatusMessages[0].text), u"Status one");
    EXPECT_EQ(m_config->m_DmrStatusCodes[0], 0);
    EXPECT_EQ(m_config->m_DmrStatusNumbers[0], 1);
    // Text, code, number and display index are separate arrays that share the slot. Whether a
    // message exists is told by its number, where 0xFFFF means free, and not by its text.
    EXPECT_EQ(m_config->m_DmrStatusIndex[0], 1);
    for (int k = 1; k < 1024; ++k) {
        ASSERT_EQ(m_config->m_DmrStatusCodes[k], 0xFFFF);
        ASSERT_EQ(m_config->m_DmrStatusNumbers[k], 0xFFFF);
        ASSERT_EQ(m_config->m_DmrStatusIndex[k], 0xFFFF);
        ASSERT_EQ(m_config->m_DmrStatusMessages[k].text[0], 0);
    }
}

// A language without a default text leaves that text's slot free (0xFF), as
// the quick text page stores an empty text: a look at the page changes nothing.
TEST_F(MessagesTest, ADefaultTextTheLanguageLacksLeavesItsSlotFree)
{
    // This folder has no texts 3903, 3905 and 3906. The defaults are set a second time over the
    // ones from SetUp, so the slots for those texts must be cleared as well as skipped.
    LanguageFolder partial{{3902, u"QT one"}, {3904, u"QT three"}};
    m_config->SetDefaultQuickTexts();
    // Quick text 3 keeps its number and its slot. The free slot 2 in front of it does not make
    // later texts move up.
    const std::uint8_t expected[10] = {1, 0xFF, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m_config->m_QuickTextNumbers[slot], expected[slot]);
        EXPECT_EQ(m_config->m_QuickTextNumbers[slot] == 0xFF, FieldText(m_config->m_QuickTexts[slot].text).empty());
    }
}

TEST_F(MessagesTest, QuickTextNodes)
{
    for (int slot = 0; slot < 10; ++slot)
        m_config->m_QuickTextNumbers[slot] = 0xFF;
    // Twelve bytes are five letters and the end mark. They cover the six units of the default "QT
    // one", so nothing of it is left behind.
    std::memcpy(m_config->m_QuickTexts[0].text, u"Hello", 12);
    m_config->m_QuickTextNumbers[0] = 1;
    std::memcpy(m_config->m_QuickTexts[3].text, kText70.data(), 140);
    // The copy of 140 bytes brings 70 units and no end mark, so the last unit is set separately.
    m_config->m_QuickTexts[3].text[70] = 0;
    m_config->m_QuickTextNumbers[3] = 4;

    CTreeFile image = Written(*m_config);
    EXPECT_EQ(DeclaredChildren(image, "/8/6"), 2);
    const auto children = ChildData(image, "/8/6");
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], QuickTextRecord(u"Hello", 1));
    EXPECT_EQ(children[1], QuickTextRecord(kText70, 4));  // 70 units, no end mark
    // Slots 0 and 3 give bits 0 and 3 of the first byte, 0x01 + 0x08 = 0x09. The writer also
    // leaves this bitmap in m_QuickTextMap, which the last check confirms.
    std::vector<std::uint8_t> map(16, 0);
    map[0] = 0x09;
    EXPECT_EQ(NodeData(image, "/8/13"), map);
    EXPECT_EQ(std::vector<std::uint8_t>(m_config->m_QuickTextMap, m_config->m_QuickTextMap + 16), map);
}

TEST_F(MessagesTest, QuickTextReader)
{
    // The bytes 0x5A do not fit the two records below, and the load still succeeds with the map
    // taken over unchanged. The reader decides which slots are in use from the records.
    const std::vector<std::uint8_t> map(16, 0x5A);
    // The records come in reverse order, so landing in slots 2 and 0 shows that the number picks
    // the slot and the child order does not.
    ASSERT_TRUE(ReadQuick({QuickTextRecord(u"Third", 3), QuickTextRecord(kText70, 1)}, map));
    EXPECT_EQ(FieldText(m_config->m_QuickTexts[2].text), u"Third");
    EXPECT_EQ(FieldText(m_config->m_QuickTexts[0].text), kText70);
    EXPECT_EQ(m_config->m_QuickTexts[0].text[70], 0);
    const std::vector<std::uint8_t> numbers(m_config->m_QuickTextNumbers, m_config->m_QuickTextNumbers + 10);
    EXPECT_EQ(numbers, (std::vector<std::uint8_t>{1, 0xFF, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(m_config->m_QuickTexts[1].text[0], 0);  // defaults cleared
    EXPECT_EQ(std::vector<std::uint8_t>(m_config->m_QuickTextMap, m_config->m_QuickTextMap + 16), map);

    struct Case
    {
        const char* what;
        std::vector<std::vector<std::uint8_t>> records;
        std::vector<std::uint8_t> map;
    };
    std::vector<std::uint8_t> shortRecord = QuickTextRecord(u"x", 1);
    // One byte less than the full 144.
    shortRecord.resize(143);
    // Quick text numbers run from 1 to 10, and one bad record fails the load even after a good
    // one. The bitmap must be there and have at least 16 bytes.
    const Case failures[] = {
        {"number 0", {QuickTextRecord(u"x", 0)}, map},
        {"number 11", {QuickTextRecord(u"x", 1), QuickTextRecord(u"y", 11)}, map},
        {"short record", {shortRecord}, map},
        {"no /8/13", {QuickTextRecord(u"x", 1)}, {}},
        {"short /8/13", {QuickTextRecord(u"x", 1)}, std::vector<std::uint8_t>(15, 0)},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadQuick(c.records, c.map));
    }
}

TEST_F(MessagesTest, QuickTextEmptyListOldVersionAndMissingNode)
{
    for (int slot = 0; slot < 10; ++slot)
        m_config->m_QuickTextNumbers[slot] = 0xFF;  // every quick text deleted
    CTreeFile image = Written(*m_config);
    EXPECT_EQ(DeclaredChildren(image, "/8/6"), 0);
    EXPECT_EQ(ChildData(image, "/8/6").size(), 0u);

    std::unique_ptr<CMachineData> loaded(new CMachineData);
    // The defaults are set so that the load has something to clear. A /8/6 node without records
    // means the texts were deleted, and they must not come back.
    loaded->SetDefaultQuickTexts();
    loaded->m_pFile = &image;
    ASSERT_TRUE(loaded->ReadQuickTexts());
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(loaded->m_QuickTextNumbers[slot], 0xFF);
        EXPECT_EQ(loaded->m_QuickTexts[slot].text[0], 0);
    }

    // Below version 165, and without /8/6: the default quick texts.
    g_nFileFormatVersion = 164;
    // The image still has the empty list, so getting five texts shows that the version is what
    // brings the defaults here.
    ASSERT_TRUE(loaded->ReadQuickTexts());
    EXPECT_EQ(loaded->m_QuickTextNumbers[4], 5);
    g_nFileFormatVersion = 253;
    ImageBuilder empty;
    // The numbers are marked free again, so the default found below must come from this load and
    // not from the one before.
    std::memset(loaded->m_QuickTextNumbers, 0xFF, sizeof loaded->m_QuickTextNumbers);
    loaded->m_pFile = &empty.Image();
    ASSERT_TRUE(loaded->ReadQuickTexts());
    EXPECT_EQ(FieldText(loaded->m_QuickTexts[1].text), u"QT two");
    loaded->m_pFile = nullptr;
}

TEST_F(MessagesTest, StatusMessageNodes)
{
    // The 70 bytes are 35 units without an end mark. The field in memory has room for one unit
    // more, which the next line sets to zero.
    std::memcpy(m_config->m_DmrStatusMessages[2].text, kText35.data(), 70);
    m_config->m_DmrStatusMessages[2].text[35] = 0;
    m_config->m_DmrStatusCodes[2] = 1023;
    m_config->m_DmrStatusNumbers[2] = 3;
    std::memcpy(m_config->m_DmrStatusMessages[1023].text, u"Last", 10);
    // The two bytes of this code differ, so writing them in the wrong order would fail the record
    // check.
    m_config->m_DmrStatusCodes[1023] = 0x0102;
    m_config->m_DmrStatusNumbers[1023] = 1024;

    CTreeFile image = Written(*m_config);
    EXPECT_EQ(DeclaredChildren(image, "/8/14"), 3);
    const auto children = ChildData(image, "/8/14");
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], StatusRecord(u"Status one", 0, 1));
    EXPECT_EQ(children[1], StatusRecord(kText35, 1023, 3));  // 35 units fill 70 bytes
    EXPECT_EQ(children[2], StatusRecord(u"Last", 0x0102, 1024));
    // The bitmap has 1024 bits in 128 bytes. Slots 0 and 2 give 0x01 + 0x04 = 0x05, and slot 1023
    // is bit 7 of byte 127.
    std::vector<std::uint8_t> map(128, 0);
    map[0] = 0x05;
    map[127] = 0x80;
    EXPECT_EQ(NodeData(image, "/8/15"), map);

    std::unique_ptr<CMachineData> loaded(new CMachineData);
    // No defaults are set on this object, so the free slot 1 checked below is the work of the
    // reader.
    loaded->m_pFile = &image;
    ASSERT_TRUE(loaded->ReadStatusMessages());
    loaded->m_pFile = nullptr;
    EXPECT_EQ(FieldText(loaded->m_DmrStatusMessages[2].text), kText35);  // read back whole
    EXPECT_EQ(loaded->m_DmrStatusMessages[2].text[35], 0);
    EXPECT_EQ(loaded->m_DmrStatusCodes[1023], 0x0102);
    EXPECT_EQ(loaded->m_DmrStatusNumbers[1023], 1024);
    EXPECT_EQ(loaded->m_DmrStatusNumbers[1], 0xFFFF);
}

TEST_F(MessagesTest, StatusMessageReaderChecksAndDefaults)
{
    // Entries the file does not hold are free, whatever the defaults held.
    ASSERT_TRUE(ReadStatus({StatusRecord(u"Two", 7, 2)}));
    EXPECT_EQ(m_config->m_DmrStatusNumbers[0], 0xFFFF);
    EXPECT_EQ(m_config->m_DmrStatusMessages[0].text[0], 0);
    EXPECT_EQ(m_config->m_DmrStatusNumbers[1], 2);
    EXPECT_EQ(m_config->m_DmrStatusCodes[1], 7);

    std::vector<std::uint8_t> shortRecord = StatusRecord(u"x", 1, 1);
    shortRecord.resize(75);
    // Status numbers run from 1 to 1024, and a record of 75 bytes is one short. The second case
    // starts with a good record to show that a later bad one still fails the load.
    const std::vector<std::vector<std::uint8_t>> failures[] = {
        {StatusRecord(u"x", 1, 0)},
        {StatusRecord(u"x", 1, 1), StatusRecord(u"y", 2, 1025)},
        {shortRecord},
    };
    for (const auto& records : failures)
        EXPECT_FALSE(ReadStatus(records));

    struct Case
    {
        const char* what;
        int version;
        bool withChild;
    };
    // Version 162 gives the defaults although the file has message 9, which is why slot 8 must be
    // free. An empty /8/14 also gives the defaults, unlike an empty quick text list, which stays
    // empty.
    const Case defaults[] = {{"version 1.62", 162, true}, {"no valid child", 253, false}};
    for (const Case& c : defaults) {
        SCOPED_TRACE(c.what);
        g_nFileFormatVersion = c.version;
        // Zero is neither a default number nor the mark for a free slot, so the values checked
        // below must come from the reader.
        std::memset(m_config->m_DmrStatusNumbers, 0, sizeof m_config->m_DmrStatusNumbers);
        ASSERT_TRUE(ReadStatus(c.withChild ? std::vector<std::vector<std::uint8_t>>{StatusRecord(u"x", 5, 9)}
                                           : std::vector<std::vector<std::uint8_t>>{}));
        EXPECT_EQ(FieldText(m_config->m_DmrStatusMessages[0].text), u"Status one");
        EXPECT_EQ(m_config->m_DmrStatusNumbers[0], 1);
        EXPECT_EQ(m_config->m_DmrStatusNumbers[8], 0xFFFF);
    }
}

TEST_F(MessagesTest, StatusIndexRepair)
{
    // Messages 1, 2 and 4 in use.
    const std::vector<std::vector<std::uint8_t>> records = {
        StatusRecord(u"a", 1, 1), StatusRecord(u"b", 2, 2), StatusRecord(u"d", 4, 4)};
    constexpr std::uint16_t F = 0xFFFF;
    using Index = std::vector<std::uint16_t>;  // entries 0..4
    // The messages sit in slots 0, 1 and 3. Numbering them in slot order gives 1, 2 and 3, with
    // slot 2 left at 0xFFFF.
    const Index renumbered = {1, 2, F, 3, F};
    struct Case
    {
        const char* what;
        int version;
        Index index;
        Index expected;
    };
    // An index is kept from version 169 on if the used slots hold 1 to the count without repeats
    // and the free slots hold 0xFFFF. With three messages the value 4 is too high. In the last
    // case position 3 sits on the free slot 2 while the used slot 3 has none.
    const Case cases[] = {
        {"kept", 169, {2, 3, F, 1, F}, {2, 3, F, 1, F}},
        {"below 169", 168, {2, 3, F, 1, F}, renumbered},
        {"value twice", 253, {1, 1, F, 2, F}, renumbered},
        {"value above the count", 253, {1, 2, F, 4, F}, renumbered},
        {"value on a free entry", 253, {1, 2, 3, F, F}, renumbered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_nFileFormatVersion = c.version;
        // The records do not carry the index, so it is set before the call and the reader checks
        // what it finds in memory.
        std::fill(std::begin(m_config->m_DmrStatusIndex), std::end(m_config->m_DmrStatusIndex), F);
        std::copy(c.index.begin(), c.index.end(), m_config->m_DmrStatusIndex);
        ASSERT_TRUE(ReadStatus(records));
        EXPECT_EQ(Index(m_config->m_DmrStatusIndex, m_config->m_DmrStatusIndex + 5), c.expected);
        EXPECT_EQ(m_config->m_DmrStatusIndex[1023], F);
    }
}

TEST_F(MessagesTest, SaveLoadSaveIsByteIdentical)
{
    m_config->m_QuickTextNumbers[9] = 10;
    std::memcpy(m_config->m_QuickTexts[9].text, kText70.data(), 140);
    m_config->m_QuickTexts[9].text[70] = 0;
    for (int k : {10, 500, 1023}) {
        std::memcpy(m_config->m_DmrStatusMessages[k].text, kText35.data(), 70);
        m_config->m_DmrStatusMessages[k].text[35] = 0;
        m_config->m_DmrStatusCodes[k] = static_cast<std::uint16_t>(k);
        // Number and slot must agree, as the reader stores a record at its number minus 1.
        // Otherwise the arrays compared at the end would differ.
        m_config->m_DmrStatusNumbers[k] = static_cast<std::uint16_t>(k + 1);
    }
    CTreeFile first = Written(*m_config);

    // The new object gets no defaults, so whatever the second image holds was read from the first.
    std::unique_ptr<CMachineData> loaded(new CMachineData);
    loaded->m_pFile = &first;
    ASSERT_TRUE(loaded->ReadQuickTexts());
    ASSERT_TRUE(loaded->ReadStatusMessages());
    loaded->m_pFile = nullptr;
    CTreeFile second = Written(*loaded);
    EXPECT_EQ(first.Bytes(), second.Bytes());
    // These comparisons cover the whole arrays, including free slots and the units after each end
    // mark, so the reader has to leave zeros there.
    EXPECT_EQ(std::memcmp(loaded->m_QuickTexts, m_config->m_QuickTexts, sizeof m_config->m_QuickTexts), 0);
    EXPECT_EQ(std::memcmp(loaded->m_DmrStatusMessages, m_config->m_DmrStatusMessages,
                          sizeof m_config->m_DmrStatusMessages),
              0);
}

TEST_F(MessagesTest, WholeFileCarriesTheMessages)
{
    // SaveImage writes the whole configuration, while SetUp filled in just the messages.
    m_config->SetDefaults();
    // Deleting changes the number alone and leaves the text in its slot, so the writer must go by
    // the number.
    m_config->m_QuickTextNumbers[0] = 0xFF;  // quick text 1 deleted
    m_config->m_DmrStatusNumbers[40] = 41;
    m_config->m_DmrStatusCodes[40] = 99;
    CTreeFile image;
    ASSERT_TRUE(m_config->SaveImage(image));
    EXPECT_NE(TreeFileFindNode(&image, "/8/13"), 0u);
    EXPECT_NE(TreeFileFindNode(&image, "/8/15"), 0u);

    std::unique_ptr<CMachineData> loaded(new CMachineData);
    ASSERT_TRUE(loaded->LoadImage(image));
    // The deleted text stays deleted after the load, and quick text 2 keeps its number and slot.
    EXPECT_EQ(loaded->m_QuickTextNumbers[0], 0xFF);
    EXPECT_EQ(loaded->m_QuickTextNumbers[1], 2);
    EXPECT_EQ(loaded->m_DmrStatusCodes[40], 99);
    EXPECT_EQ(loaded->m_DmrStatusNumbers[0], 1);
}

} // namespace
