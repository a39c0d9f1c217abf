/*
 * Holds the rules behind the message and encryption pages as functions on the model's tables,
 * without touching controls. Entry and key numbers are counted from 1 while the arrays start at 0,
 * so number k is found at [k - 1]. For status messages the caller's used list decides which
 * entries exist, and 0xFFFF fills the number and row of a deleted one. For encryption keys the
 * length code decides how many digits of the stored bytes count, so a value has to be read before
 * its code is changed.
 */
#include "pages/messages/MessageRules.h"

#include "model/MessagesFields.h"

#include "common/FixedText.h"
#include "common/HexText.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsPageBase.h"
#include "platform/Random.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace MessageRules {

namespace {

// Empty until SetRandomSource fills it, and while it is empty RandomHexDigits uses the platform's
// generator.
RandomSource& Source()
{
    static RandomSource source;
    return source;
}

// U+3000 is the full-width space of Chinese and Japanese text, which would otherwise survive
// trimming.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
}

// Hex digits for the length codes 0 to 4, being the bits divided by 4: 40 / 4 = 10 up to 256 / 4 =
// 64. The position in the array is the stored code, so the order must not change.
constexpr int kDigits[5] = {10, 16, 32, 48, 64};

} // namespace

// Frees the keys whose value is this message. Both lists are searched to the end, as several keys
// may send the same message, and the result tells the caller which of the two lists changed.
KeyUpkeep::KEY_CHANGE ClearKeysSendingMessage(KEY_SETTINGS_DATA& keys, int message)
{
    KeyUpkeep::KEY_CHANGE change;
    for (int i = 0; i < KeyUpkeep::kCallKeys; ++i)
        if (keys.call_value[i] == message) {
            KeyUpkeep::ClearCallKey(keys, i);
            change.callKeys = true;
        }
    for (int i = 0; i < KeyUpkeep::kShortcutKeys; ++i)
        if (keys.shortcut_value[i] == message) {
            KeyUpkeep::ClearShortcutKey(keys, i);
            change.shortcutKeys = true;
        }
    return change;
}

// Makes the same comparisons as ClearKeysSendingMessage without changing anything, so a caller can
// learn beforehand whether keys would be freed.
bool KeysSendMessage(const KEY_SETTINGS_DATA& keys, int message)
{
    for (int i = 0; i < KeyUpkeep::kCallKeys; ++i)
        if (keys.call_value[i] == message)
            return true;
    for (int i = 0; i < KeyUpkeep::kShortcutKeys; ++i)
        if (keys.shortcut_value[i] == message)
            return true;
    return false;
}

std::u16string TrimBlanks(std::u16string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // For a text of blanks alone this loop runs up to end, the second one does not start, and the
    // result is empty.
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::u16string(text.substr(begin, end - begin));
}

// A filled text gets its own number and an empty one 0xFF. With texts in the first and third place
// the numbers begin 1, 0xFF, 3. The first character alone decides whether a text counts as filled.
void FillQuickTextNumbers(const QUICK_TEXT_DATA (&texts)[10], std::uint8_t (&numbers)[10])
{
    for (int n = 0; n < kQuickTexts; ++n)
        numbers[n] = texts[n].text[0] != 0 ? static_cast<std::uint8_t>(n + 1) : std::uint8_t{0xFF};
}

// ---- DMR status messages ----

bool StatusNumberTaken(const STATUS_TABLE& table, int n, int exclude)
{
    // The entry named by exclude is passed over, so an entry being edited does not collide with
    // its own number.
    for (int k = 1; k <= kStatusEntries; ++k)
        if (k != exclude && (*table.used)[static_cast<std::size_t>(k - 1)] && table.numbers[k - 1] == n)
            return true;
    return false;
}

// Taken from the same field facts that CheckStatusNumberText tests with, so a suggested number
// does not exceed what the check accepts.
int HighestStatusNumber()
{
    return static_cast<int>(FieldFacts<&CMachineData::m_DmrStatusCodes>().maximum);
}

