/*
 * Fills buffers from the kernel's random source and wipes them. The getrandom call is tried first;
 * where the kernel lacks it, the random device supplies the bytes still to come.
 */
#include "platform/Random.h"

#include <cerrno>
#include <cstring>
#include <cstdint>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

// The same from the random device, where getrandom(2) is not offered.
bool ReadRandomDevice(std::uint8_t* out, std::size_t n)
{
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, out + done, n - done);
        if (got < 0 && errno == EINTR)
            continue;
        // End of data or a read error ends the loop; the count compared after the close then turns
        // a short fill into false.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return done == n;
}

} // namespace

bool PlatformSecureRandom(void* buf, std::size_t n)
{
    if (n == 0)
        return true;
    if (buf == nullptr)
        return false;
    auto* out = static_cast<std::uint8_t*>(buf);
    std::size_t done = 0;
    while (done < n) {
        // One call may deliver fewer bytes than asked, so the loop goes on from the first unfilled
        // byte.
        const ssize_t got = ::getrandom(out + done, n - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Bytes already filled are kept, and the device is asked just for the rest.
            if (errno == ENOSYS)
                return ReadRandomDevice(out + done, n - done);
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

void PlatformSecureWipe(void* buf, std::size_t n)
{
    if (buf != nullptr && n != 0)
        ::explicit_bzero(buf, n);
}
