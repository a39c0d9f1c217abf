#pragma once
// Reference upkeep after tables were replaced whole. A CSV import replaces
// the channels, zones, scan lists, digital contacts, RX group lists, quick
// texts and status messages; a template paste those, the digital signalling,
// the PDT contacts and channels and the MPT1327 contacts. The tables they
// leave name the replaced records by number: every rule a page applies at
// its next look to such a reference is applied here at once, so that no look
// after an import or paste changes anything. No widgets.
#include "model/MachineData.h"
#include "model/ModelChanges.h"

namespace ImportRefs {

// Runs every rule whose condition replaced tables can make true, in an
// order in which no later rule undoes an earlier one: the general settings'
// markers of the digital signalling's options, the zone choices, the
// roam lists, the VOX rule, the analog channel choices, the keys' channel
// choices, the DMR RX group lists, the leader priority target, the status
// choices, the contact and message keys, on a trunking sub-type the PDT and
// MPT1327 references, the digital emergency revert rule and last the test
// channels. Answers the tables that changed.
TableSet UpholdAfterReplacing(CMachineData& md, int subType);

} // namespace ImportRefs
