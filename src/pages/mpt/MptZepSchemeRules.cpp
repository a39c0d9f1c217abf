/*
 * Turns the code of a dial scheme into the 60 rows that share out the 8100 idents.
 * BuildSchemeTables works out the blocks of each fleet size and BuildKeyTable turns the key texts
 * into numbers; ApplyScheme finds the code's ranges and lays the sizes over the rows from the
 * largest to the smallest. Each size in use fills down to the last row and the next one overwrites
 * the tail, so the order of the sizes matters.
 */
#include "pages/mpt/MptZepSchemeRules.h"

#include "common/DialScheme.h"

#include <cstring>

namespace MptZepSchemeRules {

namespace {

constexpr int kUnit = 810;

FLEET_BLOCK_DATA Block(int first, int count)
{
    return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(count)};
}

// Fleets of one row each: number 20 + k holds (size * k + 1, individual)
// and (size * k + individual + 1, group) for k below fleets.
void FillEqualFleets(FleetTable& individual, FleetTable& group, int fleets, int individualCount, int groupCount)
{
    // With 354 and 51 a fleet takes 405 idents, so k = 1 gets individuals 406..759 and groups
    // 760..810, right behind the 1..405 of k = 0.
    const int size = individualCount + groupCount;
    for (int k = 0; k < fleets; ++k) {
        individual[static_cast<std::size_t>(20 + k)] = Block(size * k + 1, individualCount);
        group[static_cast<std::size_t>(20 + k)] = Block(size * k + individualCount + 1, groupCount);
    }
}

// A continuation row: no idents, both blocks at the next free ident.
void Continue(MPT_SCHEME_ROW_DATA (&rows)[200], int r)
{
    // Reads the row before, which must already be filled; row 0 has none and starts at ident 1.
    const int f = r > 0 ? rows[r - 1].group_first + rows[r - 1].group_count : 1;
    rows[r].row_code = static_cast<std::uint8_t>(20 + r);
    rows[r].individual_first = static_cast<std::uint16_t>(f);
    rows[r].individual_count = 0;
    rows[r].group_first = static_cast<std::uint16_t>(f);
    rows[r].group_count = 0;
}

} // namespace

FleetTables BuildSchemeTables()
{
    FleetTables t{};
    // A large fleet spans two numbers: for i = 0, number 20 holds individuals 1..700 and groups
    // 701..800, number 21 only the ten groups 801..810.
    for (int i = 0; i < 10; ++i) {
        t[0][static_cast<std::size_t>(20 + 2 * i)] = Block(kUnit * i + 1, 700);
        t[0][static_cast<std::size_t>(21 + 2 * i)] = Block(kUnit * i + 801, 0);
        t[1][static_cast<std::size_t>(20 + 2 * i)] = Block(kUnit * i + 701, 100);
        t[1][static_cast<std::size_t>(21 + 2 * i)] = Block(kUnit * i + 801, 10);
    }
    // Fleets times fleet size is 8100 each time: 20 x 405, 30 x 270, 60 x 135.
    FillEqualFleets(t[2], t[3], 20, 354, 51);
    FillEqualFleets(t[4], t[5], 30, 236, 34);
    FillEqualFleets(t[6], t[7], 60, 118, 17);
    return t;
}

const std::vector<std::u16string>& DialSchemeTable()
{
    static const std::vector<std::u16string> table = CDialScheme::NumberRowTexts();
    return table;
}

std::vector<KEY_ROW_DATA> BuildKeyTable(const std::vector<std::u16string>& texts)
{
    std::vector<KEY_ROW_DATA> keys;
    keys.reserve(texts.size());
    for (const std::u16string& text : texts) {
        KEY_ROW_DATA row;
        std::size_t start = 0;
        std::size_t comma = text.find(u',');
        row.code = text.substr(0, comma);
        // Ends at the fifth number or the last comma: "A,12,,7" gives 12, 0, 7 and leaves the
        // other two at 0.
        for (int f = 0; f < 5 && comma != std::u16string::npos; ++f) {
            start = comma + 1;
            comma = text.find(u',', start);
            const std::u16string_view field =
                std::u16string_view(text).substr(start, comma == std::u16string::npos ? std::u16string::npos
                                                                                       : comma - start);
            std::uint32_t value = 0;
            for (char16_t ch : field) {
                if (ch < u'0' || ch > u'9')
                    break;
                value = value * 10 + static_cast<std::uint32_t>(ch - u'0');
                if (value > 0xFFFF)
                    value = 0xFFFF;
            }
            row.numbers[f] = static_cast<std::uint16_t>(value);
        }
        keys.push_back(std::move(row));
    }
    return keys;
}

