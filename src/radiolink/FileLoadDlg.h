#pragma once
// CFileLoadDlg: downloads one file into the first radio the drive scan found.
// The mode (set before the dialog is shown) decides the kind of file, how it
// is checked and turned into the data the radio receives, and which start
// command opens the transfer.
//
// Start commands run on the user-interface thread; the data and the closing
// statuses go on one worker thread per transfer, which reports back by
// queued calls. While a transfer runs the dialog refuses to close and to
// start another one; the worker is joined before its data is released.
//
//     CFileLoadDlg dlg(mainWindow);
//     dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE);
//     dlg.exec();
#include <QDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "common/TextTable.h"
#include "radiolink/Download.h"
#include "radiolink/FirmwareFile.h"
#include "radiolink/RadioTransport.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CFileLoadDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int
    {
        DOWNLOAD_MODE_FIRMWARE = 1,
        DOWNLOAD_MODE_LANGUAGE = 2,
        DOWNLOAD_MODE_PICTURE = 4,
        DOWNLOAD_MODE_MPT = 5,
        DOWNLOAD_MODE_STRINGS = 6,
        DOWNLOAD_MODE_ALARM_TONE = 7,
    };

    // Control ids; each control's objectName is its id.
    enum : int
    {
        IDC_PATH = 1002,
        IDC_BROWSE = 1003,
        IDC_PROGRESS = 1481,
        IDC_STAGE_TEXT = 1283,
        IDC_PICTURE = 3464,
        IDC_PICTURE_NOTE = 3507,
        IDC_STRING_NOTICE = 3754,
        IDC_STRING_QUERY = 1010,
        IDC_DOWNLOAD = 1757,
        IDC_CLOSE = 1005,
    };

    // The stage text's timer interval.
    static constexpr int kStageTimerMs = 300;

    explicit CFileLoadDlg(QWidget* parent = nullptr);
    // Cancels a running transfer and joins its worker.
    ~CFileLoadDlg() override;

    // Sets the mode and lays the dialog out for it.
    void SetMode(int mode);
    int Mode() const { return m_nMode; }

    // A transfer's worker runs (from Download pressed to its result shown).
    bool Busy() const { return m_nBusy != 0; }
    // The window caption of the mode.
    QString Caption() const { return m_strCaption; }
    // The stage text as last drawn (empty when cleared).
    QString StageText() const;
    // The text id of the last transfer's result (0 before the first).
    int LastResultText() const { return m_nLastResult; }
    // The converted power-on picture (empty until a bitmap was converted).
    const std::vector<std::uint8_t>& PictureData() const { return m_PictureData; }
    // Strings found in the last string file.
    int StringCount() const { return m_nStringCount; }

    // The pause before the firmware query and the string query (150 ms).
    static void SetQueryPauseMs(int ms);

    // Refused while a transfer runs.
    void reject() override;

public slots:
    void OnBrowse();
    void OnDownload();
    void OnClose();
    void OnStringQuery();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitDialog();
    void SetModeLayout();
    void ConvertPicture(const QString& path);

    // The start steps: true when the worker may follow, with m_Data (or the
    // picture) and m_Kind set.
    bool OpenRadio();
    bool StartFirmwareDownload();
    bool StartLanguageDownload();
    bool StartPictureDownload();
    bool StartMptDownload();
    bool StartStringDownload();
    bool StartAlarmToneDownload();
    bool StartDataFileDownload(std::size_t maxBytes, std::uint16_t command, RadioDownload::DownloadKind kind);
    void ReleaseData();

    void WorkerMain(RadioHandle handle, RadioDownload::DownloadKind kind);
    void OnChunk(int counter, int count);
    void OnTransferFinished(int textId, bool ok);
    void PaintStageText(int stage);
    void ClearStageText();
    void OnTimer();
    void SetRunningControls(bool running);

    std::u16string PathText() const;

    QLineEdit* m_pPathEdit = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QProgressBar* m_Progress = nullptr;
    QLabel* m_pStageText = nullptr;
    QLabel* m_pPicture = nullptr;
    QLabel* m_pPictureNote = nullptr;
    QLabel* m_pStringNotice = nullptr;
    QPushButton* m_pStringQuery = nullptr;
    QPushButton* m_pDownload = nullptr;
    QPushButton* m_pClose = nullptr;
    QTimer m_Timer;

    FIRMWARE_TRAILER_DATA m_Trailer{};
    std::vector<std::uint8_t> m_PictureData;
    std::vector<std::uint8_t> m_Data;      // the data of every mode but the picture
    CTextTable m_StringTable;
    int m_nStringCount = 0;
    int m_nPictureRefusal = 0;              // the text of the last failed conversion
    QString m_strCaption;
    int m_nDots = 0;
    int m_nBusy = 0;
    std::atomic<bool> m_bFinishing{false};
    std::atomic<bool> m_bCancel{false};
    int m_nMode = DOWNLOAD_MODE_FIRMWARE;
    bool m_nVariant = false;
    int m_nLastResult = 0;
    RadioDownload::DownloadKind m_Kind = RadioDownload::DownloadKind::Firmware;
    std::thread m_Worker;
};
