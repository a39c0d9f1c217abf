#pragma once
// Numbered interface texts (CBase::GetLangString) of the repeater document, its
// files and its link. One constant TextId::name per id; the shipped
// "language(005).sys" holds an English and a Chinese text for each (a test
// checks it). An id is listed once: in the header of the only library that
// names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_REPEATER(X) \
    /* Repeater CSV import: the refusal, and what a cell needs (with the \
       CsvImportCellPlace and CsvCell texts above). */ \
    X(RepeaterCsvInvalid, 94830) \
    X(RepeaterCsvCellAddress, 94831) \
    X(RepeaterCsvLineMissing, 94832) \
    X(RepeaterCsvCellQuote, 94833) \
    /* A repeater channel name the repeater file cannot keep (%1: the name), \
       the same as a CSV cell's need, and a name another channel has. */ \
    X(RepeaterChannelNameRefused, 94834) \
    X(RepeaterCsvCellChannelName, 94835) \
    X(RepeaterCsvCellNameUsed, 94836) \
    /* A repeater template refused (%1: why). */ \
    X(RepeaterTemplateRefused, 94837) \
    X(RepeaterTemplateNoModel, 94838) \
    X(RepeaterTemplateNoRoundTrip, 94839) \
    /* A part of a repeater page in the incomplete-file message: "%1 of %2". */ \
    X(RepeaterFilePartOf, 94840) \
    /* Firmware loader */ \
    X(LoaderFileGone, 94108) \
    X(LoaderStepTimedOut, 94109) \
    X(LoaderUbootNoAnswer, 94630) \
    X(LoaderUbootTextMissing, 94631) \
    /* Repeater document texts: why a name or text is refused, the CSV cells \
       and lines that refuse a file, the file, read and name refusals, and \
       a file cut inside a key or section name. */ \
    X(RepeaterNameReasonEmpty, 97800) \
    X(RepeaterNameReasonTooLong, 97801) \
    X(RepeaterNameReasonSemicolon, 97802) \
    X(RepeaterNameReasonControl, 97803) \
    X(RepeaterNameReasonBackslash, 97804) \
    X(RepeaterNameReasonEdgeBlank, 97805) \
    X(RepeaterNameReasonEdgeQuote, 97806) \
    X(RepeaterNameReasonBlockWord, 97807) \
    X(RepeaterNameReasonHalfCharacter, 97808) \
    X(RepeaterNameReasonTaken, 97809) \
    X(RepeaterCsvCellSerialNumber, 97810) \
    X(RepeaterCsvCellAfterEnd, 97811) \
    X(RepeaterCsvRowAfterEnd, 97812) \
    X(RepeaterCsvNoLine, 97813) \
    X(RepeaterSerialNumberRefused, 97816) \
    X(RepeaterChannelNameTakenBy, 97817) \
    /* Both CSV imports: a file of another encoding or separator. */ \
    X(CsvSeparatorNotComma, 98015) \
    /* CSV imports: rows and members past what the tables hold. */ \
    X(RepeaterCsvTooManyChannels, 98020) \
    /* A repeater file, template or read: values the other routes would not \
       read back. */ \
    X(RepeaterChannelKeyNotNumber, 98030) \
    X(RepeaterKeyNotNumber, 98031) \
    X(RepeaterKeyNotAddress, 98032) \
    X(RepeaterChannelTypeMissing, 98033) \
    X(RepeaterChannelPastTable, 98022) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_REPEATER(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
