// DTMF sections: systems /17/1, call list /17/2 with bitmap /17/5, decode
// /17/3 — file bytes, defaults, version thresholds, loader checks and
// repairs, and the save-load-save round trip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;

// Zeroes the whole field and copies at most N - 1 characters, so the last byte stays zero and
// longer text is cut. The zero fill matters because the sample records are preset to 0xFF: without
// it the bytes behind the digits would not depend on the text alone.
template <std::size_t N>
void SetDigits(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

// The text must be shorter than the field, because the end mark goes to index text.size() and
// nothing here checks the bound. Units behind the end mark stay 0xFFFF, so "Ab" becomes 'A', 'b',
// 0, 0xFFFF and so on.
template <std::size_t N>
void SetName(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = 0;
}

// Reads up to the first 0 or 0xFFFF, so the name of a free entry, filled with 0xFF bytes, comes
// back as an empty string. A field with neither mark is read to its full N units.
template <std::size_t N>
std::u16string NameOf(const char16_t (&field)[N])
{
    std::u16string text;
    for (char16_t c : field) {
        if (c == 0 || c == 0xFFFF)
            break;
        text += c;
    }
    return text;
}

// A system with a distinct value in every field; `number` is its own.
DTMF_SYSTEM_DATA SampleSystem(std::uint8_t number)
{
    DTMF_SYSTEM_DATA s;
    // A free entry is all 0xFF; starting from that state gives any byte not set below, padding
    // included, a known value.
    std::memset(&s, 0xFF, sizeof s);
    s.value1 = 0x1234;
    s.value2 = 2540;
    s.value3 = 1000;
    // The first three choices share one byte of the record, lowest bits first: 2 + (3 << 2) + (5
    // << 4) + 0x80 = 0xDE.
    s.choice1 = 2;
    s.choice2 = 3;
    s.choice3 = 5;
    s.value4 = 7;
    s.flag1 = 1;
    // Set on purpose although the record has this bit clear: the save has to turn it off, and a
    // sample with 0 could not show that.
    s.flag2 = 1;
    s.pttIdMode = 3;
    s.flag3 = 1;
    SetDigits(s.pttIdCode1, "12*#");
    // The count is kept apart from the digits and is not derived from them, so it must be set by
    // hand to match the code.
    s.pttIdCode1Length = 4;
    SetDigits(s.pttIdCode2, "90");
    s.pttIdCode2Length = 2;
    s.digitChoice = 0xA0;
    s.value5 = 200;
    s.choice4 = 2;
    s.value6 = 25;
    s.number = number;
    // Zero marks the entry as in use; left at 0xFF it would count as free.
    s.unusedFlag = 0;
    return s;
}

// The file record of SampleSystem(3), from the layout of /17/1.
const Bytes kSampleSystemRecord = {
    0x34, 0x12, 0xEC, 0x09, 0xE8, 0x03,   // 0 values 1-3
    0xDE,                                  // 6 choice1 2, choice2 3, choice3 5, bit 7 set
    0x07,                                  // 7 delay
    0xFD,                                  // 8 flag1, flag2 written 0, PTT ID mode 3, flag3
    0x04, 0x02,                            // 9 code lengths
    0xA0, 0xFF, 0xFF, 0xFF, 0xFF,          // 11 digit choice, reserved digits
    0xC8, 0xFE, 0x19,                      // 16 count, choice4 2, time 4
    0x01, 0x02, 0xA0, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF,  // 19 code 1 "12*#"
    0x09, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 27 code 2 "90"
    0x03,                                  // 35 number
};

// The caller stores the result in slot number - 1. The loader places a call by the number in its
// record, so another slot would not survive a round trip.
DTMF_CALL_DATA SampleCall(std::uint16_t number)
{
    DTMF_CALL_DATA e;
    std::memset(&e, 0xFF, sizeof e);
    e.systemNumber = 5;
    e.flag1 = 1;
    e.channel = 0x0102;
    SetDigits(e.code, "12*#");
    e.codeLength = 4;
    SetName(e.name, u"Ab");
    e.number = number;
    e.unusedFlag = 0;
    return e;
}

// The file record of SampleCall(10).
Bytes SampleCallRecord()
{
    // Two-byte values are stored low byte first, so channel 0x0102 becomes 02 01. The digits '0'
    // to '9' are stored as 0 to 9, '*' as 0xA0 and '#' as 0xA1.
    Bytes r = {0xF5, 0xFF, 0x02, 0x01,           // system 5, in use, flag; channel
               0x01, 0x02, 0xA0, 0xA1};          // "12*#" ...
    // The digit area has room for sixteen codes, bytes 4 to 19; four are used here, which puts the
    // count at byte 20 and the number at bytes 22 and 23.
    r.insert(r.end(), 12, 0xFF);                 // ... then twelve 0xFF
    const Bytes tail = {0x04, 0xFF, 0x0A, 0x00,  // count 4, number 10
                        'A', 0, 'b', 0, 0, 0};   // name "Ab" and its end mark
    r.insert(r.end(), tail.begin(), tail.end());
    // The name starts at byte 24 and has 32 bytes, or sixteen two-byte characters. A name of full
    // length therefore fills the area with no end mark.
    r.resize(56, 0xFF);
    return r;
}

DTMF_DECODE_DATA SampleDecode()
{
    DTMF_DECODE_DATA d;
    std::memset(&d, 0xFF, sizeof d);
    d.codeLength = 3;
    SetDigits(d.code, "7*0");
    d.choice1 = 5;
    d.alertTone = 8;
    d.callEntry = 0x0203;
    d.time1 = 4;
    d.flag1 = 1;
    // Off between two flags that are on, so that swapped or shifted bits would show in the packed
    // byte.
    d.flag2 = 0;
    d.flag3 = 1;
    d.unusedFlag = 0;
    return d;
}

// The 32 bytes of SampleDecode() in /17/3.
Bytes SampleDecodeRecord()
{
    // Starting from 0xFF covers the bytes that carry no value and the thirteen digit places behind
    // "7*0". Digits begin at byte 16, in the second half of the entry.
    Bytes r(32, 0xFF);
    r[0] = 3;
    r[7] = 5;
    r[9] = 8;
    r[10] = 0x03;
    r[11] = 0x02;
    r[12] = 4;
    r[13] = 0xFD;  // flags 1 and 3, flag 2 clear
    r[16] = 0x07;
    r[17] = 0xA0;
    r[18] = 0x00;
    return r;
}


// Fixture for write and read tests. m_config starts with just the defaults of the three tables; a
// test puts samples into it, writes it to an image with WriteDtmf() and usually reads that into a
// fresh CMachineData, so that nothing left in the source object can hide a value lost on the way.
class DtmfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelectRadio({u"QV005", 0x04, 4, 0, 136.0, 174.0, 0, 253});
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaultDtmfSystems();
        m_config->SetDefaultDtmfCallList();
        m_config->SetDefaultDtmfDecode();
    }

    // /17 with the three sections of config.
    CTreeFile WriteDtmf(CMachineData& config)
    {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Root(), 17, 6);
        // The writers work on the image m_pFile points to. It is borrowed from the local builder,
        // so it has to be set before the first write and cleared before the builder goes away.
        config.m_pFile = &builder.Image();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns an image.
        EXPECT_TRUE(config.WriteDtmfSystems(group));
        EXPECT_TRUE(config.WriteDtmfCallList(group));
        EXPECT_TRUE(config.WriteDtmfDecode(group));
        config.m_pFile = nullptr;
        // Image() gives access to the builder's own object, so the explicit move takes the image
        // out instead of asking for a copy.
        return std::move(builder.Image());
    }

    // One result per section, so that a test can tell which reader refused the image.
    struct READ_RESULT_DATA
    {
        bool systems;
        bool calls;
        bool decode;
    };
    READ_RESULT_DATA ReadDtmf(CMachineData& config, CTreeFile& image)
    {
        config.m_pFile = &image;
        // Braces evaluate from left to right, so the readers run in this order, and a failure of
        // one does not stop the next. Tests rely on this to see the other two succeed beside a
        // damaged section.
        READ_RESULT_DATA r{config.ReadDtmfSystems(), config.ReadDtmfCallList(), config.ReadDtmfDecode()};
        // The image belongs to the caller and may be gone before config is.
        config.m_pFile = nullptr;
        return r;
    }

    // An image with /17 and, under it, the given list children or block.
    static CTreeFile ListImage(std::uint16_t listId, const std::vector<Bytes>& children)
    {
        ImageBuilder builder;
        const std::uint32_t list = builder.Group(builder.Group(builder.Root(), 17), listId);
        std::uint16_t id = 0;
        // Ids count from 1 in the order given. With no children the list node still exists but is
        // empty, which the loader treats differently from a missing list.
        for (const Bytes& child : children)
            builder.Data(list, ++id, child);
        return std::move(builder.Image());
    }
    // The decode table is one data node directly under /17, not a list with a child per entry. The
    // block may have any length, so that a short one can be tried.
    static CTreeFile DecodeImage(const Bytes& block)
    {
        ImageBuilder builder;
        builder.Data(builder.Group(builder.Root(), 17), 3, block);
        return std::move(builder.Image());
    }

    // Declared first, so it exists before SetUp() selects a radio and, as members are destroyed in
    // reverse order, outlives m_config.
    ConfigGlobalsGuard m_guard;
    std::unique_ptr<CMachineData> m_config;
};

