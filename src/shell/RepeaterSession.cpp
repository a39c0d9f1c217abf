/*
 * Runs one configuration transfer between the program and a repeater for the read/write dialog.
 * Start checks the link and copies what the job needs on the user-interface thread, then a worker
 * thread does the slow exchange in RunWrite or RunRead. The worker reaches the widgets through
 * queued calls and hands its result back the same way to OnWorkerDone, which joins the thread,
 * restores the dialog and finishes the write or the read. A write that changed network settings
 * may start a second worker for the restart before finished is emitted. The progress position and
 * the cancel flag are the atomics both threads share.
 */
#include "shell/RepeaterSession.h"

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "radiolink/RWDlg.h"
#include "repeater/BaseSock.h"
#include "repeater/RepeaterData.h"
#include "repeater/RepeaterFileWords.h"
#include "repeater/RepeaterLink.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/RepeaterNetLink.h"
#include "shell/RepeaterPages.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

namespace {

// Falls back to the key itself when the language has no text for it, so a box built from a missing
// key still shows something.
QString KeyText(const char* key)
{
    char16_t buffer[512] = {};
    if (!GetLangTextByKey(key, buffer, std::size(buffer)))
        return QString::fromLatin1(key);
    return QString::fromUtf16(buffer);
}

// The reason number of a transfer code ("234:3" gives "3"); empty without.
std::string ReasonOf(const std::string& code)
{
    // The first colon splits the code, so "234:noanswer" gives "noanswer". "234:" gives an empty
    // reason, the same as no colon at all.
    const std::size_t colon = code.find(':');
    return colon == std::string::npos ? std::string() : code.substr(colon + 1);
}

bool IsNumber(const std::string& text)
{
    // A leading sign is skipped but needs a digit after it: "-5" is a number, "-" and the empty
    // text are not.
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The keys whose change makes the repeater want a restart, in the order
// they are compared.
constexpr const char* kNetsetKeys[] = {
    "local_ip",          "server_ip",           "server_port",           "local_port",
    "use_as_server",     "monitor_port",        "rcv_port_bg",           "treq",
    "nreq",              "theartbeat",          "tptt_req",              "nptt_req",
    "tptt_end",          "nptt_end",            "en_ais_register",       "ais_account",
    "ais_password",      "ais_server_address",  "ais_server_port",       "ais_reregister_period",
    "t3_controller_ip",  "bsci_rtp_rx_port",    "t3_ctrl_rtp_rx_port",   "snmp_manager_address",
    "snmp_trap_address", "snmp_community",      "t3_jitter_buf_num",     "t3_controller_dn",
    "ais_pt_spt",
};
constexpr const char* kCommonKeys[] = {"bs_id", "type_of_repeater", "type_of_vocoder"};

// A missing key gives nullopt, which differs from a key with an empty value. The text is copied so
// that two values are compared by content and not by pointer.
std::optional<std::u16string> ValueText(const INI_DOCUMENT_DATA* doc, std::string_view section, const char* key)
{
    if (doc == nullptr)
        return std::nullopt;
    const char16_t* value = GetIniStringA(doc, section, key);
    if (value == nullptr)
        return std::nullopt;
    return std::u16string(value);
}

// Uses localtime_r with its own buffer because it is called on the worker thread, where the shared
// buffer of localtime could be overwritten by another thread.
OAM_PROGRAM_TIME_DATA LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    OAM_PROGRAM_TIME_DATA t;
    // The C library counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    t.year = static_cast<unsigned>(local.tm_year + 1900);
    t.month = static_cast<unsigned>(local.tm_mon + 1);
    t.day = static_cast<unsigned>(local.tm_mday);
    t.hour = static_cast<unsigned>(local.tm_hour);
    t.minute = static_cast<unsigned>(local.tm_min);
    t.second = static_cast<unsigned>(local.tm_sec);
    return t;
}

}  // namespace

// What the worker is given: everything it needs, copied on the
// user-interface thread before it starts.
struct CRepeaterSession::JobData
{
    bool write = false;
    // Lets a write go on when the first read of the repeater failed, and skips the model check.
    bool supermode = false;
    std::u16string docText;      // write: the document as it is written
    std::u16string docLocalIp;   // write: the repeater's address in the document
    std::u16string boxAddress;   // write: the address the link was told to use
    // The radio selection at the moment of the start, which a write compares with the
    // configuration the repeater holds.
    int radioKind = 0;
    int freqNo = 0;
    std::u16string model;
};

