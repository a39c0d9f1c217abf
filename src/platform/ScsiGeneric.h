#pragma once
// The operating system's side of the radio's USB link: finding radio drives
// among the removable SCSI disks, and sending one vendor SCSI command to a
// disk through its SCSI generic node.
//
// Linux: the disks are read from sysfs (<root>/block/sdX) and each command is
// one SG_IO request on /dev/sgN, opened read-write (the disk node itself
// refuses vendor opcodes to a normal user).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------
// One SCSI request.

enum class ScsiDirection
{
    ToDevice,    // data out (the radio receives the buffer)
    FromDevice,  // data in (the radio fills the buffer)
};

struct SCSI_IO_RESULT
{
    // The request could not be issued or did not reach the device (bad
    // descriptor, device gone, host adapter error, timeout).
    bool requestFailed = true;
    int errorNumber = 0;              // errno when the ioctl itself failed
    std::uint8_t scsiStatus = 0;      // the device's SCSI status (0 good, 2 check condition)
    std::uint16_t hostStatus = 0;     // host adapter status; non-zero is a failed request
    std::uint16_t driverStatus = 0;   // driver status, for diagnostics
    std::size_t transferred = 0;      // bytes moved (asked length less the residue)
};

// Opens a SCSI generic node read-write. The descriptor, or -1 (errno set).
int PlatformScsiOpen(const std::string& genericNode);
void PlatformScsiClose(int fd);

// Issues one request: the command descriptor cdb (cdbLength bytes, at most
// 16), length bytes of data in the given direction (length 0: no data), and
// a timeout in milliseconds. Sense data is fetched but not examined.
SCSI_IO_RESULT PlatformScsiRequest(int fd, const std::uint8_t* cdb, std::size_t cdbLength,
                                   ScsiDirection direction, void* data, std::size_t length,
                                   unsigned timeoutMs);

// ---------------------------------------------------------------------------
// The radio drive scan.

// The sysfs root the scan reads by default, and the folder holding the
// device nodes.
inline constexpr std::string_view kDefaultSysfsRoot = "/sys";
inline constexpr std::string_view kDefaultDevRoot = "/dev";

// True when a disk's vendor identification names a radio: "TORVELL" or
// "VANTRO" without regard to case, after trailing blanks and line ends are
// trimmed (sysfs pads the 8-byte vendor field with blanks).
bool PlatformIsRadioVendor(std::string_view vendor);

// Sort order of disk names as the kernel hands them out: shorter names
// first, then by text ("sdb" < "sdz" < "sdaa").
bool PlatformDiskNameLess(std::string_view a, std::string_view b);

// The set of block devices the system knows now (the names in <root>/block,
// in PlatformDiskNameLess order). Comparing two sets tells whether anything
// was plugged or unplugged.
std::vector<std::string> PlatformListDisks(const std::string& sysfsRoot);

struct RADIO_DISK_DATA
{
    std::string disk;         // "sdb"
    std::string devicePath;   // devRoot + "/sdb": the path the program shows and opens
    std::string genericPath;  // devRoot + "/sg2": the node the commands go to
    std::string vendor;       // vendor text as read, blanks trimmed
};

struct RADIO_DISK_SCAN
{
    std::vector<std::string> disks;        // the disk set the scan saw
    std::vector<RADIO_DISK_DATA> radios;   // radio disks, in PlatformDiskNameLess order
    // A removable disk could not be examined (vendor unreadable, or a radio
    // disk without its generic node yet): the caller scans again next time.
    bool incomplete = false;
};

// Looks at every removable disk (<root>/block/<disk>/removable is "1") and
// keeps those whose <root>/block/<disk>/device/vendor names a radio; each
// radio disk is mapped to its generic node through
// <root>/block/<disk>/device/scsi_generic/sgN. Only sysfs is read: no device
// node is opened.
RADIO_DISK_SCAN PlatformScanRadioDisks(const std::string& sysfsRoot,
                                       const std::string& devRoot = std::string(kDefaultDevRoot));

// The generic node of a disk given by its device path ("/dev/sdb") or name
// ("sdb"): devRoot + "/sgN", or empty when sysfs names none. A path that
// already names a generic node ("/dev/sg2") is returned unchanged.
std::string PlatformGenericNodeOf(std::string_view diskPath,
                                  const std::string& sysfsRoot = std::string(kDefaultSysfsRoot),
                                  const std::string& devRoot = std::string(kDefaultDevRoot));
