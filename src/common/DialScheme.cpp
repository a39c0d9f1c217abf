/*
 * Derives a fixed table of number ranges from ordered triples of digits and answers queries on it.
 * The rows are built as text on first use; GetDialSchemeTable joins one row's fields into a list,
 * which ParseRangeList can expand into numbers for the WordList functions to search. NumberRows
 * packs the same rows into integers in a second static table, and NumberRowTexts prints that one.
 */
#include "common/DialScheme.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxDigit = 10;
constexpr std::uint32_t kMaxNumber = 0xFFFF;

struct DIAL_SCHEME_ROW_DATA
{
    std::u16string key;
    std::u16string fields[5];   // F2 .. F6
};

std::u16string Number(int value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// "x-y", or "x" alone when x and y are the same and single is set.
std::u16string Range(int from, int to, bool single = false)
{
    if (single && from == to)
        return Number(from);
    return Number(from) + u'-' + Number(to);
}

// Needs 0 <= a <= b <= c <= 10. That order keeps the keys distinct although 10 takes two
// characters: "110" can only mean 1, 10, 10, as 1, 1, 0 is out of order. For 1, 2, 3 the fields
// are "20", "20-21", "22-23", "26-28" and "38-79".
DIAL_SCHEME_ROW_DATA MakeRow(int a, int b, int c)
{
    DIAL_SCHEME_ROW_DATA row;
    if (a == kMaxDigit)
        row.key = Number(a);
    else if (b == kMaxDigit)
        row.key = Number(a) + Number(b);
    else
        row.key = Number(a) + Number(b) + Number(c);
    if (a > 0) {
        row.fields[0] = Range(20, 20 + 2 * a - 2, true);
        row.fields[1] = Range(20, 20 + 2 * a - 1);
    }
    if (b > a)
        row.fields[2] = Range(20 + 2 * a, 20 + 2 * b - 1);
    if (c > b)
        row.fields[3] = Range(20 + 3 * b, 20 + 3 * c - 1);
    if (c < kMaxDigit)
        row.fields[4] = Range(20 + 6 * c, 79);
    return row;
}

// The 286 rows, for every 0 <= a <= b <= c <= 10 in order of a, b, c.
const std::vector<DIAL_SCHEME_ROW_DATA>& DialSchemeRows()
{
    // Built once, on the first call; later calls return the same vector, so references to its rows
    // stay valid.
    static const std::vector<DIAL_SCHEME_ROW_DATA> rows = [] {
        std::vector<DIAL_SCHEME_ROW_DATA> table;
        for (int a = 0; a <= kMaxDigit; ++a)
            for (int b = a; b <= kMaxDigit; ++b)
                for (int c = b; c <= kMaxDigit; ++c)
                    table.push_back(MakeRow(a, b, c));
        return table;
    }();
    return rows;
}

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A run of decimal digits as a number held at 65535; nothing for any other text.
std::optional<std::uint32_t> ParseNumber(std::u16string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(ch - u'0');
        // Holding the value after each digit keeps the next step at 655359 or less, so no length
        // of text overflows 32 bits.
        if (value > kMaxNumber)
            value = kMaxNumber;
    }
    return value;
}

struct RANGE_DATA
{
    std::uint32_t from, to;
};

// "x-y" as a range; nothing for any other text.
std::optional<RANGE_DATA> ParseRange(std::u16string_view text)
{
    const std::size_t dash = text.find(u'-');
    if (dash == std::u16string_view::npos)
        return std::nullopt;
    // Neither part is trimmed and only the first dash splits, so "20 - 30" and "1-2-3" are
    // refused; a reversed range such as "30-20" still passes.
    const auto from = ParseNumber(text.substr(0, dash));
    const auto to = ParseNumber(text.substr(dash + 1));
    if (!from || !to)
        return std::nullopt;
    return RANGE_DATA{*from, *to};
}

} // namespace

std::u16string CDialScheme::GetDialSchemeTable(std::u16string_view key, std::u16string_view kind)
{
    const bool single = kind == u"0s";
    if (!single && kind != u"0g")
        return {};
    for (const DIAL_SCHEME_ROW_DATA& row : DialSchemeRows()) {
        if (row.key != key)
            continue;
        std::u16string text;
        if (single) {
            const std::u16string_view f2 = Trim(row.fields[0]);
            if (!f2.empty()) {
                text += u'e';
                text += f2;
            }
        } else {
            text = row.fields[1];
        }
        // The comma is written even before an empty field, so F4 to F6 keep their places: key
        // "000" gives ",,,20-79" for either kind.
        for (int i = 2; i < 5; ++i) {
            text += u',';
            text += row.fields[i];
        }
        return text;
    }
    return {};
}

