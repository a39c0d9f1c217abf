/*
 * Reads INI text into linked lists of sections and keys, changes them in memory and writes them
 * back. LoadIniFile decodes a file to UTF-16 for ParseIniDocument, which ParseIniText shares.
 * Typed reads find a key and convert its text through ReadValue; typed writes format the variable
 * with FormatValue and keep the text through StoreValue. VisitLines yields the output lines for
 * saving, buffer export and length counting, so the three agree on content. Documents carry no
 * lock, so threads sharing one must serialise their calls.
 */
#include "common/IniDocument.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/Ipv4Text.h"
#include "common/TextCodec.h"
#include "platform/FileRead.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

namespace {

using Parts = std::initializer_list<std::u16string_view>;

// Longest section or key name in UTF-16 units. The W and A functions cut longer names to this
// length, while SetIniValue itself rejects them.
constexpr std::size_t kMaxNameLength = 31;
constexpr std::size_t kMaxAnsiTextLength = 255;
constexpr int kStringBufferUnits = 1024;
// Result of the by-index reads when the section or key is missing; the reads by section name
// return -1 instead.
constexpr int kIndexMissing = 65535;

// Blanks of the format: space, TAB and CR.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

// White space skipped by the numeric conversions.
bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// A text up to its first end mark.
std::u16string_view UpToEndMark(std::u16string_view text)
{
    return text.substr(0, text.find(u'\0'));
}

// Copies text into a fixed field, cut to the field's size less one unit, and
// terminates it (0xFFFF units behind: nothing of an older text stays).
template <std::size_t N>
void CopyField(char16_t (&field)[N], std::u16string_view text)
{
    fixed_text::Write(field, UpToEndMark(text), fixed_text::Pad::MarkThenFree);
}

// Cuts a caller's name the way names are stored, so that an overlong name still compares equal to
// its stored form. The result is a view into the argument and lives no longer than that text.
std::u16string_view CutName(std::u16string_view name)
{
    name = UpToEndMark(name);
    return name.substr(0, std::min(name.size(), kMaxNameLength));
}

// Returns a string of its own because CutName only gives a view, here into a temporary that is
// gone once the return statement ends.
std::u16string AnsiName(std::string_view name)
{
    return std::u16string(CutName(AnsiToWide(name)));
}

// ---- records -----------------------------------------------------------------

void FreeKey(INI_KEY_DATA* key)
{
    delete[] key->longValue;
    delete key;
}

// Frees a whole chain. The next pointer is fetched first because FreeKey destroys the record
// holding it.
void FreeKeys(INI_KEY_DATA* key)
{
    while (key) {
        INI_KEY_DATA* next = key->next;
        FreeKey(key);
        key = next;
    }
}

// Stores a value in the record (up to 67 characters) or in longValue.
bool StoreValue(INI_KEY_DATA* key, std::u16string_view value)
{
    // The capacity test below must count only what is really stored, so anything behind an
    // embedded zero is dropped first.
    value = UpToEndMark(value);
    if (value.size() >= sizeof key->value / sizeof key->value[0]) {
        // The new block is filled before the old one is released. A failed allocation therefore
        // leaves the key with its previous value, and value may even point into the old longValue.
        char16_t* text = new (std::nothrow) char16_t[value.size() + 1];
        if (!text)
            return false;
        std::copy_n(value.data(), value.size(), text);
        text[value.size()] = 0;
        delete[] key->longValue;
        key->longValue = text;
        // The record's own field gets two 0x00FF units and a terminator while the text lives in
        // longValue. Readers must go through GetIniKeyValueText, which looks at longValue first.
        key->value[0] = 0x00FF;
        key->value[1] = 0x00FF;
        key->value[2] = 0;
    } else {
        // A short value must also clear longValue, since GetIniKeyValueText would otherwise keep
        // returning the old long text.
        delete[] key->longValue;
        key->longValue = nullptr;
        CopyField(key->value, value);
    }
    return true;
}

// Walks to the end of the list; null when the document has no sections, which AppendSection takes
// as the sign to set firstSection.
INI_SECTION_DATA* LastSection(INI_DOCUMENT_DATA* doc)
{
    INI_SECTION_DATA* section = doc->firstSection;
    while (section && section->next)
        section = section->next;
    return section;
}

void AppendSection(INI_DOCUMENT_DATA* doc, INI_SECTION_DATA* section)
{
    if (INI_SECTION_DATA* last = LastSection(doc))
        last->next = section;
    else
        doc->firstSection = section;
}

// Follows the address of each link rather than the records, so an empty list and a filled one need
// the same single assignment at the end.
void AppendKey(INI_SECTION_DATA* section, INI_KEY_DATA* key)
{
    INI_KEY_DATA** link = &section->firstKey;
    while (*link)
        link = &(*link)->next;
    *link = key;
}

// Exact, case-sensitive comparison; the first of several sections with the same name wins. Later
// ones can be reached only by index.
const INI_SECTION_DATA* FindSection(const INI_DOCUMENT_DATA* doc, std::u16string_view name)
{
    for (const INI_SECTION_DATA* s = doc->firstSection; s; s = s->next)
        if (std::u16string_view(s->name) == name)
            return s;
    return nullptr;
}

// Shares the search with the const overload. Casting the constness away is sound because this
// overload was given a document it may change.
INI_SECTION_DATA* FindSection(INI_DOCUMENT_DATA* doc, std::u16string_view name)
{
    return const_cast<INI_SECTION_DATA*>(FindSection(static_cast<const INI_DOCUMENT_DATA*>(doc), name));
}

// Comment lines are key records with an empty name, so an empty search name must match nothing;
// otherwise it would hit the first comment line.
bool IsKeyNamed(const INI_KEY_DATA* key, std::u16string_view name)
{
    return !name.empty() && std::u16string_view(key->name) == name;
}

// The first key of that name wins, and comment lines are passed over. GetIniValueByIndex has its
// own loop, in which the last one wins.
INI_KEY_DATA* FindKey(const INI_SECTION_DATA* section, std::u16string_view name)
{
    for (INI_KEY_DATA* k = section->firstKey; k; k = k->next)
        if (IsKeyNamed(k, name))
            return k;
    return nullptr;
}

// ---- parsing -------------------------------------------------------------------

// "\r\n" becomes CR LF and "\t" a TAB. A backslash followed by anything else
// is kept together with that character, so "c:\\temp" stays as it is.
std::u16string Unescape(std::u16string_view value)
{
    std::u16string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            char16_t next = value[i + 1];
            if (next == u't') {
                out += u'\t';
                // The line break needs all four characters, backslash r backslash n. A backslash
                // and r alone fall to the branch below and stay as written.
                i += 2;
            } else if (next == u'r' && i + 3 < value.size() && value[i + 2] == u'\\' && value[i + 3] == u'n') {
                out += u"\r\n";
                i += 4;
            } else {
                // Both characters are consumed together, so the second of two backslashes cannot
                // start an escape: two backslashes followed by t stay three characters and give no
                // TAB.
                out += value[i];
                out += next;
                i += 2;
            }
            continue;
        }
        out += value[i++];
    }
    return out;
}

