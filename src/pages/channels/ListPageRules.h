#pragma once
// The rules of the zone, scan list, roam list and leader priority call pages
// as pure functions: the pages read their controls into a small state, ask
// these functions and write the answer back; the tests run them over tables
// of states. No widgets here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/MachineData.h"
#include "model/ModelCapabilities.h"

namespace ListPageRules {

// ---- Zones ----

inline constexpr int kZonesShown = 248;
inline constexpr int kFirstTrunkingMember = 8193;
inline constexpr int kLastTrunkingMember = 9216;

// The zone page offers channels only for models with a capability row.
bool ZoneListsOffered(const MODEL_CAPS_DATA& caps);
// The most members a zone takes on a model: 16 for the small-zone models
// (except at their band exception), else 128.
int ZoneMemberLimit(const MODEL_CAPS_DATA& caps, int bandIndex);

// The kind tag of a member line: " (T):" for a trunking member, " (A):" for
// an analog channel, " (D):" for a digital one.
std::u16string ZoneKindTag(const CMachineData& md, int member);
// The display name of a member: the channel's name, or the PDT contact's name
// of a trunking member.
std::u16string ZoneMemberName(const CMachineData& md, int member);
// "CH %d" with the 1-based position, the kind tag and the name.
std::u16string ZoneMemberLine(const CMachineData& md, int position, int member);

struct ZONE_BUTTON_STATE
{
    bool inUse = false;    // the in-use check
    int members = 0;       // lines shown
    int available = 0;     // available entries
    int limit = 128;
    int selected = -1;     // selected member line, -1 none
};
struct ZONE_BUTTONS
{
    bool add = false;
    bool takeOut = false;
    bool moveUp = false;
    bool moveDown = false;
};
ZONE_BUTTONS ZoneButtons(const ZONE_BUTTON_STATE& s);

// Another zone than `index` of all 255 in use.
bool AnotherZoneInUse(const CMachineData& md, int index);

// ---- Scan lists ----

inline constexpr int kScanListsShown = 128;
inline constexpr int kScanMembers = 15;

// A channel slot a scan list may hold: a used channel, except the analog
// railway channels of a railway model.
bool ScanOffered(const CHANNEL_DATA& ch, const MODEL_CAPS_DATA& caps);

// A priority as the page keeps it: the item data of the entry chosen (0 the
// selected-channel entry), or none.
struct SCAN_PRIORITY
{
    std::uint8_t mode = 0;
    std::uint16_t channel = 0xFFFF;
};
// Mode 2 and the channel when the chosen channel is still a member; mode 1
// for the selected-channel entry; else mode 0 and 0xFFFF.
SCAN_PRIORITY ResolvePriority(std::optional<int> chosen, const std::uint16_t* members, int count);

bool AnotherScanListInUse(const CMachineData& md, int index);

// ---- Roam lists ----

inline constexpr int kRoamListsShown = 32;
inline constexpr int kRoamMembers = 127;

// A digital channel with roaming (option3556) set.
bool RoamOffered(const CHANNEL_DATA& ch);
// Whether member value v of a roam list names a channel in use (1..1024,
// its record numbered v); a channel the page does not offer counts.
bool RoamMemberInUse(const CMachineData& md, int v);
// Whether member value v of a roam list names a channel the list offers: a
// digital channel in use with roaming set.
bool RoamMemberOffered(const CMachineData& md, int v);
// The write-back repair of a roam list in use, at every store of the list
// the page shows: a member place (not 0xFFFF) that names no offered channel,
// or that repeats an earlier member, leaves the list; the others keep their
// order, the count becomes theirs and the places after them 0xFFFF. A list
// without a member left (or without any) becomes unused (all 0xFF). A list
// whose places all name offered channels, each once, is untouched.
// Answers whether a byte changed.
bool RepairRoamList(const CMachineData& md, ROAM_LIST_DATA& r);
// Level A -120..-80, level B -80..-60: a typed text brought into range; a
// text that is not a number counts as 0 (the upper bound).
int ClampLevelA(std::u16string_view text);
int ClampLevelB(std::u16string_view text);

// ---- Leader priority call ----

inline constexpr int kLeaderChannels = 16;
// A digital contact the call may target: entry 1..512 of call type 0 or 1.
bool LeaderTargetOffered(const DIGITAL_CONTACT_DATA& contact);
// The write-back repair of the block, at every store: a target that names
// no contact the call may target (none in use with that entry number, or
// one of another call type) shows the off entry and is written as 0.
// Answers whether a byte changed.
bool RepairLeaderTarget(const CMachineData& md, LEADER_PRIORITY_CALL_DATA& block);
// The write-back repair of the channel list, at every store: a place of the
// count (at most 16) holding no channel number (outside 1..1024) is not
// shown and leaves the list; the others keep their order, the count becomes
// theirs and the places after them 0xFFFF. A number 1..1024 stays, whether
// or not its channel is in use. Answers whether a byte changed.
bool RepairLeaderChannels(LEADER_PRIORITY_CALL_DATA& block);
// The reset time typed (seconds): the stored value (half seconds) when the
// text is a number within 0.5..30.0, else nothing.
std::optional<int> LeaderResetTime(std::u16string_view text);

} // namespace ListPageRules
