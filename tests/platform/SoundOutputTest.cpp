// The sound output: a device node that does not open, or a path that is no
// sound device, leaves the output silent without a fault; the installed
// output replaces the device output and the previous one comes back.
#include "platform/SoundOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class NullOutput final : public ISoundOutput
{
public:
    bool Play(std::span<const std::int16_t>, int) override { return true; }
    void Stop() override {}
};

TEST(SoundOutputTest, NoDeviceIsSilentAndNotAFault)
{
    const std::vector<std::int16_t> samples(480, 1000);
    const std::filesystem::path plain = std::filesystem::temp_directory_path() / "sound_output_test_plain.raw";
    std::ofstream(plain).close();
    for (const std::string& path : {std::string("/nonexistent/dsp"), plain.string()}) {
        SCOPED_TRACE(path);
        CDeviceSoundOutput out(path);
        EXPECT_FALSE(out.Play(samples, 48000));
        EXPECT_FALSE(out.IsOpen());
        out.Stop();
        EXPECT_FALSE(out.Play(samples, 48000));
    }
    // Nothing was written into the plain file.
    EXPECT_EQ(std::filesystem::file_size(plain), 0u);
    std::filesystem::remove(plain);
}

TEST(SoundOutputTest, InstalledOutputReplacesTheDevice)
{
    NullOutput mine;
    ISoundOutput& device = SoundOutput::Current();
    ISoundOutput* before = SoundOutput::Install(&mine);
    EXPECT_EQ(&SoundOutput::Current(), &mine);
    EXPECT_EQ(SoundOutput::Install(before), &mine);
    EXPECT_EQ(&SoundOutput::Current(), &device);
}

} // namespace
