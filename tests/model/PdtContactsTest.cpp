// PDT contacts (/20/5/1 with the bitmap /20/5/4 and the row table /23/12),
// the common contact list (/20/5/5) and the monitor groups (/20/5/6):
// defaults by dial mode, file records, the readers' repairs and checks, and
// the bounds kept on what a file says.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the records store words: 0x0102 is written as 02 01. Both bytes must already
// lie inside the vector.
void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLong(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The reverse of PutWord(). Both bytes are widened to int before the shift, so the high byte is
// not lost.
std::uint16_t WordAt(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}


// Taking the array by reference lets the compiler supply its length N. The text may have at most N
// units, since the copy itself is not bounded; a text of exactly N units gets no end mark, and a
// shorter one is followed by 0 and then 0xFFFF.
template <std::size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    if (text.size() < N)
        field[text.size()] = 0;
}

// A contact file record built from the record layout: name "Car 7", the given
// number and slot, and the field values listed.
Bytes ContactRecord(std::uint16_t slot, std::uint8_t key = 0, std::uint8_t optionA = 0,
                    std::uint8_t optionB = 0, std::uint8_t optionC = 0, std::uint8_t optionD = 0xFF)
{
    Bytes data(96, 0xFF);
    const std::u16string name = u"Car 7";
    for (std::size_t i = 0; i < name.size(); ++i)
        PutWord(data, 2 * i, name[i]);
    PutWord(data, 2 * name.size(), 0);
    // The number follows from the slot, 3304 for slot 4, so a test can tell which record reached
    // which place.
    PutLong(data, 32, 3300 + slot);
    data[36] = 0;
    data[37] = 0;
    PutWord(data, 38, slot);
    data[40] = optionA;
    data[41] = optionB;
    data[42] = optionC;
    data[43] = optionD;
    // Bytes 45 to 47 stay 0xFF. The zero at byte 48 makes the digits an empty text, although the
    // bytes behind it are 0xFF.
    data[44] = key;
    data[48] = 0;
    return data;
}

// A contact in use in memory.
void UseContact(CMachineData& config, int slot, std::uint32_t number)
{
    // Slots count from 1 and the array from 0, so slot must be 1 to 1024. The row table is not
    // touched: a test that needs a row for this contact sets it itself.
    PDT_CONTACT_DATA& contact = config.m_PdtContacts[slot - 1];
    std::memset(&contact, 0xFF, sizeof contact);
    // The name is the number in decimal. Its characters are plain digits, so each char widens to
    // one UTF-16 unit.
    const std::string text = std::to_string(number);
    SetField(contact.name, std::u16string(text.begin(), text.end()));
    contact.number = number;
    contact.call_type = 0;
    contact.number_form = 0;
    contact.slot_number = static_cast<std::uint16_t>(slot);
    contact.option_a = 0;
    contact.option_b = 0;
    contact.option_c = 0;
    contact.option_d = 0xFF;
    contact.key_number = 0;
    contact.digits[0] = 0;
}

// A monitor group file record.
Bytes GroupRecord(std::u16string_view name, const std::vector<std::uint16_t>& members, std::uint16_t count,
                  std::uint16_t number, std::uint8_t flag)
{
    // The name takes bytes 0 to 31 and 512 member words take 32 to 1055, followed by the count at
    // 1056, the number at 1058 and the flag at 1060. With more than 15 units in the name, its end
    // mark would fall into the members.
    Bytes data(1064, 0xFF);
    for (std::size_t i = 0; i < name.size(); ++i)
        PutWord(data, 2 * i, name[i]);
    PutWord(data, 2 * name.size(), 0);
    for (std::size_t i = 0; i < members.size(); ++i)
        PutWord(data, 32 + 2 * i, members[i]);
    // The count is passed separately from the members so that a test can make the two disagree, as
    // with one member and a count of 600.
    PutWord(data, 1056, count);
    PutWord(data, 1058, number);
    data[1060] = flag;
    return data;
}

