#pragma once
// CRWDlg: the read/write dialog. Through it the user reads the configuration
// out of a radio or writes the open configuration into it. The radio session
// itself (CRadioSession) runs on a worker thread; the dialog shows its
// progress, stage and traffic log, answers its questions on the
// user-interface thread, and refuses to close while the worker runs.
//
// The caller creates the dialog, sets the direction and runs it modally:
//     CRWDlg dlg(mainWindow);
//     dlg.SetDirection(CRWDlg::kWrite);
//     dlg.exec();
#include <QDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/controls/MessageBox.h"
#include "radiolink/RadioSession.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class CRWDlg;

// Set exactly while a transfer loop of the dialog runs.
extern std::atomic<bool> g_RwBusy;

// What the dialog needs of the main window. The shell installs one with
// SetRadioRwHost. Without one the dialog uses the model change host
// (ModelChangeHost() of RadioModelDlg.h) for pages, title, tree and menu,
// takes the keys as not masked and shows outcomes in a plain message box.
class IRadioRwHost
{
public:
    virtual ~IRadioRwHost() = default;
    // Closes every open page window and returns when they are gone.
    virtual void CloseAllPages() = 0;
    // Composes the main window's title anew.
    virtual void RefreshTitle() = 0;
    // Rebuilds the navigation tree, then the main menu, for the model now loaded.
    virtual void RebuildTree() = 0;
    virtual void RebuildMenu() = 0;
    // The encryption page holds masked keys: a write is refused.
    virtual bool KeysMasked() const = 0;
    // Shows a session's outcome, a write or read done, in the one-line
    // message window (a failed one is told with the error icon instead).
    virtual void ShowOutcome(const QString& text) = 0;
};

// Installs the host (null: none); answers the one before.
IRadioRwHost* SetRadioRwHost(IRadioRwHost* host);
IRadioRwHost* RadioRwHost();

// The repeater's network session, started by button 1482 for the repeater
// model; empty: the button does nothing.
using RepeaterSessionHandler = std::function<void(CRWDlg&)>;
void SetRepeaterSessionHandler(RepeaterSessionHandler handler);

class CRWDlg : public QDialog, private IRadioSessionHost
{
    Q_OBJECT

public:
    // Control ids; each control's objectName is its id.
    enum : int
    {
        IDC_START = 1841,
        IDC_REPEATER_START = 1482,
        IDC_EXIT = 1088,
        IDC_PROGRESS = 1481,
        IDC_STATUS = 1486,
        IDC_LOG = 1014,
        IDC_CUT_MARK = 1284,
        IDC_AUTO_CLOSE = 1760,
        IDC_ID_ADD1 = 3721,
        IDC_ID_LABEL = 1593,
        IDC_ID_BOX = 3466,
    };
    // objectName of the notice shown while "\supermode.txt" is present.
    static constexpr const char* kSupermodeNoticeName = "supermodeNotice";

    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;
    // Most characters the traffic log holds.
    static constexpr int kMaxLogChars = 9999999;

    // Files in the program folder: the configuration saved for a write and
    // the file a read receives.
    static constexpr char16_t kWriteFileName[] = u"~~TempFile.dat";
    static constexpr char16_t kReadFileName[] = u"~~TempFile2.dat";

    explicit CRWDlg(QWidget* parent = nullptr);
    // Cancels a running session and waits for its worker.
    ~CRWDlg() override;

    // 0 read, 1 write; set before the dialog is shown.
    void SetDirection(int direction) { m_Direction = static_cast<std::uint8_t>(direction); }
    int Direction() const { return m_Direction; }

    // The pause after a read's opening before the identity is used (350 ms).
    static void SetReadOpenSettleMs(int ms);
    static int ReadOpenSettleMs();

    // A session's worker is running.
    bool SessionRunning() const { return m_Worker.joinable(); }
    // The last read loaded the received configuration.
    bool ReadSucceeded() const { return m_ReadSucceeded; }
    // The result of the last session that ended.
    const std::optional<RADIO_SESSION_RESULT_DATA>& LastResult() const { return m_LastResult; }
    // The traffic log box is shown ("\communication.txt").
    bool LogShown() const { return m_LogShown; }