// ---------------------------------------------------------------------------

TEST_F(DtmfTest, DefaultsCreateTheFirstEntryOfEachTable)
{
    LanguageFolder texts({{90020, u"Call"}});
    // SetUp() has already filled the call list, but before the text folder above existed. The
    // defaults are set again so that the name is built from its "Call".
    m_config->SetDefaultDtmfCallList();

    const DTMF_SYSTEM_DATA& s = m_config->m_DtmfSystem[0];
    const unsigned expected[] = {30, 30, 100, 1, 1, 4, 1, 1, 0, 0, 0, 0, 0, 0xFF, 10, 1, 15, 1, 0};
    // Matched with the expected values by position, so both lists must keep the same order; the
    // index in a failure message is the place in this list.
    const unsigned actual[] = {s.value1, s.value2, s.value3, s.choice1, s.choice2, s.choice3, s.value4,
                               s.flag1, s.flag2, s.pttIdMode, s.flag3, s.pttIdCode1Length,
                               s.pttIdCode2Length, s.digitChoice, s.value5, s.choice4, s.value6,
                               s.number, s.unusedFlag};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "field " << i;
    EXPECT_STREQ(s.pttIdCode1, "");
    EXPECT_STREQ(s.pttIdCode2, "");

    const DTMF_CALL_DATA& e = m_config->m_DtmfCallList[0];
    EXPECT_EQ(e.systemNumber, 1);
    EXPECT_EQ(e.flag1, 0);
    EXPECT_EQ(e.channel, 0);
    EXPECT_STREQ(e.code, "12345");
    EXPECT_EQ(e.codeLength, 5);
    EXPECT_EQ(NameOf(e.name), u"Call 1");
    EXPECT_EQ(e.number, 1);
    EXPECT_EQ(e.unusedFlag, 0);

    const DTMF_DECODE_DATA& d = m_config->m_DtmfDecode[0];
    EXPECT_EQ(d.codeLength, 5);
    EXPECT_STREQ(d.code, "12345");
    // The alert option is off: without an alert tone the decode page would
    // clear it.
    const unsigned decodeExpected[] = {2, 0, 0, 0, 0, 0, 0, 0};
    const unsigned decodeActual[] = {d.choice1, d.alertTone, d.callEntry, d.time1,
                                     d.flag1,   d.flag2,     d.flag3,     d.unusedFlag};
    // Compares all eight values at once; a failure says that something differs but not which
    // field.
    EXPECT_EQ(std::memcmp(decodeActual, decodeExpected, sizeof decodeExpected), 0);

    // Everything else is free.
    const auto allFree = [](const auto& record) {
        // Looks at the raw bytes of the record, not just at unusedFlag, so an entry that is marked
        // free but still holds old values fails.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
        return std::all_of(bytes, bytes + sizeof record, [](std::uint8_t b) { return b == 0xFF; });
    };
    for (int k = 1; k < 8; ++k)
        EXPECT_TRUE(allFree(m_config->m_DtmfSystem[k])) << k;
    // Stops at the first bad entry instead of reporting up to 511 of them.
    for (int k = 1; k < 512; ++k)
        ASSERT_TRUE(allFree(m_config->m_DtmfCallList[k])) << k;
    for (int k = 1; k < 16; ++k)
        EXPECT_TRUE(allFree(m_config->m_DtmfDecode[k])) << k;
}

