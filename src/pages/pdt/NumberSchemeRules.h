#pragma once
// The rules of an MPT 1343 numbering scheme table (PDT: 100 records of which
// the page adds up to 50; the MPT1327 systems: 200), as pure functions over
// the rows shown: blocks of fleet numbers 2001..6050, each of a size (an even
// number of members, the block covering size / 2 fleets) and a kind
// (individual or group range). The table is described by a TABLE_DESC.
#include <cstdint>
#include <optional>
#include <vector>

struct NUMBER_SCHEME_ROW_DATA;

namespace NumberSchemeRules {

inline constexpr int kFirstFleet = 2001;
inline constexpr int kLastFleet = 6050;

struct TABLE_DESC
{
    int capacity = 100;     // records of the table
    int addLimit = 50;      // records the Add button goes up to
    bool offsets = true;    // records carry 2 x (first fleet - 2000)
};
inline constexpr TABLE_DESC kPdtTable{100, 50, true};
// The MPT 1343 scheme of an MPT1327 system: 200 records, no offsets.
inline constexpr TABLE_DESC kMptTable{200, 50, false};

struct ROW
{
    int first = kFirstFleet;  // first fleet number
    int size = 0;             // members (even)
    int kind = 0;             // 0 individual, 1 group
    bool operator==(const ROW&) const = default;
};

// What a typed value does: accepted, or rejected with the cells the rule
// corrects (first fleet, size) when it corrects any.
struct CELL_RESULT
{
    bool accepted = false;
    std::optional<int> first;
    std::optional<int> size;
};

// The first member number and the largest size of a kind.
int FirstMember(int kind, bool threeDigit);
int SizeLimit(int kind, bool threeDigit);

// The first fleet number v typed on rows[index].
CELL_RESULT ValidateFirstFleet(const std::vector<ROW>& rows, std::size_t index, int v);
// The size v typed on rows[index].
CELL_RESULT ValidateSize(const std::vector<ROW>& rows, std::size_t index, int v, bool threeDigit);
// A kind chosen for a row: its size brought under the kind's limit.
ROW WithKind(ROW row, int kind, bool threeDigit);
// The row Add appends after a last row starting at previousFirst.
ROW NewRow(int previousFirst, bool threeDigit);

// The rows written into the table: all 0xFF, then record i gets row number
// i + 1 and its fields (and its offset where the table has them).
void StoreRows(NUMBER_SCHEME_ROW_DATA* table, const TABLE_DESC& desc, const std::vector<ROW>& rows,
               bool threeDigit);
// The rows of the records in use (row number 1..capacity), in table order.
std::vector<ROW> LoadRows(const NUMBER_SCHEME_ROW_DATA* table, const TABLE_DESC& desc);

} // namespace NumberSchemeRules
