/*
 * Runs the dialog that loads firmware into a repeater. Its file rows feed two routes: the first
 * page starts an external flasher process on the serial port, while the other pages open a serial
 * or telnet link and let m_script talk to the board. Text from either link reaches the script
 * through OnConsoleBytes, and its timers tick through OnTimerTick. After each tick or file change,
 * SyncTftpView tells the TFTP server which file it may hand out now. Workers report from other
 * threads, so they pass data through locks or calls queued to the window thread. ShutDown has to
 * stop timers and workers before the dialog goes.
 */
#include "loader/ProgramLoader.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextCodec.h"
#include "common/TextIdsLoader.h"
#include "common/TextIdsShared.h"
#include "common/controls/DialogFit.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "radiolink/CommProgress.h"
#include "repeater/OamTransfer.h"
#include "shell/DeviceCommands.h"
#include "shell/MainFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Set by the constructor. The destructor clears it only while it still points to the dialog being
// destroyed.
CProgramLoader* g_pProgramLoader = nullptr;

// The value is trimmed, so an entry of nothing but spaces counts as empty and callers fall back to
// their defaults.
QString Ini(const char16_t* key)
{
    return QString::fromStdU16String(CSettings::ReadIniString(CProgramLoader::kSection, key)).trimmed();
}

void WriteIni(const char16_t* key, const QString& value)
{
    CSettings::WriteIniString(CProgramLoader::kSection, key, value.toStdU16String());
}

QString ProgramFolder()
{
    return QString::fromStdU16String(g_AppDir);
}

// The maker's registered MAC prefix, then "00:00:00".
const char kDefaultMac[] = "00:1E:8C:00:00:00";

// Language keys for the row captions, indexed by row like kRowCaptions. KeyText gives the key
// itself back when there is no text for it, which is how BuildControls notices that it needs the
// fallback caption.
const char* const kRowKeys[9] = {"ubl", "uboot", "linux", "fpga", "jffs2", "arm", "dsp", "cfg", "tools"};
const char* const kRowCaptions[9] = {"Boot Loader", "UBoot", "Linux", "FPGA", "JFFS2",
                                     "ARM App",     "DSP",   "Config File", "TOOLS"};

// Empty text passes, so clearing a MAC box brings no error message.
bool IsHexText(const QString& text)
{
    for (QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The file table and the options.

void LoaderFileEntry::SetPath(const QString& path)
{
    // Either separator may come last, and lastIndexOf gives -1 for a missing one, so the larger
    // index is the real end of the folder. For "D:\fw/dsp.out" the indexes are 2 and 5, which
    // gives the folder "D:\fw/" and the name "dsp.out".
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // A bare name replaces only the name; the folder set earlier stays.
    if (sep < 0) {
        name = path;
        return;
    }
    folder = path.left(sep + 1);
    name = path.mid(sep + 1);
}

// Starts from the structure's defaults and overwrites a default only where the settings hold a
// usable value. The telnet port and password are shared with the OAM options.
LOADER_OPTIONS_DATA LOADER_OPTIONS_DATA::FromProgramSettings()
{
    LOADER_OPTIONS_DATA o;
    const OAM_OPTIONS_DATA oam = OAM_OPTIONS_DATA::FromProgramSettings();
    o.telnet.port = oam.telnetPort;
    o.telnet.password = oam.telnetPassword;
    const QString port =
        QString::fromStdU16String(CSettings::ReadIniString(OAM_OPTIONS_DATA::kSection, u"tftp_port")).trimmed();
    bool ok = false;
    const int value = port.toInt(&ok);
    // Text that is no number, 0, or a value such as 70000 leaves the default port in place; the
    // range check also keeps the cast to 16 bits from cutting the value.
    if (ok && value >= 1 && value <= 65535)
        o.tftpPort = static_cast<std::uint16_t>(value);
    if (const QString tool = Ini(u"flasher_tool"); !tool.isEmpty())
        o.flasherTool = tool;
    if (const QString tool = Ini(u"flasher_tool_1g_2g"); !tool.isEmpty())
        o.flasherTool1g2g = tool;
    // Evaluated on each call, so the list follows network adapters that come or go while the
    // dialog is open.
    o.localAddresses = [] {
        QStringList list;
        for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                list << a.toString();
        }
        return list;
    };
    // The hook is looked up on each call, and an unset hook counts as not connected.
    o.linkConnected = [] {
        const MainFrameHooks& hooks = CMainFrame::Hooks();
        return hooks.linkConnected && hooks.linkConnected();
    };
    return o;
}

// What the TFTP server may know of the dialog: the names the current step
// fetches, where an upload goes and the full path of every row, copied under
// a lock after every change on the window thread (the server never reads a
// row's texts, which browsing rewrites); the sent flags live in the rows
// (atomic).
class CProgramLoader::TftpFiles : public ITftpFiles
{
public:
    explicit TftpFiles(CProgramLoader& dialog) : m_dialog(dialog) {}

    // Runs on the window thread. A fetchRow of -1 means that no file is on offer, while the upload
    // path and the row paths are still refreshed.
    void Update(int fetchRow, const QString& fetchName, const QString& fetchPath, const QString& upload)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_fetchRow = fetchRow;
        m_fetchName = fetchName.toStdString();
        m_fetchPath = fetchPath.toStdString();
        m_upload = upload.toStdString();
        for (std::size_t row = 0; row < m_rowPaths.size(); ++row) {
            const LoaderFileEntry& entry = m_dialog.m_files[row];
            // A row without a name gets an empty path, even though its folder may still be set, so
            // FileSent cannot match it.
            m_rowPaths[row] = entry.name.isEmpty() ? std::string() : entry.GetPath().toStdString();
        }
    }
    std::string ExpectedFilePath(const std::string& name) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The requested name must equal the expected one exactly, including case. An empty answer
        // means that the file is not to be served.
        return m_fetchRow >= 0 && name == m_fetchName ? m_fetchPath : std::string();
    }
    std::string UploadPath() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_upload;
    }
    // A row that was browsed to another file during the transfer is not
    // marked: the file that went out is no longer its file.
    void FileSent(const std::string& path) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (std::size_t row = 0; row < m_rowPaths.size(); ++row) {
            // The test for an empty path matters because rows without a file are stored as empty
            // strings and would match it. Only the first row with this path is marked.
            if (!path.empty() && m_rowPaths[row] == path) {
                m_dialog.m_files[row].sent = true;
                break;
            }
        }
    }
    // CCommProgress may be called from any thread.
    void TransferStarted(const std::string& path, int blocks) override
    {
        if (CCommProgress* p = m_dialog.m_pProgress) {
            p->SetRange(blocks, QString::fromStdString(path));
            // Widgets may be shown only on the window thread, so the call is queued there.
            QMetaObject::invokeMethod(p, &QWidget::show, Qt::QueuedConnection);
        }
    }
    void TransferProgress(int block) override
    {
        // Counted even when there is no progress window.
        ++m_dialog.m_transferActivity;
        if (CCommProgress* p = m_dialog.m_pProgress)
            p->SetPos(block, QStringLiteral(" "));
    }
    void TransferFinished() override
    {
        if (CCommProgress* p = m_dialog.m_pProgress)
            p->Finish();
    }
    void BindFailed(std::uint16_t port) override
    {
        // The message box has to run on the window thread. Qt drops the queued call if the dialog
        // is destroyed first, and m_bBindReported keeps repeated failures down to one message.
        QMetaObject::invokeMethod(&m_dialog, [d = &m_dialog, port] {
            if (d->m_bBindReported || d->m_bShuttingDown)
                return;
            d->m_bBindReported = true;
            d->Tell(LangQString(TextId::LoaderTftpPortBusy).arg(port));
        }, Qt::QueuedConnection);
    }

