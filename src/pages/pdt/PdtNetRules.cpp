/*
 * Turns a network model into bit widths, field ranges and the binary text of a system code. Bits
 * splits 12 bits between network and site, and both the range builders and ComposeSystemCode start
 * from that split, so a value kept inside its range fits its digits. LoadRanges does the base
 * calculation; ModelRanges and LaBitsRanges call it and then adjust the result.
 */
#include "pages/pdt/PdtNetRules.h"

#include "common/BaseUtil.h"
#include "pages/pdt/PdtScanFlexChFrm.h"

namespace PdtNetRules {

namespace {
// The tables are indexed by ModelIndex, which sends a model outside 0..2 to entry 3, matching the
// default case of Bits.
constexpr int kNetworkLimit[4] = {3, 3, 2, 1};
constexpr int kBitsLimit[4] = {1, 1, 1, 2};
constexpr int kCodeLimit[4] = {1, 2, 3, 4};
constexpr int kSiteLimitAfterModel[4] = {1, 1, 2, 3};

int ModelIndex(int model) { return model >= 0 && model <= 2 ? model : 3; }

FIELD_RANGE Range(int minimum, int maximum, int limit) { return {minimum, maximum, limit, true}; }
} // namespace

MODEL_BITS Bits(int model)
{
    switch (model) {
    case 0: return {9, 3};
    case 1: return {7, 5};
    case 2: return {4, 8};
    default: return {2, 10};
    }
}

NET_RANGES LoadRanges(int model, int laBits, bool tierThree)
{
    const MODEL_BITS b = Bits(model);
    const int m = ModelIndex(model);
    NET_RANGES r;
    // Tier III counts from 0, otherwise from 1: 9 network bits give 0..511 or 1..512.
    // ComposeSystemCode takes the 1 off again.
    r.network = tierThree ? Range(0, (1 << b.network) - 1, kNetworkLimit[m]) : Range(1, 1 << b.network, kNetworkLimit[m]);
    r.laBits = Range(0, b.site, kBitsLimit[m]);
    if (laBits >= 0 && laBits <= b.site)
        r.laCode = Range(1, 1 << laBits, kCodeLimit[m]);
    if (tierThree)
        r.site = Range(0, (1 << b.site) - 1, kCodeLimit[m]);
    else if (laBits >= 0 && laBits <= b.site)
        r.site = Range(1, 1 << (b.site - laBits), kCodeLimit[m]);
    return r;
}

NET_RANGES ModelRanges(int model, bool tierThree)
{
    const MODEL_BITS b = Bits(model);
    const int m = ModelIndex(model);
    NET_RANGES r = LoadRanges(model, 3, tierThree);
    r.laCode = Range(1, 8, kCodeLimit[m]);
    // Model 0 has 3 - 3 = 0 site bits left here, so the range shrinks to 1..1; model 1 keeps 2
    // bits and gets 1..4.
    if (!tierThree)
        r.site = Range(1, 1 << (b.site - 3), kSiteLimitAfterModel[m]);
    return r;
}

NET_RANGES LaBitsRanges(int model, int laBits, bool tierThree)
{
    NET_RANGES r = LoadRanges(model, laBits, tierThree);
    r.network.set = false;
    r.laBits.set = false;
    return r;
}

int Number(const QString& text) { return FlexChRules::Number(text); }

QString Bin(std::int64_t value, int width)
{
    if (width <= 0)
        return {};
    return QString::fromStdU16String(CBaseUtil::IntToBinaryText(value, width));
}

QString ComposeSystemCode(int model, const QString& network, const QString& bits, const QString& area,
                          const QString& site, bool tierThree)
{
    const MODEL_BITS b = Bits(model);
    const int less = tierThree ? 0 : 1;
    QString code = Bin(model, 2);
    code += Bin(Number(network) - less, b.network);
    const int l = Number(bits);
    // Model 1, network 5, bits 3, area 2, site 4 outside Tier III gives 01 0000100 001 11. Once
    // the area fills the site field, the site text is ignored.
    if (l < b.site) {
        code += Bin(Number(area) - 1, l);
        code += Bin(Number(site) - less, b.site - l);
    } else {
        code += Bin(Number(area) - 1, b.site);
    }
    return code;
}

QString ComposeRegionalCode(int model, const QString& field1, const QString& field2, const QString& field3,
                            const QString& field4)
{
    return Bin(model, 2) + Bin(Number(field1), 2) + Bin(Number(field2), 2) + Bin(Number(field3), 4) +
           Bin(Number(field4), 4);
}

bool RepairTwoWay(std::uint8_t& choice)
{
    if (choice == 1 || choice == 2)
        return false;
    choice = 2;
    return true;
}

} // namespace PdtNetRules
