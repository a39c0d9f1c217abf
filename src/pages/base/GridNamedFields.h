#pragma once
// The grid columns that name a record's value from a list of names (a power
// level, a call type): a grid page says, for each such column of a grid, the
// names by value and which value a row's record holds. A cell of the column
// shows the name of its record's value; a value the names lack shows as the
// kept entry "<value> (not offered here)" (KeptEntry.h) and stays as stored
// until the cell is edited. The page draws its cell texts with NamedFieldText;
// the page checks read the columns to compare every cell with its record.
//
// A column whose cells edit a declared field (model/FieldFacts.h) says so
// (DeclaredGridField): its names are the declaration's entries (a column of
// numbers has none and shows the value in the declaration's unit), and the
// generic edit test types each end of the field's range into every row's
// cell. A grid page lists every column whose cells open an editor.
#include "model/FieldFacts.h"
#include "pages/base/KeptEntry.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class CMSHFlexGrid;

struct GRID_NAMED_FIELD
{
    int col = 0;
    // names[i] names the value values[i]; with values empty, the value i.
    QStringList names;
    std::vector<std::int64_t> values;
    // The value the record of a grid row holds; none for a row whose cell
    // shows no such value (a placeholder row, a railway row's own text).
    std::function<std::optional<std::int64_t>(int row)> valueOfRow;
    // For a column of texts (a declared text field) in place of valueOfRow:
    // the text the record of a grid row holds; none for a row showing none.
    std::function<std::optional<QString>(int row)> textOfRow;
    // The declared field the column's cells edit; null for a column that
    // only names a value.
    const FIELD_FACTS* declared = nullptr;
    // Each row's value differs from every other row's (the page refuses a
    // value another row holds): the edit test gives each row its own.
    bool distinct = false;
    // The text of a value the names lack, where the page names it more
    // closely than by its number (a channel the list does not offer, by its
    // name); unset: the kept entry of the number.
    std::function<QString(std::int64_t)> keptText;
};

// The text a cell shows for a value: its name, or the kept entry of a value
// the names lack.
inline QString NamedFieldText(const QStringList& names, const std::vector<std::int64_t>& values, std::int64_t value)
{
    if (values.empty())
        return value >= 0 && value < names.size() ? names[static_cast<qsizetype>(value)]
                                                  : KeptEntryText(QString::number(value));
    const auto at = std::find(values.begin(), values.end(), value);
    const auto index = static_cast<qsizetype>(at - values.begin());
    return at != values.end() && index < names.size() ? names[index] : KeptEntryText(QString::number(value));
}

inline QString NamedFieldText(const GRID_NAMED_FIELD& field, std::int64_t value)
{
    const bool named = field.values.empty()
                           ? value >= 0 && value < field.names.size()
                           : std::find(field.values.begin(), field.values.end(), value) != field.values.end();
    if (!named && field.keptText)
        return field.keptText(value);
    return NamedFieldText(field.names, field.values, value);
}

// A column naming a number member of the record a row shows; recordOfRow
// answers the row's record, or null for a row that shows none.
template <typename Record, typename Field, typename RecordOfRow>
GRID_NAMED_FIELD NamedRecordField(int col, QStringList names, RecordOfRow recordOfRow, Field Record::*member)
{
    GRID_NAMED_FIELD f;
    f.col = col;
    f.names = std::move(names);
    f.valueOfRow = [recordOfRow, member](int row) -> std::optional<std::int64_t> {
        const Record* record = recordOfRow(row);
        return record != nullptr ? std::optional<std::int64_t>(record->*member) : std::nullopt;
    };
    return f;
}

// The texts of a declaration's entries (language texts or literals), in order.
QStringList DeclaredEntryTexts(const FIELD_FACTS& facts);
// The text a cell of a column of numbers shows for a value, in the
// declaration's unit.
QString DeclaredNumberText(const FIELD_FACTS& facts, std::int64_t value);

// The text a text field holds: up to its first 0 (or a never written
// 0xFF / 0xFFFF).
QString DeclaredFieldText(const char16_t* field, std::size_t units);
QString DeclaredFieldText(const char* field, std::size_t units);

// A column editing the declared member of the record a row shows
// (recordOfRow: the row's record, null for a row showing none): a list's
// names and values are the declaration's entries; a column of numbers has
// none; a column of texts (a char16_t or char array) answers textOfRow, and
// its editor takes the declaration's length (and characters).
template <auto Member, typename RecordOfRow>
GRID_NAMED_FIELD DeclaredGridField(int col, RecordOfRow recordOfRow)
{
    using Record = typename field_facts::MEMBER_OF<decltype(Member)>::Record;
    using T = typename field_facts::MEMBER_OF<decltype(Member)>::Type;
    GRID_NAMED_FIELD f;
    f.col = col;
    f.declared = &FieldFacts<Member>();
    if constexpr (std::is_array_v<T>) {
        static_assert(field_facts::kDeclared<Member>->length > 0
                          && field_facts::kDeclared<Member>->length <= static_cast<int>(std::extent_v<T>),
                      "a text column's field declares a length its array holds");
        f.textOfRow = [recordOfRow](int row) -> std::optional<QString> {
            const Record* record = recordOfRow(row);
            return record != nullptr ? std::optional<QString>(DeclaredFieldText((*record).*Member, std::extent_v<T>))
                                     : std::nullopt;
        };
    } else {
        const FIELD_FACTS now = field_facts::Now(*f.declared);
        f.names = DeclaredEntryTexts(now);
        for (const FIELD_ENTRY& e : now.entries)
            f.values.push_back(e.value);
        f.valueOfRow = [recordOfRow](int row) -> std::optional<std::int64_t> {
            const Record* record = recordOfRow(row);
            return record != nullptr ? std::optional<std::int64_t>((*record).*Member) : std::nullopt;
        };
    }
    return f;
}

class IGridNamedFields
{
public:
    virtual ~IGridNamedFields() = default;
    // The columns of one of the page's grids that name a value.
    virtual std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const = 0;
};