private:
    CProgramLoader& m_dialog;
    // Guards the fields below, which the window thread writes in Update and the server's callbacks
    // read.
    std::mutex m_lock;
    int m_fetchRow = -1;
    std::string m_fetchName;
    std::string m_fetchPath;
    std::string m_upload;
    std::array<std::string, kLoaderRows> m_rowPaths;
};

// ---------------------------------------------------------------------------
// Opening.

CProgramLoader::CProgramLoader(QWidget* parent, const LOADER_OPTIONS_DATA& options)
    : QDialog(parent), m_options(options)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("CProgramLoader"));
    g_pProgramLoader = this;
    // Created before the TFTP server starts, because the server's callbacks use this window.
    m_pProgress = new CCommProgress(this, 0, 0, 1, QString());
    m_pProgress->hide();
    // The presence of a marker file in the program folder selects super mode. Both flags must be
    // known before BuildControls, which picks the button text from m_bEraseButton, and before the
    // tabs are added.
    m_bStandardMode = !CSettings::FileExists(AppFilePath(u"supermode.txt"));
    m_bEraseButton = CSettings::FileExists(AppFilePath(u"eraseflash.txt"));
    BuildControls();
    setWindowTitle(LangQString(TextId::LoaderCaption));

    for (const QString& port : CSerialPort::AvailablePorts())
        m_comboCom->addItem(port);
    m_comboCom->model()->sort(0);
    if (m_comboCom->count() > 0)
        m_comboCom->setCurrentIndex(0);

    connect(&m_serial, &CSerialPort::TextReceived, this,
            [this](int, const QByteArray& bytes) { OnConsoleBytes(bytes); });
    connect(&m_serial, &CSerialPort::PortLost, this, [this] { OnSerialLost(); });
    m_telnet = std::make_unique<CLoaderTelnet>(
        m_options.telnet,
        [this](const std::string& text) {
            // Kept for the window thread, which takes it as soon as it can
            // and, before every tick of a script, whatever came until then:
            // a tick never looks at the board's answer without the text that
            // had already arrived.
            bool first = false;
            {
                std::lock_guard<std::mutex> lock(m_telnetTextLock);
                // Only text that arrives in an empty buffer queues a call; later pieces are taken
                // along by that same call. If a timer tick empties the buffer first, the queued
                // call finds nothing and does nothing.
                first = m_telnetText.isEmpty();
                m_telnetText.append(QByteArray::fromStdString(text));
            }
            if (first)
                QMetaObject::invokeMethod(this, [this] { TakeTelnetText(); }, Qt::QueuedConnection);
        },
        [this] {
            // The failure is reported from the telnet side, so stopping the scripts and showing
            // the message are moved to the window thread.
            QMetaObject::invokeMethod(this, [this] {
                if (m_bShuttingDown)
                    return;
                // Both telnet scripts stop: the configuration check would
                // otherwise try again (with its message) on every tick.
                m_script.TelnetFailed();
                Tell(KeyText("telnet_conn_err"), KeyText("error"));
            }, Qt::QueuedConnection);
        });

    m_script.SetShellStepLimit(m_options.shellStepLimitMs);
    m_script.SetSerialStepLimit(m_options.ubootStepLimitMs);
    m_script.SetLoginLimit(m_options.loginLimitMs);
    // The file view must exist before the server, which is given a reference to it, and before
    // LoadSettings, whose folder scan calls SyncTftpView. The telnet object above is needed by
    // then too, as LoadSettings sets its address.
    m_tftpFiles = std::make_unique<TftpFiles>(*this);
    m_tftp = std::make_unique<CTftpServer>(*m_tftpFiles, m_options.tftpTiming);
    m_tftp->Start(m_options.tftpPort, m_options.tftpLoopbackOnly);

    m_envBox->setChecked(true);
    LoadSettings();

    // Adding the first tab to an empty tab bar changes the current index and would run
    // UpdateTabLayout while the tabs are incomplete. Signals stay blocked until all are in, and
    // the layout is then updated once below.
    m_tab->blockSignals(true);
    if (!m_bStandardMode)
        m_tab->addTab(KeyText("downuboot"));
    m_tab->addTab(KeyText("downsys"));
    m_tab->addTab(KeyText("downapp"));
    m_tab->setCurrentIndex(0);
    m_tab->blockSignals(false);
    if (m_bStandardMode) {
        // These controls have no member pointer and are found by their number, which BuildControls
        // sets as the object name.
        findChild<QWidget*>(QString::number(kIdDelArp))->hide();
        findChild<QWidget*>(QString::number(kIdClear))->hide();
        m_logEdit->hide();
        // Without the log the window is just its rows: it follows the page
        // shown, so no empty band is left when a page with fewer rows comes.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    UpdateTabLayout();
    SyncTftpView();

    // This timer only refreshes the log view and does not go through OnTimerTick, so it never
    // drives a script. It sits in m_timers so that ShutDown stops it too, and it first starts with
    // a run.
    auto* logTimer = new QTimer(this);
    logTimer->setObjectName(QStringLiteral("timer11"));
    connect(logTimer, &QTimer::timeout, this, [this] { RefreshLog(false); });
    m_timers[kLogViewTimer] = logTimer;
}

// ShutDown does nothing the second time, so it does not matter that Run has already called it.
CProgramLoader::~CProgramLoader()
{
    ShutDown();
    if (g_pProgramLoader == this)
        g_pProgramLoader = nullptr;
}

void CProgramLoader::ShutDown()
{
    if (m_bShuttingDown)
        return;
    // Set before anything is stopped, because telnet text, port loss and error reports still
    // queued for the window thread check this flag and then do nothing.
    m_bShuttingDown = true;
    // Timers stop first so that no script tick can use a link that is being closed below.
    for (auto& [id, timer] : m_timers)
        timer->stop();
    m_tftp->Stop();
    m_telnet->Stop();
    m_serial.Close();
    m_script.DropUpload(true);  // a check or run cut short leaves no upload behind
    // Reads the values from the controls, so it has to happen while they still exist.
    SaveSettings();
}

