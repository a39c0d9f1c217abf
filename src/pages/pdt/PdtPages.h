#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the PDT / DMR Tier III trunking pages with
// the page registry.
extern const PAGE_LIBRARY kPdtPageLibrary;
