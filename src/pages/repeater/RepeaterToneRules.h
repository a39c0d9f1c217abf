#pragma once
// The rules of the repeater's RX CSS tone group page (CRepeaterToneFrm) as
// pure functions: a group record to the grid's cells and back, and the
// checks of a typed frequency or code.
#include "repeater/RepeaterData.h"

#include <QChar>
#include <QString>

#include <array>

namespace RepeaterToneRules {

inline constexpr int kGroups = 16;
inline constexpr int kTones = 8;
// Tone types: 0 none, 1 CTCSS, 2 CDCSS, 3 inverted CDCSS.
inline constexpr int kTypeNone = 0;
inline constexpr int kTypeCtcss = 1;
inline constexpr int kTypeCdcss = 2;
inline constexpr int kTypeInvertedCdcss = 3;
// CTCSS frequencies in tenths of a hertz.
inline constexpr int kFrequencyMin = 670;
inline constexpr int kFrequencyMax = 2541;

// One tone row of the grid: its type text, frequency and code.
struct TONE_CELLS
{
    QString type;
    QString frequency;
    QString code;
};
using GROUP_CELLS = std::array<TONE_CELLS, kTones>;

// The texts of the four types (the type list's entries and the cells' texts).
struct TONE_TYPE_TEXTS
{
    QString none;  // what an unused row shows in a group in use
    QString ctcss;
    QString cdcss;
    QString invertedCdcss;
};

// The cells of a group: every cell empty when the group is not enabled;
// otherwise each tone's type text, "%.1f" of its frequency (type 1, with the
// user's separator) and "%03o" of its code (types 2 and 3).
GROUP_CELLS CellsOfGroup(const REPEATER_CSS_GROUP_DATA& group, const TONE_TYPE_TEXTS& texts, QChar decimal);
// The record of the cells: the type from its text (anything else 0); type 1
// takes the frequency times 10 with the fraction dropped, types 2 and 3 the
// code read as octal; enable is 1 when any tone has a type.
REPEATER_CSS_GROUP_DATA GroupOfCells(const GROUP_CELLS& cells, const TONE_TYPE_TEXTS& texts, QChar decimal);
int TypeOfText(const QString& text, const TONE_TYPE_TEXTS& texts);

struct TONE_TEXT_CHECK
{
    QString text;
    bool invalid = false;  // a character was cut ("invalid" is shown)
};
// A typed frequency: cut before the first character that is no digit and
// not the user's separator (or "."); then above 254.1 it becomes "254.1",
// below 67 "67.0" (with the user's separator).
TONE_TEXT_CHECK CheckFrequency(const QString& text, QChar decimal);
// A typed code: a text with a bad character becomes "023"; every "8" and
// "9" is then removed.
TONE_TEXT_CHECK CheckCode(const QString& text, QChar decimal);

// The first group of the tab page that holds group n (1..16); -1 for any
// other number.
int PageFirstOfGroup(int n);

} // namespace RepeaterToneRules
