// Channels (/12/1) and train channels (/12/3): the file records, the
// defaults, the loader's checks and repairs, and the round trip.
#include "support/ModelImage.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;

// Sets one byte of a record whose fields belong to another section, at the
// place its natural layout gives it.
template <class T>
void PokeByte(T& record, std::size_t offset, std::uint8_t value)
{
    // ASSERT_LT returns from this function when the offset lies outside the record, so the write
    // below is skipped and the test is marked as failed. The caller itself carries on.
    ASSERT_LT(offset, sizeof(T));
    reinterpret_cast<std::uint8_t*>(&record)[offset] = value;
}

// Every byte is 0xFF, so the channel number reads as 0xFFFF, the value the tests take for a free
// slot. The samples start from this, and a field they leave alone keeps its 0xFF bytes, which
// makes it visible when a field of the other kind gets into a record or survives a load.
CHANNEL_DATA FreeChannel()
{
    CHANNEL_DATA ch;
    std::memset(static_cast<void*>(&ch), 0xFF, sizeof ch);
    return ch;
}

// The rest of the array is filled with 0xFFFF instead of zeros, and a terminator is added only if
// there is room for one. The caller must not pass more characters than ch.name holds, because the
// copy has no limit of its own.
void SetName(CHANNEL_DATA& ch, std::u16string_view name)
{
    std::fill(std::begin(ch.name), std::end(ch.name), char16_t{0xFFFF});
    std::copy(name.begin(), name.end(), ch.name);
    if (name.size() < std::size(ch.name))
        ch.name[name.size()] = 0;
}

// Both 0 and 0xFFFF end the name, and so does the end of the array. A name that fills the array
// without a terminator is therefore read whole and not past its end.
std::u16string NameOf(const CHANNEL_DATA& ch)
{
    std::u16string name;
    for (char16_t c : ch.name) {
        if (c == 0 || c == 0xFFFF)
            break;
        name += c;
    }
    return name;
}

// The field is cleared first and at most five characters are copied, so the sixth byte stays 0 and
// the text is terminated. "D023I" uses all five places; a longer text would be cut.
void SetTone(char (&field)[6], const char* text)
{
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text, sizeof field - 1);
}

// A digital channel with a distinct value in every field it stores.
CHANNEL_DATA SampleDigital(std::uint16_t number)
{
    CHANNEL_DATA ch = FreeChannel();
    SetName(ch, u"Ab");
    ch.mode = 0;
    ch.txLevel = 2;
    ch.bandwidth = 1;
    ch.admitCriteria = 2;
    ch.rxOnly = 1;
    // The record holds this switch inverted in bit 7 of byte 33. With txLevel 2, bandwidth 1,
    // admitCriteria 2 and rxOnly 1 in the bits below, vox 0 sets the bit: 2 + (1 << 2) + (2 << 4)
    // + (1 << 6) + 0x80 = 0xE6.
    ch.vox = 0;
    // Stored as 145006250 Hz, which is 0x08A49EAA and appears low byte first at byte 36 of the
    // record.
    ch.rxFrequency = 145.00625;
    ch.txFrequency = 150.0;
    ch.txTimeout = 12;
    ch.totPreAlert = 3;
    ch.totRekeyTime = 4;
    ch.totResetTime = 5;
    // 300 is 0x012C, too large for one byte and with two different halves, so a lost high byte or
    // a swapped byte order shows up in the record as something other than 0x2C, 0x01.
    ch.contactIndex = 300;
    ch.rxGroupListIndex = 7;
    ch.colourCode = 9;
    ch.option1285 = 1;
    ch.timeSlot = 1;
    ch.option1992 = 0;
    ch.option1995 = 1;
    ch.choice1993 = 2;
    ch.choice3665 = 3;
    ch.callType = 1;
    ch.emergencySystem = 4;
    ch.emergencyAlarmIndication = 1;
    ch.emergencyAlarmAck = 0;
    ch.emergencyCallIndication = 1;
    // Inverted in the record as well: the value 1 leaves bit 3 of byte 57 clear. Alarm indication
    // 1, acknowledge 0 and call indication 1 fill bits 0 to 2, and the upper four bits stay set,
    // which gives 0xF5.
    ch.jobInterruptionEmergency = 1;
    // This has to be 0 for roamList 6 to survive a load, because the loader sets the roam list to
    // 0 on a channel that has a scan list.
    ch.scanList = 0;
    ch.autoStartScan = 1;
    ch.talkAround = 0;
    ch.inhibitTalkAround = 1;
    ch.loneWork = 1;
    ch.whisper = 0;
    ch.beatShift = 1;
    // Another inverted switch: 0 leaves its bit set in byte 59, which is why that byte reads 0xED
    // although talkAround and whisper are the only other switches in it that are 0.
    ch.singleFrequencyRepeater = 0;
    // Encryption, choice1458 and phoneSystem share byte 60: 1 + (2 << 1) + (3 << 3) = 0x1D.
    ch.encryption = 1;
    ch.choice1458 = 2;
    ch.phoneSystem = 3;
    ch.keyIndex = 9;
    // This switch and the next three (0, 0, 1, 1) share byte 62 with four bits that stay set,
    // giving 0xFC.
    ch.option1353 = 0;
    ch.option3556 = 0;
    ch.option3557 = 1;
    ch.tdmaOption = 1;
    ch.choice1475 = 2;
    ch.roamList = 6;
    ch.value1415 = 200;
    ch.numberInKind = 3;
    // 258 is 0x0102, so the two bytes differ and the record shows their order: 0x02, then 0x01.
    ch.gpsChannel = 258;
    ch.number = number;
    return ch;
}

// An analog channel with a 17-character name and distinct values.
CHANNEL_DATA SampleAnalog(std::uint16_t number)
{
    CHANNEL_DATA ch = FreeChannel();
    // One character more than the 16 the record has room for. 'Q' is missing from the expected
    // bytes, and the loader test checks that the name comes back without it.
    SetName(ch, u"ABCDEFGHIJKLMNOPQ");
    ch.mode = 1;
    ch.txLevel = 1;
    ch.bandwidth = 2;
    ch.admitCriteria = 0;
    ch.rxOnly = 0;
    // The opposite case to the digital sample: vox 1 leaves bit 7 of byte 33 clear, so with
    // txLevel 1 and bandwidth 2 the byte is 1 + (2 << 2) = 0x09.
    ch.vox = 1;
    // 433.1 has no exact binary value, so this field also shows that the writer rounds to whole
    // Hz: truncating a product slightly below 433100000 would give a different record.
    ch.rxFrequency = 433.1;
    // 4 Hz above 145 MHz, which is lost when the writer rounds to 10 Hz. The record holds
    // 145000000 Hz, and a load gives exactly 145.0.
    ch.txFrequency = 145.000004;
    ch.txTimeout = 0;
    ch.totPreAlert = 10;
    ch.totRekeyTime = 1;
    ch.totResetTime = 255;
    ch.rxSignallingSystem = 9;
    ch.txSignallingSystem = 17;
    // Analog emergency systems are numbered after 32 digital ones in this field, so 40 means
    // analog system 40 - 32 = 8, slot 7 of its table. Target() marks that slot as existing.
    ch.emergencySystem = 40;
    ch.emergencyAlarmIndication = 0;
    ch.emergencyAlarmAck = 1;
    ch.emergencyCallIndication = 1;
    ch.scanList = 17;
    ch.autoStartScan = 0;
    ch.talkAround = 1;
    ch.inhibitTalkAround = 0;
    ch.loneWork = 0;
    ch.whisper = 1;
    ch.beatShift = 0;
    // Emphasis and compandor are the top two bits of byte 55, above the six switches from
    // autoStartScan to beatShift. The ones are talkAround (bit 1), whisper (bit 4) and emphasis
    // (bit 6): 0x02 + 0x10 + 0x40 = 0x52.
    ch.emphasis = 1;
    ch.compandor = 0;
    ch.scrambler = 1;
    ch.ctcssTailRevert = 0;
    ch.autoResetType = 3;
    ch.dcsTurnOffCode = 1;
    ch.personality = 12;
    // A CTCSS tone is stored in tenths of a hertz: 67.0 becomes 670, which is 0x029E, bytes 0x9E,
    // 0x02.
    SetTone(ch.rxTone, "67.0");
    // The digits of a DCS code are octal: 023 is 19, or 0x13. Bit 15 marks the code as DCS and bit
    // 14 is set for the ending I, so the stored value is 0xC013.
    SetTone(ch.txTone, "D023I");
    ch.decodeCondition = 3;
    ch.monitorSquelchMode = 1;
    ch.channelChangeSquelchMode = 0;
    ch.forcedMonitorMode = 2;
    ch.numberInKind = 1;
    ch.gpsChannel = 0;
    ch.number = number;
    return ch;
}

