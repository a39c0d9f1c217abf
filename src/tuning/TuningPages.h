#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the radio test and tuning library: the test frequency page with
// the page registry, and the developer dialog's runner with the device
// commands.
void RegisterTuningPages();

// The descriptor rows of this library's pages (registered by
// RegisterTuningPages()).
std::span<const PAGE_DESCRIPTOR> TuningPageRows();
