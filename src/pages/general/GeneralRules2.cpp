/*
 * Works in three independent groups. The string functions turn a reference table into the shown
 * list, gather replacements from opened files by reference row and write the result as tab
 * separated text. The miscellaneous functions correct the two powers, map list indexes to enabled
 * boxes and build list items from the machine data. Validate settles the password rows in place,
 * while FieldText and WriteField move text between fixed record fields and strings.
 */
#include "pages/general/GeneralRules2.h"

#include "common/BaseUtil.h"
#include "common/FixedText.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"

#include <algorithm>

namespace CharStrings {

bool IsSkippedRow(int row)
{
    return row == 20 || row == 145 || row == 146 || row == 460;
}

namespace {

// A decimal number of digits only; 0 when the text is not one (or too long
// to be a length).
int ReadLength(std::u16string_view text)
{
    // Five digits at most keep the sum below 100000, so it cannot overflow an int; 123456 reads as
    // 0, which EditorLimit turns into the default of 30.
    if (!CBaseUtil::IsNumber(text) || text.size() > 5)
        return 0;
    int n = 0;
    for (char16_t c : text)
        n = n * 10 + (c - u'0');
    return n;
}

std::u16string Decimal(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

} // namespace

std::vector<SHOWN_STRING> ShownStrings(const CTextTable& reference)
{
    std::vector<SHOWN_STRING> shown;
    // The row counter runs apart from the list size, since skipped rows add nothing: row 19 lands
    // at index 18 and row 21 at index 19. The item therefore carries its reference row. A skipped
    // row is passed before its text is read, so an empty one does not end the list.
    for (int row = 1; static_cast<int>(shown.size()) < kMaxStrings; ++row) {
        if (IsSkippedRow(row))
            continue;
        std::u16string text = CBaseUtil::Trim(reference.GetCell(row, 1));
        if (text.empty())
            break;
        shown.push_back({row, std::move(text), ReadLength(CBaseUtil::Trim(reference.GetCell(row, 2)))});
    }
    return shown;
}

int EditorLimit(int maxLength)
{
    return maxLength > 0 ? maxLength : kDefaultLength;
}

void MergeRows(ImportedRows& imported, const CTextTable& file)
{
    // The whole row is replaced, not merged cell by cell: a later file that holds the row without
    // column 2 also removes the replacement an earlier file gave.
    for (const auto& [row, cells] : file.Rows())
        imported[row] = cells;
}

std::u16string ImportedReplacement(const ImportedRows& imported, int row)
{
    const auto r = imported.find(row);
    if (r == imported.end())
        return {};
    const auto cell = r->second.find(2);
    return cell == r->second.end() ? std::u16string() : CBaseUtil::Trim(cell->second);
}

std::u16string ExportText(const std::vector<SHOWN_STRING>& strings, const std::vector<std::u16string>& replacements)
{
    std::u16string text;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::u16string reference = CBaseUtil::Trim(strings[i].text);
        // The two lists are matched by index, and a missing tail counts as blank: the text Menu
        // with no replacement and length 0 gives the cells Menu, Menu and 30.
        std::u16string replacement = i < replacements.size() ? CBaseUtil::Trim(replacements[i]) : std::u16string();
        if (replacement.empty())
            replacement = reference;
        text += reference;
        text += u'\t';
        text += replacement;
        text += u'\t';
        text += Decimal(EditorLimit(strings[i].maxLength));
        text += u'\n';
    }
    return text;
}

std::u16string WithoutBreaks(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (c != u'\t' && c != u'\r' && c != u'\n')
            out += c;
    return out;
}

} // namespace CharStrings

