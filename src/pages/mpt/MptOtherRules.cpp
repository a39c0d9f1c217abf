/*
 * Checks and corrects the own number, own ID and fleet numbers for two dial schemes, which share
 * some digit layouts but differ in length and ranges. The functions keep no state: results depend
 * on the arguments and, for the lists, on the dial scheme table. RepairBlocks ties the parts
 * together: it alters the two records in place, passing the own ID through OwnIdForScheme and the
 * MPT 1343 own number through splitting, correcting, fitting and joining.
 */
#include "pages/mpt/MptOtherRules.h"


#include <algorithm>

namespace MptOtherRules {

namespace {

bool AllDigits(const QString& text)
{
    // Needed because all_of answers true for an empty range.
    if (text.isEmpty())
        return false;
    // Only 0 to 9 pass, so signs, inner spaces and other Unicode digits are refused before Part
    // converts the text.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int Part(const QString& digits, int from, int count) { return digits.mid(from, count).toInt(); }

} // namespace

bool IsPrefix(int value) { return value >= 200 && value <= 327; }

bool IsFleet1343(int value, const NUMBER_SCHEME_ROW_DATA (&scheme)[200])
{
    if (value < 2001 || value > 6050)
        return false;
    return std::any_of(std::begin(scheme), std::end(scheme), [value](const NUMBER_SCHEME_ROW_DATA& row) {
        return row.kind == 0 && row.entry_number >= 1 && row.entry_number <= 200 && row.first_identity == value;
    });
}

bool IsIdent(int value, bool mpt1343, bool threeDigit)
{
    if (mpt1343 && !threeDigit)
        return value >= 20 && value <= 89;
    return value >= 200 && value <= 899;
}

bool IsOwnId(const QString& text, bool mpt1343)
{
    // The zeros go before the length is taken: "02008170" counts as the seven digits 2008170 and
    // is accepted.
    QString digits = text.trimmed();
    if (!AllDigits(digits))
        return false;
    // Read as a number: leading zeros do not count as digits.
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    const int length = static_cast<int>(digits.size());
    if (length < 7 || length > 10 || !IsPrefix(Part(digits, 0, 3)))
        return false;
    if (length == 7) {
        const int n = Part(digits, 3, 4);
        return n >= 8170 && n <= 8179;
    }
    if (mpt1343) {
        if (length != 9 && length != 10)
            return false;
        const int fleet = Part(digits, 3, 4);
        // mid stops at the end of the text, so a nine-digit ID gives a two-digit ident: 200200120
        // reads as 200, 2001, 20.
        const int ident = Part(digits, 7, 3);
        if (fleet < 2001 || fleet > 6050)
            return false;
        return length == 9 ? ident >= 20 && ident <= 98 : ident >= 200 && ident <= 998;
    }
    if (length != 8)
        return false;
    const int fleet = Part(digits, 3, 2);
    const int ident = Part(digits, 5, 3);
    return fleet >= 20 && fleet <= 79 && ident >= 200 && ident <= 999;
}

std::optional<std::uint32_t> OwnIdForScheme(const QString& text, bool mpt1343)
{
    bool ok = false;
    const qlonglong wide = text.trimmed().toLongLong(&ok);
    const qlonglong value = ok && wide >= 0 && wide <= 2147483647LL ? wide : 0;
    const int digits = value == 0 ? 0 : static_cast<int>(QString::number(value).size());
    // 20020200 has eight digits, so it is replaced under MPT 1343 and stays under "Zep"; for
    // 200200120 it is the other way round. Unreadable text counts as no digits and stays.
    if (mpt1343 ? digits == 8 : digits > 8)
        return kDefaultOwnId;
    return std::nullopt;
}

ZEP_LISTS_DATA ZepLists(const QString& code)
{
    ZEP_LISTS_DATA lists;
    const std::u16string key = code.toStdU16String();
    CDialScheme::ParseRangeList(CDialScheme::GetDialSchemeTable(key, u"0s"), lists.single);
    CDialScheme::ParseRangeList(CDialScheme::GetDialSchemeTable(key, u"0g"), lists.group);
    lists.found = !lists.single.empty() || !lists.group.empty();
    return lists;
}

int ZepFieldValue(int value, const CDialScheme::NumberList& list)
{
    // Without a list, 15 becomes 20 and 90 becomes 79.
    if (list.empty())
        return std::clamp(value, kZepLowest, kZepHighest);
    if (CDialScheme::WordListContains(value, list))
        return value;
    return CDialScheme::WordListFloor(value, list);
}

SPIN_RANGE_DATA ZepSpinRange(const CDialScheme::NumberList& list)
{
    if (list.empty())
        return {};
    return {list.front(), CDialScheme::WordListLastNonZero(list)};
}

OWN_NUMBER_PARTS SplitOwnNumber(std::uint32_t number)
{
    const QString text = QString::number(number);
    return {text.left(3), text.mid(3, 4), text.mid(7)};
}

std::uint32_t JoinOwnNumber(const QString& prefix, const QString& fleet, const QString& ident)
{
    // Each part is trimmed on its own, since a space left between parts would make the whole text
    // unreadable and give 0.
    const QString text = prefix.trimmed() + fleet.trimmed() + ident.trimmed();
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok)
        return 0;
    return value > 0xFFFFFFFFULL ? 0xFFFFFFFFU : static_cast<std::uint32_t>(value);
}

bool CarriesOwnNumber(const OWN_NUMBER_PARTS& parts)
{
    // 500, 2001, 200 joins to 5002001200, is held at 4294967295 and splits into 429, 4967, 295, so
    // the answer is false.
    const OWN_NUMBER_PARTS again = SplitOwnNumber(JoinOwnNumber(parts.prefix, parts.fleet, parts.ident));
    return again.prefix == parts.prefix.trimmed() && again.fleet == parts.fleet.trimmed()
           && again.ident == parts.ident.trimmed();
}

bool FitOwnNumber(OWN_NUMBER_PARTS& parts, bool twoDigit)
{
    if (CarriesOwnNumber(parts))
        return false;
    parts.prefix = QStringLiteral("200");
    // The ident is given up only if the new prefix is not enough. The fleet part is left alone, so
    // RepairBlocks corrects it first.
    if (!CarriesOwnNumber(parts))
        parts.ident = twoDigit ? QStringLiteral("20") : QStringLiteral("200");
    return true;
}

bool RepairBlocks(MPT_PARAM_DATA& parameters, MPT_NUMBERING_DATA& numbering)
{
    const bool mpt1343 = numbering.scheme_selector == 1;
    const bool twoDigit = mpt1343 && numbering.fleet_size == 0;
    bool changed = false;
    if (const auto fixed = OwnIdForScheme(QString::number(numbering.own_id), mpt1343); fixed && *fixed != numbering.own_id) {
        numbering.own_id = *fixed;
        changed = true;
    }
    if (mpt1343) {
        OWN_NUMBER_PARTS parts = SplitOwnNumber(numbering.own_number_1343);
        if (parts.fleet.trimmed().toInt() < 2001)
            parts.fleet = QStringLiteral("2001");
        const int ident = parts.ident.trimmed().toInt();
        if (twoDigit ? ident > 89 : ident < 200)
            parts.ident = twoDigit ? QStringLiteral("20") : QStringLiteral("200");
        // With three-digit idents a stored 0 arrives here as 0, 2001, 200; that joins to 2001200,
        // which splits differently, so the prefix becomes 200 and 2002001200 is stored.
        FitOwnNumber(parts, twoDigit);
        const std::uint32_t joined = JoinOwnNumber(parts.prefix, parts.fleet, parts.ident);
        if (joined != numbering.own_number_1343) {
            numbering.own_number_1343 = joined;
            changed = true;
        }
        // Leaves the "Zep" fields as they are under MPT 1343.
        return changed;
    }
    // Too high a value drops to the lowest, so 95 becomes 20, whereas ZepFieldValue without a list
    // would give 79.
    if (parameters.own_fleet > kZepHighest) {
        parameters.own_fleet = kZepLowest;
        changed = true;
    }
    if (parameters.own_member < 200) {
        parameters.own_member = 200;
        changed = true;
    }
    return changed;
}

} // namespace MptOtherRules
