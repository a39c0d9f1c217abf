/*
 * Reads a tab-separated file of little-endian 16-bit characters into a sparse map of rows and
 * columns, both counted from 1, and looks up cells in it. Load decodes the bytes, cuts the text at
 * line feeds and lets SplitFields cut each line; FindCell and GetCell then search the map.
 */
#include "common/TextTable.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <string>

#include "common/Globals.h"
#include "platform/FileRead.h"

CTextTable::CTextTable() = default;

CTextTable::~CTextTable() = default;

bool CTextTable::Load(std::u16string_view path)
{
    // A text table is a list of texts: a file of many megabytes is none.
    std::string bytes;
    // A failed read returns before m_Rows is touched, so the earlier table stays; a file without a
    // line feed empties it further down.
    if (PlatformReadFile(ToFsPath(path), bytes, std::size_t{64} << 20) != FileReadFault::None)
        return false;

    // The first two bytes (the byte order mark) are dropped whatever they
    // hold; an odd last byte is ignored.
    std::u16string text;
    if (bytes.size() > 2) {
        const std::size_t units = (bytes.size() - 2) / 2;
        text.resize(units);
        for (std::size_t i = 0; i < units; ++i) {
            const auto lo = static_cast<unsigned char>(bytes[2 + 2 * i]);
            const auto hi = static_cast<unsigned char>(bytes[3 + 2 * i]);
            text[i] = static_cast<char16_t>(lo | (hi << 8));
        }
    }

    m_Rows.clear();
    if (text.find(u'\n') == std::u16string::npos) {
        m_Path.clear();
        return false;
    }

    std::int32_t lineNumber = 1;
    std::size_t start = 0;
    std::vector<std::u16string> fields;
    // Only a line feed ends a line, so text after the last one is not stored.
    for (std::size_t end = text.find(u'\n'); end != std::u16string::npos;
         start = end + 1, end = text.find(u'\n', start)) {
        const std::u16string_view line(text.data() + start, end - start);
        if (!line.empty()) {
            fields.clear();
            // A run of tabs counts as one separator: "a", two tabs and "b" fill columns 1 and 2.
            SplitFields(line, u"\t", fields);
            if (!fields.empty()) {
                Row& row = m_Rows[lineNumber];
                std::int32_t column = 1;
                for (std::u16string& field : fields)
                    row.emplace(column++, std::move(field));
            }
        }
        if (lineNumber == std::numeric_limits<std::int32_t>::max())
            break;
        // Empty lines count too, so row numbers match the file's lines.
        ++lineNumber;
    }
    m_Path.assign(path);
    return true;
}

// The pointer leads into m_Rows and holds until Load or Clear empties the map; null means no such
// cell.
const std::u16string* CTextTable::FindCell(std::int32_t row, std::int32_t column) const
{
    const auto r = m_Rows.find(row);
    if (r == m_Rows.end())
        return nullptr;
    const auto c = r->second.find(column);
    return c == r->second.end() ? nullptr : &c->second;
}

std::u16string CTextTable::GetCell(std::int32_t row, std::int32_t column) const
{
    const std::u16string* cell = FindCell(row, column);
    return cell != nullptr ? *cell : std::u16string();
}

void CTextTable::Clear()
{
    m_Rows.clear();
}

// Appends to fields without clearing it, so the returned count includes entries already there.
std::size_t CTextTable::SplitFields(std::u16string_view line, std::u16string_view separators,
                                    std::vector<std::u16string>& fields)
{
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t begin = line.find_first_not_of(separators, pos);
        if (begin == std::u16string_view::npos)
            break;
        std::size_t end = line.find_first_of(separators, begin);
        if (end == std::u16string_view::npos)
            end = line.size();
        fields.emplace_back(line.substr(begin, end - begin));
        pos = end;
    }
    return fields.size();
}
