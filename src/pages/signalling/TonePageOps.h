#pragma once
// The 2-tone and 5-tone pages as other pages reach them: class names and the
// names of the operations they register with ChannelUpkeep
// (RegisterOperation / RunIfOpen). A page that is not open is skipped.
namespace TonePageOps {

inline constexpr char kTwoToneSystemPage[] = "C2TSystemFrm";
inline constexpr char kTwoToneContactPage[] = "C2TContactFrm";
inline constexpr char kTwoToneDecodePage[] = "C2TDecodeTemFrm";
inline constexpr char kFiveToneContactPage[] = "C5TContactFrm";
inline constexpr char kPersonalityPage[] = "CPersonalFrm";
inline constexpr char kCallListPage[] = "CCallListFrm";

// C2TContactFrm: the grid built again from the table (the system page runs
// it after a system was switched on or off).
inline constexpr char kReloadGrid[] = "ReloadGrid";
// C5TContactFrm: the grid built again (the telegram page, after its
// reference pass).
inline constexpr char kRefreshGrid[] = "RefreshGrid";
// C2TDecodeTemFrm: the alert tone list again (the user-defined alert page).
inline constexpr char kFillAlertToneCombo[] = "FillAlertToneCombo";
// The analog call list's refresh.
inline constexpr char kRefresh[] = "Refresh";

} // namespace TonePageOps