// Tests fill m_config in memory and write it with Written(), or build records by hand and pass
// them to a reader through ReadList(). Each run points m_pFile at an image only for the duration
// of the call.
class PdtContactsTest : public ::testing::Test
{
protected:
    void SetUp() override { Select(u"QV065", 18); }
    // The dial mode flag was saved when the fixture was constructed, before SetUp(), and is put
    // back here because tests overwrite it.
    void TearDown() override { g_byPdtDialModeFlag = m_savedDialModeFlag; }

    // Starts over with a new configuration that holds only the default contact of dial mode 0, no
    // common contacts and no monitor groups. References into the previous one are invalid
    // afterwards.
    void Select(std::u16string model, std::uint8_t subType)
    {
        g_strRadioModel = std::move(model);
        g_byRadioSubType = subType;
        g_nSignalRegion = 4;
        g_nFileFormatVersion = 253;
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaultPdtContacts(0);
        m_config->SetDefaultPdtCommonContacts();
        m_config->ClearPdtMonitorGroups();
    }

    // The written /20/5 nodes of the configuration, under /20/5 of a fresh image.
    CTreeFile Written()
    {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Group(builder.Root(), 20, 8), 5, 6);
        m_config->m_pFile = &builder.Image();
        EXPECT_TRUE(m_config->WritePdtContacts(group));
        EXPECT_TRUE(m_config->WritePdtCommonContacts(group));
        EXPECT_TRUE(m_config->WritePdtMonitorGroups(group));
        // The image lives in the local builder, so the pointer must not outlast this function.
        m_config->m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Runs a reader on an image whose list node /20/5/<listId> holds the
    // given children (id k + 1 for record k).
    bool ReadList(bool (CMachineData::*reader)(), std::uint16_t listId, const std::vector<Bytes>& records)
    {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Group(builder.Root(), 20), 5);
        // The list declares exactly as many children as it is given, so an empty vector makes a
        // list that exists but has no records. That is not the same case as a missing list.
        const std::uint32_t list = builder.Group(group, listId, static_cast<std::uint16_t>(records.size()));
        std::uint16_t id = 0;
        for (const Bytes& record : records)
            builder.Data(list, ++id, record);
        return Run(builder.Image(), reader);
    }

    bool Run(CTreeFile& image, bool (CMachineData::*reader)())
    {
        m_config->m_pFile = &image;
        const bool ok = (m_config.get()->*reader)();
        m_config->m_pFile = nullptr;
        return ok;
    }

    ConfigGlobalsGuard m_guard;
    std::uint8_t m_savedDialModeFlag = g_byPdtDialModeFlag;
    std::unique_ptr<CMachineData> m_config;
};

// ---------------------------------------------------------------------------
// Defaults

