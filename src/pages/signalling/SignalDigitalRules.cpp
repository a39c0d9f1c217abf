/*
 * Decides what the digital signalling page shows, which PDT numbers it accepts and how its check
 * boxes depend on each other. The three functions work from their arguments alone and keep no
 * state, so they can be called in any order.
 */
#include "pages/signalling/SignalDigitalRules.h"

#include "model/ModelCapabilities.h"

namespace SignalDigitalRules {

LAYOUT LayoutFor(const MODEL_CAPS_DATA& caps, int subType)
{
    // Sub-type 16 with pdtProtocol set gets the protocol list but no vocoder; 18 and 20 add the
    // vocoder and lose GLONASS.
    const bool pdtSubType = subType == 18 || subType == 20;
    LAYOUT l;
    l.protocolList = subType > 15 && caps.pdtProtocol;
    l.choice1Item3 = !caps.digitalChoice1NoItem3 && !pdtSubType;
    l.option1Box = !caps.digitalOption1Hidden;
    l.vocoder = pdtSubType;
    l.killDecodeNumber = caps.killDecodeSourceNumber;
    l.retryFromGeneral = subType > 15 && caps.signallingRetryInGeneral;
    l.glonass = !pdtSubType;
    return l;
}

bool IsPdtNumberAccepted(std::u16string_view text, int dialMode)
{
    if (text.size() != 8)
        return false;
    for (char16_t c : text)
        if (c < u'0' || c > u'9')
            return false;
    auto digits = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i)
            v = v * 10 + (text[i] - u'0');
        return v;
    };
    const int prefix = digits(0, 3);
    const int fleet = digits(3, 2);
    const int number = digits(5, 3);
    if (dialMode == kRegionalDialMode) {
        if (prefix < 570 || prefix > 581)
            return false;
        if (fleet <= 29)
            return true;
        // Fleet 30 is split: 57030019 passes and 57030020 fails.
        if (fleet == 30)
            return number <= 19;
        return fleet == 90 || fleet == 95 || fleet == 97 || fleet == 98 || fleet == 99;
    }
    if (prefix < 328 || prefix > 806 || fleet > 89)
        return false;
    // The upper limit drops above fleet 41: 32841550 passes, while 32842550 fails because 550
    // exceeds 549.
    return fleet <= 41 ? number >= 200 && number <= 899 : number >= 200 && number <= 549;
}

ENABLING EnablingFor(bool option4Checked, bool option5Checked, bool killDecodeChecked)
{
    ENABLING e;
    e.option5Checked = option4Checked || option5Checked;
    e.option5Enabled = !option4Checked;
    e.killDecodeRows = killDecodeChecked;
    return e;
}

} // namespace SignalDigitalRules