// Falls back to the key itself when the language has no text for it or the text is empty, so a
// caller can compare the result with the key to detect a missing text.
QString CProgramLoader::KeyText(const char* key) const
{
    char16_t buffer[128] = {};
    if (GetLangTextByKey(key, buffer, std::size(buffer)) && buffer[0] != 0)
        return QString::fromUtf16(buffer);
    return QString::fromLatin1(key);
}

void CProgramLoader::Tell(const QString& text, const QString& caption)
{
    PromptMessage m;
    m.text = text;
    m.caption = caption.isEmpty() ? MessageCaption() : caption;
    m.parent = this;
    UserPrompts().Message(m);
}

void CProgramLoader::BuildControls()
{
    // Gives a control its number as object name and returns it as a plain QWidget, so the call can
    // be nested in addWidget; where the exact type is needed, the caller casts back.
    auto id = [](QWidget* w, int n) {
        w->setObjectName(QString::number(n));
        return w;
    };
    auto* layout = new QVBoxLayout(this);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(id(new QLabel(KeyText("path"), this), kIdFolderLabel));
    m_folderEdit = new QLineEdit(this);
    id(m_folderEdit, kIdFolder);
    pathRow->addWidget(m_folderEdit, 1);
    auto* browseFolder = new QPushButton(QStringLiteral("..."), this);
    id(browseFolder, kIdBrowseFolder);
    pathRow->addWidget(browseFolder);
    layout->addLayout(pathRow);
    connect(browseFolder, &QPushButton::clicked, this, &CProgramLoader::OnBrowseFolder);

    m_tab = new QTabBar(this);
    id(m_tab, kIdTab);
    layout->addWidget(m_tab);
    connect(m_tab, &QTabBar::currentChanged, this, [this] { UpdateTabLayout(); });

    auto* comRow = new QHBoxLayout;
    m_comLabel = new QLabel(KeyText("com"), this);
    id(m_comLabel, kIdComLabel);
    m_comboCom = new QComboBox(this);
    id(m_comboCom, kIdCom);
    m_comboCom->setEditable(true);
    m_comboCom->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_telnetBox = new QCheckBox(QStringLiteral("Telnet"), this);
    id(m_telnetBox, kIdTelnet);
    // Never shown to the user: UpdateTabLayout ticks it for the application page, and TelnetMode
    // reads it to choose between telnet and the serial port.
    m_telnetBox->hide();
    // The toggled signal also fires when code changes the tick, so switching to or from the
    // application page runs OnTelnetCheck.
    connect(m_telnetBox, &QCheckBox::toggled, this, [this] { OnTelnetCheck(); });
    comRow->addWidget(m_comLabel);
    comRow->addWidget(m_comboCom);
    comRow->addStretch(1);
    layout->addLayout(comRow);

    auto* rows = new QGridLayout;
    for (int row = 0; row < 9; ++row) {
        QString caption = KeyText(kRowKeys[row]);
        if (caption == QLatin1String(kRowKeys[row]))
            caption = row == 8 ? QStringLiteral("Tools") : QString::fromLatin1(kRowCaptions[row]);
        m_boxes[row] = new QCheckBox(caption, this);
        id(m_boxes[row], kIdFirstBox + row);
        m_edits[row] = new QLineEdit(this);
        id(m_edits[row], kIdFirstEdit + row);
        // Read-only, so a path can come only from a scan, a browse or the script. These also
        // update m_files, which keeps the text and the table in step.
        m_edits[row]->setReadOnly(true);
        m_browse[row] = new QPushButton(QStringLiteral("..."), this);
        id(m_browse[row], kIdFirstBrowse + row);
        rows->addWidget(m_boxes[row], row, 0);
        rows->addWidget(m_edits[row], row, 1);
        rows->addWidget(m_browse[row], row, 2);
        connect(m_browse[row], &QPushButton::clicked, this, [this, row] { OnBrowseFile(row); });
        // The clicked signal comes from the user only; setChecked in SetRowPath does not trigger
        // the check.
        connect(m_boxes[row], &QCheckBox::clicked, this, [this, row] { OnFileCheck(row); });
    }
    layout->addLayout(rows);

    auto* frame = new QGroupBox(this);
    m_netFrame = id(frame, kIdFrame);
    auto* net = new QGridLayout(frame);
    m_envBox = new QCheckBox(KeyText("env"), frame);
    id(m_envBox, kBoxEnvironment);
    net->addWidget(m_envBox, 0, 0, 1, 2);
    // One line per address: label number, control number, text key, the member to fill and the
    // grid cell. The order counts, because UpdateTabLayout addresses the labels by index: 0 and 1
    // are repeater and server, 2 and 3 mask and gateway.
    const struct
    {
        int labelId, controlId;
        const char* key;
        CIpAddressCtrl** control;
        int r, c;
    } ips[] = {{3310, kIdRepeater, "repip", &m_ipRepeater, 1, 0},
               {3313, kIdServer, "tftpip", &m_ipServer, 1, 2},
               {3312, kIdMask, "mask", &m_ipMask, 2, 0},
               {3311, kIdGateway, "gateway", &m_ipGateway, 2, 2}};
    int n = 0;
    for (const auto& ip : ips) {
        m_ipLabels[static_cast<std::size_t>(n++)] = static_cast<QLabel*>(id(new QLabel(KeyText(ip.key), this), ip.labelId));
        *ip.control = new CIpAddressCtrl(this);
        id(*ip.control, ip.controlId);
        // n was already raised when the label was stored, so n - 1 is the label of this round.
        net->addWidget(m_ipLabels[static_cast<std::size_t>(n - 1)], ip.r, ip.c);
        net->addWidget(*ip.control, ip.r, ip.c + 1);
    }
    connect(m_ipRepeater, &CIpAddressCtrl::addressChanged, this, &CProgramLoader::OnRepeaterAddressChanged);
    auto* macRow = new QHBoxLayout;
    macRow->addWidget(id(new QLabel(KeyText("mac"), this), kIdMacLabel));
    for (int i = 0; i < 6; ++i) {
        // Six edits have five colons between them: edits 1 to 5 put theirs at indexes 0 to 4.
        if (i > 0) {
            auto* colon = new QLabel(QStringLiteral(":"), this);
            m_macColons[static_cast<std::size_t>(i - 1)] = colon;
            macRow->addWidget(colon);
        }
        m_mac[i] = new QLineEdit(this);
        id(m_mac[i], kIdFirstMac + i);
        m_mac[i]->setMaxLength(2);
        m_mac[i]->setFixedWidth(32);
        // The filter sees the paste key before the edit does. Otherwise the edit would cut a
        // pasted address to its two-character limit.
        m_mac[i]->installEventFilter(this);
        // textEdited fires for the user's input only, so filling the boxes with setText neither
        // moves the focus nor shows messages.
        connect(m_mac[i], &QLineEdit::textEdited, this, [this, i] { OnMacEdited(i); });
        macRow->addWidget(m_mac[i]);
    }
    macRow->addStretch(1);
    net->addLayout(macRow, 3, 0, 1, 4);
    // The network group is as tall as what it shows on the page (the log, in
    // super mode, takes the room to spare).
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(frame);

    m_progress = new QProgressBar(this);
    id(m_progress, kIdProgress);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    // What a run waits for: two lines kept, so the window keeps its size.
    m_waitText = new QLabel(this);
    id(m_waitText, kIdWaitText);
    m_waitText->setWordWrap(true);
    m_waitText->setMinimumHeight(2 * m_waitText->fontMetrics().lineSpacing());
    m_waitText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_waitText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_waitText);

    auto* buttons = new QHBoxLayout;
    auto* delArp = new QPushButton(QStringLiteral("Del ARP"), this);
    id(delArp, kIdDelArp);  // no action
    auto* help = new QPushButton(LangQString(TextId::ButtonHelp), this);
    id(help, kIdHelp);
    m_downloadButton = new QPushButton(KeyText("download"), this);
    id(m_downloadButton, kIdDownload);
    m_okButton = new QPushButton(this);
    id(m_okButton, kIdOkErase);
    if (m_bEraseButton)
        m_okButton->setText(g_LangOffset == kLangOffsetChinese ? QString::fromUtf8("擦除Flash")
                                                                : QStringLiteral("Erase Flash"));
    else
        m_okButton->setText(LangQString(TextId::AboutOk));
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    id(clear, kIdClear);
    for (QPushButton* b : {delArp, help, m_downloadButton, m_okButton, clear}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an edit
        // could then press one, such as the download button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelpTopic(HelpTopicOfClass("CProgramLoader")); });
    connect(m_downloadButton, &QPushButton::clicked, this, &CProgramLoader::OnDownload);
    connect(m_okButton, &QPushButton::clicked, this, &CProgramLoader::OnOkOrErase);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_script.ClearLog();
        // The refresh is forced because an empty log is otherwise skipped and the old text would
        // stay on screen.
        RefreshLog(true);
    });

    m_logEdit = new QPlainTextEdit(this);
    id(m_logEdit, kIdLog);
    m_logEdit->setReadOnly(true);
    layout->addWidget(m_logEdit, 1);
}

