#pragma once
// CToneCodes: conversions between the texts that pages and in-memory records
// keep (CTCSS tones "67.0", DCS codes "D023N", 5-tone signalling symbols,
// DTMF and dial digit strings) and the compact codes of the configuration
// file and the radio.
//
// Narrow texts are in the system code page (GBK; every text here is ASCII).
//
// Tone code (16 bits): 0xFFFF no tone; bit 15 clear: a CTCSS tone in tenths
// of a hertz; bit 15 set: a DCS code, bit 14 set for inverted, bits 8-6, 5-3
// and 2-0 its three octal digits (bits 9-13 written 0, ignored when read).
//
// Signalling code: one byte per symbol, the symbol's index 0..30 in
// "0".."9", "A".."G", "R", "(T1)", "(T2)", "(A1)".."(A8)", "(S1)".."(S3)";
// a byte above 30 ends a code.
//
// DTMF digit code: one byte per character, "0".."9" as 0..9, "*" 0xA0, "#" 0xA1.
//
// Packed dial digits (BCD): two digits per byte, the first in the low nibble;
// "*" is 0xE and "#" 0xF; bytes after the digits are 0xFF.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextIdsCommon.h"
#include "common/TextIdsShared.h"

// Numbered text of the tone combos' no-tone entry.
inline constexpr int kTextToneOff = TextId::ToneOff;  // 90025
// Numbered text a caller shows when TextToBcd / DialStringToBcd refuse a
// digit text (a character that cannot be stored as a dial digit).
inline constexpr int kTextBcdInvalidDigits = TextId::BcdInvalidDigits;  // 92300

inline constexpr std::uint16_t kNoTone = 0xFFFF;

class CToneCodes
{
public:
    // Reads the user locale's decimal separator once.
    CToneCodes();
    virtual ~CToneCodes() = default;

    // The decimal separator used in CTCSS tone texts.
    char16_t ToneDecimalSeparator() const { return m_chDecimalSeparator; }
    // Replaces the separator (start-up after the locale is set, and tests).
    // A 0 unit, a digit or an ASCII letter cannot serve and selects ".".
    void SetToneDecimalSeparator(char16_t separator);

    // The 51 standard CTCSS tones in tenths of a hertz, in combo order.
    static const std::array<std::uint16_t, 51>& StandardCtcssTones();
    // The 83 standard DCS codes as their octal value (023 is 0x13), in order.
    static const std::array<std::uint16_t, 83>& StandardDcsCodes();

    // The entries a tone combo lists after its no-tone entry: the 51 CTCSS
    // tones ("67.0" ... "254.1" with this object's separator) and, in mode 9
    // only, the 83 DCS codes with "N" and then the 83 with "I".
    std::vector<std::string> ToneComboTexts(int mode) const;

    // The tone text of a code: "" for 0xFFFF, "D" + three octal digits + "N"
    // or "I" for DCS, else the tenths of a hertz with the separator before the
    // last digit (670 gives "67.0"; at most 5 characters).
    std::string ToneCodeToText(std::uint16_t code) const;
    // The code of a tone text. An empty (or blank) text gives 0xFFFF. Valid
    // texts (either case, blanks around ignored):
    //   CTCSS: 1 to 5 digits, or 1 to 4 digits, a separator (this object's or
    //          ".") and at most one digit, worth at most 0x7FFF tenths;
    //   DCS:   "D", three octal digits, optionally "N" or "I".
    // Any other text gives 0xFFFF and false; every text ToneCodeToText makes
    // is valid.
    bool ToneTextToCode(std::string_view text, std::uint16_t& code) const;

    // Signalling code conversion.
    // textToBytes: splits text into symbols (a "(" starts a symbol of four
    //   characters, any other character is one symbol) and writes the index of
    //   symbol j at buffer[index + j], at most count symbols; the bytes up to
    //   buffer[index + count - 1] after the last symbol become 0xFF. Returns
    //   the number of symbols written. A text with a symbol outside the table
    //   (within the first count) is refused: all count bytes become 0xFF and
    //   the result is -1.
    // otherwise: text = the symbols of buffer[index], buffer[index + 1], ...
    //   while fewer than count and each byte is at most 30; returns the number
    //   of bytes converted.
    static int ConvertSignalCode(std::uint8_t* buffer, bool textToBytes, int index,
                                 std::string& text, int count);

    // False for an empty text (buffer untouched). Otherwise clears size bytes
    // to 0 and writes one code per character (at most size): "0".."9" as 0..9,
    // "*" 0xA0, "#" 0xA1; any other character leaves its 0. True.
    static bool TextToDigitCodes(std::string_view text, std::uint8_t* buffer, int size);
    // text = the characters of the n codes (codes other than 0..9, 0xA0,
    // 0xA1 give none); false, with an empty text, when n < 1.
    static bool DigitCodesToText(const std::uint8_t* codes, std::string& text, int n);

    // Packs the first maxDigits characters of text, two per byte (first in
    // the low nibble; an odd count gets a last high nibble of 0) into
    // (digits + 1) / 2 bytes from buffer[0]. Characters: "0".."9", "A".."F"
    // (either case). False for an empty text (nothing to pack) and, with
    // *invalid set and the buffer untouched, for any other character; the
    // caller then shows kTextBcdInvalidDigits.
    static bool TextToBcd(std::string_view text, std::uint8_t* buffer, int maxDigits,
                          bool* invalid = nullptr);
    // Fills (maxDigits + 1) / 2 bytes with 0xFF, then packs at most maxDigits
    // dial characters ("0".."9", "*" as E, "#" as F; A..F also pass). True
    // for an empty text; false, with *invalid set and the bytes left 0xFF,
    // for a text TextToBcd refuses.
    static bool DialStringToBcd(std::string_view text, std::uint8_t* buffer, int maxDigits,
                                bool* invalid = nullptr);

    // CUfApp::HexTextToBytes (hex text, buffer, size) is CBaseUtil's
    // three-argument overload; it lives there so that the name stays
    // unambiguous in CUfApp.

private:
    char16_t m_chDecimalSeparator = u'.';
};
