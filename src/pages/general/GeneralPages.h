#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the pages of the general settings library
// (the general settings pages, the key pages, the monitor channel and the
// embedded messages) with the page registry.
extern const PAGE_LIBRARY kGeneralPageLibrary;
