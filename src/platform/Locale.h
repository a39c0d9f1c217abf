#pragma once
// Facts of the user's locale, read from the C run-time library.

// First character of the decimal separator of the current C locale
// (the program sets the user's locale at start-up).
char16_t PlatformDecimalSeparator();