void CDialScheme::ParseRangeList(std::u16string_view text, NumberList& list)
{
    list.clear();
    std::size_t start = 0;
    // With a final comma, start equals the size once more and yields an empty item; start then
    // becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(u',', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view item = Trim(text.substr(start, end - start));
        start = end + 1;

        if (!item.empty() && item.front() == u'e') {
            item.remove_prefix(1);
            if (const auto range = ParseRange(item)) {
                // An odd start moves up to the next even number: "e21-26" adds 22, 24 and 26.
                const std::uint32_t first = range->from + (range->from % 2);
                for (std::uint32_t n = first; n <= range->to; n += 2)
                    list.push_back(static_cast<std::uint16_t>(n));
            } else if (const auto number = ParseNumber(item)) {
                list.push_back(static_cast<std::uint16_t>(*number));
            }
        } else if (const auto range = ParseRange(item)) {
            // The counter needs 32 bits: a 16-bit one would wrap and never pass an upper end of
            // 65535.
            for (std::uint32_t n = range->from; n <= range->to; ++n)
                list.push_back(static_cast<std::uint16_t>(n));
        }
    }
}

bool CDialScheme::WordListContains(int value, const NumberList& list)
{
    for (std::uint16_t entry : list) {
        if (entry == 0)
            return false;
        if (entry == value)
            return true;
    }
    return false;
}

int CDialScheme::WordListFloor(int value, const NumberList& list)
{
    if (list.empty())
        return 0;
    if (value <= list.front())
        return list.front();
    if (value >= list.back())
        return list.back();
    // Here value lies strictly between the first and last entries, so some pair encloses it even
    // in an unsorted list. A value equal to an inner entry gets the entry before it: 22 in 20, 22,
    // 24 gives 20.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] <= value && value <= list[i + 1])
            return list[i];
    }
    return list.front();
}

int CDialScheme::WordListLastNonZero(const NumberList& list)
{
    if (list.empty())
        return -1;
    if (list.size() == 1 || list.back() != 0)
        return list.back();
    // The list has at least two entries and ends in 0 here. The first drop to 0 decides: 20, 0,
    // 30, 0 gives 20.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] != 0 && list[i + 1] == 0)
            return list[i];
    }
    return 0;
}

namespace {

// A field of the table as one number: "x-y" as x * 100 + y, "x" as x, empty 0.
std::uint16_t FieldNumber(std::u16string_view field)
{
    field = Trim(field);
    // "20-39" becomes 2039. The two ends can be told apart again only while y is below 100, which
    // holds for this table, whose numbers stop at 79.
    if (const auto range = ParseRange(field))
        return static_cast<std::uint16_t>(std::min<std::uint32_t>(range->from * 100 + range->to, kMaxNumber));
    if (const auto number = ParseNumber(field))
        return static_cast<std::uint16_t>(*number);
    return 0;
}

} // namespace

const std::vector<CDialScheme::NUMBER_ROW_DATA>& CDialScheme::NumberRows()
{
    static const std::vector<NUMBER_ROW_DATA> rows = [] {
        std::vector<NUMBER_ROW_DATA> table;
        table.reserve(DialSchemeRows().size());
        for (const DIAL_SCHEME_ROW_DATA& row : DialSchemeRows()) {
            NUMBER_ROW_DATA r;
            r.key = row.key;
            for (int i = 0; i < 5; ++i)
                r.ranges[i] = FieldNumber(row.fields[i]);
            table.push_back(std::move(r));
        }
        return table;
    }();
    return rows;
}

std::vector<std::u16string> CDialScheme::NumberRowTexts()
{
    std::vector<std::u16string> texts;
    texts.reserve(NumberRows().size());
    for (const NUMBER_ROW_DATA& row : NumberRows()) {
        std::u16string text = row.key;
        for (std::uint16_t range : row.ranges) {
            text += u',';
            // 0 can stand for an empty field because no range in the table starts below 20. Digits
            // 1, 2, 3 give "123,20,2021,2223,2628,3879".
            if (range != 0)
                text += Number(range);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}
