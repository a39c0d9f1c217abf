#pragma once
// A program folder made for one test or benchmark: a fresh temporary folder
// holding a copy of the shipped data files (resources/), made the current
// directory (start-up takes the program folder from it) for the object's
// life. The earlier current directory is restored, the folder removed.
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <system_error>

class ProgramFolder
{
public:
    // resources: the folder whose contents are copied (RADIO_RESOURCES_DIR).
    // A "system.ini" is left out unless keepSystemIni, so start-up sees a
    // program folder without settings.
    explicit ProgramFolder(const std::string& resources, bool keepSystemIni = false)
        : m_Saved(std::filesystem::current_path())
    {
        namespace fs = std::filesystem;
        fs::copy(resources, m_Dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (!keepSystemIni) {
            std::error_code ec;
            fs::remove(m_Dir / "system.ini", ec);
        }
        fs::current_path(m_Dir.Path());
    }
    ~ProgramFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_Saved, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Dir.Path(); }
    std::u16string Wide() const { return m_Dir.Wide(); }

private:
    std::filesystem::path m_Saved;
    TempDir m_Dir{"progdir"};
};
