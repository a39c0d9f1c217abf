#include "pages/signalling/DtmfRules.h"

#include "common/FixedText.h"
#include "model/NewRecords.h"

#include <algorithm>
#include <cstring>

namespace DtmfRules {

int PutDigitText(char* field, std::size_t size, const QString& text, int maxDigits)
{
    if (field == nullptr || size == 0)
        return 0;
    const std::u16string allowed(kCodeCharacters);
    const std::size_t limit = std::min<std::size_t>(size - 1, static_cast<std::size_t>(std::max(0, maxDigits)));
    std::size_t n = 0;
    for (QChar ch : text) {
        if (n >= limit)
            break;
        if (allowed.find(ch.unicode()) == std::u16string::npos)
            continue;
        field[n++] = static_cast<char>(ch.unicode());
    }
    field[n] = 0;  // the bytes after the end mark keep what they held
    return static_cast<int>(n);
}

// ---- Systems ----

void StartSystem(DTMF_SYSTEM_DATA& s, int index)
{
    CMachineData::NewDtmfSystem(s, index);
}

void StampSystem(DTMF_SYSTEM_DATA& s, int index)
{
    std::fill(std::begin(s.reservedDigits), std::end(s.reservedDigits), std::uint8_t{0xFF});
    s.number = static_cast<std::uint8_t>(index + 1);
    s.unusedFlag = 0;
}

namespace {

// A code's length counted from the code its box shows whole, as a store of
// the box writes it; a code the box cannot show whole keeps its length.
void RecountCode(const char (&code)[17], std::uint8_t& length)
{
    const QString text = DigitText(code);
    if (ShownDigitText(code, kSystemCodeDigits) == text && length != text.size())
        length = static_cast<std::uint8_t>(text.size());
}

} // namespace

void RecountSystemCodes(DTMF_SYSTEM_DATA& s)
{
    RecountCode(s.pttIdCode1, s.pttIdCode1Length);
    RecountCode(s.pttIdCode2, s.pttIdCode2Length);
}

int FirstSystemInUse(const CMachineData& md)
{
    return SignallingRefs::FirstDtmfSystemInUse(md);
}

bool PttCodeState(int position, PTT_CODE_STATE* state)
{
    if (state == nullptr || position < 0 || position > 3)
        return false;
    state->code1 = position == 1 || position == 3;
    state->code2 = position == 2 || position == 3;
    return true;
}

std::vector<DIGIT_ITEM> DigitChoiceItems(const QString& noneText)
{
    return {{noneText, 0xFF},         {QStringLiteral("A"), 10}, {QStringLiteral("B"), 11},
            {QStringLiteral("C"), 12}, {QStringLiteral("D"), 13}, {QStringLiteral("*"), 0xA0},
            {QStringLiteral("#"), 0xA1}};
}

// ---- Call entries ----

void StartCall(DTMF_CALL_DATA& c, int index, const CMachineData& md)
{
    const int first = FirstSystemInUse(md);
    NewDtmfCall(c, index, static_cast<std::uint8_t>(first == 0 ? 1 : first));
    // The page names a new entry "Call List" and its number, without a blank.
    fixed_text::Write(c.name, u"Call List" + QString::number(index + 1).toStdU16String(), fixed_text::Pad::MarkThenFree,
                      16);
}

void StampCall(DTMF_CALL_DATA& c, int index)
{
    c.number = static_cast<std::uint16_t>(index + 1);
    c.unusedFlag = 0;
}

// ---- Decode entries ----

void StartDecode(DTMF_DECODE_DATA& d)
{
    NewDtmfDecode(d);
}

QString TimeText(int units, const QString& offText)
{
    return units <= 0 ? offText : QString::number(units * kTimeStep);
}

int TimeUnits(const QString& text, const QString& offText)
{
    const QString t = text.trimmed();
    if (t == offText)
        return 0;
    // The list entry the text stands for: an entry as it is, else the first
    // entry above the text's leading number (the last one beyond it).
    int ms = 0;
    int i = 0;
    while (i < t.size() && t[i].isDigit() && ms <= kTimeMax) {
        ms = ms * 10 + t[i].digitValue();
        ++i;
    }
    if (ms >= kTimeMax)
        return kTimeMax / kTimeStep;
    return ms % kTimeStep == 0 && ms > 0 ? ms / kTimeStep : ms / kTimeStep + 1;
}

void ApplyKindRule(DECODE_CONTROLS& c)
{
    if (c.kindPosition == 3 || c.kindPosition == 4) {
        c.alertEnabled = false;
        c.flag1Enabled = false;
        c.flag2Enabled = false;
        c.alertPosition = 0;
        c.flag1 = false;
        c.flag2 = false;
        return;
    }
    c.alertEnabled = true;
    c.flag1Enabled = true;
    ApplyAlertRule(c);
}

void ApplyAlertRule(DECODE_CONTROLS& c)
{
    c.flag2Enabled = c.alertPosition > 0 && (c.kindPosition == 0 || c.kindPosition == 2);
    if (!c.flag2Enabled)
        c.flag2 = false;
}

void ApplyCallRule(DECODE_CONTROLS& c)
{
    c.callTimeEnabled = c.callPosition > 0;
    if (!c.callTimeEnabled)
        c.flag3 = false;
}

std::vector<int> OfferedDecodeKinds(int items)
{
    std::vector<int> kinds;
    for (int position = 0; position < items; ++position)
        if (position != 0 && position != 4 && position != 6 && position != 7)
            kinds.push_back(position);
    return kinds;
}

bool RepairDecode(const CMachineData& md, const std::vector<int>& offeredKinds, DTMF_DECODE_DATA& d)
{
    if (!DecodeInUse(d))
        return false;
    const DTMF_DECODE_DATA before = d;
    // The code as its box shows it, and its length counted from it.
    const QString code = ShownDigitText(d.code, kCallCodeDigits);
    if (DigitText(d.code) != code || d.codeLength != code.size())
        d.codeLength = static_cast<std::uint8_t>(PutDigitText(d.code, code, kCallCodeDigits));
    // A kind or alert the lists do not offer shows their first entry and is
    // written as its data.
    const auto kind = std::find(offeredKinds.begin(), offeredKinds.end(), static_cast<int>(d.choice1));
    if (!offeredKinds.empty() && kind == offeredKinds.end())
        d.choice1 = static_cast<std::uint8_t>(offeredKinds.front());
    if (d.alertTone != 0 && d.alertTone != 1)
        d.alertTone = 0;
    DECODE_CONTROLS c;
    c.kindPosition = offeredKinds.empty() ? -1
                     : kind == offeredKinds.end() ? 0
                                                  : static_cast<int>(kind - offeredKinds.begin());
    c.alertPosition = d.alertTone;
    const bool callInUse = d.callEntry >= 1 && d.callEntry <= kCalls && CallInUse(md.m_DtmfCallList[d.callEntry - 1]);
    c.callPosition = callInUse ? 1 : 0;
    c.flag1 = d.flag1 != 0;
    c.flag2 = d.flag2 != 0;
    c.flag3 = d.flag3 != 0;
    ApplyKindRule(c);
    ApplyCallRule(c);
    if (!c.alertEnabled)
        d.alertTone = 0;
    if (!c.flag1 && d.flag1 != 0)
        d.flag1 = 0;
    if (!c.flag2 && d.flag2 != 0)
        d.flag2 = 0;
    if (!c.flag3 && d.flag3 != 0)
        d.flag3 = 0;
    if (!callInUse)
        d.callEntry = 0;
    return std::memcmp(&before, &d, sizeof d) != 0;
}

} // namespace DtmfRules
