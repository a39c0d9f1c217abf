#pragma once
// The rules of the DTMF pages (systems, call list, decode table) as pure
// functions over the records: the start values of a record switched on, the
// narrow digit texts and the dependent enabling of the decode page. The
// references that follow a switch (call entries of a system, keys of type 5
// calling an entry, decode entries naming an entry) are the model's
// (SignallingRefs.h).
#include "model/MachineData.h"
#include "model/Records.h"
#include "model/SignallingRefs.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace DtmfRules {

inline constexpr int kSystems = 8;
inline constexpr int kCalls = 512;
inline constexpr int kDecodes = 16;
// A key whose target is a DTMF call entry.
inline constexpr int kDtmfCallKeyType = SignallingRefs::kDtmfCallKeyType;
// The digit characters of the code texts.
inline constexpr char16_t kCodeCharacters[] = u"0123456789*#";
inline constexpr int kSystemCodeDigits = 8;
inline constexpr int kCallCodeDigits = 16;
// The decode time: units of 50 ms, 1..255; 0 is the "off" entry.
inline constexpr int kTimeStep = 50;
inline constexpr int kTimeMax = 255 * kTimeStep;

inline bool SystemInUse(const DTMF_SYSTEM_DATA& s) { return s.unusedFlag == 0; }
inline bool CallInUse(const DTMF_CALL_DATA& c) { return c.unusedFlag == 0; }
inline bool DecodeInUse(const DTMF_DECODE_DATA& d) { return d.unusedFlag == 0; }

// Narrow digit texts: read up to the first 0 (or a never written 0xFF) of
// the field; written with its end mark (the bytes after it keep what they
// held), only the characters of kCodeCharacters and at most maxDigits of
// them. Write answers the count.
template <std::size_t N>
QString DigitText(const char (&field)[N])
{
    QString text;
    for (std::size_t i = 0; i < N && field[i] != 0 && static_cast<unsigned char>(field[i]) != 0xFF; ++i)
        text += QChar(static_cast<unsigned char>(field[i]));
    return text;
}
int PutDigitText(char* field, std::size_t size, const QString& text, int maxDigits);
// What a code box shows of a field: its text as PutDigitText writes it (the
// characters of kCodeCharacters, at most maxDigits of them).
template <std::size_t N>
QString ShownDigitText(const char (&field)[N], int maxDigits)
{
    const std::u16string_view allowed(kCodeCharacters);
    QString text;
    for (QChar ch : DigitText(field))
        if (text.size() < maxDigits && allowed.find(ch.unicode()) != std::u16string_view::npos)
            text += ch;
    return text;
}
template <std::size_t N>
int PutDigitText(char (&field)[N], const QString& text, int maxDigits)
{
    return PutDigitText(field, N, text, maxDigits);
}

// ---- Systems ----

// The values of a system switched on: the table's new record (NewRecords.h).
void StartSystem(DTMF_SYSTEM_DATA& s, int index);
// The marks of every store of a system in use.
void StampSystem(DTMF_SYSTEM_DATA& s, int index);
// Each PTT ID code's length written as the count of the code's characters,
// as a store of its box writes it (every store, a visit's included); a code
// its box cannot show whole keeps its length.
void RecountSystemCodes(DTMF_SYSTEM_DATA& s);
// The number of the lowest system in use; 0 when none is.
int FirstSystemInUse(const CMachineData& md);
// The PTT ID rule: which of the two code edits list position `position`
// enables. False when the position enables nothing known (no selection):
// the edits stay as they are.
struct PTT_CODE_STATE
{
    bool code1 = false;
    bool code2 = false;
};
bool PttCodeState(int position, PTT_CODE_STATE* state);
// The digit choice list: none (text), A..D, * and #.
struct DIGIT_ITEM
{
    QString text;
    int data;
};
std::vector<DIGIT_ITEM> DigitChoiceItems(const QString& noneText);

// ---- Call entries ----

// The values of entry index switched on: the table's new record of the first
// system in use (1 when none is), named "Call List<n>".
void StartCall(DTMF_CALL_DATA& c, int index, const CMachineData& md);
void StampCall(DTMF_CALL_DATA& c, int index);

// ---- Decode entries ----

// The values of an entry switched on: the table's new record (its alert
// option off, as the page's alert rule keeps it while no alert tone is
// chosen).
void StartDecode(DTMF_DECODE_DATA& d);
// The time text for a stored time: its milliseconds, or offText for 0.
QString TimeText(int units, const QString& offText);
// The stored time for a shown text: 0 for offText, else the units of the
// list entry the text stands for (as the list spin's check turns it): a
// multiple of 50 in 50..12750 as it is, any other leading number (0 for a
// text without one) the first entry above it, 12750 beyond the last.
int TimeUnits(const QString& text, const QString& offText);

// The decode page's dependent controls. Positions are list positions (the
// decode kind list offers data 1, 2, 3, 5, 8.. at positions 0..4); -1 for
// no selection.
struct DECODE_CONTROLS
{
    int kindPosition = -1;   // list 1753
    int alertPosition = -1;  // list 1755
    int callPosition = -1;   // list 1748
    bool flag1 = false;      // box 1285
    bool flag2 = false;      // box 1609
    bool flag3 = false;      // box 1751
    bool alertEnabled = true;    // label 1754, list 1755
    bool flag1Enabled = true;    // box 1285
    bool flag2Enabled = true;    // box 1609
    bool callTimeEnabled = true; // label 1749, time 1750 with its spin, box 1751
};
// The rule of list 1753 (kind): positions 3 and 4 disable and clear the
// alert, box 1285 and box 1609; others enable them and run the alert rule.
void ApplyKindRule(DECODE_CONTROLS& c);
// The rule of list 1755 (alert): box 1609 only with an alert chosen and a
// kind at position 0 or 2.
void ApplyAlertRule(DECODE_CONTROLS& c);
// The rule of list 1748 (call): no call disables the time and box 1751.
void ApplyCallRule(DECODE_CONTROLS& c);

// The kinds list 1753 offers (item data, in list order) when list text 5443
// has `items` entries: every position but 0, 4, 6 and 7.
std::vector<int> OfferedDecodeKinds(int items);
// The write-back repair of a decode entry in use, at every store: what the
// lists and the three rules show for the entry reaches the record. A kind
// the list does not offer is written as its first entry's (1), an alert
// other than none and 1 as none (0), a call entry that names no call entry
// in use as none; a kind at list position 3 or 4 writes the alert, flag1
// and flag2 as 0; flag2 stays only with alert 1 and a kind at position 0 or
// 2; with no call flag3 is 0. offeredKinds is the kind list's item data.
// Answers whether a byte changed.
bool RepairDecode(const CMachineData& md, const std::vector<int>& offeredKinds, DTMF_DECODE_DATA& d);

} // namespace DtmfRules
