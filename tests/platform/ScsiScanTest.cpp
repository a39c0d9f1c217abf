/*
 * Runs the disk scan against small sysfs trees built in temporary folders, so that no real disk is
 * needed, and checks how SCSI requests fail. AddDisk writes only the attributes a disk is given;
 * the scan then gets the root of the tree and the device folder from which it forms its paths. A
 * radio is a removable disk with a known vendor and a generic node. If a removable disk's vendor
 * cannot be read, or a radio's node is absent, the scan is marked incomplete; a disk whose
 * removable attribute cannot be read is simply passed over.
 */
#include "platform/ScsiGeneric.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One disk of a fake sysfs tree: <root>/block/<name>/{removable,
// device/vendor, device/scsi_generic/<sg>}. A missing value leaves the
// attribute out.
struct FakeDisk
{
    std::string name;
    // Unset and empty differ: unset leaves the file out, while an empty text would create an empty
    // file.
    std::optional<std::string> removable;
    std::optional<std::string> vendor;
    std::string generic;  // "" for none
};

void WriteFile(const fs::path& path, const std::string& text)
{
    // Opening a file for writing does not create its folders, and a failed open would go unnoticed
    // here.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void AddDisk(const fs::path& root, const FakeDisk& disk)
{
    const fs::path dir = root / "block" / disk.name;
    // Made even when no attribute follows, so that the disk itself is still found and listed.
    fs::create_directories(dir);
    if (disk.removable)
        WriteFile(dir / "removable", *disk.removable);
    if (disk.vendor)
        WriteFile(dir / "device" / "vendor", *disk.vendor);
    if (!disk.generic.empty())
        fs::create_directories(dir / "device" / "scsi_generic" / disk.generic);
}

// Joins the two paths of each radio into one text, so a single comparison checks the order of the
// radios and that each disk is paired with its own generic node.
std::vector<std::string> PathsOf(const RADIO_DISK_SCAN& scan)
{
    std::vector<std::string> paths;
    for (const RADIO_DISK_DATA& radio : scan.radios)
        paths.push_back(radio.devicePath + "=" + radio.genericPath);
    return paths;
}

}  // namespace

TEST(ScsiScan, FindsRadiosAmongRemovableDisksInDiskOrder)
{
    TempDir root("sysfs");
    // sysfs pads the vendor field to 8 characters and ends it with a line end.
    AddDisk(root.Path(), {"sda", "0\n", "ATA     \n", "sg0"});
    // Added before sdb on purpose: the expected order must come from the scan, not from the order
    // of creation. Of the five disks, sda and loop0 are not removable and sdc has another vendor.
    AddDisk(root.Path(), {"sdd", "1\n", "VANTRO  \n", "sg3"});
    AddDisk(root.Path(), {"sdb", "1\n", "TORVELL \n", "sg1"});
    AddDisk(root.Path(), {"sdc", "1\n", "Kingston\n", "sg2"});
    AddDisk(root.Path(), {"loop0", "0\n", std::nullopt, ""});

    const RADIO_DISK_SCAN scan = PlatformScanRadioDisks(root.Path().string(), "/fakedev");
    EXPECT_EQ(PathsOf(scan), (std::vector<std::string>{"/fakedev/sdb=/fakedev/sg1", "/fakedev/sdd=/fakedev/sg3"}));
    // Disks that are no radios are listed as well.
    EXPECT_EQ(scan.disks, (std::vector<std::string>{"sda", "sdb", "sdc", "sdd", "loop0"}));
    EXPECT_FALSE(scan.incomplete);
    ASSERT_EQ(scan.radios.size(), 2u);
    // The vendor is handed out without its padding and line end.
    EXPECT_EQ(scan.radios[0].vendor, "TORVELL");
}

