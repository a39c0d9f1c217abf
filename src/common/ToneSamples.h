#pragma once
// The samples of one melody step: a sine tone of a frequency and a length as
// mono signed 16-bit samples. A frequency below 1 Hz is a pause: silence of
// the same length.
#include <cstdint>
#include <vector>

namespace ToneSamples {

// The rate the melody player plays at.
constexpr int kSampleRate = 48000;
constexpr std::int16_t kAmplitude = 8000;

// lengthMs * sampleRate / 1000 samples (none for a length or rate below 1).
std::vector<std::int16_t> Generate(int frequencyHz, int lengthMs, int sampleRate = kSampleRate,
                                   std::int16_t amplitude = kAmplitude);

} // namespace ToneSamples
