/*
 * Converts tone, signalling and dial texts to the compact codes and back. The only state of an
 * object is the decimal separator, set by the constructor and replaceable later; the tone
 * conversions use it, while the signalling, digit and dial conversions are static and work on the
 * caller's buffers. The combo list is built with the same formatter that turns a single code into
 * text, so both have one format. The dial conversion translates its two special characters and
 * leaves checking and packing to the plain BCD conversion.
 */
#include "common/ToneCodes.h"

#include "common/HexText.h"
#include "common/TextCodec.h"
#include "platform/Locale.h"

#include <algorithm>
#include <cstring>

namespace {

// The 31 signalling symbols; a code byte is the symbol's index.
constexpr std::string_view kSignalSymbols[31] = {
    "0",    "1",    "2",    "3",    "4",    "5",    "6",    "7",    "8",    "9",    "A",
    "B",    "C",    "D",    "E",    "F",    "G",    "R",    "(T1)", "(T2)", "(A1)", "(A2)",
    "(A3)", "(A4)", "(A5)", "(A6)", "(A7)", "(A8)", "(S1)", "(S2)", "(S3)",
};

// The comparison is exact and case sensitive: "A" gives 10, while "a" gives -1.
int FindSignalSymbol(std::string_view symbol)
{
    for (int i = 0; i < 31; ++i)
        if (kSignalSymbols[i] == symbol)
            return i;
    return -1;
}

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t AsciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

CToneCodes::CToneCodes()
{
    SetToneDecimalSeparator(PlatformDecimalSeparator());
}

void CToneCodes::SetToneDecimalSeparator(char16_t separator)
{
    // ToneTextToCode tests for a digit before it tests for the separator, so a digit here would be
    // counted into the value. A lower-case letter would never match, because the text is
    // upper-cased first.
    bool unusable = separator == 0 || IsAsciiDigit(separator) ||
                    (separator >= u'A' && separator <= u'Z') ||
                    (separator >= u'a' && separator <= u'z');
    m_chDecimalSeparator = unusable ? u'.' : separator;
}

const std::array<std::uint16_t, 51>& CToneCodes::StandardCtcssTones()
{
    static const std::array<std::uint16_t, 51> tones = {
        670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
        1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
        1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966,
        1995, 2035, 2065, 2107, 2181, 2236, 2257, 2291, 2336, 2418, 2503, 2541,
    };
    return tones;
}

const std::array<std::uint16_t, 83>& CToneCodes::StandardDcsCodes()
{
    // Octal literals: the codes are written as their three octal digits.
    static const std::array<std::uint16_t, 83> codes = {
        0023, 0025, 0026, 0031, 0032, 0043, 0047, 0051, 0054, 0065, 0071, 0072, 0073, 0074,
        0114, 0115, 0116, 0125, 0131, 0132, 0134, 0143, 0152, 0155, 0156, 0162, 0165, 0172,
        0174, 0205, 0223, 0226, 0243, 0244, 0245, 0251, 0261, 0263, 0265, 0271, 0306, 0311,
        0315, 0331, 0343, 0346, 0351, 0364, 0365, 0371, 0411, 0412, 0413, 0423, 0431, 0432,
        0445, 0464, 0465, 0466, 0503, 0506, 0516, 0532, 0546, 0565, 0606, 0612, 0624, 0627,
        0631, 0632, 0654, 0662, 0664, 0703, 0712, 0723, 0731, 0732, 0734, 0743, 0754,
    };
    return codes;
}

std::vector<std::string> CToneCodes::ToneComboTexts(int mode) const
{
    std::vector<std::string> texts;
    for (std::uint16_t tone : StandardCtcssTones())
        texts.push_back(ToneCodeToText(tone));
    // Bit 15 marks DCS and bit 14 the inverted form: octal 023 is 0x13, so 0x8013 is listed as
    // "D023N" and 0xC013 as "D023I".
    if (mode == 9) {
        for (std::uint16_t dcs : StandardDcsCodes())
            texts.push_back(ToneCodeToText(static_cast<std::uint16_t>(0x8000 | dcs)));
        for (std::uint16_t dcs : StandardDcsCodes())
            texts.push_back(ToneCodeToText(static_cast<std::uint16_t>(0xC000 | dcs)));
    }
    return texts;
}

std::string CToneCodes::ToneCodeToText(std::uint16_t code) const
{
    // Must come before the DCS test: 0xFFFF has bits 15 and 14 set and would otherwise come out as
    // "D777I".
    if (code == kNoTone)
        return {};
    if (code & 0x8000) {
        unsigned v = code & 0x1FF;
        std::string text = "D";
        text += static_cast<char>('0' + (v >> 6));
        text += static_cast<char>('0' + ((v >> 3) & 7));
        text += static_cast<char>('0' + (v & 7));
        text += (code & 0x4000) ? 'I' : 'N';
        return text;
    }
    std::u16string s = AsciiToWide(std::to_string(code));
    // Three and four digits get the separator before the last one: "670" becomes "67.0" and "1000"
    // becomes "100.0". A shorter number gets it at the end, so 67 becomes "67.", which
    // ToneTextToCode reads back as 67.
    size_t at = s.size() == 3 ? 2 : 3;
    if (at > s.size())
        at = s.size();
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), m_chDecimalSeparator);
    if (s.size() > 5)
        s.resize(5);
    return WideToAnsi(s);
}

