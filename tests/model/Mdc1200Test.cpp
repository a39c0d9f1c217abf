// MDC1200 sections: systems /4/1, contacts /4/2 with bitmap /4/3 and the
// display index, short messages /4/4 with bitmap /4/5, status messages /4/6
// with bitmap /4/7; their defaults, file records, loader repairs and version
// threshold; and the call index /18 built from the call lists.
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



// The 32 name bytes of a file record: the text, an end mark, then 0xFFFF units.
Bytes NameBytes(std::u16string_view text)
{
    // The buffer starts as 0xFF bytes, so the units after the end mark need no further write. Text
    // past 16 units is cut off.
    Bytes bytes(32, 0xFF);
    for (std::size_t i = 0; i < text.size() && i < 16; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    // A name of 16 units fills the 32 bytes and has no end mark. "Call 1" has 6 units: they take
    // bytes 0-11, the end mark takes 12-13, and bytes 14-31 stay 0xFF.
    if (text.size() < 16)
        bytes[2 * text.size()] = bytes[2 * text.size() + 1] = 0;
    return bytes;
}


// Builds the 40 bytes of a contact: name 0-31, system 32, packed bits 33, ID 34-35, digit 36, code
// 37, number 38-39, words low byte first. The rejection test patches the number at offset 38, so a
// change of layout here must be followed there.
Bytes ContactRecord(std::u16string_view name, std::uint8_t system, std::uint8_t bits, std::uint16_t id,
                    std::uint8_t digit, std::uint8_t code, std::uint16_t number)
{
    return Concat({NameBytes(name),
                   {system, bits, static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), digit, code,
                    static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)}});
}

// A status record is 36 bytes long, with the number at offset 34 and one 0xFF filler byte at the
// end.
Bytes StatusRecord(std::u16string_view name, std::uint8_t value, std::uint8_t bits, std::uint8_t number)
{
    return Concat({NameBytes(name), {value, bits, number, 0xFF}});
}

// A short message record is 40 bytes long. Its second value byte moves the number to offset 35,
// one further than in a status record.
Bytes ShortCallRecord(std::u16string_view name, std::uint8_t value1, std::uint8_t value2, std::uint8_t bits,
                      std::uint8_t number)
{
    return Concat({NameBytes(name), {value1, value2, bits, number, 0xFF, 0xFF, 0xFF, 0xFF}});
}

// The default system 1 on file.
const Bytes kDefaultSystemRecord = {0x01, 0x00, 0x01, 0x00,
                                    0x78,  // mode 0, options 0 1 1 1 1 0
                                    0x82,  // mode 2 = 10b, mode 3 0, options 7-9 0, bit 7 1
                                    0xC0,  // options 10-14 0, choice 4 0
                                    20, 5, 20, 20, 20, 0,
                                    0xE0,  // mode 5, option 15, choice 6, option 16 all 0
                                    1, 1, 8, 20, 0, 10,
                                    1, 0xFF, 0xFF, 0xFF};

TREE_NODE_HEADER_DATA Header(CTreeFile& image, const char* path)
{
    // The lookup gives the node's byte offset in the image, with 0 for a path that does not exist.
    const std::uint32_t node = TreeFileFindNode(&image, path);
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns one. A missing node is therefore reported here, and the caller goes
    // on with a zeroed header.
    EXPECT_NE(node, 0u) << path;
    return node == 0 ? TREE_NODE_HEADER_DATA{} : TreeNodeHeaderFromBytes(image.Bytes().data() + node);
}


// Each test starts from a new configuration filled with defaults. Written and Read lend it an
// image through m_pFile for one call and take the pointer back, while the tables in m_config keep
// their contents between calls. A test can therefore prepare tables, write them, change them and
// read again.
class Mdc1200Test : public ::testing::Test
{
protected:
    // The radio is selected before the defaults are filled in. Version 253 lies above the
    // thresholds 165 and 169 that the tests look at, so a test that needs older behaviour lowers
    // the version itself.
    void SetUp() override
    {
        SelectRadio({u"QV005", 0x04, 4, 0, 400.0, 470.0});
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaults();
        g_nFileFormatVersion = 253;
    }

    // /4 with what one writer writes under it.
    CTreeFile Written(bool (CMachineData::*writer)(std::uint32_t))
    {
        ImageBuilder builder;
        // The group declares 11 children, as a complete /4 does, although a single writer adds
        // just its own nodes. Checks on these images therefore look at the lists and not at the
        // count of /4.
        const std::uint32_t group = builder.Group(builder.Root(), 4, 11);
        m_config->m_pFile = &builder.Image();
        EXPECT_TRUE((m_config.get()->*writer)(group));
        // The builder is local, so the pointer must be cleared before the image is moved out and
        // the builder is destroyed. Otherwise m_config would keep a dangling pointer.
        m_config->m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Runs a loader on an image whose lists /4/<id> hold the given children
    // (ids 1, 2, 3 ...).
    bool Read(bool (CMachineData::*loader)(), const std::vector<std::pair<std::uint16_t, std::vector<Bytes>>>& lists)
    {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Root(), 4, 11);
        for (const auto& [listId, children] : lists) {
            // The declared child count is the real number of records, so an entry with no records
            // makes a list node that exists but is empty. Leaving the list out of the argument
            // makes no node at all, and the loaders treat the two cases differently.
            const std::uint32_t list = builder.Group(group, listId, static_cast<std::uint16_t>(children.size()));
            // Child ids restart at 1 in each list and have nothing to do with the number inside a
            // record. A contact with number 9 passed as the sole child has id 1 but lands in slot
            // 8.
            std::uint16_t id = 0;
            for (const Bytes& record : children)
                builder.Data(list, ++id, record);
        }
        m_config->m_pFile = &builder.Image();
        const bool ok = (m_config.get()->*loader)();
        // Cleared on success and on failure alike, because the image dies with the builder when
        // this function returns.
        m_config->m_pFile = nullptr;
        return ok;
    }

