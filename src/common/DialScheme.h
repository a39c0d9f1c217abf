#pragma once
// CDialScheme: the two-digit numbers (20 to 79) that an MPT1327 radio dialling
// by the MPT1343 rules accepts in two of its personality settings, by the
// three digits (a, b, c) of the chosen dial scheme, and the list queries the
// MPT personality page uses to check typed values and to set its spin
// ranges. Reached through g_UfApp (CUfApp derives from it).
//
// The built-in table has one row for every scheme 0 <= a <= b <= c <= 10,
// in order of a, then b, then c. A row is "key,F2,F3,F4,F5,F6":
//   key  "10" when a = 10; a followed by "10" when b = 10; else a, b and c
//        written one after another ("000", "123", "0010")
//   F2   20 to 20 + 2a - 2 when a > 0 ("20" when a = 1)   (the "0s" lists)
//   F3   20 to 20 + 2a - 1 when a > 0                      (the "0g" lists)
//   F4   20 + 2a to 20 + 2b - 1 when b > a
//   F5   20 + 3b to 20 + 3c - 1 when c > b
//   F6   20 + 6c to 79 when c < 10
// with empty fields where the condition fails, and a range x to y written
// "x-y".
//
// Number list: an ordered list of 16-bit numbers; a 0 entry ends the list
// for the membership test. Plain C++; no state, safe from any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDialScheme
{
public:
    using NumberList = std::vector<std::uint16_t>;

    // One row of the table with its ranges F2 .. F6 as numbers: a range
    // "x-y" as x * 100 + y, a single number x as x, an empty field as 0.
    struct NUMBER_ROW_DATA
    {
        std::u16string key;
        std::uint16_t ranges[5] = {};
    };

    // The 286 rows in table order with their ranges as numbers.
    static const std::vector<NUMBER_ROW_DATA>& NumberRows();
    // The same rows as texts "key,r1,r2,r3,r4,r5", each range as its number
    // and an empty field for 0 ("000,,,,,2079", "10,2038,2039,,,").
    static std::vector<std::u16string> NumberRowTexts();

    // The range list text of the row with the given key: for kind "0s" F2
    // (trimmed) with an "e" in front when not empty, then ",", F4, ",", F5,
    // ",", F6; for kind "0g" F3, ",", F4, ",", F5, ",", F6. Empty when no row
    // has the key or the kind is neither of the two.
    static std::u16string GetDialSchemeTable(std::u16string_view key, std::u16string_view kind);

    // Empties list and fills it from a range list text: items separated by
    // ","; "ex-y" adds the even numbers from x to y, "ex" adds x, "x-y" adds
    // x, x + 1, ..., y; any other item adds nothing, nor does a range with
    // x > y. Numbers above 65535 are held at 65535, so one range adds at most
    // 65536 numbers.
    static void ParseRangeList(std::u16string_view text, NumberList& list);

    // True when value occurs in the list before its first 0 entry.
    static bool WordListContains(int value, const NumberList& list);

    // The entry to use in place of a value not in the list: the first entry
    // for a value at or below it, the last entry for a value at or above it,
    // else the lower entry of the first neighbouring pair that encloses the
    // value. 0 for an empty list.
    static int WordListFloor(int value, const NumberList& list);

    // The last entry before the list's trailing zeros: -1 for an empty list,
    // the only entry of a one-entry list, the last entry when it is not 0,
    // else the first non-zero entry followed by a 0; 0 when there is none.
    static int WordListLastNonZero(const NumberList& list);
};
