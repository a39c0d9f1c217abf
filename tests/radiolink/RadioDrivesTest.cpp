// Radio drive detection against a fake sysfs tree.
#include "radiolink/RadioDrives.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/Globals.h"
#include "common/Settings.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A fake sysfs tree with removable disks that can be plugged and unplugged.
class FakeSysfs
{
public:
    FakeSysfs() : m_Dir("sysfs") { fs::create_directories(m_Dir.Path() / "block"); }

    std::string Root() const { return m_Dir.Path().string(); }

    // A disk; vendor empty leaves the vendor attribute out.
    void Plug(const std::string& disk, const std::string& vendor, const std::string& generic,
              bool removable = true)
    {
        // The tree has the parts the tests rely on: block/<disk>/removable, device/vendor and a
        // directory under device/scsi_generic named after the generic node. Leaving out the vendor
        // gives a disk that exists but can't be identified yet.
        const fs::path dir = m_Dir.Path() / "block" / disk;
        fs::create_directories(dir / "device");
        std::ofstream(dir / "removable") << (removable ? "1\n" : "0\n");
        if (!vendor.empty())
            std::ofstream(dir / "device" / "vendor") << vendor << "\n";
        if (!generic.empty())
            fs::create_directories(dir / "device" / "scsi_generic" / generic);
    }
    void SetVendor(const std::string& disk, const std::string& vendor)
    {
        // Opening the file truncates it, so the new vendor replaces the old one. The disk's
        // directory must already exist, since a stream doesn't create directories.
        std::ofstream(m_Dir.Path() / "block" / disk / "device" / "vendor") << vendor << "\n";
    }
    void Unplug(const std::string& disk) { fs::remove_all(m_Dir.Path() / "block" / disk); }

private:
    TempDir m_Dir;
};

// Keeps the published snapshot of the program as it was.
class SnapshotGuard
{
public:
    // The current snapshot is saved before the published one is cleared, so each test starts
    // without drives from an earlier one.
    SnapshotGuard() : m_Saved(CurrentRadioDrives()) { PublishRadioDrives(nullptr); }
    ~SnapshotGuard() { PublishRadioDrives(m_Saved); }

private:
    RadioDriveSnapshotPtr m_Saved;
};

}  // namespace

TEST(RadioDrives, ScannerRescansOnlyWhenTheDiskSetChanges)
{
    FakeSysfs sysfs;
    sysfs.Plug("sda", "ATA     ", "sg0", false);
    sysfs.Plug("sdb", "TORVELL ", "sg1");
    CRadioDriveScanner scanner(sysfs.Root(), "/dev");

    EXPECT_EQ(scanner.Last()->Count(), 0u);
    ASSERT_TRUE(scanner.Scan());  // the first tick always scans
    EXPECT_EQ(scanner.Last()->DeviceList(), std::vector<std::string>{"/dev/sdb"});
    EXPECT_EQ(scanner.Last()->drives[0].genericPath, "/dev/sg1");
    EXPECT_FALSE(scanner.Scan());

    // Changing an attribute of a known disk is not a new set: no rescan.
    sysfs.SetVendor("sdb", "OTHER   ");
    // Scan compares only the set of disks, so the changed vendor stays unnoticed and the old
    // result is kept until another disk is plugged in.
    EXPECT_FALSE(scanner.Scan());
    EXPECT_EQ(scanner.Last()->Count(), 1u);

    sysfs.Plug("sdc", "Kingston", "sg2");
    ASSERT_TRUE(scanner.Scan());
    EXPECT_EQ(scanner.Last()->Count(), 0u);  // sdb now reads as another vendor
}

TEST(RadioDrives, DiskThatCannotBeExaminedIsScannedAgainNextTick)
{
    FakeSysfs sysfs;
    sysfs.Plug("sdb", "", "sg1");  // vendor not readable yet
    CRadioDriveScanner scanner(sysfs.Root(), "/dev");
    // True means that a scan was made, not that a radio was found.
    ASSERT_TRUE(scanner.Scan());
    EXPECT_FALSE(scanner.Last()->Present());
    sysfs.SetVendor("sdb", "TORVELL ");
    ASSERT_TRUE(scanner.Scan());  // same set, but the last scan was incomplete
    EXPECT_EQ(scanner.Last()->DevicePath(), "/dev/sdb");
    EXPECT_FALSE(scanner.Scan());
}

