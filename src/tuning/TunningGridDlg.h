#pragma once
// CTunningGridDlg: the tuning table. It reads a radio's 730-byte tuning
// record, shows its values in the tuning grid (rows 1..27 and the two point
// tables) and its 8 receive and 8 transmit alignment frequencies in the
// frequency grid, writes the edited record back, and saves and opens it as a
// ".bat" data file. Default fills the table's default values.
//
// A read or write session (open 0x45, read 0x47 or write 0x48, close 0x46)
// runs on a worker; the worker closes the session before the dialog shows
// its message, and the dialog refuses to close until the worker has been
// joined. While it runs the busy text (80035 reading, 80033 writing) grows a
// dot every 300 ms. A write is done only when the radio answers it with its
// status byte alone and that byte is 0; any other answer aborts the session
// (close 1) and shows the failure text 427, never the success text 233.
//
// The repeater model's table is another side of the same dialog
// (IsRepeaterTable): 17 rows of the repeater's 292-byte alignment record,
// read with the repeater's read-out queries and written with its set and
// SAVE lines over the repeater link, on the same worker; a progress window
// follows the write, and the caption shows every second whether the link is
// up. Pressing Exit during a write cancels it between two lines; the dialog
// ends only after the worker has been joined.
#include <QDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include "tuning/RepeaterTuningRules.h"
#include "tuning/TuningRules.h"

class BaseSock;
class CCommProgress;
class CGridCellEditors;
class CMSHFlexGrid;
struct FileChoice;
class QCheckBox;
class QLabel;
class QPushButton;

class CTunningGridDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kIdTuningGrid = 1189;
    static constexpr int kIdFrequencyGrid = 1899;
    static constexpr int kIdTuningEdit = 1047;
    static constexpr int kIdFrequencyEdit = 1048;
    static constexpr int kIdOpen = 1521;
    static constexpr int kIdSave = 1522;
    static constexpr int kIdRead = 1523;
    static constexpr int kIdWrite = 1524;
    static constexpr int kIdDefault = 1582;
    static constexpr int kIdExit = 1148;
    static constexpr int kIdCheckFrequency = 1283;
    static constexpr int kIdCheckTuning = 1284;
    static constexpr int kIdBusy = 1940;

    explicit CTunningGridDlg(QWidget* parent = nullptr);
    ~CTunningGridDlg() override;

    CMSHFlexGrid* TuningGrid() const { return m_gridTuning; }
    CMSHFlexGrid* FrequencyGrid() const { return m_gridFrequency; }
    CGridCellEditors* TuningEditors() const { return m_tuningEditors.get(); }
    CGridCellEditors* FrequencyEditors() const { return m_frequencyEditors.get(); }
    QLabel* BusyLabel() const { return m_pBusy; }
    bool SessionRunning() const { return m_worker.joinable(); }
    const TuningRules::RADIO_TUNING_DATA& Record() const { return m_record; }
    int PointCount() const { return m_layout.pointCount; }
    const TuningRules::DefaultFrequencies& DefaultFrequencies() const { return m_defaultFreq; }

    void OnRead();
    void OnWrite();
    void OnOpenFile();
    void OnSaveFile();
    void OnDefault();
    void OnTuningGridClick(int row, int col);
    void OnFrequencyGridClick(int row, int col);

    // Repeater mode.
    const RepeaterTuning::REPEATER_TUNING_DATA& RepeaterRecord() const { return m_RepeaterRecord; }
    CCommProgress* Progress() const { return m_pProgress; }
    // The link the repeater side uses; null: the main frame's.
    void SetRepeaterLink(BaseSock* link);
    void SetRepeaterTiming(int queryWaitMs, double pauseScale)
    {
        m_nQueryWaitMs = queryWaitMs;
        m_WriteTiming.pauseScale = pauseScale;
    }
    int QueryWaitMs() const { return m_nQueryWaitMs; }
    QString CaptionBase() const { return m_strCaption; }
    // The timer that brings the caption's link state up to date.
    const QTimer& CaptionTimer() const { return m_captionTimer; }

    // Runs the dialog modally over parent.
    static int Run(QWidget* parent);

protected:
    // Tab and Shift+Tab follow the dialog's reading order (ReadingOrder).
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct SessionResult;
    BaseSock* RepeaterLink() const;
    void InitRepeaterMode();
    void OnCaptionTimer();
    void ReadRepeater();
    void WriteRepeater();
    void RepeaterDone(bool write, int result, const RepeaterTuning::REPEATER_TUNING_DATA& record);
    void BuildRepeaterGrid();
    void RepeaterRecordToGrid();
    void GridToRepeaterRecord();
    bool CommitRepeaterCell(int row, int col, const QString& text);
    void OpenRepeaterFile(const QString& path);
    void SaveRepeaterFile(const QString& path);
    void ShowKey(const char* key);
    bool IsRepeaterTable() const;
    bool HasTable() const;
    void StartSession(bool write);
    void SessionDone(const SessionResult& result);
    void BuildTuningGrid(int rows);
    void BuildFrequencyGrid();
    void RecordToGrid();
    void GridToRecord();
    void PointTablesToGrid();
    void GridToPointTables();
    void ShowFrequencies(bool fromConfiguration, bool useDefaults);
    void FrequenciesToRecord();
    // Commits the open cell editors and takes both grids into the record.
    void GridsToRecord();
    // The open and save choice of a tuning data file.
    FileChoice DataFileChoice();
    // Commits the open editor and opens one on the cell (a row without a
    // first value from its first column).
    void OpenValueEditor(CMSHFlexGrid* grid, CGridCellEditors& editors, int row, int col);
    void ShowColumnCaptions(int row);
    bool CommitTuningCell(int row, int col, const QString& text);
    bool CommitFrequencyCell(int row, int col, const QString& text);
    void ShowText(int textId);
    void ShowMessage(const QString& text);
    // Writes a data file whole or not at all; a failure is said.
    bool WriteDataFile(const QString& path, const std::uint8_t* bytes, std::size_t size);
    void TickBusy();
    void ApplyLayout(const TuningRules::POINT_LAYOUT_DATA& layout);

    CMSHFlexGrid* m_gridTuning = nullptr;
    CMSHFlexGrid* m_gridFrequency = nullptr;
    std::unique_ptr<CGridCellEditors> m_tuningEditors;
    std::unique_ptr<CGridCellEditors> m_frequencyEditors;
    QCheckBox* m_pCheckFrequency = nullptr;
    QCheckBox* m_pCheckTuning = nullptr;
    QLabel* m_pBusy = nullptr;
    QTimer m_busyTimer;
    int m_busyTextId = 0;
    int m_busyDots = 0;

    TuningRules::RADIO_TUNING_DATA m_record;
    TuningRules::POINT_LAYOUT_DATA m_layout;
    TuningRules::DefaultFrequencies m_defaultFreq{};
    std::thread m_worker;

    RepeaterTuning::REPEATER_TUNING_DATA m_RepeaterRecord;
    CCommProgress* m_pProgress = nullptr;
    BaseSock* m_pLink = nullptr;
    QTimer m_captionTimer;
    QString m_strCaption;
    int m_nQueryWaitMs = 800;
    RepeaterTuning::WRITE_TIMING_DATA m_WriteTiming;
    std::atomic<bool> m_bCancel{false};
};
