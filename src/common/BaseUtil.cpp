/*
 * Converts between bits, numbers, hexadecimal and binary text, raw bytes and fixed-size UTF-16
 * fields, and reads and replaces files. Hexadecimal text becomes bytes through ReadHexPair and
 * bytes become text through AppendHexByte, so the overloads differ only in how they treat odd
 * lengths, missing data and the target's size. The file writers put the complete contents in
 * memory and hand them to WriteFileReplacing; the readers go through PlatformReadFile. Nothing is
 * kept between calls except the counter for temporary names, so the functions need no order of
 * calls.
 */
#include "common/BaseUtil.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/HexText.h"
#include "common/TempName.h"
#include "common/TextCodec.h"
#include "platform/FileRead.h"
#include "platform/Locale.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The largest file FileToHexText reads: its text is twice as many units.
constexpr std::size_t kLargestHexFile = std::size_t{256} << 20;

// Indexed by a value from 0 to 15; hexadecimal output is therefore upper case throughout.
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The characters a C number reader skips before the digits. Kept apart from IsWhiteSpace so that a
// no-break space in front of a number stops the reading instead of being skipped.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsWhiteSpace(char16_t c)
{
    return IsBlank(c) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// strtoul-style reading of an unsigned 32-bit number in base 16 or 2.
std::uint32_t ReadUnsigned(std::u16string_view text, int base)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows it. "0x1F" reads as 31, while
    // "0x" alone reads its zero, stops at the x and gives 0.
    if (base == 16 && i + 2 < text.size() && text[i] == u'0' &&
        (text[i + 1] == u'x' || text[i + 1] == u'X') && hex_text::DigitValue(text[i + 2]) >= 0)
        i += 2;
    std::uint64_t value = 0;
    bool any = false;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        int d = hex_text::DigitValue(text[i]);
        if (d < 0 || d >= base)
            break;
        any = true;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        // Clamping here keeps the 64-bit accumulator from overflowing however long the text is;
        // the flag remembers the overflow, since further digits go on changing the value.
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (!any)
        return 0;
    // An overflow wins over the sign: hexadecimal "-100000000" gives 0xFFFFFFFF, not a negated
    // value.
    if (overflow)
        return 0xFFFFFFFFu;
    std::uint32_t result = static_cast<std::uint32_t>(value);
    // A minus sign wraps modulo 2^32, so "-1" gives 0xFFFFFFFF and hexadecimal "-10" gives
    // 0xFFFFFFF0.
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

// A pair (or single character) of hexadecimal text read up to the first
// character that is no hexadecimal digit.
std::uint8_t ReadHexPair(std::u16string_view pair)
{
    // A digit read before the stop stays in the low half: "4G" gives 0x04, "G4" gives 0x00 and a
    // lone "F" gives 0x0F. Callers get no sign that the text was bad.
    unsigned value = 0;
    for (char16_t c : pair) {
        int d = hex_text::DigitValue(c);
        if (d < 0)
            break;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<std::uint8_t>(value);
}

void AppendHexByte(std::u16string& out, std::uint8_t b)
{
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
}

// Atomic, so threads saving at the same time draw different numbers; the process id in the name
// separates running programs.
std::atomic<unsigned> g_tempCounter{0};

// Writes data to a new temporary file beside fsPath and renames it over
// fsPath. The temporary keeps the target's permissions when the target
// exists. On failure the temporary is removed and the target is untouched.
bool WriteFileReplacing(const std::string& fsPath, const void* data, size_t size)
{
    if (fsPath.empty() || fsPath.back() == '/')
        return false;
    // The directory part keeps its slash so that the temporary name can be appended directly. The
    // temporary has to be in the target's directory because rename cannot move a file across file
    // systems.
    size_t slash = fsPath.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : fsPath.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? fsPath : fsPath.substr(slash + 1);

    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // No longer than the target's name: it fits wherever that fits.
        tempPath = dir + TempNameBeside(base, "~" + std::to_string(getpid()) + "_" +
                                                  std::to_string(g_tempCounter.fetch_add(1)));
        // O_EXCL refuses a name that already exists, so a foreign file is not overwritten. Only
        // that case leads to another attempt with the next counter value; other errors, such as a
        // missing directory, end the save at once.
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    struct stat st {};
    // fchmod is not narrowed by the umask, unlike the mode given to open, so the old permission
    // bits can be carried over whole. For a new target the umask-filtered 0666 stands.
    if (::stat(fsPath.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);

    bool ok = true;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    // write may accept fewer bytes than asked, so the loop advances by what was taken; an
    // interrupted call is repeated with the same position.
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
        } else {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // Runs after a failed write too, so the descriptor is not leaked. close can also report a
    // delayed write error, which must still prevent the rename.
    if (::close(fd) != 0)
        ok = false;
    // rename swaps the file in one step: a reader opening the path gets either the old contents or
    // the complete new ones.
    if (ok && ::rename(tempPath.c_str(), fsPath.c_str()) != 0)
        ok = false;
    if (!ok)
        ::unlink(tempPath.c_str());
    return ok;
}

} // namespace

// ---- Bits ----

int CBaseUtil::GetBit(std::uint8_t value, int bit)
{
    if (bit < 0 || bit > 7)
        return 0;
    return (value >> bit) & 1;
}

void CBaseUtil::SetBit(std::uint8_t* byte, int bit, bool on)
{
    if (byte == nullptr || bit < 0 || bit > 7)
        return;
    if (on)
        *byte = static_cast<std::uint8_t>(*byte | (1u << bit));
    else
        *byte = static_cast<std::uint8_t>(*byte & ~(1u << bit));
}

// Bit 0 is the lowest, and the result is shifted down to start there: from 0xB4, first 2 and count
// 3 give 5.
unsigned CBaseUtil::GetBits(const std::uint8_t* byte, int first, int count)
{
    if (byte == nullptr || first < 0 || first > 7 || count < 1)
        return 0;
    // A range running past bit 7 is cut at the byte's end: first 6 with count 5 reads two bits.
    if (count > 8 - first)
        count = 8 - first;
    return (static_cast<unsigned>(*byte) >> first) & ((1u << count) - 1u);
}

void CBaseUtil::SetBits(std::uint8_t* byte, int first, int count, unsigned value)
{
    if (byte == nullptr || first < 0 || first > 7 || count < 1)
        return;
    if (count > 8 - first)
        count = 8 - first;
    // With first 2 and count 3 the mask is 0x1C. Bits outside it keep their value, and value bits
    // that do not fit are dropped: 9 is stored as 1.
    unsigned mask = ((1u << count) - 1u) << first;
    *byte = static_cast<std::uint8_t>((*byte & ~mask) | ((value << first) & mask));
}

// ---- Numbers and texts ----

std::uint32_t CBaseUtil::HexToInt(std::u16string_view text)
{
    return ReadUnsigned(text, 16);
}

std::uint32_t CBaseUtil::BinaryTextToInt(std::u16string_view text)
{
    return ReadUnsigned(text, 2);
}

std::u16string CBaseUtil::IntToHexText(std::uint32_t value, int byteCount)
{
    if (byteCount < 1)
        return {};
    std::u16string digits;
    // Runs at least once so that zero yields the digit "0".
    do {
        digits.insert(digits.begin(), kHexDigits[value & 0x0F]);
        value >>= 4;
    } while (value != 0);
    size_t width = static_cast<size_t>(byteCount) * 2;
    // A number that does not fit gives an empty text rather than losing its upper digits: 0x1AB is
    // "01AB" in two bytes and empty in one.
    if (digits.size() > width)
        return {};
    return std::u16string(width - digits.size(), u'0') + digits;
}

std::u16string CBaseUtil::IntToBinaryText(std::int64_t value, int width)
{
    if (value < 0)
        return {};
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + (value & 1)));
        value >>= 1;
    } while (value != 0);
    // A negative width asks for the digits without padding. Otherwise 5 at width 8 gives
    // "00000101", and a width too small gives an empty text.
    if (width < 0)
        return digits;
    if (digits.size() > static_cast<size_t>(width))
        return {};
    return std::u16string(static_cast<size_t>(width) - digits.size(), u'0') + digits;
}

