/*
 * Has the sequence, telegram, decode and acknowledge pages each register the operations that other
 * pages call by name; the system and status pages get no call here.
 */
#include "pages/signalling/FiveTonePages.h"

#include "pages/signalling/5TDecodeDefineFrm.h"
#include "pages/signalling/FiveToneSequenceFrm.h"
#include "pages/signalling/FiveToneStatusFrm.h"
#include "pages/signalling/FiveToneSystemFrm.h"
#include "shell/PageRegistry.h"

namespace FiveTonePages {

void Register()
{
    C5TEncodeSeqFrm::RegisterOperations();
    C5TEncodeTelFrm::RegisterOperations();
    C5TDecodeDefineFrm::RegisterOperations();
    C5TAutoAckFrm::RegisterOperations();
}

} // namespace FiveTonePages
