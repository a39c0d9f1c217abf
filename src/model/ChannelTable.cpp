/*
 * Hands out channel slots and fills, copies, erases and numbers the records in them. A slot is
 * described twice, by its byte in m_ChannelKinds and by its record in m_Channels, and channel
 * number n always lives at index n - 1. Apart from its number, a channel has a row, numberInKind,
 * counted from 1 within its kind; adding and pasting append rows, and deleting closes the gap.
 * AddChannel and PasteChannels reserve a slot first and fill the record afterwards, so the two
 * descriptions differ for a moment in between. A global counter per kind is updated at the end of
 * a successful change.
 */
#include "model/ChannelTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "model/ChannelDefaults.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/SectionFileBytes.h"

int g_nCurAnalogChannel = 1;
int g_nCurAnalogChannelSlot = 0;
int g_nCurDigitalChannel = 1;
int g_nCurDigitalChannelSlot = 0;

namespace ChannelTable {

namespace {

// Length of the name field in UTF-16 units, not bytes.
constexpr std::size_t kNameUnits = 16;

using byte_order::FillFF;

// Copies the bytes of src from field `first` up to the end of field `last`.
void CopyFieldRange(CHANNEL_DATA& dst, const CHANNEL_DATA& src, std::size_t firstOffset, std::size_t lastOffset,
                    std::size_t lastSize)
{
    // The end of the last field counts in: a first field at offset 4 and a last one of 2 bytes at
    // offset 10 give 8 bytes. The first field must not lie behind the last, or the unsigned length
    // wraps around.
    const std::size_t length = lastOffset + lastSize - firstOffset;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&dst) + firstOffset,
                reinterpret_cast<const std::uint8_t*>(&src) + firstOffset, length);
}

// The range follows the declaration order in CHANNEL_DATA and takes along whatever lies between
// the two fields, so moving or inserting a field there changes what a paste copies.
#define COPY_FIELDS(dst, src, first, last)                                                           \
    CopyFieldRange(dst, src, offsetof(CHANNEL_DATA, first), offsetof(CHANNEL_DATA, last), sizeof(CHANNEL_DATA::last))

std::uint8_t KindByte(Kind kind) { return static_cast<std::uint8_t>(kind); }

} // namespace

// A record filled with 0xFF has neither mode 0 nor 1 and no valid number, so a free slot is of no
// kind.
bool IsAnalogRecord(const CHANNEL_DATA& ch) { return ch.mode == 1 && IsChannelNumber(ch.number); }
bool IsDigitalRecord(const CHANNEL_DATA& ch) { return ch.mode == 0 && IsChannelNumber(ch.number); }
bool IsRecordOfKind(const CHANNEL_DATA& ch, Kind kind)
{
    return kind == Kind::Analog ? IsAnalogRecord(ch) : kind == Kind::Digital ? IsDigitalRecord(ch) : false;
}

// Counts reserved slots by their kind byte, while CountRecords looks at the records. A slot just
// allocated is counted here but not there until its number and mode are written.
int UsedSlotCount(const CMachineData& md)
{
    return static_cast<int>(std::count_if(std::begin(md.m_ChannelKinds), std::end(md.m_ChannelKinds),
                                          [](std::uint8_t k) { return k != 0; }));
}

int CountRecords(const CMachineData& md, Kind kind)
{
    int count = 0;
    for (const CHANNEL_DATA& ch : md.m_Channels)
        if (IsRecordOfKind(ch, kind))
            ++count;
    return count;
}

int& KindCounter(Kind kind) { return kind == Kind::Digital ? g_nDigitalChannelCount : g_nAnalogChannelCount; }

int RecountKind(const CMachineData& md, Kind kind)
{
    KindCounter(kind) = CountRecords(md, kind);
    return KindCounter(kind);
}

int LowestFreeSlot(const CMachineData& md)
{
    for (int slot = 0; slot < kChannelCapacity; ++slot)
        if (md.m_ChannelKinds[slot] == 0)
            return slot;
    return -1;
}

bool HasRoomForOne(const CMachineData& md)
{
    // Two limits apply: g_nChannelCapacity bounds the number of used slots, and the table itself
    // must still have a free one.
    return UsedSlotCount(md) < g_nChannelCapacity && LowestFreeSlot(md) >= 0;
}

