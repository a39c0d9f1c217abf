// MDC1200 sections under node /4 (every signalling region but 2): the systems
// m_MdcSystems (8), the call list m_MdcContacts (512 slots, slot k holds
// contact k + 1) with its display index m_MdcContactIndex (/23/3, read before
// the contacts), the short messages m_MdcShortCalls (64) and the status
// messages m_MdcStatus (64).
//
// Every list node holds one child per record written, ids 1, 2, 3 ... in slot
// order; each record carries its own number, which places it on reading.
//
// /4/1 systems, 24 bytes:
//    0  2  primary ID            2  2  secondary ID
//    4  1  bits 0-1 PTT ID mode, bits 2-7 options 1-6 (pttFlag .. identityFlag2)
//    5  1  bits 0-1 choice A, bits 2-3 choice B, bits 4-6 options 7-9 (optionFlag1..3)
//    6  1  bits 0-4 options 10-14 (extraFlag1..4, hiddenFlag1), bit 5 hidden choice
//    7  6  delay 1, count 1, hidden delay, delay 2, delay 3, duration
//   13  1  bits 0-1 choice C, bit 2 option flag 4, bit 3 tone frequency mode, bit 4 hidden flag 2
//   14  6  period 1, period 2, DOS delay, DOS coast duration, RTT delay, RTT value
//   20  1  system number         21  3  0xFF
// /4/2 contacts, 40 bytes:
//    0 32  the first 16 units of the name      32  1  system
//   33  1  bit 0 option A, bit 1 option B, bits 2-3 call type
//   34  2  the ID a call of type 3 sends for call type 3, else the call ID
//   36  1  digit                  37  1  code       38  2  contact number
// /4/4 short messages, 40 bytes: name (32), system (1), message code (1),
//   bit 0 option A and bit 1 option B (1), number (1), 0xFF (4).
// /4/6 status messages, 36 bytes: name (32), system (1), bit 0 option A and
//   bit 1 option B (1), number (1), 0xFF (1).
// /4/3 (64 bytes), /4/5 and /4/7 (8 bytes each): bitmaps of the slots in use;
// written only. Bits and bytes the layouts do not name are 1.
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

constexpr char kSystemsPath[] = "/4/1";
constexpr char kContactsPath[] = "/4/2";
constexpr char kShortCallsPath[] = "/4/4";
constexpr char kStatusPath[] = "/4/6";
constexpr std::uint16_t kSystemsId = 1;
constexpr std::uint16_t kContactsId = 2;
constexpr std::uint16_t kContactMapId = 3;
constexpr std::uint16_t kShortCallsId = 4;
constexpr std::uint16_t kShortCallMapId = 5;
constexpr std::uint16_t kStatusId = 6;
constexpr std::uint16_t kStatusMapId = 7;

constexpr int kSystemCount = 8;
constexpr int kContactCount = 512;
constexpr int kMessageCount = 64;
constexpr std::size_t kSystemRecordSize = 24;
constexpr std::size_t kContactRecordSize = 40;
constexpr std::size_t kShortCallRecordSize = 40;
constexpr std::size_t kStatusRecordSize = 36;
constexpr std::size_t kContactMapSize = kContactCount / 8;
constexpr std::size_t kMessageMapSize = kMessageCount / 8;
constexpr std::size_t kNameUnits = 16;

// Files before this version keep their systems in another layout; they get
// the default systems.
constexpr int kVersionWithSystems = 165;

// A call of this type sends its own ID; its call ID is the fixed kTypeThreeCallId.
constexpr std::uint8_t kCallTypeOwnId = 3;
constexpr std::uint16_t kTypeThreeCallId = 0x1111;

bool InUse(const MDC_CONTACT_DATA& contact)
{
    return contact.number >= 1 && contact.number <= kContactCount;
}

// A record in use goes to file only with a number that places it again on
// reading; a number outside the table would make the whole file unreadable.
bool Written(const MDC_SYSTEM_DATA& system)
{
    return system.unusedFlag == 0 && system.number >= 1 && system.number <= kSystemCount;
}

bool Written(const MDC_CONTACT_DATA& contact) { return InUse(contact); }

bool Written(const MDC_SHORT_CALL_DATA& message)
{
    return message.unusedFlag == 0 && message.number >= 1 && message.number <= kMessageCount;
}

bool Written(const MDC_STATUS_DATA& status)
{
    return status.unusedFlag == 0 && status.number >= 1 && status.number <= kMessageCount;
}

