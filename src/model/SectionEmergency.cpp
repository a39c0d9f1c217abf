// Emergency systems and man-down under node /9: the digital (/9/1), 5-tone
// (/9/2) and MDC1200 (/9/3) emergency systems, the man-down and lone-worker
// block (/9/4) and the analog emergency systems of model ZN395Q (/9/5).
//
// Nodes /9/1 to /9/3: one 48-byte child per system in use, ids 1, 2, 3 ...
// in slot order (bytes and bits not listed are 1):
//    0 32  name, the first 16 UTF-16 units
//   32  2  revert channel
//   34  1  bits 0-2 alarm type, bit 3 option A, bits 4-5 alarm mode,
//          bit 6 choice A, bit 7 option B
//   35  5  counts A, B, C, seconds A, B
//   40  2  PTT ID
//   42  1  bits 0-6 options C, D, E, F, G, PTT ID flag, option H
//   43  1  telegram
//   44  1  bits 0-1 choice B, bit 2 option I, bit 3 option J (digital only)
//   45  1  system number
//
// Node /9/5: a slot list, child k for slot k; a free slot's child is created
// with 48 bytes and cleared. The record is that of /9/1 but for the name
// (converted to the system code page and back), byte 34 (bits 4-6 alarm
// mode, no choice A) and byte 44 (bit 0 choice B, bit 1 option I).
//
// Node /9/4 (12 bytes): byte 0 bits 0-2 lone-worker on and its two options,
// bytes 1, 2 and 4 the lone-worker times, bytes 5-6 the second-stage
// man-down times (ZN395Q), bytes 8-10 the man-down times and trigger value,
// byte 11 bit 0 man-down on, bit 1 second stage on (ZN395Q).
#include <algorithm>
#include <cstring>
#include <string>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/TextCodec.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"

using namespace digital_lists;

