#include "pages/info/InfoPages.h"

#include "pages/info/RadioInfoFrm.h"
#include "shell/PageRegistry.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kInfoPages[] = {
    {"CRadioInfoFrm", MakePage<CRadioInfoFrm>, u"radio_info.htm", T::RadioInfoCaption},
};

} // namespace

constinit const PAGE_LIBRARY kInfoPageLibrary{kInfoPages};
