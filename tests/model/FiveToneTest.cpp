// 5-tone sections under /6: encode sequences /6/1, telegrams /6/2, decode
// definitions /6/3, auto-acknowledge /6/4, systems /6/5, user-defined
// systems /6/6, contacts /6/7 with /6/8 and the display index /23/5, status
// messages /6/9 with /6/10. Golden file records, the loaders' checks and
// repairs, and save -> load -> save through whole configuration images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/RecordBytes.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;


// The default 0xFF is what the records in this file hold in padding and in free entries, so most
// callers pass just a count. The bitmap check passes 0 instead.
Bytes Fill(std::size_t count, std::uint8_t value = 0xFF)
{
    return Bytes(count, value);
}

// Low byte first, as the 16-bit values stand in the file: 2700 is 0x0A8C and gives 0x8C, 0x0A.
Bytes Word(std::uint16_t value)
{
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

// Clears the whole array before copying, because the tests compare records byte for byte and
// leftovers behind the text would count as a difference. At most N - 1 characters are copied, so
// the last one stays zero and ends the text.
template <std::size_t N>
void SetNarrow(char (&field)[N], std::string_view text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The wide counterpart pads with 0xFFFF instead of zero: "Go" becomes G, o, 0 and then 0xFFFF to
// the end. The end mark is written after the fill, and the limit of N - 1 leaves room for it.
template <std::size_t N>
void SetWide(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(field, field + N, char16_t{0xFFFF});
    const std::size_t count = std::min(text.size(), N - 1);
    std::copy_n(text.begin(), count, field);
    field[count] = 0;
}

// A 16-unit name on file: the text, an end mark when shorter, then 0xFFFF.
Bytes NameBytes(std::u16string_view text)
{
    Bytes out;
    for (std::size_t i = 0; i < 16; ++i) {
        // A text of 16 units gets no end mark, because the index never reaches its size. "Go"
        // gives its two units, one zero unit and thirteen units of 0xFFFF. The result has 32 bytes
        // either way.
        const std::uint16_t unit = i < text.size() ? text[i] : (i == text.size() ? 0 : 0xFFFF);
        const Bytes word = Word(unit);
        out.insert(out.end(), word.begin(), word.end());
    }
    return out;
}

// ---- Records in memory, in the form the loaders give them back ----

FIVE_TONE_ENCODE_SEQ_DATA Sequence(std::string_view digits, std::uint8_t system, std::uint8_t time1,
                                   std::uint8_t time2)
{
    FIVE_TONE_ENCODE_SEQ_DATA seq;
    // Filling the record first gives a known value to whatever the assignments below do not set,
    // which a byte comparison would otherwise see.
    FillFF(seq);
    SetNarrow(seq.digits, digits);
    SetNarrow(seq.reservedText, "");
    seq.reservedLength = 0;
    seq.system = system;
    seq.time1 = time1;
    seq.time2 = time2;
    // Kind 0 goes with the symbol text in digits. The dial sequence test sets kind 1 and puts its
    // text in reservedText.
    seq.kind = 0;
    seq.unusedFlag = 0;
    return seq;
}

// The options alternate between 1 and 0, and the marked positions sit at both ends and in the
// middle of a row, so a shifted or reversed bit order changes the packed bytes. It has to agree
// with kSampleDecodeRecord field by field.
FIVE_TONE_DECODE_DEF_DATA SampleDecode()
{
    FIVE_TONE_DECODE_DEF_DATA def;
    FillFF(def);
    def.listChoice1 = 7;
    def.codeCount = 2;
    const std::uint8_t options[9] = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    std::copy(std::begin(options), std::end(options), def.option);
    def.timeChoice = 3;
    def.autoAck1 = 4;
    def.autoAck2 = 5;
    def.numberChoice = 6;
    def.listChoice2 = 1;
    def.system = 2;
    SetNarrow(def.code[0], "12345");
    SetNarrow(def.code[1], "(A1)G");
    SetNarrow(def.code[2], "");
    std::memset(def.positionFlags, 0, sizeof def.positionFlags);
    def.positionFlags[0][0] = 1;
    def.positionFlags[0][9] = 1;
    def.positionFlags[1][15] = 1;
    def.unusedFlag = 0;
    return def;
}

// The 68 bytes that SampleDecode packs into. Byte 1 holds the code count in bits 0-1 and the first
// six options above it: 2 + 0x54 = 0x56. The last three options take the low bits of byte 2, and
// the unused bits stay 1, which gives 0xFD. The flags are one word per code: positions 0 and 9
// give 0x0201, position 15 gives 0x8000.
const Bytes kSampleDecodeRecord = Concat({
    {7, 0x56, 0xFD, 3, 4, 5, 6, 1, 2}, Fill(3),
    {1, 2, 3, 4, 5}, Fill(11),
    {20, 16}, Fill(14),
    Fill(16),
    {0x01, 0x02, 0x00, 0x80, 0x00, 0x00}, Fill(2),
});

// The two tones get different times, frequencies and lengths, so a reader or writer that mixed
// them up would be noticed. The number is a parameter because the loader uses it to choose the
// slot.
FIVE_TONE_SYSTEM_DATA SampleSystem(std::uint8_t number)
{
    FIVE_TONE_SYSTEM_DATA system;
    FillFF(system);
    system.standard = 1;
    system.repeatTone = 14;
    system.groupTone = 10;
    system.tone1TimesEnabled = 1;
    system.tone2TimesEnabled = 0;
    system.tone1TimeMin = 1;
    system.tone1TimeMax = 12;
    system.tone1Frequency = 2700;
    system.tone1Length = 10;
    system.tone2TimeMin = 2;
    system.tone2TimeMax = 13;
    system.tone2Frequency = 2600;
    system.tone2Length = 11;
    system.number = number;
    system.unusedFlag = 0;
    return system;
}

// Byte 1 holds two tones as half bytes: repeat tone 14 is the low E and group tone 10 the high A,
// so 0xAE. Byte 2 has the tone 1 switch in bit 0 and the tone 2 switch in bit 1, with the other
// bits left 1: on and off give 0xFD. The record is 24 bytes long.
Bytes SampleSystemRecord(std::uint8_t number)
{
    return Concat({{1, 0xAE, 0xFD, 0xFF},
                   Word(1), Word(12), Word(2700), Word(10), Word(2), Word(13), Word(2600), Word(11),
                   {number, 0xFF, 0xFF, 0xFF}});
}

// The number is one more than the slot the contact belongs in, and the caller has to keep the two
// in step: slot 4 takes number 5. There is no separate flag to set here, unlike in the status
// record below.
FIVE_TONE_CONTACT_DATA Contact(std::u16string_view name, std::string_view code, std::uint8_t telegram,
                               std::uint16_t number)
{
    FIVE_TONE_CONTACT_DATA contact;
    FillFF(contact);
    SetWide(contact.name, name);
    SetNarrow(contact.code, code);
    contact.telegram = telegram;
    contact.number = number;
    return contact;
}

// Name 32 bytes, code 8, telegram and a filler byte, then the number as a word at offset 42, in
// all 44 bytes. The caller passes the code already padded to 8 bytes.
Bytes ContactRecord(std::u16string_view name, Bytes code, std::uint8_t telegram, std::uint16_t number)
{
    return Concat({NameBytes(name), code, {telegram, 0xFF}, Word(number)});
}

FIVE_TONE_STATUS_DATA Status(std::u16string_view name, std::string_view code, std::uint8_t number)
{
    FIVE_TONE_STATUS_DATA status;
    FillFF(status);
    status.unusedFlag = 0;
    SetWide(status.name, name);
    SetNarrow(status.code, code);
    status.number = number;
    return status;
}

// Name 32 bytes, code 3, the number as a single byte at offset 35 and four filler bytes, in all
// 40. A code shorter than three symbols has to be padded by the caller.
Bytes StatusRecord(std::u16string_view name, Bytes code, std::uint8_t number)
{
    return Concat({NameBytes(name), code, {number}, Fill(4)});
}

// Four timing words followed by sixteen tone frequencies, so 20 words or 40 bytes. Both
// user-defined systems start with this content.
const Bytes kDefaultUserSystemRecord = Concat({
    Word(7), Word(1), Word(12), Word(0xFFFF),
    Word(815), Word(882), Word(954), Word(1032), Word(1117), Word(1209), Word(1308), Word(1415),
    Word(1531), Word(1657), Word(1939), Word(2270), Word(2098), Word(2457), Word(1792), Word(2750),
});

// Used for the fixture's starting state and for the reference objects that loads are compared
// with, so a new 5-tone table needs its default call added here. The display index has no call of
// its own, though the tests expect it to be set afterwards.
void SetAllFiveToneDefaults(CMachineData& config)
{
    config.SetDefaultFiveToneEncodeSeqs();
    config.SetDefaultFiveToneTelegrams();
    config.SetDefaultFiveToneDecode();
    config.SetDefaultFiveToneSystems();
    config.SetDefaultFiveToneAutoAck();
    config.SetDefaultFiveToneContacts();
    config.SetDefaultFiveToneStatus();
    config.SetDefaultUserFiveToneSystems();
}

// Content different from the defaults in every 5-tone table, in the form a
// load gives back.
void FillSample(CMachineData& config)
{
    // Defaults come first so that the entries not named below have a defined content. The samples
    // then take first, middle and last slots to reach both ends of the tables.
    SetAllFiveToneDefaults(config);
    config.m_FiveToneEncodeSeqs[0] = Sequence("0123456789ABCDEF", 1, 20, 0);
    config.m_FiveToneEncodeSeqs[4] = Sequence("(T1)R(S3)", 3, 14, 5);
    // Sixteen symbols, which is as many as the record on file can hold, although the text needs 55
    // characters in memory.
    config.m_FiveToneEncodeSeqs[127] = Sequence("(T1)(T2)(A1)(A2)(A3)(A4)(A5)(A6)(A7)(A8)(S1)(S2)(S3)GRA", 7, 255, 255);
    config.m_FiveToneTelegrams[1] = FIVE_TONE_TELEGRAM_DATA{3, 4, 0, 10, 1, 0, 5, 6, 0};
    config.m_FiveToneTelegrams[127] = FIVE_TONE_TELEGRAM_DATA{128, 5, 128, 250, 3, 1, 2, 8, 0};
    config.m_FiveToneDecode[15] = SampleDecode();
    FillFF(config.m_FiveToneAutoAck[0]);  // a free acknowledgement is 0xFF throughout
    config.m_FiveToneAutoAck[3] = FIVE_TONE_AUTO_ACK_DATA{40, 3, 7, 1, 0, 1, 0};
    config.m_FiveToneAutoAck[15] = FIVE_TONE_AUTO_ACK_DATA{128, 255, 255, 0, 1, 0, 0};
    // Slot 2 takes number 3 and slot 7 number 8, because a load puts a system in the slot its
    // number names. With the default in slot 0 that makes three systems.
    config.m_FiveToneSystems[2] = SampleSystem(3);
    config.m_FiveToneSystems[7] = SampleSystem(8);
    config.m_UserFiveToneSystems[1].timing1 = 600;
    config.m_UserFiveToneSystems[1].toneFrequency[15] = 3000;
    config.m_FiveToneContacts[0] = Contact(u"Contact one", "1R2", 2, 1);
    config.m_FiveToneContacts[4] = Contact(u"ABCDEFGHIJKLMNOP", "(T1)(T2)", 9, 5);
    config.m_FiveToneContacts[511] = Contact(u"Last", "01234567", 128, 512);
    // The three used slots must hold 1, 2 and 3 once each, in some order. Otherwise the loader
    // would rebuild the index and the comparison after the load would fail.
    config.m_FiveToneContactIndex[0] = 3;
    config.m_FiveToneContactIndex[4] = 1;
    config.m_FiveToneContactIndex[511] = 2;
    config.m_FiveToneStatus[0] = Status(u"Go", "1A", 1);
    config.m_FiveToneStatus[63] = Status(u"Sixty-four chars", "FFF", 64);
}

// Records in use are equal byte for byte; a free record stays free.
template <class T, std::size_t N>
void ExpectSameInUse(const T (&a)[N], const T (&b)[N])
{
    for (std::size_t k = 0; k < N; ++k) {
        // The first table decides which records count as used, so pass the expected one first. For
        // a free record it is enough that the flag is not zero, as its other bytes may differ
        // after a load.
        if (a[k].unusedFlag == 0)
            EXPECT_TRUE(SameBytes(a[k], b[k])) << "record " << k;
        else
            EXPECT_NE(b[k].unusedFlag, 0) << "record " << k;
    }
}

// The 5-tone tables of two configurations are equal (a loaded table's free
// sequences, telegrams and decode definitions carry the empty mark 1).
void ExpectSameTables(const CMachineData& a, const CMachineData& b)
{
    ExpectSameInUse(a.m_FiveToneEncodeSeqs, b.m_FiveToneEncodeSeqs);
    ExpectSameInUse(a.m_FiveToneTelegrams, b.m_FiveToneTelegrams);
    ExpectSameInUse(a.m_FiveToneDecode, b.m_FiveToneDecode);
    // From here on the tables are compared whole, free entries included, because a load brings
    // those back exactly as the defaults and samples have them.
    EXPECT_TRUE(SameBytes(a.m_FiveToneAutoAck, b.m_FiveToneAutoAck));
    EXPECT_TRUE(SameBytes(a.m_FiveToneSystems, b.m_FiveToneSystems));
    EXPECT_TRUE(SameBytes(a.m_UserFiveToneSystems, b.m_UserFiveToneSystems));
    EXPECT_TRUE(SameBytes(a.m_FiveToneContacts, b.m_FiveToneContacts));
    EXPECT_TRUE(SameBytes(a.m_FiveToneContactIndex, b.m_FiveToneContactIndex));
    EXPECT_TRUE(SameBytes(a.m_FiveToneStatus, b.m_FiveToneStatus));
}

// Every 5-tone table of a configuration filled with one byte value.
void Scramble(CMachineData& config, std::uint8_t value)
{
    // The tests pass 0, which makes the unused flags say "in use". A loader that left a record
    // untouched would then be caught, while 0xFF could pass for a properly freed record.
    std::memset(config.m_FiveToneEncodeSeqs, value, sizeof config.m_FiveToneEncodeSeqs);
    std::memset(config.m_FiveToneTelegrams, value, sizeof config.m_FiveToneTelegrams);
    std::memset(config.m_FiveToneDecode, value, sizeof config.m_FiveToneDecode);
    std::memset(config.m_FiveToneAutoAck, value, sizeof config.m_FiveToneAutoAck);
    std::memset(config.m_FiveToneSystems, value, sizeof config.m_FiveToneSystems);
    std::memset(config.m_UserFiveToneSystems, value, sizeof config.m_UserFiveToneSystems);
    std::memset(config.m_FiveToneContacts, value, sizeof config.m_FiveToneContacts);
    std::memset(config.m_FiveToneContactIndex, value, sizeof config.m_FiveToneContactIndex);
    std::memset(config.m_FiveToneStatus, value, sizeof config.m_FiveToneStatus);
}

// Runs single readers and writers on small images, without loading or saving a whole
// configuration. The tests start from the 5-tone defaults, and the guard stands before the
// configuration so that it is destroyed after it.
class FiveToneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_strRadioModel = u"QV005";
        g_byRadioSubType = 2;
        g_nSignalRegion = 2;
        // The contact loader looks at this version: the index test shows that a valid display
        // index is kept at 253 but rebuilt at 168.
        g_nFileFormatVersion = 253;
        m_config = std::make_unique<CMachineData>();
        SetAllFiveToneDefaults(*m_config);
    }

    // The image of /6 as the writers build it, in the order of the file.
    CTreeFile Written(CMachineData& config)
    {
        ImageBuilder builder;
        // The group declares 13 children, as in a complete save, although the calls below fill
        // fewer of them. Tests that count children therefore look at the lists inside the group.
        const std::uint32_t group = builder.Group(builder.Root(), 6, 13);
        // The writers put their nodes into whatever image m_pFile names. It is cleared again
        // before the image is moved out, so the configuration keeps no pointer into the local
        // builder.
        config.m_pFile = &builder.Image();
        // These are EXPECT checks because a function that returns a value cannot use ASSERT. The
        // order of the calls is the order of the nodes, with 5 and 6 ahead of 4.
        EXPECT_TRUE(config.WriteFiveToneEncodeSeqs(group));
        EXPECT_TRUE(config.WriteFiveToneTelegrams(group));
        EXPECT_TRUE(config.WriteFiveToneDecode(group));
        EXPECT_TRUE(config.WriteFiveToneSystems(group));
        EXPECT_TRUE(config.WriteUserFiveToneSystems(group));
        EXPECT_TRUE(config.WriteFiveToneAutoAck(group));
        EXPECT_TRUE(config.WriteFiveToneContacts(group));
        EXPECT_TRUE(config.WriteFiveToneStatus(group));
        config.m_pFile = nullptr;
        // The builder is local and Image() gives access to its member, so the image is moved out
        // to outlive it.
        return std::move(builder.Image());
    }

    // Attaches the image for one reader call and hands back the reader's result instead of
    // checking it, since some tests expect a failure. The loaded tables stay in m_config for the
    // caller to look at.
    bool Read(CTreeFile& image, bool (CMachineData::*reader)())
    {
        m_config->m_pFile = &image;
        // The raw pointer is needed here because unique_ptr has no ->* operator.
        const bool ok = (m_config.get()->*reader)();
        m_config->m_pFile = nullptr;
        return ok;
    }

    // An image holding /6 with one block node of the given id and data.
    static CTreeFile BlockImage(std::uint16_t id, const Bytes& data)
    {
        ImageBuilder builder;
        builder.Data(builder.Group(builder.Root(), 6), id, data);
        return std::move(builder.Image());
    }

    // An image holding the list /6/<id> with the given children.
    static CTreeFile ListImage(std::uint16_t id, const std::vector<Bytes>& children)
    {
        ImageBuilder builder;
        const std::uint32_t list = builder.Group(builder.Group(builder.Root(), 6), id);
        // Children are numbered 1, 2, 3 in the order given, whatever number their record carries.
        // This lets a test put contact 5 into child 2 and see that the record's number decides the
        // slot.
        std::uint16_t childId = 0;
        for (const Bytes& child : children)
            builder.Data(list, ++childId, child);
        return std::move(builder.Image());
    }

    ConfigGlobalsGuard m_guard;
    std::unique_ptr<CMachineData> m_config;
};