// What the worker hands back.
struct CRepeaterSession::ResultData
{
    bool write = false;
    RepeaterSessionOutcome outcome = RepeaterSessionOutcome::None;
    // Either a text id with an optional reason, such as "234:cut", or a language key; ShowCode
    // tells them apart by the first character.
    std::string code;
    std::u16string text;                  // read: the configuration received
    NarrowTextReading narrow;             // read: how its narrow text read
    std::vector<std::u16string> fields;   // the device information
    bool haveFields = false;
    std::u16string timeText;              // write: the programming time stamped
    // Set before the model check, so a refused or cancelled write can still carry a stamp for the
    // document.
    bool stamped = false;
    bool changed = false;                 // write: network settings differ
    // Where the bar stood once the configuration was in; FinishRead counts its own steps on from
    // here.
    int progressAfterRead = 0;
};

// ---------------------------------------------------------------------------

CRepeaterSession::CRepeaterSession(CRWDlg& dialog, CMainFrame* frame,
                                   const REPEATER_SESSION_OPTIONS_DATA& options)
    : QObject(&dialog), m_Dialog(&dialog), m_pDialogObject(&dialog), m_Frame(frame), m_Options(options)
{
    // The session is a child of the dialog: it goes when the dialog goes, and RunRepeaterSession
    // finds it again among the dialog's direct children.
    setObjectName(QStringLiteral("RepeaterSession"));
}

CRepeaterSession::~CRepeaterSession()
{
    // The dialog may already be half gone: only the worker is looked after.
    m_Cancel.store(true);
    // The worker uses this object's members, so they must not go before it ends. Destroying a
    // thread that is still joinable would also terminate the program.
    if (m_Worker.joinable())
        m_Worker.join();
}

// Raises a flag and returns at once. The transfer sees it through its hooks and RunWrite and
// RunRead look at it between steps; the run then ends on the usual way through OnWorkerDone.
void CRepeaterSession::Cancel()
{
    if (Running())
        m_Cancel.store(true);
}

// Compares the values as text, so a different spelling of the same address counts as a change, as
// does a key that is present on one side alone. When a read brought no text, each listed key the
// document holds counts as changed.
bool CRepeaterSession::NetworkSettingsChanged(const INI_DOCUMENT_DATA* doc, std::u16string_view text)
{
    IniDocumentPtr other(ParseIniText(u"", text));
    for (const char* key : kNetsetKeys) {
        if (ValueText(doc, repeater_words::kNetSection, key) != ValueText(other.get(), repeater_words::kNetSection, key))
            return true;
    }
    for (const char* key : kCommonKeys) {
        if (ValueText(doc, repeater_words::kCommonSection, key) != ValueText(other.get(), repeater_words::kCommonSection, key))
            return true;
    }
    return false;
}

// Gives fixed-width fields, for example "2024 03 07 09 05 00". The remainders keep the year to
// four digits and the other fields to two, so the text is 19 characters whatever the input.
std::u16string CRepeaterSession::ProgramTimeText(const OAM_PROGRAM_TIME_DATA& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04u %02u %02u %02u %02u %02u", t.year % 10000u, t.month % 100u,
                  t.day % 100u, t.hour % 100u, t.minute % 100u, t.second % 100u);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// ---------------------------------------------------------------------------
// Start and end (user-interface thread)

