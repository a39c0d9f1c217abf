#include "pages/info/InfoPages.h"

#include "pages/info/RadioInfoFrm.h"
#include "shell/PageRegistry.h"

void RegisterInfoPages()
{
    CPageRegistry::Instance().Register("CRadioInfoFrm", [] { return new CRadioInfoFrm; });
}
