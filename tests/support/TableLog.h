#pragma once
// Records, in order, the tables of every model-change notification that
// reaches a watcher of `tables` (every table by default) while it lives:
// what the pages showing those tables are told.
#include "model/ModelChanges.h"

#include <algorithm>
#include <vector>

class TableLog
{
public:
    static TableSet AllTables()
    {
        TableSet all;
        for (unsigned t = 0; t < static_cast<unsigned>(ModelTable::Count); ++t)
            all.Add(static_cast<ModelTable>(t));
        return all;
    }
    explicit TableLog(TableSet tables = AllTables())
        : m_watch(CModelChanges::Instance().Subscribe(this, tables, [this](TableSet t) { notes.push_back(t); }))
    {
    }
    // Every table notified so far.
    TableSet Union() const
    {
        TableSet all;
        for (TableSet t : notes)
            all |= t;
        return all;
    }
    // Whether a notification named the table.
    bool Saw(ModelTable t) const
    {
        return std::any_of(notes.begin(), notes.end(), [t](TableSet s) { return s.Has(t); });
    }
    std::vector<TableSet> notes;

private:
    CModelChanges::Watch m_watch;
};
