#pragma once
// The page form: a page's controls declared once, as a table of rows
// (FORM_FIELD_DATA), from which the generic code builds the controls, loads
// them from a record, stores them back and checks typed numbers.
//
// A row names its control id (the control's object name), its label, its
// kind, the record field it binds (a member, a bit range of a member, or a
// get/set pair for anything else), the transform between the record value
// and the number shown (scale, offset, decimals), the range and step of the
// number shown, the list of a combo and its place in the page's grid.
//
// Numbers: the record value v is shown as (v * scale + offset) / 10^decimals.
// A number typed outside minimum..maximum is refused when its box is left:
// the field's message (or the common range message) is shown, the box shows
// the value it had before and the record keeps its value; a number inside
// the range is rounded to the step by the number-entry rules. Storing skips a
// number outside its range, so the record never takes one.
//
// A page is its rows, its rules (pure functions over a state struct, applied
// after each change through the form's change callback) and the little code
// that no row can say.
#include "common/FixedText.h"
#include "model/FieldFacts.h"
#include "pages/base/KeptEntry.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

enum class FormKind
{
    Check,      // QCheckBox: checked when the value is not 0 (invert: when it is 0); stores 1 / 0
    Edit,       // CSubEdit with a text binding (maxLength, allowed characters)
    Number,     // QLineEdit with a number
    Spin,       // QLineEdit with a CSubSpin beside it (id + 1 unless spinId)
    List,       // QComboBox: the value is the selected entry's item data (or position, byIndex)
    Tone,       // CQtCombox of CTCSS/DCS tones with a text binding; completed before it is stored
    RadioGroup, // QRadioButton per option text; the value is the option's position
    ReadOnly,   // disabled QLineEdit showing a text or a number; never stored
    Address,    // CIpAddressCtrl: an IPv4 address as a 32-bit number in host order
};

// How a row reaches its record (a type-erased record pointer); numeric rows
// use get/set, text rows getText/setText.
struct FORM_BINDING
{
    std::function<std::int64_t(const void*)> get;
    std::function<void(void*, std::int64_t)> set;
    std::function<QString(const void*)> getText;
    std::function<void(void*, const QString&)> setText;
    bool IsText() const { return static_cast<bool>(getText); }
};

// The number a row shows: range and step in shown units, and the transform.
struct FORM_NUMBER
{
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    std::int64_t scale = 1;  // shown units (10^-decimals) per record unit
    std::int64_t offset = 0; // added after scaling, in shown units
    int decimals = 0;
};

// One option of a radio group or one fixed combo entry.
struct FORM_OPTION
{
    int textId = 0;        // language text (used when text is empty)
    const char* text = ""; // literal text ("USB", "12.5")
    int data = 0;          // item data of a combo entry
};

struct FORM_FIELD_DATA
{
    int id = 0;      // control id
    int textId = 0;  // label (check box: its own text); 0 for none
    FormKind kind = FormKind::Check;
    FORM_BINDING bind;
    FORM_NUMBER number;
    int labelId = 0;     // control id of the label; 0 for none
    int spinId = 0;      // Spin: the spin's control id; 0 for id + 1
    int maxLength = 0;   // edits: the longest text (also the shown width)
    std::u16string allowed; // Edit: the allowed characters (case-sensitive); empty for any
    bool invert = false;    // Check: checked when the value is 0
    bool byIndex = false;   // List: the value is the entry's position
    int entryWhenMissing = -1; // List by position: the entry a value without one selects (-1: none)
    std::int64_t noSelection = -1; // List: the value stored when no entry is selected; -1 keeps the record's
    bool noneAsPosition = false;   // List: no entry selected stores position -1 through the binding
    int listTextId = 0;     // List: entries from a "|"-separated language text
    std::vector<FORM_OPTION> options;        // List / RadioGroup / ReadOnly list: fixed entries
    std::function<void(QComboBox*)> fill;    // List: fills the combo (after listTextId / options)
    int toneMode = 9;       // Tone: FillToneCombo mode
    int messageId = 0;      // Number / Spin: the refusal's text; 0 for the common range message
    int place = 0;          // the place (parent and grid) of Build's list
    int row = -1;           // grid row; -1 for the next row of its column
    int col = 0;            // grid column pair (label, control)
    int colSpan = 1;        // column pairs the control spans
    int widthChars = 0;     // fixed width in characters; 0 for maxLength or the kind's own
    bool readOnly = false;  // shown disabled and never stored (ReadOnly rows always)
    bool snap = false;      // Number / Spin: a typed number outside the range is brought into it
                            // and rounded down to the step (ValidateSpinBuddy), never refused
    bool sorted = false;    // List: entries in the alphabetical order of their texts (CSortedCombo)
    bool noneWhenMissing = false; // List by item data: a value without an entry selects none (not entry 0)
    bool keepUnlisted = false;    // List by item data: a value without an entry shows as a kept entry
    bool repairUnlisted = false;  // List: a value without an entry is written as what the list shows;
                                  // RadioGroup: a value without a button checks the first, which is written
    // KeepUnlisted with RepairUnlisted: which values without an entry are kept (the rest are repaired)
    std::function<bool(std::int64_t)> keptChoice;
    bool live = false;      // Edit: every text change is reported (each keystroke) instead of leaving the box
    int arrowsId = 0;       // Edit: a CSubSpin of this id beside the edit whose arrows the page steps itself
    int gapAbove = 0;       // fixed placement: extra pixels above this row (and every later row of its place)
    int pixelWidth = 0;     // fixed placement: the control's width in pixels; 0 for the character width
    // The declaration of the field the row edits (FormField): the form takes
    // the row's range, unit, entries, length and characters from it.
    const FIELD_FACTS* declared = nullptr;

