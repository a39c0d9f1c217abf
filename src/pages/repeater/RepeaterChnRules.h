#pragma once
// The rules of the repeater channel list, as pure functions over a channel
// record and the texts of the grid's columns.
//
// Columns: 0 position, 1 name, 2 send and 3 receive frequency (MHz), 4 power,
// 5 band width, 6 colour code, 7 TX CSS type, 8 TX CTCSS tone, 9 TX DCS code,
// 10 RX CSS type, 11 RX CSS group, 12 TX CSS mode, 13 squelch.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "repeater/RepeaterChannels.h"

namespace RepeaterChnRules {

constexpr int kColumns = 14;
enum Column : int
{
    kColPosition = 0,
    kColName = 1,
    kColSend = 2,
    kColReceive = 3,
    kColPower = 4,
    kColBandWidth = 5,
    kColColourCode = 6,
    kColTxType = 7,
    kColCtcss = 8,
    kColDcs = 9,
    kColRxType = 10,
    kColGroup = 11,
    kColTxMode = 12,
    kColSquelch = 13,
};

// The back colour of a cell that cannot be edited, and of one that can.
constexpr std::uint32_t kGreyCell = 0xC8D0D4;
constexpr std::uint32_t kWhiteCell = 0xFFFFFF;

// The texts of the choice lists (index = stored value).
struct CHOICE_LISTS
{
    QStringList power;       // 10
    QStringList bandWidth;   // "12.5", "20", "25"
    QStringList txType;      // 4
    QStringList rxType;      // 2
    QStringList txMode;      // 2
    QStringList squelch;     // 2
    QStringList groups;      // 17: "none", then "Group n" for an enabled group, else ""
};

using RowTexts = std::array<QString, kColumns>;
using GreyColumns = std::array<bool, kColumns>;

// The cell texts of a channel (column 0 left empty).
RowTexts CellTexts(const REPEATER_CHANNEL_DATA& channel, const CHOICE_LISTS& lists, QChar decimal);
// The columns a channel's row greys.
GreyColumns GreyedColumns(const REPEATER_CHANNEL_DATA& channel, bool northAmerica);
// The tone columns' greys after a TX CSS type choice (col 8, col 9).
std::array<bool, 2> ToneGreys(int txType);
// Columns 11 and 12 greyed after an RX CSS type choice.
bool GroupColumnsGrey(int channelType, int rxType);

// A list value its column shows as another entry, made that entry: a power
// of 10 or more is entry 0, a band width above 2 is "25" (2), a squelch
// above 1 the first entry, and with a TX CSS type of the list a TX CSS mode
// above 1 the second entry and a group of 17 or more "none".
void RepairShownEntries(REPEATER_CHANNEL_DATA& channel);

// Writes a row's texts back into the channel (after RepairShownEntries); the name is not among them:
// a name goes only through the rename route (RenameRepeaterChannel), which
// checks it.
void ApplyRow(const RowTexts& texts, const CHOICE_LISTS& lists, QChar decimal, REPEATER_CHANNEL_DATA& channel);

// A band width text as its stored value: "12.5" 0, "20" 1, else 2.
std::uint8_t BandWidthOfText(const QString& text);

// The checks of typed text. changed: the text was corrected; invalid: a
// character that is not allowed was cut (the page says "invalid").
struct TYPED_CHECK
{
    QString text;
    bool changed = false;
    bool invalid = false;
};
// Frequency (upper limit in MHz; none without a band, RepeaterBandKnown)
// and CTCSS (limit 254.1) columns.
TYPED_CHECK CheckTypedNumber(const QString& text, QChar decimal, double upperLimit, bool ctcss);
// Colour code: digits only; two characters are rewritten as their value, at most 15.
TYPED_CHECK CheckTypedColourCode(const QString& text);
// DCS code: octal digits only.
TYPED_CHECK CheckTypedOctal(const QString& text);

// The end of a frequency edit: a value outside low..high becomes the limit
// ("%.06f"); other text, and any text without a band, stays as typed.
QString EndFrequencyEdit(const QString& text, QChar decimal, double low, double high);
// The end of a colour code edit: above 15 "15", below 0 "0".
QString EndColourCodeEdit(const QString& text);
// One spin step on a colour code text: 15 up wraps to 0, 0 down to 15.
QString StepColourCode(const QString& text, int step);

// A number typed with the user's separator; nullopt-like: ok false.
double ParseNumber(const QString& text, QChar decimal, bool* ok);

} // namespace RepeaterChnRules
