#pragma once
// Contact and group list reference upkeep. Channels, one-touch call and
// shortcut keys, the miscellaneous settings' status contacts, the digital
// emergency systems and the DMR RX group lists name digital contacts by
// number; channels name DMR RX group lists, and the PDT and MPT order lists
// name PDT and MPT group lists. When a contact is deleted, stops being a
// group call, or a list becomes unused, these functions make the records
// follow (no widgets); the Refresh* functions then reach the open pages that
// show the tables, by class through ChannelUpkeep's page operations (a page
// that is not open, or not built, is skipped).
#include <cstdint>

#include "model/MachineData.h"

namespace ContactUpkeep {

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
inline constexpr std::uint32_t kHighestGroupId = 16776415;
inline constexpr std::uint32_t kFirstSpecialId = 16777184;
inline constexpr int kSpecialIds = 16;

// Group list kinds (the group list page's modes).
enum class ListKind : int
{
    Dmr = 0,
    Pdt = 1,
    Mpt = 2,
};

// Pages of the trunking tables that the group list page reaches: the
// group-list selection page (its reload refreshes its lists) and the monitor
// group page (kStoreCurrentList stores the group it shows).
inline constexpr char kClusterListPage[] = "CPdtContactClusterListFrm";
inline constexpr char kMonitorGroupPage[] = "CPdtMoniGroupListFrm";
inline constexpr char kStoreCurrentList[] = "StoreCurrentList";

// Contact k (1..512) is in use.
bool ContactInUse(const CMachineData& md, int k);
// The number of the contact in the lowest slot in use; 0 without one.
int LowestContactInUse(const CMachineData& md);

// The reference test before group-call contact k goes: false only when k is
// a member of a DMR RX group list in use and no list in use has another
// member (1..512) among its first 16 places.
bool CanRemoveFromRxLists(const CMachineData& md, int k);

// What a cascade changed.
struct CONTACT_CHANGE
{
    bool channels = false;      // channel contacts or RX group lists
    bool callKeys = false;
    bool shortcutKeys = false;
    bool statusContacts = false;
    bool emergency = false;
    bool rxLists = false;
};

// Channels in use whose RX group list is `list` get 0; answers how many.
int ClearRxListChannels(CMachineData& md, int list);
// k leaves every DMR RX group list in use (first 16 places): later members
// move up, the freed place becomes 0xFFFF, the count drops by one; a list
// left without members becomes all 0xFF and its channels lose it.
CONTACT_CHANGE RemoveFromRxLists(CMachineData& md, int k);
// The digital emergency systems in use whose revert channel calls k move to
// the first other channel with a group-call contact (or are emptied); those
// on channel 0 are emptied when no channel has a group-call contact.
bool ApplyEmergencyRule(CMachineData& md, int k);

// Takes contact k out of every table that names it, in this order:
// channels (only with clearChannels), call keys of type 1, the status
// contacts (to the lowest contact in use), shortcut keys, digital emergency
// systems, DMR RX group lists.
CONTACT_CHANGE ClearContactReferences(CMachineData& md, int k, bool clearChannels);
// After contact k's call type changed from oldType: from group or special
// call k leaves the RX group lists; from special call nothing else; else the
// keys of type 1 naming k whose option is oldType + 1 are cleared and the
// emergency systems follow.
CONTACT_CHANGE ApplyCallTypeChange(CMachineData& md, int k, int oldType);

// The open pages after the cascades above (in the order of their steps).
void RefreshAfterContactReferences(bool clearChannels, const CONTACT_CHANGE& change);
void RefreshAfterCallTypeChange(int oldType, const CONTACT_CHANGE& change);
// The open pages that list contacts, in order: the group list page, the call
// key and shortcut key pages, the digital emergency page, the digital
// channel list and the miscellaneous settings page.
void RefreshContactPages();

// ---- Group lists ----

// The 32 lists and (PDT, MPT) the order list of a kind.
PDT_GROUP_LIST_DATA* TrunkLists(CMachineData& md, ListKind kind);
std::uint8_t* OrderList(CMachineData& md, ListKind kind);
bool GroupListInUse(const CMachineData& md, ListKind kind, int index);

// List number L (1..32) became unused. DMR: its channels get 0. PDT and
// MPT: L leaves the order list (later entries move up, the freed last entry
// becomes 0xFF); an order list then left without a list number takes the
// lowest list in use as its first entry. Answers whether anything changed.
bool ClearListReferences(CMachineData& md, ListKind kind, int list);
// The order list step alone.
bool RemoveFromOrderList(std::uint8_t (&order)[32], int list, int lowestInUse);

} // namespace ContactUpkeep
