#pragma once
// The tone lists of the repeater pages, read from the language text 947:
// "|"-separated entries, a first entry (the no-tone caption) and then the
// CTCSS tones ("67.0" ...) followed by the DCS codes ("D023N" ... "D754I").
// Every "." becomes the user's decimal separator. A piece counts only when a
// "|" follows it.
#include <QStringList>

#include <string_view>

struct TONE_LIST_OPTIONS
{
    bool keepInverted = true;  // false: the DCS list stops before the first inverted code
    int maxEntries = 1001;     // the most entries of each list
};

struct TONE_LISTS
{
    QStringList ctcss;  // "67.0" ... with the separator
    QStringList dcs;    // "023" ... (the "D", "N" and "I" removed)
};

TONE_LISTS ParseToneListText(std::u16string_view text, QChar decimalSeparator, const TONE_LIST_OPTIONS& options);
// The same over the shipped text 947 and the user's separator.
TONE_LISTS RepeaterToneLists(const TONE_LIST_OPTIONS& options);
