#pragma once
// CShownRows: what each row of a grid page showed when the page filled it or
// last wrote it, kept by record number. A page writes a record only when its
// row shows something else now, so a visit, or an edit of another row, keeps
// the bytes of a record as stored (values the cells cannot show among them).
// A damaged file may give two rows the same number: both are kept, and a row
// showing either counts as unchanged.
#include "common/controls/MSHFlexGrid.h"

#include <QString>
#include <QStringList>

#include <map>

class CShownRows
{
public:
    // The texts of a row, the row-number column 0 left out (it changes when
    // rows are inserted or removed).
    static QStringList Texts(const CMSHFlexGrid* grid, int row)
    {
        QStringList texts;
        for (int c = 1; c < grid->Cols(); ++c)
            texts.push_back(grid->TextMatrix(row, c));
        return texts;
    }

    void Clear() { m_Rows.clear(); }
    void Forget(int record) { m_Rows.erase(record); }
    // A row as filled (another row of the same number stays remembered).
    void Add(int record, const CMSHFlexGrid* grid, int row) { m_Rows[record].push_back(Texts(grid, row)); }
    // A row as written: it replaces what was remembered for the number.
    void Remember(int record, const CMSHFlexGrid* grid, int row) { m_Rows[record] = {Texts(grid, row)}; }
    // True when the row shows none of the texts remembered for the number, or
    // nothing was remembered.
    bool Changed(int record, const CMSHFlexGrid* grid, int row) const
    {
        const auto it = m_Rows.find(record);
        return it == m_Rows.end() || !it->second.contains(Texts(grid, row));
    }

private:
    std::map<int, QList<QStringList>> m_Rows;
};
