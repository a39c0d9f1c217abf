/*
 * Takes a chosen file through to a download result. OnBrowse fills the path field (and in picture
 * mode converts the bitmap); OnDownload picks a start step by mode, which readies the data, opens
 * the radio and sends the start command. Only if that step succeeds does WorkerMain send the
 * blocks on its own thread and post OnTransferFinished back. m_nBusy and the widgets belong to the
 * interface thread, while the atomic m_bFinishing and m_bCancel cross between the two. The worker
 * reads m_Data and m_PictureData without a lock, so neither may change until it has been joined.
 */
#include "radiolink/FileLoadDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <limits>
#include <span>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/controls/DialogFit.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "radiolink/PowerOnPicture.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "radiolink/StringImage.h"
#include "radiolink/VoicePrompt.h"

using namespace RadioDownload;

namespace {

// Shared by all dialogs; read just before the firmware start and the string query.
std::atomic<int> g_QueryPauseMs{150};

// Blocks the calling thread, here the interface thread, so long pauses freeze the window. Zero or
// a negative value returns at once.
void Pause(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A failure (no radio, a start or a transfer that failed, a file that
// cannot be read) in a box with the caption "Error", in the interface
// language, and the error icon.
void ErrorBox(QWidget* parent, const QString& text)
{
    ShowFailure(text, parent, LangQString(TextId::ErrorCaption));
}

// A file or an answer the download does not take (a file of another form,
// an image for another model): a warning.
void RefusalBox(QWidget* parent, const QString& text)
{
    AppMessageBox(text, PromptButtons::Ok, PromptIcon::Warning, parent);
}

// What a file's load answered: a file that cannot be read is a failure, one
// of another form a refusal; the text of an unreadable file names it.
void TellFileRefused(QWidget* parent, int loaded, const std::u16string& path, bool namePath)
{
    // Two ids mean "cannot be read" because the caller of LoadImageFile chooses the text: firmware
    // passes DownloadFileOpenFailed, MPT data RwSavedFileOpenFailed.
    if (loaded == TextId::DownloadFileOpenFailed || loaded == TextId::RwSavedFileOpenFailed) {
        QString text = LangQString(loaded);
        if (namePath)
            text += QString::fromStdU16String(path);
        ErrorBox(parent, text);
        return;
    }
    RefusalBox(parent, LangQString(loaded));
}

// Reports a start command's refusal: a start or download that failed is a
// failure, a radio that refuses the image (another model or variant) a
// refusal. True when the radio accepted.
bool StartAccepted(QWidget* parent, int start)
{
    // The two failure ids must be tested first, since any other nonzero id counts as a refusal
    // below.
    if (start == TextId::DownloadFailed || start == TextId::DownloadStartFailed) {
        ErrorBox(parent, LangQString(start));
        return false;
    }
    if (start != 0) {
        RefusalBox(parent, LangQString(start));
        return false;
    }
    return true;
}

// Hands the widget back with its own type, so creation, naming and assignment fit in one
// expression. The name is the id in decimal: IDC_PATH gives "1002".
template <class T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

// Takes effect at the next query of any dialog; 0 removes the pause.
void CFileLoadDlg::SetQueryPauseMs(int ms)
{
    g_QueryPauseMs.store(ms);
}

// InitDialog must come before SetModeLayout, which dereferences the widgets created there. Until
// SetMode is called the layout is the one for firmware.
CFileLoadDlg::CFileLoadDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    InitDialog();
    SetModeLayout();
}

// The cancel flag is set before the join so that SendBlocks, which holds its address, can see it.
// The join is required: the worker uses this object, and destroying a joinable std::thread ends
// the program. Calls still queued for the dialog are dropped by Qt when the object goes.
CFileLoadDlg::~CFileLoadDlg()
{
    m_bCancel.store(true);
    if (m_Worker.joinable())
        m_Worker.join();
    m_Timer.stop();
}

// Builds every control once, for all modes; SetModeLayout later only shows or hides them. The
// widgets are children of the dialog, so Qt deletes them with it.
void CFileLoadDlg::InitDialog()
{
    m_pPathEdit = Named(new QLineEdit(this), IDC_PATH);
    // The user cannot type here. The text changes only through OnBrowse and the refusals that
    // clear it, and the start steps load whatever file it names.
    m_pPathEdit->setReadOnly(true);
    m_pPathEdit->setEnabled(false);
    m_pBrowse = Named(new QPushButton(LangQString(TextId::DlBrowse), this), IDC_BROWSE);
    m_Progress = Named(new QProgressBar(this), IDC_PROGRESS);
    // A range of 0 to 0 would make Qt draw an endless busy bar, so the idle bar uses 0 to 1.
    m_Progress->setRange(0, 1);
    m_Progress->setValue(0);
    m_pStageText = Named(new QLabel(this), IDC_STAGE_TEXT);
    m_pStageText->setAlignment(Qt::AlignCenter);
    m_pStageText->setMinimumHeight(40);
    QFont stageFont(QStringLiteral("Arial"));
    stageFont.setPointSize(10);
    m_pStageText->setFont(stageFont);
    m_pPicture = Named(new QLabel(this), IDC_PICTURE);
    m_pPicture->setFixedSize(160, 128);
    m_pPicture->setFrameShape(QFrame::Box);
    m_pPictureNote = Named(new QLabel(LangQString(TextId::DlPictureNote), this), IDC_PICTURE_NOTE);
    m_pStringNotice = Named(new QLabel(this), IDC_STRING_NOTICE);
    m_pStringQuery = Named(new QPushButton(LangQString(TextId::DlStringQuery), this), IDC_STRING_QUERY);
    m_pDownload = Named(new QPushButton(LangQString(TextId::DlDownloadButton), this), IDC_DOWNLOAD);
    m_pClose = Named(new QPushButton(LangQString(TextId::ButtonCancel), this), IDC_CLOSE);
    // Without this, QDialog would make one of the buttons the default and Enter could start a
    // download unasked.
    m_pDownload->setAutoDefault(false);
    m_pClose->setAutoDefault(false);
    m_pBrowse->setAutoDefault(false);
    m_pStringQuery->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pPathEdit, 1);
    pathRow->addWidget(m_pBrowse);
    left->addLayout(pathRow);
    left->addWidget(m_pStageText);
    left->addWidget(m_Progress);
    left->addWidget(m_pStringNotice);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pStringQuery);
    buttons->addStretch(1);
    buttons->addWidget(m_pDownload);
    buttons->addWidget(m_pClose);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pPicture);
    right->addWidget(m_pPictureNote);
    right->addStretch(1);
    auto* top = new QHBoxLayout(this);
    // Nothing in it could use more room: the window keeps its size.
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->addLayout(left, 1);
    top->addLayout(right);

    connect(m_pBrowse, &QPushButton::clicked, this, &CFileLoadDlg::OnBrowse);
    connect(m_pDownload, &QPushButton::clicked, this, &CFileLoadDlg::OnDownload);
    connect(m_pClose, &QPushButton::clicked, this, &CFileLoadDlg::OnClose);
    connect(m_pStringQuery, &QPushButton::clicked, this, &CFileLoadDlg::OnStringQuery);
    m_Timer.setInterval(kStageTimerMs);
    connect(&m_Timer, &QTimer::timeout, this, &CFileLoadDlg::OnTimer);
    m_nDots = 0;
    SetFontForChildren(this);
}

