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

// How a record page counts blanks in a name: zones trim them (a name of
// blanks is empty), scan and roam lists count them as text.
enum class BlankNames
{
    Trimmed,
    CountAsText,
};

// Empty for an empty name (after trimming blanks at both ends with
// BlankNames::Trimmed); otherwise Ok. The duplicate search of the record pages
// runs over the whole table afterwards (FindDuplicateNames).
NameCheck CheckRecordNameEmpty(std::u16string_view name, BlankNames blanks);

// The first pair of records in use with equal names (exact text, letter case
// counts): records are walked in table order, each compared with every later
// one. first and later are 0-based record indexes; -1 when no pair exists.
struct DuplicateNamePair
{
    int first = -1;
    int later = -1;
    bool Found() const { return later >= 0; }
};
DuplicateNamePair FindDuplicateNames(int count, const std::function<bool(int)>& inUse,
                                     const std::function<std::u16string(int)>& nameOf);

// The duplicate message of a record page: the later record's number "%d ",
// the record word (text 90021 for zones and roam lists, 90020 for scan
// lists), text 80020.
std::u16string DuplicateRecordMessage(int laterNumber, int recordWordTextId);

// Shows the message of a refused name (nothing for Ok) and answers whether
// the name passed. The empty-name text is the page's choice (80029 unless
// told otherwise); a duplicate shows duplicateMessage when given.
bool ReportNameCheck(NameCheck result, std::u16string_view duplicateMessage = {}, int emptyTextId = 0);
