/*
 * Converts a tone group between its document record and the texts of the grid's cells, and
 * corrects what the user typed into a value cell. Frequencies are kept as whole tenths (67.0 is
 * 670) and codes as the number their octal digits spell (023 is 19). The functions keep no state:
 * the type texts and the decimal mark come from the caller, which must pass the same ones in both
 * directions.
 */
#include "pages/repeater/RepeaterToneRules.h"

#include <algorithm>
#include <cstdint>

namespace RepeaterToneRules {

namespace {

bool IsDecimalMark(QChar c, QChar decimal)
{
    // The point is accepted beside the caller's mark, so "67.0" also reads where the mark is a
    // comma.
    return c == decimal || c == QLatin1Char('.');
}

// The tenths of a frequency text, the fraction below tenths dropped; the
// text is read as far as it reads. A value above what the 32-bit field holds
// reads as the field's largest.
std::int64_t TenthsOf(const QString& text, QChar decimal)
{
    constexpr std::int64_t kLargest = 0xFFFFFFFF;
    std::int64_t whole = 0;
    int tenths = 0;
    bool fraction = false;
    bool tenthRead = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            if (!fraction) {
                // The limit is applied at each digit, so a long text cannot overflow the 64-bit
                // value. "67.09" gives whole 67 and tenths 0, hence 670; a second decimal mark
                // ends the reading.
                whole = std::min<std::int64_t>(whole * 10 + c.digitValue(), kLargest);
            } else if (!tenthRead) {
                tenths = c.digitValue();
                tenthRead = true;
            }
        } else if (!fraction && IsDecimalMark(c, decimal)) {
            fraction = true;
        } else {
            break;
        }
    }
    return std::min<std::int64_t>(whole * 10 + tenths, kLargest);
}

QString FrequencyText(std::int64_t tenths, QChar decimal)
{
    return QString::number(tenths / 10) + decimal + QString::number(tenths % 10);
}

// The number of an octal text, read as far as it reads; a value above what
// the 32-bit field holds reads as the field's largest.
std::uint32_t OctalOf(const QString& text)
{
    constexpr std::uint64_t kLargest = 0xFFFFFFFF;
    std::uint64_t value = 0;
    for (QChar c : text) {
        // An 8 or 9 ends the number as a letter does: "0279" reads as 027, which is 23.
        if (c < QLatin1Char('0') || c > QLatin1Char('7'))
            break;
        value = std::min<std::uint64_t>(value * 8 + static_cast<std::uint64_t>(c.digitValue()), kLargest);
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

int TypeOfText(const QString& text, const TONE_TYPE_TEXTS& texts)
{
    if (text.isEmpty())
        return kTypeNone;
    if (text == texts.ctcss)
        return kTypeCtcss;
    if (text == texts.cdcss)
        return kTypeCdcss;
    if (text == texts.invertedCdcss)
        return kTypeInvertedCdcss;
    return kTypeNone;
}

GROUP_CELLS CellsOfGroup(const REPEATER_CSS_GROUP_DATA& group, const TONE_TYPE_TEXTS& texts, QChar decimal)
{
    GROUP_CELLS cells{};
    // Tones still stored in a disabled group are not shown.
    if (group.enable == 0)
        return cells;
    for (int i = 0; i < kTones; ++i) {
        TONE_CELLS& c = cells[static_cast<std::size_t>(i)];
        switch (group.type[i]) {
        case kTypeCtcss:
            c.type = texts.ctcss;
            c.frequency = FrequencyText(group.value[i], decimal);
            break;
        case kTypeCdcss:
        case kTypeInvertedCdcss:
            c.type = group.type[i] == kTypeCdcss ? texts.cdcss : texts.invertedCdcss;
            // At least three octal digits with leading zeros: 19 becomes "023".
            c.code = QStringLiteral("%1").arg(group.value[i], 3, 8, QLatin1Char('0'));
            break;
        default:
            c.type = texts.none;
            break;
        }
    }
    return cells;
}

REPEATER_CSS_GROUP_DATA GroupOfCells(const GROUP_CELLS& cells, const TONE_TYPE_TEXTS& texts, QChar decimal)
{
    REPEATER_CSS_GROUP_DATA group{};
    for (int i = 0; i < kTones; ++i) {
        const TONE_CELLS& c = cells[static_cast<std::size_t>(i)];
        const int type = TypeOfText(c.type, texts);
        group.type[i] = static_cast<std::uint32_t>(type);
        if (type == kTypeCtcss)
            group.value[i] = static_cast<std::uint32_t>(TenthsOf(c.frequency, decimal));
        else if (type == kTypeCdcss || type == kTypeInvertedCdcss)
            group.value[i] = OctalOf(c.code);
        // The enable is derived: one tone with a type puts the group in use, and a group without
        // any is stored as unused.
        if (type != kTypeNone)
            group.enable = 1;
    }
    return group;
}

TONE_TEXT_CHECK CheckFrequency(const QString& text, QChar decimal)
{
    TONE_TEXT_CHECK r;
    qsizetype keep = 0;
    while (keep < text.size() && (text[keep].isDigit() || IsDecimalMark(text[keep], decimal)))
        ++keep;
    // A foreign character marks the text invalid, but the part before it is still limited to the
    // range.
    r.invalid = keep < text.size();
    const std::int64_t tenths = TenthsOf(text.left(keep), decimal);
    if (tenths > kFrequencyMax)
        r.text = FrequencyText(kFrequencyMax, decimal);
    else if (tenths < kFrequencyMin)
        r.text = FrequencyText(kFrequencyMin, decimal);
    else
        r.text = text.left(keep);
    return r;
}

TONE_TEXT_CHECK CheckCode(const QString& text, QChar decimal)
{
    TONE_TEXT_CHECK r;
    r.text = text;
    for (QChar c : text) {
        if (!c.isDigit() && c != decimal) {
            r.invalid = true;
            r.text = QStringLiteral("023");
            break;
        }
    }
    // The digits 8 and 9 are not octal and are dropped without marking the text invalid: "182"
    // becomes "12".
    r.text.remove(QLatin1Char('8'));
    r.text.remove(QLatin1Char('9'));
    return r;
}

int PageFirstOfGroup(int n)
{
    if (n < 1 || n > kGroups)
        return -1;
    // n counts from 1 and the result from 0: groups 1 to 8 give 0, 9 to 16 give 8.
    return ((n - 1) / 8) * 8;
}

} // namespace RepeaterToneRules
