/*
 * Builds the facts of the language field at the moment of the call, since the choices depend on
 * the current model and sub-type.
 */
#include "model/RadioInfoFields.h"

#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "model/ModelCapabilities.h"

namespace radio_info_fields {

namespace {

constexpr FIELD_ENTRY kLanguages[] = {
    {0, TextId::LanguageCode0}, {1, TextId::LanguageCode1}, {2, TextId::LanguageCode2},
    {3, TextId::LanguageCode3}, {4, TextId::LanguageCode4}, {5, TextId::LanguageCode5},
    {6, TextId::LanguageCode6}, {7, TextId::LanguageCode7}, {8, TextId::LanguageCode8}};

} // namespace

FIELD_FACTS Language()
{
    // Two codes means the first two rows of kLanguages, so codes 0 and 1 must stay in front;
    // maximum remains 8 either way.
    const bool twoCodes = ModelCaps::Current().languageTwoCodes || g_byRadioSubType == 18 || g_byRadioSubType == 20;
    return {.minimum = 0,
            .maximum = 8,
            .entries = std::span<const FIELD_ENTRY>(kLanguages, twoCodes ? 2 : std::size(kLanguages))};
}

} // namespace radio_info_fields
