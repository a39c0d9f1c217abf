/*
 * Keeps a repeater's configuration as one INI document, reached through g_pRepeaterIni, and reads,
 * defaults, checks and edits it section by section. The getters and setters name a section and a
 * key and go through a few shared helpers, which answer false while no document is loaded.
 * FillDefaults adds the keys a document lacks and then prepares the channel and encryption key
 * tables, which live outside the document; LoadEncryptKeys and StoreEncryptKeys copy the keys
 * between the two. The refusal functions judge a file's bytes or raw text instead of the loaded
 * document and answer with a sentence for the user, where an empty string means no objection.
 */
#include "repeater/RepeaterData.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/Ipv4Text.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextCodec.h"
#include "common/TextIdsRepeater.h"
#include "model/CsvText.h"
#include "model/MachineData.h"
#include "model/Records.h"
#include "platform/FileRead.h"
#include "platform/Random.h"
#include "repeater/RepeaterFileWords.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <cstdio>
#include <string>
#include <utility>

RepeaterData g_RepeaterData;
RepeaterData* g_pRepeaterData = &g_RepeaterData;
// The loaded document, or null. ReplaceRepeaterDocument owns its release, so swap it through that
// function; RepeaterFileGaps is the exception here, pointing it at a scratch document for a moment
// and putting it back.
INI_DOCUMENT_DATA* g_pRepeaterIni = nullptr;

namespace {

constexpr std::string_view kModel = repeater_words::kModelSection;
constexpr std::string_view kCommon = repeater_words::kCommonSection;
constexpr std::string_view kNet = repeater_words::kNetSection;
constexpr std::string_view kChn = repeater_words::kChannelSection;
constexpr std::string_view kFan = repeater_words::kFanSection;
constexpr std::string_view kDialPlan = repeater_words::kDialPlanSection;
constexpr std::string_view kAccy = repeater_words::kAccySection;
constexpr std::string_view kEncrypt = repeater_words::kEncryptSection;

// Slots of the key table and of the key sections. Slots and sections count from 0 to 127, while
// the ids of keys run from 1 to 128.
constexpr int kKeySlots = 128;
// The largest repeater file read: far more than a configuration holds.
constexpr std::size_t kLargestRepeaterFile = std::size_t{256} << 20;
constexpr std::size_t kKeyAliasChars = 16;
constexpr std::size_t kKeyValueChars = 64;
// The largest hang time SetHangTimes writes; a larger one leaves the key as it is.
constexpr int kHangTimeLimit = 15000;
// What GetDigitalModCoef answers when the document has no such key or no document is loaded.
constexpr std::uint32_t kDefaultDigitalModCoef = 1050;

// Settings that hold built-in defaults of the repeater document.
constexpr char16_t kSettingsSection[] = u"REPEATER";
constexpr char16_t kSnmpCommunitySetting[] = u"snmp_community";
// The setting's value when it is missing: the repeater's factory community.
constexpr char16_t kFactorySnmpCommunity[] = u"Bultavon";
// Longest community text taken from the settings; GetDefaultSnmpCommunity cuts a longer one to
// this many units.
constexpr std::size_t kSnmpCommunityChars = 127;

std::u16string Wide(std::string_view ascii)
{
    return AsciiToWide(ascii);
}

// The text of a fixed field, up to its end mark (0x0000 or 0xFFFF).
template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    return std::u16string(fixed_text::View(field, N, fixed_text::End::ZeroOrFree));
}

template <std::size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text)
{
    fixed_text::Write(field, text, fixed_text::Pad::MarkThenFree);
}

// Reads a text key straight into a fixed field (cut to the field); true when
// the key exists.
template <std::size_t N>
bool ReadField(std::string_view section, std::string_view key, char16_t (&field)[N])
{
    // An answer of -1 means the key is missing. The document pointer is not tested here, so a
    // caller must do it first, as GetNetSettings, GetNetTiming and LoadEncryptKeys do.
    return GetIniValue(g_pRepeaterIni, Wide(section), Wide(key), field, INI_TYPE_TEXT,
                       static_cast<int>(N)) != -1;
}

template <std::size_t N>
bool WriteField(std::string_view section, std::string_view key, const char16_t (&field)[N])
{
    // FieldText bounds the text by the field's size and end mark, so a field filled to its last
    // unit, with no end mark, can still be written.
    return SetRepeaterText(section, key, FieldText(field));
}

// Adds a number under its type code when the key is missing.
void AddDefaultNumber(std::string_view section, std::string_view key, int type, std::int64_t number)
{
    // The INI functions take an untyped pointer and learn the width from the type code, so the
    // pointer must lead to a variable of exactly that width. The number is therefore converted to
    // each width first and the switch picks the matching one: 4000 under INI_TYPE_UINT16 is passed
    // as the two bytes of u16. A code the switch does not list is passed as u32, so add a case
    // before using a code of another width.
    std::int32_t i32 = static_cast<std::int32_t>(number);
    std::uint8_t u8 = static_cast<std::uint8_t>(number);
    std::uint16_t u16 = static_cast<std::uint16_t>(number);
    std::uint32_t u32 = static_cast<std::uint32_t>(number);
    const void* value = &u32;
    switch (type) {
    case INI_TYPE_INT32:
    case INI_TYPE_INT:
        value = &i32;
        break;
    case INI_TYPE_UINT8:
        value = &u8;
        break;
    case INI_TYPE_UINT16:
        value = &u16;
        break;
    default:
        break;
    }
    // A key that is there already keeps its value, which is what lets FillDefaults run over a
    // document read from a file.
    AddIniValueIfAbsent(g_pRepeaterIni, Wide(section), Wide(key), value, type);
}

void AddDefaultText(std::string_view section, std::string_view key, std::u16string_view text)
{
    // A view need not end in a zero, and the INI function takes a plain pointer, so the text is
    // copied to get a terminated string.
    std::u16string value(text);
    AddIniValueIfAbsent(g_pRepeaterIni, Wide(section), Wide(key), value.c_str(), INI_TYPE_TEXT);
}

// One default: a number under its code, or a text (code 7; addresses are
// added as their dotted text).
struct DefaultKey
{
    const char* key;
    int type;
    // Narrowed to the width of the type code when it is added; not used in a text row.
    std::int64_t number;
    // A text row needs a real string here, if only an empty one, because a view is built from the
    // pointer and that must not be null. Number rows leave it null.
    const char16_t* text;
};

void AddDefaults(std::string_view section, std::initializer_list<DefaultKey> keys)
{
    for (const DefaultKey& d : keys) {
        if (d.type == INI_TYPE_TEXT)
            AddDefaultText(section, d.key, d.text);
        else
            AddDefaultNumber(section, d.key, d.type, d.number);
    }
}

std::string EncryptSection(int i)
{
    // The number is the slot index, one less than the id of the key stored there: StoreEncryptKeys
    // puts the key with id 1 into the section that ends in 0.
    return std::string(kEncrypt) + std::to_string(i);
}

bool HasSection(std::u16string_view name)
{
    if (!g_pRepeaterIni)
        return false;
    for (const INI_SECTION_DATA* s = g_pRepeaterIni->firstSection; s; s = s->next)
        if (std::u16string_view(s->name) == name)
            return true;
    return false;
}

} // namespace

bool ReadRepeaterModelInfo(const INI_DOCUMENT_DATA* doc, REPEATER_MODEL_INFO_DATA& info)
{
    // Fills info from the model section and succeeds when all six keys are there. The reads do not
    // stop at a missing key, so after a false answer info may be partly filled and should not be
    // used as a whole.
    const std::u16string section = Wide(kModel);
    int found = 0;
    found += GetIniValue(doc, section, u"type", &info.type, INI_TYPE_INT) != -1;
    found += GetIniValue(doc, section, u"subtype", &info.subtype, INI_TYPE_INT) != -1;
    found += GetIniValue(doc, section, u"freqno", &info.freqno, INI_TYPE_INT) != -1;
    found += GetIniValue(doc, section, u"freqmin", &info.freqmin, INI_TYPE_UINT32) != -1;
    found += GetIniValue(doc, section, u"freqmax", &info.freqmax, INI_TYPE_UINT32) != -1;
    found += GetIniValue(doc, section, u"model", info.model, INI_TYPE_TEXT,
                         static_cast<int>(std::size(info.model))) != -1;
    // The repeater reports itself under another name of the same model.
    if (FieldText(info.model) == u"VANTRO_REPEATER")
        SetField(info.model, u"ECX6585");
    // Each read above adds 1 when its key exists. A section without freqno, for example, ends at 5
    // and is reported as no complete model record.
    return found == 6;
}

