#pragma once
// The CSV list file: one description shared by the CSV export and import.
//
// The file is UTF-16 little-endian text starting with FF FE; a line ends with
// CR LF and every cell is followed by one TAB (the count cell of the title
// lines from the zones on excepted). It holds, in this order: a header line,
// the digital channels, the analog channels, zones, scan lists, digital
// contacts, RX group lists, quick texts and DMR status messages. Each list
// block is a title line carrying its record count, a heading line and one line
// per record; the reader finds every block by adding up the counts.
//
// Titles and headings are numbered interface texts, written in the current
// language and never read back. Values are written and read by the cell forms
// below (CsvForm). Every cell is read as spreadsheets write it, quoting
// included; the export quotes only a cell that would not read back otherwise
// (one that starts with a quote mark or holds a TAB or a line break), see
// CsvText.h. Standard C++ only.
#include "common/FixedText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Records.h"

class CMachineData;

// ---------------------------------------------------------------------------
// Bytes and separators

inline constexpr char16_t kCsvTab = u'\t';
inline constexpr char16_t kCsvCr = u'\r';
inline constexpr char16_t kCsvLf = u'\n';
inline constexpr std::u16string_view kCsvEol = u"\r\n";
// The byte-order mark the file starts with.
inline constexpr unsigned char kCsvBom[2] = {0xFF, 0xFE};

// ---------------------------------------------------------------------------
// Text ids of the titles

inline constexpr int kCsvTextHeader = 90055;          // header line, column 1
inline constexpr int kCsvTextChannels = 802;          // both channel titles, first cell
inline constexpr int kCsvTextDigitalChannels = 1656;  // digital title, second cell
inline constexpr int kCsvTextAnalogChannels = 1657;   // analog title, second cell
inline constexpr int kCsvTextZones = 1604;
inline constexpr int kCsvTextScanLists = 1654;
inline constexpr int kCsvTextContacts = 3600;
inline constexpr int kCsvTextRxGroupLists = 4255;
inline constexpr int kCsvTextQuickTexts = 1665;
inline constexpr int kCsvTextStatusMessages = 3900;
// Export file dialog: title and filter name.
inline constexpr int kCsvTextSaveTitle = 257;
inline constexpr int kCsvTextFilter = 241;

// ---------------------------------------------------------------------------
// Cell forms

enum class CsvForm : std::uint8_t
{
    Number,        // unsigned value in decimal / leading integer kept to the field's width
    Flag,          // "1"/"0" / 1 when the number is non-zero
    NumberAsFlag,  // value in decimal / 1 when the number is non-zero
    FlagAsNumber,  // "1"/"0" / the number kept to the field's width
    Frequency,     // whole Hz (nearest 10 Hz) / MHz, or Hz when above 1000
    Text,          // UTF-16 field up to its terminator / at most capacity - 1 units
    Hex,           // every byte as two upper-case hex digits / pairs into the field
    CountPlusOne,  // value + 1 / number - 1
};

// One column of a record line: its heading text id (0: none), the record
// field (byte offset and size in the record), its form, and for channel
// columns the first file version that carries the column with the value a
// reader stores for an older file.
struct CsvColumn
{
    int heading;
    std::uint16_t offset;
    std::uint16_t size;       // bytes; text fields: bytes of the whole char16_t array
    CsvForm form;
    std::uint16_t fromVersion;  // 0: every version
    std::uint8_t olderValue;    // stored when the file is older than fromVersion
};

// Digital channel lines: 46 columns (column 46 has no heading; the heading
// line has 45 headings). Columns 22 and 33 carry the same field.
inline constexpr int kCsvDigitalColumnCount = 46;
inline constexpr int kCsvDigitalHeadingCount = 45;
extern const CsvColumn kCsvDigitalChannelColumns[kCsvDigitalColumnCount];

// Analog channel lines: 40 columns, 40 headings. Columns 12 and 28 carry the
// same field.
inline constexpr int kCsvAnalogColumnCount = 40;
extern const CsvColumn kCsvAnalogChannelColumns[kCsvAnalogColumnCount];

// Zone lines: name, zone number, member count, then the members (16-bit).
inline constexpr int kCsvZoneHeadings[3] = {904, 900, 1102};
extern const CsvColumn kCsvZoneColumns[3];

// Scan list lines: 25 columns then the members (16-bit channel numbers).
inline constexpr int kCsvScanListColumnCount = 25;
extern const CsvColumn kCsvScanListColumns[kCsvScanListColumnCount];

// Digital contact lines: entry number, name, call id (written signed), call type.
inline constexpr int kCsvContactHeadings[4] = {3814, 3802, 3803, 3804};
extern const CsvColumn kCsvContactColumns[4];

// RX group list lines: name, list number, member count, then the members;
// the fourth heading stands over the first member column.
inline constexpr int kCsvRxGroupListHeadings[4] = {3810, 4259, 4260, 4261};
extern const CsvColumn kCsvRxGroupListColumns[3];

// Quick text lines: the text, then the slot's quick text number. One heading.
inline constexpr int kCsvQuickTextHeading = 1605;
// DMR status message lines: status number, text (35 characters), status code.
inline constexpr int kCsvStatusHeadings[3] = {2052, 3901, 2051};