// The records the two samples give, from the record layout.
const Bytes kSampleDigitalRecord = {
    0x41, 0x00, 0x62, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x00,                    // 32 mode
    0xE6,                    // 33 options 2, 1, 2; rxOnly; vox 0
    0xFF, 0xFF,              // 34, 35
    0xAA, 0x9E, 0xA4, 0x08,  // 36 145006250 Hz
    0x80, 0xD1, 0xF0, 0x08,  // 40 150000000 Hz
    12, 3, 4, 5,             // 44 E1..E4
    0x2C, 0x01, 0x07, 0x00,  // 48 contact 300, RX group list 7
    0xB9,                    // 52 colour code 9, D1, slot 2, D6
    2, 3, 1, 4,              // 53 D7, D12, D14, emergency system
    0xF5,                    // 57 F1, F3; D15 set
    0x00,                    // 58 scan list
    0xED,                    // 59 F5, F7, F8, F10; D13 clear
    0x1D,                    // 60 encryption, D4 2, D16 3
    9,                       // 61 key
    0xFC,                    // 62 D10, D11
    2, 6, 200,               // 63 D2, roam list, D8
    0x03, 0x00, 0x02, 0x01, 0x05, 0x00,  // 66 kind number 3, W1 258, number 5
};

// 72 bytes, the same length as the digital record. The name takes bytes 0 to 31, the kind number
// starts at 66 and the channel number at 70; 900 is 0x0384, stored as 0x84, 0x03. The 0xFF pairs
// at 34 and 50 hold nothing for this kind on this model.
const Bytes kSampleAnalogRecord = {
    'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 'F', 0, 'G', 0, 'H', 0,
    'I', 0, 'J', 0, 'K', 0, 'L', 0, 'M', 0, 'N', 0, 'O', 0, 'P', 0,
    0x01,                    // 32 mode
    0x09,                    // 33 options 1, 2, 0; vox 1
    0xFF, 0xFF,              // 34, 35
    0xE0, 0x94, 0xD0, 0x19,  // 36 433100000 Hz
    0x40, 0x86, 0xA4, 0x08,  // 40 145000000 Hz
    0, 10, 1, 255,           // 44 E1..E4
    9, 17, 0xFF, 0xFF,       // 48 A1, A2
    40,                      // 52 emergency system
    0xFE,                    // 53 F2, F3
    17,                      // 54 scan list
    0x52,                    // 55 F6, F9, A3
    0xFD,                    // 56 A5, A8 3, A7
    12,                      // 57 personality
    0x9E, 0x02,              // 58 "67.0"
    0x13, 0xC0,              // 60 "D023I"
    3, 1, 0, 2,              // 62 A9..A12
    0x01, 0x00, 0x00, 0x00, 0x84, 0x03,  // 66 kind number 1, W1 0, number 900
};

// ---------------------------------------------------------------------------
// Image helpers

// A configuration whose channel table holds only the given channels.
std::unique_ptr<CMachineData> ConfigWith(std::initializer_list<CHANNEL_DATA> channels)
{
    // The defaults supply the other sections, then the whole channel table is freed so that the
    // two default channels don't reach the image. m_ChannelKinds keeps its default contents: the
    // writer tests still get their records at other slots, so writing does not depend on it.
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    std::memset(static_cast<void*>(config->m_Channels), 0xFF, sizeof config->m_Channels);
    // Channel numbers count from 1 and slots from 0. The number must lie within the table, as
    // nothing here checks it, and a second channel with the same number replaces the first.
    for (const CHANNEL_DATA& ch : channels)
        config->m_Channels[ch.number - 1] = ch;
    return config;
}

// An image of root, /12 and the channel list written by config.
CTreeFile ChannelImage(CMachineData& config)
{
    CTreeFile image;
    const std::uint32_t root = TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
    const std::uint32_t group = TreeFileCreateNode(&image, root, kTreeModeChild, 12, 0, 2);
    // The configuration borrows the local image only for the call. The pointer is reset before the
    // return, because it would otherwise point to an object whose lifetime has ended.
    config.m_pFile = &image;
    // EXPECT_TRUE and not ASSERT_TRUE, since the ASSERT macros return without a value and cannot
    // be used in a function that returns an image.
    EXPECT_TRUE(config.WriteChannels(group));
    config.m_pFile = nullptr;
    return image;
}

CTreeFile ChannelImage(std::initializer_list<CHANNEL_DATA> channels)
{
    // The temporary configuration lives until the end of this full expression, so it outlasts the
    // call that writes from it.
    return ChannelImage(*ConfigWith(channels));
}

// The pointer is reset whether or not the read succeeds, so the configuration can be used again
// after a failed load and does not keep hold of the caller's image.
bool ReadChannelsFrom(CMachineData& config, CTreeFile& image)
{
    config.m_pFile = &image;
    const bool ok = config.ReadChannels();
    config.m_pFile = nullptr;
    return ok;
}

class ChannelSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application directory becomes a fresh temporary one, since the writer looks there
        // for the North America marker. Only the test that creates that file sees its effect, and
        // TearDown puts the old directory back while m_dir still exists.
        m_savedAppDir = g_AppDir;
        g_AppDir = m_dir.Wide();
        SelectRadio({u"QL665", 0x04, 4, 0, 400.0, 470.0});
        // Above the version thresholds the tests exercise (168 and 196), so the repairs for old
        // files stay off unless a test lowers the number.
        g_nFileFormatVersion = 253;
    }
    void TearDown() override { g_AppDir = m_savedAppDir; }

    // A configuration in which the records named by the samples exist:
    // key 9 (slot 8) and key 3 (slot 2), roam list 6, digital emergency
    // system 4, analog emergency system 8 (channel value 40), personality 12,
    // phone system 3.
    std::unique_ptr<CMachineData> Target()
    {
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        // With every key number at 0xFF no key is defined. Exactly two are then added, so that
        // "the first defined key" has a definite answer, 3, which differs from the sample's key 9.
        std::memset(&config->m_EncryptionKeys, 0xFF, sizeof config->m_EncryptionKeys);
        // Needed for the samples to keep their encryption: with this switch at 0 the loader turns
        // encryption off on the channel even if its key is defined.
        config->m_EncryptionKeys.encryption_on = 1;
        config->m_EncryptionKeys.keys[2].key_number = 3;
        config->m_EncryptionKeys.keys[8].key_number = 9;
        std::memset(static_cast<void*>(config->m_RoamLists), 0xFF, sizeof config->m_RoamLists);
        // 0 means in use here and 0xFF means free, so the memset above frees the whole table. List
        // 6 is slot 5.
        config->m_RoamLists[5].in_use = 0;
        std::memset(static_cast<void*>(config->m_DigitalEmergency), 0xFF, sizeof config->m_DigitalEmergency);
        // A 0 at this offset makes digital system 4 (slot 3) count as existing; the other slots
        // keep 0xFF. The analog table below uses offset 59 in the same way.
        PokeByte(config->m_DigitalEmergency[3], 60, 0);
        std::memset(static_cast<void*>(config->m_AnalogEmergency), 0xFF, sizeof config->m_AnalogEmergency);
        PokeByte(config->m_AnalogEmergency[7], 59, 0);
        std::memset(static_cast<void*>(config->m_Personalities), 0xFF, sizeof config->m_Personalities);
        config->m_Personalities[11].unusedFlag = 0;
        std::memset(static_cast<void*>(config->m_PhoneSystems), 0xFF, sizeof config->m_PhoneSystems);
        // Phone systems are found by their stored number and not by their slot, so both the number
        // and slotState must be set for system 3 to count as in use.
        config->m_PhoneSystems[2].systemNumber = 3;
        config->m_PhoneSystems[2].slotState = 0;
        return config;
    }

    ConfigGlobalsGuard m_guard;
    TempDir m_dir{"channels"};
    std::u16string m_savedAppDir;
};

