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
#include "common/TextIds.h"
#include "common/ToneCodes.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"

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

using byte_order::WithFlag;

std::uint8_t FlagOf(std::uint8_t byte, int bit)
{
    return byte_order::BitOf(byte, bit);
}

std::uint8_t ChoiceOf(std::uint8_t byte, int first, int count)
{
    return static_cast<std::uint8_t>(BitsOf(byte, first, count));
}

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

bool CreateAndWrite(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const std::uint8_t* data,
                    std::size_t size)
{
    const std::uint32_t node = TreeFileCreateNode(file, parent, kTreeModeChild, id,
                                                  static_cast<std::uint32_t>(size), 0);
    return node != 0 && CMachineData::WriteNodeData(file, node, data, size) == static_cast<int>(size);
}

template <class T, std::size_t N>
std::uint16_t CountInUse(const T (&table)[N])
{
    return static_cast<std::uint16_t>(
        std::count_if(std::begin(table), std::end(table), [](const T& r) { return r.unusedFlag == 0; }));
}

} // namespace

// ---------------------------------------------------------------------------
// Systems /17/1

void CMachineData::SetDefaultDtmfSystems()
{
    std::memset(static_cast<void*>(m_DtmfSystem), 0xFF, sizeof m_DtmfSystem);
    DTMF_SYSTEM_DATA& s = m_DtmfSystem[0];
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
    s.number = 1;
    s.unusedFlag = 0;
}

