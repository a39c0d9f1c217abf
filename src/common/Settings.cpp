/*
 * Reads and writes single values of "system.ini", moves the radio selection between that file and
 * the globals, and tells whether a file exists. Numbers take one path: ReadIniString fetches the
 * text, AsciiNumberText trims it, SplitSign takes off the sign, and the calling reader parses the
 * digits. A missing or unreadable number becomes 0. Writes end in WriteProfileString, whose
 * success is handed back.
 */
#include "common/Settings.h"

#include "common/Globals.h"
#include "common/ModuleDocument.h"
#include "common/ProfileFile.h"
#include "common/TextCodec.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::u16string SettingsPath()
{
    return AppFilePath(u"system.ini");
}

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The leading ASCII part of text, after leading blanks: the number parsers
// below only look at ASCII characters.
std::string AsciiNumberText(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    std::string out;
    // Stops at a zero unit or the first non-ASCII one, so the cast to char loses nothing.
    for (; i < text.size() && text[i] > 0 && text[i] < 0x80; ++i)
        out += static_cast<char>(text[i]);
    return out;
}

// True when fsPath names something other than a folder that can be opened
// for reading. A pipe is not waited on for a writer.
bool CanOpenForReading(const std::string& fsPath)
{
    int fd = ::open(fsPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    // A folder can be opened read-only too, so the type is checked on the open descriptor.
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return ok;
}

// Marker files came from a case-blind file system: find the file whose name
// matches the path's file name without regard to ASCII case.
bool MarkerFileExistsAnyCase(const std::string& fsPath)
{
    std::filesystem::path p(fsPath);
    std::string wanted = p.filename().string();
    std::filesystem::path dir = p.parent_path();
    if (dir.empty())
        dir = ".";
    std::error_code ec;
    // The error_code forms keep an unreadable folder from throwing; the search then ends with
    // false.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // A matching name that cannot be opened does not end the search, since another spelling
        // may follow.
        if (AsciiEqualNoCase(name, wanted) && CanOpenForReading(it->path().string()))
            return true;
    }
    return false;
}

// A number text split at its sign: whether it starts with '-', and what
// follows a leading '+' or '-'.
struct SignedText
{
    bool negative = false;
    std::string rest;
};

SignedText SplitSign(std::string text)
{
    SignedText out;
    // Takes off one sign only: "-+1" leaves "+1", which both number readers turn into 0.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        out.negative = text[0] == '-';
        text.erase(0, 1);
    }
    out.rest = std::move(text);
    return out;
}

std::u16string FormatDouble(double value)
{
    // Room for the largest double: 309 digits, a sign, the point and six decimals.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (ec != std::errc())
        return u"0.000000";
    return AsciiToWide(std::string_view(buf, end - buf));
}

} // namespace

std::u16string CSettings::ReadIniString(std::u16string_view section, std::u16string_view key)
{
    // The size counts one unit beyond the value, so up to kMaxIniValueChars units come back.
    return ReadProfileString(SettingsPath(), section, key, u"", kMaxIniValueChars + 1);
}

int CSettings::ReadIniInt(std::u16string_view section, std::u16string_view key)
{
    const SignedText number = SplitSign(AsciiNumberText(ReadIniString(section, key)));
    long long value = 0;
    for (const char c : number.rest) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Capped after each digit so that the next multiplication cannot overflow. The cap is one
        // above INT_MAX, so that "-2147483648" still comes out exactly while "2147483648" becomes
        // INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturate; clamped below
    }
    if (number.negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double CSettings::ReadIniDouble(std::u16string_view section, std::u16string_view key)
{
    const SignedText number = SplitSign(AsciiNumberText(ReadIniString(section, key)));
    const std::string& rest = number.rest;
    // Only a plain decimal number counts (not "-+1", "inf" or "nan").
    if (rest.empty() || !((rest[0] >= '0' && rest[0] <= '9') || rest[0] == '.'))
        return 0.0;
    double value = 0.0;
    // Reads as far as the number goes, with a decimal point in any locale: "400.5MHz" gives 400.5.
    // A value out of range, such as "1e999", gives 0.
    auto [stop, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(value))
        return 0.0;
    (void)stop;
    return number.negative ? -value : value;
}

bool CSettings::WriteIniString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value)
{
    return WriteProfileString(SettingsPath(), section, key, value);
}

bool CSettings::WriteIniInt(std::u16string_view section, std::u16string_view key, int value)
{
    return WriteIniString(section, key, AsciiToWide(std::to_string(value)));
}

bool CSettings::FileExists(std::u16string_view path)
{
    if (path.empty())
        return false;
    size_t dot = path.rfind(u'.');
    // Only a lower-case "txt" with something before the dot makes a marker, which the module
    // document may answer for or which may be found under another case.
    bool marker = dot != std::u16string_view::npos && dot >= 1 && path.substr(dot + 1) == u"txt";
    if (marker) {
        size_t sep = path.find_last_of(u"/\\");
        // Stays empty for a path without a separator; otherwise "/data/Mode.txt" asks for "mode".
        std::u16string name;
        if (sep != std::u16string_view::npos) {
            std::u16string_view title = path.substr(sep + 1);
            // title ends in ".txt": drop it.
            name.assign(title.substr(0, title.size() >= 4 ? title.size() - 4 : 0));
            for (char16_t& c : name)
                if (c >= u'A' && c <= u'Z')
                    c = static_cast<char16_t>(c - u'A' + u'a');
        }
        // Answers 0 while no module document is loaded (before the main frame).
        if (GetModuleValue(name) != 0)
            return true;
    }
    // The exact path is tried first; the folder is listed only for a marker that this misses.
    std::string fsPath = ToFsPath(path);
    if (CanOpenForReading(fsPath))
        return true;
    return marker && MarkerFileExistsAnyCase(fsPath);
}

void CSettings::ReadRadioSelection()
{
    int kind = ReadIniInt(u"radio_kind", u"default");
    g_nRadioKind = (kind >= 0 && kind <= 2) ? kind : 0;
    g_strRadioModel = ReadIniString(u"radio_model", u"default");
    g_byRadioSubType = static_cast<std::uint8_t>(ReadIniInt(u"radio_SubType", u"default") & 0xFF);
    // The region is not stored by itself: it is the low four bits of the sub type, so 18 (0x12)
    // gives 2.
    g_nSignalRegion = g_byRadioSubType & 0x0F;
    g_nRadioFreqNo = ReadIniInt(u"radio_FreqNo", u"default");
    g_dRadioMinRxFreq = ReadIniDouble(u"radio_MinRxFreq", u"default");
    g_dRadioMaxRxFreq = ReadIniDouble(u"radio_MaxRxFreq", u"default");
}

bool CSettings::WriteRadioSelection()
{
    bool ok = WriteIniInt(u"radio_kind", u"default", g_nRadioKind);
    // The write stands left of && so that it runs even after an earlier failure; one failed value
    // does not keep the rest from being saved.
    ok = WriteIniString(u"radio_model", u"default", g_strRadioModel) && ok;
    ok = WriteIniInt(u"radio_SubType", u"default", static_cast<int>(g_byRadioSubType)) && ok;
    ok = WriteIniInt(u"radio_FreqNo", u"default", g_nRadioFreqNo) && ok;
    ok = WriteIniString(u"radio_MinRxFreq", u"default", FormatDouble(g_dRadioMinRxFreq)) && ok;
    ok = WriteIniString(u"radio_MaxRxFreq", u"default", FormatDouble(g_dRadioMaxRxFreq)) && ok;
    return ok;
}
