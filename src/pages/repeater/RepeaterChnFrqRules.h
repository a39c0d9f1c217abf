#pragma once
// The rules of the repeater channel editor, as pure functions over the
// values its controls hold.
#include <QString>

#include <optional>

#include "pages/repeater/RepeaterChnRules.h"
#include "repeater/RepeaterChannels.h"

namespace RepeaterChnFrqRules {

using RepeaterChnRules::TYPED_CHECK;

// What the editor's controls hold (frequencies in MHz; lists by entry).
struct CHN_FRQ_VALUES
{
    int type = REPEATER_CHANNEL_ANALOG;  // 1 digital, 2 analog, 3 mixed
    double send = 0;
    double receive = 0;
    int power = 0;
    int bandWidth = 0;
    int colourCode = 0;
    int key1 = 0;  // key numbers (item data of the key lists)
    int key2 = 0;
    int squelch = 0;
    int txType = 0;
    double ctcss = 67.0;  // Hz
    QString dcs;          // octal digits
    int rxType = 0;
    int group = 0;   // group number of the chosen entry; 0 for "none"
    int txMode = 0;
};

// Writes the values into a copy of the channel: what the channel's type
// does not show keeps its value.
void StoreValues(const CHN_FRQ_VALUES& v, REPEATER_CHANNEL_DATA& channel);

// A frequency cut to whole hertz (the integer part of (MHz + 0.0000005) x 10^6).
double CutToHz(double mhz);

// Leaving a frequency edit. Less than 12.5 kHz between send and receive:
// warned, the edited one moves 25 kHz away (within the band), both cut to
// whole hertz. Otherwise the edited frequency is brought into the band.
// Without a band (RepeaterBandKnown) nothing is brought into one.
struct LEAVE_RESULT
{
    double send = 0;
    double receive = 0;
    bool warned = false;
    bool changed = false;
};
LEAVE_RESULT LeaveFrequency(double send, double receive, bool sendEdited, double low, double high);

// The copy buttons: from + offset, refused (nullopt) outside the band (any
// value without a band).
std::optional<double> CopyByOffset(double from, double offset, double low, double high);

// Typing in the CTCSS list: a bad character cuts the text (invalid); above
// 254.1 gives "254.1", below 67 "67.0".
TYPED_CHECK CheckCtcssTyping(const QString& text, QChar decimal);
// Typing in the DCS list: a character other than a digit or the separator
// is invalid; the text loses its "8" and "9", else becomes "023" when it held
// a bad character.
TYPED_CHECK CheckDcsTyping(const QString& text, QChar decimal);
// The first character that is neither a digit nor the separator: the text
// before it and true; else the text and false.
bool CutAtBadCharacter(QString& text, QChar decimal);

} // namespace RepeaterChnFrqRules