bool CRepeaterSession::Start()
{
    // A run in progress shares the link, the progress and the cancel flag, so a second start is
    // refused. This is the one failure that does not emit finished.
    if (Running() || m_Dialog.isNull())
        return false;
    CRWDlg& dialog = *m_Dialog;
    m_Outcome = RepeaterSessionOutcome::None;
    m_ErrorCode.clear();
    m_NetworkChanged = false;
    m_ReceivedText.clear();
    // A flag left from an earlier cancelled run would stop the new worker at its first check.
    m_Cancel.store(false);

    // A link given in the options goes before the program's shared one.
    m_Link = m_Options.link != nullptr ? m_Options.link : RepeaterLinkSock();
    // Up means the repeater has answered on the link, not only that
    // something at that address took the connection.
    if (m_Link == nullptr || !CRepeaterLink::IsUp(*m_Link)) {
        // Say why: nobody answered at the configured address and port, or
        // the repeater there refused the connection.
        AppMessageBox(RepeaterNotConnectedText(m_Frame, m_Link, m_Options.oam.oamPort), PromptButtons::Ok,
                      PromptIcon::Warning, &dialog);
        m_Outcome = RepeaterSessionOutcome::NotConnected;
        emit finished(static_cast<int>(m_Outcome));
        return false;
    }

    JobData job;
    // From here on the order matters for a write: the page stores its controls, the band widths
    // are cleared, and then the document is turned into text, so that the text holds both changes.
    job.write = dialog.Direction() == CRWDlg::kWrite;
    if (job.write) {
        // The page on show stores its values first; refused values stop here.
        if (!CommitActiveRepeaterPage()) {
            // This outcome shows no box here; the receiver of finished learns it from the code
            // alone.
            m_Outcome = RepeaterSessionOutcome::PageRefused;
            emit finished(static_cast<int>(m_Outcome));
            return false;
        }
        if (g_pRepeaterIni == nullptr) {
            m_Outcome = RepeaterSessionOutcome::WriteFailed;
            ShowOutcome(TextId::RwWriteFailed, std::string());
            emit finished(static_cast<int>(m_Outcome));
            return false;
        }
        // With the North-America marker every channel goes out (and stays
        // in the document) with band width 0.
        if (CSettings::FileExists(AppFilePath(u"NAmerica.txt")))
            g_RepeaterData.ClearChannelBandWidths();
        job.docText = SerializeRepeaterDocument(g_pRepeaterIni);
        // The address in the document and the one in use are both kept, because the reconnect step
        // in RunWrite compares them to see whether the repeater moves.
        job.docLocalIp = OamRebootAddress(g_pRepeaterIni, u"");
        job.boxAddress = (m_Frame && m_Frame->IpAddressBox()) ? m_Frame->IpAddressBox()->text().toStdU16String()
                                                               : m_Link->GetHost();
    }
    job.supermode = CSettings::FileExists(AppFilePath(u"supermode.txt"));
    job.radioKind = g_nRadioKind;
    job.freqNo = g_nRadioFreqNo;
    job.model = g_strRadioModel;

    dialog.LogBox()->clear();
    BeginRun(job.write ? 35 : 20);
    dialog.StatusBand()->setText(
        LangQString(job.write ? TextId::RwStatusWritingRepeater : TextId::RwStatusReadingRepeater));
    // The job is moved into the thread's closure, so the worker owns its copy and does not read
    // the global document while the user interface may change it. From here the result comes
    // through finished.
    m_Worker = std::thread([this, job = std::move(job)]() mutable { RunWorker(std::move(job)); });
    return true;
}

// Puts the dialog into its running state; EndRun undoes it. It is called for the transfer and once
// more for a restart, each time with its own EndRun.
void CRepeaterSession::BeginRun(int maximum)
{
    CRWDlg& dialog = *m_Dialog;
    dialog.ProgressBar()->setRange(0, maximum);
    dialog.ProgressBar()->setValue(0);
    m_Progress.store(0);
    dialog.RepeaterButton()->setEnabled(false);
    // Exit cancels the worker while it runs; the dialog stays open.
    if (!m_ExitRerouted) {
        // Exit's own handler comes off first, otherwise one click would both cancel the run and
        // leave the dialog. The flag keeps the connections from being made twice.
        QObject::disconnect(dialog.ExitButton(), &QPushButton::clicked, &dialog, &CRWDlg::OnExit);
        connect(dialog.ExitButton(), &QPushButton::clicked, this, &CRepeaterSession::Cancel);
        dialog.installEventFilter(this);
        m_ExitRerouted = true;
    }
    dialog.ExitButton()->setText(LangQString(TextId::RwCancelButton));
    dialog.ExitButton()->setEnabled(true);
}

// Restores what BeginRun changed. The flag makes a second call harmless to the connections:
// without it OnExit would be connected twice and run twice for one click.
void CRepeaterSession::EndRun()
{
    if (m_Dialog.isNull())
        return;
    CRWDlg& dialog = *m_Dialog;
    if (m_ExitRerouted) {
        disconnect(dialog.ExitButton(), &QPushButton::clicked, this, &CRepeaterSession::Cancel);
        connect(dialog.ExitButton(), &QPushButton::clicked, &dialog, &CRWDlg::OnExit);
        dialog.removeEventFilter(this);
        m_ExitRerouted = false;
    }
    dialog.ExitButton()->setText(LangQString(TextId::RwExitButton));
    dialog.ExitButton()->setEnabled(true);
    dialog.RepeaterButton()->setEnabled(true);
}

// Posting the result is the worker's last act, so the wait is short when called from a done
// handler. Joining also frees m_Worker for another thread, since assigning over a joinable one
// terminates the program.
void CRepeaterSession::JoinWorker()
{
    if (m_Worker.joinable())
        m_Worker.join();
}

