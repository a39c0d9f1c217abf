// Digital contacts: the slot list /8/1 with its bitmap /8/11, the defaults,
// the reader's placement by entry number and its repairs of the display
// index and of the protocol of older files.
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




// A 40-byte /8/1 record as the file holds it.
std::vector<std::uint8_t> ContactRecord(std::u16string_view name, std::uint32_t callId,
                                        std::uint8_t callType, std::uint16_t entry)
{
    // Bytes that no later step sets stay 0xFF: the name units after the end mark and byte 37
    // between call type and entry number. The byte-for-byte comparisons rely on this fill.
    std::vector<std::uint8_t> data(40, 0xFF);
    for (std::size_t i = 0; i < name.size() && i < 16; ++i) {
        data[2 * i] = static_cast<std::uint8_t>(name[i] & 0xFF);
        data[2 * i + 1] = static_cast<std::uint8_t>(name[i] >> 8);
    }
    // A name of 16 units fills bytes 0 to 31 exactly, so it gets no end mark. For longer names the
    // index would fall behind the name field.
    if (name.size() < 16)
        data[2 * name.size()] = data[2 * name.size() + 1] = 0;
    // The call ID is stored low byte first at bytes 32 to 35: 0x00ABCDEF becomes EF CD AB 00. The
    // entry number below follows the same order, so 600 (0x0258) is stored as 58 02.
    for (int i = 0; i < 4; ++i)
        data[32 + i] = static_cast<std::uint8_t>(callId >> (8 * i));
    data[36] = callType;
    data[38] = static_cast<std::uint8_t>(entry & 0xFF);
    data[39] = static_cast<std::uint8_t>(entry >> 8);
    return data;
}

// Gives each test a configuration with default contacts. Both helpers lend the configuration a
// pointer to an image that lives in a local builder, so they reset m_pFile before that builder is
// destroyed.
class ContactsTest : public ::testing::Test
{
protected:
    // The globals are set before the configuration is built. The signalling blocks come before the
    // contacts because the contact defaults depend on digitalProtocol.
    void SetUp() override
    {
        g_strRadioModel = u"QV005";
        g_byRadioSubType = 0x04;
        g_nSignalRegion = 4;
        // A version recent enough that neither the forced renumbering of the index (below 169) nor
        // the protocol fallback (226 and older) applies. Tests of those repairs set their own
        // version.
        g_nFileFormatVersion = 253;
        m_config.reset(new CMachineData);
        m_config->SetDefaultSignallingBlocks();
        m_config->SetDefaultDigitalContacts();
    }

    // /8 with the contacts written by the writer.
    CTreeFile Written(CMachineData& config)
    {
        // EXPECT_TRUE is used since a fatal assertion cannot stand in a function that returns a
        // value. It also lets the pointer be reset when the writer fails.
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Root(), 8, 30);
        config.m_pFile = &builder.Image();
        EXPECT_TRUE(config.WriteDigitalContacts(group));
        config.m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Reads a hand-built /8/1 whose children hold the given records.
    bool Read(const std::vector<std::vector<std::uint8_t>>& records)
    {
        // Child ids count up from 1 in the order of the records, whatever entry number a record
        // carries, so a test can tell placement by entry number from placement by child id.
        ImageBuilder builder;
        const std::uint32_t list = builder.Group(builder.Group(builder.Root(), 8), 1, 512);
        std::uint16_t id = 0;
        for (const auto& record : records)
            builder.Data(list, ++id, record);
        m_config->m_pFile = &builder.Image();
        const bool ok = m_config->ReadDigitalContacts();
        m_config->m_pFile = nullptr;
        return ok;
    }

    // Built before SetUp changes the globals and, as the first member, destroyed after m_language
    // and m_config.
    ConfigGlobalsGuard m_guard;
    LanguageFolder m_language{{2272, u"All Call"}};
    std::unique_ptr<CMachineData> m_config;
};

TEST_F(ContactsTest, DefaultsDependOnTheProtocol)
{
    const DIGITAL_CONTACT_DATA* c = m_config->m_DigitalContacts;
    EXPECT_EQ(FieldText(c[0].name), u"All Call");
    EXPECT_EQ(c[0].call_type, 2);
    EXPECT_EQ(c[0].call_id, 16777215u);
    EXPECT_EQ(c[0].entry_number, 1);
    EXPECT_EQ(FieldText(c[1].name), u"Group 1");
    EXPECT_EQ(c[1].call_type, 1);
    EXPECT_EQ(c[1].call_id, 1u);
    EXPECT_EQ(c[1].entry_number, 2);
    EXPECT_EQ(m_config->m_DigitalContactIndex[0], 1);
    EXPECT_EQ(m_config->m_DigitalContactIndex[1], 2);
    for (int slot = 2; slot < 512; ++slot) {
        ASSERT_EQ(c[slot].entry_number, 0xFFFF) << slot;
        ASSERT_EQ(m_config->m_DigitalContactIndex[slot], 0xFFFF) << slot;
    }

    // Changing the protocol does not touch contacts already filled in, so the defaults are set
    // again. The pointer c stays valid because the array is part of the configuration object.
    m_config->m_DigitalSignalling.digitalProtocol = 1;
    m_config->SetDefaultDigitalContacts();
    EXPECT_EQ(FieldText(c[1].name), u"80020900");
    EXPECT_EQ(c[1].call_id, 80020900u);
    EXPECT_EQ(c[1].call_type, 1);
}

