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
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "common/Globals.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

using digital_lists::RepairDisplayIndex;
using digital_lists::SetTextField;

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

RECORD_LAYOUT(kTwoToneContactLayout, TWO_TONE_CONTACT_DATA, kContactRecordSize,
              RL_TEXT(0, kNameUnits, name),
              RL_NUM(32, 2, toneFrequency1),
              RL_NUM(34, 2, toneFrequency2),
              RL_BITS(36, 0, 1, toneMode),
              RL_BITS(36, 1, 1, optionFlag),
              RL_FILL_BITS(36, 2, 6, 0x3F),
              RL_NUM(37, 1, systemNumber),
              RL_NUM(38, 2, contactNumber));

RECORD_LAYOUT(kTwoToneSystemLayout, TWO_TONE_SYSTEM_DATA, kSystemRecordSize,
              RL_TEXT(0, kNameUnits, name),
              RL_NUM(32, 1, setting1),
              RL_NUM(33, 1, setting2),
              RL_NUM(34, 1, setting3),
              RL_NUM(35, 1, setting4),
              RL_NUM(36, 1, setting5),
              RL_NUM(37, 1, setting6),
              RL_BITS(38, 0, 2, listChoice),
              RL_FILL_BITS(38, 2, 6, 0x3F),
              RL_BITS(39, 0, 1, optionFlag1),
              RL_BITS(39, 1, 1, optionFlag2),
              RL_BITS(39, 2, 1, optionFlag3),
              RL_FILL_BITS(39, 3, 5, 0x1F),
              RL_NUM(40, 1, systemNumber),
              RL_FILL(41, 3, 0xFF));

RECORD_LAYOUT(kTwoToneDecodeLayout, TWO_TONE_DECODE_DATA, kDecodeRecordSize,
              RL_NUM(0, 2, toneFrequency1),
              RL_NUM(2, 2, toneFrequency2),
              RL_BITS(4, 0, 2, listChoice),
              RL_BITS(4, 2, 1, toneMode),
              RL_BITS(4, 3, 1, optionFlag1),
              RL_BITS(4, 4, 1, optionFlag2),
              RL_BITS(4, 5, 1, optionFlag3),
              RL_BITS(4, 6, 1, optionFlag4),
              RL_BITS(4, 7, 1, optionFlag5),
              RL_BITS(5, 0, 4, alertTone),
              RL_FILL_BITS(5, 4, 4, 0x0F),
              RL_NUM(6, 1, scaledSetting),
              RL_NUM(7, 1, entryNumber));

constexpr const record_layout::Layout* kLayouts[] = {&kTwoToneContactLayout, &kTwoToneSystemLayout,
                                                     &kTwoToneDecodeLayout};

constexpr auto kAsItStands = record_layout::kAsItStands;

} // namespace

std::span<const record_layout::Layout* const> record_layout::TwoToneLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Contacts /5/2 and /5/3

void NewTwoToneContact(TWO_TONE_CONTACT_DATA& contact, int number, std::uint8_t system)
{
    std::memset(&contact, 0xFF, sizeof contact);
    const std::string digits = std::to_string(number);
    SetTextField(contact.name, u"Call " + std::u16string(digits.begin(), digits.end()));
    contact.toneFrequency1 = 5000;
    contact.toneFrequency2 = 10000;
    contact.toneMode = 0;
    contact.optionFlag = 0;
    contact.systemNumber = system;
    contact.contactNumber = static_cast<std::uint16_t>(number);
}

void CMachineData::SetDefaultTwoToneContacts()
{
    std::memset(m_TwoToneContacts, 0xFF, sizeof m_TwoToneContacts);
    std::memset(m_TwoToneContactIndex, 0xFF, sizeof m_TwoToneContactIndex);
    NewTwoToneContact(m_TwoToneContacts[0], 1, 1);
    m_TwoToneContactIndex[0] = 1;
}

