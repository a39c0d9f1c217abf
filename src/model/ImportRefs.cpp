#include "model/ImportRefs.h"

#include "common/Globals.h"
#include "model/ChannelRefs.h"
#include "model/ContactRefs.h"
#include "model/KeyUpkeep.h"
#include "model/TrunkingRefs.h"

#include <utility>

namespace ImportRefs {

namespace {

// The general settings hold the digital signalling's option 3 and its kill
// decode switch a second time, as markers (0xA5 on, 0x5A off), which a
// file's loader makes the options follow. A template brings the signalling
// record: the markers take its options, so that the file saved now reads
// back as it is and the signalling page shows what the template holds.
bool MarkersFollowTheSignalling(CMachineData& md)
{
    constexpr std::uint8_t kMarkerOn = 0xA5;
    constexpr std::uint8_t kMarkerOff = 0x5A;
    GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
    const DIGITAL_SIGNAL_DATA& d = md.m_DigitalSignalling;
    bool changed = false;
    for (auto [marker, option] : {std::pair{&g.digital_switch_a, d.optionFlag3}, std::pair{&g.digital_switch_b, d.killDecodeEnabled}}) {
        const std::uint8_t wanted = option != 0 ? kMarkerOn : kMarkerOff;
        if (*marker != wanted) {
            *marker = wanted;
            changed = true;
        }
    }
    return changed;
}

} // namespace

TableSet UpholdAfterReplacing(CMachineData& md, int subType)
{
    TableSet changed;
    MarkersFollowTheSignalling(md);
    changed |= ChannelRefs::UpholdZoneChoices(md);
    changed |= ChannelRefs::UpholdRoamLists(md);
    changed |= ChannelRefs::ClearChannelVoxWhileOff(md);
    changed |= ChannelRefs::UpholdAnalogChannelChoices(md);
    changed |= ChannelRefs::UpholdPhoneSystemReferences(md);
    changed.AddIf(ChannelRefs::UpholdKeyChannelChoices(md), ModelTable::CallKeys);
    changed |= ContactRefs::UpholdGroupLists(md, ContactRefs::ListKind::Dmr, subType);
    changed.AddIf(ContactRefs::UpholdLeaderPriorityTarget(md), ModelTable::LeaderPriority);
    changed |= ContactRefs::UpholdStatusChoices(md);
    changed |= KeyUpkeep::UpholdContactKeys(md).Tables();
    changed |= KeyUpkeep::UpholdMessageKeys(md).Tables();
    if (subType > 15) {
        changed |= TrunkingRefs::UpholdPdtContactReferences(md, subType);
        changed |= ContactRefs::UpholdGroupLists(md, ContactRefs::ListKind::Pdt, subType);
        changed |= TrunkingRefs::UpholdMptContacts(md.m_MptWork);
        // The other systems, which their pages show once a system is chosen
        // (the current system's slot is the working set).
        for (int slot = 0; slot < CMachineData::kMptSystemCount; ++slot)
            if (slot != g_byCurrentMptSystem)
                TrunkingRefs::UpholdMptContacts(md.m_MptSlots[slot]);
    }
    changed |= ChannelRefs::UpholdDigitalRevertChannels(md);
    ChannelRefs::RepairTestChannels(md);
    return changed;
}

} // namespace ImportRefs
