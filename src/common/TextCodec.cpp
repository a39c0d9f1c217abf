#include "common/TextCodec.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

// Runs iconv over the whole input; an invalid or unmappable sequence is
// replaced by `replacement` (in the output encoding) and skipped by `skip` bytes.
std::string Convert(const char* to, const char* from, const char* in, size_t inLen,
                    const std::string& replacement, size_t skip)
{
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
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
    iconv_close(cd);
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