TEST_F(ContactsTest, WriterStoresEverySlotAndTheBitmap)
{
    DIGITAL_CONTACT_DATA* c = m_config->m_DigitalContacts;
    // Sets each entry_number to 0xFFFF, the mark of a free slot, and removes the two default
    // contacts. The fill also remains behind short names and shows up in the expected record of
    // child 5.
    std::memset(c, 0xFF, sizeof m_config->m_DigitalContacts);
    const char16_t full[] = u"ABCDEFGHIJKLMNOP";
    std::memcpy(c[0].name, full, sizeof c[0].name);  // 16 characters and the end mark
    c[0].call_id = 0x00ABCDEF;
    c[0].call_type = 0;
    c[0].entry_number = 1;
    // Eight bytes are the three letters and the end mark; the rest of the name keeps its 0xFF
    // fill.
    std::memcpy(c[4].name, u"Zed", 8);
    c[4].call_id = 16777215;
    c[4].call_type = 2;
    c[4].entry_number = 5;
    c[511] = c[4];
    c[511].entry_number = 512;
    c[7] = c[4];
    c[7].entry_number = 0;  // no valid number: stored as free

    CTreeFile image = Written(*m_config);
    const std::uint32_t list = TreeFileFindNode(&image, "/8/1");
    ASSERT_NE(list, 0u);
    EXPECT_EQ(TreeNodeHeaderFromBytes(image.Bytes().data() + list).childCount, 512);

    // The walk accepts nodes in any state, so ids collects the cleared children of free slots as
    // well, while written collects those whose data is valid. A cleared child keeps its length of
    // 40 and reads as zeros.
    std::vector<std::uint16_t> ids;
    std::vector<std::uint16_t> written;
    for (std::uint32_t child = TreeFileFirstChild(&image, list, kTreeStateAny); child != 0;
         child = TreeFileNextSibling(&image, child, kTreeStateAny)) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + child);
        ids.push_back(header.id);
        EXPECT_EQ(header.length, 40u);
        std::vector<std::uint8_t> data(40);
        ASSERT_EQ(TreeFileReadNodeData(&image, child, data.data(), data.size()), 40);
        if (header.flags & kTreeNodeDataValid)
            written.push_back(header.id);
        else
            EXPECT_EQ(data, std::vector<std::uint8_t>(40, 0)) << "cleared child " << header.id;
        if (header.id == 1) {
            std::vector<std::uint8_t> expected = ContactRecord(u"ABCDEFGHIJKLMNOP", 0x00ABCDEF, 0, 1);
            EXPECT_EQ(data, expected);
        }
        if (header.id == 5) {
            // Bytes 8 to 31 are name fill. The next three 0xFF and the 0x00 are call ID 16777215
            // (0x00FFFFFF), followed by type 2, the unused byte 37 and entry 5.
            const std::vector<std::uint8_t> expected = {
                'Z', 0, 'e', 0, 'd', 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                0xFF, 0xFF, 0xFF, 0x00, 2, 0xFF, 5, 0};
            EXPECT_EQ(data, expected);
        }
    }
    ASSERT_EQ(ids.size(), 512u);
    for (std::size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(ids[i], i + 1);
    EXPECT_EQ(written, (std::vector<std::uint16_t>{1, 5, 512}));

    const std::uint32_t mapNode = TreeFileFindNode(&image, "/8/11");
    ASSERT_NE(mapNode, 0u);
    std::vector<std::uint8_t> map(64);
    ASSERT_EQ(TreeFileReadNodeData(&image, mapNode, map.data(), map.size()), 64);
    std::vector<std::uint8_t> expectedMap(64, 0);
    // Entry n has bit (n - 1) % 8 of byte (n - 1) / 8. Entries 1 and 5 give 0x01 | 0x10 = 0x11,
    // and entry 512 gives bit 7 of byte 63. Slot 7, stored as free, would have turned byte 0 into
    // 0x91.
    expectedMap[0] = 0x11;
    expectedMap[63] = 0x80;
    EXPECT_EQ(map, expectedMap);
}

