// MDC1200 sections under node /4 (every signalling region but 2): the systems
// m_MdcSystems (8), the call list m_MdcContacts (512 slots, slot k holds
// contact k + 1) with its display index m_MdcContactIndex (/23/3, read before
// the contacts), the short messages m_MdcShortCalls (64) and the status
// messages m_MdcStatus (64).
//
// Every list node holds one child per record written, ids 1, 2, 3 ... in slot
// order; each record carries its own number, which places it on reading:
// /4/1 systems (24 bytes), /4/2 contacts (40 bytes; a call of type 3 stores
// the ID it sends in the place of the call ID), /4/4 short messages (40
// bytes), /4/6 status messages (36 bytes), their bytes the layouts below.
// /4/3 (64 bytes), /4/5 and /4/7 (8 bytes each): bitmaps of the slots in use;
// written only.
#include <cstring>
#include <string>
#include <string_view>

#include "common/Globals.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

using digital_lists::RepairDisplayIndex;
using digital_lists::SetTextField;

namespace {

// Fills, writes and reads back the four MDC1200 tables of CMachineData, with one record layout per
// table serving both directions. A Write method stores the slots that its Written overload accepts
// and, except for the systems, adds a bitmap node. A Read method clears its table and puts each
// decoded record at its number minus one, or falls back to the defaults when the list node is
// absent. A slot filled with 0xFF counts as free throughout, so clearing a table also empties it.
// g_nFileFormatVersion must be set before the systems and contacts are read.
constexpr char kSystemsPath[] = "/4/1";
constexpr char kContactsPath[] = "/4/2";
constexpr char kShortCallsPath[] = "/4/4";
constexpr char kStatusPath[] = "/4/6";
// The writers create nodes by these ids under the parent they are given, while the readers look up
// the absolute paths above. The two meet only if the parent is node /4 and each list id equals the
// last part of its path.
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
// One bit per slot: 512 contacts take 64 bytes and 64 messages take 8. Both counts must stay
// multiples of 8, or the division would drop the last slots.
constexpr std::size_t kContactMapSize = kContactCount / 8;
constexpr std::size_t kMessageMapSize = kMessageCount / 8;
// 16 two-byte units fill bytes 0 to 31 of a record, which is why the field after a name or text
// starts at offset 32.
constexpr std::size_t kNameUnits = 16;

// Files before this version keep their systems in another layout; they get
// the default systems.
constexpr int kVersionWithSystems = 165;

// A call of this type sends its own ID; its call ID is the fixed kTypeThreeCallId.
constexpr std::uint8_t kCallTypeOwnId = 3;
// Never stored for a call of type 3, because the file word carries the ID to send; ReadMdcContacts
// puts this value back. The default contact also uses it as its call ID, though its type is 0.
constexpr std::uint16_t kTypeThreeCallId = 0x1111;

// The number alone decides here, with no unused flag involved. A cleared contact has number
// 0xFFFF, which is above 512, so filling the table with 0xFF frees every slot.
bool InUse(const MDC_CONTACT_DATA& contact)
{
    return contact.number >= 1 && contact.number <= kContactCount;
}

// A record in use goes to file only with a number that places it again on
// reading; a number outside the table would make the whole file unreadable.
bool Written(const MDC_SYSTEM_DATA& system)
{
    // Both tests are needed: a cleared slot fails on its nonzero unusedFlag, and a slot marked as
    // used still fails with a number such as 0 or 9, which ReadMdcSystems would refuse.
    return system.unusedFlag == 0 && system.number >= 1 && system.number <= kSystemCount;
}

// Unlike the other three record types, a contact has no state in which it is in use but cannot be
// written, so its bitmap and its children follow the same test.
bool Written(const MDC_CONTACT_DATA& contact) { return InUse(contact); }

bool Written(const MDC_SHORT_CALL_DATA& message)
{
    return message.unusedFlag == 0 && message.number >= 1 && message.number <= kMessageCount;
}

bool Written(const MDC_STATUS_DATA& status)
{
    return status.unusedFlag == 0 && status.number >= 1 && status.number <= kMessageCount;
}

// Numeric and text entries give byte offset, size and field; bit entries give byte, first bit,
// width and field. The bits of bytes 4, 5, 6 and 13 add up to 8 each, with fill entries covering
// the spare ones. With the values of NewMdcSystem, bits 3 to 6 of byte 4 are set and the rest are
// 0. unusedFlag has no place in the record, so the reader must set it.
RECORD_LAYOUT(kMdcSystemLayout, MDC_SYSTEM_DATA, kSystemRecordSize,
              RL_NUM(0, 2, primaryId),
              RL_NUM(2, 2, secondaryId),
              RL_BITS(4, 0, 2, pttIdMode),
              RL_BITS(4, 2, 1, pttFlag), RL_BITS(4, 3, 1, toneFlag), RL_BITS(4, 4, 1, idFlag),
              RL_BITS(4, 5, 1, pttFlag2), RL_BITS(4, 6, 1, identityFlag1), RL_BITS(4, 7, 1, identityFlag2),
              RL_BITS(5, 0, 2, choiceA),
              RL_BITS(5, 2, 2, choiceB),
              RL_BITS(5, 4, 1, optionFlag1), RL_BITS(5, 5, 1, optionFlag2), RL_BITS(5, 6, 1, optionFlag3),
              RL_FILL_BITS(5, 7, 1, 1),
              RL_BITS(6, 0, 1, extraFlag1), RL_BITS(6, 1, 1, extraFlag2), RL_BITS(6, 2, 1, extraFlag3),
              RL_BITS(6, 3, 1, extraFlag4), RL_BITS(6, 4, 1, hiddenFlag1), RL_BITS(6, 5, 1, hiddenChoice),
              RL_FILL_BITS(6, 6, 2, 3),
              RL_NUM(7, 1, delay1),
              RL_NUM(8, 1, count1),
              RL_NUM(9, 1, hiddenDelay),
              RL_NUM(10, 1, delay2),
              RL_NUM(11, 1, delay3),
              RL_NUM(12, 1, durationTenths),
              RL_BITS(13, 0, 2, choiceC),
              RL_BITS(13, 2, 1, optionFlag4),
              RL_BITS(13, 3, 1, toneFrequencyMode),
              RL_BITS(13, 4, 1, hiddenFlag2),
              RL_FILL_BITS(13, 5, 3, 7),
              RL_NUM(14, 1, period1),
              RL_NUM(15, 1, period2),
              RL_NUM(16, 1, dosDelay),
              RL_NUM(17, 1, dosCoastDuration),
              RL_NUM(18, 1, rttDelay),
              RL_NUM(19, 1, rttValue),
              RL_NUM(20, 1, number),
              RL_FILL(21, 3, 0xFF));

// The word at 34 holds the call ID, or for a call of type 3 the ID it sends
// (the writer and reader move it between callId and reservedWord).
RECORD_LAYOUT(kMdcContactLayout, MDC_CONTACT_DATA, kContactRecordSize,
              RL_TEXT(0, kNameUnits, name),
              RL_NUM(32, 1, systemNumber),
              RL_BITS(33, 0, 1, optionA),
              RL_BITS(33, 1, 1, optionB),
              RL_BITS(33, 2, 2, callType),
              RL_FILL_BITS(33, 4, 4, 0x0F),
              RL_NUM(34, 2, callId),
              RL_NUM(36, 1, digit),
              RL_NUM(37, 1, code),
              RL_NUM(38, 2, number));

// The number takes one byte, enough for 1 to 64. As with the systems, unusedFlag is not stored:
// the presence of a child is what says that the message is in use.
RECORD_LAYOUT(kMdcShortCallLayout, MDC_SHORT_CALL_DATA, kShortCallRecordSize,
              RL_TEXT(0, kNameUnits, text),
              RL_NUM(32, 1, systemNumber),
              RL_NUM(33, 1, messageCode),
              RL_BITS(34, 0, 1, optionA),
              RL_BITS(34, 1, 1, optionB),
              RL_FILL_BITS(34, 2, 6, 0x3F),
              RL_NUM(35, 1, number),
              RL_FILL(36, 4, 0xFF));

RECORD_LAYOUT(kMdcStatusLayout, MDC_STATUS_DATA, kStatusRecordSize,
              RL_TEXT(0, kNameUnits, text),
              RL_NUM(32, 1, systemNumber),
              RL_BITS(33, 0, 1, optionA),
              RL_BITS(33, 1, 1, optionB),
              RL_FILL_BITS(33, 2, 6, 0x3F),
              RL_NUM(34, 1, number),
              RL_FILL(35, 1, 0xFF));

// The array has static storage, so the span returned by Mdc1200Layouts stays valid after the call.
constexpr const record_layout::Layout* kLayouts[] = {&kMdcSystemLayout, &kMdcContactLayout, &kMdcShortCallLayout,
                                                     &kMdcStatusLayout};

// Written is overloaded and cannot be handed over as a predicate without saying which overload is
// meant. This template picks it by record type, so WrittenRecord<MDC_STATUS_DATA> names exactly
// one function.
template <class Record>
bool WrittenRecord(const Record& record)
{
    return Written(record);
}

// The bitmap marks every entry in use, numbered or not.
template <class Record>
bool UnusedFlagClear(const Record& record)
{
    return record.unusedFlag == 0;
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::Mdc1200Layouts()
{
    return kLayouts;
}

// The order of the calls is free, since each one touches only its own tables. The results belong
// together, though: the default contact, short message and status message all carry system number
// 1, the one system that SetDefaultMdcSystems creates.
void CMachineData::SetDefaultMdcSections()
{
    SetDefaultMdcStatus();
    SetDefaultMdcSystems();
    SetDefaultMdcShortCalls();
    SetDefaultMdcContacts();
}

// ---------------------------------------------------------------------------
// Systems /4/1

void NewMdcSystem(MDC_SYSTEM_DATA& s, int index)
{
    // Fields not assigned below keep all bits set, so a field added to the structure starts as
    // 0xFF bytes until it gets a value here.
    std::memset(&s, 0xFF, sizeof s);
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
    // Slot and number must agree, because the reader places the record by number: index 0 gives
    // number 1. An index above 7 gives a record that Written rejects.
    s.number = static_cast<std::uint8_t>(index + 1);
    s.unusedFlag = 0;
}

void CMachineData::SetDefaultMdcSystems()
{
    // The fill leaves unusedFlag nonzero in every slot; only slot 0 is then made a usable system.
    std::memset(m_MdcSystems, 0xFF, sizeof m_MdcSystems);
    NewMdcSystem(m_MdcSystems[0], 0);
}

bool CMachineData::WriteMdcSystems(std::uint32_t parent)
{
    // Systems have no bitmap node, so the list is the whole section. kAsItStands is passed where
    // the contacts pass a function that changes the record before it is stored.
    return record_layout::WriteNumberedChildren(m_pFile, parent, kSystemsId, kMdcSystemLayout, m_MdcSystems,
                                                WrittenRecord<MDC_SYSTEM_DATA>, record_layout::kAsItStands);
}

bool CMachineData::ReadMdcSystems()
{
    // This test comes before the lookup, so a version 164 file gets the defaults even if it has a
    // node /4/1; version 165 is the first one read.
    if (g_nFileFormatVersion < kVersionWithSystems) {
        SetDefaultMdcSystems();
        return true;
    }
    const std::uint32_t list = TreeFileFindNode(m_pFile, kSystemsPath);
    if (list == 0) {
        SetDefaultMdcSystems();
        return true;
    }
    // A list without children is a configuration without systems.
    std::memset(m_MdcSystems, 0xFF, sizeof m_MdcSystems);
    // By now the table has been cleared, so a failed read returns false without bringing the
    // defaults back.
    return record_layout::ReadNumberedChildren<MDC_SYSTEM_DATA>(
        m_pFile, list, kSystemCount, kMdcSystemLayout, [this](MDC_SYSTEM_DATA s) {
            // The number becomes an array index below; 0 would address the element before the
            // table and 9 the one after it. A repeated number is not refused here: the later
            // record replaces the earlier one.
            if (s.number < 1 || s.number > kSystemCount)
                return false;
            s.unusedFlag = 0;
            m_MdcSystems[s.number - 1] = s;
            return true;
        });
}

// ---------------------------------------------------------------------------
// Contacts /4/2 and /4/3

void NewMdcContact(MDC_CONTACT_DATA& contact, int record, std::u16string_view name, std::uint16_t callId)
{
    std::memset(&contact, 0xFF, sizeof contact);
    SetTextField(contact.name, name);
    contact.systemNumber = 1;
    contact.optionA = 0;
    contact.optionB = 0;
    contact.callType = 0;
    contact.callId = callId;
    contact.reservedWord = 0xFFFF;
    contact.code = 0;
    contact.digit = 0;
    contact.number = static_cast<std::uint16_t>(record + 1);
}

void CMachineData::SetDefaultMdcContacts()
{
    std::memset(m_MdcContacts, 0xFF, sizeof m_MdcContacts);
    std::memset(m_MdcContactIndex, 0xFF, sizeof m_MdcContactIndex);
    NewMdcContact(m_MdcContacts[0], 0, u"Call 1", kTypeThreeCallId);
    // The index holds contact numbers, not slots: its first position shows contact 1, which lives
    // in slot 0. The other positions keep the 0xFF fill.
    m_MdcContactIndex[0] = 1;
}

bool CMachineData::WriteMdcContacts(std::uint32_t parent)
{
    if (!record_layout::WriteNumberedChildren(m_pFile, parent, kContactsId, kMdcContactLayout, m_MdcContacts,
                                              WrittenRecord<MDC_CONTACT_DATA>,
                                              [](MDC_CONTACT_DATA& contact, std::size_t) {
                                                  // The layout knows only callId, so the ID to send
                                                  // must be moved there before encoding. With type 3,
                                                  // callId 0x1111 and reservedWord 0x0042, the file
                                                  // word becomes 0x0042, and ReadMdcContacts splits it
                                                  // into the same two values again.
                                                  if (contact.callType == kCallTypeOwnId)
                                                      contact.callId = contact.reservedWord;
                                              }))
        return false;
    std::uint8_t map[kContactMapSize];
    // Uses the same test as the children above, so a bit is set exactly for the contacts that were
    // written.
    record_layout::InUseBitmap(m_MdcContacts, kContactCount, WrittenRecord<MDC_CONTACT_DATA>, map, sizeof map);
    return section_bytes::WriteDataNode(m_pFile, parent, kContactMapId, map, sizeof map);
}

bool CMachineData::ReadMdcContacts()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kContactsPath);
    if (list == 0) {
        // This also resets the display index, replacing whatever was read into it before. Only the
        // path with a list node keeps that index and repairs it.
        SetDefaultMdcContacts();
        return true;
    }
    // A list without children is a configuration without contacts.
    std::memset(m_MdcContacts, 0xFF, sizeof m_MdcContacts);
    const bool ok = record_layout::ReadNumberedChildren<MDC_CONTACT_DATA>(
        m_pFile, list, kContactCount, kMdcContactLayout, [this](MDC_CONTACT_DATA contact) {
            if (!InUse(contact))
                return false;
            if (contact.callType == kCallTypeOwnId) {
                contact.reservedWord = contact.callId;
                contact.callId = kTypeThreeCallId;
            } else {
                // reservedWord is not part of the layout, so it gets the same value that
                // NewMdcContact gives it.
                contact.reservedWord = 0xFFFF;
            }
            m_MdcContacts[contact.number - 1] = contact;
            return true;
        });
    // Leaves before the repair, so after a failed read the display index is still as it was
    // loaded.
    if (!ok)
        return false;

