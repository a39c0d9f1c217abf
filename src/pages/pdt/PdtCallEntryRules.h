#pragma once
// The rules of the trunking call entries (PDT_CALL_KEY_DATA): the five call
// keys and the one-key calls. An entry names a PDT contact by its table
// position, a call mode whose codes depend on the contact's call type, and
// for the message modes a quick text (code 2) or a status message (code 3).
// Call modes by code and call type, as text ids:
//   code  call type 0  call type 1  message
//   0     6106         6106         none
//   1     6117         6120         none
//   2     6118         6118         quick text 1..10
//   3     6119         6119         status message 1..95
//   4     -            6121         none
//   5     6123         6124         none (one-key calls only)
// A row without a contact (or of another call type) knows code 0 only; a
// one-key row with a number and no contact knows codes 0 and 3 (it sends a
// status message to the typed number).
#include "model/MachineData.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace PdtCallEntryRules {

inline constexpr int kContacts = 1024;
// The call type of a one-key row with a number and no contact.
inline constexpr int kNumberOnly = -2;
inline constexpr int kNumberDigits = 8;

enum class MessageKind
{
    None,
    QuickText,
    StatusMessage,
};

// The text id of a code for a call type (0 when the call type does not know
// the code). oneKey: the one-key calls, which know code 5.
int CallModeText(int callType, int code, bool oneKey);
// The code of a call mode text id for a call type (-1 when it does not map).
int CallModeCode(int callType, int textId, bool oneKey);
// The text ids a call mode list offers, in order. The call keys offer codes
// 0..4; the one-key calls never offer code 2, and code 5 only with
// offerCode5 (PDT model codes 18 and 20).
std::vector<int> OfferedCallModes(int callType, bool oneKey, bool offerCode5);
// Every text id a call type knows (offered or not).
std::vector<int> KnownCallModes(int callType, bool oneKey);
MessageKind MessageKindOf(int callModeTextId);

// Contacts: a contact's name, whether it is in use.
QString ContactName(const PDT_CONTACT_DATA& c);
bool IsUsedContact(const PDT_CONTACT_DATA& c);
// The names of the used contacts in table order.
QStringList UsedContactNames(const PDT_CONTACT_DATA* contacts);

// The status message texts by record number 1..95 (empty when unused).
std::vector<QString> StatusTexts(const PDT_STATUS_MSG_DATA* table);

// A typed number: empty stores 0, otherwise its decimal value; false when
// the text is not a number of at most 8 digits.
bool ParseNumber(const QString& text, std::uint32_t& number);

} // namespace PdtCallEntryRules
