#pragma once
// Registers the PDT / DMR Tier III trunking pages with the page registry and
// their operations with ChannelUpkeep's table.
void RegisterPdtPages();
