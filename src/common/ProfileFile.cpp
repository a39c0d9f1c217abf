#include "common/ProfileFile.h"

#include "common/Globals.h"
#include "common/TextCodec.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>
#include <chrono>
#include <ctime>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The largest profile read: far more than any settings or language file.
constexpr std::size_t kLargestProfile = std::size_t{256} << 20;

enum class Encoding { Ansi, Utf8, Utf16 };

const std::string kUtf16Bom("\xFF\xFE", 2);
const std::string kUtf8Bom("\xEF\xBB\xBF", 3);

// One line of the file. Narrow files keep the line's original bytes so that a
// line the write does not touch is written back exactly as it was read.
struct Line
{
    std::u16string text; // decoded, without the line end
    std::string raw;      // original bytes (narrow files), without the line end
    std::string eol;      // "\r\n", "\n" or "" (last line without a line end)
    bool changed = false; // text is new; raw no longer applies
};

struct Profile
{
    Encoding encoding = Encoding::Ansi;
    std::vector<Line> lines;
};

enum class LineKind { Blank, Comment, Section, Key, Other };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    std::u16string_view name;  // section or key name, trimmed
    std::u16string_view value; // key value, trimmed
};

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

ParsedLine Parse(std::u16string_view text)
{
    ParsedLine p;
    std::u16string_view t = Trim(text);
    if (t.empty()) {
        p.kind = LineKind::Blank;
    } else if (t.front() == u';') {
        p.kind = LineKind::Comment;
    } else if (t.front() == u'[') {
        size_t close = t.find(u']');
        if (close != std::u16string_view::npos) {
            p.kind = LineKind::Section;
            p.name = Trim(t.substr(1, close - 1));
        }
    } else {
        size_t eq = t.find(u'=');
        if (eq != std::u16string_view::npos) {
            std::u16string_view key = Trim(t.substr(0, eq));
            if (!key.empty()) {
                p.kind = LineKind::Key;
                p.name = key;
                p.value = Trim(t.substr(eq + 1));
            }
        }
    }
    return p;
}

std::u16string DecodeNarrow(Encoding encoding, std::string_view raw)
{
    return encoding == Encoding::Utf8 ? Utf8ToWide(raw) : AnsiToWide(raw);
}

std::string EncodeNarrow(Encoding encoding, std::u16string_view text)
{
    return encoding == Encoding::Utf8 ? WideToUtf8(text) : WideToAnsi(text);
}

// Reads the whole file. nullopt when it cannot be read; an empty profile when
// it does not exist (missing is set then).
std::optional<Profile> Load(const std::string& fsPath, bool* missing)
{
    if (missing)
        *missing = false;
    std::string bytes;
    const FileReadFault fault = PlatformReadFile(fsPath, bytes, kLargestProfile);
    if (fault != FileReadFault::None) {
        struct stat st{};
        if (fault == FileReadFault::CannotOpen && ::stat(fsPath.c_str(), &st) != 0 && errno == ENOENT) {
            if (missing)
                *missing = true;
            return Profile{};
        }
        return std::nullopt;
    }

    Profile profile;
    if (bytes.compare(0, 2, kUtf16Bom) == 0) {
        profile.encoding = Encoding::Utf16;
        std::u16string units((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                             (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
        size_t start = 0;
        while (start < units.size()) {
            size_t nl = units.find(u'\n', start);
            Line line;
            size_t end = nl == std::u16string::npos ? units.size() : nl;
            line.text = units.substr(start, end - start);
            if (nl != std::u16string::npos) {
                line.eol = "\n";
                if (!line.text.empty() && line.text.back() == u'\r') {
                    line.text.pop_back();
                    line.eol = "\r\n";
                }
            }
            profile.lines.push_back(std::move(line));
            start = end + 1;
        }
        return profile;
    }

    size_t start = 0;
    if (bytes.compare(0, 3, kUtf8Bom) == 0) {
        profile.encoding = Encoding::Utf8;
        start = 3;
    }
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        Line line;
        size_t end = nl == std::string::npos ? bytes.size() : nl;
        line.raw = bytes.substr(start, end - start);
        if (nl != std::string::npos) {
            line.eol = "\n";
            if (!line.raw.empty() && line.raw.back() == '\r') {
                line.raw.pop_back();
                line.eol = "\r\n";
            }
        }
        line.text = DecodeNarrow(profile.encoding, line.raw);
        profile.lines.push_back(std::move(line));
        start = end + 1;
    }
    return profile;
}

void AppendUtf16(std::string& out, std::u16string_view text)
{
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
}

std::string Serialize(const Profile& profile)
{
    std::string out;
    if (profile.encoding == Encoding::Utf16) {
        out = kUtf16Bom;
        for (const Line& line : profile.lines) {
            AppendUtf16(out, line.text);
            AppendUtf16(out, std::u16string(line.eol.begin(), line.eol.end()));
        }
        return out;
    }
    if (profile.encoding == Encoding::Utf8)
        out = kUtf8Bom;
    for (const Line& line : profile.lines) {
        out += line.changed ? EncodeNarrow(profile.encoding, line.text) : line.raw;
        out += line.eol;
    }
    return out;
}

// Writes bytes to a new file beside target and renames it over target; the
// new file takes the old file's permissions. False, leaving target as it was,
// on any failure.
bool ReplaceFile(const std::string& target, const std::string& bytes)
{
    static std::atomic<unsigned> counter{0};
    struct stat old{};
    bool hadFile = ::stat(target.c_str(), &old) == 0;

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno != EINTR)
                ok = false;
        } else {
            done += static_cast<size_t>(w);
        }
    }
    if (ok && hadFile)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok)
        ok = ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(target).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool HasLineBreakOrNul(std::u16string_view s)
{
    return s.find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string_view::npos;
}

