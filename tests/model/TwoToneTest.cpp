// 2-tone sections: contacts /5/2 with bitmap /5/3 and the display index,
// systems /5/1, decode entries /5/4; their defaults, file records, loader
// repairs and version threshold, and the gates of the /5 node.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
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

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;



// The 32 name bytes of a file record: the text, an end mark, then 0xFFFF
// units (the memory field as the defaults and the loader leave it).
Bytes NameBytes(std::u16string_view text)
{
    // Filling with 0xFF first means the units after the end mark need no code of their own. Each
    // unit is then stored low byte first, so u"C" becomes 43 00, the end mark 00 00 and 28 bytes
    // of FF.
    Bytes bytes(32, 0xFF);
    for (std::size_t i = 0; i < text.size() && i < 16; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    // A name of 16 units fills the field and gets no end mark. Without this condition the two
    // zeros would go to bytes 32 and 33, past the end of the vector.
    if (text.size() < 16)
        bytes[2 * text.size()] = bytes[2 * text.size() + 1] = 0;
    return bytes;
}


// Builds the 40 bytes of a contact: name at 0, the tones at 32 and 34, the bit byte at 36, the
// system at 37 and the number at 38. Words are stored low byte first. The cases that patch a
// record by offset depend on this layout.
Bytes ContactRecord(std::u16string_view name, std::uint16_t tone1, std::uint16_t tone2, std::uint8_t bits,
                    std::uint8_t system, std::uint16_t number)
{
    return Concat({NameBytes(name),
                   {static_cast<std::uint8_t>(tone1), static_cast<std::uint8_t>(tone1 >> 8),
                    static_cast<std::uint8_t>(tone2), static_cast<std::uint8_t>(tone2 >> 8), bits, system,
                    static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)}});
}

// Builds the 44 bytes of a system. The callers pass six settings, which take bytes 32 to 37, so
// the mode lands at 38, the flags at 39, the number at 40 and three 0xFF bytes at the end. Fewer
// or more settings would shift the bytes behind them.
Bytes SystemRecord(std::u16string_view name, Bytes settings, std::uint8_t mode, std::uint8_t flags,
                   std::uint8_t number)
{
    settings.push_back(mode);
    settings.push_back(flags);
    settings.push_back(number);
    settings.insert(settings.end(), {0xFF, 0xFF, 0xFF});
    return Concat({NameBytes(name), settings});
}

// Header fields of the node at path.
TREE_NODE_HEADER_DATA Header(CTreeFile& image, const char* path)
{
    // Offset 0 stands for a node that was not found. The helper then records a failure and returns
    // a zeroed header, so the test goes on without reading a header from the start of the image.
    const std::uint32_t node = TreeFileFindNode(&image, path);
    EXPECT_NE(node, 0u) << path;
    return node == 0 ? TREE_NODE_HEADER_DATA{} : TreeNodeHeaderFromBytes(image.Bytes().data() + node);
}


// Gives each test a fresh configuration holding the defaults, and runs a single section's writer
// or loader on a small image that has just the /5 node. The tests can so check one section without
// a whole save or load.
class TwoToneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelectRadio({u"QV005", 0x04, 4, 0, 400.0, 470.0});
        g_nFileFormatVersion = 253;
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaults();
        // Set again after SetDefaults, so that the tests start at 253 whatever that call does to
        // the global. Loaders that branch on the version depend on it.
        g_nFileFormatVersion = 253;
    }

    // /5 with what one writer writes under it.
    CTreeFile Written(bool (CMachineData::*writer)(std::uint32_t))
    {
        ImageBuilder builder;
        // The last argument is the child count put in the header. It stays at 4 even though one
        // writer adds fewer children, so tests look at the child ids here and not at the count of
        // /5.
        const std::uint32_t group = builder.Group(builder.Root(), 5, 4);
        m_config->m_pFile = &builder.Image();
        EXPECT_TRUE((m_config.get()->*writer)(group));
        // The image belongs to the builder, which ends with this function. The pointer is dropped
        // here so that the configuration does not keep the address of a dead object.
        m_config->m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Runs a loader on an image whose list node /5/<listId> holds the given
    // children (ids 1, 2, 3 ...); no list node for a null `children`.
    bool Read(bool (CMachineData::*loader)(), std::uint16_t listId, const std::vector<Bytes>* children)
    {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Root(), 5, 4);
        // A null pointer and an empty vector are different cases: the first leaves the list node
        // out, the second writes a list node with no children. Loaders are tested on both.
        if (children != nullptr) {
            const std::uint32_t list = builder.Group(group, listId, static_cast<std::uint16_t>(children->size()));
            std::uint16_t id = 0;
            for (const Bytes& record : *children)
                builder.Data(list, ++id, record);
        }
        m_config->m_pFile = &builder.Image();
        // The result is kept in a variable so that m_pFile can be reset before returning, whether
        // the loader succeeded or not.
        const bool ok = (m_config.get()->*loader)();
        m_config->m_pFile = nullptr;
        return ok;
    }

    void ClearContacts()
    {
        // With all bytes 0xFF a contact number reads 0xFFFF, which is outside 1 to 512, so each
        // slot counts as free. The display index is a separate table and is not touched.
        std::memset(m_config->m_TwoToneContacts, 0xFF, sizeof m_config->m_TwoToneContacts);
    }

    // Declared first, so it is constructed before the configuration and destroyed after it.
    ConfigGlobalsGuard m_guard;
    LanguageFolder m_folder{};
    std::unique_ptr<CMachineData> m_config;
};

