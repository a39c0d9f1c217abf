#pragma once
// The rules of the trunking pages whose blocks live for the program run only
// (1343-E dial rules and maps, indications, accessories, radio menu): pure
// functions over texts and small states, tested without widgets.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace MemoryOnlyRules {

// ---- 1343-E dial rules ----
inline constexpr int kRuleMin = 1;
inline constexpr int kRuleMax = 9999;
// The rule value a typed text stands for once its edit is left: its leading
// digits brought into 1..9999.
int ClampRuleValue(const QString& text);

// ---- 1343-E maps ----
inline constexpr int kMapRows = 32;
inline constexpr std::uint32_t kCellMax = 65535;
// The number of a value cell: its leading digits, 0 when there are none;
// nothing (refused) when the number is above 65535.
std::optional<std::uint16_t> CellValue(const QString& text);
// The first row number (1..32) not marked in use; 0 when all are.
int FirstFreeRow(const std::array<bool, kMapRows>& inUse);
// The grid line (1-based) of a new row n: one after the rows in use with a
// smaller row number.
int LineOfNewRow(const std::array<bool, kMapRows>& inUse, int n);

// ---- Accessories ----
inline constexpr int kGpioStep = 50;
inline constexpr int kGpioMaxSteps = 15;
// The time steps of a typed text: its number / 50 rounded down, at most 15.
int GpioSteps(const QString& text);
// Entry 6 of the pin function list switches the time, level and switch off.
inline constexpr int kGpioFunctionWithoutSettings = 6;
inline bool GpioSettingsEnabled(int functionIndex) { return functionIndex != kGpioFunctionWithoutSettings; }

// ---- Indications ----
inline constexpr int kIndicationCount = 20;
// Check box 1928 + n is entry n.
struct INDICATION_STATE
{
    std::array<bool, kIndicationCount> checked{};
    std::array<bool, kIndicationCount> enabled{};
};
inline constexpr int kAllOff = 0;        // 1928: 1..11 enabled while it is off
inline constexpr int kGroupMaster = 12;  // 1940: 13..17 follow it
inline constexpr int kGroupFirst = 13;
inline constexpr int kGroupLast = 17;
inline constexpr int kPairMaster = 18;   // 1946: 19 only while it is on
inline constexpr int kPairMember = 19;
// The state shown for a loaded block (every box enabled first, then the
// enabling rules of 18, 0 and 12; only entry 19 may be cleared).
INDICATION_STATE LoadedIndications(const std::array<bool, kIndicationCount>& stored);
// The state after the user clicked entry n (its new check state already in
// state.checked[n]).
INDICATION_STATE ClickIndication(INDICATION_STATE state, int n);

// ---- Radio menu ----
inline constexpr int kMenuEntries = 46;       // bytes 1..46
// The menu entries (bytes) the page shows but never lets the user change.
inline constexpr std::array<int, 11> kMenuFixedBytes = {1, 2, 4, 7, 17, 18, 19, 20, 34, 39, 42};
bool IsFixedMenuByte(int byte);

// The radio menu page's entries, laid out as the radio's menu tree.
struct MENU_ENTRY
{
    int byte;     // 1..46
    int id;       // check box
    int textId;
    int group;    // 0..5: group frame; 6: free-standing
    int depth;    // 0 top entry, 1 and 2 below it
};
extern const MENU_ENTRY kMenuTree[kMenuEntries];

} // namespace MemoryOnlyRules
