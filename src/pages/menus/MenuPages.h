#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the pages of the menu library (the radio menu pages) with the
// page registry.
void RegisterMenuPages();

// The descriptor rows of this library's pages (registered by
// RegisterMenuPages()).
std::span<const PAGE_DESCRIPTOR> MenuPageRows();
