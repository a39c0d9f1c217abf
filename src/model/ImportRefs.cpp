#include "model/ImportRefs.h"

#include "common/Globals.h"
#include "model/ChannelRefs.h"
#include "model/ContactRefs.h"
#include "model/KeyUpkeep.h"
#include "model/TrunkingRefs.h"

namespace ImportRefs {

TableSet UpholdAfterReplacing(CMachineData& md, int subType)
{
    TableSet changed;
    changed |= ChannelRefs::UpholdZoneChoices(md);
    changed |= ChannelRefs::UpholdRoamLists(md);
    changed |= ChannelRefs::ClearChannelVoxWhileOff(md);
    changed |= ChannelRefs::UpholdAnalogChannelChoices(md);
    changed.AddIf(ChannelRefs::UpholdKeyChannelChoices(md), ModelTable::CallKeys);
    changed |= ContactRefs::UpholdGroupLists(md, ContactRefs::ListKind::Dmr, subType);
    changed.AddIf(ContactRefs::UpholdLeaderPriorityTarget(md), ModelTable::LeaderPriority);
    changed |= ContactRefs::UpholdStatusChoices(md);
    changed |= KeyUpkeep::UpholdContactKeys(md).Tables();
    changed |= KeyUpkeep::UpholdMessageKeys(md).Tables();
    if (subType > 15) {
        changed |= TrunkingRefs::UpholdPdtContactReferences(md, subType);
        changed |= ContactRefs::UpholdGroupLists(md, ContactRefs::ListKind::Pdt, subType);
        changed |= TrunkingRefs::UpholdMptContactReferences(md.m_MptWork);
        // The other systems' lists, which their pages show once a system is
        // chosen (the current system's slot is the working set).
        for (int slot = 0; slot < CMachineData::kMptSystemCount; ++slot)
            if (slot != g_byCurrentMptSystem)
                TrunkingRefs::UpholdMptContactReferences(md.m_MptSlots[slot]);
    }
    changed |= ChannelRefs::UpholdDigitalRevertChannels(md);
    ChannelRefs::RepairTestChannels(md);
    return changed;
}

} // namespace ImportRefs