    // Chained setters for rows written as FormRow(...).At(2, 1).Label(1463).
    FORM_FIELD_DATA& At(int gridRow, int pair = 0) { row = gridRow; col = pair; return *this; }
    FORM_FIELD_DATA& In(int placeIndex) { place = placeIndex; return *this; }
    FORM_FIELD_DATA& Label(int id) { labelId = id; return *this; }
    FORM_FIELD_DATA& SpinId(int id) { spinId = id; return *this; }
    FORM_FIELD_DATA& Range(FORM_NUMBER n) { number = n; return *this; }
    FORM_FIELD_DATA& MaxLength(int n) { maxLength = n; return *this; }
    FORM_FIELD_DATA& Width(int chars) { widthChars = chars; return *this; }
    FORM_FIELD_DATA& Allowed(std::u16string chars) { allowed = std::move(chars); return *this; }
    FORM_FIELD_DATA& Entries(std::vector<FORM_OPTION> entries) { options = std::move(entries); return *this; }
    FORM_FIELD_DATA& Fill(std::function<void(QComboBox*)> f) { fill = std::move(f); return *this; }
    // A list whose value is the entry's position; a value without an entry
    // shows entry 0 when first is asked, else none.
    FORM_FIELD_DATA& Positions(bool first = true) { byIndex = true; entryWhenMissing = first ? 0 : -1; return *this; }
    // A list by position whose value without an entry shows the given entry.
    FORM_FIELD_DATA& PositionsShowingWhenMissing(int entry)
    {
        byIndex = true;
        entryWhenMissing = entry;
        return *this;
    }
    FORM_FIELD_DATA& NoSelection(std::int64_t v) { noSelection = v; return *this; }
    // No entry selected stores the position -1 through the row's binding,
    // for a row whose stored value is computed from the position (entry k
    // stores k + 1: none stores 0).
    FORM_FIELD_DATA& NoneAsPosition(bool on = true) { noneAsPosition = on; return *this; }
    FORM_FIELD_DATA& ReadOnly(bool on = true) { readOnly = on; return *this; }
    FORM_FIELD_DATA& Snap(bool on = true) { snap = on; return *this; }
    FORM_FIELD_DATA& Sorted(bool on = true) { sorted = on; return *this; }
    FORM_FIELD_DATA& NoneWhenMissing(bool on = true) { noneWhenMissing = on; return *this; }
    // A stored value the list does not offer is shown as a kept entry
    // (KeptEntry.h), selected and kept as it is; choosing another entry
    // removes it (a list by position too: the kept entry follows its entries
    // and stores the value it keeps). For values the page keeps by the one
    // written criterion.
    FORM_FIELD_DATA& KeepUnlisted(bool on = true) { keepUnlisted = on; return *this; }
    // A stored value the list does not offer (outside the field's range, or
    // naming a record not in use) is repaired: the list shows what it shows
    // for it (its first entry, or none with NoneWhenMissing) and every store
    // writes that, a visit's included; once offered, nothing more changes.
    FORM_FIELD_DATA& RepairUnlisted(bool on = true) { repairUnlisted = on; return *this; }
    // Both, by value: a stored value the list does not offer is kept when
    // `kept` says it is one of the radio's own choices for the field (offered
    // by another row or another list of the page), and repaired otherwise.
    FORM_FIELD_DATA& KeepOrRepairUnlisted(std::function<bool(std::int64_t)> kept)
    {
        keepUnlisted = true;
        repairUnlisted = true;
        keptChoice = std::move(kept);
        return *this;
    }
    FORM_FIELD_DATA& Live(bool on = true) { live = on; return *this; }
    FORM_FIELD_DATA& Arrows(int id) { arrowsId = id; return *this; }
    FORM_FIELD_DATA& GapAbove(int pixels) { gapAbove = pixels; return *this; }
    FORM_FIELD_DATA& PixelWidth(int pixels) { pixelWidth = pixels; return *this; }
};