bool CMachineData::WriteDtmfSystems(std::uint32_t parent)
{
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kSystemsId, 0,
                                                  CountInUse(m_DtmfSystem));
    if (list == 0)
        return false;

    std::uint16_t childId = 0;
    for (int slot = 0; slot < kSystemCount; ++slot) {
        DTMF_SYSTEM_DATA& s = m_DtmfSystem[slot];
        if (s.unusedFlag != 0)
            continue;
        s.flag2 = 0;  // never kept on: a save clears it in memory too

        std::uint8_t data[kSystemRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutU16(data + 0, s.value1);
        PutU16(data + 2, s.value2);
        PutU16(data + 4, s.value3);
        data[6] = WithBits(WithBits(WithBits(data[6], 0, 2, s.choice1), 2, 2, s.choice2), 4, 3, s.choice3);
        data[7] = s.value4;
        std::uint8_t options = WithFlag(data[8], 0, s.flag1);
        options = WithFlag(options, 1, 0);
        options = WithBits(options, 2, 2, s.pttIdMode);
        data[8] = WithFlag(options, 4, s.flag3);
        data[9] = ClampCount(s.pttIdCode1Length, kSystemCodeDigits);
        data[10] = ClampCount(s.pttIdCode2Length, kSystemCodeDigits);
        data[11] = s.digitChoice;
        std::memcpy(data + 12, s.reservedDigits, sizeof s.reservedDigits);
        data[16] = s.value5;
        data[17] = WithBits(data[17], 0, 2, s.choice4);
        data[18] = s.value6;
        PutDigitCodes(data + 19, s.pttIdCode1, kSystemCodeDigits);
        PutDigitCodes(data + 27, s.pttIdCode2, kSystemCodeDigits);
        // A number the loader would refuse is written as the slot's own, so a
        // saved file always opens again.
        data[35] = s.number >= 1 && s.number <= kSystemCount ? s.number : static_cast<std::uint8_t>(slot + 1);

        if (!CreateAndWrite(m_pFile, list, ++childId, data, sizeof data))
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
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return false;

    for (int read = 0; child != 0 && read < kSystemCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kSystemRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint8_t number = data[35];
        if (number < 1 || number > kSystemCount)
            return false;

        DTMF_SYSTEM_DATA& s = m_DtmfSystem[number - 1];
        std::memset(static_cast<void*>(&s), 0xFF, sizeof s);
        s.value1 = GetU16(data + 0);
        s.value2 = GetU16(data + 2);
        s.value3 = GetU16(data + 4);
        s.choice1 = ChoiceOf(data[6], 0, 2);
        s.choice2 = ChoiceOf(data[6], 2, 2);
        s.choice3 = ChoiceOf(data[6], 4, 3);
        s.value4 = data[7];
        s.flag1 = FlagOf(data[8], 0);
        s.flag2 = FlagOf(data[8], 1);
        s.pttIdMode = ChoiceOf(data[8], 2, 2);
        s.flag3 = FlagOf(data[8], 4);
        s.pttIdCode1Length = ClampCount(data[9], kSystemCodeDigits);
        s.pttIdCode2Length = ClampCount(data[10], kSystemCodeDigits);
        s.digitChoice = data[11];
        std::memcpy(s.reservedDigits, data + 12, sizeof s.reservedDigits);
        s.value5 = data[16];
        s.choice4 = ChoiceOf(data[17], 0, 2);
        s.value6 = data[18];
        GetDigitText(s.pttIdCode1, data + 19, s.pttIdCode1Length);
        GetDigitText(s.pttIdCode2, data + 27, s.pttIdCode2Length);
        s.number = number;
        s.unusedFlag = 0;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Call list /17/2 and its bitmap /17/5

void CMachineData::SetDefaultDtmfCallList()
{
    std::memset(static_cast<void*>(m_DtmfCallList), 0xFF, sizeof m_DtmfCallList);
    DTMF_CALL_DATA& e = m_DtmfCallList[0];
    e.systemNumber = 1;
    e.flag1 = 0;
    e.channel = 0;
    SetDigitText(e.code, "12345");
    e.codeLength = 5;
    SetTextField(e.name, CBase::GetLangString(kTextCallName) + u" 1");
    e.number = 1;
    e.unusedFlag = 0;
}

bool CMachineData::WriteDtmfCallList(std::uint32_t parent)
{
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kCallListId, 0,
                                                  CountInUse(m_DtmfCallList));
    if (list == 0)
        return false;

    std::uint8_t bitmap[kCallBitmapSize] = {};
    std::uint16_t childId = 0;
    for (int slot = 0; slot < kCallCount; ++slot) {
        const DTMF_CALL_DATA& e = m_DtmfCallList[slot];
        if (e.unusedFlag != 0)
            continue;
        SetMapBit(bitmap, static_cast<std::size_t>(slot));

        std::uint8_t data[kCallRecordSize];
        std::memset(data, 0xFF, sizeof data);
        data[0] = WithFlag(WithBits(data[0], 0, 4, e.systemNumber), 5, e.flag1);  // bit 4 stays 1: in use
        PutU16(data + 2, e.channel);
        PutDigitCodes(data + 4, e.code, kCallDigits);
        data[20] = ClampCount(e.codeLength, kCallDigits);
        PutU16(data + 22, e.number >= 1 && e.number <= kCallCount ? e.number
                                                                  : static_cast<std::uint16_t>(slot + 1));
        PutUnits(data + 24, e.name, kCallNameUnitsOnFile);

        if (!CreateAndWrite(m_pFile, list, ++childId, data, sizeof data))
            return false;
    }
    return CreateAndWrite(m_pFile, parent, kCallBitmapId, bitmap, sizeof bitmap);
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
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return false;
    std::memset(static_cast<void*>(m_DtmfCallList), 0xFF, sizeof m_DtmfCallList);

    for (int read = 0; child != 0 && read < kCallCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kCallRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint16_t number = GetU16(data + 22);
        if (number < 1 || number > kCallCount)
            return false;

        DTMF_CALL_DATA& e = m_DtmfCallList[number - 1];
        std::memset(static_cast<void*>(&e), 0xFF, sizeof e);
        e.systemNumber = ChoiceOf(data[0], 0, 4);
        e.flag1 = FlagOf(data[0], 5);
        e.channel = GetU16(data + 2);
        e.codeLength = ClampCount(data[20], kCallDigits);
        GetDigitText(e.code, data + 4, e.codeLength);
        SetTextField(e.name, TextOfUnits(data + 24, kCallNameUnitsOnFile));
        e.number = number;
        e.unusedFlag = 0;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Decode /17/3

void CMachineData::SetDefaultDtmfDecode()
{
    std::memset(static_cast<void*>(m_DtmfDecode), 0xFF, sizeof m_DtmfDecode);
    DTMF_DECODE_DATA& d = m_DtmfDecode[0];
    d.codeLength = 5;
    SetDigitText(d.code, "12345");
    d.choice1 = 2;
    d.alertTone = 0;
    d.callEntry = 0;
    d.time1 = 0;
    d.flag1 = 0;
    d.flag2 = 1;
    d.flag3 = 0;
    d.unusedFlag = 0;
}

bool CMachineData::WriteDtmfDecode(std::uint32_t parent)
{
    std::uint8_t block[kDecodeBlockSize];
    std::memset(block, 0xFF, sizeof block);
    for (int slot = 0; slot < kDecodeCount; ++slot) {
        const DTMF_DECODE_DATA& d = m_DtmfDecode[slot];
        if (d.unusedFlag != 0)
            continue;
        std::uint8_t* rec = block + slot * kDecodeRecordSize;
        rec[0] = ClampCount(d.codeLength, kDecodeDigits);
        rec[7] = d.choice1;
        // Byte 9 above 8 would read back as an empty entry: an alert tone
        // outside 1..8 is stored as none.
        rec[9] = d.alertTone <= kMaxAlertTone ? d.alertTone : 0;
        PutU16(rec + 10, d.callEntry);
        rec[12] = d.time1;
        rec[13] = WithFlag(WithFlag(WithFlag(rec[13], 0, d.flag1), 1, d.flag2), 2, d.flag3);
        PutDigitCodes(rec + 16, d.code, kDecodeDigits);
    }
    return CreateAndWrite(m_pFile, parent, kDecodeId, block, sizeof block);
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
        const std::uint8_t* rec = block + slot * kDecodeRecordSize;
        if (rec[9] > kMaxAlertTone)
            continue;
        DTMF_DECODE_DATA& d = m_DtmfDecode[slot];
        d.codeLength = ClampCount(rec[0], kDecodeDigits);
        GetDigitText(d.code, rec + 16, d.codeLength);
        d.choice1 = rec[7];
        d.alertTone = rec[9];
        d.callEntry = withCall ? GetU16(rec + 10) : 0;
        d.time1 = rec[12];
        d.flag1 = FlagOf(rec[13], 0);
        d.flag2 = FlagOf(rec[13], 1);
        d.flag3 = FlagOf(rec[13], 2);
        d.unusedFlag = 0;
    }
    return true;
}
