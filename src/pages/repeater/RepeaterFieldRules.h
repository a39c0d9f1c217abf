#pragma once
// Rules the repeater settings pages share for their number boxes: an
// unsigned number read from a box's text, its range correction, and the
// wrapping arrows.
#include <QChar>
#include <QString>

#include <cstdint>

namespace RepeaterFields {

// A box's text read as an unsigned number: the leading digits (a text
// without any reads as 0). tooLarge when the digits do not fit limit (the
// largest value the key's type holds).
struct UNSIGNED_READ
{
    std::uint64_t value = 0;
    bool tooLarge = false;
};
UNSIGNED_READ ReadUnsigned(const QString& text, std::uint64_t limit = 0xFFFFFFFFull);

// The range correction of a store: a value below minimum becomes minimum,
// one above maximum becomes maximum.
std::uint64_t ClampValue(std::uint64_t value, std::uint64_t minimum, std::uint64_t maximum);

// One arrow click on a value that wraps: up adds step, and a result above
// maximum becomes wrapUp; down subtracts step, and a result below minimum
// becomes wrapDown.
std::int64_t StepWrapped(std::int64_t value, bool up, std::int64_t step, std::int64_t minimum, std::int64_t maximum,
                         std::int64_t wrapUp, std::int64_t wrapDown);

// True when every character is a digit or the user's decimal separator.
bool DigitsOrSeparator(const QString& text, QChar decimal);

} // namespace RepeaterFields
