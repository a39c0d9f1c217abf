// Emergency systems and man-down under node /9: the digital (/9/1), 5-tone
// (/9/2) and MDC1200 (/9/3) emergency systems, the man-down and lone-worker
// block (/9/4) and the analog emergency systems of model ZN395Q (/9/5).
//
// Nodes /9/1 to /9/3: one 48-byte child per system in use, ids 1, 2, 3 ...
// in slot order (kDigitalEmergencyLayout, kToneEmergencyLayout).
// Node /9/5: a slot list, child k for slot k; a free slot's child is created
// with 48 bytes and cleared. Its record (kAnalogEmergencyLayout) keeps the
// name converted to the system code page and back.
// Node /9/4 (12 bytes): kManDownLayout, with the second stage of model
// ZN395Q (kManDownStage2Layout).
#include <algorithm>
#include <cstring>
#include <string>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/TextCodec.h"
#include "common/FixedText.h"
#include "model/DigitalListsCodec.h"
#include "model/EmergencyFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/NewRecords.h"
#include "model/RecordLayout.h"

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

enum class Kind
{
    Digital,
    FiveTone,
    Mdc,
};

bool IsPdtTerminal() { return ModelCaps::Current().pdtTerminal; }

// A number the loader would refuse is written as the slot's own, so a saved
// file always opens again.
std::uint8_t NumberOnFile(std::uint8_t number, int slot)
{
    return number >= 1 && number <= kSystemCount ? number : static_cast<std::uint8_t>(slot + 1);
}

constexpr int kTelegramCount = 128;

// A new system of the 5-tone, MDC1200 and analog tables; the two record
// types share these fields. Bytes no field names stay 0xFF.
template <class T>
void SetNewSystem(T& s, int index)
{
    std::memset(static_cast<void*>(&s), 0xFF, sizeof s);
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
    s.number = static_cast<std::uint8_t>(index + 1);
    s.unusedFlag = 0;
}

} // namespace

void NewFiveToneEmergency(EMERGENCY_SYSTEM_DATA& system, int index, int telegram)
{
    SetNewSystem(system, index);
    system.optionH = 1;
    system.telegram = telegram >= 1 && telegram <= kTelegramCount ? static_cast<std::uint8_t>(telegram) : 0xFF;
}

void NewMdcEmergency(EMERGENCY_SYSTEM_DATA& system, int index)
{
    SetNewSystem(system, index);
}

void NewAnalogEmergency(ANALOG_EMERGENCY_DATA& system, int index)
{
    SetNewSystem(system, index);
    system.optionA = 1;
    system.countC = 0;
}

void NewDigitalEmergency(EMERGENCY_SYSTEM_DATA& e, int index)
{
    // The digital table starts empty; its pages' new system keeps its own
    // bytes: zeros where no field is set; its name is written as every text
    // of the configuration is (0xFFFF behind its end mark, as a load reads it).
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    const std::string digits = std::to_string(index + 1);
    fixed_text::Write(e.name, u"DigiSys" + std::u16string(digits.begin(), digits.end()),
                      fixed_text::Pad::MarkThenFree);
    e.revertChannel = 0;
    e.alarmType = 2;
    e.alarmMode = 0;
    e.countA = 15;
    e.secondsA = 10;
    e.optionJ = 1;
    e.optionA = 1;
    e.choiceA = 0;
    e.optionB = 0;
    e.countB = 5;
    e.countC = 1;
    e.secondsB = 10;
    e.pttId = 1;
    e.optionE = 1;
    e.telegram = 1;
    e.choiceB = 0;
    e.number = static_cast<std::uint8_t>(index + 1);
    e.unusedFlag = 0;
}

