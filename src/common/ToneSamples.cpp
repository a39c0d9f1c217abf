/*
 * Computes a sine tone sample by sample from phase zero, or equally many zero samples for a pause.
 */
#include "common/ToneSamples.h"

#include <cmath>
#include <numbers>

namespace ToneSamples {

std::vector<std::int16_t> Generate(int frequencyHz, int lengthMs, int sampleRate, std::int16_t amplitude)
{
    if (lengthMs < 1 || sampleRate < 1)
        return {};
    // The product is taken in 64 bits: 50000 ms at 48000 Hz is 2.4 billion, beyond a 32-bit int.
    const auto count = static_cast<std::size_t>(static_cast<std::int64_t>(lengthMs) * sampleRate / 1000);
    std::vector<std::int16_t> samples(count, 0);
    if (frequencyHz < 1)
        return samples;
    const double step = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(step * static_cast<double>(i))));
    return samples;
}

} // namespace ToneSamples
