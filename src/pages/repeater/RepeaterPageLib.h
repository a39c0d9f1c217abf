#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the repeater pages with the page registry, under the class names
// the repeater device tree opens.
void RegisterRepeaterPages();

// The descriptor rows of this library's pages (registered by
// RegisterRepeaterPages()).
std::span<const PAGE_DESCRIPTOR> RepeaterPageRows();