// Answers the channel number, which is the slot index plus 1, so that 0 can mean failure. The
// record is left all 0xFF; the caller has to fill it or give the slot back with ReleaseSlot.
int AllocateSlot(CMachineData& md, Kind kind)
{
    if (kind == Kind::Free || !HasRoomForOne(md))
        return 0;
    const int slot = LowestFreeSlot(md);
    md.m_ChannelKinds[slot] = KindByte(kind);
    FillFF(md.m_Channels[slot]);
    return slot + 1;
}

// Leaves the counters and the rows of other channels alone, which suits PasteChannels, as it
// undoes its slots before it has updated the counter.
void ReleaseSlot(CMachineData& md, int number)
{
    if (!IsChannelNumber(number))
        return;
    FillFF(md.m_Channels[number - 1]);
    FillFF(md.m_TrainChannels[number - 1]);
    md.m_ChannelKinds[number - 1] = 0;
}

std::u16string RecordName(const CHANNEL_DATA& ch)
{
    return std::u16string(fixed_text::View(ch.name, kNameUnits, fixed_text::End::ZeroOrFree));
}

void SetRecordName(CHANNEL_DATA& ch, std::u16string_view name)
{
    // The end mark and 0xFFFF units after it, as a load leaves a name, so
    // nothing of a longer name stays behind; writing back an unchanged name
    // changes no byte.
    fixed_text::WriteChanged(ch.name, name, fixed_text::Pad::MarkThenFree, kNameUnits);
}

std::string ToneText(const char (&tone)[6])
{
    std::string text;
    for (char c : tone) {
        // The text may fill all six places without an end mark. The cast is needed because a
        // signed char holding 0xFF compares as -1 and would never equal 0xFF.
        if (c == 0 || static_cast<unsigned char>(c) == 0xFF)
            break;
        text.push_back(c);
    }
    return text;
}

void SetToneText(char (&tone)[6], std::string_view text) { section_bytes::SetToneField(tone, text); }

// Calls visit(number) for each channel of the kind whose name is the name
// prefix (its first prefixLength characters) followed by digits only; a
// number past a million keeps the digits that took it there.
template <class Visit>
void ForEachNameNumber(const CMachineData& md, Kind kind, int prefixLength, Visit visit)
{
    const std::u16string_view prefix = kind == Kind::Digital ? kDigitalNamePrefix : kAnalogNamePrefix;
    const std::u16string_view usedPrefix = prefix.substr(0, std::min<std::size_t>(prefix.size(), prefixLength));
    for (int slot = 0; slot < kChannelCapacity; ++slot) {
        if (md.m_ChannelKinds[slot] != KindByte(kind))
            continue;
        const std::u16string name = RecordName(md.m_Channels[slot]);
        // A name that is just the prefix has no digits and is skipped.
        if (name.size() <= usedPrefix.size() || name.compare(0, usedPrefix.size(), usedPrefix) != 0)
            continue;
        long long value = 0;
        bool digitsOnly = true;
        for (std::size_t i = usedPrefix.size(); i < name.size() && digitsOnly; ++i) {
            const char16_t c = name[i];
            digitsOnly = c >= u'0' && c <= u'9';
            // Digits stop being added once the value passes a million: 12345678 yields 1234567.
            // Leading zeros vanish, so 007 counts as 7.
            if (digitsOnly && value <= 1'000'000)
                value = value * 10 + (c - u'0');
        }
        if (digitsOnly)
            visit(value);
    }
}

bool IsNameNumberUsed(const CMachineData& md, Kind kind, int k, int prefixLength)
{
    bool used = false;
    ForEachNameNumber(md, kind, prefixLength, [&used, k](long long value) { used = used || value == k; });
    return used;
}

// As many names as there are slots of the kind can occupy no more than that many numbers, so a
// free one exists in 1..slotsOfKind + 1. With three slots named 1, 3 and still empty, as after
// AllocateSlot, the loop finds 2. Larger numbers in names cannot affect the answer and are not
// recorded.
int NextNameNumber(const CMachineData& md, Kind kind, int prefixLength)
{
    const int slotsOfKind = static_cast<int>(std::count(std::begin(md.m_ChannelKinds), std::end(md.m_ChannelKinds),
                                                        KindByte(kind)));
    // Collect the numbers in use once: one pass over the table, not one per k.
    std::vector<bool> used(static_cast<std::size_t>(slotsOfKind) + 2, false);
    ForEachNameNumber(md, kind, prefixLength, [&used](long long value) {
        if (value >= 1 && value < static_cast<long long>(used.size()))
            used[static_cast<std::size_t>(value)] = true;
    });
    for (int k = 1; k <= slotsOfKind; ++k)
        if (!used[static_cast<std::size_t>(k)])
            return k;
    return std::max(1, slotsOfKind + 1);
}

