#pragma once
// CRepeaterTest: the repeater's test and alignment dialog (command 32777 for
// the repeater model, link connected).
//  - Check mode: one of the 64 channels is checked (CHECK) and its settings
//    listed; the seven test modes (MODE), the transmitter key (PARAM 1) and
//    the bit error rate the repeater reports in mode 2.
//  - Alignment mode: the repeater's alignment items are read, one is chosen
//    and tuned point by point while the repeater applies or measures it, then
//    committed (SAVE) or reverted.
// Every line sent and every block received goes into the traffic log.
//
// Threads: the link's sends and receives run on the dialog's one worker, in
// the order issued, each exchange under the link's exchange lock; the
// worker never touches a widget, its results come back by queued calls.
// QTimers on the window thread schedule the polls. Closing runs the closing
// sequence (MODE 0, PARAM 1,0, leaving alignment, CHECK 64) and ends the
// dialog only when the worker has finished it and has been joined.
//
// The transmitter state (m_bPtt and the PTT icons) changes only when its
// PARAM line went out, so the dialog never shows a keyed transmitter as
// released.
#include <QDialog>
#include <QTimer>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "repeater/RepeaterTestCommands.h"
#include "tuning/RepeaterTestRules.h"

class BaseSock;
class CSubSpin;
class CSubTabCtrl;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

class CRepeaterTest : public QDialog
{
    Q_OBJECT
public:
    // Check mode.
    static constexpr int kIdLog = 1014;
    static constexpr int kIdChannelInfo = 16022;
    static constexpr int kIdChannel = 15005;
    static constexpr int kIdChannelLabel = 15003;
    static constexpr int kIdPtt = 1497;
    static constexpr int kIdHelp = 1043;
    static constexpr int kIdExit = 15001;
    static constexpr int kIdTuning = 15002;
    static constexpr int kIdModeGroup = 3179;
    static constexpr int kIdMode0 = 3181;   // ..3187
    static constexpr int kIdChannelGroup = 15029;
    static constexpr int kIdBerGroup = 15030;
    static constexpr int kIdSet = 3352;
    static constexpr int kIdRxCaption = 15009;
    static constexpr int kIdTxCaption = 15010;
    static constexpr int kIdRxText = 1446;
    static constexpr int kIdTxText = 1447;
    static constexpr int kIdBerLabel = 3331;
    static constexpr int kIdFramesLabel = 3330;
    static constexpr int kIdMissedLabel = 3329;
    static constexpr int kIdBer = 3326;
    static constexpr int kIdFrames = 3328;
    static constexpr int kIdMissed = 3327;
    static constexpr int kIdClearLog = 1208;
    // Alignment mode.
    static constexpr int kIdItems = 15019;
    static constexpr int kIdSelect = 15021;
    static constexpr int kIdTabs = 15020;
    static constexpr int kIdItemButton = 15026;
    static constexpr int kIdOk = 1048;
    static constexpr int kIdCancel = 1005;
    static constexpr int kIdValueEdit = 15041;
    static constexpr int kIdValueSpin = 15042;
    static constexpr int kIdSlider = 15040;
    static constexpr int kIdLevel = 15039;
    static constexpr int kIdMinLabel = 15037;
    static constexpr int kIdMaxLabel = 15038;
    static constexpr int kIdSavedCaption = 1501;
    static constexpr int kIdSaved = 1509;
    static constexpr int kIdValueCaption = 3262;
    static constexpr int kIdTuneGroup = 3180;
    static constexpr int kIdPointRxCaption = 1506;
    static constexpr int kIdPointTxCaption = 1507;
    static constexpr int kIdPointRx = 15035;
    static constexpr int kIdPointTx = 15036;
    static constexpr int kIdDcOffsetCaption = 3340;
    static constexpr int kIdDcOffset = 3341;
    static constexpr int kIdDcOffsetSpin = 3342;
    static constexpr int kIdTarget = 1386;
    static constexpr int kIdMeasured = 1880;
    static constexpr int kIdTargetCaption = 1881;
    static constexpr int kIdMeasuredCaption = 1882;
    static constexpr int kIdScale = 1883;
    static constexpr int kIdRxGroup = 3178;
    static constexpr int kIdTxGroup = 3387;
    static constexpr int kIdVco1Rx = 3500;
    static constexpr int kIdVco2Rx = 3501;
    static constexpr int kIdVco1Tx = 3502;
    static constexpr int kIdVco2Tx = 3503;
    static constexpr int kIdRxBox0 = 3102;    // ..3109
    static constexpr int kIdTxBox0 = 3118;    // ..3125
    static constexpr int kIdRxSpin0 = 3191;   // ..3198
    static constexpr int kIdTxSpin0 = 3207;   // ..3214

