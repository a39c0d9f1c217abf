// Phone systems of model QV445 (node /3/4): one 52-byte child per system in
// use, in slot order, with running ids 1, 2, 3 ...
//
// Record, little-endian, starting as 52 bytes of 0xFF:
//    0  2  gatewayId
//    2 16  visitCode: its first 8 UTF-16 units
//   18 16  breakCode: its first 8 UTF-16 units
//   34  2  initialDelayMs          36  2  transmissionDurationMs
//   38  2  transmissionIntervalMs  40  2  pauseTimeMs
//   42  1  systemNumber (1..16)    43  9  0xFF
#include <cstring>

#include "model/MachineData.h"
#include "model/PhoneSystemsFields.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

namespace {

constexpr char kPhoneSystemPath[] = "/3/4";
constexpr std::uint16_t kPhoneSystemId = 4;
constexpr int kPhoneSystems = 16;
constexpr std::size_t kRecordSize = 52;
// Dial code characters kept on file.
constexpr std::size_t kCodeUnitsOnFile = 8;

bool InUse(const PHONE_SYSTEM_DATA& system)
{
    return system.slotState == 0;
}

// The dial codes' first 8 units as they stand.
RECORD_LAYOUT(kPhoneSystemLayout, PHONE_SYSTEM_DATA, kRecordSize,
              RL_NUM(0, 2, gatewayId),
              RL_NUMS_N(2, 2, visitCode, kCodeUnitsOnFile),
              RL_NUMS_N(18, 2, breakCode, kCodeUnitsOnFile),
              RL_NUM(34, 2, initialDelayMs),
              RL_NUM(36, 2, transmissionDurationMs),
              RL_NUM(38, 2, transmissionIntervalMs),
              RL_NUM(40, 2, pauseTimeMs),
              RL_NUM(42, 1, systemNumber),
              RL_FILL(43, 9, 0xFF));

constexpr const record_layout::Layout* kLayouts[] = {&kPhoneSystemLayout};

// A dial code as stored: the code ends at its first 0x0000 or 0xFFFF unit;
// the units behind it are kept as they stand, as the editor keeps them. The
// ninth unit ends a code of eight characters and is free (0xFFFF) otherwise.
void EndCode(char16_t (&field)[9])
{
    bool ended = false;
    for (std::size_t i = 0; i < kCodeUnitsOnFile; ++i)
        ended = ended || field[i] == 0 || field[i] == 0xFFFF;
    field[kCodeUnitsOnFile] = ended ? 0xFFFF : 0;
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::PhoneSystemsLayouts()
{
    return kLayouts;
}

void CMachineData::SetDefaultPhoneSystems()
{
    std::memset(static_cast<void*>(m_PhoneSystems), 0xFF, sizeof m_PhoneSystems);
    PHONE_SYSTEM_DATA& system = m_PhoneSystems[0];
    SetDeclaredDefault<&PHONE_SYSTEM_DATA::gatewayId>(system);
    section_bytes::SetNameField(system.visitCode, phone_system_fields::kInitialVisitCode);
    section_bytes::SetNameField(system.breakCode, phone_system_fields::kInitialBreakCode);
    SetDeclaredDefault<&PHONE_SYSTEM_DATA::initialDelayMs>(system);
    SetDeclaredDefault<&PHONE_SYSTEM_DATA::transmissionDurationMs>(system);
    SetDeclaredDefault<&PHONE_SYSTEM_DATA::transmissionIntervalMs>(system);
    SetDeclaredDefault<&PHONE_SYSTEM_DATA::pauseTimeMs>(system);
    system.systemNumber = 1;
    system.slotState = 0;
}

bool CMachineData::WritePhoneSystems(std::uint32_t parent)
{
    // Each record carries its slot's own number, so that every record saved
    // can be read back.
    return record_layout::WriteNumberedChildren(m_pFile, parent, kPhoneSystemId, kPhoneSystemLayout, m_PhoneSystems,
                                                InUse, [](PHONE_SYSTEM_DATA& system, std::size_t slot) {
                                                    system.systemNumber = static_cast<std::uint8_t>(slot + 1);
                                                });
}

bool CMachineData::ReadPhoneSystems()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kPhoneSystemPath);
    if (list == 0 || TreeFileFirstChild(m_pFile, list, kTreeStateWritten) == 0) {
        SetDefaultPhoneSystems();
        return true;
    }
    std::memset(static_cast<void*>(m_PhoneSystems), 0xFF, sizeof m_PhoneSystems);
    return record_layout::ForEachWrittenChild(m_pFile, list, kPhoneSystems, [this](std::uint32_t child) {
        PHONE_SYSTEM_DATA system;
        std::memset(static_cast<void*>(&system), 0xFF, sizeof system);
        if (record_layout::ReadItem(m_pFile, child, kPhoneSystemLayout, system) != section_bytes::ItemRead::Complete)
            return false;
        if (system.systemNumber < 1 || system.systemNumber > kPhoneSystems)
            return false;
        EndCode(system.visitCode);
        EndCode(system.breakCode);
        system.slotState = 0;
        m_PhoneSystems[system.systemNumber - 1] = system;
        return true;
    });
}
