#include "pages/signalling/SignallingPages.h"

#include "pages/signalling/AnalogSignalFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/FiveTonePages.h"
#include "pages/signalling/PersonalFrm.h"
#include "pages/signalling/SignalDigitalFrm.h"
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
}

// The signalling personalities.
void RegisterPersonalityPages(CPageRegistry& registry)
{
    registry.Register("CPersonalFrm", [] { return new CPersonalFrm; });
    CPersonalFrm::RegisterOperations();
}

} // namespace

void RegisterSignallingPages()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    RegisterSettingsPages(registry);
    RegisterEmergencyPages(registry);
    RegisterPersonalityPages(registry);
    FiveTonePages::Register();
}
