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

// The steps of a deletion; each answers whether it changed a byte.
bool RemoveFromZones(CMachineData& md, int n);
bool ClearGeneralSettingsChoices(CMachineData& md, int n);
bool RemoveFromScanLists(CMachineData& md, int n);
// A roam list that this leaves without members becomes all 0xFF and the
// channels lose their reference to it (ClearRoamListReferences): answers
// RoamLists and, when a channel lost it, DigitalChannels.
TableSet RemoveFromRoamLists(CMachineData& md, int n);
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
// references follow, the keys' channel choices too
// (UpholdKeyChannelChoices). Nothing changes when the record is refused.
CHANNEL_DELETE DeleteChannel(CMachineData& md, ChannelTable::Kind kind, int n);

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
// After a digital channel or a contact changed: a system in use reverting to
// none while none is no longer offered takes the first channel offered (as
// the emergency page shows it); with no channel offered it keeps none.
// Answers DigitalEmergency when a system changed.
TableSet UpholdRevertToNone(CMachineData& md);

// The VOX rule: while the general settings have VOX off, no used channel
// (1..1024) keeps its VOX flag; a free slot keeps its bytes. Answers the
// channel tables that changed (none while VOX is on).
TableSet ClearChannelVoxWhileOff(CMachineData& md);

} // namespace ChannelRefs
