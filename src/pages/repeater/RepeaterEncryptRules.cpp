/*
 * Decides which key entries are in use, names new keys, and cuts, fills or randomly extends their
 * values. An entry is in use when its id lies in 1..128, and counting, searching, naming and
 * shortening all go by that one test. No state is kept here: callers pass the area or the key.
 * Lengths count bits, values count hexadecimal digits, four bits to a digit.
 */
#include "pages/repeater/RepeaterEncryptRules.h"

#include "common/FixedText.h"
#include "platform/Random.h"

#include <vector>

namespace RepeaterEncryptRules {

namespace {

constexpr int kLengths[5] = {40, 64, 128, 192, 256};

bool Used(const REPEATER_KEY_DATA& key)
{
    return key.id >= 1 && key.id <= kKeyLimit;
}

template <std::size_t N>
QString FieldText(const char16_t (&field)[N])
{
    return QStringView(fixed_text::View(field, N, fixed_text::End::ZeroOrFree)).toString();
}

template <std::size_t N>
void SetFieldText(char16_t (&field)[N], const QString& text)
{
    fixed_text::Write(field, text.toStdU16String(), fixed_text::Pad::MarkThenFree);
}

} // namespace

// Only the flags are consulted, not m_RepeaterKeyLenCode. If both 128 and 256 are set, 128 wins.
int AllowedKeyLength(const REPEATER_KEY_TABLE_DATA& area)
{
    for (int i = 0; i < 5; ++i)
        if (area.m_RepeaterKeyLenFlags[i] == 1)
            return kLengths[i];
    return 40;
}

int LengthCode(int bits)
{
    for (int i = 0; i < 5; ++i)
        if (kLengths[i] == bits)
            return i;
    return -1;
}

QString NewKeyName(const REPEATER_KEY_TABLE_DATA& area, int skip)
{
    // Indexes 0..129 exist and at most 128 names can each mark one, so a free number is always
    // found within 1..129.
    std::vector<bool> taken(kKeyLimit + 2, false);
    for (int i = 0; i < kKeyLimit; ++i) {
        if (i == skip || !Used(area.keys[i]))
            continue;
        const QString name = KeyAlias(area.keys[i]);
        if (!name.startsWith(QStringLiteral("Key ")) || name.size() == 4)
            continue;
        const QString digits = name.mid(4);
        bool onlyDigits = true;
        for (QChar c : digits)
            onlyDigits = onlyDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Six digits at most keep toInt within range. Leading zeros do not matter: "Key 007" takes
        // the number 7.
        if (!onlyDigits || digits.size() > 6)
            continue;
        const int n = digits.toInt();
        if (n >= 1 && n < static_cast<int>(taken.size()))
            taken[static_cast<std::size_t>(n)] = true;
    }
    int n = 1;
    // With "Key 1" and "Key 3" taken, this stops at 2.
    while (n < static_cast<int>(taken.size()) && taken[static_cast<std::size_t>(n)])
        ++n;
    return QStringLiteral("Key %1").arg(n);
}

QString FitKeyValue(const QString& value, int digits)
{
    QString v = value.left(digits).toUpper();
    while (v.size() < digits)
        v += QLatin1Char('F');
    return v;
}

std::optional<QString> RandomHexDigits(int digits)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // No digits wanted is a success with an empty text, unlike the nullopt of a failed source.
    if (digits <= 0)
        return QString();
    // Rounded up for odd counts: 5 digits take 3 bytes, which give 6 digits, and the last is cut
    // at the end.
    std::vector<unsigned char> bytes(static_cast<std::size_t>((digits + 1) / 2));
    if (!PlatformSecureRandom(bytes.data(), bytes.size())) {
        PlatformSecureWipe(bytes.data(), bytes.size());
        return std::nullopt;
    }
    QString text;
    for (unsigned char b : bytes) {
        text += QLatin1Char(kHex[b >> 4]);
        text += QLatin1Char(kHex[b & 0x0F]);
    }
    // The raw bytes are wiped on this path as on the failing one, so they do not linger in freed
    // memory.
    PlatformSecureWipe(bytes.data(), bytes.size());
    return text.left(digits);
}

std::optional<QString> ResizeKeyValue(const QString& value, int digits)
{
    // A value that is long enough needs no random digits, so shortening cannot fail.
    if (value.size() >= digits)
        return value.left(digits).toUpper();
    const auto more = RandomHexDigits(digits - static_cast<int>(value.size()));
    if (!more)
        return std::nullopt;
    return value.toUpper() + *more;
}

void ShortenKeys(REPEATER_KEY_TABLE_DATA& area, int maxDigits)
{
    for (REPEATER_KEY_DATA& key : area.keys) {
        if (!Used(key) || key.len / 4 <= maxDigits)
            continue;
        key.len = static_cast<std::uint16_t>(maxDigits * 4);
        SetKeyValue(key, FitKeyValue(KeyValue(key), maxDigits));
    }
}

int UsedKeyCount(const REPEATER_KEY_TABLE_DATA& area)
{
    int n = 0;
    for (const REPEATER_KEY_DATA& key : area.keys)
        n += Used(key) ? 1 : 0;
    return n;
}

// Searches from the start, so gaps are filled first: with ids 1, 2 and 4 in use the result is
// index 2.
int FirstFreeEntry(const REPEATER_KEY_TABLE_DATA& area)
{
    for (int i = 0; i < kKeyLimit; ++i)
        if (!Used(area.keys[i]))
            return i;
    return -1;
}

QString KeyAlias(const REPEATER_KEY_DATA& key)
{
    return FieldText(key.alias);
}

QString KeyValue(const REPEATER_KEY_DATA& key)
{
    return FieldText(key.key);
}

void SetKeyAlias(REPEATER_KEY_DATA& key, const QString& alias)
{
    SetFieldText(key.alias, alias.left(kNameChars));
}

void SetKeyValue(REPEATER_KEY_DATA& key, const QString& value)
{
    // 64 digits are 256 bits, the longest length in kLengths.
    SetFieldText(key.key, value.left(64));
}

} // namespace RepeaterEncryptRules