// A value outside the enum gets the picture title and the .bin filter, and OnDownload starts
// nothing for it.
void CFileLoadDlg::SetMode(int mode)
{
    m_nMode = mode;
    SetModeLayout();
}

// Safe to repeat: it derives visibility and caption from m_nMode alone, and clears any notice left
// by an earlier string download.
void CFileLoadDlg::SetModeLayout()
{
    const bool picture = m_nMode == DOWNLOAD_MODE_PICTURE;
    const bool strings = m_nMode == DOWNLOAD_MODE_STRINGS;
    m_pPicture->setVisible(picture);
    m_pPictureNote->setVisible(picture);
    m_pStringNotice->setVisible(strings);
    m_pStringNotice->clear();
    m_pStringQuery->setVisible(strings);

    const QString download = LangQString(TextId::DlDownloadWord);
    // The MPT caption has a fixed name instead of a text id, and its own spacing rule: a space
    // only at language offset 200000. The other modes put a space everywhere except at offset
    // 100000.
    if (m_nMode == DOWNLOAD_MODE_MPT) {
        m_strCaption = QStringLiteral("MPT1327") + (g_LangOffset == 200000 ? QStringLiteral(" ") : QString()) +
                       download;
    } else {
        int titleId = TextId::DlPictureTitle;
        switch (m_nMode) {
        case DOWNLOAD_MODE_FIRMWARE: titleId = TextId::DlFirmwareTitle; break;
        case DOWNLOAD_MODE_LANGUAGE: titleId = TextId::DlLanguageTitle; break;
        case DOWNLOAD_MODE_STRINGS: titleId = TextId::DlStringTitle; break;
        case DOWNLOAD_MODE_ALARM_TONE: titleId = TextId::DlAlarmToneTitle; break;
        default: break;
        }
        m_strCaption = LangQString(titleId) + (g_LangOffset == 100000 ? QString() : QStringLiteral(" ")) + download;
    }
    setWindowTitle(m_strCaption);
    // Hidden and shown controls change the space needed, so the window is fitted again.
    adjustSize();
}

