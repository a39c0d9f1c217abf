// The function lists of the programmable keys, as one table of
// (model, sub-type, band, region, markers, key) -> codes offered.
#include "pages/general/KeyFunctions.h"

#include "common/TextIdsGeneral.h"
#include "model/ModelCapabilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KeyFunctions;

namespace {

bool Offers(const std::vector<KEY_FUNCTION_ENTRY>& list, int code)
{
    return std::any_of(list.begin(), list.end(), [code](const auto& e) { return e.code == code; });
}

// Both ends are included, so Range(64, 72) gives nine codes.
std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int c = from; c <= to; ++c)
        v.push_back(c);
    return v;
}

// Joins the parts in the order given, which lets a case mix ranges with single codes. Duplicates
// are kept and do no harm, since the codes are just looked up one by one.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Keys to test on portables, which have SK keys where the mobile list below has P keys. A case
// that uses the whole list claims its codes for each of these keys.
const std::vector<KeyField> kPortableKeys = {KeyField::TkFunction1,  KeyField::TkFunction2,  KeyField::Sk1Function1,
                                              KeyField::Sk1Function2, KeyField::Sk2Function1, KeyField::Sk2Function2,
                                              KeyField::Sk3Function1, KeyField::Sk3Function2};
const std::vector<KeyField> kMobileKeys = {KeyField::TkFunction1, KeyField::TkFunction2, KeyField::PFunction1,
                                            KeyField::PFunction2};

// Both code lists are partial: a code in neither is not tested, and an empty list claims nothing.
// The keys share one context, so rules that differ between first and second functions need
// separate cases.
struct LIST_CASE
{
    const char* what;
    KEY_FUNCTION_CONTEXT context;
    std::vector<KeyField> keys;
    std::vector<int> offered;
    std::vector<int> absent;
};

// The defaults are the plain setting: sub-type 2, band 0, region 1 and no markers. In this setting
// codes 49, 61, 53, 54 and 59 are expected to be missing, so a case names an argument when its
// rule depends on it.
KEY_FUNCTION_CONTEXT Ctx(std::u16string_view model, int subType = 2, int band = 0, int region = 1, bool dda = false,
                         bool audio = false)
{
    KEY_FUNCTION_CONTEXT c;
    c.model = model;
    c.subType = subType;
    c.band = band;
    c.region = region;
    c.dda = dda;
    c.audioTest = audio;
    return c;
}

} // namespace

TEST(KeyFunctionsTest, ListsOfferAndLackTheCodesOfEachRow)
{
    // Several rules come in pairs that change one input. Region 2 adds 49, and the DDA marker adds
    // 61. The audio test marker adds 53, 54 and 59, but 16 just on the mobile. On QV465, sub-type
    // 18 swaps 62, 63 and 77 for 81 and 82 on the SK keys, while the TK keys lose the first three
    // and gain neither. On QV465Id, 73 appears on SK second functions in band 1 and on no key in
    // band 3.
    const std::vector<LIST_CASE> cases = {
        {"QV435 railway codes on every key", Ctx(u"QV435"), {KeyField::Sk1Function1, KeyField::Sk3Function2},
         Join({Range(64, 72), {84}}), Join({{1, 6, 8, 9, 17, 19, 20}, Range(27, 32), Range(36, 39), {52}})},
        {"QV435 TK keys lack the railway removals too", Ctx(u"QV435"), {KeyField::TkFunction1, KeyField::TkFunction2},
         {64, 84}, Join({{1, 6, 8, 9, 17, 19, 20}, Range(27, 32), Range(36, 39), {52}})},
        {"no DDA marker: 61 nowhere (portable)", Ctx(u"QV005"), kPortableKeys, {}, {61}},
        {"no DDA marker: 61 nowhere (mobile)", Ctx(u"QL625"), kMobileKeys, {}, {61}},
        {"DDA marker: 61 offered", Ctx(u"QV005", 2, 0, 1, true), {KeyField::Sk1Function1}, {61}, {}},
        {"DDA marker: 61 offered on mobiles", Ctx(u"QL625", 2, 0, 1, true), {KeyField::PFunction1}, {61}, {}},
        {"no audio test marker (portable)", Ctx(u"QV005"), kPortableKeys, {}, {53, 54, 59, 16}},
        {"no audio test marker (mobile)", Ctx(u"QL665"), kMobileKeys, {}, {53, 54, 59, 16}},
        {"audio test marker (portable)", Ctx(u"QV005", 2, 0, 1, false, true), {KeyField::Sk1Function1}, {53, 54, 59}, {16}},
        {"audio test marker (mobile)", Ctx(u"QL665", 2, 0, 1, false, true), {KeyField::PFunction2}, {53, 54, 59, 16}, {}},
        {"49 only in region 2", Ctx(u"QV005", 2, 0, 1), kPortableKeys, {}, {49}},
        {"49 in region 2", Ctx(u"QV005", 2, 0, 2), {KeyField::Sk1Function1, KeyField::TkFunction2}, {49}, {}},
        {"49 in region 2 (mobile)", Ctx(u"QL625", 2, 0, 2), {KeyField::PFunction1}, {49}, {}},
        {"QV465 sub-type 18: SK keys", Ctx(u"QV465", 18),
         {KeyField::Sk1Function1, KeyField::Sk1Function2, KeyField::Sk2Function1, KeyField::Sk2Function2}, {81, 82},
         {62, 63, 77, 6}},
        {"QV465 sub-type 18: TK keys", Ctx(u"QV465", 18), {KeyField::TkFunction1, KeyField::TkFunction2}, {},
         {62, 63, 77, 81, 82}},
        {"QV465 other sub-types: 62, 77, no 81", Ctx(u"QV465", 2), {KeyField::Sk1Function2}, {62, 63, 77},
         {81, 82, 78, 79}},
        {"QV465Id band 3: no 73", Ctx(u"QV465Id", 2, 3), kPortableKeys, {}, {73}},
        {"QV465Id other bands: 73 on SK second functions", Ctx(u"QV465Id", 2, 1),
         {KeyField::Sk1Function2, KeyField::Sk2Function2}, {73}, {}},
        {"QV465Id other bands: no 73 elsewhere", Ctx(u"QV465Id", 2, 1),
         {KeyField::TkFunction1, KeyField::TkFunction2, KeyField::Sk1Function1, KeyField::Sk2Function1}, {}, {73}},
        {"QL665 sub-type 18: P first functions", Ctx(u"QL665", 18), {KeyField::PFunction1}, {}, {81, 82, 78, 79, 12, 13}},
        {"QL665 sub-type 18: P second functions", Ctx(u"QL665", 18), {KeyField::PFunction2}, {81, 82}, {78, 79}},
        {"QL625: P first functions", Ctx(u"QL625"), {KeyField::PFunction1}, {62, 83, 78}, {63, 58}},
        {"QL625: P second functions", Ctx(u"QL625"), {KeyField::PFunction2}, {62, 63, 83, 58}, {12, 13}},
        {"QV442: channel functions", Ctx(u"QV442"), {KeyField::Sk1Function1}, {73, 74, 75, 76, 62, 77}, {80, 63}},
        {"QV442 sub-type 50: code 80 on the second functions", Ctx(u"QV442", 50), {KeyField::Sk1Function2}, {80}, {}},
        {"QV005 TK first function", Ctx(u"QV005"), {KeyField::TkFunction1}, {83, 12, 13}, {58, 62, 63, 77, 78, 79}},
        {"portable removals", Ctx(u"QV005"), kPortableKeys, {}, {4, 5, 10, 21, 23, 24, 33, 34, 40, 48, 55, 56, 57, 60}},
        {"mobile removals", Ctx(u"CL685N"), kMobileKeys, {}, {2, 3, 4, 5, 10, 18, 21, 23, 24, 33, 36, 40, 48, 57, 60}},
    };
    for (const LIST_CASE& c : cases) {
        for (KeyField key : c.keys) {
            // The key is traced by its enum number, as a failing code could otherwise belong to
            // any key of the case.
            SCOPED_TRACE(std::string(c.what) + ", key " + std::to_string(static_cast<int>(key)));
            const auto list = FunctionList(c.context, key);
            for (int code : c.offered)
                EXPECT_TRUE(Offers(list, code)) << "code " << code;
            for (int code : c.absent)
                EXPECT_FALSE(Offers(list, code)) << "code " << code;
        }
    }
}

