#include "pages/repeater/RepeaterToneRules.h"

namespace RepeaterToneRules {

namespace {

bool IsDecimalMark(QChar c, QChar decimal)
{
    return c == decimal || c == QLatin1Char('.');
}

// The tenths of a frequency text, the fraction below tenths dropped; the
// text is read as far as it reads.
int TenthsOf(const QString& text, QChar decimal)
{
    long long whole = 0;
    int tenths = 0;
    bool fraction = false;
    bool tenthRead = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            if (!fraction) {
                whole = whole * 10 + c.digitValue();
                if (whole > 100000)
                    whole = 100000;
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
    return static_cast<int>(whole * 10 + tenths);
}

QString FrequencyText(int tenths, QChar decimal)
{
    return QString::number(tenths / 10) + decimal + QString::number(tenths % 10);
}

std::uint32_t OctalOf(const QString& text)
{
    std::uint32_t value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('7'))
            break;
        value = value * 8 + static_cast<std::uint32_t>(c.digitValue());
        if (value > 0xFFFFFF)
            break;
    }
    return value;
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
    if (group.enable == 0)
        return cells;
    for (int i = 0; i < kTones; ++i) {
        TONE_CELLS& c = cells[static_cast<std::size_t>(i)];
        switch (group.type[i]) {
        case kTypeCtcss:
            c.type = texts.ctcss;
            c.frequency = FrequencyText(static_cast<int>(group.value[i]), decimal);
            break;
        case kTypeCdcss:
        case kTypeInvertedCdcss:
            c.type = group.type[i] == kTypeCdcss ? texts.cdcss : texts.invertedCdcss;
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
    r.invalid = keep < text.size();
    const int tenths = TenthsOf(text.left(keep), decimal);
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
    r.text.remove(QLatin1Char('8'));
    r.text.remove(QLatin1Char('9'));
    return r;
}

int PageFirstOfGroup(int n)
{
    if (n < 1 || n > kGroups)
        return -1;
    return ((n - 1) / 8) * 8;
}

} // namespace RepeaterToneRules
