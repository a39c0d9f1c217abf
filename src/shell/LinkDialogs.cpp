/*
 * Connects the radio link dialogs to the main frame. InstallLinkDialogs registers four runner
 * functions through SetDeviceDialog and gives the frame one host object, which forwards page,
 * title, tree and menu requests to it. Each runner builds its dialog on the stack with the frame
 * as parent and blocks in exec() until it closes.
 */
#include "shell/LinkDialogs.h"

#include "radiolink/CVBTDlg.h"
#include "radiolink/FileLoadDlg.h"
#include "radiolink/MulProgramDlg.h"
#include "radiolink/RWDlg.h"
#include "radiolink/RadioDrives.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MsgDlg.h"
#include "shell/RadioPresence.h"

#include <QObject>

namespace {

// What a radio session asks of the main window, answered by the frame. It
// lives as long as the frame (a child object) and uninstalls itself.
class CFrameRwHost final : public QObject, public IRadioRwHost
{
public:
    explicit CFrameRwHost(CMainFrame& frame) : QObject(&frame), m_Frame(frame)
    {
        setObjectName(QStringLiteral("RadioRwHost"));
        m_pPrevious = SetRadioRwHost(this);
    }
    ~CFrameRwHost() override
    {
        // Restores the earlier host only while this one is still current; otherwise a host set
        // later would be thrown out.
        if (RadioRwHost() == this)
            SetRadioRwHost(m_pPrevious);
    }

    void CloseAllPages() override { m_Frame.CloseAllPages(); }
    void RefreshTitle() override
    {
        m_Frame.SetWindowText();
        m_Frame.OnUpdateFilePane();
    }
    void RebuildTree() override { m_Frame.RebuildTree(); }
    void RebuildMenu() override { m_Frame.RebuildMenu(); }
    // Read afresh at each call, so a change to the flag during a session is seen.
    bool KeysMasked() const override { return g_KeysMasked; }
    void ShowOutcome(const QString& text) override
    {
        CMsgDlg dialog(&m_Frame);
        dialog.m_strMessage = text;
        dialog.exec();
    }

private:
    CMainFrame& m_Frame;
    IRadioRwHost* m_pPrevious = nullptr;
};

void RunReadWrite(CMainFrame& frame, int direction)
{
    CRWDlg dialog(&frame);
    // Only 0 reads; any other value, such as 1, writes to the radio.
    dialog.SetDirection(direction == 0 ? CRWDlg::kRead : CRWDlg::kWrite);
    dialog.exec();
}

void RunFileLoad(CMainFrame& frame, int mode)
{
    CFileLoadDlg dialog(&frame);
    dialog.SetMode(mode);
    dialog.exec();
}

void RunBatchDownload(CMainFrame& frame, int)
{
    CMulProgramDlg dialog(&frame);
    // The slots follow radios coming and going while the dialog is open.
    QMetaObject::Connection follow;
    if (CRadioDriveWatcher* watcher = RadioWatcher()) {
        // Queued, so the slots refresh from the event loop that exec() runs, not inside the
        // watcher's emit.
        follow = QObject::connect(watcher, &CRadioDriveWatcher::radioListChanged, &dialog,
                                  [&dialog](RadioDriveSnapshotPtr) { dialog.OnRadioListChanged(); },
                                  Qt::QueuedConnection);
    }
    dialog.exec();
    // Without a watcher, follow is an empty connection and this does nothing.
    QObject::disconnect(follow);
}

void RunVoicePrompt(CMainFrame& frame, int)
{
    CCVBTDlg dialog(&frame);
    dialog.exec();
}

} // namespace

void InstallLinkDialogs(CMainFrame& frame)
{
    // The name must match the one the constructor sets, or a repeated install would stack a second
    // host.
    if (frame.findChild<CFrameRwHost*>(QStringLiteral("RadioRwHost"), Qt::FindDirectChildrenOnly) == nullptr)
        new CFrameRwHost(frame);
    SetDeviceDialog(DeviceDialog::ReadWrite, RunReadWrite);
    SetDeviceDialog(DeviceDialog::FileLoad, RunFileLoad);
    SetDeviceDialog(DeviceDialog::BatchDownload, RunBatchDownload);
    SetDeviceDialog(DeviceDialog::VoicePrompt, RunVoicePrompt);
}
