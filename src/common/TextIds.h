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
    /* Name of the default all-call contact; also the "All Call" call type. */ \
    X(AllCallContact, 2272)                                                        \
    /* The five default quick texts. */                                            \
    X(DefaultQuickText1, 3902)                                                     \
    X(DefaultQuickText2, 3903)                                                     \
    X(DefaultQuickText3, 3904)                                                     \
    X(DefaultQuickText4, 3905)                                                     \
    X(DefaultQuickText5, 3906)                                                     \
    /* The default status message. */                                             \
    X(DefaultStatusMessage, 3907)                                                  \
    /* The default status message of an MPT1327 system. */                        \
    X(DefaultMptStatusMessage, 3908)                                               \
    /* Trunking status messages: the text column and the default text's base. */ \
    X(PdtStatusMessage, 6311)                                                      \
    /* The two default trunking quick texts. */                                    \
    X(PdtQuickText1, 6312)                                                         \
    X(PdtQuickText2, 6313)                                                         \
    /* The on word of a flag shown as on or off. */                                \
    X(FlagOn, 90003)                                                               \
    /* The off word of a flag shown as on or off. */                               \
    X(FlagOff, 90004)                                                              \
    /* Base of list names and list tab captions ("List 1"). */                 \
    X(ListName, 90020)                                                             \
    /* Base of zone names and zone tab captions ("Zone 1"). */                    \
    X(ZoneName, 90021)                                                             \
    /* The no-tone entry of the tone combos ("Off"). */                            \
    X(ToneOff, 90025)                                                              \
    /* Caption of a search filter: the grid's filter row, a list search edit. */  \
    X(SearchCaption, 90053)                                                        \
    /* A digit text holds a character that cannot be stored as a dial digit. */  \
    X(BcdInvalidDigits, 92300)                                                     \
    /* No help page exists for a topic; %s is the topic. */                       \
    X(HelpTopicMissing, 93100)                                                     \
    /* A help topic names no page inside the help folder; %s is the topic. */     \
    X(HelpTopicInvalid, 93101)                                                     \
    /* The help page of a topic could not be opened; %s is the topic. */          \
    X(HelpTopicOpenFailed, 93102)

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
