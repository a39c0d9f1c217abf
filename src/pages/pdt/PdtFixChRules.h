#pragma once
// The rules of the two fixed control-channel pages as pure functions:
//  - the 12.5 kHz raster of the PDT fixed table (a channel's frequency from
//    the header's base), the bases as typed, stored and shown (DMR Tier III
//    stores a base 12.5 kHz below the one it shows), the clamp of a typed
//    base and the checks of the channel, value and code cells;
//  - the segment plan of the Tier III enhanced table: the segment a channel
//    lies in, its frequencies there, the channel a new record takes, the
//    step codes and the choices the segment cells offer.
#include "model/RecordsTrunking.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace PdtFixChRules {

constexpr int kRecords = 200;
constexpr int kExtraRecords = 10;
constexpr int kSegments = 20;
constexpr int kHighestChannel = 3360;
constexpr int kHighestValue = 4095;
constexpr std::uint32_t kRasterHz = 12500;
// A segment's last channel on the last row is offered up to this number.
constexpr int kHighestPlanChannel = 1023;

// Channel n on the 12.5 kHz raster above a stored base.
std::uint32_t ChannelHz(std::uint32_t baseHz, int channel);
// A typed base (MHz text) as stored: whole Hz rounded to 10 Hz; Tier III
// keeps a base above 12.5 kHz 12.5 kHz lower.
std::uint32_t StoredBaseHz(const QString& text, bool tierThree);
// The same for a base already rounded to 10 Hz.
std::uint32_t StoredBaseHz(std::uint32_t hz10, bool tierThree);
// A stored base as shown ("%.6f" MHz with the user's separator); Tier III
// shows it 12.5 kHz higher.
QString ShownBaseText(std::uint32_t storedHz, bool tierThree);
// A typed base more than 10 MHz outside the band goes to the band's edge.
double ClampBaseMhz(double mhz, double minMhz, double maxMhz);
// A typed channel number 1..3360, else nothing.
std::optional<int> ChannelNumber(const QString& text);
// The value cell: above 4095 becomes 4095.
QString ValueText(const QString& typed);
// The code cell: 0 or empty keeps the previous code; shown "%03d".
QString CodeText(const QString& typed, const QString& previous);
// A cell's number as stored: the leading decimal number, 0 when none.
int CellNumber(const QString& text);
// A frequency cell (MHz, either separator) as stored: whole Hz.
std::uint32_t CellHz(const QString& text);

// The 16-unit name: shorter names end with 0x0000, the units after it 0xFFFF;
// 16 characters fill the field without an end mark.
QString NameText(const char16_t (&name)[16]);
void SetName(char16_t (&name)[16], const QString& text);

// A row of the lower grid is stored when its record number is 1..10; other
// rows (empty ones) are skipped, and the rows after them are still stored.
bool StoresExtraRow(const QString& recordNumberCell);

// --- segment plan (enhanced table) ---

// The step of a step code in Hz (5 kHz + 1.25 kHz per code).
std::uint32_t StepHz(int code);
// The shown step "%.2f" kHz of a code, and a shown step's code
// (trunc((kHz - 5) / 1.25), kept in 0..16).
QString StepText(int code);
int StepCode(const QString& text);
// The 17 steps offered.
QStringList StepChoices();

struct FREQUENCY_PAIR_DATA
{
    std::uint32_t rx = 0;
    std::uint32_t tx = 0;
};
bool SegmentInUse(const PDT_CHANNEL_SEGMENT_DATA& s);
// Channel n lies between the first and last channel of some segment in use.
bool IsInSegment(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments], int channel);
// Channel n's frequencies in the first segment that holds it; both the band
// minimum (whole Hz) when none does.
FREQUENCY_PAIR_DATA FindSegmentFrequencies(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments], int channel,
                                           double bandMinMhz);
// The last segment's last channel: entry 20's when it is in use, else that of
// the last entry in use followed by an empty one, else 1.
int LastPlanChannel(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments]);
// The channel of a new record: the smallest from 1 up that is not taken and
// lies in a segment; a search past the last plan channel takes that one.
int NewRecordChannel(const PDT_CHANNEL_SEGMENT_DATA (&segments)[kSegments],
                     const std::function<bool(int)>& taken);
// The code of a record on channel n: n, or 999 from 1000 on.
int CodeForChannel(int channel);
// The first-channel choices of a segment row (previous row's last + 1, or 1,
// up to the row's last) and its last-channel choices (the row's first up to
// the next row's first, or 1023 on the last row). 0 for "no such row".
QStringList FirstChannelChoices(int previousLast, int ownLast);
QStringList LastChannelChoices(int ownFirst, int nextFirst);
// After a row's last channel is chosen: the next row's first channel, which
// becomes the next row's own last channel when the two would meet.
int NextFirstAfterLastChosen(int chosenLast, int nextFirst, int nextLast);
// A new segment after a row ending at previousLast (0 on the first row).
PDT_CHANNEL_SEGMENT_DATA NewSegment(int number, int previousLast, double bandMinMhz);

} // namespace PdtFixChRules
