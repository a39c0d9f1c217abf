#pragma once
// INI documents held in memory: a list of sections, each a list of key lines
// and comment lines, with typed reads and writes by section and key name,
// structure changes, and output as a UTF-16 file or a UTF-16 text in a buffer.
//
// This is the form of the repeater configuration, of "module.ini" and of the
// language list and language text files. It is unrelated to "system.ini".
//
// Ownership: LoadIniFile and ParseIniText allocate the document with new; the
// caller releases it with FreeIniDocument(doc) followed by delete doc, or
// holds it in an IniDocumentPtr that does both.
//
// Names of sections and keys are compared exactly (case-sensitive). When
// several sections or keys share a name, the by-name operations take the
// first; the by-index reads take the section at the given position and the
// last matching key in it.
//
// Text format accepted by the parser:
//  - a file starting with FF FE is UTF-16LE; any other file is GBK text
//    (or, read as IniNarrowText::GbkOrUtf8, GBK or UTF-8 text);
//  - lines end at LF (a CR just before the LF belongs to the line end);
//  - the text before the first "[" that is not preceded on its own line by
//    ";" is the header (kept in headerText, never written out);
//  - section line: blanks, "[", a name, "]", then only blanks, optionally
//    followed by ";" and a comment;
//  - other lines: "name = value ;comment" key lines or comment lines;
//  - escapes in values: "\r\n" stands for CR LF, "\t" for TAB.
// Blanks are space, TAB and CR.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct INI_KEY_DATA
{
    char16_t name[32];       // key name; empty for a comment line
    char16_t value[68];      // value of up to 67 characters; for a longer value
                             // 0x00FF, 0x00FF and the text is in longValue
    char16_t comment[64];    // comment without its ";"; a comment line's text
    INI_KEY_DATA* next;      // next line of the section
    char16_t* longValue;     // value of 68 characters or more (new[]); else null
};

struct INI_SECTION_DATA
{
    char16_t name[32];       // section name without brackets; may be empty
    char16_t comment[64];    // text after the ";" behind the "]"
    INI_KEY_DATA* firstKey;  // first line (key and comment lines alike)
    INI_SECTION_DATA* next;  // next section
};

struct INI_DOCUMENT_DATA
{
    std::uint16_t state;             // 0: empty or from a text; 1: file opened,
                                     // nothing parsed; 2: parsed from a file
    std::u16string fileName;         // load / save path, kept whole (a cut path
                                     // would save to the wrong file)
    char16_t headerText[512];        // text before the first section (kept, never written)
    INI_SECTION_DATA* firstSection;  // sections in document order
    std::int32_t modified;           // 1 after a successful typed write; 0 after a save
};

// Value type codes of the typed reads and writes.
enum : int
{
    INI_TYPE_INT32 = 1,       // std::int32_t, decimal, written "%d"
    INI_TYPE_INT = 2,         // std::int32_t, same as 1
    INI_TYPE_UINT8 = 3,       // std::uint8_t, low 8 bits of the decimal value, "%u"
    INI_TYPE_INT16 = 4,       // std::int16_t, low 16 bits, "%d"
    INI_TYPE_UINT16 = 5,      // std::uint16_t, low 16 bits, "%u"
    INI_TYPE_UINT32 = 6,      // std::uint32_t, unsigned decimal ("-n" negates modulo
                              // 2^32, beyond range gives 4294967295), "%u"
    INI_TYPE_TEXT = 7,        // char16_t buffer (read: cut to capacity - 1 units)
    INI_TYPE_UINT32_ALT = 8,  // std::uint32_t, read and written exactly as code 6
    INI_TYPE_FLOAT = 9,       // float, written with six decimals ("1.500000")
    INI_TYPE_IPV4 = 10,       // std::uint32_t address in host byte order, dotted text;
                              // text not accepted by inet_aton reads as 0xFFFFFFFF
};

// ---- Loading, saving, counting -------------------------------------------

// How a file without the UTF-16 mark FF FE is read: as text of the system
// code page (GBK), or as what its bytes show (ReadNarrowText of
// TextCodec.h: UTF-8 when they are valid UTF-8 holding a character outside
// ASCII, else GBK; a caller that must not take a file neither reads tells
// it before).
enum class IniNarrowText : std::uint8_t
{
    SystemCodePage,
    GbkOrUtf8,
};

// Loads the file at path. An empty path or a file that cannot be opened gives
// an empty document (no sections); null only when memory runs out.
INI_DOCUMENT_DATA* LoadIniFile(std::u16string_view path, IniNarrowText narrow = IniNarrowText::SystemCodePage);
// Parses a UTF-16 text held in memory (state stays 0). fileName may be empty.
// The text is not altered.
INI_DOCUMENT_DATA* ParseIniText(std::u16string_view fileName, std::u16string_view text);
// Releases every section, line and long value of doc (null is allowed) and
// leaves doc without sections. The block itself is released by the caller.
void FreeIniDocument(INI_DOCUMENT_DATA* doc);

// Writes doc to doc->fileName as UTF-16LE with FF FE and CR LF line ends,
// through a temporary file beside the target renamed over it. Returns false
// (and prints the reason to the standard output) when the document is null,
// the file name is empty, or the file cannot be written; the old file and
// doc->modified are then unchanged. On success modified is cleared.
bool SaveIniFile(INI_DOCUMENT_DATA* doc);
// Number of UTF-16 units WriteIniToBuffer produces for the whole document,
// the leading U+FEFF included; 0 for null.
int GetIniTextLength(const INI_DOCUMENT_DATA* doc);
// Writes U+FEFF and the document's lines (LF line ends) into buffer, which
// must hold size + 1 units; the text is always terminated. Returns the units
// written, or size when the text was cut; 0 for a null document or buffer.
int WriteIniToBuffer(const INI_DOCUMENT_DATA* doc, char16_t* buffer, int size);
// Number of sections; 0 for null.
int CountIniSections(const INI_DOCUMENT_DATA* doc);

