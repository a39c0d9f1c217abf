// Channels (node /12/1) and the train channels of model QV435 (node /12/3).
//
// A channel is one 72-byte record, little-endian, its bytes those of
// kDigitalChannelLayout or kAnalogChannelLayout (byte 32, the mode, says
// which); a train channel is one 32-byte record (kTrainChannelLayout).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/ToneCodes.h"
#include "model/ChannelDefaults.h"
#include "model/MachineData.h"
#include "model/ChannelRefs.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

using section_bytes::SetNameField;

// Zeroing all six bytes and copying at most five leaves a terminator in the field whatever the
// length of the text. "123.0" fills the five characters exactly; a longer text is cut.
void section_bytes::SetToneField(char (&field)[6], std::string_view text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

namespace {

using section_bytes::SetToneField;

constexpr char kChannelListPath[] = "/12/1";
constexpr char kTrainChannelListPath[] = "/12/3";
// The ids are used for writing and the paths above for reading, so the last part of each path has
// to stay equal to its id or a written list would not be found again.
constexpr std::uint16_t kChannelListId = 1;
constexpr std::uint16_t kTrainChannelListId = 3;
constexpr std::size_t kChannelRecordSize = 72;
constexpr std::size_t kTrainRecordSize = 32;
// Counted in 16-bit units: 16 units take bytes 0 to 31, and the mode follows at byte 32.
constexpr std::size_t kChannelNameUnitsOnFile = 16;

// Emergency systems, personalities and keys a channel may name.
constexpr int kEmergencySystems = 32;
constexpr int kPersonalities = 64;
constexpr int kEncryptionKeys = 128;
// Roam lists a digital channel may name.
constexpr int kRoamListsForChannels = 32;

// Format versions the channel loader branches on.
constexpr int kVersionWithKindNumbers = 169;
constexpr int kVersionWithRoaming = 197;

// PDT sub-types whose digital channels carry neither D5 nor D6.
constexpr std::uint8_t kPdtSubTypeA = 18;
constexpr std::uint8_t kPdtSubTypeB = 20;

// Channel numbers start at 1 and a channel lives in slot number - 1, so this test comes before
// indexing. Slots cleared to 0xFF bytes fail it, which is how the writers skip them.
bool IsChannelNumber(unsigned number)
{
    return number >= 1 && number <= static_cast<unsigned>(kChannelCapacity);
}

using byte_order::GetU16;
using byte_order::GetU32;
using byte_order::PutU16;
using byte_order::PutU32;

// ---------------------------------------------------------------------------
// What a channel may name.

bool IsEmergencySystemInUse(const EMERGENCY_SYSTEM_DATA& system)
{
    return system.unusedFlag == 0;
}

bool IsAnalogEmergencyInUse(const ANALOG_EMERGENCY_DATA& system)
{
    return system.unusedFlag == 0;
}

bool IsPersonalityInUse(const PERSONALITY_DATA& personality)
{
    return personality.unusedFlag == 0;
}

bool IsRoamListInUse(const ROAM_LIST_DATA& list)
{
    // Here 0 means in use, the same sense as unusedFlag in the records above, although the field's
    // name reads the other way.
    return list.in_use == 0;
}

bool IsKeyDefined(const ENCRYPT_KEY_DATA& key)
{
    // A key counts as defined by the number stored inside it, not by its slot. 0 and numbers above
    // 128 mean undefined.
    return key.key_number >= 1 && key.key_number <= kEncryptionKeys;
}

// ---------------------------------------------------------------------------
// Tone texts. Records hold the canonical text with "." whatever the user's
// locale; conversions read either separator.

const CToneCodes& CanonicalTones()
{
    // Built on the first call and shared afterwards. The separator is set inside the initializer
    // because the object is const once it exists.
    static const CToneCodes tones = [] {
        CToneCodes codes;
        codes.SetToneDecimalSeparator(u'.');
        return codes;
    }();
    return tones;
}

// The success flag of ToneFieldCode is dropped. Callers get a code in each case, starting from
// kNoTone when the text does not convert.
std::uint16_t ToneFieldToCode(const char (&field)[6])
{
    std::uint16_t code = kNoTone;
    section_bytes::ToneFieldCode(field, code);
    return code;
}

void ToneCodeToField(char (&field)[6], std::uint16_t code)
{
    SetToneField(field, CanonicalTones().ToneCodeToText(code));
}

// ---------------------------------------------------------------------------
// The 72-byte record

struct CHANNEL_WRITE_OPTIONS_DATA
{
    bool qv435;          // model QV435: byte 34 and the railway tone word
    bool northAmerica;   // marker "NAmerica.txt": bandwidth stored as 0
};

// A channel with the values its record holds in place of memory forms: the
// frequencies in Hz, the tones as tone codes and byte 34.
struct CHANNEL_FILE_DATA
{
    CHANNEL_DATA ch;
    std::uint32_t rxHz;
    std::uint32_t txHz;
    // Only the analog layout has rows for the two tones. EncodeChannel leaves them unset for a
    // digital channel, and DecodeChannel returns before it would read them.
    std::uint16_t tone1;
    std::uint16_t tone2;
    std::uint8_t byte34;   // QV435: 0 (digital) or the railway switch (analog); else 0xFF
};

// Bytes 0-47 and 66-71, the same in both kinds.
#define CHANNEL_COMMON_ROWS                                                                          \
    RL_TEXT(0, kChannelNameUnitsOnFile, ch.name), RL_NUM(32, 1, ch.mode), RL_BITS(33, 0, 2, ch.txLevel), \
        RL_BITS(33, 2, 2, ch.bandwidth), RL_BITS(33, 4, 2, ch.admitCriteria), RL_FLAG(33, 6, ch.rxOnly),  \
        RL_NOT_FLAG(33, 7, ch.vox), RL_NUM(34, 1, byte34), RL_FILL(35, 1, 0xFF), RL_NUM(36, 4, rxHz),      \
        RL_NUM(40, 4, txHz), RL_NUM(44, 1, ch.txTimeout), RL_NUM(45, 1, ch.totPreAlert),                 \
        RL_NUM(46, 1, ch.totRekeyTime), RL_NUM(47, 1, ch.totResetTime), RL_NUM(66, 2, ch.numberInKind),   \
        RL_NUM(68, 2, ch.gpsChannel), RL_NUM(70, 2, ch.number)
// The six scan flags and the three emergency flags, in their bits.
#define CHANNEL_SCAN_FLAGS(at)                                                                        \
    RL_FLAG(at, 0, ch.autoStartScan), RL_FLAG(at, 1, ch.talkAround), RL_FLAG(at, 2, ch.inhibitTalkAround), \
        RL_FLAG(at, 3, ch.loneWork), RL_FLAG(at, 4, ch.whisper), RL_FLAG(at, 5, ch.beatShift)
// The byte is a parameter because the two kinds keep the same bits in different places: the
// emergency flags at byte 57 (digital) or 53 (analog), the scan flags at 59 or 55.
#define CHANNEL_EMERGENCY_FLAGS(at)                                                                   \
    RL_FLAG(at, 0, ch.emergencyAlarmIndication), RL_FLAG(at, 1, ch.emergencyAlarmAck),                \
        RL_FLAG(at, 2, ch.emergencyCallIndication)

// These rows fill bytes 48 to 65 and, with the common rows, account for all 72 bytes. Bytes 62 to
// 65 are the ones RepairLoadedChannel sets to 0 for format versions below 197.
RECORD_LAYOUT(kDigitalChannelLayout, CHANNEL_FILE_DATA, kChannelRecordSize,
              CHANNEL_COMMON_ROWS,
              RL_NUM(48, 2, ch.contactIndex),
              RL_NUM(50, 2, ch.rxGroupListIndex),
              RL_BITS(52, 0, 4, ch.colourCode), RL_FLAG(52, 4, ch.option1285), RL_FLAG(52, 5, ch.timeSlot),
              RL_FLAG(52, 6, ch.option1992), RL_FLAG(52, 7, ch.option1995),
              RL_NUM(53, 1, ch.choice1993),
              RL_NUM(54, 1, ch.choice3665),
              RL_NUM(55, 1, ch.callType),
              RL_NUM(56, 1, ch.emergencySystem),
              CHANNEL_EMERGENCY_FLAGS(57), RL_NOT_FLAG(57, 3, ch.jobInterruptionEmergency),
              RL_FILL_BITS(57, 4, 4, 0x0F),
              RL_NUM(58, 1, ch.scanList),
              CHANNEL_SCAN_FLAGS(59), RL_NOT_FLAG(59, 6, ch.singleFrequencyRepeater), RL_FILL_BITS(59, 7, 1, 1),
              RL_FLAG(60, 0, ch.encryption), RL_BITS(60, 1, 2, ch.choice1458), RL_BITS(60, 3, 5, ch.phoneSystem),
              RL_NUM(61, 1, ch.keyIndex),
              RL_FLAG(62, 0, ch.option1353), RL_FLAG(62, 1, ch.option3556), RL_FLAG(62, 2, ch.option3557),
              RL_FLAG(62, 3, ch.tdmaOption), RL_FILL_BITS(62, 4, 4, 0x0F),
              RL_NUM(63, 1, ch.choice1475),
              RL_NUM(64, 1, ch.roamList),
              RL_NUM(65, 1, ch.value1415));

// Bytes 48 to 65 have a different meaning here than in a digital record, so a record must be
// decoded with the layout its mode byte selects. Fields without a row, such as contactIndex or
// keyIndex, keep the 0xFF fill of DecodeChannel.
RECORD_LAYOUT(kAnalogChannelLayout, CHANNEL_FILE_DATA, kChannelRecordSize,
              CHANNEL_COMMON_ROWS,
              RL_NUM(48, 1, ch.rxSignallingSystem),
              RL_NUM(49, 1, ch.txSignallingSystem),
              RL_FILL(50, 2, 0xFF),
              RL_NUM(52, 1, ch.emergencySystem),
              CHANNEL_EMERGENCY_FLAGS(53), RL_FILL_BITS(53, 3, 5, 0x1F),
              RL_NUM(54, 1, ch.scanList),
              CHANNEL_SCAN_FLAGS(55), RL_FLAG(55, 6, ch.emphasis), RL_FLAG(55, 7, ch.compandor),
              RL_FLAG(56, 0, ch.scrambler), RL_FLAG(56, 1, ch.ctcssTailRevert), RL_BITS(56, 2, 2, ch.autoResetType),
              RL_FLAG(56, 4, ch.dcsTurnOffCode), RL_FILL_BITS(56, 5, 3, 7),
              RL_NUM(57, 1, ch.personality),
              RL_NUM(58, 2, tone1),
              RL_NUM(60, 2, tone2),
              RL_NUM(62, 1, ch.decodeCondition),
              RL_NUM(63, 1, ch.monitorSquelchMode),
              RL_NUM(64, 1, ch.channelChangeSquelchMode),
              RL_NUM(65, 1, ch.forcedMonitorMode));
#undef CHANNEL_EMERGENCY_FLAGS
#undef CHANNEL_SCAN_FLAGS
#undef CHANNEL_COMMON_ROWS

// A train channel with its eight tones as tone codes.
struct TRAIN_FILE_DATA
{
    // The tone texts inside this member have no row in the layout. They are converted to toneCodes
    // before encoding and set again from the codes after decoding.
    TRAIN_CHANNEL_DATA train;
    std::uint16_t toneCodes[8];
};

// The eight 2-byte tone codes take bytes 12 to 27, between the five option bytes at 7 to 11 and
// the 4-byte word at 28.
RECORD_LAYOUT(kTrainChannelLayout, TRAIN_FILE_DATA, kTrainRecordSize,
              RL_NUM(0, 2, train.channelNumber),
              RL_NUM(2, 1, train.frequencyGroup),
              RL_NUM(3, 1, train.holdTime),
              RL_NUM(4, 1, train.recallTone),
              RL_NUM(5, 1, train.option5),
              RL_NUM(6, 1, train.scanChoices),
              RL_BYTES(7, train.options),
              RL_NUMS(12, 2, toneCodes),
              RL_NUM(28, 4, train.extraWord));

constexpr const record_layout::Layout* kLayouts[] = {&kDigitalChannelLayout, &kAnalogChannelLayout,
                                                     &kTrainChannelLayout};

// Turns a channel in memory into its record. The memory forms (MHz, tone texts, railway switch)
// are first converted into the extra members of CHANNEL_FILE_DATA, then the layout for the
// channel's mode places everything.
void EncodeChannel(const CHANNEL_DATA& ch, std::uint8_t (&rec)[kChannelRecordSize],
                   const CHANNEL_WRITE_OPTIONS_DATA& options)
{
    CHANNEL_FILE_DATA f;
    // Work goes on in a copy, so forcing the bandwidth to 0 below changes the record and not the
    // channel in memory.
    f.ch = ch;
    const bool digital = ch.mode == 0;
    if (options.northAmerica)
        f.ch.bandwidth = 0;
    f.rxHz = CMachineData::ChannelFrequencyToHz(ch.rxFrequency);
    f.txHz = CMachineData::ChannelFrequencyToHz(ch.txFrequency);
    f.byte34 = !options.qv435 ? 0xFF : digital ? 0 : ch.railway;
    if (!digital) {
        // Bytes 58 and 59 have two uses. With the railway switch at 1 they carry the railway tone
        // word as it is; otherwise they carry the code of the receive tone text. DecodeChannel
        // makes the same choice and must stay in step.
        const bool railwayTone = options.qv435 && ch.railway == 1;
        f.tone1 = railwayTone ? ch.railwayTone : ToneFieldToCode(ch.rxTone);
        f.tone2 = ToneFieldToCode(ch.txTone);
    }
    record_layout::Encode(digital ? kDigitalChannelLayout : kAnalogChannelLayout, f, rec);
}

// The fields of a record as they stand on file (no repairs).
void DecodeChannel(const std::uint8_t (&rec)[kChannelRecordSize], CHANNEL_DATA& ch, bool qv435)
{
    CHANNEL_FILE_DATA f;
    // Each layout sets only the fields of its own kind. The fill gives the others a fixed 0xFF
    // pattern instead of leftover memory.
    std::memset(static_cast<void*>(&f.ch), 0xFF, sizeof f.ch);
    // The kind has to be read from the raw byte first, since it decides which layout decodes the
    // rest. Every mode other than 0 is treated as analog.
    const bool digital = rec[32] == 0;
    record_layout::Decode(digital ? kDigitalChannelLayout : kAnalogChannelLayout, rec, f);
    ch = f.ch;
    // Whole hertz go back to megahertz: 400012500 becomes 400.0125.
    ch.rxFrequency = f.rxHz / 1000000.0;
    ch.txFrequency = f.txHz / 1000000.0;
    // A digital channel keeps 0xFF bytes in its tone texts. ToneFieldCode takes 0xFF as the end of
    // the text, so such a field reads as having no characters.
    if (digital)
        return;
    if (qv435) {
        // A switch value other than 0 or 1 is read as 0, which also makes the tone word below
        // count as an ordinary tone code.
        ch.railway = f.byte34 > 1 ? 0 : f.byte34;
    }
    // The switch must be settled before this point because it tells what tone1 means. A railway
    // tone word is stored as a number and is not turned into a tone text.
    if (qv435 && ch.railway == 1) {
        ch.railwayTone = f.tone1;
        SetToneField(ch.rxTone, "");
    } else {
        ToneCodeToField(ch.rxTone, f.tone1);
    }
    ToneCodeToField(ch.txTone, f.tone2);
}

} // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const record_layout::Layout* const> record_layout::ChannelsLayouts()
{
    return kLayouts;
}

// Converts a tone text to its code and returns whether the conversion succeeded. A field with no
// terminator is handled too, as the loop stops after six characters.
bool section_bytes::ToneFieldCode(const char (&field)[6], std::uint16_t& code)
{
    // The text ends at a 0 or 0xFF byte or at the end of the field.
    std::string text;
    for (char c : field) {
        if (c == '\0' || static_cast<unsigned char>(c) == 0xFF)
            break;
        text.push_back(c == ',' ? '.' : c);
    }
    code = kNoTone;
    return CanonicalTones().ToneTextToCode(text, code);
}

// Rewrites a tone field in its canonical spelling by converting it to a code and back, so "123,0"
// becomes "123.0" if that is the text the code gives. A text that does not convert returns false
// and is left untouched.
bool section_bytes::CanonicalToneField(char (&field)[6])
{
    std::uint16_t code = kNoTone;
    if (!ToneFieldCode(field, code))
        return false;
    const std::string canonical = CanonicalTones().ToneCodeToText(code);
    // A field that holds the canonical text and its terminator stays as it
    // is (the bytes behind the terminator included).
    if (std::string_view(field, std::min<std::size_t>(canonical.size() + 1, 6)) ==
        std::string_view(canonical.c_str(), canonical.size() + 1))
        return true;
    SetToneField(field, canonical);
    return true;
}


// ---------------------------------------------------------------------------

std::uint32_t CMachineData::ChannelFrequencyToHz(double mhz)
{
    constexpr double kLargest = 4294967290.0;  // largest multiple of 10 in 32 bits
    // The value is cut to whole hertz and then rounded to the nearest 10 Hz: 400.012504 gives
    // 400012500 and 400.012506 gives 400012510. The rounding also absorbs a product that lands
    // just below the intended hertz, as 400012499 still gives 400012500.
    const double hz = std::trunc(mhz * 1000000.0);
    // Written as a negated comparison so that NaN ends here as well, together with zero, negative
    // values and anything below 1 Hz.
    if (!(hz > 0))
        return 0;
    const double rounded = std::trunc(hz / 10.0 + 0.5) * 10.0;
    // The limit is applied before the cast because converting a double that does not fit in 32
    // bits is undefined behaviour.
    if (rounded >= kLargest)
        return static_cast<std::uint32_t>(kLargest);
    return static_cast<std::uint32_t>(rounded);
}

// The record codec and the loader's repairs, shared with the test channels.
static_assert(CMachineData::kChannelFileRecordSize == kChannelRecordSize);

void CMachineData::ChannelToFileRecord(const CHANNEL_DATA& channel,
                                       std::uint8_t (&record)[kChannelFileRecordSize], bool qv435,
                                       bool northAmerica)
{
    EncodeChannel(channel, record, CHANNEL_WRITE_OPTIONS_DATA{qv435, northAmerica});
}

// Decodes only. The repairs are a separate step in RepairLoadedChannel, which needs the other
// tables of the machine data.
void CMachineData::ChannelFromFileRecord(const std::uint8_t (&record)[kChannelFileRecordSize],
                                         CHANNEL_DATA& channel, bool qv435)
{
    DecodeChannel(record, channel, qv435);
}

// Returns the 1-based position of the first defined key, not the number stored in it. 0 means that
// no key is defined, and RepairChannelReferences relies on that.
int CMachineData::FirstDefinedEncryptionKey() const
{
    for (int k = 0; k < kEncryptionKeys; ++k) {
        if (IsKeyDefined(m_EncryptionKeys.keys[k]))
            return k + 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Defaults

// The settings every new channel starts with (model/ChannelDefaults.h).
void SetNewChannelSettings(CHANNEL_DATA& ch)
{
    // Fields of both kinds are set whatever the mode. The caller still has to supply the name,
    // mode, number, frequencies, bandwidth, tones, contact, receive group list and rekey time.
    ch.txLevel = 0;
    ch.admitCriteria = 0;
    ch.rxOnly = 0;
    ch.txTimeout = 12;
    ch.totPreAlert = 0;
    ch.totResetTime = 0;
    ch.colourCode = 1;
    ch.emergencyAlarmIndication = 0;
    ch.emergencyAlarmAck = 0;
    ch.emergencyCallIndication = 0;
    ch.vox = 0;
    ch.autoStartScan = 0;
    ch.talkAround = 1;
    ch.inhibitTalkAround = 0;
    ch.loneWork = 0;
    ch.whisper = 0;
    ch.beatShift = 0;
    ch.scanList = 0;
    ch.emergencySystem = 0;
    ch.encryption = 0;
    ch.choice1458 = 1;
    ch.keyIndex = 1;
    ch.emphasis = 1;
    ch.compandor = 0;
    ch.scrambler = 0;
    ch.ctcssTailRevert = 0;
    ch.dcsTurnOffCode = 1;
    ch.rxSignallingSystem = 0;
    ch.txSignallingSystem = 0;
    ch.autoResetType = 0;
    ch.decodeCondition = 0;
    ch.monitorSquelchMode = 0;
    ch.channelChangeSquelchMode = 0;
    ch.forcedMonitorMode = 0;
    ch.gpsChannel = 0;
    ch.option1285 = 0;
    ch.option1992 = 0;
    ch.option1995 = 0;
    ch.timeSlot = 0;
    ch.choice1993 = 1;
    ch.phoneSystem = 0;
    // Personality 1 is the starting choice except in signal region 2, which gets 0, the value the
    // repairs use for no personality.
    ch.personality = g_nSignalRegion != 2 ? 1 : 0;
}

// Resets the whole table to one digital and one analog channel. ReadChannels calls this when the
// file has no channel list.
void CMachineData::SetDefaultChannels()
{
    // The 0xFF fill leaves unused slots with a number that IsChannelNumber rejects; kind 0 marks
    // the same slots as empty.
    std::memset(static_cast<void*>(m_Channels), 0xFF, sizeof m_Channels);
    std::memset(m_ChannelKinds, 0, sizeof m_ChannelKinds);

    const bool qv435 = ModelCaps::Current().railway;
    for (int slot = 0; slot < 2; ++slot) {
        CHANNEL_DATA& ch = m_Channels[slot];
        SetNewChannelSettings(ch);
        ch.bandwidth = 0;
        SetToneField(ch.rxTone, "");
        SetToneField(ch.txTone, "");
        ch.option1353 = 0;
        ch.option3556 = 0;
        ch.option3557 = 0;
        ch.tdmaOption = 0;
        ch.choice1475 = 0;
        ch.value1415 = 0;
        ch.choice3665 = 0;
        ch.callType = 0;
        ch.roamList = 0;
        ch.singleFrequencyRepeater = 0;
        ch.jobInterruptionEmergency = 0;
        // Numbers in kind are counted separately for digital and analog, so both channels are the
        // first of their kind.
        ch.numberInKind = 1;
    }

    CHANNEL_DATA& digital = m_Channels[0];
    digital.mode = 0;
    SetNameField(digital.name, u"DChannel 1");
    digital.rxFrequency = g_dRadioMinRxFreq;
    digital.txFrequency = g_dRadioMinRxFreq;
    digital.contactIndex = 2;
    digital.rxGroupListIndex = 1;
    digital.totRekeyTime = 0;
    digital.number = 1;

    CHANNEL_DATA& analog = m_Channels[1];
    analog.mode = 1;
    SetNameField(analog.name, u"AChannel 1");
    // The analog channel sits 0.025 MHz, or 25 kHz, above the digital one.
    analog.rxFrequency = g_dRadioMinRxFreq + 0.025;
    analog.txFrequency = g_dRadioMinRxFreq + 0.025;
    analog.contactIndex = 0;
    analog.rxGroupListIndex = 0;
    analog.totRekeyTime = ModelCaps::Current().rekeyOne ? 1 : 0;
    analog.number = 2;
    if (qv435) {
        // With the switch at 1, EncodeChannel stores railwayTone instead of the receive tone text,
        // so the tone word needs a value of its own here.
        analog.railway = 1;
        analog.bandwidth = 2;
        analog.railwayTone = 0;
    }

    // Kind 2 is digital and 1 is analog. The kinds and the two counts must agree with the modes
    // set above, as they are not derived from them here.
    m_ChannelKinds[0] = 2;
    m_ChannelKinds[1] = 1;
    g_nAnalogChannelCount = 1;
    g_nDigitalChannelCount = 1;
}

void CMachineData::SetDefaultTrainChannels()
{
    std::memset(static_cast<void*>(m_TrainChannels), 0xFF, sizeof m_TrainChannels);
    // Slot 1 belongs to channel number 2, which is the analog channel made by SetDefaultChannels.
    // Slot and channelNumber must keep the offset of one that the loader uses.
    TRAIN_CHANNEL_DATA& train = m_TrainChannels[1];
    train.channelNumber = 2;
    train.frequencyGroup = 1;
    train.holdTime = 8;
    train.recallTone = 1;
    train.option5 = 0xFF;
    // One choice per nibble: the upper is 1 and the lower is 0, both within the range
    // ReadTrainChannels accepts.
    train.scanChoices = 0x10;
    const std::uint8_t options[5] = {0, 1, 2, 3, 135};
    std::copy(std::begin(options), std::end(options), train.options);
    const char* const tones[8] = {"123.0", "", "114.8", "", "131.8", "", "186.2", "114.8"};
    for (int i = 0; i < 8; ++i)
        SetToneField(train.tones[i], tones[i]);
    train.extraWord = 0xFFFFFFFFu;
}

// ---------------------------------------------------------------------------
// Writers

bool CMachineData::WriteChannels(std::uint32_t parent)
{
    // The channels are counted in a pass of their own because the list node is given the count
    // when it is created, before its children exist. Both passes must use the same test, or the
    // count would not match the children.
    int used = 0;
    for (const CHANNEL_DATA& ch : m_Channels)
        if (IsChannelNumber(ch.number))
            ++used;
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kChannelListId, 0,
                                                  static_cast<std::uint16_t>(used));
    if (list == 0)
        return false;

    // The model and the marker file are looked up once, so all records of one save follow the same
    // options.
    const CHANNEL_WRITE_OPTIONS_DATA options{
        ModelCaps::Current().railway, CSettings::FileExists(AppFilePath(u"NAmerica.txt"))};
    // Child ids run from 1 without gaps and say nothing about the slot. Channels 1 and 5 alone get
    // ids 1 and 2; the real number travels in bytes 70 and 71 of the record.
    std::uint16_t id = 0;
    for (const CHANNEL_DATA& ch : m_Channels) {
        if (!IsChannelNumber(ch.number))
            continue;
        std::uint8_t rec[kChannelRecordSize];
        EncodeChannel(ch, rec, options);
        const std::uint32_t child = TreeFileCreateNode(m_pFile, list, kTreeModeChild, ++id,
                                                       kChannelRecordSize, 0);
        // A short write counts as failure. The nodes created up to then are not removed here, so
        // the caller has to treat the result as incomplete.
        if (child == 0 || WriteNodeData(m_pFile, child, rec, sizeof rec) != static_cast<int>(sizeof rec))
            return false;
    }
    return true;
}

bool CMachineData::WriteTrainChannels(std::uint32_t parent)
{
    int used = 0;
    for (const TRAIN_CHANNEL_DATA& train : m_TrainChannels)
        if (IsChannelNumber(train.channelNumber))
            ++used;
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kTrainChannelListId,
                                                  0, static_cast<std::uint16_t>(used));
    if (list == 0)
        return false;

    std::uint16_t id = 0;
    for (const TRAIN_CHANNEL_DATA& train : m_TrainChannels) {
        if (!IsChannelNumber(train.channelNumber))
            continue;
        TRAIN_FILE_DATA f;
        f.train = train;
        // The layout stores codes only, so the texts have to be converted before Encode is called.
        for (int i = 0; i < 8; ++i)
            f.toneCodes[i] = ToneFieldToCode(train.tones[i]);
        std::uint8_t rec[kTrainRecordSize];
        record_layout::Encode(kTrainChannelLayout, f, rec);
        const std::uint32_t child = TreeFileCreateNode(m_pFile, list, kTreeModeChild, ++id,
                                                       kTrainRecordSize, 0);
        if (child == 0 || WriteNodeData(m_pFile, child, rec, sizeof rec) != static_cast<int>(sizeof rec))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Loaders

// The checks of the records a channel names: an emergency system, a
// personality, an encryption key or a roam list not in use.
void ChannelRefs::RepairChannelReferences(const CMachineData& md, CHANNEL_DATA& ch, int firstDefinedKey)
{
    // Analog channels number two emergency tables in one range: 1 to 32 is the five-tone or MDC
    // table, depending on the region, and 33 to 64 is the analog table. System 40 is index 40 - 32
    // - 1 = 7 there. Other numbers stay unknown and become 0.
    if (ch.mode != 0) {
        const int e = ch.emergencySystem;
        bool emergencyKnown = false;
        if (e >= 1 && e <= kEmergencySystems)
            emergencyKnown = IsEmergencySystemInUse(g_nSignalRegion == 2 ? md.m_FiveToneEmergency[e - 1]
                                                                         : md.m_MdcEmergency[e - 1]);
        else if (e > kEmergencySystems && e <= 2 * kEmergencySystems)
            emergencyKnown = IsAnalogEmergencyInUse(md.m_AnalogEmergency[e - kEmergencySystems - 1]);
        if (!emergencyKnown)
            ch.emergencySystem = 0;
        const int p = ch.personality;
        // The range tests come first in the condition, so the table is not indexed with -1 or past
        // its 64 entries.
        if (p < 1 || p > kPersonalities || !IsPersonalityInUse(md.m_Personalities[p - 1]))
            ch.personality = 0;
        return;
    }
    // A digital channel has a single emergency table, so numbers above 32 are dropped instead of
    // leading to a second one.
    const int e = ch.emergencySystem;
    if (e < 1 || e > kEmergencySystems || !IsEmergencySystemInUse(md.m_DigitalEmergency[e - 1]))
        ch.emergencySystem = 0;
    const int key = ch.keyIndex;
    // Moving to another key also switches encryption off, so the channel does not start using a
    // key it never named. If key 5 is undefined and key 2 is the first defined, the channel ends
    // with keyIndex 2 and encryption 0.
    if (key < 1 || key > kEncryptionKeys || !IsKeyDefined(md.m_EncryptionKeys.keys[key - 1])) {
        // With no key defined at all the number stays as read.
        if (firstDefinedKey != 0)
            ch.keyIndex = static_cast<std::uint8_t>(firstDefinedKey);
        ch.encryption = 0;
    }
    // For older versions the roam list is not checked here, because RepairLoadedChannel sets it to
    // 0 afterwards.
    if (g_nFileFormatVersion >= kVersionWithRoaming) {
        const int roam = ch.roamList;
        if (roam < 1 || roam > kRoamListsForChannels || !IsRoamListInUse(md.m_RoamLists[roam - 1]))
            ch.roamList = 0;
    }
}

// The checks a loaded channel goes through, each on the value just read:
// the references above, then the ranges of its own fields.
void CMachineData::RepairLoadedChannel(CHANNEL_DATA& ch, int firstDefinedKey) const
{
    const bool pdtWithoutD5D6 = g_byRadioSubType == kPdtSubTypeA || g_byRadioSubType == kPdtSubTypeB;
    const bool roaming = g_nFileFormatVersion >= kVersionWithRoaming;

    ChannelRefs::RepairChannelReferences(*this, ch, firstDefinedKey);
    // The fields below belong to digital records. In an analog channel they hold the fill from
    // DecodeChannel and are left that way.
    if (ch.mode != 0)
        return;

    // The phone system is named by its number: one not in use (on a model
    // without phone systems, any) is none. The test channels store none.
    if (!ChannelRefs::PhoneSystemInUse(*this, ch.phoneSystem))
        ch.phoneSystem = 0;

    if (ch.choice1993 > 2)
        ch.choice1993 = 1;
    // Choice 2 goes together with options 1992 and 1995. Where these two are forced off, 2 falls
    // back to 1; the branch for option1353 below does the same.
    if (pdtWithoutD5D6) {
        ch.option1992 = 0;
        ch.option1995 = 0;
        if (ch.choice1993 == 2)
            ch.choice1993 = 1;
    }
    if (ch.choice3665 > 3)
        ch.choice3665 = 0;
    if (ch.callType > 2)
        ch.callType = 0;
    if (!roaming) {
        ch.option1353 = 0;
        ch.option3556 = 0;
        ch.option3557 = 0;
        ch.tdmaOption = 0;
        ch.choice1475 = 0;
        ch.value1415 = 0;
        ch.roamList = 0;
    } else {
        if (ch.option1353 != 0) {
            ch.option1992 = 0;
            ch.option1995 = 0;
            if (ch.choice1993 == 2)
                ch.choice1993 = 1;
        }
    }
    // A channel keeps either a scan list or a roam list, and the scan list wins. This stands last
    // so that it also covers a roam list that passed its own check.
    if (ch.scanList != 0)
        ch.roamList = 0;
}

bool CMachineData::ReadChannels()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kChannelListPath);
    // A file without the list node is accepted and gets the defaults. A list without a written
    // child is an error, and it returns before the tables are cleared.
    if (list == 0) {
        SetDefaultChannels();
        return true;
    }
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return false;

    std::memset(m_ChannelKinds, 0, sizeof m_ChannelKinds);
    std::memset(static_cast<void*>(m_Channels), 0xFF, sizeof m_Channels);

    const bool qv435 = ModelCaps::Current().railway;
    // The repairs look into the key, emergency, personality and roam list tables and at the format
    // version, so all of these must be loaded before the channels.
    const int firstDefinedKey = FirstDefinedEncryptionKey();

    for (int read = 0; child != 0 && read < kChannelCapacity;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t rec[kChannelRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, rec, sizeof rec) != static_cast<std::int64_t>(sizeof rec))
            return false;
        // The number is taken from the raw record because it selects the slot to decode into. The
        // order of the child nodes does not matter, and a second record with the same number
        // replaces the first.
        const std::uint16_t number = GetU16(rec + 70);
        if (!IsChannelNumber(number))
            return false;

        CHANNEL_DATA& ch = m_Channels[number - 1];
        // Decoding must come before the kind and the repairs, which both work on the mode just
        // read.
        DecodeChannel(rec, ch, qv435);
        m_ChannelKinds[number - 1] = ch.mode != 0 ? 1 : 2;
        RepairLoadedChannel(ch, firstDefinedKey);
    }

    // Versions below 169 get their numbers in kind by counting in slot order: kinds analog,
    // digital, analog give 1, 1, 2. Empty slots get 0xFFFF. This waits until all records are in,
    // since they may arrive in a different order.
    if (g_nFileFormatVersion < kVersionWithKindNumbers) {
        std::uint16_t analog = 0;
        std::uint16_t digital = 0;
        for (int slot = 0; slot < kChannelCapacity; ++slot) {
            if (m_ChannelKinds[slot] == 0)
                m_Channels[slot].numberInKind = 0xFFFF;
            else
                m_Channels[slot].numberInKind = m_ChannelKinds[slot] == 1 ? ++analog : ++digital;
        }
    }
    // With encryption off for the whole machine no digital channel may keep it on. Analog channels
    // are passed over because their record has no such flag.
    if (m_EncryptionKeys.encryption_on == 0) {
        for (int slot = 0; slot < kChannelCapacity; ++slot)
            if (m_ChannelKinds[slot] == 2)
                m_Channels[slot].encryption = 0;
    }

    // The counts come from the kinds, so a number that occurs twice in the file is counted once.
    // They are reached only on success; an earlier failure leaves the old counts beside a partly
    // filled table.
    g_nAnalogChannelCount = static_cast<int>(std::count(std::begin(m_ChannelKinds), std::end(m_ChannelKinds), 1));
    g_nDigitalChannelCount = static_cast<int>(std::count(std::begin(m_ChannelKinds), std::end(m_ChannelKinds), 2));
    return true;
}

