#pragma once
// Numbered interface texts (CBase::GetLangString) used by the program, one
// named constant per text id. The shipped "language(005).sys" holds an English
// and a Chinese text for every id listed here; a test checks it, so a new id
// goes into this list together with its two texts.
//
// Each line: X(name, id). The list makes both the constants TextId::name and
// the table TextId::kAll.

#define RADIO_TEXT_IDS(X)                                                          \
    /* Asks the user to confirm the restart that a change of language needs. */ \
    X(LanguageRestartConfirm, 240)                                                 \
    /* The no-tone entry of the tone combos ("Off"). */                            \
    X(ToneOff, 90025)                                                              \
    /* A digit text holds a character that cannot be stored as a dial digit. */  \
    X(BcdInvalidDigits, 92300)

namespace TextId {

#define RADIO_TEXT_ID_CONSTANT(name, id) inline constexpr int name = id;
RADIO_TEXT_IDS(RADIO_TEXT_ID_CONSTANT)
#undef RADIO_TEXT_ID_CONSTANT

struct Entry
{
    const char* name;
    int id;
};

#define RADIO_TEXT_ID_ENTRY(name, id) Entry{#name, id},
// Every id of the list, in list order.
inline constexpr Entry kAll[] = {RADIO_TEXT_IDS(RADIO_TEXT_ID_ENTRY)};
#undef RADIO_TEXT_ID_ENTRY

} // namespace TextId
