#pragma once
// Page-neutral helpers of the editor pages and dialogs (first written for
// the channel editors, shared by every page library): controls made with
// their id as object name, an edit with its spin, the texts of record name
// fields, MHz texts, marker files and list entries with item data.
#include "common/FixedText.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <string_view>

class CPageBase;
class CSubSpin;
class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace PageHelpers {

// MHz shown with six decimals and the user's decimal separator.
QString FormatMHz(double mhz);
// MHz as a whole number of Hz rounded to 10 Hz, as the trunking pages store
// frequencies: cut to whole Hz, then the nearest multiple of 10 Hz (a
// remainder of 5 Hz rounds up). Outside 0..4294967290 Hz it is kept at the
// nearer end, so the result always fits the 32-bit field.
std::uint32_t MhzToHz10(double mhz);
// The same for a typed MHz text (either separator; no digits reads as 0).
std::uint32_t MhzTextToHz10(const QString& text);
// A computed frequency: the Hz value as "%09d" with the user's decimal
// separator (the one FormatMHz writes and the readers take) after the third
// digit (146012500 gives "146.012500").
QString HzFrequencyText(std::uint32_t hz);
// The leading decimal number of an edit's text (either separator).
double ReadNumber(const QLineEdit* edit);
// Limits what can be typed into a box to chars characters without cutting
// the text it shows: a longer text (a value from a file) stays whole, and
// the limit is then its length.
void LimitLength(QLineEdit* edit, int chars);
// True when the marker file (a name such as u"NAmerica.txt") is present.
bool MarkerExists(std::u16string_view name);
// Appends an entry carrying item data.
void AddItem(QComboBox* combo, const QString& text, int data);
// The text of an N-unit name field: up to N - 1 units, ended by 0 or 0xFFFF.
template <std::size_t N>
QString RecordName(const char16_t (&name)[N])
{
    return QStringView(fixed_text::View(name, N - 1, fixed_text::End::ZeroOrFree)).toString();
}
// A control carrying its control id as object name.
template <typename W>
W* Make(QWidget* parent, int id)
{
    auto* w = new W(parent);
    w->setObjectName(QString::number(id));
    return w;
}
// An edit with its spin buttons beside it, the spin bound to the edit.
QWidget* SpinPair(QWidget* parent, QLineEdit* edit, CSubSpin* spin);

// Leaves the box being typed in below window as a click elsewhere leaves it
// (a focus-out, whether or not the window has the keyboard), so that its
// check and the rules that follow it run, and show, before a store that
// takes no focus of its own (a step arrow, a default button pressed by
// Enter). The box `except` (a row editor's row box) is left alone.
void LeaveTypedBox(QWidget* window, const QWidget* except = nullptr);
// The layout of a key page: the key group and the radio picture side by
// side at the top, the OK and help buttons at the bottom right.
void LayOutKeyPage(QWidget* page, QWidget* group, QWidget* picture, QPushButton* ok, QPushButton* help);

} // namespace PageHelpers
