// The BER recording: statistics, the value texts and the log file after
// every sample, its appends and its rewrites.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "common/Globals.h"
#include "support/TempDir.h"
#include "tuning/BerRecorder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own and points the global g_AppDir at it, so the logs land there.
// The old value is captured when the fixture is constructed, before SetUp overwrites it, and
// TearDown puts it back for the tests that follow.
class BerRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override { g_AppDir = dir.Wide(); }
    void TearDown() override { g_AppDir = m_appDir; }

    // Read in binary, so that the line ends are compared as written. A missing file reads as an
    // empty string. The name is fixed: a test using this must call Begin(u"BERtest") and leave
    // g_AppDir alone.
    std::string Log() const
    {
        std::ifstream in(dir / "BERtest.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Record(std::initializer_list<std::uint32_t> samples)
    {
        for (std::uint32_t s : samples)
            rec.RecordBerSample(s);
    }

    std::u16string m_appDir = g_AppDir;
    TempDir dir{"berlog"};
    CBerRecorder rec;
};

TEST_F(BerRecorderTest, ThreeSamples)
{
    rec.Begin(u"BERtest");
    EXPECT_EQ(rec.MeanText(), u"-1");
    // Samples are hundredths of a percent. 9000 counts as a failure and stays out of the mean:
    // (100 + 200) / 2 = 150, shown as 1.50%, while the ratio is 1 failure in 3 samples.
    Record({100, 9000, 200});
    EXPECT_EQ(rec.MeanText(), u"1.50%");
    EXPECT_EQ(rec.RatioText(), u"33.33%");
    EXPECT_EQ(rec.FailCountText(), u"1");
    EXPECT_EQ(rec.SampleCountText(), u"3");
    EXPECT_EQ(Log(), "1.00\r\n90.00\r\n2.00\r\n");
}

TEST_F(BerRecorderTest, FailureThreshold)
{
    rec.Begin(u"BERtest");
    Record({8999});
    EXPECT_EQ(rec.FailCount(), 0);
    EXPECT_EQ(rec.MeanText(), u"89.99%");
    // 9000 is the lowest failing value. It moves the ratio to 1 in 2 but leaves the mean at the
    // one valid sample.
    Record({9000});
    EXPECT_EQ(rec.FailCount(), 1);
    EXPECT_EQ(rec.MeanText(), u"89.99%");
    EXPECT_EQ(rec.RatioText(), u"50.00%");
    // Only failures so far: the mean stays at "-1".
    rec.Begin(u"BERtest");
    Record({9500, 12000});
    EXPECT_EQ(rec.MeanText(), u"-1");
    EXPECT_EQ(rec.RatioText(), u"100.00%");
    // The second Begin started the log afresh: the lines of 8999 and 9000 are gone.
    EXPECT_EQ(Log(), "95.00\r\n120.00\r\n");
}

TEST_F(BerRecorderTest, MeanOfTheLastThousand)
{
    rec.Begin(u"BERtest");
    rec.RecordBerSample(5000);   // dropped once 1000 more have come
    for (int i = 0; i < 1000; ++i)
        rec.RecordBerSample(100);
    // The counts cover the whole recording, while the mean and RecentSamples cover the last 1000.
    // A mean over all 1001 samples would be 105000 / 1001, or 1.04%.
    EXPECT_EQ(rec.SampleCountText(), u"1001");
    EXPECT_EQ(rec.ValidCount(), 1001);
    EXPECT_EQ(rec.RecentSamples().size(), 1000u);
    EXPECT_EQ(rec.MeanText(), u"1.00%");
    // The mean truncates: 100 x 999 and 101 gives 100.
    rec.RecordBerSample(101);
    EXPECT_EQ(rec.MeanText(), u"1.00%");
}

TEST_F(BerRecorderTest, NothingOutsideARecording)
{
    EXPECT_FALSE(rec.RecordBerSample(100));
    rec.Begin(u"BERtest");
    Record({100});
    rec.End();
    EXPECT_FALSE(rec.RecordBerSample(200));
    // The refused sample changed neither the count nor the log.
    EXPECT_EQ(rec.SampleCount(), 1);
    EXPECT_EQ(Log(), "1.00\r\n");
    // A start of the BER display with reset ends the recording.
    rec.Begin(u"BERtest");
    rec.ResetForDisplay();
    EXPECT_FALSE(rec.Recording());
    EXPECT_FALSE(rec.RecordBerSample(300));
}

TEST_F(BerRecorderTest, LogMatchesAfterEverySample)
{
    rec.Begin(u"BERtest");
    std::string expected;
    for (std::uint32_t s : {1u, 99u, 100u, 123456u, 4294967295u}) {
        rec.RecordBerSample(s);
        expected += CBerRecorder::LogLine(s);
        EXPECT_EQ(Log(), expected) << s;
    }
    // The loop builds its expectation with LogLine itself, so this line pins the text, here for
    // the largest 32-bit sample.
    EXPECT_EQ(CBerRecorder::LogLine(4294967295u), "42949672.95\r\n");
    // The file changed behind the recorder's back: it is written anew.
    { std::ofstream(dir / "BERtest.txt", std::ios::binary) << "junk"; }
    // The log must come back with all earlier lines, not just this one, so the recorder cannot
    // simply append to what it finds.
    rec.RecordBerSample(7);
    expected += CBerRecorder::LogLine(7);
    EXPECT_EQ(Log(), expected);
    fs::remove(dir / "BERtest.txt");
    rec.RecordBerSample(8);
    expected += CBerRecorder::LogLine(8);
    EXPECT_EQ(Log(), expected);
    // No temporary file stays behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(BerRecorderTest, UnwritableLogKeepsTheStatistics)
{
    g_AppDir = (dir.Path() / "missing").u16string();
    rec.Begin(u"BERtest");
    Record({100, 300});
    EXPECT_EQ(rec.SampleCount(), 2);
    EXPECT_EQ(rec.MeanText(), u"2.00%");
    // The folder appears: the next sample writes the whole log.
    fs::create_directory(dir.Path() / "missing");
    rec.RecordBerSample(500);
    // Log() looks in the folder above, so the file is opened here directly.
    std::ifstream in(dir.Path() / "missing" / "BERtest.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1.00\r\n3.00\r\n5.00\r\n");
}

TEST_F(BerRecorderTest, BeginNamesTheLogByTheTime)
{
    rec.Begin();
    const std::string name(rec.LogName().begin(), rec.LogName().end());
    // Only the shape of the name is checked, so the result does not hang on the clock.
    EXPECT_TRUE(std::regex_match(name, std::regex("BER20[0-9]{12}"))) << name;
    EXPECT_EQ(rec.LogPath(), AppFilePath(rec.LogName() + u".txt"));
}

} // namespace
