#pragma once
// Trunking reference upkeep: the PDT group lists, their order, the common
// contacts, the call keys, the one-key calls and the monitor groups name PDT
// contacts by slot number (1..1024; a monitor group as 1024 + its number),
// the zones name them as 8192 + the slot; an MPT1327 system's group lists,
// order and chosen group contact name its contacts by entry number. Deleting
// a contact (DeletePdtContact), a contact leaving the lists (a group that no
// list takes: RemovePdtContactReferences), a monitor group going out of use
// (RemoveMonitorGroupReferences) and an MPT1327 contact going
// (RemoveMptContactReferences) carry every reference step in one operation
// that answers the tables it changed (ModelChanges.h); the caller notifies
// them. No widgets.
#include "model/MachineData.h"
#include "model/ModelChanges.h"

#include <cstdint>
#include <vector>

namespace TrunkingRefs {

inline bool IsContactSlot(int n) { return n >= 1 && n <= 1024; }
inline bool IsUsedContact(const PDT_CONTACT_DATA& c) { return IsContactSlot(c.slot_number); }
inline bool IsListInUse(const PDT_GROUP_LIST_DATA& list) { return list.in_use == 0; }

// Removes the first member equal to n from a list in use: later members move
// up, the last place becomes 0xFFFF, the count drops; a list left without
// members becomes all 0xFF. Answers whether a member went.
bool RemoveGroupMember(PDT_GROUP_LIST_DATA& list, int n);

// The steps of a removed contact n, each on its own table; each answers
// whether it changed a byte.
bool RemoveFromPdtGroupLists(CMachineData& md, int n);
// Entries naming a list that is not in use go; with no valid entry left,
// the first list in use becomes entry 1.
bool CleanPdtGroupOrder(CMachineData& md);
bool RemoveFromCommonContacts(CMachineData& md, int n);
bool ClearOneKeyCalls(CMachineData& md, int n);
bool ClearCallKeys(CMachineData& md, int n);
bool RemoveFromMonitorGroups(CMachineData& md, int n);

// The call modes of a call key or one-key call that send a message: a quick
// text (1..10) or a status message (its record number 1..95).
inline constexpr int kQuickTextCallMode = 2;
inline constexpr int kStatusCallMode = 3;
// Quick text n was emptied (mode kQuickTextCallMode) or status message
// record n deleted (kStatusCallMode): every call key and one-key call of that
// mode sending n sends none (message 0) and keeps its contact, call mode and
// number, so that no entry sends what a later edit puts in the freed place.
// Entries of other modes keep their message word. Answers PdtCallKeys and
// PdtOneKeyCalls when a byte changed.
TableSet ClearEntriesSendingMessage(CMachineData& md, int mode, int n);

// False exactly when n is a member of an in-use PDT group list and no in-use
// PDT group list has another contact member (monitor groups and empty
// places do not count): such a contact may be neither deleted nor taken out
// of the lists.
bool IsNotLastListedContact(const CMachineData& md, int n);
// False when contact n, `before` one the PDT group lists of the sub-type take
// (ListsTakeContact), would become `after`, which they do not take (a
// deleted contact is all 0xFF), while it is their last listed contact: such
// an edit or delete is refused.
bool PdtContactMayLeaveLists(const CMachineData& md, int n, const PDT_CONTACT_DATA& before,
                             const PDT_CONTACT_DATA& after, int subType);

// Contact n is gone (or became a group of the kind that no list takes), in
// this order: the PDT group lists (TrunkGroupLists), their order, the zones
// (as 8192 + n: Zones), the common contacts (PdtCommonContacts), the one-key
// calls (PdtOneKeyCalls), the call keys (PdtCallKeys) and the monitor groups
// (PdtMonitorGroups). Answers the tables whose bytes changed.
TableSet RemovePdtContactReferences(CMachineData& md, int n);

// Whether the PDT group lists of the sub-type take contact c as a member: a
// contact in use of call type 1 whose number form is not 2, and on sub-types
// 50 and 52 also one of call type 0 and number form 0.
bool ListsTakeContact(const PDT_CONTACT_DATA& c, int subType);
// Whether the common contacts and the monitor groups take contact c: a
// contact in use of call type 1 whose number form is not 2.
bool GroupsTakeContact(const PDT_CONTACT_DATA& c);

// Contact n (1..1024) was edited (its call type or number form changed):
// it leaves every table that no longer takes it, at once, so that no page
// drops it at its next look: the PDT group lists (a list left empty goes
// out of use and leaves the order: TrunkGroupLists), the common contacts
// (PdtCommonContacts) and the monitor groups (a group left empty goes out of
// use and leaves the lists: PdtMonitorGroups, TrunkGroupLists). A contact
// every table still takes changes nothing. Answers what changed.
TableSet UpholdEditedPdtContact(CMachineData& md, int n, int subType);

// The PDT contacts page stores its working set (every contact as its rows
// show it) with contact n (1..1024) edited: the table takes the set whole;
// then, when contact n changed, a group that became of the kind no list
// takes (number form 2) leaves every table that names it
// (RemovePdtContactReferences), and any contact leaves the tables that no
// longer take it (UpholdEditedPdtContact). A set other than 1024 contacts
// changes nothing. Answers PdtContacts and what the references changed.
TableSet StorePdtContacts(CMachineData& md, const std::vector<PDT_CONTACT_DATA>& work, int n, int subType);

// The PDT contacts were made anew (a template paste): every slot that a
// group list, a monitor group, the common contacts, a call key, a one-key
// call or a zone names is upheld as an edited contact is
// (UpholdEditedPdtContact; a slot not in use leaves every table). Answers
// what changed.
TableSet UpholdPdtContactReferences(CMachineData& md, int subType);

// Deletes PDT contact n (1..1024): its record and its row become all 0xFF,
// the rows after it move up by one (a slot counts when `used` marks it; the
// page's working set, which may hold contacts not yet stored) and the
// references follow (RemovePdtContactReferences). Answers PdtContacts and the
// tables the references changed; nothing changes for n outside 1..1024.
TableSet DeletePdtContact(CMachineData& md, int n, const std::vector<std::uint8_t>& used);

// The monitor group n (1..32) is gone: it leaves every PDT group list (as
// 1024 + n; lists left empty become all 0xFF) and the group-list order loses
// the lists that emptied. Answers TrunkGroupLists when a byte changed.
TableSet RemoveMonitorGroupReferences(CMachineData& md, int n);

// The most members a monitor group takes with the model's row and the band.
int MonitorGroupMemberLimit(bool smallMonitorGroups, int bandException, int band);

// MPT1327 contact n (1..512) of a system is gone: the chosen group contact
// (parameter word 22) moves to the first other group contact in use (none,
// 0xFFFF, when there is none: MptPersonality), n leaves every group list in use
// (every place naming it; a list left without members becomes all 0xFF; a
// system left without a list takes list 1 naming the first contact a list
// takes) and
// the order loses the lists no longer in use (with no entry of 1..32 left,
// entry 0 names the first list in use): TrunkGroupLists.
TableSet RemoveMptContactReferences(MPT_SYSTEM_DATA& sys, int n);

// The MPT1327 contact page's repair of a contact in use, at every look: a
// call type above 6 is a group (0); a group's option (byte 39 of the record
// under the dial scheme, byte 40 under MPT 1343) above 2 is 0; the bytes of
// the number area without a field under the scheme (and after a text's
// terminator) are 0xFF, as the page writes the record. Answers whether a
// byte changed.
bool RepairMptContact(MPT_CONTACT_DATA& c, bool dialScheme);
// The contacts of a system made anew (a template paste brings them, made
// under whatever numbering): every contact in use repaired so under the
// system's own scheme, then the references follow
// (UpholdMptContactReferences). Answers MptContacts and what the references
// changed.
TableSet UpholdMptContacts(MPT_SYSTEM_DATA& sys);

// After an MPT1327 contact was edited or the contacts were made anew (a new
// dial scheme or fleet size): the chosen group contact is a group contact
// in use, else the first one, else none (0xFFFF: MptPersonality), and every
// group list in use holds only contacts in use of call type 0 or 1, each
// once (a list left without members becomes all 0xFF and leaves the order;
// a system left without a list takes list 1 naming the first contact a list
// takes:
// TrunkGroupLists), as the pages show them. Answers what changed.
TableSet UpholdMptContactReferences(MPT_SYSTEM_DATA& sys);

// Whether the MPT1327 group lists take contact c as a member: a contact in
// use of call type 0 (group) or 1.
bool MptListsTakeContact(const MPT_CONTACT_DATA& c);

// False only when MPT1327 contact n, as the contact page shows it, is of a
// type the lists take, is a member of a group list in use, and no list in
// use holds another member (below 513): the last member of the group lists
// may neither be deleted nor leave them.
bool MptContactMayLeaveLists(const MPT_SYSTEM_DATA& sys, int n);

// An edit of an MPT1327 contact: refused (nothing changed) when it would take
// the last member out of the group lists, else the tables it changed.
struct MPT_CONTACT_EDIT
{
    bool refused = false;
    TableSet changed;
};

// Contact n (1..512) of the system takes `record`, written whole as the
// contact page writes a row. After the store: a contact of a type the lists
// take (as the page shows it: RepairMptContact) that is no longer of such a
// type, or a group that takes the broadcast option 2, leaves the group
// lists, their order and the chosen group contact
// (RemoveMptContactReferences); a change of type or of a group's option has
// the references upheld (UpholdMptContactReferences).
// Refused when the contact would leave the lists as their last member
// (MptContactMayLeaveLists). A record equal to the stored one changes
// nothing. Answers MptContacts and what the references changed.
MPT_CONTACT_EDIT StoreMptContact(MPT_SYSTEM_DATA& sys, int n, const MPT_CONTACT_DATA& record);

// Deletes contact n (1..512): its record becomes all 0xFF, then its
// references go (RemoveMptContactReferences). Refused for a contact of a
// type the lists take that is the last member of the group lists. Answers MptContacts and what
// the references changed; nothing changes for n outside 1..512.
MPT_CONTACT_EDIT DeleteMptContact(MPT_SYSTEM_DATA& sys, int n);

// The working system's contacts made anew under its numbering (a new dial
// scheme or fleet size), the references following at once
// (UpholdMptContactReferences). Answers MptContacts and what the references
// changed.
TableSet MakeMptContactsAnew(CMachineData& md);

} // namespace TrunkingRefs
