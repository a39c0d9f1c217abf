/*
 * Runs a radio read or write from a modal dialog. The first show event sets up the controls for
 * the chosen direction and radio model, and the start button then collects the settings and runs a
 * CRadioSession on a worker thread. The worker calls back through the session host methods, which
 * post log, progress and stage updates to the user-interface thread and, for questions and the
 * image to write, block until that thread answers. The result is posted the same way, and its
 * handler joins the worker before it loads the received file or steps the radio ID. A joinable
 * m_Worker is the mark of a running session throughout, and the methods that start, leave or close
 * test it.
 */
#include "radiolink/RWDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/controls/DialogFit.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "platform/FileRead.h"
#include "radiolink/PasInputDlg.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "radiolink/RadioIdNumbering.h"
#include "radiolink/RadioModelDlg.h"

// In this dialog it becomes true when the Transferring stage is handled, and it is cleared on
// cancel, at session end, on initialisation and when the destructor had to stop a worker.
std::atomic<bool> g_RwBusy{false};

namespace {

IRadioRwHost* g_pRadioRwHost = nullptr;
RepeaterSessionHandler g_RepeaterSessionHandler;
// Milliseconds, kept at zero or above by the setter. OnStartScsi takes the value into the
// session's setup, so a change affects the next session and not a running one.
std::atomic<int> g_ReadOpenSettleMs{350};

// The caption of the repeater's read or write: the text of its menu entry
// (32775 or 32776), else the radio's caption.
QString RepeaterCaption(bool writing)
{
    char16_t buffer[64] = {};
    // An entry that is found but empty also falls through to the fixed caption, so the window
    // title is not left blank by a missing menu text.
    if (GetLangTextById(writing ? 32776 : 32775, buffer, std::size(buffer)) && buffer[0] != 0)
        return QString::fromUtf16(buffer);
    return LangQString(writing ? TextId::RwWriteCaption : TextId::RwReadCaption);
}

bool MarkerPresent(std::u16string_view name)
{
    return CSettings::FileExists(AppFilePath(name));
}

// Any non-zero number counts as set: " 1 " and "2" give true, while "0", an empty text and a word
// such as "yes" give false because toInt answers 0 for what it cannot parse.
bool IniFlag(std::u16string_view key)
{
    const std::u16string text = CSettings::ReadIniString(u"option", key);
    return QString::fromStdU16String(text).trimmed().toInt() != 0;
}

// The steps of the shell the dialog calls, through whichever host is there.
void HostCloseAllPages()
{
    if (IRadioRwHost* host = RadioRwHost())
        host->CloseAllPages();
    else if (IModelChangeHost* model = ModelChangeHost())
        model->CloseAllPages();
}

// Tree and menu are rebuilt before the title, and just one of the two hosts is used, the
// read/write host first.
void HostRefreshAfterRead()
{
    if (IRadioRwHost* host = RadioRwHost()) {
        host->RebuildTree();
        host->RebuildMenu();
        host->RefreshTitle();
    } else if (IModelChangeHost* model = ModelChangeHost()) {
        model->RebuildTree();
        model->RebuildMenu();
        model->RefreshTitle();
    }
}

void HostRefreshTitle()
{
    if (IRadioRwHost* host = RadioRwHost())
        host->RefreshTitle();
    else if (IModelChangeHost* model = ModelChangeHost())
        model->RefreshTitle();
}

bool HostKeysMasked()
{
    IRadioRwHost* host = RadioRwHost();
    return host != nullptr && host->KeysMasked();
}

} // namespace

// The pointer is only stored, not owned: the caller keeps the host alive while it is installed,
// and can put the returned one back afterwards.
IRadioRwHost* SetRadioRwHost(IRadioRwHost* host)
{
    IRadioRwHost* previous = g_pRadioRwHost;
    g_pRadioRwHost = host;
    return previous;
}

IRadioRwHost* RadioRwHost()
{
    return g_pRadioRwHost;
}

void SetRepeaterSessionHandler(RepeaterSessionHandler handler)
{
    g_RepeaterSessionHandler = std::move(handler);
}