    static constexpr int kLogLimit = 16777215;
    static constexpr int kBerPeriodMs = 500;
    static constexpr int kLevelPeriodMs = 400;
    static constexpr int kApplyDelayMs = 500;
    static constexpr int kPointApplyDelayMs = 100;

    // The items of the list 15019, in order (their codes).
    static constexpr std::array<int, 16> kItemCodes = {0, 1, 4, 5, 6, 7, 11, 12, 13, 14, 2, 3, 9, 10, 15, 16};

    explicit CRepeaterTest(QWidget* parent = nullptr);
    ~CRepeaterTest() override;

    // Runs the dialog modally on the main frame's link.
    static int Run(QWidget* parent);
    // Tests: the link to use instead of the main frame's (before any use)
    // and shorter receive waits.
    void SetLink(BaseSock* link) { m_pLink = link; }
    void SetTiming(const RepeaterTest::EXCHANGE_TIMING_DATA& timing) { m_timing = timing; }

    // True when the link is connected; otherwise the "checkcon" box and
    // false. A check started while another one's box is open returns false
    // at once, without a box.
    bool CheckLink();

    // State, for tests and the help of the handlers.
    const RepeaterTest::ALIGN_VALUES_DATA& Values() const { return m_values; }
    const RepeaterTestRules::BAND_DATA& Band() const { return m_band; }
    bool Ptt() const { return m_bPtt; }
    bool Tuning() const { return m_bTuning; }
    bool SquelchTest() const { return m_bSquelchTest; }
    bool RssiTest() const { return m_bRssiTest; }
    int Item() const { return m_nItem; }
    int Point() const { return m_nPoint; }
    int Value() const { return m_nValue; }
    // Work issued to the worker whose result has not come back yet.
    bool Busy() const { return m_nOutstanding > 0; }
    bool WorkerRunning() const { return m_worker.joinable(); }
    QTimer& BerTimer() { return m_timerBer; }
    QTimer& ApplyTimer() { return m_timerApply; }
    QTimer& LevelTimer() { return m_timerLevel; }
    QWidget* Control(int id) const;

    // Handlers, as the controls call them.
    void OnSet();
    void OnTestMode(int mode);
    void OnPtt();
    void OnClearLog();
    void OnHelp();
    void ToggleTuning();
    void OnSelectItem();
    void SelectPoint(int point);
    void OnItemButton();
    void CommitItem();
    void RevertItem();
    void ScaleValue();
    void ApplyItemValue();
    void StoreFrequency(int box);
    void StepFrequency(int box, int delta);
    void PollBer();
    void PollLevel();

protected:
    // Tab and Shift+Tab follow the dialog's reading order (ReadingOrder).
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    using Continuation = std::function<void()>;
    // Runs work on the worker; the continuation it returns runs on the
    // window thread afterwards (in the order issued).
    void Post(std::function<Continuation()> work);
    // Runs then on the window thread once everything issued before is done.
    void Then(Continuation then);
    void WorkerLoop();
    void StopWorker();
    BaseSock* Link() const;
    RepeaterTest::TrafficSink Traffic();

    // Sends one command line; sent gets the send result (0 when the link
    // check failed).
    void SendTestLine(const std::string& line, std::function<void(int)> sent = {});
    void SendMode(int mode);
    void SendPtt(bool key);
    void SendSave(int number);
    void SendCheck(int channel);
    void SquelchCommand(bool on, int value, int point);
    void RssiCommand(bool on, int value);
    void DeviationCommand(std::uint16_t value, std::uint16_t dcOffset);
    void QueryAlignItem(int code);
    void Pause(int ms);
    void DrainInput();

