#pragma once
// The page catalogue: every page of the program, one descriptor row each
// (class, factory, help page, title), gathered from the page libraries'
// tables. RegisterAllPages() registers the same rows; the command ids that
// open the pages are in common/PageCommandIds.h and the shell's page command
// table (shell/PageCommands.cpp) routes them to the classes.
#include "shell/PageRegistry.h"

#include <span>
#include <vector>

// Every page library, in the order RegisterAllPages() registers them.
std::span<const PAGE_LIBRARY* const> PageLibraries();

// Every row of every page library, in library order.
std::vector<PAGE_DESCRIPTOR> PageCatalog();
