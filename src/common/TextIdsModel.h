#pragma once
// Numbered interface texts (CBase::GetLangString) of the record model: CSV,
// templates, files, capabilities. One constant TextId::name per id; the shipped
// "language(005).sys" holds an English and a Chinese text for each (a test
// checks it). An id is listed once: in the header of the only library that
// names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_MODEL(X) \
    /* A CSV list file cannot be imported (unreadable, malformed, out of range). */ \
    X(CsvImportInvalid, 245) \
    /* A CSV list file names a radio model that cannot be imported. */ \
    X(CsvImportUnknownModel, 250) \
    /* A CSV list file is for another frequency band than the configuration. */ \
    X(CsvImportBandMismatch, 80018) \
    /* The cell that refused a CSV list file: "Row %1, column %2: %3", %3 one of \
       the CsvCell texts below, which say what the cell needs. */ \
    X(CsvImportCellPlace, 94570) \
    X(CsvCellWholeNumber, 94571) \
    X(CsvCellOnOff, 94572) \
    X(CsvCellFrequency, 94573) \
    X(CsvCellTone, 94574) \
    X(CsvCellMissing, 94575) \
    X(CsvRowMissing, 94576) \
    X(CsvRowNotEmpty, 94577) \
    X(CsvCellNumberUsed, 94578) \
    X(CsvCellBandOrder, 94579) \
    X(CsvCellVersion, 94580) \
    X(CsvCellModel, 94581) \
    X(CsvCellBandIndex, 94582) \
    X(CsvCellBandLimit, 94583) \
    /* Radio model dialog: labels, list texts, entries, the change question. */ \
    X(ModelNameQV465, 677) \
    X(ModelNameQV467, 678) \
    /* The five default quick texts. */ \
    X(DefaultQuickText1, 3902) \
    X(DefaultQuickText2, 3903) \
    X(DefaultQuickText3, 3904) \
    X(DefaultQuickText4, 3905) \
    X(DefaultQuickText5, 3906) \
    /* The default status message. */ \
    X(DefaultStatusMessage, 3907) \
    /* The default status message of an MPT1327 system. */ \
    X(DefaultMptStatusMessage, 3908) \
    /* The two default trunking quick texts. */ \
    X(PdtQuickText1, 6312) \
    X(PdtQuickText2, 6313) \
    /* A file that could not be read: why (platform/FileRead.h), and an \
       empty one. */ \
    X(FileReadEmpty, 98005) \
    /* Both CSV imports: a file of another encoding or separator. */ \
    X(CsvEncodingEightBit, 98010) \
    X(CsvEncodingBigEndian, 98011) \
    X(CsvEncodingNoMark, 98012) \
    X(CsvEncodingCut, 98013) \
    X(CsvSeparatorNotTab, 98014) \
    X(CsvSeparatorTabs, 98016) \
    X(CsvSeparatorCommas, 98017) \
    X(CsvSeparatorSemicolons, 98018) \
    /* CSV imports: rows and members past what the tables hold. */ \
    X(CsvCellZoneMembers, 98021) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int CsvCellQuote = 94833;  // RepeaterCsvCellQuote: both CSV imports

RADIO_TEXT_IDS_MODEL(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
