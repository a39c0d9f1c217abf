/*
 * Reads numbers typed into line edits, brings them into a range and onto a step, and writes them
 * back. Decimal values are clamped as whole units, the value times a power of ten, so stepping is
 * integer work: ScanDecimal and DecimalValue read the text, ScaleToUnits makes units, ClampUnits
 * corrects them and FormatUnits writes them. The Leading functions ignore whatever follows the
 * number, while the Typed ones can refuse a text with nullopt. The decimal separator is asked of
 * g_UfApp at each use unless the caller passes one. GuardNumberEdit attaches a validator that
 * UnguardNumberEdit can recognise and remove.
 */
#include "common/controls/NumberEntry.h"

#include "common/LangText.h"
#include "common/UfApp.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/MessageBox.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Below the 64-bit maximum of about 9.22e18 and exact as a double, so ScaleToUnits can compare
// against it and then cast without overflow.
constexpr std::int64_t kUnitLimit = 4000000000000000000LL; // 4e18

// ASCII blanks only; a no-break space, for one, ends the scan.
bool IsBlank(QChar c)
{
    char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

// ASCII digits only, unlike QChar::isDigit. The callers subtract '0' or narrow to char, which
// would go wrong with digits of other scripts.
bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Writes the text only when it differs, so an edit that already holds a
// legal value keeps its caret, selection and undo history.
void WriteText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// C++ division cuts toward 0, so an inexact quotient with differing signs is one too high: -7 / 2
// gives -3, corrected to -4. b must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The mirror of FloorDiv: 7 / 2 gives 3, corrected to 4, while -7 / 2 is already right at -3.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) == (b < 0)))
        ++q;
    return q;
}

} // namespace

namespace NumberText {

// Blanks, a sign, then digits; the rest is ignored, so "12abc" gives 12 and a text without leading
// digits gives 0. Numbers too large stop at the 64-bit limits instead of wrapping.
std::int64_t LeadingInteger(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number, so the 64-bit minimum fits too.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        int digit = text[i].unicode() - u'0';
        if (saturated)
            continue;
        // Tests before multiplying, since signed overflow is undefined. With value
        // -922337203685477580 a next digit 8 still fits and gives exactly the minimum, while 9
        // moves the bound to -922337203685477579 and saturates.
        if (value < (kMin + digit) / 10) {
            saturated = true;
            value = kMin;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The minimum has no positive counterpart, so negating it would overflow;
    // "9223372036854775808" gives the maximum instead.
    if (value == kMin)
        return std::numeric_limits<std::int64_t>::max();
    return -value;
}

namespace {

// The number at the start of text, as LeadingDecimal reads it: blanks, an
// optional sign, digits with at most one decimal separator (separator or
// "."), an optional exponent. Gives it in ASCII with "." and where it ends;
// false when the text starts with no number.
bool ScanDecimal(const QString& text, QChar separator, std::string* number, int* end)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && IsBlank(text[i]))
        ++i;
    number->clear();
    // A "+" is dropped because std::from_chars accepts no leading plus.
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            *number += '-';
        ++i;
    }
    bool digits = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        *number += static_cast<char>(text[i].unicode());
        digits = true;
    }
    // Looks ahead with j and takes the separator only if a digit stands on one side of it: "5."
    // and ".5" are numbers, a lone "." is not. A second separator ends the number, so "1.2.3"
    // gives "1.2" with end at 3.
    if (i < n && (text[i] == u'.' || text[i] == separator)) {
        std::string fraction;
        int j = i + 1;
        for (; j < n && IsDigit(text[j]); ++j)
            fraction += static_cast<char>(text[j].unicode());
        if (digits || !fraction.empty()) {
            *number += '.';
            *number += fraction;
            digits = true;
            i = j;
        }
    }
    if (!digits)
        return false;
    // An "e" without digits after it is not consumed: "5e" gives "5" and end stays at the "e".
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'-' || text[j] == u'+')) {
            exponent += static_cast<char>(text[j].unicode());
            ++j;
        }
        bool expDigits = false;
        for (; j < n && IsDigit(text[j]); ++j) {
            exponent += static_cast<char>(text[j].unicode());
            expDigits = true;
        }
        if (expDigits) {
            *number += exponent;
            i = j;
        }
    }
    *end = i;
    return true;
}

