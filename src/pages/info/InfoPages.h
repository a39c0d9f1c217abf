#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the pages of the information library (the
// radio information page) with the page registry.
extern const PAGE_LIBRARY kInfoPageLibrary;