namespace {

// Reads the requested outputs (null: not requested); true when every
// requested key was found.
bool ReadInt32Set(std::string_view section, std::initializer_list<std::pair<const char*, std::int32_t*>> keys)
{
    if (!g_pRepeaterIni)
        return false;
    // One missing key makes the result false but does not end the loop, so the outputs after it
    // are still filled.
    bool all = true;
    for (const auto& [key, out] : keys)
        if (out && !GetRepeaterValue(section, key, out, INI_TYPE_INT))
            all = false;
    return all;
}

REPEATER_KEY_TABLE_DATA* KeyArea()
{
    // Null while there is no machine data. The key tables are part of that data, so every user of
    // this pointer has to test it.
    return g_pMachineData ? &g_pMachineData->m_RepeaterKeys : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Shared helpers

bool GetRepeaterValue(std::string_view section, std::string_view key, void* value, int type)
{
    // Text is turned away because a text read must know the size of the buffer and this call has
    // no parameter for it; GetRepeaterText and ReadField are the ways to read text.
    if (!g_pRepeaterIni || !value || type == INI_TYPE_TEXT)
        return false;
    return GetIniValue(g_pRepeaterIni, Wide(section), Wide(key), value, type) != -1;
}

bool SetRepeaterValue(std::string_view section, std::string_view key, const void* value, int type)
{
    // The value must be as wide as the type code says, since only the code tells the INI function
    // how many bytes to take. A wrong code compiles without complaint.
    if (!g_pRepeaterIni || !value)
        return false;
    return SetIniValue(g_pRepeaterIni, Wide(section), Wide(key), value, type);
}

bool GetRepeaterText(std::string_view section, std::string_view key, std::u16string& text,
                     std::size_t maxChars)
{
    // When this returns false, text keeps whatever the caller had in it. GetTimeSync depends on
    // knowing that and clears its output itself.
    if (!g_pRepeaterIni)
        return false;
    // One unit more than asked for shows whether the cut would leave half
    // of a character; it never does.
    std::u16string buffer(maxChars + 2, u'\0');
    // For maxChars 63 the buffer has 65 units: the 63 asked for, one to look past the cut, and one
    // for the end mark.
    if (GetIniValue(g_pRepeaterIni, Wide(section), Wide(key), buffer.data(), INI_TYPE_TEXT,
                    static_cast<int>(maxChars + 2)) == -1)
        return false;
    text = CutWholeCharacters(std::u16string_view(buffer.c_str()), maxChars);
    return true;
}

bool SetRepeaterText(std::string_view section, std::string_view key, std::u16string_view text)
{
    if (!g_pRepeaterIni)
        return false;
    // The text ends at its first zero unit. Without a zero, find answers npos and substr takes the
    // whole text.
    std::u16string value(text.substr(0, text.find(u'\0')));
    return SetIniValue(g_pRepeaterIni, Wide(section), Wide(key), value.c_str(), INI_TYPE_TEXT);
}

void ReplaceRepeaterDocument(INI_DOCUMENT_DATA* doc)
{
    // Takes ownership of doc, which must come from new because it is released with delete when it
    // is replaced in turn. The global is changed before the old document is freed, so it does not
    // point at freed memory in between. Passing the document that is already loaded changes
    // nothing, and passing null unloads it.
    INI_DOCUMENT_DATA* old = g_pRepeaterIni;
    g_pRepeaterIni = doc;
    if (old && old != doc) {
        FreeIniDocument(old);
        delete old;
    }
}

void FreeRepeaterDocument()
{
    ReplaceRepeaterDocument(nullptr);
}


namespace {

const INI_SECTION_DATA* FindSection(const INI_DOCUMENT_DATA* doc, std::u16string_view name)
{
    // A null document is treated as one without sections. That is how RepeaterFileGaps comes to
    // list every section of the opened document when the file could not be loaded.
    for (const INI_SECTION_DATA* section = doc != nullptr ? doc->firstSection : nullptr; section != nullptr;
         section = section->next)
        if (FieldText(section->name) == name)
            return section;
    return nullptr;
}

bool HasKey(const INI_SECTION_DATA& section, std::u16string_view name)
{
    for (const INI_KEY_DATA* key = section.firstKey; key != nullptr; key = key->next)
        if (FieldText(key->name) == name)
            return true;
    return false;
}

// The file's bytes, read as LoadIniFile reads them; empty when it cannot
// be read.
std::string FileBytes(std::u16string_view path)
{
    std::string bytes;
    PlatformReadFile(ToFsPath(path), bytes, kLargestRepeaterFile);
    return bytes;
}

// The text of the file's last line when the file ends inside it (every line
// this program writes ends with CR LF); nullopt when the file ends with a
// line end.
std::optional<std::u16string> CutLastLine(const std::string& bytes)
{
    // FF FE marks UTF-16LE text; anything else is taken as 8-bit text here.
    const bool wide = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      static_cast<unsigned char>(bytes[1]) == 0xFE;
    if (!wide) {
        // An empty file has no line to be cut, so it counts as ended properly.
        if (bytes.empty() || bytes.back() == '\n')
            return std::nullopt;
        // The line as the whole text reads: a line alone may not tell
        // whether it is UTF-8 or GBK.
        const std::u16string text = ReadNarrowText(bytes).text;
        // With "a=1", LF, "b=2" the LF is at index 3 and the text from index 4, "b=2", is the cut
        // line. Without an LF the whole text is the one line.
        const std::size_t lf = text.rfind(u'\n');
        return text.substr(lf == std::u16string::npos ? 0 : lf + 1);
    }
    std::u16string text;
    // Starts behind the two mark bytes. The test on i + 1 leaves a single odd byte at the end out
    // of the text.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    // An odd byte at the end is half a character: the file was cut.
    if (bytes.size() % 2 == 0 && (text.empty() || text.back() == u'\n'))
        return std::nullopt;
    // The result may be an empty string and still mean a cut: the bytes FF FE 41 00 0A 00 42 give
    // the text "A" and LF, nothing follows the LF, yet the odd last byte shows the file broke off.
    // Callers must therefore test the optional, not the text in it.
    const std::size_t lf = text.rfind(u'\n');
    return text.substr(lf == std::u16string::npos ? 0 : lf + 1);
}

} // namespace

REPEATER_FILE_GAPS_DATA RepeaterFileGaps(std::u16string_view path, const INI_DOCUMENT_DATA* opened)
{
    // Collects three kinds of gap: a last line that breaks off, sections and keys that the opened
    // document has and the file lacks, and keys that a loaded channel would be saved with but its
    // section in the file lacks. The third step reads the channel table, so the channels must have
    // been loaded before the call.
    REPEATER_FILE_GAPS_DATA gaps;
    const std::string bytes = FileBytes(path);
    if (const std::optional<std::u16string> cut = CutLastLine(bytes)) {
        gaps.lineCut = true;
        gaps.cutLine = *cut;
        // A file that breaks off between CR and LF ends in a CR, and zero units may trail as well.
        // Neither belongs in the line as it is shown.
        while (!gaps.cutLine.empty() && (gaps.cutLine.back() == u'\r' || gaps.cutLine.back() == 0))
            gaps.cutLine.pop_back();
    }
    // The file is read a second time because the opened document may have gained keys since it was
    // loaded, for example from FillDefaults. Comparing against this fresh reading shows what the
    // file itself holds.
    const IniDocumentPtr asRead(LoadIniFile(path, IniNarrowText::GbkOrUtf8));
    for (const INI_SECTION_DATA* section = opened != nullptr ? opened->firstSection : nullptr; section != nullptr;
         section = section->next) {
        const std::u16string name = FieldText(section->name);
        const INI_SECTION_DATA* read = FindSection(asRead.get(), name);
        if (read == nullptr) {
            gaps.sections.push_back(name);
            continue;
        }
        // Counts key names and ignores values, so a key with a different value is no gap. Entries
        // without a name are passed over.
        int lacking = 0;
        for (const INI_KEY_DATA* key = section->firstKey; key != nullptr; key = key->next)
            if (key->name[0] != 0 && !HasKey(*read, FieldText(key->name)))
                ++lacking;
        if (lacking > 0)
            gaps.keys.emplace_back(name, lacking);
    }
    // A channel section holds the keys of its channel's type; reading one
    // without them leaves the channel's fields as they were. The keys each
    // loaded channel has are those its section is written with.
    const IniDocumentPtr written(ParseIniText(u"", u""));
    if (written) {
        // WriteChannelSection has no document parameter and writes through the global, so the
        // global is pointed at the scratch document for the loop. This is a plain assignment on
        // purpose: ReplaceRepeaterDocument would free the loaded document. Nothing between here
        // and the line that puts the pointer back may return early, or the global would be left
        // pointing at a document that is freed when this function ends.
        INI_DOCUMENT_DATA* const document = g_pRepeaterIni;
        g_pRepeaterIni = written.get();
        for (int n = 0; n < kRepeaterChannelCount; ++n)
            if (g_RepeaterChannels[n].type != REPEATER_CHANNEL_FREE)
                g_RepeaterData.WriteChannelSection(n);
        g_pRepeaterIni = document;
        for (const INI_SECTION_DATA* section = written->firstSection; section != nullptr; section = section->next) {
            const std::u16string name = FieldText(section->name);
            const INI_SECTION_DATA* read = FindSection(asRead.get(), name);
            if (read == nullptr)
                continue;  // a section the file lacks is named above
            int lacking = 0;
            for (const INI_KEY_DATA* key = section->firstKey; key != nullptr; key = key->next)
                if (key->name[0] != 0 && !HasKey(*read, FieldText(key->name)))
                    ++lacking;
            if (lacking == 0)
                continue;
            // The first pass may have counted the same missing keys of this section, so the larger
            // of the two counts is kept and not their sum: 3 from the first pass and 5 from this
            // one are reported as 5.
            const auto known = std::find_if(gaps.keys.begin(), gaps.keys.end(),
                                            [&name](const auto& entry) { return entry.first == name; });
            if (known == gaps.keys.end())
                gaps.keys.emplace_back(name, lacking);
            else
                known->second = std::max(known->second, lacking);
        }
    }
    return gaps;
}

namespace {

// The text after "=" of the key lines of a document's text as the file
// holds it (a line end's CR aside), for the keys the document's by-name
// reads find: the first key of a name in the first section of a name. Key
// "section/key".
std::map<std::u16string, std::u16string> RawValues(std::u16string_view text)
{
    // A byte order mark would otherwise stand before the first bracket and keep the first section
    // line from being recognised.
    if (!text.empty() && text.front() == 0xFEFF)
        text.remove_prefix(1);
    std::map<std::u16string, std::u16string> values;
    std::vector<std::u16string> sections;
    std::u16string section;
    // True while the lines belong to the first section of their name. It starts false, so key
    // lines before the first section line are left out.
    bool firstOfName = false;
    while (!text.empty()) {
        // Takes one line off the front in each round. The last line may lack an LF; then it is the
        // rest of the text, and the text becomes empty, which ends the loop.
        const std::size_t lf = text.find(u'\n');
        std::u16string_view line = text.substr(0, lf);
        text = lf == std::u16string_view::npos ? std::u16string_view() : text.substr(lf + 1);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        std::size_t p = 0;
        while (p < line.size() && (line[p] == u' ' || line[p] == u'\t'))
            ++p;
        line.remove_prefix(p);
        if (!line.empty() && line.front() == u'[') {
            // A line that opens a bracket without closing it is no section line and falls through
            // to the key test below.
            const std::size_t close = line.find(u']');
            if (close != std::u16string_view::npos) {
                section = std::u16string(line.substr(1, close - 1));
                // Looked up before the name is added to the list, or each section would find
                // itself. When a name comes a second time this turns false and the keys below it
                // are skipped.
                firstOfName = std::find(sections.begin(), sections.end(), section) == sections.end();
                sections.push_back(section);
                continue;
            }
        }
        const std::size_t equals = line.find(u'=');
        // Skips comment lines, lines without an equals sign, lines with nothing before it, and all
        // lines of a repeated section.
        if (!firstOfName || line.empty() || line.front() == u';' || equals == std::u16string_view::npos || equals == 0)
            continue;
        // Blanks around the key are dropped, but the value is kept as it stands: "cc = 5" gives
        // the key "cc" and the value " 5" with its blank. The refusal checks depend on seeing that
        // blank.
        std::u16string_view key = line.substr(0, equals);
        while (!key.empty() && (key.back() == u' ' || key.back() == u'\t'))
            key.remove_suffix(1);
        // The first key of a name is the one a by-name read finds.
        values.emplace(section + u"/" + std::u16string(key), std::u16string(line.substr(equals + 1)));
    }
    return values;
}

} // namespace

namespace {

// The number keys a channel section may hold and the largest value of each:
// the CSV export writes every one it finds and the import reads it back as
// a number of that width, as the channel table holds it. An empty value
// reads as 0, which no frequency is.
struct CHANNEL_NUMBER_KEY_DATA
{
    const char* key;
    std::uint32_t max;
    bool mayBeEmpty = true;
};
// The type and the name of a channel are not in this table, because RepeaterTextRefusal checks
// those two itself before it goes through these keys. A numeric key added to the channel sections
// needs a row here to be checked.
constexpr CHANNEL_NUMBER_KEY_DATA kChannelNumberKeys[] = {
    {"send_freq", 0xFFFFFFFFu, false}, {"recv_freq", 0xFFFFFFFFu, false}, {"pow_level", 0xFF},
    {"band_width", 0xFF},           {"cc", 0xFF},                    {"sql", 0xFFFF},
    {"digital_encrypt_type", 0xFFFF}, {"digital_encrypt_key_id", 0xFFFF},
    {"digital_encrypt_key_id_1", 0xFF}, {"digital_encrypt_key_id_2", 0xFF},
    {"analog_type", 0xFF},          {"n5tone_sys", 0xFF},            {"n2tone_sys", 0xFF},
    {"css_type_tx", 0xFF},          {"cdcss_code_tx", 0xFFFF},       {"ctcss_freq_tx", 0xFFFF},
    {"css_type_rx", 0xFF},          {"cdcss_code_rx", 0xFFFF},       {"ctcss_freq_rx", 0xFFFF},
    {"ctc_dcs_type_rx", 0xFF},      {"rxcss_group_id", 0xFF},        {"txcss_mode", 0xFF},
    {"analog_encrypt_type", 0xFF},  {"analog_encrypt_data", 0xFFFFFFFFu},
};

std::u16string Digits(std::size_t n)
{
    return AsciiToWide(std::to_string(n));
}

} // namespace

std::u16string RepeaterTextRefusal(std::u16string_view text)
{
    // Answers the first objection it meets and stops, in the order channels, channels past the
    // table, serial number, common numbers, network numbers, addresses. An empty answer means none
    // was found. The parsed document serves only as a test that the text can be parsed; the values
    // checked come from RawValues.
    const IniDocumentPtr doc(ParseIniText(u"", text));
    if (!doc)
        return {};
    const std::map<std::u16string, std::u16string> raw = RawValues(text);
    // A value as the file writes it: what follows "=" on its line, so that a
    // blank, a quote mark, a semicolon or a backslash pair the reader would
    // take away is seen (and refused) instead of the value it leaves.
    const auto rawValue = [&raw](std::string_view section, std::string_view key) -> std::optional<std::u16string> {
        // The key is built the way RawValues builds it, section, slash, key name, and has to stay
        // in step with it.
        const auto found = raw.find(Wide(section) + u"/" + Wide(key));
        if (found == raw.end())
            return std::nullopt;
        return found->second;
    };
    // A refusal always says something, whether or not the language file has
    // its text: an empty answer would take the document.
    const auto refuse = [](std::u16string text, std::u16string_view section, std::string_view key) {
        // The fallback is the plain place of the fault, the section name, a slash and the key.
        return !text.empty() ? text : std::u16string(section) + u"/" + Wide(key);
    };
    // A number the file holds where the CSV export writes it and every
    // route reads it as a number; an empty value reads as 0 everywhere.
    const auto numberRefusal = [&](std::u16string_view place, std::u16string_view section, std::string_view key,
                                   const std::u16string& value, std::uint32_t max, int textId,
                                   bool mayBeEmpty = true) -> std::u16string {
        // Blank means empty or made up of spaces and tabs. It is excused unless mayBeEmpty is
        // false, as for the two frequencies; then the blank goes to RepeaterNumberText like any
        // other value.
        const bool blank = value.find_first_not_of(u" \t") == std::u16string::npos;
        if ((blank && mayBeEmpty) || RepeaterNumberText(value, max))
            return {};
        return refuse(PlacedText(CLangText::GetLangString(textId),
                                 {std::u16string(place), Wide(key), u"0", Digits(max), value}),
                      section, key);
    };
    // The channels accepted so far, each with its index and its raw name, for the search for
    // duplicate names. Its size is also the index of the next channel.
    std::vector<std::pair<int, std::u16string>> used;
    for (int n = 0; n < kRepeaterChannelCount; ++n) {
        const std::string section = repeater_words::ChannelSection(n);
        const std::u16string sectionName = Wide(section);
        // A section without a type is either absent, which is fine, or holds other channel keys,
        // which is refused just below.
        const std::optional<std::u16string> typeText = rawValue(section, "type");
        if (!typeText) {
            // A section of channel keys without its type would be dropped
            // unread: no page would show it, no save would write it.
            const std::u16string prefix = sectionName + u"/";
            // The map is sorted, so the first entry not less than "section/" is a key of this
            // section if it has any at all. The slash is part of the prefix so that a channel
            // whose number is 1 does not match the sections numbered 10 or 12.
            const auto first = raw.lower_bound(prefix);
            if (first != raw.end() && first->first.compare(0, prefix.size(), prefix) == 0)
                return refuse(PlacedText(CLangText::GetLangString(TextId::RepeaterChannelTypeMissing), {sectionName}),
                              sectionName, "type");
            continue;
        }
        // The check of the type comes first, since the type decides whether the rest of the
        // section counts. A type above REPEATER_CHANNEL_MIXED is refused.
        if (std::u16string why = numberRefusal(sectionName, sectionName, "type", *typeText, REPEATER_CHANNEL_MIXED,
                                               TextId::RepeaterKeyNotNumber);
            !why.empty())
            return why;
        // A blank type has passed the check above and reads as free here. The name and the numbers
        // of a free channel are not checked.
        if (RepeaterNumberText(*typeText, REPEATER_CHANNEL_MIXED).value_or(REPEATER_CHANNEL_FREE) == REPEATER_CHANNEL_FREE)
            continue;
        // A missing name is judged as an empty one, so it goes through the same name check.
        const std::u16string name = rawValue(section, "chn_name").value_or(std::u16string());
        // Numbered as the table numbers them once its gaps are closed.
        const int index = static_cast<int>(used.size());
        if (const RepeaterNameFault fault = RepeaterChannelNameFault(name); fault != RepeaterNameFault::None)
            return refuse(RepeaterChannelNameRefusal(index, name, fault), sectionName, "chn_name");
        // The names are compared unit by unit as the file writes them, so names that differ in
        // case are different names. The message gives the numbers of both channels, counted from
        // 1.
        for (const auto& [owner, other] : used)
            if (other == name)
                return refuse(PlacedText(CLangText::GetLangString(TextId::RepeaterChannelNameTakenBy),
                                         {Wide(std::to_string(index + 1)), name, Wide(std::to_string(owner + 1))}),
                              sectionName, "chn_name");
        used.emplace_back(index, name);
        // Keys the section does not have are passed over; a channel holds the keys of its type, so
        // a missing one is no reason to refuse.
        for (const auto& [key, max, mayBeEmpty] : kChannelNumberKeys)
            if (const std::optional<std::u16string> value = rawValue(section, key))
                if (std::u16string why = numberRefusal(Digits(static_cast<std::size_t>(index + 1)), sectionName, key,
                                                       *value, max, TextId::RepeaterChannelKeyNotNumber, mayBeEmpty);
                    !why.empty())
                    return why;
    }
    // A channel past the ones the table holds would be dropped unread.
    const std::u16string stem = Wide(kChn);
    // The loop above asks for the channel numbers of the table and so cannot see a higher one.
    // This one goes the other way round, through all keys of the text, and picks those that start
    // with the channel stem and end in "/type".
    for (const auto& [name, value] : raw) {
        const std::size_t slash = name.find(u'/');
        if (name.compare(0, stem.size(), stem) != 0 || slash == std::u16string::npos ||
            name.compare(slash, std::u16string::npos, u"/type") != 0)
            continue;
        // The part between the stem and the slash. It is empty for the section that carries the
        // stem alone as its name, which holds settings for all channels and is skipped by the test
        // below.
        const std::u16string_view digits = std::u16string_view(name).substr(stem.size(), slash - stem.size());
        const std::optional<std::uint32_t> n = RepeaterNumberText(digits, 0xFFFF);
        // Section numbers start at 0, so a number equal to kRepeaterChannelCount is the first one
        // past the table. A type that cannot be read counts as 1 in the comparison with the free
        // type.
        if (!digits.empty() && digits.front() != u' ' && n && *n >= static_cast<std::uint32_t>(kRepeaterChannelCount) &&
            RepeaterNumberText(value, 0xFF).value_or(1) != REPEATER_CHANNEL_FREE)
            return refuse(PlacedText(CLangText::GetLangString(TextId::RepeaterChannelPastTable),
                                     {name.substr(0, slash), Digits(static_cast<std::size_t>(kRepeaterChannelCount))}),
                          name.substr(0, slash), "type");
    }
    // A document without a serial number passes; one that is there is checked as raw text, so
    // blanks in the file count as part of it.
    if (const std::optional<std::u16string> serial = rawValue(kCommon, "sn")) {
        const RepeaterNameFault fault = RepeaterTextFault(*serial, kRepeaterSerialNumberRule);
        if (fault != RepeaterNameFault::None)
            return refuse(PlacedText(CLangText::GetLangString(TextId::RepeaterSerialNumberRefused),
                                     {*serial, RepeaterTextFaultReason(fault, *serial, kRepeaterSerialNumberRule)}),
                          Wide(kCommon), "sn");
    }
    // The values the CSV file carries, as the CSV import reads them.
    for (const char* key : {"workmode", "group_hangtime", "prv_hangtime", "emerg_hangtime", "hangtime", "sit"})
        if (const std::optional<std::u16string> value = rawValue(kCommon, key))
            if (value->find_first_not_of(u" \t") != std::u16string::npos && !RepeaterSignedText(*value))
                return refuse(PlacedText(CLangText::GetLangString(TextId::RepeaterKeyNotNumber),
                                         {RepeaterPageOfSection(Wide(kCommon)), Wide(key),
                                          Wide(std::to_string(INT32_MIN)), Wide(std::to_string(INT32_MAX)), *value}),
                              Wide(kCommon), key);
    // These four are held as unsigned 32-bit numbers, unlike the common values above, which may be
    // negative. That is why they go through numberRefusal with the full unsigned range.
    for (const char* key : {"use_dhcp", "use_as_server", "server_port", "local_port"})
        if (const std::optional<std::u16string> value = rawValue(kNet, key))
            if (std::u16string why = numberRefusal(RepeaterPageOfSection(Wide(kNet)), Wide(kNet), key, *value,
                                                   0xFFFFFFFFu, TextId::RepeaterKeyNotNumber);
                !why.empty())
                return why;
    // An empty address reads as 0.0.0.0 everywhere (the CSV file writes it
    // as "0").
    for (const char* key : {"local_ip", "mask_ip", "gateway_ip", "server_ip"})
        if (const std::optional<std::u16string> value = rawValue(kNet, key);
            value && value->find_first_not_of(u" \t") != std::u16string::npos && !ipv4_text::Parse(*value))
            return refuse(PlacedText(CLangText::GetLangString(TextId::RepeaterKeyNotAddress),
                                     {RepeaterPageOfSection(Wide(kNet)), Wide(key), *value}),
                          Wide(kNet), key);
    return {};
}

namespace {

// Units of the bytes, n bytes a unit, big- or little-endian (surrogates and
// planes aside: enough to find the document's words).
std::u16string Units(std::string_view bytes, std::size_t n, bool bigEndian)
{
    // Builds one text unit from every n bytes, with n being 2 or 4 in the calls below. Bytes left
    // over at the end are dropped, and a unit above FFFF becomes the replacement character.
    std::u16string text;
    text.reserve(bytes.size() / n);
    for (std::size_t i = 0; i + n <= bytes.size(); i += n) {
        std::uint32_t unit = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t b = static_cast<unsigned char>(bytes[i + k]);
            // For the big-endian bytes 00 5B, n is 2: the first byte is shifted by 8 and the
            // second by 0, which gives 005B, an opening bracket. In little-endian order the shifts
            // are 0 and 8, so 5B 00 gives the same unit.
            unit |= bigEndian ? b << (8 * (n - 1 - k)) : b << (8 * k);
        }
        text.push_back(unit <= 0xFFFF ? static_cast<char16_t>(unit) : u'\uFFFD');
    }
    return text;
}

} // namespace

std::u16string RepeaterFileFormRefusal(std::string_view bytes)
{
    // The text as its bytes show it, and the text id of why LoadIniFile
    // would not read it so.
    std::u16string text;
    // Stays 0 while the form is one that can be read, and then the answer is empty. The cases
    // below set it together with a rough decoding of the text, which is needed to see whether the
    // file is a repeater document at all.
    int why = 0;
    NarrowTextReading narrow;
    switch (SniffTextFileEncoding(bytes)) {
    case TextFileEncoding::Utf32LittleEndian:
    case TextFileEncoding::Utf32BigEndian: {
        const bool big = SniffTextFileEncoding(bytes) == TextFileEncoding::Utf32BigEndian;
        text = Units(bytes, 4, big);
        why = TextId::RepeaterFileUtf32;
        break;
    }
    case TextFileEncoding::Utf16BigEndian:
        text = Units(bytes, 2, true);
        why = TextId::RepeaterFileUtf16BigEndian;
        break;
    case TextFileEncoding::Utf16LittleEndianNoMark:
        text = Units(bytes, 2, false);
        why = TextId::RepeaterFileUtf16NoMark;
        break;
    case TextFileEncoding::Utf16LittleEndian:
        // The mark is cut off before decoding. This form is accepted as it is, so why stays 0
        // here, and the check for lines that end in CR alone still applies.
        text = Units(bytes.substr(2), 2, false);
        break;
    case TextFileEncoding::Utf8WithMark:
    case TextFileEncoding::EightBit:
        // UTF-8 or GBK as the bytes show; text in neither would come in
        // with characters replaced.
        narrow = ReadNarrowText(bytes);
        text = narrow.text;
        if (narrow.form == NarrowTextForm::Neither)
            why = TextId::RepeaterFileNarrowUnread;
        break;
    case TextFileEncoding::Empty:
    case TextFileEncoding::NotText:
        // Empty or non-text content gets no refusal from this function, since no document can be
        // recognised in it.
        return {};
    }
    // Lines that end in CR alone would read as one line.
    if (why == 0 && text.find(u'\n') == std::u16string::npos && text.find(u'\r') != std::u16string::npos)
        why = TextId::RepeaterFileCrLineEnds;
    // Only a repeater document is told so: another file is no repeater
    // file whatever its form.
    if (why == 0 || text.find(u"[" + std::u16string(repeater_words::kModelSection.Wide()) + u"]") == std::u16string::npos)
        return {};
    // A text that is neither UTF-8 nor GBK gets a sentence with the line and the byte where
    // reading failed; the other forms need no such detail.
    std::u16string sentence = why == TextId::RepeaterFileNarrowUnread ? NarrowTextUnreadSentence(why, narrow)
                                                                        : CLangText::GetLangString(why);
    // An empty string would mean that the form is accepted, so without a language text the id
    // itself is the answer, for example "#" followed by its number.
    return !sentence.empty() ? sentence : AsciiToWide("#" + std::to_string(why));
}

std::u16string RepeaterDocumentText(std::string_view bytes)
{
    // Decodes by the mark: FF FE means UTF-16LE and the mark itself is left out; without it the
    // bytes are read as 8-bit text. RepeaterFileRefusal asks for the form first, so the other
    // Unicode forms of a repeater file have been turned away before they get here.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string text;
        text.reserve(bytes.size() / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }
    return ReadNarrowText(bytes).text;
}

std::u16string NarrowTextUnreadSentence(int textId, const NarrowTextReading& reading)
{
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(reading.unreadByte));
    // The sentence takes the line number first and the byte second, as in "0xFF".
    return PlacedText(CLangText::GetLangString(textId), {Digits(reading.unreadLine), AsciiToWide(byte)});
}