std::u16string CFileLoadDlg::PathText() const
{
    return m_pPathEdit->text().toStdU16String();
}

QString CFileLoadDlg::StageText() const
{
    return m_pStageText->text();
}

// ---------------------------------------------------------------------------
// Browse

void CFileLoadDlg::OnBrowse()
{
    // The button is disabled during a transfer, but this is a public slot and can be called
    // without it.
    if (m_nBusy)
        return;
    FileChoice choice;
    choice.parent = this;
    switch (m_nMode) {
    case DOWNLOAD_MODE_PICTURE:
        choice.filter = FileFilterFromMfc(u"bmp Files(*.bmp)|*.bmp|");
        choice.defaultSuffix = QStringLiteral("bmp");
        break;
    case DOWNLOAD_MODE_STRINGS:
        choice.filter = FileFilterFromMfc(
            (CLangText::GetLangString(TextId::DlStringFileFilter) + u" (*.CSV)|*.CSV|"));
        choice.defaultSuffix = QStringLiteral("CSV");
        break;
    case DOWNLOAD_MODE_ALARM_TONE:
        choice.filter = FileFilterFromMfc(u"Wav Files(*.Wav)|*.Wav|");
        choice.defaultSuffix = QStringLiteral("Wav");
        break;
    // Firmware, language and MPT data all use .bin files.
    default:
        choice.filter = FileFilterFromMfc(u"Bin Files(*.Bin)|*.Bin|");
        choice.defaultSuffix = QStringLiteral("bin");
        break;
    }
    const QString path = UserPrompts().OpenFileName(choice);
    // An empty path means nothing was chosen; the earlier path and picture stay.
    if (path.isEmpty())
        return;

    // The WAV form is checked here, at the choice, and not again at the download. A refused file
    // leaves the earlier path in place.
    if (m_nMode == DOWNLOAD_MODE_ALARM_TONE) {
        std::int64_t length = 0;
        if (VoicePrompt::CheckWavFile(path.toStdU16String(), length) != 0) {
            RefusalBox(this, LangQString(TextId::DownloadWavRejected));
            return;
        }
    }
    // Set before the conversion, because ConvertPicture clears the field again when the picture is
    // refused.
    m_pPathEdit->setText(path);
    if (m_nMode == DOWNLOAD_MODE_PICTURE)
        ConvertPicture(path);
}

