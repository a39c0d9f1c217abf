#pragma once
// Fills the page registry with every page class the page libraries build.
// main() calls it once before the main frame opens its first page.
void RegisterAllPages();
