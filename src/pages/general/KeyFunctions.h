#pragma once
// The function lists of the programmable keys: which function codes a key
// offers, with the language text that names each code. A list is the model's
// base list (portable or mobile, built step by step) changed by the key's
// own rule. Both are data tables (KeyFunctions.cpp); the model facts come from
// the capability rows, the rest from the context below. Pure: no widgets, no
// globals except in CurrentContext().
#include <cstdint>
#include <string_view>
#include <vector>

struct KEY_SETTINGS_DATA;

namespace KeyFunctions {

// The key fields the pages edit. The P keys share one rule per function.
enum class KeyField
{
    TkFunction1,
    TkFunction2,
    Sk1Function1,
    Sk1Function2,
    Sk2Function1,
    Sk2Function2,
    Sk3Function1,
    Sk3Function2,
    PFunction1, // P1..P4 first functions (mobile)
    PFunction2, // P1..P4 second functions (mobile)
};

// What decides a list besides the key.
struct KEY_FUNCTION_CONTEXT
{
    std::u16string_view model;
    int subType = 0;      // g_byRadioSubType
    int band = 0;         // g_nRadioFreqNo (3 = 350-400 MHz)
    int region = 1;       // g_nSignalRegion
    bool dda = false;     // marker "DDA.txt"
    bool audioTest = false; // marker "Audio_Test.txt"
};

struct KEY_FUNCTION_ENTRY
{
    int code = 0;
    int textId = 0;
    bool operator==(const KEY_FUNCTION_ENTRY&) const = default;
};

// The codes that name a channel switch: code 73 carries the channel of
// key_choice_a / key_choice_b when it is SK1's / SK2's second function.
inline constexpr int kChannelSwitchCode = 73;

// The language text of a code in the base lists (0 for a code without one).
int CodeText(int code);

// The base list of a model (portable or mobile by its capability row), in
// the order the steps build it.
std::vector<KEY_FUNCTION_ENTRY> BaseList(const KEY_FUNCTION_CONTEXT& context);
// The list a key offers: the base list changed by the key's rule (the
// order of the base list; the pages show it sorted by text).
std::vector<KEY_FUNCTION_ENTRY> FunctionList(const KEY_FUNCTION_CONTEXT& context, KeyField key);

// The context of the selected model, band, region and the program folder's
// marker files.
KEY_FUNCTION_CONTEXT CurrentContext();

// Key times: the record value v stands for (v + 1) / 2 seconds; a time t is
// stored as the integer part of 2t - 1.
inline constexpr int kKeyTimeScale = 5;   // tenths of a second per record unit
inline constexpr int kKeyTimeOffset = 5;  // tenths of a second added

} // namespace KeyFunctions