std::u16string DefaultName(Kind kind, int k)
{
    std::u16string name = kind == Kind::Digital ? kDigitalNamePrefix : kAnalogNamePrefix;
    const std::string digits = std::to_string(k);
    name.append(digits.begin(), digits.end());
    return name;
}

// Searches both kinds and compares the whole name exactly. exceptNumber lets a channel be checked
// without finding itself; 0 means that no other channel has the name.
int FindChannelByName(const CMachineData& md, std::u16string_view name, int exceptNumber)
{
    for (int slot = 0; slot < kChannelCapacity; ++slot) {
        const CHANNEL_DATA& ch = md.m_Channels[slot];
        if (!IsChannelNumber(ch.number) || ch.number == exceptNumber || (ch.mode != 0 && ch.mode != 1))
            continue;
        if (RecordName(ch) == name)
            return ch.number;
    }
    return 0;
}

// Cuts off the fraction of a hertz instead of rounding: 145.0000009 MHz gives 145000000.
std::int64_t FrequencyHz(double mhz) { return static_cast<std::int64_t>(std::trunc(mhz * 1000000.0)); }

bool SameFrequencyToHz(double a, double b) { return FrequencyHz(a) == FrequencyHz(b); }

// std::clamp is undefined when its upper bound lies below the lower one. The inner max rules that
// out; with such limits each value becomes the minimum.
double ClampToBand(double mhz) { return std::clamp(mhz, g_dRadioMinRxFreq, std::max(g_dRadioMinRxFreq, g_dRadioMaxRxFreq)); }

double KeptFrequency(double mhz) { return CMachineData::ChannelFrequencyToHz(ClampToBand(mhz)) / 1000000.0; }

FrequencyPair NewChannelFrequencies(int n, std::optional<FrequencyPair> previousRow)
{
    // The fallback depends on the channel number alone: channel 1 gets the lower band limit,
    // channel 3 two steps more. With a previous row both frequencies go one step up from it, and
    // each falls back to base on its own if it passes the upper limit, so one may wrap while the
    // other does not.
    const double base = g_dRadioMinRxFreq + kNewChannelStepMHz * (n - 1);
    if (!previousRow)
        return {base, base};
    FrequencyPair f{previousRow->rx + kNewChannelStepMHz, previousRow->tx + kNewChannelStepMHz};
    if (f.rx > g_dRadioMaxRxFreq)
        f.rx = base;
    if (f.tx > g_dRadioMaxRxFreq)
        f.tx = base;
    return f;
}

void InitNewTrainChannel(CMachineData& md, int n)
{
    TRAIN_CHANNEL_DATA& tr = md.m_TrainChannels[n - 1];
    FillFF(tr);
    tr.channelNumber = static_cast<std::uint16_t>(n);
    tr.frequencyGroup = 1;
    tr.holdTime = 8;
    tr.recallTone = 1;
    tr.scanChoices = 0x10;
    const std::uint8_t options[5] = {0, 1, 2, 3, 135};
    std::memcpy(tr.options, options, sizeof options);
    static const char* const kTones[8] = {"123.0", "", "114.8", "", "131.8", "", "186.2", "114.8"};
    for (int i = 0; i < 8; ++i) {
        // The zeros written first end each text, because the copy takes only the characters
        // without their terminator. An empty entry leaves the field all zero.
        std::memset(tr.tones[i], 0, sizeof tr.tones[i]);
        std::memcpy(tr.tones[i], kTones[i], std::strlen(kTones[i]));
    }
}

