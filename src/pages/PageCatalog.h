#pragma once
// The page catalogue: every page of the program, one descriptor row each
// (class, factory, help page, title), gathered from the page libraries'
// tables. RegisterAllPages() registers the same rows; the command ids that
// open the pages are in common/PageCommandIds.h and the shell's page command
// table (shell/PageCommands.cpp) routes them to the classes.
#include "shell/PageRegistry.h"

#include <vector>

// Every row of every page library, in library order.
std::vector<PAGE_DESCRIPTOR> PageCatalog();
