#pragma once
// What the trunking pages share about their records. What a change of the
// trunking records carries into the tables that name them is in
// model/TrunkingRefs.h; the pages that show those tables watch them
// (model/ModelChanges.h).
namespace PdtUpkeep {

// The most members a monitor group takes on the selected model and band.
int MonitorGroupMemberLimit();

} // namespace PdtUpkeep
