#pragma once
// The rules of the test frequency page, without widgets: how a typed cell
// text becomes a frequency. The tuning table's frequency grid reads its
// typed texts the same way.
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace TestFrequencyRules {

// The text read as a decimal number, as far as it reads ("12.5x" is 12.5),
// with the user's decimal separator or "."; an empty text or one that does
// not start with a number gives 0.
double ReadMhz(std::u16string_view text);

// A typed text as MHz, read by the program's reader of typed decimals
// (NumberText::TypedDecimal): empty (refused) when a digit follows the number
// read, so that no typed digit is dropped ("435,5" where the user's
// separator is ".", "435.5.1"). A text that does not start with a number
// reads as 0.
std::optional<double> ReadTypedMhz(std::u16string_view text);

// What a typed cell keeps: an empty text is 0; otherwise a value more than 10 MHz below the band's lowest
// receive frequency becomes that frequency, one more than 10 MHz above its
// highest becomes the highest; anything between stays as typed.
double ClampTyped(double mhz, double minRxMhz, double maxRxMhz);
// The cell text a typed text gives; empty when the text is refused
// (ReadTypedMhz).
std::optional<std::u16string> TypedCellText(std::u16string_view typed, double minRxMhz, double maxRxMhz);

// The message that refuses a typed text: it names the text and the user's
// decimal separator.
QString RefusalText(const QString& typed);

// The cell text of a frequency ("%.6f").
std::u16string FormatMhz(double mhz);

} // namespace TestFrequencyRules