// Fixed placement: rows at pixel positions instead of a grid. Row r of a
// place sits at top + r * rowHeight (plus the gaps above it); its label at
// labelX (3 pixels lower, so that its text lines up with the box), its
// control at fieldX. A row hidden by the page keeps its place; the page moves
// the rows below it up by the amounts its rules give (ShiftRow).
struct FORM_PIXELS
{
    int labelX = 20;
    int fieldX = 220;
    int top = 20;
    int rowHeight = 40;
    int height = 24;      // a control's height
    int checkWidth = 360; // a check box without a label (placed at labelX)
};

// Shows a stored value's text in a box whole: a text longer than the box's
// typing limit raises the limit until a text that fits is shown again.
void ShowWhole(QLineEdit* edit, const QString& text);


// A row of the kind, control id, label text (0 for none) and binding.
inline FORM_FIELD_DATA FormRow(FormKind kind, int id, int textId, FORM_BINDING bind)
{
    FORM_FIELD_DATA f;
    f.id = id;
    f.textId = textId;
    f.kind = kind;
    f.bind = std::move(bind);
    return f;
}

// ---- Bindings ----

// A binding over record type R: a row made from it is a FORM_ROW<R>, so a
// declared page's rows (FormPage.h) name fields of its own record only.
template <typename R>
struct FORM_BINDING_OF : FORM_BINDING
{
};

// A row over record type R (FormRow of a typed binding): the row setters
// keep its type, so a list of FORM_ROW<R> takes no row of another record.
template <typename R>
struct FORM_ROW : FORM_FIELD_DATA
{
    using Record = R;
#define FORM_ROW_CHAIN(name, params, args)                                                   \
    FORM_ROW& name params                                                                    \
    {                                                                                        \
        FORM_FIELD_DATA::name args;                                                          \
        return *this;                                                                        \
    }
    FORM_ROW_CHAIN(At, (int gridRow, int pair = 0), (gridRow, pair))
    FORM_ROW_CHAIN(In, (int placeIndex), (placeIndex))
    FORM_ROW_CHAIN(Label, (int id), (id))
    FORM_ROW_CHAIN(SpinId, (int id), (id))
    FORM_ROW_CHAIN(Range, (FORM_NUMBER n), (n))
    FORM_ROW_CHAIN(MaxLength, (int n), (n))
    FORM_ROW_CHAIN(Width, (int chars), (chars))
    FORM_ROW_CHAIN(Allowed, (std::u16string chars), (std::move(chars)))
    FORM_ROW_CHAIN(Entries, (std::vector<FORM_OPTION> entries), (std::move(entries)))
    FORM_ROW_CHAIN(Fill, (std::function<void(QComboBox*)> f), (std::move(f)))
    FORM_ROW_CHAIN(Positions, (bool first = true), (first))
    FORM_ROW_CHAIN(PositionsShowingWhenMissing, (int entry), (entry))
    FORM_ROW_CHAIN(NoSelection, (std::int64_t v), (v))
    FORM_ROW_CHAIN(NoneAsPosition, (bool on = true), (on))
    FORM_ROW_CHAIN(ReadOnly, (bool on = true), (on))
    FORM_ROW_CHAIN(Snap, (bool on = true), (on))
    FORM_ROW_CHAIN(Sorted, (bool on = true), (on))
    FORM_ROW_CHAIN(NoneWhenMissing, (bool on = true), (on))
    FORM_ROW_CHAIN(KeepUnlisted, (bool on = true), (on))
    FORM_ROW_CHAIN(RepairUnlisted, (bool on = true), (on))
    FORM_ROW_CHAIN(KeepOrRepairUnlisted, (std::function<bool(std::int64_t)> kept), (std::move(kept)))
    FORM_ROW_CHAIN(Live, (bool on = true), (on))
    FORM_ROW_CHAIN(Arrows, (int id), (id))
    FORM_ROW_CHAIN(GapAbove, (int pixels), (pixels))
    FORM_ROW_CHAIN(PixelWidth, (int pixels), (pixels))
#undef FORM_ROW_CHAIN
};

// The rows of a page over record type R (a declared page's, a class page's,
// a record form page's): a row of another record does not go in.
template <typename R>
using FormPageRows = std::vector<FORM_ROW<R>>;