void InitNewAnalogChannel(CMachineData& md, int n, int countBefore, bool railwayFlag,
                          std::optional<FrequencyPair> previousRow)
{
    if (!IsChannelNumber(n))
        return;
    CHANNEL_DATA& ch = md.m_Channels[n - 1];
    FillFF(ch);
    FillFF(md.m_TrainChannels[n - 1]);

    const bool qv435 = ModelCaps::Current().railway;
    ch.railway = 0;
    if (qv435 && railwayFlag) {
        ch.railway = 1;
        InitNewTrainChannel(md, n);
    }
    ch.railwayTone = 0;
    // The name number is taken while this slot's own name is still empty.
    SetRecordName(ch, DefaultName(Kind::Analog, NextNameNumber(md, Kind::Analog)));
    ch.numberInKind = static_cast<std::uint16_t>(countBefore + 1);
    ch.mode = 1;

    // On a railway model the previous row is ignored and the frequencies follow from the channel
    // number.
    const FrequencyPair f = NewChannelFrequencies(n, qv435 ? std::nullopt : previousRow);
    ch.rxFrequency = f.rx;
    ch.txFrequency = f.tx;
    SetNewChannelSettings(ch);

    ch.bandwidth = qv435 ? 2 : 0;
    ch.totRekeyTime = ModelCaps::Current().rekeyOne ? 1 : 0;
    ch.contactIndex = 0;
    ch.rxGroupListIndex = 0;
    SetToneText(ch.rxTone, "");
    SetToneText(ch.txTone, "");
    ch.number = static_cast<std::uint16_t>(n);
}

void InitNewDigitalChannel(CMachineData& md, int n, int countBefore, std::optional<FrequencyPair> previousRow)
{
    if (!IsChannelNumber(n))
        return;
    CHANNEL_DATA& ch = md.m_Channels[n - 1];
    FillFF(ch);
    SetRecordName(ch, DefaultName(Kind::Digital, NextNameNumber(md, Kind::Digital)));
    ch.numberInKind = static_cast<std::uint16_t>(countBefore + 1);
    ch.mode = 0;
    ch.number = static_cast<std::uint16_t>(n);

    const FrequencyPair f = NewChannelFrequencies(n, previousRow);
    ch.rxFrequency = f.rx;
    ch.txFrequency = f.tx;
    SetNewChannelSettings(ch);

    // With the settings of every new channel, every field from txLevel
    // through phoneSystem is set (0 unless set otherwise); reserved bytes and
    // railway stay 0xFF.
    ch.bandwidth = 0;
    ch.totRekeyTime = 0;
    ch.contactIndex = 0;
    // Takes the first group-call contact in table order; without one the index stays at the 0 set
    // above.
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts) {
        if (c.entry_number >= 1 && c.entry_number <= 512 && c.call_type == 1) {
            ch.contactIndex = c.entry_number;
            break;
        }
    }
    ch.rxGroupListIndex = 0;
    for (int i = 0; i < 32; ++i) {
        if (md.m_RxGroupLists[i].unusedFlag == 0) {
            ch.rxGroupListIndex = static_cast<std::uint16_t>(i + 1);
            break;
        }
    }
    ch.choice1475 = ch.option1353 = 0;
    SetToneText(ch.rxTone, "");
    SetToneText(ch.txTone, "");
    ch.value1415 = ch.option3556 = ch.option3557 = ch.roamList = ch.tdmaOption = 0;
    ch.choice3665 = 1;
    ch.singleFrequencyRepeater = ch.callType = 0;
    ch.railwayTone = 0;
    ch.jobInterruptionEmergency = 0;
}

// Normally one record holds row number count and is returned at once. If none does, the highest
// row number found is used, the earliest slot among equals. A count above 0 ensures that at least
// one record matches, so last is set when the loop ends.
std::optional<FrequencyPair> LastRowFrequencies(const CMachineData& md, Kind kind)
{
    const int count = CountRecords(md, kind);
    if (count == 0)
        return std::nullopt;
    const CHANNEL_DATA* last = nullptr;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        if (!IsRecordOfKind(ch, kind))
            continue;
        if (ch.numberInKind == count)
            return FrequencyPair{ch.rxFrequency, ch.txFrequency};
        // Rows out of step (a record whose row is not 1..count): the last
        // such record in slot order stands in.
        if (last == nullptr || ch.numberInKind > last->numberInKind)
            last = &ch;
    }
    return FrequencyPair{last->rxFrequency, last->txFrequency};
}

void InitNewChannel(CMachineData& md, Kind kind, int n, int countBefore, std::optional<FrequencyPair> previousRow,
                    bool railwayFlag)
{
    if (kind == Kind::Analog)
        InitNewAnalogChannel(md, n, countBefore, railwayFlag, previousRow);
    else
        InitNewDigitalChannel(md, n, countBefore, previousRow);
}

