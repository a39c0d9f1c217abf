#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the radio test and tuning library: the test
// frequency page with the page registry, and the developer dialog's runner
// with the device commands.
extern const PAGE_LIBRARY kTuningPageLibrary;
