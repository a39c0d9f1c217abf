/*
 * Defines a page library with an empty first member and the loader's registration function.
 */
#include "loader/LoaderPages.h"

#include "loader/ProgramLoader.h"

constinit const PAGE_LIBRARY kLoaderPageLibrary{{}, CProgramLoader::Register};