AddResult AddChannel(CMachineData& md, Kind kind, bool railwayFlag)
{
    AddResult result;
    // The comma operator sets the message and then returns the whole result, not the text id.
    if (kind == Kind::Free)
        return result.messageTextId = kTableFullTextId, result;
    // The previous last row is read before the slot is taken.
    const std::optional<FrequencyPair> previous = LastRowFrequencies(md, kind);
    const int countBefore = CountRecords(md, kind);
    const int n = AllocateSlot(md, kind);
    if (n == 0) {
        result.messageTextId = kTableFullTextId;
        return result;
    }
    InitNewChannel(md, kind, n, countBefore, previous, railwayFlag);
    // Set from the fresh count rather than incremented, so a counter that was out of step is
    // corrected here.
    KindCounter(kind) = countBefore + 1;
    result.numbers.push_back(n);
    return result;
}

bool PasteAnalogChannel(CMachineData& md, int s, int t, int k)
{
    if (!IsChannelNumber(s) || !IsChannelNumber(t))
        return false;
    const CHANNEL_DATA src = md.m_Channels[s - 1];  // s may equal t only in error; copy first
    const TRAIN_CHANNEL_DATA srcTrain = md.m_TrainChannels[s - 1];
    CHANNEL_DATA& ch = md.m_Channels[t - 1];
    FillFF(ch);
    FillFF(md.m_TrainChannels[t - 1]);

    if (ModelCaps::Current().railway) {
        ch.railway = 0;
        if (src.railway == 1) {
            ch.railway = 1;
            TRAIN_CHANNEL_DATA& tr = md.m_TrainChannels[t - 1];
            // The train record names its own channel, so it gets t and not the source's number.
            tr.channelNumber = static_cast<std::uint16_t>(t);
            tr.frequencyGroup = srcTrain.frequencyGroup;
            tr.holdTime = srcTrain.holdTime;
            tr.recallTone = srcTrain.recallTone;
            // The whole scan byte: both scan choices of the source.
            tr.scanChoices = srcTrain.scanChoices;
            std::memcpy(tr.options, srcTrain.options, sizeof tr.options);
            std::memcpy(tr.tones, srcTrain.tones, sizeof tr.tones);
        }
        ch.railwayTone = src.railwayTone;
    } else {
        ch.railway = 0;
        ch.railwayTone = 0;
    }
    SetRecordName(ch, DefaultName(Kind::Analog, NextNameNumber(md, Kind::Analog)));
    ch.numberInKind = static_cast<std::uint16_t>(k);

    // The ranges must not reach name or numberInKind: both are already set for the new channel and
    // would be overwritten with the source's. A field that no range or assignment covers stays
    // 0xFF from the fill.
    COPY_FIELDS(ch, src, mode, rxOnly);
    COPY_FIELDS(ch, src, rxFrequency, timeSlot);
    COPY_FIELDS(ch, src, rxSignallingSystem, txTone);
    COPY_FIELDS(ch, src, decodeCondition, forcedMonitorMode);
    COPY_FIELDS(ch, src, gpsChannel, choice1993);
    ch.number = static_cast<std::uint16_t>(t);
    return true;
}

bool PasteDigitalChannel(CMachineData& md, int s, int t, int k)
{
    if (!IsChannelNumber(s) || !IsChannelNumber(t))
        return false;
    const CHANNEL_DATA src = md.m_Channels[s - 1];
    CHANNEL_DATA& ch = md.m_Channels[t - 1];
    FillFF(ch);
    SetRecordName(ch, DefaultName(Kind::Digital, NextNameNumber(md, Kind::Digital)));
    ch.numberInKind = static_cast<std::uint16_t>(k);
    ch.number = static_cast<std::uint16_t>(t);

    COPY_FIELDS(ch, src, mode, rxOnly);
    COPY_FIELDS(ch, src, rxFrequency, option1353);
    COPY_FIELDS(ch, src, rxSignallingSystem, txTone);
    COPY_FIELDS(ch, src, decodeCondition, forcedMonitorMode);
    COPY_FIELDS(ch, src, gpsChannel, choice1993);
    COPY_FIELDS(ch, src, value1415, choice3665);
    ch.singleFrequencyRepeater = src.singleFrequencyRepeater;
    ch.callType = src.callType;
    ch.jobInterruptionEmergency = src.jobInterruptionEmergency;
    ch.railwayTone = 0;
    // The copy names no phone system: the field left unset would be written
    // as system 31, which names none, and read back so.
    ch.phoneSystem = 0;
    return true;
}

