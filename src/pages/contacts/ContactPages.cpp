#include "pages/contacts/ContactPages.h"

#include "pages/channels/ChannelUpkeep.h"
#include "pages/contacts/DigitalContactFrm.h"
#include "pages/contacts/DigitalPdtContactFrm.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "shell/PageRegistry.h"

void RegisterContactPages()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register(ChannelUpkeep::kDigitalContactPage, [] { return new CDigitalContactFrm; });
    registry.Register(ChannelUpkeep::kGroupListPage, [] { return new CDigitalRxGroupListFrm; });
    registry.Register(CDigitalPdtContactFrm::kClassName, [] { return new CDigitalPdtContactFrm; });
    ChannelUpkeep::RegisterReload(ChannelUpkeep::kGroupListPage, [](CPageBase* page) {
        if (auto* lists = dynamic_cast<CDigitalRxGroupListFrm*>(page))
            lists->Refresh();
    });
}