// ---------------------------------------------------------------------------
// Defaults

TEST_F(FiveToneTest, DefaultsCreateTheFirstEntryOfEveryTable)
{
    const CMachineData& c = *m_config;
    EXPECT_TRUE(SameBytes(c.m_FiveToneEncodeSeqs[0], Sequence("12345", 0, 14, 0)));
    EXPECT_TRUE(SameBytes(c.m_FiveToneTelegrams[0], FIVE_TONE_TELEGRAM_DATA{1, 0, 0, 10, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(SameBytes(c.m_FiveToneAutoAck[0], FIVE_TONE_AUTO_ACK_DATA{1, 0, 0, 0, 1, 1, 0}));

    const FIVE_TONE_DECODE_DEF_DATA& def = c.m_FiveToneDecode[0];
    EXPECT_EQ(def.unusedFlag, 0);
    EXPECT_EQ(def.codeCount, 0);
    EXPECT_TRUE(std::all_of(std::begin(def.option), std::end(def.option), [](auto v) { return v == 1; }));
    EXPECT_STREQ(def.code[0], "12345");
    EXPECT_STREQ(def.code[1], "");
    EXPECT_STREQ(def.code[2], "");
    EXPECT_EQ(def.system, 0);
    EXPECT_EQ(def.autoAck1, 0);
    EXPECT_EQ(def.positionFlags[2][15], 0);

    // Starts from the sample and changes just what differs in the default: standard 0, no tone
    // times enabled, and tone 2 equal to tone 1. The repeat tone 14 and the group tone 10 are the
    // same in both.
    FIVE_TONE_SYSTEM_DATA system = SampleSystem(1);
    system.standard = 0;
    system.tone1TimesEnabled = 0;
    system.tone2TimeMin = 1;
    system.tone2TimeMax = 12;
    system.tone2Frequency = 2700;
    system.tone2Length = 10;
    EXPECT_TRUE(SameBytes(c.m_FiveToneSystems[0], system));

    EXPECT_TRUE(SameBytes(c.m_FiveToneContacts[0], Contact(u"Contact 1", "12345", 1, 1)));
    EXPECT_EQ(c.m_FiveToneContactIndex[0], 1);
    EXPECT_TRUE(SameBytes(c.m_FiveToneStatus[0], Status(u"Status 1", "123", 1)));

    // Everything else is free.
    struct TableTail
    {
        // Names a table and the bytes behind its first entry. The user-defined systems are left
        // out because both of them are filled by the defaults.
        const char* name;
        const void* start;
        std::size_t size;
    } tails[] = {
        {"sequences", &c.m_FiveToneEncodeSeqs[1], sizeof c.m_FiveToneEncodeSeqs - sizeof c.m_FiveToneEncodeSeqs[0]},
        {"telegrams", &c.m_FiveToneTelegrams[1], sizeof c.m_FiveToneTelegrams - sizeof c.m_FiveToneTelegrams[0]},
        {"decode", &c.m_FiveToneDecode[1], sizeof c.m_FiveToneDecode - sizeof c.m_FiveToneDecode[0]},
        {"ack", &c.m_FiveToneAutoAck[1], sizeof c.m_FiveToneAutoAck - sizeof c.m_FiveToneAutoAck[0]},
        {"systems", &c.m_FiveToneSystems[1], sizeof c.m_FiveToneSystems - sizeof c.m_FiveToneSystems[0]},
        {"contacts", &c.m_FiveToneContacts[1], sizeof c.m_FiveToneContacts - sizeof c.m_FiveToneContacts[0]},
        {"index", &c.m_FiveToneContactIndex[1], sizeof c.m_FiveToneContactIndex - 2},
        {"status", &c.m_FiveToneStatus[1], sizeof c.m_FiveToneStatus - sizeof c.m_FiveToneStatus[0]},
    };
    for (const TableTail& tail : tails) {
        SCOPED_TRACE(tail.name);
        // Checked as raw bytes rather than by the unused flag, so a default routine that marked a
        // record free but left old content in it would fail.
        const auto* bytes = static_cast<const std::uint8_t*>(tail.start);
        EXPECT_TRUE(std::all_of(bytes, bytes + tail.size, [](std::uint8_t b) { return b == 0xFF; }));
    }
}

// ---------------------------------------------------------------------------
// Block nodes /6/1 .. /6/4

TEST_F(FiveToneTest, SequenceRecordsHoldSymbolBytesAndTheFixedLastByte)
{
    m_config->m_FiveToneEncodeSeqs[0] = Sequence("12345", 2, 14, 3);
    m_config->m_FiveToneEncodeSeqs[1] = Sequence("(T1)R(S3)", 7, 1, 0);
    m_config->m_FiveToneEncodeSeqs[2] = Sequence("0123456789ABCDEF", 0, 255, 255);
    CTreeFile image = Written(*m_config);

    const Bytes block = NodeData(image, "/6/1");
    // 128 sequences of 20 bytes. The size is asserted because the slices below would otherwise run
    // past the end of a shorter block.
    ASSERT_EQ(block.size(), 2560u);
    // A record is 16 symbol bytes padded with 0xFF, then the system, the two times and 0xFE. In
    // the second one "(T1)R(S3)" takes three bytes, 18, 17 and 30: a symbol in brackets is one
    // byte on file.
    const Bytes expected[] = {
        Concat({{1, 2, 3, 4, 5}, Fill(11), {2, 14, 3, 0xFE}}),
        Concat({{18, 17, 30}, Fill(13), {7, 1, 0, 0xFE}}),
        Concat({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {0, 255, 255, 0xFE}}),
        Fill(20),  // a free sequence
    };
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Bytes(block.begin() + 20 * k, block.begin() + 20 * (k + 1)), expected[k]);
    }
    EXPECT_TRUE(std::all_of(block.begin() + 60, block.end(), [](std::uint8_t b) { return b == 0xFF; }));
    // The sequences are the data of the node itself, so it has no children, unlike the lists for
    // systems, contacts and status messages.
    EXPECT_EQ(DeclaredChildren(image, "/6/1"), 0);
}

TEST_F(FiveToneTest, DialSequenceIsStoredAsLengthAndBcdAndKeepsItsKindInMemory)
{
    FIVE_TONE_ENCODE_SEQ_DATA& seq = m_config->m_FiveToneEncodeSeqs[0];
    seq.kind = 1;
    // The text is stored two characters to a byte with the first in the low half. The length 5
    // comes first, then "12" gives 0x21, "3*" gives 0xE3 and the single "#" gives 0x0F, so * is E
    // and # is F.
    SetNarrow(seq.reservedText, "123*#");
    seq.reservedLength = 5;
    seq.system = 1;
    // A copy, because seq refers to the live record and would show a change made by the save on
    // both sides of the comparison.
    const FIVE_TONE_ENCODE_SEQ_DATA before = seq;

    CTreeFile image = Written(*m_config);
    const Bytes block = NodeData(image, "/6/1");
    ASSERT_EQ(block.size(), 2560u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 20),
              Concat({{5, 0x21, 0xE3, 0x0F}, Fill(12), {1, 14, 0, 0xFE}}));
    // The save leaves the sequence as it was, dial text and kind included.
    EXPECT_TRUE(SameBytes(seq, before));
}

