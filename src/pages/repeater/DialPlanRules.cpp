#include "pages/repeater/DialPlanRules.h"

#include <QStringList>

namespace DialPlanRules {

std::optional<std::uint32_t> ParseGatewayAddress(const QString& text)
{
    const QStringList fields = text.trimmed().split(QLatin1Char('.'));
    if (fields.size() != 4)
        return std::nullopt;
    std::uint32_t address = 0;
    for (const QString& field : fields) {
        if (field.isEmpty() || field.size() > 3)
            return std::nullopt;
        for (QChar c : field)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        const int value = field.toInt();
        if (value > 255)
            return std::nullopt;
        address = (address << 8) | static_cast<std::uint32_t>(value);
    }
    return address;
}

QString GatewayAddressText(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

} // namespace DialPlanRules