TEST_F(TwoToneTest, DefaultsHoldOneRecordEach)
{
    const CMachineData& c = *m_config;
    const TWO_TONE_CONTACT_DATA& contact = c.m_TwoToneContacts[0];
    EXPECT_EQ(FieldText(contact.name), u"Call 1");
    EXPECT_EQ(contact.toneFrequency1, 5000);
    EXPECT_EQ(contact.toneFrequency2, 10000);
    EXPECT_EQ(contact.toneMode, 0);
    EXPECT_EQ(contact.optionFlag, 0);
    EXPECT_EQ(contact.systemNumber, 1);
    EXPECT_EQ(contact.contactNumber, 1);
    EXPECT_EQ(c.m_TwoToneContactIndex[0], 1);

    const TWO_TONE_SYSTEM_DATA& system = c.m_TwoToneSystems[0];
    EXPECT_EQ(FieldText(system.name), u"System 1");
    // Twelve bytes are compared in one go from setting1 on, so the check covers the order of the
    // fields in memory as well as their values. Moving a field in the structure can make it fail.
    const std::uint8_t expectedSystem[] = {5, 10, 30, 50, 10, 10, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(&system.setting1, expectedSystem, sizeof expectedSystem), 0);

    const TWO_TONE_DECODE_DATA& entry = c.m_TwoToneDecode[0];
    EXPECT_EQ(entry.toneFrequency1, 5000);
    EXPECT_EQ(entry.toneFrequency2, 10000);
    const std::uint8_t expectedDecode[] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0xFF};
    EXPECT_EQ(std::memcmp(&entry.listChoice, expectedDecode, sizeof expectedDecode), 0);

    TWO_TONE_CONTACT_DATA freeContact;
    std::memset(&freeContact, 0xFF, sizeof freeContact);
    // ASSERT ends the test at the first wrong slot; with EXPECT one mistake could give hundreds of
    // messages.
    for (int slot = 1; slot < 512; ++slot) {
        ASSERT_TRUE(SameBytes(c.m_TwoToneContacts[slot], freeContact)) << slot;
        ASSERT_EQ(c.m_TwoToneContactIndex[slot], 0xFFFF) << slot;
    }
    // Systems and decode entries mark an empty slot by a nonzero unusedFlag, while a contact is
    // free when its number is out of range.
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(c.m_TwoToneSystems[k].unusedFlag, 0xFF) << k;
    for (int k = 1; k < 16; ++k)
        EXPECT_EQ(c.m_TwoToneDecode[k].unusedFlag, 0xFF) << k;
}

