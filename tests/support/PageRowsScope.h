#pragma once
// Registers a page library's descriptor rows for the length of a test (a
// page's help topic is its row's) and afterwards unregisters the classes that
// were not registered before.
#include "shell/PageRegistry.h"

#include <span>
#include <string>
#include <vector>

class PageRowsScope
{
public:
    explicit PageRowsScope(std::span<const PAGE_DESCRIPTOR> rows)
    {
        CPageRegistry& registry = CPageRegistry::Instance();
        for (const PAGE_DESCRIPTOR& row : rows)
            if (!registry.IsRegistered(row.pageClass))
                m_Added.emplace_back(row.pageClass);
        registry.Register(rows);
    }
    ~PageRowsScope()
    {
        for (const std::string& pageClass : m_Added)
            CPageRegistry::Instance().Unregister(pageClass);
    }
    PageRowsScope(const PageRowsScope&) = delete;
    PageRowsScope& operator=(const PageRowsScope&) = delete;

private:
    std::vector<std::string> m_Added;
};
