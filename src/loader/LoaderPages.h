#pragma once
// Registers the repeater firmware loader with the firmware command.
void RegisterLoaderPages();
