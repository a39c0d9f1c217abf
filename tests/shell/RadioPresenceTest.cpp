// The frame follows radios coming and going on USB: presence flag and title.
#include "common/Globals.h"
#include "radiolink/RadioDrives.h"
#include "shell/MainFrame.h"
#include "shell/RadioPresence.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Drives the installed watcher by calling Tick directly while a fake sysfs tree in a temporary
// folder gains and then loses one disk. After a tick, the result is read back through the global
// flag, the window title and the published drive list. These globals outlive the frame, so they
// are saved first and put back last.
TEST(RadioPresenceTest, TitleShowsTheUsbStateAsRadiosComeAndGo)
{
    const std::u16string savedDir = g_AppDir;
    const bool savedPresent = g_RadioPresent;
    const RadioDriveSnapshotPtr savedDrives = CurrentRadioDrives();
    TempDir program("presence");
    g_AppDir = program.Wide();
    TempDir sysfs("presence-sysfs");
    fs::create_directories(sysfs.Path() / "block");
    {
        // Starting from false means the true seen later can only come from a tick.
        g_RadioPresent = false;
        CMainFrame frame;
        frame.SetUseNetwork(false);
        CRadioDriveWatcher* watcher = InstallRadioPresence(frame, sysfs.Path().string());
        ASSERT_NE(watcher, nullptr);
        EXPECT_EQ(RadioWatcher(), watcher);
        EXPECT_TRUE(watcher->IsRunning());

        // No radio at the first tick: nothing changes, the title says XX.
        watcher->Tick();
        EXPECT_FALSE(g_RadioPresent);
        EXPECT_TRUE(frame.windowTitle().endsWith(" [USB XX]")) << frame.windowTitle().toStdString();

        const fs::path disk = sysfs.Path() / "block" / "sdb";
        fs::create_directories(disk / "device" / "scsi_generic" / "sg1");
        std::ofstream(disk / "removable") << "1\n";
        // Two blanks pad the six letters to eight characters, the fixed width of a SCSI vendor
        // field.
        std::ofstream(disk / "device" / "vendor") << "VANTRO  \n";
        // Created after the first tick, so the count of 1 covers the arrival alone.
        QSignalSpy changed(watcher, &CRadioDriveWatcher::radioListChanged);
        watcher->Tick();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(g_RadioPresent);
        EXPECT_TRUE(frame.windowTitle().endsWith(" [USB OK]")) << frame.windowTitle().toStdString();

        fs::remove_all(disk);
        watcher->Tick();
        EXPECT_FALSE(g_RadioPresent);
        EXPECT_TRUE(frame.windowTitle().endsWith(" [USB XX]"));
        EXPECT_EQ(CurrentRadioDrives()->Count(), 0u);
    }
    // The frame died with the block above; the global pointer must not outlive it.
    EXPECT_EQ(RadioWatcher(), nullptr);
    PublishRadioDrives(savedDrives);
    g_RadioPresent = savedPresent;
    g_AppDir = savedDir;
}

} // namespace
