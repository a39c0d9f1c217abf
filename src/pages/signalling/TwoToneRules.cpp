/*
 * Answers questions about the 2-tone and 5-tone records and normalises typed text, as free
 * functions that change neither the configuration nor any shared state. The in-use tests are the
 * base: counts, free-slot searches and the duplicate check are built on them, so a record that is
 * switched off is passed over. Tone text goes through one decimal reader, then is either held to
 * the tone range or turned into tenths of a hertz for storage. The results for tones and numbers
 * depend on the current Qt locale's decimal separator.
 */
#include "pages/signalling/TwoToneRules.h"

#include "common/FixedText.h"
#include "common/controls/NumberEntry.h"
#include "pages/base/NameChecks.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace TwoToneRules {

namespace {

template <std::size_t N>
std::u16string TextOf(const char16_t (&field)[N])
{
    return fixed_text::Text(field, fixed_text::End::ZeroOrFree);
}

// A decimal text read with either separator; false when it is no number.
bool ReadDecimal(const QString& text, double* value)
{
    const QString sep = QLocale().decimalPoint();
    const std::optional<double> v = NumberText::TypedDecimal(text, sep.isEmpty() ? QChar(u'.') : sep[0], true);
    *value = v.value_or(0);
    return v.has_value();
}

} // namespace

// ---- 2-tone systems ----

bool SystemInUse(const TWO_TONE_SYSTEM_DATA& s)
{
    return s.unusedFlag == 0;
}

int FirstSystemInUse(const CMachineData& md)
{
    return SignallingRefs::FirstTwoToneSystemInUse(md);
}

int DuplicateSystem(const CMachineData& md)
{
    // Systems not in use are filtered out first, so a name left in a switched-off record cannot
    // count as a duplicate.
    const DuplicateNamePair pair = FindDuplicateNames(
        kSystems, [&md](int i) { return SystemInUse(md.m_TwoToneSystems[i]); },
        [&md](int i) { return SystemName(md.m_TwoToneSystems[i]); });
    return pair.later;
}

std::u16string SystemName(const TWO_TONE_SYSTEM_DATA& s)
{
    return TextOf(s.name);
}

// ---- 2-tone contacts ----

bool ContactInUse(const TWO_TONE_CONTACT_DATA& c)
{
    return SignallingRefs::TwoToneContactInUse(c);
}

int ContactCount(const CMachineData& md)
{
    return static_cast<int>(std::count_if(std::begin(md.m_TwoToneContacts), std::end(md.m_TwoToneContacts),
                                          [](const TWO_TONE_CONTACT_DATA& c) { return ContactInUse(c); }));
}

int FirstFreeContactSlot(const CMachineData& md)
{
    for (int s = 0; s < kContacts; ++s)
        if (!ContactInUse(md.m_TwoToneContacts[s]))
            return s;
    return -1;
}

std::u16string ContactName(const TWO_TONE_CONTACT_DATA& c)
{
    return TextOf(c.name);
}

// The checks run in order and the first failure is the answer, so a name that is both a duplicate
// and has a bad digit tail reports Duplicate. For contact 7, "ABCDEFGHIJK25" has the tail "25"; 25
// is above 7, so the answer is DigitTail, while contact 30 may carry the same name.
ContactNameCheck CheckContactName(const std::u16string& name, int contactNumber,
                                  const std::vector<std::u16string>& otherNames)
{
    if (name.empty())
        return ContactNameCheck::Empty;
    if (std::find(otherNames.begin(), otherNames.end(), name) != otherNames.end())
        return ContactNameCheck::Duplicate;
    constexpr std::size_t kTailFrom = 11;  // the 12th character on
    if (name.size() > kTailFrom) {
        const std::u16string tail = name.substr(kTailFrom);
        const bool digits = std::all_of(tail.begin(), tail.end(), [](char16_t ch) { return ch >= u'0' && ch <= u'9'; });
        if (digits) {
            long long value = 0;
            // The cap at 1000000 keeps a long digit tail from overflowing and still leaves it far
            // above any of the 512 contact numbers.
            for (char16_t ch : tail)
                value = std::min<long long>(value * 10 + (ch - u'0'), 1000000);
            if (value > contactNumber)
                return ContactNameCheck::DigitTail;
        }
    }
    return ContactNameCheck::Ok;
}