int FindFreeStatusNumber(const STATUS_TABLE& table, std::optional<int> numberAbove, int exclude)
{
    // One pass marks the numbers in use; the search then costs nothing more.
    const int highest = HighestStatusNumber();
    std::vector<bool> taken(static_cast<std::size_t>(highest) + 1, false);
    for (int k = 1; k <= kStatusEntries; ++k) {
        const int n = table.numbers[k - 1];
        // The comparison with highest protects the index below: a table may hold a larger number,
        // such as 0xFFFF.
        if (k != exclude && (*table.used)[static_cast<std::size_t>(k - 1)] && n <= highest)
            taken[static_cast<std::size_t>(n)] = true;
    }
    // Continues from the row above: after 7 comes 8 if it is free. If 8 is taken, or the number
    // above is already the highest, the search below starts from 1 instead.
    if (numberAbove && *numberAbove >= 0 && *numberAbove < highest
        && !taken[static_cast<std::size_t>(*numberAbove + 1)])
        return *numberAbove + 1;
    for (int n = 1; n <= highest; ++n)
        if (!taken[static_cast<std::size_t>(n)])
            return n;
    return 0;
}

// Returns an empty result when the number can be used. The flag is true when the text is a number
// but is too high or already taken, and false when it is empty or has other characters than
// digits.
STATUS_CHECK CheckStatusNumberText(const STATUS_TABLE& table, std::u16string_view text, int entry)
{
    if (text.empty())
        return {TextId::StatusEntryEmpty, false};
    int n = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return {TextId::StatusEntryEmpty, false};
        n = n * 10 + (c - u'0');
        // Stopping here keeps n from overflowing on a long row of digits: it is at most 99999
        // before a step and so at most 999999 after it.
        if (n > 99999)
            break;
    }
    if (!field_facts::Holds(FieldFacts<&CMachineData::m_DmrStatusCodes>(), n))
        return {TextId::StatusNumberTooHigh, true};
    if (StatusNumberTaken(table, n, entry))
        return {TextId::StatusNumberTaken, true};
    return {};
}

STATUS_CHECK CheckStatusText(std::u16string_view text)
{
    return text.empty() ? STATUS_CHECK{TextId::StatusEntryEmpty, false} : STATUS_CHECK{};
}

STATUS_DELETE DeleteStatusEntry(DMR_STATUS_MSG_DATA (&texts)[1024], std::uint16_t (&codes)[1024],
                                std::uint16_t (&numbers)[1024], std::uint16_t (&rows)[1024], KEY_SETTINGS_DATA& keys,
                                std::uint16_t& choiceA, std::uint16_t& choiceB, std::vector<bool>& used, int k)
{
    STATUS_DELETE result;
    if (k < 1 || k > kStatusEntries)
        return result;
    // Keys store a status message as kStatusKeyBase + k, not as the bare entry number, so the base
    // must be added to find them.
    result.keys = ClearKeysSendingMessage(keys, kStatusKeyBase + k);
    // A settings choice that names the deleted entry moves to the lowest other entry in use, or to
    // 0xFFFF when none is left.
    int replacement = 0xFFFF;
    for (int other = 1; other <= kStatusEntries; ++other)
        if (other != k && used[static_cast<std::size_t>(other - 1)]) {
            replacement = other;
            break;
        }
    for (std::uint16_t* choice : {&choiceA, &choiceB})
        if (*choice == k) {
            *choice = static_cast<std::uint16_t>(replacement);
            result.choices = true;
        }
    // Kept before the row is overwritten, since closing the gap below compares against it.
    const int position = rows[k - 1];
    fixed_text::Write(texts[k - 1].text, u"", fixed_text::Pad::Zeros);
    codes[k - 1] = 0xFFFF;
    numbers[k - 1] = 0xFFFF;
    rows[k - 1] = 0xFFFF;
    used[static_cast<std::size_t>(k - 1)] = false;
    // Entries shown after the deleted one move up by one: with the rows 1, 2 and 3, deleting the
    // entry at 2 turns 3 into 2. If the deleted entry had 0xFFFF, no row is greater and nothing
    // moves.
    for (int other = 1; other <= kStatusEntries; ++other)
        if (used[static_cast<std::size_t>(other - 1)] && rows[other - 1] != 0xFFFF && rows[other - 1] > position)
            --rows[other - 1];
    return result;
}

// Discards the present display order and numbers the used entries in entry order: used, free, used
// gives 1, 0xFFFF, 2. The used list must have an element for each of the entries.
void RenumberStatusRows(std::uint16_t (&rows)[1024], const std::vector<bool>& used)
{
    std::uint16_t row = 0;
    for (int k = 0; k < kStatusEntries; ++k)
        rows[k] = used[static_cast<std::size_t>(k)] ? ++row : std::uint16_t{0xFFFF};
}

// ---- DDA templates ----