    // Declared first, so it is constructed before the language folder and the configuration and
    // destroyed after both.
    ConfigGlobalsGuard m_guard;
    LanguageFolder m_folder{};
    std::unique_ptr<CMachineData> m_config;
};

// Slot 0 of each table holds the default entry and the remaining slots are free. The mark for a
// free slot differs: systems, short messages and status messages have 0xFF in unusedFlag, contacts
// have 0xFFFF in number, and the display index has 0xFFFF in the slot's entry.
TEST_F(Mdc1200Test, DefaultsHoldOneRecordEach)
{
    const CMachineData& c = *m_config;
    const MDC_SYSTEM_DATA& s = c.m_MdcSystems[0];
    EXPECT_EQ(s.primaryId, 0x0001);
    EXPECT_EQ(s.secondaryId, 0x0001);
    // From pttIdMode to unusedFlag, in record order.
    const std::uint8_t expectedSystem[] = {0, 0, 1, 1, 1, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           20, 5, 20, 20, 20, 0, 0, 0, 0, 0, 1, 1, 8, 20, 0, 10, 1, 0};
    // The comparison below runs over raw memory from pttIdMode to the end of the structure. The 4
    // bytes taken off are the two IDs in front of it. A field added or padding inserted changes
    // the size and stops the build here, before the comparison can read out of step.
    static_assert(sizeof expectedSystem == sizeof(MDC_SYSTEM_DATA) - 4);
    EXPECT_EQ(std::memcmp(&s.pttIdMode, expectedSystem, sizeof expectedSystem), 0);

    const MDC_CONTACT_DATA& contact = c.m_MdcContacts[0];
    EXPECT_EQ(FieldText(contact.name), u"Call 1");
    EXPECT_EQ(contact.systemNumber, 1);
    EXPECT_EQ(contact.optionA, 0);
    EXPECT_EQ(contact.optionB, 0);
    EXPECT_EQ(contact.callType, 0);
    EXPECT_EQ(contact.callId, 0x1111);
    EXPECT_EQ(contact.reservedWord, 0xFFFF);
    EXPECT_EQ(contact.code, 0);
    EXPECT_EQ(contact.digit, 0);
    EXPECT_EQ(contact.number, 1);
    // The entry at a slot holds that contact's display position, counted from 1. It is not a list
    // of contact numbers.
    EXPECT_EQ(c.m_MdcContactIndex[0], 1);

    const MDC_SHORT_CALL_DATA& message = c.m_MdcShortCalls[0];
    EXPECT_EQ(FieldText(message.text), u"Message 1");
    // Six raw bytes from systemNumber on are compared, so the order of the fields in memory is
    // checked along with their values.
    const std::uint8_t expectedMessage[] = {1, 1, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(&message.systemNumber, expectedMessage, sizeof expectedMessage), 0);

    const MDC_STATUS_DATA& status = c.m_MdcStatus[0];
    EXPECT_EQ(FieldText(status.text), u"Status 1");
    const std::uint8_t expectedStatus[] = {1, 0, 0, 1, 0, 0xFF};
    EXPECT_EQ(std::memcmp(&status.systemNumber, expectedStatus, sizeof expectedStatus), 0);

    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(c.m_MdcSystems[k].unusedFlag, 0xFF) << k;
    for (int k = 1; k < 512; ++k) {
        // ASSERT ends the test at the first wrong slot. With EXPECT one broken default could print
        // hundreds of failures.
        ASSERT_EQ(c.m_MdcContacts[k].number, 0xFFFF) << k;
        ASSERT_EQ(c.m_MdcContactIndex[k], 0xFFFF) << k;
    }
    for (int k = 1; k < 64; ++k) {
        EXPECT_EQ(c.m_MdcShortCalls[k].unusedFlag, 0xFF) << k;
        EXPECT_EQ(c.m_MdcStatus[k].unusedFlag, 0xFF) << k;
    }
}

