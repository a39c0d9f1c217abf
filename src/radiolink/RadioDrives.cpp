/*
 * Keeps the current list of radios as an immutable snapshot and renews it when the set of disks
 * changes. The watcher's timer calls Tick, which lets the scanner decide whether a full scan is
 * needed, compares the result with the published snapshot and, if they differ, publishes it and
 * then emits the signal. Readers on any thread take a shared pointer under g_DrivesLock and keep
 * their copy after a newer one is published.
 */
#include "radiolink/RadioDrives.h"

#include "common/Settings.h"
#include "common/Globals.h"
#include "platform/ScsiGeneric.h"

namespace {

std::mutex g_DrivesLock;

RadioDriveSnapshotPtr EmptySnapshot()
{
    static const RadioDriveSnapshotPtr empty = std::make_shared<const RADIO_DRIVE_SNAPSHOT>();
    return empty;
}

// The reference may be used only while g_DrivesLock is held.
RadioDriveSnapshotPtr& PublishedSnapshot()
{
    static RadioDriveSnapshotPtr published = EmptySnapshot();
    return published;
}

}  // namespace

std::vector<std::string> RADIO_DRIVE_SNAPSHOT::DeviceList() const
{
    std::vector<std::string> list;
    list.reserve(drives.size());
    for (const RADIO_DRIVE_DATA& drive : drives)
        list.push_back(drive.devicePath);
    return list;
}

bool RADIO_DRIVE_SNAPSHOT::operator==(const RADIO_DRIVE_SNAPSHOT& other) const
{
    if (drives.size() != other.drives.size())
        return false;
    for (std::size_t i = 0; i < drives.size(); ++i)
        if (drives[i].devicePath != other.drives[i].devicePath
            || drives[i].genericPath != other.drives[i].genericPath)
            return false;
    return true;
}

RadioDriveSnapshotPtr CurrentRadioDrives()
{
    std::lock_guard lock(g_DrivesLock);
    return PublishedSnapshot();
}

void PublishRadioDrives(RadioDriveSnapshotPtr snapshot)
{
    if (!snapshot)
        snapshot = EmptySnapshot();
    std::lock_guard lock(g_DrivesLock);
    // The old snapshot now sits in the parameter, which outlives the lock guard, so it is not
    // freed under the lock.
    PublishedSnapshot().swap(snapshot);
    // The old snapshot is released outside any reader's copy.
}

std::string RadioScanRoot()
{
    const std::u16string root = CSettings::ReadIniString(u"usb", u"sysfs_root");
    if (root.empty())
        return std::string(kDefaultSysfsRoot);
    return ToFsPath(root);
}

// ---------------------------------------------------------------------------

CRadioDriveScanner::CRadioDriveScanner(std::string sysfsRoot, std::string devRoot)
    : m_SysfsRoot(std::move(sysfsRoot)), m_DevRoot(std::move(devRoot)), m_Last(EmptySnapshot())
{
}

bool CRadioDriveScanner::Scan()
{
    const std::string root = m_SysfsRoot.empty() ? RadioScanRoot() : m_SysfsRoot;
    std::vector<std::string> disks = PlatformListDisks(root);
    if (m_Scanned && !m_RescanNext && disks == m_Disks)
        return false;

    const RADIO_DISK_SCAN scan = PlatformScanRadioDisks(root, m_DevRoot);
    auto snapshot = std::make_shared<RADIO_DRIVE_SNAPSHOT>();
    for (const RADIO_DISK_DATA& radio : scan.radios)
        snapshot->drives.push_back({radio.devicePath, radio.genericPath});
    // Takes the list the scan itself returned, not the one read above, so the next tick compares
    // with the disks this scan worked from.
    m_Disks = scan.disks;
    m_RescanNext = scan.incomplete;
    m_Scanned = true;
    m_Last = std::move(snapshot);
    return true;
}

// ---------------------------------------------------------------------------

CRadioDriveWatcher::CRadioDriveWatcher(QObject* parent, std::string sysfsRoot, std::string devRoot)
    : QObject(parent), m_Scanner(std::move(sysfsRoot), std::move(devRoot))
{
    qRegisterMetaType<RadioDriveSnapshotPtr>();
    connect(&m_Timer, &QTimer::timeout, this, [this] { Tick(); });
}

void CRadioDriveWatcher::Start(int intervalMs)
{
    m_Timer.start(intervalMs);
}

void CRadioDriveWatcher::Stop()
{
    m_Timer.stop();
}

bool CRadioDriveWatcher::Tick()
{
    if (!m_Scanner.Scan())
        return false;
    RadioDriveSnapshotPtr snapshot = m_Scanner.Last();
    const RadioDriveSnapshotPtr before = CurrentRadioDrives();
    // A rescan with an equal list ends here: the older snapshot stays published and no signal goes
    // out.
    if (*before == *snapshot)
        return false;
    // Published before the signal, so a directly connected slot that calls CurrentRadioDrives gets
    // the new list.
    PublishRadioDrives(snapshot);
    emit radioListChanged(snapshot);
    return true;
}
