#pragma once
// The numbering rules of the PDT contacts and of the own number, as pure
// functions of the dial mode, the fleet size (0 two-digit, 1 three-digit
// members of MPT 1343 numbering) and the own number.
//
// Number texts hold digits only. A digit group is read inside the text: a
// group the text is too short for reads as 0, a group reads its leading
// digits.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct PDT_CONTACT_DATA;

namespace PdtNumberRules {

struct PLAN
{
    int dialMode = 0;
    int fleetSize = 1;          // g_byPdtDialModeFlag
    std::uint32_t ownNumber = 80020200;
};

enum class CallType
{
    Individual = 0,
    Group = 1,
};

// The number as shown in the dial mode: "%07u" in mode 3, "%08u" in mode 4,
// plain decimal otherwise.
std::string FormatNumber(std::uint32_t number, int dialMode);
// The text read as an unsigned number (its leading digits; 0 for none),
// saturating at the 64-bit range.
std::uint64_t ReadNumber(std::string_view text);
// Digits [pos, pos + len) of the text read as a number (missing: 0).
int DigitGroup(std::string_view text, std::size_t pos, std::size_t len);

// The first number proposed for a call type.
std::uint32_t DefaultNumber(const PLAN& plan, CallType type);

// The length check of a typed contact number. Modes 3 and 4 also rewrite
// the text zero-padded. pstnIndividual: an individual of number kind PSTN
// or PABX, which takes any length. False: message 3613.
bool CheckNumberLength(const PLAN& plan, std::string& text, bool pstnIndividual);
// The plan check of a typed contact number (not for modes 3 and 4, nor for
// PSTN / PABX individuals). A number beyond the 32-bit field is outside it.
// False: message 3614.
bool IsNumberInPlan(const PLAN& plan, std::string_view text);

// The call type a valid number implies, when it implies one.
enum class Implied
{
    None,
    Individual,
    Group,
};
Implied ImpliedCallType(const PLAN& plan, std::string_view text);

// The candidate after text in the dial mode's numbering (the group idents:
// 900..999 or 90..99), as a number.
std::uint32_t NextCandidate(const PLAN& plan, std::string_view text);
// From start on, the first candidate (NextCandidate, formatted) for which
// taken answers false.
std::uint32_t NextFreeCandidate(const PLAN& plan, std::string_view start,
                                const std::function<bool(const std::string&)>& taken);
// The call type's default number raised past every number taken.
std::uint32_t FirstFreeNumber(const PLAN& plan, CallType type, const std::function<bool(std::uint64_t)>& taken);

// What a batch add's checks answer: the message id (6657, 6660, 6661, 6663,
// 6662) or 0, and the text that says which numbers are allowed (a TextId,
// 0 for none) with the values of its %1, %2, ...
struct BATCH_CHECK
{
    int message = 0;
    int detail = 0;
    std::vector<std::string> args;
};
// The checks of a batch add before the table is looked at. contacts: the
// contacts in use.
BATCH_CHECK CheckBatch(const PLAN& plan, std::string_view start, int count, CallType type, int contacts);
// The number texts of a batch: the head of start and the run of idents.
std::vector<std::string> BatchCandidates(const PLAN& plan, std::string_view start, int count);
// A used contact of the call type has a number of the run (message 3604).
bool BatchNumberTaken(const PDT_CONTACT_DATA (&contacts)[1024], const std::vector<std::string>& run, CallType type);
// A used contact is named as a number of the run (message 3609).
bool BatchNameTaken(const PDT_CONTACT_DATA (&contacts)[1024], const std::vector<std::string>& run);
// Mode 3 and 4: a short start number zero-padded; else unchanged.
std::string PadStartNumber(int dialMode, std::string_view text);

// The own number of the dial-mode page.
bool IsOwnNumberValid(const PLAN& plan, std::string_view text);
// Modes 3 and 4 take the own number unchecked by the plan but it becomes
// the radio ID: 1 .. kMaxOwnRadioId.
inline constexpr std::uint32_t kMaxOwnRadioId = 16776415;
bool IsOwnRadioIdInRange(std::uint64_t value);
// The own number and the edit limit that a new dial mode starts with.
struct OWN_NUMBER_START
{
    int limit;
    std::string text;
    std::uint32_t number;
};
OWN_NUMBER_START OwnNumberForMode(int dialMode, int fleetSize);
// The own number's text limit in a dial mode.
int OwnNumberLimit(int dialMode, int fleetSize);

} // namespace PdtNumberRules
