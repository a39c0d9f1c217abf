// The page command table of the registered rows.
#include "shell/PageCommands.h"


#include <set>

// Answers lookups about page commands by walking the registry's rows afresh on each call, keeping
// no row between calls.
std::uint8_t g_byRxGroupPageMode = 0;
std::uint8_t g_PdtListSelector = 0;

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

std::string_view PageClassForCommand(unsigned commandId)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(commandId);
    // The null test must come first, as an unknown id has no row to dereference.
    return row != nullptr ? ResolvePageClass(*row) : std::string_view();
}

std::vector<std::string> AllPageClassNames()
{
    // The set both sorts the names and merges a class named by several rows.
    std::set<std::string> names;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        // A std::string must not be built from a null pointer.
        if (row.pageClass != nullptr)
            names.insert(row.pageClass);
        if (row.variantClass != nullptr)
            names.insert(row.variantClass);
    }
    return {names.begin(), names.end()};
}
