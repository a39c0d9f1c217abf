#pragma once
// The rules of the MPT1327 status messages: up to 32 messages, each with a
// text of at most 35 units and a status code 0..31 that no other message
// has. Pure functions over the codes of the other messages.
#include <QString>

#include <vector>

namespace MptStatusRules {

inline constexpr int kMessages = 32;
inline constexpr int kTextUnits = 35;
inline constexpr int kHighestCode = 31;

// The code a new or corrected message takes: the code after previousCode
// (the code of the row above, -1 for none) when it is free and previousCode
// is not 31, else the smallest free code (0 when none is free).
int NextFreeCode(const std::vector<int>& otherCodes, int previousCode);

// A typed code: accepted (code to store), empty (the old code stays), or the
// code of another message (offered: the code the editor offers instead).
struct CODE_CHECK
{
    enum class Result
    {
        Accepted,
        Empty,
        Used,
    } result = Result::Accepted;
    int code = 0;
};
// A value above 31 is first replaced by the next free code.
CODE_CHECK CheckCode(const QString& text, const std::vector<int>& otherCodes, int previousCode);

// The default text of message n: the base text and " n", cut at 35 units
// (never inside a surrogate pair).
QString DefaultText(const QString& base, int n);
// A text cut to 35 units, never inside a surrogate pair.
QString CutText(const QString& text);

} // namespace MptStatusRules