void CFileLoadDlg::ConvertPicture(const QString& path)
{
    // A picture that fails to convert leaves nothing to send: the old one
    // would not be the file the path field shows.
    m_PictureData.clear();
    m_pPicture->clear();
    std::vector<std::uint8_t> picture;
    const int result = PowerOnPicture::ConvertFile(path.toStdU16String(), picture);
    if (result != 0) {
        // Kept so that a later press of Download can give the matching message in
        // StartPictureDownload.
        m_nPictureRefusal = result;
        m_pPathEdit->clear();
        if (result == TextId::RwSavedFileOpenFailed || result == TextId::DownloadFileOpenFailed)
            ErrorBox(this, LangQString(result));
        else
            RefusalBox(this, LangQString(result));
        return;
    }
    m_nPictureRefusal = 0;
    m_PictureData = std::move(picture);
    // The preview is decoded separately from the data to send. If Qt cannot read the file, only
    // the preview stays empty and the converted picture can still go.
    const QImage image(path);
    if (!image.isNull())
        m_pPicture->setPixmap(QPixmap::fromImage(image));
}

// ---------------------------------------------------------------------------
// Download

void CFileLoadDlg::OnDownload()
{
    // Assigning to m_Worker while it is joinable would end the program, so the thread is tested as
    // well as m_nBusy.
    if (m_nBusy || m_Worker.joinable())
        return;
    // Each start step shows its own message when it fails, apart from an empty path in string
    // mode, which ends quietly.
    bool started = false;
    switch (m_nMode) {
    case DOWNLOAD_MODE_FIRMWARE: started = StartFirmwareDownload(); break;
    case DOWNLOAD_MODE_LANGUAGE: started = StartLanguageDownload(); break;
    case DOWNLOAD_MODE_PICTURE: started = StartPictureDownload(); break;
    case DOWNLOAD_MODE_MPT: started = StartMptDownload(); break;
    case DOWNLOAD_MODE_STRINGS: started = StartStringDownload(); break;
    case DOWNLOAD_MODE_ALARM_TONE: started = StartAlarmToneDownload(); break;
    default: break;
    }
    if (!started) {
        // A step may have filled m_Data before the radio refused. m_PictureData is kept, so a
        // picture can be tried again without choosing it anew.
        ReleaseData();
        return;
    }
    // Both flags still hold the last transfer's values and must be reset before the thread starts;
    // a leftover m_bFinishing would show the busy text from the first tick.
    m_bFinishing.store(false);
    m_bCancel.store(false);
    m_nBusy = 1;
    SetRunningControls(true);
    PaintStageText(0);
    m_Timer.start();
    // Handle and kind are copied here, so the worker never reads m_Kind. Even a very quick worker
    // cannot finish too early: OnTransferFinished is queued and runs only after this slot returns,
    // when m_Worker is assigned.
    const RadioHandle handle = g_hRadioDevice.load();
    const DownloadKind kind = m_Kind;
    m_Worker = std::thread([this, handle, kind] { WorkerMain(handle, kind); });
}

// Works on one snapshot of the drives, so the presence test and the path belong to the same scan.
// It reports its own failure; on success callers take the handle from g_hRadioDevice.
bool CFileLoadDlg::OpenRadio()
{
    const RadioDriveSnapshotPtr drives = CurrentRadioDrives();
    if (!drives->Present() || !OpenRadioDevice(drives->DevicePath())) {
        ErrorBox(this, LangQString(TextId::RwNoRadio));
        return false;
    }
    return true;
}

