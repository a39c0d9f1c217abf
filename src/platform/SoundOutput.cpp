/*
 * Plays samples by writing them to a sound device that is opened on demand and never waited for.
 * Play calls Open, which keeps a descriptor already set up for the same rate and otherwise closes
 * it and sets up a new one. Stop resets the device but leaves it open. One failed setup sets
 * m_Failed, after which no further open is tried.
 */
#include "platform/SoundOutput.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

CDeviceSoundOutput::CDeviceSoundOutput(std::string devicePath) : m_Path(std::move(devicePath)) {}

CDeviceSoundOutput::~CDeviceSoundOutput()
{
    Close();
}

bool CDeviceSoundOutput::Open(int sampleRate)
{
    if (m_Fd >= 0 && m_Rate == sampleRate)
        return true;
    Close();
    if (m_Failed)
        return false;
    // Non-blocking: a full device buffer drops the rest of a tone instead of
    // holding up the caller (the interface thread).
    const int fd = ::open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_Failed = true;
        return false;
    }
    struct stat st {};
    int format = AFMT_S16_LE;
    int channels = 1;
    int rate = sampleRate;
    // The driver writes the value it settled on back into the argument, so a successful call alone
    // is not enough: format and channel count are compared again. The rate only has to be
    // positive.
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::ioctl(fd, SNDCTL_DSP_SETFMT, &format) != 0
        || format != AFMT_S16_LE || ::ioctl(fd, SNDCTL_DSP_CHANNELS, &channels) != 0 || channels != 1
        || ::ioctl(fd, SNDCTL_DSP_SPEED, &rate) != 0 || rate <= 0) {
        ::close(fd);
        m_Failed = true;
        return false;
    }
    m_Fd = fd;
    // Keeps the rate asked for, not the one the driver granted, so the next Play with the same
    // request finds a match and does not reopen the device.
    m_Rate = sampleRate;
    return true;
}

void CDeviceSoundOutput::Close()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
    m_Rate = 0;
}

bool CDeviceSoundOutput::Play(std::span<const std::int16_t> samples, int sampleRate)
{
    if (sampleRate <= 0 || !Open(sampleRate))
        return false;
    const auto* bytes = reinterpret_cast<const char*>(samples.data());
    std::size_t left = samples.size_bytes();
    while (left > 0) {
        const ssize_t n = ::write(m_Fd, bytes, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // the device's buffer is full: the rest is dropped
        bytes += n;
        left -= static_cast<std::size_t>(n);
    }
    // Also true when part of the samples was dropped or the span was empty.
    return true;
}

void CDeviceSoundOutput::Stop()
{
    if (m_Fd >= 0)
        ::ioctl(m_Fd, SNDCTL_DSP_RESET, nullptr);
}

namespace SoundOutput {

namespace {
ISoundOutput* g_Installed = nullptr;
}

ISoundOutput& Current()
{
    if (g_Installed != nullptr)
        return *g_Installed;
    static CDeviceSoundOutput device;
    return device;
}

ISoundOutput* Install(ISoundOutput* output)
{
    return std::exchange(g_Installed, output);
}

} // namespace SoundOutput