TEST_F(DtmfTest, SystemRecordBytesAndFlag2ClearedBySave)
{
    // Slot 2 goes with number 3. Slot 0 holds the default system and slot 1 stays free, so two
    // children are expected, with this one second.
    m_config->m_DtmfSystem[2] = SampleSystem(3);
    CTreeFile image = WriteDtmf(*m_config);

    EXPECT_EQ(DeclaredChildren(image, "/17/1"), 2);
    const std::vector<Bytes> children = ChildData(image, "/17/1");
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1], kSampleSystemRecord);
    // The writer changes the configuration it saves, so code that uses the object after a save
    // sees the flag off.
    EXPECT_EQ(m_config->m_DtmfSystem[2].flag2, 0);  // in memory too

    // Ids run 1, 2 in slot order.
    const std::uint32_t list = TreeFileFindNode(&image, "/17/1");
    const std::uint32_t first = TreeFileFirstChild(&image, list, kTreeStateAny);
    // The find functions return offsets into the image bytes, and the node header is decoded from
    // there.
    EXPECT_EQ(TreeNodeHeaderFromBytes(image.Bytes().data() + first).id, 1);
    EXPECT_EQ(TreeNodeHeaderFromBytes(image.Bytes().data() + TreeFileNextSibling(&image, first, kTreeStateAny)).id,
              2);

    auto loaded = std::make_unique<CMachineData>();
    const READ_RESULT_DATA r = ReadDtmf(*loaded, image);
    ASSERT_TRUE(r.systems);
    const DTMF_SYSTEM_DATA& s = loaded->m_DtmfSystem[2];
    EXPECT_EQ(s.value2, 2540);
    EXPECT_EQ(s.choice3, 5);
    EXPECT_EQ(s.pttIdMode, 3);
    EXPECT_EQ(s.flag2, 0);  // saved on, loads off
    EXPECT_STREQ(s.pttIdCode1, "12*#");
    EXPECT_STREQ(s.pttIdCode2, "90");
    EXPECT_EQ(s.digitChoice, 0xA0);
    EXPECT_EQ(s.number, 3);
    EXPECT_EQ(s.unusedFlag, 0);
    // The child had id 2 but number 3. Slot 1 being free shows that the loader goes by the number
    // in the record, not by the node id.
    EXPECT_EQ(loaded->m_DtmfSystem[1].unusedFlag, 0xFF);
}

