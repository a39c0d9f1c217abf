// 2-tone sections under node /5 (MDC1200 family, not model ZN395Q): the call
// list m_TwoToneContacts (512 slots, slot k holds contact k + 1) with its
// display index m_TwoToneContactIndex (/23/2, read before the contacts), the
// systems m_TwoToneSystems (8) and the decode entries m_TwoToneDecode (16).
//
// Every list node holds one child per record in use, ids 1, 2, 3 ... in slot
// order; each record carries its own number, which places it on reading.
//
// /5/2 contacts, 40 bytes:
//    0 32  the first 16 units of the name     32  2  tone 1 (0.1 Hz)
//   34  2  tone 2 (0.1 Hz)                    36  1  bit 0 tone mode, bit 1 option
//   37  1  system                             38  2  contact number
// /5/3 (64 bytes): bitmap of the slots holding a contact; written only.
// /5/1 systems, 44 bytes:
//    0 32  the first 16 units of the name     32  6  settings 1 .. 6
//   38  1  bits 0-1 list choice              39  1  bit 0 flag 1, bit 1 0, bit 2 flag 3
//   40  1  system number                      41  3  0xFF
// /5/4 decode entries, 8 bytes (the list node has 8 data bytes that are
// never written):
//    0  2  tone A    2  2  tone B    4  1  bits 0-1 list choice, bit 2 tone mode, bits 3-7 options 1-5
//    5  1  bits 0-3 alert tone       6  1  delay      7  1  entry number
// Bits and bytes the layouts do not name are 1.
#include <cstring>

#include "common/Globals.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/SectionFileBytes.h"

using digital_lists::BitsOf;
using digital_lists::GetU16;
using digital_lists::PutU16;
using digital_lists::PutUnits;
using digital_lists::RepairDisplayIndex;
using digital_lists::SetMapBit;
using digital_lists::SetTextField;
using digital_lists::TextOfUnits;
using digital_lists::WithBits;

namespace {

constexpr char kContactsPath[] = "/5/2";
constexpr char kSystemsPath[] = "/5/1";
constexpr char kDecodePath[] = "/5/4";
constexpr std::uint16_t kSystemsId = 1;
constexpr std::uint16_t kContactsId = 2;
constexpr std::uint16_t kContactMapId = 3;
constexpr std::uint16_t kDecodeId = 4;

constexpr int kContactCount = 512;
constexpr int kSystemCount = 8;
constexpr int kDecodeCount = 16;
constexpr std::size_t kContactRecordSize = 40;
constexpr std::size_t kSystemRecordSize = 44;
constexpr std::size_t kDecodeRecordSize = 8;
constexpr std::size_t kContactMapSize = kContactCount / 8;
// Data bytes of the decode list node itself (left as created).
constexpr std::uint32_t kDecodeListLength = 8;
constexpr std::size_t kNameUnits = 16;

// Files before this version have no decode entries.
constexpr int kVersionWithDecode = 165;

bool InUse(const TWO_TONE_CONTACT_DATA& contact)
{
    return contact.contactNumber >= 1 && contact.contactNumber <= kContactCount;
}

// A system or decode entry goes to file when it is in use and its number can
// place it again on reading; a number outside the table would make the whole
// file unreadable.
bool InUse(const TWO_TONE_SYSTEM_DATA& system)
{
    return system.unusedFlag == 0 && system.systemNumber >= 1 && system.systemNumber <= kSystemCount;
}

bool InUse(const TWO_TONE_DECODE_DATA& entry)
{
    return entry.unusedFlag == 0 && entry.entryNumber >= 1 && entry.entryNumber <= kDecodeCount;
}

template <class T, std::size_t N>
std::uint16_t CountInUse(const T (&table)[N])
{
    std::uint16_t count = 0;
    for (const T& record : table)
        if (InUse(record))
            ++count;
    return count;
}

// Creates the next child of a list node and writes its record.
bool WriteChild(CTreeFile* file, std::uint32_t list, std::uint16_t id, const std::uint8_t* data,
                std::size_t size)
{
    return section_bytes::WriteDataNode(file, list, id, data, size);
}

} // namespace

// ---------------------------------------------------------------------------
// Contacts /5/2 and /5/3

void CMachineData::SetDefaultTwoToneContacts()
{
    std::memset(m_TwoToneContacts, 0xFF, sizeof m_TwoToneContacts);
    std::memset(m_TwoToneContactIndex, 0xFF, sizeof m_TwoToneContactIndex);

    TWO_TONE_CONTACT_DATA& contact = m_TwoToneContacts[0];
    SetTextField(contact.name, u"Call 1");
    contact.toneFrequency1 = 5000;
    contact.toneFrequency2 = 10000;
    contact.toneMode = 0;
    contact.optionFlag = 0;
    contact.systemNumber = 1;
    contact.contactNumber = 1;
    m_TwoToneContactIndex[0] = 1;
}