// ---------------------------------------------------------------------------

TEST_F(ChannelSectionTest, WriterStoresOneRecordPerChannelInUseWithRunningIds)
{
    // The numbers 5 and 900 are far apart, so the test can tell running node ids (1 and 2) from
    // channel numbers. The channel number appears only inside the record.
    CTreeFile image = ChannelImage({SampleDigital(5), SampleAnalog(900)});

    const std::vector<NODE_VIEW_DATA> lists = Children(image, "/12");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].id, 1);
    // The list node itself carries no data, only the number of records it announces.
    EXPECT_EQ(lists[0].declared, 2);
    EXPECT_TRUE(lists[0].data.empty());

    const std::vector<NODE_VIEW_DATA> records = Children(image, "/12/1");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 1);
    EXPECT_EQ(records[1].id, 2);
    EXPECT_TRUE(records[0].written && records[1].written);
    EXPECT_EQ(records[0].data, kSampleDigitalRecord);
    EXPECT_EQ(records[1].data, kSampleAnalogRecord);
}

TEST_F(ChannelSectionTest, LoaderPlacesRecordsByTheirChannelNumber)
{
    CTreeFile image = ChannelImage({SampleDigital(5), SampleAnalog(900)});
    auto target = Target();
    // A digital mark on a slot for which the file has no channel. The loop below finds it only if
    // the loader fails to reset the table.
    target->m_ChannelKinds[0] = 2;  // stale kinds go
    ASSERT_TRUE(ReadChannelsFrom(*target, image));

    for (int slot = 0; slot < kChannelCapacity; ++slot) {
        // Slots 4 and 899 hold channels 5 and 900. The others must be free in both tables, and
        // ASSERT stops at the first that is not instead of reporting each one.
        if (slot == 4 || slot == 899)
            continue;
        ASSERT_EQ(target->m_ChannelKinds[slot], 0) << slot;
        ASSERT_EQ(target->m_Channels[slot].number, 0xFFFF) << slot;
    }
    // In the kind table 2 stands for digital, 1 for analog and 0 for a free slot. This is not the
    // coding of the mode field, where digital is 0 and analog is 1.
    EXPECT_EQ(target->m_ChannelKinds[4], 2);
    EXPECT_EQ(target->m_ChannelKinds[899], 1);
    EXPECT_EQ(g_nDigitalChannelCount, 1);
    EXPECT_EQ(g_nAnalogChannelCount, 1);

    const CHANNEL_DATA& digital = target->m_Channels[4];
    EXPECT_EQ(digital.number, 5);
    EXPECT_EQ(NameOf(digital), u"Ab");
    EXPECT_EQ(digital.rxFrequency, 145.00625);
    EXPECT_EQ(digital.contactIndex, 300);
    EXPECT_EQ(digital.keyIndex, 9);
    EXPECT_EQ(digital.encryption, 1);
    EXPECT_EQ(digital.roamList, 6);
    EXPECT_EQ(digital.emergencySystem, 4);
    EXPECT_EQ(digital.vox, 0);
    EXPECT_EQ(digital.singleFrequencyRepeater, 0);
    EXPECT_EQ(digital.jobInterruptionEmergency, 1);
    EXPECT_EQ(digital.personality, 0xFF);  // analog fields are not on file

    const CHANNEL_DATA& analog = target->m_Channels[899];
    EXPECT_EQ(analog.number, 900);
    EXPECT_EQ(NameOf(analog), u"ABCDEFGHIJKLMNOP");  // the 17th character is not stored
    // The record has no terminator after 16 characters, so the loader has to supply this one.
    EXPECT_EQ(analog.name[16], 0);
    EXPECT_EQ(analog.txFrequency, 145.0);
    EXPECT_STREQ(analog.rxTone, "67.0");
    EXPECT_STREQ(analog.txTone, "D023I");
    EXPECT_EQ(analog.emergencySystem, 40);
    EXPECT_EQ(analog.personality, 12);
    EXPECT_EQ(analog.vox, 1);
    EXPECT_EQ(analog.contactIndex, 0xFFFF);  // digital fields are not on file

    // Written again, the records are the same bytes.
    CTreeFile again = ChannelImage(*target);
    // Equal bytes also show that no repair touched the samples, which holds because Target()
    // contains the records they refer to.
    const std::vector<NODE_VIEW_DATA> records = Children(again, "/12/1");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].data, kSampleDigitalRecord);
    EXPECT_EQ(records[1].data, kSampleAnalogRecord);
}

TEST_F(ChannelSectionTest, FrequenciesAreStoredInHzRoundedToTenHz)
{
    // The limits are covered too. A negative frequency gives 0, and 5000 MHz, which exceeds 32
    // bits in Hz, gives 4294967290, the largest multiple of 10 below 2^32.
    const struct
    {
        double mhz;
        std::uint32_t hz;
    } cases[] = {
        {145.00625, 145006250},   // already a multiple of 10 Hz: exact
        {145.000004, 145000000},  // whole Hz first, then to 10 Hz
        {145.000006, 145000010},
        {136.0, 136000000},
        {469.99999, 469999990},
        {0.0, 0},
        {-1.0, 0},
        {5000.0, 4294967290u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mhz);
        EXPECT_EQ(CMachineData::ChannelFrequencyToHz(c.mhz), c.hz);
    }

    CHANNEL_DATA ch = SampleDigital(1);
    ch.rxFrequency = 145.00625;
    ch.txFrequency = 145.000006;
    CTreeFile image = ChannelImage({ch});
    // at() throws if no record was written, so the test fails there instead of reading beyond the
    // vector.
    const Bytes rec = Children(image, "/12/1").at(0).data;
    EXPECT_EQ(Bytes(rec.begin() + 36, rec.begin() + 40), (Bytes{0xAA, 0x9E, 0xA4, 0x08}));
    // 145.000006 MHz is 145000006 Hz, rounded up to 145000010, which is 0x08A4864A.
    EXPECT_EQ(Bytes(rec.begin() + 40, rec.begin() + 44), (Bytes{0x4A, 0x86, 0xA4, 0x08}));
}