TEST_F(DtmfTest, CallRecordStoresDigitCodesWithTheirCountAndTheBitmap)
{
    m_config->m_DtmfCallList[9] = SampleCall(10);
    // The last slot, which tests the highest bit of the bitmap and a number that needs two bytes.
    m_config->m_DtmfCallList[511] = SampleCall(512);
    CTreeFile image = WriteDtmf(*m_config);

    EXPECT_EQ(DeclaredChildren(image, "/17/2"), 3);
    const std::vector<Bytes> children = ChildData(image, "/17/2");
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1], SampleCallRecord());

    // One bit per slot, lowest bit first: slot k is bit k % 8 of byte k / 8. Slot 9 gives byte 1,
    // bit 1, and slot 511 gives byte 63, bit 7; 512 slots fill 64 bytes.
    Bytes bitmap(64, 0);
    bitmap[0] = 0x01;   // entry 1
    bitmap[1] = 0x02;   // entry 10 (slot 9)
    bitmap[63] = 0x80;  // entry 512
    EXPECT_EQ(NodeData(image, "/17/5"), bitmap);

    auto loaded = std::make_unique<CMachineData>();
    ASSERT_TRUE(ReadDtmf(*loaded, image).calls);
    const DTMF_CALL_DATA& e = loaded->m_DtmfCallList[9];
    EXPECT_EQ(e.systemNumber, 5);
    EXPECT_EQ(e.flag1, 1);
    EXPECT_EQ(e.channel, 0x0102);
    EXPECT_STREQ(e.code, "12*#");
    EXPECT_EQ(e.codeLength, 4);
    EXPECT_EQ(NameOf(e.name), u"Ab");
    EXPECT_EQ(e.number, 10);
    EXPECT_EQ(loaded->m_DtmfCallList[511].number, 512);
    EXPECT_EQ(loaded->m_DtmfCallList[8].unusedFlag, 0xFF);
}

