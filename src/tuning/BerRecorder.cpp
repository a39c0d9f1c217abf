/*
 * Counts bit error samples, keeps a running mean of the good ones and mirrors every recorded
 * sample into a text log. Begin() clears the statistics and switches recording on;
 * RecordBerSample() then updates counters, mean and display texts before it calls WriteLog().
 * WriteLog() appends one line as long as the file is as the recorder left it and otherwise has
 * RewriteLog() build the log again from m_AllSamples. That list is therefore the master copy and
 * the file can be recreated from it at any sample.
 */
#include "tuning/BerRecorder.h"

#include "common/Globals.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// "%.2f" without the locale.
std::string Fixed2(double value)
{
    char buffer[64];
    // Half a hundredth is added away from zero before the cast truncates: 12.346 becomes 1234.6,
    // then 1235.1, then 1235, which prints as "12.35".
    const long long hundredths = static_cast<long long>(value * 100.0 + (value < 0 ? -0.5 : 0.5));
    const long long whole = hundredths / 100;
    const long long frac = (hundredths < 0 ? -hundredths : hundredths) % 100;
    // Integer division loses the sign of values between -1 and 0: -25 hundredths give whole 0 and
    // frac 25, so the minus is added by hand to print "-0.25".
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", (hundredths < 0 && whole == 0) ? "-" : "", whole, frac);
    return buffer;
}

} // namespace

CBerRecorder& CBerRecorder::Recorder()
{
    static CBerRecorder recorder;
    return recorder;
}

std::string CBerRecorder::LogLine(std::uint32_t sample)
{
    // Unsigned hundredths: exact, whatever the size.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u.%02u\r\n", static_cast<unsigned>(sample / 100),
                  static_cast<unsigned>(sample % 100));
    return buffer;
}

std::u16string CBerRecorder::PercentText(double hundredths)
{
    return Ascii(Fixed2(hundredths / 100.0) + "%");
}

void CBerRecorder::Begin()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    Begin(u"BER" + Ascii(stamp));
}

void CBerRecorder::Begin(std::u16string logName)
{
    m_bRecording = true;
    m_SampleCount = 0;
    m_ValidCount = 0;
    m_FailCount = 0;
    m_AllSamples.clear();
    m_Recent.clear();
    m_RecentSum = 0;
    m_LogName = std::move(logName);
    m_MeanText = u"-1";
    m_RatioText.clear();
    m_FailCountText.clear();
    m_SampleCountText.clear();
    m_bWrittenKnown = false;
}

void CBerRecorder::ResetForDisplay()
{
    m_ValidCount = 0;
    m_FailCount = 0;
    m_AllSamples.clear();
    m_Recent.clear();
    m_RecentSum = 0;
    m_bRecording = false;
    m_bWrittenKnown = false;
}

void CBerRecorder::ClearCounters()
{
    m_SampleCount = 0;
    m_FailCount = 0;
    m_ValidCount = 0;
    m_bRecording = false;
}

std::u16string CBerRecorder::LogPath() const
{
    return AppFilePath(m_LogName + u".txt");
}

bool CBerRecorder::RecordBerSample(std::uint32_t sample)
{
    if (!m_bRecording)
        return false;
    ++m_SampleCount;
    m_AllSamples.push_back(sample);
    const auto value = static_cast<std::int32_t>(sample);
    if (value >= kFailureThreshold) {
        ++m_FailCount;
    } else {
        m_Recent.push_back(value);
        m_RecentSum += value;
        ++m_ValidCount;
        // Begin() clears the counter and the deque together and both grow by one here, so past the
        // limit exactly one old value leaves and m_RecentSum stays the sum of the deque.
        if (m_ValidCount > static_cast<std::int32_t>(kRecentLimit)) {
            m_RecentSum -= m_Recent.front();
            m_Recent.pop_front();
        }
        // The mean of 32-bit sums, truncated toward zero.
        const auto sum = static_cast<std::int32_t>(m_RecentSum);
        const std::int32_t mean = sum / static_cast<std::int32_t>(m_Recent.size());
        m_MeanText = PercentText(mean);
    }
    // The ratio is passed in hundredths of a percent: 1 failure in 8 samples gives 1250 and shows
    // "12.50%". m_SampleCount was raised above, so the divisor is at least 1.
    m_RatioText = PercentText(static_cast<double>(m_FailCount) / m_SampleCount * 10000.0);
    m_FailCountText = Ascii(std::to_string(m_FailCount));
    m_SampleCountText = Ascii(std::to_string(m_SampleCount));
    WriteLog();
    return true;
}

bool CBerRecorder::RewriteLog(const std::string& path)
{
    std::string text;
    text.reserve(m_AllSamples.size() * 8);
    for (std::uint32_t s : m_AllSamples)
        text += LogLine(s);
    // The old log stays in place until the new one is complete; a failure on the way removes only
    // the temporary file.
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool wrote = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered data may reach the disk only at the close, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!wrote || !closed) {
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    m_WrittenBytes = text.size();
    return true;
}

void CBerRecorder::WriteLog()
{
    const std::string path = ToFsPath(LogPath());
    std::error_code ec;
    // The file as this recorder left it, one sample behind: append the line.
    if (m_bWrittenKnown && m_WrittenPath == path && m_WrittenSamples + 1 == m_AllSamples.size()
        && fs::file_size(path, ec) == m_WrittenBytes && !ec) {
        const std::string line = LogLine(m_AllSamples.back());
        if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
            const bool wrote = std::fwrite(line.data(), 1, line.size(), file) == line.size();
            const bool closed = std::fclose(file) == 0;
            if (wrote && closed) {
                m_WrittenSamples = m_AllSamples.size();
                m_WrittenBytes += line.size();
                return;
            }
        }
    }
    // Otherwise the whole log anew.
    m_bWrittenKnown = RewriteLog(path);
    m_WrittenPath = path;
    m_WrittenSamples = m_AllSamples.size();
}
