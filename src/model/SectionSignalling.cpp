// Signalling blocks and personalities: the digital signalling settings (node
// /3/1), the analog signalling settings of the MDC1200 family (/3/2) and of
// the 5-tone family (/3/3), and the signalling personalities (/7).
//
// Node /3/1 (32 bytes, little-endian; bytes and bits not listed are 1):
//    0  4  radio ID                    4 16  IP address text
//   20  1  timeSetting1               21  1  timeSetting2
//   22  1  timeSetting3               23  1  timeSetting5
//   24  1  bits 0-4 option flags 1-5, bits 5-6 option choice, bit 7 IP option
//   25  1  timeSetting4
//   26  1  bit 0 kill decode on, bits 1-3 GPS mode, bits 6-7 protocol
//          (always 1 for the PDT-capable models)
//   27  1  private message retry timer; the protocol for the PDT-capable models
//   28  4  kill decode source ID
//
// Node /3/2 (16 bytes): flags 1-8 in byte 0, flag 9 in bit 0 of byte 1, the
// number choice, setting 1 and the three list choices in bytes 2-6.
// Node /3/3 (16 bytes): bit 0 of byte 0 list choice 1, then list choice 2,
// the number choice, the five settings and scaled settings in bytes 1-9, and
// byte 10 with the option flag in bit 0 and list choice 3 in bit 1.
//
// Node /7: one 32-byte child per personality in use, ids 1, 2, 3 ... in slot
// order, each carrying its own number in byte 23.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/Globals.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"

using namespace digital_lists;

namespace {

constexpr char kDigitalSignallingPath[] = "/3/1";
constexpr char kTwoToneSignallingPath[] = "/3/2";
constexpr char kFiveToneSignallingPath[] = "/3/3";
constexpr char kPersonalitiesPath[] = "/7";

constexpr std::uint16_t kDigitalSignallingId = 1;
constexpr std::uint16_t kTwoToneSignallingId = 2;
constexpr std::uint16_t kFiveToneSignallingId = 3;
constexpr std::uint16_t kPersonalitiesId = 7;

constexpr std::size_t kDigitalSignallingSize = 32;
constexpr std::size_t kAnalogSignallingSize = 16;
constexpr std::size_t kPersonalitySize = 32;
constexpr int kPersonalityCount = 64;

constexpr std::uint32_t kPdtDefaultRadioId = 80020200;
constexpr std::uint8_t kDefaultRetryTimer = 37;
constexpr std::uint8_t kMinRetryTimer = 14;
constexpr std::uint8_t kMaxRetryTimer = 70;
constexpr std::uint8_t kDefaultGpsMode = 3;
constexpr std::uint8_t kGpsAndGlonass = 5;

// Format versions from which the digital signalling node holds a field.
constexpr int kVersionOptionChoice = 164;    // option choice in bits 5-6 of byte 24
constexpr int kVersionProtocolBits = 227;    // protocol in byte 26, retry timer in byte 27
constexpr int kVersionGpsAndGlonass = 242;   // GPS mode 5

// Bit `bit` of byte set from a flag (any non-zero value counts as on).
std::uint8_t WithFlag(std::uint8_t byte, int bit, std::uint8_t flag)
{
    CBaseUtil::SetBit(&byte, bit, flag != 0);
    return byte;
}

std::uint8_t FlagOf(std::uint8_t byte, int bit)
{
    return static_cast<std::uint8_t>(CBaseUtil::GetBit(byte, bit));
}

// Reads exactly `size` bytes of the node at path. 0 when the node is
// missing, 1 when read, -1 when it holds fewer bytes.
int ReadWholeNode(CTreeFile* file, const char* path, std::uint8_t* data, std::size_t size)
{
    const std::uint32_t node = TreeFileFindNode(file, path);
    if (node == 0)
        return 0;
    return TreeFileReadNodeData(file, node, data, size) == static_cast<std::int64_t>(size) ? 1 : -1;
}

bool CreateAndWrite(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const std::uint8_t* data,
                    std::size_t size)
{
    const std::uint32_t node = TreeFileCreateNode(file, parent, kTreeModeChild, id,
                                                  static_cast<std::uint32_t>(size), 0);
    return node != 0 && CMachineData::WriteNodeData(file, node, data, size) == static_cast<int>(size);
}

} // namespace