TEST_F(ContactsTest, ReaderPlacesContactsByEntryNumber)
{
    // The records come in the order 5, 2 and as children 1 and 2, yet must land in slots 4 and 1,
    // which is entry number minus one.
    ASSERT_TRUE(Read({ContactRecord(u"Five", 55, 1, 5), ContactRecord(u"ABCDEFGHIJKLMNOP", 22, 0, 2)}));
    const DIGITAL_CONTACT_DATA* c = m_config->m_DigitalContacts;
    EXPECT_EQ(c[4].entry_number, 5);
    EXPECT_EQ(FieldText(c[4].name), u"Five");
    EXPECT_EQ(c[4].call_id, 55u);
    EXPECT_EQ(c[4].call_type, 1);
    EXPECT_EQ(c[1].entry_number, 2);
    EXPECT_EQ(FieldText(c[1].name), u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(c[1].name[16], 0);  // end mark after 16 characters
    EXPECT_EQ(c[1].call_id, 22u);
    EXPECT_EQ(c[0].entry_number, 0xFFFF);  // the defaults are gone
}

TEST_F(ContactsTest, ReaderFailures)
{
    // Entry 600: the load fails; what was read before stays.
    EXPECT_FALSE(Read({ContactRecord(u"Kept", 9, 1, 3), ContactRecord(u"Bad", 1, 1, 600)}));
    EXPECT_EQ(m_config->m_DigitalContacts[2].entry_number, 3);
    EXPECT_EQ(FieldText(m_config->m_DigitalContacts[2].name), u"Kept");

    EXPECT_FALSE(Read({ContactRecord(u"Zero", 1, 1, 0)}));
    // One byte short, the record lacks the high byte of its entry number. The reader must refuse
    // it, although the number 1 would fit in the low byte.
    std::vector<std::uint8_t> shortRecord = ContactRecord(u"Short", 1, 1, 1);
    shortRecord.resize(39);
    EXPECT_FALSE(Read({shortRecord}));

    // A list whose children are all cleared.
    ImageBuilder builder;
    // A list that exists but holds no valid contact is a failure, unlike a missing list, which
    // gives the defaults. Read() adds children with data, so this image is built by hand.
    const std::uint32_t list = builder.Group(builder.Group(builder.Root(), 8), 1, 512);
    const std::uint32_t child = TreeFileCreateNode(&builder.Image(), list, kTreeModeChild, 1, 40, 0);
    ASSERT_EQ(TreeFileClearNode(&builder.Image(), child), 0);
    m_config->m_pFile = &builder.Image();
    EXPECT_FALSE(m_config->ReadDigitalContacts());

    // No /8/1 at all: the defaults.
    ImageBuilder empty;
    m_config->m_pFile = &empty.Image();
    // Zeroed first so that the values checked below, 2 and 0xFFFF, can come only from the reader.
    std::memset(m_config->m_DigitalContacts, 0, sizeof m_config->m_DigitalContacts);
    EXPECT_TRUE(m_config->ReadDigitalContacts());
    EXPECT_EQ(m_config->m_DigitalContacts[1].entry_number, 2);
    EXPECT_EQ(m_config->m_DigitalContacts[2].entry_number, 0xFFFF);
    m_config->m_pFile = nullptr;
}

// The index is not part of the /8/1 records; it is already in memory when the reader checks it. A
// valid one holds 1 to the contact count once each on used slots and 0xFFFF on free ones. Anything
// else is renumbered in slot order.
TEST_F(ContactsTest, IndexRepair)
{
    // Six contacts in slots 0, 1, 2, 5, 6, 7.
    const int slots[] = {0, 1, 2, 5, 6, 7};
    std::vector<std::vector<std::uint8_t>> records;
    for (int slot : slots)
        records.push_back(ContactRecord(u"C", 100, 1, static_cast<std::uint16_t>(slot + 1)));

    constexpr std::uint16_t F = 0xFFFF;
    using Index = std::vector<std::uint16_t>;  // slots 0..7
    const Index renumbered = {1, 2, 3, F, F, 4, 5, 6};
    struct Case
    {
        const char* what;
        int version;
        Index index;
        Index expected;
    };
    // A valid order that differs from slot order; otherwise keeping it and renumbering it would
    // look the same.
    const Index valid = {3, 1, 2, F, F, 6, 4, 5};
    const Case cases[] = {
        {"valid order kept", 169, valid, valid},
        {"valid order below 169", 168, valid, renumbered},
        {"value twice", 253, {1, 1, 2, F, F, 3, 4, 5}, renumbered},
        {"value above the count", 253, {1, 2, 3, F, F, 4, 5, 7}, renumbered},
        {"value on a free slot", 253, {1, 2, 3, 4, F, 5, 6, F}, renumbered},
        {"contact without a value", 253, {1, 2, 3, F, F, 4, 5, F}, renumbered},
        {"value 0 on a contact", 253, {1, 2, 3, F, F, 4, 5, 0}, renumbered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_nFileFormatVersion = c.version;
        std::memset(m_config->m_DigitalContactIndex, 0xFF, sizeof m_config->m_DigitalContactIndex);
        // Has to be in place before Read(), which repairs this array.
        std::copy(c.index.begin(), c.index.end(), m_config->m_DigitalContactIndex);
        m_config->m_DigitalContactIndex[300] = F;
        ASSERT_TRUE(Read(records));
        const Index actual(m_config->m_DigitalContactIndex, m_config->m_DigitalContactIndex + 8);
        EXPECT_EQ(actual, c.expected);
        for (int slot = 8; slot < 512; ++slot)
            ASSERT_EQ(m_config->m_DigitalContactIndex[slot], F) << slot;
    }
}

// The repair needs three things together: protocol 1, version 226 or older, and one of the
// affected models. The last four cases each miss one of them and must stay as loaded.
TEST_F(ContactsTest, OldPdtFileOfAModelWithoutPdtFallsBackToDmr)
{
    struct Case
    {
        const char16_t* model;
        int version;
        int protocol;
        bool repaired;
    };
    const Case cases[] = {
        {u"QV005", 226, 1, true},  {u"QV445", 155, 1, true},   {u"QV005", 227, 1, false},
        {u"QV065", 226, 1, false}, {u"QL665(E)", 200, 1, false}, {u"QV005", 226, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        g_strRadioModel = c.model;
        g_nFileFormatVersion = c.version;
        m_config->SetDefaultDigitalSignalling(c.protocol);
        // A value other than the default 1, so a reset of the signalling block can be seen.
        m_config->m_DigitalSignalling.radioId = 4711;
        ASSERT_TRUE(Read({ContactRecord(u"Mine", 5, 1, 9)}));
        EXPECT_EQ(m_config->m_DigitalSignalling.digitalProtocol, c.repaired ? 0 : c.protocol);
        EXPECT_EQ(m_config->m_DigitalSignalling.radioId, c.repaired ? 1u : 4711u);
        // The repair also replaces the contacts just read: slot 8 becomes free and slot 1 holds
        // the default group. Without it the list has entry 9 alone, and slot 1 is empty.
        EXPECT_EQ(m_config->m_DigitalContacts[8].entry_number, c.repaired ? 0xFFFF : 9);
        EXPECT_EQ(FieldText(m_config->m_DigitalContacts[1].name), c.repaired ? u"Group 1" : u"");
    }
}

TEST_F(ContactsTest, SaveLoadSaveIsByteIdentical)
{
    DIGITAL_CONTACT_DATA* c = m_config->m_DigitalContacts;
    for (int slot : {5, 100, 511}) {
        c[slot] = c[1];
        c[slot].entry_number = static_cast<std::uint16_t>(slot + 1);
        c[slot].call_id = static_cast<std::uint32_t>(slot * 1000);
        std::memcpy(c[slot].name, u"NameWithSixteen!", sizeof c[slot].name);  // with its end mark
    }
    CTreeFile first = Written(*m_config);

    // A new object without defaults, so its contacts can only come from the image. Comparing
    // memory as well as bytes also covers free slots and the fill behind names.
    std::unique_ptr<CMachineData> loaded(new CMachineData);
    loaded->m_pFile = &first;
    ASSERT_TRUE(loaded->ReadDigitalContacts());
    loaded->m_pFile = nullptr;
    CTreeFile second = Written(*loaded);
    EXPECT_EQ(first.Bytes(), second.Bytes());
    EXPECT_EQ(std::memcmp(loaded->m_DigitalContacts, m_config->m_DigitalContacts,
                          sizeof m_config->m_DigitalContacts),
              0);
}

TEST_F(ContactsTest, WholeFileCarriesTheContacts)
{
    m_config->SetDefaults();
    DIGITAL_CONTACT_DATA& extra = m_config->m_DigitalContacts[20];
    extra = m_config->m_DigitalContacts[1];
    extra.entry_number = 21;
    extra.call_id = 321;
    CTreeFile image;
    ASSERT_TRUE(m_config->SaveImage(image));
    EXPECT_NE(TreeFileFindNode(&image, "/8/11"), 0u);

    // Loading into a second object proves the contacts travel through the image. Slot 2 must come
    // back free beside the filled slots.
    std::unique_ptr<CMachineData> loaded(new CMachineData);
    ASSERT_TRUE(loaded->LoadImage(image));
    EXPECT_EQ(loaded->m_DigitalContacts[20].call_id, 321u);
    EXPECT_EQ(loaded->m_DigitalContacts[0].call_id, 16777215u);
    EXPECT_EQ(loaded->m_DigitalContacts[2].entry_number, 0xFFFF);
}

} // namespace
