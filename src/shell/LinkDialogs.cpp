#include "shell/LinkDialogs.h"

#include "radiolink/RWDlg.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MsgDlg.h"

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
    dialog.SetDirection(direction == 0 ? CRWDlg::kRead : CRWDlg::kWrite);
    dialog.exec();
}

} // namespace

void InstallLinkDialogs(CMainFrame& frame)
{
    if (frame.findChild<CFrameRwHost*>(QStringLiteral("RadioRwHost"), Qt::FindDirectChildrenOnly) == nullptr)
        new CFrameRwHost(frame);
    SetDeviceDialog(DeviceDialog::ReadWrite, RunReadWrite);
}
