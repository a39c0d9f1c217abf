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
using digital_lists::GetU16;
using digital_lists::PutU16;
using digital_lists::WithBits;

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
constexpr std::size_t kSystemCount = 8;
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

// Reads a whole block node into block (sized to the node's layout).
section_bytes::ItemRead ReadBlock(CTreeFile* file, const char* path, std::vector<std::uint8_t>& block)
{
    return section_bytes::ReadItem(file, path, block.data(), block.size());
}

bool ReadRecord(CTreeFile* file, std::uint32_t node, std::uint8_t* data, std::size_t size)
{
    return TreeFileReadNodeData(file, node, data, size) == static_cast<std::int64_t>(size);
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
RECORD_LAYOUT(kFiveToneAutoAckLayout, FIVE_TONE_AUTO_ACK_DATA, kAutoAckRecordSize,
              RL_NUM(0, 1, telegram),
              RL_NUM(1, 1, timeSetting),
              RL_NUM(2, 1, channel),
              RL_NUM(3, 1, option1),
              RL_FILL_BITS(4, 0, 1, 1), RL_BITS(4, 1, 1, option2), RL_BITS(4, 2, 1, option3),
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

// ---- File records ----

void EncodeSeqToRecord(const FIVE_TONE_ENCODE_SEQ_DATA& seq, std::uint8_t* record)
{
    std::memset(record, 0xFF, kEncodeSeqRecordSize);
    if (seq.unusedFlag != kInUse)
        return;
    ENCODE_SEQ_FILE_DATA f;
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
    record_layout::Encode(kFiveToneEncodeSeqLayout, f, record);
}

void EncodeSeqFromRecord(FIVE_TONE_ENCODE_SEQ_DATA& seq, const std::uint8_t* record)
{
    FillFree(seq);
    if (record[16] == 0xFF) {
        seq.unusedFlag = kFreeMark;
        return;
    }
    ENCODE_SEQ_FILE_DATA f;
    f.seq = seq;
    record_layout::Decode(kFiveToneEncodeSeqLayout, record, f);
    seq = f.seq;
    CodeFromBytes(seq.digits, f.head, kCodeSymbols);
    std::memset(seq.reservedText, 0, sizeof seq.reservedText);
    seq.reservedLength = 0;
    seq.kind = kKindSymbols;
    seq.unusedFlag = kInUse;
}

void TelegramToRecord(const FIVE_TONE_TELEGRAM_DATA& telegram, std::uint8_t* record)
{
    std::memset(record, 0xFF, kTelegramRecordSize);
    if (telegram.unusedFlag == kInUse)
        record_layout::Encode(kFiveToneTelegramLayout, telegram, record);
}

void TelegramFromRecord(FIVE_TONE_TELEGRAM_DATA& telegram, const std::uint8_t* record)
{
    FillFree(telegram);
    if (record[0] == 0xFF) {
        telegram.unusedFlag = kFreeMark;
        return;
    }
    record_layout::Decode(kFiveToneTelegramLayout, record, telegram);
    telegram.unusedFlag = kInUse;
}

void DecodeToRecord(const FIVE_TONE_DECODE_DEF_DATA& def, std::uint8_t* record)
{
    std::memset(record, 0xFF, kDecodeRecordSize);
    if (def.unusedFlag != kInUse)
        return;
    DECODE_DEF_FILE_DATA f;
    f.def = def;
    for (int c = 0; c < 3; ++c) {
        CodeToBytes(def.code[c], f.codes[c], kCodeSymbols);
        std::uint16_t map = 0;
        for (int k = 0; k < 16; ++k)
            if (def.positionFlags[c][k] & 1)
                map = static_cast<std::uint16_t>(map | (1u << k));
        f.maps[c] = map;
    }
    record_layout::Encode(kFiveToneDecodeLayout, f, record);
}

void DecodeFromRecord(FIVE_TONE_DECODE_DEF_DATA& def, const std::uint8_t* record)
{
    FillFree(def);
    if (record[8] == 0xFF) {
        def.unusedFlag = kFreeMark;
        return;
    }
    DECODE_DEF_FILE_DATA f;
    f.def = def;
    record_layout::Decode(kFiveToneDecodeLayout, record, f);
    def = f.def;
    def.codeCount = std::min(def.codeCount, kMaxDecodeCodeCount);
    for (int c = 0; c < 3; ++c) {
        CodeFromBytes(def.code[c], f.codes[c], kCodeSymbols);
        for (int k = 0; k < 16; ++k)
            def.positionFlags[c][k] = static_cast<std::uint8_t>((f.maps[c] >> k) & 1);
    }
    def.unusedFlag = kInUse;
}

void AutoAckToRecord(const FIVE_TONE_AUTO_ACK_DATA& ack, std::uint8_t* record)
{
    std::memset(record, 0xFF, kAutoAckRecordSize);
    if (ack.unusedFlag != kInUse)
        return;
    record_layout::Encode(kFiveToneAutoAckLayout, ack, record);
    record[4] = byte_order::WithBits(record[4], 0, 1, ack.option1);
}

// The acknowledgement stays all free for a record that is free on file.
void AutoAckFromRecord(FIVE_TONE_AUTO_ACK_DATA& ack, const std::uint8_t* record)
{
    FillFree(ack);
    if (record[0] > kMaxAckTelegram)
        return;
    record_layout::Decode(kFiveToneAutoAckLayout, record, ack);
    ack.unusedFlag = kInUse;
}

void SystemToRecord(const FIVE_TONE_SYSTEM_DATA& system, std::uint8_t number, std::uint8_t* record)
{
    FIVE_TONE_SYSTEM_DATA numbered = system;
    numbered.number = number;
    record_layout::Encode(kFiveToneSystemLayout, numbered, record);
}

void SystemFromRecord(FIVE_TONE_SYSTEM_DATA& system, const std::uint8_t* record)
{
    FillFree(system);
    record_layout::Decode(kFiveToneSystemLayout, record, system);
    system.unusedFlag = kInUse;
}

void SetDefaultUserSystem(USER_FIVE_TONE_SYSTEM_DATA& system)
{
    system.timing1 = 7;
    system.timing2 = 1;
    system.timing3 = 12;
    std::copy(std::begin(kDefaultUserTones), std::end(kDefaultUserTones), system.toneFrequency);
}

void ContactToRecord(const FIVE_TONE_CONTACT_DATA& contact, std::uint16_t number, std::uint8_t* record)
{
    CONTACT_FILE_DATA f;
    f.contact = contact;
    NormalName(f.contact.name);
    f.contact.number = number;
    CodeToBytes(contact.code, f.code, kContactCodeSymbols);
    record_layout::Encode(kFiveToneContactLayout, f, record);
}

void ContactFromRecord(FIVE_TONE_CONTACT_DATA& contact, const std::uint8_t* record)
{
    FillFree(contact);
    CONTACT_FILE_DATA f;
    f.contact = contact;
    record_layout::Decode(kFiveToneContactLayout, record, f);
    contact = f.contact;
    CodeFromBytes(contact.code, f.code, kContactCodeSymbols);
}

void StatusToRecord(const FIVE_TONE_STATUS_DATA& status, std::uint8_t number, std::uint8_t* record)
{
    STATUS_FILE_DATA f;
    f.status = status;
    NormalName(f.status.name);
    f.status.number = number;
    CodeToBytes(status.code, f.code, kStatusCodeSymbols);
    record_layout::Encode(kFiveToneStatusLayout, f, record);
}

void StatusFromRecord(FIVE_TONE_STATUS_DATA& status, const std::uint8_t* record)
{
    FillFree(status);
    STATUS_FILE_DATA f;
    f.status = status;
    record_layout::Decode(kFiveToneStatusLayout, record, f);
    status = f.status;
    CodeFromBytes(status.code, f.code, kStatusCodeSymbols);
    status.unusedFlag = kInUse;
}

// Writes a table as one block node of count records of recordSize bytes.
template <class T, std::size_t N, class ToRecord>
bool WriteBlock(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const T (&table)[N],
                std::size_t recordSize, ToRecord toRecord)
{
    std::vector<std::uint8_t> block(N * recordSize, 0xFF);
    for (std::size_t k = 0; k < N; ++k)
        toRecord(table[k], block.data() + k * recordSize);
    return section_bytes::WriteDataNode(file, parent, id, block.data(), block.size());
}

// Reads a fixed block of records into a table: a missing node gives the
// section's defaults, a short one fails, a complete one is decoded record by
// record.
template <typename T, std::size_t N, typename FromRecord, typename SetDefaults>
bool ReadBlockInto(CTreeFile* file, const char* path, T (&table)[N], std::size_t recordSize,
                   FromRecord fromRecord, SetDefaults setDefaults)
{
    std::vector<std::uint8_t> block(N * recordSize);
    switch (ReadBlock(file, path, block)) {
    case section_bytes::ItemRead::Missing:
        setDefaults();
        return true;
    case section_bytes::ItemRead::Short:
        return false;
    case section_bytes::ItemRead::Complete:
        break;
    }
    for (std::size_t k = 0; k < N; ++k)
        fromRecord(table[k], block.data() + k * recordSize);
    return true;
}

// Writes a list node with one child per used slot; record(slot, bytes)
// fills a child's record.
template <class IsUsed, class ToRecord>
bool WriteList(CTreeFile* file, std::uint32_t parent, std::uint16_t id, std::size_t capacity,
               std::size_t recordSize, IsUsed isUsed, ToRecord toRecord)
{
    std::size_t used = 0;
    for (std::size_t k = 0; k < capacity; ++k)
        if (isUsed(k))
            ++used;
    const std::uint32_t list =
        section_bytes::CreateGroupNode(file, parent, id, static_cast<std::uint16_t>(used));
    if (list == 0)
        return false;
    std::vector<std::uint8_t> record(recordSize);
    std::uint16_t childId = 0;
    for (std::size_t k = 0; k < capacity; ++k) {
        if (!isUsed(k))
            continue;
        toRecord(k, record.data());
        if (!section_bytes::WriteDataNode(file, list, ++childId, record.data(), record.size()))
            return false;
    }
    return true;
}

// Writes the in-use bitmap of a list: bit k mod 8 of byte k / 8 for slot k.
template <class IsUsed>
bool WriteUseMap(CTreeFile* file, std::uint32_t parent, std::uint16_t id, std::size_t capacity,
                 IsUsed isUsed)
{
    std::vector<std::uint8_t> map(capacity / 8, 0);
    for (std::size_t k = 0; k < capacity; ++k)
        if (isUsed(k))
            digital_lists::SetMapBit(map.data(), k);
    return section_bytes::WriteDataNode(file, parent, id, map.data(), map.size());
}

// The result of reading a list node's children.
enum class ListRead
{
    Missing,   // no list node
    Empty,     // a list node without a written child
    Loaded,    // every child read into its slot
    Failed,    // a short child or a number outside the table
};

// Reads at most capacity written children of the list at path; fromRecord
// takes a child's record and returns the 1-based slot number it names
// (anything outside 1..capacity fails the read). The table is cleared
// before the first record is stored.
template <class Clear, class FromRecord>
ListRead ReadList(CTreeFile* file, const char* path, std::size_t capacity, std::size_t recordSize,
                  Clear clear, FromRecord fromRecord)
{
    const std::uint32_t list = TreeFileFindNode(file, path);
    if (list == 0)
        return ListRead::Missing;
    std::uint32_t child = TreeFileFirstChild(file, list, kTreeStateWritten);
    if (child == 0)
        return ListRead::Empty;
    clear();
    std::vector<std::uint8_t> record(recordSize);
    for (std::size_t read = 0; child != 0 && read < capacity;
         ++read, child = TreeFileNextSibling(file, child, kTreeStateWritten)) {
        if (!ReadRecord(file, child, record.data(), record.size()))
            return ListRead::Failed;
        if (!fromRecord(record.data()))
            return ListRead::Failed;
    }
    return ListRead::Loaded;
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
    return WriteBlock(m_pFile, parent, kEncodeSeqsId, m_FiveToneEncodeSeqs, kEncodeSeqRecordSize,
                      EncodeSeqToRecord);
}

bool CMachineData::ReadFiveToneEncodeSeqs()
{
    return ReadBlockInto(m_pFile, kEncodeSeqsPath, m_FiveToneEncodeSeqs, kEncodeSeqRecordSize, EncodeSeqFromRecord,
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
    return WriteBlock(m_pFile, parent, kTelegramsId, m_FiveToneTelegrams, kTelegramRecordSize,
                      TelegramToRecord);
}

bool CMachineData::ReadFiveToneTelegrams()
{
    return ReadBlockInto(m_pFile, kTelegramsPath, m_FiveToneTelegrams, kTelegramRecordSize, TelegramFromRecord,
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
    return WriteBlock(m_pFile, parent, kDecodeId, m_FiveToneDecode, kDecodeRecordSize, DecodeToRecord);
}

bool CMachineData::ReadFiveToneDecode()
{
    return ReadBlockInto(m_pFile, kDecodePath, m_FiveToneDecode, kDecodeRecordSize, DecodeFromRecord,
                         [this] { SetDefaultFiveToneDecode(); });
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
    return WriteBlock(m_pFile, parent, kAutoAckId, m_FiveToneAutoAck, kAutoAckRecordSize, AutoAckToRecord);
}

bool CMachineData::ReadFiveToneAutoAck()
{
    return ReadBlockInto(m_pFile, kAutoAckPath, m_FiveToneAutoAck, kAutoAckRecordSize, AutoAckFromRecord,
                         [this] { SetDefaultFiveToneAutoAck(); });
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
    return WriteList(
        m_pFile, parent, kSystemsId, kSystemCount, kSystemRecordSize,
        [this](std::size_t k) { return m_FiveToneSystems[k].unusedFlag == kInUse; },
        [this](std::size_t k, std::uint8_t* record) {
            SystemToRecord(m_FiveToneSystems[k], static_cast<std::uint8_t>(k + 1), record);
        });
}

bool CMachineData::ReadFiveToneSystems()
{
    const ListRead result = ReadList(
        m_pFile, kSystemsPath, kSystemCount, kSystemRecordSize, [this] { FillFree(m_FiveToneSystems); },
        [this](const std::uint8_t* record) {
            const std::uint8_t number = record[20];
            if (number < 1 || number > kSystemCount)
                return false;
            SystemFromRecord(m_FiveToneSystems[number - 1], record);
            return true;
        });
    switch (result) {
    case ListRead::Missing:
        SetDefaultFiveToneSystems();
        return true;
    case ListRead::Loaded:
        return true;
    case ListRead::Empty:  // a system list always holds one system at least
    case ListRead::Failed:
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
    auto inUse = [this](std::size_t k) { return ContactInUse(m_FiveToneContacts[k]); };
    return WriteList(m_pFile, parent, kContactsId, kContactCount, kContactRecordSize, inUse,
                     [this](std::size_t k, std::uint8_t* record) {
                         ContactToRecord(m_FiveToneContacts[k], static_cast<std::uint16_t>(k + 1), record);
                     })
        && WriteUseMap(m_pFile, parent, kContactMapId, kContactCount, inUse);
}

bool CMachineData::ReadFiveToneContacts()
{
    const ListRead result = ReadList(
        m_pFile, kContactsPath, kContactCount, kContactRecordSize, [this] { FillFree(m_FiveToneContacts); },
        [this](const std::uint8_t* record) {
            const std::uint16_t number = GetU16(record + 42);
            if (number < 1 || number > kContactCount)
                return false;
            ContactFromRecord(m_FiveToneContacts[number - 1], record);
            return true;
        });
    switch (result) {
    case ListRead::Missing:
    case ListRead::Empty:
        SetDefaultFiveToneContacts();
        return true;
    case ListRead::Failed:
        return false;
    case ListRead::Loaded:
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
    auto inUse = [this](std::size_t k) { return m_FiveToneStatus[k].unusedFlag == kInUse; };
    return WriteList(m_pFile, parent, kStatusId, kStatusCount, kStatusRecordSize, inUse,
                     [this](std::size_t k, std::uint8_t* record) {
                         StatusToRecord(m_FiveToneStatus[k], static_cast<std::uint8_t>(k + 1), record);
                     })
        && WriteUseMap(m_pFile, parent, kStatusMapId, kStatusCount, inUse);
}

bool CMachineData::ReadFiveToneStatus()
{
    const ListRead result = ReadList(
        m_pFile, kStatusPath, kStatusCount, kStatusRecordSize, [this] { FillFree(m_FiveToneStatus); },
        [this](const std::uint8_t* record) {
            const std::uint8_t number = record[35];
            if (number < 1 || number > kStatusCount)
                return false;
            StatusFromRecord(m_FiveToneStatus[number - 1], record);
            return true;
        });
    switch (result) {
    case ListRead::Missing:
    case ListRead::Empty:
        SetDefaultFiveToneStatus();
        return true;
    case ListRead::Failed:
        return false;
    case ListRead::Loaded:
        break;
    }
    return true;
}
