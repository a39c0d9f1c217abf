#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the PDT / DMR Tier III trunking pages with the page registry.
void RegisterPdtPages();

// The descriptor rows of this library's pages (registered by
// RegisterPdtPages()).
std::span<const PAGE_DESCRIPTOR> PdtPageRows();