TEST_F(TwoToneTest, ContactWriterStoresContactsInUseAndTheirBitmap)
{
    ClearContacts();
    TWO_TONE_CONTACT_DATA* contacts = m_config->m_TwoToneContacts;
    // The first tone depends on the slot, 3000 for slot 0 and 3511 for slot 511, so a record taken
    // from the wrong slot shows up in the comparison.
    auto make = [&](int slot, std::u16string_view name, std::uint16_t number) {
        TWO_TONE_CONTACT_DATA& c = contacts[slot];
        SetField(c.name, name);
        c.toneFrequency1 = static_cast<std::uint16_t>(3000 + slot);
        c.toneFrequency2 = 31060;
        c.toneMode = 1;
        c.optionFlag = 0;
        c.systemNumber = 7;
        c.contactNumber = number;
    };
    make(0, u"Alpha", 1);
    make(4, u"ABCDEFGHIJKLMNOP", 5);
    contacts[4].toneMode = 0;
    contacts[4].optionFlag = 1;
    make(511, u"Last", 512);
    make(9, u"Zero", 0);      // not in use
    make(10, u"Over", 513);   // not in use

    CTreeFile image = Written(&CMachineData::WriteTwoToneContacts);
    EXPECT_EQ(ChildIds(image, "/5"), (std::vector<std::uint16_t>{2, 3}));
    const TREE_NODE_HEADER_DATA list = Header(image, "/5/2");
    EXPECT_EQ(list.childCount, 3);
    EXPECT_EQ(list.length, 0u);
    // Child ids count the records written and say nothing about the slot: slot 511 is child 3. The
    // slot can only be recovered from the contact number inside the record.
    EXPECT_EQ(ChildIds(image, "/5/2"), (std::vector<std::uint16_t>{1, 2, 3}));

    const auto records = ChildData(image, "/5/2");
    ASSERT_EQ(records.size(), 3u);
    // 3000 = 0x0BB8, 31060 = 0x7954; bit 0 tone mode, bit 1 option, the rest 1.
    EXPECT_EQ(records[0], ContactRecord(u"Alpha", 3000, 31060, 0xFD, 7, 1));
    // Tone mode 0 clears bit 0 and the option sets bit 1, which with the six unused bits at 1
    // gives 1111 1110, or 0xFE. The 16-unit name fills its field with no end mark.
    EXPECT_EQ(records[1], ContactRecord(u"ABCDEFGHIJKLMNOP", 3004, 31060, 0xFE, 7, 5));
    EXPECT_EQ(records[2], ContactRecord(u"Last", 3511, 31060, 0xFD, 7, 512));
    // 512 is 0x0200, so the low byte is 0 and the high byte 2. Looking at the raw bytes checks the
    // order without relying on ContactRecord.
    EXPECT_EQ(records[2][38], 0x00);
    EXPECT_EQ(records[2][39], 0x02);

    // One bit per slot, 512 in 64 bytes: slot s is bit s % 8 of byte s / 8. Slot 511 gives byte
    // 63, bit 7. Slots 9 and 10 would show in byte 1, which has to stay 0.
    Bytes bitmap(64, 0);
    bitmap[0] = 0x11;   // slots 0 and 4
    bitmap[63] = 0x80;  // slot 511
    EXPECT_EQ(NodeData(image, "/5/3"), bitmap);
    EXPECT_EQ(Header(image, "/5/3").flags & kTreeNodeDataValid, kTreeNodeDataValid);
}

TEST_F(TwoToneTest, DefaultContactRecordOnFile)
{
    CTreeFile image = Written(&CMachineData::WriteTwoToneContacts);
    const auto records = ChildData(image, "/5/2");
    ASSERT_EQ(records.size(), 1u);
    // 5000 = 0x1388, 10000 = 0x2710.
    const Bytes expected = Concat({{'C', 0, 'a', 0, 'l', 0, 'l', 0, ' ', 0, '1', 0, 0, 0},
                                   Bytes(18, 0xFF),
                                   {0x88, 0x13, 0x10, 0x27, 0xFC, 0x01, 0x01, 0x00}});
    // Spelled out byte by byte so that a mistake in ContactRecord cannot hide one in the writer.
    // Six letters and the end mark take 14 bytes, and 18 bytes of 0xFF complete the 32 of the
    // name.
    EXPECT_EQ(records[0], expected);
}

TEST_F(TwoToneTest, SystemWriterPacksTheFlagsAndClearsFlag2)
{
    TWO_TONE_SYSTEM_DATA* systems = m_config->m_TwoToneSystems;
    // Starting from a copy of the default system gives the new slot an unusedFlag of 0. Without
    // that the writer would skip it.
    systems[2] = systems[0];
    SetField(systems[2].name, u"Third");
    systems[2].setting1 = 50;
    systems[2].setting2 = 40;
    systems[2].setting3 = 5;
    systems[2].setting4 = 100;
    systems[2].setting5 = 20;
    systems[2].setting6 = 255;
    systems[2].listChoice = 3;
    systems[2].optionFlag1 = 1;
    systems[2].optionFlag2 = 1;
    systems[2].optionFlag3 = 1;
    systems[2].systemNumber = 3;
    systems[5] = systems[2];
    systems[5].unusedFlag = 1;  // empty

    CTreeFile image = Written(&CMachineData::WriteTwoToneSystems);
    EXPECT_EQ(Header(image, "/5/1").childCount, 2);
    const auto records = ChildData(image, "/5/1");
    ASSERT_EQ(records.size(), 2u);
    // Byte 38: mode in bits 0-1; byte 39: flag 1 bit 0, bit 1 always 0, flag 3 bit 2.
    EXPECT_EQ(records[0], SystemRecord(u"System 1", {5, 10, 30, 50, 10, 10}, 0xFD, 0xF8, 1));
    // Mode 3 fills bits 0 and 1, giving 0xFF. In the flag byte the five upper bits are 0xF8, flag
    // 1 adds 1 and flag 3 adds 4, which makes 0xFD; flag 2 was on in memory but its bit stays 0.
    EXPECT_EQ(records[1], SystemRecord(u"Third", {50, 40, 5, 100, 20, 255}, 0xFF, 0xFD, 3));
    // The writer clears flag 2 in the configuration too, not just in the record. Saving therefore
    // changes the object in memory, but only for the systems it writes.
    EXPECT_EQ(systems[0].optionFlag2, 0);
    EXPECT_EQ(systems[2].optionFlag2, 0);
    EXPECT_EQ(systems[5].optionFlag2, 1);  // not written, not touched

    // Reading it back: flag 2 off, everything else as it was.
    TWO_TONE_SYSTEM_DATA third = systems[2];
    m_config->m_pFile = &image;
    ASSERT_TRUE(m_config->ReadTwoToneSystems());
    m_config->m_pFile = nullptr;
    // The copy was taken after the write, when flag 2 was already 0. A copy from before it would
    // differ from what is loaded.
    EXPECT_TRUE(SameBytes(systems[2], third));
    EXPECT_EQ(systems[2].optionFlag1, 1);
    EXPECT_EQ(systems[2].optionFlag2, 0);
    EXPECT_EQ(systems[2].optionFlag3, 1);
    // The slot held 1 before the load and is not in the file, so 0xFF shows that the loader
    // empties the table before it places the records.
    EXPECT_EQ(systems[5].unusedFlag, 0xFF);
}