std::u16string CBaseUtil::HexTextToBinaryText(std::u16string_view hex)
{
    std::u16string out;
    out.reserve(hex.size() * 4);
    for (char16_t c : hex) {
        int d = hex_text::DigitValue(c);
        // One bad character empties the whole result, so a partly converted text is not returned.
        if (d < 0)
            return {};
        for (int bit = 3; bit >= 0; --bit)
            out += static_cast<char16_t>(u'0' + ((d >> bit) & 1));
    }
    return out;
}

std::u16string CBaseUtil::BinaryTextToHexText(std::u16string_view binary)
{
    if (binary.empty())
        return {};
    // Zeros go on the left to keep the value: "10110" becomes "00010110" and then "16". The outer
    // remainder prevents four needless zeros when the length is already a multiple of four.
    std::u16string padded((4 - binary.size() % 4) % 4, u'0');
    padded += binary;
    std::u16string out;
    out.reserve(padded.size() / 4);
    for (size_t i = 0; i < padded.size(); i += 4) {
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char16_t c = padded[i + k];
            if (c != u'0' && c != u'1')
                return {};
            v = v * 2 + (c - u'0');
        }
        out += kHexDigits[v];
    }
    return out;
}

// count is output only and does not limit the writing: bytes must have room for half the text's
// length. Passing null for bytes just reports that size. An odd last character is ignored.
void CBaseUtil::HexTextToBytes(std::u16string_view hex, std::uint8_t* bytes, int* count)
{
    int n = static_cast<int>(hex.size() / 2);
    if (count != nullptr)
        *count = n;
    if (bytes == nullptr)
        return;
    for (int i = 0; i < n; ++i)
        bytes[i] = ReadHexPair(hex.substr(static_cast<size_t>(i) * 2, 2));
}