namespace MiscRules {

POWER RepairPower(bool mobile, bool highPowerModel, const FIELD_FACTS& high, const FIELD_FACTS& low, POWER p)
{
    // This runs on the values as given, before the repairs below: on a high power mobile, high 0
    // and low 5 first become 0 and 0, then 1 and 1. Other mobiles get this step alone.
    if (p.low > p.high)
        p.low = p.high;
    if (!mobile) {
        if (!field_facts::Holds(high, p.high))
            p.high = static_cast<int>(field_facts::FallbackOf(high));
        if (!field_facts::Holds(low, p.low))
            p.low = static_cast<int>(field_facts::FallbackOf(low));
    } else if (highPowerModel) {
        if (p.high == 0)
            p.high = 1;
        if (p.low == 0)
            p.low = 1;
    }
    return p;
}

SEND_ENABLE SendListRule(int index)
{
    if (index == 0)
        return {false, false};
    if (index == 2)
        return {true, true};
    return {true, false};
}

USER_ENABLE UserListRule(int index)
{
    switch (index) {
    case 1:
        return {.period = true, .preEmergency = false, .reportedId = true};
    case 2:
        return {.period = true, .preEmergency = true, .reportedId = false};
    default:
        return {};
    }
}

bool ShowsShortcutSwitch(const MODEL_CAPS_DATA& caps, int subType)
{
    return caps.miscShortcutSwitch == 1 || (caps.miscShortcutSwitch == 2 && subType != 18 && subType != 20);
}

bool ShowsStatusGroup(const MODEL_CAPS_DATA& caps, int subType)
{
    return caps.miscStatusGroup && subType < 16;
}

namespace {

template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    return std::u16string(fixed_text::View(field, N, fixed_text::End::ZeroOrFree));
}

} // namespace

std::vector<LIST_ITEM> ContactItems(const CMachineData& md)
{
    std::vector<LIST_ITEM> items;
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (c.entry_number >= 1 && c.entry_number <= 512)
            items.push_back({FieldText(c.name), c.entry_number});
    return items;
}

std::vector<LIST_ITEM> StatusItems(const CMachineData& md, std::u16string_view prefix)
{
    std::vector<LIST_ITEM> items;
    const int count = static_cast<int>(std::size(md.m_DmrStatusNumbers));
    for (int i = 1; i <= count; ++i) {
        // The text counts positions, not items: entries 0 and 7 give a single item, the prefix
        // followed by 2, with data 7.
        const int v = md.m_DmrStatusNumbers[i - 1];
        if (v < 1 || v > 1024)
            continue;
        std::u16string text(prefix);
        text += u' ';
        const std::string digits = std::to_string(i);
        text.append(digits.begin(), digits.end());
        items.push_back({std::move(text), v});
    }
    return items;
}

std::u16string StatusText(const CMachineData& md, int v)
{
    if (v < 1 || v > 1024)
        return {};
    return FieldText(md.m_DmrStatusMessages[v - 1].text);
}

} // namespace MiscRules

namespace PasswordRules {

int Validate(ROWS& rows)
{
    // The order decides only which message is answered: when passwords 1 and 2 both mismatch, 2 is
    // reported. kMessages is indexed by password number, not by place in this order.
    constexpr int kOrder[4] = {2, 3, 1, 4};
    constexpr int kMessages[4] = {TextId::PasswordMismatchOne, TextId::PasswordMismatchTwo,
                                  TextId::PasswordMismatchThree, TextId::PasswordMismatchFour};
    int message = 0;
    for (int number : kOrder) {
        ROW& row = rows[static_cast<std::size_t>(number - 1)];
        if (!row.checked)
            continue;
        // Tested before emptiness, so an empty password with a filled confirmation counts as a
        // mismatch. The loop goes on after one, so the other ticked rows are settled too.
        if (row.text != row.confirm) {
            row.checked = row.storedOn;
            row.text = row.stored.substr(0, kMaxChars);
            row.confirm = row.text;
            if (message == 0)
                message = kMessages[number - 1];
        } else if (row.text.empty()) {
            row.checked = false;
            row.switchedOff = true;
        }
    }
    // A password switched off keeps its text in the record (the file
    // writes no text for it, so a load reads it empty).
    return message;
}

std::u16string FieldText(const char16_t (&field)[9])
{
    // Eight of the nine units are viewed, so the last one is not read as text.
    return std::u16string(fixed_text::View(field, kMaxChars, fixed_text::End::ZeroOrFree));
}

void WriteField(char16_t (&field)[9], std::u16string_view text)
{
    fixed_text::Write(field, text, fixed_text::Pad::Zeros, kMaxChars);
}

} // namespace PasswordRules
