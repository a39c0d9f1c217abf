/*
 * Decides which radio menu entries are ticked, enabled and visible, from one table that holds both
 * layouts. InitialState turns the record's bytes into a state, the parent rules then clear or
 * enable dependent entries, and HoldFixedEntries comes last because a parent rule may have cleared
 * entry 17. RepairRecord replays that same sequence on the stored bytes, so the record agrees with
 * what the page shows on opening. Nothing is kept between calls: the caller owns the state and
 * passes it in.
 */
#include "pages/menus/RadioMenuRules.h"

#include <algorithm>

namespace RadioMenu {

namespace {

using S = MenuState;

// byte, id A, id B, text A, text B, state A, state B, parent A, parent B
constexpr MENU_ENTRY_DATA kTable[kEntries] = {
    {1, 1283, 1283, 1601, 1601, S::Hidden, S::Hidden, 0, 0},
    {2, 1284, 1284, 1602, 1602, S::Shown, S::Greyed, 0, 0},
    {3, 1285, 1285, 1603, 1603, S::Shown, S::Shown, 0, 0},
    {4, 1335, 1335, 1604, 1604, S::Shown, S::Shown, 0, 0},
    {5, 1336, 1336, 1605, 1605, S::Shown, S::Greyed, 0, 0},
    {6, 1337, 1337, 1606, 1606, S::Greyed, S::Greyed, 0, 0},
    {7, 1338, 1338, 1607, 1607, S::Greyed, S::Greyed, 0, 0},
    {8, 1339, 1339, 1608, 1608, S::Hidden, S::Hidden, 0, 0},
    {9, 1340, 1340, 1609, 1609, S::Hidden, S::Hidden, 0, 0},
    {10, 1341, 1341, 1610, 1610, S::Shown, S::Hidden, 0, 0},
    {11, 1342, 1342, 1611, 1611, S::Shown, S::Shown, 2, 2},
    {12, 1343, 1343, 1612, 1612, S::Shown, S::Shown, 2, 2},
    {13, 1344, 1344, 1613, 1613, S::Shown, S::Shown, 45, 2},
    {14, 1345, 1345, 1614, 1614, S::Shown, S::Shown, 45, 2},
    {15, 1346, 1346, 1615, 1615, S::Shown, S::Shown, 45, 2},
    {16, 1347, 1347, 1616, 1616, S::Hidden, S::Shown, 0, 2},
    {17, 1348, 1348, 1617, 1617, S::Hidden, S::Greyed, 3, 3},
    {18, 1349, 1349, 1618, 1618, S::Shown, S::Shown, 3, 3},
    {19, 1350, 1350, 1619, 1619, S::Hidden, S::Shown, 7, 7},
    {20, 1351, 1351, 1620, 1620, S::Greyed, S::Greyed, 0, 0},
    {21, 1352, 1352, 1717, 1717, S::Shown, S::Shown, 19, 19},
    {22, 1353, 1353, 1622, 1622, S::Hidden, S::Shown, 19, 19},
    {23, 1354, 1354, 1623, 1623, S::Shown, S::Shown, 19, 19},
    {24, 1355, 1355, 1624, 1624, S::Hidden, S::Shown, 19, 19},
    {25, 1356, 1356, 1625, 1625, S::Hidden, S::Hidden, 19, 19},
    {26, 1357, 1357, 1626, 1626, S::Hidden, S::Hidden, 19, 19},
    {27, 1358, 1358, 1627, 1627, S::MobileRule, S::MobileRule, 19, 19},
    {28, 1359, 1359, 1628, 1628, S::Hidden, S::Hidden, 19, 19},
    {29, 1360, 1360, 1629, 1629, S::Shown, S::Shown, 19, 19},
    {30, 1361, 1361, 1630, 1630, S::Hidden, S::Hidden, 19, 19},
    {31, 1362, 1362, 1631, 1631, S::MobileRule, S::MobileRule, 19, 19},
    {32, 1363, 1363, 1632, 1632, S::Hidden, S::Shown, 19, 19},
    {33, 1027, 1027, 1633, 1633, S::MobileRule, S::MobileRule, 19, 19},
    {34, 1365, 1365, 1634, 1634, S::Hidden, S::Hidden, 19, 19},
    {35, 1366, 1366, 1635, 1635, S::Shown, S::Shown, 19, 19},
    {36, 1367, 1367, 1636, 1636, S::Shown, S::Shown, 19, 44},
    {37, 1368, 1368, 1637, 1637, S::Hidden, S::Hidden, 19, 44},
    {38, 1369, 1369, 1638, 1638, S::Hidden, S::Hidden, 19, 44},
    {39, 1370, 1370, 1639, 1639, S::Hidden, S::Hidden, 19, 19},
    {40, 1371, 1371, 1640, 1640, S::Hidden, S::Hidden, 19, 19},
    {41, 1078, 1078, 1648, 1648, S::Shown, S::Shown, 0, 0},
    {42, 1878, 1878, 1697, 1697, S::Shown, S::Shown, 19, 19},
    {43, 1879, 1879, 1698, 1698, S::MobileRule, S::MobileRule, 19, 19},
    {44, 1960, 1960, 1706, 1706, S::Greyed, S::Shown, 0, 0},
    {45, 1961, 1961, 1707, 1714, S::Shown, S::Shown, 0, 0},
    {46, 1963, 1963, 1712, 1712, S::MarkerRule, S::MarkerRule, 45, 0},
    {47, 3716, 3716, 6181, 6181, S::ModelRule, S::ModelRule, 0, 0},
    {48, 1962, 1962, 1708, 1708, S::RegionRule, S::RegionRule, 0, 0},
    {49, 1964, 1964, 1709, 1709, S::Shown, S::Shown, 45, 45},
    {50, 1965, 1965, 1710, 1710, S::Shown, S::Shown, 45, 45},
    {51, 1966, 1966, 1711, 1711, S::Hidden, S::Hidden, 45, 0},
    {52, 2010, 2010, 1713, 1713, S::Shown, S::Hidden, 3, 3},
    {53, 1386, 1384, 1718, 1718, S::ModelRule, S::Shown, 41, 0},
    {54, 0, 1385, 6200, 6200, S::NotOnPage, S::ModelRule, 0, 0},
    {55, 3729, 3729, 1719, 1719, S::ModelRule, S::ModelRule, 0, 0},
    {56, 3772, 0, 1041, 1041, S::Hidden, S::NotOnPage, 0, 0},
};

bool Valid(int byte)
{
    // Entries count from 1, so index 0 of the state and byte arrays is no entry.
    return byte >= 1 && byte <= kEntries;
}

// Unticks and disables the children of parent while it is off; enables them
// (ticks unchanged) while it is on. A greyed entry stays disabled.
void ClearChildren(MenuLayout layout, int parent, MENU_STATE& state)
{
    // The parent's own tick must be up to date before this call, since it decides everything
    // below.
    const bool on = state.ticked[static_cast<std::size_t>(parent)];
    for (const MENU_ENTRY_DATA& e : kTable) {
        // Only direct children are touched; a child that is itself a parent needs its own rule run
        // afterwards. Entries without a control in this layout keep their tick.
        if (e.Parent(layout) != parent || !HasControl(layout, e.byte))
            continue;
        const auto b = static_cast<std::size_t>(e.byte);
        // The tick is not remembered, so switching the parent on again enables the child but
        // leaves it unticked.
        if (!on)
            state.ticked[b] = false;
        // In layout B entry 17 is greyed, so it stays disabled even while entry 3 is on.
        state.enabled[b] = on && e.State(layout) != S::Greyed;
    }
}

} // namespace

std::span<const MENU_ENTRY_DATA> Entries()
{
    return kTable;
}

const MENU_ENTRY_DATA& Entry(int byte)
{
    // Relies on row n - 1 holding byte n, so rows must stay in byte order without gaps. An
    // out-of-range byte gets the nearest end: 0 gives entry 1, 99 gives entry 56.
    return kTable[std::clamp(byte, 1, kEntries) - 1];
}

bool HasControl(MenuLayout layout, int byte)
{
    // The range test must come first, because Entry clamps and would answer for a neighbouring
    // entry.
    return Valid(byte) && Entry(byte).State(layout) != S::NotOnPage;
}

bool IsVisible(MenuLayout layout, int byte, const MENU_FACTS& facts)
{
    if (!Valid(byte))
        return false;
    switch (Entry(byte).State(layout)) {
    case S::Shown:
    case S::Greyed:
        return true;
    case S::Hidden:
    case S::NotOnPage:
        return false;
    case S::RegionRule:
        return facts.region2;
    case S::MarkerRule:
        return facts.remoteKill;
    case S::MobileRule:
        // These entries appear on models that are not mobile.
        return !facts.mobile;
    // Each entry with this state needs its own case here, or the default hides it. Entry 53 gets
    // here in layout A only, as layout B marks it Shown; entry 54 in layout B only.
    case S::ModelRule:
        switch (byte) {
        case 47:
            return facts.priority;
        case 53:
            return !facts.noEntry53;
        case 54:
            return facts.entry54;
        case 55:
            return facts.bluetooth;
        default:
            return false;
        }
    }
    return false;
}

MENU_STATE InitialState(MenuLayout layout, const std::array<std::uint8_t, kBytes>& bytes)
{
    MENU_STATE state;
    for (const MENU_ENTRY_DATA& e : kTable) {
        const auto b = static_cast<std::size_t>(e.byte);
        // A nonzero byte counts as ticked, whatever its value.
        state.ticked[b] = bytes[b] != 0;
        // Parents are not considered yet, so a child of an unticked parent is still enabled until
        // the opening rules run.
        state.enabled[b] = HasControl(layout, e.byte) && e.State(layout) != S::Greyed;
    }
    state.infoTicked = state.ticked[20];
    return state;
}

bool IsParent(MenuLayout layout, int byte)
{
    // The lists must cover each parent named in the table, or that parent's rule is skipped. They
    // differ in one place: 41 governs entry 53 in layout A, 44 governs entries 36 to 38 in layout
    // B. Entry 20 has no children in the table but drives the information boxes.
    static constexpr std::array<int, 7> kParentsA = {2, 3, 7, 19, 20, 41, 45};
    static constexpr std::array<int, 7> kParentsB = {2, 3, 7, 19, 20, 44, 45};
    const auto& parents = layout == MenuLayout::A ? kParentsA : kParentsB;
    return std::find(parents.begin(), parents.end(), byte) != parents.end();
}

void ApplyParentRule(MenuLayout layout, int parent, MENU_STATE& state)
{
    if (!IsParent(layout, parent))
        return;
    switch (parent) {
    case 7:
        ClearChildren(layout, 7, state);
        // Entry 19 may just have been cleared, so its children must be worked out again. With 7
        // off and 19 and 21 on, the first step clears 19 and this one clears 21.
        ApplyParentRule(layout, 19, state);
        // Entry 20 has no parent in the table, so its tick is unchanged here; only the information
        // boxes are refreshed.
        ApplyParentRule(layout, 20, state);
        return;
    case 20:
        // The read-only radio information entries follow entry 20.
        state.infoTicked = state.ticked[20];
        return;
    case 3:
        ClearChildren(layout, 3, state);
        // Runs after ClearChildren, which only enables or clears and would not tick entry 17 by
        // itself.
        if (layout == MenuLayout::B && state.ticked[3])
            state.ticked[17] = true; // entry 17 follows the scan entry; it stays greyed
        return;
    default:
        ClearChildren(layout, parent, state);
        return;
    }
}

void ApplyOpeningRules(MenuLayout layout, MENU_STATE& state)
{
    // Entry 19 is the only parent with a parent of its own. Running it before 7 does no harm,
    // because the rule of 7 runs 19 again.
    static constexpr std::array<int, 7> kOrderA = {41, 2, 3, 19, 20, 7, 45};
    static constexpr std::array<int, 7> kOrderB = {45, 2, 3, 19, 20, 7, 44};
    for (int parent : layout == MenuLayout::A ? kOrderA : kOrderB)
        ApplyParentRule(layout, parent, state);
}

void HoldFixedEntries(MENU_STATE& state, bool entry17Fixed)
{
    // Must follow the parent rules, which clear entry 17 when entry 3 is off.
    if (entry17Fixed)
        state.ticked[17] = true;
}

bool RepairRecord(MenuLayout layout, std::array<std::uint8_t, kBytes>& bytes, bool entry17Fixed)
{
    MENU_STATE state = InitialState(layout, bytes);
    ApplyOpeningRules(layout, state);
    HoldFixedEntries(state, entry17Fixed);
    bool changed = false;
    for (const MENU_ENTRY_DATA& e : kTable) {
        const auto b = static_cast<std::size_t>(e.byte);
        // Compares on and off rather than raw values, so a ticked entry stored as 5 keeps its 5.
        // Entries without a control in this layout are left as stored.
        if (!HasControl(layout, e.byte) || (bytes[b] != 0) == state.ticked[b])
            continue;
        // In layout B with byte 3 at 0 and byte 17 at 1, byte 17 becomes 0, unless entry 17 is
        // fixed on.
        bytes[b] = state.ticked[b] ? 1 : 0;
        changed = true;
    }
    // True tells the caller that the array differs from the record and has to be copied back.
    return changed;
}

} // namespace RadioMenu