// While a worker runs, a close request and the Escape key are swallowed, because either would end
// the dialog under the transfer. They do not cancel the run; the rerouted Exit button does that.
bool CRepeaterSession::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pDialogObject && Running()) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// With the auto-close box ticked the dialog ends as accepted; otherwise it stays open and Exit
// takes the keyboard focus. Callers emit finished after this.
void CRepeaterSession::CloseWhenAsked()
{
    if (m_Dialog.isNull())
        return;
    if (m_Dialog->AutoCloseBox()->isChecked())
        m_Dialog->accept();
    else
        m_Dialog->ExitButton()->setFocus();
}

QString CRepeaterSession::AtLinkAddress(int textId) const
{
    return RepeaterLinkAddressText(textId, m_Frame, m_Link, m_Options.oam.oamPort);
}

// Turns a transfer code into words for the user, or an empty text when there is nothing to add.
// "234" codes belong to reading and "232" codes to writing: "234:3" tells of a bad checksum,
// "232:7" of a configuration refused with number 7, and "234:7" ends as "(7)".
QString CRepeaterSession::ReasonText(const std::string& code) const
{
    const std::string reason = ReasonOf(code);
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test.
    const bool read = code.rfind("234", 0) == 0;
    if (reason.empty()) {
        if (code == "234")
            return LangQString(TextId::RepeaterIncomplete);
        if (code == "232")
            return LangQString(TextId::RepeaterNotConfirmed);
        return {};
    }
    // These two reasons concern the link itself and mean the same for reading and writing, so they
    // are tested before the code's prefix.
    if (reason == "noanswer")
        return AtLinkAddress(TextId::RepeaterNoAnswerAt);
    if (reason == "cut")
        return LangQString(TextId::RepeaterLinkCut);
    if (read) {
        if (reason == "1")
            return LangQString(TextId::RepeaterBadLength);
        if (reason == "2")
            return LangQString(TextId::RepeaterBadHeader);
        if (reason == "3")
            return LangQString(TextId::RepeaterBadChecksum);
        if (reason == "98")
            return LangQString(TextId::RepeaterConfigShort);
    } else if (code.rfind("232", 0) == 0) {
        // Must come before the number test, which would also take 99 and report it as a refusal by
        // the repeater.
        if (reason == "99")
            return LangQString(TextId::RepeaterReadBackDiffers);
        if (IsNumber(reason))
            return LangQString(TextId::RepeaterRefusedConfig).arg(QString::fromStdString(reason));
    }
    return QStringLiteral("(%1)").arg(QString::fromStdString(reason));
}

// A code with a reason goes into a critical box. Without one, as after a success where the code is
// empty, the text goes to the installed host, or to a plain box when there is none.
void CRepeaterSession::ShowOutcome(int textId, const std::string& code)
{
    QString text = LangQString(textId);
    const QString why = ReasonText(code);
    if (!why.isEmpty()) {
        // A failure says what happened, in a box wide enough for it.
        AppMessageBox(text + QLatin1Char('\n') + why, PromptButtons::Ok, PromptIcon::Critical, m_Dialog.data());
        return;
    }
    if (IRadioRwHost* host = RadioRwHost())
        host->ShowOutcome(text);
    else
        AppMessageBox(text, PromptButtons::Ok, PromptIcon::None, m_Dialog.data());
}

// Takes three forms of code: an empty one shows the fallback text, or nothing when that is 0; one
// starting with a digit is a text id; anything else, such as "reboot_fail", is a language key.
void CRepeaterSession::ShowCode(const std::string& code, int fallbackTextId)
{
    if (code.empty()) {
        if (fallbackTextId != 0)
            AppMessageBox(LangQString(fallbackTextId), PromptButtons::Ok, PromptIcon::None, m_Dialog.data());
        return;
    }
    if (std::isdigit(static_cast<unsigned char>(code[0]))) {
        // The conversion stops at the colon, so "234:3" gives text id 234.
        const int id = std::atoi(code.c_str());
        QString text = LangQString(id);
        // A bare code is the text alone; a reason adds its words.
        const QString why = ReasonOf(code).empty() ? QString() : ReasonText(code);
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
        AppMessageBox(text, PromptButtons::Ok, PromptIcon::None, m_Dialog.data());
        return;
    }
    AppMessageBox(KeyText(code.c_str()), PromptButtons::Ok, PromptIcon::None, m_Dialog.data());
}

// ---------------------------------------------------------------------------
// Worker side