TEST_F(TwoToneTest, SystemSavedWithFlag2OnLoadsWithItOff)
{
    // Goes through the full save and load instead of the single writer and loader, so the clearing
    // is also checked on the path a whole image takes.
    m_config->m_TwoToneSystems[0].optionFlag2 = 1;
    CTreeFile image;
    ASSERT_TRUE(m_config->SaveImage(image));
    auto loadedPtr = std::make_unique<CMachineData>();
    CMachineData& loaded = *loadedPtr;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.m_TwoToneSystems[0].optionFlag2, 0);
    EXPECT_EQ(FieldText(loaded.m_TwoToneSystems[0].name), u"System 1");
}

TEST_F(TwoToneTest, DecodeWriterPacksTheBitsAndLeavesTheListDataUnwritten)
{
    TWO_TONE_DECODE_DATA* entries = m_config->m_TwoToneDecode;
    TWO_TONE_DECODE_DATA& e = entries[15];
    // Copied from the default entry so that fields not set below, unusedFlag among them, hold
    // valid values. Slot 15 is the last, and its entry number has to be 16 for the loader to put
    // it back there.
    e = entries[0];
    e.toneFrequency1 = 0x0B45;
    e.toneFrequency2 = 0x7954;
    e.listChoice = 1;
    e.toneMode = 1;
    e.optionFlag1 = 1;
    e.optionFlag2 = 0;
    e.optionFlag3 = 1;
    e.optionFlag4 = 0;
    e.optionFlag5 = 1;
    e.alertTone = 8;
    e.scaledSetting = 200;
    e.entryNumber = 16;

    CTreeFile image = Written(&CMachineData::WriteTwoToneDecode);
    const TREE_NODE_HEADER_DATA list = Header(image, "/5/4");
    // Unlike the contact list, whose length is 0, this list node has eight data bytes of its own.
    // They are zero and the valid flag is off, so the space is there without being marked as
    // holding data.
    EXPECT_EQ(list.length, 8u);
    EXPECT_EQ(list.childCount, 2);
    EXPECT_EQ(list.flags & kTreeNodeDataValid, 0);
    EXPECT_EQ(NodeData(image, "/5/4"), Bytes(8, 0));
    const auto records = ChildData(image, "/5/4");
    ASSERT_EQ(records.size(), 2u);
    // The default entry packs list choice 2 into bits 0 and 1 of byte 4 and leaves the other bits
    // 0. Byte 5 holds the alert tone in its low half with the high half at 1s, so tone 0 gives
    // 0xF0 and tone 8 gives 0xF8.
    EXPECT_EQ(records[0], (Bytes{0x88, 0x13, 0x10, 0x27, 0x02, 0xF0, 0x00, 0x01}));
    // Byte 4: mode 01, format 1, flags 1 0 1 0 1 -> 1010 1101.
    EXPECT_EQ(records[1], (Bytes{0x45, 0x0B, 0x54, 0x79, 0xAD, 0xF8, 200, 16}));

    TWO_TONE_DECODE_DATA before = e;
    m_config->m_pFile = &image;
    ASSERT_TRUE(m_config->ReadTwoToneDecode());
    m_config->m_pFile = nullptr;
    EXPECT_TRUE(SameBytes(entries[15], before));
}

