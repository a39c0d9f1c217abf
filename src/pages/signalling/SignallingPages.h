#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the pages of the signalling library with the
// page registry: the digital, analog and 5-tone signalling settings (and, as
// they come, the signalling systems, their tables and the emergency systems).
extern const PAGE_LIBRARY kSignallingPageLibrary;
