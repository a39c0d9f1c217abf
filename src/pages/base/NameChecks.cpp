#include "pages/base/NameChecks.h"

#include <string>

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/UiHelpers.h"

namespace {

std::u16string NumberText(int n)
{
    const std::string digits = " " + std::to_string(n) + " ";
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

NameCheck CheckName(std::u16string_view name, const std::function<bool(std::u16string_view)>& isUsedElsewhere)
{
    if (name.empty())
        return NameCheck::Empty;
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

bool ReportNameCheck(NameCheck result, std::u16string_view duplicateMessage)
{
    if (result == NameCheck::Ok)
        return true;
    if (result == NameCheck::Duplicate && !duplicateMessage.empty())
        ShowMessage(duplicateMessage);
    else
        ShowMessage(NameCheckMessage(result));
    return false;
}
