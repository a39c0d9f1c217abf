#pragma once
// Signalling reference upkeep. 2-tone contacts name a 2-tone system; the
// MDC1200 contacts, status and short messages name an MDC1200 system; the
// 5-tone decode definitions and sequences name a 5-tone system, the
// telegrams name sequences, the personalities, emergency systems, contacts
// and acknowledge entries name telegrams, the decode definitions name
// acknowledge entries; the DTMF call entries name a DTMF system and the
// DTMF decode entries a call entry; the 2-tone and DTMF decode entries and
// the alarm periods name a user-defined alert tone; the one-touch call and
// shortcut keys name 2-tone contacts, 5-tone telegrams, DTMF call entries
// and MDC1200 messages; channels name a personality and an emergency system
// of the 5-tone, MDC1200, analog or digital table. A record switched on, off
// or deleted and the references that follow it are one operation here;
// every operation answers the tables it changed (ModelChanges.h) and the
// caller notifies them, so an open page that shows a reference reloads. The
// contact lists' own steps (a new contact at its display position, the
// positions again in record order) are here too. No widgets.
#include "model/MachineData.h"
#include "model/ModelChanges.h"

#include <cstdint>
#include <string>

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
inline constexpr int kFiveToneSystems = 8;
inline constexpr int kFiveToneSequences = 128;
inline constexpr int kFiveToneTelegrams = 128;
inline constexpr int kFiveToneAutoAcks = 16;
inline constexpr int kFiveToneContacts = 512;
// The key type whose target is a 5-tone telegram.
inline constexpr int kTelegramKeyType = 2;
inline constexpr int kDtmfSystems = 8;
inline constexpr int kDtmfCalls = 512;
// The key type whose target is a DTMF call entry.
inline constexpr int kDtmfCallKeyType = 5;
inline constexpr int kMdcNameChars = 16;
inline constexpr std::uint16_t kMdcMaxCallId = 0xDFFF;
inline constexpr int kUserAlerts = 8;
// A timed text of kind kAlarmAlertBase + n plays user-defined alert n.
inline constexpr int kAlarmAlertBase = 7;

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
// Record `slot` (0..511) becomes a new contact (NewTwoToneContact) of the
// first system in use (0xFF when none is), shown at `position` (1-based).
void AddTwoToneContact(CMachineData& md, int slot, int position);
// The contacts in use take the positions 1..count in record order; free
// records take kNoPosition.
void RenumberTwoToneContacts(CMachineData& md);

// ---- 5-tone ----

inline bool FiveToneContactInUse(const FIVE_TONE_CONTACT_DATA& c)
{
    return c.number >= 1 && c.number <= kFiveToneContacts;
}
// The index (0..7) of the lowest system in use; -1 when none is.
int LowestFiveToneSystemInUse(const CMachineData& md);
// The number (1..128) of the lowest sequence in use; 0 when none is.
int LowestFiveToneSequenceInUse(const CMachineData& md);
// The number (1..128) of the lowest telegram in use other than `except`; 0
// when none is.
int LowestFiveToneTelegramInUse(const CMachineData& md, int except = 0);
// System index n (0..7) was switched on or off (the record already stored):
// the decode definitions and the sequences of kind 0 naming n take the
// lowest system in use (nothing moves while none is). Answers
// FiveToneSystems and, when they moved, FiveToneDecodes and
// FiveToneSequences.
TableSet FiveToneSystemSwitched(CMachineData& md, int n);
// Sequence number n (1..128) was switched on or off: a telegram in use whose
// sequence1 is n takes the lowest sequence in use (kept while none is); its
// sequence2 and sequence3 naming n become 0. Answers FiveToneSequences and,
// when a telegram changed, FiveToneTelegrams.
TableSet FiveToneSequenceSwitched(CMachineData& md, int n);
// Telegram number n (1..128) was switched on or off (the record already
// stored): the personalities' PTT and key telegrams and the emergency,
// contact and acknowledge telegrams naming n take the lowest telegram in
// use (kept while none is); the personalities' second PTT and extra
// telegrams naming n become 0; the keys sending n move to the lowest other
// telegram in use, or are cleared when there is none. Answers
// FiveToneTelegrams, FiveToneEmergency and SignallingCalls (the emergency
// systems and the keys offer the telegrams in use), and Personalities,
// FiveToneContacts, FiveToneAutoAcks and the key tables when they changed;
// nothing for a number out of range.
TableSet FiveToneTelegramSwitched(CMachineData& md, int n);
// Switches telegram n off (the record becomes 0xFF in every byte) and runs
// FiveToneTelegramSwitched, whose tables it answers. Refused (an empty set,
// nothing changes) for the last telegram in use, a telegram out of use or a
// number out of range.
TableSet SwitchFiveToneTelegramOff(CMachineData& md, int n);
// Acknowledge entry n (1..16) was switched on or off: the decode
// definitions' autoAck1 and autoAck2 naming n become 0. Answers
// FiveToneAutoAcks and, when a definition changed, FiveToneDecodes; nothing
// for a number out of range.
TableSet FiveToneAutoAckSwitched(CMachineData& md, int n);
// Record `slot` (0..511) becomes a new contact (NewFiveToneContact) shown at
// `position` (1-based).
void AddFiveToneContact(CMachineData& md, int slot, int position);
// Deletes contact n (1..512): the record and its position are freed and the
// contacts shown after it move up one place. Answers FiveToneContacts;
// nothing for a number out of range.
TableSet DeleteFiveToneContact(CMachineData& md, int n);
// The contacts in use take the positions 1..count in record order.
void RenumberFiveToneContacts(CMachineData& md);