// Needs the controls, the telnet object and the TFTP view in place. The repeater address is loaded
// before FillServerIp, which chooses the server address by it.
void CProgramLoader::LoadSettings()
{
    const QString path = Ini(u"path");
    if (!path.isEmpty())
        ScanFirmwareFolder(path);
    else
        m_files[kRowRestartScript].SetPath(QDir(ProgramFolder()).filePath(QStringLiteral("apprestart.sh")));
    // The fallback is used both for a missing value and for one that the address control refuses.
    auto load = [](CIpAddressCtrl* ip, const QString& value, const char* fallback) {
        if (value.isEmpty() || !ip->SetText(value))
            ip->SetText(QString::fromLatin1(fallback));
    };
    load(m_ipRepeater, Ini(u"localip"), "192.168.1.99");
    // The key "serverip" holds the gateway address, here and in SaveSettings. The TFTP server's
    // address is not stored; FillServerIp works it out from the repeater address.
    load(m_ipGateway, Ini(u"serverip"), "192.168.1.1");
    load(m_ipMask, Ini(u"maskip"), "255.255.255.0");
    m_telnet->SetAddress(m_ipRepeater->Text().toStdU16String());
    FillServerIp();
    QString mac = Ini(u"macaddr");
    if (mac.isEmpty())
        mac = QString::fromLatin1(kDefaultMac);
    const auto pairs = loader_rules::SplitMac(mac);
    for (int i = 0; i < 6; ++i)
        m_mac[i]->setText(pairs[static_cast<std::size_t>(i)]);
}

void CProgramLoader::SaveSettings()
{
    // With an empty folder box nothing is written, so the folder stored earlier is kept.
    if (const QString path = m_folderEdit->text(); !path.isEmpty())
        WriteIni(u"path", path);
    WriteIni(u"localip", m_ipRepeater->Text());
    WriteIni(u"serverip", m_ipGateway->Text());
    WriteIni(u"maskip", m_ipMask->Text());
    QStringList mac;
    for (QLineEdit* e : m_mac)
        mac << e->text();
    WriteIni(u"macaddr", mac.join(QLatin1Char(':')));
}

// ---------------------------------------------------------------------------
// Pages.

int CProgramLoader::Page() const
{
    // Page numbers are the same in both modes: 0 is the boot loader, 1 the system, 2 the
    // application. Standard mode has no boot loader tab, so its tab 0 is page 1.
    return m_tab->currentIndex() + (m_bStandardMode ? 1 : 0);
}

void CProgramLoader::SetRowVisible(int row, bool visible)
{
    m_boxes[row]->setVisible(visible);
    m_edits[row]->setVisible(visible);
    m_browse[row]->setVisible(visible);
}

// Brings all controls in line with the current page and mode. It also changes state, not just
// visibility: ticks of rows hidden in standard mode are removed, the link type is chosen, and the
// repeater address may be replaced.
void CProgramLoader::UpdateTabLayout()
{
    const int page = Page();
    const bool super = !m_bStandardMode;
    // Page 0 shows rows 0 and 1. Page 1 shows rows 2 and 3, and in super mode row 4. Page 2 shows
    // rows 5, 6 and 8, and in super mode row 7.
    for (int row = 0; row < 9; ++row) {
        bool shown = false;
        if (page == 0)
            shown = row <= 1;
        else if (page == 1)
            shown = row >= 2 && row <= (super ? 4 : 3);
        else
            shown = (row >= 5 && row <= (super ? 7 : 6)) || row == 8;
        SetRowVisible(row, shown);
    }
    const bool network = page != 0;
    const bool allNetwork = page == 1 && super;
    m_netFrame->setVisible(network);
    m_ipRepeater->setVisible(network);
    m_ipServer->setVisible(network);
    m_ipLabels[0]->setVisible(network);
    m_ipLabels[1]->setVisible(network);
    for (QWidget* w : {static_cast<QWidget*>(m_ipMask), static_cast<QWidget*>(m_ipGateway),
                       static_cast<QWidget*>(m_ipLabels[2]), static_cast<QWidget*>(m_ipLabels[3]),
                       findChild<QWidget*>(QString::number(kIdMacLabel))})
        w->setVisible(allNetwork);
    for (QLineEdit* e : m_mac)
        e->setVisible(allNetwork);
    for (QWidget* c : m_macColons)
        c->setVisible(allNetwork);
    m_envBox->setVisible(allNetwork);
    // A hidden box still counts when it is ticked, because RefuseDownload and IsBoxChecked look
    // only at the tick. What the user cannot see is therefore unticked.
    if (page == 1 && m_bStandardMode) {
        m_envBox->setChecked(false);
        m_boxes[kRowJffs2]->setChecked(false);
    }
    if (page == 2 && m_bStandardMode)
        m_boxes[kRowConfig]->setChecked(false);
    // While the main window has a link, its toolbar address replaces the one in this dialog. The
    // telnet object must be told and the server address chosen again.
    if (network && m_options.linkConnected && m_options.linkConnected() && m_options.toolbarAddress) {
        m_ipRepeater->SetText(m_options.toolbarAddress());
        OnRepeaterAddressChanged();
        FillServerIp();
    }
    const bool telnet = page == 2;
    // The page alone decides the link: telnet for the application page, the serial port for the
    // others. OnTelnetCheck runs from here only when the tick really changes.
    m_telnetBox->setChecked(telnet);
    m_comboCom->setVisible(!telnet);
    m_comLabel->setVisible(!telnet);
    m_comboCom->setEnabled(!telnet);
    m_comLabel->setEnabled(!telnet);
}

