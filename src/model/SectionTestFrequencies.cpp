// Test frequencies: the 16 test channels of the radio's test mode (node
// /15/1) and the fixed block of test tones beside them (node /15/2).
//
// /15/1 holds 16 consecutive 72-byte channel file records (the record of the
// channel list, SectionChannels.cpp), test channel k at offset 72 x (k - 1).
// A test channel stores less than a channel: the inverted flag (vox, bit 7
// of byte 33), the kind number (bytes 66-67) and, in a digital record, the
// job interruption flag (bit 3 of byte 57) and the phone system (bits 3-7 of
// byte 60) are never stored and stay 1; byte 34 and the railway word are
// never used. Bytes 70-71 hold the test channel number 1..16.
//
// /15/2 (64 bytes) is written from fixed values and never read: six tone
// codes, the number 1000 and four bytes, twice (offsets 2 and 34), the rest
// constant (its layout below).
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/UfApp.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

namespace {

using section_bytes::GetU16;
using section_bytes::PutU16;

constexpr char kTestFrequencyPath[] = "/15/1";
constexpr std::uint16_t kTestFrequencyId = 1;
constexpr std::uint16_t kTestToneId = 2;
constexpr int kTestChannels = 16;
constexpr int kTestChannelsPerKind = 8;
constexpr std::size_t kRecordSize = CMachineData::kChannelFileRecordSize;
constexpr std::size_t kTestFrequencyBytes = kRecordSize * kTestChannels;  // 1152
constexpr std::size_t kTestToneBytes = 64;

// Radio kinds.
constexpr int kPortableKind = 0;
constexpr int kMobileKind = 1;
// The custom band: every test frequency 0.
constexpr int kCustomBand = 16;

struct TEST_FREQUENCY_PAIR_DATA
{
    double rx;  // MHz
    double tx;
};

using FrequencyPlan = TEST_FREQUENCY_PAIR_DATA[kTestChannelsPerKind];

// Test channels 1 to 8 by band index 0 to 3; channels 9 to 16 repeat them.
constexpr FrequencyPlan kPortablePlans[4] = {
    {{136.05, 136}, {140.05, 140}, {146.05, 146}, {152.05, 152},
     {158.05, 158}, {164.05, 164}, {170.05, 170}, {173.95, 174}},
    {{400.05, 400}, {410.05, 410}, {421.05, 420}, {430.05, 430},
     {440.05, 440}, {450.05, 450}, {460.05, 460}, {469.95, 470}},
    {{450.05, 450}, {460.05, 460}, {470.05, 470}, {480.05, 480},
     {490.05, 490}, {500.05, 500}, {510.05, 510}, {519.95, 520}},
    {{350.05, 350}, {360.05, 360}, {370.05, 370}, {380.05, 380},
     {389.95, 390}, {399.95, 400}, {400, 400}, {400, 400}},
};

constexpr FrequencyPlan kMobilePlans[4] = {
    {{136.0125, 136}, {142.0125, 142}, {148.0125, 148}, {154.985, 154.9875},
     {155.025, 155.0125}, {161.0125, 161}, {167.0125, 167}, {173.9875, 174}},
    {{400.05, 400}, {412.05, 412}, {424.05, 424}, {434.95, 434.9},
     {435.05, 435}, {447.05, 447}, {459.05, 459}, {469.95, 470}},
    {{450.05, 450}, {462.05, 462}, {474.05, 474}, {484.95, 484.9},
     {485.05, 485}, {497.05, 497}, {509.05, 509}, {519.95, 520}},
    {{350.05, 350}, {360.05, 360}, {370.05, 370}, {374.975, 374.95},
     {375.05, 375}, {380.05, 380}, {390.05, 390}, {399.95, 400}},
};

// Band 0 of the portable plan: test channels 8 and 16 receive on this
// frequency for the portable radios of these two models.
constexpr double kBand0LastRxSpecial = 173.975;

std::uint16_t ToneCode(std::string_view text)
{
    std::uint16_t code = kNoTone;
    g_UfApp.ToneTextToCode(text, code);
    return code;
}

// One set of test tones of /15/2 (18 bytes).
struct TEST_TONE_SET_DATA
{
    std::uint16_t tones[6];     // tone codes
    std::uint16_t value;        // 1000
    std::uint8_t sequence[4];   // 01 05 09 0D
};

// The /15/2 block: the set twice.
struct TEST_TONE_BLOCK_DATA
{
    TEST_TONE_SET_DATA first;
    TEST_TONE_SET_DATA second;
};

RECORD_LAYOUT(kTestToneSetLayout, TEST_TONE_SET_DATA, 18,
              RL_NUMS(0, 2, tones),
              RL_NUM(12, 2, value),
              RL_NUMS(14, 1, sequence));

RECORD_LAYOUT(kTestToneLayout, TEST_TONE_BLOCK_DATA, kTestToneBytes,
              RL_FILL(0, 2, 0xFF),
              RL_RECORDS(2, first, kTestToneSetLayout, TEST_TONE_SET_DATA, 18),
              RL_FILL(20, 14, 0xFF),
              RL_RECORDS(34, second, kTestToneSetLayout, TEST_TONE_SET_DATA, 18),
              RL_FILL(52, 4, 0xFF),
              RL_FILL(56, 2, 0x55),
              RL_FILL(58, 6, 0xFF));

constexpr const record_layout::Layout* kLayouts[] = {&kTestToneSetLayout, &kTestToneLayout};

// The fixed /15/2 block.
void BuildTestToneBlock(std::uint8_t (&block)[kTestToneBytes], bool qv435)
{
    TEST_TONE_SET_DATA set{};
    const std::string_view tones[] = {"67.0", qv435 ? "114.8" : "151.4", qv435 ? "186.2" : "254.1",
                                      "D023N", "D454N", "D754I"};
    for (std::size_t k = 0; k < std::size(tones); ++k)
        set.tones[k] = ToneCode(tones[k]);
    set.value = 1000;
    CBaseUtil::HexTextToBytes(std::string_view("0105090d"), set.sequence, static_cast<int>(sizeof set.sequence));
    record_layout::Encode(kTestToneLayout, TEST_TONE_BLOCK_DATA{set, set}, block);
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::TestFrequenciesLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Defaults

void CMachineData::SetDefaultTestFrequencies()
{
    std::memset(static_cast<void*>(m_TestFrequencies), 0xFF, sizeof m_TestFrequencies);

    for (int k = 1; k <= kTestChannels; ++k) {
        CHANNEL_DATA& ch = m_TestFrequencies[k - 1];
        const bool digital = k <= kTestChannelsPerKind;
        const std::string name = "Channel " + std::to_string(k);
        section_bytes::SetNameField(ch.name, std::u16string(name.begin(), name.end()));
        ch.mode = digital ? 0 : 1;
        ch.txLevel = 0;
        ch.bandwidth = digital ? 0 : 2;
        ch.admitCriteria = 0;
        ch.rxOnly = 0;
        ch.txTimeout = 12;
        ch.totPreAlert = 0;
        ch.totRekeyTime = 0;
        ch.totResetTime = 0;
        ch.contactIndex = 0;
        ch.rxGroupListIndex = 0;
        ch.colourCode = 1;
        ch.option1285 = 0;
        ch.timeSlot = 0;
        ch.choice1475 = 0;
        ch.value1415 = 0;
        ch.choice3665 = 0;
        ch.callType = 0;
        ch.option1353 = 0;
        ch.option3556 = 0;
        ch.option3557 = 0;
        ch.tdmaOption = 0;
        ch.jobInterruptionEmergency = 0;
        ch.rxSignallingSystem = 0;
        ch.txSignallingSystem = 0;
        ch.decodeCondition = 0;
        ch.monitorSquelchMode = 0;
        ch.channelChangeSquelchMode = 0;
        ch.forcedMonitorMode = 0;
        ch.emergencySystem = 0;
        ch.emergencyAlarmIndication = 0;
        ch.emergencyAlarmAck = 0;
        ch.emergencyCallIndication = 0;
        ch.autoStartScan = 0;
        ch.talkAround = 0;
        ch.inhibitTalkAround = 0;
        ch.loneWork = 0;
        ch.whisper = 0;
        ch.beatShift = 0;
        ch.scanList = 0;
        ch.encryption = 0;
        ch.choice1458 = 1;
        ch.keyIndex = 1;
        ch.emphasis = 1;
        ch.compandor = 0;
        ch.scrambler = 0;
        ch.ctcssTailRevert = 0;
        ch.dcsTurnOffCode = 0;
        ch.autoResetType = 0;
        ch.personality = g_nSignalRegion != 2 ? 1 : 0;
        std::memset(ch.rxTone, 0, sizeof ch.rxTone);
        std::memset(ch.txTone, 0, sizeof ch.txTone);
        ch.gpsChannel = 0;
        ch.roamList = 0;
        ch.singleFrequencyRepeater = 0;
        ch.number = static_cast<std::uint16_t>(k);
        // vox, option1992, option1995, choice1993, numberInKind, phoneSystem
        // and the railway fields stay 0xFF.
    }

    // Frequencies by radio kind and band; any other band keeps 0xFF bytes.
    const int band = g_nRadioFreqNo;
    if (band == kCustomBand) {
        for (CHANNEL_DATA& ch : m_TestFrequencies) {
            ch.rxFrequency = 0.0;
            ch.txFrequency = 0.0;
        }
        return;
    }
    if (band < 0 || band >= static_cast<int>(std::size(kPortablePlans)))
        return;
    const bool mobile = g_nRadioKind == kMobileKind;
    const FrequencyPlan& plan = mobile ? kMobilePlans[band] : kPortablePlans[band];
    for (int k = 0; k < kTestChannels; ++k) {
        const TEST_FREQUENCY_PAIR_DATA& pair = plan[k % kTestChannelsPerKind];
        m_TestFrequencies[k].rxFrequency = pair.rx;
        m_TestFrequencies[k].txFrequency = pair.tx;
    }
    if (!mobile && band == 0 && g_nRadioKind == kPortableKind
        && ModelCaps::Current().band0TestRxSpecial) {
        m_TestFrequencies[kTestChannelsPerKind - 1].rxFrequency = kBand0LastRxSpecial;
        m_TestFrequencies[kTestChannels - 1].rxFrequency = kBand0LastRxSpecial;
    }
}

// ---------------------------------------------------------------------------
// Writer

namespace {

// The file record of test channel k (0..15).
void TestChannelRecord(const CHANNEL_DATA& ch, int k, bool northAmerica, std::uint8_t (&rec)[kRecordSize])
{
    CMachineData::ChannelToFileRecord(ch, rec, false, northAmerica);
    rec[33] |= 0x80;       // inverted flag: not stored
    if (ch.mode == 0) {
        rec[57] |= 0x08;   // job interruption flag: not stored
        rec[60] |= 0xF8;   // phone system: not stored
    }
    rec[66] = 0xFF;        // kind number: not stored
    rec[67] = 0xFF;
    // The slot's own number, so that every record saved can be read back.
    PutU16(rec + 70, static_cast<std::uint16_t>(k + 1));
}

} // namespace

bool CMachineData::WriteTestFrequencies(std::uint32_t parent)
{
    const bool northAmerica = CSettings::FileExists(AppFilePath(u"NAmerica.txt"));
    std::uint8_t channels[kTestFrequencyBytes];
    for (int k = 0; k < kTestChannels; ++k) {
        std::uint8_t rec[kRecordSize];
        TestChannelRecord(m_TestFrequencies[k], k, northAmerica, rec);
        std::memcpy(channels + kRecordSize * k, rec, kRecordSize);
    }
    if (!section_bytes::WriteDataNode(m_pFile, parent, kTestFrequencyId, channels, sizeof channels))
        return false;

    std::uint8_t tones[kTestToneBytes];
    BuildTestToneBlock(tones, ModelCaps::Current().railway);
    return section_bytes::WriteDataNode(m_pFile, parent, kTestToneId, tones, sizeof tones);
}

// ---------------------------------------------------------------------------
// Loader

bool CMachineData::ReadTestFrequencies()
{
    std::uint8_t channels[kTestFrequencyBytes];
    switch (section_bytes::ReadItem(m_pFile, kTestFrequencyPath, channels, sizeof channels)) {
    case section_bytes::ItemRead::Missing:
        SetDefaultTestFrequencies();
        return true;
    case section_bytes::ItemRead::Short:
        return false;
    case section_bytes::ItemRead::Complete:
        break;
    }

    std::memset(static_cast<void*>(m_TestFrequencies), 0xFF, sizeof m_TestFrequencies);
    const int firstDefinedKey = FirstDefinedEncryptionKey();
    const auto read = [&](const std::uint8_t (&rec)[kRecordSize], CHANNEL_DATA& ch) {
        ChannelFromFileRecord(rec, ch, false);
        // Test channels take the same range checks as channels (D7 above 2
        // becomes 1; D5 and D6 are cleared for sub-types 18 and 20).
        RepairLoadedChannel(ch, firstDefinedKey);
        // Not stored for a test channel: unset, as the defaults leave them.
        ch.vox = 0xFF;
        ch.phoneSystem = 0xFF;
        ch.numberInKind = 0xFFFF;
    };
    bool filled[kTestChannels] = {};
    for (int k = 0; k < kTestChannels; ++k) {
        std::uint8_t rec[kRecordSize];
        std::memcpy(rec, channels + kRecordSize * k, kRecordSize);
        const std::uint16_t number = GetU16(rec + 70);
        if (number < 1 || number > kTestChannels)
            return false;
        read(rec, m_TestFrequencies[number - 1]);
        filled[number - 1] = true;
    }
    // A test channel no record names (another record repeats a number) is
    // read as the record of unset bytes the next save writes for it, so
    // that the file saved reads back as it was saved.
    for (int k = 0; k < kTestChannels; ++k) {
        if (filled[k])
            continue;
        std::uint8_t rec[kRecordSize];
        TestChannelRecord(m_TestFrequencies[k], k, CSettings::FileExists(AppFilePath(u"NAmerica.txt")), rec);
        read(rec, m_TestFrequencies[k]);
    }
    return true;
}
