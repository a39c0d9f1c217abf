#pragma once
// What a page shows is what it stores. A page whose own rules, run after
// loading, leave a control showing something other than its field holds (a
// list that selects its first entry for a value it lacks, a row its rules
// clear) repairs the record by them: those rows are marked changed, so that
// every store, a visit's included, writes what the page shows. A row that
// would store the bytes its field already holds stays as it was, so a visit
// after a store writes nothing.
#include "pages/base/PageForm.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace FormRepair {

// Marks changed each of the rows ids whose control would store something
// other than what record holds; the rows changed before stay changed.
template <typename R>
void MarkRowsShowingOtherwise(CPageFormBase& form, const R& record, const std::vector<int>& ids)
{
    static_assert(std::is_trivially_copyable_v<R>, "a record of plain bytes");
    std::vector<int> changed;
    for (const FORM_FIELD_DATA& row : form.Rows())
        if (form.IsRowChanged(row.id))
            changed.push_back(row.id);
    for (int id : ids) {
        R copy = record;
        form.MarkRowChanged(id);
        form.StoreRowTo(id, &copy);
        if (std::memcmp(&copy, &record, sizeof(R)) != 0)
            changed.push_back(id);
    }
    // Only the rows found above stay marked.
    form.MarkAllLoaded();
    for (int id : changed)
        form.MarkRowChanged(id);
}

// The ids of every row of the form.
inline std::vector<int> AllRows(const CPageFormBase& form)
{
    std::vector<int> ids;
    for (const FORM_FIELD_DATA& row : form.Rows())
        ids.push_back(row.id);
    return ids;
}

} // namespace FormRepair