void CProgramLoader::OnTelnetCheck()
{
    m_comboCom->setEnabled(!m_telnetBox->isChecked());
    if (m_options.linkConnected && m_options.linkConnected() && m_options.toolbarAddress) {
        m_ipRepeater->SetText(m_options.toolbarAddress());
        OnRepeaterAddressChanged();
    }
    FillServerIp();
}

void CProgramLoader::OnRepeaterAddressChanged()
{
    // The telnet worker reads the address from here, never from the control.
    m_telnet->SetAddress(m_ipRepeater->Text().toStdU16String());
}

bool CProgramLoader::TelnetMode() const
{
    return m_telnetBox->isChecked();
}

// Also clears the script's log, and does so before the early return, so the log is emptied even
// when no address list is available.
void CProgramLoader::FillServerIp()
{
    m_script.ClearLog();
    if (!m_options.localAddresses)
        return;
    const QString chosen =
        loader_rules::ChooseServerIp(m_ipRepeater->Text(), m_options.localAddresses(), m_ipServer->Text());
    // An empty choice leaves the address in the box as it was.
    if (!chosen.isEmpty())
        m_ipServer->SetText(chosen);
}

// ---------------------------------------------------------------------------
// Files.

void CProgramLoader::SetRowPath(int row, const QString& path)
{
    m_files[static_cast<std::size_t>(row)].SetPath(path);
    // The rows from 9 on, which hold files such as the restart script, have no edit, box or
    // button.
    if (row < 9) {
        m_edits[row]->setText(path);
        m_boxes[row]->setChecked(!path.isEmpty());
    }
    // The TFTP server works from copies of the paths, so every change of a row has to be passed
    // on.
    SyncTftpView();
}

// Replaces the choice of all nine visible rows, including files browsed by hand: a row with no
// suitable file in the folder is emptied and unticked.
void CProgramLoader::ScanFirmwareFolder(const QString& folderText)
{
    QString folder = folderText;
    if (folder.isEmpty())
        return;
    // Trailing separators are cut because one is added again when the paths are built: "D:/fw//"
    // becomes "D:/fw". The size test keeps a lone "/" intact.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    m_folderEdit->setText(folder);
    // Sorted by name, because among files of equal version ChooseFirmwareFiles keeps the first one
    // listed.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const auto chosen = loader_rules::ChooseFirmwareFiles(names);
    for (int row = 0; row < 9; ++row) {
        const QString path = chosen[static_cast<std::size_t>(row)].isEmpty()
                                 ? QString()
                                 : folder + QLatin1Char('/') + chosen[static_cast<std::size_t>(row)];
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            SetRowPath(row, path);
        } else {
            // Clearing the name is enough to empty a row, as the other methods take a row without
            // a name as having no file. The folder part stays.
            m_files[static_cast<std::size_t>(row)].name.clear();
            m_edits[row]->clear();
            m_boxes[row]->setChecked(false);
        }
    }
    m_files[kRowRestartScript].SetPath(QDir(ProgramFolder()).filePath(QStringLiteral("apprestart.sh")));
    // Needed after the loop, because rows emptied there do not go through SetRowPath.
    SyncTftpView();
}

void CProgramLoader::OnBrowseFolder()
{
    FolderChoice choice;
    choice.startDir = m_folderEdit->text();
    choice.parent = this;
    const QString folder = UserPrompts().FolderName(choice);
    if (!folder.isEmpty())
        ScanFirmwareFolder(folder);
}

void CProgramLoader::OnBrowseFile(int row)
{
    // Per row, the key of the filter's description and the expected extension. A null extension
    // shows all files, except for row 8, which has its own list of archive types.
    static const struct
    {
        const char* key;
        const char* ext;
    } kFilters[9] = {{"iamgefile", "bin"}, {"iamgefile", "bin"}, {"iamgefile", nullptr},
                     {"iamgefile", "rbf"}, {"iamgefile", "img"}, {"iamgefile", nullptr},
                     {"iamgefile", "out"}, {"configfile", "ini"}, {"compressfile", nullptr}};
    FileChoice choice;
    choice.parent = this;
    const QString description = KeyText(kFilters[row].key);
    if (row == 8) {
        choice.filter = description + QStringLiteral(" (*.zip *.gz *.rar *.tar *.7z)");
        choice.defaultSuffix = QStringLiteral("zip");
    } else if (kFilters[row].ext) {
        choice.filter = description + QStringLiteral(" (*.%1)").arg(QLatin1String(kFilters[row].ext));
        choice.defaultSuffix = QLatin1String(kFilters[row].ext);
    } else {
        choice.filter = description + QStringLiteral(" (*)");
    }
    choice.startPath = m_folderEdit->text();
    const QString path = UserPrompts().OpenFileName(choice);
    // Cancelling the file dialog leaves the row unchanged.
    if (path.isEmpty())
        return;
    // The user can get past the dialog's filter, for example by typing a name, so the choice is
    // checked again before the row takes it.
    if (!loader_rules::IsBrowsedFileAccepted(row, path)) {
        Tell(KeyText("invalidfile"));
        return;
    }
    SetRowPath(row, path);
}

void CProgramLoader::OnFileCheck(int row)
{
    // A row without a file cannot be ticked; the tick the user has just set is taken back.
    if (m_edits[row]->text().isEmpty())
        m_boxes[row]->setChecked(false);
}

// Checks the box after each input by the user and moves on to the next one once two characters are
// in.
void CProgramLoader::OnMacEdited(int index)
{
    QLineEdit* edit = m_mac[index];
    if (!edit->isVisible())
        return;
    if (!IsHexText(edit->text())) {
        Tell(KeyText("inputerr"));
        edit->clear();
        edit->setFocus();
        return;
    }
    // The last box, index 5, keeps the focus because there is no next one.
    if (edit->text().size() == 2 && index < 5) {
        m_mac[index + 1]->setFocus();
        m_mac[index + 1]->selectAll();
    }
}

