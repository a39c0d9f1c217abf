/*
 * Works out how a file's bytes are encoded, turns UTF-16 little-endian into text, cuts text into
 * rows of cells, and quotes cells for writing. DecodeCsvText relies on SniffTextFileEncoding and
 * yields text only for the little-endian forms; every other encoding becomes a fault that
 * CsvEncodingFaultTextId maps to a message. SplitCsvRows reads the quoting that CsvCellText
 * writes, so their rules must change together. When it stops at a bad cell it fills in a place,
 * from which CsvCellFaultDetailOf makes the message. Two further helpers look for likely causes:
 * line ends of a lone CR and a different separator. No state is kept between calls.
 */
#include "model/CsvText.h"

#include <algorithm>

#include "common/LangText.h"
#include "common/TextIdsModel.h"

namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

// A plain char may be signed, and 0xFF would then compare as -1 and spoil the shifts; every byte
// is read through here as 0 to 255.
unsigned char Byte(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

bool StartsWith(std::string_view bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < mark.size())
        return false;
    std::size_t i = 0;
    for (unsigned char b : mark)
        if (Byte(bytes, i++) != b)
            return false;
    return true;
}

// Pairs the bytes low one first. An odd last byte would be left out, so DecodeCsvText refuses odd
// sizes before calling.
std::u16string LittleEndianUnits(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(Byte(bytes, i) | (Byte(bytes, i + 1) << 8)));
    return text;
}

} // namespace

// Looks for a byte-order mark first and otherwise judges by where the zero bytes fall in the first
// 4096 bytes.
TextFileEncoding SniffTextFileEncoding(std::string_view bytes)
{
    if (bytes.empty())
        return TextFileEncoding::Empty;
    // Must come before the UTF-16 test, since this mark starts with the same FF FE and would
    // otherwise be taken for UTF-16.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return TextFileEncoding::Utf32LittleEndian;
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return TextFileEncoding::Utf32BigEndian;
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return TextFileEncoding::Utf16LittleEndian;
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return TextFileEncoding::Utf16BigEndian;
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return TextFileEncoding::Utf8WithMark;
    // Without a mark the zero bytes tell: a text is mostly digits,
    // separators and Latin letters, whose high bytes are zero, and 8-bit
    // text holds no zero byte at all.
    const std::size_t looked = std::min<std::size_t>(bytes.size(), 4096);
    // Zero bytes counted by their position within each group of four. The text "12" is 31 00 32 00
    // in UTF-16 little-endian, which counts at positions 1 and 3; in UTF-32 little-endian each
    // digit counts at 1, 2 and 3.
    std::size_t zeros[4] = {};
    for (std::size_t i = 0; i < looked; ++i)
        if (bytes[i] == 0)
            ++zeros[i % 4];
    // UTF-8 without a mark also ends here, as it has no zero bytes either.
    if (zeros[0] + zeros[1] + zeros[2] + zeros[3] == 0)
        return TextFileEncoding::EightBit;
    // UTF-32: in every four bytes the two high ones are zero (characters
    // below U+10000 take no more), and so is the third for ASCII.
    const std::size_t quads = looked / 4;
    // A sample that is not made of whole groups of four cannot be UTF-32. The 4096-byte limit is
    // itself a multiple of four, so long files pass this test.
    if (quads > 0 && looked % 4 == 0) {
        if (zeros[2] == quads && zeros[3] == quads)
            return TextFileEncoding::Utf32LittleEndian;
        if (zeros[0] == quads && zeros[1] == quads)
            return TextFileEncoding::Utf32BigEndian;
    }
    // Zero bytes in a file that holds control characters other than TAB and
    // line ends, read either way round, make no text (a configuration or
    // template file chosen by mistake).
    const bool bigEndian = zeros[0] + zeros[2] > zeros[1] + zeros[3];
    for (std::size_t i = 0; i + 1 < looked; i += 2) {
        const unsigned unit = bigEndian ? (Byte(bytes, i) << 8) | Byte(bytes, i + 1)
                                        : Byte(bytes, i) | (Byte(bytes, i + 1) << 8);
        // A unit of 0 is also below 0x20, so a zero character within the sample is enough to
        // refuse the file.
        if (unit < 0x20 && unit != u'\t' && unit != kCr && unit != kLf)
            return TextFileEncoding::NotText;
    }
    return bigEndian ? TextFileEncoding::Utf16BigEndian : TextFileEncoding::Utf16LittleEndianNoMark;
}

