/*
 * Supplies interface texts from two independent sources. GetLangString reads numbered texts from a
 * profile file, shifting the id by g_LangOffset, which InitLanguageOffset sets from the settings.
 * Texts by key or by id come from g_LangTextDoc, which LoadLanguageTexts loads from the file named
 * in the language list, g_LangInfoDoc. InitLanguageList adds built-in entries to that list and so
 * belongs first; LoadLanguageTexts otherwise loads the list without them. Both documents are
 * globals used without locking and held until ReleaseLanguageDocuments.
 */
#include "common/LangText.h"

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/PageCommandIds.h"
#include "common/ProfileFile.h"
#include "common/Settings.h"
#include "common/TextCodec.h"

#include <cstring>
#include <string_view>

INI_DOCUMENT_DATA* g_LangInfoDoc = nullptr;
INI_DOCUMENT_DATA* g_LangTextDoc = nullptr;

// GetLangTextById scans this from the top and takes the first row with the id, so a second row for
// the same id would never be reached. Several ids may share a key, as 3 and ID_PAGE_RPT_COMMON
// share "genset". The row with id 0 and an empty key ends the scan and must stay last.
const LANG_TEXT_ID_DATA g_LangTextIdTable[] = {
    {33735, "SECTION_LANG", "usenet"},
    {1, "SECTION_LANG", "useusb"},
    {2, "SECTION_LANG", "root"},
    {3, "SECTION_LANG", "genset"},
    {4, "SECTION_LANG", "netset"},
    {5, "SECTION_LANG", "opset"},
    {6, "SECTION_LANG", "analogset"},
    {7, "SECTION_LANG", "2toneset"},
    {8, "SECTION_LANG", "5toneset"},
    {9, "SECTION_LANG", "ctcss"},
    {10, "SECTION_LANG", "chnset"},
    {11, "SECTION_LANG", "mdc1200"},
    {12, "SECTION_LANG", "file"},
    {13, "SECTION_LANG", "model"},
    {14, "SECTION_LANG", "edit"},
    {15, "SECTION_LANG", "program"},
    {16, "SECTION_LANG", "setting"},
    {17, "SECTION_LANG", "window"},
    {18, "SECTION_LANG", "help"},
    {22, "SECTION_LANG", "view"},
    {57600, "SECTION_LANG", "file_new"},
    {57601, "SECTION_LANG", "file_open"},
    {57603, "SECTION_LANG", "file_save"},
    {57604, "SECTION_LANG", "file_saveas"},
    {32814, "SECTION_LANG", "print_view"},
    {57607, "SECTION_LANG", "print"},
    {32975, "SECTION_LANG", "import"},
    {32976, "SECTION_LANG", "export"},
    {19, "SECTION_LANG", "clone"},
    {32977, "SECTION_LANG", "copy"},
    {32978, "SECTION_LANG", "paste"},
    {57665, "SECTION_LANG", "app_exit"},
    {32889, "SECTION_LANG", "radio_model"},
    {ID_PAGE_RPT_COMMON, "SECTION_LANG", "genset"},
    {ID_PAGE_RPT_NETWORK, "SECTION_LANG", "netset"},
    {ID_PAGE_RPT_CHANNELS, "SECTION_LANG", "chnset"},
    {ID_PAGE_RPT_FAN, "SECTION_LANG", "fanctrl"},
    {ID_PAGE_RPT_DIAL_PLAN, "SECTION_LANG", "dial_plan"},
    {ID_PAGE_RPT_ACCESSORY, "SECTION_LANG", "accy_set"},
    {ID_PAGE_RPT_TONE_GROUPS, "SECTION_LANG", "ctcsscdcssgroup."},
    {32775, "SECTION_LANG", "readdata"},
    {32776, "SECTION_LANG", "writedata"},
    {ID_PAGE_TEST_FREQUENCY, "SECTION_LANG", "test_frequency"},
    {32895, "SECTION_LANG", "program_load"},
    {32777, "SECTION_LANG", "test_mode"},
    {1420, "SECTION_LANG", "tune_data"},
    {32772, "SECTION_LANG", "english_version"},
    {32773, "SECTION_LANG", "chinese_version"},
    {32828, "SECTION_LANG", "list_window"},
    {57650, "SECTION_LANG", "cascade"},
    {57651, "SECTION_LANG", "horizontal"},
    {57649, "SECTION_LANG", "arrange"},
    {32778, "SECTION_LANG", "close_all_window"},
    {32781, "SECTION_LANG", "help_contents"},
    {57664, "SECTION_LANG", "app_about"},
    {20, "SECTION_LANG", "option"},
    {21, "SECTION_LANG", "language"},
    {23, "SECTION_LANG", "toolbar"},
    {24, "SECTION_LANG", "statusbar"},
    {0, "", ""},
};

