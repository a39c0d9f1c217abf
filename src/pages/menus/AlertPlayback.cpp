/*
 * Plays a melody as a chain of timer steps: each step plays or pauses one row, then arms the
 * single-shot timer that brings the next. Nothing blocks, so stop requests are handled between
 * steps. Every ending but destruction goes through one finishing routine, which returns the state
 * to idle and calls the end handler.
 */
#include "pages/menus/AlertPlayback.h"

#include "common/ToneSamples.h"
#include "platform/SoundOutput.h"

#include <algorithm>

CAlertPlayback::CAlertPlayback(QObject* parent) : QObject(parent)
{
    m_Timer.setSingleShot(true);
    m_Timer.setTimerType(Qt::PreciseTimer);
    connect(&m_Timer, &QTimer::timeout, this, [this] { Next(); });
}

CAlertPlayback::~CAlertPlayback()
{
    m_Timer.stop();
    m_OnEnd = nullptr;
    m_Observer = nullptr;
    if (m_State != State::Idle)
        SoundOutput::Current().Stop();
    m_State = State::Idle;
}

bool CAlertPlayback::Start(int repeat, int intervalSeconds)
{
    if (m_State != State::Idle)
        return false;
    m_State = State::Playing;
    m_Repeat = std::max(repeat, 0);
    m_Interval = std::max(intervalSeconds, 0);
    m_Done = 0;
    m_Row = 1;
    // Row 1 is read and started before Start returns, so the reader and observer must be set by
    // then.
    Next();
    return true;
}

void CAlertPlayback::RequestStop()
{
    if (m_State != State::Playing)
        return;
    m_State = State::Stopping;
    SoundOutput::Current().Stop();
    // The wait ends now; the playback sees the request on its next step.
    m_Timer.start(0);
}

void CAlertPlayback::StopNow()
{
    if (m_State == State::Idle)
        return;
    SoundOutput::Current().Stop();
    Finish();
}

void CAlertPlayback::Note(EventKind kind, int row, int frequencyHz, int lengthMs)
{
    if (m_Observer)
        m_Observer(EVENT{kind, row, frequencyHz, lengthMs});
}

void CAlertPlayback::Wait(int ms)
{
    m_Timer.start(std::max(ms, 0));
}

void CAlertPlayback::Next()
{
    if (m_State != State::Playing) {
        Finish();
        return;
    }
    // Row 15 means a repetition is complete. With a repeat of 2 the order is rows 1 to 14,
    // interval, rows 1 to 14, end: no interval follows the last.
    if (m_Row > kRows) {
        ++m_Done;
        if (m_Repeat != 0 && m_Done >= m_Repeat) {
            Finish();
            return;
        }
        m_Row = 1;
        Note(EventKind::Interval, 0, 0, m_Interval * 1000);
        Wait(m_Interval * 1000);
        return;
    }
    const int row = m_Row++;
    // Without a reader, each row is a pause of length 0.
    const STEP step = m_Reader ? m_Reader(row) : STEP{};
    const int length = std::max(step.lengthMs, 0);
    if (step.frequencyHz < 1) {
        Note(EventKind::Pause, row, step.frequencyHz, length);
    } else {
        const std::vector<std::int16_t> samples = ToneSamples::Generate(step.frequencyHz, length);
        if (!samples.empty())
            SoundOutput::Current().Play(samples, ToneSamples::kSampleRate);
        Note(EventKind::Tone, row, step.frequencyHz, length);
    }
    Wait(length);
}

void CAlertPlayback::Finish()
{
    m_Timer.stop();
    if (m_State == State::Idle)
        return;
    // Idle is set before the handler runs, so the handler can call Start again.
    m_State = State::Idle;
    if (m_OnEnd)
        m_OnEnd();
}
