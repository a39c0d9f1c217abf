#include "tuning/TuningPages.h"

#include "shell/DeviceCommands.h"
#include "shell/MainFrame.h"
#include "tuning/RepeaterTest.h"
#include "tuning/Test1Dlg.h"
#include "tuning/TestModeDlg.h"
#include "tuning/TunningGridDlg.h"

// What this library sets up beside its rows.
void SetUpTuningPages()
{
    // The developer dialog runs without a parent, as a tool window of its own.
    SetDeviceDialog(DeviceDialog::DeveloperTest, [](CMainFrame&, int) { CTest1Dlg::Run(nullptr); });
    // The test mode runs without a parent, as the main frame gives none.
    SetDeviceDialog(DeviceDialog::TestMode, [](CMainFrame&, int) { CTestModeDlg::Run(nullptr); });
    SetDeviceDialog(DeviceDialog::Tuning, [](CMainFrame& frame, int) { CTunningGridDlg::Run(&frame); });
    // The repeater test runs on the main frame's link (the command checked it).
    SetDeviceDialog(DeviceDialog::RepeaterTest, [](CMainFrame& frame, int) { CRepeaterTest::Run(&frame); });
}

