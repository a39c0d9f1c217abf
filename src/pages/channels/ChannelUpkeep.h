#pragma once
// Channel reference upkeep: zones, scan lists, roam lists, the general
// settings' zone and channel choices and the emergency systems refer to
// channels by number. When a channel is deleted (or its contact or receive-
// only setting changes) these operations remove or move the references and
// tell the open pages that show them to reload.
//
// Pages are reached by class name through the main frame's page host; a page
// that is not open is skipped. Each page class that reloads on channel
// changes registers its reload operation with RegisterReload (done by the
// library that builds the page); classes without one are skipped too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/MachineData.h"

class CPageBase;

namespace ChannelUpkeep {

// The pages that show channels, by class name.
inline constexpr char kZonePage[] = "CZoneSettingFrm";          // Refresh
inline constexpr char kZoneChannelPage[] = "CGenChanFrm";       // RefillZoneCombos
inline constexpr char kScanListPage[] = "CScanListFrm";         // Refresh
inline constexpr char kFiveToneEmergencyPage[] = "CEmer5TFrm";  // ReloadCurrentSystem
inline constexpr char kMdcEmergencyPage[] = "CEmerMDCFrm";      // ReloadCurrentSystem
inline constexpr char kAnalogEmergencyPage[] = "CEmerAnaFrm";   // ReloadCurrentSystem
inline constexpr char kDigitalEmergencyPage[] = "CEmerDigitalFrm";  // ReloadCurrentSystem
inline constexpr char kRoamListPage[] = "CRoamListFrm";         // Refresh
inline constexpr char kLeaderPriorityPage[] = "CLdPriCallFrm";  // Refresh
inline constexpr char kAudioPage[] = "CGenAudioFrm";            // RefreshZoneLists
inline constexpr char kAnalogListPage[] = "CAnaChanInfoFrm";    // LoadGrid
inline constexpr char kDigitalListPage[] = "CDigiChanInfoFrm";  // RefreshGrid

// A page's reload operation.
using PageReload = std::function<void(CPageBase* page)>;
// Registers (or with an empty function removes) the reload of a page class
// (its operation named kReloadOperation).
void RegisterReload(std::string_view pageClass, PageReload reload);

// A page class may register several named operations, which other libraries
// run on the open page by class and name (RunIfOpen). The reload above is
// the operation with the empty name.
inline constexpr char kReloadOperation[] = "";
// Registers (or with an empty function removes) a named operation.
void RegisterOperation(std::string_view pageClass, std::string_view name, PageReload operation);
// Runs the named operation of the page of a class when the page is open and
// has it; answers whether it ran.
bool RunIfOpen(std::string_view pageClass, std::string_view name);

// The key pages whose lists come from the contact, quick text, status
// message and signalling tables, and their operations: pages that change one
// of those tables run kRefreshTargetLists (the quick text and status message
// pages also kUpdateMessagePreviews) on both.
inline constexpr char kCallKeyPage[] = "CKeySetCallKeyFrm";
inline constexpr char kShortcutKeyPage[] = "CKeySetShortCutFrm";
inline constexpr char kRefreshTargetLists[] = "RefreshTargetLists";
inline constexpr char kUpdateMessagePreviews[] = "UpdateMessagePreviews";

// Pages of the contact and group list tables, and the page that lists the
// contacts and status messages of the miscellaneous settings
// (kRefillContactCombos refills its lists after those tables change).
inline constexpr char kDigitalContactPage[] = "CDigitalContactFrm";
inline constexpr char kGroupListPage[] = "CDigitalRxGroupListFrm";
inline constexpr char kPdtContactPage[] = "CPdtContactFrm";
inline constexpr char kMiscellaneousPage[] = "CGenMiscellaneousFrm";
inline constexpr char kRefillContactCombos[] = "RefillContactCombos";

// How the upkeep finds an open page: by default the main frame's page host
// (null while there is no main frame). Tests install their own; an empty
// function restores the default. Answers the finder installed before.
using PageFinder = std::function<CPageBase*(std::string_view pageClass)>;
PageFinder SetPageFinder(PageFinder finder);

// Reloads the page of a class when it is open and has a reload.
void ReloadIfOpen(std::string_view pageClass);

// Closes the page of a class (its CloseParentFrame) when it is open; answers
// whether it was.
bool CloseIfOpen(std::string_view pageClass);

// List edits. Removing n: the first member equal to n goes, the later ones
// move up, the freed last place becomes 0xFFFF and the count drops by one.
// A zone or roam list left without members becomes all 0xFF; a scan list
// stays in use with count 0. Answers whether a member was removed.
bool RemoveZoneMember(ZONE_DATA& zone, int n);
bool RemoveScanListMember(SCAN_LIST_DATA& list, int n);
bool RemoveRoamListMember(ROAM_LIST_DATA& list, int n);

// The table steps (no reloads).
void RemoveFromZones(CMachineData& md, int n);
void ClearGeneralSettingsChoices(CMachineData& md, int n);
void RemoveFromScanLists(CMachineData& md, int n);
// A roam list that this leaves without members becomes all 0xFF and the
// channels lose their reference to it (ClearRoamListReferences).
void RemoveFromRoamLists(CMachineData& md, int n);

// The zone page's steps. ClearZoneChoices (zone 1..255, member): with a
// member value, each general-settings choice pair naming that zone and that
// member becomes zone 255, member 0xFFFF; with member 0, every pair naming the
// zone does, and the two home zones naming it become 255. Answers whether
// anything changed.
bool ClearZoneChoices(CMachineData& md, int zone, int member);
// Channels 1..1024 whose scanList (roamList) is the list number get 0.
// Answers how many channels changed.
int ClearScanListReferences(CMachineData& md, int list);
int ClearRoamListReferences(CMachineData& md, int list);
// The reloads that follow them: the zone and channel choice page and the
// audio page; the analog and digital channel list pages (only the digital
// one for roam lists).
void ReloadZoneChoicePages();
void ReloadChannelListPages(bool analogToo);
// 5-tone or MDC1200 emergency systems in use whose channel is n get 0.
void ClearEmergencyChannel(EMERGENCY_SYSTEM_DATA (&systems)[32], int n);
// The same for the analog emergency systems.
void ClearEmergencyChannel(ANALOG_EMERGENCY_DATA (&systems)[32], int n);
// The digital emergency rule for channel n: systems in use on n move to the
// first other channel with a group-call contact or, without one, are freed;
// systems in use on channel 0 are freed when no channel at all has a
// group-call contact.
void ApplyDigitalEmergencyRule(CMachineData& md, int n);

// After an analog channel n was deleted: zones, general settings, scan
// lists, 5-tone, MDC1200 and analog emergency systems, each followed by the
// reload of its open page.
void RemoveAnalogChannelReferences(CMachineData& md, int n);
// After a digital channel n was deleted: zones, roam lists, general
// settings, scan lists (then the leader priority call page), digital
// emergency systems, each followed by the reload of its open page.
void RemoveDigitalChannelReferences(CMachineData& md, int n);

// Reload the open pages that show channels, in order: analog - zones, zone
// and channel choices, scan lists, 5-tone emergency, MDC1200 emergency,
// analog emergency;
// digital - zones, zone and channel choices, scan lists, digital emergency,
// roam lists, leader priority call.
void RefreshAnalogDependents();
void RefreshDigitalDependents();

// The contact of digital channel n changes from contact number oldContact to
// newContact (0, or a number without a contact in use: none). Call while the
// record still holds the old contact. Contacts are taken by number, so two
// contacts of the same name are never confused.
void ReassignEmergencySystemsOnContactChange(CMachineData& md, int n, int newContact, int oldContact);
// Receive-only was set on digital channel n: digital emergency systems in
// use on n or on channel 0 move to the replacement channel or are freed.
void ReassignEmergencySystemsForRxOnly(CMachineData& md, int n);

} // namespace ChannelUpkeep
