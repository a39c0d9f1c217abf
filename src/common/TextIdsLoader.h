#pragma once
// Numbered interface texts (CBase::GetLangString) of the loader pages. One
// constant TextId::name per id; the shipped "language(005).sys" holds an
// English and a Chinese text for each (a test checks it). An id is listed once:
// in the header of the only library that names it, else in the narrowest family
// header all its users include (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_LOADER(X) \
    /* Firmware loader */ \
    X(LoaderCaption, 80038) \
    X(LoaderPortOpenFailed, 406) \
    X(LoaderRunFinished, 90031) \
    X(LoaderRunFailed, 90038) \
    X(LoaderTftpPortBusy, 93600) \
    X(LoaderFileUnreadable, 94100) \
    X(LoaderFetchFailed, 94101) \
    X(LoaderFetchNotConfirmed, 94102) \
    X(LoaderSerialLost, 94103) \
    X(LoaderNothingToDo, 94104) \
    X(LoaderMissingFolder, 94105) \
    X(LoaderMissingParts, 94106) \
    X(LoaderMissingServer, 94107) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_LOADER(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
