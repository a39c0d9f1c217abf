#pragma once
// CBerRecorder: the bit error rate (and RSSI) recording of the test mode.
// Between Begin and End every sample polled is counted; a sample of 9000 or
// more (90.00 %) is a failure, the others feed a running mean over the last
// 1000 good ones. After every sample the log "<name>.txt" in the program
// folder holds one line per sample recorded ("%.2f" of sample / 100, CR LF).
//
// The log is brought up to date by appending the new line to the file as it
// was last written; a file that is not as it was left (changed, removed, or
// a write that failed) is rewritten in full through a temporary file and a
// rename. A log that cannot be written is not reported: the statistics go on.
//
// One recorder serves the whole process (Recorder()); it outlives the test
// mode dialog, whose opening clears its counters and recording flag.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CBerRecorder
{
public:
    static constexpr std::int32_t kFailureThreshold = 9000;
    static constexpr std::size_t kRecentLimit = 1000;

    static CBerRecorder& Recorder();

    // Recording on: counters and lists cleared, the mean shows "-1", the log
    // name is "BER" and the local time "%Y%m%d%H%M%S" (or logName).
    void Begin();
    void Begin(std::u16string logName);
    // Recording off; the log stays as last written.
    void End() { m_bRecording = false; }
    // The BER display started with reset: the valid and failure counts and
    // both lists cleared, recording off (the sample count stays).
    void ResetForDisplay();
    // The test mode dialog opens: counters cleared and recording off (the
    // lists and the log name stay).
    void ClearCounters();

    // One sample; nothing happens unless recording is on. True when it was
    // recorded.
    bool RecordBerSample(std::uint32_t sample);

    bool Recording() const { return m_bRecording; }
    std::int32_t SampleCount() const { return m_SampleCount; }
    std::int32_t FailCount() const { return m_FailCount; }
    std::int32_t ValidCount() const { return m_ValidCount; }
    const std::vector<std::uint32_t>& AllSamples() const { return m_AllSamples; }
    const std::deque<std::int32_t>& RecentSamples() const { return m_Recent; }
    const std::u16string& LogName() const { return m_LogName; }
    // The log's full path in the program folder.
    std::u16string LogPath() const;

    // The texts of the value fields as the last sample left them: mean
    // ("-1" after Begin, then "%.2f%"), failure ratio ("%.2f%"), failure and
    // sample counts; empty until set.
    const std::u16string& MeanText() const { return m_MeanText; }
    const std::u16string& RatioText() const { return m_RatioText; }
    const std::u16string& FailCountText() const { return m_FailCountText; }
    const std::u16string& SampleCountText() const { return m_SampleCountText; }

    // A sample as a log line and as a percentage text ("1.50%").
    static std::string LogLine(std::uint32_t sample);
    static std::u16string PercentText(double hundredths);

private:
    void WriteLog();
    bool RewriteLog(const std::string& path);

    bool m_bRecording = false;
    std::int32_t m_SampleCount = 0;
    std::int32_t m_FailCount = 0;
    std::int32_t m_ValidCount = 0;
    std::vector<std::uint32_t> m_AllSamples;
    std::deque<std::int32_t> m_Recent;
    std::int64_t m_RecentSum = 0;
    std::u16string m_LogName;
    std::u16string m_MeanText;
    std::u16string m_RatioText;
    std::u16string m_FailCountText;
    std::u16string m_SampleCountText;

    // The log as this recorder last left it: its path, the samples it holds
    // and its size; unknown after a failed write.
    std::string m_WrittenPath;
    std::size_t m_WrittenSamples = 0;
    std::uintmax_t m_WrittenBytes = 0;
    bool m_bWrittenKnown = false;
};
