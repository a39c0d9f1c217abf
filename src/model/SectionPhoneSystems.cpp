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
#include "model/SectionFileBytes.h"

namespace {

using section_bytes::GetU16;
using section_bytes::PutU16;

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

void EncodePhoneSystem(const PHONE_SYSTEM_DATA& system, int slot, std::uint8_t (&rec)[kRecordSize])
{
    std::memset(rec, 0xFF, sizeof rec);
    PutU16(rec + 0, system.gatewayId);
    section_bytes::FieldUnitsToBytes(rec + 2, system.visitCode, kCodeUnitsOnFile);
    section_bytes::FieldUnitsToBytes(rec + 18, system.breakCode, kCodeUnitsOnFile);
    PutU16(rec + 34, system.initialDelayMs);
    PutU16(rec + 36, system.transmissionDurationMs);
    PutU16(rec + 38, system.transmissionIntervalMs);
    PutU16(rec + 40, system.pauseTimeMs);
    // The slot's own number, so that every record saved can be read back.
    rec[42] = static_cast<std::uint8_t>(slot + 1);
}

// A dial code as stored: the code ends at its first 0x0000 or 0xFFFF unit;
// the units behind it are kept as they stand, as the editor keeps them. The
// ninth unit ends a code of eight characters and is free (0xFFFF) otherwise.
void CodeFromBytes(char16_t (&field)[9], const std::uint8_t* bytes)
{
    bool ended = false;
    for (std::size_t i = 0; i < kCodeUnitsOnFile; ++i) {
        field[i] = static_cast<char16_t>(GetU16(bytes + 2 * i));
        ended = ended || field[i] == 0 || field[i] == 0xFFFF;
    }
    field[kCodeUnitsOnFile] = ended ? 0xFFFF : 0;
}

} // namespace

void CMachineData::SetDefaultPhoneSystems()
{
    std::memset(static_cast<void*>(m_PhoneSystems), 0xFF, sizeof m_PhoneSystems);
    PHONE_SYSTEM_DATA& system = m_PhoneSystems[0];
    system.gatewayId = 999;
    section_bytes::SetNameField(system.visitCode, u"*");
    section_bytes::SetNameField(system.breakCode, u"*9");
    system.initialDelayMs = 600;
    system.transmissionDurationMs = 300;
    system.transmissionIntervalMs = 120;
    system.pauseTimeMs = 2400;
    system.systemNumber = 1;
    system.slotState = 0;
}

bool CMachineData::WritePhoneSystems(std::uint32_t parent)
{
    int used = 0;
    for (const PHONE_SYSTEM_DATA& system : m_PhoneSystems)
        if (InUse(system))
            ++used;
    const std::uint32_t list = section_bytes::CreateGroupNode(m_pFile, parent, kPhoneSystemId,
                                                              static_cast<std::uint16_t>(used));
    if (list == 0)
        return false;

    std::uint16_t id = 0;
    for (int slot = 0; slot < kPhoneSystems; ++slot) {
        if (!InUse(m_PhoneSystems[slot]))
            continue;
        std::uint8_t rec[kRecordSize];
        EncodePhoneSystem(m_PhoneSystems[slot], slot, rec);
        if (!section_bytes::WriteDataNode(m_pFile, list, ++id, rec, sizeof rec))
            return false;
    }
    return true;
}

bool CMachineData::ReadPhoneSystems()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kPhoneSystemPath);
    std::uint32_t child = list == 0 ? 0 : TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0) {
        SetDefaultPhoneSystems();
        return true;
    }

    std::memset(static_cast<void*>(m_PhoneSystems), 0xFF, sizeof m_PhoneSystems);
    for (int read = 0; child != 0 && read < kPhoneSystems;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t rec[kRecordSize];
        if (section_bytes::ReadItem(m_pFile, child, rec, sizeof rec) != section_bytes::ItemRead::Complete)
            return false;
        const int number = rec[42];
        if (number < 1 || number > kPhoneSystems)
            return false;

        PHONE_SYSTEM_DATA& system = m_PhoneSystems[number - 1];
        std::memset(static_cast<void*>(&system), 0xFF, sizeof system);
        system.gatewayId = GetU16(rec + 0);
        CodeFromBytes(system.visitCode, rec + 2);
        CodeFromBytes(system.breakCode, rec + 18);
        system.initialDelayMs = GetU16(rec + 34);
        system.transmissionDurationMs = GetU16(rec + 36);
        system.transmissionIntervalMs = GetU16(rec + 38);
        system.pauseTimeMs = GetU16(rec + 40);
        system.systemNumber = static_cast<std::uint8_t>(number);
        system.slotState = 0;
    }
    return true;
}
