#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the repeater firmware loader with the
// firmware command (it has no page rows).
extern const PAGE_LIBRARY kLoaderPageLibrary;
