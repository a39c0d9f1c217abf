/*
 * Works out which function codes a programmable key offers by running tables of add and remove
 * steps over a list. BaseList runs the portable or mobile table, and FunctionList then runs the
 * key's own rule on the result, both through Apply. Applies decides whether a step counts, from
 * the model's capability row and the context the caller passes in. The steps depend on their
 * order, since a later one can undo an earlier one. CurrentContext is where the global settings
 * and marker files are read, so the other functions give the same result for the same context.
 */
#include "pages/general/KeyFunctions.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "model/ModelCapabilities.h"

#include <algorithm>

namespace KeyFunctions {
namespace {

// When a step applies.
enum class When
{
    Always,
    Railway,         // keyRailwayFunctions
    RecordFunctions, // keyRecordFunctions, and not a PDT-functions model in sub-type 18 or 20
    NoCode6,         // keyNoCode6
    ChannelFunctions, // keyChannelFunctions
    Function80,      // keyFunction80 in sub-type 50 or 52
    PdtFunctions,    // keyPdtFunctions in sub-type 18 or 20
    Function83,      // keyFunction83
    NoDda,           // without "DDA.txt"
    NoAudioTest,     // without "Audio_Test.txt"
    NotRegion2,      // signalling region other than 2
    SideKeysLack78,  // keySideKeysLack78
    ChannelSwitch,   // keyChannelSwitch outside band 3
};

// Add leaves a code that is already listed where it is, and Remove ignores a code that is not
// listed, so a step can name codes that other conditions may have left out.
enum class Op
{
    Add,
    Remove,
};

// One condition covers all codes of a step; codes that depend on different conditions need
// separate steps.
struct STEP
{
    Op op;
    When when;
    std::vector<int> codes;
    int textId = 0; // Add: the text, when not the code's own
};

// This arithmetic needs the 61 language text ids to be consecutive and in code order: code 27 is
// named by KeyFunctionNone + 27.
constexpr int kFirstCodeText = TextId::KeyFunctionNone; // codes 0..60: this + code

// Codes 0 to 60.
const std::vector<int> kCodes0To60 = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};

// Order matters: a Remove placed before the Add of the same code would have no effect, which is
// why 61 is added first and then dropped without its marker. With no optional capability, both
// markers present and region 2, the 61 starting codes lose 22 (60, then 4, then 17) and gain 61,
// 78 and 79, which leaves 42 entries.
const STEP kPortableSteps[] = {
    {Op::Add, When::Always, kCodes0To60},
    {Op::Remove, When::Railway, {27, 28, 29, 30, 31, 32, 36, 52}},
    {Op::Add, When::Always, {61}},
    {Op::Remove, When::NoDda, {61}},
    {Op::Remove, When::Always, {60}},
    {Op::Add, When::RecordFunctions, {62, 63, 77}},
    {Op::Remove, When::NoCode6, {6}},
    {Op::Add, When::Railway, {64, 65, 66, 67, 68, 69, 70, 71, 72, 84}},
    {Op::Remove, When::Railway, {1, 6, 8, 9, 17, 19, 20, 37, 38, 39}},
    {Op::Add, When::ChannelFunctions, {73, 74, 75, 76}},
    {Op::Add, When::Always, {78, 79}},
    {Op::Add, When::Function80, {80}},
    {Op::Add, When::PdtFunctions, {81, 82}},
    {Op::Add, When::Function83, {83}},
    {Op::Remove, When::Always, {55, 56, 24, 57}},
    {Op::Remove, When::NoAudioTest, {54, 53, 59}},
    {Op::Remove, When::NotRegion2, {49}},
    {Op::Remove, When::Always, {48, 47, 46, 45, 44, 43, 42, 41, 40, 34, 33, 23, 21, 16, 10, 5, 4}},
};

// Has no railway, channel or function 80 steps, so codes 64 to 77, 80 and 84 do not occur on
// mobile models. Code 16 depends on the audio test marker here, while the portable table drops it
// in every case.
const STEP kMobileSteps[] = {
    {Op::Add, When::Always, kCodes0To60},
    {Op::Add, When::RecordFunctions, {62, 63}},
    {Op::Add, When::Always, {78, 79}},
    {Op::Add, When::PdtFunctions, {81, 82}},
    {Op::Add, When::Function83, {83}},
    {Op::Add, When::Always, {61}},
    {Op::Remove, When::NoDda, {61}},
    {Op::Remove, When::Always, {60, 57, 24}},
    {Op::Remove, When::NoAudioTest, {54, 53, 16, 59}},
    {Op::Remove, When::NotRegion2, {49}},
    {Op::Remove, When::Always, {48, 47, 46, 45, 44, 43, 42, 41, 40, 36, 33, 23, 21, 18, 10, 5, 4, 3, 2}},
};

// The per-key rules: the steps applied to the base list.
struct KEY_RULE
{
    // Matched together with mobile: TkFunction1 and TkFunction2 have one rule for each kind of
    // model.
    KeyField key;
    bool mobile;
    std::vector<STEP> steps;
};

// Code 58 is removed by each first-function rule and left to the second functions. The channel
// switch step can meet code 73 already in the base list; it then changes the text of that entry
// and adds no second one. A key without a rule for the model's kind, such as SK1 on a mobile
// model, gets the base list unchanged.
const KEY_RULE kKeyRules[] = {
    {KeyField::TkFunction1, false, {{Op::Remove, When::Always, {58, 62, 63, 77, 78, 79, 80, 81, 82}}}},
    {KeyField::TkFunction2, false, {{Op::Remove, When::Always, {62, 63, 77, 78, 79, 80, 81, 82}}}},
    {KeyField::Sk1Function1, false,
     {{Op::Remove, When::Always, {58, 63, 80}}, {Op::Remove, When::SideKeysLack78, {78, 79}}}},
    {KeyField::Sk2Function1, false,
     {{Op::Remove, When::Always, {58, 63, 80}}, {Op::Remove, When::SideKeysLack78, {78, 79}}}},
    {KeyField::Sk1Function2, false,
     {{Op::Add, When::ChannelSwitch, {kChannelSwitchCode}, TextId::KeyFunctionSwitchToChannel},
      {Op::Remove, When::SideKeysLack78, {78, 79}}}},
    {KeyField::Sk2Function2, false,
     {{Op::Add, When::ChannelSwitch, {kChannelSwitchCode}, TextId::KeyFunctionSwitchToChannel},
      {Op::Remove, When::SideKeysLack78, {78, 79}}}},
    {KeyField::Sk3Function1, false, {{Op::Remove, When::Always, {58, 78, 79}}}},
    {KeyField::Sk3Function2, false, {{Op::Remove, When::Always, {78, 79}}}},
    {KeyField::TkFunction1, true, {{Op::Remove, When::Always, {58, 78, 79, 81, 82}}}},
    {KeyField::TkFunction2, true, {{Op::Remove, When::Always, {78, 79, 81, 82}}}},
    {KeyField::PFunction1, true,
     {{Op::Remove, When::Always, {58, 12, 13, 63}}, {Op::Remove, When::SideKeysLack78, {78, 79, 81, 82}}}},
    {KeyField::PFunction2, true,
     {{Op::Remove, When::Always, {12, 13}}, {Op::Remove, When::SideKeysLack78, {78, 79}}}},
};

struct CODE_TEXT
{
    int code;
    int textId;
};

// Covers 61 to 84 without a gap. A new code above 84 needs a row here, or CodeText returns 0 for
// it.
constexpr CODE_TEXT kCodeTexts[] = {
    {61, TextId::NavDdaTemplates},        {62, TextId::KeyFunction62}, {63, TextId::KeyFunction63},
    {64, TextId::KeyFunction64},          {65, TextId::KeyFunction65}, {66, TextId::KeyFunction66},
    {67, TextId::KeyFunction67},          {68, TextId::KeyFunction68}, {69, TextId::KeyFunction69},
    {70, TextId::KeyFunction70},          {71, TextId::KeyFunction71}, {72, TextId::KeyFunction72},
    {73, TextId::KeyFunction73},          {74, TextId::KeyFunction74}, {75, TextId::KeyFunction75},
    {76, TextId::KeyFunction76},          {77, TextId::KeyFunction77}, {78, TextId::KeyFunction78},
    {79, TextId::KeyFunction79},          {80, TextId::KeyFunction80}, {81, TextId::KeyFunction81},
    {82, TextId::KeyFunction82},          {83, TextId::KeyFunction83},
    {84, TextId::NavLeaderPriorityCall},
};

bool Applies(When when, const KEY_FUNCTION_CONTEXT& c, const MODEL_CAPS_DATA& caps)
{
    // These sub-types swap two groups of codes on a model that has both capabilities: sub-type 18
    // offers 81 and 82 but not 62 and 63, and sub-type 0 the reverse.
    const bool pdtSubType = c.subType == 18 || c.subType == 20;
    switch (when) {
    case When::Always: return true;
    case When::Railway: return caps.keyRailwayFunctions;
    case When::RecordFunctions: return caps.keyRecordFunctions && !(caps.keyPdtFunctions && pdtSubType);
    case When::NoCode6: return caps.keyNoCode6;
    case When::ChannelFunctions: return caps.keyChannelFunctions;
    case When::Function80: return caps.keyFunction80 && (c.subType == 50 || c.subType == 52);
    case When::PdtFunctions: return caps.keyPdtFunctions && pdtSubType;
    case When::Function83: return caps.keyFunction83;
    case When::NoDda: return !c.dda;
    case When::NoAudioTest: return !c.audioTest;
    case When::NotRegion2: return c.region != 2;
    case When::SideKeysLack78: return caps.keySideKeysLack78;
    case When::ChannelSwitch: return caps.keyChannelSwitch && c.band != 3;
    }
    // Reached only by a value outside the enumerators; such a step is skipped.
    return false;
}

void Apply(const STEP& step, const KEY_FUNCTION_CONTEXT& c, const MODEL_CAPS_DATA& caps,
           std::vector<KEY_FUNCTION_ENTRY>& list)
{
    if (!Applies(step.when, c, caps))
        return;
    for (int code : step.codes) {
        // Searched anew for each code, because an erase or push_back can invalidate an iterator
        // kept from the previous one.
        const auto it = std::find_if(list.begin(), list.end(), [code](const auto& e) { return e.code == code; });
        if (step.op == Op::Remove) {
            if (it != list.end())
                list.erase(it);
        } else if (it == list.end()) {
            // A text given by the step wins over the code's usual one.
            list.push_back({code, step.textId != 0 ? step.textId : CodeText(code)});
        } else if (step.textId != 0) {
            // The entry keeps its place in the list; only its name changes.
            it->textId = step.textId;
        }
    }
}

const MODEL_CAPS_DATA& CapsOf(std::u16string_view model)
{
    // Stands in for a model without a capability row, so callers get a valid reference and need no
    // null check. It is static because the reference outlives the call.
    static const MODEL_CAPS_DATA kNone{};
    const MODEL_CAPS_DATA* row = ModelCaps::Find(model);
    return row != nullptr ? *row : kNone;
}

} // namespace

