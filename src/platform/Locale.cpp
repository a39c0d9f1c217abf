#include "platform/Locale.h"

#include <clocale>

char16_t PlatformDecimalSeparator()
{
    const lconv* lc = std::localeconv();
    if (lc == nullptr || lc->decimal_point == nullptr || lc->decimal_point[0] == '\0')
        return u'.';
    // A multi-byte separator keeps only its first byte; every separator in
    // use is ASCII ("." or ",").
    return static_cast<char16_t>(static_cast<unsigned char>(lc->decimal_point[0]));
}