    // Must follow the reading of the contacts, because the predicate looks at the filled table. It
    // also runs for an empty list, when no slot is in use.
    RepairDisplayIndex(
        m_MdcContactIndex, kContactCount, [this](std::size_t slot) { return InUse(m_MdcContacts[slot]); },
        g_nFileFormatVersion);
    return true;
}

// ---------------------------------------------------------------------------
// Short messages /4/4 and /4/5

namespace {

// to_string yields only ASCII digits here, so copying each char into a char16_t keeps the
// character: the word "Message " with 1 gives "Message 1". The word must bring its own trailing
// space.
std::u16string Numbered(std::u16string_view word, int n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(word) + std::u16string(digits.begin(), digits.end());
}

} // namespace

// The caller chooses the system number, and it is not checked against the systems that exist. The
// index must be 0 to 63 for the message to be written later.
void NewMdcShortCall(MDC_SHORT_CALL_DATA& message, int index, std::uint8_t system)
{
    std::memset(&message, 0xFF, sizeof message);
    SetTextField(message.text, Numbered(u"Message ", index + 1));
    message.systemNumber = system;
    message.messageCode = 1;
    message.optionA = 0;
    message.optionB = 0;
    message.number = static_cast<std::uint8_t>(index + 1);
    message.unusedFlag = 0;
}

