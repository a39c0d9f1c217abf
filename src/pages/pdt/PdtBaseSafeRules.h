#pragma once
// The rules of the trunking security page: the authentication key's text
// (32 upper-case hexadecimal digits, completed with "F"), the lock time list
// (off, then every multiple of 30 s up to 15300 s) and which controls the
// page's choices enable. Pure functions, no widgets.
#include <QString>

#include <array>
#include <cstdint>

namespace PdtBaseSafeRules {

inline constexpr int kKeyBytes = 16;
inline constexpr int kKeyDigits = 2 * kKeyBytes;
using AuthKey = std::array<std::uint8_t, kKeyBytes>;

// The key as 32 upper-case hexadecimal digits, first byte first.
QString KeyText(const AuthKey& key);
// Upper case, completed with "F" up to 32 digits; a longer text is kept.
QString PadKeyText(const QString& text);
// The 16 key bytes of a text: the padded text read as hexadecimal pairs,
// first pair into the first byte. A pair that is not hexadecimal reads 0.
AuthKey KeyFromText(const QString& text);

// The lock time list: entry 0 "off", entry n (1..510) n x 30 seconds.
inline constexpr int kLockTimeEntries = 511;
inline constexpr int kLockTimeUnit = 30;
// The shown text of a stored word (0 is offText).
QString LockTimeText(std::uint16_t word, const QString& offText);
// The stored word of a shown text: 0 for offText, else seconds / 30 rounded
// down (a text that is not a number gives 0).
std::uint16_t LockTimeWord(const QString& text, const QString& offText);

// The choices the enabling rules look at.
struct SAFE_CHOICES
{
    int checkSelection = 1;     // item data of the check mode list (1129)
    int lockIndex = 0;          // index of the lock mode list (1128)
    bool stunRevive = false;    // 1029
    bool remoteCheck = false;   // 1339
    bool retry = false;         // 1340
};
struct SAFE_ENABLED
{
    bool number = false;        // edit 2011
    bool checkFields = false;   // edits 2014, 2023
    bool retryBox = false;      // check box 1340
    bool retryFields = false;   // edits 2017, 2020, 2026
    bool reportFields = false;  // check box 1341, list 1131
    bool authFields = false;    // check box 3755, key edit
};
SAFE_ENABLED Enabled(const SAFE_CHOICES& c);

// The lock mode index that enables the retry box (and disables the check
// fields).
inline constexpr int kLockOnFailure = 1;

} // namespace PdtBaseSafeRules
