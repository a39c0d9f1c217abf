#pragma once
// Validation of numbers typed into the edit beside a spin, and the number
// texts that the spin and the validation share.
//
// A page calls ValidateSpinBuddy (SubSpin.h; ClampEditToSpinRange for a
// QSpinBox) when the edit loses the focus, before it reads the edit's text
// into its record; the edit then holds a legal value of the spin.
//
// Numbers on screen carry the decimal separator of g_UfApp
// (ToneDecimalSeparator, the user's locale); reading accepts that separator
// and ".". Reading takes the leading number of a text: blanks, an optional
// sign, digits; a text without one reads as 0.
#include <cstdint>
#include <optional>
#include <string>

#include <QChar>

class QLineEdit;
class QSpinBox;
class QString;

// Clamps the edit's decimal value to minimum..maximum and rounds it down to
// a multiple of the step, in units of the step's last significant decimal
// (up to six decimals); a text TypedDecimal refuses is left as it is. The result has exactly the step's decimals ("3.25",
// "10.00"). Rounding that would leave the value below the minimum (or above
// the maximum) takes the nearest multiple of the step inside the range, or
// keeps the value when it is the minimum (maximum) itself or the range holds
// no multiple.
void RoundSpinEditValue(QLineEdit* edit, double minimum, double maximum, double step);

// Clamps the edit's integer value to minimum..maximum; a value inside the
// range is rounded toward 0 to a multiple of a positive step, kept inside
// the range as RoundSpinEditValue does. Written back as a decimal integer.
void ClampEditValue(QLineEdit* edit, int minimum, int maximum, int step);

// ClampEditValue with the spin box's range and single step.
void ClampEditToSpinRange(QLineEdit* edit, const QSpinBox* spin);

// Lets a number edit take only what can make a number: digits, a '-' in
// front where minimum is below 0 and one decimal separator ('.' or the
// user's; a whole-number box cuts a fraction when it is left). A typed or
// pasted text with anything else is refused as a whole and the edit keeps
// its text (text set by the program is not checked). The edit's validator
// is installed, or updated when the edit has one from an earlier call; an
// edit with a validator of another kind keeps it, and false is answered.
bool GuardNumberEdit(QLineEdit* edit, double minimum);
// Takes a guard of GuardNumberEdit off the edit again (a list spin's edit).
void UnguardNumberEdit(QLineEdit* edit);

// ---- Number texts shared by the spin and the validation ----

namespace NumberText {

// The leading integer of the text: blanks, optional sign, decimal digits;
// 0 without digits. Saturates at the 64-bit limits.
std::int64_t LeadingInteger(const QString& text);

// The leading decimal number of the text: blanks, optional sign, digits with
// at most one decimal separator (g_UfApp's or "."), an optional exponent;
// 0 without digits. Never infinite or NaN.
double LeadingDecimal(const QString& text);

// ---- Typed decimals ----
// Every decimal number the user types is read here: the leading number as
// LeadingDecimal reads it, with the user's decimal separator (g_UfApp's, or
// the one given) or "."; refused (empty) when a digit follows what was read,
// which would be dropped without a word ("435,5" where the user's separator
// is ".", "1.2.3"). A text that starts with no number reads as 0. With
// wholeText the text must be the number alone (blanks around it allowed): a
// text with no number or with anything else after it is refused too.
std::optional<double> TypedDecimal(const QString& text);
std::optional<double> TypedDecimal(const QString& text, QChar separator, bool wholeText);
// The same number as ASCII text with "." ("" for no number), for exact
// conversions.
std::optional<std::string> TypedDecimalText(const QString& text);
std::optional<std::string> TypedDecimalText(const QString& text, QChar separator, bool wholeText);
// The message refusing a typed text: the text of textId (a number, or a
// frequency in MHz) naming the typed text and the user's decimal separator.
QString TypedDecimalRefusal(const QString& text, int textId);
// For an edit the user typed into: when its text is refused, the typing is
// undone (back to the text the program last set), the refusal shown, and
// true returned; false (nothing done) when the text reads.
bool RefuseTypedDecimal(QLineEdit* edit, int textId);

// value x scale as a whole number of units, truncated toward 0. A product
// that misses a whole number only by the rounding of binary fractions counts
// as that whole number (0.29 x 100 gives 29, not 28), while a real fraction
// is cut (300.04 x 10 gives 3000). Limited to +-4e18 so that adding two
// such values cannot overflow.
std::int64_t ScaleToUnits(double value, std::int64_t scale);

// units / 10^decimals written with exactly `decimals` decimals and the
// decimal separator of g_UfApp ("-0.05", "300.1", "17").
QString FormatUnits(std::int64_t units, int decimals);

// The number of significant decimals of a step written with `precision`
// decimals (trailing zeros dropped): 0.1 gives 1, 0.025 gives 3, 10 gives 0.
int StepDecimals(double step, int precision);

// The power of ten 10^decimals (decimals 0 to 18).
std::int64_t PowerOfTen(int decimals);

// Rounds value toward 0 to a multiple of step (step > 0), then keeps the
// result within minimum..maximum: the nearest multiple inside the range, or
// the unrounded value when the range holds no multiple. Values outside the
// range are clamped to it without rounding. A step <= 0 only clamps.
std::int64_t ClampUnits(std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                        std::int64_t step);

} // namespace NumberText
