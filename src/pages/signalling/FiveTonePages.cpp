#include "pages/signalling/FiveTonePages.h"

#include "pages/signalling/FiveToneDecodeFrm.h"
#include "pages/signalling/FiveToneSequenceFrm.h"
#include "pages/signalling/FiveToneStatusFrm.h"
#include "pages/signalling/FiveToneSystemFrm.h"
#include "shell/PageRegistry.h"

namespace FiveTonePages {

void Register()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register(kSystemPage, [] { return new C5TSystemFrm; });
    registry.Register(kUserSystemPage, [] { return new CUserDefSys5TFrm; });
    registry.Register(kSequencePage, [] { return new C5TEncodeSeqFrm; });
    C5TEncodeSeqFrm::RegisterOperations();
    registry.Register(kTelegramPage, [] { return new C5TEncodeTelFrm; });
    C5TEncodeTelFrm::RegisterOperations();
    registry.Register(kDecodePage, [] { return new C5TDecodeDefineFrm; });
    C5TDecodeDefineFrm::RegisterOperations();
    registry.Register(kStatusPage, [] { return new C5TStatusFrm; });
    registry.Register(kAutoAckPage, [] { return new C5TAutoAckFrm; });
    C5TAutoAckFrm::RegisterOperations();
}

} // namespace FiveTonePages