namespace {

// Bytes 32 to 43, the same in every kind.
#define EMERGENCY_COMMON_ROWS                                                                         \
    RL_TEXT(0, kNameUnitsOnFile, name), RL_NUM(32, 2, revertChannel), RL_NUM(35, 1, countA),           \
        RL_NUM(36, 1, countB), RL_NUM(37, 1, countC), RL_NUM(38, 1, secondsA), RL_NUM(39, 1, secondsB), \
        RL_NUM(40, 2, pttId), RL_FLAG(42, 0, optionC), RL_FLAG(42, 1, optionD), RL_FLAG(42, 2, optionE), \
        RL_FLAG(42, 3, optionF), RL_FLAG(42, 4, optionG), RL_FLAG(42, 5, pttIdFlag),                   \
        RL_FLAG(42, 6, optionH), RL_FILL_BITS(42, 7, 1, 1), RL_NUM(43, 1, telegram),                   \
        RL_NUM(45, 1, number), RL_FILL(46, 2, 0xFF)
#define EMERGENCY_SYSTEM_ROWS                                                                         \
    EMERGENCY_COMMON_ROWS, RL_BITS(34, 0, 3, alarmType), RL_FLAG(34, 3, optionA),                     \
        RL_BITS(34, 4, 2, alarmMode), RL_FLAG(34, 6, choiceA), RL_FLAG(34, 7, optionB),               \
        RL_BITS(44, 0, 2, choiceB), RL_FLAG(44, 2, optionI), RL_FILL_BITS(44, 4, 4, 0x0F)

// Digital systems keep option J in bit 3 of byte 44; the 5-tone and MDC1200
// systems hold it 1.
RECORD_LAYOUT(kDigitalEmergencyLayout, EMERGENCY_SYSTEM_DATA, kSystemRecordSize,
              EMERGENCY_SYSTEM_ROWS, RL_FLAG(44, 3, optionJ));
RECORD_LAYOUT(kToneEmergencyLayout, EMERGENCY_SYSTEM_DATA, kSystemRecordSize,
              EMERGENCY_SYSTEM_ROWS, RL_FILL_BITS(44, 3, 1, 1));

// The analog systems of model ZN395Q: a three-bit alarm mode and no choice A.
RECORD_LAYOUT(kAnalogEmergencyLayout, ANALOG_EMERGENCY_DATA, kSystemRecordSize,
              EMERGENCY_COMMON_ROWS,
              RL_BITS(34, 0, 3, alarmType), RL_FLAG(34, 3, optionA), RL_BITS(34, 4, 3, alarmMode),
              RL_FLAG(34, 7, optionB),
              RL_FLAG(44, 0, choiceB), RL_FLAG(44, 1, optionI), RL_FILL_BITS(44, 2, 6, 0x3F));
#undef EMERGENCY_SYSTEM_ROWS
#undef EMERGENCY_COMMON_ROWS

// The man-down block; the second stage is model ZN395Q's only.
#define MAN_DOWN_ROWS                                                                                  \
    RL_FLAG(0, 0, loneWorkerEnabled), RL_FLAG(0, 1, loneWorkerFlag1), RL_FLAG(0, 2, loneWorkerFlag2), \
        RL_FILL_BITS(0, 3, 5, 0x1F), RL_NUM(1, 1, loneWorkerResponseMinutes),                          \
        RL_NUM(2, 1, loneWorkerReminderSeconds), RL_FILL(3, 1, 0xFF), RL_NUM(4, 1, loneWorkerTime3Seconds), \
        RL_NUM(8, 1, manDownTime1Seconds), RL_NUM(9, 1, manDownTime2Seconds),                          \
        RL_NUM(10, 1, manDownTriggerValue), RL_FLAG(11, 0, manDownEnabled)
RECORD_LAYOUT(kManDownLayout, MAN_DOWN_DATA, kManDownSize,
              MAN_DOWN_ROWS, RL_FILL(5, 3, 0xFF), RL_FILL_BITS(11, 1, 7, 0x7F));
RECORD_LAYOUT(kManDownStage2Layout, MAN_DOWN_DATA, kManDownSize,
              MAN_DOWN_ROWS, RL_NUM(5, 1, manDownStage2Time1Seconds), RL_NUM(6, 1, manDownStage2Time2Seconds),
              RL_FILL(7, 1, 0xFF), RL_FLAG(11, 1, manDownStage2Enabled), RL_FILL_BITS(11, 2, 6, 0x3F));
#undef MAN_DOWN_ROWS

constexpr const record_layout::Layout* kLayouts[] = {&kDigitalEmergencyLayout, &kToneEmergencyLayout,
                                                     &kAnalogEmergencyLayout, &kManDownLayout,
                                                     &kManDownStage2Layout};

const record_layout::Layout& SystemLayout(Kind kind)
{
    return kind == Kind::Digital ? kDigitalEmergencyLayout : kToneEmergencyLayout;
}

bool WriteSystemList(CTreeFile* file, std::uint32_t parent, std::uint16_t id,
                     const EMERGENCY_SYSTEM_DATA (&table)[kSystemCount], Kind kind)
{
    return record_layout::WriteNumberedChildren(
        file, parent, id, SystemLayout(kind), table, [](const EMERGENCY_SYSTEM_DATA& s) { return s.unusedFlag == 0; },
        [](EMERGENCY_SYSTEM_DATA& s, std::size_t slot) { s.number = NumberOnFile(s.number, static_cast<int>(slot)); });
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
    if (TreeFileFirstChild(file, list, kTreeStateWritten) == 0 && kind != Kind::Digital)
        return ListRead::Failed;
    std::memset(static_cast<void*>(table), 0xFF, sizeof table);
    const bool read = record_layout::ReadNumberedChildren<EMERGENCY_SYSTEM_DATA>(
        file, list, kSystemCount, SystemLayout(kind), [&](EMERGENCY_SYSTEM_DATA s) {
            if (s.number < 1 || s.number > kSystemCount)
                return false;
            if (kind == Kind::FiveTone)
                s.optionH = 1;
            if (s.choiceB > kMaxChoiceB)
                s.choiceB = 0;
            s.unusedFlag = 0;
            table[s.number - 1] = s;
            return true;
        });
    return read ? ListRead::Done : ListRead::Failed;
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::EmergencyLayouts()
{
    return kLayouts;
}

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
    NewFiveToneEmergency(m_FiveToneEmergency[0], 0, 1);
}

void CMachineData::SetDefaultMdcEmergency()
{
    std::memset(static_cast<void*>(m_MdcEmergency), 0xFF, sizeof m_MdcEmergency);
    NewMdcEmergency(m_MdcEmergency[0], 0);
}

void CMachineData::SetDefaultAnalogEmergency()
{
    std::memset(static_cast<void*>(m_AnalogEmergency), 0xFF, sizeof m_AnalogEmergency);
    NewAnalogEmergency(m_AnalogEmergency[0], 0);
}

void CMachineData::SetDefaultManDown()
{
    MAN_DOWN_DATA& m = m_ManDown;
    std::memset(&m, 0xFF, sizeof m);
    m.loneWorkerEnabled = 0;
    m.loneWorkerFlag1 = 1;
    m.loneWorkerFlag2 = 1;
    SetDeclaredDefault<&MAN_DOWN_DATA::loneWorkerResponseMinutes>(m);
    SetDeclaredDefault<&MAN_DOWN_DATA::loneWorkerReminderSeconds>(m);
    SetDeclaredDefault<&MAN_DOWN_DATA::loneWorkerTime3Seconds>(m);
    SetDeclaredDefault<&MAN_DOWN_DATA::manDownTime1Seconds>(m);
    SetDeclaredDefault<&MAN_DOWN_DATA::manDownTime2Seconds>(m);
    SetDeclaredDefault<&MAN_DOWN_DATA::manDownTriggerValue>(m);
    m.manDownEnabled = 0;
    SetDeclaredDefault<&MAN_DOWN_DATA::manDownStage2Time1Seconds>(m);
    SetDeclaredDefault<&MAN_DOWN_DATA::manDownStage2Time2Seconds>(m);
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
    return record_layout::WriteSlotChildren(
        m_pFile, parent, kAnalogId, kAnalogEmergencyLayout, m_AnalogEmergency, kSystemCount,
        [](const ANALOG_EMERGENCY_DATA& s) { return s.unusedFlag == 0; },
        [](ANALOG_EMERGENCY_DATA& s, std::size_t slot) {
            // The name as the radio shows it: what survives the system code page.
            const std::u16string name =
                AnsiToWide(WideToAnsi(CBaseUtil::WideFieldToString(s.name, static_cast<int>(sizeof s.name))));
            SetTextField(s.name, name);
            s.number = NumberOnFile(s.number, static_cast<int>(slot));
        });
}

bool CMachineData::ReadAnalogEmergency()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kAnalogPath);
    if (list == 0) {
        SetDefaultAnalogEmergency();
        return true;
    }
    if (TreeFileFirstChild(m_pFile, list, kTreeStateWritten) == 0)
        return false;
    std::memset(static_cast<void*>(m_AnalogEmergency), 0xFF, sizeof m_AnalogEmergency);
    return record_layout::ReadNumberedChildren<ANALOG_EMERGENCY_DATA>(
        m_pFile, list, kSystemCount, kAnalogEmergencyLayout, [this](ANALOG_EMERGENCY_DATA s) {
            if (s.number < 1 || s.number > kSystemCount)
                return false;
            // Choice A has no place in the analog record on file: it takes its
            // default, as a new system has it.
            s.choiceA = 0;
            s.unusedFlag = 0;
            m_AnalogEmergency[s.number - 1] = s;
            return true;
        });
}