// Opens the radio first, then loads the file, settles the variant flag and lets StartFirmware
// query and judge the radio. The flag must be settled before the start, which is given it.
bool CFileLoadDlg::StartFirmwareDownload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each set needs one restore. The destructor gives it on every
    // return, refusals included.
    struct CursorGuard
    {
        ~CursorGuard() { QApplication::restoreOverrideCursor(); }
    } cursorGuard;

    if (!OpenRadio())
        return false;
    const std::u16string path = PathText();
    const int loaded = FirmwareFile::LoadImageFile(path, TextId::DownloadFileOpenFailed, m_Trailer, m_Data);
    if (loaded != 0) {
        TellFileRefused(this, loaded, path, loaded == TextId::DownloadFileOpenFailed);
        return false;
    }
    // m_nVariant outlives the download: a trailer character other than '0' or '1' keeps the value
    // the previous firmware file left, or false in a new dialog.
    FirmwareFile::ApplyVariantCharacter(m_Trailer.variant, m_nVariant);
    Pause(g_QueryPauseMs.load());
    const int start = StartFirmware(g_hRadioDevice.load(), m_Trailer, m_Data.size(), m_nVariant, FamilyRules::Single);
    if (!StartAccepted(this, start))
        return false;
    m_Kind = DownloadKind::Firmware;
    return true;
}

bool CFileLoadDlg::StartLanguageDownload()
{
    // The largest size_t means that no size limit applies to language files.
    return StartDataFileDownload(std::numeric_limits<std::size_t>::max(), RADIO_CMD_LOAD_LANGUAGE,
                                 DownloadKind::Language);
}

// A file sent whole after a start command that carries its length.
bool CFileLoadDlg::StartDataFileDownload(std::size_t maxBytes, std::uint16_t command, DownloadKind kind)
{
    // The radio comes before the file here, so with no radio present that is the only message,
    // even if the path is bad.
    if (!OpenRadio())
        return false;
    const int loaded = LoadDataFile(PathText(), maxBytes, m_Data);
    if (loaded != 0) {
        TellFileRefused(this, loaded, PathText(), false);
        return false;
    }
    if (StartSimple(g_hRadioDevice.load(), command, LengthPayload(static_cast<std::uint32_t>(m_Data.size()))) != 0) {
        ErrorBox(this, LangQString(TextId::DownloadStartFailed));
        return false;
    }
    m_Kind = kind;
    return true;
}

// Sends what OnBrowse converted and does not read the file again.
bool CFileLoadDlg::StartPictureDownload()
{
    // Pressing Download before any picture was chosen gives size 0 and refusal 0, and so the
    // unreadable-file message.
    if (m_PictureData.size() != CDibImage::kPictureBytes) {
        // Nothing converted: the last refusal's text, else the unreadable-file one.
        if (m_nPictureRefusal == TextId::DownloadPictureWrongForm)
            RefusalBox(this, LangQString(TextId::DownloadPictureWrongForm));
        else
            ErrorBox(this, LangQString(TextId::RwSavedFileOpenFailed));
        return false;
    }
    if (!OpenRadio())
        return false;
    if (StartSimple(g_hRadioDevice.load(), RADIO_CMD_LOAD_PICTURE, PowerOnPicture::StartPayload()) != 0) {
        ErrorBox(this, LangQString(TextId::DownloadStartFailed));
        return false;
    }
    m_Kind = DownloadKind::Picture;
    return true;
}

// Of the trailer only image_type is used; the family and variant characters play no part for MPT
// data.
bool CFileLoadDlg::StartMptDownload()
{
    if (!OpenRadio())
        return false;
    const int loaded = FirmwareFile::LoadImageFile(PathText(), TextId::RwSavedFileOpenFailed, m_Trailer, m_Data);
    if (loaded != 0) {
        TellFileRefused(this, loaded, PathText(), false);
        return false;
    }
    const int start = StartMpt(g_hRadioDevice.load(), m_Trailer.image_type, m_Data.size());
    if (!StartAccepted(this, start))
        return false;
    m_Kind = DownloadKind::Mpt;
    return true;
}