TEST_F(FiveToneTest, TelegramDecodeAndAcknowledgementRecords)
{
    m_config->m_FiveToneTelegrams[0] = FIVE_TONE_TELEGRAM_DATA{3, 4, 0, 10, 1, 0, 5, 6, 0};
    m_config->m_FiveToneTelegrams[1] = FIVE_TONE_TELEGRAM_DATA{1, 2, 3, 7, 2, 1, 0, 8, 0};
    m_config->m_FiveToneDecode[1] = SampleDecode();
    m_config->m_FiveToneAutoAck[1] = FIVE_TONE_AUTO_ACK_DATA{40, 3, 7, 1, 0, 1, 0};
    CTreeFile image = Written(*m_config);

    const Bytes telegrams = NodeData(image, "/6/2");
    // 128 telegrams of 8 bytes. Byte 4 packs two fields: the fifth in bits 0-1 and the sixth in
    // bit 2, with the rest left 1. So 1 and 0 give 0xF9, and 2 and 1 give 0xFE.
    ASSERT_EQ(telegrams.size(), 1024u);
    EXPECT_EQ(Bytes(telegrams.begin(), telegrams.begin() + 24),
              Concat({{3, 4, 0, 10, 0xF9, 5, 6, 0xFF}, {1, 2, 3, 7, 0xFE, 0, 8, 0xFF}, Fill(8)}));

    const Bytes decode = NodeData(image, "/6/3");
    // 16 definitions of 68 bytes. The sample sits in entry 1, so its record is bytes 68 to 135,
    // with a free one right behind it.
    ASSERT_EQ(decode.size(), 1088u);
    EXPECT_EQ(Bytes(decode.begin() + 68, decode.begin() + 136), kSampleDecodeRecord);
    EXPECT_EQ(Bytes(decode.begin() + 136, decode.begin() + 204), Fill(68));
    // The default definition 1: all nine options on, code "12345".
    EXPECT_EQ(Bytes(decode.begin(), decode.begin() + 13), Concat({{0, 0xFC, 0xFF, 0, 0, 0, 0, 0, 0}, Fill(3), {1}}));

    const Bytes ack = NodeData(image, "/6/4");
    ASSERT_EQ(ack.size(), 128u);
    EXPECT_EQ(Bytes(ack.begin(), ack.begin() + 24),
              Concat({{1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}, {40, 3, 7, 1, 0xFD, 0xFF, 0xFF, 0xFF}, Fill(8)}));
}