TEST_F(DtmfTest, DecodeBlockBytesAndEmptyEntries)
{
    m_config->m_DtmfDecode[1] = SampleDecode();
    CTreeFile image = WriteDtmf(*m_config);

    const Bytes block = NodeData(image, "/17/3");
    // Sixteen entries of 32 bytes, free ones included, so the entry of slot k starts at k * 32.
    ASSERT_EQ(block.size(), 512u);
    const Bytes second(block.begin() + 32, block.begin() + 64);
    EXPECT_EQ(second, SampleDecodeRecord());
    EXPECT_TRUE(std::all_of(block.begin() + 64, block.end(), [](std::uint8_t b) { return b == 0xFF; }));

    auto loaded = std::make_unique<CMachineData>();
    ASSERT_TRUE(ReadDtmf(*loaded, image).decode);
    const DTMF_DECODE_DATA& d = loaded->m_DtmfDecode[1];
    EXPECT_STREQ(d.code, "7*0");
    EXPECT_EQ(d.codeLength, 3);
    EXPECT_EQ(d.choice1, 5);
    EXPECT_EQ(d.alertTone, 8);
    EXPECT_EQ(d.callEntry, 0x0203);
    EXPECT_EQ(d.time1, 4);
    EXPECT_EQ(d.flag1, 1);
    EXPECT_EQ(d.flag2, 0);
    EXPECT_EQ(d.flag3, 1);
    EXPECT_EQ(loaded->m_DtmfDecode[2].unusedFlag, 0xFF);

    // Byte 9 decides whether an entry is in use.
    struct Case
    {
        std::uint8_t byte9;
        bool inUse;
    };
    // Values 0 to 8 mean in use and larger ones free; 8 and 9 sit on either side of the limit.
    // Zero, no tone, still counts as in use.
    for (const Case c : {Case{0, true}, Case{8, true}, Case{9, false}, Case{200, false}, Case{0xFF, false}}) {
        SCOPED_TRACE(static_cast<int>(c.byte9));
        // Each case starts from the same written block and changes one byte of slot 1, so nothing
        // else can cause the difference.
        Bytes raw = block;
        raw[32 + 9] = c.byte9;
        CTreeFile decode = DecodeImage(raw);
        auto target = std::make_unique<CMachineData>();
        target->m_pFile = &decode;
        ASSERT_TRUE(target->ReadDtmfDecode());
        target->m_pFile = nullptr;
        EXPECT_EQ(target->m_DtmfDecode[1].unusedFlag == 0, c.inUse);
        EXPECT_EQ(target->m_DtmfDecode[0].unusedFlag, 0);
    }
}

