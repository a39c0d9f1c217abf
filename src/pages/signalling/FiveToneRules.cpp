#include "pages/signalling/FiveToneRules.h"

#include "model/NewRecords.h"

#include "common/controls/NumberEntry.h"

#include <algorithm>
#include <cstring>

namespace FiveToneRules {

namespace {

template <typename R, std::size_t N>
int CountInUse(const R (&records)[N])
{
    int n = 0;
    for (const R& r : records)
        if (r.unusedFlag == 0)
            ++n;
    return n;
}

// Moves a byte naming `from` to `to` (to 0 keeps it).
bool Move(std::uint8_t& field, int from, int to)
{
    if (field != from || to <= 0)
        return false;
    field = static_cast<std::uint8_t>(to);
    return true;
}

bool Zero(std::uint8_t& field, int from)
{
    if (field != from)
        return false;
    field = 0;
    return true;
}

} // namespace

int LowestSystemInUse(const CMachineData& md)
{
    for (int i = 0; i < kSystems; ++i)
        if (md.m_FiveToneSystems[i].unusedFlag == 0)
            return i;
    return -1;
}

int LowestSequenceInUse(const CMachineData& md)
{
    for (int i = 0; i < kSequences; ++i)
        if (md.m_FiveToneEncodeSeqs[i].unusedFlag == 0)
            return i + 1;
    return 0;
}

int LowestTelegramInUse(const CMachineData& md, int except)
{
    for (int i = 0; i < kTelegrams; ++i)
        if (md.m_FiveToneTelegrams[i].unusedFlag == 0 && i + 1 != except)
            return i + 1;
    return 0;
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
    NewFiveToneSequence(s, system < 0 ? 0 : system);
}

void StartTelegram(FIVE_TONE_TELEGRAM_DATA& t, const CMachineData& md)
{
    const int sequence = LowestSequenceInUse(md);
    int dtmfSystem = 1;
    for (int i = 0; i < 8; ++i)
        if (md.m_DtmfSystem[i].unusedFlag == 0) {
            dtmfSystem = i + 1;
            break;
        }
    NewFiveToneTelegram(t, sequence > 0 ? sequence : 1, dtmfSystem);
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

bool ReassignSystemReferences(CMachineData& md, int n)
{
    const int k = LowestSystemInUse(md);
    if (k < 0)
        return false;
    bool changed = false;
    for (FIVE_TONE_DECODE_DEF_DATA& d : md.m_FiveToneDecode)
        if (d.system == n && d.system != k) {
            d.system = static_cast<std::uint8_t>(k);
            changed = true;
        }
    for (FIVE_TONE_ENCODE_SEQ_DATA& s : md.m_FiveToneEncodeSeqs)
        if (s.kind == 0 && s.system == n && s.system != k) {
            s.system = static_cast<std::uint8_t>(k);
            changed = true;
        }
    return changed;
}

bool ReassignSequenceReferences(CMachineData& md, int n)
{
    const int m = LowestSequenceInUse(md);
    bool changed = false;
    for (FIVE_TONE_TELEGRAM_DATA& t : md.m_FiveToneTelegrams) {
        if (t.unusedFlag != 0)
            continue;
        changed |= Move(t.sequence1, n, m);
        changed |= Zero(t.sequence2, n);
        changed |= Zero(t.sequence3, n);
    }
    return changed;
}

TELEGRAM_PASS ReassignTelegramReferences(CMachineData& md, int n)
{
    TELEGRAM_PASS pass;
    if (n < 1 || n > kTelegrams)
        return pass;
    const int lowest = LowestTelegramInUse(md);
    for (PERSONALITY_DATA& p : md.m_Personalities) {
        bool changed = Move(p.pttTelegram, n, lowest);
        changed |= Zero(p.pttSecondTelegram, n);
        for (std::uint8_t& key : p.keyTelegram)
            changed |= Move(key, n, lowest);
        changed |= Zero(p.extraTelegram1, n);
        changed |= Zero(p.extraTelegram2, n);
        pass.personalities |= changed;
    }
    for (EMERGENCY_SYSTEM_DATA& e : md.m_FiveToneEmergency)
        pass.emergency |= Move(e.telegram, n, lowest);
    for (FIVE_TONE_CONTACT_DATA& c : md.m_FiveToneContacts)
        pass.contacts |= Move(c.telegram, n, lowest);
    for (FIVE_TONE_AUTO_ACK_DATA& a : md.m_FiveToneAutoAck)
        pass.autoAcks |= Move(a.telegram, n, lowest);
    const int other = LowestTelegramInUse(md, n);
    pass.keys = KeyUpkeep::MoveKeysOfTarget(md.m_Keys, kTelegramKeyType, n, other > 0 ? other : -1);
    return pass;
}

bool SwitchTelegramOff(CMachineData& md, int n, TELEGRAM_PASS* pass)
{
    if (n < 1 || n > kTelegrams)
        return false;
    FIVE_TONE_TELEGRAM_DATA& t = md.m_FiveToneTelegrams[n - 1];
    if (t.unusedFlag != 0 || LowestTelegramInUse(md, n) == 0)
        return false;
    std::memset(&t, 0xFF, sizeof(t));
    const TELEGRAM_PASS done = ReassignTelegramReferences(md, n);
    if (pass != nullptr)
        *pass = done;
    return true;
}

bool ClearAutoAckReferences(CMachineData& md, int n)
{
    if (n < 1 || n > kAutoAcks)
        return false;
    bool changed = false;
    for (FIVE_TONE_DECODE_DEF_DATA& d : md.m_FiveToneDecode) {
        changed |= Zero(d.autoAck2, n);
        changed |= Zero(d.autoAck1, n);
    }
    return changed;
}

int ChooseSpecialTone(int chosen, int old, int other)
{
    return chosen == other ? old : chosen;
}

QString StatusCodeText(const QString& typed)
{
    QString out;
    for (QChar c : typed.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            out += c;
    return out.left(3);
}

int SnapTimeChoice(const QString& text, const QString& noneText)
{
    if (text == noneText)
        return 0;
    const std::int64_t ms = std::clamp<std::int64_t>(NumberText::LeadingInteger(text), 0, 255 * kTimeChoiceStepMs);
    return std::clamp(static_cast<int>((ms + kTimeChoiceStepMs - 1) / kTimeChoiceStepMs), 1, 255);
}

} // namespace FiveToneRules