TEST_F(FiveToneTest, BlockLoadersMarkFreeRecordsAndReadFieldsBack)
{
    // Sequences: a free record (byte 16 0xFF), one in use whose byte 19 has
    // bit 0 set (not used), bytes above 30 ending the code.
    const Bytes sequences = Concat({Concat({{1, 2, 3}, Fill(13), {0xFF, 14, 0, 0xFE}}),
                                    Concat({{18, 17, 30, 31, 1}, Fill(11), {3, 20, 5, 0xFF}}),
                                    Fill(20 * 126)});
    CTreeFile seqImage = BlockImage(1, sequences);
    ASSERT_TRUE(Read(seqImage, &CMachineData::ReadFiveToneEncodeSeqs));
    // Byte 16 alone makes this record free: its code, times and last byte are those of a used one.
    // Free is tested as "not zero" because the mark may be 1 after a load and 0xFF after the
    // defaults.
    EXPECT_NE(m_config->m_FiveToneEncodeSeqs[0].unusedFlag, 0);
    EXPECT_TRUE(SameBytes(m_config->m_FiveToneEncodeSeqs[1], Sequence("(T1)R(S3)", 3, 20, 5)));
    EXPECT_NE(m_config->m_FiveToneEncodeSeqs[2].unusedFlag, 0);

    // The free record stands first, where the fixture's defaults have a telegram in use. The check
    // on entry 0 therefore fails if the loader leaves the old one in place.
    const Bytes telegrams = Concat({Fill(8), {3, 4, 0, 10, 0xF9, 5, 6, 0xFF}, Fill(8 * 126)});
    CTreeFile telegramImage = BlockImage(2, telegrams);
    ASSERT_TRUE(Read(telegramImage, &CMachineData::ReadFiveToneTelegrams));
    EXPECT_NE(m_config->m_FiveToneTelegrams[0].unusedFlag, 0);
    EXPECT_TRUE(SameBytes(m_config->m_FiveToneTelegrams[1], FIVE_TONE_TELEGRAM_DATA{3, 4, 0, 10, 1, 0, 5, 6, 0}));

    const Bytes decode = Concat({Fill(68), kSampleDecodeRecord, Fill(68 * 14)});
    CTreeFile decodeImage = BlockImage(3, decode);
    ASSERT_TRUE(Read(decodeImage, &CMachineData::ReadFiveToneDecode));
    EXPECT_NE(m_config->m_FiveToneDecode[0].unusedFlag, 0);
    EXPECT_TRUE(SameBytes(m_config->m_FiveToneDecode[1], SampleDecode()));
}

