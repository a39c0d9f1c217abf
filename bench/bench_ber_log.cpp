// The BER log of a long recording: 100,000 samples recorded through
// RecordBerSample into a temporary program folder, the log brought up to
// date after each one. Prints the mean time per sample over the first 1,000
// and over the last 1,000 samples in milliseconds, and ber_log_ratio, the
// second over the first (goal <= 2; each sample under 100 ms). The log is
// checked against the samples at the end. The short mode records 2,000
// samples: the log's check, no measure of its growth.
#include "BenchMode.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "common/Globals.h"
#include "tuning/BerRecorder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench_ber_log_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    g_AppDir = dir.u16string();

    constexpr int kWindow = 1000;
    const int kSamples = BenchShortMode() ? 2 * kWindow : 100000;
    CBerRecorder recorder;
    recorder.Begin(u"BERbench");
    double first = 0;
    double last = 0;
    double worst = 0;
    std::string expected;
    for (int i = 0; i < kSamples; ++i) {
        const auto sample = static_cast<std::uint32_t>((i * 7919) % 12000);
        const auto start = Clock::now();
        recorder.RecordBerSample(sample);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (i < kWindow)
            first += ms;
        if (i >= kSamples - kWindow)
            last += ms;
        worst = std::max(worst, ms);
        expected += CBerRecorder::LogLine(sample);
    }
    std::ifstream in(dir / "BERbench.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const bool match = text.str() == expected;
    fs::remove_all(dir);

    first /= kWindow;
    last /= kWindow;
    std::cout << "ber_log_first_1000_ms_per_sample: " << first << "\n";
    std::cout << "ber_log_last_1000_ms_per_sample: " << last << "\n";
    std::cout << "ber_log_worst_sample_ms: " << worst << "\n";
    std::cout << "ber_log_matches: " << (match ? 1 : 0) << "\n";
    std::cout << "ber_log_ratio: " << (first > 0 ? last / first : 0.0) << "\n";
    return match ? 0 : 1;
}
