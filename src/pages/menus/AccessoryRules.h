#pragma once
// The rules of the accessory connector page, as pure functions: which
// function codes each pin offers, how the count box's text is stored and
// whether a duration fits the file's 16-bit count of seconds.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Accessory {

// The connector pins in record order (pins[p] of ACCESSORY_DATA).
inline constexpr int kPins[7] = {17, 19, 20, 21, 22, 24, 26};

// The codes the list of a pin offers, in list order: the pin function's
// declared entries (model/SmallSettingsFields.h) with the codes the pin
// lacks deleted. The telemetry codes 24..28 are offered on
// pins 19 to 24 only, and there only with the telemetry marker.
std::vector<int> PinFunctionCodes(int pin, bool telemetry);

// Whether some pin of the connector offers the code, with the telemetry
// marker: a function of the radio that one pin's list may leave out.
bool IsPinFunction(int code);

// The count byte for the count box's text: the infinity sign (or the
// unlimited entry's text) is 0, "1".."32" are themselves, anything else 0.
std::uint8_t CountFromText(std::u16string_view text, std::u16string_view unlimitedText);

// The file keeps the duration as one 16-bit count of seconds.
inline constexpr int kMaxDurationSeconds = 65535;
inline bool DurationFits(int hours, int minutes, int seconds)
{
    return hours * 3600 + minutes * 60 + seconds <= kMaxDurationSeconds;
}

// A duration as the file gives it back: the file keeps the whole in seconds,
// so 60 minutes read back as 1 hour and 0 minutes. {hours, minutes, seconds}.
struct DURATION
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const DURATION&) const = default;
};
inline DURATION NormalDuration(int hours, int minutes, int seconds)
{
    const int whole = hours * 3600 + minutes * 60 + seconds;
    return {whole / 3600, whole % 3600 / 60, whole % 60};
}

} // namespace Accessory
