#pragma once
#include "shell/PageRegistry.h"

#include <span>

// Registers the quick text, DMR status message, DDA template and encryption
// key pages with the page registry.
void RegisterMessagePages();

// The descriptor rows of this library's pages (registered by
// RegisterMessagePages()).
std::span<const PAGE_DESCRIPTOR> MessagePageRows();

// The open encryption key page stores the value being typed (the Save hook
// runs this first, so that the masked-key check sees it).
void ReleaseEncryptFocus();
