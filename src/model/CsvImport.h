#pragma once
// CSV list file import: reads a file written by the CSV export (CsvLayout.h)
// into the configuration. The whole file is read and checked first; only a
// file that passes every check replaces the eight lists (digital and analog
// channels, zones, scan lists, digital contacts, RX group lists, quick texts,
// DMR status messages) and takes over the band limits. A refused file leaves
// the configuration and the selection globals exactly as they were.
//
// Standard C++ only; runs on the user-interface thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMachineData;

// Format version of the last CSV file imported ("V2.53" gives 253); only the
// channel lines depend on it. Distinct from g_nFileFormatVersion.
extern int g_nCsvFormatVersion;

struct CSV_IMPORT_RESULT_DATA
{
    bool ok = false;
    // Text id of the message to show (TextId::CsvImport...); 0 on success.
    int textId = 0;
    // The cell that refused the file (row and column from 1); 0 when the
    // file as a whole was refused (unreadable, no byte-order mark, a line it
    // lacks: the detail alone then says why).
    int row = 0;
    int column = 0;
    // What the cell needs (a TextId::CsvCell... text) and the values of its
    // %1, %2, ... (the cell's own text among them).
    int detailTextId = 0;
    std::vector<std::u16string> detailArgs;
};

// Imports the CSV file at path into data. On success the band limits of the
// radio information block, g_dRadioMinRxFreq / g_dRadioMaxRxFreq and
// g_nCsvFormatVersion are taken over, the channel running counts rebuilt and
// g_bConfigModified set. On failure nothing changes and textId says why:
// TextId::CsvImportUnknownModel, TextId::CsvImportBandMismatch, or
// TextId::CsvImportInvalid for every other refusal (unreadable file, no
// byte-order mark, a cell that is not what its column needs, a number used
// twice, missing rows); row, column and the detail name the cell.
//
// Every cell is checked against its column before anything is taken over:
// numbers must be whole numbers the field can hold, on/off cells 0 or 1,
// frequencies numbers inside the band, band limits numbers with the upper
// above the lower; a record line must hold every column of its list. The
// model, the band and the region are never changed from a cell that could
// not be read.
CSV_IMPORT_RESULT_DATA ImportCsvFile(CMachineData& data, std::u16string_view path);

// The message of a refused import, in the interface language: the text of
// textId, then the row, the column and what the cell needs.
std::u16string CsvImportMessage(const CSV_IMPORT_RESULT_DATA& result);

// The same on the file's bytes (byte-order mark included).
CSV_IMPORT_RESULT_DATA ImportCsvBytes(CMachineData& data, std::string_view bytes);

// True when a CSV file of this model name can be imported.
bool IsCsvImportModel(std::u16string_view modelName);
