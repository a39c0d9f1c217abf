#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the DMR contact page, its PDT-numbered variant and the group list page with the page
// registry, and the group list page's Refresh with the page operations.
void RegisterContactPages();

// The descriptor rows of this library's pages (registered by
// RegisterContactPages()).
std::span<const PAGE_DESCRIPTOR> ContactPageRows();