bool CMachineData::WriteTwoToneContacts(std::uint32_t parent)
{
    const std::uint32_t list =
        section_bytes::CreateGroupNode(m_pFile, parent, kContactsId, CountInUse(m_TwoToneContacts));
    if (list == 0)
        return false;

    std::uint8_t map[kContactMapSize] = {};
    std::uint16_t id = 0;
    for (int slot = 0; slot < kContactCount; ++slot) {
        const TWO_TONE_CONTACT_DATA& contact = m_TwoToneContacts[slot];
        if (!InUse(contact))
            continue;
        std::uint8_t data[kContactRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutUnits(data + 0, contact.name, kNameUnits);
        PutU16(data + 32, contact.toneFrequency1);
        PutU16(data + 34, contact.toneFrequency2);
        data[36] = WithBits(WithBits(0xFF, 0, 1, contact.toneMode), 1, 1, contact.optionFlag);
        data[37] = contact.systemNumber;
        PutU16(data + 38, contact.contactNumber);
        if (!WriteChild(m_pFile, list, ++id, data, sizeof data))
            return false;
        SetMapBit(map, static_cast<std::size_t>(slot));
    }
    return section_bytes::WriteDataNode(m_pFile, parent, kContactMapId, map, sizeof map);
}

bool CMachineData::ReadTwoToneContacts()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kContactsPath);
    if (list == 0) {
        SetDefaultTwoToneContacts();
        return true;
    }
    std::memset(m_TwoToneContacts, 0xFF, sizeof m_TwoToneContacts);
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0) {
        SetDefaultTwoToneContacts();
        return true;
    }

    for (int read = 0; child != 0 && read < kContactCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kContactRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint16_t number = GetU16(data + 38);
        if (number < 1 || number > kContactCount)
            return false;
        TWO_TONE_CONTACT_DATA contact;
        std::memset(&contact, 0xFF, sizeof contact);
        SetTextField(contact.name, TextOfUnits(data + 0, kNameUnits));
        contact.toneFrequency1 = GetU16(data + 32);
        contact.toneFrequency2 = GetU16(data + 34);
        contact.toneMode = static_cast<std::uint8_t>(BitsOf(data[36], 0, 1));
        contact.optionFlag = static_cast<std::uint8_t>(BitsOf(data[36], 1, 1));
        contact.systemNumber = data[37];
        contact.contactNumber = number;
        m_TwoToneContacts[number - 1] = contact;
    }

    RepairDisplayIndex(
        m_TwoToneContactIndex, kContactCount,
        [this](std::size_t slot) { return InUse(m_TwoToneContacts[slot]); }, g_nFileFormatVersion);
    return true;
}

// ---------------------------------------------------------------------------
// Systems /5/1

void CMachineData::SetDefaultTwoToneSystems()
{
    std::memset(m_TwoToneSystems, 0xFF, sizeof m_TwoToneSystems);

    TWO_TONE_SYSTEM_DATA& system = m_TwoToneSystems[0];
    SetTextField(system.name, u"System 1");
    system.setting1 = 5;
    system.setting2 = 10;
    system.setting3 = 30;
    system.setting4 = 50;
    system.setting5 = 10;
    system.setting6 = 10;
    system.listChoice = 1;
    system.optionFlag1 = 0;
    system.optionFlag2 = 1;
    system.optionFlag3 = 0;
    system.systemNumber = 1;
    system.unusedFlag = 0;
}

