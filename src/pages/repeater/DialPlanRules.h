#pragma once
// The rules of the repeater's dial plan page (CDialPlan) as pure functions.
#include <QString>

#include <cstdint>
#include <optional>

namespace DialPlanRules {

inline constexpr std::uint32_t kSipNumberMin = 1;
inline constexpr std::uint32_t kSipNumberMax = 16777215;
inline constexpr std::uint32_t kLineIdMin = 1;
inline constexpr std::uint32_t kLineIdMax = 16777215;
inline constexpr std::uint32_t kPortMin = 1;
inline constexpr std::uint32_t kPortMax = 65535;

// A gateway address typed as four dotted numbers 0..255 (first field first)
// to its host-order number (first field in the high byte); empty for any
// other text.
std::optional<std::uint32_t> ParseGatewayAddress(const QString& text);
// The dotted text of a host-order address.
QString GatewayAddressText(std::uint32_t address);

} // namespace DialPlanRules