bool AddDdaTemplate(DDA_TEMPLATE_DATA& dda, std::u16string path, std::uint32_t length, std::uint32_t head)
{
    if (dda.template_count >= kDdaTemplates)
        return false;
    const int place = dda.template_count;
    dda.template_length[place] = length;
    dda.template_head[place] = head;
    dda.template_path[place] = std::move(path);
    ++dda.template_count;
    return true;
}

// Removes template r, counted from 1, and moves the later ones down a place. The selection is also
// counted from 1, with 0 for none: if 4 is selected, deleting 2 makes it 3, and deleting 4 itself
// makes it 0.
bool DeleteDdaTemplate(DDA_TEMPLATE_DATA& dda, int r)
{
    // A stored count larger than the arrays is cut to their size, so the loop below stays inside
    // them.
    const int count = std::min<int>(dda.template_count, kDdaTemplates);
    if (r < 1 || r > count)
        return false;
    for (int place = r - 1; place + 1 < count; ++place) {
        dda.template_length[place] = dda.template_length[place + 1];
        dda.template_head[place] = dda.template_head[place + 1];
        dda.template_path[place] = dda.template_path[place + 1];
    }
    // After the shift the last place still holds a second copy of its neighbour, or the deleted
    // template itself if that was the last, so it is cleared.
    dda.template_length[count - 1] = 0;
    dda.template_head[count - 1] = 0;
    dda.template_path[count - 1].clear();
    dda.template_count = static_cast<std::uint16_t>(count - 1);
    // The selection keeps naming the file the user chose.
    if (dda.template_selected == r)
        dda.template_selected = 0;
    else if (dda.template_selected > r)
        --dda.template_selected;
    return true;
}

bool DdaRecordsDiffer(const DDA_TEMPLATE_DATA& a, const DDA_TEMPLATE_DATA& b)
{
    if (a.template_count != b.template_count || a.template_selected != b.template_selected)
        return true;
    // Places behind the count are not compared, so leftovers there do not make two records differ.
    const int count = std::min<int>(a.template_count, kDdaTemplates);
    for (int place = 0; place < count; ++place)
        if (a.template_head[place] != b.template_head[place] || a.template_length[place] != b.template_length[place]
            || a.template_path[place] != b.template_path[place])
            return true;
    return false;
}

// Packs up to four bytes with the first one lowest: 0x01, 0x02 gives 0x0201. Missing bytes count
// as 0.
std::uint32_t DdaHead(const std::uint8_t* bytes, std::size_t count)
{
    std::uint32_t head = 0;
    for (std::size_t i = 0; i < 4 && i < count; ++i)
        head |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return head;
}

// ---- Encryption keys ----

int LengthCodeOfDigits(int digits)
{
    // The fallback 0 is also the code for 10 digits, so a caller that must tell the two apart
    // turns the code back with DigitsOfLengthCode.
    for (int code = 0; code < 5; ++code)
        if (kDigits[code] == digits)
            return code;
    return 0;
}

// A code outside 0..4 gives 0 digits, and KeyValueText then returns an empty text for such a key.
int DigitsOfLengthCode(int code)
{
    return code >= 0 && code < 5 ? kDigits[code] : 0;
}

// The first flag that is set decides: 0, 0, 1, 0, 1 gives code 2. With none set it is code 0, or
// 40 bits.
int MaxLengthCode(const ENCRYPTION_KEY_TABLE_DATA& table)
{
    const std::uint8_t flags[5] = {table.allow_40, table.allow_64, table.allow_128, table.allow_192,
                                   table.allow_256};
    for (int code = 0; code < 5; ++code)
        if (flags[code] == 1)
            return code;
    return 0;
}

// A deleted record is filled with 0xFF, and 255 lies outside 1..128, so it counts as free.
bool KeyInUse(const ENCRYPT_KEY_DATA& key)
{
    return key.key_number >= 1 && key.key_number <= kKeyLimit;
}

// Hands back the former source so that the caller can restore it later; setting an empty one
// returns to the platform's generator.
RandomSource SetRandomSource(RandomSource source)
{
    RandomSource before = std::move(Source());
    Source() = std::move(source);
    return before;
}