// Leaves text empty unless the result is None. A file that holds nothing but the mark is no fault
// and gives an empty text.
CsvEncodingFault DecodeCsvText(std::string_view bytes, bool markNeeded, std::u16string& text)
{
    text.clear();
    switch (SniffTextFileEncoding(bytes)) {
    case TextFileEncoding::Empty:
        return CsvEncodingFault::Empty;
    case TextFileEncoding::Utf16LittleEndian:
        // An odd size means the last unit lost half of its bytes.
        if (bytes.size() % 2 != 0)
            return CsvEncodingFault::Cut;
        // Skips the two bytes of the mark, so they do not become the first character of the first
        // cell.
        text = LittleEndianUnits(bytes.substr(2));
        return CsvEncodingFault::None;
    case TextFileEncoding::Utf16LittleEndianNoMark:
        if (markNeeded)
            return CsvEncodingFault::NoByteOrderMark;
        if (bytes.size() % 2 != 0)
            return CsvEncodingFault::Cut;
        text = LittleEndianUnits(bytes);
        return CsvEncodingFault::None;
    case TextFileEncoding::Utf16BigEndian:
        return CsvEncodingFault::BigEndian;
    case TextFileEncoding::Utf32LittleEndian:
    case TextFileEncoding::Utf32BigEndian:
        return CsvEncodingFault::Utf32;
    case TextFileEncoding::Utf8WithMark:
        return CsvEncodingFault::Utf8Mark;
    case TextFileEncoding::EightBit:
        return CsvEncodingFault::EightBit;
    case TextFileEncoding::NotText:
        return CsvEncodingFault::NotText;
    }
    return CsvEncodingFault::NotText;
}

// Finds a CR that ends a line by itself, which SplitCsvRows does not accept as a line end. "a",
// CR, "b" gives true; a run of CRs before an LF or at the end of the text does not. A separator of
// 0 turns the quoting rules off, so that each CR is looked at.
bool HasCrAloneLineEnd(std::u16string_view text, char16_t separator)
{
    bool quoted = false;     // inside a quoted cell
    bool cellStart = true;   // at the first unit of a cell
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quoted) {
            if (c == kQuote) {
                // Skipping the second mark of a pair keeps the cell open; otherwise the text
                // behind it would be judged as unquoted.
                if (i + 1 < text.size() && text[i + 1] == kQuote)
                    ++i;  // "" stands for one quote mark
                else
                    quoted = false;
            }
            continue;
        }
        if (c == kCr) {
            // CRs before an LF (or at the end) end no line of their own.
            std::size_t next = i + 1;
            while (next < text.size() && text[next] == kCr)
                ++next;
            if (next < text.size() && text[next] != kLf)
                return true;
        }
        // A quote mark opens a quoted cell only as the cell's first unit; further in it is plain
        // text, as in SplitCsvRows.
        if (separator != 0 && cellStart && c == kQuote) {
            quoted = true;
            cellStart = false;
            continue;
        }
        cellStart = c == kLf || (separator != 0 && c == separator);
    }
    return false;
}

