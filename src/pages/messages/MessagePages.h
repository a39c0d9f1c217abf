#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the quick text, DMR status message, DDA
// template and encryption key pages with the page registry.
extern const PAGE_LIBRARY kMessagePageLibrary;

// The open encryption key page stores the value being typed (the Save hook
// runs this first, so that the masked-key check sees it).
void ReleaseEncryptFocus();