void CProgramLoader::PasteMac(int index)
{
    const QStringList pairs =
        loader_rules::PasteMacPairs(QGuiApplication::clipboard()->text(), index);
    // PasteMacPairs ends at the sixth edit, so index + i stays at 5 or below. Pasting "001E8C"
    // into box 3 fills boxes 3, 4 and 5.
    for (int i = 0; i < pairs.size(); ++i)
        m_mac[index + i]->setText(pairs[i]);
}

bool CProgramLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < 6; ++i) {
            if (watched != m_mac[i])
                continue;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste) ||
                (key->key() == Qt::Key_V && (key->modifiers() & Qt::ControlModifier))) {
                PasteMac(i);
                // Swallows the key; otherwise the edit would also paste and overwrite its own
                // pair.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The console.

void CProgramLoader::TakeTelnetText()
{
    QByteArray bytes;
    {
        std::lock_guard<std::mutex> lock(m_telnetTextLock);
        // The swap keeps the lock short: the text is handled after it is released, so the telnet
        // worker can go on adding while the script works.
        bytes.swap(m_telnetText);
    }
    if (!bytes.isEmpty())
        OnConsoleBytes(bytes);
}

// The common entry for text from both links. It runs on the window thread, like the script's timer
// ticks.
void CProgramLoader::OnConsoleBytes(const QByteArray& bytes)
{
    if (m_bShuttingDown)
        return;
    m_script.OnConsoleText(AnsiToWide(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void CProgramLoader::RefreshLog(bool force)
{
    const int length = static_cast<int>(m_script.Log().size());
    // Only the length is compared, which is cheap and enough while the log grows. Callers that
    // clear the log or start a run pass force.
    if (!force && (length == 0 || length == m_nShownLogLength))
        return;
    m_logEdit->setPlainText(QString::fromStdU16String(m_script.Log()));
    m_logEdit->verticalScrollBar()->setValue(m_logEdit->verticalScrollBar()->maximum());
    m_nShownLogLength = length;
}

// Has to follow every change of the script's step or of a row, since the server answers from the
// copied view. At any time it offers at most the one file that belongs to the current step.
void CProgramLoader::SyncTftpView()
{
    const int row = loader_script::StepToFileIndex(m_script.Step());
    const LoaderFileEntry* entry = row >= 0 ? &m_files[static_cast<std::size_t>(row)] : nullptr;
    // An upload is accepted only while the script waits for one; at other times the path is empty.
    const QString upload = m_script.AwaitsUpload() ? QString::fromStdU16String(m_script.UploadPath()) : QString();
    if (entry && !entry->name.isEmpty())
        m_tftpFiles->Update(row, entry->name, entry->GetPath(), upload);
    else
        m_tftpFiles->Update(-1, QString(), QString(), upload);
}

void CProgramLoader::OnTimerTick(int id)
{
    TakeTelnetText();
    m_script.OnTimer(id);
    // The tick may have moved the script to another step, and the file to be fetched changes with
    // it.
    SyncTftpView();
}

// Opens the port briefly to prove that it exists and is free, then closes it again because the
// flasher process has to open it itself.
bool CProgramLoader::TestPort()
{
    const QString port = m_comboCom->currentText().trimmed();
    if (CSerialPort::PortLocation(port).isEmpty()) {
        Tell(KeyText("comerr"));
        return false;
    }
    if (!m_serial.IsOpen()) {
        if (!m_serial.Open(port, 0)) {
            Tell(LangQString(TextId::LoaderPortOpenFailed));
            return false;
        }
        m_serial.Close();
    }
    return true;
}

// For telnet this only starts the connection and returns at once; the scripts learn through
// IsLinkReady when it can be used. A serial port is open when this returns true.
bool CProgramLoader::OpenLink()
{
    if (TelnetMode()) {
        m_telnet->Start();
        return true;
    }
    const QString port = m_comboCom->currentText().trimmed();
    if (CSerialPort::PortLocation(port).isEmpty()) {
        Tell(QStringLiteral("COM ERROR"));
        return false;
    }
    // An open port is kept between runs unless the user has chosen another one.
    if (!m_serial.IsOpen() || m_serialName != port) {
        m_serial.Close();
        // Takes the number after "COM" in any case: "COM12" gives 12, and a name such as "ttyUSB0"
        // gives 0.
        const qsizetype com = port.indexOf(QLatin1String("COM"), 0, Qt::CaseInsensitive);
        m_serialNumber = com >= 0 ? port.mid(com + 3).toInt() : 0;
        if (!m_serial.Open(port, m_serialNumber)) {
            Tell(LangQString(TextId::LoaderPortOpenFailed));
            return false;
        }
        m_serialName = port;
    }
    return true;
}

void CProgramLoader::StartedRun()
{
    // Flags left from an earlier run would make its files look as if they had been sent in this
    // one.
    for (LoaderFileEntry& row : m_files)
        row.sent = false;
    m_timers[kLogViewTimer]->start(1000);
    RefreshLog(true);
    SyncTftpView();
}

// Download with nothing to do, without the server address, or with a ticked
// row whose file is missing, empty or unreadable is refused with one message
// before anything is opened or sent.
bool CProgramLoader::RefuseDownload(int page)
{
    std::vector<int> rows;
    if (page == 0)
        rows = {kRowUbl, kRowUboot};
    else if (page == 1)
        rows = {kRowKernel, kRowFpga, kRowJffs2};
    else
        rows = {kRowArm, kRowDsp, kRowConfig, kRowTools};
    std::vector<int> ticked;
    for (int row : rows) {
        if (m_boxes[row]->isChecked())
            ticked.push_back(row);
    }
    // On the system page, setting the environment is work of its own, so a download may go ahead
    // without any ticked file.
    const bool work = !ticked.empty() || (page == 1 && m_envBox->isChecked());
    const bool server = page == 0 || (!m_ipServer->IsBlank() && m_ipServer->GetAddress() != 0);
    if (!work || !server) {
        QStringList lines{LangQString(TextId::LoaderNothingToDo)};
        if (!work && m_folderEdit->text().trimmed().isEmpty())
            lines << LangQString(TextId::LoaderMissingFolder);
        if (!work)
            lines << LangQString(TextId::LoaderMissingParts);
        if (!server)
            lines << LangQString(TextId::LoaderMissingServer);
        Tell(lines.join(QLatin1Char('\n')));
        return true;
    }
    for (int row : ticked) {
        const QString path = m_files[static_cast<std::size_t>(row)].GetPath();
        const QFileInfo info(path);
        QFile file(path);
        // Opening the file is the real test of whether it can be read; the QFile closes it again
        // at the end of each round.
        if (m_files[static_cast<std::size_t>(row)].name.isEmpty() || !info.isFile() || info.size() == 0 ||
            !file.open(QIODevice::ReadOnly)) {
            Tell(LangQString(TextId::LoaderFileUnreadable).arg(QDir::toNativeSeparators(path)));
            return true;
        }
    }
    return false;
}

void CProgramLoader::OnSerialLost()
{
    if (m_bShuttingDown)
        return;
    // The message names the port by m_serialName, the name it was last opened under.
    m_script.SerialLinkLost(LangQString(TextId::LoaderSerialLost).arg(m_serialName).toStdU16String());
}

void CProgramLoader::OnDownload()
{
    const int page = Page();
    if (page == 2 && m_bStandardMode)
        m_boxes[kRowConfig]->setChecked(false);
    if (RefuseDownload(page))
        return;
    if (page == 0) {
        RunFlasher();
        return;
    }
    // Nothing has been started before this point, so a failed link leaves no run behind.
    if (!OpenLink())
        return;
    if (page == 1) {
        m_progress->setRange(0, 20);
        m_pProgress->hide();
        m_script.StartSerial();
        StartedRun();
        return;
    }
    // Without the ARM application there is nothing for the version check to look at, so the shell
    // script starts directly.
    if (!m_boxes[kRowArm]->isChecked()) {
        m_script.StartShell();
        StartedRun();
        return;
    }
    m_progress->setRange(0, 16);
    m_pProgress->hide();
    // Only an application file with a number from 1 to 49 after its last dot goes through the
    // check first; others go straight to the shell script.
    const bool numbered = loader_rules::HasNumberedAppFile(m_files[kRowArm].name);
    if (m_bStandardMode)
        m_boxes[kRowConfig]->setChecked(false);
    if (m_boxes[kRowConfig]->isChecked()) {
        bool utf16 = false;
        QFile file(m_files[kRowConfig].GetPath());
        if (numbered && file.open(QIODevice::ReadOnly)) {
            const QByteArray head = file.read(2);
            // The bytes FF FE are the byte order mark of UTF-16 little endian. Such a
            // configuration file is refused with a message, and the script is not started. The
            // file is examined only together with a numbered application.
            utf16 = head.size() == 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
                    static_cast<unsigned char>(head[1]) == 0xFE;
        }
        if (utf16)
            Tell(KeyText("invalidconf"));
        else
            m_script.StartShell();
        StartedRun();
        return;
    }
    if (numbered)
        m_script.StartCheck();
    else
        m_script.StartShell();
    StartedRun();
}

bool CProgramLoader::FlasherRunning() const
{
    return m_flasher && m_flasher->state() != QProcess::NotRunning;
}

// Runs the external tool and returns at once; the lambda "done" below ends the run when the
// process finishes or cannot be started.
void CProgramLoader::RunFlasher()
{
    if (FlasherRunning() || !TestPort())
        return;
    const QString ubl = m_edits[0]->text();
    const QString uboot = m_edits[1]->text();
    const bool useUbl = m_boxes[0]->isChecked();
    const bool useUboot = m_boxes[1]->isChecked();
    if ((ubl.isEmpty() && uboot.isEmpty()) || (!useUbl && !useUboot))
        return;
    PromptMessage ask;
    ask.text = KeyText("downuboot1");
    ask.buttons = PromptButtons::YesNo;
    ask.parent = this;
    if (UserPrompts().Message(ask) != PromptResult::Yes)
        return;
    m_progress->setRange(0, 3);
    m_progress->setValue(1);
    // The U-Boot file's name picks the tool, whether or not its box is ticked: release 3 takes
    // flasherTool, release 2 takes flasherTool1g2g.
    const QString tool =
        loader_rules::UsesSmallFlashTool(QFileInfo(uboot).fileName()) ? m_options.flasherTool : m_options.flasherTool1g2g;
    const QStringList args =
        loader_rules::FlasherArguments(useUbl, useUboot, ubl, uboot, m_comboCom->currentText().trimmed());
    m_waitText->setText(LangQString(TextId::LoaderWaitFlasher).arg(tool, m_comboCom->currentText().trimmed()));
    m_flasher = new QProcess(this);
    m_flasher->setWorkingDirectory(ProgramFolder());
    m_flasher->setProgram(QDir(ProgramFolder()).filePath(tool));
    m_flasher->setArguments(args);
    // Holds its own copy of the process pointer, so it cleans up the process it was made for,
    // whatever m_flasher points to by then.
    auto done = [this, process = m_flasher](bool started) {
        // The exit code is not looked at. A run counts as finished when it lasted at least
        // flasherMinimumRunMs; a shorter one gets the failure text.
        const bool longEnough = started && m_flasherClock.elapsed() >= m_options.flasherMinimumRunMs;
        m_progress->setValue(3);
        m_waitText->clear();
        if (longEnough)
            Tell(KeyText("finished"));
        else
            ShowTextId(90038, u"");
        m_progress->setValue(0);
        // This runs inside a signal of that process, so it must not be deleted directly.
        process->deleteLater();
        if (m_flasher == process)
            m_flasher = nullptr;
        for (LoaderFileEntry& row : m_files)
            row.sent = false;
        m_timers[kLogViewTimer]->start(1000);
        RefreshLog(true);
        emit flasherFinished();
    };
    connect(m_flasher, &QProcess::finished, this, [done] { done(true); });
    // Only a failed start is handled here, since QProcess then sends no finished signal. After a
    // crash it sends both signals, and handling both would report the run twice.
    connect(m_flasher, &QProcess::errorOccurred, this, [this, done, process = m_flasher](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && m_flasher == process)
            done(false);
    });
    // Started before the process, so that the time is valid even if the process ends at once.
    m_flasherClock.start();
    m_flasher->start();
}

// The same button closes the dialog or erases the flash, depending on the marker file read when
// the dialog was opened.
void CProgramLoader::OnOkOrErase()
{
    if (!m_bEraseButton) {
        accept();
        return;
    }
    PromptMessage ask;
    ask.text = g_LangOffset == kLangOffsetChinese ? QString::fromUtf8("是否擦除Flash")
                                                  : QStringLiteral("Are you sure erase flash?");
    ask.buttons = PromptButtons::YesNo;
    ask.parent = this;
    if (UserPrompts().Message(ask) != PromptResult::Yes || !TestPort())
        return;
    // The erase runs detached: the dialog does not follow it, and FlasherRunning stays false
    // meanwhile.
    QProcess::startDetached(QDir(ProgramFolder()).filePath(m_options.flasherTool),
                            loader_rules::EraseArguments(m_comboCom->currentText().trimmed()), ProgramFolder());
}

void CProgramLoader::closeEvent(QCloseEvent* event)
{
    if (FlasherRunning()) {
        event->ignore();  // the flasher owns the port until it ends
        return;
    }
    QDialog::closeEvent(event);
}

void CProgramLoader::reject()
{
    // Escape comes here without a close event, so this way out needs the same block as closeEvent.
    if (FlasherRunning())
        return;
    QDialog::reject();
}

// ---------------------------------------------------------------------------
// What the scripts need of the dialog.

bool CProgramLoader::IsBoxChecked(int box)
{
    if (box == kBoxEnvironment)
        return m_envBox->isChecked();
    const int row = box - kIdFirstBox;
    return row >= 0 && row < 9 && m_boxes[row]->isChecked();
}

int CProgramLoader::SendLine(const std::string& text)
{
    if (TelnetMode())
        return m_telnet->Send(text);
    // A serial write gives the full length or 0, so a caller can take 0 as a failure.
    return m_serial.WriteText(QByteArray::fromStdString(text)) ? static_cast<int>(text.size()) : 0;
}

// For telnet, each query also calls Start, so a link stopped by CloseLink is asked for again when
// a script next polls.
bool CProgramLoader::IsLinkReady()
{
    if (TelnetMode()) {
        m_telnet->Start();
        return m_telnet->IsReady();
    }
    return m_serial.IsOpen();
}

void CProgramLoader::CloseLink()
{
    if (TelnetMode())
        m_telnet->Stop();
    else
        m_serial.Close();
}

// A timer is created on first use and then kept, so starting it again only restarts it with the
// new period.
void CProgramLoader::StartTimer(int id, int periodMs)
{
    // A reference into the map, so the assignment below also stores the new timer there.
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("timer%1").arg(id));
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimerTick(id); });
    }
    timer->start(periodMs);
}