// Table extents the lists are written from.
inline constexpr int kCsvZonesWritten = 248;     // zones 249..255 are never written
inline constexpr int kCsvScanListCount = 256;
inline constexpr int kCsvContactCount = 512;
inline constexpr int kCsvRxGroupListCount = 32;
inline constexpr int kCsvQuickTextCount = 10;
inline constexpr int kCsvStatusMessageCount = 1024;

// ---------------------------------------------------------------------------
// Rows of the blocks (numbered from 1), from the counts of the title lines.

struct CsvCounts
{
    int digital = 0, analog = 0, zones = 0, scanLists = 0;
    int contacts = 0, rxGroupLists = 0, quickTexts = 0, statusMessages = 0;
};

struct CsvRows
{
    int digitalTitle, analogTitle, zoneTitle, scanListTitle;
    int contactTitle, rxGroupListTitle, quickTextTitle, statusTitle;
    int lastRow;  // the final empty row
};
// Title rows of every block; a block's heading is its title row + 1 and its
// records follow the heading. D is read at (3, 3), A at (analogTitle, 3),
// every other count at (its title, 2).
CsvRows CsvBlockRows(const CsvCounts& counts);
inline constexpr int kCsvHeaderRow = 1;
inline constexpr int kCsvCountColumnChannels = 3;
inline constexpr int kCsvCountColumnLists = 2;

// Header line columns (1-based): text 90055, model name, lower and upper band
// limits in whole MHz, band index, version text.
inline constexpr int kCsvHeaderColumnModel = 2;
inline constexpr int kCsvHeaderColumnBandLower = 3;
inline constexpr int kCsvHeaderColumnBandUpper = 4;
inline constexpr int kCsvHeaderColumnBandIndex = 5;
inline constexpr int kCsvHeaderColumnVersion = 6;

// ---------------------------------------------------------------------------
// Cell texts

// Decimal text of an unsigned or signed value.
std::u16string CsvNumberText(std::uint32_t value);
std::u16string CsvSignedText(std::int32_t value);
// Frequency in MHz as whole Hz brought to the nearest multiple of 10 Hz.
std::uint32_t CsvFrequencyToHz(double mhz);
std::u16string CsvFrequencyText(double mhz);
// Upper-case hexadecimal digits of the bytes.
std::u16string CsvHexText(const void* bytes, std::size_t size);
// A UTF-16 field of `units` units up to its first 0x0000 (or 0xFFFF) unit.
std::u16string CsvFieldText(const char16_t* field, std::size_t units);

// The cell's leading decimal integer: leading spaces skipped, an optional
// sign, then digits; 0 without one. Wraps like a 32-bit value.
std::int64_t CsvParseNumber(std::u16string_view cell);
// The cell as a frequency in MHz: a value above 1000 is whole Hz.
double CsvParseFrequency(std::u16string_view cell);
// Pairs of hexadecimal digits into bytes from the first, at most `size`;
// the number of bytes stored (stops at the first pair that is not hex).
std::size_t CsvParseHex(std::u16string_view cell, void* bytes, std::size_t size);
// Copies at most units - 1 characters and a 0x0000 terminator, then what the
// field's text rule puts behind it (0xFFFF units; zeros for the message texts
// a load reads into a field of zeros).
void CsvParseText(std::u16string_view cell, char16_t* field, std::size_t units,
                  fixed_text::Pad pad = fixed_text::Pad::MarkThenFree);
// Version number of the header's version cell: its last four characters,
// which must hold a ".", without the points, read as a decimal number ("V2.53"
// gives 253); 0 when there is no "." (every versioned column is then absent).
int CsvParseVersion(std::u16string_view cell);

// ---------------------------------------------------------------------------
// Record fields through a column

// The field's value as an unsigned number (1, 2 or 4 bytes, little-endian in
// memory as the record holds it).
std::uint32_t CsvGetField(const void* record, const CsvColumn& column);
// Stores value kept to the field's width.
void CsvSetField(void* record, const CsvColumn& column, std::uint32_t value);
// The cell text of a record's field by the column's form.
std::u16string CsvFormatCell(const void* record, const CsvColumn& column);
// Reads a cell into a record's field by the column's form.
void CsvReadCell(void* record, const CsvColumn& column, std::u16string_view cell);

// ---------------------------------------------------------------------------
// File bytes

// FF FE followed by the text as UTF-16 little-endian.
std::string CsvEncodeFile(std::u16string_view text);

// ---------------------------------------------------------------------------
// Export (CsvExport.cpp). Each block writer returns the complete text of its
// block, lines ended with CR LF, titles and headings in the current language.

std::u16string CsvAppendLine(std::u16string text);  // text + CR LF
std::u16string ExportCsvHeader(const CMachineData& data);
std::u16string ExportCsvChannels(const CMachineData& data);
std::u16string ExportCsvZones(const CMachineData& data);
std::u16string ExportCsvScanLists(const CMachineData& data);
std::u16string ExportCsvContacts(const CMachineData& data);
std::u16string ExportCsvRxGroupLists(const CMachineData& data);
std::u16string ExportCsvQuickTexts(const CMachineData& data);
std::u16string ExportCsvStatusMessages(const CMachineData& data);
// The whole file's text (without the byte-order mark).
std::u16string ExportCsvText(const CMachineData& data);
// Writes the file: a temporary file beside the target renamed over it, so a
// failure leaves an existing file as it was. False when it cannot be written.
bool ExportCsvFile(const CMachineData& data, std::u16string_view path);
