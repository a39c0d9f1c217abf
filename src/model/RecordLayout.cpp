// The list of every declared record layout.
#include "model/RecordLayout.h"

namespace record_layout {

std::vector<const Layout*> AllLayouts()
{
    std::vector<const Layout*> all;
    for (std::span<const Layout* const> group : {ZonesListsLayouts(), ContactsLayouts(), RxGroupsLayouts(), MptLayouts()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

} // namespace record_layout