void CRWDlg::SetReadOpenSettleMs(int ms)
{
    // A negative pause becomes 0, so -5 is stored as 0.
    g_ReadOpenSettleMs.store(ms < 0 ? 0 : ms);
}

int CRWDlg::ReadOpenSettleMs()
{
    return g_ReadOpenSettleMs.load();
}

// ---------------------------------------------------------------------------
// Construction

CRWDlg::CRWDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setModal(true);
    CreateControls();
    // The timer is only prepared here. It starts in the Closing stage and runs until
    // StopBusyAnimation.
    m_BusyTimer.setInterval(300);
    connect(&m_BusyTimer, &QTimer::timeout, this, &CRWDlg::BusyTick);
}

// The order matters because this thread is about to block in join. A worker waiting in CallOnGui
// needs an answer from this very thread, so m_Abandon is set and signalled first to let it return
// empty, then the session is told to cancel, and only then is the worker joined. Setting the flag
// under the mutex keeps the worker from missing the wake-up between its test and its wait.
// OnSessionFinished will not run for this session any more, so the busy flag is cleared here.
CRWDlg::~CRWDlg()
{
    if (m_Worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_GuiMutex);
            m_Abandon = true;
        }
        m_GuiCv.notify_all();
        if (m_Session)
            m_Session->Cancel();
        m_Worker.join();
        g_RwBusy.store(false);
    }
}

void CRWDlg::CreateControls()
{
    const auto named = [](QWidget* widget, int id) {
        widget->setObjectName(QString::number(id));
        return widget;
    };
    m_Status = new QLabel(this);
    named(m_Status, IDC_STATUS);
    m_Status->setAlignment(Qt::AlignCenter);
    // One line of status text: the band never takes the dialog's spare room.
    m_Status->setFixedHeight(std::max(24, m_Status->fontMetrics().height() + 8));
    m_SupermodeNotice = new QLabel(this);
    m_SupermodeNotice->setObjectName(QString::fromLatin1(kSupermodeNoticeName));
    m_SupermodeNotice->setWordWrap(true);
    m_SupermodeNotice->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    m_SupermodeNotice->hide();
    m_Progress = new QProgressBar(this);
    named(m_Progress, IDC_PROGRESS);
    m_Progress->setTextVisible(false);
    m_AutoClose = new QCheckBox(this);
    named(m_AutoClose, IDC_AUTO_CLOSE);
    m_IdAddOne = new QCheckBox(this);
    named(m_IdAddOne, IDC_ID_ADD1);
    m_IdLabel = new QLabel(this);
    named(m_IdLabel, IDC_ID_LABEL);
    m_IdBox = new QLineEdit(this);
    named(m_IdBox, IDC_ID_BOX);
    m_IdBox->setReadOnly(true);
    m_CutMark = new QCheckBox(this);
    named(m_CutMark, IDC_CUT_MARK);
    m_CutMark->hide();
    m_StartButton = new QPushButton(this);
    named(m_StartButton, IDC_START);
    m_RepeaterButton = new QPushButton(this);
    named(m_RepeaterButton, IDC_REPEATER_START);
    m_ExitButton = new QPushButton(this);
    named(m_ExitButton, IDC_EXIT);
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter would then press
    // one of them. Switching this off keeps a stray Enter from starting a transfer.
    for (QPushButton* button : {m_StartButton, m_RepeaterButton, m_ExitButton})
        button->setAutoDefault(false);
    m_Log = new QPlainTextEdit(this);
    named(m_Log, IDC_LOG);
    m_Log->setReadOnly(true);
    m_Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_SupermodeNotice);
    layout->addWidget(m_Status);
    layout->addWidget(m_Progress);
    auto* options = new QGridLayout;
    options->addWidget(m_AutoClose, 0, 0, 1, 2);
    options->addWidget(m_IdAddOne, 1, 0, 1, 2);
    options->addWidget(m_IdLabel, 2, 0);
    options->addWidget(m_IdBox, 2, 1);
    layout->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_StartButton);
    buttons->addWidget(m_RepeaterButton);
    buttons->addWidget(m_ExitButton);
    layout->addLayout(buttons);
    layout->addWidget(m_CutMark);
    layout->addWidget(m_Log, 1);

    connect(m_StartButton, &QPushButton::clicked, this, &CRWDlg::OnStartScsi);
    connect(m_RepeaterButton, &QPushButton::clicked, this, &CRWDlg::OnStartRepeaterSession);
    connect(m_ExitButton, &QPushButton::clicked, this, &CRWDlg::OnExit);
    // The signal is clicked, not toggled, so the setChecked calls in OnInitDialog do not write the
    // settings back to the ini file.
    connect(m_AutoClose, &QCheckBox::clicked, this, &CRWDlg::OnAutoCloseChanged);
    connect(m_IdAddOne, &QCheckBox::clicked, this, &CRWDlg::OnAutoIdChanged);
}