bool CMachineData::IsPdtProtocolModelName()
{
    return ModelCaps::Current().pdtProtocol;
}

bool CMachineData::IsPdtCapableModel()
{
    return g_byRadioSubType > 15 && IsPdtProtocolModelName();
}

// ---------------------------------------------------------------------------
// Digital signalling

void CMachineData::SetDefaultDigitalSignalling(int protocol)
{
    DIGITAL_SIGNAL_DATA& s = m_DigitalSignalling;
    std::memset(&s, 0xFF, sizeof s);
    const bool pdt = protocol == 1;

    s.radioId = pdt ? kPdtDefaultRadioId : 1;
    std::memset(s.ipAddressText, 0, sizeof s.ipAddressText);
    static constexpr char kDefaultIp[] = "192.168.10.1";
    std::memcpy(s.ipAddressText, kDefaultIp, sizeof kDefaultIp - 1);
    s.timeSetting1 = 1;
    s.timeSetting2 = 6;
    s.timeSetting3 = 8;
    s.optionFlag1 = 1;
    s.optionFlag2 = 1;
    s.optionFlag3 = 0;
    s.optionFlag4 = 0;
    s.optionFlag5 = 1;
    s.ipOption = 0;
    s.optionChoice1 = 0;
    s.iopEnabled = 0;
    s.timeSetting4 = 1;
    s.timeSetting5 = 8;
    s.killDecodeSourceId = 0;
    s.killDecodeEnabled = 0;
    s.gpsMode = kDefaultGpsMode;
    s.digitalProtocol = pdt ? 1 : 0;
    s.privateMessageRetryTimer = kDefaultRetryTimer;
}

bool CMachineData::WriteDigitalSignalling(std::uint32_t parent)
{
    const DIGITAL_SIGNAL_DATA& s = m_DigitalSignalling;
    const bool pdtCapable = IsPdtCapableModel();

    std::uint8_t data[kDigitalSignallingSize];
    std::memset(data, 0xFF, sizeof data);
    PutU32(data + 0, s.radioId);
    std::memcpy(data + 4, s.ipAddressText, sizeof s.ipAddressText);
    data[20] = s.timeSetting1;
    data[21] = s.timeSetting2;
    data[22] = s.timeSetting3;
    data[23] = s.timeSetting5;

    std::uint8_t options = 0xFF;
    options = WithFlag(options, 0, s.optionFlag1);
    options = WithFlag(options, 1, s.optionFlag2);
    options = WithFlag(options, 2, s.optionFlag3);
    options = WithFlag(options, 3, s.optionFlag4);
    options = WithFlag(options, 4, s.optionFlag5);
    options = WithBits(options, 5, 2, s.optionChoice1);
    options = WithFlag(options, 7, s.ipOption);
    data[24] = options;
    data[25] = s.timeSetting4;

    std::uint8_t modes = 0xFF;
    modes = WithFlag(modes, 0, s.killDecodeEnabled);
    modes = WithBits(modes, 1, 3, s.gpsMode);
    modes = WithBits(modes, 6, 2, pdtCapable ? 1u : s.digitalProtocol);
    data[26] = modes;
    data[27] = pdtCapable ? s.digitalProtocol : s.privateMessageRetryTimer;
    PutU32(data + 28, s.killDecodeSourceId);

    return CreateAndWrite(m_pFile, parent, kDigitalSignallingId, data, sizeof data);
}

