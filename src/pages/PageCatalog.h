#pragma once
// The page catalogue: every page of the program, one descriptor row each
// (class, factory, help page, title, the commands that open it, the places
// of the trees and the menu that offer it, their variant rule and list
// mode), in one table per page library: the libraries
// of src/pages in PageCatalog.cpp, the test and tuning library (a folder
// beside src/pages, standing on its page base) in tuning/TuningPages.cpp,
// so that nothing here includes a header from above. RegisterAllPages()
// registers the same rows, which make the shell's page command table
// (shell/PageCommands.h); the command ids are named in
// common/PageCommandIds.h.
#include "shell/PageRegistry.h"

#include <span>
#include <vector>

// Every page library, in the order RegisterAllPages() registers them.
std::span<const PAGE_LIBRARY* const> PageLibraries();

// Every row of every page library, in library order.
std::vector<PAGE_DESCRIPTOR> PageCatalog();

// The page libraries (a test registers the one it needs); each is defined
// beside its rows.
extern const PAGE_LIBRARY kInfoPageLibrary;
extern const PAGE_LIBRARY kChannelPageLibrary;
extern const PAGE_LIBRARY kTuningPageLibrary;
extern const PAGE_LIBRARY kSignallingPageLibrary;
extern const PAGE_LIBRARY kMenuPageLibrary;
extern const PAGE_LIBRARY kRepeaterPageLibrary;
extern const PAGE_LIBRARY kGeneralPageLibrary;
extern const PAGE_LIBRARY kContactPageLibrary;
extern const PAGE_LIBRARY kLoaderPageLibrary;
extern const PAGE_LIBRARY kPdtPageLibrary;
extern const PAGE_LIBRARY kMessagePageLibrary;