template <class T, std::size_t N>
std::uint16_t CountWritten(const T (&table)[N])
{
    std::uint16_t count = 0;
    for (const T& record : table)
        if (Written(record))
            ++count;
    return count;
}

std::uint8_t Bit(const std::uint8_t byte, int bit)
{
    return static_cast<std::uint8_t>(BitsOf(byte, bit, 1));
}

// Walks the written children of a list, at most `capacity` of them, reading
// `size` bytes of each into `data` and handing it to `take`, which returns
// false for a record that cannot be placed. false for a short record or a
// record `take` refuses.
template <class Take>
bool ReadChildren(CTreeFile* file, std::uint32_t child, int capacity, std::uint8_t* data,
                  std::size_t size, Take take)
{
    for (int read = 0; child != 0 && read < capacity;
         ++read, child = TreeFileNextSibling(file, child, kTreeStateWritten)) {
        if (TreeFileReadNodeData(file, child, data, size) != static_cast<std::int64_t>(size))
            return false;
        if (!take(data))
            return false;
    }
    return true;
}

} // namespace

void CMachineData::SetDefaultMdcSections()
{
    SetDefaultMdcStatus();
    SetDefaultMdcSystems();
    SetDefaultMdcShortCalls();
    SetDefaultMdcContacts();
}

// ---------------------------------------------------------------------------
// Systems /4/1

void CMachineData::SetDefaultMdcSystems()
{
    std::memset(m_MdcSystems, 0xFF, sizeof m_MdcSystems);

    MDC_SYSTEM_DATA& s = m_MdcSystems[0];
    s.primaryId = 0x0001;
    s.secondaryId = 0x0001;
    s.pttIdMode = 0;
    s.pttFlag = 0;
    s.toneFlag = 1;
    s.idFlag = 1;
    s.pttFlag2 = 1;
    s.identityFlag1 = 1;
    s.identityFlag2 = 0;
    s.choiceA = 2;
    s.choiceB = 0;
    s.optionFlag1 = s.optionFlag2 = s.optionFlag3 = 0;
    s.extraFlag1 = s.extraFlag2 = s.extraFlag3 = s.extraFlag4 = 0;
    s.hiddenFlag1 = 0;
    s.hiddenChoice = 0;
    s.delay1 = 20;
    s.count1 = 5;
    s.hiddenDelay = 20;
    s.delay2 = 20;
    s.delay3 = 20;
    s.durationTenths = 0;
    s.choiceC = 0;
    s.optionFlag4 = 0;
    s.toneFrequencyMode = 0;
    s.hiddenFlag2 = 0;
    s.period1 = 1;
    s.period2 = 1;
    s.dosDelay = 8;
    s.dosCoastDuration = 20;
    s.rttDelay = 0;
    s.rttValue = 10;
    s.number = 1;
    s.unusedFlag = 0;
}