TEST_F(PdtContactsTest, DefaultContactFollowsTheDialMode)
{
    struct Case
    {
        int dialMode;
        std::uint8_t dialModeFlag;
        std::uint32_t number;
        std::u16string name;
    };
    // The flag changes the number in mode 2. Modes 3 and 4 both give number 1 but pad the name to
    // seven and eight digits. Mode 9 gets the same contact as mode 0.
    const Case cases[] = {
        {0, 1, 80020900, u"80020900"},   {1, 1, 80020900, u"80020900"},
        {2, 0, 200235190, u"200235190"}, {2, 1, 2005501900, u"2005501900"},
        {3, 1, 1, u"0000001"},           {4, 0, 1, u"00000001"},
        {9, 0, 80020900, u"80020900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialMode * 10 + c.dialModeFlag);
        g_byPdtDialModeFlag = c.dialModeFlag;
        // Slot 7 and its row are filled first, so the checks at the end of the loop prove that the
        // defaults clear old contacts instead of only writing the first.
        UseContact(*m_config, 7, 5);
        m_config->m_PdtContactRows[6] = 2;
        m_config->SetDefaultPdtContacts(c.dialMode);

        const PDT_CONTACT_DATA& first = m_config->m_PdtContacts[0];
        EXPECT_EQ(first.number, c.number);
        EXPECT_EQ(FieldText(first.name), c.name);
        EXPECT_EQ(first.call_type, 1);
        EXPECT_EQ(first.number_form, 0);
        EXPECT_EQ(first.slot_number, 1);
        EXPECT_EQ(first.option_a, 0);
        EXPECT_EQ(first.option_b, 0);
        EXPECT_EQ(first.option_c, 0);
        EXPECT_EQ(first.option_d, 0xFF);
        EXPECT_EQ(first.key_number, 0);
        EXPECT_EQ(first.digits[0], 0);
        EXPECT_EQ(m_config->m_PdtContactRows[0], 1);
        // Everything else is free.
        EXPECT_EQ(m_config->m_PdtContacts[6].slot_number, 0xFFFF);
        EXPECT_EQ(m_config->m_PdtContactRows[6], 0xFFFF);
    }
}

TEST_F(PdtContactsTest, TrunkingDefaultsHoldThePdtTables)
{
    // Set before SetDefaults() so that the test does not depend on the value the flag had before.
    g_byPdtDialModeFlag = 1;
    m_config->SetDefaults();
    EXPECT_EQ(m_config->m_PdtContacts[0].number, 80020900u);
    EXPECT_EQ(m_config->m_PdtContactRows[0], 1);
    EXPECT_EQ(m_config->m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(m_config->m_PdtRxGroupLists[0].list_number, 1);
    EXPECT_EQ(m_config->m_PdtMonitorGroups[0].in_use, 0xFF);
    EXPECT_EQ(m_config->m_PdtCommonContacts[0].contact_slot, 0xFFFF);
}

// ---------------------------------------------------------------------------
// Contacts on file

TEST_F(PdtContactsTest, SlotListHasEverySlotAndTheBitmapMarksTheOnesInUse)
{
    // Also removes the default contact in slot 1, which would otherwise appear in both the written
    // list and the bitmap.
    std::memset(m_config->m_PdtContacts, 0xFF, sizeof m_config->m_PdtContacts);
    UseContact(*m_config, 5, 500);
    UseContact(*m_config, 9, 900);
    CTreeFile image = Written();

    const std::uint32_t list = TreeFileFindNode(&image, "/20/5/1");
    ASSERT_NE(list, 0u);
    EXPECT_EQ(DeclaredChildren(image, "/20/5/1"), 1024);
    int children = 0;
    // kTreeStateAny visits the cleared children too. Each slot has its 96-byte node whether it is
    // in use or not, and the node's id equals the slot number.
    for (std::uint32_t c = TreeFileFirstChild(&image, list, kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateAny)) {
        ++children;
        EXPECT_EQ(TreeNodeHeaderFromBytes(image.Bytes().data() + c).id, children);
        EXPECT_EQ(TreeFileNodeLength(&image, c), 96);
    }
    EXPECT_EQ(children, 1024);

    std::vector<std::uint16_t> written;
    // The same list limited to written nodes gives just the slots in use.
    for (std::uint32_t c = TreeFileFirstChild(&image, list, kTreeStateWritten); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateWritten))
        written.push_back(TreeNodeHeaderFromBytes(image.Bytes().data() + c).id);
    EXPECT_EQ(written, (std::vector<std::uint16_t>{5, 9}));

    // One bit for each of the 1024 slots: slot n is bit (n - 1) % 8 of byte (n - 1) / 8. Slot 5 is
    // bit 4 of byte 0, or 0x10, and slot 9 is bit 0 of byte 1, or 0x01.
    Bytes bitmap(128, 0);
    bitmap[0] = 0x10;
    bitmap[1] = 0x01;
    EXPECT_EQ(NodeData(image, "/20/5/4"), bitmap);
}

TEST_F(PdtContactsTest, RecordKeepsTheDigitsAndKeyOfItsSubType)
{
    struct Case
    {
        std::uint8_t subType;
        std::size_t digits;     // digit bytes on file
        std::uint8_t key;       // key byte on file
        std::uint8_t lastByte;  // byte 95
    };
    // Sub types 50 and 52 store 44 digits, the key and 0x5A in the last byte. Sub types 18 and 20
    // store 32 digits, a key of 0 and 0xFF there.
    const Case cases[] = {{50, 44, 7, 0x5A}, {52, 44, 7, 0x5A}, {18, 32, 0, 0xFF}, {20, 32, 0, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.subType});
        // Must come before the contact is filled in, because it replaces the configuration.
        Select(u"QV065", c.subType);
        PDT_CONTACT_DATA& contact = m_config->m_PdtContacts[2];
        std::memset(&contact, 0xFF, sizeof contact);
        SetField(contact.name, u"ABCDEFGHIJKLMNOPQ");  // 17 units: 16 reach the file
        contact.number = 0x01020304;
        contact.call_type = 0;
        contact.number_form = 1;
        contact.slot_number = 3;
        contact.option_a = 2;
        contact.option_b = 1;
        contact.option_c = 1;
        contact.option_d = 1;
        contact.key_number = 7;
        // 46 digits are more than either record layout holds, so both have to cut the text. The
        // cut leaves no end mark on file, which the reader has to supply.
        std::memset(contact.digits, '5', 46);
        contact.digits[46] = 0;
        CTreeFile image = Written();

        // The 16 name units fill bytes 0 to 31 completely, so the number follows at 32 with no end
        // mark between. Bytes behind the digits, from 92 or from 80 up to 94, stay 0xFF.
        Bytes expected(96, 0xFF);
        for (int i = 0; i < 16; ++i)
            PutWord(expected, 2 * i, static_cast<std::uint16_t>(u'A' + i));
        PutLong(expected, 32, 0x01020304);
        expected[36] = 0;
        expected[37] = 1;
        PutWord(expected, 38, 3);
        expected[40] = 2;
        expected[41] = 1;
        expected[42] = 1;
        expected[43] = 1;
        expected[44] = c.key;
        std::memset(expected.data() + 48, '5', c.digits);
        expected[95] = c.lastByte;
        EXPECT_EQ(NodeData(image, "/20/5/1/3"), expected);
    }
}