    void AppendLog(const QString& text);
    void ShowKey(const char* key);
    void ShowChannelInfo(std::optional<std::string_view> reply);
    void ClearBerBoxes();
    void SetPttLook(bool keyed);
    void SetItemButtonLook(bool running);
    void SetIcon(int id, bool active);

    void EnterTuning(Continuation then);
    void FinishEnterTuning();
    void LeaveTuning();
    void SelectItem(int code);
    void StopRunningTests();
    void SetValueRange(int code);
    void ShowValue(std::int64_t value);
    void ShowSaved(std::int64_t value);
    void BrowsingLayout();
    void EditingLayout();
    void ModeLayout();
    void EnableFrequencyRows();
    void ShowFrequencies();
    std::int64_t StoredHz(int box) const;
    bool RefuseFrequency(int box);
    void ValidateFrequency(int box);
    void OnValueTyped();
    void OnValueEditDone();
    void OnSliderMoved(int position);
    std::int64_t CurrentValueOf(int code, int point) const;
    std::int64_t SavedValueOf(int code, int point) const;
    std::int64_t ValueOf(int code, int point, bool saved) const;
    // Enters (true) or leaves the tuning mode's layout and sends mode 0.
    void ShowTuningMode(bool tuning);
    // Sends the squelch points of a row (or the RSSI value) where from and
    // to differ, and copies them into to.
    using SquelchPoints = std::array<std::uint16_t, RepeaterTest::kPoints>;
    void SendSquelchPoints(const SquelchPoints& from, SquelchPoints& to);
    void SendRssi(std::uint16_t from, std::uint16_t& to);
    QLineEdit* FrequencyBox(int box) const;   // 0..7 receive, 8..15 transmit
    void StartClosing();
    void ReadCheckFrequencies();
    void WriteCheckFrequencies();

    void ShowControls(std::initializer_list<int> ids, bool show);
    void EnableControls(std::initializer_list<int> ids, bool enable);

    BaseSock* m_pLink = nullptr;
    RepeaterTest::EXCHANGE_TIMING_DATA m_timing;
    RepeaterTest::ALIGN_VALUES_DATA m_values;
    RepeaterTest::CBerWindow m_ber;
    RepeaterTestRules::BAND_DATA m_band;
    std::array<std::uint32_t, 8> m_aCheckRxHz{};
    std::array<std::uint32_t, 8> m_aCheckTxHz{};
    int m_nMode = 0;
    int m_nItem = 0;
    int m_nPoint = 0;
    int m_nPrevItem = 0;
    int m_nBandwidth = 0;
    int m_nValue = 0;
    int m_nRangeMax = 4095;
    bool m_bPtt = false;
    bool m_bSquelchTest = false;
    bool m_bRssiTest = false;
    bool m_bTuning = false;
    bool m_bEntering = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    bool m_bUpdating = false;
    bool m_bValueRefused = false;
    bool m_bLevelPolling = false;
    bool m_bBerPolling = false;

    QTimer m_timerBer;     // 1
    QTimer m_timerApply;   // 2
    QTimer m_timerLevel;   // 3

    std::thread m_worker;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_bStop = false;
    int m_nOutstanding = 0;

    QPlainTextEdit* m_pLog = nullptr;
    QListWidget* m_pInfo = nullptr;
    QListWidget* m_pItems = nullptr;
    QComboBox* m_pChannel = nullptr;
    CSubTabCtrl* m_pTabs = nullptr;
    QLineEdit* m_pValueEdit = nullptr;
    CSubSpin* m_pValueSpin = nullptr;
    QSlider* m_pSlider = nullptr;
    QProgressBar* m_pLevel = nullptr;
    QLineEdit* m_pDcOffset = nullptr;
    CSubSpin* m_pDcOffsetSpin = nullptr;
    QLineEdit* m_pTarget = nullptr;
    QLineEdit* m_pMeasured = nullptr;
    std::array<QLineEdit*, 16> m_aFrequencyBoxes{};
};
