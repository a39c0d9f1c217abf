#pragma once
// Registers the general settings pages with the page registry.
void RegisterGeneralPages();
