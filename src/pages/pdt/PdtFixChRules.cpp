/*
 * Converts between grid cell text and stored record fields, and works out channel frequencies
 * either from a base frequency or from a plan of channel segments. The functions keep no state: a
 * result depends on the arguments alone, and the segment functions get the whole plan passed in.
 * Frequencies are computed in 64 bits and cut to the 32-bit field by ToField. A segment counts
 * when SegmentInUse accepts its entry number, and the lookups and the choice of a new record's
 * channel build on that test.
 */
#include "pages/pdt/PdtFixChRules.h"

#include "common/FixedText.h"
#include "common/controls/NumberEntry.h"
#include "pages/base/PageHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace PdtFixChRules {

namespace {
constexpr std::int64_t kTopHz = 0xFFFFFFFFLL;

// A negative result becomes 0 and one above 4294967295 becomes that limit, instead of wrapping
// round.
std::uint32_t ToField(std::int64_t hz) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(hz, 0, kTopHz)); }
} // namespace

std::uint32_t ChannelHz(std::uint32_t baseHz, int channel)
{
    return ToField(static_cast<std::int64_t>(baseHz) + static_cast<std::int64_t>(channel) * kRasterHz);
}

std::uint32_t StoredBaseHz(const QString& text, bool tierThree)
{
    return StoredBaseHz(PageHelpers::MhzTextToHz10(text), tierThree);
}

std::uint32_t StoredBaseHz(std::uint32_t hz10, bool tierThree)
{
    // For Tier III the stored base lies one raster below the shown one, so the shown base is what
    // ChannelHz gives for channel 1. A value not above the raster is stored unchanged, as the
    // unsigned subtraction would otherwise reach 0 or wrap.
    return tierThree && hz10 > kRasterHz ? hz10 - kRasterHz : hz10;
}

QString ShownBaseText(std::uint32_t storedHz, bool tierThree)
{
    const std::int64_t hz = static_cast<std::int64_t>(storedHz) + (tierThree ? kRasterHz : 0);
    return PageHelpers::FormatMHz(static_cast<double>(hz) / 1000000.0);
}

// Values up to 10 MHz outside the band stay as typed: with a band of 350 to 400, 405 is kept, 411
// becomes 400 and 339 becomes 350.
double ClampBaseMhz(double mhz, double minMhz, double maxMhz)
{
    if (mhz > maxMhz + 10.0)
        return maxMhz;
    if (mhz < minMhz - 10.0)
        return minMhz;
    return mhz;
}

std::optional<int> ChannelNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > kHighestChannel)
        return std::nullopt;
    return n;
}

// Just the upper limit is applied; text that is not a number comes back trimmed.
QString ValueText(const QString& typed)
{
    const QString t = typed.trimmed();
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    if (ok && v > kHighestValue)
        return QString::number(kHighestValue);
    return t;
}

// Typing 7 gives 007. A 0 or an empty entry keeps the previous code, so 0 over 12 gives 012, and
// an empty cell stays empty.
QString CodeText(const QString& typed, const QString& previous)
{
    const int v = CellNumber(typed);
    if (v == 0)
        return previous.trimmed().isEmpty() ? QString() : QString::asprintf("%03d", CellNumber(previous));
    return QString::asprintf("%03d", v);
}

int CellNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // Nine digits at most, so toInt cannot overflow. Reading stops at the first other character:
    // 12a gives 12, and -5 gives 0.
    while (n < t.size() && n < 9 && t[n].isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toInt();
}

std::uint32_t CellHz(const QString& text)
{
    return ToField(NumberText::ScaleToUnits(NumberText::LeadingDecimal(text), 1000000));
}

QString NameText(const char16_t (&name)[16])
{
    // The length is passed because a name of 16 characters fills the field and leaves no room for
    // an end mark.
    return QStringView(fixed_text::View(name, 16, fixed_text::End::ZeroOrFree)).toString();
}

void SetName(char16_t (&name)[16], const QString& text)
{
    fixed_text::Write(name, text.toStdU16String(), fixed_text::Pad::MarkThenFree, 16);
}

bool StoresExtraRow(const QString& recordNumberCell)
{
    const int k = CellNumber(recordNumberCell);
    return k >= 1 && k <= kExtraRecords;
}

// --- segment plan ---

std::uint32_t StepHz(int code) { return 5000u + 1250u * static_cast<std::uint32_t>(std::clamp(code, 0, 255)); }

QString StepText(int code) { return QString::asprintf("%.2f", 5.0 + 1.25 * code); }