bool Representable(Encoding encoding, std::u16string_view text)
{
    return encoding != Encoding::Ansi || AnsiToWide(WideToAnsi(text)) == text;
}

// The path a write goes to: a symbolic link is followed, so that the link
// stays and the file it names is replaced.
std::string WriteTarget(std::u16string_view path)
{
    std::string fsPath = ToFsPath(path);
    std::error_code ec;
    if (std::filesystem::is_symlink(fsPath, ec)) {
        std::filesystem::path real = std::filesystem::weakly_canonical(fsPath, ec);
        if (!ec)
            return real.string();
    }
    return fsPath;
}

// Reads look keys up in an index of the file made once per version of the
// file. A version is told by the file's identity, size and change time, so a
// file replaced or edited by anyone (this process or another) is read again.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long changeNs = 0;
    long long modifyNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& fsPath)
{
    struct stat st{};
    if (::stat(fsPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.changeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    stamp.modifyNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

// File times are kept in coarse ticks: a file changed twice within one tick
// with the same size keeps its stamp. A file changed within the last two
// seconds is therefore read afresh every time instead of being indexed. (The
// change time is part of the stamp but not of this test: setting a file's
// modification time, as a copy that keeps times does, moves it.)
bool RecentlyChanged(const FileStamp& stamp)
{
    struct timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return nowNs - stamp.modifyNs < 2000000000LL;
}

std::u16string LowerName(std::u16string_view name)
{
    std::u16string out(name);
    for (char16_t& c : out)
        c = AsciiLower(c);
    return out;
}

// Section -> key -> value, both names lowered; only the first section of a
// name and the first key of a name in it count, as for a plain read. Names
// and values point into the index's own copy of the text: a file of
// thousands of texts is indexed without a string of its own per entry.
struct ProfileIndex
{
    // A section's keys and values, sorted by key once the file is read (a
    // flat table: no allocation per entry).
    using Entry = std::pair<std::u16string_view, std::u16string_view>;
    using Keys = std::vector<Entry>;

    ProfileIndex() = default;
    // The names and values point into this object's own storage.
    ProfileIndex(const ProfileIndex&) = delete;
    ProfileIndex& operator=(const ProfileIndex&) = delete;

    FileStamp stamp;
    // The whole text of a UTF-16 file, as read.
    std::u16string units;
    // Lowered names, and the lines of a file read line by line (element
    // addresses stay put as the deque grows).
    std::deque<std::u16string> owned;
    std::unordered_map<std::u16string_view, Keys> sections;
    Keys* current = nullptr;
    // Lines of the file, when known: room made at once for the keys.
    std::size_t expectedKeys = 0;

    // A name as a lookup key: the name itself when it has no capital.
    std::u16string_view Lowered(std::u16string_view name)
    {
        if (std::none_of(name.begin(), name.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; }))
            return name;
        return owned.emplace_back(LowerName(name));
    }

    // Takes one line; text must stay valid as long as the index.
    void Add(std::u16string_view text)
    {
        const ParsedLine p = Parse(text);
        if (p.kind == LineKind::Section) {
            auto [it, fresh] = sections.try_emplace(Lowered(p.name));
            current = fresh ? &it->second : nullptr;
            // The first section of a text file usually holds all of it.
            if (current != nullptr && sections.size() == 1)
                current->reserve(expectedKeys);
        } else if (current != nullptr && p.kind == LineKind::Key) {
            current->emplace_back(Lowered(p.name), p.value);
        }
    }

    // After the last line: every section sorted by key, and of the keys of
    // one name only the first in the file kept.
    void Finish()
    {
        current = nullptr;
        const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
        const auto sameKey = [](const Entry& a, const Entry& b) { return a.first == b.first; };
        for (auto& [name, keys] : sections) {
            std::stable_sort(keys.begin(), keys.end(), byKey);
            keys.erase(std::unique(keys.begin(), keys.end(), sameKey), keys.end());
        }
    }

    // The value of a lowered key in a section's keys; null when missing.
    static const std::u16string_view* Find(const Keys& keys, std::u16string_view key)
    {
        const auto it = std::lower_bound(keys.begin(), keys.end(), key,
                                         [](const Entry& entry, std::u16string_view k) { return entry.first < k; });
        return it != keys.end() && it->first == key ? &it->second : nullptr;
    }
};

std::mutex g_IndexLock;
// An index and when the file was last seen to be of its version.
struct KnownIndex
{
    std::shared_ptr<const ProfileIndex> index;
    std::chrono::steady_clock::time_point checked;
};
std::map<std::string, KnownIndex, std::less<>> g_Indexes;
constexpr std::size_t kMaxIndexes = 32;

std::shared_ptr<ProfileIndex> BuildIndex(const Profile& profile, const FileStamp& stamp)
{
    auto index = std::make_shared<ProfileIndex>();
    index->stamp = stamp;
    for (const Line& line : profile.lines) {
        const ParsedLine p = Parse(line.text);
        if (p.kind == LineKind::Section || p.kind == LineKind::Key)
            index->Add(index->owned.emplace_back(line.text));
    }
    index->Finish();
    return index;
}

// The index of a UTF-16 file (a language file of thousands of texts) read
// straight from its units, line by line as Load splits them, without keeping
// the lines; null for a file that is not UTF-16 or cannot be read (Load then
// reads it).
std::shared_ptr<ProfileIndex> ReadUtf16Index(const std::string& fsPath)
{
    std::string bytes;
    if (PlatformReadFile(fsPath, bytes, kLargestProfile) != FileReadFault::None || bytes.size() < 2 ||
        static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE)
        return nullptr;
    auto index = std::make_shared<ProfileIndex>();
    std::u16string& units = index->units;
    units.resize((bytes.size() - 2) / 2);
    std::memcpy(units.data(), bytes.data() + 2, units.size() * 2);
    if constexpr (std::endian::native != std::endian::little) {
        for (char16_t& unit : units)
            unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
    }
    const std::u16string_view all(units);
    index->expectedKeys = static_cast<std::size_t>(std::count(all.begin(), all.end(), u'\n')) + 1;
    size_t start = 0;
    while (start < all.size()) {
        const size_t nl = all.find(u'\n', start);
        const size_t end = nl == std::u16string_view::npos ? all.size() : nl;
        std::u16string_view text = all.substr(start, end - start);
        if (nl != std::u16string_view::npos && !text.empty() && text.back() == u'\r')
            text.remove_suffix(1);
        index->Add(text);
        start = end + 1;
    }
    index->Finish();
    return index;
}

void ForgetAllIndexes()
{
    std::lock_guard<std::mutex> lock(g_IndexLock);
    g_Indexes.clear();
}

// The index of the file as it is now; null when it cannot be read. A missing
// file gives an empty index.
// An index checked against the file within recheck is used without looking
// at the file (zero: the file is always looked at).
std::shared_ptr<const ProfileIndex> IndexOf(const std::string& fsPath,
                                            std::chrono::milliseconds recheck = std::chrono::milliseconds(0))
{
    if (recheck.count() > 0) {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> lock(g_IndexLock);
        const auto it = g_Indexes.find(fsPath);
        if (it != g_Indexes.end() && now - it->second.checked < recheck)
            return it->second.index;
    }
    const std::optional<FileStamp> stamp = StampOf(fsPath);
    if (stamp) {
        std::lock_guard<std::mutex> lock(g_IndexLock);
        const auto it = g_Indexes.find(fsPath);
        if (it != g_Indexes.end() && it->second.index->stamp == *stamp) {
            it->second.checked = std::chrono::steady_clock::now();
            return it->second.index;
        }
    }
    std::shared_ptr<ProfileIndex> index = ReadUtf16Index(fsPath);
    if (!index) {
        std::optional<Profile> profile = Load(fsPath, nullptr);
        if (!profile)
            return nullptr;
        index = BuildIndex(*profile, FileStamp{});
    }
    // The file may have changed while it was read: keep the index only when
    // the stamp is the same afterwards.
    const std::optional<FileStamp> after = StampOf(fsPath);
    index->stamp = after.value_or(FileStamp{});
    if (stamp && after && *stamp == *after && !RecentlyChanged(*after)) {
        std::lock_guard<std::mutex> lock(g_IndexLock);
        if (g_Indexes.size() >= kMaxIndexes)
            g_Indexes.clear();
        g_Indexes[fsPath] = KnownIndex{index, std::chrono::steady_clock::now()};
    }
    return index;
}

} // namespace

std::u16string ReadProfileString(std::u16string_view path, std::u16string_view section,
                                 std::u16string_view key, std::u16string_view defaultValue,
                                 std::size_t bufferSize)
{
    return ReadProfileStringChecked(path, section, key, defaultValue, bufferSize, 0);
}

void ForgetProfileFileVersions()
{
    ForgetAllIndexes();
}

std::u16string ReadProfileStringChecked(std::u16string_view path, std::u16string_view section,
                                        std::u16string_view key, std::u16string_view defaultValue,
                                        std::size_t bufferSize, int recheckMs)
{
    auto cut = [bufferSize](std::u16string_view text) {
        std::u16string out(text.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
        // Never leave half of a surrogate pair.
        if (out.size() < text.size() && !out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF)
            out.pop_back();
        return out;
    };
    section = Trim(section);
    key = Trim(key);
    if (path.empty() || section.empty() || key.empty())
        return cut(defaultValue);
    const std::shared_ptr<const ProfileIndex> index =
        IndexOf(ToFsPath(path), std::chrono::milliseconds(std::max(recheckMs, 0)));
    if (!index)
        return cut(defaultValue);
    const std::u16string sectionName = LowerName(section);
    const auto sectionIt = index->sections.find(std::u16string_view(sectionName));
    if (sectionIt == index->sections.end())
        return cut(defaultValue);
    const std::u16string keyName = LowerName(key);
    const std::u16string_view* value = ProfileIndex::Find(sectionIt->second, keyName);
    if (value == nullptr)
        return cut(defaultValue);
    return cut(*value);
}

bool WriteProfileString(std::u16string_view path, std::u16string_view section,
                        std::u16string_view key, std::u16string_view value)
{
    section = Trim(section);
    key = Trim(key);
    if (path.empty() || section.empty() || key.empty())
        return false;
    // A text that would break the line structure could forge other entries.
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value))
        return false;
    if (section.find(u']') != std::u16string_view::npos)
        return false;
    if (key.find(u'=') != std::u16string_view::npos || key.front() == u'[' || key.front() == u';')
        return false;

    // One read-modify-write at a time, so that two writers in the program
    // cannot drop each other's value.
    static std::mutex writeLock;
    std::lock_guard<std::mutex> lock(writeLock);

    std::string target = WriteTarget(path);
    std::optional<Profile> loaded = Load(target, nullptr);
    if (!loaded)
        return false;
    Profile& profile = *loaded;
    std::vector<Line>& lines = profile.lines;

    std::string eol = "\r\n";
    for (const Line& line : lines)
        if (!line.eol.empty()) {
            eol = line.eol;
            break;
        }

    std::optional<size_t> sectionAt;
    std::optional<size_t> keyAt;
    size_t lastContent = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        ParsedLine p = Parse(lines[i].text);
        if (p.kind == LineKind::Section) {
            if (sectionAt)
                break;
            if (AsciiEqualNoCase(p.name, section)) {
                sectionAt = i;
                lastContent = i;
            }
        } else if (sectionAt) {
            if (p.kind != LineKind::Blank)
                lastContent = i;
            if (p.kind == LineKind::Key && AsciiEqualNoCase(p.name, key)) {
                keyAt = i;
                break;
            }
        }
    }

    auto makeLine = [&](std::u16string text) {
        Line line;
        line.text = std::move(text);
        line.eol = eol;
        line.changed = true;
        return line;
    };
    std::vector<Line*> changed;
    if (keyAt) {
        Line& line = lines[*keyAt];
        ParsedLine old = Parse(line.text);
        if (old.value == value)
            return true; // the file holds the value already
        // Keep the key's spelling as the file has it.
        std::u16string text(old.name);
        text += u'=';
        text += value;
        line.text = std::move(text);
        line.changed = true;
        changed.push_back(&line);
    } else {
        std::u16string text(key);
        text += u'=';
        text += value;
        size_t insertAt;
        if (sectionAt) {
            insertAt = lastContent + 1;
        } else {
            std::u16string header = u"[";
            header += section;
            header += u']';
            if (!lines.empty() && lines.back().eol.empty())
                lines.back().eol = eol;
            lines.push_back(makeLine(std::move(header)));
            insertAt = lines.size();
        }
        if (insertAt > 0 && lines[insertAt - 1].eol.empty())
            lines[insertAt - 1].eol = eol;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), makeLine(std::move(text)));
        for (Line& line : lines)
            if (line.changed)
                changed.push_back(&line);
    }

    // A narrow file that cannot hold the new text becomes UTF-16.
    for (const Line* line : changed)
        if (!Representable(profile.encoding, line->text)) {
            profile.encoding = Encoding::Utf16;
            break;
        }

    // Whatever path the readers used for this file, none of them may keep
    // its old index.
    const bool written = ReplaceFile(target, Serialize(profile));
    ForgetAllIndexes();
    return written;
}
