#pragma once
// Numbered interface texts (CBase::GetLangString) of the page catalogue:
// captions of the pages it places. One constant TextId::name per id of
// common/TextIdsPageCatalog.def (common/TextIdConstants.inc makes them); the
// shipped "language(005).sys" holds an English and a Chinese text for each (a
// test checks it). An id is listed once: in the list of the only library that
// names it, else in the narrowest family list all its users include
// (scripts/split_text_ids.py places them).

#define RADIO_TEXT_ID_LIST "common/TextIdsPageCatalog.def"
#include "common/TextIdConstants.inc"
