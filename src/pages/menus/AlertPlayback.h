#pragma once
// CAlertPlayback: plays a user-defined alert melody on the interface thread.
// A timer state machine: each step hands the step's samples to the sound
// output (SoundOutput::Current) and waits the step's length on a single-shot
// timer; a pause only waits. Rows 1..14 are read one by one when the
// playback reaches them (through the row reader), then the interval passes
// and the melody repeats, repeat times in all (0: until stopped).
//
// States: idle, playing, stopping. RequestStop ends the current wait at the
// next turn of the event loop (the playback is "stopping" until then and a
// Start is ignored); StopNow ends it at once. The end handler runs when a
// playback ends, never from the destructor: the owner destroys the playback
// before anything the handlers use.
#include <QObject>
#include <QTimer>

#include <functional>

class CAlertPlayback : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRows = 14;

    struct STEP
    {
        int frequencyHz = 0;
        int lengthMs = 0;
    };
    enum class State
    {
        Idle,
        Playing,
        Stopping,
    };
    // What the playback did, in order (for the page's observers and tests).
    enum class EventKind
    {
        Tone,      // a step's tone was handed to the output
        Pause,     // a step of frequency below 1 waits its length
        Interval,  // the interval between two repetitions
    };
    struct EVENT
    {
        EventKind kind = EventKind::Tone;
        int row = 0;          // 1..14; 0 for an interval
        int frequencyHz = 0;
        int lengthMs = 0;     // the wait
    };

    using RowReader = std::function<STEP(int row)>;

    explicit CAlertPlayback(QObject* parent = nullptr);
    ~CAlertPlayback() override;

    void SetRowReader(RowReader reader) { m_Reader = std::move(reader); }
    void SetEndHandler(std::function<void()> handler) { m_OnEnd = std::move(handler); }
    void SetObserver(std::function<void(const EVENT&)> observer) { m_Observer = std::move(observer); }

    // Starts a playback of repeat repetitions (0: until stopped) with
    // intervalSeconds between them. False (nothing starts) unless idle.
    bool Start(int repeat, int intervalSeconds);
    // Playing -> stopping: the current wait ends at once, the playback ends
    // at the next turn of the event loop. Nothing when not playing.
    void RequestStop();
    // Ends a running or stopping playback now (its end handler runs).
    void StopNow();

    State CurrentState() const { return m_State; }
    bool IsIdle() const { return m_State == State::Idle; }
    bool StopPending() const { return m_State == State::Stopping; }
    // The repetitions completed by the running (or last) playback.
    int Repetitions() const { return m_Done; }

private:
    void Next();
    void Wait(int ms);
    void Finish();
    void Note(EventKind kind, int row, int frequencyHz, int lengthMs);

    QTimer m_Timer;
    RowReader m_Reader;
    std::function<void()> m_OnEnd;
    std::function<void(const EVENT&)> m_Observer;
    State m_State = State::Idle;
    int m_Repeat = 0;
    int m_Interval = 0;
    int m_Done = 0;
    int m_Row = 1;
};
