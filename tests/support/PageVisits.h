#pragma once
// The pages a configuration's main menu offers, as the shell opens them: one
// visit per page class and list mode, each by a command that opens it in
// that mode (a list-mode command sets its mode global and re-creates the
// page). ListModeGlobalsScope puts the mode globals back.
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageCommands.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"

#include <QMenuBar>

#include <set>
#include <string>
#include <tuple>
#include <vector>

struct PAGE_VISIT_DATA
{
    int commandId = 0;
    std::string pageClass;  // the slot the command opens
    PageListMode listMode = PageListMode::None;
    std::uint8_t listModeValue = 0;

    // The class, and its list mode where it has one ("CDigitalRxGroupListFrm
    // mode 1").
    std::string Name() const
    {
        if (listMode == PageListMode::None)
            return pageClass;
        return pageClass + " mode " + std::to_string(listModeValue);
    }
};

// The visits of the given command ids (each page class once per list mode,
// by the first command of the ids that opens it so), in the ids' order.
inline std::vector<PAGE_VISIT_DATA> PageVisitsOf(const std::vector<int>& commandIds)
{
    std::vector<PAGE_VISIT_DATA> visits;
    std::set<std::tuple<std::string, PageListMode, std::uint8_t>> seen;
    for (int id : commandIds) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(static_cast<unsigned>(id));
        if (!open.factory)
            continue;
        PAGE_VISIT_DATA visit;
        visit.commandId = id;
        visit.pageClass = open.slotKey;
        if (const PAGE_COMMAND_DATA* row = FindPageCommand(static_cast<unsigned>(id))) {
            visit.listMode = row->listMode;
            visit.listModeValue = row->listMode == PageListMode::None ? 0 : row->listModeValue;
        }
        if (seen.emplace(visit.pageClass, visit.listMode, visit.listModeValue).second)
            visits.push_back(visit);
    }
    return visits;
}

// The visits the main menu of the current selection offers (its page
// commands through their variant rules), and the radio information page.
inline std::vector<PAGE_VISIT_DATA> OfferedPageVisits()
{
    QMenuBar bar;
    BuildMainMenu(bar, CurrentNavContext(), [](int) {}, true);
    std::vector<int> ids = MenuCommandIds(bar);
    ids.push_back(static_cast<int>(NavCommand::kRadioInfo));
    return PageVisitsOf(ids);
}

// Opens a visit's page as the shell does: its command (a list-mode command
// sets the mode and re-creates the page), else the class itself. The page,
// or null when none opened.
inline CPageBase* OpenVisit(CPageHost& host, const PAGE_VISIT_DATA& visit)
{
    if (!host.RunPageCommand(static_cast<unsigned>(visit.commandId)))
        host.OpenPage(visit.pageClass);
    return host.FindPage(visit.pageClass);
}

// Puts the list mode globals back as they were.
class ListModeGlobalsScope
{
public:
    ~ListModeGlobalsScope()
    {
        g_byRxGroupPageMode = m_rxGroupPageMode;
        g_PdtListSelector = m_pdtListSelector;
    }

private:
    std::uint8_t m_rxGroupPageMode = g_byRxGroupPageMode;
    std::uint8_t m_pdtListSelector = g_PdtListSelector;
};
