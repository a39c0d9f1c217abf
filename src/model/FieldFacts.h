#pragma once
// The facts of a record's field, declared once beside the record's layout,
// in the header its section and the pages include (the general settings':
// model/GeneralSettingsFields.h): the values the field takes (a range on a
// step, or a list's entries), the value a new configuration starts with
// (`initial`), the value a load puts in place of one the field does not take
// (`fallback`, the initial value unless given), the unit a page shows it in
// (shown = (value * scale + offset) / 10^decimals), the texts of a list's
// entries and the length and characters of a text. The loader's repairs
// (KeepDeclared), the default setters (SetDeclaredDefault) and every form row
// and grid column over the field (FormField, pages/base/PageForm.h;
// DeclaredGridField, pages/base/GridNamedFields.h) take them from here, so a
// control is never narrower or wider than its field and no range, default or
// list of a declared field is stated twice.
//
//   DECLARE_FIELD(GENERAL_SETTINGS_DATA, destination_id, .minimum = 1, .maximum = 1024, .initial = 999);
//
// The designators follow the order of FIELD_FACTS. A list names its entries
// (an array of FIELD_ENTRY declared before it) or a language text of entries
// separated by "|" (entry k takes k); a list of records the page fills (the
// zones, the contacts) has a range only. A field whose facts follow the
// selection or another record (the model, the band, a marker file) names the
// function that answers them now (`now`; FieldNow asks it). A field declared
// twice does not compile; a form row over a field without a declaration is
// refused by FormField at compile time. A narrower range a page gives a
// field (a bound set by another field of the page) is a rule of the page:
// CPageFormBase::SetRowRange narrows a declared row, never widens it.
// No Qt here: texts are language text ids (common/TextIds*.h) or literals.
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

// One entry of a list: the value the record holds for it and its text.
struct FIELD_ENTRY
{
    std::int64_t value = 0;
    int textId = 0;         // its language text; 0 for the literal
    const char* text = "";  // a literal text ("700Hz")
};

struct FIELD_FACTS
{
    const char* name = "";        // "RECORD::member", set by DECLARE_FIELD
    std::int64_t minimum = 0;     // in the record's units
    std::int64_t maximum = 0;
    std::int64_t step = 1;        // the values taken are minimum + k * step
    std::int64_t initial = 0;     // a new configuration's value
    std::int64_t fallback = std::numeric_limits<std::int64_t>::min();  // a load's repair; min: the initial value
    std::int64_t scale = 1;       // shown units (10^-decimals) per record unit
    std::int64_t offset = 0;      // added after scaling, in shown units
    int decimals = 0;
    std::span<const FIELD_ENTRY> entries = {};  // a list's entries
    int listTextId = 0;           // a list's entries from one language text, "|" between them
    int length = 0;               // a text field: its longest text in UTF-16 units
    const char16_t* characters = nullptr;  // a text field: the characters it takes; null for any
    FIELD_FACTS (*now)() = nullptr;        // facts that follow the selection: answers them now
};

namespace field_facts {

// The declaration of a member (&RECORD::member); null for none.
template <auto Member>
inline constexpr const FIELD_FACTS* kDeclared = nullptr;
// Whether a member has a declaration, said apart from the pointer: under the
// sanitizers the compiler takes no address for non-null in a constant.
template <auto Member>
inline constexpr bool kHasDeclaration = false;

// The facts as they hold now: a declaration's own, or what its function
// answers under the current selection (with the declaration's name).
inline FIELD_FACTS Now(const FIELD_FACTS& declared)
{
    if (declared.now == nullptr)
        return declared;
    FIELD_FACTS f = declared.now();
    f.name = declared.name;
    f.now = nullptr;
    return f;
}

// What a load writes in place of a value the field does not take.
inline std::int64_t FallbackOf(const FIELD_FACTS& f)
{
    return f.fallback == std::numeric_limits<std::int64_t>::min() ? f.initial : f.fallback;
}

// Whether the field takes value: a value of its range on its step; a list
// without a range of its own takes its entries' values.
inline bool Holds(const FIELD_FACTS& f, std::int64_t value)
{
    if (!f.entries.empty() && f.maximum <= f.minimum) {
        for (const FIELD_ENTRY& e : f.entries)
            if (e.value == value)
                return true;
        return false;
    }
    return value >= f.minimum && value <= f.maximum && (f.step <= 1 || (value - f.minimum) % f.step == 0);
}

template <typename>
struct MEMBER_OF;
template <typename R, typename T>
struct MEMBER_OF<T R::*>
{
    using Record = R;
    using Type = T;
};

} // namespace field_facts

// Whether a member has a declaration.
template <auto Member>
inline constexpr bool kIsDeclared = field_facts::kHasDeclaration<Member>;

// The declaration of a member; a member without one does not compile.
template <auto Member>
const FIELD_FACTS& FieldFacts()
{
    static_assert(kIsDeclared<Member>, "the field has no declaration (DECLARE_FIELD beside its record's layout)");
    return *field_facts::kDeclared<Member>;
}

// The field's facts under the current selection.
template <auto Member>
FIELD_FACTS FieldNow()
{
    return field_facts::Now(FieldFacts<Member>());
}

// A load's repair: a value the field does not take becomes its fallback.
template <auto Member>
void KeepDeclared(typename field_facts::MEMBER_OF<decltype(Member)>::Record& record)
{
    using T = typename field_facts::MEMBER_OF<decltype(Member)>::Type;
    static_assert(std::is_integral_v<T>, "KeepDeclared keeps a number");
    const FIELD_FACTS f = FieldNow<Member>();
    if (!field_facts::Holds(f, static_cast<std::int64_t>(record.*Member)))
        record.*Member = static_cast<T>(field_facts::FallbackOf(f));
}

// A default setter's value: the field's initial value.
template <auto Member>
void SetDeclaredDefault(typename field_facts::MEMBER_OF<decltype(Member)>::Record& record)
{
    using T = typename field_facts::MEMBER_OF<decltype(Member)>::Type;
    static_assert(std::is_integral_v<T>, "SetDeclaredDefault sets a number");
    record.*Member = static_cast<T>(FieldNow<Member>().initial);
}

// Declares the facts of Record::member (at global scope, beside the record's
// layout): DECLARE_FIELD(RECORD, member, .minimum = 1, .maximum = 8, ...).
#define DECLARE_FIELD(Record, member, ...)                                                           \
    namespace field_facts {                                                                          \
    inline constexpr FIELD_FACTS kFacts_##Record##_##member{.name = #Record "::" #member, __VA_ARGS__}; \
    template <>                                                                                      \
    inline constexpr const FIELD_FACTS* kDeclared<&Record::member> = &kFacts_##Record##_##member;    \
    template <>                                                                                      \
    inline constexpr bool kHasDeclaration<&Record::member> = true;                                   \
    }                                                                                                \
    static_assert(true, "")