QString SchemeCode(int l, int m, int s)
{
    QString code = QString::number(l);
    if (l == 10)
        return code;
    code += QString::number(m);
    if (m == 10)
        return code;
    return code + QString::number(s);
}

bool ApplyScheme(std::u16string_view code, const FleetTables& t, const std::vector<KEY_ROW_DATA>& keys,
                 MPT_SCHEME_ROW_DATA (&target)[200])
{
    const KEY_ROW_DATA* key = nullptr;
    for (const KEY_ROW_DATA& row : keys) {
        if (row.code == code) {
            key = &row;
            break;
        }
    }
    if (key == nullptr)
        return false;

    MPT_SCHEME_ROW_DATA rows[200];
    // The scheme is built in a local block and reaches the target in one copy at the end; rows
    // 60..199 keep this fill.
    std::memset(rows, 0xFF, sizeof rows);
    const auto at = [](const FleetTable& table, int r) { return table[static_cast<std::size_t>(20 + r)]; };

    int e1 = 0;
    int e2 = 0;
    if (key->numbers[0] != 0) {
        // The last two digits are the range's last number: 2023 gives 23 - 19 = 4, the first row
        // behind the range.
        e1 = key->numbers[0] % 100 - 19;
        for (int r = 0; r < kRows; ++r) {
            rows[r].row_code = static_cast<std::uint8_t>(20 + r);
            rows[r].individual_first = at(t[0], r).first;
            rows[r].individual_count = at(t[0], r).count;
        }
    }
    if (key->numbers[1] != 0) {
        e2 = key->numbers[1] % 100 - 19;
        for (int r = 0; r < kRows; ++r) {
            rows[r].row_code = static_cast<std::uint8_t>(20 + r);
            rows[r].group_first = at(t[1], r).first;
            rows[r].group_count = at(t[1], r).count;
        }
    }
    int end = e1;
    if (e1 < e2) {
        // These rows have groups but no individuals. With e1 = 3 and e2 = 4, row 3 gets an empty
        // individual block at 1611, behind row 2's groups 1511..1610.
        for (int r = e1; r < e2 && r < kRows; ++r) {
            const int f = r > 0 ? rows[r - 1].group_first + rows[r - 1].group_count : 1;
            rows[r].individual_first = static_cast<std::uint16_t>(f);
            rows[r].individual_count = 0;
        }
        end = e2;
    } else if (e2 < e1) {
        for (int r = e2; r < e1 && r < kRows; ++r) {
            rows[r].group_first = static_cast<std::uint16_t>(rows[r].individual_first + rows[r].individual_count);
            rows[r].group_count = 0;
        }
        end = e1;
    }

    const struct
    {
        std::uint16_t range;
        const FleetTable* individual;
        const FleetTable* group;
    } sizes[] = {{key->numbers[2], &t[2], &t[3]}, {key->numbers[3], &t[4], &t[5]}, {key->numbers[4], &t[6], &t[7]}};
    for (const auto& size : sizes) {
        if (size.range == 0)
            continue;
        // The hundreds give the first number, so 2439 starts at row 4. A single number such as 24
        // has no hundreds and is its own start; end then becomes 5.
        const int s = (size.range / 100 != 0 ? size.range / 100 : size.range % 100) - 20;
        // Sizes can meet at one ident without meeting at one row: four medium rows use 1620
        // idents, but the small fleet starting at 1621 is row 6, so rows 4 and 5 continue at 1621.
        for (int r = end < 0 ? 0 : end; r < s && r < kRows; ++r)
            Continue(rows, r);
        for (int r = s < 0 ? 0 : s; r < kRows; ++r) {
            rows[r].row_code = static_cast<std::uint8_t>(20 + r);
            rows[r].individual_first = at(*size.individual, r).first;
            rows[r].individual_count = at(*size.individual, r).count;
            rows[r].group_first = at(*size.group, r).first;
            rows[r].group_count = at(*size.group, r).count;
        }
        end = size.range % 100 - 19;
    }
    std::memcpy(target, rows, sizeof rows);
    return true;
}

} // namespace MptZepSchemeRules
