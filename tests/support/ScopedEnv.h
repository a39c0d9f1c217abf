#pragma once
// Test helpers for the process environment and locale.
#include <cstdlib>
#include <locale.h>
#include <string>

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_HadOld = true;
            m_Old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_HadOld)
            setenv(m_Name.c_str(), m_Old.c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_Name;
    std::string m_Old;
    bool m_HadOld = false;
};

// Name of an installed locale whose decimal separator is ",", or nullptr.
inline const char* FindCommaLocaleName()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (loc != static_cast<locale_t>(0)) {
            freelocale(loc);
            return name;
        }
    }
    return nullptr;
}