// ---- DTMF ----

// The number (1..8) of the first DTMF system in use; 0 when none is.
int FirstDtmfSystemInUse(const CMachineData& md);
// DTMF system n (1..8) was switched on or off: the call entries of system n
// take the number of the first system in use (left as they are when none
// is). Answers DtmfSystems and, when an entry moved, DtmfCalls.
TableSet DtmfSystemSwitched(CMachineData& md, int n);
// Call entry index (0..511) was switched on or off (its record already
// written): the keys calling it move to the lowest other entry in use, or
// are cleared when there is none; switched off, the decode entries in use
// naming it name none (0). Answers SignallingCalls (the key pages list the
// entries), DtmfDecodes when a decode entry changed and the key tables that
// changed.
TableSet DtmfCallSwitched(CMachineData& md, int index, bool on);

// ---- personalities ----

// Personality n (1..64) was switched off: the channels in use naming it
// take personality `to`. Answers the channel tables whose channels moved.
TableSet MovePersonalityChannels(CMachineData& md, int n, int to);

// ---- user-defined alert tones ----

// Alert n (1..8) was switched on or off: the 2-tone and DTMF decode entries
// whose alert is n, and the general settings' timed texts of kind n + 7
// (the alarm periods playing it), get 0. Answers UserAlertTones and the
// tables that changed (TwoToneDecodes, DtmfDecodes, TimedTexts); nothing for
// a number out of range.
TableSet UserAlertSwitched(CMachineData& md, int n);

// ---- digital signalling ----

// The digital protocol became `protocol` (0 DMR, 1 PDT; the stored protocol
// already set): the radio ID becomes 1 under DMR and the PDT own number under
// PDT, the kill-decode source 0; the digital contacts and RX group lists are
// the defaults again, and the digital channels in use naming a contact above
// 2 or a list above 1 name contact 2 and list 1 (free and analog records keep
// their bytes); the keys calling a contact keep a mode and a contact the new
// contacts offer (KeyUpkeep::UpholdContactKeys, answering the key tables
// that changed), and the leader priority target, the status contacts and the
// digital emergency systems follow (UpholdLeaderPriorityTarget,
// UpholdStatusChoices, UpholdDigitalRevertChannels). Answers
// DigitalContacts, RxGroupLists and DigitalChannels
// (the channels show the contacts' and lists' names), and RadioIdentity
// when under PDT the radio ID took another own number (the pages watching
// the identity show the PDT number; under DMR only the signalling page,
// which runs the change, shows the radio ID).
TableSet DigitalProtocolChanged(CMachineData& md, int protocol);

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
// The name of a new contact in record `record` (already in use or not):
// "Call N" with the smallest N such that record N - 1 is in use or is the
// new one, and no other contact in use is named "Call " + digits of value N.
std::u16string NewMdcContactName(const CMachineData& md, int record);
// Record `record` (0..511) becomes the new contact (NewMdcContact) shown at
// index position `position`: the name of NewMdcContactName and callId
// brought into 1..DFFF.
void AddMdcContact(CMachineData& md, int record, int position, int callId);
// The contacts in use take the index entries 1..count in record order.
void RenumberMdcContacts(CMachineData& md);

} // namespace SignallingRefs
