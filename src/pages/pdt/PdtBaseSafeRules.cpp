/*
 * Converts the key and the lock time between their stored form and their shown text, and turns the
 * page's choices into enable flags. KeyFromText goes through PadKeyText, so a short text and its
 * completed form give the same key.
 */
#include "pages/pdt/PdtBaseSafeRules.h"

#include "common/controls/NumberEntry.h"

namespace PdtBaseSafeRules {

QString KeyText(const AuthKey& key)
{
    QString text;
    text.reserve(kKeyDigits);
    for (std::uint8_t b : key)
        text += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

QString PadKeyText(const QString& text)
{
    QString padded = text.toUpper();
    while (padded.size() < kKeyDigits)
        padded += QLatin1Char('F');
    return padded;
}

AuthKey KeyFromText(const QString& text)
{
    const QString padded = PadKeyText(text);
    AuthKey key{};
    for (int i = 0; i < kKeyBytes; ++i) {
        bool ok = false;
        // Byte i comes from characters 2i and 2i + 1: 0A1F gives 0x0A, 0x1F and then fourteen
        // bytes of 0xFF.
        const uint value = padded.mid(2 * i, 2).toUInt(&ok, 16);
        key[static_cast<std::size_t>(i)] = ok ? static_cast<std::uint8_t>(value) : 0;
    }
    return key;
}

QString LockTimeText(std::uint16_t word, const QString& offText)
{
    if (word == 0)
        return offText;
    return QString::number(static_cast<int>(word) * kLockTimeUnit);
}

std::uint16_t LockTimeWord(const QString& text, const QString& offText)
{
    if (text == offText)
        return 0;
    const std::int64_t seconds = NumberText::LeadingInteger(text);
    if (seconds <= 0)
        return 0;
    const std::int64_t word = seconds / kLockTimeUnit;
    // Capped before the cast, which would otherwise wrap: 65536 would become 0, the off value.
    return static_cast<std::uint16_t>(word > 0xFFFF ? 0xFFFF : word);
}

SAFE_ENABLED Enabled(const SAFE_CHOICES& c)
{
    SAFE_ENABLED e;
    e.number = c.checkSelection != 0;
    const bool onFailure = c.lockIndex == kLockOnFailure;
    e.checkFields = !onFailure;
    e.retryBox = onFailure;
    // Follows the retry box alone, whatever the lock mode, so the page has to clear the box when
    // the mode changes.
    e.retryFields = c.retry;
    e.reportFields = c.remoteCheck;
    e.authFields = c.stunRevive;
    return e;
}

} // namespace PdtBaseSafeRules
