#pragma once
// Registers the channel pages (channel lists, phone systems) with the page
// registry.
void RegisterChannelPages();