int StepCode(const QString& text)
{
    // Rounds down to a step of the list: 12.5 gives code 6, and so does 13 (6.4 cut to 6). Entries
    // below 5 or above 25 kHz end at codes 0 and 16.
    const double khz = NumberText::LeadingDecimal(text);
    // Quarter steps are exact in binary, so the cut is the intended one.
    return static_cast<int>(std::trunc(std::clamp((khz - 5.0) / 1.25, 0.0, 16.0)));
}

QStringList StepChoices()
{
    QStringList steps;
    for (int c = 0; c <= 16; ++c)
        steps << StepText(c);
    return steps;
}

bool SegmentInUse(const PDT_CHANNEL_SEGMENT_DATA& s) { return s.entry_number >= 1 && s.entry_number <= kSegments; }

bool IsInSegment(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments], int channel)
{
    return std::any_of(std::begin(segments), std::end(segments), [channel](const PDT_CHANNEL_SEGMENT_DATA& s) {
        return SegmentInUse(s) && s.first_channel <= channel && channel <= s.last_channel;
    });
}

FREQUENCY_PAIR_DATA FindSegmentFrequencies(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments], int channel,
                                           double bandMinMhz)
{
    for (const PDT_CHANNEL_SEGMENT_DATA& s : segments) {
        if (!SegmentInUse(s) || channel < s.first_channel || channel > s.last_channel)
            continue;
        // With first channel 101, receive 351000000 and step code 6 (12500 Hz), channel 103 is two
        // steps up: 351025000. Where segments overlap, the first in the table wins.
        const std::int64_t steps = channel - s.first_channel;
        return {ToField(s.rx_frequency + steps * StepHz(s.rx_step_code)),
                ToField(s.tx_frequency + steps * StepHz(s.tx_step_code))};
    }
    // A channel outside the plan gets the band minimum for both directions.
    const std::uint32_t minimum = ToField(NumberText::ScaleToUnits(bandMinMhz, 1000000));
    return {minimum, minimum};
}

int LastPlanChannel(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments])
{
    if (SegmentInUse(segments[kSegments - 1]))
        return segments[kSegments - 1].last_channel;
    // The final segment is unused here, so going down, the first used segment met is the highest
    // one in use.
    for (int s = kSegments - 2; s >= 0; --s)
        if (SegmentInUse(segments[s]) && !SegmentInUse(segments[s + 1]))
            return segments[s].last_channel;
    return 1;
}

// Gives the lowest channel that is free and inside a segment: with one segment 1..5 and channels 1
// and 2 taken, 3. When none is left the plan's last channel comes back, even if taken, which also
// ends the loop.
int NewRecordChannel(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments], const std::function<bool(int)>& taken)
{
    const int last = LastPlanChannel(segments);
    for (int n = 1;; ++n) {
        if (n > last)
            return last;
        if (!taken(n) && IsInSegment(segments, n))
            return n;
    }
}

int CodeForChannel(int channel) { return channel >= 1000 ? 999 : channel; }

namespace {
QStringList Numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}
} // namespace

QStringList FirstChannelChoices(int previousLast, int ownLast) { return Numbers(previousLast + 1, ownLast); }

QStringList LastChannelChoices(int ownFirst, int nextFirst)
{
    // A nextFirst of 0 or less means no following segment limits the choice. The next segment's
    // first channel is itself offered; NextFirstAfterLastChosen handles that pick.
    return Numbers(ownFirst, nextFirst > 0 ? nextFirst : kHighestPlanChannel);
}

int NextFirstAfterLastChosen(int chosenLast, int nextFirst, int nextLast)
{
    // If the next segment is 11..20 and 11 is chosen as the last channel here, the next one
    // shrinks to start at 20; choosing 10 leaves its start at 11.
    return chosenLast == nextFirst ? nextLast : nextFirst;
}

// Starts with two channels right after the previous segment: a previousLast of 20 gives 21..22.
// Step code 4 is 10 kHz by StepHz, and bytes not set below stay 0xFF.
PDT_CHANNEL_SEGMENT_DATA NewSegment(int number, int previousLast, double bandMinMhz)
{
    PDT_CHANNEL_SEGMENT_DATA s;
    std::memset(&s, 0xFF, sizeof s);
    const std::uint32_t base = PageHelpers::MhzToHz10(bandMinMhz);
    s.entry_number = static_cast<std::uint8_t>(number);
    s.first_channel = static_cast<std::uint16_t>(previousLast + 1);
    s.last_channel = static_cast<std::uint16_t>(previousLast + 2);
    s.rx_frequency = ToField(static_cast<std::int64_t>(base) + 10012500);
    s.tx_frequency = ToField(static_cast<std::int64_t>(base) + kRasterHz);
    s.rx_step_code = 4;
    s.tx_step_code = 4;
    s.flag = 1;
    return s;
}

} // namespace PdtFixChRules
