#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the repeater pages with the page registry,
// under the class names the repeater device tree opens.
extern const PAGE_LIBRARY kRepeaterPageLibrary;