// Accepts blanks, a bracketed name of at least one character, then only blanks or a comment. "[A]
// ;note" is a section line, whereas "[]" and "[A]x" are not and are handled as key lines.
bool IsIniSectionLine(std::u16string_view line)
{
    std::size_t p = 0;
    while (p < line.size() && IsBlank(line[p]))
        ++p;
    // Three characters are the least a section line can have: the brackets and one character of
    // name.
    if (p >= line.size() || line[p] != u'[' || line.size() - p < 3)
        return false;
    std::size_t close = line.find(u']', p + 1);
    if (close == std::u16string_view::npos || close < p + 2)
        return false;
    for (std::size_t i = close + 1; i < line.size(); ++i) {
        if (line[i] == u';')
            return true;
        if (!IsBlank(line[i]))
            return false;
    }
    return true;
}

// Expects a line that IsIniSectionLine accepted. Name and comment are read independently, so a
// line whose name is not taken can still deliver its comment.
void ParseIniSectionLine(INI_SECTION_DATA* section, std::u16string_view line)
{
    std::size_t p = 0;
    while (p < line.size() && IsBlank(line[p]))
        ++p;
    // The name must close before position 32 of the line; otherwise it stays
    // empty and the section still collects the lines that follow.
    for (std::size_t q = p + 1; q < line.size() && q < 32; ++q) {
        if (line[q] == u';')
            break;
        if (line[q] == u']') {
            CopyField(section->name, line.substr(p + 1, q - p - 1));
            break;
        }
    }
    // The comment is searched behind the closing bracket, so a semicolon inside the brackets is
    // not taken for its start.
    std::size_t close = line.find(u']', p + 1);
    if (close != std::u16string_view::npos) {
        std::size_t semicolon = line.find(u';', close + 1);
        if (semicolon != std::u16string_view::npos)
            CopyField(section->comment, line.substr(semicolon + 1));
    }
}

// Splits a line into name, value and comment. For "Port = 80 ;tcp" the name is "Port", the value
// "80" and the comment "tcp". The key must be freshly zeroed, since fields the line does not
// supply are not written; false means memory ran out for the value.
bool ParseIniKeyLine(INI_KEY_DATA* key, std::u16string_view line)
{
    std::size_t p = 0;
    while (p < line.size() && IsBlank(line[p]))
        ++p;
    std::u16string_view rest = line.substr(p);
    std::size_t equals = rest.find(u'=');
    // Without a name before an equals sign the whole line becomes a comment record. Blank lines
    // end up here too and take a place in the list, which matters for the index given to
    // DeleteIniKey.
    if (equals == std::u16string_view::npos || equals == 0) {
        if (!rest.empty() && rest.front() == u';')
            rest.remove_prefix(1);
        // The leading semicolon is not stored because VisitLines puts one in front of every
        // nameless record.
        CopyField(key->comment, rest);
        return true;
    }
    std::u16string_view name = rest.substr(0, equals);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    CopyField(key->name, name);

    std::size_t v = equals + 1;
    while (v < rest.size() && IsBlank(rest[v]))
        ++v;
    std::u16string_view after = rest.substr(v);
    // For "k=;note" the value stays empty and the rest is the comment. The semicolon must directly
    // follow the blanks after the equals sign.
    if (!after.empty() && after.front() == u';') {
        CopyField(key->comment, after.substr(1));
        return true;
    }
    std::size_t semicolon = after.find(u';');
    std::u16string_view value = after.substr(0, semicolon);
    if (semicolon != std::u16string_view::npos)
        CopyField(key->comment, after.substr(semicolon + 1));
    while (!value.empty() && IsBlank(value.back()))
        value.remove_suffix(1);
    // The closing quote goes first and emptiness is tested again, so a value of one single quote
    // mark becomes empty without removing a character twice. Blanks inside the quotes survive
    // because trimming is already done.
    if (!value.empty() && value.back() == u'"')
        value.remove_suffix(1);
    if (!value.empty() && value.front() == u'"')
        value.remove_prefix(1);
    // Escapes are resolved last, so a TAB that comes from an escape at either end of the value is
    // not trimmed as a blank.
    return StoreValue(key, Unescape(value));
}

