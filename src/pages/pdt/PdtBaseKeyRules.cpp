/*
 * Works out which function codes a trunking key row offers and which text names each code. The
 * model's capability row is reduced to three flags, and these, with the sub-type, decide the
 * page's whole list. The list for a single row starts from that whole list and only takes codes
 * away, so a code must be in the page's list before a row can show it. Nothing is kept between
 * calls.
 */
#include "pages/pdt/PdtBaseKeyRules.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"

#include <algorithm>
#include <initializer_list>

namespace PdtBaseKeyRules {

namespace {

bool IsPdtSubType(int subType) { return subType == 18 || subType == 20; }
bool IsTierThreeSubType(int subType) { return subType == 50 || subType == 52; }

// Codes the list lacks are skipped without error, so callers may name codes that were never added.
// The order of the remaining codes is kept.
void Remove(std::vector<int>& codes, std::initializer_list<int> gone)
{
    codes.erase(std::remove_if(codes.begin(), codes.end(),
                               [&gone](int c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); }),
                codes.end());
}

} // namespace

KEY_MODEL_FACTS FactsOf(const MODEL_CAPS_DATA& caps)
{
    return {.code7 = caps.trunkKeyCode7, .codes2930 = caps.trunkKeyCodes2930, .mobile2930 = caps.trunkKeyMobile2930};
}

std::vector<int> FunctionList(KeyPage page, const KEY_MODEL_FACTS& facts, int subType)
{
    const bool tierThree = IsTierThreeSubType(subType);
    const bool pdt = IsPdtSubType(subType);
    std::vector<int> codes;
    switch (page) {
    case KeyPage::Portable:
        for (int c = 0; c <= 6; ++c)
            codes.push_back(c);
        // Added between the two loops so that the list stays in ascending order.
        if (facts.code7 && tierThree)
            codes.push_back(7);
        for (int c = 8; c <= 28; ++c)
            codes.push_back(c);
        if ((facts.codes2930 || facts.mobile2930) && pdt) {
            codes.push_back(29);
            codes.push_back(30);
        }
        Remove(codes, {18});
        // 28 is named here but not in the mobile case below, whose loop already stops at 27.
        if (tierThree)
            Remove(codes, {9, 10, 17, 16, 5, 15, 19, 25, 28});
        break;
    case KeyPage::Mobile:
        // Code 7 comes in with the loop here, whatever code7 and the sub-type say.
        for (int c = 0; c <= 27; ++c)
            codes.push_back(c);
        // Unlike on the other two pages, the sub-type plays no part in this test.
        if (facts.mobile2930) {
            codes.push_back(29);
            codes.push_back(30);
        }
        Remove(codes, {18});
        if (tierThree)
            Remove(codes, {9, 10, 17, 16, 5, 15, 19, 25});
        break;
    // Sub-type 50 with code7 set gives 0, 7, 15, 16, 17; sub-type 18 with codes2930 set gives 0,
    // 15, 16, 17, 29, 30.
    case KeyPage::Mpt:
        codes.push_back(0);
        if (facts.code7 && tierThree)
            codes.push_back(7);
        codes.insert(codes.end(), {15, 16, 17});
        if (facts.codes2930 && pdt) {
            codes.push_back(29);
            codes.push_back(30);
        }
        break;
    }
    return codes;
}

std::vector<int> RowCodes(KeyPage page, const KEY_MODEL_FACTS& facts, int subType, KeyRow row)
{
    std::vector<int> codes = FunctionList(page, facts, subType);
    const bool tierThree = IsTierThreeSubType(subType);
    const bool pdt = IsPdtSubType(subType);
    switch (page) {
    case KeyPage::Portable:
        // Codes 7, 29 and 30 stay on the long-press side key rows only.
        if (IsTkRow(row) || !IsLongPress(row)) {
            if (facts.codes2930 && pdt)
                Remove(codes, {29, 30});
            if (facts.code7 && tierThree)
                Remove(codes, {7});
        }
        break;
    case KeyPage::Mobile:
        // Both TK rows lose 29 and 30 but keep 7. A short-press side key row does the reverse: it
        // loses 7 and keeps 29 and 30. Long-press side key rows lose nothing in this step.
        if (IsTkRow(row)) {
            if (facts.mobile2930)
                Remove(codes, {29, 30});
        } else if (!IsLongPress(row)) {
            Remove(codes, {7});
        }
        // The two further keys keep only the codes their bytes of the file
        // know (a higher code reads back as 0).
        if (IsFurtherKeyRow(row))
            codes.erase(std::remove_if(codes.begin(), codes.end(),
                                       [](int c) { return c > CMachineData::kMaxFurtherKeyFunction; }),
                        codes.end());
        break;
    case KeyPage::Mpt:
        if (IsTkRow(row) || !IsLongPress(row)) {
            if ((facts.codes2930 || facts.mobile2930) && pdt)
                Remove(codes, {29, 30});
            if (facts.code7 && tierThree)
                Remove(codes, {7});
        }
        break;
    }
    return codes;
}

int FunctionTextId(KeyPage page, int code)
{
    // Code 7 shares its text with the conventional key lists.
    static constexpr int kTexts[] = {
        TextId::TrunkKeyFunction0,  TextId::TrunkKeyFunction1,  TextId::TrunkKeyFunction2,
        TextId::TrunkKeyFunction3,  TextId::TrunkKeyFunction4,  TextId::TrunkKeyFunction5,
        TextId::TrunkKeyFunction6,  TextId::KeyFunction80,      TextId::TrunkKeyFunction8,
        TextId::TrunkKeyFunction9,  TextId::TrunkKeyFunction10, TextId::TrunkKeyFunction11,
        TextId::TrunkKeyFunction12, TextId::TrunkKeyFunction13, TextId::TrunkKeyFunction14,
        TextId::TrunkKeyFunction15, TextId::TrunkKeyFunction16, TextId::TrunkKeyFunction17,
        TextId::TrunkKeyFunction18, TextId::TrunkKeyFunction19, TextId::TrunkKeyFunction20,
        TextId::TrunkKeyFunction21, TextId::TrunkKeyFunction22, TextId::TrunkKeyFunction23,
        TextId::TrunkKeyFunction24, TextId::TrunkKeyFunction25, TextId::TrunkKeyFunction26,
        TextId::TrunkKeyFunction27, TextId::TrunkKeyFunction28, TextId::TrunkKeyFunction29,
        TextId::TrunkKeyFunction30,
    };
    // The table has one entry for each code 0 to 30, so this test keeps the index inside it. The
    // result 0 stands for a code without a text.
    if (code < 0 || code > 30)
        return 0;
    // The MPT page has its own texts for 29 and 30, so both are picked before the table, which
    // holds those of the other pages.
    if (page == KeyPage::Mpt && code == 29)
        return TextId::MptKeyFunction29;
    if (page == KeyPage::Mpt && code == 30)
        return TextId::MptKeyFunction30;
    return kTexts[code];
}

} // namespace PdtBaseKeyRules
