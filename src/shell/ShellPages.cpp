#include "shell/ShellPages.h"

#include "shell/PageRegistry.h"

void RegisterShellPages()
{
}