// Compares in tenths of a hertz: "288.4" gives 2884, below 2885, and comes back as the minimum, as
// does text that is no number. "300" is in range and keeps its form, without gaining a decimal.
QString ClampToneText(const QString& text)
{
    double hz = 0;
    if (!ReadDecimal(text, &hz) || hz * 10 < kToneMin)
        return ToneText(kToneMin);
    // The maximum is a whole number of hertz (31060 / 10 = 3106), so the integer division loses
    // nothing and no separator is needed.
    if (hz * 10 > kToneMax)
        return QString::number(kToneMax / 10);
    return text.trimmed();
}

int ToneTenths(const QString& text)
{
    // Text that is no number gives the lowest tone rather than 0. Digits past the first decimal
    // are cut, not rounded: "1000.19" becomes 10001.
    double hz = 0;
    if (!ReadDecimal(text, &hz))
        return kToneMin;
    // A small allowance keeps 288.5 * 10 from truncating to 2884.
    const double tenths = std::floor(hz * 10 + 1e-6);
    return static_cast<int>(std::clamp(tenths, 0.0, 65535.0));
}

// Builds the text from integers, so no rounding can creep in: 2885 gives "288.5" and 31060 gives
// "3106.0". ToneTenths reads either back to the same number.
QString ToneText(int tenths)
{
    QString text = QString::number(tenths / 10) + QStringLiteral(".") + QString::number(tenths % 10);
    const QString sep = QLocale().decimalPoint();
    if (sep != QStringLiteral("."))
        text.replace(QStringLiteral("."), sep);
    return text;
}

// ---- 2-tone decode table ----

bool DecodeInUse(const TWO_TONE_DECODE_DATA& d)
{
    return d.unusedFlag == 0;
}

std::vector<int> AlertTonesInUse(const ALERT_TONE_DATA& alerts)
{
    std::vector<int> tones;
    // A zero in tone_off marks the tone as in use. The array is 0-based but the answer is 1-based:
    // zeros at indexes 0 and 2 alone give 1 and 3.
    for (int n = 1; n <= 8; ++n)
        if (alerts.tone_off[n - 1] == 0)
            tones.push_back(n);
    return tones;
}

bool AlertOptionEnabled(int alertData, int listData)
{
    return alertData != 0 && listData != kDecodeListNoAlert;
}

int SnapDelay(const QString& text, const QString& offText)
{
    const QString t = text.trimmed();
    if (!offText.isEmpty() && t == offText)
        return 0;
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    if (!ok || v <= 0)
        return kDelayStep;
    // Taken before the rounding below, so a huge number can neither overflow the addition nor the
    // cast to int.
    if (v >= kDelayMax)
        return kDelayMax;
    // Rounds up to a whole step: 120 gives (120 + 49) / 50 = 3 steps, so 150, while 100 stays 100.
    return static_cast<int>((v + kDelayStep - 1) / kDelayStep * kDelayStep);
}

// ---- 5-tone contacts ----

bool FiveToneContactInUse(const FIVE_TONE_CONTACT_DATA& c)
{
    return SignallingRefs::FiveToneContactInUse(c);
}

int FiveToneContactCount(const CMachineData& md)
{
    return static_cast<int>(std::count_if(std::begin(md.m_FiveToneContacts), std::end(md.m_FiveToneContacts),
                                          [](const FIVE_TONE_CONTACT_DATA& c) { return FiveToneContactInUse(c); }));
}

int FirstFreeFiveToneSlot(const CMachineData& md)
{
    for (int s = 0; s < kFiveToneContacts; ++s)
        if (!FiveToneContactInUse(md.m_FiveToneContacts[s]))
            return s;
    return -1;
}

std::string FiveToneCodeText(const QString& text)
{
    std::string code;
    // Characters beyond ASCII are dropped and do not count toward the length limit, so later valid
    // ones still fit.
    for (QChar ch : text.toUpper())
        if (ch.unicode() < 0x80 && code.size() < static_cast<std::size_t>(kFiveToneCodeChars_Max))
            code.push_back(static_cast<char>(ch.unicode()));
    return code;
}

// ---- 5-tone emergency systems ----

std::vector<int> TelegramsInUse(const CMachineData& md)
{
    std::vector<int> telegrams;
    for (int k = 1; k <= kTelegrams; ++k)
        if (md.m_FiveToneTelegrams[k - 1].unusedFlag == 0)
            telegrams.push_back(k);
    return telegrams;
}

} // namespace TwoToneRules