// The value of a number ScanDecimal gave; never infinite or NaN.
double DecimalValue(const std::string& number)
{
    // The sign is taken off here and put back at the end, so the out-of-range replacements below
    // get it too: "-1e999" gives -DBL_MAX.
    const bool negative = !number.empty() && number[0] == '-';
    const char* first = number.data() + (negative ? 1 : 0);
    const auto e = number.find('e');
    const bool negativeExponent = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : DBL_MAX;
    else if (ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

} // namespace

double LeadingDecimal(const QString& text)
{
    std::string number;
    int end = 0;
    if (!ScanDecimal(text, QChar(g_UfApp.ToneDecimalSeparator()), &number, &end))
        return 0.0;
    return DecimalValue(number);
}

// Three outcomes: the number in ASCII, an empty string when the text starts with no number, or
// nullopt when it is refused. With wholeText a missing number is refused as well, so the empty
// string does not occur then.
std::optional<std::string> TypedDecimalText(const QString& text, QChar separator, bool wholeText)
{
    std::string number;
    int end = 0;
    if (!ScanDecimal(text, separator, &number, &end))
        return wholeText ? std::nullopt : std::optional<std::string>(std::string());
    // A digit after the end means the scan cut a number short: "1.2.3" or "12 3" is refused rather
    // than read as 1.2 or 12. A unit as in "12 kHz" passes unless wholeText is set, which allows
    // only blanks there.
    for (int i = end; i < static_cast<int>(text.size()); ++i) {
        if (IsDigit(text[i]) || (wholeText && !IsBlank(text[i])))
            return std::nullopt;
    }
    return number;
}

std::optional<std::string> TypedDecimalText(const QString& text)
{
    return TypedDecimalText(text, QChar(g_UfApp.ToneDecimalSeparator()), false);
}

std::optional<double> TypedDecimal(const QString& text, QChar separator, bool wholeText)
{
    const std::optional<std::string> number = TypedDecimalText(text, separator, wholeText);
    if (!number)
        return std::nullopt;
    // An empty string, meaning no number at all, counts as 0; a refused text has already left as
    // nullopt.
    return number->empty() ? 0.0 : DecimalValue(*number);
}

std::optional<double> TypedDecimal(const QString& text)
{
    return TypedDecimal(text, QChar(g_UfApp.ToneDecimalSeparator()), false);
}

QString TypedDecimalRefusal(const QString& text, int textId)
{
    // Both arguments go into one arg() call, which fills the places in a single pass, so a "%2" in
    // the typed text is not itself replaced.
    return QString::fromStdU16String(CLangText::GetLangString(textId))
        .arg(text.trimmed(), QString(QChar(g_UfApp.ToneDecimalSeparator())));
}

// True means the text was refused and the user told, so the caller should not go on to use the
// edit. An empty edit or one without a number is not refused.
bool RefuseTypedDecimal(QLineEdit* edit, int textId)
{
    if (edit == nullptr || TypedDecimalText(edit->text()))
        return false;
    // Kept before the undo below, because the message quotes what was typed.
    const QString typed = edit->text();
    // Back to the text the program last put there (what the user typed
    // since is undone), so the refused number changes nothing.
    while (edit->isUndoAvailable())
        edit->undo();
    // The text restored may itself be refused; an empty edit is accepted, so the next check does
    // not refuse again.
    if (!TypedDecimalText(edit->text()))
        edit->clear();
    PromptMessage message;
    message.text = TypedDecimalRefusal(typed, textId);
    message.parent = edit->window();
    UserPrompts().Message(message);
    return true;
}

// Cuts toward 0, except for a product within rounding error of a whole number: 0.29 * 100 comes
// out just under 29 and must give 29, not 28, while 1.239 * 100 gives 123. NaN gives 0 and huge
// values stop at kUnitLimit.
std::int64_t ScaleToUnits(double value, std::int64_t scale)
{
    const double x = value * static_cast<double>(scale);
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(kUnitLimit))
        return kUnitLimit;
    if (x <= -static_cast<double>(kUnitLimit))
        return -kUnitLimit;
    const double nearest = std::nearbyint(x);
    // Grows with x, as the rounding error of a double does; the floor of 1.0 keeps it usable near
    // 0.
    const double tolerance = 8.0 * DBL_EPSILON * std::max(1.0, std::fabs(x));
    if (std::fabs(x - nearest) <= tolerance)
        return static_cast<std::int64_t>(nearest);
    return static_cast<std::int64_t>(std::trunc(x));
}

// The inverse of ScaleToUnits for scale 10^decimals, with decimals at most 18 to match PowerOfTen.
// -5 with 2 decimals splits into 0 and 5 and gives "-0.05" where the separator is "."; the sign is
// written apart because a whole part of 0 would lose it.
QString FormatUnits(std::int64_t units, int decimals)
{
    if (decimals <= 0)
        return QString::number(units);
    const std::int64_t scale = PowerOfTen(decimals);
    // Magnitude as unsigned, so the 64-bit minimum has one too.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const std::uint64_t whole = magnitude / static_cast<std::uint64_t>(scale);
    const std::uint64_t fraction = magnitude % static_cast<std::uint64_t>(scale);
    QString text;
    if (units < 0)
        text += u'-';
    text += QString::number(whole);
    text += QChar(g_UfApp.ToneDecimalSeparator());
    text += QString::number(fraction).rightJustified(decimals, u'0');
    return text;
}

// Counts the decimals a step needs by printing it and dropping the trailing zeros: 0.25 at
// precision 6 prints "0.250000" and gives 2, and 5.0 gives 0. Decimals beyond the precision are
// rounded away.
int StepDecimals(double step, int precision)
{
    if (!std::isfinite(step))
        return 0;
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(step),
                                   std::chars_format::fixed, precision);
    if (ec != std::errc())
        return 0;
    const std::string text(buffer, end);
    const auto point = text.find('.');
    if (point == std::string::npos)
        return 0;
    std::string digits = text.substr(point + 1);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return static_cast<int>(digits.size());
}

