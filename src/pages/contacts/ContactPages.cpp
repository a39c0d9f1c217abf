/*
 * Fills a constant table that pairs class-name strings with page factories; the DMR contact page
 * and its PDT variant are separate entries that share one title.
 */
#include "pages/contacts/ContactPages.h"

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

} // namespace

// The constinit keyword makes the build fail if this object would need dynamic initialisation at
// start-up.
constinit const PAGE_LIBRARY kContactPageLibrary{kContactPages};
