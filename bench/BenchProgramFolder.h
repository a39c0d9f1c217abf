#pragma once
// A program folder of its own for a page benchmark: a new temporary folder
// holding the shipped language file, made the program folder (g_AppDir) with
// English texts. The language file is dated back: a file changed within the
// last two seconds is read afresh on every text, which no user's file is.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "common/Globals.h"
#include "common/LangText.h"

inline std::optional<std::filesystem::path> MakeBenchProgramFolder(const char* benchName)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string(benchName) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return std::nullopt;
    }
    const fs::path dir = pattern;
    const fs::path language = dir / "language(005).sys";
    std::error_code ec;
    fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", language, ec);
    fs::last_write_time(language, fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
    g_AppDir = dir.u16string();
    g_LangOffset = kLangOffsetEnglish;
    return dir;
}