TEST_F(DtmfTest, AlertToneOutsideItsRangeIsSavedAsNoneSoTheEntryStays)
{
    m_config->m_DtmfDecode[3] = SampleDecode();
    // Written unchanged, 0xFF in byte 9 would make the loader take the whole entry as free and its
    // code would be lost.
    m_config->m_DtmfDecode[3].alertTone = 0xFF;
    CTreeFile image = WriteDtmf(*m_config);
    EXPECT_EQ(NodeData(image, "/17/3")[3 * 32 + 9], 0);
    auto loaded = std::make_unique<CMachineData>();
    ASSERT_TRUE(ReadDtmf(*loaded, image).decode);
    EXPECT_EQ(loaded->m_DtmfDecode[3].unusedFlag, 0);
    EXPECT_EQ(loaded->m_DtmfDecode[3].alertTone, 0);
}

TEST_F(DtmfTest, VersionThresholds)
{
    // The samples avoid slot 0, which the defaults fill as well; only an entry elsewhere proves
    // that the table came from the image.
    m_config->m_DtmfSystem[4] = SampleSystem(5);
    m_config->m_DtmfCallList[6] = SampleCall(7);
    m_config->m_DtmfDecode[2] = SampleDecode();
    // Written once, before the version is changed. The same bytes are then read under each
    // version, so the differences come from the reader alone.
    CTreeFile image = WriteDtmf(*m_config);

    struct Case
    {
        int version;
        bool systemsRead;
        bool callsRead;
        bool decodeRead;
        std::uint16_t decodeCall;
    };
    // The versions stand in pairs around each limit: 154 and 155 for the decode table, 164 and 165
    // for systems and calls, 170 and 171 for the call entry of a decode record. From 155 to 170
    // that field loads as 0 although the image holds 0x0203.
    const Case cases[] = {
        {154, false, false, false, 0},
        {155, false, false, true, 0},
        {164, false, false, true, 0},
        {165, true, true, true, 0},
        {170, true, true, true, 0},
        {171, true, true, true, 0x0203},
        {253, true, true, true, 0x0203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        g_nFileFormatVersion = c.version;
        auto loaded = std::make_unique<CMachineData>();
        const READ_RESULT_DATA r = ReadDtmf(*loaded, image);
        // A version too old for a section is no error: the reader reports success and leaves
        // defaults.
        EXPECT_TRUE(r.systems && r.calls && r.decode);
        // A table not read holds its defaults: entry 1 only.
        EXPECT_EQ(loaded->m_DtmfSystem[4].unusedFlag == 0, c.systemsRead);
        EXPECT_EQ(loaded->m_DtmfSystem[0].unusedFlag, 0);
        EXPECT_EQ(loaded->m_DtmfCallList[6].unusedFlag == 0, c.callsRead);
        EXPECT_EQ(loaded->m_DtmfCallList[0].unusedFlag, 0);
        EXPECT_EQ(loaded->m_DtmfDecode[2].unusedFlag == 0, c.decodeRead);
        // At 154 slot 2 is free, so its fields have nothing to compare with.
        if (c.decodeRead) {
            EXPECT_EQ(loaded->m_DtmfDecode[2].callEntry, c.decodeCall);
            EXPECT_EQ(loaded->m_DtmfDecode[2].alertTone, 8);  // the rest of the entry stays
        }
    }
}

TEST_F(DtmfTest, MissingNodesGiveDefaultsAndDamagedSectionsFail)
{
    Bytes system = kSampleSystemRecord;
    Bytes call = SampleCallRecord();
    // Takes the record by value, so each case damages its own copy and the shared samples stay
    // whole for the next.
    auto withByte = [](Bytes record, std::size_t at, std::uint8_t value) {
        record[at] = value;
        return record;
    };
    auto shortened = [](Bytes record) {
        record.pop_back();
        return record;
    };

    struct Case
    {
        const char* what;
        CTreeFile image;
        bool systemsOk;
        bool callsOk;
        bool decodeOk;
    };
    // An absent section is accepted, but a list that exists without a child is refused. Numbers
    // must be 1 to 8 for systems and 1 to 512 for calls; bytes 0x01, 0x02 at 22 and 23 give 0x0201
    // = 513. Each image holds one section at most, so the other two readers must succeed with
    // defaults.
    Case cases[] = {
        {"no /17 at all", ImageBuilder().Image(), true, true, true},
        {"system list without a written child", ListImage(1, {}), false, true, true},
        {"system number 0", ListImage(1, {withByte(system, 35, 0)}), false, true, true},
        {"system number 9", ListImage(1, {withByte(system, 35, 9)}), false, true, true},
        {"short system record", ListImage(1, {shortened(system)}), false, true, true},
        {"call list without a written child", ListImage(2, {}), true, false, true},
        {"call number 0", ListImage(2, {withByte(call, 22, 0)}), true, false, true},
        {"call number 513", ListImage(2, {withByte(withByte(call, 22, 0x01), 23, 0x02)}), true, false, true},
        {"short call record", ListImage(2, {shortened(call)}), true, false, true},
        {"short decode block", DecodeImage(Bytes(511, 0xFF)), true, true, false},
    };
    // By non-const reference, because ReadDtmf() takes the image as non-const.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = std::make_unique<CMachineData>();
        const READ_RESULT_DATA r = ReadDtmf(*loaded, c.image);
        EXPECT_EQ(r.systems, c.systemsOk);
        EXPECT_EQ(r.calls, c.callsOk);
        EXPECT_EQ(r.decode, c.decodeOk);
    }

    // A missing section sets its table's defaults over whatever it held.
    CTreeFile empty = ImageBuilder().Image();
    auto loaded = std::make_unique<CMachineData>();
    ASSERT_TRUE(ReadDtmf(*loaded, empty).systems);
    EXPECT_EQ(loaded->m_DtmfSystem[0].value3, 100);
    EXPECT_EQ(loaded->m_DtmfCallList[0].codeLength, 5);
    EXPECT_EQ(loaded->m_DtmfDecode[0].choice1, 2);
    EXPECT_EQ(loaded->m_DtmfDecode[1].unusedFlag, 0xFF);
}

