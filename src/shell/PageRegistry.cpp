#include "shell/PageRegistry.h"

#include "shell/PageCommands.h"

#include <algorithm>

CPageRegistry& CPageRegistry::Instance()
{
    static CPageRegistry registry;
    return registry;
}

void CPageRegistry::Register(std::string_view pageClass, PageFactory factory)
{
    if (pageClass.empty() || !factory)
        return;
    for (Entry& entry : m_Entries) {
        if (entry.pageClass == pageClass) {
            entry.factory = std::move(factory);
            return;
        }
    }
    m_Entries.push_back({std::string(pageClass), std::move(factory)});
}

bool CPageRegistry::Unregister(std::string_view pageClass)
{
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                           [&](const Entry& e) { return e.pageClass == pageClass; });
    if (it == m_Entries.end())
        return false;
    m_Entries.erase(it);
    return true;
}

void CPageRegistry::Clear()
{
    m_Entries.clear();
}

bool CPageRegistry::IsRegistered(std::string_view pageClass) const
{
    return static_cast<bool>(FactoryFor(pageClass));
}

PageFactory CPageRegistry::FactoryFor(std::string_view pageClass) const
{
    for (const Entry& entry : m_Entries)
        if (entry.pageClass == pageClass)
            return entry.factory;
    return {};
}

PAGE_OPEN_DATA CPageRegistry::Lookup(unsigned commandId) const
{
    PAGE_OPEN_DATA result;
    const PAGE_COMMAND_DATA* row = FindPageCommand(commandId);
    if (row == nullptr)
        return result;
    result.slotKey = std::string(ResolvePageClass(*row));
    result.factory = FactoryFor(result.slotKey);
    return result;
}

std::vector<std::string> CPageRegistry::RegisteredClasses() const
{
    std::vector<std::string> names;
    for (const Entry& entry : m_Entries)
        names.push_back(entry.pageClass);
    return names;
}
