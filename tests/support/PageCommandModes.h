#pragma once
// The page commands as the shell runs them: every page a command opens now
// (the variant rules applied), once per list mode its commands set, and the
// scope that sets a list mode for the pages made inside it and puts both
// list mode globals back at its end.
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Sets the list mode globals as a page command does before it makes its
// page; at the end of the scope both are as they were at its start.
class ListModeScope
{
public:
    ListModeScope() = default;
    ListModeScope(PageListMode mode, std::uint8_t value) { Set(mode, value); }
    ~ListModeScope()
    {
        g_byRxGroupPageMode = m_rxGroupPageMode;
        g_PdtListSelector = m_pdtListSelector;
    }
    ListModeScope(const ListModeScope&) = delete;
    ListModeScope& operator=(const ListModeScope&) = delete;

    static void Set(PageListMode mode, std::uint8_t value)
    {
        if (mode == PageListMode::RxGroupPageMode)
            g_byRxGroupPageMode = value;
        else if (mode == PageListMode::PdtListSelector)
            g_PdtListSelector = value;
    }

private:
    const std::uint8_t m_rxGroupPageMode = g_byRxGroupPageMode;
    const std::uint8_t m_pdtListSelector = g_PdtListSelector;
};

// One way the page commands open a page: the first command that opens it so,
// the page class (its slot), its factory and the list mode the command sets.
struct PAGE_OPENING_DATA
{
    unsigned commandId = 0;
    std::string pageClass;
    PageFactory factory;
    PageListMode listMode = PageListMode::None;
    std::uint8_t listModeValue = 0;

    // The class, with the list mode when the command sets one:
    // "CDigitalRxGroupListFrm (list mode 1)".
    std::string Name() const
    {
        if (listMode == PageListMode::None)
            return pageClass;
        return pageClass + " (list mode " + std::to_string(listModeValue) + ")";
    }
    // Makes the page as the command does: the list mode set first (the
    // caller's ListModeScope puts it back).
    CPageBase* Make() const
    {
        ListModeScope::Set(listMode, listModeValue);
        return factory ? factory() : nullptr;
    }
};

// Every page the page commands (and the further commands named) open for the
// configuration now, in the order of the command table: a page once, but a
// list page once per list mode value its commands set.
inline std::vector<PAGE_OPENING_DATA> PageOpenings(std::initializer_list<unsigned> furtherCommands = {})
{
    std::vector<PAGE_OPENING_DATA> openings;
    auto add = [&openings](unsigned id, PageListMode mode, std::uint8_t value) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(id);
        if (!open.factory)
            return;
        if (mode == PageListMode::None)
            value = 0;
        for (const PAGE_OPENING_DATA& o : openings)
            if (o.pageClass == open.slotKey && o.listMode == mode && o.listModeValue == value)
                return;
        openings.push_back({id, open.slotKey, open.factory, mode, value});
    };
    for (const PAGE_COMMAND_DATA& row : PageCommandTable())
        add(row.commandId, row.listMode, row.listModeValue);
    for (unsigned id : furtherCommands) {
        const PAGE_COMMAND_DATA* row = FindPageCommand(id);
        add(id, row != nullptr ? row->listMode : PageListMode::None, row != nullptr ? row->listModeValue : 0);
    }
    return openings;
}