// Fills a field of fixed size: bytes beyond the text become 0xFF, an odd last digit is completed
// with F, and surplus pairs are cut off. "123" in four bytes gives 12 3F FF FF.
void CBaseUtil::HexTextToBytes(std::u16string_view hex, std::uint8_t* buffer, int size)
{
    if (buffer == nullptr || size < 1)
        return;
    std::memset(buffer, 0xFF, static_cast<size_t>(size));
    std::u16string text(hex);
    if (text.size() % 2 != 0)
        text += u'F';
    size_t pairs = text.size() / 2;
    if (pairs > static_cast<size_t>(size))
        pairs = static_cast<size_t>(size);
    for (size_t i = 0; i < pairs; ++i)
        buffer[i] = ReadHexPair(std::u16string_view(text).substr(i * 2, 2));
}

void CBaseUtil::HexTextToBytes(std::string_view hex, std::uint8_t* buffer, int size)
{
    // Only hexadecimal digits are meaningful here; ASCII maps one to one.
    HexTextToBytes(std::u16string_view(AsciiToWide(hex)), buffer, size);
}

// No size is passed, so the caller must guarantee room from offset on for half the text's length,
// rounded up. Bytes outside that range stay as they are. An odd last character is not completed
// with F here: "123" writes 12 03.
void CBaseUtil::HexTextToBytesAt(std::uint8_t* buffer, int offset, std::u16string_view hex)
{
    if (buffer == nullptr || offset < 0)
        return;
    for (size_t i = 0; i * 2 < hex.size(); ++i)
        buffer[static_cast<size_t>(offset) + i] = ReadHexPair(hex.substr(i * 2, 2));
}

std::u16string CBaseUtil::BytesToHexText(const std::uint8_t* bytes, int count)
{
    std::u16string out;
    if (bytes == nullptr || count < 1)
        return out;
    out.reserve(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i)
        AppendHexByte(out, bytes[i]);
    return out;
}

// Reads back fields that are filled up with 0xFF: 12 34 FF 56 gives "1234". A data byte of 0xFF
// ends the text as well, and a digit completed with F comes back with that F.
std::u16string CBaseUtil::BytesToHexTextUntilFF(const std::uint8_t* bytes, int count)
{
    std::u16string out;
    if (bytes == nullptr)
        return out;
    for (int i = 0; i < count && bytes[i] != 0xFF; ++i)
        AppendHexByte(out, bytes[i]);
    return out;
}

// ---- Texts ----

std::u16string CBaseUtil::WideFieldToString(const void* field, int sizeBytes)
{
    if (field == nullptr || sizeBytes < 2)
        return {};
    // Copying the bytes first means the field need not be aligned for 16-bit access. An odd last
    // byte is left out.
    std::u16string units(static_cast<size_t>(sizeBytes / 2), u'\0');
    std::memcpy(units.data(), field, units.size() * sizeof(char16_t));
    units.resize(fixed_text::Length(units.data(), units.size(), fixed_text::End::ZeroOrFree));
    return units;
}

void CBaseUtil::AnsiToWideField(void* field, int sizeBytes, std::string_view text)
{
    StringToWideField(field, sizeBytes, AnsiToWide(text));
}

void CBaseUtil::StringToWideField(void* field, int sizeBytes, std::u16string_view text)
{
    if (field == nullptr || sizeBytes < 1)
        return;
    std::u16string units(static_cast<size_t>(sizeBytes / 2), u'\0');
    fixed_text::Write(units.data(), units.size(), text, fixed_text::Pad::Free, units.size());
    // The fill covers the odd last byte that the copy of whole 16-bit units does not reach.
    std::memset(field, 0xFF, static_cast<size_t>(sizeBytes));
    std::memcpy(field, units.data(), units.size() * sizeof(char16_t));
}

