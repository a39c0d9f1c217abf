#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the channel pages (channel lists, phone
// systems, zones, scan lists, roam lists, the leader priority call list) with
// the page registry, and their reloads with the channel reference upkeep.
extern const PAGE_LIBRARY kChannelPageLibrary;
