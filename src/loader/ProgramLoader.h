#pragma once
// CProgramLoader: the repeater's firmware loader dialog.
//
// Three ways to the repeater board: the chip vendor's serial flasher tool for
// the boot loaders (boot loader page, super mode only), the U-Boot prompt on
// the serial console for the kernel, FPGA image and root file system (system
// page), and the Linux shell over telnet for the application, DSP program,
// configuration and tools archive (application page). The dialog's own TFTP
// server delivers every file; the scripts run on the dialog's timers
// (CLoaderScript). The dialog holds the settings, the file table and the
// user interface.
#include "loader/LoaderRules.h"
#include "repeater/LoaderScript.h"
#include "repeater/LoaderTelnet.h"
#include "repeater/SerialPort.h"
#include "repeater/TftpServer.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class CCommProgress;
class CIpAddressCtrl;
class CMainFrame;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProcess;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;

// A row of the file table.
struct LoaderFileEntry
{
    std::atomic<bool> sent{false};  // set by the TFTP server when the file went out whole
    QString name;                   // file name without folder
    QString folder;                 // folder, ending in a separator

    // Splits at the last separator; a path without one becomes the name and
    // keeps the folder.
    void SetPath(const QString& path);
    QString GetPath() const { return folder + name; }
    QString GetName() const { return name; }
};

// What the dialog takes from the program and its settings. Tests replace
// parts of it.
struct LOADER_OPTIONS_DATA
{
    std::uint16_t tftpPort = 69;        // REPEATER_LINK tftp_port
    bool tftpLoopbackOnly = false;
    QString flasherTool = QStringLiteral("sfh_OMAP-L138.exe");            // odd U-Boot releases up to 4
    QString flasherTool1g2g = QStringLiteral("sfh_OMAP-L138_1g_2g.exe");  // every other
    int flasherMinimumRunMs = 10000;    // a shorter run counts as failed
    LOADER_TELNET_OPTIONS telnet;       // port and password of REPEATER_LINK
    TFTP_TIMING_DATA tftpTiming;
    // A shell step that sees no console text and no TFTP progress this long
    // ends the run with a message.
    int shellStepLimitMs = loader_script::kShellSilenceMs;
    // A U-Boot step likewise (an erase and write of a large image may go
    // on without a line for a long while).
    int ubootStepLimitMs = loader_script::kUbootSilenceMs;
    // How long the shell and the check wait for the telnet login.
    int loginLimitMs = loader_script::kLoginLimitMs;
    // This computer's IPv4 addresses, in the system's order.
    std::function<QStringList()> localAddresses;
    // The main frame's repeater link, and its toolbar address.
    std::function<bool()> linkConnected;
    std::function<QString()> toolbarAddress;

    static LOADER_OPTIONS_DATA FromProgramSettings();
};

class CProgramLoader : public QDialog, private ILoaderScriptHost
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdProgress = 1481;
    static constexpr int kIdGateway = 3308;
    static constexpr int kIdMask = 3306;
    static constexpr int kIdRepeater = 3307;
    static constexpr int kIdServer = 3309;
    static constexpr int kIdTab = 3300;
    static constexpr int kIdCom = 3266;
    static constexpr int kIdComLabel = 3267;
    static constexpr int kIdFolderLabel = 3301;
    static constexpr int kIdFolder = 3302;
    static constexpr int kIdBrowseFolder = 3303;
    static constexpr int kIdDownload = 3304;
    static constexpr int kIdLog = 3305;
    static constexpr int kIdDelArp = 3332;
    static constexpr int kIdClear = 3333;
    static constexpr int kIdWaitText = 3334;  // what a run waits for, and how long is left
    static constexpr int kIdHelp = 1043;
    static constexpr int kIdOkErase = 1066;
    static constexpr int kIdTelnet = 3417;
    static constexpr int kIdFrame = 3416;
    static constexpr int kIdMacLabel = 3314;
    static constexpr int kIdFirstBrowse = 3270;  // rows 0..8: 3270..3278
    static constexpr int kIdFirstEdit = 3280;    // 3280..3288
    static constexpr int kIdFirstBox = 3401;     // 3401..3409
    static constexpr int kIdFirstMac = 3320;     // 3320..3325
    // Settings.
    static constexpr const char16_t* kSection = u"SECTION_PROGRAM_LOADER";

    explicit CProgramLoader(QWidget* parent = nullptr,
                            const LOADER_OPTIONS_DATA& options = LOADER_OPTIONS_DATA::FromProgramSettings());
    ~CProgramLoader() override;

    // Registers the dialog with the repeater's firmware command.
    static void Register();
    static int Run(CMainFrame* frame);

    bool StandardMode() const { return m_bStandardMode; }
    // The page shown: 0 boot loader, 1 system, 2 application.
    int Page() const;
    const LoaderFileEntry& Row(int row) const { return m_files[static_cast<std::size_t>(row)]; }
    CLoaderScript& Script() { return m_script; }
    const CTftpServer& Tftp() const { return *m_tftp; }
    const CSerialPort& Serial() const { return m_serial; }
    bool FlasherRunning() const;

    // Fills rows 0..8 from a firmware folder, row 9 with the program folder's
    // "apprestart.sh".
    void ScanFirmwareFolder(const QString& folder);
    void FillServerIp();