TEST_F(FiveToneTest, AcknowledgementIsFreeOnlyForATelegramByteAbove128)
{
    // The values lie on both sides of the limit: 128, the number of the last telegram, is still
    // loaded and 129 is not. 0 names no telegram by number but does not free the record either.
    struct Case
    {
        std::uint8_t telegram;
        bool loaded;
    } cases[] = {{0, true}, {1, true}, {32, true}, {33, true}, {128, true}, {129, false}, {0xFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.telegram));
        const Bytes ack = Concat({{c.telegram, 3, 7, 1, 0xFD, 0xFF, 0xFF, 0xFF}, Fill(8 * 15)});
        CTreeFile image = BlockImage(4, ack);
        ASSERT_TRUE(Read(image, &CMachineData::ReadFiveToneAutoAck));
        FIVE_TONE_AUTO_ACK_DATA expected;
        // Expect a free record, and replace it below just for the rows that load.
        FillFF(expected);
        if (c.loaded)
            expected = FIVE_TONE_AUTO_ACK_DATA{c.telegram, 3, 7, 1, 0, 1, 0};
        EXPECT_TRUE(SameBytes(m_config->m_FiveToneAutoAck[0], expected));
        // The table is cleared before reading: the default entry does not survive.
        EXPECT_TRUE(SameBytes(m_config->m_FiveToneAutoAck[1], FIVE_TONE_AUTO_ACK_DATA{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    }
}

TEST_F(FiveToneTest, DecodeCodeCountIsClampedAndTheClampedCountIsSaved)
{
    Bytes record = kSampleDecodeRecord;
    // Sets both low bits and leaves the six option bits as they were, so 0x56 becomes 0x57. After
    // the clamp to 2 the save must give 0x56 again, with the options unchanged.
    record[1] = 0x57;  // code count bits 0-1 = 3
    CTreeFile image = BlockImage(3, Concat({record, Fill(68 * 15)}));
    ASSERT_TRUE(Read(image, &CMachineData::ReadFiveToneDecode));
    EXPECT_EQ(m_config->m_FiveToneDecode[0].codeCount, 2);
    CTreeFile saved = Written(*m_config);
    EXPECT_EQ(NodeData(saved, "/6/3")[1], 0x56);
}

// ---------------------------------------------------------------------------
// Systems /6/5 and user-defined systems /6/6

TEST_F(FiveToneTest, SystemsInUseAreChildrenWithRunningIdsAndTheirOwnNumbers)
{
    m_config->m_FiveToneSystems[2] = SampleSystem(3);
    CTreeFile image = Written(*m_config);
    EXPECT_EQ(DeclaredChildren(image, "/6/5"), 2);
    // The default system 1 and the sample system 3 become children 1 and 2. A child id says
    // nothing about the system number, which stands in the record at byte 20.
    ASSERT_NE(TreeFileFindNode(&image, "/6/5/2"), 0u);
    EXPECT_EQ(TreeFileFindNode(&image, "/6/5/3"), 0u);
    const std::vector<Bytes> children = ChildData(image, "/6/5");
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], Concat({{0, 0xAE, 0xFC, 0xFF}, Word(1), Word(12), Word(2700), Word(10), Word(1),
                                   Word(12), Word(2700), Word(10), {1, 0xFF, 0xFF, 0xFF}}));
    EXPECT_EQ(children[1], SampleSystemRecord(3));

    // Read back: each record in the slot its number names, the rest free.
    Scramble(*m_config, 0x00);
    ASSERT_TRUE(Read(image, &CMachineData::ReadFiveToneSystems));
    EXPECT_EQ(m_config->m_FiveToneSystems[0].number, 1);
    EXPECT_TRUE(SameBytes(m_config->m_FiveToneSystems[2], SampleSystem(3)));
    // The zeros written above would read as "in use", so this shows that the reader frees the
    // slots for which the file has no system.
    for (int k : {1, 3, 4, 5, 6, 7})
        EXPECT_NE(m_config->m_FiveToneSystems[k].unusedFlag, 0) << k;
}