bool CToneCodes::ToneTextToCode(std::string_view text, std::uint16_t& code) const
{
    // Set first, so every refusal below leaves the no-tone code; only the return value then tells
    // a refused text from a blank one.
    code = kNoTone;
    std::u16string t = AnsiToWide(text);
    size_t begin = 0;
    size_t end = t.size();
    while (begin < end && (t[begin] == u' ' || t[begin] == u'\t'))
        ++begin;
    while (end > begin && (t[end - 1] == u' ' || t[end - 1] == u'\t'))
        --end;
    t = t.substr(begin, end - begin);
    if (t.empty())
        return true;
    for (char16_t& c : t)
        c = AsciiUpper(c);

    if (t[0] == u'D') {
        // "D", three octal digits, then "N", "I" or nothing.
        if (t.size() != 4 && t.size() != 5)
            return false;
        unsigned v = 0;
        for (size_t i = 1; i <= 3; ++i) {
            if (t[i] < u'0' || t[i] > u'7')
                return false;
            // For "D023" v runs 0, 2, 19, which is 0x13. Three octal digits fill at most nine
            // bits.
            v = v * 8 + (t[i] - u'0');
        }
        bool inverted = false;
        if (t.size() == 5) {
            if (t[4] != u'N' && t[4] != u'I')
                return false;
            inverted = t[4] == u'I';
        }
        // Bits 9 to 13 stay 0, so no DCS text can produce kNoTone: even "D777I" gives 0xC1FF.
        code = static_cast<std::uint16_t>(0x8000 | (inverted ? 0x4000 : 0) | v);
        return true;
    }

    // CTCSS: tenths of a hertz, the separator before the last digit.
    size_t digitsBefore = 0;
    size_t digitsAfter = 0;
    bool separatorSeen = false;
    unsigned value = 0;
    for (char16_t c : t) {
        if (IsAsciiDigit(c)) {
            (separatorSeen ? digitsAfter : digitsBefore) += 1;
            value = value * 10 + (c - u'0');
            // Tested after each digit, so the value cannot overflow however long the text is. The
            // limit also keeps bit 15 clear, without which the tone would read as a DCS code.
            if (value > 0x7FFF)
                return false;
        } else if ((c == m_chDecimalSeparator || c == u'.') && !separatorSeen) {
            separatorSeen = true;
        } else {
            return false;
        }
    }
    if (digitsBefore == 0)
        return false;
    // The separator does not scale the value, it only limits the digits around it: "67.0" is 670
    // tenths, while "67" and "67." are both 67 tenths.
    if (separatorSeen ? (digitsBefore > 4 || digitsAfter > 1) : digitsBefore > 5)
        return false;
    code = static_cast<std::uint16_t>(value);
    return true;
}

