#pragma once
// The rules of the contact table in PDT numbering, as pure functions. A PDT
// number is read from its decimal text by character position: the first
// three characters are the prefix, the fourth and fifth the fleet, the sixth
// to eighth the ident; a character the text is too short for reads as 0.
// Group idents are 900..999, individual idents 200..899.
#include "pages/contacts/ContactRules.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace PdtContactRules {

inline constexpr std::uint32_t kFirstGroupNumber = 80020900;
inline constexpr std::uint32_t kFirstIndividualNumber = 32820200;
inline constexpr int kLowestPrefix = 328;
inline constexpr int kHighestPrefix = 806;
inline constexpr int kLowestFleet = 20;
inline constexpr int kHighestFleet = 99;
inline constexpr int kIdDigits = 9;

struct PDT_NUMBER
{
    int prefix = 0;
    int fleet = 0;
    int ident = 0;
};

// The value of `len` characters from `pos` (0-based) read as digits; a
// position outside the text, or a character that is not a digit, reads 0.
int DigitsAt(std::u16string_view text, int pos, int len);
// A typed number: characters 1-3, 4-5 and 6-8.
PDT_NUMBER ReadTyped(std::u16string_view text);
// The base of a new group number: the first three, the fourth and fifth,
// and the last three characters.
PDT_NUMBER ReadBase(std::u16string_view text);
std::uint64_t ValueOf(const PDT_NUMBER& number);

// The call type a typed id gives a contact of call type `type`: an
// individual number (fleet 20..65, ident 200..899) turns a group contact
// individual; a group number (fleet 20..99, ident 900..999) turns an
// individual contact group. Other types stay.
int TypeForTypedId(std::u16string_view text, int type);

// Whether an id is shown by a row of the grid.
using IdShown = std::function<bool(std::uint64_t id)>;

// The id of a new group contact after the group id `base` (none: 80020900):
// the next group ident, past ident 999 the next fleet (ident 900), past fleet
// 99 the next prefix (fleet 20), past prefix 806 prefix 328; a base ident
// below 900 gives 901. A candidate already shown is stepped over.
std::uint64_t NextGroupNumber(const std::u16string* base, const IdShown& shown);
// The lowest id from `start` up that no row shows.
std::uint64_t LowestFreeId(std::uint64_t start, const IdShown& shown);

// A typed id for contact k of call type `type` (individual 0, group 1, any
// other type counts as all call 2): the refusing text id (80032 empty, 3603
// zero or longer than nine digits, 3604 the same id and type as another
// contact in use), 0 when it stands. No other upper bound.
int CheckIdText(const ContactRules::CONTACT_TABLE& table, int k, int type, std::u16string_view text);

} // namespace PdtContactRules
