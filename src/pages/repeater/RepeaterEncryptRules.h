#pragma once
// The rules of the repeater's encryption key page (CRepeaterEncryptFrm) as
// functions over the repeater key area.
#include "model/Records.h"

#include <QString>

#include <optional>

namespace RepeaterEncryptRules {

inline constexpr int kKeyLimit = 128;
inline constexpr int kNameChars = 16;

// The allowed length: the first set switch in the order 40, 64, 128, 192,
// 256 bits; 40 when none is set.
int AllowedKeyLength(const REPEATER_KEY_TABLE_DATA& area);
// The index (0..4) of a length in bits; -1 for others.
int LengthCode(int bits);
// "Key n" with the smallest n from 1 that no other key's name "Key "
// followed by digits only stands for (except the entry skip).
QString NewKeyName(const REPEATER_KEY_TABLE_DATA& area, int skip = -1);
// A typed value cut to, or padded with "F" up to, digits characters (upper
// case).
QString FitKeyValue(const QString& value, int digits);
// A value cut to digits characters, or extended to them with hexadecimal
// digits from the secure random source (upper case); empty when the source
// failed.
std::optional<QString> ResizeKeyValue(const QString& value, int digits);
// digits upper-case hexadecimal digits from the secure random source; empty
// when it failed.
std::optional<QString> RandomHexDigits(int digits);
// Every used key of more than maxDigits digits is cut to maxDigits digits
// and length maxDigits * 4; a value shorter than maxDigits is padded with
// "F".
void ShortenKeys(REPEATER_KEY_TABLE_DATA& area, int maxDigits);
// Entries with an id 1..128.
int UsedKeyCount(const REPEATER_KEY_TABLE_DATA& area);
// The first entry without a key; -1 when all 128 are used.
int FirstFreeEntry(const REPEATER_KEY_TABLE_DATA& area);

QString KeyAlias(const REPEATER_KEY_DATA& key);
QString KeyValue(const REPEATER_KEY_DATA& key);
void SetKeyAlias(REPEATER_KEY_DATA& key, const QString& alias);
void SetKeyValue(REPEATER_KEY_DATA& key, const QString& value);

} // namespace RepeaterEncryptRules
