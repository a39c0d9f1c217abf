#pragma once
// What a change of the PDT contacts carries into the tables that name them,
// and the trunking pages reached by class through ChannelUpkeep's table of
// page operations. The table steps work on the records only (no widget);
// RemoveContactReferences follows each with the refresh of the open page
// that shows that table (a page not open, or one that registered nothing, is
// skipped).
#include "model/MachineData.h"
#include "pages/channels/ContactUpkeep.h"

namespace PdtUpkeep {

// The trunking pages by class.
inline constexpr char kDialModePage[] = "CPdtDialDialModeFrm";
inline constexpr auto& kClusterListPage = ContactUpkeep::kClusterListPage;
inline constexpr auto& kMonitorGroupPage = ContactUpkeep::kMonitorGroupPage;
inline constexpr char kCommonContactPage[] = "CPdtCommonContactFrm";
inline constexpr char kSchemePage[] = "CPdt1343SchemeFrm";
inline constexpr char kCallKeyPage[] = "CPdtBaseOneKeyCallFrm";   // the five call keys
inline constexpr char kOneKeyCallPage[] = "CPdtBaseShortCutFrm";  // the fifteen one-key calls
inline constexpr char kSignallingPage[] = "CSignalDigitalFrm";
inline constexpr char kDigitalPdtContactPage[] = "CDigitalPdtContactFrm";

// Each page's refresh is its reload operation (ChannelUpkeep::ReloadIfOpen):
// the contacts page's ReloadGrid, the group-list selection and common
// contacts pages' RefreshLists, the monitor group page's Refresh, the group
// list page's Refresh, the call key pages' ReloadGrid. Further operations:
inline constexpr auto& kStoreCurrentList = ContactUpkeep::kStoreCurrentList;  // the monitor group page
inline constexpr char kShowOwnNumber[] = "ShowOwnNumber";         // the dial-mode page
inline constexpr char kApplyDmrProtocol[] = "ApplyDigitalProtocolDmr";  // the signalling page
// The signalling page shows the radio ID again (its box 1027) after the
// dial-mode page copied the own number into it; run where registered.
inline constexpr char kShowRadioId[] = "ShowRadioId";

inline bool IsContactSlot(int n) { return n >= 1 && n <= 1024; }
inline bool IsUsedContact(const PDT_CONTACT_DATA& c) { return IsContactSlot(c.slot_number); }

// Removes the first member equal to n from a list in use: later members move
// up, the last place becomes 0xFFFF, the count drops; a list left without
// members becomes all 0xFF. Answers whether a member went.
bool RemoveGroupMember(PDT_GROUP_LIST_DATA& list, int n);
// The steps of a removed contact n, each on its own table.
void RemoveFromPdtGroupLists(CMachineData& md, int n);
// Entries naming a list that is not in use go; with no valid entry left,
// the first list in use becomes entry 1.
void CleanPdtGroupOrder(CMachineData& md);
void RemoveFromCommonContacts(CMachineData& md, int n);
void ClearOneKeyCalls(CMachineData& md, int n);
void ClearCallKeys(CMachineData& md, int n);
void RemoveFromMonitorGroups(CMachineData& md, int n);

// False exactly when n is a member of an in-use PDT group list and no in-use
// PDT group list has another contact member (monitor groups and empty
// places do not count).
bool IsNotLastListedContact(const CMachineData& md, int n);

// Contact n is gone (or became a group of the kind that no list takes): the
// PDT group lists, their order, the zones (as 8192 + n), the common
// contacts, the one-key calls, the call keys and the monitor groups, each
// followed by the refresh of its open page.
void RemoveContactReferences(CMachineData& md, int n);
// The open pages that list PDT contacts, refreshed in order: group lists,
// group-list selection, common contacts, monitor groups.
void RefreshDependentPages();

// The monitor group n (1..32) is gone: it leaves every PDT group list (as
// 1024 + n; lists left empty become all 0xFF, then the group list page
// refreshes) and the group-list order loses the lists that emptied (then the
// group-list selection page refreshes).
void RemoveMonitorGroupReferences(CMachineData& md, int n);
// The most members a monitor group takes on the selected model and band.
int MonitorGroupMemberLimit();

} // namespace PdtUpkeep
