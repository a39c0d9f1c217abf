#include "common/TextCodec.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

// One conversion descriptor per direction and thread: opening one loads the
// converter module, which costs far more than a short conversion.
class CachedIconv
{
public:
    CachedIconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CachedIconv()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    CachedIconv(const CachedIconv&) = delete;
    CachedIconv& operator=(const CachedIconv&) = delete;
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

iconv_t Descriptor(const char* to, const char* from)
{
    if (std::strcmp(to, "UTF-16LE") == 0 && std::strcmp(from, "GBK") == 0) {
        thread_local CachedIconv cd("UTF-16LE", "GBK");
        return cd.Get();
    }
    if (std::strcmp(to, "GBK") == 0 && std::strcmp(from, "UTF-16LE") == 0) {
        thread_local CachedIconv cd("GBK", "UTF-16LE");
        return cd.Get();
    }
    if (std::strcmp(to, "UTF-16LE") == 0 && std::strcmp(from, "UTF-8") == 0) {
        thread_local CachedIconv cd("UTF-16LE", "UTF-8");
        return cd.Get();
    }
    thread_local CachedIconv cd("UTF-8", "UTF-16LE");
    return cd.Get();
}

// Runs iconv over the whole input; an invalid or unmappable sequence is
// replaced by `replacement` (in the output encoding) and skipped by `skip` bytes.
std::string Convert(const char* to, const char* from, const char* in, size_t inLen,
                    const std::string& replacement, size_t skip)
{
    std::string out;
    iconv_t cd = Descriptor(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    // Start from the initial shift state (a previous call may have stopped
    // on an error).
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> buf(inLen * 4 + 16);
    char* src = const_cast<char*>(in);
    size_t srcLeft = inLen;
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf.data(), dst - buf.data());
        if (rc == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: replace and step over the offending unit.
            out += replacement;
            size_t step = skip < srcLeft ? skip : srcLeft;
            src += step;
            srcLeft -= step;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf.data(), dst - buf.data());
    return out;
}

std::u16string FromUtf16Bytes(const std::string& bytes)
{
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return out;
}

std::string ToUtf16Bytes(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

const std::string kReplacementUtf16("\xFD\xFF", 2);

// Runs iconv over the whole input without replacing anything: true when
// every byte was read. Otherwise badAt is the offset of the first byte not
// read, and cutAtEnd says whether the input merely ends inside a character.
bool ConvertWhole(const char* to, const char* from, std::string_view in, std::string& out, std::size_t& badAt,
                  bool& cutAtEnd)
{
    out.clear();
    badAt = 0;
    cutAtEnd = false;
    iconv_t cd = Descriptor(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf.data(), dst - buf.data());
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        badAt = in.size() - srcLeft;
        cutAtEnd = errno == EINVAL;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Where valid UTF-8 ends: the end of the bytes, or the first byte that
// starts no valid sequence (overlong forms, surrogates and code points past
// U+10FFFF are none), or the start of a sequence the bytes end inside.
struct UTF8_SCAN_DATA
{
    std::size_t validEnd = 0;
    bool cutAtEnd = false;   // the bytes end inside a sequence valid so far
    bool multiByte = false;  // a whole sequence of two bytes or more
};

UTF8_SCAN_DATA ScanUtf8(std::string_view bytes)
{
    UTF8_SCAN_DATA scan;
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;   // the range of the second byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            break;
        }
        std::size_t k = 1;
        for (; k < length && i + k < bytes.size(); ++k) {
            const unsigned char b = at(i + k);
            if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF))
                break;
        }
        if (k < length) {
            scan.cutAtEnd = i + k == bytes.size();
            break;
        }
        scan.multiByte = true;
        i += length;
    }
    scan.validEnd = i;
    return scan;
}

} // namespace

std::u16string AnsiToWide(std::string_view text)
{
    return FromUtf16Bytes(Convert("UTF-16LE", "GBK", text.data(), text.size(), kReplacementUtf16, 1));
}

std::string WideToAnsi(std::u16string_view text)
{
    std::string bytes = ToUtf16Bytes(text);
    return Convert("GBK", "UTF-16LE", bytes.data(), bytes.size(), "?", 2);
}

std::u16string Utf8ToWide(std::string_view text)
{
    return FromUtf16Bytes(Convert("UTF-16LE", "UTF-8", text.data(), text.size(), kReplacementUtf16, 1));
}

std::string WideToUtf8(std::u16string_view text)
{
    std::string bytes = ToUtf16Bytes(text);
    return Convert("UTF-8", "UTF-16LE", bytes.data(), bytes.size(), "?", 2);
}

NarrowTextReading ReadNarrowText(std::string_view bytes)
{
    NarrowTextReading reading;
    const bool mark = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    const std::string_view body = mark ? bytes.substr(3) : bytes;
    const UTF8_SCAN_DATA utf8 = ScanUtf8(body);
    const bool utf8Whole = utf8.validEnd == body.size() || utf8.cutAtEnd;
    if (utf8Whole && (utf8.multiByte || mark)) {
        reading.form = NarrowTextForm::Utf8;
        reading.text = Utf8ToWide(body.substr(0, utf8.validEnd));
        reading.cutAtEnd = utf8.cutAtEnd;
        return reading;
    }
    if (!mark) {
        std::string wide;
        std::size_t badAt = 0;
        bool cut = false;
        if (ConvertWhole("UTF-16LE", "GBK", bytes, wide, badAt, cut) || cut) {
            reading.form = NarrowTextForm::Gbk;
            reading.text = FromUtf16Bytes(wide);
            reading.cutAtEnd = cut;
            return reading;
        }
        reading.unreadAt = badAt;
    } else {
        reading.unreadAt = 3 + utf8.validEnd;
    }
    reading.form = NarrowTextForm::Neither;
    reading.text = AnsiToWide(body);
    reading.unreadAt = std::min(reading.unreadAt, bytes.size());
    reading.unreadLine =
        1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + reading.unreadAt, '\n'));
    if (reading.unreadAt < bytes.size())
        reading.unreadByte = static_cast<unsigned char>(bytes[reading.unreadAt]);
    return reading;
}
