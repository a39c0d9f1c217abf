// The samples of a melody step: the count follows the length and the rate, a
// tone holds as many periods as its frequency gives, and a pause is silence.
#include "common/ToneSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Periods begin where the wave rises from zero or below to above zero.
int Periods(const std::vector<std::int16_t>& s)
{
    int n = s.empty() || s[0] <= 0 ? 0 : 1;
    for (std::size_t i = 1; i < s.size(); ++i)
        n += s[i - 1] <= 0 && s[i] > 0 ? 1 : 0;
    return n;
}

TEST(ToneSamplesTest, CountsPeriodsAndSilence)
{
    struct Case
    {
        int hz, ms, rate;
        std::size_t samples;
        int periods;
    };
    for (const Case& c : {Case{2100, 100, 48000, 4800, 210}, Case{1000, 10, 8000, 80, 10},
                          Case{400, 250, 48000, 12000, 100}, Case{2500, 2500, 48000, 120000, 6250},
                          Case{0, 100, 48000, 4800, 0}, Case{-3, 30, 48000, 1440, 0}, Case{2100, 0, 48000, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, " << c.ms << " ms at " << c.rate);
        const std::vector<std::int16_t> s = ToneSamples::Generate(c.hz, c.ms, c.rate);
        EXPECT_EQ(s.size(), c.samples);
        EXPECT_EQ(Periods(s), c.periods);
        const int peak = s.empty() ? 0 : std::abs(*std::max_element(s.begin(), s.end(), [](auto a, auto b) {
            return std::abs(a) < std::abs(b);
        }));
        if (c.hz < 1)
            EXPECT_EQ(peak, 0);
        else if (!s.empty())
            EXPECT_NEAR(peak, ToneSamples::kAmplitude, ToneSamples::kAmplitude / 50);
    }
}

} // namespace