bool CMachineData::WriteMdcSystems(std::uint32_t parent)
{
    const std::uint32_t list =
        section_bytes::CreateGroupNode(m_pFile, parent, kSystemsId, CountWritten(m_MdcSystems));
    if (list == 0)
        return false;

    std::uint16_t id = 0;
    for (const MDC_SYSTEM_DATA& s : m_MdcSystems) {
        if (!Written(s))
            continue;
        std::uint8_t data[kSystemRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutU16(data + 0, s.primaryId);
        PutU16(data + 2, s.secondaryId);

        std::uint8_t b = WithBits(0xFF, 0, 2, s.pttIdMode);
        const std::uint8_t options1to6[] = {s.pttFlag, s.toneFlag, s.idFlag,
                                            s.pttFlag2, s.identityFlag1, s.identityFlag2};
        for (int i = 0; i < 6; ++i)
            b = WithBits(b, 2 + i, 1, options1to6[i]);
        data[4] = b;

        b = WithBits(0xFF, 0, 2, s.choiceA);
        b = WithBits(b, 2, 2, s.choiceB);
        b = WithBits(b, 4, 1, s.optionFlag1);
        b = WithBits(b, 5, 1, s.optionFlag2);
        data[5] = WithBits(b, 6, 1, s.optionFlag3);

        const std::uint8_t options10to14[] = {s.extraFlag1, s.extraFlag2, s.extraFlag3, s.extraFlag4,
                                              s.hiddenFlag1};
        b = 0xFF;
        for (int i = 0; i < 5; ++i)
            b = WithBits(b, i, 1, options10to14[i]);
        data[6] = WithBits(b, 5, 1, s.hiddenChoice);

        data[7] = s.delay1;
        data[8] = s.count1;
        data[9] = s.hiddenDelay;
        data[10] = s.delay2;
        data[11] = s.delay3;
        data[12] = s.durationTenths;

        b = WithBits(0xFF, 0, 2, s.choiceC);
        b = WithBits(b, 2, 1, s.optionFlag4);
        b = WithBits(b, 3, 1, s.toneFrequencyMode);
        data[13] = WithBits(b, 4, 1, s.hiddenFlag2);

        data[14] = s.period1;
        data[15] = s.period2;
        data[16] = s.dosDelay;
        data[17] = s.dosCoastDuration;
        data[18] = s.rttDelay;
        data[19] = s.rttValue;
        data[20] = s.number;
        if (!section_bytes::WriteDataNode(m_pFile, list, ++id, data, sizeof data))
            return false;
    }
    return true;
}

bool CMachineData::ReadMdcSystems()
{
    if (g_nFileFormatVersion < kVersionWithSystems) {
        SetDefaultMdcSystems();
        return true;
    }
    const std::uint32_t list = TreeFileFindNode(m_pFile, kSystemsPath);
    if (list == 0) {
        SetDefaultMdcSystems();
        return true;
    }
    std::memset(m_MdcSystems, 0xFF, sizeof m_MdcSystems);
    // A list without children is a configuration without systems.
    const std::uint32_t first = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);

    std::uint8_t data[kSystemRecordSize];
    return ReadChildren(m_pFile, first, kSystemCount, data, sizeof data, [this](const std::uint8_t* d) {
        const std::uint8_t number = d[20];
        if (number < 1 || number > kSystemCount)
            return false;
        MDC_SYSTEM_DATA s;
        std::memset(&s, 0xFF, sizeof s);
        s.primaryId = GetU16(d + 0);
        s.secondaryId = GetU16(d + 2);
        s.pttIdMode = static_cast<std::uint8_t>(BitsOf(d[4], 0, 2));
        s.pttFlag = Bit(d[4], 2);
        s.toneFlag = Bit(d[4], 3);
        s.idFlag = Bit(d[4], 4);
        s.pttFlag2 = Bit(d[4], 5);
        s.identityFlag1 = Bit(d[4], 6);
        s.identityFlag2 = Bit(d[4], 7);
        s.choiceA = static_cast<std::uint8_t>(BitsOf(d[5], 0, 2));
        s.choiceB = static_cast<std::uint8_t>(BitsOf(d[5], 2, 2));
        s.optionFlag1 = Bit(d[5], 4);
        s.optionFlag2 = Bit(d[5], 5);
        s.optionFlag3 = Bit(d[5], 6);
        s.extraFlag1 = Bit(d[6], 0);
        s.extraFlag2 = Bit(d[6], 1);
        s.extraFlag3 = Bit(d[6], 2);
        s.extraFlag4 = Bit(d[6], 3);
        s.hiddenFlag1 = Bit(d[6], 4);
        s.hiddenChoice = Bit(d[6], 5);
        s.delay1 = d[7];
        s.count1 = d[8];
        s.hiddenDelay = d[9];
        s.delay2 = d[10];
        s.delay3 = d[11];
        s.durationTenths = d[12];
        s.choiceC = static_cast<std::uint8_t>(BitsOf(d[13], 0, 2));
        s.optionFlag4 = Bit(d[13], 2);
        s.toneFrequencyMode = Bit(d[13], 3);
        s.hiddenFlag2 = Bit(d[13], 4);
        s.period1 = d[14];
        s.period2 = d[15];
        s.dosDelay = d[16];
        s.dosCoastDuration = d[17];
        s.rttDelay = d[18];
        s.rttValue = d[19];
        s.number = number;
        s.unusedFlag = 0;
        m_MdcSystems[number - 1] = s;
        return true;
    });
}

// ---------------------------------------------------------------------------
// Contacts /4/2 and /4/3

void CMachineData::SetDefaultMdcContacts()
{
    std::memset(m_MdcContacts, 0xFF, sizeof m_MdcContacts);
    std::memset(m_MdcContactIndex, 0xFF, sizeof m_MdcContactIndex);

    MDC_CONTACT_DATA& contact = m_MdcContacts[0];
    SetTextField(contact.name, u"Call 1");
    contact.systemNumber = 1;
    contact.optionA = 0;
    contact.optionB = 0;
    contact.callType = 0;
    contact.callId = kTypeThreeCallId;
    contact.reservedWord = 0xFFFF;
    contact.code = 0;
    contact.digit = 0;
    contact.number = 1;
    m_MdcContactIndex[0] = 1;
}

