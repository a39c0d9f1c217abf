#pragma once
// Registers the channel pages (channel lists, phone systems, zones, scan
// lists, roam lists, the leader priority call list) with the page registry,
// and their reloads with the channel reference upkeep.
void RegisterChannelPages();
// The reloads alone (RegisterChannelPages runs it).
void RegisterChannelPageReloads();
