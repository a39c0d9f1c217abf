#pragma once
// The facts of the radio information record's fields (model/FieldFacts.h),
// declared once beside its layout (RadioInfo.cpp).
#include "common/TextIdsInfo.h"
#include "common/TextIdsShared.h"
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace radio_info_fields {

// The lists of the radio information page, by stored value.
inline constexpr FIELD_ENTRY kVariants[] = {{0, TextId::RadioInfoVariantStandard},
                                            {1, TextId::RadioInfoVariantExtended},
                                            {2, TextId::RadioInfoVariantSpecial}};
inline constexpr FIELD_ENTRY kRadioKinds[] = {
    {0, TextId::RadioInfoPortable}, {1, TextId::RadioInfoMobile}, {2, TextId::RadioInfoRepeater}};
inline constexpr FIELD_ENTRY kDisplays[] = {
    {0, TextId::ToneOff}, {1, 0, "LED"}, {2, TextId::RadioInfoLcd}, {3, TextId::RadioInfoColourLcd}};
inline constexpr FIELD_ENTRY kInterfaces[] = {{0, 0, "USB"}, {1, 0, "UART"}, {2, 0, "USB&UART"}, {3, 0, "Bluetooth"}};
inline constexpr FIELD_ENTRY kPositionings[] = {{0, TextId::ToneOff}, {1, 0, "GPS"}, {2, TextId::RadioInfoBeidou}};

// The radio's language codes 0..8; a model of two codes, and the sub-types
// 18 and 20, offer 0 and 1 only (RadioInfoFields.cpp).
FIELD_FACTS Language();

} // namespace radio_info_fields

DECLARE_FIELD(RADIO_INFO_BLOCK_DATA, radio_language, .now = &radio_info_fields::Language);
// The record's kind follows the selected model (its default is the model's).
DECLARE_FIELD(RADIO_INFO_BLOCK_DATA, radio_kind, .minimum = 0, .maximum = 2, .entries = radio_info_fields::kRadioKinds);
DECLARE_FIELD(RADIO_INFO_BLOCK_DATA, option_1, .minimum = 0, .maximum = 2, .initial = 0,
              .entries = radio_info_fields::kVariants);
DECLARE_FIELD(RADIO_INFO_BLOCK_DATA, option_2, .minimum = 0, .maximum = 3, .initial = 3,
              .entries = radio_info_fields::kDisplays);
DECLARE_FIELD(RADIO_INFO_BLOCK_DATA, option_3, .minimum = 0, .maximum = 3, .initial = 0,
              .entries = radio_info_fields::kInterfaces);
// The positioning; every save writes it 1.
DECLARE_FIELD(RADIO_INFO_BLOCK_DATA, save_mark, .minimum = 0, .maximum = 2, .initial = 1,
              .entries = radio_info_fields::kPositionings);
