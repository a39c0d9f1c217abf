#include "common/LangText.h"

#include "common/Globals.h"

INI_DOCUMENT_DATA* g_LangInfoDoc = nullptr;
INI_DOCUMENT_DATA* g_LangTextDoc = nullptr;

const LANG_TEXT_ID_DATA g_LangTextIdTable[] = {
    {0, "", ""},
};

std::u16string CLangText::GetLangString(int) { return {}; }
void InitLanguageOffset() {}
std::uint16_t GetLanguageIndex() { return g_LangOffset == kLangOffsetChinese ? 0 : 1; }
void InitLanguageList() {}
bool LoadLanguageTexts(std::uint16_t) { return false; }
int GetLanguageCount() { return 0; }
int GetLanguageName(std::uint16_t, char16_t*, std::size_t) { return 0; }
bool GetLangTextByKey(const char*, char16_t*, std::size_t) { return false; }
const char16_t* GetLangTextByKeyStatic(const char*)
{
    static char16_t buffer[1024];
    buffer[0] = 0;
    return buffer;
}
bool GetLangTextById(int, char16_t*, std::size_t) { return false; }
void ReleaseLanguageDocuments() {}