std::u16string CBaseUtil::Trim(std::u16string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    // Stops at begin, so a text of nothing but white space gives an empty result.
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return std::u16string(text.substr(begin, end - begin));
}

// Differs from IsDigitText only for the empty text, which is no number but does count as digit
// text. Signs, separators and non-ASCII digits fail both.
bool CBaseUtil::IsNumber(std::u16string_view text)
{
    return !text.empty() && IsDigitText(text);
}

bool CBaseUtil::IsDigitText(std::u16string_view text)
{
    for (char16_t c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::u16string CBaseUtil::RepeatToLength(std::u16string_view pattern, int length)
{
    std::u16string out;
    // The check for an empty pattern also keeps the loop below from running forever.
    if (length < 1 || pattern.empty())
        return out;
    out.reserve(static_cast<size_t>(length));
    // The last repetition is cut to fit: "AB" to length 5 gives "ABABA".
    while (out.size() < static_cast<size_t>(length))
        out += pattern.substr(0, static_cast<size_t>(length) - out.size());
    return out;
}

// Fields count from 1. In "a,,c" field 2 is empty and field 3 is "c"; field 4 is also returned as
// empty, so a missing field cannot be told from an empty one.
std::u16string CBaseUtil::GetCommaField(std::u16string_view text, int n)
{
    if (n < 1)
        return {};
    size_t start = 0;
    for (int field = 1;; ++field) {
        size_t comma = text.find(u',', start);
        if (field == n)
            return std::u16string(text.substr(start, comma == std::u16string_view::npos
                                                         ? std::u16string_view::npos
                                                         : comma - start));
        if (comma == std::u16string_view::npos)
            return {};
        start = comma + 1;
    }
}

// Keeps the first occurrence of each character in its original order: "ABCAB" gives "ABC".
std::u16string CBaseUtil::UniqueChars(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text)
        if (out.find(c) == std::u16string::npos)
            out += c;
    return out;
}

// ---- Files ----

int CBaseUtil::WriteBufferToFile(std::u16string_view path, const void* bytes, int count)
{
    // Null bytes are accepted with a count of 0, which writes an empty file. The result is the
    // full count or -1, not a partial count.
    if (count < 0 || (bytes == nullptr && count > 0))
        return -1;
    return WriteFileReplacing(ToFsPath(path), bytes, static_cast<size_t>(count)) ? count : -1;
}

bool CBaseUtil::WriteUnicodeTextFile(std::u16string_view path, std::u16string_view text)
{
    std::vector<unsigned char> data;
    data.reserve(2 + text.size() * 2);
    // The byte order mark for little-endian UTF-16. The units are then split low byte first by
    // hand, so the file does not depend on the machine's byte order.
    data.push_back(0xFF);
    data.push_back(0xFE);
    for (char16_t c : text) {
        data.push_back(static_cast<unsigned char>(c & 0xFF));
        data.push_back(static_cast<unsigned char>(c >> 8));
    }
    return WriteFileReplacing(ToFsPath(path), data.data(), data.size());
}

// Returns the number of bytes, half the length of the text. An empty file gives 0 and a failed
// read -1; the text is empty after both.
std::int64_t CBaseUtil::FileToHexText(std::u16string_view path, std::u16string& text)
{
    text.clear();
    std::vector<std::uint8_t> bytes;
    if (PlatformReadFile(ToFsPath(path), bytes, kLargestHexFile) != FileReadFault::None)
        return -1;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes)
        AppendHexByte(text, b);
    return static_cast<std::int64_t>(bytes.size());
}

int CBaseUtil::ReadFileToBuffer(std::u16string_view path, void* buffer, int maximum)
{
    std::vector<std::uint8_t> bytes;
    // Without a usable buffer the call only tests whether the file can be read, answering 0 or -1.
    if (buffer == nullptr || maximum <= 0)
        return PlatformReadFile(ToFsPath(path), bytes, 0, FileReadPart::Start) == FileReadFault::None ? 0 : -1;
    // The buffer's capacity is the read limit, which keeps the copy below within the caller's
    // memory.
    if (PlatformReadFile(ToFsPath(path), bytes, static_cast<std::size_t>(maximum), FileReadPart::Start) !=
        FileReadFault::None)
        return -1;
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(buffer));
    return static_cast<int>(bytes.size());
}

// ---- Platform facts ----

int CBaseUtil::GetWindowsVersion()
{
    return 0;
}

char16_t CBaseUtil::GetDecimalSeparator()
{
    return PlatformDecimalSeparator();
}
