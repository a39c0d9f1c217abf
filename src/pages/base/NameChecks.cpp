/*
 * Decides whether a name can be accepted and composes the message for a refusal. Single names go
 * through CheckName or CheckRecordNameEmpty, and whole tables through FindDuplicateNames. The
 * message functions join language texts with row or record numbers, and ReportNameCheck shows the
 * result. No state is kept between calls; what counts as in use comes from the caller's callbacks.
 */
#include "pages/base/NameChecks.h"

#include <string>
#include <vector>

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/UiHelpers.h"

namespace {

std::u16string NumberText(int n)
{
    // The blanks separate the number from the language texts joined on either side, so 5 becomes "
    // 5 ".
    const std::string digits = " " + std::to_string(n) + " ";
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

NameCheck CheckName(std::u16string_view name, const std::function<bool(std::u16string_view)>& isUsedElsewhere)
{
    if (name.empty())
        return NameCheck::Empty;
    // Calling an empty std::function throws, so without a callback the duplicate check is skipped.
    if (isUsedElsewhere && isUsedElsewhere(name))
        return NameCheck::Duplicate;
    return NameCheck::Ok;
}

std::u16string NameCheckMessage(NameCheck result)
{
    switch (result) {
    case NameCheck::Empty:
        return CLangText::GetLangString(TextId::NameEmpty);
    case NameCheck::Duplicate:
        return CLangText::GetLangString(TextId::NameAlreadyUsed);
    case NameCheck::Ok:
        break;
    }
    return {};
}

std::u16string DuplicateRowMessage(int row)
{
    return CLangText::GetLangString(TextId::GridRowWord) + NumberText(row)
           + CLangText::GetLangString(TextId::NameAlreadyUsed);
}

std::u16string DuplicateRowsMessage(int otherRow, int row)
{
    const std::u16string rowWord = CLangText::GetLangString(TextId::GridRowWord);
    const std::u16string tail = CLangText::GetLangString(TextId::NamesDuplicateRows);
    if (otherRow > 0)
        return NumberText(otherRow) + rowWord + CLangText::GetLangString(TextId::GridAndWord) + NumberText(row)
               + rowWord + tail;
    return rowWord + NumberText(row) + tail;
}

NameCheck CheckRecordNameEmpty(std::u16string_view name, BlankNames blanks)
{
    if (blanks == BlankNames::Trimmed) {
        const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; };
        // Only the view shrinks; the caller's text keeps its blanks.
        while (!name.empty() && blank(name.front()))
            name.remove_prefix(1);
        while (!name.empty() && blank(name.back()))
            name.remove_suffix(1);
    }
    return name.empty() ? NameCheck::Empty : NameCheck::Ok;
}

DuplicateNamePair FindDuplicateNames(int count, const std::function<bool(int)>& inUse,
                                     const std::function<std::u16string(int)>& nameOf)
{
    // Names are read once per record in use, not once per comparison, and used maps each position
    // back to its table index. With records 0, 2 and 5 in use, named A, B and B, the match at
    // positions 1 and 2 answers 2 and 5.
    std::vector<int> used;
    std::vector<std::u16string> names;
    for (int i = 0; i < count; ++i) {
        if (!inUse(i))
            continue;
        used.push_back(i);
        names.push_back(nameOf(i));
    }
    for (std::size_t a = 0; a < used.size(); ++a)
        for (std::size_t b = a + 1; b < used.size(); ++b)
            if (names[a] == names[b])
                return {used[a], used[b]};
    return {};
}

std::u16string DuplicateRecordMessage(int laterNumber, int recordWordTextId)
{
    // The number opens the message, so it has a blank only after it.
    const std::string digits = std::to_string(laterNumber) + " ";
    return std::u16string(digits.begin(), digits.end()) + CLangText::GetLangString(recordWordTextId)
           + CLangText::GetLangString(TextId::NameAlreadyUsed);
}

bool ReportNameCheck(NameCheck result, std::u16string_view duplicateMessage, int emptyTextId)
{
    if (result == NameCheck::Ok)
        return true;
    // A duplicate without its own text, or an empty name with text id 0, falls through to the
    // standard message.
    if (result == NameCheck::Duplicate && !duplicateMessage.empty())
        ShowMessage(duplicateMessage);
    else if (result == NameCheck::Empty && emptyTextId != 0)
        ShowMessage(CLangText::GetLangString(emptyTextId));
    else
        ShowMessage(NameCheckMessage(result));
    return false;
}
