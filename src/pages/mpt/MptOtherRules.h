#pragma once
// Number rules of the MPT1327 personality page: the own number parts, the
// own ID forms of both dial schemes, and the two "Zep" lists of allowed
// fleet numbers. Pure functions over the records; no widgets.
#include "common/DialScheme.h"
#include "model/Records.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace MptOtherRules {

inline constexpr std::uint32_t kDefaultOwnId = 2008170;
// The fleet numbers a "Zep" field takes when the table has no row for the
// scheme code.
inline constexpr int kZepLowest = 20;
inline constexpr int kZepHighest = 79;

bool IsPrefix(int value);                                    // 200..327
// 2001..6050 and the first identity of a used individual row of the scheme.
bool IsFleet1343(int value, const NUMBER_SCHEME_ROW_DATA (&scheme)[200]);
// 20..89 under MPT 1343 with two-digit idents; 200..899 otherwise.
bool IsIdent(int value, bool mpt1343, bool threeDigit);
// The own ID forms: digits only, 7 digits PPP 8170..8179 (both schemes);
// MPT 1343: 9 digits PPP FFFF 20..98, 10 digits PPP FFFF 200..998; "Zep":
// 8 digits PPP 20..79 200..999. PPP 200..327, FFFF 2001..6050.
bool IsOwnId(const QString& text, bool mpt1343);
// The own ID after a change of scheme or fleet size: MPT 1343 turns an ID
// of exactly 8 digits into 2008170, "Zep" one of more than 8 digits. The
// digits are those of the text read as a signed 32-bit number (a value
// above 2147483647 reads as 0 and is left alone). Nothing when it stays.
std::optional<std::uint32_t> OwnIdForScheme(const QString& text, bool mpt1343);

// The "Zep" lists of a scheme code: "0s" for the first field, "0g" for the
// second. Both empty when the table has no row for the code.
struct ZEP_LISTS_DATA
{
    CDialScheme::NumberList single;
    CDialScheme::NumberList group;
    bool found = false;
};
ZEP_LISTS_DATA ZepLists(const QString& code);
// The value a "Zep" field keeps: the typed value when the list holds it,
// else the list's value at or below it; with an empty list the value held
// in 20..79.
int ZepFieldValue(int value, const CDialScheme::NumberList& list);
// The spin range of a list: its first value to its last non-zero one; 20..79
// for an empty list.
struct SPIN_RANGE_DATA
{
    int minimum = kZepLowest;
    int maximum = kZepHighest;
};
SPIN_RANGE_DATA ZepSpinRange(const CDialScheme::NumberList& list);

// The own number under MPT 1343 as its three texts: the first 3 digits, the
// next 4, the rest.
struct OWN_NUMBER_PARTS
{
    QString prefix, fleet, ident;
};
OWN_NUMBER_PARTS SplitOwnNumber(std::uint32_t number);
// The three texts joined and read as a number (held at 0xFFFFFFFF).
std::uint32_t JoinOwnNumber(const QString& prefix, const QString& fleet, const QString& ident);

// Whether the three texts, joined and read as the own number, split into
// the same texts again: the number fits 32 bits and its first part has three
// digits.
bool CarriesOwnNumber(const OWN_NUMBER_PARTS& parts);
// The own number's parts brought to a number the block holds: parts that do
// not carry it take the prefix 200, and when they still do not, the ident 20
// (two-digit idents) or 200. Answers whether a part changed.
bool FitOwnNumber(OWN_NUMBER_PARTS& parts, bool twoDigit);

// The range corrections the page makes when it shows the blocks, as the
// write-back repair of every store: an own ID of exactly 8 digits under MPT
// 1343, or of more than 8 under "Zep", becomes 2008170; under MPT 1343 the
// own number's fleet part below 2001 becomes 2001 and its ident part above
// 89 (two-digit idents) becomes 20, below 200 (three-digit) 200, and parts
// the own number cannot carry are fitted (FitOwnNumber); under "Zep"
// the first field above 79 becomes 20 and the ident below 200 becomes 200.
// A scheme other than 1 counts as "Zep", a fleet size other than 0 as
// three-digit. Values inside their ranges are untouched. Answers whether a
// byte changed.
bool RepairBlocks(MPT_PARAM_DATA& parameters, MPT_NUMBERING_DATA& numbering);

} // namespace MptOtherRules