void CProgramLoader::KillTimer(int id)
{
    if (auto it = m_timers.find(id); it != m_timers.end() && it->second)
        it->second->stop();
    // No script runs: nothing is awaited any more.
    const bool running = std::any_of(m_timers.begin(), m_timers.end(), [](const auto& t) {
        // The log timer does not count: it keeps running after a run and would otherwise hold the
        // waiting text on screen.
        return t.first != kLogViewTimer && t.second && t.second->isActive();
    });
    if (!running && !FlasherRunning())
        m_waitText->clear();
}

void CProgramLoader::ShowWait(const std::u16string& text)
{
    // The waiting text belongs to the flasher while it runs, so scripts may not overwrite it;
    // KillTimer leaves it alone for the same reason.
    if (!FlasherRunning())
        m_waitText->setText(QString::fromStdU16String(text));
}

void CProgramLoader::ShowText(const std::u16string& text, const std::u16string& caption)
{
    Tell(QString::fromStdU16String(text), QString::fromStdU16String(caption));
}

void CProgramLoader::ShowTextId(int textId, const std::u16string& caption)
{
    Tell(LangQString(textId), QString::fromStdU16String(caption));
}

void CProgramLoader::ShowFetchFailure(const std::u16string& file, const std::u16string& reason)
{
    // An empty reason is replaced by the general text that the fetch was not confirmed.
    const QString why = reason.empty() ? LangQString(TextId::LoaderFetchNotConfirmed)
                                       : QString::fromStdU16String(reason).trimmed();
    Tell(LangQString(TextId::LoaderFetchFailed).arg(QString::fromStdU16String(file), why));
}

