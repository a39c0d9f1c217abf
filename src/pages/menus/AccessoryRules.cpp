/*
 * Works out which function codes a connector pin offers and turns the count box's text into its
 * stored byte. The pin lists start from the field's declared entries and lose the codes a pin
 * lacks, so the declared order is kept. The any-pin check runs over those same lists.
 */
#include "pages/menus/AccessoryRules.h"

#include "model/SmallSettingsFields.h"

#include <algorithm>
#include <initializer_list>

namespace Accessory {

std::vector<int> PinFunctionCodes(int pin, bool telemetry)
{
    std::vector<int> removed;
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
    for (const FIELD_ENTRY& e : FieldFacts<&ACCESSORY_PIN_DATA::pin_function>().entries)
        if (std::find(removed.begin(), removed.end(), e.value) == removed.end())
            codes.push_back(static_cast<int>(e.value));
    return codes;
}

bool IsPinFunction(int code)
{
    for (int pin : kPins) {
        // Telemetry is passed as true so that 24 to 28 count. Codes 1 and 2 can come only from pin
        // 26, and 129 from any pin but 26.
        const std::vector<int> codes = PinFunctionCodes(pin, true);
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            return true;
    }
    return false;
}

std::uint8_t CountFromText(std::u16string_view text, std::u16string_view unlimitedText)
{
    if (text == u"\u221E" || (!unlimitedText.empty() && text == unlimitedText))
        return 0;
    const std::int64_t most = FieldFacts<&ACCESSORY_DATA::accessory_value_c>().maximum;
    std::int64_t value = 0;
    std::size_t i = 0;
    // Testing the value before each digit keeps it from overflowing: with a maximum of 32, "3200"
    // stops at 320 and gives 0.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value <= most; ++i)
        value = value * 10 + (text[i] - u'0');
    return value >= 1 && value <= most ? static_cast<std::uint8_t>(value) : 0;
}

} // namespace Accessory