// A row of the kind, control id, label text (0 for none) and a binding
// over R.
template <typename R>
FORM_ROW<R> FormRow(FormKind kind, int id, int textId, FORM_BINDING_OF<R> bind)
{
    FORM_ROW<R> f;
    f.id = id;
    f.textId = textId;
    f.kind = kind;
    f.bind = std::move(bind);
    return f;
}

// A row over R without a binding (a label, a read-only line).
template <typename R>
FORM_ROW<R> FormRowOf(FormKind kind, int id, int textId)
{
    return FormRow(kind, id, textId, FORM_BINDING_OF<R>{});
}

// An integer member (uint8_t, uint16_t, ...).
template <typename R, typename M>
FORM_BINDING_OF<R> FormMember(M R::*member)
{
    static_assert(std::is_integral_v<M>, "FormMember binds an integer member");
    FORM_BINDING_OF<R> b;
    b.get = [member](const void* r) { return static_cast<std::int64_t>(static_cast<const R*>(r)->*member); };
    b.set = [member](void* r, std::int64_t v) { static_cast<R*>(r)->*member = static_cast<M>(v); };
    return b;
}

// An element of an integer array member.
template <typename R, typename M, std::size_t N>
FORM_BINDING_OF<R> FormElement(M (R::*member)[N], std::size_t index)
{
    static_assert(std::is_integral_v<M>, "FormElement binds an integer array");
    FORM_BINDING_OF<R> b;
    b.get = [member, index](const void* r) {
        return static_cast<std::int64_t>((static_cast<const R*>(r)->*member)[index]);
    };
    b.set = [member, index](void* r, std::int64_t v) { (static_cast<R*>(r)->*member)[index] = static_cast<M>(v); };
    return b;
}

// Bits shift .. shift + width - 1 of an integer member; the other bits keep
// what they hold.
template <typename R, typename M>
FORM_BINDING_OF<R> FormBits(M R::*member, int shift, int width)
{
    static_assert(std::is_integral_v<M>, "FormBits binds an integer member");
    using U = std::make_unsigned_t<M>;
    const std::uint64_t mask = ((width >= 64 ? ~0ULL : ((1ULL << width) - 1ULL))) << shift;
    FORM_BINDING_OF<R> b;
    b.get = [member, shift, mask](const void* r) {
        const std::uint64_t v = static_cast<U>(static_cast<const R*>(r)->*member);
        return static_cast<std::int64_t>((v & mask) >> shift);
    };
    b.set = [member, shift, mask](void* r, std::int64_t v) {
        M& field = static_cast<R*>(r)->*member;
        const std::uint64_t old = static_cast<U>(field);
        const std::uint64_t bits = (static_cast<std::uint64_t>(v) << shift) & mask;
        field = static_cast<M>(static_cast<U>((old & ~mask) | bits));
    };
    return b;
}

// A UTF-16 text field: read up to its first 0 (or a never written 0xFFFF);
// written with its end mark when there is room and 0xFFFF units after it, as
// a load leaves the configuration's texts (a text left as it was keeps its
// field).
template <typename R, std::size_t N>
FORM_BINDING_OF<R> FormText(char16_t (R::*member)[N])
{
    FORM_BINDING_OF<R> b;
    b.getText = [member](const void* r) {
        const char16_t* field = static_cast<const R*>(r)->*member;
        return QStringView(fixed_text::View(field, N, fixed_text::End::ZeroOrFree)).toString();
    };
    b.setText = [member](void* r, const QString& text) {
        fixed_text::WriteChanged(static_cast<R*>(r)->*member, text.toStdU16String(), fixed_text::Pad::MarkThenFree, N);
    };
    return b;
}

// Any numeric field through a pair of functions over the record.
template <typename R>
FORM_BINDING_OF<R> FormGetSet(std::function<std::int64_t(const R&)> get, std::function<void(R&, std::int64_t)> set)
{
    FORM_BINDING_OF<R> b;
    b.get = [get](const void* r) { return get(*static_cast<const R*>(r)); };
    if (set)
        b.set = [set](void* r, std::int64_t v) { set(*static_cast<R*>(r), v); };
    return b;
}

// Any text field through a pair of functions over the record (set may be
// empty for a read-only row).
template <typename R>
FORM_BINDING_OF<R> FormTextGetSet(std::function<QString(const R&)> get, std::function<void(R&, const QString&)> set = {})
{
    FORM_BINDING_OF<R> b;
    b.getText = [get](const void* r) { return get(*static_cast<const R*>(r)); };
    if (set)
        b.setText = [set](void* r, const QString& t) { set(*static_cast<R*>(r), t); };
    return b;
}