int CodeText(int code)
{
    if (code >= 0 && code <= 60)
        return kFirstCodeText + code;
    // Gives code 73 its ordinary text; the channel switch name comes from the key rules alone.
    for (const CODE_TEXT& t : kCodeTexts)
        if (t.code == code)
            return t.textId;
    return 0;
}

std::vector<KEY_FUNCTION_ENTRY> BaseList(const KEY_FUNCTION_CONTEXT& context)
{
    const MODEL_CAPS_DATA& caps = CapsOf(context.model);
    std::vector<KEY_FUNCTION_ENTRY> list;
    // Every kind other than Mobile takes the portable steps, and FunctionList makes the same split
    // when it picks rules.
    if (caps.kind == ModelKind::Mobile) {
        for (const STEP& step : kMobileSteps)
            Apply(step, context, caps, list);
    } else {
        for (const STEP& step : kPortableSteps)
            Apply(step, context, caps, list);
    }
    return list;
}

std::vector<KEY_FUNCTION_ENTRY> FunctionList(const KEY_FUNCTION_CONTEXT& context, KeyField key)
{
    const MODEL_CAPS_DATA& caps = CapsOf(context.model);
    const bool mobile = caps.kind == ModelKind::Mobile;
    std::vector<KEY_FUNCTION_ENTRY> list = BaseList(context);
    // The search does not stop at a match, so several rules for one key and kind would all run, in
    // table order.
    for (const KEY_RULE& rule : kKeyRules) {
        if (rule.key != key || rule.mobile != mobile)
            continue;
        for (const STEP& step : rule.steps)
            Apply(step, context, caps, list);
    }
    return list;
}

KEY_FUNCTION_CONTEXT CurrentContext()
{
    KEY_FUNCTION_CONTEXT c;
    // The context holds a view and not a copy of the name, so the characters behind
    // g_strRadioModel must stay in place for as long as the context or a copy of it is used.
    c.model = g_strRadioModel;
    c.subType = g_byRadioSubType;
    c.band = g_nRadioFreqNo;
    c.region = g_nSignalRegion;
    // The marker's existence is what counts, not its content. Each call looks for both files
    // again, so a caller that needs many lists should keep one context.
    c.dda = CSettings::FileExists(AppFilePath(u"DDA.txt"));
    c.audioTest = CSettings::FileExists(AppFilePath(u"Audio_Test.txt"));
    return c;
}

} // namespace KeyFunctions