TEST_F(ChannelSectionTest, NameOfSixteenCharactersHasNoTerminatorAndReadsBackWhole)
{
    // Sixteen UTF-16 characters fill bytes 0 to 31 exactly. A loader that looked for a terminator
    // would run on into the mode byte, so it has to stop by count.
    CHANNEL_DATA ch = SampleDigital(3);
    SetName(ch, u"0123456789ABCDEF");
    CTreeFile image = ChannelImage({ch});
    const Bytes rec = Children(image, "/12/1").at(0).data;
    EXPECT_EQ(rec[30], 'F');
    EXPECT_EQ(rec[31], 0);
    EXPECT_EQ(rec[32], 0);  // the mode follows at once

    auto target = Target();
    ASSERT_TRUE(ReadChannelsFrom(*target, image));
    EXPECT_EQ(NameOf(target->m_Channels[2]), u"0123456789ABCDEF");
}

TEST_F(ChannelSectionTest, BadListsFailTheLoad)
{
    // Each function damages an image that was written correctly with two channels. A single bad
    // record must therefore fail the read even though a good one stands beside it.
    struct
    {
        const char* what;
        std::function<void(CTreeFile&)> damage;
    } cases[] = {
        {"no written child", [](CTreeFile& image) {
             // The children are cleared but remain in the tree, so the loop must ask for nodes in
             // any state. The list then exists without a written record, which is an error, while
             // a list that is missing altogether gives the defaults.
             for (std::uint32_t child = TreeFileFirstChild(&image, TreeFileFindNode(&image, "/12/1"), kTreeStateAny);
                  child != 0; child = TreeFileNextSibling(&image, child, kTreeStateAny))
                 TreeFileClearNode(&image, child);
         }},
        {"channel number 0", [](CTreeFile& image) {
             const std::uint32_t child = TreeFileFirstChild(&image, TreeFileFindNode(&image, "/12/1"), kTreeStateWritten);
             Bytes rec(72);
             TreeFileReadNodeData(&image, child, rec.data(), rec.size());
             // Bytes 70 and 71 are the channel number, low byte first. Slots are number - 1, so 0
             // has no slot.
             rec[70] = 0;
             rec[71] = 0;
             CMachineData::WriteNodeData(&image, child, rec.data(), rec.size());
         }},
        {"channel number 1025", [](CTreeFile& image) {
             const std::uint32_t child = TreeFileFirstChild(&image, TreeFileFindNode(&image, "/12/1"), kTreeStateWritten);
             Bytes rec(72);
             TreeFileReadNodeData(&image, child, rec.data(), rec.size());
             // 0x0401 is 1025. Both bytes are set because the number is stored low byte first.
             rec[70] = 0x01;
             rec[71] = 0x04;
             CMachineData::WriteNodeData(&image, child, rec.data(), rec.size());
         }},
        {"record of 71 bytes", [](CTreeFile& image) {
             const std::uint32_t list = TreeFileFindNode(&image, "/12/1");
             // Id 3 follows the two good records. At 71 bytes the record lacks the high byte of
             // its channel number.
             const std::uint32_t shortChild = TreeFileCreateNode(&image, list, kTreeModeChild, 3, 71, 0);
             const Bytes rec(71, 0x01);
             CMachineData::WriteNodeData(&image, shortChild, rec.data(), rec.size());
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeFile image = ChannelImage({SampleDigital(1), SampleAnalog(2)});
        c.damage(image);
        auto target = Target();
        EXPECT_FALSE(ReadChannelsFrom(*target, image));
    }

    // The whole load fails with it.
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    CTreeFile image;
    ASSERT_TRUE(config->SaveImage(image));
    const std::uint32_t list = TreeFileFindNode(&image, "/12/1");
    ASSERT_NE(list, 0u);
    for (std::uint32_t child = TreeFileFirstChild(&image, list, kTreeStateAny); child != 0;
         child = TreeFileNextSibling(&image, child, kTreeStateAny))
        ASSERT_EQ(TreeFileClearNode(&image, child), 0);
    // Changed after the save, so 7 is not in the image, where the default 0 was stored. If it is
    // still there after LoadImage fails, the failed load has left this channel of the
    // configuration alone.
    config->m_Channels[0].totPreAlert = 7;
    EXPECT_FALSE(config->LoadImage(image));
    EXPECT_EQ(config->m_Channels[0].totPreAlert, 7);
}

TEST_F(ChannelSectionTest, MissingListGivesTheDefaultChannels)
{
    CTreeFile image;
    // Only the root exists, so the search for the channel list finds nothing.
    TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
    auto target = Target();
    // Both tables are altered first, so the comparison passes only if the loader really restores
    // the defaults and does not just leave the tables as they were.
    target->m_Channels[0].totPreAlert = 7;
    target->m_ChannelKinds[500] = 1;
    auto reference = std::make_unique<CMachineData>();
    reference->SetDefaults();
    ASSERT_TRUE(ReadChannelsFrom(*target, image));
    // Compares entire tables byte by byte, including the free slots.
    EXPECT_EQ(std::memcmp(target->m_Channels, reference->m_Channels, sizeof target->m_Channels), 0);
    EXPECT_EQ(std::memcmp(target->m_ChannelKinds, reference->m_ChannelKinds, sizeof target->m_ChannelKinds), 0);
}

// One case per repair: a channel changed from the sample, the state of the
// configuration and the file, and what the loader makes of it.
struct REPAIR_CASE_DATA
{
    const char* what;
    // Chooses the sample the case starts from, analog or digital, both as channel 10.
    bool analog;
    // Applied before the image is written, so the edited value is what the file contains.
    std::function<void(CHANNEL_DATA&)> edit;
    // Applied after the image is written and before it is read. A version or sub-type set here
    // affects the loader but not the writer.
    std::function<void(CMachineData&)> state;
    // Receives the loaded channel 10, slot 9 of the target.
    std::function<void(const CHANNEL_DATA&)> expect;
};

TEST_F(ChannelSectionTest, LoaderRepairs)
{
    auto none = [](CMachineData&) {};
    // These helpers return a function that ignores the configuration and sets a global. The value
    // is captured by copy because the returned function outlives the helper's parameter.
    auto version = [](int v) { return [v](CMachineData&) { g_nFileFormatVersion = v; }; };
    auto subType = [](std::uint8_t t) { return [t](CMachineData&) { g_byRadioSubType = t; }; };

    // Each case differs from a sample that loads unchanged, so what it expects is due to its own
    // edit or state. For the upper limits of roam lists and phone systems, the state marks a
    // matching record as in use (roam slot 32, phone system 21), which leaves the range check as
    // the only reason to refuse it.
    const REPAIR_CASE_DATA cases[] = {
        // Encryption keys.
        {"defined key kept", false, [](CHANNEL_DATA& c) { c.keyIndex = 3; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.keyIndex, 3); EXPECT_EQ(c.encryption, 1); }},
        {"undefined key: first defined key, encryption off", false, [](CHANNEL_DATA& c) { c.keyIndex = 5; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.keyIndex, 3); EXPECT_EQ(c.encryption, 0); }},
        {"key 0", false, [](CHANNEL_DATA& c) { c.keyIndex = 0; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.keyIndex, 3); EXPECT_EQ(c.encryption, 0); }},
        {"key 129", false, [](CHANNEL_DATA& c) { c.keyIndex = 129; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.keyIndex, 3); EXPECT_EQ(c.encryption, 0); }},
        {"no key defined: number kept, encryption off", false, [](CHANNEL_DATA& c) { c.keyIndex = 5; },
         [](CMachineData& m) { for (auto& k : m.m_EncryptionKeys.keys) k.key_number = 0xFF; },
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.keyIndex, 5); EXPECT_EQ(c.encryption, 0); }},
        {"encryption switched off in the key table", false, [](CHANNEL_DATA&) {},
         [](CMachineData& m) { m.m_EncryptionKeys.encryption_on = 0; },
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.keyIndex, 9); EXPECT_EQ(c.encryption, 0); }},
        // Roam lists.
        {"roam list in use kept", false, [](CHANNEL_DATA&) {}, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.roamList, 6); }},
        {"scan list gives roam list 0", false, [](CHANNEL_DATA& c) { c.scanList = 2; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.roamList, 0); EXPECT_EQ(c.scanList, 2); }},
        {"free roam list", false, [](CHANNEL_DATA& c) { c.roamList = 7; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.roamList, 0); }},
        {"roam list above 32", false, [](CHANNEL_DATA& c) { c.roamList = 33; },
         [](CMachineData& m) { m.m_RoamLists[32].in_use = 0; },
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.roamList, 0); }},
        // Version thresholds.
        {"version 196 clears D2, D3, D8 to D11 and the roam list", false,
         [](CHANNEL_DATA& c) { c.option1353 = 1; c.option3556 = 1; }, version(196),
         [](const CHANNEL_DATA& c) {
             // 196 is the last version for which these fields are dropped: the sample or the edit
             // gives each of them a nonzero value, and all come back as 0.
             EXPECT_EQ(c.option1353, 0); EXPECT_EQ(c.option3556, 0); EXPECT_EQ(c.option3557, 0);
             EXPECT_EQ(c.tdmaOption, 0); EXPECT_EQ(c.choice1475, 0); EXPECT_EQ(c.value1415, 0);
             EXPECT_EQ(c.roamList, 0);
             EXPECT_EQ(c.choice1993, 2);  // D3 was cleared before it could act
         }},
        {"version 197 keeps them; D3 set clears D5, D6 and a D7 of 2", false,
         [](CHANNEL_DATA& c) { c.option1353 = 1; c.option1992 = 1; c.option3556 = 1; }, version(197),
         [](const CHANNEL_DATA& c) {
             // The same edits one version later survive, which fixes the threshold between 196 and
             // 197.
             EXPECT_EQ(c.option1353, 1); EXPECT_EQ(c.option3556, 1); EXPECT_EQ(c.option3557, 1);
             EXPECT_EQ(c.tdmaOption, 1); EXPECT_EQ(c.choice1475, 2); EXPECT_EQ(c.value1415, 200);
             EXPECT_EQ(c.roamList, 6);
             // The sample's D7 of 2 falls back to 1 and not to 0, the same value the loader uses
             // when D7 is out of range.
             EXPECT_EQ(c.option1992, 0); EXPECT_EQ(c.option1995, 0); EXPECT_EQ(c.choice1993, 1);
         }},
        {"version 197 with D3 clear keeps D5, D6 and D7", false,
         [](CHANNEL_DATA& c) { c.option1992 = 1; }, version(197),
         [](const CHANNEL_DATA& c) {
             // The counterpart of the case above: without D3 the same version leaves all three
             // values alone, so the clearing depends on D3 and not on the version.
             EXPECT_EQ(c.option1992, 1); EXPECT_EQ(c.option1995, 1); EXPECT_EQ(c.choice1993, 2);
         }},
        // Option ranges.
        {"D7 above 2", false, [](CHANNEL_DATA& c) { c.choice1993 = 7; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.choice1993, 1); }},
        {"D12 above 3", false, [](CHANNEL_DATA& c) { c.choice3665 = 4; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.choice3665, 0); }},
        {"D14 above 2", false, [](CHANNEL_DATA& c) { c.callType = 3; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.callType, 0); }},
        {"D14 of 2 kept", false, [](CHANNEL_DATA& c) { c.callType = 2; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.callType, 2); }},
        // PDT sub-types.
        {"sub-type 18 clears D5, D6 and a D7 of 2", false,
         [](CHANNEL_DATA& c) { c.option1992 = 1; }, subType(18),
         [](const CHANNEL_DATA& c) {
             // D3 is 0 in the sample, so here the sub-type alone causes the same three changes.
             EXPECT_EQ(c.option1992, 0); EXPECT_EQ(c.option1995, 0); EXPECT_EQ(c.choice1993, 1);
         }},
        {"sub-type 20 likewise", false, [](CHANNEL_DATA&) {}, subType(20),
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.option1995, 0); EXPECT_EQ(c.choice1993, 1); }},
        {"sub-type 19 keeps them", false, [](CHANNEL_DATA&) {}, subType(19),
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.option1995, 1); EXPECT_EQ(c.choice1993, 2); }},
        // Phone systems, by number.
        {"phone system in use kept", false, [](CHANNEL_DATA&) {}, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.phoneSystem, 3); }},
        {"phone system not in use: none", false, [](CHANNEL_DATA& c) { c.phoneSystem = 4; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.phoneSystem, 0); }},
        {"phone system above 16: none", false, [](CHANNEL_DATA& c) { c.phoneSystem = 21; },
         [](CMachineData& m) { m.m_PhoneSystems[4].systemNumber = 21; m.m_PhoneSystems[4].slotState = 0; },
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.phoneSystem, 0); }},
        {"a freed slot names no phone system", false, [](CHANNEL_DATA&) {},
         [](CMachineData& m) { m.m_PhoneSystems[2].slotState = 0xFF; },
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.phoneSystem, 0); }},
        {"a model without phone systems: none", false, [](CHANNEL_DATA&) {},
         [](CMachineData& m) {
             // With the whole table at 0xFF no slot has a number to match, so the sample's system
             // 3 becomes 0.
             std::memset(static_cast<void*>(m.m_PhoneSystems), 0xFF, sizeof m.m_PhoneSystems);
         },
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.phoneSystem, 0); }},
        // Personalities of analog channels.
        {"personality in use kept", true, [](CHANNEL_DATA&) {}, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.personality, 12); }},
        {"free personality", true, [](CHANNEL_DATA& c) { c.personality = 13; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.personality, 0); }},
        {"personality above 64", true, [](CHANNEL_DATA& c) { c.personality = 65; }, none,
         [](const CHANNEL_DATA& c) { EXPECT_EQ(c.personality, 0); }},
    };

    for (const REPAIR_CASE_DATA& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases may change these two globals and nothing undoes that between cases, so both are
        // set again before each one. Otherwise version 196 would still apply to the cases after
        // it.
        g_nFileFormatVersion = 253;
        g_byRadioSubType = 0x04;
        CHANNEL_DATA ch = c.analog ? SampleAnalog(10) : SampleDigital(10);
        c.edit(ch);
        CTreeFile image = ChannelImage({ch});
        auto target = Target();
        // Must come after Target(), which would otherwise overwrite the state, and before the read
        // that depends on it.
        c.state(*target);
        // A bad reference is repaired and does not fail the load, unlike a bad channel number or
        // record length.
        ASSERT_TRUE(ReadChannelsFrom(*target, image));
        c.expect(target->m_Channels[9]);
    }
}

