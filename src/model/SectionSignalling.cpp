// Signalling blocks and personalities: the digital signalling settings (node
// /3/1, 32 bytes), the analog signalling settings of the MDC1200 family
// (/3/2, 16 bytes) and of the 5-tone family (/3/3, 16 bytes), and the
// signalling personalities (/7): one 32-byte child per personality in use,
// ids 1, 2, 3 ... in slot order, each carrying its own number. The bytes are
// the layouts below.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/Globals.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"

using namespace digital_lists;

namespace {

// Converts the signalling settings and personalities between memory and their file nodes, and
// supplies defaults. A missing node gives defaults and counts as success, while a short one fails
// the load. The digital block depends on the model and on the file format version, because byte 27
// holds either the protocol or the retry timer; its writer and reader must agree on that. The
// signal region decides which personality fields matter. Model, region and, for reading, format
// version must therefore be set before these methods run.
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
// Both ends of the range are accepted. A stored timer outside 14 to 70 is replaced by
// kDefaultRetryTimer when read.
constexpr std::uint8_t kMinRetryTimer = 14;
constexpr std::uint8_t kMaxRetryTimer = 70;
constexpr std::uint8_t kDefaultGpsMode = 3;
constexpr std::uint8_t kGpsAndGlonass = 5;

// Format versions from which the digital signalling node holds a field.
constexpr int kVersionOptionChoice = 164;    // option choice in bits 5-6 of byte 24
constexpr int kVersionProtocolBits = 227;    // protocol in byte 26, retry timer in byte 27
constexpr int kVersionGpsAndGlonass = 242;   // GPS mode 5

// The digital signalling block. For the PDT-capable models the writer stores
// the protocol in byte 27 and 1 in bits 6-7 of byte 26 (see the writer).
RECORD_LAYOUT(kDigitalSignallingLayout, DIGITAL_SIGNAL_DATA, kDigitalSignallingSize,
              RL_NUM(0, 4, radioId),
              RL_BYTES(4, ipAddressText),
              RL_NUM(20, 1, timeSetting1),
              RL_NUM(21, 1, timeSetting2),
              RL_NUM(22, 1, timeSetting3),
              RL_NUM(23, 1, timeSetting5),
              RL_FLAG(24, 0, optionFlag1), RL_FLAG(24, 1, optionFlag2), RL_FLAG(24, 2, optionFlag3),
              RL_FLAG(24, 3, optionFlag4), RL_FLAG(24, 4, optionFlag5),
              RL_BITS(24, 5, 2, optionChoice1),
              RL_FLAG(24, 7, ipOption),
              RL_NUM(25, 1, timeSetting4),
              RL_FLAG(26, 0, killDecodeEnabled),
              RL_BITS(26, 1, 3, gpsMode),
              RL_FILL_BITS(26, 4, 2, 3),
              RL_BITS(26, 6, 2, digitalProtocol),
              RL_NUM(27, 1, privateMessageRetryTimer),
              RL_NUM(28, 4, killDecodeSourceId));

// The nine option flags do not fit in one byte: flags 0 to 7 fill byte 0 and flag 8 is bit 0 of
// byte 1. The filler bits are written as ones.
RECORD_LAYOUT(kTwoToneSignallingLayout, TWO_TONE_SIGNAL_DATA, kAnalogSignallingSize,
              RL_FLAG(0, 0, optionFlags[0]), RL_FLAG(0, 1, optionFlags[1]), RL_FLAG(0, 2, optionFlags[2]),
              RL_FLAG(0, 3, optionFlags[3]), RL_FLAG(0, 4, optionFlags[4]), RL_FLAG(0, 5, optionFlags[5]),
              RL_FLAG(0, 6, optionFlags[6]), RL_FLAG(0, 7, optionFlags[7]),
              RL_FLAG(1, 0, optionFlags[8]), RL_FILL_BITS(1, 1, 7, 0x7F),
              RL_NUM(2, 1, numberChoice),
              RL_NUM(3, 1, setting1),
              RL_NUM(4, 1, listChoice1),
              RL_NUM(5, 1, listChoice2),
              RL_NUM(6, 1, listChoice3),
              RL_FILL(7, 9, 0xFF));

// SetDefaultFiveToneSignalling sets each field named here without clearing the block first, so a
// field added to this layout needs a default there too.
RECORD_LAYOUT(kFiveToneSignallingLayout, FIVE_TONE_SIGNAL_DATA, kAnalogSignallingSize,
              RL_FLAG(0, 0, listChoice1), RL_FILL_BITS(0, 1, 7, 0x7F),
              RL_NUM(1, 1, listChoice2),
              RL_NUM(2, 1, numberChoice),
              RL_NUM(3, 1, scaledSetting1),
              RL_NUM(4, 1, setting1),
              RL_NUM(5, 1, setting2),
              RL_NUM(6, 1, setting3),
              RL_NUM(7, 1, setting4),
              RL_NUM(8, 1, setting5),
              RL_NUM(9, 1, scaledSetting2),
              RL_FLAG(10, 0, optionFlag), RL_FLAG(10, 1, listChoice3), RL_FILL_BITS(10, 2, 6, 0x3F),
              RL_FILL(11, 5, 0xFF));

// A personality; byte 19 holds the slot number, which the writer stores.
#define PERSONALITY_KEY(i)                                                                        \
    RL_BITS(4 + 2 * (i), 0, 2, keyFunction[i]), RL_FILL_BITS(4 + 2 * (i), 2, 6, 0x3F), \
        RL_NUM(5 + 2 * (i), 1, keyTelegram[i])
// Entries i and i + 8 share a bit position in two neighbouring bytes. For i = 3, decodeSelect[3]
// is bit 3 of byte 20 and decodeSelect[11] is bit 3 of byte 21.
#define PERSONALITY_DECODE(i) RL_FLAG(20, i, decodeSelect[i]), RL_FLAG(21, i, decodeSelect[8 + (i)])
// The six keys take two bytes each from byte 4, so key 5 uses bytes 14 and 15. Byte 19 is only
// filler to the layout, while byte 23 carries the personality number that decides the slot on
// reading.
RECORD_LAYOUT(kPersonalityLayout, PERSONALITY_DATA, kPersonalitySize,
              RL_BITS(0, 0, 2, pttMode), RL_BITS(0, 2, 2, pttModeOption), RL_FILL_BITS(0, 4, 4, 0x0F),
              RL_NUM(1, 1, pttTelegram),
              RL_NUM(2, 1, pttSecondTelegram),
              RL_FILL(3, 1, 0xFF),
              PERSONALITY_KEY(0), PERSONALITY_KEY(1), PERSONALITY_KEY(2),
              PERSONALITY_KEY(3), PERSONALITY_KEY(4), PERSONALITY_KEY(5),
              RL_NUM(16, 1, extraTelegram1),
              RL_NUM(17, 1, extraTelegram2),
              RL_FLAG(18, 0, keyOption), RL_FILL_BITS(18, 1, 7, 0x7F),
              RL_FILL(19, 1, 0xFF),
              PERSONALITY_DECODE(0), PERSONALITY_DECODE(1), PERSONALITY_DECODE(2), PERSONALITY_DECODE(3),
              PERSONALITY_DECODE(4), PERSONALITY_DECODE(5), PERSONALITY_DECODE(6), PERSONALITY_DECODE(7),
              RL_BITS(22, 0, 2, extraChoice), RL_FLAG(22, 2, extraFlag), RL_FILL_BITS(22, 3, 5, 0x1F),
              RL_NUM(23, 1, number),
              RL_NUM(24, 1, decodeKind),
              RL_FILL(25, 7, 0xFF));
#undef PERSONALITY_DECODE
#undef PERSONALITY_KEY

constexpr const record_layout::Layout* kLayouts[] = {&kDigitalSignallingLayout, &kTwoToneSignallingLayout,
                                                     &kFiveToneSignallingLayout, &kPersonalityLayout};

// Reads the node at path into record: 0 when the node is missing, 1 when
// read, -1 when it holds fewer bytes.
template <class Record>
int ReadWholeNode(CTreeFile* file, const char* path, const record_layout::Layout& layout, Record& record)
{
    // The enum result becomes a number so that callers can test found >= 0 for success and found
    // == 0 for defaults. The return after the switch covers a value outside the three cases and
    // counts as a failure.
    switch (record_layout::ReadItem(file, TreeFileFindNode(file, path), layout, record)) {
    case section_bytes::ItemRead::Missing: return 0;
    case section_bytes::ItemRead::Short: return -1;
    case section_bytes::ItemRead::Complete: return 1;
    }
    return -1;
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::SignallingLayouts()
{
    return kLayouts;
}

bool CMachineData::IsPdtProtocolModelName()
{
    return ModelCaps::Current().pdtProtocol;
}

bool CMachineData::IsPdtCapableModel()
{
    // Both conditions are needed: a sub type of 16 or more, and a current model with the PDT
    // protocol. The digital reader and writer use this test to choose the meaning of byte 27.
    return g_byRadioSubType > 15 && IsPdtProtocolModelName();
}

// ---------------------------------------------------------------------------
// Digital signalling

void CMachineData::SetDefaultDigitalSignalling(int protocol)
{
    DIGITAL_SIGNAL_DATA& s = m_DigitalSignalling;
    // Fields without an explicit default below stay at 0xFF.
    std::memset(&s, 0xFF, sizeof s);
    // Only protocol 1 selects the PDT defaults; any other value gives radio id 1 and protocol 0.
    const bool pdt = protocol == 1;

    s.radioId = pdt ? kPdtDefaultRadioId : 1;
    // The field is zeroed after the 0xFF fill because the copy below takes only the 12 characters
    // of the address, without its terminator. The zeros behind them end the text.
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
    // This field has no place in the layout, so it is not stored. ReadDigitalSignalling carries
    // its value over from memory.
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
    // The swap below applies to the file bytes only, so it is done on a copy and the settings in
    // memory keep their real protocol and timer.
    DIGITAL_SIGNAL_DATA s = m_DigitalSignalling;
    if (IsPdtCapableModel()) {
        // These models keep the protocol in byte 27 and no retry timer.
        s.privateMessageRetryTimer = s.digitalProtocol;
        // This must follow the line above, which still needs the real protocol. With protocol 0,
        // byte 27 becomes 0 and bits 6-7 of byte 26 hold 1; with protocol 1 both hold 1.
        s.digitalProtocol = 1;
    }
    return record_layout::WriteItem(m_pFile, parent, kDigitalSignallingId, kDigitalSignallingLayout, s);
}

bool CMachineData::ReadDigitalSignalling()
{
    DIGITAL_SIGNAL_DATA& s = m_DigitalSignalling;
    // Saved before the block is replaced, because on PDT-capable models the decoded timer field
    // holds the protocol from byte 27.
    const std::uint8_t retryKept = s.privateMessageRetryTimer;
    // Decoding starts from the current settings, so fields outside the layout, such as iopEnabled,
    // survive the assignment back. A short node leaves m_DigitalSignalling unchanged.
    DIGITAL_SIGNAL_DATA read = s;
    const int found = ReadWholeNode(m_pFile, kDigitalSignallingPath, kDigitalSignallingLayout, read);
    if (found == 0) {
        SetDefaultDigitalSignalling(IsPdtCapableModel() ? 1 : 0);
        return true;
    }
    if (found < 0)
        return false;
    s = read;

    // Files before version 164 do not hold the choice in these bits, so whatever was decoded from
    // them is dropped.
    if (g_nFileFormatVersion < kVersionOptionChoice)
        s.optionChoice1 = 0;
    // The field has three bits, so 6 and 7 can occur and become the default 3. Mode 5 is valid
    // only from version 242: a version 241 file holding 5 is read as mode 1.
    if (s.gpsMode > kGpsAndGlonass)
        s.gpsMode = kDefaultGpsMode;
    else if (s.gpsMode == kGpsAndGlonass && g_nFileFormatVersion < kVersionGpsAndGlonass)
        s.gpsMode = 1;

    // Taken from the decoded copy and kept apart, because the branches below assign the timer
    // field and read this byte as a protocol or as a timer.
    const std::uint8_t byte27 = read.privateMessageRetryTimer;
    // The model test comes before the version test, so for these models byte 27 is the protocol
    // whatever the file version. A value above 1 becomes 0, and the constant 1 from byte 26 is
    // overwritten.
    if (IsPdtCapableModel()) {
        // The retry timer is not stored for these models: it keeps its value.
        s.digitalProtocol = byte27 > 1 ? 0 : byte27;
        s.privateMessageRetryTimer = retryKept;
    } else if (g_nFileFormatVersion < kVersionProtocolBits) {
        // Before version 227 byte 27 held the protocol on the other models as well, and the file
        // has no timer to read.
        s.digitalProtocol = byte27 > 1 ? 0 : byte27;
        s.privateMessageRetryTimer = kDefaultRetryTimer;
    } else if (byte27 < kMinRetryTimer || byte27 > kMaxRetryTimer) {
        // From version 227 the protocol decoded from byte 26 stands and only the timer is checked.
        // A timer of 70 is kept, while 71 or an unset 0xFF becomes 37.
        s.privateMessageRetryTimer = kDefaultRetryTimer;
    }
    return true;
}

// ---------------------------------------------------------------------------
// 2-tone and 5-tone signalling

void CMachineData::SetDefaultTwoToneSignalling()
{
    TWO_TONE_SIGNAL_DATA& s = m_TwoToneSignalling;
    // All nine flags are set to 1 first and the ninth is then cleared, so the order of these two
    // lines matters.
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
    return record_layout::WriteItem(m_pFile, parent, kTwoToneSignallingId, kTwoToneSignallingLayout,
                                    m_TwoToneSignalling);
}

bool CMachineData::ReadTwoToneSignalling()
{
    // Decodes straight into the live settings, without the working copy that the digital block
    // needs, as nothing is corrected after the read.
    const int found = ReadWholeNode(m_pFile, kTwoToneSignallingPath, kTwoToneSignallingLayout, m_TwoToneSignalling);
    if (found == 0)
        SetDefaultTwoToneSignalling();
    // Missing, now replaced by defaults, counts as success; only a short node returns false.
    return found >= 0;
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
    return record_layout::WriteItem(m_pFile, parent, kFiveToneSignallingId, kFiveToneSignallingLayout,
                                    m_FiveToneSignalling);
}

bool CMachineData::ReadFiveToneSignalling()
{
    const int found =
        ReadWholeNode(m_pFile, kFiveToneSignallingPath, kFiveToneSignallingLayout, m_FiveToneSignalling);
    if (found == 0)
        SetDefaultFiveToneSignalling();
    return found >= 0;
}

void CMachineData::SetDefaultSignallingBlocks()
{
    // The protocol follows from the current model, so the model must be selected before these
    // defaults are set.
    SetDefaultDigitalSignalling(IsPdtCapableModel() ? 1 : 0);
    SetDefaultTwoToneSignalling();
    SetDefaultFiveToneSignalling();
}

// ---------------------------------------------------------------------------
// Personalities

void CMachineData::SetDefaultPersonalities()
{
    // The fill marks every slot unused, since only an unusedFlag of 0 counts as in use.
    std::memset(m_Personalities, 0xFF, sizeof m_Personalities);
    PERSONALITY_DATA& p = m_Personalities[0];
    p.unusedFlag = 0;
    p.number = 1;
    std::fill(std::begin(p.decodeSelect), std::end(p.decodeSelect), std::uint8_t{0});
    // Outside region 2 only the decode fields get values, and the PTT and key fields stay at 0xFF.
    // In region 2 it is the other way round: those fields are set below and decodeKind stays at
    // 0xFF.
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
    // The count is needed before the first child is written, because the list node is created with
    // its number of children.
    const auto count = std::count_if(std::begin(m_Personalities), std::end(m_Personalities), inUse);
    const std::uint32_t list = TreeFileCreateNode(m_pFile, root, kTreeModeChild, kPersonalitiesId, 0,
                                                  static_cast<std::uint16_t>(count));
    if (list == 0)
        return false;

    const bool mdcFamily = g_nSignalRegion != 2;
    // Child ids run without gaps over the slots in use. With slots 0 and 5 in use, the children
    // get ids 1 and 2, while byte 19 holds 1 and 6.
    std::uint16_t childId = 0;
    for (int slot = 0; slot < kPersonalityCount; ++slot) {
        // The corrections below change this copy only, not the personality in memory.
        PERSONALITY_DATA p = m_Personalities[slot];
        if (!inUse(p))
            continue;
        // A number the loader would refuse is written as the slot's own, so
        // a saved file always opens again.
        if (p.number < 1 || p.number > kPersonalityCount)
            p.number = static_cast<std::uint8_t>(slot + 1);
        // decodeKind has no meaning in region 2. ReadPersonalities applies the same rule, so the
        // value is 0xFF after a round trip too.
        if (!mdcFamily)
            p.decodeKind = 0xFF;
        std::uint8_t data[kPersonalitySize];
        record_layout::Encode(kPersonalityLayout, p, data);
        // Must come after Encode, which fills byte 19 with 0xFF. This is the slot number; it may
        // differ from the number in byte 23, which is the one the reader uses.
        data[19] = static_cast<std::uint8_t>(slot + 1);
        const std::uint32_t child =
            TreeFileCreateNode(m_pFile, list, kTreeModeChild, ++childId, kPersonalitySize, 0);
        // A failure ends the save at once, and the children written before it stay in the tree.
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
    // A list node that exists but has no written child fails the load, unlike a missing node. The
    // test stands before the fill, so the personalities in memory are still intact at that point.
    if (TreeFileFirstChild(m_pFile, list, kTreeStateWritten) == 0)
        return false;

    std::memset(m_Personalities, 0xFF, sizeof m_Personalities);
    const bool mdcFamily = g_nSignalRegion != 2;
    // Each child arrives as a decoded copy, so the lambda can adjust it before storing it. A
    // number outside 1 to 64 refuses the child, which also keeps the array index below in range.
    return record_layout::ReadNumberedChildren<PERSONALITY_DATA>(
        m_pFile, list, kPersonalityCount, kPersonalityLayout, [this, mdcFamily](PERSONALITY_DATA p) {
            if (p.number < 1 || p.number > kPersonalityCount)
                return false;
            p.unusedFlag = 0;
            if (!mdcFamily)
                p.decodeKind = 0xFF;
            // The stored number chooses the slot: number 5 goes to index 4. For a repeated number
            // the child handled later wins.
            m_Personalities[p.number - 1] = p;
            return true;
        });
}