AddResult PasteChannels(CMachineData& md, Kind kind, const std::vector<int>& sourceNumbers)
{
    AddResult result;
    if (sourceNumbers.empty())
        return result;
    if (kind == Kind::Free)
        return result.messageTextId = kNumberOutOfRangeTextId, result;
    const int analog = CountRecords(md, Kind::Analog);
    const int digital = CountRecords(md, Kind::Digital);
    // The whole batch is checked against both limits before a slot is taken, so a paste that does
    // not fit changes nothing.
    if (analog + digital + static_cast<int>(sourceNumbers.size()) > kChannelCapacity
        || UsedSlotCount(md) + static_cast<int>(sourceNumbers.size()) > g_nChannelCapacity) {
        result.messageTextId = kTableFullTextId;
        return result;
    }
    // Every source must still be a channel of this kind (it may have been
    // deleted since the copy).
    for (int s : sourceNumbers) {
        if (!IsChannelNumber(s) || !IsRecordOfKind(md.m_Channels[s - 1], kind)) {
            result.messageTextId = kNumberOutOfRangeTextId;
            return result;
        }
    }
    const int countBefore = kind == Kind::Analog ? analog : digital;
    for (std::size_t i = 0; i < sourceNumbers.size(); ++i) {
        // Rows follow the order of the sources: with 5 channels before and 3 pasted, the copies
        // get rows 6, 7 and 8.
        const int t = AllocateSlot(md, kind);
        const bool filled = t != 0
                            && (kind == Kind::Analog
                                    ? PasteAnalogChannel(md, sourceNumbers[i], t, countBefore + 1 + static_cast<int>(i))
                                    : PasteDigitalChannel(md, sourceNumbers[i], t, countBefore + 1 + static_cast<int>(i)));
        if (!filled) {
            // A failure undoes the whole paste. The current slot t is released separately, because
            // it is not in result.numbers yet; the counter needs no correction, as it is set only
            // after the loop.
            if (t != 0)
                ReleaseSlot(md, t);
            for (int done : result.numbers)
                ReleaseSlot(md, done);
            result.numbers.clear();
            result.messageTextId = t == 0 ? kTableFullTextId : kNumberOutOfRangeTextId;
            return result;
        }
        result.numbers.push_back(t);
    }
    KindCounter(kind) = countBefore + static_cast<int>(result.numbers.size());
    return result;
}

// The row is read before the record is erased, as both the answer and the renumbering need it.
// Deleting row 3 of 5 turns row 4 into 3 and row 5 into 4 and answers 3. An answer of 0 means
// refused, with nothing changed: either n is no channel of this kind or it is the last one.
int DeleteChannelRecord(CMachineData& md, Kind kind, int n)
{
    if (!IsChannelNumber(n) || !IsRecordOfKind(md.m_Channels[n - 1], kind))
        return 0;
    if (CountRecords(md, kind) <= 1)
        return 0;
    const int m = md.m_Channels[n - 1].numberInKind;
    FillFF(md.m_Channels[n - 1]);
    md.m_ChannelKinds[n - 1] = 0;
    int& counter = KindCounter(kind);
    // Keeps a counter that was never brought up to date from going negative.
    if (counter > 0)
        --counter;
    for (CHANNEL_DATA& ch : md.m_Channels)
        if (IsRecordOfKind(ch, kind) && ch.numberInKind > m)
            --ch.numberInKind;
    return m;
}

// Numbers the rows anew in slot order and discards the order they had.
void ResequenceKind(CMachineData& md, Kind kind)
{
    std::uint16_t row = 1;
    for (CHANNEL_DATA& ch : md.m_Channels)
        if (IsRecordOfKind(ch, kind))
            ch.numberInKind = row++;
}

std::vector<int> NumbersInRowOrder(const CMachineData& md, Kind kind)
{
    std::vector<std::pair<int, int>> rows;  // (numberInKind, number)
    for (const CHANNEL_DATA& ch : md.m_Channels)
        if (IsRecordOfKind(ch, kind))
            rows.emplace_back(ch.numberInKind, ch.number);
    // The stable sort keeps records with equal row numbers in slot order, so the result is the
    // same on each call.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> numbers;
    numbers.reserve(rows.size());
    for (const auto& r : rows)
        numbers.push_back(r.second);
    return numbers;
}

} // namespace ChannelTable
