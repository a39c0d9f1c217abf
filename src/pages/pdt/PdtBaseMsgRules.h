#pragma once
// The rules of the trunking quick texts and status messages, as pure
// functions over the tables of m_PdtBaseSettings.
//  - Quick texts: ten entries in one of two layouts (144-byte entries of 70
//    text units, or 188-byte entries of 92 units while the marker file
//    "Pellavor1.txt" is in the program folder). A used entry carries its own
//    number 1..10; an empty one is 0xFF in every byte.
//  - Status messages: up to 95 records, each a status number unique in the
//    table (PDT 32..126, Tier III 2..96) and a text of at most 24 characters.
#include "model/MachineData.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace PdtBaseMsgRules {

inline constexpr int kQuickTexts = 10;
inline constexpr char16_t kLongQuickTextMarker[] = u"Pellavor1.txt";

// The marker file's layout (tested at each call).
bool LongQuickTextLayout();

struct QUICK_TEXT_LAYOUT
{
    int entryBytes;    // 144 or 188
    int textUnits;     // 70 or 92
    int editorLimit;   // 23 or 92 characters
};
QUICK_TEXT_LAYOUT QuickTextLayout(bool longLayout);

// The active table of a layout (1440 or 1880 bytes).
std::uint8_t* QuickTextTable(PDT_BASE_SETTINGS_DATA& base, bool longLayout);
const std::uint8_t* QuickTextTable(const PDT_BASE_SETTINGS_DATA& base, bool longLayout);
std::size_t QuickTextTableBytes(bool longLayout);

// Entry n (1..10): its text, empty when its number byte is 0xFF.
QString ReadQuickText(const std::uint8_t* table, bool longLayout, int n);
// Entry n takes text: empty makes the entry all 0xFF; otherwise the number
// byte becomes n and the text is written, ended by a 0x0000 unit when there
// is room. Bytes after the terminator keep their value.
void WriteQuickText(std::uint8_t* table, bool longLayout, int n, const QString& text);
// The ten texts of the active table in order (empty for empty entries).
std::vector<QString> QuickTexts(const PDT_BASE_SETTINGS_DATA& base, bool longLayout);

// Whether an edit of row editedRow (1..10) to text is refused: it would
// leave every row empty. rowTexts are the ten rows' texts before the edit.
bool RefusesEmptying(const std::vector<QString>& rowTexts, int editedRow, const QString& text);

// --- Status messages ---

inline constexpr int kStatusRecords = 95;
inline constexpr int kStatusTextChars = 24;
inline constexpr int kStatusNumberDigits = 3;

struct STATUS_RANGE
{
    int low;
    int high;
};
STATUS_RANGE StatusNumberRange(bool tierThree);

bool IsStatusRecordUsed(const PDT_STATUS_MSG_DATA& r);
QString StatusText(const PDT_STATUS_MSG_DATA& r);
// Record k (1..95): all 0xFF, then its number, status number and text
// (cut at 24 characters, ended by 0x0000).
void WriteStatusRecord(PDT_STATUS_MSG_DATA& r, int k, int statusNumber, const QString& text);
// The same fields written over the record as it is: the bytes after the
// text's terminator and the unused bytes keep their value.
void StoreStatusFields(PDT_STATUS_MSG_DATA& r, int k, int statusNumber, const QString& text);
// The text of a new record k.
QString NewStatusText(const QString& base, int k, bool tierThree);

// The smallest number of the range that otherNumbers do not hold; -1 when
// all are taken.
int NextFreeNumber(const std::vector<int>& otherNumbers, bool tierThree);

// A typed status number checked against the other rows' numbers.
struct STATUS_CHECK
{
    enum class Result
    {
        Accepted,
        Empty,
        OutOfRange,
        Used,
    } result = Result::Accepted;
    int number = 0;    // Accepted: the number; Used: the free number offered (-1 none)
};
STATUS_CHECK CheckStatusNumber(const QString& text, const std::vector<int>& otherNumbers, bool tierThree);

} // namespace PdtBaseMsgRules
