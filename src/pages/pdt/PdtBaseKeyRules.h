#pragma once
// The function lists of the trunking key pages: which function codes each
// key row offers on the portable page, the mobile page and the MPT keys page,
// by the model's key facts (its capability row) and the model code, and the
// language text of each code. Pure functions, no widgets.
#include <vector>

struct MODEL_CAPS_DATA;

namespace PdtBaseKeyRules {

enum class KeyPage
{
    Portable, // CPdtBaseKeyFrm: TK, SK1, SK2
    Mobile,   // CPdtBaseMobileKeyFrm: TK, SK1 .. SK4
    Mpt,      // CMptBaseKeyFrm: SK1 .. SK4 (TK rows hidden)
};

// The rows in block order: row r is byte r + 1 of the key block.
enum class KeyRow
{
    TkShort,
    TkLong,
    Sk1Short,
    Sk1Long,
    Sk2Short,
    Sk2Long,
    Sk3Short,
    Sk3Long,
    Sk4Short,
    Sk4Long,
};
inline constexpr int kRowCount = 10;

// The facts of a model the lists depend on.
struct KEY_MODEL_FACTS
{
    bool code7 = false;      // code 7 in the sub-types 50 and 52
    bool codes2930 = false;  // codes 29 and 30 in the sub-types 18 and 20
    bool mobile2930 = false; // codes 29 and 30 in every sub-type (mobile page)
};
KEY_MODEL_FACTS FactsOf(const MODEL_CAPS_DATA& caps);

inline bool IsLongPress(KeyRow row) { return (static_cast<int>(row) % 2) == 1; }
inline bool IsTkRow(KeyRow row) { return row == KeyRow::TkShort || row == KeyRow::TkLong; }
// SK3 and SK4, the two further keys of the mobiles.
inline bool IsFurtherKeyRow(KeyRow row) { return static_cast<int>(row) >= static_cast<int>(KeyRow::Sk3Short); }
// The key block byte of a row.
inline int BlockByte(KeyRow row) { return static_cast<int>(row) + 1; }

// The page's whole function list before the per-row removals, in the order
// the entries are added.
std::vector<int> FunctionList(KeyPage page, const KEY_MODEL_FACTS& facts, int subType);
// The codes a row offers (FunctionList less the row's removals; on the
// mobile page the SK3 and SK4 rows offer no code above the one their bytes
// of the file know, CMachineData::kMaxFurtherKeyFunction).
std::vector<int> RowCodes(KeyPage page, const KEY_MODEL_FACTS& facts, int subType, KeyRow row);
// The language text of a function code on a page.
int FunctionTextId(KeyPage page, int code);

// The long-press time: shown seconds and block byte (tenths of a second).
inline constexpr double kLongPressMinimum = 0.1;
inline constexpr double kLongPressMaximum = 6.3;
inline constexpr double kLongPressStep = 0.1;

} // namespace PdtBaseKeyRules