TEST_F(DtmfTest, CountsFromAFileAreHeldWithinTheirFields)
{
    // Counts beyond the digits a field holds: a system's codes keep 8, a
    // call's and a decode entry's 16.
    Bytes system = kSampleSystemRecord;
    // Code 1 keeps its four digits under a far too large count, while code 2 gets 9, one more than
    // fits, and eight real digits. This separates holding the count from reading the digits.
    system[9] = 0xFF;
    system[10] = 9;
    for (int i = 0; i < 8; ++i)
        system[27 + i] = static_cast<std::uint8_t>(i + 1);
    Bytes call = SampleCallRecord();
    call[20] = 200;
    // Sixteen digits, 0 to 9 and then 0 to 5, fill the area completely.
    for (int i = 0; i < 16; ++i)
        call[4 + i] = static_cast<std::uint8_t>(i % 10);
    Bytes decode(512, 0xFF);
    Bytes first = SampleDecodeRecord();
    // 0x20 is 32, twice the sixteen digits the entry can hold.
    first[0] = 0x20;
    std::copy(first.begin(), first.end(), decode.begin());

    // Built by hand because the fixture's helpers make an image with a single section, and here
    // all three must load together.
    ImageBuilder builder;
    const std::uint32_t group = builder.Group(builder.Root(), 17);
    builder.Data(builder.Group(group, 1), 1, system);
    builder.Data(builder.Group(group, 2), 1, call);
    builder.Data(group, 3, decode);

    auto loaded = std::make_unique<CMachineData>();
    const READ_RESULT_DATA r = ReadDtmf(*loaded, builder.Image());
    ASSERT_TRUE(r.systems && r.calls && r.decode);
    const DTMF_SYSTEM_DATA& s = loaded->m_DtmfSystem[2];
    EXPECT_EQ(s.pttIdCode1Length, 8);
    // The count is held to 8, not lowered to the four digits found, so count and text may disagree
    // after a load.
    EXPECT_STREQ(s.pttIdCode1, "12*#");  // the 0xFF codes give no digit
    EXPECT_EQ(s.pttIdCode2Length, 8);
    EXPECT_STREQ(s.pttIdCode2, "12345678");
    const DTMF_CALL_DATA& e = loaded->m_DtmfCallList[9];
    EXPECT_EQ(e.codeLength, 16);
    EXPECT_STREQ(e.code, "0123456789012345");
    EXPECT_EQ(loaded->m_DtmfDecode[0].codeLength, 16);
    EXPECT_STREQ(loaded->m_DtmfDecode[0].code, "7*0");

    // The held counts are what a later save writes.
    CTreeFile again = WriteDtmf(*loaded);
    const std::vector<Bytes> systems = ChildData(again, "/17/1");
    // One child: a list that is read leaves no default entry 1 beside the records from the file.
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0][9], 8);
    EXPECT_EQ(systems[0][10], 8);
    const std::vector<Bytes> calls = ChildData(again, "/17/2");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][20], 16);
    // All sixteen digit codes come back unchanged, so holding the count does not cut the last
    // digit.
    EXPECT_EQ(Bytes(calls[0].begin() + 4, calls[0].begin() + 20), Bytes(call.begin() + 4, call.begin() + 20));
    EXPECT_EQ(NodeData(again, "/17/3")[0], 16);
}

