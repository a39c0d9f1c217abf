#pragma once
// The page command table: every command id of the menu and the navigation
// tree that opens an editor page, the page class it opens, the commands whose
// class depends on the configuration and the commands that re-create a list
// page in a list mode.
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

// The test that picks one of two page classes for a command.
enum class PageVariantRule : std::uint8_t
{
    None,            // one class only
    ObrMenuModel,    // g_strRadioModel is QV065, QV465Id, QV465, QV467, QV365 or ZN395Q
    MobileKeyModel,  // g_strRadioModel is QL625, CL685, QL625N, CL685N, QL665 or QL665(E)
    FiveToneRegion,  // g_nSignalRegion is 2
    PdtProtocol,     // the configuration's digital protocol is PDT (non-zero)
    PellavorMarker,  // the marker file "Pellavor.txt" exists in the program folder
};

// The list mode global a command sets before it re-creates its page.
enum class PageListMode : std::uint8_t
{
    None,
    RxGroupPageMode,   // g_byRxGroupPageMode
    PdtListSelector,   // g_PdtListSelector
};

struct PAGE_COMMAND_DATA
{
    unsigned commandId;
    const char* pageClass;         // the class, or the class when the rule is false
    const char* variantClass;      // the class when the rule is true; null without a rule
    PageVariantRule rule;
    PageListMode listMode;
    std::uint8_t listModeValue;    // the value set into the list mode global
};

// The whole table, one row per command id: the fixed rows, then the commands
// of the registered descriptor rows that name one. Registering or removing
// such a row moves the rows, so a row is used at once, not kept.
std::span<const PAGE_COMMAND_DATA> PageCommandTable();

// The row of a command id; null when the id opens no page.
const PAGE_COMMAND_DATA* FindPageCommand(unsigned commandId);

// The command of a descriptor row (the page registry adds and removes them):
// false, and nothing added, for 0 or an id the table holds already.
bool AddRowPageCommand(unsigned commandId, const char* pageClass);
// Removes the descriptor row commands of a page class / every one of them.
void RemoveRowPageCommands(std::string_view pageClass);
void ClearRowPageCommands();

// True when rule holds for the configuration now (radio selection globals,
// g_pMachineData, the program folder's marker files).
bool PageVariantRuleHolds(PageVariantRule rule);

// The page class a row opens now: the variant class when its rule holds.
std::string_view ResolvePageClass(const PAGE_COMMAND_DATA& row);

// The page class a command id opens now; empty for an id that opens no page.
std::string_view PageClassForCommand(unsigned commandId);

// Every page class of the table, each once, sorted.
std::vector<std::string> AllPageClassNames();

// The page class without a snapshot (a read-only list).
inline constexpr std::string_view kCallListPageClass = "CCallListFrm";