// ---- Declared fields ----

// A binding over a declared field of record type R (FieldFacts.h): a row
// made from it is a FORM_FIELD_ROW<R>, which takes its range, step, unit,
// list entries, text length and characters from the declaration and has no
// setter to state its own.
template <typename R>
struct FORM_FIELD_BINDING : FORM_BINDING_OF<R>
{
    const FIELD_FACTS* declared = nullptr;
};

namespace form_field_detail {

template <auto Member>
using RecordOf = typename field_facts::MEMBER_OF<decltype(Member)>::Record;

template <typename R>
FORM_FIELD_BINDING<R> Declared(FORM_BINDING_OF<R> bind, const FIELD_FACTS& declared)
{
    FORM_FIELD_BINDING<R> b;
    static_cast<FORM_BINDING_OF<R>&>(b) = std::move(bind);
    b.declared = &declared;
    return b;
}

} // namespace form_field_detail

// A declared member: an integer, or a UTF-16 text (as FormText binds it).
template <auto Member>
FORM_FIELD_BINDING<form_field_detail::RecordOf<Member>> FormField()
{
    using T = typename field_facts::MEMBER_OF<decltype(Member)>::Type;
    if constexpr (std::is_array_v<T>)
        return form_field_detail::Declared(FormText(Member), FieldFacts<Member>());
    else
        return form_field_detail::Declared(FormMember(Member), FieldFacts<Member>());
}

// A declared member read and written through a pair of functions of the
// page's (a value it shows for one the list lacks, a store with a rule of
// its own); the range and entries are still the declaration's.
template <auto Member, typename R = form_field_detail::RecordOf<Member>>
FORM_FIELD_BINDING<R> FormField(std::type_identity_t<std::function<std::int64_t(const R&)>> get,
                                std::type_identity_t<std::function<void(R&, std::int64_t)>> set)
{
    return form_field_detail::Declared(FormGetSet<R>(std::move(get), std::move(set)), FieldFacts<Member>());
}

// A declared text member through a pair of functions of the page's.
template <auto Member, typename R = form_field_detail::RecordOf<Member>>
FORM_FIELD_BINDING<R> FormFieldText(std::type_identity_t<std::function<QString(const R&)>> get,
                                    std::type_identity_t<std::function<void(R&, const QString&)>> set)
{
    return form_field_detail::Declared(FormTextGetSet<R>(std::move(get), std::move(set)), FieldFacts<Member>());
}

// Element `index` of a declared array member, of integers or of UTF-16
// texts (every element has the member's facts).
template <auto Array>
FORM_FIELD_BINDING<form_field_detail::RecordOf<Array>> FormFieldAt(std::size_t index)
{
    using R = form_field_detail::RecordOf<Array>;
    using E = std::remove_extent_t<typename field_facts::MEMBER_OF<decltype(Array)>::Type>;
    if constexpr (std::is_array_v<E>) {
        constexpr std::size_t N = std::extent_v<E>;
        FORM_BINDING_OF<R> b;
        b.getText = [index](const void* r) {
            const char16_t* field = (static_cast<const R*>(r)->*Array)[index];
            return QStringView(fixed_text::View(field, N, fixed_text::End::ZeroOrFree)).toString();
        };
        b.setText = [index](void* r, const QString& text) {
            fixed_text::WriteChanged((static_cast<R*>(r)->*Array)[index], text.toStdU16String(),
                                     fixed_text::Pad::MarkThenFree, N);
        };
        return form_field_detail::Declared(std::move(b), FieldFacts<Array>());
    } else {
        return form_field_detail::Declared(FormElement(Array, index), FieldFacts<Array>());
    }
}

// Member `Member` of element `index` of an array of records (the hour of
// timed text k): the facts are those of the element record's member.
template <auto Array, auto Member>
FORM_FIELD_BINDING<form_field_detail::RecordOf<Array>> FormFieldOf(std::size_t index)
{
    using R = form_field_detail::RecordOf<Array>;
    using E = form_field_detail::RecordOf<Member>;
    using T = typename field_facts::MEMBER_OF<decltype(Member)>::Type;
    FORM_BINDING_OF<R> b;
    if constexpr (std::is_array_v<T>) {
        constexpr std::size_t N = std::extent_v<T>;
        b.getText = [index](const void* r) {
            const char16_t* field = (static_cast<const R*>(r)->*Array)[index].*Member;
            return QStringView(fixed_text::View(field, N, fixed_text::End::ZeroOrFree)).toString();
        };
        b.setText = [index](void* r, const QString& text) {
            fixed_text::WriteChanged((static_cast<R*>(r)->*Array)[index].*Member, text.toStdU16String(),
                                     fixed_text::Pad::MarkThenFree, N);
        };
    } else {
        static_assert(std::is_integral_v<T>, "FormFieldOf binds an integer or a text");
        b.get = [index](const void* r) {
            const E& e = (static_cast<const R*>(r)->*Array)[index];
            return static_cast<std::int64_t>(e.*Member);
        };
        b.set = [index](void* r, std::int64_t v) {
            E& e = (static_cast<R*>(r)->*Array)[index];
            e.*Member = static_cast<T>(v);
        };
    }
    return form_field_detail::Declared(std::move(b), FieldFacts<Member>());
}

