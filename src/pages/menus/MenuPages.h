#pragma once
// Registers the pages of the menu library (the radio menu pages) with the
// page registry.
void RegisterMenuPages();
