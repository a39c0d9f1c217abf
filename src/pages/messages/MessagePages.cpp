#include "pages/messages/MessagePages.h"

#include "pages/messages/DdaTemplateFrm.h"
#include "pages/messages/DmrStatusMsgFrm.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/messages/QuickTextMsgFrm.h"
#include "pages/channels/ChannelUpkeep.h"
#include "shell/FileCommands.h"
#include "shell/PageRegistry.h"

void RegisterMessagePages()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register("CDigitalQuickTextMsgFrm", [] { return new CDigitalQuickTextMsgFrm; });
    registry.Register("CDigitalDmrStatusMsgFrm", [] { return new CDigitalDmrStatusMsgFrm; });
    registry.Register("CDdaTemplateFrm", [] { return new CDdaTemplateFrm; });
    registry.Register("CEncryptFrm", [] { return new CEncryptFrm; });
    CEncryptFrm::RegisterOperations();
    // Save first lets the open key page store the value being typed, so the
    // masked-key check sees it.
    FileCommandHooks().releaseEncryptFocus = [](CMainFrame&) {
        ChannelUpkeep::RunIfOpen("CEncryptFrm", CEncryptFrm::kReleaseFocus);
    };
}
