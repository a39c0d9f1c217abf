#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the pages of the information library (the radio information
// page) with the page registry.
void RegisterInfoPages();

// The descriptor rows of this library's pages (registered by
// RegisterInfoPages()).
std::span<const PAGE_DESCRIPTOR> InfoPageRows();