// A row over a declared field (FormRow of a FORM_FIELD_BINDING): its values
// are the declaration's. Its setters place the row and say how it shows a
// value its list lacks; none states a range, a length or entries. It is a
// FORM_ROW<R> wherever one is taken (a page's FormPageRows<R>).
template <typename R>
struct FORM_FIELD_ROW
{
    explicit FORM_FIELD_ROW(FORM_ROW<R> row) : m_Row(std::move(row)) {}
    operator FORM_ROW<R>() const { return m_Row; }

#define FORM_FIELD_ROW_CHAIN(name, params, args)                                             \
    FORM_FIELD_ROW& name params                                                              \
    {                                                                                        \
        m_Row.name args;                                                                     \
        return *this;                                                                        \
    }
    FORM_FIELD_ROW_CHAIN(At, (int gridRow, int pair = 0), (gridRow, pair))
    FORM_FIELD_ROW_CHAIN(In, (int placeIndex), (placeIndex))
    FORM_FIELD_ROW_CHAIN(Label, (int id), (id))
    FORM_FIELD_ROW_CHAIN(SpinId, (int id), (id))
    FORM_FIELD_ROW_CHAIN(Width, (int chars), (chars))
    // A list of records the page fills (zones, contacts): the declaration
    // gives its range only.
    FORM_FIELD_ROW_CHAIN(Fill, (std::function<void(QComboBox*)> f), (std::move(f)))
    FORM_FIELD_ROW_CHAIN(NoSelection, (std::int64_t v), (v))
    FORM_FIELD_ROW_CHAIN(ReadOnly, (bool on = true), (on))
    FORM_FIELD_ROW_CHAIN(Snap, (bool on = true), (on))
    FORM_FIELD_ROW_CHAIN(Sorted, (bool on = true), (on))
    FORM_FIELD_ROW_CHAIN(NoneWhenMissing, (bool on = true), (on))
    FORM_FIELD_ROW_CHAIN(KeepUnlisted, (bool on = true), (on))
    FORM_FIELD_ROW_CHAIN(RepairUnlisted, (bool on = true), (on))
    FORM_FIELD_ROW_CHAIN(KeepOrRepairUnlisted, (std::function<bool(std::int64_t)> kept), (std::move(kept)))
    FORM_FIELD_ROW_CHAIN(Live, (bool on = true), (on))
    FORM_FIELD_ROW_CHAIN(Arrows, (int id), (id))
    FORM_FIELD_ROW_CHAIN(GapAbove, (int pixels), (pixels))
    FORM_FIELD_ROW_CHAIN(PixelWidth, (int pixels), (pixels))
#undef FORM_FIELD_ROW_CHAIN

private:
    FORM_ROW<R> m_Row;
};

// A row of the kind, control id, label text (0 for none) and a declared
// field of R.
template <typename R>
FORM_FIELD_ROW<R> FormRow(FormKind kind, int id, int textId, FORM_FIELD_BINDING<R> bind)
{
    FORM_ROW<R> f;
    f.id = id;
    f.textId = textId;
    f.kind = kind;
    f.declared = bind.declared;
    f.bind = static_cast<FORM_BINDING_OF<R>&&>(std::move(bind));
    return FORM_FIELD_ROW<R>(std::move(f));
}

// The shown number of a declaration: range and step in shown units and the
// transform.
FORM_NUMBER DeclaredNumber(const FIELD_FACTS& facts);

// ---- The form ----

class CPageFormBase
{
public:
    explicit CPageFormBase(std::vector<FORM_FIELD_DATA> rows);
    virtual ~CPageFormBase();
    CPageFormBase(const CPageFormBase&) = delete;
    CPageFormBase& operator=(const CPageFormBase&) = delete;

    const std::vector<FORM_FIELD_DATA>& Rows() const { return m_Rows; }
    const FORM_FIELD_DATA* Row(int id) const;
    // The record type's size in bytes.
    virtual std::size_t RecordSize() const = 0;

