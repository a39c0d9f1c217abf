// The page command table of the registered rows and the tests of the
// commands with two page classes.
#include "shell/PageCommands.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"

#include <set>

std::uint8_t g_byRxGroupPageMode = 0;
std::uint8_t g_PdtListSelector = 0;

namespace {

using R = PageVariantRule;

} // namespace

std::span<const PAGE_COMMAND_DATA> PageCommandTable()
{
    return CPageRegistry::Instance().Commands();
}

const PAGE_COMMAND_DATA* FindPageCommand(unsigned commandId)
{
    for (const PAGE_COMMAND_DATA& row : PageCommandTable())
        if (row.commandId == commandId)
            return &row;
    return nullptr;
}

bool PageVariantRuleHolds(PageVariantRule rule)
{
    switch (rule) {
    case R::None:
        return false;
    case R::ObrMenuModel:
        return ModelCaps::Current().obrMenu;
    case R::MobileKeyModel:
        return ModelCaps::Current().kind == ModelKind::Mobile;
    case R::FiveToneRegion:
        return g_nSignalRegion == 2;
    case R::PdtProtocol:
        return g_pMachineData != nullptr && g_pMachineData->m_DigitalSignalling.digitalProtocol != 0;
    case R::PellavorMarker:
        return CSettings::FileExists(AppFilePath(u"Pellavor.txt"));
    }
    return false;
}

std::string_view ResolvePageClass(const PAGE_COMMAND_DATA& row)
{
    if (row.variantClass != nullptr && PageVariantRuleHolds(row.rule))
        return row.variantClass;
    return row.pageClass != nullptr ? std::string_view(row.pageClass) : std::string_view();
}

std::string_view PageClassForCommand(unsigned commandId)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(commandId);
    return row != nullptr ? ResolvePageClass(*row) : std::string_view();
}

std::vector<std::string> AllPageClassNames()
{
    std::set<std::string> names;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        if (row.pageClass != nullptr)
            names.insert(row.pageClass);
        if (row.variantClass != nullptr)
            names.insert(row.variantClass);
    }
    return {names.begin(), names.end()};
}