TEST_F(PdtContactsTest, ReaderRepairsKeysOptionsAndUnendedDigits)
{
    struct Case
    {
        std::uint8_t subType;
        std::size_t digits;
    };
    for (const Case c : {Case{50, 44}, Case{18, 32}}) {
        SCOPED_TRACE(int{c.subType});
        Select(u"QV065", c.subType);
        // Key 200 and options A to C of 3, 0xFF and 9 are all out of range and come back as 0.
        // Option D is kept whatever it holds: 1 here and 0x22 in the second record.
        Bytes keyed = ContactRecord(4, 200, 3, 0xFF, 9, 1);
        Bytes kept = ContactRecord(6, 128, 4, 1, 0, 0x22);
        // Digits over the whole field, without an end mark.
        std::memset(keyed.data() + 48, '7', 44);
        ASSERT_TRUE(ReadList(&CMachineData::ReadPdtContacts, 1, {keyed, kept}));

        // Index 3 although this is the first child: the reader places a contact by the slot number
        // in its record, not by the child's id.
        const PDT_CONTACT_DATA& a = m_config->m_PdtContacts[3];
        EXPECT_EQ(a.slot_number, 4);
        EXPECT_EQ(FieldText(a.name), u"Car 7");
        EXPECT_EQ(a.number, 3304u);
        EXPECT_EQ(a.key_number, 0);
        EXPECT_EQ(a.option_a, 0);
        EXPECT_EQ(a.option_b, 0);
        EXPECT_EQ(a.option_c, 0);
        EXPECT_EQ(a.option_d, 1);
        // Building a string from the array reads up to a zero, so this also checks that the reader
        // ended the digits after 44 or 32 places.
        EXPECT_EQ(std::string(a.digits), std::string(c.digits, '7'));

        const PDT_CONTACT_DATA& b = m_config->m_PdtContacts[5];
        // 128 is kept while 200 above was cleared.
        EXPECT_EQ(b.key_number, 128);
        EXPECT_EQ(b.option_a, 0);
        EXPECT_EQ(b.option_d, 0x22);
        EXPECT_EQ(m_config->m_PdtContacts[0].slot_number, 0xFFFF) << "the defaults are gone";
    }
}

