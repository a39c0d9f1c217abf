#include "tuning/TuningPages.h"

#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/TextIdsTuning.h"
#include "shell/DeviceCommands.h"
#include "shell/MainFrame.h"
#include "shell/NavFolders.h"
#include "shell/Navigation.h"
#include "tuning/RepeaterTest.h"
#include "tuning/Test1Dlg.h"
#include "tuning/TestFrequencyFrm.h"
#include "tuning/TestModeDlg.h"
#include "tuning/TunningGridDlg.h"
#include "tuning/TunningGridDlgRepeater.h"

namespace {

// The test frequency page; its dialogs' runners are set up by SetUpTuningPages.
const PAGE_DESCRIPTOR kTuningPages[] = {
    {"CTestFrequencyFrm", MakePage<CTestFrequencyFrm>, u"test_frequencies.htm", TextId::MenuTestFrequency, {ID_PAGE_TEST_FREQUENCY},
     PAGE_PLACES_IF("/15/1", c.testFreq,
                    InMenu(MenuFolder::kProgram, 262, TextId::MenuTestFrequency))},
};

} // namespace

constinit const PAGE_LIBRARY kTuningPageLibrary{kTuningPages, SetUpTuningPages};

// What this library sets up beside its rows.
void SetUpTuningPages()
{
    // The developer dialog runs without a parent, as a tool window of its own.
    SetDeviceDialog(DeviceDialog::DeveloperTest, [](CMainFrame&, int) { CTest1Dlg::Run(nullptr); });
    // The test mode runs without a parent, as the main frame gives none.
    SetDeviceDialog(DeviceDialog::TestMode, [](CMainFrame&, int) { CTestModeDlg::Run(nullptr); });
    // The tuning table of the selected model: the repeater's record for the
    // repeater model, the radio's otherwise.
    SetDeviceDialog(DeviceDialog::Tuning, [](CMainFrame& frame, int) {
        if (g_strRadioModel == kRepeaterModelName) {
            CRepeaterTunningGridDlg dialog(&frame);
            dialog.exec();
        } else {
            CTunningGridDlg dialog(&frame);
            dialog.exec();
        }
    });
    // The repeater test runs on the main frame's link (the command checked it).
    SetDeviceDialog(DeviceDialog::RepeaterTest, [](CMainFrame& frame, int) { CRepeaterTest::Run(&frame); });
}