bool CProgramLoader::Ask(const char* key)
{
    PromptMessage ask;
    ask.text = KeyText(key);
    ask.caption = KeyText("warning");
    ask.buttons = PromptButtons::YesNo;
    ask.parent = this;
    return UserPrompts().Message(ask) == PromptResult::Yes;
}

void CProgramLoader::SetStepProgress(int position)
{
    m_progress->setValue(position);
}

void CProgramLoader::ProgressRange(int range, const std::u16string& caption)
{
    m_pProgress->SetRange(range, QString::fromStdU16String(caption));
    m_pProgress->show();
}

void CProgramLoader::ProgressPos(int position)
{
    m_pProgress->SetPos(position, QStringLiteral(" "));
}

void CProgramLoader::ProgressStep()
{
    QProgressBar* bar = m_pProgress->Bar();
    // Moves on by 10 but stops at the maximum: with a maximum of 100, 95 becomes 100 and not 105.
    bar->setValue(std::min(bar->maximum(), bar->value() + 10));
}

void CProgramLoader::ProgressFinish()
{
    m_pProgress->Finish();
}

// Blocks the calling thread. On the window thread, no timer ticks, repaints or queued telnet text
// are handled until it ends.
void CProgramLoader::Pause(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

std::u16string CProgramLoader::RowName(int row)
{
    return m_files[static_cast<std::size_t>(row)].name.toStdU16String();
}

std::u16string CProgramLoader::RowPath(int row)
{
    return m_files[static_cast<std::size_t>(row)].GetPath().toStdU16String();
}

bool CProgramLoader::RowSent(int row)
{
    // Set by the TFTP server's callback in FileSent, hence the atomic read.
    return m_files[static_cast<std::size_t>(row)].sent.load();
}

bool CProgramLoader::TftpReady()
{
    return m_tftp->IsReady();
}

void CProgramLoader::UseConfigFile(const std::u16string& path)
{
    // Goes through SetRowPath, so the box is ticked and the TFTP server learns the new path as
    // well.
    SetRowPath(kRowConfig, QString::fromStdU16String(path));
}

std::string CProgramLoader::RepeaterAddress()
{
    return m_ipRepeater->Text().toStdString();
}

std::string CProgramLoader::ServerAddress()
{
    return m_ipServer->Text().toStdString();
}

std::string CProgramLoader::Gateway()
{
    return m_ipGateway->Text().toStdString();
}

std::string CProgramLoader::Mask()
{
    return m_ipMask->Text().toStdString();
}

// Joins the boxes as they are, without checking them; an empty box leaves two colons side by side.
std::string CProgramLoader::MacText()
{
    QStringList pairs;
    for (QLineEdit* e : m_mac)
        pairs << e->text();
    return pairs.join(QLatin1Char(':')).toStdString();
}

void CProgramLoader::ShowMac(const std::array<std::u16string, 6>& pairs)
{
    for (int i = 0; i < 6; ++i)
        m_mac[i]->setText(QString::fromStdU16String(pairs[static_cast<std::size_t>(i)]));
}

std::u16string CProgramLoader::LogFolder()
{
    return g_AppDir + u"/log";
}

// ---------------------------------------------------------------------------

int CProgramLoader::Run(CMainFrame* frame)
{
    LOADER_OPTIONS_DATA options = LOADER_OPTIONS_DATA::FromProgramSettings();
    if (frame) {
        // Read on each call, so a later change of the toolbar address is seen. Without a frame the
        // function stays unset, and the dialog keeps its own address.
        options.toolbarAddress = [frame] {
            return frame->IpAddressBox() ? frame->IpAddressBox()->text().trimmed() : QString();
        };
    }
    CProgramLoader dialog(frame, options);
    const int result = dialog.exec();
    // Stops the workers and saves the settings however the dialog was closed, by OK or by
    // cancelling.
    dialog.ShutDown();
    return result;
}

void CProgramLoader::Register()
{
    SetDeviceDialog(DeviceDialog::RepeaterLoader, [](CMainFrame& frame, int) { CProgramLoader::Run(&frame); });
}
