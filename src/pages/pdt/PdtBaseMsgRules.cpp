/*
 * Reads and writes the quick text and status records of the trunking base settings and checks what
 * the user enters for them. Quick texts lie in one of two tables with different entry sizes; the
 * caller picks the layout once and must pass the same longLayout with the table it belongs to,
 * since every offset is computed from it. Status records are stored through their struct fields.
 * Entries and records are numbered from 1, and a cleared one is filled with 0xFF.
 */
#include "pages/pdt/PdtBaseMsgRules.h"

#include "common/BaseUtil.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/Settings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace PdtBaseMsgRules {

namespace {
// An entry is a PDT_QUICK_TEXT_DATA (or _LONG_DATA) record as memory holds
// it: the text units (char16_t, the host's own order) and right after them
// the number byte.
static_assert(offsetof(PDT_QUICK_TEXT_DATA, text) == 0);
// NumberByte computes the number's place from the text length alone, so padding or a new field
// between the two would make it hit the wrong byte.
static_assert(offsetof(PDT_QUICK_TEXT_DATA, entry_number) == sizeof(PDT_QUICK_TEXT_DATA::text));
static_assert(offsetof(PDT_QUICK_TEXT_LONG_DATA, text) == 0);
static_assert(offsetof(PDT_QUICK_TEXT_LONG_DATA, entry_number) == sizeof(PDT_QUICK_TEXT_LONG_DATA::text));

int NumberByte(const QUICK_TEXT_LAYOUT& layout) { return layout.textUnits * 2; }

// Copied bytewise because the table is a plain byte array that promises no alignment for char16_t.
void SetUnitAt(std::uint8_t* entry, int i, char16_t unit) { std::memcpy(entry + 2 * i, &unit, sizeof unit); }

std::uint8_t* Entry(std::uint8_t* table, const QUICK_TEXT_LAYOUT& layout, int n)
{
    return table + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(layout.entryBytes);
}

// A text cut to at most units UTF-16 units, never inside a surrogate pair.
QString CutUnits(const QString& text, int units)
{
    if (text.size() <= units)
        return text;
    int n = units;
    // If the last unit kept is the first half of a pair, it goes too: a limit of 20 with a high
    // surrogate at index 19 leaves 19 units.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}
} // namespace

bool LongQuickTextLayout() { return CSettings::FileExists(AppFilePath(kLongQuickTextMarker)); }

QUICK_TEXT_LAYOUT QuickTextLayout(bool longLayout)
{
    if (longLayout)
        return {static_cast<int>(sizeof(PDT_QUICK_TEXT_LONG_DATA)), 92, 92};
    return {static_cast<int>(sizeof(PDT_QUICK_TEXT_DATA)), 70, 23};
}

std::uint8_t* QuickTextTable(PDT_BASE_SETTINGS_DATA& base, bool longLayout)
{
    return longLayout ? base.quick_texts_long : base.quick_texts;
}

const std::uint8_t* QuickTextTable(const PDT_BASE_SETTINGS_DATA& base, bool longLayout)
{
    return longLayout ? base.quick_texts_long : base.quick_texts;
}

std::size_t QuickTextTableBytes(bool longLayout)
{
    return longLayout ? sizeof(PDT_BASE_SETTINGS_DATA::quick_texts_long) : sizeof(PDT_BASE_SETTINGS_DATA::quick_texts);
}

QString ReadQuickText(const std::uint8_t* table, bool longLayout, int n)
{
    if (n < 1 || n > kQuickTexts)
        return {};
    const QUICK_TEXT_LAYOUT layout = QuickTextLayout(longLayout);
    const std::uint8_t* e = table + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(layout.entryBytes);
    // 0xFF in the number byte alone marks a free entry; its text is then not looked at. Any other
    // value is accepted, even if it differs from n.
    if (e[NumberByte(layout)] == 0xFF)
        return {};
    return QString::fromStdU16String(CBaseUtil::WideFieldToString(e, 2 * layout.textUnits));
}

void WriteQuickText(std::uint8_t* table, bool longLayout, int n, const QString& text)
{
    if (n < 1 || n > kQuickTexts)
        return;
    const QUICK_TEXT_LAYOUT layout = QuickTextLayout(longLayout);
    std::uint8_t* e = Entry(table, layout, n);
    // An empty text frees the entry: the fill also sets the number byte to 0xFF, which
    // ReadQuickText takes as unused.
    if (text.isEmpty()) {
        std::memset(e, 0xFF, static_cast<std::size_t>(layout.entryBytes));
        return;
    }
    const QString cut = CutUnits(text, layout.textUnits);
    int i = 0;
    for (; i < cut.size(); ++i)
        SetUnitAt(e, i, cut.at(i).unicode());
    // A text that fills the field gets no closing zero, as that would land on the number byte.
    // After a shorter one, the units behind the zero keep their old content.
    if (i < layout.textUnits)
        SetUnitAt(e, i, 0);
    e[NumberByte(layout)] = static_cast<std::uint8_t>(n);
}

std::vector<QString> QuickTexts(const PDT_BASE_SETTINGS_DATA& base, bool longLayout)
{
    std::vector<QString> texts;
    const std::uint8_t* table = QuickTextTable(base, longLayout);
    for (int n = 1; n <= kQuickTexts; ++n)
        texts.push_back(ReadQuickText(table, longLayout, n));
    return texts;
}

// True means the edit must be refused, because it would leave no row with a text. editedRow counts
// from 1. With rows "A" and "B", emptying row 1 is allowed; with "A" and an empty row it is not.
bool RefusesEmptying(const std::vector<QString>& rowTexts, int editedRow, const QString& text)
{
    if (!text.isEmpty())
        return false;
    for (int r = 1; r <= static_cast<int>(rowTexts.size()); ++r)
        if (r != editedRow && !rowTexts[static_cast<std::size_t>(r - 1)].isEmpty())
            return false;
    return true;
}

STATUS_RANGE StatusNumberRange(bool tierThree) { return tierThree ? STATUS_RANGE{2, 96} : STATUS_RANGE{32, 126}; }

bool IsStatusRecordUsed(const PDT_STATUS_MSG_DATA& r) { return r.entry_number >= 1 && r.entry_number <= kStatusRecords; }

QString StatusText(const PDT_STATUS_MSG_DATA& r)
{
    return QStringView(fixed_text::View(r.text, fixed_text::End::ZeroOrFree)).toString();
}

// The fill first resets the whole record; StoreStatusFields alone leaves bytes outside its three
// fields as they were.
void WriteStatusRecord(PDT_STATUS_MSG_DATA& r, int k, int statusNumber, const QString& text)
{
    std::memset(&r, 0xFF, sizeof r);
    StoreStatusFields(r, k, statusNumber, text);
}

void StoreStatusFields(PDT_STATUS_MSG_DATA& r, int k, int statusNumber, const QString& text)
{
    r.entry_number = static_cast<std::uint8_t>(k);
    r.status_code = static_cast<std::uint8_t>(statusNumber);
    fixed_text::Write(r.text, CutUnits(text, kStatusTextChars).toStdU16String(), fixed_text::Pad::MarkThenFree);
}

// Tier III numbers start at 2, so record 1 gets " 2" there and " 1" otherwise.
QString NewStatusText(const QString& base, int k, bool tierThree)
{
    return CutUnits(base + QStringLiteral(" %1").arg(tierThree ? k + 1 : k), kStatusTextChars);
}

// Takes the lowest number not in use: with 32, 33 and 35 taken outside Tier III it gives 34. The
// result is -1 when the whole range is taken.
int NextFreeNumber(const std::vector<int>& otherNumbers, bool tierThree)
{
    const STATUS_RANGE range = StatusNumberRange(tierThree);
    for (int n = range.low; n <= range.high; ++n)
        if (std::find(otherNumbers.begin(), otherNumbers.end(), n) == otherNumbers.end())
            return n;
    return -1;
}

// otherNumbers must leave out the number of the record being edited, or keeping it unchanged would
// count as Used.
STATUS_CHECK CheckStatusNumber(const QString& text, const std::vector<int>& otherNumbers, bool tierThree)
{
    STATUS_CHECK check;
    if (text.isEmpty()) {
        check.result = STATUS_CHECK::Result::Empty;
        return check;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    const STATUS_RANGE range = StatusNumberRange(tierThree);
    // Text that is no number, or too large for an int, clears ok and so is reported as out of
    // range too.
    if (!ok || value < range.low || value > range.high) {
        check.result = STATUS_CHECK::Result::OutOfRange;
        return check;
    }
    if (std::find(otherNumbers.begin(), otherNumbers.end(), value) != otherNumbers.end()) {
        check.result = STATUS_CHECK::Result::Used;
        // With Used, number carries a free number to propose instead of the one entered, or -1 if
        // there is none.
        check.number = NextFreeNumber(otherNumbers, tierThree);
        return check;
    }
    check.number = value;
    return check;
}

} // namespace PdtBaseMsgRules
