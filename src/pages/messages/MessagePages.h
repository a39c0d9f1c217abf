#pragma once
// Registers the quick text, DMR status message, DDA template and encryption
// key pages with the page registry.
void RegisterMessagePages();