TEST_F(FiveToneTest, UserSystemsAreTwoChildrenAndNeedBothToLoad)
{
    m_config->m_UserFiveToneSystems[1].timing1 = 600;
    CTreeFile image = Written(*m_config);
    EXPECT_EQ(DeclaredChildren(image, "/6/6"), 2);
    const std::vector<Bytes> children = ChildData(image, "/6/6");
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], kDefaultUserSystemRecord);
    Bytes second = kDefaultUserSystemRecord;
    // 600 is 0x0258, so the first word of the second system becomes 0x58, 0x02 and the rest stays
    // as in the default.
    second[0] = 600 & 0xFF;
    second[1] = 600 >> 8;
    EXPECT_EQ(children[1], second);

    // Both present: both read.
    SetAllFiveToneDefaults(*m_config);
    ASSERT_TRUE(Read(image, &CMachineData::ReadUserFiveToneSystems));
    EXPECT_EQ(m_config->m_UserFiveToneSystems[0].timing1, 7);
    EXPECT_EQ(m_config->m_UserFiveToneSystems[1].timing1, 600);

    // Only /6/6/1: both systems get the defaults, whatever /6/6/1 holds.
    ImageBuilder builder;
    const std::uint32_t group = builder.Group(builder.Group(builder.Root(), 6), 6);
    builder.Data(group, 1, Fill(40, 0x11));
    // The table holds 0x22 and the file 0x11, and neither matches the defaults, so the comparison
    // below can succeed only if the reader wrote the defaults into both systems.
    std::memset(m_config->m_UserFiveToneSystems, 0x22, sizeof m_config->m_UserFiveToneSystems);
    // The missing second child is no failure: the reader returns true. A child that is present but
    // too short does fail, as a later test shows.
    ASSERT_TRUE(Read(builder.Image(), &CMachineData::ReadUserFiveToneSystems));
    auto reference = std::make_unique<CMachineData>();
    reference->SetDefaultUserFiveToneSystems();
    EXPECT_TRUE(SameBytes(m_config->m_UserFiveToneSystems, reference->m_UserFiveToneSystems));
    EXPECT_EQ(m_config->m_UserFiveToneSystems[1].toneFrequency[15], 2750);
}

// ---------------------------------------------------------------------------
// Contacts /6/7, /6/8, /23/5 and status messages /6/9, /6/10