// A dialog can be shown more than once, but the setup runs only the first time. It reads
// m_Direction, which is why the direction has to be set before the first show.
void CRWDlg::showEvent(QShowEvent* event)
{
    if (!m_Initialised) {
        m_Initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

bool CRWDlg::OnInitDialog()
{
    const bool repeater = g_strRadioModel == kRepeaterModelName;
    const bool writing = m_Direction == kWrite;
    if (!repeater) {
        HostCloseAllPages();
        m_RepeaterButton->hide();
        m_RepeaterButton->setEnabled(false);
        m_StartButton->show();
        m_StartButton->setEnabled(true);
    } else {
        m_RepeaterButton->show();
        m_RepeaterButton->setEnabled(true);
        m_StartButton->hide();
    }
    m_Progress->setRange(0, 100);
    m_Progress->setValue(0);
    if (repeater) {
        // The repeater session has no busy animation: the band says what
        // the dialog is doing, and the bar shows how far it has come, so
        // neither stands empty.
        DrawStatusText(0);
        m_Progress->setTextVisible(true);
    }
    g_RwBusy.store(false);

    ApplyLogVisibility();
    m_AutoClose->setText(LangQString(TextId::RwAutoClose));
    m_IdLabel->setText(LangQString(TextId::RwIdLabel));
    m_IdAddOne->setText(LangQString(TextId::RwIdAddOne));

    m_IdLabel->hide();
    m_IdBox->hide();
    m_IdAddOne->hide();
    if (writing && !repeater) {
        m_IdLabel->show();
        // For sub-types 50 and 52 the label stands alone, without the number box and the add-one
        // option.
        if (g_byRadioSubType != 50 && g_byRadioSubType != 52) {
            m_IdBox->show();
            m_IdAddOne->show();
        }
    }
    m_IdLabel->setEnabled(false);
    m_IdBox->setEnabled(false);
    if (writing && g_pMachineData != nullptr) {
        // Sub-types above 15 take their number from the dial mode record, the others from the
        // digital signalling record: 16 shows own_number, 15 shows radioId. IncrementRadioId later
        // starts from the text put here.
        const std::uint32_t number = g_byRadioSubType > 15 ? g_pMachineData->m_PdtDialMode.own_number
                                                           : g_pMachineData->m_DigitalSignalling.radioId;
        m_IdBox->setText(QString::number(number));
    }

    m_AutoClose->setChecked(IniFlag(u"auto_close_rw_window"));
    m_IdAddOne->setChecked(IniFlag(u"auto_id_add1"));

    const bool supermode = MarkerPresent(u"supermode.txt");
    m_SupermodeNotice->setText(LangQString(TextId::RwSupermodeNotice));
    m_SupermodeNotice->setVisible(supermode);

    setWindowTitle(repeater ? RepeaterCaption(writing) : LangQString(writing ? TextId::RwWriteCaption : TextId::RwReadCaption));
    const QString startText = LangQString(writing ? TextId::RwWriteButton : TextId::RwReadButton);
    m_StartButton->setText(startText);
    m_RepeaterButton->setText(startText);
    m_ExitButton->setText(LangQString(TextId::RwExitButton));
    SetFontForChildren(this);
    if (supermode) {
        // Bold is applied after SetFontForChildren, so whatever font that call gives the label
        // cannot undo it.
        QFont font = m_SupermodeNotice->font();
        font.setBold(true);
        m_SupermodeNotice->setFont(font);
    }
    // The rows shown are known now: the dialog takes their size.
    FitToContents();
    return true;
}

// Called again whenever rows or fonts may have changed. With SetFixedSize the layout holds the
// dialog at its size hint and the user cannot resize it; with the log shown the default constraint
// lets the log take the extra height.
void CRWDlg::FitToContents()
{
    // The band's height follows the current font, with a floor of 24: a font height of 20 gives
    // 28, while 14 gives 22 and is raised to 24.
    m_Status->setFixedHeight(std::max(24, m_Status->fontMetrics().height() + 8));
    // Without the log the dialog has no part that could use more room.
    if (layout() != nullptr)
        layout()->setSizeConstraint(m_LogShown.load() ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    adjustSize();
}

void CRWDlg::ApplyLogVisibility()
{
    const bool shown = MarkerPresent(u"communication.txt");
    // The marker file is looked up here and the answer kept in an atomic, because LogWanted reads
    // it from the worker thread.
    m_LogShown.store(shown);
    m_Log->setVisible(shown);
    FitToContents();
}

// ---------------------------------------------------------------------------
// Buttons

void CRWDlg::OnAutoCloseChanged()
{
    CSettings::WriteIniInt(u"option", u"auto_close_rw_window", m_AutoClose->isChecked() ? 1 : 0);
}

void CRWDlg::OnAutoIdChanged()
{
    CSettings::WriteIniInt(u"option", u"auto_id_add1", m_IdAddOne->isChecked() ? 1 : 0);
}

// The button has two meanings. While a worker exists it only requests a cancel and the dialog
// stays open; the session's result still arrives in OnSessionFinished, and a further click then
// closes the dialog.
void CRWDlg::OnExit()
{
    if (m_Worker.joinable()) {
        // A running session stops at its next step with the abort close.
        g_RwBusy.store(false);
        if (m_Session)
            m_Session->Cancel();
        return;
    }
    accept();
}

void CRWDlg::closeEvent(QCloseEvent* event)
{
    // The worker stays joinable after its function has returned, until OnSessionFinished joins it.
    // The window therefore also stays open in the short gap before the queued result is handled.
    if (m_Worker.joinable()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CRWDlg::reject()
{
    if (m_Worker.joinable())
        return;
    QDialog::reject();
}

void CRWDlg::OnStartRepeaterSession()
{
    if (g_RepeaterSessionHandler)
        g_RepeaterSessionHandler(*this);
}

void CRWDlg::OnStartScsi()
{
    // Besides refusing a second session, this protects the assignment to m_Worker below: assigning
    // to a joinable std::thread ends the program.
    if (m_Worker.joinable())
        return;
    m_Log->clear();
    m_LogChars = 0;
    StopBusyAnimation();
    const bool writing = m_Direction == kWrite;
    // Tested before the device is opened, so a refused write does not touch the radio.
    if (writing && HostKeysMasked()) {
        ShowText(TextId::RwKeysMasked, PromptIcon::Critical);
        return;
    }
    const RadioDriveSnapshotPtr drives = CurrentRadioDrives();
    // Both questions go to the same snapshot, and the device is not opened when the snapshot
    // reports no radio.
    if (!drives->Present() || !OpenRadioDevice(drives->DevicePath())) {
        ShowFailure(LangQString(TextId::RwNoRadio), this, LangQString(TextId::ErrorCaption));
        return;
    }
    m_StartButton->setEnabled(false);
    m_ReadSucceeded = false;

    // The setup is filled on the user-interface thread before the worker exists. Without a loaded
    // configuration the two power levels keep the structure's defaults.
    RADIO_SESSION_SETUP_DATA setup;
    setup.direction = writing ? RadioSessionDirection::Write : RadioSessionDirection::Read;
    setup.configuredModel = g_strRadioModel;
    setup.configuredSubType = g_byRadioSubType;
    setup.configuredBandIndex = g_nRadioFreqNo;
    if (g_pMachineData != nullptr) {
        setup.txPowerHigh = g_pMachineData->m_GeneralSettings.tx_power_high;
        setup.txPowerLow = g_pMachineData->m_GeneralSettings.tx_power_low;
    }
    // The marker is looked up again at each start, so adding or removing the file while the dialog
    // is open takes effect, and the notice is brought into line with what the session gets.
    setup.supermode = MarkerPresent(u"supermode.txt");
    setup.readFilePath = AppFilePath(kReadFileName);
    setup.openSettleMs = ReadOpenSettleMs();
    m_SupermodeNotice->setVisible(setup.supermode);

    {
        std::lock_guard<std::mutex> lock(m_GuiMutex);
        // Must be false before the worker starts, since CallOnGui would otherwise stop waiting at
        // once and answer empty.
        m_Abandon = false;
    }
    // The session has to exist before the thread that dereferences it, and it is released only
    // after that thread has been joined.
    m_Session = std::make_unique<CRadioSession>(std::move(setup), static_cast<IRadioSessionHost&>(*this));
    m_Worker = std::thread([this] {
        const RADIO_SESSION_RESULT_DATA result = m_Session->Run();
        // The result is queued rather than handled here because OnSessionFinished joins the
        // worker, and a thread cannot join itself. Qt delivers these queued calls in posting
        // order, so the log, progress and stage updates sent earlier are handled first.
        QMetaObject::invokeMethod(this, [this, result] { OnSessionFinished(result); },
                                  Qt::QueuedConnection);
    });
}

// ---------------------------------------------------------------------------
// Session end (user-interface thread)

void CRWDlg::OnSessionFinished(const RADIO_SESSION_RESULT_DATA& result)
{
    if (m_Worker.joinable())
        m_Worker.join();
    // Safe to release only after the join above, as the worker runs inside this object.
    m_Session.reset();
    m_LastResult = result;
    StopBusyAnimation();
    g_RwBusy.store(false);
    m_ExitButton->setText(LangQString(TextId::RwExitButton));
    m_ExitButton->setEnabled(true);
    m_StartButton->setEnabled(true);

    // A refused or cancelled session leaves the dialog open for another try, even with automatic
    // closing ticked, and keeps the current file path. A message id of 0 means there is nothing to
    // tell.
    if (result.outcome == RadioSessionOutcome::Refused || result.outcome == RadioSessionOutcome::Cancelled) {
        if (result.messageTextId != 0)
            ShowText(result.messageTextId, result.outcome == RadioSessionOutcome::Refused ? PromptIcon::Critical
                                                                                           : PromptIcon::Information);
        return;
    }
    if (m_Direction == kWrite)
        FinishWrite(result);
    else
        FinishRead(result);
}

void CRWDlg::FinishWrite(const RADIO_SESSION_RESULT_DATA& result)
{
    if (result.outcome == RadioSessionOutcome::Completed) {
        // The ID moves on only after a completed write, so a failed one can be repeated with the
        // same number. With 1001 in the box and the option ticked, the radio has been written and
        // the stepping then starts from 1002.
        if (m_IdAddOne->isChecked())
            IncrementRadioId(true);
        ShowOutcome(TextId::RwWriteDone);
    } else {
        ShowOutcome(TextId::RwWriteFailed);
    }
    CloseWhenAsked();
}

void CRWDlg::FinishRead(const RADIO_SESSION_RESULT_DATA& result)
{
    if (result.outcome == RadioSessionOutcome::Completed) {
        LoadReceivedFile(result);
    } else {
        ShowOutcome(TextId::RwReadFailed);
    }
    // A read that got as far as its transfer leaves the configuration
    // without a file, whether it loaded what came or not (a file of an
    // unknown model, a failed piece): the title no longer names one.
    if (!g_CurrentFilePath.empty()) {
        // After a successful load the path is already empty and the title refreshed by
        // LoadReceivedFile, so this branch serves the reads that did not load.
        g_CurrentFilePath.clear();
        HostRefreshTitle();
    }
    CloseWhenAsked();
}

bool CRWDlg::LoadReceivedFile(const RADIO_SESSION_RESULT_DATA& result)
{
    const std::u16string& path = result.receivedFile;
    // The tests run in this order on purpose: a file whose model code is 0 never reaches LoadFile,
    // which would otherwise work on the open configuration.
    if (g_pMachineData == nullptr || CRadioIdentity::GetFileModelCode(path) == 0
        || !g_pMachineData->LoadFile(path)) {
        ShowText(TextId::RwReadUnknownModel, PromptIcon::Critical);
        return false;
    }
    // The radio's serial number goes with the configuration.
    char16_t(&serial)[17] = g_pMachineData->m_RadioInfo.identity_text_1;
    // Clearing all 17 units first removes the rest of a longer earlier serial and guarantees the
    // closing NUL. A serial of 10 characters leaves units 10 to 16 zero; one of 20 is cut to 16.
    // This follows LoadFile so that the radio's own serial replaces what loading put there.
    std::fill(std::begin(serial), std::end(serial), u'\0');
    std::copy_n(result.serialText.begin(), std::min<std::size_t>(result.serialText.size(), 16), serial);

    ResetEncryptKeyState();
    g_ReadNotSaved = true;
    // Cleared before the host refresh below, so the title is composed without the old file name.
    g_CurrentFilePath.clear();
    m_ReadSucceeded = true;
    ShowOutcome(TextId::RwReadDone);
    HostRefreshAfterRead();
    return true;
}

void CRWDlg::CloseWhenAsked()
{
    if (m_AutoClose->isChecked())
        accept();
    else
        m_ExitButton->setFocus();
}

void CRWDlg::ShowText(int textId, PromptIcon icon)
{
    AppMessageBox(LangQString(textId), PromptButtons::Ok, icon, this);
}

void CRWDlg::ShowOutcome(int textId)
{
    // A failed transfer is told with the error icon; a transfer done in the
    // host's one-line window.
    if (textId == TextId::RwWriteFailed || textId == TextId::RwReadFailed)
        ShowText(textId, PromptIcon::Critical);
    else if (IRadioRwHost* host = RadioRwHost())
        host->ShowOutcome(LangQString(textId));
    else
        ShowText(textId, PromptIcon::Information);
}

// ---------------------------------------------------------------------------
// Status band, busy animation, log

void CRWDlg::DrawStatusText(int kind)
{
    static constexpr int kTexts[] = {TextId::RwStatusReady, TextId::RwStatusBusy, TextId::RwStatusDone,
                                     TextId::RwStatusPreparing};
    // An unknown kind leaves the band's present text as it is.
    if (kind < 0 || kind > 3)
        return;
    m_Status->setText(LangQString(kTexts[kind]));
}

void CRWDlg::ClearStatusBand()
{
    m_Status->clear();
}

void CRWDlg::BusyTick()
{
    // Dots run 0, 1, 2, 3, 1, 2, 3, ...
    const int dots = m_BusyStep == 0 ? 0 : (m_BusyStep - 1) % 3 + 1;
    // Step 0 gives no dot, steps 1 to 3 give one to three, and step 4 gives (4 - 1) % 3 + 1 = 1,
    // starting the cycle again.
    ++m_BusyStep;
    m_Status->setText(LangQString(TextId::RwStatusBusy) + QString(dots, QChar(u'.')));
}

void CRWDlg::StopBusyAnimation()
{
    // The band is cleared only if the animation was running, so a text set by DrawStatusText
    // survives.
    if (m_BusyTimer.isActive()) {
        m_BusyTimer.stop();
        ClearStatusBand();
    }
    m_BusyStep = 0;
}

void CRWDlg::AppendLog(const QString& line)
{
    // A line that does not fit is dropped whole, though a shorter one may still fit later. At
    // 9999990 characters a line of 20 is dropped, while one of 5 is added and counts as 6 with its
    // line break.
    if (m_LogChars + line.size() > kMaxLogChars)
        return;
    m_LogChars += static_cast<int>(line.size()) + 1;
    m_Log->appendPlainText(line);
}

// ---------------------------------------------------------------------------
// IRadioSessionHost (worker thread)

bool CRWDlg::LogWanted() const
{
    return m_LogShown.load();
}

void CRWDlg::LogLine(std::string line)
{
    // appendPlainText begins a new paragraph by itself, so a line end left in place would show as
    // an empty row: "AB\r\n" becomes "AB". The Latin-1 conversion below maps each byte to one
    // character, so no byte value is rejected.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    QMetaObject::invokeMethod(
        this, [this, text = QString::fromLatin1(line)] { AppendLog(text); }, Qt::QueuedConnection);
}

void CRWDlg::Progress(int position, int maximum)
{
    QMetaObject::invokeMethod(
        this,
        [this, position, maximum] {
            // The range goes first because QProgressBar ignores a value outside its range:
            // position 500 of 1000 would be lost while the bar still ran to 100.
            m_Progress->setRange(0, maximum);
            m_Progress->setValue(position);
        },
        Qt::QueuedConnection);
}

void CRWDlg::Stage(RadioSessionStage stage)
{
    // The exit button follows the session: disabled while the image is prepared, a cancel button
    // during the transfer, disabled again while closing. OnSessionFinished gives it back its exit
    // text.
    QMetaObject::invokeMethod(
        this,
        [this, stage] {
            switch (stage) {
            case RadioSessionStage::PreparingImage:
                m_ExitButton->setEnabled(false);
                break;
            case RadioSessionStage::Transferring:
                g_RwBusy.store(true);
                m_ExitButton->setText(LangQString(TextId::RwCancelButton));
                m_ExitButton->setEnabled(true);
                break;
            case RadioSessionStage::Closing:
                m_ExitButton->setEnabled(false);
                m_BusyStep = 0;
                // The first tick is made by hand so that the band shows its text at once and not
                // only after the timer's first 300 ms.
                BusyTick();
                m_BusyTimer.start();
                break;
            case RadioSessionStage::Opening:
            case RadioSessionStage::Done:
                break;
            }
        },
        Qt::QueuedConnection);
}

// For the worker only: called on the user-interface thread it would block the very event loop that
// has to run fn.
template <class T>
std::optional<T> CRWDlg::CallOnGui(std::function<T()> fn)
{
    struct State
    {
        bool done = false;
        std::optional<T> value;
    };
    // Shared ownership is needed because the worker may give up waiting while the posted call
    // still holds the state.
    auto state = std::make_shared<State>();
    QMetaObject::invokeMethod(
        this,
        [this, state, fn = std::move(fn)] {
            // Runs without the mutex, since fn may keep a modal prompt open for a long time. Only
            // handing over the value is guarded.
            T value = fn();
            {
                std::lock_guard<std::mutex> lock(m_GuiMutex);
                state->value = std::move(value);
                state->done = true;
            }
            m_GuiCv.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(m_GuiMutex);
    // The predicate covers an answer that came before the wait began as well as spurious wake-ups.
    m_GuiCv.wait(lock, [&] { return state->done || m_Abandon; });
    // Tests done rather than m_Abandon, so an answer that arrived in time is still used when the
    // dialog is going away.
    if (!state->done)
        return std::nullopt;
    return std::move(state->value);
}

bool CRWDlg::AskPassword(int attempt, std::u16string& password)
{
    // The answer is handed back through a shared cell that is wiped after.
    auto cell = std::make_shared<std::u16string>();
    const std::optional<bool> entered = CallOnGui<bool>([this, attempt, cell] {
        return AskPasswordOnGui(attempt, *cell);
    });
    // A declined prompt and a dialog that went away both count as no password, and the caller's
    // string is then left alone.
    const bool ok = entered.value_or(false);
    if (ok)
        password = *cell;
    WipeText(*cell);
    return ok;
}

bool CRWDlg::AskPasswordOnGui(int attempt, std::u16string& password)
{
    // The prompt's text and its result travel through globals. The text is set before the dialog
    // is built, and the password is copied out before ClearRadioPassword, which runs whether or
    // not one was entered.
    g_PasswordPromptText = CLangText::GetLangString(attempt == 0 ? TextId::PasPromptFirst
                                                                 : TextId::PasPromptAgain);
    CPasInputDlg prompt(this);
    prompt.exec();
    const bool entered = g_PasswordEntered == 1;
    if (entered)
        password = g_RadioPassword;
    ClearRadioPassword();
    return entered;
}

bool CRWDlg::AskYesNo(int textId)
{
    // Without an answer, because the dialog went away, the result is the same as No.
    return CallOnGui<bool>([this, textId] {
               return AppMessageBox(LangQString(textId), PromptButtons::YesNo, PromptIcon::Question, this)
                   == PromptResult::Yes;
           })
        .value_or(false);
}

int CRWDlg::PrepareWriteImage(std::vector<std::uint8_t>& image)
{
    auto cell = std::make_shared<std::vector<std::uint8_t>>();
    const std::optional<int> text = CallOnGui<int>([this, cell] { return PrepareWriteImageOnGui(*cell); });
    // The return value is 0 for success or the id of the text that explains the failure; a dialog
    // that went away is reported as a failed save.
    if (!text.has_value())
        return TextId::RwSaveFailed;
    // On failure the cell was never filled, so the caller's image ends up empty.
    image = std::move(*cell);
    return *text;
}

int CRWDlg::PrepareWriteImageOnGui(std::vector<std::uint8_t>& image)
{
    namespace fs = std::filesystem;
    m_ExitButton->setEnabled(false);
    // The time is stamped before SaveFile so that the image sent to the radio carries it.
    StampProgramTime();
    DrawStatusText(3);
    const std::u16string path = AppFilePath(kWriteFileName);
    const fs::path fsPath(ToFsPath(path));
    std::error_code ec;
    if (g_pMachineData == nullptr || !g_pMachineData->SaveFile(path)) {
        ClearStatusBand();
        // Removes whatever a failed save left behind. The error_code form does not throw when
        // there is no such file.
        fs::remove(fsPath, ec);
        return TextId::RwSaveFailed;
    }
    ClearStatusBand();
    // The saved file holds the whole configuration, keys included.
    fs::permissions(fsPath, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    // The buffer is exactly the file's size.
    std::vector<std::uint8_t> bytes;
    // The image is read back from the saved file, up to kMaxRadioImageSize, and an empty file
    // counts as a failure too.
    if (PlatformReadFile(fsPath.string(), bytes, kMaxRadioImageSize) != FileReadFault::None || bytes.empty())
        return TextId::RwSavedFileOpenFailed;
    image = std::move(bytes);
    return 0;
}

// ---------------------------------------------------------------------------
// Radio ID and programming time

void CRWDlg::IncrementRadioId(bool addOne)
{
    if (g_pMachineData == nullptr)
        return;
    m_IdText = m_IdBox->text().trimmed();
    // This call works on both number records and decides by sub-type and dial mode flag. If it
    // reports nothing applied, the box and the modified flag stay as they are; otherwise the box
    // shows the number it settled on, which need not be the old one plus one.
    const RADIO_ID_STEP_DATA step = IncrementRadioIdRecords(
        m_IdText.toStdU16String(), addOne, g_byRadioSubType, g_byPdtDialModeFlag,
        g_pMachineData->m_PdtDialMode, g_pMachineData->m_DigitalSignalling);
    if (!step.applied)
        return;
    // The flag is only ever raised here, so an unchanged number does not hide earlier edits.
    if (step.changed)
        g_bConfigModified = true;
    m_IdBox->setText(QString::number(step.shown));
}

void CRWDlg::StampProgramTime()
{
    if (g_pMachineData == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 2 print as 2024 and
    // 03. The zero-padded fields add up to 4 + 5 * 2 = 14 digits.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    char(&field)[16] = g_pMachineData->m_RadioInfo.narrow_text;
    // Copies the 14 digits without their NUL, which the next line puts at index 14; the last
    // element of the 16 is not touched.
    std::memcpy(field, text, 14);
    field[14] = '\0';
}
