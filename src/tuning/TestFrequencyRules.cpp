/*
 * Turns typed cell text into the six-decimal text a cell keeps. TypedCellText answers a blank with
 * zero, otherwise parses, clamps to the band and formats; a refused parse ends it before the
 * clamp.
 */
#include "tuning/TestFrequencyRules.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/UfApp.h"
#include "common/controls/NumberEntry.h"

#include <QString>

#include <charconv>
#include <string>

namespace TestFrequencyRules {

double ReadMhz(std::u16string_view text)
{
    // The size is passed because a view need not end in a null character.
    return NumberText::LeadingDecimal(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<double> ReadTypedMhz(std::u16string_view text)
{
    return NumberText::TypedDecimal(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

double ClampTyped(double mhz, double minRxMhz, double maxRxMhz)
{
    // Both tests are strict: for a band of 400 to 470, 390 stays 390, 389.9 becomes 400 and 480.1
    // becomes 470.
    if (mhz < minRxMhz - 10.0)
        return minRxMhz;
    if (mhz > maxRxMhz + 10.0)
        return maxRxMhz;
    return mhz;
}

std::optional<std::u16string> TypedCellText(std::u16string_view typed, double minRxMhz, double maxRxMhz)
{
    // A cleared cell is 0, whatever the band.
    if (typed.find_first_not_of(u" \t") == std::u16string_view::npos)
        return FormatMhz(0.0);
    const std::optional<double> mhz = ReadTypedMhz(typed);
    if (!mhz)
        return std::nullopt;
    return FormatMhz(ClampTyped(*mhz, minRxMhz, maxRxMhz));
}

QString RefusalText(const QString& typed)
{
    return NumberText::TypedDecimalRefusal(typed, TextId::TypedFrequencyUnreadable);
}

std::u16string FormatMhz(double mhz)
{
    // Written without the locale: the cell shows "." whatever the system uses.
    char buffer[400];
    // The largest double needs 309 digits before the point, so 400 characters hold any result.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mhz, std::chars_format::fixed, 6);
    return std::u16string(buffer, result.ptr);
}

} // namespace TestFrequencyRules
