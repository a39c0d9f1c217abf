/*
 * Converts the report interval between its stored code, its seconds and the edit's text, and names
 * the entries of the time zone list.
 */
#include "pages/pdt/PdtBaseGpsRules.h"

#include "common/controls/NumberEntry.h"

namespace PdtBaseGpsRules {

// The factor grows by bands, so the seconds jump at each edge: 30 gives 30, 31 gives 62, 110 gives
// 1100, 111 gives 3330. Codes from 127 up all give 10800.
int ReportIntervalSeconds(int code)
{
    if (code <= 0)
        return 0;
    if (code <= 30)
        return code;
    if (code <= 50)
        return 2 * code;
    if (code <= 80)
        return 3 * code;
    if (code <= 100)
        return 5 * code;
    if (code <= 110)
        return 10 * code;
    if (code <= 125)
        return 30 * code;
    if (code == 126)
        return 7200;
    return 10800;
}

QString FormatReportInterval(int code, const QString& offText, const QString& unitText)
{
    if (code == 0)
        return offText;
    return QString::number(ReportIntervalSeconds(code)) + unitText;
}

int ReportIntervalCode(const QString& text, const QString& offText)
{
    if (text == offText)
        return 0;
    const std::int64_t v = NumberText::LeadingInteger(text);
    if (v <= 0)
        return 0;
    // Capped before the cast so that a large 64-bit number cannot wrap.
    return v > 0xFFFF ? 0xFFFF : static_cast<int>(v);
}

QString ReportIntervalText(int code, const QString& offText)
{
    return code == 0 ? offText : QString::number(code);
}

QString TimeZoneText(int index)
{
    const int offset = index - 12;
    if (offset == 0)
        return QStringLiteral("GMT");
    return QStringLiteral("GMT%1%2").arg(offset > 0 ? QStringLiteral("+") : QStringLiteral("-")).arg(offset > 0 ? offset : -offset);
}

} // namespace PdtBaseGpsRules
