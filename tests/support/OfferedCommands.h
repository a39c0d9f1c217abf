#pragma once
// The commands a selection's built main menu and navigation tree send: what
// a user can reach, for the tests that walk every offered page.
#include "shell/EditBar.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"

#include <QMenuBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <set>

inline void CollectTreeCommands(const CEditBar& bar, QTreeWidgetItem* item, std::set<int>& ids)
{
    if (item == nullptr)
        return;
    if (const int id = bar.CommandOfItem(item); id != 0)
        ids.insert(id);
    for (int i = 0; i < item->childCount(); ++i)
        CollectTreeCommands(bar, item->child(i), ids);
}

inline std::set<int> MenuAndTreeCommands(const NAV_CONTEXT_DATA& context)
{
    std::set<int> ids;
    QMenuBar bar;
    BuildMainMenu(bar, context, {}, true);
    for (int id : MenuCommandIds(bar))
        ids.insert(id);
    CEditBar side;
    side.RebuildTree(context);
    for (int i = 0; i < side.Tree()->topLevelItemCount(); ++i)
        CollectTreeCommands(side, side.Tree()->topLevelItem(i), ids);
    return ids;
}
