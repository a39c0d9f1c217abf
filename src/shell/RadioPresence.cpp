/*
 * Ties a drive watcher to the main frame, so that each reported change updates the presence flag
 * and then the title.
 */
#include "shell/RadioPresence.h"

#include "radiolink/RadioDrives.h"
#include "shell/MainFrame.h"

#include <QPointer>

namespace {

// Becomes null by itself when the frame deletes the watcher.
QPointer<CRadioDriveWatcher> g_pWatcher;

} // namespace

CRadioDriveWatcher* InstallRadioPresence(CMainFrame& frame, const std::string& sysfsRoot,
                                         const std::string& devRoot)
{
    auto* watcher = new CRadioDriveWatcher(&frame, sysfsRoot, devRoot);
    watcher->setObjectName(QStringLiteral("RadioDriveWatcher"));
    QObject::connect(watcher, &CRadioDriveWatcher::radioListChanged, &frame,
                     [&frame](RadioDriveSnapshotPtr snapshot) {
                         // A null snapshot counts as no radio.
                         g_RadioPresent = snapshot && snapshot->Present();
                         frame.SetWindowText();
                     });
    g_pWatcher = watcher;
    // Started after connecting, so no report is missed.
    watcher->Start(1000);
    return watcher;
}

CRadioDriveWatcher* RadioWatcher()
{
    return g_pWatcher.data();
}