// ---------------------------------------------------------------------------
// Man-down /9/4

bool CMachineData::WriteManDown(std::uint32_t parent)
{
    return record_layout::WriteItem(m_pFile, parent, kManDownId,
                                    IsPdtTerminal() ? kManDownStage2Layout : kManDownLayout, m_ManDown);
}

bool CMachineData::ReadManDown()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kManDownPath);
    if (node == 0) {
        SetDefaultManDown();
        return true;
    }
    MAN_DOWN_DATA& m = m_ManDown;
    if (record_layout::ReadItem(m_pFile, node, IsPdtTerminal() ? kManDownStage2Layout : kManDownLayout, m)
        != section_bytes::ItemRead::Complete)
        return false;
    const auto shortest = static_cast<std::uint8_t>(FieldFacts<&MAN_DOWN_DATA::manDownTime1Seconds>().minimum);
    m.manDownTime1Seconds = std::max(m.manDownTime1Seconds, shortest);
    m.manDownTime2Seconds = std::max(m.manDownTime2Seconds, shortest);
    const std::int64_t step = FieldFacts<&MAN_DOWN_DATA::manDownTriggerValue>().step;
    m.manDownTriggerValue = static_cast<std::uint8_t>(m.manDownTriggerValue / step * step);
    KeepDeclared<&MAN_DOWN_DATA::manDownTriggerValue>(m);
    return true;
}
