#pragma once
// The trunking pages other pages reach by class for a command (show a
// number, store the shown list, switch to DMR). What a change of the
// trunking records carries into the tables that name them is in
// model/TrunkingRefs.h; the pages that show those tables watch them
// (model/ModelChanges.h).
#include "pages/channels/ContactUpkeep.h"

namespace PdtUpkeep {

// The trunking pages by class.
inline constexpr char kDialModePage[] = "CPdtDialDialModeFrm";
inline constexpr auto& kClusterListPage = ContactUpkeep::kClusterListPage;
inline constexpr auto& kMonitorGroupPage = ContactUpkeep::kMonitorGroupPage;
inline constexpr char kCallKeyPage[] = "CPdtBaseOneKeyCallFrm";   // the five call keys
inline constexpr char kOneKeyCallPage[] = "CPdtBaseShortCutFrm";  // the fifteen one-key calls
inline constexpr char kSignallingPage[] = "CSignalDigitalFrm";

// The commands other pages run on an open trunking page:
inline constexpr auto& kStoreCurrentList = ContactUpkeep::kStoreCurrentList;  // the monitor group page
inline constexpr char kShowOwnNumber[] = "ShowOwnNumber";         // the dial-mode page
inline constexpr char kApplyDmrProtocol[] = "ApplyDigitalProtocolDmr";  // the signalling page
// The signalling page shows the radio ID again (its box 1027) after the
// dial-mode page copied the own number into it; run where registered.
inline constexpr char kShowRadioId[] = "ShowRadioId";

// The most members a monitor group takes on the selected model and band.
int MonitorGroupMemberLimit();

} // namespace PdtUpkeep
