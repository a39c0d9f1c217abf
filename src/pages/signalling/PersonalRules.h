#pragma once
// The rules of the signalling personality page as pure functions: the
// telegrams offered, which decode boxes may be ticked, the decode-system
// check and the start values of a personality switched on. The channel move
// when one is switched off is the model's
// (SignallingRefs::MovePersonalityChannels).
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"

#include <array>
#include <vector>

namespace PersonalRules {

inline constexpr int kPersonalities = 64;
inline constexpr int kDecodeBoxes = 16;
inline constexpr int kFiveToneSet = 2;  // g_nSignalRegion of the 5-tone pages
inline constexpr int kTwoToneTable = 0;
inline constexpr int kDtmfTable = 1;

inline bool InUse(const PERSONALITY_DATA& p) { return p.unusedFlag == 0; }

// The telegram numbers (1..128) in use, in order.
std::vector<int> TelegramsInUse(const CMachineData& md);

// Box k (0..15) may be ticked: in the 5-tone set while 5-tone decode
// definition k + 1 is in use; otherwise while entry k + 1 of the chosen
// table (2-tone or DTMF decode) is in use.
std::array<bool, kDecodeBoxes> DecodeBoxEnables(const CMachineData& md, bool fiveTone, int decodeKind);

// The caption text of the decode group.
int DecodeGroupTextId(bool fiveTone, int decodeKind);

// Whether box `box` may be ticked beside the boxes already ticked: with
// another box ticked, every 5-tone decode definition in use must name the
// same 5-tone system. A single box is always accepted.
bool DecodeBoxAccepted(const CMachineData& md, const std::array<bool, kDecodeBoxes>& ticked, int box);

// The page caption: the wording of the models whose personalities live in
// the signalling folder, else the common one.
int CaptionTextId(const MODEL_CAPS_DATA& caps, bool fiveTone);

// The decode kind entries (item data): both tables, or DTMF alone.
std::vector<int> DecodeKinds(const MODEL_CAPS_DATA& caps);

// A personality switched on, as the page shows it and stores it whole: in
// use with its number (index + 1), no decode entry selected; outside the
// 5-tone set the DTMF decode table and the 5-tone bytes as they were; in the
// 5-tone set every list on its first entry (the first telegram offered, or
// 0xFF when none is; none for the telegram lists that have it; entry 0 of
// the language lists), the two boxes off, and the decode kind as it was.
// telegrams: the telegram numbers the page offers.
void SwitchOn(PERSONALITY_DATA& p, int index, bool fiveTone, const std::vector<int>& telegrams);

// The write-back repair of a personality in use, at every store: what its
// lists show reaches the record. Outside the 5-tone set a decode kind the
// list does not offer is written as its first entry's (ZN395Q: 0 becomes
// DTMF, 1). In the 5-tone set a telegram no list entry carries is written as
// the first entry's: the first telegram offered (0xFF when none is) for the
// PTT and key telegrams, none (0) for the lists that begin with it.
// decodeKinds: the kind list's item data; telegrams: the telegram numbers
// the lists offer. Answers whether a byte changed.
bool RepairPersonality(PERSONALITY_DATA& p, bool fiveTone, const std::vector<int>& decodeKinds,
                       const std::vector<int>& telegrams);

// The highest personality number in use other than n; 0 when none.
int HighestInUseBut(const CMachineData& md, int n);

} // namespace PersonalRules
