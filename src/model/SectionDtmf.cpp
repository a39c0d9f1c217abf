// DTMF sections under node /17: the systems (/17/1), the call list (/17/2)
// with its in-use bitmap (/17/5) and the decode block (/17/3).
//
// Digits are held in memory as narrow text ("0".."9", "*", "#") beside a
// digit count; on file each digit is one code byte (0..9, 0xA0 '*', 0xA1 '#'),
// 0xFF after the last, and the count is stored beside the codes.
//
// Node /17/1: one 36-byte child per system in use, ids 1, 2, 3 ... in slot
// order (bytes and bits not listed are 1):
//    0  2  value1                 2  2  value2                4  2  value3
//    6  1  bits 0-1 choice1, 2-3 choice2, 4-6 choice3
//    7  1  value4
//    8  1  bit 0 flag1, bit 1 flag2 (always written 0), bits 2-3 PTT ID
//          mode, bit 4 flag3
//    9  1  code 1 length         10  1  code 2 length
//   11  5  digit choice and the four reserved digits
//   16  1  value5                17  1  bits 0-1 choice4      18  1  value6
//   19  8  code 1 as digit codes 27  8  code 2 as digit codes
//   35  1  system number
//
// Node /17/2: one 56-byte child per entry in use, ids 1, 2, 3 ...:
//    0  1  bits 0-3 system number, bit 4 = 1 (in use), bit 5 flag1
//    2  2  channel                4 16  digits as codes       20  1  count
//   22  2  entry number          24 32  name, the first 16 UTF-16 units
// Node /17/5: 64 bytes, bit k mod 8 of byte k / 8 set when slot k is in use.
//
// Node /17/3: 512 bytes, entry n in the 32 bytes at 32 (n - 1); an empty
// entry is all 0xFF, and a byte 9 above 8 marks an entry as empty:
//    0  1  count                  7  1  choice1 (mode)         9  1  alert tone
//   10  2  call entry            12  1  time1
//   13  1  bits 0-2 flags 1-3    16 16  digits as codes
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/Base.h"
#include "common/Globals.h"
#include "common/TextIdsShared.h"
#include "common/ToneCodes.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"

using namespace digital_lists;

