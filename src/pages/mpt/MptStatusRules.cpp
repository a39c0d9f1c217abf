/*
 * Picks and checks the status codes and cuts the texts: CheckCode sorts a typed code into one of
 * three results and calls NextFreeCode for a replacement or an offer.
 */
#include "pages/mpt/MptStatusRules.h"

#include <algorithm>

namespace MptStatusRules {

namespace {
bool Used(const std::vector<int>& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
} // namespace

int NextFreeCode(const std::vector<int>& otherCodes, int previousCode)
{
    // With 2, 3 and 7 taken, a previous code of 3 gives 4, while a previous 31 or -1 starts the
    // search at 0.
    if (previousCode >= 0 && previousCode < kHighestCode && !Used(otherCodes, previousCode + 1))
        return previousCode + 1;
    for (int code = 0; code <= kHighestCode; ++code)
        if (!Used(otherCodes, code))
            return code;
    return 0;
}

CODE_CHECK CheckCode(const QString& text, const std::vector<int>& otherCodes, int previousCode)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {CODE_CHECK::Result::Empty, 0};
    bool ok = false;
    int code = t.toInt(&ok);
    if (!ok || code < 0 || code > kHighestCode)
        code = NextFreeCode(otherCodes, previousCode);
    // With 3 and 4 taken and 4 in the row above, typing 3 gives Used and the offer 5, while typing
    // 40 is accepted as 5.
    if (Used(otherCodes, code))
        return {CODE_CHECK::Result::Used, NextFreeCode(otherCodes, previousCode)};
    return {CODE_CHECK::Result::Accepted, code};
}

QString CutText(const QString& text)
{
    if (text.size() <= kTextUnits)
        return text;
    qsizetype n = kTextUnits;
    // If unit 35 is the first half of a pair, the cut falls back to 34 units.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QString DefaultText(const QString& base, int n)
{
    return CutText(base + QStringLiteral(" %1").arg(n));
}

} // namespace MptStatusRules
