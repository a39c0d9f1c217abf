#include "tuning/TestFrequencyRules.h"

#include <charconv>
#include <string>

namespace TestFrequencyRules {

double ReadMhz(std::u16string_view text)
{
    std::string narrow;
    for (char16_t c : text) {
        if (c > 0x7F)
            break;
        narrow.push_back(static_cast<char>(c));
    }
    std::size_t start = narrow.find_first_not_of(" \t");
    if (start == std::string::npos)
        return 0.0;
    if (narrow[start] == '+')
        ++start;
    double value = 0.0;
    const char* first = narrow.data() + start;
    const char* last = narrow.data() + narrow.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return 0.0;
    return value;
}

double ClampTyped(double mhz, double minRxMhz, double maxRxMhz)
{
    if (mhz < minRxMhz - 10.0)
        return minRxMhz;
    if (mhz > maxRxMhz + 10.0)
        return maxRxMhz;
    return mhz;
}

std::u16string TypedCellText(std::u16string_view typed, double minRxMhz, double maxRxMhz)
{
    // A cleared cell is 0, whatever the band.
    if (typed.find_first_not_of(u" \t") == std::u16string_view::npos)
        return FormatMhz(0.0);
    return FormatMhz(ClampTyped(ReadMhz(typed), minRxMhz, maxRxMhz));
}

std::u16string FormatMhz(double mhz)
{
    // Written without the locale: the cell shows "." whatever the system uses.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mhz, std::chars_format::fixed, 6);
    return std::u16string(buffer, result.ptr);
}

} // namespace TestFrequencyRules
