#include "tuning/TestFrequencyRules.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/UfApp.h"
#include "common/controls/NumberEntry.h"

#include <QString>

#include <charconv>
#include <string>

namespace TestFrequencyRules {

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Where the number that NumberText::LeadingDecimal reads at the start of
// text ends: blanks, a sign, digits, one decimal separator (the user's or
// ".") with digits, an exponent with digits. 0 when there is no number.
std::size_t LeadingNumberEnd(std::u16string_view text)
{
    const char16_t separator = g_UfApp.ToneDecimalSeparator();
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    for (; i < n && IsDigit(text[i]); ++i)
        digits = true;
    if (i < n && (text[i] == u'.' || text[i] == separator)) {
        std::size_t j = i + 1;
        while (j < n && IsDigit(text[j]))
            ++j;
        if (digits || j > i + 1) {
            digits = true;
            i = j;
        }
    }
    if (!digits)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            ++j;
        const std::size_t first = j;
        while (j < n && IsDigit(text[j]))
            ++j;
        if (j > first)
            i = j;
    }
    return i;
}

} // namespace

double ReadMhz(std::u16string_view text)
{
    return NumberText::LeadingDecimal(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<double> ReadTypedMhz(std::u16string_view text)
{
    // A text that does not start with a number reads as 0, as it always has.
    const std::size_t end = LeadingNumberEnd(text);
    if (end == 0)
        return 0.0;
    for (char16_t c : text.substr(end))
        if (IsDigit(c))
            return std::nullopt;
    return ReadMhz(text);
}

double ClampTyped(double mhz, double minRxMhz, double maxRxMhz)
{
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
    return QString::fromStdU16String(CLangText::GetLangString(TextId::TypedFrequencyUnreadable))
        .arg(typed.trimmed(), QString(QChar(g_UfApp.ToneDecimalSeparator())));
}

std::u16string FormatMhz(double mhz)
{
    // Written without the locale: the cell shows "." whatever the system uses.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mhz, std::chars_format::fixed, 6);
    return std::u16string(buffer, result.ptr);
}

} // namespace TestFrequencyRules