TEST_F(Mdc1200Test, SystemRecordPacksEveryField)
{
    // The slot starts as a copy of the default system, then its fields get new values. The
    // byte-sized ones run 21 to 26 and 31 to 36, so two fields swapped by the writer or the loader
    // would show up in the record.
    MDC_SYSTEM_DATA& s = m_config->m_MdcSystems[2];
    s = m_config->m_MdcSystems[0];
    s.primaryId = 0x1234;
    s.secondaryId = 0x0ABC;
    s.pttIdMode = 2;
    s.pttFlag = 1;
    s.toneFlag = 0;
    s.idFlag = 1;
    s.pttFlag2 = 0;
    s.identityFlag1 = 0;
    s.identityFlag2 = 1;
    s.choiceA = 3;
    s.choiceB = 1;
    s.optionFlag1 = 0;
    s.optionFlag2 = 1;
    s.optionFlag3 = 1;
    s.extraFlag1 = 1;
    s.extraFlag2 = 0;
    s.extraFlag3 = 0;
    s.extraFlag4 = 1;
    s.hiddenFlag1 = 0;
    s.hiddenChoice = 1;
    s.delay1 = 21;
    s.count1 = 22;
    s.hiddenDelay = 23;
    s.delay2 = 24;
    s.delay3 = 25;
    s.durationTenths = 26;
    s.choiceC = 1;
    s.optionFlag4 = 0;
    s.toneFrequencyMode = 1;
    s.hiddenFlag2 = 1;
    s.period1 = 31;
    s.period2 = 32;
    s.dosDelay = 33;
    s.dosCoastDuration = 34;
    s.rttDelay = 35;
    s.rttValue = 36;
    // The number must be the slot plus 1, because the loader stores a record at its number minus
    // 1. Number 3 returns to slot 2, where the comparison after the load expects it.
    s.number = 3;
    m_config->m_MdcSystems[6] = s;
    // A flag of 2 shows that a nonzero value other than 0xFF also keeps a system out of the file.
    // The copy still carries number 3, so writing it would add a second record with that number.
    m_config->m_MdcSystems[6].unusedFlag = 2;  // empty

    CTreeFile image = Written(&CMachineData::WriteMdcSystems);
    EXPECT_EQ(Header(image, "/4/1").childCount, 2);
    // Child ids count the records written, without gaps, although the two systems sit in slots 0
    // and 2.
    EXPECT_EQ(ChildIds(image, "/4/1"), (std::vector<std::uint16_t>{1, 2}));
    const auto records = ChildData(image, "/4/1");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], kDefaultSystemRecord);
    // Fields fill each packed byte from the low bit up. In 0x96, pttIdMode 2 takes bits 0-1, then
    // pttFlag 1, toneFlag 0, idFlag 1, pttFlag2 0, identityFlag1 0 and identityFlag2 1 take bits
    // 2-7. In 0xE7, choiceA 3 takes bits 0-1 and choiceB 1 takes bits 2-3. In 0xF9, choiceC 1
    // takes bits 0-1, optionFlag4 0 bit 2, toneFrequencyMode 1 bit 3 and hiddenFlag2 1 bit 4. Bits
    // without a field are written as 1.
    const Bytes expected = {0x34, 0x12, 0xBC, 0x0A,
                            0x96,  // 1001 0110: options 1-6 = 1 0 1 0 0 1, mode 10
                            0xE7,  // 1110 0111: bit 7, options 9 8 7 = 1 1 0, mode 3 = 01, mode 2 = 11
                            0xE9,  // 1110 1001: choice 4 1, options 14-10 = 0 1 0 0 1
                            21, 22, 23, 24, 25, 26,
                            0xF9,  // 1111 1001: option 16 1, choice 6 1, option 15 0, mode 5 01
                            31, 32, 33, 34, 35, 36,
                            3, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(records[1], expected);

    // The name s refers to the table slot that the loader is about to overwrite, so the expected
    // value has to be a copy.
    const MDC_SYSTEM_DATA written = s;
    m_config->m_pFile = &image;
    ASSERT_TRUE(m_config->ReadMdcSystems());
    m_config->m_pFile = nullptr;
    EXPECT_TRUE(SameBytes(m_config->m_MdcSystems[2], written));
    // The slot had flag 2 before the load and has 0xFF after it: the loader resets slots for which
    // the file has no record.
    EXPECT_EQ(m_config->m_MdcSystems[6].unusedFlag, 0xFF);
}

// Bytes 34-35 of the record have two sources. For call type 3 they carry reservedWord, for the
// other types used here they carry callId. On loading, type 3 puts the word in reservedWord and
// sets callId to 0x1111, while the others put it in callId and set reservedWord to 0xFFFF.
TEST_F(Mdc1200Test, ContactIdDependsOnTheCallType)
{
    MDC_CONTACT_DATA* contacts = m_config->m_MdcContacts;
    // Filling with 0xFF also removes the default contact in slot 0, since a number of 0xFFFF means
    // free.
    std::memset(contacts, 0xFF, sizeof m_config->m_MdcContacts);
    auto make = [&](int slot, std::uint8_t callType, std::uint16_t callId, std::uint16_t reserved) {
        MDC_CONTACT_DATA& c = contacts[slot];
        SetField(c.name, u"Contact");
        c.systemNumber = 4;
        c.optionA = 1;
        c.optionB = 0;
        c.callType = callType;
        c.callId = callId;
        c.reservedWord = reserved;
        c.code = 0xAB;
        c.digit = 15;
        c.number = static_cast<std::uint16_t>(slot + 1);
    };
    // Slots 1 and 2 share a bitmap byte and slot 511 is the last of the table, so the bitmap check
    // covers neighbouring bits and the far end.
    make(1, 3, 0x1111, 0x2345);
    make(2, 1, 0x0123, 0xFFFF);
    make(511, 0, 0xDFFF, 0xFFFF);
    contacts[511].optionA = 0;
    contacts[511].optionB = 1;

    CTreeFile image = Written(&CMachineData::WriteMdcContacts);
    EXPECT_EQ(Header(image, "/4/2").childCount, 3);
    const auto records = ChildData(image, "/4/2");
    ASSERT_EQ(records.size(), 3u);
    // Byte 33: option A bit 0, option B bit 1, call type bits 2-3, the rest 1.
    EXPECT_EQ(records[0], ContactRecord(u"Contact", 4, 0xFD, 0x2345, 15, 0xAB, 2));
    EXPECT_EQ(records[0][34], 0x45);
    EXPECT_EQ(records[0][35], 0x23);
    // 0xF5 is option A in bit 0 plus call type 1 in bits 2-3 (4), with the upper four bits set.
    EXPECT_EQ(records[1], ContactRecord(u"Contact", 4, 0xF5, 0x0123, 15, 0xAB, 3));
    // 0xF2 is option B alone in bit 1 with call type 0. Number 512 needs both number bytes, 0x00
    // and 0x02.
    EXPECT_EQ(records[2], ContactRecord(u"Contact", 4, 0xF2, 0xDFFF, 15, 0xAB, 512));
    // Slot k has bit k % 8 of byte k / 8. Slots 1 and 2 give 0x02 + 0x04 = 0x06 in byte 0, and
    // slot 511 gives bit 7 of byte 63.
    Bytes bitmap(64, 0);
    bitmap[0] = 0x06;
    bitmap[63] = 0x80;
    EXPECT_EQ(NodeData(image, "/4/3"), bitmap);

    // A type-3 contact whose call ID was changed in memory still loads with 0x1111.
    contacts[1].callId = 0x7777;
    m_config->m_pFile = &image;
    ASSERT_TRUE(m_config->ReadMdcContacts());
    m_config->m_pFile = nullptr;
    EXPECT_EQ(contacts[1].callType, 3);
    EXPECT_EQ(contacts[1].callId, 0x1111);
    EXPECT_EQ(contacts[1].reservedWord, 0x2345);
    EXPECT_EQ(contacts[2].callType, 1);
    EXPECT_EQ(contacts[2].callId, 0x0123);
    EXPECT_EQ(contacts[2].reservedWord, 0xFFFF);
    EXPECT_EQ(contacts[2].code, 0xAB);
    EXPECT_EQ(contacts[2].digit, 15);
    EXPECT_EQ(contacts[2].optionA, 1);
    EXPECT_EQ(contacts[511].optionB, 1);
    EXPECT_EQ(contacts[511].callId, 0xDFFF);
    // Slot 0 has no record in the file, so it stays free after the load and does not get the
    // default contact back.
    EXPECT_EQ(contacts[0].number, 0xFFFF);
}

