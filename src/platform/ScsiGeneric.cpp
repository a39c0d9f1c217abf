/*
 * Finds radios that appear as removable disks and sends SCSI commands to them through the Linux sg
 * driver. A scan lists the block devices in sysfs, narrows them by the removable flag and the
 * vendor text, and pairs each match with its generic node. That node's path is what
 * PlatformScsiOpen takes; the descriptor it returns serves PlatformScsiRequest until
 * PlatformScsiClose. The sysfs and device roots are parameters, so the lookups work on any
 * directory tree of the same shape.
 */
#include "platform/ScsiGeneric.h"

#include "platform/FileRead.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads a small sysfs attribute; false when it cannot be read.
bool ReadAttribute(const fs::path& path, std::string& text)
{
    return PlatformReadFile(path.string(), text, 64 * 1024) == FileReadFault::None;
}

// Sysfs text ends in a newline and SCSI vendor fields are padded with spaces, so both have to go
// before a comparison. The result is a view into the caller's text and must not outlive it.
std::string_view TrimTrailing(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'
                             || text.back() == '\t' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

// Takes "sg" followed by digits alone: "sg2" passes, while "sg" and "sga" do not.
bool IsGenericName(std::string_view name)
{
    if (name.size() < 3 || name.substr(0, 2) != "sg")
        return false;
    return std::all_of(name.begin() + 2, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The generic node name ("sg2") of a disk, or empty.
std::string GenericNameOf(const fs::path& blockDir)
{
    std::error_code ec;
    const fs::path dir = blockDir / "device" / "scsi_generic";
    std::vector<std::string> names;
    // A missing directory sets ec, so the loop never starts and the answer is empty rather than an
    // exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsGenericName(name))
            names.push_back(name);
    }
    if (names.empty())
        return {};
    // Directory order is not defined; sorting makes the choice repeatable, with "sg2" ahead of
    // "sg10".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return PlatformDiskNameLess(a, b);
    });
    return names.front();
}

std::string JoinDev(const std::string& devRoot, std::string_view name)
{
    std::string path = devRoot;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

}  // namespace

