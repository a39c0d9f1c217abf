#pragma once
// Channel table operations shared by the analog and digital channel pages and
// the channel editors: slot allocation, new-channel values, default names,
// deletion with renumbering, paste copies and resequencing. Plain C++ over
// CMachineData (no widgets), so the list pages and the tests share one
// implementation.
//
// Numbering: channel n (1..1024) lives in slot n - 1 of m_Channels; its kind
// is m_ChannelKinds[n - 1] (0 free, 1 analog, 2 digital). A record belongs to
// the analog list when its mode is 1 and its number is 1..1024, to the digital
// list when its mode is 0 and its number is 1..1024. numberInKind is the
// channel's 1-based row on its kind's list page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/MachineData.h"

// The row of the analog channel list being edited (1-based) and the slot
// index (number - 1) of that row's channel; shared by the analog list page
// and the analog and railway channel editors.
extern int g_nCurAnalogChannel;
extern int g_nCurAnalogChannelSlot;
// The same for the digital list page and the digital channel editor.
extern int g_nCurDigitalChannel;
extern int g_nCurDigitalChannelSlot;

namespace ChannelTable {

// Text ids of the table's refusals.
constexpr int kTableFullTextId = 4872;        // the channel table is full
constexpr int kNumberOutOfRangeTextId = 4873; // channel number outside 1..1024

// Frequency step between consecutive new channels, MHz.
constexpr double kNewChannelStepMHz = 0.025;

// The default name prefixes ("AChannel %d", "DChannel %d") and their length.
inline constexpr char16_t kAnalogNamePrefix[] = u"AChannel ";
inline constexpr char16_t kDigitalNamePrefix[] = u"DChannel ";
constexpr int kDefaultNamePrefixLength = 9;

enum class Kind : std::uint8_t { Free = 0, Analog = 1, Digital = 2 };

inline bool IsChannelNumber(int n) { return n >= 1 && n <= kChannelCapacity; }

// Record membership of the two list pages.
bool IsAnalogRecord(const CHANNEL_DATA& ch);
bool IsDigitalRecord(const CHANNEL_DATA& ch);
bool IsRecordOfKind(const CHANNEL_DATA& ch, Kind kind);

// Counts of the table: used slots (non-zero kinds) and the records of a kind.
int UsedSlotCount(const CMachineData& md);
int CountRecords(const CMachineData& md, Kind kind);
// Recounts the running counter of the kind (g_nAnalogChannelCount or
// g_nDigitalChannelCount) from the records and returns it.
int RecountKind(const CMachineData& md, Kind kind);
int& KindCounter(Kind kind);

// The lowest free slot (kind 0), or -1 when every slot is used.
int LowestFreeSlot(const CMachineData& md);
// True when another channel may be added: the used slots are below
// g_nChannelCapacity and a free slot exists.
bool HasRoomForOne(const CMachineData& md);

// Takes the lowest free slot for a channel of the kind: marks its kind and
// fills the record with 0xFF. Returns the channel number, or 0 when the table
// is full (used slots at g_nChannelCapacity or no free slot).
int AllocateSlot(CMachineData& md, Kind kind);
// Gives a slot back: the record and its railway record 0xFF, kind 0. Used to
// undo an allocation that could not be completed; the counters are untouched.
void ReleaseSlot(CMachineData& md, int number);

// Default name numbers. k is in use when some record of the kind has a name
// longer than the prefix, starting with the prefix and continuing with a
// decimal number (digits only, to the end of the name) equal to k.
bool IsNameNumberUsed(const CMachineData& md, Kind kind, int k, int prefixLength = kDefaultNamePrefixLength);
// The first k = 1, 2, ... not in use, tried up to the number of slots of the
// kind (the kind entries of m_ChannelKinds, the new slot included).
int NextNameNumber(const CMachineData& md, Kind kind, int prefixLength = kDefaultNamePrefixLength);
std::u16string DefaultName(Kind kind, int k);

// A record's name as text (ends at 0x0000 or 0xFFFF, at most 16 units), and
// the writing of a name (cut to 16 units, an end mark, 0xFFFF behind it; an
// unchanged name keeps its field).
std::u16string RecordName(const CHANNEL_DATA& ch);
void SetRecordName(CHANNEL_DATA& ch, std::u16string_view name);
// Tone fields (6-byte narrow texts).
std::string ToneText(const char (&tone)[6]);
void SetToneText(char (&tone)[6], std::string_view text);

// The channel (number 1..1024, analog or digital) other than exceptNumber whose
// name equals name; 0 when none.
int FindChannelByName(const CMachineData& md, std::u16string_view name, int exceptNumber);

// Frequencies compared to the Hz (MHz x 1 000 000, truncated).
std::int64_t FrequencyHz(double mhz);
bool SameFrequencyToHz(double a, double b);
// Clamps a frequency to g_dRadioMinRxFreq..g_dRadioMaxRxFreq.
double ClampToBand(double mhz);
// A typed frequency as the channel record keeps it: within the band and
// rounded to the 10 Hz the record holds, so the list shows what is saved.
double KeptFrequency(double mhz);

// The frequencies of a new channel numbered n. With no previous row (the
// first channel of its list, or model QV435 for analog channels) both are
// g_dRadioMinRxFreq + 0.025 x (n - 1). Otherwise each follows the previous
// row's by 0.025 MHz, and one that then exceeds g_dRadioMaxRxFreq is replaced
// by the first formula.
struct FrequencyPair { double rx = 0; double tx = 0; };
FrequencyPair NewChannelFrequencies(int n, std::optional<FrequencyPair> previousRow);

// New analog channel n (slot already marked analog): every field as a channel
// added on the analog list page receives it. countBefore is the analog count
// before the add; railwayFlag asks for a railway channel (used on QV435 only).
// previousRow: the last row's frequencies, or none for the first analog
// channel (ignored on QV435).
void InitNewAnalogChannel(CMachineData& md, int n, int countBefore, bool railwayFlag,
                          std::optional<FrequencyPair> previousRow);
// The railway record a new railway channel n receives.
void InitNewTrainChannel(CMachineData& md, int n);

// New digital channel n (slot already marked digital).
void InitNewDigitalChannel(CMachineData& md, int n, int countBefore, std::optional<FrequencyPair> previousRow);
// New channel n of the kind (analog or digital; slot already marked): one of
// the two above.
void InitNewChannel(CMachineData& md, Kind kind, int n, int countBefore, std::optional<FrequencyPair> previousRow,
                    bool railwayFlag = true);

// The frequencies of the channel on the last row of a kind's list (the record
// whose numberInKind equals the kind's record count), or none when the kind
// has no record.
std::optional<FrequencyPair> LastRowFrequencies(const CMachineData& md, Kind kind);

// Outcome of an add or paste.
struct AddResult
{
    int messageTextId = 0;          // 0, or the refusal's text id (4872, 4873)
    std::vector<int> numbers;       // channel numbers created, in order
    bool ok() const { return messageTextId == 0; }
};

// Adds one channel of the kind: allocates the lowest free slot, fills it as a
// new channel following the list's last row, increments the kind's counter.
// Refused (4872, nothing changes) when the used slots have reached
// g_nChannelCapacity.
AddResult AddChannel(CMachineData& md, Kind kind, bool railwayFlag = true);

// Pastes copies of the channels sourceNumbers (in order) as new channels of
// the kind, after the rows listed now (numberInKind = rowsBefore + 1 + i).
// Refused with 4872 and nothing pasted when the count of analog and digital
// channels plus the copies exceeds the capacity; with 4873 when a source is
// not a channel of the kind. Slots are allocated and filled one by one and
// every slot taken is released again on any failure.
AddResult PasteChannels(CMachineData& md, Kind kind, const std::vector<int>& sourceNumbers);

// Copies channel s into the (allocated) slot of t as the analog page's paste
// does; numberInKind = k. false (4873) when s is not 1..1024.
bool PasteAnalogChannel(CMachineData& md, int s, int t, int k);
bool PasteDigitalChannel(CMachineData& md, int s, int t, int k);

// Deletes channel n's record: clears slot and kind, decrements the kind's
// counter and every later numberInKind of the kind. Returns the deleted
// channel's numberInKind, or 0 when n is no channel of the kind. Refused (0,
// nothing changes) when the kind's count is 1 or less. The references in
// other tables are left to the channel upkeep.
int DeleteChannelRecord(CMachineData& md, Kind kind, int n);

// Every record of the kind gets numberInKind 1, 2, 3, ... in slot order.
void ResequenceKind(CMachineData& md, Kind kind);

// The channel numbers of the kind ordered by their list row (numberInKind,
// then slot): the rows of the list page from row 1.
std::vector<int> NumbersInRowOrder(const CMachineData& md, Kind kind);

} // namespace ChannelTable