// Builds the string image before opening the radio, so a bad file is refused even with no radio
// connected.
bool CFileLoadDlg::StartStringDownload()
{
    m_pStringNotice->clear();
    const std::u16string path = PathText();
    if (path.empty())
        return false;
    int count = 0;
    if (StringImage::BuildFromFile(path, m_StringTable, m_Data, count) != 0) {
        // Clearing the path makes the next press of Download end quietly until a file is chosen
        // again.
        m_nStringCount = 0;
        m_pPathEdit->clear();
        RefusalBox(this, LangQString(TextId::DownloadStringFileRejected));
        return false;
    }
    m_nStringCount = count;
    if (!OpenRadio())
        return false;
    std::vector<std::uint8_t> reply;
    if (StartSimple(g_hRadioDevice.load(), RADIO_CMD_LOAD_STRINGS, StringImage::StartPayload(m_Data.size()), &reply) !=
        0) {
        ErrorBox(this, LangQString(TextId::DownloadStartFailed));
        return false;
    }
    int radioCount = 0;
    // Only a notice; the download goes on. With 400 strings in the file and 500 in the radio it
    // appears, with equal counts it does not, nor when the reply holds no readable count.
    if (StringImage::RadioStringCount(reply, radioCount) && m_nStringCount < radioCount)
        m_pStringNotice->setText(LangQString(TextId::DlStringsFewer));
    m_Kind = DownloadKind::Strings;
    return true;
}

bool CFileLoadDlg::StartAlarmToneDownload()
{
    // The limit applies to the whole file, which is sent as it is.
    return StartDataFileDownload(kMaxAlarmToneBytes, RADIO_CMD_LOAD_ALARM_TONE, DownloadKind::AlarmTone);
}

void CFileLoadDlg::ReleaseData()
{
    // Only ever called while no worker runs.
    m_Data.clear();
    // clear() alone keeps the capacity; this asks for the memory back as well.
    m_Data.shrink_to_fit();
}

// ---------------------------------------------------------------------------
// Worker

void CFileLoadDlg::WorkerMain(RadioHandle handle, DownloadKind kind)
{
    // A view, not a copy: it stays valid because the vectors are left alone until
    // OnTransferFinished has joined this thread.
    const std::span<const std::uint8_t> data =
        kind == DownloadKind::Picture ? std::span<const std::uint8_t>(m_PictureData) : std::span<const std::uint8_t>(m_Data);
    const int count = ChunkCount(data.size());
    // Widgets may be touched only on the interface thread, so every change from here is posted to
    // it.
    QMetaObject::invokeMethod(
        this,
        [this, count] {
            // At least 1, since empty data would otherwise give the 0 to 0 range of an endless
            // bar.
            m_Progress->setRange(0, std::max(count, 1));
            m_Progress->setValue(0);
        },
        Qt::QueuedConnection);

    const bool sent = SendBlocks(
        handle, data, [this](int counter, int total) { OnChunk(counter, total); }, &m_bCancel);
    // This result stands if SendBlocks returns false; the closing statuses are then not read.
    int textId = TextId::DownloadFailed;
    bool ok = false;
    if (sent) {
        // For firmware only OnChunk sets this flag.
        if (kind != DownloadKind::Firmware)
            m_bFinishing.store(true);
        const END_STATUS_DATA end = ReadEndStatuses(handle, EndWaitsFor(kind));
        // The bar reaches its end only here, once the radio's first closing status matched, and
        // not when the last block is sent.
        if (end.firstMatched) {
            QMetaObject::invokeMethod(
                this, [this, count] { m_Progress->setValue(count); },
                Qt::QueuedConnection);
        }
        textId = EndStatusText(kind, end);
        ok = end.Ok();
    }
    // Must stay the worker's last step, as the slot joins this thread. Queued calls to one object
    // run in order, so the bar updates come first.
    QMetaObject::invokeMethod(this, [this, textId, ok] { OnTransferFinished(textId, ok); }, Qt::QueuedConnection);
}

void CFileLoadDlg::OnChunk(int counter, int count)
{
    // Runs on the worker: the bar moves by a queued call.
    if (counter >= count) {
        // With 10 blocks, counters 1 to 9 move the bar, while 10 only switches the stage text to
        // busy; WorkerMain moves the bar to 10 later.
        m_bFinishing.store(true);
        return;
    }
    QMetaObject::invokeMethod(this, [this, counter] { m_Progress->setValue(counter); }, Qt::QueuedConnection);
}