namespace {

constexpr char kDigitalPath[] = "/9/1";
constexpr char kFiveTonePath[] = "/9/2";
constexpr char kMdcPath[] = "/9/3";
constexpr char kManDownPath[] = "/9/4";
constexpr char kAnalogPath[] = "/9/5";

constexpr std::uint16_t kDigitalId = 1;
constexpr std::uint16_t kFiveToneId = 2;
constexpr std::uint16_t kMdcId = 3;
constexpr std::uint16_t kManDownId = 4;
constexpr std::uint16_t kAnalogId = 5;

constexpr int kSystemCount = 32;
constexpr std::size_t kSystemRecordSize = 48;
constexpr std::size_t kNameUnitsOnFile = 16;
constexpr std::size_t kManDownSize = 12;

constexpr std::uint8_t kMaxChoiceB = 2;
constexpr std::uint8_t kMinManDownTime = 10;
constexpr std::uint8_t kTriggerStep = 5;
constexpr std::uint8_t kMinTrigger = 10;
constexpr std::uint8_t kMaxTrigger = 60;
constexpr std::uint8_t kDefaultTrigger = 30;

enum class Kind
{
    Digital,
    FiveTone,
    Mdc,
};

using byte_order::WithFlag;

std::uint8_t FlagOf(std::uint8_t byte, int bit)
{
    return byte_order::BitOf(byte, bit);
}

std::uint8_t ChoiceOf(std::uint8_t byte, int first, int count)
{
    return static_cast<std::uint8_t>(BitsOf(byte, first, count));
}

bool IsModelZN395Q() { return IsSelectedModel(u"ZN395Q"); }

// A number the loader would refuse is written as the slot's own, so a saved
// file always opens again.
std::uint8_t NumberOnFile(std::uint8_t number, int slot)
{
    return number >= 1 && number <= kSystemCount ? number : static_cast<std::uint8_t>(slot + 1);
}

// The first system of the 5-tone, MDC1200 and analog tables; the two record
// types share these fields.
template <class T>
void SetFirstSystem(T& s)
{
    SetTextField(s.name, u"12345");
    s.revertChannel = 0;
    s.alarmType = 2;
    s.optionA = 0;
    s.alarmMode = 0;
    s.choiceA = 0;
    s.optionB = 0;
    s.countA = 15;
    s.countB = 5;
    s.countC = 1;
    s.secondsA = 10;
    s.secondsB = 10;
    s.pttId = 1;
    s.optionC = 0;
    s.optionD = 0;
    s.optionE = 1;
    s.optionF = 0;
    s.optionG = 0;
    s.pttIdFlag = 0;
    s.optionH = 0;
    s.telegram = 1;
    s.choiceB = 0;
    s.optionI = 0;
    s.number = 1;
    s.unusedFlag = 0;
}

// Bytes 35 to 43, the same in every kind.
template <class T>
void PutCommonFields(std::uint8_t* data, const T& s)
{
    PutU16(data + 32, s.revertChannel);
    data[35] = s.countA;
    data[36] = s.countB;
    data[37] = s.countC;
    data[38] = s.secondsA;
    data[39] = s.secondsB;
    PutU16(data + 40, s.pttId);
    std::uint8_t options = data[42];
    options = WithFlag(options, 0, s.optionC);
    options = WithFlag(options, 1, s.optionD);
    options = WithFlag(options, 2, s.optionE);
    options = WithFlag(options, 3, s.optionF);
    options = WithFlag(options, 4, s.optionG);
    options = WithFlag(options, 5, s.pttIdFlag);
    data[42] = WithFlag(options, 6, s.optionH);
    data[43] = s.telegram;
}

template <class T>
void GetCommonFields(const std::uint8_t* data, T& s)
{
    s.revertChannel = GetU16(data + 32);
    s.countA = data[35];
    s.countB = data[36];
    s.countC = data[37];
    s.secondsA = data[38];
    s.secondsB = data[39];
    s.pttId = GetU16(data + 40);
    s.optionC = FlagOf(data[42], 0);
    s.optionD = FlagOf(data[42], 1);
    s.optionE = FlagOf(data[42], 2);
    s.optionF = FlagOf(data[42], 3);
    s.optionG = FlagOf(data[42], 4);
    s.pttIdFlag = FlagOf(data[42], 5);
    s.optionH = FlagOf(data[42], 6);
    s.telegram = data[43];
}

void EncodeSystem(const EMERGENCY_SYSTEM_DATA& s, Kind kind, int slot, std::uint8_t (&data)[kSystemRecordSize])
{
    std::memset(data, 0xFF, sizeof data);
    PutUnits(data, s.name, kNameUnitsOnFile);
    std::uint8_t modes = WithBits(data[34], 0, 3, s.alarmType);
    modes = WithFlag(modes, 3, s.optionA);
    modes = WithBits(modes, 4, 2, s.alarmMode);
    modes = WithFlag(modes, 6, s.choiceA);
    data[34] = WithFlag(modes, 7, s.optionB);
    PutCommonFields(data, s);
    std::uint8_t last = WithBits(data[44], 0, 2, s.choiceB);
    last = WithFlag(last, 2, s.optionI);
    data[44] = WithFlag(last, 3, kind == Kind::Digital ? s.optionJ : 1);
    data[45] = NumberOnFile(s.number, slot);
}

void DecodeSystem(const std::uint8_t* data, Kind kind, EMERGENCY_SYSTEM_DATA& s)
{
    std::memset(static_cast<void*>(&s), 0xFF, sizeof s);
    SetTextField(s.name, TextOfUnits(data, kNameUnitsOnFile));
    s.alarmType = ChoiceOf(data[34], 0, 3);
    s.optionA = FlagOf(data[34], 3);
    s.alarmMode = ChoiceOf(data[34], 4, 2);
    s.choiceA = FlagOf(data[34], 6);
    s.optionB = FlagOf(data[34], 7);
    GetCommonFields(data, s);
    if (kind == Kind::FiveTone)
        s.optionH = 1;
    const std::uint8_t choiceB = ChoiceOf(data[44], 0, 2);
    s.choiceB = choiceB > kMaxChoiceB ? 0 : choiceB;
    s.optionI = FlagOf(data[44], 2);
    if (kind == Kind::Digital)
        s.optionJ = FlagOf(data[44], 3);
    s.number = data[45];
    s.unusedFlag = 0;
}

void EncodeAnalogSystem(const ANALOG_EMERGENCY_DATA& s, int slot, std::uint8_t (&data)[kSystemRecordSize])
{
    std::memset(data, 0xFF, sizeof data);
    // The name as the radio shows it: what survives the system code page.
    const std::u16string name =
        AnsiToWide(WideToAnsi(CBaseUtil::WideFieldToString(s.name, static_cast<int>(sizeof s.name))));
    const std::size_t units = std::min(name.size(), kNameUnitsOnFile);
    for (std::size_t i = 0; i < units; ++i)
        PutU16(data + 2 * i, name[i]);
    if (units < kNameUnitsOnFile)
        PutU16(data + 2 * units, 0);

    std::uint8_t modes = WithBits(data[34], 0, 3, s.alarmType);
    modes = WithFlag(modes, 3, s.optionA);
    modes = WithBits(modes, 4, 3, s.alarmMode);
    data[34] = WithFlag(modes, 7, s.optionB);
    PutCommonFields(data, s);
    data[44] = WithFlag(WithFlag(data[44], 0, s.choiceB), 1, s.optionI);
    data[45] = NumberOnFile(s.number, slot);
}

void DecodeAnalogSystem(const std::uint8_t* data, ANALOG_EMERGENCY_DATA& s)
{
    std::memset(static_cast<void*>(&s), 0xFF, sizeof s);
    SetTextField(s.name, TextOfUnits(data, kNameUnitsOnFile));
    s.alarmType = ChoiceOf(data[34], 0, 3);
    s.optionA = FlagOf(data[34], 3);
    s.alarmMode = ChoiceOf(data[34], 4, 3);
    s.optionB = FlagOf(data[34], 7);
    GetCommonFields(data, s);
    s.choiceB = FlagOf(data[44], 0);
    s.optionI = FlagOf(data[44], 1);
    s.number = data[45];
    s.unusedFlag = 0;
}

bool CreateAndWrite(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const std::uint8_t* data,
                    std::size_t size)
{
    const std::uint32_t node = TreeFileCreateNode(file, parent, kTreeModeChild, id,
                                                  static_cast<std::uint32_t>(size), 0);
    return node != 0 && CMachineData::WriteNodeData(file, node, data, size) == static_cast<int>(size);
}

bool WriteSystemList(CTreeFile* file, std::uint32_t parent, std::uint16_t id,
                     const EMERGENCY_SYSTEM_DATA (&table)[kSystemCount], Kind kind)
{
    const auto inUse = [](const EMERGENCY_SYSTEM_DATA& s) { return s.unusedFlag == 0; };
    const auto count = std::count_if(std::begin(table), std::end(table), inUse);
    const std::uint32_t list =
        TreeFileCreateNode(file, parent, kTreeModeChild, id, 0, static_cast<std::uint16_t>(count));
    if (list == 0)
        return false;
    std::uint16_t childId = 0;
    for (int slot = 0; slot < kSystemCount; ++slot) {
        if (!inUse(table[slot]))
            continue;
        std::uint8_t data[kSystemRecordSize];
        EncodeSystem(table[slot], kind, slot, data);
        if (!CreateAndWrite(file, list, ++childId, data, sizeof data))
            return false;
    }
    return true;
}

enum class ListRead
{
    Missing,  // no list node: the caller sets the defaults
    Failed,
    Done,
};

// Reads a system list into table. The digital list may be without a system;
// the others fail then.
ListRead ReadSystemList(CTreeFile* file, const char* path, EMERGENCY_SYSTEM_DATA (&table)[kSystemCount],
                        Kind kind)
{
    const std::uint32_t list = TreeFileFindNode(file, path);
    if (list == 0)
        return ListRead::Missing;
    std::uint32_t child = TreeFileFirstChild(file, list, kTreeStateWritten);
    if (child == 0 && kind != Kind::Digital)
        return ListRead::Failed;
    std::memset(static_cast<void*>(table), 0xFF, sizeof table);

    for (int read = 0; child != 0 && read < kSystemCount;
         ++read, child = TreeFileNextSibling(file, child, kTreeStateWritten)) {
        std::uint8_t data[kSystemRecordSize];
        if (TreeFileReadNodeData(file, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return ListRead::Failed;
        const std::uint8_t number = data[45];
        if (number < 1 || number > kSystemCount)
            return ListRead::Failed;
        DecodeSystem(data, kind, table[number - 1]);
    }
    return ListRead::Done;
}

} // namespace

// ---------------------------------------------------------------------------
// Defaults

void CMachineData::SetDefaultEmergency()
{
    SetDefaultDigitalEmergency();
    SetDefaultFiveToneEmergency();
    SetDefaultMdcEmergency();
    SetDefaultAnalogEmergency();
    SetDefaultManDown();
}

void CMachineData::SetDefaultDigitalEmergency()
{
    std::memset(static_cast<void*>(m_DigitalEmergency), 0xFF, sizeof m_DigitalEmergency);
}

void CMachineData::SetDefaultFiveToneEmergency()
{
    std::memset(static_cast<void*>(m_FiveToneEmergency), 0xFF, sizeof m_FiveToneEmergency);
    SetFirstSystem(m_FiveToneEmergency[0]);
    m_FiveToneEmergency[0].optionH = 1;
}

void CMachineData::SetDefaultMdcEmergency()
{
    std::memset(static_cast<void*>(m_MdcEmergency), 0xFF, sizeof m_MdcEmergency);
    SetFirstSystem(m_MdcEmergency[0]);
}

void CMachineData::SetDefaultAnalogEmergency()
{
    std::memset(static_cast<void*>(m_AnalogEmergency), 0xFF, sizeof m_AnalogEmergency);
    ANALOG_EMERGENCY_DATA& s = m_AnalogEmergency[0];
    SetFirstSystem(s);
    s.optionA = 1;
    s.countC = 0;
}

void CMachineData::SetDefaultManDown()
{
    MAN_DOWN_DATA& m = m_ManDown;
    std::memset(&m, 0xFF, sizeof m);
    m.loneWorkerEnabled = 0;
    m.loneWorkerFlag1 = 1;
    m.loneWorkerFlag2 = 1;
    m.loneWorkerResponseMinutes = 10;
    m.loneWorkerReminderSeconds = 10;
    m.loneWorkerTime3Seconds = 10;
    m.manDownTime1Seconds = 10;
    m.manDownTime2Seconds = 10;
    m.manDownTriggerValue = kDefaultTrigger;
    m.manDownEnabled = 0;
    m.manDownStage2Time1Seconds = 10;
    m.manDownStage2Time2Seconds = 10;
    m.manDownStage2Enabled = 0;
}

// ---------------------------------------------------------------------------
// Digital, 5-tone and MDC1200 systems

bool CMachineData::WriteDigitalEmergency(std::uint32_t parent)
{
    return WriteSystemList(m_pFile, parent, kDigitalId, m_DigitalEmergency, Kind::Digital);
}

bool CMachineData::ReadDigitalEmergency()
{
    const ListRead result = ReadSystemList(m_pFile, kDigitalPath, m_DigitalEmergency, Kind::Digital);
    if (result == ListRead::Missing)
        SetDefaultDigitalEmergency();
    return result != ListRead::Failed;
}

bool CMachineData::WriteFiveToneEmergency(std::uint32_t parent)
{
    return WriteSystemList(m_pFile, parent, kFiveToneId, m_FiveToneEmergency, Kind::FiveTone);
}

bool CMachineData::ReadFiveToneEmergency()
{
    const ListRead result = ReadSystemList(m_pFile, kFiveTonePath, m_FiveToneEmergency, Kind::FiveTone);
    if (result == ListRead::Missing)
        SetDefaultFiveToneEmergency();
    return result != ListRead::Failed;
}

bool CMachineData::WriteMdcEmergency(std::uint32_t parent)
{
    return WriteSystemList(m_pFile, parent, kMdcId, m_MdcEmergency, Kind::Mdc);
}

bool CMachineData::ReadMdcEmergency()
{
    const ListRead result = ReadSystemList(m_pFile, kMdcPath, m_MdcEmergency, Kind::Mdc);
    if (result == ListRead::Missing)
        SetDefaultMdcEmergency();
    return result != ListRead::Failed;
}

// ---------------------------------------------------------------------------
// Analog systems /9/5

bool CMachineData::WriteAnalogEmergency(std::uint32_t parent)
{
    const std::uint32_t list =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kAnalogId, 0, static_cast<std::uint16_t>(kSystemCount));
    if (list == 0)
        return false;
    for (int slot = 0; slot < kSystemCount; ++slot) {
        const ANALOG_EMERGENCY_DATA& s = m_AnalogEmergency[slot];
        const std::uint16_t id = static_cast<std::uint16_t>(slot + 1);
        if (s.unusedFlag == 0) {
            std::uint8_t data[kSystemRecordSize];
            EncodeAnalogSystem(s, slot, data);
            if (!CreateAndWrite(m_pFile, list, id, data, sizeof data))
                return false;
            continue;
        }
        const std::uint32_t child = TreeFileCreateNode(m_pFile, list, kTreeModeChild, id,
                                                       static_cast<std::uint32_t>(kSystemRecordSize), 0);
        if (child == 0 || TreeFileClearNode(m_pFile, child) != 0)
            return false;
    }
    return true;
}

bool CMachineData::ReadAnalogEmergency()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kAnalogPath);
    if (list == 0) {
        SetDefaultAnalogEmergency();
        return true;
    }
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return false;
    std::memset(static_cast<void*>(m_AnalogEmergency), 0xFF, sizeof m_AnalogEmergency);

    for (int read = 0; child != 0 && read < kSystemCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kSystemRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint8_t number = data[45];
        if (number < 1 || number > kSystemCount)
            return false;
        DecodeAnalogSystem(data, m_AnalogEmergency[number - 1]);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Man-down /9/4

bool CMachineData::WriteManDown(std::uint32_t parent)
{
    const MAN_DOWN_DATA& m = m_ManDown;
    const bool secondStage = IsModelZN395Q();
    std::uint8_t data[kManDownSize];
    std::memset(data, 0xFF, sizeof data);
    data[0] = WithFlag(WithFlag(WithFlag(data[0], 0, m.loneWorkerEnabled), 1, m.loneWorkerFlag1), 2,
                       m.loneWorkerFlag2);
    data[1] = m.loneWorkerResponseMinutes;
    data[2] = m.loneWorkerReminderSeconds;
    data[4] = m.loneWorkerTime3Seconds;
    if (secondStage) {
        data[5] = m.manDownStage2Time1Seconds;
        data[6] = m.manDownStage2Time2Seconds;
    }
    data[8] = m.manDownTime1Seconds;
    data[9] = m.manDownTime2Seconds;
    data[10] = m.manDownTriggerValue;
    data[11] = WithFlag(data[11], 0, m.manDownEnabled);
    if (secondStage)
        data[11] = WithFlag(data[11], 1, m.manDownStage2Enabled);
    return CreateAndWrite(m_pFile, parent, kManDownId, data, sizeof data);
}

bool CMachineData::ReadManDown()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kManDownPath);
    if (node == 0) {
        SetDefaultManDown();
        return true;
    }
    std::uint8_t data[kManDownSize];
    if (TreeFileReadNodeData(m_pFile, node, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
        return false;

    MAN_DOWN_DATA& m = m_ManDown;
    m.loneWorkerEnabled = FlagOf(data[0], 0);
    m.loneWorkerFlag1 = FlagOf(data[0], 1);
    m.loneWorkerFlag2 = FlagOf(data[0], 2);
    m.loneWorkerResponseMinutes = data[1];
    m.loneWorkerReminderSeconds = data[2];
    m.loneWorkerTime3Seconds = data[4];
    m.manDownTime1Seconds = std::max(data[8], kMinManDownTime);
    m.manDownTime2Seconds = std::max(data[9], kMinManDownTime);
    const std::uint8_t trigger = static_cast<std::uint8_t>(data[10] / kTriggerStep * kTriggerStep);
    m.manDownTriggerValue = trigger < kMinTrigger || trigger > kMaxTrigger ? kDefaultTrigger : trigger;
    m.manDownEnabled = FlagOf(data[11], 0);
    if (IsModelZN395Q()) {
        m.manDownStage2Time1Seconds = data[5];
        m.manDownStage2Time2Seconds = data[6];
        m.manDownStage2Enabled = FlagOf(data[11], 1);
    }
    return true;
}
