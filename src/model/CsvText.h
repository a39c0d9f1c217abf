#pragma once
// The text of a CSV file, for both CSV readers (the radio's list file and the
// repeater's CSV file) and both writers.
//
// Encoding: both files are UTF-16 little-endian text. A file saved in another
// encoding (a spreadsheet's UTF-8, UTF-16 big-endian, UTF-32) is told by its
// bytes before anything is read, and a file whose lines end in CR alone by
// its text, so that its refusal names its encoding or its line ends rather
// than a line the decoded text seems to lack.
//
// Cells are read as spreadsheets write them: a cell that starts with a quote
// mark runs to its closing quote mark, "" inside it stands for one quote
// mark, and it may hold separators and line breaks; any other cell is taken
// as it stands. The writers quote exactly the cells a reader would not give
// back otherwise, so every file the program writes reads back as written.
//
// Standard C++ only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The largest CSV file either reader takes: far more than a configuration
// filled to every table's capacity writes.
inline constexpr std::size_t kCsvLargestFile = std::size_t{32} << 20;

enum class CsvEncodingFault : std::uint8_t
{
    None,
    Empty,           // no byte at all
    EightBit,        // UTF-8 (with or without its mark) or an 8-bit code page
    BigEndian,       // UTF-16 big-endian, with or without its mark
    NoByteOrderMark, // UTF-16 little-endian without FF FE, where the mark is needed
    Cut,             // an odd number of bytes: the file ends inside a character
    NotText,         // no mark, and units no text holds (a binary file): no
                     // encoding to name
    Utf8Mark,        // UTF-8 with its byte-order mark EF BB BF
    Utf32,           // UTF-32, little- or big-endian, with or without its mark
};

// What the bytes of a text file are: told by its byte-order mark, else by
// where its zero bytes stand (text is mostly ASCII, whose high bytes are
// zero in UTF-16 and UTF-32 and absent in 8-bit text).
enum class TextFileEncoding : std::uint8_t
{
    Empty,
    Utf16LittleEndian,        // FF FE
    Utf16LittleEndianNoMark,  // zero bytes at odd places, no mark
    Utf16BigEndian,           // FE FF, or zero bytes at even places
    Utf32LittleEndian,        // FF FE 00 00, or three zero bytes after each
    Utf32BigEndian,           // 00 00 FE FF, or three zero bytes before each
    Utf8WithMark,             // EF BB BF
    EightBit,                 // no zero byte: UTF-8 without its mark, or a code page
    NotText,                  // zero bytes and control characters no text holds
};
TextFileEncoding SniffTextFileEncoding(std::string_view bytes);

// Whether a line of the text ends in CR alone (a CR followed by text, not
// by an LF, outside a quoted cell of a file split at separator; 0: no cell
// is quoted), as some programs save text: such a file's lines would read as
// one. CRs before an LF or at the end of the text end no line.
bool HasCrAloneLineEnd(std::u16string_view text, char16_t separator);

// Decodes the bytes of a UTF-16 little-endian file into text, the
// byte-order mark FF FE left out. With markNeeded the file must start with
// the mark; without, text without one is taken from its first byte. On a
// fault text is empty.
CsvEncodingFault DecodeCsvText(std::string_view bytes, bool markNeeded, std::u16string& text);

// The text id of the sentence that names the fault; 0 for None.
int CsvEncodingFaultTextId(CsvEncodingFault fault);

// Why a quoted cell cannot be read.
enum class CsvCellFault : std::uint8_t
{
    None,
    QuoteNotClosed,  // it runs to the end of the text: no closing quote mark
    TextAfterQuote,  // its closing quote mark is followed by more than the
                     // separator or the line end
};

// Where a cell cannot be read: its row and column (from 1), and why.
struct CsvCellPlace
{
    int row = 0;
    int column = 0;
    CsvCellFault fault = CsvCellFault::None;
    // TextAfterQuote: what follows the closing quote mark, up to the
    // separator or the line end.
    std::u16string after;
};

using CsvCellRows = std::vector<std::vector<std::u16string>>;

// The rows of the text, each its cells split at separator. A row ends at an
// LF that stands outside a quoted cell; the CR before that LF belongs to the
// line end. A separator at the end of a row opens no cell after it, and an
// empty line is a row without cells. Text after the last line end is a row
// of its own when lastLineNeedsNoEnd, else it is no row. False, with the
// place of the cell, when a quoted cell is not closed or its closing quote
// mark is followed by more than the separator or the line end (its kind in
// fault); rows then holds the rows before it.
bool SplitCsvRows(std::u16string_view text, char16_t separator, bool lastLineNeedsNoEnd, CsvCellRows& rows,
                  CsvCellPlace& fault);

// A cell as the file holds it: quoted as a spreadsheet quotes it ("" for
// each quote mark inside) when it starts with a quote mark or holds the
// separator, a CR or an LF; else as it stands.
std::u16string CsvCellText(std::u16string_view cell, char16_t separator);

// The separator the cells of a line seem to be split at when it is not the
// expected one: of TAB, comma and semicolon the one that stands most often
// in the line outside quoted cells, when the expected separator stands
// there less often; 0 when there is none.
char16_t CsvOtherSeparator(std::u16string_view line, char16_t expected);

// The text id of a separator's name ("TABs", "commas", "semicolons").
int CsvSeparatorNameTextId(char16_t separator);

// What a reader says of a cell SplitCsvRows could not read, in a file whose
// cells are split at separator: a closing quote mark followed by another
// separator is a file split at that one (the sentence separatorTextId, its
// %1 the separator's name); followed by other text, that text (a quote mark
// inside a quoted cell is written twice); else the closing quote mark is
// missing. The sentence's arguments are in the interface language.
struct CsvCellFaultDetail
{
    int textId = 0;
    std::vector<std::u16string> args;
};
CsvCellFaultDetail CsvCellFaultDetailOf(const CsvCellPlace& place, char16_t separator, int separatorTextId);
