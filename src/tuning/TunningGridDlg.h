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
// The repeater model's table (CRepeaterTunningGridDlg,
// TunningGridDlgRepeater.h) is this dialog with the repeater's record: it
// overrides the table's steps (read, write, default, the data file, the
// cells) and uses the shared grid, worker and messages.
#include <QDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include "common/controls/MessageBox.h"
#include "tuning/TuningRules.h"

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

protected:
    // Tab and Shift+Tab follow the dialog's reading order (ReadingOrder).
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    // The steps of the table (the radio's here; the repeater's table
    // overrides them). Each runs only while no session does.
    virtual void ReadTable();
    virtual void WriteTable();  // a table is shown
    virtual void DefaultTable();
    virtual void OpenTableFile(const QString& path);
    virtual void SaveTableFile(const QString& path);  // a table is shown
    // A click on a value cell (row and column above 0).
    virtual void OpenTableCell(int row, int col);
    // The tuning cell editor left with text; true: the editor may close.
    virtual bool CommitTableCell(int row, int col, const QString& text);
    // The values of a row that carry column captions; -1: a row whose
    // captions stay as they are.
    virtual int CaptionedValues(int row) const;
    // Exit or the close box while a session runs.
    virtual void CancelSession() {}

    bool HasTable() const;
    // Waits for the session's worker (a derived table joins it before its
    // own members go).
    void JoinSession();
    // A message box over the dialog; a failure (no radio, no answer, a file
    // that cannot be read or written) with the error icon.
    void ShowText(int textId, PromptIcon icon = PromptIcon::None);
    void ShowMessage(const QString& text, PromptIcon icon = PromptIcon::None);
    // Writes a data file whole or not at all; a failure is said.
    bool WriteDataFile(const QString& path, const std::uint8_t* bytes, std::size_t size);

    CMSHFlexGrid* m_gridTuning = nullptr;
    CMSHFlexGrid* m_gridFrequency = nullptr;
    std::unique_ptr<CGridCellEditors> m_tuningEditors;
    std::unique_ptr<CGridCellEditors> m_frequencyEditors;
    QCheckBox* m_pCheckTuning = nullptr;
    std::thread m_worker;

private:
    struct SessionResult;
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
    bool CommitFrequencyCell(int row, int col, const QString& text);
    void TickBusy();
    void ApplyLayout(const TuningRules::POINT_LAYOUT_DATA& layout);

    QCheckBox* m_pCheckFrequency = nullptr;
    QLabel* m_pBusy = nullptr;
    QTimer m_busyTimer;
    int m_busyTextId = 0;
    int m_busyDots = 0;

    TuningRules::RADIO_TUNING_DATA m_record;
    TuningRules::POINT_LAYOUT_DATA m_layout;
    TuningRules::DefaultFrequencies m_defaultFreq{};
};