// The record and the bitmap bit follow different conditions. A record is written for an entry that
// is in use and has a nonzero number, while the bit depends on the entry being in use. The loader
// builds the table from the records, so a bit without a record does not bring an entry back.
TEST_F(Mdc1200Test, MessageWritersSkipUnnumberedEntriesButMarkThem)
{
    MDC_STATUS_DATA* status = m_config->m_MdcStatus;
    status[1] = status[0];
    SetField(status[1].text, u"Unnumbered");
    status[1].number = 0;                 // in use, not written, marked
    status[2] = status[0];
    status[2].unusedFlag = 1;             // empty, not written, not marked
    status[2].number = 3;
    status[63] = status[0];
    SetField(status[63].text, u"Last");
    status[63].systemNumber = 200;
    status[63].optionA = 0;
    status[63].optionB = 1;
    status[63].number = 64;

    MDC_SHORT_CALL_DATA* messages = m_config->m_MdcShortCalls;
    messages[9] = messages[0];
    SetField(messages[9].text, u"Ten");
    messages[9].systemNumber = 9;
    messages[9].messageCode = 8;
    messages[9].optionA = 1;
    messages[9].optionB = 1;
    messages[9].number = 10;

    CTreeFile statusImage = Written(&CMachineData::WriteMdcStatus);
    EXPECT_EQ(Header(statusImage, "/4/6").childCount, 2);
    EXPECT_EQ(ChildIds(statusImage, "/4"), (std::vector<std::uint16_t>{6, 7}));
    const auto statusRecords = ChildData(statusImage, "/4/6");
    ASSERT_EQ(statusRecords.size(), 2u);
    // The option bits are 0 and 1, with the upper six bits set. Both options off give 0xFC, option
    // B alone gives 0xFE, and both on give 0xFF.
    EXPECT_EQ(statusRecords[0], StatusRecord(u"Status 1", 1, 0xFC, 1));
    EXPECT_EQ(statusRecords[1], StatusRecord(u"Last", 200, 0xFE, 64));
    // Slots 0 and 1 give 0x03 although slot 1 has no record. Slot 2 is empty and adds nothing, and
    // slot 63 is bit 7 of byte 7.
    EXPECT_EQ(NodeData(statusImage, "/4/7"), (Bytes{0x03, 0, 0, 0, 0, 0, 0, 0x80}));

    CTreeFile shortImage = Written(&CMachineData::WriteMdcShortCalls);
    EXPECT_EQ(Header(shortImage, "/4/4").childCount, 2);
    const auto shortRecords = ChildData(shortImage, "/4/4");
    ASSERT_EQ(shortRecords.size(), 2u);
    EXPECT_EQ(shortRecords[0], ShortCallRecord(u"Message 1", 1, 1, 0xFC, 1));
    EXPECT_EQ(shortRecords[1], ShortCallRecord(u"Ten", 9, 8, 0xFF, 10));
    // Slot 9 is bit 1 of byte 1, hence 0x02 in the second byte.
    EXPECT_EQ(NodeData(shortImage, "/4/5"), (Bytes{0x01, 0x02, 0, 0, 0, 0, 0, 0}));

    // Read back: the numbered entries as they were, the unnumbered one gone.
    const MDC_STATUS_DATA last = status[63];
    // Both copies are taken before loading, because status and messages point into the tables that
    // the loaders overwrite.
    const MDC_SHORT_CALL_DATA ten = messages[9];
    m_config->m_pFile = &statusImage;
    ASSERT_TRUE(m_config->ReadMdcStatus());
    m_config->m_pFile = &shortImage;
    ASSERT_TRUE(m_config->ReadMdcShortCalls());
    m_config->m_pFile = nullptr;
    EXPECT_TRUE(SameBytes(status[63], last));
    // The bit for this slot is set in /4/7, yet the slot is free after loading because no record
    // carries its number.
    EXPECT_EQ(status[1].unusedFlag, 0xFF);
    EXPECT_EQ(status[2].unusedFlag, 0xFF);
    EXPECT_TRUE(SameBytes(messages[9], ten));
}

