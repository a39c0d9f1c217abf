#pragma once
// Numbered interface texts (CBase::GetLangString) of the message and key pages.
// One constant TextId::name per id; the shipped "language(005).sys" holds an
// English and a Chinese text for each (a test checks it). An id is listed once:
// in the header of the only library that names it, else in the narrowest family
// header all its users include (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_MESSAGES(X) \
    /* Navigation tree captions of the radio models. */ \
    X(NavQuickTexts, 1665) \
    X(NavStatusMessages, 3900) \
    /* quick texts, DMR status messages, DDA templates and encryption keys */ \
    X(StatusNumberTooHigh, 80071) \
    X(DdaNoCurrentRow, 7501) \
    X(DdaChoiceLabel, 7502) \
    X(DdaTemplateTooLong, 93620) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int StatusTextColumn = 3901;  // MptStatusTextHeader
inline constexpr int StatusNumberColumn = 2051;  // MptStatusCodeHeader
inline constexpr int NewStatusMessage = 3909;  // MptStatusNewText

RADIO_TEXT_IDS_MESSAGES(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
