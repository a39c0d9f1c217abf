#include "pages/messages/MessagePages.h"

#include "pages/messages/EncryptFrm.h"
#include "common/PageCommandIds.h"
#include "shell/OpenPages.h"
#include "shell/FileCommands.h"

// What this library sets up beside its rows: Save first lets the open key
// page store the value being typed, so the masked-key check sees it.
void SetUpMessagePages()
{
    FileCommandHooks().releaseEncryptFocus = [](CMainFrame&) { ReleaseEncryptFocus(); };
}

void ReleaseEncryptFocus()
{
    if (auto* keys = dynamic_cast<CEncryptFrm*>(OpenPages::Find(ID_PAGE_ENCRYPTION)))
        keys->ReleaseFocus();
}
