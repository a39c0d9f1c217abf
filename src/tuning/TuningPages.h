#pragma once
// Registers the radio test and tuning library: the test frequency page with
// the page registry, and the developer dialog's runner with the device
// commands.
void RegisterTuningPages();
