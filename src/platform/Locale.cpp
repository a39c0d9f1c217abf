#include "platform/Locale.h"

#include <langinfo.h>
#include <locale.h>

char16_t PlatformDecimalSeparator()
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