std::u16string RepeaterFileFormRefusalOf(std::u16string_view path)
{
    return RepeaterFileFormRefusal(FileBytes(path));
}

std::u16string RepeaterFileRefusal(std::u16string_view path)
{
    // The bytes are read once and serve both checks. The form comes first: a text decoded in the
    // wrong form would show no sections and keys to the second check, and its faults would go
    // unnamed.
    const std::string bytes = FileBytes(path);
    if (std::u16string why = RepeaterFileFormRefusal(bytes); !why.empty())
        return why;
    return RepeaterTextRefusal(RepeaterDocumentText(bytes));
}

namespace {

// A section as the user knows it: the language key of its page's title and,
// for a channel or a tone group, the part of that page.
struct PAGE_PART_DATA
{
    const char* pageKey = nullptr;  // null: a section no page shows
    std::u16string part;            // the channel's name; empty for a page
    int group = 0;                  // the tone group's number; 0 otherwise
};

// The number after a section name's stem; -1 when the name is not the stem
// followed by digits only.
int NumberAfter(std::u16string_view name, std::u16string_view stem)
{
    // The length test needs at least one digit and allows four, so the result is at most 9999 and
    // cannot overflow.
    if (name.size() <= stem.size() || name.size() > stem.size() + 4 || name.substr(0, stem.size()) != stem)
        return -1;
    int number = 0;
    for (char16_t c : name.substr(stem.size())) {
        if (c < u'0' || c > u'9')
            return -1;
        // Builds the number digit by digit: a stem followed by "12" gives 1, then 1 * 10 + 2 = 12.
        // A letter after the stem gives -1, so a longer section name that merely starts with the
        // stem is not taken for a numbered one.
        number = number * 10 + (c - u'0');
    }
    return number;
}

std::u16string TextOfKey(const char* key)
{
    const char16_t* text = GetLangTextByKeyStatic(key);
    return text != nullptr ? std::u16string(text) : std::u16string();
}

PAGE_PART_DATA PagePartOf(std::u16string_view section)
{
    using namespace repeater_words;
    // Sections that have a page under exactly this name. They are tried before the numbered ones,
    // because the channel and encryption names stand both for a page and for the stem of numbered
    // sections.
    static constexpr std::pair<std::u16string_view, const char*> kPages[] = {
        {kModelSection, "root"},    {kCommonSection, "genset"},      {kNetSection, "netset"},
        {kChannelSection, "chnset"}, {kFanSection, "fanctrl"},       {kDialPlanSection, "dial_plan"},
        {kAccySection, "accy_set"},  {kEncryptSection, "encrypt"},
    };
    PAGE_PART_DATA part;
    for (const auto& [name, key] : kPages)
        if (section == name)
            part.pageKey = key;
    if (part.pageKey != nullptr)
        return part;
    // The section number is the index in the channel table. A used channel is shown by its own
    // name, a free one by the text of its default name, which counts from 1, hence n + 1.
    if (const int n = NumberAfter(section, kChannelSection); n >= 0 && n < kRepeaterChannelCount) {
        part.pageKey = "chnset";
        const REPEATER_CHANNEL_DATA& channel = g_RepeaterChannels[n];
        part.part = channel.type != REPEATER_CHANNEL_FREE
                        ? std::u16string(fixed_text::View(channel.chn_name, std::size(channel.chn_name),
                                                          fixed_text::End::ZeroOrFree))
                        : TextOfKey(RepeaterChannelNameKey(n + 1).c_str());
        // The part must not stay empty for a channel, because an empty part together with group 0
        // is how callers recognise a whole page. The section name is the last resort.
        if (part.part.empty())
            part.part = section;
    } else if (const int g = NumberAfter(section, kRxCssGroupSection); g >= 1) {
        part.pageKey = "ctcsscdcssgroup.";
        part.group = g;
    } else if (NumberAfter(section, kEncryptSection) >= 0) {
        part.pageKey = "encrypt";
    }
    return part;
}

std::u16string PageTitle(const PAGE_PART_DATA& part, std::u16string_view section)
{
    // A section that no page shows, or a page whose title has no text in the language file, is
    // called by its section name.
    std::u16string title = part.pageKey != nullptr ? TextOfKey(part.pageKey) : std::u16string();
    return title.empty() ? std::u16string(section) : title;
}

std::u16string GroupText(int first, int last)
{
    // Gives "Group 3" for 3 and 3, and "Group 3-5" for 3 and 5, with the word for group taken from
    // the language file when it has one.
    std::u16string text = TextOfKey("group");
    if (text.empty())
        text = u"Group";
    text += u" " + AsciiToWide(std::to_string(first));
    if (last > first)
        text += u"-" + AsciiToWide(std::to_string(last));
    return text;
}

std::u16string PartOf(std::u16string_view part, std::u16string_view page)
{
    std::u16string text = CLangText::GetLangString(TextId::RepeaterFilePartOf);
    if (text.empty())
        text = u"%1 of %2";
    // The places are filled in a single pass over the pattern and inserted text is not looked at
    // again. A channel that is itself named "%2" is therefore shown as it is and not replaced by
    // the page title. A percent sign not followed by 1 or 2 is copied.
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            out += text[i + 1] == u'1' ? part : page;
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::u16string RepeaterPageOfSection(std::u16string_view section)
{
    // Names one section in the user's words: the page title alone, or a part of it such as "Group
    // 3 of" and the title, or a channel's name and the title when the default pattern is in use.
    const PAGE_PART_DATA part = PagePartOf(section);
    const std::u16string title = PageTitle(part, section);
    if (part.group > 0)
        return PartOf(GroupText(part.group, part.group), title);
    if (!part.part.empty())
        return PartOf(part.part, title);
    return title;
}

std::u16string RepeaterPageList(const std::vector<std::u16string>& sections)
{
    // A page named already (several key sections of one page) is not named
    // again.
    std::vector<std::u16string> pieces;
    auto add = [&pieces](std::u16string piece) {
        if (!piece.empty() && std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
            pieces.push_back(std::move(piece));
    };
    // Each round handles one run of neighbouring sections and then jumps to j, the first section
    // behind the run. The result depends on the order of the list: channels that are not next to
    // each other make separate pieces.
    for (std::size_t i = 0; i < sections.size();) {
        const PAGE_PART_DATA part = PagePartOf(sections[i]);
        const std::u16string title = PageTitle(part, sections[i]);
        std::size_t j = i + 1;
        if (part.part.empty() && part.group == 0) {
            add(title);
            i = j;
            continue;
        }
        // The channels or tone groups of one page in a row go together;
        // groups that follow each other as one range.
        std::u16string parts;
        // Adds one more part to the run, with a comma before all but the first.
        auto join = [&parts](std::u16string_view piece) {
            if (!parts.empty())
                parts += u", ";
            parts += piece;
        };
        // The range of groups gathered but not yet written out. Both are 0 for a run of channels,
        // which is written name by name.
        int first = part.group;
        int last = part.group;
        if (part.group == 0)
            join(part.part);
        for (; j < sections.size(); ++j) {
            const PAGE_PART_DATA next = PagePartOf(sections[j]);
            // The page keys are compared as pointers, not as text. That works because PagePartOf
            // sets the key of all numbered channels at one place and that of all groups at
            // another. The bare channel page has an empty part and ends the run by the second
            // test.
            if (next.pageKey != part.pageKey || (next.part.empty() && next.group == 0))
                break;
            if (part.group > 0) {
                // The groups 3, 4, 5 and 8 extend the range to 5, then 8 does not follow on:
                // "Group 3-5" is written out and a new range starts at 8.
                if (next.group == last + 1) {
                    last = next.group;
                    continue;
                }
                join(GroupText(first, last));
                first = last = next.group;
            } else {
                join(next.part);
            }
        }
        // The loop writes a range when the next one begins, so the last range is still open here.
        if (part.group > 0)
            join(GroupText(first, last));
        add(PartOf(parts, title));
        i = j;
    }
    std::u16string out;
    for (const std::u16string& piece : pieces) {
        if (!out.empty())
            out += u", ";
        out += piece;
    }
    return out;
}

std::u16string RepeaterSectionList(const std::vector<std::u16string>& sections)
{
    // A name and the number at its end ("SECTION_CHN", 12); -1 without one.
    const auto split = [](const std::u16string& name) {
        // Walks back from the end over the digits; what is left before them is the stem.
        std::size_t digits = name.size();
        while (digits > 0 && name[digits - 1] >= u'0' && name[digits - 1] <= u'9')
            --digits;
        // No digits, or more than four, make the name stand alone: it comes back whole with -1 and
        // starts no range.
        if (digits == name.size() || name.size() - digits > 4)
            return std::pair<std::u16string, int>(name, -1);
        int number = 0;
        for (std::size_t i = digits; i < name.size(); ++i)
            number = number * 10 + (name[i] - u'0');
        return std::pair<std::u16string, int>(name.substr(0, digits), number);
    };
    const auto digitsOf = [](int n) {
        const std::string d = std::to_string(n);
        return std::u16string(d.begin(), d.end());
    };
    std::u16string out;
    for (std::size_t i = 0; i < sections.size();) {
        const auto [stem, first] = split(sections[i]);
        std::size_t j = i + 1;
        int last = first;
        // The range grows while the next name has the same stem and the next higher number. Names
        // ending in 1, 2, 3 and 5 on one stem give two pieces, the first name with "-3" behind it
        // and then the name ending in 5.
        while (first >= 0 && j < sections.size()) {
            const auto [nextStem, next] = split(sections[j]);
            if (nextStem != stem || next != last + 1)
                break;
            last = next;
            ++j;
        }
        if (!out.empty())
            out += u", ";
        out += sections[i];
        if (last > first)
            out += u"-" + digitsOf(last);
        i = j;
    }
    return out;
}

std::u16string GetDefaultSnmpCommunity()
{
    std::u16string community = CSettings::ReadIniString(kSettingsSection, kSnmpCommunitySetting);
    // An empty setting counts as a missing one, so a community cannot be switched off by leaving
    // the setting blank.
    if (community.empty())
        community = kFactorySnmpCommunity;
    if (community.size() > kSnmpCommunityChars)
        community.resize(kSnmpCommunityChars);
    return community;
}

bool SetDefaultRepeaterKeys(REPEATER_KEY_TABLE_DATA& area)
{
    // Bytes of FF mark an entry as free: a text field then starts with the end mark 0xFFFF and
    // reads as empty, and the id 255 lies outside 1 to 128, so StoreEncryptKeys passes over the
    // entry.
    std::memset(static_cast<void*>(area.switches), 0xFF, sizeof area.switches);
    std::memset(static_cast<void*>(area.keys), 0xFF, sizeof area.keys);
    area.encrypt_enabled = 1;
    // Of the five flags the one that is set gives the length code, so this selects code 0, the one
    // FillDefaults also writes as the default.
    area.m_RepeaterKeyLenFlags[0] = 1;
    for (int i = 1; i < 5; ++i)
        area.m_RepeaterKeyLenFlags[i] = 0;
    area.after_len_flags = 0;

    REPEATER_KEY_DATA& key = area.keys[0];
    key.id = 1;
    // The length is in bits: five random bytes make 40 bits, written as ten hexadecimal digits of
    // four bits each. Change the length, the byte count and the number of digits together.
    key.len = 40;
    SetField(key.alias, u"Key 1");
    // Ten hexadecimal digits: one per half byte of five random bytes.
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::uint8_t bytes[5] = {};
    // When no random bytes can be had, the key's text stays empty and the function returns false.
    // The entry then still has its id, length and alias, so a caller that needs a usable key has
    // to look at the result.
    const bool drawn = PlatformSecureRandom(bytes, sizeof bytes);
    std::u16string value;
    if (drawn) {
        for (std::uint8_t b : bytes) {
            // The high half of a byte goes first: 3F becomes "3" and then "F".
            value += kHex[b >> 4];
            value += kHex[b & 0x0F];
        }
    }
    std::memset(bytes, 0, sizeof bytes);
    SetField(key.key, value);
    return drawn;
}

// ---------------------------------------------------------------------------
// The document as a whole

void RepeaterData::AddModelSection()
{
    if (!g_pRepeaterIni)
        return;
    // A model section further down moves to the front: an empty one put
    // before it would hide the model record from every later reader.
    const std::u16string model = Wide(kModel);
    // Walks along the links themselves and not the sections, so a section can be taken out by
    // changing the link that leads to it, with no need to remember the one before.
    for (INI_SECTION_DATA** link = &g_pRepeaterIni->firstSection; *link != nullptr; link = &(*link)->next) {
        INI_SECTION_DATA* section = *link;
        if (FieldText(section->name) != model)
            continue;
        if (link != &g_pRepeaterIni->firstSection) {
            *link = section->next;
            // The section has been taken out of its old place before its next pointer is changed;
            // the other way round, the sections behind it would be lost. The document is marked as
            // modified because the order in the file changes.
            section->next = g_pRepeaterIni->firstSection;
            g_pRepeaterIni->firstSection = section;
            g_pRepeaterIni->modified = 1;
        }
        return;
    }
    // Reached only when the document has no model section. The new one is empty; SetModelInfo
    // writes its keys.
    InsertIniSectionFirst(g_pRepeaterIni, model);
}

void RepeaterData::FillDefaults()
{
    // Fills what a new or loaded document lacks and leaves existing values alone. The order
    // matters in two places: the active channel is looked up before its default is added, and the
    // channel table is loaded before an active channel is chosen. The parts that need a document
    // are tested one by one, so the tables are prepared without one too.
    if (g_pRepeaterIni) {
        AddModelSection();
        AddDefaults(kCommon, {
                                 {"softversion", INI_TYPE_TEXT, 0, u"V1.0.0"},
                                 {"sn", INI_TYPE_TEXT, 0, u"123456"},
                                 {"bs_id", INI_TYPE_UINT32, 123456, nullptr},
                                 {"language", INI_TYPE_INT, 0, nullptr},
                                 {"group_hangtime", INI_TYPE_UINT16, 4000, nullptr},
                                 {"prv_hangtime", INI_TYPE_UINT16, 4000, nullptr},
                                 {"emerg_hangtime", INI_TYPE_UINT16, 4000, nullptr},
                                 {"hangtime", INI_TYPE_UINT16, 4000, nullptr},
                                 {"sit", INI_TYPE_UINT16, 4000, nullptr},
                                 {"alias", INI_TYPE_TEXT, 0, u"Bultavon"},
                                 {"min_access_msid", INI_TYPE_UINT32, 0, nullptr},
                                 {"max_access_msid", INI_TYPE_UINT32, 16777215, nullptr},
                             });
        AddDefaults(kNet, {
                              {"local_ip", INI_TYPE_TEXT, 0, u"192.168.1.100"},
                              {"server_ip", INI_TYPE_TEXT, 0, u"192.168.1.180"},
                              {"server_port", INI_TYPE_UINT32, 10405, nullptr},
                              {"gateway_ip", INI_TYPE_TEXT, 0, u"192.168.1.1"},
                              {"mask_ip", INI_TYPE_TEXT, 0, u"255.255.255.0"},
                              {"local_port", INI_TYPE_UINT32, 10405, nullptr},
                              {"dns", INI_TYPE_TEXT, 0, u"0.0.0.0"},
                          });
        AddDefaults(kCommon, {
                                 {"enable_net_time_sync", INI_TYPE_INT32, 0, nullptr},
                                 {"time_broadcast_period", INI_TYPE_UINT32, 60, nullptr},
                                 {"time_zone", INI_TYPE_UINT32, 1440, nullptr},
                             });
        // Held in a variable because the row below stores a plain pointer into it, which must stay
        // valid until AddDefaults has run.
        const std::u16string community = GetDefaultSnmpCommunity();
        AddDefaults(kNet, {
                              {"use_dhcp", INI_TYPE_UINT32, 0, nullptr},
                              {"use_as_server", INI_TYPE_UINT32, 2, nullptr},
                              {"slot_in_wide0", INI_TYPE_UINT32, 0, nullptr},
                              {"slot_in_wide1", INI_TYPE_UINT32, 0, nullptr},
                              {"slot_id0", INI_TYPE_UINT32, 0, nullptr},
                              {"slot_id1", INI_TYPE_UINT32, 1, nullptr},
                              {"srv_dn", INI_TYPE_TEXT, 0, u""},
                              {"beacon_duration", INI_TYPE_UINT32, 1000, nullptr},
                              {"beacon_interval", INI_TYPE_UINT32, 60, nullptr},
                              {"encrypt_type", INI_TYPE_UINT32, 0, nullptr},
                              {"encrypt_key", INI_TYPE_TEXT, 0, u""},
                              {"msg_delay", INI_TYPE_UINT32, 120, nullptr},
                              {"ipsl_type", INI_TYPE_UINT16, 0, nullptr},
                              {"monitor_port", INI_TYPE_UINT16, 5060, nullptr},
                              {"rcv_port_bg", INI_TYPE_UINT16, 11010, nullptr},
                              {"treq", INI_TYPE_UINT16, 5000, nullptr},
                              {"nreq", INI_TYPE_UINT16, 3, nullptr},
                              {"theartbeat", INI_TYPE_UINT16, 10000, nullptr},
                              // The lowest value the network page accepts (60..360).
                              {"tptt_req", INI_TYPE_UINT16, 60, nullptr},
                              {"nptt_req", INI_TYPE_UINT16, 3, nullptr},
                              {"tptt_end", INI_TYPE_UINT16, 20, nullptr},
                              {"nptt_end", INI_TYPE_UINT16, 3, nullptr},
                              {"ais_sms_format", INI_TYPE_UINT16, 0, nullptr},
                              {"ais_msreg_expires", INI_TYPE_UINT16, 900, nullptr},
                              {"ais_tot_time", INI_TYPE_UINT16, 150, nullptr},
                              {"ais_pre_csbk_num", INI_TYPE_UINT16, 6, nullptr},
                              {"en_ais_register", INI_TYPE_UINT16, 0, nullptr},
                              {"ais_account", INI_TYPE_UINT32, 1, nullptr},
                              {"ais_password", INI_TYPE_TEXT, 0, u""},
                              {"ais_server_address", INI_TYPE_TEXT, 0, u"192.168.1.200"},
                              {"ais_server_port", INI_TYPE_UINT16, 5060, nullptr},
                              {"ais_reregister_period", INI_TYPE_UINT16, 5, nullptr},
                              {"ais_analog_dstid", INI_TYPE_UINT32, 1, nullptr},
                              {"ais_pcm_vol", INI_TYPE_UINT16, 100, nullptr},
                              {"ais_pt_spt", INI_TYPE_UINT8, 3, nullptr},
                              {"t3_controller_ip", INI_TYPE_TEXT, 0, u"192.168.1.200"},
                              {"bsci_rtp_rx_port", INI_TYPE_UINT32, 9701, nullptr},
                              {"t3_ctrl_rtp_rx_port", INI_TYPE_UINT32, 9701, nullptr},
                              {"snmp_manager_address", INI_TYPE_TEXT, 0, u"192.168.0.135"},
                              {"snmp_trap_address", INI_TYPE_TEXT, 0, u"192.168.0.135"},
                              {"snmp_community", INI_TYPE_TEXT, 0, community.c_str()},
                              {"t3_jitter_buf_num", INI_TYPE_UINT16, 2, nullptr},
                              {"t3_controller_dn", INI_TYPE_TEXT, 0, u""},
                          });
    }

    // A document with channels but no active channel gets the first channel
    // as the active one once the channels are loaded.
    std::uint32_t probe = 0;
    // Must come before the default below, or the key would be found in every document. The value
    // itself is of no interest here.
    const bool hadActive = GetRepeaterValue(kChn, "active_chn", &probe, INI_TYPE_UINT32);
    if (g_pRepeaterIni)
        AddDefaultNumber(kChn, "active_chn", INI_TYPE_UINT16, 10000);
    LoadChannelTable();
    // The default 10000 stands for no active channel as long as it is not below the channel count.
    // If the number is still out of range once the channels are loaded, the first channel is made
    // the active one. A document that had the key keeps its value, even one out of range.
    if (g_pRepeaterIni && !hadActive) {
        std::uint32_t active = 0;
        if (GetRepeaterValue(kChn, "active_chn", &active, INI_TYPE_UINT32)
            && active >= static_cast<std::uint32_t>(kRepeaterChannelCount))
            SetActiveChannel(0);
    }

    if (g_pRepeaterIni) {
        AddDefaults(kFan, {
                              {"fantemp", INI_TYPE_INT, 40, nullptr},
                              {"fantempstop", INI_TYPE_INT, 30, nullptr},
                              {"powamp", INI_TYPE_INT, 85, nullptr},
                              {"swr", INI_TYPE_INT, 30, nullptr},
                              {"fanmode", INI_TYPE_INT, 1, nullptr},
                          });
        AddDefaults(kDialPlan, {
                                   {"dial_type", INI_TYPE_UINT32, 0, nullptr},
                                   {"dial_prefix", INI_TYPE_UINT32, 9, nullptr},
                                   {"sip_num_min", INI_TYPE_UINT32, 1000, nullptr},
                                   {"sip_num_max", INI_TYPE_UINT32, 9999, nullptr},
                                   {"ts0_sip_enable", INI_TYPE_UINT32, 0, nullptr},
                                   {"ts0_gateway_addr", INI_TYPE_TEXT, 0, u"192.168.1.200"},
                                   {"ts0_gateway_port", INI_TYPE_UINT32, 5060, nullptr},
                                   {"ts1_sip_enable", INI_TYPE_UINT32, 0, nullptr},
                                   {"ts1_gateway_addr", INI_TYPE_TEXT, 0, u"192.168.1.200"},
                                   {"ts1_gateway_port", INI_TYPE_UINT32, 5060, nullptr},
                                   {"ts0_default_lineid", INI_TYPE_UINT32, 1, nullptr},
                                   {"ts1_default_lineid", INI_TYPE_UINT32, 2, nullptr},
                               });
        AddDefaults(kAccy, {
                               {"accy_mode", INI_TYPE_UINT32, 0, nullptr},
                               {"ts0_audio_src", INI_TYPE_UINT32, 0, nullptr},
                               {"ts0_audio2accy", INI_TYPE_UINT32, 0, nullptr},
                               {"ts1_audio_src", INI_TYPE_UINT32, 0, nullptr},
                               {"ts1_audio2accy", INI_TYPE_UINT32, 0, nullptr},
                               {"accy_src_dmrid", INI_TYPE_UINT32, 16777215, nullptr},
                               {"accy_dst_dmrid", INI_TYPE_UINT32, 16777215, nullptr},
                               {"accy_micgain", INI_TYPE_UINT8, 62, nullptr},
                               {"accy_speakergain", INI_TYPE_UINT8, 62, nullptr},
                           });
        // All 16 groups get their keys from this one empty group. A tone of type 0 has no value,
        // so no frequency or code key is added for it.
        const REPEATER_CSS_GROUP_DATA none{};
        for (int group = 0; group < 16; ++group)
            AddRxCssGroupDefaults(GetRxCssGroupSection(static_cast<std::uint8_t>(group)), none);
    }

    std::uint8_t count = 1;
    std::uint8_t lenCode = 0;
    REPEATER_KEY_TABLE_DATA* area = KeyArea();
    // The table and the document receive the same count and length code. The document, however,
    // keeps values it had already, while those in the table are overwritten.
    if (area) {
        area->m_RepeaterKeyCount = count;
        area->m_RepeaterKeyLenCode = lenCode;
    }
    if (g_pRepeaterIni) {
        AddDefaultNumber(kEncrypt, "count", INI_TYPE_UINT8, count);
        AddDefaultNumber(kEncrypt, "EncryptKeyLen", INI_TYPE_UINT8, lenCode);
    }
    // Puts the table back to a single default key with a new random value, whatever keys the
    // document holds. LoadEncryptKeys is what fills the table from the document, so it has to run
    // after this, not before.
    if (area)
        SetDefaultRepeaterKeys(*area);
}

bool RepeaterData::SetModelInfo(const REPEATER_MODEL_INFO_DATA& info)
{
    if (!g_pRepeaterIni)
        return false;
    bool ok = SetRepeaterValue(kModel, "type", &info.type, INI_TYPE_INT);
    // The call stands before "&& ok" so that it is made even after an earlier one has failed.
    // Turned round, the first failure would leave the remaining keys unwritten. The other setters
    // that gather a result follow the same order.
    ok = SetRepeaterValue(kModel, "subtype", &info.subtype, INI_TYPE_INT) && ok;
    ok = SetRepeaterValue(kModel, "freqno", &info.freqno, INI_TYPE_INT) && ok;
    ok = SetRepeaterValue(kModel, "freqmin", &info.freqmin, INI_TYPE_UINT32) && ok;
    ok = SetRepeaterValue(kModel, "freqmax", &info.freqmax, INI_TYPE_UINT32) && ok;
    std::u16string model = FieldText(info.model);
    ok = SetRepeaterText(kModel, "model", std::u16string_view(model).substr(0, 31)) && ok;
    return ok;
}

bool RepeaterData::ReadModelInfo(REPEATER_MODEL_INFO_DATA& info, std::u16string_view path) const
{
    // A path of one single blank stands for the loaded document; any other path is read from disk
    // into a document of its own, which is freed on return. An empty path is not the same as a
    // blank.
    if (path == u" ")
        return ReadRepeaterModelInfo(g_pRepeaterIni, info);
    IniDocumentPtr doc(LoadIniFile(path, IniNarrowText::GbkOrUtf8));
    return doc && ReadRepeaterModelInfo(doc.get(), info);
}

bool RepeaterData::ReadModelInfoFromText(REPEATER_MODEL_INFO_DATA& info, std::u16string_view name,
                                         std::u16string_view text) const
{
    // The same rule as in ReadModelInfo, applied to the name: a single blank means the loaded
    // document, and the text is then ignored.
    if (name == u" ")
        return ReadRepeaterModelInfo(g_pRepeaterIni, info);
    IniDocumentPtr doc(ParseIniText(name, text));
    return doc && ReadRepeaterModelInfo(doc.get(), info);
}

// ---------------------------------------------------------------------------
// SECTION_COMMON

int RepeaterData::GetLanguage() const
{
    // A missing key and a missing document both answer 0, so the caller cannot tell them from a
    // stored 0.
    std::int32_t value = 0;
    GetRepeaterValue(kCommon, "language", &value, INI_TYPE_INT);
    return value;
}

bool RepeaterData::SetLanguage(int language)
{
    // Valid languages run from 0 to one below the language count. Anything else is turned away
    // before the document is touched.
    if (language < 0 || language >= GetLanguageCount())
        return false;
    std::int32_t value = language;
    return SetRepeaterValue(kCommon, "language", &value, INI_TYPE_INT);
}

bool RepeaterData::GetSerialNumber(std::u16string& text) const
{
    // At most 63 units are given out, and the same limit holds for the alias and the software
    // version. The setters do not cut, so a longer text is stored whole and shortened when it is
    // read.
    return GetRepeaterText(kCommon, "sn", text, 63);
}

bool RepeaterData::GetAlias(std::u16string& text) const
{
    return GetRepeaterText(kCommon, "alias", text, 63);
}

bool RepeaterData::GetSoftwareVersion(std::u16string& text) const
{
    return GetRepeaterText(kCommon, "softversion", text, 63);
}

bool RepeaterData::SetSerialNumber(std::u16string_view text)
{
    return SetRepeaterText(kCommon, "sn", text);
}

bool RepeaterData::SetAlias(std::u16string_view text)
{
    return SetRepeaterText(kCommon, "alias", text);
}

bool RepeaterData::SetSoftwareVersion(std::u16string_view text)
{
    return SetRepeaterText(kCommon, "softversion", text);
}

std::uint32_t RepeaterData::GetBaseStationId() const
{
    std::uint32_t value = 0;
    GetRepeaterValue(kCommon, "bs_id", &value, INI_TYPE_UINT32);
    return value;
}

std::int32_t RepeaterData::GetWorkMode() const
{
    // FillDefaults gives this key no default in its own lists, nor the vocoder and repeater types,
    // so 0 is the answer until one has been set.
    std::int32_t value = 0;
    GetRepeaterValue(kCommon, "workmode", &value, INI_TYPE_INT);
    return value;
}

std::int32_t RepeaterData::GetVocoderType() const
{
    std::int32_t value = 0;
    GetRepeaterValue(kCommon, "type_of_vocoder", &value, INI_TYPE_INT);
    return value;
}

std::int32_t RepeaterData::GetRepeaterType() const
{
    std::int32_t value = 0;
    GetRepeaterValue(kCommon, "type_of_repeater", &value, INI_TYPE_INT);
    return value;
}

void RepeaterData::SetBaseStationId(std::uint32_t id)
{
    // A failed write is not reported: without a document this does nothing. The same holds for the
    // other setters here that return no value.
    SetRepeaterValue(kCommon, "bs_id", &id, INI_TYPE_UINT32);
}

void RepeaterData::SetWorkMode(std::int32_t mode)
{
    SetRepeaterValue(kCommon, "workmode", &mode, INI_TYPE_INT);
}

void RepeaterData::SetVocoderType(std::int32_t type)
{
    SetRepeaterValue(kCommon, "type_of_vocoder", &type, INI_TYPE_INT);
}

void RepeaterData::SetRepeaterType(std::int32_t type)
{
    SetRepeaterValue(kCommon, "type_of_repeater", &type, INI_TYPE_INT);
}

void RepeaterData::GetAccessIdRange(std::uint32_t& minimum, std::uint32_t& maximum) const
{
    // Without a document both outputs keep what the caller put in them, so give them sensible
    // values before the call.
    GetRepeaterValue(kCommon, "min_access_msid", &minimum, INI_TYPE_UINT32);
    GetRepeaterValue(kCommon, "max_access_msid", &maximum, INI_TYPE_UINT32);
}

void RepeaterData::SetAccessIdRange(std::uint32_t minimum, std::uint32_t maximum)
{
    SetRepeaterValue(kCommon, "min_access_msid", &minimum, INI_TYPE_UINT32);
    SetRepeaterValue(kCommon, "max_access_msid", &maximum, INI_TYPE_UINT32);
}

bool RepeaterData::GetHangTimes(std::int32_t* group, std::int32_t* privateCall, std::int32_t* emergency,
                                std::int32_t* hang, std::int32_t* sit) const
{
    // A null pointer means that the caller does not want this time; its key is neither read nor
    // counted in the result.
    return ReadInt32Set(kCommon, {{"group_hangtime", group},
                                  {"prv_hangtime", privateCall},
                                  {"emerg_hangtime", emergency},
                                  {"hangtime", hang},
                                  {"sit", sit}});
}

bool RepeaterData::SetHangTimes(std::int32_t group, std::int32_t privateCall, std::int32_t emergency,
                                std::int32_t hang, std::int32_t sit)
{
    if (!g_pRepeaterIni)
        return false;
    const std::pair<const char*, std::int32_t> values[] = {
        {"group_hangtime", group}, {"prv_hangtime", privateCall}, {"emerg_hangtime", emergency},
        {"hangtime", hang},        {"sit", sit},
    };
    bool ok = true;
    // A time above 15000 is passed over and does not make the result false: with sit at 16000 the
    // other four are written and the sit key keeps its old number. Only a failed write turns the
    // result false.
    for (const auto& [key, value] : values)
        if (value <= kHangTimeLimit && !SetRepeaterValue(kCommon, key, &value, INI_TYPE_INT))
            ok = false;
    return ok;
}

void RepeaterData::GetTimeSync(std::int32_t& enable, std::uint32_t& period, std::uint32_t& zone,
                               std::u16string& zoneName) const
{
    if (!g_pRepeaterIni)
        return;
    GetRepeaterValue(kCommon, "enable_net_time_sync", &enable, INI_TYPE_INT32);
    GetRepeaterValue(kCommon, "time_broadcast_period", &period, INI_TYPE_UINT32);
    GetRepeaterValue(kCommon, "time_zone", &zone, INI_TYPE_UINT32);
    // A failed read leaves the text alone, so the name is cleared here to keep an earlier zone
    // from showing. The three numbers have no such reset and keep the caller's values.
    if (!GetRepeaterText(kCommon, "tz_stand_name", zoneName, 31))
        zoneName.clear();
}

bool RepeaterData::SetTimeSync(std::int32_t enable, std::uint32_t period, std::uint32_t zone,
                               std::u16string_view zoneName)
{
    if (!g_pRepeaterIni)
        return false;
    bool ok = SetRepeaterValue(kCommon, "enable_net_time_sync", &enable, INI_TYPE_INT32);
    ok = SetRepeaterValue(kCommon, "time_broadcast_period", &period, INI_TYPE_UINT32) && ok;
    ok = SetRepeaterValue(kCommon, "time_zone", &zone, INI_TYPE_UINT32) && ok;
    // Cut to the 31 units GetTimeSync reads back, so that what is stored is also what is shown.
    ok = SetRepeaterText(kCommon, "tz_stand_name", zoneName.substr(0, 31)) && ok;
    return ok;
}

void RepeaterData::SetProgramInfo(std::u16string_view time, std::u16string_view software)
{
    SetRepeaterText(kCommon, "prog_time", time);
    SetRepeaterText(kCommon, "prog_zep_ver", software);
}

bool RepeaterData::SetDeviceInfo(std::vector<std::u16string>& fields)
{
    if (!g_pRepeaterIni)
        return false;
    // The position in this list decides which field goes under which key, so the caller's fields
    // must come in this order.
    static constexpr const char* kInfoKeys[] = {"info_sn",  "info_hardware", "info_linux", "info_arm",
                                                "info_dsp", "info_fpag",     "info_mac"};
    // With fewer than seven fields those present are still written, but the result is false.
    // Fields beyond the seventh are ignored.
    bool ok = fields.size() >= std::size(kInfoKeys);
    for (std::size_t i = 0; i < std::size(kInfoKeys) && i < fields.size(); ++i) {
        // A reference, so the caller's list is changed too: afterwards it holds the texts as they
        // were stored, cut at the first zero, with "Unknown" for an empty one and at most 63 units
        // long.
        std::u16string& field = fields[i];
        field = field.substr(0, field.find(u'\0'));
        if (field.empty())
            field = u"Unknown";
        if (field.size() > 63)
            field.resize(63);
        ok = SetRepeaterText(kCommon, kInfoKeys[i], field) && ok;
    }
    return ok;
}

// ---------------------------------------------------------------------------
// SECTION_CHN

std::uint32_t RepeaterData::GetDigitalModCoef() const
{
    // Starts with the default, which remains when the key cannot be read.
    std::uint32_t value = kDefaultDigitalModCoef;
    GetRepeaterValue(kChn, "digital_mod_coef", &value, INI_TYPE_UINT32);
    return value;
}

bool RepeaterData::SetDigitalModCoef(std::uint32_t value)
{
    return SetRepeaterValue(kChn, "digital_mod_coef", &value, INI_TYPE_UINT32);
}

// ---------------------------------------------------------------------------
// SECTION_NETSET

bool RepeaterData::GetNetSettings(REPEATER_NET_DATA& net) const
{
    if (!g_pRepeaterIni)
        return false;
    // These nine are set to 0 first, so a missing key reads as 0. The remaining fields are not
    // reset and keep the caller's values when their key is missing; pass in an initialised
    // structure.
    net.use_dhcp = net.local_ip = net.mask_ip = net.gateway_ip = net.dns = 0;
    net.use_as_server = net.server_ip = net.server_port = net.local_port = 0;

    GetRepeaterValue(kNet, "use_dhcp", &net.use_dhcp, INI_TYPE_UINT32);
    // The type code turns the dotted text in the document into the 32-bit number of the field.
    const bool local = GetRepeaterValue(kNet, "local_ip", &net.local_ip, INI_TYPE_IPV4);
    GetRepeaterValue(kNet, "mask_ip", &net.mask_ip, INI_TYPE_IPV4);
    GetRepeaterValue(kNet, "gateway_ip", &net.gateway_ip, INI_TYPE_IPV4);
    GetRepeaterValue(kNet, "dns", &net.dns, INI_TYPE_IPV4);
    GetRepeaterValue(kNet, "use_as_server", &net.use_as_server, INI_TYPE_UINT32);
    const bool server = GetRepeaterValue(kNet, "server_ip", &net.server_ip, INI_TYPE_IPV4);
    const bool port = GetRepeaterValue(kNet, "server_port", &net.server_port, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "local_port", &net.local_port, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "slot_in_wide0", &net.slot_in_wide0, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "slot_in_wide1", &net.slot_in_wide1, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "slot_id0", &net.slot_id0, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "slot_id1", &net.slot_id1, INI_TYPE_UINT32);
    ReadField(kNet, "srv_dn", net.srv_dn);
    GetRepeaterValue(kNet, "beacon_duration", &net.beacon_duration, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "beacon_interval", &net.beacon_interval, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "encrypt_type", &net.encrypt_type, INI_TYPE_UINT32);
    ReadField(kNet, "encrypt_key", net.encrypt_key);
    GetRepeaterValue(kNet, "msg_delay", &net.msg_delay, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "t3_controller_ip", &net.t3_controller_ip, INI_TYPE_IPV4);
    GetRepeaterValue(kNet, "bsci_rtp_rx_port", &net.bsci_rtp_rx_port, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "t3_ctrl_rtp_rx_port", &net.t3_ctrl_rtp_rx_port, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "snmp_manager_address", &net.snmp_manager_address, INI_TYPE_IPV4);
    GetRepeaterValue(kNet, "snmp_trap_address", &net.snmp_trap_address, INI_TYPE_IPV4);
    GetRepeaterValue(kNet, "t3_jitter_buf_num", &net.t3_jitter_buf_num, INI_TYPE_UINT16);
    ReadField(kNet, "t3_controller_dn", net.t3_controller_dn);
    ReadField(kNet, "snmp_community", net.snmp_community);
    GetRepeaterValue(kNet, "ipsl_type", &net.ipsl_type, INI_TYPE_UINT16);
    // Success rests on three keys, the local address, the server address and the server port. Any
    // other key may be missing without a false answer.
    return local && server && port;
}

bool RepeaterData::SetNetSettings(const REPEATER_NET_DATA& net)
{
    if (!g_pRepeaterIni)
        return false;
    bool ok = true;
    // Writes one number and gathers the result. The write stands before "&& ok", so a failure does
    // not keep the later keys from being written.
    auto num = [&ok](const char* key, const void* value, int type) {
        ok = SetRepeaterValue(kNet, key, value, type) && ok;
    };
    // The type codes must match those in GetNetSettings and the widths of the fields. A field
    // added to the structure needs a line in both functions.
    num("use_dhcp", &net.use_dhcp, INI_TYPE_UINT32);
    num("local_ip", &net.local_ip, INI_TYPE_IPV4);
    num("mask_ip", &net.mask_ip, INI_TYPE_IPV4);
    num("gateway_ip", &net.gateway_ip, INI_TYPE_IPV4);
    num("dns", &net.dns, INI_TYPE_IPV4);
    num("use_as_server", &net.use_as_server, INI_TYPE_UINT32);
    num("server_ip", &net.server_ip, INI_TYPE_IPV4);
    num("server_port", &net.server_port, INI_TYPE_UINT32);
    num("local_port", &net.local_port, INI_TYPE_UINT32);
    num("slot_in_wide0", &net.slot_in_wide0, INI_TYPE_UINT32);
    num("slot_in_wide1", &net.slot_in_wide1, INI_TYPE_UINT32);
    num("slot_id0", &net.slot_id0, INI_TYPE_UINT32);
    num("slot_id1", &net.slot_id1, INI_TYPE_UINT32);
    ok = WriteField(kNet, "srv_dn", net.srv_dn) && ok;
    num("beacon_duration", &net.beacon_duration, INI_TYPE_UINT32);
    num("beacon_interval", &net.beacon_interval, INI_TYPE_UINT32);
    num("encrypt_type", &net.encrypt_type, INI_TYPE_UINT32);
    ok = WriteField(kNet, "encrypt_key", net.encrypt_key) && ok;
    num("msg_delay", &net.msg_delay, INI_TYPE_UINT32);
    num("t3_controller_ip", &net.t3_controller_ip, INI_TYPE_IPV4);
    num("bsci_rtp_rx_port", &net.bsci_rtp_rx_port, INI_TYPE_UINT32);
    num("t3_ctrl_rtp_rx_port", &net.t3_ctrl_rtp_rx_port, INI_TYPE_UINT32);
    num("snmp_manager_address", &net.snmp_manager_address, INI_TYPE_IPV4);
    num("snmp_trap_address", &net.snmp_trap_address, INI_TYPE_IPV4);
    num("t3_jitter_buf_num", &net.t3_jitter_buf_num, INI_TYPE_UINT16);
    ok = WriteField(kNet, "t3_controller_dn", net.t3_controller_dn) && ok;
    ok = WriteField(kNet, "snmp_community", net.snmp_community) && ok;
    num("ipsl_type", &net.ipsl_type, INI_TYPE_UINT16);
    return ok;
}

bool RepeaterData::GetNetTiming(REPEATER_NET_TIMING_DATA& t) const
{
    if (!g_pRepeaterIni)
        return false;
    // The reference to a 16-bit field makes the compiler reject a field of another width, which
    // the untyped calls would let through. That is why the 32-bit and 8-bit fields below are read
    // without it.
    auto u16 = [](const char* key, std::uint16_t& field) { GetRepeaterValue(kNet, key, &field, INI_TYPE_UINT16); };
    u16("monitor_port", t.monitor_port);
    u16("rcv_port_bg", t.rcv_port_bg);
    u16("treq", t.treq);
    u16("nreq", t.nreq);
    u16("theartbeat", t.theartbeat);
    u16("tptt_req", t.tptt_req);
    u16("nptt_req", t.nptt_req);
    u16("tptt_end", t.tptt_end);
    u16("nptt_end", t.nptt_end);
    u16("ais_msreg_expires", t.ais_msreg_expires);
    u16("ais_sms_format", t.ais_sms_format);
    u16("ais_tot_time", t.ais_tot_time);
    u16("ais_pre_csbk_num", t.ais_pre_csbk_num);
    u16("en_ais_register", t.en_ais_register);
    GetRepeaterValue(kNet, "ais_account", &t.ais_account, INI_TYPE_UINT32);
    GetRepeaterValue(kNet, "ais_server_address", &t.ais_server_address, INI_TYPE_IPV4);
    u16("ais_server_port", t.ais_server_port);
    u16("ais_reregister_period", t.ais_reregister_period);
    GetRepeaterValue(kNet, "ais_analog_dstid", &t.ais_analog_dstid, INI_TYPE_UINT32);
    ReadField(kNet, "ais_password", t.ais_password);
    GetRepeaterValue(kNet, "ais_pt_spt", &t.ais_pt_spt, INI_TYPE_UINT8);
    u16("ais_pcm_vol", t.ais_pcm_vol);
    // True means that a document is loaded, not that the keys were found. Fields whose key is
    // missing keep the caller's values, unlike the first fields in GetNetSettings, which are
    // reset.
    return true;
}

bool RepeaterData::SetNetTiming(const REPEATER_NET_TIMING_DATA& t)
{
    if (!g_pRepeaterIni)
        return false;
    bool ok = true;
    auto num = [&ok](const char* key, const void* value, int type) {
        ok = SetRepeaterValue(kNet, key, value, type) && ok;
    };
    // Here the pointers are untyped again, so each type code has to be checked by hand against the
    // width of its field: three of these are 32-bit, ais_pt_spt is 8-bit and the other numbers are
    // 16-bit.
    num("monitor_port", &t.monitor_port, INI_TYPE_UINT16);
    num("rcv_port_bg", &t.rcv_port_bg, INI_TYPE_UINT16);
    num("treq", &t.treq, INI_TYPE_UINT16);
    num("nreq", &t.nreq, INI_TYPE_UINT16);
    num("theartbeat", &t.theartbeat, INI_TYPE_UINT16);
    num("tptt_req", &t.tptt_req, INI_TYPE_UINT16);
    num("nptt_req", &t.nptt_req, INI_TYPE_UINT16);
    num("tptt_end", &t.tptt_end, INI_TYPE_UINT16);
    num("nptt_end", &t.nptt_end, INI_TYPE_UINT16);
    num("ais_msreg_expires", &t.ais_msreg_expires, INI_TYPE_UINT16);
    num("ais_sms_format", &t.ais_sms_format, INI_TYPE_UINT16);
    num("ais_tot_time", &t.ais_tot_time, INI_TYPE_UINT16);
    num("ais_pre_csbk_num", &t.ais_pre_csbk_num, INI_TYPE_UINT16);
    num("en_ais_register", &t.en_ais_register, INI_TYPE_UINT16);
    num("ais_account", &t.ais_account, INI_TYPE_UINT32);
    num("ais_server_address", &t.ais_server_address, INI_TYPE_IPV4);
    num("ais_server_port", &t.ais_server_port, INI_TYPE_UINT16);
    num("ais_reregister_period", &t.ais_reregister_period, INI_TYPE_UINT16);
    num("ais_analog_dstid", &t.ais_analog_dstid, INI_TYPE_UINT32);
    ok = WriteField(kNet, "ais_password", t.ais_password) && ok;
    num("ais_pt_spt", &t.ais_pt_spt, INI_TYPE_UINT8);
    num("ais_pcm_vol", &t.ais_pcm_vol, INI_TYPE_UINT16);
    return ok;
}

// ---------------------------------------------------------------------------
// SECTION_FAN, SECTION_DIALPLAN, SECTION_ACCY

bool RepeaterData::GetFanSettings(std::int32_t* fanTemp, std::int32_t* fanTempStop, std::int32_t* powAmp,
                                  std::int32_t* swr, std::int32_t* fanMode) const
{
    // As with the hang times, a null pointer leaves its key out of both the reading and the
    // result.
    return ReadInt32Set(kFan, {{"fantemp", fanTemp},
                               {"fantempstop", fanTempStop},
                               {"powamp", powAmp},
                               {"swr", swr},
                               {"fanmode", fanMode}});
}

bool RepeaterData::SetFanSettings(const REPEATER_FAN_DATA& fan)
{
    if (!g_pRepeaterIni)
        return false;
    bool ok = SetRepeaterValue(kFan, "fantemp", &fan.fantemp, INI_TYPE_INT);
    ok = SetRepeaterValue(kFan, "fantempstop", &fan.fantempstop, INI_TYPE_INT) && ok;
    ok = SetRepeaterValue(kFan, "powamp", &fan.powamp, INI_TYPE_INT) && ok;
    ok = SetRepeaterValue(kFan, "swr", &fan.swr, INI_TYPE_INT) && ok;
    ok = SetRepeaterValue(kFan, "fanmode", &fan.fanmode, INI_TYPE_INT) && ok;
    return ok;
}

namespace {

// One row ties a key to its field through a pointer to member, and reading and writing both walk
// the same table. A new 32-bit field needs one row and no change in GetDialPlan or SetDialPlan.
// The type is part of the row because the two gateway addresses are stored as dotted text.
struct DialPlanKey
{
    const char* key;
    std::uint32_t REPEATER_DIALPLAN_DATA::*field;
    int type;
};

constexpr DialPlanKey kDialPlanKeys[] = {
    {"dial_type", &REPEATER_DIALPLAN_DATA::dial_type, INI_TYPE_UINT32},
    {"dial_prefix", &REPEATER_DIALPLAN_DATA::dial_prefix, INI_TYPE_UINT32},
    {"sip_num_min", &REPEATER_DIALPLAN_DATA::sip_num_min, INI_TYPE_UINT32},
    {"sip_num_max", &REPEATER_DIALPLAN_DATA::sip_num_max, INI_TYPE_UINT32},
    {"ts0_sip_enable", &REPEATER_DIALPLAN_DATA::ts0_sip_enable, INI_TYPE_UINT32},
    {"ts0_gateway_addr", &REPEATER_DIALPLAN_DATA::ts0_gateway_addr, INI_TYPE_IPV4},
    {"ts0_gateway_port", &REPEATER_DIALPLAN_DATA::ts0_gateway_port, INI_TYPE_UINT32},
    {"ts0_default_lineid", &REPEATER_DIALPLAN_DATA::ts0_default_lineid, INI_TYPE_UINT32},
    {"ts1_sip_enable", &REPEATER_DIALPLAN_DATA::ts1_sip_enable, INI_TYPE_UINT32},
    {"ts1_gateway_addr", &REPEATER_DIALPLAN_DATA::ts1_gateway_addr, INI_TYPE_IPV4},
    {"ts1_gateway_port", &REPEATER_DIALPLAN_DATA::ts1_gateway_port, INI_TYPE_UINT32},
    {"ts1_default_lineid", &REPEATER_DIALPLAN_DATA::ts1_default_lineid, INI_TYPE_UINT32},
};

// Covers the 32-bit fields only. The two gains are 8-bit, which this pointer to member cannot
// express, so the two accessory functions handle them on their own.
struct AccyKey
{
    const char* key;
    std::uint32_t REPEATER_ACCY_DATA::*field;
};

constexpr AccyKey kAccyKeys[] = {
    {"accy_mode", &REPEATER_ACCY_DATA::accy_mode},
    {"ts0_audio_src", &REPEATER_ACCY_DATA::ts0_audio_src},
    {"ts0_audio2accy", &REPEATER_ACCY_DATA::ts0_audio2accy},
    {"ts1_audio_src", &REPEATER_ACCY_DATA::ts1_audio_src},
    {"ts1_audio2accy", &REPEATER_ACCY_DATA::ts1_audio2accy},
    {"accy_src_dmrid", &REPEATER_ACCY_DATA::accy_src_dmrid},
    {"accy_dst_dmrid", &REPEATER_ACCY_DATA::accy_dst_dmrid},
};

} // namespace

bool RepeaterData::GetDialPlan(REPEATER_DIALPLAN_DATA& plan) const
{
    if (!g_pRepeaterIni)
        return false;
    bool all = true;
    // The read stands before "&& all", so every field is tried even after one key was missing.
    for (const DialPlanKey& k : kDialPlanKeys)
        all = GetRepeaterValue(kDialPlan, k.key, &(plan.*k.field), k.type) && all;
    return all;
}

void RepeaterData::SetDialPlan(const REPEATER_DIALPLAN_DATA& plan)
{
    // Needs no test for a document, since SetRepeaterValue makes it for each key.
    for (const DialPlanKey& k : kDialPlanKeys)
        SetRepeaterValue(kDialPlan, k.key, &(plan.*k.field), k.type);
}

bool RepeaterData::GetAccessorySettings(REPEATER_ACCY_DATA& accy) const
{
    if (!g_pRepeaterIni)
        return false;
    bool all = true;
    for (const AccyKey& k : kAccyKeys)
        all = GetRepeaterValue(kAccy, k.key, &(accy.*k.field), INI_TYPE_UINT32) && all;
    // Read under the 8-bit code to match the one-byte fields; a wider code would write past them.
    all = GetRepeaterValue(kAccy, "accy_micgain", &accy.accy_micgain, INI_TYPE_UINT8) && all;
    all = GetRepeaterValue(kAccy, "accy_speakergain", &accy.accy_speakergain, INI_TYPE_UINT8) && all;
    return all;
}

void RepeaterData::SetAccessorySettings(const REPEATER_ACCY_DATA& accy)
{
    for (const AccyKey& k : kAccyKeys)
        SetRepeaterValue(kAccy, k.key, &(accy.*k.field), INI_TYPE_UINT32);
    SetRepeaterValue(kAccy, "accy_micgain", &accy.accy_micgain, INI_TYPE_UINT8);
    SetRepeaterValue(kAccy, "accy_speakergain", &accy.accy_speakergain, INI_TYPE_UINT8);
}

// ---------------------------------------------------------------------------
// RX CSS tone groups

std::string RepeaterData::GetRxCssGroupSection(std::uint8_t group)
{
    // The group counts from 0 and the section from 1: group 0 gives 1 and group 14 gives 15. Group
    // 15 and everything above it share the last section, 16.
    const int number = group <= 14 ? group + 1 : 16;
    return std::string(repeater_words::kRxCssGroupSection.Narrow()) + std::to_string(number);
}

bool RepeaterData::GetRxCssGroupEnable(std::string_view section, std::uint32_t& enable) const
{
    return GetRepeaterValue(section, "RxCSSGroupEnable", &enable, INI_TYPE_UINT32);
}

namespace {

std::string ToneKey(int tone, const char* what)
{
    // Tones count from 0 in the code and from 1 in the keys, so tone 0 with "Type" gives
    // "RxCSS1Type".
    return "RxCSS" + std::to_string(tone + 1) + what;
}

// The value key of a tone by its type; null for a tone without a value.
const char* ToneValueKind(std::uint32_t type)
{
    // Type 1 has a frequency and every type from 2 up a code. Type 0 has neither, and the null
    // tells callers to leave out the value key.
    if (type == 1)
        return "Freq";
    if (type >= 2)
        return "Code";
    return nullptr;
}

} // namespace

bool RepeaterData::GetRxCssGroup(std::string_view section, REPEATER_CSS_GROUP_DATA& group) const
{
    // Reset before the first test, so a false answer for a missing enable key still leaves a
    // clean, empty group and no values from an earlier call.
    group = REPEATER_CSS_GROUP_DATA{};
    if (!GetRxCssGroupEnable(section, group.enable))
        return false;
    bool all = true;
    for (int tone = 0; tone < 8; ++tone) {
        // The type must be read before the value, because it decides which key holds the value. A
        // tone whose type needs no value does not make the result false for lacking one.
        all = GetRepeaterValue(section, ToneKey(tone, "Type"), &group.type[tone], INI_TYPE_UINT32) && all;
        if (const char* kind = ToneValueKind(group.type[tone]))
            all = GetRepeaterValue(section, ToneKey(tone, kind), &group.value[tone], INI_TYPE_UINT32) && all;
    }
    return all;
}

void RepeaterData::SetRxCssGroup(std::string_view section, const REPEATER_CSS_GROUP_DATA& group)
{
    SetRepeaterValue(section, "RxCSSGroupEnable", &group.enable, INI_TYPE_UINT32);
    // All types are written before the first value. The value key of a former type is not removed:
    // a tone changed from frequency to code leaves its "Freq" key behind, which GetRxCssGroup does
    // not read, since it follows the new type.
    for (int tone = 0; tone < 8; ++tone)
        SetRepeaterValue(section, ToneKey(tone, "Type"), &group.type[tone], INI_TYPE_UINT32);
    for (int tone = 0; tone < 8; ++tone)
        if (const char* kind = ToneValueKind(group.type[tone]))
            SetRepeaterValue(section, ToneKey(tone, kind), &group.value[tone], INI_TYPE_UINT32);
}

void RepeaterData::AddRxCssGroupDefaults(std::string_view section, const REPEATER_CSS_GROUP_DATA& group)
{
    // AddDefaultNumber does not test the document itself, so the test has to be made here.
    if (!g_pRepeaterIni)
        return;
    // Follows the same order of keys as SetRxCssGroup, but leaves values alone that the section
    // already has.
    AddDefaultNumber(section, "RxCSSGroupEnable", INI_TYPE_UINT32, group.enable);
    for (int tone = 0; tone < 8; ++tone)
        AddDefaultNumber(section, ToneKey(tone, "Type"), INI_TYPE_UINT32, group.type[tone]);
    for (int tone = 0; tone < 8; ++tone)
        if (const char* kind = ToneValueKind(group.type[tone]))
            AddDefaultNumber(section, ToneKey(tone, kind), INI_TYPE_UINT32, group.value[tone]);
}

namespace {

std::u16string LangText(const char* key)
{
    char16_t buffer[128] = {};
    GetLangTextByKey(key, buffer, std::size(buffer));
    return buffer;
}

} // namespace

std::u16string RepeaterData::GetCssTypeText(int type)
{
    // The types 1 to 3 have texts of their own; any other number, negative ones included, gets the
    // text of type 0.
    if (type >= 1 && type <= 3)
        return LangText(kRepeaterCssTypeKeys[static_cast<std::size_t>(type)]);
    return LangText(kRepeaterCssTypeKeys[0]);
}

int RepeaterData::GetCssTypeFromText(std::u16string_view text)
{
    // Compares with the texts of the language in use, so a text taken before a change of language
    // may no longer be found. Whatever is not the text of type 1, 2 or 3 answers 0.
    for (int type = 1; type <= 3; ++type)
        if (text == LangText(kRepeaterCssTypeKeys[static_cast<std::size_t>(type)]))
            return type;
    return 0;
}

// ---------------------------------------------------------------------------
// Encryption keys

void RepeaterData::LoadEncryptKeys()
{
    REPEATER_KEY_TABLE_DATA* area = KeyArea();
    if (!g_pRepeaterIni || !area)
        return;
    // The table is reset first so that nothing of an earlier document remains in it. This also
    // creates the default key 1, which is wiped again below if the document has keys of its own.
    SetDefaultRepeaterKeys(*area);
    GetRepeaterValue(kEncrypt, "count", &area->m_RepeaterKeyCount, INI_TYPE_UINT8);
    GetRepeaterValue(kEncrypt, "EncryptKeyLen", &area->m_RepeaterKeyLenCode, INI_TYPE_UINT8);

    // A document that holds keys holds all of them: the default key 1 stays
    // only when the document has none (otherwise a deleted key 1 would come
    // back with a new value).
    bool anyKey = false;
    // Stops at the first key section found; one is enough to know that the document holds keys.
    for (int i = 0; i < kKeySlots && !anyKey; ++i)
        anyKey = HasSection(Wide(EncryptSection(i)));
    if (anyKey)
        std::memset(static_cast<void*>(area->keys), 0xFF, sizeof area->keys);

    // Section i goes to slot i. For a section that does not exist the slot stays free after the
    // wipe above, since its reads find nothing.
    for (int i = 0; i < kKeySlots; ++i) {
        const std::string section = EncryptSection(i);
        REPEATER_KEY_DATA& entry = area->keys[i];
        GetRepeaterValue(section, "id", &entry.id, INI_TYPE_UINT8);
        GetRepeaterValue(section, "len", &entry.len, INI_TYPE_UINT16);
        ReadField(section, "alias", entry.alias);
        ReadField(section, "key", entry.key);
    }

    // Turns the code into one set flag out of five: code 2 gives 0, 0, 1, 0, 0. A code above 4 has
    // no flag, and those from the reset stay, with the first one set.
    if (area->m_RepeaterKeyLenCode <= 4)
        for (int i = 0; i < 5; ++i)
            area->m_RepeaterKeyLenFlags[i] = i == area->m_RepeaterKeyLenCode ? 1 : 0;
}

void RepeaterData::StoreEncryptKeys()
{
    REPEATER_KEY_TABLE_DATA* area = KeyArea();
    if (!g_pRepeaterIni || !area)
        return;
    // The way back from the flags to the code: the first flag equal to 1 gives it, and with none
    // set it is 0. The code held in the table before is not used, so a change must be made in the
    // flags.
    area->m_RepeaterKeyLenCode = 0;
    for (int i = 0; i < 5; ++i) {
        if (area->m_RepeaterKeyLenFlags[i] == 1) {
            area->m_RepeaterKeyLenCode = static_cast<std::uint8_t>(i);
            break;
        }
    }

    // Every key section goes first, so that an entry written to another
    // entry's section is not removed again afterwards.
    for (int i = 0; i < kKeySlots; ++i)
        DeleteIniSection(g_pRepeaterIni, Wide(EncryptSection(i)));
    for (int i = 0; i < kKeySlots; ++i) {
        const REPEATER_KEY_DATA& entry = area->keys[i];
        // Free entries hold the id 255 and are passed over here, as is an id of 0.
        if (entry.id < 1 || entry.id > kKeySlots)
            continue;
        // The section follows the id and not the slot: a key with id 5 in slot 0 goes to the
        // section ending in 4 and is in slot 4 after the next load. If two entries share an id,
        // they share a section and the one in the later slot is what remains.
        const std::string section = EncryptSection(entry.id - 1);
        SetRepeaterValue(section, "id", &entry.id, INI_TYPE_UINT8);
        SetRepeaterValue(section, "len", &entry.len, INI_TYPE_UINT16);
        // The alias is cut to 16 units and the key text below to 64, measured after the end mark
        // has been taken off.
        SetRepeaterText(section, "alias", FieldText(entry.alias).substr(0, kKeyAliasChars));
        SetRepeaterText(section, "key", FieldText(entry.key).substr(0, kKeyValueChars));
    }
    // Written as the table holds it, not counted from the entries above, so whoever adds or
    // removes a key must keep the count up to date.
    SetRepeaterValue(kEncrypt, "count", &area->m_RepeaterKeyCount, INI_TYPE_UINT8);
    SetRepeaterValue(kEncrypt, "EncryptKeyLen", &area->m_RepeaterKeyLenCode, INI_TYPE_UINT8);
}
