#include "platform/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

char16_t ReadDecimalSeparator()
{
    // Asked of the user's locale directly, so the answer does not depend on
    // whether start-up has called setlocale yet.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return u'.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    // Every separator in use is a single ASCII character ("." or ","); a
    // longer one keeps its first byte.
    char16_t sep = (radix != nullptr && radix[0] != '\0')
                       ? static_cast<char16_t>(static_cast<unsigned char>(radix[0]))
                       : u'.';
    freelocale(user);
    return sep;
}

// The environment that names the user's numeric locale; an unset variable
// is told apart from an empty one.
using LocaleEnvironment = std::array<std::optional<std::string>, 4>;

LocaleEnvironment CurrentLocaleEnvironment()
{
    LocaleEnvironment env;
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
    for (std::size_t i = 0; i < env.size(); ++i)
        if (const char* value = std::getenv(names[i]))
            env[i] = value;
    return env;
}

} // namespace

char16_t PlatformDecimalSeparator()
{
    // Reading a locale is costly (a grid of a thousand frequencies asks for
    // every cell): the answer is kept while the environment naming the
    // locale stays the same.
    thread_local std::optional<LocaleEnvironment> readFor;
    thread_local char16_t separator = u'.';
    LocaleEnvironment env = CurrentLocaleEnvironment();
    if (!readFor || *readFor != env) {
        separator = ReadDecimalSeparator();
        readFor = std::move(env);
    }
    return separator;
}
