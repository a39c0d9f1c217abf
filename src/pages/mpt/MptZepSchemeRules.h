#pragma once
// The "Zep" dial scheme of an MPT1327 system: the 8100 idents of a prefix
// shared among fleets of four sizes over the rows 20..79, chosen by three
// parts L <= M <= S (each 0..9, 10 ends the code).
//
// The fleet-block tables T0..T7 give, for every two-digit number 20..79, the
// first ident and the count of the individual (even tables) and group (odd
// tables) blocks of large, medium, small and smallest fleets; a number no
// fleet of that size takes holds (8101, 0). The key table is the dial-scheme
// table of CDialScheme with its ranges as numbers (x * 100 + y).
#include "model/Records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace MptZepSchemeRules {

inline constexpr int kRows = 60;          // rows 20..79 of the dial scheme
inline constexpr int kNoFleetIdent = 8101;

struct FLEET_BLOCK_DATA
{
    std::uint16_t first = kNoFleetIdent;
    std::uint16_t count = 0;
};
using FleetTable = std::array<FLEET_BLOCK_DATA, 80>;  // indexed by the number 0..79
using FleetTables = std::array<FleetTable, 8>;         // T0 .. T7

FleetTables BuildSchemeTables();

// One row of MPT_DIAL_SCHEME_TABLE: its code and ranges 1..5 (0 = none).
struct KEY_ROW_DATA
{
    std::u16string code;
    std::uint16_t numbers[5] = {};
};
// The 286 texts "code,r1,r2,r3,r4,r5" (MPT_DIAL_SCHEME_TABLE).
const std::vector<std::u16string>& DialSchemeTable();
// Parses rows of the table: code before the first comma, each number its
// field's decimal value (0 when empty).
std::vector<KEY_ROW_DATA> BuildKeyTable(const std::vector<std::u16string>& texts);

// The code of parts l, m, s: the decimal texts joined, stopping after the
// first part that is 10 ("10", "310", "025", "0110").
QString SchemeCode(int l, int m, int s);

// Writes the scheme of the code into rows (the whole 200-row block: rows
// 0..59 by the scheme, the others 0xFF). False, with rows untouched, when no
// row of the key table has the code.
bool ApplyScheme(std::u16string_view code, const FleetTables& tables, const std::vector<KEY_ROW_DATA>& keys,
                 MPT_SCHEME_ROW_DATA (&rows)[200]);

} // namespace MptZepSchemeRules
