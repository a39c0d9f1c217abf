// The list of every declared record layout.
#include "model/RecordLayout.h"
#include "model/TrunkingLayouts.h"

namespace record_layout {

std::span<const Layout* const> TrunkingLayouts()
{
    // Static because the returned span only points at this array, which must outlive the call.
    static constexpr const Layout* kShared[] = {&trunking_layouts::kNumberSchemeRowLayout,
                                                &trunking_layouts::kTrunkKeyLayout};
    return kShared;
}

// Joins the groups in the order listed, keeping pointers to the layouts rather than copies and
// dropping no duplicates.
std::vector<const Layout*> AllLayouts()
{
    std::vector<const Layout*> all;
    // The list is kept by hand: a new group needs its call added here as well as its declaration
    // in the header, or its layouts are silently left out of the result.
    for (std::span<const Layout* const> group : {ZonesListsLayouts(), ContactsLayouts(), RxGroupsLayouts(), MptLayouts(), PdtNetworkLayouts(), TrunkingLayouts(), PdtContactsLayouts(), EncryptionLayouts(), MessagesLayouts(), PhoneSystemsLayouts(), SmallSettingsLayouts(), PdtSystemLayouts(), PdtBaseLayouts(), TwoToneLayouts(), Mdc1200Layouts(), EmergencyLayouts(), SignallingLayouts(), DtmfLayouts(), ChannelsLayouts(), GeneralSettingsLayouts(), KeysAlertsLayouts(), FiveToneLayouts(), RadioInfoLayouts(),
                                                           IndexTablesLayouts(), DdaLayouts(), TestFrequenciesLayouts()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

} // namespace record_layout
