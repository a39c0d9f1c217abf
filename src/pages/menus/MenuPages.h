#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the pages of the menu library (the radio
// menu pages) with the page registry.
extern const PAGE_LIBRARY kMenuPageLibrary;
