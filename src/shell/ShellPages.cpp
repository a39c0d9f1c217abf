/*
 * Registers a factory, so each call of it makes a new page.
 */
#include "shell/ShellPages.h"

#include "shell/PageRegistry.h"
#include "shell/RadioInfoFrm.h"

void RegisterShellPages()
{
    CPageRegistry::Instance().Register("CRadioInfoFrm", [] { return new CRadioInfoFrm; });
}
