#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the pages of the signalling library with the page registry: the
// digital, analog and 5-tone signalling settings (and, as they come, the
// signalling systems, their tables and the emergency systems).
void RegisterSignallingPages();

// The descriptor rows of this library's pages (registered by
// RegisterSignallingPages()).
std::span<const PAGE_DESCRIPTOR> SignallingPageRows();