// Parses text into doc (which has no sections yet). When memory runs out the
// document keeps what was read before.
void ParseIniDocument(std::u16string_view text, INI_DOCUMENT_DATA* doc)
{
    text = UpToEndMark(text);

    // The header ends at the first "[" not preceded by ";" on its own line.
    bool lineOpen = true;
    // Without any section start the document stays empty, and not even the header text is kept.
    std::size_t start = std::u16string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u';') {
            lineOpen = false;
        } else if (c == u'\n') {
            lineOpen = true;
        } else if (c == u'[' && lineOpen) {
            start = i;
            break;
        }
    }
    if (start == std::u16string_view::npos)
        return;
    if (start >= 1)
        CopyField(doc->headerText, text.substr(0, start));

    // Remembering the last section and key lets each new record be linked directly, instead of
    // walking the lists for every line as AppendSection and AppendKey do.
    INI_SECTION_DATA* lastSection = nullptr;
    INI_KEY_DATA* lastKey = nullptr;
    std::u16string_view rest = text.substr(start);
    while (!rest.empty()) {
        std::size_t lf = rest.find(u'\n');
        std::u16string_view line = rest.substr(0, lf);
        // When the last line has no line feed, rest becomes empty and the loop ends after this
        // line. A final line feed does not produce an extra empty line.
        rest = lf == std::u16string_view::npos ? std::u16string_view() : rest.substr(lf + 1);
        // Takes off the CR of a CR LF pair, so files with either line end parse alike.
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);

        if (IsIniSectionLine(line)) {
            auto* section = new (std::nothrow) INI_SECTION_DATA{};
            if (!section)
                return;
            // A section is linked even if its name came out empty, so that the keys following it
            // do not slip into the section before.
            ParseIniSectionLine(section, line);
            if (lastSection)
                lastSection->next = section;
            else
                doc->firstSection = section;
            lastSection = section;
            // The next key must start the new section's list rather than extend the previous
            // section's.
            lastKey = nullptr;
        } else if (lastSection) {
            auto* key = new (std::nothrow) INI_KEY_DATA{};
            if (!key)
                return;
            if (!ParseIniKeyLine(key, line)) {
                FreeKey(key);
                return;
            }
            if (lastKey)
                lastKey->next = key;
            else
                lastSection->firstKey = key;
            lastKey = key;
        }
        // Lines before the first section are dropped.
    }
}

// ---- output ----------------------------------------------------------------------

// Calls emit with the pieces of every output line (without its line end).
template <class Emit>
void VisitLines(const INI_DOCUMENT_DATA* doc, Emit&& emit)
{
    for (const INI_SECTION_DATA* s = doc->firstSection; s; s = s->next) {
        std::u16string_view name(s->name);
        std::u16string_view comment(s->comment);
        // The pieces handed to emit are views into the records and into a temporary list. They
        // hold only during the call, so emit must copy or count them at once.
        if (comment.empty())
            emit(Parts{u"[", name, u"]"});
        else
            emit(Parts{u"[", name, u"];", comment});
        for (const INI_KEY_DATA* k = s->firstKey; k; k = k->next) {
            std::u16string_view keyName(k->name);
            std::u16string_view keyComment(k->comment);
            std::u16string_view value(GetIniKeyValueText(k));
            // A record without a name is written as a comment line, the reverse of what
            // ParseIniKeyLine does with such a line.
            if (keyName.empty())
                emit(Parts{u";", keyComment});
            else if (keyComment.empty())
                emit(Parts{keyName, u"=", value});
            else
                emit(Parts{keyName, u"=", value, u";", keyComment});
        }
    }
}

// Units of one line without its line end; callers add their own allowance for that.
std::size_t PartsLength(Parts parts)
{
    std::size_t n = 0;
    for (std::u16string_view p : parts)
        n += p.size();
    return n;
}

// The whole file: FF FE, then UTF-16LE lines ending in CR LF.
std::string FileBytes(const INI_DOCUMENT_DATA* doc)
{
    std::string bytes("\xFF\xFE", 2);
    // Low byte first whatever the machine's byte order: "[" (0x005B) becomes 5B 00.
    auto put = [&bytes](char16_t c) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    };
    VisitLines(doc, [&](Parts parts) {
        for (std::u16string_view p : parts)
            for (char16_t c : p)
                put(c);
        put(u'\r');
        put(u'\n');
    });
    return bytes;
}

// A write may take only part of the data, so the loop continues behind what was accepted.
// Interrupted calls are repeated, and a write of zero bytes counts as failure because the loop
// could otherwise run forever.
bool WriteAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new temporary file in the folder of target; -1 on failure.
int CreateTempBeside(const std::string& target, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    std::string::size_type slash = target.rfind('/');
    // The file must lie in the target's own folder, because rename cannot move it across file
    // systems. A target without a slash gives an empty folder, meaning the working directory.
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        // The process id separates processes and the atomic counter separates threads and calls
        // within one process.
        std::snprintf(name, sizeof name, ".~ini%ld-%u-%d.tmp", static_cast<long>(::getpid()),
                      counter.fetch_add(1), attempt);
        tempPath = folder + name;
        // O_EXCL makes the call fail if the name exists, so a file of someone else is never
        // overwritten. Only that failure is worth another name; other errors end the search.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// ---- typed values --------------------------------------------------------------

// Decimal scan: blanks skipped, optional sign, digits up to the first other
// character. The magnitude stops growing once it passes cap, so any value
// above cap reads as more than cap.
std::uint64_t ReadMagnitude(std::u16string_view text, std::uint64_t cap, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    std::uint64_t magnitude = 0;
    // With cap 2147483648 the text "99999999999" stops growing at 9999999999, already above cap.
    // At most ten times cap plus nine is reached, which 64 bits hold easily; further digits are
    // passed over.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (magnitude <= cap)
            magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - u'0');
    return magnitude;
}

