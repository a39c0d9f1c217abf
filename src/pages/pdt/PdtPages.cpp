#include "pages/pdt/PdtPages.h"

#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtClusterListFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDialModeFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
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
}