bool CMachineData::ReadDigitalSignalling()
{
    std::uint8_t data[kDigitalSignallingSize];
    const int found = ReadWholeNode(m_pFile, kDigitalSignallingPath, data, sizeof data);
    if (found == 0) {
        SetDefaultDigitalSignalling(IsPdtCapableModel() ? 1 : 0);
        return true;
    }
    if (found < 0)
        return false;

    DIGITAL_SIGNAL_DATA& s = m_DigitalSignalling;
    s.radioId = GetU32(data + 0);
    std::memcpy(s.ipAddressText, data + 4, sizeof s.ipAddressText);
    s.timeSetting1 = data[20];
    s.timeSetting2 = data[21];
    s.timeSetting3 = data[22];
    s.timeSetting5 = data[23];
    s.timeSetting4 = data[25];
    s.killDecodeSourceId = GetU32(data + 28);

    const std::uint8_t options = data[24];
    s.optionFlag1 = FlagOf(options, 0);
    s.optionFlag2 = FlagOf(options, 1);
    s.optionFlag3 = FlagOf(options, 2);
    s.optionFlag4 = FlagOf(options, 3);
    s.optionFlag5 = FlagOf(options, 4);
    s.ipOption = FlagOf(options, 7);
    s.optionChoice1 = g_nFileFormatVersion < kVersionOptionChoice
        ? 0
        : static_cast<std::uint8_t>(BitsOf(options, 5, 2));

    const std::uint8_t modes = data[26];
    s.killDecodeEnabled = FlagOf(modes, 0);
    std::uint8_t gps = static_cast<std::uint8_t>(BitsOf(modes, 1, 3));
    if (gps > kGpsAndGlonass)
        gps = kDefaultGpsMode;
    else if (gps == kGpsAndGlonass && g_nFileFormatVersion < kVersionGpsAndGlonass)
        gps = 1;
    s.gpsMode = gps;

    if (IsPdtCapableModel()) {
        // The retry timer is not stored for these models: it keeps its value.
        s.digitalProtocol = data[27] > 1 ? 0 : data[27];
    } else if (g_nFileFormatVersion < kVersionProtocolBits) {
        s.digitalProtocol = data[27] > 1 ? 0 : data[27];
        s.privateMessageRetryTimer = kDefaultRetryTimer;
    } else {
        s.digitalProtocol = static_cast<std::uint8_t>(BitsOf(modes, 6, 2));
        const std::uint8_t retry = data[27];
        s.privateMessageRetryTimer =
            retry < kMinRetryTimer || retry > kMaxRetryTimer ? kDefaultRetryTimer : retry;
    }
    return true;
}

// ---------------------------------------------------------------------------
// 2-tone and 5-tone signalling

void CMachineData::SetDefaultTwoToneSignalling()
{
    TWO_TONE_SIGNAL_DATA& s = m_TwoToneSignalling;
    std::fill(std::begin(s.optionFlags), std::end(s.optionFlags), std::uint8_t{1});
    s.optionFlags[8] = 0;
    s.numberChoice = 0;
    s.setting1 = 10;
    s.listChoice1 = 0;
    s.listChoice2 = 0;
    s.listChoice3 = 0;
}

bool CMachineData::WriteTwoToneSignalling(std::uint32_t parent)
{
    const TWO_TONE_SIGNAL_DATA& s = m_TwoToneSignalling;
    std::uint8_t data[kAnalogSignallingSize];
    std::memset(data, 0xFF, sizeof data);
    for (int flag = 0; flag < 8; ++flag)
        data[0] = WithFlag(data[0], flag, s.optionFlags[flag]);
    data[1] = WithFlag(data[1], 0, s.optionFlags[8]);
    data[2] = s.numberChoice;
    data[3] = s.setting1;
    data[4] = s.listChoice1;
    data[5] = s.listChoice2;
    data[6] = s.listChoice3;
    return CreateAndWrite(m_pFile, parent, kTwoToneSignallingId, data, sizeof data);
}

bool CMachineData::ReadTwoToneSignalling()
{
    std::uint8_t data[kAnalogSignallingSize];
    const int found = ReadWholeNode(m_pFile, kTwoToneSignallingPath, data, sizeof data);
    if (found == 0) {
        SetDefaultTwoToneSignalling();
        return true;
    }
    if (found < 0)
        return false;

    TWO_TONE_SIGNAL_DATA& s = m_TwoToneSignalling;
    for (int flag = 0; flag < 8; ++flag)
        s.optionFlags[flag] = FlagOf(data[0], flag);
    s.optionFlags[8] = FlagOf(data[1], 0);
    s.numberChoice = data[2];
    s.setting1 = data[3];
    s.listChoice1 = data[4];
    s.listChoice2 = data[5];
    s.listChoice3 = data[6];
    return true;
}