    // Makes every row's control (and label) as children of parent and places
    // them in grid: row r, column pair c at columns 2c (label), 2c + 1
    // (control); a check box without a label sits in the control's column.
    // The column after the last pair takes the stretch, so controls keep the
    // width of their content.
    void Build(QWidget* parent, QGridLayout* grid);
    // The same over several places (a row's place indexes the list).
    struct Place
    {
        QWidget* parent;
        QGridLayout* grid;
    };
    void Build(const std::vector<Place>& places);
    // Fixed placement of every row on parent (see FORM_PIXELS).
    void BuildFixed(QWidget* parent, const FORM_PIXELS& pixels);
    // Moves a row's control, its arrows and its label by dy pixels (negative:
    // up), for the rows below a hidden row of a fixed placement.
    void ShiftRow(int id, int dy);
    // The control of a row (the edit of a Spin row, the first radio button's
    // parent box of a RadioGroup row).
    QWidget* Control(int id) const;
    QLabel* Label(int id) const;
    // Sets the labels of rows to the texts of their language keys; a row
    // without a label is passed over.
    void SetLabelKeys(std::initializer_list<std::pair<int, const char*>> labels);

    // Shows the record in every row's control.
    void LoadFrom(const void* record);
    // Writes every storable row the user has changed since it was loaded into
    // the record; a row whose control still shows what it showed at loading
    // leaves its field as it is, so a value the control cannot show (a list
    // without its entry, a number out of range, bits no control shows) is
    // kept until the user edits it. A number outside its range is skipped
    // (the record keeps its value); read-only rows are never stored.
    void StoreTo(void* record) const;
    void StoreRowTo(int id, void* record) const;
    // Shows row id's value of the record.
    void LoadRow(int id, const void* record);
    // Whether row id's control was changed since the row was loaded (what
    // decides whether storing writes it); for a page's own copies of a row.
    bool IsRowChanged(int id) const;
    // Whether any storable row was changed since it was loaded.
    bool IsAnyRowChanged() const;
    // Marks row id changed, so that storing writes what it shows even when
    // that equals what it showed at loading: for a page rule that sets the
    // row in answer to the user's edit of another row.
    void MarkRowChanged(int id);
    // Takes what every row shows now as its loaded state: for the rules a
    // page applies right after loading (enabling, clearing rows that are
    // off), which are no edit of the user's and store nothing by themselves.
    void MarkAllLoaded();

    // Checks every enabled number row's text; shows the first refusal's
    // message and returns false.
    bool Validate();
    // Checks one number row's text (what leaving its box does): outside the
    // range, the message is shown and the box shows its last good text;
    // inside, the text is rounded to the step. False when refused.
    bool CheckNumber(int id);

    // The record value a number row's text stands for (rounded to the step
    // when asked; storing takes the text as shown); false when the text
    // reads outside the row's range.
    bool ReadNumber(const FORM_FIELD_DATA& row, std::int64_t* value, bool roundToStep = false) const;
    // The text a number row shows for a record value.
    static QString ShownText(const FORM_FIELD_DATA& row, std::int64_t value);

    // Enables or disables a row's control (with its spin and label).
    void SetRowEnabled(int id, bool enabled);
    void SetRowVisible(int id, bool visible);
    // Gives a number row another range and step (and its spin with it); the
    // box keeps its text. A row over a declared field keeps within the
    // field's range (a page rule narrows it, never widens it) unless the two
    // share no value.
    void SetRowRange(int id, const FORM_NUMBER& number);
    // Shows a record not in use: empties every edit and number box, leaves
    // every list without a selection and clears every tick, each row marked
    // loaded (nothing of the record shown before stays on a control).
    void ClearTexts();
    void SetAllEnabled(bool enabled);

