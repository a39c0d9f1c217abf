#pragma once
// The page commands as the shell runs them: every page a command opens now
// (the variant rules applied), once per list mode its commands set, and the
// scope that sets a list mode for the pages made inside it and puts both
// list mode globals back at its end.
#include "shell/PageCommands.h"
#include "shell/PageHost.h"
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
    // Opens the page in the main frame's page host as the command does (a
    // list-mode command stores the open page's list and makes it anew in its
    // mode; the caller's ListModeScope puts the mode back); a command that
    // is no page command opens the class. The page, null when none opened.
    CPageBase* OpenIn(CPageHost& host) const
    {
        if (!host.RunPageCommand(commandId))
            host.OpenPage(pageClass);
        return host.FindPage(pageClass);
    }
};

// The openings of the given commands (a menu's, say), in their order: a page
// once, but a list page once per list mode value those commands set; each
// opened by the first of the commands that opens it so.
inline std::vector<PAGE_OPENING_DATA> PageOpeningsOf(const std::vector<unsigned>& commands)
{
    std::vector<PAGE_OPENING_DATA> openings;
    for (unsigned id : commands) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(id);
        if (!open.factory)
            continue;
        const PAGE_COMMAND_DATA* row = FindPageCommand(id);
        const PageListMode mode = row != nullptr ? row->listMode : PageListMode::None;
        const std::uint8_t value = mode == PageListMode::None ? 0 : row->listModeValue;
        bool seen = false;
        for (const PAGE_OPENING_DATA& o : openings)
            seen = seen || (o.pageClass == open.slotKey && o.listMode == mode && o.listModeValue == value);
        if (!seen)
            openings.push_back({id, open.slotKey, open.factory, mode, value});
    }
    return openings;
}

// Every page the page commands (and the further commands named) open for the
// configuration now, in the order of the command table: a page once, but a
// list page once per list mode value its commands set.
inline std::vector<PAGE_OPENING_DATA> PageOpenings(std::initializer_list<unsigned> furtherCommands = {})
{
    std::vector<unsigned> commands;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable())
        commands.push_back(row.commandId);
    commands.insert(commands.end(), furtherCommands.begin(), furtherCommands.end());
    return PageOpeningsOf(commands);
}
