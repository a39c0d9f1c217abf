#pragma once
// Interface texts. The program holds no interface text of its own: every
// caption, label and message is looked up at run time in language files in
// the program folder.
//
// - Numbered texts: CBase::GetLangString(id) reads key (id + g_LangOffset) of
//   section "language" in "language(005).sys".
// - Keyed texts: GetLangTextByKey and friends read section "SECTION_LANG" of
//   the chosen language's text file, an INI document; the language list
//   "./language/lang_info.ini" names one text file per language.
//
// The language is chosen once at start-up (InitLanguageOffset); texts are not
// switched while the program runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct INI_DOCUMENT_DATA;

class CLangText
{
public:
    // The text of a numbered text id in the current language; empty when the
    // file, the section or the key is missing. At most 2047 characters.
    static std::u16string GetLangString(int textId);
};

// One row of the table that maps a menu command id (or a top-level menu
// number) to a key of the language text document.
struct LANG_TEXT_ID_DATA
{
    std::int32_t id;
    char section[32];
    char key[32];
};

// Ends with a row of id 0 and an empty key.
extern const LANG_TEXT_ID_DATA g_LangTextIdTable[];

// The language list and the chosen language's text document; none (null)
// until loaded and after ReleaseLanguageDocuments.
extern INI_DOCUMENT_DATA* g_LangInfoDoc;
extern INI_DOCUMENT_DATA* g_LangTextDoc;

// Offsets of the numbered texts.
constexpr int kLangOffsetChinese = 100000;
constexpr int kLangOffsetEnglish = 200000;

// Sets g_LangOffset from section "language", key "language" of "system.ini":
// exactly "english" or "1" selects English, any other value Chinese.
void InitLanguageOffset();
// The language index that goes with g_LangOffset: 0 for Chinese, 1 otherwise.
std::uint16_t GetLanguageIndex();

// (Re)loads "./language/lang_info.ini" (relative to the current directory)
// and adds the sections LANGUAGE1 (Chinese) and LANGUAGE2 (English) and their
// keys "lang" and "file" where they are missing, in memory only.
void InitLanguageList();
// Loads the text file of language `index` (index 0 when out of range) as
// g_LangTextDoc. False when the list file does not exist, the list is empty,
// the language's file does not exist (the old text document then stays) or
// the new document has no sections.
bool LoadLanguageTexts(std::uint16_t index);
// Number of languages in the list; 0 when none is loaded.
int GetLanguageCount();
// Copies the display name ("lang") of language `index` into buffer. Answers 0
// when no list is loaded, buffer is null, or index is not below the count;
// 65535 when the language has no name (buffer untouched); else the length.
int GetLanguageName(std::uint16_t index, char16_t* buffer, std::size_t capacity);

// Copies the text of key in SECTION_LANG into buffer (ending in a 0 unit, cut
// to capacity - 1 units). True when the key exists, even with an empty text;
// false (buffer untouched) when no text document is loaded, buffer is null or
// the key is missing. Keys are compared exactly (case-sensitive).
bool GetLangTextByKey(const char* key, char16_t* buffer, std::size_t capacity);
// The text of key in one shared buffer of 1024 units, empty when missing. The
// next call overwrites it; for the user-interface thread only.
const char16_t* GetLangTextByKeyStatic(const char* key);
// The text of the key that the id table gives for id. True only when the id
// has a row and its text exists and is not empty; the buffer is untouched
// when the id has no row or the key is missing.
bool GetLangTextById(int id, char16_t* buffer, std::size_t capacity);

// text with %1 .. %9 replaced by args in one pass: what an argument holds
// (a user's "%2") is never replaced again. A mark without its argument stays.
std::u16string PlacedText(std::u16string_view text, const std::vector<std::u16string>& args);

// Releases g_LangInfoDoc and g_LangTextDoc and sets both to none (main window
// close).
void ReleaseLanguageDocuments();