    // Called after the user changed a row's control (not while loading).
    void SetChangeHandler(std::function<void(int id)> handler) { m_OnChange = std::move(handler); }
    bool IsLoading() const { return m_bLoading; }
    // While suspended the change handler is not called (checks that set
    // controls one by one).
    void SuspendChanges(bool suspend) { m_bSuspended = suspend; }

private:
    // The controls made for a row. They belong to their parent widget; the
    // form's connections run in m_pContext, so none outlives the form.
    struct Made
    {
        QWidget* control = nullptr;
        QWidget* spin = nullptr;
        QWidget* box = nullptr;        // the box holding an edit and its arrows, if any
        QLabel* label = nullptr;
        std::vector<QWidget*> buttons; // RadioGroup
        QString lastGood;              // Number / Spin
        QString loaded;                // the control's state when the row was loaded
        mutable bool changed = false;  // the row differed from its loaded state (until the next load)
        bool repair = false;           // RepairUnlisted: the loaded value had no entry (until the next load)
        bool typed = false;            // typed into since the box was last left or loaded
        QString ruleText;              // what a page rule last wrote into the box (null: none since loading)
        QString loadedText;            // Tone: the text the row showed when loaded
    };
    // The control's state as a text, for comparing with its loaded state.
    QString StateAt(std::size_t index) const;
    void MarkLoaded(std::size_t index);
    bool IsChangedAt(std::size_t index) const;
    // Whether leaving a box finds it showing what a page rule wrote into it,
    // untyped since: no edit of the box's own.
    bool LeftAsRuleSetIt(std::size_t index) const;
    void BuildRow(std::size_t index, QWidget* parent, QGridLayout* grid, int gridRow);
    void PlaceFixed(std::size_t index, const FORM_PIXELS& pixels, int y);
    void LoadRowAt(std::size_t index, const void* record);
    void StoreRowAt(std::size_t index, void* record) const;
    bool CheckNumberAt(std::size_t index, bool showMessage);
    void Changed(int id);
    int IndexOf(int id) const;

    std::vector<FORM_FIELD_DATA> m_Rows;
    std::vector<Made> m_Made;
    std::unique_ptr<QObject> m_pContext;
    std::function<void(int)> m_OnChange;
    bool m_bLoading = false;
    bool m_bSuspended = false;
    struct
    {
        int digit = 0;
        int margin = 0;
        int Of(int chars) const { return digit * chars + margin; }
    } m_CharWidth;
};

// The form of one record type.
template <typename R>
class CPageForm : public CPageFormBase
{
public:
    using Record = R;
    // Rows over the record: a row of another record does not compile.
    explicit CPageForm(const std::vector<FORM_ROW<R>>& rows)
        : CPageFormBase(std::vector<FORM_FIELD_DATA>(rows.begin(), rows.end()))
    {
    }
    explicit CPageForm(std::initializer_list<FORM_ROW<R>> rows)
        : CPageFormBase(std::vector<FORM_FIELD_DATA>(rows.begin(), rows.end()))
    {
    }
    // Untyped rows, of the pages not yet typed by their record.
    explicit CPageForm(std::vector<FORM_FIELD_DATA> rows) : CPageFormBase(std::move(rows)) {}
    std::size_t RecordSize() const override { return sizeof(R); }
    void Load(const R& record) { LoadFrom(&record); }
    void Store(R& record) const { StoreTo(&record); }
};

// A page that holds forms; the shared page checks run over them.
class IFormPage
{
public:
    virtual ~IFormPage() = default;
    // The page's forms with the record each one shows.
    struct Bound
    {
        CPageFormBase* form;
        void* record;
    };
    virtual std::vector<Bound> PageForms() = 0;
};

// A page that is one form over one record: Base is the page's own base
// (CPageBase or a page family's base). The page makes its form of rows over
// R (MakeRecordForm: a row of another record does not compile) and loads it;
// the record comes from the function given at construction (nullptr while
// there is none to show or write). Storing writes the form into the record
// unless mayStore, when given, says the page must not write now; the shared
// checks are offered the form whenever there is a record.
template <typename Base, typename R>
class CRecordFormPage : public Base, public IFormPage
{
public:
    using RecordOf = R* (*)();
    using MayStore = bool (*)();

    void StoreControls() override
    {
        R* record = m_RecordOf();
        if (m_pForm && record != nullptr && (m_MayStore == nullptr || m_MayStore()))
            m_pForm->Store(*record);
    }
    std::vector<Bound> PageForms() override
    {
        R* record = m_RecordOf();
        if (!m_pForm || record == nullptr)
            return {};
        return {{m_pForm.get(), record}};
    }
    // The page's form (null until made).
    CPageForm<R>* Form() const { return m_pForm.get(); }

protected:
    CRecordFormPage(QWidget* parent, RecordOf recordOf, MayStore mayStore = nullptr)
        : Base(parent), m_RecordOf(recordOf), m_MayStore(mayStore)
    {
    }
    R* FormRecord() const { return m_RecordOf(); }
    // Makes the page's form of rows over its record.
    template <typename Rows>
    CPageForm<R>& MakeRecordForm(const Rows& rows)
    {
        static_assert(std::is_same_v<Rows, FormPageRows<R>>,
                      "the page's rows are not over the page's record (FormPageRows<R> of its record type)");
        m_pForm = std::make_unique<CPageForm<R>>(rows);
        return *m_pForm;
    }

private:
    std::unique_ptr<CPageForm<R>> m_pForm;
    RecordOf m_RecordOf;
    MayStore m_MayStore;
};
