/*
 * Converts alert melodies between the tone record and values in Hz and ms, and cleans up the texts
 * typed into the melody's cells. An alert is one column k of tone_steps, with its repeat count,
 * interval and steps in separate rows, and tone_off[k] tells whether it is in use. Frequencies and
 * lengths are stored in tens, so the text functions round down to a multiple of ten before a value
 * gets there.
 */
#include "pages/menus/UserAlertRules.h"

#include <algorithm>

namespace UserAlert {

MELODY DefaultMelody()
{
    MELODY m;
    m.repeat = 1;
    m.interval = 3;
    for (int s = 0; s < 5; ++s) {
        // Even steps sound and odd steps are silent: 2100, 0, 2100, 0, 2100 Hz at 100 ms each.
        // Steps past the fifth keep what MELODY starts with.
        m.frequencyHz[static_cast<std::size_t>(s)] = s % 2 == 0 ? 2100 : 0;
        m.lengthMs[static_cast<std::size_t>(s)] = 100;
    }
    return m;
}

bool InUse(const ALERT_TONE_DATA& data, int k)
{
    // The range check comes first, so an index outside the table counts as not in use and is never
    // read.
    return k >= 0 && k < kAlerts && data.tone_off[k] == 0;
}

int InUseCount(const ALERT_TONE_DATA& data)
{
    int n = 0;
    for (int k = 0; k < kAlerts; ++k)
        n += InUse(data, k) ? 1 : 0;
    return n;
}

// Here k must already be a valid alert index. tone_off is not consulted, so for an alert out of
// use the 0xFF fill is converted like real values; InUse tells the two apart.
MELODY ReadMelody(const ALERT_TONE_DATA& data, int k)
{
    MELODY m;
    m.repeat = data.tone_steps[kRepeatRow][k];
    m.interval = data.tone_steps[kIntervalRow][k];
    for (int s = 0; s < kSteps; ++s) {
        m.frequencyHz[static_cast<std::size_t>(s)] = data.tone_steps[kFrequencyRow + s][k] * 10;
        m.lengthMs[static_cast<std::size_t>(s)] = data.tone_steps[kLengthRow + s][k] * 10;
    }
    return m;
}

namespace {
std::uint8_t Byte(int v)
{
    // Clamped before the cast, which alone would wrap 256 round to 0.
    return static_cast<std::uint8_t>(std::clamp(v, 0, kMaxCount));
}
} // namespace

void WriteMelody(ALERT_TONE_DATA& data, int k, const MELODY& melody)
{
    // Writing a melody also puts the alert in use.
    data.tone_off[k] = 0;
    data.tone_steps[kRepeatRow][k] = Byte(melody.repeat);
    data.tone_steps[kIntervalRow][k] = Byte(melody.interval);
    for (int s = 0; s < kSteps; ++s) {
        // The division drops the last digit: 2105 Hz is stored as 210 and read back as 2100.
        data.tone_steps[kFrequencyRow + s][k] = Byte(melody.frequencyHz[static_cast<std::size_t>(s)] / 10);
        data.tone_steps[kLengthRow + s][k] = Byte(melody.lengthMs[static_cast<std::size_t>(s)] / 10);
    }
}

void TakeOutOfUse(ALERT_TONE_DATA& data, int k)
{
    data.tone_off[k] = 1;
    for (auto& row : data.tone_steps)
        row[k] = 0xFF;
}

int CellNumber(std::u16string_view text)
{
    // Nine digits fit an int, while ten could overflow it. Text that is too long or holds another
    // character gives 0, the same as a typed 0.
    if (text.empty() || text.size() > 9)
        return 0;
    int v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        v = v * 10 + (c - u'0');
    }
    return v;
}

namespace {
std::u16string NumberText(int v)
{
    std::u16string t;
    const std::string s = std::to_string(v);
    t.assign(s.begin(), s.end());
    return t;
}
} // namespace

std::u16string FrequencyCellText(std::u16string_view typed)
{
    const int v = CellNumber(typed);
    // Anything below 400, unreadable text included, becomes 0, the silent step: 399 gives 0, 405
    // gives 400 and 2600 gives 2500.
    if (v < 400)
        return u"0";
    if (v > 2500)
        return u"2500";
    return NumberText(v / 10 * 10);
}

std::u16string LengthCellText(std::u16string_view typed)
{
    const int v = CellNumber(typed);
    if (v > 2500)
        return u"2500";
    // There is no lower limit as there is for frequencies, but rounding turns 7 into 0; 1234
    // becomes 1230.
    return NumberText(v / 10 * 10);
}

std::pair<int, bool> EditedRow(const std::array<std::u16string, kSteps>& lengthTexts, int clickedRow)
{
    // The edit goes to the first row with length 0 at or above the clicked one, so no gap is left
    // before it. With lengths 100, 0, 0 a click on row 3 gives row 2 and true. With no such row
    // the clicked row comes back unchanged with false.
    for (int r = 1; r <= std::min(clickedRow, kSteps); ++r) {
        if (lengthTexts[static_cast<std::size_t>(r - 1)] == u"0")
            return {r, true};
    }
    return {clickedRow, false};
}

std::optional<int> RepeatFromText(std::u16string_view text, std::u16string_view endlessText)
{
    if (text == endlessText)
        return 0;
    bool digits = !text.empty();
    for (char16_t c : text)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return 0;
    // Checked before the conversion, because CellNumber answers 0 for more than nine digits and 0
    // means endless here. Leading zeros count too, so 0005 is refused.
    if (text.size() > 3)
        return std::nullopt;
    const int v = CellNumber(text);
    if (v > kMaxCount)
        return std::nullopt;
    return v;
}

} // namespace UserAlert