void CRepeaterSession::PostProgress(int position)
{
    // Stored at once, not with the queued call, because the transfer reads the position back
    // through getProgress and would otherwise see an old one. The bar itself may be touched on the
    // user-interface thread alone.
    m_Progress.store(position);
    QMetaObject::invokeMethod(
        this,
        [this, position] {
            // Tested when the call is delivered, as the dialog may have gone since it was posted.
            if (m_Dialog)
                m_Dialog->ProgressBar()->setValue(position);
        },
        Qt::QueuedConnection);
}

void CRepeaterSession::PostRange(int maximum)
{
    QMetaObject::invokeMethod(
        this,
        [this, maximum] {
            if (m_Dialog)
                m_Dialog->ProgressBar()->setRange(0, maximum);
        },
        Qt::QueuedConnection);
}

// The worker does not wait for the box to be answered. Fallback 0 means that an empty code shows
// nothing.
void CRepeaterSession::PostNotice(const std::string& code)
{
    QMetaObject::invokeMethod(this, [this, code] { ShowCode(code, 0); }, Qt::QueuedConnection);
}

void CRepeaterSession::PostText(const std::u16string& text)
{
    // Texts from the transfer come masked already.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (m_Dialog)
                m_Dialog->LogBox()->setPlainText(QString::fromStdU16String(text));
        },
        Qt::QueuedConnection);
}

// Keeps the frame's address box in step when a write moves the repeater to a new address.
void CRepeaterSession::PostAddress(const std::u16string& address)
{
    QMetaObject::invokeMethod(
        this,
        [this, address] {
            if (m_Frame && m_Frame->IpAddressBox())
                m_Frame->IpAddressBox()->setText(QString::fromStdU16String(address));
        },
        Qt::QueuedConnection);
}

// Connects the transfer functions with this session. The callbacks are called on the worker thread
// and hold a bare pointer to the session, which is sound because the destructor waits for the
// worker.
OAM_HOOKS_DATA CRepeaterSession::Hooks()
{
    OAM_HOOKS_DATA hooks;
    hooks.getProgress = [this] { return m_Progress.load(); };
    hooks.setProgress = [this](int position) { PostProgress(position); };
    hooks.notice = [this](const std::string& code) { PostNotice(code); };
    hooks.showText = [this](const std::u16string& text) { PostText(text); };
    // The transfer gets the address of the flag and not its value, so a cancel during the exchange
    // is visible to it.
    hooks.cancel = &m_Cancel;
    return hooks;
}

void CRepeaterSession::RunWorker(JobData job)
{
    ResultData result;
    result.write = job.write;
    if (job.write)
        RunWrite(job, result);
    else
        RunRead(job, result);
    // A cancel replaces every other outcome but a completed write: by then the repeater has the
    // new configuration, and calling that cancelled would mislead.
    if (m_Cancel.load() && result.outcome != RepeaterSessionOutcome::WriteDone)
        result.outcome = RepeaterSessionOutcome::Cancelled;
    // The result is copied into the queued call, since the local one ends with this thread.
    QMetaObject::invokeMethod(this, [this, result] { OnWorkerDone(result); }, Qt::QueuedConnection);
}