void CMachineData::SetDefaultMdcShortCalls()
{
    std::memset(m_MdcShortCalls, 0xFF, sizeof m_MdcShortCalls);
    NewMdcShortCall(m_MdcShortCalls[0], 0, 1);
}

bool CMachineData::WriteMdcShortCalls(std::uint32_t parent)
{
    if (!record_layout::WriteNumberedChildren(m_pFile, parent, kShortCallsId, kMdcShortCallLayout,
                                              m_MdcShortCalls, WrittenRecord<MDC_SHORT_CALL_DATA>,
                                              record_layout::kAsItStands))
        return false;
    std::uint8_t map[kMessageMapSize];
    // Tests only the flag, so an entry with unusedFlag 0 and number 0xFF gets a bit but no child.
    // Bits and children therefore need not match in count, unlike for the contacts.
    record_layout::InUseBitmap(m_MdcShortCalls, kMessageCount, UnusedFlagClear<MDC_SHORT_CALL_DATA>, map,
                               sizeof map);
    return section_bytes::WriteDataNode(m_pFile, parent, kShortCallMapId, map, sizeof map);
}

// No format version is checked here, unlike for the systems: a missing node alone leads to the
// default message.
bool CMachineData::ReadMdcShortCalls()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kShortCallsPath);
    if (list == 0) {
        SetDefaultMdcShortCalls();
        return true;
    }
    // A list without children is a configuration without short messages.
    std::memset(m_MdcShortCalls, 0xFF, sizeof m_MdcShortCalls);
    return record_layout::ReadNumberedChildren<MDC_SHORT_CALL_DATA>(
        m_pFile, list, kMessageCount, kMdcShortCallLayout, [this](MDC_SHORT_CALL_DATA message) {
            if (message.number < 1 || message.number > kMessageCount)
                return false;
            // The file does not store the flag. Without this line the message would not count as
            // in use, and the next WriteMdcShortCalls would depend on whatever the flag held.
            message.unusedFlag = 0;
            m_MdcShortCalls[message.number - 1] = message;
            return true;
        });
}

