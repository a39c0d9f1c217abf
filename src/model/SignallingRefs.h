#pragma once
// Signalling reference upkeep. 2-tone contacts name a 2-tone system; the
// MDC1200 contacts, status and short messages name an MDC1200 system; the
// one-touch call and shortcut keys name 2-tone contacts and MDC1200
// messages; channels name an emergency system of the 5-tone, MDC1200,
// analog or digital table. A record switched on, off or deleted and the
// references that follow it are one operation here; every operation answers
// the tables it changed (ModelChanges.h) and the caller notifies them, so an
// open page that shows a reference reloads. No widgets.
#include "model/MachineData.h"
#include "model/ModelChanges.h"

#include <cstdint>

namespace SignallingRefs {

inline constexpr int kTwoToneSystems = 8;
inline constexpr int kTwoToneContacts = 512;
// The key type (call_type / shortcut_type) whose target is a 2-tone contact.
inline constexpr int kTwoToneKeyTarget = 4;
inline constexpr int kMdcSystems = 8;
inline constexpr int kMdcContacts = 512;
inline constexpr int kMdcMessages = 64;
// A key naming an MDC1200 message: status entry n as target n, short
// message n as target 128 + n.
inline constexpr int kMdcMessageKeyType = 3;
inline constexpr int kMdcShortTargetBase = 128;
inline constexpr int kEmergencySystems = 32;
// An analog channel names analog emergency system k by this base + k.
inline constexpr int kAnalogSystemBase = 32;
// The signalling set in which analog channels name the 5-tone emergency
// systems; in every other set they name the MDC1200 and analog systems.
inline constexpr int kFiveToneSet = 2;
// A free display position.
inline constexpr std::uint16_t kNoPosition = 0xFFFF;

// ---- 2-tone ----

inline bool TwoToneContactInUse(const TWO_TONE_CONTACT_DATA& c)
{
    return c.contactNumber >= 1 && c.contactNumber <= kTwoToneContacts;
}
// The number (1..8) of the first 2-tone system in use; 0 when none is.
int FirstTwoToneSystemInUse(const CMachineData& md);
// 2-tone system n (1..8) was switched on or off: the contacts of system n
// take the number of the first system in use (they keep n when that is n
// itself, or when no system is in use). Answers TwoToneSystems and, when a
// contact moved, TwoToneContacts.
TableSet TwoToneSystemSwitched(CMachineData& md, int n);
// Deletes 2-tone contact n (1..512): the record and its position are freed,
// the contacts shown after it move up one place, and the keys calling it
// call the lowest contact still in use, or are cleared when none is left.
// Answers TwoToneContacts, SignallingCalls and the key tables that changed;
// nothing for a number out of range.
TableSet DeleteTwoToneContact(CMachineData& md, int n);

// ---- emergency systems ----
// `table` is one of FiveToneEmergency, MdcEmergency, AnalogEmergency and
// DigitalEmergency.

// The channels in use naming system n (1..32) of the table get 0: digital
// channels name the digital systems; analog channels name the 5-tone
// systems in the 5-tone set, elsewhere MDC1200 system n by n and analog
// system n by 32 + n. Answers the channel table when a channel changed.
TableSet ClearEmergencySystemReferences(CMachineData& md, ModelTable table, int n);
// Deletes system n of the table (the record becomes 0xFF in every byte) and
// clears the channel references to it. Answers the table and, when a
// channel changed, the channel table; nothing for a number out of range or
// a system out of use.
TableSet DeleteEmergencySystem(CMachineData& md, ModelTable table, int n);

// ---- MDC1200 ----

enum class MdcMessageKind
{
    Status,
    Short,
};
inline bool MdcContactInUse(const MDC_CONTACT_DATA& c) { return c.number >= 1 && c.number <= kMdcContacts; }
// The number (1..8) of the first MDC1200 system in use; 0 when none is.
int FirstMdcSystemInUse(const CMachineData& md);
// MDC1200 system n (1..8) was switched on or off: the contacts, short and
// status messages of system n take the number of the first system in use
// (nothing moves when none is). Records are compared whatever their state;
// a free one never holds 1..8. Answers MdcSystems (the message pages show
// the systems) and, when a contact moved, MdcContacts.
TableSet MdcSystemSwitched(CMachineData& md, int n);
// The key target of message index (0..63): index + 1, or 129 + index for
// short messages.
int MdcMessageKeyTarget(MdcMessageKind kind, int index);
// MDC1200 message index of the kind was switched on or off: the keys of type
// 3 naming it move to the lowest other message in use of the same table, or
// are cleared when there is none (status moves never touch short message
// targets and the other way round). Answers SignallingCalls (the key pages
// list the messages) and the key tables that changed.
TableSet MdcMessageSwitched(CMachineData& md, MdcMessageKind kind, int index);
// Deletes MDC1200 contact record `record` (0..511): the record becomes 0xFF,
// its index entry 0xFFFF and the index entries above its position move down
// by one. Answers MdcContacts; nothing for a record out of range.
TableSet DeleteMdcContact(CMachineData& md, int record);

} // namespace SignallingRefs
