#pragma once
// CRepeaterSession: the read/write dialog's session with the repeater over
// the main frame's network link (button 1482 for the repeater model).
//
// Write: the repeater's current configuration is read (to compare its
// network settings and check its model), the device information is queried,
// the programming time is stamped, and the document is written; after a
// successful write that changes the network settings the user is offered a
// restart of the repeater.
// Read: the repeater's configuration replaces the document; defaults are
// filled in, the model record is taken into the selection, the repeater
// pages close, tree, menu and title are rebuilt, and the configuration is
// marked as read and not saved.
//
// Threads: the protocol runs on a worker thread that never touches a widget
// nor the program's document. It works on its own copy of the document and
// reports progress, notices and its end through queued calls into this
// object (which lives on the user-interface thread); the document is changed
// there once the worker is done. While the worker runs, the dialog's Exit
// button cancels it and the dialog refuses to close. Every protocol
// operation holds the link's exchange lock, so the link's heartbeat stays
// out of a transfer.
#include "common/controls/MessageBox.h"
#include "repeater/OamTransfer.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class BaseSock;
class CMainFrame;
class CRWDlg;

// How a session ended.
enum class RepeaterSessionOutcome
{
    None,            // not run yet, or still running
    NotConnected,    // no link: nothing was sent
    PageRefused,     // the active repeater page refused its values: nothing was sent
    Cancelled,       // Exit pressed while the worker ran
    ReadFailed,      // the configuration could not be read (234)
    ModelRefused,    // the repeater is not the configured model (80009)
    WriteFailed,     // the write failed (232)
    WriteDone,       // the write succeeded (233)
    ReadDone,        // the read replaced the document (235)
};

// Where the session finds the link and how long its exchanges wait.
struct REPEATER_SESSION_OPTIONS_DATA
{
    OAM_OPTIONS_DATA oam = OAM_OPTIONS_DATA::FromProgramSettings();
    // The link to use; null: the main frame's (RepeaterLinkSock()).
    BaseSock* link = nullptr;
};

class CRepeaterSession : public QObject
{
    Q_OBJECT
public:
    // The session of dialog (a child of it). frame receives the rebuilds
    // after a read; it may be null.
    CRepeaterSession(CRWDlg& dialog, CMainFrame* frame, const REPEATER_SESSION_OPTIONS_DATA& options);
    // Cancels a running worker and waits for it.
    ~CRepeaterSession() override;
    CRepeaterSession(const CRepeaterSession&) = delete;
    CRepeaterSession& operator=(const CRepeaterSession&) = delete;

    // Runs the session by the dialog's direction (user-interface thread).
    // False when nothing was started: a session is already running, the link
    // is not connected (the "checkcon" message), or, for a write, the active
    // repeater page refused its values.
    bool Start();
    // Asks the running worker to stop at its next step; it ends as Cancelled
    // without a message.
    void Cancel();
    // The worker (or the restart after a write) is running.
    bool Running() const { return m_Worker.joinable(); }

    RepeaterSessionOutcome Outcome() const { return m_Outcome; }
    // The reason of the last failure as the transfer gave it ("234:3", ...).
    const std::string& ErrorCode() const { return m_ErrorCode; }
    // The last write changed the repeater's network settings.
    bool NetworkChanged() const { return m_NetworkChanged; }
    // The configuration text of the last read (secrets as received).
    const std::u16string& ReceivedText() const { return m_ReceivedText; }

    // True at the first of the network keys (SECTION_NETSET, then bs_id,
    // type_of_repeater and type_of_vocoder of SECTION_COMMON) whose value
    // text differs between doc and the configuration text (a key present in
    // only one of them differs too).
    static bool NetworkSettingsChanged(const INI_DOCUMENT_DATA* doc, std::u16string_view text);
    // The programming time text "YYYY MM DD hh mm ss".
    static std::u16string ProgramTimeText(const OAM_PROGRAM_TIME_DATA& time);

signals:
    // The session ended (user-interface thread); also after a restart.
    void finished(int outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct JobData;
    struct ResultData;
    void RunWorker(JobData job);
    void RunWrite(const JobData& job, ResultData& result);
    void RunRead(const JobData& job, ResultData& result);
    void RunReboot(std::u16string address);
    void OnWorkerDone(const ResultData& result);
    void FinishWrite(const ResultData& result);
    void FinishRead(const ResultData& result);
    void OnRebootDone(bool confirmed, const std::string& code);
    void BeginRun(int maximum);
    void EndRun();
    void JoinWorker();
    void CloseWhenAsked();

    // Worker side: queued calls into this object.
    void PostProgress(int position);
    void PostRange(int maximum);
    void PostNotice(const std::string& code);
    void PostText(const std::u16string& text);
    void PostAddress(const std::u16string& address);
    OAM_HOOKS_DATA Hooks();

    // User-interface thread.
    // A code the transfer or the repeater reported: a failure (the error
    // icon), or with icon Warning a refusal.
    void ShowCode(const std::string& code, int fallbackTextId, PromptIcon icon = PromptIcon::Critical);
    // The reason of a transfer code in words ("234:3": a bad checksum);
    // empty for a code that carries none.
    QString ReasonText(const std::string& code) const;
    // Text textId with the link's configured address (%1) and port (%2).
    QString AtLinkAddress(int textId) const;
    void ShowOutcome(int textId, const std::string& code);

    QPointer<CRWDlg> m_Dialog;
    // The same dialog as a plain object: the event filter compares with it,
    // since it also sees the events of a dialog Qt is taking apart, which is
    // no longer a CRWDlg.
    const QObject* m_pDialogObject = nullptr;
    QPointer<CMainFrame> m_Frame;
    REPEATER_SESSION_OPTIONS_DATA m_Options;
    BaseSock* m_Link = nullptr;
    std::thread m_Worker;
    std::atomic<bool> m_Cancel{false};
    std::atomic<int> m_Progress{0};
    bool m_ExitRerouted = false;

    RepeaterSessionOutcome m_Outcome = RepeaterSessionOutcome::None;
    std::string m_ErrorCode;
    bool m_NetworkChanged = false;
    std::u16string m_ReceivedText;
};

// Runs the repeater session of dialog: its session object is made on the
// first call (the frame's link, the program's settings) and started.
void RunRepeaterSession(CRWDlg& dialog, CMainFrame* frame, const REPEATER_SESSION_OPTIONS_DATA& options);

// Makes button 1482 of every read/write dialog run the repeater session for
// frame. The second form gives the link and timings (tests).
void InstallRepeaterSession(CMainFrame& frame);
void InstallRepeaterSession(CMainFrame& frame, const REPEATER_SESSION_OPTIONS_DATA& options);
