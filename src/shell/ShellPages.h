#pragma once
// Registers the pages that the shell itself builds with the page registry.
void RegisterShellPages();
