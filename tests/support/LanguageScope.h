#pragma once
// A program folder holding only the shipped language file, made the
// program folder (g_AppDir) with English texts for the object's life.
#include "common/Globals.h"
#include "common/LangText.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

class LanguageScope
{
public:
    explicit LanguageScope(const char* name = "langdir")
        : m_dir(name)
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_dir / "language(005).sys");
        g_AppDir = m_dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
    }
    ~LanguageScope()
    {
        g_AppDir = m_appDir;
        g_LangOffset = m_offset;
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

    const TempDir& Dir() const { return m_dir; }

private:
    std::u16string m_appDir = g_AppDir;
    int m_offset = g_LangOffset;
    TempDir m_dir;
};
