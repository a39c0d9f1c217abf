/*
 * Reads, limits and steps numbers for settings boxes, with the bounds passed in by the caller and
 * no state kept.
 */
#include "pages/repeater/RepeaterFieldRules.h"

namespace RepeaterFields {

UNSIGNED_READ ReadUnsigned(const QString& text, std::uint64_t limit)
{
    UNSIGNED_READ r;
    const QString t = text.trimmed();
    for (QChar c : t) {
        // Reading ends at the first other character: "12a5" gives 12, "-5" gives 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        r.value = r.value * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
        // Testing after each digit stops the growth early: with a limit of 255, "300" goes 3, 30,
        // 300 and yields 255.
        if (r.value > limit) {
            r.tooLarge = true;
            r.value = limit;
            break;
        }
    }
    return r;
}

std::uint64_t ClampValue(std::uint64_t value, std::uint64_t minimum, std::uint64_t maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

std::int64_t StepWrapped(std::int64_t value, bool up, std::int64_t step, std::int64_t minimum, std::int64_t maximum,
                         std::int64_t wrapUp, std::int64_t wrapDown)
{
    if (up) {
        const std::int64_t v = value + step;
        // The overshoot is dropped; the result is wrapUp itself.
        return v > maximum ? wrapUp : v;
    }
    const std::int64_t v = value - step;
    return v < minimum ? wrapDown : v;
}

bool DigitsOrSeparator(const QString& text, QChar decimal)
{
    for (QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != decimal)
            return false;
    return true;
}

} // namespace RepeaterFields