// Gives a descriptor the caller must hand to PlatformScsiClose, or -1 with errno set.
int PlatformScsiOpen(const std::string& genericNode)
{
    return ::open(genericNode.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

void PlatformScsiClose(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

SCSI_IO_RESULT PlatformScsiRequest(int fd, const std::uint8_t* cdb, std::size_t cdbLength,
                                   ScsiDirection direction, void* data, std::size_t length,
                                   unsigned timeoutMs)
{
    SCSI_IO_RESULT result;
    // Refused requests never reach the driver and report EINVAL. The command must fit the 16-byte
    // buffer below, and the length must fit the header's 32-bit field.
    if (fd < 0 || cdb == nullptr || cdbLength == 0 || cdbLength > 16 || (length > 0 && data == nullptr)
        || length > 0xFFFFFFFFu) {
        result.errorNumber = EINVAL;
        return result;
    }
    unsigned char command[16] = {};
    std::memcpy(command, cdb, cdbLength);
    unsigned char sense[32] = {};

    sg_io_hdr_t request;
    std::memset(&request, 0, sizeof request);
    request.interface_id = 'S';
    // A zero length overrides the direction given, so a command without data is sent as such.
    request.dxfer_direction = length == 0 ? SG_DXFER_NONE
        : direction == ScsiDirection::ToDevice ? SG_DXFER_TO_DEV
                                               : SG_DXFER_FROM_DEV;
    request.cmd_len = static_cast<unsigned char>(cdbLength);
    // The driver may write at most 24 bytes of sense data, within the 32-byte buffer. They are not
    // passed on to the caller.
    request.mx_sb_len = 24;
    request.dxfer_len = static_cast<unsigned int>(length);
    request.dxferp = data;
    request.cmdp = command;
    request.sbp = sense;
    request.timeout = timeoutMs;
    // The command bytes go out exactly as given (no LUN in byte 1).
    request.flags = SG_FLAG_LUN_INHIBIT;

    int rc;
    do {
        rc = ::ioctl(fd, SG_IO, &request);
    } while (rc < 0 && errno == EINTR);
    // Here the ioctl itself failed, so the status fields hold nothing from the device and only the
    // error number is filled in.
    if (rc < 0) {
        result.errorNumber = errno;
        return result;
    }
    // A successful ioctl does not mean the command succeeded: the device can still have refused
    // it, which shows in scsiStatus.
    result.scsiStatus = request.status;
    result.hostStatus = request.host_status;
    result.driverStatus = request.driver_status;
    const int resid = std::clamp(request.resid, 0, static_cast<int>(request.dxfer_len));
    // The residual is the part that was not moved: 512 bytes asked for with a residual of 112
    // gives 400.
    result.transferred = request.dxfer_len - static_cast<unsigned int>(resid);
    // A host adapter error (no connection, timeout, reset) means the
    // command never completed at the device.
    result.requestFailed = request.host_status != 0;
    return result;
}

// Ignores case and trailing padding, but the rest must match in full; a longer name that merely
// starts with a known one is not accepted.
bool PlatformIsRadioVendor(std::string_view vendor)
{
    vendor = TrimTrailing(vendor);
    std::string upper(vendor);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "TORVELL" || upper == "VANTRO";
}

// Shorter names come first, which puts "sdz" before "sdaa" and "sg2" before "sg10", where plain
// text order would reverse both pairs.
bool PlatformDiskNameLess(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::vector<std::string> PlatformListDisks(const std::string& sysfsRoot)
{
    std::vector<std::string> names;
    std::error_code ec;
    // An unreadable directory gives an empty list, and an error midway ends the listing with the
    // names found so far.
    for (fs::directory_iterator it(fs::path(sysfsRoot) / "block", ec), end; !ec && it != end;
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return PlatformDiskNameLess(a, b); });
    return names;
}

RADIO_DISK_SCAN PlatformScanRadioDisks(const std::string& sysfsRoot, const std::string& devRoot)
{
    RADIO_DISK_SCAN scan;
    scan.disks = PlatformListDisks(sysfsRoot);
    const fs::path blockRoot = fs::path(sysfsRoot) / "block";
    for (const std::string& disk : scan.disks) {
        const fs::path dir = blockRoot / disk;
        std::string removable;
        if (!ReadAttribute(dir / "removable", removable))
            continue;  // not a disk with the attribute: not a candidate
        // Checked before the vendor, so a fixed disk with an unreadable vendor does not mark the
        // scan incomplete.
        if (TrimTrailing(removable) != "1")
            continue;
        std::string vendor;
        if (!ReadAttribute(dir / "device" / "vendor", vendor)) {
            // This removable disk might be a radio, so the scan records the doubt instead of
            // silently reporting that none is there.
            scan.incomplete = true;
            continue;
        }
        if (!PlatformIsRadioVendor(vendor))
            continue;
        const std::string generic = GenericNameOf(dir);
        if (generic.empty()) {
            // The radio's generic node is not there yet (still being set up).
            scan.incomplete = true;
            continue;
        }
        RADIO_DISK_DATA radio;
        radio.disk = disk;
        radio.devicePath = JoinDev(devRoot, disk);
        radio.genericPath = JoinDev(devRoot, generic);
        // The padding is trimmed but the letter case stays as the device reports it.
        radio.vendor = std::string(TrimTrailing(vendor));
        scan.radios.push_back(std::move(radio));
    }
    return scan;
}

// Maps a disk path to its generic node through sysfs: "/dev/sdb" is cut to "sdb", and if its
// device directory lists sg2, the answer is sg2 under devRoot. The answer is empty when there is
// no such node.
std::string PlatformGenericNodeOf(std::string_view diskPath, const std::string& sysfsRoot,
                                  const std::string& devRoot)
{
    const std::size_t slash = diskPath.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? diskPath : diskPath.substr(slash + 1);
    // The name becomes a path component below, where "." or ".." would lead to another directory.
    // A path ending in a slash leaves an empty name and is refused too.
    if (name.empty() || name == "." || name == "..")
        return {};
    // A path that already names a generic node is returned as given, without checking that the
    // node exists.
    if (IsGenericName(name))
        return std::string(diskPath);
    const std::string generic = GenericNameOf(fs::path(sysfsRoot) / "block" / std::string(name));
    if (generic.empty())
        return {};
    return JoinDev(devRoot, generic);
}