TEST_F(DtmfTest, SaveLoadSaveIsByteIdentical)
{
    LanguageFolder texts({{90020, u"Call"}});
    SelectRadio({u"QV005", 0x04, 4, 0, 136.0, 174.0, 0, 253});
    auto first = std::make_unique<CMachineData>();
    first->SetDefaults();
    first->m_DtmfSystem[7] = SampleSystem(8);
    first->m_DtmfSystem[7].flag2 = 1;
    // Number n belongs in slot n - 1. The numbers leave gaps, so the loader cannot get them right
    // by counting children.
    for (std::uint16_t n : {2, 77, 300, 512})
        first->m_DtmfCallList[n - 1] = SampleCall(n);
    // Slot 76 is number 77. Its code and its name both use all sixteen places, so the file has no
    // end mark for either and the loader has to end them itself.
    SetDigits(first->m_DtmfCallList[76].code, "0123456789*#*#*#");
    first->m_DtmfCallList[76].codeLength = 16;
    SetName(first->m_DtmfCallList[76].name, u"Sixteen chars ok");
    first->m_DtmfDecode[15] = SampleDecode();
    // Nine against the three digits of "7*0": the count must come back as stored, not recomputed
    // from the text.
    first->m_DtmfDecode[15].codeLength = 9;  // count and digits may differ

    CTreeFile saved;
    ASSERT_TRUE(first->SaveImage(saved));
    auto second = std::make_unique<CMachineData>();
    ASSERT_TRUE(second->LoadImage(saved));
    CTreeFile again;
    ASSERT_TRUE(second->SaveImage(again));

    const Bytes before = SubtreeDump(saved, "/17");
    // Without this check two empty dumps would compare equal and the test would pass with no /17
    // saved at all.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before, SubtreeDump(again, "/17"));
    EXPECT_EQ(NameOf(second->m_DtmfCallList[76].name), u"Sixteen chars ok");
    EXPECT_STREQ(second->m_DtmfCallList[76].code, "0123456789*#*#*#");
    // The name was built by SetDefaults() while the text folder was in place, so the folder has to
    // be created before the first configuration is filled.
    EXPECT_EQ(NameOf(second->m_DtmfCallList[0].name), u"Call 1");

    // The 5-tone family has no DTMF sections on file.
    SelectRadio({u"QV005", 0x02, 2, 0, 136.0, 174.0, 0, 253});
    auto fiveTone = std::make_unique<CMachineData>();
    fiveTone->SetDefaults();
    CTreeFile region2;
    ASSERT_TRUE(fiveTone->SaveImage(region2));
    // An offset of 0 is how the search reports that no such node exists.
    EXPECT_EQ(TreeFileFindNode(&region2, "/17"), 0u);
}

} // namespace