bool CMachineData::ReadTrainChannels()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kTrainChannelListPath);
    if (list == 0) {
        SetDefaultTrainChannels();
        return true;
    }
    // Unlike the channel list, a train list without children is accepted and leaves every slot
    // empty.
    std::memset(static_cast<void*>(m_TrainChannels), 0xFF, sizeof m_TrainChannels);

    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    for (int read = 0; child != 0 && read < kChannelCapacity;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        TRAIN_FILE_DATA f;
        if (record_layout::ReadItem(m_pFile, child, kTrainChannelLayout, f) != section_bytes::ItemRead::Complete)
            return false;
        // The number is checked before it is used as an index, since 0 would point in front of the
        // table.
        if (!IsChannelNumber(f.train.channelNumber))
            return false;

        // Every field is read; the tones are set from their codes below.
        TRAIN_CHANNEL_DATA& train = m_TrainChannels[f.train.channelNumber - 1];
        train = f.train;
        // Two choices of 0 or 1, one per nibble.
        std::uint8_t scan = train.scanChoices;
        // A lower nibble above 1 becomes 0, while an upper nibble above 1 becomes 1. The lower one
        // is handled first: 0x25 turns into 0x20 and then 0x10, and 0x21 turns into 0x11.
        if ((scan & 0x0F) > 1)
            scan &= 0xF0;
        if (scan > 31)
            scan = static_cast<std::uint8_t>(0x10 | (scan & 0x0F));
        train.scanChoices = scan;
        for (int i = 0; i < 8; ++i)
            ToneCodeToField(train.tones[i], f.toneCodes[i]);
    }
    return true;
}

// ---------------------------------------------------------------------------

int CMachineData::FindChannelByContactType(int exceptChannel, int callType) const
{
    constexpr int kDigitalContacts = 512;
    // Returns the lowest matching channel number other than exceptChannel, or 0xFFFF if there is
    // none.
    for (int number = 1; number <= kChannelCapacity; ++number) {
        if (number == exceptChannel)
            continue;
        // Contact numbers are 1-based. Empty slots and loaded analog channels hold 0xFF bytes
        // here, which fall outside 1 to 512, so no separate test of the kind is needed.
        const int contact = m_Channels[number - 1].contactIndex;
        if (contact >= 1 && contact <= kDigitalContacts && m_DigitalContacts[contact - 1].call_type == callType)
            return number;
    }
    return 0xFFFF;
}
