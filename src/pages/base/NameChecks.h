#pragma once
// The name checks of the record and list pages: a record's name may not be
// empty and may not equal the name of another record in use. The checks are
// free functions so that every page (grids, record tabs, editor dialogs)
// refuses names the same way and with the same messages.
#include <functional>
#include <string>
#include <string_view>

class QWidget;

enum class NameCheck
{
    Ok,
    Empty,      // message 80029
    Duplicate,  // message 80020
};

// Checks name: Empty for an empty name; Duplicate when isUsedElsewhere(name)
// answers true (the caller decides which records count: in use, other than
// the one being named); else Ok.
NameCheck CheckName(std::u16string_view name, const std::function<bool(std::u16string_view)>& isUsedElsewhere);

// The message of a refused name: text 80029 for Empty, text 80020 for
// Duplicate; empty for Ok.
std::u16string NameCheckMessage(NameCheck result);

// The duplicate message of a grid row: text 90018, the row " %d ", text 80020.
std::u16string DuplicateRowMessage(int row);

// The duplicate message naming both rows of a list: with the other row
// (1..): " %d " other row, text 90018, text 90019, " %d " row, text 90018,
// text 80022; without it (otherRow <= 0): text 90018, " %d " row, text 80022.
std::u16string DuplicateRowsMessage(int otherRow, int row);

// Shows the message of a refused name (nothing for Ok) and answers whether
// the name passed.
bool ReportNameCheck(NameCheck result, std::u16string_view duplicateMessage = {});