int CsvEncodingFaultTextId(CsvEncodingFault fault)
{
    switch (fault) {
    case CsvEncodingFault::None:
        return 0;
    case CsvEncodingFault::Empty:
        return TextId::FileReadEmpty;
    case CsvEncodingFault::EightBit:
        return TextId::CsvEncodingEightBit;
    case CsvEncodingFault::BigEndian:
        return TextId::CsvEncodingBigEndian;
    case CsvEncodingFault::NoByteOrderMark:
        return TextId::CsvEncodingNoMark;
    case CsvEncodingFault::Cut:
        return TextId::CsvEncodingCut;
    case CsvEncodingFault::NotText:
        // None gives 0 as well, so a caller must look at the fault itself and not take 0 for
        // success.
        return 0;   // no encoding to name: the file is no list file at all
    case CsvEncodingFault::Utf8Mark:
        return TextId::CsvEncodingUtf8Mark;
    case CsvEncodingFault::Utf32:
        return TextId::CsvEncodingUtf32;
    }
    return TextId::CsvEncodingEightBit;
}

// Fills rows and returns true, or returns false with fault naming the row and column from 1; rows
// then holds just the rows before the bad one. With TAB as separator, the line a TAB TAB gives two
// cells, "a" and an empty one, because the last TAB closes a cell and opens none.
bool SplitCsvRows(std::u16string_view text, char16_t separator, bool lastLineNeedsNoEnd, CsvCellRows& rows,
                  CsvCellPlace& fault)
{
    rows.clear();
    const std::size_t n = text.size();
    // The length of the line end at pos (LF, or CR LF); 0 when there is none.
    const auto lineEndAt = [&](std::size_t pos) -> std::size_t {
        if (pos < n && text[pos] == kLf)
            return 1;
        if (pos + 1 < n && text[pos] == kCr && text[pos + 1] == kLf)
            return 2;
        return 0;
    };
    std::size_t i = 0;
    while (i < n) {
        std::vector<std::u16string> cells;
        bool ended = false;  // the row's line end was read
        // An empty line is a row without cells.
        if (const std::size_t end = lineEndAt(i); end != 0) {
            // Empty lines are kept as rows, because blocks are found by row number and a dropped
            // line would shift all that follow.
            rows.push_back(std::move(cells));
            i += end;
            continue;
        }
        while (!ended) {
            std::u16string cell;
            if (i < n && text[i] == kQuote) {
                bool closed = false;
                // Starts behind the opening mark. Separators and line breaks met in this loop are
                // part of the cell, which lets one row span several lines.
                for (++i; i < n; ++i) {
                    if (text[i] != kQuote) {
                        cell.push_back(text[i]);
                    } else if (i + 1 < n && text[i + 1] == kQuote) {
                        cell.push_back(kQuote);
                        ++i;
                    } else {
                        closed = true;
                        ++i;
                        break;
                    }
                }
                // After the closing mark only a separator, a line end or the end of the text may
                // follow.
                if (!closed || (i < n && text[i] != separator && lineEndAt(i) == 0)) {
                    fault = CsvCellPlace{static_cast<int>(rows.size()) + 1, static_cast<int>(cells.size()) + 1,
                                         closed ? CsvCellFault::TextAfterQuote : CsvCellFault::QuoteNotClosed, {}};
                    if (closed) {
                        std::size_t end = i;
                        // Collects the stray text up to the next separator or line end: for "a"bc
                        // it is bc, which the message can then quote.
                        while (end < n && text[end] != separator && text[end] != kLf && lineEndAt(end) == 0)
                            ++end;
                        fault.after.assign(text.substr(i, end - i));
                    }
                    return false;
                }
            } else {
                std::size_t end = i;
                // Stops at an LF but not at a CR, so a CR within the line stays in the cell.
                while (end < n && text[end] != separator && text[end] != kLf)
                    ++end;
                cell.assign(text.substr(i, end - i));
                // The CR of a CR LF line end is no part of the cell.
                if (end < n && text[end] == kLf && !cell.empty() && cell.back() == kCr)
                    cell.pop_back();
                // Steps back onto the CR just removed from the cell, so that lineEndAt sees CR LF
                // as one line end of two units.
                i = end < n && text[end] == kLf && end > i && text[end - 1] == kCr ? end - 1 : end;
            }
            cells.push_back(std::move(cell));
            if (i >= n)
                break;
            if (const std::size_t end = lineEndAt(i); end != 0) {
                i += end;
                ended = true;
                break;
            }
            ++i;  // the separator
            // A separator at the end of the row opens no cell after it.
            if (i >= n)
                break;
            // The export puts a TAB behind every cell, so without this test each exported line
            // would end with an extra empty cell.
            if (const std::size_t end = lineEndAt(i); end != 0) {
                i += end;
                ended = true;
            }
        }
        // A last line without a line end is kept only when the caller allows it; otherwise it is
        // left out and the result is still true.
        if (ended || lastLineNeedsNoEnd)
            rows.push_back(std::move(cells));
    }
    return true;
}