// Signed decimal conversion: beyond the 32-bit range the nearest limit.
std::int32_t ReadSigned(std::u16string_view text)
{
    bool negative = false;
    const std::uint64_t magnitude = ReadMagnitude(text, 0x80000000ull, negative);
    // The lower limit is returned by name because 2147483648 does not fit a signed 32-bit number
    // and could not be negated after the cast. A text without digits reads as 0.
    if (negative)
        return magnitude >= 0x80000000ull ? INT32_MIN : -static_cast<std::int32_t>(magnitude);
    return magnitude > 0x7FFFFFFFull ? INT32_MAX : static_cast<std::int32_t>(magnitude);
}

// Unsigned decimal conversion: "-n" negates modulo 2^32, beyond the range
// 4294967295.
std::uint32_t ReadUnsigned(std::u16string_view text)
{
    bool negative = false;
    const std::uint64_t magnitude = ReadMagnitude(text, 0xFFFFFFFFull, negative);
    // The range test comes before the sign, so "-5000000000" also gives 4294967295. Within the
    // range "-1" gives 4294967295 and "-2" gives 4294967294.
    if (magnitude > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    std::uint32_t value = static_cast<std::uint32_t>(magnitude);
    return negative ? 0u - value : value;
}

// ASCII copy of text; false when it holds any other character.
bool ToAscii(std::u16string_view text, std::string& out)
{
    out.clear();
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        out += static_cast<char>(c);
    }
    return true;
}

// Reads a decimal number independently of the program's locale, ignoring what follows it. White
// space and the sign are handled here because from_chars accepts neither leading blanks nor a plus
// sign. A text without a number gives 0.
float ReadFloat(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    std::string ascii;
    for (; i < text.size() && text[i] <= 0x7F; ++i)
        ascii += static_cast<char>(text[i]);
    bool negative = false;
    std::size_t p = 0;
    if (p < ascii.size() && (ascii[p] == '+' || ascii[p] == '-'))
        negative = ascii[p++] == '-';
    // from_chars would accept a minus sign itself, so "--5" would come out as 5 without this test;
    // a doubled sign reads as 0.
    if (p < ascii.size() && (ascii[p] == '+' || ascii[p] == '-'))
        return 0.0f;
    double value = 0.0;
    const char* first = ascii.data() + p;
    const char* last = ascii.data() + ascii.size();
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars leaves value untouched here, so the direction is taken from the exponent: "1e400"
    // becomes infinity and "1e-400" becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity, or zero for a
        // negative exponent.
        std::string_view number(first, static_cast<std::size_t>(end - first));
        std::size_t e = number.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    if (negative)
        value = -value;
    // A finite double beyond the float range must not reach the cast, whose result would be
    // undefined. "1e39" therefore returns infinity explicitly.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value < 0 ? -INFINITY : INFINITY;
    return static_cast<float>(value);
}

// inet_aton; 0xFFFFFFFF (in either byte order) for a text it does not accept.
bool ParseIpv4(std::u16string_view text, std::uint32_t& networkOrder)
{
    std::string ascii;
    in_addr address{};
    if (!ToAscii(text, ascii) || ::inet_aton(ascii.c_str(), &address) == 0) {
        networkOrder = 0xFFFFFFFFu;
        return false;
    }
    // s_addr is in network byte order; ReadValue converts it for typed reads, while
    // IpTextToAddress passes it on unchanged.
    networkOrder = address.s_addr;
    return true;
}

