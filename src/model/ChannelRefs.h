#pragma once
// Channel reference upkeep: zones, scan lists, roam lists, the general
// settings' zone and channel choices and the emergency systems refer to
// channels by number. Deleting a channel (DeleteChannel) removes the record,
// renumbers its kind's rows and removes or moves every reference in one
// operation; the list pages' own steps (a zone member or a whole zone gone,
// a scan or roam list unused) and the emergency moves on a contact or
// receive-only change are here too, and the VOX rule of the channels. Every operation answers the tables it
// changed (ModelChanges.h); the caller notifies them. No widgets.
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"

#include <vector>

namespace ChannelRefs {

// The channel table of a kind.
inline ModelTable ChannelsOf(ChannelTable::Kind kind)
{
    return kind == ChannelTable::Kind::Digital ? ModelTable::DigitalChannels : ModelTable::AnalogChannels;
}

// List edits. Removing n: the first member equal to n goes, the later ones
// move up, the freed last place becomes 0xFFFF and the count drops by one.
// A zone or roam list left without members becomes all 0xFF; a scan list
// stays in use with count 0. Answers whether a member was removed.
bool RemoveZoneMember(ZONE_DATA& zone, int n);
bool RemoveScanListMember(SCAN_LIST_DATA& list, int n);
bool RemoveRoamListMember(ROAM_LIST_DATA& list, int n);

// The steps of a deletion. n leaves every zone in use; a zone left without
// members is freed and no general-settings choice names it any more
// (ClearZoneChoices): answers Zones and ZoneChoices as they changed. The
// others answer whether they changed a byte.
TableSet RemoveFromZones(CMachineData& md, int n);
bool ClearGeneralSettingsChoices(CMachineData& md, int n);
bool RemoveFromScanLists(CMachineData& md, int n);
// A roam list that this leaves without members becomes all 0xFF and the
// channels lose their reference to it (ClearRoamListReferences): answers
// RoamLists and, when a channel lost it, DigitalChannels.
TableSet RemoveFromRoamLists(CMachineData& md, int n);
// Whether member value v of a roam list names a channel the list offers: a
// digital channel in use (1..1024, its record numbered v) with roaming set.
bool RoamMemberOffered(const CMachineData& md, int v);
// The roam list page's repair of a list in use: a member place (not 0xFFFF)
// that names no offered channel, or that repeats an earlier member, leaves
// the list; the others keep their order, the count becomes theirs and the
// places after them 0xFFFF. A list without a member left becomes unused (all
// 0xFF). Answers whether a byte changed.
bool RepairRoamList(const CMachineData& md, ROAM_LIST_DATA& r);
// Every roam list in use repaired so (RepairRoamList); a list left unused
// is no channel's roam list any more (ClearRoamListReferences). Answers
// RoamLists and, when a channel lost its list, DigitalChannels.
TableSet UpholdRoamLists(CMachineData& md);

// 5-tone or MDC1200 emergency systems in use whose channel is n get 0.
bool ClearEmergencyChannel(EMERGENCY_SYSTEM_DATA (&systems)[32], int n);
// The same for the analog emergency systems.
bool ClearEmergencyChannel(ANALOG_EMERGENCY_DATA (&systems)[32], int n);
// The digital emergency rule for channel n: systems in use on n move to the
// first other channel with a group-call contact or, without one, are freed;
// systems in use on channel 0 are freed when no channel at all has a
// group-call contact.
bool ApplyDigitalEmergencyRule(CMachineData& md, int n);

// The programmable keys' two channel choices (function 73): a choice naming
// no channel in use takes the first channel in use (slot order; 0xFFFF
// without one), as the key page shows it. Answers whether one changed.
bool UpholdKeyChannelChoices(CMachineData& md);
// The DTMF call entries in use and the 5-tone auto-acknowledge entries whose
// channel is analog channel n (gone) name none (0). Answers DtmfCalls and
// FiveToneAutoAcks as they changed.
TableSet ClearSignallingChannel(CMachineData& md, int n);

// The references to a deleted channel n, in this order. Analog: the DTMF
// call entries and 5-tone auto-acknowledge entries, zones,
// general settings' choices, scan lists, 5-tone, MDC1200 and analog
// emergency systems. Digital: zones, roam lists, general settings' choices,
// scan lists, digital emergency systems.
TableSet RemoveAnalogChannelReferences(CMachineData& md, int n);
TableSet RemoveDigitalChannelReferences(CMachineData& md, int n);

struct CHANNEL_DELETE
{
    int row = 0;        // the row the channel had on its kind's list; 0: not deleted
    TableSet changed;
};
// Deletes channel n of the kind: its record (ChannelTable::DeleteChannelRecord:
// refused for the last channel of the kind), the later rows move up, and the
// references follow (a zone the channel leaves empty takes the choices
// naming it along), the keys' channel choices (UpholdKeyChannelChoices) and
// the revert rule (UpholdDigitalRevertChannels) too. Nothing changes when the
// record is refused.
CHANNEL_DELETE DeleteChannel(CMachineData& md, ChannelTable::Kind kind, int n);

// The power-on pairs as the channel choice page shows them: a pair whose
// zone is not in use or none (255) or no longer holds its channel (a member
// 1..1024) is no zone and no channel (255, 0xFFFF); a pair without a channel
// has no zone. A pair of a zone in use and one of its channels is untouched.
// Answers whether a byte changed.
bool RepairZonePairs(const CMachineData& md, GENERAL_SETTINGS_DATA& gs);
// The general settings' zone choices as their pages show them: the power-on
// pairs (RepairZonePairs) and the two audio zones (a zone not in use is none,
// 255). Run after every edit that takes a zone out of use or a channel out of
// a zone, and after the zones and channels are replaced. Answers ZoneChoices
// when a byte changed.
TableSet UpholdZoneChoices(CMachineData& md);

// The zone page's steps. ClearZoneChoices (zone 1..255, member): with a
// member value, each general-settings choice pair naming that zone and that
// member becomes zone 255, member 0xFFFF; with member 0, every pair naming the
// zone does, and the two home zones naming it become 255. Answers whether
// anything changed.
bool ClearZoneChoices(CMachineData& md, int zone, int member);
// Channels 1..1024 whose scanList (roamList, phoneSystem) is the list number get 0.
// Answers how many channels changed.
int ClearScanListReferences(CMachineData& md, int list);
int ClearRoamListReferences(CMachineData& md, int list);
// Phone system `system` switched off: the channels naming it get 0. Answers
// how many channels changed.
int ClearPhoneSystemReferences(CMachineData& md, int system);
// Whether phone system `system` (1..16) is in use: its slot holds it.
bool PhoneSystemInUse(const CMachineData& md, int system);
// Every digital channel naming a phone system not in use (on a model without
// phone systems, any) names none (0), as the load reads it. Answers the
// tables it changed.
TableSet UpholdPhoneSystemReferences(CMachineData& md);

// The 16 test channels after a record a channel may name went away (an
// encryption key deleted or encryption switched off, a personality, an
// emergency system or a roam list freed): each reference is put right as the
// load puts it right (RepairChannelReferences), so a file saved
// now reads back as it was written; the channel's other fields stay as they
// are. Every operation that puts the
// channels' references right calls it. Answers whether a test channel changed
// (the test frequency page shows none of what it repairs).
bool RepairTestChannels(CMachineData& md);

// The checks the load makes of the records a channel names (an emergency
// system, a personality, an encryption key or a roam list not in use),
// without the checks of its own fields' ranges.
void RepairChannelReferences(const CMachineData& md, CHANNEL_DATA& channel, int firstDefinedKey);

// The contact of digital channel n changes from contact number oldContact to
// newContact (0, or a number without a contact in use: none). Call while the
// record still holds the old contact. Contacts are taken by number, so two
// contacts of the same name are never confused. With an old contact of none
// the channel may now serve the systems: DigitalEmergency is answered so that
// the emergency page offers it.
TableSet ReassignEmergencySystemsOnContactChange(CMachineData& md, int n, int newContact, int oldContact);
// Receive-only was set on digital channel n: digital emergency systems in
// use on n or on channel 0 move to the replacement channel or are freed.
// Answers DigitalEmergency: the channels the systems may use changed.
TableSet ReassignEmergencySystemsForRxOnly(CMachineData& md, int n);

// What a digital emergency system may revert to: every used digital channel
// that is not receive-only and calls a group-call contact (channel numbers,
// in slot order), and none (0) only while digital channels exist and each of
// them is one of those (a channel calling a contact not in use counts).
struct DIGITAL_REVERT_CHOICES
{
    bool noneOffered = false;
    std::vector<int> channels;
};
DIGITAL_REVERT_CHOICES DigitalRevertChoices(const CMachineData& md);
// The digital emergency page's rule for every system in use, as it shows
// the system: a revert channel the list does not offer takes the list's first
// entry (none, 0, where the list has it, else the first channel offered);
// where the list has no none, a channel in use the list leaves out is kept;
// with an empty list the system keeps its channel. Every operation that
// changes the channels offered (a digital channel's contact or receive-only
// edited, a channel added or deleted, a contact retyped or deleted, the
// contacts made anew, the tables replaced) runs it last. Answers
// DigitalEmergency when a system changed.
TableSet UpholdDigitalRevertChannels(CMachineData& md);

// The revert channel of the 5-tone, MDC1200 and analog emergency systems in
// use (and the DTMF call entries in use and the 5-tone auto-acknowledge
// entries): a channel that is no analog channel in use becomes none (0), as
// their pages show it. Answers the tables that changed.
TableSet UpholdAnalogChannelChoices(CMachineData& md);

// Digital channel n was stored (its record now holds the edit; `before` is
// what it held): roaming switched off takes it out of the roam lists
// (RemoveFromRoamLists), a new contact or receive-only set moves the
// emergency systems on it (ReassignEmergencySystemsOnContactChange,
// ReassignEmergencySystemsForRxOnly), and the revert rule follows
// (UpholdDigitalRevertChannels). Every route that stores a digital channel
// (the grid's cells, the row editor) runs it after its store. Answers the
// tables that changed.
TableSet DigitalChannelStored(CMachineData& md, int n, const CHANNEL_DATA& before);
// A channel was added (a new one or a pasted copy, its record stored): the
// revert rule follows (a channel that is receive-only or calls no group
// takes "none" off the digital emergency page's list). Answers the tables
// that changed.
TableSet ChannelAdded(CMachineData& md);

// The VOX rule: while the general settings have VOX off, no used channel
// (1..1024) keeps its VOX flag; a free slot keeps its bytes. Answers the
// channel tables that changed (none while VOX is on).
TableSet ClearChannelVoxWhileOff(CMachineData& md);

} // namespace ChannelRefs