TEST(ScsiScan, DiskRows)
{
    struct Row
    {
        const char* what;
        FakeDisk disk;
        bool radio;
        bool incomplete;
    };
    // Only the last two rows are incomplete: there the disk is removable and may yet prove to be a
    // radio. A missing removable attribute or a foreign vendor is a final no.
    const Row rows[] = {
        {"mixed-case vendor", {"sdb", "1\n", "Torvell \n", "sg1"}, true, false},
        {"lower-case repeater vendor", {"sdb", "1\n", "vantro\n", "sg1"}, true, false},
        {"vendor without padding", {"sdb", "1", "TORVELL", "sg1"}, true, false},
        {"fixed disk with a radio vendor", {"sdb", "0\n", "TORVELL \n", "sg1"}, false, false},
        {"no removable attribute", {"sdb", std::nullopt, "TORVELL \n", "sg1"}, false, false},
        {"longer vendor", {"sdb", "1\n", "TORVELLX\n", "sg1"}, false, false},
        {"leading blank", {"sdb", "1\n", " TORVELL\n", "sg1"}, false, false},
        {"other vendor", {"sdb", "1\n", "SanDisk \n", "sg1"}, false, false},
        {"vendor unreadable", {"sdb", "1\n", std::nullopt, "sg1"}, false, true},
        {"radio without its generic node yet", {"sdb", "1\n", "TORVELL \n", ""}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir root("sysfs");
        AddDisk(root.Path(), row.disk);
        const RADIO_DISK_SCAN scan = PlatformScanRadioDisks(root.Path().string(), "/dev");
        EXPECT_EQ(scan.radios.size(), row.radio ? 1u : 0u);
        EXPECT_EQ(scan.incomplete, row.incomplete);
        EXPECT_EQ(scan.disks, std::vector<std::string>{"sdb"});
    }
}

// An attribute that is a folder, a pipe or a file the disk fails to read
// counts as unreadable: the scan goes on to the next disk at once.
TEST(ScsiScan, UnreadableAttributesEndTheDiskAndNotTheScan)
{
    const char* kinds[] = {"folder", "pipe", "read error"};
    for (const char* kind : kinds) {
        for (const char* attribute : {"removable", "device/vendor"}) {
            SCOPED_TRACE(std::string(kind) + " at " + attribute);
            TempDir root("sysfs");
            AddDisk(root.Path(), {"sdb", "1\n", "TORVELL \n", "sg1"});
            AddDisk(root.Path(), {"sdc", "1\n", "TORVELL \n", "sg2"});
            const fs::path path = root.Path() / "block" / "sdb" / attribute;
            // AddDisk has already written a proper file here; it has to go before a folder, pipe
            // or link can take its name.
            fs::remove(path);
            if (std::string(kind) == "folder")
                fs::create_directory(path);
            else if (std::string(kind) == "pipe")
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            else
                fs::create_symlink("/proc/self/mem", path);
            // The disk with the bad attribute comes first in order, so finding sdc shows that the
            // scan went past it.
            const RADIO_DISK_SCAN scan = PlatformScanRadioDisks(root.Path().string(), "/dev");
            EXPECT_EQ(PathsOf(scan), std::vector<std::string>{"/dev/sdc=/dev/sg2"});
            // An unreadable vendor leaves open whether the disk is a radio; an unreadable
            // removable attribute makes it count as not removable, which settles the matter.
            EXPECT_EQ(scan.incomplete, std::string(attribute) == "device/vendor");
        }
    }
}

TEST(ScsiScan, MissingTreeGivesNothing)
{
    TempDir root("sysfs");
    // No tree means no disks, which is a complete answer and not an incomplete scan.
    const RADIO_DISK_SCAN scan = PlatformScanRadioDisks((root.Path() / "absent").string());
    EXPECT_TRUE(scan.disks.empty());
    EXPECT_TRUE(scan.radios.empty());
    EXPECT_FALSE(scan.incomplete);
}

TEST(ScsiScan, VendorNames)
{
    struct Row
    {
        std::string vendor;
        bool radio;
    };
    // Case is ignored, and blanks, tabs, line ends and a zero byte are dropped at the end only; a
    // leading blank or any extra text makes it another name. The length of 8 in one row keeps the
    // zero byte, which a plain literal would lose.
    const Row rows[] = {
        {"TORVELL", true},     {"torvell", true},   {"TORVELL \n", true}, {"VANTRO  ", true},
        {"Vantro\t\n", true},  {std::string("TORVELL\0", 8), true},
        {"TORVEL", false},     {"TORVELL1", false}, {" VANTRO", false},   {"", false},
        {"(NULL)", false},     {"TORVELL VANTRO", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("vendor '" + row.vendor + "'");
        EXPECT_EQ(PlatformIsRadioVendor(row.vendor), row.radio);
    }
}

TEST(ScsiScan, DiskOrderFollowsTheKernelsNaming)
{
    TempDir root("sysfs");
    // Plain text order would put sdaa before sdb. Shorter names come first instead, so sdz
    // precedes sdaa.
    for (const char* name : {"sdaa", "sdz", "sdb"})
        AddDisk(root.Path(), {name, "1\n", "TORVELL \n", "sg1"});
    const RADIO_DISK_SCAN scan = PlatformScanRadioDisks(root.Path().string(), "/dev");
    ASSERT_EQ(scan.radios.size(), 3u);
    EXPECT_EQ(scan.radios[0].disk, "sdb");
    EXPECT_EQ(scan.radios[1].disk, "sdz");
    EXPECT_EQ(scan.radios[2].disk, "sdaa");
}

TEST(ScsiScan, GenericNodeOfADisk)
{
    TempDir root("sysfs");
    AddDisk(root.Path(), {"sdb", "1\n", "TORVELL \n", "sg4"});
    AddDisk(root.Path(), {"sdc", "1\n", "TORVELL \n", ""});
    const std::string sysfs = root.Path().string();
    // A full path and a bare disk name are both accepted, and the result is placed in the device
    // folder passed in. A generic node is returned as it is, even though sg7 is not in the tree. A
    // disk without a node, an unknown disk, ".." and an empty name give an empty text.
    EXPECT_EQ(PlatformGenericNodeOf("/dev/sdb", sysfs, "/dev"), "/dev/sg4");
    EXPECT_EQ(PlatformGenericNodeOf("sdb", sysfs, "/x"), "/x/sg4");
    EXPECT_EQ(PlatformGenericNodeOf("/dev/sg7", sysfs, "/dev"), "/dev/sg7");
    EXPECT_EQ(PlatformGenericNodeOf("/dev/sdc", sysfs, "/dev"), "");
    EXPECT_EQ(PlatformGenericNodeOf("/dev/sdq", sysfs, "/dev"), "");
    EXPECT_EQ(PlatformGenericNodeOf("/dev/..", sysfs, "/dev"), "");
    EXPECT_EQ(PlatformGenericNodeOf("", sysfs, "/dev"), "");
}

TEST(ScsiScan, RequestOnSomethingThatIsNoScsiNodeFails)
{
    const std::uint8_t cdb[12] = {0x98};
    std::uint8_t data[512] = {};
    const SCSI_IO_RESULT bad = PlatformScsiRequest(-1, cdb, sizeof cdb, ScsiDirection::FromDevice, data,
                                                   sizeof data, 1000);
    EXPECT_TRUE(bad.requestFailed);

    TempDir dir("scsi");
    WriteFile(dir / "plain", "not a device");
    // Opening succeeds for an ordinary file; it is the request that fails, since nothing behind
    // the file answers SCSI commands. The error number then tells why.
    const int fd = PlatformScsiOpen((dir / "plain").string());
    ASSERT_GE(fd, 0);
    const SCSI_IO_RESULT notScsi = PlatformScsiRequest(fd, cdb, sizeof cdb, ScsiDirection::FromDevice, data,
                                                       sizeof data, 1000);
    EXPECT_TRUE(notScsi.requestFailed);
    EXPECT_NE(notScsi.errorNumber, 0);
    PlatformScsiClose(fd);

    // A failed open gives a negative descriptor, which a request reports as failed, as the first
    // check shows with -1.
    EXPECT_LT(PlatformScsiOpen((dir / "absent").string()), 0);
}
