#pragma once
// Contact and group list reference upkeep. Channels, one-touch call and
// shortcut keys, the miscellaneous settings' status contacts, the digital
// emergency systems and the DMR RX group lists name digital contacts by
// number; channels name DMR RX group lists, and the PDT and MPT order lists
// name PDT and MPT group lists. Deleting a contact (DeleteContact) frees its
// record, closes up the display positions and makes every table that names
// it follow in one operation; a contact that stops being a group call and a
// list that becomes unused are here too. Every operation answers the tables
// it changed (ModelChanges.h); the caller notifies them. No widgets.
#include <cstdint>

#include "model/ContactsFields.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"

namespace ContactRefs {

inline constexpr int kContacts = 512;
inline constexpr int kGroupLists = 32;
inline constexpr int kDmrListMembers = 16;    // places of a DMR RX group list the radio uses
inline constexpr int kTrunkListMembers = 512; // places of a PDT or MPT group list
inline constexpr int kMonitorGroupBase = 1024;  // PDT list member 1024 + m: monitor group m

// Call types of a digital contact.
enum : int
{
    kIndividualCall = 0,
    kGroupCall = 1,
    kAllCall = 2,
    kSpecialCall = 5,
};
inline constexpr std::uint32_t kAllCallId = 16777215;
// The highest id of an individual or group contact (its declared maximum).
inline constexpr std::uint32_t kHighestGroupId =
    static_cast<std::uint32_t>(field_facts::kFacts_DIGITAL_CONTACT_DATA_call_id.maximum);
inline constexpr std::uint32_t kFirstSpecialId = 16777184;
inline constexpr int kSpecialIds = 16;

// Group list kinds (the group list page's modes).
enum class ListKind : int
{
    Dmr = 0,
    Pdt = 1,
    Mpt = 2,
};

// Contact k (1..512) is in use.
bool ContactInUse(const CMachineData& md, int k);
// The number of the contact in the lowest slot in use; 0 without one.
int LowestContactInUse(const CMachineData& md);

// The reference test before group-call contact k goes: false only when k is
// a member of a DMR RX group list in use and no list in use has another
// member (1..512) among its first 16 places.
bool CanRemoveFromRxLists(const CMachineData& md, int k);

// Channels in use whose RX group list is `list` get 0; answers how many.
int ClearRxListChannels(CMachineData& md, int list);
// k leaves every DMR RX group list in use (first 16 places): later members
// move up, the freed place becomes 0xFFFF, the count drops by one; a list
// left without members becomes all 0xFF and its channels lose it. Answers
// RxGroupLists and, when a channel lost its list, DigitalChannels.
TableSet RemoveFromRxLists(CMachineData& md, int k);
// The digital emergency systems in use whose revert channel calls k move to
// the first other channel with a group-call contact (or are emptied); those
// on channel 0 are emptied when no channel has a group-call contact.
bool ApplyEmergencyRule(CMachineData& md, int k);

// How a group-call contact leaves: a deleted contact leaves the status
// contacts too (they take the lowest contact in use); a contact that only
// changes its type keeps them, or (the PDT contact view) keeps them as well
// as its channels.
enum class Leave
{
    Deleted,       // channels, keys, status contacts, emergency, RX lists
    TypeChanged,   // keys, status contacts, emergency, RX lists
    KeepStatus,    // keys, emergency, RX lists
};

// The leader priority call's target: a contact that is not in use, or whose
// call type is neither individual nor group, becomes none (0), as the leader
// priority page shows it. Answers whether it changed.
bool UpholdLeaderPriorityTarget(CMachineData& md);
// The power-on and power-off status contacts and status messages as the
// miscellaneous page shows them: a contact naming no contact in use is the
// first contact in use (slot order), a status message naming none in use the
// first status message (entry order); with none in use it is kept. Answers
// StatusContacts when a byte changed.
TableSet UpholdStatusChoices(CMachineData& md);
// Takes contact k out of every table that names it (and the leader priority
// call's target follows, UpholdLeaderPriorityTarget), in this order:
// channels (Deleted only), call keys of type 1, the status contacts (to the
// lowest contact in use; not with KeepStatus), shortcut keys, digital
// emergency systems, DMR RX group lists; then every key calling a contact
// keeps a mode and a contact the contacts left offer
// (KeyUpkeep::UpholdContactKeys), and the digital emergency systems the
// revert rule (ChannelRefs::UpholdDigitalRevertChannels).
TableSet ClearContactReferences(CMachineData& md, int k, Leave leave);
// Contact k's call type changed from oldType, its record already stored
// (the type list, or the number form of a typed id): from group call k first
// leaves every table only a group contact may be in (ClearContactReferences
// with `leave`: TypeChanged, or KeepStatus where the status contacts keep
// it); from group or special call it leaves the RX group lists; from
// special call nothing else; else the keys of type 1 naming k whose option is
// oldType + 1 are cleared and the emergency systems follow, and every key
// calling a contact keeps a mode and a contact the contacts offer
// (KeyUpkeep::UpholdContactKeys). Last the revert rule of the digital
// emergency systems (ChannelRefs::UpholdDigitalRevertChannels): a page calls
// this alone after its store.
TableSet ApplyCallTypeChange(CMachineData& md, int k, int oldType, Leave leave = Leave::TypeChanged);

// Deletes contact k: its record becomes all 0xFF, its display position
// 0xFFFF, the later positions of the contacts in use move up by one, and the
// references follow (ClearContactReferences with Leave::Deleted). Answers
// the tables changed (DigitalContacts among them); nothing changes when k is
// not in use.
TableSet DeleteContact(CMachineData& md, int k);

// ---- Group lists ----

// The 32 lists and (PDT, MPT) the order list of a kind.
PDT_GROUP_LIST_DATA* TrunkLists(CMachineData& md, ListKind kind);
std::uint8_t* OrderList(CMachineData& md, ListKind kind);
bool GroupListInUse(const CMachineData& md, ListKind kind, int index);
// The table of a kind's lists.
inline ModelTable ListTable(ListKind kind)
{
    return kind == ListKind::Dmr ? ModelTable::RxGroupLists : ModelTable::TrunkGroupLists;
}

// List number L (1..32) became unused. DMR: its channels get 0
// (DigitalChannels). PDT and MPT: L leaves the order list (later entries
// move up, the freed last entry becomes 0xFF); an order list then left
// without a list number takes the lowest list in use as its first entry
// (TrunkGroupLists). Answers what changed.
TableSet ClearListReferences(CMachineData& md, ListKind kind, int list);
// The order list step alone; answers whether it changed a byte.
bool RemoveFromOrderList(std::uint8_t (&order)[32], int list, int lowestInUse);

// Whether member value v may be in a list of the kind (the group list page's
// candidates): DMR a contact in use of call type 1 or 5; PDT a PDT contact the
// lists take (TrunkingRefs::ListsTakeContact) or monitor group 1..8 in use
// (1024 + its number); MPT a contact of the working set in use of call type 0
// or 1 (its entry number).
bool IsListCandidate(const CMachineData& md, ListKind kind, int subType, int v);
// The group list page's rule for every list in use of the kind, as it shows
// the list: a member place (not 0xFFFF) among the places the page reads that
// is no candidate or repeats an earlier member leaves the list; a list left
// without members is out of use (all 0xFF) and leaves its references
// (ClearListReferences). Answers what changed.
TableSet UpholdGroupLists(CMachineData& md, ListKind kind, int subType);

} // namespace ContactRefs
