#pragma once
// Radio drive detection: which of the removable disks are radios. A watcher
// looks once a second at the set of disks; when it changed (or the last scan
// met a disk it could not examine) it scans again and publishes the result as
// an immutable snapshot that any thread can read.
#include <QObject>
#include <QTimer>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct RADIO_DRIVE_DATA
{
    std::string devicePath;   // "/dev/sdb": the drive path sessions open
    std::string genericPath;  // "/dev/sg2": where its commands go
};

// The radios found by one scan, in disk order. Never changed once published.
struct RADIO_DRIVE_SNAPSHOT
{
    std::vector<RADIO_DRIVE_DATA> drives;

    // At least one radio is known.
    bool Present() const { return !drives.empty(); }
    // The first radio's path; empty when there is none.
    std::string DevicePath() const { return drives.empty() ? std::string() : drives.front().devicePath; }
    // Every radio's path, in disk order.
    std::vector<std::string> DeviceList() const;
    std::size_t Count() const { return drives.size(); }

    bool operator==(const RADIO_DRIVE_SNAPSHOT& other) const;
};

using RadioDriveSnapshotPtr = std::shared_ptr<const RADIO_DRIVE_SNAPSHOT>;
Q_DECLARE_METATYPE(RadioDriveSnapshotPtr)

// The last published snapshot; never null (empty before the first scan).
RadioDriveSnapshotPtr CurrentRadioDrives();
// Replaces the published snapshot (null: an empty one). The scan does this;
// tests publish the drives of a simulator.
void PublishRadioDrives(RadioDriveSnapshotPtr snapshot);

// The sysfs root the scan reads: "system.ini" [usb] `sysfs_root`, "/sys"
// when unset.
std::string RadioScanRoot();

// The scan logic without a timer.
class CRadioDriveScanner
{
public:
    // Empty sysfsRoot: RadioScanRoot() at each scan.
    explicit CRadioDriveScanner(std::string sysfsRoot = {}, std::string devRoot = "/dev");

    // One tick: when the set of disks differs from the last scan's, or the
    // last scan could not examine a disk, scans again and returns true (the
    // result is then in Last()); otherwise returns false. The first call
    // always scans.
    bool Scan();
    // The result of the last scan (empty before the first).
    RadioDriveSnapshotPtr Last() const { return m_Last; }

private:
    std::string m_SysfsRoot;
    std::string m_DevRoot;
    bool m_Scanned = false;
    bool m_RescanNext = false;
    std::vector<std::string> m_Disks;
    RadioDriveSnapshotPtr m_Last;
};

// The scan on a timer. Each tick that rescanned publishes the snapshot; when
// the list of radios changed it emits radioListChanged. The main frame
// connects it to its radio presence flag and title.
class CRadioDriveWatcher : public QObject
{
    Q_OBJECT

public:
    explicit CRadioDriveWatcher(QObject* parent = nullptr, std::string sysfsRoot = {},
                                std::string devRoot = "/dev");

    // Ticks every intervalMs, the first one interval after the start.
    void Start(int intervalMs = 1000);
    void Stop();
    bool IsRunning() const { return m_Timer.isActive(); }

    // One tick now; true when the list of radios changed (and the signal was emitted).
    bool Tick();

signals:
    // The published snapshot now holds a different list of radios.
    void radioListChanged(RadioDriveSnapshotPtr snapshot);

private:
    CRadioDriveScanner m_Scanner;
    QTimer m_Timer;
};
