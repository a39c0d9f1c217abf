#pragma once
// The rules of the quick text, DMR status message, DDA template and
// encryption key pages, as pure functions over the tables they edit.
#include "model/Records.h"

#include "model/KeyUpkeep.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MessageRules {

// ---- Keys that send a message ----

// Clears every one-touch call key whose message word is `message` and every
// shortcut key whose message word is `message` (quick text n: n; status
// message k: 128 + k).
KeyUpkeep::KEY_CHANGE ClearKeysSendingMessage(KEY_SETTINGS_DATA& keys, int message);
// Whether a key ClearKeysSendingMessage would clear sends `message`.
bool KeysSendMessage(const KEY_SETTINGS_DATA& keys, int message);

// ---- Quick texts ----

inline constexpr int kQuickTexts = 10;

// The text with blanks cut from both ends.
std::u16string TrimBlanks(std::u16string_view text);
// The slot numbers that follow the texts: n for a text that is not empty,
// 0xFF for an empty one.
void FillQuickTextNumbers(const QUICK_TEXT_DATA (&texts)[10], std::uint8_t (&numbers)[10]);

// ---- DMR status messages ----

inline constexpr int kStatusEntries = 1024;
inline constexpr int kStatusKeyBase = 128;

// The status numbers of the entries in use: used[k - 1] says entry k is in
// use, numbers[k - 1] is its number.
struct STATUS_TABLE
{
    const std::vector<bool>* used = nullptr;
    const std::uint16_t* numbers = nullptr;  // kStatusEntries of them
};

// True when an entry in use other than `exclude` has status number n.
bool StatusNumberTaken(const STATUS_TABLE& table, int n, int exclude);
// The highest status number (the declared field's maximum).
int HighestStatusNumber();
// The next free status number: the number shown above + 1 when there is one,
// it is not the highest and that is free; otherwise the lowest free number
// from 1 to the highest; 0 when every one of those is taken. `exclude`: an entry whose own number
// does not count (0: none).
int FindFreeStatusNumber(const STATUS_TABLE& table, std::optional<int> numberAbove, int exclude);

// The check of a typed cell. refusal: 0 accepted, else the message text id;
// proposal: the text the editor shows after a refusal (the cell's own value
// for an empty text, the next free number for a taken or too large one).
struct STATUS_CHECK
{
    int refusal = 0;
    bool proposeFree = false;
};
STATUS_CHECK CheckStatusNumberText(const STATUS_TABLE& table, std::u16string_view text, int entry);
STATUS_CHECK CheckStatusText(std::u16string_view text);

// Entry k (1..1024) is deleted: keys that send it are cleared, the two
// miscellaneous status choices that name it take the lowest other entry in
// use (0xFFFF when none), the entry is freed and the row positions above its
// own drop by one. used[k - 1] is cleared. Answers the keys that changed.
struct STATUS_DELETE
{
    KeyUpkeep::KEY_CHANGE keys;
    bool choices = false;
};
STATUS_DELETE DeleteStatusEntry(DMR_STATUS_MSG_DATA (&texts)[1024], std::uint16_t (&codes)[1024],
                                std::uint16_t (&numbers)[1024], std::uint16_t (&rows)[1024], KEY_SETTINGS_DATA& keys,
                                std::uint16_t& choiceA, std::uint16_t& choiceB, std::vector<bool>& used, int k);
// Rows 1, 2, 3, ... for the entries in use in entry order; 0xFFFF for the
// others.
void RenumberStatusRows(std::uint16_t (&rows)[1024], const std::vector<bool>& used);

// ---- DDA templates ----

inline constexpr int kDdaTemplates = 10;

// Appends a template (count < 10); false when the list is full.
bool AddDdaTemplate(DDA_TEMPLATE_DATA& dda, std::u16string path, std::uint32_t length, std::uint32_t head);
// Removes template r (1..count): later ones move up, the last place is
// emptied; a selection of a later template follows it, a selection of r
// becomes 0. False when r holds no template.
bool DeleteDdaTemplate(DDA_TEMPLATE_DATA& dda, int r);
// True when the two records differ in count, selection, or in any of the
// first count heads, lengths or paths.
bool DdaRecordsDiffer(const DDA_TEMPLATE_DATA& a, const DDA_TEMPLATE_DATA& b);
// The first four bytes of a file as the record holds them (little-endian);
// missing bytes count as 0.
std::uint32_t DdaHead(const std::uint8_t* bytes, std::size_t count);
// The largest template the file can carry.
inline constexpr std::uint32_t kDdaLongestTemplate = 65535;

// ---- Encryption keys ----

inline constexpr int kKeyLimit = 128;
inline constexpr int kKeyNameChars = 16;
inline constexpr char16_t kMaskedValue[] = u"******";

// Length codes 0..4 = 10, 16, 32, 48, 64 digits. A digit count outside the
// list gives code 0; a code outside 0..4 gives 0 digits.
int LengthCodeOfDigits(int digits);
int DigitsOfLengthCode(int code);
// The code of the longest length allowed by the five switches (the first set
// one; 0 when none is).
int MaxLengthCode(const ENCRYPTION_KEY_TABLE_DATA& table);
bool KeyInUse(const ENCRYPT_KEY_DATA& key);

// The random source of new key digits: fills n bytes, false on failure.
// Tests replace it (SetRandomSource); an empty function restores the secure
// platform source. Answers the source installed before.
using RandomSource = std::function<bool(void* bytes, std::size_t n)>;
RandomSource SetRandomSource(RandomSource source);
// n upper-case hexadecimal digits from the random source; nothing when the
// source fails (the caller refuses the key rather than make a guessable one).
std::optional<std::u16string> RandomHexDigits(int n);

// The key's value as upper-case hexadecimal text of its digits.
std::u16string KeyValueText(const ENCRYPT_KEY_DATA& key);
// Writes pairs of hexadecimal digits from the first value byte on; bytes
// beyond the text stay as they are.
void SetKeyValueText(ENCRYPT_KEY_DATA& key, std::u16string_view text);
// Fills the value bytes beyond the key's own digits with 0xFF, so that a key
// made shorter leaves none of its old digits behind.
void ClearValueBeyondLength(ENCRYPT_KEY_DATA& key);
// A typed value cut to `digits`, or padded with "F" up to it.
std::u16string FitKeyValue(std::u16string_view text, int digits);
// "<word> n" with the smallest n 1..128 no key in use has as its name (the
// word or "Key", a blank and digits only, valued n): word is the interface
// language's word for a key ("Key", "密钥").
std::u16string NewKeyName(const ENCRYPTION_KEY_TABLE_DATA& table, std::u16string_view word = u"Key");

// The masked state of the key list's value texts (row order).
struct MASKED_STATE
{
    bool textsValid = false;
    bool masked = false;
};
MASKED_STATE MaskedState(const std::vector<std::u16string>& valueTexts);

} // namespace MessageRules