// Fixed notation with six decimals and a point in any locale: 1.5 gives "1.500000". The buffer is
// ample, as the largest float has 39 digits before the point.
std::u16string FormatFloat(float value)
{
    char text[128];
    auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                   std::chars_format::fixed, 6);
    if (ec != std::errc())
        return u"0.000000";
    return AsciiToWide(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Copies bytes instead of dereferencing, so the caller's variable needs no particular alignment.
// It must hold at least sizeof(T) readable bytes.
template <class T>
T Load(const void* value)
{
    T v;
    std::memcpy(&v, value, sizeof v);
    return v;
}

// A null target is skipped, so a numeric read can be used just to learn whether a key exists;
// ReadValue still returns the size.
template <class T>
void Store(void* out, T v)
{
    if (out)
        std::memcpy(out, &v, sizeof v);
}

// The variable at value formatted by the type code (1..10).
std::u16string FormatValue(const void* value, int type)
{
    switch (type) {
    case INI_TYPE_INT32:
    case INI_TYPE_INT:
        return AsciiToWide(std::to_string(Load<std::int32_t>(value)));
    case INI_TYPE_UINT8:
        return AsciiToWide(std::to_string(Load<std::uint8_t>(value)));
    case INI_TYPE_INT16:
        return AsciiToWide(std::to_string(Load<std::int16_t>(value)));
    case INI_TYPE_UINT16:
        return AsciiToWide(std::to_string(Load<std::uint16_t>(value)));
    case INI_TYPE_UINT32:
    case INI_TYPE_UINT32_ALT:
        return AsciiToWide(std::to_string(Load<std::uint32_t>(value)));
    case INI_TYPE_FLOAT:
        return FormatFloat(Load<float>(value));
    case INI_TYPE_IPV4:
        // The variable holds the address in host byte order, the same form in which ReadValue
        // stores it, so a written address reads back unchanged.
        return ipv4_text::Text(Load<std::uint32_t>(value));
    default:
        // Text is taken as a zero-terminated UTF-16 string; SetIniValue has already refused a null
        // pointer.
        return std::u16string(static_cast<const char16_t*>(value));
    }
}

// Converts a value text into the caller's variable; the result as the typed
// reads return it.
int ReadValue(std::u16string_view text, void* out, int type, int capacity)
{
    switch (type) {
    case INI_TYPE_INT32:
    case INI_TYPE_INT:
        Store(out, ReadSigned(text));
        return 4;
    case INI_TYPE_UINT8:
        // Smaller types keep only the low bits of the converted number: "300" read as an 8-bit
        // value gives 44, and "70000" read as a 16-bit unsigned value gives 4464.
        Store(out, static_cast<std::uint8_t>(ReadSigned(text)));
        return 1;
    case INI_TYPE_INT16:
        Store(out, static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadSigned(text))));
        return 2;
    case INI_TYPE_UINT16:
        Store(out, static_cast<std::uint16_t>(ReadSigned(text)));
        return 2;
    case INI_TYPE_UINT32:
    case INI_TYPE_UINT32_ALT:
        Store(out, ReadUnsigned(text));
        return 4;
    case INI_TYPE_FLOAT:
        Store(out, ReadFloat(text));
        return 4;
    case INI_TYPE_IPV4: {
        std::uint32_t address = 0;
        ParseIpv4(text, address);
        // The failure value has all bits set and is the same in both byte orders. Other addresses
        // are turned into host order.
        Store(out, address == 0xFFFFFFFFu ? address : ntohl(address));
        return 4;
    }
    default: {
        // Capacity counts UTF-16 units including the terminator. Without room for even that,
        // nothing is written and the result is 0, which still differs from the -1 of a missing
        // key.
        if (!out || capacity <= 0)
            return 0;
        auto* buffer = static_cast<char16_t*>(out);
        // Longer texts are cut: with capacity 4, "abcdef" is stored as "abc" and the result is 3,
        // the number of characters copied.
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
        std::copy_n(text.data(), n, buffer);
        buffer[n] = 0;
        return static_cast<int>(n);
    }
    }
}

// Gives an unlinked section, or null when memory runs out. The caller owns it until it is put into
// a document.
INI_SECTION_DATA* NewSection(std::u16string_view name)
{
    auto* section = new (std::nothrow) INI_SECTION_DATA{};
    if (section)
        CopyField(section->name, name);
    return section;
}

} // namespace

// ---- loading, saving, counting ---------------------------------------------------

INI_DOCUMENT_DATA* LoadIniFile(std::u16string_view path, IniNarrowText narrow)
{
    // Null is returned only if this allocation fails. A missing or unreadable file still yields a
    // document, so callers have to look at state to tell the cases apart.
    auto* doc = new (std::nothrow) INI_DOCUMENT_DATA{};
    if (!doc)
        return nullptr;
    path = UpToEndMark(path);
    if (path.empty())
        return doc;
    doc->fileName = path;

    // An INI document is text: a file of hundreds of megabytes is none.
    std::string bytes;
    const FileReadFault fault = PlatformReadFile(ToFsPath(path), bytes, std::size_t{256} << 20);
    if (fault == FileReadFault::CannotOpen)
        return doc;
    // State 1 means the file was opened, and 2 that its text went through the parser. A file that
    // fails while being read, or has at most two bytes, stays at 1.
    doc->state = 1;
    try {
        if (fault != FileReadFault::None || bytes.size() <= 2)
            return doc;

        std::u16string text;
        if (static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
            // The two mark bytes are not part of the text, and an odd last byte is ignored: 9
            // bytes give 3 units.
            std::size_t units = (bytes.size() - 2) / 2;
            text.resize(units);
            for (std::size_t i = 0; i < units; ++i)
                text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                                static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
        } else if (narrow == IniNarrowText::GbkOrUtf8) {
            text = ReadNarrowText(bytes).text;
        } else {
            text = AnsiToWide(bytes);
        }
        ParseIniDocument(text, doc);
        doc->state = 2;
    } catch (const std::bad_alloc&) {
        // The document keeps what was read.
    }
    return doc;
}

// Builds a document from text in memory without touching the disk or setting state. The file name
// is merely recorded, as the target of a later SaveIniFile.
INI_DOCUMENT_DATA* ParseIniText(std::u16string_view fileName, std::u16string_view text)
{
    auto* doc = new (std::nothrow) INI_DOCUMENT_DATA{};
    if (!doc)
        return nullptr;
    doc->fileName = fileName;
    try {
        ParseIniDocument(text, doc);
    } catch (const std::bad_alloc&) {
        // The document keeps what was read.
    }
    return doc;
}

// Releases all sections and keys but not the document record itself. Resetting firstSection leaves
// an empty document instead of a pointer to freed memory.
void FreeIniDocument(INI_DOCUMENT_DATA* doc)
{
    if (!doc)
        return;
    INI_SECTION_DATA* section = doc->firstSection;
    while (section) {
        INI_SECTION_DATA* next = section->next;
        FreeKeys(section->firstKey);
        delete section;
        section = next;
    }
    doc->firstSection = nullptr;
}