// ---------------------------------------------------------------------------
// Status messages /4/6 and /4/7

void NewMdcStatus(MDC_STATUS_DATA& status, int index, std::uint8_t system)
{
    // The fill comes first because it covers the whole record, including the text and the flag set
    // below.
    std::memset(&status, 0xFF, sizeof status);
    SetTextField(status.text, Numbered(u"Status ", index + 1));
    status.systemNumber = system;
    status.optionA = 0;
    status.optionB = 0;
    status.number = static_cast<std::uint8_t>(index + 1);
    status.unusedFlag = 0;
}

void CMachineData::SetDefaultMdcStatus()
{
    std::memset(m_MdcStatus, 0xFF, sizeof m_MdcStatus);
    NewMdcStatus(m_MdcStatus[0], 0, 1);
}

bool CMachineData::WriteMdcStatus(std::uint32_t parent)
{
    // A failure here ends the method before the bitmap node is created, so the bitmap follows only
    // a list that was written completely.
    if (!record_layout::WriteNumberedChildren(m_pFile, parent, kStatusId, kMdcStatusLayout, m_MdcStatus,
                                              WrittenRecord<MDC_STATUS_DATA>, record_layout::kAsItStands))
        return false;
    std::uint8_t map[kMessageMapSize];
    record_layout::InUseBitmap(m_MdcStatus, kMessageCount, UnusedFlagClear<MDC_STATUS_DATA>, map, sizeof map);
    return section_bytes::WriteDataNode(m_pFile, parent, kStatusMapId, map, sizeof map);
}

bool CMachineData::ReadMdcStatus()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kStatusPath);
    if (list == 0) {
        SetDefaultMdcStatus();
        return true;
    }
    // A list without children is a configuration without status messages.
    std::memset(m_MdcStatus, 0xFF, sizeof m_MdcStatus);
    return record_layout::ReadNumberedChildren<MDC_STATUS_DATA>(
        m_pFile, list, kMessageCount, kMdcStatusLayout, [this](MDC_STATUS_DATA status) {
            // Guards the index number - 1 below, as for the short messages: 1 goes to slot 0 and
            // 64 to slot 63, while 0 and 65 are refused.
            if (status.number < 1 || status.number > kMessageCount)
                return false;
            status.unusedFlag = 0;
            m_MdcStatus[status.number - 1] = status;
            return true;
        });
}