bool CMachineData::WriteTwoToneSystems(std::uint32_t parent)
{
    const std::uint32_t list =
        section_bytes::CreateGroupNode(m_pFile, parent, kSystemsId, CountInUse(m_TwoToneSystems));
    if (list == 0)
        return false;

    std::uint16_t id = 0;
    for (TWO_TONE_SYSTEM_DATA& system : m_TwoToneSystems) {
        if (!InUse(system))
            continue;
        // The radio keeps no second flag: the file holds it as 0, and so
        // does the configuration from now on.
        system.optionFlag2 = 0;
        std::uint8_t data[kSystemRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutUnits(data + 0, system.name, kNameUnits);
        data[32] = system.setting1;
        data[33] = system.setting2;
        data[34] = system.setting3;
        data[35] = system.setting4;
        data[36] = system.setting5;
        data[37] = system.setting6;
        data[38] = WithBits(0xFF, 0, 2, system.listChoice);
        std::uint8_t flags = WithBits(0xFF, 0, 1, system.optionFlag1);
        flags = WithBits(flags, 1, 1, 0);
        data[39] = WithBits(flags, 2, 1, system.optionFlag3);
        data[40] = system.systemNumber;
        if (!WriteChild(m_pFile, list, ++id, data, sizeof data))
            return false;
    }
    return true;
}

bool CMachineData::ReadTwoToneSystems()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kSystemsPath);
    if (list == 0) {
        SetDefaultTwoToneSystems();
        return true;
    }
    std::memset(m_TwoToneSystems, 0xFF, sizeof m_TwoToneSystems);
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0) {
        SetDefaultTwoToneSystems();
        return true;
    }

    for (int read = 0; child != 0 && read < kSystemCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kSystemRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint8_t number = data[40];
        if (number < 1 || number > kSystemCount)
            return false;
        TWO_TONE_SYSTEM_DATA system;
        std::memset(&system, 0xFF, sizeof system);
        SetTextField(system.name, TextOfUnits(data + 0, kNameUnits));
        system.setting1 = data[32];
        system.setting2 = data[33];
        system.setting3 = data[34];
        system.setting4 = data[35];
        system.setting5 = data[36];
        system.setting6 = data[37];
        system.listChoice = static_cast<std::uint8_t>(BitsOf(data[38], 0, 2));
        system.optionFlag1 = static_cast<std::uint8_t>(BitsOf(data[39], 0, 1));
        system.optionFlag2 = static_cast<std::uint8_t>(BitsOf(data[39], 1, 1));
        system.optionFlag3 = static_cast<std::uint8_t>(BitsOf(data[39], 2, 1));
        system.systemNumber = number;
        system.unusedFlag = 0;
        m_TwoToneSystems[number - 1] = system;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Decode entries /5/4

void CMachineData::SetDefaultTwoToneDecode()
{
    std::memset(m_TwoToneDecode, 0xFF, sizeof m_TwoToneDecode);

    TWO_TONE_DECODE_DATA& entry = m_TwoToneDecode[0];
    entry.toneFrequency1 = 5000;
    entry.toneFrequency2 = 10000;
    entry.listChoice = 2;
    entry.toneMode = 0;
    entry.optionFlag1 = 0;
    entry.optionFlag2 = 0;
    entry.optionFlag3 = 0;
    entry.optionFlag4 = 0;
    entry.optionFlag5 = 0;
    entry.alertTone = 0;
    entry.scaledSetting = 0;
    entry.entryNumber = 1;
    entry.unusedFlag = 0;
}

bool CMachineData::WriteTwoToneDecode(std::uint32_t parent)
{
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kDecodeId,
                                                  kDecodeListLength, CountInUse(m_TwoToneDecode));
    if (list == 0)
        return false;

    std::uint16_t id = 0;
    for (const TWO_TONE_DECODE_DATA& entry : m_TwoToneDecode) {
        if (!InUse(entry))
            continue;
        std::uint8_t data[kDecodeRecordSize];
        PutU16(data + 0, entry.toneFrequency1);
        PutU16(data + 2, entry.toneFrequency2);
        std::uint8_t modes = WithBits(0xFF, 0, 2, entry.listChoice);
        modes = WithBits(modes, 2, 1, entry.toneMode);
        modes = WithBits(modes, 3, 1, entry.optionFlag1);
        modes = WithBits(modes, 4, 1, entry.optionFlag2);
        modes = WithBits(modes, 5, 1, entry.optionFlag3);
        modes = WithBits(modes, 6, 1, entry.optionFlag4);
        data[4] = WithBits(modes, 7, 1, entry.optionFlag5);
        data[5] = WithBits(0xFF, 0, 4, entry.alertTone);
        data[6] = entry.scaledSetting;
        data[7] = entry.entryNumber;
        if (!WriteChild(m_pFile, list, ++id, data, sizeof data))
            return false;
    }
    return true;
}

bool CMachineData::ReadTwoToneDecode()
{
    if (g_nFileFormatVersion < kVersionWithDecode) {
        SetDefaultTwoToneDecode();
        return true;
    }
    const std::uint32_t list = TreeFileFindNode(m_pFile, kDecodePath);
    if (list == 0) {
        SetDefaultTwoToneDecode();
        return true;
    }
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return true;

    std::memset(m_TwoToneDecode, 0xFF, sizeof m_TwoToneDecode);
    for (int read = 0; child != 0 && read < kDecodeCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kDecodeRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint8_t number = data[7];
        if (number < 1 || number > kDecodeCount)
            return false;
        TWO_TONE_DECODE_DATA entry;
        std::memset(&entry, 0xFF, sizeof entry);
        entry.toneFrequency1 = GetU16(data + 0);
        entry.toneFrequency2 = GetU16(data + 2);
        entry.listChoice = static_cast<std::uint8_t>(BitsOf(data[4], 0, 2));
        entry.toneMode = static_cast<std::uint8_t>(BitsOf(data[4], 2, 1));
        entry.optionFlag1 = static_cast<std::uint8_t>(BitsOf(data[4], 3, 1));
        entry.optionFlag2 = static_cast<std::uint8_t>(BitsOf(data[4], 4, 1));
        entry.optionFlag3 = static_cast<std::uint8_t>(BitsOf(data[4], 5, 1));
        entry.optionFlag4 = static_cast<std::uint8_t>(BitsOf(data[4], 6, 1));
        entry.optionFlag5 = static_cast<std::uint8_t>(BitsOf(data[4], 7, 1));
        entry.alertTone = static_cast<std::uint8_t>(BitsOf(data[5], 0, 4));
        entry.scaledSetting = data[6];
        entry.entryNumber = number;
        entry.unusedFlag = 0;
        m_TwoToneDecode[number - 1] = entry;
    }
    return true;
}
