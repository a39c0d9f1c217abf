#pragma once
// Radio ID numbering for consecutive writes: after each successful write with
// "ID Add 1" checked, the number the next radio carries is advanced to the
// next valid one. For PDT trunking radios the number is the PDT own number
// and obeys the numbering plan of the configuration's dial mode; for every
// other model it is the DMR radio ID with an upper bound.
//
// Plain functions over the two records involved; no Qt, no globals.
#include <cstdint>
#include <string_view>

struct PDT_DIAL_MODE_DATA;
struct DIGITAL_SIGNAL_DATA;

// Dial modes of the PDT dial-mode block with a numbering plan of their own.
inline constexpr std::uint8_t kDialModeMpt1343 = 2;
inline constexpr std::uint8_t kDialModeDmrFlat = 3;
inline constexpr std::uint8_t kDialModeDmrAir = 4;
inline constexpr std::uint8_t kDialModeRegional = 11;

// The inclusive range the increment wraps within for a PDT numbering plan.
struct RADIO_ID_RANGE_DATA
{
    std::uint32_t first;
    std::uint32_t last;
};

// True when number's decimal text fits the numbering plan of dialMode
// (dial mode 2 uses fleetSizeFlag: 0 nine digits, 1 ten digits).
bool ValidateRadioId(std::uint32_t number, std::uint8_t dialMode, std::uint8_t fleetSizeFlag);

// The wrap range of the plan of dialMode (and fleetSizeFlag for dial mode 2).
RADIO_ID_RANGE_DATA RadioIdWrapRange(std::uint8_t dialMode, std::uint8_t fleetSizeFlag);

// The largest DMR radio ID of dialMode for the non-PDT sub-types
// (3: 9,999,999; 4: 16,777,215; any other: 16,776,415); the smallest is 1.
std::uint32_t RadioIdUpperBound(std::uint8_t dialMode);

// The ID box's text read as a number: surrounding blanks dropped, then the
// leading decimal digits (none: 0). Values past 32 bits keep the low 32 bits
// of the number, as an unsigned reading does.
std::uint32_t ParseRadioIdText(std::u16string_view text);

// What an increment did.
struct RADIO_ID_STEP_DATA
{
    bool applied = false;        // false: the sub-type has no numbering (nothing stored)
    std::uint32_t shown = 0;     // the number the ID box shows now
    bool changed = false;        // a stored number differs from before
};

// Takes the box's number (plus one when addOne), brings it into the plan or
// the bounds and stores it:
// - sub-types 18 and 20: the next valid own number of the plan (wrapping to
//   the range's first value), stored as the own number; with the PDT digital
//   protocol also as the radio ID, otherwise the radio ID goes up by one
//   (1 after 16,776,415 or 0);
// - sub-types 50 and 52: no numbering (the dialog does not offer it);
// - any other sub-type: outside 1 .. RadioIdUpperBound(dial mode) becomes 1;
//   stored as the radio ID.
// fleetSizeFlag is the MPT 1343 ident length choice (g_byPdtDialModeFlag).
RADIO_ID_STEP_DATA IncrementRadioIdRecords(std::u16string_view boxText, bool addOne,
                                           std::uint8_t subType, std::uint8_t fleetSizeFlag,
                                           PDT_DIAL_MODE_DATA& dialMode,
                                           DIGITAL_SIGNAL_DATA& digital);