// Ends a transfer on the interface thread. The join comes first because ReleaseData frees the
// memory the worker was reading.
void CFileLoadDlg::OnTransferFinished(int textId, bool ok)
{
    if (m_Worker.joinable())
        m_Worker.join();
    ReleaseData();
    ClearStageText();
    m_nLastResult = textId;
    if (ok)
        AppMessageBox(LangQString(textId), PromptButtons::Ok, PromptIcon::None, this);
    else
        ErrorBox(this, LangQString(textId));
    // Cleared only after the result box call has returned, so until then closing and a new
    // download are still refused.
    m_nBusy = 0;
    SetRunningControls(false);
}

void CFileLoadDlg::SetRunningControls(bool running)
{
    m_pDownload->setEnabled(!running);
    m_pClose->setEnabled(!running);
    // The worker sends the converted picture and the loaded data: nothing may
    // replace them while it runs.
    m_pBrowse->setEnabled(!running);
    m_pStringQuery->setEnabled(!running);
}

// ---------------------------------------------------------------------------
// Stage text

void CFileLoadDlg::PaintStageText(int stage)
{
    // Stage 0 shows the ready text, any other stage the busy text; m_nDots dots follow, none when
    // it is 0.
    const QString text = LangQString(stage == 0 ? TextId::RwStatusReady : TextId::RwStatusBusy);
    m_pStageText->setText(text + QString(m_nDots, QLatin1Char('.')));
}

// The timer must stop too: m_nBusy is still set while the result box shows, so another tick would
// write the text back.
void CFileLoadDlg::ClearStageText()
{
    m_Timer.stop();
    m_pStageText->clear();
}

void CFileLoadDlg::OnTimer()
{
    if (!m_nBusy)
        return;
    PaintStageText(m_bFinishing.load() ? 1 : 0);
    // The step follows the painting, so a new dialog's first tick still shows no dots; after that
    // they run 1, 2, 3, 1.
    m_nDots = m_nDots % 3 + 1;
}

// ---------------------------------------------------------------------------
// Closing and the string query

void CFileLoadDlg::OnClose()
{
    if (m_nBusy || m_Worker.joinable())
        return;
    ReleaseData();
    QDialog::reject();
}

// When the event is let through, QDialog::closeEvent calls the virtual reject(), which releases
// the data.
void CFileLoadDlg::closeEvent(QCloseEvent* event)
{
    if (m_nBusy || m_Worker.joinable()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and the window's close button both end up here, so the busy test covers them as well as
// direct calls.
void CFileLoadDlg::reject()
{
    if (m_nBusy || m_Worker.joinable())
        return;
    ReleaseData();
    QDialog::reject();
}

void CFileLoadDlg::keyPressEvent(QKeyEvent* event)
{
    // Accepting the event stops the key here, so it neither reaches QDialog nor travels on to the
    // parent. Other keys work as usual.
    if (m_nBusy && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs wholly on the interface thread. Only the success of the exchange counts; the content of the
// reply is not used.
void CFileLoadDlg::OnStringQuery()
{
    if (m_nBusy)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool opened = OpenRadio();
    bool ok = false;
    if (opened) {
        Pause(g_QueryPauseMs.load());
        std::vector<std::uint8_t> reply;
        ok = Exchange(g_hRadioDevice.load(), RADIO_CMD_STRING_QUERY, {}, reply);
    }
    // Restored before the result box, so that the box has a normal cursor.
    QApplication::restoreOverrideCursor();
    // OpenRadio has already shown its message.
    if (!opened)
        return;
    if (ok)
        AppMessageBox(LangQString(TextId::DlStringQueryDone), PromptButtons::Ok, PromptIcon::None, this);
    else
        ErrorBox(this, LangQString(TextId::BatchSlotFailed));
}