TEST(KeyFunctionsTest, QV435OffersItsRailwayCodesOnlyOnQV435)
{
    // Walking the capability table brings a newly added model under this check without a change
    // here.
    for (const MODEL_CAPS_DATA& row : ModelCaps::All()) {
        const bool railway = row.name == u"QV435";
        SCOPED_TRACE(std::string(row.name.begin(), row.name.end()));
        // The key must suit the kind of model, as mobiles are tested with P keys and the others
        // with SK keys.
        const auto list = FunctionList(Ctx(row.name), row.kind == ModelKind::Mobile ? KeyField::PFunction1
                                                                                    : KeyField::Sk1Function1);
        // Comparing with the flag tests both directions: QV435 must offer all ten codes, and each
        // other model must offer none of them.
        for (int code : Join({Range(64, 72), {84}}))
            EXPECT_EQ(Offers(list, code), railway) << code;
    }
}

TEST(KeyFunctionsTest, CodeSeventyThreeCarriesItsTextByModel)
{
    // Gives 0 when 73 is not listed, so a missing code fails the comparison with the expected text
    // id instead of passing unseen.
    auto text73 = [](const std::vector<KEY_FUNCTION_ENTRY>& list) {
        for (const auto& e : list)
            if (e.code == 73)
                return e.textId;
        return 0;
    };
    EXPECT_EQ(text73(FunctionList(Ctx(u"QV465Id", 2, 1), KeyField::Sk1Function2)), TextId::KeyFunctionSwitchToChannel);
    EXPECT_EQ(text73(FunctionList(Ctx(u"QV462Id", 2, 0), KeyField::Sk2Function2)), TextId::KeyFunctionSwitchToChannel);
    // The code is the same, but QV442 names it differently from the two Id models, so the text has
    // to be taken from the list entry and not derived from the code.
    EXPECT_EQ(text73(FunctionList(Ctx(u"QV442"), KeyField::Sk1Function2)), TextId::KeyFunction73);
    // Codes 0..60 are named by 1437 + code; every listed code has a text.
    EXPECT_EQ(CodeText(0), 1437);
    EXPECT_EQ(CodeText(60), 1497);
    // The formula ends at 60: it would give 1498 for 61, but the text is 7500. The later codes
    // have no fixed offset either, as 84 gives 7588 and not 7523.
    EXPECT_EQ(CodeText(61), 7500);
    EXPECT_EQ(CodeText(84), 7588);
    // Region 2 and both markers are set because they bring in codes that the plain context lacks,
    // so that more entries are checked for a text.
    for (const MODEL_CAPS_DATA& row : ModelCaps::All())
        for (const auto& e : BaseList(Ctx(row.name, 18, 0, 2, true, true)))
            EXPECT_NE(e.textId, 0) << e.code;
}