TEST_F(FiveToneTest, ContactAndStatusRecordsWithTheirBitmaps)
{
    m_config->m_FiveToneContacts[4] = Contact(u"ABCDEFGHIJKLMNOP", "(T1)R", 9, 5);
    m_config->m_FiveToneStatus[2] = Status(u"Go", "1A", 3);
    CTreeFile image = Written(*m_config);

    EXPECT_EQ(DeclaredChildren(image, "/6/7"), 2);
    const std::vector<Bytes> contacts = ChildData(image, "/6/7");
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0], ContactRecord(u"Contact 1", {1, 2, 3, 4, 5, 0xFF, 0xFF, 0xFF}, 1, 1));
    EXPECT_EQ(contacts[1], ContactRecord(u"ABCDEFGHIJKLMNOP", {18, 17, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 9, 5));
    // One bit per contact, 512 bits in 64 bytes, with contact 1 in bit 0 of the first byte.
    // Contacts 1 and 5 set bits 0 and 4, which gives 0x11.
    Bytes contactMap = Fill(64, 0);
    contactMap[0] = 0x11;
    EXPECT_EQ(NodeData(image, "/6/8"), contactMap);

    EXPECT_EQ(DeclaredChildren(image, "/6/9"), 2);
    const std::vector<Bytes> status = ChildData(image, "/6/9");
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0], StatusRecord(u"Status 1", {1, 2, 3}, 1));
    EXPECT_EQ(status[1], StatusRecord(u"Go", {1, 10, 0xFF}, 3));
    // The same scheme for 64 status messages in 8 bytes: messages 1 and 3 set bits 0 and 2, so
    // 0x05.
    EXPECT_EQ(NodeData(image, "/6/10"), Bytes({0x05, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FiveToneTest, ContactAndStatusCodesFromFileAreKeptToTheirFields)
{
    // A contact code field holds 8 characters: three 4-character symbols
    // do not fit, two do.
    CTreeFile contacts = ListImage(7, {ContactRecord(u"X", {18, 18, 18, 1, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 2)});
    ASSERT_TRUE(Read(contacts, &CMachineData::ReadFiveToneContacts));
    EXPECT_STREQ(m_config->m_FiveToneContacts[1].code, "(T1)(T1)");
    EXPECT_EQ(m_config->m_FiveToneContacts[1].code[8], '\0');

    // A status code field holds 3 characters.
    CTreeFile status = ListImage(9, {StatusRecord(u"S", {1, 18, 2}, 5)});
    ASSERT_TRUE(Read(status, &CMachineData::ReadFiveToneStatus));
    // After "1" there is room for two more characters, but the next symbol, (T1), needs four.
    // Reading stops there, so the 2 behind it is not taken although it would fit.
    EXPECT_STREQ(m_config->m_FiveToneStatus[4].code, "1");

    // What a later save writes is what the fields kept.
    CTreeFile saved = Written(*m_config);
    // Contact 2 is child 1 here because the load cleared the default contact. The third (T1) and
    // the 1 behind it are gone for good once the file has been loaded and saved.
    EXPECT_EQ(ChildData(saved, "/6/7").at(0),
              ContactRecord(u"X", {18, 18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 2));
    EXPECT_EQ(ChildData(saved, "/6/9").at(0), StatusRecord(u"S", {1, 0xFF, 0xFF}, 5));
}

TEST_F(FiveToneTest, ContactIndexIsKeptOrRebuilt)
{
    // Contacts 2, 5 and 9 in use.
    const std::vector<Bytes> records = {
        ContactRecord(u"B", {1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 2),
        ContactRecord(u"E", {2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 5),
        ContactRecord(u"I", {3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 9),
    };
    // A valid index holds the values 1 to 3 once each in the used slots and nothing in the free
    // ones. A single break of that rule, or an old file, makes the loader number the used slots in
    // ascending order, so slots 1, 4 and 8 get 1, 2 and 3.
    struct Case
    {
        const char* name;
        int version;
        std::vector<std::pair<int, std::uint16_t>> index;  // slot, value
        std::uint16_t expected[3];                          // slots 1, 4, 8
    } cases[] = {
        {"valid, kept", 253, {{1, 3}, {4, 1}, {8, 2}}, {3, 1, 2}},
        {"old file, rebuilt", 168, {{1, 3}, {4, 1}, {8, 2}}, {1, 2, 3}},
        {"repeated value", 253, {{1, 1}, {4, 1}, {8, 2}}, {1, 2, 3}},
        {"value above the count", 253, {{1, 4}, {4, 1}, {8, 2}}, {1, 2, 3}},
        {"free slot with a value", 253, {{1, 3}, {4, 1}, {8, 2}, {0, 1}}, {1, 2, 3}},
        {"missing value", 253, {{1, 3}, {4, 1}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nFileFormatVersion = c.version;
        // The image has no index node, so the index is put straight into memory, where the contact
        // reader checks it against the contacts it has just read. It has to be filled before the
        // call.
        std::memset(m_config->m_FiveToneContactIndex, 0xFF, sizeof m_config->m_FiveToneContactIndex);
        for (const auto& [slot, value] : c.index)
            m_config->m_FiveToneContactIndex[slot] = value;
        CTreeFile image = ListImage(7, records);
        ASSERT_TRUE(Read(image, &CMachineData::ReadFiveToneContacts));
        EXPECT_EQ(m_config->m_FiveToneContactIndex[1], c.expected[0]);
        EXPECT_EQ(m_config->m_FiveToneContactIndex[4], c.expected[1]);
        EXPECT_EQ(m_config->m_FiveToneContactIndex[8], c.expected[2]);
        // Slot 0 has no contact, so it must end as free even in the row that gives it a value.
        EXPECT_EQ(m_config->m_FiveToneContactIndex[0], 0xFFFF);
        EXPECT_NE(m_config->m_FiveToneContacts[0].number, 1);  // the default contact is gone
        EXPECT_EQ(m_config->m_FiveToneContacts[8].number, 9);
    }
}

// ---------------------------------------------------------------------------
// Loader outcomes

TEST_F(FiveToneTest, MissingNodesGiveEachTableItsDefaults)
{
    auto reference = std::make_unique<CMachineData>();
    SetAllFiveToneDefaults(*reference);
    ImageBuilder builder;
    builder.Group(builder.Root(), 6);
    // Without this the fixture's defaults would still be in the tables, and the comparison would
    // pass even if the readers did nothing.
    Scramble(*m_config, 0x00);
    for (auto reader : {&CMachineData::ReadFiveToneEncodeSeqs, &CMachineData::ReadFiveToneTelegrams,
                        &CMachineData::ReadFiveToneDecode, &CMachineData::ReadFiveToneSystems,
                        &CMachineData::ReadFiveToneAutoAck, &CMachineData::ReadFiveToneContacts,
                        &CMachineData::ReadFiveToneStatus, &CMachineData::ReadUserFiveToneSystems})
        EXPECT_TRUE(Read(builder.Image(), reader));
    ExpectSameTables(*m_config, *reference);
}

TEST_F(FiveToneTest, ListsWithoutWrittenChildren)
{
    auto reference = std::make_unique<CMachineData>();
    SetAllFiveToneDefaults(*reference);

    // Contacts and status messages fall back to their defaults ...
    Scramble(*m_config, 0x00);
    CTreeFile contacts = ListImage(7, {});
    EXPECT_TRUE(Read(contacts, &CMachineData::ReadFiveToneContacts));
    EXPECT_TRUE(SameBytes(m_config->m_FiveToneContacts, reference->m_FiveToneContacts));
    // The contact reader also resets the display index, so the index and the contacts cannot
    // disagree after falling back.
    EXPECT_TRUE(SameBytes(m_config->m_FiveToneContactIndex, reference->m_FiveToneContactIndex));
    CTreeFile status = ListImage(9, {});
    EXPECT_TRUE(Read(status, &CMachineData::ReadFiveToneStatus));
    EXPECT_TRUE(SameBytes(m_config->m_FiveToneStatus, reference->m_FiveToneStatus));

    // ... a system list without a system fails the load.
    CTreeFile systems = ListImage(5, {});
    EXPECT_FALSE(Read(systems, &CMachineData::ReadFiveToneSystems));
}

TEST_F(FiveToneTest, ShortNodesAndNumbersOutsideTheTablesFail)
{
    // Good records that the cases below spoil in one place, so a refusal can be put down to that
    // one change.
    const Bytes contact = ContactRecord(u"A", {1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 1);
    const Bytes status = StatusRecord(u"A", {1, 0xFF, 0xFF}, 1);
    // The record is taken by value, so the good original stays as it is for the other cases. The
    // word goes in low byte first: 513 becomes 0x01, 0x02.
    auto withWord = [](Bytes record, std::size_t at, std::uint16_t value) {
        record[at] = static_cast<std::uint8_t>(value);
        record[at + 1] = static_cast<std::uint8_t>(value >> 8);
        return record;
    };
    auto withByte = [](Bytes record, std::size_t at, std::uint8_t value) {
        record[at] = value;
        return record;
    };
    // Drops one byte, the smallest shortage there is, which shows that the loader asks for the
    // full record length.
    auto shorter = [](Bytes record) {
        record.pop_back();
        return record;
    };
    // /6/6 with the given user system children.
    auto userSystems = [](const Bytes& first, const Bytes* second) {
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Group(builder.Root(), 6), 6);
        builder.Data(group, 1, first);
        if (second != nullptr)
            builder.Data(group, 2, *second);
        return std::move(builder.Image());
    };
    // One byte less than the 40 of a user-defined system. It is used once as the first child and
    // once as the second, next to a good one, because both lengths have to be checked.
    const Bytes shortUser = Fill(39);

    // The block sizes are one byte under the full tables, such as 2559 for 128 * 20. The numbers
    // lie just outside the tables: 0 and 9 for systems, 0 and 513 for contacts, 0 and 65 for
    // status messages. "system 9" has a good first child, so a bad record later in the list must
    // also fail the load.
    struct Case
    {
        const char* name;
        CTreeFile image;
        bool (CMachineData::*reader)();
    } cases[] = {
        {"sequences short", BlockImage(1, Fill(2559)), &CMachineData::ReadFiveToneEncodeSeqs},
        {"telegrams short", BlockImage(2, Fill(1023)), &CMachineData::ReadFiveToneTelegrams},
        {"decode short", BlockImage(3, Fill(1087)), &CMachineData::ReadFiveToneDecode},
        {"ack short", BlockImage(4, Fill(127)), &CMachineData::ReadFiveToneAutoAck},
        {"system short", ListImage(5, {shorter(SampleSystemRecord(1))}), &CMachineData::ReadFiveToneSystems},
        {"system 0", ListImage(5, {SampleSystemRecord(0)}), &CMachineData::ReadFiveToneSystems},
        {"system 9", ListImage(5, {SampleSystemRecord(1), SampleSystemRecord(9)}), &CMachineData::ReadFiveToneSystems},
        {"user system 1 short", userSystems(shortUser, &kDefaultUserSystemRecord), &CMachineData::ReadUserFiveToneSystems},
        {"user system 2 short", userSystems(kDefaultUserSystemRecord, &shortUser), &CMachineData::ReadUserFiveToneSystems},
        {"contact short", ListImage(7, {shorter(contact)}), &CMachineData::ReadFiveToneContacts},
        {"contact 0", ListImage(7, {withWord(contact, 42, 0)}), &CMachineData::ReadFiveToneContacts},
        {"contact 513", ListImage(7, {withWord(contact, 42, 513)}), &CMachineData::ReadFiveToneContacts},
        {"status short", ListImage(9, {shorter(status)}), &CMachineData::ReadFiveToneStatus},
        {"status 0", ListImage(9, {withByte(status, 35, 0)}), &CMachineData::ReadFiveToneStatus},
        {"status 65", ListImage(9, {withByte(status, 35, 65)}), &CMachineData::ReadFiveToneStatus},
    };
    // Taken by non-const reference because Read needs an image it can point m_pFile at.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.image, c.reader));
    }
    // The same lists with good records load.
    CTreeFile good = ListImage(9, {withByte(status, 35, 64)});
    EXPECT_TRUE(Read(good, &CMachineData::ReadFiveToneStatus));
    EXPECT_EQ(m_config->m_FiveToneStatus[63].number, 64);
}

// ---------------------------------------------------------------------------
// Whole configurations

class FiveToneFileTest : public ::testing::Test
{
protected:
    // Sets the globals that the defaults, the save and the load depend on, so call it before
    // creating or resetting a configuration. The band and the frequency limits are the same for
    // the tests here.
    void Select(const char16_t* model, std::uint8_t subType, int region)
    {
        g_strRadioModel = model;
        g_byRadioSubType = subType;
        g_nSignalRegion = region;
        g_nRadioFreqNo = 0;
        g_dRadioMinRxFreq = 136.0;
        g_dRadioMaxRxFreq = 174.0;
    }

    ConfigGlobalsGuard m_guard;
    LanguageFolder m_folder{};
};

TEST_F(FiveToneFileTest, SaveLoadSaveKeepsEveryFiveToneNodeByteForByte)
{
    for (const char16_t* model : {u"QV005", u"QV465"}) {
        SCOPED_TRACE(std::string(model, model + std::char_traits<char16_t>::length(model)));
        Select(model, 2, 2);
        auto config = std::make_unique<CMachineData>();
        // Fills the whole configuration, because SaveImage writes more than the 5-tone group. The
        // samples have to follow it, or the defaults would overwrite them.
        config->SetDefaults();
        FillSample(*config);

        CTreeFile first;
        ASSERT_TRUE(config->SaveImage(first));
        auto loaded = std::make_unique<CMachineData>();
        // Loads into a new object, so whatever it holds afterwards comes from the image and not
        // from the configuration that was saved.
        ASSERT_TRUE(loaded->LoadImage(first));
        EXPECT_EQ(g_nSignalRegion, 2);
        ExpectSameTables(*config, *loaded);
        CTreeFile second;
        ASSERT_TRUE(loaded->SaveImage(second));

        for (const char* path : {"/6/1", "/6/2", "/6/3", "/6/4", "/6/8", "/6/10", "/23/5"}) {
            SCOPED_TRACE(path);
            const Bytes a = NodeData(first, path);
            // Two missing nodes would compare equal, so the first one must have data.
            EXPECT_FALSE(a.empty());
            EXPECT_EQ(a, NodeData(second, path));
        }
        // These paths are lists, with their content in the children. Comparing the declared count
        // as well catches a header that no longer agrees with the nodes below it.
        for (const char* path : {"/6/5", "/6/6", "/6/7", "/6/9"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(DeclaredChildren(first, path), DeclaredChildren(second, path));
            EXPECT_EQ(ChildData(first, path), ChildData(second, path));
        }
        // The counts follow from the samples: systems 1, 3 and 8, contacts 1, 5 and 512, status
        // messages 1 and 64.
        EXPECT_EQ(ChildData(first, "/6/5").size(), 3u);
        EXPECT_EQ(ChildData(first, "/6/7").size(), 3u);
        EXPECT_EQ(ChildData(first, "/6/9").size(), 2u);
        // The low byte of index slot 0, which the sample set to 3. A rebuilt index would have 1
        // there.
        EXPECT_EQ(NodeData(first, "/23/5")[0], 3);
    }
}

TEST_F(FiveToneFileTest, OnlyTheFiveToneFamilyHasTheFiveToneNodesInTheirOrder)
{
    Select(u"QV005", 4, 4);
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    CTreeFile mdc;
    ASSERT_TRUE(config->SaveImage(mdc));
    for (const char* path : {"/6", "/23/5"})
        EXPECT_EQ(TreeFileFindNode(&mdc, path), 0u) << path;

    Select(u"QV005", 2, 2);
    // The same object is used again, so the defaults have to be set once more after the new
    // selection and before the save.
    config->SetDefaults();
    CTreeFile fiveTone;
    ASSERT_TRUE(config->SaveImage(fiveTone));
    EXPECT_NE(TreeFileFindNode(&fiveTone, "/23/5"), 0u);
    EXPECT_EQ(DeclaredChildren(fiveTone, "/6"), 13);
    std::vector<std::uint16_t> ids;
    const std::uint32_t group = TreeFileFindNode(&fiveTone, "/6");
    // Walks the children as they lie in the image, in whatever state they are, because a lookup by
    // path would not show their order. A node is named by its byte offset in the image, and 0
    // means there are no more.
    for (std::uint32_t c = TreeFileFirstChild(&fiveTone, group, kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&fiveTone, c, kTreeStateAny))
        ids.push_back(TreeNodeHeaderFromBytes(fiveTone.Bytes().data() + c).id);
    // Systems 5 and 6 come before the acknowledgements in 4. Written() calls the writers in the
    // same order, so a change here has to be made there too.
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{1, 2, 3, 5, 6, 4, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(NodeData(fiveTone, "/6/6/1"), kDefaultUserSystemRecord);
    EXPECT_EQ(NodeData(fiveTone, "/6/6/2"), kDefaultUserSystemRecord);
}

} // namespace