bool CMachineData::WriteMdcContacts(std::uint32_t parent)
{
    const std::uint32_t list =
        section_bytes::CreateGroupNode(m_pFile, parent, kContactsId, CountWritten(m_MdcContacts));
    if (list == 0)
        return false;

    std::uint8_t map[kContactMapSize] = {};
    std::uint16_t id = 0;
    for (int slot = 0; slot < kContactCount; ++slot) {
        const MDC_CONTACT_DATA& contact = m_MdcContacts[slot];
        if (!Written(contact))
            continue;
        std::uint8_t data[kContactRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutUnits(data + 0, contact.name, kNameUnits);
        data[32] = contact.systemNumber;
        std::uint8_t b = WithBits(0xFF, 0, 1, contact.optionA);
        b = WithBits(b, 1, 1, contact.optionB);
        data[33] = WithBits(b, 2, 2, contact.callType);
        PutU16(data + 34, contact.callType == kCallTypeOwnId ? contact.reservedWord : contact.callId);
        data[36] = contact.digit;
        data[37] = contact.code;
        PutU16(data + 38, contact.number);
        if (!section_bytes::WriteDataNode(m_pFile, list, ++id, data, sizeof data))
            return false;
        SetMapBit(map, static_cast<std::size_t>(slot));
    }
    return section_bytes::WriteDataNode(m_pFile, parent, kContactMapId, map, sizeof map);
}

bool CMachineData::ReadMdcContacts()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kContactsPath);
    if (list == 0) {
        SetDefaultMdcContacts();
        return true;
    }
    std::memset(m_MdcContacts, 0xFF, sizeof m_MdcContacts);
    // A list without children is a configuration without contacts.
    const std::uint32_t first = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);

    std::uint8_t data[kContactRecordSize];
    const bool ok = ReadChildren(m_pFile, first, kContactCount, data, sizeof data, [this](const std::uint8_t* d) {
        const std::uint16_t number = GetU16(d + 38);
        if (number < 1 || number > kContactCount)
            return false;
        MDC_CONTACT_DATA contact;
        std::memset(&contact, 0xFF, sizeof contact);
        SetTextField(contact.name, TextOfUnits(d + 0, kNameUnits));
        contact.systemNumber = d[32];
        contact.optionA = Bit(d[33], 0);
        contact.optionB = Bit(d[33], 1);
        contact.callType = static_cast<std::uint8_t>(BitsOf(d[33], 2, 2));
        const std::uint16_t id = GetU16(d + 34);
        if (contact.callType == kCallTypeOwnId) {
            contact.callId = kTypeThreeCallId;
            contact.reservedWord = id;
        } else {
            contact.callId = id;
            contact.reservedWord = 0xFFFF;
        }
        contact.digit = d[36];
        contact.code = d[37];
        contact.number = number;
        m_MdcContacts[number - 1] = contact;
        return true;
    });
    if (!ok)
        return false;

    RepairDisplayIndex(
        m_MdcContactIndex, kContactCount, [this](std::size_t slot) { return InUse(m_MdcContacts[slot]); },
        g_nFileFormatVersion);
    return true;
}

// ---------------------------------------------------------------------------
// Short messages /4/4 and /4/5

void CMachineData::SetDefaultMdcShortCalls()
{
    std::memset(m_MdcShortCalls, 0xFF, sizeof m_MdcShortCalls);

    MDC_SHORT_CALL_DATA& message = m_MdcShortCalls[0];
    SetTextField(message.text, u"Message 1");
    message.systemNumber = 1;
    message.messageCode = 1;
    message.optionA = 0;
    message.optionB = 0;
    message.number = 1;
    message.unusedFlag = 0;
}

