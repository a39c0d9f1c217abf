#pragma once
#include "shell/PageRegistry.h"

// The page library that registers the DMR contact page, its PDT-numbered
// variant and the group list page with the page registry, and the group list
// page's Refresh with the page operations.
extern const PAGE_LIBRARY kContactPageLibrary;
