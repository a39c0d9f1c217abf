#pragma once
// Numbered interface texts (CBase::GetLangString) shared by the pages and the
// layers below them (buttons, on and off). One constant TextId::name per id;
// the shipped "language(005).sys" holds an English and a Chinese text for each
// (a test checks it). An id is listed once: in the list of the only library
// that names it, else in the narrowest family list all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

namespace TextId {
#define X RADIO_TEXT_ID_CONSTANT
#define SECOND RADIO_TEXT_ID_CONSTANT
#include "common/TextIdsShared.def"
#undef SECOND
#undef X
} // namespace TextId
