#pragma once
// CBaseUtil: small stateless services shared by record loaders and writers,
// pages and dialogs: bits and bit fields of option bytes, hexadecimal and
// binary texts, fixed UTF-16 name fields, simple text tests and whole-file
// reads and writes. Every operation is static; CBase (and so g_UfApp) offers
// them all.
//
// Texts are wide (UTF-16) unless a parameter says otherwise; narrow texts are
// in the system code page (GBK).
#include <cstdint>
#include <string>
#include <string_view>

class CBaseUtil
{
public:
    // ---- Bits and bit fields (bit 0 is the least significant bit) ----

    // 1 when bit `bit` of value is set, else 0. A bit number outside 0..7 gives 0.
    static int GetBit(std::uint8_t value, int bit);
    // Sets (on) or clears bit `bit` of *byte. A bit number outside 0..7 or a
    // null byte changes nothing.
    static void SetBit(std::uint8_t* byte, int bit, bool on);
    // The field of `count` bits starting at bit `first`: (byte >> first) & (2^count - 1).
    // A first bit outside 0..7, a count below 1 or a null byte gives 0; a field
    // that runs past bit 7 is cut at bit 7.
    static unsigned GetBits(const std::uint8_t* byte, int first, int count);
    // Replaces the field of `count` bits at bit `first` with the low `count`
    // bits of value; the other bits are kept. A first bit outside 0..7, a
    // count below 1 or a null byte changes nothing; a field that runs past
    // bit 7 is cut at bit 7.
    static void SetBits(std::uint8_t* byte, int first, int count, unsigned value);

    // ---- Numbers and texts ----

    // The text read as an unsigned 32-bit hexadecimal number: leading blanks
    // skipped, an optional sign ("-" negates, modulo 2^32) and an optional
    // "0x"/"0X", then digits of either case up to the first other character.
    // 0 when there are no digits; 0xFFFFFFFF when the digits exceed 32 bits.
    static std::uint32_t HexToInt(std::u16string_view text);
    // The same reading in base 2 (no prefix).
    static std::uint32_t BinaryTextToInt(std::u16string_view text);
    // value as exactly 2 * byteCount upper-case hexadecimal digits with leading
    // zeros; empty when the value needs more digits (or byteCount < 1).
    static std::u16string IntToHexText(std::uint32_t value, int byteCount);
    // value's binary digits ("0" for 0), padded on the left with "0" to width;
    // empty when value is negative or needs more digits than width. A negative
    // width adds no zeros and sets no limit.
    static std::u16string IntToBinaryText(std::int64_t value, int width);
    // Four binary digits per hexadecimal digit (either case); empty when any
    // other character occurs.
    static std::u16string HexTextToBinaryText(std::u16string_view hex);
    // The binary text padded on the left with "0" to a multiple of four, then
    // one upper-case hexadecimal digit per group of four; empty for an empty
    // text or when a character other than "0" and "1" occurs.
    static std::u16string BinaryTextToHexText(std::u16string_view binary);
    // *count = hex.size() / 2 (an odd last character is ignored); byte i is the
    // i-th pair of characters read as hexadecimal, the reading stopping at
    // the first character that is no hexadecimal digit ("1G" gives 1, "G1"
    // gives 0). The buffer must hold hex.size() / 2 bytes. count may be null.
    static void HexTextToBytes(std::u16string_view hex, std::uint8_t* bytes, int* count);
    // Fills `size` bytes of buffer with 0xFF, then stores the bytes the text
    // spells, two hexadecimal digits per byte from buffer[0]; an odd-length
    // text is completed with "F" ("ABC" gives AB CF). A pair is read as in the
    // overload above. At most `size` bytes are written.
    static void HexTextToBytes(std::string_view hex, std::uint8_t* buffer, int size);
    static void HexTextToBytes(std::u16string_view hex, std::uint8_t* buffer, int size);
    // Stores byte i of hex (pair i, read as above) at buffer[offset + i]; an
    // odd last character forms a pair of its own.
    static void HexTextToBytesAt(std::uint8_t* buffer, int offset, std::u16string_view hex);
    // Two upper-case hexadecimal digits per byte, in order.
    static std::u16string BytesToHexText(const std::uint8_t* bytes, int count);
    // As BytesToHexText over the bytes before the first 0xFF, at most count.
    static std::u16string BytesToHexTextUntilFF(const std::uint8_t* bytes, int count);

    // ---- Texts ----

    // The units of a fixed UTF-16 field (native byte order, as records hold
    // it) up to the first 0x0000 or 0xFFFF unit or the end of the field.
    static std::u16string WideFieldToString(const void* field, int sizeBytes);
    // Fills the whole field with 0xFF bytes, then writes the narrow text
    // (system code page) converted to UTF-16 from the field's start: at most
    // sizeBytes / 2 units and no end mark, so the rest keeps 0xFFFF units.
    static void AnsiToWideField(void* field, int sizeBytes, std::string_view text);
    // The same for a text that is already wide.
    static void StringToWideField(void* field, int sizeBytes, std::u16string_view text);
    // The text without white space at both ends.
    static std::u16string Trim(std::u16string_view text);
    // True when the text is not empty and holds only the digits 0 to 9.
    static bool IsNumber(std::u16string_view text);
    // True when the text holds only the digits 0 to 9 (true when empty).
    static bool IsDigitText(std::u16string_view text);
    // The pattern repeated and cut to exactly length characters; empty when
    // length < 1 or the pattern is empty.
    static std::u16string RepeatToLength(std::u16string_view pattern, int length);
    // Field n (from 1) of the text split at every ","; empty fields count.
    // Empty when n < 1 or the text has fewer fields.
    static std::u16string GetCommaField(std::u16string_view text, int n);
    // Each character once, in the order of its first occurrence.
    static std::u16string UniqueChars(std::u16string_view text);

    // ---- Files ----
    // Writes go to a temporary file beside the target that is renamed over
    // it, so a failed write leaves an existing file as it was.

    // Creates or replaces the file with count bytes; count, or -1 when the
    // file cannot be written (or count < 0).
    static int WriteBufferToFile(std::u16string_view path, const void* bytes, int count);
    // Creates or replaces the file with FF FE and the text as UTF-16
    // little-endian, without an end mark. True on success; callers may ignore it.
    static bool WriteUnicodeTextFile(std::u16string_view path, std::u16string_view text);
    // text = two upper-case hexadecimal digits per byte of the whole file.
    // The file's size, or -1 (text empty) when it cannot be opened or read.
    static std::int64_t FileToHexText(std::u16string_view path, std::u16string& text);
    // Reads at most `maximum` bytes of the file into buffer; the number of
    // bytes stored, or -1 when the file cannot be opened or read.
    static int ReadFileToBuffer(std::u16string_view path, void* buffer, int maximum);

    // ---- Platform facts ----

    // The Windows version number of the original platform (1 Windows 95 ...
    // 6 Windows XP). This program runs on no such version: always 0, which
    // callers already take as "any other version".
    static int GetWindowsVersion();
    // The first character of the user locale's decimal separator.
    static char16_t GetDecimalSeparator();
};