TEST_F(Mdc1200Test, LoadersRejectShortRecordsAndNumbersOutsideTheTable)
{
    // Patches a copy of a valid record so that a case differs from it in one value. A word goes in
    // low byte first: 512 at offset 38 becomes 0x00, 0x02.
    auto with = [](Bytes record, std::size_t at, std::uint16_t value, bool word) {
        record[at] = static_cast<std::uint8_t>(value);
        if (word)
            record[at + 1] = static_cast<std::uint8_t>(value >> 8);
        return record;
    };
    // Removes the last byte, giving a record one byte shorter than the size the loader requires.
    auto cut = [](Bytes record) {
        record.pop_back();
        return record;
    };
    const Bytes system = kDefaultSystemRecord;
    const Bytes contact = ContactRecord(u"C", 1, 0xF0, 0x1111, 0, 0, 1);
    const Bytes shortCall = ShortCallRecord(u"M", 1, 1, 0xFC, 1);
    const Bytes status = StatusRecord(u"S", 1, 0xFC, 1);
    using Loader = bool (CMachineData::*)();
    // The cases test both ends of the number range for each table: 1 to 8 for systems, 1 to 512
    // for contacts, and 1 to 64 for short and status messages. The record sizes tested are 24, 40,
    // 40 and 36 bytes.
    struct
    {
        const char* what;
        Loader loader;
        std::uint16_t listId;
        Bytes record;
        bool ok;
    } cases[] = {
        {"system 8", &CMachineData::ReadMdcSystems, 1, with(system, 20, 8, false), true},
        {"system 0", &CMachineData::ReadMdcSystems, 1, with(system, 20, 0, false), false},
        {"system 9", &CMachineData::ReadMdcSystems, 1, with(system, 20, 9, false), false},
        {"system of 23 bytes", &CMachineData::ReadMdcSystems, 1, cut(system), false},
        {"contact 512", &CMachineData::ReadMdcContacts, 2, with(contact, 38, 512, true), true},
        {"contact 0", &CMachineData::ReadMdcContacts, 2, with(contact, 38, 0, true), false},
        {"contact 513", &CMachineData::ReadMdcContacts, 2, with(contact, 38, 513, true), false},
        {"contact of 39 bytes", &CMachineData::ReadMdcContacts, 2, cut(contact), false},
        {"short call 64", &CMachineData::ReadMdcShortCalls, 4, with(shortCall, 35, 64, false), true},
        {"short call 0", &CMachineData::ReadMdcShortCalls, 4, with(shortCall, 35, 0, false), false},
        {"short call 65", &CMachineData::ReadMdcShortCalls, 4, with(shortCall, 35, 65, false), false},
        {"short call of 39 bytes", &CMachineData::ReadMdcShortCalls, 4, cut(shortCall), false},
        {"status 64", &CMachineData::ReadMdcStatus, 6, with(status, 34, 64, false), true},
        {"status 0", &CMachineData::ReadMdcStatus, 6, with(status, 34, 0, false), false},
        {"status 65", &CMachineData::ReadMdcStatus, 6, with(status, 34, 65, false), false},
        {"status of 35 bytes", &CMachineData::ReadMdcStatus, 6, cut(status), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good record first: the bad one must fail the load all the same.
        std::vector<Bytes> children;
        if (!c.ok)
            children.push_back(c.listId == 1 ? system
                               : c.listId == 2 ? contact
                               : c.listId == 4 ? shortCall
                                               : status);
        children.push_back(c.record);
        EXPECT_EQ(Read(c.loader, {{c.listId, children}}), c.ok);
    }
}

TEST_F(Mdc1200Test, VersionsAndMissingListsGiveTheDefaults)
{
    // A second configuration that no loader touches supplies the expected defaults.
    auto referencePtr = std::make_unique<CMachineData>();
    CMachineData& reference = *referencePtr;
    reference.SetDefaults();

    // The numbers 5, 9, 7 and 8 differ from the child id 1 that Read assigns, so finding the
    // entries in slots 4, 8, 6 and 7 shows that the number picks the slot. Changing byte 0 to 0x99
    // makes primaryId 0x0099.
    const std::vector<std::pair<std::uint16_t, std::vector<Bytes>>> lists = {
        {1, {[] {
             Bytes s = kDefaultSystemRecord;
             s[0] = 0x99;
             s[20] = 5;
             return s;
         }()}},
        {2, {ContactRecord(u"Kept", 2, 0xF0, 0x0042, 0, 0, 9)}},
        {4, {ShortCallRecord(u"Kept", 3, 4, 0xFC, 7)}},
        {6, {StatusRecord(u"Kept", 5, 0xFC, 8)}},
    };

    // Version 164: the systems are the defaults, the lists are read.
    g_nFileFormatVersion = 164;
    // The image does hold a system record, but below version 165 it is ignored. The loader still
    // returns true, as an old file is no error.
    ASSERT_TRUE(Read(&CMachineData::ReadMdcSystems, lists));
    EXPECT_TRUE(SameBytes(m_config->m_MdcSystems, reference.m_MdcSystems));
    ASSERT_TRUE(Read(&CMachineData::ReadMdcContacts, lists));
    EXPECT_EQ(FieldText(m_config->m_MdcContacts[8].name), u"Kept");
    EXPECT_EQ(m_config->m_MdcContacts[8].callId, 0x0042);
    EXPECT_EQ(m_config->m_MdcContacts[0].number, 0xFFFF);
    // Slot 8 holds the single contact, so it gets display position 1.
    EXPECT_EQ(m_config->m_MdcContactIndex[8], 1);  // below 169 the index is rebuilt
    ASSERT_TRUE(Read(&CMachineData::ReadMdcShortCalls, lists));
    EXPECT_EQ(m_config->m_MdcShortCalls[6].messageCode, 4);
    ASSERT_TRUE(Read(&CMachineData::ReadMdcStatus, lists));
    EXPECT_EQ(m_config->m_MdcStatus[7].systemNumber, 5);

    // Version 165: the systems of the file.
    g_nFileFormatVersion = 165;
    ASSERT_TRUE(Read(&CMachineData::ReadMdcSystems, lists));
    EXPECT_EQ(m_config->m_MdcSystems[4].primaryId, 0x0099);
    EXPECT_EQ(m_config->m_MdcSystems[0].unusedFlag, 0xFF);

    // Lists missing: each table's defaults.
    g_nFileFormatVersion = 253;
    // The fill 0x11 is neither a default value nor a mark for a free slot, so any byte a loader
    // leaves alone shows up in the comparisons with the reference.
    std::memset(m_config->m_MdcSystems, 0x11, sizeof m_config->m_MdcSystems);
    std::memset(m_config->m_MdcContacts, 0x11, sizeof m_config->m_MdcContacts);
    std::memset(m_config->m_MdcContactIndex, 0x11, sizeof m_config->m_MdcContactIndex);
    std::memset(m_config->m_MdcShortCalls, 0x11, sizeof m_config->m_MdcShortCalls);
    std::memset(m_config->m_MdcStatus, 0x11, sizeof m_config->m_MdcStatus);
    // The empty argument gives an image with /4 but no list nodes. A missing list means defaults,
    // whereas a list that is present without records loads as an empty table.
    for (auto loader : {&CMachineData::ReadMdcSystems, &CMachineData::ReadMdcContacts,
                        &CMachineData::ReadMdcShortCalls, &CMachineData::ReadMdcStatus})
        ASSERT_TRUE(Read(loader, {}));
    EXPECT_TRUE(SameBytes(m_config->m_MdcSystems, reference.m_MdcSystems));
    EXPECT_TRUE(SameBytes(m_config->m_MdcContacts, reference.m_MdcContacts));
    EXPECT_TRUE(SameBytes(m_config->m_MdcContactIndex, reference.m_MdcContactIndex));
    EXPECT_TRUE(SameBytes(m_config->m_MdcShortCalls, reference.m_MdcShortCalls));
    EXPECT_TRUE(SameBytes(m_config->m_MdcStatus, reference.m_MdcStatus));
}

TEST_F(Mdc1200Test, ContactLoaderRepairsTheDisplayIndex)
{
    // Contacts 1 and 3 are in use and slot 1 stays free, so a rebuilt index must skip a slot: 1
    // for slot 0, 0xFFFF for slot 1, 2 for slot 2.
    const std::vector<std::pair<std::uint16_t, std::vector<Bytes>>> lists = {
        {2, {ContactRecord(u"A", 1, 0xF0, 1, 0, 0, 1), ContactRecord(u"B", 1, 0xF0, 2, 0, 0, 3)}}};
    // From version 169 an index is kept when its positions run from 1 to the number of contacts
    // without repeats. Otherwise the contacts are numbered in slot order. With two contacts,
    // positions 2 and 1 stay, while 1 and 1, or 1 and 3, both become 1 and 2.
    struct
    {
        const char* what;
        int version;
        std::uint16_t index0, index2;
        std::uint16_t expected0, expected2;
    } cases[] = {
        {"positions 2, 1 kept", 169, 2, 1, 2, 1},
        {"a position twice", 169, 1, 1, 1, 2},
        {"a position above the count", 169, 1, 3, 1, 2},
        {"version 168 always rebuilt", 168, 2, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(m_config->m_MdcContactIndex, 0xFF, sizeof m_config->m_MdcContactIndex);
        // The loader judges the index already in memory, because /4/2 does not carry it. The index
        // therefore has to be in place before the contacts are read.
        m_config->m_MdcContactIndex[0] = c.index0;
        m_config->m_MdcContactIndex[2] = c.index2;
        g_nFileFormatVersion = c.version;
        ASSERT_TRUE(Read(&CMachineData::ReadMdcContacts, lists));
        EXPECT_EQ(m_config->m_MdcContactIndex[0], c.expected0);
        EXPECT_EQ(m_config->m_MdcContactIndex[2], c.expected2);
        EXPECT_EQ(m_config->m_MdcContactIndex[1], 0xFFFF);
    }
}

TEST_F(Mdc1200Test, LoadersReadNoMoreChildrenThanTheTableHolds)
{
    // Record 65 has the number 0, which makes the load fail if the loader looks at it. A
    // successful load thus shows that reading stops after 64 children.
    std::vector<Bytes> status;
    for (int n = 1; n <= 65; ++n)
        status.push_back(StatusRecord(u"S", 1, 0xFC, static_cast<std::uint8_t>(n <= 64 ? n : 0)));
    ASSERT_TRUE(Read(&CMachineData::ReadMdcStatus, {{6, status}}));
    for (int k = 0; k < 64; ++k)
        ASSERT_EQ(m_config->m_MdcStatus[k].number, k + 1) << k;

    std::vector<Bytes> systems;
    for (int n = 1; n <= 9; ++n) {
        Bytes s = kDefaultSystemRecord;
        // The ninth system works the same way: its number 0 would be rejected if the loader went
        // past the 8 slots.
        s[20] = static_cast<std::uint8_t>(n <= 8 ? n : 0);
        systems.push_back(s);
    }
    ASSERT_TRUE(Read(&CMachineData::ReadMdcSystems, {{1, systems}}));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(m_config->m_MdcSystems[k].number, k + 1) << k;

    // What was read is what the next save writes.
    CTreeFile image = Written(&CMachineData::WriteMdcStatus);
    EXPECT_EQ(Header(image, "/4/6").childCount, 64);
    // With 64 slots in use, the 8 bytes of the bitmap have every bit set.
    EXPECT_EQ(NodeData(image, "/4/7"), Bytes(8, 0xFF));
}

TEST_F(Mdc1200Test, EmptyListsLoadAsEmptyTables)
{
    CMachineData& c = *m_config;
    // Bytes of 0xFF mark the entries of these tables as free, whether that is told by unusedFlag
    // or by number.
    std::memset(c.m_MdcSystems, 0xFF, sizeof c.m_MdcSystems);
    std::memset(c.m_MdcContacts, 0xFF, sizeof c.m_MdcContacts);
    std::memset(c.m_MdcContactIndex, 0xFF, sizeof c.m_MdcContactIndex);
    std::memset(c.m_MdcShortCalls, 0xFF, sizeof c.m_MdcShortCalls);
    c.m_MdcStatus[0].number = 0;  // in use but never written

    CTreeFile first;
    ASSERT_TRUE(c.SaveImage(first));
    // The list nodes must be written even without records. Were they left out, loading the file
    // would bring back the defaults the user had removed.
    for (const char* list : {"/4/1", "/4/2", "/4/4", "/4/6"}) {
        EXPECT_EQ(Header(first, list).childCount, 0) << list;
        EXPECT_TRUE(ChildIds(first, list).empty()) << list;
    }
    auto loadedPtr = std::make_unique<CMachineData>();
    CMachineData& loaded = *loadedPtr;
    ASSERT_TRUE(loaded.LoadImage(first));
    for (const MDC_SYSTEM_DATA& s : loaded.m_MdcSystems)
        EXPECT_EQ(s.unusedFlag, 0xFF);
    for (const MDC_CONTACT_DATA& contact : loaded.m_MdcContacts)
        ASSERT_EQ(contact.number, 0xFFFF);
    for (std::uint16_t position : loaded.m_MdcContactIndex)
        ASSERT_EQ(position, 0xFFFF);
    for (const MDC_STATUS_DATA& status : loaded.m_MdcStatus)
        EXPECT_EQ(status.unusedFlag, 0xFF);

    CTreeFile second;
    ASSERT_TRUE(loaded.SaveImage(second));
    EXPECT_EQ(SubtreeNodes(first, "/4").size(), SubtreeNodes(second, "/4").size());
    // The bitmap /4/7 is recognised by the first byte of its node, the id 7. Because the lists
    // have no records here, no record with child id 7 can be skipped by mistake. The size check
    // above matters, as the loop stops at the shorter vector.
    const std::vector<Bytes> a = SubtreeNodes(first, "/4"), b = SubtreeNodes(second, "/4");
    // /4/7 marked the unnumbered status; the loaded configuration has none.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i][0] != 7)
            EXPECT_EQ(a[i], b[i]) << int(a[i][0]);
}

TEST_F(Mdc1200Test, CallIndexListsMdcTwoToneAndDtmfCalls)
{
    CMachineData& c = *m_config;
    // Contacts with the numbers 7, 2 and 9 in table order.
    const MDC_CONTACT_DATA base = c.m_MdcContacts[0];
    std::memset(c.m_MdcContacts, 0xFF, sizeof c.m_MdcContacts);
    std::memset(c.m_MdcContactIndex, 0xFF, sizeof c.m_MdcContactIndex);
    // These numbers do not match the slots, so the test can tell that the call index follows table
    // order and takes the number field, not the slot plus 1.
    const std::uint16_t numbers[] = {7, 2, 9};
    for (int slot = 0; slot < 3; ++slot) {
        c.m_MdcContacts[slot] = base;
        c.m_MdcContacts[slot].number = numbers[slot];
        c.m_MdcContactIndex[slot] = static_cast<std::uint16_t>(slot + 1);
    }
    std::memset(c.m_TwoToneContacts, 0xFF, sizeof c.m_TwoToneContacts);
    // DTMF call entries 1 and 5 in use.
    ASSERT_EQ(c.m_DtmfCallList[0].unusedFlag, 0);
    c.m_DtmfCallList[4] = c.m_DtmfCallList[0];
    c.m_DtmfCallList[4].number = 5;

    CTreeFile image;
    ASSERT_TRUE(c.SaveImage(image));
    Bytes expected(6144, 0xFF);
    // An entry has four bytes: a type, 0xFF, and the number with its low byte first. Type 3 is an
    // MDC1200 contact, 2 a DTMF entry and 1 a 2-tone contact. Five entries take 20 bytes, and the
    // rest of the node stays 0xFF.
    const Bytes entries = {3, 0xFF, 7, 0, 3, 0xFF, 2, 0, 3, 0xFF, 9, 0, 2, 0xFF, 1, 0, 2, 0xFF, 5, 0};
    std::copy(entries.begin(), entries.end(), expected.begin());
    EXPECT_EQ(NodeData(image, "/18"), expected);

    // 2-tone contacts follow the MDC1200 ones, before the DTMF entries.
    c.SetDefaultTwoToneContacts();
    c.m_TwoToneContacts[300] = c.m_TwoToneContacts[0];
    // Number 301 is 0x012D, so it appears in the index as 0x2D, 1 and shows that the high byte is
    // written too.
    c.m_TwoToneContacts[300].contactNumber = 301;
    CTreeFile withTwoTone;
    ASSERT_TRUE(c.SaveImage(withTwoTone));
    const Bytes withTwoToneEntries = {3, 0xFF, 7, 0, 3, 0xFF, 2, 0, 3, 0xFF, 9, 0, 1, 0xFF, 1, 0,
                                      1, 0xFF, 0x2D, 1, 2, 0xFF, 1, 0, 2, 0xFF, 5, 0};
    const Bytes node = NodeData(withTwoTone, "/18");
    // The size must be right before going on, since the next lines build iterators 28 bytes into
    // the node. 28 is seven entries of four bytes.
    ASSERT_EQ(node.size(), 6144u);
    EXPECT_EQ(Bytes(node.begin(), node.begin() + 28), withTwoToneEntries);
    EXPECT_EQ(Bytes(node.begin() + 28, node.end()), Bytes(6144 - 28, 0xFF));
}

TEST_F(Mdc1200Test, SaveLoadSaveKeepsTheMdcBytes)
{
    CMachineData& c = *m_config;
    c.m_MdcSystems[7] = c.m_MdcSystems[0];
    c.m_MdcSystems[7].primaryId = 0xDEEE;
    c.m_MdcSystems[7].choiceB = 3;
    c.m_MdcSystems[7].hiddenFlag2 = 1;
    c.m_MdcSystems[7].number = 8;
    for (int slot : {3, 100, 511}) {
        MDC_CONTACT_DATA& contact = c.m_MdcContacts[slot];
        contact = c.m_MdcContacts[0];
        // The name in slot 100 has 16 units and fills the field on file without an end mark, the
        // longest case a name can have.
        SetField(contact.name, slot == 100 ? u"ABCDEFGHIJKLMNOP" : u"Contact");
        // Slots 3 and 511 get call type 3 and slot 100 gets type 0, so both meanings of the ID
        // word make the round trip.
        contact.callType = static_cast<std::uint8_t>(slot % 4);
        // These values match what the loader sets by itself: callId 0x1111 for type 3 and
        // reservedWord 0xFFFF for the others. Other values would not survive the load, and the
        // byte comparison would fail.
        contact.reservedWord = contact.callType == 3 ? 0x0ABC : 0xFFFF;
        contact.callId = contact.callType == 3 ? 0x1111 : 0x0123;
        contact.code = 0x5A;
        contact.digit = 7;
        contact.number = static_cast<std::uint16_t>(slot + 1);
    }
    // Display order: contact 1 last.
    c.m_MdcContactIndex[0] = 4;
    // Together with slot 0, the four contacts in use hold positions 1 to 4, one each. A gap or a
    // repeat would make the loader renumber them, and the index comparison below would fail.
    c.m_MdcContactIndex[3] = 1;
    c.m_MdcContactIndex[100] = 2;
    c.m_MdcContactIndex[511] = 3;
    c.m_MdcShortCalls[63] = c.m_MdcShortCalls[0];
    c.m_MdcShortCalls[63].number = 64;
    c.m_MdcShortCalls[63].optionB = 1;
    c.m_MdcStatus[31] = c.m_MdcStatus[0];
    c.m_MdcStatus[31].number = 32;
    c.m_MdcStatus[31].optionA = 1;

    CTreeFile first;
    ASSERT_TRUE(c.SaveImage(first));
    EXPECT_EQ(Header(first, "/4").childCount, 11);
    EXPECT_EQ(ChildIds(first, "/4"), (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    auto loadedPtr = std::make_unique<CMachineData>();
    CMachineData& loaded = *loadedPtr;
    ASSERT_TRUE(loaded.LoadImage(first));
    EXPECT_TRUE(SameBytes(loaded.m_MdcSystems, c.m_MdcSystems));
    EXPECT_TRUE(SameBytes(loaded.m_MdcContacts, c.m_MdcContacts));
    EXPECT_TRUE(SameBytes(loaded.m_MdcContactIndex, c.m_MdcContactIndex));
    EXPECT_TRUE(SameBytes(loaded.m_MdcShortCalls, c.m_MdcShortCalls));
    EXPECT_TRUE(SameBytes(loaded.m_MdcStatus, c.m_MdcStatus));

    CTreeFile second;
    ASSERT_TRUE(loaded.SaveImage(second));
    // The nodes counted are those below /4: 3 for systems, 6 for contacts, 4 each for short and
    // status messages, and the 4 reserved ones, 21 in total.
    const std::vector<Bytes> a = SubtreeNodes(first, "/4");
    // Lists, records, bitmaps and the four reserved nodes.
    ASSERT_EQ(a.size(), (1u + 2u) + (1u + 4u + 1u) + (1u + 2u + 1u) + (1u + 2u + 1u) + 4u);
    EXPECT_EQ(a, SubtreeNodes(second, "/4"));
    // These two nodes lie outside /4, so the subtree comparison does not cover them.
    EXPECT_EQ(NodeData(first, "/23/3"), NodeData(second, "/23/3"));
    EXPECT_EQ(NodeData(first, "/18"), NodeData(second, "/18"));
}

} // namespace