void CMachineData::SetDefaultFiveToneSignalling()
{
    FIVE_TONE_SIGNAL_DATA& s = m_FiveToneSignalling;
    s.listChoice1 = 0;
    s.listChoice2 = 0;
    s.numberChoice = 10;
    s.scaledSetting1 = 25;
    s.setting1 = 5;
    s.setting2 = 0;
    s.setting3 = 1;
    s.setting4 = 5;
    s.setting5 = 5;
    s.scaledSetting2 = 3;
    s.optionFlag = 0;
    s.listChoice3 = 0;
}

bool CMachineData::WriteFiveToneSignalling(std::uint32_t parent)
{
    const FIVE_TONE_SIGNAL_DATA& s = m_FiveToneSignalling;
    std::uint8_t data[kAnalogSignallingSize];
    std::memset(data, 0xFF, sizeof data);
    data[0] = WithFlag(data[0], 0, s.listChoice1);
    data[1] = s.listChoice2;
    data[2] = s.numberChoice;
    data[3] = s.scaledSetting1;
    data[4] = s.setting1;
    data[5] = s.setting2;
    data[6] = s.setting3;
    data[7] = s.setting4;
    data[8] = s.setting5;
    data[9] = s.scaledSetting2;
    data[10] = WithFlag(WithFlag(data[10], 0, s.optionFlag), 1, s.listChoice3);
    return CreateAndWrite(m_pFile, parent, kFiveToneSignallingId, data, sizeof data);
}

bool CMachineData::ReadFiveToneSignalling()
{
    std::uint8_t data[kAnalogSignallingSize];
    const int found = ReadWholeNode(m_pFile, kFiveToneSignallingPath, data, sizeof data);
    if (found == 0) {
        SetDefaultFiveToneSignalling();
        return true;
    }
    if (found < 0)
        return false;

    FIVE_TONE_SIGNAL_DATA& s = m_FiveToneSignalling;
    s.listChoice1 = FlagOf(data[0], 0);
    s.listChoice2 = data[1];
    s.numberChoice = data[2];
    s.scaledSetting1 = data[3];
    s.setting1 = data[4];
    s.setting2 = data[5];
    s.setting3 = data[6];
    s.setting4 = data[7];
    s.setting5 = data[8];
    s.scaledSetting2 = data[9];
    s.optionFlag = FlagOf(data[10], 0);
    s.listChoice3 = FlagOf(data[10], 1);
    return true;
}

void CMachineData::SetDefaultSignallingBlocks()
{
    SetDefaultDigitalSignalling(IsPdtCapableModel() ? 1 : 0);
    SetDefaultTwoToneSignalling();
    SetDefaultFiveToneSignalling();
}

// ---------------------------------------------------------------------------
// Personalities

void CMachineData::SetDefaultPersonalities()
{
    std::memset(m_Personalities, 0xFF, sizeof m_Personalities);
    PERSONALITY_DATA& p = m_Personalities[0];
    p.unusedFlag = 0;
    p.number = 1;
    std::fill(std::begin(p.decodeSelect), std::end(p.decodeSelect), std::uint8_t{0});
    if (g_nSignalRegion != 2) {
        p.decodeKind = 1;  // DTMF decode entries
        return;
    }
    p.pttMode = 0;
    p.pttModeOption = 0;
    p.pttTelegram = 1;
    p.pttSecondTelegram = 0;
    std::fill(std::begin(p.keyFunction), std::end(p.keyFunction), std::uint8_t{0});
    std::fill(std::begin(p.keyTelegram), std::end(p.keyTelegram), std::uint8_t{1});
    p.extraTelegram1 = 0;
    p.extraTelegram2 = 0;
    p.keyOption = 0;
    p.extraChoice = 0;
    p.extraFlag = 0;
}

