#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the channel pages (channel lists, phone systems, zones, scan
// lists, roam lists, the leader priority call list) with the page registry,
// and their reloads with the channel reference upkeep.
void RegisterChannelPages();

// The descriptor rows of this library's pages (registered by
// RegisterChannelPages()).
std::span<const PAGE_DESCRIPTOR> ChannelPageRows();
