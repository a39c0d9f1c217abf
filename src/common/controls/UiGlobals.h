#pragma once
// The interface font and screen facts shared by every page and dialog.
#include <QFont>

#include <cstdint>
#include <string>

// The interface font every page and dialog gives its controls (see
// SetFontForChildren), with its face and size in points. Start-up fills them
// with InitUiFont before any page is created.
extern QFont g_UiFont;
extern std::u16string g_UiFontName;
extern double g_UiFontSize;

// The screen's logical pixels per inch, horizontal and vertical. 96 until the
// main frame sets them from its screen (InitLogPixels).
extern std::int32_t g_LogPixelsX;
extern std::int32_t g_LogPixelsY;

// Sets g_UiFontName to GetUiFontName(), g_UiFontSize to GetUiFontSize(1) and
// makes g_UiFont with that face at the size cut to tenths of a point (8.5).
void InitUiFont();

// Sets g_LogPixelsX and g_LogPixelsY from the primary screen's logical dots
// per inch; leaves them as they are when there is no screen.
void InitLogPixels();
