#include "pages/contacts/ContactPages.h"

#include "pages/channels/ChannelUpkeep.h"
#include "pages/contacts/DigitalContactFrm.h"
#include "pages/contacts/DigitalPdtContactFrm.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "shell/PageRegistry.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kContactPages[] = {
    {"CDigitalContactFrm", MakePage<CDigitalContactFrm>, u"contacts.htm", T::MenuContactsDigital},
    {"CDigitalPdtContactFrm", MakePage<CDigitalPdtContactFrm>, u"contacts_pdt.htm", T::MenuContactsDigital},
    {"CDigitalRxGroupListFrm", MakePage<CDigitalRxGroupListFrm>, u"group_lists.htm", T::MenuRxGroupLists},
};

// What this library sets up beside its rows.
void SetUpContactPages()
{
    // The group list page watches the contact and list tables; the trunking
    // pages that do not announce their tables yet still reload it by class.
    ChannelUpkeep::RegisterReload(ChannelUpkeep::kGroupListPage, [](CPageBase* page) {
        if (auto* lists = dynamic_cast<CDigitalRxGroupListFrm*>(page))
            lists->Refresh();
    });
}

} // namespace

constinit const PAGE_LIBRARY kContactPageLibrary{kContactPages, SetUpContactPages};
