/*
 * Checks typed values against the neighbouring rows and converts between rows and table records.
 * Rows are taken to be in ascending order of fleet number: a block of size members covers size / 2
 * fleets and must end no later than the next row's first fleet. The validators change nothing
 * themselves; they return a verdict and any corrections for the caller to show.
 */
#include "pages/pdt/NumberSchemeRules.h"

#include "model/MachineData.h"

#include <algorithm>
#include <cstring>

namespace NumberSchemeRules {

int FirstMember(int kind, bool threeDigit)
{
    if (kind == 0)
        return threeDigit ? 200 : 20;
    return threeDigit ? 900 : 90;
}

int SizeLimit(int kind, bool threeDigit)
{
    // The limits fit the first members: with two digits, individuals run 20..89 (70) and groups
    // 90..99 (10); with three, 200..899 and 900..999.
    if (kind == 0)
        return threeDigit ? 700 : 70;
    return threeDigit ? 100 : 10;
}

CELL_RESULT ValidateFirstFleet(const std::vector<ROW>& rows, std::size_t index, int v)
{
    CELL_RESULT r;
    if (index >= rows.size())
        return r;
    const int z = rows[index].size;
    const bool first = index == 0;
    const bool last = index + 1 == rows.size();
    const int next = last ? kLastFleet : rows[index + 1].first;
    auto correct = [&r](int a, int b) {
        r.first = a;
        r.size = b;
        return r;
    };
    if (first && last) {
        if (v > kLastFleet)
            return r;
        if (v < kFirstFleet) {
            r.first = kFirstFleet;
            return r;
        }
    } else {
        if (v > kLastFleet)
            return last ? correct(kLastFleet, 0) : correct(next, 0);
        if (!last && v > next)
            return correct(next, 0);
        if (first && v < kFirstFleet) {
            r.first = kFirstFleet;
            return r;
        }
        if (!first) {
            const ROW& prev = rows[index - 1];
            // A previous row at 2001 with size 10 covers 2001..2005, so anything below 2006 is
            // refused without a correction.
            if (v < prev.first + prev.size / 2)
                return r;
        }
    }
    if (v + z / 2 <= next) {
        r.accepted = true;
        return r;
    }
    // The start is kept and the size cut to fit: v = 2005 with size 20 before a row at 2010 gives
    // size 10. The result still counts as not accepted.
    return correct(v, 2 * (next - v));
}

CELL_RESULT ValidateSize(const std::vector<ROW>& rows, std::size_t index, int v, bool threeDigit)
{
    CELL_RESULT r;
    if (index >= rows.size() || v % 2 != 0 || v < 0 || v > SizeLimit(rows[index].kind, threeDigit))
        return r;
    const bool last = index + 1 == rows.size();
    const int end = last ? kLastFleet : rows[index + 1].first;
    // A row at 2001 before one at 2011 can take size 20, since 2001 + 10 = 2011, but not 22.
    r.accepted = rows[index].first + v / 2 <= end;
    return r;
}

ROW WithKind(ROW row, int kind, bool threeDigit)
{
    row.kind = kind;
    // Only a change to group can need a cut, for example from 40 to 10 with two digits; the
    // individual limit is the larger one.
    if (kind != 0)
        row.size = std::min(row.size, SizeLimit(kind, threeDigit));
    return row;
}

ROW NewRow(int previousFirst, bool threeDigit)
{
    if (threeDigit)
        return ROW{kLastFleet, 0, 1};
    // After a row at 2001 this gives 2006 with size 10.
    return ROW{std::min(previousFirst + 5, kLastFleet), 10, 1};
}

void StoreRows(NUMBER_SCHEME_ROW_DATA* table, const TABLE_DESC& desc, const std::vector<ROW>& rows, bool threeDigit)
{
    std::memset(table, 0xFF, sizeof(NUMBER_SCHEME_ROW_DATA) * static_cast<std::size_t>(desc.capacity));
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(desc.capacity); ++i) {
        NUMBER_SCHEME_ROW_DATA& rec = table[i];
        rec.entry_number = static_cast<std::uint16_t>(i + 1);
        rec.first_identity = static_cast<std::uint16_t>(rows[i].first);
        rec.count = static_cast<std::uint16_t>(rows[i].size);
        rec.kind = static_cast<std::uint8_t>(rows[i].kind == 0 ? 0 : 1);
        rec.first_dialled = static_cast<std::uint16_t>(FirstMember(rec.kind, threeDigit));
        rec.extra = 0;
        // First fleet 2006 gives 12; without offsets the field keeps its 0xFF fill.
        if (desc.offsets)
            rec.derived_value = static_cast<std::uint16_t>(2 * (rows[i].first - 2000));
    }
}

std::vector<ROW> LoadRows(const NUMBER_SCHEME_ROW_DATA* table, const TABLE_DESC& desc)
{
    std::vector<ROW> rows;
    for (int i = 0; i < desc.capacity; ++i) {
        const NUMBER_SCHEME_ROW_DATA& rec = table[i];
        // A cleared record reads 0xFFFF here and so falls outside the range.
        if (rec.entry_number >= 1 && rec.entry_number <= desc.capacity)
            rows.push_back(ROW{rec.first_identity, rec.count, rec.kind == 0 ? 0 : 1});
    }
    return rows;
}

} // namespace NumberSchemeRules