namespace {

constexpr char kSystemsPath[] = "/17/1";
constexpr char kCallListPath[] = "/17/2";
constexpr char kDecodePath[] = "/17/3";

constexpr std::uint16_t kSystemsId = 1;
constexpr std::uint16_t kCallListId = 2;
constexpr std::uint16_t kDecodeId = 3;
constexpr std::uint16_t kCallBitmapId = 5;

constexpr int kSystemCount = 8;
constexpr int kCallCount = 512;
constexpr int kDecodeCount = 16;

constexpr std::size_t kSystemRecordSize = 36;
constexpr std::size_t kCallRecordSize = 56;
constexpr std::size_t kCallBitmapSize = kCallCount / 8;
constexpr std::size_t kDecodeRecordSize = 32;
constexpr std::size_t kDecodeBlockSize = kDecodeCount * kDecodeRecordSize;
constexpr std::size_t kCallNameUnitsOnFile = 16;

// Digits a field keeps on file.
constexpr int kSystemCodeDigits = 8;
constexpr int kCallDigits = 16;
constexpr int kDecodeDigits = 16;

// Alert tones a decode entry may name; a larger value on file marks an
// empty entry.
constexpr std::uint8_t kMaxAlertTone = 8;

// Format versions from which the sections are read.
constexpr int kVersionSystemsAndCalls = 165;
constexpr int kVersionDecode = 155;
constexpr int kVersionDecodeCall = 171;

constexpr int kTextCallName = TextId::ListName;  // "List" + " 1"

// A narrow digit field: all zero, then at most N - 1 characters.
template <std::size_t N>
void SetDigitText(char (&field)[N], std::string_view text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The digits of a narrow field as `width` code bytes: one code per
// character, at most width, 0xFF after the last.
template <std::size_t N>
void PutDigitCodes(std::uint8_t* out, const char (&field)[N], int width)
{
    std::memset(out, 0xFF, static_cast<std::size_t>(width));
    const std::size_t length = ::strnlen(field, N);
    const int count = static_cast<int>(std::min<std::size_t>(length, static_cast<std::size_t>(width)));
    if (count > 0)
        CToneCodes::TextToDigitCodes(std::string_view(field, static_cast<std::size_t>(count)), out, count);
}

// The text of the first `count` codes (count already held within the
// field) into a narrow digit field.
template <std::size_t N>
void GetDigitText(char (&field)[N], const std::uint8_t* codes, int count)
{
    std::string text;
    CToneCodes::DigitCodesToText(codes, text, count);
    SetDigitText(field, text);
}

// A count from a file, held within the digits its field keeps.
std::uint8_t ClampCount(std::uint8_t count, int width)
{
    return static_cast<std::uint8_t>(std::min<int>(count, width));
}

// The records with their digits as the code bytes the file holds; the
// digits are converted beside the layouts, with their counts.
struct DTMF_SYSTEM_FILE_DATA
{
    DTMF_SYSTEM_DATA s;
    std::uint8_t code1[kSystemCodeDigits];
    std::uint8_t code2[kSystemCodeDigits];
};
struct DTMF_CALL_FILE_DATA
{
    DTMF_CALL_DATA e;
    std::uint8_t codes[kCallDigits];
};
struct DTMF_DECODE_FILE_DATA
{
    DTMF_DECODE_DATA d;
    std::uint8_t codes[kDecodeDigits];
};

RECORD_LAYOUT(kDtmfSystemLayout, DTMF_SYSTEM_FILE_DATA, kSystemRecordSize,
              RL_NUM(0, 2, s.value1),
              RL_NUM(2, 2, s.value2),
              RL_NUM(4, 2, s.value3),
              RL_BITS(6, 0, 2, s.choice1), RL_BITS(6, 2, 2, s.choice2), RL_BITS(6, 4, 3, s.choice3),
              RL_FILL_BITS(6, 7, 1, 1),
              RL_NUM(7, 1, s.value4),
              RL_FLAG(8, 0, s.flag1), RL_FLAG(8, 1, s.flag2), RL_BITS(8, 2, 2, s.pttIdMode), RL_FLAG(8, 4, s.flag3),
              RL_FILL_BITS(8, 5, 3, 7),
              RL_NUM(9, 1, s.pttIdCode1Length),
              RL_NUM(10, 1, s.pttIdCode2Length),
              RL_NUM(11, 1, s.digitChoice),
              RL_BYTES(12, s.reservedDigits),
              RL_NUM(16, 1, s.value5),
              RL_BITS(17, 0, 2, s.choice4), RL_FILL_BITS(17, 2, 6, 0x3F),
              RL_NUM(18, 1, s.value6),
              RL_BYTES(19, code1),
              RL_BYTES(27, code2),
              RL_NUM(35, 1, s.number));

// Bit 4 of byte 0 is 1: the entry is in use.
RECORD_LAYOUT(kDtmfCallLayout, DTMF_CALL_FILE_DATA, kCallRecordSize,
              RL_BITS(0, 0, 4, e.systemNumber), RL_FILL_BITS(0, 4, 1, 1), RL_FLAG(0, 5, e.flag1),
              RL_FILL_BITS(0, 6, 2, 3),
              RL_FILL(1, 1, 0xFF),
              RL_NUM(2, 2, e.channel),
              RL_BYTES(4, codes),
              RL_NUM(20, 1, e.codeLength),
              RL_FILL(21, 1, 0xFF),
              RL_NUM(22, 2, e.number),
              RL_TEXT(24, kCallNameUnitsOnFile, e.name));

RECORD_LAYOUT(kDtmfDecodeLayout, DTMF_DECODE_FILE_DATA, kDecodeRecordSize,
              RL_NUM(0, 1, d.codeLength),
              RL_FILL(1, 6, 0xFF),
              RL_NUM(7, 1, d.choice1),
              RL_FILL(8, 1, 0xFF),
              RL_NUM(9, 1, d.alertTone),
              RL_NUM(10, 2, d.callEntry),
              RL_NUM(12, 1, d.time1),
              RL_FLAG(13, 0, d.flag1), RL_FLAG(13, 1, d.flag2), RL_FLAG(13, 2, d.flag3),
              RL_FILL_BITS(13, 3, 5, 0x1F),
              RL_FILL(14, 2, 0xFF),
              RL_BYTES(16, codes));

constexpr const record_layout::Layout* kLayouts[] = {&kDtmfSystemLayout, &kDtmfCallLayout, &kDtmfDecodeLayout};

template <class T, std::size_t N>
std::uint16_t CountInUse(const T (&table)[N])
{
    return static_cast<std::uint16_t>(
        std::count_if(std::begin(table), std::end(table), [](const T& r) { return r.unusedFlag == 0; }));
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::DtmfLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Systems /17/1

void CMachineData::SetDefaultDtmfSystems()
{
    std::memset(static_cast<void*>(m_DtmfSystem), 0xFF, sizeof m_DtmfSystem);
    NewDtmfSystem(m_DtmfSystem[0], 0);
}

void CMachineData::NewDtmfSystem(DTMF_SYSTEM_DATA& s, int index)
{
    std::memset(static_cast<void*>(&s), 0xFF, sizeof s);
    s.value1 = 30;
    s.value2 = 30;
    s.value3 = 100;
    s.choice1 = 1;
    s.choice2 = 1;
    s.choice3 = 4;
    s.value4 = 1;
    s.flag1 = 1;
    s.flag2 = 0;
    s.pttIdMode = 0;
    s.flag3 = 0;
    s.pttIdCode1Length = 0;
    s.pttIdCode2Length = 0;
    s.value5 = 10;
    s.choice4 = 1;
    s.value6 = 15;
    SetDigitText(s.pttIdCode1, "");
    SetDigitText(s.pttIdCode2, "");
    s.number = static_cast<std::uint8_t>(index + 1);
    s.unusedFlag = 0;
}

bool CMachineData::WriteDtmfSystems(std::uint32_t parent)
{
    for (DTMF_SYSTEM_DATA& s : m_DtmfSystem)
        if (s.unusedFlag == 0)
            s.flag2 = 0;  // never kept on: a save clears it in memory too
    std::uint16_t childId = 0;
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kSystemsId, 0,
                                                  CountInUse(m_DtmfSystem));
    if (list == 0)
        return false;
    for (int slot = 0; slot < kSystemCount; ++slot) {
        DTMF_SYSTEM_FILE_DATA record;
        record.s = m_DtmfSystem[slot];
        DTMF_SYSTEM_DATA& s = record.s;
        if (s.unusedFlag != 0)
            continue;
        s.pttIdCode1Length = ClampCount(s.pttIdCode1Length, kSystemCodeDigits);
        s.pttIdCode2Length = ClampCount(s.pttIdCode2Length, kSystemCodeDigits);
        PutDigitCodes(record.code1, s.pttIdCode1, kSystemCodeDigits);
        PutDigitCodes(record.code2, s.pttIdCode2, kSystemCodeDigits);
        // A number the loader would refuse is written as the slot's own, so a
        // saved file always opens again.
        if (s.number < 1 || s.number > kSystemCount)
            s.number = static_cast<std::uint8_t>(slot + 1);
        if (!record_layout::WriteItem(m_pFile, list, ++childId, kDtmfSystemLayout, record))
            return false;
    }
    return true;
}

bool CMachineData::ReadDtmfSystems()
{
    if (g_nFileFormatVersion < kVersionSystemsAndCalls) {
        SetDefaultDtmfSystems();
        return true;
    }
    const std::uint32_t list = TreeFileFindNode(m_pFile, kSystemsPath);
    if (list == 0) {
        SetDefaultDtmfSystems();
        return true;
    }
    std::memset(static_cast<void*>(m_DtmfSystem), 0xFF, sizeof m_DtmfSystem);
    if (TreeFileFirstChild(m_pFile, list, kTreeStateWritten) == 0)
        return false;

    return record_layout::ReadNumberedChildren<DTMF_SYSTEM_FILE_DATA>(
        m_pFile, list, kSystemCount, kDtmfSystemLayout, [this](DTMF_SYSTEM_FILE_DATA record) {
            DTMF_SYSTEM_DATA& s = record.s;
            if (s.number < 1 || s.number > kSystemCount)
                return false;
            s.pttIdCode1Length = ClampCount(s.pttIdCode1Length, kSystemCodeDigits);
            s.pttIdCode2Length = ClampCount(s.pttIdCode2Length, kSystemCodeDigits);
            GetDigitText(s.pttIdCode1, record.code1, s.pttIdCode1Length);
            GetDigitText(s.pttIdCode2, record.code2, s.pttIdCode2Length);
            s.unusedFlag = 0;
            // Read as a save writes it (flag 2 never kept on), so the pages
            // show what the file will hold.
            s.flag2 = 0;
            m_DtmfSystem[s.number - 1] = s;
            return true;
        });
}

// ---------------------------------------------------------------------------
// Call list /17/2 and its bitmap /17/5

void NewDtmfCall(DTMF_CALL_DATA& e, int index, std::uint8_t system)
{
    std::memset(static_cast<void*>(&e), 0xFF, sizeof e);
    e.systemNumber = system;
    e.flag1 = 0;
    e.channel = 0;
    SetDigitText(e.code, "12345");
    e.codeLength = 5;
    const std::string digits = std::to_string(index + 1);
    SetTextField(e.name, CBase::GetLangString(kTextCallName) + u" " + std::u16string(digits.begin(), digits.end()));
    e.number = static_cast<std::uint16_t>(index + 1);
    e.unusedFlag = 0;
}

void CMachineData::SetDefaultDtmfCallList()
{
    std::memset(static_cast<void*>(m_DtmfCallList), 0xFF, sizeof m_DtmfCallList);
    NewDtmfCall(m_DtmfCallList[0], 0, 1);
}

bool CMachineData::WriteDtmfCallList(std::uint32_t parent)
{
    const auto inUse = [](const DTMF_CALL_DATA& e) { return e.unusedFlag == 0; };
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kCallListId, 0,
                                                  CountInUse(m_DtmfCallList));
    if (list == 0)
        return false;
    std::uint16_t childId = 0;
    for (int slot = 0; slot < kCallCount; ++slot) {
        DTMF_CALL_FILE_DATA record;
        record.e = m_DtmfCallList[slot];
        DTMF_CALL_DATA& e = record.e;
        if (!inUse(e))
            continue;
        PutDigitCodes(record.codes, e.code, kCallDigits);
        e.codeLength = ClampCount(e.codeLength, kCallDigits);
        if (e.number < 1 || e.number > kCallCount)
            e.number = static_cast<std::uint16_t>(slot + 1);
        if (!record_layout::WriteItem(m_pFile, list, ++childId, kDtmfCallLayout, record))
            return false;
    }
    std::uint8_t bitmap[kCallBitmapSize];
    record_layout::InUseBitmap(m_DtmfCallList, kCallCount, inUse, bitmap, sizeof bitmap);
    return section_bytes::WriteDataNode(m_pFile, parent, kCallBitmapId, bitmap, sizeof bitmap);
}

bool CMachineData::ReadDtmfCallList()
{
    if (g_nFileFormatVersion < kVersionSystemsAndCalls) {
        SetDefaultDtmfCallList();
        return true;
    }
    const std::uint32_t list = TreeFileFindNode(m_pFile, kCallListPath);
    if (list == 0) {
        SetDefaultDtmfCallList();
        return true;
    }
    if (TreeFileFirstChild(m_pFile, list, kTreeStateWritten) == 0)
        return false;
    std::memset(static_cast<void*>(m_DtmfCallList), 0xFF, sizeof m_DtmfCallList);

    return record_layout::ReadNumberedChildren<DTMF_CALL_FILE_DATA>(
        m_pFile, list, kCallCount, kDtmfCallLayout, [this](DTMF_CALL_FILE_DATA record) {
            DTMF_CALL_DATA& e = record.e;
            if (e.number < 1 || e.number > kCallCount)
                return false;
            e.codeLength = ClampCount(e.codeLength, kCallDigits);
            GetDigitText(e.code, record.codes, e.codeLength);
            e.unusedFlag = 0;
            m_DtmfCallList[e.number - 1] = e;
            return true;
        });
}

// ---------------------------------------------------------------------------
// Decode /17/3

void NewDtmfDecode(DTMF_DECODE_DATA& d)
{
    std::memset(static_cast<void*>(&d), 0xFF, sizeof d);
    d.codeLength = 5;
    SetDigitText(d.code, "12345");
    d.choice1 = 2;
    d.alertTone = 0;
    d.callEntry = 0;
    d.time1 = 0;
    d.flag1 = 0;
    // The alert option is off while no alert tone is chosen (the decode
    // page's alert rule): a new entry holds what the page shows.
    d.flag2 = 0;
    d.flag3 = 0;
    d.unusedFlag = 0;
}

void CMachineData::SetDefaultDtmfDecode()
{
    std::memset(static_cast<void*>(m_DtmfDecode), 0xFF, sizeof m_DtmfDecode);
    NewDtmfDecode(m_DtmfDecode[0]);
}

bool CMachineData::WriteDtmfDecode(std::uint32_t parent)
{
    std::uint8_t block[kDecodeBlockSize];
    std::memset(block, 0xFF, sizeof block);
    for (int slot = 0; slot < kDecodeCount; ++slot) {
        DTMF_DECODE_FILE_DATA record;
        record.d = m_DtmfDecode[slot];
        DTMF_DECODE_DATA& d = record.d;
        if (d.unusedFlag != 0)
            continue;
        d.codeLength = ClampCount(d.codeLength, kDecodeDigits);
        // Byte 9 above 8 would read back as an empty entry: an alert tone
        // outside 1..8 is stored as none.
        if (d.alertTone > kMaxAlertTone)
            d.alertTone = 0;
        PutDigitCodes(record.codes, d.code, kDecodeDigits);
        record_layout::Encode(kDtmfDecodeLayout, record, block + slot * kDecodeRecordSize);
    }
    return section_bytes::WriteDataNode(m_pFile, parent, kDecodeId, block, sizeof block);
}

bool CMachineData::ReadDtmfDecode()
{
    if (g_nFileFormatVersion < kVersionDecode) {
        SetDefaultDtmfDecode();
        return true;
    }
    const std::uint32_t node = TreeFileFindNode(m_pFile, kDecodePath);
    if (node == 0) {
        SetDefaultDtmfDecode();
        return true;
    }
    std::uint8_t block[kDecodeBlockSize];
    if (TreeFileReadNodeData(m_pFile, node, block, sizeof block) != static_cast<std::int64_t>(sizeof block))
        return false;

    std::memset(static_cast<void*>(m_DtmfDecode), 0xFF, sizeof m_DtmfDecode);
    const bool withCall = g_nFileFormatVersion >= kVersionDecodeCall;
    for (int slot = 0; slot < kDecodeCount; ++slot) {
        DTMF_DECODE_FILE_DATA record;
        std::memset(static_cast<void*>(&record), 0xFF, sizeof record);
        record_layout::Decode(kDtmfDecodeLayout, block + slot * kDecodeRecordSize, record);
        DTMF_DECODE_DATA& d = record.d;
        if (d.alertTone > kMaxAlertTone)
            continue;
        d.codeLength = ClampCount(d.codeLength, kDecodeDigits);
        GetDigitText(d.code, record.codes, d.codeLength);
        if (!withCall)
            d.callEntry = 0;
        d.unusedFlag = 0;
        m_DtmfDecode[slot] = d;
    }
    return true;
}
