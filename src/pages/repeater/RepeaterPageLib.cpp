#include "pages/repeater/RepeaterPageLib.h"

#include "pages/repeater/RepeaterToneFrm.h"
#include "shell/FileCommands.h"

// What this library sets up beside its rows.
void SetUpRepeaterPages()
{
    // Before a save the open tone page stores the group it shows.
    FileCommandHooks().commitRepeaterTone = [](CMainFrame&) { CommitOpenRepeaterTonePage(); };
}

