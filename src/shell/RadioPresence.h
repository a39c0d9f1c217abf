#pragma once
// The main frame's watch over the radios on USB: a drive watcher ticking
// once a second; when the list of radios changes, the presence flag follows
// and the frame composes its title anew (" [USB OK]" / " [USB XX]").
// Dialogs that follow the list themselves (the batch download) connect to
// the watcher's radioListChanged signal.
#include <string>

class CMainFrame;
class CRadioDriveWatcher;

// Creates the frame's watcher (owned by the frame) and starts it. sysfsRoot
// empty: the scan root of the settings.
CRadioDriveWatcher* InstallRadioPresence(CMainFrame& frame, const std::string& sysfsRoot = {},
                                         const std::string& devRoot = "/dev");

// The watcher of the frame open now; null when there is none.
CRadioDriveWatcher* RadioWatcher();