signals:
    // A flasher run ended (its result message was shown).
    void flasherFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TftpFiles;

    void BuildControls();
    void LoadSettings();
    void SaveSettings();
    void UpdateTabLayout();
    void SetRowVisible(int row, bool visible);
    void SetRowPath(int row, const QString& path);
    void OnBrowseFolder();
    void OnBrowseFile(int row);
    void OnFileCheck(int row);
    void OnMacEdited(int index);
    void PasteMac(int index);
    void OnDownload();
    bool RefuseDownload(int page);
    void OnSerialLost();
    void OnOkOrErase();
    void OnTelnetCheck();
    void OnRepeaterAddressChanged();
    void OnConsoleBytes(const QByteArray& bytes);
    // Hands the telnet text that arrived so far to the scripts.
    void TakeTelnetText();
    void OnTimerTick(int id);
    void RefreshLog(bool force);
    void StartedRun();
    bool OpenLink();
    bool TestPort();
    void RunFlasher();
    void SyncTftpView();
    QString KeyText(const char* key) const;
    void Tell(const QString& text, const QString& caption = QString());
    bool TelnetMode() const;
    void ShutDown();

    // ILoaderScriptHost
    bool IsBoxChecked(int box) override;
    int SendLine(const std::string& text) override;
    bool IsLinkReady() override;
    void CloseLink() override;
    void StartTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void ShowText(const std::u16string& text, const std::u16string& caption) override;
    void ShowTextId(int textId, const std::u16string& caption) override;
    void ShowFetchFailure(const std::u16string& file, const std::u16string& reason) override;
    bool Ask(const char* key) override;
    void SetStepProgress(int position) override;
    void ProgressRange(int range, const std::u16string& caption) override;
    void ProgressPos(int position) override;
    void ProgressStep() override;
    void ProgressFinish() override;
    void Pause(int ms) override;
    std::u16string RowName(int row) override;
    std::u16string RowPath(int row) override;
    bool RowSent(int row) override;
    bool TftpReady() override;
    void UseConfigFile(const std::u16string& path) override;
    std::string RepeaterAddress() override;
    std::string ServerAddress() override;
    std::string Gateway() override;
    std::string Mask() override;
    std::string MacText() override;
    void ShowMac(const std::array<std::u16string, 6>& pairs) override;
    std::u16string LogFolder() override;
    void ShowWait(const std::u16string& text) override;
    std::uint64_t TransferActivity() override { return m_transferActivity.load(); }

    LOADER_OPTIONS_DATA m_options;
    bool m_bStandardMode = true;
    bool m_bEraseButton = false;
    bool m_bShuttingDown = false;
    bool m_bBindReported = false;

    QProgressBar* m_progress = nullptr;
    CIpAddressCtrl* m_ipGateway = nullptr;
    CIpAddressCtrl* m_ipMask = nullptr;
    CIpAddressCtrl* m_ipRepeater = nullptr;
    CIpAddressCtrl* m_ipServer = nullptr;
    QTabBar* m_tab = nullptr;
    QComboBox* m_comboCom = nullptr;
    QLabel* m_comLabel = nullptr;
    QCheckBox* m_telnetBox = nullptr;
    QCheckBox* m_envBox = nullptr;
    QWidget* m_netFrame = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QPlainTextEdit* m_logEdit = nullptr;
    QLabel* m_waitText = nullptr;
    QPushButton* m_downloadButton = nullptr;
    QPushButton* m_okButton = nullptr;
    std::array<QCheckBox*, 9> m_boxes{};
    std::array<QLineEdit*, 9> m_edits{};
    std::array<QPushButton*, 9> m_browse{};
    std::array<QLineEdit*, 6> m_mac{};
    std::array<QWidget*, 5> m_macColons{};
    std::array<QLabel*, 4> m_ipLabels{};  // repeater, server, mask, gateway
    std::array<LoaderFileEntry, kLoaderRows> m_files;

    CSerialPort m_serial;
    int m_serialNumber = 0;
    QString m_serialName;
    std::unique_ptr<CLoaderTelnet> m_telnet;
    std::mutex m_telnetTextLock;  // guards m_telnetText, written by the telnet worker
    QByteArray m_telnetText;      // telnet text not yet handed to the scripts
    std::unique_ptr<TftpFiles> m_tftpFiles;
    std::unique_ptr<CTftpServer> m_tftp;
    CCommProgress* m_pProgress = nullptr;
    CLoaderScript m_script{*this};
    std::atomic<std::uint64_t> m_transferActivity{0};  // grows with every TFTP progress report
    std::map<int, QTimer*> m_timers;
    int m_nShownLogLength = 0;
    QProcess* m_flasher = nullptr;
    QElapsedTimer m_flasherClock;
};
