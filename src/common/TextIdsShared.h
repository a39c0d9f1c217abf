#pragma once
// Numbered interface texts (CBase::GetLangString) shared by the pages and the
// layers below them (buttons, on and off). One constant TextId::name per id;
// the shipped "language(005).sys" holds an English and a Chinese text for each
// (a test checks it). An id is listed once: in the header of the only library
// that names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_SHARED(X) \
    /* The on word of a flag shown as on or off. */ \
    X(FlagOn, 90003) \
    /* The off word of a flag shown as on or off. */ \
    X(FlagOff, 90004) \
    /* The no-tone entry of the tone combos ("Off"). */ \
    X(ToneOff, 90025) \
    /* Caption of a search filter: the grid's filter row, a list search edit. */ \
    X(SearchCaption, 90053) \
    /* trunking hunting parameters, system parameters and Tier III timers pages */ \
    X(TypedNumberUnreadable, 94301) \
    /* Name of the default all-call contact; also the "All Call" call type. */ \
    X(AllCallContact, 2272) \
    /* Trunking status messages: the text column and the default text's base. */ \
    X(PdtStatusMessage, 6311) \
    /* Base of list names and list tab captions ("List 1"). */ \
    X(ListName, 90020) \
    /* Base of zone names and zone tab captions ("Zone 1"). */ \
    X(ZoneName, 90021) \
    /* Channel editors, railway editor, phone systems page and record pager. */ \
    X(ButtonHelp, 90040) \
    /* Radio model dialog: labels, list texts, entries, the change question. */ \
    X(ModelDlgKindLabel, 649) \
    /* Read/write dialog: captions, buttons, check boxes, status band. */ \
    X(RwStatusBusy, 80033) \
    X(RwStatusDone, 80035) \
    /* Read/write sessions: refusals and outcomes. */ \
    X(RwNoRadio, 80016) \
    X(RwCommFailed, 427) \
    X(RwWriteDone, 233) \
    X(RwReadDone, 235) \
    /* File download, batch download and voice prompt dialogs. */ \
    X(DlStringFileFilter, 90062) \
    X(BatchClose, 90027) \
    /* Radio password prompt: label, first caption, caption after a wrong one. */ \
    X(PasLabel, 1108) \
    /* Button texts and the confirmation caption. */ \
    X(ButtonOk, 90000) \
    X(ButtonCancel, 90001) \
    /* Main menu captions of the radio models, and the side bar entry. */ \
    X(MenuNetwork, 7905) \
    X(MenuScan, 7906) \
    X(MenuTrunkContacts, 7917) \
    X(MenuSystem, 7922) \
    /* Navigation tree captions of the radio models. */ \
    X(NavNetwork, 90034) \
    /* OK button of the About box. */ \
    X(AboutOk, 90008) \
    /* Navigation tree captions of the radio models. */ \
    X(Nav5Tone, 2012) \
    X(Nav2Tone, 2011) \
    /* Navigation tree captions of the radio models. */ \
    X(NavChannel, 802) \
    /* Navigation tree captions of the radio models. */ \
    X(NavContacts, 1474) \
    X(NavScan, 6628) \
    X(NavSystem, 2603) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_SHARED(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