std::u16string CsvCellText(std::u16string_view cell, char16_t separator)
{
    // A quote mark further inside needs no quoting, since SplitCsvRows treats it specially only at
    // the start: 5"x is written as it is, while "a" becomes """a""".
    const bool quoted = (!cell.empty() && cell.front() == kQuote) ||
                        cell.find_first_of(std::u16string{separator, kCr, kLf}) != std::u16string_view::npos;
    if (!quoted)
        return std::u16string(cell);
    std::u16string out(1, kQuote);
    for (char16_t c : cell) {
        out.push_back(c);
        if (c == kQuote)
            out.push_back(kQuote);
    }
    out.push_back(kQuote);
    return out;
}

// Guesses which separator a line really uses, or returns 0 when none of the candidates beats the
// expected one. For a;b;c with TAB expected the counts are two to none and the result is the
// semicolon.
char16_t CsvOtherSeparator(std::u16string_view line, char16_t expected)
{
    // Separators inside quoted cells are text: each quote mark opens or
    // closes one ("" inside a cell closes and opens again).
    std::size_t counts[3] = {};
    constexpr char16_t kCandidates[3] = {u'\t', u',', u';'};
    std::size_t expectedCount = 0;
    bool quoted = false;
    for (char16_t c : line) {
        if (c == kQuote)
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == expected)
            ++expectedCount;
        for (std::size_t k = 0; k < 3; ++k)
            if (c == kCandidates[k])
                ++counts[k];
    }
    char16_t found = 0;
    // Starting from the expected separator's count means another must occur strictly more often to
    // win; among equal candidates the earlier in the list is kept.
    std::size_t most = expectedCount;
    for (std::size_t k = 0; k < 3; ++k) {
        if (kCandidates[k] != expected && counts[k] > most) {
            most = counts[k];
            found = kCandidates[k];
        }
    }
    return found;
}

int CsvSeparatorNameTextId(char16_t separator)
{
    switch (separator) {
    case u'\t':
        return TextId::CsvSeparatorTabs;
    case u',':
        return TextId::CsvSeparatorCommas;
    // Any character other than TAB and comma gets the semicolon's name, so callers should pass one
    // of the three.
    default:
        return TextId::CsvSeparatorSemicolons;
    }
}

CsvCellFaultDetail CsvCellFaultDetailOf(const CsvCellPlace& place, char16_t separator, int separatorTextId)
{
    CsvCellFaultDetail detail;
    // A quote that was never closed needs no arguments, as there is no stray text to show.
    if (place.fault != CsvCellFault::TextAfterQuote) {
        detail.textId = TextId::CsvCellQuote;
        return detail;
    }
    // Another separator right behind a closing quote suggests the file was written with that one.
    // For "a";"b" read with TAB the stray text begins with a semicolon, and the message names it
    // instead of quoting the text. An empty text gives 0, which matches no separator.
    const char16_t next = place.after.empty() ? char16_t{0} : place.after.front();
    for (char16_t other : {u'\t', u',', u';'}) {
        if (other != separator && next == other) {
            detail.textId = separatorTextId;
            detail.args = {CLangText::GetLangString(CsvSeparatorNameTextId(other))};
            return detail;
        }
    }
    detail.textId = TextId::CsvCellTextAfterQuote;
    detail.args = {place.after};
    return detail;
}
