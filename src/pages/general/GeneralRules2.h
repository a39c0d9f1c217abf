#pragma once
// Rules of the character string, miscellaneous and password
// pages, as pure functions over plain values (no widgets).
#include "common/TextTable.h"
#include "model/FieldFacts.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CMachineData;
struct MODEL_CAPS_DATA;


// ---- Character string table ----
namespace CharStrings {

inline constexpr int kMaxStrings = 1000;
inline constexpr int kDefaultLength = 30;

// The reference rows that are never shown.
bool IsSkippedRow(int row);

struct SHOWN_STRING
{
    int referenceRow = 0;     // the row of the reference file
    std::u16string text;      // column 1, trimmed
    int maxLength = 0;        // column 2 as a decimal number; 0 when none
};
// The strings the dialog shows: reference rows from row 1 on, skipping the
// rows above, up to the first row whose first column is empty once trimmed
// (an empty line too), at most kMaxStrings.
std::vector<SHOWN_STRING> ShownStrings(const CTextTable& reference);

// The longest replacement a string takes (0: the default length).
int EditorLimit(int maxLength);

// The rows of an opened file go over the rows gathered so far; rows the file
// lacks keep what an earlier file gave.
using ImportedRows = std::map<std::int32_t, CTextTable::Row>;
void MergeRows(ImportedRows& imported, const CTextTable& file);
// Column 2 of row (trimmed); empty when no opened file held it.
std::u16string ImportedReplacement(const ImportedRows& imported, int row);

// The file Save writes (without its byte order mark): per string,
// "reference TAB replacement TAB length LF"; an empty (or blank)
// replacement is written as the reference, a length of 0 as 30.
std::u16string ExportText(const std::vector<SHOWN_STRING>& strings, const std::vector<std::u16string>& replacements);

// The text without TAB, CR and LF, which would split the cells and lines of
// the string file.
std::u16string WithoutBreaks(std::u16string_view text);

} // namespace CharStrings

// ---- Miscellaneous settings ----
namespace MiscRules {

struct POWER
{
    int high = 0;
    int low = 0;
};
// The powers as the page shows them: low never above high; on portables a
// power the field does not take (high, low: the fields' facts now) becomes
// its fallback; high power mobiles with 0 take 1.
POWER RepairPower(bool mobile, bool highPowerModel, const FIELD_FACTS& high, const FIELD_FACTS& low, POWER stored);

// The send list rule: index 0 sends nothing, 2 sends to the contact.
struct SEND_ENABLE
{
    bool statusList = false;
    bool contactList = false;
};
SEND_ENABLE SendListRule(int index);

// The user list rule (hidden boxes).
struct USER_ENABLE
{
    bool period = false;
    bool preEmergency = false;
    bool reportedId = false;
};
USER_ENABLE UserListRule(int index);

// What the model shows.
bool ShowsShortcutSwitch(const MODEL_CAPS_DATA& caps, int subType);
bool ShowsStatusGroup(const MODEL_CAPS_DATA& caps, int subType);

struct LIST_ITEM
{
    std::u16string text;
    int data = 0;
};
// The contacts in table order whose entry number is 1..512, by name.
std::vector<LIST_ITEM> ContactItems(const CMachineData& md);
// Per position i of the status numbers whose entry v is 1..1024: prefix
// followed by " i", with v.
std::vector<LIST_ITEM> StatusItems(const CMachineData& md, std::u16string_view prefix);
// The text of status message v (1..1024); empty otherwise.
std::u16string StatusText(const CMachineData& md, int v);

} // namespace MiscRules

// ---- Passwords ----
namespace PasswordRules {

inline constexpr int kMaxChars = 8;

struct ROW
{
    bool checked = false;     // the check box
    std::u16string text;      // the password box
    std::u16string confirm;   // the confirmation box
    bool storedOn = false;    // the record's flag
    std::u16string stored;    // the record's text
    bool switchedOff = false; // set by Validate: ticked without a password, so switched off
};
// Rows by password number - 1 (password 1 first).
using ROWS = std::array<ROW, 4>;

// Checks the ticked passwords in the order 2, 3, 1, 4. A mismatch puts the
// record's flag and text back into the row; a ticked row with an empty
// password box (and an equal, empty confirmation) is switched off and
// marked switchedOff, so that the page can say why. A row left unticked keeps
// its text. Answers the message of the first mismatch (0 when there is none).
int Validate(ROWS& rows);

// The text of a password field: at most 8 units, up to a 0x0000 or 0xFFFF.
std::u16string FieldText(const char16_t (&field)[9]);
// Writes text over the whole field of zeros (at most 8 units).
void WriteField(char16_t (&field)[9], std::u16string_view text);

} // namespace PasswordRules
