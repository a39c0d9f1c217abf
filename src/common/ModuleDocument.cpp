#include "common/ModuleDocument.h"

#include "common/Globals.h"
#include "common/IniDocument.h"

namespace {

// The main frame's module document; null when none is loaded.
INI_DOCUMENT_DATA* s_ModuleDoc = nullptr;

// Longest key a document holds.
constexpr std::size_t kMaxNameChars = 31;

} // namespace

void LoadModuleDocument()
{
    if (s_ModuleDoc)
        return;
    s_ModuleDoc = LoadIniFile(AppFilePath(u"module.ini"));
}

void ReleaseModuleDocument()
{
    if (!s_ModuleDoc)
        return;
    FreeIniDocument(s_ModuleDoc);
    delete s_ModuleDoc;
    s_ModuleDoc = nullptr;
}

bool IsModuleDocumentLoaded()
{
    return s_ModuleDoc != nullptr;
}

int GetModuleValue(std::u16string_view key)
{
    // A key longer than any key the document can hold is missing; it is not
    // cut down to a shorter key that might exist.
    if (!s_ModuleDoc || key.empty() || key.size() > kMaxNameChars)
        return 0;
    std::int32_t value = 0;
    if (GetIniValue(s_ModuleDoc, u"MODULE", key, &value, INI_TYPE_INT) < 0)
        return 0;
    return value;
}
