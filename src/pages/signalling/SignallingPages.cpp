#include "pages/signalling/SignallingPages.h"

#include "pages/signalling/AnalogSignalFrm.h"
#include "pages/signalling/CallListFrm.h"
#include "pages/signalling/DtmfCallListFrm.h"
#include "pages/signalling/DtmfDecodeFrm.h"
#include "pages/signalling/DtmfSystemFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "pages/signalling/EmerMdcFrm.h"
#include "pages/signalling/EmerOtherFrm.h"
#include "pages/signalling/FiveToneContactFrm.h"
#include "pages/signalling/FiveTonePages.h"
#include "pages/signalling/MdcContactFrm.h"
#include "pages/signalling/MdcMessageFrm.h"
#include "pages/signalling/MdcSystemFrm.h"
#include "pages/signalling/PersonalFrm.h"
#include "pages/signalling/SignalDigitalFrm.h"
#include "pages/signalling/TwoToneContactFrm.h"
#include "pages/signalling/TwoToneDecodeFrm.h"
#include "pages/signalling/TwoToneSystemFrm.h"
#include "shell/PageRegistry.h"

namespace {

// One line per page class; a new page of the library adds its own line.
void RegisterSettingsPages(CPageRegistry& registry)
{
    registry.Register("CSignalDigitalFrm", [] { return new CSignalDigitalFrm; });
    CSignalDigitalFrm::RegisterOperations();
    registry.Register("CSignal2TFrm", [] { return new CSignal2TFrm; });
    registry.Register("CSignal5TFrm", [] { return new CSignal5TFrm; });
}

// The emergency-system pages (on CEmergencyPageBase).
void RegisterEmergencyPages(CPageRegistry& registry)
{
    registry.Register("CEmerDigitalFrm", [] { return new CEmerDigitalFrm; });
    CEmerDigitalFrm::RegisterOperations();
    registry.Register("CEmer5TFrm", [] { return new CEmer5TFrm; });
    CEmer5TFrm::RegisterOperations();
    registry.Register("CEmerMDCFrm", [] { return new CEmerMDCFrm; });
    CEmerMDCFrm::RegisterOperations();
    registry.Register("CEmerAnaFrm", [] { return new CEmerAnaFrm; });
    CEmerAnaFrm::RegisterOperations();
    registry.Register("CEmerOtherFrm", [] { return new CEmerOtherFrm; });
}

// The signalling personalities.
void RegisterPersonalityPages(CPageRegistry& registry)
{
    registry.Register("CPersonalFrm", [] { return new CPersonalFrm; });
    CPersonalFrm::RegisterOperations();
}

// The 2-tone systems, contacts and decode table, and the 5-tone contacts.
void RegisterToneTablePages(CPageRegistry& registry)
{
    registry.Register("C2TSystemFrm", [] { return new C2TSystemFrm; });
    registry.Register("C2TContactFrm", [] { return new C2TContactFrm; });
    C2TContactFrm::RegisterOperations();
    registry.Register("C2TDecodeTemFrm", [] { return new C2TDecodeTemFrm; });
    C2TDecodeTemFrm::RegisterOperations();
    registry.Register("C5TContactFrm", [] { return new C5TContactFrm; });
    C5TContactFrm::RegisterOperations();
    registry.Register("CCallListFrm", [] { return new CCallListFrm; });
    CCallListFrm::RegisterOperations();
}

// The MDC1200 systems, contacts, status and short messages.
void RegisterMdcPages(CPageRegistry& registry)
{
    registry.Register("CMdcSystemFrm", [] { return new CMdcSystemFrm; });
    registry.Register("CMdcContactFrm", [] { return new CMdcContactFrm; });
    CMdcContactFrm::RegisterOperations();
    registry.Register("CMdcStatusFrm", [] { return new CMdcStatusFrm; });
    registry.Register("CMdcShortFrm", [] { return new CMdcShortFrm; });
    CMdcMessageFrm::RegisterOperations();
}

// The DTMF systems (two layouts), call list and decode table.
void RegisterDtmfPages(CPageRegistry& registry)
{
    registry.Register("CDtmfSystemFrm", [] { return new CDtmfSystemFrm; });
    registry.Register("CDtmfSystem5TFrm", [] { return new CDtmfSystem5TFrm; });
    registry.Register("CDtmfCallListFrm", [] { return new CDtmfCallListFrm; });
    CDtmfCallListFrm::RegisterOperations();
    registry.Register("CDtmfDecodeFrm", [] { return new CDtmfDecodeFrm; });
    CDtmfDecodeFrm::RegisterOperations();
}

} // namespace

void RegisterSignallingPages()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    RegisterSettingsPages(registry);
    RegisterEmergencyPages(registry);
    RegisterPersonalityPages(registry);
    RegisterToneTablePages(registry);
    FiveTonePages::Register();
    RegisterMdcPages(registry);
    RegisterDtmfPages(registry);
}