TEST_F(PdtContactsTest, ReaderRefusesDamagedLists)
{
    Bytes shortRecord = ContactRecord(2);
    shortRecord.resize(95);
    struct Case
    {
        const char* what;
        std::vector<Bytes> records;
    };
    // One bad record refuses the whole list, even behind a good one. Slots run from 1 to 1024, so
    // 0 and 1025 are the nearest values outside.
    const Case cases[] = {
        {"slot 0", {ContactRecord(1), ContactRecord(0)}},
        {"slot 1025", {ContactRecord(1025)}},
        {"short record", {ContactRecord(1), shortRecord}},
        {"no record", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadList(&CMachineData::ReadPdtContacts, 1, c.records));
    }

    // All 1024 children present but cleared: no contact at all.
    std::memset(m_config->m_PdtContacts, 0xFF, sizeof m_config->m_PdtContacts);
    CTreeFile image = Written();
    // A new configuration takes over before the read, so the image is judged on its own.
    Select(u"QV065", 18);
    EXPECT_FALSE(Run(image, &CMachineData::ReadPdtContacts));
}

TEST_F(PdtContactsTest, MissingListGivesTheDefaultContact)
{
    // Leftover data that the reader must remove when it falls back to the default contact.
    UseContact(*m_config, 3, 3);
    ImageBuilder builder;
    // /20/5 exists but has no list below it. This succeeds with the defaults, whereas a list that
    // is present without a record fails.
    builder.Group(builder.Group(builder.Root(), 20), 5);
    EXPECT_TRUE(Run(builder.Image(), &CMachineData::ReadPdtContacts));
    EXPECT_EQ(m_config->m_PdtContacts[0].number, 80020900u);
    EXPECT_EQ(m_config->m_PdtContacts[2].slot_number, 0xFFFF);
    EXPECT_EQ(m_config->m_PdtContactRows[0], 1);
}

