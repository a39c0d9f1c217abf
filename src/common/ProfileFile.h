#pragma once
// A private profile file: the INI-style settings text that "system.ini" is
// kept in. One call reads or writes one value; nothing is cached.
//
// - Section and key names are compared without regard to ASCII case; names
//   and values are trimmed of surrounding blanks. The first matching section
//   and the first matching key in it count.
// - Lines starting with ';' are comments. Lines that are not a section header
//   or "key=value" are ignored by a read and kept by a write.
// - The file is narrow text in the system code page (GBK). A file starting
//   with FF FE is UTF-16LE and stays UTF-16LE; a file starting with a UTF-8
//   byte order mark stays UTF-8. A narrow file that must take a value the code
//   page cannot hold is rewritten as UTF-16LE so that nothing is lost.
// - A write creates the file, section or key as needed, keeps every other
//   line, comment, line ending and order byte for byte, and replaces the file
//   atomically (a temporary file beside it renamed over it). Writes within
//   the program are serialised.
#include <cstddef>
#include <string>
#include <string_view>

// The value of key in section of the file at path, cut to bufferSize - 1
// units (a read into a buffer of bufferSize units); defaultValue (cut the
// same way) when the file, the section or the key is missing or a name is
// empty.
std::u16string ReadProfileString(std::u16string_view path, std::u16string_view section,
                                 std::u16string_view key, std::u16string_view defaultValue,
                                 std::size_t bufferSize = 512);

// As ReadProfileString, for a file read many times in a row that seldom
// changes (the numbered-text language file, read for every caption of a
// page): a version of the file checked within the last recheckMs
// milliseconds is used without looking at the file again. A file changed
// in the last two seconds is still read afresh every time.
std::u16string ReadProfileStringChecked(std::u16string_view path, std::u16string_view section,
                                        std::u16string_view key, std::u16string_view defaultValue,
                                        std::size_t bufferSize, int recheckMs);

// Forgets every file version seen, so that the next read of any file looks
// at the file again (after a file was replaced within a recheck window).
void ForgetProfileFileVersions();

// Sets key in section to value. False, leaving the file as it was, when the
// file cannot be read or written, or when a name is empty or a text could not
// stand on one line of the file (a line break in any text, '=' or a leading
// '[' or ';' in the key, ']' in the section).
bool WriteProfileString(std::u16string_view path, std::u16string_view section,
                        std::u16string_view key, std::u16string_view value);