TEST_F(TwoToneTest, LoadersRejectShortRecordsAndNumbersOutsideTheTable)
{
    // These three records load without error. Each failing case below changes one thing in one of
    // them, so a refusal can only come from that change.
    const Bytes contact = ContactRecord(u"C", 5000, 10000, 0xFC, 1, 1);
    const Bytes system = SystemRecord(u"S", {5, 10, 30, 50, 10, 10}, 0xFD, 0xF8, 1);
    const Bytes decode = {0x88, 0x13, 0x10, 0x27, 0x02, 0xF0, 0x00, 0x01};
    // The helpers take the record by value and return the changed copy, so the base records stay
    // intact for the other cases.
    auto withWord = [](Bytes record, std::size_t at, std::uint16_t value) {
        record[at] = static_cast<std::uint8_t>(value);
        record[at + 1] = static_cast<std::uint8_t>(value >> 8);
        return record;
    };
    auto withByte = [](Bytes record, std::size_t at, std::uint8_t value) {
        record[at] = value;
        return record;
    };
    // For a system the byte removed is just filler behind the number. That case is refused all the
    // same, so the loader goes by the record length and not by whether the fields it uses are
    // there.
    auto cut = [](Bytes record) {
        record.pop_back();
        return record;
    };
    // In the case of contact 0 a good record comes first: a single bad record makes the whole
    // loader fail, even after others were accepted. The limits are tried on both sides, such as 8
    // and 9 for systems.
    struct
    {
        const char* what;
        bool (CMachineData::*loader)();
        std::uint16_t listId;
        std::vector<Bytes> children;
        bool ok;
    } cases[] = {
        {"contact 1", &CMachineData::ReadTwoToneContacts, 2, {contact}, true},
        {"contact 512", &CMachineData::ReadTwoToneContacts, 2, {withWord(contact, 38, 512)}, true},
        {"contact 0", &CMachineData::ReadTwoToneContacts, 2, {contact, withWord(contact, 38, 0)}, false},
        {"contact 513", &CMachineData::ReadTwoToneContacts, 2, {withWord(contact, 38, 513)}, false},
        {"contact of 39 bytes", &CMachineData::ReadTwoToneContacts, 2, {cut(contact)}, false},
        {"system 8", &CMachineData::ReadTwoToneSystems, 1, {withByte(system, 40, 8)}, true},
        {"system 0", &CMachineData::ReadTwoToneSystems, 1, {withByte(system, 40, 0)}, false},
        {"system 9", &CMachineData::ReadTwoToneSystems, 1, {withByte(system, 40, 9)}, false},
        {"system of 43 bytes", &CMachineData::ReadTwoToneSystems, 1, {cut(system)}, false},
        {"decode 16", &CMachineData::ReadTwoToneDecode, 4, {withByte(decode, 7, 16)}, true},
        {"decode 0", &CMachineData::ReadTwoToneDecode, 4, {withByte(decode, 7, 0)}, false},
        {"decode 17", &CMachineData::ReadTwoToneDecode, 4, {withByte(decode, 7, 17)}, false},
        {"decode of 7 bytes", &CMachineData::ReadTwoToneDecode, 4, {cut(decode)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A loader may have filled part of a table before it failed, so each case starts again
        // from the defaults and the current version.
        m_config->SetDefaults();
        g_nFileFormatVersion = 253;
        EXPECT_EQ(Read(c.loader, c.listId, &c.children), c.ok);
    }
}

TEST_F(TwoToneTest, MissingOrEmptySectionsGiveTheDefaults)
{
    // Byte 4 is 1111 1001: list choice 1, tone mode 0 and all five flags on. The low half of byte
    // 5 gives alert tone 3, and entry number 2 selects slot 1.
    const Bytes decode = {0x34, 0x12, 0x78, 0x56, 0xF9, 0xF3, 0x00, 0x02};
    const std::vector<Bytes> none;
    const std::vector<Bytes> oneDecode = {decode};

    // The state a load starts from: every table edited away from its defaults.
    auto scramble = [this] {
        // Each table is filled with values that differ from its defaults. A loader that left its
        // table alone would then fail the comparison, where an untouched default table would pass
        // unnoticed.
        ClearContacts();
        m_config->m_TwoToneContacts[3].contactNumber = 4;
        std::memset(m_config->m_TwoToneContactIndex, 0x22, sizeof m_config->m_TwoToneContactIndex);
        std::memset(m_config->m_TwoToneSystems, 0x33, sizeof m_config->m_TwoToneSystems);
        std::memset(m_config->m_TwoToneDecode, 0x44, sizeof m_config->m_TwoToneDecode);
    };
    auto referencePtr = std::make_unique<CMachineData>();
    CMachineData& reference = *referencePtr;
    reference.SetDefaults();
    auto contactsAreDefault = [&] {
        return SameBytes(m_config->m_TwoToneContacts, reference.m_TwoToneContacts)
            && SameBytes(m_config->m_TwoToneContactIndex, reference.m_TwoToneContactIndex);
    };
    auto systemsAreDefault = [&] { return SameBytes(m_config->m_TwoToneSystems, reference.m_TwoToneSystems); };
    auto decodeIsDefault = [&] { return SameBytes(m_config->m_TwoToneDecode, reference.m_TwoToneDecode); };

    // The sections differ when the list node exists but has no child: contacts and systems fall
    // back to the defaults, while the decode table keeps what it held. Decode entries are read
    // from version 165 on; at 164 even a valid record is ignored and the defaults are used.
    struct
    {
        const char* what;
        int version;
        bool (CMachineData::*loader)();
        std::uint16_t listId;
        const std::vector<Bytes>* children;
        std::function<void()> expect;
    } cases[] = {
        {"contacts missing", 253, &CMachineData::ReadTwoToneContacts, 2, nullptr,
         [&] { EXPECT_TRUE(contactsAreDefault()); }},
        {"contacts without a child", 253, &CMachineData::ReadTwoToneContacts, 2, &none,
         [&] { EXPECT_TRUE(contactsAreDefault()); }},
        {"systems missing", 253, &CMachineData::ReadTwoToneSystems, 1, nullptr,
         [&] { EXPECT_TRUE(systemsAreDefault()); }},
        {"systems without a child", 253, &CMachineData::ReadTwoToneSystems, 1, &none,
         [&] { EXPECT_TRUE(systemsAreDefault()); }},
        {"decode missing", 253, &CMachineData::ReadTwoToneDecode, 4, nullptr,
         [&] { EXPECT_TRUE(decodeIsDefault()); }},
        {"decode of version 164", 164, &CMachineData::ReadTwoToneDecode, 4, &oneDecode,
         [&] { EXPECT_TRUE(decodeIsDefault()); }},
        {"decode without a child keeps the table", 253, &CMachineData::ReadTwoToneDecode, 4, &none,
         [&] { EXPECT_EQ(m_config->m_TwoToneDecode[0].toneFrequency1, 0x4444); }},
        {"decode of version 165", 165, &CMachineData::ReadTwoToneDecode, 4, &oneDecode,
         [&] {
             const TWO_TONE_DECODE_DATA& e = m_config->m_TwoToneDecode[1];
             EXPECT_EQ(e.toneFrequency1, 0x1234);
             EXPECT_EQ(e.toneFrequency2, 0x5678);
             EXPECT_EQ(e.listChoice, 1);
             EXPECT_EQ(e.toneMode, 0);
             EXPECT_EQ(e.optionFlag1, 1);
             EXPECT_EQ(e.optionFlag5, 1);
             EXPECT_EQ(e.alertTone, 3);
             EXPECT_EQ(e.entryNumber, 2);
             EXPECT_EQ(e.unusedFlag, 0);
             // Slot 0 held 0x44 before the load. It is now empty and not the default entry: once a
             // record is read, the defaults are not mixed in.
             EXPECT_EQ(m_config->m_TwoToneDecode[0].unusedFlag, 0xFF);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scramble();
        g_nFileFormatVersion = c.version;
        // A missing or empty section is no error, so the loader has to return true in each of
        // these cases.
        ASSERT_TRUE(Read(c.loader, c.listId, c.children));
        c.expect();
    }
}

TEST_F(TwoToneTest, ContactLoaderRepairsTheDisplayIndex)
{
    const std::vector<Bytes> twoContacts = {ContactRecord(u"A", 5000, 10000, 0xFC, 1, 1),
                                            ContactRecord(u"B", 5000, 10000, 0xFC, 1, 2)};
    // With two contacts in use the index has to hold 1 and 2 once each, on their slots and on no
    // free slot. If so, their order is kept; otherwise it is numbered anew in slot order. Versions
    // up to 168 are renumbered even when the order is valid, as 2, 1 becoming 1, 2 shows.
    struct
    {
        const char* what;
        int version;
        std::uint16_t index0, index1, index7;
        std::uint16_t expected0, expected1;
    } cases[] = {
        {"positions 1, 2 kept", 169, 1, 2, 0xFFFF, 1, 2},
        {"positions 2, 1 kept", 169, 2, 1, 0xFFFF, 2, 1},
        {"a position twice", 169, 2, 2, 0xFFFF, 1, 2},
        {"a position above the count", 169, 3, 1, 0xFFFF, 1, 2},
        {"a position on a free slot", 169, 1, 2, 3, 1, 2},
        {"a position missing", 169, 1, 0xFFFF, 0xFFFF, 1, 2},
        {"version 168 always rebuilt", 168, 2, 1, 0xFFFF, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The image that Read builds holds nothing but /5, so the index has to be put in memory
        // before the loader runs and checks it against the contacts.
        std::memset(m_config->m_TwoToneContactIndex, 0xFF, sizeof m_config->m_TwoToneContactIndex);
        m_config->m_TwoToneContactIndex[0] = c.index0;
        m_config->m_TwoToneContactIndex[1] = c.index1;
        m_config->m_TwoToneContactIndex[7] = c.index7;
        g_nFileFormatVersion = c.version;
        ASSERT_TRUE(Read(&CMachineData::ReadTwoToneContacts, 2, &twoContacts));
        EXPECT_EQ(m_config->m_TwoToneContactIndex[0], c.expected0);
        EXPECT_EQ(m_config->m_TwoToneContactIndex[1], c.expected1);
        // Slot 7 has no contact, so its position must be gone after the load, also in the case
        // that sets it to 3.
        EXPECT_EQ(m_config->m_TwoToneContactIndex[7], 0xFFFF);
        EXPECT_EQ(FieldText(m_config->m_TwoToneContacts[1].name), u"B");
    }
}

TEST_F(TwoToneTest, LoadersReadNoMoreChildrenThanTheTableHolds)
{
    // One child more than the table holds, and that one could not be placed:
    // it is never read.
    std::vector<Bytes> contacts;
    for (std::uint16_t n = 1; n <= 512; ++n)
        contacts.push_back(ContactRecord(u"C", 5000, 10000, 0xFC, 1, n));
    // Number 0 makes the loader fail if it is read, so success here shows that it stopped after
    // 512 children.
    contacts.push_back(ContactRecord(u"X", 5000, 10000, 0xFC, 1, 0));
    ASSERT_TRUE(Read(&CMachineData::ReadTwoToneContacts, 2, &contacts));
    for (int slot = 0; slot < 512; ++slot)
        ASSERT_EQ(m_config->m_TwoToneContacts[slot].contactNumber, slot + 1) << slot;

    std::vector<Bytes> systems;
    // The ninth record gets number 0, which would be refused. The decode loop below does the same
    // with its seventeenth.
    for (std::uint8_t n = 1; n <= 9; ++n)
        systems.push_back(SystemRecord(u"S", {1, 2, 3, 4, 5, 6}, 0xFC, 0xF8, static_cast<std::uint8_t>(n <= 8 ? n : 0)));
    ASSERT_TRUE(Read(&CMachineData::ReadTwoToneSystems, 1, &systems));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(m_config->m_TwoToneSystems[k].unusedFlag, 0) << k;

    std::vector<Bytes> decode;
    for (std::uint8_t n = 1; n <= 17; ++n)
        decode.push_back({0x88, 0x13, 0x10, 0x27, 0x02, 0xF0, 0x00, static_cast<std::uint8_t>(n <= 16 ? n : 0)});
    ASSERT_TRUE(Read(&CMachineData::ReadTwoToneDecode, 4, &decode));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(m_config->m_TwoToneDecode[k].entryNumber, k + 1) << k;

    // What was read is what the next save writes.
    CTreeFile image = Written(&CMachineData::WriteTwoToneContacts);
    EXPECT_EQ(Header(image, "/5/2").childCount, 512);
    EXPECT_EQ(ChildData(image, "/5/2").size(), 512u);
}

TEST_F(TwoToneTest, SaveLoadSaveKeepsTheTwoToneBytes)
{
    CMachineData& c = *m_config;
    // Contacts in slots 1, 5 and 512, the display order reversed.
    ClearContacts();
    // The default index entry has to go as well; the three entries set below must be the only
    // positions for the loader to accept the order.
    std::memset(c.m_TwoToneContactIndex, 0xFF, sizeof c.m_TwoToneContactIndex);
    const int slots[] = {0, 4, 511};
    for (int i = 0; i < 3; ++i) {
        TWO_TONE_CONTACT_DATA& contact = c.m_TwoToneContacts[slots[i]];
        SetField(contact.name, i == 1 ? u"ABCDEFGHIJKLMNOP" : u"Contact");
        contact.toneFrequency1 = static_cast<std::uint16_t>(2885 + i);
        contact.toneFrequency2 = 31060;
        contact.toneMode = static_cast<std::uint8_t>(i & 1);
        contact.optionFlag = 1;
        contact.systemNumber = 2;
        contact.contactNumber = static_cast<std::uint16_t>(slots[i] + 1);
        // Slots 0, 4 and 511 get positions 3, 2 and 1. This is a valid order but not slot order,
        // so a loader that renumbered it would give 1, 2, 3 and fail the index comparison below.
        c.m_TwoToneContactIndex[slots[i]] = static_cast<std::uint16_t>(3 - i);
    }
    c.m_TwoToneSystems[7] = c.m_TwoToneSystems[0];
    // Records are placed by number, so a copied entry needs its slot plus one here. If it kept
    // number 1 it would not come back in slot 7.
    c.m_TwoToneSystems[7].systemNumber = 8;
    c.m_TwoToneSystems[7].optionFlag3 = 1;
    c.m_TwoToneDecode[4] = c.m_TwoToneDecode[0];
    c.m_TwoToneDecode[4].entryNumber = 5;
    c.m_TwoToneDecode[4].alertTone = 6;

    CTreeFile first;
    ASSERT_TRUE(c.SaveImage(first));
    // The /5 node: declared 4 children, written in the order 2, 3, 1, 4.
    EXPECT_EQ(Header(first, "/5").childCount, 4);
    EXPECT_EQ(ChildIds(first, "/5"), (std::vector<std::uint16_t>{2, 3, 1, 4}));

    auto loadedPtr = std::make_unique<CMachineData>();
    CMachineData& loaded = *loadedPtr;
    ASSERT_TRUE(loaded.LoadImage(first));
    EXPECT_TRUE(SameBytes(loaded.m_TwoToneContacts, c.m_TwoToneContacts));
    EXPECT_TRUE(SameBytes(loaded.m_TwoToneContactIndex, c.m_TwoToneContactIndex));
    EXPECT_TRUE(SameBytes(loaded.m_TwoToneSystems, c.m_TwoToneSystems));  // flag 2 cleared by the save
    EXPECT_TRUE(SameBytes(loaded.m_TwoToneDecode, c.m_TwoToneDecode));

    CTreeFile second;
    ASSERT_TRUE(loaded.SaveImage(second));
    const std::vector<Bytes> a = SubtreeNodes(first, "/5");
    // In order: the contact list with three records, the bitmap, the system list with two, the
    // decode list with two. That makes 11, so /5 itself is not counted.
    ASSERT_EQ(a.size(), 1u + 3u + 1u + 1u + 2u + 1u + 2u);  // lists, records and the bitmap
    EXPECT_EQ(a, SubtreeNodes(second, "/5"));
    // The display order is in neither the contact records nor the bitmap, so comparing /5 alone
    // would not cover all that the two saves have to agree on.
    EXPECT_EQ(NodeData(first, "/23/2"), NodeData(second, "/23/2"));
    EXPECT_EQ(NodeData(first, "/18"), NodeData(second, "/18"));
}

TEST_F(TwoToneTest, OnlyTheMdcFamilyWithoutZn395qHasTwoToneSections)
{
    // The third row differs from the first in the model alone, so the model has to take part in
    // the decision. The last row changes sub-type and region together.
    struct
    {
        const char16_t* model;
        std::uint8_t subType;
        int region;
        bool twoTone;
    } cases[] = {
        {u"QV005", 0x04, 4, true},
        {u"QL665", 0x04, 4, true},
        {u"ZN395Q", 0x04, 4, false},
        {u"QV005", 0x02, 2, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.model, k.model + std::char_traits<char16_t>::length(k.model)) + " region "
                     + std::to_string(k.region));
        SelectRadio({k.model, k.subType, k.region, 0, 400.0, 470.0});
        auto configPtr = std::make_unique<CMachineData>();
        CMachineData& config = *configPtr;
        config.SetDefaults();
        // Changes that a file with 2-tone sections would carry.
        SetField(config.m_TwoToneContacts[0].name, u"Edited");
        // The default is 10, so 99 tells a value that came through the file from one that
        // LoadImage filled in.
        config.m_TwoToneSystems[0].setting6 = 99;
        CTreeFile image;
        ASSERT_TRUE(config.SaveImage(image));
        EXPECT_EQ(TreeFileFindNode(&image, "/5") != 0, k.twoTone);
        // This node follows another rule than /5: the third radio has it although it has no 2-tone
        // sections.
        EXPECT_EQ(TreeFileFindNode(&image, "/23/2") != 0, k.region != 2);

        auto loadedPtr = std::make_unique<CMachineData>();
        CMachineData& loaded = *loadedPtr;
        ASSERT_TRUE(loaded.LoadImage(image));
        // Without /5 the edits are lost on saving, yet the load succeeds and the tables hold their
        // defaults, not empty slots.
        EXPECT_EQ(FieldText(loaded.m_TwoToneContacts[0].name), k.twoTone ? u"Edited" : u"Call 1");
        EXPECT_EQ(loaded.m_TwoToneSystems[0].setting6, k.twoTone ? 99 : 10);
    }
}

} // namespace
