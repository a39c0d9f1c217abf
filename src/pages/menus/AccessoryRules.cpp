#include "pages/menus/AccessoryRules.h"

#include "common/TextIdsMenus.h"

#include <algorithm>
#include <initializer_list>

namespace Accessory {

std::vector<int> PinFunctionCodes(int pin, bool telemetry)
{
    std::vector<int> removed = {144, 145, 147};
    auto drop = [&removed](std::initializer_list<int> codes) { removed.insert(removed.end(), codes); };
    if (pin == 17) {
        drop({1, 2, 24, 25, 26, 27, 28});
    } else if (pin == 26) {
        drop({24, 25, 26, 27, 28, 129});
    } else {
        drop({1, 2});
        if (!telemetry)
            drop({24, 25, 26, 27, 28});
    }
    std::vector<int> codes;
    for (int code : kAllCodes)
        if (std::find(removed.begin(), removed.end(), code) == removed.end())
            codes.push_back(code);
    return codes;
}

bool IsPinFunction(int code)
{
    for (int pin : kPins) {
        const std::vector<int> codes = PinFunctionCodes(pin, true);
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            return true;
    }
    return false;
}

int FunctionTextId(int code)
{
    switch (code) {
    case 0: return TextId::AccFnNone;
    case 1: return TextId::AccFn1;
    case 2: return TextId::AccFn2;
    case 8: return TextId::AccFn8;
    case 9: return TextId::AccFn9;
    case 10: return TextId::AccFn10;
    case 129: return TextId::AccFn129;
    case 144: return TextId::AccFn144;
    case 145: return TextId::AccFn145;
    case 147: return TextId::AccFn147;
    case 24: return TextId::AccFnTelemetry1;
    case 25: return TextId::AccFnTelemetry2;
    case 26: return TextId::AccFnTelemetry3;
    case 27: return TextId::AccFnTelemetry4;
    case 28: return TextId::AccFnTelemetry5;
    default: return 0;
    }
}

std::uint8_t CountFromText(std::u16string_view text, std::u16string_view unlimitedText)
{
    if (text == u"\u221E" || (!unlimitedText.empty() && text == unlimitedText))
        return 0;
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value <= 32; ++i)
        value = value * 10 + (text[i] - u'0');
    return value >= 1 && value <= 32 ? static_cast<std::uint8_t>(value) : 0;
}

} // namespace Accessory