// True when a file or folder of that path exists.
bool PathExists(std::u16string_view path);
// Dotted IPv4 text (first 31 characters) to an address in network byte
// order; 0xFFFFFFFF when the text is not accepted.
std::uint32_t IpTextToAddress(std::u16string_view text);
// Address in network byte order to dotted text, in a buffer shared by the
// calls of one thread and overwritten by the next call.
const char16_t* AddressToIpText(std::uint32_t address);

// The value text of a line (long or short); never null for a non-null line.
const char16_t* GetIniKeyValueText(const INI_KEY_DATA* key);

// ---- Typed reads -----------------------------------------------------------
// value points to the caller's variable of the type code's type. For code 7
// (and codes outside 1..10, which read as 7) value is a char16_t buffer of
// capacity units; the text is copied with its end mark, cut to capacity - 1.
// Result: bytes stored (4 for codes 1, 2, 6, 8, 9, 10; 1 for 3; 2 for 4, 5),
// for text the number of characters copied; -1 when the document, the
// section or the key is missing. A null value stores nothing (the result is
// the same, 0 for text), so it serves as a presence test.
// Wide names are used as given; the W and A forms first cut the names to 31
// characters ("A" names are GBK text, converted first).

int GetIniValue(const INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                void* value, int type, int capacity = 0);
int GetIniValueW(const INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                 void* value, int type, int capacity = 0);
int GetIniValueA(const INI_DOCUMENT_DATA* doc, std::string_view section, std::string_view key,
                 void* value, int type, int capacity = 0);
int GetIniValueByWideSection(const INI_DOCUMENT_DATA* doc, std::u16string_view section,
                             std::string_view key, void* value, int type, int capacity = 0);

// Typed read from the section at position index (from 0); when several keys
// bear the name, the last one's value remains. 65535 in place of -1.
int GetIniValueByIndex(const INI_DOCUMENT_DATA* doc, int index, std::u16string_view key,
                       void* value, int type, int capacity = 0);
int GetIniValueByIndexW(const INI_DOCUMENT_DATA* doc, int index, std::u16string_view key,
                        void* value, int type, int capacity = 0);
int GetIniValueByIndexA(const INI_DOCUMENT_DATA* doc, int index, std::string_view key,
                        void* value, int type, int capacity = 0);

// The value read as code 2; 0 when missing.
int GetIniInt(const INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key);
// The value text in a 1024-unit buffer shared by the calls of one thread
// (overwritten by the next call); null when missing.
const char16_t* GetIniString(const INI_DOCUMENT_DATA* doc, std::u16string_view section,
                             std::u16string_view key);
const char16_t* GetIniStringA(const INI_DOCUMENT_DATA* doc, std::string_view section,
                              std::string_view key);

// ---- Typed writes ----------------------------------------------------------
// value points to the caller's variable of the type code's type; for code 7 a
// zero-terminated char16_t text. Adds the section (at the end of the document)
// and the key (at the end of the section) when missing; an existing key keeps
// its comment. Sets modified to 1 and returns true on success; false for a
// null document or value, an empty name, a section or key name of 32 or more
// characters (the W and A forms cut names to 31 first), or a code outside
// 1..10. Values are held as given: a CR, LF or TAB in a value is written out
// as that character, not as an escape.

bool SetIniValue(INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                 const void* value, int type);
bool SetIniValueW(INI_DOCUMENT_DATA* doc, std::u16string_view section, std::u16string_view key,
                  const void* value, int type);
bool SetIniValueA(INI_DOCUMENT_DATA* doc, std::string_view section, std::string_view key,
                  const void* value, int type);
bool SetIniValueByWideSection(INI_DOCUMENT_DATA* doc, std::u16string_view section,
                              std::string_view key, const void* value, int type);

// SetIniValueW only when the key (or its section) is missing. False when the
// key exists or its name has 32 or more characters.
bool AddIniValueIfAbsent(INI_DOCUMENT_DATA* doc, std::u16string_view section,
                         std::u16string_view key, const void* value, int type);
// As AddIniValueIfAbsent with GBK names; a code-7 value is a zero-terminated
// GBK text, converted and cut to 255 characters.
void AddIniValueIfAbsentA(INI_DOCUMENT_DATA* doc, std::string_view section, std::string_view key,
                          const void* value, int type);

// ---- Structure changes -----------------------------------------------------

// Removes line index (from 0, comment lines counted) of the first section of
// that name; true when removed.
bool DeleteIniKey(INI_DOCUMENT_DATA* doc, std::u16string_view section, int index);
// Removes the first section of that name with all its lines; true when removed.
bool DeleteIniSection(INI_DOCUMENT_DATA* doc, std::u16string_view section);
// Inserts an empty section newName right after the first section existingName.
// False, and nothing inserted, when a section newName exists or existingName
// is not found.
bool InsertIniSectionAfter(INI_DOCUMENT_DATA* doc, std::u16string_view newName,
                           std::u16string_view existingName);
// Makes an empty section of that name the first one, unless the first section
// already bears it (later sections are not compared).
void InsertIniSectionFirst(INI_DOCUMENT_DATA* doc, std::u16string_view name);

// ---- Ownership helper ------------------------------------------------------

struct IniDocumentDeleter
{
    void operator()(INI_DOCUMENT_DATA* doc) const
    {
        FreeIniDocument(doc);
        delete doc;
    }
};
using IniDocumentPtr = std::unique_ptr<INI_DOCUMENT_DATA, IniDocumentDeleter>;