TEST_F(ChannelSectionTest, OldFilesGetKindNumbersInChannelOrder)
{
    auto channelAt = [](bool analog, std::uint16_t number) {
        CHANNEL_DATA ch = analog ? SampleAnalog(number) : SampleDigital(number);
        // A value the numbering cannot produce with three channels of each kind, so it shows
        // whether the loader kept the stored number or assigned a new one.
        ch.numberInKind = 77;
        return ch;
    };
    // Written in number order, so both kinds interleave.
    CTreeFile image = ChannelImage({channelAt(false, 1), channelAt(true, 3), channelAt(false, 5),
                                    channelAt(false, 7), channelAt(true, 10), channelAt(true, 20)});

    // The same image is loaded on both sides of the threshold: up to 168 the loader numbers the
    // channels itself, from 169 on it trusts the file.
    for (int version : {168, 169}) {
        SCOPED_TRACE(version);
        auto target = Target();
        g_nFileFormatVersion = version;
        ASSERT_TRUE(ReadChannelsFrom(*target, image));
        const CHANNEL_DATA* ch = target->m_Channels;
        if (version == 168) {
            // Each kind has its own count in channel order. Digital channels 1, 5 and 7 get 1, 2
            // and 3, and analog channels 3, 10 and 20 also get 1, 2 and 3.
            EXPECT_EQ(ch[0].numberInKind, 1);
            EXPECT_EQ(ch[4].numberInKind, 2);
            EXPECT_EQ(ch[6].numberInKind, 3);
            EXPECT_EQ(ch[2].numberInKind, 1);
            EXPECT_EQ(ch[9].numberInKind, 2);
            EXPECT_EQ(ch[19].numberInKind, 3);
            // Channel 2 is not in the file. Its slot stays free and uses up no number.
            EXPECT_EQ(ch[1].numberInKind, 0xFFFF);
        } else {
            for (int slot : {0, 2, 4, 6, 9, 19})
                EXPECT_EQ(ch[slot].numberInKind, 77) << slot;
        }
        // The totals are set for both versions, so they do not depend on the renumbering.
        EXPECT_EQ(g_nAnalogChannelCount, 3);
        EXPECT_EQ(g_nDigitalChannelCount, 3);
    }
}

