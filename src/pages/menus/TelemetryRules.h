#pragma once
// The rules of the telemetry page, as pure functions: the texts of the
// contact and channel cells, the lists the cells choose from, and the numbers
// a chosen name is stored as.
#include "model/MachineData.h"

#include <optional>
#include <string>
#include <vector>

namespace Telemetry {

constexpr int kEntries = 5;

// The names of the digital contacts whose entry number is 1..512, in contact
// order.
std::vector<std::u16string> ContactNames(const CMachineData& md);
// The names of the digital channels numbered 1..1024 that are not receive
// only, in channel order.
std::vector<std::u16string> DigitalChannelNames(const CMachineData& md);

// The cell of a stored contact: its name when the number is 1..512, else
// noneText.
std::u16string ContactText(const CMachineData& md, int number, std::u16string_view noneText);
// The cell of a stored channel: its name when the number is 1..1024, else
// noneText.
std::u16string ChannelText(const CMachineData& md, int number, std::u16string_view noneText);

// The number a name is stored as: the highest contact (channel) in use with
// that name; nullopt when none has it.
std::optional<int> ContactNumberOf(const CMachineData& md, std::u16string_view name);
std::optional<int> ChannelNumberOf(const CMachineData& md, std::u16string_view name);

} // namespace Telemetry
