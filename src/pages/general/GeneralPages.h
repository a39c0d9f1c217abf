#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the pages of the general settings library (the general settings
// pages, the key pages, the monitor channel and the embedded messages) with
// the page registry.
void RegisterGeneralPages();

// The descriptor rows of this library's pages (registered by
// RegisterGeneralPages()).
std::span<const PAGE_DESCRIPTOR> GeneralPageRows();