// The exponent is held to 0..18, as 10^18 is the largest power of ten a signed 64-bit number
// holds.
std::int64_t PowerOfTen(int decimals)
{
    std::int64_t scale = 1;
    for (int i = 0; i < std::clamp(decimals, 0, 18); ++i)
        scale *= 10;
    return scale;
}

// Expects minimum <= maximum. A value outside gives the bound itself, even one that is no multiple
// of step; a step of 0 or less turns the rounding off.
std::int64_t ClampUnits(std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                        std::int64_t step)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    if (step <= 0 || value % step == 0)
        return value;
    // Toward 0, counted from 0 (not from the minimum).
    const std::int64_t rounded = (value / step) * step;
    // Rounding toward 0 can leave the range. For 5..100 in steps of 10, 7 rounds to 0 and then
    // goes up to 10; for 3..8 no multiple fits, so 7 stays.
    if (rounded < minimum) {
        if (value == minimum)
            return value; // the minimum itself is legal
        const std::int64_t up = CeilDiv(minimum, step) * step;
        return up <= maximum ? up : value;
    }
    // The same for ranges below 0: in -100..-5 with step 10, -7 rounds to 0 and then goes down to
    // -10.
    if (rounded > maximum) {
        if (value == maximum)
            return value;
        const std::int64_t down = FloorDiv(maximum, step) * step;
        return down >= minimum ? down : value;
    }
    return rounded;
}

} // namespace NumberText

using namespace NumberText;

// An empty edit reads as 0 and is then clamped, so for 5..10 it becomes "5".
void ClampEditValue(QLineEdit* edit, int minimum, int maximum, int step)
{
    if (edit == nullptr)
        return;
    const std::int64_t value = ClampUnits(LeadingInteger(edit->text()), minimum, maximum, step);
    WriteText(edit, QString::number(value));
}

void RoundSpinEditValue(QLineEdit* edit, double minimum, double maximum, double step)
{
    if (edit == nullptr)
        return;
    // Everything is counted in the step's own decimals: 0..10 in steps of 0.25 gives scale 100,
    // limits 0 and 1000 and step 25, so a typed 1.3 becomes 130, then 125, and is written as 1.25.
    const int decimals = StepDecimals(step, 6);
    const std::int64_t scale = PowerOfTen(decimals);
    const std::int64_t minUnits = ScaleToUnits(minimum, scale);
    const std::int64_t maxUnits = ScaleToUnits(maximum, scale);
    const std::int64_t stepUnits = ScaleToUnits(step, scale);
    const std::optional<double> typed = TypedDecimal(edit->text());
    if (!typed)
        return;  // a number cut short is left for its reader to refuse
    const std::int64_t value = ScaleToUnits(*typed, scale);
    WriteText(edit, FormatUnits(ClampUnits(value, minUnits, maxUnits, stepUnits), decimals));
}

void ClampEditToSpinRange(QLineEdit* edit, const QSpinBox* spin)
{
    if (edit == nullptr || spin == nullptr)
        return;
    ClampEditValue(edit, spin->minimum(), spin->maximum(), spin->singleStep());
}

namespace {

// The object name that marks a validator as GuardNumberEdit's own.
const QString& GuardName()
{
    static const QString name = QStringLiteral("numberGuard");
    return name;
}

// Null for an edit without a validator, one of another class, or a CDigitsValidator lacking the
// guard's name. The const_cast is there because validator() gives a const pointer and
// GuardNumberEdit changes the guard.
CDigitsValidator* OwnGuard(const QLineEdit* edit)
{
    auto* guard = qobject_cast<CDigitsValidator*>(const_cast<QValidator*>(edit->validator()));
    return guard != nullptr && guard->objectName() == GuardName() ? guard : nullptr;
}

} // namespace

// Can be called again on the same edit: the guard found is reused and only its sign rule and
// separator are renewed, so call it after either changes. A validator put there by others is left
// alone and gives false.
bool GuardNumberEdit(QLineEdit* edit, double minimum)
{
    if (edit == nullptr)
        return false;
    CDigitsValidator* guard = OwnGuard(edit);
    if (guard == nullptr) {
        if (edit->validator() != nullptr)
            return false;
        guard = new CDigitsValidator(0, edit);
        guard->setObjectName(GuardName());
        edit->setValidator(guard);
    }
    guard->SetSign(minimum < 0 ? CDigitsValidator::Sign::Allowed : CDigitsValidator::Sign::None);
    guard->SetDecimalPoint(QChar(g_UfApp.ToneDecimalSeparator()));
    return true;
}

void UnguardNumberEdit(QLineEdit* edit)
{
    if (edit == nullptr)
        return;
    if (CDigitsValidator* guard = OwnGuard(edit)) {
        // Detached before it is deleted, so the edit does not point at a dead validator. A
        // validator that is not the guard stays in place.
        edit->setValidator(nullptr);
        delete guard;
    }
}