TEST_F(ChannelSectionTest, BandwidthIsStoredAsZeroWithTheNorthAmericaMarker)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the writer looks for it.
    std::ofstream(m_dir / "NAmerica.txt") << "1";
    CHANNEL_DATA ch = SampleAnalog(4);  // bandwidth 2
    // Kept in a variable, unlike in most tests, so that its bandwidth can be checked after the
    // write.
    auto config = ConfigWith({ch});
    CTreeFile image = ChannelImage(*config);
    const Bytes rec = Children(image, "/12/1").at(0).data;
    // Without the marker this byte is 0x09, as in the sample record. Taking out bandwidth 2, which
    // is 2 << 2 = 8, leaves 0x01.
    EXPECT_EQ(rec[33], 0x01);  // txLevel 1, bandwidth 0, admit criteria 0, vox 1
    EXPECT_EQ(config->m_Channels[3].bandwidth, 2);  // the configuration keeps its value
}

// The writer reads a tone field up to a 0 or 0xFF byte (or the end of the
// field) and takes "," for the decimal separator as well as ".": a tone
// whose field came from elsewhere is stored, not lost as "no tone".
TEST_F(ChannelSectionTest, ToneFieldsOfEitherSeparatorAndEndMarkAreStored)
{
    struct Case
    {
        const char* what;
        // Raw bytes of the field, so a case can choose its end mark and what follows the text.
        std::array<std::uint8_t, 6> field;
        // Tones are stored in tenths of a hertz: 254.1 gives 2541. DCS codes are octal with bit 15
        // set, plus bit 14 for I: 754 is 492 or 0x1EC, so D754I gives 0xC1EC. 0xFFFF means no
        // tone.
        std::uint16_t code;
    } cases[] = {
        {"67.0", {'6', '7', '.', '0', 0, 0}, 670},
        {"67,0", {'6', '7', ',', '0', 0, 0}, 670},
        {"67.0 ending at 0xFF", {'6', '7', '.', '0', 0xFF, 0xFF}, 670},
        {"254.1 filling the field", {'2', '5', '4', '.', '1', 0}, 2541},
        {"D023N", {'D', '0', '2', '3', 'N', 0}, 0x8013},
        {"D754I ending at 0xFF", {'D', '7', '5', '4', 'I', 0xFF}, 0xC1EC},
        {"empty", {0, 0, 0, 0, 0, 0}, 0xFFFF},
        {"all 0xFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF},
        {"garbage", {'x', 'y', 0, 0, 0, 0}, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHANNEL_DATA ch = SampleAnalog(4);
        // memcpy instead of SetTone, which would zero the rest of the field and lose the 0xFF end
        // marks under test.
        std::memcpy(ch.rxTone, c.field.data(), 6);
        std::memcpy(ch.txTone, c.field.data(), 6);
        auto config = ConfigWith({ch});
        CTreeFile image = ChannelImage(*config);
        const Bytes rec = Children(image, "/12/1").at(0).data;
        // The RX tone is at byte 58 and the TX tone at byte 60, both low byte first. Both get the
        // same text, so both must give the same code.
        EXPECT_EQ(rec[58] | (rec[59] << 8), c.code);
        EXPECT_EQ(rec[60] | (rec[61] << 8), c.code);
    }
}

TEST_F(ChannelSectionTest, DefaultsCreateTwoChannels)
{
    const struct
    {
        const char16_t* model;
        // Also used as the sub-type below. Region 2 and region 4 differ in the default
        // personality.
        int region;
    } models[] = {{u"QL665", 4}, {u"ZN395Q", 4}, {u"QV435", 2}};
    for (const auto& m : models) {
        SCOPED_TRACE(std::string(m.model, m.model + std::char_traits<char16_t>::length(m.model)));
        SelectRadio({m.model, static_cast<std::uint8_t>(m.region), m.region, 0, 136.5, 174.0});
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        const bool qv435 = std::u16string(m.model) == u"QV435";
        const CHANNEL_DATA& d = config->m_Channels[0];
        const CHANNEL_DATA& a = config->m_Channels[1];
        EXPECT_EQ(config->m_ChannelKinds[0], 2);
        EXPECT_EQ(config->m_ChannelKinds[1], 1);
        EXPECT_EQ(config->m_ChannelKinds[2], 0);
        EXPECT_EQ(config->m_Channels[2].number, 0xFFFF);
        EXPECT_EQ(g_nAnalogChannelCount, 1);
        EXPECT_EQ(g_nDigitalChannelCount, 1);

        EXPECT_EQ(NameOf(d), u"DChannel 1");
        EXPECT_EQ(d.mode, 0);
        EXPECT_EQ(d.number, 1);
        // The lower band edge passed to SelectRadio is the default frequency of the digital
        // channel.
        EXPECT_EQ(d.rxFrequency, 136.5);
        EXPECT_EQ(d.txFrequency, 136.5);
        EXPECT_EQ(d.contactIndex, 2);
        EXPECT_EQ(d.rxGroupListIndex, 1);
        EXPECT_EQ(d.totRekeyTime, 0);

        EXPECT_EQ(NameOf(a), u"AChannel 1");
        EXPECT_EQ(a.mode, 1);
        EXPECT_EQ(a.number, 2);
        // One 25 kHz step above the digital channel. The sum is written out so that the comparison
        // is exact in floating point.
        EXPECT_EQ(a.rxFrequency, 136.5 + 0.025);
        EXPECT_EQ(a.contactIndex, 0);
        EXPECT_EQ(a.rxGroupListIndex, 0);
        EXPECT_EQ(a.totRekeyTime, std::u16string(m.model) == u"ZN395Q" ? 1 : 0);
        EXPECT_EQ(a.bandwidth, qv435 ? 2 : 0);
        // Only the QV435 gets railway defaults. On the other models the fields keep the 0xFF fill.
        EXPECT_EQ(a.railway, qv435 ? 1 : 0xFF);
        EXPECT_EQ(a.railwayTone, qv435 ? 0 : 0xFFFF);

        for (const CHANNEL_DATA* ch : {&d, &a}) {
            EXPECT_EQ(ch->txTimeout, 12);
            EXPECT_EQ(ch->colourCode, 1);
            EXPECT_EQ(ch->talkAround, 1);
            EXPECT_EQ(ch->choice1458, 1);
            EXPECT_EQ(ch->keyIndex, 1);
            EXPECT_EQ(ch->emphasis, 1);
            EXPECT_EQ(ch->dcsTurnOffCode, 1);
            EXPECT_EQ(ch->choice1993, 1);
            EXPECT_EQ(ch->personality, m.region == 2 ? 0 : 1);
            EXPECT_EQ(ch->rxTone[0], 0);
            // Each channel is the first of its kind, so both have number 1 although their channel
            // numbers are 1 and 2.
            EXPECT_EQ(ch->numberInKind, 1);
            EXPECT_EQ(ch->unused_39, 0xFF);
            EXPECT_EQ(ch->totPreAlert, 0);
            EXPECT_EQ(ch->roamList, 0);
            EXPECT_EQ(ch->jobInterruptionEmergency, 0);
        }
    }
}

TEST_F(ChannelSectionTest, QV435StoresTheRailwaySwitchAndTheRailwayTone)
{
    SelectRadio({u"QV435", 0x02, 2, 0, 136.0, 174.0});
    CHANNEL_DATA railway = SampleAnalog(2);
    railway.railway = 1;
    railway.railwayTone = 0x1234;
    CHANNEL_DATA plain = SampleAnalog(3);
    plain.railway = 0;
    CHANNEL_DATA bad = SampleAnalog(4);
    // Only 0 and 1 are valid. The writer stores the 2 as it is, and the loader turns it into 0.
    bad.railway = 2;
    CHANNEL_DATA digital = SampleDigital(1);
    CTreeFile image = ChannelImage({digital, railway, plain, bad});

    const std::vector<NODE_VIEW_DATA> records = Children(image, "/12/1");
    ASSERT_EQ(records.size(), 4u);
    // The digital sample leaves railway at 0xFF, yet its record gets 0 on this model.
    EXPECT_EQ(records[0].data[34], 0);
    EXPECT_EQ(records[1].data[34], 1);
    // 0x1234 low byte first. Bytes 58 and 59 have one of two meanings, and the switch at byte 34
    // decides which one the loader applies.
    EXPECT_EQ(records[1].data[58], 0x34);  // the railway tone in place of tone 1
    EXPECT_EQ(records[1].data[59], 0x12);
    EXPECT_EQ(records[2].data[34], 0);
    EXPECT_EQ(records[2].data[58], 0x9E);  // "67.0"
    EXPECT_EQ(records[3].data[34], 2);

    auto target = Target();
    ASSERT_TRUE(ReadChannelsFrom(*target, image));
    EXPECT_EQ(target->m_Channels[1].railway, 1);
    EXPECT_EQ(target->m_Channels[1].railwayTone, 0x1234);
    // The stored code was taken as the railway tone, so no RX tone can be recovered from the
    // record.
    EXPECT_STREQ(target->m_Channels[1].rxTone, "");
    EXPECT_EQ(target->m_Channels[2].railway, 0);
    EXPECT_STREQ(target->m_Channels[2].rxTone, "67.0");
    EXPECT_EQ(target->m_Channels[3].railway, 0);  // out of range
    // Byte 34 was not 1, so the writer stored the RX tone and the loader reads it as such.
    EXPECT_STREQ(target->m_Channels[3].rxTone, "67.0");

    // Other models neither store nor read it.
    SelectRadio({u"QV465", 0x02, 2, 0, 136.0, 174.0});
    // The channel still has railway 1 and a railway tone, but on this model byte 34 stays 0xFF and
    // bytes 58 and 59 hold the ordinary "67.0".
    CTreeFile other = ChannelImage({railway});
    EXPECT_EQ(Children(other, "/12/1").at(0).data[34], 0xFF);
    EXPECT_EQ(Children(other, "/12/1").at(0).data[58], 0x9E);
}

TEST_F(ChannelSectionTest, FindChannelByContactTypeSkipsTheExceptedChannel)
{
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    std::memset(static_cast<void*>(config->m_DigitalContacts), 0xFF, sizeof config->m_DigitalContacts);
    config->m_DigitalContacts[4].call_type = 1;   // contact 5: group call
    config->m_DigitalContacts[5].call_type = 2;   // contact 6: all call
    std::memset(static_cast<void*>(config->m_Channels), 0xFF, sizeof config->m_Channels);
    // Contact numbers count from 1, so index 5 refers to m_DigitalContacts[4]. Only the contact is
    // set and the channel number stays 0xFFFF, so the numbers returned below must come from the
    // slot.
    config->m_Channels[9].contactIndex = 5;       // channel 10
    config->m_Channels[19].contactIndex = 5;      // channel 20
    config->m_Channels[29].contactIndex = 6;      // channel 30
    config->m_Channels[39].contactIndex = 513;    // channel 40: no contact

    // The first argument is the channel number to leave out, and 0 leaves out none. Channels 10
    // and 20 both match, and the lower one is returned.
    EXPECT_EQ(config->FindChannelByContactType(0, 1), 10);
    EXPECT_EQ(config->FindChannelByContactType(10, 1), 20);
    EXPECT_EQ(config->FindChannelByContactType(0, 2), 30);
    // Channel 30 is the only one with an all call, so leaving it out gives 0xFFFF for "not found".
    EXPECT_EQ(config->FindChannelByContactType(30, 2), 0xFFFF);
    // Free contacts have call type 0xFF. Neither channel 40 nor the free channels may be matched
    // with one, because their contact index is outside the table.
    EXPECT_EQ(config->FindChannelByContactType(0, 0xFF), 0xFFFF);
}

// ---------------------------------------------------------------------------
// Train channels

const Bytes kDefaultTrainRecord = {
    0x02, 0x00, 1, 8, 1, 0xFF, 0x10, 0, 1, 2, 3, 135,
    0xCE, 0x04, 0xFF, 0xFF, 0x7C, 0x04, 0xFF, 0xFF,  // "123.0", "", "114.8", ""
    0x26, 0x05, 0xFF, 0xFF, 0x46, 0x07, 0x7C, 0x04,  // "131.8", "", "186.2", "114.8"
    0xFF, 0xFF, 0xFF, 0xFF,
};

// The counterpart of ChannelImage for the train list: the configuration borrows the image during
// the write and gives it up before the image is returned.
CTreeFile TrainImage(CMachineData& config)
{
    CTreeFile image;
    const std::uint32_t root = TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
    const std::uint32_t group = TreeFileCreateNode(&image, root, kTreeModeChild, 12, 0, 2);
    config.m_pFile = &image;
    EXPECT_TRUE(config.WriteTrainChannels(group));
    config.m_pFile = nullptr;
    return image;
}

bool ReadTrainFrom(CMachineData& config, CTreeFile& image)
{
    config.m_pFile = &image;
    const bool ok = config.ReadTrainChannels();
    config.m_pFile = nullptr;
    return ok;
}

TEST_F(ChannelSectionTest, TrainChannelDefaultsAndRecord)
{
    SelectRadio({u"QV435", 0x02, 2, 0, 136.0, 174.0});
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    // The default record belongs to channel 2, the default analog channel, so it is in slot 1 and
    // slot 0 stays free.
    EXPECT_EQ(config->m_TrainChannels[0].channelNumber, 0xFFFF);
    EXPECT_EQ(config->m_TrainChannels[1].channelNumber, 2);
    EXPECT_STREQ(config->m_TrainChannels[1].tones[6], "186.2");

    CTreeFile image = TrainImage(*config);
    const std::vector<NODE_VIEW_DATA> lists = Children(image, "/12");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].id, 3);
    EXPECT_EQ(lists[0].declared, 1);
    const std::vector<NODE_VIEW_DATA> records = Children(image, "/12/3");
    ASSERT_EQ(records.size(), 1u);
    // The id is a running number here too: it is 1 although the record is for channel 2.
    EXPECT_EQ(records[0].id, 1);
    EXPECT_EQ(records[0].data, kDefaultTrainRecord);

    // Read back into an empty table, it is the same record.
    auto target = std::make_unique<CMachineData>();
    // SetDefaults is not called on the target, so the match over the whole table shows that the
    // loader also fills the free slots.
    ASSERT_TRUE(ReadTrainFrom(*target, image));
    EXPECT_EQ(std::memcmp(target->m_TrainChannels, config->m_TrainChannels, sizeof config->m_TrainChannels), 0);
}

