/*
 * Computes start values and small value conversions from the configuration passed in, holding no
 * state of its own. The Start functions look up the lowest records in use and hand them to the New
 * functions, replacing a "none" answer by a usable default. Systems are counted from 0 with -1 for
 * none, sequences and telegrams from 1 with 0 for none, so the fallbacks differ.
 */
#include "pages/signalling/FiveToneRules.h"

#include "model/NewRecords.h"

#include "common/controls/NumberEntry.h"

#include <algorithm>

namespace FiveToneRules {

namespace {

// A record is in use while unusedFlag is 0; one filled with 0xFF is therefore not counted.
template <typename R, std::size_t N>
int CountInUse(const R (&records)[N])
{
    int n = 0;
    for (const R& r : records)
        if (r.unusedFlag == 0)
            ++n;
    return n;
}

} // namespace

int LowestSystemInUse(const CMachineData& md)
{
    return SignallingRefs::LowestFiveToneSystemInUse(md);
}

int LowestSequenceInUse(const CMachineData& md)
{
    return SignallingRefs::LowestFiveToneSequenceInUse(md);
}

int LowestTelegramInUse(const CMachineData& md, int except)
{
    return SignallingRefs::LowestFiveToneTelegramInUse(md, except);
}

int CountSystemsInUse(const CMachineData& md) { return CountInUse(md.m_FiveToneSystems); }
int CountSequencesInUse(const CMachineData& md) { return CountInUse(md.m_FiveToneEncodeSeqs); }
int CountTelegramsInUse(const CMachineData& md) { return CountInUse(md.m_FiveToneTelegrams); }
int CountDefinitionsInUse(const CMachineData& md) { return CountInUse(md.m_FiveToneDecode); }
int CountAutoAcksInUse(const CMachineData& md) { return CountInUse(md.m_FiveToneAutoAck); }

void StartSystem(FIVE_TONE_SYSTEM_DATA& s, int index)
{
    NewFiveToneSystem(s, index);
}

void StartSequence(FIVE_TONE_ENCODE_SEQ_DATA& s, const CMachineData& md)
{
    const int system = LowestSystemInUse(md);
    // -1 must not reach the record, so system 0 stands in when none is in use.
    NewFiveToneSequence(s, system < 0 ? 0 : system);
}

void StartTelegram(FIVE_TONE_TELEGRAM_DATA& t, const CMachineData& md)
{
    const int sequence = LowestSequenceInUse(md);
    const int dtmfSystem = SignallingRefs::FirstDtmfSystemInUse(md);
    NewFiveToneTelegram(t, sequence > 0 ? sequence : 1, dtmfSystem > 0 ? dtmfSystem : 1);
}

void StartDefinition(FIVE_TONE_DECODE_DEF_DATA& d, const CMachineData& md)
{
    const int system = LowestSystemInUse(md);
    NewFiveToneDecode(d, system < 0 ? 0 : system);
}

void StartStatus(FIVE_TONE_STATUS_DATA& s, int index)
{
    NewFiveToneStatus(s, index);
}

void StartAutoAck(FIVE_TONE_AUTO_ACK_DATA& a, const CMachineData& md)
{
    const int telegram = LowestTelegramInUse(md);
    NewFiveToneAutoAck(a, telegram > 0 ? telegram : 1);
}

int ChooseSpecialTone(int chosen, int old, int other)
{
    // With old 14 and other 15, choosing 15 gives 14 back, while choosing 13 is accepted.
    return chosen == other ? old : chosen;
}

QString StatusCodeText(const QString& typed)
{
    QString out;
    for (QChar c : typed.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            out += c;
    // The cut comes after the filter, so dropped characters take no place: "1g2b4" gives "12B".
    return out.left(3);
}

int SnapTimeChoice(const QString& text, const QString& noneText)
{
    if (text == noneText)
        return 0;
    // Limiting to 2550 first keeps the rounding below from overflowing on a huge number.
    const std::int64_t ms = std::clamp<std::int64_t>(NumberText::LeadingInteger(text), 0, 255 * kTimeChoiceStepMs);
    // Rounds up: 25 gives (25 + 9) / 10 = 3, which is 30 ms. 0 would give 0, the value for none,
    // so it is raised to 1.
    return std::clamp(static_cast<int>((ms + kTimeChoiceStepMs - 1) / kTimeChoiceStepMs), 1, 255);
}

} // namespace FiveToneRules