bool CMachineData::WritePersonalities(std::uint32_t root)
{
    const auto inUse = [](const PERSONALITY_DATA& p) { return p.unusedFlag == 0; };
    const auto count = std::count_if(std::begin(m_Personalities), std::end(m_Personalities), inUse);
    const std::uint32_t list = TreeFileCreateNode(m_pFile, root, kTreeModeChild, kPersonalitiesId, 0,
                                                  static_cast<std::uint16_t>(count));
    if (list == 0)
        return false;

    const bool mdcFamily = g_nSignalRegion != 2;
    std::uint16_t childId = 0;
    for (int slot = 0; slot < kPersonalityCount; ++slot) {
        const PERSONALITY_DATA& p = m_Personalities[slot];
        if (!inUse(p))
            continue;
        std::uint8_t data[kPersonalitySize];
        std::memset(data, 0xFF, sizeof data);
        data[0] = WithBits(WithBits(data[0], 0, 2, p.pttMode), 2, 2, p.pttModeOption);
        data[1] = p.pttTelegram;
        data[2] = p.pttSecondTelegram;
        for (int i = 0; i < 6; ++i) {
            data[4 + 2 * i] = WithBits(data[4 + 2 * i], 0, 2, p.keyFunction[i]);
            data[5 + 2 * i] = p.keyTelegram[i];
        }
        data[16] = p.extraTelegram1;
        data[17] = p.extraTelegram2;
        data[18] = WithFlag(data[18], 0, p.keyOption);
        data[19] = static_cast<std::uint8_t>(slot + 1);
        for (int i = 0; i < 8; ++i) {
            data[20] = WithFlag(data[20], i, p.decodeSelect[i]);
            data[21] = WithFlag(data[21], i, p.decodeSelect[8 + i]);
        }
        data[22] = WithFlag(WithBits(data[22], 0, 2, p.extraChoice), 2, p.extraFlag);
        // A number the loader would refuse is written as the slot's own, so
        // a saved file always opens again.
        data[23] = p.number >= 1 && p.number <= kPersonalityCount ? p.number
                                                                  : static_cast<std::uint8_t>(slot + 1);
        data[24] = mdcFamily ? p.decodeKind : 0xFF;

        const std::uint32_t child =
            TreeFileCreateNode(m_pFile, list, kTreeModeChild, ++childId, kPersonalitySize, 0);
        if (child == 0 || WriteNodeData(m_pFile, child, data, sizeof data) != static_cast<int>(sizeof data))
            return false;
    }
    return true;
}

bool CMachineData::ReadPersonalities()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kPersonalitiesPath);
    if (list == 0) {
        SetDefaultPersonalities();
        return true;
    }
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return false;

    std::memset(m_Personalities, 0xFF, sizeof m_Personalities);
    const bool mdcFamily = g_nSignalRegion != 2;
    for (int read = 0; child != 0 && read < kPersonalityCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kPersonalitySize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint8_t number = data[23];
        if (number < 1 || number > kPersonalityCount)
            return false;

        PERSONALITY_DATA& p = m_Personalities[number - 1];
        p.unusedFlag = 0;
        p.pttMode = static_cast<std::uint8_t>(BitsOf(data[0], 0, 2));
        p.pttModeOption = static_cast<std::uint8_t>(BitsOf(data[0], 2, 2));
        p.pttTelegram = data[1];
        p.pttSecondTelegram = data[2];
        for (int i = 0; i < 6; ++i) {
            p.keyFunction[i] = static_cast<std::uint8_t>(BitsOf(data[4 + 2 * i], 0, 2));
            p.keyTelegram[i] = data[5 + 2 * i];
        }
        p.extraTelegram1 = data[16];
        p.extraTelegram2 = data[17];
        p.keyOption = FlagOf(data[18], 0);
        for (int i = 0; i < 8; ++i) {
            p.decodeSelect[i] = FlagOf(data[20], i);
            p.decodeSelect[8 + i] = FlagOf(data[21], i);
        }
        p.extraChoice = static_cast<std::uint8_t>(BitsOf(data[22], 0, 2));
        p.extraFlag = FlagOf(data[22], 2);
        p.number = number;
        if (mdcFamily)
            p.decodeKind = data[24];
    }
    return true;
}
