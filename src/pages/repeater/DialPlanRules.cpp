/*
 * Converts gateway addresses between dotted text and numbers through ipv4_text, adding only the
 * string type conversions.
 */
#include "pages/repeater/DialPlanRules.h"

#include "common/Ipv4Text.h"

namespace DialPlanRules {

std::optional<std::uint32_t> ParseGatewayAddress(const QString& text)
{
    return ipv4_text::Parse(text.toStdU16String());
}

QString GatewayAddressText(std::uint32_t address)
{
    return QString::fromStdU16String(ipv4_text::Text(address));
}

} // namespace DialPlanRules
