#pragma once
// Sound output: mono signed 16-bit samples played on the machine's sound
// device. Play hands the samples over and returns at once; a machine without
// a sound device plays nothing and reports nothing (Play answers false).
//
// The program plays through SoundOutput::Current(): the device output unless
// another output was installed (tests install a recording one).
#include <cstdint>
#include <span>
#include <string>

class ISoundOutput
{
public:
    virtual ~ISoundOutput() = default;
    // Starts the samples (mono, signed 16-bit, sampleRate per second) and
    // returns without waiting for them; false when nothing can be played.
    virtual bool Play(std::span<const std::int16_t> samples, int sampleRate) = 0;
    // Cuts off what is still sounding.
    virtual void Stop() = 0;
};

// The sound device node of the operating system's sound interface (OSS,
// "/dev/dsp"), opened on the first Play. A path that does not open as a
// character device leaves the output silent for the rest of its life.
class CDeviceSoundOutput final : public ISoundOutput
{
public:
    explicit CDeviceSoundOutput(std::string devicePath = "/dev/dsp");
    ~CDeviceSoundOutput() override;
    CDeviceSoundOutput(const CDeviceSoundOutput&) = delete;
    CDeviceSoundOutput& operator=(const CDeviceSoundOutput&) = delete;

    bool Play(std::span<const std::int16_t> samples, int sampleRate) override;
    void Stop() override;
    // True once the device has been opened (after a Play).
    bool IsOpen() const { return m_Fd >= 0; }

private:
    bool Open(int sampleRate);
    void Close();

    std::string m_Path;
    int m_Fd = -1;
    int m_Rate = 0;
    bool m_Failed = false;
};

namespace SoundOutput {
// The output in use: the installed one, else the process's device output.
ISoundOutput& Current();
// Installs an output (null: back to the device output); answers the output
// installed before (null for the device output). The caller keeps ownership.
ISoundOutput* Install(ISoundOutput* output);
} // namespace SoundOutput
