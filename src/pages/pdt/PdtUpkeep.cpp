/*
 * Answers the monitor group member limit by handing the current model's two capability flags and
 * the global band number to TrunkingRefs.
 */
#include "pages/pdt/PdtUpkeep.h"

#include "common/Globals.h"
#include "model/ModelCapabilities.h"
#include "model/TrunkingRefs.h"

namespace PdtUpkeep {

int MonitorGroupMemberLimit()
{
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    return TrunkingRefs::MonitorGroupMemberLimit(caps.smallMonitorGroups, caps.smallMonitorGroupsBandException,
                                                 g_nRadioFreqNo);
}

} // namespace PdtUpkeep