bool CMachineData::WriteTwoToneContacts(std::uint32_t parent)
{
    const auto inUse = [](const TWO_TONE_CONTACT_DATA& contact) { return InUse(contact); };
    if (!record_layout::WriteNumberedChildren(m_pFile, parent, kContactsId, kTwoToneContactLayout,
                                              m_TwoToneContacts, inUse, kAsItStands))
        return false;
    std::uint8_t map[kContactMapSize];
    record_layout::InUseBitmap(m_TwoToneContacts, kContactCount, inUse, map, sizeof map);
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

    const bool read = record_layout::ReadNumberedChildren<TWO_TONE_CONTACT_DATA>(
        m_pFile, list, kContactCount, kTwoToneContactLayout, [this](const TWO_TONE_CONTACT_DATA& contact) {
            if (!InUse(contact))
                return false;
            m_TwoToneContacts[contact.contactNumber - 1] = contact;
            return true;
        });
    if (!read)
        return false;

    RepairDisplayIndex(
        m_TwoToneContactIndex, kContactCount,
        [this](std::size_t slot) { return InUse(m_TwoToneContacts[slot]); }, g_nFileFormatVersion);
    return true;
}

// ---------------------------------------------------------------------------
// Systems /5/1

void NewTwoToneSystem(TWO_TONE_SYSTEM_DATA& system, int index)
{
    std::memset(&system, 0xFF, sizeof system);
    const std::string digits = std::to_string(index + 1);
    SetTextField(system.name, u"System " + std::u16string(digits.begin(), digits.end()));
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
    system.systemNumber = static_cast<std::uint8_t>(index + 1);
    system.unusedFlag = 0;
}

void CMachineData::SetDefaultTwoToneSystems()
{
    std::memset(m_TwoToneSystems, 0xFF, sizeof m_TwoToneSystems);
    NewTwoToneSystem(m_TwoToneSystems[0], 0);
}

bool CMachineData::WriteTwoToneSystems(std::uint32_t parent)
{
    // The radio keeps no second flag: the file holds it as 0, and so does
    // the configuration from now on.
    for (TWO_TONE_SYSTEM_DATA& system : m_TwoToneSystems)
        if (InUse(system))
            system.optionFlag2 = 0;
    return record_layout::WriteNumberedChildren(
        m_pFile, parent, kSystemsId, kTwoToneSystemLayout, m_TwoToneSystems,
        [](const TWO_TONE_SYSTEM_DATA& system) { return InUse(system); }, kAsItStands);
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

    return record_layout::ReadNumberedChildren<TWO_TONE_SYSTEM_DATA>(
        m_pFile, list, kSystemCount, kTwoToneSystemLayout, [this](TWO_TONE_SYSTEM_DATA system) {
            if (system.systemNumber < 1 || system.systemNumber > kSystemCount)
                return false;
            system.unusedFlag = 0;
            // Read as a save writes it (the radio keeps no second flag), so
            // the pages show what the file will hold.
            system.optionFlag2 = 0;
            m_TwoToneSystems[system.systemNumber - 1] = system;
            return true;
        });
}

// ---------------------------------------------------------------------------
// Decode entries /5/4

void NewTwoToneDecode(TWO_TONE_DECODE_DATA& entry, int index)
{
    std::memset(&entry, 0xFF, sizeof entry);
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
    entry.entryNumber = static_cast<std::uint8_t>(index + 1);
    entry.unusedFlag = 0;
}

void CMachineData::SetDefaultTwoToneDecode()
{
    std::memset(m_TwoToneDecode, 0xFF, sizeof m_TwoToneDecode);
    NewTwoToneDecode(m_TwoToneDecode[0], 0);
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
        if (!record_layout::WriteItem(m_pFile, list, ++id, kTwoToneDecodeLayout, entry))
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
    return record_layout::ReadNumberedChildren<TWO_TONE_DECODE_DATA>(
        m_pFile, list, kDecodeCount, kTwoToneDecodeLayout, [this](TWO_TONE_DECODE_DATA entry) {
            if (entry.entryNumber < 1 || entry.entryNumber > kDecodeCount)
                return false;
            entry.unusedFlag = 0;
            m_TwoToneDecode[entry.entryNumber - 1] = entry;
            return true;
        });
}