// Reads the repeater's present configuration, fills and stamps a private copy of the document,
// checks the model and then writes. An early return leaves the steps done so far in result, from
// which FinishWrite updates the document.
void CRepeaterSession::RunWrite(const JobData& job, ResultData& result)
{
    const OAM_OPTIONS_DATA& options = m_Options.oam;
    OAM_HOOKS_DATA hooks = Hooks();
    // An old repeater takes its new address at once: follow it before the
    // read-back when the document moves it.
    hooks.reconnect = [this, &job, &options] {
        const std::uint32_t target = IpTextToAddress(job.docLocalIp);
        // No reconnect when the document gives no address to use or the link already goes to that
        // address. The two are compared as numbers, not as typed text.
        if (target == 0xFFFFFFFFu || target == IpTextToAddress(job.boxAddress))
            return;
        PostAddress(job.docLocalIp);
        const int p = m_Progress.load();
        PostProgress(p);
        OamReconnect(*m_Link, job.docLocalIp, options);
        PostProgress(p + 1);
        PostProgress(p + 2);
        PostProgress(p + 3);
    };
    PostRange(35);
    PostProgress(0);

    // What the repeater holds now.
    std::u16string current;
    std::string code;
    const bool readOk = OamReadConfig(*m_Link, current, code, options, &hooks);
    if (m_Cancel.load())
        return;
    // In supermode a failed read is passed over, and the steps below work with whatever text
    // current holds.
    if (!readOk && !job.supermode) {
        // Without the repeater's configuration neither the model check nor
        // the restart question can be answered.
        result.outcome = RepeaterSessionOutcome::ReadFailed;
        // The transfer's own code comes first. Without one, the state of the link decides between
        // an incomplete answer ("234") and a broken connection ("234:cut").
        result.code = !code.empty() ? code : m_Link->IsConnected() ? std::string("234") : std::string("234:cut");
        return;
    }

    // The worker changes a document of its own; the global one is updated later by FinishWrite on
    // the user-interface thread.
    IniDocumentPtr doc(ParseIniText(u"", job.docText));
    if (!doc) {
        result.outcome = RepeaterSessionOutcome::WriteFailed;
        return;
    }
    // A failed query does not stop the write; it leaves haveFields false, so the document keeps
    // its old device information.
    if (OamQueryInfo(*m_Link, doc.get(), &result.fields, options, &hooks))
        result.haveFields = true;
    if (m_Cancel.load())
        return;
    const int p = m_Progress.load();
    // Must be found out before the write, while current still tells what the repeater had.
    // FinishWrite uses it to decide whether to offer a restart.
    result.changed = NetworkSettingsChanged(doc.get(), current);
    PostProgress(p);

    // Taken once and used for both the stamp in the document and the write below, so the two
    // cannot differ by a second.
    const OAM_PROGRAM_TIME_DATA time = LocalTimeNow();
    result.timeText = ProgramTimeText(time);
    SetIniValueA(doc.get(), repeater_words::kCommonSection, "prog_time", result.timeText.c_str(), INI_TYPE_TEXT);
    SetIniValueA(doc.get(), repeater_words::kCommonSection, "prog_zep_ver", AppTitle().toStdU16String().c_str(),
                 INI_TYPE_TEXT);
    result.stamped = true;
    PostProgress(p + 1);

    if (!job.supermode && !OamCheckModel(current, job.radioKind, job.freqNo, job.model, code)) {
        result.outcome = RepeaterSessionOutcome::ModelRefused;
        result.code = code;
        return;
    }
    IniDocumentPtr repeaterDoc(ParseIniText(u"", current));
    // Stays 0 when the repeater's configuration cannot be parsed.
    const unsigned arm = repeaterDoc ? OamGetArmVersion(repeaterDoc.get()) : 0u;
    PostProgress(p + 2);
    if (m_Cancel.load())
        return;

    // Under supermode the failed first read may have left its code here, which would then be shown
    // as the reason of a failed write.
    code.clear();
    if (OamWriteDocument(*m_Link, doc.get(), time, arm, code, options, &hooks)) {
        result.outcome = RepeaterSessionOutcome::WriteDone;
    } else {
        result.outcome = RepeaterSessionOutcome::WriteFailed;
        result.code = code;
    }
}

void CRepeaterSession::RunRead(const JobData& job, ResultData& result)
{
    (void)job;
    const OAM_OPTIONS_DATA& options = m_Options.oam;
    OAM_HOOKS_DATA hooks = Hooks();
    PostRange(20);
    PostProgress(0);
    std::string code;
    if (!OamReadConfig(*m_Link, result.text, code, options, &hooks, nullptr, &result.narrow)) {
        result.outcome = RepeaterSessionOutcome::ReadFailed;
        result.code = !code.empty() ? code : m_Link->IsConnected() ? std::string("234") : std::string("234:cut");
        // A configuration received in part must not reach the document.
        result.text.clear();
        return;
    }
    result.progressAfterRead = m_Progress.load();
    if (m_Cancel.load())
        return;
    // The device information goes into the new document once it is in place.
    if (OamQueryInfo(*m_Link, nullptr, &result.fields, options, &hooks))
        result.haveFields = true;
    result.outcome = RepeaterSessionOutcome::ReadDone;
}

