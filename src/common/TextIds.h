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
    /* A CSV list file cannot be imported (unreadable, malformed, out of range). */ \
    X(CsvImportInvalid, 245)                                                       \
    /* A CSV list file names a radio model that cannot be imported. */            \
    X(CsvImportUnknownModel, 250)                                                  \
    /* A template file is not a template for this configuration; nothing pasted. */ \
    X(TemplateRejected, 430)                                                       \
    /* A CSV list file is for another frequency band than the configuration. */   \
    X(CsvImportBandMismatch, 80018)                                                \
    /* Radio model dialog: labels, list texts, entries, the change question. */ \
    X(ModelDlgModelLabel, 601)                                                  \
    X(ModelDlgSubTypeLabel, 602)                                                \
    X(ModelDlgBandLabel, 603)                                                   \
    X(ModelChangeConfirm, 609)                                                  \
    X(ModelFallbackSubTypes, 647)                                               \
    X(ModelKindList, 648)                                                       \
    X(ModelDlgKindLabel, 649)                                                   \
    X(SubTypeDmrTone, 664)                                                      \
    X(SubTypeDmrMdc, 666)                                                       \
    X(SubTypePdtTone, 669)                                                      \
    X(SubTypePdtMdc, 671)                                                       \
    X(ModelNameQV465, 677)                                                      \
    X(ModelNameQV467, 678)                                                      \
    X(SubTypeZnDmrMdc, 679)                                                     \
    X(SubTypeZnPdtMdc, 680)                                                     \
    X(SubTypeTier3Tone, 681)                                                    \
    X(SubTypeTier3Mdc, 682)                                                     \
    X(ModelDlgCaption, 1673)                                                    \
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
    /* Tooltip of the toolbar's New button. */                                \
    X(ToolNew, 2)                                                                  \
    /* Tooltip of the toolbar's Open button. */                               \
    X(ToolOpen, 3)                                                                 \
    /* Tooltip of the toolbar's Save button. */                               \
    X(ToolSave, 4)                                                                 \
    /* Tooltip of the toolbar's read-from-radio button. */                    \
    X(ToolReadRadio, 8)                                                            \
    /* Tooltip of the toolbar's write-to-radio button. */                     \
    X(ToolWriteRadio, 9)                                                           \
    /* Tooltip of the toolbar's Help button. */                               \
    X(ToolHelp, 13)                                                                \
    /* Caption of the About box. */                                           \
    X(AboutCaption, 14)                                                            \
    /* Product line of the About box. */                                      \
    X(AboutProduct, 15)                                                            \
    /* Tooltip of the repeater address box (radio kinds). */                  \
    X(ToolRepeaterAddress, 96)                                                     \
    /* Tooltip of the repeater address box (repeater kind). */                \
    X(ToolRepeaterAddressRepeater, 97)                                             \
    /* Tooltip of the toolbar's repeater connect button. */                   \
    X(ToolRepeaterConnect, 98)                                                     \
    /* Status bar: caption before the open file's path. */                    \
    X(StatusFileCaption, 213)                                                      \
    /* Status bar: no configuration file is open. */                          \
    X(StatusNoFile, 90007)                                                         \
    /* OK button of the About box. */                                         \
    X(AboutOk, 90008)                                                              \
    /* OK button of the one-line message dialog. */                           \
    X(MsgDlgOk, 90056)                                                             \
    /* Button texts and the confirmation caption. */                            \
    X(ButtonOk, 90000)                                                          \
    X(ButtonCancel, 90001)                                                      \
    /* The on word of a flag shown as on or off. */                                \
    X(FlagOn, 90003)                                                               \
    /* The off word of a flag shown as on or off. */                               \
    X(FlagOff, 90004)                                                              \
    X(ConfirmCaption, 90006)                                                    \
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