TEST(RadioDrives, WatcherPublishesAndSignalsOnlyChanges)
{
    // The guard is declared first and so destroyed last, after the watcher, and the old snapshot
    // is put back when nothing can publish any more.
    SnapshotGuard guard;
    FakeSysfs sysfs;
    // The disks are plugged out of order. The list still comes out sorted, and its first entry is
    // the device path, so the result doesn't depend on plugging order.
    sysfs.Plug("sdd", "Vantro  ", "sg3");
    sysfs.Plug("sdb", "Torvell ", "sg1");
    sysfs.Plug("sdc", "SanDisk ", "sg2");
    CRadioDriveWatcher watcher(nullptr, sysfs.Root(), "/dev");
    QSignalSpy spy(&watcher, &CRadioDriveWatcher::radioListChanged);

    ASSERT_TRUE(watcher.Tick());
    ASSERT_EQ(spy.count(), 1);
    const RadioDriveSnapshotPtr now = CurrentRadioDrives();
    EXPECT_TRUE(now->Present());
    EXPECT_EQ(now->DevicePath(), "/dev/sdb");
    EXPECT_EQ(now->DeviceList(), (std::vector<std::string>{"/dev/sdb", "/dev/sdd"}));
    EXPECT_EQ(now->Count(), 2u);
    // The signal carries the snapshot itself. Both pointers are followed so that contents are
    // compared.
    EXPECT_EQ(*spy.at(0).at(0).value<RadioDriveSnapshotPtr>(), *now);

    // Nothing changed: nothing posted.
    EXPECT_FALSE(watcher.Tick());
    // Another disk that is no radio: rescanned, the radios are the same.
    sysfs.Plug("sde", "ATA     ", "sg4", false);
    EXPECT_FALSE(watcher.Tick());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(CurrentRadioDrives(), now);  // the very same snapshot object

    sysfs.Unplug("sdb");
    ASSERT_TRUE(watcher.Tick());
    EXPECT_EQ(CurrentRadioDrives()->DeviceList(), std::vector<std::string>{"/dev/sdd"});
    sysfs.Unplug("sdd");
    ASSERT_TRUE(watcher.Tick());
    // One signal each for the first list, for the loss of sdb and for the loss of sdd. The ticks
    // that returned false added none.
    ASSERT_EQ(spy.count(), 3);
    const RadioDriveSnapshotPtr gone = CurrentRadioDrives();
    EXPECT_FALSE(gone->Present());
    EXPECT_EQ(gone->DevicePath(), "");
    EXPECT_TRUE(gone->DeviceList().empty());
    EXPECT_EQ(gone->Count(), 0u);
    // Readers that kept the older snapshot still see it whole.
    EXPECT_EQ(now->Count(), 2u);
}

TEST(RadioDrives, WatcherTicksOnItsTimer)
{
    SnapshotGuard guard;
    FakeSysfs sysfs;
    CRadioDriveWatcher watcher(nullptr, sysfs.Root(), "/dev");
    QSignalSpy spy(&watcher, &CRadioDriveWatcher::radioListChanged);
    watcher.Start(10);
    EXPECT_TRUE(watcher.IsRunning());
    // qWait runs the event loop, which the timer needs in order to fire. A plain sleep would let
    // the time pass without a tick.
    QTest::qWait(50);
    EXPECT_EQ(spy.count(), 0);  // no radio: nothing to tell
    sysfs.Plug("sdb", "TORVELL ", "sg1");
    // The wait returns as soon as the signal arrives; two seconds is only the limit.
    EXPECT_TRUE(spy.wait(2000));
    EXPECT_EQ(CurrentRadioDrives()->DevicePath(), "/dev/sdb");
    watcher.Stop();
    EXPECT_FALSE(watcher.IsRunning());
}

TEST(RadioDrives, ScanRootComesFromTheSettings)
{
    SnapshotGuard guard;
    TempDir app("app");
    // Puts the directory back on each way out, including an assertion that returns early. It is
    // declared after `app` and so restores the path before the directory object goes away.
    struct AppDirGuard
    {
        std::u16string saved = g_AppDir;
        ~AppDirGuard() { g_AppDir = saved; }
    } appDirGuard;
    g_AppDir = app.Wide();
    EXPECT_EQ(RadioScanRoot(), "/sys");

    FakeSysfs sysfs;
    sysfs.Plug("sdf", "TORVELL ", "sg5");
    const std::string root = sysfs.Root();
    // The path is widened byte by byte, which is right only for ASCII paths. The setting is
    // written before the watcher is created without a root of its own.
    ASSERT_TRUE(CSettings::WriteIniString(u"usb", u"sysfs_root", std::u16string(root.begin(), root.end())));
    EXPECT_EQ(RadioScanRoot(), root);
    CRadioDriveWatcher watcher;
    EXPECT_TRUE(watcher.Tick());
    EXPECT_EQ(CurrentRadioDrives()->DevicePath(), "/dev/sdf");
}

TEST(RadioDrives, ReadersOnOtherThreadsNeverSeeAHalfWrittenList)
{
    SnapshotGuard guard;
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            while (!stop) {
                // All checks in a round use this one snapshot. Fetching it again could give a
                // newer list and report a mismatch that isn't one.
                const RadioDriveSnapshotPtr s = CurrentRadioDrives();
                const std::vector<std::string> list = s->DeviceList();
                // The names start at sdb, so with n drives the last is 'a' + n: three drives end
                // in sdd. A list caught half written would break this or the count.
                if (list.size() != s->Count() || (s->Present() && list.front() != s->DevicePath())
                    || (!list.empty() && list.back() != "/dev/sd" + std::string(1, char('a' + list.size()))))
                    ++bad;
            }
        });
    for (int round = 0; round < 2000; ++round) {
        // Each round fills a new snapshot and publishes it only when complete. The size runs from
        // 0 to 4, so readers also meet the empty list.
        auto next = std::make_shared<RADIO_DRIVE_SNAPSHOT>();
        for (int i = 0; i < round % 5; ++i)
            next->drives.push_back({"/dev/sd" + std::string(1, char('b' + i)), "/dev/sg" + std::to_string(i)});
        PublishRadioDrives(next);
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(bad.load(), 0);
}