namespace {

constexpr std::u16string_view kNumberedTextFile = u"language(005).sys";
constexpr std::u16string_view kNumberedTextSection = u"language";
constexpr std::size_t kNumberedTextBufferUnits = 2048;
// A page looks up hundreds of numbered texts as it opens: the file is
// looked at for a change at most this often (a file changed in the last two
// seconds is read afresh every time all the same).
constexpr int kNumberedTextRecheckMs = 200;

constexpr std::u16string_view kLanguageListFile = u"./language/lang_info.ini";
// Longest name a document holds (the name fields hold 31 units and the end mark).
constexpr std::size_t kMaxNameChars = 31;
// Longest text file path a language entry holds.
constexpr int kLanguageFileUnits = 64;

struct DefaultLanguage
{
    std::u16string_view section;
    std::u16string_view name;
    std::u16string_view file;
};

// The order matters: in a list built from these entries alone, position 0 is Chinese and 1 is
// English, the same numbers GetLanguageIndex returns.
constexpr DefaultLanguage kDefaultLanguages[] = {
    {u"LANGUAGE1", u"\u4E2D\u6587", u"./language/lang_ch.txt"},
    {u"LANGUAGE2", u"English", u"./language/lang_en.txt"},
};

// A relative path of the language files is taken from the program folder
// (the working directory at start-up), so a later change of the working
// directory cannot redirect it. Backslashes are folder separators.
std::u16string ProgramPath(std::u16string_view path)
{
    std::u16string normal(path);
    for (char16_t& c : normal) {
        if (c == u'\\')
            c = u'/';
    }
    if (!normal.empty() && normal.front() == u'/')
        return normal;
    return AppFilePath(normal);
}

// Takes the pointer by reference so that the global itself becomes null; a repeated release then
// does nothing, and lookups see that no document is loaded.
void ReleaseDocument(INI_DOCUMENT_DATA*& doc)
{
    if (!doc)
        return;
    FreeIniDocument(doc);
    delete doc;
    doc = nullptr;
}

} // namespace

std::u16string CLangText::GetLangString(int textId)
{
    // The sum is formed wide so that no id can overflow it.
    const long long keyNumber = static_cast<long long>(textId) + g_LangOffset;
    return ReadProfileStringChecked(AppFilePath(kNumberedTextFile), kNumberedTextSection,
                                    AsciiToWide(std::to_string(keyNumber)), u"",
                                    kNumberedTextBufferUnits, kNumberedTextRecheckMs);
}

void InitLanguageOffset()
{
    const std::u16string value = CSettings::ReadIniString(u"language", u"language");
    // The comparison is exact, so any other value, "English" with a capital included, selects
    // Chinese.
    g_LangOffset = (value == u"english" || value == u"1") ? kLangOffsetEnglish : kLangOffsetChinese;
}

std::uint16_t GetLanguageIndex()
{
    return g_LangOffset == kLangOffsetChinese ? 0 : 1;
}

void InitLanguageList()
{
    ReleaseDocument(g_LangInfoDoc);
    // A list file that cannot be opened still gives an empty document, which the loop below fills
    // with the built-in languages. Null means only that memory ran out.
    g_LangInfoDoc = LoadIniFile(ProgramPath(kLanguageListFile));
    if (!g_LangInfoDoc)
        return;
    // Each key is tested separately, so an entry that has a name but no file gains just the file,
    // and values from the list file are kept. The additions stay in memory; nothing here saves
    // them. The strings are copied because a text value must be zero-terminated, which a view does
    // not promise.
    for (const DefaultLanguage& language : kDefaultLanguages) {
        const std::u16string name(language.name);
        const std::u16string file(language.file);
        AddIniValueIfAbsent(g_LangInfoDoc, language.section, u"lang", name.c_str(), INI_TYPE_TEXT);
        AddIniValueIfAbsent(g_LangInfoDoc, language.section, u"file", file.c_str(), INI_TYPE_TEXT);
    }
}

