#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the quick text, DMR status message, DDA template and encryption
// key pages with the page registry.
void RegisterMessagePages();

// The descriptor rows of this library's pages (registered by
// RegisterMessagePages()).
std::span<const PAGE_DESCRIPTOR> MessagePageRows();
