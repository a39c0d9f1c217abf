#pragma once
// The rules of the two radio menu pages, as pure functions over a state:
// the table of the 56 menu entries (record byte, control id and caption in
// each layout, its state in each layout and its parent), which entries a
// model, region and marker file show, the parent rules that clear and grey
// the children of an entry switched off, and the bytes each layout writes.
//
// Layout A is the ordinary menu page (CMenuFrm), layout B the OBR menu page
// (CMenuObrFrm). Byte 0 is the menu hang time; byte k (1..56) is entry k.
#include <array>
#include <cstdint>
#include <span>

enum class MenuLayout
{
    A,
    B,
};

// How an entry stands on a layout.
enum class MenuState : std::uint8_t
{
    Shown,     // visible and changeable
    Greyed,    // visible, shows the stored value, cannot be changed
    Hidden,    // never visible; written back unless a parent rule clears it
    NotOnPage, // no control: the byte is left alone
    ModelRule, // shown for the models whose capability row says so
    RegionRule, // shown in the 2-tone/5-tone region only
    MarkerRule, // shown only with the remote-kill marker file
    MobileRule, // hidden for mobile radios
};

struct MENU_ENTRY_DATA
{
    int byte = 0;      // 1..56
    int idA = 0;       // control id in layout A (0: none)
    int idB = 0;       // control id in layout B (0: none)
    int textA = 0;     // caption text id in layout A
    int textB = 0;     // caption text id in layout B
    MenuState a = MenuState::Shown;
    MenuState b = MenuState::Shown;
    int parentA = 0;   // the byte whose rule clears this entry in layout A (0: none)
    int parentB = 0;
    int Id(MenuLayout l) const { return l == MenuLayout::A ? idA : idB; }
    int Text(MenuLayout l) const { return l == MenuLayout::A ? textA : textB; }
    MenuState State(MenuLayout l) const { return l == MenuLayout::A ? a : b; }
    int Parent(MenuLayout l) const { return l == MenuLayout::A ? parentA : parentB; }
};

namespace RadioMenu {

constexpr int kEntries = 56;
constexpr int kBytes = 57; // byte 0 (hang time) and the 56 entries

// The hang time: edit, spin and label, hidden in both layouts.
constexpr int kIdHangTime = 1377;
constexpr int kIdHangTimeSpin = 1333;
constexpr int kIdHangTimeLabel = 1334;
// The read-only entries of the radio information group (no byte of their
// own: ticked exactly when entry 20 is). Layout A holds 1372..1375 hidden.
constexpr std::array<int, 4> kInfoIdsA = {1372, 1373, 1374, 1375};
constexpr std::array<int, 6> kInfoIdsB = {1373, 1374, 1375, 1376, 2012, 1372}; // 1372 hidden
constexpr std::array<int, 6> kInfoTextsB = {1642, 1643, 1644, 1715, 1716, 1641};

// Every entry, by byte (entry k at index k - 1).
std::span<const MENU_ENTRY_DATA> Entries();
const MENU_ENTRY_DATA& Entry(int byte);

// What decides the visibility of the rule-driven entries.
struct MENU_FACTS
{
    bool mobile = false;       // a mobile radio
    bool bluetooth = false;    // the model offers the Bluetooth entry (55) on this layout
    bool priority = false;     // the model offers the priority level entry (47) on this layout
    bool entry54 = false;      // layout B: the model offers entry 54
    bool noEntry53 = false;    // layout A: the model hides entry 53
    bool region2 = false;      // g_nSignalRegion == 2
    bool remoteKill = false;   // the marker file "remote_kill.txt" exists
};

// True when the entry of byte has a visible control on the layout.
bool IsVisible(MenuLayout layout, int byte, const MENU_FACTS& facts);
// True when the layout has a control for byte (and so writes it back).
bool HasControl(MenuLayout layout, int byte);
// True when the layout writes byte back when it stores: A writes 0..53, 55
// and 56; B writes 0..55.
inline bool Writes(MenuLayout layout, int byte) { return byte == 0 || HasControl(layout, byte); }

// The page's check boxes: ticked and enabled per byte (index 0 unused), and
// the tick of the read-only radio information entries.
struct MENU_STATE
{
    std::array<bool, kBytes> ticked{};
    std::array<bool, kBytes> enabled{};
    bool infoTicked = false;
};

// The state a record opens with before the parent rules: a box is ticked
// when its byte is not 0, enabled unless the entry is greyed on the layout.
MENU_STATE InitialState(MenuLayout layout, const std::array<std::uint8_t, kBytes>& bytes);
// True when byte is the parent of a rule on the layout.
bool IsParent(MenuLayout layout, int byte);
// Runs the rule of a parent entry (after a click on it, and on opening).
void ApplyParentRule(MenuLayout layout, int parent, MENU_STATE& state);
// The rules run once on opening, in the layout's order.
void ApplyOpeningRules(MenuLayout layout, MENU_STATE& state);
// After the parent rules: with entry17Fixed (a model whose file always holds
// entry 17 on, whatever the page shows) entry 17 shows ticked, as the file
// keeps it.
void HoldFixedEntries(MENU_STATE& state, bool entry17Fixed);

// The write-back repair the page applies at every store: an entry the layout
// holds that its parent rules clear (a child whose parent is off, also
// through the settings entry) is written as 0, and in layout B entry 17
// follows the scan entry. Only those bytes change: a flag the rules leave
// as it is keeps its value (0xFF stays), as do the hang time and the bytes
// the layout has no control for. With entry17Fixed (a model whose file
// always holds entry 17 on) entry 17 is written 1, as every save writes it.
// Answers whether a byte changed.
bool RepairRecord(MenuLayout layout, std::array<std::uint8_t, kBytes>& bytes, bool entry17Fixed = false);

} // namespace RadioMenu