int CToneCodes::ConvertSignalCode(std::uint8_t* buffer, bool textToBytes, int index,
                                  std::string& text, int count)
{
    // Cleared ahead of the argument test, so a call that converts nothing also leaves no old text
    // behind.
    if (!textToBytes)
        text.clear();
    if (buffer == nullptr || index < 0 || count < 1)
        return 0;
    std::uint8_t* field = buffer + index;

    if (!textToBytes) {
        int i = 0;
        // The 0xFF padding written by the other direction is above 30 and ends the loop, so a
        // short code needs no stored length.
        while (i < count && field[i] <= 30) {
            text += kSignalSymbols[field[i]];
            ++i;
        }
        return i;
    }

    std::string_view rest(text);
    std::uint8_t codes[256];
    std::vector<std::uint8_t> bigCodes;
    std::uint8_t* out = codes;
    // The symbols are collected outside the field, on the heap when count exceeds the 256 bytes of
    // the local array, and are copied only once the text is accepted.
    if (count > static_cast<int>(sizeof codes)) {
        bigCodes.resize(static_cast<size_t>(count));
        out = bigCodes.data();
    }
    int symbols = 0;
    // Characters after the first count symbols are not looked at, so they cannot cause a refusal.
    while (!rest.empty() && symbols < count) {
        size_t length = rest.front() == '(' ? 4 : 1;
        std::string_view symbol = rest.substr(0, length);
        // A group cut short by the end of the text, such as "(A", is shorter than four characters
        // and counts as unknown.
        int code = symbol.size() == length ? FindSignalSymbol(symbol) : -1;
        if (code < 0) {
            std::memset(field, 0xFF, static_cast<size_t>(count));
            return -1;
        }
        out[symbols++] = static_cast<std::uint8_t>(code);
        rest.remove_prefix(length);
    }
    // With count 4, "1(A1)" is stored as 1, 20, 0xFF, 0xFF and the result is 2.
    std::memcpy(field, out, static_cast<size_t>(symbols));
    std::memset(field + symbols, 0xFF, static_cast<size_t>(count - symbols));
    return symbols;
}

bool CToneCodes::TextToDigitCodes(std::string_view text, std::uint8_t* buffer, int size)
{
    if (text.empty())
        return false;
    // Without room to write, the result still tells that the text was not empty.
    if (buffer == nullptr || size < 1)
        return true;
    // The zeros also remain for characters without a code and for the bytes after a short text.
    std::memset(buffer, 0, static_cast<size_t>(size));
    size_t n = std::min(text.size(), static_cast<size_t>(size));
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            buffer[i] = static_cast<std::uint8_t>(c - '0');
        else if (c == '*')
            buffer[i] = 0xA0;
        else if (c == '#')
            buffer[i] = 0xA1;
    }
    return true;
}

bool CToneCodes::DigitCodesToText(const std::uint8_t* codes, std::string& text, int n)
{
    text.clear();
    if (codes == nullptr || n < 1)
        return false;
    // Codes without a character are skipped rather than ending the loop, so the text can be
    // shorter than n.
    for (int i = 0; i < n; ++i) {
        std::uint8_t c = codes[i];
        if (c <= 9)
            text += static_cast<char>('0' + c);
        else if (c == 0xA0)
            text += '*';
        else if (c == 0xA1)
            text += '#';
    }
    return true;
}

bool CToneCodes::TextToBcd(std::string_view text, std::uint8_t* buffer, int maxDigits,
                           bool* invalid)
{
    if (invalid != nullptr)
        *invalid = false;
    if (text.empty())
        return false;
    std::string_view kept = text.substr(0, maxDigits < 0 ? 0 : static_cast<size_t>(maxDigits));
    // The whole run is checked before the first byte is written. DialStringToBcd relies on this to
    // keep its 0xFF fill when a text is refused.
    for (char c : kept) {
        if (hex_text::DigitValue(c) < 0) {
            if (invalid != nullptr)
                *invalid = true;
            return false;
        }
    }
    // With no buffer, only an empty run succeeds, as when maxDigits is 0 or negative.
    if (buffer == nullptr)
        return kept.empty();
    // "123" packs as 0x21, 0x03: the first digit of each pair is the low nibble, and the missing
    // fourth digit counts as 0.
    for (size_t k = 0; 2 * k < kept.size(); ++k) {
        int low = hex_text::DigitValue(kept[2 * k]);
        int high = 2 * k + 1 < kept.size() ? hex_text::DigitValue(kept[2 * k + 1]) : 0;
        buffer[k] = static_cast<std::uint8_t>(low | (high << 4));
    }
    return true;
}

bool CToneCodes::DialStringToBcd(std::string_view text, std::uint8_t* buffer, int maxDigits,
                                 bool* invalid)
{
    if (invalid != nullptr)
        *invalid = false;
    if (buffer != nullptr && maxDigits > 0)
        std::memset(buffer, 0xFF, static_cast<size_t>(maxDigits + 1) / 2);
    std::string kept(text.substr(0, maxDigits < 0 ? 0 : static_cast<size_t>(maxDigits)));
    // Returned here because TextToBcd answers false for an empty text, while an empty dial string
    // is valid and is stored as the fill alone.
    if (kept.empty())
        return true;
    for (char& c : kept) {
        if (c == '*')
            c = 'E';
        else if (c == '#')
            c = 'F';
    }
    // "12#" with maxDigits 6 fills three bytes and is passed on as "12F", which leaves 0x21, 0x0F,
    // 0xFF.
    return TextToBcd(kept, buffer, static_cast<int>(kept.size()), invalid);
}