// Writes a complete new file beside the old one and then renames it into place. Until the rename
// succeeds the old file keeps its content, and a failure removes the temporary file. False also
// leaves the modified mark set.
bool SaveIniFile(INI_DOCUMENT_DATA* doc)
{
    if (!doc) {
        std::fputs("cfg point is null\r\n", stdout);
        std::fflush(stdout);
        return false;
    }
    if (doc->fileName.empty()) {
        std::fputs("file name is null str\r\n", stdout);
        std::fflush(stdout);
        return false;
    }
    std::string shownPath = ToFsPath(doc->fileName);
    std::string target = shownPath;
    // Replace the file a link points to, not the link.
    struct stat linkInfo{};
    if (::lstat(target.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }

    // The full content is built before any file is created, so running out of memory here leaves
    // nothing on disk to clean up.
    std::string bytes;
    try {
        bytes = FileBytes(doc);
    } catch (const std::bad_alloc&) {
        std::printf("can't write file :%s\r\n", shownPath.c_str());
        std::fflush(stdout);
        return false;
    }

    std::string tempPath;
    int fd = CreateTempBeside(target, tempPath);
    if (fd < 0) {
        std::printf("can't open file :%s\r\n", shownPath.c_str());
        std::fflush(stdout);
        return false;
    }
    // Keep the permissions of the file being replaced.
    struct stat old{};
    // The temporary file was created with the default mode as limited by the umask, so the old
    // mode has to be set explicitly. A new file simply keeps the default.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    bool ok = WriteAll(fd, bytes);
    // The system call stands before "&& ok" so that it runs even after a failed write; in the next
    // line this guarantees that the descriptor is closed. Flushing before the rename keeps the
    // final name from pointing at data not yet on disk.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        std::printf("can't write file :%s\r\n", shownPath.c_str());
        std::fflush(stdout);
        return false;
    }
    // Cleared only after the rename, when the file really holds the document's content.
    doc->modified = 0;
    return true;
}

// Counts the units WriteIniToBuffer produces, without the terminator: one for the leading mark and
// one line feed per line. A section "A" with "k=1" gives 1 + 4 + 4 = 9.
int GetIniTextLength(const INI_DOCUMENT_DATA* doc)
{
    if (!doc)
        return 0;
    std::size_t count = 1;
    VisitLines(doc, [&count](Parts parts) { count += PartsLength(parts) + 1; });
    return static_cast<int>(count);
}

// Exports the document as text with single line feeds, unlike the CR LF of saved files. Size
// excludes the terminator, so the buffer must hold size + 1 units. The result is the number of
// units written, which equals size when the text was cut.
int WriteIniToBuffer(const INI_DOCUMENT_DATA* doc, char16_t* buffer, int size)
{
    if (!doc || !buffer)
        return 0;
    if (size <= 0) {
        if (size == 0)
            buffer[0] = 0;
        return 0;
    }
    const std::size_t limit = static_cast<std::size_t>(size);
    buffer[0] = 0xFEFF;
    buffer[1] = 0;
    std::size_t count = 1;
    bool cut = false;
    VisitLines(doc, [&](Parts parts) {
        // VisitLines cannot be stopped, so the lines after a cut are passed over here; a shorter
        // later line must not be appended behind a broken one.
        if (cut)
            return;
        std::size_t length = PartsLength(parts) + 1;
        // A line that does not fit is written only as far as it goes.
        std::size_t room = count + length > limit ? limit - count : length;
        std::size_t written = 0;
        for (std::u16string_view p : parts) {
            std::size_t n = std::min(p.size(), room - written);
            std::copy_n(p.data(), n, buffer + count + written);
            written += n;
        }
        // The line feed is added only if the pieces left a unit free, so a cut line has none.
        if (written < room)
            buffer[count + written++] = u'\n';
        count += written;
        buffer[count] = 0;
        if (written < length)
            cut = true;
    });
    return cut ? size : static_cast<int>(count);
}

// Counts sections with empty or repeated names too, so every index from 0 to the result less one
// is valid for GetIniValueByIndex.
int CountIniSections(const INI_DOCUMENT_DATA* doc)
{
    int count = 0;
    if (doc)
        for (const INI_SECTION_DATA* s = doc->firstSection; s; s = s->next)
            ++count;
    return count;
}

// True for folders as well as files. A link counts by what it points to, and a path that cannot be
// examined reads as absent.
bool PathExists(std::u16string_view path)
{
    path = UpToEndMark(path);
    if (path.empty())
        return false;
    struct stat info{};
    return ::stat(ToFsPath(path).c_str(), &info) == 0;
}

std::uint32_t IpTextToAddress(std::u16string_view text)
{
    text = UpToEndMark(text);
    std::uint32_t address = 0;
    ParseIpv4(text.substr(0, std::min<std::size_t>(text.size(), 31)), address);
    return address;
}

const char16_t* AddressToIpText(std::uint32_t address)
{
    thread_local char16_t text[16];
    CopyField(text, ipv4_text::Text(ntohl(address)));
    return text;
}

// The pointer leads into the record, so it is valid only until the key's value is changed or the
// key is freed.
const char16_t* GetIniKeyValueText(const INI_KEY_DATA* key)
{
    if (!key)
        return u"";
    return key->longValue ? key->longValue : key->value;
}

// ---- typed reads --------------------------------------------------------------------

