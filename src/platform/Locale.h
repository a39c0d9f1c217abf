#pragma once
// Facts of the user's locale.

// First character of the decimal separator of the user's default locale (the
// one the environment names, LC_ALL / LC_NUMERIC / LANG), whatever locale the
// process has set so far. "." when the locale cannot be read.
char16_t PlatformDecimalSeparator();
