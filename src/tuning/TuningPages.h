#pragma once
// The radio test and tuning library as it registers: the row of its page
// (the test frequencies) and what it sets up beside it, the developer, test
// mode, tuning and repeater test dialogs' runners with the device commands.
// RegisterAllPages() registers it with the other page libraries.
#include "shell/PageRegistry.h"

extern const PAGE_LIBRARY kTuningPageLibrary;

void SetUpTuningPages();