TEST_F(ChannelSectionTest, TrainChannelLoaderChecks)
{
    SelectRadio({u"QV435", 0x02, 2, 0, 136.0, 174.0});
    const struct
    {
        // The byte holds two choices, one in each half, and each may be 0 or 1. A bad low half
        // becomes 0 and a bad high half becomes 1: 0x21 loads as 0x11, 0x12 as 0x10 and 0x35 as
        // 0x10.
        std::uint8_t stored, loaded;
    } scans[] = {{0x00, 0x00}, {0x01, 0x01}, {0x10, 0x10}, {0x11, 0x11}, {0x02, 0x00},
                 {0x12, 0x10}, {0x21, 0x11}, {0x35, 0x10}, {0x1F, 0x10}, {0xFF, 0x10}};
    for (const auto& s : scans) {
        // The cast makes the trace print a number; a std::uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(s.stored));
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        config->m_TrainChannels[1].scanChoices = s.stored;
        CTreeFile image = TrainImage(*config);
        auto target = std::make_unique<CMachineData>();
        ASSERT_TRUE(ReadTrainFrom(*target, image));
        EXPECT_EQ(target->m_TrainChannels[1].scanChoices, s.loaded);
    }

    const struct
    {
        const char* what;
        std::uint16_t number;
        std::size_t length;
        bool ok;
    } records[] = {
        {"channel 1024", 1024, 32, true},
        {"channel 0", 0, 32, false},
        {"channel 1025", 1025, 32, false},
        {"31 bytes", 5, 31, false},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.what);
        CTreeFile image;
        const std::uint32_t root = TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
        const std::uint32_t group = TreeFileCreateNode(&image, root, kTreeModeChild, 12, 0, 2);
        // The tree is built by hand so that the record can have a number or a length the writer
        // would not give it.
        const std::uint32_t list = TreeFileCreateNode(&image, group, kTreeModeChild, 3, 0, 1);
        Bytes rec = kDefaultTrainRecord;
        // The number is the first field of the record, low byte first: 1024 is 0x0400 and gives
        // 0x00, 0x04.
        rec[0] = static_cast<std::uint8_t>(r.number);
        rec[1] = static_cast<std::uint8_t>(r.number >> 8);
        // Cuts one byte off the 32-byte record in the last case and changes nothing in the others.
        rec.resize(r.length);
        const std::uint32_t child = TreeFileCreateNode(&image, list, kTreeModeChild, 1,
                                                       static_cast<std::uint32_t>(r.length), 0);
        CMachineData::WriteNodeData(&image, child, rec.data(), rec.size());
        auto target = std::make_unique<CMachineData>();
        target->SetDefaults();
        EXPECT_EQ(ReadTrainFrom(*target, image), r.ok);
        if (r.ok) {
            EXPECT_EQ(target->m_TrainChannels[1023].channelNumber, 1024);
            EXPECT_EQ(target->m_TrainChannels[1].channelNumber, 0xFFFF);  // the table was emptied first
        }
    }

    // A missing list gives the defaults; a list without children an empty table.
    CTreeFile bare;
    const std::uint32_t root = TreeFileCreateNode(&bare, 0, kTreeModeChild, 0, 4, 35);
    auto target = std::make_unique<CMachineData>();
    ASSERT_TRUE(ReadTrainFrom(*target, bare));
    EXPECT_EQ(target->m_TrainChannels[1].channelNumber, 2);
    const std::uint32_t group = TreeFileCreateNode(&bare, root, kTreeModeChild, 12, 0, 2);
    TreeFileCreateNode(&bare, group, kTreeModeChild, 3, 0, 0);
    // The target still holds the defaults from the read above, so the free slot 1 shows that the
    // table was cleared. An empty list is valid here, whereas a channel list without written
    // records fails the load.
    ASSERT_TRUE(ReadTrainFrom(*target, bare));
    EXPECT_EQ(target->m_TrainChannels[1].channelNumber, 0xFFFF);
}