int GetIniValue(const INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                void* value, int type, int capacity)
{
    // The name must match exactly, without cutting. A missing document, section or key returns -1
    // and leaves the caller's variable untouched, so a default placed there beforehand survives.
    if (!doc)
        return -1;
    const INI_SECTION_DATA* s = FindSection(doc, section);
    if (!s)
        return -1;
    const INI_KEY_DATA* k = FindKey(s, key);
    if (!k)
        return -1;
    return ReadValue(GetIniKeyValueText(k), value, type, capacity);
}

int GetIniValueW(const INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                 void* value, int type, int capacity)
{
    return GetIniValue(doc, CutName(section), CutName(key), value, type, capacity);
}

int GetIniValueA(const INI_DOCUMENT_DATA* doc, std::string_view section, std::string_view key,
                 void* value, int type, int capacity)
{
    return GetIniValue(doc, AnsiName(section), AnsiName(key), value, type, capacity);
}

int GetIniValueByWideSection(const INI_DOCUMENT_DATA* doc, std::u16string_view section,
                             std::string_view key, void* value, int type, int capacity)
{
    return GetIniValue(doc, CutName(section), AnsiName(key), value, type, capacity);
}

int GetIniValueByIndex(const INI_DOCUMENT_DATA* doc, int index, std::u16string_view key,
                       void* value, int type, int capacity)
{
    if (!doc || index < 0)
        return kIndexMissing;
    // The index counts sections in list order from 0, so inserting or deleting a section shifts
    // those behind it.
    const INI_SECTION_DATA* s = doc->firstSection;
    for (int i = 0; s && i < index; ++i)
        s = s->next;
    if (!s)
        return kIndexMissing;
    int result = kIndexMissing;
    // The loop does not stop at a match, so with a repeated key the last value remains in the
    // variable, whereas GetIniValue takes the first.
    for (const INI_KEY_DATA* k = s->firstKey; k; k = k->next)
        if (IsKeyNamed(k, key))
            result = ReadValue(GetIniKeyValueText(k), value, type, capacity);
    return result;
}

int GetIniValueByIndexW(const INI_DOCUMENT_DATA* doc, int index, std::u16string_view key,
                        void* value, int type, int capacity)
{
    return GetIniValueByIndex(doc, index, CutName(key), value, type, capacity);
}

int GetIniValueByIndexA(const INI_DOCUMENT_DATA* doc, int index, std::string_view key,
                        void* value, int type, int capacity)
{
    return GetIniValueByIndex(doc, index, AnsiName(key), value, type, capacity);
}

// A missing key gives 0, just like a stored 0; callers that must distinguish them need
// GetIniValueW.
int GetIniInt(const INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key)
{
    std::int32_t value = 0;
    if (GetIniValueW(doc, section, key, &value, INI_TYPE_INT) == -1)
        return 0;
    return value;
}

namespace {

// One buffer per thread, shared by GetIniString and GetIniStringA. Each call overwrites it, so a
// caller comparing two values must copy the first; texts beyond 1023 units are cut.
thread_local char16_t g_IniStringBuffer[kStringBufferUnits];

const char16_t* ReadIntoStringBuffer(const INI_DOCUMENT_DATA* doc, std::u16string_view section,
                                     std::u16string_view key)
{
    std::fill(std::begin(g_IniStringBuffer), std::end(g_IniStringBuffer), u'\0');
    // A key with an empty value returns an empty text, and only a missing one returns null.
    // Callers have to test for null before using the result.
    if (GetIniValueW(doc, section, key, g_IniStringBuffer, INI_TYPE_TEXT, kStringBufferUnits) == -1)
        return nullptr;
    return g_IniStringBuffer;
}

} // namespace

const char16_t* GetIniString(const INI_DOCUMENT_DATA* doc, std::u16string_view section,
                             std::u16string_view key)
{
    return ReadIntoStringBuffer(doc, section, key);
}

const char16_t* GetIniStringA(const INI_DOCUMENT_DATA* doc, std::string_view section,
                              std::string_view key)
{
    return ReadIntoStringBuffer(doc, AnsiToWide(section), AnsiToWide(key));
}

// ---- typed writes -------------------------------------------------------------------

bool SetIniValue(INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                 const void* value, int type)
{
    if (!doc || !value || type < 1 || type > 10)
        return false;
    // Names are refused here rather than cut, since a silent cut could change a different key. The
    // W and A variants cut beforehand.
    if (section.empty() || key.empty() || section.size() > kMaxNameLength || key.size() > kMaxNameLength)
        return false;
    if (section.find(u'\0') != std::u16string_view::npos || key.find(u'\0') != std::u16string_view::npos)
        return false;

    // The text is built before the document is touched. It is a copy, so value may point to the
    // very text about to be replaced.
    std::u16string text;
    try {
        text = FormatValue(value, type);
    } catch (const std::bad_alloc&) {
        return false;
    }

    INI_SECTION_DATA* s = FindSection(doc, section);
    if (!s) {
        INI_SECTION_DATA* added = NewSection(section);
        auto* line = new (std::nothrow) INI_KEY_DATA{};
        // Nothing is linked until both records and the value exist, so a failure leaves no empty
        // section behind.
        if (!added || !line || !StoreValue(line, text)) {
            // The key is not attached to the section yet, so each must be released separately.
            delete added;
            if (line)
                FreeKey(line);
            return false;
        }
        CopyField(line->name, key);
        added->firstKey = line;
        AppendSection(doc, added);
    } else if (INI_KEY_DATA* k = FindKey(s, key)) {
        // Only the value is replaced; the key keeps its place in the list and its comment.
        if (!StoreValue(k, text))
            return false;
    } else {
        auto* line = new (std::nothrow) INI_KEY_DATA{};
        if (!line || !StoreValue(line, text)) {
            if (line)
                FreeKey(line);
            return false;
        }
        CopyField(line->name, key);
        AppendKey(s, line);
    }
    doc->modified = 1;
    return true;
}