TEST_F(PdtContactsTest, RowTableStandsOnlyWhenItNumbersTheContactsInUse)
{
    struct Case
    {
        int version;
        std::vector<std::uint16_t> rows;      // rows of slots 1, 2, 3
        std::vector<std::uint16_t> expected;
    };
    // The table is kept only if the contacts in use carry each number from 1 to their count
    // exactly once. {1, 2, 2} repeats a number, so it is rebuilt in slot order as {1, 2, 3}.
    // Versions 168 and 169 stand on both sides of the point from which a stored table is
    // considered.
    const Case cases[] = {
        {250, {1, 2, 2}, {1, 2, 3}},
        {250, {3, 1, 2}, {3, 1, 2}},
        {250, {3, 1, 4}, {1, 2, 3}},           // a row beyond the count
        {250, {3, 1, 0xFFFF}, {1, 2, 3}},      // one row missing
        {168, {3, 1, 2}, {1, 2, 3}},           // older files: always rebuilt
        {169, {2, 3, 1}, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        g_nFileFormatVersion = c.version;
        // The image has no row table. The contact reader checks the one already in memory, so the
        // rows must be in place before it runs.
        std::memset(m_config->m_PdtContactRows, 0xFF, sizeof m_config->m_PdtContactRows);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            m_config->m_PdtContactRows[i] = c.rows[i];
        ASSERT_TRUE(ReadList(&CMachineData::ReadPdtContacts, 1,
                             {ContactRecord(1), ContactRecord(2), ContactRecord(3)}));
        EXPECT_EQ(std::vector<std::uint16_t>(m_config->m_PdtContactRows, m_config->m_PdtContactRows + 3),
                  c.expected);
        EXPECT_EQ(m_config->m_PdtContactRows[3], 0xFFFF);
    }

    // A row on a free slot spoils the table as well.
    g_nFileFormatVersion = 253;
    std::memset(m_config->m_PdtContactRows, 0xFF, sizeof m_config->m_PdtContactRows);
    m_config->m_PdtContactRows[0] = 1;
    m_config->m_PdtContactRows[9] = 2;  // slot 10 is free
    // The rows 1, 2 and 3 are all present, so checking the numbers alone would accept this table.
    // It fails because slot 10 is free and slot 5 has no row. The rebuilt rows follow the slots:
    // 1, 3 and 5 get 1, 2 and 3.
    m_config->m_PdtContactRows[2] = 3;
    ASSERT_TRUE(ReadList(&CMachineData::ReadPdtContacts, 1, {ContactRecord(1), ContactRecord(3), ContactRecord(5)}));
    EXPECT_EQ(m_config->m_PdtContactRows[0], 1);
    EXPECT_EQ(m_config->m_PdtContactRows[2], 2);
    EXPECT_EQ(m_config->m_PdtContactRows[4], 3);
    EXPECT_EQ(m_config->m_PdtContactRows[9], 0xFFFF);
}

// ---------------------------------------------------------------------------
// Common contacts

TEST_F(PdtContactsTest, CommonContactsAreStoredPlaceByPlace)
{
    // Two different bytes, so a swapped byte order would show. The first and the last place are
    // used to cover both ends of the table.
    m_config->m_PdtCommonContacts[0].contact_slot = 0x0102;
    m_config->m_PdtCommonContacts[1023].contact_slot = 9;
    m_config->m_PdtCommonContacts[1023].unused[5] = 0x33;
    CTreeFile image = Written();

    // 1024 places of 8 bytes: the slot word, then six unused bytes. unused[5] is therefore byte 7
    // of its place, and the last place ends at 8191. Unused bytes are stored as they are in
    // memory.
    Bytes expected(8192, 0xFF);
    PutWord(expected, 0, 0x0102);
    PutWord(expected, 8 * 1023, 9);
    expected[8 * 1023 + 7] = 0x33;
    EXPECT_EQ(NodeData(image, "/20/5/5"), expected);

    // Clears the table so that the values checked next can only come from the image.
    m_config->SetDefaultPdtCommonContacts();
    ASSERT_TRUE(Run(image, &CMachineData::ReadPdtCommonContacts));
    EXPECT_EQ(m_config->m_PdtCommonContacts[0].contact_slot, 0x0102);
    EXPECT_EQ(m_config->m_PdtCommonContacts[1023].contact_slot, 9);
    EXPECT_EQ(m_config->m_PdtCommonContacts[1023].unused[5], 0x33);
    EXPECT_EQ(m_config->m_PdtCommonContacts[1].contact_slot, 0xFFFF);
}

TEST_F(PdtContactsTest, CommonContactsShortNodeFailsAndMissingNodeClears)
{
    ImageBuilder shortImage;
    const std::uint32_t group = shortImage.Group(shortImage.Group(shortImage.Root(), 20), 5);
    // One byte less than the 8192 the reader needs.
    shortImage.Data(group, 5, Bytes(8191, 0));
    EXPECT_FALSE(Run(shortImage.Image(), &CMachineData::ReadPdtCommonContacts));

    m_config->m_PdtCommonContacts[4].contact_slot = 4;
    ImageBuilder empty;
    EXPECT_TRUE(Run(empty.Image(), &CMachineData::ReadPdtCommonContacts));
    EXPECT_EQ(m_config->m_PdtCommonContacts[4].contact_slot, 0xFFFF);
}

// ---------------------------------------------------------------------------
// Monitor groups

TEST_F(PdtContactsTest, MonitorGroupsCarryMembersOnlyWithTheMemberListFlag)
{
    PDT_GROUP_LIST_DATA& named = m_config->m_PdtMonitorGroups[2];
    // 0 marks a group as in use and 0xFF marks it as free.
    named.in_use = 0;
    SetField(named.name, u"Watch");
    named.members[0] = 5;  // not stored: the group has no member list
    named.member_count = 1;
    named.list_number = 3;
    named.member_list_flag = 0;
    PDT_GROUP_LIST_DATA& listed = m_config->m_PdtMonitorGroups[6];
    listed.in_use = 0;
    SetField(listed.name, u"Yard");
    listed.members[0] = 2;
    listed.members[1] = 1024;
    listed.member_count = 2;
    listed.list_number = 7;
    listed.member_list_flag = 1;
    CTreeFile image = Written();

    // Only groups in use are written, and their ids run on without gaps: groups 3 and 7 become
    // children 1 and 2. The number in the record is what leads them back to their places.
    EXPECT_EQ(DeclaredChildren(image, "/20/5/6"), 2);
    const std::vector<Bytes> children = ChildData(image, "/20/5/6");
    ASSERT_EQ(children.size(), 2u);
    // Without the flag the writer drops the member and also stores the count as 0xFFFF, although
    // the group in memory has a count of 1.
    EXPECT_EQ(children[0], GroupRecord(u"Watch", {}, 0xFFFF, 3, 0));
    EXPECT_EQ(children[1], GroupRecord(u"Yard", {2, 1024}, 2, 7, 1));
    EXPECT_NE(TreeFileFindNode(&image, "/20/5/6/1"), 0u);
    EXPECT_NE(TreeFileFindNode(&image, "/20/5/6/2"), 0u);

    // Cleared first, so the groups found below come from the image. Numbers 3 and 7 return to
    // indexes 2 and 6.
    m_config->ClearPdtMonitorGroups();
    ASSERT_TRUE(Run(image, &CMachineData::ReadPdtMonitorGroups));
    const PDT_GROUP_LIST_DATA& a = m_config->m_PdtMonitorGroups[2];
    EXPECT_EQ(a.in_use, 0);
    EXPECT_EQ(FieldText(a.name), u"Watch");
    EXPECT_EQ(a.members[0], 0xFFFF);
    EXPECT_EQ(a.member_count, 0xFFFF);
    EXPECT_EQ(a.list_number, 3);
    EXPECT_EQ(a.member_list_flag, 0);
    const PDT_GROUP_LIST_DATA& b = m_config->m_PdtMonitorGroups[6];
    EXPECT_EQ(b.members[0], 2);
    EXPECT_EQ(b.members[1], 1024);
    EXPECT_EQ(b.member_count, 2);
    EXPECT_EQ(b.member_list_flag, 1);
    EXPECT_EQ(m_config->m_PdtMonitorGroups[0].in_use, 0xFF);
}

TEST_F(PdtContactsTest, MonitorGroupReaderChecksNumbersAndBoundsCounts)
{
    // A member list taken from a record without the flag is dropped.
    ASSERT_TRUE(ReadList(&CMachineData::ReadPdtMonitorGroups, 6, {GroupRecord(u"A", {4, 5}, 2, 32, 0)}));
    // List number 32 is index 31, the last place a group can take.
    EXPECT_EQ(m_config->m_PdtMonitorGroups[31].members[0], 0xFFFF);

    // A count beyond the 512 places is held at 512.
    ASSERT_TRUE(ReadList(&CMachineData::ReadPdtMonitorGroups, 6, {GroupRecord(u"B", {4}, 600, 1, 1)}));
    EXPECT_EQ(m_config->m_PdtMonitorGroups[0].member_count, 512);

    // Valid numbers are 1 to 32, so these are the values just outside and the one a field filled
    // with 0xFF would give.
    for (std::uint16_t number : {0, 33, 0xFFFF}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(ReadList(&CMachineData::ReadPdtMonitorGroups, 6, {GroupRecord(u"C", {}, 0, number, 1)}));
    }
    Bytes shortRecord = GroupRecord(u"D", {}, 0, 2, 1);
    shortRecord.resize(1063);
    EXPECT_FALSE(ReadList(&CMachineData::ReadPdtMonitorGroups, 6, {shortRecord}));

    // No more than 32 children are read: a 33rd, however damaged, is not.
    std::vector<Bytes> many;
    // These use up the limit with valid numbers. The record added behind them has number 99, which
    // the reader would refuse, so a successful read proves that it was not looked at.
    for (std::uint16_t n = 1; n <= 32; ++n)
        many.push_back(GroupRecord(u"E", {}, 0, n, 0));
    many.push_back(GroupRecord(u"F", {}, 0, 99, 0));
    EXPECT_TRUE(ReadList(&CMachineData::ReadPdtMonitorGroups, 6, many));
    EXPECT_EQ(m_config->m_PdtMonitorGroups[31].list_number, 32);

    // None at all: no groups; a missing node: no groups either.
    EXPECT_TRUE(ReadList(&CMachineData::ReadPdtMonitorGroups, 6, {}));
    // An empty list succeeds here and clears the groups left by the previous read, while the
    // contact reader refuses an empty list.
    EXPECT_EQ(m_config->m_PdtMonitorGroups[0].in_use, 0xFF);
    // Put back in use so that the clearing done for the missing node can be seen.
    m_config->m_PdtMonitorGroups[3].in_use = 0;
    ImageBuilder empty;
    EXPECT_TRUE(Run(empty.Image(), &CMachineData::ReadPdtMonitorGroups));
    EXPECT_EQ(m_config->m_PdtMonitorGroups[3].in_use, 0xFF);
}

TEST_F(PdtContactsTest, UnusableListNumberIsStoredAsTheGroupsOwn)
{
    PDT_GROUP_LIST_DATA& group = m_config->m_PdtMonitorGroups[4];
    group.in_use = 0;
    SetField(group.name, u"G");
    // 77 is outside 1 to 32 and the reader would refuse the file. The writer stores the group's
    // place instead: index 4 gives 5.
    group.list_number = 77;
    group.member_list_flag = 0;
    CTreeFile image = Written();
    const std::vector<Bytes> children = ChildData(image, "/20/5/6");
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(WordAt(children[0], 1058), 5);
}

// ---------------------------------------------------------------------------
// Whole files

TEST_F(PdtContactsTest, SaveLoadSaveKeepsThePdtContactNodes)
{
    for (std::uint8_t subType : {std::uint8_t{18}, std::uint8_t{50}}) {
        SCOPED_TRACE(int{subType});
        g_strRadioModel = u"QV065";
        g_byRadioSubType = subType;
        g_nSignalRegion = 4;
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();

        UseContact(*config, 5, 1005);
        PDT_CONTACT_DATA& pstn = config->m_PdtContacts[4];
        pstn.number_form = 1;
        pstn.key_number = 12;
        // Sub type 50 stores all 44 digits and sub type 18 only 32. The two saved files are
        // therefore compared with each other and not with this contact.
        std::memset(pstn.digits, '8', 44);
        pstn.digits[44] = 0;
        UseContact(*config, 1024, 99);
        // With the default contact in row 1, slots 1, 5 and 1024 have rows 1, 3 and 2. This is a
        // complete numbering that differs from slot order, so it must be kept.
        config->m_PdtContactRows[4] = 3;
        config->m_PdtContactRows[1023] = 2;
        config->m_PdtCommonContacts[0].contact_slot = 1024;
        config->m_PdtCommonContacts[1].contact_slot = 5;
        PDT_GROUP_LIST_DATA& group = config->m_PdtMonitorGroups[1];
        group.in_use = 0;
        SetField(group.name, u"Monitor 2");
        group.members[0] = 5;
        group.member_count = 1;
        group.list_number = 2;
        group.member_list_flag = 1;

        CTreeFile first;
        ASSERT_TRUE(config->SaveImage(first));
        auto loaded = std::make_unique<CMachineData>();
        ASSERT_TRUE(loaded->LoadImage(first));
        // A table rebuilt in slot order would give slot 5 row 2, so 3 shows that the stored rows
        // were accepted.
        EXPECT_EQ(loaded->m_PdtContactRows[4], 3);
        CTreeFile second;
        ASSERT_TRUE(loaded->SaveImage(second));

        for (const char* path : {"/20/5/1", "/20/5/6"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(ChildData(first, path), ChildData(second, path));
            EXPECT_EQ(DeclaredChildren(first, path), DeclaredChildren(second, path));
        }
        // The default contact in slot 1 and the two added above. The other slots have nodes as
        // well, but those are not counted as data.
        EXPECT_EQ(ChildData(first, "/20/5/1").size(), 3u);
        for (const char* path : {"/20/5/4", "/20/5/5", "/23/12"}) {
            SCOPED_TRACE(path);
            // Rules out that the comparison below passes only because both files lack the data.
            EXPECT_FALSE(NodeData(first, path).empty());
            EXPECT_EQ(NodeData(first, path), NodeData(second, path));
        }
    }
}

} // namespace
