#pragma once
// The page command table: every command id that opens an editor page, the
// page class it opens, the commands whose class depends on the configuration
// and the commands that re-create a list page in a list mode. The table is
// made from the registered page descriptor rows (their commands, variant
// rules and list modes; see shell/PageRegistry.h); the shell names no page
// class of its own.
#include "shell/PageRegistry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// List modes chosen by the page commands before they open a list page.
// CDigitalRxGroupListFrm: 0 DMR RX group lists, 1 PDT group lists, 2 MPT group lists.
extern std::uint8_t g_byRxGroupPageMode;
// CPdtContactClusterListFrm: 1 PDT, 2 MPT.
extern std::uint8_t g_PdtListSelector;

// The whole table, one row per command id, in the order the registered rows
// first name them. Registering or removing a row makes the table anew, so a
// row is used at once, not kept.
std::span<const PAGE_COMMAND_DATA> PageCommandTable();

// The row of a command id; null when the id opens no page.
const PAGE_COMMAND_DATA* FindPageCommand(unsigned commandId);

// (PageVariantRuleHolds and ResolvePageClass, the rules of a row, are the
// registry's: shell/PageRegistry.h.)

// The page class a command id opens now; empty for an id that opens no page.
std::string_view PageClassForCommand(unsigned commandId);

// Every page class of the table, each once, sorted.
std::vector<std::string> AllPageClassNames();
