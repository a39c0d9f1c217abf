#include "pages/messages/MessagePages.h"

#include "pages/messages/DdaTemplateFrm.h"
#include "pages/messages/DigitalDmrStatusMsgFrm.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/messages/DigitalQuickTextMsgFrm.h"
#include "common/PageCommandIds.h"
#include "shell/OpenPages.h"
#include "shell/FileCommands.h"
#include "shell/PageRegistry.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kMessagePages[] = {
    {"CDdaTemplateFrm", MakePage<CDdaTemplateFrm>, u"dda_templates.htm", T::MenuDdaTemplates},
    {"CDigitalDmrStatusMsgFrm", MakePage<CDigitalDmrStatusMsgFrm>, u"status_messages.htm", T::MenuDigitalStatusMessages},
    {"CDigitalQuickTextMsgFrm", MakePage<CDigitalQuickTextMsgFrm>, u"quick_texts.htm", T::MenuDigitalQuickTexts},
    {"CEncryptFrm", MakePage<CEncryptFrm>, u"encryption_keys.htm", T::MenuEncryption},
};

// What this library sets up beside its rows: Save first lets the open key
// page store the value being typed, so the masked-key check sees it.
void SetUpMessagePages()
{
    FileCommandHooks().releaseEncryptFocus = [](CMainFrame&) { ReleaseEncryptFocus(); };
}

} // namespace

constinit const PAGE_LIBRARY kMessagePageLibrary{kMessagePages, SetUpMessagePages};

void ReleaseEncryptFocus()
{
    if (auto* keys = dynamic_cast<CEncryptFrm*>(OpenPages::Find(ID_PAGE_ENCRYPTION)))
        keys->ReleaseFocus();
}
