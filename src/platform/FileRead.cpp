#include "platform/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CFileHandle
{
public:
    explicit CFileHandle(int fd) : m_fd(fd) {}
    ~CFileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Appends the file's bytes to out through append(data, n); the fault.
template <class Append>
FileReadFault ReadInto(const std::string& fsPath, std::size_t maxBytes, FileReadPart part, Append append)
{
    if (fsPath.empty())
        return FileReadFault::CannotOpen;
    // Non-blocking, so that opening a pipe no one writes to returns at once;
    // the file type is looked at before anything is read.
    CFileHandle file(::open(fsPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        return errno == EISDIR ? FileReadFault::Folder : FileReadFault::CannotOpen;
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0)
        return FileReadFault::ReadError;
    if (S_ISDIR(st.st_mode))
        return FileReadFault::Folder;
    if (!S_ISREG(st.st_mode))
        return FileReadFault::NotAFile;
    if (part == FileReadPart::Whole && st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return FileReadFault::TooLarge;
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);

    // A file whose size the system does not know (under /proc) is read to
    // its end all the same, up to the limit.
    std::size_t total = 0;
    char block[65536];
    for (;;) {
        // A reader of the start asks for no byte past it.
        std::size_t want = sizeof block;
        if (part == FileReadPart::Start) {
            if (total == maxBytes)
                break;
            want = std::min(want, maxBytes - total);
        }
        const ssize_t n = ::read(file.Get(), block, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileReadFault::ReadError;
        }
        if (n == 0)
            break;
        total += static_cast<std::size_t>(n);
        if (total > maxBytes)
            return FileReadFault::TooLarge;
        append(block, static_cast<std::size_t>(n));
    }
    return FileReadFault::None;
}

template <class Bytes>
FileReadFault ReadFile(const std::string& fsPath, Bytes& bytes, std::size_t maxBytes, FileReadPart part)
{
    bytes.clear();
    FileReadFault fault = FileReadFault::None;
    try {
        fault = ReadInto(fsPath, maxBytes, part, [&bytes](const char* data, std::size_t n) {
            bytes.insert(bytes.end(), data, data + n);
        });
    } catch (const std::bad_alloc&) {
        fault = FileReadFault::TooLarge;
    }
    if (fault != FileReadFault::None) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return fault;
}

} // namespace

FileReadFault PlatformReadFile(const std::string& fsPath, std::string& bytes, std::size_t maxBytes, FileReadPart part)
{
    return ReadFile(fsPath, bytes, maxBytes, part);
}

FileReadFault PlatformReadFile(const std::string& fsPath, std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                               FileReadPart part)
{
    return ReadFile(fsPath, bytes, maxBytes, part);
}
