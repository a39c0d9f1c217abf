#pragma once
// CTextTable: a UTF-16 little-endian text file of TAB-separated lines read as
// a table of cells, addressed by row and column, both numbered from 1.
//
// The row number is the line number in the file (empty lines count but make
// no row); a line's cells are its non-empty pieces between TABs (runs of TABs
// count as one separator, TABs at either end make no cell). The first two
// bytes of the file (the byte order mark) are skipped whatever they hold, and
// the text after the last LF is not a line. A CR before an LF stays at the
// end of that line's last cell.
//
// The table only reads files; the writers of these files write their text
// themselves.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CTextTable
{
public:
    using Row = std::map<std::int32_t, std::u16string>;

    CTextTable();
    ~CTextTable();

    // Reads the file at path (UTF-16). When the file cannot be opened: false
    // and the table is left as it is. Otherwise the rows are replaced; a text
    // without any LF gives false with no rows and an empty path, else true
    // with exactly the file's rows and the path remembered.
    bool Load(std::u16string_view path);

    // The cell's text; the empty text when the row or the column is missing.
    std::u16string GetCell(std::int32_t row, std::int32_t column) const;
    // The stored cell, or null when the row or the column is missing.
    const std::u16string* FindCell(std::int32_t row, std::int32_t column) const;

    // Removes every row; the path stays.
    void Clear();

    // Appends the non-empty pieces of line between separator characters to
    // fields, in order (runs of separators count as one); returns the number
    // of texts in fields.
    static std::size_t SplitFields(std::u16string_view line, std::u16string_view separators,
                                   std::vector<std::u16string>& fields);

    const std::u16string& Path() const { return m_Path; }
    const std::map<std::int32_t, Row>& Rows() const { return m_Rows; }
    std::size_t RowCount() const { return m_Rows.size(); }

private:
    std::u16string m_Path;
    std::map<std::int32_t, Row> m_Rows;
};
