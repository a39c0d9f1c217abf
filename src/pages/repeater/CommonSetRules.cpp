/*
 * Pure helpers for the repeater's common settings, covering the time-zone list, number text, arrow
 * steps, list selections and row shifts. TimeZones asks the installed source first and otherwise
 * falls back to SystemTimeZones, which builds entries with ZoneValue and ZoneDisplay and orders
 * them with SortZones. FindZone returns an index into whichever list it is given, so that index is
 * valid only for the same list in the same order. The installed source and the cached system list
 * are the only state kept between calls.
 */
#include "pages/repeater/CommonSetRules.h"

#include "common/controls/NumberEntry.h"
#include "pages/repeater/RepeaterFieldRules.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <map>
#include <utility>

namespace CommonSetRules {

namespace {

// Handed out by reference so that SetTimeZoneSource and TimeZones work on one object, which is
// constructed on first use.
TimeZoneSource& Source()
{
    static TimeZoneSource source;
    return source;
}

} // namespace

std::int32_t ZoneValue(int offsetSeconds)
{
    return 1440 - offsetSeconds / 60;
}

std::u16string ZoneDisplay(int offsetSeconds, std::u16string_view name)
{
    QString prefix = QStringLiteral("(UTC)");
    if (offsetSeconds != 0) {
        // The sign is dropped before splitting, since a negative remainder would spoil the digits:
        // -12600 s gives 210 minutes, shown as "(UTC-03:30)".
        const int minutes = std::abs(offsetSeconds) / 60;
        prefix = QStringLiteral("(UTC%1%2:%3)")
                     .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                     .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                     .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return (prefix + QLatin1Char(' ') + QString::fromStdU16String(std::u16string(name))).toStdU16String();
}

// Equal values may change their relative order: 960a, 960b, 1440 becomes 1440, 960b, 960a. A
// stable sort would therefore list some zones differently.
void SortZones(std::vector<TIME_ZONE_ENTRY_DATA>& zones)
{
    for (std::size_t i = 0; i < zones.size(); ++i)
        for (std::size_t j = i + 1; j < zones.size(); ++j)
            if (zones[j].value > zones[i].value)
                std::swap(zones[i], zones[j]);
}

int FindZone(const std::vector<TIME_ZONE_ENTRY_DATA>& zones, std::u16string_view name)
{
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (name.empty() ? zones[i].value == 1440 : zones[i].keyName == name)
            return static_cast<int>(i);
    }
    return -1;
}

void SetTimeZoneSource(TimeZoneSource source)
{
    Source() = std::move(source);
}

std::vector<TIME_ZONE_ENTRY_DATA> TimeZones()
{
    if (Source())
        return Source()();
    return SystemTimeZones();
}

std::vector<TIME_ZONE_ENTRY_DATA> SystemTimeZones()
{
    // The list is the same for the program's life; built once.
    static const std::vector<TIME_ZONE_ENTRY_DATA> zones = [] {
        std::map<QByteArray, TIME_ZONE_ENTRY_DATA> byWindowsId;  // in key name order, as listed
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Some systems list UTC only under a name without a Windows id.
        QList<QByteArray> candidates = QTimeZone::availableTimeZoneIds();
        candidates.append(QByteArrayLiteral("Etc/UTC"));
        for (const QByteArray& iana : candidates) {
            const QByteArray windowsId = QTimeZone::ianaIdToWindowsId(iana);
            if (windowsId.isEmpty() || byWindowsId.count(windowsId) != 0)
                continue;
            // The Windows id's default zone supplies the offset, so the result does not depend on
            // which of its IANA names came first.
            QTimeZone zone(QTimeZone::windowsIdToDefaultIanaId(windowsId));
            if (!zone.isValid())
                zone = QTimeZone(iana);
            if (!zone.isValid())
                continue;
            // The standard offset leaves out daylight saving, so an entry's value does not shift
            // in summer.
            const int offset = zone.standardTimeOffset(now);
            TIME_ZONE_ENTRY_DATA e;
            e.value = ZoneValue(offset);
            // Only the key name is cut to 31 characters; the map key and the display text keep the
            // full id.
            e.keyName = QString::fromLatin1(windowsId).left(31).toStdU16String();
            e.display = ZoneDisplay(offset, QString::fromLatin1(windowsId).toStdU16String());
            byWindowsId.emplace(windowsId, std::move(e));
        }
        std::vector<TIME_ZONE_ENTRY_DATA> list;
        list.reserve(byWindowsId.size());
        for (auto& [id, e] : byWindowsId)
            list.push_back(std::move(e));
        SortZones(list);
        return list;
    }();
    return zones;
}

QString CoefText(std::uint32_t thousandths, QChar decimal)
{
    // Three fixed decimals guarantee a point, where the zero trimming stops: 1000 goes "1.000",
    // "1.", "1".
    QString t = QString::number(static_cast<double>(thousandths) / 1000.0, 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), decimal);
    return t;
}

std::uint32_t CoefFromText(const QString& text, QChar decimal)
{
    const std::optional<double> x = NumberText::TypedDecimal(text, decimal, true);
    if (!x || *x < 0)
        return 0;
    // The added half thousandth keeps binary fractions from truncating one too low: 1.05 becomes
    // about 1050.5, stored as 1050. The limits 800 and 1200 are not applied here.
    return static_cast<std::uint32_t>((*x + 0.0005) * 1000.0);
}

std::uint32_t StepCoef(std::uint32_t thousandths, bool up)
{
    return static_cast<std::uint32_t>(RepeaterFields::StepWrapped(thousandths, up, 10, kCoefMin, kCoefMax, kCoefMin,
                                                                  kCoefMax));
}

std::int64_t StepHang(std::int64_t value, bool up)
{
    return RepeaterFields::StepWrapped(value, up, kHangStep, 0, kHangMax, 0, kHangMax);
}

std::int64_t StepCallHang(std::int64_t value, bool up)
{
    return RepeaterFields::StepWrapped(value, up, kHangStep, kCallHangMin, kHangMax, kCallHangMin, kHangMax);
}

std::int64_t StepPeriod(std::int64_t value, bool up)
{
    return RepeaterFields::StepWrapped(value, up, 1, kPeriodMin, kPeriodMax, kPeriodMin, kPeriodMax);
}

int OpeningSelection(std::int32_t stored)
{
    return stored != 0 ? 1 : 0;
}

int ReloadSelection(std::int32_t stored)
{
    return stored == 0 || stored == 1 ? stored : -1;
}

COMMON_LAYOUT_DATA LayoutShifts(bool vocoderShown, bool accessShown)
{
    COMMON_LAYOUT_DATA d;
    d.accessShift = vocoderShown ? 0 : 40;
    // The FSK row lies below both groups, so the gaps add up: with both hidden it moves 120
    // pixels.
    d.fskShift = (vocoderShown ? 0 : 40) + (accessShown ? 0 : 80);
    return d;
}

} // namespace CommonSetRules
