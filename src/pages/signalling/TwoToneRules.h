#pragma once
// The rules of the 2-tone pages (systems, contacts, decode table), of the
// 5-tone contact page and of the 5-tone emergency systems, as pure functions
// over the configuration:
//  (the values of a record switched on or added are the model's:
//  NewRecords.h);
//  (the references that follow a record switched on, off or deleted, and
//  the contact lists' add, delete and renumber steps, are the model's:
//  SignallingRefs.h);
//  - the display positions of the two contact lists;
//  - the checks and normalisations of typed texts (contact names, tones,
//    the decode delay, 5-tone codes) and the dependent enabling of the
//    decode entry.
#include "model/MachineData.h"
#include "model/SignallingFields.h"
#include "model/SignallingRefs.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace TwoToneRules {

inline constexpr int kSystems = 8;
inline constexpr int kContacts = 512;
inline constexpr int kDecodeEntries = 16;
inline constexpr int kFiveToneContacts = 512;
inline constexpr int kFiveToneEmergencySystems = 32;
inline constexpr int kTelegrams = 128;
inline constexpr int kNameChars = 16;
// The type of a one-touch call or shortcut key that calls a 2-tone contact.
inline constexpr int kTwoToneKeyTarget = SignallingRefs::kTwoToneKeyTarget;
// The tones in tenths of a hertz.
inline constexpr int kToneMin = 2885;
inline constexpr int kToneMax = 31060;
// The decode entry's delay: units of 50 ms, 1..255.
inline constexpr int kDelayStep = 50;
inline constexpr int kDelayMax = 255 * kDelayStep;
// A free display position.
inline constexpr std::uint16_t kNoPosition = 0xFFFF;

// A narrow code field of a contact stored again (its file holds the code's
// symbols, never the bytes behind its end): an unchanged code keeps the
// field's bytes, a changed one is written with zeros after it. Names are
// UTF-16 texts, written by the configuration's text rule (FixedText.h).
template <typename Ch, std::size_t N>
void KeepOrPutText(Ch (&field)[N], const Ch (&before)[N], const std::basic_string<Ch>& text)
{
    const Ch* oldEnd = std::find(std::begin(before), std::end(before), Ch{0});
    if (std::basic_string<Ch>(before, oldEnd) == text) {
        std::copy(std::begin(before), std::end(before), field);
    } else {
        std::fill(std::begin(field), std::end(field), Ch{0});
        std::copy(text.begin(), text.end(), field);
    }
}

// ---- 2-tone systems ----

bool SystemInUse(const TWO_TONE_SYSTEM_DATA& s);
// The number (1..8) of the first system in use; 0 when none is.
int FirstSystemInUse(const CMachineData& md);
// The first pair of systems in use with equal names: the later system's
// index, -1 when all differ.
int DuplicateSystem(const CMachineData& md);
std::u16string SystemName(const TWO_TONE_SYSTEM_DATA& s);

// ---- 2-tone contacts ----

bool ContactInUse(const TWO_TONE_CONTACT_DATA& c);
int ContactCount(const CMachineData& md);
// The lowest free slot (0-based); -1 when the table is full.
int FirstFreeContactSlot(const CMachineData& md);
// Slot s as a new contact at list position `position` (1-based): the
// model's step (SignallingRefs::AddTwoToneContact), named here for the
// pages' tests.
inline constexpr auto& SetDefaultContact = SignallingRefs::AddTwoToneContact;
std::u16string ContactName(const TWO_TONE_CONTACT_DATA& c);

// A contact name typed into the grid.
enum class ContactNameCheck
{
    Ok,
    Empty,      // text 80029
    DigitTail,  // text 80031: characters 12.. all digits, above the contact number
    Duplicate,  // text 90018 " %d " 80020 (also when the digit tail applies)
};
// otherNames: the names of the other rows of the grid.
ContactNameCheck CheckContactName(const std::u16string& name, int contactNumber,
                                  const std::vector<std::u16string>& otherNames);

// The tone typed into a cell or box: a number in hertz with the locale's
// decimal separator or a point. Above 3106 it becomes "3106", below 288.5 (or
// no number at all) "288.5"; a tone in range keeps its text.
QString ClampToneText(const QString& text);
// A tone text read as tenths of a hertz, truncated. The range is kept by
// ClampToneText when an edit is left, not here: a stored tone outside it is
// shown as it is and stored back as shown (held to the field's 16 bits).
int ToneTenths(const QString& text);
// Tenths shown with one decimal and the locale's separator.
QString ToneText(int tenths);

// ---- 2-tone decode table ----

bool DecodeInUse(const TWO_TONE_DECODE_DATA& d);
// The user-defined alert tones in use (1..8), in order.
std::vector<int> AlertTonesInUse(const ALERT_TONE_DATA& alerts);
// The list item of the decode kind whose data switches the alert option off.
inline constexpr int kDecodeListNoAlert = 2;
// Whether option 4 may be set: an alert tone is chosen and the decode kind
// is not data 2.
bool AlertOptionEnabled(int alertData, int listData);
// The delay typed into its box: a list text stays; 0, an empty text or no
// number gives 50, above 12750 gives 12750, else the first step of 50 at or
// above it. Answers the delay in ms (0 when the text is the off text).
int SnapDelay(const QString& text, const QString& offText);

// ---- 5-tone contacts ----

bool FiveToneContactInUse(const FIVE_TONE_CONTACT_DATA& c);
int FiveToneContactCount(const CMachineData& md);
int FirstFreeFiveToneSlot(const CMachineData& md);
// Contact s+1 at position: the model's step
// (SignallingRefs::AddFiveToneContact), named here for the pages' tests.
inline constexpr auto& SetDefaultFiveToneContact = SignallingRefs::AddFiveToneContact;
// The characters a 5-tone contact code takes while typed.
inline constexpr char16_t kFiveToneCodeChars[] = u"0123456789ABCDEFGRabcdefgr";
inline constexpr int kFiveToneCodeChars_Max = field_facts::kDeclared<&FIVE_TONE_CONTACT_DATA::code>->length;
// The code as stored: upper case, at most 8 characters.
std::string FiveToneCodeText(const QString& text);

// ---- 5-tone emergency systems ----

// The telegrams in use (1..128), in order.
std::vector<int> TelegramsInUse(const CMachineData& md);

} // namespace TwoToneRules
