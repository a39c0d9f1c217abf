#pragma once
// The rules of the MDC1200 pages (systems, contacts, status and short
// messages) as pure functions over the configuration:
//  (the values of a record switched on or added are the model's:
//  NewRecords.h);
//  - the contact table's display index (add, renumber);
//  - the typed identities and the next free call ID of the contact grid.
#include "model/MachineData.h"
#include "model/SignallingRefs.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace MdcRules {

inline constexpr int kSystems = 8;
inline constexpr int kContacts = 512;
inline constexpr int kMessages = 64;
inline constexpr int kNameChars = 16;
// A key (call_type / shortcut_type) naming an MDC1200 message.
inline constexpr int kMessageKeyType = SignallingRefs::kMdcMessageKeyType;
// A free entry of the contact index.
inline constexpr std::uint16_t kNoIndex = SignallingRefs::kNoPosition;
// The ID stored for the call types without one of their own.
inline constexpr std::uint16_t kNoCallId = 0x1111;
inline constexpr std::uint16_t kMaxCallId = SignallingRefs::kMdcMaxCallId;
inline constexpr std::uint16_t kNoReservedWord = 0xFFFF;

// ---- Systems ----

bool SystemInUse(const MDC_SYSTEM_DATA& s);
// The number (1..8) of the first system in use; 0 when none is.
int FirstSystemInUse(const CMachineData& md);

// Identity edits: "0000" + text, the last `digits` characters read as
// hexadecimal; below 1 gives 1, above maximum gives maximum. The answer is
// the value; IdentityText shows it with `digits` upper-case digits.
int NormaliseIdentity(const QString& text, int digits, int maximum);
QString IdentityText(int value, int digits);

// ---- Status and short messages ----

using MessageKind = SignallingRefs::MdcMessageKind;
bool StatusInUse(const MDC_STATUS_DATA& m);
bool ShortInUse(const MDC_SHORT_CALL_DATA& m);
bool MessageInUse(const CMachineData& md, MessageKind kind, int index);
// Whether another entry than index of the table is in use.
bool OtherMessageInUse(const CMachineData& md, MessageKind kind, int index);

// ---- Contacts ----

bool ContactInUse(const MDC_CONTACT_DATA& c);
int ContactCount(const CMachineData& md);
// The lowest free record (0-based); -1 when the table is full.
int FirstFreeContact(const CMachineData& md);
// The name of a new contact in record `record`: the model's
// (SignallingRefs::NewMdcContactName).
inline constexpr auto& NewContactName = SignallingRefs::NewMdcContactName;
// The call ID of a new row: ids are the identities of the grid rows (-1
// for an empty cell), in row order; above the identity of the row above the
// new one (-1 for none); newRow the new row's number (the grid's rows then).
int NextCallId(const std::vector<int>& ids, int above, int newRow, int gridRows);
// Record `record` as the new contact shown at index position: the model's
// step (SignallingRefs::AddMdcContact), named here for the pages' tests.
inline constexpr auto& SetNewContact = SignallingRefs::AddMdcContact;
std::u16string ContactName(const MDC_CONTACT_DATA& c);

// The values of a grid row as they are stored.
struct CONTACT_ROW
{
    std::u16string name;
    int system = 0;
    std::uint8_t optionA = 0;  // the byte stored: 0 off, 1 on, another kept
    std::uint8_t optionB = 0;
    int callType = 0xFF;  // 0..3; anything else is unknown
    int callId = 0;       // type 0
    int code = 0;         // type 1
    int digit = 0;        // types 1, 2
};
// Writes row into record k (number k + 1). The record is first 0xFF; the
// call ID, code and digit follow the call type. A type-3 contact keeps the
// reserved word the record held (the ID its call sends); the other known
// types store 0xFFFF.
void StoreContactRow(MDC_CONTACT_DATA& c, int record, const CONTACT_ROW& row);
// A typed call ID: below 1 gives "0001", 0xE000 or above "DFFF"; upper case.
QString NormaliseCallIdText(const QString& text);

} // namespace MdcRules
