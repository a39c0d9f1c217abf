/*
 * Turns the text of a number box into a radio ID, optionally adds one, and stores the result in
 * the dialling and digital records. For sub types 18 and 20 the number is split into digit groups
 * with their own limits, and an invalid one is moved up until ValidateRadioId accepts it, wrapping
 * inside RadioIdWrapRange. Other sub types have just an upper bound and restart at 1, while 50 and
 * 52 are left alone. Validation and wrap range must agree for each dial mode and fleet size flag,
 * or the search may not end.
 */
#include "radiolink/RadioIdNumbering.h"

#include <string>

#include "model/Records.h"
#include "model/RecordsTrunking.h"

namespace {

constexpr std::uint32_t kLargestDigitalRadioId = 16776415;

// Digits s[from .. from+count) as a number.
std::uint32_t DigitGroup(const std::string& s, std::size_t from, std::size_t count)
{
    // Callers check the length of s first. From "200200120", 4 digits from index 3 give 2001.
    std::uint32_t value = 0;
    for (std::size_t i = from; i < from + count; ++i)
        value = value * 10 + static_cast<std::uint32_t>(s[i] - '0');
    return value;
}

bool InRange(std::uint32_t value, std::uint32_t low, std::uint32_t high)
{
    return value >= low && value <= high;
}

bool IsPdtSubType(std::uint8_t subType)
{
    return subType == 18 || subType == 20;
}

} // namespace

bool ValidateRadioId(std::uint32_t number, std::uint8_t dialMode, std::uint8_t fleetSizeFlag)
{
    const std::string text = std::to_string(number);
    if (dialMode == kDialModeMpt1343) {
        // The groups are 3+4+2 or 3+4+3 digits: 327605089 splits into 327, 6050 and 89, each at
        // its upper limit.
        const std::size_t length = fleetSizeFlag == 0 ? 9 : 10;
        if (text.size() != length)
            return false;
        const std::uint32_t a = DigitGroup(text, 0, 3);
        const std::uint32_t b = DigitGroup(text, 3, 4);
        const std::uint32_t c = DigitGroup(text, 7, length - 7);
        const bool cFits = fleetSizeFlag == 0 ? InRange(c, 20, 89) : InRange(c, 200, 899);
        return InRange(a, 200, 327) && InRange(b, 2001, 6050) && cFits;
    }
    if (text.size() != 8)
        return false;
    const std::uint32_t a = DigitGroup(text, 0, 3);
    const std::uint32_t b = DigitGroup(text, 3, 2);
    const std::uint32_t c = DigitGroup(text, 5, 3);
    if (dialMode == kDialModeRegional) {
        if (!InRange(a, 570, 581))
            return false;
        if (b <= 29)
            return true;
        // With 30 in the middle only 000 to 019 pass, so after 57030019 the next valid number is
        // 57090000.
        if (b == 30)
            return c <= 19;
        return b == 90 || b == 95 || b == 97 || b == 98 || b == 99;
    }
    if (!InRange(a, 328, 806) || !InRange(b, 20, 89))
        return false;
    // The last group ends at 549 once the middle one reaches 42, so 32842549 is valid and the next
    // valid number is 32843200.
    return b >= 42 ? InRange(c, 200, 549) : InRange(c, 200, 899);
}

RADIO_ID_RANGE_DATA RadioIdWrapRange(std::uint8_t dialMode, std::uint8_t fleetSizeFlag)
{
    if (dialMode == kDialModeMpt1343)
        return fleetSizeFlag == 0 ? RADIO_ID_RANGE_DATA{200200120u, 327605089u}
                                  : RADIO_ID_RANGE_DATA{2002001200u, 3276050899u};
    if (dialMode == kDialModeRegional)
        return {57000001u, 58199999u};
    return {32820200u, 80689549u};
}

std::uint32_t RadioIdUpperBound(std::uint8_t dialMode)
{
    if (dialMode == kDialModeDmrFlat)
        return 9999999u;
    if (dialMode == kDialModeDmrAir)
        return 16777215u;
    return kLargestDigitalRadioId;
}

std::uint32_t ParseRadioIdText(std::u16string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    // Stops at the first character that is not a digit: "123x4" gives 123, and text without
    // leading digits gives 0.
    std::uint32_t value = 0;
    for (std::size_t i = begin; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - u'0');
    return value;
}

RADIO_ID_STEP_DATA IncrementRadioIdRecords(std::u16string_view boxText, bool addOne,
                                           std::uint8_t subType, std::uint8_t fleetSizeFlag,
                                           PDT_DIAL_MODE_DATA& dialMode,
                                           DIGITAL_SIGNAL_DATA& digital)
{
    RADIO_ID_STEP_DATA step;
    if (subType == 50 || subType == 52)
        return step;

    std::uint32_t number = ParseRadioIdText(boxText);
    if (addOne)
        number += 1u;
    const std::uint32_t oldOwn = dialMode.own_number;
    const std::uint32_t oldRadioId = digital.radioId;

    if (IsPdtSubType(subType)) {
        const RADIO_ID_RANGE_DATA range = RadioIdWrapRange(dialMode.dial_mode, fleetSizeFlag);
        // Ends because range.first passes validation in every mode. A number of 0 becomes 1, falls
        // below the range and lands on range.first.
        while (!ValidateRadioId(number, dialMode.dial_mode, fleetSizeFlag)) {
            number += 1u;
            if (number < range.first || number > range.last)
                number = range.first;
        }
        dialMode.own_number = number;
        if (digital.digitalProtocol == 1) {
            digital.radioId = number;
        } else {
            // Here radioId counts on from its own stored value, not from the box, whether or not
            // addOne is set.
            std::uint32_t next = digital.radioId + 1u;
            if (next > kLargestDigitalRadioId || next == 0)
                next = 1;
            digital.radioId = next;
        }
    } else {
        // On this path own_number keeps its value, and 0 from empty text becomes 1.
        if (number > RadioIdUpperBound(dialMode.dial_mode) || number < 1)
            number = 1;
        digital.radioId = number;
    }
    step.applied = true;
    step.shown = number;
    step.changed = dialMode.own_number != oldOwn || digital.radioId != oldRadioId;
    return step;
}