bool LoadLanguageTexts(std::uint16_t index)
{
    const std::u16string listPath = ProgramPath(kLanguageListFile);
    // The list file must exist on disk even when the list in memory already holds the built-in
    // languages.
    if (!PathExists(listPath))
        return false;
    if (!g_LangInfoDoc) {
        g_LangInfoDoc = LoadIniFile(listPath);
        if (!g_LangInfoDoc)
            return false;
    }
    const int count = CountIniSections(g_LangInfoDoc);
    if (count <= 0)
        return false;
    // An index beyond the list falls back to the first language: with two sections, index 5 reads
    // section 0.
    const int chosen = index < count ? index : 0;

    // Zeroed beforehand so that an entry without a file key is seen as empty below. A path longer
    // than 63 characters is cut.
    char16_t file[kLanguageFileUnits] = {};
    GetIniValueByIndex(g_LangInfoDoc, chosen, u"file", file, INI_TYPE_TEXT, kLanguageFileUnits);
    if (file[0] == 0)
        return false;
    const std::u16string textPath = ProgramPath(file);
    if (!PathExists(textPath))
        return false;

    // The current texts are dropped only once the new file is known to exist, so every earlier
    // return leaves them usable. From here on they are gone, even if the new file turns out to
    // hold no sections and the result is false.
    ReleaseDocument(g_LangTextDoc);
    g_LangTextDoc = LoadIniFile(textPath);
    return CountIniSections(g_LangTextDoc) > 0;
}

int GetLanguageCount()
{
    return CountIniSections(g_LangInfoDoc);
}

// Returns the number of characters copied, 0 for an unusable argument or position, or 65535 when
// the section has no lang key, as reads by index report a missing value.
int GetLanguageName(std::uint16_t index, char16_t* buffer, std::size_t capacity)
{
    if (!g_LangInfoDoc || !buffer || capacity == 0)
        return 0;
    const int count = CountIniSections(g_LangInfoDoc);
    if (count <= 0 || index >= count)
        return 0;
    // Clamped because the typed read takes an int, and a larger capacity could turn negative in
    // the conversion.
    const int units = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(capacity);
    return GetIniValueByIndex(g_LangInfoDoc, index, u"lang", buffer, INI_TYPE_TEXT, units);
}

namespace {

// Reads one text of the language text document into buffer; the result of
// the typed read (-1 when the section or the key is missing).
int ReadLangText(const char* section, const char* key, char16_t* buffer, std::size_t capacity)
{
    if (!g_LangTextDoc || !buffer || capacity == 0 || !section || !key)
        return -1;
    const std::size_t keyLength = std::strlen(key);
    // A name longer than any name a document holds cannot be found; it must
    // not be cut down to one that can.
    if (keyLength == 0 || keyLength > kMaxNameChars || std::strlen(section) > kMaxNameChars)
        return -1;
    const int units = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(capacity);
    return GetIniValue(g_LangTextDoc, AsciiToWide(section), AsciiToWide(std::string_view(key, keyLength)),
                       buffer, INI_TYPE_TEXT, units);
}

} // namespace

bool GetLangTextByKey(const char* key, char16_t* buffer, std::size_t capacity)
{
    // A key with an empty text counts as found here, since its length 0 passes; GetLangTextById
    // requires more than 0 and reports such a text as not found.
    return ReadLangText("SECTION_LANG", key, buffer, capacity) >= 0;
}

const char16_t* GetLangTextByKeyStatic(const char* key)
{
    // One buffer serves all callers and threads, so the returned text lasts only until the next
    // call and must be copied to be kept. Clearing it first makes a missing key give an empty text
    // instead of the previous one.
    static char16_t buffer[1024];
    std::memset(buffer, 0, sizeof buffer);
    GetLangTextByKey(key, buffer, std::size(buffer));
    return buffer;
}

// Replaces %1 to %9 with the matching argument in a single pass, so a marker inside an inserted
// argument is not expanded. With the arguments "8" and "3", "%2 of %1%" becomes "3 of 8%": the
// final percent sign has no digit after it and is copied. A marker without an argument also stays
// as written, and "%10" is read as %1 followed by "0".
std::u16string PlacedText(std::u16string_view text, const std::vector<std::u16string>& args)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - u'1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool GetLangTextById(int id, char16_t* buffer, std::size_t capacity)
{
    if (!g_LangTextDoc)
        return false;
    // Both fields must be empty to stop, so id 0 matches no row and gives false.
    for (const LANG_TEXT_ID_DATA* row = g_LangTextIdTable; row->id != 0 || row->key[0] != 0; ++row) {
        if (row->id == id)
            return ReadLangText(row->section, row->key, buffer, capacity) > 0;
    }
    return false;
}

void ReleaseLanguageDocuments()
{
    ReleaseDocument(g_LangInfoDoc);
    ReleaseDocument(g_LangTextDoc);
}
