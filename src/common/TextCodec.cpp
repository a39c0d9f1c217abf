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
