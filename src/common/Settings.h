#pragma once
// CSettings: the program's settings file "system.ini" in the program folder,
// the marker-file test, and the radio selection kept there between runs.
//
// Every operation is static and keeps no copy of the file: each call reads or
// rewrites "system.ini" through the profile-file layer (common/ProfileFile.h).
#include <string>
#include <string_view>

class CSettings
{
public:
    // Longest value a read returns; longer values are cut.
    static constexpr std::size_t kMaxIniValueChars = 511;

    // The value of key in section; empty when the file, section or key is
    // missing; at most kMaxIniValueChars units.
    static std::u16string ReadIniString(std::u16string_view section, std::u16string_view key);
    // ReadIniString read as a signed decimal integer: leading blanks, an
    // optional sign, the digits up to the first other character; 0 when there
    // are none. Values beyond the int range are clamped.
    static int ReadIniInt(std::u16string_view section, std::u16string_view key);
    // ReadIniString read as a decimal number written with "." (the file holds
    // canonical text whatever the process locale); 0.0 when there is none.
    static double ReadIniDouble(std::u16string_view section, std::u16string_view key);
    // Writes value; creates the file, section or key as needed and keeps every
    // other line. False when the file could not be written (the old file stays).
    static bool WriteIniString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value);
    // WriteIniString of value formatted "%d".
    static bool WriteIniInt(std::u16string_view section, std::u16string_view key, int value);

    // Existence test for every file of the program. For a name ending in
    // ".txt" (a marker file) a non-zero entry of the file's lower-case title in
    // section MODULE of the loaded module document switches the marker on
    // without the file, and the file's name is matched without regard to case.
    // Otherwise true when the file can be opened for reading.
    static bool FileExists(std::u16string_view path);

    // Start-up: reads the six radio keys into the radio selection globals
    // (g_nRadioKind outside 0..2 becomes 0; the signal region is the low four
    // bits of the model code).
    static void ReadRadioSelection();
    // Exit: writes the six radio keys from the radio selection globals. The
    // band limits are written with their fraction and "." ("136.500000").
    // False when any key could not be written.
    static bool WriteRadioSelection();
};