bool CMachineData::WriteMdcShortCalls(std::uint32_t parent)
{
    const std::uint32_t list =
        section_bytes::CreateGroupNode(m_pFile, parent, kShortCallsId, CountWritten(m_MdcShortCalls));
    if (list == 0)
        return false;

    std::uint8_t map[kMessageMapSize] = {};
    std::uint16_t id = 0;
    for (int slot = 0; slot < kMessageCount; ++slot) {
        const MDC_SHORT_CALL_DATA& message = m_MdcShortCalls[slot];
        if (message.unusedFlag == 0)
            SetMapBit(map, static_cast<std::size_t>(slot));
        if (!Written(message))
            continue;
        std::uint8_t data[kShortCallRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutUnits(data + 0, message.text, kNameUnits);
        data[32] = message.systemNumber;
        data[33] = message.messageCode;
        data[34] = WithBits(WithBits(0xFF, 0, 1, message.optionA), 1, 1, message.optionB);
        data[35] = message.number;
        if (!section_bytes::WriteDataNode(m_pFile, list, ++id, data, sizeof data))
            return false;
    }
    return section_bytes::WriteDataNode(m_pFile, parent, kShortCallMapId, map, sizeof map);
}

bool CMachineData::ReadMdcShortCalls()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kShortCallsPath);
    if (list == 0) {
        SetDefaultMdcShortCalls();
        return true;
    }
    std::memset(m_MdcShortCalls, 0xFF, sizeof m_MdcShortCalls);
    // A list without children is a configuration without short messages.
    const std::uint32_t first = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);

    std::uint8_t data[kShortCallRecordSize];
    return ReadChildren(m_pFile, first, kMessageCount, data, sizeof data, [this](const std::uint8_t* d) {
        const std::uint8_t number = d[35];
        if (number < 1 || number > kMessageCount)
            return false;
        MDC_SHORT_CALL_DATA message;
        std::memset(&message, 0xFF, sizeof message);
        SetTextField(message.text, TextOfUnits(d + 0, kNameUnits));
        message.systemNumber = d[32];
        message.messageCode = d[33];
        message.optionA = Bit(d[34], 0);
        message.optionB = Bit(d[34], 1);
        message.number = number;
        message.unusedFlag = 0;
        m_MdcShortCalls[number - 1] = message;
        return true;
    });
}

// ---------------------------------------------------------------------------
// Status messages /4/6 and /4/7

void CMachineData::SetDefaultMdcStatus()
{
    std::memset(m_MdcStatus, 0xFF, sizeof m_MdcStatus);

    MDC_STATUS_DATA& status = m_MdcStatus[0];
    SetTextField(status.text, u"Status 1");
    status.systemNumber = 1;
    status.optionA = 0;
    status.optionB = 0;
    status.number = 1;
    status.unusedFlag = 0;
}

bool CMachineData::WriteMdcStatus(std::uint32_t parent)
{
    const std::uint32_t list =
        section_bytes::CreateGroupNode(m_pFile, parent, kStatusId, CountWritten(m_MdcStatus));
    if (list == 0)
        return false;

    std::uint8_t map[kMessageMapSize] = {};
    std::uint16_t id = 0;
    for (int slot = 0; slot < kMessageCount; ++slot) {
        const MDC_STATUS_DATA& status = m_MdcStatus[slot];
        // The bitmap marks every entry in use, numbered or not.
        if (status.unusedFlag == 0)
            SetMapBit(map, static_cast<std::size_t>(slot));
        if (!Written(status))
            continue;
        std::uint8_t data[kStatusRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutUnits(data + 0, status.text, kNameUnits);
        data[32] = status.systemNumber;
        data[33] = WithBits(WithBits(0xFF, 0, 1, status.optionA), 1, 1, status.optionB);
        data[34] = status.number;
        if (!section_bytes::WriteDataNode(m_pFile, list, ++id, data, sizeof data))
            return false;
    }
    return section_bytes::WriteDataNode(m_pFile, parent, kStatusMapId, map, sizeof map);
}

bool CMachineData::ReadMdcStatus()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kStatusPath);
    if (list == 0) {
        SetDefaultMdcStatus();
        return true;
    }
    std::memset(m_MdcStatus, 0xFF, sizeof m_MdcStatus);
    // A list without children is a configuration without status messages.
    const std::uint32_t first = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);

    std::uint8_t data[kStatusRecordSize];
    return ReadChildren(m_pFile, first, kMessageCount, data, sizeof data, [this](const std::uint8_t* d) {
        const std::uint8_t number = d[34];
        if (number < 1 || number > kMessageCount)
            return false;
        MDC_STATUS_DATA status;
        std::memset(&status, 0xFF, sizeof status);
        SetTextField(status.text, TextOfUnits(d + 0, kNameUnits));
        status.systemNumber = d[32];
        status.optionA = Bit(d[33], 0);
        status.optionB = Bit(d[33], 1);
        status.number = number;
        status.unusedFlag = 0;
        m_MdcStatus[number - 1] = status;
        return true;
    });
}