// Body of the second worker. It takes the address by value because the caller has returned by the
// time it runs.
void CRepeaterSession::RunReboot(std::u16string address)
{
    OAM_HOOKS_DATA hooks = Hooks();
    std::string code;
    const bool confirmed = OamRebootRepeater(*m_Link, address, code, m_Options.oam, &hooks);
    QMetaObject::invokeMethod(this, [this, confirmed, code] { OnRebootDone(confirmed, code); },
                              Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// End of the worker (user-interface thread)

void CRepeaterSession::OnWorkerDone(const ResultData& result)
{
    // The thread is joined and the dialog restored before anything else, because FinishWrite may
    // start the restart worker in the same m_Worker and call BeginRun again.
    JoinWorker();
    EndRun();
    if (m_Dialog) {
        const bool done = result.outcome == RepeaterSessionOutcome::ReadDone ||
                          result.outcome == RepeaterSessionOutcome::WriteDone;
        m_Dialog->StatusBand()->setText(LangQString(done ? TextId::RwStatusDone : TextId::RwStatusReady));
    }
    // Kept in members first: the finishing steps and OnRebootDone emit finished from m_Outcome.
    m_Outcome = result.outcome;
    m_ErrorCode = result.code;
    m_NetworkChanged = result.changed;
    if (result.outcome == RepeaterSessionOutcome::Cancelled) {
        if (m_Dialog)
            m_Dialog->ProgressBar()->setValue(0);
        // A cancelled write that got as far as the stamp still updates the document. No box is
        // shown and the dialog stays open, even with the auto-close box ticked.
        if (result.write && result.stamped)
            FinishWrite(result);  // keeps the stamp; asks nothing
        emit finished(static_cast<int>(m_Outcome));
        return;
    }
    if (result.write)
        FinishWrite(result);
    else
        FinishRead(result);
}

// First brings the document up to date, whatever the outcome, then tells the user. When a restart
// is started, finished is left to OnRebootDone, so it comes once for the whole run.
void CRepeaterSession::FinishWrite(const ResultData& result)
{
    // The document takes what the write put into its copy: the device
    // information and the programming time.
    if (g_pRepeaterIni != nullptr) {
        if (result.haveFields) {
            std::vector<std::u16string> fields = result.fields;
            g_RepeaterData.SetDeviceInfo(fields);
            // An open information page shows what the write brought.
            if (CRepeaterPages* pages = RepeaterPages())
                if (auto* info = dynamic_cast<IRepeaterPage*>(pages->FindPage(kRepeaterNodeInformation)))
                    info->ReloadRepeaterPage();
        }
        if (result.stamped)
            g_RepeaterData.SetProgramInfo(result.timeText, AppTitle().toStdU16String());
    }
    if (result.outcome == RepeaterSessionOutcome::Cancelled)
        return;

    switch (result.outcome) {
    case RepeaterSessionOutcome::ReadFailed:
        ShowOutcome(TextId::RwReadFailed, result.code);
        break;
    case RepeaterSessionOutcome::ModelRefused:
        ShowCode(result.code, TextId::RwModelMismatch);
        break;
    case RepeaterSessionOutcome::WriteFailed:
        ShowOutcome(TextId::RwWriteFailed, result.code);
        break;
    case RepeaterSessionOutcome::WriteDone:
        ShowOutcome(TextId::RwWriteDone, std::string());
        // The restart question comes after a successful write that changed one of the compared
        // keys, and needs both the dialog and the link.
        if (result.changed && !m_Dialog.isNull() && m_Link != nullptr) {
            PromptMessage question;
            question.text = KeyText("reboot_confirm");
            question.caption = KeyText("prompt");
            question.buttons = PromptButtons::YesNo;
            question.icon = PromptIcon::Question;
            question.parent = m_Dialog.data();
            if (UserPrompts().Message(question) == PromptResult::Yes) {
                const std::u16string address = OamRebootAddress(g_pRepeaterIni, m_Link->GetHost());
                // Cancel may have been pressed during the last moments of a write that still
                // counted as done; the flag left set would stop the restart as well.
                m_Cancel.store(false);
                BeginRun(m_Dialog->ProgressBar()->maximum());
                m_Worker = std::thread([this, address] { RunReboot(address); });
                return;  // finished comes after the restart
            }
        }
        break;
    default:
        break;
    }
    if (m_Dialog)
        m_Dialog->ProgressBar()->setValue(0);
    CloseWhenAsked();
    emit finished(static_cast<int>(m_Outcome));
}

// Ends the run that FinishWrite left open. m_Outcome still says WriteDone even when the restart is
// not confirmed, because the configuration did reach the repeater.
void CRepeaterSession::OnRebootDone(bool confirmed, const std::string& code)
{
    JoinWorker();
    EndRun();
    if (confirmed)
        AppMessageBox(KeyText("reboot_ok"), PromptButtons::Ok, PromptIcon::None, m_Dialog.data());
    else
        ShowCode(code.empty() ? std::string("reboot_fail") : code, 0);
    if (m_Dialog)
        m_Dialog->ProgressBar()->setValue(0);
    CloseWhenAsked();
    emit finished(static_cast<int>(m_Outcome));
}

// Parses and checks the received text before touching anything, so a refused read costs the user
// nothing. After that the order is fixed: pages closed, document replaced, defaults and model
// record, then tree and menu.
void CRepeaterSession::FinishRead(const ResultData& result)
{
    IniDocumentPtr doc;
    if (result.outcome == RepeaterSessionOutcome::ReadDone)
        doc.reset(ParseIniText(u"", result.text));
    // Narrow text in neither GBK nor UTF-8, or a name or text the document
    // could not hold as the repeater sent it, refuses the read, with why.
    std::u16string why;
    if (doc)
        why = result.narrow.form == NarrowTextForm::Neither
                  ? NarrowTextUnreadSentence(TextId::RepeaterTextNarrowUnread, result.narrow)
                  : RepeaterTextRefusal(result.text);
    if (!doc || !why.empty()) {
        // The document stays as it was.
        m_Outcome = RepeaterSessionOutcome::ReadFailed;
        // OnWorkerDone may already have shown "done", since the transfer itself succeeded and the
        // refusal came from the checks here.
        if (m_Dialog)
            m_Dialog->StatusBand()->setText(LangQString(TextId::RwStatusReady));
        if (why.empty())
            ShowOutcome(TextId::RwReadFailed, result.code);
        else
            AppMessageBox(LangQString(TextId::RepeaterReadRefused).arg(QString::fromStdU16String(why)),
                          PromptButtons::Ok, PromptIcon::Warning, m_Dialog.data());
        if (m_Dialog)
            m_Dialog->ProgressBar()->setValue(0);
        CloseWhenAsked();
        emit finished(static_cast<int>(m_Outcome));
        return;
    }
    // Keeps the text as received, while the log box gets a version with its secrets masked.
    m_ReceivedText = result.text;
    const int p = result.progressAfterRead;
    QProgressBar* progress = m_Dialog ? m_Dialog->ProgressBar() : nullptr;
    const auto setProgress = [progress](int value) {
        if (progress != nullptr)
            progress->setValue(value);
    };
    if (m_Dialog)
        m_Dialog->LogBox()->setPlainText(QString::fromStdU16String(MaskConfigSecrets(result.text)));

    // The open pages show the old document: they go before it does.
    if (CRepeaterPages* pages = RepeaterPages())
        pages->CloseAllRepeaterPages();
    // Release gives up ownership, so doc does not delete the document that is now the program's.
    ReplaceRepeaterDocument(doc.release());
    // The new document came from the repeater and belongs to no file; with the old path kept, it
    // would still be tied to the file opened before.
    g_CurrentFilePath.clear();
    setProgress(p);
    setProgress(p + 1);
    g_RepeaterData.FillDefaults();
    // Runs ahead of the tree and the menu because it sets the radio selection, on which the tree's
    // root caption depends.
    LoadRepeaterModelInfo();
    if (m_Frame) {
        m_Frame->RebuildTree();
        m_Frame->RebuildMenu();
    }
    setProgress(p + 2);
    g_ReadNotSaved = true;
    setProgress(20);
    // Goes in after the old document has been replaced; set earlier, it would have been lost with
    // it.
    if (result.haveFields) {
        std::vector<std::u16string> fields = result.fields;
        g_RepeaterData.SetDeviceInfo(fields);
    }
    if (m_Frame) {
        m_Frame->SetWindowText();
        m_Frame->OnUpdateFilePane();
    }
    ShowOutcome(TextId::RwReadDone, std::string());
    setProgress(0);
    CloseWhenAsked();
    emit finished(static_cast<int>(m_Outcome));
}

// ---------------------------------------------------------------------------

void RunRepeaterSession(CRWDlg& dialog, CMainFrame* frame, const REPEATER_SESSION_OPTIONS_DATA& options)
{
    // One session serves a dialog for all its runs. A session found here keeps the frame and the
    // options it was made with, so those passed in a later call have no effect.
    CRepeaterSession* session = dialog.findChild<CRepeaterSession*>(QString(), Qt::FindDirectChildrenOnly);
    if (session == nullptr)
        session = new CRepeaterSession(dialog, frame, options);
    session->Start();
}

void InstallRepeaterSession(CMainFrame& frame)
{
    InstallRepeaterSession(frame, REPEATER_SESSION_OPTIONS_DATA{});
}

void InstallRepeaterSession(CMainFrame& frame, const REPEATER_SESSION_OPTIONS_DATA& options)
{
    // The handler can outlive the frame. The guarded pointer then gives null, which the session
    // allows for wherever it uses the frame; the options are copied into the handler.
    QPointer<CMainFrame> target(&frame);
    SetRepeaterSessionHandler([target, options](CRWDlg& dialog) {
        RunRepeaterSession(dialog, target.data(), options);
    });
}
