#include "pages/pdt/PdtPages.h"

#include "pages/pdt/PdtBaseOneKeyCallFrm.h"
#include "pages/pdt/PdtBaseShortCutFrm.h"
#include "pages/pdt/PdtBaseShortTxtFrm.h"
#include "pages/pdt/PdtBaseStatusMsgFrm.h"
#include "pages/pdt/MptBaseKeyFrm.h"
#include "pages/pdt/PdtBaseGpsFrm.h"
#include "pages/pdt/PdtBaseKeyFrm.h"
#include "pages/pdt/PdtBaseMobileKeyFrm.h"
#include "pages/pdt/PdtBaseSafeFrm.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtBaseAttachmentsFrm.h"
#include "pages/pdt/PdtBaseMenuFrm.h"
#include "pages/pdt/PdtBaseUiFrm.h"
#include "pages/pdt/PdtClusterListFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDial1343eMapFrm.h"
#include "pages/pdt/PdtDial1343eRuleFrm.h"
#include "pages/pdt/PdtDialModeFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "pages/pdt/Mpt1343SchemeFrm.h"
#include "pages/pdt/MptContactFrm.h"
#include "pages/pdt/MptCtrlChanFrm.h"
#include "pages/pdt/MptHuntFlexChFrm.h"
#include "pages/pdt/MptHuntFrm.h"
#include "pages/pdt/MptNetworkFrm.h"
#include "pages/pdt/MptOtherFrm.h"
#include "pages/pdt/MptStatusMsgFrm.h"
#include "pages/pdt/MptTimerCounterFrm.h"
#include "pages/pdt/MptZepSchemeFrm.h"
#include "pages/pdt/PdtNetFrm.h"
#include "pages/pdt/PdtScanFlexChFrm.h"
#include "pages/pdt/PdtScanQuickExchCtrlCh.h"
#include "pages/pdt/PdtScanScanFrm.h"
#include "pages/pdt/PdtScanExFixChFrm.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "pages/pdt/PdtSysSysFrm.h"
#include "pages/pdt/T3TimerView.h"
#include "shell/PageRegistry.h"

void RegisterPdtPages()
{
    CPageRegistry::Instance().Register("CPdtContactFrm", [] { return new CPdtContactFrm; });
    CPdtContactFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CPdtDialDialModeFrm", [] { return new CPdtDialDialModeFrm; });
    CPdtDialDialModeFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CPdtContactClusterListFrm", [] { return new CPdtContactClusterListFrm; });
    CPdtContactClusterListFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CPdtCommonContactFrm", [] { return new CPdtCommonContactFrm; });
    CPdtCommonContactFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CPdtMoniGroupListFrm", [] { return new CPdtMoniGroupListFrm; });
    CPdtMoniGroupListFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CPdt1343SchemeFrm", [] { return new CPdt1343SchemeFrm; });
    CPageRegistry::Instance().Register("CMptSetTimerFrm", [] { return new CMptSetTimerFrm; });
    CPageRegistry::Instance().Register("CMptSetCounterFrm", [] { return new CMptSetCounterFrm; });
    CPageRegistry::Instance().Register("CMpt1343SchemeFrm", [] { return new CMpt1343SchemeFrm; });
    CPageRegistry::Instance().Register("CMptStatusMsgFrm", [] { return new CMptStatusMsgFrm; });
    CPageRegistry::Instance().Register("CMptMulBaseStation", [] { return new CMptMulBaseStation; });
    CPageRegistry::Instance().Register("CMptCtrlChanFrm", [] { return new CMptCtrlChanFrm; });
    CPageRegistry::Instance().Register("CMptOtherFrm", [] { return new CMptOtherFrm; });
    CMptOtherFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CMptZepSchemeFrm", [] { return new CMptZepSchemeFrm; });
    CPageRegistry::Instance().Register("CMptContactFrm", [] { return new CMptContactFrm; });
    CMptContactFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CMptHuntFrm", [] { return new CMptHuntFrm; });
    CPageRegistry::Instance().Register("CMptHuntFlexChFrm", [] { return new CMptHuntFlexChFrm; });
    CPageRegistry::Instance().Register("CPdtScanScanFrm", [] { return new CPdtScanScanFrm; });
    CPageRegistry::Instance().Register("CPdtSysSysFrm", [] { return new CPdtSysSysFrm; });
    CPageRegistry::Instance().Register("CT3TimerView", [] { return new CT3TimerView; });
    CPageRegistry::Instance().Register("CPdtNetFrm", [] { return new CPdtNetFrm; });
    CPageRegistry::Instance().Register("CPdtNetPellavorFrm", [] { return new CPdtNetPellavorFrm; });
    CPageRegistry::Instance().Register("CPdtScanFlexChFrm", [] { return new CPdtScanFlexChFrm; });
    CPageRegistry::Instance().Register("CPdtScanQuickExchCtrlCh", [] { return new CPdtScanQuickExchCtrlCh; });
    CPageRegistry::Instance().Register("CPdtScanFixChFrm", [] { return new CPdtScanFixChFrm; });
    CPageRegistry::Instance().Register("CPdtScanExFixChFrm", [] { return new CPdtScanExFixChFrm; });
    CPageRegistry::Instance().Register("CPdtBaseShortTxtFrm", [] { return new CPdtBaseShortTxtFrm; });
    CPageRegistry::Instance().Register("CPdtBaseStatusMsgFrm", [] { return new CPdtBaseStatusMsgFrm; });
    CPageRegistry::Instance().Register("CPdtBaseOneKeyCallFrm", [] { return new CPdtBaseOneKeyCallFrm; });
    CPdtBaseOneKeyCallFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CPdtBaseShortCutFrm", [] { return new CPdtBaseShortCutFrm; });
    CPdtBaseShortCutFrm::RegisterOperations();
    CPageRegistry::Instance().Register("CPdtBaseUiFrm", [] { return new CPdtBaseUiFrm; });
    CPageRegistry::Instance().Register("CPdtBaseAttachmentsFrm", [] { return new CPdtBaseAttachmentsFrm; });
    CPageRegistry::Instance().Register("CPdtBaseMenuFrm", [] { return new CPdtBaseMenuFrm; });
    CPageRegistry::Instance().Register("CPdtDial1343eRuleFrm", [] { return new CPdtDial1343eRuleFrm; });
    CPageRegistry::Instance().Register("CPdtDial1343eStrMapFrm", [] { return new CPdtDial1343eStrMapFrm; });
    CPageRegistry::Instance().Register("CPdtDial1343eCodeMapFrm", [] { return new CPdtDial1343eCodeMapFrm; });
    CPageRegistry::Instance().Register("CPdtBaseKeyFrm", [] { return new CPdtBaseKeyFrm; });
    CPageRegistry::Instance().Register("CPdtBaseMobileKeyFrm", [] { return new CPdtBaseMobileKeyFrm; });
    CPageRegistry::Instance().Register("CMptBaseKeyFrm", [] { return new CMptBaseKeyFrm; });
    CPageRegistry::Instance().Register("CPdtBaseSafeFrm", [] { return new CPdtBaseSafeFrm; });
    CPageRegistry::Instance().Register("CPdtBaseGpsFrm", [] { return new CPdtBaseGpsFrm; });
}