bool SetIniValueW(INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                  const void* value, int type)
{
    return SetIniValue(doc, CutName(section), CutName(key), value, type);
}

bool SetIniValueA(INI_DOCUMENT_DATA* doc, std::string_view section, std::string_view key,
                  const void* value, int type)
{
    return SetIniValue(doc, AnsiName(section), AnsiName(key), value, type);
}

bool SetIniValueByWideSection(INI_DOCUMENT_DATA* doc, std::u16string_view section,
                              std::string_view key, const void* value, int type)
{
    return SetIniValue(doc, CutName(section), AnsiName(key), value, type);
}

// Returns true only if the value was added. An existing key counts as present even with an empty
// value, and its content is not changed.
bool AddIniValueIfAbsent(INI_DOCUMENT_DATA* doc, std::u16string_view section,
                         std::u16string_view key, const void* value, int type)
{
    // Refused rather than cut, because the cut name might belong to another key and be reported as
    // present.
    if (key.size() > kMaxNameLength)
        return false;
    // Probe into scratch storage so the caller's variable is not overwritten.
    alignas(8) unsigned char number[8] = {};
    // Two units suffice for the probe: any existing text returns 0 or 1, and only a missing key
    // returns -1.
    char16_t text[2] = {};
    bool isNumber = type >= 1 && type <= 10 && type != INI_TYPE_TEXT;
    int found = isNumber ? GetIniValueW(doc, section, key, number, type)
                         : GetIniValueW(doc, section, key, text, type, 2);
    if (found != -1)
        return false;
    return SetIniValueW(doc, section, key, value, type);
}

void AddIniValueIfAbsentA(INI_DOCUMENT_DATA* doc, std::string_view section, std::string_view key,
                          const void* value, int type)
{
    std::u16string wideSection = AnsiToWide(section);
    std::u16string wideKey = AnsiToWide(key);
    // For text the caller passes a narrow string, which must be converted before SetIniValue reads
    // it as UTF-16. Numeric variables are passed on unchanged.
    if (type == INI_TYPE_TEXT && value) {
        std::u16string text = AnsiToWide(static_cast<const char*>(value));
        if (text.size() > kMaxAnsiTextLength)
            text.resize(kMaxAnsiTextLength);
        AddIniValueIfAbsent(doc, wideSection, wideKey, text.c_str(), type);
        return;
    }
    AddIniValueIfAbsent(doc, wideSection, wideKey, value, type);
}

// ---- structure changes -------------------------------------------------------------

bool DeleteIniKey(INI_DOCUMENT_DATA* doc, std::u16string_view section, int index)
{
    // The index counts every line of the section, comments and blank lines included: in a section
    // holding a comment and then "k=1", the key has index 1.
    if (!doc || index < 0)
        return false;
    INI_SECTION_DATA* s = FindSection(doc, section);
    if (!s)
        return false;
    // Holding the address of the link lets the first line be removed like any other, with no
    // separate treatment of firstKey.
    INI_KEY_DATA** link = &s->firstKey;
    for (int i = 0; *link && i < index; ++i)
        link = &(*link)->next;
    INI_KEY_DATA* line = *link;
    if (!line)
        return false;
    *link = line->next;
    FreeKey(line);
    return true;
}

bool DeleteIniSection(INI_DOCUMENT_DATA* doc, std::u16string_view section)
{
    if (!doc)
        return false;
    // Removes the first section of that name with all its keys, unlinking it before its memory is
    // released.
    INI_SECTION_DATA** link = &doc->firstSection;
    while (*link && std::u16string_view((*link)->name) != section)
        link = &(*link)->next;
    INI_SECTION_DATA* found = *link;
    if (!found)
        return false;
    *link = found->next;
    FreeKeys(found->firstKey);
    delete found;
    return true;
}

bool InsertIniSectionAfter(INI_DOCUMENT_DATA* doc, std::u16string_view newName,
                           std::u16string_view existingName)
{
    if (!doc)
        return false;
    // Cut first, so that the duplicate test compares the name in the form in which it will be
    // stored.
    newName = CutName(newName);
    if (newName.empty() || FindSection(doc, newName))
        return false;
    INI_SECTION_DATA* existing = FindSection(doc, existingName);
    if (!existing)
        return false;
    INI_SECTION_DATA* added = NewSection(newName);
    if (!added)
        return false;
    // The new section takes over the successor before the existing one is redirected; in the other
    // order the rest of the list would be lost.
    added->next = existing->next;
    existing->next = added;
    return true;
}

void InsertIniSectionFirst(INI_DOCUMENT_DATA* doc, std::u16string_view name)
{
    if (!doc)
        return;
    name = CutName(name);
    if (name.empty())
        return;
    // Repeating the call with the same name adds nothing. Only the first section is compared, not
    // the rest of the list.
    if (doc->firstSection && std::u16string_view(doc->firstSection->name) == name)
        return;
    INI_SECTION_DATA* added = NewSection(name);
    if (!added)
        return;
    added->next = doc->firstSection;
    doc->firstSection = added;
}