// ---------------------------------------------------------------------------
// Whole files

TEST_F(ChannelSectionTest, SaveLoadSaveKeepsTheChannelNodes)
{
    // The second setup has sub-type 0x12, which is 18, one of those for which the loader clears D5
    // and D6 and changes a D7 of 2. The values set below already agree with that.
    const struct
    {
        const char16_t* model;
        std::uint8_t subType;
        int region;
    } setups[] = {{u"QL665", 0x04, 4}, {u"QV465", 0x12, 2}, {u"QV435", 0x02, 2}};
    for (const auto& s : setups) {
        SCOPED_TRACE(std::string(s.model, s.model + std::char_traits<char16_t>::length(s.model)));
        SelectRadio({s.model, s.subType, s.region, 0, 136.0, 174.0});
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        config->m_Channels[4] = SampleDigital(5);
        // Values that name no record of another section and that no
        // repair changes, so the two saves can be compared byte for byte.
        CHANNEL_DATA& digital = config->m_Channels[4];
        digital.phoneSystem = 0;
        digital.keyIndex = 1;
        digital.encryption = 0;
        digital.emergencySystem = 0;
        digital.roamList = 0;
        digital.option1992 = 0;
        digital.option1995 = 0;
        digital.choice1993 = 1;
        config->m_Channels[899] = SampleAnalog(900);
        config->m_Channels[899].emergencySystem = 0;
        config->m_Channels[899].personality = 0;
        // The sample leaves 0xFF here, which is not a valid switch value on the QV435.
        config->m_Channels[899].railway = 0;
        config->m_Channels[1].personality = 0;
        // The channels were assigned to the table directly, which does not update the separate
        // kind table, so it is set by hand.
        config->m_ChannelKinds[4] = 2;
        config->m_ChannelKinds[899] = 1;

        CTreeFile first;
        ASSERT_TRUE(config->SaveImage(first));
        // Loads into the configuration that was just saved, so the second save shows what the
        // loader and its repairs made of the first.
        ASSERT_TRUE(config->LoadImage(first));
        EXPECT_EQ(config->m_ChannelKinds[899], 1);
        CTreeFile second;
        ASSERT_TRUE(config->SaveImage(second));

        const bool qv435 = std::u16string(s.model) == u"QV435";
        for (const char* path : {"/12", "/12/1", "/12/3"}) {
            SCOPED_TRACE(path);
            const std::vector<NODE_VIEW_DATA> a = Children(first, path);
            const std::vector<NODE_VIEW_DATA> b = Children(second, path);
            // Must hold before the loop, which uses the index of the first list for both.
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].id, b[i].id);
                EXPECT_EQ(a[i].declared, b[i].declared);
                EXPECT_EQ(a[i].data, b[i].data);
            }
        }
        // The two default channels plus channels 5 and 900.
        EXPECT_EQ(Children(first, "/12/1").size(), 4u);
        EXPECT_EQ(Children(first, "/12/3").size(), qv435 ? 1u : 0u);
    }
}

} // namespace
