#pragma once
// CRepeaterTunningGridDlg: the tuning table of the repeater model: 17 rows
// of the repeater's 292-byte alignment record, read with the repeater's
// read-out queries and written with its set and SAVE lines over the
// repeater link, on the table's worker; a progress window follows the
// write, and the caption shows every second whether the link is up. Pressing
// Exit during a write cancels it between two lines; the dialog ends only
// after the worker has been joined. The frequency grid is not used; the
// ".bat" file is the 292-byte record.
#include "tuning/RepeaterTuningRules.h"
#include "tuning/TunningGridDlg.h"

#include <QTimer>

#include <atomic>

class BaseSock;
class CCommProgress;

class CRepeaterTunningGridDlg : public CTunningGridDlg
{
    Q_OBJECT
public:
    explicit CRepeaterTunningGridDlg(QWidget* parent = nullptr);
    ~CRepeaterTunningGridDlg() override;

    const RepeaterTuning::REPEATER_TUNING_DATA& RepeaterRecord() const { return m_RepeaterRecord; }
    CCommProgress* Progress() const { return m_pProgress; }
    // The link the table uses; null: the main frame's.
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

protected:
    void ReadTable() override;
    void WriteTable() override;
    void DefaultTable() override;
    void OpenTableFile(const QString& path) override;
    void SaveTableFile(const QString& path) override;
    void OpenTableCell(int row, int col) override;
    bool CommitTableCell(int row, int col, const QString& text) override;
    int CaptionedValues(int row) const override;
    void CancelSession() override { m_bCancel = true; }

private:
    BaseSock* RepeaterLink() const;
    void OnCaptionTimer();
    void RepeaterDone(bool write, int result, const RepeaterTuning::REPEATER_TUNING_DATA& record);
    void BuildRepeaterGrid();
    void RepeaterRecordToGrid();
    void GridToRepeaterRecord();
    void ShowKey(const char* key, PromptIcon icon = PromptIcon::None);

    RepeaterTuning::REPEATER_TUNING_DATA m_RepeaterRecord;
    CCommProgress* m_pProgress = nullptr;
    BaseSock* m_pLink = nullptr;
    QTimer m_captionTimer;
    QString m_strCaption;
    int m_nQueryWaitMs = 800;
    RepeaterTuning::WRITE_TIMING_DATA m_WriteTiming;
    std::atomic<bool> m_bCancel{false};
};
