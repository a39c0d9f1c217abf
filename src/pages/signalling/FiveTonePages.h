#pragma once
// The 5-tone pages by class name and the operations they offer other pages
// through ChannelUpkeep's table of named page operations.
namespace FiveTonePages {

inline constexpr char kSystemPage[] = "C5TSystemFrm";
inline constexpr char kUserSystemPage[] = "CUserDefSys5TFrm";
inline constexpr char kSequencePage[] = "C5TEncodeSeqFrm";     // RefreshSystemList
inline constexpr char kTelegramPage[] = "C5TEncodeTelFrm";     // RefreshSequenceLists
inline constexpr char kDecodePage[] = "C5TDecodeDefineFrm";    // RefreshLists
inline constexpr char kStatusPage[] = "C5TStatusFrm";
inline constexpr char kAutoAckPage[] = "C5TAutoAckFrm";        // RefreshLists
// Pages of other libraries the 5-tone pages refresh.
inline constexpr char kPersonalityPage[] = "CPersonalFrm";     // ReloadCurrentPersonality
inline constexpr char kContactPage[] = "C5TContactFrm";        // RefreshGrid

inline constexpr char kRefreshSystemList[] = "RefreshSystemList";
inline constexpr char kRefreshSequenceLists[] = "RefreshSequenceLists";
inline constexpr char kRefreshLists[] = "RefreshLists";
inline constexpr char kRefreshGrid[] = "RefreshGrid";
inline constexpr char kReloadCurrentPersonality[] = "ReloadCurrentPersonality";

// Registers the 5-tone pages of this library and their operations.
void Register();

} // namespace FiveTonePages