    QPushButton* StartButton() const { return m_StartButton; }
    QPushButton* RepeaterButton() const { return m_RepeaterButton; }
    QPushButton* ExitButton() const { return m_ExitButton; }
    QProgressBar* ProgressBar() const { return m_Progress; }
    QLabel* StatusBand() const { return m_Status; }
    QPlainTextEdit* LogBox() const { return m_Log; }
    QCheckBox* AutoCloseBox() const { return m_AutoClose; }
    QCheckBox* IdAddOneBox() const { return m_IdAddOne; }
    QLineEdit* IdBox() const { return m_IdBox; }
    QLabel* IdLabel() const { return m_IdLabel; }
    QLabel* SupermodeNotice() const { return m_SupermodeNotice; }

    // Takes the number from the ID box (plus one when addOne), brings it
    // into the numbering plan or bounds, stores it in the configuration (a
    // change marks the configuration modified) and shows it.
    void IncrementRadioId(bool addOne);
    // Writes the local date and time as 14 digits (YYYYMMDDhhmmss) and a NUL
    // into the configuration's programming time.
    static void StampProgramTime();

    // Status band: kind 0..3 shows texts 80050, 80033, 80035, 80037.
    void DrawStatusText(int kind);
    void ClearStatusBand();
    void ApplyLogVisibility();
    // Sizes the dialog to the rows shown; fixed while the log is hidden.
    void FitToContents();

public slots:
    void OnStartScsi();
    void OnStartRepeaterSession();
    void OnExit();
    void OnAutoCloseChanged();
    void OnAutoIdChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape: refused while a session runs.
    void reject() override;

private:
    bool OnInitDialog();
    void CreateControls();
    void OnSessionFinished(const RADIO_SESSION_RESULT_DATA& result);
    void FinishWrite(const RADIO_SESSION_RESULT_DATA& result);
    void FinishRead(const RADIO_SESSION_RESULT_DATA& result);
    bool LoadReceivedFile(const RADIO_SESSION_RESULT_DATA& result);
    void ShowText(int textId, PromptIcon icon);
    void ShowOutcome(int textId);
    void CloseWhenAsked();
    void AppendLog(const QString& line);
    void BusyTick();
    void StopBusyAnimation();

    // IRadioSessionHost, called on the worker.
    bool LogWanted() const override;
    void LogLine(std::string line) override;
    void Progress(int position, int maximum) override;
    void Stage(RadioSessionStage stage) override;
    bool AskPassword(int attempt, std::u16string& password) override;
    bool AskYesNo(int textId) override;
    int PrepareWriteImage(std::vector<std::uint8_t>& image) override;

    // Runs fn on the user-interface thread and waits for its value; empty
    // when the dialog went away first.
    template <class T>
    std::optional<T> CallOnGui(std::function<T()> fn);
    // The same step on the user-interface thread (no waiting).
    int PrepareWriteImageOnGui(std::vector<std::uint8_t>& image);
    bool AskPasswordOnGui(int attempt, std::u16string& password);

    std::uint8_t m_Direction = kRead;
    bool m_Initialised = false;
    bool m_ReadSucceeded = false;
    std::atomic<bool> m_LogShown{false};
    int m_LogChars = 0;
    QString m_IdText;
    int m_BusyStep = 0;
    QTimer m_BusyTimer;
    std::optional<RADIO_SESSION_RESULT_DATA> m_LastResult;

    std::unique_ptr<CRadioSession> m_Session;
    std::thread m_Worker;
    std::mutex m_GuiMutex;
    std::condition_variable m_GuiCv;
    bool m_Abandon = false;   // guarded by m_GuiMutex

    QPushButton* m_StartButton = nullptr;
    QPushButton* m_RepeaterButton = nullptr;
    QPushButton* m_ExitButton = nullptr;
    QProgressBar* m_Progress = nullptr;
    QLabel* m_Status = nullptr;
    QPlainTextEdit* m_Log = nullptr;
    QCheckBox* m_CutMark = nullptr;
    QCheckBox* m_AutoClose = nullptr;
    QCheckBox* m_IdAddOne = nullptr;
    QLabel* m_IdLabel = nullptr;
    QLineEdit* m_IdBox = nullptr;
    QLabel* m_SupermodeNotice = nullptr;
};
