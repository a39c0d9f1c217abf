// The 5-tone sections of the configuration, all under node /6 and written
// only for the 5-tone signalling family (region 2).
//
// Block nodes (the node's data is the whole table; a free record is 0xFF):
//   /6/1 encode sequences, 128 x 20 bytes (0xFF at byte 16, the system,
//        marks a free record); /6/2 telegrams, 128 x 8 bytes (0xFF in byte
//        0); /6/3 decode definitions, 16 x 68 bytes (0xFF at byte 8, the
//        system); /6/4 auto-acknowledge, 16 x 8 bytes (0xFF in byte 0, the
//        telegram).
// List nodes (one child per record in use, ids 1, 2, 3 ... in slot order,
// each record carrying its own number, which selects its slot on load):
//   /6/5 systems, 24 bytes each; /6/7 contacts, 44 bytes each, with /6/8 the
//   64-byte in-use bitmap; /6/9 status messages, 40 bytes each, with /6/10
//   the 8-byte in-use bitmap.
// /6/6 holds the two user-defined systems as children 1 and 2, 40 bytes each.
// The records' bytes are the layouts below.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "common/BaseUtil.h"
#include "common/ToneCodes.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

using digital_lists::BitsOf;
using digital_lists::PutU16;

namespace {

// Node ids under /6 and the paths the loaders look for.
constexpr std::uint16_t kEncodeSeqsId = 1;
constexpr std::uint16_t kTelegramsId = 2;
constexpr std::uint16_t kDecodeId = 3;
constexpr std::uint16_t kAutoAckId = 4;
constexpr std::uint16_t kSystemsId = 5;
constexpr std::uint16_t kUserSystemsId = 6;
constexpr std::uint16_t kContactsId = 7;
constexpr std::uint16_t kContactMapId = 8;
constexpr std::uint16_t kStatusId = 9;
constexpr std::uint16_t kStatusMapId = 10;
constexpr char kEncodeSeqsPath[] = "/6/1";
constexpr char kTelegramsPath[] = "/6/2";
constexpr char kDecodePath[] = "/6/3";
constexpr char kAutoAckPath[] = "/6/4";
constexpr char kSystemsPath[] = "/6/5";
constexpr char kUserSystem1Path[] = "/6/6/1";
constexpr char kUserSystem2Path[] = "/6/6/2";
constexpr char kContactsPath[] = "/6/7";
constexpr char kStatusPath[] = "/6/9";

// Table capacities.
constexpr std::size_t kEncodeSeqCount = 128;
constexpr std::size_t kTelegramCount = 128;
constexpr std::size_t kDecodeCount = 16;
constexpr std::size_t kAutoAckCount = 16;
constexpr std::size_t kUserSystemCount = 2;
constexpr std::size_t kContactCount = 512;
constexpr std::size_t kStatusCount = 64;

// File record sizes.
constexpr std::size_t kEncodeSeqRecordSize = 20;
constexpr std::size_t kTelegramRecordSize = 8;
constexpr std::size_t kDecodeRecordSize = 68;
constexpr std::size_t kAutoAckRecordSize = 8;
constexpr std::size_t kSystemRecordSize = 24;
constexpr std::size_t kUserSystemRecordSize = 40;
constexpr std::size_t kContactRecordSize = 44;
constexpr std::size_t kContactMapSize = kContactCount / 8;
constexpr std::size_t kStatusRecordSize = 40;
constexpr std::size_t kStatusMapSize = kStatusCount / 8;

// Symbol bytes of the codes on file.
constexpr int kCodeSymbols = 16;
constexpr int kContactCodeSymbols = 8;
constexpr int kStatusCodeSymbols = 3;
// UTF-16 units of a name on file.
constexpr std::size_t kNameUnits = 16;
// Dial digits of a dial-text sequence (10 BCD bytes).
constexpr int kDialDigits = 20;

// Sequence kinds.
constexpr std::uint8_t kKindSymbols = 0;
constexpr std::uint8_t kKindDial = 1;
// The largest code count (codes in use - 1) of a decode definition.
constexpr std::uint8_t kMaxDecodeCodeCount = 2;
// Telegram numbers an acknowledgement can name; a larger byte is a free record.
constexpr std::uint8_t kMaxAckTelegram = 128;
constexpr std::uint8_t kInUse = 0;
constexpr std::uint8_t kFreeMark = 1;

constexpr std::uint16_t kDefaultUserTones[16] = {815,  882,  954,  1032, 1117, 1209, 1308, 1415,
                                                 1531, 1657, 1939, 2270, 2098, 2457, 1792, 2750};

template <class T>
void FillFree(T& table)
{
    std::memset(static_cast<void*>(&table), 0xFF, sizeof table);
}

// A narrow text field: all 0, then at most N - 1 characters of text.
template <std::size_t N>
void SetNarrowField(char (&field)[N], std::string_view text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

template <std::size_t N>
std::string NarrowFieldText(const char (&field)[N])
{
    const char* end = std::find(field, field + N, '\0');
    return std::string(field, end);
}

// The symbol bytes of a code text: count bytes, 0xFF after the last symbol;
// all 0xFF for a text with a character that is no symbol.
template <std::size_t N>
void CodeToBytes(const char (&field)[N], std::uint8_t* bytes, int count)
{
    std::string text = NarrowFieldText(field);
    CToneCodes::ConvertSignalCode(bytes, true, 0, text, count);
}

// The code text of up to count symbol bytes (ending at the first byte that
// is no symbol), kept to the whole symbols that fit the field.
template <std::size_t N>
void CodeFromBytes(char (&field)[N], const std::uint8_t* bytes, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::uint8_t byte = bytes[i];
        std::string symbol;
        if (CToneCodes::ConvertSignalCode(&byte, false, 0, symbol, 1) != 1)
            break;
        if (text.size() + symbol.size() > N - 1)
            break;
        text += symbol;
    }
    SetNarrowField(field, text);
}

bool ContactInUse(const FIVE_TONE_CONTACT_DATA& contact)
{
    return contact.number >= 1 && contact.number <= kContactCount;
}

// ---- Record layouts ----

RECORD_LAYOUT(kFiveToneTelegramLayout, FIVE_TONE_TELEGRAM_DATA, kTelegramRecordSize,
              RL_NUM(0, 1, sequence1),
              RL_NUM(1, 1, sequence2),
              RL_NUM(2, 1, sequence3),
              RL_NUM(3, 1, timeValue),
              RL_BITS(4, 0, 2, listChoice), RL_BITS(4, 2, 1, optionFlag), RL_FILL_BITS(4, 3, 5, 0x1F),
              RL_NUM(5, 1, extraChoice),
              RL_NUM(6, 1, dtmfSystem),
              RL_FILL(7, 1, 0xFF));

// Option 1 is held twice: in byte 3 and in bit 0 of byte 4 (the writer sets
// the bit from the byte; the reader takes the byte).
struct AUTO_ACK_FILE_DATA
{
    FIVE_TONE_AUTO_ACK_DATA ack;
    std::uint8_t option1Bit;
};
RECORD_LAYOUT(kFiveToneAutoAckLayout, AUTO_ACK_FILE_DATA, kAutoAckRecordSize,
              RL_NUM(0, 1, ack.telegram),
              RL_NUM(1, 1, ack.timeSetting),
              RL_NUM(2, 1, ack.channel),
              RL_NUM(3, 1, ack.option1),
              RL_BITS(4, 0, 1, option1Bit), RL_BITS(4, 1, 1, ack.option2), RL_BITS(4, 2, 1, ack.option3),
              RL_FILL_BITS(4, 3, 5, 0x1F),
              RL_FILL(5, 3, 0xFF));

RECORD_LAYOUT(kFiveToneSystemLayout, FIVE_TONE_SYSTEM_DATA, kSystemRecordSize,
              RL_NUM(0, 1, standard),
              RL_BITS(1, 0, 4, repeatTone), RL_BITS(1, 4, 4, groupTone),
              RL_BITS(2, 0, 1, tone1TimesEnabled), RL_BITS(2, 1, 1, tone2TimesEnabled), RL_FILL_BITS(2, 2, 6, 0x3F),
              RL_FILL(3, 1, 0xFF),
              RL_NUM(4, 2, tone1TimeMin),
              RL_NUM(6, 2, tone1TimeMax),
              RL_NUM(8, 2, tone1Frequency),
              RL_NUM(10, 2, tone1Length),
              RL_NUM(12, 2, tone2TimeMin),
              RL_NUM(14, 2, tone2TimeMax),
              RL_NUM(16, 2, tone2Frequency),
              RL_NUM(18, 2, tone2Length),
              RL_NUM(20, 1, number),
              RL_FILL(21, 3, 0xFF));

RECORD_LAYOUT(kUserFiveToneSystemLayout, USER_FIVE_TONE_SYSTEM_DATA, kUserSystemRecordSize,
              RL_NUM(0, 2, timing1),
              RL_NUM(2, 2, timing2),
              RL_NUM(4, 2, timing3),
              RL_FILL(6, 2, 0xFF),
              RL_NUMS(8, 2, toneFrequency));

// The records that carry signalling codes, with their code bytes (and
// flag maps) as the file holds them; the texts are converted beside.
struct ENCODE_SEQ_FILE_DATA
{
    FIVE_TONE_ENCODE_SEQ_DATA seq;
    std::uint8_t head[16];   // 16 symbol bytes, or the dial length and its BCD digits
};
struct DECODE_DEF_FILE_DATA
{
    FIVE_TONE_DECODE_DEF_DATA def;
    std::uint8_t codes[3][kCodeSymbols];
    std::uint16_t maps[3];
};
struct CONTACT_FILE_DATA
{
    FIVE_TONE_CONTACT_DATA contact;
    std::uint8_t code[kContactCodeSymbols];
};
struct STATUS_FILE_DATA
{
    FIVE_TONE_STATUS_DATA status;
    std::uint8_t code[kStatusCodeSymbols];
};

RECORD_LAYOUT(kFiveToneEncodeSeqLayout, ENCODE_SEQ_FILE_DATA, kEncodeSeqRecordSize,
              RL_BYTES(0, head),
              RL_NUM(16, 1, seq.system),
              RL_NUM(17, 1, seq.time1),
              RL_NUM(18, 1, seq.time2),
              RL_FILL(19, 1, 0xFE));

#define DECODE_OPTION(byte, bit, k) RL_BITS(byte, bit, 1, def.option[k])
RECORD_LAYOUT(kFiveToneDecodeLayout, DECODE_DEF_FILE_DATA, kDecodeRecordSize,
              RL_NUM(0, 1, def.listChoice1),
              RL_BITS(1, 0, 2, def.codeCount),
              DECODE_OPTION(1, 2, 0), DECODE_OPTION(1, 3, 1), DECODE_OPTION(1, 4, 2), DECODE_OPTION(1, 5, 3),
              DECODE_OPTION(1, 6, 4), DECODE_OPTION(1, 7, 5),
              DECODE_OPTION(2, 0, 6), DECODE_OPTION(2, 1, 7), DECODE_OPTION(2, 2, 8), RL_FILL_BITS(2, 3, 5, 0x1F),
              RL_NUM(3, 1, def.timeChoice),
              RL_NUM(4, 1, def.autoAck1),
              RL_NUM(5, 1, def.autoAck2),
              RL_NUM(6, 1, def.numberChoice),
              RL_NUM(7, 1, def.listChoice2),
              RL_NUM(8, 1, def.system),
              RL_FILL(9, 3, 0xFF),
              RL_BYTES(12, codes),
              RL_NUMS(60, 2, maps),
              RL_FILL(66, 2, 0xFF));
#undef DECODE_OPTION

RECORD_LAYOUT(kFiveToneContactLayout, CONTACT_FILE_DATA, kContactRecordSize,
              RL_TEXT(0, kNameUnits, contact.name),
              RL_BYTES(32, code),
              RL_NUM(40, 1, contact.telegram),
              RL_FILL(41, 1, 0xFF),
              RL_NUM(42, 2, contact.number));

RECORD_LAYOUT(kFiveToneStatusLayout, STATUS_FILE_DATA, kStatusRecordSize,
              RL_TEXT(0, kNameUnits, status.name),
              RL_BYTES(32, code),
              RL_NUM(35, 1, status.number),
              RL_FILL(36, 4, 0xFF));

// A name as the radio keeps it: the text up to its end mark, the end mark
// and 0xFFFF units after it.
template <std::size_t N>
void NormalName(char16_t (&name)[N])
{
    digital_lists::SetTextField(name, CBaseUtil::WideFieldToString(name, static_cast<int>(sizeof name)));
}

constexpr const record_layout::Layout* kLayouts[] = {
    &kFiveToneTelegramLayout, &kFiveToneAutoAckLayout,   &kFiveToneSystemLayout, &kUserFiveToneSystemLayout,
    &kFiveToneEncodeSeqLayout, &kFiveToneDecodeLayout, &kFiveToneContactLayout, &kFiveToneStatusLayout};

// ---- The tables' records ----

// The codec of each table (record_layout::TABLE_CODEC_DATA): which entries
// are in use, the file record an entry makes and the entry a record gives.
// A record free on file reads as an entry all 0xFF with its free mark (the
// acknowledgements: all 0xFF).
template <class T>
bool MarkedInUse(const T& entry)
{
    return entry.unusedFlag == kInUse;
}

template <class T>
void MarkFree(T& entry)
{
    FillFree(entry);
    entry.unusedFlag = kFreeMark;
}

template <class T>
void Copied(const T& entry, std::size_t, T& file)
{
    file = entry;
}

template <class T>
void InUseCopy(const T& file, T& entry)
{
    entry = file;
    entry.unusedFlag = kInUse;
}

void SequenceToFile(const FIVE_TONE_ENCODE_SEQ_DATA& seq, std::size_t, ENCODE_SEQ_FILE_DATA& f)
{
    f.seq = seq;
    std::memset(f.head, 0xFF, sizeof f.head);
    if (seq.kind == kKindDial) {
        std::string dial = NarrowFieldText(seq.reservedText);
        dial.resize(std::min<std::size_t>({dial.size(), seq.reservedLength, sizeof seq.reservedText}));
        f.head[0] = static_cast<std::uint8_t>(dial.size());
        CToneCodes::DialStringToBcd(dial, f.head + 1, kDialDigits);
    } else {
        CodeToBytes(seq.digits, f.head, kCodeSymbols);
    }
}

void SequenceFromFile(const ENCODE_SEQ_FILE_DATA& f, FIVE_TONE_ENCODE_SEQ_DATA& seq)
{
    seq = f.seq;
    CodeFromBytes(seq.digits, f.head, kCodeSymbols);
    std::memset(seq.reservedText, 0, sizeof seq.reservedText);
    seq.reservedLength = 0;
    seq.kind = kKindSymbols;
    seq.unusedFlag = kInUse;
}

void DecodeToFile(const FIVE_TONE_DECODE_DEF_DATA& def, std::size_t, DECODE_DEF_FILE_DATA& f)
{
    f.def = def;
    for (int c = 0; c < 3; ++c) {
        CodeToBytes(def.code[c], f.codes[c], kCodeSymbols);
        std::uint16_t map = 0;
        for (int k = 0; k < 16; ++k)
            if (def.positionFlags[c][k] & 1)
                map = static_cast<std::uint16_t>(map | (1u << k));
        f.maps[c] = map;
    }
}

void DecodeFromFile(const DECODE_DEF_FILE_DATA& f, FIVE_TONE_DECODE_DEF_DATA& def)
{
    def = f.def;
    def.codeCount = std::min(def.codeCount, kMaxDecodeCodeCount);
    for (int c = 0; c < 3; ++c) {
        CodeFromBytes(def.code[c], f.codes[c], kCodeSymbols);
        for (int k = 0; k < 16; ++k)
            def.positionFlags[c][k] = static_cast<std::uint8_t>((f.maps[c] >> k) & 1);
    }
    def.unusedFlag = kInUse;
}

void AutoAckToFile(const FIVE_TONE_AUTO_ACK_DATA& ack, std::size_t, AUTO_ACK_FILE_DATA& f)
{
    f.ack = ack;
    f.option1Bit = ack.option1;
}

void AutoAckFromFile(const AUTO_ACK_FILE_DATA& f, FIVE_TONE_AUTO_ACK_DATA& ack)
{
    InUseCopy(f.ack, ack);
}

// A list's records carry their own number, which selects their slot.
void SystemToFile(const FIVE_TONE_SYSTEM_DATA& system, std::size_t index, FIVE_TONE_SYSTEM_DATA& f)
{
    f = system;
    f.number = static_cast<std::uint8_t>(index + 1);
}

bool ContactInUseEntry(const FIVE_TONE_CONTACT_DATA& contact)
{
    return ContactInUse(contact);
}

void ContactToFile(const FIVE_TONE_CONTACT_DATA& contact, std::size_t index, CONTACT_FILE_DATA& f)
{
    f.contact = contact;
    NormalName(f.contact.name);
    f.contact.number = static_cast<std::uint16_t>(index + 1);
    CodeToBytes(contact.code, f.code, kContactCodeSymbols);
}

void ContactFromFile(const CONTACT_FILE_DATA& f, FIVE_TONE_CONTACT_DATA& contact)
{
    contact = f.contact;
    CodeFromBytes(contact.code, f.code, kContactCodeSymbols);
}

void StatusToFile(const FIVE_TONE_STATUS_DATA& status, std::size_t index, STATUS_FILE_DATA& f)
{
    f.status = status;
    NormalName(f.status.name);
    f.status.number = static_cast<std::uint8_t>(index + 1);
    CodeToBytes(status.code, f.code, kStatusCodeSymbols);
}

void StatusFromFile(const STATUS_FILE_DATA& f, FIVE_TONE_STATUS_DATA& status)
{
    status = f.status;
    CodeFromBytes(status.code, f.code, kStatusCodeSymbols);
    status.unusedFlag = kInUse;
}

using record_layout::TABLE_CODEC_DATA;

// Blocks: the byte that marks a free record (the system of a sequence and a
// definition, the first sequence of a telegram, the telegram of an
// acknowledgement, which names telegrams 1..128 only).
const TABLE_CODEC_DATA<FIVE_TONE_ENCODE_SEQ_DATA, ENCODE_SEQ_FILE_DATA> kSequenceCodec{
    &kFiveToneEncodeSeqLayout, MarkedInUse, SequenceToFile, SequenceFromFile, 16, 0xFE, MarkFree, nullptr};
const TABLE_CODEC_DATA<FIVE_TONE_TELEGRAM_DATA, FIVE_TONE_TELEGRAM_DATA> kTelegramCodec{
    &kFiveToneTelegramLayout, MarkedInUse, Copied, InUseCopy, 0, 0xFE, MarkFree, nullptr};
const TABLE_CODEC_DATA<FIVE_TONE_DECODE_DEF_DATA, DECODE_DEF_FILE_DATA> kDecodeCodec{
    &kFiveToneDecodeLayout, MarkedInUse, DecodeToFile, DecodeFromFile, 8, 0xFE, MarkFree, nullptr};
const TABLE_CODEC_DATA<FIVE_TONE_AUTO_ACK_DATA, AUTO_ACK_FILE_DATA> kAutoAckCodec{
    &kFiveToneAutoAckLayout, MarkedInUse, AutoAckToFile, AutoAckFromFile, 0, kMaxAckTelegram, FillFree, nullptr};
// Lists: the number each record carries.
const TABLE_CODEC_DATA<FIVE_TONE_SYSTEM_DATA, FIVE_TONE_SYSTEM_DATA> kSystemCodec{
    &kFiveToneSystemLayout, MarkedInUse, SystemToFile, InUseCopy, 0, 0xFE, nullptr,
    [](const FIVE_TONE_SYSTEM_DATA& f) { return static_cast<int>(f.number); }};
const TABLE_CODEC_DATA<FIVE_TONE_CONTACT_DATA, CONTACT_FILE_DATA> kContactCodec{
    &kFiveToneContactLayout, ContactInUseEntry, ContactToFile, ContactFromFile, 0, 0xFE, nullptr,
    [](const CONTACT_FILE_DATA& f) { return static_cast<int>(f.contact.number); }};
const TABLE_CODEC_DATA<FIVE_TONE_STATUS_DATA, STATUS_FILE_DATA> kStatusCodec{
    &kFiveToneStatusLayout, MarkedInUse, StatusToFile, StatusFromFile, 0, 0xFE, nullptr,
    [](const STATUS_FILE_DATA& f) { return static_cast<int>(f.status.number); }};

void SetDefaultUserSystem(USER_FIVE_TONE_SYSTEM_DATA& system)
{
    system.timing1 = 7;
    system.timing2 = 1;
    system.timing3 = 12;
    std::copy(std::begin(kDefaultUserTones), std::end(kDefaultUserTones), system.toneFrequency);
}

// Reads a block table: a missing node gives the section's defaults, a short
// one fails.
template <class Entry, class File, std::size_t N, class SetDefaults>
bool ReadBlockInto(CTreeFile* file, const char* path, const TABLE_CODEC_DATA<Entry, File>& codec, Entry (&table)[N],
                   SetDefaults setDefaults)
{
    switch (record_layout::ReadTableBlock(file, path, codec, table)) {
    case section_bytes::ItemRead::Missing:
        setDefaults();
        return true;
    case section_bytes::ItemRead::Short:
        return false;
    case section_bytes::ItemRead::Complete:
        break;
    }
    return true;
}

// Writes the in-use bitmap of a list: bit k mod 8 of byte k / 8 for slot k.
template <class Entry, class File, std::size_t N>
bool WriteUseMap(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const TABLE_CODEC_DATA<Entry, File>& codec,
                 const Entry (&table)[N])
{
    std::uint8_t map[N / 8];
    record_layout::InUseBitmap(table, N, codec.inUse, map, sizeof map);
    return section_bytes::WriteDataNode(file, parent, id, map, sizeof map);
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::FiveToneLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Encode sequences /6/1

void NewFiveToneSequence(FIVE_TONE_ENCODE_SEQ_DATA& seq, int system)
{
    FillFree(seq);
    SetNarrowField(seq.digits, "12345");
    SetNarrowField(seq.reservedText, "");
    seq.reservedLength = 0;
    seq.system = static_cast<std::uint8_t>(system);
    seq.time1 = 14;
    seq.time2 = 0;
    seq.kind = kKindSymbols;
    seq.unusedFlag = kInUse;
}

void CMachineData::SetDefaultFiveToneEncodeSeqs()
{
    FillFree(m_FiveToneEncodeSeqs);
    NewFiveToneSequence(m_FiveToneEncodeSeqs[0], 0);
}

bool CMachineData::WriteFiveToneEncodeSeqs(std::uint32_t parent)
{
    return record_layout::WriteTableBlock(m_pFile, parent, kEncodeSeqsId, kSequenceCodec, m_FiveToneEncodeSeqs);
}

bool CMachineData::ReadFiveToneEncodeSeqs()
{
    return ReadBlockInto(m_pFile, kEncodeSeqsPath, kSequenceCodec, m_FiveToneEncodeSeqs,
                         [this] { SetDefaultFiveToneEncodeSeqs(); });
}

// ---------------------------------------------------------------------------
// Telegrams /6/2

void NewFiveToneTelegram(FIVE_TONE_TELEGRAM_DATA& telegram, int sequence, int dtmfSystem)
{
    telegram = FIVE_TONE_TELEGRAM_DATA{static_cast<std::uint8_t>(sequence), 0, 0, 10, 0, 0, 0,
                                       static_cast<std::uint8_t>(dtmfSystem), kInUse};
}

void CMachineData::SetDefaultFiveToneTelegrams()
{
    FillFree(m_FiveToneTelegrams);
    NewFiveToneTelegram(m_FiveToneTelegrams[0], 1, 1);
}

bool CMachineData::WriteFiveToneTelegrams(std::uint32_t parent)
{
    return record_layout::WriteTableBlock(m_pFile, parent, kTelegramsId, kTelegramCodec, m_FiveToneTelegrams);
}

bool CMachineData::ReadFiveToneTelegrams()
{
    return ReadBlockInto(m_pFile, kTelegramsPath, kTelegramCodec, m_FiveToneTelegrams,
                         [this] { SetDefaultFiveToneTelegrams(); });
}

// ---------------------------------------------------------------------------
// Decode definitions /6/3

void NewFiveToneDecode(FIVE_TONE_DECODE_DEF_DATA& def, int system)
{
    FillFree(def);
    def.listChoice1 = 0;
    def.codeCount = 0;
    std::fill(std::begin(def.option), std::end(def.option), std::uint8_t{1});
    def.timeChoice = 0;
    def.autoAck1 = 0;
    def.autoAck2 = 0;
    def.numberChoice = 0;
    def.listChoice2 = 0;
    def.system = static_cast<std::uint8_t>(system);
    SetNarrowField(def.code[0], "12345");
    SetNarrowField(def.code[1], "");
    SetNarrowField(def.code[2], "");
    std::memset(def.positionFlags, 0, sizeof def.positionFlags);
    def.unusedFlag = kInUse;
}

void CMachineData::SetDefaultFiveToneDecode()
{
    FillFree(m_FiveToneDecode);
    NewFiveToneDecode(m_FiveToneDecode[0], 0);
}

bool CMachineData::WriteFiveToneDecode(std::uint32_t parent)
{
    return record_layout::WriteTableBlock(m_pFile, parent, kDecodeId, kDecodeCodec, m_FiveToneDecode);
}

bool CMachineData::ReadFiveToneDecode()
{
    return ReadBlockInto(m_pFile, kDecodePath, kDecodeCodec, m_FiveToneDecode, [this] { SetDefaultFiveToneDecode(); });
}

// ---------------------------------------------------------------------------
// Auto-acknowledge /6/4

void NewFiveToneAutoAck(FIVE_TONE_AUTO_ACK_DATA& ack, int telegram)
{
    ack = FIVE_TONE_AUTO_ACK_DATA{static_cast<std::uint8_t>(telegram), 0, 0, 0, 1, 1, kInUse};
}

void CMachineData::SetDefaultFiveToneAutoAck()
{
    FillFree(m_FiveToneAutoAck);
    NewFiveToneAutoAck(m_FiveToneAutoAck[0], 1);
}

bool CMachineData::WriteFiveToneAutoAck(std::uint32_t parent)
{
    return record_layout::WriteTableBlock(m_pFile, parent, kAutoAckId, kAutoAckCodec, m_FiveToneAutoAck);
}

bool CMachineData::ReadFiveToneAutoAck()
{
    return ReadBlockInto(m_pFile, kAutoAckPath, kAutoAckCodec, m_FiveToneAutoAck, [this] { SetDefaultFiveToneAutoAck(); });
}

// ---------------------------------------------------------------------------
// Systems /6/5

void NewFiveToneSystem(FIVE_TONE_SYSTEM_DATA& system, int index)
{
    FillFree(system);
    system.standard = 0;
    system.repeatTone = 14;
    system.groupTone = 10;
    system.tone1TimesEnabled = 0;
    system.tone2TimesEnabled = 0;
    system.reserved = 0xFF;
    system.tone1TimeMin = system.tone2TimeMin = 1;
    system.tone1TimeMax = system.tone2TimeMax = 12;
    system.tone1Frequency = system.tone2Frequency = 2700;
    system.tone1Length = system.tone2Length = 10;
    system.number = static_cast<std::uint8_t>(index + 1);
    system.unusedFlag = kInUse;
}

void CMachineData::SetDefaultFiveToneSystems()
{
    FillFree(m_FiveToneSystems);
    NewFiveToneSystem(m_FiveToneSystems[0], 0);
}

bool CMachineData::WriteFiveToneSystems(std::uint32_t parent)
{
    return record_layout::WriteTableChildren(m_pFile, parent, kSystemsId, kSystemCodec, m_FiveToneSystems);
}

bool CMachineData::ReadFiveToneSystems()
{
    using record_layout::TableRead;
    switch (record_layout::ReadTableChildren(m_pFile, kSystemsPath, kSystemCodec, m_FiveToneSystems,
                                             [this] { FillFree(m_FiveToneSystems); })) {
    case TableRead::Missing:
        SetDefaultFiveToneSystems();
        return true;
    case TableRead::Loaded:
        return true;
    case TableRead::Empty:  // a system list always holds one system at least
    case TableRead::Failed:
        return false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// User-defined systems /6/6

void CMachineData::SetDefaultUserFiveToneSystems()
{
    for (USER_FIVE_TONE_SYSTEM_DATA& system : m_UserFiveToneSystems)
        SetDefaultUserSystem(system);
}

bool CMachineData::WriteUserFiveToneSystems(std::uint32_t parent)
{
    const std::uint32_t group = section_bytes::CreateGroupNode(m_pFile, parent, kUserSystemsId,
                                                               static_cast<std::uint16_t>(kUserSystemCount));
    if (group == 0)
        return false;
    for (std::size_t k = 0; k < kUserSystemCount; ++k)
        if (!record_layout::WriteItem(m_pFile, group, static_cast<std::uint16_t>(k + 1), kUserFiveToneSystemLayout,
                                      m_UserFiveToneSystems[k]))
            return false;
    return true;
}

bool CMachineData::ReadUserFiveToneSystems()
{
    std::uint8_t first[kUserSystemRecordSize];
    switch (section_bytes::ReadItem(m_pFile, kUserSystem1Path, first, sizeof first)) {
    case section_bytes::ItemRead::Missing:
        SetDefaultUserFiveToneSystems();
        return true;
    case section_bytes::ItemRead::Short:
        return false;
    case section_bytes::ItemRead::Complete:
        break;
    }
    std::uint8_t second[kUserSystemRecordSize];
    switch (section_bytes::ReadItem(m_pFile, kUserSystem2Path, second, sizeof second)) {
    case section_bytes::ItemRead::Missing:
        // Without the second system the pair is not taken from the file.
        SetDefaultUserFiveToneSystems();
        return true;
    case section_bytes::ItemRead::Short:
        return false;
    case section_bytes::ItemRead::Complete:
        break;
    }
    record_layout::Decode(kUserFiveToneSystemLayout, first, m_UserFiveToneSystems[0]);
    record_layout::Decode(kUserFiveToneSystemLayout, second, m_UserFiveToneSystems[1]);
    return true;
}

// ---------------------------------------------------------------------------
// Contacts /6/7, /6/8 and their display index /23/5

void NewFiveToneContact(FIVE_TONE_CONTACT_DATA& contact, int number)
{
    std::memset(&contact, 0xFF, sizeof contact);
    const std::string digits = std::to_string(number);
    digital_lists::SetTextField(contact.name, u"Contact " + std::u16string(digits.begin(), digits.end()));
    SetNarrowField(contact.code, "12345");
    contact.telegram = 1;
    contact.number = static_cast<std::uint16_t>(number);
}

void CMachineData::SetDefaultFiveToneContacts()
{
    FillFree(m_FiveToneContacts);
    FillFree(m_FiveToneContactIndex);
    NewFiveToneContact(m_FiveToneContacts[0], 1);
    m_FiveToneContactIndex[0] = 1;
}

bool CMachineData::WriteFiveToneContacts(std::uint32_t parent)
{
    return record_layout::WriteTableChildren(m_pFile, parent, kContactsId, kContactCodec, m_FiveToneContacts)
        && WriteUseMap(m_pFile, parent, kContactMapId, kContactCodec, m_FiveToneContacts);
}

bool CMachineData::ReadFiveToneContacts()
{
    using record_layout::TableRead;
    switch (record_layout::ReadTableChildren(m_pFile, kContactsPath, kContactCodec, m_FiveToneContacts,
                                             [this] { FillFree(m_FiveToneContacts); })) {
    case TableRead::Missing:
    case TableRead::Empty:
        SetDefaultFiveToneContacts();
        return true;
    case TableRead::Failed:
        return false;
    case TableRead::Loaded:
        break;
    }
    digital_lists::RepairDisplayIndex(
        m_FiveToneContactIndex, kContactCount,
        [this](std::size_t k) { return ContactInUse(m_FiveToneContacts[k]); }, g_nFileFormatVersion);
    return true;
}

// ---------------------------------------------------------------------------
// Status messages /6/9, /6/10

void NewFiveToneStatus(FIVE_TONE_STATUS_DATA& status, int index)
{
    FillFree(status);
    status.unusedFlag = kInUse;
    const std::string digits = std::to_string(index + 1);
    digital_lists::SetTextField(status.name, u"Status " + std::u16string(digits.begin(), digits.end()));
    SetNarrowField(status.code, "123");
    status.number = static_cast<std::uint8_t>(index + 1);
}

void CMachineData::SetDefaultFiveToneStatus()
{
    FillFree(m_FiveToneStatus);
    NewFiveToneStatus(m_FiveToneStatus[0], 0);
}

bool CMachineData::WriteFiveToneStatus(std::uint32_t parent)
{
    return record_layout::WriteTableChildren(m_pFile, parent, kStatusId, kStatusCodec, m_FiveToneStatus)
        && WriteUseMap(m_pFile, parent, kStatusMapId, kStatusCodec, m_FiveToneStatus);
}

bool CMachineData::ReadFiveToneStatus()
{
    using record_layout::TableRead;
    switch (record_layout::ReadTableChildren(m_pFile, kStatusPath, kStatusCodec, m_FiveToneStatus,
                                             [this] { FillFree(m_FiveToneStatus); })) {
    case TableRead::Missing:
    case TableRead::Empty:
        SetDefaultFiveToneStatus();
        return true;
    case TableRead::Failed:
        return false;
    case TableRead::Loaded:
        break;
    }
    return true;
}