// Returns no value when the random source fails, which differs from the empty text given for n of
// 0 or less. The byte buffer is wiped on both the failing and the successful way out.
std::optional<std::u16string> RandomHexDigits(int n)
{
    if (n <= 0)
        return std::u16string();
    // Two digits come from one byte, rounded up: 5 digits need 3 bytes, and the low half of the
    // last one is not used.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>((n + 1) / 2));
    const bool ok = Source() ? Source()(bytes.data(), bytes.size())
                             : PlatformSecureRandom(bytes.data(), bytes.size());
    if (!ok) {
        PlatformSecureWipe(bytes.data(), bytes.size());
        return std::nullopt;
    }
    std::u16string digits;
    digits.reserve(static_cast<std::size_t>(n));
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        const std::uint8_t byte = bytes[static_cast<std::size_t>(i / 2)];
        digits.push_back(kHex[(i % 2 == 0) ? (byte >> 4) : (byte & 0x0F)]);
    }
    PlatformSecureWipe(bytes.data(), bytes.size());
    return digits;
}

std::u16string KeyValueText(const ENCRYPT_KEY_DATA& key)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // Two digits to a byte: code 0 has 10 digits and reads 5 bytes. The high half comes first, so
    // 0xA7 is written "A7".
    const int bytes = DigitsOfLengthCode(key.key_length) / 2;
    std::u16string text;
    for (int i = 0; i < bytes; ++i) {
        text.push_back(kHex[key.key_value[i] >> 4]);
        text.push_back(kHex[key.key_value[i] & 0x0F]);
    }
    return text;
}

// The limit passed is the whole value array; key_length is neither read nor set here, so the
// caller has to set the matching code itself.
void SetKeyValueText(ENCRYPT_KEY_DATA& key, std::u16string_view text)
{
    hex_text::ReadBytes(text, key.key_value, sizeof key.key_value);
}

// Needs the new length code in place: with code 2 the first 16 bytes stay and the rest becomes
// 0xFF. A code outside 0..4 keeps no bytes at all.
void ClearValueBeyondLength(ENCRYPT_KEY_DATA& key)
{
    const std::size_t used = static_cast<std::size_t>(DigitsOfLengthCode(key.key_length) / 2);
    if (used < sizeof key.key_value)
        std::fill(std::begin(key.key_value) + static_cast<std::ptrdiff_t>(used), std::end(key.key_value),
                  std::uint8_t{0xFF});
}

std::u16string FitKeyValue(std::u16string_view text, int digits)
{
    std::u16string fitted(text.substr(0, static_cast<std::size_t>(std::max(digits, 0))));
    while (static_cast<int>(fitted.size()) < digits)
        fitted.push_back(u'F');
    return fitted;
}

// Finds the lowest number not yet used in a key name of either form. With "Key 1" and "密钥 2" in
// use, the next name carries a 3 in both languages, so switching the language does not repeat a
// number.
std::u16string NewKeyName(const ENCRYPTION_KEY_TABLE_DATA& table, std::u16string_view word)
{
    std::array<bool, kKeyLimit + 1> taken{};
    // The interface language's word and the English one, each with a blank.
    const std::u16string words[] = {std::u16string(u"Key "), std::u16string(word) + u" "};
    for (const ENCRYPT_KEY_DATA& key : table.keys) {
        if (!KeyInUse(key))
            continue;
        const std::u16string_view name = fixed_text::View(key.key_name, fixed_text::End::ZeroOrFree);
        for (const std::u16string& prefix : words) {
            if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
                continue;
            int n = 0;
            bool digitsOnly = true;
            for (char16_t c : name.substr(prefix.size())) {
                if (c < u'0' || c > u'9') {
                    digitsOnly = false;
                    break;
                }
                // Capped so that a long row of digits cannot overflow; a capped number is far
                // above 128 and is ignored below.
                n = std::min(n * 10 + (c - u'0'), 100000);
            }
            if (digitsOnly && n >= 1 && n <= kKeyLimit)
                taken[static_cast<std::size_t>(n)] = true;
        }
    }
    for (int n = 1; n <= kKeyLimit; ++n)
        if (!taken[static_cast<std::size_t>(n)]) {
            std::u16string name = words[1];
            for (char c : std::to_string(n))
                name.push_back(static_cast<char16_t>(c));
            return name;
        }
    return std::u16string(word);
}

// Tells whether the texts can serve as a cache and whether masked and visible values are mixed.
// All masked gives false and false, all visible or an empty list gives true and false, and a
// mixture gives true and true.
MASKED_STATE MaskedState(const std::vector<std::u16string>& valueTexts)
{
    bool masked = false;
    bool visible = false;
    for (const std::u16string& text : valueTexts) {
        if (text == kMaskedValue)
            masked = true;
        else
            visible = true;
    }
    if (masked && !visible)
        return {false, false};
    return {true, masked && visible};
}

} // namespace MessageRules
